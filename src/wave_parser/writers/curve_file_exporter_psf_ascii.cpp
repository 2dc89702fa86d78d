// The PSF ASCII writer: header, types, sweeps, traces and values of one file per section.
#include "wave_parser/writers/curve_file_exporter_psf_ascii.h"

#include <algorithm>
#include <vector>

#include "base/time/date_and_time.h"
#include "base/files/environment.h"
#include "base/core/logged_exception.h"
#include "base/files/qv_file_path.h"
#include "wave_parser/writers/curve_file_exporter_psf_log_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/types/curve_plot_data_unit.h"
#include "wave_parser/curves/model/curve_plot_sweep_variable.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/writers/base/parallel_rows.h"

namespace qv3
{

namespace
{

using curveFileExporterCommon::appendNumber;

// A curve's name and value arrays, looked up once rather than per value.
struct cPsfCurveValues
{
    std::string name;
    const double_complex* complex;
    const double* real;
    unsigned perPoint;
};

std::string psfQuoted(const std::string& text)
{
    return "\"" + text + "\"";
}

using curveFileExporterCommon::refuse;

void checkName(const std::string& name)
{
    if (name.find_first_of("\"\r\n") != std::string::npos)
        refuse("The name " + name + " cannot be written to a PSF ASCII file");
}

std::string typeName(const cCurvePlotVariable& variable)
{
    return variable.getType() != nullptr ? variable.getType()->getUnitTypeOrName() : "";
}

bool hasUnit(const cCurvePlotVariable& variable)
{
    return variable.getType() != nullptr &&
           variable.getType()->mUnit != curvePlotDataType::unit_undefined;
}

std::string unitText(const cCurvePlotVariable& variable)
{
    return curvePlotDataType::unitToShortString(variable.getType()->mUnit);
}

// Values per point of a curve written in the frequency form: 2 for complex doubles and for
// double arrays of two per point, 1 for one double per point; 0 when it cannot be written.
unsigned valuesPerPoint(const cCurvePlotVariable& curve)
{
    if (curve.doubleComplexValues() != nullptr)
        return 2;
    if (curve.doubleValues() == nullptr || curve.getType() == nullptr)
        return 0;
    const unsigned size = curve.getType()->size();
    return size == 1 || size == 2 ? size : 0;
}

// The section's data can be written: names, value arrays and their lengths.
void checkSection(const cCurvePlotDataSection& section)
{
    bool frequency = false;
    for (const cCurvePlotSweepVariable& sweep : section.mSweepVariables) {
        checkName(sweep.mName);
        checkName(typeName(sweep));
        if (hasUnit(sweep) && sweep.getType()->mUnit == curvePlotDataType::unit_herz)
            frequency = true;
    }
    const cCurvePlotSweepVariable& first = section.mSweepVariables.front();
    if (first.doubleValues() == nullptr)
        refuse("The sweep " + first.mName + " holds no double values");
    for (const cCurvePlotVariable& curve : section.mVariables) {
        checkName(curve.mName);
        checkName(typeName(curve));
        const unsigned perPoint = valuesPerPoint(curve);
        if (perPoint == 0 || (!frequency && perPoint != 1))
            refuse("The curve " + curve.mName + " holds no values a PSF ASCII " +
                   (frequency ? "frequency" : "time") + " sweep can take");
    }
}

}  // namespace

cCurveFileExporterPsfAscii::cCurveFileExporterPsfAscii(std::list<std::string>& usedNames,
                                                       cCurveFileExporterPsfLogFile& log)
    : mUsedNames(usedNames), mLogFile(log)
{}

cCurveFileExporterPsfAscii::~cCurveFileExporterPsfAscii()
{
    static_cast<void>(mOutput.finish());
}

returnCode cCurveFileExporterPsfAscii::open(const std::string& name)
{
    static_cast<void>(cQvFilePath(name).createDirectories());
    if (mOutput.isOpen())
        refuse("a file has already been opened");
    mDirectory = name;
    mLogFile.openLogFile(cQvFilePath(name, "logFile").name());
    return returnCode::ok;
}

void cCurveFileExporterPsfAscii::exportSection(cCurvePlotDataSection* section)
{
    writeValueSection(section);
}

void cCurveFileExporterPsfAscii::writeFooterSection(cCurvePlotDataSection* section)
{
    writeValueSection(section);
    if (mFlagValuesStarted)
        mOutput.stream() << "END\n";
}

void cCurveFileExporterPsfAscii::finishSection(cCurvePlotDataSection* section)
{
    writeFooterSection(section);
    const bool written = mOutput.finish();
    clearFlags();
    if (!written)
        refuse("A PSF ASCII file could not be written completely");
}

void cCurveFileExporterPsfAscii::clearFlags()
{
    mFlagPerPoint = false;
    mFlagHeaderWritten = false;
    mFlagTypeWritten = false;
    mFlagTraceWritten = false;
    mFlagSweepWritten = false;
    mFlagValuesStarted = false;
}

bool cCurveFileExporterPsfAscii::openFile(cCurvePlotDataSection* section)
{
    if (section == nullptr || section->mSweepVariables.empty() || section->mVariables.empty() ||
        section->mVariables.front().getNumberOfValues() == 0)
        return false;
    checkSection(*section);
    const std::string name = mLogFile.createUniqueFileName(*section, mUsedNames);
    mUsedNames.push_back(name);
    if (!mOutput.open(cQvFilePath(mDirectory, name).name()))
        refuse("Could not open file " + name);
    // Listed once the file exists.
    mLogFile.addSectionToLog(*section, name);
    return true;
}

bool cCurveFileExporterPsfAscii::writeHeaderSection(cCurvePlotDataSection* section)
{
    if (mFlagHeaderWritten)
        return true;
    if (!mOutput.isOpen() && !openFile(section))
        return false;
    mOutput.stream() << "HEADER\n\"PSFversion\" \"1.00\"\n"
                     << "\"simulator\" " << psfQuoted(simulatorName()) << '\n'
                     << "\"date\" " << psfQuoted(getCurrentTimeAndDate()) << '\n';
    mFlagHeaderWritten = true;
    return true;
}

bool cCurveFileExporterPsfAscii::writeTypeSection(cCurvePlotDataSection* section)
{
    if (mFlagTypeWritten)
        return true;
    if (!writeHeaderSection(section))
        return false;
    std::string text = "TYPE\n\"sweep\" FLOAT DOUBLE\n";
    // Each type once, in the order of first use.
    std::vector<const cCurvePlotDataType*> listed;
    const auto block = [&](const cCurvePlotVariable& variable, bool curve) {
        const cCurvePlotDataType* type = variable.getType();
        for (const cCurvePlotDataType* seen : listed)
            if (seen == type)
                return;
        listed.push_back(type);
        const std::string name = psfQuoted(typeName(variable));
        const bool complex = curve && type != nullptr && type->flagComplex();
        text += name + (complex ? " COMPLEX DOUBLE PROP(\n" : " FLOAT DOUBLE PROP(\n");
        if (curve && hasUnit(variable))
            text += "\"units\" " + psfQuoted(unitText(variable)) + '\n';
        text += "\"key\" " + name + "\n)\n";
    };
    for (const cCurvePlotSweepVariable& sweep : section->mSweepVariables)
        block(sweep, false);
    listed.clear();
    for (const cCurvePlotVariable& curve : section->mVariables)
        block(curve, true);
    mOutput.stream() << text;
    mFlagTypeWritten = true;
    return true;
}

bool cCurveFileExporterPsfAscii::writeSweepSection(cCurvePlotDataSection* section)
{
    if (mFlagSweepWritten)
        return true;
    if (!writeTypeSection(section))
        return false;
    std::string text = "SWEEP\n";
    for (const cCurvePlotSweepVariable& sweep : section->mSweepVariables) {
        if (hasUnit(sweep)) {
            text += psfQuoted(sweep.mName) + " \"sweep\" PROP(\n\"units\" " +
                    psfQuoted(unitText(sweep)) + "\n)\n";
            if (sweep.getType()->mUnit == curvePlotDataType::unit_herz)
                mFlagPerPoint = true;
        } else {
            text += psfQuoted(sweep.mName) + " \"sweep\"\n";
        }
    }
    mOutput.stream() << text;
    mFlagSweepWritten = true;
    if (section->mSweepVariables.size() != 1)
        refuse("Wrong number of sweep variables");
    return true;
}

bool cCurveFileExporterPsfAscii::writeTraceSection(cCurvePlotDataSection* section)
{
    if (mFlagTraceWritten)
        return true;
    if (!writeSweepSection(section))
        return false;
    std::string text = "TRACE\n";
    if (!mFlagPerPoint)
        text += "\"group\" GROUP " + std::to_string(section->mVariables.size()) + '\n';
    for (const cCurvePlotVariable& curve : section->mVariables)
        text += psfQuoted(curve.mName) + ' ' + psfQuoted(typeName(curve)) + '\n';
    mOutput.stream() << text;
    mFlagTraceWritten = true;
    return true;
}

namespace
{

// The text of point i: the sweep value, then each curve's value (per point) or the group's
// values.
void appendPoint(std::string& text, const std::string& sweepName, double x,
                 const std::vector<cPsfCurveValues>& curves, std::uint64_t i, bool perPoint)
{
    text += sweepName;
    appendNumber(text, x);
    text += '\n';
    if (perPoint) {
        for (const cPsfCurveValues& curve : curves) {
            text += curve.name;
            if (curve.complex != nullptr) {
                text += '(';
                appendNumber(text, curve.complex[i].real());
                text += ' ';
                appendNumber(text, curve.complex[i].imag());
                text += ')';
            } else if (curve.perPoint == 2) {
                text += '(';
                appendNumber(text, curve.real[2 * i]);
                text += ' ';
                appendNumber(text, curve.real[2 * i + 1]);
                text += ')';
            } else {
                appendNumber(text, curve.real[i]);
            }
            text += '\n';
        }
    } else {
        text += "\"group\" ";
        for (const cPsfCurveValues& curve : curves) {
            appendNumber(text, curve.real[i]);
            text += '\n';
        }
    }
}

}  // namespace

void cCurveFileExporterPsfAscii::writeValueSection(cCurvePlotDataSection* section)
{
    if (!writeTraceSection(section))
        return;
    std::string text;
    if (!mFlagValuesStarted) {
        text = "VALUE\n";
        mFlagValuesStarted = true;
    }
    const cCurvePlotSweepVariable& sweep = section->mSweepVariables.front();
    const std::uint64_t count = sweep.getNumberOfValues();
    for (const cCurvePlotVariable& curve : section->mVariables)
        if (curve.getNumberOfValues() < count)
            refuse("The curve " + curve.mName + " holds fewer values than the sweep");
    const std::string sweepName = psfQuoted(sweep.mName) + ' ';
    const double* x = sweep.doubleValues();
    std::vector<cPsfCurveValues> curves;
    for (const cCurvePlotVariable& curve : section->mVariables)
        curves.push_back({psfQuoted(curve.mName) + ' ', curve.doubleComplexValues(),
                          curve.doubleValues(), valuesPerPoint(curve)});
    mOutput.stream().write(text.data(), static_cast<std::streamsize>(text.size()));
    const bool perPoint = mFlagPerPoint;
    // Points are formatted on several threads, some 2 MiB of text per thread at a time.
    const std::uint64_t rowsPerPart =
        std::max<std::uint64_t>(1, (std::uint64_t{2} << 20) / (32 * (curves.size() + 1)));
    writeRowsInParallel(mOutput.stream(), count, rowsPerPart,
                        [&](std::uint64_t first, std::uint64_t last, std::string& part) {
                            for (std::uint64_t i = first; i < last; ++i)
                                appendPoint(part, sweepName, x[i], curves, i, perPoint);
                        });
}

}  // namespace qv3
