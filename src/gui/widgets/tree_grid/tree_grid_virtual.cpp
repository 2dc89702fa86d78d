// Default answers of the tree grid's model interface: those of a read-only text grid.
#include "gui/widgets/tree_grid/tree_grid_virtual.h"

int wxTreeGridVirtual::treeGridVirtualGetRowHeaderLabelOffset(unsigned)
{
    return 0;
}

bool wxTreeGridVirtual::treeGridVirtualGetFixedColWidth(unsigned, int&)
{
    return false;
}

qv3::cQvString wxTreeGridVirtual::treeGridVirtualGetValueForColWidthComputation(unsigned)
{
    return {};
}

double wxTreeGridVirtual::treeGridVirtualGetDoubleValue(unsigned, unsigned)
{
    return 0.0;
}

bool wxTreeGridVirtual::treeGridVirtualGetBooleanValue(unsigned, unsigned)
{
    return false;
}

void wxTreeGridVirtual::treeGridVirtualGetDoubleVectorValue(unsigned, unsigned,
                                                            std::vector<double>&)
{}

void wxTreeGridVirtual::treeGridVirtualShowReportParameters() {}

void wxTreeGridVirtual::treeGridVirtualColSelected(unsigned, bool) {}

void wxTreeGridVirtual::treeGridVirtualColDeselected(unsigned, bool) {}

void wxTreeGridVirtual::treeGridVirtualRowHeaderSelected(unsigned, bool) {}

void wxTreeGridVirtual::treeGridVirtualRowHeaderDeselected(unsigned, bool) {}

void wxTreeGridVirtual::treeGridVirtualElementActivated(unsigned, unsigned) {}

void wxTreeGridVirtual::treeGridVirtualElementClicked(unsigned, unsigned) {}

void wxTreeGridVirtual::treeGridVirtualColHeaderActivated(unsigned) {}

void wxTreeGridVirtual::treeGridVirtualRowHeaderActivated(unsigned) {}

void wxTreeGridVirtual::treeGridVirtualReportSelected() {}

void wxTreeGridVirtual::treeGridVirtualColumnsWereResized() {}

void wxTreeGridVirtual::treeGridVirtualRowHeaderWasResized(int) {}

void wxTreeGridVirtual::treeGridVirtualColumnsWereResizedByUser() {}

qv3::cQvString wxTreeGridVirtual::treeGridVirtualGetToolTip(unsigned, unsigned)
{
    return {};
}

void wxTreeGridVirtual::treeGridVirtualContextMenu(unsigned, unsigned, unsigned) {}

bool wxTreeGridVirtual::treeGridVirtualCheckExpanderCanBeSorted(unsigned)
{
    return true;
}

bool wxTreeGridVirtual::treeGridVirtualCheckFirstExpanderCanBeSortedHigh()
{
    return true;
}

treeGridVirtual::data_type wxTreeGridVirtual::treeGridVirtualGetColType(unsigned) const
{
    return treeGridVirtual::data_text;
}

treeGridVirtual::data_type wxTreeGridVirtual::treeGridVirtualGetCellDataType(unsigned, unsigned)
{
    return treeGridVirtual::data_text;
}

gtkQvBitmap* wxTreeGridVirtual::treeGridVirtualGetBitmap(unsigned, unsigned)
{
    return nullptr;
}

gtkQvBitmap* wxTreeGridVirtual::treeGridVirtualGetRowHeaderBitmap(unsigned)
{
    return nullptr;
}

gtkQvBitmap* wxTreeGridVirtual::treeGridVirtualGetExpanderBitmap(unsigned)
{
    return nullptr;
}

bool wxTreeGridVirtual::treeGridVirtualIsEnabled(unsigned, unsigned)
{
    return true;
}

qv3::cQvString wxTreeGridVirtual::treeGridVirtualGetColHeaderToolTip(unsigned) const
{
    return {};
}

qv3::cQvString wxTreeGridVirtual::treeGridVirtualGetRowHeaderToolTip(unsigned) const
{
    return {};
}

bool wxTreeGridVirtual::treeGridVirtualCheckColCanBeRemoved(unsigned) const
{
    return false;
}

void wxTreeGridVirtual::treeGridVirtualColHasBeenRemoved(unsigned) {}

