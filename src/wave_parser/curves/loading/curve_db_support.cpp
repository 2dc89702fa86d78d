// Value locations of a curve and the file-size rule.
#include "wave_parser/curves/loading/curve_db_support.h"

#include <algorithm>
#include <cassert>

#include "base/core/logged_exception.h"
#include "wave_parser/curves/loading/file_db_support.h"

namespace qv3
{

void cCurveDbSupport::clearDbSupport(bool resetReferenceCount)
{
    mDbSize = 0;
    mDbOffsets.clear();
    mDbSizes.clear();
    mLocalDbType = fileDbSupport::db_undefined;
    mFlagDbAccess = true;
    if (resetReferenceCount)
        mReferenceCount = 0;
}

void cCurveDbSupport::addDbEntry(std::uint64_t offset, std::uint64_t size)
{
    mDbOffsets.push_back(offset);
    mDbSizes.push_back(size);
}

bool cCurveDbSupport::checkOrAdjustDbSizeFromFileSize(std::uint64_t offset, std::uint64_t stride,
                                                      std::uint64_t fileSize, std::uint32_t width)
{
    return checkOrAdjustNbValuesFromFileSize(mDbSize, offset, stride, fileSize, width);
}

bool cCurveDbSupport::checkOrAdjustNbValuesFromFileSize(std::uint64_t& count, std::uint64_t offset,
                                                        std::uint64_t stride,
                                                        std::uint64_t fileSize,
                                                        std::uint32_t width) const
{
    if (count == 0)
        return true;
    // 128-bit sums: offsets and counts near 2^64 must not wrap into a small end.
    using wide = unsigned __int128;
    const wide end = wide{offset} + wide{stride} * wide{count - 1} + wide{width};
    if (end <= wide{fileSize})
        return true;
    if (offset >= fileSize || stride == 0)
        return false;
    const std::uint64_t room = fileSize - offset;
    std::uint64_t fitting = room / stride;
    // Values wider than the stride: the last one must still end inside the file.
    if (width > stride)
        fitting = room < width ? 0 : std::min(fitting, (room - width) / stride + 1);
    // Never more values than were recorded.
    fitting = std::min(fitting, count);
    if (fitting == 0)
        return false;
    count = fitting;
    return true;
}

const std::string& cCurveDbSupport::fileName() const
{
    if (mFileDbSupport == nullptr)
        throw cLoggedException("cCurveDbSupport::fileName");
    return mFileDbSupport->mPath;
}

bool cCurveDbSupport::openFile()
{
    assert(mFileDbSupport != nullptr && "opening needs a data file");
    return mFileDbSupport->openFile(nullptr);
}

cBitWiseParser<cQvBinFile>* cCurveDbSupport::binaryFileHandle()
{
    assert(mFileDbSupport != nullptr && "the handles belong to a data file");
    return mFileDbSupport->binaryFileHandle();
}

cBitWiseParser<cQvMemoryFile>* cCurveDbSupport::memoryFileHandle()
{
    assert(mFileDbSupport != nullptr && "the handles belong to a data file");
    return mFileDbSupport->memoryFileHandle();
}

cCurveDbSupport::db_type cCurveDbSupport::getLocalOrGlobalDbType() const
{
    if (mLocalDbType != fileDbSupport::db_undefined)
        return mLocalDbType;
    return mFileDbSupport != nullptr ? mFileDbSupport->mDbType : fileDbSupport::db_undefined;
}

bool cCurveDbSupport::checkFileExists() const
{
    return mFileDbSupport != nullptr && mFileDbSupport->mFlagFilePresent;
}

bool cCurveDbSupport::checkDbSupportActive() const
{
    return mFileDbSupport != nullptr && mFileDbSupport->checkDbSupportActive();
}

}  // namespace qv3
