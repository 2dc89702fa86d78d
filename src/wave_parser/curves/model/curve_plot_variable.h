// cCurvePlotVariable: one curve of a data section (waveform data): name, data type,
// typed value buffer, where its values lie in the data file, derivation from another
// curve, caches of extrema and x monotony, property list, close state and its names.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/core/qv_complex.h"
#include "wave_parser/curves/loading/curve_db_support.h"
#include "wave_parser/curves/buffers/curve_plot_data.h"
#include "wave_parser/curves/model/curve_arrays.h"
#include "wave_parser/curves/types/curve_plot_data_codes.h"
#include "wave_parser/curves/types/curve_plot_properties.h"
#include "wave_parser/curves/types/derived_curve_function.h"

namespace qv3
{

class cCurvePlotDataType;
class cCurvePlotDataSection;
class cAlgebraicCurve;
class cFileDbSupport;
class cInt128;
class cCurvePlotDataFile;
class cQvLogger;
class cPostProcessCurveDescription;
class cWaveformExpression;

// Bases: where the values lie in the file (cCurveDbSupport, with the binary stream
// helpers) and the value buffer (cCurvePlotData). The value count n is the buffer's
// getNumberOfValues(). The data type decides the layout: dense values; parameterized
// layouts keep n x values followed by n y values; sparse layouts positions followed by
// values; interleaved layouts (position, value) records.
//
// The data type, x-axis type, algebraic definition and property list are references to
// objects owned by the container or the section: copies share them and destruction
// leaves them alone. Curves are held by value in their section's lists and never
// destroyed through a base. No lock: users serialise access (the data function
// interface holds the container's mutex for each call).
class cCurvePlotVariable : public cCurveDbSupport, public cCurvePlotData
{
public:
    using data_type = curvePlotProperties::data_type;
    using dataUnit = curvePlotDataType::dataUnit;
    using complex_data_conversion_type = derivedCurveFunction::complex_data_conversion_type;
    using value_monotony_type = derivedCurveFunction::value_monotony_type;

    // Values of mCloseState.
    static constexpr std::int32_t close_state_none = 0;
    // Marked by a reload of the data file until the reader finds the curve again; a
    // marked curve loads no values.
    static constexpr std::int32_t close_state_must_close = 1;
    // The values were replaced by a reload.
    static constexpr std::int32_t close_state_reloaded = 2;

    cCurvePlotVariable() = default;
    // With a type the element size becomes the type's value size and the buffer is sized
    // to the current value count.
    cCurvePlotVariable(cFileDbSupport* file, const cCurvePlotDataType* type,
                       const std::string& name);

    // Monotony 0, no type, derivation (0, 0, 0), close state 0, no x-axis type and no
    // algebraic definition; name, caches, colorization, properties and buffer stay.
    void initAtConstruction();
    // Keeps the value count and converts the buffer to the new value size (the values'
    // bytes are not converted). With null only the reference changes.
    void setType(const cCurvePlotDataType* type);
    const cCurvePlotDataType* getType() const { return mDataType; }
    // Monotony 0 and empty extrema, so that they are computed again; the min/max levels
    // are dropped with them.
    void resetMinMaxInitialized();
    // Builds the min/max levels for fast redraw of a curve with values of its own in a real
    // layout the plots draw (float and double values, the parameterized real layouts); drops
    // them for every other (curve_plot_variable_levels.cpp).
    void buildPlotLevels() const;

    // ---- typed views: the buffer as an array of one element type when the storage code
    // stores that type, else null (also without a type or without storage) -----------
    float* floatValues();
    const float* floatValues() const;
    double* doubleValues();
    const double* doubleValues() const;
    std::int8_t* int8Values();
    const std::int8_t* int8Values() const;
    // Codes 8, 78 at the start; codes 34, 36, 37, 45, 47 the bytes after the n doubles.
    std::uint8_t* uint8Values();
    const std::uint8_t* uint8Values() const;
    std::int16_t* int16Values();
    const std::int16_t* int16Values() const;
    std::uint16_t* uint16Values();
    const std::uint16_t* uint16Values() const;
    // Code 11 at the start; code 33 after the n doubles.
    std::int32_t* int32Values();
    const std::int32_t* int32Values() const;
    // Code 12 at the start; code 35 after the n doubles.
    std::uint32_t* uint32Values();
    const std::uint32_t* uint32Values() const;
    std::int64_t* int64Values();
    const std::int64_t* int64Values() const;
    std::uint64_t* uint64Values();
    const std::uint64_t* uint64Values() const;
    cInt128* int128Values();
    const cInt128* int128Values() const;
    double_complex* doubleComplexValues();
    const double_complex* doubleComplexValues() const;
    float_complex* floatComplexValues();
    const float_complex* floatComplexValues() const;
    // The block of 64-bit positions of sparse layouts that are not interleaved.
    std::uint64_t* uint64SparseIndices();
    const std::uint64_t* uint64SparseIndices() const;

    // ---- questions answered by the data type (false or 0 without one) ---------------
    data_type getDataType() const;
    unsigned getVectorSize() const;
    std::int32_t getTypeIndex() const;
    dataUnit getUnitIdentifier() const;
    std::int32_t getXAxisTypeIndex() const;
    dataUnit getXAxisUnitIdentifier() const;
    bool flagComplex() const;
    bool flagSinglePrecision() const;
    bool checkCurveIsDigital() const;
    // Digital with a vector width above 1.
    bool checkCurveIsDigitalBus() const;
    bool checkCurveIsEnum() const;
    bool checkIsDiscreteCurve() const;
    bool checkIsStructCurve() const;
    bool checkIsInterleaved() const;
    bool checkIsSparseCurve() const;
    bool checkIsParameterizedCurve() const;
    bool checkIsVoltagePlot() const;
    data_type getXAxisDataType() const;
    data_type getCorrespondingRealDataType() const;
    // The enumeration text of index; text unchanged without a type.
    void getEnumStringValue(unsigned index, std::string& text) const;
    // The buffer's capacity in values, halved (rounded down) for complex types. Hides
    // the buffer's own getAllocatedSize (capacity in values of the element size).
    std::uint64_t getAllocatedSize() const;

