// The log panel.
#include "gui/widgets/sidebar/log_widget_impl.h"

#include <algorithm>

#include "base/logging/qv_logger.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/native_controls/gtk_qv_button.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_choice.h"
#include "gui/widgets/base_widget/self_drawn/qv_button_common_functions.h"
#include "gui/widgets/base_widget/dialogs/qv_open_multiple_files_dialog.h"
#include "gui/widgets/tree_grid/tree_grid_impl.h"

using namespace logWidgetImpl;

std::string logWidgetImpl::getSeverityLabel(unsigned severity)
{
    static const char* const names[] = {
        "Information", "Fatal Errors", "Errors", "High-Priority Warnings",
        "Warnings",    "Debug",        "Extra"};
    if (severity < 1 || severity > logWidget::highestSeverity)
        return std::to_string(severity);
    return std::to_string(severity) + " " + names[severity - 1];
}

// ---------------------------------------------------------------------------------------
// Construction

wxLogWidgetImpl::wxLogWidgetImpl(gtkQvWidget* parent, wxLogWidgetImplCallback& owner,
                                 const std::string& logFile, bool flag, unsigned number,
                                 unsigned bits)
    : gtkQvWidget(parent, 0, 0, 1, 1, 0, qvSystemSettings::border_none, -1), callBack(&owner),
      store(flag ? logWidget::maximumSeverityDebug : logWidget::maximumSeverityNormal, number),
      listModel(parent->getApplicationRoot(), *this), layoutBits(bits)
{
    setWidgetLabel("wxLogWidgetImpl");
    eventHandle = threadEventHandle();

    messageList = new wxTreeGridImpl(this, listModel, 0, 0, 1, 1);
    messageList->setEnableRowHeader(false);
    messageList->columnsCanBeMoved = false;
    messageList->stretchLastColumn = true;
    messageList->showColLines = false;
    messageList->showGridLines = false;
    measureTimeColumn();
    messageList->dataChanged(false, true);
    messageList->showWidget();

    buttonBar = new cQvGtkButtonBar(this, true, false);
    buttonBar->pushButton(qv3::cQvString("Clear"), commandClear);
    buttonBar->pushButton(qv3::cQvString("Log File..."), commandLogFile);
    buttonBar->pushButton(qv3::cQvString("Back to Notebook"), commandAttachToNotebook);
    buttonBar->setButtonTooltip(commandClear, qv3::cQvString("Remove all messages"));
    buttonBar->setButtonTooltip(commandLogFile,
                                qv3::cQvString("Choose a file the messages are appended to"));
    buttonBar->setButtonTooltip(commandAttachToNotebook,
                                qv3::cQvString("Put the panel back into its notebook"));
    buttonBar->showButton(commandAttachToNotebook, false);
    severityChoice = new gtkQvChoice(this, commandSeverity, false);
    severityChoice->setToolTipText(qv3::cQvString("Show messages up to this severity"));
    fillSeverityChoice();
    for (gtkQvWidget* part :
         {static_cast<gtkQvWidget*>(buttonBar), static_cast<gtkQvWidget*>(severityChoice)}) {
        // The owner's show-all must not show a bar created hidden.
        if (GtkWidget* widget = part->getGtkWidget())
            gtk_widget_set_no_show_all(widget, TRUE);
        if ((layoutBits & layout_bar_hidden) != 0)
            part->hideWidget();
        else
            part->showWidget();
    }
    // The hidden button must stay hidden through a show-all as well.
    if (gtkQvButton* back = buttonBar->findButton(commandAttachToNotebook))
        if (GtkWidget* widget = back->getGtkWidget())
            gtk_widget_set_no_show_all(widget, TRUE);

    setWidgetMinimumSize(200, 100);
    if (!logFile.empty())
        static_cast<void>(setLogFile(logFile));  // a failure is logged there
    layoutPanel();
    static_cast<void>(insertCommandEvent(commandOwnerConstructed));  // else taken on first need
}

wxLogWidgetImpl::~wxLogWidgetImpl()
{
    // From here on nothing reaches the owner: it may be the one being destroyed.
    flagBeingDestroyed = true;
    detachFromOtherThreads();
    // The message list calls its model while it goes: destroy it while the model exists.
    destroyWidget();
    messageList = nullptr;
    buttonBar = nullptr;
    severityChoice = nullptr;
}

bool wxLogWidgetImpl::checkOwnerIsAlive()
{
    if (flagBeingDestroyed || callBack == nullptr)
        return false;
    if (!flagCallBackLifeTaken) {
        callBackLife = callBack->getLogWidgetCallBackLifeToken();
        flagCallBackLifeTaken = true;
    }
    return !callBackLife.expired();
}

