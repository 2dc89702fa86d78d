// Grid layout manager: shape changes, item placement and the layout pass.
#include "gui/widgets/base_widget/core/qv_box_sizer.h"

#include <algorithm>
#include <numeric>

namespace
{

// Moves the non-empty items of the cells to the front, in order; the rest become empty.
void compactItems(std::vector<cQvBoxSizerItem>& cells)
{
    size_t next = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].widget != nullptr) {
            cQvBoxSizerVirtual* widget = cells[i].widget;
            cells[i].widget = nullptr;
            cells[next++].widget = widget;
        }
    }
}

struct cShare
{
    int pad = 0;    // added on both sides of every shown row or column
    int extra = 0;  // added to every shown growable row or column
};

// Spreads the space of one direction. When the minimum sizes do not fit, scrollable items
// give up their minimum and only the non-scrollable sizes (plus the margins) are needed.
cShare distributeSpace(int space, int margins, std::vector<int>& sizes,
                       const std::vector<int>& fixedSizes, int shown, int growable,
                       unsigned maxPadding)
{
    long long needed = margins + std::accumulate(sizes.begin(), sizes.end(), 0LL);
    if (space < needed) {
        sizes = fixedSizes;
        needed = margins + std::accumulate(sizes.begin(), sizes.end(), 0LL);
    }
    cShare share;
    if (needed < space) {
        const long long spare = space - needed;
        share.pad = static_cast<int>(std::min<long long>(spare / (2LL * shown), maxPadding));
        if (growable > 0)
            share.extra = static_cast<int>((spare - 2LL * share.pad * shown) / growable);
    }
    return share;
}

// Final sizes along one direction, cut at the limit; returns the extent used.
int finalSizes(std::vector<int>& sizes, const std::vector<char>& shown,
               const std::vector<bool>& growable, int margins, cShare share, int limit)
{
    long long position = margins;
    for (size_t i = 0; i < sizes.size(); ++i) {
        if (!shown[i]) {
            sizes[i] = 0;
            continue;
        }
        long long size = sizes[i] + 2LL * share.pad;
        if (i < growable.size() && growable[i])
            size += share.extra;
        position += size;
        if (limit != 0 && position > limit) {
            size -= position - limit;
            position = limit;
            // A row or column cut away entirely still keeps one pixel.
            if (size < 1)
                size = 1;
        }
        sizes[i] = static_cast<int>(size);
    }
    return static_cast<int>(position);
}

}  // namespace

cQvBoxSizer::cQvBoxSizer()
{
    clear();
}

cQvBoxSizer::cQvBoxSizer(unsigned rows, unsigned cols)
{
    clear();
    setNumberOfRowsAndCols(rows, cols);
}

void cQvBoxSizer::clear()
{
    nbOfRows = nbOfCols = 0;
    offsetLeft = offsetTop = offsetRight = offsetBottom = 0;
    lastWidth = lastHeight = 0;
    usedWidth = usedHeight = 1;
    items.clear();
    rowIsGrowable.clear();
    colIsGrowable.clear();
    rowHeights.clear();
    colWidths.clear();
    rowsGrowableByDefault = colsGrowableByDefault = true;
    uniformCellSize = false;
    maxRowPadding = maxColPadding = 0;
}

void cQvBoxSizer::setNumberOfRowsAndCols(unsigned rows, unsigned cols)
{
    nbOfRows = rows;
    nbOfCols = cols;
    items.resize(cellCount());
    rowIsGrowable.resize(rows, rowsGrowableByDefault);
    colIsGrowable.resize(cols, colsGrowableByDefault);
    rowHeights.resize(rows, 0);
    colWidths.resize(cols, 0);
}

void cQvBoxSizer::rearrangeSizer(unsigned rows, unsigned cols)
{
    if (rows == nbOfRows && cols == nbOfCols)
        return;
    nbOfRows = rows;
    nbOfCols = cols;
    items.resize(cellCount());
    rowIsGrowable.resize(rows, rowsGrowableByDefault);
    colIsGrowable.resize(cols, colsGrowableByDefault);
    lastWidth = lastHeight = 0;
}

