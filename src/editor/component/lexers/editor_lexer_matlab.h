// The Matlab lexer (number 32, "matlab", also for Octave files): comments (nested block
// comments), shell commands, numbers, keywords of list 0, strings in single and double quotes
// told apart from the transpose, operators; folds blocks from their keyword to "end" ("fold").
#pragma once

#include "editor/component/lexers/editor_lexer_support.h"

namespace qv3
{

namespace editorLexerMatlab
{
enum style
{
    style_default = 0,
    style_comment = 1,
    style_command = 2,
    style_number = 3,
    style_keyword = 4,
    style_string = 5,
    style_operator = 6,
    style_identifier = 7,
    style_double_quote_string = 8,
};
}  // namespace editorLexerMatlab

class cEditorLexerMatlab final : public editorLexers::cEditorLexerBase
{
public:
    static ILexer* create() { return new cEditorLexerMatlab; }
    void Release() override { delete this; }
    void Lex(unsigned int startPos, int lengthDoc, int initStyle, IDocument* document) override;
    void Fold(unsigned int, int, int, IDocument*) override {}

private:
    cEditorLexerMatlab();

    // The keyword list and the words that open and close blocks, for one look-up per word.
};

}  // namespace qv3