    // ---- close state (one state: setting or clearing one mark clears the other) -----
    bool checkMustClose() const { return mCloseState == close_state_must_close; }
    bool checkWasReloaded() const { return mCloseState == close_state_reloaded; }
    void setFlagMustClose(bool mark) { mCloseState = mark ? close_state_must_close : 0; }
    void setFlagReloaded(bool mark) { mCloseState = mark ? close_state_reloaded : 0; }

    // Equal names (byte for byte) and either no type given or this very type object.
    bool isIdentical(const cCurvePlotDataType* type, const std::string& name) const;

    // ---- derivation from another curve of the section ------------------------------
    void defineDerivation(complex_data_conversion_type conversion, unsigned source,
                          unsigned component);
    void defineDerivation(int conversion, unsigned source);

    // ---- properties (nothing, or null, without a property list) -----------------------
    void clearProperties();
    const curvePlotProperties::cProperty*
    findProperty(curvePlotProperties::property_type kind) const;
    curvePlotProperties::cProperty* findProperty(curvePlotProperties::property_type kind);
    // The referenced list becomes a copy of list.
    void addProperties(const cCurvePlotProperties& list);

    // ---- data vectors of the curve's own parameterized layout ---------------------------
    // Codes 29 (float x, float y), 30 and 48 (double x, double y), 31 (float x, float
    // complex y), 32 and 49 (double x, double complex y): x is the buffer, y follows the
    // n x values; count is n and monotony the cached one. Pointers not filled are null;
    // any other code (or no type) gives count 0.
    void computeDataVectorsParameterized(const double*& xD, const float*& xF, const double*& yD,
                                         const float*& yF, const double_complex*& yCD,
                                         const float_complex*& yCF, std::uint64_t& count,
                                         value_monotony_type& monotony) const;
    // Writable form; it also accepts the dense codes 17 (yF) and 18 (yD), which have no x
    // array and report monotony 0.
    void computeDataVectorsParameterized(double*& xD, float*& xF, double*& yD, float*& yF,
                                         double_complex*& yCD, float_complex*& yCF,
                                         std::uint64_t& count, value_monotony_type& monotony);
    // Both forms into one record.
    void computeDataVectorsParameterized(cCurveArrays& arrays) const
    {
        computeDataVectorsParameterized(arrays.xD, arrays.xF, arrays.yD, arrays.yF, arrays.yCD,
                                        arrays.yCF, arrays.count, arrays.monotony);
    }
    void computeDataVectorsParameterized(cWritableCurveArrays& arrays)
    {
        computeDataVectorsParameterized(arrays.xD, arrays.xF, arrays.yD, arrays.yF, arrays.yCD,
                                        arrays.yCF, arrays.count, arrays.monotony);
    }

    // ---- data vectors over the section's x axis -----------------------------------------
    // y from the curve, x from the curve itself (parameterized layouts) or from sweep
    // variable sweepIndex of the section (an x axis of 64-bit integers gives none);
    // stride is the distance in elements between consecutive y values. A derived curve
    // answers for its source; a struct member (conversion 11) gives that member of each
    // struct value of its source, stride the number of members. Pointers not filled are
    // null; count 0 (stride 1) when nothing can be given (no type, a source out of range
    // or a derivation that loops, a member index beyond the members) and never more than
    // the x array found holds.
    void computeDataVectors(const cCurvePlotDataSection& section, const double*& xD,
                            const float*& xF, const double*& yD, const float*& yF,
                            const double_complex*& yCD, const float_complex*& yCF, unsigned& stride,
                            unsigned sweepIndex, std::uint64_t& count,
                            value_monotony_type& monotony) const;
    // Writable arrays of the dense real and complex layouts (x: the double, else float
    // values of sweep variable sweepIndex when it holds values) and of the parameterized
    // ones; derived curves and other codes give count 0.
    void computeDataVectorsNonConst(const cCurvePlotDataSection& section, double*& xD, float*& xF,
                                    double*& yD, float*& yF, double_complex*& yCD,
                                    float_complex*& yCF, unsigned sweepIndex, std::uint64_t& count,
                                    value_monotony_type& monotony);

    // The same for one cut of a sweep matrix: sweepSelection names one sweep variable per
    // sweep variable of the section, its last entry the one that serves as x axis;
    // sweepIndices holds the selected value index of every sweep variable (by sweep
    // variable number). An empty selection answers the general query with sweep index 0.
    // The y pointers start at the cut's first value; stride is the cut's stride times the
    // stride of the general query, count the number of values of the cut. A cut that
    // cannot be located gives null pointers, count 0 and stride 1.
    void computeDataVectors(const cCurvePlotDataSection& section,
                            const std::vector<unsigned>& sweepSelection,
                            const std::vector<unsigned>& sweepIndices, const double*& xD,
                            const float*& xF, const double*& yD, const float*& yF,
                            const double_complex*& yCD, const float_complex*& yCF,
                            std::uint64_t& stride, std::uint64_t& count,
                            value_monotony_type& monotony) const;

