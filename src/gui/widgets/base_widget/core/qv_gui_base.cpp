// Colour, key and locale helpers of the widget toolkit.
#include "gui/widgets/base_widget/core/qv_gui_base.h"

#include <gdk/gdk.h>
#include <gdk/gdkkeysyms.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "base/text/qv_string.h"

namespace
{

int clampChannel(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, 0, 255));
}

// trunc() of a real channel value, saturated; NaN counts as 0.
int clampRealChannel(double value)
{
    if (std::isnan(value))
        return 0;
    value = std::trunc(value);
    if (value <= 0.0)
        return 0;
    if (value >= 255.0)
        return 255;
    return static_cast<int>(value);
}

unsigned rgb(int red, int green, int blue)
{
    return static_cast<unsigned>(blue) << 16 | static_cast<unsigned>(green) << 8 |
           static_cast<unsigned>(red);
}

int redOf(unsigned colour)
{
    return static_cast<int>(colour & 0xFF);
}
int greenOf(unsigned colour)
{
    return static_cast<int>((colour >> 8) & 0xFF);
}
int blueOf(unsigned colour)
{
    return static_cast<int>((colour >> 16) & 0xFF);
}

int hexDigit(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

// Key values whose code point the built-in mapping knows: Latin-1, keypad characters and
// the direct Unicode range of key values.
unsigned builtInKeyValueToUnicode(unsigned keyValue)
{
    if ((keyValue >= 0x20 && keyValue <= 0x7E) || (keyValue >= 0xA0 && keyValue <= 0xFF))
        return keyValue;
    if ((keyValue & 0xFF000000u) == 0x01000000u) {
        const unsigned code = keyValue & 0x00FFFFFFu;
        return code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF) ? code : 0;
    }
    switch (keyValue) {
    case GDK_KEY_KP_Space:
        return ' ';
    case GDK_KEY_KP_Tab:
        return '\t';
    case GDK_KEY_KP_Enter:
        return '\r';
    case GDK_KEY_KP_Equal:
        return '=';
    default:
        break;
    }
    if (keyValue >= GDK_KEY_KP_Multiply && keyValue <= GDK_KEY_KP_9)
        return keyValue - 0xFF80;  // the keypad block mirrors "*" to "9" of ASCII
    return 0;
}

std::atomic<cQvGuiBase::keyValueToUnicodeFunction> keyValueMapping{nullptr};

}  // namespace

unsigned cQvGuiBase::composeColour(int red, int green, int blue)
{
    return rgb(clampChannel(red), clampChannel(green), clampChannel(blue));
}

unsigned cQvGuiBase::composeColour(int red, int green, int blue, int alpha)
{
    return composeColour(red, green, blue) | static_cast<unsigned>(clampChannel(alpha)) << 24;
}

unsigned cQvGuiBase::colourFromRgb(unsigned char red, unsigned char green, unsigned char blue,
                                   unsigned char alpha)
{
    return rgb(red, green, blue) | static_cast<unsigned>(alpha) << 24;
}

void cQvGuiBase::decomposeColour(unsigned colour, int& red, int& green, int& blue)
{
    red = redOf(colour);
    green = greenOf(colour);
    blue = blueOf(colour);
}

void cQvGuiBase::decomposeColour(unsigned colour, int& alpha, int& red, int& green, int& blue)
{
    alpha = static_cast<int>(colour >> 24);
    decomposeColour(colour, red, green, blue);
}

void cQvGuiBase::decomposeColour(unsigned colour, double& alpha, double& red, double& green,
                                 double& blue)
{
    constexpr double scale = 0.00392156862745098;
    alpha = (colour >> 24) * scale;
    red = redOf(colour) * scale;
    green = greenOf(colour) * scale;
    blue = blueOf(colour) * scale;
}

unsigned cQvGuiBase::inverseRGB(unsigned colour)
{
    return rgb(blueOf(colour), greenOf(colour), redOf(colour));
}

unsigned cQvGuiBase::get32col(const GdkColor* colour)
{
    if (colour == nullptr)
        return 0;
    return rgb(colour->red >> 8, colour->green >> 8, colour->blue >> 8);
}

unsigned cQvGuiBase::get32col(const GdkColor& colour)
{
    return get32col(&colour);
}

void cQvGuiBase::initGtkCol(GdkColor& gdkColour, unsigned colour)
{
    gdkColour.red = static_cast<guint16>(redOf(colour) * 256);
    gdkColour.green = static_cast<guint16>(greenOf(colour) * 256);
    gdkColour.blue = static_cast<guint16>(blueOf(colour) * 256);
}

