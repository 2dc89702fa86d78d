/* A GUI-extension plug-in that the plug-in loader tests open at run time. It answers the
 * property exchange from a script the test hands it (through the same mapping of the
 * library), or never ends it, and counts what the viewer calls. Built in variants that
 * lack init_plugin, release_plugin or create_widget. */
#include <stddef.h>
#include <string.h>

#include "gui/wave_reader/zovu_diridada_widget/settings/qv_lmzwave_gtk_plugin_types.h"

#define QV_TEST_EXPORT __attribute__((visibility("default")))

static const qv_lmzwave_gtk_property_type* script;
static int scriptLength;
static int scriptEndless;
static int initCalls;
static int releaseCalls;
static int propertyCalls;
static int dirtyRecords;
static void* lastHandle = (void*)1;
static void* releasedHandle;
static int handleObject;

/* The properties to answer with, in order; endless: answer property 99 for ever. */
QV_TEST_EXPORT void qv_test_gui_plugin_script(const qv_lmzwave_gtk_property_type* records,
                                              int length, int endless)
{
    script = records;
    scriptLength = length;
    scriptEndless = endless;
}

/* 0 init calls, 1 release calls, 2 property calls, 3 records that arrived not zeroed. */
QV_TEST_EXPORT int qv_test_gui_plugin_count(int which)
{
    switch (which) {
    case 0:
        return initCalls;
    case 1:
        return releaseCalls;
    case 2:
        return propertyCalls;
    default:
        return dirtyRecords;
    }
}

QV_TEST_EXPORT void* qv_test_gui_plugin_own_handle(void)
{
    return &handleObject;
}

/* The handle of the last property request, and the handle given back by release. */
QV_TEST_EXPORT void* qv_test_gui_plugin_last_handle(void)
{
    return lastHandle;
}

QV_TEST_EXPORT void* qv_test_gui_plugin_released_handle(void)
{
    return releasedHandle;
}

#ifndef QV_TEST_GUI_PLUGIN_NO_INIT
QV_TEST_EXPORT void* lmzwave_plugin_gtk_init_plugin(void)
{
    ++initCalls;
    return &handleObject;
}
#endif

#ifndef QV_TEST_GUI_PLUGIN_NO_RELEASE
QV_TEST_EXPORT void lmzwave_plugin_gtk_release_plugin(void* handle)
{
    ++releaseCalls;
    releasedHandle = handle;
}
#endif

QV_TEST_EXPORT int lmzwave_plugin_gtk_get_plugin_property(void* handle, int index,
                                                          qv_lmzwave_gtk_property_type* property)
{
    static const unsigned char zeros[sizeof(qv_lmzwave_gtk_property_type)];
    ++propertyCalls;
    lastHandle = handle;
    if (memcmp(property, zeros, sizeof zeros) != 0)
        ++dirtyRecords;
    if (scriptEndless) {
        property->number = 99;
        property->value_kind = qv_lmzwave_gtk_value_integer;
        property->value = index;
        return 0;
    }
    if (index < 0 || index >= scriptLength)
        return 1;
    *property = script[index];
    return 0;
}

#ifndef QV_TEST_GUI_PLUGIN_NO_CREATE_WIDGET
QV_TEST_EXPORT void* lmzwave_plugin_gtk_create_widget(void* handle, void* root, void* parent,
                                                      int entry)
{
    (void)handle;
    (void)root;
    (void)parent;
    (void)entry;
    return NULL;
}
#endif

QV_TEST_EXPORT int lmzwave_plugin_gtk_get_widget_property(void* handle, void* widget, int index,
                                                          qv_lmzwave_gtk_property_type* property)
{
    (void)handle;
    (void)widget;
    (void)index;
    (void)property;
    return 1;
}

QV_TEST_EXPORT int lmzwave_plugin_gtk_execute_widget_action(void* handle, void* widget,
                                                            qv_lmzwave_gtk_property_type* action)
{
    (void)handle;
    (void)widget;
    (void)action;
    return 0;
}

QV_TEST_EXPORT int
lmzwave_plugin_gtk_register_widget_callback(void* handle, void* widget, void* context,
                                            qv_lmzwave_gtk_execute_command_function execute,
                                            qv_lmzwave_gtk_get_command_result_function result)
{
    (void)handle;
    (void)widget;
    (void)context;
    (void)execute;
    (void)result;
    return 0;
}

QV_TEST_EXPORT int
lmzwave_plugin_gtk_register_waveform_parser_functions(void* handle, void* widget,
                                                      struct _qv_wp_access_functions_type* table)
{
    (void)handle;
    (void)widget;
    (void)table;
    return 0;
}

QV_TEST_EXPORT int lmzwave_plugin_gtk_register_waveform_parser(void* handle, void* widget,
                                                               _qv_wp_plugin_functions_type* table)
{
    (void)handle;
    (void)widget;
    (void)table;
    return 0;
}
