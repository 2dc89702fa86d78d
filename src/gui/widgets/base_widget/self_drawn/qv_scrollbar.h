// cQvScrollbar: the self-drawn scroll bar: two arrow buttons, a track and a thumb that
// shows the visible part of a controlled widget. Widget toolkit (generic over the back-end
// widget and its buffered drawing context).
#pragma once

#include <cstdint>
#include <string>

#include "gui/widgets/base_widget/core/qv_system_settings_types.h"

// tWidget is the back-end widget class (the bar is one, a child of the controlled
// widget's parent or of the controlled widget), tDrawContext its buffered drawing
// context. The bar keeps no scroll position: every action becomes a scroll request on
// the controlled widget, whose client size, virtual size and view start it reads when
// it draws or hit-tests. GUI thread only.
template <class tWidget, class tDrawContext>
class cQvScrollbar : public tWidget
{
public:
    // Timer of the arrow auto-repeat.
    static constexpr long repeatTimerId = 129;
    // Delays of the arrow auto-repeat (milliseconds).
    static constexpr uint64_t firstRepeatDelay = 300;
    static constexpr uint64_t repeatInterval = 50;
    // The thumb is never shorter (pixels).
    static constexpr int minimumThumbLength = 20;

    cQvScrollbar(tWidget* widget, bool vertical)
        : tWidget(widget, 0, 0, 1, 1, 0, qvSystemSettings::border_none, 0),
          controlledWidget(widget), flagVertical(vertical)
    {
        this->setWidgetLabel(vertical ? "V cQvScrollbar" : "H cQvScrollbar");
        thickness = this->systemSettings().getSystemMetric(
            qvSystemSettings::metric_vertical_scrollbar_width);
        arrowLength = static_cast<int>(this->getApplicationRoot().getGlyphIconFontSize(212));
        if (vertical)
            this->setWidgetMinimumSize(thickness, 1);
        else
            this->setWidgetMinimumSize(1, thickness);
        this->bgStyle = qvSystemSettings::bg_style_window;
        this->setWidgetForegroundColourType(qvSystemSettings::color_button_text);
        this->registerEventHandlers(true, true, true, true, false, false);
        this->insertTimerEvent(repeatTimerId);
    }
    ~cQvScrollbar() override = default;

    tWidget* getControlledWidgetPtr() const { return controlledWidget; }
    void setControlledWidgetPtr(tWidget* widget) { controlledWidget = widget; }
    int getScrollPixelPerStep() const { return pixelsPerStep; }
    void setFlagTkStyle(bool tk) { flagTkStyle = tk; }
    bool getFlagVertical() const { return flagVertical; }
    bool getFlagDragging() const { return flagDragging; }
    int getThickness() const { return thickness; }
    int getArrowLength() const { return arrowLength; }
    double getTrackScale() const { return trackScale; }

    // Keys and wheel steps offered by the controlled widget are not taken.
    bool keyDownFromParent(qvSystemSettings::key_code_type, const std::string&) { return false; }
    bool mouseWheelFromParent(int) { return false; }

    // The track between the arrow buttons; false when it is empty.
    bool getRect(int& x, int& y, int& w, int& h) const
    {
        if (flagVertical) {
            x = 1;
            y = arrowLength;
            w = thickness - 2;
            h = this->height - 2 * arrowLength;
        } else {
            x = arrowLength;
            y = 1;
            w = this->width - 2 * arrowLength;
            h = thickness - 2;
        }
        return w > 0 && h > 0;
    }

    // The thumb; false without a controlled widget, with an empty size or track.
    bool getThumb(int& x, int& y, int& w, int& h)
    {
        x = y = w = h = 0;
        if (controlledWidget == nullptr)
            return false;
        int clientW = 0, clientH = 0, virtualW = 0, virtualH = 0, startX = 0, startY = 0;
        controlledWidget->getWidgetClientSize(clientW, clientH);
        controlledWidget->getWidgetVirtualSize(virtualW, virtualH);
        controlledWidget->getWidgetViewStart(startX, startY);
        if (clientW == 0 || clientH == 0 || virtualW == 0 || virtualH == 0)
            return false;
        int tx = 0, ty = 0, tw = 0, th = 0;
        if (!getRect(tx, ty, tw, th))
            return false;
        if (flagVertical) {
            x = 3;
            w = thickness - 6;
            thumbAlongAxis(clientH, virtualH, startY, ty, th, y, h);
        } else {
            y = 3;
            h = thickness - 6;
            thumbAlongAxis(clientW, virtualW, startX, tx, tw, x, w);
        }
        return w > 0 && h > 0;
    }

    void setStdCursor(bool) { this->setWidgetCursor(qvSystemSettings::cursor_arrow); }

    void on_enter(int, int) override { setStdCursor(true); }
    void on_leave() override { setStdCursor(true); }

    bool on_keyDown(qvSystemSettings::key_code_type key, const std::string&) override
    {
        return controlledWidget != nullptr && controlledWidget->scrollKey(key, flagVertical);
    }

