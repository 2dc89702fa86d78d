// The display state of the tree grid: counts, orders, selections, sort marks, measures,
// colours and the window of visible rows.
#include "gui/widgets/tree_grid/tree_grid_geometry.h"

#include <algorithm>
#include <limits>

#include "gui/widgets/base_widget/core/application_root.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/core/qv_system_settings.h"

namespace
{

using qvSystemSettings::color_type;

// Row after an expander's block; a record of no rows still holds its own row.
uint32_t blockEndOf(const wxTreeGridExpander& record)
{
    const uint64_t end = uint64_t{record.totalPermutedRow} + std::max(record.nbRows, 1u);
    return static_cast<uint32_t>(std::min<uint64_t>(end, UINT32_MAX));
}

uint32_t widthOf(const std::vector<int32_t>& widths, uint32_t index)
{
    return index < widths.size() && widths[index] > 0 ? static_cast<uint32_t>(widths[index]) : 0;
}

}  // namespace

// ---- construction and settings ----------------------------------------------------------

wxTreeGridGeometry::wxTreeGridGeometry(cApplicationRoot& root, double screenScale)
{
    setDefaults(root, screenScale);
}

wxTreeGridGeometry::wxTreeGridGeometry(gtkApplicationRoot& root)
    : wxTreeGridGeometry(root, root.getScreenScaleFactor())
{}

wxTreeGridGeometry::~wxTreeGridGeometry() = default;

void wxTreeGridGeometry::setDefaults(gtkApplicationRoot& root)
{
    setDefaults(root, root.getScreenScaleFactor());
}

void wxTreeGridGeometry::setDefaults(cApplicationRoot& root, double screenScale)
{
    rowHeight = 25;
    colHeaderHeight = 30;
    rowHeaderWidth = 70;
    expanderWidth = static_cast<int>(16 * screenScale);
    textMargin = static_cast<int>(5 * screenScale);
    textOffsetY = 7;
    halfRowHeight = 7;
    expanderStyle = 1;

    automaticExpanders = false;
    showGridLines = true;
    showColLines = true;
    colMenuForAllColumns = true;
    colMenuForFirstColumn = false;
    columnsCanBeMoved = true;
    findTextMenu = false;
    rowHeaderShown = true;
    colHeaderShown = true;
    leftAlignedColLabels = true;
    columnsCanBeHidden = false;
    sortingEnabled = false;
    lowLevelSorting = false;
    highLevelSorting = false;
    caseSensitiveSorting = true;
    multipleSelection = true;
    rowHeaderSelection = true;
    singleLabelColHeader = false;
    modelRowLabels = false;
    fixedColWidths = false;
    singleSortColumn = false;
    rowHeaderSorting = false;
    rowSuppression = true;
    showSortIndicators = false;
    sortByIndicatorClick = false;
    cellSelection = false;
    colHeaderSelection = false;
    columnsCanBeRemoved = false;
    columnOrderMenu = true;
    expanderMenu = false;
    rowsAndColsInverted = false;
    swapButton = false;
    colLabelInMenu = false;
    headerExpanderMarks = false;
    columnsCanBeResized = true;
    repeatGroupedValues = true;
    stretchLastColumn = false;
    editOnClick = false;
    truncatedTextToolTips = false;
    outerFrame = false;
    noInverseSorting = false;
    modelCanVetoExpanding = false;
    hideEditorOnDataChanged = true;
    menuOnButtonRelease = false;

    firstRowNumber = 1;
    maxRowsForColWidth = 0;
    firstSortableRow = 0;
    colDragThreshold = 0;
    rowDragThreshold = 0;
    cellDragThreshold = 0;
    headersUseDataFont = false;

    coloursSettingsStamp = -1;
    setColours(root);
    lowLevelSortLabel.clear();
    highLevelSortLabel.clear();
    wxTreeGridFilters::setDefaults();
    clearGeometry();
}

void wxTreeGridGeometry::clearGeometry()
{
    totalColCount = 0;
    effectiveColCount = 0;
    totalRowCount = 0;
    nonSuppressedRowCount = 0;
    effectiveRowCount = 0;
    colWidths.clear();
    totalToEffectiveCol.clear();
    totalColShown.clear();
    sortMarks.clear();
    colTypes.clear();
    colLabels.clear();
    colSelection.clear();
    colXStart.clear();
    effectiveToTotalCol.clear();
    rowPermutation.clear();
    rowSelection.clear();
    cellSelectionSet.clear();
    colSelectionFlag = false;
    rowSelectionFlag = false;
    cellSelectionFlag = false;
    rowHeaderSortState = 0;
    clearVisibleToTotalPermutedRowIndexMap();
    setFlagEffectiveColXStartPositionNeedsUpdate();
    clearFilterRules();
}

