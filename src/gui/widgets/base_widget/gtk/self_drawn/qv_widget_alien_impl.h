// Definitions of the host side of window-less children in the generic widget layer: the
// list, pointer and key dispatch, drawing and timer delivery. Included once by the back
// end where it instantiates cQvWidget, and where it instantiates drawAlienWidgets.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "gui/widgets/base_widget/gtk/self_drawn/qv_simple_alien_widget.h"
#include "gui/widgets/base_widget/core/qv_widget.h"

template <class tWidget>
void cQvWidget<tWidget>::eraseAlien(cQvSimpleAlienWidget* child)
{
    auto found = std::find(alienWidgets.begin(), alienWidgets.end(), child);
    if (found == alienWidgets.end())
        return;
    const auto index = static_cast<unsigned>(found - alienWidgets.begin());
    alienWidgets.erase(found);
    // The index follows its child; a removed current child leaves none current.
    if (currentAlienIndex == index)
        currentAlienIndex = static_cast<unsigned>(alienWidgets.size()) + 100;
    else if (currentAlienIndex > index && currentAlienIndex < alienWidgets.size() + 1)
        --currentAlienIndex;
}

template <class tWidget>
void cQvWidget<tWidget>::deleteAlienChildren()
{
    std::vector<cQvSimpleAlienWidget*> children;
    children.swap(alienWidgets);
    currentAlienIndex = 0;
    for (cQvSimpleAlienWidget* child : children)
        delete child;
}

template <class tWidget>
void cQvWidget<tWidget>::clearCurrentAlientWidget()
{
    if (checkIfCurrentAlienChildrenIsDefined())
        alienWidgets[currentAlienIndex]->setFlagsEnterLeave(false, true, 0, 0);
    currentAlienIndex = static_cast<unsigned>(alienWidgets.size()) + 100;
}

template <class tWidget>
bool cQvWidget<tWidget>::handleMotionInAlienChildren(int x, int y)
{
    if (checkIfCurrentAlienChildrenIsDefined() &&
        alienWidgets[currentAlienIndex]->handleMotion(x, y))
        return true;
    for (unsigned i = 0; i < alienWidgets.size(); ++i) {
        cQvSimpleAlienWidget* child = alienWidgets[i];
        if (child->boxSizerVirtualCheckWidgetIsShown() && child->handleMotion(x, y)) {
            currentAlienIndex = i;
            return true;
        }
    }
    clearCurrentAlientWidget();
    return false;
}

template <class tWidget>
bool cQvWidget<tWidget>::handleMotionInCurrentAlienChildren(int x, int y)
{
    if (!checkIfCurrentAlienChildrenIsDefined())
        return false;
    cQvSimpleAlienWidget* child = alienWidgets[currentAlienIndex];
    if (!child->boxSizerVirtualCheckWidgetIsShown())
        return false;
    return child->handleMotionWithMouseCapture(x, y);
}

template <class tWidget>
bool cQvWidget<tWidget>::handleLeftDownInAlienChildren(int x, int y)
{
    if (!checkIfCurrentAlienChildrenIsDefined())
        return false;
    alienWidgets[currentAlienIndex]->handleLeftDown(x, y);
    return true;
}

template <class tWidget>
bool cQvWidget<tWidget>::handleMiddleDownInAlienChildren(int x, int y)
{
    if (!checkIfCurrentAlienChildrenIsDefined())
        return false;
    alienWidgets[currentAlienIndex]->handleMiddleDown(x, y);
    return true;
}

template <class tWidget>
bool cQvWidget<tWidget>::handleRightDownInAlienChildren(int x, int y)
{
    if (!checkIfCurrentAlienChildrenIsDefined())
        return false;
    alienWidgets[currentAlienIndex]->handleRightDown(x, y);
    return true;
}

template <class tWidget>
bool cQvWidget<tWidget>::handleMiddleUpInAlienChildren(int x, int y)
{
    if (!checkIfCurrentAlienChildrenIsDefined())
        return false;
    alienWidgets[currentAlienIndex]->handleMiddleUp(x, y);
    return true;
}

template <class tWidget>
bool cQvWidget<tWidget>::handleLeftUpInAlienChildren(int x, int y)
{
    if (!checkIfCurrentAlienChildrenIsDefined())
        return false;
    // The release may delete the child (a command handler rebuilding a bar) or this widget
    // (a handler closing the window): afterwards only a living widget consults its list.
    const std::weak_ptr<char> alive = self()->getLifeToken();
    alienWidgets[currentAlienIndex]->handleLeftUp(x, y);
    if (!alive.expired())
        handleMotionInAlienChildren(x, y);
    return true;
}

template <class tWidget>
bool cQvWidget<tWidget>::handleRightUpInAlienChildren(int x, int y)
{
    if (!checkIfCurrentAlienChildrenIsDefined())
        return false;
    const std::weak_ptr<char> alive = self()->getLifeToken();
    alienWidgets[currentAlienIndex]->handleRightUp(x, y);
    if (!alive.expired())
        handleMotionInAlienChildren(x, y);
    return true;
}

template <class tWidget>
bool cQvWidget<tWidget>::handleKeyDownInAlienChildren(qvSystemSettings::key_code_type key,
                                                      const std::string& text)
{
    for (cQvSimpleAlienWidget* child : alienWidgets)
        if (child->getFlagHasFocus())
            return child->forwardKeyDown(key, text);
    return false;
}

template <class tWidget>
bool cQvWidget<tWidget>::handleKeyUpInAlienChildren(qvSystemSettings::key_code_type key,
                                                    const std::string& text, bool flag)
{
    for (cQvSimpleAlienWidget* child : alienWidgets)
        if (child->getFlagHasFocus())
            return child->forwardKeyUp(key, text, flag);
    return false;
}

template <class tWidget>
void cQvWidget<tWidget>::clearFocusFromAlienChildren()
{
    for (cQvSimpleAlienWidget* child : alienWidgets)
        child->boxSizerVirtualClearFocusFromWidget();
}

template <class tWidget>
template <class tDrawContext>
void cQvWidget<tWidget>::drawAlienWidgets(tDrawContext& dc, int x, int y)
{
    for (cQvSimpleAlienWidget* child : alienWidgets)
        if (child->boxSizerVirtualCheckWidgetIsShown())
            child->on_displayAlien(dc, x, y);
}

template <class tWidget>
void cQvWidget<tWidget>::processAlienThreadAndTimerEvents()
{
    // A handler may delete children, or this widget: each child is looked up again before
    // it is served.
    const std::weak_ptr<char> alive = self()->getLifeToken();
    const std::vector<cQvSimpleAlienWidget*> children = alienWidgets;
    for (cQvSimpleAlienWidget* child : children) {
        if (alive.expired())
            return;
        if (std::find(alienWidgets.begin(), alienWidgets.end(), child) == alienWidgets.end())
            continue;
        bool busy = false;
        child->processThreadAndTimerEvents(busy);
    }
}
