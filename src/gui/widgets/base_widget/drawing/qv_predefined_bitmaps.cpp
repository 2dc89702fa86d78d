// The id table of the predefined bitmaps, their companion ids and the pixel copies.
#include "gui/widgets/base_widget/drawing/qv_predefined_bitmaps.h"

#include <algorithm>
#include <cstring>

using namespace qvPredefinedBitmaps;

namespace
{

constexpr int noImage = -1;

struct cIdEntry
{
    int image;      // built_in_image, or noImage
    unsigned mark;  // mark_type, or 0
};

// Row i is predefined bitmap id i.
const cIdEntry idTable[lastImageId + 1] = {
    {noImage, 0},                                                 // 0
    {img_configuration_12_12, 0},                                 // 1
    {img_filters_12_12, 0},                                       // 2
    {img_save_as_16, 0},                                          // 3
    {img_save_file_16, qvPredefinedBitmaps::mark_choice},         // 4
    {img_exit_16, 0},                                             // 5
    {img_file_open_16, 0},                                        // 6
    {img_document_16, qvPredefinedBitmaps::mark_choice},          // 7
    {img_undo_16, 0},                                             // 8
    {img_tab_add_16, 0},                                          // 9
    {img_tab_add_16, qvPredefinedBitmaps::mark_choice},           // 10
    {img_plot_new_16, 0},                                         // 11
    {img_grid_16, 0},                                             // 12
    {img_tab_16, 0},                                              // 13
    {img_tab_16, qvPredefinedBitmaps::mark_choice},               // 14
    {img_tab_remove_16, 0},                                       // 15
    {img_tab_remove_16, qvPredefinedBitmaps::mark_choice},        // 16
    {img_unzoom_16, 0},                                           // 17
    {img_zoom_in_16, 0},                                          // 18
    {img_zoom_out_16, 0},                                         // 19
    {img_zoom_next_16, 0},                                        // 20
    {img_zoom_prev_16, 0},                                        // 21
    {img_zoom_x_16, 0},                                           // 22
    {img_zoom_y_16, 0},                                           // 23
    {img_cursor_16, 0},                                           // 24
    {img_annotation_16, 0},                                       // 25
    {img_annotation_16, qvPredefinedBitmaps::mark_choice},        // 26
    {img_move, 0},                                                // 27
    {img_bug_16, 0},                                              // 28
    {img_up_arrow_16, 0},                                         // 29
    {img_down_arrow_16, 0},                                       // 30
    {img_left_arrow_16, 0},                                       // 31
    {img_right_arrow_16, 0},                                      // 32
    {img_nocli_16, 0},                                            // 33
    {img_info_16, 0},                                             // 34
    {img_split_ver_16_16, 0},                                     // 35
    {img_split_hor_16_16, 0},                                     // 36
    {img_browser_16_16, 0},                                       // 37
    {img_edit_16, 0},                                             // 38
    {img_configuration_16_16, 0},                                 // 39
    {img_execute_16, 0},                                          // 40
    {noImage, 0},                                                 // 41
    {img_attention_red_16, qvPredefinedBitmaps::mark_choice},     // 42
    {img_info_16, qvPredefinedBitmaps::mark_choice},              // 43
    {img_red_cross_16, qvPredefinedBitmaps::mark_choice},         // 44
    {img_orange_cross_16, qvPredefinedBitmaps::mark_choice},      // 45
    {noImage, 0},                                                 // 46
    {img_attention_16, qvPredefinedBitmaps::mark_choice},         // 47
    {img_bug_16, qvPredefinedBitmaps::mark_choice},               // 48
    {img_nocli_16, qvPredefinedBitmaps::mark_choice},             // 49
    {img_info_24, 0},                                             // 50
    {img_stop_24, 0},                                             // 51
    {img_red_cross_24, 0},                                        // 52
    {img_orange_cross_24, 0},                                     // 53
    {img_attention_red_24, 0},                                    // 54
    {img_attention_24, 0},                                        // 55
    {img_bug_24, 0},                                              // 56
    {img_parameters_16, 0},                                       // 57
    {img_red_cross_16, 0},                                        // 58
    {img_orange_cross_16, 0},                                     // 59
    {img_attention_red_16, 0},                                    // 60
    {img_attention_16, 0},                                        // 61
    {img_nocli_24, 0},                                            // 62
    {img_check_green_16, 0},                                      // 63
    {img_aim_offline, 0},                                         // 64
    {img_run_16, 0},                                              // 65
    {img_parameters_16, qvPredefinedBitmaps::mark_choice},        // 66
    {img_menu_12_12, 0},                                          // 67
    {img_document_16, qvPredefinedBitmaps::mark_split},           // 68
    {img_check_green_16, 0},                                      // 69
    {img_check_green_12, 0},                                      // 70
    {img_cross_16_16, 0},                                         // 71
    {img_cross_12_12, 0},                                         // 72
    {img_maximize_12_12, 0},                                      // 73
    {img_minimize_12_12, 0},                                      // 74
    {img_split_ver_12_12, 0},                                     // 75
    {img_split_hor_12_12, 0},                                     // 76
    {img_browser_12_12, 0},                                       // 77
    {img_pin_12_12, 0},                                           // 78
    {img_float_12_12, 0},                                         // 79
    {img_menu_12_12, 0},                                          // 80
    {img_down_arrow_12, 0},                                       // 81
    {img_left_arrow_12, 0},                                       // 82
    {img_right_arrow_12, 0},                                      // 83
    {img_up_arrow_12, 0},                                         // 84
    {img_filters_16_16, 0},                                       // 85
    {img_down_arrow_16, 0},                                       // 86
    {img_left_arrow_16, 0},                                       // 87
    {img_right_arrow_16, 0},                                      // 88
    {img_up_arrow_16, 0},                                         // 89
    {img_undo_16, 0},                                             // 90
    {img_question_16, 0},                                         // 91
    {img_execute_16, 0},                                          // 92
    {img_trash_16, 0},                                            // 93
    {img_terminal_16, 0},                                         // 94
    {img_exit_16, 0},                                             // 95
    {img_red_cross_12, 0},                                        // 96
    {img_green_check_12, 0},                                      // 97
    {img_execute_12, 0},                                          // 98
    {img_browser_16, 0},                                          // 99
    {img_document_16, 0},                                         // 100
    {img_edit_16, 0},                                             // 101
    {img_bug_16, 0},                                              // 102
    {img_qv_image_164_32, 0},                                     // 103
    {img_plus_16, 0},                                             // 104
    {img_home_16, 0},                                             // 105
    {img_plot_new_16, 0},                                         // 106
    {img_file_open_16, 0},                                        // 107
    {img_qv_image_153_32, 0},                                     // 108
    {img_save_file_16, 0},                                        // 109
    {img_save_as_16, 0},                                          // 110
    {img_document_new_16, 0},                                     // 111
    {img_find_16, 0},                                             // 112
    {img_connect_16, 0},                                          // 113
    {img_check2_12_12, 0},                                        // 114
    {img_execute_16, qvPredefinedBitmaps::mark_choice},           // 115
    {img_black_check_16, 0},                                      // 116
    {img_open_folder_12, 0},                                      // 117
    {img_closed_folder_12, 0},                                    // 118
    {img_plus_12, 0},                                             // 119
    {img_minus_12, 0},                                            // 120
    {img_minus_16, 0},                                            // 121
    {img_find_12, 0},                                             // 122
    {img_calc_16, 0},                                             // 123
    {img_configuration_16_16, qvPredefinedBitmaps::mark_choice},  // 124
    {img_filters_16_16, qvPredefinedBitmaps::mark_choice},        // 125
    {img_queue_16, 0},                                            // 126
    {img_trash_16, qvPredefinedBitmaps::mark_choice},             // 127
    {img_check_green_16, qvPredefinedBitmaps::mark_choice},       // 128
    {img_queue_16, qvPredefinedBitmaps::mark_choice},             // 129
    {img_eye_12, 0},                                              // 130
    {img_attention_red_12, 0},                                    // 131
    {img_stop_16, qvPredefinedBitmaps::mark_choice},              // 132
    {img_stop_16, 0},                                             // 133
    {img_stop_12, 0},                                             // 134
    {img_measure_12, 0},                                          // 135
    {img_eye_12, 0},                                              // 136
    {img_average_12, 0},                                          // 137
    {img_average_12, 0},                                          // 138
    {img_tool_bar_16, 0},                                         // 139
    {img_setup_16, 0},                                            // 140
    {img_measure_16, 0},                                          // 141
    {img_home_12, 0},                                             // 142
    {img_ghost_16, 0},                                            // 143
    {img_switch_on_16, 0},                                        // 144
    {img_switch_on_12, 0},                                        // 145
    {img_switch_off_16, 0},                                       // 146
    {img_switch_off_12, 0},                                       // 147
    {img_ramp_up_12, 0},                                          // 148
    {img_ramp_down_12, 0},                                        // 149
    {img_switch_on_off_16, 0},                                    // 150
    {img_switch_on_off_16, qvPredefinedBitmaps::mark_choice},     // 151
    {img_network_16, 0},                                          // 152
    {img_dnd_schematic, 0},                                       // 153
    {img_attention_12, 0},                                        // 154
    {img_arrow_up_down_16, 0},                                    // 155
    {img_arrow_up_down_12, 0},                                    // 156
    {img_trash_12, 0},                                            // 157
    {noImage, 0},                                                 // 158
    {noImage, 0},                                                 // 159
    {img_legend_12, 0},                                           // 160
    {img_hand_12, 0},                                             // 161
    {img_minimize_16, 0},                                         // 162
    {img_star_16, 0},                                             // 163
    {img_wviewer_16, 0},                                          // 164
    {img_flag_16, 0},                                             // 165
    {img_iconify_12, 0},                                          // 166
    {img_floating_12, 0},                                         // 167
    {img_input_16, 0},                                            // 168
    {img_output_16, 0},                                           // 169
    {img_bar_graph_16, 0},                                        // 170
    {img_catalog_16, 0},                                          // 171
    {img_run_16, qvPredefinedBitmaps::mark_choice},               // 172
    {img_queue_16, 0},                                            // 173
    {img_queue_12, 0},                                            // 174
    {img_run_12, 0},                                              // 175
    {img_plot_new_16, qvPredefinedBitmaps::mark_choice},          // 176
    {img_info_black_16, 0},                                       // 177
    {img_schematic_16, 0},                                        // 178
    {img_bug_12, 0},                                              // 179
    {img_schematic_12, 0},                                        // 180
    {img_schematic_16, qvPredefinedBitmaps::mark_choice},         // 181
    {img_maximize_12_12, 0},                                      // 182
    {noImage, 0},                                                 // 183
    {img_plot_new_12, 0},                                         // 184
    {img_stop_cancel_16, 0},                                      // 185
    {img_output_16, qvPredefinedBitmaps::mark_choice},            // 186
    {img_pin_12_12, 0},                                           // 187
    {img_float_12_12, 0},                                         // 188
    {img_thunder_16, 0},                                          // 189
    {img_thunder_16, qvPredefinedBitmaps::mark_choice},           // 190
    {img_parameters_16, 0},                                       // 191
    {img_parameters_16, qvPredefinedBitmaps::mark_choice},        // 192
    {img_plus_plus_16, 0},                                        // 193
    {img_highlight_16, 0},                                        // 194
    {img_qv_image_164_32, 0},                                     // 195
    {img_qv_image_164_32, 0},                                     // 196
    {img_qv_image_164_32, 0},                                     // 197
    {img_qv_image_164_32, 0},                                     // 198
    {img_qv_image_164_32, 0},                                     // 199
    {img_qv_image_164_32, 0},                                     // 200
    {img_red_cross_24, 0},                                        // 201
    {noImage, 0},                                                 // 202
    {noImage, 0},                                                 // 203
    {noImage, 0},                                                 // 204
    {noImage, 0},                                                 // 205
    {noImage, 0},                                                 // 206
    {noImage, 0},                                                 // 207
    {noImage, 0},                                                 // 208
    {img_check2_12_12, 0},                                        // 209
    {noImage, 0},                                                 // 210
    {noImage, 0},                                                 // 211
    {noImage, 0},                                                 // 212
    {noImage, 0},                                                 // 213
    {noImage, 0},                                                 // 214
    {noImage, 0},                                                 // 215
    {noImage, 0},                                                 // 216
    {img_red_cross_24, 0},                                        // 217
    {img_exit_16, 0},                                             // 218
    {img_red_cross_24, 0},                                        // 219
    {noImage, 0},                                                 // 220
    {noImage, 0},                                                 // 221
    {noImage, 0},                                                 // 222
    {noImage, 0},                                                 // 223
    {noImage, 0},                                                 // 224
    {noImage, 0},                                                 // 225
    {noImage, 0},                                                 // 226
    {noImage, 0},                                                 // 227
    {noImage, 0},                                                 // 228
    {noImage, 0},                                                 // 229
    {img_find_16, 0},                                             // 230
};

const cIdEntry* findEntry(unsigned id)
{
    if (id > lastImageId || idTable[id].image == noImage) {
        return nullptr;
    }
    return &idTable[id];
}

const cBuiltInImage* findImage(unsigned id)
{
    const cIdEntry* entry = findEntry(id);
    return entry ? &builtInImages[entry->image] : nullptr;
}

unsigned channel(unsigned colour, unsigned shift)
{
    return (colour >> shift) & 0xFFu;
}

}  // namespace

