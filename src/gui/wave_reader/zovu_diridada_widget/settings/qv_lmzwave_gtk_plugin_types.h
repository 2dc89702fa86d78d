/* Records and entry points of GUI-extension plug-ins of the waveform viewer, as exchanged
 * with plug-in libraries and host programs. Plain C, so that plug-ins written in C can
 * include it. Every number below is part of the exchanged binary interface. */
#ifndef QV_LMZWAVE_GTK_PLUGIN_TYPES_H
#define QV_LMZWAVE_GTK_PLUGIN_TYPES_H

#include <stddef.h>
#include <stdint.h>

#include "wave_parser/curves/types/qv_wp_interface_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The access table of the waveform data function interface (defined with that interface). */
struct _qv_wp_access_functions_type;

/* Value kinds of a property record. */
enum qv_lmzwave_gtk_value_kind
{
    qv_lmzwave_gtk_value_text = 0,
    qv_lmzwave_gtk_value_integer = 1
};

/* Plug-in properties (get_plugin_property). */
enum qv_lmzwave_gtk_plugin_property
{
    qv_lmzwave_gtk_property_name = 1,             /* text: the plug-in's name */
    qv_lmzwave_gtk_property_toolkit = 2,          /* text: must be "gtk" when sent */
    qv_lmzwave_gtk_property_host = 3,             /* text: must be "lmzwave" when sent */
    qv_lmzwave_gtk_property_menu_entry_count = 4, /* integer: number of menu entries */
    qv_lmzwave_gtk_property_menu_entry_text = 5,  /* text: the next menu entry's text */
    /* Widget properties (get_widget_property; integer kind only). */
    qv_lmzwave_gtk_property_several_pages = 6,
    qv_lmzwave_gtk_property_show_plot = 8,
    qv_lmzwave_gtk_property_plot_curve_count = 9
};

/* Widget actions (execute_widget_action, word 0 of the record). */
enum qv_lmzwave_gtk_widget_action
{
    qv_lmzwave_gtk_action_page_closed = 13,
    qv_lmzwave_gtk_action_page_attached = 14,
    qv_lmzwave_gtk_action_page_detached = 15
};

/* The record through which properties and actions pass; the viewer zeroes all of it
 * before every call. On a 64-bit build 32 bytes:
 *   offset  0  number      int32    property or action number
 *   offset  4  reserved0   int32    not read by the viewer
 *   offset  8  value_kind  int32    0 text, 1 integer
 *   offset 16  text        pointer  0-terminated text (kind 0), copied at once; null
 *                                   reads as an empty text
 *   offset 24  value       int32    signed integer (kind 1)
 *   offset 28  reserved1   int32    not read by the viewer
 * (bytes 12 to 15 are padding). On a 32-bit build: 0, 4, 8, 12, 16 and 20, 24 bytes. */
typedef struct _qv_lmzwave_gtk_property_type
{
    int32_t number;
    int32_t reserved0;
    int32_t value_kind;
    const char* text;
    int32_t value;
    int32_t reserved1;
} qv_lmzwave_gtk_property_type;

/* Entry points of a plug-in library, looked up by the names in the comments. The plug-in
 * handle comes first; widgets are GTK widgets passed as opaque pointers. */
typedef void* (*qv_lmzwave_gtk_init_plugin_function)(void); /* lmzwave_plugin_gtk_init_plugin */
typedef void (*qv_lmzwave_gtk_release_plugin_function)(
    void* handle); /* lmzwave_plugin_gtk_release_plugin */
/* 0: the record holds a property, ask for the next index; non-zero: no more properties. */
typedef int (*qv_lmzwave_gtk_get_plugin_property_function)(
    void* handle, int index,
    qv_lmzwave_gtk_property_type* property); /* lmzwave_plugin_gtk_get_plugin_property */
typedef void* (*qv_lmzwave_gtk_create_widget_function)(
    void* handle, void* application_root, void* parent,
    int menu_entry); /* lmzwave_plugin_gtk_create_widget */
