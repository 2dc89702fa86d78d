// cExportGridSectionData: what an export or sweep table keeps of one data section (or of
// one parameterized curve): its curve columns, its row stepping in the merge of sweep
// values, its sparse rows, column texts and cell values (waveform data).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/core/qv_complex.h"
#include "wave_parser/curves/types/curve_plot_data_codes.h"
#include "wave_parser/curves/types/derived_curve_function.h"
#include "wave_parser/export_grid/export_grid_sweep_value.h"
#include "wave_parser/curves/model/post_process_curve_description.h"

namespace qv3
{
class cCurvePlotDataSection;
class cCurvePlotVariable;
}  // namespace qv3

// D is the curve reference type: qv3::cPostProcessCurveDescription, or a type offering its
// members and operations (section, curveIndex, sweepVariableIndices, sweepMatrixIndices,
// digitalDataType, getCurvePtr, getDerived, getNbOfValues, operator==, ...).
//
// Sample indices are 64-bit; currentRowIndex is -1 before the record's first matched
// sample. The section and its curves belong to the curve data container and must stay
// loaded and unchanged while the table uses the record; cell reads keep each curve's
// value arrays from their first use until invalidateCurveArrays (the table calls it
// whenever it builds its rows). Failures answer false, null, NaN or the empty text; nothing
// is logged. One thread at a time; no lock.
template <typename D>
class cExportGridSectionData : public qv3::cDerivedCurveFunction
{
public:
    using cSweepValue = exportGridSectionData::cSweepValue;
    using sweep_values = std::vector<cSweepValue>;
    using complex_data_conversion_type = qv3::derivedCurveFunction::complex_data_conversion_type;
    using digital_data_type = qv3::derivedCurveFunction::digital_data_type;
    using value_monotony_type = qv3::derivedCurveFunction::value_monotony_type;

    // Search hint of a sparse curve before its first search.
    static constexpr std::uint64_t no_search_position = ~std::uint64_t{0};

    cExportGridSectionData();
    cExportGridSectionData(const qv3::cCurvePlotDataSection* section,
                           bool usedByParameterizedCurve);
    // Takes the section from the reference, then add(description, conversion).
    cExportGridSectionData(const D& description, complex_data_conversion_type conversion,
                           bool usedByParameterizedCurve);
    cExportGridSectionData(const cExportGridSectionData& other) = default;
    cExportGridSectionData& operator=(const cExportGridSectionData& other) = default;

    // ==== model ===================================================================================
    // Not parameterized, row -1, no section, no curves, 0 valid sweep values, sparse mode
    // off; the tmp sweep values and both tmp flags stay.
    void clear();
    bool getFlagUsedByParameterizedCurve() const { return mFlagUsedByParameterizedCurve; }
    std::int64_t getCurrentRowIndex() const { return mCurrentRowIndex; }
    // Also clears the flags sweep values computed and tmp sweep values correspond.
    void setCurrentRowIndex(std::int64_t row);
    const qv3::cCurvePlotDataSection* getSectionPtr() const { return mSectionPtr; }
    std::uint64_t getNbOfValidSweepValues() const { return mNbOfValidSweepValues; }
    bool getFlagSweepValuesComputed() const { return mFlagSweepValuesComputed; }
    bool getTmpSweepValuesCorrespond() const { return mFlagTmpSweepValuesCorrespond; }
    void setTmpSweepValuesCorrespond(bool correspond)
    {
        mFlagTmpSweepValuesCorrespond = correspond;
    }
    sweep_values& tmpSweepValues() { return mTmpSweepValues; }
    const sweep_values& tmpSweepValues() const { return mTmpSweepValues; }
    bool getFlagSparseModeEnabled() const { return mFlagSparseModeEnabled; }
    bool getFlagSparseModeMaskWasExtended() const { return mFlagSparseModeMaskWasExtended; }
    void setFlagSparseModeMaskWasExtended(bool extended)
    {
        mFlagSparseModeMaskWasExtended = extended;
    }
    std::uint64_t getNbOfSparseRows() const { return mNbOfSparseRows; }
    const std::vector<bool>& sparseModeMask() const { return mSparseModeMask; }
    const std::vector<std::uint64_t>& sparseModeIndexMap() const { return mSparseModeIndexMap; }
    unsigned getNumberOfOrdinaryVariables() const { return static_cast<unsigned>(mCurves.size()); }
    bool checkIsEmpty() const { return mCurves.empty(); }

