// Reader/writer plug-ins: reading and reloading plug-in files into the container's file
// record, sections, sweep variables and curves, and the plug-in's change report.
#include <algorithm>

#include "base/files/qv_file_path.h"
#include "base/logging/qv_logger.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/types/curve_plot_data_unit.h"
#include "wave_parser/plugins/curve_plot_parser_plugin.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/loading/file_db_support.h"

namespace qv3
{

namespace codes = curvePlotProperties;

namespace
{

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// A count taken from an integer record: not negative, its low 32 bits.
bool takeCount(const _qv_wp_prop_type& record, std::uint32_t& count)
{
    if (record.data_type != qv_wp_data_int || record.integer_value < 0)
        return false;
    count = static_cast<std::uint32_t>(record.integer_value);
    return true;
}

bool isInteger(const _qv_wp_prop_type& record)
{
    return record.data_type == qv_wp_data_int;
}

bool isString(const _qv_wp_prop_type& record)
{
    return record.data_type == qv_wp_data_string && record.string_value != nullptr;
}

std::string recordName(const _qv_wp_prop_type& record)
{
    return record.name != nullptr ? record.name : std::string();
}

}  // namespace

namespace curvePlotParserPlugin
{

bool cSectionHandle::findSweepVariableIndex(int& index) const
{
    for (const auto& [plugin, container] : mSweepMap) {
        if (index >= 0 && container == static_cast<unsigned>(index)) {
            index = plugin;
            return true;
        }
    }
    return false;
}

bool cSectionHandle::findVariableIndex(int& index) const
{
    for (const auto& [plugin, container] : mCurveMap) {
        if (index >= 0 && container == static_cast<unsigned>(index)) {
            index = plugin;
            return true;
        }
    }
    return false;
}

void cPluginCurveProperties::clear()
{
    mProperties.clearProperties();
    mName.clear();
    mXUnit.clear();
    mYUnit.clear();
    mFlagSweep = false;
    mXDataType = codes::data_double;
    mYDataType = codes::data_double;
    mNbValues = 0;
    mFlagChanged = true;
    mStringDataSize = 1;
    mFlagStringDataSizeGiven = false;
}

}  // namespace curvePlotParserPlugin

// ---- property enumerations -----------------------------------------------------------------

bool cCurvePlotParserPlugin::getFileProperties(void* pluginFile, cCurvePlotProperties& list,
                                               std::string& name, bool& dbAccess,
                                               std::uint32_t& nbSections, bool& changed,
                                               bool& closed)
{
    list.clearProperties();
    changed = true;
    closed = false;
    dbAccess = false;
    nbSections = 1;
    if (mFunctions.parser_get_file_property == nullptr)
        return true;
    const auto get = [&](int index, _qv_wp_prop_type& record) {
        mFunctions.parser_get_file_property(mFunctions.plugin_context, pluginFile, index, &record);
    };
    const auto take = [&](const _qv_wp_prop_type& record) {
        if (setPropertiesCommon(list, record))
            return;
        bool known = false;
        switch (record.id) {
        case qv_wp_prop_file_name:
            if ((known = isString(record)))
                name = record.string_value;
            break;
        case qv_wp_prop_file_data_base_access:
            if ((known = isInteger(record)))
                dbAccess = record.integer_value != 0;
            break;
        case qv_wp_prop_file_number_of_sections:
            known = takeCount(record, nbSections);
            break;
        case qv_wp_prop_file_changed:
            if ((known = isInteger(record)) && record.integer_value == 0)
                changed = false;
            break;
        case qv_wp_prop_file_closed:
            if ((known = isInteger(record)))
                closed = record.integer_value != 0;
            break;
        default:
            break;
        }
        if (!known)
            mLogger.errorMsg(
                "Could not retrieve file " +
                getCompletePropertyDescription(static_cast<_qv_wp_prop_enum_type>(record.id)) +
                ".");
    };
    return enumerateProperties("file", get, take);
}

void cCurvePlotParserPlugin::getSectionProperties(cFileHandle& file, cSectionHandle& handle)
{
    cCurvePlotDataSection& section = *handle.mSection;
    section.mProperties.clearProperties();
    section.mStepParameters.clear();
    handle.mXAxisUnit.clear();
    handle.mFlagChanged = true;
    handle.mNbSweepVariables = 0;
    handle.mNbVariables = 0;
    if (mFunctions.get_section_property == nullptr)
        return;
    const auto get = [&](int index, _qv_wp_prop_type& record) {
        mFunctions.get_section_property(mFunctions.plugin_context, file.mPluginFile,
                                        handle.mPluginSection, index, &record);
    };
    const auto take = [&](const _qv_wp_prop_type& record) {
        if (setPropertiesCommon(section.mProperties, record))
            return;
        bool known = false;
        std::uint32_t count = 0;
        switch (record.id) {
        case qv_wp_prop_section_name:
            if ((known = isString(record)))
                section.setName(record.string_value);
            break;
        case qv_wp_prop_section_analysis_type:
            if ((known = isString(record)))
                static_cast<void>(section.setAnalysisType(std::string(record.string_value)));
            break;
        case qv_wp_prop_section_run_index:
            if ((known = takeCount(record, count)))
                section.mStepIndex = count;
            break;
        case qv_wp_prop_section_string_run_parameter:
            if ((known = isString(record)))
                section.pushBackStepParameter(recordName(record), std::string(record.string_value));
            break;
        case qv_wp_prop_section_integer_run_parameter:
            if ((known = isInteger(record)))
                section.pushBackStepParameter(recordName(record),
                                              static_cast<double>(record.integer_value));
            break;
        case qv_wp_prop_section_double_run_parameter:
            if ((known = record.data_type == qv_wp_data_double))
                section.pushBackStepParameter(recordName(record), record.real_value);
            break;
        case qv_wp_prop_section_complex_run_parameter:
            if ((known = record.data_type == qv_wp_data_double_complex))
                section.pushBackStepParameter(recordName(record), record.real_value,
                                              record.imag_value);
            break;
        case qv_wp_prop_section_x_axis_unit:
            known = getUnitString(handle.mXAxisUnit, record, std::string());
            break;
        case qv_wp_prop_section_number_of_sweep_variables:
            known = takeCount(record, handle.mNbSweepVariables);
            break;
        case qv_wp_prop_section_total_number_of_variables:
            known = takeCount(record, handle.mNbVariables);
            break;
        case qv_wp_prop_section_changed:
            if ((known = isInteger(record)) && record.integer_value == 0)
                handle.mFlagChanged = false;
            break;
        case qv_wp_prop_section_identifier:
            if ((known = isInteger(record)))
                handle.mSectionId = static_cast<std::uint32_t>(record.integer_value);
            break;
        default:
            break;
        }
        if (!known)
            mLogger.errorMsg(
                "Could not retrieve section " +
                getCompletePropertyDescription(static_cast<_qv_wp_prop_enum_type>(record.id)) +
                ".");
    };
    static_cast<void>(enumerateProperties("section", get, take));
}

void cCurvePlotParserPlugin::getCurveProperties(cFileHandle& file, cSectionHandle& handle,
                                                int curve, cPluginCurveProperties& out)
{
    out.clear();
    if (mFunctions.get_variable_property != nullptr) {
        const auto get = [&](int index, _qv_wp_prop_type& record) {
            mFunctions.get_variable_property(mFunctions.plugin_context, file.mPluginFile,
                                             handle.mPluginSection, curve, index, &record);
        };
        const auto take = [&](const _qv_wp_prop_type& record) {
            if (setPropertiesCommon(out.mProperties, record))
                return;
            bool known = false;
            std::uint32_t count = 0;
            switch (record.id) {
            case qv_wp_prop_variable_name:
                if ((known = isString(record)))
                    out.mName = record.string_value;
                break;
            case qv_wp_prop_variable_x_axis_unit:
                known = getUnitString(out.mXUnit, record, std::string());
                break;
            case qv_wp_prop_variable_y_axis_unit:
                known = getUnitString(out.mYUnit, record, out.mName);
                break;
            case qv_wp_prop_variable_sweep_variable:
                if ((known = isInteger(record)))
                    out.mFlagSweep = record.integer_value != 0;
                break;
            case qv_wp_prop_variable_data_type:
                if ((known = isInteger(record) && record.integer_value >= 1 &&
                             record.integer_value <= 32))
                    convertDataType(static_cast<qv_wp_data_type>(record.integer_value),
                                    out.mXDataType, out.mYDataType);
                break;
            case qv_wp_prop_variable_number_of_values:
                if ((known = isInteger(record) && record.integer_value >= 0))
                    out.mNbValues = static_cast<std::uint32_t>(record.integer_value);
                break;
            case qv_wp_prop_variable_changed:
                if ((known = isInteger(record)) && record.integer_value == 0)
                    out.mFlagChanged = false;
                break;
            case qv_wp_prop_variable_string_data_size:
                if ((known = takeCount(record, count))) {
                    out.mStringDataSize = count;
                    out.mFlagStringDataSizeGiven = true;
                }
                break;
            default:
                break;
            }
            if (!known)
                mLogger.errorMsg(
                    "Plugin " + mName + " : Could not retrieve variable " +
                    getCompletePropertyDescription(static_cast<_qv_wp_prop_enum_type>(record.id)) +
                    ".");
        };
        static_cast<void>(enumerateProperties("variable", get, take));
    }
    const unsigned y = out.mYDataType;
    if ((y == codes::data_constant_size_string ||
         y == codes::data_interleaved_sparse_logic_vector) &&
        !out.mFlagStringDataSizeGiven)
        mLogger.warnMsg("Plugin " + mName +
                        " : The property \"qv_wp_prop_variable_string_data_size\" has not been "
                        "given for curve " +
                        quoted(out.mName) + ".");
    if (y == codes::data_double || y == codes::data_double_complex ||
        y == codes::data_parameterized_double || y == codes::data_parameterized_double_complex)
        out.mStringDataSize = 1;
}

bool cCurvePlotParserPlugin::getUnitString(std::string& out, const _qv_wp_prop_type& record,
                                           const std::string& curveName) const
{
    if (record.data_type == qv_wp_data_string) {
        out = record.string_value != nullptr ? record.string_value : "";
        return true;
    }
    if (record.data_type != qv_wp_data_int && record.data_type != qv_wp_data_string_int)
        return false;
    const std::int64_t code = record.integer_value;
    if (code == qv_wp_unit_text && record.string_value != nullptr) {
        out = record.string_value;
        return true;
    }
    if (code >= qv_wp_unit_seconds && code <= qv_wp_unit_watt) {
        out = getUnitName(static_cast<qv_wp_unit_type>(code));
        return true;
    }
    if (code == qv_wp_unit_none && !curveName.empty()) {
        // The guess may cut a bracketed unit off the name it is given.
        std::string name = curveName;
        const curvePlotDataType::dataUnit unit = curvePlotDataType::guessUnitFromVariableName(name);
        // Codes 0 to 2 name no unit (their text is "undefined").
        if (unit <= curvePlotDataType::unit_no_unit)
            return false;
        const std::string text = curvePlotDataType::unitToString(unit);
        if (text.empty())
            return false;
        out = text;
        return true;
    }
    return false;
}

// ---- reading -----------------------------------------------------------------------------

cCurvePlotParserPlugin::cFileHandle* cCurvePlotParserPlugin::findFileHandle(const std::string& path)
{
    for (cFileHandle& handle : mFileHandles) {
        if (handle.mFile != nullptr && handle.mFile->mPath == path)
            return &handle;
    }
    return nullptr;
}

cCurvePlotParserPlugin::cSectionHandle*
cCurvePlotParserPlugin::findSectionHandle(const cCurvePlotDataSection* section)
{
    for (cSectionHandle& handle : mSectionHandles) {
        if (handle.mSection == section)
            return &handle;
    }
    return nullptr;
}

returnCode cCurvePlotParserPlugin::parseFile(const std::string& path)
{
    mFlagReload = false;
    mSectionsForReuse.clear();
    const std::string extension = cQvFilePath(path).extensionLowerCase();
    const bool handled = std::any_of(
        mHandledExtensions.begin(), mHandledExtensions.end(),
        [&extension](const std::string& own) { return own == extension || own == "*"; });
    if (!handled)
        return returnCode::failed;
    if (mDataFile.checkIfFileHasAlreadyBeenOpened(path)) {
        mLogger.infoMsg("The file " + quoted(path) + " has already been opened.");
        return returnCode::ok;
    }
    return openAndReadFile(path);
}

returnCode cCurvePlotParserPlugin::openAndReadFile(const std::string& path)
{
    if (mFunctions.parser_parse_file == nullptr)
        return returnCode::failed;
    void* pluginFile = mFunctions.parser_parse_file(mFunctions.plugin_context, path.c_str());
    if (pluginFile == nullptr)
        return returnCode::failed;
    cCurvePlotProperties list;
    std::string name = path;
    bool dbAccess = false;
    bool changed = true;
    bool closed = false;
    std::uint32_t nbSections = 1;
    static_cast<void>(
        getFileProperties(pluginFile, list, name, dbAccess, nbSections, changed, closed));
    cFileDbSupport& record = mDataFile.findDbSupport(
        name, dbAccess ? fileDbSupport::db_plugin_db_access : fileDbSupport::db_plugin);
    record.mPlugin = this;
    record.mProperties = list;

    cFileHandle& handle = mFileHandles.emplace_back();
    handle.mFile = &record;
    handle.mPluginFile = pluginFile;
    handle.mNbSections = nbSections;
    handle.mFlagDbAccess = dbAccess;
    handle.mFlagChangePending = false;
    reloadFileImpl(handle);
    if (!dbAccess)
        releaseFile(&record);
    return returnCode::ok;
}

returnCode cCurvePlotParserPlugin::reloadFailed(const std::string& path, bool noReloadFunction)
{
    if (noReloadFunction)
        mLogger.errorMsg("Plugin " + mName + " : No reload function found.");
    mLogger.errorMsg("Plugin " + mName + " : Failed to reload the file " + path + ".");
    return returnCode::failed;
}

returnCode cCurvePlotParserPlugin::reloadFile(const std::string& path,
                                              const std::vector<cCurvePlotDataSection*>& sections)
{
    mFlagReload = true;
    mFlagFileKnown = true;
    mSectionsForReuse = sections;
    cFileHandle* handle = findFileHandle(path);
    if (handle == nullptr) {
        mFlagFileKnown = false;
        return openAndReadFile(path);
    }

    cCurvePlotProperties list;
    std::string name = path;
    bool changed = true;
    bool closed = false;
    std::uint32_t nbSections = 1;
    static_cast<void>(getFileProperties(handle->mPluginFile, list, name, handle->mFlagDbAccess,
                                        nbSections, changed, closed));
    if (!changed && !handle->mFlagChangePending) {
        for (cCurvePlotDataSection* section : sections)
            section->setFlagMustClose(false);
        return returnCode::ok;
    }
    if (mFunctions.parser_reload_file == nullptr)
        return reloadFailed(path, true);

    const int reloaded =
        mFunctions.parser_reload_file(mFunctions.plugin_context, handle->mPluginFile);
    static_cast<void>(getFileProperties(handle->mPluginFile, list, name, handle->mFlagDbAccess,
                                        nbSections, changed, closed));
    cFileDbSupport& record = *handle->mFile;
    if (closed) {
        record.mFlagFilePresent = false;
        record.mFlagFileCanBeClosedByUser = true;
        return returnCode::ok;
    }
    if (reloaded != 0)
        return reloadFailed(path, false);
    record.mProperties = list;
    handle->mNbSections = nbSections;
    const bool dbAccess = handle->mFlagDbAccess;
    reloadFileImpl(*handle);
    if (!dbAccess)
        releaseFile(&record);
    return returnCode::ok;
}

void cCurvePlotParserPlugin::markSectionHandlesForClosing(cFileHandle& file)
{
    for (cSectionHandle& handle : mSectionHandles) {
        if (handle.mPluginFile != file.mPluginFile)
            continue;
        handle.mFlagMarkedForClosing = true;
        handle.mSection->initForReload(false);
    }
}

void cCurvePlotParserPlugin::removeMarkedSectionHandles(cFileHandle& file)
{
    // Their sections keep the must-close mark, so the container closes them.
    mSectionHandles.remove_if([&file](const cSectionHandle& handle) {
        return handle.mPluginFile == file.mPluginFile && handle.mFlagMarkedForClosing;
    });
}

cCurvePlotParserPlugin::cSectionHandle&
cCurvePlotParserPlugin::createSectionHandle(cFileHandle& file, void* pluginSection,
                                            cCurvePlotDataSection* section)
{
    if (section == nullptr) {
        section = mDataFile.addDataSection(*file.mFile);
        mOptions.mListOfDataSections.push_back(section);
    } else {
        // A section taken over from an earlier read: its curves are found again by name
        // among the ones marked must-close, so mark them all first (as for a section that
        // keeps its handle); unmarked curves would be appended a second time.
        section->initForReload(false);
    }
    cSectionHandle& handle = mSectionHandles.emplace_back();
    handle.mSection = section;
    handle.mPluginFile = file.mPluginFile;
    handle.mPluginSection = pluginSection;
    return handle;
}

cCurvePlotParserPlugin::cSectionHandle&
cCurvePlotParserPlugin::findOrCreateSectionHandle(cFileHandle& file, void* pluginSection)
{
    for (auto handle = mSectionHandles.begin(); handle != mSectionHandles.end();) {
        if (handle->mPluginFile != file.mPluginFile || handle->mPluginSection != pluginSection) {
            ++handle;
            continue;
        }
        const auto reuse =
            std::find(mSectionsForReuse.begin(), mSectionsForReuse.end(), handle->mSection);
        if (reuse != mSectionsForReuse.end()) {
            mSectionsForReuse.erase(reuse);
            handle->mSection->setFlagMustClose(false);
            return *handle;
        }
        handle = mSectionHandles.erase(handle);
    }
    cCurvePlotDataSection* section = nullptr;
    if (mFlagReload && !mSectionsForReuse.empty()) {
        section = mSectionsForReuse.front();
        mSectionsForReuse.erase(mSectionsForReuse.begin());
    }
    return createSectionHandle(file, pluginSection, section);
}

void cCurvePlotParserPlugin::reloadFileImpl(cFileHandle& file)
{
    markSectionHandlesForClosing(file);
    for (std::uint32_t index = 0; index < file.mNbSections; ++index) {
        if (mFunctions.get_section_handle == nullptr)
            break;
        void* pluginSection = mFunctions.get_section_handle(
            mFunctions.plugin_context, file.mPluginFile, static_cast<int>(index));
        if (pluginSection == nullptr)
            continue;
        if (mFlagReload) {
            cSectionHandle& handle = findOrCreateSectionHandle(file, pluginSection);
            getSectionProperties(file, handle);
            if (handle.mFlagChanged) {
                reloadSectionImpl(file, handle);
            } else {
                // The section and its curves stay as they are: initForReload marked them
                // all must-close, which would keep them from loading and close them.
                cCurvePlotDataSection& section = *handle.mSection;
                section.setFlagMustClose(false);
                for (const auto& [plugin, sweep] : handle.mSweepMap) {
                    if (sweep < section.mSweepVariables.size())
                        section.mSweepVariables[sweep].setFlagMustClose(false);
                }
                for (const auto& [plugin, curve] : handle.mCurveMap) {
                    if (curve < section.mVariables.size())
                        section.mVariables[curve].setFlagMustClose(false);
                }
            }
            handle.mFlagMarkedForClosing = false;
        } else {
            cSectionHandle& handle = createSectionHandle(file, pluginSection, nullptr);
            getSectionProperties(file, handle);
            reloadSectionImpl(file, handle);
            handle.mFlagMarkedForClosing = false;
        }
    }
    file.mFlagChangePending = false;
    removeMarkedSectionHandles(file);
}

void cCurvePlotParserPlugin::reloadSectionImpl(cFileHandle& file, cSectionHandle& handle)
{
    cCurvePlotDataSection& section = *handle.mSection;
    if (mFunctions.set_section_property != nullptr) {
        _qv_wp_prop_type record;
        clearProperty(&record);
        record.id = qv_wp_prop_section_identifier;
        record.data_type = qv_wp_data_int;
        record.integer_value = section.mSectionId;
        static_cast<void>(mFunctions.set_section_property(
            mFunctions.plugin_context, file.mPluginFile, handle.mPluginSection, &record));
    }

    const bool valuesOnOffer = (mFunctions.open_variable_iterator != nullptr &&
                                mFunctions.get_next_variable_value != nullptr) ||
                               mFunctions.get_variable_data_blocks != nullptr;
    std::string unit = handle.mXAxisUnit;
    std::vector<cPluginCurveProperties> entries(handle.mNbVariables);
    for (std::uint32_t i = 0; i < handle.mNbVariables; ++i) {
        cPluginCurveProperties& entry = entries[i];
        getCurveProperties(file, handle, static_cast<int>(i), entry);
        if (file.mFlagDbAccess && entry.mNbValues == 0 && valuesOnOffer)
            entry.mNbValues = 1;
        if (unit.empty() && entry.mFlagSweep)
            unit = entry.mYUnit.empty() ? entry.mName : entry.mYUnit;
    }
    for (cPluginCurveProperties& entry : entries) {
        const unsigned y = entry.mYDataType;
        if (entry.mXUnit.empty())
            entry.mXUnit = unit;
        if (entry.mYUnit.empty()) {
            if (entry.mFlagSweep && y == codes::data_double)
                entry.mYUnit = unit;
            else if (y >= codes::data_interleaved_sparse_logic &&
                     y <= codes::data_interleaved_sparse_logic_with_strength)
                entry.mYUnit = "logic";
            else if (y == codes::data_double || y == codes::data_parameterized_double)
                entry.mYUnit = "v";
        }
        if (!mFlagReload || !mFlagFileKnown)
            entry.mFlagChanged = true;
    }

    const std::size_t curvesBefore = section.mVariables.size();
    std::vector<bool> taken(curvesBefore, false);
    unsigned j = 0;
    bool allParameterized = true;
    bool added = false;
    std::set<int> redefined;
    for (std::uint32_t i = 0; i < handle.mNbVariables; ++i) {
        const int k = static_cast<int>(i);
        const cPluginCurveProperties& entry = entries[i];
        if (!entry.mFlagChanged) {
            if (entry.mFlagSweep) {
                const auto mapped = handle.mSweepMap.find(k);
                if (mapped != handle.mSweepMap.end() &&
                    mapped->second < section.mSweepVariables.size()) {
                    section.mSweepVariables[mapped->second].setFlagMustClose(false);
                    ++j;
                    continue;
                }
            } else {
                const auto mapped = handle.mCurveMap.find(k);
                if (mapped != handle.mCurveMap.end() &&
                    mapped->second < section.mVariables.size()) {
                    section.mVariables[mapped->second].setFlagMustClose(false);
                    if (mapped->second < taken.size())
                        taken[mapped->second] = true;
                    continue;
                }
            }
        }
        const cCurvePlotDataType* type =
            mDataFile.addType(entry.mName, entry.mYDataType, entry.mYUnit, entry.mStringDataSize);
        if (entry.mFlagSweep) {
            const auto mapped = handle.mSweepMap.find(k);
            unsigned index = mapped != handle.mSweepMap.end() ? mapped->second : j;
            if (index >= section.mSweepVariables.size()) {
                index = section.addSweepVariable(type, entry.mName, 0);
                added = true;
            }
            handle.mSweepMap[k] = index;
            cCurvePlotSweepVariable& sweep = section.mSweepVariables[index];
            sweep.setType(type);
            sweep.mName = entry.mName;
            sweep.setFlagReloaded(true);
            sweep.setDbSize(entry.mNbValues);
            sweep.resetMinMaxInitialized();
            ++j;
        } else {
            if (type == nullptr || !type->checkIsParameterizedCurve())
                allParameterized = false;
            const auto mapped = handle.mCurveMap.find(k);
            unsigned index = 0;
            if (mapped == handle.mCurveMap.end()) {
                index = section.findClosingVariableDontCheckType(type, entry.mName);
                while (index < taken.size() && taken[index])
                    index =
                        section.findClosingNextVariableDontCheckType(index + 1, type, entry.mName);
                if (index >= curvesBefore)
                    added = true;
            } else {
                index = mapped->second;
                if (index >= section.mVariables.size()) {
                    index = section.addVariable(type, entry.mName);
                    added = true;
                }
            }
            handle.mCurveMap[k] = index;
            if (mFlagReload)
                section.removeCurveProperties(index);
            if (entry.mProperties.getNbOfProperties() != 0)
                section.addCurveProperties(index, entry.mProperties);
            cCurvePlotVariable& curve = section.mVariables[index];
            curve.mName = entry.mName;
            curve.setDbSize(entry.mNbValues);
            curve.setType(type);
            curve.mXAxisType =
                type != nullptr && type->checkIsParameterizedCurve()
                    ? mDataFile.addType(std::string(), entry.mXDataType, entry.mXUnit)
                    : nullptr;
            curve.setFlagReloaded(true);
            curve.resetMinMaxInitialized();
            if (index < taken.size())
                taken[index] = true;
        }
        redefined.insert(k);
    }

    if (j == 0 && !allParameterized) {
        if (!unit.empty())
            section.mProperties.addProperty(curvePlotProperties::property_x_unit, unit);
        if (mOptions.mFlagGenerateSweepVariable)
            static_cast<void>(section.updateOrCreateArtSweepVariable(mDataFile));
    }
    if (!file.mFlagDbAccess) {
        loadSectionVariableData(section, handle, false, redefined);
        if (!section.mSweepVariables.empty()) {
            cCurvePlotSweepVariable& sweep = section.mSweepVariables[0];
            const std::uint64_t n = sweep.getDbSize();
            const unsigned size = sweep.getType() != nullptr ? sweep.getType()->getDataSize() : 0;
            if (sweep.mLocalDbType == fileDbSupport::db_generated_sweep && n != 0 && size != 0) {
                sweep.setSize(n, size);
                bool arrival = false;
                static_cast<void>(sweep.loadDataFromDbByStorageCode(arrival));
            }
        }
    }
    section.setFlagMustClose(false);
    section.setReloadVariablesAdded(added);
    if (added) {
        section.mCurveHierarchy = cCurvePlotDataCurveHierarchy();
        section.mFlagCurveHierarchyComputed = false;
    }
}

// ---- change report and release -----------------------------------------------------------

bool cCurvePlotParserPlugin::checkFileChanged(const std::string& path, bool& present)
{
    present = true;
    cFileHandle* handle = findFileHandle(path);
    if (handle == nullptr)
        return false;
    if (handle->mFlagChangePending)
        return true;
    cCurvePlotProperties list;
    std::string name = path;
    bool dbAccess = false;
    bool changed = true;
    bool closed = false;
    std::uint32_t nbSections = 1;
    static_cast<void>(
        getFileProperties(handle->mPluginFile, list, name, dbAccess, nbSections, changed, closed));
    handle->mFlagChangePending = changed || closed;
    if (closed)
        present = false;
    return handle->mFlagChangePending;
}

void cCurvePlotParserPlugin::releaseFile(cFileDbSupport* file)
{
    for (auto handle = mFileHandles.begin(); handle != mFileHandles.end();) {
        if (handle->mFile != file) {
            ++handle;
            continue;
        }
        void* pluginFile = handle->mPluginFile;
        if (mFunctions.parser_release_file != nullptr)
            static_cast<void>(
                mFunctions.parser_release_file(mFunctions.plugin_context, pluginFile));
        mSectionHandles.remove_if([pluginFile](const cSectionHandle& section) {
            return section.mPluginFile == pluginFile;
        });
        handle = mFileHandles.erase(handle);
    }
}

}  // namespace qv3
