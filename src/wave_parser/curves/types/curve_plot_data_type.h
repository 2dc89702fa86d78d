// cCurvePlotDataType: how the values of a curve are stored and what they mean (storage
// code, unit or own unit text, vector width, struct members, enumeration values);
// shared by pointer among the curves of the curve data container.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "wave_parser/curves/types/curve_plot_data_codes.h"
#include "wave_parser/curves/types/curve_plot_data_unit.h"
#include "wave_parser/curves/types/derived_curve_function.h"

struct _qv_wp_prop_type;

namespace qv3
{
namespace curvePlotDataType
{

// Name text of a storage code ("double", "sparse_logic"); "" for the codes without a
// name and for codes above 79.
std::string dataTypeToString(curvePlotProperties::data_type code);

// On/off and open/closed keywords of enumerated types, by letter case. Codes 1 to 3
// form the open/closed family, 4 to 6 the on/off family.
enum enum_keyword_type : std::uint32_t
{
    keyword_none = 0,
    keyword_open_closed = 1,          // "open", "closed"
    keyword_open_closed_upper = 2,    // "OPEN", "CLOSED"
    keyword_open_closed_capital = 3,  // "Open", "Closed"
    keyword_on_off = 4,               // "on", "off"
    keyword_on_off_upper = 5,         // "ON", "OFF"
    keyword_on_off_capital = 6        // "On", "Off"
};

}  // namespace curvePlotDataType

// A curve data type. Built by readers as a temporary and copied into the container,
// which sets mTypeIndex (and, for struct members, mFieldName and mDescription) and
// then shares the copy by pointer; a stored type changes afterwards only by gaining
// enumeration values at its end. No lock of its own (see the container).
class cCurvePlotDataType
{
public:
    using data_type = curvePlotProperties::data_type;
    using dataUnit = curvePlotDataType::dataUnit;
    using enum_keyword_type = curvePlotDataType::enum_keyword_type;
    using complex_data_conversion_type = derivedCurveFunction::complex_data_conversion_type;

    // Empty, unit 0, storage code 0.
    cCurvePlotDataType();
    // Unit 0 is guessed from the name (V(out) gives Volt); when the unit is then 0 or 1
    // the name becomes the type's own unit text.
    cCurvePlotDataType(const std::string& name, data_type type, dataUnit unit);
    // Storage code 18, 17, 20 or 19 after the two flags.
    cCurvePlotDataType(const std::string& name, bool complex, bool singlePrecision, dataUnit unit);
    // With a vector width (fixed-width texts, logic vectors). The own unit text is the
    // name before its first "(", left empty for hierarchical or numeric names.
    cCurvePlotDataType(const std::string& name, data_type type, dataUnit unit,
                       unsigned vectorWidth);
    // Enumerated types: the values in the given order, or from a sorted set with the
    // on/off and open/closed keywords put first. The name is the own unit text; no
    // guess is made.
    cCurvePlotDataType(const std::string& name, data_type type, dataUnit unit,
                       const std::vector<std::string>& values);
    cCurvePlotDataType(const std::string& name, data_type type, dataUnit unit,
                       const std::set<std::string>& values);
    cCurvePlotDataType(const cCurvePlotDataType&) = default;
    cCurvePlotDataType& operator=(const cCurvePlotDataType&) = default;
    virtual ~cCurvePlotDataType();

    // Number of real numbers a value takes in the container's scalar views (1, 2 or 3).
    virtual unsigned size() const;

    // ---- layout ---------------------------------------------------------------------
    std::string getDataTypeAsString() const;
    // Bytes per value of a code (struct codes count their members; 0 without them).
    static unsigned getDataSize(data_type code, unsigned vectorWidth,
                                const std::vector<cCurvePlotDataType*>& subTypes);
    static unsigned getDataSize(data_type code, unsigned vectorWidth);
    unsigned getDataSize() const;

    bool flagComplex() const;
    bool flagSinglePrecision() const;
    static bool checkIsIntegerDataType(data_type code);
    static bool checkIsScalarType(data_type code);
    static bool checkHasConstantDataSize(data_type code);
    bool checkIsSweepMatrixType() const;
    // The curve carries its own x values.
    bool checkIsParameterizedCurve() const;
    bool checkIsAlgebraicCurve() const;
    bool checkIsStruct() const;
    bool checkIsScalarStruct() const;
    bool checkIsSparseCurve() const;
    bool checkIsInterleaved() const;
    bool checkCurveIsDigital() const;
    bool checkIsDiscreteCurve() const;
    bool checkIsEnumCurve() const;
    static bool checkIsEnumCurve(data_type code);

