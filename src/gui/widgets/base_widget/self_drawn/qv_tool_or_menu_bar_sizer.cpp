// The layout of the tool and menu bar. Widget toolkit core.
#include "gui/widgets/base_widget/self_drawn/qv_tool_or_menu_bar_sizer.h"

#include <algorithm>
#include <cmath>

namespace sidebarMenu
{

namespace
{

int ceilDivide(int a, int b)
{
    if (b <= 0)
        return a;
    return (a + b - 1) / b;
}

}  // namespace

// ---- block --------------------------------------------------------------------------------

void cQvToolOrMenuBarSizerBlock::setNbOfRowCols(int rows, int cols)
{
    nbOfRows = std::max(1, rows);
    nbOfCols = std::max(1, cols);
}

int cQvToolOrMenuBarSizerBlock::getShownSize() const
{
    int count = 0;
    for (const cQvToolOrMenuBarItem* entry : entries)
        if (entry->checkIsShown())
            ++count;
    return count;
}

int cQvToolOrMenuBarSizerBlock::getNotPremanentlyHiddenSize() const
{
    int count = 0;
    for (const cQvToolOrMenuBarItem* entry : entries)
        if (!entry->flagPermanentlyHidden)
            ++count;
    return count;
}

void cQvToolOrMenuBarSizerBlock::showAllTemporarylyHidden(int& minPriority, int& maxPriority)
{
    flagHasShownEntries = false;
    for (cQvToolOrMenuBarItem* entry : entries) {
        entry->flagTemporarilyHidden = false;
        if (entry->flagPermanentlyHidden)
            continue;
        flagHasShownEntries = true;
        maxPriority = std::max(maxPriority, entry->hidePriority);
        minPriority = std::min(minPriority, entry->hidePriority);
    }
}

bool cQvToolOrMenuBarSizerBlock::hideAnotherButton(int priority)
{
    bool hidden = false;
    for (cQvToolOrMenuBarItem* entry : entries) {
        if (entry->checkIsShown() && entry->hidePriority == priority) {
            entry->flagTemporarilyHidden = true;
            hidden = true;
        }
    }
    flagHasShownEntries = getShownSize() > 0;
    return hidden;
}

bool cQvToolOrMenuBarSizerBlock::getLargestShownPriority(int& priority) const
{
    bool found = false;
    for (const cQvToolOrMenuBarItem* entry : entries) {
        if (!entry->checkIsShown())
            continue;
        if (!found || entry->hidePriority > priority)
            priority = entry->hidePriority;
        found = true;
    }
    return found;
}

void cQvToolOrMenuBarSizerBlock::refillUpTo(int capacity)
{
    for (;;) {
        const int shown = getShownSize();
        int smallest = 1000000;
        bool anyHidden = false;
        for (const cQvToolOrMenuBarItem* entry : entries) {
            if (entry->flagTemporarilyHidden && !entry->flagPermanentlyHidden) {
                anyHidden = true;
                smallest = std::min(smallest, entry->hidePriority);
            }
        }
        if (!anyHidden)
            return;
        int withSmallest = 0;
        for (const cQvToolOrMenuBarItem* entry : entries)
            if (entry->flagTemporarilyHidden && !entry->flagPermanentlyHidden &&
                entry->hidePriority == smallest)
                ++withSmallest;
        if (shown + withSmallest > capacity)
            return;
        for (cQvToolOrMenuBarItem* entry : entries)
            if (entry->flagTemporarilyHidden && entry->hidePriority == smallest)
                entry->flagTemporarilyHidden = false;
    }
}

void cQvToolOrMenuBarSizerBlock::hideHiddenEntries()
{
    for (cQvToolOrMenuBarItem* entry : entries)
        if (!entry->checkIsShown())
            entry->toolOrMenuBarItemHide();
}

void cQvToolOrMenuBarSizerBlock::updateButtonPositionVertical(int padX, int padY, int buttonWidth,
                                                              int buttonHeight, int& y)
{
    hideHiddenEntries();
    int x = padX;
    int inRow = 0;
    for (cQvToolOrMenuBarItem* entry : entries) {
        if (!entry->checkIsShown())
            continue;
        if (inRow >= nbOfCols) {
            x = padX;
            y += buttonHeight + padY;
            inRow = 0;
        }
        entry->toolOrMenuBarItemPlace(x, y, buttonWidth, buttonHeight);
        x += buttonWidth + padX;
        ++inRow;
    }
}

void cQvToolOrMenuBarSizerBlock::updateButtonPositionHorizontalSingleRow(int padX, int padY,
                                                                         int buttonWidth,
                                                                         int buttonHeight, int& x)
{
    hideHiddenEntries();
    for (cQvToolOrMenuBarItem* entry : entries) {
        if (!entry->checkIsShown())
            continue;
        int width = 0;
        int height = 0;
        entry->toolOrMenuBarItemGetMinimumSize(width, height);
        // Entries are at least square.
        width = std::max(std::min(width, buttonWidth), buttonHeight);
        entry->toolOrMenuBarItemPlace(x, padY, width, buttonHeight);
        x += width + padX;
    }
}

int cQvToolOrMenuBarSizerBlock::updateButtonPositionHorizontalMultiRow(int padX, int padY,
                                                                       int buttonWidth,
                                                                       int buttonHeight, int x)
{
    hideHiddenEntries();
    const int startX = x;
    int rightmost = x;
    int y = padY;
    int inRow = 0;
    for (cQvToolOrMenuBarItem* entry : entries) {
        if (!entry->checkIsShown())
            continue;
        if (inRow >= nbOfCols) {
            x = startX;
            y += buttonHeight + padY;
            inRow = 0;
        }
        entry->toolOrMenuBarItemPlace(x, y, buttonWidth, buttonHeight);
        rightmost = std::max(rightmost, x);
        x += buttonWidth + padX;
        ++inRow;
    }
    return rightmost;
}

// ---- sizer --------------------------------------------------------------------------------

void cQvToolOrMenuBarSizer::resetPadding()
{
    verticalPadding = 4;
    horizontalPadding = 4;
    separatorGap = 8;
}

void cQvToolOrMenuBarSizer::pushMenuEntry(cQvToolOrMenuBarItem* entry)
{
    if (blocks.empty())
        blocks.emplace_back();
    blocks.back().entries.push_back(entry);
}

void cQvToolOrMenuBarSizer::pushSeparator()
{
    blocks.emplace_back();
}

void cQvToolOrMenuBarSizer::clear()
{
    blocks.clear();
    nbOfButtonRows = 0;
    nbOfButtonCols = 0;
    lastWidth = 0;
    lastHeight = 0;
}

bool cQvToolOrMenuBarSizer::layoutBar(int width, int& height, int buttonWidth, int buttonHeight,
                                      bool fixedHeight, bool force)
{
    if (fixedHeight)
        height = buttonHeight + 6;
    resetPadding();
    if (height < buttonHeight + 10)
        verticalPadding = std::max(0, (height - buttonHeight) / 2);
    if (width < buttonWidth + 10)
        horizontalPadding = std::max(0, (width - buttonWidth) / 2);
    return layoutSizer(width, height, buttonWidth, buttonHeight, force);
}

bool cQvToolOrMenuBarSizer::layoutSizer(int width, int height, int buttonWidth, int buttonHeight,
                                        bool force)
{
    if (width == lastWidth && height == lastHeight && !force)
        return false;
    lastWidth = width;
    lastHeight = height;

    const bool vertical = (flagVertical || width <= height) && !flagHorizontal;
    int minPriority = 10000;
    int maxPriority = 0;
    showAllTemporarylyHidden(minPriority, maxPriority);
    if (vertical)
        layoutVertical(width, height, buttonWidth, buttonHeight, minPriority, maxPriority);
    else
        layoutHorizontal(width, height, buttonWidth, buttonHeight, minPriority, maxPriority);
    updateButtonPosition(vertical, buttonWidth, buttonHeight);
    return true;
}

void cQvToolOrMenuBarSizer::layoutVertical(int width, int height, int buttonWidth, int buttonHeight,
                                           int minPriority, int maxPriority)
{
    if (buttonWidth == 0)
        buttonWidth = 20;
    const int nbOfCols = std::max(1, width / std::max(1, buttonWidth + horizontalPadding));
    for (;;) {
        const int cols = getMaxNbOfCols(width, height, nbOfCols);
        int needed = 0;
        getRequiredNbOfRows(cols, buttonHeight, needed);
        if (needed < height)
            break;
        // The gaps go before any entry does.
        if (separatorGap != 0) {
            separatorGap = 0;
            continue;
        }
        if (maxPriority > minPriority && hideAnotherButton(maxPriority))
            continue;
        break;
    }
    showMaxNbOfColButtons(nbOfCols);
}

void cQvToolOrMenuBarSizer::layoutHorizontal(int width, int height, int buttonWidth,
                                             int buttonHeight, int minPriority, int maxPriority)
{
    for (;;) {
        const int rows = getMaxNbOfRows(height, buttonHeight);
        int needed = 0;
        getRequiredNbOfCols(rows, buttonWidth, needed);
        if (needed < width)
            return;
        if (maxPriority > minPriority && hideAnotherButton(maxPriority))
            continue;
        return;
    }
}

void cQvToolOrMenuBarSizer::updateButtonPosition(bool vertical, int buttonWidth, int buttonHeight)
{
    const int padX = horizontalPadding;
    const int padY = verticalPadding;
    if (vertical) {
        int y = padY;
        for (cQvToolOrMenuBarSizerBlock& block : blocks) {
            block.updateButtonPositionVertical(padX, padY, buttonWidth, buttonHeight, y);
            if (block.flagHasShownEntries)
                y += buttonHeight + padY + separatorGap;
        }
    } else if (nbOfButtonRows == 1) {
        int x = padX;
        for (cQvToolOrMenuBarSizerBlock& block : blocks) {
            block.updateButtonPositionHorizontalSingleRow(padX, padY, buttonWidth, buttonHeight, x);
            if (block.flagHasShownEntries)
                x += separatorGap;
        }
    } else {
        int x = padX;
        for (cQvToolOrMenuBarSizerBlock& block : blocks) {
            const int rightmost = block.updateButtonPositionHorizontalMultiRow(
                padX, padY, buttonWidth, buttonHeight, x);
            if (block.flagHasShownEntries)
                x = rightmost + buttonWidth + padX + separatorGap;
        }
    }
}

void cQvToolOrMenuBarSizer::getOptimumSize(int& width, int& height, int buttonWidth,
                                           int buttonHeight) const
{
    width = horizontalPadding + (buttonWidth + horizontalPadding) * nbOfButtonCols;
    height = (buttonHeight + 2 * verticalPadding) * nbOfButtonRows;
}

void cQvToolOrMenuBarSizer::getOptimumSizeForAvailable(int& width, int& height, int availableWidth,
                                                       int availableHeight, int buttonWidth,
                                                       int buttonHeight) const
{
    const int cellWidth = std::max(1, buttonWidth + horizontalPadding);
    const int cellHeight = std::max(1, buttonHeight + 2 * verticalPadding);
    width = horizontalPadding +
            cellWidth * std::max(1, (availableWidth - horizontalPadding) / cellWidth);
    height = cellHeight * std::max(1, availableHeight / cellHeight);
}

void cQvToolOrMenuBarSizer::getBestSize(int& width, int& height, bool vertical, int buttonWidth,
                                        int buttonHeight) const
{
    const int count = getNotPremanentlyHiddenSize();
    if (vertical) {
        width = buttonWidth + 2 * horizontalPadding;
        height = verticalPadding + count * (buttonHeight + verticalPadding);
    } else {
        width = horizontalPadding + count * (buttonWidth + horizontalPadding);
        height = buttonHeight + 2 * verticalPadding;
    }
}

void cQvToolOrMenuBarSizer::computeNbOfRowsAndCols(int entryCount, int buttonWidth,
                                                   int buttonHeight, int width, int height,
                                                   int& rows, int& cols)
{
    rows = entryCount;
    cols = 1;
    if (width <= 0)
        width = 1;
    if (height <= 0)
        height = 1;
    if (entryCount <= 0)
        return;
    const auto rowsFor = [entryCount](int columns) {
        return std::max(1, ceilDivide(entryCount, columns));
    };
    const auto ratio = [buttonWidth, buttonHeight](int columns, int rowCount) {
        return static_cast<double>(buttonWidth) * columns /
               (static_cast<double>(buttonHeight) * rowCount);
    };
    cols = std::max(1, ceilDivide(entryCount * buttonHeight, height));
    rows = rowsFor(cols);
    const double target = static_cast<double>(width) / height;
    double current = ratio(cols, rows);
    double previous = current;
    bool stepped = false;
    while (current < target) {
        previous = current;
        ++cols;
        rows = rowsFor(cols);
        current = ratio(cols, rows);
        stepped = true;
    }
    // On equal distance the larger column count stays.
    if (stepped && std::fabs(current - target) > std::fabs(previous - target)) {
        --cols;
        rows = rowsFor(cols);
    }
}

int cQvToolOrMenuBarSizer::getShownSize() const
{
    int count = 0;
    for (const cQvToolOrMenuBarSizerBlock& block : blocks)
        count += block.getShownSize();
    return count;
}

int cQvToolOrMenuBarSizer::getNotPremanentlyHiddenSize() const
{
    int count = 0;
    for (const cQvToolOrMenuBarSizerBlock& block : blocks)
        count += block.getNotPremanentlyHiddenSize();
    return count;
}

void cQvToolOrMenuBarSizer::showAllTemporarylyHidden(int& minPriority, int& maxPriority)
{
    for (cQvToolOrMenuBarSizerBlock& block : blocks)
        block.showAllTemporarylyHidden(minPriority, maxPriority);
}

bool cQvToolOrMenuBarSizer::hideAnotherButton(int& maxPriority)
{
    bool hidden = false;
    for (cQvToolOrMenuBarSizerBlock& block : blocks)
        if (block.hideAnotherButton(maxPriority))
            hidden = true;
    int largest = 0;
    bool any = false;
    for (const cQvToolOrMenuBarSizerBlock& block : blocks) {
        int priority = 0;
        if (block.getLargestShownPriority(priority)) {
            largest = any ? std::max(largest, priority) : priority;
            any = true;
        }
    }
    maxPriority = any ? largest : 0;
    return hidden;
}

int cQvToolOrMenuBarSizer::countBlocksWithShownEntries() const
{
    int count = 0;
    for (const cQvToolOrMenuBarSizerBlock& block : blocks)
        if (block.flagHasShownEntries)
            ++count;
    return count;
}

int cQvToolOrMenuBarSizer::getMaxNbOfCols(int /*width*/, int /*height*/, int nbOfCols)
{
    int cols = 0;
    for (const cQvToolOrMenuBarSizerBlock& block : blocks)
        if (block.flagHasShownEntries)
            cols = std::max(cols, std::min(block.getShownSize(), nbOfCols));
    nbOfButtonCols = cols;
    return cols;
}

int cQvToolOrMenuBarSizer::getRequiredNbOfRows(int nbOfCols, int buttonHeight, int& height)
{
    int totalRows = 0;
    for (cQvToolOrMenuBarSizerBlock& block : blocks) {
        if (!block.flagHasShownEntries)
            continue;
        const int shown = block.getShownSize();
        const int rows = std::max(1, ceilDivide(shown, std::max(1, nbOfCols)));
        block.setNbOfRowCols(rows, ceilDivide(shown, rows));
        totalRows += block.nbOfRows;
    }
    height = verticalPadding + totalRows * (buttonHeight + verticalPadding) +
             (countBlocksWithShownEntries() - 1) * separatorGap;
    height = std::max(1, height);
    nbOfButtonRows = totalRows;
    return totalRows;
}

int cQvToolOrMenuBarSizer::getMaxNbOfRows(int height, int buttonHeight)
{
    int rows = 0;
    for (const cQvToolOrMenuBarSizerBlock& block : blocks) {
        if (!block.flagHasShownEntries)
            continue;
        const int shown = block.getShownSize();
        if (shown <= rows)
            continue;
        if (verticalPadding + shown * (buttonHeight + verticalPadding) < height)
            rows = shown;
        else
            rows = std::max(rows, std::max(1, (height - verticalPadding) /
                                                  std::max(1, buttonHeight + verticalPadding)));
    }
    nbOfButtonRows = rows;
    nbOfButtonCols = rows;
    return rows;
}

int cQvToolOrMenuBarSizer::getRequiredNbOfCols(int nbOfRows, int buttonWidth, int& width)
{
    int totalCols = 0;
    for (cQvToolOrMenuBarSizerBlock& block : blocks) {
        if (!block.flagHasShownEntries)
            continue;
        const int shown = block.getShownSize();
        const int cols = std::max(1, ceilDivide(shown, std::max(1, nbOfRows)));
        block.setNbOfRowCols(ceilDivide(shown, cols), cols);
        totalCols += block.nbOfCols;
    }
    width = horizontalPadding + totalCols * (buttonWidth + horizontalPadding) +
            (countBlocksWithShownEntries() - 1) * separatorGap;
    width = std::max(1, width);
    return totalCols;
}

void cQvToolOrMenuBarSizer::showMaxNbOfColButtons(int nbOfCols)
{
    for (cQvToolOrMenuBarSizerBlock& block : blocks) {
        if (!block.flagHasShownEntries)
            continue;
        block.nbOfCols = std::max(1, nbOfCols);
        block.refillUpTo(block.nbOfCols * block.nbOfRows);
    }
}

}  // namespace sidebarMenu
