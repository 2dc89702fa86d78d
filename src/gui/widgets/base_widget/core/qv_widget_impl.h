// Definitions of the generic widget layer cQvWidget; included once by the back end, which
// instantiates the template for its widget class.
#pragma once

#include <algorithm>

#include "gui/widgets/base_widget/core/qv_box_sizer.h"
#include "gui/widgets/base_widget/core/qv_corner.h"
#include "gui/widgets/base_widget/core/qv_widget.h"

template <class tWidget>
cQvWidget<tWidget>::cQvWidget(qv3::cQvGlobalEventTimer& timer) : cQvWidgetSizes(timer)
{}

template <class tWidget>
cQvWidget<tWidget>::~cQvWidget()
{
    deleteAlienChildren();
    horScrollbar = nullptr;
    verScrollbar = nullptr;
    scrollBarCorner = nullptr;
}

// ---------------------------------------------------------------------------------------
// Widget tree

template <class tWidget>
tWidget* cQvWidget<tWidget>::setParentWidgetPtr(tWidget* newParent, tWidget* child)
{
    if (child == nullptr) {
        parentWidget = newParent;
        return newParent;
    }
    cQvWidget* node = child;
    if (node->parentWidget != nullptr)
        node->parentWidget->eraseChildWidget(child);
    node->parentWidget = newParent;
    if (newParent != nullptr)
        newParent->insertChildWidget(child);
    return newParent;
}

template <class tWidget>
tWidget* cQvWidget<tWidget>::getTopWidgetPtr()
{
    tWidget* top = parentWidget;
    while (top != nullptr && top->getParentWidgetPtr() != nullptr)
        top = top->getParentWidgetPtr();
    return top;
}

template <class tWidget>
void cQvWidget<tWidget>::insertChildWidget(tWidget* child)
{
    childWidgetSet.insert(child);
    on_childWidgetInserted();
}

template <class tWidget>
void cQvWidget<tWidget>::eraseChildWidget(tWidget* child)
{
    childWidgetSet.erase(child);
    if (boxSizer != nullptr)
        boxSizer->detachWidget(child);
    on_childWidgetDeleted();
}

template <class tWidget>
void cQvWidget<tWidget>::deleteAllChildren()
{
    deleteAlienChildren();
    std::set<tWidget*> children;
    children.swap(childWidgetSet);
    for (tWidget* child : children)
        delete child;
}

// ---------------------------------------------------------------------------------------
// Hover

template <class tWidget>
void cQvWidget<tWidget>::widgetEntered(int x, int y)
{
    setFlagsEnterLeave(true, false, x + viewStartX, y + viewStartY);
    if (parentWidget != nullptr)
        parentWidget->enterFromChild(x + posX, y + posY);
}

template <class tWidget>
void cQvWidget<tWidget>::widgetLeft(int x, int y)
{
    if (!flagEntered && flagLeft)
        return;
    setFlagsEnterLeave(false, true, x + viewStartX, y + viewStartY);
    if (parentWidget != nullptr)
        parentWidget->leaveFromChild(x + posX, y + posY);
}

template <class tWidget>
void cQvWidget<tWidget>::enterFromChild(int x, int y)
{
    cQvWidget* widget = this;
    while (widget != nullptr) {
        if (!(widget->flagLeft && !widget->flagEntered))
            widget->setFlagsEnterLeave(false, true, x, y);
        x += widget->posX;
        y += widget->posY;
        widget = widget->parentWidget;
    }
}

template <class tWidget>
void cQvWidget<tWidget>::leaveFromChild(int x, int y)
{
    cQvWidget* widget = this;
    while (!widget->checkIsInBBox(x, y)) {
        if (!(widget->flagLeft && !widget->flagEntered))
            widget->setFlagsEnterLeave(false, true, x, y);
        x += widget->posX;
        y += widget->posY;
        widget = widget->parentWidget;
        if (widget == nullptr)
            return;
    }
    const bool widgetIsHovered = widget->flagEntered && !widget->flagLeft;
    for (tWidget* child : widget->childWidgetSet) {
        cQvWidget* node = child;
        const int cx = x - node->posX;
        const int cy = y - node->posY;
        if (node->checkIsInBBox(cx, cy)) {
            if (!widgetIsHovered)
                node->setFlagsEnterLeave(true, false, cx, cy);
            return;
        }
    }
    if (!widgetIsHovered) {
        widget->setFlagsEnterLeave(true, false, x, y);
        if (widget->parentWidget != nullptr)
            widget->parentWidget->enterFromChild(x + widget->posX, y + widget->posY);
    }
}

