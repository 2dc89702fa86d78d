// The data browser's settings: range and value rules, the grouping order with entry type 37
// (round trip, orders that are no permutation, damaged records), rule order, filters by
// name and the rebuild of the rules from open data (the nested DC sweep ngspice wrote).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "support/raw_data_base.h"
#include "support/temporary_directory.h"
#include "viewer_settings_test_support.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/plugins/curve_plot_parser_options.h"
#include "wave_parser/readers/nutmeg/curve_plot_parser_nutmeg.h"

namespace browser_settings_test
{

using browserConfiguration::wxFilterRules;
using browserConfiguration::wxNumericalFilter;
using viewerSettingsTest::bytesFromSettingsFile;
using viewerSettingsTest::decodeWithRecordReader;
using viewerSettingsTest::loadBrowserRecord;
using viewerSettingsTest::saveToSettingsFile;
using viewerSettingsTest::storedBytes;

const double browserTestNaN = std::numeric_limits<double>::quiet_NaN();

std::vector<std::string> browserRuleNames(const std::vector<wxFilterRules>& rules)
{
    std::vector<std::string> names;
    for (const wxFilterRules& rule : rules)
        names.push_back(rule.name);
    return names;
}

// "text" for a shown value, "-text" for a hidden one, in list order.
std::vector<std::string> browserRuleValues(const wxFilterRules& rule)
{
    std::vector<std::string> values;
    for (const auto& [text, shown] : rule.values)
        values.push_back(shown ? text : "-" + text);
    return values;
}

// ---- rules ---------------------------------------------------------------------------------

struct cBrowserRangeCase
{
    const char* what;
    std::vector<double> bounds;
    double re;
    double im;
    bool passes;
};

TEST(BrowserFilterRules, RangeChecks)
{
    const double n = browserTestNaN;
    const cBrowserRangeCase cases[] = {
        {"1..3: lower end", {1, 3}, 1, n, true},
        {"1..3: upper end", {1, 3}, 3, n, true},
        {"1..3: above", {1, 3}, 3.5, n, false},
        {"1..3: below", {1, 3}, 0.99, n, false},
        {"1..3: NaN", {1, 3}, n, n, true},
        {"3..1 is a gap: inside", {3, 1}, 2, n, false},
        {"3..1: its ends", {3, 1}, 1, n, true},
        {"3..1: other end", {3, 1}, 3, n, true},
        {"3..1: below", {3, 1}, 0, n, true},
        {"3..1: above", {3, 1}, 5, n, true},
        {"only a minimum", {1}, -100, n, true},
        {"no bounds", {}, 1e300, 1e300, true},
        {"imaginary bounds, real value", {n, n, 0, 1}, 7, n, true},
        {"imaginary bounds, inside", {n, n, 0, 1}, 7, 0.5, true},
        {"imaginary bounds, outside", {n, n, 0, 1}, 7, 2, false},
        {"both parts, real fails first", {0, 1, 0, 1}, 2, 0.5, false},
        {"a fifth value is ignored", {0, 1, 0, 1, 0}, 0.5, 0.5, true},
    };
    for (const cBrowserRangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        wxNumericalFilter filter;
        filter.set(c.bounds);
        EXPECT_EQ(filter.checkVerifiesRule(c.re, c.im), c.passes);
        wxFilterRules rule("vdd");
        EXPECT_TRUE(rule.setParameterFilter(c.bounds));
        EXPECT_EQ(rule.checkVerifiesRule("never met", c.re, c.im), c.passes);
    }
    wxNumericalFilter filter;
    filter.set({1, 2, 3, 4});
    filter.set({5});
    EXPECT_EQ(filter.realMinimum, 5);
    EXPECT_TRUE(std::isnan(filter.realMaximum) && std::isnan(filter.imaginaryMaximum));
    filter.clear();
    EXPECT_TRUE(std::isnan(filter.realMinimum));
}

// Value lists with shown flags: unique non-empty texts in the order met; a hidden value
// fails whatever its range, a shown one still has to pass it; switching all and clearing.
TEST(BrowserFilterRules, ValueListsWithShownFlags)
{
    wxFilterRules rule("temp");
    EXPECT_TRUE(rule.flagAll);
    EXPECT_TRUE(rule.checkVerifiesRule("27", 27, browserTestNaN));
    EXPECT_TRUE(rule.addParameterFilter("27", true));
    EXPECT_TRUE(rule.addParameterFilter("85", false));
    EXPECT_FALSE(rule.addParameterFilter("85", true));
    EXPECT_FALSE(rule.addParameterFilter("", true));
    EXPECT_EQ(browserRuleValues(rule), (std::vector<std::string>{"27", "-85"}));
    EXPECT_EQ(rule.valueIndex.at("85"), 1u);

    EXPECT_FALSE(rule.checkVerifiesRule("85", 85, browserTestNaN));
    EXPECT_TRUE(rule.checkVerifiesRule("27", 27, browserTestNaN));
    EXPECT_TRUE(rule.addParameterFilter(std::vector<double>{0, 50}));
    EXPECT_FALSE(rule.checkVerifiesRule("85", 85, browserTestNaN));
    EXPECT_TRUE(rule.checkVerifiesRule("27", 27, browserTestNaN));
    EXPECT_FALSE(rule.checkVerifiesRule("-40", -40, browserTestNaN));
    EXPECT_TRUE(rule.setParameterFilter("85", true));
    EXPECT_FALSE(rule.checkVerifiesRule("85", 85, browserTestNaN));
    EXPECT_FALSE(rule.setParameterFilter("125", false));
    EXPECT_EQ(rule.values.size(), 2u);

    rule.setAll(false);
    EXPECT_FALSE(rule.flagAll);
    EXPECT_EQ(browserRuleValues(rule), (std::vector<std::string>{"-27", "-85"}));
    EXPECT_FALSE(rule.checkVerifiesRule("27", 27, browserTestNaN));
    EXPECT_TRUE(rule.checkVerifiesRule("30", 30, browserTestNaN));
    rule.clearFilterRule(false);
    EXPECT_TRUE(rule.flagAll);
    EXPECT_EQ(browserRuleValues(rule), (std::vector<std::string>{"27", "85"}));
    EXPECT_FALSE(rule.checkVerifiesRule("85", 85, browserTestNaN));
    rule.clearFilterRule(true);
    EXPECT_TRUE(rule.checkVerifiesRule("85", 85, browserTestNaN));

    const wxFilterRules copy = rule;
    rule.setParameterFilter("27", false);
    EXPECT_TRUE(copy.checkVerifiesRule("27", 27, browserTestNaN));
}

// ---- grouping order and entry type 37 -------------------------------------------------------------

TEST(BrowserConfiguration, GroupPriorities)
{
    const char* const texts[] = {"File name",
                                 "Section name",
                                 "Analysis type",
                                 "Section alter index",
                                 "Section run index or parameter",
                                 "Additional section index",
                                 "Additional sweep variable value",
                                 "Curve name"};
    wxBrowserConfiguration record;
    for (unsigned p = 0; p < 8; ++p) {
        EXPECT_EQ(record.getGroupPriority(p), p);
        EXPECT_EQ(record.getGroupPriorityAsString(p), texts[p]);
        EXPECT_EQ(wxBrowserConfiguration::browserPriorityToString(p), texts[p]);
    }
    EXPECT_EQ(wxBrowserConfiguration::browserPriorityToString(8), "");
    EXPECT_EQ(record.getGroupPriority(8), 7u);
    EXPECT_EQ(record.getGroupPriorityAsString(8), "");
    EXPECT_EQ(wxBrowserConfiguration::findGroupPriority("CURVE NAME"), 7u);
    EXPECT_EQ(wxBrowserConfiguration::findGroupPriority("section ALTER index"), 3u);
    EXPECT_EQ(wxBrowserConfiguration::findGroupPriority("curve"), 0xFFFFFFFFu);
    EXPECT_TRUE(record.checkPrioritiesAreStandard());

    EXPECT_FALSE(record.moveGroupPriorityUp(0));
    EXPECT_FALSE(record.moveGroupPriorityDown(7));
    EXPECT_FALSE(record.moveGroupPriorityUp(8));
    EXPECT_TRUE(record.moveGroupPriorityDown(6));
    EXPECT_FALSE(record.checkCurveNameIsBottomPriority());
    EXPECT_TRUE(record.checkFileNameIsTopPriority());
    EXPECT_TRUE(record.moveGroupPriorityUp(1));
    EXPECT_EQ(record.groupPriorities, (std::vector<std::uint32_t>{1, 0, 2, 3, 4, 5, 7, 6}));
    EXPECT_FALSE(record.checkPrioritiesAreStandard());
    record.setDefaults();
    EXPECT_TRUE(record.checkPrioritiesAreStandard());
    record.groupPriorities.clear();
    EXPECT_FALSE(record.checkFileNameIsTopPriority());
    EXPECT_FALSE(record.checkCurveNameIsBottomPriority());
}

// Entry type 37 through a scratch settings file: two stored fields, the rules and the flag
// not stored; an order read back that is no permutation of the eight levels gives the
// default order and marks the record to be saved.
TEST(BrowserConfiguration, StorageOfTheGroupingOrder)
{
    qvtest::cTemporaryDirectory folder;
    const std::string path = folder / "viewer_conf.db";
    wxBrowserConfiguration saved;
    saved.groupPriorities = {7, 6, 5, 4, 3, 2, 1, 0};
    saved.reservedValue = 3000000000u;
    saved.setParameterFilter("vdd", "1.8", false);
    saved.copyToConfigToBeSaved();
    const std::uint64_t id = saveToSettingsFile(path, saved);
    {
        qvtest::cRawDataBase raw(path);
        std::string blob;
        ASSERT_TRUE(raw.getBlob("perm_data", static_cast<int64_t>(id), blob));
        EXPECT_EQ(decodeWithRecordReader(blob),
                  (std::vector<std::string>{"uint32s 8: 7 6 5 4 3 2 1 0", "uint32 3000000000"}));
    }
    wxBrowserConfiguration loaded;
    loaded.copyToConfigToBeSaved();
    ASSERT_TRUE(loadBrowserRecord(loaded, bytesFromSettingsFile(path, 37)));
    EXPECT_EQ(loaded.groupPriorities, saved.groupPriorities);
    EXPECT_EQ(loaded.reservedValue, 3000000000u);
    EXPECT_FALSE(loaded.flagToBeSaved);
    EXPECT_TRUE(loaded.runParameterRules.empty());
    EXPECT_EQ(wxBrowserConfiguration::getDbType(), 37);

    struct cOrderCase
    {
        const char* what;
        std::vector<std::uint32_t> stored;
    };
    const cOrderCase refused[] = {
        {"three levels", {0, 1, 2}},
        {"a level twice", {0, 1, 2, 3, 4, 5, 6, 6}},
        {"an unknown level", {0, 1, 2, 3, 4, 5, 6, 9}},
        {"nine levels", {0, 1, 2, 3, 4, 5, 6, 7, 0}},
        {"none", {}},
    };
    for (const cOrderCase& c : refused) {
        SCOPED_TRACE(c.what);
        wxBrowserConfiguration stored;
        stored.groupPriorities = c.stored;
        stored.reservedValue = 5;
        wxBrowserConfiguration back;
        ASSERT_TRUE(loadBrowserRecord(back, storedBytes(stored)));
        EXPECT_TRUE(back.checkPrioritiesAreStandard());
        EXPECT_EQ(back.groupPriorities.size(), 8u);
        EXPECT_EQ(back.getGroupPriority(3), 3u);
        EXPECT_TRUE(back.flagToBeSaved);
        EXPECT_EQ(back.reservedValue, 5u);
    }
}

// Every cut and a thousand random byte flips of a stored record: each loads into a valid
// order, and saving and loading again gives the same bytes.
TEST(BrowserConfiguration, DamagedRecordsLoadAndReloadEqual)
{
    wxBrowserConfiguration record;
    record.groupPriorities = {1, 0, 2, 3, 4, 6, 5, 7};
    record.reservedValue = 42;
    const std::string bytes = storedBytes(record);
    std::vector<std::string> damaged;
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
        damaged.push_back(bytes.substr(0, cut));
    std::mt19937_64 random(77031);
    for (int flip = 0; flip < 1000; ++flip) {
        std::string flipped = bytes;
        const std::size_t at = random() % flipped.size();
        flipped[at] = static_cast<char>(flipped[at] ^ static_cast<char>(1 + random() % 255));
        damaged.push_back(flipped);
    }
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE("damaged record " + std::to_string(i));
        wxBrowserConfiguration loaded;
        const bool read = loadBrowserRecord(loaded, damaged[i]);
        std::vector<std::uint32_t> sorted = loaded.groupPriorities;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
        if (!read) {
            EXPECT_TRUE(loaded.flagToBeSaved);
        }
        const std::string saved = storedBytes(loaded);
        wxBrowserConfiguration reloaded;
        ASSERT_TRUE(loadBrowserRecord(reloaded, saved));
        EXPECT_FALSE(reloaded.flagToBeSaved);
        EXPECT_EQ(storedBytes(reloaded), saved);
        if (HasFailure())
            return;
    }
}