void cQvGuiBase::pcols(GtkStyle*) {}

unsigned cQvGuiBase::mixColours(unsigned a, unsigned b)
{
    return rgb((redOf(a) + redOf(b)) >> 1, (greenOf(a) + greenOf(b)) >> 1,
               (blueOf(a) + blueOf(b)) >> 1);
}

unsigned cQvGuiBase::mixColours(unsigned a, unsigned b, double t)
{
    const auto mix = [t](int ca, int cb) { return clampRealChannel((1.0 - t) * ca + t * cb); };
    return rgb(mix(redOf(a), redOf(b)), mix(greenOf(a), greenOf(b)), mix(blueOf(a), blueOf(b)));
}

unsigned cQvGuiBase::mixColoursIntWeight(int red1, int green1, int blue1, int red2, int green2,
                                         int blue2, int weight)
{
    const auto mix = [weight](long long c1, long long c2) {
        return clampChannel(((255 - weight) * c1 + weight * c2) >> 8);
    };
    return rgb(mix(red1, red2), mix(green1, green2), mix(blue1, blue2));
}

unsigned cQvGuiBase::mixColoursWithAlpha(unsigned background, unsigned foreground, double scale)
{
    const unsigned n = foreground >> 24;
    if (n == 0)
        return foreground & 0x00FFFFFF;
    const double c = scale <= 0.0 ? n : n / scale;
    const auto mix = [c](int bg, int fg) { return clampRealChannel((1.0 - c) * bg + c * fg); };
    return rgb(mix(redOf(background), redOf(foreground)),
               mix(greenOf(background), greenOf(foreground)),
               mix(blueOf(background), blueOf(foreground)));
}

unsigned cQvGuiBase::multiplyColour(unsigned colour, double factor)
{
    return multiplyColour(redOf(colour), greenOf(colour), blueOf(colour), factor);
}

unsigned cQvGuiBase::multiplyColour(int red, int green, int blue, double factor)
{
    return rgb(clampRealChannel(factor * red), clampRealChannel(factor * green),
               clampRealChannel(factor * blue));
}

unsigned cQvGuiBase::addColourToBg(int red, int green, int blue, int bgRed, int bgGreen, int bgBlue,
                                   double factor)
{
    const auto add = [factor](int c, int bg) {
        return clampRealChannel(bg + std::trunc(factor * c));
    };
    return rgb(add(red, bgRed), add(green, bgGreen), add(blue, bgBlue));
}

unsigned cQvGuiBase::modifyColor(unsigned colour, int delta)
{
    return rgb(clampChannel(static_cast<long long>(redOf(colour)) + delta),
               clampChannel(static_cast<long long>(greenOf(colour)) + delta),
               clampChannel(static_cast<long long>(blueOf(colour)) + delta));
}

double cQvGuiBase::computeLuminosity(int red, int green, int blue)
{
    return (red + green + blue) * 0.00130719;
}

double cQvGuiBase::getColourContrast(unsigned a, unsigned b)
{
    return 0.5 * std::abs(redOf(a) - redOf(b)) + 1.0 * std::abs(greenOf(a) - greenOf(b)) +
           0.0 * std::abs(blueOf(a) - blueOf(b));
}

unsigned cQvGuiBase::computeTextColor(unsigned background)
{
    return 0.5 * redOf(background) + greenOf(background) < 192.0 ? 0xFFFFFFu : 0u;
}

unsigned cQvGuiBase::convertColorToGrey(unsigned a, unsigned b)
{
    const unsigned v = static_cast<unsigned>(redOf(a) + greenOf(a) + blueOf(a) + redOf(b) +
                                             greenOf(b) + blueOf(b)) /
                       6;
    return v * 0x010101u;
}

int cQvGuiBase::convertColorToGrey(unsigned char& red, unsigned char& green, unsigned char& blue,
                                   unsigned colour)
{
    return convertColorToGrey(red, green, blue, static_cast<unsigned char>(redOf(colour)),
                              static_cast<unsigned char>(greenOf(colour)),
                              static_cast<unsigned char>(blueOf(colour)));
}

int cQvGuiBase::convertColorToGrey(unsigned char& red, unsigned char& green, unsigned char& blue,
                                   unsigned char red2, unsigned char green2, unsigned char blue2)
{
    const int v = (red + green + blue + red2 + green2 + blue2) / 6;
    red = green = blue = static_cast<unsigned char>(v);
    return v;
}

