// Variable-length numbers, delta-coded double halves, float-or-double values, word pairs
// and PSF values of cCurvePlotParserBin.
#include <bit>
#include <cassert>
#include <cmath>
#include <istream>

#include "base/core/logged_exception.h"
#include "wave_parser/curves/loading/curve_db_support_source.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/loading/curve_plot_parser_bin.h"
#include "wave_parser/curves/model/curve_plot_variable.h"

namespace qv3
{

namespace
{

// What a variable-length type byte announces: the number of big-endian bytes that
// follow, or a small value with no byte; false for a type that is no integer.
bool integerLayout(unsigned char type, unsigned& bytes, std::uint64_t& small)
{
    bytes = 0;
    small = 0;
    if (type >= 16 && type <= 20) {
        bytes = type - 16u;
        return true;
    }
    if (type >= 25 && type <= 30) {
        small = type - 24u;
        return true;
    }
    return false;
}

// Two's complement of the low bytes * 8 bits, widened with its sign.
std::int64_t widen(std::uint64_t value, unsigned bytes)
{
    if (bytes == 0 || bytes >= 8)
        return static_cast<std::int64_t>(value);
    const unsigned shift = 64 - 8 * bytes;
    return static_cast<std::int64_t>(value << shift) >> shift;
}

constexpr unsigned char type_double = 40;

// One variable-length unsigned number over a bit-wise reader's file.
template <class Parser>
std::uint64_t bitWiseVariableLengthUnsigned(Parser& in, unsigned char type)
{
    unsigned bytes = 0;
    std::uint64_t small = 0;
    if (!integerLayout(type, bytes, small))
        return 0;
    return bytes != 0 ? dbSource::readBigEndian(in, bytes) : small;
}

template <class Parser>
std::uint64_t bitWiseVariableLengthUnsigned(Parser& in)
{
    std::uint8_t type = 0;
    dbSource::readByte(in, type);
    return bitWiseVariableLengthUnsigned(in, type);
}

// A real that must be a whole number within [low, high].
bool wholeWithin(double value, double low, double high)
{
    return value >= low && value <= high && std::trunc(value) == value;
}

}  // namespace

// ---- variable-length numbers from a stream --------------------------------------------

bool cCurvePlotParserBin::readVariableLengthUnsigned(std::istream& in, unsigned char type,
                                                     std::uint64_t& value)
{
    unsigned bytes = 0;
    std::uint64_t small = 0;
    if (!integerLayout(type, bytes, small))
        return false;
    if (bytes == 0) {
        value = small;
        return true;
    }
    readWord(in, bytes);
    value = wordBigEndian(bytes);
    return true;
}

bool cCurvePlotParserBin::readVariableLengthUnsigned(std::istream& in, std::uint64_t& value)
{
    readWord(in, 1);
    return readVariableLengthUnsigned(in, scratchWord[0], value);
}

std::uint64_t cCurvePlotParserBin::getVariableLengthUnsigned(std::istream& in, unsigned char type)
{
    std::uint64_t value = 0;
    return readVariableLengthUnsigned(in, type, value) ? value : 0;
}

std::uint64_t cCurvePlotParserBin::getVariableLengthUnsigned(std::istream& in)
{
    readWord(in, 1);
    return getVariableLengthUnsigned(in, scratchWord[0]);
}

bool cCurvePlotParserBin::readVariableLengthUnsignedVector(std::istream& in,
                                                           std::vector<std::uint64_t>& values,
                                                           unsigned n)
{
    values.assign(n, 0);
    for (unsigned i = 0; i < n; ++i) {
        if (!readVariableLengthUnsigned(in, values[i]))
            return false;
    }
    return true;
}

std::int64_t cCurvePlotParserBin::getVariableLengthInt(std::istream& in, unsigned char type)
{
    unsigned bytes = 0;
    std::uint64_t small = 0;
    if (!integerLayout(type, bytes, small))
        return 0;
    if (bytes == 0)
        return static_cast<std::int64_t>(small);
    readWord(in, bytes);
    return widen(wordBigEndian(bytes), bytes);
}

std::int64_t cCurvePlotParserBin::getVariableLengthInt(std::istream& in)
{
    readWord(in, 1);
    return getVariableLengthInt(in, scratchWord[0]);
}

bool cCurvePlotParserBin::readVariableLengthDouble(std::istream& in, unsigned char type,
                                                   double& value)
{
    if (type == type_double) {
        readWord(in, 8);
        value = std::bit_cast<double>(wordBigEndian(8));
        return true;
    }
    unsigned bytes = 0;
    std::uint64_t small = 0;
    if (!integerLayout(type, bytes, small))
        return false;
    value = static_cast<double>(getVariableLengthInt(in, type));
    return true;
}

bool cCurvePlotParserBin::readVariableLengthDouble(std::istream& in, double& value)
{
    readWord(in, 1);
    return readVariableLengthDouble(in, scratchWord[0], value);
}

double cCurvePlotParserBin::getVariableLengthDouble(std::istream& in, unsigned char type)
{
    double value = 0.0;
    return readVariableLengthDouble(in, type, value) ? value : 0.0;
}

double cCurvePlotParserBin::getVariableLengthDouble(std::istream& in)
{
    readWord(in, 1);
    return getVariableLengthDouble(in, scratchWord[0]);
}

// ---- over a bit-wise reader ---------------------------------------------------------------

std::uint64_t cCurvePlotParserBin::getVariableLengthUnsigned(cBitWiseParser<cQvBinFile>& in,
                                                             unsigned char type)
{
    return bitWiseVariableLengthUnsigned(in, type);
}

std::uint64_t cCurvePlotParserBin::getVariableLengthUnsigned(cBitWiseParser<cQvBinFile>& in)
{
    return bitWiseVariableLengthUnsigned(in);
}

std::uint64_t cCurvePlotParserBin::getVariableLengthUnsigned(cBitWiseParser<cQvMemoryFile>& in,
                                                             unsigned char type)
{
    return bitWiseVariableLengthUnsigned(in, type);
}

std::uint64_t cCurvePlotParserBin::getVariableLengthUnsigned(cBitWiseParser<cQvMemoryFile>& in)
{
    return bitWiseVariableLengthUnsigned(in);
}

// ---- from a byte cursor -------------------------------------------------------------------

bool cCurvePlotParserBin::readVariableLengthUnsigned(const char** cursor,
                                                     std::uint64_t& value) const
{
    unsigned bytes = 0;
    std::uint64_t small = 0;
    const char* at = *cursor;
    if (!integerLayout(static_cast<unsigned char>(*at), bytes, small))
        return false;
    ++at;
    value = small;
    for (unsigned i = 0; i < bytes; ++i)
        value = (value << 8) | static_cast<unsigned char>(*at++);
    *cursor = at;
    return true;
}

namespace
{

// Applies one coded half to the state; false (state untouched, cursor past the type byte)
// for a type outside 16 to 20.
bool updateState(const char** cursor, std::vector<char>& state, bool highHalf)
{
    assert(state.size() >= 4 && "the caller keeps a state of 4 bytes");
    const auto type = static_cast<unsigned char>(*(*cursor)++);
    if (type < 16 || type > 20 || state.size() < 4)
        return false;
    const unsigned n = type - 16u;
    for (unsigned i = 4 - n; i < 4; ++i) {
        const auto byte = static_cast<unsigned char>(*(*cursor)++);
        const auto old = static_cast<unsigned char>(state[i]);
        state[i] = static_cast<char>(highHalf ? old + byte + 1 : byte - old);
    }
    return true;
}

std::uint64_t stateWord(const std::vector<char>& state)
{
    std::uint64_t word = 0;
    for (unsigned i = 0; i < 4; ++i)
        word = (word << 8) | static_cast<unsigned char>(state[i]);
    return word;
}

}  // namespace

bool cCurvePlotParserBin::readCompressedReverseVariableSizeFirst4BytesDouble(
    const char** cursor, double& value, std::vector<char>& state) const
{
    if (!updateState(cursor, state, true))
        return false;
    value = std::bit_cast<double>(stateWord(state) << 32);
    return true;
}

bool cCurvePlotParserBin::readCompressedReverseVariableSizeSecond4BytesDouble(
    const char** cursor, double& value, std::vector<char>& state) const
{
    if (!updateState(cursor, state, false))
        return false;
    const std::uint64_t high = std::bit_cast<std::uint64_t>(value) & 0xFFFFFFFF00000000ULL;
    value = std::bit_cast<double>(high | stateWord(state));
    return true;
}

// ---- float-or-double values -----------------------------------------------------------------

double cCurvePlotParserBin::getDoubleOrFloat(std::istream& in)
{
    if (singlePrecision)
        return getFloat(in);
    return getDouble(in);
}

double cCurvePlotParserBin::getDoubleOrFloatReverse(std::istream& in)
{
    if (singlePrecision)
        return getFloatReverse(in);
    return getDoubleReverse(in);
}

double cCurvePlotParserBin::getDoubleOrFloatEventuallyReverse(std::istream& in)
{
    return reverseByteOrder ? getDoubleOrFloatReverse(in) : getDoubleOrFloat(in);
}

namespace
{

constexpr const char* not_an_integer = "this is not an integer value";

std::int32_t castInt(double value)
{
    if (!wholeWithin(value, -2147483648.0, 2147483647.0))
        throw cLoggedException(not_an_integer);
    return static_cast<std::int32_t>(value);
}

std::uint32_t castUnsigned(double value)
{
    if (!wholeWithin(value, 0.0, 4294967295.0))
        throw cLoggedException(not_an_integer);
    return static_cast<std::uint32_t>(value);
}

}  // namespace

std::int32_t cCurvePlotParserBin::getDoubleOrFloatCastedInt(std::istream& in)
{
    return castInt(getDoubleOrFloat(in));
}

std::uint32_t cCurvePlotParserBin::getDoubleOrFloatCastedUnsigned(std::istream& in)
{
    return castUnsigned(getDoubleOrFloat(in));
}

std::int32_t cCurvePlotParserBin::getDoubleOrFloatEventuallyReverseCastedInt(std::istream& in)
{
    return castInt(getDoubleOrFloatEventuallyReverse(in));
}

std::uint32_t cCurvePlotParserBin::getDoubleOrFloatEventuallyReverseCastedUnsigned(std::istream& in)
{
    return castUnsigned(getDoubleOrFloatEventuallyReverse(in));
}

bool cCurvePlotParserBin::getDoubleOrFloatEventuallyReverseCastedUnsigned(std::istream& in,
                                                                          unsigned& number,
                                                                          double& value)
{
    value = getDoubleOrFloatEventuallyReverse(in);
    if (!wholeWithin(value, 0.0, 4294967295.0))
        return false;
    number = static_cast<unsigned>(value);
    return true;
}

bool cCurvePlotParserBin::peekDoubleOrFloatEventuallyReverseCastedUnsigned(std::istream& in,
                                                                           unsigned& number)
{
    const std::uint64_t start = streamPosition;
    const bool wasGood = in.good();
    double value = 0.0;
    const bool whole = getDoubleOrFloatEventuallyReverseCastedUnsigned(in, number, value);
    // A peek that ran into the end of the file must not leave the stream failed.
    if (wasGood)
        in.clear();
    setStreamPosition(in, start);
    return whole;
}

void cCurvePlotParserBin::getPairOfUnsignedEventuallyReverse(std::istream& in, unsigned& first,
                                                             unsigned& second)
{
    readWord(in, 8);
    if (reverseByteOrder) {
        const std::uint64_t word = wordBigEndian(8);
        first = static_cast<unsigned>(word);
        second = static_cast<unsigned>(word >> 32);
    } else {
        const std::uint64_t word = wordLittleEndian(8);
        first = static_cast<unsigned>(word);
        second = static_cast<unsigned>(word >> 32);
    }
}

// ---- PSF values ---------------------------------------------------------------------------------

namespace
{

using curvePlotProperties::data_type;

}  // namespace

bool cCurvePlotParserBin::parseOneValueForOneVariablePsf(std::istream& in,
                                                         cCurvePlotVariable& curve, int count)
{
    return parseOneValueForOneVariablePsf(in, curve, count, curve.getDataType());
}

bool cCurvePlotParserBin::parseOneValueForOneVariablePsf(std::istream& in,
                                                         cCurvePlotVariable& curve, int count,
                                                         data_type type)
{
    using namespace curvePlotProperties;
    auto bigEndian = [&](unsigned bytes) {
        readWord(in, bytes);
        return wordBigEndian(bytes);
    };
    auto readVector = [&](auto element) {
        using T = decltype(element);
        if (count == -1)
            return false;
        std::vector<T> values;
        for (int i = 0; i < count; ++i) {
            const std::uint64_t word = bigEndian(sizeof(T));
            // Elements that did not arrive are no data; the vector only grows with what
            // the file holds.
            if (!in)
                return false;
            if constexpr (sizeof(T) == 4)
                values.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(word)));
            else
                values.push_back(std::bit_cast<double>(word));
        }
        curve.pushBackValueVector(values);
        return true;
    };

    switch (type) {
    case data_string: {
        std::string text;
        if (!parseStringPsf(in, text))
            text.clear();
        curve.pushBackStringValue(text);
        return true;
    }
    case data_int_8:
        curve.pushBackValue(static_cast<std::int8_t>(bigEndian(1)));
        return true;
    case data_uint_8:
        curve.pushBackValue(static_cast<std::uint8_t>(bigEndian(1)));
        return true;
    case data_int_16:
        curve.pushBackValue(static_cast<std::int16_t>(bigEndian(2)));
        return true;
    case data_uint_16:
        curve.pushBackValue(static_cast<std::uint16_t>(bigEndian(2)));
        return true;
    case data_int_32:
        curve.pushBackValue(static_cast<std::int32_t>(bigEndian(4)));
        return true;
    case data_uint_32:
        curve.pushBackValue(static_cast<std::uint32_t>(bigEndian(4)));
        return true;
    case data_int_64:
        curve.pushBackValue(static_cast<std::int64_t>(widen(bigEndian(4), 4)));
        return true;
    case data_uint_64:
        curve.pushBackValue(static_cast<std::uint64_t>(bigEndian(4)));
        return true;
    case data_float:
        curve.pushBackValue(std::bit_cast<float>(static_cast<std::uint32_t>(bigEndian(4))));
        return true;
    case data_double:
        curve.pushBackValue(std::bit_cast<double>(bigEndian(8)));
        return true;
    case data_float_complex: {
        const float re = std::bit_cast<float>(static_cast<std::uint32_t>(bigEndian(4)));
        const float im = std::bit_cast<float>(static_cast<std::uint32_t>(bigEndian(4)));
        curve.pushBackValue(float_complex(re, im));
        return true;
    }
    case data_double_complex: {
        const double re = std::bit_cast<double>(bigEndian(8));
        const double im = std::bit_cast<double>(bigEndian(8));
        curve.pushBackValue(double_complex(re, im));
        return true;
    }
    case data_float_vector:
        return readVector(float{});
    case data_double_vector:
        return readVector(double{});
    case data_string_vector: {
        std::vector<std::string> texts;
        if (count == -1) {
            if (!parseStringVectorPsf(in, texts))
                return false;
        } else {
            for (int i = 0; i < count; ++i) {
                std::string text;
                if (!parseStringPsf(in, text))
                    text.clear();
                texts.push_back(std::move(text));
            }
        }
        curve.pushBackStringVector(texts);
        return true;
    }
    case data_struct_scalar: {
        const std::uint64_t records = curve.getNumberOfValues();
        if (const cCurvePlotDataType* structType = curve.getType()) {
            for (const cCurvePlotDataType* field : structType->mSubTypes) {
                // The fields are those of the curve's own type: a struct inside would
                // read the same fields again without end.
                if (field == nullptr || field->mDataType == data_struct_scalar ||
                    !parseOneValueForOneVariablePsf(in, curve, 0, field->mDataType))
                    return false;
            }
        }
        curve.nbOfValues = records + 1;
        return true;
    }
    default:
        return false;
    }
}

}  // namespace qv3
