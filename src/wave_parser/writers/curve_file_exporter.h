// cCurveFileExporter: the export driver; holds the streaming writers of one run and hands
// them every data section, and writes curve tables and whole PWF files (curve file writers).
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <set>
#include <string>

#include "base/logging/qv_logger.h"
#include "base/core/return_code.h"

class cExportGridData;

namespace qv3
{

class cCurvePlotDataFile;
class cCurvePlotDataSection;
class cCurveFileExporterCommon;
class cCurveFileExporterCommonOptions;
class cCurveFileExporterPWF;
class cCurveFileExporterCou;
class cCurveFileExporterCSV;
class cCurveFileExporterPsfAscii;
class cCurveFileExporterPsfBin;
class cCurveFileExporterPsfBinFloat;
class cCurveFileExporterPsfLogFile;
class cCurveFileExporterSpi3Ascii;
class cCurveFileExporterSpi3Bin;

// At most one writer per format, created by its first opening and kept until the driver
// is destroyed or an opening fails. Exceptions of the writers never leave the driver: they
// are caught and logged (mLogger) where sections are passed on. Runs on the thread that
// parses the data file.
//
// Curve exports (exportCurves, exportAll) keep their working objects local and report
// through the options' logger. A failed export never removes or changes an existing file:
// table streams are written to a temporary file beside the target that replaces it only
// when the table was written, and formats that write nothing touch nothing.
class cCurveFileExporter
{
public:
    cCurveFileExporter();
    cCurveFileExporter(const cCurveFileExporter&) = delete;
    cCurveFileExporter& operator=(const cCurveFileExporter&) = delete;
    // Deletes the writers, which close (and put in place) their files.
    ~cCurveFileExporter();

    // By export type code: 3 CSV, 5 PSF binary, 6 PSF single-precision binary, 7 PSF
    // ASCII, 8 SPICE3 binary, 9 SPICE3 text, 10 COU; every other code answers failed (3).
    returnCode openFile(const std::string& name, std::int32_t code);
    returnCode openFile(const std::string& name, const std::string& formatName);
    returnCode activateFileOutput(const std::string& name, const std::string& formatName);
    void deactivateFileOutput() {}

    returnCode openCSVFile(const std::string& name);
    returnCode openPsfBinFile(const std::string& name);
    returnCode openPsfBinFloatFile(const std::string& name);
    returnCode openPsfAsciiFile(const std::string& name);
    returnCode openSpi3BinFile(const std::string& name);
    returnCode openSpi3AsciiFile(const std::string& name);
    returnCode openCouFile(const std::string& name);
    // The PWF writer's output file (written through its database); it stays open until
    // the driver is destroyed or another PWF file is opened.
    returnCode openPwfFile(const std::string& name);

    // The section is complete: finishSection on every open writer. The section completed
    // last is completed only once (the container completes the last section again when
    // the next read adds one), until it is exported again or forgetFinishedSection.
    void finishExportingOfDataSection(cCurvePlotDataSection* section);
    // When the first sweep variable's buffer is full, exportSection on every open writer
    // (ok); nothing to do (9) otherwise and for a section without sweep variable.
    returnCode exportIfNecessary(cCurvePlotDataSection* section);
    // The sections were destroyed (the container was cleared): a section at the same
    // place with the same id is a new one.
    void forgetFinishedSection()
    {
        mFinishedSection = nullptr;
        mFinishedSectionId = 0;
    }

    // The curves of options.mCurves as a table in the format options.mExportType: 0 when
    // written, 1 when written without a curve that could not be loaded or added, 3 when
    // nothing was written (a format this driver does not write as a table, a file that
    // cannot be created, a writer that refused). Code 19 becomes 14, 15, 17 or 18 by the
    // first curve's section (the file name takes that extension), codes 1 and 2 become 2
    // when a plug-in offers mPluginExporterName (1 otherwise); mFileName receives the
    // name written.
    returnCode exportCurves(cCurvePlotDataFile& file, cCurveFileExporterCommonOptions& options);
    // Fills the table with the loaded curves of options.mCurves (real and imaginary part
    // apart with mSplitComplexCurves), then builds its rows; the table takes the options'
    // precision, interpolation and complex split. False when a curve could not be loaded
    // or added (each reported; the others are in the table).
    bool createGrid(cExportGridData& table, cCurveFileExporterCommonOptions& options);
    // Every data section of the container into the PWF file mFileName (export type 11
    // only, else failed): the PWF writer's result. The file stays open in the driver when
    // it was written; a failed export leaves nothing it created.
    returnCode exportAll(cCurvePlotDataFile& file, cCurveFileExporterCommonOptions& options);

    const std::list<std::string>& writtenFiles() const { return mWrittenFiles; }

    cQvLogger mLogger;

private:
    // Opens writer (created by make when null); on failure the writer is deleted.
    template <class WRITER, class MAKE>
    returnCode openWriter(std::unique_ptr<WRITER>& writer, const std::string& name,
                          const char* format, MAKE make);
    void report(const char* what, const cCurvePlotDataSection* section);
    // step (finishSection or exportSection) on every open writer; each writer's failure
    // is caught and reported.
    void passOn(void (cCurveFileExporterCommon::*step)(cCurvePlotDataSection*),
                cCurvePlotDataSection* section);
    // The log index shared by the PSF writers, created with the first of them.
    cCurveFileExporterPsfLogFile& psfLogFile();

    std::unique_ptr<cCurveFileExporterPsfLogFile> mPsfLogFile;
    std::unique_ptr<cCurveFileExporterPsfAscii> mPsfAscii;
    std::unique_ptr<cCurveFileExporterPsfBin> mPsfBin;
    std::unique_ptr<cCurveFileExporterCou> mCou;
    std::unique_ptr<cCurveFileExporterSpi3Ascii> mSpi3Ascii;
    std::unique_ptr<cCurveFileExporterSpi3Bin> mSpi3Bin;
    std::unique_ptr<cCurveFileExporterPsfBinFloat> mPsfBinFloat;
    std::unique_ptr<cCurveFileExporterCSV> mCsv;
    std::unique_ptr<cCurveFileExporterPWF> mPwf;
    std::set<cCurveFileExporterCommon*> mActiveExporters;
    // The section completed last (address and id, as ids start again after a clear).
    const cCurvePlotDataSection* mFinishedSection = nullptr;
    std::uint32_t mFinishedSectionId = 0;
    std::list<std::string> mWrittenFiles;
};

}  // namespace qv3
