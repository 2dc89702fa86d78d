// The browser tree's building pass over SPICE3 raw fixtures read through the reader front
// end and over sections made in memory: levels by the default priorities, run texts in every
// mode, filter rules and "..." rows, lone file rows, curve hierarchies and their names.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "gui/wave_reader/zovu_diridada_widget/browser/browser_tree_test_support.h"

namespace browser_tree_building_test
{

using qvBrowserTreeTest::checkBrowserTreeInvariants;

class BrowserTreeBuildingTest : public qvBrowserTreeTest::cBrowserTreeWindowTest
{
protected:
    void appendAndCheck()
    {
        tree->appendNewSections();
        EXPECT_EQ(checkBrowserTreeInvariants(*tree), "") << dump();
    }

    // Two sections of the file "runs.raw", runs 1 and 2, each with the run parameters given.
    void addRuns(const std::vector<std::vector<std::pair<std::string, double>>>& runs)
    {
        unsigned index = 1;
        for (const auto& parameters : runs) {
            qv3::cCurvePlotDataSection& section = addSection("runs.raw", {"v(out)"});
            section.mStepIndex = index++;
            for (const auto& parameter : parameters)
                section.pushBackStepParameter(parameter.first, parameter.second);
        }
    }
};

struct cFixtureCase
{
    const char* file;
    const char* rows;
};

// Default priorities: one file item per data file; sections told apart only by their
// additional index get one item each; a sweep matrix gives one item per value of the outer
// sweep variable; curves hang right below the lowest used level.
TEST_F(BrowserTreeBuildingTest, DefaultPrioritiesOverTheFixtures)
{
    const cFixtureCase cases[] = {
        {"tran_binary.raw", "+ tran_binary.raw [section file name]\n"
                            "  v(in) [curve name]\n"
                            "  v(out) [curve name]\n"
                            "  i(v1) [curve name]\n"},
        {"ac_binary.raw", "+ ac_binary.raw [section file name]\n"
                          "  v(in) [curve name]\n"
                          "  v(out) [curve name]\n"
                          "  i(v1) [curve name]\n"
                          "  db(v(out)) [curve name]\n"},
        {"plots_binary.raw", "+ plots_binary.raw [section file name]\n"
                             "  + section (1) [additional index]\n"
                             "    v(out) [curve name]\n"
                             "    i(v1) [curve name]\n"
                             "  + section (2) [additional index]\n"
                             "    v(in) [curve name]\n"
                             "    v(out) [curve name]\n"
                             "    i(v1) [curve name]\n"
                             "  + section (3) [additional index]\n"
                             "    v(in) [curve name]\n"
                             "    v(out) [curve name]\n"
                             "    i(v1) [curve name]\n"},
        {"loop_binary.raw", "+ loop_binary.raw [section file name]\n"
                            "  + section (1) [additional index]\n"
                            "    v(in) [curve name]\n"
                            "    v(out) [curve name]\n"
                            "    i(v1) [curve name]\n"
                            "  + section (2) [additional index]\n"
                            "    v(in) [curve name]\n"
                            "    v(out) [curve name]\n"
                            "    i(v1) [curve name]\n"
                            "  + section (3) [additional index]\n"
                            "    v(in) [curve name]\n"
                            "    v(out) [curve name]\n"
                            "    i(v1) [curve name]\n"},
        {"dc_nested_binary.raw", "+ dc_nested_binary.raw [section file name]\n"
                                 "  + v(bias)=0 [sweep value]\n"
                                 "    v(in) [curve name]\n"
                                 "    v(mid) [curve name]\n"
                                 "    i(v1) [curve name]\n"
                                 "    i(v2) [curve name]\n"
                                 "  + v(bias)=0.5 [sweep value]\n"
                                 "    v(in) [curve name]\n"
                                 "    v(mid) [curve name]\n"
                                 "    i(v1) [curve name]\n"
                                 "    i(v2) [curve name]\n"
                                 "  + v(bias)=1 [sweep value]\n"
                                 "    v(in) [curve name]\n"
                                 "    v(mid) [curve name]\n"
                                 "    i(v1) [curve name]\n"
                                 "    i(v2) [curve name]\n"
                                 "  + v(bias)=1.5 [sweep value]\n"
                                 "    v(in) [curve name]\n"
                                 "    v(mid) [curve name]\n"
                                 "    i(v1) [curve name]\n"
                                 "    i(v2) [curve name]\n"
                                 "  + v(bias)=2 [sweep value]\n"
                                 "    v(in) [curve name]\n"
                                 "    v(mid) [curve name]\n"
                                 "    i(v1) [curve name]\n"
                                 "    i(v2) [curve name]\n"},
    };
    std::string all;
    for (const cFixtureCase& fixture : cases) {
        SCOPED_TRACE(fixture.file);
        open(fixture.file);
        // Nothing shows until the side panel asks.
        if (all.empty()) {
            EXPECT_TRUE(tree->getRows().empty());
        }
        appendAndCheck();
        all += fixture.rows;
        EXPECT_EQ(dump(), all);
    }
    for (const qv3::cCurvePlotDataSection& section : container.mDataSections)
        EXPECT_TRUE(tree->checkSectionIsShown(section)) << section.mSectionId;
    // Curve rows stand for their curve and sweep cut.
    const auto& rows = tree->getRows();
    qv3::cCurvePlotDataSection* section = nullptr;
    int curve = -1;
    ASSERT_TRUE(rows[2].checkDefinesCurve(section, curve));
    EXPECT_EQ(section->mVariables[static_cast<unsigned>(curve)].mName, "v(out)");
    const std::string text = dump();
    const size_t bias = text.find("v(bias)=1.5");
    ASSERT_NE(bias, std::string::npos);
    const unsigned row = static_cast<unsigned>(std::count(text.begin(), text.begin() + bias, '\n'));
    ASSERT_TRUE(rows[row + 1].checkDefinesCurve(section, curve));
    EXPECT_EQ(rows[row + 1].mSweepIndices, (std::vector<unsigned>{3, 0}));
}

TEST_F(BrowserTreeBuildingTest, ASectionWhoseItemsExistAddsNothingAndIsShown)
{
    open("tran_binary.raw");
    appendAndCheck();
    const std::string before = dump();
    qv3::cCurvePlotDataSection& again =
        addSection(container.mDataSections.front().mDbSupport->mPath, {"v(out)", "v(new)"});
    appendAndCheck();
    EXPECT_EQ(dump(), before);
    EXPECT_TRUE(tree->checkSectionIsShown(again));
}

TEST_F(BrowserTreeBuildingTest, RunTextsByMode)
{
    struct cModeCase
    {
        zovuDiridadaConfiguration::browser_parameter_type mode;
        const char* rows;
    };
    const cModeCase cases[] = {
        {zovuDiridadaConfiguration::browser_run_indices, "+ runs.raw [section file name]\n"
                                                         "  + run 1 [step index]\n"
                                                         "    v(out) [curve name]\n"
                                                         "  + run 2 [step index]\n"
                                                         "    v(out) [curve name]\n"},
        {zovuDiridadaConfiguration::browser_run_indices_and_values,
         "+ runs.raw [section file name]\n"
         "  + run 1, vdd = 1.8,temp = 27 [step index]\n"
         "    v(out) [curve name]\n"
         "  + run 2, vdd = 1.8,temp = 50 [step index]\n"
         "    v(out) [curve name]\n"},
        {zovuDiridadaConfiguration::browser_parameter_values,
         "+ runs.raw [section file name]\n"
         "  + vdd = 1.8,temp = 27 [step index]\n"
         "    v(out) [curve name]\n"
         "  + vdd = 1.8,temp = 50 [step index]\n"
         "    v(out) [curve name]\n"},
        // A later run that shares the first value is placed below the existing item.
        {zovuDiridadaConfiguration::browser_parameter_hierarchy, "+ runs.raw [section file name]\n"
                                                                 "  + vdd = 1.8 [step index]\n"
                                                                 "    + temp = 27 [step index]\n"
                                                                 "      v(out) [curve name]\n"
                                                                 "    + temp = 50 [step index]\n"
                                                                 "      v(out) [curve name]\n"},
    };
    addRuns({{{"vdd", 1.8}, {"temp", 27}}, {{"vdd", 1.8}, {"temp", 50}}});
    for (const cModeCase& mode : cases) {
        SCOPED_TRACE(mode.mode);
        configuration.browserParameterType = mode.mode;
        // A changed setting rebuilds the tree.
        tree->configurationChanged();
        EXPECT_EQ(checkBrowserTreeInvariants(*tree), "");
        EXPECT_EQ(dump(), mode.rows);
    }
}

// A run whose first step parameter is no run parameter: its index alone, or an empty text.
TEST_F(BrowserTreeBuildingTest, RunWithoutRunParameters)
{
    addRuns({{}});
    configuration.browserParameterType = zovuDiridadaConfiguration::browser_parameter_values;
    tree->configurationChanged();
    EXPECT_EQ(dump(), "+ runs.raw [section file name]\n"
                      "  +  [step index]\n"
                      "    v(out) [curve name]\n");
    configuration.browserParameterType = zovuDiridadaConfiguration::browser_run_indices_and_values;
    tree->configurationChanged();
    EXPECT_EQ(dump(), "+ runs.raw [section file name]\n"
                      "  + run 1 [step index]\n"
                      "    v(out) [curve name]\n");
}

TEST_F(BrowserTreeBuildingTest, ParameterHierarchyNestsEveryRunParameter)
{
    configuration.browserParameterType = zovuDiridadaConfiguration::browser_parameter_hierarchy;
    tree->configurationChanged();
    addRuns({{{"a", 1}, {"b", 2}, {"c", 3}}, {{"a", 1}, {"b", 2}, {"c", 4}}});
    appendAndCheck();
    EXPECT_EQ(dump(), "+ runs.raw [section file name]\n"
                      "  + a = 1 [step index]\n"
                      "    + b = 2 [step index]\n"
                      "      + c = 3 [step index]\n"
                      "        v(out) [curve name]\n"
                      "      + c = 4 [step index]\n"
                      "        v(out) [curve name]\n");
    // A third run arriving in a later pass finds the shared items.
    addRuns({{{"a", 1}, {"b", 5}, {"c", 3}}});
    appendAndCheck();
    EXPECT_EQ(dump(), "+ runs.raw [section file name]\n"
                      "  + a = 1 [step index]\n"
                      "    + b = 2 [step index]\n"
                      "      + c = 3 [step index]\n"
                      "        v(out) [curve name]\n"
                      "      + c = 4 [step index]\n"
                      "        v(out) [curve name]\n"
                      "    + b = 5 [step index]\n"
                      "      + c = 3 [step index]\n"
                      "        v(out) [curve name]\n");
}

TEST_F(BrowserTreeBuildingTest, FilteredRunsShowOneDotsRowBehindTheShownOnes)
{
    configuration.browserParameterType = zovuDiridadaConfiguration::browser_parameter_values;
    tree->configurationChanged();
    ASSERT_TRUE(configuration.browserConfiguration.setParameterFilter("temp", "27", false));
    ASSERT_TRUE(configuration.browserConfiguration.setParameterFilter("temp", "-5", false));
    // Run 1 is left out; run 2 then goes in front of its "..."; run 3 adds no second one.
    addRuns({{{"temp", 27}}});
    appendAndCheck();
    EXPECT_EQ(dump(), "+ runs.raw [section file name]\n"
                      "  ... [dots]\n");
    addRuns({{{"temp", 50}}, {{"temp", -5}}});
    appendAndCheck();
    EXPECT_EQ(dump(), "+ runs.raw [section file name]\n"
                      "  + temp = 50 [step index]\n"
                      "    v(out) [curve name]\n"
                      "  ... [dots]\n");
}

TEST_F(BrowserTreeBuildingTest, SweepFiltersAndEmptySweepVariables)
{
    open("dc_nested_binary.raw");
    // Every value of the outer sweep variable hidden: one "..." and nothing below.
    qv3::cCurvePlotDataSection& section = container.mDataSections.back();
    ASSERT_EQ(section.mSweepVariables.size(), 2u);
    qv3::cCurvePlotSweepVariable& bias = section.mSweepVariables[0];
    ASSERT_EQ(bias.loadDataFromDb(nullptr, section, 0, true), qv3::returnCode::ok);
    for (std::uint64_t i = 0; i < bias.getNumberOfValues(); ++i)
        configuration.browserConfiguration.setSweepVariableFilter(
            bias.mName, bias.getValueAsString(section, i), false);
    appendAndCheck();
    EXPECT_EQ(dump(), "+ dc_nested_binary.raw [section file name]\n"
                      "  ... [dots]\n");

    // A sweep variable without values adds no level and no "...": the section would show
    // its file name alone, so it waits for a later pass.
    qv3::cCurvePlotDataSection& empty = addSection("empty.raw", {"v(x)"});
    empty.addSweepVariable(container.addType(), "temp", 0);
    appendAndCheck();
    EXPECT_EQ(dump(), "+ dc_nested_binary.raw [section file name]\n"
                      "  ... [dots]\n");
    EXPECT_FALSE(tree->checkSectionIsShown(empty));
}

TEST_F(BrowserTreeBuildingTest, LoneFileRowsForFilesWithoutShownSections)
{
    open("tran_binary.raw");
    container.findDbSupport("lone.raw");
    container.findDbSupport("toolbox", qv3::fileDbSupport::db_tool_box);
    container.findDbSupport("results", qv3::fileDbSupport::db_tool_box_results);
    appendAndCheck();
    appendAndCheck();
    const std::string text = dump();
    EXPECT_EQ(text.substr(text.size() - std::string("lone.raw [file name]\n").size()),
              "lone.raw [file name]\n");
    EXPECT_EQ(text.find("lone.raw"), text.rfind("lone.raw"));
    EXPECT_EQ(text.find("toolbox"), std::string::npos);
    EXPECT_EQ(text.find("results"), std::string::npos);
    qv3::cFileDbSupport* file = nullptr;
    ASSERT_TRUE(tree->getRows().back().checkDefinesFile(file));
    EXPECT_EQ(file, container.findDbSupportPtr("lone.raw"));
    EXPECT_TRUE(tree->checkFileIsShown(*file));
}

// The instance paths of the netlist: its top-level x lines and, recursively, those of the
// sub-circuits they name, joined by "." in lower case.
std::set<std::string> netlistInstancePaths(const std::string& path)
{
    std::ifstream in(path);
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> bodies;
    std::string current;  // the sub-circuit being read; "" at the top
    std::string line;
    while (std::getline(in, line)) {
        for (char& c : line)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.empty())
            continue;
        if (w[0] == ".subckt" && w.size() > 1)
            current = w[1];
        else if (w[0] == ".ends")
            current.clear();
        else if (w[0][0] == 'x' && w.size() > 1)
            bodies[current].emplace_back(w[0], w.back());
    }
    std::set<std::string> paths;
    std::function<void(const std::string&, const std::string&)> expand =
        [&](const std::string& prefix, const std::string& body) {
            for (const auto& instance : bodies[body]) {
                const std::string name =
                    prefix.empty() ? instance.first : prefix + "." + instance.first;
                paths.insert(name);
                expand(name, instance.second);
            }
        };
    expand("", "");
    return paths;
}

