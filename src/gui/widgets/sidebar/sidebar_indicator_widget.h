// The sidebar's indicator: the strip of page entries that stays at the window edge while
// an auto-hidden sidebar is hidden, and the bar an owner may place to hold it. Sidebar
// library, GTK back end.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/widgets/base_widget/gtk/self_drawn/qv_tool_or_menu_bar.h"
#include "gui/widgets/base_widget/self_drawn/qv_auto_hidden_indicator_widget.h"

extern template class cQvAutoHiddenIndicatorWidget<cQvToolOrMenuBar>;

namespace sidebarIndicatorWidget
{

// Command ids of the page entries: the first one plus the page index.
constexpr long firstEntryCommandId = 10200;
// Pixels the pointer must move with the button held before a press becomes a drag.
constexpr int dragThreshold = 4;

// What the indicator tells the sidebar it belongs to.
class cIndicatorVirtual
{
public:
    virtual ~cIndicatorVirtual() = default;
    // The pointer rested on the indicator.
    virtual void indicatorVirtualEntered() = 0;
    // A click outside the page entries.
    virtual void indicatorVirtualClicked() = 0;
    virtual void indicatorVirtualClicked(unsigned index) = 0;
    // A drag ended with the pointer at (screenX, screenY), in screen pixels.
    virtual void indicatorVirtualMoved(int screenX, int screenY) = 0;
};

// The bar an owner places along its sidebar's edge (for example with the main-window
// sizer): the indicators created in it are stacked from its top at its full width. Its
// minimum size is the widest indicator's by their heights together. GUI thread only.
class cBarForIndicator : public gtkQvWidget
{
public:
    explicit cBarForIndicator(gtkQvWidget* parent);

    void boxSizerVirtualGetWidgetMinimumSize(int& width, int& height) const override;
    // Places the indicators again.
    void layoutIndicators();

    void on_size(int width, int height) override;
    void on_display() override;
    void on_childWidgetInserted() override { layoutIndicators(); }
    void on_childWidgetDeleted() override { layoutIndicators(); }
};

// One page entry of the indicator.
struct cEntry
{
    std::string label;
    unsigned bitmapId = 0;
    bool enabled = true;
};

// The indicator: a column of window-less page entries. A click on entry i reports
// indicatorVirtualClicked(i), a click elsewhere indicatorVirtualClicked(), the pointer
// resting 500 ms indicatorVirtualEntered(). While dragging is allowed, a press outside the
// entries followed by a move of dragThreshold pixels drags the indicator (it follows the
// pointer unless it sits in a cBarForIndicator) and reports indicatorVirtualMoved at the
// release; the click is then reported at the release instead of at the press. Nothing is
// reported once the sidebar is gone. GUI thread only.
class cIndicator : public cQvAutoHiddenIndicatorWidget<cQvToolOrMenuBar>
{
public:
    // lifeOfOwner: expires with the owner.
    cIndicator(gtkQvWidget* parent, cIndicatorVirtual& owner, std::weak_ptr<char> lifeOfOwner);

    // Builds the entries anew.
    void setEntries(const std::vector<cEntry>& pages);
    unsigned getNumberOfEntries() const { return static_cast<unsigned>(entries.size()); }
    void setFlagCanBeDragged(bool flag);
    bool getFlagCanBeDragged() const { return flagCanBeDragged; }
    bool getFlagDragging() const { return flagDragging; }
    // A column of every entry.
    void boxSizerVirtualGetWidgetMinimumSize(int& width, int& height) const override;

    void qvAutoHiddenIndicatorWidgetVirtualShow(bool clicked) override;
    void on_commandEvent(long id) override;
    void on_leftDown(int x, int y) override;
    // A quick second press counts as a press of its own.
    void on_doubleLeftDown(int x, int y) override { on_leftDown(x, y); }
    void on_leftUp(int x, int y) override;
    void on_motion(int x, int y) override;
    void on_hide() override;

private:
    bool checkOwnerIsAlive() const { return !lifeOfOwner.expired(); }
    void endPress();

    cIndicatorVirtual& owner;
    std::weak_ptr<char> lifeOfOwner;
    bool flagCanBeDragged = false;
    bool flagPressed = false;
    bool flagDragging = false;
    // The press, in the widget's coordinates.
    int pressX = 0;
    int pressY = 0;
};

}  // namespace sidebarIndicatorWidget