// ---- rule order and filters by name ---------------------------------------------------------

TEST(BrowserConfiguration, RuleOrderAndFiltersByName)
{
    wxBrowserConfiguration record;
    for (const char* name : {"p", "q", "r"})
        record.sweepVariableRules.emplace_back(name);
    record.sweepVariableRules[0].addParameterFilter("1", false);
    EXPECT_TRUE(record.setSweepVariableOrder({"q", "p"}));
    EXPECT_EQ(browserRuleNames(record.sweepVariableRules),
              (std::vector<std::string>{"q", "p", "r"}));
    EXPECT_EQ(browserRuleValues(record.sweepVariableRules[1]), std::vector<std::string>{"-1"});
    EXPECT_TRUE(record.setSweepVariableOrder({"r", "r", "q"}));
    EXPECT_EQ(browserRuleNames(record.sweepVariableRules),
              (std::vector<std::string>{"r", "q", "p"}));
    EXPECT_FALSE(record.setSweepVariableOrder({}));
    EXPECT_EQ(browserRuleNames(record.sweepVariableRules),
              (std::vector<std::string>{"r", "q", "p"}));

    for (const char* name : {"p", "q"})
        record.runParameterRules.emplace_back(name);
    EXPECT_TRUE(record.setRunParameterOrder({"s"}));
    EXPECT_EQ(browserRuleNames(record.runParameterRules),
              (std::vector<std::string>{"s", "p", "q"}));
    EXPECT_TRUE(record.runParameterRules[0].values.empty());
    EXPECT_FALSE(record.moveRunParameterUp(0));
    EXPECT_FALSE(record.moveRunParameterDown(2));
    EXPECT_TRUE(record.moveRunParameterDown(0));
    EXPECT_TRUE(record.moveSweepVariableUp(2));
    EXPECT_EQ(browserRuleNames(record.runParameterRules),
              (std::vector<std::string>{"p", "s", "q"}));
    EXPECT_EQ(browserRuleNames(record.sweepVariableRules),
              (std::vector<std::string>{"r", "p", "q"}));

    // A filter on a value never met makes the value (and the rule) at once.
    EXPECT_TRUE(record.setParameterFilter("vdd", "3.3", false));
    EXPECT_TRUE(record.setParameterFilter("vdd", "3.3", true));
    EXPECT_TRUE(record.setParameterFilter("vdd", "", false));
    EXPECT_EQ(browserRuleValues(record.runParameterRules.back()), std::vector<std::string>{"3.3"});
    EXPECT_TRUE(record.setSweepVariableFilter("temp", "85", false));
    EXPECT_TRUE(record.setSweepVariableFilter("temp", std::vector<double>{0, 50}));
    EXPECT_TRUE(record.setParameterFilter("p", std::vector<double>{1, 3}));
    EXPECT_EQ(record.runParameterRules[0].numericalFilter.realMaximum, 3);
    const unsigned temp = 3;
    ASSERT_EQ(record.sweepVariableRules[temp].name, "temp");
    EXPECT_FALSE(record.checkVerifiesSweepFilterRules("85", 85, browserTestNaN, {temp}, 0));
    EXPECT_FALSE(record.checkVerifiesSweepFilterRules("85", {temp}, 0));
    EXPECT_FALSE(record.checkVerifiesSweepFilterRules("60", 60, browserTestNaN, {temp}, 0));
    EXPECT_TRUE(record.checkVerifiesSweepFilterRules("60", {temp}, 0));
    EXPECT_TRUE(record.checkVerifiesSweepFilterRules("85", 85, browserTestNaN, {temp}, 1));
    EXPECT_TRUE(record.checkVerifiesSweepFilterRules("85", 85, browserTestNaN, {17}, 0));

    // Run parameters as (name, value) pairs: their texts are the values' default stream form.
    std::vector<bool> found(1, false);
    record.insertRunParameters({{"p", 2.5}, {"", 1}, {"w", 1e-6}}, found);
    EXPECT_EQ(found, (std::vector<bool>{true, false, false, false, true}));
    EXPECT_EQ(browserRuleValues(record.runParameterRules[4]), std::vector<std::string>{"1e-06"});
    EXPECT_TRUE(record.checkVerifiesParameterFilterRules({{"p", 2.5}, {"w", 1e-6}}, {0, 4}));
    EXPECT_FALSE(record.checkVerifiesParameterFilterRules({{"p", 3.5}, {"w", 1e-6}}, {0, 4}));
    EXPECT_TRUE(record.checkVerifiesParameterFilterRules({{"p", 3.5}, {"w", 1e-6}}, {0, 4}, 1));
    EXPECT_TRUE(record.checkVerifiesParameterFilterRules({{"p", 3.5}}, {0, 4}));
    record.setParameterFilter("w", "1e-06", false);
    EXPECT_FALSE(record.checkVerifiesParameterFilterRules({{"p", 2.5}, {"w", 1e-6}}, {0, 4}, 1));

    record.clearRules();
    EXPECT_TRUE(record.runParameterRules[4].values.empty());
    EXPECT_EQ(record.runParameterRules[0].numericalFilter.realMaximum, 3);
    EXPECT_EQ(record.runParameterRules.size(), 5u);
    record.removeAllRules();
    EXPECT_TRUE(record.runParameterRules.empty() && record.sweepVariableRules.empty());
}

