// gtkQvWidget services: pointer and modifier keys, focus, cursors, fonts and text
// metrics, rotated text, tool tips, popup menus, standard dialogs, message boxes, modal
// dialogs and scroll bars.
#include <string>

#include <gtk/gtk.h>

#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/dialogs/gtk_dialogs.h"
#include "gui/widgets/base_widget/gtk/dialogs/gtk_generic_dialog.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_bitmap.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_buffered_draw_context.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_drawable_bitmap.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_memory_draw_context.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_scrollbar.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"
#include "gui/widgets/base_widget/gtk/core/menu_selectionhandler.h"
#include "gui/widgets/base_widget/core/qv_global_event_timer.h"
#include "gui/widgets/base_widget/text_and_menus/qv_menu_entry.h"
#include "gui/widgets/base_widget/dialogs/qv_message_box_dialog_data.h"
#include "gui/widgets/base_widget/dialogs/qv_open_multiple_files_dialog.h"
#include "gui/widgets/base_widget/self_drawn/qv_scrollbar.h"

namespace
{

// Measuring text for the average character width: the 26 letters in both cases.
constexpr const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Pango units to pixels, rounded to the nearest pixel (halves up).
int pangoToPixels(int value)
{
    const int shifted = value + 512;
    return shifted >= 0 ? shifted / 1024 : -((-shifted + 1023) / 1024);
}

GdkModifierType pointerModifiers()
{
    GdkDisplay* display = gdk_display_get_default();
    GdkModifierType state = GdkModifierType(0);
    if (display != nullptr)
        gdk_display_get_pointer(display, nullptr, nullptr, nullptr, &state);
    return state;
}

GdkCursorType gdkCursorOf(qvSystemSettings::cursor_type cursor)
{
    using namespace qvSystemSettings;
    switch (static_cast<int>(cursor)) {
    case cursor_size_we:
    case cursor_size_we_2:
        return GDK_SB_H_DOUBLE_ARROW;
    case cursor_size_ns:
        return GDK_SB_V_DOUBLE_ARROW;
    case cursor_hand:
        return GDK_HAND2;
    case cursor_pencil:
        return GDK_PENCIL;
    case cursor_cross:
    case cursor_cross_2:
        return GDK_CROSSHAIR;
    case cursor_wait:
        return GDK_WATCH;
    case cursor_ll_angle:
        return GDK_LL_ANGLE;
    case cursor_lr_angle:
        return GDK_LR_ANGLE;
    case cursor_ul_angle:
        return GDK_UL_ANGLE;
    case cursor_ur_angle:
        return GDK_UR_ANGLE;
    case cursor_text:
        return GDK_XTERM;
    case cursor_right_arrow:
        return GDK_RIGHT_PTR;
    default:
        return GDK_LEFT_PTR;
    }
}

void gtk_widget_menu_position_func(GtkMenu* /*menu*/, gint* x, gint* y, gboolean* /*pushIn*/,
                                   gpointer data)
{
    static_cast<const gtkQvWidget*>(data)->getPopupMenuDialogPosition(*x, *y);
}

void gtk_widget_menu_item_actvated_callback(GtkMenuItem* item, gpointer data)
{
    static_cast<qvWidget::cMenuSelectionhandler*>(data)->itemActivated(GTK_WIDGET(item));
}

}  // namespace

// ---- pointer and modifier keys ------------------------------------------------------

void gtkQvWidget::getMouseStatus(bool& left, bool& right, bool& ctrl, bool& shift) const
{
    bool alt = false;
    getMouseStatus(left, right, ctrl, shift, alt);
}

void gtkQvWidget::getMouseStatus(bool& left, bool& right, bool& ctrl, bool& shift, bool& alt) const
{
    const GdkModifierType state = pointerModifiers();
    left = (state & GDK_BUTTON1_MASK) != 0;
    right = (state & GDK_BUTTON3_MASK) != 0;
    ctrl = (state & GDK_CONTROL_MASK) != 0;
    shift = (state & GDK_SHIFT_MASK) != 0;
    alt = (state & GDK_MOD1_MASK) != 0;
}

bool gtkQvWidget::checkShiftIsDown() const
{
    return (pointerModifiers() & GDK_SHIFT_MASK) != 0;
}

bool gtkQvWidget::checkCtrlIsDown() const
{
    return (pointerModifiers() & GDK_CONTROL_MASK) != 0;
}

bool gtkQvWidget::checkAltIsDown() const
{
    return (pointerModifiers() & GDK_MOD1_MASK) != 0;
}

