// The typed message layer over a recording widget: what each member sends, in which order,
// and what it makes of the answers; saving through it when the disk is full or the folder
// read-only.
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sched.h>
#include <unistd.h>

#include <climits>
#include <functional>

#include <gtest/gtest.h>

#include "editor/buffer/qv_scintilla_messages_impl.h"
#include "editor/buffer/recording_scintilla_widget.h"
#include "support/temporary_directory.h"

namespace qv_scintilla_messages_test
{

using recording_scintilla_widget::cRecordingScintillaWidget;
using recording_scintilla_widget::cSentMessage;
using tMessages = cQvScintillaMessages<cRecordingScintillaWidget>;

unsigned long long messagesAddress(const void* pointer)
{
    return reinterpret_cast<uintptr_t>(pointer);
}

// A minus one as the component receives it: all 64 bits set.
constexpr unsigned long long messagesMinusOne = ~0ULL;

struct cMessageCase
{
    const char* name;
    std::function<void(tMessages&)> call;
    std::vector<cSentMessage> expected;
};

TEST(ScintillaMessages, MembersSendTheirMessageWithTheirParameters)
{
    static const char styleBytes[] = {1, 2, 3};
    const std::vector<cMessageCase> cases = {
        {"SetLexer", [](tMessages& m) { m.SetLexer(1001); }, {{SCI_SETLEXER, 1001, 0}}},
        {"GetCurrentPos", [](tMessages& m) { m.GetCurrentPos(); }, {{SCI_GETCURRENTPOS, 0, 0}}},
        {"bool as 1", [](tMessages& m) { m.SetReadOnly(true); }, {{SCI_SETREADONLY, 1, 0}}},
        {"colour unchanged",
         [](tMessages& m) { m.StyleSetForeground(5, 0x00FF8040u); },
         {{SCI_STYLESETFORE, 5, 0xFF8040}}},
        {"second parameter only",
         [](tMessages& m) { m.SetMarginLeft(7); },
         {{SCI_SETMARGINLEFT, 0, 7}}},
        {"negative widened",
         [](tMessages& m) { m.LineScroll(-1, 2); },
         {{SCI_LINESCROLL, messagesMinusOne, 2}}},
        {"SetSelectionVoid", [](tMessages& m) { m.SetSelectionVoid(2, 9); }, {{SCI_SETSEL, 2, 9}}},
        {"SetSelectionInt",
         [](tMessages& m) { m.SetSelectionInt(4, 1); },
         {{SCI_SETSELECTION, 4, 1}}},
        {"EnsureCaretVisible",
         [](tMessages& m) { m.EnsureCaretVisible(); },
         {{SCI_SCROLLCARET, 0, 0}}},
        {"AutoComp spelling", [](tMessages& m) { m.AutoCompCancel(); }, {{SCI_AUTOCCANCEL, 0, 0}}},
        {"SetStyleBytes",
         [](tMessages& m) { m.SetStyleBytes(3, styleBytes); },
         {{SCI_SETSTYLINGEX, 3, messagesAddress(styleBytes)}}},
        {"GotoPos(-5)", [](tMessages& m) { m.GotoPos(-5); }, {{SCI_GOTOPOS, 0, 0}}},
        {"GotoPos(12)", [](tMessages& m) { m.GotoPos(12); }, {{SCI_GOTOPOS, 12, 0}}},
        {"SetStyling(0)", [](tMessages& m) { m.SetStyling(0, 3); }, {}},
        {"SetStyling(-1)", [](tMessages& m) { m.SetStyling(-1, 3); }, {}},
        {"SetStyling(4)", [](tMessages& m) { m.SetStyling(4, 3); }, {{SCI_SETSTYLING, 4, 3}}},
        {"CmdKeyAssign",
         [](tMessages& m) { m.CmdKeyAssign('A', SCMOD_CTRL, SCI_SELECTALL); },
         {{SCI_ASSIGNCMDKEY, 'A' | (SCMOD_CTRL << 16), SCI_SELECTALL}}},
        {"SetDefaultNullCmdKey",
         [](tMessages& m) { m.SetDefaultNullCmdKey('z'); },
         {{SCI_ASSIGNCMDKEY, 'z' + 0x20000, SCI_NULL}}},
        {"CmdKeyClearAll", [](tMessages& m) { m.CmdKeyClearAll(); }, {{SCI_CLEARALLCMDKEYS, 0, 0}}},
        {"CmdKeyExecute",
         [](tMessages& m) { m.CmdKeyExecute(SCI_LINEDOWN); },
         {{SCI_LINEDOWN, 0, 0}}},
        {"MarkerDefine",
         [](tMessages& m) { m.MarkerDefine(3, 1, 0x11, 0x22); },
         {{SCI_MARKERDEFINE, 3, 1}, {SCI_MARKERSETFORE, 3, 0x11}, {SCI_MARKERSETBACK, 3, 0x22}}},
        {"SetMargins",
         [](tMessages& m) { m.SetMargins(1, 2); },
         {{SCI_SETMARGINLEFT, 0, 1}, {SCI_SETMARGINRIGHT, 0, 2}}},
        {"ConvertEOLs",
         [](tMessages& m) { m.ConvertEOLs(SC_EOL_LF); },
         {{SCI_CONVERTEOLS, SC_EOL_LF, 0}}},
        {"Colourise(5, -1)",
         [](tMessages& m) { m.Colourise(5, -1); },
         {{SCI_GETLENGTH, 0, 0}, {SCI_COLOURISE, 5, messagesMinusOne}}},
        {"GetCurrentLine",
         [](tMessages& m) { m.GetCurrentLine(); },
         {{SCI_GETCURRENTPOS, 0, 0}, {SCI_LINEFROMPOSITION, 0, 0}}},
        {"CodeCompletionOff, nothing open",
         [](tMessages& m) { m.CodeCompletionOff(); },
         {{SCI_AUTOCACTIVE, 0, 0}, {SCI_CALLTIPACTIVE, 0, 0}}},
        {"GetTextRange(7, 7)",
         [](tMessages& m) {
             std::string out = "x";
             m.GetTextRange(7, 7, out);
         },
         {{SCI_GETLENGTH, 0, 0}}},
        {"three drag and undo queries",
         [](tMessages& m) {
             m.GetCurrentDragPosition();
             m.GetIsInDragDrop();
             m.GetCurrentUndoAction();
         },
         {{14027, 0, 0}, {14028, 0, 0}, {14029, 0, 0}}},
    };
    for (const cMessageCase& c : cases) {
        tMessages layer;
        layer.take();
        c.call(layer);
        EXPECT_EQ(layer.take(), c.expected) << c.name;
    }
}

TEST(ScintillaMessages, TextArgumentsTravelAsWholeAddresses)
{
    // A page mapped anywhere the kernel likes lies above 4 GiB on this platform; the test
    // depends on it and says so.
    void* page = ::mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(page, MAP_FAILED);
    ASSERT_GT(messagesAddress(page), 0xFFFFFFFFull) << "needs an address above 4 GiB";
    std::strcpy(static_cast<char*>(page), "text far up");
    tMessages layer;
    layer.take();
    layer.SetTextRaw(static_cast<const char*>(page));
    layer.AppendTextRaw(static_cast<const char*>(page), -1);
    const std::vector<cSentMessage> expected = {{SCI_SETTEXT, 0, messagesAddress(page)},
                                                {SCI_APPENDTEXT, 11, messagesAddress(page)}};
    EXPECT_EQ(layer.take(), expected);
    // A result and parameters beyond 32 bits pass whole both ways.
    layer.answers[SCI_GETCHARACTERPOINTER] = static_cast<long long>(messagesAddress(page));
    EXPECT_EQ(layer.GetCharacterPointer(), static_cast<const char*>(page));
    layer.answers[SCI_GETLENGTH] = 0x123456789ALL;
    EXPECT_EQ(layer.SendMsg(SCI_GETLENGTH, 0x1'0000'0001ull, messagesMinusOne), 0x123456789ALL);
    EXPECT_EQ(layer.take().back(),
              (cSentMessage{SCI_GETLENGTH, 0x1'0000'0001ull, messagesMinusOne}));
    ::munmap(page, 4096);
}

TEST(ScintillaMessages, ResultsAreReadAsTheirType)
{
    tMessages layer;
    // The component answers a byte 0xE4 as a signed character.
    layer.answers[SCI_GETCHARAT] = -28;
    layer.answers[SCI_GETSTYLEAT] = -1;
    EXPECT_EQ(layer.GetCharAt(0), 228);
    EXPECT_EQ(layer.GetStyleAt(0), 255);
    layer.answers[SCI_CANUNDO] = 2;
    EXPECT_TRUE(layer.CanUndo());
    EXPECT_FALSE(layer.CanRedo());
    layer.answers[SCI_STYLEGETFORE] = static_cast<long long>(0xFFFFFFFF00A0B0C0ull);
    EXPECT_EQ(layer.StyleGetForeground(3), 0x00A0B0C0u);
}

TEST(ScintillaMessages, CompositesReadTheComponentFirst)
{
    tMessages layer;
    layer.answers[SCI_GETLENGTH] = 100;
    layer.take();
    layer.Colourise(0, 500);
    EXPECT_EQ(layer.take().back(), (cSentMessage{SCI_COLOURISE, 0, 100}));

    layer.answers[SCI_AUTOCACTIVE] = 1;
    layer.answers[SCI_CALLTIPACTIVE] = 1;
    layer.CodeCompletionOff();
    const std::vector<cSentMessage> closing = {{SCI_AUTOCACTIVE, 0, 0},
                                               {SCI_AUTOCCANCEL, 0, 0},
                                               {SCI_CALLTIPACTIVE, 0, 0},
                                               {SCI_CALLTIPCANCEL, 0, 0}};
    EXPECT_EQ(layer.take(), closing);

    // Styled up to the end of the screen's last line, or further when asked.
    layer.answers = {{SCI_GETFIRSTVISIBLELINE, 10}, {SCI_LINESONSCREEN, 20},
                     {SCI_DOCLINEFROMVISIBLE, 30},  {SCI_GETLINEENDPOSITION, 900},
                     {SCI_GETENDSTYLED, 400},       {SCI_GETLENGTH, 5000}};
    layer.EnsureIsStyledToPosition(100);
    std::vector<cSentMessage> sent = layer.take();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0], (cSentMessage{SCI_GETFIRSTVISIBLELINE, 0, 0}));
    EXPECT_EQ(sent.back(), (cSentMessage{SCI_COLOURISE, 400, 900}));
    layer.EnsureIsStyledToPosition(9000);
    EXPECT_EQ(layer.take().back(), (cSentMessage{SCI_COLOURISE, 400, 5000}));
    layer.answers[SCI_GETENDSTYLED] = 900;
    layer.EnsureIsStyledToPosition(0);
    for (const cSentMessage& message : layer.take())
        EXPECT_NE(message.message, SCI_COLOURISE);
}

