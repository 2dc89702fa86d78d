// wxTreeGridProperties: the property grid of every settings page: a two-column tree grid
// (name, value), its own model, whose rows are bound to caller variables and grouped
// under expanders; an edit is checked against the variable's type and written into it.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "gui/widgets/tree_grid/tree_grid_impl.h"
#include "gui/widgets/tree_grid/tree_grid_properties_configuration.h"
#include "gui/widgets/tree_grid/tree_grid_properties_virtual.h"
#include "gui/widgets/tree_grid/tree_grid_property_entry.h"
#include "gui/widgets/tree_grid/tree_grid_virtual.h"

// Rows are added in order and shown after finishedAddingProperties; the grid reads each
// bound variable at every repaint and writes it after an accepted edit, then tells the
// call-back. Every variable, enumeration list and vector must outlive its row (until clear()
// or the grid's destruction); neither clear() nor the destructor touches them, so they may
// live in a subclass. The settings and the call-back are kept by reference and must
// outlive the grid; the constructor does not call the call-back.
//
// Rows count from 0 in the order they were added, group rows included. The model
// operations treat column 0 as the name and column 1 as the value; cells out of range
// answer neutral values and change nothing. Subclasses override the model operations they
// need and call these. GUI thread only.
class wxTreeGridProperties : public wxTreeGridImpl, public wxTreeGridVirtual
{
public:
    wxTreeGridProperties(gtkQvWidget* parent, wxTreeGridPropertiesConfiguration& settings,
                         wxTreeGridPropertiesVirtual& callBack);
    ~wxTreeGridProperties() override;
    wxTreeGridProperties(const wxTreeGridProperties&) = delete;
    wxTreeGridProperties& operator=(const wxTreeGridProperties&) = delete;

    // ---- rows ------------------------------------------------------------------------------
    // A row bound to the variable; enabled false shows it greyed and read-only. A bool is
    // toggled in place, the others are edited as text.
    wxTreeGridPropertyEntry* addRefProperty(const std::string& name, bool& value, bool enabled);
    wxTreeGridPropertyEntry* addRefProperty(const std::string& name, uint32_t& value, bool enabled);
    wxTreeGridPropertyEntry* addRefProperty(const std::string& name, uint64_t& value, bool enabled);
    wxTreeGridPropertyEntry* addRefProperty(const std::string& name, int64_t& value, bool enabled);
    wxTreeGridPropertyEntry* addRefProperty(const std::string& name, double& value, bool enabled);
    wxTreeGridPropertyEntry* addRefProperty(const std::string& name, std::string& value,
                                            bool enabled);
    // Shows the text of the index ("" when it has none); a pick from the texts stores its
    // index. The texts are kept by reference.
    wxTreeGridPropertyEntry* addEnumProperty(const std::string& name, unsigned& index,
                                             const std::vector<std::string>& texts, bool enabled);
    // One element of the vector; an index at or past the vector's size (checked at every
    // access) shows "" and refuses edits.
    wxTreeGridPropertyEntry* addBoolVectorProperty(const std::string& name,
                                                   std::vector<bool>& flags, unsigned index,
                                                   bool enabled);
    wxTreeGridPropertyEntry* addRefVectorProperty(const std::string& name,
                                                  std::vector<double>& values, unsigned index,
                                                  bool enabled);
    // A colour 0xAABBGGRR shown as "#rrggbb", chosen in the colour dialog.
    wxTreeGridPropertyEntry* addColourProperty(const std::string& name, unsigned& colour);
    // A font description, chosen in the font dialog.
    wxTreeGridPropertyEntry* addFontProperty(const std::string& name, std::string& font);
    // A path to write to, possibly empty, chosen in the save-file dialog; a cancelled dialog
    // leaves it.
    wxTreeGridPropertyEntry* addWriteFileNameOrEmptyProperty(const std::string& name,
                                                             std::string& path);
    // A read-only row showing a copy of value.
    wxTreeGridPropertyEntry* addProperty(const std::string& name, const std::string& value);

    // ---- groups ----------------------------------------------------------------------------
    // A header row showing a copy of value; the rows added until the matching
    // finishedExpander are nested in its group.
    wxTreeGridPropertyEntry* addPropertyWithExpander(const std::string& name,
                                                     const std::string& value);
    // Closes the innermost open group. With none open it closes the last top-level group
    // again at the current row: the rows added since it was closed join it (none: no change).
    void finishedExpander();

    // ---- finishing, enabling, clearing -------------------------------------------------------
    // Records the row count (rows added later stay unseen until the next call); groups still
    // open reach to the last row (and stay open for later rows). Opens the groups whose level
    // is below the settings' expand level, collapses the others and refreshes the grid
    // keeping its row order. Returns the number of rows the grid displays.
    int finishedAddingProperties();
    // Greys (false) or enables the row; a row past the last is ignored.
    void enableEntry(unsigned row, bool enabled);
    // Every row and group goes and the nesting level returns to 0; an open cell editor is
    // dropped without storing its text.
    void clear();

