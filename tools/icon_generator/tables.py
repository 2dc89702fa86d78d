"""Which glyph and which built-in image every predefined bitmap id has, and how each
character of the icon font and each built-in image is drawn.

The id tables repeat what src/gui/widgets/base_widget holds (core/application_root.cpp,
drawing/qv_predefined_bitmaps.cpp); the generator only uses them
to know at which sizes a character is drawn and into which bitmap it must fit.
"""

# Glyphs by size class: id -> character code. The colours are the program's business.
GLYPH_CLASSES = {
    12: "1:196 2:187 70:218 72:220 73:103 74:109 75:105 76:106 77:107 78:186 79:188 80:26 "
        "81:73 82:74 83:75 84:72 96:220 97:218 98:60 114:42 117:80 118:83 119:226 120:227 "
        "122:61 131:4 134:217 135:111 136:6 137:7 142:228 145:52 147:52 148:53 149:54 154:4 "
        "156:180 157:18 160:110 161:55 166:227 167:98 174:5 175:221 179:224 180:8 184:57 "
        "203:35 204:38 205:36 206:37 207:40 208:39 209:41 210:43 212:46 213:44 214:43 "
        "215:45 216:47 221:219 222:220 223:183 224:20 225:161 226:104 227:21 228:59 "
        "229:222 231:86",
    16: "3:223 4:222 5:225 6:84 7:81 8:189 9:69 10:69 11:56 12:104 13:68 14:68 15:67 16:67 "
        "17:120 18:121 19:122 20:123 21:124 22:125 23:126 24:77 25:62 26:62 27:102 28:224 "
        "29:72 30:73 31:74 32:75 33:183 34:219 35:105 36:106 37:107 38:161 39:196 40:60 "
        "41:23 42:4 43:219 44:220 45:220 46:2 47:4 48:224 49:183 57:22 58:220 59:220 60:4 "
        "61:4 63:218 64:5 65:221 66:22 67:26 68:84 69:218 71:220 85:187 86:73 87:74 88:75 "
        "89:72 90:189 91:19 92:60 93:18 94:12 95:225 99:107 100:81 101:161 102:224 104:226 "
        "105:228 106:56 107:84 109:222 110:223 111:82 112:90 113:20 115:60 116:218 121:227 "
        "123:91 124:196 125:187 126:5 127:18 128:218 129:5 130:6 132:217 133:217 138:7 "
        "139:197 140:21 141:111 143:3 144:52 146:52 150:52 151:52 152:159 155:180 158:76 "
        "159:50 162:109 163:66 164:58 165:59 168:15 169:16 170:162 171:65 172:221 173:5 "
        "176:56 177:219 178:8 181:8 182:103 183:25 185:216 186:16 187:186 188:188 189:64 "
        "190:64 191:160 192:160 193:199 194:63 202:110 211:17 218:48 220:80 230:51 232:87 "
        "233:88",
    24: "50:219 51:217 52:220 53:220 54:4 55:4 56:224 62:183 153:34 201:33 217:49 219:81",
    36: "195:27 196:28 197:29 198:30 199:31 103:58 108:89 200:92",
}

