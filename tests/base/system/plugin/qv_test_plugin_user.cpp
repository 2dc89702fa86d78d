// A shared library that leaves qv_test_plugin_answer unresolved: it loads only while a
// library offering that symbol has been loaded globally.
extern "C" {

int qv_test_plugin_answer();

__attribute__((visibility("default"))) int qv_test_plugin_forwarded()
{
    return qv_test_plugin_answer() + 1;
}
}
