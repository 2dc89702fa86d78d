// The PSF binary writers: header, type, sweep, trace and value sections of one file per
// section, value blocks in windows (time sweeps) or point records (frequency sweeps).
#include "wave_parser/writers/curve_file_exporter_psf_bin.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "base/time/date_and_time.h"
#include "base/files/environment.h"
#include "base/core/logged_exception.h"
#include "base/files/qv_file_path.h"
#include "base/threads/qv_parallel_work.h"
#include "wave_parser/writers/curve_file_exporter_psf_log_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/types/curve_plot_data_unit.h"
#include "wave_parser/curves/model/curve_plot_sweep_variable.h"
#include "wave_parser/curves/model/curve_plot_variable.h"

namespace qv3
{

namespace
{

// Words of the format.
constexpr std::uint32_t psf_definition = 16;
constexpr std::uint32_t psf_group_definition = 17;
constexpr std::uint32_t psf_index = 19;
constexpr std::uint32_t psf_padding = 20;
constexpr std::uint32_t psf_section = 21;
constexpr std::uint32_t psf_sub_section = 22;
constexpr std::uint32_t psf_end_of_file = 15;
constexpr std::uint32_t psf_string_property = 33;
constexpr std::uint32_t psf_unsigned_property = 34;
constexpr std::uint32_t psf_double_property = 35;
constexpr std::uint32_t psf_filler = 0x7FFFFFFF;
constexpr std::uint32_t max32 = 0xFFFFFFFF;
// The window head holds the points per window in 16 bits.
constexpr std::uint32_t max_window_points = 0xFFFF;

std::uint32_t bigEndian(std::uint32_t value)
{
    if constexpr (std::endian::native == std::endian::little)
        return __builtin_bswap32(value);
    return value;
}

std::uint64_t bigEndian(std::uint64_t value)
{
    if constexpr (std::endian::native == std::endian::little)
        return __builtin_bswap64(value);
    return value;
}

void storeWord(char* at, std::uint32_t value)
{
    value = bigEndian(value);
    std::memcpy(at, &value, 4);
}

void storeDouble(char* at, double value)
{
    const std::uint64_t bits = bigEndian(std::bit_cast<std::uint64_t>(value));
    std::memcpy(at, &bits, 8);
}

void storeFloat(char* at, double value)
{
    const std::uint32_t bits = bigEndian(std::bit_cast<std::uint32_t>(static_cast<float>(value)));
    std::memcpy(at, &bits, 4);
}

// The bytes of one section, built in memory at a known file offset so that its own end
// words can be filled in before it is written.
class cPsfBytes
{
public:
    explicit cPsfBytes(std::uint64_t base) : mBase(base) {}

    std::uint64_t position() const { return mBase + mBytes.size(); }
    const std::string& bytes() const { return mBytes; }

