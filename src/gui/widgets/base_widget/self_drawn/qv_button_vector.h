// cQvButtonVector: the buttons of a button bar in push order, every operation keyed by
// command id; the default-button and focus rules of button rows. Widget toolkit core.
#pragma once

#include <algorithm>
#include <vector>

#include "gui/widgets/base_widget/text_and_menus/qv_menu_entry.h"

// tButton needs the layout-item interface (cQvBoxSizerVirtual), the command id `eventId`,
// its drop-down menu `menuEvents`, label(), setFlagEnabled, setFlagChecked,
// getFlagChecked, setFlagDefault, getFlagDefault, setMenuEvents, setToolTipText and
// getWidgetScreenPosition; window-less image buttons add their own enabled state, hover
// flags and initBitmap, which the vector uses where they exist. The buttons are children of the bar widget; the vector owns them only
// in removeAllButtonsImpl. A command id that no button has gives false, 0, an empty text
// or none and changes nothing. GUI thread only.
template <class tString, class tButton>
class cQvButtonVector : public std::vector<tButton*>
{
public:
    std::vector<tButton*>& buttons() { return *this; }

    // The first button with the command id, or none.
    tButton* findButton(long id) const
    {
        for (tButton* button : *this)
            if (button->eventId == id)
                return button;
        return nullptr;
    }
    bool checkButtonExists(long id) const { return findButton(id) != nullptr; }
    // Whether it is the default is not tested.
    tButton* getDefaultButton(long id) const { return findButton(id); }
    qv3::cQvMenuEntry* findButtonMenu(long id) const
    {
        tButton* button = findButton(id);
        return button != nullptr ? &button->menuEvents : nullptr;
    }

    void enableButton(long id, bool enable)
    {
        if (tButton* button = findButton(id))
            button->setFlagEnabled(enable);
    }
    // A window-less button answers with its own enabled state (as a layout item it always
    // counts as enabled).
    bool getFlagButtonEnabled(long id) const
    {
        tButton* button = findButton(id);
        if (button == nullptr)
            return false;
        if constexpr (requires { button->getFlagEnabled(); })
            return button->getFlagEnabled();
        else
            return button->boxSizerVirtualGetFlagEnabled();
    }
    // The same as enableButton.
    void enableMenuEntry(long id, bool enable) { enableButton(id, enable); }
    void setFlagChecked(long id, bool check)
    {
        if (tButton* button = findButton(id))
            button->setFlagChecked(check);
    }
    bool getFlagChecked(long id) const
    {
        tButton* button = findButton(id);
        return button != nullptr && button->getFlagChecked();
    }

    // Operations on the drop-down menu of the button with the id; nothing (false) when
    // there is no such button.
    bool findOutIsChecked(long id, long entryId, bool& checked) const
    {
        const qv3::cQvMenuEntry* menu = findButtonMenu(id);
        return menu != nullptr && menu->findOutIsChecked(static_cast<int>(entryId), checked);
    }
    void enableMenuEntry(long id, long entryId, bool enable)
    {
        if (qv3::cQvMenuEntry* menu = findButtonMenu(id))
            menu->enableMenuEntry(static_cast<int>(entryId), enable);
    }
    void checkMenuEntry(long id, long entryId, bool check)
    {
        if (qv3::cQvMenuEntry* menu = findButtonMenu(id))
            menu->checkMenuEntry(static_cast<int>(entryId), check);
    }
    void enableMenuAndItems(long id, bool enable)
    {
        if (qv3::cQvMenuEntry* menu = findButtonMenu(id))
            menu->enableMenuAndItems(enable);
    }
    void uncheckMenuEntries(long id)
    {
        if (qv3::cQvMenuEntry* menu = findButtonMenu(id))
            menu->uncheckMenuEntries();
    }
    // The button's drop-down menu becomes a copy of menu (whose children are the entries).
    void setMenuEvents(long id, const qv3::cQvMenuEntry& menu)
    {
        if (tButton* button = findButton(id))
            button->setMenuEvents(menu);
    }
    void setButtonTooltip(long id, const tString& text)
    {
        if (tButton* button = findButton(id))
            button->setToolTipText(text);
    }
    // Image buttons load the predefined bitmap; buttons without images ignore it.
    void setItemBitmap(long id, unsigned bitmapId)
    {
        tButton* button = findButton(id);
        if (button == nullptr)
            return;
        if constexpr (requires { button->initBitmap(nullptr, bitmapId); })
            button->initBitmap(nullptr, bitmapId);
    }
    // Where the button's menu opens: its screen position, below the button.
    bool getButtonPositionForMenu(long id, int& x, int& y) const
    {
        tButton* button = findButton(id);
        if (button == nullptr)
            return false;
        button->getWidgetScreenPosition(x, y);
        y += button->height;
        return true;
    }
    // Image buttons lose their hover and pressed looks.
    void resetFlagsMouseOver()
    {
        for (tButton* button : *this)
            clearHover(button);
    }
    void psb() {}
    void enableAllButtons(bool) {}
    // True when there is no such button.
    bool getFlagButtonShown(long id) const
    {
        tButton* button = findButton(id);
        return button == nullptr || button->boxSizerVirtualCheckWidgetIsVisibleToSizer();
    }
    tString getLabel(long id) const
    {
        tButton* button = findButton(id);
        return button != nullptr ? tString(button->label()) : tString();
    }

