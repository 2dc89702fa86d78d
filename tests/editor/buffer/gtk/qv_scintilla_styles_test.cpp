// Language choice and the styles layer of a buffer in a real window: the mode per file
// name, the colours, properties and keyword lists of each language read back from the
// component, two languages on screen, brace highlighting on screen, container styling and
// the completion list, and a netlist typed with CR LF styled as the same text with LF.
#include "editor/buffer/qv_scintilla_code_completion.h"
#include "qv_scintilla_fixture.h"

namespace qv_scintilla_styles_test
{

using qv_scintilla_fixture::cQvScintillaWindow;

class cStylesTest : public cQvScintillaWindow
{
protected:
    // Every slot its own colour, so that a style shows which slot it took.
    void distinctColours()
    {
        for (size_t k = 0; k < cQvScintillaConfiguration::spiceColourCount; ++k) {
            settings.spiceForeground[k] = 0x100000U + static_cast<unsigned>(k);
            settings.spiceBackground[k] = 0x200000U + static_cast<unsigned>(k);
        }
        settings.textForeground = 0x0000AA;
        settings.textBackground = 0xFFFFF0;
    }
    std::string property(const char* key)
    {
        std::string value(64, '\0');
        const long long length = buffer->SendMsg(SCI_GETPROPERTY, reinterpret_cast<uintptr_t>(key),
                                                 reinterpret_cast<uintptr_t>(value.data()));
        value.resize(static_cast<size_t>(std::max(length, 0LL)));
        return value.c_str();
    }
    // The background of a character cell, from its top left corner.
    unsigned cellBackground(const qvtest::cScreenShot& shot, long long position)
    {
        int x = 0;
        int y = 0;
        buffer->PointFromPosition(position, x, y);
        return shot.pixel(x + 1, y + 1) & 0xFFFFFF;
    }
};

TEST_F(cStylesTest, TheModeFollowsTheFileName)
{
    struct cModeCase
    {
        const char* name;
        unsigned mode;
        unsigned variant;
        const char* logged;
    };
    const cModeCase cases[] = {
        {"MAIN.CPP", 3, 0, "Lexer mode : C."},
        {"top.v", 1, 0, "Lexer mode : undefined."},
        {"top.va", 56, 0, "Lexer mode : verilog."},
        {"App.java", 3, 1, "Lexer mode : cpp."},
        {"f.octave", 32, 0, "Lexer mode : matlab."},
        {"CMakeLists.txt", 80, 0, "Lexer mode : Cmake."},
        {"cmakelists.txt", 1, 0, "Lexer mode : undefined."},
        {"amp.SP", 1001, 0, "Lexer mode : spice."},
        {"chip.upf", 1002, 0, "Lexer mode : upf."},
        {"run.py", 2, 0, "Lexer mode : Python."},
        {"lib.tk", 25, 0, "Lexer mode : Tcl."},
        {"a.xml", 5, 0, "Lexer mode : xml."},
        {"e.hdl", 64, 0, "Lexer mode : vhdl."},
    };
    for (const cModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = writeFile(c.name, "x\n");
        ASSERT_TRUE(buffer->clearEditorForced());
        log.messages.clear();
        ASSERT_TRUE(buffer->openFile(path, false, -1));
        EXPECT_EQ(buffer->getLexerMode(), c.mode);
        EXPECT_EQ(buffer->getLexerVariant(), c.variant);
        EXPECT_EQ(buffer->GetLexer(), static_cast<long long>(c.mode));
        EXPECT_TRUE(log.contains(std::string("6 ") + c.logged))
            << testing::PrintToString(log.messages);
    }
    // An unknown name keeps another language; an empty name changes nothing.
    buffer->defineLexerMode("notes.txt", ".txt");
    EXPECT_EQ(buffer->getLexerMode(), 64U);
    EXPECT_TRUE(log.contains("Lexer mode : undefined. Reusing previous Lexer."));
    buffer->defineLexerMode("", ".py");
    EXPECT_EQ(buffer->getLexerMode(), 64U);
    // The SPICE test comes first.
    settings.spiceExtensions.push_back(".c");
    buffer->defineLexerMode("main.c", ".c");
    EXPECT_EQ(buffer->getLexerMode(), 1001U);
}

TEST_F(cStylesTest, TheSameModeOnlyRefreshesTheSettings)
{
    std::string text;
    for (int i = 0; i < 400; ++i)
        text += "int x" + std::to_string(i) + "; // note\n";
    ASSERT_TRUE(buffer->openTextStringForced(text, ".cpp"));
    buffer->Colourise(0, buffer->GetLength());
    ASSERT_EQ(buffer->GetEndStyled(), buffer->GetLength());
    buffer->StyleSetForeground(5, 0x123456);
    buffer->setLexerMode(3, 0);
    EXPECT_EQ(buffer->GetEndStyled(), buffer->GetLength()) << "the lexer was not set anew";
    EXPECT_EQ(buffer->StyleGetForeground(5), settings.spiceForeground[0]) << "styles sent again";
    buffer->setLexerMode(2, 0);
    EXPECT_LT(buffer->GetEndStyled(), buffer->GetLength()) << "another lexer styles anew";
}

TEST_F(cStylesTest, EachLanguageSendsItsColoursAndProperties)
{
    distinctColours();
    const unsigned text = 0xFFFF;
    struct cStyleCase
    {
        const char* file;
        int style;
        unsigned foregroundSlot;
        unsigned backgroundSlot;
    };
    // A few entries per language; text stands for the text's own colours.
    const cStyleCase cases[] = {
        {"a.cpp", 15, 7, 11},  {"a.cpp", 6, 9, text},     {"a.cpp", 1, 11, 11},
        {"a.py", 8, 12, 12},   {"a.py", 2, text, text},   {"a.tcl", 15, 3, 3},
        {"a.tcl", 21, 11, 11}, {"a.m", 4, 0, 0},          {"a.va", 19, text, text},
        {"a.va", 9, 8, 8},     {"a.hdl", 3, 10, 10},      {"CMakeLists.txt", 5, 0, 0},
        {"a.xml", 9, 11, 11},  {"a.xml", 15, text, text}, {"a.sp", 14, 12, 12},
        {"a.sp", 8, 7, 7},     {"a.upf", 1, 0, 0},
    };
    const auto colour = [&](unsigned slot, bool foreground) {
        if (slot == text)
            return foreground ? settings.textForeground : settings.textBackground;
        return foreground ? settings.spiceForeground[slot] : settings.spiceBackground[slot];
    };
    for (const cStyleCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " style " + std::to_string(c.style));
        ASSERT_TRUE(buffer->openFileForced(writeFile(c.file, "x\n"), false, -1));
        EXPECT_EQ(buffer->StyleGetForeground(c.style), colour(c.foregroundSlot, true));
        EXPECT_EQ(buffer->StyleGetBackground(c.style), colour(c.backgroundSlot, false));
        EXPECT_EQ(buffer->StyleGetForeground(STYLE_DEFAULT), settings.textForeground);
        EXPECT_EQ(buffer->StyleGetForeground(STYLE_BRACELIGHT), settings.textForeground);
    }