bool wxLogWidgetImpl::checkIsGuiThread() const
{
    return getApplicationRoot().mainThreadIdentifier.compareThreadId();
}

// ---------------------------------------------------------------------------------------
// Entries

void wxLogWidgetImpl::logMsgImpl(unsigned severity, const std::string& text,
                                 const std::string& second)
{
    addEntry(logWidget::currentTimeMs(), severity, second.empty() ? text : text + " " + second, 0);
}

void wxLogWidgetImpl::printMessageFromThread(int64_t timeMs, unsigned severity,
                                             const std::string& text, uint64_t key)
{
    addEntry(timeMs, severity, text, key);
}

void wxLogWidgetImpl::addEntry(int64_t timeMs, unsigned severity, const std::string& text,
                               uint64_t key)
{
    bool wake = false;
    std::string fileError;
    store.add(timeMs, severity, text, key, wake, fileError);
    entriesChanged(wake, fileError);
}

void wxLogWidgetImpl::clear()
{
    bool wake = false;
    store.clear(wake);
    // The GUI thread shows the empty panel at once; another thread's clear waits like an
    // entry.
    if (checkIsGuiThread())
        updateMessageList();
    else
        entriesChanged(wake, std::string());
}

void wxLogWidgetImpl::entriesChanged(bool wake, const std::string& fileError)
{
    // Reported outside the store's lock: the application logger may lead back here.
    if (!fileError.empty())
        logger().errorMsg(fileError);
    // One event for a run of entries: many at once cost one redraw. Posted also from the GUI
    // thread, so that a burst there is shown once.
    if (wake)
        eventHandle.insertThreadEvent(threadEventEntries);
}

void wxLogWidgetImpl::updateMessageList()
{
    std::vector<logWidget::cEntry> entries;
    if (!store.takeChanges(entries) || messageList == nullptr)
        return;
    const bool shifted =
        !listModel.rows.empty() &&
        (entries.empty() || entries.front().serial != listModel.rows.front().serial);
    // Follow the newest entry unless the user scrolled away from the end.
    int viewX = 0;
    int viewY = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    messageList->getDataWindowViewStart(viewX, viewY);
    messageList->getDataWindowClientSize(clientWidth, clientHeight);
    const int64_t contentHeight =
        static_cast<int64_t>(listModel.rows.size()) * messageList->rowHeight;
    const bool follow = !messageList->checkWidgetIsShown() ||
                        int64_t{viewY} + clientHeight + messageList->rowHeight >= contentHeight;
    listModel.rows = std::move(entries);

    int widest = listModel.messageColumnWidth;
    if (listModel.rows.empty() || shifted) {
        widest = 100;
        measuredSerial = 0;
        pendingTexts.clear();
    }
    // New texts: known widths at once; unknown ones are measured now when their rows are on
    // screen after this update, or within a small budget, else on later passes.
    const size_t count = listModel.rows.size();
    const int rowHeight = std::max(1, messageList->rowHeight);
    const size_t screenRows = static_cast<size_t>(std::max(clientHeight, 0) / rowHeight) + 2;
    const size_t firstOnScreen =
        follow ? (count > screenRows ? count - screenRows : 0)
               : std::min(count, static_cast<size_t>(std::max(viewY, 0) / rowHeight));
    const size_t endOnScreen = std::min(count, firstOnScreen + screenRows);
    size_t budget = 64;
    const size_t firstPending = pendingTexts.size();
    for (size_t i = count; i-- > 0;) {
        const logWidget::cEntry& entry = listModel.rows[i];
        if (entry.serial <= measuredSerial)
            break;  // older rows were measured by earlier updates
        const auto known = textWidths.find(entry.text);
        if (known != textWidths.end()) {
            widest = std::max(widest, known->second);
            continue;
        }
        if (i < firstOnScreen || i >= endOnScreen) {
            if (budget == 0) {
                pendingTexts.push_back(entry.text);
                continue;
            }
            --budget;
        }
        widest = std::max(widest, messageWidthOf(entry.text));
    }
    // Walked newest first: keep the newest last, as slices are taken from the end.
    std::reverse(pendingTexts.begin() + static_cast<std::ptrdiff_t>(firstPending),
                 pendingTexts.end());
    if (!listModel.rows.empty())
        measuredSerial = listModel.rows.back().serial;
    if (!pendingTexts.empty())
        static_cast<void>(insertCommandEvent(commandMeasureTexts));  // false: one is waiting

    // Rows that moved up take no selection with them.
    if (shifted)
        messageList->clearSelection();
    messageList->dataChanged(false, true);
    if (widest != listModel.messageColumnWidth) {
        listModel.messageColumnWidth = widest;
        messageList->configurationChanged();
    }
    if (follow && !listModel.rows.empty())
        messageList->ensureVisible(static_cast<unsigned>(listModel.rows.size() - 1));
    messageList->redraw(true, true);
}

