// cCurvePlotParserWsfCommon: the model of header, types, sweeps and traces that the WSF
// text and binary readers and the PSF ASCII reader fill, with its curves and value books.
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "wave_parser/readers/base/curve_parser_intermediate.h"
#include "wave_parser/curves/types/curve_plot_data_codes.h"
#include "wave_parser/curves/types/derived_curve_function.h"

namespace qv3
{

class cCurvePlotDataType;

namespace curvePlotParserWsfCommon
{

using data_type = curvePlotProperties::data_type;
using dataUnit = curvePlotDataType::dataUnit;
using value_monotony_type = derivedCurveFunction::value_monotony_type;

// The vector codes (21, 22, 69): each value is an array of elements.
inline bool isVectorCode(data_type code)
{
    return code == curvePlotProperties::data_float_vector ||
           code == curvePlotProperties::data_double_vector ||
           code == curvePlotProperties::data_string_vector;
}

// Property lists of a property block, in file order.
using cTextProperties = std::vector<std::pair<std::string, std::string>>;
using cRealProperties = std::vector<std::pair<std::string, double>>;
using cIntegerProperties = std::vector<std::pair<std::string, std::int64_t>>;

// One type definition of a file.
class cType
{
public:
    // The unit comes from the unit text, else from the name; while it is 0 the label is
    // the unit text, or the name when there is none (the label names the curve type).
    cType(const std::string& name, data_type dataType, const std::string& unitText);
    cType(const std::string& name, data_type dataType, const std::string& unitText,
          const std::vector<std::int32_t>& dimensions);
    cType(const std::string& name, data_type dataType, const std::string& unitText,
          const std::vector<std::int32_t>& dimensions, const std::vector<std::int32_t>& sizes);
    cType(const cType&) = default;
    cType& operator=(const cType&) = default;

    // The name and, while the unit is 0, the label (unit text, else the name).
    void setName(const std::string& name, const std::string& unitText);
    // Marks a struct member: its label becomes the unit text (the name when there is
    // none); "s" or "S" means Siemens for names beginning with g, otherwise the unit of
    // the text (1 when it names none). With false only the mark is cleared.
    void setFlagIsStructMember(bool flag, const std::string& name, const std::string& unitText);
    // A struct (51 or 52) whose members, the entries before ownIndex, all share one scalar
    // code becomes the matching struct code of that member type (53 to 60).
    void simplifyStructTypeIfPossible(const std::vector<cType>& types, std::size_t ownIndex);
    // Unit, code and member count 0, no curve type, no struct-member mark; the rest stays.
    void clear();

    std::string mName;
    std::string mLabel;
    dataUnit mUnit = curvePlotDataType::unit_undefined;
    data_type mDataType = curvePlotProperties::data_unclear;
    // Array dimensions (one for the vector codes 21, 22, 69: elements per value).
    std::vector<std::int32_t> mDimensions;
    // Precision from the file: a bit count, or mantissa bits and the exponent range.
    std::vector<std::int32_t> mSizes;
    // Members of a struct: the mMemberCount entries before it.
    std::uint32_t mMemberCount = 0;
    // Owned by the container.
    cCurvePlotDataType* mCurveDataType = nullptr;
    bool mFlagIsStructMember = false;
    std::string mDescription;
};

// One sweep definition.
struct cSweep
{
    std::string mName;
    std::string mUnitText;
    std::int32_t mTypeIndex = -1;
    value_monotony_type mMonotony = derivedCurveFunction::monotony_none;
    // Stored as given; not interpreted.
    double mFirstValue = 0.0;
    double mSecondValue = 0.0;
};

// One trace: a variable of a type, a variable without type (-1), or a group of the
// mGroupCount variables that follow it (-1).
struct cVar
{
    std::string mName;
    std::int32_t mTypeIndex = -1;
    std::uint32_t mGroupCount = 0;
};

}  // namespace curvePlotParserWsfCommon

// Readers hand over their definitions in file order; the model turns types into the
// container's curve types, creates the section's sweep variable and curves in the order
// the values arrive and keeps the books of the value list. It runs on its reader's thread,
// takes no lock and throws nothing itself (the container may).
//
// The value list (each reader keeps a point counter starting at all ones and a lone-sweep
// mark): a record of entry 0 (the sweep) starts a point; a previous point that holds only
// its sweep value loses it (removeLastTimeStep), otherwise the counter grows and
// checkIfValuesInFillOrderHaveBeenCompressed(counter) runs and the mark is set. Any other
// record clears the mark. A record of entry e fills mEntryCurveCount[e] fill-order curves
// from mEntryFirstPosition[e]. At the end of the list the mark drops the dangling sweep
// value, otherwise the counter grows and the check runs once more.
class cCurvePlotParserWsfCommon : public cCurveParserIntermediate
{
public:
    using cType = curvePlotParserWsfCommon::cType;
    using cSweep = curvePlotParserWsfCommon::cSweep;
    using cVar = curvePlotParserWsfCommon::cVar;
    using cTextProperties = curvePlotParserWsfCommon::cTextProperties;
    using cRealProperties = curvePlotParserWsfCommon::cRealProperties;
    using cIntegerProperties = curvePlotParserWsfCommon::cIntegerProperties;
    using data_type = curvePlotProperties::data_type;
    using dataUnit = curvePlotDataType::dataUnit;
    using value_monotony_type = derivedCurveFunction::value_monotony_type;