    void word(std::uint32_t value)
    {
        char at[4];
        storeWord(at, value);
        mBytes.append(at, 4);
    }
    // The length, the bytes and zero bytes up to a multiple of 4.
    void text(const std::string& value)
    {
        word(static_cast<std::uint32_t>(value.size()));
        mBytes += value;
        mBytes.append((4 - value.size() % 4) % 4, '\0');
    }
    // The first 4 characters, zero bytes after a shorter name.
    void shortName(const std::string& name)
    {
        const std::string four = name.substr(0, 4);
        mBytes += four;
        mBytes.append(4 - four.size(), '\0');
    }
    void stringProperty(const std::string& name, const std::string& value)
    {
        word(psf_string_property);
        text(name);
        text(value);
    }
    // The position of the value.
    std::uint64_t unsignedProperty(const std::string& name, std::uint32_t value)
    {
        word(psf_unsigned_property);
        text(name);
        const std::uint64_t at = position();
        word(value);
        return at;
    }
    std::uint64_t doubleProperty(const std::string& name, double value)
    {
        word(psf_double_property);
        text(name);
        const std::uint64_t at = position();
        char bytes[8];
        storeDouble(bytes, value);
        mBytes.append(bytes, 8);
        return at;
    }
    // A word reserved now and filled in by patch; its position.
    std::uint64_t reserve()
    {
        const std::uint64_t at = position();
        word(0);
        return at;
    }
    void patch(std::uint64_t at, std::uint64_t value)
    {
        storeWord(mBytes.data() + (at - mBase), static_cast<std::uint32_t>(value));
    }

private:
    std::uint64_t mBase;
    std::string mBytes;
};

using curveFileExporterCommon::refuse;

bool hasUnit(const cCurvePlotDataType* type)
{
    return type != nullptr && type->mUnit != curvePlotDataType::unit_undefined;
}

}  // namespace

cCurveFileExporterPsfBin::cCurveFileExporterPsfBin(std::list<std::string>& usedNames,
                                                   cCurveFileExporterPsfLogFile& log)
    : cCurveFileExporterPsfBin(usedNames, log, false)
{}

cCurveFileExporterPsfBin::cCurveFileExporterPsfBin(std::list<std::string>& usedNames,
                                                   cCurveFileExporterPsfLogFile& log,
                                                   bool singlePrecision)
    : mSinglePrecision(singlePrecision), mUsedNames(usedNames), mLogFile(log)
{}

cCurveFileExporterPsfBin::~cCurveFileExporterPsfBin()
{
    if (mOutput.isOpen() && mFlagValuesStarted && !mFlagEndWritten)
        writeEndOfFile();
    static_cast<void>(mOutput.finish());
}

returnCode cCurveFileExporterPsfBin::open(const std::string& name)
{
    static_cast<void>(cQvFilePath(name).createDirectories());
    if (mOutput.isOpen())
        refuse("a file has already been opened");
    mDirectory = name;
    mLogFile.openLogFile(cQvFilePath(name, "logFile").name());
    return returnCode::ok;
}

void cCurveFileExporterPsfBin::exportSection(cCurvePlotDataSection* section)
{
    writeValueSection(section);
}

void cCurveFileExporterPsfBin::writeFooterSection(cCurvePlotDataSection* section)
{
    writeValueSection(section);
    if (mOutput.isOpen() && mFlagValuesStarted && !mFlagEndWritten)
        writeEndOfFile();
}

void cCurveFileExporterPsfBin::finishSection(cCurvePlotDataSection* section)
{
    if (!mFlagSectionSkipped) {
        try {
            writeFooterSection(section);
        } catch (...) {
            mOutput.discard();
            clear();
            throw;
        }
    }
    const bool written = mOutput.finish();
    clear();
    if (!written)
        refuse("A PSF binary file could not be written completely");
}

void cCurveFileExporterPsfBin::clear()
{
    mTypeIds.clear();
    mSweepTypeIds.clear();
    mTraceIds.clear();
    mGroupId = 0;
    mSweepId = 0;
    mFlagPerPoint = false;
    mFlagHeaderWritten = false;
    mFlagTypeWritten = false;
    mFlagSweepWritten = false;
    mFlagTraceWritten = false;
    mFlagValuesStarted = false;
    mFlagEndWritten = false;
    mFlagSectionSkipped = false;
    mPosition = 0;
    mTypeSectionOffset = 0;
    mSweepSectionOffset = 0;
    mTraceSectionOffset = 0;
    mValueSectionOffset = 0;
    mTableOfContentsOffset = 0;
    mValueSectionEndPosition = 0;
    mSweepPointsPosition = 0;
    mSweepMinPosition = 0;
    mSweepMaxPosition = 0;
    mPointsWritten = 0;
    mSweepMin = 0.0;
    mSweepMax = 0.0;
    mWindowPoints = 0;
    mWindowSlots = 0;
    mBufferSize = 0;
    mWindowSize = 0;
}

void cCurveFileExporterPsfBin::abandonFile(const std::string& text)
{
    mOutput.discard();
    clear();
    mFlagSectionSkipped = true;
    refuse(text);
}

cCurveFileExporterPsfBin::cSource
cCurveFileExporterPsfBin::sourceOf(const cCurvePlotDataSection& section, std::size_t index) const
{
    const cCurvePlotVariable& curve = section.mVariables[index];
    if (const double_complex* z = curve.doubleComplexValues(); z != nullptr)
        return {reinterpret_cast<const double*>(z), nullptr, 2};
    if (const float_complex* z = curve.floatComplexValues(); z != nullptr)
        return {nullptr, reinterpret_cast<const float*>(z), 2};
    if (curve.getType() == nullptr || curve.getType()->size() != 1)
        return {};
    if (const double* d = curve.doubleValues(); d != nullptr)
        return {d, nullptr, 1};
    if (const float* f = curve.floatValues(); f != nullptr)
        return {nullptr, f, 1};
    return {};
}

void cCurveFileExporterPsfBin::checkSection(const cCurvePlotDataSection& section)
{
    // Every refusal skips the rest of the section.
    const auto refuseSection = [this](const std::string& text) {
        mFlagSectionSkipped = true;
        refuse(text);
    };
    if (section.mSweepVariables.size() != 1)
        refuseSection("Wrong number of sweep variables");
    const cCurvePlotSweepVariable& sweep = section.mSweepVariables.front();
    const cCurvePlotDataType* sweepType = sweep.getType();
    const bool seconds = sweepType != nullptr && sweepType->mUnit == curvePlotDataType::unit_second;
    const bool herz = sweepType != nullptr && sweepType->mUnit == curvePlotDataType::unit_herz;
    if (!seconds && !herz)
        refuseSection("Unknown sweep variable type");
    if (sweepType->flagComplex() || sweepType->size() != 1 ||
        (sweep.doubleValues() == nullptr && sweep.floatValues() == nullptr))
        refuseSection("The sweep " + sweep.mName + " holds no double or float values");
    for (std::size_t c = 0; c < section.mVariables.size(); ++c) {
        const cSource source = sourceOf(section, c);
        const std::string& name = section.mVariables[c].mName;
        if (source.perPoint == 0)
            refuseSection("The curve " + name + " holds no values a PSF binary file can take");
        if (source.perPoint == 2 && seconds)
            refuseSection("The curve " + name +
                          " is complex: a PSF binary time sweep has no place for complex values");
    }
    // Window and buffer sizes are 32-bit words, the points per window 16 bits.
    const std::uint64_t capacity =
        std::max<std::uint64_t>(sweep.getAllocatedSize(), sweep.getNumberOfValues());
    const std::uint64_t points = std::clamp<std::uint64_t>(capacity, 1, max_window_points);
    const std::uint64_t traces = section.mVariables.size() + 1;
    std::uint64_t windowSize = (points + 1) * 8;
    std::uint64_t slots = points + 1;
    if (seconds) {
        slots = mSinglePrecision ? points + 2 : points + 1;
        windowSize = slots * (mSinglePrecision ? 4 : 8);
    }
    const std::uint64_t bufferSize = windowSize * traces;
    if (bufferSize > max32)
        refuseSection("The section " + section.name() +
                      " has too many curves for a PSF binary file");
    mFlagPerPoint = herz;
    mWindowPoints = static_cast<std::uint32_t>(points);
    mWindowSlots = static_cast<std::uint32_t>(slots);
    mWindowSize = static_cast<std::uint32_t>(windowSize);
    mBufferSize = static_cast<std::uint32_t>(bufferSize);
}

bool cCurveFileExporterPsfBin::openFile(cCurvePlotDataSection* section)
{
    if (section == nullptr || section->mSweepVariables.empty() || section->mVariables.empty() ||
        section->mVariables.front().getNumberOfValues() == 0)
        return false;
    checkSection(*section);
    const std::string name = mLogFile.createUniqueFileName(*section, mUsedNames);
    mUsedNames.push_back(name);
    if (!mOutput.open(cQvFilePath(mDirectory, name).name())) {
        mFlagSectionSkipped = true;
        refuse("Could not open file " + name);
    }
    // Listed once the file exists.
    mLogFile.addSectionToLog(*section, name);
    mPosition = 0;
    return true;
}

void cCurveFileExporterPsfBin::put(const char* bytes, std::size_t size)
{
    mOutput.stream().write(bytes, static_cast<std::streamsize>(size));
    mPosition += size;
}

bool cCurveFileExporterPsfBin::writeHeaderSection(cCurvePlotDataSection* section)
{
    if (mFlagHeaderWritten)
        return true;
    if (!mOutput.isOpen() && !openFile(section))
        return false;
    cPsfBytes b(mPosition);
    b.word(mFlagPerPoint ? 512 : 1024);
    b.word(psf_section);
    const std::uint64_t end = b.reserve();
    b.stringProperty("PSFversion", "1.1");
    b.unsignedProperty("PSF style", 7);
    b.unsignedProperty("PSF types", 4);
    b.unsignedProperty("PSF sweeps", 1);
    mSweepPointsPosition = b.unsignedProperty("PSF sweep points", 0);
    mSweepMinPosition = b.doubleProperty("PSF sweep min", 0.0);
    mSweepMaxPosition = b.doubleProperty("PSF sweep max", 0.0);
    b.unsignedProperty("PSF groups", mFlagPerPoint ? 0 : 1);
    b.unsignedProperty("PSF traces", static_cast<std::uint32_t>(section->mVariables.size()));
    b.unsignedProperty("PSF buffer size", mBufferSize);
    b.unsignedProperty("PSF window size", mWindowSize);
    b.stringProperty("simulator", simulatorName());
    b.stringProperty("date", getCurrentTimeAndDate());
    // The type section's start word follows its number.
    mTypeSectionOffset = b.position() + 4;
    b.patch(end, mTypeSectionOffset);
    put(b.bytes().data(), b.bytes().size());
    mFlagHeaderWritten = true;
    return true;
}

bool cCurveFileExporterPsfBin::writeTypeSection(cCurvePlotDataSection* section,
                                                std::uint32_t realTag, std::uint32_t complexTag)
{
    if (mFlagTypeWritten)
        return true;
    if (!writeHeaderSection(section))
        return false;
    cPsfBytes b(mPosition);
    b.word(1);
    b.word(psf_section);
    const std::uint64_t end = b.reserve();
    b.word(psf_sub_section);
    const std::uint64_t subEnd = b.reserve();
    std::vector<std::pair<std::uint32_t, std::uint64_t>> index;
    const auto define = [&](const cCurvePlotDataType* type, const std::string& name) {
        const std::uint32_t id = computeNextTypeId();
        index.emplace_back(id, b.position());
        b.word(psf_definition);
        b.word(id);
        b.text(name);
        b.word(0);
        b.word(type->flagComplex() ? complexTag : realTag);
        return id;
    };
    const cCurvePlotDataType* sweepType = section->mSweepVariables.front().getType();
    mSweepTypeIds[sweepType] = define(sweepType, "sweep");
    // Each curve type once, in the order of first use.
    for (const cCurvePlotVariable& curve : section->mVariables) {
        const cCurvePlotDataType* type = curve.getType();
        if (mTypeIds.count(type) != 0)
            continue;
        const std::string name = type->getUnitTypeOrName();
        mTypeIds[type] = define(type, name);
        b.stringProperty("key", name);
        if (hasUnit(type))
            b.stringProperty("units", curvePlotDataType::unitToShortString(type->mUnit));
    }
    b.patch(subEnd, b.position());
    b.word(psf_index);
    b.word(static_cast<std::uint32_t>(8 * index.size()));
    for (const auto& [id, offset] : index) {
        b.word(id);
        b.word(static_cast<std::uint32_t>(offset));
    }
    mSweepSectionOffset = b.position() + 4;
    b.patch(end, mSweepSectionOffset);
    put(b.bytes().data(), b.bytes().size());
    mFlagTypeWritten = true;
    return true;
}

bool cCurveFileExporterPsfBin::writeSweepSection(cCurvePlotDataSection* section)
{
    if (mFlagSweepWritten)
        return true;
    if (!(mSinglePrecision ? writeTypeSection(section, 9, 10) : writeTypeSection(section, 11, 12)))
        return false;
    const cCurvePlotSweepVariable& sweep = section->mSweepVariables.front();
    cPsfBytes b(mPosition);
    b.word(2);
    b.word(psf_section);
    const std::uint64_t end = b.reserve();
    mSweepId = computeNextTypeId();
    b.word(psf_definition);
    b.word(mSweepId);
    b.text(sweep.mName);
    b.word(mSweepTypeIds.at(sweep.getType()));
    if (hasUnit(sweep.getType()))
        b.stringProperty("units", curvePlotDataType::unitToShortString(sweep.getType()->mUnit));
    mTraceSectionOffset = b.position() + 4;
    b.patch(end, mTraceSectionOffset);
    put(b.bytes().data(), b.bytes().size());
    mFlagSweepWritten = true;
    return true;
}

bool cCurveFileExporterPsfBin::writeTraceSection(cCurvePlotDataSection* section)
{
    if (mFlagTraceWritten)
        return true;
    if (!writeSweepSection(section))
        return false;
    const std::uint32_t curves = static_cast<std::uint32_t>(section->mVariables.size());
    cPsfBytes b(mPosition);
    b.word(3);
    b.word(psf_section);
    const std::uint64_t end = b.reserve();
    b.word(psf_sub_section);
    const std::uint64_t subEnd = b.reserve();
    std::uint64_t groupOffset = 0;
    if (!mFlagPerPoint) {
        mGroupId = computeNextTypeId();
        groupOffset = b.position();
        b.word(psf_group_definition);
        b.word(mGroupId);
        b.text("group");
        b.word(curves);
    }
    std::vector<std::uint64_t> offsets;
    for (const cCurvePlotVariable& curve : section->mVariables) {
        mTraceIds.push_back(computeNextTypeId());
        offsets.push_back(b.position());
        b.word(psf_definition);
        b.word(mTraceIds.back());
        b.text(curve.mName);
        b.word(mTypeIds.at(curve.getType()));
    }
    b.patch(subEnd, b.position() + 4);
    b.word(psf_index);
    b.word(16 * (mFlagPerPoint ? curves : curves + 1));
    for (std::uint32_t c = 0; c < curves; ++c) {
        b.shortName(section->mVariables[c].mName);
        b.word(static_cast<std::uint32_t>(offsets[c]));
        b.word(mFlagPerPoint ? 0 : mGroupId);
        b.word(mFlagPerPoint ? 0 : max32);
    }
    if (!mFlagPerPoint) {
        b.shortName("group");
        b.word(static_cast<std::uint32_t>(groupOffset));
        b.word(0);
        b.word(curves);
    }
    mValueSectionOffset = b.position() + 4;
    b.patch(end, mValueSectionOffset);
    put(b.bytes().data(), b.bytes().size());
    mFlagTraceWritten = true;
    return true;
}

void cCurveFileExporterPsfBin::writeValueSection(cCurvePlotDataSection* section)
{
    if (mFlagSectionSkipped || mFlagEndWritten || !writeTraceSection(section))
        return;
    if (!mFlagValuesStarted) {
        cPsfBytes b(mPosition);
        b.word(4);
        b.word(psf_section);
        mValueSectionEndPosition = b.reserve();
        // Windows start on a multiple of 4096.
        if (!mFlagPerPoint && b.position() % 4096 != 0) {
            const std::uint64_t n = (4096 - (b.position() + 8) % 4096) % 4096;
            b.word(psf_padding);
            b.word(static_cast<std::uint32_t>(n));
            put(b.bytes().data(), b.bytes().size());
            const std::vector<char> zeros(n, '\0');
            put(zeros.data(), zeros.size());
        } else {
            put(b.bytes().data(), b.bytes().size());
        }
        mFlagValuesStarted = true;
    }
    const std::uint64_t count = section->mSweepVariables.front().getNumberOfValues();
    if (count == 0)
        return;
    const std::uint64_t curves = section->mVariables.size();
    for (const cCurvePlotVariable& curve : section->mVariables)
        if (curve.getNumberOfValues() < count)
            abandonFile("The curve " + curve.mName + " holds fewer values than the sweep");
    // The block's length, so that no offset passes the limit.
    std::uint64_t bytes = 0;
    if (mFlagPerPoint) {
        std::uint64_t record = mSinglePrecision ? 12 : 16;
        for (std::size_t c = 0; c < curves; ++c)
            record += 8 + sourceOf(*section, c).perPoint * (mSinglePrecision ? 4 : 8);
        bytes = record * count;
    } else {
        const std::uint64_t windows = (count + mWindowPoints - 1) / mWindowPoints;
        const std::uint64_t slots = std::uint64_t{mWindowSlots} * (curves + 1);
        bytes = windows * (mSinglePrecision ? (slots + 1) * 4 : slots * 8);
    }
    if (bytes > mOffsetLimit || mPosition + 4 > mOffsetLimit - bytes)
        abandonFile("The PSF binary file of section " + section->name() +
                    " would pass the 32-bit offsets of the format");

    const cCurvePlotSweepVariable& sweep = section->mSweepVariables.front();
    const double* xd = sweep.doubleValues();
    const float* xf = sweep.floatValues();
    for (std::uint64_t i = 0; i < count; ++i) {
        const double x = xd != nullptr ? xd[i] : xf[i];
        if (mPointsWritten == 0 && i == 0) {
            mSweepMin = x;
            mSweepMax = x;
        }
        mSweepMin = std::min(mSweepMin, x);
        mSweepMax = std::max(mSweepMax, x);
    }
    if (mFlagPerPoint)
        writeRecords(*section, count);
    else
        writeWindows(*section, count);
    mPointsWritten += static_cast<std::uint32_t>(count);

    std::ostream& out = mOutput.stream();
    putUnsignedReverseAtStreamPosition(out, mSweepPointsPosition, mPointsWritten);
    putDoubleReverseAtStreamPosition(out, mSweepMinPosition, mSweepMin);
    putDoubleReverseAtStreamPosition(out, mSweepMaxPosition, mSweepMax);
    mTableOfContentsOffset = mPosition + 4;
    putUnsignedReverseAtStreamPosition(out, mValueSectionEndPosition,
                                       static_cast<std::uint32_t>(mTableOfContentsOffset));
}

void cCurveFileExporterPsfBin::writeWindows(const cCurvePlotDataSection& section,
                                            std::uint64_t count)
{
    const std::size_t curves = section.mVariables.size();
    const unsigned slot = mSinglePrecision ? 4 : 8;
    const std::uint64_t p = mWindowPoints;
    const std::uint64_t w = mWindowSlots;
    // A filler slot: one word 0x7FFFFFFF, or in a double slot the words 0 and 0x7FFFFFFF.
    char filler[8];
    storeWord(filler, mSinglePrecision ? psf_filler : 0);
    storeWord(filler + 4, psf_filler);
    const auto fill = [&](char*& at, std::uint64_t n) {
        for (std::uint64_t k = 0; k < n; ++k, at += slot)
            std::memcpy(at, filler, slot);
    };
    const auto copy = [&](char*& at, const double* d, const float* f, std::uint64_t from,
                          std::uint64_t n) {
        if (mSinglePrecision) {
            for (std::uint64_t i = 0; i < n; ++i, at += 4)
                storeFloat(at, d != nullptr ? d[from + i] : f[from + i]);
        } else if (d != nullptr) {
            for (std::uint64_t i = 0; i < n; ++i, at += 8)
                storeDouble(at, d[from + i]);
        } else {
            for (std::uint64_t i = 0; i < n; ++i, at += 8)
                storeDouble(at, f[from + i]);
        }
    };
    std::vector<cSource> sources;
    for (std::size_t c = 0; c < curves; ++c)
        sources.push_back(sourceOf(section, c));
    const cCurvePlotSweepVariable& sweep = section.mSweepVariables.front();
    const std::uint64_t windowBytes =
        mSinglePrecision ? (w * (curves + 1) + 1) * 4 : w * (curves + 1) * 8;
    // Windows of up to 8 MiB at a time, built on several threads.
    const std::uint64_t windows = (count + p - 1) / p;
    const std::uint64_t windowsPerRun =
        std::max<std::uint64_t>(1, (std::uint64_t{8} << 20) / windowBytes);
    for (std::uint64_t run = 0; run < windows; run += windowsPerRun) {
        const std::uint64_t n = std::min(windowsPerRun, windows - run);
        mScratch.resize(static_cast<std::size_t>(n * windowBytes));
        const std::uint64_t least =
            std::max<std::uint64_t>(1, (std::uint64_t{256} << 10) / windowBytes);
        runOverRanges(n, least, [&](unsigned, std::uint64_t from, std::uint64_t to) {
            for (std::uint64_t k = from; k < to; ++k) {
                const std::uint64_t first = (run + k) * p;
                const std::uint64_t b = std::min(p, count - first);
                char* at = mScratch.data() + k * windowBytes;
                storeWord(at, psf_definition);
                storeWord(at + 4, static_cast<std::uint32_t>((p << 16) + b));
                at += 8;
                copy(at, sweep.doubleValues(), sweep.floatValues(), first, b);
                fill(at, w - b);
                for (std::size_t c = 0; c < curves; ++c) {
                    copy(at, sources[c].doubles, sources[c].floats, first, b);
                    fill(at, w - 1 - b + (c + 1 < curves ? 1 : 0));
                }
            }
        });
        put(mScratch.data(), static_cast<std::size_t>(n * windowBytes));
    }
}

void cCurveFileExporterPsfBin::writeRecords(const cCurvePlotDataSection& section,
                                            std::uint64_t count)
{
    const std::size_t curves = section.mVariables.size();
    std::vector<cSource> sources;
    for (std::size_t c = 0; c < curves; ++c)
        sources.push_back(sourceOf(section, c));
    const cCurvePlotSweepVariable& sweep = section.mSweepVariables.front();
    const double* xd = sweep.doubleValues();
    const float* xf = sweep.floatValues();
    const unsigned width = mSinglePrecision ? 4 : 8;
    const auto store = [&](char*& at, double value) {
        if (mSinglePrecision)
            storeFloat(at, value);
        else
            storeDouble(at, value);
        at += width;
    };
    std::uint64_t record = 8 + width;
    for (const cSource& source : sources)
        record += 8 + source.perPoint * width;
    // Records of up to 8 MiB at a time, built on several threads.
    const std::uint64_t pointsPerRun =
        std::max<std::uint64_t>(1, (std::uint64_t{8} << 20) / record);
    for (std::uint64_t first = 0; first < count; first += pointsPerRun) {
        const std::uint64_t last = std::min(count, first + pointsPerRun);
        mScratch.resize(static_cast<std::size_t>((last - first) * record));
        const std::uint64_t least = std::max<std::uint64_t>(1, (std::uint64_t{256} << 10) / record);
        runOverRanges(last - first, least, [&](unsigned, std::uint64_t from, std::uint64_t to) {
            char* at = mScratch.data() + from * record;
            for (std::uint64_t i = first + from; i < first + to; ++i) {
                storeWord(at, psf_definition);
                storeWord(at + 4, mSweepId);
                at += 8;
                store(at, xd != nullptr ? xd[i] : xf[i]);
                for (std::size_t c = 0; c < curves; ++c) {
                    storeWord(at, psf_definition);
                    storeWord(at + 4, mTraceIds[c]);
                    at += 8;
                    const cSource& s = sources[c];
                    for (unsigned j = 0; j < s.perPoint; ++j) {
                        const std::uint64_t k = i * s.perPoint + j;
                        store(at, s.doubles != nullptr ? s.doubles[k] : s.floats[k]);
                    }
                }
            }
        });
        put(mScratch.data(), mScratch.size());
    }
}

void cCurveFileExporterPsfBin::writeEndOfFile()
{
    mTableOfContentsOffset = mPosition + 4;
    putUnsignedReverseAtStreamPosition(mOutput.stream(), mValueSectionEndPosition,
                                       static_cast<std::uint32_t>(mTableOfContentsOffset));
    cPsfBytes b(mPosition);
    b.word(psf_end_of_file);
    const std::uint64_t sections[] = {4, mTypeSectionOffset, mSweepSectionOffset,
                                      mTraceSectionOffset, mValueSectionOffset};
    for (std::uint32_t i = 0; i < 5; ++i) {
        b.word(i);
        b.word(static_cast<std::uint32_t>(sections[i]));
    }
    b.word(0x436C6172);
    b.word(0x69737361);
    b.word(static_cast<std::uint32_t>(mTableOfContentsOffset));
    put(b.bytes().data(), b.bytes().size());
    mFlagEndWritten = true;
}

cCurveFileExporterPsfBinFloat::cCurveFileExporterPsfBinFloat(std::list<std::string>& usedNames,
                                                             cCurveFileExporterPsfLogFile& log)
    : cCurveFileExporterPsfBin(usedNames, log, true)
{}

cCurveFileExporterPsfBinFloat::~cCurveFileExporterPsfBinFloat() = default;

}  // namespace qv3