void wxTreeGridGeometry::setEnableRowHeader(bool shown)
{
    rowHeaderShown = shown;
    rowHeaderWidth = shown ? 70 : 0;
}

void wxTreeGridGeometry::setEnableColHeader(bool shown)
{
    colHeaderShown = shown;
    colHeaderHeight = shown ? rowHeight + 5 : 0;
}

void wxTreeGridGeometry::setFont(const std::string& dataFontText, const std::string& headerFontText,
                                 int textHeight, int headerTextHeight, int textAscent)
{
    dataFont = dataFontText;
    headerFont = headerFontText;
    headerFontHeight = headerTextHeight;
    textOffsetY = textHeight > 10 ? 3 : 2;
    rowHeight = textHeight + textOffsetY + 1;
    halfRowHeight = rowHeight > 0 ? rowHeight / 2 : 0;
    // A hidden column header keeps its height 0, or the next layout would show it again.
    colHeaderHeight = colHeaderShown ? rowHeight + 5 : 0;
    textOffsetY += textAscent;
}

void wxTreeGridGeometry::setColours(cQvSystemSettings& settings)
{
    if (static_cast<int32_t>(settings.getColourChangeCounter()) == coloursSettingsStamp) {
        return;
    }
    const auto theme = [&settings](int n) { return settings.getSystemColor(n); };
    textColour = theme(qvSystemSettings::color_grid_text);
    backgroundColour = theme(qvSystemSettings::color_white);
    selectedTextColour = theme(qvSystemSettings::color_highlight_text_grid);
    selectedBackgroundColour = theme(qvSystemSettings::color_highlight_background);
    selectedHeaderTextColour = theme(qvSystemSettings::color_highlight_text_grid);
    selectedHeaderColour = theme(qvSystemSettings::color_highlight_background);
    disabledTextColour = theme(qvSystemSettings::color_disabled_text);
    disabledSelectedTextColour = theme(qvSystemSettings::color_disabled_text);
    gridLineColour = mixColours(theme(qvSystemSettings::color_disabled_text), backgroundColour);
    headerGradientTop = theme(qvSystemSettings::color_white);
    headerGradientBottom = theme(qvSystemSettings::color_window_background);
    headerBackgroundColour = mixColours(theme(qvSystemSettings::color_window_background),
                                        theme(qvSystemSettings::color_white));
    filteredHeaderTextColour = theme(qvSystemSettings::color_palette_blue);
    filteredSelectedHeaderTextColour =
        mixColours(theme(qvSystemSettings::color_highlight_text_grid),
                   theme(qvSystemSettings::color_palette_blue));
    if (getColourContrast(filteredSelectedHeaderTextColour, selectedBackgroundColour) < 200) {
        filteredSelectedHeaderTextColour = selectedTextColour;
    }
    borderColour = theme(qvSystemSettings::color_shadow);
    // Read after the colours: the first query may probe the theme and move the counter.
    coloursSettingsStamp = static_cast<int32_t>(settings.getColourChangeCounter());
}

void wxTreeGridGeometry::setColoursIfNecessary(cQvSystemSettings& settings)
{
    setColours(settings);
}

void wxTreeGridGeometry::enableLevelDependentSorting(std::string lowLabel, std::string highLabel)
{
    lowLevelSortLabel = std::move(lowLabel);
    highLevelSortLabel = std::move(highLabel);
    lowLevelSorting = !lowLevelSortLabel.empty();
    highLevelSorting = !highLevelSortLabel.empty();
}

void wxTreeGridGeometry::setTotalColLabel(unsigned column, const qv3::cQvString& label)
{
    if (column < colLabels.size()) {
        colLabels[column] = label;
    }
}

void wxTreeGridGeometry::setTotalColType(unsigned column, treeGridVirtual::data_type type)
{
    if (column < colTypes.size()) {
        colTypes[column] = type;
    }
}

// ---- counts and conversions -------------------------------------------------------------

unsigned wxTreeGridGeometry::getNumberOfHiddenCols() const
{
    return totalColCount - effectiveColCount;
}

unsigned wxTreeGridGeometry::getNumberOfSupressedRows() const
{
    return totalRowCount - nonSuppressedRowCount;
}

unsigned wxTreeGridGeometry::convertEffectiveToTotalCol(unsigned effectiveCol) const
{
    return effectiveCol < effectiveToTotalCol.size() ? effectiveToTotalCol[effectiveCol]
                                                     : totalColCount;
}

unsigned wxTreeGridGeometry::convertVisibleToTotalRow(unsigned effectiveRow) const
{
    if (effectiveRow < windowFirst || effectiveRow - windowFirst >= visibleRowMap.size()) {
        return totalRowCount;
    }
    return visibleRowMap[effectiveRow - windowFirst];
}

