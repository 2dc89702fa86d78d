// Test support for GTK tests: window pictures.
#include "screen_shot.h"

namespace qvtest
{

cScreenShot::cScreenShot(GdkWindow* window)
{
    int x = 0;
    int y = 0;
    int depth = 0;
    gdk_window_get_geometry(window, &x, &y, &width, &height, &depth);
    shot = gdk_pixbuf_get_from_drawable(nullptr, window, nullptr, 0, 0, 0, 0, width, height);
}

cScreenShot::~cScreenShot()
{
    if (shot != nullptr)
        g_object_unref(shot);
}

unsigned cScreenShot::pixel(int x, int y) const
{
    if (shot == nullptr || x < 0 || y < 0 || x >= width || y >= height)
        return 0xFFFFFFFF;
    const guchar* p = gdk_pixbuf_get_pixels(shot) + y * gdk_pixbuf_get_rowstride(shot) +
                      x * gdk_pixbuf_get_n_channels(shot);
    return p[0] | p[1] << 8 | p[2] << 16;
}

}  // namespace qvtest
