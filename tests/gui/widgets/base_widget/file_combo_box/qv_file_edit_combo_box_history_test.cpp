// File-name field rules: the history keeps the newest name first without duplicates and
// never an empty name; the default folder follows existing names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "gui/widgets/base_widget/file_combo_box/qv_file_edit_combo_box_history.h"
#include "support/temporary_directory.h"

namespace qv_file_edit_combo_box_history_test
{

namespace
{

namespace fe = qvFileEditComboBox;
using names = std::vector<std::string>;

names numbered(int from, int to)
{
    names result;
    for (int i = from; i <= to; ++i)
        result.push_back("f" + std::to_string(i));
    return result;
}

// One update: duplicates go before trimming, so a listed name moves to the top without
// losing another entry; the limit counts the new name.
TEST(FileEditComboBoxHistory, AdjustRecentFiles)
{
    struct Case
    {
        const char* what;
        names history;
        std::string name;
        int limit;
        names expected;
        bool stored;
    };
    const Case cases[] = {
        {"first name", {}, "a", 10, {"a"}, true},
        {"new name on top", {"b", "c"}, "a", 10, {"a", "b", "c"}, true},
        {"full list drops the oldest",
         numbered(1, 10),
         "a",
         10,
         {"a", "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9"},
         true},
        {"listed name in a full list keeps all others",
         numbered(1, 10),
         "f7",
         10,
         {"f7", "f1", "f2", "f3", "f4", "f5", "f6", "f8", "f9", "f10"},
         true},
        {"every copy goes", {"a", "b", "a", "c", "a"}, "a", 10, {"a", "b", "c"}, true},
        {"longer list set from outside is trimmed",
         numbered(1, 15),
         "x",
         10,
         {"x", "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9"},
         true},
        {"limit 1", {"b", "c"}, "a", 1, {"a"}, true},
        {"limit 0 still keeps the new name", {"b"}, "a", 0, {"a"}, true},
        {"empty name is not stored", {"b", "c"}, "", 10, {"b", "c"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        names history = c.history;
        EXPECT_EQ(fe::adjust_recent_files(history, c.name, c.limit), c.stored);
        EXPECT_EQ(history, c.expected);
    }
}

// Eleven different names one after another leave ten, newest first.
TEST(FileEditComboBoxHistory, ElevenNamesLeaveTen)
{
    names history;
    for (const auto& name : numbered(1, 11))
        fe::adjust_recent_files(history, name, fe::default_recent_files_limit);
    EXPECT_EQ(history, (names{"f11", "f10", "f9", "f8", "f7", "f6", "f5", "f4", "f3", "f2"}));
}

// The default folder: an existing folder itself, an existing file's folder, otherwise
// unchanged; the history's first name gives its folder.
TEST(FileEditComboBoxHistory, DefaultDirectory)
{
    const qvtest::cTemporaryDirectory folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string dir = folder.path();
    const std::string file = folder.writeFile("data.csv", "x");

    struct Case
    {
        std::string name;
        std::string expected;
    };
    const Case cases[] = {{dir, dir}, {file, dir}, {dir + "/missing.csv", "/keep"}, {"", "/keep"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fe::default_directory_for_name(c.name, "/keep"), c.expected);
    }
    EXPECT_EQ(fe::default_directory_for_recent_files({"/a/b/c.txt", "/d/e.txt"}, "/keep"), "/a/b");
    EXPECT_EQ(fe::default_directory_for_recent_files({}, "/keep"), "/keep");
}

}  // namespace

}  // namespace qv_file_edit_combo_box_history_test
