// The PSF log index: header, entries and file names.
#include "wave_parser/writers/curve_file_exporter_psf_log_file.h"

#include <unordered_set>

#include "base/time/date_and_time.h"
#include "base/files/environment.h"
#include "base/core/logged_exception.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/model/curve_plot_sweep_variable.h"

namespace qv3
{

namespace
{

curvePlotDataType::dataUnit firstSweepUnit(const cCurvePlotDataSection& section)
{
    if (section.mSweepVariables.empty() || section.mSweepVariables.front().getType() == nullptr)
        return curvePlotDataType::unit_undefined;
    return section.mSweepVariables.front().getType()->mUnit;
}

}  // namespace

cCurveFileExporterPsfLogFile::~cCurveFileExporterPsfLogFile()
{
    static_cast<void>(closeLogFile());
}

void cCurveFileExporterPsfLogFile::line(const std::string& text)
{
    mOutput.stream() << text << '\n';
    mOutput.stream().flush();
}

void cCurveFileExporterPsfLogFile::openLogFile(const std::string& path)
{
    if (mOutput.isOpen())
        return;
    if (!mOutput.open(path))
        throw cCurveFileExporterException("Could not open file " + path);
    const std::string simulator = simulatorName();
    line("HEADER");
    line("\"PSFversion\" \"1.00\"");
    line("\"Log Generator\" \"" + simulator + "\"");
    line("\"Log Time Stamp\" \"" + getCurrentTimeAndDate() + "\"");
    line("\"simulator\" \"" + simulator + "\"");
    line("\"date\" \"" + getCurrentTimeAndDate() + "\"");
    line("TYPE");
    line("\"analysisInst\" STRUCT(");
    line("\"analysisType\" STRING *");
    line("\"dataFile\" STRING *");
    line("\"format\" STRING *");
    line("\"parent\" STRING *");
    line("\"sweepVariable\" ARRAY ( * ) STRING *");
    line("\"description\" STRING *");
    line(")");
    line("VALUE");
}

void cCurveFileExporterPsfLogFile::addSectionToLog(const cCurvePlotDataSection& section,
                                                   const std::string& name)
{
    const std::string quoted = "\"" + name + "\"";
    line(quoted + " \"analysisInst\" (");
    const curvePlotDataType::dataUnit unit = firstSweepUnit(section);
    if (unit == curvePlotDataType::unit_herz)
        line("\"ac\"");
    else if (unit == curvePlotDataType::unit_second)
        line("\"tran\"");
    line(quoted);
    line("\"PSF\"");
    line("\"\"");
    line("()");
    line(quoted);
    line(")");
}

std::string
cCurveFileExporterPsfLogFile::createUniqueFileName(const cCurvePlotDataSection& section,
                                                   const std::list<std::string>& names) const
{
    std::string base;
    if (!section.mSweepVariables.empty()) {
        const curvePlotDataType::dataUnit unit = firstSweepUnit(section);
        if (unit == curvePlotDataType::unit_herz)
            base = "frequencySweep";
        else if (unit == curvePlotDataType::unit_second)
            base = "timeSweep";
    }
    if (base.empty())
        base = "simulationData";
    const std::unordered_set<std::string> taken(names.begin(), names.end());
    for (unsigned i = 1; i <= 1000000; ++i) {
        std::string candidate = base + std::to_string(i);
        if (taken.count(candidate) == 0)
            return candidate;
    }
    throw cCurveFileExporterException("Number of allowed files exceeded!");
}

bool cCurveFileExporterPsfLogFile::closeLogFile()
{
    return mOutput.finish();
}

}  // namespace qv3
