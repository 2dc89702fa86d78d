// The default of the call-back interface's drop hook.
#include "editor/buffer/qv_text_editor_virtual.h"

bool cQvTextEditorVirtual::textEditorVirtualConvertUnknownDrop(int, int, const std::string&,
                                                               const char*, unsigned, std::string&)
{
    return false;
}
