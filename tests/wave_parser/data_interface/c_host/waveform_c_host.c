/* The C host of the waveform data interface tests: every call goes through a word of the
 * access table, as a host program written in C makes it. */
#include "waveform_c_host.h"

#include <stdio.h>
#include <string.h>

typedef struct
{
    int failures;
    char* report;
    size_t size;
    size_t used;
} host_checks;

static void host_check(host_checks* checks, int condition, const char* what, int line)
{
    if (condition)
        return;
    ++checks->failures;
    if (checks->used < checks->size) {
        int written = snprintf(checks->report + checks->used, checks->size - checks->used,
                               "line %d: %s\n", line, what);
        if (written > 0)
            checks->used += (size_t)written;
    }
}

#define CHECK(condition) host_check(checks, (condition), #condition, __LINE__)

static int host_same_text(const char* text, const char* expected)
{
    return text != NULL && strcmp(text, expected) == 0;
}

/* The word k of a table. */
static void* host_word(const _qv_wp_access_functions_type* table, int k)
{
    void* word;
    memcpy(&word, (const char*)table + (size_t)k * sizeof(void*), sizeof(word));
    return word;
}

/* What the logger call-back saw, and what it got when it called back into the table. */
typedef struct
{
    const _qv_wp_access_functions_type* table;
    int calls;
    int lastLevel;
    char lastText[256];
    int order[8];
    int orderCount;
    int reentrantResult;
    int reentrantCount;
    const char* reentrantText;
} host_log;

static void host_logger(void* user, int level, const char* text)
{
    host_log* log = (host_log*)user;
    ++log->calls;
    log->lastLevel = level;
    snprintf(log->lastText, sizeof(log->lastText), "%s", text);
    if (log->orderCount < 8)
        log->order[log->orderCount++] = 1;
}

static void host_second_logger(void* user, int level, const char* text)
{
    host_log* log = (host_log*)user;
    (void)level;
    (void)text;
    if (log->orderCount < 8)
        log->order[log->orderCount++] = 2;
}

/* Calls back into the interface while a message is delivered: refused, no deadlock. */
static void host_reentrant_logger(void* user, int level, const char* text)
{
    host_log* log = (host_log*)user;
    _qv_wp_prop_type record;
    (void)level;
    (void)text;
    memset(&record, 0, sizeof(record));
    record.id = qv_wp_prop_parser_option_export_compress;
    record.data_type = qv_wp_data_int;
    log->reentrantResult = log->table->set_option(log->table->wp, &record);
    log->reentrantCount = log->table->get_number_of_sections(log->table->wp);
    log->reentrantText = log->table->convert_return_code_to_string(log->table->wp, 0);
}

static void host_table_words(host_checks* checks, const _qv_wp_access_functions_type* full,
                             const _qv_wp_access_functions_type* partial)
{
    static const int fullOnly[] = {2, 3, 7, 9, 13, 14, 15, 16, 19, 20, 21};
    static const int always[] = {11, 12, 17, 18, 23, 24, 26, 27, 28, 31, 32, 42, 43, 46,
                                 47, 50, 51, 52, 64, 65, 66, 67, 69, 70, 71, 72, 73, 74};
    static const int never[] = {1,  4,  5,  6,  8,  10, 22, 25, 29, 30, 33,
                                41, 44, 45, 48, 49, 59, 63, 75, 80, 81, 82};
    size_t i;
    CHECK(sizeof(_qv_wp_access_functions_type) == QV_WP_ACCESS_FUNCTIONS_COUNT * sizeof(void*));
    CHECK(full->wp != NULL && full->wp == partial->wp);
    for (i = 0; i < sizeof(fullOnly) / sizeof(fullOnly[0]); ++i) {
        CHECK(host_word(full, fullOnly[i]) != NULL);
        CHECK(host_word(partial, fullOnly[i]) == NULL);
    }
    for (i = 0; i < sizeof(always) / sizeof(always[0]); ++i) {
        CHECK(host_word(full, always[i]) != NULL);
        CHECK(host_word(partial, always[i]) != NULL);
    }
    /* Words without an entry and the reserved ones stay null. */
    for (i = 0; i < sizeof(never) / sizeof(never[0]); ++i) {
        CHECK(host_word(full, never[i]) == NULL);
        CHECK(host_word(partial, never[i]) == NULL);
    }
}

