// The Python lexer (number 2, "python"): comments, numbers, strings with their prefixes
// (single, double, triple quoted; unterminated ones marked), keywords of lists 0 and 1, class
// and function names, decorators, operators; folds by indentation, runs of comment lines
// ("fold.comment.python") and multi-line triple-quoted strings ("fold.quotes.python").
#pragma once

#include "editor/component/lexers/editor_lexer_support.h"

namespace qv3
{

namespace editorLexerPython
{
enum style
{
    style_default = 0,
    style_comment_line = 1,
    style_number = 2,
    style_string = 3,
    style_character = 4,
    style_word = 5,
    style_triple = 6,
    style_triple_double = 7,
    style_class_name = 8,
    style_def_name = 9,
    style_operator = 10,
    style_identifier = 11,
    style_comment_block = 12,
    style_string_eol = 13,
    style_word2 = 14,
    style_decorator = 15,
};
}  // namespace editorLexerPython

class cEditorLexerPython final : public editorLexers::cEditorLexerBase
{
public:
    static ILexer* create() { return new cEditorLexerPython; }
    void Release() override { delete this; }
    void Lex(unsigned int startPos, int lengthDoc, int initStyle, IDocument* document) override;
    void Fold(unsigned int startPos, int lengthDoc, int initStyle, IDocument* document) override;

private:
    cEditorLexerPython();
};

}  // namespace qv3
