// cQvSimpleAlienWidget: a child widget without a GTK widget of its own, a rectangle in a
// host widget that the host draws, lays out and feeds with pointer and key events.
// GTK back end.
#pragma once

#include <string>

#include "base/text/qv_string.h"
#include "gui/widgets/base_widget/core/qv_box_sizer_virtual.h"
#include "gui/widgets/base_widget/core/qv_widget_sizes.h"

class gtkApplicationRoot;
class gtkQvWidget;
class gtkQvBufferedDrawContext;

namespace qv3
{
class cQvMenuEntry;
}

// The host owns its window-less children and deletes them with itself; a child deleted
// first leaves its host's list. Positions are in the host's content coordinates.
//
// Timers and thread events of a window-less widget are delivered by its host: when one is
// due, the host is woken and hands them on after its own (no timer is lost). GUI thread
// only, except the two wake-up operations the timer service and posting threads call.
class cQvSimpleAlienWidget : public cQvWidgetSizes, public cQvBoxSizerVirtual
{
public:
    explicit cQvSimpleAlienWidget(gtkQvWidget* host);
    // Nested in another window-less widget, which draws and feeds it; not listed anywhere.
    explicit cQvSimpleAlienWidget(cQvSimpleAlienWidget* parent);
    ~cQvSimpleAlienWidget() override;
    cQvSimpleAlienWidget(const cQvSimpleAlienWidget&) = delete;
    cQvSimpleAlienWidget& operator=(const cQvSimpleAlienWidget&) = delete;

    // ---- event interface ---------------------------------------------------------------
    // Wake the effective parent, which delivers this widget's due timers and thread events.
    void on_threadEventInserted() override;
    void on_timerOccurredInThread() override;
    void eventuallyRedraw(bool, bool) override {}
    // The effective parent redraws; the second flag is not passed on.
    void redrawRequired(bool full, bool recursive) override;
    std::string getWidgetLabel() const override { return widgetLabel; }

    // Draws the widget at its position shifted by (dx, dy) into the host's off-screen
    // context; called for every shown window-less child while the host paints.
    virtual void on_displayAlien(gtkQvBufferedDrawContext& dc, int dx, int dy) = 0;

    // ---- pointer events from the host (host coordinates) ----------------------------------
    // True when the point lies inside the shown widget; does the enter and leave work.
    bool handleMotion(int x, int y);
    bool handleMotionWithMouseCapture(int x, int y);
    void handleLeftDown(int x, int y);
    void handleLeftUp(int x, int y);
    void handleMiddleDown(int x, int y);
    void handleMiddleUp(int x, int y);
    void handleRightDown(int x, int y);
    void handleRightUp(int x, int y);

    // ---- layout-item interface ------------------------------------------------------------
    void boxSizerVirtualGetWidgetPositionAndSize(int& x, int& y, int& w, int& h) const override;
    // Sizes of 0 or less become 1; on_size gets the unchanged arguments.
    bool boxSizerVirtualResizeWidget(int x, int y, int w, int h) override;
    bool boxSizerVirtualCheckIsInWidgetBBoxInParentCoordinates(int, int) const override
    {
        return false;
    }
    bool boxSizerVirtualCheckWidgetIsShown() override { return visibleToSizer; }
    bool boxSizerVirtualCheckWidgetIsVisibleToSizer() const override { return visibleToSizer; }
    void boxSizerVirtualCheckWidgetSetFlagIsVisibleToSizer(bool visible) override
    {
        visibleToSizer = visible;
    }
    void boxSizerVirtualGetWidgetMinimumSize(int& w, int& h) const override;
    void boxSizerVirtualGetWidgetMaximumSize(int& w, int& h) const override;
    bool boxSizerVirtualCheckIsScrollableHor() const override { return false; }
    bool boxSizerVirtualCheckIsScrollableVer() const override { return false; }
    // The caller redraws.
    void boxSizerVirtualShowWidget() override { visibleToSizer = true; }
    void boxSizerVirtualHideWidget() override { visibleToSizer = false; }
    void boxSizerVirtualRaiseWidget() override {}
    void boxSizerVirtualLowerWidget() override {}
    void boxSizerVirtualGetWidgetOptimumSize(int& w, int& h, int, int) override;
    bool boxSizerVirtualSetFocusToWidget() override;
    void boxSizerVirtualClearFocusFromWidget() override;
    bool boxSizerVirtualCheckWidgetHasFocus() override { return flagHasFocus; }
    bool boxSizerVirtualCheckWidgetOrChildHasFocus() const override;
    std::string boxSizerVirtualGetLabel() const override { return widgetLabel; }
    void boxSizerVirtualRedrawRequired(bool full, bool recursive) override
    {
        redrawRequired(full, recursive);
    }
    bool boxSizerVirtualCheckMouseIsOverWidget() const override { return checkMouseIsOverWidget(); }
    void boxSizerVirtualSetWidgetColours(unsigned, unsigned) override {}
    void boxSizerVirtualEnableWidget(bool, qvSystemSettings::cursor_type) override {}
    bool boxSizerVirtualGetFlagEnabled() const override { return true; }
    bool boxSizerVirtualSetFocusForTraversal(int&, bool, bool&, bool) override { return false; }
    bool boxSizerVirtualCheckParentWidgetCorresponds() const override { return true; }