static void host_null_object(host_checks* checks, const _qv_wp_access_functions_type* t)
{
    _qv_wp_prop_type record;
    _qv_wp_plugin_functions_type plugin;
    int user = 0;
    memset(&record, 0, sizeof(record));
    memset(&plugin, 0, sizeof(plugin));
    CHECK(t->register_logger_callback(NULL, &user, host_logger) == qv_return_bad_pointer);
    CHECK(t->unregister_logger_callback(NULL, &user, host_logger) == qv_return_bad_pointer);
    CHECK(t->register_plugin_functions(NULL, &plugin) == qv_return_bad_pointer);
    CHECK(t->unregister_plugin_functions(NULL, &plugin) == qv_return_bad_pointer);
    CHECK(t->set_option(NULL, &record) == qv_return_error);
    CHECK(t->release_curve(NULL, 100, 0) == qv_return_error);
    CHECK(t->get_number_of_sections(NULL) == 0);
    CHECK(t->get_section_identifier(NULL, 0) == 0);
    CHECK(t->convert_string_to_property_type(NULL, "prop_section_name") == 0);
    CHECK(t->convert_string_to_data_type(NULL, "data_double") == 0);
    CHECK(t->get_sub_instance_index(NULL, 100, 0, 0) == -1);
    CHECK(t->get_instance_curve_index(NULL, 100, 0, 0) == -1);
    CHECK(t->convert_return_code_to_string(NULL, 0) == NULL);
    CHECK(t->convert_data_type_to_string(NULL, 10) == NULL);
    CHECK(t->convert_unit_type_to_string(NULL, 2) == NULL);
    CHECK(t->convert_property_type_to_string(NULL, 23) == NULL);
    CHECK(t->read_file(NULL, "x.raw") == qv_return_error);
    CHECK(t->release_all(NULL) == qv_return_error);
    CHECK(t->release_all_curves_and_iterators(NULL) == qv_return_error);
    CHECK(t->get_global_property(NULL, 0, &record) == qv_return_error);
    CHECK(t->find_global_property(NULL, &record) == qv_return_error);
    CHECK(t->add_section(NULL) == 0);
    CHECK(t->get_section_property(NULL, 100, 0, &record) == qv_return_bad_pointer);
    CHECK(t->find_section_property(NULL, 100, &record) == qv_return_bad_pointer);
    CHECK(t->add_section_property(NULL, 100, &record) == qv_return_bad_pointer);
    CHECK(t->clear_section_properties(NULL, 100) == qv_return_bad_pointer);
    CHECK(t->get_curve_property(NULL, 100, 0, 0, &record) == qv_return_bad_pointer);
    CHECK(t->find_curve_property(NULL, 100, 0, &record) == qv_return_bad_pointer);
    CHECK(t->add_curve_property(NULL, 100, 0, &record) == qv_return_bad_pointer);
    CHECK(t->clear_curve_properties(NULL, 100, 0) == qv_return_bad_pointer);
    CHECK(t->add_curve(NULL, 100) == 0);
    CHECK(t->clear_curves(NULL, 100) == qv_return_bad_pointer);
    CHECK(t->clear_curve_values(NULL, 100, 0) == qv_return_bad_pointer);
    CHECK(t->get_instance_property(NULL, 100, 0, 0, &record) == qv_return_bad_pointer);
    CHECK(t->find_instance_property(NULL, 100, 0, &record) == qv_return_bad_pointer);
    CHECK(t->get_type_property(NULL, 0, 0, &record) == qv_return_error);
    CHECK(t->find_type_property(NULL, 0, &record) == qv_return_error);
    CHECK(t->get_sub_type_index(NULL, 0, 0) == -1);
    CHECK(t->find_type_struct_field_position(NULL, 0, "x") == -1);
}

static void host_names(host_checks* checks, const _qv_wp_access_functions_type* t)
{
    void* wp = t->wp;
    CHECK(t->convert_string_to_property_type(wp, "prop_section_name") == 23);
    CHECK(t->convert_string_to_property_type(wp, "Prop_section_name") == 0);
    CHECK(t->convert_string_to_property_type(wp, "") == 0);
    CHECK(t->convert_string_to_data_type(wp, "data_double") == 10);
    CHECK(t->convert_string_to_data_type(wp, "") == 0);
    CHECK(t->convert_string_to_data_type(wp, "double") == 0);
    CHECK(host_same_text(t->convert_return_code_to_string(wp, 14), "interrupted"));
    CHECK(host_same_text(t->convert_return_code_to_string(wp, 4), ""));
    CHECK(host_same_text(t->convert_data_type_to_string(wp, 10), "data_double"));
    CHECK(host_same_text(t->convert_unit_type_to_string(wp, 2), "seconds"));
    CHECK(host_same_text(t->convert_unit_type_to_string(wp, 1), ""));
    CHECK(host_same_text(t->convert_property_type_to_string(wp, 23), "prop_section_name"));
    CHECK(host_same_text(t->convert_property_type_to_string(wp, 98), ""));
    CHECK(host_same_text(t->convert_property_type_to_string(wp, 118), ""));
}

