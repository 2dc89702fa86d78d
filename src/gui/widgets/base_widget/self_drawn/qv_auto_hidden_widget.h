// cQvAutoHiddenWidget<W>: turns a widget class into an edge widget that slides in and out
// of its parent, hides itself when the pointer has left it and can be resized by the user
// by one of its edges. Widget toolkit core (generic over the widget class).
#pragma once

#include <algorithm>
#include <utility>

#include "gui/widgets/base_widget/core/qv_global_event_timer.h"
#include "gui/widgets/base_widget/core/qv_system_settings_types.h"

namespace autoHiddenWidget
{

// Where the widget lives; numbers as the owners store them.
enum position_in_parent_type : int
{
    position_top = 0,
    position_bottom = 1,
    position_bottom_2 = 2,  // behaves as position_bottom
    position_left = 3,
    position_left_with_offset = 4,
    position_right = 5,
    position_right_with_offset = 6,
    position_right_of_available = 7,  // right end of the area the owner makes available
};
const char* getPositionInParentTypeAsString(int position);

// The state of an auto-hiding widget.
enum current_position_type : int
{
    state_disabled = 0,           // hidden, no automatic showing or hiding
    state_permanently_shown = 1,  // fully in view, no auto-hide
    state_hidden = 2,             // waiting to be shown
    state_sliding_in = 3,
    state_sliding_out = 4,
    state_shown = 5,  // temporarily shown; the auto-hide check runs
};
const char* getCurrentPositionTypeAsString(int state);

// Timer ids that classes deriving from the auto-hiding widgets must not use.
constexpr long slideTimerId = 10127;      // one-shot, next animation step
constexpr long autoHideTimerId = 10128;   // periodic, auto-hide check
constexpr long indicatorTimerId = 10029;  // one-shot, dwell time of the indicator

// The owner-side callbacks, a second base of every auto-hiding widget.
class cVirtual
{
public:
    virtual ~cVirtual() = default;
    // The user has finished resizing the widget.
    virtual void autoHiddenWidgetVirtualWidgetResized() {}
    // False keeps the widget from hiding itself.
    virtual bool autoHiddenWidgetVirtualCheckCanBeClosed() { return true; }
};

}  // namespace autoHiddenWidget

// W is a widget class of the back end (a gtkQvWidget class): its sizing, visibility,
// pointer and cursor services are used. W's own on_motion, on_leftDown, on_leftUp and
// on_leave are not called; timers other than the two of this class go on to W. GUI
// thread only.
template <class W>
class cQvAutoHiddenWidget : public W, public autoHiddenWidget::cVirtual
{
public:
    template <class... tArgs>
    explicit cQvAutoHiddenWidget(tArgs&&... args) : W(std::forward<tArgs>(args)...)
    {
        create();
    }

    void create()
    {
        positionInParent = autoHiddenWidget::position_top;
        currentPosition = autoHiddenWidget::state_disabled;
        slideAmount = 0;
        slideStep = 20;
        slideTimerPeriod = 30;
        autoHideTimerDelay = 100;
        resizeBorderIndex = 0;
        flagOverResizeBorder = false;
        flagResizing = false;
        userResizedWidth = 0;
        userResizedHeight = 0;
        availableX = availableY = availableWidth = availableHeight = 0;
        positionOffset = 0;
        autoHideCounter = 0;
        this->insertTimerEvent(autoHiddenWidget::slideTimerId);
        this->insertTimerEvent(autoHiddenWidget::autoHideTimerId);
    }

    // States above 5 are ignored; 2, 3 and 4 hide the widget at once.
    void setCurrentPosition(int state)
    {
        using namespace autoHiddenWidget;
        switch (state) {
        case state_disabled:
            currentPosition = state_disabled;
            this->hideWidget();
            stopAutoHideTimer();
            break;
        case state_permanently_shown:
            currentPosition = state_permanently_shown;
            updatePosition(1000000);
            currentPosition = state_permanently_shown;
            stopAutoHideTimer();
            break;
        case state_shown:
            currentPosition = state_shown;
            break;
        case state_hidden:
        case state_sliding_in:
        case state_sliding_out:
            currentPosition = state_shown;
            hideHiddenWidget(true);
            break;
        default:
            break;
        }
    }
    int getCurrentPosition() const { return currentPosition; }

