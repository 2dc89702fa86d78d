// cCurveFileExporterPsfLogFile: the text index "logFile" of a PSF output directory, which
// lists its PSF files, and the names handed out for them (curve file writers).
#pragma once

#include <list>
#include <string>

#include "wave_parser/writers/base/curve_file_exporter_output.h"

namespace qv3
{

class cCurvePlotDataSection;

// One per export driver, shared by its PSF writers. The index is written beside its name
// and replaces an earlier one when it is closed. Failures throw
// cCurveFileExporterException.
class cCurveFileExporterPsfLogFile
{
public:
    cCurveFileExporterPsfLogFile() = default;
    cCurveFileExporterPsfLogFile(const cCurveFileExporterPsfLogFile&) = delete;
    cCurveFileExporterPsfLogFile& operator=(const cCurveFileExporterPsfLogFile&) = delete;
    // closeLogFile.
    ~cCurveFileExporterPsfLogFile();

    // Opens the index at path and writes its header; nothing when it is open already.
    // Throws "Could not open file " and the path.
    void openLogFile(const std::string& path);
    // The entry of the PSF file name (without folder) written for section, which has at
    // least one sweep variable.
    void addSectionToLog(const cCurvePlotDataSection& section, const std::string& name);
    // timeSweep, frequencySweep or simulationData (by the unit of the first sweep
    // variable) followed by the first number from 1 that gives a name not in names.
    // Throws "Number of allowed files exceeded!" beyond 1000000.
    std::string createUniqueFileName(const cCurvePlotDataSection& section,
                                     const std::list<std::string>& names) const;
    // Closes the index; false when it could not be written completely.
    bool closeLogFile();
    bool isOpen() const { return mOutput.isOpen(); }

private:
    void line(const std::string& text);

    cCurveFileExporterOutput mOutput;
};

}  // namespace qv3
