// cFileDbSupport: the record of one data file that the curve data container keeps (path
// and display names, kind, time and size when last read, open handles for on-demand
// loading, contributing files, reload and close flags); waveform data.
#pragma once

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "wave_parser/curves/types/curve_plot_properties.h"
#include "wave_parser/curves/types/file_db_support_codes.h"

struct _qv_wp_prop_type;

namespace qv3
{

template <class T>
class cBitWiseParser;
class cQvBinFile;
class cQvMemoryFile;
class cQvLoggerCallBack;
class cCurvePlotParserPlugin;
class cCurvePlotParserPWFCurveData;
class cSST2FileData;

namespace fileDbSupport
{

// One file that contributes to a data file. Times are seconds since 1970 (64-bit, so
// they do not wrap in 2038), sizes bytes.
class cPartialFile
{
public:
    cPartialFile() = default;
    cPartialFile(const std::string& name, std::int64_t modificationTime, std::uint64_t size)
        : mName(name), mModificationTime(modificationTime), mSize(size)
    {}

    // Reads the file's modification time and size now; false when both equal the recorded
    // ones, otherwise records both and answers true.
    bool checkFileChanged();

    std::string mName;
    std::int64_t mModificationTime = 0;
    std::uint64_t mSize = 0;
};

}  // namespace fileDbSupport

// Created and owned by the curve data container, one per data file; curves and sections
// point to it, so it neither copies nor moves. No lock of its own: the container's
// users serialise access, and all curves of one file share its handles (their read
// position and buffers), so loads of curves of one file must not overlap.
//
// A PWF file (kind 44) is open through its PWF access object, which keeps what the PWF
// reader has taken over of the file; an SST2 file (kinds 65 to 71) has its SST2 model. Files
// of kinds 48 and 49 come from an owning data plug-in, which the record asks about changes
// and releases the file from when it goes.
class cFileDbSupport
{
public:
    using db_type = fileDbSupport::db_type;

    // Kind 0, index 1, no path.
    cFileDbSupport();
    // Both run defineFileNames.
    explicit cFileDbSupport(const std::string& path);
    cFileDbSupport(const std::string& path, db_type kind);
    cFileDbSupport(const cFileDbSupport&) = delete;
    cFileDbSupport& operator=(const cFileDbSupport&) = delete;
    // Releases the file from its owning plug-in, closes and frees every handle.
    ~cFileDbSupport();

    // Sets the kind and empties the block table.
    void initDbSupport(db_type kind);
    // Display name of a kind ("psf binary"); "" for kinds without a name and above 73.
    static std::string getDbTypeAsSting(db_type kind);
    std::string getDbTypeAsSting() const { return getDbTypeAsSting(mDbType); }

    // Stores the path as given and the names; records the file's modification time and
    // size when it exists, else the current time.
    void defineFileNames(const std::string& path);
    // closeFile, then defineFileNames.
    void setFileName(const std::string& path);
    // Display name: the file name, followed by " (index)" for an index of 2 or more.
    void setFileIndex(unsigned index);

    // Opens the data file for on-demand loading: memory-mapped when possible, else
    // through a stdio stream. Kinds 32 to 35 open "<path>.dat"; kinds 65, 66, 69, 71 the
    // ".trn" file of a ".dsn" path. Kind 44 opens (or, while open, reloads) the PWF file
    // through its access object, made on first use; receiver gets its messages. True when
    // the file is open; false (the record stays usable, a later call tries again) when it
    // cannot be opened and for kinds 48 and 49 with an owning plug-in.
    bool openFile(cQvLoggerCallBack* receiver);
    // Closes what is open (the handle objects stay for the next open) and destroys the
    // PWF access object with its bookkeeping. Returns null: a file of an owning plug-in is
    // never open here (openFile refuses it), so there is no plug-in release to report.
    cCurvePlotParserPlugin* closeFile();
    // Closes and destroys both handles.
    void deleteFileHandles();
    // Recomputes and returns the open flag.
    bool checkFileIsOpen();
    // Kind 0, index 1, closable by the user.
    void clearFile();
    // Kind 49 with an owning plug-in: what the plug-in answers; a file its producer closed
    // is marked and no longer present. Otherwise true when a partial file, or else the file
    // itself, has another modification time or size than recorded (the new ones are
    // recorded then). A missing file, or one whose
    // attributes cannot be read, counts as unchanged. A PWF file whose access object
    // finds a reload worth while (its writer has news) counts as changed.
    bool checkFileChanged();
    // The incremental-reload flag; else, for kind 44, what the PWF access object answers.
    bool checkIncrementalReloadPossible() const;
    // False when a partial file of exactly that name is listed already.
    bool addPartialFile(const std::string& name, std::uint64_t modificationTime,
                        std::uint64_t size);

