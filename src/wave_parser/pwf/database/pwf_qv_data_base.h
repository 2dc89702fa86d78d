// The system's PWF database: the two PWF layers over the system's file, string-table and
// curve classes, with a logger, the live file server of a file being written and a
// reader's connection to it, sweep-matrix entries and their CSV export, change records
// for incremental reloads, return-code texts and diagnostic listings.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "base/logging/qv_logger.h"
#include "wave_parser/pwf/database/pwf_data_base.h"
#include "wave_parser/pwf/database/pwf_data_base_changes.h"
#include "wave_parser/pwf/database/pwf_data_base_server.h"
#include "wave_parser/pwf/database/pwf_data_base_server_socket.h"
#include "wave_parser/pwf/database/pwf_qv_types.h"
#include "wave_parser/pwf/format/pwf_server_information.h"

namespace pwf_1
{
extern template class cPWFFileAccessLayer<qv3::cQvPWFFile, qv3::cQvPWFStringTable>;
extern template class cPWFDataBase<qv3::cQvPWFFile, qv3::cQvPWFStringTable, qv3::cQvPWFVariable>;
}  // namespace pwf_1

namespace qv3
{

namespace pwfDataBase
{

// What decoding one answer of a writer's file server gave.
enum class answer_state
{
    taken,    // decoded and taken over
    ignored,  // decoded, but an answer that brings nothing (another code)
    broken,   // the bytes could not be decoded: nothing was taken over
};

}  // namespace pwfDataBase

// Writers, readers and loaders of PWF files use this class. While the live file server of
// a file being written runs, every operation marked "locked" holds the server mutex for
// its whole run (the server thread takes it per request); a database reading a file
// takes no lock. One calling thread at a time. Messages go out at level 7.
//
// A file opened for writing gets a live file server (a thread listening on the loopback
// interface, its address in the file's contents entry of kind 211). A database that opens
// an unfinished file for reading connects to that server when the file names one on the
// loopback interface and the server proves to serve this very file (its creation stamp);
// it then asks it for table growth, sections held in the writer's memory and unsaved
// curve values, one request at a time on the calling thread. Everything else, and
// everything once the connection failed, is read from the file.
class cQvPWFDataBase : public pwf_1::cPWFDataBase<cQvPWFFile, cQvPWFStringTable, cQvPWFVariable>,
                       public cQvLogger
{
public:
    using tBase = pwf_1::cPWFDataBase<cQvPWFFile, cQvPWFStringTable, cQvPWFVariable>;
    using tSocket = cDataBaseServerSocket<pwf_1::cPWFSerializer>;
    using tClient = dataBaseServer::cDataBaseServerClient<pwf_1::cPWFSerializer>;
    using tServer = cDataBaseServer<cQvPWFDataBase, tClient, pwf_1::cPWFSerializer>;

    // Request and answer codes of the file server; sent to readers: never renumber. The
    // error answer is 11 alone, the number of the file update: a reader tells them apart
    // by decoding (an error answer to a file update does not decode).
    static constexpr std::uint64_t getServerCodeError() { return 11; }
    static constexpr std::uint64_t getServerCodeFileUpdate() { return 11; }
    static constexpr std::uint64_t getServerCodeSectionUpdate() { return 12; }
    static constexpr std::uint64_t getServerCodeCurveValueUpdate() { return 13; }
    static constexpr std::uint64_t getServerCodeSectionRecordUpdate() { return 14; }
    static constexpr std::uint64_t getServerCodeUniqueIdentifier() { return 15; }
    // A reader tries no new connection once this many exchanges failed in a row.
    static constexpr std::uint64_t maximumNumberOfFailures = 10;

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

    // --- the live file server (writer side) ---
    // On the server thread with the server mutex held: answers the request in the
    // socket's buffer (after its header) by building the answer there; answerReady is set
    // when there is an answer to send (not for an unknown request code).
    void handleServerRequest(tSocket& socket, bool& answerReady, bool trace,
                             std::ostream& traceStream);
    // Publishes (clear false) the server's address once: kept in memory and, in a file
    // open for writing, written as the contents entry of kind 211. Clearing empties it
    // and overwrites that entry while the file is still being written.
    void writeServerInfo(bool clear, const std::string& ip, std::uint64_t port,
                         const std::string& host);
    void signalServerIsRunning(const std::string& ip, std::uint64_t port, const std::string& host)
    {
        writeServerInfo(false, ip, port, host);
    }
    // Stops the server (never while the server mutex is held) and clears the published
    // address; logger may be null.
    void shutDownServer(cQvLogger* logger);
    tServer& server() { return mServer; }
    const cQvPWFServerInformation& getServerInformation() const { return mServerInformation; }

    // --- a reader's connection to the writer's server ---
    // "localhost" or a numeric address of the loopback interface (127.0.0.0/8, ::1, and
    // IPv4-mapped 127.*). Only such a server is asked: the address comes from the file,
    // and a file must not make its reader talk to other machines.
    static bool checkIsLoopbackAddress(const std::string& address);
    // Reads the server's address from the file once (not for a complete file).
    void readServerInfo();
    // Connects and checks the server's identity when not yet connected and fewer than
    // 10 exchanges failed; true when connected. A failed connection or identity check
    // empties the address and sets the failure counter to 100 (no further attempt until
    // the file is opened anew).
    bool establishServerConnetction();
    // False for a complete file; true when connected, or when a connection can be made,
    // or when the file grew beyond the size seen at the last update.
    bool checkIfReloadMakesSense();
    // The file-update exchange: table growth and the section records of the writer.
    // False when not connected or the exchange failed.
    bool updateDbFromServer();
    // Brings a section that is only in the writer's memory (or its new file record);
    // true when the section is loaded afterwards.
    bool loadDataSectionOverSocket(std::uint64_t section);
    // The curve's values: the saved ones from the file, the unsaved tail from the server.
    // False when the file has them all (the caller reads them there) or the exchange
    // failed.
    bool loadCurveValuesOverSocket(std::uint64_t section, std::uint64_t curve,
                                   pwf_data_value_type& values);
    // Change queries answered from the writer's change record while connected (the curve
    // query also needs no failure since the last good exchange); true otherwise.
    bool checkIfCurveChanged(std::uint64_t section, std::uint64_t curve, std::uint64_t& lastSize,
                             std::uint64_t& lastChangeIndex);
    bool checkIfSectionNumberOfCurvesChanged(std::uint64_t section, std::uint64_t count);
    bool checkIfSectionPropertiesChanged(std::uint64_t section, std::uint64_t count);
    // The answers, decoded from a body whose read position is at the answer code.
    // A file update is taken over only when the whole answer decodes.
    bool decodeIdentityAnswer(pwf_1::cPWFSerializer& answer) const;
    pwfDataBase::answer_state decodeFileUpdateAnswer(pwf_1::cPWFSerializer& answer);
    pwfDataBase::answer_state decodeSectionAnswer(std::uint64_t section,
                                                  pwf_1::cPWFSerializer& answer);
    pwfDataBase::answer_state decodeCurveValuesAnswer(std::uint64_t section, std::uint64_t curve,
                                                      pwf_data_value_type& values,
                                                      pwf_1::cPWFSerializer& answer);
    tSocket& connectionSocket() { return mConnectionSocket; }
    std::uint64_t getFailureCounter() const { return mFailureCounter; }

    // --- sweep-matrix table ---
    // Writes a complete section as a CSV table: one column per sweep curve, an empty
    // column, one column per other curve; one row per point of the sweep matrix (the last
    // sweep curve fastest). Refusals (no such section, not complete, no sweep curve): a
    // level-7 message and 1; a failed value read: its code, nothing written; an output
    // that cannot be written: 5. The table goes to a temporary file beside path that
    // replaces it only when complete. Locked.
    pwf_return_code_type exportSweepMatrixAsCsv(std::int32_t section, const std::string& path);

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
    // Sends a request (code, creation stamp, the values `body` writes) and receives the
    // answer; true with the answer's body ready to decode.
    template <class BODY_T>
    bool exchangeWithServer(std::uint64_t code, const BODY_T& body);
    // Writer side: the error answer (code 11 alone).
    void answerError(tSocket& socket, bool& answerReady);
    void answerRequest(tSocket& socket, std::uint64_t code, std::uint64_t section,
                       std::uint64_t curve, bool trace, std::ostream& traceStream);

    tSocket mConnectionSocket;
    std::uint64_t mFailureCounter = 0;
    bool mFlagInformationPublished = false;
    bool mFlagInformationRead = false;
    std::uint64_t mFileSizeSeen = 0;
    cQvPWFServerInformation mServerInformation;
    cQvPWFDataBaseChanges mCurrentChanges;
    cQvPWFDataBaseChanges mRequestChanges;
    bool mFlagFileChanged = false;
    tServer mServer{*this};
};

}  // namespace qv3
