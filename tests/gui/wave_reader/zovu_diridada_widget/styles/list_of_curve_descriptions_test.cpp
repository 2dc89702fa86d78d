// The list of curve descriptions: its groups, the single-curve count, closing marked
// sections, the curve-list text in its XML form (exact lines, groups, well-formed for any
// name: xmllint and the viewer's XML reader read it back) and its expression form (read
// back by the expression parser).
#include "gui/wave_reader/zovu_diridada_widget/styles/list_of_curve_descriptions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "base/logging/qv_logger.h"
#include "../support/curve_description_test_support.h"
#include "parsers/csv/lmz_wave_xml_parser.h"
#include "wave_parser/expressions/language/waveform_expression_parser.h"
#include "wave_parser/writers/curve_file_exporter_common_options.h"

namespace list_of_curve_descriptions_test
{

using curveDescriptionTest::textLines;
using listOfCurveDescriptions::sweep_permutation_table;
using qv3::cCurvePlotDataSection;

std::string curveListSectionLine(const cCurvePlotDataSection& section)
{
    std::string line;
    qv3::cCurveFileExporterCommonOptions::createDndSectionString(&section, line);
    return line;
}

// Sections held in memory: "alpha" (one sweep variable; curves c0, c1, c2 in volts and an
// 8-bit bus, then c4), "matrix" (sweep variables time (0, 1) and vdd (1 .. 4); curve w) and
// "triple" (no sweep variable; three curves).
class CurveLists : public ::testing::Test
{
protected:
    CurveLists()
    {
        mAlpha = &mData.inMemory("alpha", mData.folder / "alpha.csv");
        mData.addMemorySweep(*mAlpha, "time", {0, 1});
        for (const char* name : {"c0", "c1", "c2"})
            mData.addMemoryCurve(*mAlpha, name, {1, 2});
        mData.addMemoryCurve(
            *mAlpha, "bus", {},
            mData.container.addType("b",
                                    qv3::curvePlotProperties::data_interleaved_sparse_logic_vector,
                                    qv3::curvePlotDataType::unit_volt, 8));
        mData.addMemoryCurve(*mAlpha, "c4", {1, 2});
        mMatrix = &mData.inMemory("matrix", mData.folder / "matrix.csv");
        mData.addMemorySweep(*mMatrix, "time", {0, 1});
        mData.addMemorySweep(*mMatrix, "vdd", {1, 2, 3, 4});
        mData.addMemoryCurve(*mMatrix, "w", {1, 2, 3, 4, 5, 6, 7, 8});
        mTriple = &mData.inMemory("triple", mData.folder / "triple.csv");
        for (const char* name : {"t0", "t1", "t2"})
            mData.addMemoryCurve(*mTriple, name, {1});
    }

    std::string xml(const wxListOfCurveDescriptions& list,
                    const sweep_permutation_table* table = nullptr, bool* result = nullptr)
    {
        std::string out = "stale";
        const bool written =
            table == nullptr ? list.createDndCurveListString(0, out, false, false, nullptr, 4711)
                             : list.createDndCurveListStringImpl(out, false, false, table, 4711);
        if (result != nullptr)
            *result = written;
        return out;
    }
    std::string attributes(const cCurvePlotDataSection& section)
    {
        return "section_id=\"" + std::to_string(section.mSectionId) + "\" section=\"" +
               qv3::cCurveFileExporterCommonOptions::escapeXmlAttribute(
                   section.completeName(false)) +
               "\"";
    }

