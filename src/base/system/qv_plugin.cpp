// Shared libraries opened at run time.
#include "base/system/qv_plugin.h"

#include <link.h>

#include <climits>
#include <cstdlib>

namespace qv3
{

namespace
{

// A refusal of our own, reported like a loader error on the same thread.
thread_local std::string pendingError;

}  // namespace

cQvPlugin::cQvPlugin(const cQvPlugin& other)
{
    if (other.handle == nullptr)
        return;
    // The library is loaded already: this only adds a reference for the copy.
    handle = dlopen(other.path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle != nullptr)
        path = other.path;
}

cQvPlugin& cQvPlugin::operator=(const cQvPlugin& other)
{
    if (this == &other)
        return *this;
    unload();
    if (other.handle != nullptr) {
        handle = dlopen(other.path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
        if (handle != nullptr)
            path = other.path;
    }
    return *this;
}

cQvPlugin::~cQvPlugin()
{
    unload();
}

bool cQvPlugin::load(const std::string& libraryPath, int flags)
{
    unload();
    if (!libraryPath.empty() && libraryPath.find('/') == std::string::npos) {
        pendingError = "\"" + libraryPath +
                       "\" is not a path: plug-in libraries are loaded only from a given folder";
        return false;
    }
    return open(libraryPath, flags);
}

bool cQvPlugin::load(const std::string& libraryPath)
{
    return load(libraryPath, RTLD_NOW);
}

bool cQvPlugin::loadGlobal(const std::string& libraryPath)
{
    return load(libraryPath, RTLD_NOW | RTLD_GLOBAL);
}

bool cQvPlugin::loadLazy(const std::string& libraryPath)
{
    return load(libraryPath, RTLD_LAZY);
}

bool cQvPlugin::loadSystemLibrary(const std::string& name, int flags)
{
    unload();
    return open(name, flags);
}

bool cQvPlugin::open(const std::string& name, int flags)
{
    // An empty name would give the handle of the program itself.
    if (name.empty()) {
        pendingError = "no library name given";
        return false;
    }
    pendingError.clear();
    handle = dlopen(name.c_str(), flags);
    if (handle == nullptr)
        return false;
    path = name;
    return true;
}

void cQvPlugin::unload()
{
    if (handle != nullptr)
        dlclose(handle);
    handle = nullptr;
    path.clear();
}

void* cQvPlugin::getSymbol(const std::string& name) const
{
    if (handle == nullptr)
        return nullptr;
    return dlsym(handle, name.c_str());
}

bool cQvPlugin::hasSymbol(const std::string& name) const
{
    return getSymbol(name) != nullptr;
}

bool cQvPlugin::isLoaded() const
{
    return handle != nullptr;
}

std::string cQvPlugin::getFullPath() const
{
    if (handle == nullptr)
        return std::string();
    link_map* map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr || map->l_name == nullptr) {
        return std::string();
    }
    char resolved[PATH_MAX];
    if (realpath(map->l_name, resolved) == nullptr)
        return map->l_name;
    return resolved;
}

std::string cQvPlugin::getErrorMessage()
{
    if (!pendingError.empty()) {
        std::string text;
        text.swap(pendingError);
        dlerror();
        return text;
    }
    const char* text = dlerror();
    return text == nullptr ? std::string() : std::string(text);
}

}  // namespace qv3