unsigned wxTreeGridGeometry::convertVisibleToDataRow(unsigned effectiveRow) const
{
    const unsigned totalRow = convertVisibleToTotalRow(effectiveRow);
    return totalRow < rowPermutation.size() ? rowPermutation[totalRow] : totalRowCount;
}

unsigned wxTreeGridGeometry::getTotalRowIndex(unsigned dataRow) const
{
    if (dataRow >= totalRowCount) {
        return totalRowCount;
    }
    if (dataRow < rowPermutation.size() && rowPermutation[dataRow] == dataRow) {
        return dataRow;
    }
    const auto found = std::find(rowPermutation.begin(), rowPermutation.end(), dataRow);
    return found == rowPermutation.end() ? totalRowCount
                                         : static_cast<unsigned>(found - rowPermutation.begin());
}

bool wxTreeGridGeometry::checkIfColumnsHaveBeenPermuted() const
{
    uint32_t expected = 0;
    for (size_t c = 0; c < totalColShown.size(); ++c) {
        if (!totalColShown[c]) {
            continue;
        }
        if (c >= totalToEffectiveCol.size() || totalToEffectiveCol[c] != expected) {
            return true;
        }
        ++expected;
    }
    return false;
}

unsigned wxTreeGridGeometry::getWidthOfAllActiveCells()
{
    computeEffectiveColXStartPositions();
    return colXStart.empty() ? 0 : colXStart.back();
}

// ---- row counts -------------------------------------------------------------------------

void wxTreeGridGeometry::incrementEffectiveNbOfRows(unsigned n)
{
    const uint64_t sum = uint64_t{effectiveRowCount} + n;
    effectiveRowCount = static_cast<uint32_t>(std::min<uint64_t>(sum, nonSuppressedRowCount));
}

void wxTreeGridGeometry::decrementEffectiveNbOfRows(unsigned n)
{
    if (effectiveRowCount >= n) {
        effectiveRowCount -= n;
    }
}

// ---- selections -------------------------------------------------------------------------

bool wxTreeGridGeometry::getDataRowIsSelected(unsigned dataRow) const
{
    return dataRow < rowSelection.size() && rowSelection[dataRow];
}

bool wxTreeGridGeometry::getTotalColIsSelected(unsigned totalCol) const
{
    return totalCol < colSelection.size() && colSelection[totalCol];
}

bool wxTreeGridGeometry::checkIfRowsAreSelected() const
{
    return rowSelectionFlag &&
           std::find(rowSelection.begin(), rowSelection.end(), true) != rowSelection.end();
}

bool wxTreeGridGeometry::checkIfMoreThanOneTotalColIsSelected() const
{
    return colSelectionFlag && std::count(colSelection.begin(), colSelection.end(), true) >= 2;
}

void wxTreeGridGeometry::setDataRowIsSelected(unsigned dataRow, bool selected)
{
    if (dataRow >= rowSelection.size()) {
        return;
    }
    clearColSelection();
    clearCellSelection();
    rowSelection[dataRow] = selected;
    rowSelectionFlag = true;
}

void wxTreeGridGeometry::setTotalColIsSelected(unsigned totalCol, bool selected)
{
    if (totalCol >= colSelection.size()) {
        return;
    }
    clearRowSelection();
    clearCellSelection();
    colSelection[totalCol] = selected;
    colSelectionFlag = true;
}

void wxTreeGridGeometry::setDataCellIsSelected(unsigned index, bool selected)
{
    if (index >= cellSelectionSet.size()) {
        return;
    }
    clearRowSelection();
    clearColSelection();
    cellSelectionSet[index] = selected;
    cellSelectionFlag = cellSelectionFlag || selected;
}

void wxTreeGridGeometry::clearRowSelection()
{
    if (!rowSelectionFlag) {
        return;
    }
    std::fill(rowSelection.begin(), rowSelection.end(), false);
    rowSelectionFlag = false;
    treeGridInternalRowSelectionCleared();
}

void wxTreeGridGeometry::clearColSelection()
{
    if (!colSelectionFlag) {
        return;
    }
    std::fill(colSelection.begin(), colSelection.end(), false);
    colSelectionFlag = false;
    treeGridInternalColSelectionCleared();
}

void wxTreeGridGeometry::clearCellSelection()
{
    if (!cellSelectionFlag) {
        return;
    }
    std::fill(cellSelectionSet.begin(), cellSelectionSet.end(), false);
    cellSelectionFlag = false;
    treeGridInternalCellSelectionCleared();
}

void wxTreeGridGeometry::clearCompleteSelection()
{
    clearCellSelection();
    clearRowSelection();
    clearColSelection();
}

void wxTreeGridGeometry::selectAllColumns()
{
    clearCellSelection();
    clearRowSelection();
    clearColSelection();
    std::fill(colSelection.begin(), colSelection.end(), true);
    colSelectionFlag = true;
}

