// cQvBitmapButton: the window-less image button of tool bars, bitmap-button bars and the
// tool and menu bar: an image, a glyph or XPM data on a themed face, a drop-down mark for
// buttons with a menu and a greyed image when disabled. Widget toolkit (generic over the
// host widget, window-less base, string, drawing context and bitmap types).
#pragma once

#include <string>

#include "gui/widgets/base_widget/self_drawn/qv_button.h"
#include "gui/widgets/base_widget/self_drawn/qv_button_geometry.h"
#include "gui/widgets/base_widget/core/qv_gui_base.h"

// Adds to cQvButton what an image needs; the text is the tool tip. tBitmap offers
// createFromBitmapId(root, id, greyed, colour), createFromXpmData(root, xpm, greyed,
// colour), getWidth(), getHeight() and checkHasPixels(). GUI thread only.
template <class tWidget, class tAlien, class tString, class tDrawContext, class tBitmap>
class cQvBitmapButton : public cQvButton<tWidget, tAlien, tString, tDrawContext>
{
    using tButton = cQvButton<tWidget, tAlien, tString, tDrawContext>;

public:
    // Predefined bitmap id 41 is the drop-down mark.
    static constexpr unsigned dropDownMarkId = 41;

    cQvBitmapButton(tWidget* host, const char* const* xpm, const tString& toolTip, long id)
        : tButton(host, toolTip, id)
    {
        finishConstruction(toolTip);
        initBitmap(xpm, 0);
    }
    cQvBitmapButton(tWidget* host, unsigned bitmap, const tString& toolTip, long id)
        : tButton(host, toolTip, id)
    {
        finishConstruction(toolTip);
        initBitmap(nullptr, bitmap);
    }
    // No image.
    cQvBitmapButton(tWidget* host, const tString& toolTip, long id) : tButton(host, toolTip, id)
    {
        finishConstruction(toolTip);
        this->registerEventHandlers(true, true, true, true, true, true);
    }
    ~cQvBitmapButton() override = default;

    // With XPM data the image comes from it (bitmap id 0), otherwise from the predefined
    // bitmap; recomputes the split part, the sizes and the face.
    void initBitmap(const char* const* xpm, unsigned bitmap)
    {
        auto& root = this->getApplicationRoot();
        auto& settings = this->systemSettings();
        flagChoice = false;
        bool split = false;
        if (xpm != nullptr) {
            this->bitmapId = 0;
            normalBitmap.createFromXpmData(root, xpm, false, 0xFFFFFF);
            disabledBitmap.createFromXpmData(root, xpm, true, settings.getSystemColor(27));
        } else {
            this->bitmapId = bitmap;
            normalBitmap.createFromBitmapId(root, bitmap, false, 0);
            disabledBitmap.createFromBitmapId(root, bitmap, true, settings.getSystemColor(10));
            flagGlyph = root.checkUsesGlyphIcon(bitmap, flagChoice, split);
            if (!flagGlyph)
                flagChoice = split = false;
        }
        if (xpm != nullptr)
            flagGlyph = false;
        this->flagSplitButton = split;
        this->splitButtonSize = getWidthIncreaseForMenuEvents();
        defineButtonMinimumSize(settings.getSystemMetric(qvSystemSettings::metric_button_height));
    }

    int getWidthIncreaseForMenuEvents() const
    {
        return cQvButtonGeometry::getWidthIncreaseForMenuEvents(
            this->getScreenScaleFactor(), flagGlyph && (flagChoice || this->flagSplitButton));
    }

    void defineButtonMinimumSize(int themeButtonSize)
    {
        int w = 0;
        int h = 0;
        cQvButtonGeometry::computeBitmapButtonMinimumSize(
            normalBitmap.checkHasPixels(), normalBitmap.getWidth(), normalBitmap.getHeight(),
            themeButtonSize, getWidthIncreaseForMenuEvents(), w, h);
        this->setWidgetMinimumSize(w, h);
        this->setWidgetMaximumSize(w + 4, h + 4);
        this->buttonRect = cQvButtonGeometry::computeBitmapButtonRectangle(w, h, checkTkOrPlain());
        this->redrawRequired(true, false);
    }

    void on_size(int w, int h) override
    {
        this->buttonRect = cQvButtonGeometry::computeBitmapButtonRectangle(w, h, checkTkOrPlain());
    }

    // A copy of the whole menu; the button becomes as wide as high plus the drop-down
    // increase.
    void setMenuEvents(const qv3::cQvMenuEntry& menu)
    {
        this->menuEvents = menu;
        int w = 0;
        int h = 0;
        cQvButtonGeometry::computeMenuButtonSize(this->minimumHeight,
                                                 getWidthIncreaseForMenuEvents(), w, h);
        this->setWidgetMinimumSize(w, h);
        this->setWidgetMaximumSize(w, h);
    }

    void setFlagToolbarButton(bool flag) { flagToolbarButton = flag; }
    bool getFlagToolbarButton() const { return flagToolbarButton; }
    void releaseFocus() {}
    bool getFlagGlyph() const { return flagGlyph; }
    bool getFlagChoice() const { return flagChoice; }
    const tBitmap& getNormalBitmap() const { return normalBitmap; }
    const tBitmap& getDisabledBitmap() const { return disabledBitmap; }

