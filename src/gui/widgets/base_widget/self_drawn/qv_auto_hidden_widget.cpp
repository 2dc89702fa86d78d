// Texts of the auto-hiding widgets' enumerations. Widget toolkit core.
#include "gui/widgets/base_widget/self_drawn/qv_auto_hidden_widget.h"

namespace autoHiddenWidget
{

const char* getPositionInParentTypeAsString(int position)
{
    switch (position) {
    case position_top:
        return "top";
    case position_bottom:
        return "bottom";
    case position_bottom_2:
        return "bottom 2";
    case position_left:
        return "left";
    case position_left_with_offset:
        return "left with offset";
    case position_right:
        return "right";
    case position_right_with_offset:
        return "right with offset";
    case position_right_of_available:
        return "right of available area";
    default:
        return "";
    }
}

const char* getCurrentPositionTypeAsString(int state)
{
    switch (state) {
    case state_disabled:
        return "disabled";
    case state_permanently_shown:
        return "permanently shown";
    case state_hidden:
        return "hidden";
    case state_sliding_in:
        return "sliding in";
    case state_sliding_out:
        return "sliding out";
    case state_shown:
        return "shown";
    default:
        return "";
    }
}

}  // namespace autoHiddenWidget