// ---- rules from open data ----------------------------------------------------------------------

// Reads a SPICE3 raw file of tests/data/nutmeg into the container, sweep matrices on, and
// loads the sweep variables' values.
void readBrowserNutmegFixture(qv3::cCurvePlotDataFile& container, const std::string& name)
{
    qv3::cCurvePlotParserOptions options;
    options.setFlagParseSweepMatrices(true);
    qv3::cCurvePlotParserNutmeg reader(container, options);
    ASSERT_EQ(reader.parseFile(std::string(QV_TEST_DATA_DIR) + "/nutmeg/" + name),
              qv3::returnCode::ok);
    qv3::cCurvePlotDataSection& section = container.mDataSections.back();
    for (unsigned s = 0; s < section.mSweepVariables.size(); ++s)
        ASSERT_EQ(section.mSweepVariables[s].loadDataFromDb(&options, section, s, true),
                  qv3::returnCode::ok);
}

// A run parameter of kind 2 added to a section.
void addBrowserRunParameter(qv3::cCurvePlotDataSection& section, const std::string& name,
                            double value)
{
    section.mStepParameters.push_back(section.mProperties.addProperty(
        qv3::curvePlotProperties::property_run_parameter, name, value));
}

// ngspice's nested DC sweep gives a rule for the stepped source and one for the x axis with
// the display texts of their values; a plain sweep adds none; run parameters of two
// sections share a rule; filters survive a rebuild while a section still names the rule;
// closing the last such section drops the rule with its filters.
TEST(BrowserConfiguration, RulesRebuiltFromOpenData)
{
    qv3::cCurvePlotDataFile container;
    readBrowserNutmegFixture(container, "dc_nested_binary.raw");
    if (HasFatalFailure())
        return;
    qv3::cCurvePlotDataSection& nested = container.mDataSections.back();
    ASSERT_EQ(nested.mSweepVariables.size(), 2u);

    wxBrowserConfiguration record;
    record.insertSweepVariables(container);
    EXPECT_EQ(browserRuleNames(record.sweepVariableRules),
              (std::vector<std::string>{"v(bias)", "v(v-sweep)"}));
    EXPECT_EQ(browserRuleValues(record.sweepVariableRules[0]),
              (std::vector<std::string>{"0", "0.5", "1", "1.5", "2"}));
    EXPECT_EQ(browserRuleValues(record.sweepVariableRules[1]),
              (std::vector<std::string>{"0", "0.25", "0.5", "0.75", "1"}));
    EXPECT_TRUE(record.runParameterRules.empty());

    // The value 1 of the stepped source hidden: its tree level drops the value, the x axis
    // rule is not touched.
    record.setSweepVariableFilter("v(bias)", "1", false);
    double re = 0;
    double im = 0;
    const std::string one = nested.mSweepVariables[0].getValueAsString(nested, 2, re, im);
    EXPECT_FALSE(record.checkVerifiesSweepFilterRules(one, re, im, {0, 1}, 0));
    EXPECT_TRUE(record.checkVerifiesSweepFilterRules(one, re, im, {0, 1}, 1));

    readBrowserNutmegFixture(container, "dc_binary.raw");
    if (HasFatalFailure())
        return;
    qv3::cCurvePlotDataSection& plain = container.mDataSections.back();
    ASSERT_EQ(plain.mSweepVariables.size(), 1u);
    addBrowserRunParameter(nested, "temp", 27);
    addBrowserRunParameter(plain, "temp", 85);
    addBrowserRunParameter(plain, "vdd", 1.8);
    plain.mProperties.addProperty(qv3::curvePlotProperties::property_temperature, 25.0);
    plain.mStepParameters.push_back(plain.mProperties.getNbOfProperties() - 1);
    plain.mStepParameters.push_back(1000);
    record.insertSweepVariables(container);
    EXPECT_EQ(browserRuleNames(record.sweepVariableRules),
              (std::vector<std::string>{"v(bias)", "v(v-sweep)"}));
    EXPECT_EQ(browserRuleValues(record.sweepVariableRules[0]),
              (std::vector<std::string>{"0", "0.5", "-1", "1.5", "2"}));
    EXPECT_EQ(browserRuleNames(record.runParameterRules),
              (std::vector<std::string>{"temp", "vdd"}));
    EXPECT_EQ(browserRuleValues(record.runParameterRules[0]),
              (std::vector<std::string>{"27", "85"}));

    record.setParameterFilter("temp", "85", false);
    EXPECT_TRUE(record.checkVerifiesParameterFilterRules(nested, {0}, {0}));
    EXPECT_FALSE(record.checkVerifiesParameterFilterRules(plain, {0, 1}, {0, 1}));
    EXPECT_TRUE(record.checkVerifiesParameterFilterRules(plain, {1, 2, 3}, {1, 0, 0}));
    EXPECT_TRUE(record.checkVerifiesParameterFilterRules(plain, {0}, {9}));

    // Closing the nested section drops the sweep rules and its run-parameter value stays
    // in the shared rule; closing the plain one too drops everything.
    container.mDataSections.pop_front();
    record.insertSweepVariables(container);
    EXPECT_TRUE(record.sweepVariableRules.empty());
    EXPECT_EQ(browserRuleValues(record.runParameterRules[0]),
              (std::vector<std::string>{"27", "-85"}));
    container.mDataSections.clear();
    record.insertSweepVariables(container);
    EXPECT_TRUE(record.runParameterRules.empty());
}

}  // namespace browser_settings_test
