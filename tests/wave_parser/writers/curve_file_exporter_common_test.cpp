// Export options: export type names, XML curve lists (read back by the curve-list reader),
// vector texts, curve definition texts and VCD time scales.
#include "wave_parser/writers/curve_file_exporter_common_options.h"

#include <gtest/gtest.h>

#include <list>
#include <sstream>
#include <string>
#include <vector>

#include "../support/export_grid_test_support.h"
#include "parsers/csv/lmz_wave_xml_parser.h"
#include "wave_parser/writers/base/curve_file_exporter_common.h"

namespace curve_file_exporter_common_test
{

using namespace qv3::curvePlotProperties;
using exportGridTest::cGridCurves;
using qv3::cCurveFileExporterCommonOptions;
using qv3::cCurvePlotDataSection;
using qv3::cPostProcessCurveDescription;

namespace
{

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

std::string q(unsigned long long value)
{
    return "\"" + std::to_string(value) + "\"";
}

}  // namespace

// Names of every code and the names read back, in any case; unknown ones give 0.
TEST(CurveFileExporterCommon, TypeNames)
{
    using namespace qv3::curveFileExporterCommon;
    const std::vector<std::string> names{
        "unknown", "unknown",  "unknown",   "csv",         "html",    "psfbin",
        "psfbinf", "psfascii", "spice3bin", "spice3ascii", "cou",     "unknown",
        "unknown", "unknown",  "amf",       "dmf",         "mmf",     "nmf",
        "tmf",     "",         "unknown",   "mat",         "unknown", "unknown"};
    for (std::int32_t code = 0; code < static_cast<std::int32_t>(names.size()); ++code)
        EXPECT_EQ(typeToString(code), names[code]) << code;
    EXPECT_EQ(typeToString(-1), "unknown");
    EXPECT_EQ(typeToString(1000), "unknown");

    struct cCase
    {
        const char* text;
        std::int32_t code;
    };
    for (const cCase& c : std::vector<cCase>{{"csv", 3},
                                             {"HTML", 4},
                                             {"PSF", 5},
                                             {"psfbin", 5},
                                             {"PsfFloat", 6},
                                             {"psfbinf", 6},
                                             {"psfascii", 7},
                                             {"spice3", 8},
                                             {"SPICE3BIN", 8},
                                             {"spice3ascii", 9},
                                             {"cou", 10},
                                             {"pwf", 0},
                                             {"mat", 0},
                                             {"tmf", 0},
                                             {"", 0},
                                             {"csv ", 0},
                                             {"unknown", 0}})
        EXPECT_EQ(stringToType(c.text), c.code) << c.text;
}

// The record's defaults and the creation date.
TEST(CurveFileExporterCommon, Defaults)
{
    cCurveFileExporterCommonOptions options;
    EXPECT_EQ(options.mLogger.getLoggerCallBack(), nullptr);
    EXPECT_EQ(options.mLogger.getMaxLevel(), 6u);
    EXPECT_EQ(options.mMaxRows, 0xFFFFFFFFu);
    EXPECT_EQ(options.mSeparator, ",");
    EXPECT_EQ(options.mTextDelimiter, "\"");
    EXPECT_EQ(options.mPrecision, 5);
    EXPECT_EQ(options.mStart, -1e300);
    EXPECT_EQ(options.mStop, 1e300);
    EXPECT_EQ(options.mLogicRiseFallTime, 1e-10);
    EXPECT_EQ(options.mMatrixVariableName, "curve_data");
    EXPECT_TRUE(options.mKeepCase);
    EXPECT_TRUE(options.mDoublePrecision);
    EXPECT_FALSE(options.mSinglePrecision);

    options.mCreationDate = "Mon Jan 01 00:00:00 2024";
    EXPECT_EQ(options.getCreationDate(), "Mon Jan 01 00:00:00 2024");
    options.mCreationDate.clear();
    // "%a %b %d %H:%M:%S %Y": 24 characters.
    EXPECT_EQ(options.getCreationDate().size(), 24u);
}

// A curve list over two sections: each section element once, before its first curve, and
// again after a new header; a plain curve's line ends with a quote, two blanks and ">";
// a sweep-matrix curve carries its cut; a bus its width.
TEST(CurveFileExporterCommon, CurveListOverTwoSections)
{
    cGridCurves curves;
    cCurvePlotDataSection* a = curves.section("a");
    curves.addSweep(*a, "time", std::vector<double>{0, 1});
    curves.addCurve(*a, "v(out)", curves.type(data_double), std::vector<double>{1, 2});
    curves.addCurve(*a, "i(x)", curves.type(data_double, qv3::curvePlotDataType::unit_ampere),
                    std::vector<double>{1, 2});
    a->addVariable(curves.type(data_sparse_logic_vector, qv3::curvePlotDataType::unit_volt, 8),
                   "bus");
    a->mStepIndex = 3;
    a->mAlterIndex = 2;
    a->mAdditionalDifferentiatorIndex = 4;
    ASSERT_TRUE(a->setAnalysisType("tran"));
    cCurvePlotDataSection* b = curves.section("b");
    curves.addSweep(*b, "vdd", std::vector<double>{1, 2}, data_double,
                    qv3::curvePlotDataType::unit_volt);
    curves.addSweep(*b, "time", std::vector<double>{0, 1, 2});
    curves.addCurve(*b, "g", curves.type(data_double), std::vector<double>{1, 2, 3, 4, 5, 6});
    cPostProcessCurveDescription cut(b, 0);
    cut.initForSweepMatrix({0, 1}, {1, 0});

    cCurveFileExporterCommonOptions options;
    options.mInstanceId = 7;
    std::ostringstream out;
    options.printXmlHeader(out);
    for (const cPostProcessCurveDescription& curve :
         {cPostProcessCurveDescription(a, 0), cPostProcessCurveDescription(a, 1), cut,
          cPostProcessCurveDescription(a, 2)}) {
        options.printXmlVar(out, &curve);
        options.printXmlVarFooter(out);
    }
    options.printXmlFooter(out);

    const std::string aName = a->completeName(false);
    const std::string bName = b->completeName(false);
    const std::string aHead = "section_id=" + q(a->mSectionId) + " section=\"" + aName + "\"";
    const std::vector<std::string> expected{
        "<?xml version=\"1.0\" ?>",
        "<qv_lmzwave_curve_list instance_id=\"7\" >",
        "<section id=" + q(a->mSectionId) + " name=\"" + aName +
            "\" file=\"/nonexistent/export_grid_a.csv\" run_index=\"3\" alter_index=\"2\""
            " analysis=\"" +
            a->analysisTypeString() + "\" additional_index=\"4\" nb_sweep_variables=\"1\" />",
        "<curve " + aHead + " name=\"v(out)\" index=\"1\" unit=\"V\"  >",
        "</curve>",
        "<curve " + aHead + " name=\"i(x)\" index=\"2\" unit=\"A\"  >",
        "</curve>",
        "<section id=" + q(b->mSectionId) + " name=\"" + bName +
            "\" file=\"/nonexistent/export_grid_b.csv\" nb_sweep_variables=\"2\" />",
        "<curve section_id=" + q(b->mSectionId) + " section=\"" + bName + "\" name=\"" +
            b->mVariables[0].getCompleteName(*b, {0, 1}, {1, 0}) +
            "\" index=\"2\" unit=\"V\" sweep_var_perm=\"[0,1]\" sweep_var_indices=\"[1,0]\" >",
        "</curve>",
        "<curve " + aHead + " name=\"bus\" index=\"3\" unit=\"V\" bus_width=\"8\"  >",
        "</curve>",
        "</qv_lmzwave_curve_list>"};
    EXPECT_EQ(lines(out.str()), expected);
    EXPECT_EQ(options.mWrittenSections.size(), 2u);

    // A new list names its sections again; a null curve gives the bare element, a
    // reference that does not resolve nothing.
    std::ostringstream again;
    options.printXmlHeader(again);
    EXPECT_TRUE(options.mWrittenSections.empty());
    const cPostProcessCurveDescription second(a, 1);
    options.printXmlVar(again, &second);
    options.printXmlVar(again, nullptr);
    const cPostProcessCurveDescription missing(a, 9);
    options.printXmlVar(again, &missing);
    const cPostProcessCurveDescription none;
    options.printXmlVar(again, &none);
    const std::vector<std::string> got = lines(again.str());
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[2], expected[2]);
    EXPECT_EQ(got[3], expected[5]);
    EXPECT_EQ(got[4], "<curve>");
}