// ---------------------------------------------------------------------------------------
// Routing of unused input

template <class tWidget>
bool cQvWidget<tWidget>::keyDownFromChild(qvSystemSettings::key_code_type key,
                                          const std::string& text)
{
    if (horScrollbar != nullptr && horScrollbar->boxSizerVirtualKeyDownFromParent(key, text))
        return true;
    if (verScrollbar != nullptr && verScrollbar->boxSizerVirtualKeyDownFromParent(key, text))
        return true;
    if (handleKeyDownInAlienChildren(key, text))
        return true;
    if (on_keyDown(key, text))
        return true;
    if (parentWidget != nullptr)
        return parentWidget->keyDownFromChild(key, text);
    return false;
}

template <class tWidget>
bool cQvWidget<tWidget>::keyUpFromChild(qvSystemSettings::key_code_type key,
                                        const std::string& text, bool flag)
{
    if (handleKeyUpInAlienChildren(key, text, flag))
        return true;
    if (on_keyUp(key, text, flag))
        return true;
    if (parentWidget != nullptr)
        return parentWidget->keyUpFromChild(key, text, flag);
    return false;
}

template <class tWidget>
bool cQvWidget<tWidget>::mouseWheelFromChild(int delta)
{
    if (horScrollbar != nullptr && horScrollbar->boxSizerVirtualMouseWheelFromParent(delta))
        return true;
    if (verScrollbar != nullptr && verScrollbar->boxSizerVirtualMouseWheelFromParent(delta))
        return true;
    if (on_mouseWheel(delta))
        return true;
    if (parentWidget != nullptr)
        return parentWidget->mouseWheelFromChild(delta);
    return false;
}

template <class tWidget>
void cQvWidget<tWidget>::commandEventFromChild(long id)
{
    tWidget* target = parentWidget;
    while (target != nullptr && target->flagForwardCommandEventsToParent)
        target = target->getParentWidgetPtr();
    if (target != nullptr)
        target->forwardCommandEvent(id);
}

template <class tWidget>
void cQvWidget<tWidget>::forwardCommandEvent(long id)
{
    cQvWidget* target = this;
    while (target->flagForwardCommandEventsToParent && target->parentWidget != nullptr)
        target = target->parentWidget;
    target->on_commandEvent(id);
}

template <class tWidget>
bool cQvWidget<tWidget>::dropFromChild(int x, int y, const std::string& format, const char* data,
                                       unsigned length)
{
    return on_drop(x, y, format, data, length);
}

template <class tWidget>
bool cQvWidget<tWidget>::contextMenuShownFromChild(bool shown)
{
    if (parentWidget == nullptr)
        return false;
    parentWidget->on_contextMenuShown(shown);
    return true;
}

// ---------------------------------------------------------------------------------------
// State handed down to the children

template <class tWidget>
void cQvWidget<tWidget>::enableChildWidgets(bool enable, qvSystemSettings::cursor_type cursor)
{
    for (tWidget* child : childWidgetSet)
        child->enableWidget(enable, cursor);
}

template <class tWidget>
void cQvWidget<tWidget>::enableChildWidgets(bool enable)
{
    for (tWidget* child : childWidgetSet)
        child->enableWidget(enable);
}

template <class tWidget>
void cQvWidget<tWidget>::setFlagWidgetIsVisible(bool visible, bool recursive)
{
    flagWidgetIsVisible = visible && visibleToSizer;
    if (recursive) {
        for (tWidget* child : childWidgetSet)
            child->setFlagWidgetIsVisible(flagWidgetIsVisible, true);
    }
}

template <class tWidget>
void cQvWidget<tWidget>::setFlagIsPartOfActiveDialogRecursive(bool flag)
{
    for (tWidget* child : childWidgetSet)
        child->setFlagIsPartOfActiveDialogRecursive(flag);
    flagIsPartOfActiveDialog = flag;
}

template <class tWidget>
void cQvWidget<tWidget>::setBackgroundStyleRecursive(int style)
{
    const bool themeStyle = bgStyle == qvSystemSettings::bg_style_widget ||
                            bgStyle == qvSystemSettings::bg_style_window ||
                            bgStyle == qvSystemSettings::bg_style_notebook;
    if (bgStyle != style && themeStyle) {
        bgStyle = style;
        for (tWidget* child : childWidgetSet)
            child->setBackgroundStyleRecursive(style);
    }
    if (scrollBarCorner != nullptr)
        scrollBarCorner->setBackgroundStyleRecursive(style);
}

