// The standard GTK dialogs: file chooser, colour and font selection.
#include "gui/widgets/base_widget/gtk/dialogs/gtk_dialogs.h"

#include <utility>
#include <vector>

#include <gtk/gtk.h>

#include "base/files/qv_file_path.h"
#include "gui/widgets/base_widget/core/qv_gui_base.h"

namespace
{

// "~" alone or at the start of a folder stands for the home folder; GTK takes the text
// literally, so it is expanded here.
std::string expandHomeFolder(const std::string& folder)
{
    if (folder == "~" || folder.rfind("~/", 0) == 0)
        return qv3::cQvFilePath(folder).name();
    return folder;
}

GtkFileChooserAction chooserAction(bool openExisting, bool directory)
{
    if (directory)
        return openExisting ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                            : GTK_FILE_CHOOSER_ACTION_CREATE_FOLDER;
    return openExisting ? GTK_FILE_CHOOSER_ACTION_OPEN : GTK_FILE_CHOOSER_ACTION_SAVE;
}

void destroyDialog(GtkWidget* dialog)
{
    gtk_widget_hide(dialog);
    gtk_widget_destroy(dialog);
}

}  // namespace

bool gtkDialogs::openMultipleExistingFilesDialog(
    qv3::qvDialogBoxes::cOpenMultipleFilesDialog& request)
{
    const bool directory = request.flagDirectory;
    const bool openExisting = request.flagOpenExisting;
    const GtkFileChooserAction action = chooserAction(openExisting, directory);
    // The accept button is the stock Open button in every mode.
    GtkWidget* dialog = gtk_file_chooser_dialog_new(
        request.title.c_str(), nullptr, action, GTK_STOCK_CANCEL, GTK_RESPONSE_CANCEL,
        GTK_STOCK_OPEN, GTK_RESPONSE_ACCEPT, static_cast<const char*>(nullptr));
    if (dialog == nullptr)
        return false;
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    request.fileNames.clear();
    // GTK supports several picks only where something existing is chosen; asking for it
    // in the other modes would only print a warning.
    if (request.flagMultiple &&
        (action == GTK_FILE_CHOOSER_ACTION_OPEN || action == GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER))
        gtk_file_chooser_set_select_multiple(chooser, TRUE);

    std::vector<std::pair<GtkFileFilter*, std::string>> addedFilters;
    for (const auto& [name, patterns] : request.filters) {
        GtkFileFilter* filter = gtk_file_filter_new();
        if (filter == nullptr)
            continue;
        gtk_file_filter_set_name(filter, name.c_str());
        for (const std::string& pattern : patterns)
            gtk_file_filter_add_pattern(filter, pattern.c_str());
        gtk_file_chooser_add_filter(chooser, filter);  // the chooser owns it from now on
        addedFilters.emplace_back(filter, name);
        if (name == lastFilterName)
            gtk_file_chooser_set_filter(chooser, filter);
    }

    // Start position: an absolute file name decides the folder (directories) or is the
    // whole proposal (files).
    std::string folder = request.folder;
    std::string fileName = request.fileName;
    if (!fileName.empty()) {
        qv3::cQvFilePath path(fileName);
        if (path.isAbsolutePath()) {
            if (directory) {
                if (!path.isDirectory())
                    path.directoryUp();
                folder = path.name();
                fileName.clear();
            } else {
                fileName = path.name();
                folder.clear();
            }
        }
    }
    folder = expandHomeFolder(folder);
    if (directory && folder.empty())
        folder = qv3::cQvFilePath::getHomeFolderStatic();
    if (!folder.empty())
        gtk_file_chooser_set_current_folder(chooser, folder.c_str());
    if (!directory && !fileName.empty()) {
        if (openExisting)
            gtk_file_chooser_set_filename(chooser, fileName.c_str());
        else
            gtk_file_chooser_set_current_name(chooser, fileName.c_str());
    }

    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        if (request.flagMultiple) {
            GSList* names = gtk_file_chooser_get_filenames(chooser);
            for (GSList* item = names; item != nullptr; item = item->next) {
                request.fileNames.emplace_back(static_cast<const char*>(item->data));
                g_free(item->data);
            }
            g_slist_free(names);
        } else if (gchar* name = gtk_file_chooser_get_filename(chooser)) {
            request.fileNames.emplace_back(name);
            g_free(name);
        }
        if (!addedFilters.empty()) {
            if (GtkFileFilter* current = gtk_file_chooser_get_filter(chooser)) {
                lastFilterName.clear();
                for (const auto& [filter, name] : addedFilters)
                    if (filter == current)
                        lastFilterName = name;
            }
        }
    }
    destroyDialog(dialog);
    return true;
}

bool gtkDialogs::openFileDialog(const std::string& initialFile, std::string& chosen)
{
    qv3::qvDialogBoxes::cOpenMultipleFilesDialog request;
    request.flagOpenExisting = true;
    request.flagMultiple = false;
    request.flagDirectory = false;
    request.fileName = initialFile;
    const bool result = openMultipleExistingFilesDialog(request);
    if (result && !request.fileNames.empty())
        chosen = request.fileNames.front();
    return result;
}

bool gtkDialogs::openColourDialog(unsigned colour, unsigned& chosen)
{
    chosen = colour;
    GtkWidget* dialog = gtk_color_selection_dialog_new(colourDialogTitle);
    if (dialog == nullptr)
        return false;
    GtkWidget* selection =
        gtk_color_selection_dialog_get_color_selection(GTK_COLOR_SELECTION_DIALOG(dialog));
    if (selection == nullptr) {
        gtk_widget_destroy(dialog);
        return false;
    }
    GdkColor gdkColour{};
    cQvGuiBase::initGtkCol(gdkColour, colour);
    gtk_color_selection_set_current_color(GTK_COLOR_SELECTION(selection), &gdkColour);
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK) {
        gtk_color_selection_get_current_color(GTK_COLOR_SELECTION(selection), &gdkColour);
        chosen = (colour & 0xFF000000u) | (cQvGuiBase::get32col(gdkColour) & 0x00FFFFFFu);
    }
    destroyDialog(dialog);
    return true;
}

bool gtkDialogs::openFontDialog(const std::string& font, std::string& chosen)
{
    chosen = font;
    GtkWidget* dialog = gtk_font_selection_dialog_new(fontDialogTitle);
    if (dialog == nullptr)
        return false;
    GtkFontSelectionDialog* selection = GTK_FONT_SELECTION_DIALOG(dialog);
    gtk_font_selection_dialog_set_font_name(selection, font.c_str());
    const gint response = gtk_dialog_run(GTK_DIALOG(dialog));
    if (response == GTK_RESPONSE_OK || response == GTK_RESPONSE_APPLY) {
        if (gchar* name = gtk_font_selection_dialog_get_font_name(selection)) {
            chosen = name;
            g_free(name);
        }
    }
    destroyDialog(dialog);
    return true;
}
