// cCurveDbSupport: where the values of one curve lie in its data file (value count and
// (offset, size) entries recorded by the reader) and the file-size rule that lowers a
// count to what the file holds; the first base of every curve (waveform data).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "wave_parser/src/curve_plot_parser_bin.h"
#include "wave_parser/src/file_db_support_codes.h"

namespace qv3
{

template <class T>
class cBitWiseParser;
class cQvBinFile;
class cQvMemoryFile;
class cFileDbSupport;

// What an entry means depends on the file kind (strided values: first position and
// stride; contiguous blocks: position and value count; ...); the block readers of each
// kind read them. Copies share the file support and copy both lists and the reference
// count. No lock: loads of curves of one file share the file's handles and must not
// overlap.
class cCurveDbSupport : public cCurvePlotParserBin
{
public:
    using db_type = fileDbSupport::db_type;

    cCurveDbSupport() = default;
    explicit cCurveDbSupport(cFileDbSupport* file) : mFileDbSupport(file) {}

    // Value count 0, both lists emptied, kind override 0, on-demand flag set; the
    // reference count becomes 0 only when resetReferenceCount is true. The file support
    // stays.
    void clearDbSupport(bool resetReferenceCount);
    void setDbSize(std::uint64_t count) { mDbSize = count; }
    std::uint64_t getDbSize() const { return mDbSize; }
    // Appends one (offset, size) entry.
    void addDbEntry(std::uint64_t offset, std::uint64_t size);

    // The file-size rule for n values of width bytes, the first at offset and each next
    // one stride further, in a file of fileSize bytes: true when all lie in the file;
    // else, when some do, n is lowered to (fileSize - offset) / stride, never raised and
    // never so far that the last value ends past the file, and the answer is true; false
    // (n unchanged) when none fits. A count of 0 is true. Nothing wraps.
    bool checkOrAdjustDbSizeFromFileSize(std::uint64_t offset, std::uint64_t stride,
                                         std::uint64_t fileSize, std::uint32_t width);
    bool checkOrAdjustNbValuesFromFileSize(std::uint64_t& count, std::uint64_t offset,
                                           std::uint64_t stride, std::uint64_t fileSize,
                                           std::uint32_t width) const;

    // The data file's path. Throws cLoggedException ("cCurveDbSupport::fileName")
    // without a file support.
    const std::string& fileName() const;
    // Opens the data file through the file support; true when it is open. Requires a
    // file support (callers check checkDbSupportActive first).
    bool openFile();
    // The file support's stream and mapped readers (null when not open that way).
    // Require a file support.
    cBitWiseParser<cQvBinFile>* binaryFileHandle();
    cBitWiseParser<cQvMemoryFile>* memoryFileHandle();
    // The kind override when set, else the file's kind; 0 without either.
    db_type getLocalOrGlobalDbType() const;
    // Whether the file existed at the last open; false without a file support.
    bool checkFileExists() const;
    // Whether the file keeps the values on disk; false without a file support.
    bool checkDbSupportActive() const;

    // The data file; not owned (the container owns file supports); null when the curve
    // has no data file.
    cFileDbSupport* mFileDbSupport = nullptr;
    // Kind used for this curve instead of the file's: 38 for a generated sweep, 45 for
    // some PWF curves; 0 means none.
    db_type mLocalDbType = fileDbSupport::db_undefined;
    // Number of values (points, not bytes).
    std::uint64_t mDbSize = 0;
    // The (offset, size) entries as two parallel lists.
    std::vector<std::uint64_t> mDbOffsets;
    std::vector<std::uint64_t> mDbSizes;
    // Holders of the loaded values: while above 0 the values are neither read again nor
    // released.
    std::int32_t mReferenceCount = 0;
    // Values are (still) to be read from the data file; false for curves whose values
    // exist only in memory.
    bool mFlagDbAccess = true;
};

}  // namespace qv3
