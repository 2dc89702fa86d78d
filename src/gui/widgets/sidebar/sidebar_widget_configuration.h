// wxSidebarWidgetConfiguration: where a main window puts its sidebar and tool bar, and how
// the sidebar looks; a plain record held by the window and read by sidebar and sizer.
#pragma once

#include <cstdint>

namespace sidebarWidgetConfiguration
{

// The sidebar's style; stored with the owner's settings. Numbers not listed here, other
// than 0, act as auto_hidden_left.
enum sidebar_style : int
{
    style_none = 0,
    style_auto_hidden_left = 2,
    style_auto_hidden_right = 3,
    style_permanent_left = 4,
    style_permanent_right = 5,
    // Permanent, and the owner handles the close button itself.
    style_permanent_left_owner_closes = 6,
    style_permanent_right_owner_closes = 7,
};
// "None", "Auto-hidden Left", ...; "" for numbers not listed.
const char* sidebar_style_type_to_string(int style);

// Where the main window's tool bar goes; stored with the owner's settings.
enum toolbar_style : std::uint32_t
{
    toolbar_none = 0,
    toolbar_in_sidebar = 1,
    toolbar_permanent_top = 2,
    toolbar_permanent_left = 3,
    toolbar_permanent_right = 4,
};
// "None", "In Sidebar", "Permanent Top", "Permanent Left", "Permanent Right"; "" else.
const char* toolbar_style_type_to_string(unsigned style);

// Style 4 to 7.
bool checkIsPermanentStyle(int style);
// A non-permanent style other than 0: 3 is on the right, every other one on the left.
bool checkIsAutoHiddenStyle(int style);
// The side a style puts the sidebar on: 4, 5, 6 and 7 as named, 3 right, others left.
bool checkIsRightStyle(int style);

}  // namespace sidebarWidgetConfiguration

// The fields are public and read by the sidebar when it is created and when its owner calls
// configurationChanged(); the sidebar writes the style and the placement when its style
// changes. The owner keeps the record for as long as the sidebar lives.
class wxSidebarWidgetConfiguration
{
public:
    wxSidebarWidgetConfiguration();

    void setDefaults();

    // Style not 0.
    bool checkGuiSidebarEnabled() const;
    // Style 4 to 7.
    bool checkGuiUsePermanentSidebar() const;
    // Tool-bar style not 0.
    bool checkGuiUsesToolbar() const;
    // Tool-bar style 2 to 4.
    bool checkGuiToolbarIsPermanent() const;

    // The edge the sidebar last took (autoHiddenWidget::position_in_parent_type: 3 left, 5
    // right); 0 before the sidebar has placed itself.
    int placement;
    // sidebarWidgetConfiguration::sidebar_style.
    int sidebarStyle;
    // sidebarWidgetConfiguration::toolbar_style.
    std::uint32_t toolbarStyle;
    // "Enable Toolbar Resizing": the owner gives its tool bar a resize border.
    bool flagEnableToolbarResizing;
    // The layout shows the menu bar only when set.
    bool flagShowMenuBar;
    // The sidebar's header shows the current page's label.
    bool flagShowPageLabel;
    // The sidebar's header holds one button per page to choose it.
    bool flagShowPageButtons;
    // The sidebar's header holds the close button.
    bool flagShowCloseButton;
    // A frame is drawn round the sidebar.
    bool flagDrawBorder;
    // Pixels between the sidebar's left and right edges and its page.
    int bookOffsetHorizontal;
    // Pixels between the header and the page, and below the page.
    int bookOffsetVertical;
};
