// Data-less helpers shared by the native controls and the self-drawn buttons.
// Widget toolkit core.
#pragma once

#include <string>

#include "gui/widgets/base_widget/qv_open_multiple_files_dialog.h"

class cQvButtonCommonFunctions
{
public:
    // Prepares a fresh chooser record for a file-name field: one pick, title by kind,
    // folder of the current path ("~" when empty, the fallback when given). A file's
    // current path starts the chooser in that file's folder.
    static void createOpenMultipleFilesDialogData(qv3::qvDialogBoxes::cOpenMultipleFilesDialog& record,
                                                  const std::string& currentPath,
                                                  bool openExisting, bool directory,
                                                  const std::string& fallbackPath);
};
