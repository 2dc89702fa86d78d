// The property grid: construction, rows and groups, finishing and clearing, and the model
// operations that show the rows.
#include "gui/widgets/tree_grid/tree_grid_properties.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/tree_grid/tree_grid_data_window.h"
#include "gui/widgets/tree_grid/tree_grid_row_filtering.h"

using treeGridPropertyEntry::entry_type;

const char* treeGridPropertyEntry::entryTypeToString(entry_type type)
{
    switch (type) {
    case entry_group:
        return "group";
    case entry_read_only_text:
        return "read-only text";
    case entry_bool:
        return "bool";
    case entry_uint32:
        return "unsigned 32-bit integer";
    case entry_uint64:
        return "unsigned 64-bit integer";
    case entry_int64:
        return "signed 64-bit integer";
    case entry_real:
        return "real";
    case entry_text:
        return "text";
    case entry_enumeration:
        return "enumeration";
    case entry_bool_element:
        return "bool vector element";
    case entry_real_element:
        return "real vector element";
    case entry_colour:
        return "colour";
    case entry_font:
        return "font";
    case entry_output_file:
        return "output file";
    }
    return "unknown";
}

void wxTreeGridPropertiesVirtual::treeGridPropertiesVirtualValueHasChanged() {}

namespace
{

std::string formatReal(double value, int precision)
{
    char buffer[128];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general,
                      std::clamp(precision, 1, 60));
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace

// ---- construction -------------------------------------------------------------------------

wxTreeGridProperties::wxTreeGridProperties(gtkQvWidget* parent,
                                           wxTreeGridPropertiesConfiguration& settings,
                                           wxTreeGridPropertiesVirtual& callBack)
    // The grid only keeps the reference to its model here; it calls it from events, after
    // this object is complete.
    : wxTreeGridImpl(parent, *this, 0, 0, 200, 100), columnLabels{"Property", "Value"},
      settings(settings), callBack(callBack)
{
    setWidgetLabel("wxTreeGridProperties");
    setEnableRowHeader(false);
    enableLevelDependentSorting("Parameters", "");
    editOnClick = true;
    // Groups nest within the name column, one indentation step per level.
    multiLevelMode = true;
    maxRowsForColWidth = 10000;
    stretchLastColumn = settings.stretchValueColumn;
    if (!settings.font.empty()) {
        setFont(settings.font);
    }
    dataChanged(false, true);
    applyColumnWidths();
}

wxTreeGridProperties::~wxTreeGridProperties()
{
    // The bound variables usually belong to a subclass that is gone by now: the editor's
    // text is dropped unread and no row answers from its variable any more.
    if (getDataWindow() != nullptr) {
        getDataWindow()->hideTextEditor(0, 0);
    }
    dropRows();
    // The sub-windows may call the model while they go: they go while it still exists.
    destroyWidget();
}

// ---- rows -----------------------------------------------------------------------------------

wxTreeGridPropertyEntry* wxTreeGridProperties::addEntry(const std::string& name, entry_type type,
                                                        bool enabled)
{
    entries.emplace_back(name, type, enabled);
    const auto count = static_cast<unsigned>(entries.size());
    for (unsigned group : openGroups) {
        groups[group].end = count;
    }
    return &entries.back();
}

wxTreeGridPropertyEntry* wxTreeGridProperties::addRefProperty(const std::string& name, bool& value,
                                                              bool enabled)
{
    wxTreeGridPropertyEntry* entry = addEntry(name, treeGridPropertyEntry::entry_bool, enabled);
    entry->variable.flag = &value;
    return entry;
}

wxTreeGridPropertyEntry* wxTreeGridProperties::addRefProperty(const std::string& name,
                                                              uint32_t& value, bool enabled)
{
    wxTreeGridPropertyEntry* entry = addEntry(name, treeGridPropertyEntry::entry_uint32, enabled);
    entry->variable.uint32 = &value;
    return entry;
}

wxTreeGridPropertyEntry* wxTreeGridProperties::addRefProperty(const std::string& name,
                                                              uint64_t& value, bool enabled)
{
    wxTreeGridPropertyEntry* entry = addEntry(name, treeGridPropertyEntry::entry_uint64, enabled);
    entry->variable.uint64 = &value;
    return entry;
}

wxTreeGridPropertyEntry* wxTreeGridProperties::addRefProperty(const std::string& name,
                                                              int64_t& value, bool enabled)
{
    wxTreeGridPropertyEntry* entry = addEntry(name, treeGridPropertyEntry::entry_int64, enabled);
    entry->variable.int64 = &value;
    return entry;
}

wxTreeGridPropertyEntry* wxTreeGridProperties::addRefProperty(const std::string& name,
                                                              double& value, bool enabled)
{
    wxTreeGridPropertyEntry* entry = addEntry(name, treeGridPropertyEntry::entry_real, enabled);
    entry->variable.real = &value;
    return entry;
}

wxTreeGridPropertyEntry* wxTreeGridProperties::addRefProperty(const std::string& name,
                                                              std::string& value, bool enabled)
{
    wxTreeGridPropertyEntry* entry = addEntry(name, treeGridPropertyEntry::entry_text, enabled);
    entry->variable.text = &value;
    return entry;
}

wxTreeGridPropertyEntry*
wxTreeGridProperties::addEnumProperty(const std::string& name, unsigned& index,
                                      const std::vector<std::string>& texts, bool enabled)
{
    wxTreeGridPropertyEntry* entry =
        addEntry(name, treeGridPropertyEntry::entry_enumeration, enabled);
    entry->variable.index = &index;
    entry->texts = &texts;
    return entry;
}

wxTreeGridPropertyEntry* wxTreeGridProperties::addBoolVectorProperty(const std::string& name,
                                                                     std::vector<bool>& flags,
                                                                     unsigned index, bool enabled)
{
    wxTreeGridPropertyEntry* entry =
        addEntry(name, treeGridPropertyEntry::entry_bool_element, enabled);
    entry->variable.flags = &flags;
    entry->element = index;
    return entry;
}

wxTreeGridPropertyEntry* wxTreeGridProperties::addRefVectorProperty(const std::string& name,
                                                                    std::vector<double>& values,
                                                                    unsigned index, bool enabled)
{
    wxTreeGridPropertyEntry* entry =
        addEntry(name, treeGridPropertyEntry::entry_real_element, enabled);
    entry->variable.reals = &values;
    entry->element = index;
    return entry;
}

wxTreeGridPropertyEntry* wxTreeGridProperties::addColourProperty(const std::string& name,
                                                                 unsigned& colour)
{
    wxTreeGridPropertyEntry* entry = addEntry(name, treeGridPropertyEntry::entry_colour, true);
    entry->variable.colour = &colour;
    return entry;
}

wxTreeGridPropertyEntry* wxTreeGridProperties::addFontProperty(const std::string& name,
                                                               std::string& font)
{
    wxTreeGridPropertyEntry* entry = addEntry(name, treeGridPropertyEntry::entry_font, true);
    entry->variable.text = &font;
    return entry;
}

wxTreeGridPropertyEntry*
wxTreeGridProperties::addWriteFileNameOrEmptyProperty(const std::string& name, std::string& path)
{
    wxTreeGridPropertyEntry* entry = addEntry(name, treeGridPropertyEntry::entry_output_file, true);
    entry->variable.text = &path;
    return entry;
}

wxTreeGridPropertyEntry* wxTreeGridProperties::addProperty(const std::string& name,
                                                           const std::string& value)
{
    wxTreeGridPropertyEntry* entry =
        addEntry(name, treeGridPropertyEntry::entry_read_only_text, true);
    entry->copy = value;
    return entry;
}

// ---- groups ---------------------------------------------------------------------------------

wxTreeGridPropertyEntry* wxTreeGridProperties::addPropertyWithExpander(const std::string& name,
                                                                       const std::string& value)
{
    wxTreeGridPropertyEntry* entry = addEntry(name, treeGridPropertyEntry::entry_group, true);
    entry->copy = value;
    const auto row = static_cast<unsigned>(entries.size() - 1);
    groups.push_back({row, static_cast<unsigned>(openGroups.size()), row + 1});
    openGroups.push_back(static_cast<unsigned>(groups.size() - 1));
    return entry;
}

void wxTreeGridProperties::finishedExpander()
{
    if (!openGroups.empty()) {
        openGroups.pop_back();
        return;
    }
    // Rows added at the top level since the last top-level group closed join it.
    for (size_t g = groups.size(); g-- > 0;) {
        if (groups[g].level == 0) {
            groups[g].end = static_cast<unsigned>(entries.size());
            return;
        }
    }
}

// ---- finishing, enabling, clearing ------------------------------------------------------------

int wxTreeGridProperties::finishedAddingProperties()
{
    shownRowCount = static_cast<unsigned>(entries.size());
    // Built before the data change, so that a level sort it re-applies sees the groups.
    buildExpanders();
    dataChanged(false, false);
    wxTreeGridRowFiltering(*this, *this).recountDisplayedRows();
    applyColumnWidths();
    updateScrollbars();
    redraw(true, true);
    return static_cast<int>(effectiveRowCount);
}

void wxTreeGridProperties::buildExpanders()
{
    wxTreeGridExpanderHandler::clear();
    // Per level, the last group met at that level under the current parent chain.
    constexpr unsigned none = std::numeric_limits<unsigned>::max();
    std::vector<unsigned> lastAtLevel;
    for (size_t g = 0; g < groups.size(); ++g) {
        const cGroup& group = groups[g];
        const auto index = static_cast<unsigned>(g);
        wxTreeGridExpander record;
        record.totalPermutedRow = group.row;
        record.nbRows = std::max(1u, std::min(group.end, shownRowCount) - group.row);
        record.effectiveCol = 0;
        record.level = group.level;
        record.expanded = group.level < settings.expandLevel;
        record.previousIdentical = index;
        record.nextIdentical = index;
        // Deeper chains end where a group of this level starts.
        lastAtLevel.resize(static_cast<size_t>(group.level) + 1, none);
        const unsigned previous = lastAtLevel[group.level];
        if (previous != none) {
            record.previousIdentical = previous;
            expander(previous).nextIdentical = index;
        }
        lastAtLevel[group.level] = index;
        addExpander(record);
    }
}

void wxTreeGridProperties::applyColumnWidths()
{
    if (rowsAndColsInverted) {
        return;
    }
    const double scale = getApplicationRoot().getScreenScaleFactor();
    const int least[2] = {settings.propertyColumnWidth, settings.valueColumnWidth};
    for (size_t c = 0; c < 2 && c < colWidths.size(); ++c) {
        colWidths[c] = std::max(colWidths[c], static_cast<int32_t>(least[c] * scale));
    }
    updateHeaderAndColWidth(0, totalColCount);
}

void wxTreeGridProperties::enableEntry(unsigned row, bool enabled)
{
    if (row >= entries.size()) {
        return;
    }
    entries[row].enabled = enabled;
    redraw(false, false);
}

void wxTreeGridProperties::dropRows()
{
    entries.clear();
    shownRowCount = 0;
    groups.clear();
    openGroups.clear();
    ++generation;
}

void wxTreeGridProperties::clear()
{
    // Closed before the rows go: its text is neither read nor stored.
    if (getDataWindow() != nullptr) {
        getDataWindow()->hideTextEditor(0, 0);
    }
    dropRows();
    wxTreeGridExpanderHandler::clear();
    dataChanged(false, true);
}

bool wxTreeGridProperties::getColLabel(unsigned column, std::string& text) const
{
    if (column >= columnLabels.size()) {
        return false;
    }
    text = columnLabels[column];
    return true;
}

// ---- what the rows show ------------------------------------------------------------------------

wxTreeGridPropertyEntry* wxTreeGridProperties::shownEntry(unsigned row)
{
    return row < shownRowCount && row < entries.size() ? &entries[row] : nullptr;
}

const wxTreeGridPropertyEntry* wxTreeGridProperties::shownEntry(unsigned row) const
{
    return row < shownRowCount && row < entries.size() ? &entries[row] : nullptr;
}

bool wxTreeGridProperties::checkElementExists(const wxTreeGridPropertyEntry& entry)
{
    switch (entry.type) {
    case treeGridPropertyEntry::entry_bool_element:
        return entry.element < entry.variable.flags->size();
    case treeGridPropertyEntry::entry_real_element:
        return entry.element < entry.variable.reals->size();
    default:
        return true;
    }
}

std::string wxTreeGridProperties::formatValue(const wxTreeGridPropertyEntry& entry)
{
    if (!checkElementExists(entry)) {
        return {};
    }
    switch (entry.type) {
    case treeGridPropertyEntry::entry_group:
    case treeGridPropertyEntry::entry_read_only_text:
        return entry.copy;
    case treeGridPropertyEntry::entry_bool:
        return *entry.variable.flag ? "true" : "false";
    case treeGridPropertyEntry::entry_bool_element:
        return (*entry.variable.flags)[entry.element] ? "true" : "false";
    case treeGridPropertyEntry::entry_uint32:
        return std::to_string(*entry.variable.uint32);
    case treeGridPropertyEntry::entry_uint64:
        return std::to_string(*entry.variable.uint64);
    case treeGridPropertyEntry::entry_int64:
        return std::to_string(*entry.variable.int64);
    case treeGridPropertyEntry::entry_real:
        return formatReal(*entry.variable.real, entry.precision);
    case treeGridPropertyEntry::entry_real_element:
        return formatReal((*entry.variable.reals)[entry.element], entry.precision);
    case treeGridPropertyEntry::entry_text:
    case treeGridPropertyEntry::entry_font:
    case treeGridPropertyEntry::entry_output_file:
        return *entry.variable.text;
    case treeGridPropertyEntry::entry_enumeration: {
        const unsigned index = *entry.variable.index;
        return index < entry.texts->size() ? (*entry.texts)[index] : std::string();
    }
    case treeGridPropertyEntry::entry_colour:
        return "#" + colourToString(*entry.variable.colour);
    }
    return {};
}

unsigned wxTreeGridProperties::treeGridVirtualGetNumberOfColumns() const
{
    return 2;
}

unsigned wxTreeGridProperties::treeGridVirtualGetNumberOfRows() const
{
    return shownRowCount;
}

qv3::cQvString wxTreeGridProperties::treeGridVirtualGetColHeaderLabel(unsigned column) const
{
    std::string label;
    static_cast<void>(getColLabel(column, label));  // no label: the grid numbers the column
    return qv3::cQvString(label);
}

qv3::cQvString wxTreeGridProperties::treeGridVirtualGetRowHeaderLabel(unsigned)
{
    return {};
}

qv3::cQvString wxTreeGridProperties::treeGridVirtualGetValue(unsigned column, unsigned row)
{
    const wxTreeGridPropertyEntry* entry = shownEntry(row);
    if (entry == nullptr) {
        return {};
    }
    if (column == 0) {
        return qv3::cQvString(entry->name);
    }
    return column == 1 ? qv3::cQvString(formatValue(*entry)) : qv3::cQvString();
}

bool wxTreeGridProperties::treeGridVirtualGetBooleanValue(unsigned column, unsigned row)
{
    const wxTreeGridPropertyEntry* entry = shownEntry(row);
    if (column != 1 || entry == nullptr || !checkElementExists(*entry)) {
        return false;
    }
    switch (entry->type) {
    case treeGridPropertyEntry::entry_bool:
        return *entry->variable.flag;
    case treeGridPropertyEntry::entry_bool_element:
        return (*entry->variable.flags)[entry->element];
    default:
        return false;
    }
}

bool wxTreeGridProperties::treeGridVirtualGetDefaultExpanded() const
{
    return false;
}

bool wxTreeGridProperties::treeGridVirtualGetGridUsesExpanders() const
{
    return true;
}

void wxTreeGridProperties::treeGridVirtualElementSelected(unsigned, unsigned, bool) {}

void wxTreeGridProperties::treeGridVirtualElementDeselected(unsigned, unsigned, bool) {}

void wxTreeGridProperties::treeGridVirtualRowSelected(unsigned, bool) {}

void wxTreeGridProperties::treeGridVirtualRowDeselected(unsigned, bool) {}

void wxTreeGridProperties::treeGridVirtualElementActivated(unsigned, unsigned row)
{
    if (const wxTreeGridPropertyEntry* entry = shownEntry(row)) {
        // A copy: the owner may rebuild the rows from the call.
        const std::string name = entry->name;
        callBack.treeGridPropertiesVirtualElementActivated(name);
    }
}

void wxTreeGridProperties::treeGridVirtualContextMenu(unsigned, unsigned row, unsigned)
{
    if (const wxTreeGridPropertyEntry* entry = shownEntry(row)) {
        callBack.treeGridPropertiesVirtualContextMenu(entry->name);
    }
}

treeGridVirtual::data_type wxTreeGridProperties::treeGridVirtualGetColType(unsigned column) const
{
    return column == 1 ? treeGridVirtual::data_per_cell : treeGridVirtual::data_text;
}

treeGridVirtual::data_type wxTreeGridProperties::treeGridVirtualGetCellDataType(unsigned column,
                                                                                unsigned row)
{
    const wxTreeGridPropertyEntry* entry = shownEntry(row);
    // A vector row without its element shows an empty text, never a check box.
    if (column != 1 || entry == nullptr || !checkElementExists(*entry)) {
        return treeGridVirtual::data_text;
    }
    switch (entry->type) {
    case treeGridPropertyEntry::entry_bool:
    case treeGridPropertyEntry::entry_bool_element:
        return treeGridVirtual::data_bool;
    case treeGridPropertyEntry::entry_enumeration:
        return treeGridVirtual::data_enumeration;
    case treeGridPropertyEntry::entry_colour:
        return treeGridVirtual::data_colour;
    case treeGridPropertyEntry::entry_font:
        return treeGridVirtual::data_font;
    case treeGridPropertyEntry::entry_output_file:
        // The grid's own output-file editing clears the path on a cancel: the grid runs the
        // dialog itself (treeGridVirtualEditValueString).
        return treeGridVirtual::data_model_edited_text;
    default:
        return treeGridVirtual::data_text;
    }
}

bool wxTreeGridProperties::treeGridVirtualIsEnabled(unsigned, unsigned row)
{
    const wxTreeGridPropertyEntry* entry = shownEntry(row);
    return entry == nullptr || entry->enabled;
}

bool wxTreeGridProperties::treeGridVirtualIsEditable(unsigned column, unsigned row)
{
    return editableValueEntry(column, row) != nullptr;
}
