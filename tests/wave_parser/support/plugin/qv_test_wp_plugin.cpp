// The test reader/writer plug-in library: one scripted plug-in, its entry point and the
// script's address for the tests. Built without the entry point too, as a library that
// is no plug-in.
#include "plugin/scripted_plugin.h"

namespace
{
qvtest::cScriptedPlugin script;
}

extern "C" {

__attribute__((visibility("default"))) qvtest::cScriptedPlugin* qv_test_wp_plugin_script()
{
    return &script;
}

#ifndef QV_TEST_WP_PLUGIN_NO_ENTRY
__attribute__((visibility("default"))) int
qv_wp_plugin_initialize(_qv_wp_plugin_functions_type* table)
{
    return script.initializeEntry(table);
}
#endif
}
