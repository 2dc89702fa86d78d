#include "base/files/qv_file_path_iterator.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/scoped_environment.h"
#include "support/temporary_directory.h"

namespace qv_file_path_iterator_test
{

using qv3::cQvFilePath;
using qv3::cQvFilePathIterator;
using qvtest::cTemporaryDirectory;

namespace
{

std::set<std::string> walk(const cQvFilePath& directory)
{
    std::set<std::string> names;
    const cQvFilePathIterator end;
    for (cQvFilePathIterator it(directory); it != end; ++it) {
        const cQvFilePath entry = it.path();
        EXPECT_TRUE(entry.exists()) << entry.name();
        EXPECT_EQ(entry.fileName(), it.entryName());
        names.insert(entry.fileName());
    }
    return names;
}

}  // namespace

// Hidden names are skipped; everything else is yielded once.
TEST(QvFilePathIterator, YieldsVisibleEntries)
{
    cTemporaryDirectory dir;
    dir.writeFile("a", "");
    dir.writeFile(".hidden", "");
    dir.makeDirectory("b");
    dir.makeDirectory(".git");
    EXPECT_EQ(walk(cQvFilePath(dir.path())), (std::set<std::string>{"a", "b"}));
}

// Empty, missing, a file and the empty path (parsed from ".") yield nothing at once.
TEST(QvFilePathIterator, YieldsNothingWithoutADirectory)
{
    cTemporaryDirectory dir;
    const std::string cases[] = {dir.makeDirectory("empty"), dir / "missing",
                                 dir.writeFile("file", "x"), "."};
    for (const std::string& name : cases) {
        SCOPED_TRACE(name);
        const cQvFilePathIterator it{cQvFilePath(name)};
        EXPECT_TRUE(it == cQvFilePathIterator());
        EXPECT_EQ(it.path().name(), "");
    }
}

// Names read from disk are one component each: '^', '\', '$', "${", trailing blanks
// and separators of the typed syntax stay part of the name.
TEST(QvFilePathIterator, NamesFromDiskAreNeverParsed)
{
    const qvtest::cScopedEnvironment home("HOME", "/nonexistent-home");
    cTemporaryDirectory dir;
    const std::set<std::string> names = {"a^b",    "c\\d",  "$HOME", "${HOME}",
                                         "trail ", " lead", "~",     "x^..^..^y"};
    for (const std::string& name : names)
        dir.writeFile(name, name);
    EXPECT_EQ(walk(cQvFilePath(dir.path())), names);
}

// Iterators on the same entry are equal; an entry never equals the end.
TEST(QvFilePathIterator, Comparison)
{
    cTemporaryDirectory dir;
    dir.writeFile("only", "");
    const cQvFilePath directory(dir.path());
    cQvFilePathIterator first(directory);
    const cQvFilePathIterator second(directory);
    const cQvFilePathIterator end;
    EXPECT_TRUE(first == second);
    EXPECT_TRUE(first != end);
    EXPECT_FALSE(end == first);
    EXPECT_TRUE(end == cQvFilePathIterator());
    first++;
    EXPECT_TRUE(first == end);
    EXPECT_FALSE(first == second);
}

}  // namespace qv_file_path_iterator_test
