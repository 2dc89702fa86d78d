// The property grid: edits checked against the bound variable's type and written into it,
// the enumeration choices and the save-file dialog of output-file rows.
#include <memory>

#include "base/files/qv_file_path.h"
#include "gui/widgets/base_widget/self_drawn/qv_button_common_functions.h"
#include "gui/widgets/base_widget/dialogs/qv_open_multiple_files_dialog.h"
#include "gui/widgets/tree_grid/tree_grid_properties.h"

namespace
{

// An optional sign and decimal digits, nothing else: the number conversions would also
// take leading blanks and "#" with hexadecimal digits.
bool checkDecimalText(const std::string& text, bool signedValue)
{
    size_t i = 0;
    if (!text.empty() && (text[0] == '+' || (signedValue && text[0] == '-'))) {
        i = 1;
    }
    if (i == text.size()) {
        return false;
    }
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    return true;
}

}  // namespace

wxTreeGridPropertyEntry* wxTreeGridProperties::editableValueEntry(unsigned column, unsigned row)
{
    wxTreeGridPropertyEntry* entry = shownEntry(row);
    if (column != 1 || !flagEditable || entry == nullptr || !entry->enabled ||
        entry->type == treeGridPropertyEntry::entry_group ||
        entry->type == treeGridPropertyEntry::entry_read_only_text || !checkElementExists(*entry)) {
        return nullptr;
    }
    return entry;
}

void wxTreeGridProperties::valueChanged()
{
    callBack.treeGridPropertiesVirtualValueHasChanged();
}

void wxTreeGridProperties::treeGridVirtualToggleBooleanValue(unsigned column, unsigned row)
{
    wxTreeGridPropertyEntry* entry = editableValueEntry(column, row);
    if (entry == nullptr) {
        return;
    }
    switch (entry->type) {
    case treeGridPropertyEntry::entry_bool:
        *entry->variable.flag = !*entry->variable.flag;
        break;
    case treeGridPropertyEntry::entry_bool_element: {
        std::vector<bool>& flags = *entry->variable.flags;
        flags[entry->element] = !flags[entry->element];
        break;
    }
    default:
        return;
    }
    valueChanged();
}

void wxTreeGridProperties::treeGridVirtualSetStringValue(unsigned column, unsigned row,
                                                         const qv3::cQvString& value)
{
    wxTreeGridPropertyEntry* entry = editableValueEntry(column, row);
    if (entry == nullptr) {
        return;
    }
    switch (entry->type) {
    case treeGridPropertyEntry::entry_uint32: {
        unsigned int number = 0;
        if (!checkDecimalText(value, false) || !value.toUnsignedInt(number)) {
            return;
        }
        *entry->variable.uint32 = number;
        break;
    }
    case treeGridPropertyEntry::entry_uint64: {
        unsigned long long number = 0;
        if (!checkDecimalText(value, false) || !value.toUint64(number)) {
            return;
        }
        *entry->variable.uint64 = number;
        break;
    }
    case treeGridPropertyEntry::entry_int64: {
        long long number = 0;
        if (!checkDecimalText(value, true) || !value.toInt64(number)) {
            return;
        }
        *entry->variable.int64 = number;
        break;
    }
    case treeGridPropertyEntry::entry_real:
    case treeGridPropertyEntry::entry_real_element: {
        double number = 0.0;
        if (!value.toDouble(number)) {
            return;
        }
        if (entry->type == treeGridPropertyEntry::entry_real) {
            *entry->variable.real = number;
        } else {
            (*entry->variable.reals)[entry->element] = number;
        }
        break;
    }
    case treeGridPropertyEntry::entry_text:
    case treeGridPropertyEntry::entry_font:
    case treeGridPropertyEntry::entry_output_file:
        *entry->variable.text = value;
        break;
    default:
        return;
    }
    valueChanged();
}

int64_t wxTreeGridProperties::treeGridVirtualGetIntegerValue(unsigned column, unsigned row)
{
    const wxTreeGridPropertyEntry* entry = shownEntry(row);
    if (column != 1 || entry == nullptr) {
        return 0;
    }
    switch (entry->type) {
    case treeGridPropertyEntry::entry_enumeration:
        return *entry->variable.index;
    case treeGridPropertyEntry::entry_colour:
        return *entry->variable.colour;
    default:
        return 0;
    }
}

void wxTreeGridProperties::treeGridVirtualSetIntegerValue(unsigned column, unsigned row,
                                                          int64_t value)
{
    wxTreeGridPropertyEntry* entry = editableValueEntry(column, row);
    if (entry == nullptr) {
        return;
    }
    switch (entry->type) {
    case treeGridPropertyEntry::entry_enumeration:
        if (value < 0 || static_cast<uint64_t>(value) >= entry->texts->size()) {
            return;
        }
        *entry->variable.index = static_cast<unsigned>(value);
        break;
    case treeGridPropertyEntry::entry_colour: {
        // The grid hands back the colour it had after a cancelled dialog: only a new colour
        // counts as an edit. The alpha byte is the row's own.
        const unsigned old = *entry->variable.colour;
        const unsigned colour =
            (old & 0xFF000000u) | static_cast<unsigned>(static_cast<uint64_t>(value) & 0xFFFFFFu);
        if (colour == old) {
            return;
        }
        *entry->variable.colour = colour;
        break;
    }
    default:
        return;
    }
    valueChanged();
}

void wxTreeGridProperties::treeGridVirtualGetEnumValues(unsigned column, unsigned row,
                                                        std::vector<qv3::cQvString>& texts,
                                                        std::vector<bool>& enabled)
{
    const wxTreeGridPropertyEntry* entry = shownEntry(row);
    if (column != 1 || entry == nullptr ||
        entry->type != treeGridPropertyEntry::entry_enumeration) {
        return;
    }
    texts.assign(entry->texts->begin(), entry->texts->end());
    enabled.assign(texts.size(), true);
}

bool wxTreeGridProperties::treeGridVirtualEditValueString(unsigned column, unsigned row,
                                                          qv3::cQvString& text)
{
    const wxTreeGridPropertyEntry* entry = editableValueEntry(column, row);
    if (entry == nullptr || entry->type != treeGridPropertyEntry::entry_output_file) {
        return false;
    }
    const std::string current = *entry->variable.text;
    qv3::qvDialogBoxes::cOpenMultipleFilesDialog request;
    cQvButtonCommonFunctions::createOpenMultipleFilesDialogData(request, current, false, false, "");
    if (!current.empty()) {
        request.fileName = qv3::cQvFilePath(current).fileName();
    }
    // The dialog runs a nested loop: the grid may go, or its rows be rebuilt, meanwhile.
    const std::weak_ptr<char> alive = getLifeToken();
    const uint64_t rowsBefore = generation;
    static_cast<void>(openMultipleExistingFilesDialog(request));  // a cancel picks nothing
    if (alive.expired() || generation != rowsBefore || request.fileNames.empty() ||
        request.fileNames.front().empty()) {
        return false;
    }
    text = request.fileNames.front();
    return true;
}
