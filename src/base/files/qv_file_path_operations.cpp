// cQvFilePath operations on more than one file: copying, deleting and listing trees,
// unique names, wildcards, symbolic links, mount points and dropped file lists.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <set>
#include <utility>

#include "base/files/qv_file_path.h"
#include "base/files/qv_file_path_iterator.h"
#include "base/text/wild_card_pattern_match.h"

namespace qv3
{

namespace
{

using cFileIdentity = std::pair<dev_t, ino_t>;

std::vector<cQvFilePath> listEntries(const cQvFilePath& directory)
{
    // Collected first, so that removing or creating entries cannot disturb the walk.
    std::vector<cQvFilePath> entries;
    const cQvFilePathIterator end;
    for (cQvFilePathIterator it(directory); it != end; ++it)
        entries.push_back(it.path());
    return entries;
}

bool writeAll(int fd, const char* data, std::size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

// Copies every byte of `in` to `out`; false on any read or write error.
bool copyContents(int in, int out)
{
    char block[65536];
    for (;;) {
        const ssize_t got = ::read(in, block, sizeof(block));
        if (got == 0)
            return true;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (!writeAll(out, block, static_cast<std::size_t>(got)))
            return false;
    }
}

struct cCopyContext
{
    std::set<cFileIdentity> activeSources;       // source directories being copied
    std::set<cFileIdentity> createdDirectories;  // target directories made by this copy
};

bool identityOf(const std::string& text, cFileIdentity& identity)
{
    struct stat st
    {};
    if (::stat(text.c_str(), &st) != 0)
        return false;
    identity = {st.st_dev, st.st_ino};
    return true;
}

bool copyIntoDirectory(const cQvFilePath& source, const cQvFilePath& target, cCopyContext& context)
{
    if (!target.exists() && target.createDirectories()) {
        cFileIdentity created;
        if (identityOf(target.name(), created))
            context.createdDirectories.insert(created);
    }
    if (!target.isDirectory())
        return false;
    cQvFilePath destination(target);
    destination /= source.fileName();
    if (source.isDirectory()) {
        cFileIdentity identity;
        if (!identityOf(source.name(), identity))
            return false;
        // A link back into the tree being copied, or a directory this copy made (the
        // target lies inside the source), would make the copy endless.
        if (context.activeSources.count(identity) != 0 ||
            context.createdDirectories.count(identity) != 0) {
            return false;
        }
        context.activeSources.insert(identity);
        bool copied = false;
        for (const cQvFilePath& entry : listEntries(source)) {
            if (copyIntoDirectory(entry, destination, context))
                copied = true;
        }
        context.activeSources.erase(identity);
        return copied;
    }
    if (source.exists())
        return cQvFilePath::copyFile(source.name(), destination.name());
    return false;
}

bool deleteTree(const cQvFilePath& directory)
{
    for (const cQvFilePath& entry : listEntries(directory)) {
        struct stat st
        {};
        if (::lstat(entry.name().c_str(), &st) != 0)
            continue;  // gone meanwhile
        if (S_ISDIR(st.st_mode)) {
            if (!deleteTree(entry))
                return false;
        } else if (!entry.deleteFile()) {
            return false;
        }
    }
    return ::rmdir(directory.name().c_str()) == 0;
}

// True when anything, a dangling symbolic link included, has this name.
bool nameIsTaken(const std::string& text)
{
    struct stat st
    {};
    return ::lstat(text.c_str(), &st) == 0;
}

}  // namespace

int cQvFilePath::createTemporaryBeside(const std::string& target, std::string& temporary)
{
    static std::atomic<unsigned int> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target + ".tmp" + std::to_string(getpid()) + "_" + std::to_string(++counter);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool cQvFilePath::copyFile(const std::string& source, const std::string& destination)
{
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat sourceStat
    {};
    if (fstat(in, &sourceStat) != 0 || S_ISDIR(sourceStat.st_mode)) {
        ::close(in);
        return false;
    }
    std::string target = destination;
    struct stat targetStat
    {};
    const bool targetExists = ::stat(destination.c_str(), &targetStat) == 0;
    if (targetExists && targetStat.st_dev == sourceStat.st_dev &&
        targetStat.st_ino == sourceStat.st_ino) {
        // The same file under another name (or the same name): nothing to copy.
        ::close(in);
        return true;
    }
    if (targetExists && isSymLink(destination)) {
        // Writing through a link replaces the file it points to, not the link.
        char* resolved = realpath(destination.c_str(), nullptr);
        if (resolved != nullptr) {
            target = resolved;
            std::free(resolved);
        }
    }
    std::string temporary;
    const int out = cQvFilePath::createTemporaryBeside(target, temporary);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = copyContents(in, out);
    if (ok && targetExists)
        fchmod(out, targetStat.st_mode & 07777);
    if (::close(out) != 0)
        ok = false;
    ::close(in);
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0)
        ok = false;
    if (!ok)
        ::unlink(temporary.c_str());
    return ok;
}

bool cQvFilePath::copyToFile(std::string& destination) const
{
    return copyFile(name(), destination);
}

bool cQvFilePath::copyToDirectory(const std::string& source) const
{
    cCopyContext context;
    return copyIntoDirectory(cQvFilePath(source), *this, context);
}

bool cQvFilePath::deleteDirectory() const
{
    if (!isDirectory())
        return false;
    return deleteTree(*this);
}

void cQvFilePath::createFileLists(std::set<std::string>& directories,
                                  std::set<std::string>& files) const
{
    directories.clear();
    files.clear();
    const cQvFilePathIterator end;
    for (cQvFilePathIterator it(*this); it != end; ++it) {
        if (it.path().isDirectory()) {
            directories.insert(it.entryName());
        } else {
            files.insert(it.entryName());
        }
    }
}

int cQvFilePath::countNumberOfFilesInDirectory() const
{
    int count = 0;
    const cQvFilePathIterator end;
    for (cQvFilePathIterator it(*this); it != end; ++it)
        ++count;
    return count;
}

std::string cQvFilePath::makeSureFileNameIsUnique(unsigned int& counter)
{
    const cQvFilePath parent = getParentPath();
    const std::string base = fileNameWithoutExtension();
    const std::string ext = extension();
    const unsigned long long limit = static_cast<unsigned long long>(counter) + 100000ULL;
    while (counter < limit && counter < UINT_MAX) {
        cQvFilePath candidate(parent);
        candidate /= base + "_" + std::to_string(counter) + ext;
        m_components = candidate.m_components;
        m_absolute = candidate.m_absolute;
        changed();
        if (!nameIsTaken(name()))
            break;
        ++counter;
    }
    return name();
}

std::string cQvFilePath::makeSureFileNameIsUnique()
{
    if (!nameIsTaken(name()))
        return name();
    unsigned int counter = 1;
    return makeSureFileNameIsUnique(counter);
}

bool cQvFilePath::resolveWildcardCharacters()
{
    const std::string pattern = name();
    const cWildCardPatternMatch matcher;
    const cQvFilePathIterator end;
    for (cQvFilePathIterator it(getParentPath()); it != end; ++it) {
        const cQvFilePath entry = it.path();
        if (matcher.checkMatches(entry.name(), pattern)) {
            m_components = entry.m_components;
            m_absolute = entry.m_absolute;
            changed();
            return true;
        }
    }
    return false;
}

std::string cQvFilePath::getEquivalentSymLink(const std::string& link)
{
    for (std::size_t size = 127; size <= 10111; size += 128) {
        std::string buffer(size, '\0');
        const ssize_t length = ::readlink(link.c_str(), buffer.data(), size);
        if (length <= 0)
            return std::string();
        if (static_cast<std::size_t>(length) < size) {
            buffer.resize(static_cast<std::size_t>(length));
            return buffer;
        }
    }
    return std::string();
}

bool cQvFilePath::resolveSymbolicLink(std::string& path, const std::string& directory)
{
    if (!isSymLink(path))
        return false;
    const std::string target = getEquivalentSymLink(path);
    // An unreadable link is left as it is rather than replaced by its directory.
    if (target.empty())
        return false;
    if (target[0] == '/') {
        path = target;
    } else if (directory.empty()) {
        path = target;
    } else if (directory.back() == '/') {
        path = directory + target;
    } else {
        path = directory + "/" + target;
    }
    return true;
}

bool cQvFilePath::resolveSymbolicLinks()
{
    if (m_components.empty())
        return false;
    std::string prefix = m_absolute ? "/" : "";
    bool replaced = false;
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        const std::string directory = prefix;
        if (i > 0)
            prefix += '/';
        prefix += m_components[i];
        if (resolveSymbolicLink(prefix, directory))
            replaced = true;
    }
    if (!replaced)
        return false;
    // The targets come from the file system: split at '/' only, nothing expanded.
    setPathFromSystemText(prefix);
    return true;
}

void cQvFilePath::getDriveNames(std::vector<std::string>& names)
{
    getDriveNamesFromFile("/etc/mtab", names);
}

void cQvFilePath::getDriveNamesFromFile(const std::string& mountTable,
                                        std::vector<std::string>& names)
{
    names.clear();
    std::ifstream in(mountTable);
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, 5, "/dev/") != 0)
            continue;
        std::vector<std::string> fields;
        cQvString(line).splitString(fields, ' ');
        if (fields.size() >= 3 && isDirectoryImpl(fields[1]))
            names.push_back(fields[1]);
    }
}