// A sweep-matrix curve without a complete cut takes its section's order from the map; a
// section the map lacks gives an empty name and no sweep attributes.
TEST(CurveFileExporterCommon, DefaultOrders)
{
    cGridCurves curves;
    cCurvePlotDataSection* b = curves.section("b");
    curves.addSweep(*b, "vdd", std::vector<double>{1, 2}, data_double,
                    qv3::curvePlotDataType::unit_volt);
    curves.addSweep(*b, "time", std::vector<double>{0, 1, 2});
    curves.addCurve(*b, "g", curves.type(data_double), std::vector<double>{1, 2, 3, 4, 5, 6});
    cPostProcessCurveDescription incomplete(b, 0);
    incomplete.sweepMatrixIndices = {1, 2};

    cCurveFileExporterCommonOptions options;
    cCurveFileExporterCommonOptions::default_orders orders;
    orders[b] = {0, 1};
    std::ostringstream out;
    options.printXmlVar(out, &incomplete, orders);
    std::vector<std::string> got = lines(out.str());
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NE(
        got[1].find(" name=\"" + b->mVariables[0].getCompleteName(*b, {0, 1}, {1, 2}) + "\" "),
        std::string::npos);
    EXPECT_NE(got[1].find("\" sweep_var_perm=\"[0,1]\" sweep_var_indices=\"[1,2]\" >"),
              std::string::npos)
        << got[1];

    options.mWrittenSections.clear();
    std::ostringstream without;
    options.printXmlVar(without, &incomplete);
    got = lines(without.str());
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NE(got[1].find(" name=\"\" index=\"2\" unit=\"V\"  >"), std::string::npos) << got[1];
}