// ---- focus --------------------------------------------------------------------------

void gtkQvWidget::unsetFocus()
{
    // Only the flag: no focus-out signal, the window's focus widget stays.
    if (gtkWidget != nullptr && GTK_IS_WIDGET(gtkWidget))
        GTK_WIDGET_UNSET_FLAGS(gtkWidget, GTK_HAS_FOCUS);
}

void gtkQvWidget::setFlagCanFocus(bool canFocus)
{
    if (gtkWidget != nullptr && GTK_IS_WIDGET(gtkWidget))
        gtk_widget_set_can_focus(gtkWidget, canFocus ? TRUE : FALSE);
}

// ---- cursors ------------------------------------------------------------------------

void gtkQvWidget::setEnabledWidgetCursor(qvSystemSettings::cursor_type cursor)
{
    enabledCursorType = cursor;
    setWidgetCursorImpl(cursor, false);
}

void gtkQvWidget::forceEnabledWidgetCursor(qvSystemSettings::cursor_type cursor)
{
    enabledCursorType = cursor;
    setWidgetCursorImpl(cursor, checkMouseIsOverWidget());
}

void gtkQvWidget::on_enteredAdjustCursor()
{
    setWidgetCursorImpl(cursorType, true);
}

qvSystemSettings::cursor_type gtkQvWidget::getCurrentCursorType() const
{
    return root->getCurrentCursorType(getDrawableWindow());
}

void gtkQvWidget::setCurrentCursorType(qvSystemSettings::cursor_type cursor)
{
    root->setCurrentCursorType(getDrawableWindow(), cursor);
}

void gtkQvWidget::setWidgetCursorImpl(qvSystemSettings::cursor_type cursor, bool force)
{
    // A cursor asked for while the pointer is elsewhere waits for the next enter.
    if (!force && (cursor == getCurrentCursorType() || !flagEntered)) {
        cursorType = cursor;
        return;
    }
    if (GdkWindow* window = getDrawableWindow()) {
        GdkCursor* shape =
            gdk_cursor_new_for_display(gdk_drawable_get_display(window), gdkCursorOf(cursor));
        gdk_window_set_cursor(window, shape);
        gdk_cursor_unref(shape);
    }
    setCurrentCursorType(cursor);
    cursorType = cursor;
}

// ---- fonts and text -----------------------------------------------------------------

void gtkQvWidget::setWidgetFont(const qv3::cQvString& description)
{
    textHeight = -1;
    textAscent = -1;
    textAverageWidth = -1;
    fontDescription = description;
}

void gtkQvWidget::setWidgetFont(qvSystemSettings::font_type type)
{
    setWidgetFont(qv3::cQvString(systemSettings().getSystemFont(type)));
}

void gtkQvWidget::getWidgetTextExtent(const std::string& text, int& width, int& height) const
{
    width = 0;
    height = 0;
    if (text.empty() || gtkWidget == nullptr || !GTK_IS_WIDGET(gtkWidget))
        return;
    PangoContext* context = gtk_widget_get_pango_context(gtkWidget);
    if (context == nullptr)
        return;
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, root->getFontDescription(fontDescription));
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
    PangoRectangle logical{};
    pango_layout_get_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    width = pangoToPixels(logical.width);
    height = pangoToPixels(logical.height);
}

void gtkQvWidget::measureAlphabet(int& averageWidth, int& height) const
{
    int width = 0;
    getWidgetTextExtent(alphabet, width, height);
    // The nearest whole average width of the 52 letters.
    averageWidth = (width / 26 + 1) / 2;
}

void gtkQvWidget::computeTextMetrics()
{
    if (textHeight >= 0)
        return;
    if (const qvSystemSettings::cTextMetrics* cached =
            systemSettings().getSystemTextMetricPtr(fontDescription)) {
        textHeight = cached->height;
        textAscent = cached->ascent;
        textAverageWidth = cached->characterWidth;
        if (textHeight >= 0)
            return;
    }
    if (gtkWidget == nullptr || !GTK_IS_WIDGET(gtkWidget)) {
        textHeight = 1;
        return;
    }
    PangoContext* context = gtk_widget_get_pango_context(gtkWidget);
    if (context == nullptr)
        return;
    PangoFontMetrics* metrics =
        pango_context_get_metrics(context, root->getFontDescription(fontDescription), nullptr);
    if (metrics != nullptr) {
        textAscent = pango_font_metrics_get_ascent(metrics) / 1024;
        textHeight = textAscent + pango_font_metrics_get_descent(metrics) / 1024;
        pango_font_metrics_unref(metrics);
    }
    int alphabetWidth = 0;
    int alphabetHeight = 0;
    if (textHeight <= 2) {
        // Fonts whose metrics are useless are measured instead.
        measureAlphabet(alphabetWidth, alphabetHeight);
        textHeight = alphabetHeight;
        textAscent = alphabetHeight;
        textAverageWidth = alphabetWidth;
    } else if (textAverageWidth < 0) {
        measureAlphabet(alphabetWidth, alphabetHeight);
        textAverageWidth = alphabetWidth;
    }
    systemSettings().setSystemTextMetric(fontDescription, textHeight, textAscent, textAverageWidth);
}

