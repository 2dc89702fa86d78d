// DynamicLibrary::Load for the tests and benchmarks of the editing component, over qv3::cQvPlugin.
#include "editor/component/support/editor_lexer_library_loader.h"

#include <string>

#include "base/system/qv_plugin.h"
#include "editor/component/editor_lexer_interface.h"

namespace editor_lexer_library_loader
{

namespace
{

int loaderLoads = 0;

class cLoadedLexerLibrary final : public DynamicLibrary
{
public:
    explicit cLoadedLexerLibrary(const char* path) { valid = path != nullptr && plugin.load(path); }
    Function FindFunction(const char* name) override
    {
        return valid && name != nullptr ? reinterpret_cast<Function>(plugin.getSymbol(name))
                                        : nullptr;
    }
    bool IsValid() override { return valid; }

private:
    qv3::cQvPlugin plugin;
    bool valid = false;
};

}  // namespace

int loadsAsked()
{
    return loaderLoads;
}

}  // namespace editor_lexer_library_loader

DynamicLibrary* DynamicLibrary::Load(const char* modulePath)
{
    ++editor_lexer_library_loader::loaderLoads;
    return new editor_lexer_library_loader::cLoadedLexerLibrary(modulePath);
}
