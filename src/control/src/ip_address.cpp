// IPv4 address values of devices and scans.
#include "control/src/ip_address.h"

#include "base/qv_string.h"

namespace qv3
{

cIpAddress::cIpAddress(const std::string& text)
{
    static_cast<void>(setIp(text));  // a text that is no address leaves it empty
}

bool cIpAddress::setIp(const std::string& text)
{
    clear();
    ipName = text;
    std::vector<cQvString> parts;
    cQvString(text).splitString(parts, '.', true);
    bool complete = parts.size() == 4;
    for (size_t i = 0; complete && i < parts.size(); ++i) {
        unsigned long long value = 0;
        if (parts[i].toUint64(value) && value <= 255) {
            ipValues.push_back(static_cast<unsigned>(value));
            wildcardTexts.emplace_back();
        } else if (parts[i] == "*") {
            ipValues.push_back(0);
            wildcardTexts.emplace_back("*");
        } else {
            complete = false;
        }
    }
    if (complete)
        return true;
    ipValues.clear();
    wildcardTexts.clear();
    if (ipName == "localhost")
        return true;
    ipName.clear();
    return false;
}

bool cIpAddress::setIpWithSchemeAndPort(const std::string& text, std::string& scheme,
                                        uint64_t& port)
{
    const size_t schemeEnd = text.find("://");
    if (schemeEnd == std::string::npos)
        return false;
    scheme = text.substr(0, schemeEnd + 3);
    const std::string rest = text.substr(schemeEnd + 3);
    const size_t colon = rest.find(':');
    if (colon == std::string::npos)
        return false;
    unsigned long long value = 0;
    if (!cQvString(rest.substr(colon + 1)).toUint64(value))
        return false;
    port = value;
    return setIp(rest.substr(0, colon));
}

void cIpAddress::clear()
{
    ipName.clear();
    ipValues.clear();
    wildcardTexts.clear();
}

}  // namespace qv3
