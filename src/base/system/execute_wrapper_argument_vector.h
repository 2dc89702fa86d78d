// Turns a command line into the argument vector a child program is executed with.
// Base library.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "base/text/qv_string.h"

namespace qv3
{

// Words are separated by single blanks (tabs do not separate); a word that opens a
// double quote is joined with the following words up to the one that closes it, and
// the quotes of such a joined argument are removed. A word quoted on its own keeps
// its quotes.
class cExecuteWrapperArgumentVector
{
public:
    cExecuteWrapperArgumentVector() = default;
    // The pointers point into this object: copies would share nothing valid.
    cExecuteWrapperArgumentVector(const cExecuteWrapperArgumentVector&) = delete;
    cExecuteWrapperArgumentVector& operator=(const cExecuteWrapperArgumentVector&) = delete;

    // Builds the vector with `program` in front of the words when it is not empty, and
    // returns the null-terminated array; valid until the next create or destruction.
    char** create(const std::string& program, const std::string& commandLine);
    char** create(const std::string& commandLine);

    // Number of arguments before the final null pointer.
    size_t getArgumentCount() const;

    cQvString commandLine;
    std::vector<cQvString> words;
    // Texts of the arguments joined from several words; a list keeps them in place.
    std::list<std::string> joinedArguments;
    std::vector<char*> argumentPointers;
};

}  // namespace qv3
