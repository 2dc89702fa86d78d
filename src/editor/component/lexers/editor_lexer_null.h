// The plain-text lexer (number 1, "null"): every byte in style 0, no folds.
#pragma once

#include "editor/component/lexers/editor_lexer_support.h"

namespace qv3
{

class cEditorLexerNull final : public editorLexers::cEditorLexerBase
{
public:
    static ILexer* create() { return new cEditorLexerNull; }
    void Release() override { delete this; }
    void Lex(unsigned int startPos, int lengthDoc, int initStyle, IDocument* document) override;
    void Fold(unsigned int, int, int, IDocument*) override {}

private:
    cEditorLexerNull() : cEditorLexerBase("", "", false) {}
};

}  // namespace qv3
