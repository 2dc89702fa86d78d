// The curve reference: resolution and its messages, sweep-matrix set-up, loading with the
// monotony check, names, colorization, equality, result curve creation and the
// post-processing questions.
#include "wave_parser/curves/model/post_process_curve_description.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/core/logged_exception.h"
#include "../../support/fft_analysis_test_support.h"

namespace post_process_curve_description_test
{

using namespace qv3::curvePlotProperties;
using qv3::cCurvePlotDataSection;
using qv3::cPostProcessCurveDescription;
using qv3::double_complex;

namespace
{

void addSweep(fftAnalysisTest::cCurves& curves, cCurvePlotDataSection& section,
              const std::string& name, const std::vector<double>& values)
{
    const qv3::cCurvePlotDataType* type =
        curves.container.addType(name, data_double, qv3::curvePlotDataType::unit_no_unit);
    section.mSweepVariables.emplace_back(nullptr, type, name, 0);
    section.mSweepVariables.back().setSize(values.size());
    std::copy(values.begin(), values.end(), section.mSweepVariables.back().doubleValues());
}

}  // namespace

// An unset reference and one past the curves: each lookup's answer for nothing.
TEST(PostProcessCurveDescription, Unresolved)
{
    fftAnalysisTest::cCurves curves;
    cPostProcessCurveDescription none;
    std::string text;
    EXPECT_FALSE(none.check());
    EXPECT_FALSE(none.check(text));
    EXPECT_EQ(text, "Bad curve definition.");
    EXPECT_EQ(none.getName(), "");
    EXPECT_TRUE(std::isnan(none.getMinXAxisValue()));
    EXPECT_EQ(none.getNbOfValues(), 0u);
    EXPECT_EQ(none.getSectionId(), 0u);
    EXPECT_TRUE(none.checkIsMarkedForClosing());
    EXPECT_THROW(none.curve(), qv3::cLoggedException);
    EXPECT_FALSE(none.load(true, text));
    EXPECT_EQ(text, "Bad curve definition.");  // unchanged without section

    for (int i = 0; i < 5; ++i)
        curves.addCurve(*curves.data, "c" + std::to_string(i), {0, 1}, std::vector<double>{1, 2});
    cPostProcessCurveDescription past(curves.data, 5);
    EXPECT_FALSE(past.check(text));
    EXPECT_EQ(text, "Bad curve index.");
    EXPECT_EQ(past.getCurvePtr(), nullptr);
    EXPECT_THROW(past.getCompleteName(), qv3::cLoggedException);
    EXPECT_TRUE(past.checkIsMarkedForClosing());
    text.clear();
    EXPECT_FALSE(past.load(false, text));
    EXPECT_EQ(text, "Bad curve index.");
}

// The types the transforms read: 17 to 20, 23 to 26, 29 to 32 and 62.
TEST(PostProcessCurveDescription, PostProcessableTypes)
{
    fftAnalysisTest::cCurves curves;
    for (int code = 0; code <= 79; ++code) {
        const auto* type = curves.container.addType("v", static_cast<data_type>(code),
                                                    qv3::curvePlotDataType::unit_volt);
        const unsigned index = curves.data->addVariable(type, "c" + std::to_string(code));
        std::string text;
        const bool accepted = cPostProcessCurveDescription(curves.data, index).checkCurve(text);
        const bool expected = (code >= 17 && code <= 20) || (code >= 23 && code <= 26) ||
                              (code >= 29 && code <= 32) || code == 62;
        EXPECT_EQ(accepted, expected) << code;
        EXPECT_EQ(text, expected ? "" : "Incompatible data type.") << code;
    }
}

TEST(PostProcessCurveDescription, SweepMatrixSetUp)
{
    fftAnalysisTest::cCurves curves;
    for (const char* name : {"temp", "vdd", "time"})
        addSweep(curves, *curves.data, name, {0, 1, 2});
    cPostProcessCurveDescription reference(curves.data, 0);
    reference.initForSweepMatrixIfNecessary();
    EXPECT_EQ(reference.sweepVariableIndices, (std::vector<unsigned>{0, 1, 2}));
    EXPECT_EQ(reference.sweepMatrixIndices, (std::vector<unsigned>{0, 0, 0}));
    reference.sweepMatrixIndices = {2, 1, 0};
    reference.initForSweepMatrixIfNecessary();
    EXPECT_EQ(reference.sweepMatrixIndices, (std::vector<unsigned>{2, 1, 0}));
    EXPECT_EQ(reference.getSweepVariableIndex(), 2u);
    EXPECT_TRUE(reference.checkIsSweepMatrixVariable());

    cPostProcessCurveDescription single(curves.results, 0);
    addSweep(curves, *curves.results, "time", {0, 1});
    single.initForSweepMatrixIfNecessary();
    EXPECT_TRUE(single.sweepVariableIndices.empty());
    EXPECT_EQ(single.getCurvePlotSweepVariablePtr(), &curves.results->mSweepVariables[0]);
}

// Equal: the x-axis sweep variable's matrix entry and the conversions do not count.
TEST(PostProcessCurveDescription, Equality)
{
    fftAnalysisTest::cCurves curves;
    const auto reference = [&](std::vector<unsigned> matrix) {
        cPostProcessCurveDescription r(curves.data, 3);
        r.setCurve(curves.data, 3, {1, 0}, matrix);
        return r;
    };
    EXPECT_TRUE(reference({4, 7}) == reference({9, 7}));
    EXPECT_FALSE(reference({4, 7}) == reference({4, 8}));
    cPostProcessCurveDescription other = reference({4, 7});
    other.complexConversion = qv3::derivedCurveFunction::conversion_magnitude;
    EXPECT_TRUE(reference({4, 7}) == other);
    EXPECT_FALSE(reference({4, 7}) == cPostProcessCurveDescription(curves.data, 3));
    other.setCurve(curves.data, 3);
    EXPECT_TRUE(other.sweepVariableIndices.empty() && other.sweepMatrixIndices.empty());
    EXPECT_EQ(other.complexConversion, qv3::derivedCurveFunction::conversion_magnitude);
    other.clear();
    EXPECT_EQ(other.complexConversion, qv3::derivedCurveFunction::conversion_real);
    EXPECT_EQ(other.section, nullptr);
}

TEST(PostProcessCurveDescription, ColorizationAndVectorText)
{
    fftAnalysisTest::cCurves curves;
    curves.addCurve(*curves.data, "banded", {0, 1}, std::vector<double>{1, 2});
    curves.addCurve(*curves.data, "plain", {0, 1}, std::vector<double>{1, 2});
    curves.data->mVariables[0].mColorizationValues = {255.9, -1, 1, 65280, 2, 3};
    curves.data->mVariables[0].mColorizationValues.resize(5);
    const cPostProcessCurveDescription banded(curves.data, 0);
    double low, high;
    banded.getColorizationInterval(1, low, high);
    EXPECT_EQ(low, 2.0);
    EXPECT_EQ(high, 1e300);
    EXPECT_EQ(banded.getColorizationColor(0), 255u);
    EXPECT_EQ(banded.getColorizationColor(2), 0u);
    EXPECT_TRUE(banded.checkCurveIsColorized());
    const cPostProcessCurveDescription plain(curves.data, 1);
    plain.getColorizationInterval(0, low, high);
    EXPECT_EQ(low, -1e300);
    EXPECT_EQ(high, 1e300);

    std::string text;
    cPostProcessCurveDescription::createVectorString({5, 12}, text);
    EXPECT_EQ(text, "[5,12]");
    cPostProcessCurveDescription::createVectorString({}, text);
    EXPECT_EQ(text, "[]");
}

// Colour words are 32 unsigned bits: those with an alpha byte of 0x80 or more read back
// whole; NaN and values outside 0 to 2^32 - 1 give 0.
TEST(PostProcessCurveDescription, ColorizationColourWords)
{
    fftAnalysisTest::cCurves curves;
    curves.addCurve(*curves.data, "banded", {0, 1}, std::vector<double>{1, 2});
    const struct
    {
        double stored;
        std::uint32_t colour;
    } cases[] = {
        {4278190335.0, 0xFF0000FFu},  // opaque red
        {2147483648.0, 0x80000000u},
        {4294967295.0, 0xFFFFFFFFu},
        {255.9, 255u},
        {-0.5, 0u},
        {-1, 0u},
        {std::nan(""), 0u},
        {4294967296.0, 0u},
        {-2147483648.0, 0u},
        {1e300, 0u},
    };
    std::vector<double>& bands = curves.data->mVariables[0].mColorizationValues;
    for (const auto& c : cases)
        bands.insert(bands.end(), {c.stored, 0, 1});
    const cPostProcessCurveDescription banded(curves.data, 0);
    for (unsigned n = 0; n < std::size(cases); ++n)
        EXPECT_EQ(banded.getColorizationColor(n), cases[n].colour) << cases[n].stored;
}

// Loading checks the x axis for monotony only when asked; a derived curve loads its
// source, a chain of derivations is refused, a missing file fails.
TEST(PostProcessCurveDescription, Load)
{
    fftAnalysisTest::cCurves curves;
    curves.addSweptCurve(*curves.data, "v", std::vector<double>{0, 2, 1},
                         std::vector<double>{1, 2, 3});
    std::string text;
    cPostProcessCurveDescription reference(curves.data, 0);
    EXPECT_FALSE(reference.load(true, text));
    EXPECT_EQ(text, "Can't post-process curves with non-monotone x-axis data.");
    text.clear();
    EXPECT_TRUE(reference.load(false, text));
    EXPECT_EQ(text, "");

    const unsigned p = curves.addCurve(*curves.results, "p", {0, 1, 2},
                                       std::vector<double_complex>{{1, 1}, {2, 2}, {3, 3}});
    const unsigned re = curves.results->addVariable(curves.data->mVariables[0].mDataType, "re");
    curves.results->mVariables[re].defineDerivation(3, p);
    const unsigned chain = curves.results->addVariable(curves.data->mVariables[0].mDataType, "c");
    curves.results->mVariables[chain].defineDerivation(2, re);
    EXPECT_TRUE(cPostProcessCurveDescription(curves.results, re).load(true, text));
    EXPECT_EQ(curves.results->mVariables[p].computeMonotonyTypeIfNecessary(),
              qv3::derivedCurveFunction::monotony_strictly_increasing);
    EXPECT_FALSE(cPostProcessCurveDescription(curves.results, chain).load(true, text));
    EXPECT_EQ(text, "Unsupported curve type.");

    qv3::cCurvePlotDataSection* stored = curves.container.addDataSection(
        "stored", "/nonexistent/fft_analysis.wdb", qv3::fileDbSupport::db_wdb);
    const unsigned missing = stored->addVariable(curves.data->mVariables[0].mDataType, "m");
    stored->mVariables[missing].setDbSize(10);
    EXPECT_FALSE(cPostProcessCurveDescription(stored, missing).load(false, text));
    EXPECT_EQ(text, "Could not load data from db.");
}

TEST(PostProcessCurveDescription, NamesAndValues)
{
    fftAnalysisTest::cCurves curves;
    for (const char* name : {"temp", "time"})
        addSweep(curves, *curves.data, name, {0, 27, 50});
    const auto* type =
        curves.container.addType("v", data_double_sweep_matrix, qv3::curvePlotDataType::unit_volt);
    const unsigned index = curves.data->addVariable(type, "v(out)");
    curves.data->mVariables[index].setSize(9);
    cPostProcessCurveDescription reference(curves.data, index);
    reference.initForSweepMatrix({0, 1}, {2, 0});
    const std::string section = curves.data->completeName(false);
    EXPECT_EQ(reference.getCompleteName(), "v(out) vs time - temp=50 - " + section);
    EXPECT_EQ(reference.getSweepMatrixCutName(), "v(out) vs time - temp=50");
    EXPECT_EQ(reference.getSweepMatrixCutName({false, true}), "v(out) vs time");
    reference.initForSweepMatrix({0, 1}, {3, 0});
    EXPECT_EQ(reference.getCompleteName(), "v(out) - " + section);
    EXPECT_EQ(reference.getNbOfValues(), 3u);
    EXPECT_EQ(reference.sectionName(false), section);
    EXPECT_EQ(reference.getXAxisTypePtr(), curves.data->mSweepVariables[1].mDataType);

    // Interpolation over the own x of a parameterized curve, real and complex.
    const unsigned real =
        curves.addCurve(*curves.results, "r", {0, 1, 2}, std::vector<double>{0, 10, 20});
    const unsigned complex = curves.addCurve(*curves.results, "c", {0, 1, 2},
                                             std::vector<double_complex>{{0, 0}, {2, 4}, {4, 8}});
    double re = 0, im = 1;
    std::uint64_t at = 0;
    EXPECT_TRUE(cPostProcessCurveDescription(curves.results, real)
                    .findInterpolatedValue(1.5, 0, 0, 1, 3, at, re, im));
    EXPECT_DOUBLE_EQ(re, 15.0);
    EXPECT_EQ(im, 0.0);
    EXPECT_EQ(at, 1u);
    EXPECT_TRUE(cPostProcessCurveDescription(curves.results, complex)
                    .findInterpolatedValue(0.5, 0, 0, 1, 3, at, re, im));
    EXPECT_DOUBLE_EQ(re, 1.0);
    EXPECT_DOUBLE_EQ(im, 2.0);
    EXPECT_FALSE(cPostProcessCurveDescription(curves.results, real)
                     .findInterpolatedValue(1.0, 2.0, at, re, im));
}

// A resolved reference is retyped, not replaced; an unresolved one gets a new curve.
TEST(PostProcessCurveDescription, CreateVariable)
{
    fftAnalysisTest::cCurves curves;
    const unsigned index = curves.addCurve(*curves.data, "v", {0, 1}, std::vector<double>{1, 2});
    cPostProcessCurveDescription reference(curves.data, index);
    std::string text;
    EXPECT_TRUE(reference.createVariableIfNecessary(nullptr, nullptr, text));
    EXPECT_EQ(curves.data->mVariables.size(), 1u);
    const auto* complex = curves.container.addType("v", data_parameterized_double_complex,
                                                   qv3::curvePlotDataType::unit_volt);
    EXPECT_TRUE(reference.createVariableIfNecessary(complex, nullptr, text));
    EXPECT_EQ(curves.data->mVariables[index].mDataType, complex);
    EXPECT_EQ(curves.data->mVariables.size(), 1u);

    cPostProcessCurveDescription result;
    EXPECT_FALSE(result.createVariableIfNecessary(nullptr, curves.results, text));
    EXPECT_EQ(text, "No type defined.");
    EXPECT_FALSE(result.createVariableIfNecessary(complex, nullptr, text));
    EXPECT_EQ(text, "No result section defined.");
    EXPECT_TRUE(result.createVariableIfNecessary(complex, curves.results, text));
    EXPECT_EQ(result.section, curves.results);
    EXPECT_EQ(result.getName(), "");
    EXPECT_EQ(result.getDataType(), data_parameterized_double_complex);
    EXPECT_TRUE(result.checkCurveIsComplex());
    EXPECT_TRUE(result.checkIsParameterizedCurve());
}

// Point reduction takes curves with data vectors and some logic codes (vectors of width 1).
TEST(PostProcessCurveDescription, Reduction)
{
    fftAnalysisTest::cCurves curves;
    const unsigned plain = curves.addCurve(*curves.data, "v", {0, 1}, std::vector<double>{1, 2});
    EXPECT_TRUE(cPostProcessCurveDescription(curves.data, plain).checkCurveCanBeReduced());
    EXPECT_TRUE(
        cPostProcessCurveDescription(curves.data, plain).checkCurveDataTypeCanBePostProcessed());
    for (const unsigned width : {8u, 1u}) {
        const auto* type = curves.container.addType(
            "bus", data_sparse_logic_vector, qv3::curvePlotDataType::unit_logic_state, width);
        const unsigned index = curves.data->addVariable(type, "bus" + std::to_string(width));
        EXPECT_EQ(cPostProcessCurveDescription(curves.data, index).checkCurveCanBeReduced(),
                  width == 1);
    }
    const auto* text =
        curves.container.addType("s", data_string, qv3::curvePlotDataType::unit_no_unit);
    EXPECT_FALSE(cPostProcessCurveDescription(curves.data, curves.data->addVariable(text, "s"))
                     .checkCurveCanBeReduced());
}

}  // namespace post_process_curve_description_test