    // ==== loading on demand (curve_plot_variable_load.cpp) ==================================
    // Reads the curve's own values from its data file when the file keeps them there, no
    // holder has them (reference count 0) and they are still to be read (on-demand flag);
    // otherwise 0 at once. Results: 0; 3 for a curve marked to close, a type of value size
    // 0, a storage code without a reader, a failed reader, a buffer that cannot be held or
    // a value count that the read lowered to 0; 11 when the file does not open or the
    // curve has no type. Messages go to logger (may be null): level 7 for the failures,
    // level 3 when the data file no longer exists. A failed read frees the buffer (not for
    // plug-in files, kind 49); the on-demand flag is never changed, so a later call tries
    // again. parameterizedArrival: the values came as (x, value) pairs instead of the
    // curve's sparse layout.
    returnCode loadDataFromDb(cQvLogger* logger, bool& parameterizedArrival);
    returnCode loadDataFromDb(cQvLogger* logger);
    // The form for callers that have the section: a derived curve loads its source (the
    // chain of derivations followed to a curve with values of its own), values that
    // arrived as pairs are merged into the section's x axis, and a curve of a kind-49 file
    // that its own load cannot read (not marked to close) is loaded by the file's plug-in. index is the curve's index
    // in the section's curves, or the sweep variable's in its sweep variables.
    returnCode loadDataFromDb(cQvLogger* logger, cCurvePlotDataSection& section, unsigned index,
                              bool isSweepVariable);
    // Step of the loader that runs the typed load operation of the storage code into the
    // buffer sized for the value count (3 for a code without one). Callers use
    // loadDataFromDb.
    returnCode loadDataFromDbByStorageCode(bool& parameterizedArrival);

    // Frees the values of a curve whose file keeps them on disk, unless a holder has
    // them (reference count above 0) or nothing is allocated; they are read again on the
    // next use.
    void releaseDb();
    // Fills this derived curve with the values of source seen through this curve's
    // conversion (complex views of codes 17 from 19, 18 from 20, 29 from 31, 30 from 32;
    // the sweep-matrix codes 23 to 28 keep no values). The values then stay (on-demand
    // flag false). 3 for another pair of codes, a type of value size 0 or a buffer that
    // cannot be held; the source's load result when it fails.
    returnCode computeDerivedDataVector(cCurvePlotVariable& source);

    // ==== layout conversions (curve_plot_variable_load.cpp) ====================================
    // New types come from the container (same name and unit as the old type).
    // Type only (values not converted): integer codes 7 to 15 become double (18).
    void convertIntVariableToReal(cCurvePlotDataFile& file);
    // Type only: 17, 18 become parameterized double (30), 19, 20 parameterized double
    // complex (32).
    void convertToParameterizedCurve(cCurvePlotDataFile& file);
    // Dense to sparse: 17, 18, 19, 20 become 40, 41, 42, 43 with positions 0 to n - 1 in
    // front of the values (64-bit positions clamped below positionLimit). False, nothing
    // changed, for other codes and where the buffer cannot take the positions (among them
    // 33 to 35, whose sparse codes have no value size).
    using cCurvePlotData::convertToSparseCurve;
    [[nodiscard]] bool convertToSparseCurve(cCurvePlotDataFile& file, unsigned positionLimit);
    // Sparse to parameterized: 40, 42 become 29, 31 with x taken from xFloat, else from
    // xDouble; 41, 43 become 30, 32 with x from xDouble; the x-axis type becomes xType and
    // the blocks are made contiguous. False, nothing changed, for other codes, without the
    // x array needed, or when a stored position is not below xCount (the number of x
    // values).
    using cCurvePlotData::convertSparseVariableToParameterizedVariable;
    [[nodiscard]] bool convertSparseVariableToParameterizedVariable(
        cCurvePlotDataFile& file, const cCurvePlotDataType* xType, const float* xFloat,
        const double* xDouble, std::uint64_t xCount = ~std::uint64_t{0});
    // The state bytes behind the x block of a 9-level logic curve become the characters of
    // the type's one-character enumeration texts (bytes not below their number stay).
    // False without a type, with a text that is not one character, or without doubles.
    [[nodiscard]] bool convertEnum9LevelLogicToLogic();
    // Constant-size strings (code 4) with fewer than 200 distinct texts, fewer than the
    // values, become an enumeration: sparse records (77) when the values hold more than 9
    // times as many values as runs, else one byte per value (78). releaseMemory frees the
    // old buffer first. False, nothing changed, otherwise.
    [[nodiscard]] bool convertToEnumeratedTypeIfPossible(cCurvePlotDataFile& file,
                                                         bool releaseMemory);
    // Undefined logic letters get the drawing code chosen by the previous value.
    void replaceDigitalXRepresentation();
    // Time stamps in milliseconds between 1990 and 2200 (local time) become seconds, and
    // the extrema are emptied; true also when they are seconds already, false otherwise.
    [[nodiscard]] bool convertTimeStampFormat(cCurvePlotDataSection& section);
    // A parameterized curve keeps its first k points (x and y).
    void reduceSize(std::uint64_t k);
    // Drops the last value of codes 18, 20, 74, 75 and of the layouts with an 8-byte x or
    // position block first (30, 32 to 37, 44 to 46, 70 to 73); nothing for the others.
    void removeLastValue();
    // The y values (parameterized curves) or all values become zero bytes.
    void resetYAxisValues();
    // Moves the y block of a parameterized or sparse real curve behind its x block.
    void balanceParameterizedCurve();