    // Appends a copy of the curve with its view and a fresh search hint; returns its
    // curve index. Decides sparse mode for the first curve of an ordinary record.
    unsigned add(const D& description, complex_data_conversion_type conversion);
    // Removes the curve, its view and hint (later curves move down); the sparse mask stays.
    void removeCurve(unsigned curve);
    // Same section and parameterized flag, and a curve with this view that is equal (or,
    // with compareCurveIndexOnly, has the same curve index: any cut of the curve).
    bool checkIfCurveAlreadyExists(const D& description, complex_data_conversion_type conversion,
                                   bool usedByParameterizedCurve, bool compareCurveIndexOnly) const;
    const D* getDescPtrFromCurveIndex(unsigned curve) const;
    D* getDescPtrFromCurveIndex(unsigned curve);
    const D* getDescPtrFromCurveIndex(unsigned curve,
                                      complex_data_conversion_type& conversion) const;
    bool checkIsMarkedForClosing(unsigned curve) const;
    // Both true when there is no section, the section was reloaded or its reload values
    // changed, or a curve was reloaded; untouched otherwise.
    void redrawAfterReload(bool& first, bool& second) const;
    void clearSectionPtrsForDestructor();
    // The first curve's sweep-index vector (the last entry names the x axis); null without
    // curves.
    const std::vector<unsigned>* sweepPermutationArray() const;
    // Entry i of the permutation when it exists, else i.
    unsigned convertSweepIndex(unsigned i) const;
    // Whether a curve with these sweep indices has this record's x sweep variable (always
    // with several sweep variables accepted).
    bool compareSweepMatrixSweepIndices(const std::vector<unsigned>& sweepIndices,
                                        bool acceptSeveralSweepVariables) const;
    // Enters the record positions of that curve's stored values into the sparse mask.
    void updateSparseModeMask(unsigned curve);
    // Rebuilds row -> x index from the mask when its length differs from the set bits.
    void updateSparseModeIndexMap();

    // ==== rows: stepping through the merge of sweep values ==========================================
    // Number of samples; also stored as the number of valid sweep values. With several the
    // whole buffers count (all points of a sweep matrix).
    std::uint64_t computeNbOfRows(bool several);
    // One sweep value of variable at sample index (a sparse row in sparse mode).
    bool computeSweepValuesImpl(const qv3::cCurvePlotVariable& variable, cSweepValue& value,
                                std::uint64_t index) const;
    // The same, reading a derived sweep variable from its source curve.
    bool computeSweepValues(const qv3::cCurvePlotVariable& variable, cSweepValue& value,
                            std::uint64_t index) const;
    // The sweep values of sample row into values (columns read before a failure keep
    // their new values).
    bool computeSweepValues(std::int64_t row, sweep_values& values,
                            bool acceptSeveralSweepVariables) const;
    // At the current row index into the tmp sweep values; stored as sweep values computed.
    bool computeSweepValues(bool acceptSeveralSweepVariables);
    // Whether candidate counts as the same sweep point as reference (relative eps).
    bool checkValuesCorrespond(const sweep_values& reference, const sweep_values& candidate,
                               double relEps) const;
    // Against the tmp sweep values; stored as tmp sweep values correspond.
    bool checkValuesCorrespond(const sweep_values& values, double relEps);
    // Column by column: the value first (replaceIfSmaller) or last (replaceIfLarger) in
    // walking order wins.
    void replaceIfSmaller(sweep_values& current, const sweep_values& candidate) const;
    void replaceIfLarger(sweep_values& current, const sweep_values& candidate) const;
    // Row divisors and moduli of the columns, then the tmp sweep values become a copy.
    void initializeModulo(sweep_values& values);
    // Merges the record's x monotony into the columns; allAlgebraic becomes false for
    // anything but algebraic curves of a parameterized record.
    bool checkMonotonyStrictlyIncreasing(bool acceptSeveralSweepVariables, sweep_values& values,
                                         bool& allAlgebraic) const;
    // Every algebraic curve sampled over the range (cCurvePlotVariable::
    // updateAlgebraicCurveValues, extra the tolerance); false when any did nothing.
    bool updateAlgebraicCurveValues(double start, double stop, double step, bool logX,
                                    double extra);
    bool setToInitialValues(sweep_values& values, bool acceptSeveralSweepVariables);
    bool initializeCurrentRowIndex(sweep_values& values, bool acceptSeveralSweepVariables);
    bool resetCurrentRowIndex(const sweep_values& values, double relEps,
                              bool acceptSeveralSweepVariables);
    bool incrementToInitialValues(sweep_values& values, bool acceptSeveralSweepVariables);
    bool incrementCurrentRowIndex(sweep_values& values, bool acceptSeveralSweepVariables);
    // True when the record advanced (its next sample corresponds to values).
    bool incrementRowIndexIfItCorresponds(const sweep_values& values, double relEps);
    bool initializeDirectlyForCurrentRowIndex(std::int64_t row, sweep_values& values,
                                              bool acceptSeveralSweepVariables);
    bool initializeToCurrentRowIndex(sweep_values& values, bool acceptSeveralSweepVariables);
    // initializeDirectlyForCurrentRowIndex for a record that stands at a matched sample
    // of its one real sweep column with nothing changed since: only the row index and the
    // value move. False (nothing done) where the full form is needed.
    bool moveDirectlyToRowIndex(std::int64_t row, sweep_values& values);
    void initializeTmpSweepVariables(const sweep_values& values);
    // Only a relative eps of 0 is accepted.
    bool checkIfEpsIsAcceptable(double relEps) const;

