// Record file of the PWF layer.
#include "wave_parser/pwf/format/pwf_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace pwf_1
{

namespace
{

constexpr std::uint64_t fillChunkSize = 65536;

}  // namespace

cPWFFile::~cPWFFile()
{
    closeFile();
}

pwf_return_code_type cPWFFile::openFileWrite(const std::string& name)
{
    closeFile();
    mDescriptor = ::open(name.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (mDescriptor < 0) {
        mErrorText = "could not open file \"" + name + "\" for writing.";
        return pwf_file_access_error;
    }
    mFileName = name;
    mFlagWritable = true;
    mEndPosition = mInputPosition = mOutputPosition = 0;
    return pwf_ok;
}

pwf_return_code_type cPWFFile::openFileRead(const std::string& name)
{
    closeFile();
    mDescriptor = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (mDescriptor < 0) {
        mErrorText = "could not open file \"" + name + "\" for reading.";
        return pwf_file_access_error;
    }
    mFileName = name;
    mFlagWritable = false;
    mEndPosition = mInputPosition = mOutputPosition = 0;
    return pwf_ok;
}

pwf_return_code_type cPWFFile::closeFile()
{
    if (mDescriptor >= 0)
        ::close(mDescriptor);
    mDescriptor = -1;
    mFileName.clear();
    mFlagWritable = false;
    mEndPosition = mInputPosition = mOutputPosition = 0;
    mKnownLength = 0;
    return pwf_ok;
}

std::uint64_t cPWFFile::getLengthOnDisk() const
{
    struct stat status;
    if (mDescriptor < 0 || ::fstat(mDescriptor, &status) != 0)
        return 0;
    return static_cast<std::uint64_t>(status.st_size);
}

pwf_return_code_type cPWFFile::getRecord(const cPWFFileRecord& record, cPWFBuffer& buffer)
{
    if (mDescriptor < 0)
        return pwf_reading_failed;
    // Checked before the buffer grows: a damaged size must not allocate. The length last
    // seen on disk serves while records lie inside it (files only grow while they are
    // read), which spares a system call per record.
    const auto inside = [&record](std::uint64_t length) {
        return record.getPosition() <= length && record.getSize() <= length - record.getPosition();
    };
    if (!inside(mKnownLength)) {
        mKnownLength = getLengthOnDisk();
        if (!inside(mKnownLength))
            return pwf_reading_failed;
    }
    const std::uint64_t oldSize = buffer.getBufferSize();
    buffer.setBufferSize(oldSize + record.getSize());
    mInputPosition = record.getPosition();
    std::uint64_t done = 0;
    while (done < record.getSize()) {
        const ssize_t got =
            ::pread(mDescriptor, buffer.getBufferStart() + oldSize + done, record.getSize() - done,
                    static_cast<off_t>(mInputPosition + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            mInputPosition += done;
            return pwf_reading_failed;
        }
        done += static_cast<std::uint64_t>(got);
    }
    mInputPosition += done;
    return pwf_ok;
}

bool cPWFFile::writeBytes(const std::uint8_t* data, std::uint64_t n)
{
    std::uint64_t done = 0;
    while (done < n) {
        const ssize_t written = ::pwrite(mDescriptor, data + done, n - done,
                                         static_cast<off_t>(mOutputPosition + done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            mOutputPosition += done;
            return false;
        }
        done += static_cast<std::uint64_t>(written);
    }
    mOutputPosition += done;
    return true;
}

pwf_return_code_type cPWFFile::putRecord(cPWFFileRecord& record, const cPWFBuffer& buffer)
{
    const std::uint64_t size = buffer.getBufferSize();
    const std::uint8_t* data = buffer.getBufferStart();
    if (record.checkIsEmpty()) {
        if (mDescriptor < 0 || !mFlagWritable)
            return pwf_writing_failed;
        record = cPWFFileRecord(mEndPosition, size);
        mOutputPosition = mEndPosition;
        if (!writeBytes(data, size))
            return pwf_writing_failed;
        mEndPosition = record.getPosition() + size;
        return pwf_ok;
    }
    if (size > record.getSize()) {
        mErrorText = "buffer size is too large for record.";
        return pwf_file_access_error;
    }
    if (mDescriptor < 0 || !mFlagWritable)
        return pwf_writing_failed;
    mOutputPosition = record.getPosition();
    if (!writeBytes(data, size))
        return pwf_writing_failed;
    const std::uint64_t recordEnd = record.getPosition() + record.getSize();
    if (recordEnd > mEndPosition) {
        // A reserved record: fill it to its size with copies of the data (zeros when
        // there are none). Small data are repeated in memory first, so that a page of
        // a few bytes does not take hundreds of writes; each chunk holds whole copies.
        std::uint64_t left = record.getSize() - size;
        if (size >= fillChunkSize) {
            while (left != 0) {
                const std::uint64_t piece = left < size ? left : size;
                if (!writeBytes(data, piece))
                    return pwf_writing_failed;
                left -= piece;
            }
        } else {
            const std::uint64_t whole = size != 0 ? fillChunkSize / size * size : fillChunkSize;
            std::vector<std::uint8_t> chunk(left < whole ? left : whole);
            for (std::uint64_t i = 0; size != 0 && i < chunk.size(); ++i)
                chunk[i] = data[i % size];
            while (left != 0) {
                const std::uint64_t piece = left < chunk.size() ? left : chunk.size();
                if (!writeBytes(chunk.data(), piece))
                    return pwf_writing_failed;
                left -= piece;
            }
        }
        mEndPosition = recordEnd;
    }
    return pwf_ok;
}

std::uint64_t cPWFFile::getFileSize() const
{
    if (mDescriptor < 0)
        return 0;
    return mFlagWritable ? mEndPosition : getLengthOnDisk();
}

void cPWFFile::flushFile()
{
    // Writes go straight to the system with pwrite: nothing is held back here.
}

}  // namespace pwf_1
