// cPostProcessCurveDescription: names one curve of the curve data container by position
// (section, curve index, sweep-matrix cut), checks, loads and names it, and creates result
// curves; the currency of post-processing, exports and analysis arguments (waveform data).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "wave_parser/curves/types/curve_plot_data_codes.h"
#include "wave_parser/curves/types/derived_curve_function.h"

namespace qv3
{

class cAlgebraicCurve;
class cCurvePlotDataSection;
class cCurvePlotDataType;
class cCurvePlotSweepVariable;
class cCurvePlotVariable;

// A plain value: it owns nothing and looks its curve up on every call. It resolves when a
// section is set and curveIndex is below the section's number of curves. Failures of the
// checks and of loading write a fixed message into the caller's text and answer false;
// the reference itself is never changed by a failure. curve() (and what is built on it)
// throws cLoggedException when the reference does not resolve; every other lookup
// answers null, false, 0, "" or NaN. No lock: callers serialise access to the container.
class cPostProcessCurveDescription
{
public:
    using complex_data_conversion_type = derivedCurveFunction::complex_data_conversion_type;
    using digital_data_type = derivedCurveFunction::digital_data_type;
    using data_type = curvePlotProperties::data_type;

    cPostProcessCurveDescription() = default;
    cPostProcessCurveDescription(cCurvePlotDataSection* section, unsigned curveIndex);
    cPostProcessCurveDescription(cCurvePlotDataSection* section, unsigned curveIndex,
                                 complex_data_conversion_type conversion, unsigned auxiliaryIndex,
                                 bool auxiliaryFlag);

    // ---- set-up ------------------------------------------------------------------------
    // Every field back to its default.
    void clear();
    // Section and index; both index vectors emptied, the conversions kept.
    void setCurve(cCurvePlotDataSection* section, unsigned curveIndex);
    void setCurve(cCurvePlotDataSection* section, unsigned curveIndex,
                  const std::vector<unsigned>& sweepVariableIndices,
                  const std::vector<unsigned>& sweepMatrixIndices);
    void initForSweepMatrix(const std::vector<unsigned>& sweepVariableIndices,
                            const std::vector<unsigned>& sweepMatrixIndices);
    void clearSweepMatrix();
    // For a section of n >= 2 sweep variables whose reference holds fewer than n
    // sweep-variable indices: indices 0 .. n - 1 (the last sweep variable as x axis) and
    // n matrix indices 0.
    void initForSweepMatrixIfNecessary();

    // ---- resolution ----------------------------------------------------------------------
    bool check() const;
    // "Bad curve definition." without section, "Bad curve index." past the curves.
    bool check(std::string& text) const;
    // check(text), then the data type must be one the transforms read (17 to 20, 23 to
    // 26, 29 to 32, 62), else "Incompatible data type.".
    bool checkCurve(std::string& text) const;
    static bool checkDataType(const cCurvePlotVariable& variable, std::string& text);
    const cCurvePlotVariable& curve() const;
    cCurvePlotVariable& curve();
    const cCurvePlotVariable* getCurvePtr() const;
    cCurvePlotVariable* getCurvePtr();
    // The source of a derived curve whose source index lies in the section, else the
    // curve itself; null when unresolved.
    const cCurvePlotVariable* getDerived() const;
    cCurvePlotVariable* getDerived();
    // The same for identical copies (derivation 2) only.
    const cCurvePlotVariable* getCurvePtrOrIdenticalDerived() const;
    cCurvePlotVariable* getCurvePtrOrIdenticalDerived();
    // The x-axis sweep variable number: the last sweep-variable index, 0 when none.
    unsigned getSweepVariableIndex() const;
    const cCurvePlotSweepVariable* getCurvePlotSweepVariablePtr() const;
    cCurvePlotSweepVariable* getCurvePlotSweepVariablePtr();
    std::uint32_t getSectionId() const;
    // The section holds two or more sweep variables.
    bool checkIsSweepMatrixVariable() const;

    // ---- loading ---------------------------------------------------------------------------
    // Loads the curve (a derived curve's source) and, for curves over the section's x
    // axis, every sweep variable; computes extremes and the x monotony. False with "Bad
    // curve index.", "Could not load data from db.", "Unsupported curve type." (the curve
    // loaded is itself derived) or, with checkMonotony, "Can't post-process curves with
    // non-monotone x-axis data."; false with the text unchanged without section.
    bool load(bool checkMonotony, std::string& text);
    static bool load(cCurvePlotDataSection* section, unsigned index,
                     const std::vector<unsigned>& sweepVariableIndices,
                     const std::vector<unsigned>& sweepMatrixIndices, bool checkMonotony,
                     std::string& text);

