// qvWidget::cMenuSelectionhandler: what a popup menu built from the menu model records
// while it is open: the command id behind each GTK item and the item chosen. GTK back end.
#pragma once

#include <map>

#include <gtk/gtk.h>

namespace qvWidget
{

// Lives on the stack of the code that shows the menu, for as long as the menu is open.
class cMenuSelectionhandler
{
public:
    // The command id of an activated item becomes the selected id; items without an id
    // (0) leave it unchanged.
    void itemActivated(GtkWidget* item)
    {
        const auto found = itemIds.find(item);
        if (found != itemIds.end())
            selectedId = found->second;
    }

    std::map<GtkWidget*, int> itemIds;
    int selectedId = 0;  // 0 until an item with an id is activated
};

}  // namespace qvWidget