TEST_F(BrowserTreeBuildingTest, SubCircuitInstancesFollowTheNetlist)
{
    open("subckt_binary.raw");
    qv3::cCurvePlotDataSection& section = container.mDataSections.back();
    // Every scope its own instance, however small.
    section.mFlagCurveHierarchyComputed = false;
    static_cast<void>(section.createCurveHierarchy(0, false));
    appendAndCheck();
    EXPECT_EQ(dump(), "+ subckt_binary.raw [section file name]\n"
                      "  v(in) [curve name]\n"
                      "  v(n1) [curve name]\n"
                      "  v(out) [curve name]\n"
                      "  i(v1) [curve name]\n"
                      "  + xa [instance]\n"
                      "    v(mid) [curve name]\n"
                      "    + x1 [instance]\n"
                      "      v(m) [curve name]\n"
                      "    + x2 [instance]\n"
                      "      v(m) [curve name]\n"
                      "  + xb [instance]\n"
                      "    v(mid) [curve name]\n"
                      "    + x1 [instance]\n"
                      "      v(m) [curve name]\n"
                      "    + x2 [instance]\n"
                      "      v(m) [curve name]\n");
    std::set<std::string> shown;
    std::string name;
    for (unsigned row = 0; row < tree->getRows().size(); ++row) {
        ASSERT_TRUE(tree->createHierarchicalInstanceName(row, name));
        if (tree->getRows()[row].mType == zovuDiridadaBrowserTreeGrid::row_instance)
            shown.insert(name);
        else
            EXPECT_EQ(name, "");
    }
    EXPECT_EQ(shown, netlistInstancePaths(std::string(QV_TEST_DATA_DIR) + "/nutmeg/subckt.cir"));
    EXPECT_FALSE(tree->createHierarchicalInstanceName(1000, name));
    EXPECT_EQ(name, "");

    // Full hierarchical names: nothing shortened, the path is the row's own text.
    configuration.flagUseFullHierarchicalNames = true;
    tree->configurationChanged();
    const std::string full = dump();
    EXPECT_NE(full.find("+ xa.x1 [instance]\n      v(xa.x1.m) [curve name]"), std::string::npos)
        << full;
    const size_t at = full.find("xb.x2 [instance]");
    ASSERT_NE(at, std::string::npos);
    const unsigned row = static_cast<unsigned>(std::count(full.begin(), full.begin() + at, '\n'));
    ASSERT_TRUE(tree->createHierarchicalInstanceName(row, name));
    EXPECT_EQ(name, "xb.x2");
}

