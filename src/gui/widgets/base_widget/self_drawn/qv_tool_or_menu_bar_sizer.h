// The layout of the tool and menu bar: blocks of entries between separators arranged as
// a vertical tool column, a horizontal tool row or a wrapped grid, hiding entries by
// priority when space runs short. Widget toolkit core.
#pragma once

#include <vector>

#include "gui/widgets/base_widget/self_drawn/qv_tool_or_menu_bar_item.h"

namespace sidebarMenu
{

// One group of entries between two separators. Entries are not owned.
class cQvToolOrMenuBarSizerBlock
{
public:
    // Raises values below 1 to 1.
    void setNbOfRowCols(int rows, int cols);

    // Entries neither permanently nor temporarily hidden.
    int getShownSize() const;
    int getNotPremanentlyHiddenSize() const;
    // Clears every temporary hide and widens [minPriority, maxPriority] by the priorities
    // of the entries not permanently hidden.
    void showAllTemporarylyHidden(int& minPriority, int& maxPriority);
    // Hides the shown entries of that priority; true when one was hidden.
    bool hideAnotherButton(int priority);
    // Largest priority among the shown entries; false when none is shown.
    bool getLargestShownPriority(int& priority) const;
    // Shows hidden entries, smallest priority first, while whole priority groups fit into
    // capacity places.
    void refillUpTo(int capacity);

    // Placing; padX and padY are the bar's paddings, buttonWidth x buttonHeight the cell.
    // Vertical: rows start at padX, y is the first row and becomes the last row.
    void updateButtonPositionVertical(int padX, int padY, int buttonWidth, int buttonHeight,
                                      int& y);
    // One row at padY; x advances past every placed entry.
    void updateButtonPositionHorizontalSingleRow(int padX, int padY, int buttonWidth,
                                                 int buttonHeight, int& x);
    // Rows from padY starting at x; returns the x of the rightmost placed entry (x when
    // nothing was placed).
    int updateButtonPositionHorizontalMultiRow(int padX, int padY, int buttonWidth,
                                               int buttonHeight, int x);

    std::vector<cQvToolOrMenuBarItem*> entries;
    // At least one entry is shown by the layout; only such blocks take space and a gap.
    bool flagHasShownEntries = false;
    int nbOfRows = 1;
    int nbOfCols = 1;

private:
    void hideHiddenEntries();
};

// GUI thread only. Sizes are pixels; BW x BH is the button size (the largest entry
// minimum). Nothing fails: an empty sizer lays out nothing.
class cQvToolOrMenuBarSizer
{
public:
    void resetPadding();

    void pushMenuEntry(cQvToolOrMenuBarItem* entry);
    // Starts a new, empty block.
    void pushSeparator();
    // Removes every block (entries are not deleted) and forgets the last layout.
    void clear();

    // The bar's layout request: with fixedHeight the height becomes BH + 6 and is written
    // back; paddings shrink for a bar narrower or lower than a button plus 10, then
    // layoutSizer runs. True when the entries were placed anew.
    bool layoutBar(int width, int& height, int buttonWidth, int buttonHeight, bool fixedHeight,
                   bool force);
    // False when the size equals the last one and force is false.
    bool layoutSizer(int width, int height, int buttonWidth, int buttonHeight, bool force);
    void updateButtonPosition(bool vertical, int buttonWidth, int buttonHeight);

    // The extent of the last layout.
    void getOptimumSize(int& width, int& height, int buttonWidth, int buttonHeight) const;
    // The available size rounded down to whole buttons (at least one).
    void getOptimumSizeForAvailable(int& width, int& height, int availableWidth,
                                    int availableHeight, int buttonWidth, int buttonHeight) const;
    // One column (vertical) or one row of every entry not permanently hidden.
    void getBestSize(int& width, int& height, bool vertical, int buttonWidth,
                     int buttonHeight) const;
    // Rows and columns of entryCount buttons that best fit the aspect of width x height.
    static void computeNbOfRowsAndCols(int entryCount, int buttonWidth, int buttonHeight, int width,
                                       int height, int& rows, int& cols);

    int getShownSize() const;
    int getNotPremanentlyHiddenSize() const;
    void showAllTemporarylyHidden(int& minPriority, int& maxPriority);
    // Hides every shown entry of maxPriority; maxPriority becomes the largest priority
    // still shown (0 when none). True when an entry was hidden.
    bool hideAnotherButton(int& maxPriority);
    // Vertical arrangement: the widest block row, at most nbOfCols.
    int getMaxNbOfCols(int width, int height, int nbOfCols);
    // Vertical arrangement: sets each block's grid for cols columns; returns the total of
    // rows and the height they need.
    int getRequiredNbOfRows(int nbOfCols, int buttonHeight, int& height);
    // Horizontal arrangement: rows per block.
    int getMaxNbOfRows(int height, int buttonHeight);
    // Horizontal arrangement: sets each block's grid for rows rows; returns the total of
    // columns and the width they need.
    int getRequiredNbOfCols(int nbOfRows, int buttonWidth, int& width);
    void showMaxNbOfColButtons(int nbOfCols);

    const std::vector<cQvToolOrMenuBarSizerBlock>& getBlocks() const { return blocks; }

    std::vector<cQvToolOrMenuBarSizerBlock> blocks;
    int nbOfButtonRows = 0;
    int nbOfButtonCols = 0;
    int verticalPadding = 4;    // above the first row and below each row
    int horizontalPadding = 4;  // left of the first column and right of each column
    int separatorGap = 8;       // between two blocks that show entries
    int lastWidth = 0;
    int lastHeight = 0;
    bool flagVertical = false;
    bool flagHorizontal = false;  // wins over flagVertical

private:
    int countBlocksWithShownEntries() const;
    void layoutVertical(int width, int height, int buttonWidth, int buttonHeight, int minPriority,
                        int maxPriority);
    void layoutHorizontal(int width, int height, int buttonWidth, int buttonHeight, int minPriority,
                          int maxPriority);
};

}  // namespace sidebarMenu
