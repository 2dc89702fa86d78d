// Fuzz target: the block readers of curve value locations over arbitrary file contents and
// arbitrary entries, through either parser, the strided loads of the typed load operations
// (one curve, and three in one pass), and the PSF value reader over arbitrary bytes.
// Input: reader (1 byte), flags (1 byte: bit 0 stream parser, bit 1 a kind-1 WDB file, the
// rest a stored or requested code; for the strided loads its low 2 bits pick float, double,
// float complex or double complex and the others the kind), number of entries (1 byte, low 4 bits),
// value count (2 bytes, little-endian), the entries (16 bytes each: position and size,
// little-endian), then the file's bytes. Destinations hold exactly the value count, so
// the sanitizers see any store past it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "parsers/base/bit_wise_parser.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/loading/file_db_support.h"
#include "wave_parser/curves/types/int128.h"

namespace
{

using qv3::cCurvePlotVariable;
using qv3::double_complex;
using qv3::float_complex;
namespace codes = qv3::curvePlotProperties;

constexpr unsigned readers = 34;

std::uint64_t little(const std::uint8_t* bytes, unsigned n)
{
    std::uint64_t value = 0;
    for (unsigned i = n; i-- > 0;)
        value = (value << 8) | bytes[i];
    return value;
}

// A buffer of exactly count values of T.
template <typename T>
T* values(cCurvePlotVariable& curve, std::uint64_t count)
{
    curve.elementSize = sizeof(T);
    curve.resize(count);
    return reinterpret_cast<T*>(curve.getBuffer());
}

// Runs use with the parser installed as the data file's handle, as an opened file has it.
void withFileHandle(qv3::cFileDbSupport& file, qv3::cBitWiseParser<qv3::cQvMemoryFile>& p,
                    const std::function<void()>& use)
{
    file.mMemoryFile = std::make_unique<qv3::cBitWiseParser<qv3::cQvMemoryFile>>();
    file.mMemoryFile->data = p.data;
    file.mMemoryFile->size = p.size;
    use();
    file.mMemoryFile->data = nullptr;
    file.mMemoryFile->size = 0;
    file.mMemoryFile.reset();
}

void withFileHandle(qv3::cFileDbSupport& file, qv3::cBitWiseParser<qv3::cQvBinFile>& p,
                    const std::function<void()>& use)
{
    file.mBinaryFile = std::make_unique<qv3::cBitWiseParser<qv3::cQvBinFile>>();
    file.mBinaryFile->stream = p.stream;
    file.mBinaryFile->fileSize = p.fileSize;
    use();
    file.mBinaryFile->stream = nullptr;  // closed by its owner
    file.mBinaryFile.reset();
}

// Strided values through the typed load operations: a curve of the type and kind the code
// picks (its buffer exactly the value count), alone or with two more whose first values lie
// at the second and third entries' positions, read in one pass.
template <class Parser>
void runStrided(bool together, unsigned code, cCurvePlotVariable& curve, Parser& p)
{
    static const qv3::cCurvePlotDataType types[4] = {
        {"f", codes::data_float, qv3::curvePlotDataType::unit_volt},
        {"d", codes::data_double, qv3::curvePlotDataType::unit_volt},
        {"fc", codes::data_float_complex, qv3::curvePlotDataType::unit_volt},
        {"dc", codes::data_double_complex, qv3::curvePlotDataType::unit_volt}};
    constexpr qv3::fileDbSupport::db_type kinds[] = {
        qv3::fileDbSupport::db_nutmeg_binary_double,
        qv3::fileDbSupport::db_nutmeg_binary_double_big_endian,
        qv3::fileDbSupport::db_nutmeg_binary_float,
        qv3::fileDbSupport::db_nutmeg_binary_float_big_endian,
        qv3::fileDbSupport::db_cou_strided_double,
        qv3::fileDbSupport::db_cou_strided_double_big_endian,
        qv3::fileDbSupport::db_cou_strided_float,
        qv3::fileDbSupport::db_cou_strided_float_big_endian,
        qv3::fileDbSupport::db_tmf};
    const qv3::cCurvePlotDataType& type = types[code & 3];
    std::vector<cCurvePlotVariable> curves(1, curve);
    if (together) {
        for (std::size_t e = 1; e < 3 && e < curve.mDbOffsets.size(); ++e) {
            curves.push_back(curve);
            curves.back().mDbOffsets = {curve.mDbOffsets[e]};
            curves.back().mDbSizes = {curve.mDbSizes[0]};
        }
    }
    std::vector<cCurvePlotVariable*> all;
    for (cCurvePlotVariable& c : curves) {
        c.mDataType = &type;
        c.mLocalDbType = kinds[(code >> 2) % 9];
        c.elementSize = type.getDataSize();
        c.resize(c.getDbSize());
        all.push_back(&c);
    }
    withFileHandle(*curve.mFileDbSupport, p, [&]() {
        if (!together) {
            bool arrival = false;
            static_cast<void>(curves[0].loadDataFromDbByStorageCode(arrival));
            return;
        }
        std::vector<qv3::returnCode> results;
        std::vector<char> arrivals;
        cCurvePlotVariable::loadDataFromDbTogether(all, results, arrivals);
    });
}

template <class Parser>
void run(unsigned reader, unsigned code, cCurvePlotVariable& curve, Parser& p,
         const std::string& contents)
{
    const std::uint64_t n = curve.getDbSize();
    const auto requested = static_cast<codes::data_type>(code);
    cCurvePlotVariable y;
    switch (reader) {
    case 0:
        static_cast<void>(curve.getBlockOfDataAny(p, values<double>(curve, n)));
        break;
    case 1: {
        double* x = values<double>(curve, n);
        static_cast<void>(curve.getBlockOfDataDoubleParameterized(p, x, values<double>(y, n)));
        break;
    }
    case 2:
        static_cast<void>(curve.getSeveralMultiFileBlocksOfDataReverse(p, values<float>(curve, n)));
        break;
    case 3:
        static_cast<void>(curve.loadDataFromTdmsDb(p, values<double>(curve, n), requested));
        break;
    case 4:
        static_cast<void>(curve.loadDataFromTdmsDb(p, values<std::int16_t>(curve, n), requested));
        break;
    case 5:
        static_cast<void>(
            curve.loadDataFromTdmsDbBigEndian(p, values<double>(curve, n), requested));
        break;
    case 6:
        static_cast<void>(curve.loadDataFromTdmsDb(p, values<double_complex>(curve, n), requested));
        break;
    case 7:
        static_cast<void>(curve.loadDataFromTdmsDb(p, values<float_complex>(curve, n), requested));
        break;
    case 8:
        static_cast<void>(curve.loadDataFromTdmsDbInt128(p, values<qv3::cInt128>(curve, n)));
        break;
    case 9:
        static_cast<void>(
            curve.loadDataFromTdmsDbInt128BigEndian(p, values<qv3::cInt128>(curve, n)));
        break;
    case 10:
        static_cast<void>(curve.loadDataFromTdmsDbString(p, curve, (code & 1) != 0));
        for (std::uint64_t i = 0; i < curve.getNumberOfValues(); ++i)
            static_cast<void>(curve.getUint32StringValue(i));
        break;
    case 11:
        static_cast<void>(curve.getBlockOfData(p, values<std::int8_t>(curve, n),
                                               static_cast<std::uint32_t>(n), requested));
        break;
    case 12:
        static_cast<void>(curve.loadDataFromWdbDb(p, values<double>(curve, n)));
        break;
    case 13:
        static_cast<void>(curve.loadDataFromWdbDb(p, values<double_complex>(curve, n)));
        break;
    case 14:
        static_cast<void>(curve.loadDataFromWdb15Db(p, values<float>(curve, n)));
        break;
    case 15:
        static_cast<void>(curve.loadDataFromWdb19Db(p, values<float>(curve, n)));
        break;
    case 16:
        static_cast<void>(curve.loadDataFromWdb15Db(p, values<double>(curve, n)));
        break;
    case 17:
        static_cast<void>(curve.loadDataFromWdb15Db(p, values<double_complex>(curve, n)));
        break;
    case 18:
        static_cast<void>(curve.loadDataFromWdb15DbSmithChart(p, values<double>(curve, 3 * n)));
        break;
    case 19: {
        double* x = values<double>(curve, n);
        static_cast<void>(curve.loadDataFromWdb15Db(p, x, values<double_complex>(y, n)));
        break;
    }
    case 20: {
        double* x = values<double>(curve, n);
        static_cast<void>(curve.loadDataFromWdb15Db(p, x, values<std::uint8_t>(y, n)));
        break;
    }
    case 21: {
        double* x = values<double>(curve, n);
        static_cast<void>(curve.loadDataFromWdb15Db(p, x, values<double>(y, n)));
        break;
    }
    case 22:
        static_cast<void>(curve.loadDataFromTr0Bin(p, values<double>(curve, n)));
        break;
    case 23:
        static_cast<void>(curve.loadDataFromTr0BinComplex(p, values<float>(curve, 2 * n)));
        break;
    case 24:
        static_cast<void>(curve.loadDataFromCou47DbLittle(p, values<float>(curve, n)));
        break;
    case 25:
        static_cast<void>(curve.loadDataFromCou47DbBig(p, values<double>(curve, n)));
        break;
    case 26:
        static_cast<void>(curve.loadDataFromWdfSweepFloat(p, values<float>(curve, n)));
        break;
    case 27:
        static_cast<void>(
            curve.loadDataFromWdb15DbCompressed(p, contents.size(), values<float>(curve, n), n));
        break;
    case 28:
        static_cast<void>(curve.loadDataFromWdb15DbDoubleSection(p, contents.size(),
                                                                 values<double>(curve, n), n));
        break;
    case 29:
        static_cast<void>(curve.loadDataFromWdb15DbCharSection(
            p, contents.size(), values<std::uint8_t>(curve, n), n, 1));
        break;
    case 32:
    case 33:
        runStrided(reader == 33, code, curve, p);
        break;
    case 30: {
        std::uint64_t count = 0;
        codes::data_type type = codes::data_unclear;
        static_cast<void>(curve.loadDataFromWdbDbHeaderCommon(p, count, type, contents.size()));
        break;
    }
    default: {
        // PSF values of a type from the flags, count from the value count.
        std::istringstream in(contents, std::ios::in | std::ios::binary);
        const qv3::cCurvePlotDataType field("f", codes::data_int_16,
                                            qv3::curvePlotDataType::unit_undefined);
        qv3::cCurvePlotDataType type("v", requested, qv3::curvePlotDataType::unit_undefined);
        type.pushBackSubType(const_cast<qv3::cCurvePlotDataType*>(&field));
        cCurvePlotVariable psf(nullptr, &type, "v");
        psf.allowGrowth = true;
        for (int i = 0; i < 4 && in; ++i)
            static_cast<void>(psf.parseOneValueForOneVariablePsf(in, psf, static_cast<int>(n) - 1));
        break;
    }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 5)
        return 0;
    const unsigned reader = data[0] % readers;
    const unsigned flags = data[1];
    const unsigned entries = data[2] & 15;
    const std::uint64_t count = little(data + 3, 2) % 4097;
    std::size_t at = 5;
    if (size < at + 16 * entries)
        return 0;

    qv3::cFileDbSupport file("unused", (flags & 2) != 0 ? qv3::fileDbSupport::db_wdb
                                                        : qv3::fileDbSupport::db_wdb15);
    cCurvePlotVariable curve(&file, nullptr, "v");
    curve.setDbSize(count);
    for (unsigned e = 0; e < entries; ++e, at += 16) {
        curve.addDbEntry(little(data + at, 8), little(data + at + 8, 8));
        // Entries after the first two also make the TR0 block table.
        if (e >= 2) {
            file.mBlockTable.push_back(curve.mDbOffsets.back());
            file.mBlockTable.push_back(curve.mDbSizes.back());
        }
    }
    const std::string contents(reinterpret_cast<const char*>(data + at), size - at);
    const unsigned code = flags >> 2;

    if ((flags & 1) == 0) {
        // The contents in a block of their own size, so that the sanitizers see any read
        // past them.
        const std::vector<char> mapped(contents.begin(), contents.end());
        qv3::cBitWiseParser<qv3::cQvMemoryFile> parser;
        parser.data = mapped.data();
        parser.size = mapped.size();
        run(reader, code, curve, parser, contents);
        parser.data = nullptr;
        parser.size = 0;
    } else {
        // fmemopen refuses an empty buffer: an empty file is a stream over one byte whose
        // recorded size is 0.
        std::string buffer = contents.empty() ? std::string(1, '\0') : contents;
        qv3::cBitWiseParser<qv3::cQvBinFile> parser;
        parser.stream = ::fmemopen(buffer.data(), buffer.size(), "rb");
        if (parser.stream == nullptr)
            return 0;
        parser.fileSize = contents.size();
        run(reader, code, curve, parser, contents);
        parser.closeFile();
    }
    return 0;
}