bool cQvGuiBase::parseColourString(unsigned& colour, const std::string& text)
{
    if (text.empty())
        return false;
    if (text[0] == '#' && text.size() >= 7) {
        int channel[3] = {0, 0, 0};
        bool ok = true;
        for (int i = 0; i < 3 && ok; ++i) {
            const int high = hexDigit(text[1 + 2 * i]);
            const int low = hexDigit(text[2 + 2 * i]);
            ok = high >= 0 && low >= 0;
            channel[i] = high * 16 + low;
        }
        if (ok) {
            colour = 0xFF000000u | rgb(channel[0], channel[1], channel[2]);
            return true;
        }
    }
    std::string lower = text;
    for (char& ch : lower)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (lower == "red")
        colour = 0xFF0000FFu;
    else if (lower == "green")
        colour = 0xFF00FF00u;
    else if (lower == "blue")
        colour = 0xFFFF0000u;
    else
        return false;
    return true;
}

std::string cQvGuiBase::colourToString(unsigned colour)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (int channel : {redOf(colour), greenOf(colour), blueOf(colour)}) {
        text += digits[channel >> 4];
        text += digits[channel & 0xF];
    }
    return text;
}

namespace
{

bool isBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}

void skipBlanks(const char*& cursor)
{
    while (isBlank(*cursor))
        ++cursor;
}

// Decimal digits at the cursor; false (cursor unchanged) without a digit or on overflow.
bool readUnsigned(const char*& cursor, uint64_t& value)
{
    const char* p = cursor;
    uint64_t result = 0;
    while (*p >= '0' && *p <= '9') {
        const unsigned digit = static_cast<unsigned>(*p - '0');
        if (result > (UINT64_MAX - digit) / 10)
            return false;
        result = result * 10 + digit;
        ++p;
    }
    if (p == cursor)
        return false;
    value = result;
    cursor = p;
    return true;
}

// One colour line of an XPM colour table: symbol, "c", then "#" and hexadecimal pairs
// (first pair lowest byte) or "None".
bool parseXpmColourLine(const char* line, uint64_t charsPerPixel, bool grey, unsigned greyColour,
                        bool swapRedBlue, std::map<std::string, unsigned>& colours)
{
    if (line == nullptr)
        return false;
    const char* cursor = line;
    std::string symbol;
    for (uint64_t i = 0; i < charsPerPixel; ++i) {
        if (*cursor == '\0')
            return false;
        symbol += *cursor++;
    }
    skipBlanks(cursor);
    if (*cursor != 'c' && *cursor != 'C')
        return false;
    ++cursor;
    skipBlanks(cursor);
    if (*cursor == '#') {
        ++cursor;
        uint64_t value = 0;
        int pairs = 0;
        while (hexDigit(cursor[0]) >= 0) {
            if (hexDigit(cursor[1]) < 0) {
                ++cursor;  // a trailing single digit is consumed but not counted
                break;
            }
            const uint64_t byte =
                static_cast<uint64_t>(hexDigit(cursor[0]) * 16 + hexDigit(cursor[1]));
            if (pairs < 8)
                value |= byte << (8 * pairs);
            ++pairs;
            cursor += 2;
        }
        if (pairs == 0)
            return false;
        unsigned colour = static_cast<unsigned>(value & 0xFFFFFF);
        if (swapRedBlue)
            colour = rgb(blueOf(colour), greenOf(colour), redOf(colour));
        if (grey)
            colour = cQvGuiBase::convertColorToGrey(colour, greyColour);
        colours.emplace(symbol, colour);
        return true;
    }
    std::string word;
    while (*cursor != '\0' && !isBlank(*cursor))
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(*cursor++)));
    return word == "none";
}

}  // namespace

bool cQvGuiBase::parseXpmColorMap(const char* const* xpm, bool grey, unsigned greyColour,
                                  std::map<std::string, unsigned>& colours, uint64_t& width,
                                  uint64_t& height, uint64_t& colourCount, uint64_t& charsPerPixel,
                                  bool swapRedBlue)
{
    if (xpm == nullptr || xpm[0] == nullptr)
        return false;
    const char* cursor = xpm[0];
    uint64_t* header[4] = {&width, &height, &colourCount, &charsPerPixel};
    for (uint64_t* value : header) {
        skipBlanks(cursor);
        if (!readUnsigned(cursor, *value))
            return false;
    }
    for (uint64_t i = 1; i <= colourCount; ++i) {
        if (!parseXpmColourLine(xpm[i], charsPerPixel, grey, greyColour, swapRedBlue, colours))
            return false;
    }
    return true;
}

