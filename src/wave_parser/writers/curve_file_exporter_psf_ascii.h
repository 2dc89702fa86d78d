// cCurveFileExporterPsfAscii: streaming writer of PSF ASCII files, one per data section in
// one output folder, each listed in the folder's PSF log index (curve file writers).
#pragma once

#include <list>
#include <string>

#include "wave_parser/writers/base/curve_file_exporter_common.h"
#include "wave_parser/writers/base/curve_file_exporter_output.h"

namespace qv3
{

class cCurvePlotDataSection;
class cCurveFileExporterPsfLogFile;

// The driver opens it with the output folder and hands it every data section whenever its
// sweep buffer is full (exportSection) and when it is complete (finishSection); each call
// writes what the buffers hold. A section's file is created by its first value write and
// put in place by finishSection (written beside its name, so an earlier file of that name
// stays until then). Numbers are written in the shortest text that reads back to the same
// double. Sweeps and curves must hold doubles (complex doubles, or two doubles per point,
// in a frequency sweep), and names may hold no double quote or line end, since the format
// has no escape: such a section is refused before its file is created. Failures throw
// cCurveFileExporterException; what was written stays.
class cCurveFileExporterPsfAscii : public cCurveFileExporterCommon
{
public:
    // usedNames: the driver's list of names handed out; log: its PSF log index; neither
    // owned.
    cCurveFileExporterPsfAscii(std::list<std::string>& usedNames,
                               cCurveFileExporterPsfLogFile& log);
    // Closes a file still open (it is put in place as written) and writes nothing more.
    ~cCurveFileExporterPsfAscii() override;

    // Creates the folder name (and its parents) and opens its "logFile". Throws "a file has
    // already been opened" while a section's file is open.
    returnCode open(const std::string& name) override;
    void exportSection(cCurvePlotDataSection* section) override;
    // The last values and END; the file is closed and the next section gets its own.
    void finishSection(cCurvePlotDataSection* section) override;
    // The last values and END; the file stays open.
    void writeFooterSection(cCurvePlotDataSection* section);

    // The chain of steps; each runs the one before when needed and answers false when that
    // step wrote nothing (a section without data).
    bool openFile(cCurvePlotDataSection* section);
    bool writeHeaderSection(cCurvePlotDataSection* section);
    bool writeTypeSection(cCurvePlotDataSection* section);
    bool writeSweepSection(cCurvePlotDataSection* section);
    bool writeTraceSection(cCurvePlotDataSection* section);
    void writeValueSection(cCurvePlotDataSection* section);

private:
    void clearFlags();

    std::string mDirectory;
    cCurveFileExporterOutput mOutput;
    bool mFlagPerPoint = false;
    bool mFlagHeaderWritten = false;
    bool mFlagTypeWritten = false;
    bool mFlagTraceWritten = false;
    bool mFlagSweepWritten = false;
    bool mFlagValuesStarted = false;
    std::list<std::string>& mUsedNames;
    cCurveFileExporterPsfLogFile& mLogFile;
};

}  // namespace qv3
