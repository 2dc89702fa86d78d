// The waveform data function interface: global, section, curve, instance and data-type
// properties by position, by code and as lists, the curve properties the interface
// computes itself, plain-value accessors and the fields of struct types.
#include <cmath>
#include <iterator>
#include <string>
#include <sstream>

#include "base/system/release_info.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/data_interface/qv_waveform_parser_interface.h"

namespace qv3
{

namespace
{

// The searches and lists stop here at the latest.
constexpr int maximumPropertySearch = 100000;
constexpr int maximumPropertyList = 10000;
// Global indices 4 to 8 are reserved; the plug-in exporters start at 9.
constexpr int firstReservedGlobalIndex = 4;
constexpr int firstExporterGlobalIndex = 9;

void clearWaveformRecord(_qv_wp_prop_type& record)
{
    record = _qv_wp_prop_type{};
}

}  // namespace

// ---- global properties ----------------------------------------------------------------------

bool cQvWaveformParserInterface::fillGlobalProperty(int index, _qv_wp_prop_type& record)
{
    clearWaveformRecord(record);
    switch (index) {
    case 0:
        record.id = qv_wp_prop_global_export_file_name;
        record.data_type = qv_wp_data_string;
        record.string_value = mExporterOptions.mFileName.c_str();
        return true;
    case 1:
        record.id = qv_wp_prop_global_number_of_types;
        record.data_type = qv_wp_data_int;
        record.integer_value = static_cast<std::int64_t>(mDataFile.mDataTypes.size());
        return true;
    case 2:
        record.id = qv_wp_prop_global_release_date;
        record.data_type = qv_wp_data_int;
        record.integer_value = cReleaseInfo::getHumanReadable(cReleaseInfo::getBuildStamp());
        return true;
    case 3:
        record.id = qv_wp_prop_global_release_version;
        record.data_type = qv_wp_data_string;
        record.string_value = mStringList.emplace_back(cReleaseInfo::getReleaseVersion()).c_str();
        return true;
    default:
        break;
    }
    if (index < firstExporterGlobalIndex)
        return false;
    auto k = static_cast<unsigned>(index - firstExporterGlobalIndex);
    const std::string exporter = mDataFile.getPluginExporterName(k);
    if (!exporter.empty()) {
        record.id = qv_wp_prop_plugin_exporter_name;
        record.data_type = qv_wp_data_string;
        record.string_value = mStringList.emplace_back(exporter).c_str();
        return true;
    }
    // Past the exporters: the enumeration levels, ascending by name.
    unsigned exporters = 0;
    while (!mDataFile.getPluginExporterName(exporters).empty())
        ++exporters;
    k -= exporters;
    if (k >= mParserOptions.mEnumReductionLevels.size())
        return false;
    auto level = mParserOptions.mEnumReductionLevels.begin();
    std::advance(level, k);
    record.id = qv_wp_prop_parser_option_enumerated_level;
    record.data_type = qv_wp_data_string_double;
    record.string_value = mStringList.emplace_back(level->first).c_str();
    record.real_value = level->second;
    return true;
}

int cQvWaveformParserInterface::getProperty(int index, _qv_wp_prop_type* record)
{
    if (record == nullptr)
        return qv_return_error;
    mStringList.clear();
    return fillGlobalProperty(index, *record) ? qv_return_ok : qv_return_error;
}

template <class Filler>
int cQvWaveformParserInterface::findPropertyByCode(_qv_wp_prop_type* record, bool global,
                                                   Filler filler)
{
    if (record == nullptr)
        return qv_return_error;
    const std::int32_t wanted = record->id;
    for (int n = 0; n < maximumPropertySearch; ++n) {
        if (global && n >= firstReservedGlobalIndex && n < firstExporterGlobalIndex)
            continue;
        clearWaveformRecord(*record);
        mStringList.clear();
        if (!filler(n, *record) || record->id == 0) {
            clearWaveformRecord(*record);
            return qv_return_error;
        }
        if (record->id == wanted)
            return qv_return_ok;
    }
    clearWaveformRecord(*record);
    return qv_return_error;
}

template <class Filler>
int cQvWaveformParserInterface::listProperties(const _qv_wp_prop_type** records, int* count,
                                               bool global, Filler filler)
{
    mPropertyArray.clear();
    mStringList.clear();
    for (int n = 0; n < maximumPropertyList; ++n) {
        if (global && n >= firstReservedGlobalIndex && n < firstExporterGlobalIndex)
            continue;
        clearWaveformRecord(mPropertyScratchRecord);
        if (!filler(n, mPropertyScratchRecord) || mPropertyScratchRecord.id == 0)
            break;
        mPropertyArray.append(mPropertyScratchRecord);
    }
    *records = mPropertyArray.data();
    *count = static_cast<int>(mPropertyArray.size());
    return qv_return_ok;
}

template <class Lookup, class Filler>
int cQvWaveformParserInterface::readOwnerProperty(_qv_wp_prop_type* record, Lookup lookup,
                                                  Filler filler)
{
    if (record == nullptr)
        return qv_return_error;
    mStringList.clear();
    clearWaveformRecord(*record);
    auto* owner = lookup();
    if (owner == nullptr)
        return qv_return_error;
    if (!filler(*owner, *record) || record->id == 0) {
        clearWaveformRecord(*record);
        return qv_return_bad_index;
    }
    return qv_return_ok;
}

template <class Lookup, class Filler>
int cQvWaveformParserInterface::findOwnerProperty(_qv_wp_prop_type* record, Lookup lookup,
                                                  Filler filler)
{
    if (record == nullptr)
        return qv_return_error;
    auto* owner = lookup();
    if (owner == nullptr) {
        clearWaveformRecord(*record);
        return qv_return_error;
    }
    return findPropertyByCode(record, false,
                              [&](int n, _qv_wp_prop_type& r) { return filler(*owner, n, r); });
}

template <class Lookup, class Filler>
int cQvWaveformParserInterface::listOwnerProperties(const _qv_wp_prop_type** records, int* count,
                                                    Lookup lookup, Filler filler)
{
    if (records == nullptr || count == nullptr)
        return qv_return_error;
    *records = nullptr;
    *count = 0;
    mPropertyArray.clear();
    auto* owner = lookup();
    if (owner == nullptr)
        return qv_return_error;
    return listProperties(records, count, false,
                          [&](int n, _qv_wp_prop_type& r) { return filler(*owner, n, r); });
}

int cQvWaveformParserInterface::findProperty(_qv_wp_prop_type* record)
{
    return findPropertyByCode(
        record, true, [this](int n, _qv_wp_prop_type& r) { return fillGlobalProperty(n, r); });
}

int cQvWaveformParserInterface::getProperties(const _qv_wp_prop_type** records, int* count)
{
    if (records == nullptr || count == nullptr)
        return qv_return_error;
    *records = nullptr;
    *count = 0;
    return listProperties(records, count, true,
                          [this](int n, _qv_wp_prop_type& r) { return fillGlobalProperty(n, r); });
}

// ---- section properties --------------------------------------------------------------------------

int cQvWaveformParserInterface::getSectionProperty(int id, int index, _qv_wp_prop_type* record)
{
    return readOwnerProperty(
        record, [&] { return getSectionFromId(id); },
        [&](cCurvePlotDataSection& section, _qv_wp_prop_type& r) {
            return section.getSectionProperty(index, &r, mStringList);
        });
}

int cQvWaveformParserInterface::findSectionProperty(int id, _qv_wp_prop_type* record)
{
    return findOwnerProperty(
        record, [&] { return getSectionFromId(id); },
        [&](cCurvePlotDataSection& section, int n, _qv_wp_prop_type& r) {
            return section.getSectionProperty(n, &r, mStringList);
        });
}

int cQvWaveformParserInterface::getSectionProperties(int id, const _qv_wp_prop_type** records,
                                                     int* count)
{
    return listOwnerProperties(
        records, count, [&] { return getSectionFromId(id); },
        [&](cCurvePlotDataSection& section, int n, _qv_wp_prop_type& r) {
            return section.getSectionProperty(n, &r, mStringList);
        });
}

int cQvWaveformParserInterface::integerPropertyValue(int found, const _qv_wp_prop_type& record)
{
    if (found != qv_return_ok)
        return -1;
    if (record.data_type != qv_wp_data_int) {
        errorMsg("Not an integer property.");
        return -1;
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(record.integer_value));
}

const char* cQvWaveformParserInterface::stringPropertyValue(int found,
                                                            const _qv_wp_prop_type& record)
{
    if (found != qv_return_ok)
        return mEmptyText.c_str();
    if (record.data_type != qv_wp_data_string || record.string_value == nullptr) {
        errorMsg("Not a string property.");
        return mStringList.emplace_back().c_str();
    }
    return mStringList.emplace_back(record.string_value).c_str();
}

int cQvWaveformParserInterface::findSectionIntegerProperty(int id, const char* name)
{
    _qv_wp_prop_type record{};
    record.id = convertPropertyStringToType(name);
    const int found = findSectionProperty(id, &record);
    return integerPropertyValue(found, record);
}

const char* cQvWaveformParserInterface::findSectionStringProperty(int id, const char* name)
{
    _qv_wp_prop_type record{};
    record.id = convertPropertyStringToType(name);
    const int found = findSectionProperty(id, &record);
    return stringPropertyValue(found, record);
}

bool cQvWaveformParserInterface::readSectionPropertyEntry(int id, int n)
{
    const cCurvePlotDataSection* section = getSectionFromId(id);
    if (section == nullptr || n < 0)
        return false;
    const auto& entries = section->mProperties.getProperties();
    if (static_cast<std::size_t>(n) >= entries.size())
        return false;
    mPropertyScratch = entries[static_cast<std::size_t>(n)];
    return true;
}

int cQvWaveformParserInterface::getNumberOfSectionProperties(int id)
{
    const cCurvePlotDataSection* section = getSectionFromId(id);
    return section != nullptr ? static_cast<int>(section->mProperties.getNbOfProperties()) : 0;
}

const char* cQvWaveformParserInterface::getSectionPropertyName(int id, int n)
{
    if (!readSectionPropertyEntry(id, n))
        return mEmptyText.c_str();
    mResultText = mPropertyScratch.getTypeAsString();
    return mResultText.c_str();
}

const qv_waveform_parser_property_type* cQvWaveformParserInterface::getSectionProperty(int id,
                                                                                       int n)
{
    if (!readSectionPropertyEntry(id, n))
        return nullptr;
    convertProperty(mShortProperty, mPropertyScratch);
    return &mShortProperty;
}

int cQvWaveformParserInterface::getSectionPropertyDataType(int id, int n)
{
    const qv_waveform_parser_property_type* record = getSectionProperty(id, n);
    return record != nullptr ? record->data_type : 0;
}

double cQvWaveformParserInterface::getSectionPropertyValueAsDouble(int id, int n)
{
    const qv_waveform_parser_property_type* record = getSectionProperty(id, n);
    return record != nullptr ? record->real_value : 0.0;
}

const char* cQvWaveformParserInterface::getSectionPropertyValueAsString(int id, int n)
{
    if (!readSectionPropertyEntry(id, n))
        return mEmptyText.c_str();
    std::ostringstream out;
    mPropertyScratch.dumpValue(out);
    mPropertyValueText = out.str();
    return mPropertyValueText.c_str();
}

// ---- curve properties ------------------------------------------------------------------------------

int cQvWaveformParserInterface::getCurveProperty(int id, int variable, int index,
                                                 _qv_wp_prop_type* record)
{
    return readOwnerProperty(
        record, [&] { return getSectionFromId(id); },
        [&](cCurvePlotDataSection& section, _qv_wp_prop_type& r) {
            return section.getCurveProperty(variable, index, &r, mStringList);
        });
}

int cQvWaveformParserInterface::findCurvePropertyImpl(cCurvePlotDataSection* section, int variable,
                                                      _qv_wp_prop_type* record,
                                                      std::list<std::string>& texts)
{
    if (record == nullptr)
        return qv_return_error;
    const std::int32_t wanted = record->id;
    clearWaveformRecord(*record);
    if (section == nullptr)
        return qv_return_error;
    const std::size_t sweeps = section->mSweepVariables.size();
    const std::size_t total = sweeps + section->mVariables.size();
    const auto index = static_cast<std::size_t>(static_cast<unsigned>(variable));
    switch (wanted) {
    case qv_wp_prop_variable_data_type: {
        if (index >= total)
            return qv_return_error;
        const cCurvePlotVariable& item =
            index < sweeps ? section->mSweepVariables[index] : section->mVariables[index - sweeps];
        record->id = wanted;
        record->data_type = qv_wp_data_int;
        record->integer_value = convertToQvDataType(item.getDataType());
        return qv_return_ok;
    }
    case qv_wp_prop_variable_min_x_value:
    case qv_wp_prop_variable_max_x_value:
    case qv_wp_prop_variable_real_min_y_value:
    case qv_wp_prop_variable_real_max_y_value:
    case qv_wp_prop_variable_imag_min_y_value:
    case qv_wp_prop_variable_imag_max_y_value: {
        if (index < sweeps || index >= total)
            return qv_return_error;
        const unsigned position = static_cast<unsigned>(index - sweeps);
        cCurvePlotVariable& curve = section->mVariables[position];
        const bool xExtreme =
            wanted == qv_wp_prop_variable_min_x_value || wanted == qv_wp_prop_variable_max_x_value;
        const bool ownX = curve.checkIsParameterizedCurve();
        if (xExtreme && !ownX && sweeps == 0)
            return qv_return_error;
        const auto read = [&]() {
            switch (wanted) {
            case qv_wp_prop_variable_min_x_value:
                return ownX ? curve.getMinXAxisValue()
                            : section->mSweepVariables.front().getMinYValue();
            case qv_wp_prop_variable_max_x_value:
                return ownX ? curve.getMaxXAxisValue()
                            : section->mSweepVariables.front().getMaxYValue();
            case qv_wp_prop_variable_real_min_y_value:
                return curve.getRealMinYValue();
            case qv_wp_prop_variable_real_max_y_value:
                return curve.getRealMaxYValue();
            case qv_wp_prop_variable_imag_min_y_value:
                return curve.getImagMinYValue();
            default:
                return curve.getImagMaxYValue();
            }
        };
        double value = read();
        if (std::isnan(value)) {
            // Not known yet: loading computes the extremes.
            if (xExtreme && !ownX) {
                cCurvePlotSweepVariable& sweep = section->mSweepVariables.front();
                static_cast<void>(loadVariableFromDbIfEmpty(sweep, *section, 0, true));
                sweep.computeMinMaxValues();
            } else {
                static_cast<void>(loadVariableFromDbIfEmpty(curve, *section, position, false));
                curve.computeMinMaxValues(*section);
            }
            value = read();
        }
        record->id = wanted;
        record->data_type = qv_wp_data_double;
        record->real_value = value;
        return qv_return_ok;
    }
    default:
        break;
    }
    for (int n = 0; n < maximumPropertySearch; ++n) {
        clearWaveformRecord(*record);
        if (!section->getCurveProperty(variable, n, record, texts) || record->id == 0) {
            clearWaveformRecord(*record);
            return qv_return_error;
        }
        if (record->id == wanted)
            return qv_return_ok;
    }
    clearWaveformRecord(*record);
    return qv_return_error;
}

int cQvWaveformParserInterface::findCurveProperty(int id, int variable, _qv_wp_prop_type* record)
{
    if (record == nullptr)
        return qv_return_error;
    mStringList.clear();
    return findCurvePropertyImpl(getSectionFromId(id), variable, record, mStringList);
}

int cQvWaveformParserInterface::getCurveProperties(int id, int variable,
                                                   const _qv_wp_prop_type** records, int* count)
{
    return listOwnerProperties(
        records, count, [&] { return getSectionFromId(id); },
        [&](cCurvePlotDataSection& section, int n, _qv_wp_prop_type& r) {
            return section.getCurveProperty(variable, n, &r, mStringList);
        });
}

int cQvWaveformParserInterface::findAllCurveProperties(int id, const _qv_wp_prop_type* wanted,
                                                       const _qv_wp_prop_type** records, int* count)
{
    if (wanted == nullptr || records == nullptr || count == nullptr)
        return qv_return_error;
    *records = nullptr;
    *count = 0;
    mPropertyArray.clear();
    cCurvePlotDataSection* section = getSectionFromId(id);
    if (section == nullptr)
        return qv_return_error;
    // Emptied once for the whole walk: every record's texts stay valid together.
    mStringList.clear();
    const std::int32_t code = wanted->id;
    const char* name = wanted->name;
    const std::size_t total = section->mSweepVariables.size() + section->mVariables.size();
    bool found = false;
    for (std::size_t variable = 0; variable < total; ++variable) {
        clearWaveformRecord(mPropertyScratchRecord);
        mPropertyScratchRecord.id = code;
        mPropertyScratchRecord.name = name;
        if (findCurvePropertyImpl(section, static_cast<int>(variable), &mPropertyScratchRecord,
                                  mStringList) == qv_return_ok)
            found = true;
        mPropertyArray.append(mPropertyScratchRecord);
    }
    if (found) {
        *records = mPropertyArray.data();
        *count = static_cast<int>(mPropertyArray.size());
    }
    return qv_return_ok;
}

int cQvWaveformParserInterface::findCurveIntegerProperty(int id, int variable, const char* name)
{
    _qv_wp_prop_type record{};
    record.id = convertPropertyStringToType(name);
    const int found = findCurveProperty(id, variable, &record);
    return integerPropertyValue(found, record);
}

const char* cQvWaveformParserInterface::findCurveStringProperty(int id, int variable,
                                                                const char* name)
{
    _qv_wp_prop_type record{};
    record.id = convertPropertyStringToType(name);
    const int found = findCurveProperty(id, variable, &record);
    return stringPropertyValue(found, record);
}

bool cQvWaveformParserInterface::readCurvePropertyEntry(int id, int curve, int n)
{
    const cCurvePlotDataSection* section = getSectionFromId(id);
    if (section == nullptr || n < 0)
        return false;
    int index = n;
    curvePlotProperties::data_type type = curvePlotProperties::data_unclear;
    std::string name;
    std::string value;
    double number = 0.0;
    if (!section->getCurveProperty(curve, index, type, name, value, number))
        return false;
    mResultText = std::move(name);
    mPropertyValueText = std::move(value);
    mShortProperty.type_text = mResultText.c_str();
    mShortProperty.data_type = convertDataType(type);
    mShortProperty.text = mPropertyValueText.c_str();
    mShortProperty.real_value = number;
    return true;
}

int cQvWaveformParserInterface::getNumberOfCurveProperties(int id, int curve)
{
    int count = 0;
    while (count < maximumPropertyList && readCurvePropertyEntry(id, curve, count))
        ++count;
    return count;
}

const char* cQvWaveformParserInterface::getCurvePropertyName(int id, int curve, int n)
{
    return readCurvePropertyEntry(id, curve, n) ? mResultText.c_str() : mEmptyText.c_str();
}

const qv_waveform_parser_property_type*
cQvWaveformParserInterface::getCurveProperty(int id, int curve, int n)
{
    return readCurvePropertyEntry(id, curve, n) ? &mShortProperty : nullptr;
}

int cQvWaveformParserInterface::getCurvePropertyDataType(int id, int curve, int n)
{
    return readCurvePropertyEntry(id, curve, n) ? mShortProperty.data_type : 0;
}

double cQvWaveformParserInterface::getCurvePropertyValueAsDouble(int id, int curve, int n)
{
    return readCurvePropertyEntry(id, curve, n) ? mShortProperty.real_value : 0.0;
}

const char* cQvWaveformParserInterface::getCurvePropertyValueAsString(int id, int curve, int n)
{
    return readCurvePropertyEntry(id, curve, n) ? mPropertyValueText.c_str() : mEmptyText.c_str();
}

// ---- instance properties ------------------------------------------------------------------------

bool cQvWaveformParserInterface::fillInstanceProperty(cCurvePlotDataSection& section,
                                                      const cCurvePlotDataCurveHierarchy& node,
                                                      int index, _qv_wp_prop_type& record)
{
    clearWaveformRecord(record);
    if (index < 0 || index > 6)
        return false;
    node.getInstanceProperty(static_cast<unsigned>(index), record);
    if (record.id == 0)
        return false;
    // Texts go into the string list: the node may change before the caller reads them.
    if (record.string_value != nullptr)
        record.string_value = mStringList.emplace_back(record.string_value).c_str();
    if (record.id == qv_wp_prop_instance_component_curve_index)
        record.integer_value += static_cast<std::int64_t>(section.mSweepVariables.size());
    return true;
}

int cQvWaveformParserInterface::getInstancePropertyImp(int id, int instance, int index,
                                                       _qv_wp_prop_type* record)
{
    if (record == nullptr)
        return qv_return_error;
    clearWaveformRecord(*record);
    cCurvePlotDataSection* section = nullptr;
    const cCurvePlotDataCurveHierarchy* node = findInstance(id, instance, &section);
    if (node == nullptr || section == nullptr)
        return qv_return_error;
    return fillInstanceProperty(*section, *node, index, *record) ? qv_return_ok
                                                                 : qv_return_bad_index;
}

int cQvWaveformParserInterface::getInstanceProperty(int id, int instance, int index,
                                                    _qv_wp_prop_type* record)
{
    mStringList.clear();
    return getInstancePropertyImp(id, instance, index, record);
}

int cQvWaveformParserInterface::findInstanceProperty(int id, int instance, _qv_wp_prop_type* record)
{
    if (record == nullptr)
        return qv_return_error;
    cCurvePlotDataSection* section = nullptr;
    const cCurvePlotDataCurveHierarchy* node = findInstance(id, instance, &section);
    if (node == nullptr || section == nullptr) {
        clearWaveformRecord(*record);
        return qv_return_error;
    }
    return findPropertyByCode(record, false, [&](int n, _qv_wp_prop_type& r) {
        return fillInstanceProperty(*section, *node, n, r);
    });
}

int cQvWaveformParserInterface::getInstanceProperties(int id, int instance,
                                                      const _qv_wp_prop_type** records, int* count)
{
    if (records == nullptr || count == nullptr)
        return qv_return_error;
    *records = nullptr;
    *count = 0;
    mPropertyArray.clear();
    cCurvePlotDataSection* section = nullptr;
    const cCurvePlotDataCurveHierarchy* node = findInstance(id, instance, &section);
    if (node == nullptr || section == nullptr)
        return qv_return_ok;
    return listProperties(records, count, false, [&](int n, _qv_wp_prop_type& r) {
        return fillInstanceProperty(*section, *node, n, r);
    });
}

// ---- data types -----------------------------------------------------------------------------------

const cCurvePlotDataType* cQvWaveformParserInterface::typeFromIndex(int type) const
{
    return type < 0 ? nullptr : mDataFile.getTypeFromTypeIndex(static_cast<unsigned>(type));
}

int cQvWaveformParserInterface::getTypeProperty(int type, int index, _qv_wp_prop_type* record)
{
    return readOwnerProperty(
        record, [&] { return typeFromIndex(type); },
        [&](const cCurvePlotDataType& found, _qv_wp_prop_type& r) {
            return index >= 0 &&
                   found.getTypeProperty(static_cast<unsigned>(index), r, mStringList);
        });
}

int cQvWaveformParserInterface::findTypeProperty(int type, _qv_wp_prop_type* record)
{
    return findOwnerProperty(
        record, [&] { return typeFromIndex(type); },
        [&](const cCurvePlotDataType& found, int n, _qv_wp_prop_type& r) {
            return found.getTypeProperty(static_cast<unsigned>(n), r, mStringList);
        });
}

int cQvWaveformParserInterface::getTypeProperties(int type, const _qv_wp_prop_type** records,
                                                  int* count)
{
    return listOwnerProperties(
        records, count, [&] { return typeFromIndex(type); },
        [&](const cCurvePlotDataType& found, int n, _qv_wp_prop_type& r) {
            return found.getTypeProperty(static_cast<unsigned>(n), r, mStringList);
        });
}

int cQvWaveformParserInterface::getSubTypeIndex(int type, int field)
{
    const cCurvePlotDataType* found = typeFromIndex(type);
    if (found == nullptr || field < 0 || static_cast<std::size_t>(field) >= found->mSubTypes.size())
        return -1;
    const cCurvePlotDataType* member = found->mSubTypes[static_cast<std::size_t>(field)];
    return member != nullptr ? member->mTypeIndex : -1;
}

int cQvWaveformParserInterface::getSubTypeIndices(int type, const int** indices, int* count)
{
    if (indices == nullptr || count == nullptr)
        return qv_return_error;
    *indices = nullptr;
    *count = 0;
    mIndexArray.clear();
    const cCurvePlotDataType* found = typeFromIndex(type);
    if (found == nullptr)
        return qv_return_error;
    for (const cCurvePlotDataType* member : found->mSubTypes)
        mIndexArray.append(member != nullptr ? member->mTypeIndex : -1);
    *indices = mIndexArray.data();
    *count = static_cast<int>(mIndexArray.size());
    return qv_return_ok;
}

int cQvWaveformParserInterface::getSubTypeNames(int type, const char*** names, int* count)
{
    if (names == nullptr || count == nullptr)
        return qv_return_error;
    *names = nullptr;
    *count = 0;
    mStringList.clear();
    mTextArray.clear();
    const cCurvePlotDataType* found = typeFromIndex(type);
    if (found == nullptr)
        return qv_return_error;
    for (const cCurvePlotDataType* member : found->mSubTypes) {
        const std::string name = member != nullptr ? member->getFieldNameOrUnit() : std::string();
        mTextArray.append(mStringList.emplace_back(name).c_str());
    }
    *names = mTextArray.data();
    *count = static_cast<int>(mTextArray.size());
    return qv_return_ok;
}

int cQvWaveformParserInterface::findTypeFieldPosition(int type, const char* name)
{
    const cCurvePlotDataType* found = typeFromIndex(type);
    if (found == nullptr || name == nullptr)
        return -1;
    const unsigned position = found->findSubTypePosition(name);
    return position < found->mSubTypes.size() ? static_cast<int>(position) : -1;
}

}  // namespace qv3