int wxLogWidgetImpl::messageWidthOf(const std::string& text)
{
    const auto known = textWidths.find(text);
    if (known != textWidths.end())
        return known->second;
    // Texts of rows long gone are dropped all at once now and then.
    if (textWidths.size() >= 4 * static_cast<size_t>(store.getCapacity()) + 1024)
        textWidths.clear();
    int w = 0;
    int h = 0;
    messageList->getWidgetTextExtent(text, w, h);
    const int width = w + 2 * messageList->textMargin;
    textWidths.emplace(text, width);
    return width;
}

void wxLogWidgetImpl::measurePendingTexts(size_t count)
{
    if (messageList == nullptr)
        return;
    int widest = listModel.messageColumnWidth;
    for (; count > 0 && !pendingTexts.empty(); --count) {
        widest = std::max(widest, messageWidthOf(pendingTexts.back()));
        pendingTexts.pop_back();
    }
    if (widest != listModel.messageColumnWidth) {
        listModel.messageColumnWidth = widest;
        messageList->configurationChanged();
        messageList->redraw(true, true);
    }
    if (!pendingTexts.empty())
        static_cast<void>(insertCommandEvent(commandMeasureTexts));  // false: one is waiting
}

void wxLogWidgetImpl::measureAllTexts()
{
    measurePendingTexts(pendingTexts.size());
}

// ---------------------------------------------------------------------------------------
// Settings

void wxLogWidgetImpl::setSeverity(unsigned level)
{
    store.setFilter(level);
    fillSeverityChoice();
}

void wxLogWidgetImpl::enableClearButton(bool enable)
{
    buttonBar->enableButton(commandClear, enable);
}

void wxLogWidgetImpl::setNocliMode(bool on)
{
    store.setMaximumSeverity(on ? logWidget::maximumSeverityDebug
                                : logWidget::maximumSeverityNormal);
    fillSeverityChoice();
}

void wxLogWidgetImpl::setCallBackPtr(wxLogWidgetImplCallback* newCallBack)
{
    callBack = newCallBack;
    callBackLife = newCallBack != nullptr ? newCallBack->getLogWidgetCallBackLifeToken()
                                          : std::weak_ptr<char>();
    flagCallBackLifeTaken = true;
}

void wxLogWidgetImpl::setFlagHasBeenDetachedFromNotebook(bool detached)
{
    flagDetached = detached;
    buttonBar->showButton(commandAttachToNotebook, detached);
    layoutPanel();
}

void wxLogWidgetImpl::setMaxNumberOfStoredMessages(unsigned number)
{
    bool wake = false;
    store.setCapacity(number, wake);
    entriesChanged(wake, std::string());
}

bool wxLogWidgetImpl::setLogFile(const std::string& path)
{
    std::string error;
    if (store.setLogFile(path, error))
        return true;
    logger().errorMsg(error);
    return false;
}

void wxLogWidgetImpl::fillSeverityChoice()
{
    const unsigned maximum = store.getMaximumSeverity();
    const unsigned limit = store.getSeverityLimit();
    // Filling and selecting by the program is no choice of the user.
    severityChoice->setFlagTextSetByProgram(true);
    if (severityChoice->numberOfChoices != maximum) {
        severityChoice->clear();
        for (unsigned level = 1; level <= maximum; ++level)
            severityChoice->pushText(getSeverityLabel(level));
    }
    if (limit >= 1)
        severityChoice->setChoice(limit - 1);
    severityChoice->setFlagTextSetByProgram(false);
    severityChoice->setMinMaxSize();
}

void wxLogWidgetImpl::measureTimeColumn()
{
    int w = 0;
    int h = 0;
    messageList->getWidgetTextExtent(logWidget::formatTime(0, false), w, h);
    gtkQvBitmap icon;
    int iconWidth = 16;
    if (icon.createFromBitmapId(getApplicationRoot(), logWidget::getSeverityBitmapId(1), false, 0))
        iconWidth = icon.getWidth();
    // The grid draws a cell's bitmap, 3 pixels, then the text, within its text margins.
    listModel.timeColumnWidth = iconWidth + 3 + w + 2 * messageList->textMargin + 4;
}

