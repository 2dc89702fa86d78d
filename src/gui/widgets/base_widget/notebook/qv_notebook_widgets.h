// cQvNotebookWidgets: one page of the self-drawn notebook as its tab strip keeps it: label,
// page widget, flags, tab serial, widths, the tab's close and detach buttons, and the
// painting of the tab. Widget toolkit (generic over the back-end types).
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "gui/widgets/base_widget/core/qv_system_settings_types.h"

namespace qv3::qvNotebook
{

// Command ids of the self-drawn notebook's buttons and delayed actions. Fixed numbers.
enum notebook_button_command : long
{
    command_previous_page = 10606,
    command_next_page = 10607,
    command_select_tab_under_pointer = 10608,
    command_show_page_menu = 10609,
    command_close_button = 10610,
    command_detach_button = 10611,
    command_close_pending_pages = 10612,
    command_detach_pending_pages = 10613,
    // 11500 + i: show page i (the page lists of the menus).
    command_show_page = 11500
};

// Predefined bitmap ids of the tab strip.
enum notebook_bitmap : unsigned
{
    bitmap_close_tab = 71,
    bitmap_close_tab_small = 72,
    bitmap_detach_tab_small = 74,
    bitmap_previous_page = 87,
    bitmap_next_page = 88,
    bitmap_detach_tab = 162
};

// The close or detach button of one tab. Before its command goes out it writes its tab's
// serial into the strip's sender slot and clears it afterwards, so the notebook acts on
// the tab the button belongs to, whether it was clicked or fired by a key.
template <class tBitmapButton>
class cQvNotebookTabButton : public tBitmapButton
{
public:
    template <class tWidget, class tString>
    cQvNotebookTabButton(tWidget* strip, unsigned bitmapId, const tString& toolTip, long id,
                         unsigned serial, std::optional<unsigned>* senderSlot)
        : tBitmapButton(strip, bitmapId, toolTip, id), tabSerial(serial), sender(senderSlot)
    {}

    unsigned getTabSerial() const { return tabSerial; }

    void on_leftUp(int x, int y) override
    {
        withSender([&] { tBitmapButton::on_leftUp(x, y); });
    }
    bool on_keyDown(qvSystemSettings::key_code_type key, const std::string& text) override
    {
        bool taken = false;
        withSender([&] { taken = tBitmapButton::on_keyDown(key, text); });
        return taken;
    }

private:
    // The handler of the command may delete this button and even the strip: only the
    // slot, checked through the strip's life token, is touched afterwards.
    template <class tAction>
    void withSender(tAction action)
    {
        std::optional<unsigned>* slot = sender;
        const auto alive = this->getHostWidget()->getLifeToken();
        *slot = tabSerial;
        action();
        if (!alive.expired())
            *slot = std::nullopt;
    }

    unsigned tabSerial;
    std::optional<unsigned>* sender;
};

// tWidget: the back-end widget class; tString: the text type; tDrawContext: the strip's
// buffered drawing context; tBitmapButton: the window-less image button. The record owns
// its two buttons (window-less children of the strip): copies carry none, moving hands
// them over, and the destructor deletes them. GUI thread only.
template <class tWidget, class tString, class tDrawContext, class tBitmapButton>
class cQvNotebookWidgets
{
public:
    using tTabButton = cQvNotebookTabButton<tBitmapButton>;

    cQvNotebookWidgets() = default;
    cQvNotebookWidgets(tWidget* page, const tString& text, unsigned bitmap)
        : label(text), widget(page), bitmapId(bitmap)
    {}
    cQvNotebookWidgets(const cQvNotebookWidgets& other) { copyData(other); }
    cQvNotebookWidgets& operator=(const cQvNotebookWidgets& other)
    {
        if (this != &other) {
            destroyButtons();
            copyData(other);
        }
        return *this;
    }
    cQvNotebookWidgets(cQvNotebookWidgets&& other) noexcept
    {
        copyData(other);
        takeButtons(other);
    }
    cQvNotebookWidgets& operator=(cQvNotebookWidgets&& other) noexcept
    {
        if (this != &other) {
            destroyButtons();
            copyData(other);
            takeButtons(other);
        }
        return *this;
    }
    ~cQvNotebookWidgets() { destroyButtons(); }

    void destroyButtons()
    {
        delete detachButton;
        detachButton = nullptr;
        delete closeButton;
        closeButton = nullptr;
    }

