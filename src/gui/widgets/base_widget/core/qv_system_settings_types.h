// Numbered enumerations of the widget toolkit's look and input: key codes, theme colours,
// metrics, fonts, background and border styles, cursors and cell alignment.
#pragma once

namespace qvSystemSettings
{

// Key code handed to every on_keyDown/on_keyUp with the key text. Fixed numbers.
enum key_code_type : int
{
    key_character = 0,  // ordinary character without modifier; the character is in the text
    key_shift = 2,      // Shift itself, or a character typed with Shift
    key_ctrl = 3,       // Control itself, or a character typed with Control
    key_alt = 4,        // Alt itself, or a character typed with Alt only
    key_left = 5,
    key_right = 6,
    key_up = 7,
    key_down = 8,
    key_space = 9,
    key_insert = 10,
    key_backspace = 11,
    key_delete = 12,
    key_return = 13,
    key_page_up = 14,
    key_page_down = 15,
    key_home = 16,
    key_end = 17,
    key_tab = 20,
    key_shift_tab = 21,
    key_escape = 22,
    key_shift_alt = 23,  // a character typed with Shift and Alt
    key_f2 = 24,
    key_shift_f2 = 25,
    key_f3 = 26,
    key_shift_f3 = 27
};
const char* getKeyCodeTypeAsString(key_code_type key);

// The 48 theme colours, referred to by number throughout the program.
enum color_type : int
{
    color_white = 0,
    color_black = 1,
    color_palette_blue = 2,
    color_palette_green = 3,
    color_palette_amber = 4,
    color_palette_yellow = 5,
    color_palette_red = 6,
    color_palette_light_green = 7,
    color_palette_light_red = 8,
    color_palette_light_blue = 9,
    color_window_background = 10,
    color_second_white = 11,
    color_window_text = 12,
    color_grid_text = 13,
    color_shadow = 14,
    color_disabled_text = 15,
    color_highlight_background = 16,
    color_highlight_text_editor = 17,
    color_highlight_text_grid = 18,
    color_window_background_2 = 19,
    color_widget_background = 20,
    color_scrollbar_trough = 21,
    color_button_text = 22,
    color_window_text_2 = 23,
    color_border_dark = 24,
    color_border_light = 25,
    color_notebook_background = 26,
    color_button_face = 27,
    color_button_face_hovered = 28,
    color_button_face_default = 29,
    color_tooltip_background = 30,
    color_tooltip_text = 31,
    color_unused_32 = 32,
    color_menu_highlight_background = 33,
    color_menu_text = 34,
    color_alt_button_35 = 35,
    color_alt_button_36 = 36,
    color_alt_button_37 = 37,
    color_alt_button_38 = 38,
    color_alt_button_hovered = 39,
    color_spare_grey = 40,
    color_spare_white = 41,
    color_glyph_icon = 42,
    color_palette_brown = 43,
    color_palette_green_2 = 44,
    color_palette_red_2 = 45,
    color_palette_blue_2 = 46,
    color_palette_light_blue_2 = 47,
    color_count = 48
};
const char* getColorTypeAsString(int type);

// Numbered metrics (pixels unless stated).
enum metric_type : int
{
    metric_vertical_scrollbar_width = 0,
    metric_horizontal_scrollbar_height = 1,
    metric_stored_2 = 2,
    metric_fixed_3 = 3,
    metric_fixed_4 = 4,
    metric_fixed_5 = 5,
    metric_fixed_6 = 6,
    metric_double_click_dx = 7,
    metric_double_click_dy = 8,
    metric_double_click_time = 9,  // milliseconds
    metric_button_height = 10,
    metric_button_width = 11,
    metric_small_toolbar_button = 12,
    metric_notebook_tab_height = 13,
    metric_stored_14 = 14
};
const char* getMetricTypeAsString(int metric);

// Font types; any other number indexes the font table like these.
enum font_type : int
{
    font_default = 0,
    font_default_bold = 1,
    font_header = 6
};
const char* getFontTypeAsString(int type);

enum system_type : int
{
    system_gtk = 5,
    system_tk = 8
};
const char* getSystemTypeAsString(int type);

// How a widget's background is filled.
enum bg_style : int
{
    bg_style_none = 0,
    bg_style_plain = 1,
    bg_style_widget = 2,        // theme colour 20
    bg_style_window = 3,        // theme colour 10 once defined, else 20
    bg_style_window_fixed = 4,  // as 3; never replaced by a recursive style change
    bg_style_notebook = 5,      // theme colour 26
    bg_style_colour = 6         // the widget's own colour
};
const char* getBgStyleAsString(int style);

// Border kinds; composite widgets use further values.
enum border_style : int
{
    border_none = 0,
    border_simple = 1
};
const char* getBorderStyleAsString(int style);

// Cursor shapes; the GTK back end maps them to its cursors.
enum cursor_type : int
{
    cursor_default = 0,
    cursor_arrow = 1,
    cursor_size_we = 2,
    cursor_size_ns = 3,
    cursor_size_we_2 = 4,
    cursor_arrow_5 = 5,
    cursor_arrow_6 = 6,
    cursor_hand = 7,
    cursor_pencil = 8,
    cursor_cross = 9,
    cursor_cross_2 = 10,
    cursor_wait = 11,
    cursor_ll_angle = 12,
    cursor_lr_angle = 13,
    cursor_ul_angle = 14,
    cursor_ur_angle = 15,
    cursor_text = 16,
    cursor_right_arrow = 17
};
const char* getCursorTypeAsString(int cursor);

// Placement of a layout item in its grid cell.
enum cell_align_type : int
{
    cell_align_fill_0 = 0,
    cell_align_fill = 1,    // fill the cell; runs of one item in a row are joined
    cell_align_center = 2,  // centred by the item's maximum size
    cell_align_fill_hor_center_ver = 3
};
const char* getCellAlignTypeAsString(int align);

}  // namespace qvSystemSettings