TEST(ScintillaMessages, StyleSetFontSendsFiveMessagesInOrderOrNone)
{
    tMessages layer;
    layer.take();
    layer.StyleSetFont(32, "Monospace");
    EXPECT_TRUE(layer.take().empty()) << "a description without size changes nothing";
    layer.StyleSetFont(32, "DejaVu Sans Mono Bold 10");
    const std::vector<cSentMessage> sent = layer.take();
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[0], (cSentMessage{SCI_STYLESETSIZE, 32, 10}));
    EXPECT_EQ(sent[1].message, SCI_STYLESETFONT);
    EXPECT_EQ(sent[1].wParam, 32u);
    EXPECT_EQ(sent[2], (cSentMessage{SCI_STYLESETBOLD, 32, 1}));
    EXPECT_EQ(sent[3], (cSentMessage{SCI_STYLESETITALIC, 32, 0}));
    EXPECT_EQ(sent[4], (cSentMessage{SCI_STYLESETUNDERLINE, 32, 0}));
}

// ---- Saving -------------------------------------------------------------------------

TEST(ScintillaMessagesSave, ReplacesTheFileKeepingItsModeAndFollowingALink)
{
    qvtest::cTemporaryDirectory folder;
    const std::string target = folder.writeFile("real.sp", "old contents\n");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    const std::string link = folder / "link.sp";
    ASSERT_EQ(::symlink("real.sp", link.c_str()), 0);

    tMessages layer;
    layer.text = "new text\n";
    layer.take();
    ASSERT_TRUE(layer.SaveFile(link)) << layer.getLastFileError();
    EXPECT_EQ(qvtest::readWholeFile(target), "new text\n");
    struct stat status;
    ASSERT_EQ(::lstat(link.c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode)) << "the link stays a link";
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(layer.take().back(), (cSentMessage{SCI_SETSAVEPOINT, 0, 0}));
    // Nothing but the file is left in the folder.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"link.sp", "real.sp"}));
}