bool cQvFilePath::parseStringDefiningFileNames(const std::string& text,
                                               std::list<std::string>& files)
{
    files.clear();
    if (text.size() > 299) {
        const std::size_t uri = text.find("file://");
        if (uri == std::string::npos || uri >= 10) {
            // A long text is taken for a list of files only when its first line names one.
            const std::size_t lineEnd = text.find('\n');
            if (lineEnd == std::string::npos || lineEnd >= 300)
                return false;
            cQvString first(text.substr(0, lineEnd));
            first.trim();
            if (!cQvFilePath(first).exists())
                return false;
        }
    }
    cQvString all(text);
    all.trim();
    std::vector<cQvString> lines;
    all.splitString(lines, '\n');
    for (cQvString& line : lines) {
        line.trim();
        if (line.empty())
            continue;
        const bool isUri = line.startsWith("file://");
        if (isUri)
            line.erase(0, 7);
        cQvString decoded(line);
        decoded.urlDecode();
        // A name from a file manager is taken as it is first; a typed one may also use
        // "~" and variables. Percent escapes are tried last.
        cQvFilePath literal;
        literal.setPathFromSystemText(line);
        if (literal.exists()) {
            files.push_back(literal.name());
            continue;
        }
        if (!isUri) {
            const cQvFilePath typed(line);
            if (typed.exists()) {
                files.push_back(typed.name());
                continue;
            }
        }
        cQvFilePath unescaped;
        unescaped.setPathFromSystemText(decoded);
        if (unescaped.exists())
            files.push_back(unescaped.name());
    }
    return !files.empty();
}

}  // namespace qv3