    void showHiddenWidget(bool immediately)
    {
        using namespace autoHiddenWidget;
        if (currentPosition == state_hidden) {
            int parentWidth = 0;
            int parentHeight = 0;
            if (this->getParentWidgetSize(parentWidth, parentHeight) &&
                positionInParent >= position_top &&
                positionInParent <= position_right_of_available) {
                if (!checkIsVerticalWidget()) {
                    if (parentWidth != this->width)
                        this->resizeWidget(parentWidth, this->height);
                    slideStep = stepFor(this->height);
                } else {
                    if (parentHeight != this->height)
                        this->resizeWidget(this->width, parentHeight);
                    slideStep = stepFor(this->width);
                }
            }
            currentPosition = state_sliding_in;
            slideAmount = 0;
        } else if (currentPosition == state_sliding_out) {
            currentPosition = state_sliding_in;
        } else if (currentPosition != state_sliding_in || !immediately) {
            return;
        }
        if (immediately) {
            slideAmount = std::max(this->width, this->height);
            updatePosition(0);
        } else {
            updatePosition(1);
        }
        if (currentPosition != state_permanently_shown) {
            autoHideCounter = 0;
            this->startEventTimer(autoHiddenWidget::autoHideTimerId,
                                  static_cast<uint64_t>(std::max(1, autoHideTimerDelay)), false);
        }
    }

    // The second flag has no effect.
    void hideHiddenWidget(bool immediately, bool = false)
    {
        using namespace autoHiddenWidget;
        if (currentPosition == state_sliding_in || currentPosition == state_shown) {
            currentPosition = state_sliding_out;
            if (immediately) {
                slideAmount = 0;
                updatePosition(0);
            } else {
                const int size = checkIsVerticalWidget() ? this->width : this->height;
                slideAmount = size;
                slideStep = stepFor(size);
                updatePosition(-1);
            }
        } else if (currentPosition == state_sliding_out) {
            if (immediately) {
                slideAmount = 0;
                updatePosition(0);
            }
        } else {
            return;
        }
        autoHideCounter = 0;
    }

    // Advances the slide by steps x slideStep (back for negative steps) and puts the
    // widget where the slide says.
    void updatePosition(int steps)
    {
        using namespace autoHiddenWidget;
        if (steps > 0) {
            slideAmount += steps * slideStep;
            currentPosition = state_sliding_in;
        } else if (steps < 0) {
            slideAmount += steps * slideStep;
            currentPosition = state_sliding_out;
        }
        if (slideAmount <= 0) {
            this->hideWidget();
            slideAmount = 0;
            currentPosition = state_hidden;
            this->stopTimer(autoHideTimerId);
            return;
        }
        placeWidget();
        this->showWidget();
        this->raiseWidget();
        if (currentPosition != state_shown)
            this->startEventTimer(slideTimerId,
                                  static_cast<uint64_t>(std::max(1, slideTimerPeriod)), true);
    }

    void setHiddenWidgetPositionInParent(int position) { positionInParent = position; }
    int getPositionInParent() const { return positionInParent; }
    void setPositionOffset(int offset) { positionOffset = offset; }
    // Used from the next showing on (ms).
    void setAutoHideTimerDelay(int milliseconds) { autoHideTimerDelay = milliseconds; }
    bool checkIsPermanentlyShown() const
    {
        return currentPosition == autoHiddenWidget::state_permanently_shown;
    }
    bool checkIsVerticalWidget() const
    {
        return positionInParent >= autoHiddenWidget::position_left &&
               positionInParent <= autoHiddenWidget::position_right_of_available;
    }
    int getUserResizedWidth() const { return userResizedWidth; }
    int getUserResizedHeight() const { return userResizedHeight; }
    bool getFlagResizing() const { return flagResizing; }
    int getResizeBorderIndex() const { return resizeBorderIndex; }
    int getSlideAmount() const { return slideAmount; }
    int getSlideStep() const { return slideStep; }
    int getAutoHideCounter() const { return autoHideCounter; }

    // The area the owner gives the widget; stored only.
    void availableSpaceChanged(int x, int y, int w, int h)
    {
        availableX = x;
        availableY = y;
        availableWidth = w;
        availableHeight = h;
    }
    // 0 none, 1 right, 2 left, 3 bottom, 4 top.
    void setResizeBorderIndex(int index)
    {
        if (index == resizeBorderIndex)
            return;
        resizeBorderIndex = index;
        this->redrawRequired(true, false);
    }
    void setFlagResizing(bool flag)
    {
        if (flag == flagResizing)
            return;
        flagResizing = flag;
        if (flag)
            this->raiseWidget();
    }
    // While resizing: whether the left button is still held.
    bool checkIfResizingIsMaintained()
    {
        if (!flagResizing)
            return false;
        bool left = false;
        bool right = false;
        bool ctrl = false;
        bool shift = false;
        this->getMouseStatus(left, right, ctrl, shift);
        return left;
    }

