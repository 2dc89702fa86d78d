// The system's PWF database: the two PWF layers over the system's file, string-table and
// curve classes, with a logger, the file-server lock, sweep-matrix entries, change
// records for incremental reloads, return-code texts and diagnostic listings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/qv_logger.h"
#include "wave_parser/src/pwf_data_base.h"
#include "wave_parser/src/pwf_data_base_changes.h"
#include "wave_parser/src/pwf_qv_types.h"
#include "wave_parser/src/pwf_server_stand_in.h"

namespace pwf_1
{
extern template class cPWFFileAccessLayer<qv3::cQvPWFFile, qv3::cQvPWFStringTable>;
extern template class cPWFDataBase<qv3::cQvPWFFile, qv3::cQvPWFStringTable, qv3::cQvPWFVariable>;
}  // namespace pwf_1

namespace qv3
{

// Writers, readers and loaders of PWF files use this class. While the live file server of
// a file being written runs, every operation marked "locked" holds the server mutex for
// its whole run (the server thread takes it per request); a database reading a file
// takes no lock. One calling thread at a time. Messages go out at level 7.
class cQvPWFDataBase : public pwf_1::cPWFDataBase<cQvPWFFile, cQvPWFStringTable, cQvPWFVariable>,
                       public cQvLogger
{
public:
    using tBase = pwf_1::cPWFDataBase<cQvPWFFile, cQvPWFStringTable, cQvPWFVariable>;
    using tServer = cDataBaseServer<cQvPWFDataBase>;

    cQvPWFDataBase();
    // Stops the server, then closes the file as closeFile does (a file being written is
    // finished).
    ~cQvPWFDataBase();
    cQvPWFDataBase(const cQvPWFDataBase&) = delete;
    cQvPWFDataBase& operator=(const cQvPWFDataBase&) = delete;

    // --- files ---
    // Closes the current file, creates the new one and starts the live file server.
    pwf_return_code_type openFileWrite(const std::string& fileName);
    // Opens a file for reading. The file already open under that name is reloaded: 9 with
    // the file-changed flag when its information record is unreadable or its creation
    // stamp changed (the previous contents stay); else what grew is taken over, 0.
    pwf_return_code_type openFileRead(const std::string& fileName);
    // Finishes or closes the file, stops the server, clears the change records.
    pwf_return_code_type closeFile();
    pwf_return_code_type releaseAll();

    // --- locked operations of the database (see pwf_data_base.h) ---
    pwf_return_code_type createType(const pwf_variable_type_type& type, std::uint64_t& index);
    pwf_return_code_type createType(pwf_data_format_type format, const char* name,
                                    std::uint64_t& index);
    pwf_return_code_type getType(std::uint64_t index, pwf_variable_type_type& type);
    std::uint64_t getNumberOfTypes();
    pwf_return_code_type addTypeProperty(std::uint64_t typeIndex,
                                         const pwf_property_type& property);
    pwf_return_code_type getTypeProperty(std::uint64_t typeIndex, std::uint64_t propertyIndex,
                                         pwf_property_type& property);
    pwf_return_code_type createSection(const pwf_section_type& section, std::uint64_t& index);
    pwf_return_code_type getSection(std::uint64_t index, pwf_section_type& section);
    std::uint64_t getNumberOfSections();
    pwf_return_code_type addSectionProperty(std::uint64_t section,
                                            const pwf_property_type& property);
    pwf_return_code_type getSectionProperty(std::uint64_t section, std::uint64_t propertyIndex,
                                            pwf_property_type& property);
    std::uint64_t getNumberOfCurves(std::uint64_t section);
    std::uint64_t getNumberOfSweepCurves(std::uint64_t section);
    pwf_return_code_type createCurve(std::uint64_t section, const pwf_curve_type& curve,
                                     std::uint64_t& index);
    pwf_return_code_type getCurve(std::uint64_t section, std::uint64_t curve,
                                  pwf_curve_type& record);
    pwf_return_code_type addCurveProperty(std::uint64_t section, std::uint64_t curve,
                                          const pwf_property_type& property);
    pwf_return_code_type getCurveProperty(std::uint64_t section, std::uint64_t curve,
                                          std::uint64_t propertyIndex, pwf_property_type& property);
    pwf_return_code_type addCurveValues(std::uint64_t section, std::uint64_t curve,
                                        const pwf_data_value_type& values);
    pwf_return_code_type getCurveValues(std::uint64_t section, std::uint64_t curve,
                                        pwf_data_value_type& values);
    pwf_return_code_type releaseCurve(std::uint64_t section, std::uint64_t curve);
    // The release's code; the writer's change record then marks the section complete.
    pwf_return_code_type releaseSection(std::uint64_t section);

    // Sets one entry of a sweep matrix: the curve's values form a matrix with one
    // dimension per sweep curve of the section (the length of that curve's values), in
    // row-major order; indices holds one index per sweep curve. The first entry sizes
    // the curve's values (unset places hold the unset marker). Refusals: a level-7 message
    // and 1. Locked.
    pwf_return_code_type addMatrixEntry(std::int32_t section, std::int32_t curve,
                                        const std::vector<std::uint32_t>& indices,
                                        const pwf_data_value_type& value);

    // --- queries without lock (for databases that read) ---
    bool getFlagSectionIsComplete(std::uint64_t section) const;
    std::uint64_t getSectionIndicesSize() const
    {
        return mSectionTable.sectionRecordIndices.size();
    }
    std::uint64_t getContentsTableSize() const { return mContents.mEntries.size(); }
    std::uint64_t getStringTableSize() const { return mStringTable.getNumberOfEntries(); }
    std::uint64_t getTypeTableSize() const { return mTypeTable.getNumberOfTypes(); }
    std::uint64_t getFileHeaderSize() const
    {
        return mFileHeader.mPropertyTable.getNumberOfProperties();
    }
    std::vector<cQvPWFDataSectionInfo>& sectionRecordIndices()
    {
        return mSectionTable.sectionRecordIndices;
    }
    tSectionTable& sections() { return mSectionTable; }
    static std::string stdstr(const char* text) { return text != nullptr ? text : ""; }
    // A code other than 0 goes out as "PWF error : " and its text; the code is returned.
    pwf_return_code_type printRetCode(pwf_return_code_type code);
    void printOverview() const;

    // --- change records and incremental reload ---
    // Takes over a file update: the request record holds the reader's state before it,
    // the current record the writer's new state. Changed sections and curves are released
    // (loaded again on demand), new sections appended to the index.
    void updateSectionsFromChangeInfo();
    // Takes over what the file grew by since the last look: contents, index and tables.
    void updateDbFromFile();
    // Whether the open file is the same writing of it as when opened (creation stamp).
    bool checkIncrementalReloadPossible();
    bool getFlagFileChanged() const { return mFlagFileChanged; }
    cQvPWFDataBaseChanges& currentChanges() { return mCurrentChanges; }
    cQvPWFDataBaseChanges& requestChanges() { return mRequestChanges; }
    std::uint64_t getFileSizeSeen() const { return mFileSizeSeen; }

    // --- the live file server and a reader's connection (stand-ins for now) ---
    void shutDownServer() { mServer.shutDownServer(this); }
    bool updateDbFromServer() { return false; }
    bool loadDataSectionOverSocket(std::uint64_t /*section*/) { return false; }
    bool loadCurveValuesOverSocket(std::uint64_t /*section*/, std::uint64_t /*curve*/,
                                   pwf_data_value_type& /*values*/)
    {
        return false;
    }

private:
    // Holds the server mutex while the server runs.
    class cServerLock
    {
    public:
        explicit cServerLock(tServer& server);
        ~cServerLock();
        cServerLock(const cServerLock&) = delete;
        cServerLock& operator=(const cServerLock&) = delete;

    private:
        cQvMutex* mMutex = nullptr;
    };

    // Refusals the code alone does not explain go out as messages.
    pwf_return_code_type reportRefusal(pwf_return_code_type code);
    void dropServerConnection();

    cDataBaseServerSocket<pwf_1::cPWFSerializer> mConnectionSocket;
    std::uint64_t mFailureCounter = 0;
    bool mFlagInformationPublished = false;
    bool mFlagInformationRead = false;
    std::uint64_t mFileSizeSeen = 0;
    cQvPWFServerInformation mServerInformation;
    cQvPWFDataBaseChanges mCurrentChanges;
    cQvPWFDataBaseChanges mRequestChanges;
    bool mFlagFileChanged = false;
    tServer mServer;
};

}  // namespace qv3
