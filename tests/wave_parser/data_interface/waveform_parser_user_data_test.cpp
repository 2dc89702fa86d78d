// The waveform data function interface: sections and curves built by the caller, their
// properties and points, and clearing them again.
#include "wave_parser/data_interface/qv_waveform_parser_interface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/data_interface/qv_waveform_parser_entry_points.h"
#include "waveform_parser_test_support.h"

namespace waveform_parser_user_data_test
{

using qv3::cCurvePlotDataFile;
using qv3::cCurvePlotDataSection;
using qv3::cCurvePlotVariable;
using qv3::cQvWaveformParserInterface;
using cMessages = waveformParserTest::cWaveformTestMessages;
using waveformParserTest::collectWaveformTestMessage;
namespace codes = qv3::curvePlotProperties;

_qv_wp_prop_type textRecord(int id, const char* text, const char* name = nullptr)
{
    _qv_wp_prop_type record{};
    record.id = id;
    record.data_type = qv_wp_data_string;
    record.string_value = text;
    record.name = name;
    return record;
}

_qv_wp_prop_type integerRecord(int id, std::int64_t value, const char* name = nullptr)
{
    _qv_wp_prop_type record{};
    record.id = id;
    record.data_type = qv_wp_data_int;
    record.integer_value = value;
    record.name = name;
    return record;
}

class cWaveformUserDataFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(wp.registerLoggerCallback(&messages, &collectWaveformTestMessage), 0);
    }
    bool takeMessage(const std::string& text)
    {
        for (auto it = messages.begin(); it != messages.end(); ++it) {
            if (it->second == text) {
                messages.erase(it);
                return true;
            }
        }
        return false;
    }
    cCurvePlotDataSection* sectionOf(int id)
    {
        return data.findSectionFromId(static_cast<std::uint32_t>(id));
    }
    cCurvePlotVariable& curveOf(int id, int curve)
    {
        return sectionOf(id)->mVariables[static_cast<unsigned>(curve)];
    }
    // The points of a curve of types 29 to 32 read back through the iterator entries.
    std::vector<std::vector<double>> points(int id, int curve)
    {
        std::vector<std::vector<double>> out;
        void* handle = wp.curveValueIteratorDefine(id, curve);
        _qv_wp_value_type x{};
        _qv_wp_value_type y{};
        int position = 0;
        while (wp.curveValueIteratorReadNext(handle, &position, &x, &y) == 0)
            out.push_back({x.real_value, y.real_value, y.imag_value});
        static_cast<void>(wp.curveValueIteratorRelease(handle));
        return out;
    }

    cMessages messages;
    cCurvePlotDataFile data;
    cQvWaveformParserInterface wp{data};
};

TEST_F(cWaveformUserDataFixture, SectionsAndCurvesGetTheirDefaultNames)
{
    const int id = qv_fp_wp_add_section(&wp);
    EXPECT_EQ(id, 100);
    ASSERT_NE(sectionOf(id), nullptr);
    EXPECT_EQ(sectionOf(id)->name(), "section_100");
    EXPECT_EQ(sectionOf(id)->getDbType(), qv3::fileDbSupport::db_user_defined);
    EXPECT_EQ(qv_fp_wp_add_curve(&wp, id), 0);
    EXPECT_EQ(qv_fp_wp_add_curve(&wp, id), 1);
    EXPECT_EQ(curveOf(id, 0).mName, "curve_0");
    EXPECT_EQ(curveOf(id, 1).mName, "curve_1");
    EXPECT_EQ(curveOf(id, 1).getDataType(), codes::data_parameterized_double);
    EXPECT_EQ(wp.addSection("mine"), 101);
    EXPECT_EQ(sectionOf(101)->name(), "mine");

    // A section read from a file takes nothing.
    cCurvePlotDataSection* file = data.addDataSection("tran", "");
    const int fileId = static_cast<int>(file->mSectionId);
    const std::string refusal = "The section has not been defined using \"add_section\".";
    EXPECT_EQ(wp.addCurve(fileId), -1);
    EXPECT_TRUE(takeMessage(refusal));
    EXPECT_EQ(wp.clearCurves(fileId), 1);
    EXPECT_TRUE(takeMessage(refusal));
    EXPECT_EQ(wp.addCurve(fileId, "v", 0, "s", "V"), 1);
    EXPECT_TRUE(takeMessage(refusal));
    EXPECT_EQ(wp.addCurve(99, "v", 0, "s", "V"), qv_return_bad_index);
    EXPECT_EQ(wp.addCurve(id, "", 0, "s", "V"), 1);
    EXPECT_TRUE(takeMessage("Bad function arguments."));
    ASSERT_EQ(wp.addCurve(id, "i(r1)", 1, "s", "A"), 0);
    EXPECT_EQ(curveOf(id, 2).getDataType(), codes::data_parameterized_double_complex);
    EXPECT_EQ(curveOf(id, 2).getUnitIdentifier(), qv3::curvePlotDataType::unit_ampere);
    EXPECT_EQ(curveOf(id, 2).getXAxisUnitIdentifier(), qv3::curvePlotDataType::unit_second);
}