    void userResizeWidget()
    {
        int x = this->posX;
        int y = this->posY;
        int w = this->width;
        int h = this->height;
        const int minimumWidth = this->minimumWidth + 8;
        const int minimumHeight = this->minimumHeight + 8;
        int mx = 0;
        int my = 0;
        this->getMousePositionOnWidget(mx, my);
        switch (resizeBorderIndex) {
        case 1:
            w = std::max(mx, minimumWidth);
            if (this->maximumWidth > 0)
                w = std::min(w, this->maximumWidth);
            userResizedWidth = w;
            break;
        case 2: {
            const int d =
                limitNearEdgeDrag(mx, w, minimumWidth, this->maximumWidth, availableWidth);
            x += d;
            w -= d;
            userResizedWidth = w;
            break;
        }
        case 3:
            h = std::max(my, minimumHeight);
            userResizedHeight = h;
            break;
        case 4: {
            const int d =
                limitNearEdgeDrag(my, h, minimumHeight, this->maximumHeight, availableHeight);
            y += d;
            h -= d;
            userResizedHeight = h;
            break;
        }
        default:
            return;
        }
        this->resizeWidget(x, y, w, h);
    }

    // Whether the widget must stay: resizing, capture, popup menu, owner veto, or the
    // pointer over it (and over its parent).
    bool checkMouseIsOver()
    {
        if (flagResizing || this->checkWidgetHasMouseCapture(true) ||
            this->checkPopupMenuIsShown(true) || !autoHiddenWidgetVirtualCheckCanBeClosed())
            return true;
        if (auto* parent = this->getParentWidgetPtr()) {
            if (!parent->checkMouseIsOverWidget())
                return false;
        }
        return this->checkMouseIsOverWidget();
    }

    void stopAutoHideTimer()
    {
        this->stopTimer(autoHiddenWidget::autoHideTimerId);
        this->stopTimer(autoHiddenWidget::slideTimerId);
    }
    void makeHiddenWidgetPermanent() {}
    void makeHiddenWidgetTemporary() {}

    // A painting for W classes that show only a border: the buffered image again when
    // nothing changed, else the background and, with Tk-style borders and border style 3
    // or 4, a Tk border round the widget.
    template <class tBufferedDrawContext>
    void onDisplayResizeBarsImpl()
    {
        if (!this->flagRedrawRequired) {
            this->drawBufferedBitmap();
            return;
        }
        tBufferedDrawContext dc(this, false);
        dc.initWithBackgroundColour(this->bgStyle, this->getWidgetBackgroundColour());
        if (this->systemSettings().checkUseTkStyleBorders() &&
            (this->borderStyle == 3 || this->borderStyle == 4))
            dc.dTkBorder(0, 0, this->width, this->height);
    }

