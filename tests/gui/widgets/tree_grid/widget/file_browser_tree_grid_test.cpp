// The file-browser grid on a temporary tree: base directory changes and their
// notifications, folders opened in place, special-files groups, clicks on rows.
#include "gui/widgets/tree_grid/file_browser_tree_grid.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <list>
#include <set>
#include <string>
#include <vector>

#include "own_model_grid_window.h"
#include "support/scoped_environment.h"
#include "support/temporary_directory.h"

namespace file_browser_tree_grid_test
{

namespace
{

using strings = std::vector<std::string>;

// Every notification as "type|path|group".
class cRecordingCallBack : public fileListTreeGrid::cCallBack
{
public:
    void fileListTreeGridCallBackExecuteAction(fileListTreeGrid::callback_action_type type,
                                               const std::string& path,
                                               const std::string& group) override
    {
        calls.push_back(std::to_string(static_cast<int>(type)) + "|" + path + "|" + group);
    }
    // The calls of the given types, in order.
    strings of(const std::set<int>& types) const
    {
        strings found;
        for (const std::string& call : calls)
            if (types.count(std::stoi(call.substr(0, call.find('|')))) != 0)
                found.push_back(call);
        return found;
    }

    strings calls;
};

class FileBrowserTreeGrid : public qvTreeGridTest::cOwnModelGridWindowTest
{
protected:
    // base: "$HOME"/marker.txt, alpha/{back -> .., deep/, inner.txt}, gone/, a.sp, b.txt,
    // .hidden
    void SetUp() override
    {
        cOwnModelGridWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        base = temporary.makeDirectory("base");
        temporary.makeDirectory("base/$HOME");
        temporary.writeFile("base/$HOME/marker.txt", "m");
        temporary.makeDirectory("base/alpha");
        temporary.makeDirectory("base/alpha/deep");
        temporary.writeFile("base/alpha/inner.txt", "i");
        ASSERT_EQ(::symlink("..", (base + "/alpha/back").c_str()), 0);
        temporary.makeDirectory("base/gone");
        temporary.writeFile("base/a.sp", "a");
        temporary.writeFile("base/b.txt", "b");
        temporary.writeFile("base/.hidden", "h");
        grid = new wxFileBrowserTreeGrid(top, 0, 0, windowWidth, windowHeight);
        grid->callBack = &recorder;
    }

    // The rows' texts, indented two blanks per level.
    strings rowTexts() const
    {
        strings found;
        for (unsigned r = 0; r < grid->treeGridVirtualGetNumberOfRows(); ++r)
            found.push_back(std::string(2 * grid->getRowDepth(r), ' ') +
                            grid->getBrowserRow(r)->text);
        return found;
    }
    unsigned rowOf(const std::string& text) const
    {
        for (unsigned r = 0; r < grid->treeGridVirtualGetNumberOfRows(); ++r)
            if (grid->getBrowserRow(r)->text == text)
                return r;
        ADD_FAILURE() << "no row " << text;
        return 0;
    }
    // Opens the folder or heading of that text as a user would.
    void open(const std::string& text)
    {
        const int index = grid->getBrowserRow(rowOf(text))->expanderIndex;
        ASSERT_GE(index, 0) << text;
        ASSERT_FALSE(grid->expander(static_cast<unsigned>(index)).expanded) << text;
        grid->expanderActivatedByUser(static_cast<unsigned>(index));
        ASSERT_TRUE(grid->expander(static_cast<unsigned>(index)).expanded) << text;
    }
    static strings baseCalls(const std::string& folder, bool top = false)
    {
        return {"12||", (top ? "10|" : "9|") + folder + "|", "13|" + folder + "|"};
    }

