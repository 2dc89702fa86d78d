// The COU writer: file header, one data set per section (header, sweep, traces, points)
// and the end-of-file block.
#include "wave_parser/writers/curve_file_exporter_cou.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "base/time/date_and_time.h"
#include "base/files/environment.h"
#include "base/core/logged_exception.h"
#include "base/files/qv_file_path.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/model/curve_plot_sweep_variable.h"
#include "wave_parser/curves/model/curve_plot_variable.h"

namespace qv3
{

namespace
{

// Marker values of the format.
constexpr double cou_p = 1.9e24;
constexpr double cou_m = -1.9e24;
constexpr double cou_e = 1e23;
constexpr double cou_f = 1234567890.9876;
constexpr double cou_r = -1.2345098e24;
constexpr double default_temperature = 300.15;
constexpr std::size_t field_size = 40;
constexpr std::size_t field_text = 38;

using curveFileExporterCommon::refuse;

// The trace code of a curve: 1001 voltage, 1011 current, 0 anything else.
unsigned traceCode(const cCurvePlotVariable& curve)
{
    if (curve.getType() == nullptr)
        return 0;
    curvePlotDataType::dataUnit unit = curve.getType()->mUnit;
    if (unit == curvePlotDataType::unit_undefined)
        unit = curve.guessUnitFromName();
    if (unit == curvePlotDataType::unit_volt)
        return 1001;
    if (unit == curvePlotDataType::unit_ampere)
        return 1011;
    return 0;
}

// A real variable's values as doubles or floats; both null when it holds neither.
struct cValues
{
    explicit cValues(const cCurvePlotVariable& variable)
    {
        const cCurvePlotDataType* type = variable.getType();
        if (type == nullptr || type->flagComplex() || type->size() != 1)
            return;
        doubles = variable.doubleValues();
        if (doubles == nullptr)
            floats = variable.floatValues();
    }
    bool held() const { return doubles != nullptr || floats != nullptr; }
    double operator[](std::uint64_t i) const { return doubles != nullptr ? doubles[i] : floats[i]; }

