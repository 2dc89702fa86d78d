// The application's clipboard: offers a data object on the "CLIPBOARD" selection, tells
// which formats the clipboard offers and fetches its content into a data object.
#pragma once

#include <string>
#include <vector>

#include <gtk/gtk.h>

#include "gui/widgets/base_widget/gtk/clipboard/gtk_qv_data_object.h"

// Holds at most one data object and owns it: it is deleted when the content is replaced,
// when another application takes the clipboard and when the clipboard is destroyed (the
// content is not handed to a clipboard manager). The primary selection is never used.
// GUI thread only; the availability tests and retrieveData run a nested main loop while
// they wait for the clipboard's owner.
class gtkQvClipboard
{
public:
    gtkQvClipboard() = default;
    ~gtkQvClipboard();
    gtkQvClipboard(const gtkQvClipboard&) = delete;
    gtkQvClipboard& operator=(const gtkQvClipboard&) = delete;

    // Takes ownership of object (made with new, not used by the caller afterwards) and
    // offers its formats. False when GTK gives no clipboard or refuses; the object is
    // deleted then. A null object offers nothing and gives false.
    bool setClipboardData(qvClipboard::gtkQvDataObject* object);
    qvClipboard::gtkQvDataObject* getClipboardObject() const { return heldObject; }

    // Called back by GTK.
    void getSelection(GtkSelectionData* selection, unsigned info);
    // Deletes the held object and forgets it.
    void clearSelection();

    // Whether the clipboard offers "text/plain", "text/html", the named format or the
    // atom. No clipboard, a failed request or an empty answer give false.
    bool checkTextFormatIsAvailable();
    bool checkHtmlFormatIsAvailable();
    bool checkCustomFormatIsAvailable(const std::string& name);
    bool findFormat(GdkAtom atom);
    // For each name whether the clipboard offers it, from one request to the clipboard's
    // owner; all false when that fails. An empty name is never offered.
    std::vector<bool> checkFormatsAreAvailable(const std::vector<std::string>& names);
    // How many times this clipboard asked the clipboard's owner for its formats.
    unsigned long long getNumberOfTargetRequests() const { return targetRequests; }

    // Fetches the clipboard's content in the first of the object's formats that the
    // clipboard offers (the next one when that request brings no data) and hands it to
    // the object's qvDataObjectVirtualSetDataAll; "STRING" data arrive converted from ISO
    // 8859-1. Returns the object's answer; false when nothing was delivered.
    bool retrieveData(qvClipboard::gtkQvDataObject* object);

private:
    static GtkClipboard* clipboard();
    // The formats the clipboard offers (one request); false when the request fails.
    bool requestTargets(GtkClipboard* board, GdkAtom*& targets, gint& count);

    qvClipboard::gtkQvDataObject* heldObject = nullptr;
    unsigned long long targetRequests = 0;
};
