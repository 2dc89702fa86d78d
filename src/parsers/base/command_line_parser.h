// cCommandLineParser: the start-up arguments of the viewer host and the editor, given as
// an argument vector or as one line of text, sorted into flags, text options, unknown
// double-minus words and positional arguments; part of the parsers.
#pragma once

#include "parsers/base/parser_base_string_iterator.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qv3
{

namespace commandLineParser
{

// Kinds of entries the parser records. The numbers are fixed; new values go at the end.
enum options : std::int32_t
{
    library_name = 1,
    cell_name = 2,
    view_name = 3,
    data_base_name = 4,
    overwrite_flag = 5,
    increment_flag = 6,
    verbose_flag = 7,
    silent_flag = 8,
    debug_flag = 9,
    help_flag = 10,
    log_file_name = 11,
    out_path_name = 12,
    nocli_flag = 13,
    only_instantiated_subckt_flag = 14,
    interactive_flag = 17,
    socket_definition = 18,
    command_file_name = 19,
    use_existing_flag = 21,
};

// Simulator compatibility; no command-line form sets it.
enum compatibility_type : std::int32_t
{
    compatibility_default = 0,
    compatibility_eldo = 1,
    compatibility_hspice = 2,
    compatibility_spectre = 3,
    compatibility_hsim = 4,
};

class cWordSource;

}  // namespace commandLineParser

// One parse replaces the previous one (only programName survives). Options that take a
// value accept it after a blank or after '=' ("--log=run.log", "--socket host 4242").
class cCommandLineParser
{
public:
    cCommandLineParser();
    // Parse the arguments; throw cLoggedException ("parsing of command line failed") when
    // the result is not ok: an unknown single-letter option or a socket port outside 1 to
    // 65535.
    cCommandLineParser(int argc, const char** argv);
    cCommandLineParser(int argc, char** argv);
    ~cCommandLineParser();

    // Scans one line of text. Returns ok, or failed when an entry was invalid; everything
    // valid is recorded all the same.
    int parseCommandLine(const std::string& line);
    // Takes the arguments element by element: blanks, tabs and quotes inside one argument
    // stay inside it.
    int parseCommandLine(int argc, const char* const* argv);
    int parseCommandLine(int argc, const char** argv);
    int parseCommandLineImpl(int argc, const char* const* argv);

    void clear();
    void addStringOption(commandLineParser::options option, const std::string& value);

    bool searchForFlag(commandLineParser::options option) const;
    bool verboseFlagPresent() const { return searchForFlag(commandLineParser::verbose_flag); }
    bool silentFlagPresent() const { return searchForFlag(commandLineParser::silent_flag); }
    bool debugFlagPresent() const { return searchForFlag(commandLineParser::debug_flag); }
    bool helpFlagPresent() const { return searchForFlag(commandLineParser::help_flag); }
    bool nocliFlagPresent() const { return searchForFlag(commandLineParser::nocli_flag); }
    bool interactiveFlagPresent() const
    {
        return searchForFlag(commandLineParser::interactive_flag);
    }
    bool socketDefinitionPresent() const
    {
        return searchForFlag(commandLineParser::socket_definition);
    }
    bool useExistingFlagPresent() const
    {
        return searchForFlag(commandLineParser::use_existing_flag);
    }
    bool overwriteFlagPresent() const { return searchForFlag(commandLineParser::overwrite_flag); }
    bool incrementFlagPresent() const { return searchForFlag(commandLineParser::increment_flag); }
    bool onlyInstantiatedSubcircuitsFlagPresent() const
    {
        return searchForFlag(commandLineParser::only_instantiated_subckt_flag);
    }

    // The text of the first entry of `option`; empty when there is none.
    std::string stringOption(commandLineParser::options option) const;
    std::string libraryName() const { return stringOption(commandLineParser::library_name); }
    std::string cellName() const { return stringOption(commandLineParser::cell_name); }
    std::string viewName() const { return stringOption(commandLineParser::view_name); }
    std::string dataBaseName() const { return stringOption(commandLineParser::data_base_name); }
    std::string outPathName() const { return stringOption(commandLineParser::out_path_name); }
    std::string getCommandFileName() const
    {
        return stringOption(commandLineParser::command_file_name);
    }

    // Exact comparison with the stored, lower-cased words.
    bool checkOtherOption(const std::string& word) const;
    std::string stringArgument(unsigned int index) const;
    std::string firstStringArgument();
    bool getArgumentAsInteger(unsigned int index, unsigned long long& value) const;
    bool getArgumentAsInteger(unsigned int index, unsigned int& value) const;
    // No flags, text, real or integer options and no positional arguments.
    bool isEmpty();
    std::string optionToString(commandLineParser::options option) const;
    // Prints the contents to standard output, for diagnosis.
    void p() const;

    // Scanning steps, also used on their own: a single-minus word of letters, and a
    // double-minus word whose values follow at `position`. Both lower-case `word`.
    bool analyzeSingleMinus(std::string& word);
    bool analyzeDoubleMinus(std::string& word, cParserBaseStringIterator& position,
                            const cParserBaseStringIterator& end);

    std::string programName;
    std::vector<commandLineParser::options> flags;
    std::vector<std::pair<commandLineParser::options, std::string>> stringOptions;
    std::vector<std::pair<commandLineParser::options, double>> doubleOptions;
    std::vector<std::pair<commandLineParser::options, std::int32_t>> intOptions;
    std::vector<std::string> otherOptions;
    std::vector<std::string> stringArguments;
    commandLineParser::compatibility_type compatibility = commandLineParser::compatibility_default;
    std::string socketName;
    std::int32_t socketPort = 0;
    std::int32_t logLevel = 3;

private:
    bool analyzeDoubleMinusImpl(std::string& word, commandLineParser::cWordSource& values);
};

}  // namespace qv3
