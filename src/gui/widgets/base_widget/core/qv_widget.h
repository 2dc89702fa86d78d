// cQvWidget: the generic widget layer every back-end widget carries between the size part
// and the back end: widget tree, routing of unused input, hover, scroll bars and layout.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "gui/widgets/base_widget/core/qv_box_sizer_virtual.h"
#include "gui/widgets/base_widget/core/qv_widget_sizes.h"

class cQvSimpleAlienWidget;

// tWidget is the back-end widget class, which derives from cQvWidget<tWidget> and from
// cQvBoxSizerVirtual. GUI thread only; nothing here reports errors: missing parents, bars,
// corner or sizer are tested before use and give neutral answers.
template <class tWidget>
class cQvWidget : public cQvWidgetSizes
{
public:
    explicit cQvWidget(qv3::cQvGlobalEventTimer& timer);
    // Forgets the scroll bars and the corner (they belong to the parent's child set).
    ~cQvWidget();
    cQvWidget(const cQvWidget&) = delete;
    cQvWidget& operator=(const cQvWidget&) = delete;

    // Widget tree. With self given, self leaves its old parent's child set (and sizer)
    // and joins newParent's; with self null only the pointer is stored. Returns newParent.
    tWidget* setParentWidgetPtr(tWidget* newParent, tWidget* self);
    void setParentWidgetPtr(tWidget* parent) { parentWidget = parent; }
    tWidget* getParentWidgetPtr() { return parentWidget; }
    const tWidget* getParentWidgetPtr() const { return parentWidget; }
    // The last ancestor reached by following parents; null without a parent.
    tWidget* getTopWidgetPtr();
    void insertChildWidget(tWidget* child);
    void eraseChildWidget(tWidget* child);
    std::set<tWidget*>& childWidgets() { return childWidgetSet; }
    const std::set<tWidget*>& childWidgets() const { return childWidgetSet; }
    unsigned getNumberOfChildren() const { return static_cast<unsigned>(childWidgetSet.size()); }
    // Deletes every windowed child, in ascending address order.
    void deleteAllChildren();
    void debugWindowStructure(unsigned) {}

    // Window-less children: the list this widget hosts, in insertion order, which it owns.
    // Their definitions live with the window-less widget in the back end.
    // A new child is never current by itself: only pointer motion makes a child current.
    void pushBackAlien(cQvSimpleAlienWidget* child)
    {
        const bool none = !checkIfCurrentAlienChildrenIsDefined();
        alienWidgets.push_back(child);
        if (none)
            currentAlienIndex = static_cast<unsigned>(alienWidgets.size()) + 100;
    }
    // Removes the first occurrence; the current child stays current (none when it was the
    // one removed), so a later press never reaches another child.
    void eraseAlien(cQvSimpleAlienWidget* child);
    // Empties the list, then deletes every child that was in it.
    void deleteAlienChildren();
    bool checkIfCurrentAlienChildrenIsDefined() const
    {
        return currentAlienIndex < alienWidgets.size();
    }
    const std::vector<cQvSimpleAlienWidget*>& getAlienWidgets() const { return alienWidgets; }
    // Pointer events in this widget's content coordinates; true when a window-less child
    // took them. Motion makes the child under the pointer the current one; presses and
    // releases go to the current child.
    bool handleMotionInAlienChildren(int x, int y);
    // While this widget holds the pointer grab: the motion goes to the current child.
    bool handleMotionInCurrentAlienChildren(int x, int y);
    bool handleLeftDownInAlienChildren(int x, int y);
    bool handleMiddleDownInAlienChildren(int x, int y);
    bool handleRightDownInAlienChildren(int x, int y);
    bool handleMiddleUpInAlienChildren(int x, int y);
    // The release, then the hover follows the pointer.
    bool handleLeftUpInAlienChildren(int x, int y);
    bool handleRightUpInAlienChildren(int x, int y);
    // Keys go to the first child that has the focus.
    bool handleKeyDownInAlienChildren(qvSystemSettings::key_code_type key, const std::string& text);
    bool handleKeyUpInAlienChildren(qvSystemSettings::key_code_type key, const std::string& text,
                                    bool flag);
    void clearFocusFromAlienChildren();
    // Every shown child paints itself, in list order, into the widget's drawing context.
    template <class tDrawContext>
    void drawAlienWidgets(tDrawContext& dc, int x, int y);
    // Delivers the thread events and due timers of the children (they wake this widget).
    void processAlienThreadAndTimerEvents();

