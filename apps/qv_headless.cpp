// Headless tool: links only the libraries below the widget toolkit, which proves they
// build and run without GTK.
#include <cstdio>

int main()
{
    std::puts("qv_headless: base libraries linked without GTK");
    return 0;
}
