// Reader front end base: the parts of the glue compiled once, reload preparation and change
// detection, and the report of a reader's result.
#include "wave_parser/readers/curve_plot_parser_common.h"

#include <algorithm>

#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"

namespace qv3
{
// ---- container state ----------------------------------------------------------------------------

cCurvePlotParserCommon::cContainerState
cCurvePlotParserCommon::noteContainerState(const cCurvePlotDataFile& file)
{
    cContainerState state;
    state.sectionIdCounter = file.mSectionIdCounter;
    state.records.reserve(file.mDbSupports.size());
    for (const cFileDbSupport& record : file.mDbSupports)
        state.records.push_back(&record);
    std::sort(state.records.begin(), state.records.end());
    return state;
}

cCurvePlotParserCommon::cSections
cCurvePlotParserCommon::sectionsAddedSince(cCurvePlotDataFile& file, const cContainerState& state)
{
    cSections added;
    for (cCurvePlotDataSection& section : file.mDataSections) {
        if (section.mSectionId >= state.sectionIdCounter)
            added.push_back(&section);
    }
    return added;
}

void cCurvePlotParserCommon::restoreContainerState(cCurvePlotDataFile& file,
                                                   const cContainerState& state)
{
    const cSections added = sectionsAddedSince(file, state);
    static_cast<void>(file.removeDataSections(added));
    // The list of the current read keeps no pointer to a removed section.
    std::erase_if(mListOfDataSections, [&added](const cCurvePlotDataSection* section) {
        return std::find(added.begin(), added.end(), section) != added.end();
    });
    // Records are removed by identity: several records may share a path (the empty one).
    for (auto record = file.mDbSupports.begin(); record != file.mDbSupports.end();) {
        const cFileDbSupport* candidate = &*record;
        const bool removable =
            !std::binary_search(state.records.begin(), state.records.end(), candidate) &&
            std::none_of(
                file.mDataSections.begin(), file.mDataSections.end(),
                [candidate](const cCurvePlotDataSection& s) { return s.mDbSupport == candidate; });
        if (removable)
            record = file.mDbSupports.erase(record);
        else
            ++record;
    }
}

cCurvePlotDataSection* cCurvePlotParserCommon::newestSection(cCurvePlotDataFile& file)
{
    cCurvePlotDataSection* newest = nullptr;
    for (cCurvePlotDataSection& section : file.mDataSections) {
        if (newest == nullptr || section.mSectionId > newest->mSectionId)
            newest = &section;
    }
    return newest;
}

// ---- glue -------------------------------------------------------------------------------------

returnCode cCurvePlotParserCommon::readerFailedWithException(const std::string& name,
                                                             const std::exception* error)
{
    const std::string what = error != nullptr ? std::string(" (") + error->what() + ")" : "";
    if (name.empty())
        errorMsg("Reading the imported data stopped on an unexpected error" + what + ".");
    else
        errorMsg("Reading the file " + quoted(name) + " stopped on an unexpected error" + what +
                 ".");
    return returnCode::failed;
}

returnCode cCurvePlotParserCommon::finishParseFromFile(cCurvePlotDataFile& file,
                                                       const cContainerState& state,
                                                       returnCode status, bool interrupted)
{
    if (!isRead(status)) {
        restoreContainerState(file, state);
        return interrupted ? returnCode::action_interrupted : status;
    }
    const cSections added = sectionsAddedSince(file, state);
    if (mFlagGenerateInstanceHierarchy)
        static_cast<void>(file.createCurveHierarchy(added, mHierarchyValue,
                                                    mFlagCreateInstanceForExpandedCurves));
    cSections toName;
    for (cCurvePlotDataSection* section : added) {
        if (!section->checkSectionNameIsUniqueByConstruction())
            toName.push_back(section);
    }
    file.attributeUniqueNamesToDataSections(toName, 0);
    mFirstReloadedDataSection = newestSection(file);
    // The streaming writers complete the last section read (they catch their own
    // failures and log them).
    if (mFirstReloadedDataSection != nullptr)
        file.mExporter.finishExportingOfDataSection(mFirstReloadedDataSection);
    return status;
}

returnCode cCurvePlotParserCommon::finishParseFromString(cCurvePlotDataFile& file,
                                                         const cContainerState& state,
                                                         returnCode status)
{
    if (!isRead(status)) {
        restoreContainerState(file, state);
        return status;
    }
    if (mFlagGenerateInstanceHierarchy)
        static_cast<void>(file.createCurveHierarchy(mListOfDataSections, mHierarchyValue,
                                                    mFlagCreateInstanceForExpandedCurves));
    mFirstReloadedDataSection = newestSection(file);
    return status;
}

void cCurvePlotParserCommon::beginReloadFromFile(cCurvePlotDataFile& file, cFileDbSupport& record,
                                                 cReloadState& state)
{
    unsigned nbMarked = 0;
    file.getListOfAssociatedSections(&record, state.sections, true, nbMarked);
    state.notedCount = static_cast<unsigned>(state.sections.size());
    const bool recreate = keepsFileOpenOnReload(record.mDbType);
    if (!recreate)
        static_cast<void>(record.closeFile());
    if (mFlagMonitorReloadChanges)
        initDataSectionsChanges(state.sections, state.changes);
    initDataSectionsToBeReloaded(state.sections, recreate, true);
    mFirstReloadedDataSection = nullptr;
    state.container = noteContainerState(file);
}

returnCode cCurvePlotParserCommon::finishReloadFromFile(cCurvePlotDataFile& file,
                                                        cFileDbSupport& record,
                                                        const cReloadState& state,
                                                        returnCode status, bool interrupted)
{
    if (!isRead(status)) {
        // Sections the reader began are incomplete; the file's own sections stay marked
        // must-close for their owner to close.
        restoreContainerState(file, state.container);
        if (status == returnCode::failed && interrupted)
            return returnCode::action_interrupted;
        return status;
    }
    findFirstReloadedDataSection(state.sections);
    if (record.mFlagFilePresent)
        record.mFlagMarked = false;
    cSections sections;
    unsigned nbMarked = 0;
    file.getListOfAssociatedSections(&record, sections, false, nbMarked);
    if (mFlagGenerateInstanceHierarchy)
        static_cast<void>(file.createCurveHierarchy(sections, mHierarchyValue,
                                                    mFlagCreateInstanceForExpandedCurves));
    const bool renameAll = nbMarked > 0 || record.mFlagFullReload;
    file.attributeUniqueNamesToDataSections(sections, renameAll ? 0 : state.notedCount);
    record.mFlagReloaded = true;
    if (mFlagMonitorReloadChanges)
        compareDataSectionsChanges(sections, state.changes);
    return status;
}

// ---- reload bookkeeping -------------------------------------------------------------------------

void cCurvePlotParserCommon::initDataSectionsChanges(const cSections& sections,
                                                     cSectionChanges& changes) const
{
    changes.clear();
    changes.reserve(sections.size());
    for (const cCurvePlotDataSection* section : sections)
        changes.emplace_back(*section);
}

void cCurvePlotParserCommon::initDataSectionsToBeReloaded(const cSections& sections, bool markOnly,
                                                          bool dropValues)
{
    for (cCurvePlotDataSection* section : sections) {
        if (!markOnly) {
            section->initForReload(dropValues);
            continue;
        }
        section->setFlagMustClose(true);
        section->setReloadNewSection(false);
        section->setReloadNameChanged(true);
        section->setReloadVariablesAdded(true);
        section->setReloadVariablesRemoved(true);
    }
}

void cCurvePlotParserCommon::findFirstReloadedDataSection(const cSections& sections)
{
    mFirstReloadedDataSection = nullptr;
    for (cCurvePlotDataSection* section : sections) {
        if (!section->checkMustClose()) {
            mFirstReloadedDataSection = section;
            return;
        }
    }
}

void cCurvePlotParserCommon::compareDataSectionsChanges(const cSections& sections,
                                                        const cSectionChanges& changes)
{
    for (std::size_t i = 0; i < sections.size(); ++i) {
        cCurvePlotDataSection& section = *sections[i];
        if (i < changes.size()) {
            changes[i].compareSection(section);
            continue;
        }
        section.setReloadNewSection(true);
        section.setReloadNameChanged(false);
        section.setReloadVariablesAdded(false);
        section.setReloadVariablesRemoved(false);
    }
}

bool cCurvePlotParserCommon::printErrorMessageAndQuit(const std::string& kind,
                                                      const std::string& path, returnCode& status)
{
    switch (status) {
    case returnCode::ok:
        infoMsg("The " + kind + " file " + quoted(path) + " was parsed succesfully.");
        return true;
    case returnCode::partly_parsed:
        highWarnMsg("The " + kind + " file " + quoted(path) + " was parsed only partially .");
        return true;
    case returnCode::file_format_recognized:
        errorMsg("Failed to parse the " + kind + " file " + quoted(path) + ".");
        status = returnCode::failed;
        return true;
    case returnCode::action_interrupted:
        errorMsg("File parsing was interrupted while parsing " + quoted(path) + ".");
        return true;
    default:
        return false;
    }
}

}  // namespace qv3
