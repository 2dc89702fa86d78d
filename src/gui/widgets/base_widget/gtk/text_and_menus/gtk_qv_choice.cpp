// The native drop-down list, with or without an editable entry.
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_choice.h"

#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_native_control_helpers.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_choice_line_edit.h"
#include "gui/widgets/base_widget/core/qv_gui_base.h"
#include "gui/widgets/base_widget/text_and_menus/qv_utf8_text.h"

extern "C" {

static void qv_gtk_combo_box_changed(GtkComboBox*, gpointer data)
{
    static_cast<gtkQvChoice*>(data)->on_changed();
}

}  // extern "C"

gtkQvChoice::gtkQvChoice(gtkQvWidget* parent, long commandId, bool withEntry)
    : gtkQvWidget(parent->getApplicationRoot()), eventIdSelectionChanged(commandId)
{
    GtkWidget* gtkCombo = nullptr;
    if (withEntry) {
        gtkCombo = gtk_combo_box_entry_new_text();
        setWidgetLabel("gtkQvComboBox");
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(gtkCombo));
        if (child != nullptr && GTK_IS_ENTRY(child))
            entryControl = new gtkQvChoiceLineEdit(this, child);
    } else {
        GtkListStore* store = gtk_list_store_new(1, G_TYPE_STRING);
        gtkCombo = gtk_combo_box_new_with_model(GTK_TREE_MODEL(store));
        g_object_unref(store);
        GtkCellRenderer* renderer = gtk_cell_renderer_text_new();
        gtk_cell_layout_pack_start(GTK_CELL_LAYOUT(gtkCombo), renderer, TRUE);
        gtk_cell_layout_add_attribute(GTK_CELL_LAYOUT(gtkCombo), renderer, "text", 0);
        setWidgetLabel("gtkQvChoice");
    }
    setParentWidgetPtr(parent, this);
    setGtkWidget(gtkCombo);
    connectSignal("changed", G_CALLBACK(qv_gtk_combo_box_changed));
    setMinMaxSize();
    registerKeyEventHandlers();
    flagForwardCommandEventsToParent = true;
}

// The entry control is a child widget and goes with the wrapper's children.
gtkQvChoice::~gtkQvChoice() = default;

GtkComboBox* gtkQvChoice::combo() const
{
    return gtkWidget != nullptr && GTK_IS_COMBO_BOX(gtkWidget) ? GTK_COMBO_BOX(gtkWidget) : nullptr;
}

GtkListStore* gtkQvChoice::getModel() const
{
    GtkComboBox* c = combo();
    if (c == nullptr)
        return nullptr;
    GtkTreeModel* model = gtk_combo_box_get_model(c);
    return model != nullptr && GTK_IS_LIST_STORE(model) ? GTK_LIST_STORE(model) : nullptr;
}

void gtkQvChoice::on_changed()
{
    if (eventIdSelectionChanged == 0 || textSetByProgram > 0)
        return;
    if (entryControl != nullptr) {
        // Typing changes the active item too: that is no selection.
        if (entryControl->checkWidgetHasFocus())
            return;
        entryControl->setEnabledTextColor();
    }
    commandEventFromChild(eventIdSelectionChanged);
}

void gtkQvChoice::on_textChanged()
{
    if (eventIdTextChanged != 0)
        commandEventFromChild(eventIdTextChanged);
}

void gtkQvChoice::on_textEditingDone()
{
    if (eventIdTextEditingDone != 0)
        commandEventFromChild(eventIdTextEditingDone);
}

void gtkQvChoice::pushText(const std::string& text)
{
    GtkListStore* store = getModel();
    if (store == nullptr)
        return;
    GtkTreeIter iter;
    gtk_list_store_append(store, &iter);
    gtk_list_store_set(store, &iter, 0, qvUtf8Text::makeValidUtf8(text).c_str(), -1);
    ++numberOfChoices;
    setMinMaxSize();
}

void gtkQvChoice::insertChoice(unsigned index, const std::string& text)
{
    GtkListStore* store = getModel();
    if (store == nullptr)
        return;
    GtkTreeIter iter;
    gtk_list_store_insert(store, &iter, static_cast<gint>(index));
    gtk_list_store_set(store, &iter, 0, qvUtf8Text::makeValidUtf8(text).c_str(), -1);
    ++numberOfChoices;
    setMinMaxSize();
}

