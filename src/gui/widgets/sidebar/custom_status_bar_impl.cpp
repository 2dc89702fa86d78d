// The status line of the main windows.
#include "gui/widgets/sidebar/custom_status_bar_impl.h"

#include <algorithm>
#include <cmath>

#include "base/threads/qv_scoped_lock.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_buffered_draw_context.h"
#include "gui/widgets/base_widget/gtk/native_controls/gtk_qv_button.h"
#include "gui/widgets/base_widget/gtk/native_controls/gtk_qv_gauge.h"
#include "gui/widgets/sidebar/log_widget_message_store.h"

// ---------------------------------------------------------------------------------------
// Free helpers

unsigned customStatusBar::getLevelBitmapId(int level)
{
    static const unsigned ids[] = {50, 52, 53, 54, 55, 56, 62};
    if (level < 1 || level > 7)
        return 0;
    return ids[level - 1];
}

std::string customStatusBar::composeMessage(const std::string& text, const std::string& argument)
{
    std::string composed = text;
    const std::string::size_type mark = composed.find("%%");
    if (mark != std::string::npos)
        composed.replace(mark, 2, argument);
    return logWidget::makeSingleLine(composed);
}

// ---------------------------------------------------------------------------------------
// Construction

wxCustomStatusBarImpl::wxCustomStatusBarImpl(gtkQvWidget* parent, wxCustomStatusBarVirtual& owner)
    : gtkQvWidget(parent, 0, 0, 1, 1, 0, qvSystemSettings::border_none, -1), callBack(owner),
      callBackLife(owner.getStatusBarCallBackLifeToken())
{
    setWidgetLabel("wxCustomStatusBarImpl");
    registerEventHandlers(true, false, false, false, false, false);
    setWidgetFont(qvSystemSettings::font_type(0));
    // The owner's show-all must not show a line or parts this class has hidden.
    if (GtkWidget* widget = getGtkWidget())
        gtk_widget_set_no_show_all(widget, TRUE);

    gauge = new gtkQvGauge(this);
    interruptButton =
        new gtkQvButton(this, qv3::cQvString("Interrupt"), customStatusBar::commandInterrupt);
    for (gtkQvWidget* part :
         {static_cast<gtkQvWidget*>(gauge), static_cast<gtkQvWidget*>(interruptButton)}) {
        if (GtkWidget* widget = part->getGtkWidget())
            gtk_widget_set_no_show_all(widget, TRUE);
        part->hideWidget();
    }

    int textHeight = 0;
    getWidgetTextHeight(textHeight);
    const int scaledIcon =
        static_cast<int>(std::lround(24 * getApplicationRoot().getScreenScaleFactor()));
    lineHeight = std::max({textHeight + 2 * customStatusBar::margin, scaledIcon + 4,
                           interruptButton->getWidgetMinimumHeight() + 2,
                           gauge->getWidgetMinimumHeight() + 2});
    setWidgetMinimumSize(1, lineHeight);
    insertTimerEvent(customStatusBar::timerClearMessage);
    resizeWidget(0, 0, std::max(width, 1), lineHeight);
    showWidget();
}

wxCustomStatusBarImpl::~wxCustomStatusBarImpl()
{
    // From here on nothing reaches the owner: it may be the one being destroyed.
    flagBeingDestroyed = true;
    detachFromOtherThreads();
}

bool wxCustomStatusBarImpl::checkIsGuiThread() const
{
    return getApplicationRoot().mainThreadIdentifier.compareThreadId();
}

// ---------------------------------------------------------------------------------------
// State

void wxCustomStatusBarImpl::setFlagEnable(bool enable)
{
    flagEnabled = enable;
    applyState();
}

void wxCustomStatusBarImpl::activateStatusBar(bool active)
{
    flagActive = active;
    applyState();
}

void wxCustomStatusBarImpl::applyState()
{
    const bool taking = flagEnabled && flagActive;
    {
        qv3::cQvScopedLock lock(reportMutex);
        sharedTaking = taking;
        if (!taking) {
            pendingMessage = cPendingReport();
            pendingProgress = cPendingReport();
        }
    }
    if (taking) {
        showWidget();
        layoutLine();
        redrawRequired(true, false);
    } else {
        hideWidget();
    }
}

void wxCustomStatusBarImpl::setClearLogTimerDelay(double seconds)
{
    if (std::isnan(seconds) || seconds < 0)
        return;
    clearDelaySeconds = seconds;
}

// ---------------------------------------------------------------------------------------
// Reports

