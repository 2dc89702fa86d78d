// The owner the sidebar GUI tests give their sidebar: a main window's body that holds the
// configuration, is the call-back, lays its parts out with the main-widget sizer and acts
// on the call-backs as the program's windows do, recording each one.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_buffered_draw_context.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "gui/widgets/sidebar/sidebar_main_widget_sizer.h"
#include "gui/widgets/sidebar/sidebar_widget.h"
#include "support/gtk/gtk_input.h"
#include "support/gtk/gtk_test.h"
#include "support/gtk/screen_shot.h"

namespace sidebarTest
{

// Colour words 0x00BBGGRR, as cScreenShot reads them.
constexpr unsigned red = 0x0000FF;
constexpr unsigned green = 0x00FF00;
constexpr unsigned yellow = 0x00FFFF;
constexpr unsigned blue = 0xFF0000;

// Set while an owner is being destroyed and afterwards; what reaches an owner then is
// counted instead of recorded.
inline bool ownerDestroyed = false;
inline int callsAfterOwnerDestroyed = 0;

// A plain widget painted in one colour.
class cColourPage : public gtkQvWidget
{
public:
    cColourPage(gtkQvWidget* parent, unsigned fill, int minimumWidth, int minimumHeight)
        : gtkQvWidget(parent, 0, 0, 1, 1, 0, qvSystemSettings::border_none, -1), colour(fill)
    {
        registerEventHandlers(true, false, false, false, false, false);
        setWidgetMinimumSize(minimumWidth, minimumHeight);
    }
    void on_display() override
    {
        ++displays;
        if (!flagRedrawRequired) {
            drawBufferedBitmap();
            return;
        }
        gtkQvBufferedDrawContext dc(this, false);
        dc.initWithColour(colour);
    }
    unsigned colour;
    int displays = 0;
};

class cOwner : public gtkQvWidget, public wxSidebarWidgetVirtual
{
public:
    explicit cOwner(gtkQvWidget* parent)
        : gtkQvWidget(parent, 0, 0, 1, 1, 0, qvSystemSettings::border_none, -1),
          configuration(std::make_unique<wxSidebarWidgetConfiguration>())
    {
        registerEventHandlers(true, true, true, false, false, false);
    }
    ~cOwner() override { ownerDestroyed = true; }

    // The main area, optionally the indicator bar (before the sidebar, which finds it
    // there), the sidebar with three pages, then the layout.
    void build(int style, bool withBar)
    {
        configuration->sidebarStyle = style;
        mainArea = new cColourPage(this, blue, 10, 10);
        mainArea->showWidget();
        if (withBar)
            bar = new sidebarIndicatorWidget::cBarForIndicator(this);
        sidebar = new wxSidebarWidget(this, *configuration, *this, "sidebar under test");
        const unsigned colours[] = {red, green, yellow};
        const char* const labels[] = {"First", "Second", "Third"};
        const unsigned bitmaps[] = {37, 40, 139};
        for (unsigned i = 0; i < 3; ++i) {
            pages[i] = new cColourPage(sidebar, colours[i], 100, 80);
            sidebar->pushBackManagedWidget(pages[i], labels[i], bitmaps[i]);
        }
        layout();
    }
    void layout()
    {
        wxSidebarMainWidgetSizer sizer(*configuration);
        sizer.marginLeft = sizer.marginTop = sizer.marginRight = sizer.marginBottom = 5;
        sizer.spacingHorizontal = sizer.spacingVertical = 5;
        sizer.layout(width, height, nullptr, nullptr, sidebar, mainArea, bar);
    }
    void on_size(int, int) override
    {
        if (sidebar != nullptr)
            layout();
    }