    // The label of the column; false, text untouched, past the last label.
    bool getColLabel(unsigned column, std::string& text) const;

    // The column labels, "Property" and "Value" after construction; the owner may replace
    // them, they are read at every data change.
    std::vector<std::string> columnLabels;
    // Off: no cell can be edited.
    bool flagEditable = true;

    // ---- the model ---------------------------------------------------------------------------
    unsigned treeGridVirtualGetNumberOfColumns() const override;
    unsigned treeGridVirtualGetNumberOfRows() const override;
    qv3::cQvString treeGridVirtualGetColHeaderLabel(unsigned column) const override;
    qv3::cQvString treeGridVirtualGetRowHeaderLabel(unsigned row) override;
    qv3::cQvString treeGridVirtualGetValue(unsigned column, unsigned row) override;
    bool treeGridVirtualGetBooleanValue(unsigned column, unsigned row) override;
    bool treeGridVirtualGetDefaultExpanded() const override;
    bool treeGridVirtualGetGridUsesExpanders() const override;
    void treeGridVirtualElementSelected(unsigned column, unsigned row, bool clearing) override;
    void treeGridVirtualElementDeselected(unsigned column, unsigned row, bool clearing) override;
    void treeGridVirtualRowSelected(unsigned row, bool clearing) override;
    void treeGridVirtualRowDeselected(unsigned row, bool clearing) override;
    void treeGridVirtualElementActivated(unsigned column, unsigned row) override;
    void treeGridVirtualContextMenu(unsigned column, unsigned row, unsigned expander) override;
    treeGridVirtual::data_type treeGridVirtualGetColType(unsigned column) const override;
    treeGridVirtual::data_type treeGridVirtualGetCellDataType(unsigned column,
                                                              unsigned row) override;
    bool treeGridVirtualIsEnabled(unsigned column, unsigned row) override;
    bool treeGridVirtualIsEditable(unsigned column, unsigned row) override;

    // Editing. Each acts on an editable value cell only (column 1, the editable flag on, the
    // row enabled) and, when it accepts, writes the variable and then calls the call-back's
    // treeGridPropertiesVirtualValueHasChanged. Text: a real row takes text that reads as a
    // number; a signed row an optional sign and decimal digits; an unsigned row decimal
    // digits (an optional "+"); each only when the value fits its type. Text, font and
    // output-file rows take any text. Integers: an enumeration row an index within its
    // texts; a colour row a colour different from its own (alpha kept). Toggling: bool rows.
    void treeGridVirtualToggleBooleanValue(unsigned column, unsigned row) override;
    void treeGridVirtualSetStringValue(unsigned column, unsigned row,
                                       const qv3::cQvString& value) override;
    int64_t treeGridVirtualGetIntegerValue(unsigned column, unsigned row) override;
    void treeGridVirtualSetIntegerValue(unsigned column, unsigned row, int64_t value) override;
    void treeGridVirtualGetEnumValues(unsigned column, unsigned row,
                                      std::vector<qv3::cQvString>& texts,
                                      std::vector<bool>& enabled) override;
    // The save-file dialog of an output-file row: true with the chosen path, false when
    // cancelled or when the row went while the dialog was open.
    bool treeGridVirtualEditValueString(unsigned column, unsigned row,
                                        qv3::cQvString& text) override;

private:
    // A group: its header row, its nesting level and the row after its last one (the
    // current end while it is open).
    struct cGroup
    {
        unsigned row = 0;
        unsigned level = 0;
        unsigned end = 0;
    };

    wxTreeGridPropertyEntry* addEntry(const std::string& name,
                                      treeGridPropertyEntry::entry_type type, bool enabled);
    // The entry of a value cell the user may edit now; null otherwise.
    wxTreeGridPropertyEntry* editableValueEntry(unsigned column, unsigned row);
    // The entry of a shown row; null past the recorded row count.
    wxTreeGridPropertyEntry* shownEntry(unsigned row);
    const wxTreeGridPropertyEntry* shownEntry(unsigned row) const;
    // The vector element of a vector row is there.
    static bool checkElementExists(const wxTreeGridPropertyEntry& entry);
    // The value column's text of the entry.
    static std::string formatValue(const wxTreeGridPropertyEntry& entry);
    void valueChanged();
    // The grid's expander list from the groups, expanded below the settings' expand level.
    void buildExpanders();
    // The columns at least as wide as the settings say and wide enough for their contents.
    void applyColumnWidths();
    // Rows and groups gone, without a refresh of the grid.
    void dropRows();

    wxTreeGridPropertiesConfiguration& settings;
    wxTreeGridPropertiesVirtual& callBack;
    // A deque keeps the entries where they are while rows are appended.
    std::deque<wxTreeGridPropertyEntry> entries;
    // Rows the grid shows: the count at the last finishedAddingProperties.
    unsigned shownRowCount = 0;
    // In row order (pre-order of the nesting).
    std::vector<cGroup> groups;
    // Indices into groups, innermost last.
    std::vector<unsigned> openGroups;
    // Counts the clear() calls, so that a dialog can tell whether its row survived.
    uint64_t generation = 0;
};