void gtkQvWidget::getWidgetTextHeight(int& h)
{
    computeTextMetrics();
    h = textHeight;
}

void gtkQvWidget::getWidgetTextAscentHeight(int& a)
{
    computeTextMetrics();
    a = textAscent;
}

void gtkQvWidget::getWidgetTextAverageWidth(int& w)
{
    computeTextMetrics();
    w = textAverageWidth;
}

void gtkQvWidget::getAverageTextSize(int& w, int& h)
{
    if (root->getAverageTextSize(w, h))
        return;
    const std::string saved = fontDescription;
    setWidgetFont(qv3::cQvString());
    measureAlphabet(w, h);
    // A widget that cannot measure (no GTK widget yet) leaves the value to a later one.
    if (w > 0 && h > 0)
        root->setAverageTextSize(w, h);
    setWidgetFont(qv3::cQvString(saved));
}

void gtkQvWidget::createRotatedTextBitmap(const std::string& text, gtkQvDrawableBitmap& bitmap,
                                          bool counterClockwise, unsigned textColour,
                                          unsigned backgroundColour)
{
    int width = 0;
    int height = 0;
    getWidgetTextExtent(text, width, height);
    bitmap.createBitmap(this, height, width);
    if (bitmap.getSurface() == nullptr)
        return;
    // The text is drawn upright on a scratch bitmap, then painted turned onto the target.
    gtkQvDrawableBitmap upright;
    upright.createBitmap(this, width, height);
    {
        gtkQvMemoryDrawContext dc(*root, upright);
        dc.initWithColour(backgroundColour);
        dc.setDcFont(fontDescription);
        dc.dcTextColour = textColour;
        int ascent = 0;
        dc.getDcTextAscentHeight(ascent);
        dc.dText(text, 0, ascent);
    }
    gtkQvMemoryDrawContext dc(*root, bitmap);
    dc.initWithColour(backgroundColour);
    if (counterClockwise)
        dc.dCcwRotatedSurface(upright.getSurface(), -width, 0);
    else
        dc.dRotatedSurface(upright.getSurface(), 0, -height);
}

void gtkQvWidget::createRotatedTextBitmap(const std::string& text, gtkQvDrawableBitmap& bitmap,
                                          bool counterClockwise)
{
    createRotatedTextBitmap(
        text, bitmap, counterClockwise,
        systemSettings().getSystemColor(qvSystemSettings::color_button_text),
        systemSettings().getSystemColor(qvSystemSettings::color_window_background));
}

// ---- tool tips ----------------------------------------------------------------------

void gtkQvWidget::setToolTipTextAndStart(const qv3::cQvString& text, int /*x*/, int /*y*/)
{
    setToolTipText(text);
}

// ---- popup menus --------------------------------------------------------------------

bool gtkQvWidget::showPopupMenuDialog(qv3::cQvMenuEntry& menu, int x, int y, int& selectedId)
{
    return showPopupMenuDialogImpl(menu, x, y, selectedId, true);
}

bool gtkQvWidget::showPopupMenuDialog(qv3::cQvMenuEntry& menu, int& selectedId)
{
    return showPopupMenuDialogImpl(menu, 0, 0, selectedId, false);
}

bool gtkQvWidget::showPopupMenuDialogFlex(qv3::cQvMenuEntry& menu, int x, int y, bool /*flag1*/,
                                          bool /*flag2*/, int& selectedId)
{
    return showPopupMenuDialogImpl(menu, x, y, selectedId, true);
}

void gtkQvWidget::getPopupMenuDialogPosition(int& x, int& y) const
{
    x = popupX;
    y = popupY;
}

