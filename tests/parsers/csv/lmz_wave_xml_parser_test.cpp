// XML curve lists and commands: the writer's output read back, attributes and vectors,
// annotations, command lines, the state machine's effect of foreign elements, section
// and top-instance look-ups.
#include "parsers/csv/lmz_wave_xml_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv3::test::lmz_wave_xml_parser_test
{
namespace
{

using namespace qv3::lmzWaveXmlParser;

std::string curveList(const std::string& children)
{
    return "<?xml version=\"1.0\" ?>\n<qv_lmzwave_curve_list instance_id=\"3\">\n" + children +
           "</qv_lmzwave_curve_list>\n";
}

// The writer's document, reserved characters in its texts included, reads back into the
// same records; a bus width of 1 is not written.
TEST(LmzWaveXmlParser, WriterOutputReadsBack)
{
    cLmzWaveXmlParser writer;
    writer.instanceId = 42;
    cCurve a;
    a.sectionId = 2;
    a.index = 0;
    a.sectionName = "tran \"1\" <a&b>";
    a.name = "v(out)";
    a.unit = "V";
    a.busWidth = 1;
    cCurve b = a;
    b.index = 1;
    b.name = "bus[7:0]";
    b.unit = "";
    b.busWidth = 8;
    writer.curves = {a, b};
    cSection section;
    section.id = -1;
    section.nbSweepVariables = 2;
    section.name = a.sectionName;
    section.file = "/tmp/x & y\r\n\tz.csv";
    writer.sections = {section};
    cInstance instance;
    instance.sectionId = 2;
    instance.index = 5;
    instance.name = "top.u1";
    writer.instances = {instance};

    const std::string xml = writer.generateXmlString();
    EXPECT_EQ(xml.substr(0, 23), "<?xml version=\"1.0\" ?>\n");
    EXPECT_NE(xml.find("<curve section_id=\"2\" index=\"0\" section=\"tran &quot;1&quot; "
                       "&lt;a&amp;b&gt;\" name=\"v(out)\" unit=\"V\" />\n"),
              std::string::npos);
    EXPECT_NE(xml.find("unit=\"\" bus_width=\"8\" />\n"), std::string::npos);
    EXPECT_NE(xml.find("<section id=\"4294967295\" nb_sweep_variables=\"2\""), std::string::npos);
    EXPECT_EQ(xml.substr(xml.size() - 25), "</qv_lmzwave_curve_list>\n");

    cLmzWaveXmlParser reader;
    ASSERT_TRUE(reader.parseXmlString(xml));
    EXPECT_EQ(reader.instanceId, 42u);
    ASSERT_EQ(reader.curves.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const cCurve& got = reader.curves[i];
        const cCurve& want = writer.curves[i];
        EXPECT_EQ(got.sectionId, want.sectionId);
        EXPECT_EQ(got.index, want.index);
        EXPECT_EQ(got.sectionName, want.sectionName);
        EXPECT_EQ(got.name, want.name);
        EXPECT_EQ(got.unit, want.unit);
        EXPECT_TRUE(got.properties.empty());
    }
    EXPECT_EQ(reader.curves[0].busWidth, 0u);
    EXPECT_EQ(reader.curves[1].busWidth, 8u);
    ASSERT_EQ(reader.sections.size(), 1u);
    EXPECT_EQ(reader.sections[0].id, -1);
    EXPECT_EQ(reader.sections[0].nbSweepVariables, 2u);
    EXPECT_EQ(reader.sections[0].name, section.name);
    EXPECT_EQ(reader.sections[0].file, section.file);
    ASSERT_EQ(reader.instances.size(), 1u);
    EXPECT_EQ(reader.instances[0].sectionId, 2u);
    EXPECT_EQ(reader.instances[0].index, 5u);
    EXPECT_EQ(reader.instances[0].name, "top.u1");
    EXPECT_EQ(reader.state, outside_state);
    EXPECT_EQ(reader.depth, 0);
}

// Attributes: defaults, integers read as far as they go (modulo 2^32), unknown ones kept
// as properties, entities decoded, index vectors.
TEST(LmzWaveXmlParser, CurveAttributes)
{
    cLmzWaveXmlParser reader;
    ASSERT_TRUE(reader.parseXmlString(
        curveList("<curve name=\"a &amp; b\" index=\" -1\" section_id=\"12abc\" bus_width=\"x\"\n"
                  " sweep_var_perm=\"[0,2,1]\" sweep_var_indices=\"[3 ,4]\" run_index=\"7\" />\n"
                  "<curve sweep_var_perm=\"1,2\" sweep_var_indices=\"[]\" />\n"
                  "<section id=\"-2\" name=\"s\" alter_index=\"1\" analysis=\"tran\" />\n"
                  "<instance name=\"top\" extra=\"e\" />\n")));
    ASSERT_EQ(reader.curves.size(), 2u);
    const cCurve& a = reader.curves[0];
    EXPECT_EQ(a.name, "a & b");
    EXPECT_EQ(a.index, 4294967295u);
    EXPECT_EQ(a.sectionId, 12u);
    EXPECT_EQ(a.busWidth, 0u);
    EXPECT_EQ(a.sweepVarPerm, (std::vector<std::uint32_t>{0, 2, 1}));
    EXPECT_EQ(a.sweepVarIndices, (std::vector<std::uint32_t>{3}));
    ASSERT_EQ(a.properties.size(), 1u);
    EXPECT_EQ(a.properties[0].name, "run_index");
    EXPECT_EQ(a.properties[0].value, "7");
    const cCurve& b = reader.curves[1];
    EXPECT_EQ(b.index, 4294967295u);
    EXPECT_TRUE(b.sweepVarPerm.empty());
    EXPECT_TRUE(b.sweepVarIndices.empty());
    EXPECT_EQ(reader.sections[0].id, -2);
    ASSERT_EQ(reader.sections[0].properties.size(), 2u);
    EXPECT_EQ(reader.sections[0].properties[1].value, "tran");
    ASSERT_EQ(reader.instances[0].properties.size(), 1u);
    EXPECT_EQ(reader.instances[0].index, 4294967295u);
    EXPECT_EQ(reader.instanceId, 3u);
}

// Annotations: decimal commas read as decimal points; data where no number can be read
// is malformed and gives no values, so every reading ends.
TEST(LmzWaveXmlParser, Annotations)
{
    cLmzWaveXmlParser reader;
    ASSERT_TRUE(reader.parseXmlString(curveList(
        "<curve name=\"i(r1)\">\n"
        "<annotation type=\"marker\" text=\"peak\" data=\"1.5  2.5 -3e-3\" other=\"x\" />\n"
        "<annotation type=\"marker\" data=\"1,5 2,5 -3e-3\" />\n"
        "<spice_pwl_src>\n  v1 n 0 pwl(0 0 1 1)\n</spice_pwl_src>\n"
        "<spice_nodeset><![CDATA[ .nodeset v(n)=1 ]]></spice_nodeset>\n"
        "</curve>\n")));
    ASSERT_EQ(reader.curves.size(), 1u);
    const cCurve& curve = reader.curves[0];
    EXPECT_TRUE(curve.checkUnitIsCurrent());
    ASSERT_EQ(curve.annotations.size(), 2u);
    EXPECT_EQ(curve.annotations[0].type, "marker");
    EXPECT_EQ(curve.annotations[0].text, "peak");
    EXPECT_EQ(curve.annotations[0].values, (std::vector<double>{1.5, 2.5, -3e-3}));
    EXPECT_EQ(curve.annotations[1].values, curve.annotations[0].values);
    EXPECT_EQ(curve.spiceSource, "v1 n 0 pwl(0 0 1 1)");
    EXPECT_EQ(curve.spiceNodeset, ".nodeset v(n)=1");

    struct cData
    {
        const char* text;
        bool good;
        std::vector<double> values;
    };
    const cData cases[] = {
        {"1 2\t3\n", true, {1, 2, 3}}, {"", true, {}},       {"1.5 x", false, {}},
        {"1 2.5.", false, {}},         {"1.5,2", false, {}}, {"nan", true, {}},
    };
    for (const cData& c : cases) {
        SCOPED_TRACE(c.text);
        cAnnotation annotation;
        EXPECT_EQ(annotation.parseData(c.text), c.good);
        if (std::string(c.text) != "nan") {
            EXPECT_EQ(annotation.values, c.values);
        } else {
            ASSERT_EQ(annotation.values.size(), 1u);
        }
    }
}

// Command documents: lines split at carriage returns and line feeds, empty ones dropped,
// blank ones kept; a child element's text counts, text after it does not.
TEST(LmzWaveXmlParser, Commands)
{
    cLmzWaveXmlParser reader;
    ASSERT_TRUE(reader.parseXmlString(
        "<qv_lmzwave_command instance_id=\"9\">open_file a.csv\r\n\r\nzoom_fit\r\n"
        "set_option grid 1</qv_lmzwave_command>"));
    EXPECT_EQ(reader.instanceId, 9u);
    EXPECT_EQ(reader.commandLines,
              (std::vector<std::string>{"open_file a.csv", "zoom_fit", "set_option grid 1"}));

    cLmzWaveXmlParser child;
    ASSERT_TRUE(child.parseXmlString(
        "<qv_lmzwave_command>first\n  \n<b>inner</b>after</qv_lmzwave_command>"));
    EXPECT_EQ(child.commandLines, (std::vector<std::string>{"first", "  ", "inner"}));
}

// An element the reader does not know closes the list when it closes; a curve's unknown
// child ends the curve.
TEST(LmzWaveXmlParser, ForeignElements)
{
    cLmzWaveXmlParser reader;
    ASSERT_TRUE(reader.parseXmlString(curveList(
        "<curve name=\"a\" />\n<foreign/>\n<curve name=\"b\" />\n<section id=\"1\" />\n")));
    ASSERT_EQ(reader.curves.size(), 1u);
    EXPECT_EQ(reader.curves[0].name, "a");
    EXPECT_TRUE(reader.sections.empty());

    cLmzWaveXmlParser inCurve;
    ASSERT_TRUE(inCurve.parseXmlString(curveList(
        "<curve name=\"a\"><note/><annotation type=\"t\" /></curve>\n<curve name=\"b\" />\n")));
    ASSERT_EQ(inCurve.curves.size(), 1u);
    EXPECT_TRUE(inCurve.curves[0].annotations.empty());

    cLmzWaveXmlParser other;
    EXPECT_TRUE(other.parseXmlString("<other><curve name=\"a\"/></other>"));
    EXPECT_TRUE(other.curves.empty());

    // Text that is not well-formed changes nothing; a second document appends.
    cLmzWaveXmlParser twice;
    ASSERT_TRUE(twice.parseXmlString(curveList("<curve name=\"a\" />\n")));
    EXPECT_FALSE(twice.parseXmlString(curveList("<curve name=\"b\" >\n")));
    EXPECT_FALSE(twice.parseXmlString("plain text"));
    ASSERT_TRUE(twice.parseXmlString(curveList("<curve name=\"c\" />\n")));
    ASSERT_EQ(twice.curves.size(), 2u);
    EXPECT_EQ(twice.curves[1].name, "c");
}

// Elements fed by name move the same state machine.
TEST(LmzWaveXmlParser, ElementsFedByName)
{
    cLmzWaveXmlParser reader;
    const char* root[] = {"instance_id", "5", nullptr};
    const char* curve[] = {"name", "v(a)", "index", "3", nullptr, nullptr};
    reader.startElement("qv_lmzwave_curve_list", root);
    reader.startElement("curve", curve);
    reader.startElement("spice_pwl_src", nullptr);
    reader.text(" v1 a 0 1 ");
    reader.endElement("spice_pwl_src");
    reader.endElement("curve");
    reader.endElement("qv_lmzwave_curve_list");
    EXPECT_EQ(reader.instanceId, 5u);
    ASSERT_EQ(reader.curves.size(), 1u);
    EXPECT_EQ(reader.curves[0].index, 3u);
    EXPECT_EQ(reader.curves[0].spiceSource, "v1 a 0 1");
    EXPECT_EQ(reader.state, outside_state);
}

// A curve finds its section by id, else by name (the first of equal names); the position
// is remembered.
TEST(LmzWaveXmlParser, SectionOfCurve)
{
    cLmzWaveXmlParser reader;
    ASSERT_TRUE(reader.parseXmlString(curveList(
        "<curve section_id=\"7\" section=\"dc\" />\n<curve section_id=\"9\" section=\"tran\" />\n"
        "<curve section_id=\"9\" section=\"none\" />\n"
        "<section id=\"1\" name=\"tran\" />\n<section id=\"2\" name=\"tran\" />\n"
        "<section id=\"7\" name=\"dc\" />\n")));
    EXPECT_EQ(reader.findSectionIndexForCurve(0), 2);
    EXPECT_EQ(reader.findSectionIndexForCurve(1), 0);
    EXPECT_EQ(reader.curves[1].sectionPosition, 0);
    EXPECT_EQ(reader.findSectionIndexForCurve(2), -1);
    EXPECT_EQ(reader.findSectionIndexForCurve(3), -1);
    reader.curves[1].sectionId = 7;  // the remembered position wins
    EXPECT_EQ(reader.findSectionIndexForCurve(1), 0);
}

TEST(LmzWaveXmlParser, TopInstance)
{
    struct cCase
    {
        std::vector<std::string> names;
        std::uint32_t index;
        const char* top;  // null: none
    };
    const cCase cases[] = {
        {{"top.a", "top", "top.b"}, 1, "top"},
        {{"top.a", "top.b"}, 2, nullptr},
        {{"x.a", "top", "top.b"}, 3, nullptr},
        {{"top", "top"}, 0, "top"},
        {{}, 0, nullptr},
    };
    for (const cCase& c : cases) {
        cLmzWaveXmlParser reader;
        for (const std::string& name : c.names) {
            cInstance instance;
            instance.name = name;
            reader.instances.push_back(instance);
        }
        EXPECT_EQ(reader.findHighestLevelInstanceIndex(), c.index);
        std::string name = "unchanged";
        EXPECT_EQ(reader.findHighestLevelInstanceName(name), c.top != nullptr);
        EXPECT_EQ(name, c.top ? c.top : "unchanged");
    }
}

TEST(LmzWaveXmlParser, TextOperations)
{
    std::string text = " \t\r\n a b \n\0\0";
    text.resize(12);
    cLmzWaveXmlParser::trimString(text);
    EXPECT_EQ(text, "a b");
    std::string zero("  \0x", 4);
    cLmzWaveXmlParser::trimString(zero);
    EXPECT_EQ(zero, "");
    std::vector<std::string> pieces = {"stale"};
    cLmzWaveXmlParser::splitString("..a..b.c.", '.', pieces);
    EXPECT_EQ(pieces, (std::vector<std::string>{"a", "b", "c"}));
    std::string replaced = "a.b.c";
    cLmzWaveXmlParser::replaceInString(replaced, ".", "::");
    EXPECT_EQ(replaced, "a::b::c");
    cLmzWaveXmlParser::replaceInString(replaced, "", "x");
    EXPECT_EQ(replaced, "a::b::c");
    EXPECT_EQ(parseUnsignedAttribute("  +17x"), 17u);
    EXPECT_EQ(parseUnsignedAttribute("4294967297"), 1u);
    EXPECT_EQ(parseSignedAttribute("-5"), -5);
    cCurve curve;
    curve.unit = "A";
    EXPECT_TRUE(curve.checkUnitIsCurrent());
    curve.unit = "V";
    curve.name = "v(i(x))";
    EXPECT_FALSE(curve.checkUnitIsCurrent());
}

}  // namespace
}  // namespace qv3::test::lmz_wave_xml_parser_test