    // ---- values and geometry -----------------------------------------------------------------
    // Parameterized curves: their (or their source's) number of values; others: the
    // smaller of the curve's and its x-axis sweep variable's. 0 without section; throws
    // when the index is bad.
    unsigned getNbOfValues() const;
    // NaN when unresolved.
    double getMinXAxisValue() const;
    double getMaxXAxisValue() const;
    // The cut's place in the curve's buffer; offset 0, stride 1, count 0 and false when
    // unresolved or refused.
    bool computeSweepMatrixCoordinates(std::uint64_t& offset, std::uint64_t& stride,
                                       std::uint64_t& count) const;
    // The value at x inside the cut (offset, stride, count) over sweep variable
    // sweepVariableIndex (the own x of a parameterized curve), through the curve's
    // derivation; index: the search hint in (on an unordered axis it starts at the sample
    // closest to x), the position found out. Real values give imaginary 0. False when
    // unresolved or when x lies outside the cut's x range.
    bool findInterpolatedValue(double x, unsigned sweepVariableIndex, std::uint64_t offset,
                               std::uint64_t stride, std::uint64_t count, std::uint64_t& index,
                               double& real, double& imaginary) const;
    // Algebraic curves: their equation at (a, b). False for every other curve.
    bool findInterpolatedValue(double a, double b, std::uint64_t& index, double& real,
                               double& imaginary) const;

    // ---- type questions (false, 0 or null when unresolved) -----------------------------------
    data_type getDataType() const;
    bool checkCurveIsComplex() const;
    bool checkCurveIsDigitalBus() const;
    bool checkIsParameterizedCurve() const;
    bool checkCurveIsEnum() const;
    bool checkCurveIsDigital() const;
    bool checkIsDiscreteCurve() const;
    bool checkIsSparseCurve() const;
    bool checkIsAlgebraicCurve() const;
    cAlgebraicCurve* getAlgCurvePtr() const;
    unsigned getTypeVectorSize() const;
    const cCurvePlotDataType* getYAxisTypePtr() const;
    // A parameterized curve's own x type, else the type of the sweep variable at position
    // n - 1 of the sweep-variable indices (the section's last sweep variable by default).
    const cCurvePlotDataType* getXAxisTypePtr() const;
    // True when unresolved or without type.
    bool checkTypeEnumCanBeExtended(std::vector<std::string>& names) const;
    bool checkCurveIsColorized() const;
    // Band n of the colorization triples (colour, low, high): its colour word truncated to
    // 32 unsigned bits (0 when absent, NaN or outside 0 to 2^32 - 1); its bounds (-1e300 and
    // 1e300 stay for missing entries).
    std::uint32_t getColorizationColor(unsigned n) const;
    void getColorizationInterval(unsigned n, double& low, double& high) const;

    // ---- names -----------------------------------------------------------------------------
    std::string getName() const;
    // The curve's complete name with its sweep selection, " - ", the section's short
    // complete name. Throws when unresolved.
    std::string getCompleteName() const;
    std::string sectionName(bool withRunParameters) const;
    std::string sectionName(const std::vector<bool>& selection, bool withRunParameters) const;
    std::string getSweepMatrixCutName(const std::vector<bool>& shown) const;
    std::string getSweepMatrixCutName() const;
    // "[" entries separated by "," "]" without blanks into text.
    static void createVectorString(const std::vector<unsigned>& indices, std::string& text);

    // ---- state -----------------------------------------------------------------------------
    // The section was reloaded or its values changed in the last reload, or the curve was
    // replaced by a reload.
    bool checkVariableWasReloaded() const;
    // The reference is obsolete: no section, section, curve or x-axis sweep variable
    // marked to close, index out of range, or a cut that no longer fits.
    bool checkIsMarkedForClosing() const;
    // x and y data vectors (double or float x; real or complex y) can be given.
    bool checkCurveDataTypeCanBePostProcessed() const;
    // The data vectors above, or a logic or discrete code that point reduction handles.
    bool checkCurveCanBeReduced() const;

    // ---- creation --------------------------------------------------------------------------
    // An unresolved reference gets a new unnamed curve of type in resultSection ("No type
    // defined.", "No result section defined." when missing); a resolved one is retyped
    // when a type is given.
    bool createVariableIfNecessary(const cCurvePlotDataType* type,
                                   cCurvePlotDataSection* resultSection, std::string& text);

    // Same section, index and sweep-variable indices, and the same matrix indices except
    // at the x-axis sweep variable; conversions are not compared.
    bool operator==(const cPostProcessCurveDescription& other) const;

    cCurvePlotDataSection* section = nullptr;
    std::uint32_t curveIndex = 0;
    // One sweep-variable number per position, the last naming the x axis.
    std::vector<unsigned> sweepVariableIndices;
    // By sweep-variable number: the value index at which the matrix is cut.
    std::vector<unsigned> sweepMatrixIndices;
    complex_data_conversion_type complexConversion = derivedCurveFunction::conversion_real;
    // Carried and copied; nothing here reads them.
    std::uint32_t auxiliaryIndex = 0;
    bool auxiliaryFlag = false;
    digital_data_type digitalDataType = derivedCurveFunction::digital_binary;

private:
    // The x-axis sweep variable by the position rule: entry n - 1 of the sweep-variable
    // indices when present, else n - 1 (n sweep variables, n > 0).
    unsigned positionRuleSweepIndex() const;
};

}  // namespace qv3
