// Native scrollbar: adjustment steps from the scrolled widget's sizes, and scrolling the
// widget when the user moves the bar.
#include <gtest/gtest.h>

#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_scrollbar.h"
#include "../support/native_controls_fixture.h"

namespace gtk_qv_scrollbar_test
{

namespace
{

using nativeControlsTest::cNativeControls;

// Steps of 20 pixels: total of the virtual size, the page that fits the client area and
// the first visible step rounded up; a size of 0 gives nothing.
TEST(NativeScrollbarSteps, FromPixels)
{
    struct Case
    {
        int virtualSize, clientSize, viewStart;
        bool ok;
        int position, thumb, range;
    };
    const Case cases[] = {
        {1000, 300, 100, true, 5, 15, 50}, {1001, 300, 0, true, 0, 15, 51},
        {1000, 300, 30, true, 2, 15, 50},  {1000, 300, 700, true, 35, 15, 50},
        {200, 300, 0, true, 0, 14, 10},  // a page wider than the range: all shown
        {0, 300, 0, false, -1, -1, -1},    {1000, 0, 0, false, -1, -1, -1},
    };
    for (const Case& c : cases) {
        int position = -1, thumb = -1, range = -1;
        EXPECT_EQ(qvScollBar::gtkQvScrollbarImpl::computeSteps(
                      c.virtualSize, c.clientSize, c.viewStart, 20, position, thumb, range),
                  c.ok)
            << c.virtualSize << " " << c.clientSize;
        EXPECT_EQ(position, c.position) << c.virtualSize << " " << c.clientSize;
        EXPECT_EQ(thumb, c.thumb) << c.virtualSize << " " << c.clientSize;
        EXPECT_EQ(range, c.range) << c.virtualSize << " " << c.clientSize;
    }
}

// A scrolled widget with a native vertical and horizontal bar beside it.
class NativeScrollbar : public cNativeControls
{
protected:
    void SetUp() override
    {
        cNativeControls::SetUp();
        if (HasFatalFailure())
            return;
        scrolled = new gtkQvWidget(content, 0, 0, 1, 1, 0, qvSystemSettings::border_simple, 0);
        vertical = new gtkQvScrollbar(content, true);
        horizontal = new gtkQvScrollbar(content, false);
        scrolled->setActivateScrollBarsImpl(content, scrolled, vertical, horizontal, false, true);
        vertical->getImpl()->setOwner(scrolled);
        horizontal->getImpl()->setOwner(scrolled);
        vertical->showWidget();
        horizontal->showWidget();
        vertical->resizeWidget(300, 0, 16, 300);
        horizontal->resizeWidget(0, 300, 300, 16);
    }

    void setGeometry(int virtualW, int virtualH, int clientW, int clientH, int x, int y)
    {
        scrolled->setWidgetVirtualSize(virtualW, virtualH);
        scrolled->setWidgetClientSize(clientW, clientH);
        scrolled->setWidgetViewStart(x, y);
    }

    static GtkAdjustment* adjustment(gtkQvScrollbar* bar)
    {
        return gtk_range_get_adjustment(GTK_RANGE(bar->getImpl()->getGtkWidget()));
    }

