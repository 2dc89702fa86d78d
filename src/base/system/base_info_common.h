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
};

}  // namespace qv3
