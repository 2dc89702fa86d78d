// Test support for GTK tests: a picture of a window as the X server shows it.
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gdk/gdk.h>

namespace qvtest
{

class cScreenShot
{
public:
    // Takes the picture at once (a round trip: what the program drew before is in it).
    explicit cScreenShot(GdkWindow* window);
    ~cScreenShot();
    cScreenShot(const cScreenShot&) = delete;
    cScreenShot& operator=(const cScreenShot&) = delete;

    // Colour word (0x00BBGGRR) of a pixel; all ones outside or without a picture.
    unsigned pixel(int x, int y) const;

    int width = 0;
    int height = 0;

private:
    GdkPixbuf* shot = nullptr;
};

}  // namespace qvtest
