// cCurvePlotParserCommon: the base of the reader front end: the glue running one reader over
// a file, text or file record, reload change detection and the words results are reported in.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "base/core/return_code.h"
#include "wave_parser/curves/model/curve_plot_data_section_changes.h"
#include "wave_parser/plugins/curve_plot_parser_options.h"
#include "wave_parser/curves/loading/file_db_support.h"

namespace qv3
{

class cCurvePlotDataFile;
class cCurvePlotDataSection;

// The options (and so the logger every reader reports through) are this object itself:
// readers are constructed on (container, *this).
//
// What the glue needs of a reader class: a constructor (cCurvePlotDataFile&,
// cCurvePlotParserOptions&), parseFile(path), for text readers parseString(text), and
// reloadFile(path, sections), each returning a returnCode, and the flag mFlagInterrupted.
// Every glue operation turns an exception escaping the reader into a failed read (3): the
// glue removes what the reader added and nothing escapes.
//
// Runs on the caller's thread and takes no lock; the caller holds the container.
class cCurvePlotParserCommon : public cCurvePlotParserOptions
{
public:
    using cSections = std::vector<cCurvePlotDataSection*>;
    using cSectionChanges = std::vector<cCurvePlotDataSectionChanges>;

    cCurvePlotParserCommon() = default;

    // Runs reader over the file name. A failed read (neither 0 nor 15) removes the
    // sections and file records the reader added and answers 26 when the reader was
    // interrupted, else its result. A read builds the curve hierarchy of the new
    // sections, names them uniquely and makes the newest section the first new one.
    template <class Reader>
    returnCode parseFromFile(Reader& reader, cCurvePlotDataFile& file, const std::string& name);
    // Runs reader over text; on failure the sections it added are removed again.
    template <class Reader>
    returnCode parseFromString(Reader& reader, cCurvePlotDataFile& file, const std::string& text);
    // Refills the sections of record with reader (re-creation for kinds 44, 48 and 49, in
    // place for the others, whose file is closed first). On 0 or 15 the first refilled
    // section, marks, hierarchy, names and (when monitored) change flags are set; on a
    // failure the sections the reader added are removed and 3 with the interrupted flag
    // becomes 26.
    template <class Reader>
    returnCode reloadFromFile(Reader& reader, cCurvePlotDataFile& file, cFileDbSupport& record);

    // Constructs a reader of that class on (file, *this) and runs the glue with it; a
    // reader that cannot be constructed answers 3.
    template <class Reader>
    returnCode parseFileWith(cCurvePlotDataFile& file, const std::string& name);
    template <class Reader>
    returnCode parseStringWith(cCurvePlotDataFile& file, const std::string& text);
    template <class Reader>
    returnCode reloadFileWith(cCurvePlotDataFile& file, cFileDbSupport& record);

    // ---- reload bookkeeping ---------------------------------------------------------------------
    // One record per section, in order (changes is emptied first).
    void initDataSectionsChanges(const cSections& sections, cSectionChanges& changes) const;
    // markOnly: every section must-close, not new, name changed, variables added and
    // removed (the reader updates the rest itself). Otherwise initForReload(dropValues).
    void initDataSectionsToBeReloaded(const cSections& sections, bool markOnly, bool dropValues);
    // The first section not marked must-close, or null.
    void findFirstReloadedDataSection(const cSections& sections);
    // Section i against record i; sections beyond the records are flagged new only.
    void compareDataSectionsChanges(const cSections& sections, const cSectionChanges& changes);
    // Reports status in the front end's words and says whether it ends the choice of a
    // reader: 0 (information), 15 (high-priority warning), 16 (error; becomes 3) and 26
    // (error) do; every other status gives no message and false.
    bool printErrorMessageAndQuit(const std::string& kind, const std::string& path,
                                  returnCode& status);

    // After a read the newest section, after a reload the first section that survived it;
    // null when none. Not owned.
    cCurvePlotDataSection* mFirstReloadedDataSection = nullptr;

protected:
    // Whether a reader's result counts as read: 0 (complete) or 15 (partly).
    static bool isRead(returnCode status)
    {
        return status == returnCode::ok || status == returnCode::partly_parsed;
    }
    // Kinds whose reader follows the open file and re-creates the sections on a reload (the
    // file is not closed before it).
    static bool keepsFileOpenOnReload(fileDbSupport::db_type kind)
    {
        return kind == fileDbSupport::db_pwf || kind == fileDbSupport::db_plugin ||
               kind == fileDbSupport::db_plugin_db_access;
    }
    static std::string quoted(const std::string& path) { return "\"" + path + "\""; }

    // What the container held before a read: sections have increasing ids, so those with
    // an id from sectionIdCounter on are new; records are listed.
    struct cContainerState
    {
        std::uint64_t sectionIdCounter = 0;
        std::vector<const cFileDbSupport*> records;
    };
    struct cReloadState
    {
        cContainerState container;
        cSections sections;
        cSectionChanges changes;
        unsigned notedCount = 0;
    };

