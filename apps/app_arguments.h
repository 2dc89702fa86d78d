// What every program here answers to its arguments: -h or --help, its usage on standard
// output and status 0; a bad argument, "PROGRAM: what is wrong" and the usage after it on
// standard error, status 2.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>

namespace appArguments
{

inline bool checkHelpWord(const char* argument)
{
    return std::strcmp(argument, "-h") == 0 || std::strcmp(argument, "--help") == 0;
}

// Prints the usage on standard output; the status of a help request.
inline int printUsage(const char* usage)
{
    std::fputs(usage, stdout);
    return 0;
}

// True when any argument asks for help; the usage is then printed.
inline bool answerHelpRequest(int argc, char* const argv[], const char* usage)
{
    for (int i = 1; i < argc; ++i) {
        if (checkHelpWord(argv[i])) {
            printUsage(usage);
            return true;
        }
    }
    return false;
}

// Prints "program: problem", then the usage, on standard error; the status of a bad
// argument.
inline int refuseArgument(const char* program, const std::string& problem, const char* usage)
{
    std::fprintf(stderr, "%s: %s\n%s", program, problem.c_str(), usage);
    return 2;
}

}  // namespace appArguments
