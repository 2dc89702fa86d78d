// The sidebar settings record: its defaults, the predicates over every style and the texts
// of the tool-bar styles.
#include <gtest/gtest.h>

#include <string>

#include "gui/widgets/sidebar/sidebar_widget_configuration.h"

namespace sidebar_widget_configuration_test
{

namespace
{

using namespace sidebarWidgetConfiguration;

void expectDefaults(const wxSidebarWidgetConfiguration& c)
{
    EXPECT_EQ(c.placement, 0);
    EXPECT_EQ(c.sidebarStyle, 4);
    EXPECT_EQ(c.toolbarStyle, 2u);
    EXPECT_FALSE(c.flagEnableToolbarResizing);
    EXPECT_FALSE(c.flagShowMenuBar);
    EXPECT_FALSE(c.flagShowPageLabel);
    EXPECT_TRUE(c.flagShowPageButtons);
    EXPECT_TRUE(c.flagShowCloseButton);
    EXPECT_FALSE(c.flagDrawBorder);
    EXPECT_EQ(c.bookOffsetHorizontal, 3);
    EXPECT_EQ(c.bookOffsetVertical, 4);
}

// A new record holds the defaults; setDefaults brings every field back to them.
TEST(SidebarWidgetConfiguration, DefaultsAndReset)
{
    wxSidebarWidgetConfiguration c;
    expectDefaults(c);
    c.placement = 5;
    c.sidebarStyle = 3;
    c.toolbarStyle = 4;
    c.flagEnableToolbarResizing = c.flagShowMenuBar = c.flagShowPageLabel = c.flagDrawBorder = true;
    c.flagShowPageButtons = c.flagShowCloseButton = false;
    c.bookOffsetHorizontal = c.bookOffsetVertical = 1;
    c.setDefaults();
    expectDefaults(c);
}

// The predicates and texts over the sidebar styles 0 to 8 (and a negative one) and the
// tool-bar styles 0 to 5.
TEST(SidebarWidgetConfiguration, PredicatesOverStyles)
{
    struct cSidebarCase
    {
        int style;
        bool enabled;
        bool permanent;
        bool autoHidden;
        bool right;
        const char* text;
    };
    const cSidebarCase sidebarCases[] = {
        {-1, true, false, true, false, ""},
        {0, false, false, false, false, "None"},
        {1, true, false, true, false, ""},
        {2, true, false, true, false, "Auto-hidden Left"},
        {3, true, false, true, true, "Auto-hidden Right"},
        {4, true, true, false, false, "Permanent Left"},
        {5, true, true, false, true, "Permanent Right"},
        {6, true, true, false, false, "Permanent Left, Closed by Owner"},
        {7, true, true, false, true, "Permanent Right, Closed by Owner"},
        {8, true, false, true, false, ""},
    };
    wxSidebarWidgetConfiguration c;
    for (const cSidebarCase& expected : sidebarCases) {
        SCOPED_TRACE(expected.style);
        c.sidebarStyle = expected.style;
        EXPECT_EQ(c.checkGuiSidebarEnabled(), expected.enabled);
        EXPECT_EQ(c.checkGuiUsePermanentSidebar(), expected.permanent);
        EXPECT_EQ(checkIsPermanentStyle(expected.style), expected.permanent);
        EXPECT_EQ(checkIsAutoHiddenStyle(expected.style), expected.autoHidden);
        EXPECT_EQ(checkIsRightStyle(expected.style), expected.right);
        EXPECT_EQ(std::string(sidebar_style_type_to_string(expected.style)), expected.text);
    }

    struct cToolBarCase
    {
        std::uint32_t style;
        bool used;
        bool permanent;
        const char* text;
    };
    const cToolBarCase toolBarCases[] = {
        {0, false, false, "None"},          {1, true, false, "In Sidebar"},
        {2, true, true, "Permanent Top"},   {3, true, true, "Permanent Left"},
        {4, true, true, "Permanent Right"}, {5, true, false, ""},
    };
    for (const cToolBarCase& expected : toolBarCases) {
        SCOPED_TRACE(expected.style);
        c.toolbarStyle = expected.style;
        const wxSidebarWidgetConfiguration& constant = c;
        EXPECT_EQ(constant.checkGuiUsesToolbar(), expected.used);
        EXPECT_EQ(c.checkGuiToolbarIsPermanent(), expected.permanent);
        EXPECT_EQ(std::string(toolbar_style_type_to_string(expected.style)), expected.text);
    }
    EXPECT_EQ(std::string(toolbar_style_type_to_string(0xFFFFFFFFu)), "");
}

}  // namespace

}  // namespace sidebar_widget_configuration_test