    void on_displayAlien(tDrawContext& dc, int x, int y) override
    {
        auto& settings = this->systemSettings();
        const int X = x + this->posX;
        const int Y = y + this->posY;
        const double scale = this->getScreenScaleFactor();
        const bool pressed = this->flagClicked || this->flagSplitButtonClicked;
        const bool enabled = this->flagButtonEnabled;
        const bool tkOrPlain = checkTkOrPlain();
        bool face = false;
        bool tk = false;
        if (!tkOrPlain) {
            const unsigned base =
                settings.getSystemColor(settings.checkBackgroundColourIsDefined() ? 10 : 20);
            dc.setDcPen(cQvGuiBase::modifyColor(base, -60));
            if ((enabled && this->flagMouseOver) || this->flagChecked) {
                dc.setDcBrush(cQvGuiBase::modifyColor(base, -20));
                face = true;
            } else {
                dc.setDcBrush(settings.getSystemColor(27));
                face = !flagToolbarButton;
            }
        } else if ((!enabled || this->checkPopupMenuIsShown()) && !this->flagChecked && !pressed) {
            face = false;
        } else {
            const int look = settings.getDrawingStyle();
            unsigned colour = 0;
            if (look >= 10 && look <= 14) {
                if (this->flagMouseOver) {
                    colour = settings.getSystemColor(pressed ? 38 : 39);
                    face = true;
                } else if (pressed) {
                    colour = settings.getSystemColor(39);
                    face = true;
                }
            } else if (this->flagMouseOver || pressed || this->flagChecked) {
                colour = settings.getSystemColor(28);
                face = true;
            }
            if (face) {
                dc.setDcPen(colour);
                dc.setDcBrush(colour);
                tk = true;
            }
        }
        const cQvButtonRectangle active = this->getButtonRectangleActive();
        // The theme's own tool-button face where the theme can paint one.
        bool themed = false;
        auto* host = this->getHostWidget();
        if (settings.getSystemToolBarButtonStyle() != 1 && host != nullptr &&
            ((enabled && this->flagMouseOver) || this->flagChecked ||
             (flagGlyph && (flagChoice || this->flagSplitButton)))) {
            themed = this->getApplicationRoot().getStylePainter().paintToolButton(
                host->getGtkWidget(), host->getDrawableWindow(), dc, enabled, this->flagMouseOver,
                pressed, this->flagChecked, X + active.x, Y + active.y, active.width, active.height,
                host->getWidgetBackgroundColour(), 0);
        }
        if (face && !themed)
            this->dBitmapButtonImpl(dc, X + active.x, Y + active.y, active.width, active.height,
                                    tk);
        if (this->getFlagHasFocus()) {
            dc.setDcPen(settings.getSystemColor(1), 1, 6);
            dc.dBox(X + active.x + 1, Y + active.y + 1, active.width - 2, active.height - 2);
        }
        const int imageWidth = normalBitmap.checkHasPixels() ? normalBitmap.getWidth() : 0;
        const int imageHeight = normalBitmap.checkHasPixels() ? normalBitmap.getHeight() : 0;
        const bool plain = settings.getSystemToolBarButtonStyle() == 1;
        int ox = 0;
        int oy = 0;
        cQvButtonGeometry::computeImageOffset(active, this->buttonRect, imageWidth, imageHeight,
                                              settings.checkUseTkStyleBorders(), plain, ox, oy);
        const cQvButtonRectangle& r = this->buttonRect;
        const int markWidth = static_cast<int>(10 * scale);
        if (flagGlyph && flagChoice) {
            dc.dGlyphIconCenterLeft(dropDownMarkId, X + r.width - markWidth, Y + r.y + r.height / 2,
                                    enabled);
        } else if (flagGlyph && this->flagSplitButton) {
            const cQvButtonRectangle s = this->getButtonRectangleRight();
            dc.dGlyphIconCentered(dropDownMarkId, X + s.x + s.width / 2, Y + s.y + s.height / 2,
                                  enabled);
        }
        if (flagGlyph) {
            int centreX = X + r.x + r.width / 2;
            if (flagChoice || this->flagSplitButton)
                centreX -= markWidth / 2;
            if (dc.dGlyphIconCentered(this->bitmapId, centreX, Y + r.y + r.height / 2, enabled))
                return;
        }
        const tBitmap& image = enabled ? normalBitmap : disabledBitmap;
        if (image.checkHasPixels())
            dc.dBitmap(image, X + ox, Y + oy);
    }

private:
    void finishConstruction(const tString& toolTip)
    {
        flagToolbarButton = true;
        this->setWidgetLabel(toolTip.empty() ? std::string("cQvBitmapButton")
                                             : std::string(toolTip));
        this->setToolTipText(toolTip);
    }
    bool checkTkOrPlain()
    {
        auto& settings = this->systemSettings();
        return settings.checkUseTkStyleBorders() || settings.getSystemToolBarButtonStyle() == 1;
    }

    tBitmap normalBitmap;
    tBitmap disabledBitmap;
    bool flagToolbarButton = true;
    bool flagGlyph = false;   // the image is a glyph of the icon font
    bool flagChoice = false;  // the glyph carries the choice mark
};