// ---- sort marks -------------------------------------------------------------------------

void wxTreeGridGeometry::clearSortFlags()
{
    std::fill(sortMarks.begin(), sortMarks.end(), treeGridGeometry::sort_none);
    rowHeaderSortState = 0;
}

void wxTreeGridGeometry::clearSortFlagsIfNecessary()
{
    if (singleSortColumn) {
        clearSortFlags();
    }
}

void wxTreeGridGeometry::setTotalColIsSortedAscending(unsigned totalCol)
{
    clearSortFlagsIfNecessary();
    if (totalCol < sortMarks.size()) {
        sortMarks[totalCol] = (sortMarks[totalCol] & 56) | treeGridGeometry::sort_ascending;
    }
}

void wxTreeGridGeometry::setTotalColIsSortedDescending(unsigned totalCol)
{
    clearSortFlagsIfNecessary();
    if (totalCol < sortMarks.size()) {
        sortMarks[totalCol] = (sortMarks[totalCol] & 56) | treeGridGeometry::sort_descending;
    }
}

void wxTreeGridGeometry::setTotalColIsUnsorted(unsigned totalCol)
{
    if (totalCol < sortMarks.size()) {
        sortMarks[totalCol] = treeGridGeometry::sort_none;
    }
}

void wxTreeGridGeometry::setRowHeaderIsSortedAscending()
{
    clearSortFlagsIfNecessary();
    rowHeaderSortState = 1;
}

void wxTreeGridGeometry::setRowHeaderIsSortedDescending()
{
    clearSortFlagsIfNecessary();
    rowHeaderSortState = 2;
}

void wxTreeGridGeometry::setRowHeaderIsUnsorted()
{
    clearSortFlagsIfNecessary();
    rowHeaderSortState = 0;
}

// ---- permutations and columns -----------------------------------------------------------

void wxTreeGridGeometry::dataChanged(bool automaticExpanderMode, unsigned columnCount,
                                     unsigned rowCount, bool resetRowOrder)
{
    const uint32_t oldRowCount = nonSuppressedRowCount;
    const uint32_t oldColCount = totalColCount;
    const size_t oldOrderSize = rowPermutation.size();
    totalColCount = columnCount;
    totalRowCount = rowCount;
    nonSuppressedRowCount = rowCount;
    if (!resetRowOrder) {
        effectiveRowCount = rowCount;
    }
    effectiveRowCount = std::min(effectiveRowCount, rowCount);

    totalColShown.resize(columnCount, true);
    effectiveColCount =
        static_cast<uint32_t>(std::count(totalColShown.begin(), totalColShown.end(), true));
    colWidths.resize(rowsAndColsInverted ? rowCount : columnCount, 100);

    // Column maps. Fewer columns: the shown ones in model order, the hidden ones parked
    // after them. More columns: the new ones take the positions after the last shown one
    // and the parked hidden ones move behind them. Maps that do not fit the former counts
    // are rebuilt the first way.
    const uint32_t added = columnCount > oldColCount ? columnCount - oldColCount : 0;
    const uint32_t oldShown = effectiveColCount - added;
    const bool keepOrder = columnCount >= oldColCount &&
                           totalToEffectiveCol.size() == oldColCount &&
                           effectiveToTotalCol.size() == oldShown;
    if (keepOrder) {
        for (uint32_t& position : totalToEffectiveCol) {
            if (position >= oldShown) {
                position += added;
            }
        }
        for (uint32_t k = 0; k < added; ++k) {
            totalToEffectiveCol.push_back(oldShown + k);
            effectiveToTotalCol.push_back(oldColCount + k);
        }
    } else {
        totalToEffectiveCol.assign(columnCount, 0);
        effectiveToTotalCol.clear();
        uint32_t hidden = 0;
        for (uint32_t c = 0; c < columnCount; ++c) {
            if (totalColShown[c]) {
                totalToEffectiveCol[c] = static_cast<uint32_t>(effectiveToTotalCol.size());
                effectiveToTotalCol.push_back(c);
            } else {
                totalToEffectiveCol[c] = effectiveColCount + hidden++;
            }
        }
    }

    sortMarks.resize(columnCount, treeGridGeometry::sort_none);
    colTypes.resize(columnCount, treeGridVirtual::data_text);
    colLabels.resize(columnCount);
    colSelection.resize(columnCount, false);

    // The row order survives only as a permutation of the new rows: when rows are added.
    // Cutting it would keep positions that name rows which no longer exist.
    if (resetRowOrder || rowCount < oldRowCount || rowCount < oldOrderSize) {
        initPermutation(rowPermutation, rowCount, true);
    } else {
        initPermutation(rowPermutation, rowCount, false);
    }

    rowSelection.resize(rowCount, false);
    if (cellSelection) {
        const size_t cells = size_t{columnCount} * rowCount;
        // Cell indices are row x column count + column: with another column count the
        // old bits would name other cells.
        if (columnCount != oldColCount) {
            cellSelectionSet.assign(cells, false);
        } else {
            cellSelectionSet.resize(cells, false);
        }
    }

    automaticExpanders = automaticExpanderMode;

    colXStart.resize(rowsAndColsInverted ? size_t{rowCount} + 1 : size_t{effectiveColCount} + 1);
    for (size_t i = 0; i < colXStart.size(); ++i) {
        colXStart[i] = static_cast<uint32_t>(100 * i);
    }
    setFlagEffectiveColXStartPositionNeedsUpdate();
    clearVisibleToTotalPermutedRowIndexMap();
}

