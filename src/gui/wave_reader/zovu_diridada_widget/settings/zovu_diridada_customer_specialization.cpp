// Cross-probing with a schematic viewer: linked sections and object-string conversions.
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_customer_specialization.h"

#include <string_view>

#include "gui/wave_reader/zovu_diridada_widget/commands/zovu_diridada_command_text.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_properties.h"

namespace qv3
{

namespace
{

constexpr std::string_view halvernWhiteSpace = " \t\n\r";
constexpr auto linkedSectionProperty = curvePlotProperties::property_used_by_link_to_schematic;

std::string halvernTrim(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(halvernWhiteSpace);
    if (first == std::string_view::npos)
        return std::string();
    const std::size_t last = text.find_last_not_of(halvernWhiteSpace);
    return std::string(text.substr(first, last - first + 1));
}

// Splits at every occurrence of the separator; each piece trimmed.
std::vector<std::string> halvernSplit(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(separator, from);
        pieces.push_back(halvernTrim(std::string_view(text).substr(
            from, at == std::string::npos ? std::string::npos : at - from)));
        if (at == std::string::npos)
            return pieces;
        from = at + 1;
    }
}

void setLinkedProperty(cCurvePlotDataSection& section, long long value, bool addWhenAbsent)
{
    if (curvePlotProperties::cProperty* property =
            section.mProperties.findProperty(linkedSectionProperty))
        property->mInteger = value;
    else if (addWhenAbsent)
        section.mProperties.addProperty(linkedSectionProperty, value);
}

}  // namespace

void cZovuDiridadaCustomerSpecialization::addCustomerSpecializationSection(
    cCurvePlotDataSection* section)
{
    if (section == nullptr)
        return;
    setLinkedProperty(*section, 1, true);
    customerSpecializationSections.insert(section);
}

bool cZovuDiridadaCustomerSpecialization::enableForCustomerSpecializationSection(
    cCurvePlotDataSection* section, bool enable)
{
    if (enable) {
        addCustomerSpecializationSection(section);
        return true;
    }
    if (customerSpecializationSections.size() < 2)
        return false;
    if (section != nullptr) {
        setLinkedProperty(*section, 0, false);
        customerSpecializationSections.erase(section);
    }
    return true;
}

unsigned cZovuDiridadaCustomerSpecialization::removeCustomerSpecializationSection(
    cCurvePlotDataSection* section)
{
    if (section != nullptr)
        setLinkedProperty(*section, 0, false);
    return static_cast<unsigned>(customerSpecializationSections.erase(section));
}

void cZovuDiridadaCustomerSpecialization::clearCustomerSpecializationSections()
{
    customerSpecializationSections.clear();
}

void cZovuDiridadaCustomerSpecialization::closeMarkedCustomerSpecializationSection()
{
    for (auto it = customerSpecializationSections.begin();
         it != customerSpecializationSections.end();) {
        if (*it != nullptr && (*it)->checkMustClose())
            it = customerSpecializationSections.erase(it);
        else
            ++it;
    }
}

bool cZovuDiridadaCustomerSpecialization::checkIsCustomerSpecializationSection(
    const cCurvePlotDataSection* section) const
{
    return customerSpecializationSections.count(const_cast<cCurvePlotDataSection*>(section)) != 0;
}

// ---- object strings ----------------------------------------------------------------------------

bool cZovuDiridadaCustomerSpecialization::convertHalvernString(const std::string& text,
                                                               std::string& kind,
                                                               std::string& curveName)
{
    const std::string trimmed = halvernTrim(text);
    if (trimmed.size() < 2 || trimmed.front() != '{' || trimmed.back() != '}')
        return false;
    const std::vector<std::string> tokens =
        halvernSplit(halvernTrim(std::string_view(trimmed).substr(1, trimmed.size() - 2)), ' ');
    if (tokens.size() < 2)
        return false;
    std::string name = tokens[1];
    for (std::size_t i = 2; i < tokens.size(); ++i) {
        name += '.';
        name += tokens[i];
    }
    kind = zovuDiridadaCommandParser::toLowerAsciiCopy(tokens[0]);
    curveName = std::move(name);
    return true;
}

bool cZovuDiridadaCustomerSpecialization::convertHalvernStringList(const std::string& text,
                                                                   std::vector<std::string>& list)
{
    long long depth = 0;
    std::size_t groupStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            ++depth;
        } else if (text[i] == '}') {
            if (--depth == 0) {
                std::string kind;
                std::string curveName;
                if (convertHalvernString(text.substr(groupStart, i + 1 - groupStart), kind,
                                         curveName)) {
                    list.push_back(std::move(kind));
                    list.push_back(std::move(curveName));
                }
                groupStart = i + 1;
            }
        }
    }
    return !list.empty();
}

std::string cZovuDiridadaCustomerSpecialization::convertToHalvernString(
    const std::string& curveName, bool isCurrent, bool isInstance, bool isNetBus)
{
    const std::string trimmed = halvernTrim(curveName);
    std::string type;
    std::string name = trimmed;
    if (trimmed.size() > 2 && trimmed.back() == ')') {
        const std::size_t open = trimmed.find('(');
        if (open != std::string::npos && open < trimmed.size() - 2) {
            type = zovuDiridadaCommandParser::toLowerAsciiCopy(trimmed.substr(0, open));
            name = trimmed.substr(open + 1, trimmed.size() - open - 2);
        }
    }
    std::vector<std::string> parts = halvernSplit(name, '.');

    std::string kind;
    if (isInstance) {
        kind = "inst";
    } else if (isNetBus) {
        kind = "netBus";
        std::string& last = parts.back();
        if (!last.empty() && last.back() == ']') {
            const std::size_t open = last.rfind('[');
            if (open != std::string::npos)
                last = halvernTrim(std::string_view(last).substr(0, open));
        }
    } else if (!isCurrent) {
        kind = "net";
    } else if (type == "isub") {
        kind = "pin";
    } else {
        const std::string last = zovuDiridadaCommandParser::toLowerAsciiCopy(parts.back());
        if (last == "d" || last == "g" || last == "s" || last == "b") {
            kind = "pin";
            parts.back() = last;
        } else {
            kind = "inst";
        }
    }

    std::string result = "{" + kind;
    for (const std::string& part : parts) {
        result += ' ';
        result += part;
    }
    result += '}';
    return result;
}

}  // namespace qv3
