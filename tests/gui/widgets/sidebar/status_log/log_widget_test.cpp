// The log panel on a real display: which entries it keeps, selection and activation of
// rows, its bound, its bar's buttons and choice, the layout bits, entries from a worker
// thread, the log file, and no calls into an owner that is going.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "gui/widgets/base_widget/gtk/native_controls/gtk_qv_button.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_choice.h"
#include "gui/widgets/tree_grid/tree_grid_data_window.h"
#include "gui/widgets/tree_grid/tree_grid_impl.h"
#include "status_log_test_support.h"
#include "support/gtk/gtk_answers.h"
#include "support/scoped_environment.h"
#include "support/temporary_directory.h"

namespace log_widget_test
{

namespace
{

using qvtest::drainMainLoop;
using qvtest::runMainLoopUntil;
using statusLogTest::cLogPage;

// A home folder of the test program's own, set before GTK starts (GTK reads HOME once): the
// file chooser writes its list of recently used files below it.
class cTemporaryHome : public ::testing::Environment
{
public:
    void SetUp() override
    {
        folder = std::make_unique<qvtest::cTemporaryDirectory>();
        std::filesystem::create_directories(folder->path() + "/.local/share");
        home = std::make_unique<qvtest::cScopedEnvironment>("HOME", folder->path());
    }
    void TearDown() override
    {
        home.reset();
        folder.reset();
    }

private:
    std::unique_ptr<qvtest::cTemporaryDirectory> folder;
    std::unique_ptr<qvtest::cScopedEnvironment> home;
};
const ::testing::Environment* const temporaryHome =
    ::testing::AddGlobalTestEnvironment(new cTemporaryHome);

std::vector<std::string> readLines(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<uint64_t> keysOf(const std::vector<logWidget::cEntry>& entries)
{
    std::vector<uint64_t> keys;
    for (const logWidget::cEntry& entry : entries)
        keys.push_back(entry.key);
    return keys;
}

class wxLogWidgetTest : public statusLogTest::cStatusLogTest
{
protected:
    void SetUp() override
    {
        cStatusLogTest::SetUp();
        cLogPage::destroyed = false;
        cLogPage::callsAfterDestruction = 0;
    }
    // A shown page filling the window.
    cLogPage& makePage(const std::string& logFile = "", bool flag = false, unsigned number = 1000,
                       unsigned layoutBits = 2)
    {
        page = new cLogPage(top, logFile, flag, number, layoutBits);
        showWindow(*page);
        return *page;
    }
    // Waits until the message list shows count entries.
    bool waitForShown(size_t count)
    {
        return runMainLoopUntil([&] { return page->getShownMessages().size() == count; });
    }
    wxTreeGridDataWindowImpl& data() { return *page->getMessageList()->getDataWindow(); }
    // A press and release of the left button at the middle of a row, or below the rows.
    void clickRow(unsigned row)
    {
        wxTreeGridImpl& list = *page->getMessageList();
        int viewX = 0;
        int viewY = 0;
        data().getWidgetViewStart(viewX, viewY);
        const int y = static_cast<int>(row) * list.rowHeight + list.rowHeight / 2 - viewY;
        qvtest::sendButton(data(), GDK_BUTTON_PRESS, 1, 40, y);
        qvtest::sendButton(data(), GDK_BUTTON_RELEASE, 1, 40, y);
    }
    void clickButton(long id)
    {
        gtkQvButton* button = page->getButtonBar()->findButton(id);
        ASSERT_NE(button, nullptr);
        gtk_button_clicked(GTK_BUTTON(button->getGtkWidget()));
    }

    cLogPage* page = nullptr;
};

// Kept or dropped by the debug flag, the no-CLI mode and the filter: the smaller of the
// maximum (6 with flag or no-CLI mode, 5 without) and the filter decides.
TEST_F(wxLogWidgetTest, KeptOrDroppedBySeverity)
{
    enum nocli_type
    {
        nocli_unset,
        nocli_on,
        nocli_off
    };
    struct cCase
    {
        bool flag;
        nocli_type nocli;
        unsigned filter;  // 0: not set
        unsigned severity;
        bool kept;
    };
    const cCase cases[] = {
        {false, nocli_unset, 0, 1, true},  {false, nocli_unset, 0, 5, true},
        {false, nocli_unset, 0, 6, false}, {true, nocli_unset, 0, 6, true},
        {true, nocli_unset, 0, 7, false},  {false, nocli_on, 0, 6, true},
        {false, nocli_on, 0, 7, false},    {true, nocli_off, 0, 6, false},
        {true, nocli_off, 0, 5, true},     {true, nocli_unset, 3, 3, true},
        {true, nocli_unset, 3, 4, false},  {false, nocli_unset, 7, 6, false},
        {false, nocli_on, 7, 6, true},     {false, nocli_unset, 1, 1, true},
        {false, nocli_unset, 1, 2, false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.flag) + " nocli " + std::to_string(c.nocli) + " filter " +
                     std::to_string(c.filter) + " severity " + std::to_string(c.severity));
        cLogPage panel(top, "", c.flag, 100, 2);
        if (c.nocli != nocli_unset)
            panel.setNocliMode(c.nocli == nocli_on);
        if (c.filter != 0)
            panel.setSeverity(c.filter);
        panel.printMessageFromThread(1000, c.severity, "entry", 5);
        panel.logMsgImpl(c.severity, "second", "entry");
        EXPECT_EQ(panel.getStoredMessages().size(), c.kept ? 2u : 0u);
        // The choice offers the levels up to the maximum and shows the limit.
        gtkQvChoice& choice = *panel.getSeverityChoice();
        EXPECT_EQ(choice.numberOfChoices, panel.getMaximumSeverity());
        EXPECT_EQ(choice.getChoice() + 1, panel.getSeverity());
        EXPECT_TRUE(panel.calls.empty());
    }
}

// "a\nb" with key 77 shows as "a b"; a click on its row selects it with key 77, exclusively;
// a click below the rows gives key 0, exclusively; a double click activates the row.
TEST_F(wxLogWidgetTest, SelectionAndActivationGiveTheEntry)
{
    makePage();
    page->printMessageFromThread(logWidget::currentTimeMs(), 3, "first", 11);
    page->printMessageFromThread(logWidget::currentTimeMs(), 2, "a\nb", 77);
    ASSERT_TRUE(waitForShown(2));
    EXPECT_EQ(page->getShownMessages()[1].text, "a b");
    ASSERT_TRUE(drainMainLoop());

    clickRow(1);
    clickRow(5);
    clickRow(0);
    clickRow(0);
    ASSERT_TRUE(drainMainLoop());
    const std::vector<std::string> expected = {
        "ItemSelected 2 'a b' 77 exclusive",
        "ItemSelected 0 '' 0 exclusive",
        "ItemSelected 3 'first' 11 exclusive",
        "ItemActivated 3 first 0",
    };
    EXPECT_EQ(page->calls, expected);
}

// With at most three entries stored, the last three stay, in the store and in the list; a
// smaller bound cuts at once.
TEST_F(wxLogWidgetTest, BoundKeepsTheNewestEntries)
{
    makePage("", false, 3);
    for (uint64_t key = 1; key <= 5; ++key)
        page->printMessageFromThread(static_cast<int64_t>(key), 1, "entry", key);
    EXPECT_EQ(keysOf(page->getStoredMessages()), (std::vector<uint64_t>{3, 4, 5}));
    ASSERT_TRUE(waitForShown(3));
    EXPECT_EQ(keysOf(page->getShownMessages()), (std::vector<uint64_t>{3, 4, 5}));
    page->setMaxNumberOfStoredMessages(2);
    EXPECT_EQ(page->getMaxNumberOfStoredMessages(), 2u);
    ASSERT_TRUE(waitForShown(2));
    EXPECT_EQ(keysOf(page->getShownMessages()), (std::vector<uint64_t>{4, 5}));
}

// The clear button empties the panel, then tells the owner once; it can be disabled.
TEST_F(wxLogWidgetTest, ClearButtonEmptiesThenTells)
{
    makePage();
    for (uint64_t key = 1; key <= 3; ++key)
        page->printMessageFromThread(1, 1, "entry", key);
    ASSERT_TRUE(waitForShown(3));
    clickButton(logWidgetImpl::commandClear);
    ASSERT_TRUE(drainMainLoop());
    EXPECT_EQ(page->calls, (std::vector<std::string>{"ClearLog with 0 stored, 0 shown"}));
    EXPECT_TRUE(page->getShownMessages().empty());

    page->enableClearButton(false);
    EXPECT_FALSE(page->getButtonBar()->getFlagButtonEnabled(logWidgetImpl::commandClear));
    page->enableClearButton(true);
    EXPECT_TRUE(page->getButtonBar()->getFlagButtonEnabled(logWidgetImpl::commandClear));
}

// The severity choice sets the filter and tells the owner; the button back to the notebook
// shows only while the panel is detached and tells the owner.
TEST_F(wxLogWidgetTest, SeverityChoiceAndBackToNotebook)
{
    makePage("", true);
    gtkQvChoice& choice = *page->getSeverityChoice();
    EXPECT_EQ(choice.numberOfChoices, 6u);
    EXPECT_EQ(choice.getText(2), "3 Errors");
    choice.setChoice(2);
    EXPECT_EQ(page->getSeverity(), 3u);
    page->printMessageFromThread(1, 4, "dropped", 1);
    page->printMessageFromThread(1, 3, "kept", 2);
    EXPECT_EQ(keysOf(page->getStoredMessages()), (std::vector<uint64_t>{2}));

    gtkQvButton* back = page->getButtonBar()->findButton(logWidgetImpl::commandAttachToNotebook);
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->checkWidgetIsShown());
    page->setFlagHasBeenDetachedFromNotebook(true);
    ASSERT_TRUE(runMainLoopUntil([&] { return back->checkWidgetIsShown(); }));
    clickButton(logWidgetImpl::commandAttachToNotebook);
    page->setFlagHasBeenDetachedFromNotebook(false);
    ASSERT_TRUE(drainMainLoop());
    EXPECT_FALSE(back->checkWidgetIsShown());
    EXPECT_EQ(page->calls, (std::vector<std::string>{"SetSeverity 3", "AttachToNotebook"}));
}

// Layout bits 0, 2 and 4 put the bar below the list, above it, and nowhere.
TEST_F(wxLogWidgetTest, LayoutBitsPlaceTheBar)
{
    enum place_type
    {
        below,
        above,
        hidden
    };
    const std::pair<unsigned, place_type> cases[] = {{0, below}, {2, above}, {4, hidden}};
    for (const auto& [bits, place] : cases) {
        SCOPED_TRACE(bits);
        if (top == nullptr)
            top = new gtkQvTopWidget(*root, nullptr, windowWidth, windowHeight);
        makePage("", false, 1000, bits);
        const wxTreeGridImpl& list = *page->getMessageList();
        const cQvGtkButtonBar& bar = *page->getButtonBar();
        const gtkQvChoice& choice = *page->getSeverityChoice();
        EXPECT_EQ(list.width, windowWidth);
        if (place == hidden) {
            EXPECT_FALSE(bar.checkWidgetIsShown());
            EXPECT_FALSE(choice.checkWidgetIsShown());
            EXPECT_EQ(list.posY, 0);
            EXPECT_EQ(list.height, windowHeight);
        } else {
            EXPECT_TRUE(bar.checkWidgetIsShown());
            EXPECT_TRUE(choice.checkWidgetIsShown());
            EXPECT_GT(bar.height, 10);
            EXPECT_EQ(list.height + bar.height, windowHeight);
            const int barY = place == above ? 0 : list.height;
            EXPECT_EQ(bar.posY, barY);
            EXPECT_EQ(list.posY, place == above ? bar.height : 0);
            EXPECT_GE(choice.posY, barY);
            EXPECT_LE(choice.posY + choice.height, barY + bar.height);
            EXPECT_LE(choice.posX + choice.width, bar.posX);
        }
        delete top;
        top = nullptr;
    }
}

// A worker's entries arrive in order and only through the GUI thread; a clear from the
// worker followed by new entries never shows the old ones again.
TEST_F(wxLogWidgetTest, WorkerEntriesArriveInOrder)
{
    makePage();
    constexpr int count = 500;
    std::thread([&] {
        for (int i = 0; i < count; ++i)
            page->logMsgImpl(1, "line", std::to_string(i));
    }).join();
    // The worker touched no widget: the list has not taken anything yet.
    EXPECT_TRUE(page->getShownMessages().empty());
    EXPECT_EQ(page->getStoredMessages().size(), static_cast<size_t>(count));
    ASSERT_TRUE(waitForShown(count));
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(page->getShownMessages()[i].text, "line " + std::to_string(i));

    std::thread([&] {
        page->clear();
        page->logMsgImpl(2, "after", "");
    }).join();
    bool mixed = false;
    ASSERT_TRUE(runMainLoopUntil([&] {
        const auto& shown = page->getShownMessages();
        mixed = mixed || (shown.size() > 1 && shown.back().text == "after");
        return shown.size() == 1;
    }));
    EXPECT_FALSE(mixed);
    EXPECT_EQ(page->getShownMessages()[0].text, "after");
}

// The message column is as wide as the widest text: a large update measures the rows on
// screen at once and the rest on later passes of the main loop; a rebuild from the same
// texts knows every width and leaves nothing to measure.
TEST_F(wxLogWidgetTest, MessageColumnFitsTheWidestTextOnceMeasured)
{
    makePage("", false, 2000);
    const std::string wide(120, 'W');
    const auto fill = [&] {
        for (uint64_t key = 1; key <= 1000; ++key)
            page->printMessageFromThread(static_cast<int64_t>(key), 1,
                                         key == 10 ? wide : "entry " + std::to_string(key), key);
        page->updateMessageList();
    };
    const auto columnWidth = [this] {
        int width = 0;
        static_cast<void>(page->getMessageList()->getModel().treeGridVirtualGetFixedColWidth(
            logWidget::column_message, width));
        return width;
    };
    int wideWidth = 0;
    int height = 0;
    page->getMessageList()->getWidgetTextExtent(wide, wideWidth, height);
    wideWidth += 2 * page->getMessageList()->textMargin;

    fill();
    ASSERT_EQ(page->getShownMessages().size(), 1000u);
    EXPECT_GT(page->getNumberOfTextsToMeasure(), 0u);
    EXPECT_LT(columnWidth(), wideWidth);  // the wide text is far above the rows on screen
    ASSERT_TRUE(runMainLoopUntil([&] { return page->getNumberOfTextsToMeasure() == 0; }));
    EXPECT_EQ(columnWidth(), wideWidth);

    page->clear();
    EXPECT_EQ(columnWidth(), 100);
    fill();
    EXPECT_EQ(page->getNumberOfTextsToMeasure(), 0u);
    EXPECT_EQ(columnWidth(), wideWidth);
    // Texts of a list that was cleared are not measured into the new one.
    page->clear();
    for (uint64_t key = 1; key <= 1000; ++key)
        page->printMessageFromThread(static_cast<int64_t>(key), 1, "other " + std::to_string(key),
                                     key);
    page->updateMessageList();
    page->clear();
    page->printMessageFromThread(1, 1, "short", 1);
    page->updateMessageList();
    EXPECT_EQ(page->getNumberOfTextsToMeasure(), 0u);
    EXPECT_EQ(columnWidth(), 100);
}

// The log file named at construction gets one line per kept entry; one chosen with the
// "Log File..." button is used when the owner agrees.
TEST_F(wxLogWidgetTest, LogFiles)
{
    qvtest::cTemporaryDirectory folder;
    const std::string first = folder / "first.log";
    makePage(first);
    EXPECT_EQ(page->getLogFile(), first);
    page->logMsgImpl(1, "one", "");
    page->logMsgImpl(6, "debug is dropped", "");
    page->printMessageFromThread(1, 2, "two\nlines", 3);
    std::vector<std::string> lines = readLines(first);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(0, 7), " - I - ");
    EXPECT_EQ(lines[0].substr(lines[0].size() - 6), " - one");
    EXPECT_EQ(lines[1].substr(0, 7), " - F - ");
    EXPECT_EQ(lines[1].substr(lines[1].size() - 12), " - two lines");