    // The buttons the tab's flags ask for, new; the detach button only while the
    // application shows detach buttons. Their commands name this tab's serial.
    void createButtons(tWidget* strip, int S, bool smallIcons, std::optional<unsigned>* senderSlot)
    {
        destroyButtons();
        if (closable) {
            closeButton =
                new tTabButton(strip, smallIcons ? bitmap_close_tab_small : bitmap_close_tab,
                               tString("Close Tab"), command_close_button, tabSerial, senderSlot);
            sizeButton(*closeButton, S);
        }
        if (detachable && strip->systemSettings().flagShowDetachButtons) {
            detachButton =
                new tTabButton(strip, smallIcons ? bitmap_detach_tab_small : bitmap_detach_tab,
                               tString("Detach Tab"), command_detach_button, tabSerial, senderSlot);
            sizeButton(*detachButton, S);
        }
    }

    // Text width and tab width in the strip's font: the text, S for each of the bitmap,
    // the detach and the close button, and 10 pixels at the screen scale.
    void computeWidths(tWidget& strip, int S)
    {
        int w = 0;
        int h = 0;
        strip.getWidgetTextExtent(std::string(label), w, h);
        textWidth = w;
        tabWidth = textWidth + (bitmapId != 0 ? S : 0) + (detachButton != nullptr ? S : 0) +
                   (closable ? S : 0) +
                   static_cast<int>(strip.getApplicationRoot().getScreenScaleFactor() * 10);
    }

    // One tab with its left edge at x, which is stored and then advanced by the tab
    // width: the face, a raised edge (light on the right, dark on the left and top) and
    // the content.
    void drawTabClassic(tDrawContext& dc, int& left, int top, int height, int textY, unsigned face,
                        unsigned light, unsigned dark, int S)
    {
        x = left;
        const int w = tabWidth;
        dc.setDcPenTransparent();
        dc.setDcBrush(face);
        dc.dRectangle(x + 1, top + 2, w - 2, height);
        dc.setDcPen(light);
        dc.dLine(x + w - 1, top + 3, x + w - 1, height);
        dc.dLine(x + w - 3, top + 1, x + w - 1, top + 3);
        dc.setDcPen(dark);
        dc.dLine(x, top + 3, x, height);
        dc.dLine(x + 2, top + 1, x, top + 3);
        dc.dLine(x + 2, top + 1, x + w - 3, top + 1);
        int contentX = x;
        drawButtons(dc, contentX, height, textY, S);
        left += w;
    }

    // Bitmap, label and the places of the detach and close buttons (drawn later with the
    // strip's window-less children).
    void drawButtons(tDrawContext& dc, int& left, int height, int textY, int S)
    {
        const int x = left;
        const unsigned textColour = dc.getThemeColour(
            enabled ? qvSystemSettings::color_grid_text : qvSystemSettings::color_disabled_text);
        int position = x + 5;
        if (bitmapId != 0) {
            const unsigned ink =
                enabled ? 0u : dc.getThemeColour(qvSystemSettings::color_disabled_text);
            dc.dBitmapChangeColors(bitmapId, ink, 0xFFFFFF, x + 5, height - S, S, S);
            position = x + S + 7;
        }
        dc.dcTextColour = textColour;
        dc.dText(label, position, textY);
        position += textWidth + 3;
        const int buttonY = (height - S) / 2 + 2;
        if (detachButton != nullptr) {
            detachButton->resizeWidget(position, buttonY, S, S);
            position += S + 2;
        }
        if (closeButton != nullptr)
            closeButton->resizeWidget(position, buttonY, S, S);
        left = position;
    }

    tString label;
    tString tooltip;
    tWidget* widget = nullptr;  // not owned
    bool closable = false;
    bool detachable = false;
    bool enabled = true;
    unsigned tabSerial = 0;
    unsigned bitmapId = 0;
    int textWidth = 1;
    int tabWidth = 11;
    // Left edge in strip coordinates, scroll offset included.
    int x = 0;
    tTabButton* detachButton = nullptr;
    tTabButton* closeButton = nullptr;

private:
    void copyData(const cQvNotebookWidgets& other)
    {
        label = other.label;
        tooltip = other.tooltip;
        widget = other.widget;
        closable = other.closable;
        detachable = other.detachable;
        enabled = other.enabled;
        tabSerial = other.tabSerial;
        bitmapId = other.bitmapId;
        textWidth = other.textWidth;
        tabWidth = other.tabWidth;
        x = other.x;
    }
    void takeButtons(cQvNotebookWidgets& other)
    {
        detachButton = std::exchange(other.detachButton, nullptr);
        closeButton = std::exchange(other.closeButton, nullptr);
    }
    static void sizeButton(tTabButton& button, int S)
    {
        button.setWidgetMinimumSize(S, S);
        button.setWidgetMaximumSize(S, S);
        button.resizeWidget(0, 0, S, S);
        button.boxSizerVirtualShowWidget();
    }
};

}  // namespace qv3::qvNotebook
