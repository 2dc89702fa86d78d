// Chooser presets for file-name fields.
#include "gui/widgets/base_widget/self_drawn/qv_button_common_functions.h"

#include "base/files/qv_file_path.h"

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

bool cQvButtonCommonFunctions::checkKeyGoesToParent(qvSystemSettings::key_code_type key,
                                                    const std::string& text, bool keepEditKeys,
                                                    bool keepNavigationKeys, bool passReturn,
                                                    bool controlHeld)
{
    using namespace qvSystemSettings;
    switch (static_cast<int>(key)) {
    case key_shift_tab:
    case key_escape:
    case key_f3:
    case key_shift_f3:
        return true;
    case key_up:
    case key_down:
    case key_page_up:
    case key_page_down:
    case key_tab:
        return !keepNavigationKeys;
    case key_left:
    case key_right:
    case key_home:
    case key_end:
    case 18:  // produced by no key; kept with the edit keys
    case 19:
        return !keepEditKeys && !keepNavigationKeys;
    case key_return:
        if (passReturn && !keepNavigationKeys)
            return true;
        break;
    default:
        break;
    }
    if (text.size() != 1 || (key != key_ctrl && !controlHeld))
        return false;
    if (!keepEditKeys)
        return true;
    switch (text[0]) {
    case 'a':
    case 'A':
    case 'c':
    case 'C':
    case 'u':
    case 'U':
    case 'v':
    case 'V':
    case 'x':
    case 'X':
    case 'y':
    case 'Y':
    case 'z':
    case 'Z':
        return false;
    default:
        return true;
    }
}