GtkWidget* gtkQvWidget::createPopupMenuItem(const qv3::cQvString& text, unsigned bitmap,
                                            unsigned textColour, unsigned background)
{
    if (bitmap == 0)
        return gtk_menu_item_new_with_label(text.c_str());
    GtkWidget* item = gtk_image_menu_item_new_with_label(text.c_str());
    gtkQvBitmap image;
    image.createFromBitmapIdChangeColors(*root, bitmap, textColour, background);
    // The GtkImage takes its own reference on the pixbuf.
    if (GdkPixbuf* pixbuf = image.getPixbuf())
        gtk_image_menu_item_set_image(GTK_IMAGE_MENU_ITEM(item), gtk_image_new_from_pixbuf(pixbuf));
    return item;
}

void gtkQvWidget::appendToPopupMenu(GtkMenu* menu, const qv3::cQvMenuEntry& entry,
                                    qvWidget::cMenuSelectionhandler& handler)
{
    int screenWidth = 0;
    int screenHeight = 0;
    root->getDesktopScreenSize(screenWidth, screenHeight);
    if (screenWidth < 0)
        screenWidth = 4000;
    const int labelLimit = screenWidth / 2;
    const unsigned textColour = systemSettings().getSystemColor(34);
    const unsigned background = systemSettings().getSystemColor(33);

    for (const qv3::cQvMenuEntry& child : entry.children) {
        qv3::cQvString text = child.label;
        if (entry.flagAdjustMenuWidth)
            entry.adjustMenuWidth(*this, text, labelLimit);
        GtkWidget* item = nullptr;
        bool subMenu = false;
        switch (child.entryType) {
        case qv3::qvMenuEntry::entry_title:
        case qv3::qvMenuEntry::entry_item:
            item = createPopupMenuItem(text, child.bitmapId, textColour, background);
            break;
        case qv3::qvMenuEntry::entry_check_item:
        case qv3::qvMenuEntry::entry_radio_item:
            item = gtk_check_menu_item_new_with_label(text.c_str());
            gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item), child.flagChecked);
            break;
        case qv3::qvMenuEntry::entry_separator:
            item = gtk_separator_menu_item_new();
            break;
        case qv3::qvMenuEntry::entry_sub_menu: {
            GtkWidget* sub = gtk_menu_new();
            appendToPopupMenu(GTK_MENU(sub), child, handler);
            item = createPopupMenuItem(text, child.bitmapId, textColour, background);
            gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), sub);
            subMenu = true;
            break;
        }
        default:
            continue;  // unknown kinds are left out
        }
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
        gtk_widget_set_sensitive(item, child.flagEnabled ? TRUE : FALSE);
        gtk_widget_show(item);
        if (subMenu)
            continue;
        if (child.commandId != 0)
            handler.itemIds[item] = child.commandId;
        g_signal_connect(item, "activate", G_CALLBACK(gtk_widget_menu_item_actvated_callback),
                         &handler);
    }
}

bool gtkQvWidget::showPopupMenuDialogImpl(qv3::cQvMenuEntry& menu, int x, int y, int& selectedId,
                                          bool positioned)
{
    GtkWidget* popup = gtk_menu_new();
    qvWidget::cMenuSelectionhandler handler;
    appendToPopupMenu(GTK_MENU(popup), menu, handler);
    onEvtContextMenuShown(true);
    const guint button = static_cast<guint>(root->currentButton);
    // The time of the event that opens the menu: GTK then ignores the release of the
    // opening click instead of taking it as a choice or a dismissal.
    const guint32 activateTime = gtk_get_current_event_time();
    if (positioned) {
        popupX = x;
        popupY = y;
        gtk_menu_popup(GTK_MENU(popup), nullptr, nullptr, gtk_widget_menu_position_func, this,
                       button, activateTime);
    } else {
        gtk_menu_popup(GTK_MENU(popup), nullptr, nullptr, nullptr, nullptr, button, activateTime);
    }
    // GTK hides the menu when an item is activated or the menu is dismissed; a menu that
    // could not take the pointer grab is hidden at once.
    while (gtk_widget_get_visible(popup))
        gtk_main_iteration();
    onEvtContextMenuShown(false);
    selectedId = handler.selectedId;
    if (selectedId != 0)
        menu.checkOrUncheckMenuEntry(selectedId);
    gtk_widget_destroy(popup);
    return true;
}

// ---- standard dialogs ---------------------------------------------------------------

bool gtkQvWidget::openColourDialog(unsigned colour, unsigned& result)
{
    onEvtDialogShown(true);
    root->releaseMouseCapture();
    gtkDialogs dialogs;
    dialogs.openColourDialog(colour, result);
    onEvtDialogShown(false);
    return true;
}

