// XML curve lists and commands: records, the walk's state machine and the writer.
#include "parsers/csv/lmz_wave_xml_parser.h"

#include <cstdlib>
#include <cstring>

namespace qv3
{

namespace lmzWaveXmlParser
{

std::string parser_state_to_string(std::int32_t state)
{
    switch (state) {
    case outside_state:
        return "outside";
    case command_state:
        return "command";
    case curve_list_state:
        return "curve list";
    case section_state:
        return "section";
    case curve_state:
        return "curve";
    case annotation_state:
        return "annotation";
    case pwl_source_state:
        return "PWL source";
    case nodeset_state:
        return "nodeset";
    case instance_state:
        return "instance";
    default:
        return "unknown";
    }
}

namespace
{

bool isXmlWhite(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Integer reading shared by attributes and index vectors; `next` gets the position after
// the digits (the start when there are none).
std::uint32_t readInteger(const char* text, const char*& next, bool& digits)
{
    const char* p = text;
    while (isXmlWhite(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    std::uint32_t value = 0;
    digits = false;
    while (*p >= '0' && *p <= '9') {
        value = value * 10u + static_cast<std::uint32_t>(*p - '0');
        ++p;
        digits = true;
    }
    next = digits ? p : text;
    return negative ? 0u - value : value;
}

template <class Record>
void parseAttributeList(Record& record, const tinyxml2::XMLAttribute* attribute)
{
    for (; attribute != nullptr; attribute = attribute->Next())
        record.parseAttribute(attribute->Name(), attribute->Value());
}

template <class Record>
void parseAttributePairs(Record& record, const char* const* pairs)
{
    if (pairs == nullptr)
        return;
    for (; pairs[0] != nullptr && pairs[1] != nullptr; pairs += 2)
        record.parseAttribute(pairs[0], pairs[1]);
}

// One reading of blank-separated numbers: true when it reached the end.
bool readNumbers(const std::string& text, std::vector<double>& values)
{
    values.clear();
    const char* p = text.c_str();
    for (;;) {
        // White space up to the end ends the data (strtod would find no number there).
        const char* rest = p;
        while (isXmlWhite(*rest))
            ++rest;
        if (*rest == '\0')
            return true;
        char* next = nullptr;
        double value = std::strtod(p, &next);
        if (next == p)
            return false;  // no number where one must start: malformed
        values.push_back(value);
        p = next;
        if (*p == ' ') {
            while (*p == ' ')
                ++p;
        } else if (*p == ',' || *p == '.') {
            return false;
        } else if (*p == '\0') {
            return true;
        }
    }
}

}  // namespace

std::uint32_t parseUnsignedAttribute(const char* text)
{
    const char* next;
    bool digits;
    return text ? readInteger(text, next, digits) : 0u;
}

std::int32_t parseSignedAttribute(const char* text)
{
    return static_cast<std::int32_t>(parseUnsignedAttribute(text));
}

void cSection::parseAttributes(const tinyxml2::XMLAttribute* first)
{
    parseAttributeList(*this, first);
}

void cSection::parseAttributes(const char* const* pairs)
{
    parseAttributePairs(*this, pairs);
}

void cSection::parseAttribute(const char* key, const char* value)
{
    if (std::strcmp(key, "id") == 0)
        id = parseSignedAttribute(value);
    else if (std::strcmp(key, "name") == 0)
        name = value;
    else if (std::strcmp(key, "file") == 0)
        file = value;
    else if (std::strcmp(key, "nb_sweep_variables") == 0)
        nbSweepVariables = parseUnsignedAttribute(value);
    else
        properties.push_back({key, value});
}

void cAnnotation::parseAttributes(const tinyxml2::XMLAttribute* first)
{
    parseAttributeList(*this, first);
}

void cAnnotation::parseAttributes(const char* const* pairs)
{
    parseAttributePairs(*this, pairs);
}

void cAnnotation::parseAttribute(const char* key, const char* value)
{
    if (std::strcmp(key, "type") == 0)
        type = value;
    else if (std::strcmp(key, "text") == 0)
        text = value;
    else if (std::strcmp(key, "data") == 0)
        parseData(value);
}

bool cAnnotation::parseData(const std::string& data)
{
    if (readNumbers(data, values))
        return true;
    // Written with the other decimal mark: once with commas, once with points.
    std::string copy = data;
    cLmzWaveXmlParser::replaceInString(copy, ".", ",");
    if (readNumbers(copy, values))
        return true;
    cLmzWaveXmlParser::replaceInString(copy, ",", ".");
    if (readNumbers(copy, values))
        return true;
    values.clear();
    return false;
}

void cCurve::parseAttributes(const tinyxml2::XMLAttribute* first)
{
    parseAttributeList(*this, first);
}

void cCurve::parseAttributes(const char* const* pairs)
{
    parseAttributePairs(*this, pairs);
}

void cCurve::parseAttribute(const char* key, const char* value)
{
    if (std::strcmp(key, "section_id") == 0)
        sectionId = parseUnsignedAttribute(value);
    else if (std::strcmp(key, "section") == 0)
        sectionName = value;
    else if (std::strcmp(key, "name") == 0)
        name = value;
    else if (std::strcmp(key, "unit") == 0)
        unit = value;
    else if (std::strcmp(key, "index") == 0)
        index = parseUnsignedAttribute(value);
    else if (std::strcmp(key, "bus_width") == 0)
        busWidth = parseUnsignedAttribute(value);
    else if (std::strcmp(key, "sweep_var_perm") == 0)
        parseVector(value, sweepVarPerm);
    else if (std::strcmp(key, "sweep_var_indices") == 0)
        parseVector(value, sweepVarIndices);
    else
        properties.push_back({key, value});
}

bool cCurve::checkUnitIsCurrent() const
{
    return unit == "a" || unit == "A" || name.rfind("i(", 0) == 0 || name.rfind("I(", 0) == 0;
}

void cCurve::parseVector(const std::string& text, std::vector<std::uint32_t>& values)
{
    values.clear();
    if (text.size() < 2 || text.front() != '[' || text.back() != ']')
        return;
    const char* p = text.c_str() + 1;
    const char* const last = text.c_str() + text.size() - 1;  // the closing ']'
    while (p < last) {
        const char* next;
        bool digits;
        std::uint32_t value = readInteger(p, next, digits);
        if (!digits)
            break;
        values.push_back(value);
        p = next;
        if (p >= last)
            break;
        ++p;  // the one separator after the number
    }
}

void cInstance::parseAttributes(const tinyxml2::XMLAttribute* first)
{
    parseAttributeList(*this, first);
}

void cInstance::parseAttributes(const char* const* pairs)
{
    parseAttributePairs(*this, pairs);
}

void cInstance::parseAttribute(const char* key, const char* value)
{
    if (std::strcmp(key, "name") == 0)
        name = value;
    else if (std::strcmp(key, "section_id") == 0)
        sectionId = parseUnsignedAttribute(value);
    else if (std::strcmp(key, "index") == 0)
        index = parseUnsignedAttribute(value);
    else
        properties.push_back({key, value});
}

}  // namespace lmzWaveXmlParser

using namespace lmzWaveXmlParser;

// ======================================================================================
// Reading
// ======================================================================================

bool cLmzWaveXmlParser::parseXmlString(const std::string& text)
{
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(text.c_str()) != tinyxml2::XML_SUCCESS)
        return false;
    cLmzWaveXmlParserVisitor visitor(this);
    document.Accept(&visitor);
    return true;
}

void cLmzWaveXmlParser::parseMainAttribute(const char* name, const char* value)
{
    if (std::strcmp(name, "instance_id") == 0)
        instanceId = parseUnsignedAttribute(value);
}

void cLmzWaveXmlParser::parseMainAttributes(const tinyxml2::XMLAttribute* first)
{
    for (; first != nullptr; first = first->Next())
        parseMainAttribute(first->Name(), first->Value());
}

void cLmzWaveXmlParser::parseMainAttributes(const char* const* pairs)
{
    if (pairs == nullptr)
        return;
    for (; pairs[0] != nullptr && pairs[1] != nullptr; pairs += 2)
        parseMainAttribute(pairs[0], pairs[1]);
}

template <class Attributes>
void cLmzWaveXmlParser::enterElement(const char* name, const Attributes& attributes)
{
    ++depth;
    if (depth == 1) {
        if (std::strcmp(name, "qv_lmzwave_curve_list") == 0) {
            state = curve_list_state;
            parseMainAttributes(attributes);
        } else if (std::strcmp(name, "qv_lmzwave_command") == 0) {
            state = command_state;
            parseMainAttributes(attributes);
        }
    } else if (depth == 2 && state == curve_list_state) {
        if (std::strcmp(name, "section") == 0) {
            sections.emplace_back();
            sections.back().parseAttributes(attributes);
            state = section_state;
        } else if (std::strcmp(name, "curve") == 0) {
            curves.emplace_back();
            curves.back().parseAttributes(attributes);
            state = curve_state;
        } else if (std::strcmp(name, "instance") == 0) {
            instances.emplace_back();
            instances.back().parseAttributes(attributes);
            state = instance_state;
        }
    } else if (depth == 3 && state == curve_state && !curves.empty()) {
        if (std::strcmp(name, "annotation") == 0) {
            curves.back().annotations.emplace_back();
            curves.back().annotations.back().parseAttributes(attributes);
            state = annotation_state;
        } else if (std::strcmp(name, "spice_pwl_src") == 0) {
            state = pwl_source_state;
        } else if (std::strcmp(name, "spice_nodeset") == 0) {
            state = nodeset_state;
        }
    }
}

void cLmzWaveXmlParser::exitElement()
{
    // Whatever element closes, the state moves one level out.
    --depth;
    switch (state) {
    case section_state:
    case curve_state:
    case instance_state:
        state = curve_list_state;
        break;
    case annotation_state:
    case pwl_source_state:
    case nodeset_state:
        state = curve_state;
        break;
    default:
        state = outside_state;
        break;
    }
}

void cLmzWaveXmlParser::visitEnter(const tinyxml2::XMLElement& element,
                                   const tinyxml2::XMLAttribute* first)
{
    enterElement(element.Name(), first);
}

void cLmzWaveXmlParser::visitExit(const tinyxml2::XMLElement&)
{
    exitElement();
}

void cLmzWaveXmlParser::startElement(const char* name, const char* const* attributes)
{
    enterElement(name, attributes);
}

void cLmzWaveXmlParser::endElement(const char*)
{
    exitElement();
}

void cLmzWaveXmlParser::visit(const tinyxml2::XMLText& node)
{
    text(node.Value());
}

void cLmzWaveXmlParser::text(const char* value)
{
    if (value == nullptr)
        return;
    if (state == command_state) {
        std::string lines = value;
        replaceInString(lines, "\r", "\n");
        std::vector<std::string> pieces;
        splitString(lines, '\n', pieces);
        commandLines.insert(commandLines.end(), pieces.begin(), pieces.end());
    } else if ((state == pwl_source_state || state == nodeset_state) && !curves.empty()) {
        std::string& target =
            state == pwl_source_state ? curves.back().spiceSource : curves.back().spiceNodeset;
        target = value;
        trimString(target);
    }
}

// ======================================================================================
// Queries
// ======================================================================================

std::int32_t cLmzWaveXmlParser::findSectionIndexForCurve(unsigned i)
{
    if (i >= curves.size())
        return -1;
    cCurve& curve = curves[i];
    if (curve.sectionPosition >= 0 &&
        static_cast<std::size_t>(curve.sectionPosition) < sections.size())
        return curve.sectionPosition;
    for (std::size_t s = 0; s < sections.size(); ++s) {
        if (static_cast<std::uint32_t>(sections[s].id) == curve.sectionId) {
            curve.sectionPosition = static_cast<std::int32_t>(s);
            return curve.sectionPosition;
        }
    }
    for (std::size_t s = 0; s < sections.size(); ++s) {
        if (sections[s].name == curve.sectionName) {
            curve.sectionPosition = static_cast<std::int32_t>(s);
            return curve.sectionPosition;
        }
    }
    return -1;
}

std::uint32_t cLmzWaveXmlParser::findHighestLevelInstanceIndex() const
{
    const std::uint32_t count = static_cast<std::uint32_t>(instances.size());
    if (count == 0)
        return 0;
    std::vector<std::vector<std::string>> parts(count);
    for (std::uint32_t i = 0; i < count; ++i)
        splitString(instances[i].name, '.', parts[i]);
    std::uint32_t candidate = 0;
    for (std::uint32_t i = 1; i < count; ++i) {
        if (parts[i].size() == parts[candidate].size() && parts[i] != parts[candidate])
            return count;
        if (parts[i].size() < parts[candidate].size())
            candidate = i;
    }
    const std::vector<std::string>& top = parts[candidate];
    for (const std::vector<std::string>& name : parts) {
        if (name.size() < top.size())
            return count;
        for (std::size_t k = 0; k < top.size(); ++k) {
            if (name[k] != top[k])
                return count;
        }
    }
    return candidate;
}

bool cLmzWaveXmlParser::findHighestLevelInstanceName(std::string& name) const
{
    std::uint32_t index = findHighestLevelInstanceIndex();
    if (index >= instances.size())
        return false;
    name = instances[index].name;
    return true;
}

// ======================================================================================
// Text operations
// ======================================================================================

void cLmzWaveXmlParser::trimString(std::string& text)
{
    std::size_t first = 0;
    while (first < text.size()) {
        char c = text[first];
        if (c == '\0') {
            text.clear();  // the text ends among the leading blanks
            return;
        }
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            break;
        ++first;
    }
    std::size_t last = text.size();
    while (last > first) {
        char c = text[last - 1];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\0')
            break;
        --last;
    }
    text = text.substr(first, last - first);
}

void cLmzWaveXmlParser::splitString(const std::string& text, char separator,
                                    std::vector<std::string>& pieces)
{
    pieces.clear();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t stop = text.find(separator, start);
        if (stop == std::string::npos)
            stop = text.size();
        if (stop > start)
            pieces.push_back(text.substr(start, stop - start));
        start = stop + 1;
    }
}

void cLmzWaveXmlParser::replaceInString(std::string& text, const std::string& from,
                                        const std::string& to)
{
    if (from.empty())
        return;
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

// ======================================================================================
// Writing
// ======================================================================================

namespace
{

// Attribute values with the characters XML reserves there written as entities, and line
// ends and tabs as character references, which a reader would otherwise normalise.
void appendAttribute(std::string& out, const char* name, const std::string& value)
{
    out += ' ';
    out += name;
    out += "=\"";
    for (char c : value) {
        switch (c) {
        case '"':
            out += "&quot;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '\r':
            out += "&#13;";
            break;
        case '\n':
            out += "&#10;";
            break;
        case '\t':
            out += "&#9;";
            break;
        default:
            out += c;
            break;
        }
    }
    out += '"';
}

void appendAttribute(std::string& out, const char* name, std::uint32_t value)
{
    appendAttribute(out, name, std::to_string(value));
}

}  // namespace

std::string cLmzWaveXmlParser::generateXmlString() const
{
    std::string out = "<?xml version=\"1.0\" ?>\n<qv_lmzwave_curve_list";
    appendAttribute(out, "instance_id", instanceId);
    out += " >\n";
    for (const cCurve& curve : curves) {
        out += "<curve";
        appendAttribute(out, "section_id", curve.sectionId);
        appendAttribute(out, "index", curve.index);
        appendAttribute(out, "section", curve.sectionName);
        appendAttribute(out, "name", curve.name);
        appendAttribute(out, "unit", curve.unit);
        if (curve.busWidth > 1)
            appendAttribute(out, "bus_width", curve.busWidth);
        out += " />\n";
    }
    for (const cSection& section : sections) {
        out += "<section";
        appendAttribute(out, "id", static_cast<std::uint32_t>(section.id));
        appendAttribute(out, "nb_sweep_variables", section.nbSweepVariables);
        appendAttribute(out, "name", section.name);
        appendAttribute(out, "file", section.file);
        out += " />\n";
    }
    for (const cInstance& instance : instances) {
        out += "<instance";
        appendAttribute(out, "section_id", instance.sectionId);
        appendAttribute(out, "index", instance.index);
        appendAttribute(out, "name", instance.name);
        out += " />\n";
    }
    out += "</qv_lmzwave_curve_list>\n";
    return out;
}

// ======================================================================================
// Visitor
// ======================================================================================

bool cLmzWaveXmlParserVisitor::VisitEnter(const tinyxml2::XMLDocument& document)
{
    return tinyxml2::XMLVisitor::VisitEnter(document);
}

bool cLmzWaveXmlParserVisitor::VisitExit(const tinyxml2::XMLDocument& document)
{
    return tinyxml2::XMLVisitor::VisitExit(document);
}

bool cLmzWaveXmlParserVisitor::VisitEnter(const tinyxml2::XMLElement& element,
                                          const tinyxml2::XMLAttribute* first)
{
    m_parser->visitEnter(element, first);
    return true;
}

bool cLmzWaveXmlParserVisitor::VisitExit(const tinyxml2::XMLElement& element)
{
    m_parser->visitExit(element);
    return true;
}

bool cLmzWaveXmlParserVisitor::Visit(const tinyxml2::XMLDeclaration& declaration)
{
    return tinyxml2::XMLVisitor::Visit(declaration);
}

bool cLmzWaveXmlParserVisitor::Visit(const tinyxml2::XMLText& text)
{
    m_parser->visit(text);
    return true;
}

bool cLmzWaveXmlParserVisitor::Visit(const tinyxml2::XMLComment& comment)
{
    return tinyxml2::XMLVisitor::Visit(comment);
}

bool cLmzWaveXmlParserVisitor::Visit(const tinyxml2::XMLUnknown& unknown)
{
    return tinyxml2::XMLVisitor::Visit(unknown);
}

}  // namespace qv3