    // ---- the sidebar's call-backs, answered as the main windows answer them -------------
    void sidebarWidgetVirtualIndicatorEntered() override
    {
        record("IndicatorEntered");
        sidebar->showHiddenWidget(false);
    }
    void sidebarWidgetVirtualIndicatorMoved() override
    {
        record("IndicatorMoved");
        sidebar->indicatorMoved();
        sidebar->raiseSideBar();
    }
    void sidebarWidgetVirtualIndicatorClicked() override
    {
        record("IndicatorClicked");
        sidebar->showHiddenWidget(true);
    }
    void sidebarWidgetVirtualIndicatorClicked(unsigned index) override
    {
        record("IndicatorClicked " + std::to_string(index));
        sidebar->switchToPage(index);
        sidebar->showHiddenWidget(true);
    }
    void sidebarWidgetVirtualResized() override
    {
        record("Resized");
        layout();
    }
    void sidebarWidgetVirtualResizing() override
    {
        record("Resizing");
        layout();
    }
    void sidebarWidgetVirtualCloseButtonHit() override
    {
        record("CloseButtonHit");
        // Styles 6 and 7 leave the close button to the owner.
        if (configuration->sidebarStyle != 6 && configuration->sidebarStyle != 7)
            sidebar->closeButtonHit();
    }
    void sidebarWidgetVirtualPermanentButtonHit() override
    {
        record("PermanentButtonHit");
        sidebar->permanentButtonHit();
        layout();
    }
    void sidebarWidgetVirtualStyleChanged() override
    {
        record("StyleChanged");
        layout();
    }
    void sidebarWidgetVirtualTemporaryButtonHit() override
    {
        record("TemporaryButtonHit");
        sidebar->temporaryButtonHit();
        layout();
    }
    void sidebarWidgetVirtualPageChanged() override { record("PageChanged"); }
    void sidebarWidgetVirtualSidebarShown(bool shown) override
    {
        record(std::string("SidebarShown ") + (shown ? "1" : "0"));
        sidebar->setFlagIndicatorCanBeDragged(!shown);
        sidebar->raiseSideBar();
    }
    bool sidebarWidgetVirtualCheckSidebarCanBeClosed() override
    {
        ++closeChecks;
        return allowClose;
    }
    bool sidebarWidgetVirtualOnDrop(int x, int y, const std::string& format, const char* data,
                                    unsigned size) override
    {
        record("OnDrop " + format + ":" + std::string(data, size));
        dropX = x;
        dropY = y;
        dropTerminated = data[size] == '\0';
        return acceptDrop;
    }

    unsigned count(const std::string& entry) const
    {
        return static_cast<unsigned>(std::count(log.begin(), log.end(), entry));
    }
    bool contains(const std::string& entry) const { return count(entry) > 0; }

    // Held on the heap: once the owner's members are gone, a use is a use after free.
    std::unique_ptr<wxSidebarWidgetConfiguration> configuration;
    wxSidebarWidget* sidebar = nullptr;
    sidebarIndicatorWidget::cBarForIndicator* bar = nullptr;
    cColourPage* mainArea = nullptr;
    cColourPage* pages[3] = {nullptr, nullptr, nullptr};
    std::vector<std::string> log;
    bool allowClose = true;
    int closeChecks = 0;
    bool acceptDrop = true;
    int dropX = -1;
    int dropY = -1;
    bool dropTerminated = false;

private:
    void record(const std::string& entry)
    {
        if (ownerDestroyed)
            ++callsAfterOwnerDestroyed;
        else
            log.push_back(entry);
    }
};

// A shown 600 x 400 window whose content is the owner; the timers run on a clock the test
// moves.
class cSidebarTest : public qvtest::cGtkTest
{
protected:
    void SetUp() override
    {
        cGtkTest::SetUp();
        if (HasFatalFailure())
            return;
        clock = std::make_unique<qvtest::cTestClock>(*root);
        ownerDestroyed = false;
        callsAfterOwnerDestroyed = 0;
        top = new gtkQvTopWidget(*root, nullptr, 600, 400);
        owner = new cOwner(top);
        top->setContents("sidebar", owner);
        gtk_widget_show_all(top->getGtkWidget());
        ASSERT_TRUE(qvtest::runMainLoopUntil(
            [&] { return owner->checkWidgetIsShown() && owner->width == 600; }));
    }
    void TearDown() override
    {
        delete top;
        top = nullptr;
        clock.reset();
        cGtkTest::TearDown();
    }
    // Moves the clock by steps of ms until done() holds, letting what became due happen
    // after each step; false when it did not hold after steps steps.
    bool advanceUntil(uint64_t ms, const std::function<bool()>& done, int steps = 200)
    {
        for (int step = 0; step < steps && !done(); ++step) {
            clock->advance(ms);
            if (!qvtest::drainMainLoop())
                return false;
        }
        return done();
    }
    // Presses and releases the left button on a point of a widget, from inside.
    static void click(gtkQvWidget& widget, int x, int y)
    {
        qvtest::sendButton(widget, GDK_BUTTON_PRESS, 1, x, y);
        qvtest::sendButton(widget, GDK_BUTTON_RELEASE, 1, x, y);
    }
    // The centre of a header item of the sidebar.
    void clickHeader(int item)
    {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        ASSERT_TRUE(owner->sidebar->getHeaderItemRectangle(item, x, y, w, h)) << item;
        click(*owner->sidebar, x + w / 2, y + h / 2);
    }

    std::unique_ptr<qvtest::cTestClock> clock;
    gtkQvTopWidget* top = nullptr;
    cOwner* owner = nullptr;
};

}  // namespace sidebarTest
