// The C, C++ and Java lexer (number 3, "cpp"): comments (documentation comments with their
// keywords), numbers, keywords of lists 0, 1 and 3, strings, characters and raw strings,
// preprocessor lines, operators; folds braces, multi-line comments ("fold.comment") and
// conditional blocks ("fold.preprocessor").
#pragma once

#include "editor/component/lexers/editor_lexer_support.h"

namespace qv3
{

namespace editorLexerCpp
{
// The published style numbers of this lexer.
enum style
{
    style_default = 0,
    style_comment = 1,
    style_comment_line = 2,
    style_comment_doc = 3,
    style_number = 4,
    style_word = 5,
    style_string = 6,
    style_character = 7,
    style_preprocessor = 9,
    style_operator = 10,
    style_identifier = 11,
    style_string_eol = 12,
    style_comment_line_doc = 15,
    style_word2 = 16,
    style_comment_doc_keyword = 17,
    style_comment_doc_keyword_error = 18,
    style_global_class = 19,
    style_string_raw = 20,
};
}  // namespace editorLexerCpp

class cEditorLexerCpp final : public editorLexers::cEditorLexerBase
{
public:
    static ILexer* create() { return new cEditorLexerCpp; }
    void Release() override { delete this; }
    void Lex(unsigned int startPos, int lengthDoc, int initStyle, IDocument* document) override;
    void Fold(unsigned int, int, int, IDocument*) override {}

private:
    cEditorLexerCpp();
};

}  // namespace qv3