// Names holding &, <, > and quotes are escaped and the curve-list reader reads them back
// unchanged (a quote used to end the attribute and break the document).
TEST(CurveFileExporterCommon, EscapedNamesReadBack)
{
    cGridCurves curves;
    cCurvePlotDataSection* s = curves.section("s");
    s->setName("run \"a\" <1> & 2");
    curves.addSweep(*s, "time", std::vector<double>{0, 1});
    const std::string name = "v(\"q\" & <r>)";
    curves.addCurve(*s, name, curves.type(data_double), std::vector<double>{1, 2});
    curves.addCurve(*s, "plain", curves.type(data_double), std::vector<double>{1, 2});

    cCurveFileExporterCommonOptions options;
    options.mInstanceId = 12;
    std::ostringstream out;
    options.printXmlHeader(out);
    for (unsigned i = 0; i < 2; ++i) {
        const cPostProcessCurveDescription curve(s, i);
        options.printXmlVar(out, &curve);
        options.printXmlVarFooter(out);
    }
    options.printXmlFooter(out);

    qv3::cLmzWaveXmlParser reader;
    ASSERT_TRUE(reader.parseXmlString(out.str())) << out.str();
    EXPECT_EQ(reader.instanceId, 12u);
    ASSERT_EQ(reader.sections.size(), 1u);
    EXPECT_EQ(reader.sections[0].name, s->completeName(false));
    EXPECT_EQ(static_cast<std::uint32_t>(reader.sections[0].id), s->mSectionId);
    EXPECT_EQ(reader.sections[0].file, "/nonexistent/export_grid_s.csv");
    EXPECT_EQ(reader.sections[0].nbSweepVariables, 1u);
    ASSERT_EQ(reader.curves.size(), 2u);
    EXPECT_EQ(reader.curves[0].name, name);
    EXPECT_EQ(reader.curves[0].sectionName, s->completeName(false));
    EXPECT_EQ(reader.curves[0].sectionId, s->mSectionId);
    EXPECT_EQ(reader.curves[0].index, 1u);
    EXPECT_EQ(reader.curves[0].unit, "V");
    EXPECT_EQ(reader.curves[1].name, "plain");
    EXPECT_EQ(reader.curves[1].index, 2u);

    EXPECT_EQ(cCurveFileExporterCommonOptions::escapeXmlAttribute("a&b<c>\"d'e"),
              "a&amp;b&lt;c&gt;&quot;d'e");
}