    // Hover between nested windowed widgets; x, y in window coordinates.
    void widgetEntered(int x, int y);
    void widgetLeft(int x, int y);
    // x, y in this widget's coordinates.
    void enterFromChild(int x, int y);
    void leaveFromChild(int x, int y);

    // Input a child did not use climbs the tree; true as soon as someone takes it.
    bool keyDownFromChild(qvSystemSettings::key_code_type key, const std::string& text);
    bool keyUpFromChild(qvSystemSettings::key_code_type key, const std::string& text, bool flag);
    bool mouseWheelFromChild(int delta);
    // Delivered synchronously to the first ancestor that does not pass commands on;
    // dropped when every ancestor passes them on.
    void commandEventFromChild(long id);
    // Delivered to this widget or, while widgets pass commands on, to an ancestor.
    void forwardCommandEvent(long id);
    bool dropFromChild(int x, int y, const std::string& format, const char* data, unsigned length);
    bool contextMenuShownFromChild(bool shown);
    void on_contextMenuShown(bool shown) override { contextMenuShownFromChild(shown); }

    // State handed down to the windowed children.
    void enableChildWidgets(bool enable, qvSystemSettings::cursor_type cursor);
    void enableChildWidgets(bool enable);
    void setFlagWidgetIsVisible(bool visible, bool recursive);
    bool getFlagWidgetIsVisible() const { return flagWidgetIsVisible; }
    void setFlagIsPartOfActiveDialog(bool flag) { flagIsPartOfActiveDialog = flag; }
    bool getFlagIsPartOfActiveDialog() const { return flagIsPartOfActiveDialog; }
    void setFlagIsPartOfActiveDialogRecursive(bool flag);
    void setBackgroundStyleRecursive(int style);
    // Styles 3 and 4 without a theme window colour: true. With one the widget's style
    // becomes 3 and the answer is false; false for null and every other style.
    bool checkIfBgHasToBeCopied(tWidget* widget);
    void setFlagRedrawRequiredRecursively(bool flag);
    void stopToolTipInChildren();
    bool checkIfChildrenHaveMouseCapture();
    bool checkPopupMenuIsShownInChildren();
    bool checkIfChildHasFocus() const;
    void freezeAllChildren() {}
    void thawAllChildren() {}

    // Scroll bars. The bars are layout items created by the back end; the corner exists
    // exactly while both bars exist.
    void setActivateScrollBarsImpl(tWidget* parent, tWidget* owner, cQvBoxSizerVirtual* verBar,
                                   cQvBoxSizerVirtual* horBar, bool barsAreChildren, bool native);
    // True when anything was deleted.
    bool deactivateScrollBars(bool ver, bool hor);
    void deactivateScrollBarsInAllChildren();
    cQvBoxSizerVirtual* getHorScrollbar() { return horScrollbar; }
    cQvBoxSizerVirtual* getVerScrollbar() { return verScrollbar; }
    tWidget* getScrollBarCorner() { return scrollBarCorner; }
    bool checkIsScrollableHor() const { return horScrollbar != nullptr; }
    bool checkIsScrollableVer() const { return verScrollbar != nullptr; }
    bool getFlagScrollbarIsAChild() const { return flagScrollbarIsAChild; }
    bool getFlagScrollbarNative() const { return flagScrollbarNative; }
    void checkScrollbarsAreVisible(bool& hor, bool& ver) const;
    bool checkMouseIsOverScrollBars() const;
    void raiseScrollbars();
    void hideScrollbars();
    void hideSiblingScrollbars();
    void showSiblingScrollbars();
    void setWidgetScrollbarColours(unsigned background, unsigned foreground);
    void repositionScrollbars(bool hor, bool ver, int width, int height);
    void makeScrollbarsVisible(bool hor, bool ver, int width, int height);
    // Quick estimate of the bars needed for the latest layout size, used while the
    // real layout is off or delayed; sets the bars and the client size.
    void checkScrollbarsAreRequired(bool& hor, bool& ver);
    // Vertical bar width and horizontal bar height; the non-const form stores a size
    // found from a bar into the theme metrics.
    void getScrollbarDimensions(int& barV, int& barH) const;
    void getScrollbarDimensions(int& barV, int& barH);