    // Records read between two polls of the user's interrupt request.
    static constexpr std::uint64_t interrupt_poll_interval = 1000000;
    // The point counter of a value list before its first point.
    static constexpr std::uint64_t no_point = std::numeric_limits<std::uint64_t>::max();

    cCurvePlotParserWsfCommon(cCurvePlotDataFile& file, cCurvePlotParserOptions& options);

    // ---- definitions ------------------------------------------------------------------------
    // WSF: the code reduced to the sizes (reduceStrorageSize), no unit text.
    void pushBackType(const std::string& name, data_type dataType,
                      const std::vector<std::int32_t>& dimensions,
                      const std::vector<std::int32_t>& sizes);
    // PSF: the unit text from the properties; dimensions [arraySize] when it is not 0.
    void pushBackType(const std::string& name, data_type dataType, const cTextProperties& texts,
                      const cRealProperties& reals);
    void pushBackType(const std::string& name, data_type dataType, std::int32_t arraySize,
                      const cTextProperties& texts, const cRealProperties& reals);
    // A member of the struct pushed next (see cType::setFlagIsStructMember); its
    // description from the properties.
    void pushBackStructMemberType(const std::string& name, data_type dataType,
                                  std::int32_t arraySize, const cTextProperties& texts,
                                  const cRealProperties& reals);
    // A struct of the memberCount entries before it.
    void pushBackStructType(const std::string& name, data_type dataType, std::uint32_t memberCount,
                            const cTextProperties& texts, const cRealProperties& reals);
    // False (nothing appended) for a type index out of range or a type name not found.
    bool pushBackSweep(const std::string& name, std::int32_t typeIndex,
                       value_monotony_type monotony, double firstValue, double secondValue);
    bool pushBackSweep(const std::string& name, std::int32_t typeIndex,
                       const std::string& unitText);
    bool pushBackSweep(const std::string& name, const std::string& typeName,
                       const std::string& unitText);
    // Type index -1: a variable without type, or a group of groupCount variables.
    bool pushBackVariable(const std::string& name, std::int32_t typeIndex,
                          std::uint32_t groupCount);
    // The type found by findTypeIndex(typeName, unit).
    bool pushBackVariable(const std::string& name, const std::string& typeName,
                          std::uint32_t groupCount, dataUnit unit);

    // ---- curve data types ---------------------------------------------------------------------
    // Every struct takes code; for 52 the scalar member codes 62 to 65 become 18, 20, 17, 19.
    void adjustAllStructTypes(data_type code);
    // The entry's curve data type, created first when missing (a struct after its members
    // and after simplification). Null for a struct with fewer entries before it than
    // members or with a member that cannot be created.
    cCurvePlotDataType* createSingleType(cType& entry, std::size_t index);
    // createSingleType from first up to the smaller of end and the number of types; false
    // at the first failure.
    bool createTypes(std::size_t first, std::size_t end);
    bool createAllStructTypes();
    bool createTypesAll();

    // ---- lookups --------------------------------------------------------------------------------
    // The type of that name (through the type map when it is on, else by label, exactly,
    // then in lower case) whose unit fits (unit 0: any). A type of that name with another
    // unit is copied with the requested unit and the copy's index returned. -1: none.
    std::int32_t findTypeIndex(const std::string& name, dataUnit unit);
    // With the type map on: name maps to the last type unless it is mapped already.
    void insertToTypeMap(const std::string& name);
    // Integers of one bit count and reals of (mantissa bits, smallest and largest exponent)
    // narrowed to the smallest code that holds them; every other combination stays.
    static data_type reduceStrorageSize(data_type dataType, const std::vector<std::int32_t>& sizes);
    // The entry's unit unless it is 0 or 2, else the unit guessed from name (may be 0).
    static dataUnit adaptTypeUnitFromVariableName(const cType& entry, const std::string& name);
    // The first "unit" or "units" property (any letter case); "" without one.
    static std::string getUnitName(const cTextProperties& texts);
    // The first "description" property (any letter case); "" without one.
    static std::string getDescription(const cTextProperties& texts);
    // The first property of exactly that name, else of that name in lower case; "".
    static std::string findPropertyValue(const std::string& name, const cTextProperties& texts);

