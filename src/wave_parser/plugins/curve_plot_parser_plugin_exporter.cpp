// Reader/writer plug-ins: the exporters a plug-in offers, their options, and the calls
// that feed one export (output, sections, curves, scopes and rows) to the plug-in.
#include <cstring>

#include "base/logging/qv_logger.h"
#include "base/text/qv_string.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/plugins/curve_plot_parser_plugin.h"

namespace qv3
{

namespace curvePlotParserPlugin
{

namespace
{

// Interface properties of a section sent to an exporter at most.
constexpr int max_section_records = 10000;
// Section numbers run from 0 to this number plus one, then start again at 0.
constexpr std::int32_t max_section_number = 1000000;

}  // namespace

cPluginExporter::cPluginExporter(const std::string& name) : mName(name) {}

cPluginExporter::cPluginExporter(cPluginExporter&& other) noexcept
    : mOutput(other.mOutput), mSectionNumber(other.mSectionNumber), mRecord(other.mRecord),
      mTexts(std::move(other.mTexts)), mOptions(std::move(other.mOptions)),
      mFunctions(other.mFunctions), mName(std::move(other.mName)),
      mFlagComplexSupported(other.mFlagComplexSupported),
      mFlagStringsSupported(other.mFlagStringsSupported),
      mFlagIntegerSupported(other.mFlagIntegerSupported), mFlagSpare(other.mFlagSpare),
      mFlagLogicSupported(other.mFlagLogicSupported)
{
    other.mOutput = nullptr;
    cCurvePlotInterfaceCommon::clearProperty(&other.mRecord);
}

cPluginExporter& cPluginExporter::operator=(cPluginExporter&& other) noexcept
{
    if (this == &other)
        return *this;
    closeExporter();
    mOutput = other.mOutput;
    other.mOutput = nullptr;
    mSectionNumber = other.mSectionNumber;
    mRecord = other.mRecord;
    cCurvePlotInterfaceCommon::clearProperty(&other.mRecord);
    mTexts = std::move(other.mTexts);
    mOptions = std::move(other.mOptions);
    mFunctions = other.mFunctions;
    mName = std::move(other.mName);
    mFlagComplexSupported = other.mFlagComplexSupported;
    mFlagStringsSupported = other.mFlagStringsSupported;
    mFlagIntegerSupported = other.mFlagIntegerSupported;
    mFlagSpare = other.mFlagSpare;
    mFlagLogicSupported = other.mFlagLogicSupported;
    return *this;
}

cPluginExporter::~cPluginExporter()
{
    closeExporter();
}

void cPluginExporter::copyDefinition(const cPluginExporter& other)
{
    if (this == &other)
        return;
    closeExporter();
    mSectionNumber = other.mSectionNumber;
    cCurvePlotInterfaceCommon::clearProperty(&mRecord);
    mTexts.clear();
    mOptions = other.mOptions;
    mFunctions = other.mFunctions;
    mName = other.mName;
    mFlagComplexSupported = other.mFlagComplexSupported;
    mFlagStringsSupported = other.mFlagStringsSupported;
    mFlagIntegerSupported = other.mFlagIntegerSupported;
    mFlagSpare = other.mFlagSpare;
    mFlagLogicSupported = other.mFlagLogicSupported;
}

_qv_wp_prop_type& cPluginExporter::clearedRecord()
{
    cCurvePlotInterfaceCommon::clearProperty(&mRecord);
    mTexts.clear();
    return mRecord;
}

bool cPluginExporter::scopeWordsPresent() const
{
    return mFunctions.open_scope != nullptr && mFunctions.close_scope != nullptr;
}

bool cPluginExporter::openFile(const std::string& path)
{
    closeExporter();
    if (mFunctions.open_output != nullptr) {
        mOutput = mFunctions.open_output(mFunctions.plugin_context, mName.c_str(), path.c_str());
        if (mOutput == nullptr)
            return false;
    }
    if (mFunctions.set_exporter_option != nullptr) {
        for (const auto& [name, value] : mOptions) {
            _qv_wp_prop_type& record = clearedRecord();
            record.id = qv_wp_prop_plugin_exporter_option;
            record.data_type = qv_wp_data_string;
            record.name = name.c_str();
            record.string_value = value.c_str();
            static_cast<void>(
                mFunctions.set_exporter_option(mFunctions.plugin_context, mOutput, &record));
        }
    }
    return true;
}

bool cPluginExporter::defineNewSection(cCurvePlotDataSection* section, double timeScale,
                                       const std::string& timeScaleUnit, unsigned curveCount)
{
    if (mSectionNumber > max_section_number)
        mSectionNumber = 0;
    else
        ++mSectionNumber;
    if (mFunctions.set_output_section_property == nullptr)
        return false;
    const auto send = [this] {
        static_cast<void>(mFunctions.set_output_section_property(mFunctions.plugin_context, mOutput,
                                                                 mSectionNumber, &mRecord));
    };
    if (section != nullptr) {
        for (int index = 0; index < max_section_records; ++index) {
            _qv_wp_prop_type& record = clearedRecord();
            if (!section->getSectionProperty(index, &record, mTexts) ||
                record.id == qv_wp_prop_invalid)
                break;
            if (record.id == qv_wp_prop_section_total_number_of_variables)
                record.integer_value = curveCount;
            send();
        }
    } else {
        _qv_wp_prop_type& record = clearedRecord();
        record.id = qv_wp_prop_section_name;
        record.data_type = qv_wp_data_string;
        record.string_value = "table";
        send();
    }
    _qv_wp_prop_type& record = clearedRecord();
    record.id = qv_wp_prop_parser_option_export_vcd_time_scale;
    record.data_type = qv_wp_data_string_double;
    record.real_value = timeScale;
    record.string_value = mTexts.emplace_back(timeScaleUnit).c_str();
    send();
    return true;
}

bool cPluginExporter::defineNewCurve(unsigned index, const std::string& name, unsigned valueCount,
                                     data_type type, const std::string& vcdType,
                                     unsigned stringSize)
{
    if (mFunctions.set_output_variable_property == nullptr)
        return false;
    const auto send = [&](_qv_wp_prop_enum_type id, std::int64_t integer, const std::string* text) {
        _qv_wp_prop_type& record = clearedRecord();
        record.id = id;
        if (text != nullptr) {
            record.data_type = qv_wp_data_string;
            record.string_value = text->c_str();
        } else {
            record.data_type = qv_wp_data_int;
            record.integer_value = integer;
        }
        static_cast<void>(mFunctions.set_output_variable_property(
            mFunctions.plugin_context, mOutput, mSectionNumber, static_cast<int>(index), &record));
    };
    send(qv_wp_prop_variable_name, 0, &name);
    send(qv_wp_prop_variable_data_type, cCurvePlotInterfaceCommon::convertToQvDataType(type),
         nullptr);
    send(qv_wp_prop_variable_sweep_variable, index == 0 ? 1 : 0, nullptr);
    send(qv_wp_prop_variable_number_of_values, valueCount, nullptr);
    if (!vcdType.empty())
        send(qv_wp_prop_variable_vcd_type, 0, &vcdType);
    if (stringSize != 0)
        send(qv_wp_prop_variable_string_data_size, stringSize, nullptr);
    return true;
}

bool cPluginExporter::defineScope(const cQvString& name)
{
    if (!scopeWordsPresent())
        return false;
    static_cast<void>(mFunctions.open_scope(mFunctions.plugin_context, mOutput, name.c_str()));
    return true;
}

bool cPluginExporter::defineScopeVariable(unsigned index, const std::string& name,
                                          unsigned valueCount, data_type type,
                                          const std::string& vcdType, unsigned stringSize)
{
    if (!scopeWordsPresent())
        return false;
    return defineNewCurve(index, name, valueCount, type, vcdType, stringSize);
}

bool cPluginExporter::upScope()
{
    if (!scopeWordsPresent())
        return false;
    static_cast<void>(mFunctions.close_scope(mFunctions.plugin_context, mOutput));
    return true;
}

bool cPluginExporter::writeDataRow(unsigned count, const _qv_wp_value_type* values)
{
    if (mFunctions.write_data_row == nullptr)
        return false;
    static_cast<void>(mFunctions.write_data_row(mFunctions.plugin_context, mOutput, mSectionNumber,
                                                count, values));
    return true;
}

void cPluginExporter::closeExporter()
{
    if (mOutput == nullptr)
        return;
    if (mFunctions.close_output != nullptr)
        mFunctions.close_output(mFunctions.plugin_context, mOutput);
    mOutput = nullptr;
}

int cPluginExporter::getExporterOption(int index, _qv_wp_prop_type* record) const
{
    if (record == nullptr || index < 0 || static_cast<std::size_t>(index) >= mOptions.size())
        return 1;
    const auto& [name, value] = mOptions[static_cast<std::size_t>(index)];
    cCurvePlotInterfaceCommon::clearProperty(record);
    record->id = qv_wp_prop_plugin_exporter_option;
    record->data_type = qv_wp_data_string;
    record->name = name.c_str();
    record->string_value = value.c_str();
    return 0;
}

int cPluginExporter::setExporterOption(const _qv_wp_prop_type* record)
{
    if (record == nullptr || record->id != qv_wp_prop_plugin_exporter_option ||
        record->data_type != qv_wp_data_string || record->name == nullptr ||
        record->string_value == nullptr)
        return 1;
    for (auto& [name, value] : mOptions) {
        if (name == record->name) {
            value = record->string_value;
            return 0;
        }
    }
    return 1;
}

}  // namespace curvePlotParserPlugin

// ---- the plug-in's exporters -----------------------------------------------------------------

void cCurvePlotParserPlugin::pushExporter(const std::string& name)
{
    mExporters.emplace_back(name);
}

void cCurvePlotParserPlugin::getExporterProperties(cPluginExporter& exporter)
{
    exporter.closeExporter();
    exporter.mFlagComplexSupported = false;
    exporter.mFlagStringsSupported = false;
    exporter.mFlagIntegerSupported = false;
    exporter.mFlagSpare = false;
    exporter.mFlagLogicSupported = false;
    exporter.mFunctions = mFunctions;
    exporter.mSectionNumber = -1;
    if (mFunctions.get_exporter_property == nullptr)
        return;
    const auto get = [&](int index, _qv_wp_prop_type& record) {
        static_cast<void>(mFunctions.get_exporter_property(mFunctions.plugin_context,
                                                           exporter.mName.c_str(), index, &record));
    };
    const auto take = [&](const _qv_wp_prop_type& record) {
        const bool integer = record.data_type == qv_wp_data_int;
        bool known = integer;
        switch (record.id) {
        case qv_wp_prop_plugin_exporter_option_complex_supported:
            if (integer)
                exporter.mFlagComplexSupported = record.integer_value != 0;
            break;
        case qv_wp_prop_plugin_exporter_option_strings_supported:
            if (integer)
                exporter.mFlagStringsSupported = record.integer_value != 0;
            break;
        case qv_wp_prop_plugin_exporter_option_integer_supported:
            if (integer)
                exporter.mFlagIntegerSupported = record.integer_value != 0;
            break;
        case qv_wp_prop_plugin_exporter_option_logic_supported:
            if (integer)
                exporter.mFlagLogicSupported = record.integer_value != 0;
            break;
        case qv_wp_prop_plugin_exporter_option:
            known = record.data_type == qv_wp_data_string && record.name != nullptr &&
                    record.string_value != nullptr;
            if (known)
                exporter.mOptions.emplace_back(record.name, record.string_value);
            break;
        default:
            known = false;
            break;
        }
        if (!known)
            mLogger.errorMsg(
                "Could not retrieve exporter " +
                getCompletePropertyDescription(static_cast<_qv_wp_prop_enum_type>(record.id)) +
                ".");
    };
    static_cast<void>(enumerateProperties("exporter", get, take));
}

void cCurvePlotParserPlugin::getExporterProperties()
{
    for (cPluginExporter& exporter : mExporters)
        getExporterProperties(exporter);
}

cCurvePlotParserPlugin::cPluginExporter*
cCurvePlotParserPlugin::getPluginExporter(const std::string& name)
{
    for (cPluginExporter& exporter : mExporters) {
        if (exporter.mName == name || qvString::to_lower_copy(exporter.mName) == name)
            return &exporter;
    }
    return nullptr;
}

const cCurvePlotParserPlugin::cPluginExporter*
cCurvePlotParserPlugin::getPluginExporter(const std::string& name) const
{
    return const_cast<cCurvePlotParserPlugin*>(this)->getPluginExporter(name);
}

bool cCurvePlotParserPlugin::checkPluginHandlesExporter(const std::string& name,
                                                        bool& complexSupported) const
{
    const cPluginExporter* exporter = getPluginExporter(name);
    if (exporter == nullptr)
        return false;
    complexSupported = exporter->mFlagComplexSupported;
    return true;
}

bool cCurvePlotParserPlugin::checkExporterSupportsStrings(const std::string& name) const
{
    const cPluginExporter* exporter = getPluginExporter(name);
    return exporter != nullptr && exporter->mFlagStringsSupported;
}

bool cCurvePlotParserPlugin::checkExporterSupportsLogic(const std::string& name) const
{
    const cPluginExporter* exporter = getPluginExporter(name);
    return exporter != nullptr && exporter->mFlagLogicSupported;
}

int cCurvePlotParserPlugin::getExporterOption(const std::string& name, int index,
                                              _qv_wp_prop_type* record) const
{
    const cPluginExporter* exporter = getPluginExporter(name);
    return exporter != nullptr ? exporter->getExporterOption(index, record) : 1;
}

int cCurvePlotParserPlugin::setExporterOption(const std::string& name,
                                              const _qv_wp_prop_type* record)
{
    cPluginExporter* exporter = getPluginExporter(name);
    return exporter != nullptr ? exporter->setExporterOption(record) : 1;
}

bool cCurvePlotParserPlugin::getPluginExporterName(unsigned& index, std::string& name) const
{
    if (index < mExporters.size()) {
        name = mExporters[index].mName;
        return true;
    }
    index -= static_cast<unsigned>(mExporters.size());
    return false;
}

bool cCurvePlotParserPlugin::openFileInExporter(const std::string& name, const std::string& path,
                                                cPluginExporter& exporter)
{
    const cPluginExporter* found = getPluginExporter(name);
    if (found == nullptr)
        return false;
    exporter.copyDefinition(*found);
    exporter.mFunctions = mFunctions;
    return exporter.openFile(path);
}

}  // namespace qv3