    struct cPropertyCase
    {
        const char* file;
        const char* key;
        const char* value;
    };
    const cPropertyCase properties[] = {
        {"b.cpp", "fold.compact", "0"},       {"b.cpp", "lexer.cpp.track.preprocessor", "0"},
        {"b.py", "fold.quotes.python", "1"},  {"b.xml", "fold.html", "1"},
        {"b.hdl", "fold.at.Parenthese", "1"}, {"b.va", "fold.verilog.flags", "1"},
        {"b.tcl", "fold.comment", "1"},       {"b.sp", "spicelexersyntax", "generic"},
        {"b.sp", "foldcommentlines", "1"},    {"b.sp", "foldmodeldescriptions", "1"},
    };
    for (const cPropertyCase& c : properties) {
        SCOPED_TRACE(std::string(c.file) + " " + c.key);
        ASSERT_TRUE(buffer->openFileForced(writeFile(c.file, "x\n"), false, -1));
        EXPECT_EQ(property(c.key), c.value);
    }
}

TEST_F(cStylesTest, ClearedFoldFlagsSendNothing)
{
    settings.flagFoldCommentLines = false;
    settings.flagFoldModelDescriptions = false;
    ASSERT_TRUE(buffer->openFile(writeFile("c.sp", "* a\n"), false, -1));
    EXPECT_EQ(property("foldcommentlines"), "");
    EXPECT_EQ(property("foldmodeldescriptions"), "");
}

