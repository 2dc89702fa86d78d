// cInteractiveParser: splits one line of a text command language (command files, the
// socket mode, host programs) into a command word and its arguments, and converts single
// arguments by index; part of the parsers.
#pragma once

#include <string>
#include <vector>

namespace qv3
{

// Nothing is logged or thrown: every conversion returns false and leaves its outputs
// alone when the index is out of range or the token does not convert.
class cInteractiveParser
{
public:
    // Tokenizes the first line of `line`; afterwards `line` holds that line and `rest`
    // the text after it, both trimmed. Always true.
    [[nodiscard]] bool parse(std::string& line, std::string& rest);
    // The same, with the second token read as a byte count followed by that many bytes.
    [[nodiscard]] bool parseCmdAndLengthAndString(std::string& line, std::string& rest);
    [[nodiscard]] bool parse(const std::string& line);
    bool parseImpl(std::string& line, std::string& rest, bool lengthForm);

    // Exactly "1", "true", "yes" or "0", "false", "no".
    bool getAsBool(unsigned int index, bool& value) const;
    bool getAsString(unsigned int index, std::string& value, bool lowerCase) const;
    // The token at `index` and up to three following ones; returns how many were filled.
    int getAsString(unsigned int index, std::string& first, std::string& second, std::string& third,
                    std::string& fourth, bool lowerCase) const;
    // Decimal, or "#" and hexadecimal digits; the whole token.
    bool getAsInt(unsigned int index, unsigned long long& value) const;
    bool getAsInt(unsigned int index, int& value) const;
    bool getAsIntNoSharp(unsigned int index, int& value) const;
    // "0x" and hexadecimal digits.
    bool getAsHexInt(unsigned int index, unsigned long long& value) const;
    // What getAsInt (unsigned) or getAsHexInt accepts, stored unchanged.
    bool getAsColor(unsigned int index, long long& value) const;
    // name=value; the value loses surrounding quotes.
    bool getAsStringEqualsString(unsigned int index, std::string& name, std::string& value,
                                 bool lowerCase) const;
    // A real number that takes the whole token.
    bool getAsDouble(unsigned int index, double& value) const;
    // A real number followed by one '%' that ends the token; the number as written.
    bool getAsPercentage(unsigned int index, double& value) const;
    bool getAsDoubleOrPercentage(unsigned int index, double& value) const;
    // "[a,b,...]" of unsigned integers; the vector is emptied first in every case.
    bool getAsIntArray(unsigned int index, std::vector<unsigned long long>& values) const;

    // Prints one line per token to standard output, for diagnosis.
    void p() const;

    // The tokens of the last parse; token 0 is the command word.
    std::vector<std::string> tokens;

private:
    // Reads a real at the start of the token; `rest` gets the bytes after it.
    [[nodiscard]] bool readReal(unsigned int index, double& value, std::string& rest) const;
};

}  // namespace qv3