void wxTreeGridGeometry::setTotalColPermutation(const std::vector<unsigned>& permutation)
{
    if (permutation.size() != totalColCount) {
        return;
    }
    std::vector<bool> seen(permutation.size(), false);
    for (unsigned position : permutation) {
        if (position >= permutation.size() || seen[position]) {
            return;
        }
        seen[position] = true;
    }
    totalToEffectiveCol.assign(permutation.begin(), permutation.end());
    for (uint32_t c = 0; c < permutation.size(); ++c) {
        const unsigned position = permutation[c];
        if (position < effectiveToTotalCol.size()) {
            effectiveToTotalCol[position] = c;
            totalColShown[c] = true;
        } else {
            totalColShown[c] = false;
        }
    }
}

void wxTreeGridGeometry::insertColumnData(unsigned effectiveCol, unsigned totalCol, unsigned n)
{
    if (totalCol >= totalColCount || effectiveCol >= effectiveColCount || n == 0) {
        return;
    }
    totalColCount += n;
    if (!rowsAndColsInverted) {
        colWidths.insert(colWidths.begin() + std::min<size_t>(totalCol, colWidths.size()), n, 70);
    }
    for (uint32_t& position : totalToEffectiveCol) {
        if (position >= effectiveCol) {
            position += n;
        }
    }
    std::vector<uint32_t> positions(n);
    std::vector<uint32_t> columns(n);
    for (unsigned k = 0; k < n; ++k) {
        positions[k] = effectiveCol + k;
        columns[k] = totalCol + k;
    }
    totalToEffectiveCol.insert(totalToEffectiveCol.begin() + totalCol, positions.begin(),
                               positions.end());
    totalColShown.insert(totalColShown.begin() + totalCol, n, true);
    sortMarks.insert(sortMarks.begin() + totalCol, n, treeGridGeometry::sort_none);
    colTypes.insert(colTypes.begin() + totalCol, n, treeGridVirtual::data_text);
    colLabels.insert(colLabels.begin() + totalCol, n, qv3::cQvString());
    colSelection.insert(colSelection.begin() + totalCol, n, false);
    effectiveColCount += n;
    for (uint32_t& column : effectiveToTotalCol) {
        if (column >= totalCol) {
            column += n;
        }
    }
    effectiveToTotalCol.insert(effectiveToTotalCol.begin() + effectiveCol, columns.begin(),
                               columns.end());
    if (cellSelection) {
        cellSelectionSet.assign(size_t{totalColCount} * totalRowCount, false);
        cellSelectionFlag = false;
        treeGridInternalCellSelectionCleared();
    }
}

void wxTreeGridGeometry::removeColumnData(unsigned effectiveCol, unsigned totalCol)
{
    if (totalCol >= totalColCount || effectiveCol >= effectiveColCount) {
        return;
    }
    // A pair that does not name the same column would leave both maps pointing at the
    // wrong columns.
    if (effectiveCol >= effectiveToTotalCol.size() ||
        effectiveToTotalCol[effectiveCol] != totalCol) {
        return;
    }
    totalColCount -= 1;
    if (!rowsAndColsInverted && totalCol < colWidths.size()) {
        colWidths.erase(colWidths.begin() + totalCol);
    }
    for (uint32_t& position : totalToEffectiveCol) {
        if (position > effectiveCol) {
            --position;
        }
    }
    totalToEffectiveCol.erase(totalToEffectiveCol.begin() + totalCol);
    totalColShown.erase(totalColShown.begin() + totalCol);
    sortMarks.erase(sortMarks.begin() + totalCol);
    colTypes.erase(colTypes.begin() + totalCol);
    colLabels.erase(colLabels.begin() + totalCol);
    colSelection.erase(colSelection.begin() + totalCol);
    effectiveColCount -= 1;
    if (!rowsAndColsInverted) {
        if (size_t{effectiveCol} + 1 < colXStart.size()) {
            const uint32_t start = colXStart[effectiveCol];
            const uint32_t next = colXStart[effectiveCol + 1];
            const uint32_t width = next > start ? next - start : 0;
            colXStart.erase(colXStart.begin() + effectiveCol);
            for (size_t i = effectiveCol; i < colXStart.size(); ++i) {
                colXStart[i] = colXStart[i] > width ? colXStart[i] - width : 0;
            }
        } else {
            colXStart.resize(size_t{effectiveColCount} + 1, 0);
            setFlagEffectiveColXStartPositionNeedsUpdate();
        }
    }
    for (uint32_t& column : effectiveToTotalCol) {
        if (column > totalCol) {
            --column;
        }
    }
    effectiveToTotalCol.erase(effectiveToTotalCol.begin() + effectiveCol);
    if (cellSelection) {
        cellSelectionSet.assign(size_t{totalColCount} * totalRowCount, false);
        cellSelectionFlag = false;
        treeGridInternalCellSelectionCleared();
    }
}