    // ==== columns: types, headers and names ==========================================================
    std::string getSweepVarColHeaderLabel(unsigned col, bool acceptSeveralSweepVariables,
                                          bool withUnit) const;
    std::string getSweepVarColHeaderLabel(unsigned col, bool acceptSeveralSweepVariables) const;
    std::string getVariableColHeaderLabel(unsigned curve, bool withSection, bool longSectionName,
                                          bool useFullName) const;
    std::string getVariableColHeaderToolTip(unsigned curve, bool acceptSeveralSweepVariables) const;
    std::string getSweepVariableName(unsigned col, complex_data_conversion_type conversion,
                                     std::string& unit) const;
    std::string getVariableName(unsigned curve, complex_data_conversion_type conversion,
                                std::string& unit) const;
    // Data type codes: 2 text, 18 double, 20 double complex.
    unsigned getColType(unsigned curve) const;
    unsigned getColDataType(unsigned curve) const;
    std::string getColVcdType(unsigned curve, unsigned& width) const;
    // Complex curve: its view, 0 and 2 reported as 8.
    bool checkIfCurveIsComplex(unsigned curve, complex_data_conversion_type& conversion) const;
    void setCurveComplexConversion(unsigned curve, complex_data_conversion_type conversion);
    void setSweepVariableComplexConversion(unsigned col, complex_data_conversion_type conversion);
    // Property "Scale" of sweep variable col, 1 without it.
    double getSweepVariableScaleFactor(unsigned col) const;
    bool checkIfSimplifiedSortingIsPossible(unsigned col, std::uint64_t& count,
                                            std::uint64_t& block) const;

    // ==== cells: values and their text ===============================================================
    // Text of the curve at the current row: its value when the record corresponds, else
    // (interpolate, real or date x) interpolated, else empty.
    std::string getCurrentValue(unsigned curve, const sweep_values& current, bool severalSweeps,
                                bool interpolate, unsigned precision, bool scientific,
                                digital_data_type busType);
    // The real value of the curve at the current row (NaN where the text is empty). Reads of
    // a real curve at a matched sample go straight to its cached value array.
    double getCurrentDoubleValue(unsigned curve, const sweep_values& current, bool interpolate)
    {
        if (mFlagTmpSweepValuesCorrespond && mCurrentRowIndex >= 0 && curve < mCurveArrays.size()) {
            const cCurveArrays& arrays = mCurveArrays[curve];
            const std::uint64_t c = static_cast<std::uint64_t>(mCurrentRowIndex);
            if (arrays.valid && arrays.directReal && arrays.several == (current.size() > 1) &&
                c < arrays.nbOfValues)
                return arrays.yD != nullptr ? arrays.yD[c * arrays.stride]
                                            : static_cast<double>(arrays.yF[c * arrays.stride]);
        }
        return getCurrentDoubleValueImpl(curve, current, interpolate);
    }
    double getCurrentDoubleValueImpl(unsigned curve, const sweep_values& current, bool interpolate);
    void getCurrentDoubleVectorValue(unsigned curve, const sweep_values& current, bool interpolate,
                                     double& re, double& im);
    void getCurrentDoubleVectorValue(unsigned curve, const sweep_values& current, bool interpolate,
                                     std::vector<double>& values);
    // The record corresponds and, for a sparse curve, the curve has a record exactly here.
    bool checkIsEnabled(unsigned curve) const;

    // Number texts: integers in decimal (8-bit ones as numbers), reals with the precision
    // and notation, "-" for NaN.
    static std::string getValueAsString(signed char value, unsigned precision, bool scientific);
    static std::string getValueAsString(unsigned char value, unsigned precision, bool scientific);
    static std::string getValueAsString(short value, unsigned precision, bool scientific);
    static std::string getValueAsString(unsigned short value, unsigned precision, bool scientific);
    static std::string getValueAsString(int value, unsigned precision, bool scientific);
    static std::string getValueAsString(unsigned int value, unsigned precision, bool scientific);
    static std::string getValueAsString(long long value, unsigned precision, bool scientific);
    static std::string getValueAsString(unsigned long long value, unsigned precision,
                                        bool scientific);
    static std::string getDoubleValueAsString(double value, unsigned precision, bool scientific);
    static std::string getDoubleValueAsString(float value, unsigned precision, bool scientific);
    // "-" when a part is NaN; a derived curve's value through its derivation view, else the
    // value through the column's view.
    std::string getComplexValueAsString(const qv3::cCurvePlotVariable& variable, unsigned curve,
                                        const qv3::float_complex& value, unsigned precision,
                                        bool scientific) const;
    std::string getComplexValueAsString(const qv3::cCurvePlotVariable& variable, unsigned curve,
                                        const qv3::double_complex& value, unsigned precision,
                                        bool scientific) const;

