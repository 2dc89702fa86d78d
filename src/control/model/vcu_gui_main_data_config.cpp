// The GUI settings record (entry type 100) of the control application and its
// configuration file: field order, repairs on load, saving at once or from a save thread.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <string>
#include <vector>

#include "base/logging/qv_logger.h"
#include "control/model/vcu_gui_main_data.h"
#include "control/actions/vcu_page_contents.h"
#include "control/actions/vcu_virtual.h"
#include "settings/data_base_contents.h"
#include "settings/data_base_interface.h"

namespace
{

// One stored value, written or read as the serializer's direction says.
template <class T>
void visit(qv3::cDataBaseSerializer& s, T& value)
{
    if (s.serializing)
        s.ser(value);
    else
        s.deser(value);
}

// The first record id listed for the entry type, or a new one.
uint64_t recordIdFor(qv3::cDataBaseInterface& db, uint32_t entryType)
{
    std::vector<uint64_t> ids;
    const qv3::cDataBaseContents contents = db.getDataBaseInterfaceContents();
    contents.getEntriesForType(static_cast<int>(entryType), ids);
    return ids.empty() ? db.getNewPrimaryKey() : ids.front();
}

// Creates the missing folders of `folder` with mode 0700; false when one cannot be made.
bool makePrivateFolders(const std::string& folder)
{
    if (folder.empty())
        return true;
    struct stat info
    {};
    if (::stat(folder.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode);
    const size_t slash = folder.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !makePrivateFolders(folder.substr(0, slash)))
        return false;
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace

bool cVcuGuiMainData::prepareConfigurationFolder(const std::string& fileName)
{
    const size_t slash = fileName.find_last_of('/');
    if (slash != std::string::npos && slash > 0) {
        const std::string folder = fileName.substr(0, slash);
        if (!makePrivateFolders(folder))
            return false;
        // The folder holds SNMP communities: nobody else may list or read it.
        struct stat info
        {};
        if (::stat(folder.c_str(), &info) == 0 && (info.st_mode & 077) != 0)
            static_cast<void>(::chmod(folder.c_str(), info.st_mode & 0700));
    }
    // Create the file private before the database opens it, so that it never exists with
    // wider rights; an existing one is narrowed.
    const int descriptor = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor >= 0)
        ::close(descriptor);
    static_cast<void>(::chmod(fileName.c_str(), 0600));
    return true;
}

void cVcuGuiMainData::serializedeserialize(qv3::cDataBaseSerializer& s)
{
    visit(s, reservedBlock);
    visit(s, topWindowWidth);
    visit(s, topWindowHeight);
    visit(s, scanRangeStart);
    visit(s, scanRangeEnd);
    visit(s, scanPort);
    visit(s, scanCommunity);
    visit(s, savedProfileFileName);
    visit(s, reservedInteger);
    visit(s, reservedIntegers);
    visit(s, flagReconnectAutomatically);
    visit(s, flagNeverReconnect);
    visit(s, flagShowWaveformsInNewPage);
    visit(s, flagShowVoltages);
    visit(s, flagShowCurrents);
    visit(s, flagShowTemperatures);
    visit(s, flagReserved);
    visit(s, userZoomTimeout);
    visit(s, autoZoomInterval);
    visit(s, flagOptimizeFrequentMeasurements);
    visit(s, spreadsheetColumnVisible);
    visit(s, spreadsheetColumnOrder);
    visit(s, guiStyle);
    visit(s, dataLogFileName);
    visit(s, dataLogSampleInterval);
    visit(s, dataLogResolution);
    visit(s, dataLogMaxFileSize);
    visit(s, dataLogFileFormat);
    visit(s, dataLogIntervalType);
    visit(s, dataLogVoltageThreshold);
    visit(s, dataLogCurrentThreshold);
    visit(s, flagShowSymbols);
    visit(s, flagShowIsoftColumns);
    visit(s, previouslyConnectedDevices);
    visit(s, flagSimplifiedFlagView);
    visit(s, unitImeasLowVoltage);
    visit(s, unitIsetLowVoltage);
    visit(s, unitImeasHighVoltage);
    visit(s, unitIsetHighVoltage);
    visit(s, flagConfirmWrites);
    visit(s, updateTimerInterval);
}

void cVcuGuiMainData::serialize(qv3::cDataBaseSerializer& s)
{
    s.serializing = true;
    serializedeserialize(s);
}

void cVcuGuiMainData::deserialize(qv3::cDataBaseSerializer& s)
{
    s.serializing = false;
    serializedeserialize(s);
    copyOptionsToLiveData();
    checkUpdateTimerInterval();
}

bool cVcuGuiMainData::serializeFlagConfiguration()
{
    try {
        writeSerializer.cDataBaseBuffer::clear();
        serialize(writeSerializer);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool cVcuGuiMainData::serializeDeviceConfiguration()
{
    try {
        writeSerializer.cDataBaseBuffer::clear();
        qv3::cVcuMainData::serialize(writeSerializer);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool cVcuGuiMainData::saveToConfig(qv3::cDataBaseInterface& db, qv3::cQvLogger& log)
{
    try {
        const uint64_t id = recordIdFor(db, getDbType());
        db.cDataBaseBuffer::clear();
        serialize(db);
        db.putToDb(id, db, qv3::sqliteDataBaseInterface::perm_data);
        db.getDataBaseInterfaceContents().addEntry(id, getDbType());
    } catch (const std::exception&) {
        log.warnMsg("Could not save configuration.");
        return false;
    }
    flagConfigurationChanged = false;
    log.noclMsg("Saved configuration.");
    return true;
}

bool cVcuGuiMainData::loadFromConfig(qv3::cDataBaseInterface& db, qv3::cQvLogger& log)
{
    std::vector<uint64_t> ids;
    try {
        const qv3::cDataBaseContents contents = db.getDataBaseInterfaceContents();
        setDefaults();
        contents.getEntriesForType(static_cast<int>(getDbType()), ids);
    } catch (const std::exception&) {
        log.warnMsg("Could not load configuration.");
        setDefaults();
        return false;
    }
    if (ids.empty())
        return false;
    try {
        db.getDb(ids.front(), qv3::sqliteDataBaseInterface::perm_data);
        deserialize(db);
        log.noclMsg("Loaded configuration.");
        flagConfigurationChanged = false;
        repairSpreadsheetColumns();
        spreadsheetColumnVisible.resize(vcu::column_count, false);
        spreadsheetColumnOrder.resize(vcu::column_count, 0);
    } catch (const std::exception&) {
        log.noclMsg("Failed to load configuration.");
        // Fields read before the fault keep their values; the columns must still hold
        // 21 entries for every reader, and the interval its range.
        repairSpreadsheetColumns();
        checkUpdateTimerInterval();
        return false;
    }
    return true;
}

bool cVcuGuiMainData::saveToConfig(qv3::cQvLogger& log)
{
    bool settingsSaved = false;
    bool devicesSaved = false;
    try {
        const std::string& path = getConfigFileName();
        if (!prepareConfigurationFolder(path))
            return false;
        qv3::cDataBaseInterface db(path, qv3::sqliteDataBaseInterface::open_create_folders);
        settingsSaved = saveToConfig(db, log);
        devicesSaved = qv3::cVcuMainData::saveToConfig(db, log);
        // The records reach the file with the index, when it is closed.
        db.close();
    } catch (const std::exception&) {
        return false;
    }
    return settingsSaved && devicesSaved;
}

bool cVcuGuiMainData::loadFromConfig(qv3::cQvLogger& log)
{
    bool settingsLoaded = false;
    bool devicesLoaded = false;
    try {
        qv3::cDataBaseInterface db(getConfigFileName(),
                                   qv3::sqliteDataBaseInterface::open_read_only);
        settingsLoaded = loadFromConfig(db, log);
        if (settingsLoaded)
            flagConfigurationLoaded = true;
        devicesLoaded = qv3::cVcuMainData::loadFromConfig(db, log);
        static_cast<void>(accessPassword.loadFromConfig(db, log));  // none: writes refused
        db.close();
    } catch (const std::exception&) {
    }
    if (!settingsLoaded && !devicesLoaded)
        ++loadFailureCount;
    return settingsLoaded || devicesLoaded;
}

bool cVcuGuiMainData::saveAccessPassword(qv3::cQvLogger& log)
{
    try {
        const std::string& path = getConfigFileName();
        if (!prepareConfigurationFolder(path)) {
            log.warnMsg("Could not save the access password.");
            return false;
        }
        qv3::cDataBaseInterface db(path, qv3::sqliteDataBaseInterface::open_create_folders);
        const bool saved = accessPassword.saveToConfig(db, log);
        db.close();
        return saved;
    } catch (const std::exception&) {
        log.warnMsg("Could not save the access password.");
        return false;
    }
}

bool cVcuGuiMainData::writeRecord(const std::string& path, qv3::cDataBaseSerializer& record,
                                  uint32_t entryType)
{
    try {
        if (!prepareConfigurationFolder(path))
            return false;
        qv3::cDataBaseInterface db(path, qv3::sqliteDataBaseInterface::open_create_folders);
        const uint64_t id = recordIdFor(db, entryType);
        db.putToDb(id, record, qv3::sqliteDataBaseInterface::perm_data);
        db.getDataBaseInterfaceContents().addEntry(id, entryType);
        db.close();
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void cVcuGuiMainData::saveToFlagConfigInThread(cVcuVirtual& requester, const std::string& path,
                                               qv3::cDataBaseSerializer& record)
{
    cVcuAction result(writeRecord(path, record, getDbType()) ? 273 : 274);
    requester.vcuVirtualCallBackFromThread(0, result);
}

void cVcuGuiMainData::saveToDeviceConfigInThread(cVcuVirtual& requester, const std::string& path,
                                                 qv3::cDataBaseSerializer& record)
{
    cVcuAction result(writeRecord(path, record, qv3::cVcuMainData::getDbType()) ? 275 : 276);
    requester.vcuVirtualCallBackFromThread(0, result);
}
