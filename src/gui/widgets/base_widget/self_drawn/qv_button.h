// cQvButton: the window-less push button that its host draws and feeds: label, command id,
// drop-down menu with an optional split part, hover, pressed, checked and default looks.
// Widget toolkit (generic over the host widget, window-less base, string and drawing
// context types).
#pragma once

#include <string>

#include "gui/widgets/base_widget/self_drawn/qv_button_common_event_id.h"
#include "gui/widgets/base_widget/self_drawn/qv_button_common_functions.h"
#include "gui/widgets/base_widget/self_drawn/qv_button_geometry.h"
#include "gui/widgets/base_widget/core/qv_global_event_timer.h"
#include "gui/widgets/base_widget/core/qv_system_settings_types.h"

// tWidget is the host widget class, tAlien the window-less widget base (built on a host),
// tString the text type and tDrawContext the host's off-screen drawing context. A click,
// Space or Return delivers the command id through the host's command routing; a disabled
// button never delivers it. GUI thread only.
template <class tWidget, class tAlien, class tString, class tDrawContext>
class cQvButton : public tAlien, public cQvButtonCommonEventId, public cQvButtonCommonFunctions
{
public:
    cQvButton(tWidget* host, const tString& label, long id) : tAlien(host) { create(label, id); }
    cQvButton(tWidget* host, unsigned bitmap, const tString& label, long id)
        : tAlien(host), bitmapId(bitmap)
    {
        create(label, id);
    }
    // The image is used by the bitmap button.
    cQvButton(tWidget* host, const char* const* /*xpm*/, const tString& label, long id)
        : tAlien(host)
    {
        create(label, id);
    }
    ~cQvButton() override = default;

    void create(const tString& text, long id)
    {
        this->setWidgetLabel(text.empty() ? std::string("cQvButton") : std::string(text));
        eventId = id;
        labelText = text;
        flagButtonEnabled = true;
        flagSelected = flagClicked = flagMouseOver = flagChecked = false;
        flagDefaultButton = flagMouseOverSplitButton = flagSplitButtonClicked = false;
        checkedIndex = 0xFFFFFFFFu;
        int textWidth = 0;
        int textHeight = 0;
        if (!text.empty())
            this->getWidgetTextExtent(text, textWidth, textHeight);
        int w = 0;
        int h = 0;
        cQvButtonGeometry::computeButtonMinimumSize(this->getScreenScaleFactor(), text.empty(),
                                                    textWidth, textHeight, w, h);
        this->setWidgetMinimumSize(w, h);
        this->setWidgetMaximumSize(w + 4, h + 4);
        buttonRect = cQvButtonGeometry::computeButtonRectangle(w, h);
        this->registerEventHandlers(true, true, true, true, true, true);
    }

