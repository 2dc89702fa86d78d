// cQvButtonBar: a row or column of buttons laid out by a grid, optionally packed against
// the far end; the button row of every dialog. Widget toolkit core (generic over the
// back-end widget and button types).
#pragma once

#include <string>
#include <vector>

#include "gui/widgets/base_widget/qv_box_sizer.h"
#include "gui/widgets/base_widget/qv_button_vector.h"
#include "gui/widgets/base_widget/qv_system_settings_types.h"

// tWidget is the back-end widget class the bar is made of, tParent the class of its
// parent, tButton the button class (a child widget of the bar). Commands of the buttons
// reach the bar and go on to its first ancestor that does not pass commands on; the bar
// never handles a command itself. GUI thread only.
template <class tWidget, class tParent, class tString, class tDrawContext, class tButton>
class cQvButtonBar : public tWidget, public cQvButtonVector<tString, tButton>
{
public:
    cQvButtonBar(tParent* parent, bool horizontal, bool alignedToFarEnd)
        : tWidget(parent, 0, 0, 1, 1, 0, qvSystemSettings::border_none, 0),
          flagHorizontal(horizontal),
          flagAlignedToFarEnd(alignedToFarEnd)
    {
        this->setWidgetLabel("Button Bar");
        this->registerEventHandlers(true, false, false, false, true, true);
    }
    ~cQvButtonBar() override = default;

    // Building. Each button is a child of the bar named after its text.
    tButton* pushButton(unsigned bitmapId, const tString& text, long commandId)
    {
        tButton* button = bitmapId != 0 ? new tButton(this, bitmapId, text, commandId)
                                        : new tButton(this, text, commandId);
        return pushButtonImpl(button, text);
    }
    tButton* pushButton(const char* const* xpmData, const tString& text, long commandId)
    {
        return pushButtonImpl(new tButton(this, xpmData, text, commandId), text);
    }
    tButton* pushButton(const tString& text, long commandId)
    {
        return pushButtonImpl(new tButton(this, text, commandId), text);
    }
    // The flag and the group are not used: the button is enabled.
    tButton* pushMenuEntry(unsigned bitmapId, const tString& text, long commandId, bool /*flag*/,
                           int /*group*/)
    {
        return pushButton(bitmapId, text, commandId);
    }

    // The grid, made on first need: 0 x 0 cells, not growable by default, 5 pixels of
    // padding in both directions, offsets 3 on every side.
    cQvBoxSizer* createSizer()
    {
        if (!this->boxSizer) {
            auto* sizer = new cQvBoxSizer();
            initialiseSizer(*sizer);
            this->setBoxSizer(sizer);
        }
        return this->boxSizer.get();
    }
    void setSizerOffset(int left, int top, int right, int bottom)
    {
        createSizer()->setOffset(left, top, right, bottom);
    }
    // Fixed size of the buttons pushed later; used only when both are greater than 0.
    void setButtonSize(int width, int height)
    {
        buttonWidth = width;
        buttonHeight = height;
    }
    // The grid's minimum size; 0 x 0 without a grid.
    void getWidgetMinimumSize(int& width, int& height) const
    {
        width = 0;
        height = 0;
        if (this->boxSizer)
            this->boxSizer->computeMinimumSize(width, height, false);
    }
    void boxSizerVirtualGetWidgetMinimumSize(int& width, int& height) const override
    {
        getWidgetMinimumSize(width, height);
    }
    void getWidgetOptimumSize(int& width, int& height, int /*availableWidth*/,
                              int /*availableHeight*/) override
    {
        getWidgetMinimumSize(width, height);
    }

    // True when the visibility changed; the bar is laid out again.
    bool showButton(long id, bool show)
    {
        const bool changed = this->showButtonImpl(id, show);
        if (changed)
            this->generateLayout();
        return changed;
    }
    bool showAllButtons(bool show)
    {
        const bool changed = this->showAllButtonsImpl(show);
        if (changed)
            this->generateLayout();
        return changed;
    }

    void on_commandEvent(long id) override
    {
        if (id == 0)
            return;
        id = this->checkShowPopupMenu(id);
        if (id != 0)
            this->commandEventFromChild(id);
    }

    bool getFlagHorizontal() const { return flagHorizontal; }
    bool getFlagAlignedToFarEnd() const { return flagAlignedToFarEnd; }

private:
    static void initialiseSizer(cQvBoxSizer& sizer)
    {
        sizer.setGrowableDefaults(false, false);
        sizer.maxRowPadding = 5;
        sizer.maxColPadding = 5;
        sizer.setOffset(3, 3, 3, 3);
    }

    // A new column (row) in the grid for one more item.
    void addCell(cQvBoxSizerVirtual* item)
    {
        cQvBoxSizer* sizer = createSizer();
        if (flagHorizontal) {
            if (sizer->nbOfRows == 0)
                sizer->setNumberOfRows(1);
            sizer->setNumberOfCols(sizer->nbOfCols + 1);
        } else {
            if (sizer->nbOfCols == 0)
                sizer->setNumberOfCols(1);
            sizer->setNumberOfRows(sizer->nbOfRows + 1);
        }
        sizer->addManagedWidget(item);
    }

    tButton* pushButtonImpl(tButton* button, const tString& text)
    {
        button->setWidgetLabel(text);
        button->boxSizerVirtualShowWidget();
        if (buttonWidth > 0 && buttonHeight > 0) {
            button->setWidgetMinimumSize(buttonWidth, buttonHeight);
            button->setWidgetMaximumSize(buttonWidth, buttonHeight);
        }
        addCell(button);
        this->push_back(button);
        return button;
    }

    bool flagHorizontal;
    bool flagAlignedToFarEnd;
    int buttonWidth = 0;
    int buttonHeight = 0;
};
