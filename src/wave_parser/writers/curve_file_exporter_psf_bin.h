// cCurveFileExporterPsfBin and cCurveFileExporterPsfBinFloat: streaming writers of PSF
// binary files (big-endian doubles or floats), one per data section in one output folder,
// each listed in the folder's PSF log index (curve file writers).
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "base/buffers/qv_huge_pages.h"

#include "wave_parser/writers/base/curve_file_exporter_common.h"
#include "wave_parser/writers/base/curve_file_exporter_output.h"
#include "wave_parser/curves/loading/curve_plot_parser_bin.h"

namespace qv3
{

class cCurvePlotDataSection;
class cCurvePlotDataType;
class cCurveFileExporterPsfLogFile;

// The driver opens the writer with the output folder and hands it every data section
// whenever its sweep buffer is full (exportSection) and when it is complete
// (finishSection); each call appends what the buffers hold as one value block. A section
// needs exactly one sweep variable, in seconds (windowed layout, windows of at most 65535
// points) or in hertz (one record per point). Its file is created at its first value
// write, written beside its name and put in place by finishSection, so an earlier file of
// that name stays until then; values known only at the end (point count, sweep minimum
// and maximum over all blocks, section ends) are patched in place.
//
// Sweeps and curves must hold doubles or floats, complex ones only in a frequency sweep,
// and every size and offset must fit the format's 32-bit words: a section that cannot be
// written is refused before its file is created or listed in the log. A block that cannot
// be written (a curve shorter than the sweep, a file that would pass 4 GiB) drops the
// section's file, which is never put in place; the rest of that section is skipped until
// its finishSection. Failures throw cCurveFileExporterException. Runs on the thread that
// parses the data file.
class cCurveFileExporterPsfBin : public cCurveFileExporterCommon, public cCurvePlotParserBin
{
public:
    // usedNames: the driver's list of names handed out; log: its PSF log index; neither
    // owned.
    cCurveFileExporterPsfBin(std::list<std::string>& usedNames, cCurveFileExporterPsfLogFile& log);
    // A section's file still open gets its end of file and is put in place as written.
    ~cCurveFileExporterPsfBin() override;

    // Creates the folder name (and its parents) and opens its "logFile". Throws "a file has
    // already been opened" while a section's file is open.
    returnCode open(const std::string& name) override;
    // The last block and the end of file; the file is put in place and the next section
    // gets its own.
    void finishSection(cCurvePlotDataSection* section) override;
    void exportSection(cCurvePlotDataSection* section) override;
    // The last block and the end of file; the file stays open.
    void writeFooterSection(cCurvePlotDataSection* section);

    // The chain of steps; each runs the one before when needed and answers false when that
    // step wrote nothing (a section without data).
    bool openFile(cCurvePlotDataSection* section);
    bool writeHeaderSection(cCurvePlotDataSection* section);
    bool writeTypeSection(cCurvePlotDataSection* section, std::uint32_t realTag,
                          std::uint32_t complexTag);
    bool writeSweepSection(cCurvePlotDataSection* section);
    bool writeTraceSection(cCurvePlotDataSection* section);
    void writeValueSection(cCurvePlotDataSection* section);

    std::uint32_t computeNextTypeId() { return ++mNextId; }
    // Resets the per-file state.
    void clear();

protected:
    // singlePrecision: values as 4-byte floats (the single-precision writer).
    cCurveFileExporterPsfBin(std::list<std::string>& usedNames, cCurveFileExporterPsfLogFile& log,
                             bool singlePrecision);

    // The largest offset a file may hold; lowered by tests.
    std::uint64_t mOffsetLimit = 0xFFFFFFFFULL;

private:
    // How a curve's values are read: doubles or floats, 1 or 2 (complex) per point.
    struct cSource
    {
        const double* doubles = nullptr;
        const float* floats = nullptr;
        unsigned perPoint = 0;
    };

    void checkSection(const cCurvePlotDataSection& section);
    void writeEndOfFile();
    // Drops the section's file and skips the section until its finishSection; throws text.
    [[noreturn]] void abandonFile(const std::string& text);
    void writeWindows(const cCurvePlotDataSection& section, std::uint64_t count);
    void writeRecords(const cCurvePlotDataSection& section, std::uint64_t count);
    // Writes the bytes at the end of the file.
    void put(const char* bytes, std::size_t size);
    cSource sourceOf(const cCurvePlotDataSection& section, std::size_t curve) const;

    std::string mDirectory;
    cCurveFileExporterOutput mOutput;
    std::uint32_t mNextId = 0x1900000;
    const bool mSinglePrecision;

    // Per file.
    std::map<const cCurvePlotDataType*, std::uint32_t> mTypeIds;
    std::map<const cCurvePlotDataType*, std::uint32_t> mSweepTypeIds;
    std::vector<std::uint32_t> mTraceIds;
    std::uint32_t mGroupId = 0;
    std::uint32_t mSweepId = 0;
    bool mFlagPerPoint = false;
    bool mFlagHeaderWritten = false;
    bool mFlagTypeWritten = false;
    bool mFlagSweepWritten = false;
    bool mFlagTraceWritten = false;
    bool mFlagValuesStarted = false;
    bool mFlagEndWritten = false;
    bool mFlagSectionSkipped = false;
    // Where the next byte goes (the file's length).
    std::uint64_t mPosition = 0;
    std::uint64_t mTypeSectionOffset = 0;
    std::uint64_t mSweepSectionOffset = 0;
    std::uint64_t mTraceSectionOffset = 0;
    std::uint64_t mValueSectionOffset = 0;
    std::uint64_t mTableOfContentsOffset = 0;
    std::uint64_t mValueSectionEndPosition = 0;
    std::uint64_t mSweepPointsPosition = 0;
    std::uint64_t mSweepMinPosition = 0;
    std::uint64_t mSweepMaxPosition = 0;
    std::uint32_t mPointsWritten = 0;
    double mSweepMin = 0.0;
    double mSweepMax = 0.0;
    // Points per window (at most 65535) and slots per window and trace.
    std::uint32_t mWindowPoints = 0;
    std::uint32_t mWindowSlots = 0;
    std::uint32_t mBufferSize = 0;
    std::uint32_t mWindowSize = 0;
    // Filled before each write; sized without zeroing.
    std::vector<char, cQvHugePageAllocator<char>> mScratch;

    std::list<std::string>& mUsedNames;
    cCurveFileExporterPsfLogFile& mLogFile;
};

// Values as 4-byte big-endian floats (doubles rounded), type tags 9 and 10, and a window of
// capacity + 2 one-word slots per trace.
class cCurveFileExporterPsfBinFloat : public cCurveFileExporterPsfBin
{
public:
    cCurveFileExporterPsfBinFloat(std::list<std::string>& usedNames,
                                  cCurveFileExporterPsfLogFile& log);
    ~cCurveFileExporterPsfBinFloat() override;
};

}  // namespace qv3
