// The program's side of the editing component's lexer-library hook: DynamicLibrary::Load
// gives a cDynamicLibraryImpl, which stands for a shared library opened by absolute path or
// for the built-in pseudo library "<ReRadazIdoze>" offering the own lexers, SPICE (index 0)
// and UPF (index 1).
#pragma once

#include "base/system/qv_plugin.h"
#include "editor/component/editor_lexer_interface.h"

namespace qv3
{

namespace dynamicLibrary
{

// The name of the built-in library (letter case significant).
inline constexpr const char* built_in_name = "<ReRadazIdoze>";

}  // namespace dynamicLibrary

class cDynamicLibraryImpl final : public DynamicLibrary, public cQvPlugin
{
public:
    // The built-in library for its exact name; otherwise the shared library at name, which
    // must be an absolute path: a bare or relative name would be looked up along the
    // loader's search path or from the current folder, and gives an invalid library.
    explicit cDynamicLibraryImpl(const char* name);
    ~cDynamicLibraryImpl() override = default;
    cDynamicLibraryImpl(const cDynamicLibraryImpl&) = delete;
    cDynamicLibraryImpl& operator=(const cDynamicLibraryImpl&) = delete;

    // The built-in library's three entry points ("GetLexerCount", "GetLexerName",
    // "GetLexerFactory"), or the loaded library's symbol; null for anything else.
    Function FindFunction(const char* name) override;
    bool IsValid() override;

    bool checkBuiltIn() const { return flagBuiltIn; }

private:
    bool flagBuiltIn = false;
};

}  // namespace qv3

// The entry points of the built-in library.
extern "C" {
// 2: the SPICE and the UPF lexer.
int ReRadazIdoze__GetLexerCount();
// "Spice" for 0, "Upf" for 1: at most length - 1 characters and a zero byte; nothing for a
// length below 1 or another index.
void ReRadazIdoze__GetLexerName(unsigned int index, char* name, int length);
// The factory of lexer index, null for an index beyond the last.
LexerFactoryFunction ReRadazIdoze__GetLexerFactory(unsigned int index);
}
