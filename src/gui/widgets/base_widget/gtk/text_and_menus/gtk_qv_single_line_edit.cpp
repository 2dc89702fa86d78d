// The native single-line text field.
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_single_line_edit.h"

#include "base/text/qv_string.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_native_control_helpers.h"
#include "gui/widgets/base_widget/core/qv_gui_base.h"
#include "gui/widgets/base_widget/text_and_menus/qv_utf8_text.h"

extern "C" {

static void qv_gtk_single_line_edit_changed(GtkEditable*, gpointer data)
{
    static_cast<gtkQvSingleLineEdit*>(data)->handleChanged();
}

}  // extern "C"

gtkQvSingleLineEdit::gtkQvSingleLineEdit(gtkQvWidget* parent, long)
    : gtkQvWidget(parent->getApplicationRoot())
{
    GtkWidget* gtkEntry = gtk_entry_new();
    setParentWidgetPtr(parent, this);
    setGtkWidget(gtkEntry);
    setMinMaxSize();
    registerKeyEventHandlers();
    connectSignal("changed", G_CALLBACK(qv_gtk_single_line_edit_changed));
}

gtkQvSingleLineEdit::~gtkQvSingleLineEdit() = default;

GtkEntry* gtkQvSingleLineEdit::entry() const
{
    return gtkWidget != nullptr && GTK_IS_ENTRY(gtkWidget) ? GTK_ENTRY(gtkWidget) : nullptr;
}

void gtkQvSingleLineEdit::handleChanged()
{
    if (eventIdChanged != 0 && !flagPlaceholderShown)
        commandEventFromChild(eventIdChanged);
}

std::string gtkQvSingleLineEdit::getText() const
{
    GtkEntry* e = entry();
    if (e == nullptr || flagPlaceholderShown)
        return std::string();
    return qvNativeControl::toString(gtk_entry_get_text(e));
}

void gtkQvSingleLineEdit::setText(const std::string& text)
{
    GtkEntry* e = entry();
    if (e == nullptr)
        return;
    // A set text is the field's own text: the placeholder must not swallow its report
    // nor erase it at the next focus change.
    setPlaceholderTextImpl(true);
    gtk_entry_set_text(e, qvUtf8Text::makeValidUtf8(text).c_str());
    setPlaceholderTextImpl(false);
}

void gtkQvSingleLineEdit::enableFrame(bool flag)
{
    if (GtkEntry* e = entry())
        gtk_entry_set_has_frame(e, flag ? TRUE : FALSE);
}

void gtkQvSingleLineEdit::setFlagReadOnly(bool flag)
{
    if (GtkEntry* e = entry())
        gtk_editable_set_editable(GTK_EDITABLE(e), flag ? FALSE : TRUE);
}

void gtkQvSingleLineEdit::setMasked(bool flag)
{
    if (GtkEntry* e = entry())
        gtk_entry_set_visibility(e, flag ? FALSE : TRUE);
}

bool gtkQvSingleLineEdit::checkIsMasked() const
{
    GtkEntry* e = entry();
    return e != nullptr && gtk_entry_get_visibility(e) == FALSE;
}

bool gtkQvSingleLineEdit::toDouble(double& value) const
{
    return qv3::cQvString(getText()).toDouble(value);
}

bool gtkQvSingleLineEdit::toUnsignedInt(unsigned& value) const
{
    return qv3::cQvString(getText()).toUnsignedInt(value);
}

void gtkQvSingleLineEdit::setEventIdForFocusInEvent(long id)
{
    eventIdFocusIn = id;
    registerEventHandlers(false, false, false, true, false,
                          eventIdFocusIn != 0 || eventIdFocusLost != 0);
}

void gtkQvSingleLineEdit::setEventIdForFocusLostEvent(long id)
{
    eventIdFocusLost = id;
    registerEventHandlers(false, false, false, true, false,
                          eventIdFocusIn != 0 || eventIdFocusLost != 0);
}

void gtkQvSingleLineEdit::setPlaceholderText(const std::string& text)
{
    setPlaceholderTextImpl(true);
    placeholderText = qvUtf8Text::makeValidUtf8(text);
    // The placeholder lives on focus changes, whether or not focus ids are set.
    if (!placeholderText.empty())
        registerFocusEventHandlers();
    setPlaceholderTextImpl(false);
}

void gtkQvSingleLineEdit::setPlaceholderTextImpl(bool remove)
{
    GtkEntry* e = entry();
    if (e == nullptr)
        return;
    if (remove) {
        if (!flagPlaceholderShown)
            return;
        // The flag stays set while the text changes, so the removal is not reported.
        gtk_widget_modify_text(gtkWidget, GTK_STATE_NORMAL, nullptr);
        gtk_entry_set_text(e, "");
        flagPlaceholderShown = false;
        return;
    }
    if (flagPlaceholderShown || placeholderText.empty() || checkWidgetHasFocus())
        return;
    qvNativeControl::showEntryPlaceholder(
        gtkWidget, e, placeholderText,
        systemSettings().getSystemColor(qvSystemSettings::color_disabled_text),
        flagPlaceholderShown);
}

void gtkQvSingleLineEdit::on_focusIn()
{
    setPlaceholderTextImpl(true);
    if (eventIdFocusIn != 0)
        commandEventFromChild(eventIdFocusIn);
}

void gtkQvSingleLineEdit::on_focusLost()
{
    setPlaceholderTextImpl(false);
    if (eventIdFocusLost != 0)
        commandEventFromChild(eventIdFocusLost);
}

void gtkQvSingleLineEdit::setMinMaxSize()
{
    int w = 1, h = 1;
    qvNativeControl::getNaturalSize(gtkWidget, w, h);
    setWidgetMinimumSize(w, h);
    setWidgetMaximumSize(0, h);
}

bool gtkQvSingleLineEdit::boxSizerVirtualSetFocusForTraversal(int& index, bool forward,
                                                              bool& searching, bool allowFocus)
{
    return setFocusForButtonTraversal(this, index, forward, searching, allowFocus);
}

bool gtkQvSingleLineEdit::handleKeyPress(GdkEventKey* event)
{
    qvSystemSettings::key_code_type code = qvSystemSettings::key_character;
    std::string text;
    cQvGuiBase::computeKeyString(event, code, text);
    if (handleKeyToParent(getParentWidgetPtr(), code, text, true, false, true))
        return true;
    if (flagIntegerOnly && event != nullptr && (event->state & GDK_CONTROL_MASK) == 0 &&
        !text.empty()) {
        // Only digits get in: a sign, a separator or any other character (also one of
        // several bytes) is swallowed. Pasted text is not filtered.
        const bool digit = text.size() == 1 && text[0] >= '0' && text[0] <= '9';
        return !digit;
    }
    return false;
}
