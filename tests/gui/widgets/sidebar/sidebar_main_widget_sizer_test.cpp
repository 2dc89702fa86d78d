// The main-window sizer with recording layout items: exact rectangles for the tool-bar and
// sidebar styles, the menu-bar flag and missing items, and over every combination the
// placed items stay inside the margins and never overlap.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/widgets/sidebar/sidebar_main_widget_sizer.h"
#include "support/fake_box_sizer_item.h"

namespace sidebar_main_widget_sizer_test
{

namespace
{

using qvtest::cFakeItem;
using qvtest::cGeometry;

// A fake sidebar that also records the area it may slide over.
class cFakeSidebar : public cFakeItem, public sidebarMainWidgetSizer::cSlidingSidebarVirtual
{
public:
    cFakeSidebar() : cFakeItem("sidebar", 200, 100) {}
    void availableSpaceChanged(int x, int y, int w, int h, bool flag) override
    {
        available.push_back({x, y, w, h});
        flags.push_back(flag);
    }
    std::vector<cGeometry> available;
    std::vector<bool> flags;
};

// One main window's parts; each may be left out of the layout call.
struct cParts
{
    cFakeItem menu{"menu", 100, 20};
    cFakeItem toolBar{"toolBar", 30, 26};
    cFakeSidebar sidebar;
    cFakeItem main{"main", 50, 50};
    cFakeItem indicator{"indicator", 24, 60};
    cFakeItem extra{"extra", 100, 18};
};

// What the layout did to an item: its rectangle when it was placed, whether it was shown
// or hidden (untouched: neither).
struct cOutcome
{
    std::optional<cGeometry> place;
    bool shown = false;
    bool hidden = false;
};

cOutcome outcomeOf(const cFakeItem& item)
{
    cOutcome outcome;
    if (!item.resizes.empty())
        outcome.place = item.resizes.back();
    outcome.shown = item.shows > 0;
    outcome.hidden = item.hides > 0;
    return outcome;
}

constexpr cOutcome untouched{};
cOutcome placedAndShown(cGeometry g)
{
    return {g, true, false};
}
cOutcome placedOnly(cGeometry g)
{
    return {g, false, false};
}
cOutcome hiddenOnly()
{
    return {std::nullopt, false, true};
}

void expectOutcome(const cFakeItem& item, const cOutcome& expected)
{
    SCOPED_TRACE(item.name);
    const cOutcome actual = outcomeOf(item);
    EXPECT_EQ(actual.place, expected.place);
    EXPECT_EQ(actual.shown, expected.shown);
    EXPECT_EQ(actual.hidden, expected.hidden);
}

wxSidebarMainWidgetSizer makeSizer(const wxSidebarWidgetConfiguration& configuration)
{
    wxSidebarMainWidgetSizer sizer(configuration);
    sizer.marginLeft = sizer.marginTop = sizer.marginRight = sizer.marginBottom = 5;
    sizer.spacingHorizontal = sizer.spacingVertical = 5;
    return sizer;
}

// Exact rectangles in 1000 x 700 with margins and spacings of 5.
TEST(SidebarMainWidgetSizer, PlacesThePartsByStyle)
{
    struct cCase
    {
        const char* name;
        std::uint32_t toolBarStyle;
        bool menuFlag;
        int sidebarStyle;
        bool withExtra;
        cOutcome menu, toolBar, sidebar, main, indicator, extra;
        std::optional<cGeometry> available;
    };
    const cCase cases[] = {
        {"menu, tool bar on top, permanent left", 2, true, 4, false,
         placedAndShown({5, 5, 990, 20}), placedAndShown({5, 30, 990, 26}),
         placedAndShown({5, 61, 200, 634}), placedOnly({210, 61, 785, 634}), hiddenOnly(),
         untouched, std::nullopt},
        {"no bars, auto-hidden left", 0, false, 2, false, hiddenOnly(), hiddenOnly(), untouched,
         placedOnly({34, 5, 961, 690}), placedAndShown({5, 5, 24, 690}), untouched,
         cGeometry{34, 5, 961, 690}},
        {"tool bar left, permanent right", 3, true, 5, false, placedAndShown({5, 5, 990, 20}),
         placedAndShown({5, 30, 30, 665}), placedAndShown({795, 30, 200, 665}),
         placedOnly({40, 30, 750, 665}), hiddenOnly(), untouched, std::nullopt},
        {"tool bar right, auto-hidden left, bottom line", 4, false, 2, true, hiddenOnly(),
         placedAndShown({965, 5, 30, 667}), untouched, placedOnly({34, 5, 926, 667}),
         placedAndShown({5, 5, 24, 667}), placedOnly({5, 677, 990, 18}),
         cGeometry{34, 5, 926, 667}},
        {"tool bar in the sidebar, no sidebar", 1, true, 0, false, placedAndShown({5, 5, 990, 20}),
         untouched, hiddenOnly(), placedOnly({5, 30, 990, 665}), hiddenOnly(), untouched,
         std::nullopt},
        {"unknown tool-bar style as top, auto-hidden right", 5, false, 3, false, hiddenOnly(),
         placedAndShown({5, 5, 990, 26}), untouched, placedOnly({5, 36, 961, 659}),
         placedAndShown({971, 36, 24, 659}), untouched, cGeometry{5, 36, 961, 659}},
        {"permanent right, tool bar right, menu", 4, true, 5, true, placedAndShown({5, 5, 990, 20}),
         placedAndShown({965, 30, 30, 642}), placedAndShown({760, 30, 200, 642}),
         placedOnly({5, 30, 750, 642}), hiddenOnly(), placedOnly({5, 677, 990, 18}), std::nullopt},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        wxSidebarWidgetConfiguration configuration;
        configuration.toolbarStyle = c.toolBarStyle;
        configuration.flagShowMenuBar = c.menuFlag;
        configuration.sidebarStyle = c.sidebarStyle;
        cParts parts;
        makeSizer(configuration)
            .layout(1000, 700, &parts.menu, &parts.toolBar, &parts.sidebar, &parts.main,
                    &parts.indicator, c.withExtra ? &parts.extra : nullptr);
        expectOutcome(parts.menu, c.menu);
        expectOutcome(parts.toolBar, c.toolBar);
        expectOutcome(parts.sidebar, c.sidebar);
        expectOutcome(parts.main, c.main);
        expectOutcome(parts.indicator, c.indicator);
        expectOutcome(parts.extra, c.extra);
        if (c.available) {
            ASSERT_EQ(parts.sidebar.available.size(), 1u);
            EXPECT_EQ(parts.sidebar.available[0], *c.available);
            EXPECT_TRUE(parts.sidebar.flags[0]);
        } else {
            EXPECT_TRUE(parts.sidebar.available.empty());
        }
    }
}

// Missing items leave their place to the others; nothing at all is laid out without harm.
TEST(SidebarMainWidgetSizer, MissingItems)
{
    wxSidebarWidgetConfiguration configuration;
    configuration.flagShowMenuBar = true;
    wxSidebarMainWidgetSizer sizer = makeSizer(configuration);
    sizer.layout(1000, 700, nullptr, nullptr, nullptr, nullptr);

    cParts parts;
    sizer.layout(1000, 700, nullptr, nullptr, nullptr, &parts.main, &parts.indicator);
    expectOutcome(parts.main, placedOnly({5, 5, 990, 690}));
    // Without a sidebar there is nothing to indicate.
    expectOutcome(parts.indicator, hiddenOnly());

    cParts auto_;
    configuration.sidebarStyle = 2;
    sizer.layout(1000, 700, nullptr, nullptr, &auto_.sidebar, nullptr, nullptr);
    ASSERT_EQ(auto_.sidebar.available.size(), 1u);
    EXPECT_EQ(auto_.sidebar.available[0], (cGeometry{5, 5, 990, 690}));
}

// An area smaller than the parts: sizes never go below 0 and nothing leaves the area.
TEST(SidebarMainWidgetSizer, TooSmallAnArea)
{
    wxSidebarWidgetConfiguration configuration;
    configuration.flagShowMenuBar = true;
    cParts parts;
    makeSizer(configuration)
        .layout(120, 40, &parts.menu, &parts.toolBar, &parts.sidebar, &parts.main, nullptr,
                &parts.extra);
    for (const cFakeItem* item :
         {static_cast<const cFakeItem*>(&parts.menu), static_cast<const cFakeItem*>(&parts.toolBar),
          static_cast<const cFakeItem*>(&parts.sidebar), static_cast<const cFakeItem*>(&parts.main),
          static_cast<const cFakeItem*>(&parts.extra)}) {
        SCOPED_TRACE(item->name);
        ASSERT_FALSE(item->resizes.empty());
        const cGeometry g = item->resizes.back();
        EXPECT_GE(g[2], 0);
        EXPECT_GE(g[3], 0);
        EXPECT_GE(g[0], 5);
        EXPECT_GE(g[1], 5);
        EXPECT_LE(g[0] + g[2], 115);
        EXPECT_LE(g[1] + g[3], 35);
    }
    EXPECT_EQ(parts.menu.resizes.back(), (cGeometry{5, 5, 110, 20}));
    EXPECT_EQ(parts.extra.resizes.back(), (cGeometry{5, 30, 110, 5}));
}

bool overlap(const cGeometry& a, const cGeometry& b)
{
    return a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3];
}

// Every tool-bar style, menu flag and sidebar style: what is placed and not hidden lies
// inside the margins, no two such items overlap, and an auto-hidden sidebar slides over
// exactly the main area.
TEST(SidebarMainWidgetSizer, InsideTheMarginsAndNeverOverlapping)
{
    for (std::uint32_t toolBarStyle = 0; toolBarStyle <= 4; ++toolBarStyle) {
        for (bool menuFlag : {false, true}) {
            for (int sidebarStyle : {0, 2, 4, 5}) {
                SCOPED_TRACE(std::to_string(toolBarStyle) + " " + std::to_string(menuFlag) + " " +
                             std::to_string(sidebarStyle));
                wxSidebarWidgetConfiguration configuration;
                configuration.toolbarStyle = toolBarStyle;
                configuration.flagShowMenuBar = menuFlag;
                configuration.sidebarStyle = sidebarStyle;
                cParts parts;
                makeSizer(configuration)
                    .layout(1000, 700, &parts.menu, &parts.toolBar, &parts.sidebar, &parts.main,
                            &parts.indicator, &parts.extra);
                std::vector<const cFakeItem*> placed;
                for (const cFakeItem* item : {static_cast<const cFakeItem*>(&parts.menu),
                                              static_cast<const cFakeItem*>(&parts.toolBar),
                                              static_cast<const cFakeItem*>(&parts.sidebar),
                                              static_cast<const cFakeItem*>(&parts.main),
                                              static_cast<const cFakeItem*>(&parts.indicator),
                                              static_cast<const cFakeItem*>(&parts.extra)}) {
                    if (!item->resizes.empty() && item->hides == 0)
                        placed.push_back(item);
                }
                for (const cFakeItem* item : placed) {
                    const cGeometry g = item->resizes.back();
                    EXPECT_GE(g[0], 5) << item->name;
                    EXPECT_GE(g[1], 5) << item->name;
                    EXPECT_LE(g[0] + g[2], 995) << item->name;
                    EXPECT_LE(g[1] + g[3], 695) << item->name;
                    EXPECT_GT(g[2], 0) << item->name;
                    EXPECT_GT(g[3], 0) << item->name;
                }
                for (unsigned i = 0; i < placed.size(); ++i)
                    for (unsigned j = i + 1; j < placed.size(); ++j)
                        EXPECT_FALSE(overlap(placed[i]->resizes.back(), placed[j]->resizes.back()))
                            << placed[i]->name << " " << placed[j]->name;
                EXPECT_EQ(parts.menu.hides, menuFlag ? 0 : 1);
                const bool sliding = sidebarStyle == 2;
                EXPECT_EQ(parts.indicator.shows, sliding ? 1 : 0);
                if (sliding) {
                    ASSERT_EQ(parts.sidebar.available.size(), 1u);
                    EXPECT_EQ(parts.sidebar.available[0], parts.main.resizes.back());
                    EXPECT_TRUE(parts.sidebar.resizes.empty());
                }
            }
        }
    }
}

}  // namespace

}  // namespace sidebar_main_widget_sizer_test