    // ==== extrema (curve_plot_variable_extrema.cpp) ==============================================
    // The cache (mMinMaxValues, mMinMaxIndices): min y, max y; complex types then min and
    // max of the imaginary part; curves with their own x then min x, max x; each with the
    // sample index where it lies. Empty: not computed. An extreme without values is NaN.
    // Extremes of the own values over first to end - 1 (end lowered to the number of
    // values) into the vectors (replaced); a derived curve leaves them untouched.
    void computeMinMaxValues(std::vector<double>& values, std::vector<std::uint64_t>& indices,
                             std::uint64_t first, std::uint64_t end) const;
    // A copy of the cache when filled, else the extremes of all values.
    void computeMinMaxValues(std::vector<double>& values,
                             std::vector<std::uint64_t>& indices) const;
    // Fills the cache of a curve that is not derived when it is empty.
    void computeMinMaxValues();
    // Derived curves through computeDerivedMinMaxValues of their source.
    void computeMinMaxValues(const cCurvePlotDataSection& section, std::vector<double>& values,
                             std::vector<std::uint64_t>& indices, std::uint64_t first,
                             std::uint64_t end) const;
    void computeMinMaxValues(const cCurvePlotDataSection& section, std::vector<double>& values,
                             std::vector<std::uint64_t>& indices) const;
    // Fills the cache on first use; a derived curve loads its source first (a failed load
    // leaves the cache empty, so the next call tries again).
    void computeMinMaxValues(cCurvePlotDataSection& section);
    // Extremes of source seen through conversion kind (component: struct member).
    void computeDerivedMinMaxValues(const cCurvePlotVariable& source, std::vector<double>& values,
                                    std::vector<std::uint64_t>& indices, std::uint64_t first,
                                    std::uint64_t end, complex_data_conversion_type kind,
                                    unsigned component) const;
    // Extremes of a generated x axis (X Start + i X Step) over first to end - 1; NaN at
    // first for an empty range.
    void computeMinMaxValuesForArtificialValues(double& min, double& max, std::uint64_t& minIndex,
                                                std::uint64_t& maxIndex, std::uint64_t first,
                                                std::uint64_t end) const;
    // The cache's y extremes become exactly these two (indices unchanged).
    void setMinMaxValue(double min, double max);
    // Getters of the cache: NaN, or missing_index, for an entry not present.
    static constexpr std::uint64_t missing_index = ~std::uint64_t{0};
    double getMinYValue() const;
    double getMaxYValue() const;
    void getMinMaxYValues(double& min, double& max) const;
    double getRealMinYValue() const;
    double getRealMaxYValue() const;
    double getImagMinYValue() const;
    double getImagMaxYValue() const;
    double getMinXAxisValue() const;
    double getMaxXAxisValue() const;
    std::uint64_t getRealMinYValueIndex() const;
    std::uint64_t getRealMaxYValueIndex() const;
    std::uint64_t getImagMinYValueIndex() const;
    std::uint64_t getImagMaxYValueIndex() const;
    std::uint64_t getMinXAxisValueIndex() const;
    std::uint64_t getMaxXAxisValueIndex() const;
    // x extremes in a section: the own ones of a parameterized curve, else the y extremes
    // of sweep variable sweepIndex (NaN beyond them).
    double getMinXAxisValue(const cCurvePlotDataSection& section, unsigned sweepIndex) const;
    double getMaxXAxisValue(const cCurvePlotDataSection& section, unsigned sweepIndex) const;
    // The cache on standard output, 14 lines.
    void pMM() const;

    // ---- sweep-matrix cuts ------------------------------------------------------------------
    // The cut of a sweep matrix named by sweepSelection (its last entry: the sweep variable
    // that is x axis) and sweepIndices (the fixed value index of every sweep variable, by
    // sweep variable number): its first value index, stride and number of values inside
    // this curve (the source's values for a derived curve), shortened to the values that
    // exist. False (all three 0) when the lists do not have one entry per sweep variable
    // or a fixed index is not below its sweep variable's number of values. Computed in 64
    // bits without overflow.
    [[nodiscard]] bool
    computeSweepMatrixCoordinates(const cCurvePlotDataSection& section, std::uint64_t& start,
                                  std::uint64_t& stride, std::uint64_t& count,
                                  const std::vector<unsigned>& sweepSelection,
                                  const std::vector<unsigned>& sweepIndices) const;
    // Extremes of rows firstRow to endRow - 1 of a cut of the sweep-matrix codes 23 to 26
    // (real and imaginary apart; rows limited to the cut's count and the stored values):
    // entries 0 and 1 (2 and 3 imaginary) of the vectors, which grow to hold them. Other
    // codes store the defaults 0 and 1. The section forms do nothing for derived curves.
    void computeMinMaxValuesSweepMatrix(std::uint64_t start, std::uint64_t stride,
                                        std::uint64_t count, std::vector<double>& values,
                                        std::vector<std::uint64_t>& indices, std::uint64_t firstRow,
                                        std::uint64_t endRow) const;
    void computeMinMaxValuesSweepMatrix(const cCurvePlotDataSection& section, std::uint64_t start,
                                        std::uint64_t stride, std::uint64_t count,
                                        std::vector<double>& values,
                                        std::vector<std::uint64_t>& indices, std::uint64_t firstRow,
                                        std::uint64_t endRow) const;
    void computeMinMaxValuesSweepMatrix(const cCurvePlotDataSection& section, std::uint64_t start,
                                        std::uint64_t stride, std::uint64_t count,
                                        std::vector<double>& values,
                                        std::vector<std::uint64_t>& indices) const;
    // The same through a complex view, for complex curves that are not derived: the vectors
    // become exactly [min, max] and their rows.
    void computeMinMaxValuesSweepMatrix(std::uint64_t start, std::uint64_t stride,
                                        std::uint64_t count, std::vector<double>& values,
                                        std::vector<std::uint64_t>& indices, std::uint64_t firstRow,
                                        std::uint64_t endRow,
                                        complex_data_conversion_type view) const;
    void computeMinMaxValuesSweepMatrix(const cCurvePlotDataSection& section, std::uint64_t start,
                                        std::uint64_t stride, std::uint64_t count,
                                        std::vector<double>& values,
                                        std::vector<std::uint64_t>& indices, std::uint64_t firstRow,
                                        std::uint64_t endRow,
                                        complex_data_conversion_type view) const;
    void computeMinMaxValuesSweepMatrix(const cCurvePlotDataSection& section, std::uint64_t start,
                                        std::uint64_t stride, std::uint64_t count,
                                        std::vector<double>& values,
                                        std::vector<std::uint64_t>& indices,
                                        complex_data_conversion_type view) const;
    // Whether the x axis used with sweep variable sweepIndex (the own x of a parameterized
    // curve) is not monotone or not yet classified.
    bool checkIsNotMonotone(const cCurvePlotDataSection& section, unsigned sweepIndex) const;

