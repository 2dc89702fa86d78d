// The waveform data function interface: construction, the entry-call guard, the access
// table and the names and conversions of the interface codes.
#include "wave_parser/data_interface/qv_waveform_parser_interface.h"

#include <cstring>

#include "base/time/date_and_time.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/types/curve_plot_data_unit.h"
#include "wave_parser/data_interface/qv_waveform_parser_entry_points.h"

namespace qv3
{

namespace
{

using qvWaveformParserInterface::cThreadMark;

thread_local const cThreadMark* tWaveformInterfaceMarks = nullptr;

// Copies text into kept and hands out kept's characters.
const char* keepText(std::string& kept, const std::string& text)
{
    kept = text;
    return kept.c_str();
}

}  // namespace

// ---- construction ----------------------------------------------------------------------------

cQvWaveformParserInterface::cQvWaveformParserInterface(cCurvePlotDataFile& file)
    : mDataFile(file), mClock(&get_time_stamp_ms_precision)
{
    // What the interface's callers expect of a read, unlike the viewer's defaults.
    mParserOptions.mFlagGenerateSweepVariable = false;
    mParserOptions.mFlagConvertIntToReal = false;
    mParserOptions.mFlagConvertIntToReal2 = false;
    mParserOptions.mFlagGenerateInstanceHierarchy = false;
    mParserOptions.mFlagSinglePrecision = false;
    mParserOptions.setFlagParseSweepMatrices(true);
    mCalculator.mDataFile = &file;
    mCalculator.mEvaluator.setLoggerCallBack(this);
    setLoggerCallBack(this);
}

cQvWaveformParserInterface::~cQvWaveformParserInterface()
{
    // Iterators first, while the container they balance after writes is certainly there.
    mIteratorHandles.clear();
    mIterators.clear();
    mCalculator.mEvaluator.setLoggerCallBack(nullptr);
    // Plug-ins registered through the interface report to it: they go with it, so that
    // none reports to a destroyed receiver.
    mDataFile.unregisterPluginsReportingTo(*this);
    setLoggerCallBack(nullptr);
    disableFileLogger();
}

// ---- entry calls -----------------------------------------------------------------------------

bool cQvWaveformParserInterface::checkCalledFromInside() const
{
    for (const cThreadMark* mark = tWaveformInterfaceMarks; mark != nullptr;
         mark = mark->previous) {
        if (mark->wp == this)
            return true;
    }
    return false;
}

cQvWaveformParserInterface::cEntryCall::cEntryCall(cQvWaveformParserInterface& wp)
    : mInterface(wp), mMark{&wp, tWaveformInterfaceMarks}
{
    if (wp.checkCalledFromInside())
        return;
    wp.mDataFile.mMutex.lock();
    mAdmitted = true;
    tWaveformInterfaceMarks = &mMark;
    wp.beginOperation();
}

cQvWaveformParserInterface::cEntryCall::~cEntryCall()
{
    if (!mAdmitted)
        return;
    tWaveformInterfaceMarks = mMark.previous;
    mInterface.mDataFile.mMutex.unlock();
}

cQvWaveformParserInterface::cCallBackScope::cCallBackScope(const cQvWaveformParserInterface& wp)
    : mMark{&wp, tWaveformInterfaceMarks}
{
    tWaveformInterfaceMarks = &mMark;
}

cQvWaveformParserInterface::cCallBackScope::~cCallBackScope()
{
    tWaveformInterfaceMarks = mMark.previous;
}

void cQvWaveformParserInterface::beginOperation()
{
    mLastInterruptPoll = 0;
    mInterrupted = false;
}

// ---- access table ----------------------------------------------------------------------------

int cQvWaveformParserInterface::getWaveformParserCallbackFunctions(
    _qv_wp_access_functions_type* table, bool full)
{
    if (table == nullptr)
        return qv_return_bad_function_arguments;
    std::memset(static_cast<void*>(table), 0, sizeof(*table));
    table->wp = this;
    table->convert_data_type_to_string = &qv_fp_wp_convert_data_type_to_string;
    table->convert_unit_type_to_string = &qv_fp_wp_convert_unit_type_to_string;
    table->get_number_of_sections = &qv_fp_wp_get_number_of_sections;
    table->get_section_identifier = &qv_fp_wp_get_section_identifier;
    table->curve_value_iterator_define = &qv_fp_wp_curve_value_iterator_define;
    table->curve_value_iterator_go_to_beginning = &qv_fp_wp_curve_value_iterator_go_to_beginning;
    table->curve_value_iterator_go_to_end = &qv_fp_wp_curve_value_iterator_go_to_end;
    table->curve_value_iterator_release = &qv_fp_wp_curve_value_iterator_release;
    table->curve_value_iterator_read_next = &qv_fp_wp_curve_value_iterator_read_next;
    table->curve_value_iterator_write_next = &qv_fp_wp_curve_value_iterator_write_next;
    table->evaluate_curve_value = &qv_fp_wp_evaluate_curve_value;
    table->get_sub_instance_index = &qv_fp_wp_get_sub_instance_index;
    table->get_instance_curve_index = &qv_fp_wp_get_instance_curve_index;
    table->register_plugin_functions = &qv_fp_wp_register_plugin_functions;
    table->get_global_property = &qv_fp_wp_get_global_property;
    table->find_global_property = &qv_fp_wp_find_global_property;
    table->add_section = &qv_fp_wp_add_section;
    table->get_section_property = &qv_fp_wp_get_section_property;
    table->find_section_property = &qv_fp_wp_find_section_property;
    table->add_section_property = &qv_fp_wp_add_section_property;
    table->clear_section_properties = &qv_fp_wp_clear_section_properties;
    table->get_curve_property = &qv_fp_wp_get_curve_property;
    table->find_curve_property = &qv_fp_wp_find_curve_property;
    table->add_curve_property = &qv_fp_wp_add_curve_property;
    table->clear_curve_properties = &qv_fp_wp_clear_curve_properties;
    table->add_curve = &qv_fp_wp_add_curve;
    table->clear_curves = &qv_fp_wp_clear_curves;
    table->clear_curve_values = &qv_fp_wp_clear_curve_values;
    table->get_instance_property = &qv_fp_wp_get_instance_property;
    table->find_instance_property = &qv_fp_wp_find_instance_property;
    table->get_type_property = &qv_fp_wp_get_type_property;
    table->find_type_property = &qv_fp_wp_find_type_property;
    table->get_sub_type_index = &qv_fp_wp_get_sub_type_index;
    table->find_type_struct_field_position = &qv_fp_wp_find_type_struct_field_position;
    table->unregister_plugin_functions = &qv_fp_wp_unregister_plugin_functions;
    if (full) {
        table->register_logger_callback = &qv_fp_wp_register_logger_callback;
        table->unregister_logger_callback = &qv_fp_wp_unregister_logger_callback;
        table->set_option = &qv_fp_wp_set_option;
        table->read_file = &qv_fp_wp_read_file;
        table->release_all = &qv_fp_wp_release_all;
        table->release_all_curves_and_iterators = &qv_fp_wp_release_all_curves_and_iterators;
        table->release_curve = &qv_fp_wp_release_curve;
        table->convert_return_code_to_string = &qv_fp_wp_convert_return_code_to_string;
        table->convert_property_type_to_string = &qv_fp_wp_convert_property_type_to_string;
        table->convert_string_to_property_type = &qv_fp_wp_convert_string_to_property_type;
        table->convert_string_to_data_type = &qv_fp_wp_convert_string_to_data_type;
    }
    return qv_return_ok;
}

// ---- names and codes -------------------------------------------------------------------------

const char* cQvWaveformParserInterface::convertDataTypeToString(int code)
{
    return keepText(mTypeNameResult, getDataTypeName(static_cast<qv_wp_data_type>(code)));
}

const char* cQvWaveformParserInterface::convertUnitTypeToString(int code)
{
    return keepText(mTypeNameResult, getUnitName(static_cast<qv_wp_unit_type>(code)));
}

const char* cQvWaveformParserInterface::convertPropertyTypeToString(int code)
{
    return keepText(mPropertyNameResult, getPropertyName(static_cast<_qv_wp_prop_enum_type>(code)));
}

const char* cQvWaveformParserInterface::convertReturnCodeTypeToString(int code)
{
    return keepText(mReturnCodeResult, getReturnCodeName(static_cast<qv_return_code>(code)));
}

int cQvWaveformParserInterface::convertPropertyStringToType(const char* text)
{
    if (text == nullptr || *text == '\0') {
        errorMsg("Empty property name.");
        return qv_wp_prop_invalid;
    }
    for (int code = 0; code <= qv_wp_prop_plugin_exporter_option; ++code) {
        if (getPropertyName(static_cast<_qv_wp_prop_enum_type>(code)) == text)
            return code;
    }
    warnMsg("Unknown property name \"" + std::string(text) + "\".");
    return qv_wp_prop_invalid;
}

int cQvWaveformParserInterface::convertDataTypeStringToDataType(const char* text)
{
    if (text == nullptr || *text == '\0')
        return qv_wp_data_error;
    for (int code = 0; code <= qv_wp_data_scalar_float_complex; ++code) {
        if (getDataTypeName(static_cast<qv_wp_data_type>(code)) == text)
            return code;
    }
    return qv_wp_data_error;
}

bool cQvWaveformParserInterface::checkIsReturnCode(const char* text) const
{
    if (text == nullptr || *text == '\0')
        return false;
    for (int code = 0; code <= qv_return_interrupted; ++code) {
        if (getReturnCodeName(static_cast<qv_return_code>(code)) == text)
            return true;
    }
    return false;
}

const char* cQvWaveformParserInterface::convertUnitToString(curvePlotDataType::dataUnit unit)
{
    auto found = mUnitNames.find(unit);
    if (found == mUnitNames.end())
        found = mUnitNames.emplace(unit, curvePlotDataType::unitToString(unit)).first;
    return found->second.c_str();
}

int cQvWaveformParserInterface::convertUnitType(curvePlotDataType::dataUnit unit)
{
    switch (unit) {
    case curvePlotDataType::unit_second:
        return 2;
    case curvePlotDataType::unit_herz:
        return 3;
    case curvePlotDataType::unit_volt:
        return 4;
    case curvePlotDataType::unit_ampere:
        return 5;
    default:
        return 1;
    }
}

bool cQvWaveformParserInterface::getValueAsBoolean(const _qv_wp_prop_type& record, bool& flag)
{
    switch (record.data_type) {
    case qv_wp_data_int:
        flag = record.integer_value != 0;
        return true;
    case qv_wp_data_double:
        // A NaN compares unequal to 0 and so counts as set.
        flag = !(record.real_value == 0.0);
        return true;
    default:
        return false;
    }
}

void cQvWaveformParserInterface::clearProperty(qv_waveform_parser_property_type& record)
{
    record = qv_waveform_parser_property_type{};
}

void cQvWaveformParserInterface::convertProperty(qv_waveform_parser_property_type& record,
                                                 const cProperty& property)
{
    clearProperty(record);
    mPropertyTypeText = property.getTypeAsString();
    mPropertyNameText = property.mName;
    record.type_text = mPropertyTypeText.c_str();
    const bool named =
        property.mType != curvePlotProperties::property_user_defined && !property.mName.empty();
    if (property.isDouble()) {
        record.data_type = named ? qv_wp_data_string_double : qv_wp_data_double;
        record.real_value = property.mReal;
    } else if (property.isComplex()) {
        record.data_type = named ? qv_wp_data_string_double_complex : qv_wp_data_double_complex;
        record.real_value = property.mReal;
        record.imag_value = property.mImag;
    } else if (property.isInteger()) {
        record.data_type = named ? qv_wp_data_string_int : qv_wp_data_int;
        record.integer_value = static_cast<std::int32_t>(property.mInteger);
    } else {
        record.data_type = qv_wp_data_string;
        mPropertyNameText = named ? property.mName + " = " + property.mText : property.mText;
        record.text = mPropertyNameText.c_str();
        return;
    }
    if (named)
        record.text = mPropertyNameText.c_str();
}

}  // namespace qv3
