// The Verilog lexer (number 56, "verilog"): comments, numbers with sizes and bases, strings,
// compiler directives, keywords of lists 0 to 3, operators; folds blocks from their keyword to
// its end word ("fold"), modules ("fold.verilog.flags"), multi-line comments ("fold.comment")
// and conditional blocks ("fold.preprocessor").
#pragma once

#include "editor/component/lexers/editor_lexer_support.h"

namespace qv3
{

namespace editorLexerVerilog
{
enum style
{
    style_default = 0,
    style_comment = 1,
    style_comment_line = 2,
    style_comment_line_bang = 3,
    style_number = 4,
    style_word = 5,
    style_string = 6,
    style_word2 = 7,
    style_word3 = 8,
    style_preprocessor = 9,
    style_operator = 10,
    style_identifier = 11,
    style_string_eol = 12,
    style_user = 19,
};
}  // namespace editorLexerVerilog

class cEditorLexerVerilog final : public editorLexers::cEditorLexerBase
{
public:
    static ILexer* create() { return new cEditorLexerVerilog; }
    void Release() override { delete this; }
    void Lex(unsigned int startPos, int lengthDoc, int initStyle, IDocument* document) override;
    void Fold(unsigned int, int, int, IDocument*) override {}

private:
    cEditorLexerVerilog();

    // The four keyword lists and the words that fold, for one look-up per word.
};

}  // namespace qv3
