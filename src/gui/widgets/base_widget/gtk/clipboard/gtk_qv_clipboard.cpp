// The application's clipboard on GTK's "CLIPBOARD" selection.
#include "gui/widgets/base_widget/gtk/clipboard/gtk_qv_clipboard.h"

extern "C" {

static void gtk_qv_clipboard_get_selection(GtkClipboard*, GtkSelectionData* selection, guint info,
                                           gpointer data)
{
    if (data != nullptr)
        static_cast<gtkQvClipboard*>(data)->getSelection(selection, info);
}

static void gtk_qv_clipboard_clear_selection(GtkClipboard*, gpointer data)
{
    if (data != nullptr)
        static_cast<gtkQvClipboard*>(data)->clearSelection();
}

}  // extern "C"

gtkQvClipboard::~gtkQvClipboard()
{
    if (heldObject != nullptr) {
        if (GtkClipboard* board = clipboard())
            gtk_clipboard_clear(board);
        // GTK no longer calls back when another owner took the clipboard meanwhile.
        clearSelection();
    }
}

GtkClipboard* gtkQvClipboard::clipboard()
{
    return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
}

bool gtkQvClipboard::setClipboardData(qvClipboard::gtkQvDataObject* object)
{
    if (object == nullptr)
        return false;
    GtkClipboard* board = clipboard();
    if (board == nullptr) {
        delete object;
        return false;
    }
    // The clear call-back deletes the old object before the new one is offered.
    if (heldObject != nullptr)
        gtk_clipboard_clear(board);
    clearSelection();
    heldObject = object;
    unsigned count = 0;
    GtkTargetEntry* entries = object->createTargetEntries(count);
    const gboolean offered =
        gtk_clipboard_set_with_data(board, entries, count, gtk_qv_clipboard_get_selection,
                                    gtk_qv_clipboard_clear_selection, this);
    if (!offered)
        clearSelection();
    return offered != FALSE;
}

void gtkQvClipboard::getSelection(GtkSelectionData* selection, unsigned info)
{
    if (heldObject != nullptr)
        heldObject->getSelection(selection, info);
}

void gtkQvClipboard::clearSelection()
{
    qvClipboard::gtkQvDataObject* object = heldObject;
    heldObject = nullptr;
    delete object;
}

bool gtkQvClipboard::checkTextFormatIsAvailable()
{
    return checkCustomFormatIsAvailable(cQvClipboardDataObject::getTextDndFormatStr().front());
}

bool gtkQvClipboard::checkHtmlFormatIsAvailable()
{
    return checkCustomFormatIsAvailable(cQvClipboardDataObject::getHtmlDndFormatStr().front());
}

bool gtkQvClipboard::checkCustomFormatIsAvailable(const std::string& name)
{
    if (name.empty())
        return false;
    return findFormat(gdk_atom_intern(name.c_str(), FALSE));
}

bool gtkQvClipboard::findFormat(GdkAtom atom)
{
    GtkClipboard* board = clipboard();
    if (board == nullptr || atom == GDK_NONE)
        return false;
    GdkAtom* targets = nullptr;
    gint count = 0;
    if (!requestTargets(board, targets, count))
        return false;
    bool found = false;
    for (gint i = 0; i < count && !found; ++i)
        found = targets[i] == atom;
    g_free(targets);
    return found;
}

std::vector<bool> gtkQvClipboard::checkFormatsAreAvailable(const std::vector<std::string>& names)
{
    std::vector<bool> offered(names.size(), false);
    GtkClipboard* board = clipboard();
    GdkAtom* targets = nullptr;
    gint count = 0;
    if (board == nullptr || names.empty() || !requestTargets(board, targets, count))
        return offered;
    for (std::size_t n = 0; n < names.size(); ++n) {
        if (names[n].empty())
            continue;
        const GdkAtom atom = gdk_atom_intern(names[n].c_str(), FALSE);
        for (gint i = 0; i < count && !offered[n]; ++i)
            offered[n] = targets[i] == atom;
    }
    g_free(targets);
    return offered;
}

bool gtkQvClipboard::requestTargets(GtkClipboard* board, GdkAtom*& targets, gint& count)
{
    ++targetRequests;
    return gtk_clipboard_wait_for_targets(board, &targets, &count) != FALSE;
}

bool gtkQvClipboard::retrieveData(qvClipboard::gtkQvDataObject* object)
{
    GtkClipboard* board = clipboard();
    if (object == nullptr || board == nullptr)
        return false;
    GdkAtom* targets = nullptr;
    gint count = 0;
    if (!requestTargets(board, targets, count))
        return false;
    bool delivered = false;
    bool accepted = false;
    // A copy: the object may register formats while it takes the data.
    const auto formats = object->getFormats();
    for (const auto& format : formats) {
        const GdkAtom atom = qvClipboard::gtkQvDataObject::formatAtom(format);
        bool offered = false;
        for (gint i = 0; i < count && !offered; ++i)
            offered = atom != GDK_NONE && targets[i] == atom;
        if (!offered)
            continue;
        GtkSelectionData* data = gtk_clipboard_wait_for_contents(board, atom);
        if (data == nullptr)
            continue;
        const gint length = gtk_selection_data_get_length(data);
        const auto* bytes = reinterpret_cast<const char*>(gtk_selection_data_get_data(data));
        if (length > 0 && bytes != nullptr && gtk_selection_data_get_format(data) == 8) {
            gchar* nameOfAtom = gdk_atom_name(atom);
            const std::string name = format.name.empty() && nameOfAtom ? nameOfAtom : format.name;
            g_free(nameOfAtom);
            std::string converted;
            if (qvClipboardDataObject::convert_received_data(
                    name, bytes, static_cast<size_t>(length), converted))
                accepted = object->qvDataObjectVirtualSetDataAll(
                    name, format.id, converted.data(), static_cast<unsigned>(converted.size()));
            else
                accepted = object->qvDataObjectVirtualSetDataAll(name, format.id, bytes,
                                                                 static_cast<unsigned>(length));
            delivered = true;
        }
        gtk_selection_data_free(data);
        if (delivered)
            break;
    }
    g_free(targets);
    return delivered && accepted;
}
