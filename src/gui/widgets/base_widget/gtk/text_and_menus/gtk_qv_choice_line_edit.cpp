// The editable entry inside a choice with entry.
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_choice_line_edit.h"

#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_native_control_helpers.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_choice.h"
#include "gui/widgets/base_widget/core/qv_gui_base.h"
#include "gui/widgets/base_widget/text_and_menus/qv_utf8_text.h"

extern "C" {

static void qv_gtk_choice_line_edit_changed(GtkEditable*, gpointer data)
{
    static_cast<gtkQvChoiceLineEdit*>(data)->on_changed();
}

}  // extern "C"

namespace
{

// Marks the entry's text as set by the program for the owner's change handler.
class cProgramText
{
public:
    explicit cProgramText(gtkQvChoice* choice) : owner(choice)
    {
        if (owner != nullptr)
            owner->setFlagTextSetByProgram(true);
    }
    ~cProgramText()
    {
        if (owner != nullptr)
            owner->setFlagTextSetByProgram(false);
    }
    cProgramText(const cProgramText&) = delete;
    cProgramText& operator=(const cProgramText&) = delete;

private:
    gtkQvChoice* owner;
};

}  // namespace

gtkQvChoiceLineEdit::gtkQvChoiceLineEdit(gtkQvChoice* choice, GtkWidget* gtkEntry)
    : gtkQvWidget(choice->getApplicationRoot()), owner(choice)
{
    setWidgetLabel("gtkQvChoiceLineEdit");
    // The entry already lives inside the combo: attach it before linking, so that it is
    // not put into another container.
    setGtkWidget(gtkEntry);
    setParentWidgetPtr(choice, this);
    registerKeyEventHandlers();
    connectSignal("changed", G_CALLBACK(qv_gtk_choice_line_edit_changed));
    registerFocusEventHandlers();
}

gtkQvChoiceLineEdit::~gtkQvChoiceLineEdit() = default;

GtkEntry* gtkQvChoiceLineEdit::entry() const
{
    return gtkWidget != nullptr && GTK_IS_ENTRY(gtkWidget) ? GTK_ENTRY(gtkWidget) : nullptr;
}

void gtkQvChoiceLineEdit::on_changed()
{
    if (!flagPlaceholderShown && owner != nullptr)
        owner->on_textChanged();
}

std::string gtkQvChoiceLineEdit::getText() const
{
    GtkEntry* e = entry();
    if (e == nullptr || flagPlaceholderShown)
        return std::string();
    return qvNativeControl::toString(gtk_entry_get_text(e));
}

void gtkQvChoiceLineEdit::setText(const std::string& text)
{
    GtkEntry* e = entry();
    if (e == nullptr)
        return;
    cProgramText quiet(owner);
    setPlaceholderTextImpl(true);
    GtkEditable* editable = GTK_EDITABLE(e);
    const std::string valid = qvUtf8Text::makeValidUtf8(text);
    gtk_editable_delete_selection(editable);
    gtk_editable_delete_text(editable, 0, -1);
    gint position = 0;
    gtk_editable_insert_text(editable, valid.c_str(), static_cast<gint>(valid.size()), &position);
    gtk_editable_select_region(editable, 0, -1);
    setPlaceholderTextImpl(false);
}

void gtkQvChoiceLineEdit::setPlaceholderText(const std::string& text)
{
    setPlaceholderTextImpl(true);
    placeholderText = qvUtf8Text::makeValidUtf8(text);
    setPlaceholderTextImpl(false);
}

void gtkQvChoiceLineEdit::setPlaceholderTextImpl(bool remove)
{
    GtkEntry* e = entry();
    if (e == nullptr)
        return;
    cProgramText quiet(owner);
    if (remove) {
        if (!flagPlaceholderShown)
            return;
        // The user's text is empty before and after: the removal is no edit.
        gtk_entry_set_text(e, "");
        gtk_widget_modify_text(gtkWidget, GTK_STATE_NORMAL, nullptr);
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

void gtkQvChoiceLineEdit::setEnabledTextColor()
{
    GtkEntry* e = entry();
    if (e == nullptr || !flagPlaceholderShown)
        return;
    if (qvNativeControl::toString(gtk_entry_get_text(e)) == placeholderText)
        return;
    gtk_widget_modify_text(gtkWidget, GTK_STATE_NORMAL, nullptr);
    flagPlaceholderShown = false;
}

void gtkQvChoiceLineEdit::on_focusIn()
{
    setPlaceholderTextImpl(true);
    textAtFocusIn = getText();
    if (eventIdFocusIn != 0)
        commandEventFromChild(eventIdFocusIn);
}

void gtkQvChoiceLineEdit::on_focusLost()
{
    // Compared before the placeholder goes in: leaving an empty field unchanged is no edit.
    const std::string text = getText();
    setPlaceholderTextImpl(false);
    if (owner != nullptr && text != textAtFocusIn)
        owner->on_textEditingDone();
    if (eventIdFocusLost != 0)
        commandEventFromChild(eventIdFocusLost);
}

bool gtkQvChoiceLineEdit::handleKeyPress(GdkEventKey* event)
{
    if (owner == nullptr)
        return false;
    qvSystemSettings::key_code_type code = qvSystemSettings::key_character;
    std::string text;
    cQvGuiBase::computeKeyString(event, code, text);
    if (code == qvSystemSettings::key_return) {
        textAtFocusIn = getText();
        owner->on_textEditingDone();
    }
    return handleKeyToParent(owner, code, text, true, false, true);
}
