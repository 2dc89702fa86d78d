// Small helpers shared by the native text, choice and menu controls. GTK back end.
#pragma once

#include <string>

#include <gtk/gtk.h>

namespace qvNativeControl
{

// The size GTK's size request gives for the widget now; (1, 1) without widget.
void getNaturalSize(GtkWidget* widget, int& width, int& height);
// A GTK text as a string; null gives an empty string.
std::string toString(const char* text);
// A newly allocated GTK text as a string; frees it.
std::string takeString(gchar* text);

}  // namespace qvNativeControl
