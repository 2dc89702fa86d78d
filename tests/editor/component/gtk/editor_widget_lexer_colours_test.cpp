// The stock lexers on screen: per language a sample in the widget, set up as the editor sets
// up the language (lexer, properties, keyword lists, the colours of its styles), painted
// under X and read back: the ink of a keyword, a comment and a third run each in the colour
// of its style.
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/component/lexers/editor_lexer_languages.h"
#include "editor_widget_fixture.h"

namespace editor_widget_lexer_colours_test
{

namespace
{

using editor_widget_fixture::cEditorWidgetFixture;
namespace languages = editor_lexer_languages;

// A run of a sample: its text (first occurrence) and the colour slot its ink must have.
struct cColourProbe
{
    const char* text;
    int slot;
};

struct cColourSample
{
    const char* language;
    const char* text;
    std::vector<cColourProbe> probes;
};

constexpr int lexerColoursText = languages::text_colours;

const cColourSample lexerColourSamples[] = {
    // The null lexer colours nothing, whatever the text looks like.
    {"null", "def run(): # note\n", {{"def", lexerColoursText}, {"# note", lexerColoursText}}},
    {"python",
     "def run(x):  # note\n    return 'text'\n",
     {{"def", 0}, {"# note", 7}, {"'text'", 9}}},
    {"cpp", "int main() { // note\n    return 42;\n}\n", {{"int", 0}, {"// note", 7}, {"42", 10}}},
    {"xml",
     "<item id=\"1\">text</item>\n<!-- note -->\n",
     {{"item", 0}, {"<!-- note -->", 11}, {"text", lexerColoursText}}},
    {"tcl",
     "proc go {} {\n    puts \"hi\"\n}\n# note\n",
     {{"proc", 0}, {"# note", 7}, {"\"hi\"", 9}}},
    {"matlab",
     "function r = f(x)\n  % note\n  r = 'text';\nend\n",
     {{"function", 0}, {"% note", 7}, {"'text'", 9}}},
    {"verilog",
     "module m;\n  // note\n  initial $display(x);\nendmodule\n",
     {{"module", 0}, {"// note", 7}, {"$display", 12}}},
    {"vhdl",
     "entity e is -- note\n  port (q : out bit);\nend;\n",
     {{"entity", 0}, {"-- note", 7}, {"bit", 12}}},
    {"cmake", "# note\nset(x \"text\")\n", {{"set", 0}, {"# note", 7}, {"x", lexerColoursText}}},
};

class cLexerColoursTest : public cEditorWidgetFixture
{
protected:
    cLexerColoursTest()
    {
        windowWidth = 560;
        windowHeight = 280;
    }

    // The language as the editor sets it up, with a font large enough for glyphs whose
    // strokes cover whole pixels.
    void setUpLanguage(const languages::cLanguage& language)
    {
        send(SCI_STYLESETSIZE, STYLE_DEFAULT, 18);
        send(SCI_STYLESETFORE, STYLE_DEFAULT, languages::textForeground);
        send(SCI_STYLESETBACK, STYLE_DEFAULT, languages::textBackground);
        send(SCI_STYLECLEARALL);
        send(SCI_SETLEXER, static_cast<uptr_t>(language.lexer));
        for (const auto& [key, value] : language.properties)
            send(SCI_SETPROPERTY, reinterpret_cast<uptr_t>(key.c_str()),
                 reinterpret_cast<sptr_t>(value.c_str()));
        for (const auto& [set, words] : language.keywords)
            sendText(SCI_SETKEYWORDS, static_cast<uptr_t>(set), words);
        for (const languages::cStyleColours& colours : language.colours) {
            send(SCI_STYLESETFORE, static_cast<uptr_t>(colours.style),
                 languages::foregroundOf(colours.foreground));
            send(SCI_STYLESETBACK, static_cast<uptr_t>(colours.style),
                 languages::backgroundOf(colours.background));
        }
    }

    // The most inked pixel of the run's box (farthest from the white ground): the colour of
    // a glyph's fully covered stroke. Null when the box holds no ink.
    static unsigned inkOf(const qvtest::cScreenShot& shot, int left, int right, int top, int bottom,
                          int& inked)
    {
        unsigned ink = 0xFFFFFF;
        int most = 0;
        inked = 0;
        for (int x = left; x < right; ++x) {
            for (int y = top; y < bottom; ++y) {
                const unsigned pixel = shot.pixel(x, y) & 0xFFFFFF;
                const int depth = 3 * 255 - static_cast<int>((pixel & 0xFF) +
                                                             ((pixel >> 8) & 0xFF) + (pixel >> 16));
                inked += depth > 96 ? 1 : 0;
                if (depth > most) {
                    most = depth;
                    ink = pixel;
                }
            }
        }
        return ink;
    }
    static bool closeTo(unsigned pixel, unsigned colour)
    {
        for (int shift = 0; shift < 24; shift += 8) {
            const int a = static_cast<int>((pixel >> shift) & 0xFF);
            const int b = static_cast<int>((colour >> shift) & 0xFF);
            if (std::abs(a - b) > 0x30)
                return false;
        }
        return true;
    }
};

TEST_F(cLexerColoursTest, KeywordsCommentsAndRunsInTheColoursOfTheirStyles)
{
    for (const cColourSample& sample : lexerColourSamples) {
        SCOPED_TRACE(sample.language);
        setUpLanguage(languages::editorLanguage(sample.language));
        load(sample.text);
        // The caret's black bar away from the runs: on the empty last line.
        send(SCI_DOCUMENTEND);
        // Painting styles what it shows: no COLOURISE here.
        ASSERT_TRUE(qvtest::drainMainLoop());
        const qvtest::cScreenShot shot(textWindow());
        const std::string text = sample.text;
        const int row = rowHeight();
        for (const cColourProbe& probe : sample.probes) {
            SCOPED_TRACE(probe.text);
            const size_t at = text.find(probe.text);
            ASSERT_NE(at, std::string::npos);
            const auto from = static_cast<long long>(at);
            const auto to = from + static_cast<long long>(std::string(probe.text).size());
            const int top = static_cast<int>(send(SCI_POINTYFROMPOSITION, 0, from));
            int inked = 0;
            const unsigned ink = inkOf(shot, xAt(from), xAt(to), top, top + row, inked);
            const unsigned expected = languages::foregroundOf(probe.slot);
            EXPECT_GT(inked, 10) << "no glyphs drawn";
            EXPECT_TRUE(closeTo(ink, expected))
                << std::hex << "ink 0x" << ink << ", style colour 0x" << expected;
        }
    }
}

}  // namespace

}  // namespace editor_widget_lexer_colours_test