TEST_F(cWaveformUserDataFixture, PointsArriveAndAreCounted)
{
    const int id = wp.addSection();
    ASSERT_EQ(wp.addCurve(id), 0);
    const double pairs[] = {0.0, 1.0, 1.0, 2.5, 2.0, -1.0};
    EXPECT_EQ(wp.addPointsToCurve(id, 0, 0, pairs), 0);
    EXPECT_EQ(curveOf(id, 0).getNumberOfValues(), 0u);
    EXPECT_EQ(wp.addPointsToCurve(id, 0, -1, pairs), 1);
    EXPECT_TRUE(takeMessage("Bad function arguments."));
    EXPECT_EQ(wp.addPointsToCurve(id, 5, 1, pairs), qv_return_bad_index);
    EXPECT_TRUE(takeMessage("The curve index is invalid."));
    ASSERT_EQ(wp.addPointsToCurve(id, 0, 3, pairs), 0);
    EXPECT_EQ(points(id, 0),
              (std::vector<std::vector<double>>{{0, 1, 0}, {1, 2.5, 0}, {2, -1, 0}}));

    // After a change to single precision the points already there are converted, new ones
    // arrive as floats and all are counted.
    const _qv_wp_prop_type toFloat =
        integerRecord(qv_wp_prop_variable_data_type, qv_wp_data_float_parameterized_float);
    ASSERT_EQ(wp.addCurveProperty(id, 0, &toFloat), 0);
    EXPECT_EQ(curveOf(id, 0).getDataType(), codes::data_parameterized_float);
    const double more[] = {3.0, 0.1, 4.0, 4.5};
    ASSERT_EQ(wp.addPointsToCurve(id, 0, 2, more), 0);
    const auto read = points(id, 0);
    ASSERT_EQ(read.size(), 5u);
    EXPECT_EQ(read[1][1], 2.5);
    EXPECT_EQ(read[3][1], static_cast<double>(0.1f));
    EXPECT_EQ(read[4][0], 4.0);

    // A complex curve in single precision takes triples.
    const _qv_wp_prop_type toComplex =
        textRecord(qv_wp_prop_variable_data_type, "data_float_parameterized_float_complex");
    ASSERT_EQ(wp.addCurveProperty(id, 0, &toComplex), 0);
    const double triples[] = {5.0, 1.0, -1.0};
    ASSERT_EQ(wp.addPointsToCurve(id, 0, 1, triples), 0);
    const auto complexRead = points(id, 0);
    ASSERT_EQ(complexRead.size(), 6u);
    EXPECT_EQ(complexRead[5], (std::vector<double>{5, 1, -1}));
    EXPECT_EQ(complexRead[0], (std::vector<double>{0, 1, 0}));

    // A batch that does not fit (growth switched off) is reported, not dropped silently.
    curveOf(id, 0).allowGrowth = false;
    std::vector<double> many(3 * 100000, 1.0);
    EXPECT_EQ(wp.addPointsToCurve(id, 0, 100000, many.data()), 1);
    EXPECT_LT(curveOf(id, 0).getNumberOfValues(), 100006u);
    EXPECT_FALSE(messages.empty());

    // Points only go into curves of the caller's sections.
    cCurvePlotDataSection* file = data.addDataSection("tran", "");
    auto& fileCurve = file->mVariables[file->addVariable(
        data.addType("V", codes::data_parameterized_double, qv3::curvePlotDataType::unit_volt),
        "p")];
    fileCurve.allowGrowth = true;
    EXPECT_EQ(wp.addPointsToCurve(static_cast<int>(file->mSectionId), 0, 1, pairs), 1);
    EXPECT_EQ(fileCurve.getNumberOfValues(), 0u);
}

