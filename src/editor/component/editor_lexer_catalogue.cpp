// The process's list of lexers: the null lexer, stock lexers and those of lexer libraries.
#include "editor/component/editor_lexer_catalogue.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace qv3::editorLexerCatalogue
{

namespace
{

struct cCatalogueEntry
{
    std::string name;
    LexerFactoryFunction factory = nullptr;
};

struct cCatalogue
{
    std::mutex lock;
    std::map<int, cCatalogueEntry> entries;
    // Every path asked for, loaded or not; the libraries stay open for the process's life.
    std::vector<std::string> paths;
    std::vector<std::unique_ptr<DynamicLibrary>> libraries;
    int nextNumber = automatic_numbers + 1;
};

cCatalogue& catalogue()
{
    // Never destroyed: lexers of a library may be in use until the very end.
    static auto* const instance = [] {
        auto* made = new cCatalogue;
        for (const cStockLexer& stock : stockLexers())
            made->entries[stock.number] = cCatalogueEntry{stock.name, stock.factory};
        return made;
    }();
    return *instance;
}

}  // namespace

bool registerLexer(int number, const std::string& name, LexerFactoryFunction factory)
{
    cCatalogue& all = catalogue();
    const std::lock_guard<std::mutex> hold(all.lock);
    if (number <= null_lexer || number >= automatic_numbers || name.empty() || factory == nullptr ||
        all.entries.count(number) != 0)
        return false;
    for (const auto& [taken, entry] : all.entries) {
        if (entry.name == name)
            return false;
    }
    all.entries[number] = cCatalogueEntry{name, factory};
    return true;
}

int loadLibrary(const std::string& path)
{
    cCatalogue& all = catalogue();
    const std::lock_guard<std::mutex> hold(all.lock);
    for (const std::string& known : all.paths) {
        if (known == path)
            return 0;
    }
    all.paths.push_back(path);
    std::unique_ptr<DynamicLibrary> library(DynamicLibrary::Load(path.c_str()));
    if (!library || !library->IsValid())
        return 0;
    const auto count = reinterpret_cast<GetLexerCountFn>(library->FindFunction("GetLexerCount"));
    const auto name = reinterpret_cast<GetLexerNameFn>(library->FindFunction("GetLexerName"));
    const auto factory =
        reinterpret_cast<GetLexerFactoryFunction>(library->FindFunction("GetLexerFactory"));
    // A library without all three would be called through a null address.
    if (count == nullptr || name == nullptr || factory == nullptr)
        return 0;
    const int lexers = count();
    int registered = 0;
    for (int index = 0; index < lexers; ++index) {
        char lexerName[100] = "";
        name(static_cast<unsigned int>(index), lexerName, static_cast<int>(sizeof lexerName));
        lexerName[sizeof lexerName - 1] = '\0';
        all.entries[all.nextNumber++] =
            cCatalogueEntry{lexerName, factory(static_cast<unsigned int>(index))};
        ++registered;
    }
    all.libraries.push_back(std::move(library));
    return registered;
}

LexerFactoryFunction factory(int number)
{
    cCatalogue& all = catalogue();
    const std::lock_guard<std::mutex> hold(all.lock);
    const auto found = all.entries.find(number);
    return found == all.entries.end() ? nullptr : found->second.factory;
}

int numberOf(const std::string& name)
{
    cCatalogue& all = catalogue();
    const std::lock_guard<std::mutex> hold(all.lock);
    for (const auto& [number, entry] : all.entries) {
        if (entry.name == name)
            return number;
    }
    return -1;
}

std::string nameOf(int number)
{
    cCatalogue& all = catalogue();
    const std::lock_guard<std::mutex> hold(all.lock);
    const auto found = all.entries.find(number);
    return found == all.entries.end() ? std::string() : found->second.name;
}

}  // namespace qv3::editorLexerCatalogue
