// The editor's action record and its act codes: every request travels down the editor's
// ownership chain as a cQvTextEditorAction given to executeAction, every notification up
// as one given to the owner's textEditorVirtualExecuteCallBackAction.
#pragma once

#include <cstdint>
#include <string>

#include "gui/widgets/base_widget/core/qv_action.h"

namespace textEditorAction
{

// Act codes: exchanged with the programs that embed the editor and, from 179 to 198, the
// command codes of the editor's text commands. Fixed numbers: never renumber, new codes go
// at the end. Codes not listed (4, 33, 34, 75, 78, 89, 117 to 120, 125 to 128, 179) are
// not used.
enum act_type : uint32_t
{
    act_none = 0,
    act_save_file = 1,
    act_save_current_file = 2,
    act_get_file_name = 3,
    act_show_must_be_saved_dialog = 5,
    act_save_file_as = 6,
    act_show_find_bar_all_files = 7,
    act_show_replace_bar_all_files = 8,
    act_show_find_bar = 9,
    act_show_replace_bar = 10,
    act_reset_search_start = 11,
    act_find_next = 12,
    act_find_previous = 13,
    act_find_from_search_start = 14,
    act_replace_selection = 15,
    act_next_search_page = 16,
    act_replace_all = 17,
    act_replace_all_in_files = 18,
    act_replace_all_in_selection = 19,
    act_show_message_logger = 20,
    act_log_message = 21,
    act_show_exit_button = 22,
    act_show_attach_button = 23,
    act_query_close = 24,
    act_hide_bars = 25,
    act_find_bar_previous = 26,
    act_find_bar_next = 27,
    act_hide_find_bar = 28,
    act_scroll_left = 29,
    act_scroll_right = 30,
    act_scroll_up = 31,
    act_scroll_down = 32,
    act_caret_line_up = 35,
    act_caret_line_down = 36,
    act_page_up = 37,
    act_page_down = 38,
    act_caret_line_start = 39,
    act_caret_line_end = 40,
    act_caret_document_start = 41,
    act_caret_document_end = 42,
    act_show_file_name_label = 43,
    act_hide_file_name_label = 44,
    act_release_focus = 45,
    act_check_files_on_disk = 46,
    act_set_read_only = 47,
    act_clear_read_only = 48,
    act_show_end_of_line = 49,
    act_hide_end_of_line = 50,
    act_show_whitespace = 51,
    act_hide_whitespace = 52,
    act_convert_eol_mac = 53,
    act_convert_eol_windows = 54,
    act_convert_eol_linux = 55,
    act_undo = 56,
    act_redo = 57,
    act_cut = 58,
    act_copy = 59,
    act_paste = 60,
    act_to_uppercase = 61,
    act_to_lowercase = 62,
    act_fold_all = 63,
    act_unfold_all = 64,
    act_style_in_background = 65,
    act_report_menu_activation = 66,
    act_query_remove = 67,
    act_show_line_and_position = 68,
    act_choose_font = 69,
    act_apply_fonts = 70,
    act_clear_change_history = 71,
    act_mark_changes_saved = 72,
    act_use_spice_lexer = 73,
    act_status_message = 74,
    act_user_entry_selected = 76,
    act_check_disk_and_forward = 77,
    act_focus_in = 79,
    act_focus_out = 80,
    act_text_modified = 81,
    act_docked_page_focused = 82,
    act_dialog_destroyed = 83,
    act_find_bar_shown = 84,
    act_find_bar_hidden = 85,
    act_goto_bar_shown = 86,
    act_goto_bar_hidden = 87,
    act_save_to_chosen_file = 88,
    act_reload_file = 90,
    act_file_name_changed = 91,
    act_focus_current_buffer = 92,
    act_ctrl_key = 93,
    act_show_tool_bar = 94,
    act_file_opened = 95,
    act_open_file_request = 96,
    act_bar_reset_search_start = 97,
    act_bar_find_next = 98,
    act_bar_find_previous = 99,
    act_bar_find_from_search_start = 100,
    act_bar_replace_selection = 101,
    act_bar_next_search_page = 102,
    act_bar_replace_all = 103,
    act_bar_replace_all_in_files = 104,
    act_bar_replace_all_in_selection = 105,
    act_menu_activation_changed = 106,
    act_close_editor = 107,
    act_attach_to_tabs = 108,
    act_may_close = 109,
    act_bar_escape = 110,
    act_bar_find_next_key = 111,
    act_bar_find_previous_key = 112,
    act_bar_key_left = 113,
    act_bar_key_right = 114,
    act_bar_key_up = 115,
    act_bar_key_down = 116,
    act_bar_key_page_up = 121,
    act_bar_key_page_down = 122,
    act_bar_key_home = 123,
    act_bar_key_end = 124,
    act_completion_store_needed = 129,
    act_ctrl_q = 130,
    act_open_dropped_files = 131,
    act_caret_moved = 132,
    act_attach_page = 133,
    act_current_files_changed = 134,
    act_reposition_bars = 135,
    act_bring_to_front = 136,
    act_ask_save_one = 137,
    act_show_save_one_dialog = 138,
    act_ask_save_several = 139,
    act_show_save_several_dialog = 140,
    act_file_missing = 141,
    act_show_file_missing_dialog = 142,
    act_file_changed = 143,
    act_show_file_changed_dialog = 144,
    act_goto_bar_request = 145,
    act_show_goto_bar = 146,
    act_answer_save = 147,
    act_save_then_continue = 148,
    act_answer_save_as = 149,
    act_save_as_then_continue = 150,
    act_answer_cancel = 151,
    act_cancel_pending = 152,
    act_answer_discard = 153,
    act_continue_without_saving = 154,
    act_answer_close_changed = 155,
    act_close_pages = 156,
    act_answer_cancel_several = 157,
    act_cancel_pending_close = 158,
    act_answer_save_several = 159,
    act_save_all_then_close = 160,
    act_answer_discard_several = 161,
    act_close_without_saving = 162,
    act_answer_reload = 163,
    act_reload_changed_file = 164,
    act_answer_keep = 165,
    act_keep_text = 166,
    act_pending_query_remove = 167,
    act_pending_open_file = 168,
    act_page_may_be_removed = 169,
    act_remove_page = 170,
    act_close_other_pages = 171,
    act_pending_close = 172,
    act_pending_open_text = 173,
    act_pending_clear = 174,
    act_goto_line_request = 175,
    act_goto_line = 176,
    act_goto_position_request = 177,
    act_goto_position = 178,
    // Text commands ("#", "read_configuration_file", ...) and the requests they double as.
    act_comment = 180,
    act_read_configuration_file = 181,
    act_save_configuration_file = 182,
    act_open_file = 183,
    act_activate_file_page = 184,
    act_clear_editor = 185,
    act_new_page = 186,
    act_open_text_string = 187,
    act_check_can_replace = 188,
    act_query_close_pages = 189,
    act_close = 190,
    act_bring_window_to_front = 191,
    act_set_option_tool_bar_style = 192,
    act_set_option_sizer_padding = 193,
    act_set_option_enable_status_bar = 194,
    act_set_option_show_exit_button = 195,
    act_set_option_color_minimum_button_black = 196,
    act_set_option_bg_style_active = 197,
    act_rureriz_widget_is_hidden = 198,
};

// The code's name without its "act_" prefix ("save_file"); the command word for the text
// commands ("open_file", "set_option tool_bar_style", "#" for 180); "" for unused codes.
const char* act_type_to_string(uint32_t act);

// The request a forwarded notification stands for (137 gives 138, 97 gives 11, ...); 0 for
// a code that is no forwarded notification.
uint32_t forwardedActOf(uint32_t act);

}  // namespace textEditorAction