    curveDescriptionTest::cSections mData;
    qv3::cQvLogger mLogger;
    cCurvePlotDataSection* mAlpha = nullptr;
    cCurvePlotDataSection* mMatrix = nullptr;
    cCurvePlotDataSection* mTriple = nullptr;
};

// Every element form once, one section per group so that the order is fixed.
TEST_F(CurveLists, TextLinesOfEveryElementForm)
{
    wxListOfCurveDescriptions list;
    list.addSection(mTriple);
    list.addCurve(mAlpha, 2, mLogger);
    list.addCurve(mAlpha, 3, mLogger);
    list.addCurve(mAlpha, 7, mLogger);  // past the curves: no line
    list.addCurve(mMatrix, 0, {1, 0}, {0, 3}, mLogger);
    list.addCurve(mMatrix, 0, {}, {}, mLogger);
    list.instanceNames.insert("top.x1");
    bool written = false;
    EXPECT_EQ(textLines(xml(list, nullptr, &written)),
              (std::vector<std::string>{
                  "<?xml version=\"1.0\" ?>",
                  "<qv_lmzwave_curve_list instance_id=\"4711\" >",
                  curveListSectionLine(*mTriple),
                  "<curve " + attributes(*mTriple) + " name=\"*\" />",
                  curveListSectionLine(*mAlpha),
                  "<curve " + attributes(*mAlpha) + " name=\"c2\" index=\"3\" unit=\"V\" />",
                  "<curve " + attributes(*mAlpha) +
                      " name=\"bus\" index=\"4\" unit=\"V\" bus_width=\"8\" />",
                  curveListSectionLine(*mMatrix),
                  "<curve " + attributes(*mMatrix) +
                      " name=\"w vs time - vdd=4\" index=\"2\" unit=\"V\" sweep_var_perm=\"[1,0]\" "
                      "sweep_var_indices=\"[0,3]\" />",
                  "<curve " + attributes(*mMatrix) + " name=\"w\" index=\"2\" unit=\"V\"  />",
                  "<instance name=\"top.x1\" />",
                  "</qv_lmzwave_curve_list>",
              }));
    EXPECT_TRUE(written);
    EXPECT_EQ(xml(list).back(), '\n');
}

// What each group writes: whole sections swallow earlier single curves but not later ones,
// a section is announced once, a section whose curves are all skipped is still announced,
// and curves with sweep indices need the clipboard's permutation of their section.
TEST_F(CurveLists, GroupsAndSectionLines)
{
    const auto countLines = [this](const wxListOfCurveDescriptions& list,
                                   const sweep_permutation_table* table, const std::string& start) {
        int n = 0;
        for (const std::string& line : textLines(xml(list, table)))
            n += line.rfind(start, 0) == 0;
        return n;
    };
    struct cCase
    {
        const char* what;
        std::function<void(wxListOfCurveDescriptions&)> fill;
        bool withTable;
        int sections;
        int curves;
    };
    const std::vector<cCase> cases = {
        {"section after its curves",
         [&](wxListOfCurveDescriptions& l) {
             l.addCurve(mAlpha, 0, mLogger);
             l.addCurve(mAlpha, 1, {0}, mLogger);
             l.addSection(mAlpha);
         },
         true, 1, 1},
        {"curve after its section",
         [&](wxListOfCurveDescriptions& l) {
             l.addSection(mAlpha);
             l.addCurve(mAlpha, 1, mLogger);
         },
         false, 1, 2},
        {"one section in two groups",
         [&](wxListOfCurveDescriptions& l) {
             l.addCurve(mMatrix, 0, mLogger);
             l.addCurve(mMatrix, 0, {1, 0}, {1, 1}, mLogger);
         },
         false, 1, 2},
        {"only a curve past the end",
         [&](wxListOfCurveDescriptions& l) { l.addCurve(mAlpha, 5, mLogger); }, false, 1, 0},
        {"sweep indices without clipboard",
         [&](wxListOfCurveDescriptions& l) {
             l.addCurve(mMatrix, 0, {1, 2}, mLogger);
         },
         false, 0, 0},
        {"sweep indices with the section's permutation",
         [&](wxListOfCurveDescriptions& l) {
             l.addCurve(mMatrix, 0, {1, 2}, mLogger);
             l.addCurve(mMatrix, 0, {0, 0}, mLogger);
         },
         true, 1, 2},
        {"sweep indices of a section without permutation",
         [&](wxListOfCurveDescriptions& l) { l.addCurve(mAlpha, 0, {1}, mLogger); }, true, 1, 0},
        {"empty section",
         [&](wxListOfCurveDescriptions& l) {
             l.addSection(mData.container.addDataSection("empty", mData.folder / "empty.csv"));
         },
         false, 1, 1},
    };
    const sweep_permutation_table table = {{mMatrix, {0, 1}}};
    for (const cCase& c : cases) {
        wxListOfCurveDescriptions list;
        c.fill(list);
        const sweep_permutation_table* given = c.withTable ? &table : nullptr;
        EXPECT_EQ(countLines(list, given, "<section"), c.sections) << c.what;
        EXPECT_EQ(countLines(list, given, "<curve"), c.curves) << c.what;
        const std::vector<std::string> lines = textLines(xml(list, given));
        if (c.curves > 0) {
            EXPECT_EQ(lines[2].rfind("<section", 0), 0u) << c.what;  // announced first
        }
    }

    wxListOfCurveDescriptions cut;
    cut.addCurve(mMatrix, 0, {1, 2}, mLogger);
    const std::vector<std::string> lines = textLines(xml(cut, &table));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[3], "<curve " + attributes(*mMatrix) +
                            " name=\"w vs vdd - time=1\" index=\"2\" unit=\"V\" "
                            "sweep_var_perm=\"[0,1]\" sweep_var_indices=\"[1,2]\" />");
}

