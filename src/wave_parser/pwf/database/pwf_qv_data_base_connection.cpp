// A reader's connection to the live file server of the PWF file it reads: connecting and
// checking the server's identity, file updates, sections and curve values over the
// socket, and the change queries answered from the writer's change record.
#include <arpa/inet.h>

#include "wave_parser/pwf/database/pwf_qv_data_base.h"

namespace qv3
{

namespace
{

struct tNoValues
{
    void operator()(pwf_1::cPWFSerializer&) const {}
};

}  // namespace

bool cQvPWFDataBase::checkIsLoopbackAddress(const std::string& address)
{
    if (address == "localhost")
        return true;
    in_addr ipV4{};
    if (::inet_pton(AF_INET, address.c_str(), &ipV4) == 1)
        return (ntohl(ipV4.s_addr) >> 24) == 127;
    in6_addr ipV6{};
    if (::inet_pton(AF_INET6, address.c_str(), &ipV6) == 1)
        return IN6_IS_ADDR_LOOPBACK(&ipV6) ||
               (IN6_IS_ADDR_V4MAPPED(&ipV6) && ipV6.s6_addr[12] == 127);
    return false;
}

template <class BODY_T>
bool cQvPWFDataBase::exchangeWithServer(std::uint64_t code, const BODY_T& body)
{
    mConnectionSocket.initDataTransmission();
    pwf_1::cPWFSerializer& request = mConnectionSocket.buffer();
    try {
        request.serializeBasic(code);
        request.serializeBasic(getCreationTimeStamp());
        body(request);
    } catch (const pwf_1::cPWFSerializerException&) {
        return false;
    }
    return mConnectionSocket.transmit() == returnCode::ok &&
           mConnectionSocket.receive(true, true) == returnCode::ok &&
           mConnectionSocket.checkIsData();
}

void cQvPWFDataBase::readServerInfo()
{
    if (mFlagInformationRead || getFlagFileIsComplete())
        return;
    std::vector<pwf_1::cPWFFileRecord> records;
    mContents.getFileRecords(pwf_1::PWFFileContents::kind_server_information, records);
    if (records.empty())
        return;
    cQvPWFServerInformation information;
    if (read(information, records.front()) != pwf_ok)
        return;
    mServerInformation = information;
    mFlagInformationRead = true;
}

bool cQvPWFDataBase::decodeIdentityAnswer(pwf_1::cPWFSerializer& answer) const
{
    try {
        std::uint64_t code = 0;
        std::uint64_t stamp = 0;
        answer.deserializeBasic(code);
        answer.deserializeBasic(stamp);
        return code == getServerCodeUniqueIdentifier() && stamp == getCreationTimeStamp();
    } catch (const pwf_1::cPWFSerializerException&) {
        return false;
    }
}

bool cQvPWFDataBase::establishServerConnetction()
{
    if (mFailureCounter >= maximumNumberOfFailures || mConnectionSocket.checkIsConnected())
        return mConnectionSocket.checkIsConnected();
    if (!checkIfFileIsOpen() || checkIfFileIsWritable())
        return false;
    readServerInfo();
    if (!mServerInformation.checkIsDefined())
        return false;
    const cQvPWFServerInformation& server = mServerInformation;
    mConnectionSocket.setLoggerCallBack(getLoggerCallBack());
    mConnectionSocket.setMaxLevel(getMaxLevel());
    bool connected = false;
    if (server.mPort <= 65535) {
        if (checkIsLoopbackAddress(server.mIp))
            connected =
                mConnectionSocket.connectToStreamSocket(server.mIp, server.mPort) == returnCode::ok;
        if (!connected && server.mHost != server.mIp && checkIsLoopbackAddress(server.mHost))
            connected = mConnectionSocket.connectToStreamSocket(server.mHost, server.mPort) ==
                        returnCode::ok;
    }
    if (connected) {
        debugMsg("Connected tp PWF file server (host == " + server.mHost +
                 " port == " + std::to_string(server.mPort) + ").");
        // The server must serve this very file: another writer may have taken the port.
        if (exchangeWithServer(getServerCodeUniqueIdentifier(), tNoValues()) &&
            decodeIdentityAnswer(mConnectionSocket.buffer()))
            return true;
    }
    dropServerConnection();
    mFailureCounter = 100;
    return false;
}

bool cQvPWFDataBase::checkIfReloadMakesSense()
{
    if (!checkIfFileIsOpen() || getFlagFileIsComplete())
        return false;
    if (mConnectionSocket.checkIsConnected() || establishServerConnetction())
        return true;
    // A writer without a server is followed through the file's growth.
    return getFileSize() > mFileSizeSeen;
}

pwfDataBase::answer_state cQvPWFDataBase::decodeFileUpdateAnswer(pwf_1::cPWFSerializer& answer)
{
    cQvPWFDataBaseChanges changes;
    std::vector<pwf_1::cPWFPropertyTableEntry> header;
    std::vector<pwf_1::cPWFFileContentsEntry> contents;
    std::vector<pwf_1::cPWFStringTableEntry> strings;
    std::vector<pwf_1::cPWFTypeTableEntry> types;
    try {
        std::uint64_t code = 0;
        answer.deserializeBasic(code);
        if (code != getServerCodeFileUpdate())
            return pwfDataBase::answer_state::ignored;
        changes.deserialize(answer, true);
        answer.deserializeVector(header);
        answer.deserializeVector(contents);
        answer.deserializeVector(strings);
        answer.deserializeVector(types);
        // A writer lists a record for every section it counts.
        if (changes.mNumberOfSections > changes.mSections.size())
            return pwfDataBase::answer_state::broken;
    } catch (const pwf_1::cPWFSerializerException&) {
        // The error answer (11 alone) ends here too.
        return pwfDataBase::answer_state::broken;
    }
    // Taken over only as a whole, so the tables never hold half an update.
    auto append = [](auto& table, auto& added) {
        table.insert(table.end(), std::make_move_iterator(added.begin()),
                     std::make_move_iterator(added.end()));
    };
    append(mFileHeader.mPropertyTable.mEntries, header);
    append(mContents.mEntries, contents);
    append(mStringTable.mEntries, strings);
    append(mTypeTable.mEntries, types);
    mCurrentChanges = std::move(changes);
    updateSectionsFromChangeInfo();
    return pwfDataBase::answer_state::taken;
}

bool cQvPWFDataBase::updateDbFromServer()
{
    if (!establishServerConnetction())
        return false;
    mRequestChanges.updateFromDb(*this, mSectionTable.sectionRecordIndices);
    const std::uint64_t size = getFileSize();
    const auto counts = [this](pwf_1::cPWFSerializer& request) {
        mRequestChanges.serialize(request, false);
    };
    if (!exchangeWithServer(getServerCodeFileUpdate(), counts)) {
        ++mFailureCounter;
        return false;
    }
    if (decodeFileUpdateAnswer(mConnectionSocket.buffer()) != pwfDataBase::answer_state::broken)
        mFailureCounter = 0;
    mFileSizeSeen = size;
    return true;
}

pwfDataBase::answer_state cQvPWFDataBase::decodeSectionAnswer(std::uint64_t section,
                                                              pwf_1::cPWFSerializer& answer)
{
    auto& entries = mSectionTable.sectionRecordIndices;
    if (!pwf_1::pwfCheckIndex(section, entries.size()))
        return pwfDataBase::answer_state::broken;
    try {
        std::uint64_t code = 0;
        answer.deserializeBasic(code);
        if (code == getServerCodeSectionUpdate()) {
            tSection data;
            data.deserialize(answer);
            if (data.initializeVariableDataTypes(mTypeTable) != pwf_ok)
                return pwfDataBase::answer_state::broken;
            mSectionTable.removeSection(entries[section]);
            mSectionTable.sections.push_back(std::move(data));
            entries[section].setSectionPtr(&mSectionTable.sections.back());
            return pwfDataBase::answer_state::taken;
        }
        if (code == getServerCodeSectionRecordUpdate()) {
            pwf_1::cPWFFileRecord record;
            record.deserialize(answer);
            // The section is then read from the file when asked for.
            entries[section].record = record;
            return pwfDataBase::answer_state::taken;
        }
        return pwfDataBase::answer_state::ignored;
    } catch (const pwf_1::cPWFSerializerException&) {
        return pwfDataBase::answer_state::broken;
    }
}

bool cQvPWFDataBase::loadDataSectionOverSocket(std::uint64_t section)
{
    if (!checkIfFileIsOpen() || checkIfFileIsWritable())
        return false;
    auto& entries = mSectionTable.sectionRecordIndices;
    if (!pwf_1::pwfCheckIndex(section, entries.size()))
        return false;
    const cQvPWFDataSectionInfo& entry = entries[section];
    if (entry.getFlagComplete() || entry.getSectionPtr() != nullptr || !entry.record.checkIsEmpty())
        return entry.getSectionPtr() != nullptr;
    if (!establishServerConnetction()) {
        updateDbFromFile();
        return false;
    }
    const auto index = [section](pwf_1::cPWFSerializer& request) {
        request.serializeBasic(section);
    };
    if (!exchangeWithServer(getServerCodeSectionUpdate(), index)) {
        ++mFailureCounter;
        updateDbFromFile();
        return false;
    }
    if (decodeSectionAnswer(section, mConnectionSocket.buffer()) !=
        pwfDataBase::answer_state::broken)
        mFailureCounter = 0;
    return pwf_1::pwfCheckIndex(section, entries.size()) &&
           entries[section].getSectionPtr() != nullptr;
}

pwfDataBase::answer_state cQvPWFDataBase::decodeCurveValuesAnswer(std::uint64_t section,
                                                                  std::uint64_t curve,
                                                                  pwf_data_value_type& values,
                                                                  pwf_1::cPWFSerializer& answer)
{
    auto& entries = mSectionTable.sectionRecordIndices;
    tSection* data =
        pwf_1::pwfCheckIndex(section, entries.size()) ? entries[section].getSectionPtr() : nullptr;
    if (data == nullptr || !pwf_1::pwfCheckIndex(curve, data->variables.size()))
        return pwfDataBase::answer_state::broken;
    cQvPWFVariable variable;
    std::uint64_t unsaved = 0;
    try {
        std::uint64_t code = 0;
        answer.deserializeBasic(code);
        if (code != getServerCodeCurveValueUpdate())
            return pwfDataBase::answer_state::ignored;
        variable.deserialize(answer);
        answer.deserializeBasic(unsaved);
    } catch (const pwf_1::cPWFSerializerException&) {
        return pwfDataBase::answer_state::broken;
    }
    if (variable.initializeDataType(mTypeTable) != pwf_ok || unsaved > variable.mNbOfValues)
        return pwfDataBase::answer_state::broken;
    // The saved values from the file, then the unsaved tail from the answer; together
    // they must be the curve's number of values.
    if (loadValuesFromFile(variable) != pwf_ok)
        return pwfDataBase::answer_state::broken;
    if (unsaved != 0) {
        // The tail arrived whole: room for it in one step.
        std::uint64_t xSize = 0;
        std::uint64_t ySize = 0;
        variable.getDataSize(xSize, ySize);
        const std::uint64_t remaining = answer.getRemainingSize();
        if (xSize + ySize != 0 && remaining / (xSize + ySize) == unsaved) {
            variable.mXBuffer.enlargeBuffer(unsaved * xSize);
            variable.mYBuffer.enlargeBuffer(unsaved * ySize);
        }
        if (variable.appendValuesFromBuffer(answer, unsaved) != pwf_ok)
            return pwfDataBase::answer_state::broken;
    }
    if (!variable.checkHasBeenLoaded())
        return pwfDataBase::answer_state::broken;
    variable.mNbOfUnsavedValues = 0;
    cQvPWFVariable& target = data->variables[curve];
    target = std::move(variable);
    pwf_initialize_value(&values);
    if (target.getValues(values) != pwf_ok)
        return pwfDataBase::answer_state::broken;
    return pwfDataBase::answer_state::taken;
}

bool cQvPWFDataBase::loadCurveValuesOverSocket(std::uint64_t section, std::uint64_t curve,
                                               pwf_data_value_type& values)
{
    if (!checkIfFileIsOpen() || checkIfFileIsWritable())
        return false;
    auto& entries = mSectionTable.sectionRecordIndices;
    if (!pwf_1::pwfCheckIndex(section, entries.size()) || !entries[section].record.checkIsEmpty())
        return false;
    loadDataSectionOverSocket(section);
    const tSection* data =
        pwf_1::pwfCheckIndex(section, entries.size()) ? entries[section].getSectionPtr() : nullptr;
    if (data == nullptr || !pwf_1::pwfCheckIndex(curve, data->variables.size()) ||
        !establishServerConnetction())
        return false;
    const auto indices = [section, curve](pwf_1::cPWFSerializer& request) {
        request.serializeBasic(section);
        request.serializeBasic(curve);
    };
    if (!exchangeWithServer(getServerCodeCurveValueUpdate(), indices)) {
        ++mFailureCounter;
        return false;
    }
    const pwfDataBase::answer_state state =
        decodeCurveValuesAnswer(section, curve, values, mConnectionSocket.buffer());
    if (state == pwfDataBase::answer_state::broken)
        return false;
    mFailureCounter = 0;
    return state == pwfDataBase::answer_state::taken;
}

bool cQvPWFDataBase::checkIfCurveChanged(std::uint64_t section, std::uint64_t curve,
                                         std::uint64_t& lastSize, std::uint64_t& lastChangeIndex)
{
    if (!mConnectionSocket.checkIsConnected() || mFailureCounter != 0)
        return true;
    return mCurrentChanges.checkIfCurveChanged(section, curve, lastSize, lastChangeIndex);
}

bool cQvPWFDataBase::checkIfSectionNumberOfCurvesChanged(std::uint64_t section, std::uint64_t count)
{
    if (!mConnectionSocket.checkIsConnected())
        return true;
    return mCurrentChanges.checkSectionNumberOfCurvesChanged(section, count);
}

bool cQvPWFDataBase::checkIfSectionPropertiesChanged(std::uint64_t section, std::uint64_t count)
{
    if (!mConnectionSocket.checkIsConnected())
        return true;
    return mCurrentChanges.checkSectionPropertiesChanged(section, count);
}

}  // namespace qv3