namespace qvPredefinedBitmaps
{

const char* getMarkTypeText(unsigned mark)
{
    switch (mark) {
    case mark_choice:
        return "choice";
    case mark_split:
        return "split";
    default:
        return "";
    }
}

}  // namespace qvPredefinedBitmaps

void cQvPredefinedBitmaps::getImage(unsigned id, unsigned& width, unsigned& height,
                                    const unsigned char*& pixels,
                                    std::vector<unsigned>& marks) const
{
    marks.clear();
    width = 1;
    height = 1;
    pixels = nullptr;
    const cIdEntry* entry = findEntry(id);
    if (!entry) {
        return;
    }
    const cBuiltInImage& image = builtInImages[entry->image];
    width = image.width;
    height = image.height;
    pixels = image.pixels;
    if (entry->mark != 0) {
        marks.push_back(entry->mark);
    }
}

void cQvPredefinedBitmaps::getImageSize(unsigned id, unsigned& width, unsigned& height) const
{
    const cBuiltInImage* image = findImage(id);
    width = image ? image->width : 1;
    height = image ? image->height : 1;
}

bool cQvPredefinedBitmaps::checkHasFlagWithChoice(unsigned id) const
{
    const cIdEntry* entry = findEntry(id);
    return entry && entry->mark == mark_choice;
}

