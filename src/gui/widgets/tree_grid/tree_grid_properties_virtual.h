// wxTreeGridPropertiesVirtual: what the property grid (wxTreeGridProperties) tells its owner:
// activations and context menus of rows, and every value the user changed.
#pragma once

#include <string>

// Called on the GUI thread from inside the grid's event handling. An owner may rebuild the
// grid's rows from any of these calls. The grid never calls it from its constructor or
// destructor.
class wxTreeGridPropertiesVirtual
{
public:
    virtual ~wxTreeGridPropertiesVirtual() = default;

    // A double click on a row; name is the row's name.
    virtual void treeGridPropertiesVirtualElementActivated(const std::string& name) = 0;
    // A right click on a row.
    virtual void treeGridPropertiesVirtualContextMenu(std::string name) = 0;
    // After an accepted edit was written into the row's variable. Does nothing by default.
    virtual void treeGridPropertiesVirtualValueHasChanged();
};