void wxTreeGridGeometry::initPermutation(std::vector<unsigned>& permutation, unsigned n,
                                         bool restart)
{
    const size_t from = restart ? 0 : std::min<size_t>(permutation.size(), n);
    permutation.resize(n);
    for (size_t i = from; i < n; ++i) {
        permutation[i] = static_cast<unsigned>(i);
    }
}

void wxTreeGridGeometry::initPermutation(std::vector<uint64_t>& permutation, unsigned n,
                                         bool restart)
{
    const size_t from = restart ? 0 : std::min<size_t>(permutation.size(), n);
    permutation.resize(n);
    for (size_t i = from; i < n; ++i) {
        permutation[i] = i;
    }
}

void wxTreeGridGeometry::initPermutationInverted(std::vector<unsigned>& permutation, unsigned n)
{
    permutation.resize(n);
    for (unsigned i = 0; i < n; ++i) {
        permutation[i] = n - 1 - i;
    }
}

// ---- column positions -------------------------------------------------------------------

void wxTreeGridGeometry::setFlagEffectiveColXStartPositionNeedsUpdate()
{
    colXStartOutdated = true;
    firstOutdatedCol = 0;
    lastOutdatedCol = 0;
    colXStartRecomputed = false;
    lastInvertedPos = 0;
    lastInvertedExtent = 0;
}

void wxTreeGridGeometry::setFlagEffectiveColXStartPositionNeedsUpdate(unsigned first)
{
    if (rowsAndColsInverted) {
        return;
    }
    colXStartOutdated = true;
    firstOutdatedCol = std::min(firstOutdatedCol, first);
    lastOutdatedCol = totalRowCount + 1;
}

void wxTreeGridGeometry::setFlagEffectiveColXStartPositionNeedsUpdate(unsigned first, unsigned last)
{
    if (rowsAndColsInverted) {
        return;
    }
    colXStartOutdated = true;
    firstOutdatedCol = std::min(firstOutdatedCol, first);
    lastOutdatedCol = std::max(lastOutdatedCol, last);
}

void wxTreeGridGeometry::computeEffectiveColXStartPositions()
{
    if (!colXStartOutdated) {
        return;
    }
    colXStartOutdated = false;
    colXStartRecomputed = true;
    if (firstOutdatedCol != 0) {
        --firstOutdatedCol;
    }
    if (!rowsAndColsInverted) {
        const size_t oldSize = colXStart.size();
        colXStart.resize(size_t{effectiveColCount} + 1);
        // Entries past the former end hold nothing to continue from.
        const size_t start =
            std::min<size_t>({firstOutdatedCol, oldSize != 0 ? oldSize - 1 : 0, effectiveColCount});
        if (start == 0) {
            colXStart[0] = 0;
        }
        for (size_t i = start; i < effectiveColCount; ++i) {
            const uint32_t column =
                i < effectiveToTotalCol.size() ? effectiveToTotalCol[i] : totalColCount;
            colXStart[i + 1] = colXStart[i] + widthOf(colWidths, column);
        }
        firstOutdatedCol = 0;
        lastOutdatedCol = totalRowCount + 1;
        return;
    }
    if (hasExpanders && !expanders.empty()) {
        // The displayed rows are the columns of the swapped view.
        std::vector<uint32_t> rows;
        cRowWalk walk;
        walkDisplayedRows(walk, 0, std::numeric_limits<uint32_t>::max(), &rows, nullptr, false);
        colXStart.clear();
        colXStart.reserve(rows.size() + 1);
        uint32_t sum = 0;
        for (uint32_t row : rows) {
            colXStart.push_back(sum);
            sum += widthOf(colWidths, row);
        }
        colXStart.push_back(sum);
        return;
    }
    colXStart.resize(size_t{totalRowCount} + 1);
    colXStart[0] = 0;
    for (size_t i = 0; i < totalRowCount; ++i) {
        const uint32_t dataRow = i < rowPermutation.size() ? rowPermutation[i] : totalRowCount;
        colXStart[i + 1] = colXStart[i] + widthOf(colWidths, dataRow);
    }
}

