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

    // Frees the values of a curve whose file keeps them on disk, unless a holder has
    // them (reference count above 0) or nothing is allocated; they are read again on the
    // next use.
    void releaseDb();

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
};

}  // namespace qv3