void cQvBoxSizer::setNumberOfCols(unsigned n)
{
    if (n == nbOfCols)
        return;
    if (n > nbOfCols) {
        std::vector<cQvBoxSizerItem> cells(static_cast<size_t>(nbOfRows) * n);
        for (unsigned r = 0; r < nbOfRows; ++r)
            for (unsigned c = 0; c < nbOfCols; ++c)
                cells[r * n + c].widget = items[r * nbOfCols + c].widget;
        items.swap(cells);
    } else {
        compactItems(items);
        items.resize(static_cast<size_t>(nbOfRows) * n);
    }
    nbOfCols = n;
    colIsGrowable.resize(n, colsGrowableByDefault);
    colWidths.resize(n, 0);
}

void cQvBoxSizer::setNumberOfRows(unsigned n)
{
    if (n == nbOfRows)
        return;
    if (n > nbOfRows) {
        std::vector<cQvBoxSizerItem> cells(static_cast<size_t>(n) * nbOfCols);
        for (unsigned i = 0; i < cellCount(); ++i)
            cells[i].widget = items[i].widget;
        items.swap(cells);
    } else {
        compactItems(items);
        items.resize(static_cast<size_t>(n) * nbOfCols);
    }
    nbOfRows = n;
    rowIsGrowable.resize(n, rowsGrowableByDefault);
    rowHeights.resize(n, 0);
}

void cQvBoxSizer::incrementNbOfCols()
{
    if (nbOfRows == 0)
        setNumberOfRows(1);
    setNumberOfCols(nbOfCols + 1);
}

void cQvBoxSizer::incrementNbOfRows()
{
    if (nbOfCols == 0)
        setNumberOfCols(1);
    setNumberOfRows(nbOfRows + 1);
}

void cQvBoxSizer::removeRow(unsigned row)
{
    if (row >= nbOfRows)
        return;
    for (unsigned i = row * nbOfCols; i + nbOfCols < cellCount(); ++i)
        items[i].widget = items[i + nbOfCols].widget;
    --nbOfRows;
    items.resize(cellCount());
    rowIsGrowable.erase(rowIsGrowable.begin() + row);
}

void cQvBoxSizer::removeCol(unsigned col)
{
    if (col >= nbOfCols)
        return;
    unsigned next = 0;
    for (unsigned i = 0; i < cellCount(); ++i)
        if (i % nbOfCols != col)
            items[next++].widget = items[i].widget;
    --nbOfCols;
    items.resize(cellCount());
    colIsGrowable.erase(colIsGrowable.begin() + col);
}

void cQvBoxSizer::copyItemsToNewVector(std::vector<cQvBoxSizerItem>& cells, unsigned rows,
                                       unsigned cols) const
{
    cells.resize(static_cast<size_t>(rows) * cols);
    for (unsigned r = 0; r < std::min(rows, nbOfRows); ++r)
        for (unsigned c = 0; c < std::min(cols, nbOfCols); ++c)
            cells[r * cols + c].widget = items[r * nbOfCols + c].widget;
}

void cQvBoxSizer::applyPermutation(const std::vector<unsigned>& permutation)
{
    const std::vector<cQvBoxSizerItem> old = items;
    for (size_t i = 0; i < items.size() && i < permutation.size(); ++i)
        if (permutation[i] < old.size())
            items[i].widget = old[permutation[i]].widget;
}

void cQvBoxSizer::removeEmptyItemsInVector()
{
    compactItems(items);
}

bool cQvBoxSizer::addManagedWidget(cQvBoxSizerVirtual* item)
{
    if (nbOfCols == 0)
        setNumberOfCols(1);
    if (nbOfRows == 0)
        setNumberOfRows(1);
    for (;;) {
        for (auto& cell : items) {
            if (cell.widget == nullptr) {
                cell.widget = item;
                return true;
            }
        }
        setNumberOfRows(nbOfRows + 1);
    }
}

bool cQvBoxSizer::insertManagedWidget(unsigned index, cQvBoxSizerVirtual* item)
{
    if (index >= cellCount()) {
        addManagedWidget(item);
        return false;
    }
    cQvBoxSizerVirtual* carried = item;
    for (unsigned i = index; i < cellCount(); ++i) {
        std::swap(items[i].widget, carried);
        if (carried == nullptr)
            return true;
    }
    addManagedWidget(carried);
    return true;
}

bool cQvBoxSizer::setManagedWidget(unsigned index, cQvBoxSizerVirtual* item)
{
    if (index >= cellCount())
        return false;
    items[index].widget = item;
    const auto before =
        std::count_if(items.begin(), items.begin() + index,
                      [item](const cQvBoxSizerItem& c) { return c.widget == item; });
    const double weight = 1.0 / static_cast<double>(before + 1);
    for (unsigned i = 0; i <= index; ++i)
        if (items[i].widget == item)
            items[i].widthWeight = weight;
    return true;
}

