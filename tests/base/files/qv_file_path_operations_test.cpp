#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <list>
#include <set>
#include <string>
#include <vector>

#include "base/files/qv_file_path.h"
#include "support/scoped_environment.h"
#include "support/temporary_directory.h"

namespace qv_file_path_operations_test
{

using qv3::cQvFilePath;
using qvtest::cScopedEnvironment;
using qvtest::cTemporaryDirectory;
using qvtest::readWholeFile;

namespace
{

std::set<std::string> entriesOf(const std::string& directory)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Limits the size of files this process may write, so that writes fail on purpose.
class cScopedFileSizeLimit
{
public:
    explicit cScopedFileSizeLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = signal(SIGXFSZ, SIG_IGN);
        struct rlimit lowered = m_old;
        lowered.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~cScopedFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        signal(SIGXFSZ, m_oldHandler);
    }

private:
    struct rlimit m_old
    {};
    sighandler_t m_oldHandler;
};

}  // namespace

// A copy replaces the destination only when every byte was written: for every write
// limit the destination holds either its old contents or the whole source, and no
// temporary file is left behind.
TEST(QvFilePathOperations, FailedCopyNeverDestroysTheDestination)
{
    cTemporaryDirectory dir;
    std::string contents;
    for (int i = 0; i < 100000; ++i)
        contents += static_cast<char>('a' + i % 26);
    const std::string source = dir.writeFile("source", contents);
    const std::string destination = dir.writeFile("destination", "old contents");
    bool completed = false;
    for (const rlim_t limit : {0ul, 1ul, 4096ul, 65536ul, 65537ul, 99999ul, 100000ul}) {
        SCOPED_TRACE(limit);
        bool copied = false;
        {
            const cScopedFileSizeLimit scoped(limit);
            copied = cQvFilePath::copyFile(source, destination);
        }
        EXPECT_EQ(readWholeFile(destination), copied ? contents : "old contents");
        EXPECT_EQ(entriesOf(dir.path()), (std::set<std::string>{"source", "destination"}));
        completed = completed || copied;
        EXPECT_EQ(copied, limit >= 100000ul);
    }
    EXPECT_TRUE(completed);
}

// Missing sources, directories and missing target folders fail without touching
// anything; a copy onto the same file (same text, another spelling or a hard link)
// changes nothing.
TEST(QvFilePathOperations, CopyFileRefusals)
{
    cTemporaryDirectory dir;
    const std::string file = dir.writeFile("f", "contents");
    const std::string destination = dir.writeFile("d", "keep");
    EXPECT_FALSE(cQvFilePath::copyFile(dir / "missing", destination));
    EXPECT_FALSE(cQvFilePath::copyFile(dir.path(), destination));
    EXPECT_EQ(readWholeFile(destination), "keep");
    EXPECT_FALSE(cQvFilePath::copyFile(file, dir / "no/such/folder/x"));

    const std::string hardLink = dir / "hard";
    ASSERT_EQ(link(file.c_str(), hardLink.c_str()), 0);
    const std::string others[] = {file, dir.path() + "/./f", hardLink};
    for (const std::string& other : others) {
        SCOPED_TRACE(other);
        EXPECT_TRUE(cQvFilePath::copyFile(file, other));
        EXPECT_EQ(readWholeFile(file), "contents");
    }
    std::string self = cQvFilePath(file).name();
    EXPECT_TRUE(cQvFilePath(file).copyToFile(self));
    EXPECT_EQ(readWholeFile(file), "contents");
}

