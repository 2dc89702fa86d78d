// The control application: laboratory power supplies on the network, serial lines and
// CAN buses, in one window. It takes no options of its own but --help: the arguments go to
// GTK, and one GTK does not take is refused. It needs an X display.
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app_arguments.h"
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

namespace
{

const char* const usageText =
    "usage: qv_control [GTK options]\n"
    "The control window of laboratory low- and high-voltage power supplies. It needs an X\n"
    "display: the one DISPLAY names, or --display=DISPLAY. Every option but --help goes to\n"
    "GTK (--display, --sync, --gtk-module, ...).\n"
    "  -h, --help  this text\n";

}  // namespace

int main(int argc, char* argv[])
{
    if (appArguments::answerHelpRequest(argc, argv, usageText))
        return 0;
    // GTK takes its options first, without a display; what is left is no option of ours.
    if (!gtk_parse_args(&argc, &argv))
        return appArguments::refuseArgument("qv_control", "the GTK options cannot be read",
                                            usageText);
    if (argc > 1)
        return appArguments::refuseArgument("qv_control",
                                            std::string("unknown argument ") + argv[1], usageText);
    if (!gtk_init_check(&argc, &argv)) {
        const char* display = gdk_get_display_arg_name();
        if (display == nullptr)
            display = std::getenv("DISPLAY");
        std::fprintf(stderr,
                     "qv_control: cannot open the X display%s%s%s. The control window needs "
                     "one: run it in a desktop session, or under a virtual one "
                     "(xvfb-run -a %s).\n",
                     display != nullptr && *display != '\0' ? " \"" : " (DISPLAY is not set",
                     display != nullptr && *display != '\0' ? display : "",
                     display != nullptr && *display != '\0' ? "\"" : ")", argv[0]);
        return 1;
    }
    auto* root = new gtkApplicationRoot();
    auto* window = new gtkPlentaLvHvMainFrame(*root, nullptr);
    gtk_widget_show_all(window->getGtkWidget());
    gtk_main();
    // The window (with the devices' model and the worker) goes before the root.
    delete window;
    delete root;
    return 0;
}