TEST_F(cStylesTest, CppAndJavaKeywordListsDiffer)
{
    // "class" is a C++ word; "interface" is a word of the Java (interface language) list.
    const std::string text = "class interface\n";
    for (const char* name : {"k.cpp", "k.java"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(buffer->openFileForced(writeFile(name, text), false, -1));
        buffer->Colourise(0, buffer->GetLength());
        const bool java = std::string(name) == "k.java";
        EXPECT_EQ(buffer->GetStyleAt(0), java ? 11 : 5);
        EXPECT_EQ(buffer->GetStyleAt(6), java ? 5 : 11);
    }
}

TEST_F(cStylesTest, TwoLanguagesOnScreen)
{
    settings.textFont = "Monospace 18";
    struct cInkCase
    {
        const char* file;
        const char* text;
        const char* run;
        unsigned ink;
    };
    const unsigned darkBlue = settings.spiceForeground[0];
    const unsigned grey = settings.spiceForeground[7];
    const unsigned darkRed = settings.spiceForeground[12];
    const cInkCase cases[] = {
        {"p.cpp", "int main() { // note\n}\n", "int", darkBlue},
        {"p.cpp", "int main() { // note\n}\n", "// note", grey},
        {"p.sp", "* note\nR1 a b 1k\n.tran 1n 10n\n", "* note", grey},
        {"p.sp", "* note\nR1 a b 1k\n.tran 1n 10n\n", "R1", darkRed},
        {"p.sp", "* note\nR1 a b 1k\n.tran 1n 10n\n", ".tran", darkBlue},
    };
    for (const cInkCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.run);
        ASSERT_TRUE(buffer->openFileForced(writeFile(c.file, c.text), false, -1));
        buffer->DocumentEnd();
        ASSERT_TRUE(qvtest::drainMainLoop());
        const qvtest::cScreenShot shot(textWindow());
        const long long from = static_cast<long long>(std::string(c.text).find(c.run));
        const long long to = from + static_cast<long long>(std::string(c.run).size());
        int left = 0;
        int top = 0;
        int right = 0;
        int ignored = 0;
        buffer->PointFromPosition(from, left, top);
        buffer->PointFromPosition(to, right, ignored);
        const int height = static_cast<int>(buffer->TextHeight(0));
        // The most inked pixel of the run: a glyph's fully covered stroke.
        unsigned ink = 0xFFFFFF;
        int most = 0;
        for (int x = left; x < right; ++x) {
            for (int y = top; y < top + height; ++y) {
                const unsigned pixel = shot.pixel(x, y) & 0xFFFFFF;
                const int depth = 3 * 255 - static_cast<int>((pixel & 0xFF) +
                                                             ((pixel >> 8) & 0xFF) + (pixel >> 16));
                if (depth > most) {
                    most = depth;
                    ink = pixel;
                }
            }
        }
        for (int shift = 0; shift < 24; shift += 8)
            EXPECT_NEAR(static_cast<int>((ink >> shift) & 0xFF),
                        static_cast<int>((c.ink >> shift) & 0xFF), 0x30)
                << std::hex << "ink 0x" << ink << ", style 0x" << c.ink;
    }
}

