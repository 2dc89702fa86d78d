// The layout-item interface: everything the grid layout manager places implements it.
// Widget toolkit core.
#pragma once

#include <string>

#include "gui/widgets/base_widget/core/qv_system_settings_types.h"

// GUI thread only. Positions are in the parent's coordinates, in pixels.
class cQvBoxSizerVirtual
{
public:
    virtual ~cQvBoxSizerVirtual() = default;

    virtual void boxSizerVirtualGetWidgetPositionAndSize(int& x, int& y, int& width,
                                                         int& height) const = 0;
    // True when the geometry changed.
    virtual bool boxSizerVirtualResizeWidget(int x, int y, int width, int height) = 0;
    virtual bool boxSizerVirtualCheckIsInWidgetBBoxInParentCoordinates(int x, int y) const = 0;
    virtual bool boxSizerVirtualCheckWidgetIsShown() = 0;
    virtual bool boxSizerVirtualCheckWidgetIsVisibleToSizer() const = 0;
    virtual void boxSizerVirtualCheckWidgetSetFlagIsVisibleToSizer(bool visible) = 0;
    virtual bool boxSizerVirtualCheckWidgetLayoutHasBeenMessedUp() const { return false; }
    virtual void boxSizerVirtualGetWidgetMinimumSize(int& width, int& height) const = 0;
    // 0 means no limit.
    virtual void boxSizerVirtualGetWidgetMaximumSize(int& width, int& height) const = 0;
    virtual bool boxSizerVirtualCheckIsScrollableHor() const = 0;
    virtual bool boxSizerVirtualCheckIsScrollableVer() const = 0;
    virtual void boxSizerVirtualShowWidget() = 0;
    virtual void boxSizerVirtualHideWidget() = 0;
    virtual void boxSizerVirtualRaiseWidget() = 0;
    virtual void boxSizerVirtualLowerWidget() = 0;
    virtual void boxSizerVirtualGetWidgetOptimumSize(int& width, int& height, int availableWidth,
                                                     int availableHeight) = 0;
    virtual bool boxSizerVirtualSetFocusToWidget() = 0;
    virtual void boxSizerVirtualClearFocusFromWidget() {}
    virtual bool boxSizerVirtualCheckWidgetHasFocus() = 0;
    virtual bool boxSizerVirtualCheckWidgetOrChildHasFocus() const = 0;
    virtual std::string boxSizerVirtualGetLabel() const = 0;
    virtual void boxSizerVirtualRedrawRequired(bool full, bool recursive) = 0;
    virtual bool boxSizerVirtualCheckMouseIsOverWidget() const = 0;
    virtual void boxSizerVirtualSetWidgetColours(unsigned background, unsigned foreground) = 0;
    virtual void boxSizerVirtualEnableWidget(bool enable,
                                             qvSystemSettings::cursor_type disabledCursor) = 0;
    virtual bool boxSizerVirtualGetFlagEnabled() const = 0;
    virtual int boxSizerVirtualGetScrollPixelPerStep() const { return 0; }
    virtual void boxSizerVirtualSetFlagTkStyle(bool /*on*/) {}
    // True when the key was handled.
    virtual bool boxSizerVirtualKeyDownFromParent(qvSystemSettings::key_code_type /*key*/,
                                                  const std::string& /*text*/)
    {
        return false;
    }
    virtual bool boxSizerVirtualMouseWheelFromParent(int /*delta*/) { return false; }
    virtual void boxSizerVirtualScrollbarUpdateRequired() {}
    virtual void boxSizerVirtualUnregisterDropTarget() {}
    // Keyboard traversal step; true when the focus was placed.
    virtual bool boxSizerVirtualSetFocusForTraversal(int& index, bool forward, bool& searching,
                                                     bool allowFocus) = 0;
    virtual bool boxSizerVirtualCheckParentWidgetCorresponds() const = 0;
};
