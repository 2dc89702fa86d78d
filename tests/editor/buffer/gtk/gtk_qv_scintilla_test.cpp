// The buffer widget in a real window: right clicks and keys driven with xdotool, the typed
// layer against the real component, and text files made with printf and iconv loaded and
// saved back (the written bytes compared with cmp).
#include <sys/mman.h>

#include <gtest/gtest.h>

#include "editor/buffer/gtk/scintilla_window_support.h"
#include "editor/buffer/qv_scintilla_messages.h"
#include "editor/component/gtk_qv_editor_view.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "support/gtk/gtk_input.h"
#include "support/gtk/gtk_test.h"
#include "support/gtk/recording_widget.h"
#include "support/temporary_directory.h"

namespace gtk_qv_scintilla_test
{

// The owner of the buffer: notifications are not looked at here.
class cScintillaTestOwner : public cQvTextEditorVirtual
{
public:
    void textEditorVirtualExecuteCallBackAction(cQvTextEditorAction&) override {}
};

// A buffer that records what reaches its virtual operations.
class cProbeScintilla : public cQvScintillaMessages<gtkQvScintilla>
{
public:
    cProbeScintilla(gtkQvWidget* parent, cQvTextEditorVirtual& owner)
        : cQvScintillaMessages<gtkQvScintilla>(parent, owner)
    {}
    void textEditorVirtualExecuteCallBackAction(cQvTextEditorAction&) override {}
    bool on_rightButtonPressed(int x, int y) override
    {
        events.push_back("right " + std::to_string(x > 0 && y > 0));
        return true;
    }
    bool on_scintillaNotConsumedKey(bool shift, bool alt, bool control, int key) override
    {
        events.push_back("key " + std::to_string(key) + (shift ? " shift" : "") +
                         (alt ? " alt" : "") + (control ? " control" : ""));
        return false;
    }
    std::vector<std::string> events;
};

class cScintillaWindow : public qvtest::cGtkTest
{
protected:
    void SetUp() override
    {
        cGtkTest::SetUp();
        if (HasFatalFailure())
            return;
        top = new gtkQvTopWidget(*root, nullptr, 400, 240);
        host = new qvtest::cRecordingWidget(top, "host");
        host->resizeWidget(0, 0, 400, 240);
        buffer = new cProbeScintilla(host, owner);
        buffer->resizeWidget(0, 0, 400, 240);
        ASSERT_TRUE(scintilla_window_support::showUntilTextIsViewable(*top, *buffer));
    }
    void TearDown() override
    {
        delete top;
        cGtkTest::TearDown();
    }
    GdkWindow* textWindow() const { return scintilla_window_support::textAreaWindow(*buffer); }
    // xdotool with the window focused and the pointer over the text first.
    bool xdotool(const std::vector<std::string>& arguments)
    {
        return scintilla_window_support::xdotoolOverText(*top, *buffer, 60, 40, arguments);
    }
    std::vector<std::string> takeEvents()
    {
        std::vector<std::string> taken;
        taken.swap(buffer->events);
        return taken;
    }

    cScintillaTestOwner owner;
    gtkQvTopWidget* top = nullptr;
    qvtest::cRecordingWidget* host = nullptr;
    cProbeScintilla* buffer = nullptr;
};

TEST_F(cScintillaWindow, OnlyAPlainSingleRightClickReachesTheBuffer)
{
    EXPECT_EQ(buffer->getWidgetLabel(), "gtkQvScintilla");
    ASSERT_TRUE(xdotool({"click", "3"}));
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"right 1"}));
    ASSERT_TRUE(xdotool({"keydown", "shift", "click", "3", "keyup", "shift"}));
    ASSERT_TRUE(xdotool({"keydown", "ctrl", "click", "3", "keyup", "ctrl"}));
    ASSERT_TRUE(xdotool({"click", "2"}));
    EXPECT_TRUE(takeEvents().empty());
    // A double click: its two presses, never the double-press event.
    ASSERT_TRUE(xdotool({"click", "--repeat", "2", "--delay", "40", "3"}));
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"right 1", "right 1"}));
}

