// The system's PWF database.
#include "wave_parser/pwf/database/pwf_qv_data_base.h"

#include <iostream>

namespace qv3
{

cQvPWFDataBase::cServerLock::cServerLock(tServer& server)
{
    if (server.checkIsStarted()) {
        mMutex = &server.getServerMutex();
        mMutex->lock();
    }
}

cQvPWFDataBase::cServerLock::~cServerLock()
{
    if (mMutex != nullptr)
        mMutex->unlock();
}

cQvPWFDataBase::cQvPWFDataBase() = default;

cQvPWFDataBase::~cQvPWFDataBase()
{
    shutDownServer(nullptr);
    mCurrentChanges.clear();
    mRequestChanges.clear();
    // The base's destructor closes the file.
}

pwf_return_code_type cQvPWFDataBase::reportRefusal(pwf_return_code_type code)
{
    if (code != pwf_ok && !mErrorMessage.empty())
        noclMsg(mErrorMessage);
    mErrorMessage.clear();
    return code;
}

void cQvPWFDataBase::dropServerConnection()
{
    static_cast<void>(mConnectionSocket.closeSocket(false));  // always 0
    mServerInformation.clear();
    mFlagInformationRead = false;
}

// --- files ---

pwf_return_code_type cQvPWFDataBase::openFileWrite(const std::string& fileName)
{
    closeFile();
    // The server is stopped here: nothing to lock. Its start waits for the thread, which
    // takes the server mutex to publish its address.
    const pwf_return_code_type code = tBase::openFileWrite(fileName);
    // Without a server (no thread) the file is written all the same; readers then
    // follow it through the file alone.
    if (code == pwf_ok)
        static_cast<void>(mServer.startServer(0, 0, this));
    return code;
}

pwf_return_code_type cQvPWFDataBase::closeFile()
{
    pwf_return_code_type code = pwf_ok;
    {
        cServerLock lock(mServer);
        code = tBase::closeFile();
    }
    // Never under the server mutex: the server thread takes it while it stops.
    shutDownServer(this);
    mFlagInformationRead = false;
    mCurrentChanges.clear();
    mRequestChanges.clear();
    mFlagFileChanged = false;
    return code;
}

pwf_return_code_type cQvPWFDataBase::openFileRead(const std::string& fileName)
{
    shutDownServer(this);
    cServerLock lock(mServer);
    mFlagFileChanged = false;
    if (checkIfFileIsOpen() && !checkIfFileIsWritable() && this->fileName() == fileName) {
        const std::uint64_t stamp = getCreationTimeStamp();
        if (readFileInformation() != pwf_ok || getCreationTimeStamp() != stamp) {
            // Another writing of the file: the caller must open it afresh.
            setCreationTimeStamp(stamp);
            mFlagFileChanged = true;
            return pwf_file_access_error;
        }
        if (!getFlagFileIsComplete()) {
            if (!updateDbFromServer() || !mConnectionSocket.checkIsConnected())
                updateDbFromFile();
            // A writer that finished without appending anything only rewrote its last
            // contents page: the file keeps its size, but now says complete.
            if (!getFlagFileIsComplete())
                readFileContents();
            if (mFailureCounter > 10 && mConnectionSocket.checkIsConnected())
                dropServerConnection();
        }
        if (getFlagFileIsComplete() && mConnectionSocket.checkIsConnected())
            dropServerConnection();
        return pwf_ok;
    }
    // A connection belongs to the file it was made for.
    dropServerConnection();
    mFailureCounter = 0;
    mCurrentChanges.clear();
    mRequestChanges.clear();
    const pwf_return_code_type code = tBase::openFileRead(fileName);
    mFileSizeSeen = getFileSize();
    if (code != pwf_ok)
        return code;
    mCurrentChanges.updateFromDb(*this, mSectionTable.sectionRecordIndices);
    updateDbFromServer();
    return code;
}

pwf_return_code_type cQvPWFDataBase::releaseAll()
{
    cServerLock lock(mServer);
    return tBase::releaseAll();
}

// --- locked operations ---

pwf_return_code_type cQvPWFDataBase::createType(const pwf_variable_type_type& type,
                                                std::uint64_t& index)
{
    cServerLock lock(mServer);
    return tBase::createType(type, index);
}

pwf_return_code_type cQvPWFDataBase::createType(pwf_data_format_type format, const char* name,
                                                std::uint64_t& index)
{
    cServerLock lock(mServer);
    return tBase::createType(format, name, index);
}

pwf_return_code_type cQvPWFDataBase::getType(std::uint64_t index, pwf_variable_type_type& type)
{
    cServerLock lock(mServer);
    return tBase::getType(index, type);
}

std::uint64_t cQvPWFDataBase::getNumberOfTypes()
{
    cServerLock lock(mServer);
    return tBase::getNumberOfTypes();
}

pwf_return_code_type cQvPWFDataBase::addTypeProperty(std::uint64_t typeIndex,
                                                     const pwf_property_type& property)
{
    cServerLock lock(mServer);
    return tBase::addTypeProperty(typeIndex, property);
}

pwf_return_code_type cQvPWFDataBase::getTypeProperty(std::uint64_t typeIndex,
                                                     std::uint64_t propertyIndex,
                                                     pwf_property_type& property)
{
    cServerLock lock(mServer);
    return tBase::getTypeProperty(typeIndex, propertyIndex, property);
}

pwf_return_code_type cQvPWFDataBase::createSection(const pwf_section_type& section,
                                                   std::uint64_t& index)
{
    cServerLock lock(mServer);
    return tBase::createSection(section, index);
}

pwf_return_code_type cQvPWFDataBase::getSection(std::uint64_t index, pwf_section_type& section)
{
    cServerLock lock(mServer);
    return tBase::getSection(index, section);
}

std::uint64_t cQvPWFDataBase::getNumberOfSections()
{
    cServerLock lock(mServer);
    return tBase::getNumberOfSections();
}

pwf_return_code_type cQvPWFDataBase::addSectionProperty(std::uint64_t section,
                                                        const pwf_property_type& property)
{
    cServerLock lock(mServer);
    return tBase::addSectionProperty(section, property);
}

pwf_return_code_type cQvPWFDataBase::getSectionProperty(std::uint64_t section,
                                                        std::uint64_t propertyIndex,
                                                        pwf_property_type& property)
{
    cServerLock lock(mServer);
    loadDataSectionOverSocket(section);
    return tBase::getSectionProperty(section, propertyIndex, property);
}

std::uint64_t cQvPWFDataBase::getNumberOfCurves(std::uint64_t section)
{
    cServerLock lock(mServer);
    loadDataSectionOverSocket(section);
    return tBase::getNumberOfCurves(section);
}

std::uint64_t cQvPWFDataBase::getNumberOfSweepCurves(std::uint64_t section)
{
    cServerLock lock(mServer);
    loadDataSectionOverSocket(section);
    return tBase::getNumberOfSweepCurves(section);
}

pwf_return_code_type cQvPWFDataBase::createCurve(std::uint64_t section, const pwf_curve_type& curve,
                                                 std::uint64_t& index)
{
    cServerLock lock(mServer);
    return reportRefusal(tBase::createCurve(section, curve, index));
}

pwf_return_code_type cQvPWFDataBase::getCurve(std::uint64_t section, std::uint64_t curve,
                                              pwf_curve_type& record)
{
    cServerLock lock(mServer);
    loadDataSectionOverSocket(section);
    return tBase::getCurve(section, curve, record);
}

pwf_return_code_type cQvPWFDataBase::addCurveProperty(std::uint64_t section, std::uint64_t curve,
                                                      const pwf_property_type& property)
{
    cServerLock lock(mServer);
    return reportRefusal(tBase::addCurveProperty(section, curve, property));
}

pwf_return_code_type cQvPWFDataBase::getCurveProperty(std::uint64_t section, std::uint64_t curve,
                                                      std::uint64_t propertyIndex,
                                                      pwf_property_type& property)
{
    cServerLock lock(mServer);
    loadDataSectionOverSocket(section);
    return tBase::getCurveProperty(section, curve, propertyIndex, property);
}

pwf_return_code_type cQvPWFDataBase::addCurveValues(std::uint64_t section, std::uint64_t curve,
                                                    const pwf_data_value_type& values)
{
    cServerLock lock(mServer);
    return reportRefusal(tBase::addCurveValues(section, curve, values));
}

pwf_return_code_type cQvPWFDataBase::getCurveValues(std::uint64_t section, std::uint64_t curve,
                                                    pwf_data_value_type& values)
{
    cServerLock lock(mServer);
    if (loadCurveValuesOverSocket(section, curve, values))
        return pwf_ok;
    return tBase::getCurveValues(section, curve, values);
}

pwf_return_code_type cQvPWFDataBase::releaseCurve(std::uint64_t section, std::uint64_t curve)
{
    cServerLock lock(mServer);
    return tBase::releaseCurve(section, curve);
}

pwf_return_code_type cQvPWFDataBase::releaseSection(std::uint64_t section)
{
    cServerLock lock(mServer);
    const pwf_return_code_type code = tBase::releaseSection(section);
    if (mServer.checkThreadIsRegistered())
        mCurrentChanges.updateSectionFromDb(*this, mSectionTable.sectionRecordIndices, section,
                                            true);
    return code;
}

pwf_return_code_type cQvPWFDataBase::addMatrixEntry(std::int32_t section, std::int32_t curve,
                                                    const std::vector<std::uint32_t>& indices,
                                                    const pwf_data_value_type& value)
{
    cServerLock lock(mServer);
    const auto sectionIndex = static_cast<std::uint64_t>(static_cast<std::int64_t>(section));
    pwf_return_code_type code = pwf_ok;
    tSection* data = tBase::getDataSectionPtr(sectionIndex, code);
    if (data == nullptr) {
        noclMsg("Could not access data section.");
        return pwf_error_occurred;
    }
    const std::uint64_t sweeps = data->getNumberOfSweepCurves();
    if (sweeps == 0) {
        noclMsg("No sweep variable defined.");
        return pwf_error_occurred;
    }
    // Fewer indices than sweep curves cannot name an entry.
    if (indices.size() < sweeps || indices[0] >= data->variables[0].mNbOfValues) {
        noclMsg("Bad matrix index.");
        return pwf_error_occurred;
    }
    std::uint64_t linear = indices[0];
    std::uint64_t size = data->variables[0].mNbOfValues;
    bool tooLarge = false;
    for (std::uint64_t k = 1; k < sweeps; ++k) {
        const std::uint64_t length = data->variables[k].mNbOfValues;
        if (indices[k] >= length) {
            noclMsg("Bad matrix index.");
            return pwf_error_occurred;
        }
        tooLarge = tooLarge || __builtin_mul_overflow(linear, length, &linear) ||
                   __builtin_add_overflow(linear, indices[k], &linear) ||
                   __builtin_mul_overflow(size, length, &size);
    }
    if (!tooLarge && linear >= size) {
        noclMsg("Bad matrix index.");
        return pwf_error_occurred;
    }
    const auto curveIndex = static_cast<std::uint64_t>(static_cast<std::uint32_t>(curve));
    if (curveIndex >= data->variables.size()) {
        noclMsg("Bad curve index.");
        return pwf_error_occurred;
    }
    if (tooLarge || size > maximumNumberOfValues) {
        noclMsg("a curve holds at most 4294967295 values");
        return pwf_error_occurred;
    }
    cQvPWFVariable& variable = data->variables[curveIndex];
    code = variable.initializeBuffer(size);
    if (code != pwf_ok)
        return code;
    code = variable.setValue(linear, value);
    mCurrentChanges.incrementSpecialVariableChangeIndex(sectionIndex, curveIndex);
    return code;
}

// --- queries ---

bool cQvPWFDataBase::getFlagSectionIsComplete(std::uint64_t section) const
{
    const auto& entries = mSectionTable.sectionRecordIndices;
    return pwf_1::pwfCheckIndex(section, entries.size()) && entries[section].getFlagComplete();
}

pwf_return_code_type cQvPWFDataBase::printRetCode(pwf_return_code_type code)
{
    if (code != pwf_ok)
        noclMsg("PWF error : " + getReturnCodeAsString(code));
    return code;
}

void cQvPWFDataBase::printOverview() const
{
    std::cout << "file name         == " << fileName() << std::endl;
    std::cout << "contents size     == " << getContentsTableSize() << std::endl;
    std::cout << "string table size == " << getStringTableSize() << std::endl;
    std::cout << "type table size   == " << getTypeTableSize() << std::endl;
}

// --- change records and incremental reload ---

void cQvPWFDataBase::updateSectionsFromChangeInfo()
{
    auto& entries = mSectionTable.sectionRecordIndices;
    const std::vector<cQvPWFDataBaseSectionChanges>& before = mRequestChanges.mSections;
    const std::vector<cQvPWFDataBaseSectionChanges>& after = mCurrentChanges.mSections;
    const cQvPWFDataBaseSectionChanges empty;
    // Counts from a peer are trusted only as far as the records that came with them.
    const std::uint64_t known =
        std::min<std::uint64_t>(mRequestChanges.mNumberOfSections, entries.size());
    const std::uint64_t total =
        std::min<std::uint64_t>(mCurrentChanges.mNumberOfSections, after.size());
    for (std::uint64_t i = 0; i < known; ++i) {
        if (entries[i].getFlagComplete())
            continue;
        const cQvPWFDataBaseSectionChanges& oldRecord = i < before.size() ? before[i] : empty;
        const cQvPWFDataBaseSectionChanges& newRecord = i < after.size() ? after[i] : empty;
        if (entries[i].getSectionPtr() != nullptr) {
            // A section written meanwhile is read anew from its file record: the copy
            // from the writer's memory lists only the data blocks written before.
            if (newRecord.mFlagSectionIsComplete || oldRecord.checkSectionChanged(newRecord)) {
                tBase::releaseSection(i);
            } else {
                for (std::uint64_t j = 0; j < oldRecord.mVariableSizes.size(); ++j) {
                    std::uint64_t size = 0;
                    if (oldRecord.checkCurveChanged(newRecord, j, size))
                        tBase::releaseCurve(i, j);
                }
            }
        }
        entries[i].setFlagComplete(newRecord.mFlagSectionIsComplete);
        entries[i].record = newRecord.mSectionRecord;
        entries[i].setName(newRecord.mName);
        if (entries[i].getFlagComplete() && entries[i].record.checkIsEmpty())
            noclMsg("cQvPWFDataBase<DB_T, STR_T, VAR_T>::updateSectionsFromChangeInfo : "
                    "inconsistency (update)!");
    }
    for (std::uint64_t i = entries.size(); i < total; ++i) {
        cQvPWFDataSectionInfo entry(i);
        entry.setFlagComplete(after[i].mFlagSectionIsComplete);
        entry.record = after[i].mSectionRecord;
        entry.setName(after[i].mName);
        entries.push_back(entry);
        if (entry.getFlagComplete() && entry.record.checkIsEmpty())
            noclMsg("cQvPWFDataBase<DB_T, STR_T, VAR_T>::updateSectionsFromChangeInfo : "
                    "inconsistency (new)!");
    }
}

void cQvPWFDataBase::updateDbFromFile()
{
    const std::uint64_t size = getFileSize();
    if (size <= mFileSizeSeen)
        return;
    mFileSizeSeen = size;
    readFileContents();
    readDataBase();
    auto& entries = mSectionTable.sectionRecordIndices;
    for (std::uint64_t i = 0; i < mCurrentChanges.mSections.size() && i < entries.size(); ++i) {
        cQvPWFDataBaseSectionChanges& record = mCurrentChanges.mSections[i];
        if (!record.mFlagSectionIsComplete && entries[i].getFlagComplete()) {
            record.mFlagSectionIsComplete = true;
            record.mSectionRecord = entries[i].record;
            tBase::releaseSection(i);
        }
    }
    readTypeTable();
    readStringTable();
    mCurrentChanges.updateFromDb(*this, entries);
}

bool cQvPWFDataBase::checkIncrementalReloadPossible()
{
    if (!checkIfFileIsOpen() || checkIfFileIsWritable())
        return false;
    const std::uint64_t stamp = getCreationTimeStamp();
    if (readFileInformation() == pwf_ok && getCreationTimeStamp() == stamp)
        return true;
    setCreationTimeStamp(stamp);
    return false;
}

}  // namespace qv3
