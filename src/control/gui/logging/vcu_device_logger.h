// cVcuDeviceLogger: the message log page of a device page: the model's messages of one
// level (system, crate, module, channel) shown in a log panel, cleared and turned into
// plot annotations; control application pages.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "control/actions/vcu_page_contents.h"
#include "control/actions/vcu_virtual.h"
#include "gui/widgets/sidebar/log_widget_impl.h"
#include "gui/widgets/sidebar/log_widget_impl_callback.h"

class cVcuAction;
class cVcuGuiMainData;

namespace vcuGuiMainData
{
class cMessage;
}

// GUI thread only. Holds no messages of its own: the model's list is the one store and
// the panel's contents are always rebuilt from it.
class cVcuDeviceLogger : public wxLogWidgetImpl, public cVcuVirtual, public wxLogWidgetImplCallback
{
public:
    // layoutBits: the panel's layout bits (device pages pass 4, the bar hidden).
    cVcuDeviceLogger(gtkQvWidget* parent, cVcuGuiMainData& guiData, cVcuVirtual& owner,
                     unsigned layoutBits);
    ~cVcuDeviceLogger() override;

    // The broadcasts of the page (levels, severity, clearing, added and deleted
    // messages); always false.
    bool executeAction(cVcuAction& action);
    // Every action goes to the owner; its answer.
    using cVcuVirtual::vcuVirtualCallBack;
    bool vcuVirtualCallBack(cVcuAction& action) override;

    // Shows the message when it belongs to the page's level.
    void logMessage(const vcuGuiMainData::cMessage& message);
    // The model's message of that running number; nothing when it is gone.
    void addMessage(uint32_t number);
    void showOverviewMessages();
    void showCrateMessages(uint32_t crate);
    void showSlotMessages(uint32_t crate, uint32_t module);
    void showChannelMessages(uint32_t crate, uint32_t module, uint32_t channel);
    // Clears the panel and shows every message of the model, oldest first.
    void showActiveMessages();
    // Reactions to the model's deletions of a level's messages (343 to 346).
    void clearOverviewMessages();
    void clearCrateMessages(uint32_t crate);
    void clearModuleMessages(uint32_t crate, uint32_t module);
    void clearChannelMessages(uint32_t crate, uint32_t module, uint32_t channel);
    // The user's clear request: asks the controller to delete the level's messages and
    // logs "Log Cleared." there; nothing for an unset level or a crate that is gone.
    void clearLogger();

    const vcu::cPageContents& getPageContents() const { return pageContents; }

    // ---- the panel's call-back ------------------------------------------------------
    void logWidgetVirtualSetSeverity(unsigned) override {}
    void logWidgetVirtualClearLog() override { clearLogger(); }
    bool logWidgetVirtualDefineLogFile(const std::string&) override { return false; }
    void logWidgetVirtualItemActivated(unsigned, int64_t, const std::string&, unsigned) override {}
    // The annotation request of a selected row (267 to 270, or 272).
    void logWidgetVirtualItemSelected(unsigned value, int64_t timeMs, const std::string& text,
                                      uint64_t key, bool exclusive) override;
    void showAnnotationImpl(int64_t timeMs, const std::string& text, uint64_t key, bool exclusive);

private:
    // Retargets the page unless it shows that level already.
    void showLevel(vcu::vcu_page_type type, uint32_t crate, uint32_t module, uint32_t channel);
    bool showsCrate(uint32_t crate) const;
    void sendLogCleared(uint32_t clearCode, uint32_t logCode,
                        std::initializer_list<int64_t> indices);
    // The prefix of a message's address; during a rebuild each address asks its device once.
    std::string prefixOf(const vcuGuiMainData::cMessage& message);

    cVcuGuiMainData& guiData;
    cVcuVirtual& owner;
    vcu::cPageContents pageContents;
    bool flagRebuilding = false;
    std::map<std::tuple<uint32_t, uint32_t, uint32_t>, std::string> rebuildPrefixes;
};