    // The chooser is answered with a new file in the folder.
    const auto answer = [&] {
        auto answered = std::make_shared<bool>(false);
        return [&, answered]() {
            GtkWidget* dialog = qvtest::findVisibleToplevel(GTK_TYPE_FILE_CHOOSER_DIALOG);
            if (*answered)
                return dialog == nullptr;
            if (dialog == nullptr)
                return false;
            GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
            gchar* current = gtk_file_chooser_get_current_folder(chooser);
            const bool there = current != nullptr && folder.path() == current;
            g_free(current);
            if (!there) {
                gtk_file_chooser_set_current_folder(chooser, folder.path().c_str());
                return false;
            }
            gtk_file_chooser_set_current_name(chooser, "second.log");
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
            *answered = true;
            return false;
        };
    };
    const auto giveUp = [] {
        if (GtkWidget* dialog = qvtest::findVisibleToplevel(GTK_TYPE_FILE_CHOOSER_DIALOG))
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
    };
    const std::string second = folder / "second.log";
    page->acceptLogFile = false;
    {
        qvtest::cScript script(answer(), giveUp);
        clickButton(logWidgetImpl::commandLogFile);
        EXPECT_FALSE(script.timedOut());
    }
    EXPECT_EQ(page->getLogFile(), first);
    page->acceptLogFile = true;
    {
        qvtest::cScript script(answer(), giveUp);
        clickButton(logWidgetImpl::commandLogFile);
        EXPECT_FALSE(script.timedOut());
    }
    EXPECT_EQ(page->getLogFile(), second);
    EXPECT_EQ(page->calls,
              (std::vector<std::string>{"DefineLogFile " + second, "DefineLogFile " + second}));
    page->logMsgImpl(5, "three", "");
    EXPECT_EQ(readLines(first).size(), 2u);
    lines = readLines(second);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(lines[0].size() - 8), " - three");

    // A file that cannot be opened is reported through the application logger.
    EXPECT_FALSE(page->setLogFile(folder / "missing/x.log"));
    EXPECT_EQ(page->getLogFile(), "");
    ASSERT_FALSE(receiver.messages.empty());
    EXPECT_NE(receiver.messages.back().find("missing/x.log"), std::string::npos);
}

// Once the page (panel and call-back in one) is being destroyed nothing reaches it, and a
// worker's entries posted just before are dropped with the panel.
TEST_F(wxLogWidgetTest, NothingReachesAnOwnerThatGoes)
{
    makePage();
    page->printMessageFromThread(1, 1, "entry", 1);
    ASSERT_TRUE(waitForShown(1));
    clickRow(0);
    ASSERT_TRUE(drainMainLoop());
    ASSERT_EQ(page->calls.size(), 1u);
    std::thread([&] { page->logMsgImpl(1, "late", ""); }).join();
    delete top;
    top = nullptr;
    page = nullptr;
    ASSERT_TRUE(drainMainLoop());
    EXPECT_TRUE(cLogPage::destroyed);
    EXPECT_EQ(cLogPage::callsAfterDestruction, 0);
}

}  // namespace

}  // namespace log_widget_test