    // ---- events -----------------------------------------------------------------------
    void on_motion(int x, int y) override
    {
        if (resizeBorderIndex == 0)
            return;
        if (checkIfResizingIsMaintained()) {
            userResizeWidget();
            return;
        }
        flagResizing = false;
        bool onBorder = false;
        switch (resizeBorderIndex) {
        case 1:
            onBorder = x >= this->width - 3;
            break;
        case 2:
            onBorder = x <= 3;
            break;
        case 3:
            onBorder = y >= this->height - 3;
            break;
        case 4:
            onBorder = y <= 3;
            break;
        default:
            break;
        }
        flagOverResizeBorder = onBorder;
        if (onBorder)
            this->setWidgetCursor(resizeBorderIndex <= 2 ? qvSystemSettings::cursor_size_we
                                                         : qvSystemSettings::cursor_size_ns);
        else
            this->setWidgetCursor(qvSystemSettings::cursor_arrow);
    }
    void on_leftDown(int x, int y) override
    {
        if (resizeBorderIndex == 0)
            return;
        if (!flagOverResizeBorder)
            on_motion(x, y);
        if (flagOverResizeBorder)
            setFlagResizing(true);
    }
    void on_leftUp(int, int) override
    {
        if (resizeBorderIndex == 0 || !flagResizing)
            return;
        autoHiddenWidgetVirtualWidgetResized();
        setFlagResizing(false);
        this->releaseMouseCapture();
    }
    void on_leave() override
    {
        if (resizeBorderIndex == 0)
            return;
        if (flagOverResizeBorder && !flagResizing) {
            flagOverResizeBorder = false;
            this->setWidgetCursor(qvSystemSettings::cursor_arrow);
        }
    }
    void on_timerEvent(long id) override
    {
        using namespace autoHiddenWidget;
        if (id == slideTimerId) {
            if (currentPosition == state_sliding_in)
                updatePosition(1);
            else if (currentPosition == state_sliding_out)
                updatePosition(-1);
        } else if (id == autoHideTimerId) {
            checkAutoHide();
        } else {
            W::on_timerEvent(id);
        }
    }

protected:
    int positionInParent = autoHiddenWidget::position_top;
    int currentPosition = autoHiddenWidget::state_disabled;
    int slideAmount = 0;           // pixels already slid in
    int slideStep = 20;            // pixels per animation step
    int slideTimerPeriod = 30;     // ms
    int autoHideTimerDelay = 100;  // ms
    int resizeBorderIndex = 0;
    bool flagOverResizeBorder = false;
    bool flagResizing = false;
    int userResizedWidth = 0;
    int userResizedHeight = 0;
    int availableX = 0;
    int availableY = 0;
    int availableWidth = 0;
    int availableHeight = 0;
    int positionOffset = 0;   // extra distance for positions 4 and 6
    int autoHideCounter = 0;  // consecutive checks that found the pointer away

private:
    // An eighth of the size, at least a pixel: a smaller step would never end the slide.
    static int stepFor(int size) { return std::max(1, size / 8); }

    // How far a near edge (left or top) moves for a pointer at pointer: the size stays at
    // least minimum and, where set, at most maximum and available.
    static int limitNearEdgeDrag(int pointer, int size, int minimum, int maximum, int available)
    {
        int d = pointer;
        if (size - d < minimum)
            d = size - minimum;
        if (maximum != 0 && size - d > maximum)
            d = size - maximum;
        if (available != 0 && size - d > available)
            d = size - available;
        return d;
    }

    void checkAutoHide()
    {
        if (checkMouseIsOver() || this->checkWidgetOrChildHasFocus() ||
            this->systemSettings().getFlagContextMenuIsShown()) {
            autoHideCounter = 0;
            return;
        }
        if (++autoHideCounter > 7)
            hideHiddenWidget(false, false);
    }

    // Moves the widget to where the current slide puts it; reaching the full slide ends
    // the animation (state 5).
    void placeWidget()
    {
        using namespace autoHiddenWidget;
        int parentWidth = 0;
        int parentHeight = 0;
        const bool hasParent = this->getParentWidgetSize(parentWidth, parentHeight);
        const int w = this->width;
        const int h = this->height;
        int fullSlide = 0;
        int newWidth = w;
        switch (positionInParent) {
        case position_top:
        case position_bottom:
        case position_bottom_2:
            fullSlide = h;
            break;
        case position_left:
        case position_right:
            fullSlide = w;
            break;
        case position_left_with_offset:
        case position_right_with_offset:
            fullSlide = w + positionOffset;
            break;
        case position_right_of_available:
            newWidth = std::min(std::max(w, this->minimumWidth), availableWidth);
            fullSlide = newWidth;
            break;
        default:
            return;
        }
        if (slideAmount >= fullSlide) {
            slideAmount = fullSlide;
            currentPosition = state_shown;
        }
        const bool needsParent = positionInParent == position_bottom ||
                                 positionInParent == position_bottom_2 ||
                                 positionInParent >= position_right;
        if (needsParent && !hasParent)
            return;
        switch (positionInParent) {
        case position_top:
            this->resizeWidget(0, slideAmount - h, w, h);
            break;
        case position_bottom:
        case position_bottom_2:
            this->resizeWidget(0, parentHeight - slideAmount, w, h);
            break;
        case position_left:
        case position_left_with_offset:
            this->resizeWidget(slideAmount - w, availableY, w, h);
            break;
        case position_right:
            this->resizeWidget(parentWidth - slideAmount, availableY, w, h);
            break;
        case position_right_with_offset:
            this->resizeWidget(parentWidth - positionOffset - slideAmount, availableY, w, h);
            break;
        case position_right_of_available:
            this->resizeWidget(availableX + availableWidth - newWidth, availableY, newWidth, h);
            break;
        default:
            break;
        }
    }
};
