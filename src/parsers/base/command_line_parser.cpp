// Start-up arguments: scanning a command line or an argument vector into flags, options
// and positional arguments.
#include "parsers/base/command_line_parser.h"

#include "base/core/logged_exception.h"
#include "base/text/qv_string.h"
#include "base/core/return_code.h"
#include "parsers/base/parser_base.h"

#include <algorithm>
#include <iostream>
#include <limits>

namespace qv3
{

namespace commandLineParser
{

// Where the values of a double-minus option come from: the rest of a command line, or
// the arguments that follow in a vector.
class cWordSource
{
public:
    virtual ~cWordSource() = default;
    // The next value, a leading run of '=' dropped; false when there is none.
    virtual bool readValue(std::string& out) = 0;
    // The next value when it is a decimal number: 1 read, 0 none there (nothing taken),
    // -1 a number too large for 64 bits (taken).
    virtual int readNumber(unsigned long long& value) = 0;
};

namespace
{

using cScanner = cParserBase<cParserBaseStringIterator>;

class cLineWords : public cWordSource
{
public:
    cLineWords(cParserBaseStringIterator& pos, const cParserBaseStringIterator& end)
        : m_pos(pos), m_end(end)
    {}

    bool readValue(std::string& out) override
    {
        m_scanner.skipWhiteSpace(m_pos, m_end);
        while (m_pos < m_end && *m_pos == '=')
            ++m_pos;
        m_scanner.skipWhiteSpace(m_pos, m_end);
        return m_scanner.parseString(m_pos, m_end, out);
    }

    int readNumber(unsigned long long& value) override
    {
        m_scanner.skipWhiteSpace(m_pos, m_end);
        if (!(m_pos < m_end) || !parserBase::isDigit(*m_pos))
            return 0;
        long long number = 0;
        if (m_scanner.parseUnsignedInteger(m_pos, m_end, number)) {
            value = static_cast<unsigned long long>(number);
            return 1;
        }
        while (m_pos < m_end && parserBase::isDigit(*m_pos))
            ++m_pos;
        return -1;
    }

private:
    cScanner m_scanner;
    cParserBaseStringIterator& m_pos;
    const cParserBaseStringIterator& m_end;
};

class cArgumentWords : public cWordSource
{
public:
    cArgumentWords(const std::vector<std::string>& arguments, std::size_t& next)
        : m_arguments(arguments), m_next(next)
    {}

    bool readValue(std::string& out) override
    {
        // Empty arguments contribute nothing; an argument of '=' only separates.
        while (m_next < m_arguments.size()) {
            const std::string& argument = m_arguments[m_next++];
            std::size_t first = argument.find_first_not_of('=');
            if (first != std::string::npos) {
                out = argument.substr(first);
                return true;
            }
        }
        return false;
    }

