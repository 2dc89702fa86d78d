// Owners the status line and log panel tests give their widgets: a main window's body that
// is the status line's call-back and places it, and a log page that is the panel's
// call-back; each records what reaches it. A receiver for the application logger's
// interrupt request.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/logging/qv_logger_call_back.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "gui/widgets/sidebar/custom_status_bar_impl.h"
#include "gui/widgets/sidebar/log_widget_impl.h"
#include "support/gtk/gtk_input.h"
#include "support/gtk/gtk_test.h"

namespace statusLogTest
{

// Keeps the interrupt request as the viewer's main window does; other threads may ask.
class cInterruptReceiver : public qv3::cQvLoggerCallBack
{
public:
    void loggerCallBackVirtualLogMessage(unsigned, const std::string& text) override
    {
        messages.push_back(text);
    }
    void loggerCallBackVirtualSetActionIsInterrupted(bool flag) override { interrupted = flag; }
    bool loggerCallBackVirtualCheckActionIsInterrupted() override { return interrupted; }

    std::atomic<bool> interrupted{false};
    std::vector<std::string> messages;
};

// A window body with a status line along its bottom, placed at every size change.
class cStatusOwner : public gtkQvWidget, public wxCustomStatusBarVirtual
{
public:
    explicit cStatusOwner(gtkQvWidget* parent)
        : gtkQvWidget(parent, 0, 0, 1, 1, 0, qvSystemSettings::border_none, -1)
    {
        registerEventHandlers(true, false, false, false, false, false);
        statusBar = new wxCustomStatusBarImpl(this, *this);
    }
    void on_size(int, int) override
    {
        statusBar->setStatusBarPosition();
        statusBar->raiseStatusBar();
    }
    void customStatusBarVirtualGetParentWindowDimension(int& w, int& h) override
    {
        if (areaWidth > 0) {
            w = areaWidth;
            h = areaHeight;
        } else {
            getWidgetSize(w, h);
        }
    }
    void customStatusBarVirtualGetParentWindowPosition(int& x, int& y) override
    {
        if (areaWidth > 0) {
            x = areaX;
            y = areaY;
        }
    }
    void customStatusBarVirtualInterruptOccurred() override { ++interrupts; }

    wxCustomStatusBarImpl* statusBar = nullptr;
    // An area of its own instead of the whole body, when areaWidth > 0.
    int areaX = 0;
    int areaY = 0;
    int areaWidth = 0;
    int areaHeight = 0;
    int interrupts = 0;
};

// A log page: the panel and its call-back in one object, as the message pages are; every
// call-back is one line of `calls`. Once destruction has begun, calls are counted instead.
class cLogPage : public wxLogWidgetImpl, public wxLogWidgetImplCallback
{
public:
    cLogPage(gtkQvWidget* parent, const std::string& logFile, bool flag, unsigned number,
             unsigned layoutBits)
        : wxLogWidgetImpl(parent, *this, logFile, flag, number, layoutBits)
    {}
    ~cLogPage() override { destroyed = true; }

    void logWidgetVirtualSetSeverity(unsigned level) override
    {
        record("SetSeverity " + std::to_string(level));
    }
    void logWidgetVirtualClearLog() override
    {
        record("ClearLog with " + std::to_string(getStoredMessages().size()) + " stored, " +
               std::to_string(getShownMessages().size()) + " shown");
    }
    bool logWidgetVirtualDefineLogFile(const std::string& path) override
    {
        record("DefineLogFile " + path);
        return acceptLogFile;
    }
    void logWidgetVirtualItemActivated(unsigned severity, int64_t, const std::string& text,
                                       unsigned index) override
    {
        record("ItemActivated " + std::to_string(severity) + " " + text + " " +
               std::to_string(index));
    }
    void logWidgetVirtualAttachToNotebook() override { record("AttachToNotebook"); }
    void logWidgetVirtualItemSelected(unsigned value, int64_t, const std::string& text,
                                      uint64_t key, bool exclusive) override
    {
        record("ItemSelected " + std::to_string(value) + " '" + text + "' " + std::to_string(key) +
               (exclusive ? " exclusive" : " added"));
    }

    std::vector<std::string> calls;
    bool acceptLogFile = true;
    static inline bool destroyed = false;
    static inline int callsAfterDestruction = 0;

private:
    void record(const std::string& call)
    {
        if (destroyed)
            ++callsAfterDestruction;
        else
            calls.push_back(call);
    }
};

// A shown 400 x 300 window: the status line tests fill it with a cStatusOwner, the log panel
// tests with a cLogPage. The application logger reports to `receiver`.
class cStatusLogTest : public qvtest::cGtkTest
{
protected:
    void SetUp() override
    {
        cGtkTest::SetUp();
        if (HasFatalFailure())
            return;
        root->setLoggerCallBack(&receiver);
        top = new gtkQvTopWidget(*root, nullptr, windowWidth, windowHeight);
    }
    void TearDown() override
    {
        delete top;
        top = nullptr;
        if (root)
            root->setLoggerCallBack(nullptr);
        cGtkTest::TearDown();
    }
    // Shows the window with its content and waits until the content has the window's size.
    void showWindow(gtkQvWidget& content)
    {
        top->setContents("status and log", &content);
        gtk_widget_show_all(top->getGtkWidget());
        ASSERT_TRUE(qvtest::runMainLoopUntil([&] {
            return content.checkWidgetIsShown() && content.width == windowWidth &&
                   content.height == windowHeight;
        }));
        ASSERT_TRUE(qvtest::drainMainLoop());
    }

    static constexpr int windowWidth = 400;
    static constexpr int windowHeight = 300;
    cInterruptReceiver receiver;
    gtkQvTopWidget* top = nullptr;
};

}  // namespace statusLogTest