TEST_F(cWaveformUserDataFixture, CurvePropertiesByTable)
{
    const int id = wp.addSection();
    ASSERT_EQ(wp.addCurve(id), 0);
    struct cCase
    {
        const char* what;
        _qv_wp_prop_type record;
        int result;
        const char* message;
    };
    const std::vector<cCase> cases = {
        {"name", textRecord(qv_wp_prop_variable_name, "v(out)"), 0, nullptr},
        {"name as integer", integerRecord(qv_wp_prop_variable_name, 1), 1, nullptr},
        {"x unit by code", integerRecord(qv_wp_prop_variable_x_axis_unit, qv_wp_unit_seconds), 0,
         nullptr},
        {"y unit by text", textRecord(qv_wp_prop_variable_y_axis_unit, "volt"), 0, nullptr},
        {"data type 10", integerRecord(qv_wp_prop_variable_data_type, qv_wp_data_double), 1,
         "This data type is not supported."},
        {"data type unknown text", textRecord(qv_wp_prop_variable_data_type, "double"), 1,
         "This data type is not supported."},
        {"number of values", integerRecord(qv_wp_prop_variable_number_of_values, 3), 1,
         "This curve property can't be set."},
        {"scale", integerRecord(qv_wp_prop_variable_scale, 3), 1,
         "This curve property can't be set."},
        {"colour", textRecord(qv_wp_prop_variable_plot_color, "green"), 0, nullptr},
        {"named text", textRecord(qv_wp_prop_string, "b", "a"), 0, nullptr},
        {"nothing stored", integerRecord(qv_wp_prop_string, 1), 1, nullptr},
    };
    for (const cCase& c : cases) {
        messages.clear();
        EXPECT_EQ(wp.addCurveProperty(id, 0, &c.record), c.result) << c.what;
        if (c.message != nullptr)
            EXPECT_TRUE(takeMessage(c.message)) << c.what;
    }
    const cCurvePlotVariable& curve = curveOf(id, 0);
    EXPECT_EQ(curve.mName, "v(out)");
    EXPECT_EQ(curve.getXAxisUnitIdentifier(), qv3::curvePlotDataType::unit_second);
    EXPECT_EQ(curve.getUnitIdentifier(), qv3::curvePlotDataType::unit_volt);
    EXPECT_STREQ(wp.findCurveStringProperty(id, 0, "prop_variable_plot_color"), "green");
    EXPECT_EQ(wp.addCurveProperty(id, 1, &cases[0].record), 1);
    EXPECT_EQ(wp.addCurveProperty(id, -1, &cases[0].record), 1);
    EXPECT_EQ(qv_fp_wp_add_curve_property(&wp, id, 0, nullptr), 1);

    // Clearing brings back what addCurve gave, the points stay.
    const double pair[] = {1.0, 2.0};
    ASSERT_EQ(wp.addPointsToCurve(id, 0, 1, pair), 0);
    ASSERT_EQ(qv_fp_wp_clear_curve_properties(&wp, id, 0), 0);
    EXPECT_EQ(curve.mName, "curve_0");
    EXPECT_STREQ(wp.findCurveStringProperty(id, 0, "prop_variable_plot_color"), "");
    EXPECT_EQ(points(id, 0), (std::vector<std::vector<double>>{{1, 2, 0}}));
    ASSERT_EQ(qv_fp_wp_clear_curve_values(&wp, id, 0), 0);
    EXPECT_EQ(curveOf(id, 0).getNumberOfValues(), 0u);
    EXPECT_EQ(qv_fp_wp_clear_curve_values(&wp, id, 1), 1);
    ASSERT_EQ(qv_fp_wp_clear_curves(&wp, id), 0);
    EXPECT_TRUE(sectionOf(id)->mVariables.empty());
}

