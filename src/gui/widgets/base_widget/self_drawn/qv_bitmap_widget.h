// cQvBitmapWidget: a self-drawn picture, one predefined bitmap (image or icon glyph) or one
// XPM image centred in the widget, 4 pixels larger than the image. Widget toolkit (generic
// over the back-end types).
#pragma once

#include <string>

#include "gui/widgets/base_widget/self_drawn/qv_button_common.h"
#include "gui/widgets/base_widget/self_drawn/qv_label_geometry.h"

// Takes no focus and handles no pointer events. XPM data that give no image leave a 4 x 4
// widget that shows only its background. GUI thread only.
template <class tWidget, class tBase, class tDrawContext, class tBitmap>
class cQvBitmapWidget : public cQvButtonCommon<tWidget, tBase, tDrawContext>
{
    using tCommon = cQvButtonCommon<tWidget, tBase, tDrawContext>;

public:
    cQvBitmapWidget(tWidget* parent, const char* const* xpm) : tCommon(parent)
    {
        create();
        initBitmap(xpm);
    }
    cQvBitmapWidget(tWidget* parent, unsigned bitmapId) : tCommon(parent)
    {
        create();
        initBitmap(bitmapId);
    }
    ~cQvBitmapWidget() override = default;

    void initBitmap(unsigned bitmapId)
    {
        auto& root = this->getApplicationRoot();
        const double glyphSize = root.getGlyphIconFontSize(bitmapId);
        bitmap.createFromBitmapId(root, bitmapId, false, 0);
        setMinimumFromImage(glyphSize);
    }
    void initBitmap(const char* const* xpm)
    {
        bitmap.createFromXpmData(this->getApplicationRoot(), xpm, false, 0xFFFFFF);
        setMinimumFromImage(-1);
    }
    const tBitmap& getBitmap() const { return bitmap; }

    void on_display() override
    {
        if (!this->flagRedrawRequired) {
            this->drawBufferedBitmap();
            return;
        }
        const bool copy = this->checkIfBgHasToBeCopied(this);
        tDrawContext dc(this, copy);
        if (copy)
            dc.estimateBgColour(this);
        dc.initWithBackgroundColour(this->bgStyle, this->getWidgetBackgroundColour());
        if (dc.dGlyphIconCentered(bitmap.getBitmapId(), this->width / 2, this->height / 2, true))
            return;
        if (!bitmap.checkHasPixels())
            return;
        int x = 0;
        int y = 0;
        cQvLabelGeometry::computeBitmapPosition(this->width, this->height, bitmap.getWidth(),
                                                bitmap.getHeight(), x, y);
        dc.dBitmap(bitmap, x, y);
    }
    bool boxSizerVirtualSetFocusForTraversal(int&, bool, bool&, bool) override { return false; }

private:
    void create()
    {
        this->setWidgetLabel("cQvBitmapWidget");
        this->registerEventHandlers(true, false, false, false, false, false);
    }
    void setMinimumFromImage(double glyphSize)
    {
        const bool valid = bitmap.checkHasPixels();
        int w = 0;
        int h = 0;
        cQvLabelGeometry::computeBitmapMinimumSize(valid ? bitmap.getWidth() : 0,
                                                   valid ? bitmap.getHeight() : 0, glyphSize, w, h);
        this->setWidgetMinimumSize(w, h);
        this->redrawRequired(true, false);
    }

    tBitmap bitmap;
};