TEST_F(CurveLists, ExpressionFormWritesTheFirstUsableItem)
{
    cCurvePlotDataSection* quoted = &mData.inMemory("say \"hi\"", mData.folder / "quoted.csv");
    mData.addMemorySweep(*quoted, "time", {0});
    mData.addMemoryCurve(*quoted, "q", {1});
    cCurvePlotDataSection* empty =
        mData.container.addDataSection("none", mData.folder / "none.csv");
    const std::string alpha = mAlpha->completeName(false);
    const std::string matrix = mMatrix->completeName(false);
    struct cCase
    {
        const char* what;
        std::function<void(wxListOfCurveDescriptions&)> fill;
        bool oneBased;
        bool withTable;
        std::string expected;  // "" for nothing written
    };
    const std::vector<cCase> cases = {
        {"curve index 4", [&](auto& l) { l.addCurve(mAlpha, 4, mLogger); }, false, false,
         "waveform(\"" + alpha + "\", 5)"},
        {"whole section",
         [&](auto& l) {
             l.addSection(mTriple);
             l.addCurve(mAlpha, 1, mLogger);
         },
         false, false, "waveform(\"" + mTriple->completeName(false) + "\", 1)"},
        {"empty section and a bad index passed over",
         [&](auto& l) {
             l.addSection(empty);
             l.addCurve(mAlpha, 9, mLogger);
             l.addCurve(mAlpha, 1, mLogger);
         },
         false, false, "waveform(\"" + alpha + "\", 2)"},
        {"quoted section name passed over",
         [&](auto& l) {
             l.addCurve(quoted, 0, mLogger);
             l.addCurve(mMatrix, 0, {1, 0}, {0, 3}, mLogger);
         },
         false, false, "waveform(\"" + matrix + "\", 1, [1,0],[0,3])"},
        {"one-based vectors",
         [&](auto& l) {
             l.addCurve(mMatrix, 0, {1, 0}, {0, 3}, mLogger);
         },
         true, false, "waveform(\"" + matrix + "\", 1, [2,1],[1,4])"},
        {"sweep indices with the clipboard's permutation",
         [&](auto& l) {
             l.addCurve(mMatrix, 0, {0, 3}, mLogger);
         },
         false, true, "waveform(\"" + matrix + "\", 1, [1,0],[0,3])"},
        {"sweep indices without permutation of their section",
         [&](auto& l) { l.addCurve(mAlpha, 2, {1}, mLogger); }, true, true,
         "waveform(\"" + alpha + "\", 3, [2])"},
        {"sweep indices without clipboard",
         [&](auto& l) {
             l.addCurve(mMatrix, 0, {0, 3}, mLogger);
         },
         false, false, ""},
        {"only a quoted name", [&](auto& l) { l.addSection(quoted); }, false, false, ""},
        {"nothing", [](auto&) {}, false, false, ""},
    };
    const sweep_permutation_table table = {{mMatrix, {1, 0}}};
    for (const cCase& c : cases) {
        wxListOfCurveDescriptions list;
        c.fill(list);
        std::string out = "stale";
        const bool written =
            c.withTable ? list.createDndCurveListStringImpl(out, true, c.oneBased, &table, 1)
                        : list.createDndCurveListString(0, out, true, c.oneBased, nullptr, 1);
        EXPECT_EQ(out, c.expected) << c.what;
        EXPECT_EQ(written, !c.expected.empty()) << c.what;
    }
}