    int readNumber(unsigned long long& value) override
    {
        while (m_next < m_arguments.size() && m_arguments[m_next].empty())
            ++m_next;
        if (m_next >= m_arguments.size())
            return 0;
        const std::string& argument = m_arguments[m_next];
        if (argument.find_first_not_of("0123456789") != std::string::npos)
            return 0;
        ++m_next;
        unsigned long long number = 0;
        for (char c : argument) {
            unsigned digit = static_cast<unsigned>(c - '0');
            if (number > (std::numeric_limits<unsigned long long>::max() - digit) / 10)
                return -1;
            number = number * 10 + digit;
        }
        value = number;
        return 1;
    }

private:
    const std::vector<std::string>& m_arguments;
    std::size_t& m_next;
};

constexpr int failed = static_cast<int>(returnCode::failed);

}  // namespace
}  // namespace commandLineParser

using namespace commandLineParser;

cCommandLineParser::cCommandLineParser() = default;

cCommandLineParser::cCommandLineParser(int argc, const char** argv)
{
    if (parseCommandLine(argc, argv) != 0)
        throw cLoggedException("parsing of command line failed");
}

cCommandLineParser::cCommandLineParser(int argc, char** argv)
{
    if (parseCommandLineImpl(argc, argv) != 0)
        throw cLoggedException("parsing of command line failed");
}

cCommandLineParser::~cCommandLineParser() = default;

void cCommandLineParser::clear()
{
    flags.clear();
    otherOptions.clear();
    stringOptions.clear();
    doubleOptions.clear();
    intOptions.clear();
    stringArguments.clear();
    compatibility = compatibility_default;
    socketName.clear();
    socketPort = 0;
    logLevel = 3;
}

int cCommandLineParser::parseCommandLine(const std::string& line)
{
    clear();
    int result = 0;
    cScanner scanner;
    cParserBaseStringIterator pos(0, 0, line.c_str());
    const cParserBaseStringIterator end(0, line.size(), nullptr);
    scanner.skipWhiteSpace(pos, end);
    while (pos < end) {
        int kind = 0;
        std::string word;
        bool read;
        if (*pos == '-') {
            ++pos;
            kind = 1;
            if (pos < end && *pos == '-') {
                ++pos;
                kind = 2;
            }
            read = scanner.parseStringUntilEquals(pos, end, word);
        } else {
            read = scanner.parseString(pos, end, word);
        }
        // A line end, a lone minus sign or a quoted empty string ends the scan.
        if (!read)
            break;
        if (!word.empty()) {
            if (kind == 0)
                stringArguments.push_back(word);
            else if (kind == 1 ? !analyzeSingleMinus(word) : !analyzeDoubleMinus(word, pos, end))
                result = failed;
        }
        if (pos < end) {
            while (pos < end && *pos == '=')
                ++pos;
            scanner.skipWhiteSpace(pos, end);
        }
    }
    return result;
}

int cCommandLineParser::parseCommandLine(int argc, const char* const* argv)
{
    return parseCommandLineImpl(argc, argv);
}

int cCommandLineParser::parseCommandLine(int argc, const char** argv)
{
    return parseCommandLineImpl(argc, argv);
}

int cCommandLineParser::parseCommandLineImpl(int argc, const char* const* argv)
{
    if (argc > 0 && argv[0] != nullptr)
        programName = argv[0];
    clear();
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        if (argv[i] != nullptr)
            arguments.emplace_back(argv[i]);
    }
    int result = 0;
    std::size_t next = 0;
    while (next < arguments.size()) {
        std::string argument = arguments[next++];
        if (argument.empty())
            continue;
        if (argument[0] != '-') {
            stringArguments.push_back(argument);
            continue;
        }
        std::size_t start = argument.size() > 1 && argument[1] == '-' ? 2 : 1;
        std::size_t equals = argument.find('=', start);
        std::string word = argument.substr(start, equals == std::string::npos ? std::string::npos
                                                                              : equals - start);
        // A lone minus sign (or two) ends the scan, as it does on a command line.
        if (word.empty())
            break;
        if (equals != std::string::npos) {
            // "name=value": the value is read as if it were the next argument.
            std::size_t value = argument.find_first_not_of('=', equals);
            if (value != std::string::npos)
                arguments.insert(arguments.begin() + static_cast<std::ptrdiff_t>(next),
                                 argument.substr(value));
        }
        bool ok;
        if (start == 1) {
            ok = analyzeSingleMinus(word);
        } else {
            cArgumentWords values(arguments, next);
            ok = analyzeDoubleMinusImpl(word, values);
        }
        if (!ok)
            result = failed;
    }
    return result;
}

bool cCommandLineParser::analyzeSingleMinus(std::string& word)
{
    qvString::to_lower(word);
    for (char c : word) {
        switch (c) {
        case 'd':
            flags.push_back(debug_flag);
            break;
        case 'h':
            flags.push_back(help_flag);
            break;
        case 'i':
            flags.push_back(interactive_flag);
            break;
        case 's':
            flags.push_back(silent_flag);
            break;
        case 'v':
            flags.push_back(verbose_flag);
            break;
        default:
            return false;
        }
    }
    return true;
}

bool cCommandLineParser::analyzeDoubleMinus(std::string& word, cParserBaseStringIterator& position,
                                            const cParserBaseStringIterator& end)
{
    cLineWords values(position, end);
    return analyzeDoubleMinusImpl(word, values);
}

