#pragma once
#include <gtk/gtk.h>
class gtkApplicationRoot;
class gtkQvBitmap { public: void createFromBitmapIdChangeColors(gtkApplicationRoot&, unsigned, unsigned, unsigned) {} GdkPixbuf* getPixbuf() const { return nullptr; } };
