// The sidebar's settings record and the texts of its styles.
#include "gui/widgets/sidebar/sidebar_widget_configuration.h"

namespace sidebarWidgetConfiguration
{

const char* sidebar_style_type_to_string(int style)
{
    switch (style) {
    case style_none:
        return "None";
    case style_auto_hidden_left:
        return "Auto-hidden Left";
    case style_auto_hidden_right:
        return "Auto-hidden Right";
    case style_permanent_left:
        return "Permanent Left";
    case style_permanent_right:
        return "Permanent Right";
    case style_permanent_left_owner_closes:
        return "Permanent Left, Closed by Owner";
    case style_permanent_right_owner_closes:
        return "Permanent Right, Closed by Owner";
    default:
        return "";
    }
}

const char* toolbar_style_type_to_string(unsigned style)
{
    switch (style) {
    case toolbar_none:
        return "None";
    case toolbar_in_sidebar:
        return "In Sidebar";
    case toolbar_permanent_top:
        return "Permanent Top";
    case toolbar_permanent_left:
        return "Permanent Left";
    case toolbar_permanent_right:
        return "Permanent Right";
    default:
        return "";
    }
}

bool checkIsPermanentStyle(int style)
{
    return style >= style_permanent_left && style <= style_permanent_right_owner_closes;
}

bool checkIsAutoHiddenStyle(int style)
{
    return style != style_none && !checkIsPermanentStyle(style);
}

bool checkIsRightStyle(int style)
{
    return style == style_auto_hidden_right || style == style_permanent_right ||
           style == style_permanent_right_owner_closes;
}

}  // namespace sidebarWidgetConfiguration

wxSidebarWidgetConfiguration::wxSidebarWidgetConfiguration()
{
    setDefaults();
}

void wxSidebarWidgetConfiguration::setDefaults()
{
    placement = 0;
    sidebarStyle = sidebarWidgetConfiguration::style_permanent_left;
    toolbarStyle = sidebarWidgetConfiguration::toolbar_permanent_top;
    flagEnableToolbarResizing = false;
    flagShowMenuBar = false;
    flagShowPageLabel = false;
    flagShowPageButtons = true;
    flagShowCloseButton = true;
    flagDrawBorder = false;
    bookOffsetHorizontal = 3;
    bookOffsetVertical = 4;
}

bool wxSidebarWidgetConfiguration::checkGuiSidebarEnabled() const
{
    return sidebarStyle != sidebarWidgetConfiguration::style_none;
}

bool wxSidebarWidgetConfiguration::checkGuiUsePermanentSidebar() const
{
    return sidebarWidgetConfiguration::checkIsPermanentStyle(sidebarStyle);
}

bool wxSidebarWidgetConfiguration::checkGuiUsesToolbar() const
{
    return toolbarStyle != sidebarWidgetConfiguration::toolbar_none;
}

bool wxSidebarWidgetConfiguration::checkGuiToolbarIsPermanent() const
{
    return toolbarStyle >= sidebarWidgetConfiguration::toolbar_permanent_top &&
           toolbarStyle <= sidebarWidgetConfiguration::toolbar_permanent_right;
}
