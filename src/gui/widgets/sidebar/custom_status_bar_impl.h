// wxCustomStatusBarImpl: the status line along the bottom of a main window: one message with
// its level icon, a progress gauge and an Interrupt button, fed from any thread.
// Sidebar library (status line and log panel), GTK back end.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/threads/qv_mutex.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_bitmap.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"
#include "gui/widgets/sidebar/custom_status_bar_virtual.h"

class gtkQvButton;
class gtkQvGauge;

namespace customStatusBar
{

// Thread event that brings a message or progress stored by another thread to the line.
constexpr long threadEventUpdate = 1247;
// Command of the Interrupt button.
constexpr long commandInterrupt = 1248;
// One-shot timer that clears a shown message.
constexpr long timerClearMessage = 1249;

// How long a shown message stays before it is cleared (seconds).
constexpr double defaultClearDelaySeconds = 10.0;
// Width of the progress gauge (pixels, before the screen scale).
constexpr int gaugeWidth = 150;
// Gap between the parts of the line and around them (pixels).
constexpr int margin = 3;

// The predefined bitmap of a message level: 50, 52 to 56 and 62 for the levels 1 to 7
// (information, fatal error, error, high-priority warning, warning, debug, extra); 0 (no
// icon) for any other level.
unsigned getLevelBitmapId(int level);

// The text with its first "%%" replaced by the argument; without "%%" the text alone. Line
// ends become blanks, and bytes that are not UTF-8 their Latin-1 characters.
std::string composeMessage(const std::string& text, const std::string& argument);

// The longest start of text (cut on a character boundary) that, followed by "...", fits
// width pixels by measure; text itself when it fits whole; "..." when nothing else fits.
// measure gives the width of a text in pixels.
template <class tMeasure>
std::string shortenToWidth(const std::string& text, int width, tMeasure&& measure);

}  // namespace customStatusBar

// The line is a child of its parent, shown, enabled and active after construction; the owner
// places it with setStatusBarPosition after every size change of the area and raises it
// above its siblings with raiseStatusBar. It is shown while it is both enabled and active.
//
// A message shows its level icon and its text, shortened with "..." to the room left by the
// gauge and the button, and is cleared after the clear delay (0: never); an emptied line
// stays shown. A progress report shows its text and, below 100 per cent, the gauge and, when
// asked for, the Interrupt button; at 100 per cent or more both go and the text is cleared
// like a message. Progress uses the information icon.
//
// printMessageThreadsafe and setProgressThreadsafe may be called from any thread: they store
// the latest report of each kind under the line's mutex (a later one replaces one not yet
// shown) and post thread event 1247, on which the GUI thread shows them in the order they
// came. Every other operation is for the GUI thread. The owner (the call-back) is never
// called from the destructor nor once its call-back part is gone.
class wxCustomStatusBarImpl : public gtkQvWidget
{
public:
    wxCustomStatusBarImpl(gtkQvWidget* parent, wxCustomStatusBarVirtual& callBack);
    ~wxCustomStatusBarImpl() override;

    // ---- state ---------------------------------------------------------------------------
    // Shows (when active) or hides the line; disabling drops reports of other threads that
    // are not shown yet.
    void setFlagEnable(bool enable);
    bool getFlagEnable() const { return flagEnabled; }
    // An inactive line is hidden and takes nothing.
    void activateStatusBar(bool active);
    bool checkStatusBarIsActive() const { return flagActive; }
    // Seconds a shown message stays; 0 keeps it; negative values are ignored.
    void setClearLogTimerDelay(double seconds);
    double getClearLogTimerDelay() const { return clearDelaySeconds; }

    // ---- reports (GUI thread) ------------------------------------------------------------
    // False, and nothing changes, while the line is disabled or inactive. Called from
    // another thread, they store the report as the thread-safe forms do.
    bool printMessage(int level, const std::string& text, const std::string& argument);
    bool setProgress(const std::string& text, const std::string& argument, unsigned percent,
                     bool showInterrupt);

    // ---- reports (any thread) ------------------------------------------------------------
    // True when the report was stored: the line is enabled and active and, for a message,
    // the text is not empty.
    bool printMessageThreadsafe(int level, const std::string& text, const std::string& argument);
    bool setProgressThreadsafe(const std::string& text, const std::string& argument,
                               unsigned percent, bool showInterrupt);

