// A buffer in a real window, its owner recording every report, the buffer's log kept, the
// settings record at its defaults; helpers for files, keys through xdotool and margins.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/logging/qv_logger_call_back.h"
#include "editor/buffer/gtk/scintilla_window_support.h"
#include "editor/buffer/qv_scintilla.h"
#include "editor/component/gtk_qv_editor_view.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "support/gtk/gtk_input.h"
#include "support/gtk/gtk_test.h"
#include "support/gtk/recording_widget.h"
#include "support/gtk/screen_shot.h"
#include "support/temporary_directory.h"

namespace qv_scintilla_fixture
{

// Keeps every report of the buffer; answers Control keys as handledKeys says.
class cRecordingOwner : public cQvTextEditorVirtual
{
public:
    void textEditorVirtualExecuteCallBackAction(cQvTextEditorAction& action) override
    {
        if (action.commandId == textEditorAction::act_ctrl_key)
            action.flagHandled = handleControlKeys;
        reports.push_back(action);
    }
    std::vector<uint32_t> acts() const
    {
        std::vector<uint32_t> codes;
        for (const cQvTextEditorAction& action : reports)
            codes.push_back(action.commandId);
        return codes;
    }
    size_t count(uint32_t act) const
    {
        size_t n = 0;
        for (const cQvTextEditorAction& action : reports)
            n += action.commandId == act ? 1 : 0;
        return n;
    }
    // The last report with that code; an empty action when there is none.
    cQvTextEditorAction last(uint32_t act) const
    {
        for (auto it = reports.rbegin(); it != reports.rend(); ++it) {
            if (it->commandId == act)
                return *it;
        }
        return {};
    }
    std::vector<cQvTextEditorAction> reports;
    bool handleControlKeys = false;
};

class cLogRecorder : public qv3::cQvLoggerCallBack
{
public:
    void loggerCallBackVirtualLogMessage(unsigned level, const std::string& text) override
    {
        messages.push_back(std::to_string(level) + " " + text);
    }
    bool contains(const std::string& text) const
    {
        for (const std::string& message : messages) {
            if (message.find(text) != std::string::npos)
                return true;
        }
        return false;
    }
    std::vector<std::string> messages;
};

class cQvScintillaWindow : public qvtest::cGtkTest
{
protected:
    void SetUp() override
    {
        cGtkTest::SetUp();
        if (HasFatalFailure())
            return;
        top = new gtkQvTopWidget(*root, nullptr, windowWidth, windowHeight);
        host = new qvtest::cRecordingWidget(top, "host");
        host->resizeWidget(0, 0, windowWidth, windowHeight);
        buffer = new cQvScintilla(host, owner, settings);
        buffer->resizeWidget(0, 0, windowWidth, windowHeight);
        buffer->logger().setLoggerCallBack(&log);
        buffer->logger().setMaxLevel(7);
        ASSERT_TRUE(scintilla_window_support::showUntilTextIsViewable(*top, *buffer));
        owner.reports.clear();
    }
    void TearDown() override
    {
        if (buffer != nullptr)
            buffer->logger().setLoggerCallBack(nullptr);
        delete top;
        cGtkTest::TearDown();
    }
    GdkWindow* textWindow() const { return scintilla_window_support::textAreaWindow(*buffer); }
    // xdotool with the window focused and the pointer over the text first.
    bool xdotool(const std::vector<std::string>& arguments)
    {
        return scintilla_window_support::xdotoolOverText(*top, *buffer, 200, 100, arguments);
    }
    // Writes bytes to a file of the folder; its path.
    std::string writeFile(const std::string& name, const std::string& bytes)
    {
        const std::string path = folder / name;
        FILE* file = std::fopen(path.c_str(), "wb");
        EXPECT_NE(file, nullptr) << path;
        if (file != nullptr) {
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
        return path;
    }
    static std::string readFile(const std::string& path) { return qvtest::readWholeFile(path); }
    // The lines with a bar of that marker.
    std::vector<int> barLines(int marker) const
    {
        std::vector<int> lines;
        for (long long line = buffer->MarkerNext(0, 1 << marker); line >= 0;
             line = buffer->MarkerNext(line + 1, 1 << marker))
            lines.push_back(static_cast<int>(line));
        return lines;
    }

    int windowWidth = 500;
    int windowHeight = 300;
    cRecordingOwner owner;
    cLogRecorder log;
    cQvScintillaConfiguration settings;
    qvtest::cTemporaryDirectory folder;
    gtkQvTopWidget* top = nullptr;
    qvtest::cRecordingWidget* host = nullptr;
    cQvScintilla* buffer = nullptr;
};

}  // namespace qv_scintilla_fixture
