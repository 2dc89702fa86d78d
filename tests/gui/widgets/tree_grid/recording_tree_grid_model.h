// cRecordingModel: a tree-grid model for tests. It answers from a table the test fills and
// records every treeGridVirtual call it receives, in order, with its input arguments.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gui/widgets/base_widget/text_and_menus/qv_menu_entry.h"
#include "gui/widgets/tree_grid/tree_grid_virtual.h"

namespace qvTreeGridTest
{

// One call: the operation's full name and its input arguments as text, for instance
// "treeGridVirtualRowSelected" and "3, true". Unsigned -1 shows as 4294967295, texts in
// double quotes, reals as printf's %g; output arguments are left out.
struct cModelCall
{
    std::string operation;
    std::string arguments;

    std::string text() const { return operation + "(" + arguments + ")"; }
};

namespace recordingModel
{

inline std::string formatArgument(unsigned value)
{
    return std::to_string(value);
}
inline std::string formatArgument(int value)
{
    return std::to_string(value);
}
inline std::string formatArgument(int64_t value)
{
    return std::to_string(value);
}
inline std::string formatArgument(bool value)
{
    return value ? "true" : "false";
}
inline std::string formatArgument(const std::string& value)
{
    return "\"" + value + "\"";
}

template <class... tArgument>
std::string joinArguments(const tArgument&... arguments)
{
    std::string text;
    ((text += (text.empty() ? "" : ", ") + formatArgument(arguments)), ...);
    return text;
}

}  // namespace recordingModel

// The table: cells[row][column], missing cells empty. Numbers, booleans and edits go
// through the cell texts: treeGridVirtualGetDoubleValue reads the text as a number (NaN
// when it is none), a cell is ticked when its text is "1" or "true", and the setters write
// the table. Every other answer is the interface's default until the test sets the member
// that governs it.
class cRecordingModel : public wxTreeGridVirtual
{
public:
    using cCell = std::pair<unsigned, unsigned>;  // (column, row)

    void setTable(std::vector<std::string> labels, std::vector<std::vector<std::string>> rows)
    {
        columnLabels = std::move(labels);
        cells = std::move(rows);
    }

    // ---- recorded calls ------------------------------------------------------------------
    std::vector<std::string> callTexts() const
    {
        std::vector<std::string> texts;
        for (const cModelCall& call : calls) {
            texts.push_back(call.text());
        }
        return texts;
    }
    // The argument texts of every recorded call of the operation, in order.
    std::vector<std::string> argumentsOf(const std::string& operation) const
    {
        std::vector<std::string> found;
        for (const cModelCall& call : calls) {
            if (call.operation == operation) {
                found.push_back(call.arguments);
            }
        }
        return found;
    }
    unsigned countOf(const std::string& operation) const
    {
        const auto found = counts.find(operation);
        return found == counts.end() ? 0 : found->second;
    }
    unsigned totalCount() const
    {
        unsigned sum = 0;
        for (const auto& [operation, count] : counts) {
            sum += count;
        }
        return sum;
    }
    void clearCalls()
    {
        calls.clear();
        counts.clear();
    }

