// Argument vector of a child process.
#include "base/system/execute_wrapper_argument_vector.h"

namespace qv3
{

namespace
{

// A word that opens a quoted argument: a double quote before its last byte and no
// double quote at its end.
bool checkOpensQuote(const std::string& word)
{
    if (word.empty() || word.back() == '"')
        return false;
    return word.find('"') != std::string::npos;
}

bool checkClosesQuote(const std::string& word)
{
    return !word.empty() && word.back() == '"';
}

}  // namespace

char** cExecuteWrapperArgumentVector::create(const std::string& program, const std::string& line)
{
    commandLine = line;
    commandLine.splitString(words, ' ');
    if (!program.empty())
        words.insert(words.begin(), cQvString(program));
    joinedArguments.clear();
    argumentPointers.clear();
    argumentPointers.reserve(words.size() + 1);

    for (size_t i = 0; i < words.size(); ++i) {
        if (!checkOpensQuote(words[i])) {
            argumentPointers.push_back(words[i].data());
            continue;
        }
        std::string joined = words[i];
        while (i + 1 < words.size()) {
            ++i;
            joined += ' ';
            joined += words[i];
            if (checkClosesQuote(words[i]))
                break;
        }
        std::erase(joined, '"');
        joinedArguments.push_back(std::move(joined));
        argumentPointers.push_back(joinedArguments.back().data());
    }
    argumentPointers.push_back(nullptr);
    return argumentPointers.data();
}

char** cExecuteWrapperArgumentVector::create(const std::string& line)
{
    return create(std::string(), line);
}

size_t cExecuteWrapperArgumentVector::getArgumentCount() const
{
    return argumentPointers.empty() ? 0 : argumentPointers.size() - 1;
}

}  // namespace qv3
