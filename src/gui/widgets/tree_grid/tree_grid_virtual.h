// wxTreeGridVirtual: the data-model interface of the tree grid. Every table, spreadsheet,
// property list, log view and file browser of the program answers the grid through it.
#pragma once

#include <cstdint>
#include <vector>

#include "base/text/qv_string.h"
#include "gui/widgets/base_widget/core/qv_system_settings_types.h"

class gtkQvBitmap;
class cGenericFindReplaceDialogConfiguration;

namespace qv3
{
class cQvMenuEntry;
}

namespace treeGridVirtual
{

// Type of a column (treeGridVirtualGetColType) or of one cell (treeGridVirtualGetCellDataType).
// Fixed numbers: grids of the whole program return them. Unknown values paint as text and
// are not editable.
enum data_type : int
{
    data_text = 0,
    data_bitmap = 1,         // only the cell's bitmap is drawn
    data_number = 2,         // sorted, filtered and exported by treeGridVirtualGetDoubleValue
    data_number_vector = 3,  // sorted and filtered by treeGridVirtualGetDoubleVectorValue
    data_bool = 4,           // a check box
    data_per_cell = 5,       // column type only: ask treeGridVirtualGetCellDataType per cell
    data_complex = 6,        // real and imaginary part from treeGridVirtualGetDoubleVectorValue
    data_colour = 7,         // 0xAABBGGRR through the integer value, high word 0
    data_font = 8,           // a font description
    data_enumeration = 9,    // index into treeGridVirtualGetEnumValues
    data_existing_file = 10,
    data_password = 11,
    data_directory = 12,
    data_model_edited_text = 13,  // treeGridVirtualEditValueString edits it
    data_file_or_empty = 14,
    data_output_file_or_empty = 15
};

}  // namespace treeGridVirtual

// Cells are always named (model column, model row), column first. Indices are model
// indices; the grid converts its display positions before it calls. Bitmaps returned
// belong to the model (null: none). All calls come from the GUI thread, from inside the
// grid's event and paint handlers; a model may call back into the grid from a
// notification. The model must outlive the grid. Painting calls the cell queries for every
// visible cell on every repaint, so they must be cheap.
//
// Eleven operations are pure; the others answer as a read-only text grid would: nothing is
// editable, removable or filtered, every column sorts in all three ways, no cell has a
// bitmap, tool tip, colour or font of its own.
class wxTreeGridVirtual
{
public:
    // Virtual so that a model deleted through this interface is destroyed whole.
    virtual ~wxTreeGridVirtual() = default;

    // Counts and labels. An empty column label is shown as "Column " and the one-based
    // column number.
    virtual unsigned treeGridVirtualGetNumberOfColumns() const = 0;
    virtual unsigned treeGridVirtualGetNumberOfRows() const = 0;
    virtual qv3::cQvString treeGridVirtualGetColHeaderLabel(unsigned column) const = 0;
    virtual qv3::cQvString treeGridVirtualGetRowHeaderLabel(unsigned row) = 0;
    // Pixels added to the x position of the row's label.
    virtual int treeGridVirtualGetRowHeaderLabelOffset(unsigned row);

    // Cell values.
    virtual qv3::cQvString treeGridVirtualGetValue(unsigned column, unsigned row) = 0;
    // True fixes the column to width pixels.
    virtual bool treeGridVirtualGetFixedColWidth(unsigned column, int& width);
    // A non-empty text is measured instead of the cell values.
    virtual qv3::cQvString treeGridVirtualGetValueForColWidthComputation(unsigned column);
    virtual double treeGridVirtualGetDoubleValue(unsigned column, unsigned row);
    virtual bool treeGridVirtualGetBooleanValue(unsigned column, unsigned row);
    // Leaves value untouched by default.
    virtual void treeGridVirtualGetDoubleVectorValue(unsigned column, unsigned row,
                                                     std::vector<double>& value);

    // Expanders.
    virtual bool treeGridVirtualGetDefaultExpanded() const = 0;
    virtual bool treeGridVirtualGetGridUsesExpanders() const = 0;