void gtkQvChoice::removeChoice(unsigned index)
{
    GtkListStore* store = getModel();
    GtkTreeIter iter;
    if (store == nullptr || !gtk_tree_model_iter_nth_child(GTK_TREE_MODEL(store), &iter, nullptr,
                                                           static_cast<gint>(index)))
        return;
    gtk_list_store_remove(store, &iter);
    if (numberOfChoices > 0)
        --numberOfChoices;
}

void gtkQvChoice::clear()
{
    if (GtkListStore* store = getModel())
        gtk_list_store_clear(store);
    numberOfChoices = 0;
}

void gtkQvChoice::setChoice(unsigned index)
{
    GtkComboBox* c = combo();
    if (c == nullptr)
        return;
    const long textChanged = eventIdTextChanged;
    eventIdTextChanged = 0;
    gtk_combo_box_set_active(c, static_cast<gint>(index));
    eventIdTextChanged = textChanged;
}

unsigned gtkQvChoice::getChoice() const
{
    GtkComboBox* c = combo();
    return c != nullptr ? static_cast<unsigned>(gtk_combo_box_get_active(c)) : ~0u;
}

std::string gtkQvChoice::getText() const
{
    if (entryControl != nullptr)
        return entryControl->getText();
    GtkComboBox* c = combo();
    if (c == nullptr)
        return std::string();
    return qvNativeControl::takeString(gtk_combo_box_get_active_text(c));
}

std::string gtkQvChoice::getText(unsigned index) const
{
    GtkListStore* store = getModel();
    GtkTreeIter iter;
    if (store == nullptr || !gtk_tree_model_iter_nth_child(GTK_TREE_MODEL(store), &iter, nullptr,
                                                           static_cast<gint>(index)))
        return std::string();
    gchar* text = nullptr;
    gtk_tree_model_get(GTK_TREE_MODEL(store), &iter, 0, &text, -1);
    return qvNativeControl::takeString(text);
}

void gtkQvChoice::setText(const std::string& text)
{
    if (entryControl == nullptr)
        return;
    const long textChanged = eventIdTextChanged;
    eventIdTextChanged = 0;
    entryControl->setText(text);
    eventIdTextChanged = textChanged;
}

bool gtkQvChoice::checkPopupIsShown() const
{
    GtkComboBox* c = combo();
    if (c == nullptr)
        return false;
    gboolean shown = FALSE;
    g_object_get(G_OBJECT(c), "popup-shown", &shown, nullptr);
    return shown != FALSE;
}

void gtkQvChoice::setPlaceholderText(const std::string& text)
{
    if (entryControl != nullptr)
        entryControl->setPlaceholderText(text);
}

void gtkQvChoice::setEventIdFocusInAndOut(long focusInId, long focusLostId)
{
    if (entryControl == nullptr)
        return;
    entryControl->eventIdFocusIn = focusInId;
    entryControl->eventIdFocusLost = focusLostId;
}

void gtkQvChoice::setMinMaxSize()
{
    int w = 1, h = 1;
    qvNativeControl::getNaturalSize(gtkWidget, w, h);
    setWidgetMinimumSize(w, h);
    setWidgetMaximumSize(0, h);
}

bool gtkQvChoice::boxSizerVirtualCheckWidgetHasFocus()
{
    if (entryControl != nullptr && entryControl->checkWidgetHasFocus())
        return true;
    return checkWidgetHasFocus();
}

bool gtkQvChoice::boxSizerVirtualSetFocusForTraversal(int& index, bool forward, bool& searching,
                                                      bool allowFocus)
{
    return setFocusForButtonTraversal(this, index, forward, searching, allowFocus);
}

bool gtkQvChoice::boxSizerVirtualCheckWidgetLayoutHasBeenMessedUp() const
{
    return visibleToSizer && !checkIfAllocationMatchesSize();
}

bool gtkQvChoice::handleKeyPress(GdkEventKey* event)
{
    qvSystemSettings::key_code_type code = qvSystemSettings::key_character;
    std::string text;
    cQvGuiBase::computeKeyString(event, code, text);
    handleKeyToParent(getParentWidgetPtr(), code, text, entryControl != nullptr, false, true);
    return true;
}
