// The definitions of the WSF and PSF reader model: type entries, storage reduction, struct
// types, type lookup by name, units from properties and names, section and curve properties.
#include "wave_parser/readers/wsf/curve_plot_parser_wsf_common.h"

#include "base/text/qv_string.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/types/curve_plot_data_unit.h"
#include "wave_parser/curves/types/curve_plot_properties.h"

namespace qv3
{

namespace codes = curvePlotProperties;
namespace units = curvePlotDataType;

namespace curvePlotParserWsfCommon
{

cType::cType(const std::string& name, data_type dataType, const std::string& unitText)
    : cType(name, dataType, unitText, {}, {})
{}

cType::cType(const std::string& name, data_type dataType, const std::string& unitText,
             const std::vector<std::int32_t>& dimensions)
    : cType(name, dataType, unitText, dimensions, {})
{}

cType::cType(const std::string& name, data_type dataType, const std::string& unitText,
             const std::vector<std::int32_t>& dimensions, const std::vector<std::int32_t>& sizes)
    : mName(name), mDataType(dataType), mDimensions(dimensions), mSizes(sizes)
{
    mUnit = units::stringToUnit(unitText);
    if (mUnit == units::unit_undefined)
        mUnit = units::stringToUnit(name);
    if (mUnit == units::unit_undefined)
        mLabel = unitText.empty() ? name : unitText;
}

void cType::setName(const std::string& name, const std::string& unitText)
{
    mName = name;
    if (mUnit == units::unit_undefined)
        mLabel = unitText.empty() ? name : unitText;
}

void cType::setFlagIsStructMember(bool flag, const std::string& name, const std::string& unitText)
{
    mFlagIsStructMember = flag;
    if (!flag)
        return;
    mName = name;
    if (unitText.empty()) {
        mLabel = name;
        mUnit = units::unit_undefined_text;
        return;
    }
    mLabel = unitText;
    if (unitText == "s" || unitText == "S") {
        // "S" is also Siemens: a conductance's name begins with g.
        if (!name.empty() && (name[0] == 'g' || name[0] == 'G'))
            mUnit = units::unit_siemens;
        return;
    }
    mUnit = units::stringToUnit(unitText);
    if (mUnit == units::unit_undefined)
        mUnit = units::unit_undefined_text;
}

void cType::simplifyStructTypeIfPossible(const std::vector<cType>& types, std::size_t ownIndex)
{
    if (mDataType != codes::data_struct_scalar && mDataType != codes::data_struct_vector)
        return;
    if (mMemberCount == 0 || ownIndex < mMemberCount || ownIndex > types.size())
        return;
    const data_type shared = types[ownIndex - mMemberCount].mDataType;
    for (std::size_t i = ownIndex - mMemberCount; i < ownIndex; ++i) {
        if (types[i].mDataType != shared)
            return;
    }
    if (mDataType == codes::data_struct_scalar) {
        switch (shared) {
        case codes::data_scalar_double:
            mDataType = codes::data_struct_scalar_double;
            break;
        case codes::data_scalar_float:
            mDataType = codes::data_struct_scalar_float;
            break;
        case codes::data_scalar_double_complex:
            mDataType = codes::data_struct_scalar_double_complex;
            break;
        case codes::data_scalar_float_complex:
            mDataType = codes::data_struct_scalar_float_complex;
            break;
        default:
            break;
        }
        return;
    }
    switch (shared) {
    case codes::data_double:
        mDataType = codes::data_struct_vector_double;
        break;
    case codes::data_float:
        mDataType = codes::data_struct_vector_float;
        break;
    case codes::data_double_complex:
        mDataType = codes::data_struct_vector_double_complex;
        break;
    case codes::data_float_complex:
        mDataType = codes::data_struct_vector_float_complex;
        break;
    default:
        break;
    }
}

void cType::clear()
{
    mUnit = units::unit_undefined;
    mDataType = codes::data_unclear;
    mMemberCount = 0;
    mCurveDataType = nullptr;
    mFlagIsStructMember = false;
}

}  // namespace curvePlotParserWsfCommon

namespace
{

std::vector<std::int32_t> dimensionsOf(std::int32_t arraySize)
{
    if (arraySize == 0)
        return {};
    return {arraySize};
}

// The value of the first property whose lower-case name is one of the names; "".
std::string firstValueNamed(const curvePlotParserWsfCommon::cTextProperties& texts,
                            std::initializer_list<const char*> names)
{
    for (const auto& [name, value] : texts) {
        const std::string lower = qvString::to_lower_copy(name);
        for (const char* wanted : names) {
            if (lower == wanted)
                return value;
        }
    }
    return std::string();
}

}  // namespace

cCurvePlotParserWsfCommon::cCurvePlotParserWsfCommon(cCurvePlotDataFile& file,
                                                     cCurvePlotParserOptions& options)
    : cCurveParserIntermediate(file, options)
{}

// ---- definitions ---------------------------------------------------------------------------------

void cCurvePlotParserWsfCommon::pushBackTypeEntry(cType entry, const std::string& name)
{
    mTypes.push_back(std::move(entry));
    insertToTypeMap(name);
}

void cCurvePlotParserWsfCommon::pushBackType(const std::string& name, data_type dataType,
                                             const std::vector<std::int32_t>& dimensions,
                                             const std::vector<std::int32_t>& sizes)
{
    pushBackTypeEntry(
        cType(name, reduceStrorageSize(dataType, sizes), std::string(), dimensions, sizes), name);
}

void cCurvePlotParserWsfCommon::pushBackType(const std::string& name, data_type dataType,
                                             const cTextProperties& texts,
                                             const cRealProperties& reals)
{
    pushBackType(name, dataType, 0, texts, reals);
}

void cCurvePlotParserWsfCommon::pushBackType(const std::string& name, data_type dataType,
                                             std::int32_t arraySize, const cTextProperties& texts,
                                             const cRealProperties&)
{
    pushBackTypeEntry(cType(name, dataType, getUnitName(texts), dimensionsOf(arraySize)), name);
}

void cCurvePlotParserWsfCommon::pushBackStructMemberType(const std::string& name,
                                                         data_type dataType, std::int32_t arraySize,
                                                         const cTextProperties& texts,
                                                         const cRealProperties&)
{
    const std::string unitText = getUnitName(texts);
    cType entry(name, dataType, unitText, dimensionsOf(arraySize));
    entry.mDescription = getDescription(texts);
    entry.setFlagIsStructMember(true, name, unitText);
    pushBackTypeEntry(std::move(entry), name);
}

void cCurvePlotParserWsfCommon::pushBackStructType(const std::string& name, data_type dataType,
                                                   std::uint32_t memberCount,
                                                   const cTextProperties& texts,
                                                   const cRealProperties&)
{
    cType entry(name, dataType, getUnitName(texts));
    entry.mMemberCount = memberCount;
    pushBackTypeEntry(std::move(entry), name);
}

bool cCurvePlotParserWsfCommon::pushBackSweep(const std::string& name, std::int32_t typeIndex,
                                              value_monotony_type monotony, double firstValue,
                                              double secondValue)
{
    if (typeIndex < 0 || static_cast<std::size_t>(typeIndex) >= mTypes.size())
        return false;
    cSweep sweep;
    sweep.mName = name;
    sweep.mTypeIndex = typeIndex;
    sweep.mMonotony = monotony;
    sweep.mFirstValue = firstValue;
    sweep.mSecondValue = secondValue;
    mSweeps.push_back(std::move(sweep));
    return true;
}

bool cCurvePlotParserWsfCommon::pushBackSweep(const std::string& name, std::int32_t typeIndex,
                                              const std::string& unitText)
{
    if (!pushBackSweep(name, typeIndex, derivedCurveFunction::monotony_none, 0.0, 0.0))
        return false;
    mSweeps.back().mUnitText = unitText;
    return true;
}

bool cCurvePlotParserWsfCommon::pushBackSweep(const std::string& name, const std::string& typeName,
                                              const std::string& unitText)
{
    const std::int32_t index = findTypeIndex(typeName, units::unit_undefined);
    if (index < 0)
        return false;
    return pushBackSweep(name, index, unitText);
}

bool cCurvePlotParserWsfCommon::pushBackVariable(const std::string& name, std::int32_t typeIndex,
                                                 std::uint32_t groupCount)
{
    if (typeIndex != -1 && (typeIndex < 0 || static_cast<std::size_t>(typeIndex) >= mTypes.size()))
        return false;
    cVar variable;
    variable.mName = name;
    variable.mTypeIndex = typeIndex;
    variable.mGroupCount = groupCount;
    mVariables.push_back(std::move(variable));
    return true;
}

bool cCurvePlotParserWsfCommon::pushBackVariable(const std::string& name,
                                                 const std::string& typeName,
                                                 std::uint32_t groupCount, dataUnit unit)
{
    const std::int32_t index = findTypeIndex(typeName, unit);
    if (index < 0)
        return false;
    return pushBackVariable(name, index, groupCount);
}

// ---- curve data types -----------------------------------------------------------------------------

void cCurvePlotParserWsfCommon::adjustAllStructTypes(data_type code)
{
    for (std::size_t i = 0; i < mTypes.size(); ++i) {
        cType& entry = mTypes[i];
        if (entry.mMemberCount == 0)
            continue;
        entry.mDataType = code;
        if (code != codes::data_struct_vector || i < entry.mMemberCount)
            continue;
        // One record per point: the members hold plain values instead of scalar ones.
        for (std::size_t m = i - entry.mMemberCount; m < i; ++m) {
            data_type& member = mTypes[m].mDataType;
            switch (member) {
            case codes::data_scalar_double:
                member = codes::data_double;
                break;
            case codes::data_scalar_double_complex:
                member = codes::data_double_complex;
                break;
            case codes::data_scalar_float:
                member = codes::data_float;
                break;
            case codes::data_scalar_float_complex:
                member = codes::data_float_complex;
                break;
            default:
                break;
            }
        }
    }
}

cCurvePlotDataType* cCurvePlotParserWsfCommon::createSingleType(cType& entry, std::size_t index)
{
    if (entry.mCurveDataType != nullptr)
        return entry.mCurveDataType;
    if (entry.mMemberCount == 0) {
        if (entry.mFlagIsStructMember)
            entry.mCurveDataType = mDataFile.addStructMemberType(
                entry.mName, entry.mLabel, entry.mDataType, entry.mUnit, entry.mDescription);
        else
            entry.mCurveDataType = mDataFile.addType(entry.mLabel, entry.mDataType, entry.mUnit);
        return entry.mCurveDataType;
    }
    entry.simplifyStructTypeIfPossible(mTypes, index);
    if (index < entry.mMemberCount || index > mTypes.size())
        return nullptr;
    std::vector<cCurvePlotDataType*> members;
    members.reserve(entry.mMemberCount);
    // Members lie before the struct, so the recursion always goes to lower indices.
    for (std::size_t m = index - entry.mMemberCount; m < index; ++m) {
        cCurvePlotDataType* member = createSingleType(mTypes[m], m);
        if (member == nullptr)
            return nullptr;
        members.push_back(member);
    }
    entry.mCurveDataType = mDataFile.addType(entry.mLabel, entry.mDataType, entry.mUnit, members);
    return entry.mCurveDataType;
}

bool cCurvePlotParserWsfCommon::createTypes(std::size_t first, std::size_t end)
{
    const std::size_t last = std::min(end, mTypes.size());
    for (std::size_t i = first; i < last; ++i) {
        if (createSingleType(mTypes[i], i) == nullptr)
            return false;
    }
    return true;
}

bool cCurvePlotParserWsfCommon::createAllStructTypes()
{
    for (std::size_t i = 0; i < mTypes.size(); ++i) {
        if (mTypes[i].mMemberCount > 0 && createSingleType(mTypes[i], i) == nullptr)
            return false;
    }
    return true;
}

bool cCurvePlotParserWsfCommon::createTypesAll()
{
    return createTypes(0, mTypes.size());
}

// ---- lookups ----------------------------------------------------------------------------------------

std::int32_t cCurvePlotParserWsfCommon::findTypeIndex(const std::string& name, dataUnit unit)
{
    const auto fits = [unit](const cType& entry) {
        return unit == units::unit_undefined || entry.mUnit == unit;
    };
    std::int32_t candidate = -1;
    if (mFlagUseTypeMap) {
        const auto found = mTypeMap.find(name);
        if (found != mTypeMap.end()) {
            if (fits(mTypes[static_cast<std::size_t>(found->second)]))
                return found->second;
            candidate = found->second;
        }
    }
    std::string registered = name;
    for (bool lowerCase : {false, true}) {
        if (lowerCase) {
            // Lower case only when the exact names gave nothing at all.
            if (candidate >= 0)
                break;
            registered = qvString::to_lower_copy(name);
        }
        for (std::size_t i = 0; i < mTypes.size(); ++i) {
            const std::string& label = mTypes[i].mLabel;
            if (lowerCase ? qvString::to_lower_copy(label) != registered : label != name)
                continue;
            if (fits(mTypes[i]))
                return static_cast<std::int32_t>(i);
            candidate = static_cast<std::int32_t>(i);
        }
    }
    if (candidate < 0)
        return -1;
    // The type with the unit asked for: a copy of the one found.
    cType copy = mTypes[static_cast<std::size_t>(candidate)];
    copy.mUnit = unit;
    mTypes.push_back(std::move(copy));
    insertToTypeMap(registered);
    return static_cast<std::int32_t>(mTypes.size() - 1);
}

void cCurvePlotParserWsfCommon::insertToTypeMap(const std::string& name)
{
    if (!mFlagUseTypeMap || mTypes.empty())
        return;
    mTypeMap.emplace(name, static_cast<std::int32_t>(mTypes.size() - 1));
}

cCurvePlotParserWsfCommon::data_type
cCurvePlotParserWsfCommon::reduceStrorageSize(data_type dataType,
                                              const std::vector<std::int32_t>& sizes)
{
    if (sizes.size() == 1) {
        const std::int32_t bits = sizes[0];
        if (dataType == codes::data_int_64) {
            if (bits < 9)
                return codes::data_int_8;
            if (bits < 17)
                return codes::data_int_16;
            if (bits < 33)
                return codes::data_int_32;
        } else if (dataType == codes::data_uint_64) {
            if (bits < 9)
                return codes::data_uint_8;
            if (bits < 17)
                return codes::data_uint_16;
            if (bits < 33)
                return codes::data_uint_32;
        }
        return dataType;
    }
    if (sizes.size() == 3) {
        // At most 23 mantissa bits and exponents from -126 to 127: single precision holds it.
        const bool single = sizes[0] < 24 && sizes[1] > -127 && sizes[2] < 128;
        if (single && dataType == codes::data_double)
            return codes::data_float;
        if (single && dataType == codes::data_double_complex)
            return codes::data_float_complex;
    }
    return dataType;
}

cCurvePlotParserWsfCommon::dataUnit
cCurvePlotParserWsfCommon::adaptTypeUnitFromVariableName(const cType& entry,
                                                         const std::string& name)
{
    if (entry.mUnit != units::unit_undefined && entry.mUnit != units::unit_no_unit)
        return entry.mUnit;
    std::string copy = name;
    return units::guessUnitFromVariableName(copy);
}

std::string cCurvePlotParserWsfCommon::getUnitName(const cTextProperties& texts)
{
    return firstValueNamed(texts, {"unit", "units"});
}

std::string cCurvePlotParserWsfCommon::getDescription(const cTextProperties& texts)
{
    return firstValueNamed(texts, {"description"});
}

std::string cCurvePlotParserWsfCommon::findPropertyValue(const std::string& name,
                                                         const cTextProperties& texts)
{
    for (const auto& [key, value] : texts) {
        if (key == name)
            return value;
    }
    for (const auto& [key, value] : texts) {
        if (qvString::to_lower_copy(key) == name)
            return value;
    }
    return std::string();
}

// ---- properties ---------------------------------------------------------------------------------------

namespace
{

// Header entries that the section does not keep: hierarchical names and the format's own.
bool isDroppedSectionProperty(const std::string& name)
{
    if (name.find('.') != std::string::npos)
        return true;
    return qvString::to_lower_copy(name.substr(0, 3)) == "psf";
}

}  // namespace

void cCurvePlotParserWsfCommon::addSectionProperty(const std::string& name, std::int64_t value)
{
    if (mDataSection == nullptr || isDroppedSectionProperty(name))
        return;
    mDataSection->mProperties.addProperty(name, static_cast<long long>(value));
}

void cCurvePlotParserWsfCommon::addSectionProperty(const std::string& name, double value)
{
    if (mDataSection == nullptr || isDroppedSectionProperty(name))
        return;
    mDataSection->mProperties.addProperty(name, value);
}

void cCurvePlotParserWsfCommon::addSectionProperty(const std::string& name, const std::string& text)
{
    if (mDataSection == nullptr || isDroppedSectionProperty(name))
        return;
    if (qvString::to_lower_copy(name) == "analysis type") {
        // A text that names no analysis type leaves the one set before alone.
        const auto type = curvePlotDataSection::stringToType(text);
        if (type != curvePlotDataSection::analysis_undefined) {
            mDataSection->setAnalysisType(type);
            return;
        }
    }
    mDataSection->mProperties.addProperty(name, text);
}

void cCurvePlotParserWsfCommon::addSectionProperties(const cIntegerProperties& properties)
{
    for (const auto& [name, value] : properties)
        addSectionProperty(name, value);
}

void cCurvePlotParserWsfCommon::addSectionProperties(const cRealProperties& properties)
{
    for (const auto& [name, value] : properties)
        addSectionProperty(name, value);
}

void cCurvePlotParserWsfCommon::addSectionProperties(const cTextProperties& properties)
{
    for (const auto& [name, value] : properties)
        addSectionProperty(name, value);
}

void cCurvePlotParserWsfCommon::addVariableProperties(unsigned curve, const cTextProperties& texts,
                                                      const cRealProperties& reals,
                                                      const cIntegerProperties& integers)
{
    if (mDataSection == nullptr || curve >= mDataSection->mVariables.size())
        return;
    if (texts.empty() && reals.empty() && integers.empty()) {
        mDataSection->removeCurveProperties(curve);
        return;
    }
    static const std::pair<const char*, curvePlotProperties::property_type> predefined[] = {
        {"model", curvePlotProperties::property_model},
        {"region", curvePlotProperties::property_region},
        {"assert", curvePlotProperties::property_assert},
        {"instance", curvePlotProperties::property_instance},
        {"expression", curvePlotProperties::property_assert_expression},
        {"severity", curvePlotProperties::property_severity},
        {"status", curvePlotProperties::property_status}};
    cCurvePlotProperties list;
    for (const auto& [name, text] : texts) {
        const std::string lower = qvString::to_lower_copy(name);
        bool known = false;
        for (const auto& [word, kind] : predefined) {
            if (lower == word) {
                list.addProperty(kind, text);
                known = true;
                break;
            }
        }
        if (!known)
            list.addProperty(name, text);
    }
    for (const auto& [name, value] : reals)
        list.addProperty(name, value);
    for (const auto& [name, value] : integers)
        list.addProperty(name, static_cast<long long>(value));
    mDataSection->setCurveProperties(curve, list);
}

void cCurvePlotParserWsfCommon::clear()
{
    mTypes.clear();
    mSweeps.clear();
    mVariables.clear();
    mEntryFirstPosition.clear();
    mEntryCurveCount.clear();
    mEntryWidth.clear();
    mTypeMap.clear();
    mEmptyType = nullptr;
    cCurveParserIntermediate::clear();
}

}  // namespace qv3