TEST_F(cStylesTest, BracesAtTheCaretOnScreen)
{
    settings.textFont = "Monospace 18";
    buffer->configurationChanged();
    const unsigned good = buffer->StyleGetBackground(STYLE_BRACELIGHT) & 0xFFFFFF;
    const unsigned bad = buffer->StyleGetBackground(STYLE_BRACEBAD) & 0xFFFFFF;
    const unsigned plain = settings.textBackground & 0xFFFFFF;
    ASSERT_NE(good, bad);
    ASSERT_NE(good, plain);
    struct cBraceCase
    {
        const char* text;
        long long caret;
        std::vector<long long> goodCells;
        std::vector<long long> badCells;
        std::vector<long long> plainCells;
    };
    const cBraceCase cases[] = {
        {"(a[b]c)", 0, {0, 6}, {}, {2, 4}},
        {"(a[b]c)", 3, {2, 4}, {}, {0, 6}},
        {"([)", 0, {}, {0}, {1, 2}},
        {"x(a)y", 4, {1, 3}, {}, {0}},
        {"(ab", 0, {}, {0}, {}},
        {"ab)", 3, {}, {2}, {}},
        {"(a) b", 4, {}, {}, {0, 2}},
        {"{a(b)\n[c]}", 0, {0, 9}, {}, {2, 4}},
    };
    for (const cBraceCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " caret " + std::to_string(c.caret));
        ASSERT_TRUE(buffer->openTextStringForced(c.text, ".txt"));
        buffer->GotoPos(c.caret == 0 ? 1 : 0);
        buffer->GotoPos(c.caret);
        ASSERT_TRUE(qvtest::drainMainLoop());
        const qvtest::cScreenShot shot(textWindow());
        for (long long cell : c.goodCells)
            EXPECT_EQ(cellBackground(shot, cell), good) << "cell " << cell;
        for (long long cell : c.badCells)
            EXPECT_EQ(cellBackground(shot, cell), bad) << "cell " << cell;
        for (long long cell : c.plainCells)
            EXPECT_EQ(cellBackground(shot, cell), plain) << "cell " << cell;
    }
}

TEST_F(cStylesTest, ContainerStylingAndTheCompletionList)
{
    cQvScintillaCodeCompletion store;
    store.pushCode("plot_curve", "plot_curve NAME");
    store.pushCode("load_file", "load_file FILE");
    store.sortVector();
    store.identifier = 3;
    store.stylingMode = 1;
    buffer->setCodeCompletion(&store);
    ASSERT_EQ(buffer->getLexerMode(), 0U);
    const std::string text = "# a comment\nplot_curve v1\nunknown word\n";
    buffer->AppendText(text);
    buffer->handleStyleNeeded(0, static_cast<int>(buffer->GetLength()));
    const std::string expected = std::string(11, '8') + "8" + std::string(10, '1') +
                                 std::string(4, '0') + std::string(13, '0');
    std::string styles;
    for (long long i = 0; i < static_cast<long long>(text.size()); ++i)
        styles += static_cast<char>('0' + buffer->GetStyleAt(i));
    EXPECT_EQ(styles, expected);

    // Typing at the end of the known word's prefix opens the list; in a comment it closes.
    ASSERT_TRUE(xdotool({"click", "1"}));
    buffer->DocumentEnd();
    ASSERT_TRUE(xdotool({"type", "--delay", "20", "load"}));
    EXPECT_TRUE(
        qvtest::runMainLoopUntil([&] { return buffer->SendMsg(SCI_AUTOCACTIVE, 0, 0) != 0; }));
    buffer->GotoPos(5);
    ASSERT_TRUE(xdotool({"type", "--delay", "20", "load"}));
    EXPECT_EQ(buffer->SendMsg(SCI_AUTOCACTIVE, 0, 0), 0) << "closed inside a comment line";
    buffer->setCodeCompletion(nullptr);
}