    // Not called by the grid.
    virtual void treeGridVirtualShowReportParameters();

    // Selection notifications. clearing is true when the whole previous selection was
    // cleared with it, false when one item was added to or removed from a selection.
    // A row or column of -1 (the largest unsigned value) means no particular item.
    virtual void treeGridVirtualElementSelected(unsigned column, unsigned row, bool clearing) = 0;
    virtual void treeGridVirtualElementDeselected(unsigned column, unsigned row, bool clearing) = 0;
    virtual void treeGridVirtualRowSelected(unsigned row, bool clearing) = 0;
    virtual void treeGridVirtualRowDeselected(unsigned row, bool clearing) = 0;
    virtual void treeGridVirtualColSelected(unsigned column, bool clearing);
    virtual void treeGridVirtualColDeselected(unsigned column, bool clearing);
    // Not called by the grid.
    virtual void treeGridVirtualRowHeaderSelected(unsigned row, bool clearing);
    virtual void treeGridVirtualRowHeaderDeselected(unsigned row, bool clearing);

    // Clicks and activations.
    virtual void treeGridVirtualElementActivated(unsigned column, unsigned row);
    virtual void treeGridVirtualElementClicked(unsigned column, unsigned row);
    virtual void treeGridVirtualColHeaderActivated(unsigned column);
    virtual void treeGridVirtualRowHeaderActivated(unsigned row);
    // Not called by the grid.
    virtual void treeGridVirtualReportSelected();

    // Sizes.
    virtual void treeGridVirtualColumnsWereResized();
    // New row-header width in pixels; 0 when the row header is switched off.
    virtual void treeGridVirtualRowHeaderWasResized(int width);
    virtual void treeGridVirtualColumnsWereResizedByUser();

    virtual qv3::cQvString treeGridVirtualGetToolTip(unsigned column, unsigned row);
    // Over a cell: its model column and row and the expander under the pointer, or the
    // number of expanders + 100 over none. Away from any cell: the number of columns, the
    // number of rows + 100 and the number of expanders + 100.
    virtual void treeGridVirtualContextMenu(unsigned column, unsigned row, unsigned expander);

    // Sorting with expanders: false keeps the rows of that expander, or the first top-level
    // block, where they are.
    virtual bool treeGridVirtualCheckExpanderCanBeSorted(unsigned expander);
    virtual bool treeGridVirtualCheckFirstExpanderCanBeSortedHigh();

    // Types, bitmaps and looks.
    virtual treeGridVirtual::data_type treeGridVirtualGetColType(unsigned column) const;
    virtual treeGridVirtual::data_type treeGridVirtualGetCellDataType(unsigned column,
                                                                      unsigned row);
    virtual gtkQvBitmap* treeGridVirtualGetBitmap(unsigned column, unsigned row);
    virtual gtkQvBitmap* treeGridVirtualGetRowHeaderBitmap(unsigned row);
    // state 1: expanded, 0: collapsed; null draws the built-in glyph.
    virtual gtkQvBitmap* treeGridVirtualGetExpanderBitmap(unsigned state);
    virtual bool treeGridVirtualIsEnabled(unsigned column, unsigned row);
    virtual qv3::cQvString treeGridVirtualGetColHeaderToolTip(unsigned column) const;
    virtual qv3::cQvString treeGridVirtualGetRowHeaderToolTip(unsigned row) const;

