// The container's search for sweep variables and curves by expression.
#include "wave_parser/curves/model/curve_plot_data_file.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/logging/qv_logger.h"
#include "base/logging/qv_logger_call_back.h"
#include "wave_parser/expressions/language/waveform_expression.h"

namespace curve_search_test
{

using qv3::cCurvePlotDataFile;
using qv3::cCurvePlotDataSection;
using cPairs = std::vector<std::pair<unsigned, unsigned>>;

class cSearchMessages : public qv3::cQvLoggerCallBack
{
public:
    void loggerCallBackVirtualLogMessage(unsigned level, const std::string& text) override
    {
        messages.emplace_back(level, text);
    }
    std::vector<std::pair<unsigned, std::string>> messages;
};

// Two sections "tran" and "ac" of two sweep variables and three curves each (indices 0 and
// 1 are the sweep variables, 2 to 4 the curves): v(in) and v(out) in volts, i(r1) in
// amperes.
class cCurveSearchFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        logger.setLoggerCallBack(&receiver);
        const auto* seconds = container.addType("time", qv3::curvePlotProperties::data_double,
                                                qv3::curvePlotDataType::unit_second);
        const auto* volts = container.addType("V", qv3::curvePlotProperties::data_double,
                                              qv3::curvePlotDataType::unit_volt);
        const auto* amperes = container.addType("I", qv3::curvePlotProperties::data_double,
                                                qv3::curvePlotDataType::unit_ampere);
        for (const char* name : {"tran", "ac"}) {
            cCurvePlotDataSection* section = container.addDataSection(name, "");
            static_cast<void>(section->addSweepVariable(seconds, "temp", 0));
            static_cast<void>(section->addSweepVariable(seconds, "time", 0));
            static_cast<void>(section->addVariable(volts, "v(in)"));
            static_cast<void>(section->addVariable(volts, "v(out)"));
            static_cast<void>(section->addVariable(amperes, "i(r1)"));
            sections.push_back(section);
        }
    }
    cPairs search(cCurvePlotDataSection* section, const std::string& text)
    {
        cPairs pairs{{99, 99}};
        container.findMatchingCurves(logger, section, text, pairs);
        return pairs;
    }

    cSearchMessages receiver;
    qv3::cQvLogger logger;
    cCurvePlotDataFile container;
    std::vector<cCurvePlotDataSection*> sections;
};

TEST_F(cCurveSearchFixture, FindsVariablesByExpression)
{
    const unsigned first = sections[0]->mSectionId;
    const unsigned second = sections[1]->mSectionId;
    ASSERT_NE(first, second);
    const std::string volt = sections[0]->mVariables[0].getUnitStr();
    ASSERT_FALSE(volt.empty());
    struct cSearchRow
    {
        std::string text;
        bool onlyFirstSection;
        cPairs pairs;
    };
    const cSearchRow rows[] = {
        {"prop_variable_name == \"v(out)\"", true, {{first, 3}}},
        {"prop_variable_name == \"v(*\"",
         false,
         {{first, 2}, {first, 3}, {second, 2}, {second, 3}}},
        {"prop_variable_name =~ \"t.*\"", true, {{first, 0}, {first, 1}}},
        {"prop_variable_y_axis_unit == \"" + volt + "\" && prop_section_name == \"tr*\"",
         false,
         {{first, 2}, {first, 3}}},
        {"prop_section_identifier == " + std::to_string(second) +
             " && prop_variable_y_axis_type_index == " +
             std::to_string(sections[1]->mVariables[2].getType()->mTypeIndex),
         false,
         {{second, 4}}},
        {"prop_variable_name", false, {}},
        {"1", true, {{first, 0}, {first, 1}, {first, 2}, {first, 3}, {first, 4}}},
    };
    for (const cSearchRow& row : rows) {
        EXPECT_EQ(search(row.onlyFirstSection ? sections[0] : nullptr, row.text), row.pairs)
            << row.text;
    }
    EXPECT_TRUE(receiver.messages.empty());
}

TEST_F(cCurveSearchFixture, UnparsableTextLogsAndFindsNothing)
{
    EXPECT_TRUE(search(nullptr, "prop_variable_name == (").empty());
    ASSERT_EQ(receiver.messages.size(), 1u);
    EXPECT_EQ(receiver.messages[0],
              (std::pair<unsigned, std::string>(3, "Failed to parse search expression.")));
    cCurvePlotDataFile empty;
    cPairs pairs{{1, 1}};
    empty.findMatchingCurves(logger, nullptr, "1", pairs);
    EXPECT_TRUE(pairs.empty());
}

// The parsed expression is copied for every variable: a name that one variable's
// evaluation would replace by its value stays a name for the next.
TEST_F(cCurveSearchFixture, EveryVariableMeetsTheSameExpression)
{
    const unsigned first = sections[0]->mSectionId;
    EXPECT_EQ(
        search(sections[0], "prop_variable_name == \"i(r1)\" || prop_variable_name == \"temp\""),
        (cPairs{{first, 0}, {first, 4}}));
}

// A variable without a data type has no unit nor type index: those of the variable tested
// before it (i(r1)) do not select it.
TEST_F(cCurveSearchFixture, VariableWithoutTypeKeepsNoEarlierUnit)
{
    cCurvePlotDataSection* section = sections[0];
    static_cast<void>(section->addVariable(nullptr, "untyped"));
    const unsigned first = section->mSectionId;
    const qv3::cCurvePlotVariable& current = section->mVariables[2];
    EXPECT_EQ(search(section, "prop_variable_y_axis_unit == \"" + current.getUnitStr() + "\""),
              (cPairs{{first, 4}}));
    EXPECT_EQ(search(section, "prop_variable_y_axis_type_index == " +
                                  std::to_string(current.getType()->mTypeIndex)),
              (cPairs{{first, 4}}));
    EXPECT_EQ(search(section, "prop_variable_name == \"untyped\""), (cPairs{{first, 5}}));
    EXPECT_TRUE(receiver.messages.empty());
}

}  // namespace curve_search_test