    // False when there is no such button or it is already in that state.
    bool showButtonImpl(long id, bool show)
    {
        tButton* button = findButton(id);
        if (button == nullptr || button->boxSizerVirtualCheckWidgetIsVisibleToSizer() == show)
            return false;
        setShown(button, show);
        return true;
    }
    // Every button shown or hidden, unchecked and enabled.
    bool showAllButtonsImpl(bool show)
    {
        for (tButton* button : *this) {
            setShown(button, show);
            button->setFlagChecked(false);
            button->setFlagEnabled(true);
        }
        return true;
    }
    bool showButtonsImpl(const std::vector<long>& ids)
    {
        showAllButtonsImpl(false);
        for (long id : ids)
            showButtonImpl(id, true);
        return true;
    }

    void checkButtonActivation()
    {
        for (tButton* button : *this)
            button->checkButtonActivation();
    }
    // The id, after offering it to the buttons (native buttons decline).
    long checkShowPopupMenu(long id)
    {
        for (tButton* button : *this)
            if (button->checkShowPopupMenu(id))
                break;
        return id;
    }

    // Focus to the button with the id when it is enabled and visible to the sizer.
    bool setFocusToButton(long id)
    {
        tButton* button = findButton(id);
        if (button == nullptr || !checkIsCandidate(button))
            return false;
        button->boxSizerVirtualSetFocusToWidget();
        return true;
    }
    // Focus to the first enabled and visible button; its id, 0 when there is none.
    long setFocusToAnyButton()
    {
        for (tButton* button : *this) {
            if (checkIsCandidate(button)) {
                button->boxSizerVirtualSetFocusToWidget();
                return button->eventId;
            }
        }
        return 0;
    }

    // Marks exactly one button as the default: among the enabled and visible buttons, a
    // focused one wins over the one with the id. False, and nothing changes, when none
    // qualifies.
    bool setDefaultButton(long id)
    {
        tButton* candidate = nullptr;
        for (tButton* button : *this) {
            if (!checkIsCandidate(button))
                continue;
            if (button->boxSizerVirtualCheckWidgetHasFocus()) {
                candidate = button;
                id = button->eventId;
            } else if (button->eventId == id) {
                candidate = button;
            }
        }
        if (candidate == nullptr)
            return false;
        markDefault(candidate);
        return true;
    }
    // Keeps the last marked enabled and visible button as the default; without one the
    // first enabled and visible button becomes it. Its id, 0 when there is none.
    long setDefaultToAnyButton()
    {
        long markedId = 0;
        bool marked = false;
        for (tButton* button : *this) {
            if (checkIsCandidate(button) && button->getFlagDefault()) {
                markedId = button->eventId;
                marked = true;
            }
        }
        if (marked) {
            setDefaultButton(markedId);
            return markedId;
        }
        for (tButton* button : *this) {
            if (checkIsCandidate(button)) {
                markDefault(button);
                return button->eventId;
            }
        }
        return 0;
    }
    // The command id of the first button marked default; 0 when none is.
    long getDefaultButtonEventId() const
    {
        for (tButton* button : *this)
            if (button->getFlagDefault())
                return button->eventId;
        return 0;
    }

    // Deletes every button and empties the vector.
    void removeAllButtonsImpl()
    {
        std::vector<tButton*> old;
        old.swap(*this);
        for (tButton* button : old)
            delete button;
    }

    // Every button gets the largest minimum width (at least 1) + 20 and the largest
    // minimum height (at least 1) as minimum and maximum size, and that size in place.
    void makeSureButtonsHaveIdenticalSize()
    {
        if (this->empty())
            return;
        int width = 1;
        int height = 1;
        for (tButton* button : *this) {
            int w = 0;
            int h = 0;
            button->boxSizerVirtualGetWidgetMinimumSize(w, h);
            width = std::max(width, w);
            height = std::max(height, h);
        }
        width += 20;
        for (tButton* button : *this) {
            button->setWidgetMinimumSize(width, height);
            button->setWidgetMaximumSize(width, height);
            int x = 0;
            int y = 0;
            int w = 0;
            int h = 0;
            button->boxSizerVirtualGetWidgetPositionAndSize(x, y, w, h);
            button->boxSizerVirtualResizeWidget(x, y, width, height);
        }
    }

private:
    static bool checkIsCandidate(tButton* button)
    {
        return button->boxSizerVirtualGetFlagEnabled() &&
               button->boxSizerVirtualCheckWidgetIsVisibleToSizer();
    }
    void markDefault(tButton* chosen)
    {
        // Unmark first: a native default mark is one per window.
        for (tButton* button : *this)
            if (button != chosen && button->getFlagDefault())
                button->setFlagDefault(false);
        chosen->setFlagDefault(true);
    }
    static void setShown(tButton* button, bool show)
    {
        if (show)
            button->boxSizerVirtualShowWidget();
        else
            button->boxSizerVirtualHideWidget();
        clearHover(button);
    }
    static void clearHover(tButton* button)
    {
        if constexpr (requires { button->setFlagMouseOver(false); }) {
            button->setFlagMouseOver(false);
            button->setFlagClicked(false);
        }
    }
};