void wxTreeGridVirtual::treeGridVirtualAppendMenuItemsToColMenu(unsigned, qv3::cQvMenuEntry&,
                                                                unsigned)
{}

void wxTreeGridVirtual::treeGridVirtualAppendMenuItemsToRowMenu(unsigned, qv3::cQvMenuEntry&,
                                                                unsigned)
{}

void wxTreeGridVirtual::treeGridVirtualExecuteColMenuAction(unsigned, unsigned) {}

void wxTreeGridVirtual::treeGridVirtualExecuteRowMenuAction(unsigned, unsigned) {}

void wxTreeGridVirtual::treeGridVirtualPopupMenuShown(bool) {}

bool wxTreeGridVirtual::treeGridVirtualCheckIfColCanBeMoved(unsigned, unsigned, bool&, bool&) const
{
    return true;
}

bool wxTreeGridVirtual::treeGridVirtualCheckIfRowCanBeMoved(unsigned, bool&, bool&)
{
    return true;
}

void wxTreeGridVirtual::treeGridVirtualMouseActivityDetected() {}

bool wxTreeGridVirtual::treeGridVirtualCheckColCanBeSorted(unsigned, bool& ascending,
                                                           bool& descending, bool& unsorted) const
{
    ascending = true;
    descending = true;
    unsorted = true;
    return true;
}

void wxTreeGridVirtual::treeGridVirtualPrepareColumnSorting(unsigned, bool) {}

void wxTreeGridVirtual::treeGridVirtualRowAndColWereInverted() {}

bool wxTreeGridVirtual::treeGridVirtualCheckIfSimplifiedSortingIsPossible(unsigned, unsigned&,
                                                                          unsigned&, unsigned&)
{
    return false;
}

int wxTreeGridVirtual::treeGridVirtualGetFloatingPointPrecision()
{
    return 5;
}

bool wxTreeGridVirtual::treeGridVirtualCheckIfColumnAcceptsFilters(unsigned)
{
    return false;
}

bool wxTreeGridVirtual::treeGridVirtualIsEditable(unsigned, unsigned)
{
    return false;
}

void wxTreeGridVirtual::treeGridVirtualToggleBooleanValue(unsigned, unsigned) {}

void wxTreeGridVirtual::treeGridVirtualSetStringValue(unsigned, unsigned, const qv3::cQvString&) {}

int64_t wxTreeGridVirtual::treeGridVirtualGetIntegerValue(unsigned, unsigned)
{
    return 0;
}

void wxTreeGridVirtual::treeGridVirtualSetIntegerValue(unsigned, unsigned, int64_t) {}

void wxTreeGridVirtual::treeGridVirtualGetEnumValues(unsigned, unsigned,
                                                     std::vector<qv3::cQvString>&,
                                                     std::vector<bool>&)
{}

void wxTreeGridVirtual::treeGridVirtualTextEditorShown(bool) {}

bool wxTreeGridVirtual::treeGridVirtualEditValueString(unsigned, unsigned, qv3::cQvString&)
{
    return false;
}

bool wxTreeGridVirtual::treeGridVirtualColumnIsDragged(unsigned, bool)
{
    return false;
}

bool wxTreeGridVirtual::treeGridVirtualColumnIsDraggedRightButton(unsigned, bool)
{
    return false;
}

bool wxTreeGridVirtual::treeGridVirtualCellIsDragged(unsigned, unsigned, bool)
{
    return false;
}

bool wxTreeGridVirtual::treeGridVirtualCellIsDraggedRightButton(unsigned, unsigned, bool)
{
    return false;
}

bool wxTreeGridVirtual::treeGridVirtualRowIsDragged(unsigned, bool)
{
    return false;
}

void wxTreeGridVirtual::treeGridVirtualDragIsComplete() {}

bool wxTreeGridVirtual::treeGridVirtualExpanding(unsigned, bool)
{
    return true;
}

cGenericFindReplaceDialogConfiguration* wxTreeGridVirtual::treeGridVirtualGetFindReplaceConfData()
{
    return nullptr;
}

bool wxTreeGridVirtual::treeGridVirtualGetCellColours(unsigned, unsigned, bool, unsigned&,
                                                      unsigned&)
{
    return false;
}

bool wxTreeGridVirtual::treeGridVirtualGetFont(unsigned, unsigned, qvSystemSettings::font_type&,
                                               qv3::cQvString&)
{
    return false;
}
