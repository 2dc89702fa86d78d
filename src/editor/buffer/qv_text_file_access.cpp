// Reading and safely replacing the editor's text files.
#include "editor/buffer/qv_text_file_access.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qvTextFiles
{

bool cScratchBuffer::grow(size_t needed)
{
    if (needed <= allocated)
        return true;
    const size_t size = needed - allocated <= 15 ? allocated + 16 : needed;
    std::unique_ptr<char[]> fresh(new (std::nothrow) char[size]);
    if (fresh == nullptr)
        return false;
    bytes = std::move(fresh);
    allocated = size;
    return true;
}

namespace
{

// Closes a descriptor when it goes.
class cTextFileDescriptor
{
public:
    explicit cTextFileDescriptor(int fd) : fd(fd) {}
    ~cTextFileDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    cTextFileDescriptor(const cTextFileDescriptor&) = delete;
    cTextFileDescriptor& operator=(const cTextFileDescriptor&) = delete;
    int get() const { return fd; }
    // Closes now and answers whether the close succeeded.
    bool closeNow()
    {
        const int old = fd;
        fd = -1;
        return ::close(old) == 0;
    }

private:
    int fd;
};

std::string textFileFolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The process's umask, read without changing it (umask(2) would, for a moment, for every
// thread); 022 when the kernel does not tell.
mode_t textFileProcessUmask()
{
    mode_t mask = 022;
    if (FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        while (std::fgets(line, sizeof line, status) != nullptr) {
            unsigned value = 0;
            if (std::sscanf(line, "Umask: %o", &value) == 1) {
                mask = static_cast<mode_t>(value);
                break;
            }
        }
        std::fclose(status);
    }
    return mask;
}

std::string textFileErrorText(const char* step)
{
    return std::string(step) + ": " + std::strerror(errno);
}

}  // namespace

bool readWholeFile(const std::string& path, cScratchBuffer& buffer, size_t& length,
                   size_t maxLength)
{
    length = 0;
    cTextFileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0)
        return false;
    struct stat status;
    if (::fstat(file.get(), &status) != 0)
        return false;
    // The size the file has now; one that grows meanwhile is read on to its end.
    size_t expected = S_ISREG(status.st_mode) ? static_cast<size_t>(status.st_size) : 0;
    if (expected >= maxLength)
        return false;
    buffer.used = 0;
    buffer.fourth = 0;
    if (!buffer.grow(expected + 1))
        return false;
    char probe[4096];
    for (;;) {
        const size_t room = buffer.capacity() - 1 - length;
        // With the array full, a small read tells whether the file goes on.
        char* const into = room == 0 ? probe : buffer.data() + length;
        const ssize_t got = ::read(file.get(), into, room == 0 ? sizeof probe : room);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (got == 0)
            break;
        const size_t count = static_cast<size_t>(got);
        if (length + count >= maxLength)
            return false;
        if (room == 0) {
            // The file grew: keep what was read in a larger array.
            cScratchBuffer bigger;
            if (!bigger.grow(std::max<size_t>(2 * buffer.capacity(), length + count + 4096)))
                return false;
            std::memcpy(bigger.data(), buffer.data(), length);
            std::memcpy(bigger.data() + length, probe, count);
            buffer = std::move(bigger);
        }
        length += count;
    }
    buffer.data()[length] = '\0';
    return true;
}

std::string resolveWriteTarget(const std::string& path)
{
    std::string target = path;
    // A bounded walk: a loop of links ends at the last name reached.
    for (int step = 0; step < 40; ++step) {
        struct stat status;
        if (::lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            break;
        std::string link(static_cast<size_t>(status.st_size > 0 ? status.st_size : 255) + 1, '\0');
        const ssize_t got = ::readlink(target.c_str(), link.data(), link.size());
        if (got <= 0 || static_cast<size_t>(got) >= link.size())
            break;
        link.resize(static_cast<size_t>(got));
        target = link.front() == '/' ? link : textFileFolderOf(target) + "/" + link;
    }
    return target;
}

bool replaceFileContents(const std::string& path, const char* data, size_t size, std::string& error)
{
    const std::string target = resolveWriteTarget(path);
    const std::string folder = textFileFolderOf(target);
    const size_t slash = target.rfind('/');
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    if (name.empty()) {
        error = "no file name";
        return false;
    }
    // The file's permission bits survive; a new file gets what creat(2) would give it.
    struct stat old;
    mode_t mode = 0;
    if (::stat(target.c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode)) {
            error = "not a regular file";
            return false;
        }
        mode = old.st_mode & 07777;
    } else {
        mode = 0666 & ~textFileProcessUmask();
    }
    std::string temporary = folder + "/." + name + ".XXXXXX";
    cTextFileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (file.get() < 0) {
        error = textFileErrorText("create");
        return false;
    }
    bool ok = true;
    size_t written = 0;
    while (ok && written < size) {
        const ssize_t put = ::write(file.get(), data + written, size - written);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            error = textFileErrorText("write");
            ok = false;
        } else {
            written += static_cast<size_t>(put);
        }
    }
    if (ok && ::fchmod(file.get(), mode) != 0) {
        error = textFileErrorText("chmod");
        ok = false;
    }
    if (ok && ::fsync(file.get()) != 0) {
        error = textFileErrorText("sync");
        ok = false;
    }
    if (!file.closeNow() && ok) {
        error = textFileErrorText("close");
        ok = false;
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        error = textFileErrorText("rename");
        ok = false;
    }
    if (!ok)
        ::unlink(temporary.c_str());
    return ok;
}

}  // namespace qvTextFiles