TEST_F(cStylesTest, ANetlistTypedWithCrLfIsStyledAsWithLf)
{
    const std::string lines[] = {"* amplifier", ".param gain=2", "R1 in out 1k", ".tran 1n 10n"};
    ASSERT_TRUE(buffer->clearEditorForced());
    buffer->setLexerMode(1001, 0);
    ASSERT_TRUE(xdotool({"click", "1"}));
    for (const std::string& line : lines) {
        ASSERT_TRUE(xdotool({"type", "--delay", "5", line}));
        ASSERT_TRUE(xdotool({"key", "Return"}));
    }
    const std::string typed = buffer->GetTextStd();
    ASSERT_NE(typed.find("\r\n"), std::string::npos) << "a cleared buffer types CR LF: " << typed;
    buffer->Colourise(0, buffer->GetLength());
    std::string typedStyles;
    for (long long i = 0; i < static_cast<long long>(typed.size()); ++i) {
        if (typed[static_cast<size_t>(i)] != '\r' && typed[static_cast<size_t>(i)] != '\n')
            typedStyles += static_cast<char>('A' + buffer->GetStyleAt(i));
    }
    std::string lf;
    for (const std::string& line : lines)
        lf += line + "\n";
    ASSERT_TRUE(buffer->openFileForced(writeFile("lf.sp", lf), false, -1));
    buffer->Colourise(0, buffer->GetLength());
    std::string lfStyles;
    for (long long i = 0; i < static_cast<long long>(lf.size()); ++i) {
        if (lf[static_cast<size_t>(i)] != '\n')
            lfStyles += static_cast<char>('A' + buffer->GetStyleAt(i));
    }
    EXPECT_EQ(typedStyles, lfStyles);
    EXPECT_NE(lfStyles.find('A' + 8), std::string::npos) << "the comment is styled";
}

TEST_F(cStylesTest, TheLexerLibraryIsTakenOnlyFromASafeFile)
{
    struct cLibraryCase
    {
        const char* name;
        std::string bytes;
        mode_t mode;
        bool warned;
    };
    const cLibraryCase cases[] = {
        {"not a library", "plain text, no ELF header", 0644, true},
        {"world-writable",
         std::string("\x7F"
                     "ELF",
                     4) +
             std::string(60, '\0'),
         0666, true},
        {"relative folder", "", 0, true},
    };
    for (const cLibraryCase& c : cases) {
        SCOPED_TRACE(c.name);
        qvtest::cTemporaryDirectory program;
        if (c.mode != 0) {
            const std::string library = program / qvScintilla::lexer_library_name;
            FILE* file = std::fopen(library.c_str(), "wb");
            ASSERT_NE(file, nullptr);
            std::fwrite(c.bytes.data(), 1, c.bytes.size(), file);
            std::fclose(file);
            ::chmod(library.c_str(), c.mode);
            // The program file's path: its folder is taken.
            settings.lexerLibraryPath = program / "qv_program";
        } else {
            settings.lexerLibraryPath = "relative/folder";
        }
        log.messages.clear();
        EXPECT_EQ(buffer->chooseLexerLibrary(), "<ReRadazIdoze>");
        EXPECT_EQ(log.contains("5 The lexer library"), c.warned)
            << testing::PrintToString(log.messages);
    }
    settings.lexerLibraryPath.clear();
    EXPECT_EQ(buffer->chooseLexerLibrary(), "<ReRadazIdoze>") << "no path: built in";
    // A folder without the library: built in, no warning.
    settings.lexerLibraryPath = folder.path();
    log.messages.clear();
    EXPECT_EQ(buffer->chooseLexerLibrary(), "<ReRadazIdoze>");
    EXPECT_TRUE(log.messages.empty());
    // The own lexers colour through the built-in library.
    ASSERT_TRUE(buffer->openFile(writeFile("lib.sp", "* note\nR1 a b 1k\n"), false, -1));
    buffer->Colourise(0, buffer->GetLength());
    EXPECT_EQ(buffer->GetStyleAt(0), 8);
    EXPECT_EQ(buffer->GetStyleAt(7), 14);
}

}  // namespace qv_scintilla_styles_test
