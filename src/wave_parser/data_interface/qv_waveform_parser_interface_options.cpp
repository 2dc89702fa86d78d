// The waveform data function interface: logger and interrupt call-backs, options of the
// reader, exporter and spectrum computations, and reader/writer plug-in registration.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cwchar>
#include <vector>

#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/data_interface/qv_waveform_parser_interface.h"

namespace qv3
{

namespace
{

// Interrupt call-backs are asked at most once in this many milliseconds.
constexpr unsigned long long interruptPollMs = 300;

// Removes every copy of entry; true when there was one.
template <class List, class Entry>
bool removeWaveformCallBack(List& list, const Entry& entry)
{
    const auto before = list.size();
    list.remove(entry);
    return list.size() != before;
}

}  // namespace

// ---- logger call-backs -------------------------------------------------------------------------

int cQvWaveformParserInterface::registerLoggerCallback(void* user,
                                                       qv_wp_logger_callback_function function)
{
    if (user == nullptr || function == nullptr)
        return qv_return_error;
    const qvWaveformParserInterface::cLoggerCallBack entry{user, function};
    removeWaveformCallBack(mLoggerCallBacks, entry);
    mLoggerCallBacks.push_back(entry);
    return qv_return_ok;
}

int cQvWaveformParserInterface::unregisterLoggerCallback(void* user,
                                                         qv_wp_logger_callback_function function)
{
    return removeWaveformCallBack(mLoggerCallBacks,
                                  qvWaveformParserInterface::cLoggerCallBack{user, function})
               ? qv_return_ok
               : qv_return_error;
}

int cQvWaveformParserInterface::registerInterruptCallback(
    void* user, qv_wp_interrupt_callback_function function)
{
    if (user == nullptr || function == nullptr)
        return qv_return_error;
    const qvWaveformParserInterface::cInterruptCallBack entry{user, function};
    removeWaveformCallBack(mInterruptCallBacks, entry);
    mInterruptCallBacks.push_back(entry);
    return qv_return_ok;
}

int cQvWaveformParserInterface::unregisterInterruptCallback(
    void* user, qv_wp_interrupt_callback_function function)
{
    return removeWaveformCallBack(mInterruptCallBacks,
                                  qvWaveformParserInterface::cInterruptCallBack{user, function})
               ? qv_return_ok
               : qv_return_error;
}

int cQvWaveformParserInterface::registerConsoleLogger(int level)
{
    if (level <= 0) {
        setConsoleOutput(false);
        return qv_return_ok;
    }
    setConsoleMaxLevel(static_cast<unsigned>(std::min(level, 6) - 1));
    setConsoleOutput(true);
    return qv_return_ok;
}

int cQvWaveformParserInterface::logMessage(int level, const char* text)
{
    if (text != nullptr)
        sendMsg(static_cast<unsigned>(std::max(level, 0)), text);
    return qv_return_error;
}

void cQvWaveformParserInterface::loggerCallBackVirtualLogMessage(unsigned level,
                                                                 const std::string& text)
{
    cQvFileLogger::loggerCallBackVirtualLogMessage(level, text);
    if (mLoggerCallBacks.empty())
        return;
    // A call-back may register or remove call-backs: the delivery walks a copy.
    const std::vector<qvWaveformParserInterface::cLoggerCallBack> receivers(
        mLoggerCallBacks.begin(), mLoggerCallBacks.end());
    const cCallBackScope scope(*this);
    for (const auto& receiver : receivers)
        receiver.function(receiver.user, static_cast<int>(level), text.c_str());
}

void cQvWaveformParserInterface::loggerCallBackVirtualCout(const std::string&)
{
    // Raw console text sent through the interface's logger is dropped.
}

// ---- interrupt call-backs ----------------------------------------------------------------------

bool cQvWaveformParserInterface::loggerCallBackVirtualCheckActionIsInterrupted()
{
    if (mInterruptCallBacks.empty())
        return false;
    // Once a call-back asked for it, the running entry call stays interrupted.
    if (mInterrupted)
        return true;
    const unsigned long long now = mClock();
    if (mLastInterruptPoll != 0 && now <= mLastInterruptPoll + interruptPollMs)
        return false;
    mLastInterruptPoll = now;
    const std::vector<qvWaveformParserInterface::cInterruptCallBack> askers(
        mInterruptCallBacks.begin(), mInterruptCallBacks.end());
    const cCallBackScope scope(*this);
    for (const auto& asker : askers) {
        if (asker.function(asker.user) != 0) {
            mInterrupted = true;
            return true;
        }
    }
    return false;
}

// ---- options -------------------------------------------------------------------------------------

bool cQvWaveformParserInterface::getRecordText(const _qv_wp_prop_type& record, std::string& text)
{
    text.clear();
    switch (record.data_type) {
    case qv_wp_data_string:
    case qv_wp_data_string_double:
    case qv_wp_data_string_double_complex:
    case qv_wp_data_string_int:
        if (record.string_value != nullptr)
            text = record.string_value;
        return true;
    case qv_wp_data_wide_string:
    case qv_wp_data_wide_string_double: {
        if (record.string_value == nullptr)
            return true;
        // Multibyte text in the current locale.
        const auto* wide = reinterpret_cast<const wchar_t*>(record.string_value);
        std::mbstate_t state{};
        const wchar_t* source = wide;
        const std::size_t length = std::wcsrtombs(nullptr, &source, 0, &state);
        if (length == static_cast<std::size_t>(-1)) {
            errorMsg("The text of the option cannot be converted.");
            return false;
        }
        text.resize(length);
        source = wide;
        state = std::mbstate_t{};
        std::wcsrtombs(text.data(), &source, length, &state);
        return true;
    }
    default:
        return true;
    }
}

int cQvWaveformParserInterface::setFlagOption(const _qv_wp_prop_type& record, bool& flag)
{
    return getValueAsBoolean(record, flag) ? qv_return_ok : qv_return_error;
}

int cQvWaveformParserInterface::setRealOption(const _qv_wp_prop_type& record, double& value)
{
    if (record.data_type != qv_wp_data_double)
        return qv_return_error;
    value = record.real_value;
    return qv_return_ok;
}

int cQvWaveformParserInterface::setTextOption(const _qv_wp_prop_type& record, std::string& value)
{
    if (record.data_type != qv_wp_data_string && record.data_type != qv_wp_data_wide_string)
        return qv_return_error;
    std::string text;
    if (!getRecordText(record, text))
        return qv_return_error;
    value = text;
    return qv_return_ok;
}

int cQvWaveformParserInterface::setOption(const _qv_wp_prop_type* record)
{
    if (record == nullptr)
        return qv_return_error;
    const _qv_wp_prop_type& r = *record;
    cCurvePlotParserOptions& reader = mParserOptions;
    cCurveFileExporterCommonOptions& exporter = mExporterOptions;
    switch (r.id) {
    case qv_wp_prop_global_export_file_name:
        return setTextOption(r, exporter.mFileName);
    case qv_wp_prop_global_log_file_name: {
        std::string path;
        if (!getRecordText(r, path))
            return qv_return_error;
        if (path.empty()) {
            disableFileLogger();
            return qv_return_ok;
        }
        if (!enableFileLogger(6, path)) {
            errorMsg("Failed to open the log file \"" + path + "\".");
            return qv_return_error;
        }
        return qv_return_ok;
    }
    case qv_wp_prop_parser_option_generate_sweep_variable:
        return setFlagOption(r, reader.mFlagGenerateSweepVariable);
    case qv_wp_prop_parser_option_convert_int_to_real: {
        bool flag = false;
        if (!getValueAsBoolean(r, flag))
            return qv_return_error;
        reader.mFlagConvertIntToReal = flag;
        reader.mFlagConvertIntToReal2 = flag;
        return qv_return_ok;
    }
    case qv_wp_prop_parser_option_generate_instance_hierarchy:
        return setFlagOption(r, reader.mFlagGenerateInstanceHierarchy);
    case qv_wp_prop_parser_option_parse_referenced_files:
        return setFlagOption(r, reader.mFlagParseReferencedFiles);
    case qv_wp_prop_parser_option_release_curve_after_iterator_release:
        return setFlagOption(r, mFlagReleaseCurveAfterIteratorRelease);
    case qv_wp_prop_parser_option_generate_expanded_curves:
        return setFlagOption(r, reader.mFlagGenerateExpandedCurves);
    case qv_wp_prop_parser_option_generate_expanded_scalar_curves:
        return setFlagOption(r, reader.mFlagGenerateExpandedScalarCurves);
    case qv_wp_prop_parser_option_generate_expanded_logic_bus_curves:
        return setFlagOption(r, reader.mFlagGenerateExpandedLogicBusCurves);
    case qv_wp_prop_parser_option_create_instance_for_expanded_curves:
        return setFlagOption(r, reader.mFlagCreateInstanceForExpandedCurves);
    case qv_wp_prop_parser_option_logic_level_0:
        return setRealOption(r, reader.mLogicLevel0);
    case qv_wp_prop_parser_option_logic_level_1:
        return setRealOption(r, reader.mLogicLevel1);
    case qv_wp_prop_parser_option_logic_level_X:
        return setRealOption(r, reader.mLogicLevelX);
    case qv_wp_prop_parser_option_logic_level_Z:
        return setRealOption(r, reader.mLogicLevelZ);
    case qv_wp_prop_parser_option_logic_rise_fall_time:
        return setRealOption(r, reader.mLogicRiseFallTime);
    case qv_wp_prop_parser_option_enumerated_level: {
        double level = 0.0;
        if (r.data_type == qv_wp_data_string_double || r.data_type == qv_wp_data_wide_string_double)
            level = r.real_value;
        else if (r.data_type == qv_wp_data_string_int)
            level = static_cast<double>(r.integer_value);
        else
            return qv_return_error;
        std::string name;
        if (!getRecordText(r, name) || name.empty())
            return qv_return_error;
        reader.defineEnumReductionLevel(name, level);
        return qv_return_ok;
    }
    case qv_wp_prop_parser_option_98:
        return setFlagOption(r, reader.mFlagReader1);
    case qv_wp_prop_parser_option_export_start:
        return setRealOption(r, exporter.mStart);
    case qv_wp_prop_parser_option_export_stop:
        return setRealOption(r, exporter.mStop);
    case qv_wp_prop_parser_option_export_ascii_precision: {
        double digits = 0.0;
        if (r.data_type == qv_wp_data_int)
            digits = static_cast<double>(r.integer_value);
        else if (r.data_type == qv_wp_data_double)
            digits = std::trunc(r.real_value);
        else
            return qv_return_error;
        // Only what an int holds; a NaN fails both tests.
        if (!(digits >= INT_MIN && digits <= INT_MAX))
            return qv_return_error;
        exporter.mPrecision = static_cast<int>(digits);
        return qv_return_ok;
    }
    case qv_wp_prop_parser_option_export_vcd_time_scale: {
        std::string text;
        if (setTextOption(r, text) != qv_return_ok)
            return qv_return_error;
        return exporter.parseVcdTimeScale(text) ? qv_return_ok : qv_return_bad_function_arguments;
    }
    case qv_wp_prop_parser_option_export_split_complex_curves:
        return setFlagOption(r, exporter.mSplitComplexCurves);
    case qv_wp_prop_parser_option_export_creation_date:
        return setTextOption(r, exporter.mCreationDate);
    case qv_wp_prop_parser_option_export_matrix_variable_name:
        return setTextOption(r, exporter.mMatrixVariableName);
    case qv_wp_prop_parser_option_export_column_vector_variable_name:
        return setTextOption(r, exporter.mColumnVectorVariableName);
    case qv_wp_prop_parser_option_export_unit_vector_variable_name:
        return setTextOption(r, exporter.mUnitVectorVariableName);
    case qv_wp_prop_parser_option_export_compress:
        return setFlagOption(r, exporter.mCompress);
    case qv_wp_prop_parser_option_export_single_as_double:
        return setFlagOption(r, exporter.mDoublePrecision);
    case QV_WP_PROP_OPTION_SINGLE_PRECISION:
        reader.mFlagSinglePrecision = r.integer_value != 0;
        return qv_return_ok;
    case QV_WP_PROP_OPTION_RELOAD_COMPANION_FILES:
        reader.mFlagReloadCompanionDataFiles = r.integer_value != 0;
        return qv_return_ok;
    default:
        if (r.id > QV_WP_PROP_OPTION_BASE)
            return setOption(r.id - QV_WP_PROP_OPTION_BASE, r.real_value);
        return qv_return_error;
    }
}

int cQvWaveformParserInterface::setPause(double value, std::uint32_t& pause)
{
    const double microseconds = std::trunc(value);
    // A negative, NaN or too large pause is refused.
    if (!(microseconds >= 0.0 && microseconds <= static_cast<double>(UINT32_MAX)))
        return qv_return_error;
    pause = static_cast<std::uint32_t>(microseconds);
    return qv_return_ok;
}

int cQvWaveformParserInterface::setOption(int option, double value)
{
    // A NaN compares unequal to 0 and so sets a flag.
    const bool flag = !(value == 0.0);
    switch (option) {
    case qv_wp_option_single_precision:
        mParserOptions.mFlagSinglePrecision = flag;
        return qv_return_ok;
    case qv_wp_option_pwf_double_as_single:
    case qv_wp_option_pwf_double_as_single_2:
        mExporterOptions.mSinglePrecision = flag;
        return qv_return_ok;
    case qv_wp_option_pwf_single_as_double:
        mExporterOptions.mDoublePrecision = flag;
        return qv_return_ok;
    case qv_wp_option_parse_sweep_matrices:
    case qv_wp_option_parse_sweep_matrices_2:
        mParserOptions.setFlagParseSweepMatrices(flag);
        return qv_return_ok;
    case qv_wp_option_pwf_section_pause:
        return setPause(value, mPWFSectionPause);
    case qv_wp_option_pwf_value_pause:
        return setPause(value, mPWFValuePause);
    case qv_wp_option_pwf_section_pause_2:
        if (setPause(value, mPWFSectionPause) == qv_return_ok)
            return qv_return_ok;
        break;
    case qv_wp_option_pwf_value_pause_2:
        if (setPause(value, mPWFValuePause) == qv_return_ok)
            return qv_return_ok;
        break;
    case qv_wp_option_fft_dimension: {
        const double dimension = std::trunc(value);
        if (!(dimension >= -9.2e18 && dimension <= 9.2e18))
            return qv_return_error;
        mFFTOptions.setDimension(static_cast<std::int64_t>(dimension));
        return qv_return_ok;
    }
    case qv_wp_option_fft_sampling_frequency:
        mFFTOptions.setSamplingFrequency(value);
        return qv_return_ok;
    case qv_wp_option_fft_frequency_to_time:
        mFFTOptions.setFlagFreqToTime(flag);
        return qv_return_ok;
    case qv_wp_option_fft_normalize:
        mFFTOptions.setFlagNormalize(flag);
        return qv_return_ok;
    case qv_wp_option_fft_restrict_to_interval:
        mFFTOptions.setFlagRestrictToInterval(flag);
        return qv_return_ok;
    case qv_wp_option_fft_interval_start:
        mFFTOptions.setIntervalStart(value);
        return qv_return_ok;
    case qv_wp_option_fft_interval_end:
        mFFTOptions.setIntervalEnd(value);
        return qv_return_ok;
    case qv_wp_option_convolution_sampling_frequency:
        mConvolutionOptions.setSamplingFrequency(value);
        return qv_return_ok;
    case qv_wp_option_convolution_periodic:
        mConvolutionOptions.setFlagPeriodicConvolution(flag);
        return qv_return_ok;
    default:
        break;
    }
    // Every other id is the reader options' (they ignore what they do not know).
    if (option < 0)
        return qv_return_error;
    const auto code = static_cast<unsigned>(option);
    mParserOptions.setOption(code, value);
    return cCurvePlotParserOptions::checkTakesOption(code) ? qv_return_ok : qv_return_error;
}

int cQvWaveformParserInterface::setStringOption(const char* name, const char* text)
{
    _qv_wp_prop_type record;
    clearProperty(&record);
    record.id = convertPropertyStringToType(name);
    record.data_type = qv_wp_data_string;
    record.string_value = text;
    return setOption(&record);
}

int cQvWaveformParserInterface::setExporterOption(const char* exporter,
                                                  const _qv_wp_prop_type* record)
{
    if (exporter == nullptr || record == nullptr)
        return qv_return_error;
    bool complexSupported = false;
    cCurvePlotParserPlugin* plugin = mDataFile.findExporterPlugin(exporter, complexSupported);
    return plugin != nullptr ? plugin->setExporterOption(exporter, record) : qv_return_error;
}

int cQvWaveformParserInterface::getExporterOption(const char* exporter, int index,
                                                  _qv_wp_prop_type* record)
{
    if (exporter == nullptr || record == nullptr)
        return qv_return_error;
    bool complexSupported = false;
    cCurvePlotParserPlugin* plugin = mDataFile.findExporterPlugin(exporter, complexSupported);
    return plugin != nullptr ? plugin->getExporterOption(exporter, index, record) : qv_return_error;
}

// ---- plug-ins ------------------------------------------------------------------------------------

int cQvWaveformParserInterface::registerPluginFunctions(const _qv_wp_plugin_functions_type* table)
{
    return mDataFile.registerPlugin(*this, table) ? qv_return_ok : qv_return_error;
}

int cQvWaveformParserInterface::unregisterPluginFunctions(const _qv_wp_plugin_functions_type* table)
{
    return mDataFile.unregisterPlugin(*this, table) ? qv_return_ok : qv_return_error;
}

int cQvWaveformParserInterface::registerPluginLibrary(const char* path)
{
    if (path == nullptr)
        return qv_return_error;
    return mDataFile.registerPlugin(*this, std::string(path)) ? qv_return_ok : qv_return_error;
}

int cQvWaveformParserInterface::unregisterPluginLibrary(const char* path)
{
    if (path == nullptr)
        return qv_return_error;
    return mDataFile.unregisterPlugin(*this, std::string(path)) ? qv_return_ok : qv_return_error;
}

int cQvWaveformParserInterface::registerAvailablePluginLibraries(const char* folder)
{
    return static_cast<int>(
        mDataFile.registerAvailablePlugins(*this, folder != nullptr ? folder : ""));
}

}  // namespace qv3
