// cCurveFileExporterCou: streaming writer of COU files, little-endian doubles and 40-byte
// text fields, one data set per transient or AC data section (curve file writers).
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "wave_parser/writers/base/curve_file_exporter_common.h"
#include "wave_parser/writers/base/curve_file_exporter_output.h"
#include "wave_parser/curves/loading/curve_plot_parser_bin.h"

namespace qv3
{

class cCurvePlotDataSection;

// The driver opens the writer once, then hands it every data section whenever its sweep
// buffer is full (exportSection) and when it is complete (finishSection); each call
// appends the points the buffers hold. Values known only later (point count, step, sweep
// and curve extrema, the data-set count) are patched in place. The file is written beside
// its name and replaces it when the writer is closed, with its end-of-file block.
//
// A section is written when it is transient or AC, its sweep and curves hold real doubles
// or floats and every curve is a voltage or a current (by its unit or, without one, its
// name); anything else is refused before its data set is begun, and the rest of the
// section is skipped until its finishSection. Failures throw cCurveFileExporterException.
// Runs on the thread that parses the data file.
class cCurveFileExporterCou : public cCurveFileExporterCommon, private cCurvePlotParserBin
{
public:
    // usedNames: the driver's list of written files; not owned.
    explicit cCurveFileExporterCou(std::list<std::string>& usedNames);
    // close.
    ~cCurveFileExporterCou() override;

    // Replaces the extension by ".cou"; when no file is open, adds the path to the used
    // names and creates the file. Throws "Could not open file " and the path.
    returnCode open(const std::string& name) override;
    // The last points and the data-set end; the next section gets its own data set.
    void finishSection(cCurvePlotDataSection* section) override;
    void exportSection(cCurvePlotDataSection* section) override;
    // The same as finishSection without starting a new data set.
    void writeFooterSection(cCurvePlotDataSection* section);

    // The chain of steps; each runs the one before when needed and answers false when that
    // step wrote nothing (a section without data).
    bool writeFileHeader(cCurvePlotDataSection* section);
    bool writeHeaderSection(cCurvePlotDataSection* section);
    bool writeSweepSection(cCurvePlotDataSection* section);
    bool writeTraceSection(cCurvePlotDataSection* section);
    void writeValueSection(cCurvePlotDataSection* section);

    // The 40-byte field: the first 38 characters, then blanks.
    void writeHeaderString(const std::string& text);
    // The text's length as a double, then its field.
    void writeHeaderStringAndSize(const std::string& text);
    void writeHeaderStringDouble(const std::string& text, double value);
    void writeHeaderStringUnsigned(const std::string& text, std::uint32_t value);

    // Resets the per-data-set state.
    void clear();
    // Writes the end-of-file block when a file is open and closes it; false when it could
    // not be written completely.
    bool close();

private:
    void checkSection(const cCurvePlotDataSection& section);
    void putValue(double value);
    void putBytes(const char* bytes, std::size_t size);
    void patch(std::uint64_t position, double value);

    cCurveFileExporterOutput mOutput;
    std::list<std::string>& mUsedNames;
    bool mFlagFileHeaderWritten = false;
    bool mFlagHeaderWritten = false;
    bool mFlagTracesWritten = false;
    bool mFlagSweepWritten = false;
    bool mFlagValuesWritten = false;
    bool mFlagDataSetEndWritten = false;
    bool mFlagSectionSkipped = false;
    std::uint32_t mDataSets = 0;
    std::uint64_t mDataSetCountPosition = 0;
    double mStep = 0.0;
    std::uint64_t mStepPosition = 0;
    std::uint64_t mPointsPosition = 0;
    std::uint64_t mStepValuePosition = 0;
    std::uint64_t mSweepMinPosition = 0;
    std::uint64_t mSweepMaxPosition = 0;
    std::uint64_t mPointsWritten = 0;
    double mSweepMin = 0.0;
    double mSweepMax = 0.0;
    std::vector<double> mCurveMin;
    std::vector<double> mCurveMax;
    std::vector<std::uint64_t> mCurveMinMaxPositions;
    // Where the next byte goes (the file's length).
    std::uint64_t mPosition = 0;
    std::vector<double> mRun;
};

}  // namespace qv3
