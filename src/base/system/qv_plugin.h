// One shared library opened at run time: load it, look its symbols up, close it.
// Base library.
#pragma once

#include <dlfcn.h>

#include <string>

namespace qv3
{

// Holds at most one library, from a successful load until the next load (successful
// or not), unload or destruction. Addresses from getSymbol are valid only while the
// library is held.
class cQvPlugin
{
public:
    cQvPlugin() = default;
    // A copy holds its own reference to the same library (closed independently).
    cQvPlugin(const cQvPlugin& other);
    cQvPlugin& operator=(const cQvPlugin& other);
    ~cQvPlugin();

    // Loads the library file at `path` with the loader flags of dlopen. The path must
    // name a folder (contain a '/'): a bare name is refused rather than looked up along
    // the loader's search path. False on failure, with the reason in getErrorMessage;
    // a library held before is closed either way.
    [[nodiscard]] bool load(const std::string& path, int flags);
    // Immediate binding.
    [[nodiscard]] bool load(const std::string& path);
    // Immediate binding; the symbols are made visible to libraries opened later.
    [[nodiscard]] bool loadGlobal(const std::string& path);
    // Functions bound at their first call.
    [[nodiscard]] bool loadLazy(const std::string& path);
    // For system libraries named without a folder ("libusb-1.0.so.0"), which the loader
    // looks up along its own search path; a path works as in load.
    [[nodiscard]] bool loadSystemLibrary(const std::string& name, int flags);
    void unload();

    // Address of the named symbol of the library held; null when it has none or no
    // library is held.
    void* getSymbol(const std::string& name) const;
    bool hasSymbol(const std::string& name) const;
    bool isLoaded() const;
    // Absolute path, links resolved, of the file the loader opened for the library held;
    // empty when none.
    std::string getFullPath() const;

    // Text of the last failure of a load on this thread; reading it clears it. Empty
    // when no failure is pending.
    static std::string getErrorMessage();

    std::string path;  // the name given to the last successful load; empty when none held
    void* handle = nullptr;

private:
    [[nodiscard]] bool open(const std::string& name, int flags);
};

}  // namespace qv3