typedef int (*qv_lmzwave_gtk_get_widget_property_function)(
    void* handle, void* widget, int index,
    qv_lmzwave_gtk_property_type* property); /* lmzwave_plugin_gtk_get_widget_property */
typedef int (*qv_lmzwave_gtk_execute_widget_action_function)(
    void* handle, void* widget,
    qv_lmzwave_gtk_property_type* action); /* lmzwave_plugin_gtk_execute_widget_action */
/* The host's call-backs handed to register_widget_callback. */
typedef int (*qv_lmzwave_gtk_execute_command_function)(void* context, const char* command);
typedef const char** (*qv_lmzwave_gtk_get_command_result_function)(void* context);
typedef int (*qv_lmzwave_gtk_register_widget_callback_function)(
    void* handle, void* widget, void* context, qv_lmzwave_gtk_execute_command_function execute,
    qv_lmzwave_gtk_get_command_result_function
        result); /* lmzwave_plugin_gtk_register_widget_callback */
typedef int (*qv_lmzwave_gtk_register_waveform_parser_functions_function)(
    void* handle, void* widget,
    struct _qv_wp_access_functions_type*
        table); /* lmzwave_plugin_gtk_register_waveform_parser_functions */
typedef int (*qv_lmzwave_gtk_register_waveform_parser_function)(
    void* handle, void* widget,
    _qv_wp_plugin_functions_type* table); /* lmzwave_plugin_gtk_register_waveform_parser */

/* The table a host program hands over for a plug-in of its own: nine pointer-sized words
 * (72 bytes on a 64-bit build). It has no init word: the host passes a handle it has
 * created. Note that get_plugin_property comes before release_plugin here. */
typedef struct _qv_lmzwave_gtk_plugin_type
{
    void* handle;
    qv_lmzwave_gtk_get_plugin_property_function get_plugin_property;
    qv_lmzwave_gtk_release_plugin_function release_plugin;
    qv_lmzwave_gtk_create_widget_function create_widget;
    qv_lmzwave_gtk_get_widget_property_function get_widget_property;
    qv_lmzwave_gtk_execute_widget_action_function execute_widget_action;
    qv_lmzwave_gtk_register_widget_callback_function register_widget_callback;
    qv_lmzwave_gtk_register_waveform_parser_functions_function register_waveform_parser_functions;
    qv_lmzwave_gtk_register_waveform_parser_function register_waveform_parser;
} qv_lmzwave_gtk_plugin_type;

#ifdef __cplusplus
}
#define QV_LMZWAVE_STATIC_ASSERT(condition, text) static_assert(condition, text)
#else
#define QV_LMZWAVE_STATIC_ASSERT(condition, text) _Static_assert(condition, text)
#endif

#if UINTPTR_MAX > 0xffffffffu
QV_LMZWAVE_STATIC_ASSERT(offsetof(qv_lmzwave_gtk_property_type, reserved0) == 4, "property layout");
QV_LMZWAVE_STATIC_ASSERT(offsetof(qv_lmzwave_gtk_property_type, value_kind) == 8,
                         "property layout");
QV_LMZWAVE_STATIC_ASSERT(offsetof(qv_lmzwave_gtk_property_type, text) == 16, "property layout");
QV_LMZWAVE_STATIC_ASSERT(offsetof(qv_lmzwave_gtk_property_type, value) == 24, "property layout");
QV_LMZWAVE_STATIC_ASSERT(offsetof(qv_lmzwave_gtk_property_type, reserved1) == 28,
                         "property layout");
QV_LMZWAVE_STATIC_ASSERT(sizeof(qv_lmzwave_gtk_property_type) == 32, "property layout");
#endif
QV_LMZWAVE_STATIC_ASSERT(sizeof(qv_lmzwave_gtk_plugin_type) == 9 * sizeof(void*),
                         "host plug-in table layout");
QV_LMZWAVE_STATIC_ASSERT(offsetof(qv_lmzwave_gtk_plugin_type, register_waveform_parser) ==
                             8 * sizeof(void*),
                         "host plug-in table layout");

#undef QV_LMZWAVE_STATIC_ASSERT

#endif /* QV_LMZWAVE_GTK_PLUGIN_TYPES_H */
