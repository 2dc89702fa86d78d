// The qv_fp_wp_ entry points: each checks its object, takes the entry call (the data's
// lock, or the refusal of a call from inside) and forwards to the member of the same
// meaning. Nothing thrown leaves an entry: the caller may be C.
#include "wave_parser/data_interface/qv_waveform_parser_entry_points.h"

#include <exception>
#include <string>

#include "wave_parser/data_interface/qv_waveform_parser_interface.h"

namespace
{

using qv3::cQvWaveformParserInterface;

// The answers of an entry: to a null object, to a call from inside, to a failure that
// threw.
template <class Result>
struct cEntryAnswers
{
    Result nullObject;
    Result fromInside;
    Result thrown;
};

constexpr cEntryAnswers<int> codeAnswers(int nullObject)
{
    return {nullObject, qv_return_thread_error, qv_return_error};
}
constexpr cEntryAnswers<int> valueAnswers(int empty)
{
    return {empty, empty, empty};
}
constexpr cEntryAnswers<const char*> textAnswers{nullptr, nullptr, nullptr};

template <class Result, class Operation>
Result runWaveformEntry(void* wp, const cEntryAnswers<Result>& answers, Operation operation)
{
    if (wp == nullptr)
        return answers.nullObject;
    auto& self = *static_cast<cQvWaveformParserInterface*>(wp);
    try {
        const cQvWaveformParserInterface::cEntryCall call(self);
        if (!call.admitted())
            return answers.fromInside;
        try {
            return operation(self);
        } catch (const std::exception& error) {
            self.errorMsg(std::string("Interface call failed: ") + error.what());
        } catch (...) {
            self.errorMsg("Interface call failed.");
        }
    } catch (...) {
        // Only a failed lock gets here; nothing more to tell.
    }
    return answers.thrown;
}

}  // namespace

