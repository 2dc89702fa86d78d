// The main controller's configuration saving: delayed in a save thread, or at closing.
#include "control/model/vcu_configuration_saver.h"

#include "base/logging/qv_logger.h"
#include "control/model/vcu_gui_main_data.h"

cVcuConfigurationSaver::cVcuConfigurationSaver(cVcuGuiMainData& data, cVcuVirtual& caller,
                                               qv3::cQvLogger& logger)
    : guiData(data), requester(caller), log(logger), saveThread("qv_config_save")
{
    saveThread.owner = this;
}

cVcuConfigurationSaver::~cVcuConfigurationSaver()
{
    joinSaveThread();
}

bool cVcuConfigurationSaver::checkAnythingDirty() const
{
    return guiData.flagConfigurationChanged || guiData.flagDeviceListChanged;
}

bool cVcuConfigurationSaver::checkSaveThreadRunning() const
{
    return saveThread.threadState.load() == qv3::qvThread::state_running;
}

void cVcuConfigurationSaver::joinSaveThread()
{
    saveThread.joinThread();
}

void cVcuConfigurationSaver::saveConfiguration()
{
    if (!checkAnythingDirty()) {
        dirtyTickCounter = 0;
        return;
    }
    if (!guiData.flagConfigurationLoaded && guiData.loadFailureCount == 0)
        return;
    if (++dirtyTickCounter <= 5)
        return;
    if (checkSaveThreadRunning())
        return;
    joinSaveThread();
    // The GUI settings record first; the record being saved stays dirty until it is
    // prepared and its thread runs.
    const bool settings = guiData.flagConfigurationChanged;
    bool& dirty = settings ? guiData.flagConfigurationChanged : guiData.flagDeviceListChanged;
    const bool prepared =
        settings ? guiData.serializeFlagConfiguration() : guiData.serializeDeviceConfiguration();
    saveThread.job = settings ? jobGuiSettings : jobDeviceList;
    if (!prepared) {
        log.warnMsg("Could not save configuration.");
        return;
    }
    // The job's own copies: accepting new options meanwhile changes the model's flags
    // (the cached path among them) on the GUI thread.
    jobPath = guiData.getConfigFileName();
    jobRecord = guiData.writeSerializer;
    // Without a thread the record is prepared again on a later tick.
    dirty = !saveThread.createThread();
}

bool cVcuConfigurationSaver::handleSaveResult(uint32_t code)
{
    if (code < 273 || code > 276)
        return false;
    const bool failed = code == 274 || code == 276;
    if (code == 274)
        guiData.flagConfigurationChanged = true;
    if (code == 276)
        guiData.flagDeviceListChanged = true;
    // After a success the other record, when it is dirty too, follows on the next tick;
    // a failure is retried on the sixth dirty tick from now.
    if (failed || !checkAnythingDirty())
        dirtyTickCounter = 0;
    if (failed) {
        // Retried every sixth dirty tick: one message for the whole run of failures.
        if (!flagFailureLogged)
            log.warnMsg("Could not save configuration.");
        flagFailureLogged = true;
    } else {
        flagFailureLogged = false;
    }
    joinSaveThread();
    return true;
}

bool cVcuConfigurationSaver::saveAtClosing(int width, int height)
{
    joinSaveThread();
    if (!checkAnythingDirty())
        return true;
    guiData.topWindowWidth = width;
    guiData.topWindowHeight = height;
    const bool saved = guiData.saveToConfig(log);
    if (saved)
        guiData.flagDeviceListChanged = false;
    return saved;
}

void cVcuConfigurationSaver::executeThread(unsigned job)
{
    if (job == jobGuiSettings)
        cVcuGuiMainData::saveToFlagConfigInThread(requester, jobPath, jobRecord);
    else if (job == jobDeviceList)
        cVcuGuiMainData::saveToDeviceConfigInThread(requester, jobPath, jobRecord);
}
