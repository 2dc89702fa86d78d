// The buffer's "Save File As" chooser answered from inside its modal loop: where it starts
// (the file's folder and name, else the last save or open folder), what an accepted name
// does (written, renamed, reported, remembered) and what a cancel leaves; the save-as answer
// to the save question runs the waiting action only after a save.
#include <filesystem>
#include <memory>

#include "qv_scintilla_fixture.h"
#include "support/gtk/gtk_answers.h"

namespace qv_scintilla_save_as_test
{

using qv_scintilla_fixture::cQvScintillaWindow;
namespace act = textEditorAction;

class cSaveAsTest : public cQvScintillaWindow
{
protected:
    static void SetUpTestSuite() { qvtest::useTemporaryHomeFolder(); }
    std::string subFolder(const std::string& name)
    {
        const std::string path = folder / name;
        std::filesystem::create_directories(path);
        return path;
    }
};

// Where the chooser starts, by what the buffer and the settings know.
TEST_F(cSaveAsTest, ChooserStartsAtTheFileOrTheLastFolder)
{
    const std::string saved = subFolder("saved");
    const std::string opened = subFolder("opened");
    const std::string named = writeFile("named.sp", "* named\n");
    struct cCase
    {
        const char* what;
        std::string file;  // opened first when not empty
        std::string lastSave;
        std::string lastOpen;
        std::string startFolder;
        std::string proposedName;
    };
    const cCase cases[] = {
        {"a named buffer", named, saved, opened, folder.path(), "named.sp"},
        {"untitled, last save folder", "", saved, opened, saved, ""},
        {"untitled, last open folder", "", "", opened, opened, ""},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(buffer->clearEditorForced());
        if (!c.file.empty())
            ASSERT_TRUE(buffer->openFileForced(c.file, false, -1));
        settings.lastSaveDirectory = c.lastSave;
        settings.lastOpenDirectory = c.lastOpen;
        qvtest::cChooserAnswer chooser("", "", false);
        cQvTextEditorAction saveAs(act::act_save_file_as);
        ASSERT_TRUE(buffer->executeAction(saveAs));
        EXPECT_FALSE(saveAs.flagHandled) << "cancelled";
        EXPECT_FALSE(chooser.timedOut());
        EXPECT_EQ(chooser.title, "Save File As");
        EXPECT_EQ(chooser.startFolder, c.startFolder);
        EXPECT_EQ(chooser.proposedName, c.proposedName);
        EXPECT_EQ(buffer->getFileName(), c.file);
        EXPECT_EQ(settings.lastSaveDirectory, c.lastSave) << "a cancel remembers nothing";
    }
    EXPECT_EQ(readFile(named), "* named\n");
}

// An accepted name: the text written there, the buffer renamed and reported, the folder
// remembered. Ctrl+S of an untitled buffer asks the same way.
TEST_F(cSaveAsTest, AcceptedNameSavesAndRenames)
{
    const std::string target = subFolder("target");
    ASSERT_TRUE(buffer->openTextStringForced("* new netlist\n", ".sp"));
    owner.reports.clear();
    {
        qvtest::cChooserAnswer chooser(target, "new.sp", true);
        cQvTextEditorAction save(act::act_save_current_file);
        ASSERT_TRUE(buffer->executeAction(save));
        EXPECT_TRUE(save.flagHandled);
        EXPECT_FALSE(chooser.timedOut());
    }
    const std::string path = target + "/new.sp";
    EXPECT_EQ(readFile(path), "* new netlist\n");
    EXPECT_EQ(buffer->getFileName(), path);
    EXPECT_FALSE(buffer->GetModify());
    EXPECT_EQ(settings.lastSaveDirectory, target);
    EXPECT_EQ(owner.last(act::act_file_name_changed).getStringArgument(0), path);
}

// The save-as answer to the save question: the waiting action (here: emptying the buffer)
// runs after an accepted chooser and is dropped after a cancelled one, the text kept.
TEST_F(cSaveAsTest, SaveAsAnswerRunsTheWaitingActionOnlyAfterASave)
{
    for (bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "accepted" : "cancelled");
        ASSERT_TRUE(buffer->clearEditorForced());
        buffer->AppendText("* work\n");
        ASSERT_FALSE(buffer->clearEditor());
        ASSERT_EQ(buffer->getPendingAction().commandId, act::act_pending_clear);
        const std::string name = accept ? "kept.sp" : "never.sp";
        qvtest::cChooserAnswer chooser(folder.path(), name, accept);
        cQvTextEditorAction answer(act::act_save_as_then_continue);
        ASSERT_TRUE(buffer->executeAction(answer));
        EXPECT_FALSE(chooser.timedOut());
        EXPECT_EQ(buffer->getPendingAction().commandId, 0U);
        EXPECT_EQ(buffer->GetTextStd(), accept ? "" : "* work\n");
        EXPECT_EQ(std::filesystem::exists(folder / name), accept);
        if (accept)
            EXPECT_EQ(readFile(folder / name), "* work\n");
    }
}

}  // namespace qv_scintilla_save_as_test
