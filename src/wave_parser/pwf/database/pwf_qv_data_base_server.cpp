// The writer's side of the PWF live file server: answering requests, publishing the
// server's address in the file, stopping the server.
#include "wave_parser/pwf/database/pwf_qv_data_base.h"

namespace qv3
{

namespace
{

void traceRequest(bool trace, std::ostream& stream, const std::string& text)
{
    if (trace)
        stream << text << std::endl;
}

}  // namespace

void cQvPWFDataBase::answerError(tSocket& socket, bool& answerReady)
{
    socket.initDataTransmission();
    socket.buffer().serializeBasic(getServerCodeError());
    answerReady = true;
}

void cQvPWFDataBase::handleServerRequest(tSocket& socket, bool& answerReady, bool trace,
                                         std::ostream& traceStream)
{
    pwf_1::cPWFSerializer& request = socket.buffer();
    request.clearErrorText();
    traceRequest(trace, traceStream, "handling server request : ");
    std::uint64_t code = 0;
    std::uint64_t stamp = 0;
    std::uint64_t section = 0;
    std::uint64_t curve = 0;
    try {
        request.deserializeBasic(code);
        request.deserializeBasic(stamp);
        traceRequest(trace, traceStream,
                     "handling server request command == " + std::to_string(code));
        if (stamp != getCreationTimeStamp()) {
            answerError(socket, answerReady);
            return;
        }
        if (code == getServerCodeFileUpdate()) {
            mRequestChanges.deserialize(request, false);
        } else if (code == getServerCodeSectionUpdate()) {
            request.deserializeBasic(section);
        } else if (code == getServerCodeCurveValueUpdate()) {
            request.deserializeBasic(section);
            request.deserializeBasic(curve);
        }
    } catch (const pwf_1::cPWFSerializerException&) {
        traceRequest(trace, traceStream, "deserialization error while handling server request. ");
        answerError(socket, answerReady);
        return;
    }
    if (code != getServerCodeFileUpdate() && code != getServerCodeSectionUpdate() &&
        code != getServerCodeCurveValueUpdate() && code != getServerCodeUniqueIdentifier())
        return;  // unknown requests get no answer
    answerRequest(socket, code, section, curve, trace, traceStream);
    answerReady = true;
}

void cQvPWFDataBase::answerRequest(tSocket& socket, std::uint64_t code, std::uint64_t section,
                                   std::uint64_t curve, bool trace, std::ostream& traceStream)
{
    socket.initDataTransmission();
    pwf_1::cPWFSerializer& answer = socket.buffer();
    traceRequest(trace, traceStream,
                 "preparing answer for server request command == " + std::to_string(code));
    bool answerReady = false;
    try {
        if (code == getServerCodeUniqueIdentifier()) {
            answer.serializeBasic(getServerCodeUniqueIdentifier());
            answer.serializeBasic(getCreationTimeStamp());
            return;
        }
        // Everything an answer points into must be in the file.
        flushFile();
        auto& entries = mSectionTable.sectionRecordIndices;
        if (code == getServerCodeFileUpdate()) {
            mCurrentChanges.updateFromDb(*this, entries);
            if (!mCurrentChanges.checkSizesEqualOrIncreased(mRequestChanges)) {
                answerError(socket, answerReady);
                return;
            }
            answer.serializeBasic(getServerCodeFileUpdate());
            mCurrentChanges.serialize(answer, true);
            answer.serializeVector(mFileHeader.mPropertyTable.mEntries,
                                   mRequestChanges.mNumberOfFileHeaderProperties);
            answer.serializeVector(mContents.mEntries, mRequestChanges.mNumberOfContentsEntries);
            answer.serializeVector(mStringTable.mEntries, mRequestChanges.mNumberOfStrings);
            answer.serializeVector(mTypeTable.mEntries, mRequestChanges.mNumberOfTypes);
            return;
        }
        if (!pwf_1::pwfCheckIndex(section, entries.size())) {
            answerError(socket, answerReady);
            return;
        }
        cQvPWFDataSectionInfo& entry = entries[section];
        tSection* data = entry.getSectionPtr();
        if (code == getServerCodeSectionUpdate()) {
            if (!entry.record.checkIsEmpty()) {
                traceRequest(trace, traceStream,
                             "updating record for section #" + std::to_string(section));
                answer.serializeBasic(getServerCodeSectionRecordUpdate());
                entry.record.serialize(answer);
            } else if (data != nullptr) {
                traceRequest(trace, traceStream, "updating section #" + std::to_string(section));
                answer.serializeBasic(getServerCodeSectionUpdate());
                data->serialize(answer);
            } else {
                traceRequest(trace, traceStream,
                             "could not load section #" + std::to_string(section));
                answerError(socket, answerReady);
            }
            return;
        }
        // Curve values: only of a section still in memory.
        if (!entry.record.checkIsEmpty() || data == nullptr ||
            !pwf_1::pwfCheckIndex(curve, data->variables.size())) {
            answerError(socket, answerReady);
            return;
        }
        const cQvPWFVariable& variable = data->variables[curve];
        answer.serializeBasic(getServerCodeCurveValueUpdate());
        variable.serialize(answer);
        answer.serializeBasic(variable.mNbOfUnsavedValues);
        variable.serializeBuffer(answer);
    } catch (const pwf_1::cPWFSerializerException&) {
        traceRequest(trace, traceStream, "serialization error while preparing server answer. ");
        answerError(socket, answerReady);
    }
}

void cQvPWFDataBase::writeServerInfo(bool clear, const std::string& ip, std::uint64_t port,
                                     const std::string& host)
{
    std::vector<pwf_1::cPWFFileRecord> records;
    mContents.getFileRecords(pwf_1::PWFFileContents::kind_server_information, records);
    if (clear) {
        if (!mFlagInformationPublished)
            return;
        mServerInformation.clear();
        mFlagInformationPublished = false;
        if (checkIfFileIsWritable() && !records.empty()) {
            // The empty record is shorter than the address it replaces: it fits in place.
            pwf_1::cPWFFileRecord record = records.front();
            static_cast<void>(write(mServerInformation, record));
            flushFile();
        }
        return;
    }
    if (mFlagInformationPublished)
        return;
    mServerInformation = cQvPWFServerInformation(ip, port, host);
    if (!mServerInformation.checkIsDefined())
        return;
    mFlagInformationPublished = true;
    if (checkIfFileIsWritable()) {
        // A file that cannot take the record keeps it in memory only; readers then
        // follow the file alone.
        if (records.empty()) {
            if (writeNewContentsRecord(mServerInformation,
                                       pwf_1::PWFFileContents::kind_server_information) == pwf_ok)
                static_cast<void>(writeFileContents());
        } else {
            pwf_1::cPWFFileRecord record = records.front();
            static_cast<void>(write(mServerInformation, record));
        }
        flushFile();
    }
    debugMsg("The pwf file server has been started (IP == " + ip +
             " port == " + std::to_string(port) + " host == " + host + ").");
}

void cQvPWFDataBase::shutDownServer(cQvLogger* logger)
{
    // A thread that ended on its own (no free port, a failing listening socket) is
    // joined here too, so that the next file gets a server again.
    mServer.shutDownServer(logger);
    writeServerInfo(true, std::string(), 0, std::string());
}

}  // namespace qv3
