// Where the file of the running program lies, as the system names it. Base library.
#pragma once

#include <string>

namespace qv3
{

class cBaseInfoCommon
{
public:
    // The path of the running executable from "/proc/self/exe"; empty when the link
    // cannot be read or the file has been removed since the program started.
    static std::string getExecutablePath();

    // The target of the symbolic link `link`, cut to its first 4095 bytes; empty when
    // it cannot be read or names a removed file (ends with "(deleted)").
    static std::string readExecutableLink(const std::string& link);

    // The installed package holds this marker file at its root.
    static constexpr const char* packageMarkerFileName = "plenta-lv-hv.package";
    // The package root of a program at executablePath (its real location): the folder two
    // levels above it, when that holds the marker file. Empty without an absolute
    // location, at the file system's root or without the marker, so that no folder at the
    // root is ever taken for a package folder.
    static std::string getPackageRoot(const std::string& executablePath);
    // The full path of the entry `name` of that package root when it exists, else empty.
    static std::string getPackageFolderLocation(const std::string& executablePath,
                                                const std::string& name);
};

}  // namespace qv3