    static cContainerState noteContainerState(const cCurvePlotDataFile& file);
    // Removes the sections and records added since state was noted (and the sections from
    // the list of the current read).
    void restoreContainerState(cCurvePlotDataFile& file, const cContainerState& state);
    static cSections sectionsAddedSince(cCurvePlotDataFile& file, const cContainerState& state);
    // The section with the highest id, or null.
    static cCurvePlotDataSection* newestSection(cCurvePlotDataFile& file);

    // The reader threw: the error is logged and the read counts as failed.
    returnCode readerFailedWithException(const std::string& name, const std::exception* error);
    returnCode finishParseFromFile(cCurvePlotDataFile& file, const cContainerState& state,
                                   returnCode status, bool interrupted);
    returnCode finishParseFromString(cCurvePlotDataFile& file, const cContainerState& state,
                                     returnCode status);
    // Collects and prepares the sections of record (steps before the reader runs).
    void beginReloadFromFile(cCurvePlotDataFile& file, cFileDbSupport& record, cReloadState& state);
    returnCode finishReloadFromFile(cCurvePlotDataFile& file, cFileDbSupport& record,
                                    const cReloadState& state, returnCode status, bool interrupted);
};

// ---- glue templates: only the reader call lives here, the rest is compiled once ------------------

template <class Reader>
returnCode cCurvePlotParserCommon::parseFromFile(Reader& reader, cCurvePlotDataFile& file,
                                                 const std::string& name)
{
    const cContainerState state = noteContainerState(file);
    mFirstReloadedDataSection = nullptr;
    if (checkActionIsInterrupted())
        return returnCode::action_interrupted;
    returnCode status = returnCode::failed;
    bool interrupted = false;
    try {
        status = reader.parseFile(name);
        interrupted = reader.mFlagInterrupted;
    } catch (const std::exception& error) {
        status = readerFailedWithException(name, &error);
    } catch (...) {
        status = readerFailedWithException(name, nullptr);
    }
    return finishParseFromFile(file, state, status, interrupted);
}

template <class Reader>
returnCode cCurvePlotParserCommon::parseFromString(Reader& reader, cCurvePlotDataFile& file,
                                                   const std::string& text)
{
    mListOfDataSections.clear();
    mFirstReloadedDataSection = nullptr;
    const cContainerState state = noteContainerState(file);
    if (checkActionIsInterrupted())
        return returnCode::action_interrupted;
    returnCode status = returnCode::failed;
    try {
        status = reader.parseString(text);
    } catch (const std::exception& error) {
        status = readerFailedWithException(std::string(), &error);
    } catch (...) {
        status = readerFailedWithException(std::string(), nullptr);
    }
    return finishParseFromString(file, state, status);
}

template <class Reader>
returnCode cCurvePlotParserCommon::reloadFromFile(Reader& reader, cCurvePlotDataFile& file,
                                                  cFileDbSupport& record)
{
    if (checkActionIsInterrupted())
        return returnCode::action_interrupted;
    cReloadState state;
    beginReloadFromFile(file, record, state);
    returnCode status = returnCode::failed;
    bool interrupted = false;
    // The path is copied: a reader may rename or reopen the record.
    const std::string path = record.mPath;
    try {
        status = reader.reloadFile(path, state.sections);
        interrupted = reader.mFlagInterrupted;
    } catch (const std::exception& error) {
        status = readerFailedWithException(path, &error);
    } catch (...) {
        status = readerFailedWithException(path, nullptr);
    }
    return finishReloadFromFile(file, record, state, status, interrupted);
}

template <class Reader>
returnCode cCurvePlotParserCommon::parseFileWith(cCurvePlotDataFile& file, const std::string& name)
{
    std::unique_ptr<Reader> reader;
    try {
        reader = std::make_unique<Reader>(file, *this);
    } catch (const std::exception& error) {
        return readerFailedWithException(name, &error);
    }
    return parseFromFile(*reader, file, name);
}

template <class Reader>
returnCode cCurvePlotParserCommon::parseStringWith(cCurvePlotDataFile& file,
                                                   const std::string& text)
{
    std::unique_ptr<Reader> reader;
    try {
        reader = std::make_unique<Reader>(file, *this);
    } catch (const std::exception& error) {
        return readerFailedWithException(std::string(), &error);
    }
    return parseFromString(*reader, file, text);
}

template <class Reader>
returnCode cCurvePlotParserCommon::reloadFileWith(cCurvePlotDataFile& file, cFileDbSupport& record)
{
    std::unique_ptr<Reader> reader;
    try {
        reader = std::make_unique<Reader>(file, *this);
    } catch (const std::exception& error) {
        return readerFailedWithException(record.mPath, &error);
    }
    return reloadFromFile(*reader, file, record);
}

}  // namespace qv3