// A copy keeps an existing destination's permissions and writes through a link.
TEST(QvFilePathOperations, CopyOverwritesInPlaceOfTheOldFile)
{
    cTemporaryDirectory dir;
    const std::string source = dir.writeFile("s", "new");
    const std::string destination = dir.writeFile("d", "old");
    ASSERT_EQ(chmod(destination.c_str(), 0640), 0);
    EXPECT_TRUE(cQvFilePath::copyFile(source, destination));
    EXPECT_EQ(readWholeFile(destination), "new");
    struct stat st
    {};
    ASSERT_EQ(stat(destination.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    const std::string target = dir.writeFile("target", "old");
    const std::string link = dir / "link";
    ASSERT_EQ(symlink("target", link.c_str()), 0);
    std::string linkName = link;
    EXPECT_TRUE(cQvFilePath(source).copyToFile(linkName));
    EXPECT_TRUE(cQvFilePath(link).isSymLink());
    EXPECT_EQ(readWholeFile(target), "new");
}

// Copying into a directory: a file into a missing folder, whole trees with names of
// every kind, empty and hidden-only trees.
TEST(QvFilePathOperations, CopiesIntoDirectories)
{
    const cScopedEnvironment home("HOME", "/nonexistent-home");
    cTemporaryDirectory dir;
    const std::string file = dir.writeFile("one.txt", "1");
    const cQvFilePath target(dir / "out/sub");
    EXPECT_TRUE(target.copyToDirectory(file));
    EXPECT_EQ(readWholeFile(dir / "out/sub/one.txt"), "1");

    const std::string tree = dir.makeDirectory("tree");
    dir.makeDirectory("tree/inner");
    const std::vector<std::string> names = {"a^b", "c\\d", "$HOME", "e ", "x^..^..^y"};
    for (const std::string& name : names)
        dir.writeFile("tree/inner/" + name, name);
    dir.writeFile("tree/.hidden", "h");
    const cQvFilePath copyTarget(dir / "copy");
    EXPECT_TRUE(copyTarget.copyToDirectory(tree));
    EXPECT_EQ(entriesOf(dir / "copy/tree"), (std::set<std::string>{"inner"}));
    for (const std::string& name : names)
        EXPECT_EQ(readWholeFile(dir / "copy/tree/inner/" + name), name);
    EXPECT_EQ(entriesOf(dir.path()), (std::set<std::string>{"one.txt", "out", "tree", "copy"}));

    dir.makeDirectory("empty");
    dir.makeDirectory("hiddenOnly");
    dir.writeFile("hiddenOnly/.x", "");
    const cQvFilePath third(dir / "third");
    EXPECT_FALSE(third.copyToDirectory(dir / "empty"));
    EXPECT_FALSE(third.copyToDirectory(dir / "hiddenOnly"));
    EXPECT_FALSE(cQvFilePath::existsImpl(dir / "third/empty"));
    EXPECT_FALSE(cQvFilePath::existsImpl(dir / "third/hiddenOnly"));
    EXPECT_FALSE(third.copyToDirectory(dir / "missing"));
    // A file in the way of the target directory.
    EXPECT_FALSE(cQvFilePath(file).copyToDirectory(tree));
}

// A tree copied into itself, or holding a link back to itself, copies once and ends.
TEST(QvFilePathOperations, CopyOfATreeIntoItselfEnds)
{
    cTemporaryDirectory dir;
    dir.makeDirectory("t");
    dir.writeFile("t/f", "f");
    const std::string loop = dir / "t/loop";
    ASSERT_EQ(symlink("..", loop.c_str()), 0);
    dir.makeDirectory("t/in");
    EXPECT_TRUE(cQvFilePath(dir / "t/in").copyToDirectory(dir / "t"));
    EXPECT_EQ(readWholeFile(dir / "t/in/t/f"), "f");
    EXPECT_FALSE(cQvFilePath::existsImpl(dir / "t/in/t/in/t"));
}

// Deleting a tree stays inside it whatever its entries are named, removes links
// without following them, and keeps what a hidden entry holds.
TEST(QvFilePathOperations, DeleteStaysInsideTheTree)
{
    cTemporaryDirectory dir;
    const std::string home = dir.makeDirectory("home");
    dir.writeFile("home/precious", "p");
    const cScopedEnvironment homeVariable("HOME", home);
    dir.writeFile("victim", "v");
    dir.makeDirectory("outside");
    dir.writeFile("outside/kept", "k");

    dir.makeDirectory("t");
    dir.makeDirectory("t/sub");
    const std::vector<std::string> names = {
        "a^..^..^victim", "b..^..^victim", "x\\..\\..\\victim", "$HOME", "${HOME}", "~", "trail "};
    for (const std::string& name : names) {
        dir.writeFile("t/" + name, "x");
        dir.makeDirectory("t/sub/" + name + "dir");
    }
    dir.makeDirectory("t/a^..^..^outside");
    const std::string link = dir / "t/sub/link";
    ASSERT_EQ(symlink(dir.path().c_str(), link.c_str()), 0);

    EXPECT_TRUE(cQvFilePath(dir / "t").deleteDirectory());
    EXPECT_FALSE(cQvFilePath::existsImpl(dir / "t"));
    EXPECT_EQ(readWholeFile(dir / "victim"), "v");
    EXPECT_EQ(readWholeFile(dir / "outside/kept"), "k");
    EXPECT_EQ(readWholeFile(home + "/precious"), "p");

    dir.makeDirectory("h");
    dir.writeFile("h/visible", "");
    dir.writeFile("h/.hidden", "");
    EXPECT_FALSE(cQvFilePath(dir / "h").deleteDirectory());
    EXPECT_EQ(entriesOf(dir / "h"), (std::set<std::string>{".hidden"}));
    EXPECT_FALSE(cQvFilePath(dir / "victim").deleteDirectory());
    EXPECT_FALSE(cQvFilePath(dir / "missing").deleteDirectory());
}

// Lists and counts of a directory's visible entries.
TEST(QvFilePathOperations, ListsAndCountsEntries)
{
    cTemporaryDirectory dir;
    dir.makeDirectory("z");
    dir.makeDirectory("a^b");
    dir.writeFile("m", "");
    dir.writeFile("c d ", "");
    dir.writeFile(".h", "");
    const std::string link = dir / "l";
    ASSERT_EQ(symlink("z", link.c_str()), 0);
    std::set<std::string> directories{"old"};
    std::set<std::string> files{"old"};
    cQvFilePath(dir.path()).createFileLists(directories, files);
    EXPECT_EQ(directories, (std::set<std::string>{"a^b", "l", "z"}));
    EXPECT_EQ(files, (std::set<std::string>{"c d ", "m"}));
    EXPECT_EQ(cQvFilePath(dir.path()).countNumberOfFilesInDirectory(), 5);
    EXPECT_EQ(cQvFilePath(dir / "missing").countNumberOfFilesInDirectory(), 0);
}

// Unique names count up from 1 (or from the given counter) past every taken name.
TEST(QvFilePathOperations, MakesUniqueNames)
{
    cTemporaryDirectory dir;
    dir.writeFile("report.txt", "");
    dir.writeFile("report_1.txt", "");
    dir.writeFile("README", "");
    dir.writeFile("log_7.csv", "");
    const std::string dangling = dir / "data_1.bin";
    ASSERT_EQ(symlink("nowhere", dangling.c_str()), 0);
    dir.writeFile("data.bin", "");
    struct cCase
    {
        std::string name;
        std::string unique;
    };
    const cCase cases[] = {
        {"report.txt", "report_2.txt"},
        {"README", "README_1"},
        {"new.txt", "new.txt"},
        {"data.bin", "data_2.bin"},
    };
    for (const cCase& c : cases) {
        cQvFilePath path(dir / c.name);
        EXPECT_EQ(path.makeSureFileNameIsUnique(), dir / c.unique);
        EXPECT_EQ(path.name(), dir / c.unique);
    }
    cQvFilePath counted(dir / "log.csv");
    unsigned int counter = 7;
    EXPECT_EQ(counted.makeSureFileNameIsUnique(counter), dir / "log_8.csv");
    EXPECT_EQ(counter, 8u);
}

// The first entry of the parent directory matching the pattern replaces the path.
TEST(QvFilePathOperations, ResolvesWildcards)
{
    cTemporaryDirectory dir;
    dir.writeFile("b.log", "");
    dir.writeFile("x^y.dat", "");
    cQvFilePath logs(dir / "*.log");
    EXPECT_TRUE(logs.resolveWildcardCharacters());
    EXPECT_EQ(logs.name(), dir / "b.log");
    cQvFilePath data(dir.path());
    data /= std::string("x?y.*");
    EXPECT_TRUE(data.resolveWildcardCharacters());
    EXPECT_EQ(data.fileName(), "x^y.dat");
    EXPECT_TRUE(data.exists());
    cQvFilePath none(dir / "*.none");
    EXPECT_FALSE(none.resolveWildcardCharacters());
    EXPECT_EQ(none.name(), dir / "*.none");
}

// Links in any component are replaced by their targets; targets are not parsed.
TEST(QvFilePathOperations, ResolvesSymbolicLinks)
{
    cTemporaryDirectory dir;
    dir.makeDirectory("d");
    dir.writeFile("d/x", "");
    dir.makeDirectory("e^f");
    const std::string l = dir / "l";
    ASSERT_EQ(symlink("d", l.c_str()), 0);
    const std::string absolute = dir / "abs";
    ASSERT_EQ(symlink((dir / "d").c_str(), absolute.c_str()), 0);
    const std::string caret = dir / "caret";
    ASSERT_EQ(symlink("e^f", caret.c_str()), 0);

    cQvFilePath viaLink(dir / "l/x");
    EXPECT_TRUE(viaLink.resolveSymbolicLinks());
    EXPECT_EQ(viaLink.name(), dir / "d/x");
    cQvFilePath viaAbsolute(dir / "abs/x");
    EXPECT_TRUE(viaAbsolute.resolveSymbolicLinks());
    EXPECT_EQ(viaAbsolute.name(), dir / "d/x");
    cQvFilePath viaCaret(dir / "caret");
    EXPECT_TRUE(viaCaret.resolveSymbolicLinks());
    EXPECT_EQ(viaCaret.fileName(), "e^f");
    EXPECT_TRUE(viaCaret.isDirectory());

    {
        const qvtest::cScopedWorkingDirectory cwd(dir.path());
        cQvFilePath relative("l/x");
        EXPECT_TRUE(relative.resolveSymbolicLinks());
        EXPECT_EQ(relative.name(), "d/x");
    }
    cQvFilePath plain(dir / "d/x");
    EXPECT_FALSE(plain.resolveSymbolicLinks());
    EXPECT_EQ(plain.name(), dir / "d/x");
    EXPECT_FALSE(cQvFilePath().resolveSymbolicLinks());

    EXPECT_EQ(cQvFilePath::getEquivalentSymLink(l), "d");
    EXPECT_EQ(cQvFilePath::getEquivalentSymLink(dir / "d"), "");
    std::string text = dir / "d";
    EXPECT_FALSE(cQvFilePath::resolveSymbolicLink(text, dir.path()));
    EXPECT_EQ(text, dir / "d");
    // A target longer than the first read buffer.
    const std::string longTarget = std::string(300, 'n');
    const std::string longLink = dir / "long";
    ASSERT_EQ(symlink(longTarget.c_str(), longLink.c_str()), 0);
    EXPECT_EQ(cQvFilePath::getEquivalentSymLink(longLink), longTarget);
}

// Mount points of "/dev/" entries that exist as directories.
TEST(QvFilePathOperations, ListsDriveNames)
{
    cTemporaryDirectory dir;
    const std::string mount = dir.makeDirectory("mnt");
    const std::string table = dir.writeFile(
        "mtab", "/dev/sda1 " + mount + " ext4 rw 0 0\n" + "proc /proc proc rw 0 0\n" +
                    "/dev/sdb1 " + dir.path() + "/missing ext4 rw 0 0\n" + "/dev/sdc1 " + mount +
                    "\n" + "/dev/sdd1 " + dir.path() + " vfat rw 0 0\n");
    std::vector<std::string> names{"old"};
    cQvFilePath::getDriveNamesFromFile(table, names);
    EXPECT_EQ(names, (std::vector<std::string>{mount, dir.path()}));
    cQvFilePath::getDriveNamesFromFile(dir / "missing", names);
    EXPECT_TRUE(names.empty());
    cQvFilePath::getDriveNames(names);
    for (const std::string& name : names)
        EXPECT_TRUE(cQvFilePath::isDirectoryImpl(name)) << name;
}

// Pasted or dropped texts: URIs with escapes, plain names, names with typed-syntax
// characters, and texts that name nothing.
TEST(QvFilePathOperations, ParsesDroppedFileLists)
{
    cTemporaryDirectory dir;
    const std::string spaced = dir.writeFile("a b.txt", "");
    const std::string plain = dir.writeFile("x", "");
    const std::string caret = dir.writeFile("c^d", "");
    std::list<std::string> files{"old"};
    EXPECT_TRUE(cQvFilePath::parseStringDefiningFileNames(
        "file://" + dir.path() + "/a%20b.txt\r\n" + plain + "\n\nfile://" + caret + "\n" +
            dir / "none",
        files));
    EXPECT_EQ(files, (std::list<std::string>{spaced, plain, caret}));

    EXPECT_FALSE(
        cQvFilePath::parseStringDefiningFileNames(dir / "none\n" + dir / "nothing", files));
    EXPECT_TRUE(files.empty());

    const std::string prose(400, 'w');
    EXPECT_FALSE(cQvFilePath::parseStringDefiningFileNames(prose, files));
    // A long text is accepted when its first line names a file.
    EXPECT_TRUE(cQvFilePath::parseStringDefiningFileNames(plain + "\n" + prose, files));
    EXPECT_EQ(files, (std::list<std::string>{plain}));
}

}  // namespace qv_file_path_operations_test
