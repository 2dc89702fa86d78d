// wxLogWidgetImpl: the log panel of log pages, dialogs and the viewer's message logger: a
// bounded, severity-filtered list of messages taken from any thread, with a bar to clear
// it, choose the filter and a log file, and go back into a notebook.
// Sidebar library (status line and log panel), GTK back end.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_button_bar_gtk.h"
#include "gui/widgets/sidebar/log_widget_impl_callback.h"
#include "gui/widgets/sidebar/log_widget_message_list.h"
#include "gui/widgets/sidebar/log_widget_message_store.h"

class gtkQvChoice;
class wxTreeGridImpl;

namespace logWidgetImpl
{

// Bits of the layout argument.
enum layout_bits : unsigned
{
    layout_bar_above = 2,   // the button bar above the message list (else below it)
    layout_bar_hidden = 4,  // the button bar is created hidden
};

// Command ids of the bar's controls; the panel handles them itself.
constexpr long commandClear = 1251;
constexpr long commandLogFile = 1252;
constexpr long commandAttachToNotebook = 1253;
constexpr long commandSeverity = 1254;
// Thread event that brings new entries to the message list.
constexpr long threadEventEntries = 1255;
// Command the panel posts to itself once constructed (see checkOwnerIsAlive).
constexpr long commandOwnerConstructed = 1256;
// Command the panel posts to itself while texts of the list wait to be measured.
constexpr long commandMeasureTexts = 1257;

// Label of a severity in the filter choice ("1 Information" ... "7 Extra").
std::string getSeverityLabel(unsigned severity);

}  // namespace logWidgetImpl

// Entries enter the store at once, in call order, from any thread (logMsgImpl,
// printMessageFromThread, clear); only the message list's redraw waits for the GUI thread,
// which takes the new entries on thread event 1255. An entry is kept when its severity is at
// most the panel's maximum (6 with the debug flag or no-CLI mode, else 5) and the filter
// (setSeverity, at most 7; all severities up to the maximum after construction); the oldest
// entries beyond the stored number go. A kept entry is also appended to the log file, if
// there is one, as " - I - YYYY-MM-DD HH:MM:SS.mmm - text".
//
// The message list has the columns "Time" (the severity icon and the time of day) and
// "Message", the latter as wide as its widest text (or the list). Texts are measured once
// and their widths kept by text; an update measures at once the rows on screen and a few
// more, and the rest of a large update in slices on later passes of the main loop, so a
// list of thousands of new texts is shown without waiting for all of them. The bar holds the severity choice and the buttons "Clear", "Log File..." and
// "Back to Notebook" (shown only while the panel is detached from its notebook).
//
// The call-back hears only of what the user did, on the GUI thread; it is never called from
// the destructor nor once its call-back part is gone (see setCallBackPtr).
class wxLogWidgetImpl : public gtkQvWidget, private logWidget::cMessageListVirtual
{
public:
    // logFile: "" for none. flag: the debug flag (maximum severity 6, else 5). number: most
    // entries stored. layoutBits: logWidgetImpl::layout_bits.
    wxLogWidgetImpl(gtkQvWidget* parent, wxLogWidgetImplCallback& callBack,
                    const std::string& logFile, bool flag, unsigned number, unsigned layoutBits);
    ~wxLogWidgetImpl() override;

    // ---- entries (any thread) ------------------------------------------------------------
    // An entry at the current time; a non-empty second text follows the text after a blank.
    // Its key is 0.
    void logMsgImpl(unsigned severity, const std::string& text, const std::string& second);
    // An entry at timeMs (milliseconds since the epoch); line ends become blanks; the key
    // comes back when the entry's row is selected.
    void printMessageFromThread(int64_t timeMs, unsigned severity, const std::string& text,
                                uint64_t key);
    void clear();