    // ---- accessors ----------------------------------------------------------------------
    const tString& label() const { return labelText; }
    long getEventId() const { return eventId; }
    unsigned getBitmapId() const { return bitmapId; }
    void setBitmapId(unsigned id) { bitmapId = id; }
    bool getFlagEnabled() const { return flagButtonEnabled; }
    bool getFlagSelected() const { return flagSelected; }
    bool getFlagClicked() const { return flagClicked; }
    bool getFlagMouseOver() const { return flagMouseOver; }
    bool getFlagChecked() const { return flagChecked; }
    bool getFlagDefaultButton() const { return flagDefaultButton; }
    bool getFlagMouseOverSplitButton() const { return flagMouseOverSplitButton; }
    bool getFlagSplitButtonClicked() const { return flagSplitButtonClicked; }
    bool getFlagSplitButton() const { return flagSplitButton; }
    int getSplitButtonSize() const { return splitButtonSize; }
    unsigned getCheckedIndex() const { return checkedIndex; }
    void setCheckedIndex(unsigned index) { checkedIndex = index; }
    void setFlagIsSplitButton(bool split, int size)
    {
        flagSplitButton = split;
        splitButtonSize = size;
    }
    void setButtonRectangle(int x, int y, int w, int h) { buttonRect = {x, y, w, h}; }
    void setButtonRectangle() { buttonRect = {6, 6, this->width - 12, this->height - 12}; }
    const cQvButtonRectangle& getButtonRectangle() const { return buttonRect; }
    cQvButtonRectangle getButtonRectangleLeft() const
    {
        return cQvButtonGeometry::getLeftPart(buttonRect, splitButtonSize);
    }
    cQvButtonRectangle getButtonRectangleRight() const
    {
        return cQvButtonGeometry::getRightPart(buttonRect, splitButtonSize);
    }
    cQvButtonRectangle getButtonRectangleActive() const
    {
        return cQvButtonGeometry::getActivePart(buttonRect, flagSplitButton, splitButtonSize,
                                                flagMouseOverSplitButton || flagSplitButtonClicked);
    }
    void setIconSize(int, int) {}
    // The button opens its menu itself on a click.
    bool checkShowPopupMenu(long) const { return false; }
    bool checkIsOverButton(int x, int y) const
    {
        return cQvButtonGeometry::checkIsOverButton(buttonRect, x, y);
    }
    bool checkMouseIsOverSplitButton(int x) const
    {
        return cQvButtonGeometry::checkMouseIsOverSplitButton(buttonRect, flagSplitButton,
                                                              splitButtonSize, x);
    }

    // ---- state setters: a change redraws ----------------------------------------------------
    void setFlagChecked(bool checked) { setAndRedraw(flagChecked, checked, false); }
    void setFlagMouseOver(bool over) { setAndRedraw(flagMouseOver, over, false); }
    void setFlagClicked(bool clicked) { setAndRedraw(flagClicked, clicked, false); }
    void setFlagSelected(bool selected) { setAndRedraw(flagSelected, selected, false); }
    void setDefaultButton(bool isDefault) { setAndRedraw(flagDefaultButton, isDefault, true); }
    // The names the button vector uses for the default mark.
    void setFlagDefault(bool isDefault) { setDefaultButton(isDefault); }
    bool getFlagDefault() const { return flagDefaultButton; }
    // The window-less widget's own enabled flag follows, so a disabled button shows no
    // tool tip.
    void setFlagEnabled(bool enabled)
    {
        this->flagEnabled = enabled;
        if (enabled == flagButtonEnabled)
            return;
        flagButtonEnabled = enabled;
        flagMouseOver = false;
        this->redrawRequired(true, false);
    }
    // Does not change the minimum size.
    void setLabel(const tString& text)
    {
        if (text == labelText)
            return;
        labelText = text;
        this->redrawRequired(true, false);
    }

    // ---- drop-down menu -----------------------------------------------------------------
    bool enableMenuEntry(long id, bool enable)
    {
        if (id == eventId) {
            setFlagEnabled(enable);
            return true;
        }
        return menuEvents.enableMenuEntry(static_cast<int>(id), enable);
    }
    bool findOutIsChecked(long id, bool& checked) const
    {
        return menuEvents.findOutIsChecked(static_cast<int>(id), checked);
    }
    bool checkHasMenuEntries() const { return !menuEvents.children.empty(); }

