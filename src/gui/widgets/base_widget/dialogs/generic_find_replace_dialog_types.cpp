// Modes of the find and replace bar and what each of them shows.
#include "gui/widgets/base_widget/dialogs/generic_find_replace_dialog_types.h"

namespace genericFindReplaceDialog
{

const char* getDialogTypeAsString(int type)
{
    switch (type) {
    case find_in_current_file:
        return "find in the current file";
    case find_in_several_files:
        return "find in several files";
    case find_only:
        return "find only";
    case replace_in_current_file:
        return "find and replace in the current file";
    case replace_in_several_files:
        return "find and replace in several files";
    default:
        return "";
    }
}

cModeLayout getModeLayout(int mode)
{
    cModeLayout layout;
    qv3::cQvMenuEntry& menu = layout.optionsMenu;
    switch (mode) {
    case find_in_several_files:
        layout.showSwitchToReplace = true;
        menu.pushItem(id_skip_current_file, "Skip current file");
        break;
    case find_only:
        // Nothing to switch to, and no replacement: the replace button stays hidden too.
        break;
    case replace_in_current_file:
        layout.showSwitchToFind = true;
        layout.showReplaceCurrent = true;
        layout.showReplaceField = true;
        menu.pushItem(id_replace_all, "Replace all occurences");
        menu.pushItem(id_replace_all_in_selection, "Replace all occurences in selection");
        break;
    case replace_in_several_files:
        layout.showSwitchToFind = true;
        layout.showReplaceCurrent = true;
        layout.showReplaceField = true;
        menu.pushItem(id_replace_all, "Replace all occurences in current file");
        menu.pushItem(id_replace_all_in_selection, "Replace all occurences in selection");
        menu.pushItem(id_replace_all_in_all_files, "Replace all occurences in all files");
        menu.pushItem(id_skip_current_file, "Skip current file");
        break;
    default:
        layout.showSwitchToReplace = true;
        break;
    }
    return layout;
}

bool checkIsReplace(int mode)
{
    return mode == replace_in_current_file || mode == replace_in_several_files;
}

int toggleReplace(int mode)
{
    switch (mode) {
    case find_in_current_file:
        return replace_in_current_file;
    case find_in_several_files:
        return replace_in_several_files;
    case replace_in_current_file:
        return find_in_current_file;
    case replace_in_several_files:
        return find_in_several_files;
    default:
        return mode;
    }
}

}  // namespace genericFindReplaceDialog