    // ---- contents ------------------------------------------------------------------------
    std::vector<std::string> columnLabels;
    std::vector<std::vector<std::string>> cells;
    std::vector<std::string> rowLabels;  // missing labels are empty
    // Large tables: when set, cell texts come from it and the row count from
    // generatedRowCount; cells is not read.
    std::function<std::string(unsigned column, unsigned row)> generatedValue;
    unsigned generatedRowCount = 0;
    std::vector<treeGridVirtual::data_type> columnTypes;  // missing: text
    std::map<cCell, treeGridVirtual::data_type> cellTypes;
    std::map<cCell, std::vector<double>> vectorValues;
    std::map<cCell, int64_t> integerValues;
    std::map<unsigned, std::vector<std::string>> enumTexts;  // by column, all enabled
    std::map<cCell, std::string> toolTips;
    std::map<unsigned, std::string> colHeaderToolTips;           // by column
    std::map<unsigned, std::string> rowHeaderToolTips;           // by row
    std::map<cCell, std::pair<unsigned, unsigned>> cellColours;  // text, background
    std::map<cCell, std::string> cellFonts;                      // font descriptions
    std::map<cCell, gtkQvBitmap*> bitmaps;
    std::map<unsigned, int> fixedWidths;
    std::map<unsigned, std::vector<unsigned>> simplifiedSorting;  // count, stride, order
    std::set<unsigned> editableColumns;
    std::set<unsigned> filterColumns;
    std::set<unsigned> removableColumns;
    std::set<unsigned> unsortableColumns;
    // By column: the sort states offered (ascending, descending, unsorted); default all.
    std::map<unsigned, std::array<bool, 3>> allowedSortStates;
    // Items the model appends to the column and row menus (ids from the first id given).
    std::vector<std::string> colMenuItems;
    std::vector<std::string> rowMenuItems;
    // The answer of treeGridVirtualGetFindReplaceConfData.
    cGenericFindReplaceDialogConfiguration* findSettings = nullptr;
    std::set<unsigned> unsortableExpanders;  // treeGridVirtualCheckExpanderCanBeSorted false
    bool firstExpanderCanBeSortedHigh = true;
    std::set<cCell> disabledCells;
    bool defaultExpanded = false;
    bool usesExpanders = false;
    bool expandingAnswer = true;
    int floatingPointPrecision = 5;
    // The answer of treeGridVirtualEditValueString; none cancels.
    std::optional<std::string> editedText;

    // ---- recording -----------------------------------------------------------------------
    mutable std::vector<cModelCall> calls;
    mutable std::map<std::string, unsigned> counts;
    // False: calls are only counted (long runs such as painting many cells).
    bool storeCalls = true;
    // Runs after each call was recorded, for instance to call back into the grid.
    std::function<void(const cModelCall&)> onCall;