bool cQvBoxSizer::detachWidget(cQvBoxSizerVirtual* item)
{
    if (cQvBoxSizerItem* cell = getItemHoldingWidget(item))
        cell->widget = nullptr;
    return false;
}

cQvBoxSizerVirtual* cQvBoxSizer::getManagedWidget(unsigned index) const
{
    return index < cellCount() ? items[index].widget : nullptr;
}

cQvBoxSizerItem* cQvBoxSizer::getItem(unsigned row, unsigned col)
{
    return row < nbOfRows && col < nbOfCols ? &items[row * nbOfCols + col] : nullptr;
}

const cQvBoxSizerItem* cQvBoxSizer::getItem(unsigned row, unsigned col) const
{
    return row < nbOfRows && col < nbOfCols ? &items[row * nbOfCols + col] : nullptr;
}

cQvBoxSizerItem* cQvBoxSizer::getItemHoldingWidget(const cQvBoxSizerVirtual* item)
{
    if (item == nullptr)
        return nullptr;
    for (auto& cell : items)
        if (cell.widget == item)
            return &cell;
    return nullptr;
}

bool cQvBoxSizer::getPositionOfWidget(const cQvBoxSizerVirtual* item, unsigned& row,
                                      unsigned& col) const
{
    for (unsigned i = 0; i < cellCount(); ++i) {
        if (items[i].widget == item) {
            row = i / nbOfCols;
            col = i % nbOfCols;
            return true;
        }
    }
    return false;
}

bool cQvBoxSizer::getPositionCorrespondingToCoordinates(int x, int y, unsigned& row,
                                                        unsigned& col) const
{
    for (unsigned i = 0; i < cellCount(); ++i) {
        const cQvBoxSizerVirtual* widget = items[i].widget;
        if (widget != nullptr &&
            widget->boxSizerVirtualCheckIsInWidgetBBoxInParentCoordinates(x, y)) {
            row = i / nbOfCols;
            col = i % nbOfCols;
            return true;
        }
    }
    return false;
}

bool cQvBoxSizer::checkIfWidgetIsShown(unsigned index) const
{
    const cQvBoxSizerVirtual* widget = getManagedWidget(index);
    return widget != nullptr && widget->boxSizerVirtualCheckWidgetIsVisibleToSizer();
}

unsigned cQvBoxSizer::getNbOfShownWidgets() const
{
    unsigned shown = 0;
    for (unsigned i = 0; i < cellCount(); ++i)
        if (checkIfWidgetIsShown(i))
            ++shown;
    return shown;
}

bool cQvBoxSizer::checkIfLayoutHasBeenMessedUp() const
{
    return std::any_of(items.begin(), items.end(), [](const cQvBoxSizerItem& c) {
        return c.widget != nullptr && c.widget->boxSizerVirtualCheckWidgetLayoutHasBeenMessedUp();
    });
}

void cQvBoxSizer::maximizeWidget(cQvBoxSizerVirtual* item)
{
    if (item == nullptr)
        return;
    for (auto& cell : items) {
        if (cell.widget == item)
            cell.widget->boxSizerVirtualShowWidget();
        else if (cell.widget != nullptr)
            cell.widget->boxSizerVirtualHideWidget();
    }
}

void cQvBoxSizer::saveShownWidgets(std::vector<bool>& flags) const
{
    flags.assign(cellCount(), false);
    for (unsigned i = 0; i < cellCount(); ++i)
        flags[i] = checkIfWidgetIsShown(i);
}

void cQvBoxSizer::restoreShownWidgets(const std::vector<bool>& flags)
{
    for (size_t i = 0; i < items.size(); ++i) {
        cQvBoxSizerVirtual* widget = items[i].widget;
        if (widget == nullptr)
            continue;
        if (i < flags.size() && !flags[i])
            widget->boxSizerVirtualHideWidget();
        else
            widget->boxSizerVirtualShowWidget();
    }
}

void cQvBoxSizer::setOffset(int left, int top, int right, int bottom)
{
    offsetLeft = left;
    offsetTop = top;
    offsetRight = right;
    offsetBottom = bottom;
}