    // ==== shape (curve_plot_variable_shape.cpp) ===================================================
    // Classifies the own x values (the values of a sweep variable), stores and returns the
    // code; 2 for layouts without float or double x.
    value_monotony_type computeMonotonyType();
    // The stored code, computed first while it is 0.
    value_monotony_type computeMonotonyTypeIfNecessary();
    // The code of the x axis used with sweep variable k (0 beyond them).
    value_monotony_type getMonotonyType(const cCurvePlotDataSection& section, unsigned k) const;
    // The stored code is 0 or 2.
    bool checkIsNotMonotone() const;
    // Whether the values look like a logarithmic axis (tolerance 0.0001).
    bool checkForLogarithmicScale() const;
    // Whether the double values repeat with a period (more than one whole period).
    bool checkIsPeriodic(std::uint64_t& period, std::uint64_t& periods) const;
    // Whether the values are constant over each block of period values (n a multiple of
    // period); distinct: the number of different block values.
    bool checkIsConstantOverPeriod(std::uint64_t period, std::uint64_t& distinct) const;
    // The step between the first two values (the last two on a falling axis); false when
    // not above 0. Derived curves answer for their source.
    [[nodiscard]] bool estimateSamplingFrequency(const cCurvePlotDataSection& section,
                                                 double& step) const;
    // Trapezoid integral over x of sweep variable 0 (codes 17, 18; as many samples as both
    // hold); the absolute form also over the own x of codes 30 and 48. 0 otherwise.
    double computeIntegral(const cCurvePlotDataSection& section) const;
    double computeAbsIntegral(const cCurvePlotDataSection& section) const;
    // X Start and X Step of the properties, 0 and 1 when either is missing or NaN.
    void getXStartAndStepOrDefault(double& start, double& step) const;
    // The source's number of values for a derived curve, else the own.
    std::uint64_t getNbOfValuesForDerivedVariable(const cCurvePlotDataSection& section) const;

    // ---- names (none changes the curve) ------------------------------------------------
    // The text strictly inside the first "(" and the last ")" when at least one character
    // lies between them, else the whole name.
    std::string getStrippedNameCaseSensitive() const;
    std::string getStrippedNameLowerCase() const;
    // The lower-case instance path (the part of the "."-separated path inside the access
    // function before its last level), cut to depth levels (0: whole path).
    void computeHierarchicalName(std::string& out, unsigned depth) const;
    // The levels of a path separated by runs of ".", "/" and "|"; only a separator at the
    // very start gives an empty part.
    static void splitHierarchicalName(const std::string& name, std::vector<std::string>& parts);
    // Current (voltage) curves whose lower-case stripped name is in the set of lower-case
    // device (node) names.
    bool checkIsCurrentPlotForDeviceCaseInsensitive(const std::set<std::string>& devices) const;
    bool checkIsVoltagePlotForNodeCaseInsensitive(const std::set<std::string>& nodes) const;
    // "expression (" equation ")" for a curve with an algebraic definition, else the
    // variable type of the property list ("wire", "reg", ...); "" without one.
    std::string getVariableKindAsString() const;
    // The single free variable of the algebraic definition; "" without one.
    std::string getFirstAlgebraicVariableName() const;
    // The unit the data type guesses from the name; 0 without a type.
    dataUnit guessUnitFromName() const;
    // The name of the curve in one cut of a sweep matrix: the name, " vs " and the x sweep
    // variable's name (the last entry of sweepPermutation), then " - ", name, "=" and the
    // value text of every other sweep variable at its entry of sweepIndices (indexed by
    // sweep variable number), in the order of sweepPermutation. The plain name when the
    // vectors do not have one entry per sweep variable, a sweep variable number or value
    // index is out of range, or a sweep variable it needs is unnamed.
    std::string getCompleteName(const cCurvePlotDataSection& section,
                                const std::vector<unsigned>& sweepPermutation,
                                const std::vector<unsigned>& sweepIndices) const;
    // The same, listing only the fixed sweep variables whose flag (by sweep variable
    // number) is set; the checks apply only to those.
    std::string getSweepMatrixCutName(const cCurvePlotDataSection& section,
                                      const std::vector<unsigned>& sweepPermutation,
                                      const std::vector<unsigned>& sweepIndices,
                                      const std::vector<bool>& selection) const;