    // One step towards the start for wheel up, towards the end otherwise; always taken.
    bool on_mouseWheel(int delta) override
    {
        if (controlledWidget != nullptr)
            scrollSteps(delta > 0 ? -1 : 1);
        return true;
    }

    void on_leftDown(int x, int y) override
    {
        if (controlledWidget == nullptr)
            return;
        const int pos = flagVertical ? y : x;
        int tx = 0, ty = 0, tw = 0, th = 0;
        const bool track = getRect(tx, ty, tw, th);
        const int trackStart = flagVertical ? ty : tx;
        const int trackLength = flagVertical ? th : tw;
        const bool inTrack = track && pos > trackStart && pos < trackStart + trackLength;
        int before = 0;  // -1 before the thumb, 1 after it, 0 on it or no thumb
        bool thumbValid = false;
        if (inTrack) {
            int bx = 0, by = 0, bw = 0, bh = 0;
            thumbValid = getThumb(bx, by, bw, bh);
            if (thumbValid) {
                const int thumbStart = flagVertical ? by : bx;
                const int thumbLength = flagVertical ? bh : bw;
                if (pos <= thumbStart) {
                    before = -1;
                } else if (pos >= thumbStart + thumbLength) {
                    before = 1;
                } else {
                    grabOffset = pos - thumbStart;
                    if (!flagDragging) {
                        this->setWidgetCursor(qvSystemSettings::cursor_hand);
                        flagDragging = true;
                    }
                    return;
                }
            }
        }
        if (flagDragging) {
            // A press outside the thumb only ends a drag that lost its release.
            endDrag();
            return;
        }
        if (inTrack) {
            if (!thumbValid)
                return;
            using namespace qvSystemSettings;
            if (before < 0)
                controlledWidget->scrollKey(flagVertical ? key_page_up : key_shift_tab,
                                            flagVertical);
            else
                controlledWidget->scrollKey(flagVertical ? key_page_down : key_tab, flagVertical);
            return;
        }
        if (pos < trackStart) {
            flagRepeatTowardsStart = true;
            scrollSteps(-1);
        } else if (pos > trackStart + 1) {
            flagRepeatTowardsStart = false;
            scrollSteps(1);
        } else {
            return;
        }
        this->startEventTimer(repeatTimerId, firstRepeatDelay, true);
    }

    void on_leftUp(int, int) override
    {
        if (flagDragging)
            endDrag();
        this->stopTimer(repeatTimerId);
    }

    void on_motion(int x, int y) override
    {
        if (!flagDragging || controlledWidget == nullptr || trackScale == 0.0)
            return;
        const int pos = flagVertical ? y : x;
        int startX = 0, startY = 0;
        controlledWidget->getWidgetViewStart(startX, startY);
        const int start = flagVertical ? startY : startX;
        // The pointer maps back through the thumb's own origin (track start + 2, where
        // getThumb places view start 0), so grabbing the thumb never moves the view.
        int tx = 0, ty = 0, tw = 0, th = 0;
        getRect(tx, ty, tw, th);
        const int origin = (flagVertical ? ty : tx) + 2;
        const int wanted = static_cast<int>((pos - origin - grabOffset) / trackScale);
        const int delta = wanted - start;
        if (delta == 0 || (delta < 0 && start <= 0) || (delta > 0 && checkEndReached()))
            return;
        if (flagVertical)
            controlledWidget->scrollAbsoluteDelta(0, delta);
        else
            controlledWidget->scrollAbsoluteDelta(delta, 0);
    }

    void on_timerEvent(long id) override
    {
        if (id != repeatTimerId || controlledWidget == nullptr)
            return;
        if (flagRepeatTowardsStart) {
            scrollSteps(-1);
            int startX = 0, startY = 0;
            controlledWidget->getWidgetViewStart(startX, startY);
            if ((flagVertical ? startY : startX) < 1)
                return;
        } else {
            scrollSteps(1);
            if (checkEndReached())
                return;
        }
        this->startEventTimer(repeatTimerId, repeatInterval, true);
    }

    void on_display() override
    {
        if (!this->flagRedrawRequired) {
            this->drawBufferedBitmap();
            return;
        }
        tDrawContext dc(this, false);
        dc.initWithBackgroundColour(this->bgStyle, this->getWidgetBackgroundColour());
        int tx = 0, ty = 0, tw = 0, th = 0;
        const bool track = getRect(tx, ty, tw, th);
        int bx = 0, by = 0, bw = 0, bh = 0;
        const bool thumb = getThumb(bx, by, bw, bh);
        if (flagTkStyle)
            paintTk(dc, track, tx, ty, tw, th, thumb, bx, by, bw, bh);
        else
            paintPlain(dc, track, tx, ty, tw, th, thumb, bx, by, bw, bh);
    }

