// The SPICE3 raw writers: header chain, variables and values as text or binary doubles.
#include "wave_parser/writers/curve_file_exporter_spi3.h"

#include <algorithm>
#include <complex>
#include <cstring>
#include <vector>

#include "base/time/date_and_time.h"
#include "base/files/environment.h"
#include "base/core/logged_exception.h"
#include "base/files/qv_file_path.h"
#include "base/threads/qv_parallel_work.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/model/curve_plot_sweep_variable.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/writers/base/parallel_rows.h"

namespace qv3
{

namespace
{

// The widest point count the 10-character field holds.
constexpr std::uint64_t maxPointCount = 9999999999ULL;

using curveFileExporterCommon::appendNumber;

void appendComplex(std::string& text, double re, double im)
{
    appendNumber(text, re);
    text += ',';
    appendNumber(text, im);
}

// A curve's value arrays, looked up once per call rather than per value.
struct cCurveValues
{
    explicit cCurveValues(const cCurvePlotVariable& curve)
        : complex(curve.doubleComplexValues()), real(curve.doubleValues())
    {}
    // The value at index as a complex number: complex curves their value, real ones with
    // imaginary part 0.
    std::complex<double> complexAt(std::uint64_t index) const
    {
        if (complex != nullptr)
            return complex[index];
        return {real[index], 0.0};
    }