// ---------------------------------------------------------------------------------------
// Layout

void wxLogWidgetImpl::layoutPanel()
{
    if (messageList == nullptr)
        return;
    const bool barShown = (layoutBits & layout_bar_hidden) == 0;
    int barHeight = 0;
    int barWidth = 0;
    int choiceWidth = 0;
    int choiceHeight = 0;
    if (barShown) {
        buttonBar->getWidgetMinimumSize(barWidth, barHeight);
        choiceWidth = severityChoice->getWidgetMinimumWidth();
        choiceHeight = severityChoice->getWidgetMinimumHeight();
        barHeight = std::max(barHeight, choiceHeight + 6);
    }
    const bool above = (layoutBits & layout_bar_above) != 0;
    const int listY = barShown && above ? barHeight : 0;
    const int listHeight = std::max(1, height - barHeight);
    messageList->resizeWidget(0, listY, std::max(1, width), listHeight);
    if (barShown) {
        const int barY = above ? 0 : listHeight;
        severityChoice->resizeWidget(3, barY + (barHeight - choiceHeight) / 2, choiceWidth,
                                     choiceHeight);
        const int barX = 3 + choiceWidth + 3;
        buttonBar->resizeWidget(barX, barY, std::max(1, std::min(barWidth, width - barX)),
                                barHeight);
        buttonBar->generateLayout();
    }
}

void wxLogWidgetImpl::on_size(int, int)
{
    layoutPanel();
}

// ---------------------------------------------------------------------------------------
// Events

void wxLogWidgetImpl::on_threadEvent(long id)
{
    if (id == threadEventEntries)
        updateMessageList();
}

void wxLogWidgetImpl::on_commandEvent(long id)
{
    switch (id) {
    case commandOwnerConstructed:
        static_cast<void>(checkOwnerIsAlive());
        break;
    case commandMeasureTexts:
        // About 10 ms of measuring per pass keeps the window responsive.
        measurePendingTexts(256);
        break;
    case commandClear: {
        clear();
        if (checkOwnerIsAlive())
            callBack->logWidgetVirtualClearLog();
        break;
    }
    case commandSeverity: {
        const unsigned index = severityChoice->getChoice();
        if (index >= logWidget::highestSeverity)
            break;
        store.setFilter(index + 1);
        if (checkOwnerIsAlive())
            callBack->logWidgetVirtualSetSeverity(index + 1);
        break;
    }
    case commandLogFile:
        chooseLogFile();
        break;
    case commandAttachToNotebook:
        if (checkOwnerIsAlive())
            callBack->logWidgetVirtualAttachToNotebook();
        break;
    default:
        break;
    }
}

void wxLogWidgetImpl::chooseLogFile()
{
    qv3::qvDialogBoxes::cOpenMultipleFilesDialog request;
    cQvButtonCommonFunctions::createOpenMultipleFilesDialogData(request, store.getLogFile(), false,
                                                                false, std::string());
    request.title = "Log File";
    const std::weak_ptr<char> alive = getLifeToken();
    static_cast<void>(openMultipleExistingFilesDialog(request));  // always true
    // The owner may have deleted the panel while the chooser ran.
    if (alive.expired() || request.fileNames.empty() || !checkOwnerIsAlive())
        return;
    const std::string path = request.fileNames.front();
    if (callBack->logWidgetVirtualDefineLogFile(path))
        static_cast<void>(setLogFile(path));  // a failure is logged there
}

// ---------------------------------------------------------------------------------------
// The message list's reports

void wxLogWidgetImpl::messageListRowSelected(unsigned row, bool exclusive)
{
    if (row >= listModel.rows.size() || !checkOwnerIsAlive())
        return;
    const logWidget::cEntry entry = listModel.rows[row];
    callBack->logWidgetVirtualItemSelected(entry.severity, entry.timeMs, entry.text, entry.key,
                                           exclusive);
}

void wxLogWidgetImpl::messageListSelectionCleared()
{
    if (checkOwnerIsAlive())
        callBack->logWidgetVirtualItemSelected(0, 0, std::string(), 0, true);
}

void wxLogWidgetImpl::messageListRowActivated(unsigned row)
{
    if (row >= listModel.rows.size() || !checkOwnerIsAlive())
        return;
    const logWidget::cEntry entry = listModel.rows[row];
    callBack->logWidgetVirtualItemActivated(entry.severity, entry.timeMs, entry.text, row);
}