bool wxCustomStatusBarImpl::printMessage(int level, const std::string& text,
                                         const std::string& argument)
{
    if (!checkIsGuiThread())
        return printMessageThreadsafe(level, text, argument);
    if (!flagEnabled || !flagActive)
        return false;
    showMessage(level, text, argument);
    return true;
}

bool wxCustomStatusBarImpl::setProgress(const std::string& text, const std::string& argument,
                                        unsigned percent, bool showInterrupt)
{
    if (!checkIsGuiThread())
        return setProgressThreadsafe(text, argument, percent, showInterrupt);
    if (!flagEnabled || !flagActive)
        return false;
    showProgress(text, argument, percent, showInterrupt);
    return true;
}

void wxCustomStatusBarImpl::showMessage(int level, const std::string& text,
                                        const std::string& argument)
{
    messageText = customStatusBar::composeMessage(text, argument);
    shownLevel = level;
    updateIcon();
    layoutLine();
    redrawRequired(true, false);
    startClearTimer();
}

void wxCustomStatusBarImpl::showProgress(const std::string& text, const std::string& argument,
                                         unsigned percent, bool showInterrupt)
{
    messageText = customStatusBar::composeMessage(text, argument);
    shownLevel = 1;
    progressPercent = percent;
    flagProgressShown = percent < 100;
    flagInterruptShown = flagProgressShown && showInterrupt;
    if (flagProgressShown) {
        gauge->setCurrentValue(percent);
        gauge->showWidget();
    } else {
        gauge->hideWidget();
    }
    if (flagInterruptShown) {
        // Each report that asks for the button offers it again.
        interruptButton->setFlagEnabled(true);
        interruptButton->showWidget();
    } else {
        interruptButton->hideWidget();
    }
    updateIcon();
    layoutLine();
    redrawRequired(true, false);
    if (flagProgressShown)
        stopTimer(customStatusBar::timerClearMessage);
    else
        startClearTimer();
}

void wxCustomStatusBarImpl::startClearTimer()
{
    if (clearDelaySeconds <= 0) {
        stopTimer(customStatusBar::timerClearMessage);
        return;
    }
    const double ms = std::min(clearDelaySeconds * 1000.0, 1e12);
    startEventTimer(customStatusBar::timerClearMessage,
                    static_cast<uint64_t>(std::max(1.0, std::round(ms))), true);
}

void wxCustomStatusBarImpl::clearMessage()
{
    messageText.clear();
    shownText.clear();
    shownLevel = 0;
    updateIcon();
    layoutLine();
    redrawRequired(true, false);
}

void wxCustomStatusBarImpl::updateIcon()
{
    const unsigned id = customStatusBar::getLevelBitmapId(shownLevel);
    if (id == 0) {
        icon = gtkQvBitmap();
        return;
    }
    if (icon.getBitmapId() == id && icon.checkHasPixels())
        return;
    icon = gtkQvBitmap();
    static_cast<void>(icon.createFromBitmapId(getApplicationRoot(), id, false, 0));
}

bool wxCustomStatusBarImpl::printMessageThreadsafe(int level, const std::string& text,
                                                   const std::string& argument)
{
    if (text.empty())
        return false;
    return storeReport(false, level, text, argument, 0, false);
}

bool wxCustomStatusBarImpl::setProgressThreadsafe(const std::string& text,
                                                  const std::string& argument, unsigned percent,
                                                  bool showInterrupt)
{
    return storeReport(true, 1, text, argument, percent, showInterrupt);
}

bool wxCustomStatusBarImpl::storeReport(bool progress, int level, const std::string& text,
                                        const std::string& argument, unsigned percent,
                                        bool showInterrupt)
{
    bool post = false;
    {
        qv3::cQvScopedLock lock(reportMutex);
        if (!sharedTaking)
            return false;
        cPendingReport& report = progress ? pendingProgress : pendingMessage;
        report.waiting = true;
        report.order = ++reportCounter;
        report.level = level;
        report.text = text;
        report.argument = argument;
        report.percent = percent;
        report.showInterrupt = showInterrupt;
        post = !flagEventPosted;
        flagEventPosted = true;
    }
    // Posted outside the line's mutex: the event queue has a lock of its own.
    if (post)
        insertThreadEvent(customStatusBar::threadEventUpdate);
    return true;
}