bool cCommandLineParser::analyzeDoubleMinusImpl(std::string& word, cWordSource& values)
{
    qvString::to_lower(word);
    if (word == "silent") {
        flags.push_back(silent_flag);
    } else if (word == "verbose") {
        flags.push_back(verbose_flag);
    } else if (word == "debug") {
        flags.push_back(debug_flag);
    } else if (word == "help") {
        flags.push_back(help_flag);
    } else if (word == "nocli") {
        flags.push_back(nocli_flag);
    } else if (word == "socket") {
        std::string host;
        if (!values.readValue(host))
            return true;
        unsigned long long port = 0;
        int number = values.readNumber(port);
        if (number == 0)
            return true;
        // A port outside 1 to 65535 is an error, not a wrapped number.
        if (number < 0 || port < 1 || port > 65535)
            return false;
        socketName = host;
        socketPort = static_cast<std::int32_t>(port);
        flags.push_back(socket_definition);
    } else if (word.compare(0, 5, "inter") == 0 && word.size() >= 5) {
        flags.push_back(interactive_flag);
    } else if (word == "use_existing") {
        flags.push_back(use_existing_flag);
    } else if (word == "command_file") {
        std::string fileName;
        if (values.readValue(fileName)) {
            flags.push_back(interactive_flag);
            stringOptions.emplace_back(command_file_name, fileName);
        }
    } else if (word == "log") {
        std::string fileName;
        if (!values.readValue(fileName))
            return true;
        logLevel = 3;
        bool valid = true;
        unsigned long long level = 0;
        int number = values.readNumber(level);
        if (number > 0 &&
            level <= static_cast<unsigned long long>(std::numeric_limits<std::int32_t>::max()))
            logLevel = static_cast<std::int32_t>(level);
        else if (number != 0)
            valid = false;
        stringOptions.emplace_back(log_file_name, fileName);
        return valid;
    } else {
        otherOptions.push_back(word);
    }
    return true;
}

void cCommandLineParser::addStringOption(options option, const std::string& value)
{
    stringOptions.emplace_back(option, value);
}

bool cCommandLineParser::searchForFlag(options option) const
{
    return std::find(flags.begin(), flags.end(), option) != flags.end();
}

std::string cCommandLineParser::stringOption(options option) const
{
    for (const auto& entry : stringOptions) {
        if (entry.first == option)
            return entry.second;
    }
    return std::string();
}

bool cCommandLineParser::checkOtherOption(const std::string& word) const
{
    return std::find(otherOptions.begin(), otherOptions.end(), word) != otherOptions.end();
}

std::string cCommandLineParser::stringArgument(unsigned int index) const
{
    return index < stringArguments.size() ? stringArguments[index] : std::string();
}

std::string cCommandLineParser::firstStringArgument()
{
    return stringArgument(0);
}

bool cCommandLineParser::getArgumentAsInteger(unsigned int index, unsigned long long& value) const
{
    return index < stringArguments.size() && cQvString(stringArguments[index]).toUnsignedInt(value);
}

bool cCommandLineParser::getArgumentAsInteger(unsigned int index, unsigned int& value) const
{
    return index < stringArguments.size() && cQvString(stringArguments[index]).toUnsignedInt(value);
}

bool cCommandLineParser::isEmpty()
{
    return flags.empty() && stringOptions.empty() && doubleOptions.empty() && intOptions.empty() &&
           stringArguments.empty();
}

std::string cCommandLineParser::optionToString(options option) const
{
    switch (option) {
    case library_name:
        return "library name";
    case cell_name:
        return "cell name";
    case view_name:
        return "view name";
    case data_base_name:
        return "data base name";
    case overwrite_flag:
        return "overwrite flag";
    case increment_flag:
        return "increment flag";
    case verbose_flag:
        return "verbose flag";
    case debug_flag:
        return "debug flag";
    case help_flag:
        return "help flag";
    case log_file_name:
        return "log file name";
    case nocli_flag:
        return "nocli flag";
    case only_instantiated_subckt_flag:
        return "only instantiated subckt flag";
    default:
        return std::string();
    }
}

void cCommandLineParser::p() const
{
    std::ostream& out = std::cout;
    out << "flags == ";
    for (options flag : flags)
        out << " + " << optionToString(flag);
    out << '\n' << "string options == ";
    for (const auto& entry : stringOptions)
        out << " + " << optionToString(entry.first) << " ~ " << entry.second;
    out << '\n' << "double options == ";
    for (const auto& entry : doubleOptions)
        out << " + " << optionToString(entry.first) << " ~ " << entry.second;
    out << '\n' << "int options == ";
    for (const auto& entry : intOptions)
        out << " + " << optionToString(entry.first) << " ~ " << entry.second;
    out << '\n' << "string arguments == ";
    for (const std::string& argument : stringArguments)
        out << " + " << argument;
    out << '\n' << "compatibility == " << '\n';
    static const char* const names[] = {"   default", "   eldo", "   hspice", "   spectre",
                                        "   hsim"};
    if (compatibility >= 0 && compatibility <= 4)
        out << names[compatibility] << '\n';
}

}  // namespace qv3
