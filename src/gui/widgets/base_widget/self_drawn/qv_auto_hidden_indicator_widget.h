// cQvAutoHiddenIndicatorWidget<W>: the small strip at an edge that asks its owner to show
// the hidden edge widget when the pointer rests on it or it is clicked. Widget toolkit
// core (generic over the widget class).
#pragma once

#include <utility>

#include "gui/widgets/base_widget/self_drawn/qv_auto_hidden_widget.h"

// The owner's side: show the hidden widget.
class cQvAutoHiddenIndicatorWidgetVirtual
{
public:
    virtual ~cQvAutoHiddenIndicatorWidgetVirtual() = default;
    // clicked: by a press rather than by resting the pointer.
    virtual void qvAutoHiddenIndicatorWidgetVirtualShow(bool clicked) = 0;
};

// W is a widget class of the back end. GUI thread only.
template <class W>
class cQvAutoHiddenIndicatorWidget : public W, public cQvAutoHiddenIndicatorWidgetVirtual
{
public:
    // Pointer dwell time before the owner is asked (ms).
    static constexpr int dwellTime = 500;

    template <class... tArgs>
    explicit cQvAutoHiddenIndicatorWidget(tArgs&&... args) : W(std::forward<tArgs>(args)...)
    {
        create();
    }

    void create()
    {
        this->insertTimerEvent(autoHiddenWidget::indicatorTimerId);
        this->registerEventHandlers(false, true, true, false, false, false);
    }
    void stopIndicatorWidgetTimer() { this->stopTimer(autoHiddenWidget::indicatorTimerId); }

    // Every movement restarts the dwell time.
    void on_enter(int, int) override { startDwell(); }
    void on_motion(int, int) override { startDwell(); }
    void on_leave() override { stopIndicatorWidgetTimer(); }
    void on_leftDown(int, int) override { qvAutoHiddenIndicatorWidgetVirtualShow(true); }
    void on_timerEvent(long id) override
    {
        if (id == autoHiddenWidget::indicatorTimerId)
            qvAutoHiddenIndicatorWidgetVirtualShow(false);
    }

private:
    void startDwell()
    {
        this->startEventTimer(autoHiddenWidget::indicatorTimerId, dwellTime, true);
    }
};