    const double_complex* complex;
    const double* real;
};

std::vector<cCurveValues> curveValues(const cCurvePlotDataSection& section)
{
    return {section.mVariables.begin(), section.mVariables.end()};
}

using curveFileExporterCommon::refuse;

}  // namespace

cCurveFileExporterSpi3Ascii::cCurveFileExporterSpi3Ascii(std::list<std::string>& usedNames)
    : mUsedNames(usedNames)
{}

cCurveFileExporterSpi3Ascii::~cCurveFileExporterSpi3Ascii()
{
    static_cast<void>(close());
}

returnCode cCurveFileExporterSpi3Ascii::open(const std::string& name)
{
    cQvFilePath path(name);
    path.changeExtension(extension());
    if (mOutput.isOpen())
        return returnCode::ok;
    const std::string full = path.name();
    mUsedNames.push_back(full);
    if (!mOutput.open(full))
        refuse("Could not open file " + full);
    mFlagFileHeaderWritten = false;
    clear();
    return returnCode::ok;
}

void cCurveFileExporterSpi3Ascii::exportSection(cCurvePlotDataSection* section)
{
    writeValueSection(section);
}

void cCurveFileExporterSpi3Ascii::finishSection(cCurvePlotDataSection* section)
{
    writeFooterSection(section);
    clear();
}

void cCurveFileExporterSpi3Ascii::writeFooterSection(cCurvePlotDataSection* section)
{
    if (mFlagPlotEnded)
        return;
    writeValueSection(section);
    if (mFlagValuesStarted)
        mFlagPlotEnded = true;
}

bool cCurveFileExporterSpi3Ascii::writeFileHeader(cCurvePlotDataSection* section)
{
    if (!mOutput.isOpen())
        refuse("No file opened");
    if (mFlagFileHeaderWritten)
        return true;
    out() << "Title: " << section->name() << '\n' << "Date:  " << getCurrentTimeAndDate() << '\n';
    mFlagFileHeaderWritten = true;
    return true;
}

bool cCurveFileExporterSpi3Ascii::writeHeaderSection(cCurvePlotDataSection* section)
{
    if (mFlagPlotHeaderWritten)
        return true;
    if (section == nullptr || !writeFileHeader(section))
        return false;
    if (section->mSweepVariables.empty() || section->mVariables.empty() ||
        section->mVariables.front().getNumberOfValues() == 0)
        return false;

    // Checks that keep a plot from being begun that could not be written whole.
    const bool complexPlot = section->mAnalysisType == curvePlotDataSection::analysis_ac;
    const auto checkName = [](const std::string& name) {
        if (name.empty() || name.find_first_of("\t\r\n") != std::string::npos)
            refuse("The name \"" + name + "\" cannot be written to a SPICE3 file");
    };
    checkName(section->name());
    if (section->mSweepVariables.front().doubleValues() == nullptr)
        refuse("The sweep of section " + section->name() + " holds no double values");
    for (const cCurvePlotVariable& curve : section->mVariables) {
        checkName(curve.mName);
        const bool held = curve.doubleValues() != nullptr ||
                          (complexPlot && curve.doubleComplexValues() != nullptr);
        if (!held)
            refuse("The curve " + curve.mName + " holds no " +
                   (complexPlot ? "real or complex " : "") + "double values");
    }

    out() << "Plotname: " << section->name() << '\n';
    if (section->mAnalysisType == curvePlotDataSection::analysis_tran)
        out() << "Flags: real\n";
    else if (complexPlot)
        out() << "Flags: complex\n";
    else
        refuse("unknown analysis type");
    mComplexPlot = complexPlot;
    out() << "No. Variables: " << section->mVariables.size() + 1 << '\n' << "No. Points: ";
    mPointCountPosition = getStreamPosition(out());
    out() << createStringForNbOfSweepPoints() << '\n' << "Command: " << simulatorName() << '\n';
    mFlagPlotHeaderWritten = true;
    return true;
}

bool cCurveFileExporterSpi3Ascii::writeSweepSection(cCurvePlotDataSection* section)
{
    if (mFlagSweepWritten)
        return true;
    if (!writeHeaderSection(section))
        return false;
    out() << "Variables:\n" << (mComplexPlot ? "\t0\tfreq\tHz\n" : "\t0\ttime\ts\n");
    mFlagSweepWritten = true;
    return true;
}

bool cCurveFileExporterSpi3Ascii::writeTraceSection(cCurvePlotDataSection* section)
{
    if (mFlagVariablesWritten)
        return true;
    if (!writeSweepSection(section))
        return false;
    std::string text;
    unsigned k = 1;
    for (const cCurvePlotVariable& curve : section->mVariables) {
        const cCurvePlotDataType* type = curve.getType();
        std::string unit = type != nullptr ? type->unitStr() : std::string();
        // Readers take the third word as the variable's type and refuse an empty one.
        if (unit.empty())
            unit = "notype";
        text += '\t' + std::to_string(k++) + '\t' + curve.mName + '\t' + unit + '\n';
    }
    out() << text << valuesKeyword();
    mFlagVariablesWritten = true;
    return true;
}

void cCurveFileExporterSpi3Ascii::writeValueSection(cCurvePlotDataSection* section)
{
    if (!writeTraceSection(section))
        return;
    mFlagValuesStarted = true;
    if (section->mSweepVariables.empty())
        return;
    const std::uint64_t count = section->mSweepVariables.front().getNumberOfValues();
    if (count == 0)
        return;
    for (const cCurvePlotVariable& curve : section->mVariables)
        if (curve.getNumberOfValues() < count)
            refuse("The curve " + curve.mName + " holds fewer values than the sweep");
    if (count > maxPointCount - mPointsWritten)
        refuse("More than " + std::to_string(maxPointCount) + " points in plot " + section->name());
    writeValues(*section, count);
    mPointsWritten += count;
    overwriteStringForNbOfSweepPoints();
}

void cCurveFileExporterSpi3Ascii::writeValues(const cCurvePlotDataSection& section,
                                              std::uint64_t count)
{
    const double* sweep = section.mSweepVariables.front().doubleValues();
    const std::vector<cCurveValues> curves = curveValues(section);
    const std::uint64_t firstPoint = mPointsWritten;
    const bool complexPlot = mComplexPlot;
    // Points are formatted on several threads, some 2 MiB of text per thread at a time.
    const std::uint64_t rowsPerPart =
        std::max<std::uint64_t>(1, (std::uint64_t{2} << 20) / (24 * (curves.size() + 1)));
    writeRowsInParallel(out(), count, rowsPerPart,
                        [&](std::uint64_t first, std::uint64_t last, std::string& text) {
                            for (std::uint64_t i = first; i < last; ++i) {
                                text += std::to_string(firstPoint + i);
                                text += '\t';
                                if (complexPlot)
                                    appendComplex(text, sweep[i], 0.0);
                                else
                                    appendNumber(text, sweep[i]);
                                text += '\n';
                                for (const cCurveValues& curve : curves) {
                                    text += '\t';
                                    if (complexPlot) {
                                        const std::complex<double> value = curve.complexAt(i);
                                        appendComplex(text, value.real(), value.imag());
                                    } else {
                                        appendNumber(text, curve.real[i]);
                                    }
                                    text += '\n';
                                }
                            }
                        });
}

std::string cCurveFileExporterSpi3Ascii::createStringForNbOfSweepPoints() const
{
    std::string text = std::to_string(mPointsWritten);
    if (text.size() < 10)
        text.append(10 - text.size(), ' ');
    return text;
}

void cCurveFileExporterSpi3Ascii::overwriteStringForNbOfSweepPoints()
{
    const std::uint64_t position = getStreamPosition(out());
    setStreamPosition(out(), mPointCountPosition);
    out() << createStringForNbOfSweepPoints();
    setStreamPosition(out(), position);
}

void cCurveFileExporterSpi3Ascii::clear()
{
    mFlagPlotHeaderWritten = false;
    mFlagVariablesWritten = false;
    mFlagSweepWritten = false;
    mFlagValuesStarted = false;
    mFlagPlotEnded = false;
    mComplexPlot = false;
    mPointsWritten = 0;
    mPointCountPosition = 0;
}

bool cCurveFileExporterSpi3Ascii::close()
{
    return mOutput.finish();
}

cCurveFileExporterSpi3Bin::cCurveFileExporterSpi3Bin(std::list<std::string>& usedNames)
    : cCurveFileExporterSpi3Ascii(usedNames)
{}

cCurveFileExporterSpi3Bin::~cCurveFileExporterSpi3Bin() = default;

void cCurveFileExporterSpi3Bin::writeValues(const cCurvePlotDataSection& section,
                                            std::uint64_t count)
{
    static_assert(sizeof(double) == 8);
    const double* sweep = section.mSweepVariables.front().doubleValues();
    const std::vector<cCurveValues> curves = curveValues(section);
    const bool complexPlot = isComplexPlot();
    const std::size_t perPoint = (curves.size() + 1) * (complexPlot ? 2 : 1);
    // Records of up to 8 MiB at a time, interleaved on several threads.
    const std::uint64_t pointsPerRun =
        std::max<std::uint64_t>(1, (std::uint64_t{8} << 20) / (8 * perPoint));
    // Values are held little-endian on the machines this builds for; they are written as
    // held, which is the byte order readers of these files expect.
    for (std::uint64_t first = 0; first < count; first += pointsPerRun) {
        const std::uint64_t points = std::min(pointsPerRun, count - first);
        mRun.resize(static_cast<std::size_t>(points * perPoint));
        double* run = mRun.data();
        runOverRanges(points, 16384, [&](unsigned, std::uint64_t from, std::uint64_t to) {
            double* at = run + from * perPoint;
            for (std::uint64_t i = first + from; i < first + to; ++i) {
                *at++ = sweep[i];
                if (complexPlot)
                    *at++ = 0.0;
                for (const cCurveValues& curve : curves) {
                    if (complexPlot) {
                        const std::complex<double> value = curve.complexAt(i);
                        *at++ = value.real();
                        *at++ = value.imag();
                    } else {
                        *at++ = curve.real[i];
                    }
                }
            }
        });
        out().write(reinterpret_cast<const char*>(run),
                    static_cast<std::streamsize>(mRun.size() * sizeof(double)));
    }
}

}  // namespace qv3
