// The shared model of the control application: editions, defaults, message log,
// previously connected devices and the drag text for the embedded viewer.
#include "control/model/vcu_gui_main_data.h"

#include <locale>
#include <sstream>

#include "base/time/date_and_time.h"
#include "base/files/qv_file_path.h"
#include "control/core/device.h"
#include "control/discovery/ip_scan.h"

namespace vcuGuiMainData
{

cMessage::cMessage(uint32_t level, const std::string& message)
    : time(qv3::get_time_stamp_ms_precision()), severity(level), text(message)
{}

cMessage::cMessage(uint32_t crateIndex, uint32_t level, const std::string& message)
    : crate(crateIndex), time(qv3::get_time_stamp_ms_precision()), severity(level), text(message)
{}

cMessage::cMessage(uint32_t crateIndex, uint32_t moduleIndex, uint32_t level,
                   const std::string& message)
    : crate(crateIndex), module(moduleIndex), time(qv3::get_time_stamp_ms_precision()),
      severity(level), text(message)
{}

cMessage::cMessage(uint32_t crateIndex, uint32_t moduleIndex, uint32_t channelIndex, uint32_t level,
                   const std::string& message)
    : crate(crateIndex), module(moduleIndex), channel(channelIndex),
      time(qv3::get_time_stamp_ms_precision()), severity(level), text(message)
{}

qv3::cDataTreeOptions makeDefaultTreeOptions()
{
    qv3::cDataTreeOptions options;
    bool* switches[] = {&options.flagGroupChannels,
                        &options.flagOption1,
                        &options.flagGroupModules,
                        &options.flagShowChannels,
                        &options.flagOption4,
                        &options.flagShowModules,
                        &options.flagOption6,
                        &options.flagExpandChannels,
                        &options.flagOption8,
                        &options.flagExpandModules,
                        &options.flagShowCrateInformation,
                        &options.flagShowChannelValues,
                        &options.flagShowChannelFlags,
                        &options.flagShowModuleChannels,
                        &options.flagShowReservedBits,
                        &options.flagShowNames,
                        &options.flagShowStatus};
    for (bool* value : switches)
        *value = true;
    return options;
}

}  // namespace vcuGuiMainData

using vcuGuiMainData::cMessage;

cVcuGuiMainData::cVcuGuiMainData()
{
    clearMenuActivationFlags();
    setDefaults();
    curveData.setFakeFileName(getEditionKey());
}

cVcuGuiMainData::~cVcuGuiMainData() = default;

void cVcuGuiMainData::setDefaults()
{
    savedProfileFileName = qv3::cQvFilePath("~/" + getEditionKey() + "_saved_profile_1.db").name();
    topWindowWidth = 1000;
    topWindowHeight = 700;
    reservedInteger = 250;
    reservedIntegers = {0, 200};
    scanRangeStart = "192.168.0.0";
    scanRangeEnd = "192.168.0.200";
    scanPort = 161;
    scanCommunity = qv3::cIpScan::kShippedScanCommunity;
    dataLogFileName.clear();
    dataLogSampleInterval = 10;
    dataLogResolution = 3;
    dataLogMaxFileSize = 100;
    dataLogFileFormat = 0;
    dataLogIntervalType = 0;
    dataLogVoltageThreshold = 1;
    dataLogCurrentThreshold = 0.000001;
    vcuGuiMainData::cFlags::setDefaults();
    copyOptionsToLiveData();
}

void cVcuGuiMainData::copyOptionsToLiveData()
{
    curveData.lockAndSetFlagOptimizeFrequentMeasurements(flagOptimizeFrequentMeasurements);
    curveData.lockAndSetFlagShowIsoftColumns(flagShowIsoftColumns);
    // The address scan's default community follows the stored one (a community the
    // probe cannot carry leaves the previous default).
    static_cast<void>(qv3::cIpScan::setDefaultScanCommunity(scanCommunity));
}

void cVcuGuiMainData::setEdition(bool& flag, bool on)
{
    flag = on;
    setExecutablePath();
    curveData.setFakeFileName(getEditionKey());
    if (on)
        setDefaults();
}

void cVcuGuiMainData::setFlagUsedInPlentaLvHv(bool on)
{
    setEdition(flagUsedInPlentaLvHv, on);
}

void cVcuGuiMainData::setFlagUsedInRuvexKx3Kx4Control(bool on)
{
    setEdition(flagUsedInRuvexKx3Kx4Control, on);
}

void cVcuGuiMainData::setFlagUsedInBrantelControl(bool on)
{
    setEdition(flagUsedInBrantelControl, on);
}

void cVcuGuiMainData::setFlagUsedInTmcDataLogger(bool on)
{
    setEdition(flagUsedInTmcDataLogger, on);
}

// ---- message log -------------------------------------------------------------------

uint32_t cVcuGuiMainData::addMessage(const cMessage& message)
{
    messages.push_back(message);
    const uint32_t number = nextMessageNumber++;
    messages.back().number = number;
    while (messages.size() > maxNumberOfMessages)
        messages.pop_front();
    return number;
}