TEST_F(cScintillaWindow, KeysGoToTheComponentUntilTheBufferInterceptsThem)
{
    gtk_widget_grab_focus(buffer->getGtkWidget());
    ASSERT_TRUE(xdotool({"key", "a"}));
    EXPECT_TRUE(takeEvents().empty()) << "not intercepted while the flag is set";
    EXPECT_EQ(buffer->GetTextStd(), "a");

    buffer->setFlagRedoUndoEnabled(false);
    host->events.clear();
    ASSERT_TRUE(xdotool({"key", "b", "key", "ctrl+e", "key", "Shift_L", "key", "Control_L"}));
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"key 98", "key 101 control"}))
        << "bare modifiers are not intercepted";
    EXPECT_EQ(buffer->GetTextStd(), "ab") << "a key the buffer leaves goes on to the component";
    ASSERT_TRUE(xdotool({"key", "F3", "key", "shift+F3"}));
    EXPECT_TRUE(takeEvents().empty());
    const std::vector<std::string> keys(host->events.begin(), host->events.end());
    EXPECT_NE(std::find(keys.begin(), keys.end(), "host keyDown 26 "), keys.end())
        << testing::PrintToString(keys);
    EXPECT_NE(std::find(keys.begin(), keys.end(), "host keyDown 27 "), keys.end())
        << testing::PrintToString(keys);
}

TEST_F(cScintillaWindow, TypedLayerAgainstTheComponent)
{
    buffer->SetText(qv3::cQvString("0123456789abcdefghij"));
    std::string out;
    buffer->GetTextRange(10, 4, out);
    EXPECT_EQ(out, "456789");
    buffer->GetTextRange(4, 1000000, out);
    EXPECT_EQ(out, "456789abcdefghij");
    buffer->GetTextRange(7, 7, out);
    EXPECT_EQ(out, "");
    buffer->GetTextRange(25, 30, out);
    EXPECT_EQ(out, "") << "a start beyond the end";
    buffer->GetTextRange(-4, 3, out);
    EXPECT_EQ(out, "012");
    buffer->SetEmptySelection(3);
    EXPECT_EQ(buffer->GetSelectedTextStd(), "");
    buffer->SetSelectionVoid(2, 5);
    EXPECT_EQ(buffer->GetSelectedTextStd(), "234");

    buffer->SetText(qv3::cQvString("one\r\ntwo\nlast"));
    buffer->GetLine(0, out);
    EXPECT_EQ(out, "one\r\n");
    buffer->GetLine(2, out);
    EXPECT_EQ(out, "last");
    buffer->GotoPos(7);
    long long offset = -1;
    buffer->GetCurLine(offset, out);
    EXPECT_EQ(out, "two\n");
    EXPECT_EQ(offset, 2);
    EXPECT_EQ(buffer->GetCurrentLine(), 1);
    EXPECT_EQ(buffer->GetPositionInCurrentLine(), 2);
    buffer->GotoPos(-5);
    EXPECT_EQ(buffer->GetCurrentPos(), 0);

    buffer->SetText(qv3::cQvString("\xE4"));
    EXPECT_EQ(buffer->GetCharAt(0), 228);
    buffer->StyleSetFont(32, "DejaVu Sans Mono Bold 10");
    EXPECT_EQ(buffer->StyleGetSize(32), 10);
    EXPECT_TRUE(buffer->StyleGetBold(32));
    EXPECT_EQ(buffer->StyleGetFaceNameStd(32), "DejaVu Sans Mono");

    // Text far up in the address space arrives whole, and its address comes back whole.
    void* page = ::mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(page, MAP_FAILED);
    ASSERT_GT(reinterpret_cast<uintptr_t>(page), 0xFFFFFFFFull) << "needs an address above 4 GiB";
    std::strcpy(static_cast<char*>(page), "from a high page");
    buffer->SetTextRaw(static_cast<const char*>(page));
    ::munmap(page, 4096);
    EXPECT_EQ(buffer->GetTextStd(), "from a high page");
    const char* inside = buffer->GetCharacterPointer();
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(std::string(inside, 16), "from a high page");
}

// ---- Text files -----------------------------------------------------------------------

struct cFileCase
{
    const char* name;
    // A shell command writing the file "$f" with printf and iconv.
    std::string make;
    std::string text;
    int eolMode;
    bool mixed;
    int encoding;
    bool zeroBytes;
    // A command writing the bytes expected after saving to "$e"; empty: the file itself.
    std::string expected;
};

std::string fileCaseBytes(const std::string& command, const std::string& path)
{
    EXPECT_TRUE(qvtest::runProgram({"sh", "-c", "f='" + path + "'; " + command}));
    return qvtest::readWholeFile(path);
}

