// cLmzWaveXmlParser: reads the viewer's XML curve lists and XML commands into plain lists
// of records and writes a curve list back. Part of the CSV, HTML and XML readers.
#pragma once

#include <tinyxml2.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qv3
{

namespace lmzWaveXmlParser
{

// Reader states, moved by element entry and exit.
enum parser_state : std::int32_t
{
    outside_state = 0,
    command_state = 1,
    curve_list_state = 2,
    section_state = 3,
    curve_state = 4,
    annotation_state = 5,
    pwl_source_state = 6,
    nodeset_state = 7,
    instance_state = 8
};
std::string parser_state_to_string(std::int32_t state);

// A base-10 integer as attribute values hold it: leading white space and a sign taken,
// reading stops at the first other character, no digits give 0; kept modulo 2^32.
std::uint32_t parseUnsignedAttribute(const char* text);
std::int32_t parseSignedAttribute(const char* text);

struct cProperty
{
    std::string name;
    std::string value;
};

struct cSection
{
    // Either TinyXML-2's attribute list or a null-terminated array of alternating name
    // and value strings.
    void parseAttributes(const tinyxml2::XMLAttribute* first);
    void parseAttributes(const char* const* pairs);
    void parseAttribute(const char* name, const char* value);

    std::int32_t id = 0;
    std::string name;
    std::string file;
    std::uint32_t nbSweepVariables = 0;
    std::vector<cProperty> properties;
};

struct cAnnotation
{
    void parseAttributes(const tinyxml2::XMLAttribute* first);
    void parseAttributes(const char* const* pairs);
    void parseAttribute(const char* name, const char* value);
    // Blank-separated numbers in the current locale, tried again with the decimal marks
    // swapped; false (and no values) when no form reads to the end.
    bool parseData(const std::string& text);

    std::string type;
    std::string text;
    std::vector<double> values;
};

struct cCurve
{
    void parseAttributes(const tinyxml2::XMLAttribute* first);
    void parseAttributes(const char* const* pairs);
    void parseAttribute(const char* name, const char* value);
    // "a" or "A" as unit, or a name beginning with "i(" or "I(".
    bool checkUnitIsCurrent() const;
    // "[1,2,3]": each number followed by one separator; empty unless bracketed.
    static void parseVector(const std::string& text, std::vector<std::uint32_t>& values);

    std::uint32_t index = 4294967295u;
    std::string name;
    std::uint32_t sectionId = 0;
    std::string sectionName;
    std::int32_t sectionPosition = -1;  // filled by findSectionIndexForCurve
    std::string unit;
    std::uint32_t busWidth = 0;
    std::vector<std::uint32_t> sweepVarPerm;
    std::vector<std::uint32_t> sweepVarIndices;
    std::vector<cProperty> properties;
    std::vector<cAnnotation> annotations;
    std::string spiceSource;   // SPICE piecewise-linear source, trimmed
    std::string spiceNodeset;  // SPICE nodeset statement, trimmed
};

struct cInstance
{
    void parseAttributes(const tinyxml2::XMLAttribute* first);
    void parseAttributes(const char* const* pairs);
    void parseAttribute(const char* name, const char* value);

    std::string name;  // parts separated by '.'
    std::uint32_t sectionId = 0;
    std::uint32_t index = 4294967295u;
    std::vector<cProperty> properties;
};

}  // namespace lmzWaveXmlParser

// One reader per document, on one thread; the callers read the lists directly. Nothing is
// logged or thrown.
class cLmzWaveXmlParser
{
public:
    cLmzWaveXmlParser() = default;

    // Parses the zero-terminated text (entities decoded, white space kept) and walks it;
    // false only for text that is not well-formed XML, which changes nothing. The lists
    // are appended to.
    bool parseXmlString(const std::string& text);
    // The held curves, sections and instances as a curve-list document.
    std::string generateXmlString() const;

    // The steps of the walk.
    void visitEnter(const tinyxml2::XMLElement& element, const tinyxml2::XMLAttribute* first);
    void visitExit(const tinyxml2::XMLElement& element);
    void visit(const tinyxml2::XMLText& text);
    // The same steps for callers that feed elements by name (attributes as a
    // null-terminated array of alternating names and values) and texts.
    void startElement(const char* name, const char* const* attributes);
    void endElement(const char* name);
    void text(const char* value);
    void parseMainAttribute(const char* name, const char* value);
    void parseMainAttributes(const tinyxml2::XMLAttribute* first);
    void parseMainAttributes(const char* const* pairs);

    // Position in the section list of curve i's section, or -1; remembered in the curve.
    std::int32_t findSectionIndexForCurve(unsigned i);
    // The instance whose name begins every other one; the instance count when there is
    // no single one (0 without instances).
    std::uint32_t findHighestLevelInstanceIndex() const;
    bool findHighestLevelInstanceName(std::string& name) const;

    static void trimString(std::string& text);
    static void splitString(const std::string& text, char separator,
                            std::vector<std::string>& pieces);
    static void replaceInString(std::string& text, const std::string& from, const std::string& to);

    std::uint32_t instanceId = 0;
    std::int32_t depth = 0;
    std::int32_t state = lmzWaveXmlParser::outside_state;
    std::vector<lmzWaveXmlParser::cSection> sections;
    std::vector<lmzWaveXmlParser::cCurve> curves;
    std::vector<lmzWaveXmlParser::cInstance> instances;
    std::vector<std::string> commandLines;

private:
    template <class Attributes>
    void enterElement(const char* name, const Attributes& attributes);
    void exitElement();
};

// Walks a parsed document for the reader; every step continues the walk.
class cLmzWaveXmlParserVisitor : public tinyxml2::XMLVisitor
{
public:
    explicit cLmzWaveXmlParserVisitor(cLmzWaveXmlParser* parser) : m_parser(parser) {}
    ~cLmzWaveXmlParserVisitor() override = default;

    bool VisitEnter(const tinyxml2::XMLDocument& document) override;
    bool VisitExit(const tinyxml2::XMLDocument& document) override;
    bool VisitEnter(const tinyxml2::XMLElement& element,
                    const tinyxml2::XMLAttribute* first) override;
    bool VisitExit(const tinyxml2::XMLElement& element) override;
    bool Visit(const tinyxml2::XMLDeclaration& declaration) override;
    bool Visit(const tinyxml2::XMLText& text) override;
    bool Visit(const tinyxml2::XMLComment& comment) override;
    bool Visit(const tinyxml2::XMLUnknown& unknown) override;

private:
    cLmzWaveXmlParser* m_parser;
};

}  // namespace qv3
