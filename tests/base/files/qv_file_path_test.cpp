#include "base/files/qv_file_path.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/logging/qv_string_logger.h"
#include "support/scoped_environment.h"
#include "support/temporary_directory.h"

namespace qv_file_path_test
{

using qv3::cQvFilePath;
using qv3::cQvString;
using qvtest::cScopedEnvironment;
using qvtest::cScopedWorkingDirectory;
using qvtest::cTemporaryDirectory;

namespace
{

using cComponents = std::vector<std::string>;

}  // namespace

// Typed text: trimming, both separators, '^', "." and "..", '~' and variables.
TEST(QvFilePath, ParsesTypedText)
{
    const cScopedEnvironment home("HOME", "/home/u");
    const cScopedEnvironment a("QV_TEST_A", "1");
    const cScopedEnvironment b("QV_TEST_B", "2");
    const cScopedEnvironment unset("QV_TEST_UNSET", std::nullopt);
    struct cCase
    {
        std::string text;
        cComponents components;
        bool absolute;
        std::string name;
    };
    const cCase cases[] = {
        {"", {}, false, ""},
        {"/", {}, true, "/"},
        {"  /tmp//a/./b/../c/  ", {"tmp", "a", "c"}, true, "/tmp/a/c"},
        {"a\\b", {"a", "b"}, false, "a/b"},
        {"\\a", {"a"}, false, "a"},
        {"a^b", {"a", "b"}, false, "a/b"},
        {"..", {".."}, false, ".."},
        {"/..", {".."}, true, "/.."},
        {"a/..", {}, false, ""},
        {"../../a", {"..", "..", "a"}, false, "../../a"},
        {"a/../../b", {"..", "b"}, false, "../b"},
        {"~/x", {"home", "u", "x"}, true, "/home/u/x"},
        {"~", {"home", "u"}, true, "/home/u"},
        {"$HOME/x", {"home", "u", "x"}, true, "/home/u/x"},
        {"${HOME}/x", {"home", "u", "x"}, true, "/home/u/x"},
        {"${HOME}", {"home", "u"}, true, "/home/u"},
        {"$HOME", {"$HOME"}, false, "$HOME"},
        {"x/$QV_TEST_A\\y", {"x", "1", "y"}, false, "x/1/y"},
        {"${QV_TEST_A}${QV_TEST_B}/c", {"12", "c"}, false, "12/c"},
        {"${QV_TEST_A", {"1"}, false, "1"},
        {"$QV_TEST_A/$QV_TEST_A/", {"1", "1"}, false, "1/1"},
        {"$QV_TEST_UNSET/x", {"$QV_TEST_UNSET", "x"}, false, "$QV_TEST_UNSET/x"},
        {"a$/b", {"a$", "b"}, false, "a$/b"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE("'" + c.text + "'");
        const cQvFilePath path(c.text);
        EXPECT_EQ(path.getComponents(), c.components);
        EXPECT_EQ(path.isAbsolutePath(), c.absolute);
        EXPECT_EQ(path.name(), c.name);
    }
}

// A value that itself holds a reference is inserted once; expansion goes on after it.
TEST(QvFilePath, ExpansionDoesNotReexpandInsertedValues)
{
    const cScopedEnvironment home("HOME", "/x/$HOME");
    const cScopedEnvironment self("QV_TEST_SELF", "${QV_TEST_SELF}");
    EXPECT_EQ(cQvFilePath("$HOME/a").name(), "/x/$HOME/a");
    EXPECT_EQ(cQvFilePath("~/a").name(), "/x/$HOME/a");
    EXPECT_EQ(cQvFilePath("${QV_TEST_SELF}/a").name(), "${QV_TEST_SELF}/a");
    // '^' is a separator only in the typed text, not inside an inserted value.
    const cScopedEnvironment caret("QV_TEST_CARET", "/c^d");
    EXPECT_EQ(cQvFilePath("$QV_TEST_CARET/e^f").getComponents(), (cComponents{"c^d", "e", "f"}));
}

// Without HOME the '~' stays a component of its own.
TEST(QvFilePath, TildeStaysWithoutHome)
{
    const cScopedEnvironment home("HOME", std::nullopt);
    const cQvFilePath path("~/x");
    EXPECT_EQ(path.getComponents(), (cComponents{"~", "x"}));
    EXPECT_EQ(path.getHomeFolder(), "");
    EXPECT_EQ(cQvFilePath::getHomeFolderStatic(), "");
}

// An unresolved reference is reported once at level 3 with the reference as written.
TEST(QvFilePath, UnresolvedVariableIsReported)
{
    const cScopedEnvironment unset("QV_TEST_UNSET", std::nullopt);
    const cScopedEnvironment empty("QV_TEST_EMPTY", "");
    qv3::cQvStringLogger receiver;
    cQvFilePath path;
    path.getLogger().setLoggerCallBack(&receiver);
    path.setPath("$QV_TEST_UNSET/x/${QV_TEST_EMPTY}");
    const std::string log = receiver.getBufferAsString();
    EXPECT_EQ(path.name(), "$QV_TEST_UNSET/x/${QV_TEST_EMPTY}");
    EXPECT_NE(log.find(" - E - "), std::string::npos) << log;
    EXPECT_NE(log.find(" - Could not resolve system variable \"$QV_TEST_UNSET\" in file path.\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find(" - Could not resolve system variable \"${QV_TEST_EMPTY}\" in file path.\n"),
              std::string::npos)
        << log;
}

// Directory and name are joined with one '/'; an empty name gives the empty path.
TEST(QvFilePath, JoinsDirectoryAndName)
{
    struct cCase
    {
        std::string directory;
        std::string fileName;
        std::string name;
    };
    const cCase cases[] = {
        {"/d", "x", "/d/x"}, {"/d", "/x", "/d/x"}, {"", "x", "x"},
        {"/d", "", ""},      {"/d/", "x", "/d/x"},
    };
    for (const cCase& c : cases) {
        EXPECT_EQ(cQvFilePath(c.directory, c.fileName).name(), c.name);
    }
    EXPECT_EQ(cQvFilePath("/d", static_cast<const char*>(nullptr)).name(), "/d");
    EXPECT_EQ(cQvFilePath(static_cast<const char*>(nullptr)).name(), "");
    EXPECT_EQ(cQvFilePath("abcdef", 3).name(), "abc");
    EXPECT_EQ(cQvFilePath(std::wstring(L"/w/x")).name(), "/w/x");
}

// Appended components are kept exactly, separators and all.
TEST(QvFilePath, AppendKeepsTheComponentAsItIs)
{
    cQvFilePath path("/a");
    path /= std::string("b/c");
    path /= std::string(" $HOME^x ");
    EXPECT_EQ(path.getComponents(), (cComponents{"a", "b/c", " $HOME^x "}));
    EXPECT_EQ(path.name(), "/a/b/c/ $HOME^x ");
    path.directoryUp();
    EXPECT_EQ(path.name(), "/a/b/c");
    path.removeFileName();
    path.removeFileName();
    path.removeFileName();
    EXPECT_EQ(path.name(), "/");
}

// Extensions are those of the last component.
TEST(QvFilePath, ExtensionsOfTheLastComponent)
{
    struct cCase
    {
        std::string text;
        std::string extension;
        std::string withoutExtension;
        std::string changeTo;
        std::string changed;
    };
    const cCase cases[] = {
        {"d/archive.tar.gz", ".gz", "archive.tar", "zip", "d/archive.tar.zip"},
        {".profile", ".profile", "", "x", ".x"},
        {"name.", ".", "name", ".csv", "name.csv"},
        {"a.txt", ".txt", "a", "csv", "a.csv"},
        {"a.txt", ".txt", "a", "", "a"},
        {"a", "", "a", "csv", "a.csv"},
        {"a.b/c", "", "c", "h", "a.b/c.h"},
        {"", "", "", "csv", ""},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.text);
        cQvFilePath path(c.text);
        EXPECT_EQ(path.extension(), c.extension);
        EXPECT_EQ(path.fileNameWithoutExtension(), c.withoutExtension);
        path.changeExtension(c.changeTo);
        EXPECT_EQ(path.name(), c.changed);
    }
    cQvFilePath upper("/x/DATA.CSV");
    EXPECT_EQ(upper.extensionLowerCase(), ".csv");
    upper.removeExtension();
    EXPECT_EQ(upper.name(), "/x/DATA");
}

// The parent of the root is the root; of a single relative name, the empty path.
TEST(QvFilePath, ParentPath)
{
    EXPECT_EQ(cQvFilePath("/a").getParentPath().name(), "/");
    EXPECT_EQ(cQvFilePath("/").getParentPath().name(), "/");
    EXPECT_EQ(cQvFilePath("a").getParentPath().name(), "");
    EXPECT_EQ(cQvFilePath("").getParentPath().name(), "");
    EXPECT_EQ(cQvFilePath("/a/b/c").getParentPath().name(), "/a/b");
    EXPECT_TRUE(cQvFilePath::checkIsAbsoluteFilePath("/x"));
    EXPECT_FALSE(cQvFilePath::checkIsAbsoluteFileName("x/"));
    EXPECT_FALSE(cQvFilePath::checkIsAbsoluteFileName(""));
    EXPECT_FALSE(cQvFilePath("/a").isDrive());
}

// Text-only normalisation at '/' without the file system.
TEST(QvFilePath, SplitsAndSimplifiesText)
{
    struct cCase
    {
        std::string text;
        cComponents components;
        bool absolute;
        bool trailing;
        std::string simplified;
    };
    const cCase cases[] = {
        {"", {}, false, false, ""},
        {"/", {}, true, true, "/"},
        {"/a//b/", {"a", "b"}, true, true, "/a/b/"},
        {"a/./b/../c", {"a", ".", "b", "..", "c"}, false, false, "a/c"},
        {"../x", {"..", "x"}, false, false, "../x"},
        {"../../x/", {"..", "..", "x"}, false, true, "../../x/"},
        {"a\\b", {"a\\b"}, false, false, "a\\b"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.text);
        cComponents components{"old"};
        bool absolute = true;
        bool trailing = true;
        cQvFilePath::splitPath(c.text, components, absolute, trailing);
        EXPECT_EQ(components, c.components);
        EXPECT_EQ(absolute, c.absolute);
        EXPECT_EQ(trailing, c.trailing);
        std::string text = c.text;
        cQvFilePath::simplifyPath(text);
        EXPECT_EQ(text, c.simplified);
    }
}

// Relative paths are put below the working directory.
TEST(QvFilePath, WorkingDirectory)
{
    cTemporaryDirectory dir;
    const cScopedWorkingDirectory cwd(dir.path());
    ASSERT_TRUE(cwd.changed());
    char real[4096];
    ASSERT_NE(getcwd(real, sizeof(real)), nullptr);
    EXPECT_EQ(cQvFilePath::getCurrentPathName(), real);
    cQvFilePath path("a/b");
    path.convertToAbsolutePath();
    EXPECT_EQ(path.name(), std::string(real) + "/a/b");
    cQvFilePath empty;
    empty.convertToAbsolutePath();
    EXPECT_EQ(empty.name(), "");
    cQvFilePath absolute("/q");
    absolute.convertToAbsolutePath();
    EXPECT_EQ(absolute.name(), "/q");
    cQvFilePath current;
    current.setToCurrentPath();
    EXPECT_EQ(current.name(), real);
    EXPECT_EQ(current.getCurrentPath().name(), real);
    current.setFromCurrentPath("f");
    EXPECT_EQ(current.name(), std::string(real) + "/f");
}

// A working directory whose folder names hold '^', '\\' or '$' keeps them: it comes
// from the system and is never parsed as typed text; only the appended name is.
TEST(QvFilePath, WorkingDirectoryNamesAreTakenLiterally)
{
    cTemporaryDirectory dir;
    const std::string odd = dir.path() + "/a^b\\c$HOME";
    ASSERT_EQ(mkdir(odd.c_str(), 0700), 0);
    const cScopedWorkingDirectory cwd(odd);
    ASSERT_TRUE(cwd.changed());
    const std::string real = cQvFilePath::getCurrentPathName();
    cQvFilePath current;
    current.setToCurrentPath();
    EXPECT_EQ(current.name(), real);
    EXPECT_EQ(current.getComponents().back(), "a^b\\c$HOME");
    EXPECT_EQ(current.getCurrentPath().name(), real);
    current.setFromCurrentPath("x^y/../z");
    EXPECT_EQ(current.name(), real + "/x/z");
    cQvFilePath relative("r");
    relative.convertToAbsolutePath();
    EXPECT_EQ(relative.name(), real + "/r");
}

// Existence, type, size, time and permissions of files, directories and links.
TEST(QvFilePath, QueriesTheFileSystem)
{
    cTemporaryDirectory dir;
    const std::string file = dir.writeFile("f.txt", "12345");
    const std::string sub = dir.makeDirectory("sub");
    const std::string link = dir / "link";
    ASSERT_EQ(symlink("f.txt", link.c_str()), 0);
    const std::string dangling = dir / "dangling";
    ASSERT_EQ(symlink("nothing", dangling.c_str()), 0);
    struct timeval times[2] = {{2000000000, 0}, {2000000000, 0}};
    ASSERT_EQ(utimes(file.c_str(), times), 0);

    struct cCase
    {
        std::string name;
        bool exists, isFile, isDirectory, isSymLink;
        unsigned long long size;
    };
    const cCase cases[] = {
        {file, true, true, false, false, 5},
        {sub, true, false, true, false, 0},
        {link, true, true, false, true, 5},
        {dangling, false, false, false, true, 0},
        {dir / "missing", false, false, false, false, 0},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        const cQvFilePath path(c.name);
        EXPECT_EQ(path.exists(), c.exists);
        EXPECT_EQ(cQvFilePath::existsImpl(c.name), c.exists);
        EXPECT_EQ(path.isFile(), c.isFile);
        EXPECT_EQ(path.isDirectory(), c.isDirectory);
        EXPECT_EQ(cQvFilePath::isDirectoryImpl(c.name), c.isDirectory);
        EXPECT_EQ(path.isSymLink(), c.isSymLink);
        if (!c.isDirectory) {
            EXPECT_EQ(path.getFileSize(), c.size);
        }
    }
    // Times after 2038 come back whole.
    EXPECT_EQ(cQvFilePath(file).lastWriteTime(), 2000000000LL);
    EXPECT_EQ(cQvFilePath(dir / "missing").lastWriteTime(), 0);

    EXPECT_FALSE(cQvFilePath(file).checkIsReadOnly());
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    EXPECT_TRUE(cQvFilePath(file).checkIsReadOnly());
    EXPECT_FALSE(cQvFilePath(dir / "missing").checkIsReadOnly());

    const struct passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(cQvFilePath::getFileOwner(file), user->pw_name);
    EXPECT_FALSE(cQvFilePath::getFileGroup(file).empty());
    EXPECT_EQ(cQvFilePath::getFileOwner(dir / "missing"), "");
    EXPECT_EQ(cQvFilePath::getFileGroup(dir / "missing"), "");
    EXPECT_EQ(cQvFilePath::getTmpFolderStatic(), "/tmp");
}

// createDirectory: new, existing directory, existing file.
TEST(QvFilePath, CreatesOneDirectory)
{
    cTemporaryDirectory dir;
    const std::string file = dir.writeFile("file", "x");
    EXPECT_TRUE(cQvFilePath::createDirectory(dir / "new"));
    EXPECT_TRUE(cQvFilePath::isDirectoryImpl(dir / "new"));
    EXPECT_TRUE(cQvFilePath::createDirectory(dir / "new"));
    EXPECT_FALSE(cQvFilePath::createDirectory(file));
    EXPECT_FALSE(cQvFilePath::createDirectory(dir / "missing/child"));
}

// createDirectories makes every missing level and stops at a file in the way.
TEST(QvFilePath, CreatesDirectoryChains)
{
    cTemporaryDirectory dir;
    EXPECT_TRUE(cQvFilePath(dir / "a/b/c").createDirectories());
    EXPECT_TRUE(cQvFilePath::isDirectoryImpl(dir / "a/b/c"));
    EXPECT_TRUE(cQvFilePath(dir / "a/b/c").createDirectories());

    dir.writeFile("f", "x");
    EXPECT_FALSE(cQvFilePath(dir / "f/b/c").createDirectories());
    EXPECT_FALSE(cQvFilePath::existsImpl(dir / "f/b"));
    EXPECT_FALSE(cQvFilePath().createDirectories());

    const cScopedWorkingDirectory cwd(dir.path());
    EXPECT_TRUE(cQvFilePath("r/s").createDirectories());
    EXPECT_TRUE(cQvFilePath::isDirectoryImpl(dir / "r/s"));
}

// deleteFile removes one file and reports a missing one.
TEST(QvFilePath, DeletesOneFile)
{
    cTemporaryDirectory dir;
    const cQvFilePath file(dir.writeFile("f", "x"));
    EXPECT_TRUE(file.deleteFile());
    EXPECT_FALSE(file.exists());
    EXPECT_FALSE(file.deleteFile());
}

// Whole-file loading: exact bytes, pseudo-files that report size 0, and failures.
TEST(QvFilePath, LoadsWholeFiles)
{
    cTemporaryDirectory dir;
    std::string contents("line\r\nzero\0byte\n", 16);
    contents += std::string(200000, 'q');
    const std::string file = dir.writeFile("data", contents);
    cQvString text("old");
    EXPECT_TRUE(text.loadFromFile(file));
    EXPECT_EQ(text, contents);

    cQvString viaPath;
    EXPECT_TRUE(cQvFilePath(file).loadFromFile(viaPath));
    EXPECT_EQ(viaPath, contents);

    EXPECT_TRUE(text.loadFromFile(dir.writeFile("empty", "")));
    EXPECT_EQ(text, "");

    // Reported as 0 bytes long, yet it has contents.
    EXPECT_TRUE(text.loadFromFile("/proc/self/stat"));
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.substr(0, std::to_string(getpid()).size() + 1), std::to_string(getpid()) + " ");

