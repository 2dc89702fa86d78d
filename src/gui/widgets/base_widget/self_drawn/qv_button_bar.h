// cQvButtonBar: a row or column of buttons laid out by a grid, optionally packed against
// the far end by an expander, with separators, a fixed button size, show and hide by
// command id and the default-button and focus rules of button rows. Widget toolkit
// (generic over the back-end widget, drawing context and button types).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/widgets/base_widget/core/qv_box_sizer.h"
#include "gui/widgets/base_widget/self_drawn/qv_button_common.h"
#include "gui/widgets/base_widget/self_drawn/qv_button_vector.h"
#include "gui/widgets/base_widget/text_and_menus/qv_menu_entry.h"
#include "gui/widgets/base_widget/self_drawn/qv_placeholder.h"
#include "gui/widgets/base_widget/core/qv_system_settings_types.h"

// tWidget is the back-end widget class the bar is made of, tParent the class of its
// parent, tButton the button class: a native button (a child widget of the bar) or a
// window-less image button the bar draws. Expanders and separators are window-less
// placeholders of tWidget::alienWidget. Commands of the buttons reach the bar and go on
// to its first ancestor that does not pass commands on; the bar never handles a command
// itself. GUI thread only; ids no button has change nothing. The GTK back end includes
// gtk/qv_button_bar_gtk.h, which brings the window-less and drawing types the bar needs.
template <class tWidget, class tParent, class tString, class tDrawContext, class tButton>
class cQvButtonBar : public cQvButtonCommon<tParent, tWidget, tDrawContext>,
                     public cQvButtonVector<tString, tButton>
{
    using tCommon = cQvButtonCommon<tParent, tWidget, tDrawContext>;
    using tPlaceholder = cQvPlaceholder<tWidget, typename tWidget::alienWidget, tDrawContext>;

public:
    cQvButtonBar(tParent* parent, bool horizontal, bool alignedToFarEnd)
        : tCommon(parent), flagHorizontal(horizontal), flagAlignedToFarEnd(alignedToFarEnd)
    {
        this->setWidgetLabel("Button Bar");
        this->registerEventHandlers(true, false, false, false, true, true);
    }
    // The buttons, separators and expanders go with the widget's children.
    ~cQvButtonBar() override { std::vector<tButton*>::clear(); }

    // Building. Each button is a child of the bar named after its text; with bitmap id 0
    // a button without image.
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
    // With a drop-down menu (an image button is resized for it).
    tButton* pushButton(const char* const* xpmData, const tString& text, long commandId,
                        const qv3::cQvMenuEntry& menu)
    {
        tButton* button = pushButton(xpmData, text, commandId);
        button->setMenuEvents(menu);
        return button;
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
    // A growable cell that takes the spare room.
    void pushExpander()
    {
        createSizer();
        const unsigned index = addLine();
        if (flagHorizontal)
            this->boxSizer->setColIsGrowable(index, true);
        else
            this->boxSizer->setRowIsGrowable(index, true);
        this->boxSizer->addManagedWidget(new tPlaceholder(this, "expander"));
    }
    // 10 pixels of empty space besides the cell spacing.
    void pushSeparator()
    {
        createSizer();
        const unsigned index = addLine();
        if (flagHorizontal)
            this->boxSizer->setColIsGrowable(index, false);
        else
            this->boxSizer->setRowIsGrowable(index, false);
        auto* separator = new tPlaceholder(this, "separator");
        separator->setWidgetMinimumSize(10, 10);
        this->boxSizer->addManagedWidget(separator);
    }
    // Deletes every button, separator and expander; the grid starts again empty.
    void removeAllItems()
    {
        if (this->boxSizer) {
            this->boxSizer->clear();
            initialiseSizer(*this->boxSizer);
        }
        this->removeAllButtonsImpl();
        this->deleteAllChildren();
    }

    // The grid, made on first need: 0 x 0 cells, not growable by default, 5 pixels
    // between cells, offsets 3 on every side.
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
    // One row (true) or one column of all cells; later pushes keep the orientation given
    // at construction.
    void setFlagHorizontal(bool horizontal)
    {
        if (!this->boxSizer)
            return;
        const unsigned cells = this->boxSizer->nbOfRows * this->boxSizer->nbOfCols;
        if (horizontal)
            this->boxSizer->rearrangeSizer(1, cells);
        else
            this->boxSizer->rearrangeSizer(cells, 1);
    }
    // Enabling lays out a pending change; disabling forgets it.
    void setFlagEnableLayout(bool enable)
    {
        flagEnableLayout = enable;
        if (!enable)
            flagLayoutPending = false;
        else if (flagLayoutPending)
            this->generateLayout();
    }
    bool getFlagEnableLayout() const { return flagEnableLayout; }

    // True when the visibility changed; the bar is laid out again (at once while layout
    // is enabled, else when it is enabled again).
    bool showButton(long id, bool show) { return layoutAfter(this->showButtonImpl(id, show)); }
    bool showAllButtons(bool show) { return layoutAfter(this->showAllButtonsImpl(show)); }
    bool showButtons(const std::vector<long>& ids)
    {
        return layoutAfter(this->showButtonsImpl(ids));
    }

    // A new image for the button; false when there is no such button or the id is the
    // one it shows. The image button keeps its face rectangle.
    bool initButtonBitmap(long id, const char* const* xpmData, unsigned bitmapId)
    {
        return initButtonBitmap(this->findButton(id), xpmData, bitmapId);
    }
    bool initButtonBitmap(tButton* button, const char* const* xpmData, unsigned bitmapId)
    {
        if (button == nullptr || button->getBitmapId() == bitmapId)
            return false;
        if constexpr (requires { button->initBitmap(xpmData, bitmapId); }) {
            const auto face = button->getButtonRectangle();
            button->initBitmap(xpmData, bitmapId);
            button->setButtonRectangle(face.x, face.y, face.width, face.height);
        }
        if (buttonWidth > 0 && buttonHeight > 0) {
            button->setWidgetMinimumSize(buttonWidth, buttonHeight);
            button->setWidgetMaximumSize(buttonWidth, buttonHeight);
        }
        return true;
    }

    // The buffered pattern without background copying: the window-less children paint
    // themselves; native buttons are drawn by the toolkit below.
    void on_display() override
    {
        if (!this->flagRedrawRequired) {
            this->drawBufferedBitmap();
            return;
        }
        tDrawContext dc(this, false);
        dc.initWithBackgroundColour(this->bgStyle, this->getWidgetBackgroundColour());
        this->drawAlienWidgets(dc, 0, 0);
    }
    void on_commandEvent(long id) override
    {
        if (id == 0)
            return;
        id = this->checkShowPopupMenu(id);
        if (id != 0)
            this->commandEventFromChild(id);
    }
    using tWidget::enableWidget;
    // Enables or disables the bar's widget and redraws it with its children.
    void enableWidget(bool enable)
    {
        tWidget::enableWidget(enable);
        this->redrawRequired(true, true);
    }
    void on_enableWidget(bool enable, qvSystemSettings::cursor_type) override
    {
        this->enableAllButtons(enable);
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

    // One more column (row) for one more item; its index.
    unsigned addLine()
    {
        cQvBoxSizer* sizer = createSizer();
        if (flagHorizontal) {
            if (sizer->nbOfRows == 0)
                sizer->setNumberOfRows(1);
            sizer->setNumberOfCols(sizer->nbOfCols + 1);
            return sizer->nbOfCols - 1;
        }
        if (sizer->nbOfCols == 0)
            sizer->setNumberOfCols(1);
        sizer->setNumberOfRows(sizer->nbOfRows + 1);
        return sizer->nbOfRows - 1;
    }

    tButton* pushButtonImpl(tButton* button, const tString& text)
    {
        button->setWidgetLabel(text);
        button->boxSizerVirtualShowWidget();
        if (buttonWidth > 0 && buttonHeight > 0) {
            button->setWidgetMinimumSize(buttonWidth, buttonHeight);
            button->setWidgetMaximumSize(buttonWidth, buttonHeight);
        }
        if (!this->boxSizer) {
            createSizer();
            if (flagAlignedToFarEnd)
                pushExpander();
        }
        addLine();
        this->boxSizer->addManagedWidget(button);
        this->push_back(button);
        return button;
    }

    bool layoutAfter(bool changed)
    {
        if (!changed)
            return false;
        if (flagEnableLayout)
            this->generateLayout();
        else
            flagLayoutPending = true;
        return true;
    }

    bool flagHorizontal;
    bool flagAlignedToFarEnd;
    bool flagEnableLayout = true;
    bool flagLayoutPending = true;
    int buttonWidth = 0;
    int buttonHeight = 0;
};