bool gtkQvWidget::openFileDialog(const std::string& path, std::string& result)
{
    onEvtDialogShown(true);
    root->releaseMouseCapture();
    gtkDialogs dialogs;
    dialogs.openFileDialog(path, result);
    onEvtDialogShown(false);
    return true;
}

bool gtkQvWidget::openFontDialog(const std::string& description, std::string& result)
{
    onEvtDialogShown(true);
    root->releaseMouseCapture();
    gtkDialogs dialogs;
    dialogs.openFontDialog(description, result);
    onEvtDialogShown(false);
    return true;
}

bool gtkQvWidget::openMultipleExistingFilesDialog(
    qv3::qvDialogBoxes::cOpenMultipleFilesDialog& request)
{
    onEvtDialogShown(true);
    root->releaseMouseCapture();
    gtkDialogs dialogs;
    dialogs.openMultipleExistingFilesDialog(request);
    onEvtDialogShown(false);
    return true;
}

bool gtkQvWidget::showModalMessageBoxDialog(qv3::qvDialogBoxes::cMessageBoxDialogData& data)
{
    data.result = 0;
    GtkWindow* parentWindow = nullptr;
    if (gtkWidget != nullptr && GTK_IS_WIDGET(gtkWidget)) {
        GtkWidget* top = gtk_widget_get_toplevel(gtkWidget);
        if (top != nullptr && gtk_widget_is_toplevel(top) && GTK_IS_WINDOW(top))
            parentWindow = GTK_WINDOW(top);
    }
    GtkMessageType type = GTK_MESSAGE_INFO;
    if (data.kind == 1)
        type = GTK_MESSAGE_WARNING;
    else if (data.kind == 2)
        type = GTK_MESSAGE_ERROR;
    // A question without OK asks Yes or No.
    GtkButtonsType buttons = GTK_BUTTONS_OK;
    if (data.flagQuestion)
        buttons = data.flagWithOk ? GTK_BUTTONS_OK_CANCEL : GTK_BUTTONS_YES_NO;
    // The message is an argument, never a format.
    GtkWidget* dialog = gtk_message_dialog_new(parentWindow, GTK_DIALOG_DESTROY_WITH_PARENT, type,
                                               buttons, "%s", data.message.c_str());
    if (dialog == nullptr)
        return true;
    gtk_window_set_title(GTK_WINDOW(dialog), data.title.c_str());
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    gdk_pointer_ungrab(GDK_CURRENT_TIME);
    root->mouseCaptureWidget = nullptr;
    const gint response = gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    if (response == GTK_RESPONSE_OK || response == GTK_RESPONSE_YES)
        data.result = 1;
    return true;
}

bool gtkQvWidget::showGenericDialogModal(gtkGenericDialog* dialog)
{
    if (dialog == nullptr)
        return false;
    const bool result = dialog->showDialogModal();
    if (result)
        delete dialog;
    return result;
}

// ---- scroll bars --------------------------------------------------------------------

void gtkQvWidget::activateScrollBars(bool vertical, bool horizontal, bool native)
{
    gtkQvWidget* parent = getParentWidgetPtr();
    if (parent == nullptr)
        return;
    cQvBoxSizerVirtual* verticalBar = nullptr;
    cQvBoxSizerVirtual* horizontalBar = nullptr;
    if (native) {
        // GTK's scroll bars beside the widget; they scroll this widget.
        if (vertical) {
            auto* bar = new gtkQvScrollbar(parent, true);
            bar->getImpl()->setOwner(this);
            verticalBar = bar;
        }
        if (horizontal) {
            auto* bar = new gtkQvScrollbar(parent, false);
            bar->getImpl()->setOwner(this);
            horizontalBar = bar;
        }
        setActivateScrollBarsImpl(parent, this, verticalBar, horizontalBar, false, true);
        return;
    }
    using selfDrawnBar = cQvScrollbar<gtkQvWidget, gtkQvBufferedDrawContext>;
    if (vertical) {
        auto* bar = new selfDrawnBar(parent, true);
        bar->setControlledWidgetPtr(this);
        verticalBar = bar;
    }
    if (horizontal) {
        auto* bar = new selfDrawnBar(parent, false);
        bar->setControlledWidgetPtr(this);
        horizontalBar = bar;
    }
    setActivateScrollBarsImpl(parent, this, verticalBar, horizontalBar, false, false);
}