static void host_logger_callbacks(host_checks* checks, const _qv_wp_access_functions_type* t)
{
    void* wp = t->wp;
    host_log log;
    memset(&log, 0, sizeof(log));
    log.table = t;
    CHECK(t->register_logger_callback(wp, NULL, host_logger) == qv_return_error);
    CHECK(t->register_logger_callback(wp, &log, NULL) == qv_return_error);
    CHECK(t->register_logger_callback(wp, &log, host_logger) == 0);
    CHECK(t->register_logger_callback(wp, &log, host_second_logger) == 0);
    /* Registered again: one entry, now after the second. */
    CHECK(t->register_logger_callback(wp, &log, host_logger) == 0);
    CHECK(t->convert_string_to_property_type(wp, "") == 0);
    CHECK(log.calls == 1);
    CHECK(log.lastLevel == 3);
    CHECK(strcmp(log.lastText, "Empty property name.") == 0);
    CHECK(log.orderCount == 2 && log.order[0] == 2 && log.order[1] == 1);
    CHECK(t->convert_string_to_property_type(wp, "Prop_section_name") == 0);
    CHECK(log.lastLevel == 5);
    CHECK(strcmp(log.lastText, "Unknown property name \"Prop_section_name\".") == 0);
    CHECK(t->unregister_logger_callback(wp, &log, host_logger) == 0);
    CHECK(t->unregister_logger_callback(wp, &log, host_logger) == qv_return_error);
    CHECK(t->unregister_logger_callback(wp, &log, host_second_logger) == 0);
    log.calls = 0;
    CHECK(t->convert_string_to_property_type(wp, "") == 0);
    CHECK(log.calls == 0);

    /* A call-back calling back into the same interface: refused with 13, no deadlock. */
    log.reentrantResult = -1;
    log.reentrantCount = -1;
    log.reentrantText = "not called";
    CHECK(t->register_logger_callback(wp, &log, host_reentrant_logger) == 0);
    CHECK(t->convert_string_to_property_type(wp, "") == 0);
    CHECK(log.reentrantResult == qv_return_thread_error);
    CHECK(log.reentrantCount == 0);
    CHECK(log.reentrantText == NULL);
    CHECK(t->unregister_logger_callback(wp, &log, host_reentrant_logger) == 0);
    /* Outside a call-back the same calls work again. */
    CHECK(host_same_text(t->convert_return_code_to_string(wp, 0), "ok"));
}

static void host_options(host_checks* checks, const _qv_wp_access_functions_type* t)
{
    void* wp = t->wp;
    _qv_wp_prop_type record;
    memset(&record, 0, sizeof(record));
    CHECK(t->set_option(wp, NULL) == qv_return_error);
    /* Logic level 0 takes a real only. */
    record.id = qv_wp_prop_parser_option_logic_level_0;
    record.data_type = qv_wp_data_int;
    record.integer_value = 3;
    CHECK(t->set_option(wp, &record) == qv_return_error);
    /* The precision is truncated toward zero. */
    memset(&record, 0, sizeof(record));
    record.id = qv_wp_prop_parser_option_export_ascii_precision;
    record.data_type = qv_wp_data_double;
    record.real_value = 7.9;
    CHECK(t->set_option(wp, &record) == 0);
    /* An empty log file name closes the log file. */
    memset(&record, 0, sizeof(record));
    record.id = qv_wp_prop_global_log_file_name;
    record.data_type = qv_wp_data_string;
    record.string_value = "";
    CHECK(t->set_option(wp, &record) == 0);
    /* Option id 1001 through its property code: the PWF section pause. */
    memset(&record, 0, sizeof(record));
    record.id = QV_WP_PROP_OPTION_BASE + qv_wp_option_pwf_section_pause;
    record.data_type = qv_wp_data_double;
    record.real_value = 20.0;
    CHECK(t->set_option(wp, &record) == 0);
}

