// The lexer-library hook: the built-in library of the own lexers, or a shared library.
#include "editor/lexers/dynamic_library_impl.h"

#include <algorithm>
#include <cstring>

#include "editor/lexers/spice_lexer.h"
#include "editor/lexers/upf_lexer.h"

namespace qv3
{

cDynamicLibraryImpl::cDynamicLibraryImpl(const char* name)
{
    if (name == nullptr)
        return;
    if (std::strcmp(name, dynamicLibrary::built_in_name) == 0) {
        flagBuiltIn = true;
        return;
    }
    // A failure only makes the library invalid: the component ignores it silently.
    if (name[0] == '/')
        static_cast<void>(load(name));
}

DynamicLibrary::Function cDynamicLibraryImpl::FindFunction(const char* name)
{
    if (name == nullptr)
        return nullptr;
    if (flagBuiltIn) {
        if (std::strcmp(name, "GetLexerCount") == 0)
            return reinterpret_cast<Function>(&ReRadazIdoze__GetLexerCount);
        if (std::strcmp(name, "GetLexerName") == 0)
            return reinterpret_cast<Function>(&ReRadazIdoze__GetLexerName);
        if (std::strcmp(name, "GetLexerFactory") == 0)
            return reinterpret_cast<Function>(&ReRadazIdoze__GetLexerFactory);
        return nullptr;
    }
    return reinterpret_cast<Function>(getSymbol(name));
}

bool cDynamicLibraryImpl::IsValid()
{
    return flagBuiltIn || isLoaded();
}

}  // namespace qv3

DynamicLibrary* DynamicLibrary::Load(const char* modulePath)
{
    return new qv3::cDynamicLibraryImpl(modulePath);
}

extern "C" int ReRadazIdoze__GetLexerCount()
{
    return 2;
}

extern "C" void ReRadazIdoze__GetLexerName(unsigned int index, char* name, int length)
{
    static constexpr const char* names[] = {"Spice", "Upf"};
    if (name == nullptr || length <= 0 || index >= 2)
        return;
    const size_t copied = std::min(std::strlen(names[index]), static_cast<size_t>(length - 1));
    std::memcpy(name, names[index], copied);
    name[copied] = '\0';
}

extern "C" LexerFactoryFunction ReRadazIdoze__GetLexerFactory(unsigned int index)
{
    switch (index) {
    case 0:
        return &qv3::cSpiceLexerImpl::LexerFactorySpice;
    case 1:
        return &qv3::cUpfLexer::LexerFactoryUpf;
    default:
        return nullptr;
    }
}
