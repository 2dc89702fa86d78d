// cVcuGuiMainData: the shared model of the control application: options, device list and
// worker queue as bases, with the message log, the previously connected devices, the
// GUI settings record (entry type 100) and its configuration file, the drag text for the
// embedded viewer and the state the pages share. Control application model; no GTK (the
// row images are only referred to), so headless tools reach the settings record.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "base/buffers/qv_tmp_buffer.h"
#include "control/records/data_tree_options.h"
#include "control/model/vcu_access_password.h"
#include "control/records/device_property.h"
#include "control/model/vcu_execution_queue.h"
#include "control/model/vcu_gui_flags.h"
#include "control/device_list/vcu_main_data.h"
#include "control/model/vcu_saved_profile.h"
#include "settings/data_base_serializer.h"

class cVcuVirtual;
class gtkQvBitmap;  // a row image of the GTK back end, created and used by the GUI only

namespace qv3
{
class cDataBaseInterface;
class cQvLogger;
}  // namespace qv3

namespace vcuGuiMainData
{

// One entry of the message log. Indices with all 32 bits set are not addressed.
class cMessage
{
public:
    static constexpr uint32_t unset = 4294967295u;

    cMessage() = default;
    // Each stamps the current wall-clock time; number 0 until logged.
    cMessage(uint32_t severity, const std::string& text);
    cMessage(uint32_t crate, uint32_t severity, const std::string& text);
    cMessage(uint32_t crate, uint32_t module, uint32_t severity, const std::string& text);
    cMessage(uint32_t crate, uint32_t module, uint32_t channel, uint32_t severity,
             const std::string& text);

    uint32_t crate = unset;
    uint32_t module = unset;
    uint32_t channel = unset;
    uint64_t time = 0;      // milliseconds since the epoch
    uint32_t severity = 0;  // logger level: 1 information ... 7 extra
    std::string text;
    uint32_t number = 0;  // running number given by addMessage
};

// Positions of cVcuGuiMainData::shownTabFlags.
enum shown_tab_type : unsigned
{
    tab_text_editor = 0,
    tab_preferences = 1,
    tab_messages = 2,
    tab_waveform_viewer = 3,  // flagWaveViewerTabShown
    tab_connections = 4,
    tab_hardware_browser = 5,  // the sidebar is pinned
    tab_agent = 6,
    tab_device_information = 7,
    tab_overview = 8,
    tab_channel_list = 9,
    tab_device_properties = 10,
    tab_flags = 11,
    tab_file_logger = 12,
    tab_count = 13
};

// The page options with switches 0 to 16 on and 17 to 19 off.
qv3::cDataTreeOptions makeDefaultTreeOptions();

}  // namespace vcuGuiMainData