    // ---- pointer ----------------------------------------------------------------------------
    void on_motion(int x, int y) override
    {
        if (checkIsOverButton(x, y)) {
            if (!this->checkMouseIsOverWidget())
                return;
            const bool overSplit = checkMouseIsOverSplitButton(x);
            if (flagMouseOver && overSplit == flagMouseOverSplitButton)
                return;
            flagMouseOver = true;
            flagMouseOverSplitButton = overSplit;
            this->redrawRequired(true, false);
        } else if (flagMouseOver) {
            flagMouseOver = false;
            flagMouseOverSplitButton = false;
            this->redrawRequired(true, false);
        }
    }
    void on_leftDown(int x, int y) override { pressAt(x, y); }
    // A quick second click presses the button again: no click is lost.
    void on_doubleLeftDown(int x, int y) override { pressAt(x, y); }
    // Shows the pressed look; only a left release can deliver the id.
    void on_rightDown(int x, int y) override { pressAt(x, y); }
    // The command goes out last: its handler may delete the button.
    void on_leftUp(int x, int y) override
    {
        enum
        {
            nothing,
            deliver,
            menu
        } action = nothing;
        if (flagMouseOver && flagButtonEnabled) {
            if (flagSplitButtonClicked) {
                if (checkHasMenuEntries())
                    action = menu;
            } else if (flagClicked) {
                action = flagSplitButton || !checkHasMenuEntries() ? deliver : menu;
            }
        }
        flagClicked = false;
        flagSplitButtonClicked = false;
        if (!checkIsOverButton(x, y)) {
            flagMouseOver = false;
            flagMouseOverSplitButton = false;
        }
        this->redrawRequired(true, false);
        if (action == deliver)
            this->commandEventFromChild(eventId);
        else if (action == menu)
            openMenu();
    }
    void on_leave() override
    {
        if (flagMouseOver || flagMouseOverSplitButton)
            this->redrawRequired(true, false);
        flagMouseOver = flagClicked = flagMouseOverSplitButton = flagSplitButtonClicked = false;
    }
    // Clears hover and pressed looks when the pointer is no longer over the button.
    void checkButtonActivation()
    {
        if (this->checkMouseIsOverWidget())
            return;
        flagMouseOver = flagClicked = flagMouseOverSplitButton = flagSplitButtonClicked = false;
        this->redrawRequired(true, false);
    }
    // The look is settled before the id goes out: its handler may delete the button.
    void on_commandEvent(long id) override
    {
        this->hidePopupMenu();
        const bool belongs = id != 0 && checkEventIdMatches(id);
        checkButtonActivation();
        if (belongs)
            this->commandEventFromChild(id);
    }

    // ---- keys and focus -----------------------------------------------------------------
    // Space and Return deliver the id of an enabled button; a disabled one leaves the key
    // to others.
    bool on_keyDown(qvSystemSettings::key_code_type key, const std::string&) override
    {
        if (key != qvSystemSettings::key_space && key != qvSystemSettings::key_return)
            return false;
        if (!flagButtonEnabled)
            return false;
        this->commandEventFromChild(eventId);
        return true;
    }
    bool on_keyUp(qvSystemSettings::key_code_type, const std::string&, bool) override
    {
        return false;
    }
    void on_focusIn() override { this->redrawRequired(true, true); }
    void on_focusLost() override { this->redrawRequired(true, true); }
    bool boxSizerVirtualSetFocusForTraversal(int& counter, bool forward, bool& clearing,
                                             bool take) override
    {
        return setFocusForButtonTraversal(this, counter, forward, clearing, take);
    }