TEST_F(cScintillaWindow, TextFilesLoadAndSaveWithTheirEncodingAndLineEnds)
{
    const std::string line40 = "0123456789012345678901234567890123456789";
    const std::string utf16Text = "pad to forty bytes or more: x\n";
    const cFileCase cases[] = {
        {"UTF-8 with mark", R"(printf '\357\273\277a\nb\n' > "$f")", "a\nb\n", SC_EOL_LF, false, 0,
         false, R"(printf 'a\nb\n' > "$e")"},
        {"UTF-16 LE with mark",
         R"({ printf '\377\376'; printf 'h\303\244llo\r\nw\n' | iconv -f UTF-8 -t UTF-16LE; } > "$f")",
         "h\xC3\xA4llo\r\nw\n", SC_EOL_CRLF, false, 4, false, ""},
        {"UTF-16 BE with mark",
         R"({ printf '\376\377'; printf 'x\ny\n' | iconv -f UTF-8 -t UTF-16BE; } > "$f")", "x\ny\n",
         SC_EOL_CRLF, false, 3, false, ""},
        {"UTF-16 BE without mark",
         "printf '" + utf16Text + R"(' | iconv -f UTF-8 -t UTF-16BE > "$f")", utf16Text,
         SC_EOL_CRLF, false, 3, false,
         R"({ printf '\376\377'; printf ')" + utf16Text +
             R"(' | iconv -f UTF-8 -t UTF-16BE; } > "$e")"},
        {"UTF-16 LE without mark",
         "printf '" + utf16Text + R"(' | iconv -f UTF-8 -t UTF-16LE > "$f")", utf16Text,
         SC_EOL_CRLF, false, 4, false,
         R"({ printf '\377\376'; printf ')" + utf16Text +
             R"(' | iconv -f UTF-8 -t UTF-16LE; } > "$e")"},
        {"UTF-16 BE short, no mark: bytes with zeros",
         R"(printf 'ab' | iconv -f UTF-8 -t UTF-16BE > "$f")", std::string("\0a\0b", 4),
         SC_EOL_CRLF, false, 0, true, ""},
        {"UTF-32 LE with mark",
         R"({ printf '\377\376\000\000'; printf 'wide\n' | iconv -f UTF-8 -t UTF-32LE; } > "$f")",
         std::string("\xFF\xFE\0\0w\0\0\0i\0\0\0d\0\0\0e\0\0\0\n\0\0\0", 24), SC_EOL_CRLF, false, 0,
         true, ""},
        {"10 CR LF and 3 LF",
         R"(for i in 1 2 3 4 5 6 7 8 9 10; do printf 'crlf\r\n'; done > "$f"; printf 'lf\nlf\nlf\n' >> "$f")",
         "", SC_EOL_CRLF, true, 0, false, ""},
        {"3 CR LF and 3 LF",
         R"(printf 'first line\r\nsecond\nthird line\r\nfourth\nfifth\r\nsixth\n' > "$f")",
         "first line\r\nsecond\nthird line\r\nfourth\nfifth\r\nsixth\n", SC_EOL_CRLF, true, 0,
         false, ""},
        {"3 LF and 3 CR",
         R"(printf 'first line\nsecond\rthird line\nfourth\rfifth line\nsixth\r' > "$f")",
         "first line\nsecond\rthird line\nfourth\rfifth line\nsixth\r", SC_EOL_LF, true, 0, false,
         ""},
        {"only CR", "printf '" + line40 + R"(\r)" + line40 + R"(\r' > "$f")",
         line40 + "\r" + line40 + "\r", SC_EOL_CR, false, 0, false, ""},
        {"only LF, long", "printf '" + line40 + R"(\n' > "$f")", line40 + "\n", SC_EOL_LF, false, 0,
         false, ""},
        {"only LF, under 40 bytes", R"(printf 'short\nfile\n' > "$f")", "short\nfile\n",
         SC_EOL_CRLF, false, 0, false, ""},
        {"empty", R"(: > "$f")", "", SC_EOL_CRLF, false, 0, false, ""},
        {"three mark bytes only", R"(printf '\357\273\277' > "$f")", "\xEF\xBB\xBF", SC_EOL_CRLF,
         false, 0, false, ""},
        {"Latin-1",
         R"(printf 'Gr\374\337e aus M\374nchen und K\366ln, sch\366n! Das ist gut.\n' > "$f")",
         "Gr\xFC\xDF"
         "e aus M\xFCnchen und K\xF6ln, sch\xF6n! Das ist gut.\n",
         SC_EOL_LF, false, 0, false, ""},
        {"zero byte inside", "printf '" + line40 + R"(\000tail\n' > "$f")",
         line40 + std::string(1, '\0') + "tail\n", SC_EOL_LF, false, 0, true, ""},
    };
    qvtest::cTemporaryDirectory folder;
    int index = 0;
    for (const cFileCase& c : cases) {
        const std::string file = folder / ("in" + std::to_string(index));
        const std::string saved = folder / ("out" + std::to_string(index));
        const std::string expected = folder / ("expected" + std::to_string(index));
        ++index;
        const std::string original = fileCaseBytes(c.make, file);
        buffer->SetText(qv3::cQvString("text before"));
        ASSERT_TRUE(buffer->LoadFile(file)) << c.name;
        if (!c.text.empty() || std::string(c.name) == "empty")
            EXPECT_EQ(buffer->GetTextStd(), c.text) << c.name;
        EXPECT_EQ(buffer->GetEOLMode(), c.eolMode) << c.name;
        EXPECT_EQ(buffer->getFlagInhomogeneousEolCharacters(), c.mixed) << c.name;
        EXPECT_EQ(buffer->getFileEncoding(), c.encoding) << c.name;
        EXPECT_EQ(buffer->getFlagFileHasZeroBytes(), c.zeroBytes) << c.name;
        EXPECT_FALSE(buffer->CanUndo()) << c.name;
        EXPECT_FALSE(buffer->GetModify()) << c.name;
        EXPECT_FALSE(buffer->getFlagFileIsLoaded()) << c.name;
        ASSERT_TRUE(buffer->SaveFile(saved)) << c.name << ": " << buffer->getLastFileError();
        const std::string compareWith =
            c.expected.empty()
                ? file
                : (fileCaseBytes("e='" + expected + "'; " + c.expected, expected), expected);
        EXPECT_TRUE(qvtest::runProgram({"cmp", "-s", saved, compareWith}))
            << c.name << ": the saved bytes differ";
        EXPECT_FALSE(original.empty() && std::string(c.name) != "empty") << c.name;
    }
}