    // ---- services for subclasses ------------------------------------------------------
    void setWidgetLabel(const std::string& text) { widgetLabel = text; }
    void setToolTipText(const qv3::cQvString& text) { toolTipText = text; }
    const qv3::cQvString& getToolTipText() const { return toolTipText; }
    bool getFlagHasFocus() const { return flagHasFocus; }

    bool resizeWidget(int x, int y, int w, int h)
    {
        return boxSizerVirtualResizeWidget(x, y, w, h);
    }
    void getWidgetPosition(int& x, int& y) const;
    void getWidgetScreenPosition(int& x, int& y) const;
    void getMousePositionOnScreen(int& x, int& y) const;
    void getMousePositionOnWidget(int& x, int& y) const;
    // Strictly inside: 0 < x < width and 0 < y < height.
    bool checkMouseIsOverWidget() const;
    bool checkMouseIsOverWidget(int& x, int& y) const;
    // The host, or the host of the widget this one is nested in; none without either.
    gtkQvWidget* getEffectiveParent();
    const gtkQvWidget* getEffectiveParent() const;
    gtkQvWidget* getHostWidget() { return hostWidget; }
    // The host's application root; every window-less widget has a host, directly or
    // through the widget it is nested in.
    gtkApplicationRoot& getApplicationRoot() const;
    // The application root's screen scale; 1 without an effective parent.
    double getScreenScaleFactor() const;
    // The extent of a text in the effective parent's font; 0 x 0 without one.
    void getWidgetTextExtent(const std::string& text, int& width, int& height) const;

    // Menus of the effective parent; true with the chosen id (0 for none).
    bool showPopupMenuDialog(qv3::cQvMenuEntry& menu, int& id);
    bool showPopupMenuDialog(qv3::cQvMenuEntry& menu, int x, int y, int& id);
    bool showPopupMenuDialogFlex(qv3::cQvMenuEntry& menu, int x, int y, bool flag1, bool flag2,
                                 int& id);
    void hidePopupMenu();
    bool checkPopupMenuIsShown() const;
    // Kept so that button templates compile against both a GTK base and this one.
    void activatePopupMenu(cQvSimpleAlienWidget*, qv3::cQvMenuEntry&) {}
    void activatePopupMenu(cQvSimpleAlienWidget*, qv3::cQvMenuEntry&, int, int) {}
    void activatePopupMenuFlex(cQvSimpleAlienWidget*, qv3::cQvMenuEntry&, int, int, bool, bool) {}

    // Asks the effective parent for the GTK events the widget needs.
    void registerEventHandlers(bool expose, bool mouse, bool enterLeave, bool keys, bool fifth,
                               bool focus);
    // Delivers a command id upward from the effective parent; nothing without one.
    void commandEventFromChild(long id);

protected:
    gtkQvWidget* hostWidget = nullptr;
    cQvSimpleAlienWidget* parentAlienWidget = nullptr;
    std::string widgetLabel;
    qv3::cQvString toolTipText;
    bool flagHasFocus = false;

private:
    void wakeEffectiveParent();
};