# Built-in images: id -> (image name, side in pixels).
IMAGE_IDS = (
    "1 configuration_12_12 12; 2 filters_12_12 12; 3 save_as_16 16; 4 save_file_16 16; "
    "5 exit_16 16; 6 file_open_16 16; 7 document_16 16; 8 undo_16 16; 9 tab_add_16 16; "
    "10 tab_add_16 16; 11 plot_new_16 16; 12 grid_16 16; 13 tab_16 16; 14 tab_16 16; "
    "15 tab_remove_16 16; 16 tab_remove_16 16; 17 unzoom_16 16; 18 zoom_in_16 16; "
    "19 zoom_out_16 16; 20 zoom_next_16 16; 21 zoom_prev_16 16; 22 zoom_x_16 16; "
    "23 zoom_y_16 16; 24 cursor_16 16; 25 annotation_16 16; 26 annotation_16 16; 27 move 16; "
    "28 bug_16 16; 29 up_arrow_16 16; 30 down_arrow_16 16; 31 left_arrow_16 16; "
    "32 right_arrow_16 16; 33 nocli_16 16; 34 info_16 16; 35 split_ver_16_16 16; "
    "36 split_hor_16_16 16; 37 browser_16_16 16; 38 edit_16 16; 39 configuration_16_16 16; "
    "40 execute_16 16; 42 attention_red_16 16; 43 info_16 16; 44 red_cross_16 16; "
    "45 orange_cross_16 16; 47 attention_16 16; 48 bug_16 16; 49 nocli_16 16; 50 info_24 24; "
    "51 stop_24 24; 52 red_cross_24 24; 53 orange_cross_24 24; 54 attention_red_24 24; "
    "55 attention_24 24; 56 bug_24 24; 57 parameters_16 16; 58 red_cross_16 16; "
    "59 orange_cross_16 16; 60 attention_red_16 16; 61 attention_16 16; 62 nocli_24 24; "
    "63 check_green_16 16; 64 aim_offline 16; 65 run_16 16; 66 parameters_16 16; "
    "67 menu_12_12 12; 68 document_16 16; 69 check_green_16 16; 70 check_green_12 12; "
    "71 cross_16_16 16; 72 cross_12_12 12; 73 maximize_12_12 12; 74 minimize_12_12 12; "
    "75 split_ver_12_12 12; 76 split_hor_12_12 12; 77 browser_12_12 12; 78 pin_12_12 12; "
    "79 float_12_12 12; 80 menu_12_12 12; 81 down_arrow_12 12; 82 left_arrow_12 12; "
    "83 right_arrow_12 12; 84 up_arrow_12 12; 85 filters_16_16 16; 86 down_arrow_16 16; "
    "87 left_arrow_16 16; 88 right_arrow_16 16; 89 up_arrow_16 16; 90 undo_16 16; "
    "91 question_16 16; 92 execute_16 16; 93 trash_16 16; 94 terminal_16 16; 95 exit_16 16; "
    "96 red_cross_12 12; 97 green_check_12 12; 98 execute_12 12; 99 browser_16 16; "
    "100 document_16 16; 101 edit_16 16; 102 bug_16 16; 103 qv_image_164_32 32; 104 plus_16 16; "
    "105 home_16 16; 106 plot_new_16 16; 107 file_open_16 16; 108 qv_image_153_32 32; "
    "109 save_file_16 16; 110 save_as_16 16; 111 document_new_16 16; 112 find_16 16; "
    "113 connect_16 16; 114 check2_12_12 12; 115 execute_16 16; 116 black_check_16 16; "
    "117 open_folder_12 12; 118 closed_folder_12 12; 119 plus_12 12; 120 minus_12 12; "
    "121 minus_16 16; 122 find_12 12; 123 calc_16 16; 124 configuration_16_16 16; "
    "125 filters_16_16 16; 126 queue_16 16; 127 trash_16 16; 128 check_green_16 16; "
    "129 queue_16 16; 130 eye_12 12; 131 attention_red_12 12; 132 stop_16 16; 133 stop_16 16; "
    "134 stop_12 12; 135 measure_12 12; 136 eye_12 12; 137 average_12 12; 138 average_12 12; "
    "139 tool_bar_16 16; 140 setup_16 16; 141 measure_16 16; 142 home_12 12; 143 ghost_16 16; "
    "144 switch_on_16 16; 145 switch_on_12 12; 146 switch_off_16 16; 147 switch_off_12 12; "
    "148 ramp_up_12 12; 149 ramp_down_12 12; 150 switch_on_off_16 16; "
    "151 switch_on_off_16 16; 152 network_16 16; 153 dnd_schematic 21; 154 attention_12 12; "
    "155 arrow_up_down_16 16; 156 arrow_up_down_12 12; 157 trash_12 12; 160 legend_12 12; "
    "161 hand_12 12; 162 minimize_16 16; 163 star_16 16; 164 wviewer_16 16; 165 flag_16 16; "
    "166 iconify_12 12; 167 floating_12 12; 168 input_16 16; 169 output_16 16; "
    "170 bar_graph_16 16; 171 catalog_16 16; 172 run_16 16; 173 queue_16 16; 174 queue_12 12; "
    "175 run_12 12; 176 plot_new_16 16; 177 info_black_16 16; 178 schematic_16 16; "
    "179 bug_12 12; 180 schematic_12 12; 181 schematic_16 16; 182 maximize_12_12 12; "
    "184 plot_new_12 12; 185 stop_cancel_16 16; 186 output_16 16; 187 pin_12_12 12; "
    "188 float_12_12 12; 189 thunder_16 16; 190 thunder_16 16; 191 parameters_16 16; "
    "192 parameters_16 16; 193 plus_plus_16 16; 194 highlight_16 16; 195 qv_image_164_32 32; "
    "196 qv_image_164_32 32; 197 qv_image_164_32 32; 198 qv_image_164_32 32; "
    "199 qv_image_164_32 32; 200 qv_image_164_32 32; 201 red_cross_24 24; "
    "209 check2_12_12 12; 217 red_cross_24 24; 218 exit_16 16; 219 red_cross_24 24; "
    "230 find_16 16"
)

