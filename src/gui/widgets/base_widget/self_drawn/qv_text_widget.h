// cQvTextWidget: a self-drawn, read-only label of one or more lines in the widget's font,
// in theme or custom colours, whose minimum size follows the text; a second setter
// shortens the text at its front to fit. Widget toolkit (generic over the back-end types).
#pragma once

#include <string>
#include <vector>

#include "base/text/qv_string.h"
#include "gui/widgets/base_widget/self_drawn/qv_button_common.h"
#include "gui/widgets/base_widget/self_drawn/qv_label_geometry.h"

// Takes no focus, handles no pointer events and ignores commands. Shortening never cuts a
// UTF-8 character. GUI thread only.
template <class tWidget, class tBase, class tString, class tDrawContext>
class cQvTextWidget : public cQvButtonCommon<tWidget, tBase, tDrawContext>
{
    using tCommon = cQvButtonCommon<tWidget, tBase, tDrawContext>;

public:
    // Minimum size of "Xq" until a text is set.
    explicit cQvTextWidget(tWidget* parent) : tCommon(parent)
    {
        labelText = ".";
        setLabel(tString());
        createTextWidget();
    }
    // An empty text is not measured.
    cQvTextWidget(tWidget* parent, const tString& text) : tCommon(parent)
    {
        setLabel(text);
        createTextWidget();
    }
    ~cQvTextWidget() override = default;

    void createTextWidget()
    {
        flagUseCustomColours = false;
        customBackgroundColour = 0;
        customTextColour = 0;
        horizontalOffset = 0;
        this->setWidgetLabel("cQvTextWidget");
        this->registerEventHandlers(true, false, false, false, false, false);
        alignment = 0;
    }

    void setLabel(const tString& text)
    {
        if (text == labelText)
            return;
        labelText = text;
        cQvLabelGeometry::computeLines(labelText, lines);
        int lineHeight = 0;
        this->getWidgetTextHeight(lineHeight);
        int w = 0;
        int h = 0;
        cQvLabelGeometry::computeMinimumSize(labelText, lines, measureFunction(), lineHeight,
                                             flagUseCustomColours, w, h);
        this->setWidgetMinimumSize(w, h);
        this->redrawRequired(true, false);
    }

    // True when the text had to be shortened to fit the current width.
    bool setLabelTruncateFront(const tString& text)
    {
        std::string shown;
        int w = 0;
        int h = 0;
        const bool truncated =
            cQvLabelGeometry::truncateFront(text, this->width, measureFunction(), shown, w, h);
        labelText = tString(shown);
        cQvLabelGeometry::computeLines(labelText, lines);
        if (flagUseCustomColours)
            h += 4;
        this->setWidgetMinimumSize(w, h);
        this->redrawRequired(true, false);
        return truncated;
    }

    // Colours are 0xAABBGGRR; the second flag has no effect.
    void setFlagUseCustomColor(bool use, bool, unsigned background, unsigned text)
    {
        flagUseCustomColours = use;
        customBackgroundColour = background;
        customTextColour = text;
        int w = 0;
        int h = 0;
        this->getWidgetTextExtent(labelText.empty() ? std::string("Xq") : std::string(labelText), w,
                                  h);
        if (use) {
            this->setWidgetBackgroundColour(background);
            h += 4;
        } else {
            this->setWidgetBackgroundColour(this->systemSettings().getSystemColor(20));
        }
        this->setWidgetMinimumSize(this->minimumWidth, h);
    }

    // 1: lines from the top; anything else centres them.
    void setAlignment(int value) { alignment = value; }
    void setHorizontalOffset(int x) { horizontalOffset = x; }
    const tString& getLabel() const { return labelText; }
    const std::vector<qv3::cQvString>& tokens() const { return lines; }
    int getNbOfNonEmptyTokens() const { return cQvLabelGeometry::countNonEmptyLines(lines); }

    void on_display() override
    {
        if (!this->flagRedrawRequired) {
            this->drawBufferedBitmap();
            return;
        }
        const bool copy = !flagUseCustomColours && this->checkIfBgHasToBeCopied(this);
        tDrawContext dc(this, copy);
        if (copy)
            dc.estimateBgColour(this);
        dc.initWithBackgroundColour(this->bgStyle, this->getWidgetBackgroundColour());
        onDisplayImpl(dc);
    }

    void onDisplayImpl(tDrawContext& dc)
    {
        int lineHeight = 0;
        dc.setDcFont(this->fontDescription.empty() ? this->systemSettings().getSystemFont(0)
                                                   : this->fontDescription);
        dc.getDcTextHeight(lineHeight);
        int ascent = 0;
        dc.getDcTextAscentHeight(ascent);
        std::vector<int> baselines;
        cQvLabelGeometry::computeBaselines(lines, this->height, this->minimumHeight, lineHeight,
                                           ascent, alignment == 1, flagUseCustomColours, baselines);
        dc.dcTextColour =
            flagUseCustomColours ? customTextColour : this->systemSettings().getSystemColor(22);
        for (size_t i = 0; i < lines.size(); ++i)
            if (!lines[i].empty())
                dc.dText(lines[i], horizontalOffset, baselines[i]);
    }

    void on_commandEvent(long) override {}
    bool boxSizerVirtualSetFocusToWidget() override { return false; }
    bool boxSizerVirtualSetFocusForTraversal(int&, bool, bool&, bool) override { return false; }

private:
    cQvLabelGeometry::measureFunction measureFunction()
    {
        return [this](const std::string& text, int& w, int& h) {
            this->getWidgetTextExtent(text, w, h);
        };
    }

    tString labelText;
    std::vector<qv3::cQvString> lines;
    bool flagUseCustomColours = false;
    unsigned customBackgroundColour = 0;
    unsigned customTextColour = 0;
    int horizontalOffset = 0;
    int alignment = 0;
};