void cQvBoxSizer::setGrowableDefaults(bool rows, bool cols)
{
    rowsGrowableByDefault = rows;
    colsGrowableByDefault = cols;
    rowIsGrowable.assign(rowIsGrowable.size(), rows);
    colIsGrowable.assign(colIsGrowable.size(), cols);
}

void cQvBoxSizer::setRowIsGrowable(unsigned row, bool flag)
{
    if (row < rowIsGrowable.size())
        rowIsGrowable[row] = flag;
}

void cQvBoxSizer::setColIsGrowable(unsigned col, bool flag)
{
    if (col < colIsGrowable.size())
        colIsGrowable[col] = flag;
}

bool cQvBoxSizer::checkHasGrowableRows() const
{
    return std::find(rowIsGrowable.begin(), rowIsGrowable.end(), true) != rowIsGrowable.end();
}

bool cQvBoxSizer::checkHasGrowableCols() const
{
    return std::find(colIsGrowable.begin(), colIsGrowable.end(), true) != colIsGrowable.end();
}

void cQvBoxSizer::setCellAlignment(unsigned row, unsigned col, int alignment)
{
    if (cQvBoxSizerItem* cell = getItem(row, col))
        cell->cellAlignment = alignment;
}

bool cQvBoxSizer::updateLayout(int width, int height, int maxWidth, int maxHeight, bool force)
{
    if (width == lastWidth && height == lastHeight && !force)
        return false;
    lastWidth = width;
    lastHeight = height;
    if (nbOfCols == 0 || nbOfRows == 0)
        return false;

    rowHeights.assign(nbOfRows, 0);
    colWidths.assign(nbOfCols, 0);
    std::vector<int> fixedRowHeights(nbOfRows, 0);
    std::vector<int> fixedColWidths(nbOfCols, 0);
    std::vector<char> rowShown(nbOfRows, 0);
    std::vector<char> colShown(nbOfCols, 0);
    for (unsigned r = 0; r < nbOfRows; ++r) {
        for (unsigned c = 0; c < nbOfCols; ++c) {
            const cQvBoxSizerItem& cell = items[r * nbOfCols + c];
            if (cell.widget == nullptr ||
                !cell.widget->boxSizerVirtualCheckWidgetIsVisibleToSizer())
                continue;
            int w = 0;
            int h = 0;
            cell.widget->boxSizerVirtualGetWidgetMinimumSize(w, h);
            w = static_cast<int>(w * cell.widthWeight);
            colWidths[c] = std::max(colWidths[c], w);
            rowHeights[r] = std::max(rowHeights[r], h);
            if (!cell.widget->boxSizerVirtualCheckIsScrollableHor())
                fixedColWidths[c] = std::max(fixedColWidths[c], w);
            if (!cell.widget->boxSizerVirtualCheckIsScrollableVer())
                fixedRowHeights[r] = std::max(fixedRowHeights[r], h);
            rowShown[r] = colShown[c] = 1;
        }
    }
    if (uniformCellSize) {
        const int tallest = std::max(0, *std::max_element(rowHeights.begin(), rowHeights.end()));
        const int widest = std::max(0, *std::max_element(colWidths.begin(), colWidths.end()));
        rowHeights.assign(nbOfRows, tallest);
        colWidths.assign(nbOfCols, widest);
        rowShown.assign(nbOfRows, 1);
        colShown.assign(nbOfCols, 1);
    }

    int shownCols = 0, growCols = 0, shownRows = 0, growRows = 0;
    for (unsigned c = 0; c < nbOfCols; ++c) {
        shownCols += colShown[c];
        growCols += colShown[c] && colIsGrowable[c];
    }
    for (unsigned r = 0; r < nbOfRows; ++r) {
        shownRows += rowShown[r];
        growRows += rowShown[r] && rowIsGrowable[r];
    }
    if (shownCols == 0 || shownRows == 0)
        return true;

    const cShare shareX = distributeSpace(width, offsetLeft + offsetRight, colWidths,
                                          fixedColWidths, shownCols, growCols, maxColPadding);
    const cShare shareY = distributeSpace(height, offsetTop + offsetBottom, rowHeights,
                                          fixedRowHeights, shownRows, growRows, maxRowPadding);
    usedHeight = finalSizes(rowHeights, rowShown, rowIsGrowable, offsetTop + offsetBottom, shareY,
                            maxHeight);
    usedWidth =
        finalSizes(colWidths, colShown, colIsGrowable, offsetLeft + offsetRight, shareX, maxWidth);

    int y = offsetTop;
    for (unsigned r = 0; r < nbOfRows; ++r) {
        int x = offsetLeft;
        for (unsigned c = 0; c < nbOfCols; ++c) {
            placeItem(r, c, x, y, std::max(colWidths[c], 1), std::max(rowHeights[r], 1), shareX.pad,
                      shareY.pad);
            x += colWidths[c];
        }
        y += rowHeights[r];
    }
    return true;
}