    // Code of the x values of a curve with its own x (18), else 1 (data_empty).
    data_type getXAxisDataType() const;
    // Real, complex and parameterized counterparts; the code itself (0 for the
    // parameterized form) when there is none.
    data_type getCorrespondingRealDataType() const;
    data_type getCorrespondingComplexDataType() const;
    data_type getCorrespondingParameterizedDataType() const;
    static data_type getCorrespondingParameterizedDataType(data_type code);

    // ---- comparison -----------------------------------------------------------------
    // Whether the container may use other in place of this type: unit, code, own unit
    // text (for units 0 and 1), vector width and number of members equal.
    bool checkTypesAreIdentical(const cCurvePlotDataType& other) const;
    // This is the imaginary-part type of the real-part type other (Im(V) for Re(V), ...).
    bool checkIsImagPartOfReal(const cCurvePlotDataType& other) const;

    // ---- struct members -------------------------------------------------------------
    void pushBackSubType(cCurvePlotDataType* type);
    // Position of the first member whose getUnitTypeOrName() is name; all bits set when
    // there is none.
    unsigned findSubTypePosition(const std::string& name) const;
    std::string getFieldNameOrUnit() const;

    // ---- units ----------------------------------------------------------------------
    std::string unitStr() const;
    std::string unitStr(complex_data_conversion_type view) const;
    std::string unitFullStr(complex_data_conversion_type view) const;
    std::string unitFullStr(int exponent) const;
    // The own unit text for units 0 and 1 when it is not empty, else the long unit text.
    std::string getUnitTypeOrName() const;
    // Axis label and scale for values from first to second: a value v reads as
    // v / scale under label ("mV" and 0.001 for 0 to 0.0025 V).
    void getLabelAndScaleFactor(double first, double second, std::string& label, double& scale,
                                complex_data_conversion_type view) const;
    // The same, and enumNames becomes a copy of the enumeration values.
    void getLabelAndScaleFactor(double first, double second, std::string& label, double& scale,
                                std::vector<std::string>& enumNames,
                                complex_data_conversion_type view) const;
    static dataUnit guessUnitFromVariableName(std::string& name);
    bool checkIsVoltagePlot() const;
    bool checkIsCurrentPlot() const;
    bool checkIsRealPart() const;
    bool checkIsImagPart() const;

    // ---- enumeration values ---------------------------------------------------------
    // Map from value name to number; the empty name maps to 255 unless it is a value.
    void createEnumStringMap(std::map<std::string, unsigned>& map) const;
    // The value name at index, "" past the end.
    void getEnumStringValue(unsigned index, std::string& text) const;
    enum_keyword_type checkIsKeyword(const std::string& text) const;
    // Sets (never clears) the flags when a value is an on/off or open/closed keyword.
    void checkForKeywords(bool& onOff, bool& openClosed) const;
    // Removes the keywords from names and records in keywords the first keyword of each
    // family not flagged yet, in byte order.
    void checkForKeywords(std::set<std::string>& names, std::set<enum_keyword_type>& keywords,
                          bool& onOff, bool& openClosed) const;
    // Appends the pair of each keyword ("off", "on"), lower codes first.
    void appendKeywords(const std::set<enum_keyword_type>& keywords);
    // Appends the keyword pairs of names, then the other names in order.
    void addDiscreteValues(const std::set<std::string>& names);
    // Appends the names the type lacks when the keyword families agree and at least
    // half of the names are known; true when the type then covers the names.
    bool extendIfPossibleAndNecessary(const std::set<std::string>& names);
    // True when names and the values agree up to the shorter length; names becomes the
    // values when it is empty or a prefix of them.
    bool checkTypeEnumCanBeExtended(std::vector<std::string>& names) const;
    // An enumerated type whose two values are "true" and "false" in any letter case.
    bool checkEnumDefinesTrueFalse() const;

    // ---- waveform data function interface -------------------------------------------
    // Fills prop (cleared by the caller) with entry index: data type, unit, member
    // count, field name, description, then one entry per enumeration value. Texts are
    // copied into keepAlive. Past the last entry the record stays untouched (its id 0
    // ends the enumeration) and the result is false.
    bool getTypeProperty(unsigned index, _qv_wp_prop_type& prop,
                         std::list<std::string>& keepAlive) const;

    // Description of the type on standard output.
    void pType() const;

    std::int32_t mTypeIndex = 0;  // position in the container's list of types
    std::string mStringUnit;      // the type's name; its unit text for units 0 and 1
    dataUnit mUnit = curvePlotDataType::unit_undefined;
    data_type mDataType = curvePlotProperties::data_unclear;
    std::vector<std::string> mEnumValues;        // a value's number is its position
    std::vector<cCurvePlotDataType*> mSubTypes;  // struct members, not owned
    std::uint32_t mVectorWidth = 0;
    std::string mFieldName;    // struct member name, set by the container
    std::string mDescription;  // struct member description, set by the container
};

}  // namespace qv3