# Character code of the icon font -> design (designs.py).
GLYPH_DESIGNS = {
    2: "bell", 3: "ghost", 4: "attention", 5: "queue", 6: "eye", 7: "average",
    8: "schematic", 12: "terminal", 15: "input", 16: "output", 17: "output_configuration",
    18: "trash", 19: "question", 20: "plug", 21: "wrench", 22: "sliders_horizontal",
    23: "dropdown", 25: "restore", 26: "menu",
    27: "logo_sine", 28: "logo_square", 29: "logo_triangle", 30: "logo_spectrum",
    31: "logo_bus",
    33: "drag_curve", 34: "drag_schematic",
    35: "expander_right_filled", 36: "expander_corner_filled",
    37: "expander_corner_outline", 38: "expander_right_outline",
    39: "expander_down_outline", 40: "expander_down_filled",
    41: "check_box", 42: "check_bold",
    43: "triangle_down", 44: "triangle_left", 45: "triangle_right", 46: "triangle_up",
    47: "triangle_up", 48: "escape", 49: "drag_mask", 50: "refresh", 51: "find_replace",
    52: "power", 53: "ramp_up", 54: "ramp_down", 55: "hand", 56: "plot_new",
    57: "plot_new_bold", 58: "viewer", 59: "flag", 60: "execute", 61: "find_bold",
    62: "speech", 63: "highlighter", 64: "lightning", 65: "catalog", 66: "star",
    67: "tab_remove", 68: "tab", 69: "tab_add",
    72: "arrow_up", 73: "arrow_down", 74: "arrow_left", 75: "arrow_right",
    76: "arrow_left_right", 77: "cursor", 80: "folder_open", 81: "document",
    82: "document_new", 83: "folder_closed", 84: "file_open", 86: "key", 87: "lock_closed",
    88: "lock_open", 89: "drag_copy", 90: "find", 91: "calculator", 92: "drag_screen_mask",
    98: "floating", 102: "move", 103: "maximize", 104: "grid", 105: "split_vertical",
    106: "split_horizontal", 107: "browser", 109: "minimize", 110: "legend", 111: "ruler",
    120: "unzoom", 121: "zoom_in", 122: "zoom_out", 123: "zoom_next", 124: "zoom_prev",
    125: "zoom_x", 126: "zoom_y", 159: "network", 160: "sliders_vertical", 161: "edit",
    162: "bar_graph", 180: "arrow_up_down", 183: "no_entry", 186: "pin", 187: "funnel",
    188: "float", 189: "undo", 196: "gear", 197: "tool_bar", 199: "plus_plus",
    216: "stop_cancel", 217: "stop", 218: "check", 219: "info", 220: "cross", 221: "play",
    222: "save", 223: "save_as", 224: "bug", 225: "exit", 226: "plus", 227: "minus",
    228: "home",
}

