// The lexers a component can use, one list per process: the null lexer (1), the stock lexers
// registered under their numbers below 1000, and the lexers of libraries loaded with
// SCI_LOADLEXERLIBRARY, numbered from 1001 on in load order.
#pragma once

#include <string>
#include <vector>

#include "editor/component/editor_lexer_interface.h"

namespace qv3::editorLexerCatalogue
{

inline constexpr int null_lexer = 1;
// Library lexers get the numbers after this one.
inline constexpr int automatic_numbers = 1000;

// The lexers built into the component (defined beside them, in lexers/): the null lexer and
// the stock lexers, registered when the list is first used.
struct cStockLexer
{
    int number;
    const char* name;
    LexerFactoryFunction factory;
};
std::vector<cStockLexer> stockLexers();

// A stock lexer under number (2 to 999) and name; false when either is taken or invalid.
bool registerLexer(int number, const std::string& name, LexerFactoryFunction factory);

// Opens a lexer library and registers its lexers; a path is opened once per process (a later
// call, also after a failure, does nothing). A library that does not open or lacks one of the
// three entry points registers nothing. The number of lexers registered.
int loadLibrary(const std::string& path);

// The factory of a lexer number; null for none (the container, 0, has none either).
LexerFactoryFunction factory(int number);
// The number of a lexer name, -1 for none; the name of a number, empty for none.
int numberOf(const std::string& name);
std::string nameOf(int number);

}  // namespace qv3::editorLexerCatalogue
