// Memory file: mapped file, string view or owned string copy.
#include "base/buffers/qv_memory_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace qv3
{

namespace
{

constexpr unsigned long long kZeroTail = 1024;
constexpr unsigned int kScratchInitial = 16;

// The view of an empty string counts its terminating zero as one byte; readers also
// read the byte after it, so the view points here rather than at the string.
const char kEmptyStringView[2] = {0, 0};

}  // namespace

cQvMemoryFile::cQvMemoryFile()
{
    scratch.start = new unsigned char[kScratchInitial];
    scratch.capacity = kScratchInitial;
}

cQvMemoryFile::~cQvMemoryFile()
{
    closeFile();
    delete[] scratch.start;
}

void cQvMemoryFile::closeFile()
{
    if (m_owned) {
        delete[] data;
    } else if (m_mappedLength != 0 && data != nullptr) {
        munmap(const_cast<char*>(data), m_mappedLength);
    }
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
    m_mappedLength = 0;
    data = nullptr;
    size = 0;
    readPosition = 0;
    m_owned = false;
}

void cQvMemoryFile::releasePages(unsigned long long from, unsigned long long to) const
{
    if (m_mappedLength == 0 || m_owned || data == nullptr)
        return;
    const unsigned long long page = static_cast<unsigned long long>(sysconf(_SC_PAGESIZE));
    from = (std::min(from, size) + page - 1) / page * page;
    to = std::min(to, size) / page * page;
    // The mapping is private and never written: dropped pages come back from the file.
    // A failure only leaves the pages resident.
    if (from < to)
        static_cast<void>(madvise(const_cast<char*>(data) + from, to - from, MADV_DONTNEED));
}

bool cQvMemoryFile::openFile(const std::string& path)
{
    closeFile();
    // O_NONBLOCK keeps a named pipe from blocking the open; it is refused below.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st
    {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
        ::close(fd);
        return false;
    }
    const unsigned long long fileSize = static_cast<unsigned long long>(st.st_size);
    const unsigned long long page = static_cast<unsigned long long>(sysconf(_SC_PAGESIZE));
    const unsigned long long reserved = (fileSize + kZeroTail + page - 1) / page * page;

    // Reserve zero pages for the contents and the tail, then map the file over the
    // front. Only the file's own pages come from the file (the rest of its last page
    // reads as zero); the pages after it stay anonymous, so touching the tail never
    // faults, also when the size is a multiple of the page size.
    void* area = mmap(nullptr, reserved, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED) {
        ::close(fd);
        return false;
    }
    void* mapped = mmap(area, fileSize, PROT_READ, MAP_PRIVATE | MAP_FIXED, fd, 0);
    if (mapped == MAP_FAILED) {
        munmap(area, reserved);
        ::close(fd);
        return false;
    }
    m_descriptor = fd;
    m_mappedLength = reserved;
    data = static_cast<const char*>(area);
    size = fileSize;
    return true;
}

void cQvMemoryFile::useStringData(const std::string& text)
{
    closeFile();
    std::size_t length = text.size();
    while (length > 0 && text[length - 1] == '\0')
        --length;
    if (text.empty()) {
        data = kEmptyStringView;
    } else {
        data = text.data();
    }
    size = length == 0 ? 1 : length;
}

void cQvMemoryFile::copyStringData(const std::string& text)
{
    closeFile();
    std::size_t length = text.size();
    while (length > 0 && text[length - 1] == '\0')
        --length;
    char* block = new char[length + 2];
    if (length > 0)
        std::memcpy(block, text.data(), length);
    block[length] = '\n';
    block[length + 1] = '\0';
    data = block;
    size = length + 1;
    m_owned = true;
}

}  // namespace qv3
