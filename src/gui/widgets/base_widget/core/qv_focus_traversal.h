// Tab traversal over the controls below a layout item, wrapping round.
// Widget toolkit core.
#pragma once

#include "gui/widgets/base_widget/core/qv_box_sizer_virtual.h"

// Moves the focus to the next (forward) or previous control below item. Two passes: the
// first finds the focused control and focuses the one after it; when the focused control
// was the last (or none had the focus) the second pass focuses the first, so the focus
// wraps around. True when the focus was placed.
inline bool qvTraverseFocusWrapping(cQvBoxSizerVirtual& item, bool forward)
{
    bool searching = true;
    int index = 0;
    if (item.boxSizerVirtualSetFocusForTraversal(index, forward, searching, true))
        return true;
    if (searching) {
        searching = false;
        index = 0;
    }
    return item.boxSizerVirtualSetFocusForTraversal(index, forward, searching, true);
}