    // ==== value lookup (curve_plot_variable_lookup.cpp) ============================================
    // The queries take the section holding the curve and the cut of a sweep matrix: the
    // sweep variable serving as x axis (sweepIndex), the first value, the stride and the
    // number of values of the cut (computeSweepMatrixCoordinates); the whole-curve forms use
    // sweep variable 0, start 0, stride 1 and the number of values of the curve (of its
    // source when derived). index is the caller's hint, in and out: the search starts there
    // and it ends on the sample found, so callers walking along x pass it back. A view
    // (complex_data_conversion_type) says how a sample becomes the value returned. The values
    // must be loaded, and for curves over a sweep variable its extrema computed (the range
    // tests read them). A miss answers false and leaves the value outputs alone; nothing is
    // logged. A cut reaching past the values held, or an x axis shorter than the values,
    // is shortened to what exists.
    //
    // Value at x (real and imaginary part; imaginary 0 for real values): interpolated
    // between the samples around x (in log10 x with logX, x raised to logFloor), the level
    // of the logic state at x (0, 0.5 or 1), or the enumeration index of the closest sample
    // (255, no value, read as 0). Without extrapolate an x outside the x range of the cut
    // gives false.
    bool findExtrapolatedValue(const cCurvePlotDataSection& section, double x, unsigned sweepIndex,
                               std::uint64_t start, std::uint64_t stride, std::uint64_t count,
                               std::uint64_t& index, double& real, double& imaginary,
                               complex_data_conversion_type view, bool logX, double logFloor,
                               bool extrapolate) const;
    bool findInterpolatedValue(const cCurvePlotDataSection& section, double x, unsigned sweepIndex,
                               std::uint64_t start, std::uint64_t stride, std::uint64_t count,
                               std::uint64_t& index, double& real, double& imaginary,
                               complex_data_conversion_type view, bool logX, double logFloor) const;
    bool findInterpolatedValue(const cCurvePlotDataSection& section, double x, std::uint64_t& index,
                               double& real, double& imaginary, complex_data_conversion_type view,
                               bool logX, double logFloor) const;
    // The view taken from the derivation: a derived curve (other than a struct member) asks
    // its source through its conversion, a struct member itself through view 11, any other
    // curve itself through view 0.
    bool findInterpolatedValue(const cCurvePlotDataSection& section, double x, unsigned sweepIndex,
                               std::uint64_t start, std::uint64_t stride, std::uint64_t count,
                               std::uint64_t& index, double& real, double& imaginary, bool logX,
                               double logFloor) const;
    bool findInterpolatedValue(const cCurvePlotDataSection& section, double x, std::uint64_t& index,
                               double& real, double& imaginary, bool logX, double logFloor) const;
    // The logic state text at x (one character per bit) of a logic curve; a struct
    // member (conversion 11) gives the one character of its bit. text is emptied first.
    bool findInterpolatedValueLogic(const cCurvePlotDataSection& section, double x,
                                    std::uint64_t& index, std::string& text, bool logX,
                                    double logFloor) const;
    // Level of a logic text: 0, 0.5 or 1 (imaginary 0); 0 when its length differs from the
    // vector width of the data type. A one-bit state outside the level classes takes the
    // level of the nearest earlier record (records recordSize bytes apart, the states at
    // their start) whose state is not "x"; index is the text's record.
    void findExtrapolatedValueLogicToDouble(const std::string& text, std::uint64_t index,
                                            double& real, double& imaginary, const char* records,
                                            std::uint64_t recordSize) const;
    // The viewed value of the sample whose x equals x exactly.
    bool findCorresponingValue(const cCurvePlotDataSection& section, double x, unsigned sweepIndex,
                               std::uint64_t start, std::uint64_t stride, std::uint64_t count,
                               std::uint64_t& index, double& real, double& imaginary,
                               complex_data_conversion_type view) const;
    bool findCorresponingValue(const cCurvePlotDataSection& section, double x, std::uint64_t& index,
                               double& real, double& imaginary,
                               complex_data_conversion_type view) const;
    bool findCorresponingValue(const cCurvePlotDataSection& section, double x, unsigned sweepIndex,
                               std::uint64_t start, std::uint64_t stride, std::uint64_t count,
                               std::uint64_t& index, double& real, double& imaginary) const;
    bool findCorresponingValue(const cCurvePlotDataSection& section, double x, std::uint64_t& index,
                               double& real, double& imaginary) const;
    // The sample (the record of sparse layouts) nearest to x on the x axis of sweep
    // variable sweepIndex or the curve's own x; a derived curve answers for its source.
    bool findClosestXValue(const cCurvePlotDataSection& section, unsigned sweepIndex, double x,
                           std::uint64_t& index, double& xFound) const;
    // The first sample whose y (double or float) equals value exactly; the number of values
    // when none does (NaN never matches).
    std::uint64_t findDoubleValueIndex(const cCurvePlotDataSection& section, double value) const;
    // The first sample whose x is at least x (at most x on a decreasing axis); the number
    // of values when none is.
    std::uint64_t findApproxXValueIndex(const cCurvePlotDataSection& section, double x) const;
    // v(i) + (v(i + 1) - v(i)) (x - x0) / (x1 - x0) over the real (float or double) values
    // of a dense or parameterized curve, over the real or imaginary parts of a complex one;
    // NaN for other layouts and for an index without a successor.
    using cDerivedCurveFunction::interpolatedValue;
    double interpolatedValue(std::uint64_t index, double x, double x0, double x1) const;
    double interpolatedRealValue(std::uint64_t index, double x, double x0, double x1) const;
    double interpolatedImagValue(std::uint64_t index, double x, double x0, double x1) const;
    std::pair<double, double> interpolatedComplexValue(std::uint64_t index, double x, double x0,
                                                       double x1) const;
    // This derived curve's value at a stored index (or between index and index + 1) of its
    // source (codes 17 to 20), through its conversion 2 to 7; the angle in degrees as
    // every complex view gives it. Nothing is written for other kinds and codes, for the
    // real and imaginary part of a real source, and for an index past the values.
    void computeDerivedCurveValue(std::uint64_t index, const cCurvePlotVariable& source,
                                  double& first, double& second) const;
    void computeDerivedInterpolatedCurveValue(std::uint64_t index, double x, double x0, double x1,
                                              const cCurvePlotVariable& source, double& first,
                                              double& second) const;