// ---- the visible-row window -------------------------------------------------------------

void wxTreeGridGeometry::updateRowIndexMapIfNecessary(int position, int extent)
{
    uint32_t firstRow = 0;
    uint32_t lastRow = 0;
    uint32_t firstCol = 0;
    uint32_t lastCol = 0;
    const int64_t from = std::max(position, 0);
    const int64_t to = from + std::max(extent, 0);
    if (!rowsAndColsInverted) {
        const int64_t height = std::max(rowHeight, 1);
        firstRow = static_cast<uint32_t>(std::min<int64_t>(from / height, UINT32_MAX));
        lastRow = static_cast<uint32_t>(std::min<int64_t>(to / height + 2, UINT32_MAX));
    } else {
        // The positions are brought up to date first, so that the search below reads
        // the current ones.
        computeEffectiveColXStartPositions();
        if (!colXStartRecomputed && position == lastInvertedPos && extent == lastInvertedExtent &&
            (windowFirst != 0 || windowLast != 0)) {
            return;
        }
        colXStartRecomputed = false;
        lastInvertedPos = position;
        lastInvertedExtent = extent;
        const uint32_t count = static_cast<uint32_t>(
            std::min<size_t>(effectiveRowCount, colXStart.empty() ? 0 : colXStart.size() - 1));
        // First displayed row whose end reaches the position; then one past the first row
        // from there whose end lies beyond the view's end.
        const auto endsFrom = colXStart.begin() + 1;
        const auto endsTo = colXStart.begin() + 1 + count;
        firstCol = static_cast<uint32_t>(
            std::lower_bound(endsFrom, endsTo, from,
                             [](uint32_t end, int64_t value) { return int64_t{end} < value; }) -
            endsFrom);
        const auto beyond =
            std::upper_bound(endsFrom + firstCol, endsTo, to,
                             [](int64_t value, uint32_t end) { return value < int64_t{end}; });
        lastCol = beyond == endsTo ? count : static_cast<uint32_t>(beyond - endsFrom) + 1;
        lastCol = std::min(lastCol, count);
    }
    updateVisibleToTotalPermutedRowIndexMap(firstRow, lastRow, firstCol, lastCol);
}

void wxTreeGridGeometry::updateVisibleToTotalPermutedRowIndexMap(unsigned& firstRow,
                                                                 unsigned& lastRow,
                                                                 unsigned& firstCol,
                                                                 unsigned& lastCol)
{
    // While swapped, the column pair is the range of displayed rows.
    unsigned& rowsFirst = rowsAndColsInverted ? firstCol : firstRow;
    unsigned& rowsLast = rowsAndColsInverted ? lastCol : lastRow;
    unsigned& colsFirst = rowsAndColsInverted ? firstRow : firstCol;
    unsigned& colsLast = rowsAndColsInverted ? lastRow : lastCol;
    rowsLast = std::min(rowsLast, effectiveRowCount);
    rowsFirst = std::min(rowsFirst, rowsLast);
    colsLast = std::min(colsLast, effectiveColCount);
    colsFirst = std::min(colsFirst, colsLast);

    if (rowsFirst != windowFirst || rowsLast != windowLast) {
        windowFirst = rowsFirst;
        windowLast = rowsLast;
        windowStartEffectiveRow = 0;
        windowStartPermutedRow = 0;
        windowStartExpander = getNumberOfExpanders();
        visibleRowMap.clear();
        expanderPositions.clear();
        if (rowsFirst < rowsLast) {
            cRowWalk walk = findWalkStart(rowsFirst);
            windowStartExpander = walk.expander;
            windowStartEffectiveRow = walk.effectiveRow;
            windowStartPermutedRow = walk.permutedRow;
            visibleRowMap.reserve(rowsLast - rowsFirst);
            walkDisplayedRows(walk, rowsFirst, rowsLast, &visibleRowMap, &expanderPositions, false);
        }
    }
    computeEffectiveColXStartPositions();
}

void wxTreeGridGeometry::updateVisibleToTotalPermutedRowIndexMap(unsigned first, unsigned last,
                                                                 std::vector<unsigned>& rows)
{
    rows.clear();
    last = std::min(last, effectiveRowCount);
    if (first >= last) {
        return;
    }
    rows.reserve(last - first);
    cRowWalk walk = findWalkStart(first);
    walkDisplayedRows(walk, first, last, &rows, nullptr, false);
}

void wxTreeGridGeometry::clearVisibleToTotalPermutedRowIndexMap()
{
    windowFirst = 0;
    windowLast = 0;
    windowStartEffectiveRow = 0;
    windowStartPermutedRow = 0;
    windowStartExpander = getNumberOfExpanders();
    visibleRowMap.clear();
    expanderPositions.clear();
    clearWalkCheckpoints();
    if (rowsAndColsInverted && (hasExpanders || filteringEnabled)) {
        setFlagEffectiveColXStartPositionNeedsUpdate();
    }
}

