// The tree-grid widget: export of what it shows (wxTreeGridExport does the work) and the
// find dialog.
#include <memory>

#include "gui/widgets/tree_grid/tree_grid_find_dialog.h"
#include "gui/widgets/tree_grid/tree_grid_impl.h"

wxTreeGridExport wxTreeGridImpl::exporter() const
{
    return wxTreeGridExport(model, *this);
}

bool wxTreeGridImpl::exportColumns(std::ostream& out, bool selectedColumnsOnly,
                                   bool honourExpanders, TreeGridExportFormatType format,
                                   bool decimalComma, const std::string& separator,
                                   const std::string& quote, double xMin, double xMax) const
{
    return exporter().exportColumns(out, selectedColumnsOnly, honourExpanders, format, decimalComma,
                                    separator, quote, xMin, xMax);
}

void wxTreeGridImpl::exportColumnsHeader(std::ostream& out, bool selectedColumnsOnly,
                                         bool honourExpanders, TreeGridExportFormatType format,
                                         const std::string& separator, const std::string& quote,
                                         double xMin, double xMax,
                                         std::vector<unsigned>& rows) const
{
    exporter().exportColumnsHeader(out, selectedColumnsOnly, honourExpanders, format, separator,
                                   quote, xMin, xMax, rows);
}

void wxTreeGridImpl::exportColumnsComputeUsedRowIndices(bool selectedColumnsOnly,
                                                        bool honourExpanders, double xMin,
                                                        double xMax, bool& anyRowLabel,
                                                        std::vector<unsigned>& rows) const
{
    exporter().exportColumnsComputeUsedRowIndices(selectedColumnsOnly, honourExpanders, xMin, xMax,
                                                  anyRowLabel, rows);
}

unsigned wxTreeGridImpl::exportColumnsComputeNumberOfVisibleDataColumns(
    bool selectedColumnsOnly, bool honourExpanders, double xMin, double xMax, bool& anyLabel,
    std::vector<unsigned>& rows) const
{
    return exporter().exportColumnsComputeNumberOfVisibleDataColumns(
        selectedColumnsOnly, honourExpanders, xMin, xMax, anyLabel, rows);
}

void wxTreeGridImpl::showFindTextDialog(unsigned effectiveColumn)
{
    model.treeGridVirtualPopupMenuShown(true);
    const std::weak_ptr<char> alive = getLifeToken();
    cGenericFindReplaceDialogConfiguration* settings =
        model.treeGridVirtualGetFindReplaceConfData();
    auto* dialog = new wxTreeGridFindDialog(this, settings, *this, effectiveColumn, 0);
    static_cast<void>(showGenericDialogModal(dialog));  // always true: it ran and is gone
    if (alive.expired()) {
        return;
    }
    model.treeGridVirtualPopupMenuShown(false);
}

void wxTreeGridImpl::treeGridInternalFindText(unsigned effectiveColumn)
{
    showFindTextDialog(effectiveColumn);
}