    // ==== distance, crossing and gradient (curve_plot_variable_distance.cpp) ========================
    // Distances and crossings are measured in plotted coordinates: x (log10 x with logX,
    // sample x raised to logFloor) and y times yScale, within xWindow (plotted x) of the
    // point. A point farther than xWindow beyond the x range gives false with index on the
    // nearer end. Otherwise the answer of the kernel: true, with a distance of 1e300 when
    // nothing lay in the window. text is emptied first and receives the state or enumeration
    // name at the closest position of logic and enumerated curves.
    using cCurvePlotData::computeDistanceToValue;
    using cCurvePlotData::findClosestXValueForGivenY;
    // Distance from (x, y) to the curve; xFound and yFound are the closest point, plotted.
    bool computeDistanceToValue(const cCurvePlotDataSection& section, double x, double y,
                                unsigned sweepIndex, std::uint64_t start, std::uint64_t stride,
                                std::uint64_t count, std::uint64_t& index, double& distance,
                                double& xFound, double& yFound, std::string& text,
                                complex_data_conversion_type view, double yScale, double xWindow,
                                bool pointsOnly, bool logX, double logFloor) const;
    bool computeDistanceToValue(const cCurvePlotDataSection& section, double x, double y,
                                std::uint64_t& index, double& distance, double& xFound,
                                double& yFound, std::string& text,
                                complex_data_conversion_type view, double yScale, double xWindow,
                                bool pointsOnly, bool logX, double logFloor) const;
    bool computeDistanceToValueImpl(const cCurvePlotDataSection& section, double x, double y,
                                    unsigned sweepIndex, std::uint64_t start, std::uint64_t stride,
                                    std::uint64_t count, std::uint64_t& index, double& distance,
                                    double& xFound, double& yFound, std::string& text,
                                    complex_data_conversion_type view, double yScale,
                                    double xWindow, bool pointsOnly, bool logX,
                                    double logFloor) const;
    // The x nearest to x where the curve reaches y (segment crossings by inverse
    // interpolation, or samples equal to y with pointsOnly); distance is |xFound - x|,
    // plotted.
    bool findClosestXValueForGivenY(const cCurvePlotDataSection& section, double x, double y,
                                    unsigned sweepIndex, std::uint64_t start, std::uint64_t stride,
                                    std::uint64_t count, std::uint64_t& index, double& distance,
                                    double& xFound, complex_data_conversion_type view,
                                    double xWindow, bool pointsOnly, bool logX, double logFloor,
                                    std::string& text) const;
    bool findClosestXValueForGivenY(const cCurvePlotDataSection& section, double x, double y,
                                    std::uint64_t& index, double& distance, double& xFound,
                                    complex_data_conversion_type view, double xWindow,
                                    bool pointsOnly, bool logX, double logFloor,
                                    std::string& text) const;
    bool findClosestXValueForGivenYImpl(const cCurvePlotDataSection& section, double x, double y,
                                        unsigned sweepIndex, std::uint64_t start,
                                        std::uint64_t stride, std::uint64_t count,
                                        std::uint64_t& index, double& distance, double& xFound,
                                        complex_data_conversion_type view, double xWindow,
                                        bool pointsOnly, bool logX, double logFloor,
                                        std::string& text) const;
    // Slope at x of the curve at the level (levelReal, levelImaginary): the difference
    // quotient of the segment around x (+infinity for a vertical step; complex curves give
    // both parts); for logic and enumerated curves 0 along a level the curve holds there
    // and +infinity across an edge. False outside the x range or without the arrays.
    bool computeExtrapolatedGradient(const cCurvePlotDataSection& section, double x,
                                     double levelReal, double levelImaginary, unsigned sweepIndex,
                                     std::uint64_t start, std::uint64_t stride, std::uint64_t count,
                                     std::uint64_t& index, double& gradientReal,
                                     double& gradientImaginary,
                                     complex_data_conversion_type view) const;
    // The same over the section and cut of reference (the whole curve when its cut no
    // longer fits). A derived curve asked with view 0, or with view 3 when it is not
    // digital, asks the source of reference with its own derivation as view. False when
    // reference does not resolve.
    bool computeInterpolatedGradient(const cPostProcessCurveDescription& reference, double x,
                                     double levelReal, double levelImaginary, std::uint64_t& index,
                                     double& gradientReal, double& gradientImaginary,
                                     complex_data_conversion_type view) const;

    // ==== texts (curve_plot_variable_texts.cpp); empty texts without the type they read ======
    // unitStr() of the data type.
    std::string getUnitStr() const;
    // Through a view; with a Scale property s: the label for 0 to s and, when s differs
    // from the label's factor, the ratio in front ("2mV").
    std::string getUnitStr(complex_data_conversion_type view) const;
    // Long unit name through the view, prefixed by the power of ten of the Scale property.
    std::string getUnitFullStr(complex_data_conversion_type view) const;
    // The data type's own unit text; through a view wrapped in the view's name ("Mag(dBm)").
    std::string getUnitName() const;
    std::string getUnitName(complex_data_conversion_type view) const;
    // The same of the x-axis type.
    std::string getXUnitStr() const;
    std::string getXUnitStr(complex_data_conversion_type view) const;
    std::string getXUnitFullStr() const;
    std::string getXUnitFullStr(complex_data_conversion_type view) const;
    std::string getXUnitName() const;
    std::string getXUnitName(complex_data_conversion_type view) const;
    // Axis label and scale factor of the data type for min to max ("" and 1 without one);
    // the second form also gives the enumeration names (emptied without a type).
    void getLabelAndScaleFactor(double min, double max, std::string& label, double& factor,
                                complex_data_conversion_type view) const;
    void getLabelAndScaleFactor(double min, double max, std::string& label, double& factor,
                                std::vector<std::string>& names,
                                complex_data_conversion_type view) const;
    // Of the x range of a parameterized curve once its extrema are computed; "" and 1
    // otherwise.
    void getXAxisLabelAndScaleFactor(std::string& label, double& factor) const;
    // Text of value index: strings as stored; reals with 6 significant digits ("-" for
    // NaN); complex values "(re,im)" with both parts whatever the view. re and im receive
    // the number (NaN first, and for texts). Empty for other layouts and for an index past
    // the values (of the source for a derived curve).
    std::string getValueAsString(const cCurvePlotDataSection& section, std::uint64_t index,
                                 double& re, double& im) const;
    std::string getValueAsString(const cCurvePlotDataSection& section, std::uint64_t index) const;
    // Text of record index of a logic curve in a bus representation, or the enumeration
    // name of a discrete one ("?" for an unnamed state). False, out unchanged, for other
    // layouts, for derived curves other than identity views, and for an index that is not
    // below the number of records.
    bool getDigitalCurveValue(const cCurvePlotDataSection& section, std::string& out,
                              std::uint64_t index, digital_data_type representation) const;
    // The multi-line information text of a tool tip: "Variable : ", "Plotted vs : ",
    // "Sweep Parameter : ", "Section : " and "Run Parameter : " lines, without a final line
    // feed. sweepPermutation and sweepIndices as for getCompleteName.
    std::string computeFullCurveInfoStrWithoutExpression(
        const cCurvePlotDataSection& section, const std::vector<unsigned>& sweepPermutation,
        const std::vector<unsigned>& sweepIndices, complex_data_conversion_type view) const;
    // The same and, for an algebraic curve with a definition, a line feed, "Expression : "
    // and the equation text.
    std::string computeFullCurveInfoStr(const cCurvePlotDataSection& section,
                                        const std::vector<unsigned>& sweepPermutation,
                                        const std::vector<unsigned>& sweepIndices,
                                        complex_data_conversion_type view) const;
    // Debug texts: " v" per value of a parameterized curve (" undef" for NaN, infinite and
    // subnormal values, " (re,im)" or " (undef, undef)" for complex ones), the first count
    // values or all of them; "" for other layouts.
    std::string pNValToString(std::uint64_t count) const;
    std::string pValToString() const;

