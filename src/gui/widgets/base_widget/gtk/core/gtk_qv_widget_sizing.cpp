// The GTK widget wrapper's rectangle services: geometry, sizing and layout, visibility,
// reparenting, redraw, colours, pointer and focus, and its layout-item interface.
#include <algorithm>

#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"
#include "gui/widgets/base_widget/core/qv_system_settings.h"

// ---------------------------------------------------------------------------------------
// Geometry

void gtkQvWidget::getWidgetSize(int& w, int& h) const
{
    w = width;
    h = height;
}

void gtkQvWidget::getWidgetPosition(int& x, int& y) const
{
    x = posX;
    y = posY;
}

void gtkQvWidget::getWidgetPositionAndSize(int& x, int& y, int& w, int& h) const
{
    x = posX;
    y = posY;
    w = width;
    h = height;
}

bool gtkQvWidget::checkIsInWidgetBBoxInParentCoordinates(int x, int y) const
{
    return checkIsInBBox(x - posX, y - posY);
}

bool gtkQvWidget::checkParentWidgetCorresponds() const
{
    return parentWidget != nullptr && gtkWidget != nullptr && parentWidget->gtkWidget != nullptr &&
           gtk_widget_get_parent(gtkWidget) == parentWidget->gtkWidget;
}

bool gtkQvWidget::checkIfAllocationMatchesSize() const
{
    if (gtkWidget == nullptr)
        return false;
    GtkAllocation allocation;
    gtk_widget_get_allocation(gtkWidget, &allocation);
    return allocation.x == posX && allocation.y == posY && allocation.width == width &&
           allocation.height == height;
}

void gtkQvWidget::getUpdateRegion(int& x, int& y, int&, int&) const
{
    x += viewStartX;
    y += viewStartY;
}

// ---------------------------------------------------------------------------------------
// Sizing and layout

bool gtkQvWidget::resizeWidget(int x, int y, int w, int h)
{
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (maximumWidth > 0)
        w = std::min(w, maximumWidth);
    if (maximumHeight > 0)
        h = std::min(h, maximumHeight);
    if (gtkWidget == nullptr)
        return false;
    const bool sizeChanged = w != width || h != height;
    const bool positionChanged = x != posX || y != posY;
    if (!sizeChanged && !positionChanged)
        return false;
    if (sizeChanged)
        setSizeWH(w, h);
    if (positionChanged)
        setPosXY(x, y);

    int gtkWidth = w;
    int gtkHeight = h;
    if (sizeChanged) {
        setWidgetClientSize(w, h);
        if (gtk_widget_get_realized(gtkWidget)) {
            generateLayoutImpl(w, h, true);
            // Bars beside the widget: the GTK widget covers the content area only.
            if (!flagScrollbarIsAChild)
                getWidgetClientSize(gtkWidth, gtkHeight);
        } else {
            layoutPending = true;
        }
        if (gtkWidget == nullptr)
            return true;
        gtk_widget_set_size_request(gtkWidget, gtkWidth, gtkHeight);
    }
    if (positionChanged) {
        GtkWidget* container =
            parentWidget != nullptr ? parentWidget->gtkWidget : gtk_widget_get_parent(gtkWidget);
        if (container != nullptr && GTK_IS_FIXED(container) &&
            gtk_widget_get_parent(gtkWidget) == container)
            gtk_fixed_move(GTK_FIXED(container), gtkWidget, x, y);
    }
    GtkAllocation allocation = {x, y, gtkWidth, gtkHeight};
    gtk_widget_size_allocate(gtkWidget, &allocation);
    if (sizeChanged) {
        flagRedrawRequired = true;
        on_size(w, h);
    }
    return true;
}

bool gtkQvWidget::resizeWidget(int w, int h)
{
    return resizeWidget(posX, posY, w, h);
}

bool gtkQvWidget::generateLayout()
{
    if (gtkWidget != nullptr && gtk_widget_get_realized(gtkWidget)) {
        generateLayoutImpl(width, height, true);
        return true;
    }
    layoutPending = true;
    return false;
}

// ---------------------------------------------------------------------------------------
// Visibility

void gtkQvWidget::showWidget()
{
    visibleToSizer = true;
    if (gtkWidget != nullptr)
        gtk_widget_show(gtkWidget);
}

void gtkQvWidget::hideWidget()
{
    visibleToSizer = false;
    if (gtkWidget != nullptr)
        gtk_widget_hide(gtkWidget);
}

bool gtkQvWidget::checkWidgetIsShown() const
{
    if (gtkWidget == nullptr)
        return false;
    GtkWidget* widget = gtkWidget;
    for (;;) {
        if (!gtk_widget_get_mapped(widget) || !gtk_widget_get_visible(widget))
            return false;
        GtkWidget* parent = gtk_widget_get_parent(widget);
        if (parent == nullptr)
            return false;
        if (gtk_widget_is_toplevel(parent))
            return true;
        widget = parent;
    }
}

void gtkQvWidget::raiseWidget()
{
    if (GdkWindow* window = getDrawableWindow())
        gdk_window_raise(window);
}

