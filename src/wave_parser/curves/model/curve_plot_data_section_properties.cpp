// Properties of a data section and its curves: run parameters, the pool of the curves'
// property lists, the display entries and the interface records offered to data
// plug-ins and host programs, numbered from 0 until an entry yields nothing.
#include <string>

#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/types/curve_plot_data_unit.h"
#include "wave_parser/curves/types/curve_plot_interface_common.h"
#include "wave_parser/curves/loading/file_db_support.h"
#include "wave_parser/curves/types/qv_wp_interface_types.h"

namespace qv3
{
namespace
{

using curvePlotProperties::property_run_parameter;

const char* keepText(std::list<std::string>& texts, const std::string& text)
{
    texts.push_back(text);
    return texts.back().c_str();
}

void setInteger(_qv_wp_prop_type& record, _qv_wp_prop_enum_type id, std::int64_t value)
{
    record.id = id;
    record.data_type = qv_wp_data_int;
    record.integer_value = value;
}

void setText(_qv_wp_prop_type& record, _qv_wp_prop_enum_type id, const std::string& text,
             std::list<std::string>& texts)
{
    record.id = id;
    record.data_type = qv_wp_data_string;
    record.string_value = keepText(texts, text);
}

// The unit rule: the text, and the interface code of the unit as integer; a text value
// when the interface has no code for the unit (code 1), else an integer value.
void setUnit(_qv_wp_prop_type& record, _qv_wp_prop_enum_type id, const std::string& text,
             curvePlotDataType::dataUnit unit, std::list<std::string>& texts)
{
    const qv_wp_unit_type code = cCurvePlotInterfaceCommon::convertUnit(unit);
    record.id = id;
    record.data_type = code == qv_wp_unit_text ? qv_wp_data_string : qv_wp_data_int;
    record.integer_value = code;
    record.string_value = keepText(texts, text);
}

// A type's unit: its short unit text, or its own unit text when that is empty.
void setTypeUnit(_qv_wp_prop_type& record, _qv_wp_prop_enum_type id, const cCurvePlotDataType* type,
                 std::list<std::string>& texts)
{
    if (type == nullptr) {
        setUnit(record, id, std::string(), curvePlotDataType::unit_undefined, texts);
        return;
    }
    std::string text = type->unitStr();
    if (text.empty())
        text = type->mStringUnit;
    setUnit(record, id, text, type->mUnit, texts);
}

using cConverter = void (*)(const curvePlotProperties::cProperty&, _qv_wp_prop_type&,
                            std::list<std::string>&);

// Entry position among the properties that convert to a record: the record is filled
// and true returned; otherwise false, with position lowered by the number of them.
// Properties the interface has no record for take no entry, since a client stops
// asking at the first entry that yields nothing and would miss the ones after it.
bool convertedEntry(const std::vector<const curvePlotProperties::cProperty*>& properties,
                    cConverter convert, int& position, _qv_wp_prop_type& record,
                    std::list<std::string>& texts)
{
    for (const curvePlotProperties::cProperty* property : properties) {
        _qv_wp_prop_type trial;
        cCurvePlotInterfaceCommon::clearProperty(&trial);
        std::list<std::string> trialTexts;
        convert(*property, trial, trialTexts);
        if (trial.id == qv_wp_prop_invalid)
            continue;
        if (position == 0) {
            convert(*property, record, texts);
            return true;
        }
        --position;
    }
    return false;
}

// The entries of list, run parameters left out when withRunParameters is false.
std::vector<const curvePlotProperties::cProperty*> entriesOf(const cCurvePlotProperties& list,
                                                             bool withRunParameters)
{
    std::vector<const curvePlotProperties::cProperty*> entries;
    for (const curvePlotProperties::cProperty& property : list.getProperties()) {
        if (withRunParameters || property.mType != property_run_parameter)
            entries.push_back(&property);
    }
    return entries;
}

bool isOneOf(unsigned code, std::initializer_list<unsigned> codes)
{
    for (const unsigned c : codes) {
        if (c == code)
            return true;
    }
    return false;
}

}  // namespace

// ---- run parameters ---------------------------------------------------------------------------

void cCurvePlotDataSection::pushBackStepParameter(const std::string& name, const std::string& text)
{
    mStepParameters.push_back(mProperties.addProperty(property_run_parameter, name, text));
}

void cCurvePlotDataSection::pushBackStepParameter(const std::string& name, double value)
{
    mStepParameters.push_back(mProperties.addProperty(property_run_parameter, name, value));
}

void cCurvePlotDataSection::pushBackStepParameter(const std::string& name, double re, double im)
{
    mStepParameters.push_back(mProperties.addProperty(property_run_parameter, name, re, im));
}

void cCurvePlotDataSection::setStepParameters(
    const std::vector<std::pair<std::string, double>>& parameters)
{
    mProperties.removeProperties(mStepParameters);
    mStepParameters.clear();
    for (const auto& [name, value] : parameters)
        pushBackStepParameter(name, value);
}

void cCurvePlotDataSection::computeListOfStepParameters(std::vector<cProperty>& out) const
{
    for (const cProperty* parameter : runParameters())
        out.push_back(*parameter);
}

// ---- property lists of curves and sweep variables -----------------------------------------------

cCurvePlotProperties* cCurvePlotDataSection::appendToPropertyPool(const cCurvePlotProperties& list)
{
    mVariableProperties.push_back(list);
    return &mVariableProperties.back();
}

void cCurvePlotDataSection::addItemProperties(cCurvePlotVariable& item,
                                              const cCurvePlotProperties& list)
{
    if (list.getNbOfProperties() == 0)
        return;
    if (item.mProperties != nullptr)
        item.addProperties(list);
    else
        item.mProperties = appendToPropertyPool(list);
}

cCurvePlotProperties* cCurvePlotDataSection::getCurvePropertyPtr(unsigned curve)
{
    return curve < mVariables.size() ? mVariables[curve].mProperties : nullptr;
}

const cCurvePlotProperties* cCurvePlotDataSection::getCurvePropertyPtr(unsigned curve) const
{
    return curve < mVariables.size() ? mVariables[curve].mProperties : nullptr;
}

void cCurvePlotDataSection::addCurveProperties(unsigned curve, const cCurvePlotProperties& list)
{
    if (curve < mVariables.size())
        addItemProperties(mVariables[curve], list);
}

void cCurvePlotDataSection::setCurveProperties(unsigned curve, const cCurvePlotProperties& list)
{
    if (curve >= mVariables.size())
        return;
    mVariables[curve].clearProperties();
    addItemProperties(mVariables[curve], list);
}

void cCurvePlotDataSection::removeCurveProperties(unsigned curve)
{
    if (curve < mVariables.size())
        mVariables[curve].clearProperties();
}

void cCurvePlotDataSection::addSweepVariableProperties(unsigned sweep,
                                                       const cCurvePlotProperties& list)
{
    if (sweep < mSweepVariables.size())
        addItemProperties(mSweepVariables[sweep], list);
}

void cCurvePlotDataSection::clearCurveProperties()
{
    for (cCurvePlotSweepVariable& sweep : mSweepVariables)
        sweep.mProperties = nullptr;
    for (cCurvePlotVariable& curve : mVariables)
        curve.mProperties = nullptr;
    mVariableProperties.clear();
}

// ---- display properties -----------------------------------------------------------------------

bool cCurvePlotDataSection::getSectionProperty(int& index, cProperty& out) const
{
    using namespace curvePlotProperties;
    const auto offer = [&index, &out](const cProperty& property) {
        if (index == 0) {
            out = property;
            return true;
        }
        --index;
        return false;
    };
    const std::string path = fileName();
    const db_type kind = getDbType();
    if (kind != fileDbSupport::db_tool_box && kind != fileDbSupport::db_tool_box_results &&
        offer(cProperty(property_file_name, path)))
        return true;
    const std::string analysis = analysisTypeString();
    if (mAnalysisType != curvePlotDataSection::analysis_undefined && !analysis.empty() &&
        offer(cProperty(property_analysis_type, analysis)))
        return true;
    if (!mName.empty() && mName != path && offer(cProperty(property_analysis_name, mName)))
        return true;
    if (mAlterIndex != 0 &&
        offer(cProperty(property_alter_index, static_cast<long long>(mAlterIndex))))
        return true;
    if (mStepIndex != 0 && offer(cProperty(property_run_index, static_cast<long long>(mStepIndex))))
        return true;
    for (const cProperty* parameter : runParameters()) {
        if (offer(*parameter))
            return true;
    }
    return mProperties.getProperty(index, out);
}

bool cCurvePlotDataSection::getCurveProperty(int curve, int& index, data_type& type,
                                             std::string& name, std::string& value,
                                             double& number) const
{
    if (curve < 0 || static_cast<unsigned>(curve) >= mVariables.size())
        return false;
    const cCurvePlotVariable& item = mVariables[static_cast<unsigned>(curve)];
    const cCurvePlotDataType* itemType = item.mDataType;
    if (itemType == nullptr)
        return false;
    const auto offer = [&](const std::string& entryName, const std::string& entryValue) {
        if (index == 0) {
            type = curvePlotProperties::data_string;
            name = entryName;
            value = entryValue;
            return true;
        }
        --index;
        return false;
    };
    if (itemType->mDataType == curvePlotProperties::data_parameterized_discrete) {
        for (const std::string& enumValue : itemType->mEnumValues) {
            if (offer("Enum Value", enumValue))
                return true;
        }
    }
    if (!itemType->mStringUnit.empty() && offer("Type Name", itemType->mStringUnit))
        return true;
    return item.mProperties != nullptr &&
           item.mProperties->getProperty(index, type, name, value, number);
}

// ---- interface records ------------------------------------------------------------------------

bool cCurvePlotDataSection::getSectionProperty(int index, _qv_wp_prop_type* record,
                                               std::list<std::string>& texts)
{
    if (record == nullptr || index < 0)
        return false;
    _qv_wp_prop_type& r = *record;
    const std::int64_t nbSweeps = static_cast<std::int64_t>(mSweepVariables.size());
    switch (index) {
    case 0:
        setText(r, qv_wp_prop_section_name, completeName(false), texts);
        return true;
    case 1:
        setText(r, qv_wp_prop_section_analysis_type, analysisTypeString(), texts);
        return true;
    case 2:
        setInteger(r, qv_wp_prop_section_run_index, mStepIndex);
        return true;
    case 3:
        setInteger(r, qv_wp_prop_section_alter_index, mAlterIndex);
        return true;
    case 4:
        setInteger(r, qv_wp_prop_section_number_of_sweep_variables, nbSweeps);
        return true;
    case 5:
        setInteger(r, qv_wp_prop_section_total_number_of_variables,
                   static_cast<std::int64_t>(mVariables.size()) + nbSweeps);
        return true;
    case 6:
        // Reading the change consumes it.
        setInteger(r, qv_wp_prop_section_changed, getFlagReloaded() ? 1 : 0);
        setFlagReloaded(false);
        return true;
    case 7:
        setInteger(r, qv_wp_prop_section_number_of_instances,
                   mFlagCurveHierarchyComputed ? mCurveHierarchy.countInstances() : 0);
        return true;
    case 8:
        setText(r, qv_wp_prop_file_name, fileName(), texts);
        return true;
    case 9:
        setText(r, qv_wp_prop_file_type, getDbTypeAsSting(), texts);
        return true;
    default:
        break;
    }
    int position = index - 10;
    if (nbSweeps >= 1) {
        if (position == 0) {
            setTypeUnit(r, qv_wp_prop_section_x_axis_unit, mSweepVariables.back().mDataType, texts);
            return true;
        }
        --position;
    }
    if (convertedEntry(runParameters(), cCurvePlotInterfaceCommon::convertSectionProperty, position,
                       r, texts) ||
        convertedEntry(entriesOf(mProperties, false),
                       cCurvePlotInterfaceCommon::convertSectionProperty, position, r, texts))
        return true;
    return mDbSupport != nullptr &&
           convertedEntry(entriesOf(mDbSupport->mProperties, true),
                          cCurvePlotInterfaceCommon::convertDbProperty, position, r, texts);
}

bool cCurvePlotDataSection::getCurveProperty(int item, int index, _qv_wp_prop_type* record,
                                             std::list<std::string>& texts)
{
    if (record == nullptr || item < 0 || index < 0)
        return false;
    _qv_wp_prop_type& r = *record;
    const unsigned nbSweeps = static_cast<unsigned>(mSweepVariables.size());
    if (static_cast<unsigned>(item) < nbSweeps) {
        cCurvePlotSweepVariable& sweep = mSweepVariables[static_cast<unsigned>(item)];
        switch (index) {
        case 0:
            setInteger(r, qv_wp_prop_variable_sweep_variable, 1);
            return true;
        case 1:
            setTypeUnit(r, qv_wp_prop_variable_x_axis_unit, sweep.mDataType, texts);
            return true;
        case 2:
            setInteger(r, qv_wp_prop_variable_x_axis_type_index, sweep.getTypeIndex());
            return true;
        case 3:
            setTypeUnit(r, qv_wp_prop_variable_y_axis_unit, sweep.mDataType, texts);
            return true;
        case 4:
            setInteger(r, qv_wp_prop_variable_y_axis_type_index, sweep.getTypeIndex());
            return true;
        default:
            return getCurveProperty(sweep, sweep.mProperties, index - 5, r, texts);
        }
    }
    const unsigned curveIndex = static_cast<unsigned>(item) - nbSweeps;
    if (curveIndex >= mVariables.size())
        return false;
    cCurvePlotVariable& curve = mVariables[curveIndex];
    switch (index) {
    case 0:
        setText(r, qv_wp_prop_variable_name, curve.mName, texts);
        return true;
    case 1:
        setInteger(r, qv_wp_prop_variable_sweep_variable, 0);
        return true;
    case 2:
        setTypeUnit(r, qv_wp_prop_variable_y_axis_unit, curve.mDataType, texts);
        return true;
    case 3:
        setInteger(r, qv_wp_prop_variable_y_axis_type_index, curve.getTypeIndex());
        return true;
    default:
        break;
    }
    const cCurvePlotDataType* xType = getDerivedVariableXAxisType(curve);
    if (xType == nullptr)
        return getCurveProperty(curve, curve.mProperties, index - 4, r, texts);
    if (index == 4) {
        setTypeUnit(r, qv_wp_prop_variable_x_axis_unit, xType, texts);
        return true;
    }
    if (index == 5) {
        setInteger(r, qv_wp_prop_variable_x_axis_type_index, xType->mTypeIndex);
        return true;
    }
    return getCurveProperty(curve, curve.mProperties, index - 6, r, texts);
}

bool cCurvePlotDataSection::getCurveProperty(cCurvePlotVariable& curve,
                                             const cCurvePlotProperties* list, int index,
                                             _qv_wp_prop_type& record,
                                             std::list<std::string>& texts)
{
    if (index < 0)
        return false;
    switch (index) {
    case 0:
        setInteger(record, qv_wp_prop_variable_data_type,
                   cCurvePlotInterfaceCommon::convertToQvDataType(curve.getDataType()));
        return true;
    case 1:
        getCurvePropertyNbOfValues(curve, record);
        return true;
    case 2:
        // Reading the change consumes it; only the reloaded mark is cleared, never a
        // must-close mark, which shares the curve's close state.
        setInteger(record, qv_wp_prop_variable_changed, curve.checkWasReloaded() ? 1 : 0);
        if (curve.checkWasReloaded())
            curve.setFlagReloaded(false);
        return true;
    default:
        break;
    }
    int position = index - 3;
    const unsigned code = curve.getDataType();
    const bool vectorLogic = isOneOf(code, {37, 71, 73, 75, 76});
    if (vectorLogic || isOneOf(code, {70, 72, 74})) {
        if (position == 0) {
            setInteger(record, qv_wp_prop_variable_string_data_size,
                       vectorLogic ? static_cast<std::int64_t>(curve.getVectorSize()) : 1);
            return true;
        }
        --position;
    }
    if (list == nullptr)
        return false;
    if (!curve.checkIsParameterizedCurve()) {
        std::string xName;
        std::string xUnit;
        list->getXNameAndUnit(xName, xUnit);
        if (!xName.empty() || !xUnit.empty()) {
            if (position == 0) {
                const std::string text = xUnit.empty() ? xName : xUnit;
                std::string guessFrom = text;
                setUnit(record, qv_wp_prop_variable_x_axis_unit, text,
                        curvePlotDataType::guessUnitFromVariableName(guessFrom), texts);
                return true;
            }
            --position;
        }
    }
    return convertedEntry(entriesOf(*list, false), cCurvePlotInterfaceCommon::convertCurveProperty,
                          position, record, texts);
}

void cCurvePlotDataSection::getCurvePropertyNbOfValues(const cCurvePlotVariable& curve,
                                                       _qv_wp_prop_type& record) const
{
    const cCurvePlotVariable* counted = &curve;
    if (curve.getDataType() == curvePlotProperties::data_interleaved_sparse_discrete) {
        counted = mSweepVariables.empty() ? nullptr : &mSweepVariables.front();
    } else if (curve.mDerivationConversion != derivedCurveFunction::conversion_own_values &&
               curve.mDerivationSource < mVariables.size()) {
        counted = &mVariables[curve.mDerivationSource];
    }
    std::uint64_t count = 0;
    if (counted != nullptr) {
        count = counted->getNumberOfValues();
        if (count == 0)
            count = counted->getDbSize();
    }
    setInteger(record, qv_wp_prop_variable_number_of_values, static_cast<std::int64_t>(count));
}

void cCurvePlotDataSection::getVariableProperty(int, int, _qv_wp_prop_type*) {}

const double* cCurvePlotDataSection::getVariableDataDouble(int)
{
    return nullptr;
}

void cCurvePlotDataSection::copyVariableDataDouble(int, double*, int) {}

}  // namespace qv3
