// cExportGridList: the table of every table export and of the viewer's sweep table; curves
// of several sections lined up over their merged sweep values, with the columns' types,
// headers and names and the cells' values and texts (waveform data).
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "wave_parser/curves/types/curve_plot_data_codes.h"
#include "wave_parser/curves/types/derived_curve_function.h"
#include "wave_parser/export_grid/export_grid_section_data.h"
#include "wave_parser/export_grid/export_grid_sweep_value.h"

namespace qv3
{
class cCurvePlotDataSection;
}

// S: the section-data type (cExportGridSectionData<D> or one built on it); D: the curve
// reference type. Columns are the sweep columns (fixed by the first curve added), then one
// column per curve reference in the order of the column-to-curve map. Rows are the union
// of the sweep values of every section record, merged in sweep order: a record whose
// section has no sample at a row's sweep values does not correspond there and keeps its
// last matched sample, so its cells are empty or interpolated.
//
// Use: add the curves (addCurveToPlotDataImpl), then checkIfSparseModeChanged and
// handleAddedSectionData build the rows; cells are read with the records positioned at
// the cell's row, so read row by row. Refused curves answer false with a message in
// errorMessage() or a copy failure flag. The curve data must stay loaded and unchanged
// while the table is used. One thread at a time; no lock; not copyable (the column map
// points into the record list).
template <typename S, typename D>
class cExportGridList
{
public:
    using cSweepValue = exportGridSectionData::cSweepValue;
    using sweep_values = std::vector<cSweepValue>;
    using complex_data_conversion_type = qv3::derivedCurveFunction::complex_data_conversion_type;
    using digital_data_type = qv3::derivedCurveFunction::digital_data_type;
    using double_data_conversion_type = qv3::derivedCurveFunction::double_data_conversion_type;
    using value_monotony_type = qv3::derivedCurveFunction::value_monotony_type;
    using data_type = qv3::curvePlotProperties::data_type;
    using dataUnit = qv3::curvePlotDataType::dataUnit;
    // A curve column: its record and its curve index in that record.
    using col_to_curve_entry = std::pair<S*, unsigned>;

    // Global digital bus type meaning "each logic column uses its own representation".
    static constexpr digital_data_type no_global_digital_bus_type =
        static_cast<digital_data_type>(12);
    // The row index matrix stores 32-bit row indices (all bits set: before the first
    // sample), so a table holds at most this many rows.
    static constexpr std::uint64_t max_number_of_rows = 0xFFFFFFFFu;

    cExportGridList();
    cExportGridList(const cExportGridList&) = delete;
    cExportGridList& operator=(const cExportGridList&) = delete;

    // ==== model and settings ========================================================================
    std::list<S>& sectionData() { return mSectionData; }
    const std::list<S>& sectionData() const { return mSectionData; }
    const std::vector<col_to_curve_entry>& colToCurveMap() const { return mColToCurveMap; }
    const sweep_values& currentSweepValues() const { return mCurrentSweepValues; }
    unsigned getNumberOfRows() const { return mNumberOfRows; }
    // Bytes held by the row index matrix and its correspondence bits.
    std::uint64_t getRowIndexMatrixMemory() const;