template <class tWidget>
bool cQvWidget<tWidget>::checkIfBgHasToBeCopied(tWidget* widget)
{
    if (widget == nullptr)
        return false;
    cQvWidget* node = widget;
    if (node->bgStyle != qvSystemSettings::bg_style_window &&
        node->bgStyle != qvSystemSettings::bg_style_window_fixed)
        return false;
    if (!systemSettings().checkBackgroundColourIsDefined())
        return true;
    node->bgStyle = qvSystemSettings::bg_style_window;
    return false;
}

template <class tWidget>
void cQvWidget<tWidget>::setFlagRedrawRequiredRecursively(bool flag)
{
    for (tWidget* child : childWidgetSet)
        child->redrawRequired(flag, true);
}

template <class tWidget>
void cQvWidget<tWidget>::stopToolTipInChildren()
{
    for (tWidget* child : childWidgetSet)
        child->stopToolTip();
}

template <class tWidget>
bool cQvWidget<tWidget>::checkIfChildrenHaveMouseCapture()
{
    for (tWidget* child : childWidgetSet) {
        if (child->checkWidgetHasMouseCapture(true))
            return true;
    }
    return false;
}

template <class tWidget>
bool cQvWidget<tWidget>::checkPopupMenuIsShownInChildren()
{
    for (tWidget* child : childWidgetSet) {
        if (child->checkPopupMenuIsShown(true))
            return true;
    }
    return false;
}