void gtkQvWidget::lowerWidget()
{
    if (GdkWindow* window = getDrawableWindow())
        gdk_window_lower(window);
}

void gtkQvWidget::checkIfScrollBarSiblingsAreVaild()
{
    if (horScrollbar == nullptr)
        nativeHorScrollbar = nullptr;
    if (verScrollbar == nullptr)
        nativeVerScrollbar = nullptr;
}

void gtkQvWidget::reparentWidget(gtkQvWidget* newParent)
{
    if (newParent == nullptr)
        return;
    gtkQvWidget* widget = this;
    while (widget != nullptr) {
        if (widget->parentWidget == newParent || widget->gtkWidget == nullptr ||
            newParent->gtkWidget == nullptr)
            return;
        GtkWidget* moved = widget->gtkWidget;
        g_object_ref(moved);
        if (GtkWidget* oldContainer = gtk_widget_get_parent(moved))
            gtk_container_remove(GTK_CONTAINER(oldContainer), moved);
        widget->putIntoContainer(newParent->gtkWidget, moved);
        g_object_unref(moved);
        widget->setParentWidgetPtr(newParent, widget);
        if (widget->flagScrollbarIsAChild)
            return;
        widget->checkIfScrollBarSiblingsAreVaild();
        if (widget->nativeVerScrollbar != nullptr)
            widget->nativeVerScrollbar->reparentWidget(newParent);
        if (widget->nativeHorScrollbar != nullptr)
            widget->nativeHorScrollbar->reparentWidget(newParent);
        widget = widget->scrollBarCorner;
    }
}

void gtkQvWidget::reparentWidget(GtkWidget* container)
{
    if (container == nullptr || !GTK_IS_CONTAINER(container))
        return;
    gtkQvWidget* widget = this;
    while (widget != nullptr) {
        if (widget->gtkWidget == nullptr)
            return;
        GtkWidget* moved = widget->gtkWidget;
        if (gtk_widget_get_parent(moved) == container)
            return;
        g_object_ref(moved);
        if (GtkWidget* oldContainer = gtk_widget_get_parent(moved))
            gtk_container_remove(GTK_CONTAINER(oldContainer), moved);
        widget->putIntoContainer(container, moved);
        g_object_unref(moved);
        widget->setParentWidgetPtr(nullptr, widget);
        if (widget->flagScrollbarIsAChild)
            return;
        widget->checkIfScrollBarSiblingsAreVaild();
        if (widget->nativeVerScrollbar != nullptr)
            widget->nativeVerScrollbar->reparentWidget(container);
        if (widget->nativeHorScrollbar != nullptr)
            widget->nativeHorScrollbar->reparentWidget(container);
        widget = widget->scrollBarCorner;
    }
}

// ---------------------------------------------------------------------------------------
// Redraw

void gtkQvWidget::redrawRequired(bool full, bool recursive)
{
    if (full) {
        if (recursive)
            setFlagRedrawRequiredRecursively(true);
        flagRedrawRequired = true;
    }
    eventuallyRedraw(true, recursive);
}

void gtkQvWidget::eventuallyRedraw(bool, bool includeChildren)
{
    if (gtkWidget == nullptr)
        return;
    GdkWindow* window = getDrawableWindow();
    if (includeChildren || window == nullptr) {
        gtk_widget_queue_draw(gtkWidget);
        return;
    }
    GdkRectangle area = {0, 0, width, height};
    gdk_window_invalidate_rect(window, &area, FALSE);
}

