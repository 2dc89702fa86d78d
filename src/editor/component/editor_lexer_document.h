// cEditorLexerDocument: the document as a component's lexer sees it (IDocument): text, line
// starts, styles written from the styling position on, fold levels and line states.
#pragma once

#include "editor/component/editor_lexer_interface.h"

namespace qv3
{

class cEditorComponent;

class cEditorLexerDocument final : public IDocument
{
public:
    explicit cEditorLexerDocument(cEditorComponent& owner) : component(owner) {}
    cEditorLexerDocument(const cEditorLexerDocument&) = delete;
    cEditorLexerDocument& operator=(const cEditorLexerDocument&) = delete;

    int Version() const override { return dvOriginal; }
    // A lexer's error status is not kept: nothing reads it.
    void SetErrorStatus(int) override {}
    int Length() const override;
    void GetCharRange(char* buffer, int position, int length) const override;
    char StyleAt(int position) const override;
    int LineFromPosition(int position) const override;
    int LineStart(int line) const override;
    int GetLevel(int line) const override;
    int SetLevel(int line, int level) override;
    int GetLineState(int line) const override;
    int SetLineState(int line, int state) override;
    void StartStyling(int position, char mask) override;
    bool SetStyleFor(int length, char style) override;
    bool SetStyles(int length, const char* styles) override;
    // Indicator ranges are not kept.
    void DecorationSetCurrentIndicator(int) override {}
    void DecorationFillRange(int, int, int) override {}
    void ChangeLexerState(int start, int end) override;
    int CodePage() const override;
    bool IsDBCSLeadByte(char ch) const override;
    const char* BufferPointer() override;
    int GetLineIndentation(int line) override;

private:
    cEditorComponent& component;
};

}  // namespace qv3
