// IPv4 address values of devices and scans.
#include "control/transports/ip_address.h"

#include "base/text/qv_string.h"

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

bool cIpAddress::checkIsValid() const
{
    if (ipValues.size() != 4)
        return ipName == "localhost";
    for (const std::string& mark : wildcardTexts) {
        if (!mark.empty())
            return false;
    }
    return true;
}

bool cIpAddress::checkIsValidAcceptingWildcard() const
{
    if (ipValues.size() != 4)
        return ipName == "localhost";
    const int position = getSingleWildcardPosition();
    if (position == -1)
        return checkIsValid();
    return position == 3;
}

int cIpAddress::getSingleWildcardPosition() const
{
    int position = -1;
    for (size_t i = 0; i < wildcardTexts.size(); ++i) {
        if (wildcardTexts[i].empty())
            continue;
        if (position != -1)
            return -1;
        position = static_cast<int>(i);
    }
    return position;
}

void cIpAddress::resetWildcard()
{
    const int position = getSingleWildcardPosition();
    if (position != -1 && ipValues[position] <= 254)
        ipValues[position] = 0;
}

bool cIpAddress::incrementWildcard()
{
    const int position = getSingleWildcardPosition();
    if (position == -1 || ipValues[position] > 254)
        return false;
    ++ipValues[position];
    return true;
}

bool cIpAddress::increment()
{
    if (ipValues.size() != 4)
        return false;
    for (size_t i = ipValues.size(); i-- > 0;) {
        if (ipValues[i] <= 254) {
            ++ipValues[i];
            regenerateIpName();
            return true;
        }
        ipValues[i] = 0;
    }
    return false;
}

uint64_t cIpAddress::getIpAsInt() const
{
    uint64_t value = 0;
    for (unsigned octet : ipValues)
        value = value * 256 + octet;
    return value;
}

void cIpAddress::initIpFromInt(uint64_t value)
{
    clear();
    for (int shift = 24; shift >= 0; shift -= 8) {
        ipValues.push_back(static_cast<unsigned>((value >> shift) & 0xff));
        wildcardTexts.emplace_back();
    }
    regenerateIpName();
}

std::string cIpAddress::resolveWildcard() const
{
    std::string text;
    for (size_t i = 0; i < ipValues.size(); ++i) {
        if (i != 0)
            text += '.';
        text += std::to_string(ipValues[i]);
    }
    return text;
}

std::string cIpAddress::resolveWildcardWithSchemeAndPort(const std::string& scheme,
                                                         uint64_t port) const
{
    if (ipValues.empty())
        return std::string();
    return scheme + resolveWildcard() + ":" + std::to_string(port);
}

void cIpAddress::regenerateIpName()
{
    ipName = resolveWildcard();
}

bool cIpAddress::checkGreaterEqual(const cIpAddress& other) const
{
    if (ipValues.size() != other.ipValues.size())
        return false;
    for (size_t i = 0; i < ipValues.size(); ++i) {
        if (ipValues[i] != other.ipValues[i])
            return ipValues[i] > other.ipValues[i];
    }
    return true;
}

bool cIpAddress::checkLowerEqual(const cIpAddress& other) const
{
    if (ipValues.size() != other.ipValues.size())
        return false;
    for (size_t i = 0; i < ipValues.size(); ++i) {
        if (ipValues[i] != other.ipValues[i])
            return ipValues[i] < other.ipValues[i];
    }
    return true;
}

}  // namespace qv3
