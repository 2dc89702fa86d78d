// Shared by the editor page and panel benchmarks: an owner that ignores what reaches it,
// running the pending GTK events, and reading "--name N" arguments.
#pragma once

#include <gtk/gtk.h>

#include <cstdlib>
#include <cstring>

#include "editor/buffer/qv_text_editor_virtual.h"

namespace benchEditorApp
{

// Takes what reaches the owner and ignores it; pages answer their own acts.
class cQuietOwner : public cQvTextEditorVirtual
{
public:
    void textEditorVirtualExecuteCallBackAction(cQvTextEditorAction&) override {}
};

inline void drainEvents()
{
    while (gtk_events_pending())
        gtk_main_iteration_do(FALSE);
}

// The number after the argument `name`, or fallback when it is not given.
inline int argumentOf(int argc, char** argv, const char* name, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return std::atoi(argv[i + 1]);
    return fallback;
}

}  // namespace benchEditorApp