// The expression parser reads the section name back unchanged, whatever it holds besides
// double quotes and line ends.
TEST_F(CurveLists, ExpressionFormReadsBack)
{
    for (const char* name : {"R&D <run> 'one'", "a,b)(c", "back\\slash [1]", "  spaced  "}) {
        cCurvePlotDataSection& section = mData.inMemory(name, mData.folder / "any.csv");
        mData.addMemorySweep(section, "time", {0});
        mData.addMemoryCurve(section, "v", {1});
        wxListOfCurveDescriptions list;
        list.addCurve(&section, 0, mLogger);
        std::string out;
        ASSERT_TRUE(list.createDndCurveListString(0, out, true, false, nullptr, 0)) << name;
        qv3::cWaveformExpressionParser parser;
        qv3::cWaveformExpression tree;
        ASSERT_TRUE(parser.parseString(out, tree)) << out;
        ASSERT_EQ(tree.operands().size(), 2u) << out;
        EXPECT_EQ(tree.operands()[0].getOperator(), qv3::baseExpression::string_literal_type)
            << out;
        ASSERT_FALSE(tree.operands()[0].stringValues().empty());
        EXPECT_EQ(tree.operands()[0].stringValues()[0], section.completeName(false)) << out;
    }
}

TEST_F(CurveLists, JustOneCurveCounts)
{
    struct cCase
    {
        const char* what;
        std::function<void(wxListOfCurveDescriptions&)> fill;
        unsigned count;
        bool single;
    };
    const std::vector<cCase> cases = {
        {"nothing", [](auto&) {}, 0, false},
        {"whole section of three", [&](auto& l) { l.addSection(mTriple); }, 3, false},
        {"two curves of one section",
         [&](auto& l) {
             l.addCurve(mAlpha, 0, mLogger);
             l.addCurve(mAlpha, 1, mLogger);
         },
         2, false},
        {"a curve and an instance",
         [&](auto& l) {
             l.addCurve(mAlpha, 0, mLogger);
             l.instanceNames.insert("x1");
         },
         2, false},
        {"one instance", [](auto& l) { l.instanceNames.insert("x1"); }, 1, true},
        {"one curve", [&](auto& l) { l.addCurve(mAlpha, 2, mLogger); }, 1, true},
    };
    for (const cCase& c : cases) {
        wxListOfCurveDescriptions list;
        c.fill(list);
        unsigned count = 99;
        EXPECT_EQ(list.checkJustOneCurveDefined(count), c.single) << c.what;
        EXPECT_EQ(count, c.count) << c.what;
    }

    wxListOfCurveDescriptions cut;
    cut.addSection(mData.container.addDataSection("empty", mData.folder / "empty.csv"));
    cut.addCurve(mMatrix, 0, {1, 0}, {1, 3}, mLogger);
    unsigned count = 0;
    const cCurvePlotDataSection* section = nullptr;
    unsigned index = 9;
    std::vector<unsigned> permutation = {7};
    std::vector<unsigned> indices;
    EXPECT_TRUE(cut.checkJustOneCurveDefined(count, section, index, permutation, indices));
    EXPECT_EQ(section, mMatrix);
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(permutation, (std::vector<unsigned>{1, 0}));
    EXPECT_EQ(indices, (std::vector<unsigned>{1, 3}));
}

// Marked sections leave all four section groups; instance names stay.
TEST_F(CurveLists, MarkedSectionsAreDropped)
{
    wxListOfCurveDescriptions list;
    list.addSection(mAlpha);
    list.addSection(mTriple);
    list.addCurve(mMatrix, 0, mLogger);
    list.addCurve(mAlpha, 0, {1}, mLogger);
    list.addCurve(mAlpha, 0, {0}, {1}, mLogger);
    list.instanceNames.insert("top");
    mAlpha->mDbSupport->mFlagMarked = true;  // its data file is marked
    mMatrix->setFlagMustClose(true);
    list.closeAllThatIsMarked();
    EXPECT_EQ(list.wholeSections, (std::set<cCurvePlotDataSection*>{mTriple}));
    EXPECT_TRUE(list.curveIndices.empty());
    EXPECT_TRUE(list.curvesWithIndices.empty());
    EXPECT_TRUE(list.curvesWithPermAndIndices.empty());
    EXPECT_EQ(list.instanceNames.size(), 1u);
    const std::string text = xml(list);
    EXPECT_EQ(text.find("section_id=\"" + std::to_string(mAlpha->mSectionId) + "\""),
              std::string::npos);
    list.clear();
    unsigned count = 5;
    EXPECT_FALSE(list.checkJustOneCurveDefined(count));
    EXPECT_EQ(count, 0u);
}

