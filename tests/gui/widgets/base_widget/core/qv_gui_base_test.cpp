// Colour arithmetic, colour text, keys and version text of cQvGuiBase; the colour wheel.
#include <gdk/gdk.h>
#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "gui/widgets/base_widget/core/colour_list.h"
#include "gui/widgets/base_widget/core/qv_gui_base.h"
#include "support/scoped_environment.h"

namespace qv_gui_base_test
{

namespace
{

using qvSystemSettings::key_code_type;

// Colour text written by colourToString reads back as the same colour with alpha 255.
TEST(GuiBaseColourText, RoundTripsThroughText)
{
    const unsigned colours[] = {0x000000, 0xFFFFFF, 0x0F0F0F, 0x8000FF, 0x123456, 0x00A0B0};
    for (unsigned colour : colours) {
        unsigned parsed = 0;
        ASSERT_TRUE(cQvGuiBase::parseColourString(parsed, "#" + cQvGuiBase::colourToString(colour)))
            << std::hex << colour;
        EXPECT_EQ(parsed, 0xFF000000u | colour) << std::hex << colour;
    }
}

// colourToString writes red, green, blue as six lower-case digits without "#".
TEST(GuiBaseColourText, WritesSixLowerCaseDigits)
{
    const struct
    {
        unsigned colour;
        const char* text;
    } cases[] = {
        {0x000F0F0F, "0f0f0f"}, {0x00FFFFFF, "ffffff"}, {0x008000FF, "ff0080"},
        {0xFF000000, "000000"}, {0x00010203, "030201"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cQvGuiBase::colourToString(c.colour), c.text) << std::hex << c.colour;
}

// Colour text: "#RRGGBB" (rest ignored) or the three colour words; anything else fails.
TEST(GuiBaseColourText, ParsesHexAndWords)
{
    const struct
    {
        const char* text;
        bool ok;
        unsigned colour;
    } cases[] = {
        {"#00ff80", true, 0xFF80FF00},
        {"#00FF80", true, 0xFF80FF00},
        {"#00ff80zz", true, 0xFF80FF00},
        {"GREEN", true, 0xFF00FF00},
        {"Red", true, 0xFF0000FF},
        {"blue", true, 0xFFFF0000},
        {"#12", false, 0},
        {"white", false, 0},
        {"", false, 0},
        {"#00gg00", false, 0},
        {"#00ff8", false, 0},
        {" red", false, 0},
    };
    for (const auto& c : cases) {
        unsigned colour = 0xDEADBEEF;
        EXPECT_EQ(cQvGuiBase::parseColourString(colour, c.text), c.ok) << c.text;
        EXPECT_EQ(colour, c.ok ? c.colour : 0xDEADBEEF) << c.text;
    }
}

// Channels saturate at 0 and 255 where the arithmetic leaves the byte range.
TEST(GuiBaseColourArithmetic, SaturatesInsteadOfWrapping)
{
    EXPECT_EQ(cQvGuiBase::composeColour(300, 0, 0), 0x0000FFu);
    EXPECT_EQ(cQvGuiBase::composeColour(-5, 256, 7, 999), 0xFF07FF00u);
    EXPECT_EQ(cQvGuiBase::multiplyColour(0x00000080u, 3.0), 0x0000FFu);
    EXPECT_EQ(cQvGuiBase::multiplyColour(0x00804020u, -1.0), 0u);
    EXPECT_EQ(cQvGuiBase::mixColours(0x000000u, 0xC8C8C8u, 2.0), 0xFFFFFFu);
    EXPECT_EQ(cQvGuiBase::mixColours(0xC8C8C8u, 0x000000u, 2.0), 0x000000u);
    EXPECT_EQ(cQvGuiBase::addColourToBg(200, 10, 0, 100, 10, 5, 1.0), 0x0514FFu);
    EXPECT_EQ(cQvGuiBase::addColourToBg(0, 0, 200, 0, 0, 100, -1.0), 0x000000u);
    // Foreground alpha 0x40 against a scale of 32 weighs it twice.
    EXPECT_EQ(cQvGuiBase::mixColoursWithAlpha(0x000000u, 0x40C8C8C8u, 32.0), 0xFFFFFFu);
    EXPECT_EQ(cQvGuiBase::mixColoursWithAlpha(0xC8C8C8u, 0x40000000u, 32.0), 0x000000u);
    EXPECT_EQ(cQvGuiBase::modifyColor(0xF0F0F0u, 32), 0xFFFFFFu);
    EXPECT_EQ(cQvGuiBase::modifyColor(0x101010u, -32), 0x000000u);
}

// The ordinary results of the arithmetic, with opaque (alpha 0) results.
TEST(GuiBaseColourArithmetic, MixesAndConverts)
{
    const struct
    {
        const char* what;
        unsigned result;
        unsigned expected;
    } cases[] = {
        {"half mix", cQvGuiBase::mixColours(0x80000000u, 0x00FF0203u), 0x7F0101u},
        {"mix t=0", cQvGuiBase::mixColours(0x123456u, 0xABCDEFu, 0.0), 0x123456u},
        {"mix t=1", cQvGuiBase::mixColours(0x123456u, 0xABCDEFu, 1.0), 0xABCDEFu},
        {"mix t=0.5", cQvGuiBase::mixColours(0x000000u, 0xC8C8C8u, 0.5), 0x646464u},
        {"int weight 255", cQvGuiBase::mixColoursIntWeight(0, 0, 0, 255, 255, 255, 255), 0xFEFEFEu},
        {"int weight 0", cQvGuiBase::mixColoursIntWeight(255, 0, 0, 0, 0, 0, 0), 0x0000FEu},
        {"alpha 0 is foreground", cQvGuiBase::mixColoursWithAlpha(0x999999u, 0x00123456u, 255.0),
         0x123456u},
        {"alpha half", cQvGuiBase::mixColoursWithAlpha(0x000000u, 0x40C8C8C8u, 128.0), 0x646464u},
        {"multiply", cQvGuiBase::multiplyColour(100, 50, 20, 0.5), 0x0A1932u},
        {"modify", cQvGuiBase::modifyColor(0x102030u, 0x20), 0x304050u},
        {"inverse", cQvGuiBase::inverseRGB(0x80112233u), 0x332211u},
        {"grey", cQvGuiBase::convertColorToGrey(0x000000u, 0x0C0C0Cu), 0x060606u},
        {"text on cyan", cQvGuiBase::computeTextColor(0x00FFFF00u), 0u},
        {"text on magenta", cQvGuiBase::computeTextColor(0x00FF00FFu), 0xFFFFFFu},
        {"text at 192", cQvGuiBase::computeTextColor(0x0000C000u), 0u},
        {"text at 191", cQvGuiBase::computeTextColor(0x0000BF00u), 0xFFFFFFu},
        {"text ignores blue", cQvGuiBase::computeTextColor(0x00FF0000u), 0xFFFFFFu},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.what;
    EXPECT_DOUBLE_EQ(cQvGuiBase::getColourContrast(0x000000u, 0xFFFFFFu), 382.5);
    EXPECT_NEAR(cQvGuiBase::computeLuminosity(255, 255, 255), 1.0, 1e-4);
}

// Splitting a colour word and the GDK colour record conversions.
TEST(GuiBaseColourArithmetic, SplitsAndConvertsGdkColours)
{
    int alpha = 0, red = 0, green = 0, blue = 0;
    cQvGuiBase::decomposeColour(0x80102030u, alpha, red, green, blue);
    EXPECT_EQ((std::array<int, 4>{alpha, red, green, blue}),
              (std::array<int, 4>{0x80, 0x30, 0x20, 0x10}));
    double a = 0, r = 0, g = 0, b = 0;
    cQvGuiBase::decomposeColour(0xFF0000FFu, a, r, g, b);
    EXPECT_DOUBLE_EQ(a, 1.0);
    EXPECT_DOUBLE_EQ(r, 1.0);
    EXPECT_DOUBLE_EQ(g, 0.0);

    GdkColor gdk{};
    gdk.pixel = 77;
    cQvGuiBase::initGtkCol(gdk, 0x00FF8001u);
    EXPECT_EQ(gdk.red, 256);
    EXPECT_EQ(gdk.green, 0x8000);
    EXPECT_EQ(gdk.blue, 0xFF00);
    EXPECT_EQ(gdk.pixel, 77u);
    gdk.red = 0xAB12;
    gdk.green = 0x00FF;
    gdk.blue = 0xFFFF;
    EXPECT_EQ(cQvGuiBase::get32col(gdk), 0xFF00ABu);
    EXPECT_EQ(cQvGuiBase::get32col(static_cast<const GdkColor*>(nullptr)), 0u);
}

struct cXpmResult
{
    bool ok;
    uint64_t width, height, count, charsPerPixel;
    std::map<std::string, unsigned> colours;
};

cXpmResult parseXpm(const std::vector<const char*>& lines, bool grey = false,
                    unsigned greyColour = 0, bool swap = false)
{
    cXpmResult result{};
    result.ok =
        cQvGuiBase::parseXpmColorMap(lines.data(), grey, greyColour, result.colours, result.width,
                                     result.height, result.count, result.charsPerPixel, swap);
    return result;
}

// XPM colour lines: "#" pairs with red lowest, "None" leaves the symbol out, the first
// definition of a symbol wins, a blank is a symbol like any other.
TEST(GuiBaseXpm, ReadsColourTable)
{
    const cXpmResult r = parseXpm(
        {"16 8 5 1 3 4", "a c None", "b c #102030", "  c #ffFFff", "b c #000000", "d\tC\t#10203"});
    EXPECT_TRUE(r.ok);
    EXPECT_EQ((std::array<uint64_t, 4>{r.width, r.height, r.count, r.charsPerPixel}),
              (std::array<uint64_t, 4>{16, 8, 5, 1}));
    const std::map<std::string, unsigned> expected = {
        {"b", 0x302010u}, {" ", 0xFFFFFFu}, {"d", 0x002010u}};
    EXPECT_EQ(r.colours, expected);
}

// Options: two characters per pixel, swapped red and blue, grey conversion.
TEST(GuiBaseXpm, AppliesSymbolWidthSwapAndGrey)
{
    EXPECT_EQ(parseXpm({"1 1 1 2", "ab c #102030"}).colours,
              (std::map<std::string, unsigned>{{"ab", 0x302010u}}));
    EXPECT_EQ(parseXpm({"1 1 1 1", "x c #102030"}, false, 0, true).colours,
              (std::map<std::string, unsigned>{{"x", 0x102030u}}));
    EXPECT_EQ(parseXpm({"1 1 1 1", "x c #0C0C0C"}, true, 0x000000u).colours,
              (std::map<std::string, unsigned>{{"x", 0x060606u}}));
}

// Malformed headers and colour lines fail; lines read before the failure stay.
TEST(GuiBaseXpm, FailsOnMalformedLines)
{
    const struct
    {
        std::vector<const char*> lines;
        size_t kept;
    } cases[] = {
        {{"16 16 3"}, 0},
        {{"16 x 1 1", "a c None"}, 0},
        {{"1 1 2 1", "a c #000000", "b c black"}, 1},
        {{"1 1 2 1", "a c #000000", "b m #000000"}, 1},
        {{"1 1 1 1", "a c #1"}, 0},
        {{"1 1 1 1", "a c Nonesuch"}, 0},
        {{"1 1 1 3", "ab"}, 0},
        {{"99999999999999999999 1 1 1", "a c None"}, 0},
    };
    for (const auto& c : cases) {
        const cXpmResult r = parseXpm(c.lines);
        EXPECT_FALSE(r.ok) << c.lines[0] << " / " << c.lines.back();
        EXPECT_EQ(r.colours.size(), c.kept) << c.lines.back();
    }
}

struct cKeyCase
{
    unsigned keyValue;
    unsigned state;
    key_code_type code;
    const char* text;
};

// Key values and modifiers give the toolkit key code and the key text as UTF-8.
TEST(GuiBaseKeys, MapsKeyValuesToCodesAndText)
{
    using namespace qvSystemSettings;
    const cKeyCase cases[] = {
        {GDK_KEY_a, 0, key_character, "a"},
        {GDK_KEY_a, GDK_CONTROL_MASK | GDK_SHIFT_MASK, key_ctrl, "a"},
        {GDK_KEY_A, GDK_SHIFT_MASK, key_shift, "A"},
        {GDK_KEY_a, GDK_SHIFT_MASK | GDK_MOD1_MASK, key_shift_alt, "a"},
        {GDK_KEY_a, GDK_MOD1_MASK, key_alt, "a"},
        {GDK_KEY_a, GDK_MOD1_MASK | GDK_CONTROL_MASK, key_ctrl, "a"},
        {GDK_KEY_space, GDK_CONTROL_MASK, key_space, ""},
        {GDK_KEY_Tab, 0, key_tab, ""},
        {GDK_KEY_Tab, GDK_SHIFT_MASK, key_shift_tab, ""},
        {GDK_KEY_ISO_Left_Tab, 0, key_shift_tab, ""},
        {GDK_KEY_BackSpace, 0, key_backspace, ""},
        {GDK_KEY_Return, GDK_SHIFT_MASK, key_return, ""},
        {GDK_KEY_Escape, 0, key_escape, ""},
        {GDK_KEY_Home, 0, key_home, ""},
        {GDK_KEY_End, 0, key_end, ""},
        {GDK_KEY_Left, 0, key_left, ""},
        {GDK_KEY_Right, 0, key_right, ""},
        {GDK_KEY_Up, 0, key_up, ""},
        {GDK_KEY_Down, 0, key_down, ""},
        {GDK_KEY_Page_Up, 0, key_page_up, ""},
        {GDK_KEY_Page_Down, 0, key_page_down, ""},
        {GDK_KEY_Insert, 0, key_insert, ""},
        {GDK_KEY_Delete, 0, key_delete, ""},
        {GDK_KEY_F2, 0, key_f2, ""},
        {GDK_KEY_KP_F2, GDK_SHIFT_MASK, key_shift_f2, ""},
        {GDK_KEY_F3, GDK_SHIFT_MASK, key_shift_f3, ""},
        {GDK_KEY_KP_F3, 0, key_f3, ""},
        {GDK_KEY_Shift_R, 0, key_shift, ""},
        {GDK_KEY_Control_L, GDK_SHIFT_MASK, key_ctrl, ""},
        {GDK_KEY_Alt_R, 0, key_alt, ""},
        // Keypad Return and arrows are characters, not special keys.
        {GDK_KEY_KP_Enter, 0, key_character, "\r"},
        {GDK_KEY_KP_Left, 0, key_character, ""},
        {GDK_KEY_KP_5, 0, key_character, "5"},
        // Keys that are no character give no text (never the key value's low byte).
        {GDK_KEY_F5, 0, key_character, ""},
        {GDK_KEY_Menu, GDK_CONTROL_MASK, key_ctrl, ""},
        {GDK_KEY_eacute, 0, key_character, "\xC3\xA9"},
        {0x010020AC, 0, key_character, "\xE2\x82\xAC"},  // key value of U+20AC
    };
    for (const auto& c : cases) {
        key_code_type code = key_escape;
        std::string text = "stale";
        cQvGuiBase::computeKeyCode(c.keyValue, c.state, code, text);
        EXPECT_EQ(code, c.code) << std::hex << c.keyValue;
        EXPECT_EQ(text, c.text) << std::hex << c.keyValue;
    }
}

// A GDK key event goes through the same conversion; a null event gives code 0, no text.
TEST(GuiBaseKeys, ReadsGdkKeyEvents)
{
    GdkEventKey event{};
    event.keyval = GDK_KEY_s;
    event.state = GDK_CONTROL_MASK;
    key_code_type code = qvSystemSettings::key_escape;
    std::string text;
    cQvGuiBase::computeKeyString(&event, code, text);
    EXPECT_EQ(code, qvSystemSettings::key_ctrl);
    EXPECT_EQ(text, "s");
    cQvGuiBase::computeKeyString(nullptr, code, text);
    EXPECT_EQ(code, qvSystemSettings::key_character);
    EXPECT_EQ(text, "");
}

unsigned fakeCyrillicMapping(unsigned keyValue)
{
    return keyValue == GDK_KEY_Cyrillic_a ? 0x430u : 0u;
}

// An installed key mapping (GDK's own, in the program) decides the text of a key.
TEST(GuiBaseKeys, UsesTheInstalledKeyMapping)
{
    key_code_type code{};
    std::string text;
    cQvGuiBase::computeKeyCode(GDK_KEY_Cyrillic_a, 0, code, text);
    EXPECT_EQ(text, "");
    cQvGuiBase::setKeyValueToUnicodeFunction(&fakeCyrillicMapping);
    cQvGuiBase::computeKeyCode(GDK_KEY_Cyrillic_a, 0, code, text);
    EXPECT_EQ(text, "\xD0\xB0");
    cQvGuiBase::setKeyValueToUnicodeFunction(nullptr);
    cQvGuiBase::computeKeyCode(GDK_KEY_a, 0, code, text);
    EXPECT_EQ(text, "a");
}

// UTF-8 of code points at the length boundaries; invalid code points give no text.
TEST(GuiBaseKeys, EncodesUtf8)
{
    const struct
    {
        unsigned code;
        const char* text;
    } cases[] = {
        {0x41, "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0x110000, ""},
        {0xD800, ""},
        {0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cQvGuiBase::unicodeToUtf8(c.code), c.text) << std::hex << c.code;
}

// Tab, line feed, carriage return and 32..126 are ASCII text characters.
TEST(GuiBaseKeys, RecognisesAsciiCharacters)
{
    const struct
    {
        int ch;
        bool ascii;
    } cases[] = {{'\t', true}, {'\n', true}, {'\r', true}, {31, false},  {32, true},
                 {126, true},  {127, false}, {0, false},   {200, false}, {-1, false}};
    for (const auto& c : cases)
        EXPECT_EQ(cQvGuiBase::isAsciiCharacter(c.ch), c.ascii) << c.ch;
}

// Version text: three pieces or more give major, minor, micro; fewer give zeros.
TEST(GuiBaseLocale, ReadsVersionText)
{
    const struct
    {
        const char* text;
        int major, minor, micro;
    } cases[] = {
        {"2.10", 0, 0, 0},    {"2.10.3.4", 2, 10, 3},   {nullptr, 0, 0, 0}, {"1.x.3", 1, 0, 3},
        {"#a.2.3", 10, 2, 3}, {" 2 . 4 . 6 ", 2, 4, 6}, {"", 0, 0, 0},
    };
    for (const auto& c : cases) {
        int major = -1, minor = -1, micro = -1;
        cQvGuiBase::getVersion(c.text, major, minor, micro);
        EXPECT_EQ((std::array<int, 3>{major, minor, micro}),
                  (std::array<int, 3>{c.major, c.minor, c.micro}))
            << (c.text ? c.text : "null");
    }
}

// The C locale writes a decimal point; the platform queries give their fixed answers.
TEST(GuiBaseLocale, AnswersLocaleQueries)
{
    {
        const qvtest::cScopedEnvironment locale("LC_ALL", "C");
        EXPECT_FALSE(cQvGuiBase::checkIfLocaleUsesCommaDecimalSeparator());
    }
    EXPECT_EQ(cQvGuiBase::getCurrentLocale(), "");
    EXPECT_EQ(cQvGuiBase::getOsXVersion(), 0.0);
}

// The wheel spreads consecutive indices by a third; floor lifts every channel.
TEST(ColourList, HandsOutWheelColours)
{
    const struct
    {
        unsigned index;
        int floor;
        unsigned colour;
    } cases[] = {
        {0, 0, 0xFFFF0000},  {1, 0, 0xFF0000FF},  {2, 0, 0xFF00FF00},   {3, 0, 0xFFD4002A},
        {18, 0, 0xFFFF0000}, {19, 0, 0xFF0000FF}, {0, 100, 0xFFFF6464}, {1, 100, 0xFF6464FF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(colourList::get_colour_from_list(c.index, 255, c.floor), c.colour)
            << c.index << " floor " << c.floor;
    EXPECT_EQ(colourList::compute_sum_of_channel_values(0xFF010203u), 6u);

    colourList::current_colour_index = 0;
    EXPECT_EQ(colourList::get_colour_from_list(), 0xFF0000FFu);
    EXPECT_EQ(colourList::get_colour_from_list(), 0xFF00FF00u);
    EXPECT_EQ(colourList::current_colour_index, 2u);
}

}  // namespace

}  // namespace qv_gui_base_test