    gtkQvWidget* scrolled = nullptr;
    gtkQvScrollbar* vertical = nullptr;
    gtkQvScrollbar* horizontal = nullptr;
};

// The GTK range follows the widget's geometry; the change is not sent back as a scroll.
TEST_F(NativeScrollbar, RangeFollowsGeometry)
{
    setGeometry(400, 1000, 300, 300, 0, 100);
    vertical->boxSizerVirtualScrollbarUpdateRequired();
    GtkAdjustment* adj = adjustment(vertical);
    EXPECT_DOUBLE_EQ(gtk_adjustment_get_lower(adj), 0.0);
    EXPECT_DOUBLE_EQ(gtk_adjustment_get_upper(adj), 50.0);
    EXPECT_DOUBLE_EQ(gtk_adjustment_get_page_size(adj), 15.0);
    EXPECT_DOUBLE_EQ(gtk_adjustment_get_value(adj), 5.0);
    EXPECT_DOUBLE_EQ(gtk_adjustment_get_step_increment(adj), 1.0);
    EXPECT_DOUBLE_EQ(gtk_adjustment_get_page_increment(adj), 1.0);
    int x = -1, y = -1;
    scrolled->getWidgetViewStart(x, y);
    EXPECT_EQ(y, 100);

    setGeometry(1001, 1000, 300, 300, 30, 100);
    horizontal->boxSizerVirtualScrollbarUpdateRequired();
    adj = adjustment(horizontal);
    EXPECT_DOUBLE_EQ(gtk_adjustment_get_upper(adj), 51.0);
    EXPECT_DOUBLE_EQ(gtk_adjustment_get_page_size(adj), 15.0);
    EXPECT_DOUBLE_EQ(gtk_adjustment_get_value(adj), 2.0);
}

// Moving the bar scrolls the owner by 20 pixels per step, truncating fractions.
TEST_F(NativeScrollbar, MovingTheBarScrollsTheOwner)
{
    setGeometry(400, 1000, 300, 300, 0, 100);
    vertical->boxSizerVirtualScrollbarUpdateRequired();
    GtkRange* range = GTK_RANGE(vertical->getImpl()->getGtkWidget());
    const struct
    {
        double value;
        int y;
    } moves[] = {{35.0, 700}, {1.5, 30}, {0.0, 0}, {12.96, 259}};
    for (const auto& move : moves) {
        gtk_range_set_value(range, move.value);
        int x = -1, y = -1;
        scrolled->getWidgetViewStart(x, y);
        EXPECT_EQ(y, move.y) << move.value;
        EXPECT_EQ(x, 0) << move.value;
    }
}

// A widget without virtual width leaves the horizontal range as it was.
TEST_F(NativeScrollbar, ZeroSizeKeepsRange)
{
    setGeometry(1000, 1000, 300, 300, 0, 0);
    horizontal->boxSizerVirtualScrollbarUpdateRequired();
    scrolled->virtualWidth = 0;
    scrolled->setWidgetViewStart(200, 0);
    horizontal->boxSizerVirtualScrollbarUpdateRequired();
    GtkAdjustment* adj = adjustment(horizontal);
    EXPECT_DOUBLE_EQ(gtk_adjustment_get_upper(adj), 50.0);
    EXPECT_DOUBLE_EQ(gtk_adjustment_get_value(adj), 0.0);
}

// Navigation keys offered by the scrolled widget move it only while the pointer rests
// on the bar.
TEST_F(NativeScrollbar, KeysOnlyUnderThePointer)
{
    showWindow();
    setGeometry(400, 1000, 300, 300, 0, 100);
    GdkWindow* window = gtk_widget_get_window(top->getGtkWidget());
    GdkDisplay* display = gdk_display_get_default();
    int originX = 0, originY = 0;
    gdk_window_get_origin(window, &originX, &originY);
    gdk_display_warp_pointer(display, gdk_screen_get_default(), originX + 100, originY + 100);
    nativeControlsTest::flushEvents();
    EXPECT_FALSE(vertical->boxSizerVirtualKeyDownFromParent(qvSystemSettings::key_down, ""));

    gdk_display_warp_pointer(display, gdk_screen_get_default(), originX + 308, originY + 100);
    nativeControlsTest::flushEvents();
    EXPECT_TRUE(vertical->boxSizerVirtualKeyDownFromParent(qvSystemSettings::key_down, ""));
    int x = -1, y = -1;
    scrolled->getWidgetViewStart(x, y);
    EXPECT_EQ(y, 120);
}

// A widget asking for native bars gets GTK scroll bars beside it that scroll it.
TEST_F(NativeScrollbar, ActivatedByTheWidget)
{
    auto* other = new gtkQvWidget(content, 0, 0, 1, 1, 0, qvSystemSettings::border_simple, 0);
    other->activateScrollBars(true, true, true);
    auto* ver = dynamic_cast<gtkQvScrollbar*>(other->getVerScrollbar());
    auto* hor = dynamic_cast<gtkQvScrollbar*>(other->getHorScrollbar());
    ASSERT_NE(ver, nullptr);
    ASSERT_NE(hor, nullptr);
    EXPECT_EQ(ver->getImpl()->getOwner(), other);
    EXPECT_TRUE(ver->getImpl()->getFlagVertical());
    EXPECT_FALSE(hor->getImpl()->getFlagVertical());
    EXPECT_TRUE(other->getFlagScrollbarNative());
    EXPECT_EQ(ver->boxSizerVirtualGetScrollPixelPerStep(), 20);
}

}  // namespace

}  // namespace gtk_qv_scrollbar_test