    int boxSizerVirtualGetScrollPixelPerStep() const override { return pixelsPerStep; }
    void boxSizerVirtualSetFlagTkStyle(bool tk) override { flagTkStyle = tk; }
    bool boxSizerVirtualKeyDownFromParent(qvSystemSettings::key_code_type,
                                          const std::string&) override
    {
        return false;
    }
    bool boxSizerVirtualMouseWheelFromParent(int) override { return false; }
    void boxSizerVirtualScrollbarUpdateRequired() override { this->redrawRequired(true, true); }

private:
    void thumbAlongAxis(int client, int virtualSize, int start, int trackStart, int trackLength,
                        int& position, int& length)
    {
        trackScale = static_cast<double>(client) / virtualSize;
        length = static_cast<int>(trackScale * (trackLength - 3));
        if (length < minimumThumbLength)
            length = minimumThumbLength;
        if (virtualSize != client)
            trackScale = static_cast<double>(trackLength - 3 - length) / (virtualSize - client);
        position = static_cast<int>(trackStart + 2 + start * trackScale);
        if (position < trackStart + 2)
            position = trackStart + 2;
        if (position + length > trackStart + trackLength - 2)
            length = trackStart + trackLength - 2 - position;
    }

    void scrollSteps(int steps)
    {
        if (flagVertical)
            controlledWidget->scrollDelta(0, steps);
        else
            controlledWidget->scrollDelta(steps, 0);
    }

    bool checkEndReached() const
    {
        return flagVertical ? controlledWidget->checkVerScrollEndReached()
                            : controlledWidget->checkHorScrollEndReached();
    }

    void endDrag()
    {
        flagDragging = false;
        setStdCursor(true);
    }

    unsigned themeColour(int type) { return this->systemSettings().getSystemColor(type); }

    // Arrow glyphs centred on the arrow buttons; filled arrows where a glyph is missing.
    void paintArrows(tDrawContext& dc, bool ownColours, unsigned colour)
    {
        const int half = thickness / 2;
        const int W = this->width;
        const int H = this->height;
        const auto glyph = [&](unsigned id, int x, int y) {
            return ownColours ? dc.dGlyphIconCentered(id, x, y, true)
                              : dc.dGlyphIconCenteredWithColor(id, x, y, colour);
        };
        dc.setDcBrush(colour);
        if (ownColours)
            dc.setDcPen(colour);
        else
            dc.setDcPenTransparent();
        if (flagVertical) {
            if (!glyph(212, half, arrowLength / 2))
                dc.dUpArrow(half, 2);
            if (!glyph(214, half, H - arrowLength / 2))
                dc.dDownArrow(half, H - 7);
        } else {
            if (!glyph(213, arrowLength / 2, half))
                dc.dLeftArrow(2, half);
            if (!glyph(215, W - arrowLength / 2, half))
                dc.dRightArrow(W - 7, half);
        }
    }

    void paintTk(tDrawContext& dc, bool track, int tx, int ty, int tw, int th, bool thumb, int x,
                 int y, int w, int h)
    {
        using namespace qvSystemSettings;
        if (track) {
            dc.setDcPenTransparent();
            dc.setDcBrush(themeColour(color_scrollbar_trough));
            dc.dRectangle(tx, ty, tw, th);
            dc.setDcPen(themeColour(color_border_light));
            dc.dLine(tx + tw - 1, ty, tx + tw - 1, ty + th);
            dc.dLine(tx, ty + th - 1, tx + tw, ty + th - 1);
            dc.setDcPen(themeColour(color_border_dark));
            dc.dLine(tx, ty, tx, ty + th - 1);
            dc.dLine(tx, ty, tx + tw - 1, ty);
        }
        if (thumb) {
            dc.setDcPenTransparent();
            dc.setDcBrush(themeColour(color_widget_background));
            dc.dRectangle(x, y, w, h);
            dc.setDcPen(themeColour(color_border_dark));
            dc.dLine(x + w, y - 1, x + w, y + h);
            dc.dLine(x - 1, y + h, x + w, y + h);
            dc.setDcPen(themeColour(color_border_light));
            dc.dLine(x - 1, y - 1, x - 1, y + h);
            dc.dLine(x - 1, y - 1, x + w, y - 1);
        }
        paintArrows(dc, true, themeColour(color_button_text));
    }

    void paintPlain(tDrawContext& dc, bool track, int tx, int ty, int tw, int th, bool thumb, int x,
                    int y, int w, int h)
    {
        const unsigned foreground = this->getWidgetForegroundColour();
        dc.setDcPen(foreground);
        if (track) {
            dc.setDcBrushTransparent();
            dc.dRectangle(tx, ty, tw, th);
        }
        if (thumb) {
            dc.setDcBrush(foreground);
            dc.dRectangle(x, y, w, h);
        }
        paintArrows(dc, false, foreground);
    }

    tWidget* controlledWidget;
    bool flagVertical;
    int pixelsPerStep = 20;
    int thickness = 0;
    int arrowLength = 0;
    bool flagRepeatTowardsStart = false;
    bool flagDragging = false;
    int grabOffset = 0;
    double trackScale = 0.0;
    bool flagTkStyle = true;
};
