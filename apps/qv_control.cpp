// The control application: laboratory power supplies on the network, serial lines and
// CAN buses, in one window. It takes no options of its own: the arguments go to GTK.
#include <gtk/gtk.h>

#include "control/gui/window/gtk_plenta_lv_hv_main_frame.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"

// GTK, Pango, fontconfig and the X libraries keep caches for the life of the process; the
// sanitizer build's leak checker reports only what is left beyond them.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libgtk-x11-2.0\n"
           "leak:libgdk-x11-2.0\n"
           "leak:libglib-2.0\n"
           "leak:libgobject-2.0\n"
           "leak:libgio-2.0\n"
           "leak:libgdk_pixbuf\n"
           "leak:libfontconfig\n"
           "leak:libpango\n"
           "leak:libcairo\n"
           "leak:libharfbuzz\n"
           "leak:libfreetype\n"
           "leak:libX11\n";
}

int main(int argc, char* argv[])
{
    gtk_init(&argc, &argv);
    auto* root = new gtkApplicationRoot();
    auto* window = new gtkPlentaLvHvMainFrame(*root, nullptr);
    gtk_widget_show_all(window->getGtkWidget());
    gtk_main();
    // The window (with the devices' model and the worker) goes before the root.
    delete window;
    delete root;
    return 0;
}