void cQvBoxSizer::placeItem(unsigned row, unsigned col, int x, int y, int width, int height,
                            int padX, int padY)
{
    cQvBoxSizerItem& cell = items[row * nbOfCols + col];
    cQvBoxSizerVirtual* widget = cell.widget;
    if (widget == nullptr)
        return;
    // Sizes handed to an item never drop below one pixel.
    const auto resize = [widget, padX, padY](int ix, int iy, int iw, int ih) {
        widget->boxSizerVirtualResizeWidget(ix + padX, iy + padY, std::max(iw - 2 * padX, 1),
                                            std::max(ih - 2 * padY, 1));
    };
    if (!widget->boxSizerVirtualCheckWidgetIsVisibleToSizer()) {
        widget->boxSizerVirtualHideWidget();
    } else {
        widget->boxSizerVirtualShowWidget();
        if (cell.cellAlignment == qvSystemSettings::cell_align_center ||
            cell.cellAlignment == qvSystemSettings::cell_align_fill_hor_center_ver) {
            int maxW = 0;
            int maxH = 0;
            widget->boxSizerVirtualGetWidgetMaximumSize(maxW, maxH);
            int ix = x;
            int iy = y;
            if (cell.cellAlignment == qvSystemSettings::cell_align_center && maxW > 0 &&
                maxW < width)
                ix += (width - maxW) / 2;
            if (maxH > 0 && maxH < height)
                iy += (height - maxH) / 2;
            resize(ix, iy, width, height);
        } else {
            // An item in earlier cells of this row covers them together with this one.
            const cQvBoxSizerItem* first = nullptr;
            int totalWidth = width;
            for (unsigned c = 0; c < col; ++c) {
                const cQvBoxSizerItem& earlier = items[row * nbOfCols + c];
                if (earlier.widget != widget)
                    continue;
                if (first == nullptr)
                    first = &earlier;
                totalWidth += colWidths[c];
            }
            if (first != nullptr)
                resize(first->cellX, first->cellY, totalWidth, height);
            else
                resize(x, y, width, height);
        }
    }
    cell.cellX = x;
    cell.cellY = y;
}

void cQvBoxSizer::computeMinimumSize(int& width, int& height, bool includeHidden) const
{
    std::vector<int> rows(nbOfRows, 0);
    std::vector<int> cols(nbOfCols, 0);
    for (unsigned r = 0; r < nbOfRows; ++r) {
        for (unsigned c = 0; c < nbOfCols; ++c) {
            const cQvBoxSizerItem& cell = items[r * nbOfCols + c];
            if (cell.widget == nullptr ||
                (!includeHidden && !cell.widget->boxSizerVirtualCheckWidgetIsVisibleToSizer()))
                continue;
            int w = 0;
            int h = 0;
            cell.widget->boxSizerVirtualGetWidgetMinimumSize(w, h);
            cols[c] = std::max(cols[c], static_cast<int>(w * cell.widthWeight));
            rows[r] = std::max(rows[r], h);
        }
    }
    width = std::accumulate(cols.begin(), cols.end(), 0) + offsetLeft + offsetRight;
    height = std::accumulate(rows.begin(), rows.end(), 0) + offsetTop + offsetBottom;
}

bool cQvBoxSizer::setFocusForTraversal(int& counter, bool forward, bool& found, bool flag)
{
    const cQvBoxSizerVirtual* previous = nullptr;
    const unsigned count = cellCount();
    for (unsigned step = 0; step < count; ++step) {
        const unsigned i = forward ? step : count - 1 - step;
        cQvBoxSizerVirtual* widget = items[i].widget;
        const bool sameAsPrevious = widget == previous;
        previous = widget;
        if (widget == nullptr || sameAsPrevious)
            continue;
        if (widget->boxSizerVirtualSetFocusForTraversal(counter, forward, found, flag))
            return true;
    }
    return false;
}
