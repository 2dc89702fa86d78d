// The Tcl lexer (number 25, "tcl"): comments where a command may start, quoted words with
// their substitutions, variables, numbers, options, operators and the words of lists 0 to 7;
// folds braces ("fold") and runs of comment lines ("fold.comment").
#pragma once

#include "editor/component/lexers/editor_lexer_support.h"

namespace qv3
{

namespace editorLexerTcl
{
enum style
{
    style_default = 0,
    style_comment = 1,
    style_comment_line = 2,
    style_number = 3,
    style_word_in_quote = 4,
    style_in_quote = 5,
    style_operator = 6,
    style_identifier = 7,
    style_substitution = 8,
    style_sub_brace = 9,
    style_modifier = 10,
    style_expand = 11,
    style_word = 12,  // lists 0 to 7: 12 to 19
    style_comment_box = 20,
};
}  // namespace editorLexerTcl

class cEditorLexerTcl final : public editorLexers::cEditorLexerBase
{
public:
    static ILexer* create() { return new cEditorLexerTcl; }
    void Release() override { delete this; }
    void Lex(unsigned int startPos, int lengthDoc, int initStyle, IDocument* document) override;
    void Fold(unsigned int, int, int, IDocument*) override {}

private:
    cEditorLexerTcl();

    // The eight keyword lists for one look-up per word.
};

}  // namespace qv3
