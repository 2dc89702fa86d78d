// The editor's call-back interface: a part sends its notifications to the owner that
// created it through this interface (held as a plain reference, never owned).
#pragma once

#include <string>

#include "editor/buffer/qv_text_editor_action.h"

class cQvTextEditorVirtual
{
public:
    virtual ~cQvTextEditorVirtual() = default;

    // A notification from a part below; the receiver sets flagHandled when it consumed it.
    virtual void textEditorVirtualExecuteCallBackAction(cQvTextEditorAction& action) = 0;
    // Turns dropped data of another format into text; no part of the editor asks for it.
    virtual bool textEditorVirtualConvertUnknownDrop(int x, int y, const std::string& format,
                                                     const char* data, unsigned size,
                                                     std::string& text);
};