    // ---- properties -------------------------------------------------------------------------------
    // On the current section: names holding "." or beginning with "psf" (any case) are
    // dropped; a text named "analysis type" sets the analysis type when it names one.
    void addSectionProperty(const std::string& name, std::int64_t value);
    void addSectionProperty(const std::string& name, double value);
    void addSectionProperty(const std::string& name, const std::string& text);
    void addSectionProperties(const cIntegerProperties& properties);
    void addSectionProperties(const cRealProperties& properties);
    void addSectionProperties(const cTextProperties& properties);
    // Replaces the curve's properties (removes them when all lists are empty): texts named
    // model, region, assert, instance, expression, severity, status (any case) become
    // kinds 22 to 28, the others named texts; then named reals and named integers.
    void addVariableProperties(unsigned curve, const cTextProperties& texts,
                               const cRealProperties& reals, const cIntegerProperties& integers);

    // Empties the definitions, entry tables and type map and the base's reader state; the
    // type map switch stays.
    void clear();

    // ---- curves and value books ----------------------------------------------------------------
    // Once the definitions are complete: the section's one sweep variable, a curve per
    // variable (units guessed from the names where the type has none), member curves of
    // struct curves when the options ask, the entry tables and the fill order (growth flag
    // growable, buffers for sizeHint values when not 0). False for a sweep count other
    // than 1 or a vector type without exactly one dimension.
    bool initializeVariables(bool growable, std::uint64_t sizeHint);
    // A one-value curve of the type for a file without sweep (member curves when the
    // options ask for scalar ones). False for a type out of range or not creatable.
    bool createScalarVariable(const std::string& name, std::int32_t typeIndex, unsigned& curve);
    bool createScalarVariable(const std::string& name, const std::string& typeName,
                              unsigned& curve);
    // The entry of name (sweeps first, then variables), searched from behind entry
    // around to it; false leaves entry unchanged.
    bool getVariableIndex(const std::string& name, std::uint32_t& entry) const;
    // The first fill-order curve (the sweep variable) loses its last value.
    void removeLastTimeStep();
    // The value list's books for a record of entry 0 and for the end of the list.
    void startPoint(std::uint64_t& point, bool& loneSweep);
    void endValueList(std::uint64_t& point, bool loneSweep);
    // Counts one record; every interrupt_poll_interval-th asks the options whether to stop
    // and, when so, logs it and sets mFlagInterrupted. Whether the read stops.
    bool recordInterrupted(std::uint64_t& records);
    // Fill-order curves whose count differs from the sweep's (at most points) become
    // sparse; when one cannot, every curve is brought to the sweep's count. Whether one
    // became sparse.
    bool checkIfValuesInFillOrderHaveBeenCompressed(std::uint64_t points);
    // Every fill-order curve padded (empty text, copy of the last value, empty vector) or
    // cut to the count of the first.
    void makeSureVariablesHaveSameNbOfValues();

    // ---- members ---------------------------------------------------------------------------------
    std::vector<cType> mTypes;
    std::vector<cSweep> mSweeps;
    std::vector<cVar> mVariables;
    // Per entry (0 the sweep, k the k-th variable): first fill-order position, number of
    // fill-order curves one record fills, elements per value of vector types (else 0).
    std::vector<std::uint32_t> mEntryFirstPosition;
    std::vector<std::uint32_t> mEntryCurveCount;
    std::vector<std::int32_t> mEntryWidth;
    // The type of variables without type (code 1, unit 0, no name); owned by the container.
    cCurvePlotDataType* mEmptyType = nullptr;
    bool mFlagUseTypeMap = false;
    // Type name to index in mTypes; the first registration wins.
    std::map<std::string, std::int32_t> mTypeMap;

private:
    void pushBackTypeEntry(cType entry, const std::string& name);
    // Lookup of findTypeIndex over the labels, exactly or in lower case.
    std::int32_t findTypeIndexByLabel(const std::string& name, dataUnit unit, bool lowerCase);
    // The variable's curve type: created, or derived again with a unit guessed from name.
    cCurvePlotDataType* curveTypeOfVariable(cType& entry, const std::string& name);
    // Member curves name[field] derived from curve source of a struct type.
    void createMemberCurves(const cCurvePlotDataType& type, const std::string& name,
                            unsigned source);
    // The section's sweep variable of that type and name at index 0, the only one.
    void setSingleSweepVariable(cCurvePlotDataType* type, const std::string& name);
};

}  // namespace qv3
