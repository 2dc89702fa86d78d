// Location of the running executable.
#include "base/system/base_info_common.h"

#include <unistd.h>

#include "base/files/qv_file_path.h"

namespace qv3
{

std::string cBaseInfoCommon::getExecutablePath()
{
    return readExecutableLink("/proc/self/exe");
}

std::string cBaseInfoCommon::getPackageRoot(const std::string& executablePath)
{
    if (executablePath.empty() || !cQvFilePath::checkIsAbsoluteFilePath(executablePath))
        return std::string();
    cQvFilePath root(executablePath);
    root.directoryUp();
    root.directoryUp();
    if (root.getComponents().empty())
        return std::string();
    const std::string& text = root.name();
    if (!cQvFilePath(text, packageMarkerFileName).isFile())
        return std::string();
    return text;
}

std::string cBaseInfoCommon::getPackageFolderLocation(const std::string& executablePath,
                                                      const std::string& name)
{
    const std::string root = getPackageRoot(executablePath);
    if (root.empty() || name.empty())
        return std::string();
    const cQvFilePath entry(root + "/" + name);
    return entry.exists() ? entry.name() : std::string();
}

std::string cBaseInfoCommon::readExecutableLink(const std::string& link)
{
    char buffer[4096];
    const ssize_t length = readlink(link.c_str(), buffer, sizeof buffer - 1);
    if (length < 0)
        return std::string();
    const std::string target(buffer, static_cast<size_t>(length));
    // The system marks the path of an executable whose file was removed this way.
    static const std::string deletedMark = "(deleted)";
    if (target.size() >= deletedMark.size() &&
        target.compare(target.size() - deletedMark.size(), deletedMark.size(), deletedMark) == 0) {
        return std::string();
    }
    return target;
}

}  // namespace qv3
