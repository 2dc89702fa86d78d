// Copying the package folders into a folder the user chose.
#include "control/gui/window/vcu_package_folders.h"

#include <dirent.h>
#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <set>

#include "base/files/qv_file_path.h"

namespace vcuPackageFolders
{

namespace
{

std::string realPath(const std::string& path)
{
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                         &std::free);
    return resolved ? std::string(resolved.get()) : std::string();
}

// The names in the folder ("." and ".." left out); false when it cannot be read.
bool listFolder(const std::string& folder, std::set<std::string>& names)
{
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return false;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.insert(name);
    }
    ::closedir(dir);
    return true;
}

void copyFolder(const std::string& source, const std::string& destination,
                const replaceQuestion& replace, cCopyReport& report)
{
    struct stat there
    {};
    if (::lstat(destination.c_str(), &there) == 0 && S_ISLNK(there.st_mode)) {
        ++report.failed;
        return;
    }
    if (!qv3::cQvFilePath::createDirectory(destination)) {
        ++report.failed;
        return;
    }
    std::set<std::string> names;
    if (!listFolder(source, names)) {
        ++report.failed;
        return;
    }
    for (const std::string& name : names) {
        const std::string from = source + "/" + name;
        const std::string to = destination + "/" + name;
        struct stat info
        {};
        if (::lstat(from.c_str(), &info) != 0) {
            ++report.failed;
            continue;
        }
        if (S_ISLNK(info.st_mode)) {
            ++report.skipped;
            continue;
        }
        if (S_ISDIR(info.st_mode)) {
            copyFolder(from, to, replace, report);
            continue;
        }
        if (!S_ISREG(info.st_mode)) {
            ++report.skipped;
            continue;
        }
        struct stat existing
        {};
        if (::lstat(to.c_str(), &existing) == 0) {
            // Never write through a link or over a folder at the destination.
            if (!S_ISREG(existing.st_mode)) {
                ++report.failed;
                continue;
            }
            if (!replace || !replace(to)) {
                ++report.skipped;
                continue;
            }
        }
        if (qv3::cQvFilePath::copyFile(from, to))
            ++report.copied;
        else
            ++report.failed;
    }
}

}  // namespace

bool checkIsInside(const std::string& path, const std::string& folder)
{
    const std::string inner = realPath(path);
    const std::string outer = realPath(folder);
    if (inner.empty() || outer.empty())
        return false;
    if (inner == outer)
        return true;
    const std::string prefix = outer == "/" ? outer : outer + "/";
    return inner.compare(0, prefix.size(), prefix) == 0;
}

cCopyReport copyTree(const std::string& source, const std::string& destinationFolder,
                     const replaceQuestion& replace)
{
    cCopyReport report;
    if (!qv3::cQvFilePath(destinationFolder).createDirectories()) {
        ++report.failed;
        return report;
    }
    const qv3::cQvFilePath from(source);
    copyFolder(from.name(), destinationFolder + "/" + from.fileName(), replace, report);
    return report;
}

}  // namespace vcuPackageFolders
