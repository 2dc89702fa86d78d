// The VHDL lexer (number 64, "vhdl"): comments (line and block), numbers with bases, strings
// and characters, operators, and the words of lists 0 to 6 without regard to letter case;
// folds design units and statements up to "end" ("fold"), "begin" and "else" as separators
// ("fold.at.Begin", "fold.at.else"), parentheses ("fold.at.Parenthese") and runs of comment
// lines ("fold.comment").
#pragma once

#include "editor/component/lexers/editor_lexer_support.h"

namespace qv3
{

namespace editorLexerVhdl
{
enum style
{
    style_default = 0,
    style_comment = 1,
    style_comment_line_bang = 2,
    style_number = 3,
    style_string = 4,
    style_operator = 5,
    style_identifier = 6,
    style_string_eol = 7,
    style_keyword = 8,
    style_std_operator = 9,
    style_attribute = 10,
    style_std_function = 11,
    style_std_package = 12,
    style_std_type = 13,
    style_user_word = 14,
    style_block_comment = 15,
};
}  // namespace editorLexerVhdl

class cEditorLexerVhdl final : public editorLexers::cEditorLexerBase
{
public:
    static ILexer* create() { return new cEditorLexerVhdl; }
    void Release() override { delete this; }
    void Lex(unsigned int startPos, int lengthDoc, int initStyle, IDocument* document) override;
    void Fold(unsigned int, int, int, IDocument*) override {}

private:
    cEditorLexerVhdl();

    // The seven keyword lists and the words that fold, for one look-up per word.
};

}  // namespace qv3