// Vector texts and the sweep attributes; a null section leaves the text as it is.
TEST(CurveFileExporterCommon, VectorTexts)
{
    using O = cCurveFileExporterCommonOptions;
    EXPECT_EQ(O::vectorToString({0, 2}, 1), "[1,3]");
    EXPECT_EQ(O::vectorToString({}, 1), "[]");
    EXPECT_EQ(O::vectorToString({4294967295u}, 1), "[4294967296]");
    std::string text = "old";
    O::createVectorString({}, text);
    EXPECT_EQ(text, "\"[]\"");
    O::createVectorString({5, 10}, text);
    EXPECT_EQ(text, "\"[5,10]\"");
    O::createSweepPermString({1, 0}, {0, 3}, text);
    EXPECT_EQ(text, "sweep_var_perm=\"[1,0]\" sweep_var_indices=\"[0,3]\"");
    O::createSweepPermString({}, {}, text);
    EXPECT_EQ(text, "");
    O::createSweepPermString({}, {2}, text);
    EXPECT_EQ(text, "sweep_var_perm=\"[]\" sweep_var_indices=\"[2]\"");
    text = "kept";
    O::createDndSectionString(nullptr, text);
    EXPECT_EQ(text, "kept");
}

// The arguments of waveform(...) calls, nested parentheses and case kept.
TEST(CurveFileExporterCommon, SplitCurveDefinition)
{
    struct cCase
    {
        const char* text;
        std::list<std::string> firsts;
        std::list<std::string> seconds;
    };
    const std::vector<cCase> cases{
        {"x + WaveForm(a(1),b) * waveform(c)", {"a(1)"}, {"b"}},
        {"waveform(v(out), run 1) - WAVEFORM( i(x) ,f(2,3))",
         {"v(out)", " i(x) "},
         {" run 1", "f(2,3)"}},
        {"waveform(a,b,c)", {"a"}, {"b,c"}},
        {"no call here", {}, {}},
        {"waveform(a", {}, {}},
        {"waveform(a,b", {"a"}, {"b"}},
        {"waveform((x,y),z)", {"(x,y)"}, {"z"}},
        {"waveform(,)", {""}, {""}},
    };
    const cCurveFileExporterCommonOptions options;
    for (const cCase& c : cases) {
        std::list<std::string> firsts{"kept"};
        std::list<std::string> seconds;
        options.splitCurveDefinitionString(c.text, firsts, seconds);
        std::list<std::string> expected = c.firsts;
        expected.push_front("kept");
        EXPECT_EQ(firsts, expected) << c.text;
        EXPECT_EQ(seconds, c.seconds) << c.text;
    }
}

