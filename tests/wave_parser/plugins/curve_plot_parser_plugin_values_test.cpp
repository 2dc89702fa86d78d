// Tests of loading curve values from a reader/writer plug-in: the iterator, block and copy
// strategies, their order and fall-through, and the blocks and types each refuses.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plugin_test_support.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_variable.h"

namespace curve_plot_parser_plugin_values_test
{

namespace
{

using qvtest::intProp;
using qvtest::scriptedCurve;
using qvtest::scriptedFile;
using qvtest::scriptedSection;

constexpr int word_copy = 14;
constexpr int word_blocks = 15;
constexpr int word_open_iterator = 16;
constexpr int word_next_value = 18;

std::vector<char> bytesOf(const std::vector<double>& values)
{
    std::vector<char> bytes(values.size() * sizeof(double));
    std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

class cPluginValueTest : public qvtest::cPluginTest
{
protected:
    // Reads a kind-49 file whose one section holds the curve (its x axis "t" first) and
    // loads the curve; the load's result.
    qv3::returnCode load(const qvtest::cCurve& curve)
    {
        script.files["live"] = scriptedFile(
            true, {scriptedSection("s", {scriptedCurve("t", {0, 1, 2}, true), curve})});
        registerScript();
        EXPECT_EQ(parse("live"), qv3::returnCode::ok);
        qv3::cCurvePlotDataSection& s = section();
        EXPECT_EQ(s.mVariables.size(), 1u);
        script.calls.fill(0);
        return s.mVariables[0].loadDataFromDb(nullptr, s, 0, false);
    }
    qv3::cCurvePlotVariable& curve() { return section().mVariables[0]; }
};

// Each strategy fills a double curve; the iterator is asked first, then the blocks, then the
// copy, and an iterator that delivers nothing is released before the next one is asked.
TEST_F(cPluginValueTest, StrategiesInOrder)
{
    struct cCase
    {
        const char* what;
        std::vector<int> wordsOff;
        bool emptyIterator;
        std::vector<int> calledWords;  // among 14, 15, 16
    };
    const std::vector<cCase> cases = {
        {"iterator", {}, false, {word_open_iterator}},
        {"empty iterator, then blocks", {}, true, {word_open_iterator, word_blocks}},
        {"blocks", {word_open_iterator}, false, {word_blocks}},
        {"copy", {word_open_iterator, word_blocks}, false, {word_copy}},
        {"empty iterator, no blocks, copy", {word_blocks}, true, {word_open_iterator, word_copy}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        data.clear();
        script.words.fill(true);
        for (const int word : c.wordsOff)
            script.words[static_cast<std::size_t>(word)] = false;
        qvtest::cCurve v = scriptedCurve("v", {1.5, -2.0, 3.25});
        if (c.emptyIterator)
            v.iteratorValues.clear();
        ASSERT_EQ(load(v), qv3::returnCode::ok);
        EXPECT_EQ(values(curve()), (std::vector<double>{1.5, -2.0, 3.25}));
        for (const int word : {word_copy, word_blocks, word_open_iterator}) {
            const bool expected =
                std::find(c.calledWords.begin(), c.calledWords.end(), word) != c.calledWords.end();
            EXPECT_EQ(script.calls[static_cast<std::size_t>(word)] != 0, expected) << word;
        }
        EXPECT_EQ(script.openIterators, 0);
        data.unregisterAllPlugins(logger);
    }
}

// An iterator record of another value type than 10 gives NaN in a double curve; the x
// record handed to the plug-in is always null (the script answers the end otherwise).
TEST_F(cPluginValueTest, IteratorRecordOfOtherTypeGivesNaN)
{
    qvtest::cCurve v = scriptedCurve("v", {1.0, 2.0, 3.0});
    v.iteratorValues[1].dataType = qv_wp_data_int;
    ASSERT_EQ(load(v), qv3::returnCode::ok);
    const std::vector<double> loaded = values(curve());
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(loaded[0], 1.0);
    EXPECT_TRUE(std::isnan(loaded[1]));
    EXPECT_EQ(loaded[2], 3.0);
    EXPECT_EQ(script.calls[word_next_value], 4);
}

// Blocks that the block strategy refuses fall through to the copy.
TEST_F(cPluginValueTest, RefusedBlocksFallThroughToTheCopy)
{
    struct cCase
    {
        const char* what;
        int interfaceType;
        void (*spoil)(qvtest::cCurve&);
        std::vector<int> copyCodes;
    };
    const std::vector<cCase> cases = {
        {"partial element",
         qv_wp_data_double,
         [](qvtest::cCurve& c) { c.yBlock.resize(c.yBlock.size() - 3); },
         {qv_wp_data_double}},
        {"x block with a double curve",
         qv_wp_data_double,
         [](qvtest::cCurve& c) {
             c.hasXBlock = true;
             c.xBlock = c.yBlock;
         },
         {qv_wp_data_double}},
        {"other code",
         qv_wp_data_double,
         [](qvtest::cCurve& c) { c.blockCode = qv_wp_data_float; },
         {qv_wp_data_double}},
        {"failed blocks",
         qv_wp_data_double,
         [](qvtest::cCurve& c) { c.blockResult = 1; },
         {qv_wp_data_double}},
        // Parameterized: 3 x values, but only 2 y values.
        {"x and y counts differ",
         qv_wp_data_double_parameterized_double,
         [](qvtest::cCurve& c) {
             c.blockCode = qv_wp_data_double_parameterized_double;
             c.hasXBlock = true;
             c.xBlock = bytesOf({0, 1, 2});
             c.yBlock = bytesOf({5, 6});
         },
         {qv_wp_data_double_parameterized_double}},
        // Parameterized without x block: copied as code 16.
        {"parameterized without x block",
         qv_wp_data_double_parameterized_double,
         [](qvtest::cCurve& c) { c.blockCode = qv_wp_data_double_parameterized_double; },
         {qv_wp_data_double_parameterized_double}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        data.clear();
        script.words.fill(true);
        script.words[word_open_iterator] = false;
        qvtest::cCurve v = scriptedCurve("v", {1, 2, 3}, false, c.interfaceType);
        c.spoil(v);
        if (c.interfaceType == qv_wp_data_double_parameterized_double) {
            // 3 pairs: x values then y values.
            v.copyBytes = bytesOf({0, 1, 2, 7, 8, 9});
        }
        ASSERT_EQ(load(v), qv3::returnCode::ok);
        EXPECT_EQ(script.calls[word_blocks], 1);
        EXPECT_EQ(script.files["live"].sections[0].curves[1].copyCodes, c.copyCodes);
        if (c.interfaceType == qv_wp_data_double) {
            EXPECT_EQ(values(curve()), (std::vector<double>{1, 2, 3}));
        } else {
            const double* x = curve().doubleValues();
            ASSERT_NE(x, nullptr);
            EXPECT_EQ(std::vector<double>(x, x + 6), (std::vector<double>{0, 1, 2, 7, 8, 9}));
        }
        data.unregisterAllPlugins(logger);
    }
}

// Parameterized blocks: all x values, then all y values.
TEST_F(cPluginValueTest, ParameterizedBlocks)
{
    qvtest::cCurve v = scriptedCurve("p", {}, false, qv_wp_data_double_parameterized_double);
    v.properties.push_back(intProp(qv_wp_prop_variable_number_of_values, 2));
    v.blockCode = qv_wp_data_double_parameterized_double;
    v.hasXBlock = true;
    v.xBlock = bytesOf({0.5, 1.5});
    v.yBlock = bytesOf({10, 20});
    script.words[word_open_iterator] = false;
    ASSERT_EQ(load(v), qv3::returnCode::ok);
    EXPECT_EQ(curve().getNumberOfValues(), 2u);
    const double* x = curve().doubleValues();
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(std::vector<double>(x, x + 4), (std::vector<double>{0.5, 1.5, 10, 20}));
    EXPECT_EQ(script.calls[word_copy], 0);
}

// Interleaved logic vectors (type 75) load only as blocks, never through the copy.
TEST_F(cPluginValueTest, LogicVectorsAreNeverCopied)
{
    qvtest::cCurve v = scriptedCurve("bus", {}, false, qv_wp_data_uint64_sparse_logic_vector);
    v.properties.push_back(intProp(qv_wp_prop_variable_number_of_values, 2));
    v.properties.push_back(intProp(qv_wp_prop_variable_string_data_size, 2));
    v.blockResult = 1;
    v.copyBytes.assign(64, '1');
    script.words[word_open_iterator] = false;
    EXPECT_NE(load(v), qv3::returnCode::ok);
    EXPECT_EQ(script.calls[word_blocks], 1);
    EXPECT_EQ(script.calls[word_copy], 0);
}

// A failed copy leaves no values; a section no plug-in section points at loads nothing.
TEST_F(cPluginValueTest, FailuresLeaveNoValues)
{
    qvtest::cCurve v = scriptedCurve("v", {1, 2, 3});
    v.copyResult = 5;
    script.words[word_open_iterator] = false;
    script.words[word_blocks] = false;
    EXPECT_NE(load(v), qv3::returnCode::ok);
    EXPECT_EQ(curve().getNumberOfValues(), 0u);

    qv3::cCurvePlotParserPlugin& plugin = data.mPlugins.back();
    qv3::cFileDbSupport other("other", qv3::fileDbSupport::db_plugin_db_access);
    qv3::cCurvePlotDataSection stranger("x", other, 1);
    qv3::cCurvePlotVariable item;
    EXPECT_FALSE(plugin.loadSweepVariableDataDbAccess(&stranger, 0, item));
    EXPECT_FALSE(plugin.loadVariableDataDbAccess(&stranger, 0, item));
    EXPECT_FALSE(plugin.loadVariableDataDbAccess(&section(), 7, item));
    EXPECT_FALSE(plugin.readDoubleParameterizedDoubleFromIteratorToTmpData(nullptr, 3));
}

}  // namespace

}  // namespace curve_plot_parser_plugin_values_test
