// Chooser presets for file-name fields.
#include "gui/widgets/base_widget/qv_button_common_functions.h"

#include "base/qv_file_path.h"

void cQvButtonCommonFunctions::createOpenMultipleFilesDialogData(
    qv3::qvDialogBoxes::cOpenMultipleFilesDialog& record, const std::string& currentPath,
    bool openExisting, bool directory, const std::string& fallbackPath)
{
    const bool fromCurrent = !currentPath.empty();
    qv3::cQvFilePath path(fromCurrent ? currentPath : std::string("~"));
    record.flagOpenExisting = openExisting;
    record.flagMultiple = false;
    record.flagDirectory = directory;
    if (directory) {
        record.title = openExisting ? "Open Directory" : "Create Directory";
    } else {
        record.title = openExisting ? "Open File" : "Save File";
        if (fromCurrent)
            path.directoryUp();
    }
    record.folder = path.name();
    if (!fromCurrent && !fallbackPath.empty())
        record.folder = qv3::cQvFilePath(fallbackPath).name();
}
