// Display texts of the toolkit's numbered enumerations.
#include "gui/widgets/base_widget/core/qv_system_settings_types.h"

namespace qvSystemSettings
{

const char* getKeyCodeTypeAsString(key_code_type key)
{
    switch (key) {
    case key_character:
        return "Character";
    case key_shift:
        return "Shift";
    case key_ctrl:
        return "Ctrl";
    case key_alt:
        return "Alt";
    case key_left:
        return "Left";
    case key_right:
        return "Right";
    case key_up:
        return "Up";
    case key_down:
        return "Down";
    case key_space:
        return "Space";
    case key_insert:
        return "Insert";
    case key_backspace:
        return "BackSpace";
    case key_delete:
        return "Delete";
    case key_return:
        return "Return";
    case key_page_up:
        return "Page Up";
    case key_page_down:
        return "Page Down";
    case key_home:
        return "Home";
    case key_end:
        return "End";
    case key_tab:
        return "Tab";
    case key_shift_tab:
        return "Shift+Tab";
    case key_escape:
        return "Escape";
    case key_shift_alt:
        return "Shift+Alt";
    case key_f2:
        return "F2";
    case key_shift_f2:
        return "Shift+F2";
    case key_f3:
        return "F3";
    case key_shift_f3:
        return "Shift+F3";
    }
    return "";
}

const char* getColorTypeAsString(int type)
{
    static const char* const texts[color_count] = {"white",
                                                   "black",
                                                   "palette blue",
                                                   "palette green",
                                                   "palette amber",
                                                   "palette yellow",
                                                   "palette red",
                                                   "palette light green",
                                                   "palette light red",
                                                   "palette light blue",
                                                   "window background",
                                                   "second white",
                                                   "window text",
                                                   "grid text",
                                                   "shadow",
                                                   "disabled text",
                                                   "highlight background",
                                                   "highlighted text (editor)",
                                                   "highlighted text (grid)",
                                                   "window background 2",
                                                   "widget background",
                                                   "scrollbar trough",
                                                   "button text",
                                                   "window text 2",
                                                   "dark border",
                                                   "light border",
                                                   "notebook background",
                                                   "button face",
                                                   "hovered button face",
                                                   "default button face",
                                                   "tooltip background",
                                                   "tooltip text",
                                                   "unused",
                                                   "menu highlight background",
                                                   "menu text",
                                                   "alternative button 35",
                                                   "alternative button 36",
                                                   "alternative button 37",
                                                   "alternative button 38",
                                                   "alternative hovered face",
                                                   "spare grey",
                                                   "spare white",
                                                   "glyph icon",
                                                   "palette brown",
                                                   "palette green 2",
                                                   "palette red 2",
                                                   "palette blue 2",
                                                   "palette light blue 2"};
    if (type < 0 || type >= color_count)
        return "";
    return texts[type];
}

const char* getMetricTypeAsString(int metric)
{
    switch (metric) {
    case metric_vertical_scrollbar_width:
        return "vertical scrollbar width";
    case metric_horizontal_scrollbar_height:
        return "horizontal scrollbar height";
    case metric_double_click_dx:
        return "double-click distance x";
    case metric_double_click_dy:
        return "double-click distance y";
    case metric_double_click_time:
        return "double-click time";
    case metric_button_height:
        return "button height";
    case metric_button_width:
        return "button width";
    case metric_small_toolbar_button:
        return "small tool-button size";
    case metric_notebook_tab_height:
        return "notebook tab height";
    default:
        return "";
    }
}

const char* getFontTypeAsString(int type)
{
    switch (type) {
    case font_default:
        return "default";
    case font_default_bold:
        return "default bold";
    case font_header:
        return "header";
    default:
        return "";
    }
}

const char* getSystemTypeAsString(int type)
{
    switch (type) {
    case system_gtk:
        return "GTK";
    case system_tk:
        return "Tk";
    default:
        return "";
    }
}

const char* getBgStyleAsString(int style)
{
    switch (style) {
    case bg_style_none:
        return "none";
    case bg_style_plain:
        return "plain";
    case bg_style_widget:
        return "widget";
    case bg_style_window:
        return "window";
    case bg_style_window_fixed:
        return "window fixed";
    case bg_style_notebook:
        return "notebook";
    case bg_style_colour:
        return "colour";
    default:
        return "";
    }
}

const char* getBorderStyleAsString(int style)
{
    switch (style) {
    case border_none:
        return "none";
    case border_simple:
        return "simple";
    default:
        return "";
    }
}

const char* getCursorTypeAsString(int cursor)
{
    switch (cursor) {
    case cursor_default:
        return "default";
    case cursor_arrow:
        return "arrow";
    case cursor_size_we:
        return "size west-east";
    case cursor_size_ns:
        return "size north-south";
    case cursor_size_we_2:
        return "size west-east 2";
    case cursor_arrow_5:
        return "arrow 5";
    case cursor_arrow_6:
        return "arrow 6";
    case cursor_hand:
        return "hand";
    case cursor_pencil:
        return "pencil";
    case cursor_cross:
        return "cross";
    case cursor_cross_2:
        return "cross 2";
    case cursor_wait:
        return "wait";
    case cursor_ll_angle:
        return "lower-left angle";
    case cursor_lr_angle:
        return "lower-right angle";
    case cursor_ul_angle:
        return "upper-left angle";
    case cursor_ur_angle:
        return "upper-right angle";
    case cursor_text:
        return "text";
    case cursor_right_arrow:
        return "right arrow";
    default:
        return "";
    }
}

const char* getCellAlignTypeAsString(int align)
{
    switch (align) {
    case cell_align_fill_0:
        return "fill 0";
    case cell_align_fill:
        return "fill";
    case cell_align_center:
        return "center";
    case cell_align_fill_hor_center_ver:
        return "fill horizontally, centre vertically";
    default:
        return "";
    }
}

}  // namespace qvSystemSettings