# Colours of the built-in images, as (red, green, blue, alpha).
INK = (0x20, 0x20, 0x20, 255)
WHITE = (0xFF, 0xFF, 0xFF, 255)
BLUE = (0x1E, 0x5A, 0xC8, 255)
LIGHT_BLUE = (0xDC, 0xEA, 0xFA, 255)
GREEN = (0x1C, 0x9C, 0x2C, 255)
RED = (0xD8, 0x1C, 0x1C, 255)
AMBER = (0xE0, 0xB5, 0x21, 255)
ORANGE = (0xF0, 0x82, 0x14, 255)
YELLOW = (0xFF, 0xE4, 0x00, 255)
TAN = (0xE8, 0xBE, 0x58, 255)
DARK_TAN = (0xB8, 0x8A, 0x2C, 255)
GREY = (0x80, 0x80, 0x80, 255)
LIGHT_GREY = (0xD4, 0xD4, 0xD4, 255)
SKIN = (0xF0, 0xC0, 0x90, 255)
BROWN = (0x8C, 0x3C, 0x18, 255)

BASE_PALETTE = {
    "main": INK, "ink": INK, "knock": WHITE, "knock_dark": INK, "paper": WHITE,
    "light": LIGHT_GREY, "accent": BLUE, "accent2": GREEN, "screen": WHITE,
    "glass": LIGHT_BLUE, "dark": INK, "wood": SKIN, "label_line": GREY, "prompt": INK,
}