    double getDefaultXStart() const { return mDefaultXStart; }
    double getDefaultXStop() const { return mDefaultXStop; }
    double getDefaultXStep() const { return mDefaultXStep; }
    bool getDefaultFlagLogX() const { return mDefaultFlagLogX; }
    void setDefaultValuesForAlgebraicCurves(double start, double stop, double step, bool logX);
    bool getFlagCheckIfCurveAlreadyExists() const { return mFlagCheckIfCurveAlreadyExists; }
    void setFlagCheckIfCurveAlreadyExists(bool check) { mFlagCheckIfCurveAlreadyExists = check; }
    bool getFlagAcceptSeveralSweepVariables() const { return mFlagAcceptSeveralSweepVariables; }
    void setFlagAcceptSeveralSweepVariables(bool accept)
    {
        mFlagAcceptSeveralSweepVariables = accept;
    }
    bool getInterpolateMissingValues() const { return mInterpolateMissingValues; }
    void setInterpolateMissingValues(bool interpolate) { mInterpolateMissingValues = interpolate; }
    complex_data_conversion_type getTableComplexCurveRepresentation() const
    {
        return mTableComplexCurveRepresentation;
    }
    void setTableComplexCurveRepresentation(complex_data_conversion_type representation)
    {
        mTableComplexCurveRepresentation = representation;
    }
    double getTableCompareValuesRelEps() const { return mTableCompareValuesRelEps; }
    void setTableCompareValuesRelEps(double relEps) { mTableCompareValuesRelEps = relEps; }
    bool getFlagSplitComplexCurves() const { return mFlagSplitComplexCurves; }
    void setFlagSplitComplexCurves(bool split) { mFlagSplitComplexCurves = split; }
    unsigned getPrecision() const { return mPrecision; }
    void setPrecision(unsigned precision) { mPrecision = precision; }
    bool getFlagScientific() const { return mFlagScientific; }
    void setFlagScientific(bool scientific) { mFlagScientific = scientific; }
    bool getFlagUseLocalTime() const { return mFlagUseLocalTime; }
    void setFlagUseLocalTime(bool useLocalTime) { mFlagUseLocalTime = useLocalTime; }
    int getUniversalTimeOffset() const { return mUniversalTimeOffset; }
    void setUniversalTimeOffset(int seconds) { mUniversalTimeOffset = seconds; }
    digital_data_type getGlobalDigitalBusType() const { return mGlobalDigitalBusType; }
    void setGlobalDigitalBusType(digital_data_type type) { mGlobalDigitalBusType = type; }
    double_data_conversion_type getRealTimeStampConversion() const
    {
        return mRealTimeStampConversion;
    }
    // Also gives every sweep value (the table's and the records') this representation,
    // shown as its time-only form where no date is required.
    void setRealTimeStampConversion(double_data_conversion_type conversion);
    bool getFlagIncompatDataType() const { return mFlagIncompatDataType; }
    void setFlagIncompatDataType(bool set) { mFlagIncompatDataType = set; }
    bool getFlagIncompatX() const { return mFlagIncompatX; }
    void setFlagIncompatX(bool set) { mFlagIncompatX = set; }
    bool getFlagIncompatNbSweepVariables() const { return mFlagIncompatNbSweepVariables; }
    void setFlagIncompatNbSweepVariables(bool set) { mFlagIncompatNbSweepVariables = set; }
    void resetCopyFailureFlags();
    const std::string& errorMessage() const { return mErrorMessage; }
    void clearErrorMessage() { mErrorMessage.clear(); }

    // ==== admission of curves =======================================================================
    // Destroys the records and empties columns, rows and the sweep columns; the scientific
    // flag and the copy failure flags become false; with resetAlgebraicDefaults the x range
    // of algebraic curves becomes 0, 1, 0.1, linear. Other settings stay.
    void clear(bool resetAlgebraicDefaults);
    void create() { clear(true); }
    // Adds a curve with a view (2 default, 3 and 4 real and imaginary part, 0 the table's
    // representation; real curves take 0). True when the curve is in the table afterwards.
    bool addCurveToPlotDataImpl(const D& description, complex_data_conversion_type conversion);
    // Removes a curve column. True only when its record went and the rows were rebuilt
    // from the remaining records.
    bool removeCurveImpl(unsigned col);
    S* findSectionData(const qv3::cCurvePlotDataSection* section, bool usedByParameterizedCurve);
    S& createSectionData(const qv3::cCurvePlotDataSection* section, bool usedByParameterizedCurve);
    S& findOrCreateSectionData(const qv3::cCurvePlotDataSection* section,
                               bool usedByParameterizedCurve);
    bool checkIfCurveAlreadyExists(const D& description, complex_data_conversion_type conversion,
                                   bool usedByParameterizedCurve) const;
    bool
    checkMoreThanOneSectionAndMoreThanOneSweepVariable(const qv3::cCurvePlotDataSection* section,
                                                       bool usedByParameterizedCurve) const;
    // For tables that outlive their sections: every curve reference forgets its section.
    void clearSectionPtrsForDestructor();
    void debugTableRow(const std::string&, unsigned) const {}
    // The sweep columns of the first curve added.
    void updateSweepVariables(const D& description, bool usedByParameterizedCurve);
    void pushBackSweepVariable(data_type dataType, dataUnit unit);
    bool checkIfSweepDataTypesCorrespondImpl(const qv3::cCurvePlotDataSection& section,
                                             const D& description, bool usedByParameterizedCurve);
    // Unit checks against the sweep columns: a parameterized curve's x unit; a section's x
    // sweep variable; the sweep variables named by sweepIndices; all sweep variables in
    // order.
    bool checkSweepUnitCorrepondsImpl(const D& description);
    bool checkSweepUnitCorrepondsImpl(const qv3::cCurvePlotDataSection& section,
                                      const D& description);
    bool checkSweepUnitCorrepondsImpl(const qv3::cCurvePlotDataSection& section,
                                      const std::vector<unsigned>& sweepIndices);
    bool checkSweepUnitCorrepondsImpl(const qv3::cCurvePlotDataSection& section);