    text = "old";
    EXPECT_FALSE(text.loadFromFile(dir / "missing"));
    EXPECT_EQ(text, "");
    // A directory opens but cannot be read: a failure, not an empty file.
    text = "old";
    EXPECT_FALSE(text.loadFromFile(dir.path()));
    EXPECT_EQ(text, "");
}

// The joined name is recomputed after every change.
TEST(QvFilePath, NameFollowsEveryChange)
{
    cQvFilePath path("/a/b");
    EXPECT_EQ(path.name(), "/a/b");
    path.setPath(path.name() + "/c");
    EXPECT_EQ(path.name(), "/a/b/c");
    path.setPath(path.name());
    EXPECT_EQ(path.name(), "/a/b/c");
    path.clear();
    EXPECT_EQ(path.name(), "");
    EXPECT_FALSE(path.isAbsolutePath());
    path.pushToPath("x");
    path.pushToPath(".");
    path.pushToPath("");
    path.pushToPath("y");
    path.pushToPath("..");
    EXPECT_EQ(path.name(), "x");
    EXPECT_EQ(path.combinePathImpl("\\"), "x");
    path.pushToPath("z");
    EXPECT_EQ(path.combinePathImpl("\\"), "x\\z");
    EXPECT_EQ(path.getNameWithLinuxSeparator(), "x/z");
    EXPECT_EQ(path.combinePath(), "x/z");
}

}  // namespace qv_file_path_test
