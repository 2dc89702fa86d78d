#include "base/buffers/qv_memory_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "support/temporary_directory.h"

namespace qv_memory_file_test
{

using qv3::cQvMemoryFile;
using qvtest::cTemporaryDirectory;

namespace
{

std::string patternOf(std::size_t size)
{
    std::string text(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>('A' + i % 23);
    return text;
}

int countOpenDescriptors()
{
    int count = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir) != nullptr)
            ++count;
        closedir(dir);
    }
    return count;
}

}  // namespace

// Every file size, page multiples included, maps with 1024 readable zero bytes after it.
TEST(QvMemoryFile, MappedFileIsFollowedByZeroBytes)
{
    const long page = sysconf(_SC_PAGESIZE);
    const std::size_t sizes[] = {1,
                                 100,
                                 static_cast<std::size_t>(page) - 1024,
                                 static_cast<std::size_t>(page) - 1,
                                 static_cast<std::size_t>(page),
                                 static_cast<std::size_t>(page) + 1,
                                 static_cast<std::size_t>(2 * page),
                                 static_cast<std::size_t>(3 * page) - 1000};
    cTemporaryDirectory dir;
    for (const std::size_t size : sizes) {
        SCOPED_TRACE(size);
        const std::string contents = patternOf(size);
        const std::string name = dir.writeFile("f" + std::to_string(size), contents);
        cQvMemoryFile file;
        ASSERT_TRUE(file.openFile(name));
        ASSERT_EQ(file.size, size);
        EXPECT_EQ(std::string(file.data, size), contents);
        bool tailIsZero = true;
        for (std::size_t i = 0; i < 1024; ++i)
            tailIsZero = tailIsZero && file.data[size + i] == '\0';
        EXPECT_TRUE(tailIsZero);
        EXPECT_EQ(file.readPosition, 0u);
    }
}

// Missing, empty and non-regular files are refused and leave the memory file empty.
TEST(QvMemoryFile, OpenFailuresLeaveItEmpty)
{
    cTemporaryDirectory dir;
    const std::string fifo = dir / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string cases[] = {dir / "missing", dir.writeFile("empty", ""), dir.path(), fifo};
    for (const std::string& name : cases) {
        SCOPED_TRACE(name);
        cQvMemoryFile file;
        file.copyStringData("held before");
        EXPECT_FALSE(file.openFile(name));
        EXPECT_EQ(file.data, nullptr);
        EXPECT_EQ(file.size, 0u);
    }
}

// Descriptor 0 is an ordinary descriptor: a file opened on it maps normally.
TEST(QvMemoryFile, FileOpenedOnDescriptorZeroMaps)
{
    cTemporaryDirectory dir;
    const std::string name = dir.writeFile("zero", "hello");
    // Standard input may already be closed; otherwise it is set aside for the test.
    const int savedStdin = dup(0);
    if (savedStdin >= 0)
        ::close(0);
    bool opened = false;
    bool onZero = false;
    std::string seen;
    {
        cQvMemoryFile file;
        opened = file.openFile(name);
        onZero = fcntl(0, F_GETFD) != -1;
        if (opened)
            seen.assign(file.data, file.size);
    }
    // Closing the memory file must have released descriptor 0 again.
    const bool zeroFree = fcntl(0, F_GETFD) == -1;
    if (savedStdin >= 0) {
        dup2(savedStdin, 0);
        ::close(savedStdin);
    }
    EXPECT_TRUE(opened);
    EXPECT_TRUE(onZero);
    EXPECT_EQ(seen, "hello");
    EXPECT_TRUE(zeroFree);
}

// Strings in place count without trailing zeros (at least 1) and end in a zero byte.
TEST(QvMemoryFile, UseStringDataViewsTheString)
{
    struct cCase
    {
        std::string text;
        unsigned long long size;
    };
    const cCase cases[] = {
        {"abc", 3}, {std::string("abc\0\0", 5), 3}, {"", 1}, {std::string("\0\0", 2), 1}, {"x", 1}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.text.size());
        cQvMemoryFile file;
        file.useStringData(c.text);
        EXPECT_EQ(file.size, c.size);
        if (!c.text.empty()) {
            EXPECT_EQ(file.data, c.text.data());
        }
        EXPECT_EQ(file.data[c.size], '\0');
        EXPECT_EQ(file.data[c.size - 1], c.text.empty() ? '\0' : c.text[c.size - 1]);
    }
}