    // ==== rows ======================================================================================
    // Builds the rows (the merge of the records' samples); the result of positioning at
    // row 0. A table that would pass max_number_of_rows has 0 rows and a message.
    bool handleAddedSectionData();
    // Rebuilds the sparse index maps whose masks grew; true when any did.
    bool checkIfSparseModeChanged();
    // Positions every record at a row; true when the current sweep values were set. A row
    // beyond the table changes nothing and answers false.
    bool initializeCurrentRowIndex(unsigned row)
    {
        // Cells of one row are read one after the other: the records stand there already.
        if (mFlagRowPositioned && row == mCurrentTableRow)
            return mLastPositioningResult;
        return positionAtRow(row);
    }
    void addRowToRowIndexMatrix();
    bool checkMonotonyStrictlyIncreasing(sweep_values& values, bool& allAlgebraic);
    bool checkIfEpsIsAcceptable() const;

    // ==== columns ===================================================================================
    unsigned getNumberOfSweepVariables() const
    {
        return static_cast<unsigned>(mCurrentSweepValues.size());
    }
    unsigned getNumberOfOrdinaryVariables() const
    {
        return static_cast<unsigned>(mColToCurveMap.size());
    }
    unsigned getNumberOfColumns() const
    {
        return getNumberOfSweepVariables() + getNumberOfOrdinaryVariables();
    }
    bool checkIsEmpty() const { return mColToCurveMap.empty(); }
    // Data type codes: 2 text, 18 double, 20 double complex.
    unsigned getColTypeImpl(unsigned col) const;
    unsigned getColDataType(unsigned col) const;
    std::string getColHeaderLabelImpl(unsigned col) const;
    std::string getColHeaderToolTipImpl(unsigned col) const;
    std::string getColVariableName(unsigned col, complex_data_conversion_type conversion,
                                   std::string& unit) const;
    std::string getColVcdType(unsigned col, unsigned& width) const;
    bool checkIfSweepVariableIsComplex(unsigned col,
                                       complex_data_conversion_type& conversion) const;
    bool checkIfCurveIsComplex(unsigned col, complex_data_conversion_type& conversion) const;
    bool checkIfCurveIsDigital(unsigned col, unsigned& width) const;
    const D* getDescPtrFromColIndex(unsigned col) const;
    D* getDescPtrFromColIndex(unsigned col);
    // col counts curve columns: true when column col holds an equal reference with that
    // view, else the first that does (col set to it); false with col = the number of
    // curve columns.
    bool findColIndex(const D& description, complex_data_conversion_type conversion,
                      unsigned& col) const;
    // Whether a move stays at the edge of its group (left, right); always true.
    bool checkIfColCanBeMoved(unsigned from, unsigned to, bool& left, bool& right) const;
    void setSweepVariableComplexConversion(unsigned col, complex_data_conversion_type conversion);
    void setCurveComplexConversion(unsigned col, complex_data_conversion_type conversion);
    void setDigitalBusRepresentation(unsigned col, digital_data_type representation);
    // Splits every complex column whose view is a pair into its two views (a default view
    // gives real and imaginary part); true when any was split.
    bool splitComplexCurvesImpl();
    // Column col (absolute) at curve column curveCol takes the first view and a new column
    // after it the second.
    void splitComplexVariable(unsigned col, unsigned curveCol);

