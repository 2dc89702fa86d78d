// Modes and command ids of the find and replace bar, and what each mode shows: the
// back-end independent part of the bar. Widget toolkit core.
#pragma once

#include "gui/widgets/base_widget/text_and_menus/qv_menu_entry.h"

namespace genericFindReplaceDialog
{

// The bar's mode.
enum dialog_type : int
{
    find_in_current_file = 0,
    find_in_several_files = 1,
    find_only = 2,  // no switch to the replace mode (the tree grid's find dialog)
    replace_in_current_file = 3,
    replace_in_several_files = 4
};
const char* getDialogTypeAsString(int type);

// Command ids posted to the bar or sent by its buttons, check boxes and Options menu;
// the owner handles them.
enum command_id : long
{
    id_close = 12347,
    id_case_sensitive = 12348,
    id_entire_words = 12349,
    id_word_beginning = 12350,
    id_find_previous = 12351,
    id_find_next = 12352,
    id_options = 12353,
    id_replace_current = 12354,
    id_switch_to_replace = 12355,
    id_switch_to_find = 12356,
    id_return_in_search = 12357,
    id_return_in_replace = 12358,
    id_search_text_edited = 12360,
    id_text_field_focus_in = 12361,
    id_text_field_focus_lost = 12362,
    id_skip_current_file = 13334,
    id_all_open_files = 13335,
    id_replace_all = 13336,
    id_replace_all_in_all_files = 13337,
    id_replace_all_in_selection = 13338,
    id_place_focus = 10022
};

// What a mode shows: the three mode-dependent buttons, the replace field and the
// entries of the Options menu (the children of optionsMenu; none hides the button).
struct cModeLayout
{
    bool showSwitchToReplace = false;  // 12355
    bool showSwitchToFind = false;     // 12356
    bool showReplaceCurrent = false;   // 12354
    bool showReplaceField = false;
    qv3::cQvMenuEntry optionsMenu;
};
// Unknown modes show what mode 0 shows.
cModeLayout getModeLayout(int mode);

// Modes 3 and 4.
bool checkIsReplace(int mode);
// 0 <-> 3 and 1 <-> 4; every other mode stays.
int toggleReplace(int mode);

}  // namespace genericFindReplaceDialog