TEST_F(cWaveformUserDataFixture, SectionPropertiesByTable)
{
    const int id = wp.addSection();
    cCurvePlotDataSection* section = sectionOf(id);
    _qv_wp_prop_type real{};
    real.id = qv_wp_prop_section_double_run_parameter;
    real.data_type = qv_wp_data_double;
    real.real_value = 1.8;
    real.name = "vdd";
    _qv_wp_prop_type complex = real;
    complex.id = qv_wp_prop_section_complex_run_parameter;
    complex.data_type = qv_wp_data_double_complex;
    complex.imag_value = -1.0;
    struct cCase
    {
        const char* what;
        _qv_wp_prop_type record;
        int result;
    };
    const std::vector<cCase> cases = {
        {"name", textRecord(qv_wp_prop_section_name, "run"), 0},
        {"analysis empty", textRecord(qv_wp_prop_section_analysis_type, ""), 1},
        {"analysis unknown", textRecord(qv_wp_prop_section_analysis_type, "walk"), 0},
        {"run index", integerRecord(qv_wp_prop_section_run_index, 0x100000003LL), 0},
        {"run index as text", textRecord(qv_wp_prop_section_run_index, "3"), 1},
        {"text parameter", textRecord(qv_wp_prop_section_string_run_parameter, "fast", "corner"),
         0},
        {"text parameter unnamed", textRecord(qv_wp_prop_section_string_run_parameter, "x"), 1},
        {"integer parameter", integerRecord(qv_wp_prop_section_integer_run_parameter, 5, "n"), 0},
        {"real parameter", real, 0},
        {"complex parameter", complex, 0},
        {"sweep count", integerRecord(qv_wp_prop_section_number_of_sweep_variables, 1), 1},
        {"alter", integerRecord(qv_wp_prop_section_alter_index, 2), 0},
        {"x start", integerRecord(qv_wp_prop_section_x_start, 10), 0},
    };
    for (const cCase& c : cases)
        EXPECT_EQ(qv_fp_wp_add_section_property(&wp, id, &c.record), c.result) << c.what;
    EXPECT_TRUE(takeMessage("This section property can't be set."));
    EXPECT_EQ(section->name(), "run");
    EXPECT_EQ(section->mAnalysisType, qv3::curvePlotDataSection::analysis_undefined);
    EXPECT_EQ(section->mStepIndex, 3u);
    EXPECT_EQ(section->mAlterIndex, 2u);
    EXPECT_EQ(section->mStepParameters.size(), 4u);
    EXPECT_EQ(wp.addSectionProperty(id, nullptr), 1);

    ASSERT_EQ(qv_fp_wp_clear_section_properties(&wp, id), 0);
    EXPECT_EQ(section->name(), "section_" + std::to_string(id));
    EXPECT_TRUE(section->mStepParameters.empty());
    EXPECT_EQ(section->mProperties.getNbOfProperties(), 0u);
    EXPECT_EQ(section->mStepIndex, 0u);
    EXPECT_EQ(section->mAlterIndex, 0u);
}

}  // namespace waveform_parser_user_data_test
