// The stock lexers, language by language: the style of every byte and the fold level of every
// line of short snippets, each with LF and with CR LF line ends; registration under the
// published numbers and names; restarting at a line whose state is stored.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "editor/component/editor_lexer_catalogue.h"
#include "editor/component/lexers/editor_lexer_test_support.h"

namespace editor_lexers_test
{

namespace
{

using editor_lexer_test_support::cLexerCase;
using editor_lexer_test_support::cLexerHarness;
using editor_lexer_test_support::expectLexes;

// The sample with every LF as CR LF and every second line end as a lone CR instead.
std::string withCrLfTwice(const std::string& text)
{
    std::string out;
    int count = 0;
    for (const char c : text) {
        if (c == '\n')
            out += ++count % 2 == 0 ? "\r" : "\r\n";
        else
            out += c;
    }
    return out;
}

// keywords only as whole words; strings with escapes and prefixes; an unterminated string up to its line end; numbers with exponents, hexadecimal exponents, digit separators and suffixes; documentation comments and their keywords; a directive continued over a line end with a comment in it; braces and a multi-line comment fold; a raw string over two lines; conditional blocks fold
const cLexerCase cppLexerCases[] = {
    {"int intx = x_int + int_;\n", "5550bbbb0a0bbbbb0a0bbbba0", "0 0"},
    {"s = \"a\\\"b\" + 'c' + L\"w\" + u8\"x\";\n", "b0a06666660a07770a066660a066666a0", "0 0"},
    {"t = \"open\nu = 1;\n", "b0a0ccccccb0a04a0", "0 0 0"},
    {"f = 1.5e-3 + 0x1Fp+2 + 1'000u + .5f;\n", "b0a04444440a044444440a04444440a0444a0", "0 0"},
    {"/** Doc @param x */ y; // tail\n/// line doc\n",
     "33333333iiiiii333330ba022222222fffffffffffff", "0 0 0"},
    {"#define MAX(a, b) \\\n  ((a) > (b)) /* why */\nx;\n",
     "99999999999999999999999999999999991111111119ba0", "0 0 0 0"},
    {"void f() {\n  if (a) { b(); }\n}\n", "55550baa0a000550aba0a0baaa0a0a0", "0h 1 1 0"},
    {"/* one\n   two */\nz;\n", "11111111111111110ba0", "0h 1 0 0"},
    {"r = R\"d(raw )\" still\nend)d\";\n", "b0a0kkkkkkkkkkkkkkkkkkkkkkka0", "0 0 0"},
    {"#ifdef A\n#else\n#endif\n", "9999999999999999999999", "0h 1 1 0"}};

// keywords only as whole words; strings with escapes and prefixes; an unterminated string; numbers; decorators, function names, block comments; a multi-line string and indentation fold; comment lines fold
const cLexerCase pythonLexerCases[] = {
    {"if x in y: pass\nifx = inx\n", "550b0550ba055550bbb0a0bbb0", "0 0 0w"},
    {"s = 'it\\'s' + \"q\\\"\" + rb'\\d' + f\"{x}\"\n", "b0a044444440a0333330a04444440a03333330",
     "0 0w"},
    {"t = \"open\nu = 1\n", "b0a0ddddddb0a020", "0 0 0w"},
    {"n = 1.5e-3 + 0x1F + 1_000j + .5\n", "b0a02222220a022220a02222220a0220", "0 0w"},
    {"@property\ndef name(self): ## block\n    return None  # tail\n",
     "fffffffff055509999abbbbaa0ccccccccc000055555505555001111111", "0 0h 4 0w"},
    {"class A:\n    \"\"\"Doc\n    more\"\"\"\n    x = 1\n\ny = 2\n",
     "5555508a0000077777777777777777700000b0a0200b0a020", "0h 4h 5 4 0w 0 0w"},
    {"# one\n# two\nz = 3\n", "111111111111b0a020", "0h 1 0 0w"}};

// the declaration, tags, attributes, strings and entities; unquoted values, an empty-element tag, a comment over two lines; CDATA; a declaration with a ">" inside a quoted text; a value over two lines
const cLexerCase xmlLexerCases[] = {
    {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root a=\"1\" b='x &amp; y'>text &lt; "
     "more</root>\n",
     "ccccc8333333386666683333333386666666dd01111183866683877777777777100000aaaa0000011111110",
     "0 0 0"},
    {"<list>\n  <item n=5 v=abc/>\n  <!-- a\n  comment -->\n</list>\n",
     "111111000111118385838jjjbb00099999999999999999999011111110", "0h 1 1 1 1 0"},
    {"<a><![CDATA[ <b> ]]></a>\n", "111hhhhhhhhhhhhhhhhh11110", "0 0"},
    {"<!DOCTYPE r [ <!ENTITY e \"v>\"> ]>\n<r/>\n", "lllllllllllllllllllllllllllllllll011bb0",
     "0 0 0"},
    {"<a x=\"open\nvalue\">\n</a>\n", "118386666666666661011110", "0h 1 1 0"}};

// a quoted word with escapes and a variable, a comment after ";"; options, a command in brackets, numbers; comment and box comment lines, variables in braces; a quoted word over two lines; the expansion
const cLexerCase tclLexerCases[] = {
    {"set x \"a \\\"q\\\" $y\"; # note\n", "ccc070555555555885601111111", "0 0"},
    {"proc p {a} {\n    puts -nonewline [format %d 1.5e3]\n}\n",
     "cccc0706760600000cccc0aaaaaaaaaa06cccccc0670333336060", "0 0 0 0"},
    {"# comment\n## box\nforeach i $list { lappend out ${i}x }\n",
     "2222222222kkkkkkkccccccc07088888060ccccccc0777099997060", "0 0 0 0"},
    {"set s \"open\nstill\" ; set t 2\n", "ccc070544445555555060ccc07030", "0 0 0"},
    {"{*}$args\n", "bbb888880", "0 0"},
    // A backslash at a comment's end continues the comment on the next line.
    {"# a \\\n\"still comment\nset x 1\n", "222222222222222222222ccc07030", "0 0 0 0"}};

// the transpose told from strings, doubled quotes; numbers; nested block comments; blocks fold to "end" (not an "end" inside parentheses); a shell command and a string open at the line end
const cLexerCase matlabLexerCases[] = {
    {"x = a' + b.' + 'it''s' + \"q\"\"t\";\n", "706076060766060555555506088888860", "0 0"},
    {"% note\ny = 1.5e-3 + 0x1F + 2i;\n", "1111111706033333306033330603360", "0 0 0"},
    {"%{\nouter\n%{\ninner\n%}\nstill\n%}\nz = 1;\n", "1111111111111111111111111111117060360",
     "0 0 0 0 0 0 0 0 0"},
    {"function r = f(x)\n  if x(end) > 0, r = 1; end\n  for k = 1:3\n    r = r + k;\n  end\nend\n",
     "4444444407060767600044076444606036070603604440004440706036300000706070607600044404440",
     "0h 1 1h 2 2 1 0"},
    {"!ls -l\ns = 'open\n", "22222227060555550", "0 0 0"}};

// keywords and a module fold; sized and based numbers, reals; an unterminated string; comments; system tasks of list 1 and others, a block fold; compiler directives
const cLexerCase verilogLexerCases[] = {
    {"module m(input wire a, output reg b);\nendmodule\n",
     "5555550ba88888055550ba088888808880baa05555555550", "0h 1 0"},
    {"x = 8'hFF + 4'sb10xz + 'd7 + 1.5e-3 + 1_000;\n",
     "b0a0444440a0444444440a04440a04444440a044444a0", "0 0"},
    {"s = \"a\\\"b\"; t = \"open\n", "b0a0666666a0b0a0cccccc", "0 0"},
    {"/* a\n   b */ //! bang\n// line\n", "111111111111033333333322222222", "0h 1 0 0"},
    {"always @(posedge clk) begin\n  $display(\"%d\", x); $custom(y);\nend\n",
     "5555550aa55555550bbba05555500077777777a6666a0baa0bbbbbbbabaa05550", "0h 1 1 0"},
    {"`ifdef SIM\n`define W 8\n`endif\n", "9999990bbb099999990b0409999990", "0 0 0 0"}};

// keywords in any letter case, types; numbers with bases; doubled quotes, a character literal, an unterminated string; attributes after a tick, standard functions, "elsif" heading its part; block and line comments, comment lines fold; "begin" heading the statements
const cLexerCase vhdlLexerCases[] = {
    {"signal S : STD_LOGIC_VECTOR(7 downto 0) := X\"0F\";\n",
     "88888806050dddddddddddddddd53088888803505503333350", "0 0"},
    {"x <= 16#FF# + 2#1010# + 1.5E-3 + 1_000; -- note\n",
     "605503333330503333333050333333050333335011111111", "0 0"},
    {"r <= \"a\"\"b\" & 'c' & \"open\n", "60550444444050444050777777", "0 0"},
    {"if clk'event and rising_edge(clk) then\n  q <= d;\nelsif rst = '1' then\n  q <= '0';\nend "
     "if;\n",
     "8806665aaaaa09990bbbbbbbbbbb56665088880006055065088888066605044408888000605504445088808850",
     "0h 1 0h 1 1 0"},
    {"/* block\n   comment */ --! bang\n-- one\n-- two\na <= b;\n",
     "ffffffffffffffffffffff02222222221111111111111160550650", "0 0 0h 1 0 0"},
    {"architecture rtl of e is\n  signal s : bit;\nbegin\n  s <= '1';\nend architecture;\n",
     "88888888888806660880608800088888806050ddd50888880006055044450888088888888888850",
     "0h 1 0h 1 1 0"}};

// commands in any letter case, a variable in a string, numbers; the block commands and a string over two lines; bracket comments; variables
const cLexerCase cmakeLexerCases[] = {
    {"project(Demo VERSION 1.2)\nSET(x \"a ${y} b\" 12)\n",
     "555555500000000000000eee00555000222dddd2220ee00", "0 0 0"},
    {"if(A)\n  message(\"open\nstring\")\nelseif(B)\nendif()\n",
     "bb00000055555550222222222222200bbbbbb0000bbbbb000", "0 0 0 0 0 0"},
    {"# line\n#[==[ bracket\n]] still ]==] add_library(z)\n",
     "11111111111111111111111111111111110555555555550000", "0 0 0 0"},
    {"foreach(i ${list})\n  "
     "my_func(${i}_${j})\nendforeach()\nwhile(1)\nendwhile()\nmacro(m)\nendmacro()\n",
     "aaaaaaa000777777700000000000077770777700aaaaaaaaaa000999990e0099999999000ccccc0000cccccccc00"
     "0",
     "0 0 0 0 0 0 0 0"}};

// Folding where the editor's properties leave "fold" off, with "fold" on: braces and comment
// runs in Tcl, block commands in CMake ("elseif" stays inside its block).
const cLexerCase foldedLexerCases[] = {
    {"# a\n# b\nproc p {} {\n  set x {y}\n}\n", "", "0h 1 0h 1 1 0"},
    {"if(A)\n  set(x 1)\nelseif(B)\nendif()\n\nforeach(i l)\nendforeach()\n", "",
     "0h 1 1 1 0w 0h 1 0"},
};

// One sample per language, edited and styled again from the edit's line.
const std::pair<const char*, const char*> editedSamples[] = {
    {"cpp", "int a; /* x\n y */ char* s = R\"q(\n)\" )q\";\n#define A \\\n  B // c\nvoid f() {\n  "
            "g(\"s\\\n t\");\n}\n"},
    {"python", "def f():\n    '''doc\n    more'''\n    s = \"a\\\nb\"\n    return 1\n"},
    {"xml", "<a x=\"1\n2\">\n<!-- c\n-->\n<!DOCTYPE d [\n<!ENTITY e 'v'>\n]>\n</a>\n"},
    {"tcl", "proc p {a} {\n  puts \"x\n y\"\n  set b \\\n  # not a comment\n}\n"},
    {"matlab", "function f\n%{\nc\n%}\nx = [1, ...\n 2];\nend\n"},
    {"verilog", "module m;\n/* c\n d */\nbegin\nend\nendmodule\n"},
    {"vhdl", "entity e is\nend;\narchitecture a of e is\nbegin\n/* c\n*/\nend;\n"},
    {"cmake", "set(x \"a\nb\")\n#[[ c\n]]\nif(x)\nendif()\n"},
};

}  // namespace

TEST(EditorStockLexers, FoldsWithTheFoldProperty)
{
    expectLexes("tcl+fold", foldedLexerCases[0]);
    expectLexes("cmake+fold", foldedLexerCases[1]);
}

// An edit restyles from its line on, with the state stored for the line before it; the result
// equals styling the edited text from its start, whatever byte was typed where.
TEST(EditorStockLexers, RestylingAfterAnEditEqualsStylingAfresh)
{
    for (const auto& [language, sample] : editedSamples) {
        const std::string text = sample;
        for (size_t at = 0; at <= text.size(); ++at) {
            for (const char typed : {'x', '"', '\n', '*', '{', '#'}) {
                SCOPED_TRACE(std::string(language) + " at " + std::to_string(at) + " typed " +
                             typed);
                cLexerHarness edited{std::string(language)};
                edited.load(text);
                edited.colouriseAll();
                const char insert[2] = {typed, 0};
                edited.send(SCI_INSERTTEXT, at, reinterpret_cast<sptr_t>(insert));
                // The edit's line and those after it are styled again, not the text above.
                EXPECT_EQ(edited.send(SCI_GETENDSTYLED),
                          edited.send(SCI_POSITIONFROMLINE,
                                      static_cast<uptr_t>(edited.send(SCI_LINEFROMPOSITION, at))));
                edited.colouriseAll();
                cLexerHarness fresh{std::string(language)};
                std::string changed = text;
                changed.insert(at, 1, typed);
                fresh.load(changed);
                fresh.colouriseAll();
                ASSERT_EQ(edited.styles(), fresh.styles());
                ASSERT_EQ(edited.levels(), fresh.levels());
            }
        }
    }
}

// Keyword lists set after the text was styled: the text is styled again with them; a word in
// two lists takes the style of the earlier; the letter case counts as the language says.
TEST(EditorStockLexers, KeywordListsChangedAfterStyling)
{
    struct cListCase
    {
        const char* language;
        int firstList;
        int secondList;
        int firstStyle;
        int secondStyle;
        int otherStyle;
        bool caseBlind;
    };
    const cListCase listCases[] = {
        {"tcl", 4, 5, 16, 17, 7, false},    {"verilog", 1, 3, 7, 19, 11, false},
        {"vhdl", 5, 6, 13, 14, 6, true},    {"cpp", 1, 3, 16, 19, 11, false},
        {"python", 0, 1, 5, 14, 11, false},
    };
    for (const cListCase& listCase : listCases) {
        SCOPED_TRACE(listCase.language);
        cLexerHarness harness{std::string(listCase.language)};
        harness.load("alpha beta ALPHA gamma\n");
        harness.colouriseAll();
        const auto setList = [&](int list, const char* words) {
            harness.send(SCI_SETKEYWORDS, static_cast<uptr_t>(list),
                         reinterpret_cast<sptr_t>(words));
            harness.colouriseAll();
        };
        setList(listCase.firstList, "alpha beta");
        setList(listCase.secondList, "beta gamma");
        EXPECT_EQ(harness.style(0), listCase.firstStyle);
        EXPECT_EQ(harness.style(6), listCase.firstStyle);
        EXPECT_EQ(harness.style(11),
                  listCase.caseBlind ? listCase.firstStyle : listCase.otherStyle);
        EXPECT_EQ(harness.style(17), listCase.secondStyle);
        setList(listCase.firstList, "alpha");
        EXPECT_EQ(harness.style(6), listCase.secondStyle);
        setList(listCase.secondList, "");
        EXPECT_EQ(harness.style(6), listCase.otherStyle);
        EXPECT_EQ(harness.style(17), listCase.otherStyle);
    }
}

// Styling in pieces of a few bytes gives what styling at once gives.
TEST(EditorStockLexers, StylingInPiecesEqualsStylingAtOnce)
{
    for (const auto& [language, sample] : editedSamples) {
        SCOPED_TRACE(language);
        const std::string text = withCrLfTwice(sample);
        cLexerHarness whole{std::string(language)};
        whole.load(text);
        whole.colouriseAll();
        cLexerHarness pieces{std::string(language)};
        pieces.load(text);
        for (int position = 0; position <= pieces.length(); position += 7)
            pieces.send(SCI_COLOURISE, static_cast<uptr_t>(pieces.send(SCI_GETENDSTYLED)),
                        position);
        pieces.colouriseAll();
        EXPECT_EQ(pieces.styles(), whole.styles());
        EXPECT_EQ(pieces.levels(), whole.levels());
    }
}

TEST(EditorStockLexers, RegisteredUnderTheirNumbersAndNames)
{
    const std::pair<int, const char*> stock[] = {{1, "null"},     {2, "python"}, {3, "cpp"},
                                                 {5, "xml"},      {25, "tcl"},   {32, "matlab"},
                                                 {56, "verilog"}, {64, "vhdl"},  {80, "cmake"}};
    for (const auto& [number, name] : stock) {
        EXPECT_EQ(qv3::editorLexerCatalogue::nameOf(number), name);
        EXPECT_EQ(qv3::editorLexerCatalogue::numberOf(name), number);
        cLexerHarness harness{std::string("null")};
        harness.send(SCI_SETLEXERLANGUAGE, 0, reinterpret_cast<sptr_t>(name));
        EXPECT_EQ(harness.send(SCI_GETLEXER), number);
    }
    // The null lexer styles everything 0 and folds nothing.
    cLexerHarness plain{std::string("null")};
    plain.load("int x; // c\n{\n}\n");
    plain.colouriseAll();
    EXPECT_EQ(plain.styles(), std::string(plain.styles().size(), '0'));
    EXPECT_EQ(plain.levels(), "0 0 0 0");
}

TEST(EditorStockLexers, CppSnippets)
{
    for (const cLexerCase& lexerCase : cppLexerCases)
        expectLexes("cpp", lexerCase);
}

TEST(EditorStockLexers, PythonSnippets)
{
    for (const cLexerCase& lexerCase : pythonLexerCases)
        expectLexes("python", lexerCase);
}

TEST(EditorStockLexers, XmlSnippets)
{
    for (const cLexerCase& lexerCase : xmlLexerCases)
        expectLexes("xml", lexerCase);
}

TEST(EditorStockLexers, TclSnippets)
{
    for (const cLexerCase& lexerCase : tclLexerCases)
        expectLexes("tcl", lexerCase);
}

TEST(EditorStockLexers, MatlabSnippets)
{
    for (const cLexerCase& lexerCase : matlabLexerCases)
        expectLexes("matlab", lexerCase);
}

TEST(EditorStockLexers, VerilogSnippets)
{
    for (const cLexerCase& lexerCase : verilogLexerCases)
        expectLexes("verilog", lexerCase);
}

TEST(EditorStockLexers, VhdlSnippets)
{
    for (const cLexerCase& lexerCase : vhdlLexerCases)
        expectLexes("vhdl", lexerCase);
}

TEST(EditorStockLexers, CmakeSnippets)
{
    for (const cLexerCase& lexerCase : cmakeLexerCases)
        expectLexes("cmake", lexerCase);
}

}  // namespace editor_lexers_test
