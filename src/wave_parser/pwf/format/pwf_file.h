// Record file of the PWF layer: a file opened for raw bytes from which records (position,
// size) are read and into which new records are appended or reserved records rewritten.
#pragma once

#include <cstdint>
#include <string>

#include "wave_parser/pwf/format/pwf_buffer.h"
#include "wave_parser/pwf/format/pwf_file_record.h"
#include "wave_parser/pwf/interface/pwf_interface.h"

namespace pwf_1
{

// Works on a plain file descriptor with explicit read and write positions. Results are
// pwf_return_code_type codes; open and write failures leave their message in
// getErrorText(). Not thread-safe; closed on destruction.
class cPWFFile
{
public:
    cPWFFile() = default;
    ~cPWFFile();
    cPWFFile(const cPWFFile&) = delete;
    cPWFFile& operator=(const cPWFFile&) = delete;

    // Creates the file or cuts it to length 0, for reading and writing; pwf_ok, or
    // pwf_file_access_error with the file closed.
    pwf_return_code_type openFileWrite(const std::string& name);
    // Opens the file for reading; pwf_ok, or pwf_file_access_error with the file closed.
    pwf_return_code_type openFileRead(const std::string& name);
    pwf_return_code_type closeFile();

    // Appends the record's bytes to the buffer. pwf_reading_failed, with the buffer
    // untouched, when the record reaches beyond the end of the file or no file is open.
    pwf_return_code_type getRecord(const cPWFFileRecord& record, cPWFBuffer& buffer);
    // Writes the buffer's whole data as a new record at the end (an empty record, which
    // then receives its position and size) or into an existing record. A record reaching
    // beyond the written part of the file is filled to its size by repeating the data.
    // pwf_file_access_error, writing nothing, when the data do not fit the record;
    // pwf_writing_failed when the file cannot store them.
    pwf_return_code_type putRecord(cPWFFileRecord& record, const cPWFBuffer& buffer);

    // 0 without an open file; the end position when writable; else the length on disk.
    std::uint64_t getFileSize() const;
    void flushFile();
    bool checkIfFileIsOpen() const { return mDescriptor >= 0; }
    bool checkIfFileIsWritable() const { return mFlagWritable; }

    std::uint64_t getInputStreamPosition() const { return mInputPosition; }
    void setInputStreamPosition(std::uint64_t position) { mInputPosition = position; }
    std::uint64_t getOutputStreamPosition() const { return mOutputPosition; }
    void setOutputStreamPosition(std::uint64_t position) { mOutputPosition = position; }

    const std::string& getFileName() const { return mFileName; }
    std::uint64_t getEndPosition() const { return mEndPosition; }
    const std::string& getErrorText() const { return mErrorText; }

private:
    // Writes n bytes at the output position and advances it; false on failure.
    bool writeBytes(const std::uint8_t* data, std::uint64_t n);
    // The length of the open file on disk; 0 when it cannot be read.
    std::uint64_t getLengthOnDisk() const;

    int mDescriptor = -1;
    std::string mFileName;
    bool mFlagWritable = false;
    std::uint64_t mEndPosition = 0;
    std::uint64_t mInputPosition = 0;
    std::uint64_t mOutputPosition = 0;
    // The file's length on disk when it was last asked for.
    std::uint64_t mKnownLength = 0;
    std::string mErrorText;
};

}  // namespace pwf_1
