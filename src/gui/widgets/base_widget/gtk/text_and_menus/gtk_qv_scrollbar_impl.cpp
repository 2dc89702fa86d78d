// The GTK scroll bar inside a native scrollbar.
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_scrollbar_impl.h"

#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"

extern "C" {

static void gtk_scrollbar_value_changed(GtkRange* range, gpointer data)
{
    if (data != nullptr)
        static_cast<qvScollBar::gtkQvScrollbarImpl*>(data)->handleValueChangedEvent(range);
}

}  // extern "C"

namespace qvScollBar
{

gtkQvScrollbarImpl::gtkQvScrollbarImpl(gtkQvWidget* parent, bool vertical)
    : gtkQvWidget(parent->getApplicationRoot()), owner(parent), flagVertical(vertical)
{
    const int barWidth =
        systemSettings().getSystemMetric(qvSystemSettings::metric_vertical_scrollbar_width);
    const int barHeight =
        systemSettings().getSystemMetric(qvSystemSettings::metric_horizontal_scrollbar_height);
    GtkWidget* bar = vertical ? gtk_vscrollbar_new(nullptr) : gtk_hscrollbar_new(nullptr);
    setWidgetMinimumSize(barWidth, barHeight);
    setWidgetLabel(vertical ? "gtkQvScrollbarImplVertical" : "gtkQvScrollbarImplHorizontal");
    setParentWidgetPtr(parent, this);
    setGtkWidget(bar);
    registerEventHandlers(false, false, false, false, false, false);
    connectSignal("value_changed", G_CALLBACK(gtk_scrollbar_value_changed), true);
    // The bar never takes the keyboard focus.
    gtk_widget_set_can_focus(bar, FALSE);
}

gtkQvScrollbarImpl::~gtkQvScrollbarImpl() = default;

bool gtkQvScrollbarImpl::computeSteps(int virtualSize, int clientSize, int viewStart,
                                      int pixelsPerStep, int& position, int& thumbSize, int& range)
{
    if (virtualSize == 0 || clientSize == 0 || pixelsPerStep <= 0)
        return false;
    const int s = pixelsPerStep;
    range = (virtualSize + s - 1) / s;
    thumbSize = range - (virtualSize + s - 1 - clientSize) / s;
    position = (viewStart + s - 1) / s;
    return true;
}

void gtkQvScrollbarImpl::setScrollbar(int position, int thumbSize, int range, int pageIncrement)
{
    if (gtkWidget == nullptr)
        return;
    g_signal_handlers_block_by_func(gtkWidget,
                                    reinterpret_cast<gpointer>(gtk_scrollbar_value_changed), this);
    if (GTK_IS_RANGE(gtkWidget)) {
        GtkRange* gtkRange = GTK_RANGE(gtkWidget);
        if (GtkAdjustment* adjustment = gtk_range_get_adjustment(gtkRange))
            g_object_set(G_OBJECT(adjustment), "page-size", static_cast<gdouble>(thumbSize),
                         nullptr);
        gtk_range_set_increments(gtkRange, 1.0, pageIncrement);
        gtk_range_set_range(gtkRange, 0.0, range);
        gtk_range_set_value(gtkRange, position);
    }
    g_signal_handlers_unblock_by_func(
        gtkWidget, reinterpret_cast<gpointer>(gtk_scrollbar_value_changed), this);
}

void gtkQvScrollbarImpl::updateRequired()
{
    // The change comes from this bar: the range already shows it.
    if (flagScrolling)
        return;
    if (owner != nullptr) {
        int clientW = 0, clientH = 0, virtualW = 0, virtualH = 0, x = 0, y = 0;
        owner->getWidgetClientSize(clientW, clientH);
        owner->getWidgetVirtualSize(virtualW, virtualH);
        owner->getWidgetViewStart(x, y);
        if (virtualW != 0 && virtualH != 0 && clientW != 0 && clientH != 0) {
            int position = 0, thumb = 0, range = 0;
            const bool ok =
                flagVertical
                    ? computeSteps(virtualH, clientH, y, pixelsPerStep, position, thumb, range)
                    : computeSteps(virtualW, clientW, x, pixelsPerStep, position, thumb, range);
            if (ok)
                setScrollbar(position, thumb, range, 1);
        }
    }
    eventuallyRedraw(true, true);
}

void gtkQvScrollbarImpl::handleValueChangedEvent(GtkRange* range)
{
    if (owner == nullptr || range == nullptr)
        return;
    int x = 0, y = 0;
    owner->getWidgetViewStart(x, y);
    flagScrolling = true;
    // Fractional while the thumb is dragged; the pixel is truncated toward zero.
    const int pixel = static_cast<int>(gtk_range_get_value(range) * pixelsPerStep);
    if (flagVertical)
        owner->scrollAbsolute(x, pixel);
    else
        owner->scrollAbsolute(pixel, y);
    flagScrolling = false;
}

bool gtkQvScrollbarImpl::on_keyDown(qvSystemSettings::key_code_type key, const std::string& text)
{
    return keyDownFromParent(key, text);
}

bool gtkQvScrollbarImpl::on_keyUp(qvSystemSettings::key_code_type, const std::string&, bool)
{
    return false;
}

bool gtkQvScrollbarImpl::keyDownFromParent(qvSystemSettings::key_code_type key, const std::string&)
{
    return owner != nullptr && owner->scrollKey(key, flagVertical);
}

}  // namespace qvScollBar