    // Scrolling, in pixels, steps of the bars or navigation keys.
    void scrollAbsoluteDelta(int dx, int dy);
    void scrollAbsolute(int x, int y);
    void scrollDelta(int stepsX, int stepsY);
    // True for the navigation keys, also when they do not apply to this bar.
    bool scrollKey(qvSystemSettings::key_code_type key, bool vertical);

    // Layout for an outer size; callers read the client size afterwards.
    void generateLayoutImpl(int width, int height, bool force);
    void generateWidgetLayout();
    void computeWidgetVirtualSize(int width, int height, bool hor, bool ver, int barV, int barH);
    void on_delayedLayoutTimerEvent() override;
    bool setFlagDelayLayout(bool delay);
    bool getFlagDelayLayout() const { return flagDelayLayout; }
    void setFlagEnableLayout(bool enable);
    bool getFlagEnableLayout() const { return flagEnableLayout; }

    // Sizes.
    void getWidgetExpectedClientSize(int& width, int& height) const;
    void getWidgetSizeMinusScrollbars(int& width, int& height) const;
    void addScrollbarSize(int& width, int& height) const;
    // The part of this widget inside its parent's area less the parent's bars; false
    // without a parent.
    bool computeVisiblePartOfWidget(int& x, int& y, int& width, int& height) const;
    void getParentWidgetViewStart(int& x, int& y) const;
    void getParentWidgetClientSize(int& width, int& height) const;
    // The parent's outer size; (1, 1) and false without a parent.
    bool getParentWidgetSize(int& width, int& height) const;

    void eventHandlerVirtualLeave() override { clearCurrentAlientWidget(); }
    // The current window-less child is told the pointer left, then forgotten.
    void clearCurrentAlientWidget();

protected:
    tWidget* self() { return static_cast<tWidget*>(this); }
    const tWidget* self() const { return static_cast<const tWidget*>(this); }

    tWidget* parentWidget = nullptr;
    std::set<tWidget*> childWidgetSet;
    std::vector<cQvSimpleAlienWidget*> alienWidgets;
    unsigned currentAlienIndex = 0;
    cQvBoxSizerVirtual* horScrollbar = nullptr;
    cQvBoxSizerVirtual* verScrollbar = nullptr;
    tWidget* scrollBarCorner = nullptr;
    bool flagScrollbarIsAChild = false;
    bool flagScrollbarNative = false;
    bool flagDelayLayout = false;
    bool flagEnableLayout = true;
    bool flagLayoutPending = false;
    int layoutWidth = 1;
    int layoutHeight = 1;
    int lastLayoutWidth = 1;
    int lastLayoutHeight = 1;
    int lastRequiredWidth = 1;
    int lastRequiredHeight = 1;
    bool flagDelayedLayoutPending = false;
    bool flagIsPartOfActiveDialog = true;
    bool flagWidgetIsVisible = true;

private:
    // One pass of the full layout with a candidate client size.
    struct cLayoutPass
    {
        int clientWidth = 1;
        int clientHeight = 1;
        int requiredWidth = 1;
        int requiredHeight = 1;
        bool needHor = false;
        bool needVer = false;
    };
    cLayoutPass runLayoutPass(int clientWidth, int clientHeight, int barV, int barH);
    bool checkIsScrollbarOrCorner(const tWidget* child) const;
};