// An owned copy gets a line feed (counted) and a zero byte.
TEST(QvMemoryFile, CopyStringDataAppendsLineFeed)
{
    struct cCase
    {
        std::string text;
        std::string expected;
    };
    const cCase cases[] = {{"abc", "abc\n"},
                           {std::string("ab\0", 3), "ab\n"},
                           {"", "\n"},
                           {std::string("\0", 1), "\n"}};
    for (const cCase& c : cases) {
        cQvMemoryFile file;
        file.copyStringData(c.text);
        ASSERT_EQ(file.size, c.expected.size());
        EXPECT_EQ(std::string(file.data, file.size), c.expected);
        EXPECT_EQ(file.data[file.size], '\0');
        EXPECT_NE(file.data, c.text.data());
    }
}

// Every fill releases what was held first; closing an empty memory file is harmless.
TEST(QvMemoryFile, FillingReleasesThePreviousContents)
{
    cTemporaryDirectory dir;
    const std::string name = dir.writeFile("a", "contents");
    const int before = countOpenDescriptors();
    cQvMemoryFile file;
    file.closeFile();
    ASSERT_TRUE(file.openFile(name));
    file.readPosition = 5;
    EXPECT_EQ(countOpenDescriptors(), before + 1);
    file.copyStringData("copy");
    EXPECT_EQ(countOpenDescriptors(), before);
    EXPECT_EQ(file.readPosition, 0u);
    EXPECT_EQ(std::string(file.data, file.size), "copy\n");
    const std::string text = "view";
    file.useStringData(text);
    EXPECT_EQ(file.data, text.data());
    file.closeFile();
    EXPECT_EQ(file.data, nullptr);
    EXPECT_EQ(file.size, 0u);
}

// The scratch block for multi-byte reads starts with 16 bytes.
TEST(QvMemoryFile, ScratchBlockStartsWithSixteenBytes)
{
    cQvMemoryFile file;
    ASSERT_NE(file.scratch.start, nullptr);
    EXPECT_EQ(file.scratch.capacity, 16u);
    EXPECT_EQ(file.scratch.used, 0u);
}

// The resident kilobytes of the mapping that starts at address (/proc/self/smaps).
long residentKilobytes(const void* address)
{
    char start[32];
    std::snprintf(start, sizeof start, "%lx-", reinterpret_cast<unsigned long>(address));
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        if (line.rfind(start, 0) == 0)
            inside = true;
        else if (inside && line.rfind("Rss:", 0) == 0)
            return std::stol(line.substr(4));
    }
    return -1;
}

// Released pages of a mapped file leave the process's resident memory and read the same
// afterwards; the zero tail stays zero. A string copy is never released.
TEST(QvMemoryFile, ReleasedPagesReadTheSame)
{
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::string contents = patternOf(4 * page + 100);
    cTemporaryDirectory dir;
    cQvMemoryFile file;
    ASSERT_TRUE(file.openFile(dir.writeFile("pages", contents)));
    EXPECT_EQ(std::string(file.data, file.size), contents);
    const long pageKb = static_cast<long>(page / 1024);
    ASSERT_EQ(residentKilobytes(file.data), 5 * pageKb);
    // Up to a point inside page 2: pages 0 and 1 go, page 2 stays.
    file.releasePagesBefore(2 * page + 10);
    EXPECT_EQ(residentKilobytes(file.data), 3 * pageKb);
    file.releasePagesBefore(100 * page);
    EXPECT_EQ(residentKilobytes(file.data), pageKb);
    EXPECT_EQ(std::string(file.data, file.size), contents);
    EXPECT_EQ(file.data[file.size], '\0');
    // A range releases the whole pages inside it: from inside page 0 to inside page 3,
    // pages 1 and 2.
    EXPECT_EQ(residentKilobytes(file.data), 5 * pageKb);
    file.releasePages(10, 3 * page + 10);
    EXPECT_EQ(residentKilobytes(file.data), 3 * pageKb);
    EXPECT_EQ(std::string(file.data, file.size), contents);

    cQvMemoryFile copy;
    copy.copyStringData(contents);
    copy.releasePagesBefore(copy.size);
    EXPECT_EQ(std::string(copy.data, contents.size()), contents);
}

}  // namespace qv_memory_file_test
