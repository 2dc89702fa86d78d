// Logic and enumeration curves turned into real curves of levels: the points of each edge
// for edge widths 0 and 0.5, state classes, the level table, and refused sources.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "curve_operations_test_support.h"
#include "wave_parser/curve_operations/post_process_curve_description_user.h"

namespace level_curves_test
{

using curveOperationsTest::cCurveOperationsCurves;
using qv3::cPostProcessCurveDescription;
namespace codes = qv3::curvePlotProperties;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

class cLevelCurvesFixture : public ::testing::Test
{
protected:
    // A curve of a double x block and one byte per value (logic states or enumeration
    // values), of the given code and vector width.
    cPostProcessCurveDescription addByteCurve(codes::data_type code, const std::vector<double>& x,
                                              const std::string& bytes, unsigned width = 1)
    {
        const qv3::cCurvePlotDataType* type =
            curves.container.addType("s", code, qv3::curvePlotDataType::unit_undefined, width);
        const unsigned index = curves.data->addVariable(type, "b" + std::to_string(x.size()));
        qv3::cCurvePlotVariable& curve = curves.data->mVariables[index];
        curve.resizeStorage(x.size() * (8 + width) + 1);
        curve.setSize(x.size());
        if (!x.empty()) {
            std::memcpy(curve.getBuffer(), x.data(), x.size() * sizeof(double));
            std::memcpy(curve.getBuffer() + x.size() * sizeof(double), bytes.data(), bytes.size());
        }
        return cPostProcessCurveDescription(curves.data, index);
    }

    // The converted points as (x, y) pairs, or nothing when refused.
    std::vector<std::pair<double, double>> convert(const cPostProcessCurveDescription& source,
                                                   double edge, bool& accepted)
    {
        cPostProcessCurveDescription target = curves.addResult(codes::data_parameterized_double);
        accepted =
            user.convertLogicToDouble(curves.container, target, source, 0.0, 1.0, 0.5, 0.3, edge);
        return points(target);
    }
    std::vector<std::pair<double, double>> convertEnum(const cPostProcessCurveDescription& source,
                                                       const std::vector<double>& levels,
                                                       bool& accepted)
    {
        cPostProcessCurveDescription target = curves.addResult(codes::data_parameterized_double);
        accepted = user.convertEnumToDouble(curves.container, target, source, levels, 0.0);
        return points(target);
    }
    static std::vector<std::pair<double, double>> points(const cPostProcessCurveDescription& target)
    {
        const std::vector<double> x = cCurveOperationsCurves::xValues(target.curve());
        const std::vector<double> y = cCurveOperationsCurves::yValues<double>(target.curve());
        std::vector<std::pair<double, double>> result;
        for (std::size_t i = 0; i < x.size(); ++i)
            result.emplace_back(x[i], y[i]);
        return result;
    }
    static bool same(const std::vector<std::pair<double, double>>& a,
                     const std::vector<std::pair<double, double>>& b)
    {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].first != b[i].first || !(a[i].second == b[i].second ||
                                              (std::isnan(a[i].second) && std::isnan(b[i].second))))
                return false;
        return true;
    }

    cCurveOperationsCurves curves;
    qv3::cPostProcessCurveDescriptionUser user;
};

TEST_F(cLevelCurvesFixture, LogicStatesBecomeLevelsWithEdges)
{
    struct cLogicCase
    {
        std::vector<double> x;
        std::string states;
        double edge;
        std::vector<std::pair<double, double>> expected;
    };
    const std::vector<cLogicCase> cases = {
        {{0, 1, 2, 3, 4}, "00110", 0.0, {{0, 0}, {2, 0}, {2, 1}, {4, 1}, {4, 0}}},
        {{0, 1, 2, 3, 4}, "00110", 0.5, {{0, 0}, {1.5, 0}, {2, 1}, {3.5, 1}, {4, 0}}},
        {{0, 1, 2, 3}, "0x1z", 0.0, {{0, 0}, {1, 0}, {1, 0.5}, {2, 0.5}, {2, 1}, {3, 1}, {3, 0.3}}},
        {{0, 1, 2}, "111", 0.0, {{0, 1}, {2, 1}}},
        {{0}, "1", 0.0, {{0, 1}}},
        {{0, 0.5}, "01", 1.0, {{0, 0}, {0.5, 1}}},
        // Same class, no edge; "U" high, "T" high impedance, "W" unknown.
        {{0, 1, 2, 3, 4}, "H1UTW", 0.0, {{0, 1}, {3, 1}, {3, 0.3}, {4, 0.3}, {4, 0.5}}},
        {{}, "", 0.0, {}},
    };
    for (const cLogicCase& test : cases) {
        bool accepted = false;
        const auto result =
            convert(addByteCurve(codes::data_double_parameterized_logic, test.x, test.states),
                    test.edge, accepted);
        EXPECT_TRUE(accepted) << test.states;
        EXPECT_TRUE(same(result, test.expected)) << test.states << " edge " << test.edge;
    }
}

TEST_F(cLevelCurvesFixture, EnumerationValuesTakeTheirLevels)
{
    bool accepted = false;
    auto result = convertEnum(addByteCurve(codes::data_double_parameterized_uint8, {0, 1, 2, 3},
                                           std::string("\x00\x01\x05\x05", 4)),
                              {1.5, 2.5}, accepted);
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(
        same(result, {{0, 1.5}, {1, 1.5}, {1, 2.5}, {2, 2.5}, {2, nan}, {3, nan}, {3, nan}}));
    result = convertEnum(
        addByteCurve(codes::data_double_parameterized_uint8, {0, 1}, std::string("\x00\x01", 2)),
        {1.0, 1.0}, accepted);
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(same(result, {{0, 1}, {1, 1}}));
}

TEST_F(cLevelCurvesFixture, RefusedSources)
{
    bool accepted = true;
    // Two bits wide.
    convert(addByteCurve(codes::data_double_parameterized_logic_vector, {0, 1}, "0110", 2), 0.0,
            accepted);
    EXPECT_FALSE(accepted);
    // A plain real curve is no logic curve.
    convert(curves.addCurve<double, double>({0, 1}, {0, 1}), 0.0, accepted);
    EXPECT_FALSE(accepted);
    // A buffer that claims more records than it holds.
    cPostProcessCurveDescription shortCurve =
        addByteCurve(codes::data_double_parameterized_logic, {0, 1, 2}, "011");
    shortCurve.curve().nbOfValues = 1000000;
    convert(shortCurve, 0.0, accepted);
    EXPECT_FALSE(accepted);
    cPostProcessCurveDescription shortEnum =
        addByteCurve(codes::data_double_parameterized_uint8, {0, 1}, std::string("\x00\x01", 2));
    shortEnum.curve().nbOfValues = 1000000;
    convertEnum(shortEnum, {1.0}, accepted);
    EXPECT_FALSE(accepted);
}

}  // namespace level_curves_test
