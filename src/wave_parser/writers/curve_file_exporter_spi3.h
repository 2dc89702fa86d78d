// cCurveFileExporterSpi3Ascii and cCurveFileExporterSpi3Bin: streaming writers of SPICE3
// raw files, values as text or as binary doubles, one plot per data section (curve file
// writers).
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "base/buffers/qv_huge_pages.h"
#include "wave_parser/writers/base/curve_file_exporter_common.h"
#include "wave_parser/writers/base/curve_file_exporter_output.h"
#include "wave_parser/curves/loading/curve_plot_parser_bin.h"

namespace qv3
{

class cCurvePlotDataSection;

// The export driver opens the writer once, then hands it every data section whenever the
// section's sweep buffer is full (exportSection) and when it is complete (finishSection);
// each call writes what the section's buffers hold at that moment. Transient sections
// give real plots; AC sections complex ones (the frequency with imaginary part 0, real
// curves likewise). Numbers are written in the shortest text that reads back to the same
// double, binary values as little-endian doubles. Sweeps and curves must hold doubles
// (complex doubles in AC plots); anything else is refused before the plot is begun.
//
// The file is written beside its name and replaces it when the writer is closed; an
// earlier file of that name stays until then. Failures throw cCurveFileExporterException;
// what was written stays. Runs on the thread that parses the data file.
class cCurveFileExporterSpi3Ascii : public cCurveFileExporterCommon, public cCurvePlotParserBin
{
public:
    // usedNames: the driver's list of written files; not owned.
    explicit cCurveFileExporterSpi3Ascii(std::list<std::string>& usedNames);
    // Closes the file (it replaces the target) and writes nothing more.
    ~cCurveFileExporterSpi3Ascii() override;

    // Replaces the extension by ".spi3asc" (".spi3" for the binary writer); when no file
    // is open, adds the path to the used names and creates the file. Throws "Could not
    // open file " and the path when it cannot be created.
    returnCode open(const std::string& name) override;
    // writeFooterSection, then the next section begins a new plot in the same file.
    void finishSection(cCurvePlotDataSection* section) override;
    void exportSection(cCurvePlotDataSection* section) override;

    void writeFooterSection(cCurvePlotDataSection* section);
    // The chain of steps; each runs the one before when needed and answers false when
    // that step wrote nothing (no file header, or a section without data).
    bool writeFileHeader(cCurvePlotDataSection* section);
    bool writeHeaderSection(cCurvePlotDataSection* section);
    bool writeSweepSection(cCurvePlotDataSection* section);
    bool writeTraceSection(cCurvePlotDataSection* section);
    void writeValueSection(cCurvePlotDataSection* section);

    // The point-count field: the count padded with blanks to 10 characters.
    std::string createStringForNbOfSweepPoints() const;
    void overwriteStringForNbOfSweepPoints();

    // Clears the flags except the file-header flag, and the point counter.
    void clear();
    // Closes the file when open; false when it could not be written completely.
    bool close();

protected:
    // Writes the count values from index 0 of the section's buffers.
    virtual void writeValues(const cCurvePlotDataSection& section, std::uint64_t count);
    virtual const char* valuesKeyword() const { return "Values:\n"; }
    virtual const char* extension() const { return ".spi3asc"; }

    std::ofstream& out() { return mOutput.stream(); }
    bool isComplexPlot() const { return mComplexPlot; }

private:
    cCurveFileExporterOutput mOutput;
    std::list<std::string>& mUsedNames;
    bool mFlagFileHeaderWritten = false;
    bool mFlagPlotHeaderWritten = false;
    bool mFlagVariablesWritten = false;
    bool mFlagSweepWritten = false;
    bool mFlagValuesStarted = false;
    bool mFlagPlotEnded = false;
    bool mComplexPlot = false;
    // 64 bits so that a count beyond the 10-character field is seen and refused.
    std::uint64_t mPointsWritten = 0;
    std::uint64_t mPointCountPosition = 0;
};

// Values as 8-byte little-endian doubles after "Binary:", point by point: the sweep value
// and then each curve's value (real and imaginary parts in AC plots).
class cCurveFileExporterSpi3Bin : public cCurveFileExporterSpi3Ascii
{
public:
    explicit cCurveFileExporterSpi3Bin(std::list<std::string>& usedNames);
    ~cCurveFileExporterSpi3Bin() override;

protected:
    void writeValues(const cCurvePlotDataSection& section, std::uint64_t count) override;
    const char* valuesKeyword() const override { return "Binary:\n"; }
    const char* extension() const override { return ".spi3"; }

private:
    // The records of the values being written, kept from call to call; sized without zeroing.
    std::vector<double, cQvHugePageAllocator<double>> mRun;
};

}  // namespace qv3