void cQvGuiBase::computeKeyString(const GdkEventKey* event, qvSystemSettings::key_code_type& key,
                                  std::string& text)
{
    if (event == nullptr) {
        key = qvSystemSettings::key_character;
        text.clear();
        return;
    }
    computeKeyCode(event->keyval, event->state, key, text);
}

void cQvGuiBase::computeKeyCode(unsigned keyValue, unsigned modifierState,
                                qvSystemSettings::key_code_type& key, std::string& text)
{
    using namespace qvSystemSettings;
    const bool shift = (modifierState & GDK_SHIFT_MASK) != 0;
    const bool control = (modifierState & GDK_CONTROL_MASK) != 0;
    const bool alt = (modifierState & GDK_MOD1_MASK) != 0;
    key = key_character;
    text.clear();
    switch (keyValue) {
    case GDK_KEY_space:
        key = key_space;
        return;
    case GDK_KEY_ISO_Left_Tab:
        key = key_shift_tab;
        return;
    case GDK_KEY_BackSpace:
        key = key_backspace;
        return;
    case GDK_KEY_Tab:
        key = shift ? key_shift_tab : key_tab;
        return;
    case GDK_KEY_Return:
        key = key_return;
        return;
    case GDK_KEY_Escape:
        key = key_escape;
        return;
    case GDK_KEY_Home:
        key = key_home;
        return;
    case GDK_KEY_Left:
        key = key_left;
        return;
    case GDK_KEY_Up:
        key = key_up;
        return;
    case GDK_KEY_Right:
        key = key_right;
        return;
    case GDK_KEY_Down:
        key = key_down;
        return;
    case GDK_KEY_Page_Up:
        key = key_page_up;
        return;
    case GDK_KEY_Page_Down:
        key = key_page_down;
        return;
    case GDK_KEY_End:
        key = key_end;
        return;
    case GDK_KEY_Insert:
        key = key_insert;
        return;
    case GDK_KEY_KP_F2:
    case GDK_KEY_F2:
        key = shift ? key_shift_f2 : key_f2;
        return;
    case GDK_KEY_KP_F3:
    case GDK_KEY_F3:
        key = shift ? key_shift_f3 : key_f3;
        return;
    case GDK_KEY_Shift_L:
    case GDK_KEY_Shift_R:
        key = key_shift;
        return;
    case GDK_KEY_Control_L:
    case GDK_KEY_Control_R:
        key = key_ctrl;
        return;
    case GDK_KEY_Alt_L:
    case GDK_KEY_Alt_R:
        key = key_alt;
        return;
    case GDK_KEY_Delete:
        key = key_delete;
        return;
    default:
        break;
    }
    text = unicodeToUtf8(keyValueToUnicode(keyValue));
    if (control)
        key = key_ctrl;
    else if (shift)
        key = alt ? key_shift_alt : key_shift;
    else if (alt)
        key = key_alt;
}

void cQvGuiBase::setKeyValueToUnicodeFunction(keyValueToUnicodeFunction function)
{
    keyValueMapping.store(function);
}

unsigned cQvGuiBase::keyValueToUnicode(unsigned keyValue)
{
    const keyValueToUnicodeFunction function = keyValueMapping.load();
    return function != nullptr ? function(keyValue) : builtInKeyValueToUnicode(keyValue);
}

std::string cQvGuiBase::unicodeToUtf8(unsigned code)
{
    std::string text;
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return text;
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
    return text;
}

bool cQvGuiBase::isAsciiCharacter(int ch)
{
    return ch == '\t' || ch == '\n' || ch == '\r' || (ch >= 32 && ch <= 126);
}

bool cQvGuiBase::checkIfLocaleUsesCommaDecimalSeparator()
{
    try {
        std::ostringstream stream;
        stream.imbue(std::locale(""));
        stream << 1.23;
        return stream.str().find(',') != std::string::npos;
    } catch (const std::runtime_error&) {
        return false;
    }
}

std::string cQvGuiBase::getCurrentLocale()
{
    return std::string();
}

double cQvGuiBase::getOsXVersion()
{
    return 0.0;
}

void cQvGuiBase::getVersion(const char* text, int& major, int& minor, int& micro)
{
    major = minor = micro = 0;
    if (text == nullptr)
        return;
    std::vector<qv3::cQvString> pieces;
    qv3::cQvString(text).splitString(pieces, '.');
    if (pieces.size() < 3)
        return;
    int* outputs[3] = {&major, &minor, &micro};
    // A part that is not a number leaves its 0.
    for (int i = 0; i < 3; ++i)
        if (!pieces[i].toInt(*outputs[i]))
            *outputs[i] = 0;
}
