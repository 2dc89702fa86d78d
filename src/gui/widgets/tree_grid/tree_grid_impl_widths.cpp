// The tree-grid widget: column labels and types from the model, the row-header width and
// the column widths (normal and swapped view).
#include <algorithm>
#include <locale>
#include <sstream>
#include <string>

#include "gui/widgets/tree_grid/tree_grid_data_window.h"
#include "gui/widgets/tree_grid/tree_grid_impl.h"
#include "gui/widgets/tree_grid/tree_grid_row_header.h"

namespace
{

// The number that sizes number columns; at precision 5 it reads 1.2346e-101.
constexpr double sampleNumber = 1.2345678987654321e-101;

}  // namespace

void wxTreeGridImpl::setColLabelsAndType(unsigned first, unsigned end)
{
    for (unsigned c = first; c < end; ++c) {
        qv3::cQvString label = model.treeGridVirtualGetColHeaderLabel(c);
        if (label.empty()) {
            label = "Column " + std::to_string(c + 1);
        }
        setTotalColLabel(c, label);
        setTotalColType(c, model.treeGridVirtualGetColType(c));
    }
}

int wxTreeGridImpl::measureText(const std::string& text)
{
    int w = 0;
    int h = 0;
    getWidgetTextExtent(text, w, h);
    return w;
}

void wxTreeGridImpl::computeRowHeaderWidth()
{
    const unsigned rows = model.treeGridVirtualGetNumberOfRows();
    setWidgetFont(qv3::cQvString(headerFont));
    const int numberWidth = measureText(std::to_string(rows));
    if (!rowHeaderShown) {
        rowHeaderWidth = 0;
        model.treeGridVirtualRowHeaderWasResized(0);
        return;
    }
    // Where the row header puts its labels: its label margin (20 before its first paint),
    // at most a third of its width.
    const int labelX =
        rowHeader != nullptr ? rowHeader->getLabelX() : std::min(20, rowHeaderWidth / 3);
    int v = labelX + numberWidth + 25;
    if (v <= 69) {
        v = 70;
    }
    if (v <= 199) {
        const unsigned count =
            rowsAndColsInverted ? model.treeGridVirtualGetNumberOfColumns() : rows;
        for (unsigned i = 0; i < count; ++i) {
            const qv3::cQvString label = rowsAndColsInverted
                                             ? model.treeGridVirtualGetColHeaderLabel(i)
                                             : model.treeGridVirtualGetRowHeaderLabel(i);
            if (label.empty()) {
                if (i > maxRowsForColWidth) {
                    break;
                }
                continue;
            }
            v = std::max(v, measureText(label));
            if (v > 199) {
                break;
            }
        }
    }
    const int w = std::min(v, 200);
    if (w != rowHeaderWidth) {
        rowHeaderWidth = w;
        model.treeGridVirtualRowHeaderWasResized(w);
    }
}

void wxTreeGridImpl::updateHeaderAndColWidth(unsigned first, unsigned end)
{
    setWidgetFont(qv3::cQvString(headerFont));
    if (!fixedColWidths && first == 0) {
        computeRowHeaderWidth();
    }
    updateColWidth(first, end);
    resizeWindows();
    redraw(true, true);
    if (dataWindow != nullptr) {
        dataWindow->updateScrollbars();
    }
    setWidgetFont(qv3::cQvString(dataFont));
}

bool wxTreeGridImpl::updateColWidth(unsigned first, unsigned end)
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream.precision(model.treeGridVirtualGetFloatingPointPrecision());
    stream << sampleNumber;
    const int sampleWidth = measureText(stream.str());
    const int margins = 2 * textMargin;
    bool changed = false;
    const auto raise = [&](unsigned column, int width) {
        if (width > colWidths[column]) {
            colWidths[column] = width;
            changed = true;
        }
    };

    if (rowsAndColsInverted) {
        if (!swappedViewWidthComputed) {
            first = 0;
            end = nonSuppressedRowCount;
            swappedViewColWidth = 70;
            if (end != 0) {
                swappedViewWidthComputed = true;
                int common = std::max(70, sampleWidth);
                const unsigned rows = model.treeGridVirtualGetNumberOfRows();
                const unsigned columns = model.treeGridVirtualGetNumberOfColumns();
                for (unsigned i = 0; i < rows && common <= 139; ++i) {
                    const qv3::cQvString label = model.treeGridVirtualGetRowHeaderLabel(i);
                    if (!label.empty()) {
                        common = std::max(common, measureText(label) + margins);
                    }
                    for (unsigned c = 0; c < columns && common <= 139; ++c) {
                        if (c < colTypes.size() && colTypes[c] == treeGridVirtual::data_number) {
                            continue;
                        }
                        common = std::max(common, measureText(model.treeGridVirtualGetValue(c, i)) +
                                                      margins);
                    }
                }
                swappedViewColWidth = std::min(common, 140);
            }
            changed = true;
        }
        end = std::min<unsigned>(end, static_cast<unsigned>(colWidths.size()));
        for (unsigned k = first; k < end; ++k) {
            colWidths[k] = swappedViewColWidth;
            changed = true;
        }
        setFlagEffectiveColXStartPositionNeedsUpdate();
        model.treeGridVirtualColumnsWereResized();
        return changed;
    }

    if (swappedViewWidthComputed) {
        swappedViewWidthComputed = false;
        first = 0;
        end = static_cast<unsigned>(colLabels.size());
    }
    if (colLabels.size() < end) {
        colLabels.resize(end);
    }
    if (fixedColWidths) {
        first = std::max<unsigned>(first, static_cast<unsigned>(colWidths.size()));
    }
    if (colWidths.size() < end) {
        colWidths.resize(end, 70);
    }
    // The room of the expander glyphs, looked up with the model column as display position.
    const auto indentation = [this](unsigned column) {
        const unsigned level = getEffectiveColExpandersLevel(column);
        return level == 0 ? 0 : static_cast<int>(level + 1) * expanderWidth;
    };
    for (unsigned j = first; j < end; ++j) {
        const bool number = j < colTypes.size() && colTypes[j] == treeGridVirtual::data_number;
        if (number) {
            raise(j, sampleWidth + margins + indentation(j));
            continue;
        }
        int fixed = 0;
        if (model.treeGridVirtualGetFixedColWidth(j, fixed)) {
            if (colWidths[j] != fixed) {
                colWidths[j] = fixed;
                changed = true;
            }
            continue;
        }
        const qv3::cQvString sample = model.treeGridVirtualGetValueForColWidthComputation(j);
        if (sample.empty()) {
            const unsigned rows = std::min(maxRowsForColWidth, nonSuppressedRowCount);
            for (unsigned r = 0; r < rows; ++r) {
                raise(j,
                      measureText(model.treeGridVirtualGetValue(j, r)) + margins + indentation(j));
            }
            continue;
        }
        raise(j, measureText(sample) + margins + indentation(j));
    }
    if (!singleLabelColHeader) {
        for (unsigned j = first; j < end; ++j) {
            int label = measureText(colLabels[j]);
            bool ascending = false;
            bool descending = false;
            bool unsorted = false;
            if (showSortIndicators &&
                model.treeGridVirtualCheckColCanBeSorted(j, ascending, descending, unsorted)) {
                label += 16;
            }
            raise(j, std::max(label + margins, 100));
        }
    }
    setFlagEffectiveColXStartPositionNeedsUpdate(first);
    model.treeGridVirtualColumnsWereResized();
    return changed;
}