TEST(ScintillaMessagesSave, AFolderThatDoesNotExistFailsWithoutSavePoint)
{
    qvtest::cTemporaryDirectory folder;
    tMessages layer;
    layer.text = "x";
    layer.take();
    EXPECT_FALSE(layer.SaveFile(folder / "missing/file.txt"));
    EXPECT_FALSE(layer.getLastFileError().empty());
    for (const cSentMessage& message : layer.take())
        EXPECT_NE(message.message, SCI_SETSAVEPOINT);
}

// Runs the save in a child with a mount namespace of its own: a tmpfs of 64 KiB holds the
// old file; `prepare` may fill the disk or make the mount read-only. The child's exit code
// tells what it saw: 0 the save failed and the old file is intact, 10 the save succeeded,
// 11 the old file changed, 12 a temporary file was left, 77 no namespace could be made.
int saveInSmallDisk(const std::function<bool(const std::string&)>& prepare)
{
    qvtest::cTemporaryDirectory folder;
    const pid_t child = ::fork();
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folder.path().c_str(), "tmpfs", 0, "size=64k") != 0)
            ::_exit(77);
        const std::string file = folder / "netlist.sp";
        const std::string old = "* the old netlist\nR1 a b 1k\n";
        {
            std::ofstream out(file, std::ios::binary);
            out << old;
        }
        if (!prepare(folder.path()))
            ::_exit(78);
        tMessages layer;
        layer.text.assign(40000, 'x');
        const bool saved = layer.SaveFile(file);
        if (saved)
            ::_exit(10);
        if (qvtest::readWholeFile(file) != old)
            ::_exit(11);
        int entries = 0;
        for ([[maybe_unused]] const auto& entry :
             std::filesystem::directory_iterator(folder.path()))
            ++entries;
        ::_exit(entries == 1 || (entries == 2 && std::filesystem::exists(folder / "filler")) ? 0
                                                                                             : 12);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ScintillaMessagesSave, AFullDiskLeavesTheOldFileIntact)
{
    const int result = saveInSmallDisk([](const std::string& folder) {
        // Leave less room than the new text needs.
        std::ofstream filler(folder + "/filler", std::ios::binary);
        filler << std::string(40000, 'f');
        return static_cast<bool>(filler.flush());
    });
    if (result == 77)
        GTEST_SKIP() << "no mount namespace for a small disk";
    EXPECT_EQ(result, 0);
}

TEST(ScintillaMessagesSave, AReadOnlyFolderLeavesTheOldFileIntact)
{
    const int result = saveInSmallDisk([](const std::string& folder) {
        return ::mount("none", folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    });
    if (result == 77)
        GTEST_SKIP() << "no mount namespace for a small disk";
    EXPECT_EQ(result, 0);
}

}  // namespace qv_scintilla_messages_test
