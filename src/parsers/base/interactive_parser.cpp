// Tokenizing and typed access to the arguments of one interactive command.
#include "parsers/base/interactive_parser.h"

#include "base/text/qv_string.h"
#include "parsers/base/string_parser_base.h"

#include <iostream>

namespace qv3
{

bool cInteractiveParser::parse(std::string& line, std::string& rest)
{
    return parseImpl(line, rest, false);
}

bool cInteractiveParser::parseCmdAndLengthAndString(std::string& line, std::string& rest)
{
    return parseImpl(line, rest, true);
}

bool cInteractiveParser::parse(const std::string& line)
{
    std::string copy = line;
    std::string rest;
    return parseImpl(copy, rest, false);
}

bool cInteractiveParser::parseImpl(std::string& line, std::string& rest, bool lengthForm)
{
    tokens.clear();
    cParserBase<cParserBaseStringIterator> scanner;
    cParserBaseStringIterator pos(0, 0, line.c_str());
    const cParserBaseStringIterator end(0, line.size(), nullptr);
    scanner.skipWhiteSpace(pos, end);
    std::uint64_t stop = line.size();
    while (pos < end) {
        std::string token;
        if (!scanner.parseStringWithQuotes(pos, end, token)) {
            // On a line end: this line is done; the next one starts after the white bytes.
            stop = pos.position();
            while (pos < end && parserBase::isWhite(*pos))
                ++pos;
            break;
        }
        if (lengthForm && tokens.size() == 1) {
            unsigned int count = 0;
            if (cQvString(token).toUnsignedInt(count)) {
                scanner.skipWhiteSpace(pos, end);
                if (!scanner.parseStringOfFixedSize(pos, end, count, token))
                    token.clear();
            }
        }
        tokens.push_back(token);
        scanner.skipWhiteSpace(pos, end);
    }
    rest.clear();
    if (pos < end) {
        rest = line.substr(pos.position());
        qvString::trim(rest);
    }
    line.resize(stop);
    qvString::trim(line);
    return true;
}

bool cInteractiveParser::getAsBool(unsigned int index, bool& value) const
{
    if (index >= tokens.size())
        return false;
    const std::string& t = tokens[index];
    if (t == "1" || t == "true" || t == "yes") {
        value = true;
        return true;
    }
    if (t == "0" || t == "false" || t == "no") {
        value = false;
        return true;
    }
    return false;
}

bool cInteractiveParser::getAsString(unsigned int index, std::string& value, bool lowerCase) const
{
    if (index >= tokens.size())
        return false;
    value = tokens[index];
    if (lowerCase)
        qvString::to_lower(value);
    return true;
}

int cInteractiveParser::getAsString(unsigned int index, std::string& first, std::string& second,
                                    std::string& third, std::string& fourth, bool lowerCase) const
{
    std::string* outputs[] = {&first, &second, &third, &fourth};
    int filled = 0;
    for (std::string* out : outputs) {
        if (!getAsString(index + static_cast<unsigned>(filled), *out, lowerCase))
            break;
        ++filled;
    }
    return filled;
}

bool cInteractiveParser::getAsInt(unsigned int index, unsigned long long& value) const
{
    return index < tokens.size() && cQvString(tokens[index]).toUint64(value);
}

bool cInteractiveParser::getAsInt(unsigned int index, int& value) const
{
    return index < tokens.size() && cQvString(tokens[index]).toInt(value);
}

bool cInteractiveParser::getAsIntNoSharp(unsigned int index, int& value) const
{
    if (index >= tokens.size() || tokens[index].empty() || tokens[index][0] == '#')
        return false;
    return cQvString(tokens[index]).toInt(value);
}

bool cInteractiveParser::getAsHexInt(unsigned int index, unsigned long long& value) const
{
    if (index >= tokens.size() || tokens[index].compare(0, 2, "0x") != 0)
        return false;
    return cQvString(tokens[index].substr(2)).toUint64FromHexString(value);
}

bool cInteractiveParser::getAsColor(unsigned int index, long long& value) const
{
    unsigned long long colour = 0;
    if (!getAsInt(index, colour) && !getAsHexInt(index, colour))
        return false;
    value = static_cast<long long>(colour);
    return true;
}

bool cInteractiveParser::getAsStringEqualsString(unsigned int index, std::string& name,
                                                 std::string& value, bool lowerCase) const
{
    if (index >= tokens.size())
        return false;
    std::string token = tokens[index];
    if (lowerCase)
        qvString::to_lower(token);
    std::size_t equals = token.find('=');
    if (equals == std::string::npos)
        return false;
    name = token.substr(0, equals);
    value = token.substr(equals + 1);
    qvString::trim_quotes(value);
    return true;
}

bool cInteractiveParser::readReal(unsigned int index, double& value, std::string& rest) const
{
    if (index >= tokens.size())
        return false;
    cStringParserBase scanner(tokens[index]);
    double number = 0;
    if (!scanner.parseDoubleNoUnits(number, false))
        return false;
    rest = tokens[index].substr(scanner.position().position());
    value = number;
    return true;
}

bool cInteractiveParser::getAsDouble(unsigned int index, double& value) const
{
    double number = 0;
    std::string rest;
    if (!readReal(index, number, rest) || !rest.empty())
        return false;
    value = number;
    return true;
}

bool cInteractiveParser::getAsPercentage(unsigned int index, double& value) const
{
    double number = 0;
    std::string rest;
    if (!readReal(index, number, rest) || rest != "%")
        return false;
    value = number;
    return true;
}

bool cInteractiveParser::getAsDoubleOrPercentage(unsigned int index, double& value) const
{
    double number = 0;
    std::string rest;
    if (!readReal(index, number, rest) || !(rest.empty() || rest == "%"))
        return false;
    value = number;
    return true;
}

bool cInteractiveParser::getAsIntArray(unsigned int index,
                                       std::vector<unsigned long long>& values) const
{
    values.clear();
    if (index >= tokens.size())
        return false;
    const std::string& token = tokens[index];
    if (token.size() < 2 || token.front() != '[' || token.back() != ']')
        return false;
    std::vector<cQvString> pieces;
    cQvString(token.substr(1, token.size() - 2)).splitString(pieces, ',');
    for (const cQvString& piece : pieces) {
        unsigned long long v = 0;
        if (!piece.toUint64(v)) {
            values.clear();
            return false;
        }
        values.push_back(v);
    }
    return true;
}

void cInteractiveParser::p() const
{
    for (std::size_t i = 0; i < tokens.size(); ++i)
        std::cout << " token[" << i << "] = " << tokens[i] << '\n';
}

}  // namespace qv3