TEST_F(BrowserTreeBuildingTest, EmptyCurveNamesInHierarchicalAndFlatSections)
{
    qv3::cCurvePlotDataSection& hierarchical = addSection("h.raw", {"v(a)", "v(x1.b)", "", ""});
    static_cast<void>(hierarchical.createCurveHierarchy(0, false));
    qv3::cCurvePlotDataSection& flat = addSection("f.raw", {"v(a)", ""});
    appendAndCheck();
    const std::string text = dump();
    // In the hierarchy's order, which is its own.
    EXPECT_NE(text.find("\n  curve 2 [curve name]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n  curve 3 [curve name]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("+ f.raw [section file name]\n  v(a) [curve name]\n   [curve name]\n"),
              std::string::npos)
        << text;
    EXPECT_TRUE(tree->checkSectionIsShown(flat));
}

TEST(BrowserTreeNames, SimplifyCurveName)
{
    struct cNameCase
    {
        const char* name;
        const char* prefix;
        const char* result;
    };
    const cNameCase cases[] = {
        {"v(XA.X1.m)", "xa.x1", "v(m)"},                 // the case of the rest stays
        {"v(out)", "xa", "v(out)"},                      // no occurrence
        {"v(xa.mid)", "", "v(xa.mid)"},                  // no prefix
        {"v(x1.xarr[3].o)", "x1.xarr", "v(xarr[3].o)"},  // an indexed instance keeps its level
        {"v(xarr[3].o)", "xarr", "v(xarr[3].o)"},        // ... also without a parent level
        {"xa.x1", "xa.x1", ""},                          // ends inside the cut: what lies before
        {"v(xa)", "xa", "v("},
    };
    for (const cNameCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string prefix = c.prefix;
        EXPECT_EQ(
            wxZovuDiridadaBrowserTreeGrid::simplifyCurveName(c.name, prefix, prefix.size() + 1),
            c.result);
    }
}

}  // namespace browser_tree_building_test