    const double* doubles = nullptr;
    const float* floats = nullptr;
};

bool isTransient(const cCurvePlotDataSection& section)
{
    return section.mAnalysisType == curvePlotDataSection::analysis_tran;
}

}  // namespace

cCurveFileExporterCou::cCurveFileExporterCou(std::list<std::string>& usedNames)
    : mUsedNames(usedNames)
{}

cCurveFileExporterCou::~cCurveFileExporterCou()
{
    static_cast<void>(close());
}

returnCode cCurveFileExporterCou::open(const std::string& name)
{
    cQvFilePath path(name);
    path.changeExtension(".cou");
    if (mOutput.isOpen())
        return returnCode::ok;
    const std::string full = path.name();
    mUsedNames.push_back(full);
    if (!mOutput.open(full))
        refuse("Could not open file " + full);
    mPosition = 0;
    mFlagFileHeaderWritten = false;
    clear();
    return returnCode::ok;
}

void cCurveFileExporterCou::exportSection(cCurvePlotDataSection* section)
{
    writeValueSection(section);
}

void cCurveFileExporterCou::writeFooterSection(cCurvePlotDataSection* section)
{
    if (mFlagDataSetEndWritten || mFlagSectionSkipped)
        return;
    writeValueSection(section);
    if (mFlagValuesWritten) {
        putValue(cou_m);
        mFlagDataSetEndWritten = true;
    }
}

void cCurveFileExporterCou::finishSection(cCurvePlotDataSection* section)
{
    try {
        writeFooterSection(section);
    } catch (...) {
        clear();
        throw;
    }
    clear();
}

void cCurveFileExporterCou::clear()
{
    mFlagHeaderWritten = false;
    mFlagTracesWritten = false;
    mFlagSweepWritten = false;
    mFlagValuesWritten = false;
    mFlagDataSetEndWritten = false;
    mFlagSectionSkipped = false;
    mStep = 0.0;
    mStepPosition = 0;
    mPointsPosition = 0;
    mStepValuePosition = 0;
    mSweepMinPosition = 0;
    mSweepMaxPosition = 0;
    mPointsWritten = 0;
    mSweepMin = 0.0;
    mSweepMax = 0.0;
    mCurveMin.clear();
    mCurveMax.clear();
    mCurveMinMaxPositions.clear();
}

bool cCurveFileExporterCou::close()
{
    if (!mOutput.isOpen())
        return true;
    putValue(cou_p);
    for (int i = 0; i < 10; ++i)
        putValue(cou_f);
    while (mPosition % 256 != 0)
        putValue(cou_f);
    return mOutput.finish();
}

void cCurveFileExporterCou::putBytes(const char* bytes, std::size_t size)
{
    mOutput.stream().write(bytes, static_cast<std::streamsize>(size));
    mPosition += size;
}

void cCurveFileExporterCou::putValue(double value)
{
    putDouble(mOutput.stream(), value);
    mPosition += 8;
}

void cCurveFileExporterCou::patch(std::uint64_t position, double value)
{
    putDoubleAtStreamPosition(mOutput.stream(), position, value);
}

void cCurveFileExporterCou::writeHeaderString(const std::string& text)
{
    std::string field = text.substr(0, field_text);
    field.append(field_size - field.size(), ' ');
    putBytes(field.data(), field.size());
}

void cCurveFileExporterCou::writeHeaderStringAndSize(const std::string& text)
{
    putValue(static_cast<double>(text.size()));
    writeHeaderString(text);
}

void cCurveFileExporterCou::writeHeaderStringDouble(const std::string& text, double value)
{
    writeHeaderStringAndSize(text);
    putValue(value);
}

void cCurveFileExporterCou::writeHeaderStringUnsigned(const std::string& text, std::uint32_t value)
{
    writeHeaderStringDouble(text, static_cast<double>(value));
}

bool cCurveFileExporterCou::writeFileHeader(cCurvePlotDataSection* section)
{
    if (!mOutput.isOpen())
        refuse("No file opened");
    if (mFlagFileHeaderWritten)
        return true;
    writeHeaderString("VAX");
    writeHeaderString("4.3 " + simulatorName() + " " + simulatorVersion());
    writeHeaderString(section != nullptr ? section->name() : std::string());
    writeHeaderString(getCurrentDate());
    writeHeaderString(getCurrentTime());
    writeHeaderString("DOUBLE");
    putValue(cou_m);
    putValue(cou_e);
    mDataSetCountPosition = mPosition;
    putValue(0);
    mFlagFileHeaderWritten = true;
    return true;
}

void cCurveFileExporterCou::checkSection(const cCurvePlotDataSection& section)
{
    const auto refuseSection = [this](const std::string& text) {
        mFlagSectionSkipped = true;
        refuse(text);
    };
    if (section.mAnalysisType != curvePlotDataSection::analysis_tran &&
        section.mAnalysisType != curvePlotDataSection::analysis_ac)
        refuseSection("unknown analysis type");
    const cCurvePlotSweepVariable& sweep = section.mSweepVariables.front();
    if (!cValues(sweep).held())
        refuseSection("The sweep " + sweep.mName + " holds no real double or float values");
    for (const cCurvePlotVariable& curve : section.mVariables) {
        if (traceCode(curve) == 0)
            refuseSection("unknown variable unit");
        if (!cValues(curve).held())
            refuseSection("The curve " + curve.mName + " holds no real double or float values");
    }
}

bool cCurveFileExporterCou::writeHeaderSection(cCurvePlotDataSection* section)
{
    if (mFlagHeaderWritten)
        return true;
    if (!mOutput.isOpen())
        refuse("No file opened");
    const bool data = section != nullptr && !section->mSweepVariables.empty() &&
                      !section->mVariables.empty() &&
                      section->mVariables.front().getNumberOfValues() != 0;
    if (data)
        checkSection(*section);
    if (!writeFileHeader(section) || !data)
        return false;

    ++mDataSets;
    patch(mDataSetCountPosition, -static_cast<double>(mDataSets + 1));
    const bool transient = isTransient(*section);
    double temperature = default_temperature;
    if (!section->mProperties.findTemperatureProperty(temperature))
        temperature = default_temperature;
    putValue(mDataSets == 1 ? cou_p : cou_m);
    writeHeaderStringAndSize(section->name());
    putValue(12);
    putValue(0);
    putValue(transient ? 1 : 2);
    putValue(temperature);
    mStepPosition = mPosition;
    putValue(0);
    putValue(7);
    for (double value : {0.0, cou_f, 0.0, 0.0, 0.0, cou_r, 50.0})
        putValue(value);
    writeHeaderStringDouble("TEMPERATURE", temperature);
    writeHeaderStringUnsigned("ANALYSIS", transient ? 1 : 2);
    writeHeaderStringUnsigned("CKTYPE", transient ? 84 : 65);
    writeHeaderStringAndSize("NUMPTS");
    mPointsPosition = mPosition;
    putValue(0);
    writeHeaderStringAndSize("STEP");
    mStepValuePosition = mPosition;
    putValue(0);
    writeHeaderStringUnsigned("NOISEF", 0);
    writeHeaderStringUnsigned("ZCHAR", 50);
    putValue(0);
    mFlagHeaderWritten = true;
    return true;
}

bool cCurveFileExporterCou::writeSweepSection(cCurvePlotDataSection* section)
{
    if (mFlagSweepWritten)
        return true;
    if (!writeHeaderSection(section))
        return false;
    const bool transient = isTransient(*section);
    putValue(transient ? 109 : 102);
    writeHeaderStringAndSize(transient ? "SEC" : "HERTZ");
    putValue(transient ? 0 : 1);
    mSweepMinPosition = mPosition;
    putValue(0);
    mSweepMaxPosition = mPosition;
    putValue(0);
    mFlagSweepWritten = true;
    return true;
}

bool cCurveFileExporterCou::writeTraceSection(cCurvePlotDataSection* section)
{
    if (mFlagTracesWritten)
        return true;
    if (!writeSweepSection(section))
        return false;
    const std::size_t n = section->mVariables.size();
    putValue(static_cast<double>(n));
    for (const cCurvePlotVariable& curve : section->mVariables) {
        putValue(traceCode(curve));
        writeHeaderStringAndSize(curve.mName);
        putValue(0);
        mCurveMinMaxPositions.push_back(mPosition);
        putValue(0);
        putValue(0);
        putValue(2);
    }
    putValue(static_cast<double>(n));
    if (n == 0) {
        putValue(1);
        putValue(0);
    } else {
        for (std::size_t i = 1; i <= n; ++i)
            for (double value : {1.0, static_cast<double>(i), 0.0, cou_e, cou_e})
                putValue(value);
        putValue(1);
        putValue(static_cast<double>(n));
        for (std::size_t i = 1; i <= n; ++i)
            putValue(static_cast<double>(i));
    }
    mCurveMin.assign(n, 0.0);
    mCurveMax.assign(n, 0.0);
    mFlagTracesWritten = true;
    return true;
}

void cCurveFileExporterCou::writeValueSection(cCurvePlotDataSection* section)
{
    if (mFlagSectionSkipped || mFlagDataSetEndWritten || !writeTraceSection(section))
        return;
    const std::uint64_t count = section->mSweepVariables.front().getNumberOfValues();
    for (const cCurvePlotVariable& curve : section->mVariables)
        if (curve.getNumberOfValues() < count) {
            // What was written stays a complete data set; the rest is skipped.
            putValue(cou_m);
            mFlagDataSetEndWritten = true;
            mFlagSectionSkipped = true;
            refuse("The curve " + curve.mName + " holds fewer values than the sweep");
        }
    if (count == 0) {
        mFlagValuesWritten = true;
        return;
    }
    const cValues sweep(section->mSweepVariables.front());
    std::vector<cValues> curves;
    for (const cCurvePlotVariable& curve : section->mVariables)
        curves.emplace_back(curve);
    if (mPointsWritten == 0) {
        mSweepMin = mSweepMax = sweep[0];
        for (std::size_t c = 0; c < curves.size(); ++c)
            mCurveMin[c] = mCurveMax[c] = curves[c][0];
    }
    const std::size_t perPoint = curves.size() + 1;
    const std::uint64_t pointsPerRun = std::max<std::uint64_t>(1, 16384 / perPoint);
    for (std::uint64_t first = 0; first < count; first += pointsPerRun) {
        const std::uint64_t last = std::min(count, first + pointsPerRun);
        mRun.clear();
        for (std::uint64_t i = first; i < last; ++i) {
            const double x = sweep[i];
            mSweepMin = std::min(mSweepMin, x);
            mSweepMax = std::max(mSweepMax, x);
            mRun.push_back(x);
            for (std::size_t c = 0; c < curves.size(); ++c) {
                const double y = curves[c][i];
                mCurveMin[c] = std::min(mCurveMin[c], y);
                mCurveMax[c] = std::max(mCurveMax[c], y);
                mRun.push_back(y);
            }
        }
        // Doubles are held little-endian on the machines this builds for, the order of
        // the format.
        static_assert(std::endian::native == std::endian::little);
        putBytes(reinterpret_cast<const char*>(mRun.data()), mRun.size() * sizeof(double));
    }
    mPointsWritten += count;
    mFlagValuesWritten = true;
    mStep = mSweepMax - mSweepMin;
    patch(mPointsPosition, static_cast<double>(mPointsWritten));
    patch(mStepPosition, mStep);
    patch(mStepValuePosition, mStep);
    patch(mSweepMinPosition, mSweepMin);
    patch(mSweepMaxPosition, mSweepMax);
    for (std::size_t c = 0; c < curves.size(); ++c) {
        patch(mCurveMinMaxPositions[c], mCurveMin[c]);
        patch(mCurveMinMaxPositions[c] + 8, mCurveMax[c]);
    }
}

}  // namespace qv3
