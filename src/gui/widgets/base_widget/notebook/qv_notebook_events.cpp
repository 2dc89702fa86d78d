// Notebook event interface: texts of the page-menu command ids.
#include "gui/widgets/base_widget/notebook/qv_notebook_events.h"

namespace qv3::qvNotebook
{

const char* getNotebookCommandAsString(long id)
{
    switch (id) {
    case command_close_page:
        return "Close Page";
    case command_close_all_pages:
        return "Close All Pages";
    case command_close_all_other_pages:
        return "Close All Other Pages";
    case command_detach_page:
        return "Detach Page";
    case command_reserved:
        return "";
    case command_close_current_page:
        return "Close Current Page";
    case command_close_pages_but_current:
        return "Close Pages But Current";
    case command_attach_floating_pages:
        return "Attach Floating Pages";
    default:
        return "";
    }
}

}  // namespace qv3::qvNotebook