bool cVcuGuiMainData::findMessage(uint32_t number, cMessage& out) const
{
    if (messages.empty() || number >= nextMessageNumber)
        return false;
    const uint32_t first = messages.front().number;
    // Walk from the nearer end of the log.
    if (number - first < nextMessageNumber - number) {
        for (const cMessage& message : messages) {
            if (message.number == number) {
                out = message;
                return true;
            }
        }
    } else {
        for (auto it = messages.rbegin(); it != messages.rend(); ++it) {
            if (it->number == number) {
                out = *it;
                return true;
            }
        }
    }
    return false;
}

void cVcuGuiMainData::clearAllMessages()
{
    messages.clear();
}

void cVcuGuiMainData::clearCrateMessages(uint32_t crate)
{
    messages.remove_if([crate](const cMessage& m) { return m.crate == crate; });
}

void cVcuGuiMainData::clearModuleMessages(uint32_t crate, uint32_t module)
{
    messages.remove_if(
        [crate, module](const cMessage& m) { return m.crate == crate && m.module == module; });
}

void cVcuGuiMainData::clearChannelMessages(uint32_t crate, uint32_t module, uint32_t channel)
{
    messages.remove_if([crate, module, channel](const cMessage& m) {
        return m.crate == crate && m.module == module && m.channel == channel;
    });
}

// ---- other shared state ----------------------------------------------------------------

void cVcuGuiMainData::pushPreviouslyConnectedDevice(const std::string& connection)
{
    previouslyConnectedDevices.remove(connection);
    previouslyConnectedDevices.push_front(connection);
    while (previouslyConnectedDevices.size() > 20)
        previouslyConnectedDevices.pop_back();
    flagConfigurationChanged = true;
}

std::string cVcuGuiMainData::getConnectionTypeName(uint32_t code)
{
    switch (code) {
    case 173:
        return "Socket CAN";
    case 174:
        return "Serial Port CAN Adapter (125 kb/s)";
    case 175:
        return "Serial Port CAN Adapter (250 kb/s)";
    case 177:
        return "USB CAN Adapter (125 kb/s)";
    case 178:
        return "USB CAN Adapter (250 kb/s)";
    case 179:
        return "Peak USB CAN Adapter (125 kb/s)";
    case 180:
        return "Peak USB CAN Adapter (250 kb/s)";
    case 181:
        return "Serial Port SCPI Connection";
    case 182:
        return "Network SNMP Connection";
    case 183:
        return "Network SCPI Connection";
    case 184:
        return "USB SNMP Connection";
    default:
        return std::string();
    }
}

void cVcuGuiMainData::clearMenuActivationFlags()
{
    menuShowSettings = false;
    menuShowSettingsLabel = "Show Settings";
    menuClearEvents = false;
    menuClearEventsLabel = "Clear Events";
    menuConfirmVoltages = false;
    menuConfirmVoltagesLabel = "Confirm Voltage Settings (Start Ramping)";
    menuSaveRestoreProfile = false;
    menuRemoveDevice = false;
    menuRemoveDeviceLabel = "Remove Managed Device";
}

const std::string& cVcuGuiMainData::generateLmzwaveDndBuffer(const qv3::cDeviceProperty& item,
                                                             bool allCurves)
{
    if (!dndBuffer.empty())
        return dndBuffer;
    qv3::cDevice* device = findCrate(static_cast<unsigned>(item.deviceId));
    if (device == nullptr)
        return dndBuffer;
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << "<?xml version=\"1.0\" ?>\n";
    std::vector<vcu::cCurveDefinition> curves;
    device->deviceVirtualGetAssociatedCurves(item, curves);
    for (vcu::cCurveDefinition& curve : curves) {
        const uint64_t id = curve.getSectionId();
        if (static_cast<uint32_t>(id) == 0)
            continue;
        if (!allCurves) {
            bool shown = false;
            if (curve.checkIsVoltage())
                shown = flagShowVoltages;
            else if (curve.checkIsCurrent())
                shown = flagShowCurrents;
            else if (curve.checkIsTemperature())
                shown = flagShowTemperatures;
            else if (curve.checkIsPower())
                shown = flagShowPower;
            if (!shown)
                continue;
        }
        text << "<qv_lmzwave_command>\n"
             << "add_curve_to_plot_by_id_and_index \"*\" " << id << ' ' << curve.variableIndex
             << " 0\n"
             << "</qv_lmzwave_command>\n";
    }
    if (!shownTabFlags[vcuGuiMainData::tab_waveform_viewer]) {
        text << "<qv_lmzwave_command>\n"
             << "define_sliding_plot_window \"*\" " << userZoomTimeout << ' ' << autoZoomInterval
             << '\n'
             << "</qv_lmzwave_command>\n";
    }
    dndBuffer = text.str();
    return dndBuffer;
}