// Accepted and refused time-scale texts; every refusal leaves "1s" and 1.
TEST(CurveFileExporterCommon, ParseVcdTimeScale)
{
    struct cCase
    {
        const char* text;
        bool ok;
        const char* scale;
        double factor;
    };
    const std::vector<cCase> cases{
        {"", true, "", 0.0},
        {"auto", true, "", 0.0},
        {"10ns", true, "10ns", 1e-8},
        {"10 ns", true, "10 ns", 1e-8},
        {"1.5 US", true, "1.5 US", 1.5e-6},
        {"1s", true, "1s", 1.0},
        {"100ps ", true, "100ps ", 1e-10},
        {"2.5e3fs", true, "2.5e3fs", 2.5e-12},
        {"1 Ms", true, "1 Ms", 1e-3},
        {"0ns", false, "1s", 1.0},
        {"-1ns", false, "1s", 1.0},
        {"10", false, "1s", 1.0},
        {"10 ns x", false, "1s", 1.0},
        {"10min", false, "1s", 1.0},
        {"ns", false, "1s", 1.0},
        {"Auto", false, "1s", 1.0},
        {" 10ns", false, "1s", 1.0},
        {"1e400s", false, "1s", 1.0},
    };
    for (const cCase& c : cases) {
        cCurveFileExporterCommonOptions options;
        options.mVcdTimeScale = "old";
        options.mVcdTimeScaleFactor = 42.0;
        EXPECT_EQ(options.parseVcdTimeScale(c.text), c.ok) << c.text;
        EXPECT_EQ(options.mVcdTimeScale, c.scale) << c.text;
        EXPECT_DOUBLE_EQ(options.mVcdTimeScaleFactor, c.factor) << c.text;
    }
}

// The unit a decade below the step, as 1, 10 or 100 of a unit (a step of 5 gives "1s",
// not "1000ms"), bounded by 1 fs and 100 s.
TEST(CurveFileExporterCommon, VcdTimeScaleFromStep)
{
    struct cCase
    {
        double step;
        double factor;
        const char* text;
    };
    const std::vector<cCase> cases{
        {1e-17, 1e-15, "1fs"},   {1e-16, 1e-15, "1fs"},   {1e-14, 1e-15, "1fs"},
        {2e-14, 1e-14, "10fs"},  {1e-13, 1e-14, "10fs"},  {5e-13, 1e-13, "100fs"},
        {1e-12, 1e-13, "100fs"}, {3e-12, 1e-12, "1ps"},   {1e-9, 1e-10, "100ps"},
        {2e-9, 1e-9, "1ns"},     {2.5e-9, 1e-9, "1ns"},   {1e-8, 1e-9, "1ns"},
        {7e-8, 1e-8, "10ns"},    {1e-6, 1e-7, "100ns"},   {4e-6, 1e-6, "1us"},
        {1e-3, 1e-4, "100us"},   {2e-3, 1e-3, "1ms"},     {0.5, 0.1, "100ms"},
        {1.0, 0.1, "100ms"},     {2.0, 1.0, "1s"},        {5.0, 1.0, "1s"},
        {10.0, 1.0, "1s"},       {50.0, 1.0, "1s"},       {100.0, 10.0, "10s"},
        {500.0, 10.0, "10s"},    {1000.0, 100.0, "100s"}, {1e6, 100.0, "100s"},
        {0.0, 0.0, ""},          {-1.0, 0.0, ""},
    };
    const cCurveFileExporterCommonOptions options;
    for (const cCase& c : cases) {
        double factor = -1.0;
        std::string text = "old";
        options.computeVcdTimeScaleFactor(c.step, factor, text);
        EXPECT_EQ(factor, c.factor) << c.step;
        EXPECT_EQ(text, c.text) << c.step;
    }
    cCurveFileExporterCommonOptions set;
    set.setVcdTimeScaleFactor(2.5e-9);
    EXPECT_EQ(set.mVcdTimeScale, "1ns");
    EXPECT_EQ(set.mVcdTimeScaleFactor, 1e-9);
}

}  // namespace curve_file_exporter_common_test