    // ---- the interface -------------------------------------------------------------------
    unsigned treeGridVirtualGetNumberOfColumns() const override
    {
        record(__func__);
        return static_cast<unsigned>(columnLabels.size());
    }
    unsigned treeGridVirtualGetNumberOfRows() const override
    {
        record(__func__);
        return rowCount();
    }
    qv3::cQvString treeGridVirtualGetColHeaderLabel(unsigned column) const override
    {
        record(__func__, column);
        return column < columnLabels.size() ? columnLabels[column] : std::string();
    }
    qv3::cQvString treeGridVirtualGetRowHeaderLabel(unsigned row) override
    {
        record(__func__, row);
        return row < rowLabels.size() ? rowLabels[row] : std::string();
    }
    int treeGridVirtualGetRowHeaderLabelOffset(unsigned row) override
    {
        record(__func__, row);
        return wxTreeGridVirtual::treeGridVirtualGetRowHeaderLabelOffset(row);
    }
    qv3::cQvString treeGridVirtualGetValue(unsigned column, unsigned row) override
    {
        record(__func__, column, row);
        return cellText(column, row);
    }
    bool treeGridVirtualGetFixedColWidth(unsigned column, int& width) override
    {
        record(__func__, column);
        const auto found = fixedWidths.find(column);
        if (found == fixedWidths.end()) {
            return false;
        }
        width = found->second;
        return true;
    }
    qv3::cQvString treeGridVirtualGetValueForColWidthComputation(unsigned column) override
    {
        record(__func__, column);
        return {};
    }
    double treeGridVirtualGetDoubleValue(unsigned column, unsigned row) override
    {
        record(__func__, column, row);
        double value = 0;
        return qv3::cQvString(cellText(column, row)).toDouble(value) ? value : NAN;
    }
    bool treeGridVirtualGetBooleanValue(unsigned column, unsigned row) override
    {
        record(__func__, column, row);
        const std::string text = cellText(column, row);
        return text == "1" || text == "true";
    }
    void treeGridVirtualGetDoubleVectorValue(unsigned column, unsigned row,
                                             std::vector<double>& value) override
    {
        record(__func__, column, row);
        const auto found = vectorValues.find({column, row});
        if (found != vectorValues.end()) {
            value = found->second;
        }
    }
    bool treeGridVirtualGetDefaultExpanded() const override
    {
        record(__func__);
        return defaultExpanded;
    }
    bool treeGridVirtualGetGridUsesExpanders() const override
    {
        record(__func__);
        return usesExpanders;
    }
    void treeGridVirtualShowReportParameters() override { record(__func__); }
    void treeGridVirtualElementSelected(unsigned column, unsigned row, bool clearing) override
    {
        record(__func__, column, row, clearing);
    }
    void treeGridVirtualElementDeselected(unsigned column, unsigned row, bool clearing) override
    {
        record(__func__, column, row, clearing);
    }
    void treeGridVirtualRowSelected(unsigned row, bool clearing) override
    {
        record(__func__, row, clearing);
    }
    void treeGridVirtualRowDeselected(unsigned row, bool clearing) override
    {
        record(__func__, row, clearing);
    }
    void treeGridVirtualColSelected(unsigned column, bool clearing) override
    {
        record(__func__, column, clearing);
    }
    void treeGridVirtualColDeselected(unsigned column, bool clearing) override
    {
        record(__func__, column, clearing);
    }
    void treeGridVirtualRowHeaderSelected(unsigned row, bool clearing) override
    {
        record(__func__, row, clearing);
    }
    void treeGridVirtualRowHeaderDeselected(unsigned row, bool clearing) override
    {
        record(__func__, row, clearing);
    }
    void treeGridVirtualElementActivated(unsigned column, unsigned row) override
    {
        record(__func__, column, row);
    }
    void treeGridVirtualElementClicked(unsigned column, unsigned row) override
    {
        record(__func__, column, row);
    }
    void treeGridVirtualColHeaderActivated(unsigned column) override { record(__func__, column); }
    void treeGridVirtualRowHeaderActivated(unsigned row) override { record(__func__, row); }
    void treeGridVirtualReportSelected() override { record(__func__); }
    void treeGridVirtualColumnsWereResized() override { record(__func__); }
    void treeGridVirtualRowHeaderWasResized(int width) override { record(__func__, width); }
    void treeGridVirtualColumnsWereResizedByUser() override { record(__func__); }
    qv3::cQvString treeGridVirtualGetToolTip(unsigned column, unsigned row) override
    {
        record(__func__, column, row);
        const auto found = toolTips.find({column, row});
        return found == toolTips.end() ? std::string() : found->second;
    }
    void treeGridVirtualContextMenu(unsigned column, unsigned row, unsigned expander) override
    {
        record(__func__, column, row, expander);
    }
    bool treeGridVirtualCheckExpanderCanBeSorted(unsigned expander) override
    {
        record(__func__, expander);
        return unsortableExpanders.count(expander) == 0;
    }
    bool treeGridVirtualCheckFirstExpanderCanBeSortedHigh() override
    {
        record(__func__);
        return firstExpanderCanBeSortedHigh;
    }
    treeGridVirtual::data_type treeGridVirtualGetColType(unsigned column) const override
    {
        record(__func__, column);
        return column < columnTypes.size() ? columnTypes[column] : treeGridVirtual::data_text;
    }
    treeGridVirtual::data_type treeGridVirtualGetCellDataType(unsigned column,
                                                              unsigned row) override
    {
        record(__func__, column, row);
        const auto found = cellTypes.find({column, row});
        return found == cellTypes.end() ? treeGridVirtual::data_text : found->second;
    }
    gtkQvBitmap* treeGridVirtualGetBitmap(unsigned column, unsigned row) override
    {
        record(__func__, column, row);
        const auto found = bitmaps.find({column, row});
        return found == bitmaps.end() ? nullptr : found->second;
    }
    gtkQvBitmap* treeGridVirtualGetRowHeaderBitmap(unsigned row) override
    {
        record(__func__, row);
        return nullptr;
    }
    gtkQvBitmap* treeGridVirtualGetExpanderBitmap(unsigned state) override
    {
        record(__func__, state);
        return nullptr;
    }
    bool treeGridVirtualIsEnabled(unsigned column, unsigned row) override
    {
        record(__func__, column, row);
        return disabledCells.count({column, row}) == 0;
    }
    qv3::cQvString treeGridVirtualGetColHeaderToolTip(unsigned column) const override
    {
        record(__func__, column);
        const auto found = colHeaderToolTips.find(column);
        return found == colHeaderToolTips.end() ? std::string() : found->second;
    }
    qv3::cQvString treeGridVirtualGetRowHeaderToolTip(unsigned row) const override
    {
        record(__func__, row);
        const auto found = rowHeaderToolTips.find(row);
        return found == rowHeaderToolTips.end() ? std::string() : found->second;
    }
    bool treeGridVirtualCheckColCanBeRemoved(unsigned column) const override
    {
        record(__func__, column);
        return removableColumns.count(column) != 0;
    }
    void treeGridVirtualColHasBeenRemoved(unsigned column) override { record(__func__, column); }
    void treeGridVirtualAppendMenuItemsToColMenu(unsigned column, qv3::cQvMenuEntry& menu,
                                                 unsigned firstId) override
    {
        record(__func__, column, firstId);
        appendItems(menu, colMenuItems, firstId);
    }
    void treeGridVirtualAppendMenuItemsToRowMenu(unsigned row, qv3::cQvMenuEntry& menu,
                                                 unsigned firstId) override
    {
        record(__func__, row, firstId);
        appendItems(menu, rowMenuItems, firstId);
    }
    void treeGridVirtualExecuteColMenuAction(unsigned column, unsigned action) override
    {
        record(__func__, column, action);
    }
    void treeGridVirtualExecuteRowMenuAction(unsigned row, unsigned action) override
    {
        record(__func__, row, action);
    }
    void treeGridVirtualPopupMenuShown(bool shown) override { record(__func__, shown); }
    bool treeGridVirtualCheckIfColCanBeMoved(unsigned column, unsigned position, bool& towardsStart,
                                             bool& towardsEnd) const override
    {
        record(__func__, column, position);
        return wxTreeGridVirtual::treeGridVirtualCheckIfColCanBeMoved(column, position,
                                                                      towardsStart, towardsEnd);
    }
    bool treeGridVirtualCheckIfRowCanBeMoved(unsigned row, bool& up, bool& down) override
    {
        record(__func__, row);
        return wxTreeGridVirtual::treeGridVirtualCheckIfRowCanBeMoved(row, up, down);
    }
    void treeGridVirtualMouseActivityDetected() override { record(__func__); }
    bool treeGridVirtualCheckColCanBeSorted(unsigned column, bool& ascending, bool& descending,
                                            bool& unsorted) const override
    {
        record(__func__, column);
        const bool sortable = unsortableColumns.count(column) == 0;
        ascending = sortable;
        descending = sortable;
        unsorted = sortable;
        const auto allowed = allowedSortStates.find(column);
        if (sortable && allowed != allowedSortStates.end()) {
            ascending = allowed->second[0];
            descending = allowed->second[1];
            unsorted = allowed->second[2];
        }
        return sortable;
    }
    void treeGridVirtualPrepareColumnSorting(unsigned column, bool ascending) override
    {
        record(__func__, column, ascending);
    }
    void treeGridVirtualRowAndColWereInverted() override { record(__func__); }
    bool treeGridVirtualCheckIfSimplifiedSortingIsPossible(unsigned column, unsigned& count,
                                                           unsigned& stride,
                                                           unsigned& order) override
    {
        record(__func__, column);
        const auto found = simplifiedSorting.find(column);
        if (found == simplifiedSorting.end() || found->second.size() != 3) {
            return false;
        }
        count = found->second[0];
        stride = found->second[1];
        order = found->second[2];
        return true;
    }
    int treeGridVirtualGetFloatingPointPrecision() override
    {
        record(__func__);
        return floatingPointPrecision;
    }
    bool treeGridVirtualCheckIfColumnAcceptsFilters(unsigned column) override
    {
        record(__func__, column);
        return filterColumns.count(column) != 0;
    }
    bool treeGridVirtualIsEditable(unsigned column, unsigned row) override
    {
        record(__func__, column, row);
        return editableColumns.count(column) != 0;
    }
    void treeGridVirtualToggleBooleanValue(unsigned column, unsigned row) override
    {
        record(__func__, column, row);
        const std::string text = cellText(column, row);
        setCellText(column, row, text == "1" || text == "true" ? "0" : "1");
    }
    void treeGridVirtualSetStringValue(unsigned column, unsigned row,
                                       const qv3::cQvString& value) override
    {
        record(__func__, column, row, static_cast<const std::string&>(value));
        setCellText(column, row, value);
    }
    int64_t treeGridVirtualGetIntegerValue(unsigned column, unsigned row) override
    {
        record(__func__, column, row);
        const auto found = integerValues.find({column, row});
        return found == integerValues.end() ? 0 : found->second;
    }
    void treeGridVirtualSetIntegerValue(unsigned column, unsigned row, int64_t value) override
    {
        record(__func__, column, row, value);
        integerValues[{column, row}] = value;
    }
    void treeGridVirtualGetEnumValues(unsigned column, unsigned row,
                                      std::vector<qv3::cQvString>& texts,
                                      std::vector<bool>& enabled) override
    {
        record(__func__, column, row);
        const auto found = enumTexts.find(column);
        if (found == enumTexts.end()) {
            return;
        }
        texts.assign(found->second.begin(), found->second.end());
        enabled.assign(found->second.size(), true);
    }
    void treeGridVirtualTextEditorShown(bool shown) override { record(__func__, shown); }
    bool treeGridVirtualEditValueString(unsigned column, unsigned row,
                                        qv3::cQvString& text) override
    {
        record(__func__, column, row, static_cast<const std::string&>(text));
        if (!editedText) {
            return false;
        }
        text = *editedText;
        return true;
    }
    bool treeGridVirtualColumnIsDragged(unsigned column, bool ctrl) override
    {
        record(__func__, column, ctrl);
        return false;
    }
    bool treeGridVirtualColumnIsDraggedRightButton(unsigned column, bool ctrl) override
    {
        record(__func__, column, ctrl);
        return false;
    }
    bool treeGridVirtualCellIsDragged(unsigned column, unsigned row, bool ctrl) override
    {
        record(__func__, column, row, ctrl);
        return false;
    }
    bool treeGridVirtualCellIsDraggedRightButton(unsigned column, unsigned row, bool ctrl) override
    {
        record(__func__, column, row, ctrl);
        return false;
    }
    bool treeGridVirtualRowIsDragged(unsigned row, bool ctrl) override
    {
        record(__func__, row, ctrl);
        return false;
    }
    void treeGridVirtualDragIsComplete() override { record(__func__); }
    bool treeGridVirtualExpanding(unsigned expander, bool expand) override
    {
        record(__func__, expander, expand);
        return expandingAnswer;
    }
    cGenericFindReplaceDialogConfiguration* treeGridVirtualGetFindReplaceConfData() override
    {
        record(__func__);
        return findSettings;
    }
    bool treeGridVirtualGetCellColours(unsigned column, unsigned row, bool selected, unsigned& text,
                                       unsigned& background) override
    {
        record(__func__, column, row, selected);
        const auto found = cellColours.find({column, row});
        if (found == cellColours.end()) {
            return false;
        }
        text = found->second.first;
        background = found->second.second;
        return true;
    }
    bool treeGridVirtualGetFont(unsigned column, unsigned row, qvSystemSettings::font_type&,
                                qv3::cQvString& description) override
    {
        record(__func__, column, row);
        const auto found = cellFonts.find({column, row});
        if (found == cellFonts.end()) {
            return false;
        }
        description = found->second;
        return true;
    }