bool cQvPredefinedBitmaps::checkIsSplitButton(unsigned id) const
{
    const cIdEntry* entry = findEntry(id);
    return entry && entry->mark == mark_split;
}

unsigned cQvPredefinedBitmaps::getCorrespondingMask(unsigned id) const
{
    switch (id) {
    case 103:
    case 108:
        return 200;
    case 153:
    case 201:
        return 217;
    default:
        return 0;
    }
}

unsigned cQvPredefinedBitmaps::convertToSmallerBitmap(unsigned id) const
{
    switch (id) {
    case 12:
        return 226;
    case 39:
        return 1;
    case 101:
        return 225;
    case 102:
        return 179;
    case 105:
        return 142;
    case 106:
        return 184;
    case 109:
        return 229;
    case 113:
        return 224;
    case 140:
        return 227;
    case 165:
        return 228;
    default:
        return id;
    }
}

void cQvPredefinedBitmaps::copyData(unsigned id, unsigned char* rgba, unsigned char* alpha,
                                    unsigned floorColour, bool swapRedBlue) const
{
    const cBuiltInImage* image = findImage(id);
    if (!image) {
        return;
    }
    const std::size_t count = static_cast<std::size_t>(image->width) * image->height;
    const unsigned char* source = image->pixels;
    if (alpha) {
        std::memset(rgba, 0, count * 3);
        std::memset(alpha, 0, count);
        for (std::size_t i = 0; i < count; ++i) {
            std::memcpy(rgba + 3 * i, source + 4 * i, 3);
            alpha[i] = source[4 * i + 3];
        }
        return;
    }
    std::memset(rgba, 0, count * 4);
    const unsigned floorRed = channel(floorColour, 0);
    const unsigned floorGreen = channel(floorColour, 8);
    const unsigned floorBlue = channel(floorColour, 16);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* p = source + 4 * i;
        if (p[3] == 0) {
            continue;  // stays all zero: fully transparent
        }
        unsigned red = p[0];
        unsigned green = p[1];
        unsigned blue = p[2];
        if (red + green + blue < floorRed + floorGreen + floorBlue) {
            red = std::max(red, floorRed);
            green = std::max(green, floorGreen);
            blue = std::max(blue, floorBlue);
        }
        unsigned char* q = rgba + 4 * i;
        q[0] = static_cast<unsigned char>(swapRedBlue ? red : blue);
        q[1] = static_cast<unsigned char>(green);
        q[2] = static_cast<unsigned char>(swapRedBlue ? blue : red);
        q[3] = p[3];
    }
    if (checkHasFlagWithChoice(id)) {
        copyChoice(static_cast<int>(image->width), static_cast<int>(image->height), rgba, nullptr);
    }
}