// Section, curve and sweep-variable names, paths and instance names holding &, <, >, " and '
// (and a name crafted to add an attribute) give a text that xmllint accepts and the viewer's XML reader reads back
// exactly.
TEST_F(CurveLists, TextIsWellFormedWhateverTheNames)
{
    const std::string sectionName = "R&D <\"tran\"> 'one'";
    const std::string path = mData.folder / "R&D/run's \"x\" <1>.raw";
    cCurvePlotDataSection& section = mData.inMemory(sectionName, path);
    mData.addMemorySweep(section, "t<ime>", {0, 1});
    mData.addMemorySweep(section, "v&dd", {1, 2});
    const std::vector<std::string> names = {"a&b",  "x<y>z",         "say \"hi\"",
                                            "it's", "v\" extra=\"1", "plain"};
    for (const std::string& name : names)
        mData.addMemoryCurve(section, name, {1, 2, 3, 4});

    wxListOfCurveDescriptions list;
    list.addSection(mAlpha);
    for (unsigned i = 0; i < names.size(); ++i)
        list.addCurve(&section, i, mLogger);
    list.addCurve(&section, 0, {1, 1}, mLogger);
    list.addCurve(&section, 1, {1, 0}, {0, 1}, mLogger);
    list.instanceNames.insert("top.<i1>&\"x\"'");
    const sweep_permutation_table table = {{&section, {0, 1}}};
    const std::string text = xml(list, &table);

    EXPECT_EQ(curveDescriptionTest::xmllintVerdict(mData.folder, text), "") << text;
    qv3::cLmzWaveXmlParser reader;
    ASSERT_TRUE(reader.parseXmlString(text)) << text;
    EXPECT_EQ(reader.instanceId, 4711u);
    ASSERT_EQ(reader.sections.size(), 2u);
    ASSERT_EQ(reader.curves.size(), 1u + names.size() + 2u);
    ASSERT_EQ(reader.instances.size(), 1u);
    EXPECT_EQ(reader.instances[0].name, "top.<i1>&\"x\"'");

    int found = 0;
    for (unsigned i = 0; i < reader.curves.size(); ++i) {
        const qv3::lmzWaveXmlParser::cCurve& curve = reader.curves[i];
        EXPECT_TRUE(curve.properties.empty()) << curve.name;  // no attribute was added
        const int position = reader.findSectionIndexForCurve(i);
        ASSERT_GE(position, 0) << curve.name;
        const qv3::lmzWaveXmlParser::cSection& read = reader.sections[position];
        if (curve.sectionId != section.mSectionId)
            continue;
        ++found;
        EXPECT_EQ(read.name, section.completeName(false));
        EXPECT_EQ(curve.sectionName, section.completeName(false));
        EXPECT_EQ(read.file, path);
        EXPECT_EQ(read.nbSweepVariables, 2u);
        EXPECT_EQ(curve.unit, "V");
        if (i <= names.size()) {
            EXPECT_EQ(curve.name, names[i - 1]);
        }
    }
    EXPECT_EQ(found, static_cast<int>(names.size()) + 2);
    const qv3::lmzWaveXmlParser::cCurve& cut = reader.curves.back();
    EXPECT_EQ(cut.name, "x<y>z vs t<ime> - v&dd=2");
    EXPECT_EQ(cut.index, 3u);
    EXPECT_EQ(cut.sweepVarPerm, (std::vector<std::uint32_t>{1, 0}));
    EXPECT_EQ(cut.sweepVarIndices, (std::vector<std::uint32_t>{0, 1}));
}

}  // namespace list_of_curve_descriptions_test
