// The document life cycle of a buffer in a real window: opening, reopening, reloading,
// opening texts, the save question and its answers, saving and failed saves, changes on
// disk, the same file under another spelling, read-only and zero-byte files.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "editor/buffer/qv_scintilla_code_completion.h"
#include "qv_scintilla_fixture.h"

namespace qv_scintilla_life_cycle_test
{

using qv_scintilla_fixture::cQvScintillaWindow;
namespace act = textEditorAction;

class cLifeCycleTest : public cQvScintillaWindow
{
protected:
    // A netlist of many lines, so that a view can scroll.
    static std::string netlist(int lines)
    {
        std::string text = "* title\n";
        for (int i = 1; i < lines; ++i)
            text += "R" + std::to_string(i) + " n" + std::to_string(i) + " 0 1k\n";
        return text;
    }
    // Sets a view: caret, selection and first visible line.
    void setView(long long selectionStart, long long selectionEnd, long long firstLine)
    {
        buffer->SetSelectionStart(selectionStart);
        buffer->SetSelectionEnd(selectionEnd);
        buffer->SetFirstVisibleLine(firstLine);
    }
};

TEST_F(cLifeCycleTest, OpeningAFileReportsItAndChoosesItsLanguage)
{
    const std::string path = writeFile("amp.sp", netlist(5));
    ASSERT_TRUE(buffer->openFile(path, false, -1));
    EXPECT_EQ(buffer->GetTextStd(), netlist(5));
    EXPECT_EQ(buffer->getFileName(), path);
    EXPECT_EQ(buffer->getShortFileName(), "amp.sp");
    EXPECT_EQ(buffer->getLexerMode(), 1001U);
    EXPECT_GT(buffer->getLastWriteTime(), 0);
    EXPECT_FALSE(buffer->GetModify());
    EXPECT_FALSE(buffer->GetReadOnly());
    EXPECT_EQ(owner.last(act::act_file_name_changed).getStringArgument(0), path);
    EXPECT_EQ(owner.last(act::act_file_opened).getStringArgument(0), path);
    EXPECT_TRUE(owner.count(act::act_menu_activation_changed) >= 1);
    EXPECT_FALSE(settings.menuActivation.flagUntitled);
    EXPECT_EQ(settings.menuActivation.activePage, 1);

    owner.reports.clear();
    EXPECT_FALSE(buffer->openFile(folder / "missing.sp", false, -1));
    EXPECT_TRUE(owner.reports.empty()) << "a missing file is not reported";
    EXPECT_EQ(buffer->getFileName(), path);

    // Read-only at the caller's wish.
    ASSERT_TRUE(buffer->openFileForced(path, true, -1));
    EXPECT_TRUE(buffer->GetReadOnly());
}

TEST_F(cLifeCycleTest, ReopeningTheUnchangedFileKeepsTextUndoAndView)
{
    const std::string path = writeFile("big.sp", netlist(200));
    ASSERT_TRUE(buffer->openFile(path, false, -1));
    buffer->GotoPos(0);
    buffer->InsertTextStd(0, "X");
    ASSERT_TRUE(buffer->SaveFile(path));
    ASSERT_TRUE(buffer->CanUndo());
    buffer->updateLastWriteTime();
    setView(1000, 1010, 40);
    owner.reports.clear();

    ASSERT_TRUE(buffer->openFile(path, true, -1));
    EXPECT_TRUE(buffer->CanUndo()) << "nothing was loaded";
    EXPECT_EQ(buffer->GetSelectionStart(), 1000);
    EXPECT_EQ(buffer->GetSelectionEnd(), 1010);
    EXPECT_EQ(buffer->GetFirstVisibleLine(), 40);
    EXPECT_TRUE(buffer->GetReadOnly()) << "the read-only state is applied again";
    EXPECT_EQ(owner.count(act::act_file_opened), 0U);
    EXPECT_EQ(owner.count(act::act_file_name_changed), 1U);
}

TEST_F(cLifeCycleTest, AFileChangedInTheSameSecondIsReloadedWithItsView)
{
    const std::string path = writeFile("same.sp", netlist(200));
    ASSERT_TRUE(buffer->openFile(path, false, -1));
    setView(2000, 2005, 30);
    // Written again at once: the same second, most likely the same size too.
    writeFile("same.sp", "* TITLE" + netlist(200).substr(7));
    EXPECT_TRUE(buffer->checkIfFileChangedOnDisk());
    EXPECT_TRUE(buffer->GetModify()) << "a change on disk marks the buffer modified";
    owner.reports.clear();
    cQvTextEditorAction reload(act::act_reload_changed_file);
    ASSERT_TRUE(buffer->executeAction(reload));
    EXPECT_EQ(buffer->GetTextStd().substr(0, 7), "* TITLE");
    EXPECT_FALSE(buffer->CanUndo()) << "loaded anew";
    EXPECT_EQ(buffer->GetSelectionStart(), 2000);
    EXPECT_EQ(buffer->GetFirstVisibleLine(), 30);
    EXPECT_EQ(owner.count(act::act_file_opened), 0U);
    EXPECT_FALSE(buffer->checkIfFileChangedOnDisk());
}

TEST_F(cLifeCycleTest, AnotherSpellingOrALinkIsTheOpenFile)
{
    const std::string path = writeFile("a.sp", netlist(20));
    const std::string link = folder / "link.sp";
    ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
    ASSERT_TRUE(buffer->openFile(path, false, -1));
    buffer->AppendText("* edited\n");
    ASSERT_TRUE(buffer->GetModify());

    const std::string current = std::filesystem::current_path().string();
    std::filesystem::current_path(folder.path());
    for (const std::string& spelling : {std::string("./a.sp"), link, folder / "./a.sp"}) {
        SCOPED_TRACE(spelling);
        owner.reports.clear();
        // No save question: it is the file already open; its edit stays.
        EXPECT_TRUE(buffer->openFile(spelling, false, -1));
        EXPECT_EQ(owner.count(act::act_ask_save_one), 0U);
        EXPECT_NE(buffer->GetTextStd().find("* edited"), std::string::npos);
        EXPECT_EQ(buffer->getFileName(), path);
        cQvTextEditorAction activate(act::act_activate_file_page, spelling);
        ASSERT_TRUE(buffer->executeAction(activate));
        EXPECT_TRUE(activate.flagHandled);
    }
    std::filesystem::current_path(current);

    const std::string other = writeFile("b.sp", "* b\n");
    cQvTextEditorAction activate(act::act_activate_file_page, other);
    ASSERT_TRUE(buffer->executeAction(activate));
    EXPECT_FALSE(activate.flagHandled);
    EXPECT_FALSE(buffer->openFile(other, false, -1)) << "another file asks first";
    EXPECT_EQ(owner.count(act::act_ask_save_one), 1U);
}

TEST_F(cLifeCycleTest, OpeningATextMakesAnUnsavedModifiedBuffer)
{
    ASSERT_TRUE(buffer->openTextStringForced("R1 a b 1k\n", ".sp"));
    EXPECT_TRUE(buffer->GetModify());
    EXPECT_TRUE(buffer->getFileName().empty());
    EXPECT_EQ(buffer->getLexerMode(), 1001U);
    EXPECT_EQ(owner.last(act::act_file_name_changed).getStringArgument(0), "unsaved.sp");
    EXPECT_TRUE(settings.menuActivation.flagUntitled);
    EXPECT_TRUE(settings.menuActivation.flagModified);

    ASSERT_TRUE(buffer->openTextStringForced("create_power_domain PD\n", ".upf"));
    EXPECT_EQ(buffer->getLexerMode(), 1002U);

    // A modified but empty buffer is replaced without a question.
    buffer->ClearAll();
    ASSERT_TRUE(buffer->GetModify());
    owner.reports.clear();
    EXPECT_TRUE(buffer->openTextString("x", ".txt"));
    EXPECT_EQ(owner.count(act::act_ask_save_one), 0U);
}

TEST_F(cLifeCycleTest, TheSaveQuestionAndItsAnswers)
{
    struct cAnswerCase
    {
        const char* name;
        uint32_t answer;
        bool replaced;
    };
    const cAnswerCase cases[] = {
        {"discard", act::act_continue_without_saving, true},
        {"cancel", act::act_cancel_pending, false},
        {"save", act::act_save_then_continue, true},
    };
    const std::string first = writeFile("first.sp", "* first\n");
    const std::string second = writeFile("second.sp", "* second\n");
    for (const cAnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(buffer->clearEditorForced());
        ASSERT_TRUE(buffer->openFileForced(first, false, -1));
        buffer->AppendText("* more\n");
        owner.reports.clear();
        EXPECT_FALSE(buffer->openFile(second, false, -1));
        const cQvTextEditorAction question = owner.last(act::act_ask_save_one);
        EXPECT_EQ(question.commandId, act::act_ask_save_one);
        EXPECT_EQ(question.getStringArgument(1), first);
        EXPECT_EQ(buffer->getPendingAction().commandId, act::act_pending_open_file);
        cQvTextEditorAction answer(c.answer);
        ASSERT_TRUE(buffer->executeAction(answer));
        EXPECT_EQ(buffer->getPendingAction().commandId, 0U);
        EXPECT_EQ(buffer->getFileName(), c.replaced ? second : first);
    }
    EXPECT_EQ(readFile(first), "* first\n* more\n") << "the save answer wrote the file";

    // Clearing and closing ask the same way.
    buffer->AppendText("x");
    EXPECT_FALSE(buffer->clearEditor());
    EXPECT_EQ(buffer->getPendingAction().commandId, act::act_pending_clear);
    cQvTextEditorAction close(act::act_query_close);
    ASSERT_TRUE(buffer->executeAction(close));
    EXPECT_FALSE(close.flagHandled);
    EXPECT_EQ(buffer->getPendingAction().commandId, act::act_pending_close);
    owner.reports.clear();
    cQvTextEditorAction discard(act::act_continue_without_saving);
    ASSERT_TRUE(buffer->executeAction(discard));
    EXPECT_EQ(owner.acts(), (std::vector<uint32_t>{act::act_may_close}));
}

TEST_F(cLifeCycleTest, AFailedSaveKeepsTextAndDropsThePendingClose)
{
    const std::string path = writeFile("keep.sp", "* keep\n");
    ASSERT_TRUE(buffer->openFile(path, false, -1));
    buffer->AppendText("* unsaved work\n");
    cQvTextEditorAction close(act::act_query_close);
    ASSERT_TRUE(buffer->executeAction(close));
    ASSERT_EQ(buffer->getPendingAction().commandId, act::act_pending_close);
    // The file's folder is gone: the save fails.
    std::filesystem::remove(path);
    std::filesystem::remove(folder.path());
    owner.reports.clear();
    cQvTextEditorAction save(act::act_save_then_continue);
    ASSERT_TRUE(buffer->executeAction(save));
    EXPECT_EQ(owner.count(act::act_may_close), 0U) << "the close did not run";
    const cQvTextEditorAction message = owner.last(act::act_status_message);
    EXPECT_EQ(message.getStringArgument(0), "Failed to save file \"%%\".");
    EXPECT_EQ(message.getStringArgument(1), path);
    EXPECT_EQ(message.getIntArgument(0), 2);
    EXPECT_TRUE(log.contains("Failed to save file \"" + path + "\"."));
    EXPECT_EQ(buffer->GetTextStd(), "* keep\n* unsaved work\n");
    EXPECT_TRUE(buffer->GetModify());
    EXPECT_EQ(buffer->getFileName(), path);
    std::filesystem::create_directory(folder.path());
}

TEST_F(cLifeCycleTest, SavingRenamesAndRechoosesTheLanguage)
{
    ASSERT_TRUE(buffer->openTextStringForced("* netlist\n", ".sp"));
    const std::string target = folder / "saved.txt";
    cQvTextEditorAction save(act::act_save_file, target);
    ASSERT_TRUE(buffer->executeAction(save));
    EXPECT_TRUE(save.flagHandled);
    EXPECT_EQ(readFile(target), "* netlist\n");
    EXPECT_EQ(buffer->getFileName(), target);
    EXPECT_FALSE(buffer->GetModify());
    EXPECT_EQ(buffer->getLexerMode(), 1001U) << "a .txt name keeps the SPICE lexer";
    EXPECT_TRUE(log.contains("Lexer mode : undefined. Reusing previous Lexer."));
    // Not modified, no path: nothing is written.
    std::filesystem::remove(target);
    EXPECT_TRUE(buffer->saveFile(""));
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(cLifeCycleTest, ADeletedFileIsReportedAtEveryFocusGain)
{
    const std::string path = writeFile("gone.sp", "* gone\n");
    ASSERT_TRUE(buffer->openFile(path, false, -1));
    std::filesystem::remove(path);
    for (int gain = 0; gain < 2; ++gain) {
        owner.reports.clear();
        SCNotification focus{};
        focus.nmhdr.code = SCN_FOCUSIN;
        buffer->on_scintillaNotification(focus);
        EXPECT_EQ(owner.count(act::act_file_missing), 1U) << gain;
        EXPECT_EQ(owner.last(act::act_file_missing).getStringArgument(0), path);
        EXPECT_EQ(owner.count(act::act_focus_in), 1U);
        EXPECT_TRUE(buffer->GetModify());
        EXPECT_EQ(buffer->GetTextStd(), "* gone\n");
    }
    // A focus gain through the window system reports it too.
    owner.reports.clear();
    ASSERT_TRUE(xdotool({"click", "1"}));
    EXPECT_TRUE(qvtest::runMainLoopUntil([&] { return owner.count(act::act_file_missing) > 0; }));
    // While a context menu is shown nothing is checked.
    buffer->systemSettings().setFlagContextMenuIsShown(true);
    EXPECT_FALSE(buffer->checkIfAnyFileChangedOnDisk());
    buffer->systemSettings().setFlagContextMenuIsShown(false);
    // Kept: the file is no longer looked for until it exists again.
    writeFile("gone.sp", "* back\n");
    cQvTextEditorAction keep(act::act_keep_text);
    ASSERT_TRUE(buffer->executeAction(keep));
    EXPECT_FALSE(buffer->checkIfAnyFileChangedOnDisk());
}

TEST_F(cLifeCycleTest, ReadOnlyAndZeroByteFilesOpenReadOnlyWithAReport)
{
    const std::string readOnly = writeFile("locked.sp", "* locked\n");
    ::chmod(readOnly.c_str(), 0444);
    const std::string zeros = writeFile("zeros.sp", std::string("* a\0b\n", 6));
    struct cReadOnlyCase
    {
        std::string path;
        const char* text;
        bool skip;
    };
    // root writes whatever the permission bits say: the read-only case needs another user.
    const cReadOnlyCase cases[] = {
        {readOnly, "The file \"%%\" can't be edited (read-only).", ::geteuid() == 0},
        {zeros, "The file \"%%\" can't be edited (it holds zero bytes).", false},
    };
    for (const cReadOnlyCase& c : cases) {
        if (c.skip)
            continue;
        SCOPED_TRACE(c.path);
        owner.reports.clear();
        ASSERT_TRUE(buffer->openFile(c.path, false, -1));
        EXPECT_TRUE(buffer->GetReadOnly());
        const cQvTextEditorAction message = owner.last(act::act_status_message);
        EXPECT_EQ(message.getStringArgument(0), c.text);
        EXPECT_EQ(message.getStringArgument(1), c.path);
        EXPECT_EQ(message.getIntArgument(0), 4);
        EXPECT_TRUE(settings.menuActivation.flagReadOnly);
    }
}

TEST_F(cLifeCycleTest, MixedLineEndsAreLoggedAndAClearedBufferTypesCrLf)
{
    const std::string path =
        writeFile("mixed.sp", "* first line\r\n* second\n* third line\r\n* fourth\n* fifth\r\n");
    ASSERT_TRUE(buffer->openFile(path, false, -1));
    EXPECT_TRUE(
        log.contains("The file \"" + path + "\" has inhomogeneous end of line characters."));

    ASSERT_TRUE(buffer->clearEditorForced());
    EXPECT_EQ(owner.last(act::act_file_name_changed).getStringArgument(0), "");
    EXPECT_EQ(buffer->getLexerMode(), 1U);
    ASSERT_TRUE(xdotool({"click", "1", "type", "--delay", "20", "ab"}));
    ASSERT_TRUE(xdotool({"key", "Return", "type", "c"}));
    EXPECT_EQ(buffer->GetTextStd(), "ab\r\nc");
}

TEST_F(cLifeCycleTest, CompletionStoresAreAskedForAndSetTheStyling)
{
    cQvScintillaCodeCompletion store;
    store.identifier = 7;
    store.stylingMode = 1;
    const std::string path = writeFile("commands.txt", "plot x\n");
    ASSERT_TRUE(buffer->openFile(path, false, 7));
    const cQvTextEditorAction wanted = owner.last(act::act_completion_store_needed);
    EXPECT_EQ(wanted.getIntArgument(1), 7);
    buffer->setCodeCompletion(&store);
    EXPECT_EQ(buffer->getLexerMode(), 0U);
    EXPECT_EQ(buffer->getCodeCompletion(), &store);
    buffer->setCodeCompletion(nullptr);
    EXPECT_EQ(buffer->getCodeCompletion(), nullptr);
}

}  // namespace qv_scintilla_life_cycle_test
