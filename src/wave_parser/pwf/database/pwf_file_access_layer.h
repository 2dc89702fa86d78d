// Lower layer of the PWF database: the open file and its file-level records (information
// record, contents pages, file header, string table) and the framing of every record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "wave_parser/pwf/format/pwf_file_contents.h"
#include "wave_parser/pwf/format/pwf_file_header.h"
#include "wave_parser/pwf/format/pwf_file_record.h"
#include "wave_parser/pwf/interface/pwf_interface.h"
#include "wave_parser/pwf/format/pwf_serializer.h"

namespace pwf_1
{

// FILE_T is the record file (pwf_1::cPWFFile or a class with its interface), STR_T the
// string table. The serializer base is the one working buffer of every record read or
// written. Results are pwf_return_code_type codes; no operation throws. Takes no lock:
// one thread at a time.
template <class FILE_T, class STR_T>
class cPWFFileAccessLayer : public cPWFSerializer
{
public:
    // The information record: this text, then an 8-byte creation stamp.
    static constexpr std::uint64_t informationRecordSize = 34;

    cPWFFileAccessLayer();
    ~cPWFFileAccessLayer();
    cPWFFileAccessLayer(const cPWFFileAccessLayer&) = delete;
    cPWFFileAccessLayer& operator=(const cPWFFileAccessLayer&) = delete;

    // Creates the file with its information record and first contents page; a failure
    // leaves no file open and gives the failing step's code.
    pwf_return_code_type openFileWrite(const std::string& fileName);
    // Opens the file and reads contents, header and string table; 12 (and the file
    // closed again) when it does not begin with the information record.
    pwf_return_code_type openFileRead(const std::string& fileName);
    // Finishes a file open for writing (header, strings, contents marked complete) and
    // closes it. 1 without an open file; else the first failing write's code, else the
    // close's code.
    pwf_return_code_type closeFile();

    pwf_return_code_type writeFileInformation();
    pwf_return_code_type readFileInformation();
    // Rewrites the last contents page in place, starting new pages as it fills up.
    pwf_return_code_type writeFileContents();
    // Reads the chain of contents pages from the first. A page must lie behind the one
    // pointing at it and inside the file, else 11.
    pwf_return_code_type readFileContents();
    pwf_return_code_type writeFileHeader();
    pwf_return_code_type readFileHeader();
    pwf_return_code_type writeStringTable();
    pwf_return_code_type readStringTable();

    pwf_return_code_type addFileHeaderProperty(const pwf_property_type& property);
    pwf_return_code_type getFileHeaderProperty(std::uint64_t index, pwf_property_type& property);

    // Record framing: compression marker, then the object. An empty record is appended
    // at the end of the file and receives its place; when that fails it stays empty.
    template <class T>
    pwf_return_code_type write(const T& object, cPWFFileRecord& record);
    template <class T>
    pwf_return_code_type read(T& object, const cPWFFileRecord& record);
    // Empties the object and appends each record's contents in order. Records that
    // together are larger than the file (overlapping copies) are refused with 11.
    template <class T>
    pwf_return_code_type read(T& object, const std::vector<cPWFFileRecord>& records);

    std::string fileName() const { return mFile.getFileName(); }
    std::string errorMessageFile() const { return mFile.getErrorText(); }
    std::string errorMessageSerialization() const { return getErrorText(); }

    cPWFFileHeader& fileHeader() { return mFileHeader; }
    const cPWFFileHeader& fileHeader() const { return mFileHeader; }
    cPWFFileContents& contents() { return mContents; }
    const cPWFFileContents& contents() const { return mContents; }
    STR_T& stringTable() { return mStringTable; }
    const STR_T& stringTable() const { return mStringTable; }
    FILE_T& fileAccessImpl() { return mFile; }
    const FILE_T& fileAccessImpl() const { return mFile; }

    bool getFlagFileIsComplete() const { return mContents.mFlagComplete; }
    std::uint64_t getCreationTimeStamp() const { return mCreationTimeStamp; }
    void setCreationTimeStamp(std::uint64_t stamp) { mCreationTimeStamp = stamp; }
    std::uint64_t getFileSize() const { return mFile.getFileSize(); }
    static constexpr std::uint64_t getPageSize() { return 1024; }
    static const char* getInfoString() { return "PORTABLE WAVEFORM DOCUMENT"; }
    static constexpr std::uint64_t getDataBaseRecordIndex()
    {
        return PWFFileContents::kind_section_index;
    }
    const cPWFFileRecord& getCurrentContentsPage() const { return mCurrentContentsPage; }

    bool checkIfFileIsOpen() const { return mFile.checkIfFileIsOpen(); }
    bool checkIfFileIsWritable() const
    {
        return mFile.checkIfFileIsOpen() && mFile.checkIfFileIsWritable();
    }
    void flushFile()
    {
        if (checkIfFileIsWritable())
            mFile.flushFile();
    }
    // Header (version 1, no properties), string table, contents and working buffer emptied.
    void clear();
    void printFileHeader() const;

protected:
    // Adding a property record to a table: names and texts go to the string table.
    pwf_return_code_type addPropertyToTable(cPWFPropertyTable& table,
                                            const pwf_property_type& property);
    // Reading property `index` of a table; the texts handed out live in the table.
    pwf_return_code_type getPropertyFromTable(cPWFPropertyTable& table, std::uint64_t index,
                                              pwf_property_type& property) const;
    // Writes the object as the record of a new contents entry of the kind; the entry is
    // removed again when the write fails.
    template <class T>
    pwf_return_code_type writeNewContentsRecord(const T& object, std::uint64_t kind);
    // Closes the file without finishing it (a file whose creation failed).
    void abandonFile();

    cPWFFileHeader mFileHeader;
    cPWFFileContents mContents;
    FILE_T mFile;
    STR_T mStringTable;
    cPWFFileRecord mCurrentContentsPage;
    std::uint64_t mCreationTimeStamp = 0;
};

// True when the index fits 32 bits and lies below the count.
inline bool pwfCheckIndex(std::uint64_t index, std::uint64_t count)
{
    return (index >> 32) == 0 && index < count;
}

}  // namespace pwf_1