extern "C" {

int qv_fp_wp_register_logger_callback(void* wp, void* user, qv_wp_logger_callback_function function)
{
    return runWaveformEntry(wp, codeAnswers(qv_return_bad_pointer), [&](auto& self) {
        return self.registerLoggerCallback(user, function);
    });
}

int qv_fp_wp_unregister_logger_callback(void* wp, void* user,
                                        qv_wp_logger_callback_function function)
{
    return runWaveformEntry(wp, codeAnswers(qv_return_bad_pointer), [&](auto& self) {
        return self.unregisterLoggerCallback(user, function);
    });
}

int qv_fp_wp_set_option(void* wp, const _qv_wp_prop_type* property)
{
    return runWaveformEntry(wp, codeAnswers(qv_return_error),
                            [&](auto& self) { return self.setOption(property); });
}

int qv_fp_wp_read_file(void* wp, const char* path)
{
    return runWaveformEntry(wp, codeAnswers(qv_return_error), [&](auto& self) {
        return cQvWaveformParserInterface::convertReadResult(
            self.readFile(path != nullptr ? path : ""));
    });
}

int qv_fp_wp_release_all(void* wp)
{
    return runWaveformEntry(wp, codeAnswers(qv_return_error),
                            [](auto& self) { return self.releaseAllFileData(); });
}

int qv_fp_wp_release_all_curves_and_iterators(void* wp)
{
    return runWaveformEntry(wp, codeAnswers(qv_return_error),
                            [](auto& self) { return self.releaseAllCurvesAndIterators(); });
}

int qv_fp_wp_get_global_property(void* wp, int index, _qv_wp_prop_type* property)
{
    return runWaveformEntry(wp, codeAnswers(qv_return_error),
                            [&](auto& self) { return self.getProperty(index, property); });
}

int qv_fp_wp_find_global_property(void* wp, _qv_wp_prop_type* property)
{
    return runWaveformEntry(wp, codeAnswers(qv_return_error),
                            [&](auto& self) { return self.findProperty(property); });
}

int qv_fp_wp_add_section(void* wp)
{
    return runWaveformEntry(wp, valueAnswers(0), [](auto& self) { return self.addSection(); });
}

int qv_fp_wp_get_section_property(void* wp, int section, int index, _qv_wp_prop_type* property)
{
    return runWaveformEntry(wp, codeAnswers(qv_return_bad_pointer), [&](auto& self) {
        return self.getSectionProperty(section, index, property);
    });
}

int qv_fp_wp_find_section_property(void* wp, int section, _qv_wp_prop_type* property)
{
    return runWaveformEntry(wp, codeAnswers(qv_return_bad_pointer), [&](auto& self) {
        return self.findSectionProperty(section, property);
    });
}

int qv_fp_wp_add_section_property(void* wp, int section, const _qv_wp_prop_type* property)
{
    return runWaveformEntry(wp, codeAnswers(qv_return_bad_pointer),
                            [&](auto& self) { return self.addSectionProperty(section, property); });
}

int qv_fp_wp_clear_section_properties(void* wp, int section)
{
    return runWaveformEntry(wp, codeAnswers(qv_return_bad_pointer),
                            [&](auto& self) { return self.clearSectionProperties(section); });
}

int qv_fp_wp_get_curve_property(void* wp, int section, int variable, int index,
                                _qv_wp_prop_type* property)
{
    return runWaveformEntry(wp, codeAnswers(qv_return_bad_pointer), [&](auto& self) {
        return self.getCurveProperty(section, variable, index, property);
    });
}

int qv_fp_wp_find_curve_property(void* wp, int section, int variable, _qv_wp_prop_type* property)
{
    return runWaveformEntry(wp, codeAnswers(qv_return_bad_pointer), [&](auto& self) {
        return self.findCurveProperty(section, variable, property);
    });
}

int qv_fp_wp_add_curve_property(void* wp, int section, int curve, const _qv_wp_prop_type* property)
{
    return runWaveformEntry(wp, codeAnswers(qv_return_bad_pointer), [&](auto& self) {
        return self.addCurveProperty(section, curve, property);
    });
}

int qv_fp_wp_clear_curve_properties(void* wp, int section, int curve)
{
    return runWaveformEntry(wp, codeAnswers(qv_return_bad_pointer),
                            [&](auto& self) { return self.clearCurveProperties(section, curve); });
}

int qv_fp_wp_add_curve(void* wp, int section)
{
    return runWaveformEntry(wp, valueAnswers(0),
                            [&](auto& self) { return self.addCurve(section); });
}

int qv_fp_wp_clear_curves(void* wp, int section)
{
    return runWaveformEntry(wp, codeAnswers(qv_return_bad_pointer),
                            [&](auto& self) { return self.clearCurves(section); });
}

int qv_fp_wp_clear_curve_values(void* wp, int section, int curve)
{
    return runWaveformEntry(wp, codeAnswers(qv_return_bad_pointer),
                            [&](auto& self) { return self.clearCurveValues(section, curve); });
}

int qv_fp_wp_get_instance_property(void* wp, int section, int instance, int index,
                                   _qv_wp_prop_type* property)
{
    return runWaveformEntry(wp, codeAnswers(qv_return_bad_pointer), [&](auto& self) {
        return self.getInstanceProperty(section, instance, index, property);
    });
}

int qv_fp_wp_find_instance_property(void* wp, int section, int instance, _qv_wp_prop_type* property)
{
    return runWaveformEntry(wp, codeAnswers(qv_return_bad_pointer), [&](auto& self) {
        return self.findInstanceProperty(section, instance, property);
    });
}

int qv_fp_wp_get_type_property(void* wp, int type, int index, _qv_wp_prop_type* property)
{
    return runWaveformEntry(wp, codeAnswers(qv_return_error), [&](auto& self) {
        return self.getTypeProperty(type, index, property);
    });
}

int qv_fp_wp_find_type_property(void* wp, int type, _qv_wp_prop_type* property)
{
    return runWaveformEntry(wp, codeAnswers(qv_return_error),
                            [&](auto& self) { return self.findTypeProperty(type, property); });
}

int qv_fp_wp_get_sub_type_index(void* wp, int type, int field)
{
    return runWaveformEntry(wp, valueAnswers(-1),
                            [&](auto& self) { return self.getSubTypeIndex(type, field); });
}

int qv_fp_wp_find_type_struct_field_position(void* wp, int type, const char* name)
{
    return runWaveformEntry(wp, valueAnswers(-1),
                            [&](auto& self) { return self.findTypeFieldPosition(type, name); });
}

int qv_fp_wp_release_curve(void* wp, int section, int variable)
{
    return runWaveformEntry(wp, codeAnswers(qv_return_error),
                            [&](auto& self) { return self.releaseCurve(section, variable); });
}

const char* qv_fp_wp_convert_return_code_to_string(void* wp, int code)
{
    return runWaveformEntry(wp, textAnswers,
                            [&](auto& self) { return self.convertReturnCodeTypeToString(code); });
}

const char* qv_fp_wp_convert_data_type_to_string(void* wp, int code)
{
    return runWaveformEntry(wp, textAnswers,
                            [&](auto& self) { return self.convertDataTypeToString(code); });
}

const char* qv_fp_wp_convert_unit_type_to_string(void* wp, int code)
{
    return runWaveformEntry(wp, textAnswers,
                            [&](auto& self) { return self.convertUnitTypeToString(code); });
}

const char* qv_fp_wp_convert_property_type_to_string(void* wp, int code)
{
    return runWaveformEntry(wp, textAnswers,
                            [&](auto& self) { return self.convertPropertyTypeToString(code); });
}

int qv_fp_wp_convert_string_to_property_type(void* wp, const char* text)
{
    return runWaveformEntry(wp, valueAnswers(0),
                            [&](auto& self) { return self.convertPropertyStringToType(text); });
}

int qv_fp_wp_convert_string_to_data_type(void* wp, const char* text)
{
    return runWaveformEntry(wp, valueAnswers(0),
                            [&](auto& self) { return self.convertDataTypeStringToDataType(text); });
}

int qv_fp_wp_get_number_of_sections(void* wp)
{
    return runWaveformEntry(wp, valueAnswers(0),
                            [](auto& self) { return self.getNumberOfSections(); });
}

int qv_fp_wp_get_section_identifier(void* wp, int index)
{
    // A negative index lies past every section.
    return runWaveformEntry(wp, valueAnswers(0), [&](auto& self) {
        return self.getSectionId(static_cast<unsigned>(index));
    });
}

void* qv_fp_wp_curve_value_iterator_define(void* wp, int section, int variable)
{
    const cEntryAnswers<void*> answers{nullptr, nullptr, nullptr};
    return runWaveformEntry(
        wp, answers, [&](auto& self) { return self.curveValueIteratorDefine(section, variable); });
}

int qv_fp_wp_curve_value_iterator_go_to_beginning(void* wp, void* iterator)
{
    return runWaveformEntry(wp, codeAnswers(qv_return_bad_pointer), [&](auto& self) {
        return self.curveValueIteratorGoToBeginning(iterator);
    });
}

int qv_fp_wp_curve_value_iterator_go_to_end(void* wp, void* iterator)
{
    return runWaveformEntry(wp, codeAnswers(qv_return_bad_pointer),
                            [&](auto& self) { return self.curveValueIteratorGoToEnd(iterator); });
}

int qv_fp_wp_curve_value_iterator_release(void* wp, void* iterator)
{
    return runWaveformEntry(wp, codeAnswers(qv_return_bad_pointer),
                            [&](auto& self) { return self.curveValueIteratorRelease(iterator); });
}

int qv_fp_wp_curve_value_iterator_read_next(void* wp, void* iterator, int* position,
                                            _qv_wp_value_type* x, _qv_wp_value_type* y)
{
    return runWaveformEntry(wp, codeAnswers(qv_return_bad_pointer), [&](auto& self) {
        return self.curveValueIteratorReadNext(iterator, position, x, y);
    });
}

int qv_fp_wp_curve_value_iterator_write_next(void* wp, void* iterator, int* position,
                                             const _qv_wp_value_type* x, const _qv_wp_value_type* y)
{
    return runWaveformEntry(wp, codeAnswers(qv_return_bad_pointer), [&](auto& self) {
        return self.curveValueIteratorWriteNext(iterator, position, x, y);
    });
}

int qv_fp_wp_evaluate_curve_value(void* wp, int section, int variable, const _qv_wp_value_type* x,
                                  _qv_wp_value_type* y)
{
    return runWaveformEntry(wp, codeAnswers(qv_return_bad_pointer), [&](auto& self) {
        return self.evaluateCurveValue(section, variable, x, y);
    });
}

int qv_fp_wp_get_sub_instance_index(void* wp, int section, int instance, int child)
{
    return runWaveformEntry(wp, valueAnswers(-1), [&](auto& self) {
        return self.getSubInstanceIndex(section, instance, child);
    });
}

int qv_fp_wp_get_instance_curve_index(void* wp, int section, int instance, int position)
{
    return runWaveformEntry(wp, valueAnswers(-1), [&](auto& self) {
        return self.getInstanceCurveIndex(section, instance, position);
    });
}

int qv_fp_wp_register_plugin_functions(void* wp, const _qv_wp_plugin_functions_type* table)
{
    return runWaveformEntry(wp, codeAnswers(qv_return_bad_pointer),
                            [&](auto& self) { return self.registerPluginFunctions(table); });
}

int qv_fp_wp_unregister_plugin_functions(void* wp, const _qv_wp_plugin_functions_type* table)
{
    return runWaveformEntry(wp, codeAnswers(qv_return_bad_pointer),
                            [&](auto& self) { return self.unregisterPluginFunctions(table); });
}

}  // extern "C"
