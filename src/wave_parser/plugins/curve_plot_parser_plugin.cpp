// Reader/writer plug-ins: construction, initialisation from a library or a filled function
// table, the plug-in's own properties and the bounded property enumeration.
#include "wave_parser/plugins/curve_plot_parser_plugin.h"

#include <cstring>

#include "base/logging/qv_logger.h"
#include "base/text/qv_string.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"

namespace qv3
{

namespace
{

// Status of the entry point that means "another interface version".
constexpr int status_version_mismatch = 8;

using cInitializeFunction = int (*)(_qv_wp_plugin_functions_type*);

std::string trimmed(const char* text)
{
    std::string result = text;
    qvString::trim(result);
    return result;
}

}  // namespace

cCurvePlotParserPlugin::cCurvePlotParserPlugin(cCurvePlotDataFile& file, cQvLogger& logger)
    : mDataFile(file), mLogger(logger)
{}

cCurvePlotParserPlugin::~cCurvePlotParserPlugin() = default;

std::string cCurvePlotParserPlugin::getErrorMessage()
{
    return cQvPlugin::getErrorMessage();
}

bool cCurvePlotParserPlugin::enumerateProperties(
    const std::string& what, const std::function<void(int, _qv_wp_prop_type&)>& get,
    const std::function<void(const _qv_wp_prop_type&)>& take)
{
    _qv_wp_prop_type record;
    for (int index = 0; index < curvePlotParserPlugin::max_property_indices; ++index) {
        clearProperty(&record);
        get(index, record);
        if (record.id == qv_wp_prop_invalid)
            return true;
        take(record);
    }
    mLogger.errorMsg("Plugin " + mName + " : the " + what + " properties did not end after " +
                     std::to_string(curvePlotParserPlugin::max_property_indices) +
                     " entries; the rest is ignored.");
    return false;
}

bool cCurvePlotParserPlugin::initialize()
{
    std::memset(&mFunctions, 0, sizeof(mFunctions));
    const std::string path = mLibrary.path;
    void* symbol = mLibrary.getSymbol("qv_wp_plugin_initialize");
    if (symbol == nullptr) {
        mLogger.debugMsg("While initializing plugin " + path +
                         " : the function qv_wp_plugin_initialize does not exist.");
        return false;
    }
    mFunctions.interface_version = 1;
    const auto entry = reinterpret_cast<cInitializeFunction>(symbol);
    const int status = entry(&mFunctions);
    if (mFunctions.interface_version == 1 && status == 0) {
        getHandledExtensions();
        getExporterProperties();
        return true;
    }
    if (mFunctions.interface_version == 1 && status != status_version_mismatch)
        mLogger.errorMsg("While initializing plugin " + path +
                         " : the function qv_wp_plugin_initialize failed.");
    else
        mLogger.errorMsg("While initializing plugin " + path +
                         " : the plugin version does not correspond.");
    return false;
}

bool cCurvePlotParserPlugin::initialize(const _qv_wp_plugin_functions_type* table)
{
    if (table == nullptr || table->interface_version != 1)
        return false;
    std::memcpy(&mFunctions, table, sizeof(mFunctions));
    getHandledExtensions();
    getExporterProperties();
    return true;
}

void cCurvePlotParserPlugin::getHandledExtensions()
{
    if (mFunctions.get_plugin_property == nullptr)
        return;
    const auto get = [this](int index, _qv_wp_prop_type& record) {
        mFunctions.get_plugin_property(mFunctions.plugin_context, index, &record);
    };
    const auto take = [this](const _qv_wp_prop_type& record) {
        if (record.string_value == nullptr)
            return;
        switch (record.id) {
        case qv_wp_prop_plugin_name:
            mName = trimmed(record.string_value);
            break;
        case qv_wp_prop_plugin_handled_extension:
            mHandledExtensions.push_back(qvString::to_lower_copy(trimmed(record.string_value)));
            break;
        case qv_wp_prop_plugin_version:
            mVersion = trimmed(record.string_value);
            break;
        case qv_wp_prop_plugin_exporter_name:
            pushExporter(trimmed(record.string_value));
            break;
        default:
            break;
        }
    };
    static_cast<void>(enumerateProperties("plugin", get, take));  // the limit is reported
    if (mName.empty()) {
        mName = mVersion;
        mVersion.clear();
    }
}

}  // namespace qv3