    // ---- drawing ----------------------------------------------------------------------------
    // A face rectangle with the current pen and brush, by the theme's border style.
    void dBitmapButtonImpl(tDrawContext& dc, int x, int y, int w, int h, bool tkBorder)
    {
        auto& settings = this->systemSettings();
        if (settings.checkUseTkStyleBorders()) {
            dc.dRectangle(x + 1, y + 1, w - 1, h - 1);
            if (tkBorder)
                dc.dTkBorder(x, y, w + 1, h + 1);
        } else if (settings.getSystemToolBarButtonStyle() == 1) {
            dc.dRectangle(x, y, w, h);
        } else {
            dc.enableAntiAliasing(true);
            dc.dRoundedRectangle(x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), 6);
            dc.enableAntiAliasing(false);
        }
    }

    // The plain text face.
    void on_displayAlien(tDrawContext& dc, int x, int y) override
    {
        auto& settings = this->systemSettings();
        const bool pressed = flagClicked || flagSplitButtonClicked;
        const int look = settings.getDrawingStyle();
        if (look >= 10 && look <= 14) {
            if (flagMouseOver)
                dc.setDcBrush(settings.getSystemColor(pressed ? 36 : 37));
            else if (pressed)
                dc.setDcBrush(settings.getSystemColor(37));
        } else {
            const bool highlighted = (flagButtonEnabled && flagMouseOver) || flagDefaultButton;
            dc.setDcBrush(settings.getSystemColor(highlighted ? 29 : 27));
        }
        const int ox = x + this->posX;
        const int oy = y + this->posY;
        if (settings.checkUseTkStyleBorders()) {
            dc.setDcPenTransparent();
            dc.dRectangle(ox + buttonRect.x, oy + buttonRect.y, buttonRect.width,
                          buttonRect.height);
            dc.setDcBrushTransparent();
            dc.dTkBorder(ox + buttonRect.x, oy + buttonRect.y, buttonRect.width, buttonRect.height);
        } else {
            dc.dRectangle(ox + buttonRect.x, oy + buttonRect.y, buttonRect.width,
                          buttonRect.height);
        }
        if (this->getFlagHasFocus()) {
            dc.setDcPen(settings.getSystemColor(1), 1, 6);
            dc.dBox(ox + buttonRect.x + 1, oy + buttonRect.y + 1, buttonRect.width - 2,
                    buttonRect.height - 2);
        }
        int ascent = 0;
        dc.getDcTextAscentHeight(ascent);
        int textWidth = 0;
        int textHeight = 0;
        dc.getDcTextExtent(labelText, textWidth, textHeight);
        int tx = 0;
        int ty = 0;
        cQvButtonGeometry::computeLabelPosition(buttonRect, textWidth, textHeight, ascent, tx, ty);
        dc.dcTextColour = settings.getSystemColor(flagButtonEnabled ? 22 : 15);
        if (look == 13 && pressed) {
            tx += 2;
            ty += 2;
        }
        dc.dText(labelText, ox + buttonRect.x + tx, oy + buttonRect.y + ty);
    }

protected:
    void setAndRedraw(bool& flag, bool value, bool withChildren)
    {
        if (flag == value)
            return;
        flag = value;
        this->redrawRequired(true, withChildren);
    }

    void pressAt(int x, int y)
    {
        on_motion(x, y);
        const bool mainPressed = flagMouseOver && flagButtonEnabled && !flagMouseOverSplitButton;
        const bool splitPressed = flagMouseOver && flagButtonEnabled && flagMouseOverSplitButton;
        if (!this->checkMouseIsOverWidget()) {
            checkButtonActivation();
            return;
        }
        if (mainPressed != flagClicked) {
            flagClicked = mainPressed;
            this->redrawRequired(true, false);
        } else if (splitPressed != flagSplitButtonClicked) {
            flagSplitButtonClicked = splitPressed;
            this->redrawRequired(true, false);
        }
    }

    // Shows the drop-down menu below the button; a chosen id of this button goes up, as
    // the last thing done.
    void openMenu()
    {
        int mx = 0;
        int my = 0;
        this->getWidgetScreenPosition(mx, my);
        my += this->height;
        int chosen = 0;
        if (this->showPopupMenuDialogFlex(menuEvents, mx, my, true, false, chosen)) {
            if (chosen != 0 && checkEventIdMatches(chosen))
                this->commandEventFromChild(chosen);
        } else {
            this->activatePopupMenuFlex(this, menuEvents, mx, my, false, true);
            this->redrawRequired(true, false);
        }
    }

    unsigned checkedIndex = 0xFFFFFFFFu;
    tString labelText;
    bool flagMouseOver = false;
    bool flagButtonEnabled = true;
    bool flagSelected = false;
    bool flagClicked = false;
    bool flagChecked = false;
    bool flagDefaultButton = false;
    bool flagMouseOverSplitButton = false;
    bool flagSplitButtonClicked = false;
    cQvButtonRectangle buttonRect;
    unsigned bitmapId = 0;
    bool flagSplitButton = false;
    int splitButtonSize = 0;
};
