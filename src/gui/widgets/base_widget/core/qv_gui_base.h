// Root of the widget toolkit's helpers: colour arithmetic on the 0xAABBGGRR colour word,
// colour text, XPM colour tables, GDK key events to toolkit key codes, locale queries.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "gui/widgets/base_widget/core/qv_system_settings_types.h"

// GDK types are only named here; the library reads their fields but links no GTK code.
typedef struct _GdkColor GdkColor;
typedef struct _GdkEventKey GdkEventKey;
typedef struct _GtkStyle GtkStyle;

// Every operation depends only on its arguments and may run on any thread. Results of the
// arithmetic are opaque (alpha byte 0); channels saturate at 0 and 255 instead of wrapping.
class cQvGuiBase
{
public:
    // Maps a GDK key value to a Unicode code point (0 when the key is no character).
    using keyValueToUnicodeFunction = unsigned (*)(unsigned keyValue);

    // Composing and splitting. Channel arguments outside 0..255 are clamped.
    static unsigned composeColour(int red, int green, int blue);
    static unsigned composeColour(int red, int green, int blue, int alpha);
    static unsigned colourFromRgb(unsigned char red, unsigned char green, unsigned char blue,
                                  unsigned char alpha);
    static void decomposeColour(unsigned colour, int& red, int& green, int& blue);
    static void decomposeColour(unsigned colour, int& alpha, int& red, int& green, int& blue);
    static void decomposeColour(unsigned colour, double& alpha, double& red, double& green,
                                double& blue);
    // Swaps the red and blue bytes and clears alpha.
    static unsigned inverseRGB(unsigned colour);
    // Colour word from the high byte of each 16-bit GDK channel; null gives 0.
    static unsigned get32col(const GdkColor* colour);
    static unsigned get32col(const GdkColor& colour);
    // Sets the GDK channels to channel x 256; the pixel field is left alone.
    static void initGtkCol(GdkColor& gdkColour, unsigned colour);
    static void pcols(GtkStyle* style);

    // Arithmetic.
    static unsigned mixColours(unsigned a, unsigned b);
    // (1 - t)·a + t·b per channel; t = 0 gives a, t = 1 gives b.
    static unsigned mixColours(unsigned a, unsigned b, double t);
    // ((255 - w)·c1 + w·c2) >> 8 per channel.
    static unsigned mixColoursIntWeight(int red1, int green1, int blue1, int red2, int green2,
                                        int blue2, int weight);
    // The foreground's alpha byte n weighs it with n / scale (n when scale <= 0); n = 0 gives
    // the foreground.
    static unsigned mixColoursWithAlpha(unsigned background, unsigned foreground, double scale);
    static unsigned multiplyColour(unsigned colour, double factor);
    static unsigned multiplyColour(int red, int green, int blue, double factor);
    static unsigned addColourToBg(int red, int green, int blue, int bgRed, int bgGreen, int bgBlue,
                                  double factor);
    // Adds delta to each channel, clamped to 0..255.
    static unsigned modifyColor(unsigned colour, int delta);
    // (red + green + blue) / 765 approximately, 0..1.
    static double computeLuminosity(int red, int green, int blue);
    // 0.5·|Δred| + |Δgreen|; blue does not count.
    static double getColourContrast(unsigned a, unsigned b);
    // White (0xFFFFFF) on dark backgrounds, black (0) otherwise.
    static unsigned computeTextColor(unsigned background);
    // Grey of the mean of the six channels of a and b.
    static unsigned convertColorToGrey(unsigned a, unsigned b);
    static int convertColorToGrey(unsigned char& red, unsigned char& green, unsigned char& blue,
                                  unsigned colour);
    static int convertColorToGrey(unsigned char& red, unsigned char& green, unsigned char& blue,
                                  unsigned char red2, unsigned char green2, unsigned char blue2);

    // Colour text: "#" and six hexadecimal digits (alpha 255), or red, green, blue in any
    // case. False and the colour unchanged for anything else.
    static bool parseColourString(unsigned& colour, const std::string& text);
    // Six lower-case hexadecimal digits, red first, without "#".
    static std::string colourToString(unsigned colour);
    // Reads the header and colour lines of XPM image data (xpm[0] the header, then one line
    // per colour) into symbol -> colour; "None" symbols get no entry. False on the first
    // malformed line; what was read before stays.
    static bool parseXpmColorMap(const char* const* xpm, bool grey, unsigned greyColour,
                                 std::map<std::string, unsigned>& colours, uint64_t& width,
                                 uint64_t& height, uint64_t& colourCount, uint64_t& charsPerPixel,
                                 bool swapRedBlue);

    // Keys. computeKeyString is called by the GTK key handlers before a key reaches a
    // widget; a null event gives code 0 and empty text. Character keys give their text as
    // UTF-8 (empty when the key value is no character).
    static void computeKeyString(const GdkEventKey* event, qvSystemSettings::key_code_type& key,
                                 std::string& text);
    static void computeKeyCode(unsigned keyValue, unsigned modifierState,
                               qvSystemSettings::key_code_type& key, std::string& text);
    // The GTK application root installs GDK's own mapping; until then key values of the
    // Latin-1 range, the keypad and the direct Unicode range are mapped here. Null restores
    // the built-in mapping. Call before other threads convert keys.
    static void setKeyValueToUnicodeFunction(keyValueToUnicodeFunction function);
    static unsigned keyValueToUnicode(unsigned keyValue);
    static std::string unicodeToUtf8(unsigned codePoint);
    static bool isAsciiCharacter(int ch);

    // Locale and platform.
    static bool checkIfLocaleUsesCommaDecimalSeparator();
    static std::string getCurrentLocale();
    // "major.minor.micro"; fewer than three pieces leave all three 0.
    static void getVersion(const char* text, int& major, int& minor, int& micro);
    static double getOsXVersion();
};