// Created by the top-level window before anything else of the control application and
// handed by reference to the controller and every page. GUI thread only, except the
// worker queue base, the save-thread jobs (which read writeSerializer and the cached path
// while the GUI thread leaves them alone) and the two options copied into the live-data
// owner under its locks. Never copied.
class cVcuGuiMainData : public vcuGuiMainData::cFlags,
                        public qv3::cVcuMainData,
                        public cVcuExecutionQueue
{
public:
    // The defaults of everything the settings record holds; the live file named after
    // the edition key.
    cVcuGuiMainData();
    ~cVcuGuiMainData() override;

    // Defaults of every stored field (options included, the KX3/KX4 rule as well), then
    // the two KX3/KX4 switches copied into the live-data owner. Messages, previously
    // connected devices, menu activation and editions stay.
    void setDefaults();

    // Edition setters: flag, executable path and live file name; on true the defaults.
    void setFlagUsedInPlentaLvHv(bool on);
    void setFlagUsedInRuvexKx3Kx4Control(bool on);
    void setFlagUsedInBrantelControl(bool on);
    void setFlagUsedInTmcDataLogger(bool on);

    // ---- message log -----------------------------------------------------------------
    // Appends a copy with the next running number (the first is 22), drops the oldest
    // beyond maxNumberOfMessages and returns the number given.
    uint32_t addMessage(const vcuGuiMainData::cMessage& message);
    // False when the number is not (or no longer) in the log.
    bool findMessage(uint32_t number, vcuGuiMainData::cMessage& out) const;
    void clearAllMessages();
    // Remove every message whose leading indices equal the given ones (deeper levels
    // included).
    void clearCrateMessages(uint32_t crate);
    void clearModuleMessages(uint32_t crate, uint32_t module);
    void clearChannelMessages(uint32_t crate, uint32_t module, uint32_t channel);

    // Moves the connection text to the front (an equal entry goes), keeps at most 20 and
    // marks the settings changed.
    void pushPreviouslyConnectedDevice(const std::string& connection);
    // The name of a connection kind by the action code that names it; "" for others.
    static std::string getConnectionTypeName(uint32_t code);
    static uint32_t getDbType() { return 100; }
    void clearMenuActivationFlags();
    void clearDeviceForMenuActivation() { menuActivationDevice.clear(); }
    // The drag text for the viewer: built once per drag (dndBuffer is emptied when a
    // drag begins); empty when the item's device is gone.
    const std::string& generateLmzwaveDndBuffer(const qv3::cDeviceProperty& item, bool allCurves);

    // ---- package folders -----------------------------------------------------------------
    // The package root of the program's real location (executablePath), by the rule of
    // qv3::cBaseInfoCommon::getPackageRoot (shared with the viewer). Each gives the full
    // path of the entry of the package root when it exists, else "".
    std::string getPackageRoot() const;
    std::string getPackageFolderLocation(const std::string& name) const;
    std::string getExamplesLocation() const;
    std::string getDocumentationLocation() const;
    std::string getPlatformDirectoryLocation() const;
    // "plenta-lv-hv-user-guide.pdf" in the documentation folder.
    std::string getUserGuideLocation() const;

    // ---- GUI settings record (entry type 100) and configuration file ------------------
    // Visits the 41 stored values in their fixed order, the serializer's direction
    // deciding. Throws the serializer's exceptions.
    void serializedeserialize(qv3::cDataBaseSerializer& s);
    void serialize(qv3::cDataBaseSerializer& s);
    // Reads, then copies the two KX3/KX4 switches into the live-data owner and clamps the
    // update interval.
    void deserialize(qv3::cDataBaseSerializer& s);
    // Prepare writeSerializer for a save thread; false (logged, nothing prepared) when
    // the serializer throws.
    [[nodiscard]] bool serializeFlagConfiguration();
    [[nodiscard]] bool serializeDeviceConfiguration();
    // Record 100 in an open database, under the first id listed for type 100 or a new
    // one. False with the warning "Could not save configuration." (the changed flag
    // stays set).
    [[nodiscard]] bool saveToConfig(qv3::cDataBaseInterface& db, qv3::cQvLogger& log);
    // Defaults first, then the first record of type 100, repaired (interval clamped,
    // column vectors reset or cut to 21). False when there is none or it cannot be read.
    [[nodiscard]] bool loadFromConfig(qv3::cDataBaseInterface& db, qv3::cQvLogger& log);
    // Opens the configuration file (folder made 0700, file 0600: they hold SNMP
    // communities) and saves record 100 and the device list; true only when both saves
    // succeeded.
    [[nodiscard]] bool saveToConfig(qv3::cQvLogger& log);
    // Opens the file read-only and loads both records; true when at least one loaded.
    // Counts a load in which neither could be read in loadFailureCount. The access
    // password's record (entry type 102) is read with them.
    [[nodiscard]] bool loadFromConfig(qv3::cQvLogger& log);
    // Writes the access password's record at once into the configuration file (made as
    // saveToConfig makes it); false with a warning when it cannot be written.
    [[nodiscard]] bool saveAccessPassword(qv3::cQvLogger& log);
    // Save-thread jobs: write the job's own copy of a prepared record (writeSerializer
    // when it was prepared) to the job's own copy of the file path as record 100 (273, or
    // 274 on failure) or as the device list (275 or 276) and report to the requester
    // with number 0. They read nothing of the model, so the GUI thread may change the
    // options (and the cached path) while they run.
    static void saveToFlagConfigInThread(cVcuVirtual& requester, const std::string& path,
                                         qv3::cDataBaseSerializer& record);
    static void saveToDeviceConfigInThread(cVcuVirtual& requester, const std::string& path,
                                           qv3::cDataBaseSerializer& record);
    // Writes the record as the first record of the entry type (or a new one) of the file.
    static bool writeRecord(const std::string& path, qv3::cDataBaseSerializer& record,
                            uint32_t entryType);
    // Makes the configuration folder (0700) and applies 0600 to an existing file. False
    // when the folder cannot be made.
    static bool prepareConfigurationFolder(const std::string& fileName);

    // ---- members -----------------------------------------------------------------------
    bool flagConfigurationLoaded = false;
    uint32_t loadFailureCount = 0;
    uint32_t nextMessageNumber = 22;
    // Row images by icon number; filled by the controller, shared by the grids.
    std::vector<std::shared_ptr<gtkQvBitmap>> rowImages;
    std::list<vcuGuiMainData::cMessage> messages;  // oldest first
    std::string savedProfileFileName;
    // The profile the channel list saves and restores; not part of the settings record.
    cVcuSavedProfile savedProfile;
    // Writes of an applied profile go without the confirmation dialog while this is
    // above 0; flagConfirmWrites (the user's option, stored) is never touched for it.
    unsigned confirmationSuppressed = 0;
    std::string dndBuffer;
    qv3::cDeviceProperty menuActivationDevice;
    std::string dataLogFileName;
    double dataLogSampleInterval = 10;  // seconds
    int32_t dataLogResolution = 3;
    double dataLogMaxFileSize = 100;  // megabytes
    int32_t dataLogFileFormat = 0;
    int32_t dataLogIntervalType = 0;
    double dataLogVoltageThreshold = 1;         // volts
    double dataLogCurrentThreshold = 0.000001;  // amperes
    bool flagAccessGranted = false;
    // The hash of the access password for protected values (423, 449); none set refuses
    // every protected write.
    cVcuAccessPassword accessPassword;
    std::list<std::string> previouslyConnectedDevices;  // newest first, at most 20
    std::array<bool, vcuGuiMainData::tab_count> shownTabFlags{};
    bool flagStarted = false;
    qv3::cQvTmpBuffer reservedBlock;
    int32_t topWindowWidth = 1000;  // pixels
    int32_t topWindowHeight = 700;  // pixels
    int32_t reservedInteger = 250;
    std::vector<int32_t> reservedIntegers{0, 200};
    std::string scanRangeStart = "192.168.0.0";
    std::string scanRangeEnd = "192.168.0.200";
    uint64_t scanPort = 161;
    std::string scanCommunity;
    qv3::cDataTreeOptions dataTreeOptions = vcuGuiMainData::makeDefaultTreeOptions();
    qv3::cDataBaseSerializer writeSerializer;
    bool menuShowSettings = false;
    std::string menuShowSettingsLabel;
    bool menuClearEvents = false;
    std::string menuClearEventsLabel;
    bool menuConfirmVoltages = false;
    std::string menuConfirmVoltagesLabel;
    bool menuSaveRestoreProfile = false;
    bool menuRemoveDevice = false;
    std::string menuRemoveDeviceLabel;

private:
    void setEdition(bool& flag, bool on);
    void copyOptionsToLiveData();
};
