// SPICE3 raw reader, binary values: byte order and precision found from the data, the point
// count from the length of the data, and the locations of the values of every curve.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#include "base/buffers/qv_byte_swap.h"
#include "base/text/qv_string.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/loading/file_db_support.h"
#include "wave_parser/readers/nutmeg/curve_plot_parser_nutmeg_base.h"

namespace qv3
{
namespace curvePlotParserNutmeg
{

namespace
{

namespace kinds = fileDbSupport;
namespace codes = curvePlotProperties;

// Records sampled per hypothesis, and values examined per record beside the x value.
constexpr std::uint64_t sampledRecords = 20;
constexpr std::uint64_t examinedValues = 64;

// A value stored in the file's byte order, read back.
double decode(const unsigned char* bytes, unsigned width, bool bigEndian)
{
    const bool swap = bigEndian == (std::endian::native == std::endian::little);
    if (width == 8) {
        double value;
        std::memcpy(&value, bytes, 8);
        return swap ? qv_byte_swap(value) : value;
    }
    float value;
    std::memcpy(&value, bytes, 4);
    return static_cast<double>(swap ? qv_byte_swap(value) : value);
}

// Evidence that a value was read in the right byte order and precision: zero, and
// magnitudes that simulators produce; NaN, infinities and extreme magnitudes give nothing.
unsigned plausibility(double value)
{
    if (value == 0.0)
        return 2;
    const double magnitude = std::fabs(value);
    if (!(magnitude > 1e-100 && magnitude < 1e100))
        return 0;
    return magnitude > 1e-15 && magnitude < 1e15 ? 2 : 1;
}

// Header keywords that begin a plot, in lower case.
constexpr std::array<std::string_view, 9> plotHeaderKeywords = {
    "title",      "date",    "plotname", "flags", "no. variables",
    "no. points", "command", "option",   "offset"};

bool isPlotHeaderKeyword(std::string_view keyword)
{
    return std::find(plotHeaderKeywords.begin(), plotHeaderKeywords.end(), keyword) !=
           plotHeaderKeywords.end();
}

// The start of such a keyword: a file cut inside the next plot's first header line.
bool isPlotHeaderKeywordStart(std::string_view keyword)
{
    return std::any_of(plotHeaderKeywords.begin(), plotHeaderKeywords.end(),
                       [&](std::string_view word) { return word.starts_with(keyword); });
}

}  // namespace

unsigned cBase::analyseBinaryData(const cByteSource& source, std::uint64_t from, std::uint64_t to,
                                  bool reversed, bool doublePrecision) const
{
    const std::uint64_t stride = computeStride(doublePrecision);
    if (stride == 0 || to <= from)
        return 0;
    const std::uint64_t points = mNbOfPoints;
    const std::uint64_t fit = (to - from) / stride;
    const std::uint64_t samples = std::min({points, sampledRecords, fit});
    // Data that hold at most nine tenths of the points are no evidence.
    if (!(static_cast<unsigned __int128>(fit) * 10 > static_cast<unsigned __int128>(points) * 9))
        return 0;
    unsigned score = fit == points ? 10 : 0;

    // Where value i (from 1) of a record lies and how wide one part of it is.
    const unsigned width = doublePrecision ? 8 : 4;
    const unsigned parts = mFlagComplexData ? 2 : 1;
    const std::uint64_t values =
        std::min<std::uint64_t>(mNbOfVariables > 0 ? mNbOfVariables - 1 : 0, examinedValues);
    const std::uint64_t firstValue = mFlagComplexData ? 16 : 8;
    const std::uint64_t bytes =
        std::min<std::uint64_t>(stride, firstValue + values * width * parts);
    std::vector<unsigned char> record(static_cast<std::size_t>(bytes));

    unsigned upward = 0;
    unsigned downward = 0;
    unsigned others = 0;
    double previous = 0.0;
    for (std::uint64_t k = 0; k < samples; ++k) {
        if (!source.read(from + k * stride, static_cast<unsigned>(bytes), record.data()))
            break;
        // The x value is a double at every precision.
        const double x = decode(record.data(), 8, reversed);
        const unsigned evidence = plausibility(x);
        // An x axis counts when it runs one way, up (time, frequency) or down (a falling sweep).
        if (k == 0 || x > previous)
            upward += evidence;
        if (k == 0 || x < previous)
            downward += evidence;
        previous = x;
        for (std::uint64_t i = 0; i < values; ++i) {
            for (unsigned part = 0; part < parts; ++part) {
                const std::uint64_t at = firstValue + (i * parts + part) * width;
                if (at + width <= bytes)
                    others += plausibility(decode(record.data() + at, width, reversed));
            }
        }
    }
    return score + std::max(upward, downward) + others;
}

bool cBase::checkHeaderStartsAt(const cByteSource& source, std::uint64_t position, bool cutHeader)
{
    const std::uint64_t size = source.size();
    if (position >= size)
        return false;
    unsigned char bytes[64];
    const unsigned n =
        static_cast<unsigned>(std::min<std::uint64_t>(sizeof bytes, size - position));
    if (!source.read(position, n, bytes))
        return false;
    std::string keyword;
    unsigned i = 0;
    while (i < n && (bytes[i] == ' ' || bytes[i] == '\t'))
        ++i;
    for (; i < n && bytes[i] != ':'; ++i) {
        if (bytes[i] != '\t' && (bytes[i] < 0x20 || bytes[i] > 0x7e))
            return false;
        keyword.push_back(static_cast<char>(bytes[i]));
    }
    const bool cut = cutHeader && i == n && position + n == size;
    if (i == n && !cut)
        return false;
    qvString::trim(keyword);
    qvString::to_lower(keyword);
    // The input ends inside the keyword: the header of a plot cut short (that plot then
    // fails on its own) when the text begins a keyword.
    if (cut)
        return !keyword.empty() && isPlotHeaderKeywordStart(keyword);
    return isPlotHeaderKeyword(keyword);
}

bool cBase::checkBlockEndsAt(const cByteSource& source, std::uint64_t position, bool cutHeader)
{
    const std::uint64_t size = source.size();
    // White space a writer may leave after its values, within reason.
    for (unsigned skipped = 0; skipped < 64 && position < size; ++skipped, ++position) {
        unsigned char byte = 0;
        if (!source.read(position, 1, &byte))
            return false;
        if (byte != ' ' && byte != '\t' && byte != '\r' && byte != '\n')
            return checkHeaderStartsAt(source, position, cutHeader);
    }
    return position == size;
}

bool cBase::checkBinaryBlockEnd(const cByteSource& source, std::uint64_t start)
{
    if (!mFlagPointCountGiven)
        return true;
    const std::uint64_t size = source.size();
    const std::uint64_t stride = computeStride(mFlagDoublePrecision);
    const std::uint64_t end = saturatingSum(start, saturatingProduct(mNbOfPoints, stride));
    if (end <= size && checkBlockEndsAt(source, end, mFlagDoublePrecision))
        return true;
    // Too short for the block found, or for a block of doubles: the file was cut.
    const std::uint64_t doubleStride = computeStride(true);
    const std::uint64_t doubleEnd =
        saturatingSum(start, saturatingProduct(mNbOfPoints, doubleStride));
    if (end > size || doubleEnd > size) {
        const std::uint64_t used = end > size ? stride : doubleStride;
        const std::uint64_t held = used == 0 || size < start ? 0 : (size - start) / used;
        noclMsg("Nutmeg Parser : the file ends after " + std::to_string(held) + " of " +
                std::to_string(mNbOfPoints) + " points.");
    } else {
        noclMsg("Nutmeg Parser : the binary values end neither at the end of the file nor at "
                "the next plot.");
    }
    return false;
}

bool cBase::estimateEndianness(cFileDbSupport& fileSupport, const cByteSource& source,
                               std::uint64_t from, std::uint64_t to)
{
    fileSupport.initDbSupport(kinds::db_nutmeg_binary);
    // A declared count whose block, at one precision only, ends where the file or the next
    // plot begins decides the precision; the scores then only choose the byte order.
    bool fitsDouble = false;
    bool fitsSingle = false;
    if (mFlagPointCountGiven) {
        for (const bool precision : {true, false}) {
            const std::uint64_t end =
                saturatingSum(from, saturatingProduct(mNbOfPoints, computeStride(precision)));
            const bool fits = end <= source.size() && checkBlockEndsAt(source, end, precision);
            (precision ? fitsDouble : fitsSingle) = fits;
        }
    }
    struct cHypothesis
    {
        bool bigEndian;
        bool doublePrecision;
        db_type kind;
    };
    // In the order that wins a tie.
    static constexpr std::array<cHypothesis, 4> hypotheses = {
        cHypothesis{false, true, kinds::db_nutmeg_binary_double},
        cHypothesis{true, true, kinds::db_nutmeg_binary_double_big_endian},
        cHypothesis{false, false, kinds::db_nutmeg_binary_float},
        cHypothesis{true, false, kinds::db_nutmeg_binary_float_big_endian}};
    const bool onePrecision =
        fitsDouble != fitsSingle || computeStride(true) == computeStride(false);
    const bool precisionKnown = onePrecision && (fitsDouble || fitsSingle);
    unsigned best = 0;
    const cHypothesis* chosen = &hypotheses[0];
    bool first = true;
    for (const cHypothesis& h : hypotheses) {
        if (precisionKnown && h.doublePrecision != fitsDouble)
            continue;
        const unsigned score = analyseBinaryData(source, from, to, h.bigEndian, h.doublePrecision);
        if (first || score > best) {
            best = score;
            chosen = &h;
            first = false;
        }
    }
    fileSupport.initDbSupport(chosen->kind);
    mFlagDoublePrecision = chosen->doublePrecision;
    return precisionKnown || best > 0;
}

void cBase::esimateNbOfPoints(const cByteSource& source, std::uint64_t from, std::uint64_t to)
{
    if (from >= to || mNbOfVariables == 0 || mDataSection == nullptr ||
        mDataSection->mDbSupport == nullptr)
        return;
    cFileDbSupport& fileSupport = *mDataSection->mDbSupport;
    if (checkEndiannessIsOk(fileSupport.mDbType)) {
        mNbOfPoints = (to - from) / computeStride(mFlagDoublePrecision);
        return;
    }
    mNbOfPoints = (to - from) / computeStride(true);
    if (estimateEndianness(fileSupport, source, from, to)) {
        mNbOfPoints = (to - from) / computeStride(mFlagDoublePrecision);
    } else {
        mNbOfPoints = 0;
        fileSupport.initDbSupport(kinds::db_nutmeg_binary);
    }
}

void cBase::createDbData(std::uint64_t start)
{
    cCurvePlotDataSection& section = *mDataSection;
    const std::uint64_t stride = computeStride(mFlagDoublePrecision);
    auto locate = [&](cCurvePlotVariable& variable, std::uint64_t offset) {
        variable.clearDbSupport(false);
        variable.addDbEntry(saturatingSum(start, offset), stride);
        variable.setDbSize(mNbOfPoints);
        variable.setFlagMustClose(false);
        variable.clearValues();
    };
    if (!section.mSweepVariables.empty())
        locate(section.mSweepVariables.back(), 0);
    for (std::size_t i = 1; i < mReloadFillOrder.size(); ++i) {
        cCurvePlotVariable& curve = section.mVariables[mReloadFillOrder[i]];
        const cCurvePlotDataType* type = curve.getType();
        // A curve of a real-valued unit in a complex plot reads the real part of its pair.
        const bool complex = type != nullptr && type->flagComplex();
        const codes::data_type code =
            mFlagDoublePrecision ? (complex ? codes::data_double_complex : codes::data_double)
                                 : (complex ? codes::data_float_complex : codes::data_float);
        if (type != nullptr)
            curve.setType(mDataFile.addType(type->mStringUnit, code, type->mUnit));
        const std::uint64_t offset = mFlagDoublePrecision
                                         ? (mFlagComplexData ? 16 * i : 8 * i)
                                         : (mFlagComplexData ? 16 + 8 * (i - 1) : 8 + 4 * (i - 1));
        locate(curve, offset);
    }
}

}  // namespace curvePlotParserNutmeg
}  // namespace qv3
