// Test support: a layout item for tests of layout managers; it records what is done to it
// and answers with the sizes it is given.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "gui/widgets/base_widget/core/qv_box_sizer_virtual.h"

namespace qvtest
{

using cGeometry = std::array<int, 4>;  // x, y, width, height

// A layout item that records what the sizer does to it.
class cFakeItem : public cQvBoxSizerVirtual
{
public:
    cFakeItem(std::string itemName, int minWidth, int minHeight)
        : name(std::move(itemName)), minW(minWidth), minH(minHeight)
    {}

    void boxSizerVirtualGetWidgetPositionAndSize(int& x, int& y, int& w, int& h) const override
    {
        x = geometry[0];
        y = geometry[1];
        w = geometry[2];
        h = geometry[3];
    }
    bool boxSizerVirtualResizeWidget(int x, int y, int w, int h) override
    {
        geometry = {x, y, w, h};
        resizes.push_back(geometry);
        return true;
    }
    bool boxSizerVirtualCheckIsInWidgetBBoxInParentCoordinates(int x, int y) const override
    {
        return x >= geometry[0] && x < geometry[0] + geometry[2] && y >= geometry[1] &&
               y < geometry[1] + geometry[3];
    }
    bool boxSizerVirtualCheckWidgetIsShown() override { return shown; }
    bool boxSizerVirtualCheckWidgetIsVisibleToSizer() const override { return visible; }
    void boxSizerVirtualCheckWidgetSetFlagIsVisibleToSizer(bool v) override { visible = v; }
    bool boxSizerVirtualCheckWidgetLayoutHasBeenMessedUp() const override { return messedUp; }
    void boxSizerVirtualGetWidgetMinimumSize(int& w, int& h) const override
    {
        w = minW;
        h = minH;
    }
    void boxSizerVirtualGetWidgetMaximumSize(int& w, int& h) const override
    {
        w = maxW;
        h = maxH;
    }
    bool boxSizerVirtualCheckIsScrollableHor() const override { return scrollHor; }
    bool boxSizerVirtualCheckIsScrollableVer() const override { return scrollVer; }
    void boxSizerVirtualShowWidget() override
    {
        shown = true;
        ++shows;
    }
    void boxSizerVirtualHideWidget() override
    {
        shown = false;
        ++hides;
    }
    void boxSizerVirtualRaiseWidget() override {}
    void boxSizerVirtualLowerWidget() override {}
    void boxSizerVirtualGetWidgetOptimumSize(int& w, int& h, int, int) override
    {
        w = minW;
        h = minH;
    }
    bool boxSizerVirtualSetFocusToWidget() override { return false; }
    bool boxSizerVirtualCheckWidgetHasFocus() override { return false; }
    bool boxSizerVirtualCheckWidgetOrChildHasFocus() const override { return false; }
    std::string boxSizerVirtualGetLabel() const override { return name; }
    void boxSizerVirtualRedrawRequired(bool, bool) override {}
    bool boxSizerVirtualCheckMouseIsOverWidget() const override { return false; }
    void boxSizerVirtualSetWidgetColours(unsigned, unsigned) override {}
    void boxSizerVirtualEnableWidget(bool, qvSystemSettings::cursor_type) override {}
    bool boxSizerVirtualGetFlagEnabled() const override { return true; }
    bool boxSizerVirtualSetFocusForTraversal(int& index, bool, bool&, bool) override
    {
        if (traversal != nullptr)
            traversal->push_back(name);
        ++index;
        return takesFocus;
    }
    bool boxSizerVirtualCheckParentWidgetCorresponds() const override { return true; }

    std::string name;
    int minW, minH;
    int maxW = 0, maxH = 0;
    bool scrollHor = false, scrollVer = false;
    bool visible = true, shown = false, messedUp = false, takesFocus = false;
    cGeometry geometry{0, 0, 0, 0};
    std::vector<cGeometry> resizes;
    int shows = 0, hides = 0;
    std::vector<std::string>* traversal = nullptr;
};

}  // namespace qvtest
