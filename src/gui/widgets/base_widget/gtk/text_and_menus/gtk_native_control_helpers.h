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
// Shows a placeholder in the given colour (0xAABBGGRR) in an empty entry; nothing when the
// entry holds text. `shown` is set before the text goes in, so the owner's change handler
// does not take the placeholder for an edit. `widget` gets the text colour.
void showEntryPlaceholder(GtkWidget* widget, GtkEntry* entry, const std::string& text,
                          unsigned colour, bool& shown);

}  // namespace qvNativeControl