    // ---- settings (GUI thread) -----------------------------------------------------------
    // The filter: entries above level are dropped from now on.
    void setSeverity(unsigned level);
    unsigned getSeverity() const { return store.getSeverityLimit(); }
    void enableClearButton(bool enable);
    // On: maximum severity 6; off: 5.
    void setNocliMode(bool on);
    unsigned getMaximumSeverity() const { return store.getMaximumSeverity(); }
    // null: the panel calls nobody.
    void setCallBackPtr(wxLogWidgetImplCallback* callBack);
    // Shows the button that puts the panel back into its notebook.
    void setFlagHasBeenDetachedFromNotebook(bool detached);
    bool getFlagHasBeenDetachedFromNotebook() const { return flagDetached; }
    // At least 1; the oldest entries beyond it go at once.
    void setMaxNumberOfStoredMessages(unsigned number);
    unsigned getMaxNumberOfStoredMessages() const { return store.getCapacity(); }
    // "" stops writing. False, with an error logged, when the file cannot be opened.
    bool setLogFile(const std::string& path);
    std::string getLogFile() const { return store.getLogFile(); }

    // ---- contents ------------------------------------------------------------------------
    // The stored entries (any thread), and those the message list shows (GUI thread).
    std::vector<logWidget::cEntry> getStoredMessages() const { return store.getEntries(); }
    const std::vector<logWidget::cEntry>& getShownMessages() const { return listModel.rows; }
    // Takes the stored entries into the message list now (GUI thread).
    void updateMessageList();
    // Texts of the list not measured yet; each pass of the main loop takes a slice.
    size_t getNumberOfTextsToMeasure() const { return pendingTexts.size(); }
    // Measures every waiting text now (GUI thread).
    void measureAllTexts();

    wxTreeGridImpl* getMessageList() const { return messageList; }
    cQvGtkButtonBar* getButtonBar() const { return buttonBar; }
    gtkQvChoice* getSeverityChoice() const { return severityChoice; }
    unsigned getLayoutBits() const { return layoutBits; }

    // ---- events --------------------------------------------------------------------------
    void on_size(int width, int height) override;
    void on_commandEvent(long id) override;
    void on_threadEvent(long id) override;

private:
    // The owner's life token is taken on the first need or the first pass of the main loop:
    // a page that is both panel and call-back builds its call-back part after the panel.
    bool checkOwnerIsAlive();
    bool checkIsGuiThread() const;
    // After a change of the store: the GUI thread takes it, any other thread posts.
    void entriesChanged(bool wake, const std::string& fileError);
    void addEntry(int64_t timeMs, unsigned severity, const std::string& text, uint64_t key);
    void layoutPanel();
    void fillSeverityChoice();
    void chooseLogFile();
    void measureTimeColumn();
    // The width the message column needs for a text, from the cache or measured.
    int messageWidthOf(const std::string& text);
    // Measures up to count waiting texts and widens the message column for them.
    void measurePendingTexts(size_t count);

    void messageListRowSelected(unsigned row, bool exclusive) override;
    void messageListSelectionCleared() override;
    void messageListRowActivated(unsigned row) override;

    wxLogWidgetImplCallback* callBack;
    std::weak_ptr<char> callBackLife;
    bool flagCallBackLifeTaken = false;
    bool flagBeingDestroyed = false;

    logWidget::cMessageStore store;
    logWidget::cMessageListModel listModel;
    unsigned layoutBits;
    bool flagDetached = false;
    wxTreeGridImpl* messageList = nullptr;
    cQvGtkButtonBar* buttonBar = nullptr;
    gtkQvChoice* severityChoice = nullptr;
    // Serial of the newest entry whose text was measured for the message column.
    uint64_t measuredSerial = 0;
    // Message column widths by text, kept across rebuilds of the list (bounded).
    std::unordered_map<std::string, int> textWidths;
    // Texts of shown rows still to be measured, the newest last.
    std::vector<std::string> pendingTexts;
    // Posts reach the panel only while it exists.
    qv3::cQvThreadEventHandle eventHandle;
};