// A request or notification of the editor: the act code in commandId, its arguments in
// order. A missing argument reads as "" or 0. A record is a value: copies are whole.
class cQvTextEditorAction : public qv3::cQvAction
{
public:
    cQvTextEditorAction() = default;
    explicit cQvTextEditorAction(uint32_t act) : cQvAction(act) {}
    cQvTextEditorAction(uint32_t act, long long i0) : cQvAction(act, int64_t{i0}) {}
    cQvTextEditorAction(uint32_t act, long long i0, long long i1)
        : cQvAction(act, int64_t{i0}, int64_t{i1})
    {}
    cQvTextEditorAction(uint32_t act, const std::string& s0) : cQvAction(act, qv3::cQvString(s0)) {}
    cQvTextEditorAction(uint32_t act, const std::string& s0, long long i0)
        : cQvAction(act, qv3::cQvString(s0), int64_t{i0})
    {}
    cQvTextEditorAction(uint32_t act, const std::string& s0, long long i0, long long i1)
        : cQvAction(act, qv3::cQvString(s0), int64_t{i0}, int64_t{i1})
    {}
    cQvTextEditorAction(uint32_t act, const std::string& s0, const std::string& s1)
        : cQvAction(act, qv3::cQvString(s0), qv3::cQvString(s1))
    {}
    cQvTextEditorAction(uint32_t act, const std::string& s0, const std::string& s1, long long i0)
        : cQvAction(act, qv3::cQvString(s0), qv3::cQvString(s1), int64_t{i0})
    {}

    // Turns a notification of a bar, a dialog or a buffer into the request it asks for,
    // in place, keeping every argument: true when the code was one of those.
    bool convertToForwardAction();
};