    qvtest::cTemporaryDirectory temporary;
    std::string base;
    cRecordingCallBack recorder;
    wxFileBrowserTreeGrid* grid = nullptr;
};

const strings baseListing = {"$HOME", "alpha", "gone", "a.sp", "b.txt"};

// initialize on a file, a folder, the root and typed texts: the base, the listing and
// 12, then 9 or 10, then 13.
TEST_F(FileBrowserTreeGrid, InitializeNotifies)
{
    struct cCase
    {
        std::string text;
        std::string folder;
        strings rows;
        bool top;
    };
    const qvtest::cScopedEnvironment home("HOME", base);
    const qvtest::cScopedWorkingDirectory working(base);
    const std::vector<cCase> cases = {
        {base + "/a.sp", base, baseListing, false},
        {base + "/alpha", base + "/alpha", {"back", "deep", "inner.txt"}, false},
        {"/", "/", {}, true},
        {"~/alpha/inner.txt", base + "/alpha", {"back", "deep", "inner.txt"}, false},
        {"  " + base + "/b.txt  ", base, baseListing, false},
        {"alpha/deep", qv3::cQvFilePath::getCurrentPathName() + "/alpha/deep", {}, false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.text);
        recorder.calls.clear();
        ASSERT_TRUE(grid->initialize(c.text));
        EXPECT_EQ(grid->baseDirectory, c.folder);
        EXPECT_EQ(recorder.calls, baseCalls(c.folder, c.top));
        if (c.folder != "/") {
            EXPECT_EQ(rowTexts(), c.rows);
        } else {
            EXPECT_GT(grid->treeGridVirtualGetNumberOfRows(), 0u);
        }
    }
    // Nothing there: nothing changes, nothing is sent.
    grid->initialize(base);
    recorder.calls.clear();
    EXPECT_FALSE(grid->initialize(base + "/missing/file.txt"));
    EXPECT_FALSE(grid->initialize(""));
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(grid->baseDirectory, base);
    EXPECT_EQ(rowTexts(), baseListing);
    // Without a call-back nothing is sent and nothing fails.
    grid->callBack = nullptr;
    EXPECT_TRUE(grid->initialize(base + "/alpha"));
}

// Down into the selected folder (a folder named "$HOME" stays literal), Up again, Down
// into the folder of a file inside an opened folder; both end where there is nothing.
TEST_F(FileBrowserTreeGrid, DownAndUp)
{
    const qvtest::cScopedEnvironment home("HOME", "/nowhere");
    ASSERT_TRUE(grid->initialize(base));
    EXPECT_FALSE(grid->currentDirectoryDown());
    recorder.calls.clear();
    grid->selectRow(rowOf("$HOME"), true);
    qvtest::drainMainLoop();
    EXPECT_EQ(recorder.calls, (strings{"11|" + base + "/$HOME|"}));
    recorder.calls.clear();
    ASSERT_TRUE(grid->currentDirectoryDown());
    EXPECT_EQ(grid->baseDirectory, base + "/$HOME");
    EXPECT_EQ(recorder.calls, baseCalls(base + "/$HOME"));
    EXPECT_EQ(rowTexts(), (strings{"marker.txt"}));
    EXPECT_EQ(grid->getBrowserRow(0)->pathText, base + "/$HOME/marker.txt");
    EXPECT_EQ(grid->countSelectedRows(), 0);

    recorder.calls.clear();
    ASSERT_TRUE(grid->currentDirectoryUp());
    EXPECT_EQ(recorder.calls, baseCalls(base));
    EXPECT_EQ(rowTexts(), baseListing);

    open("alpha");
    recorder.calls.clear();
    grid->selectRow(rowOf("inner.txt"), true);
    qvtest::drainMainLoop();
    EXPECT_EQ(recorder.calls, (strings{"11|" + base + "/alpha|"}));
    recorder.calls.clear();
    ASSERT_TRUE(grid->currentDirectoryDown());
    EXPECT_EQ(recorder.calls, baseCalls(base + "/alpha"));

    ASSERT_TRUE(grid->initialize("/"));
    recorder.calls.clear();
    EXPECT_FALSE(grid->currentDirectoryUp());
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(grid->baseDirectory, "/");
}

// Real clicks: a folder row, then a file, then a file inside an opened folder, then a
// group entry.
TEST_F(FileBrowserTreeGrid, SelectionNotifies)
{
    ASSERT_TRUE(grid->initialize(base));
    grid->specialFilesChanged("Favorites", strings{base + "/b.txt"});
    showGrid(*grid);
    recorder.calls.clear();
    ASSERT_TRUE(clickLine(rowOf("alpha"), 1));
    EXPECT_EQ(recorder.calls, (strings{"11|" + base + "/alpha|"}));
    ASSERT_TRUE(clickLine(rowOf("a.sp"), 1));
    EXPECT_EQ(recorder.calls, (strings{"11|" + base + "/alpha|", "12||"}));
    EXPECT_TRUE(grid->getDataRowIsSelected(rowOf("a.sp")));

    open("alpha");
    qvtest::drainMainLoop();
    recorder.calls.clear();
    ASSERT_TRUE(clickLine(rowOf("inner.txt"), 1));
    EXPECT_EQ(recorder.calls, (strings{"11|" + base + "/alpha|"}));
    // Another row leading into the same folder sends nothing.
    ASSERT_TRUE(clickLine(rowOf("alpha"), 1));
    EXPECT_EQ(recorder.calls, (strings{"11|" + base + "/alpha|"}));
    ASSERT_TRUE(clickLine(rowOf("deep"), 1));
    EXPECT_EQ(recorder.calls, (strings{"11|" + base + "/alpha|", "11|" + base + "/alpha/deep|"}));
    // Rows of a group lead nowhere.
    open("Favorites");
    qvtest::drainMainLoop();
    recorder.calls.clear();
    ASSERT_TRUE(clickLine(rowOf("Favorites") + 1, 1));
    EXPECT_EQ(recorder.calls, (strings{"12||"}));
}

// Folders are read when opened; a link to the folder above opens empty however often; a
// folder that went opens empty.
TEST_F(FileBrowserTreeGrid, FoldersOpenInPlace)
{
    ASSERT_TRUE(grid->initialize(base));
    open("alpha");
    EXPECT_EQ(rowTexts(), (strings{"$HOME", "alpha", "  back", "  deep", "  inner.txt", "gone",
                                   "a.sp", "b.txt"}));
    EXPECT_EQ(grid->getBrowserRow(rowOf("back"))->pathText, base + "/alpha/back");
    EXPECT_EQ(grid->treeGridVirtualGetToolTip(0, rowOf("inner.txt")), base + "/alpha/inner.txt");

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        open("back");
        EXPECT_EQ(grid->treeGridVirtualGetNumberOfRows(), 8u);
        EXPECT_EQ(grid->effectiveRowCount, 8u);
        grid->expanderActivatedByUser(
            static_cast<unsigned>(grid->getBrowserRow(rowOf("back"))->expanderIndex));
    }
    // A folder named like a variable is read under its own name.
    open("$HOME");
    EXPECT_EQ(grid->getBrowserRow(rowOf("marker.txt"))->pathText, base + "/$HOME/marker.txt");