    // Index 0: type 2, "File Name" and the path (always true); index n >= 1: display
    // entry n - 1 of the properties (index is lowered on the way). type, texts and
    // number are reset first (the number to -1e-300).
    bool getFileProperty(int& index, curvePlotProperties::data_type& type, std::string& name,
                         std::string& text, double& number) const;
    // Does nothing: a data file offers no interface properties.
    void getFileProperty(int index, _qv_wp_prop_type* record) const;
    // "File Name : path" (unless the kind is 50 or 51 or the path is empty), then the
    // shown properties; always true.
    bool dumpProperties(std::stringstream& out, bool lineBreakFirst) const;
    // Scratch bytes; replaced by exactly size bytes when smaller (old contents lost).
    char* getBuffer(std::uint64_t size);

    // Values stay in the file and load on demand.
    bool checkDbSupportActive() const;
    // False without a path, for kinds above 73 and for 0, 37, 40, 42, 43, 46, 50, 51,
    // 58, 67, 68 and 70.
    bool checkCanBeReloaded() const;
    // Kinds 36 and 52: their readers name every section uniquely themselves.
    bool checkSectionNamesAreUniqueByConstruction() const;

    // The open handles (null when not used).
    cCurvePlotParserPWFCurveData* pwfAccessObject() { return mPwfAccess.get(); }
    cBitWiseParser<cQvBinFile>* binaryFileHandle() { return mBinaryFile.get(); }
    cBitWiseParser<cQvMemoryFile>* memoryFileHandle() { return mMemoryFile.get(); }
    // The SST2 model of the file, made empty on the first call; never null. It lives as long
    // as the record.
    cSST2FileData* getSST2FileDataPtr();

    cCurvePlotProperties mProperties;
    // Last write time (seconds since 1970) and size in bytes when last read or checked.
    std::int64_t mModificationTime = 0;
    std::uint64_t mSize = 0;
    std::string mPath;         // identifies the record in the container
    std::string mFileName;     // the path's file-name part when the file exists, else the path
    std::string mDisplayName;  // see setFileIndex
    // Given by the container: 1 + the highest index among records of the same file name.
    unsigned mFileIndex = 1;
    // Stream reader over the file ("rb") and reader over its mapped contents.
    std::unique_ptr<cBitWiseParser<cQvBinFile>> mBinaryFile;
    std::unique_ptr<cBitWiseParser<cQvMemoryFile>> mMemoryFile;
    // Kind 44: the open PWF file with the reader's bookkeeping.
    std::unique_ptr<cCurvePlotParserPWFCurveData> mPwfAccess;
    // SST2 kinds: the model the value decoders read.
    std::unique_ptr<cSST2FileData> mSST2Data;
    // The data plug-in that supplies kinds 48 and 49; not owned.
    cCurvePlotParserPlugin* mPlugin = nullptr;
    // Kept by on-demand loading, read in pairs; emptied whenever the kind is set.
    std::vector<std::uint64_t> mBlockTable;
    std::vector<fileDbSupport::cPartialFile> mPartialFiles;
    db_type mDbType = fileDbSupport::db_undefined;
    // Marked by the viewer for reloading or closing; cleared by a successful reload.
    bool mFlagMarked = false;
    // Whether the file existed when last opened or reloaded.
    bool mFlagFilePresent = true;
    // A handle has the file open.
    bool mFlagOpen = false;
    bool mFlagReloaded = false;
    // False when the last reload only appended data.
    bool mFlagFullReload = true;
    bool mFlagIncrementalFileReload = false;
    bool mFlagFileCanBeClosedByUser = true;

private:
    // Maps the file, or opens it through stdio when mapping fails; an existing stdio
    // handle is always reopened. True when the file is open.
    bool openFileImpl(const std::string& path);

    std::unique_ptr<char[]> mBuffer;
    std::uint64_t mBufferSize = 0;
};

}  // namespace qv3
