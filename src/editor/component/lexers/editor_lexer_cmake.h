// The CMake lexer (number 80, "cmake"): comments (also bracket comments), quoted strings with
// their variable references, variables, commands (list 0, any letter case) and the block
// commands, parameters (list 1), user words (list 2) and numbers; folds blocks ("fold").
#pragma once

#include "editor/component/lexers/editor_lexer_support.h"

namespace qv3
{

namespace editorLexerCmake
{
enum style
{
    style_default = 0,
    style_comment = 1,
    style_string = 2,
    style_commands = 5,
    style_parameters = 6,
    style_variable = 7,
    style_user_defined = 8,
    style_while = 9,
    style_foreach = 10,
    style_if = 11,
    style_macro = 12,
    style_string_variable = 13,
    style_number = 14,
};
}  // namespace editorLexerCmake

class cEditorLexerCmake final : public editorLexers::cEditorLexerBase
{
public:
    static ILexer* create() { return new cEditorLexerCmake; }
    void Release() override { delete this; }
    void Lex(unsigned int startPos, int lengthDoc, int initStyle, IDocument* document) override;
    void Fold(unsigned int, int, int, IDocument*) override {}

private:
    cEditorLexerCmake();
};

}  // namespace qv3
