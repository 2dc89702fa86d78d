// cCurvePlotVariable: one curve of a data section (waveform data): name, data type,
// typed value buffer, where its values lie in the data file, derivation from another
// curve, caches of extrema and x monotony, property list, close state and its names.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "base/qv_complex.h"
#include "wave_parser/src/curve_db_support.h"
#include "wave_parser/src/curve_plot_data.h"
#include "wave_parser/src/curve_plot_data_codes.h"
#include "wave_parser/src/curve_plot_properties.h"
#include "wave_parser/src/derived_curve_function.h"

namespace qv3
{

class cCurvePlotDataType;
class cCurvePlotDataSection;
class cAlgebraicCurve;
class cFileDbSupport;
class cInt128;
class cCurvePlotDataFile;
class cQvLogger;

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
    // Monotony 0 and empty extrema, so that they are computed again.
    void resetMinMaxInitialized();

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
    // chain of derivations followed to a curve with values of its own), and values that
    // arrived as pairs are merged into the section's x axis. index is the curve's index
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
    // The variable type of the property list ("wire", "reg", ...); "" without one.
    std::string getVariableKindAsString() const;
    // The unit the data type guesses from the name; 0 without a type.
    dataUnit guessUnitFromName() const;

    // Debug summary on standard output: name, unit text, value count, close mark.
    void pInfo() const;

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
    // Equation of a curve defined by one; lives in the section's list. Not used until
    // algebraic curves exist.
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
