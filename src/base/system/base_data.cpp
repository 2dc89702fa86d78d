// Location of the loaded file that holds a code address.
#include "base/system/base_data.h"

#include <dlfcn.h>

#include <iostream>

#include "base/files/qv_file_path.h"

namespace qv3
{

namespace
{

void appendComponents(cQvFilePath& path, const std::string& text)
{
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('/', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string component = text.substr(start, end - start);
        if (!component.empty() && component != ".")
            path /= component;
        start = end + 1;
    }
}

}  // namespace

std::string cBaseData::getLibaryPath(void* address)
{
    Dl_info information;
    if (dladdr(address, &information) == 0 || information.dli_fname == nullptr) {
        return std::string();
    }
    const std::string fileName = information.dli_fname;
    if (fileName.empty())
        return std::string();

    // The loader's name and the working directory are file-system names, not typed
    // text: their components are appended as they are, never expanded or split at
    // anything but '/'.
    cQvFilePath path("/");
    if (fileName.front() != '/') {
        const std::string workingFolder = cQvFilePath::getCurrentPathName();
        // Without the working directory no absolute path can be had.
        if (workingFolder.empty())
            return std::string();
        appendComponents(path, workingFolder);
    }
    appendComponents(path, fileName);
    return path.name();
}

std::string cBaseData::getLibaryPath()
{
    return getLibaryPath(reinterpret_cast<void*>(&library_identification_function));
}

std::string cBaseData::getLibaryPath(const std::string& /*name*/)
{
    return std::string();
}

void library_identification_function()
{
    std::cout << "should not occur" << std::endl;
}

}  // namespace qv3