    std::filesystem::remove(base + "/gone");
    open("gone");
    EXPECT_EQ(grid->getRowDepth(rowOf("gone") + 1), 0u);
    EXPECT_EQ(grid->getBrowserRow(rowOf("gone") + 1)->text, "a.sp");
    EXPECT_EQ(grid->treeGridVirtualGetNumberOfRows(), 9u);
    EXPECT_EQ(grid->effectiveRowCount, 9u);

    // Closing and opening reads the folder again.
    temporary.writeFile("base/alpha/later.txt", "l");
    const unsigned alpha =
        static_cast<unsigned>(grid->getBrowserRow(rowOf("alpha"))->expanderIndex);
    grid->expanderActivatedByUser(alpha);
    grid->expanderActivatedByUser(alpha);
    EXPECT_EQ(rowTexts()[6], "  later.txt");
}

// Real double and right clicks on a file, a group entry and a heading.
TEST_F(FileBrowserTreeGrid, ClicksOnRowsAndGroups)
{
    ASSERT_TRUE(grid->initialize(base));
    grid->specialFilesChanged("Favorites",
                              std::list<std::string>{base + "/b.txt", base + "/alpha"});
    open("Favorites");
    showGrid(*grid);
    ASSERT_EQ(rowTexts(), (strings{"$HOME", "alpha", "gone", "a.sp", "b.txt", "Favorites",
                                   "  b.txt", "  alpha"}));
    const std::set<int> clicks = {2, 3, 5, 7, 8};
    ASSERT_TRUE(clickLine(3, 1, 2));
    ASSERT_TRUE(clickLine(6, 1, 2));
    ASSERT_TRUE(clickLine(4, 3));
    ASSERT_TRUE(clickLine(1, 3));
    ASSERT_TRUE(clickLine(7, 3));
    ASSERT_TRUE(clickLine(5, 3));
    EXPECT_EQ(
        recorder.of(clicks),
        (strings{"2|" + base + "/a.sp|", "3|" + base + "/b.txt|Favorites", "5|" + base + "/b.txt|",
                 "5|" + base + "/alpha|", "7|" + base + "/alpha|Favorites", "8||Favorites"}));
    // A double click on a heading or a folder opens it instead.
    recorder.calls.clear();
    ASSERT_TRUE(clickLine(5, 1, 2));
    EXPECT_FALSE(
        grid->expander(static_cast<unsigned>(grid->getBrowserRow(5)->expanderIndex)).expanded);
    ASSERT_TRUE(clickLine(1, 1, 2));
    EXPECT_EQ(rowTexts()[2], "  back");
    EXPECT_TRUE(recorder.of(clicks).empty());
}

// Groups keep their place and state when refreshed and across base changes; entries are
// never parsed; the drives group is exactly the list of mount points.
TEST_F(FileBrowserTreeGrid, SpecialFileGroups)
{
    ASSERT_TRUE(grid->initialize(base));
    grid->specialFilesChanged("Current Files",
                              std::set<std::string>{base + "/b.txt", base + "/a.sp"});
    grid->specialFilesChanged("Favorites",
                              strings{base + "/$HOME/marker.txt", base + "/alpha", "/"});
    open("Current Files");
    grid->specialFilesChanged("Current Files", std::set<std::string>{base + "/alpha/inner.txt"});
    EXPECT_EQ(rowTexts(), (strings{"$HOME", "alpha", "gone", "a.sp", "b.txt", "Current Files",
                                   "  inner.txt", "Favorites", "  marker.txt", "  alpha", "  /"}));
    const unsigned favorites = rowOf("Favorites");
    EXPECT_EQ(grid->getBrowserRow(favorites + 1)->pathText, base + "/$HOME/marker.txt");
    EXPECT_EQ(grid->treeGridVirtualGetToolTip(0, favorites + 1), base + "/$HOME/marker.txt");
    EXPECT_EQ(grid->getBrowserRow(favorites + 2)->iconIndex, fileListTreeGrid::icon_folder);
    EXPECT_EQ(grid->getBrowserRow(favorites + 1)->iconIndex, fileListTreeGrid::icon_file);
    EXPECT_TRUE(grid->expander(static_cast<unsigned>(
                                   grid->getBrowserRow(rowOf("Current Files"))->expanderIndex))
                    .expanded);
    EXPECT_EQ(grid->effectiveRowCount, 8u);

    ASSERT_TRUE(grid->initialize(base + "/alpha"));
    EXPECT_EQ(rowTexts(), (strings{"back", "deep", "inner.txt", "Current Files", "  inner.txt",
                                   "Favorites", "  marker.txt", "  alpha", "  /"}));
    EXPECT_EQ(grid->effectiveRowCount, 6u);

    EXPECT_FALSE(grid->specialFilesChanged("Other", 0));
    EXPECT_TRUE(grid->specialFilesChanged("Computer", fileListTreeGrid::special_files_drives));
    std::vector<std::string> drives;
    qv3::cQvFilePath::getDriveNames(drives);
    const unsigned computer = rowOf("Computer");
    strings listed;
    for (unsigned r = computer + 1; r < grid->treeGridVirtualGetNumberOfRows(); ++r) {
        EXPECT_EQ(grid->getBrowserRow(r)->group, "Computer");
        EXPECT_EQ(grid->getBrowserRow(r)->text, grid->getBrowserRow(r)->pathText);
        listed.push_back(grid->getBrowserRow(r)->pathText);
    }
    EXPECT_EQ(listed, drives);
    EXPECT_EQ(computer + 1 + drives.size(), grid->treeGridVirtualGetNumberOfRows());
}

}  // namespace

}  // namespace file_browser_tree_grid_test