    // ---- algebraic definition (defined with it, expressions/curves) -----------------------
    // Each forwards to the definition and does nothing, or answers false, 0 or "", without
    // one.
    void defineAlgebraicCurve(const std::string& text, const cWaveformExpression& expression);
    void defineAlgebraicCurve(const std::string& text);
    // Samples the equation over [start, stop] (cAlgebraicCurve::updateAlgebraicCurveValues);
    // true when the values were recomputed.
    bool updateAlgebraicCurveValues(cPostProcessCurveDescription& reference, double start,
                                    double stop, double step, bool logarithmic, double tolerance,
                                    const std::vector<double>& xValues);
    bool updateAlgebraicCurveValues(cPostProcessCurveDescription& reference, double start,
                                    double stop, double step, bool logarithmic, double tolerance);
    unsigned getNbOfVariablesInAlgebraicExpression() const;
    // The text the equation was defined with.
    std::string getStringExpression() const;
    bool checkIsLimittedToInterval(double& min, double& max) const;
    // The equation's value at x (both parts of a complex one) and its gradient through a
    // view, for the queries of curves of an algebraic type.
    bool computeAlgebraicValue(double x, double& real, double& imaginary) const;
    bool computeAlgebraicGradient(double x, double& real, double& imaginary,
                                  complex_data_conversion_type view) const;

    // Debug summary on standard output: name, unit text, value count, close mark.
    void pInfo() const;
    // pInfo, then pValToString and an end of line.
    void pVal() const;

    // Storage code, unit, vector width, struct members and enumeration texts; null: the
    // curve has no type.
    const cCurvePlotDataType* mDataType = nullptr;
    std::string mName;
    // 0: own values; 2: the values of the source curve unchanged; 3 to 10: a complex view
    // of the source curve; 11: member mDerivationComponent of a struct-valued source.
    complex_data_conversion_type mDerivationConversion =
        derivedCurveFunction::conversion_own_values;
    // Index of the source curve in the section's curve list.
    std::uint32_t mDerivationSource = 0;
    std::uint32_t mDerivationComponent = 0;
    // Cached extrema and the value indices where they lie (filled by the extrema
    // queries); empty: not computed.
    std::vector<double> mMinMaxValues;
    std::vector<std::uint64_t> mMinMaxIndices;
    // Type and unit of the x values of a parameterized curve; null otherwise.
    const cCurvePlotDataType* mXAxisType = nullptr;
    // Equation of a curve defined by one; lives in the section's list (mAlgebraicCurves).
    cAlgebraicCurve* mAlgebraicCurve = nullptr;
    // Lives in the section's list of property lists.
    cCurvePlotProperties* mProperties = nullptr;
    // Values by which the viewer colors the curve.
    std::vector<double> mColorizationValues;
    // Cached monotony of the own x values; 0: not computed.
    value_monotony_type mMonotony = derivedCurveFunction::monotony_undetermined;
    std::int32_t mCloseState = close_state_none;

private:
    // computeDataVectors; depth counts the derivations followed, so that a loop of
    // derivations ends.
    void computeDataVectorsImpl(const cCurvePlotDataSection& section, const double*& xD,
                                const float*& xF, const double*& yD, const float*& yF,
                                const double_complex*& yCD, const float_complex*& yCF,
                                unsigned& stride, unsigned sweepIndex, std::uint64_t& count,
                                value_monotony_type& monotony, std::size_t depth) const;
    // The buffer advanced by offset bytes when the storage code is one of codes; null
    // otherwise.
    const char* viewAt(std::initializer_list<unsigned> codes, std::uint64_t offset) const;
    // 8 n: where the y block of the double-parameterized integer layouts starts.
    std::uint64_t afterDoubles() const;
    // Loader steps after the read: the count the reader left, the message and the release
    // of a failed read. m: the count before the read, s: the value size.
    returnCode finishLoad(cQvLogger* logger, std::uint64_t m, std::uint32_t s, returnCode read);
    // Steps before the read: true when the read is to run (the buffer then holds m values
    // of s bytes); otherwise result holds the answer.
    bool beginLoad(cQvLogger* logger, std::uint64_t& m, std::uint32_t& s, returnCode& result);
    // The section steps after the own load: pairs merged into the x axis.
    returnCode finishSectionLoad(cCurvePlotDataSection& section, unsigned index,
                                 bool isSweepVariable, bool parameterizedArrival,
                                 returnCode result);
    friend class cCurvePlotDataSection;
};

}  // namespace qv3