# Built-in image name -> (design, palette changes).
IMAGES = {
    "aim_offline": ("crosshair", {"main": GREY, "accent": GREY}),
    "annotation_16": ("speech", {"main": (0xF6, 0xE3, 0x7A, 255), "ink": INK}),
    "arrow_up_down_12": ("arrow_up_down", {"main": BLUE}),
    "arrow_up_down_16": ("arrow_up_down", {"main": BLUE}),
    "attention_12": ("attention", {"main": AMBER, "knock": INK}),
    "attention_16": ("attention", {"main": AMBER, "knock": INK}),
    "attention_24": ("attention", {"main": AMBER, "knock": INK}),
    "attention_red_12": ("attention", {"main": RED}),
    "attention_red_16": ("attention", {"main": RED}),
    "attention_red_24": ("attention", {"main": RED}),
    "average_12": ("average", {"accent": RED}),
    "bar_graph_16": ("bar_graph", {"main": BLUE}),
    "black_check_16": ("check", {}),
    "browser_12_12": ("browser", {}),
    "browser_16": ("browser", {}),
    "browser_16_16": ("browser", {}),
    "bug_12": ("bug", {"main": BROWN}),
    "bug_16": ("bug", {"main": BROWN}),
    "bug_24": ("bug", {"main": BROWN}),
    "calc_16": ("calculator", {"paper": LIGHT_GREY, "accent": (0x6C, 0x9A, 0x5C, 255)}),
    "catalog_16": ("catalog", {"main": BROWN, "knock": TAN}),
    "check2_12_12": ("check_bold", {}),
    "check_green_12": ("check", {"main": GREEN}),
    "check_green_16": ("check", {"main": GREEN}),
    "closed_folder_12": ("folder_closed", {"main": TAN, "knock_dark": DARK_TAN}),
    "configuration_12_12": ("gear", {"main": (0x50, 0x5A, 0x6E, 255)}),
    "configuration_16_16": ("gear", {"main": (0x50, 0x5A, 0x6E, 255)}),
    "connect_16": ("plug", {"main": INK, "accent": GREEN}),
    "cross_12_12": ("cross", {}),
    "cross_16_16": ("cross", {}),
    "cursor_16": ("cursor", {"accent": RED}),
    "dnd_schematic": ("drag_schematic", {}),
    "document_16": ("document", {}),
    "document_new_16": ("document_new", {"accent": GREEN}),
    "down_arrow_12": ("arrow_down", {}),
    "down_arrow_16": ("arrow_down", {}),
    "edit_16": ("edit", {"main": ORANGE}),
    "execute_12": ("execute", {"accent": GREEN}),
    "execute_16": ("execute", {"accent": GREEN}),
    "exit_16": ("exit", {"main": INK, "accent": RED}),
    "eye_12": ("eye", {}),
    "file_open_16": ("file_open", {"main": TAN, "dark": DARK_TAN, "accent": GREEN}),
    "filters_12_12": ("funnel", {"main": BLUE}),
    "filters_16_16": ("funnel", {"main": BLUE}),
    "find_12": ("find_bold", {}),
    "find_16": ("find", {}),
    "flag_16": ("flag", {"main": RED}),
    "float_12_12": ("float", {}),
    "floating_12": ("floating", {}),
    "ghost_16": ("ghost", {"main": (0x9C, 0xA4, 0xB8, 255)}),
    "green_check_12": ("check", {"main": GREEN}),
    "grid_16": ("grid", {"main": (0x40, 0x40, 0x40, 255)}),
    "hand_12": ("hand", {"main": SKIN}),
    "highlight_16": ("highlighter", {"main": YELLOW, "accent": YELLOW}),
    "home_12": ("home", {"main": BROWN}),
    "home_16": ("home", {"main": BROWN}),
    "iconify_12": ("minimize", {}),
    "info_16": ("info", {"main": BLUE}),
    "info_24": ("info", {"main": BLUE}),
    "info_black_16": ("info", {}),
    "input_16": ("input", {"accent": GREEN}),
    "left_arrow_12": ("arrow_left", {}),
    "left_arrow_16": ("arrow_left", {}),
    "legend_12": ("legend", {"accent": RED}),
    "maximize_12_12": ("maximize", {}),
    "measure_12": ("ruler", {"main": (0xE8, 0xC4, 0x30, 255)}),
    "measure_16": ("ruler", {"main": (0xE8, 0xC4, 0x30, 255)}),
    "menu_12_12": ("menu", {}),
    "minimize_12_12": ("minimize", {}),
    "minimize_16": ("minimize", {}),
    "minus_12": ("minus", {}),
    "minus_16": ("minus", {}),
    "move": ("move", {}),
    "network_16": ("network", {"main": BLUE}),
    "nocli_16": ("no_entry", {"main": YELLOW, "paper": INK}),
    "nocli_24": ("no_entry", {"main": YELLOW, "paper": INK}),
    "open_folder_12": ("folder_open", {"main": TAN, "dark": DARK_TAN}),
    "orange_cross_16": ("cross", {"main": AMBER}),
    "orange_cross_24": ("cross", {"main": AMBER}),
    "output_16": ("output", {"accent": BLUE}),
    "parameters_16": ("sliders_horizontal", {"accent": BLUE}),
    "pin_12_12": ("pin", {"main": RED}),
    "plot_new_12": ("plot_new_bold", {"accent": BLUE}),
    "plot_new_16": ("plot_new", {"accent": BLUE}),
    "plus_12": ("plus", {}),
    "plus_16": ("plus", {}),
    "plus_plus_16": ("plus_plus", {}),
    "question_16": ("question", {"main": BLUE}),
    "queue_12": ("queue", {"main": GREY}),
    "queue_16": ("queue", {"main": GREY}),
    "qv_image_153_32": ("drag_copy", {}),
    "qv_image_164_32": ("logo_sine", {"screen": (0x18, 0x28, 0x38, 255),
                                      "accent": (0x40, 0xE0, 0x60, 255)}),
    "ramp_down_12": ("ramp_down", {"main": GREEN}),
    "ramp_up_12": ("ramp_up", {"main": GREEN}),
    "red_cross_12": ("cross", {"main": RED}),
    "red_cross_16": ("cross", {"main": RED}),
    "red_cross_24": ("cross", {"main": RED}),
    "right_arrow_12": ("arrow_right", {}),
    "right_arrow_16": ("arrow_right", {}),
    "run_12": ("play", {"main": GREEN}),
    "run_16": ("play", {"main": GREEN}),
    "save_as_16": ("save_as", {"main": BLUE, "accent": ORANGE}),
    "save_file_16": ("save", {"main": BLUE}),
    "schematic_12": ("schematic", {}),
    "schematic_16": ("schematic", {}),
    "setup_16": ("wrench", {"main": (0x50, 0x5A, 0x6E, 255)}),
    "split_hor_12_12": ("split_horizontal", {}),
    "split_hor_16_16": ("split_horizontal", {}),
    "split_ver_12_12": ("split_vertical", {}),
    "split_ver_16_16": ("split_vertical", {}),
    "star_16": ("star", {"main": (0xF2, 0xB8, 0x10, 255)}),
    "stop_12": ("stop", {"main": RED}),
    "stop_16": ("stop", {"main": RED}),
    "stop_24": ("stop", {"main": RED}),
    "stop_cancel_16": ("stop_cancel", {"main": RED, "paper": WHITE}),
    "switch_off_12": ("power", {"main": RED}),
    "switch_off_16": ("power", {"main": RED}),
    "switch_on_12": ("power", {"main": GREEN}),
    "switch_on_16": ("power", {"main": GREEN}),
    "switch_on_off_16": ("power", {}),
    "tab_16": ("tab", {"main": (0x40, 0x50, 0x70, 255)}),
    "tab_add_16": ("tab_add", {"main": (0x40, 0x50, 0x70, 255), "accent": GREEN}),
    "tab_remove_16": ("tab_remove", {"main": (0x40, 0x50, 0x70, 255), "accent": RED}),
    "terminal_16": ("terminal", {"screen": INK, "prompt": (0x40, 0xE0, 0x60, 255)}),
    "thunder_16": ("lightning", {"main": ORANGE}),
    "tool_bar_16": ("tool_bar", {}),
    "trash_12": ("trash", {"main": GREY}),
    "trash_16": ("trash", {"main": GREY}),
    "undo_16": ("undo", {"main": BLUE}),
    "unzoom_16": ("unzoom", {}),
    "up_arrow_12": ("arrow_up", {}),
    "up_arrow_16": ("arrow_up", {}),
    "wviewer_16": ("viewer", {}),
    "zoom_in_16": ("zoom_in", {}),
    "zoom_next_16": ("zoom_next", {}),
    "zoom_out_16": ("zoom_out", {}),
    "zoom_prev_16": ("zoom_prev", {}),
    "zoom_x_16": ("zoom_x", {}),
    "zoom_y_16": ("zoom_y", {}),
}


def glyph_uses():
    """character code -> list of (glyph size class, side of the id's image or None)."""
    sides = {}
    for entry in IMAGE_IDS.split(";"):
        ident, name, side = entry.split()
        sides[int(ident)] = int(side)
    uses = {}
    for size, text in GLYPH_CLASSES.items():
        for item in text.split():
            ident, code = (int(v) for v in item.split(":"))
            uses.setdefault(code, []).append((size, sides.get(ident)))
    return uses


def image_sides():
    """image name -> side in pixels."""
    out = {}
    for entry in IMAGE_IDS.split(";"):
        _, name, side = entry.split()
        out[name] = int(side)
    return out
