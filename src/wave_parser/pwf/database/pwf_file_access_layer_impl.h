// Definitions of the PWF file access layer's templates; included where the layer is
// instantiated (pwf_data_base_instance.cpp, and tests that put another file class under it).
#pragma once

#include <sys/time.h>

#include <cstring>
#include <ctime>

#include "wave_parser/pwf/database/pwf_file_access_layer.h"

namespace pwf_1
{

namespace pwfFileAccessLayer
{

// A contents page keeps this many bytes free below its size when it is cut, so that its
// next-page record fits behind the entries it takes.
constexpr std::uint64_t pageReserve = 30;

// Microseconds since 1970 from the system clock; whole seconds when the microsecond
// clock cannot be read.
inline std::uint64_t currentCreationTimeStamp()
{
    std::uint64_t stamp = static_cast<std::uint64_t>(std::time(nullptr));
    timeval now;
    if (::gettimeofday(&now, nullptr) == 0)
        stamp = static_cast<std::uint64_t>(now.tv_sec) * 1000000u +
                static_cast<std::uint64_t>(now.tv_usec);
    return stamp;
}

}  // namespace pwfFileAccessLayer

template <class FILE_T, class STR_T>
cPWFFileAccessLayer<FILE_T, STR_T>::cPWFFileAccessLayer()
{
    // A new database carries no header property until one is added.
    mFileHeader.clear();
}

template <class FILE_T, class STR_T>
cPWFFileAccessLayer<FILE_T, STR_T>::~cPWFFileAccessLayer()
{
    closeFile();
}

template <class FILE_T, class STR_T>
void cPWFFileAccessLayer<FILE_T, STR_T>::clear()
{
    mFileHeader.clear();
    mStringTable.clear();
    mContents.clear();
    clearBuffer();
}

template <class FILE_T, class STR_T>
void cPWFFileAccessLayer<FILE_T, STR_T>::abandonFile()
{
    clear();
    mFile.closeFile();
    mCreationTimeStamp = 0;
}

template <class FILE_T, class STR_T>
pwf_return_code_type cPWFFileAccessLayer<FILE_T, STR_T>::openFileWrite(const std::string& name)
{
    pwf_return_code_type code = mFile.openFileWrite(name);
    if (code != pwf_ok)
        return code;
    // The first contents page is written twice: once to reserve its place, once after
    // the header, which an empty header leaves out.
    code = writeFileInformation();
    if (code == pwf_ok)
        code = writeFileContents();
    if (code == pwf_ok)
        code = writeFileHeader();
    if (code == pwf_ok)
        code = writeFileContents();
    if (code != pwf_ok)
        abandonFile();
    return code;
}

template <class FILE_T, class STR_T>
pwf_return_code_type cPWFFileAccessLayer<FILE_T, STR_T>::openFileRead(const std::string& name)
{
    pwf_return_code_type code = mFile.openFileRead(name);
    if (code != pwf_ok)
        return code;
    code = readFileInformation();
    if (code != pwf_ok) {
        abandonFile();
        return code;
    }
    // A damaged contents chain or table leaves what could be read; the codes show up
    // when the missing parts are asked for.
    readFileContents();
    readFileHeader();
    readStringTable();
    return pwf_ok;
}

template <class FILE_T, class STR_T>
pwf_return_code_type cPWFFileAccessLayer<FILE_T, STR_T>::closeFile()
{
    if (!checkIfFileIsOpen()) {
        mCreationTimeStamp = 0;
        return pwf_error_occurred;
    }
    pwf_return_code_type code = pwf_ok;
    if (checkIfFileIsWritable()) {
        const pwf_return_code_type header = writeFileHeader();
        const pwf_return_code_type strings = writeStringTable();
        mContents.mFlagComplete = true;
        const pwf_return_code_type page = writeFileContents();
        // A file that could not be finished is reported, not passed off as complete.
        code = header != pwf_ok ? header : strings != pwf_ok ? strings : page;
    }
    clear();
    const pwf_return_code_type closed = mFile.closeFile();
    mCreationTimeStamp = 0;
    return code != pwf_ok ? code : closed;
}

template <class FILE_T, class STR_T>
pwf_return_code_type cPWFFileAccessLayer<FILE_T, STR_T>::writeFileInformation()
{
    clearBuffer();
    put(getInfoString(), std::strlen(getInfoString()));
    mCreationTimeStamp = pwfFileAccessLayer::currentCreationTimeStamp();
    std::uint8_t stamp[8];
    for (unsigned i = 0; i < 8; ++i)
        stamp[i] = static_cast<std::uint8_t>(mCreationTimeStamp >> (8 * i));
    put(stamp, sizeof(stamp));
    cPWFFileRecord record;
    const pwf_return_code_type code = mFile.putRecord(record, *this);
    mCurrentContentsPage = cPWFFileRecord(informationRecordSize, getPageSize());
    return code;
}

template <class FILE_T, class STR_T>
pwf_return_code_type cPWFFileAccessLayer<FILE_T, STR_T>::readFileInformation()
{
    clearBuffer();
    if (mFile.getRecord(cPWFFileRecord(0, informationRecordSize), *this) != pwf_ok ||
        getBufferSize() != informationRecordSize)
        return pwf_bad_file_format;
    const std::uint8_t* bytes = getBufferStart();
    const std::size_t textSize = std::strlen(getInfoString());
    if (std::memcmp(bytes, getInfoString(), textSize) != 0)
        return pwf_bad_file_format;
    std::uint64_t stamp = 0;
    for (unsigned i = 0; i < 8; ++i)
        stamp |= static_cast<std::uint64_t>(bytes[textSize + i]) << (8 * i);
    mCreationTimeStamp = stamp;
    mCurrentContentsPage = cPWFFileRecord(informationRecordSize, getPageSize());
    return pwf_ok;
}

template <class FILE_T, class STR_T>
pwf_return_code_type cPWFFileAccessLayer<FILE_T, STR_T>::writeFileContents()
{
    for (;;) {
        clearErrorText();
        clearBuffer();
        try {
            serializeBasic(getCompression());
            mContents.serialize(*this);
        } catch (const cPWFSerializerException&) {
            return pwf_string_table_error;
        }
        cPWFFileRecord page = mCurrentContentsPage;
        if (getBufferSize() < page.getSize())
            return mFile.putRecord(page, *this);

        // The page is full. The whole remainder goes to a new record behind the end of
        // the file, which becomes the next page; the full page keeps what fits below its
        // size less the reserve.
        cPWFFileRecord next;
        pwf_return_code_type code = mFile.putRecord(next, *this);
        if (code != pwf_ok)
            return code;
        const std::uint64_t savedBefore = mContents.mNbOfEntriesAlreadySavedToContents;
        mContents.mFileNextContents = next;
        std::uint64_t counted = 0;
        clearBuffer();
        try {
            serializeBasic(getCompression());
            const std::uint64_t limit = page.getSize() > pwfFileAccessLayer::pageReserve
                                            ? page.getSize() - pwfFileAccessLayer::pageReserve
                                            : 0;
            mContents.serialize(*this, limit, counted);
        } catch (const cPWFSerializerException&) {
            code = pwf_string_table_error;
        }
        // A page that takes no entry would start new pages without end.
        if (code == pwf_ok && (counted == 0 || getBufferSize() > page.getSize()))
            code = pwf_string_table_error;
        if (code == pwf_ok)
            code = mFile.putRecord(page, *this);
        if (code != pwf_ok) {
            // Nothing points at the new record yet: the contents stay as they were.
            mContents.mFileNextContents.clear();
            mContents.mNbOfEntriesAlreadySavedToContents = savedBefore;
            return code;
        }
        mContents.mNbOfEntriesAlreadySavedToContents = savedBefore + counted;
        mContents.mFileNextContents.clear();
        mCurrentContentsPage = next;
    }
}

template <class FILE_T, class STR_T>
pwf_return_code_type cPWFFileAccessLayer<FILE_T, STR_T>::readFileContents()
{
    mContents.clear();
    const std::uint64_t fileSize = getFileSize();
    cPWFFileRecord page = mCurrentContentsPage;
    while (!page.checkIsEmpty()) {
        clearBuffer();
        const pwf_return_code_type code = mFile.getRecord(page, *this);
        if (code != pwf_ok)
            return code;
        clearErrorText();
        try {
            std::uint64_t marker = 0;
            deserializeBasic(marker);
            decompressBuffer(marker);
            mContents.deserialize(*this);
        } catch (const cPWFSerializerException&) {
            return pwf_string_table_error;
        }
        const cPWFFileRecord next = mContents.mFileNextContents;
        // Pages only ever follow each other towards the end of the file: a page pointing
        // back (or outside the file) would make the chain endless.
        if (!next.checkIsEmpty() &&
            (next.getPosition() < page.getPosition() + page.getSize() ||
             next.getPosition() > fileSize || next.getSize() > fileSize - next.getPosition())) {
            setErrorText("contents page outside the file or before its predecessor");
            return pwf_string_table_error;
        }
        page = next;
    }
    return pwf_ok;
}

template <class FILE_T, class STR_T>
template <class T>
pwf_return_code_type cPWFFileAccessLayer<FILE_T, STR_T>::writeNewContentsRecord(const T& object,
                                                                                std::uint64_t kind)
{
    const pwf_return_code_type code = write(object, mContents.newFileRecord(kind));
    if (code != pwf_ok)
        mContents.mEntries.pop_back();
    return code;
}

template <class FILE_T, class STR_T>
pwf_return_code_type cPWFFileAccessLayer<FILE_T, STR_T>::writeFileHeader()
{
    cPWFPropertyTable& table = mFileHeader.mPropertyTable;
    if (table.mNbOfSavedEntries == table.mEntries.size())
        return pwf_ok;
    const pwf_return_code_type code =
        writeNewContentsRecord(mFileHeader, PWFFileContents::kind_file_header);
    if (code == pwf_ok)
        table.mNbOfSavedEntries = table.mEntries.size();
    return code;
}

template <class FILE_T, class STR_T>
pwf_return_code_type cPWFFileAccessLayer<FILE_T, STR_T>::readFileHeader()
{
    std::vector<cPWFFileRecord> records;
    mContents.getFileHeaderRecords(records);
    const pwf_return_code_type code = read(mFileHeader, records);
    mFileHeader.mPropertyTable.mNbOfSavedEntries = mFileHeader.mPropertyTable.mEntries.size();
    return code != pwf_ok ? code : mFileHeader.checkFileHeader();
}

template <class FILE_T, class STR_T>
pwf_return_code_type cPWFFileAccessLayer<FILE_T, STR_T>::writeStringTable()
{
    if (mStringTable.mNbOfSavedEntries == mStringTable.mEntries.size())
        return pwf_ok;
    const pwf_return_code_type code =
        writeNewContentsRecord(mStringTable, PWFFileContents::kind_string_table);
    if (code == pwf_ok)
        mStringTable.mNbOfSavedEntries = mStringTable.mEntries.size();
    return code;
}

template <class FILE_T, class STR_T>
pwf_return_code_type cPWFFileAccessLayer<FILE_T, STR_T>::readStringTable()
{
    std::vector<cPWFFileRecord> records;
    mContents.getStringTableRecords(records);
    const pwf_return_code_type code = read(mStringTable, records);
    mStringTable.mNbOfSavedEntries = mStringTable.mEntries.size();
    return code;
}

template <class FILE_T, class STR_T>
pwf_return_code_type
cPWFFileAccessLayer<FILE_T, STR_T>::addFileHeaderProperty(const pwf_property_type& property)
{
    return addPropertyToTable(mFileHeader.mPropertyTable, property);
}

template <class FILE_T, class STR_T>
pwf_return_code_type
cPWFFileAccessLayer<FILE_T, STR_T>::getFileHeaderProperty(std::uint64_t index,
                                                          pwf_property_type& property)
{
    return getPropertyFromTable(mFileHeader.mPropertyTable, index, property);
}

template <class FILE_T, class STR_T>
pwf_return_code_type
cPWFFileAccessLayer<FILE_T, STR_T>::addPropertyToTable(cPWFPropertyTable& table,
                                                       const pwf_property_type& property)
{
    pwf_property_code_type code = property.mCode;
    std::uint64_t name = 0;
    if (property.mName != nullptr && property.mName[0] != 0) {
        if (!mStringTable.convertToIndex(property.mName, name))
            return pwf_string_table_error;
        code = pwf_property_own_name;
    }
    std::uint64_t value = 0;
    if (property.mStringValue != nullptr &&
        !mStringTable.convertToIndex(property.mStringValue, value))
        return pwf_string_table_error;
    const cPWFPropertyTableEntry entry(code, name, value, property.mDoubleValue);
    if (!entry.checkConsistencyOfProperty())
        return pwf_inconsistent_property_definition;
    table.mEntries.push_back(entry);
    return pwf_ok;
}

template <class FILE_T, class STR_T>
pwf_return_code_type cPWFFileAccessLayer<FILE_T, STR_T>::getPropertyFromTable(
    cPWFPropertyTable& table, std::uint64_t index, pwf_property_type& property) const
{
    pwf_initialize_property(&property);
    if (!pwfCheckIndex(index, table.mEntries.size()))
        return pwf_end_of_vector;
    const cPWFPropertyTableEntry& entry = table.mEntries[index];
    property.mCode = entry.mCode;
    property.mDoubleValue = entry.mDoubleValue;
    if (entry.mCode == pwf_property_own_name) {
        if (!mStringTable.convertToString(entry.mName, table.mNameText))
            return pwf_string_table_error;
    } else {
        table.mNameText = pwf_get_porperty_code_as_string(static_cast<std::uint64_t>(entry.mCode));
    }
    property.mName = table.mNameText.c_str();
    if (!mStringTable.convertToString(entry.mStringValue, table.mStringValueText))
        return pwf_string_table_error;
    property.mStringValue = table.mStringValueText.c_str();
    return pwf_ok;
}

template <class FILE_T, class STR_T>
template <class T>
pwf_return_code_type cPWFFileAccessLayer<FILE_T, STR_T>::write(const T& object,
                                                               cPWFFileRecord& record)
{
    if (!checkIfFileIsWritable())
        return pwf_string_table_error;
    clearBuffer();
    clearErrorText();
    try {
        serializeBasic(getCompression());
        object.serialize(*this);
        compressBuffer(getCompression());
    } catch (const cPWFSerializerException&) {
        return pwf_string_table_error;
    }
    const cPWFFileRecord before = record;
    const pwf_return_code_type code = mFile.putRecord(record, *this);
    // A failed append must not leave a place that the next record will take.
    if (code != pwf_ok)
        record = before;
    return code;
}

template <class FILE_T, class STR_T>
template <class T>
pwf_return_code_type cPWFFileAccessLayer<FILE_T, STR_T>::read(T& object,
                                                              const cPWFFileRecord& record)
{
    if (record.checkIsEmpty())
        return pwf_empty_record;
    clearBuffer();
    const pwf_return_code_type code = mFile.getRecord(record, *this);
    if (code != pwf_ok)
        return code;
    clearErrorText();
    try {
        std::uint64_t marker = 0;
        deserializeBasic(marker);
        decompressBuffer(marker);
        object.deserialize(*this);
    } catch (const cPWFSerializerException&) {
        return pwf_string_table_error;
    }
    return pwf_ok;
}

template <class FILE_T, class STR_T>
template <class T>
pwf_return_code_type
cPWFFileAccessLayer<FILE_T, STR_T>::read(T& object, const std::vector<cPWFFileRecord>& records)
{
    object.clear();
    // Table records are distinct parts of the file; a list reading more bytes than the
    // file holds repeats records and would multiply what they hold in memory.
    const std::uint64_t fileSize = getFileSize();
    std::uint64_t total = 0;
    for (const cPWFFileRecord& record : records) {
        if (__builtin_add_overflow(total, record.getSize(), &total) || total > fileSize) {
            setErrorText("table records larger than the file");
            return pwf_string_table_error;
        }
    }
    for (const cPWFFileRecord& record : records) {
        const pwf_return_code_type code = read(object, record);
        if (code != pwf_ok)
            return code;
    }
    return pwf_ok;
}

template <class FILE_T, class STR_T>
void cPWFFileAccessLayer<FILE_T, STR_T>::printFileHeader() const
{
    mFileHeader.print(mStringTable);
}

}  // namespace pwf_1