    // Columns and header menus. Entries a model appends get the command id firstId + its
    // own code; a chosen one comes back through the Execute operation with the code alone.
    virtual bool treeGridVirtualCheckColCanBeRemoved(unsigned column) const;
    virtual void treeGridVirtualColHasBeenRemoved(unsigned column);
    virtual void treeGridVirtualAppendMenuItemsToColMenu(unsigned column, qv3::cQvMenuEntry& menu,
                                                         unsigned firstId);
    virtual void treeGridVirtualAppendMenuItemsToRowMenu(unsigned row, qv3::cQvMenuEntry& menu,
                                                         unsigned firstId);
    virtual void treeGridVirtualExecuteColMenuAction(unsigned column, unsigned action);
    virtual void treeGridVirtualExecuteRowMenuAction(unsigned row, unsigned action);
    // True before and false after each context menu, enumeration popup and the grid's
    // filter and find dialogs.
    virtual void treeGridVirtualPopupMenuShown(bool shown);
    // False disables both directions; the outs are left untouched by default.
    virtual bool treeGridVirtualCheckIfColCanBeMoved(unsigned column, unsigned position,
                                                     bool& towardsStart, bool& towardsEnd) const;
    virtual bool treeGridVirtualCheckIfRowCanBeMoved(unsigned row, bool& up, bool& down);
    virtual void treeGridVirtualMouseActivityDetected();

    // Sorting.
    virtual bool treeGridVirtualCheckColCanBeSorted(unsigned column, bool& ascending,
                                                    bool& descending, bool& unsorted) const;
    virtual void treeGridVirtualPrepareColumnSorting(unsigned column, bool ascending);
    virtual void treeGridVirtualRowAndColWereInverted();
    // True when the column's values form a regular grid: count distinct values, stride data
    // rows between neighbouring values, order 1 ascending, 2 descending, 0 neither.
    virtual bool treeGridVirtualCheckIfSimplifiedSortingIsPossible(unsigned column, unsigned& count,
                                                                   unsigned& stride,
                                                                   unsigned& order);
    // Significant digits of the sample number that sizes number columns.
    virtual int treeGridVirtualGetFloatingPointPrecision();
    virtual bool treeGridVirtualCheckIfColumnAcceptsFilters(unsigned column);

    // Editing.
    virtual bool treeGridVirtualIsEditable(unsigned column, unsigned row);
    virtual void treeGridVirtualToggleBooleanValue(unsigned column, unsigned row);
    virtual void treeGridVirtualSetStringValue(unsigned column, unsigned row,
                                               const qv3::cQvString& value);
    virtual int64_t treeGridVirtualGetIntegerValue(unsigned column, unsigned row);
    virtual void treeGridVirtualSetIntegerValue(unsigned column, unsigned row, int64_t value);
    // Leaves both vectors untouched by default: no popup.
    virtual void treeGridVirtualGetEnumValues(unsigned column, unsigned row,
                                              std::vector<qv3::cQvString>& texts,
                                              std::vector<bool>& enabled);
    virtual void treeGridVirtualTextEditorShown(bool shown);
    // Given the current text: false cancels, true returns the new text in it.
    virtual bool treeGridVirtualEditValueString(unsigned column, unsigned row,
                                                qv3::cQvString& text);

    // Drags; the answer goes back to the mouse handling of the header or data window.
    virtual bool treeGridVirtualColumnIsDragged(unsigned column, bool ctrl);
    virtual bool treeGridVirtualColumnIsDraggedRightButton(unsigned column, bool ctrl);
    virtual bool treeGridVirtualCellIsDragged(unsigned column, unsigned row, bool ctrl);
    virtual bool treeGridVirtualCellIsDraggedRightButton(unsigned column, unsigned row, bool ctrl);
    virtual bool treeGridVirtualRowIsDragged(unsigned row, bool ctrl);
    // Not called by the grid.
    virtual void treeGridVirtualDragIsComplete();

    // Before a user opens or closes an expander; false may veto it.
    virtual bool treeGridVirtualExpanding(unsigned expander, bool expand);
    // The saved find settings handed to the find dialog; null for the defaults.
    virtual cGenericFindReplaceDialogConfiguration* treeGridVirtualGetFindReplaceConfData();
    // True: the cell is filled with background and its text drawn in text (0xAABBGGRR).
    virtual bool treeGridVirtualGetCellColours(unsigned column, unsigned row, bool selected,
                                               unsigned& text, unsigned& background);
    // True: the text is drawn with description, or with the theme font of type when the
    // description is empty.
    virtual bool treeGridVirtualGetFont(unsigned column, unsigned row,
                                        qvSystemSettings::font_type& type,
                                        qv3::cQvString& description);
};
