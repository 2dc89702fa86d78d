// The viewer settings in the settings file: load attempts, saving the changed records in
// one transaction, verification and the repairs after a load.
#include <exception>
#include <set>

#include "base/files/qv_file_path.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_configuration.h"
#include "settings/data_base_interface.h"

namespace
{

// The first record id of the entry type in the index; false when there is none.
bool firstViewerRecordId(qv3::cDataBaseContents& index, int entryType, std::uint64_t& id)
{
    std::vector<std::uint64_t> ids;
    index.getEntriesForType(entryType, ids);
    if (ids.empty())
        return false;
    id = ids.front();
    return true;
}

// Writes the record under the first id of its entry type (a new id when there is none)
// and lists it in the index. Failures throw.
template <class WRITE>
void putViewerRecord(qv3::cDataBaseInterface& db, int entryType, WRITE write)
{
    std::uint64_t id = 0;
    if (!firstViewerRecordId(db.getDataBaseInterfaceContents(), entryType, id))
        id = db.getNewPrimaryKey();
    db.cDataBaseBuffer::clear();
    write(db);
    db.putToDb(id, db, qv3::sqliteDataBaseInterface::perm_data);
    db.getDataBaseInterfaceContents().addEntry(id, entryType);
}

}  // namespace

bool wxZovuDiridadaConfiguration::checkPlatformsCompatible(std::uint32_t a, std::uint32_t b)
{
    const auto group = [](std::uint32_t platform) -> int {
        switch (platform) {
        case 3:
        case 9:
            return 1;
        case 4:
        case 7:
            return 2;
        case 6:
        case 8:
            return 3;
        default:
            return 0;
        }
    };
    return group(a) != 0 && group(a) == group(b);
}

void wxZovuDiridadaConfiguration::setIncompatibleValuesToDefault()
{
    if (platformId != storedPlatformId && !checkPlatformsCompatible(platformId, storedPlatformId))
        setDefaultFonts();
    digitalCurveStyle.realLineStyle = 0;
    digitalCurveStyle.imagLineStyle = 0;
    if (cursorAnnotationNameAttributes.empty())
        cursorAnnotationNameAttributes = "WaveVoltage WaveCurrent";
    if (cursorAnnotationAction != 0 && cursorAnnotationAction != 1 &&
        cursorAnnotationAction != 1024 && cursorAnnotationAction != 1025)
        cursorAnnotationAction = 1025;
}

std::string wxZovuDiridadaConfiguration::postProcessStoredForm()
{
    qv3::cDataBaseSerializer serializer;
    postProcessSettings.serialize(serializer);
    return serializer.getBufferAsString();
}

void wxZovuDiridadaConfiguration::notePostProcessChange()
{
    if (!postProcessSettings.flagPostProcessChanged &&
        postProcessStoredForm() != postProcessSnapshot)
        postProcessSettings.flagPostProcessChanged = true;
}

bool wxZovuDiridadaConfiguration::checkConfigLoadedOrDefinitelyFailed() const
{
    return flagConfigLoaded || nbConfigLoadAttempts >= maximumLoadAttempts ||
           (nbConfigLoadAttempts != 0 && !flagConfigFileExists);
}

void wxZovuDiridadaConfiguration::resetFlagsForLoadingConfig()
{
    flagConfigLoaded = false;
    flagConfigFileExists = false;
    nbConfigLoadAttempts = 0;
}

void wxZovuDiridadaConfiguration::loadRecords(const std::string& path, qv3::cQvLogger& logger)
{
    qv3::cDataBaseInterface db(path, qv3::sqliteDataBaseInterface::open_read_only);
    qv3::cDataBaseContents index = db.getDataBaseInterfaceContents();
    setDefaults();
    std::uint64_t id = 0;
    if (!firstViewerRecordId(index, getDbType(), id)) {
        db.close();
        return;
    }

    // The viewer record; a read that got past the curve styles counts as loaded.
    flagRecordReachedNested = false;
    try {
        db.getDb(id, qv3::sqliteDataBaseInterface::perm_data);
        deserialize(db);
        logger.noclMsg("Loaded configuration from " + path + ".");
    } catch (const std::exception&) {
        logger.noclMsg("Failed to load configuration from " + path + ".");
    }
    if (flagRecordReachedNested) {
        flagConfigLoaded = true;
        setFlagConfigChanged(false);
        flagExportInterpolateCopy = flagExportInterpolate;
        setIncompatibleValuesToDefault();
        computeTimeZoneOffset();
        logger.noclMsg("Loaded PARTIAL configuration from " + path + ".");
    } else {
        setDefaults();
    }

    // The post-processing record, read after the viewer record's nested copy.
    if (firstViewerRecordId(index, wxZovuDiridadaPostProcessConfiguration::getDbType(), id)) {
        try {
            db.getDb(id, qv3::sqliteDataBaseInterface::perm_data);
            postProcessSettings.deserialize(db);
            postProcessSettings.flagPostProcessChanged = false;
            logger.noclMsg("Loaded post process configuration from " + path + ".");
        } catch (const std::exception&) {
            postProcessSettings.setDefaults();
            postProcessSettings.flagPostProcessChanged = true;
            logger.noclMsg("Failed to load post process configuration from " + path + ".");
        }
        postProcessSettings.resetRestrictToInterval();
    }

    if (firstViewerRecordId(index, wxBrowserConfiguration::getDbType(), id)) {
        try {
            db.getDb(id, qv3::sqliteDataBaseInterface::perm_data);
            browserConfiguration.deserialize(db);
            logger.noclMsg("Loaded browser from " + path + ".");
        } catch (const std::exception&) {
            browserConfiguration.setDefaults();
            browserConfiguration.copyToConfigToBeSaved();
            logger.noclMsg("Failed to load browser configuration from " + path + ".");
        }
    }
    db.close();
}