    unsigned rowCount() const
    {
        return generatedValue ? generatedRowCount : static_cast<unsigned>(cells.size());
    }
    std::string cellText(unsigned column, unsigned row) const
    {
        if (generatedValue) {
            return generatedValue(column, row);
        }
        if (row < cells.size() && column < cells[row].size()) {
            return cells[row][column];
        }
        return {};
    }
    void setCellText(unsigned column, unsigned row, const std::string& text)
    {
        if (generatedValue || row >= cells.size()) {
            return;
        }
        if (cells[row].size() <= column) {
            cells[row].resize(column + 1);
        }
        cells[row][column] = text;
    }

private:
    static void appendItems(qv3::cQvMenuEntry& menu, const std::vector<std::string>& items,
                            unsigned firstId)
    {
        for (size_t i = 0; i < items.size(); ++i) {
            menu.pushItem(static_cast<int>(firstId + i), items[i]);
        }
    }

    template <class... tArgument>
    void record(const char* operation, const tArgument&... arguments) const
    {
        cModelCall call{operation, recordingModel::joinArguments(arguments...)};
        ++counts[call.operation];
        if (storeCalls) {
            calls.push_back(call);
        }
        if (onCall) {
            onCall(call);
        }
    }
};

}  // namespace qvTreeGridTest
