// wxCurveDescriptionBase: a curve style with a curve reference (section, curve, sweep-matrix
// cut, complex and digital views): what the viewer's parts pass around to name one curve
// and how it is drawn, with read access to the curve, its x axis, names, units and ranges.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/core/qv_complex.h"
#include "gui/wave_reader/zovu_diridada_widget/styles/curve_style.h"
#include "wave_parser/curves/model/post_process_curve_description.h"
#include "wave_parser/curves/types/curve_plot_data_codes.h"

namespace qv3
{
class cCurvePlotDataSection;
class cCurvePlotSweepVariable;
class cCurvePlotVariable;
}  // namespace qv3

// A plain value that holds nothing on the curve data (wxCurveDescription does). The
// description resolves when a section is set and the curve index is below its number of
// curves. The x-axis sweep variable is the section's sweep variable at the last entry of
// the sweep permutation (the first one without a permutation), none when that is past the
// sweep variables. A parameterized curve carries its own x values. No lock: callers keep
// the curve data still while they use a description.
class wxCurveDescriptionBase
{
public:
    wxCurveDescriptionBase() = default;
    wxCurveDescriptionBase(qv3::cCurvePlotDataSection* section, unsigned index);
    wxCurveDescriptionBase(qv3::cCurvePlotDataSection* section, unsigned index,
                           const wxCurveStyle& style);

    // (section, index) with both sweep vectors emptied; an index not below the curves of
    // a set section gives (no section, 0). The conversions stay; the first form also
    // takes the style.
    void init(qv3::cCurvePlotDataSection* section, unsigned index, const wxCurveStyle& style);
    void init(qv3::cCurvePlotDataSection* section, unsigned index);
    // init only when section or index differs from the reference.
    void initIfNecessary(qv3::cCurvePlotDataSection* section, unsigned index,
                         const wxCurveStyle& style);
    // (no section, 0) with empty sweep vectors; nothing else.
    void invalidate();

    // ---- the curve ---------------------------------------------------------------------------
    bool checkIsVariable() const;
    bool checkIsExpressionVariable() const { return false; }
    // Null when the description does not resolve.
    qv3::cCurvePlotVariable* getCurvePlotVariablePtr();
    const qv3::cCurvePlotVariable* getCurvePlotVariablePtr() const;
    // Throw qv3::cLoggedException when the description does not resolve.
    qv3::cCurvePlotVariable& curvePlotVariable();
    const qv3::cCurvePlotVariable& curvePlotVariable() const;
    // The source of an identical derived copy, else the curve.
    const qv3::cCurvePlotVariable& curvePlotVariableOrIdentical() const;
    // The x-axis sweep variable; throws qv3::cLoggedException when there is none.
    qv3::cCurvePlotSweepVariable& curvePlotSweepVariable();
    const qv3::cCurvePlotSweepVariable& curvePlotSweepVariable() const;
    // The reference's value count; 0 without section, throws for an index past the curves.
    unsigned size() const;
    // The curve's values of that element type, null when it stores another; throw when
    // the description does not resolve.
    const float* floatVariable() const;
    const double* doubleVariable() const;
    const qv3::float_complex* floatComplexVariable() const;
    const qv3::double_complex* doubleComplexVariable() const;
    // The x-axis sweep variable's values of that type; without one the values of a
    // parameterized curve; null otherwise.
    const float* floatSweepVariable() const;
    const double* doubleSweepVariable() const;
    bool checkForLogarithmicSweepVariable() const;
    // Cached extremes; 0 when the description does not resolve (or has no x axis).
    double getMinX() const;
    double getMaxX() const;
    double getRealMinY() const;
    double getRealMaxY() const;
    double getImagMinY() const;
    double getImagMaxY() const;
    // The digital value at index in the description's digital representation.
    bool getDigitalCurveValue(std::string& text, std::uint64_t index) const;
    // The imaginary pen differs from the real one and the curve is complex.
    bool checkIfImagPenIsDifferentAndCurveIsComplex() const;

    // ---- names and units -------------------------------------------------------------------
    std::string getName() const;
    // In a sweep matrix the name of the cut ("v vs time - temp=25"), else the name.
    std::string getCompleteName() const;
    // waveform("section","curve") with the section's complete name (long form when
    // withRunParameters) and the curve's name, each possibly empty.
    std::string getFullCurveName(bool withRunParameters) const;
    std::string getFileName() const;
    // "x" for parameterized curves and without an x-axis sweep variable.
    std::string getSweepVariableName() const;
    // Throws when the description does not resolve.
    std::string getVariableUnitStr() const;
    std::string getSweepVariableUnitStr() const;
    qv3::curvePlotDataType::dataUnit getVariableUnitIdentifier() const;
    qv3::curvePlotDataType::dataUnit getSweepVariableUnitIdentifier() const;
    // Nothing is written when the description does not resolve.
    void getVariableLabelAndScaleFactor(
        double min, double max, std::string& label, double& scale,
        qv3::derivedCurveFunction::complex_data_conversion_type conversion,
        std::vector<std::string>& names) const;
    void getSweepVariableLabelAndScaleFactor(double min, double max, std::string& label,
                                             double& scale) const;

    // The x-axis sweep variable, null without one.
    const qv3::cCurvePlotSweepVariable* xAxisSweepVariableOrNull() const
    {
        return xAxisSweepVariable();
    }

    wxCurveStyle style;
    qv3::cPostProcessCurveDescription reference;

protected:
    // The x-axis sweep variable, null without section or past the sweep variables.
    const qv3::cCurvePlotSweepVariable* xAxisSweepVariable() const;
};