bool wxZovuDiridadaConfiguration::loadFromConfig(qv3::cQvLogger& logger)
{
    if (checkConfigLoadedOrDefinitelyFailed())
        return false;
    const std::string path = settingsFileLocation;
    try {
        loadRecords(path, logger);
    } catch (const std::exception&) {
        logger.warnMsg("Could not load configuration at " + path + ".");
        setDefaults();
    }
    // What is in memory now is what the post-processing record holds in the file (or will
    // hold after the next save of a damaged one).
    if (!postProcessSettings.flagPostProcessChanged)
        postProcessSnapshot = postProcessStoredForm();
    if (!flagConfigLoaded && nbConfigLoadAttempts == 0)
        flagConfigFileExists = qv3::cQvFilePath(path).exists();
    removeNonExistingLastOpened();
    ++nbConfigLoadAttempts;
    return true;
}

bool wxZovuDiridadaConfiguration::saveToConfig(qv3::cQvLogger& logger)
{
    const bool viewerDue = basicSettings.flagConfigChanged ||
                           basicSettings.flagWindowLayoutChanged ||
                           calculatorSettings.flagCalculatorChanged;
    if (viewerDue)
        notePostProcessChange();
    const bool postProcessDue = postProcessSettings.flagPostProcessChanged;
    const bool browserDue = browserConfiguration.flagToBeSaved;
    if (!viewerDue && !postProcessDue && !browserDue)
        return false;

    const std::string path = settingsFileLocation;
    std::string postProcessForm;
    try {
        qv3::cDataBaseInterface db(path, qv3::sqliteDataBaseInterface::open_create_folders);
        if (viewerDue)
            putViewerRecord(db, getDbType(), [this](qv3::cDataBaseSerializer& s) { serialize(s); });
        if (postProcessDue) {
            putViewerRecord(db, wxZovuDiridadaPostProcessConfiguration::getDbType(),
                            [this, &postProcessForm](qv3::cDataBaseSerializer& s) {
                                postProcessSettings.serialize(s);
                                postProcessForm = s.getBufferAsString();
                            });
        }
        if (browserDue) {
            putViewerRecord(
                db, wxBrowserConfiguration::getDbType(),
                [this](qv3::cDataBaseSerializer& s) { browserConfiguration.serialize(s); });
        }
        // The records and the index reach the file together here, or none of them does.
        db.close();
    } catch (const std::exception&) {
        logger.warnMsg("Could not save configuration to " + path + ".");
        return false;
    }
    if (viewerDue) {
        setFlagConfigChanged(false);
        logger.noclMsg("Saved configuration to " + path + ".");
    }
    if (postProcessDue) {
        postProcessSettings.flagPostProcessChanged = false;
        postProcessSnapshot = postProcessForm;
        logger.noclMsg("Saved post process configuration to " + path + ".");
    }
    if (browserDue) {
        browserConfiguration.copyFromToBeSaved();
        logger.noclMsg("Saved browser configuration to " + path + ".");
    }
    return viewerDue;
}

bool wxZovuDiridadaConfiguration::verifyConfiguration(std::string& report, qv3::cQvLogger& logger)
{
    std::string notes;
    bool failed = false;
    const auto note = [&notes, &failed](const std::string& text) {
        notes += text + "\n";
        failed = true;
    };
    if (autoReloadTimeInterval < 0) {
        autoReloadTimeInterval = 0;
        note("configuration : auto reload time interval < 0");
    }
    if (messageWindowVisibilityTimeInterval < 0) {
        messageWindowVisibilityTimeInterval = 0;
        note("configuration : message window visibility time interval < 0");
    }
    std::set<std::string> used;
    for (unsigned i = 0; i < zovuDiridadaConfiguration::numberOfKeyBindings; ++i) {
        std::string& binding = keyBinding(i);
        for (char& c : binding) {
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        }
        if (binding.empty())
            continue;
        if (!used.insert(binding).second) {
            note("configuration : the key binding for \"" +
                 getString(static_cast<zovuDiridadaConfiguration::key_binding_type>(i)) +
                 "\" is already in use.");
        }
    }
    if (sweepValuesRelativeError < 0) {
        sweepValuesRelativeError = 0;
        failed = true;
    }
    if (dateFormat > 5) {
        dateFormat = 2;
        failed = true;
    }
    if (!failed)
        return true;
    report = notes;
    logger.warnMsg(
        "One or several configuration parameters was changed due to a configuration error.");
    return false;
}
