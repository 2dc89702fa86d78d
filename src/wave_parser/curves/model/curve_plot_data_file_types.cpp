// The container's registry of data types: one stored copy of each distinct type, reused
// for equal requests, indexed by type index; the unit rules for unit texts and the types
// of parameterized and algebraic result curves.
#include <algorithm>

#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/post_process_curve_description.h"
#include "wave_parser/curves/types/curve_plot_data_unit.h"

namespace qv3
{
namespace
{

using curvePlotDataType::dataUnit;

bool hasOwnUnitText(dataUnit unit)
{
    return unit == curvePlotDataType::unit_undefined ||
           unit == curvePlotDataType::unit_undefined_text;
}

// Name, unit and complexity of a reference's type; a missing type is a nameless real one
// without unit.
struct cTypeTraits
{
    explicit cTypeTraits(const cCurvePlotDataType* type)
    {
        if (type == nullptr)
            return;
        name = type->mStringUnit;
        unit = type->mUnit;
        complex = type->flagComplex();
    }
    std::string name;
    dataUnit unit = curvePlotDataType::unit_no_unit;
    bool complex = false;
};

// The y and x-axis types of a reference, copied before a curve is retyped (it may be the
// curve the reference names), and whether results over it are complex: when forceComplex,
// else when its y type is and not forceReal.
struct cReferenceTypeTraits
{
    cReferenceTypeTraits(const cPostProcessCurveDescription& reference, bool forceReal,
                         bool forceComplex)
        : y(reference.getYAxisTypePtr()), x(reference.getXAxisTypePtr()),
          complex(forceComplex || (y.complex && !forceReal))
    {}
    cTypeTraits y;
    cTypeTraits x;
    bool complex;
};

// The curve's y type (of yCode) and its x-axis type (double), found or added in that order.
void setResultCurveTypes(cCurvePlotDataFile& file, cCurvePlotVariable& curve,
                         const std::string& xName, dataUnit xUnit, const std::string& yName,
                         dataUnit yUnit, curvePlotProperties::data_type yCode)
{
    cCurvePlotDataType* yType = file.addType(yName, yCode, yUnit);
    cCurvePlotDataType* xType = file.addType(xName, curvePlotProperties::data_double, xUnit);
    curve.setType(yType);
    curve.mXAxisType = xType;
}

}  // namespace

cCurvePlotDataFile::cTypeKey cCurvePlotDataFile::typeKey(const cCurvePlotDataType& type)
{
    return cTypeKey(type.mDataType, type.mUnit,
                    hasOwnUnitText(type.mUnit) ? type.mStringUnit : std::string());
}

template <class Reusable>
cCurvePlotDataType* cCurvePlotDataFile::storeType(const cCurvePlotDataType& candidate,
                                                  Reusable reusable)
{
    // Every stored type that may stand for candidate has the same code, unit and (for
    // units with an own text) unit text, so its bucket holds them all, in list order.
    std::vector<std::uint32_t>& bucket = mTypeBuckets[typeKey(candidate)];
    for (const std::uint32_t index : bucket) {
        cCurvePlotDataType* stored = mDataTypeTable[index];
        if (reusable(*stored))
            return stored;
    }
    cCurvePlotDataType& stored = mDataTypes.emplace_back(candidate);
    stored.mTypeIndex = static_cast<std::int32_t>(mDataTypeTable.size());
    mDataTypeTable.push_back(&stored);
    bucket.push_back(static_cast<std::uint32_t>(stored.mTypeIndex));
    return &stored;
}

cCurvePlotDataType* cCurvePlotDataFile::addType(const std::string& name, data_type code,
                                                dataUnit unit)
{
    const cCurvePlotDataType candidate(name, code, unit);
    return storeType(candidate, [&candidate](const cCurvePlotDataType& stored) {
        return stored.checkTypesAreIdentical(candidate);
    });
}

cCurvePlotDataType* cCurvePlotDataFile::addType(const std::string& name, data_type code,
                                                dataUnit unit, unsigned vectorWidth)
{
    const cCurvePlotDataType candidate(name, code, unit, vectorWidth);
    return storeType(candidate, [&candidate](const cCurvePlotDataType& stored) {
        return stored.checkTypesAreIdentical(candidate);
    });
}

cCurvePlotDataType* cCurvePlotDataFile::addType(const std::string& name, data_type code,
                                                const std::string& unitText, unsigned vectorWidth)
{
    dataUnit unit = curvePlotDataType::stringToUnit(unitText);
    if (unit != curvePlotDataType::unit_undefined)
        return addType(unitText, code, unit, vectorWidth);
    unit = curvePlotDataType::stringToUnit(name);
    if (unit != curvePlotDataType::unit_undefined || unitText.empty())
        return addType(name, code, unit, vectorWidth);
    // A unit text no rule knows stands in for the name: it becomes the type's own text.
    return addType(unitText, code, curvePlotDataType::unit_undefined, vectorWidth);
}

cCurvePlotDataType* cCurvePlotDataFile::addType(const std::string& name, data_type code,
                                                const std::string& unitText)
{
    return addType(name, code, unitText, 0u);
}

cCurvePlotDataType* cCurvePlotDataFile::addType(const std::string& name, bool complex,
                                                bool singlePrecision, dataUnit unit)
{
    const cCurvePlotDataType candidate(name, complex, singlePrecision, unit);
    return storeType(candidate, [&candidate](const cCurvePlotDataType& stored) {
        return stored.checkTypesAreIdentical(candidate);
    });
}

cCurvePlotDataType* cCurvePlotDataFile::addType(const std::string& name, bool complex,
                                                bool singlePrecision, const std::string& unitText)
{
    dataUnit unit = curvePlotDataType::stringToUnit(unitText);
    if (unit == curvePlotDataType::unit_undefined)
        unit = curvePlotDataType::stringToUnit(name);
    if (unit == curvePlotDataType::unit_undefined) {
        std::string guessFrom = name;
        unit = curvePlotDataType::guessUnitFromVariableName(guessFrom);
    }
    return addType(name, complex, singlePrecision, unit);
}

cCurvePlotDataType* cCurvePlotDataFile::addType(const std::string& name, data_type code,
                                                dataUnit unit,
                                                const std::vector<cCurvePlotDataType*>& members)
{
    cCurvePlotDataType candidate(name, code, unit);
    candidate.mSubTypes = members;
    return storeType(candidate, [&candidate](const cCurvePlotDataType& stored) {
        return stored.checkTypesAreIdentical(candidate) && stored.mSubTypes == candidate.mSubTypes;
    });
}

cCurvePlotDataType* cCurvePlotDataFile::addType(const std::string& name, data_type code,
                                                dataUnit unit,
                                                const std::vector<std::string>& values)
{
    cCurvePlotDataType candidate(name, code, unit, values);
    candidate.mVectorWidth = 1;
    return storeType(candidate, [&](const cCurvePlotDataType& stored) {
        return stored.mStringUnit == name && stored.mDataType == code && stored.mUnit == unit &&
               stored.mEnumValues.size() >= values.size() &&
               std::equal(values.begin(), values.end(), stored.mEnumValues.begin());
    });
}

cCurvePlotDataType* cCurvePlotDataFile::addType(const std::string& name, data_type code,
                                                dataUnit unit, const std::set<std::string>& values)
{
    const cCurvePlotDataType candidate(name, code, unit, values);
    return storeType(candidate, [&](cCurvePlotDataType& stored) {
        return stored.mStringUnit == name && stored.mDataType == code && stored.mUnit == unit &&
               stored.extendIfPossibleAndNecessary(values);
    });
}

cCurvePlotDataType* cCurvePlotDataFile::addType()
{
    return addType(std::string(), curvePlotProperties::data_double, curvePlotDataType::unit_second);
}

cCurvePlotDataType* cCurvePlotDataFile::addStructMemberType(const std::string& fieldName,
                                                            const std::string& typeName,
                                                            data_type code, dataUnit unit,
                                                            const std::string& description)
{
    cCurvePlotDataType candidate(typeName, code, unit);
    candidate.mFieldName = fieldName;
    candidate.mDescription = description;
    return storeType(candidate, [&candidate](const cCurvePlotDataType& stored) {
        return stored.mFieldName == candidate.mFieldName &&
               stored.checkTypesAreIdentical(candidate) &&
               stored.mDescription == candidate.mDescription;
    });
}

cCurvePlotDataType* cCurvePlotDataFile::addComplexType(const cCurvePlotDataType& type)
{
    return addType(type.mStringUnit, type.getCorrespondingComplexDataType(), type.mUnit);
}

cCurvePlotDataType* cCurvePlotDataFile::addRealType(const cCurvePlotDataType& type)
{
    return addType(type.mStringUnit, type.getCorrespondingRealDataType(), type.mUnit);
}

cCurvePlotDataType* cCurvePlotDataFile::getTypeFromTypeIndex(unsigned index) const
{
    return index < mDataTypeTable.size() ? mDataTypeTable[index] : nullptr;
}

void cCurvePlotDataFile::initWithCorrespondingParameterizedTypes(
    cCurvePlotVariable& curve, const std::string& xName, dataUnit xUnit, const std::string& yName,
    dataUnit yUnit, bool complex, bool forceReal)
{
    setResultCurveTypes(*this, curve, xName, xUnit, yName, yUnit,
                        complex && !forceReal
                            ? curvePlotProperties::data_parameterized_double_complex
                            : curvePlotProperties::data_parameterized_double);
}

void cCurvePlotDataFile::initWithCorrespondingAlgebraicTypes(cCurvePlotVariable& curve,
                                                             const std::string& xName,
                                                             dataUnit xUnit,
                                                             const std::string& yName,
                                                             dataUnit yUnit, bool complex)
{
    setResultCurveTypes(*this, curve, xName, xUnit, yName, yUnit,
                        complex ? curvePlotProperties::data_double_complex_algebraic
                                : curvePlotProperties::data_double_algebraic);
}

void cCurvePlotDataFile::initWithCorrespondingParameterizedTypes(
    cCurvePlotVariable& curve, const cPostProcessCurveDescription& reference, bool forceReal,
    bool forceComplex)
{
    const cReferenceTypeTraits types(reference, forceReal, forceComplex);
    initWithCorrespondingParameterizedTypes(curve, types.x.name, types.x.unit, types.y.name,
                                            types.y.unit, types.complex, forceReal);
}

void cCurvePlotDataFile::initWithCorrespondingAlgebraicTypes(
    cCurvePlotVariable& curve, const cPostProcessCurveDescription& reference, bool forceReal,
    bool forceComplex)
{
    const cReferenceTypeTraits types(reference, forceReal, forceComplex);
    initWithCorrespondingAlgebraicTypes(curve, types.x.name, types.x.unit, types.y.name,
                                        types.y.unit, types.complex);
}

}  // namespace qv3
