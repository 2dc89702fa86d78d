// A small shared library that the plug-in loader tests open at run time. Built twice,
// with different answers, so that tests can tell the two libraries apart.
#ifndef QV_TEST_PLUGIN_ANSWER
#error QV_TEST_PLUGIN_ANSWER must be defined by the build
#endif

extern "C" {

__attribute__((visibility("default"))) int qv_test_plugin_answer()
{
    return QV_TEST_PLUGIN_ANSWER;
}

__attribute__((visibility("default"))) int qv_test_plugin_value = QV_TEST_PLUGIN_ANSWER * 10;
}