static void host_sections(host_checks* checks, const _qv_wp_access_functions_type* t, int sections,
                          int firstId)
{
    void* wp = t->wp;
    CHECK(t->get_number_of_sections(wp) == sections);
    CHECK(t->get_section_identifier(wp, 0) == firstId);
    CHECK(t->get_section_identifier(wp, sections) == 0);
    CHECK(t->get_section_identifier(wp, -1) == 0);
    CHECK(t->release_curve(wp, firstId, 0) == 0);
    CHECK(t->release_curve(wp, firstId, 100000) == qv_return_bad_index);
    CHECK(t->release_curve(wp, 99, 0) == qv_return_bad_index);
    CHECK(t->get_sub_instance_index(wp, 99, 0, 0) == -1);
    CHECK(t->get_instance_curve_index(wp, firstId, -1, 0) == -1);
}

/* A section and curves of the host's own, described by properties, then read back. */
static void host_user_data(host_checks* checks, const _qv_wp_access_functions_type* t, int firstId)
{
    void* wp = t->wp;
    _qv_wp_prop_type record;
    int id;
    memset(&record, 0, sizeof(record));
    id = t->add_section(wp);
    CHECK(id > firstId);
    CHECK(t->add_curve(wp, id) == 0);
    CHECK(t->add_curve(wp, id) == 1);
    CHECK(t->add_curve(wp, firstId) == -1);
    record.id = qv_wp_prop_section_name;
    record.data_type = qv_wp_data_string;
    record.string_value = "host data";
    CHECK(t->add_section_property(wp, id, &record) == 0);
    memset(&record, 0, sizeof(record));
    record.id = qv_wp_prop_section_name;
    CHECK(t->find_section_property(wp, id, &record) == 0);
    CHECK(record.id == qv_wp_prop_section_name && record.string_value != NULL);
    memset(&record, 0, sizeof(record));
    record.id = qv_wp_prop_variable_name;
    record.data_type = qv_wp_data_string;
    record.string_value = "v(host)";
    CHECK(t->add_curve_property(wp, id, 1, &record) == 0);
    memset(&record, 0, sizeof(record));
    record.id = qv_wp_prop_variable_name;
    CHECK(t->find_curve_property(wp, id, 1, &record) == 0);
    CHECK(host_same_text(record.string_value, "v(host)"));
    CHECK(t->get_curve_property(wp, id, 1, 100000, &record) == qv_return_bad_index);
    CHECK(record.id == 0);
    CHECK(t->clear_curve_properties(wp, id, 1) == 0);
    memset(&record, 0, sizeof(record));
    record.id = qv_wp_prop_variable_name;
    CHECK(t->find_curve_property(wp, id, 1, &record) == 0);
    CHECK(host_same_text(record.string_value, "curve_1"));
    CHECK(t->clear_curve_values(wp, id, 0) == 0);
    CHECK(t->clear_curves(wp, id) == 0);
    CHECK(t->clear_section_properties(wp, id) == 0);
    CHECK(t->get_section_property(wp, id, 0, &record) == 0);
    CHECK(record.id == qv_wp_prop_section_name);
    /* Global properties: the release text by code, a reserved index. */
    memset(&record, 0, sizeof(record));
    record.id = qv_wp_prop_global_release_version;
    CHECK(t->find_global_property(wp, &record) == 0 && record.string_value != NULL);
    CHECK(t->get_global_property(wp, 4, &record) == qv_return_error && record.id == 0);
    CHECK(t->get_global_property(wp, 1, &record) == 0);
    CHECK(record.id == qv_wp_prop_global_number_of_types && record.integer_value > 0);
    CHECK(t->get_type_property(wp, 0, 0, &record) == 0 && record.id != 0);
    CHECK(t->get_type_property(wp, 100000, 0, &record) == qv_return_error);
    CHECK(t->get_sub_type_index(wp, 0, -1) == -1);
    CHECK(t->find_type_struct_field_position(wp, 0, NULL) == -1);
    CHECK(t->get_instance_property(wp, id, 0, 0, &record) == qv_return_error);
    CHECK(t->read_file(wp, NULL) == qv_return_error);
    CHECK(t->release_all_curves_and_iterators(wp) == 0);
}

int qv_test_waveform_c_host_run(const _qv_wp_access_functions_type* full,
                                const _qv_wp_access_functions_type* partial, int sections,
                                int firstId, char* report, size_t size)
{
    host_checks all;
    host_checks* checks = &all;
    all.failures = 0;
    all.report = report;
    all.size = size;
    all.used = 0;
    if (size > 0)
        report[0] = '\0';
    host_table_words(checks, full, partial);
    host_null_object(checks, full);
    host_names(checks, full);
    host_logger_callbacks(checks, full);
    host_options(checks, full);
    host_sections(checks, full, sections, firstId);
    host_user_data(checks, full, firstId);
    return all.failures;
}