template <class tWidget>
bool cQvWidget<tWidget>::checkIfChildHasFocus() const
{
    for (const tWidget* child : childWidgetSet) {
        if (child->boxSizerVirtualCheckWidgetOrChildHasFocus())
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------
// Scroll bars

template <class tWidget>
void cQvWidget<tWidget>::setActivateScrollBarsImpl(tWidget* parent, tWidget* /*owner*/,
                                                   cQvBoxSizerVirtual* verBar,
                                                   cQvBoxSizerVirtual* horBar, bool barsAreChildren,
                                                   bool native)
{
    flagScrollbarIsAChild = barsAreChildren;
    flagScrollbarNative = native;
    if (verScrollbar != nullptr && verScrollbar != verBar)
        delete verScrollbar;
    verScrollbar = verBar;
    if (verScrollbar != nullptr)
        verScrollbar->boxSizerVirtualHideWidget();
    if (horScrollbar != nullptr && horScrollbar != horBar)
        delete horScrollbar;
    horScrollbar = horBar;
    if (horScrollbar != nullptr)
        horScrollbar->boxSizerVirtualHideWidget();

    if (horScrollbar != nullptr && verScrollbar != nullptr) {
        if (scrollBarCorner == nullptr) {
            auto* corner = new qvWidget::cQvCorner<tWidget>(parent);
            corner->registerEventHandlers(true, false, false, false, false, false);
            corner->setWidgetLabel("ScrollbarCorner");
            corner->hideWidget();
            corner->resetUniBackgroundStyle();
            scrollBarCorner = corner;
        }
    } else if (scrollBarCorner != nullptr) {
        delete scrollBarCorner;
        scrollBarCorner = nullptr;
    }
}

template <class tWidget>
bool cQvWidget<tWidget>::deactivateScrollBars(bool ver, bool hor)
{
    bool deleted = false;
    if (ver && verScrollbar != nullptr) {
        cQvBoxSizerVirtual* bar = verScrollbar;
        verScrollbar = nullptr;
        bar->boxSizerVirtualHideWidget();
        delete bar;
        deleted = true;
    }
    if (hor && horScrollbar != nullptr) {
        cQvBoxSizerVirtual* bar = horScrollbar;
        horScrollbar = nullptr;
        bar->boxSizerVirtualHideWidget();
        delete bar;
        deleted = true;
    }
    if ((ver || hor) && scrollBarCorner != nullptr) {
        tWidget* corner = scrollBarCorner;
        scrollBarCorner = nullptr;
        corner->hideWidget();
        delete corner;
        deleted = true;
    }
    return deleted;
}

template <class tWidget>
void cQvWidget<tWidget>::deactivateScrollBarsInAllChildren()
{
    // Deleting a child's bars changes this very set when the bars are siblings of the
    // child, so the walk starts again after every deletion.
    bool restart = true;
    while (restart) {
        restart = false;
        for (tWidget* child : childWidgetSet) {
            child->deactivateScrollBarsInAllChildren();
            if (child->deactivateScrollBars(true, true)) {
                restart = true;
                break;
            }
        }
    }
}

template <class tWidget>
void cQvWidget<tWidget>::checkScrollbarsAreVisible(bool& hor, bool& ver) const
{
    hor = horScrollbar != nullptr && horScrollbar->boxSizerVirtualCheckWidgetIsVisibleToSizer();
    ver = verScrollbar != nullptr && verScrollbar->boxSizerVirtualCheckWidgetIsVisibleToSizer();
}

template <class tWidget>
bool cQvWidget<tWidget>::checkMouseIsOverScrollBars() const
{
    return (horScrollbar != nullptr && horScrollbar->boxSizerVirtualCheckMouseIsOverWidget()) ||
           (verScrollbar != nullptr && verScrollbar->boxSizerVirtualCheckMouseIsOverWidget());
}

template <class tWidget>
void cQvWidget<tWidget>::raiseScrollbars()
{
    if (horScrollbar != nullptr)
        horScrollbar->boxSizerVirtualRaiseWidget();
    if (verScrollbar != nullptr)
        verScrollbar->boxSizerVirtualRaiseWidget();
    if (scrollBarCorner != nullptr)
        scrollBarCorner->raiseWidget();
}

template <class tWidget>
void cQvWidget<tWidget>::hideScrollbars()
{
    if (horScrollbar != nullptr)
        horScrollbar->boxSizerVirtualHideWidget();
    if (verScrollbar != nullptr)
        verScrollbar->boxSizerVirtualHideWidget();
    if (scrollBarCorner != nullptr)
        scrollBarCorner->hideWidget();
}

template <class tWidget>
void cQvWidget<tWidget>::hideSiblingScrollbars()
{
    if (flagScrollbarIsAChild)
        return;
    cQvBoxSizerVirtual* items[3] = {horScrollbar, verScrollbar, scrollBarCorner};
    for (cQvBoxSizerVirtual* item : items) {
        if (item != nullptr && item->boxSizerVirtualCheckWidgetIsVisibleToSizer()) {
            item->boxSizerVirtualHideWidget();
            item->boxSizerVirtualCheckWidgetSetFlagIsVisibleToSizer(true);
        }
    }
}

template <class tWidget>
void cQvWidget<tWidget>::showSiblingScrollbars()
{
    if (flagScrollbarIsAChild)
        return;
    cQvBoxSizerVirtual* items[3] = {horScrollbar, verScrollbar, scrollBarCorner};
    for (cQvBoxSizerVirtual* item : items) {
        if (item != nullptr && item->boxSizerVirtualCheckWidgetIsVisibleToSizer())
            item->boxSizerVirtualShowWidget();
    }
}

template <class tWidget>
void cQvWidget<tWidget>::setWidgetScrollbarColours(unsigned background, unsigned foreground)
{
    for (cQvBoxSizerVirtual* bar : {horScrollbar, verScrollbar}) {
        if (bar != nullptr) {
            bar->boxSizerVirtualSetWidgetColours(background, foreground);
            bar->boxSizerVirtualSetFlagTkStyle(false);
        }
    }
    if (scrollBarCorner != nullptr)
        scrollBarCorner->setWidgetColours(background, foreground);
}

template <class tWidget>
void cQvWidget<tWidget>::repositionScrollbars(bool hor, bool ver, int width, int height)
{
    int barV = 0;
    int barH = 0;
    getScrollbarDimensions(barV, barH);
    const int ox = flagScrollbarIsAChild ? 0 : posX;
    const int oy = flagScrollbarIsAChild ? 0 : posY;
    if (hor && ver) {
        if (horScrollbar != nullptr)
            horScrollbar->boxSizerVirtualResizeWidget(ox, oy + height - barH, width - barV, barH);
        if (verScrollbar != nullptr)
            verScrollbar->boxSizerVirtualResizeWidget(ox + width - barV, oy, barV, height - barH);
        if (scrollBarCorner != nullptr)
            scrollBarCorner->boxSizerVirtualResizeWidget(ox + width - barV, oy + height - barH,
                                                         barV, barH);
    } else if (hor) {
        if (horScrollbar != nullptr)
            horScrollbar->boxSizerVirtualResizeWidget(ox, oy + height - barH, width, barH);
    } else if (ver) {
        if (verScrollbar != nullptr)
            verScrollbar->boxSizerVirtualResizeWidget(ox + width - barV, oy, barV, height);
    }
}

template <class tWidget>
void cQvWidget<tWidget>::makeScrollbarsVisible(bool hor, bool ver, int width, int height)
{
    if (horScrollbar == nullptr && verScrollbar == nullptr)
        return;
    repositionScrollbars(hor, ver, width, height);
    auto place = [this](cQvBoxSizerVirtual* item, bool needed) {
        if (item == nullptr)
            return;
        if (flagWidgetIsVisible || flagScrollbarIsAChild) {
            if (needed) {
                item->boxSizerVirtualShowWidget();
                item->boxSizerVirtualRaiseWidget();
            } else {
                item->boxSizerVirtualHideWidget();
            }
        } else {
            // Hidden widget: only remember what showSiblingScrollbars shows later.
            item->boxSizerVirtualCheckWidgetSetFlagIsVisibleToSizer(needed);
            if (needed)
                item->boxSizerVirtualRaiseWidget();
        }
    };
    place(horScrollbar, hor);
    place(scrollBarCorner, hor && ver);
    place(verScrollbar, ver);
}

template <class tWidget>
void cQvWidget<tWidget>::checkScrollbarsAreRequired(bool& hor, bool& ver)
{
    int requiredWidth = minimumWidth;
    int requiredHeight = minimumHeight;
    if (boxSizer != nullptr)
        boxSizer->computeMinimumSize(requiredWidth, requiredHeight, false);
    int barV = 0;
    int barH = 0;
    getScrollbarDimensions(barV, barH);
    int clientWidth = layoutWidth;
    int clientHeight = layoutHeight;
    hor = false;
    ver = false;
    if (clientWidth < requiredWidth && horScrollbar != nullptr) {
        hor = true;
        clientHeight -= barH;
    }
    if (clientHeight < requiredHeight && verScrollbar != nullptr) {
        ver = true;
        clientWidth -= barV;
        if (!hor && clientWidth < requiredWidth && horScrollbar != nullptr) {
            hor = true;
            clientHeight -= barH;
        }
    }
    makeScrollbarsVisible(hor, ver, layoutWidth, layoutHeight);
    setWidgetClientSize(clientWidth, clientHeight);
}

template <class tWidget>
void cQvWidget<tWidget>::getScrollbarDimensions(int& barV, int& barH) const
{
    const cQvSystemSettings& settings = systemSettings();
    barH = settings.getSystemMetric(qvSystemSettings::metric_horizontal_scrollbar_height);
    barV = settings.getSystemMetric(qvSystemSettings::metric_vertical_scrollbar_width);
    int width = 0;
    int height = 0;
    if (barH < 1 && horScrollbar != nullptr) {
        horScrollbar->boxSizerVirtualGetWidgetMinimumSize(width, height);
        barH = height;
    }
    if (barV < 1 && verScrollbar != nullptr) {
        verScrollbar->boxSizerVirtualGetWidgetMinimumSize(width, height);
        barV = width;
    }
}

template <class tWidget>
void cQvWidget<tWidget>::getScrollbarDimensions(int& barV, int& barH)
{
    cQvSystemSettings& settings = systemSettings();
    barH = settings.getSystemMetric(qvSystemSettings::metric_horizontal_scrollbar_height);
    barV = settings.getSystemMetric(qvSystemSettings::metric_vertical_scrollbar_width);
    int width = 0;
    int height = 0;
    if (barH < 1 && horScrollbar != nullptr) {
        horScrollbar->boxSizerVirtualGetWidgetMinimumSize(width, height);
        barH = height;
        settings.setSystemMetric(qvSystemSettings::metric_horizontal_scrollbar_height, barH);
    }
    if (barV < 1 && verScrollbar != nullptr) {
        verScrollbar->boxSizerVirtualGetWidgetMinimumSize(width, height);
        barV = width;
        settings.setSystemMetric(qvSystemSettings::metric_vertical_scrollbar_width, barV);
    }
}

// ---------------------------------------------------------------------------------------
// Scrolling

template <class tWidget>
bool cQvWidget<tWidget>::checkIsScrollbarOrCorner(const tWidget* child) const
{
    const cQvBoxSizerVirtual* item = child;
    return item == horScrollbar || item == verScrollbar || child == scrollBarCorner;
}

template <class tWidget>
void cQvWidget<tWidget>::scrollAbsoluteDelta(int dx, int dy)
{
    bool horVisible = false;
    bool verVisible = false;
    checkScrollbarsAreVisible(horVisible, verVisible);
    if (!horVisible)
        dx = 0;
    if (!verVisible)
        dy = 0;
    if (dx != 0 || dy != 0) {
        int virtualWidth = 1;
        int virtualHeight = 1;
        int clientWidth = 1;
        int clientHeight = 1;
        int startX = 0;
        int startY = 0;
        getWidgetVirtualSize(virtualWidth, virtualHeight);
        getWidgetClientSize(clientWidth, clientHeight);
        getWidgetViewStart(startX, startY);
        // The far end is clamped first, so content smaller than the view goes back to 0.
        if (startX + clientWidth + dx > virtualWidth)
            dx = virtualWidth - clientWidth - startX;
        if (startX + dx < 0)
            dx = -startX;
        if (startY + clientHeight + dy > virtualHeight)
            dy = virtualHeight - clientHeight - startY;
        if (startY + dy < 0)
            dy = -startY;
        if (dx != 0 || dy != 0) {
            setWidgetViewStart(startX + dx, startY + dy);
            // Moving a child may change nothing in the set, but copy it anyway: a child's
            // own handlers run during the move.
            const std::vector<tWidget*> children(childWidgetSet.begin(), childWidgetSet.end());
            for (tWidget* child : children) {
                if (checkIsScrollbarOrCorner(child))
                    continue;
                int x = 0;
                int y = 0;
                int w = 1;
                int h = 1;
                child->boxSizerVirtualGetWidgetPositionAndSize(x, y, w, h);
                child->resizeWidget(x - dx, y - dy, w, h);
            }
            if (flagScrollbarIsAChild)
                repositionScrollbars(horVisible, verVisible, lastLayoutWidth, lastLayoutHeight);
            on_scrolled(dx, dy);
            redrawRequired(true, true);
        }
    }
    if (horScrollbar != nullptr)
        horScrollbar->boxSizerVirtualScrollbarUpdateRequired();
    if (verScrollbar != nullptr)
        verScrollbar->boxSizerVirtualScrollbarUpdateRequired();
}

template <class tWidget>
void cQvWidget<tWidget>::scrollAbsolute(int x, int y)
{
    int startX = 0;
    int startY = 0;
    getWidgetViewStart(startX, startY);
    scrollAbsoluteDelta(x - startX, y - startY);
    redrawRequired(true, true);
}

template <class tWidget>
void cQvWidget<tWidget>::scrollDelta(int stepsX, int stepsY)
{
    if (stepsX == 0 && stepsY == 0)
        return;
    const int dx =
        horScrollbar != nullptr ? stepsX * horScrollbar->boxSizerVirtualGetScrollPixelPerStep() : 0;
    const int dy =
        verScrollbar != nullptr ? stepsY * verScrollbar->boxSizerVirtualGetScrollPixelPerStep() : 0;
    if (dx != 0 || dy != 0)
        scrollAbsoluteDelta(dx, dy);
}

template <class tWidget>
bool cQvWidget<tWidget>::scrollKey(qvSystemSettings::key_code_type key, bool vertical)
{
    int clientWidth = 1;
    int clientHeight = 1;
    int virtualWidth = 1;
    int virtualHeight = 1;
    getWidgetClientSize(clientWidth, clientHeight);
    getWidgetVirtualSize(virtualWidth, virtualHeight);
    switch (key) {
    case qvSystemSettings::key_left:
        if (!vertical)
            scrollDelta(-1, 0);
        return true;
    case qvSystemSettings::key_right:
        if (!vertical)
            scrollDelta(1, 0);
        return true;
    case qvSystemSettings::key_up:
        if (vertical)
            scrollDelta(0, -1);
        return true;
    case qvSystemSettings::key_down:
        if (vertical)
            scrollDelta(0, 1);
        return true;
    case qvSystemSettings::key_page_up:
        if (vertical)
            scrollAbsoluteDelta(0, -clientHeight);
        return true;
    case qvSystemSettings::key_page_down:
        if (vertical)
            scrollAbsoluteDelta(0, clientHeight);
        return true;
    case qvSystemSettings::key_home:
        if (vertical)
            scrollAbsoluteDelta(0, -virtualHeight);
        return true;
    case qvSystemSettings::key_end:
        if (vertical)
            scrollAbsoluteDelta(0, virtualHeight);
        return true;
    case qvSystemSettings::key_tab:
        if (!vertical)
            scrollAbsoluteDelta(clientWidth, 0);
        return true;
    case qvSystemSettings::key_shift_tab:
        if (!vertical)
            scrollAbsoluteDelta(-clientWidth, 0);
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------
// Layout

template <class tWidget>
void cQvWidget<tWidget>::generateLayoutImpl(int width, int height, bool force)
{
    if (!flagEnableLayout) {
        layoutWidth = width;
        layoutHeight = height;
        bool hor = false;
        bool ver = false;
        checkScrollbarsAreRequired(hor, ver);
        flagLayoutPending = true;
        return;
    }
    flagDelayedLayoutPending = false;
    const bool sizeChanged = width != lastLayoutWidth || height != lastLayoutHeight;
    if (!force) {
        bool needed = false;
        if (boxSizer != nullptr) {
            setSizeWH(width, height);
            int sizerWidth = 1;
            int sizerHeight = 1;
            getSizerSize(sizerWidth, sizerHeight);
            bool changed = sizeChanged;
            if (width < sizerWidth || (width > sizerWidth && boxSizer->checkHasGrowableCols()))
                changed = true;
            if (height < sizerHeight)
                needed = true;
            else if (height == sizerHeight)
                needed = changed;
            else
                needed = boxSizer->checkHasGrowableRows() || changed;
        } else {
            needed = minimumWidth != lastRequiredWidth || minimumHeight != lastRequiredHeight ||
                     sizeChanged;
        }
        if (!needed)
            return;
    }
    layoutWidth = width;
    layoutHeight = height;
    if (flagDelayLayout && sizeChanged) {
        bool hor = false;
        bool ver = false;
        checkScrollbarsAreRequired(hor, ver);
        startDelayedLayoutTimer();
        flagDelayedLayoutPending = true;
    } else {
        generateWidgetLayout();
    }
}

template <class tWidget>
typename cQvWidget<tWidget>::cLayoutPass
cQvWidget<tWidget>::runLayoutPass(int clientWidth, int clientHeight, int barV, int barH)
{
    cLayoutPass pass;
    if (boxSizer != nullptr) {
        boxSizer->updateLayout(clientWidth, clientHeight, maximumWidth, maximumHeight, true);
        getSizerSize(pass.requiredWidth, pass.requiredHeight);
    } else {
        pass.requiredWidth = minimumWidth;
        pass.requiredHeight = minimumHeight;
    }
    pass.needHor = horScrollbar != nullptr && clientWidth < pass.requiredWidth;
    pass.needVer = verScrollbar != nullptr && clientHeight < pass.requiredHeight;
    computeWidgetVirtualSize(layoutWidth, layoutHeight, pass.needHor, pass.needVer, barV, barH);
    pass.clientWidth = layoutWidth;
    pass.clientHeight = layoutHeight;
    if (pass.needHor)
        pass.clientHeight = layoutHeight > barH ? layoutHeight - barH : 1;
    if (pass.needVer)
        pass.clientWidth = layoutWidth > barV ? layoutWidth - barV : 1;
    return pass;
}

template <class tWidget>
void cQvWidget<tWidget>::generateWidgetLayout()
{
    const int outerWidth = layoutWidth;
    const int outerHeight = layoutHeight;
    int barV = 0;
    int barH = 0;
    getScrollbarDimensions(barV, barH);
    int oldClientWidth = 1;
    int oldClientHeight = 1;
    getWidgetClientSize(oldClientWidth, oldClientHeight);

    // Showing one bar may make room short in the other direction: at most three passes.
    cLayoutPass pass = runLayoutPass(outerWidth, outerHeight, barV, barH);
    if (pass.clientWidth != outerWidth || pass.clientHeight != outerHeight) {
        const cLayoutPass second = runLayoutPass(pass.clientWidth, pass.clientHeight, barV, barH);
        if (second.clientWidth != pass.clientWidth || second.clientHeight != pass.clientHeight)
            pass = runLayoutPass(second.clientWidth, second.clientHeight, barV, barH);
        else
            pass = second;
    }

    int startX = 0;
    int startY = 0;
    getWidgetViewStart(startX, startY);
    setWidgetViewStart(0, 0);
    if (pass.clientWidth != oldClientWidth || pass.clientHeight != oldClientHeight) {
        setWidgetClientSize(pass.clientWidth, pass.clientHeight);
        flagRedrawRequired = true;
    }
    if (!pass.needHor)
        startX = 0;
    if (!pass.needVer)
        startY = 0;
    makeScrollbarsVisible(pass.needHor, pass.needVer, outerWidth, outerHeight);
    scrollAbsoluteDelta(startX, startY);

    if (horScrollbar != nullptr || verScrollbar != nullptr)
        on_layoutCompleteInternal();
    on_layoutComplete();
    redrawRequired(true, true);

    lastLayoutWidth = outerWidth;
    lastLayoutHeight = outerHeight;
    lastRequiredWidth = pass.requiredWidth;
    lastRequiredHeight = pass.requiredHeight;
}

template <class tWidget>
void cQvWidget<tWidget>::computeWidgetVirtualSize(int width, int height, bool hor, bool ver,
                                                  int barV, int barH)
{
    int virtualWidth = 1;
    int virtualHeight = 1;
    if (boxSizer != nullptr) {
        getSizerSize(virtualWidth, virtualHeight);
    } else {
        virtualWidth = std::max(width, minimumWidth);
        virtualHeight = std::max(height, minimumHeight);
    }
    auto roundUp = [](int value, int step) {
        return step > 0 ? (value + step - 1) / step * step : value;
    };
    if (hor) {
        virtualWidth = roundUp(virtualWidth, horScrollbar->boxSizerVirtualGetScrollPixelPerStep());
        if (!ver)
            virtualHeight -= barH;
    }
    if (ver) {
        virtualHeight =
            roundUp(virtualHeight, verScrollbar->boxSizerVirtualGetScrollPixelPerStep());
        if (!hor)
            virtualWidth -= barV;
    }
    setWidgetVirtualSize(virtualWidth, virtualHeight);
}

template <class tWidget>
void cQvWidget<tWidget>::on_delayedLayoutTimerEvent()
{
    if (flagDelayedLayoutPending)
        generateWidgetLayout();
}

template <class tWidget>
bool cQvWidget<tWidget>::setFlagDelayLayout(bool delay)
{
    if (delay && !flagDelayLayout)
        insertDelayedLayoutTimerEvent();
    flagDelayLayout = delay;
    return flagDelayLayout;
}

template <class tWidget>
void cQvWidget<tWidget>::setFlagEnableLayout(bool enable)
{
    if (enable == flagEnableLayout)
        return;
    flagEnableLayout = enable;
    const bool missed = flagLayoutPending;
    flagLayoutPending = false;
    if (enable && missed)
        generateWidgetLayout();
}

// ---------------------------------------------------------------------------------------
// Sizes

template <class tWidget>
void cQvWidget<tWidget>::getWidgetExpectedClientSize(int& w, int& h) const
{
    int barV = 0;
    int barH = 0;
    getScrollbarDimensions(barV, barH);
    w = width;
    h = height;
    if (verScrollbar != nullptr && barV > 0)
        w -= barV;
    if (horScrollbar != nullptr && barH > 0)
        h -= barH;
    w = std::max(w, 1);
    h = std::max(h, 1);
}

template <class tWidget>
void cQvWidget<tWidget>::getWidgetSizeMinusScrollbars(int& w, int& h) const
{
    int barV = 0;
    int barH = 0;
    getScrollbarDimensions(barV, barH);
    bool hor = false;
    bool ver = false;
    checkScrollbarsAreVisible(hor, ver);
    w = width - (ver ? barV : 0);
    h = height - (hor ? barH : 0);
}

template <class tWidget>
void cQvWidget<tWidget>::addScrollbarSize(int& w, int& h) const
{
    int barV = 0;
    int barH = 0;
    getScrollbarDimensions(barV, barH);
    bool hor = false;
    bool ver = false;
    checkScrollbarsAreVisible(hor, ver);
    if (ver)
        w += barV;
    if (hor)
        h += barH;
}

template <class tWidget>
bool cQvWidget<tWidget>::computeVisiblePartOfWidget(int& x, int& y, int& w, int& h) const
{
    if (parentWidget == nullptr)
        return false;
    int parentWidth = 1;
    int parentHeight = 1;
    parentWidget->getWidgetSizeMinusScrollbars(parentWidth, parentHeight);
    w = width;
    h = height;
    if (posX + w > parentWidth)
        w = std::max(0, parentWidth - posX);
    if (posY + h > parentHeight)
        h = std::max(0, parentHeight - posY);
    x = 0;
    y = 0;
    return true;
}

template <class tWidget>
void cQvWidget<tWidget>::getParentWidgetViewStart(int& x, int& y) const
{
    x = 0;
    y = 0;
    if (parentWidget != nullptr)
        parentWidget->getWidgetViewStart(x, y);
}

template <class tWidget>
void cQvWidget<tWidget>::getParentWidgetClientSize(int& w, int& h) const
{
    w = 1;
    h = 1;
    if (parentWidget != nullptr)
        parentWidget->getWidgetClientSize(w, h);
}

template <class tWidget>
bool cQvWidget<tWidget>::getParentWidgetSize(int& w, int& h) const
{
    w = 1;
    h = 1;
    if (parentWidget == nullptr)
        return false;
    int x = 0;
    int y = 0;
    parentWidget->boxSizerVirtualGetWidgetPositionAndSize(x, y, w, h);
    return true;
}