TEST_F(cScintillaWindow, FailedLoadsAndSavesChangeNothing)
{
    qvtest::cTemporaryDirectory folder;
    const std::string file =
        fileCaseBytes(
            R"({ printf '\377\376'; printf 'sixteen\n' | iconv -f UTF-8 -t UTF-16LE; } > "$f")",
            folder / "wide.txt")
                .empty()
            ? std::string()
            : folder / "wide.txt";
    ASSERT_TRUE(buffer->LoadFile(file));
    buffer->AppendText("more\n");
    EXPECT_FALSE(buffer->LoadFile(folder / "missing.txt"));
    EXPECT_FALSE(buffer->LoadFile(folder.path())) << "a folder";
    EXPECT_EQ(buffer->GetTextStd(), "sixteen\nmore\n");
    EXPECT_EQ(buffer->getFileEncoding(), 4) << "the text is still the 16-bit file's";
    EXPECT_TRUE(buffer->GetModify());
    EXPECT_FALSE(buffer->LoadFile(qv3::cQvString(file))) << "the text path form loads nothing";

    EXPECT_FALSE(buffer->SaveFile(folder / "no/such/folder.txt"));
    EXPECT_TRUE(buffer->GetModify()) << "no save point";
    ASSERT_TRUE(buffer->SaveFile(file));
    EXPECT_FALSE(buffer->GetModify());
    // The failed loads kept the encoding: the save wrote 16-bit little-endian with its mark.
    const std::string expected = folder / "expected.txt";
    fileCaseBytes(
        R"({ printf '\377\376'; printf 'sixteen\nmore\n' | iconv -f UTF-8 -t UTF-16LE; } > "$f")",
        expected);
    EXPECT_TRUE(qvtest::runProgram({"cmp", "-s", file, expected})) << "saved as UTF-16";
    ASSERT_TRUE(buffer->LoadFile(file));
    EXPECT_EQ(buffer->GetTextStd(), "sixteen\nmore\n");

    buffer->ConvertEOLs(SC_EOL_LF);
    EXPECT_FALSE(buffer->getFlagInhomogeneousEolCharacters());
}

}  // namespace gtk_qv_scintilla_test
