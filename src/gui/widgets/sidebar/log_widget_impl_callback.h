// wxLogWidgetImplCallback: what the log panel tells its owner about the user's actions.
// Sidebar library (status line and log panel).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

// GUI thread only. The panel stops calling once this part of the owner is destroyed, and
// never calls from its own destructor.
class wxLogWidgetImplCallback
{
public:
    wxLogWidgetImplCallback() = default;
    virtual ~wxLogWidgetImplCallback() = default;
    wxLogWidgetImplCallback(const wxLogWidgetImplCallback&) = delete;
    wxLogWidgetImplCallback& operator=(const wxLogWidgetImplCallback&) = delete;

    // The user chose a severity filter (the panel has applied it already).
    virtual void logWidgetVirtualSetSeverity(unsigned level) = 0;
    // The user cleared the panel (it is empty already).
    virtual void logWidgetVirtualClearLog() = 0;
    // The user chose a log file; true lets the panel append its entries there.
    virtual bool logWidgetVirtualDefineLogFile(const std::string& path) = 0;
    // A double click on an entry: its severity, time (milliseconds since the epoch), text
    // and position in the panel (0 the oldest shown).
    virtual void logWidgetVirtualItemActivated(unsigned severity, int64_t timeMs,
                                               const std::string& text, unsigned index) = 0;
    // The user asked to put the detached panel back into its notebook.
    virtual void logWidgetVirtualAttachToNotebook() {}
    // An entry was selected: value is its severity, key the one it was added with;
    // exclusive when it became the only selected entry. A click outside the entries
    // arrives as an exclusive selection with value, time and key 0 and an empty text.
    virtual void logWidgetVirtualItemSelected(unsigned /*value*/, int64_t /*timeMs*/,
                                              const std::string& /*text*/, uint64_t /*key*/,
                                              bool /*exclusive*/)
    {}

    // Expires when this part of the owner is destroyed.
    std::weak_ptr<char> getLogWidgetCallBackLifeToken() const { return lifeToken; }

private:
    std::shared_ptr<char> lifeToken = std::make_shared<char>(0);
};