    // The value arrays of one curve as cells read them: the cut of the curve reference
    // (whole curve with several sweep columns), with the stride between samples.
    struct cCurveArrays
    {
        bool valid = false;
        bool several = false;
        // A real y array read at the row index itself (no integer type, no sparse rows).
        bool directReal = false;
        const double* xD = nullptr;
        const float* xF = nullptr;
        const double* yD = nullptr;
        const float* yF = nullptr;
        const qv3::double_complex* yCD = nullptr;
        const qv3::float_complex* yCF = nullptr;
        std::uint64_t stride = 1;
        // Samples with x and y values.
        std::uint64_t count = 0;
        // Whole curve: the values the y arrays hold (storage indices of a sweep matrix).
        std::uint64_t nbOfValues = 0;
    };
    const cCurveArrays& curveArrays(unsigned curve, bool several) const;
    void invalidateCurveArrays();

    // Text of the formatted y value at sample c; empty without a y array.
    std::string getCurrentValueAsString(const qv3::cCurvePlotVariable& variable, unsigned curve,
                                        const cCurveArrays& arrays, std::uint64_t c,
                                        unsigned precision, bool scientific) const;
    // Interpolation at x between samples c and c + 1.
    std::string interpolateCurrentValue(double x, const qv3::cCurvePlotVariable& variable,
                                        unsigned curve, const cCurveArrays& arrays, std::uint64_t c,
                                        unsigned precision, bool scientific) const;
    double interpolateCurrentDoubleValue(double x, const cCurveArrays& arrays,
                                         std::uint64_t c) const;
    void interpolateCurrentComplexValue(double x, const qv3::cCurvePlotVariable& variable,
                                        unsigned curve, const cCurveArrays& arrays, std::uint64_t c,
                                        double& re, double& im) const;
    // Bus text of the logic record covering sample i (fill: also when no record lies
    // exactly at i); empty when none covers it.
    std::string getDigitalCurrentValue(const qv3::cCurvePlotVariable& variable, std::uint64_t i,
                                       std::uint64_t& hint, digital_data_type representation,
                                       bool fill) const;
    // Enumeration name of the sparse record covering sample i; empty when none covers it.
    std::string getEnumeratedCurrentValue(const qv3::cCurvePlotVariable& variable, std::uint64_t i,
                                          std::uint64_t& hint, bool fill) const;

private:
    // The digital text of a logic curve at sample i, through an identity or member
    // derivation to its source.
    std::string digitalText(unsigned curve, std::uint64_t i, digital_data_type busType);
    // The sample index of row index c (through the sparse index map); false beyond it.
    bool sampleIndex(std::uint64_t& c) const;
    // x sweep variable of one sweep column; false when there is none.
    bool xSweepVariableIndex(unsigned& index) const;
    const qv3::cCurvePlotVariable* curvePtr(unsigned curve) const;

    bool mFlagUsedByParameterizedCurve = false;
    std::int64_t mCurrentRowIndex = -1;
    const qv3::cCurvePlotDataSection* mSectionPtr = nullptr;
    std::vector<D> mCurves;
    std::vector<complex_data_conversion_type> mCurveComplexConversions;
    std::vector<std::uint64_t> mSparseSearchPositions;
    std::uint64_t mNbOfValidSweepValues = 0;
    bool mFlagSweepValuesComputed = false;
    bool mFlagTmpSweepValuesCorrespond = false;
    sweep_values mTmpSweepValues;
    bool mFlagSparseModeEnabled = false;
    std::vector<bool> mSparseModeMask;
    bool mFlagSparseModeMaskWasExtended = false;
    std::uint64_t mNbOfSparseRows = 0;
    std::vector<std::uint64_t> mSparseModeIndexMap;
    // One per curve; filled on first use by a cell read.
    mutable std::vector<cCurveArrays> mCurveArrays;
    // The real value array of the sweep variable read last (a table with one sweep column
    // reads the same variable at every row); refilled when another variable is read.
    struct cSweepArrayCache
    {
        const qv3::cCurvePlotVariable* variable = nullptr;
        const double* d = nullptr;
        const float* f = nullptr;
    };
    mutable cSweepArrayCache mSweepArrayCache;
};

extern template class cExportGridSectionData<qv3::cPostProcessCurveDescription>;