unsigned wxTreeGridGeometry::countDisplayedRows()
{
    cRowWalk walk;
    walkDisplayedRows(walk, 0, std::numeric_limits<uint32_t>::max(), nullptr, nullptr, false);
    return walk.effectiveRow;
}

void wxTreeGridGeometry::clearWalkCheckpoints()
{
    walkCheckpoints.clear();
    walkFrontier = cRowWalk();
    walkFrontierExhausted = false;
}

wxTreeGridGeometry::cRowWalk wxTreeGridGeometry::findWalkStart(uint32_t first)
{
    const uint32_t expanderCount = getNumberOfExpanders();
    const bool useExpanders = hasExpanders && expanderCount != 0;
    cRowWalk start;
    start.expander = useExpanders ? 0 : expanderCount;
    if (!filteringEnabled) {
        if (!useExpanders) {
            // Every row up to the first is displayed: no walk at all.
            start.permutedRow = first;
            start.effectiveRow = first;
            return start;
        }
        // The expander cursor counts rows as the walk does while no filter hides any.
        initExpanders(first);
        start.permutedRow = currentTotalRow;
        start.expander = currentExpander;
        start.effectiveRow = currentEffectiveRow;
        return start;
    }
    // Filters hide rows that the expander cursor would count, so the walk starts from
    // points it recorded itself, each outside every expander block.
    if (walkCheckpoints.empty()) {
        walkFrontier = start;
        walkCheckpoints.push_back(start);
        walkFrontierExhausted = false;
    }
    if (!walkFrontierExhausted && walkFrontier.effectiveRow < first) {
        walkDisplayedRows(walkFrontier, 0, first, nullptr, nullptr, true);
        walkFrontierExhausted = walkFrontier.effectiveRow < first;
    }
    const auto after = std::upper_bound(
        walkCheckpoints.begin(), walkCheckpoints.end(), first,
        [](uint32_t row, const cRowWalk& point) { return row < point.effectiveRow; });
    return *(after - 1);
}

void wxTreeGridGeometry::walkDisplayedRows(
    cRowWalk& walk, uint32_t first, uint32_t last, std::vector<uint32_t>* rows,
    std::vector<treeGridGeometry::wxExpanderPosition>* positions, bool checkpoints)
{
    const uint32_t expanderCount = hasExpanders ? getNumberOfExpanders() : 0;
    // Suppressed rows lie at and beyond nonSuppressedRowCount and are never displayed.
    const uint32_t end = std::min<uint32_t>(
        {totalRowCount, nonSuppressedRowCount, static_cast<uint32_t>(rowPermutation.size())});
    bool shown = true;
    while (walk.permutedRow < end && walk.effectiveRow < last) {
        if (checkpoints && walk.permutedRow >= walk.openBlockEnd &&
            walk.effectiveRow >= walkCheckpoints.back().effectiveRow + checkpointSpacing) {
            walkCheckpoints.push_back(walk);
        }
        if (filteringEnabled) {
            shown = checkIfRowIsShown(rowPermutation[walk.permutedRow]);
        }
        if (shown) {
            if (rows && walk.effectiveRow >= first) {
                rows->push_back(walk.permutedRow);
            }
            while (walk.expander < expanderCount &&
                   expanders[walk.expander].totalPermutedRow <= walk.permutedRow) {
                const wxTreeGridExpander& record = expanders[walk.expander];
                if (!record.shown) {
                    walk.expander =
                        std::max(walk.expander + 1, getNextEquivalentExpander(walk.expander));
                    continue;
                }
                const uint32_t blockEnd = blockEndOf(record);
                if (blockEnd <= walk.permutedRow) {
                    // The filters hide every row of the block: it shows nothing, and a
                    // collapsed one must not swallow the expanders of the row reached.
                    walk.expander =
                        std::max(walk.expander + 1, getNextEquivalentExpander(walk.expander));
                    continue;
                }
                if (positions) {
                    positions->push_back({walk.effectiveRow, walk.expander});
                }
                walk.openBlockEnd = std::max(walk.openBlockEnd, blockEnd);
                if (record.expanded) {
                    ++walk.expander;
                    continue;
                }
                // A collapsed block shows only its first row.
                walk.permutedRow = std::max(walk.permutedRow, blockEnd - 1);
                while (walk.expander < expanderCount &&
                       expanders[walk.expander].totalPermutedRow <= walk.permutedRow) {
                    ++walk.expander;
                }
                break;
            }
            ++walk.effectiveRow;
        }
        ++walk.permutedRow;
    }
}