    // ---- placement -----------------------------------------------------------------------
    void raiseStatusBar();
    // Bottom of the owner's area, its full width, the line's own height.
    void setStatusBarPosition();
    // The height the line takes (pixels).
    int getLineHeight() const { return lineHeight; }

    // ---- what is shown -------------------------------------------------------------------
    // The composed message, whole, and as drawn (shortened to the room there is).
    const std::string& getMessageText() const { return messageText; }
    const std::string& getShownText() const { return shownText; }
    int getShownLevel() const { return shownLevel; }
    // The x position and width of the text's room (pixels).
    int getTextAreaX() const { return textX; }
    int getTextAreaWidth() const { return textWidth; }
    bool checkProgressIsShown() const { return flagProgressShown; }
    unsigned getProgressPercent() const { return progressPercent; }
    gtkQvGauge* getGauge() const { return gauge; }
    gtkQvButton* getInterruptButton() const { return interruptButton; }

    // ---- events --------------------------------------------------------------------------
    void on_display() override;
    void on_size(int width, int height) override;
    void on_commandEvent(long id) override;
    void on_threadEvent(long id) override;
    void on_timerEvent(long id) override;

private:
    // A report of another thread waiting for the GUI thread.
    struct cPendingReport
    {
        bool waiting = false;
        uint64_t order = 0;  // which of message and progress came first
        int level = 0;
        std::string text;
        std::string argument;
        unsigned percent = 0;
        bool showInterrupt = false;
    };

    bool checkOwnerIsAlive() const { return !flagBeingDestroyed && !callBackLife.expired(); }
    bool checkIsGuiThread() const;
    // Tells other threads whether the line takes reports (dropping their waiting ones when
    // it takes none) and shows or hides the line.
    void applyState();
    void showMessage(int level, const std::string& text, const std::string& argument);
    void showProgress(const std::string& text, const std::string& argument, unsigned percent,
                      bool showInterrupt);
    void startClearTimer();
    void clearMessage();
    // Places icon, text room, gauge and button and shortens the text to its room.
    void layoutLine();
    void updateIcon();
    // Stores a report of another thread; posts the thread event for the first one waiting.
    bool storeReport(bool progress, int level, const std::string& text, const std::string& argument,
                     unsigned percent, bool showInterrupt);
    void showPendingReports();

    wxCustomStatusBarVirtual& callBack;
    std::weak_ptr<char> callBackLife;
    bool flagBeingDestroyed = false;

    gtkQvGauge* gauge = nullptr;
    gtkQvButton* interruptButton = nullptr;
    gtkQvBitmap icon;
    bool flagEnabled = true;
    bool flagActive = true;
    double clearDelaySeconds = customStatusBar::defaultClearDelaySeconds;
    int lineHeight = 24;
    int textX = 0;
    int textWidth = 0;
    int textBaseline = 0;
    std::string messageText;
    std::string shownText;
    int shownLevel = 0;
    bool flagProgressShown = false;
    bool flagInterruptShown = false;
    unsigned progressPercent = 0;

    // Guards the fields below; sharedTaking tells other threads that the line is enabled
    // and active.
    mutable qv3::cQvMutex reportMutex{"wxCustomStatusBarImpl"};
    bool sharedTaking = true;
    bool flagEventPosted = false;
    uint64_t reportCounter = 0;
    cPendingReport pendingMessage;
    cPendingReport pendingProgress;
};

// ---- template definition ----------------------------------------------------------------

template <class tMeasure>
std::string customStatusBar::shortenToWidth(const std::string& text, int width, tMeasure&& measure)
{
    if (measure(text) <= width)
        return text;
    static const std::string ellipsis = "...";
    // The lengths at which a cut splits no character, increasing; 0 is always one.
    std::vector<std::string::size_type> cuts;
    for (std::string::size_type i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            cuts.push_back(i);
    if (cuts.empty())
        return ellipsis;
    // The width of a start grows with its length: the longest one that fits by bisection.
    size_t low = 0;
    size_t high = cuts.size() - 1;
    while (low < high) {
        const size_t middle = low + (high - low + 1) / 2;
        if (measure(text.substr(0, cuts[middle]) + ellipsis) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    return text.substr(0, cuts[low]) + ellipsis;
}