void gtkQvWidget::fillWidgetBackground(unsigned colour)
{
    GdkWindow* window = getDrawableWindow();
    if (window == nullptr)
        return;
    cairo_t* cr = gdk_cairo_create(window);
    cairo_set_source_rgb(cr, (colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
                         ((colour >> 16) & 0xFF) / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
}

// ---------------------------------------------------------------------------------------
// Colours

void gtkQvWidget::setWidgetColours(unsigned background, unsigned foreground)
{
    setWidgetBackgroundColour(background);
    setWidgetForegroundColour(foreground);
}

void gtkQvWidget::setWidgetForegroundColour(unsigned colour)
{
    hasForegroundColour = true;
    foregroundColour = colour;
}

void gtkQvWidget::setWidgetBackgroundColourType(int type)
{
    setWidgetBackgroundColour(systemSettings().getSystemColor(type));
}

void gtkQvWidget::setWidgetForegroundColourType(int type)
{
    setWidgetForegroundColour(systemSettings().getSystemColor(type));
}

// ---------------------------------------------------------------------------------------
// Pointer and focus

void gtkQvWidget::getMousePositionOnScreen(int& x, int& y) const
{
    x = 0;
    y = 0;
    if (GdkDisplay* display = gdk_display_get_default())
        gdk_display_get_pointer(display, nullptr, &x, &y, nullptr);
}

void gtkQvWidget::getWidgetScreenPosition(int& x, int& y) const
{
    x = 0;
    y = 0;
    if (GdkWindow* window = getDrawableWindow())
        gdk_window_get_origin(window, &x, &y);
}

void gtkQvWidget::getMousePositionOnWidget(int& x, int& y) const
{
    int screenX = 0;
    int screenY = 0;
    getMousePositionOnScreen(screenX, screenY);
    int originX = 0;
    int originY = 0;
    getWidgetScreenPosition(originX, originY);
    x = screenX - originX;
    y = screenY - originY;
}

bool gtkQvWidget::checkMouseIsOverWidget() const
{
    int x = 0;
    int y = 0;
    return checkMouseIsOverWidget(x, y);
}

bool gtkQvWidget::checkMouseIsOverWidget(int& x, int& y) const
{
    getMousePositionOnWidget(x, y);
    return x >= 0 && x <= width && y >= 0 && y <= height;
}

void gtkQvWidget::setFocusToWidget()
{
    if (gtkWidget != nullptr)
        gtk_widget_grab_focus(gtkWidget);
}

bool gtkQvWidget::checkWidgetHasFocus() const
{
    return gtkWidget != nullptr && gtk_widget_has_focus(gtkWidget);
}

bool gtkQvWidget::checkWidgetOrChildHasFocus() const
{
    return checkWidgetHasFocus() || checkIfChildHasFocus();
}

// ---------------------------------------------------------------------------------------
// Enabling and tool tips

void gtkQvWidget::enableWidget(bool enable)
{
    if (gtkWidget != nullptr)
        gtk_widget_set_sensitive(gtkWidget, enable ? TRUE : FALSE);
    flagEnabled = enable;
}

void gtkQvWidget::enableWidget(bool enable, qvSystemSettings::cursor_type disabledCursor)
{
    if (enable == checkWidgetIsEnabled())
        return;
    if (enable) {
        gtk_widget_set_sensitive(gtkWidget, TRUE);
        flagEnabled = true;
    }
    on_enableWidget(enable, disabledCursor);
    if (horScrollbar != nullptr)
        horScrollbar->boxSizerVirtualEnableWidget(enable, disabledCursor);
    if (verScrollbar != nullptr)
        verScrollbar->boxSizerVirtualEnableWidget(enable, disabledCursor);
    if (enable) {
        setWidgetCursorImpl(enabledCursorType, false);
        // Events that arrived while the widget was disabled are delivered now.
        bool busy = false;
        processThreadAndTimerEvents(busy);
    } else {
        if (enabledCursorType == qvSystemSettings::cursor_default)
            enabledCursorType = cursorType;
        setWidgetCursorImpl(disabledCursor, false);
        if (gtkWidget != nullptr)
            gtk_widget_set_sensitive(gtkWidget, FALSE);
        flagEnabled = false;
    }
}

bool gtkQvWidget::checkWidgetIsEnabled() const
{
    return gtkWidget != nullptr && gtk_widget_is_sensitive(gtkWidget);
}

void gtkQvWidget::setToolTipText(const qv3::cQvString& text)
{
    if (text == toolTipText)
        return;
    stopToolTip();
    toolTipText = text;
    if (gtkWidget != nullptr && checkWidgetIsShown())
        insertCommandEvent(static_cast<long>(gtkApplicationRoot::commandInstallToolTip));
}

void gtkQvWidget::stopToolTip()
{
    if (checkWidgetIsShown())
        root->setToolTipForWidget(gtkWidget, qv3::cQvString());
}

// ---------------------------------------------------------------------------------------
// Layout-item interface

void gtkQvWidget::boxSizerVirtualGetWidgetPositionAndSize(int& x, int& y, int& w, int& h) const
{
    getWidgetPositionAndSize(x, y, w, h);
}

bool gtkQvWidget::boxSizerVirtualResizeWidget(int x, int y, int w, int h)
{
    return resizeWidget(x, y, w, h);
}

bool gtkQvWidget::boxSizerVirtualCheckIsInWidgetBBoxInParentCoordinates(int x, int y) const
{
    return checkIsInWidgetBBoxInParentCoordinates(x, y);
}

void gtkQvWidget::boxSizerVirtualCheckWidgetSetFlagIsVisibleToSizer(bool visible)
{
    visibleToSizer = visible;
}

void gtkQvWidget::boxSizerVirtualGetWidgetMinimumSize(int& w, int& h) const
{
    w = minimumWidth;
    h = minimumHeight;
}

void gtkQvWidget::boxSizerVirtualGetWidgetMaximumSize(int& w, int& h) const
{
    w = maximumWidth;
    h = maximumHeight;
}

void gtkQvWidget::boxSizerVirtualGetWidgetOptimumSize(int& w, int& h, int availableWidth,
                                                      int availableHeight)
{
    getWidgetOptimumSize(w, h, availableWidth, availableHeight);
}

bool gtkQvWidget::boxSizerVirtualSetFocusToWidget()
{
    setFocusToWidget();
    return true;
}

bool gtkQvWidget::boxSizerVirtualSetFocusForTraversal(int& index, bool forward, bool& searching,
                                                      bool allowFocus)
{
    const bool allowed =
        allowFocus && gtkWidget != nullptr && gtk_widget_is_sensitive(gtkWidget) && visibleToSizer;
    return setFocusForTraversalImpl(index, forward, searching, allowed);
}