void cQvPredefinedBitmaps::copyDataChangeColors(unsigned id, unsigned char* rgba,
                                                unsigned char* alpha, unsigned darkColour,
                                                bool swapRedBlue) const
{
    const cBuiltInImage* image = findImage(id);
    if (!image) {
        return;
    }
    if (alpha) {
        copyData(id, rgba, alpha, 0, swapRedBlue);
        return;
    }
    const std::size_t count = static_cast<std::size_t>(image->width) * image->height;
    std::memset(rgba, 0, count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* p = image->pixels + 4 * i;
        unsigned red = p[0];
        unsigned green = p[1];
        unsigned blue = p[2];
        if (red + green + blue < 100) {
            red = channel(darkColour, 0);
            green = channel(darkColour, 8);
            blue = channel(darkColour, 16);
        }
        unsigned char* q = rgba + 4 * i;
        q[0] = static_cast<unsigned char>(swapRedBlue ? red : blue);
        q[1] = static_cast<unsigned char>(green);
        q[2] = static_cast<unsigned char>(swapRedBlue ? blue : red);
        q[3] = p[3];
    }
}

void cQvPredefinedBitmaps::copyChoice(int width, int height, unsigned char* rgba,
                                      unsigned char* alpha) const
{
    const int bytes = alpha ? 3 : 4;
    auto put = [&](int x, int y, bool black) {
        if (x < 0 || x >= width || y < 0 || y >= height) {
            return;
        }
        const std::size_t i = static_cast<std::size_t>(y) * width + x;
        std::memset(rgba + bytes * i, 0, 3);
        const unsigned char opacity = black ? 255 : 0;
        if (alpha) {
            alpha[i] = opacity;
        } else {
            rgba[4 * i + 3] = opacity;
        }
    };
    int k = 0;
    for (; k < height && k <= 4; ++k) {
        const int y = height - 1 - k;
        put(width - 7 - k, y, false);
        for (int x = width - 6 - k; x <= width - 6 + k; ++x) {
            put(x, y, true);
        }
        put(width - 5 + k, y, false);
    }
    if (k > 0) {
        // The last row only frames the triangle from above.
        const int y = height - k;
        for (int x = width - 6 - (k - 1); x <= width - 6 + (k - 1); ++x) {
            put(x, y, false);
        }
    }
}

unsigned cQvPredefinedBitmaps::computeDrawnPixelColour(unsigned red, unsigned green, unsigned blue,
                                                       unsigned alpha, bool grey,
                                                       unsigned background, unsigned floor)
{
    const unsigned floorRed = channel(floor, 0);
    const unsigned floorGreen = channel(floor, 8);
    const unsigned floorBlue = channel(floor, 16);
    if (grey) {
        red = green = blue = (red + green + blue + floorRed + floorGreen + floorBlue) / 6;
    } else {
        red = std::max(red, floorRed);
        green = std::max(green, floorGreen);
        blue = std::max(blue, floorBlue);
    }
    auto mix = [alpha](unsigned under, unsigned over) {
        return (((255 - alpha) * under + alpha * over) >> 8) & 0xFFu;
    };
    return mix(channel(background, 0), red) | mix(channel(background, 8), green) << 8 |
           mix(channel(background, 16), blue) << 16;
}

unsigned cQvPredefinedBitmaps::computeChoiceFillColour(unsigned floor)
{
    const unsigned value = (channel(floor, 0) + channel(floor, 8) + channel(floor, 16)) / 6;
    return value * 0x010101u;
}