void wxCustomStatusBarImpl::showPendingReports()
{
    cPendingReport message;
    cPendingReport progress;
    {
        qv3::cQvScopedLock lock(reportMutex);
        flagEventPosted = false;
        std::swap(message, pendingMessage);
        std::swap(progress, pendingProgress);
    }
    if (!flagEnabled || !flagActive)
        return;
    const auto showOne = [this](const cPendingReport& report, bool isProgress) {
        if (!report.waiting)
            return;
        if (isProgress)
            showProgress(report.text, report.argument, report.percent, report.showInterrupt);
        else
            showMessage(report.level, report.text, report.argument);
    };
    if (message.waiting && progress.waiting && message.order < progress.order) {
        showOne(message, false);
        showOne(progress, true);
    } else {
        showOne(progress, true);
        showOne(message, false);
    }
}

// ---------------------------------------------------------------------------------------
// Placement and drawing

void wxCustomStatusBarImpl::raiseStatusBar()
{
    raiseWidget();
}

void wxCustomStatusBarImpl::setStatusBarPosition()
{
    int areaWidth = 0;
    int areaHeight = 0;
    int areaX = 0;
    int areaY = 0;
    if (checkOwnerIsAlive()) {
        callBack.customStatusBarVirtualGetParentWindowDimension(areaWidth, areaHeight);
        callBack.customStatusBarVirtualGetParentWindowPosition(areaX, areaY);
    }
    resizeWidget(areaX, areaY + areaHeight - lineHeight, std::max(areaWidth, 1), lineHeight);
    layoutLine();
}

void wxCustomStatusBarImpl::layoutLine()
{
    using customStatusBar::margin;
    int right = width - margin;
    const int scaledGauge = static_cast<int>(
        std::lround(customStatusBar::gaugeWidth * getApplicationRoot().getScreenScaleFactor()));
    if (flagInterruptShown) {
        const int w = interruptButton->getWidgetMinimumWidth();
        const int h = interruptButton->getWidgetMinimumHeight();
        right -= w;
        interruptButton->resizeWidget(right, std::max(0, (height - h) / 2), w, h);
        right -= margin;
    }
    if (flagProgressShown) {
        const int w = std::max(1, std::min(scaledGauge, width / 3));
        const int h = gauge->getWidgetMinimumHeight();
        right -= w;
        gauge->resizeWidget(right, std::max(0, (height - h) / 2), w, h);
        right -= margin;
    }
    const int iconWidth = icon.checkHasPixels() ? icon.getWidth() : 0;
    const int reserved =
        static_cast<int>(std::lround(24 * getApplicationRoot().getScreenScaleFactor()));
    textX = margin + std::max(iconWidth, reserved) + margin;
    textWidth = std::max(0, right - textX);
    int ascent = 0;
    int textHeight = 0;
    getWidgetTextAscentHeight(ascent);
    getWidgetTextHeight(textHeight);
    textBaseline = (height - textHeight) / 2 + ascent;
    shownText =
        messageText.empty()
            ? std::string()
            : customStatusBar::shortenToWidth(messageText, textWidth, [this](const std::string& t) {
                  int w = 0;
                  int h = 0;
                  getWidgetTextExtent(t, w, h);
                  return w;
              });
}

void wxCustomStatusBarImpl::on_size(int, int)
{
    layoutLine();
    redrawRequired(true, false);
}

void wxCustomStatusBarImpl::on_display()
{
    if (!flagRedrawRequired) {
        drawBufferedBitmap();
        return;
    }
    gtkQvBufferedDrawContext dc(this, false);
    dc.initWithBackgroundColour(bgStyle, getWidgetBackgroundColour());
    if (icon.checkHasPixels())
        dc.dBitmap(icon, customStatusBar::margin, std::max(0, (height - icon.getHeight()) / 2));
    if (!shownText.empty()) {
        dc.setDcFont(systemSettings().getSystemFont(0));
        dc.dcTextColour = systemSettings().getSystemColor(22);
        dc.dText(shownText, textX, textBaseline);
    }
}

// ---------------------------------------------------------------------------------------
// Events

void wxCustomStatusBarImpl::on_commandEvent(long id)
{
    if (id != customStatusBar::commandInterrupt)
        return;
    interruptButton->setFlagEnabled(false);
    getApplicationRoot().setActionIsInterrupted(true);
    if (checkOwnerIsAlive())
        callBack.customStatusBarVirtualInterruptOccurred();
}

void wxCustomStatusBarImpl::on_threadEvent(long id)
{
    if (id == customStatusBar::threadEventUpdate)
        showPendingReports();
}

void wxCustomStatusBarImpl::on_timerEvent(long id)
{
    if (id != customStatusBar::timerClearMessage || flagProgressShown)
        return;
    clearMessage();
}
