// gtkDialogs: the standard GTK dialogs of the toolkit: the file chooser (one or several
// files, a folder to open or to create), colour selection and font selection.
#pragma once

#include <string>

#include "gui/widgets/base_widget/dialogs/qv_open_multiple_files_dialog.h"

// Each operation builds its GTK dialog, runs it modally (gtk_dialog_run, a nested main
// loop), reads the answer and destroys the dialog before it returns. GUI thread only.
// A result of false means GTK could not create the dialog; a cancelled dialog is no
// failure. The object remembers the filter the user last accepted a file with.
class gtkDialogs
{
public:
    // Fills request.fileNames with the accepted paths, in the chooser's order; the list
    // is emptied first, so it stays empty after a cancel. On failure the request is
    // untouched. A folder "~" (or "~/...") starts in the home folder, and so does a
    // directory chooser without a start folder.
    bool openMultipleExistingFilesDialog(qv3::qvDialogBoxes::cOpenMultipleFilesDialog& request);
    // One existing file, starting at initialFile. chosen changes only when a file was
    // accepted.
    bool openFileDialog(const std::string& initialFile, std::string& chosen);
    // chosen := colour, then on OK the selected red, green and blue (0xAABBGGRR); the
    // alpha byte of colour is kept.
    bool openColourDialog(unsigned colour, unsigned& chosen);
    // chosen := font, then on OK or Apply the selected Pango font description.
    bool openFontDialog(const std::string& font, std::string& chosen);

    // The filter that was current when a file dialog of this object was last accepted.
    const std::string& getLastFilterName() const { return lastFilterName; }

    // Titles of the colour and font dialogs.
    static constexpr const char* colourDialogTitle = "Choose colour";
    static constexpr const char* fontDialogTitle = "Select Font";

private:
    std::string lastFilterName;
};