    // ==== cells =====================================================================================
    // Each positions the records at row first. Sweep columns give the current sweep value,
    // curve columns their record's value; empty text, 0 or NaN beyond the columns.
    std::string getValueImpl(unsigned col, unsigned row);
    // getValueImpl's text appended to text. For the text writers: the real cells of a
    // one-record table (and real sweep cells) are formatted from the cached value arrays
    // straight into text, without a string of their own.
    void appendValueText(unsigned col, unsigned row, std::string& text);
    double getDoubleValueImpl(unsigned col, unsigned row);
    void getDoubleVectorValueImpl(unsigned col, unsigned row, double& re, double& im);
    void getDoubleVectorValueImpl(unsigned col, unsigned row, std::vector<double>& values);
    bool isEnabled(unsigned col, unsigned row);
    // Property "Scale" of an unsigned 64-bit sweep column; 0 for other columns.
    double getVariableScaleFactor(unsigned col) const;
    // The largest power of ten from 1e-15 to 1 of which every value of the column is a
    // multiple (values beyond 9,223 s measured from the first row's value); 0 without rows.
    double getLargestGrain(unsigned col);
    // The smallest non-zero difference of consecutive values; 1e300 when none; 0 without
    // rows.
    double getSmallestDelta(unsigned col);

private:
    // The record and curve index of a curve column (absolute col); false for other columns.
    bool curveColumn(unsigned col, S*& record, unsigned& curve) const;
    // Forgets the row the records were positioned at.
    void forgetPosition()
    {
        mFlagRowPositioned = false;
        mDirectColumns.clear();
    }
    // initializeCurrentRowIndex without the shortcut for the row the records stand at.
    bool positionAtRow(unsigned row);
    // The merge of several records' samples into rows; mostRows, the records' samples
    // together, bounds the rows after the first.
    void mergeRows(std::uint64_t mostRows);
    void refuseRows();

    std::list<S> mSectionData;
    std::vector<col_to_curve_entry> mColToCurveMap;
    unsigned mNumberOfRows = 0;
    unsigned mCurrentTableRow = 0;
    // The records stand at mCurrentTableRow, with that result.
    bool mFlagRowPositioned = false;
    bool mLastPositioningResult = false;
    // Real curve columns of a one-record table, read straight from their value arrays at
    // the row the record stands at; filled on the first real read, emptied with the
    // position (positioning is what can change how rows reach the arrays).
    struct cDirectColumn
    {
        const double* d = nullptr;
        const float* f = nullptr;
        std::uint64_t stride = 1;
        std::uint64_t count = 0;
        // The cell text is the value's real text ("-" for NaN), as getValueImpl gives it.
        bool realText = false;
    };
    std::vector<cDirectColumn> mDirectColumns;
    // The cached arrays of curve column k (k < the number of curve columns) when the
    // records stand at their row, there is one record, and it has a sample at that row;
    // null otherwise.
    const cDirectColumn* directColumn(unsigned k);
    sweep_values mCurrentSweepValues;
    // Per row, per record in list order: the record's sample index (all bits set: none yet)
    // and whether it has a sample exactly at the row's sweep values.
    std::vector<std::uint32_t> mRowIndexMatrix;
    std::vector<bool> mRowCorrespondence;
    double mDefaultXStart = 0.0;
    double mDefaultXStop = 1.0;
    double mDefaultXStep = 0.1;
    bool mDefaultFlagLogX = false;
    bool mFlagCheckIfCurveAlreadyExists = true;
    bool mFlagAcceptSeveralSweepVariables = true;
    bool mInterpolateMissingValues = true;
    complex_data_conversion_type mTableComplexCurveRepresentation =
        qv3::derivedCurveFunction::conversion_identity;
    double mTableCompareValuesRelEps = 0.0;
    bool mFlagSplitComplexCurves = false;
    unsigned mPrecision = 5;
    bool mFlagScientific = false;
    bool mFlagUseLocalTime = true;
    int mUniversalTimeOffset = 0;
    std::string mErrorMessage;
    bool mFlagIncompatDataType = false;
    bool mFlagIncompatX = false;
    bool mFlagIncompatNbSweepVariables = false;
    double_data_conversion_type mRealTimeStampConversion =
        qv3::derivedCurveFunction::time_month_day_year;
    digital_data_type mGlobalDigitalBusType = no_global_digital_bus_type;
};
