// Typed load operations of cCurveDbSupport: the choice of the block reader by file kind and
// storage, the strided layouts (one value per record, alone or several curves in one pass)
// and the generated sweep.
#include <algorithm>
#include <exception>
#include <tuple>
#include <vector>

#include "base/threads/qv_parallel_work.h"
#include "wave_parser/curves/loading/curve_db_support.h"
#include "wave_parser/curves/loading/curve_db_support_source.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/loading/file_db_support.h"
#include "wave_parser/curves/types/int128.h"
#include "wave_parser/sst2/sst2_file_data.h"

namespace qv3
{

using namespace dbSource;

namespace
{

namespace kinds = fileDbSupport;

// The element a dense operation stores.
enum class valueForm
{
    floats,
    doubles,
    floatComplex,
    doubleComplex
};

// Whether the kind stores the form as strided values, with the width of one value and its
// byte order (reversed: big-endian in the file, each part of a complex value by itself).
bool stridedLayout(valueForm form, fileDbSupport::db_type kind, unsigned& width, bool& reversed)
{
    reversed = false;
    switch (form) {
    case valueForm::floats:
        width = 4;
        switch (kind) {
        case kinds::db_nutmeg_binary_double:
        case kinds::db_nutmeg_binary_float:
        case kinds::db_cou_strided_float:
            return true;
        case kinds::db_nutmeg_binary_double_big_endian:
        case kinds::db_nutmeg_binary_float_big_endian:
        case kinds::db_cou_strided_float_big_endian:
            reversed = true;
            return true;
        default:
            return false;
        }
    case valueForm::doubles:
        width = 8;
        switch (kind) {
        case kinds::db_nutmeg_binary_double:
        case kinds::db_nutmeg_binary_float:
        case kinds::db_cou_strided_double:
        case kinds::db_tmf:
            return true;
        case kinds::db_nutmeg_binary_double_big_endian:
        case kinds::db_nutmeg_binary_float_big_endian:
        case kinds::db_cou_strided_double_big_endian:
            reversed = true;
            return true;
        default:
            return false;
        }
    case valueForm::floatComplex:
        width = 8;
        switch (kind) {
        case kinds::db_nutmeg_binary_double:
        case kinds::db_nutmeg_binary_float:
            return true;
        case kinds::db_nutmeg_binary_float_big_endian:
            reversed = true;
            return true;
        default:
            return false;
        }
    case valueForm::doubleComplex:
        width = 16;
        switch (kind) {
        case kinds::db_nutmeg_binary_double:
        case kinds::db_nutmeg_binary_float:
        case kinds::db_tmf:
            return true;
        case kinds::db_nutmeg_binary_double_big_endian:
        case kinds::db_nutmeg_binary_float_big_endian:
            reversed = true;
            return true;
        default:
            return false;
        }
    }
    return false;
}

// The dense operation of a storage code (false for the other codes).
bool denseFormOf(unsigned code, valueForm& form)
{
    switch (code) {
    case curvePlotProperties::data_float:
    case curvePlotProperties::data_float_sweep_matrix:
        form = valueForm::floats;
        return true;
    case curvePlotProperties::data_double:
    case curvePlotProperties::data_double_sweep_matrix:
        form = valueForm::doubles;
        return true;
    case curvePlotProperties::data_float_complex:
    case curvePlotProperties::data_float_complex_sweep_matrix:
        form = valueForm::floatComplex;
        return true;
    case curvePlotProperties::data_double_complex:
    case curvePlotProperties::data_double_complex_sweep_matrix:
        form = valueForm::doubleComplex;
        return true;
    default:
        return false;
    }
}

unsigned char* destinationOf(cCurvePlotVariable& curve, valueForm form)
{
    switch (form) {
    case valueForm::floats:
        return reinterpret_cast<unsigned char*>(curve.floatValues());
    case valueForm::doubles:
        return reinterpret_cast<unsigned char*>(curve.doubleValues());
    case valueForm::floatComplex:
        return reinterpret_cast<unsigned char*>(curve.floatComplexValues());
    case valueForm::doubleComplex:
        return reinterpret_cast<unsigned char*>(curve.doubleComplexValues());
    }
    return nullptr;
}

// ---- strided values ------------------------------------------------------------------------

// Copies k values of Width bytes lying stride bytes apart; Reversed turns each part of Part
// bytes around (the 4-byte halves of a single-precision complex value, else 8 bytes).
template <unsigned Width, bool Reversed, unsigned Part = (Width == 4 ? 4 : 8)>
void copyStrided(unsigned char* to, const unsigned char* from, std::uint64_t stride,
                 std::uint64_t k)
{
    // Positions are formed for the values that exist only: a pointer stepped past the last
    // one by a stride of many gigabytes would leave the address space.
    for (std::uint64_t i = 0; i < k; ++i) {
        const unsigned char* value = from + i * stride;
        unsigned char* out = to + i * Width;
        if constexpr (!Reversed) {
            std::memcpy(out, value, Width);
        } else if constexpr (Part == 4) {
            for (unsigned part = 0; part < Width; part += 4) {
                std::uint32_t word;
                std::memcpy(&word, value + part, 4);
                word = qv_byte_swap(word);
                std::memcpy(out + part, &word, 4);
            }
        } else {
            for (unsigned part = 0; part < Width; part += 8) {
                std::uint64_t word;
                std::memcpy(&word, value + part, 8);
                word = qv_byte_swap(word);
                std::memcpy(out + part, &word, 8);
            }
        }
    }
}

using stridedCopy = void (*)(unsigned char*, const unsigned char*, std::uint64_t, std::uint64_t);

// part: the width of the parts a reversed value turns around one by one.
stridedCopy copierFor(unsigned width, bool reversed, unsigned part)
{
    switch (width) {
    case 4:
        return reversed ? copyStrided<4, true> : copyStrided<4, false>;
    case 8:
        if (reversed && part == 4)
            return copyStrided<8, true, 4>;
        return reversed ? copyStrided<8, true> : copyStrided<8, false>;
    default:
        return reversed ? copyStrided<16, true> : copyStrided<16, false>;
    }
}

// One curve of a strided read: value i lies at position + i * stride of the file.
struct cStridedTarget
{
    cCurveDbSupport* location = nullptr;
    std::uint64_t position = 0;
    std::uint64_t count = 0;  // values wanted (the count after the file-size rule)
    unsigned char* destination = nullptr;
    unsigned width = 8;
    stridedCopy copy = nullptr;
    std::uint64_t stored = 0;  // values that arrived
};

// Records handed over at a time: about 256 KB of the file, so that a block of records is
// fetched from memory once while every target takes its values out of it.
std::uint64_t recordsPerBlock(std::uint64_t stride, std::uint64_t bytes)
{
    return stride == 0 ? max64 : std::max<std::uint64_t>(1, bytes / stride);
}

std::uint64_t largestCount(const std::vector<cStridedTarget*>& targets)
{
    std::uint64_t most = 0;
    for (const cStridedTarget* t : targets)
        most = std::max(most, t->count);
    return most;
}

// Records of at least this many bytes go to a thread of their own; a thread gives the
// pages of the records it has read back to the system in steps of this many bytes (the
// file stays mapped: a later load reads them from the file again).
constexpr std::uint64_t strided_part_bytes = std::uint64_t{8} << 20;
constexpr std::uint64_t strided_release_bytes = std::uint64_t{4} << 20;

// The file-size rule made every value lie inside the mapping. The records are split among
// threads; each copies its records a block at a time into every target.
void readStrided(cMappedParser& parser, std::uint64_t stride,
                 const std::vector<cStridedTarget*>& targets)
{
    const auto* data = reinterpret_cast<const unsigned char*>(parser.data);
    const std::uint64_t block = recordsPerBlock(stride, std::uint64_t{256} << 10);
    const std::uint64_t most = largestCount(targets);
    std::uint64_t low = max64;
    for (cStridedTarget* t : targets) {
        low = std::min(low, t->position);
        t->stored = t->count;
    }
    if (most == 0)
        return;
    const std::uint64_t bytes = mulSaturated(most, std::max<std::uint64_t>(stride, 1));
    const auto parts = static_cast<unsigned>(std::clamp<std::uint64_t>(
        bytes / strided_part_bytes, 1, std::min<std::uint64_t>(availableProcessors(), most)));
    runInParallel(parts, [&](unsigned part) {
        const std::uint64_t begin = most / parts * part;
        const std::uint64_t end = part + 1 == parts ? most : most / parts * (part + 1);
        std::uint64_t released = begin;
        for (std::uint64_t first = begin; first < end; first += std::min(block, end - first)) {
            const std::uint64_t k = std::min(block, end - first);
            for (cStridedTarget* t : targets) {
                if (first >= t->count)
                    continue;
                t->copy(t->destination + first * t->width, data + t->position + first * stride,
                        stride, std::min(k, t->count - first));
            }
            if (stride != 0 && (first + k - released) * stride >= strided_release_bytes) {
                parser.releasePages(low + released * stride, low + (first + k) * stride);
                released = first + k;
            }
        }
    });
}

// Through stdio: records are read a megabyte at a time into a scratch block, or value by
// value when the records are too far apart for that. A file that became shorter since it
// was opened stops a target at the first value that did not arrive.
void readStrided(cStreamParser& parser, std::uint64_t stride,
                 const std::vector<cStridedTarget*>& targets)
{
    constexpr std::uint64_t pieceBytes = std::uint64_t{1} << 20;
    std::uint64_t low = max64;
    std::uint64_t high = 0;
    for (const cStridedTarget* t : targets) {
        low = std::min(low, t->position);
        high = std::max(high, t->position + t->width);
    }
    const std::uint64_t span = high - low;  // bytes of one record that the targets use

    if (stride == 0 || stride > pieceBytes || span > pieceBytes) {
        unsigned char value[16];
        for (cStridedTarget* t : targets) {
            std::uint64_t i = 0;
            for (; i < t->count; ++i) {
                seek(parser, t->position + i * stride);
                if (readBytes(parser, value, t->width) != t->width)
                    break;
                t->copy(t->destination + i * t->width, value, 0, 1);
            }
            t->stored = i;
        }
        return;
    }

    const std::uint64_t block = recordsPerBlock(stride, pieceBytes);
    std::vector<unsigned char> scratch((block - 1) * stride + span);
    const std::uint64_t most = largestCount(targets);
    std::vector<bool> stopped(targets.size(), false);
    for (std::uint64_t first = 0; first < most; first += std::min(block, most - first)) {
        const std::uint64_t k = std::min(block, most - first);
        seek(parser, low + first * stride);
        const std::uint64_t arrived = readBytes(parser, scratch.data(), (k - 1) * stride + span);
        bool anyLeft = false;
        for (std::size_t j = 0; j < targets.size(); ++j) {
            cStridedTarget* t = targets[j];
            if (stopped[j] || first >= t->count)
                continue;
            const std::uint64_t wanted = std::min(k, t->count - first);
            const std::uint64_t offset = t->position - low;
            // Values whose bytes all arrived.
            std::uint64_t whole = 0;
            if (arrived >= offset + t->width)
                whole = std::min(wanted, (arrived - offset - t->width) / stride + 1);
            t->copy(t->destination + first * t->width, scratch.data() + offset, stride, whole);
            t->stored = first + whole;
            if (whole < wanted)
                stopped[j] = true;
            else
                anyLeft = true;
        }
        if (!anyLeft)
            break;
    }
}

// The entry of a strided curve checked against the file; false when not even its first
// value lies in the file (then nothing is read). part: see copierFor.
template <class Parser>
bool prepareStrided(cCurveDbSupport& location, Parser& parser, unsigned char* destination,
                    unsigned width, bool reversed, unsigned part, cStridedTarget& target)
{
    if (destination == nullptr || location.mDbOffsets.empty() || location.mDbSizes.empty())
        return false;
    const std::uint64_t position = location.mDbOffsets[0];
    const std::uint64_t stride = location.mDbSizes[0];
    if (!location.checkOrAdjustDbSizeFromFileSize(position, stride, fileSize(parser), width))
        return false;
    target.location = &location;
    target.position = position;
    target.count = location.getDbSize();
    target.destination = destination;
    target.width = width;
    target.copy = copierFor(width, reversed, part);
    return true;
}

void storeCounts(const std::vector<cStridedTarget*>& targets)
{
    for (cStridedTarget* t : targets) {
        if (t->stored < t->location->getDbSize())
            t->location->setDbSize(t->stored);
    }
}

// The parser of the data file that a block reader reads through: the mapped one when the
// file is mapped, else the stream. failed when the file is not open.
template <class Read>
returnCode withParser(cCurveDbSupport& location, Read&& read)
{
    cFileDbSupport* file = location.mFileDbSupport;
    if (file == nullptr)
        return returnCode::failed;
    if (cMappedParser* mapped = file->memoryFileHandle(); mapped != nullptr && mapped->data)
        return read(*mapped);
    if (cStreamParser* stream = file->binaryFileHandle(); stream != nullptr && stream->stream)
        return read(*stream);
    return returnCode::failed;
}

returnCode loadStrided(cCurveDbSupport& location, unsigned char* destination, unsigned width,
                       bool reversed, unsigned part = 8)
{
    return withParser(location, [&](auto& parser) {
        cStridedTarget target;
        if (!prepareStrided(location, parser, destination, width, reversed, part, target))
            return returnCode::failed;
        const std::vector<cStridedTarget*> one{&target};
        readStrided(parser, location.mDbSizes[0], one);
        storeCounts(one);
        return returnCode::ok;
    });
}

// Value i = i * step + start for the value count.
returnCode generateSweep(const cCurvePlotVariable& curve, double* destination, std::uint64_t n)
{
    if (destination == nullptr)
        return returnCode::failed;
    double start = 0.0;
    double step = 1.0;
    curve.getXStartAndStepOrDefault(start, step);
    for (std::uint64_t i = 0; i < n; ++i)
        destination[i] = static_cast<double>(i) * step + start;
    return returnCode::ok;
}

bool isSst2Kind(fileDbSupport::db_type kind)
{
    return kind >= kinds::db_sst2 && kind <= kinds::db_sst2_71;
}

// The SST2 kinds that hold swept curves (67 and 70 hold x values only).
bool isSweptSst2Kind(fileDbSupport::db_type kind)
{
    return isSst2Kind(kind) && kind != kinds::db_sst2_67 && kind != kinds::db_sst2_70;
}

// Runs an SST2 loader on the data file's model and parser. Nothing the decoders throw (a
// section without a data table) leaves the load: it fails.
template <class Load>
returnCode loadSst2(cCurveDbSupport& location, Load&& load)
{
    cFileDbSupport* file = location.mFileDbSupport;
    if (file == nullptr)
        return returnCode::failed;
    const cSST2FileData& data = *file->getSST2FileDataPtr();
    try {
        return withParser(location, [&](auto& parser) { return load(data, parser); });
    } catch (const std::exception&) {
        return returnCode::failed;
    }
}

// Sparse records of a 64-bit x value (a double once loaded) and an integer or a logic
// vector filling the rest of the element; the last record goes when the loader appended
// nothing behind the values.
returnCode loadSst2Sparse(cCurvePlotVariable& curve, bool logic)
{
    const fileDbSupport::db_type kind = curve.getLocalOrGlobalDbType();
    char* buffer = curve.getBuffer();
    const std::uint64_t size = curve.elementSize;
    const std::uint64_t count = curve.getDbSize();
    if (!isSweptSst2Kind(kind) || buffer == nullptr || size <= 8 || size - 8 > 0xFFFFFFFF ||
        count > curve.getAllocatedBytes() / size)
        return returnCode::failed;
    const auto valueWidth = static_cast<std::uint32_t>(size - 8);
    bool appended = true;
    const returnCode result = loadSst2(curve, [&](const cSST2FileData& data, auto& parser) {
        return logic ? data.loadParameterizedLogicVecorValues(parser, kind, buffer, 8, valueWidth,
                                                              count, curve.mDbOffsets,
                                                              curve.mDbSizes, appended)
                     : data.loadParameterizedIntValues(parser, kind, buffer, 8, valueWidth, count,
                                                       curve.mDbOffsets, curve.mDbSizes, appended);
    });
    if (!appended)
        curve.removeLastValue();
    return result;
}

bool isPwfKind(fileDbSupport::db_type kind)
{
    return kind == kinds::db_pwf || kind == kinds::db_pwf_curve_variant;
}

}  // namespace

// ---- dense values -----------------------------------------------------------------------------

returnCode cCurveDbSupport::loadDataFromDbFloat(cCurvePlotVariable& curve)
{
    float* to = curve.floatValues();
    if (to == nullptr)
        return returnCode::failed;
    const db_type kind = getLocalOrGlobalDbType();
    if (kind == kinds::db_pwf)
        return loadDataFromPwf(curve);
    unsigned width = 0;
    bool reversed = false;
    if (stridedLayout(valueForm::floats, kind, width, reversed))
        return loadStrided(*this, reinterpret_cast<unsigned char*>(to), width, reversed);
    return withParser(*this, [&](auto& p) {
        switch (kind) {
        case kinds::db_wdb15:
            return loadDataFromWdb15Db(p, to);
        case kinds::db_wdb15_compressed_float:
            return loadDataFromWdb19Db(p, to);
        case kinds::db_cou_float_blocks:
            return loadDataFromCou47DbLittle(p, to);
        case kinds::db_cou_float_blocks_big_endian:
            return loadDataFromCou47DbBig(p, to);
        case kinds::db_tr0_binary:
            return loadDataFromTr0Bin(p, to);
        case kinds::db_psf_binary_multi_file:
            return getSeveralMultiFileBlocksOfDataReverse(p, to);
        case kinds::db_psfxl_32:
        case kinds::db_psfxl_33:
            return getBlockOfDataAny(p, to);
        case kinds::db_tdms:
        case kinds::db_pspice_dat:
            return loadDataFromTdmsDb(p, to, curvePlotProperties::data_float);
        case kinds::db_tdms_big_endian:
            return loadDataFromTdmsDbBigEndian(p, to, curvePlotProperties::data_float);
        case kinds::db_wdf_58:
            return loadDataFromWdfSweepFloat(p, to);
        default:
            return returnCode::failed;
        }
    });
}

returnCode cCurveDbSupport::loadDataFromDbDouble(cCurvePlotVariable& curve)
{
    double* to = curve.doubleValues();
    if (to == nullptr)
        return returnCode::failed;
    const db_type kind = getLocalOrGlobalDbType();
    if (kind == kinds::db_pwf)
        return loadDataFromPwf(curve);
    if (kind == kinds::db_generated_sweep)
        return generateSweep(curve, to, mDbSize);
    if (isSst2Kind(kind)) {
        return loadSst2(*this, [&](const cSST2FileData& data, auto& parser) {
            return data.loadDoubleValues(parser, kind, to, mDbSize, mDbOffsets, mDbSizes);
        });
    }
    unsigned width = 0;
    bool reversed = false;
    if (stridedLayout(valueForm::doubles, kind, width, reversed))
        return loadStrided(*this, reinterpret_cast<unsigned char*>(to), width, reversed);
    return withParser(*this, [&](auto& p) {
        switch (kind) {
        case kinds::db_wdb:
            return loadDataFromWdbDb(p, to);
        case kinds::db_wdb15:
        case kinds::db_wdb15_compressed_float:
            return loadDataFromWdb15Db(p, to);
        case kinds::db_cou_double_blocks:
            return loadDataFromCou47DbLittle(p, to);
        case kinds::db_cou_double_blocks_big_endian:
            return loadDataFromCou47DbBig(p, to);
        case kinds::db_tr0_binary:
            return loadDataFromTr0Bin(p, to);
        case kinds::db_psf_binary_multi_file:
            return getSeveralMultiFileBlocksOfDataReverse(p, to);
        case kinds::db_psfxl_32:
        case kinds::db_psfxl_33:
            return getBlockOfDataAny(p, to);
        case kinds::db_tdms:
        case kinds::db_pspice_dat:
            return loadDataFromTdmsDb(p, to, curvePlotProperties::data_double);
        case kinds::db_tdms_big_endian:
            return loadDataFromTdmsDbBigEndian(p, to, curvePlotProperties::data_double);
        default:
            return returnCode::failed;
        }
    });
}

returnCode cCurveDbSupport::loadDataFromDbFloatComplex(cCurvePlotVariable& curve)
{
    float_complex* to = curve.floatComplexValues();
    if (to == nullptr)
        return returnCode::failed;
    const db_type kind = getLocalOrGlobalDbType();
    if (kind == kinds::db_pwf)
        return loadDataFromPwf(curve);
    unsigned width = 0;
    bool reversed = false;
    if (stridedLayout(valueForm::floatComplex, kind, width, reversed))
        return loadStrided(*this, reinterpret_cast<unsigned char*>(to), width, reversed, 4);
    return withParser(*this, [&](auto& p) {
        switch (kind) {
        case kinds::db_tr0_binary:
            return loadDataFromTr0BinComplex(p, reinterpret_cast<float*>(to));
        case kinds::db_psfxl_32:
        case kinds::db_psfxl_33:
            return getBlockOfDataAny(p, to);
        case kinds::db_tdms:
        case kinds::db_pspice_dat:
            return loadDataFromTdmsDb(p, to, curvePlotProperties::data_float_complex);
        case kinds::db_tdms_big_endian:
            return loadDataFromTdmsDbBigEndian(p, to, curvePlotProperties::data_float_complex);
        default:
            return returnCode::failed;
        }
    });
}

returnCode cCurveDbSupport::loadDataFromDbDoubleComplex(cCurvePlotVariable& curve)
{
    double_complex* to = curve.doubleComplexValues();
    if (to == nullptr)
        return returnCode::failed;
    const db_type kind = getLocalOrGlobalDbType();
    if (kind == kinds::db_pwf)
        return loadDataFromPwf(curve);
    unsigned width = 0;
    bool reversed = false;
    if (stridedLayout(valueForm::doubleComplex, kind, width, reversed))
        return loadStrided(*this, reinterpret_cast<unsigned char*>(to), width, reversed);
    return withParser(*this, [&](auto& p) {
        switch (kind) {
        case kinds::db_wdb:
            return loadDataFromWdbDb(p, to);
        case kinds::db_wdb15:
        case kinds::db_wdb15_compressed_float:
            return loadDataFromWdb15Db(p, to);
        case kinds::db_tr0_binary:
            return loadDataFromTr0BinComplex(p, reinterpret_cast<double*>(to));
        case kinds::db_psfxl_32:
        case kinds::db_psfxl_33:
            return getBlockOfDataAny(p, to);
        case kinds::db_tdms:
        case kinds::db_pspice_dat:
            return loadDataFromTdmsDb(p, to, curvePlotProperties::data_double_complex);
        case kinds::db_tdms_big_endian:
            return loadDataFromTdmsDbBigEndian(p, to, curvePlotProperties::data_double_complex);
        default:
            return returnCode::failed;
        }
    });
}

// ---- parameterized values ----------------------------------------------------------------------

returnCode cCurveDbSupport::loadDataFromDbParameterizedFloat(cCurvePlotVariable& curve)
{
    // Only PWF curves (kinds 44 and 45) store this layout.
    if (isPwfKind(getLocalOrGlobalDbType()))
        return loadDataFromPwf(curve);
    return returnCode::failed;
}

returnCode cCurveDbSupport::loadDataFromDbParameterizedFloatComplex(cCurvePlotVariable& curve)
{
    // Only PWF curves (kinds 44 and 45) store this layout.
    if (isPwfKind(getLocalOrGlobalDbType()))
        return loadDataFromPwf(curve);
    return returnCode::failed;
}

returnCode cCurveDbSupport::loadDataFromDbParameterizedDouble(cCurvePlotVariable& curve)
{
    double* x = curve.doubleValues();
    if (x == nullptr)
        return returnCode::failed;
    double* y = x + mDbSize;
    const db_type kind = getLocalOrGlobalDbType();
    if (isPwfKind(kind))
        return loadDataFromPwf(curve);
    if (isSst2Kind(kind)) {
        if (!isSweptSst2Kind(kind))
            return returnCode::failed;
        bool appended = false;
        const returnCode result = loadSst2(*this, [&](const cSST2FileData& data, auto& parser) {
            return data.loadParameterizedDoubleValues(parser, kind, x, y, mDbSize, mDbOffsets,
                                                      mDbSizes, appended);
        });
        if (!appended)
            curve.removeLastValue();
        return result;
    }
    return withParser(*this, [&](auto& p) {
        switch (kind) {
        case kinds::db_wdb15:
        case kinds::db_wdb15_compressed_float:
            return loadDataFromWdb15Db(p, x, y);
        case kinds::db_psfxl_32:
            return getBlockOfDataDoubleParameterized(p, x, y);
        case kinds::db_tdms: {
            const returnCode generated = generateSweep(curve, x, mDbSize);
            if (generated != returnCode::ok)
                return generated;
            return loadDataFromTdmsDb(p, y, curvePlotProperties::data_unclear);
        }
        case kinds::db_tdms_big_endian: {
            const returnCode generated = generateSweep(curve, x, mDbSize);
            if (generated != returnCode::ok)
                return generated;
            return loadDataFromTdmsDbBigEndian(p, y, curvePlotProperties::data_double);
        }
        default:
            return returnCode::failed;
        }
    });
}

returnCode cCurveDbSupport::loadDataFromDbParameterizedDoubleComplex(cCurvePlotVariable& curve)
{
    double* x = curve.doubleValues();
    if (x == nullptr)
        return returnCode::failed;
    auto* y = reinterpret_cast<double_complex*>(x + mDbSize);
    const db_type kind = getLocalOrGlobalDbType();
    if (isPwfKind(kind))
        return loadDataFromPwf(curve);
    return withParser(*this, [&](auto& p) {
        if (kind == kinds::db_wdb15 || kind == kinds::db_wdb15_compressed_float)
            return loadDataFromWdb15Db(p, x, y);
        return returnCode::failed;
    });
}

// ---- integers, time stamps and texts (TDMS) --------------------------------------------------

namespace
{

template <typename T>
returnCode loadTdmsIntegers(cCurveDbSupport& location, T* to)
{
    if (to == nullptr)
        return returnCode::failed;
    const fileDbSupport::db_type kind = location.getLocalOrGlobalDbType();
    return withParser(location, [&](auto& p) {
        if (kind == kinds::db_tdms)
            return location.loadDataFromTdmsDb(p, to, codeOf<T>());
        if (kind == kinds::db_tdms_big_endian)
            return location.loadDataFromTdmsDbBigEndian(p, to, codeOf<T>());
        return returnCode::failed;
    });
}

}  // namespace

returnCode cCurveDbSupport::loadDataFromDbInt8(cCurvePlotVariable& curve)
{
    return loadTdmsIntegers(*this, curve.int8Values());
}

returnCode cCurveDbSupport::loadDataFromDbUint8(cCurvePlotVariable& curve)
{
    return loadTdmsIntegers(*this, curve.uint8Values());
}

returnCode cCurveDbSupport::loadDataFromDbInt16(cCurvePlotVariable& curve)
{
    return loadTdmsIntegers(*this, curve.int16Values());
}

returnCode cCurveDbSupport::loadDataFromDbUint16(cCurvePlotVariable& curve)
{
    return loadTdmsIntegers(*this, curve.uint16Values());
}

returnCode cCurveDbSupport::loadDataFromDbInt32(cCurvePlotVariable& curve)
{
    return loadTdmsIntegers(*this, curve.int32Values());
}

returnCode cCurveDbSupport::loadDataFromDbUint32(cCurvePlotVariable& curve)
{
    return loadTdmsIntegers(*this, curve.uint32Values());
}

returnCode cCurveDbSupport::loadDataFromDbInt64(cCurvePlotVariable& curve)
{
    return loadTdmsIntegers(*this, curve.int64Values());
}

returnCode cCurveDbSupport::loadDataFromDbUint64(cCurvePlotVariable& curve)
{
    return loadTdmsIntegers(*this, curve.uint64Values());
}

returnCode cCurveDbSupport::loadDataFromDbInt128(cCurvePlotVariable& curve)
{
    cInt128* to = curve.int128Values();
    if (to == nullptr)
        return returnCode::failed;
    const db_type kind = getLocalOrGlobalDbType();
    return withParser(*this, [&](auto& p) {
        if (kind == kinds::db_tdms)
            return loadDataFromTdmsDbInt128(p, to);
        if (kind == kinds::db_tdms_big_endian)
            return loadDataFromTdmsDbInt128BigEndian(p, to);
        return returnCode::failed;
    });
}

returnCode cCurveDbSupport::loadDataFromDbString(cCurvePlotVariable& curve)
{
    // Only PWF curves (kind 44) store variable-length texts.
    if (getLocalOrGlobalDbType() == kinds::db_pwf)
        return loadDataFromPwf(curve);
    return returnCode::failed;
}

returnCode cCurveDbSupport::loadDataFromDbUint32String(cCurvePlotVariable& curve)
{
    const db_type kind = getLocalOrGlobalDbType();
    if (kind != kinds::db_tdms && kind != kinds::db_tdms_big_endian)
        return returnCode::failed;
    return withParser(*this, [&](auto& p) {
        return loadDataFromTdmsDbString(p, curve, kind == kinds::db_tdms_big_endian);
    });
}

// ---- sparse and logic forms ------------------------------------------------------------------

returnCode cCurveDbSupport::loadDataFromDbInt32Sparse(cCurvePlotVariable& curve, bool& sst2Decoded)
{
    if (!isSst2Kind(getLocalOrGlobalDbType()))
        return returnCode::failed;  // SST2 decoders only
    sst2Decoded = true;
    return loadSst2Sparse(curve, false);
}

returnCode cCurveDbSupport::loadDataFromDbUInt32Sparse(cCurvePlotVariable& curve, bool& sst2Decoded)
{
    if (!isSst2Kind(getLocalOrGlobalDbType()))
        return returnCode::failed;  // SST2 decoders only
    sst2Decoded = true;
    return loadSst2Sparse(curve, false);
}

returnCode cCurveDbSupport::loadDataFromDbUInt8Sparse(cCurvePlotVariable& curve,
                                                      std::uint64_t count, bool& sst2Decoded)
{
    const db_type kind = getLocalOrGlobalDbType();
    if (isSst2Kind(kind)) {
        sst2Decoded = true;
        return loadSst2Sparse(curve, false);
    }
    if (kind != kinds::db_wdb15 && kind != kinds::db_wdb15_compressed_float)
        return returnCode::failed;
    char* bytes = curve.getBuffer();
    // The states follow count doubles: the buffer must hold them.
    if (bytes == nullptr || count > curve.getAllocatedBytes() / 9)
        return returnCode::failed;
    auto* x = reinterpret_cast<double*>(bytes);
    auto* states = reinterpret_cast<std::uint8_t*>(bytes + count * 8);
    return withParser(*this, [&](auto& p) { return loadDataFromWdb15Db(p, x, states); });
}

returnCode cCurveDbSupport::loadDataFromDbInt64SparseLogic(cCurvePlotVariable& curve, std::uint32_t,
                                                           bool& sst2Decoded)
{
    if (!isSst2Kind(getLocalOrGlobalDbType()))
        return returnCode::failed;  // SST2 decoders only
    sst2Decoded = true;
    return loadSst2Sparse(curve, true);
}

returnCode cCurveDbSupport::loadDataFromDbInt64InterleavedSparseLogic(cCurvePlotVariable& curve,
                                                                      std::uint32_t, bool&)
{
    // PWF curves only; the width is the curve's own vector width.
    if (isPwfKind(getLocalOrGlobalDbType()))
        return loadDataFromPwf(curve);
    return returnCode::failed;
}

returnCode cCurveDbSupport::loadDataFromDbSmithChart(double* destination)
{
    const db_type kind = getLocalOrGlobalDbType();
    if (destination == nullptr ||
        (kind != kinds::db_wdb15 && kind != kinds::db_wdb15_compressed_float))
        return returnCode::failed;
    return withParser(*this,
                      [&](auto& p) { return loadDataFromWdb15DbSmithChart(p, destination); });
}

returnCode cCurveDbSupport::loadDataFromDb(double* values, char* states)
{
    const db_type kind = getLocalOrGlobalDbType();
    if (values == nullptr || states == nullptr ||
        (kind != kinds::db_wdb15 && kind != kinds::db_wdb15_compressed_float))
        return returnCode::failed;
    return withParser(*this, [&](auto& p) {
        return loadDataFromWdb15Db(p, values, reinterpret_cast<std::uint8_t*>(states));
    });
}

// ---- several curves in one pass ----------------------------------------------------------------

void cCurveDbSupport::loadDataFromDbTogether(const std::vector<cCurvePlotVariable*>& curves,
                                             std::vector<returnCode>& results,
                                             std::vector<char>& arrivals)
{
    results.assign(curves.size(), returnCode::failed);
    arrivals.assign(curves.size(), 0);
    std::vector<cStridedTarget> targets(curves.size());
    std::vector<std::size_t> strided;

    for (std::size_t i = 0; i < curves.size(); ++i) {
        cCurvePlotVariable& curve = *curves[i];
        valueForm form = valueForm::doubles;
        unsigned width = 0;
        bool reversed = false;
        const bool isStrided = curve.mDataType != nullptr &&
                               denseFormOf(curve.getDataType(), form) &&
                               stridedLayout(form, curve.getLocalOrGlobalDbType(), width, reversed);
        if (!isStrided) {
            try {
                bool arrival = false;
                results[i] = curve.loadDataFromDbByStorageCode(arrival);
                arrivals[i] = arrival ? 1 : 0;
            } catch (const std::exception&) {
                results[i] = returnCode::failed;
            }
            continue;
        }
        results[i] = withParser(curve, [&](auto& parser) {
            const unsigned part = form == valueForm::floatComplex ? 4 : 8;
            if (!prepareStrided(curve, parser, destinationOf(curve, form), width, reversed, part,
                                targets[i]))
                return returnCode::failed;
            strided.push_back(i);
            return returnCode::ok;
        });
    }

    try {
        // Curves of one file with one stride whose values lie within one record of each
        // other share their records: one pass reads them all. A curve elsewhere in the
        // file starts a pass of its own.
        std::sort(strided.begin(), strided.end(), [&](std::size_t a, std::size_t b) {
            const cStridedTarget& p = targets[a];
            const cStridedTarget& q = targets[b];
            const auto file = [](const cStridedTarget& t) {
                return reinterpret_cast<std::uintptr_t>(t.location->mFileDbSupport);
            };
            return std::make_tuple(file(p), p.location->mDbSizes[0], p.position) <
                   std::make_tuple(file(q), q.location->mDbSizes[0], q.position);
        });
        std::vector<cStridedTarget*> run;
        auto flush = [&]() {
            if (run.empty())
                return;
            // The parser was there when the targets were prepared.
            static_cast<void>(withParser(*run.front()->location, [&](auto& parser) {
                readStrided(parser, run.front()->location->mDbSizes[0], run);
                return returnCode::ok;
            }));
            storeCounts(run);
            run.clear();
        };
        for (std::size_t index : strided) {
            cStridedTarget& t = targets[index];
            if (!run.empty()) {
                const cCurveDbSupport& first = *run.front()->location;
                const std::uint64_t stride = first.mDbSizes[0];
                if (t.location->mFileDbSupport != first.mFileDbSupport ||
                    t.location->mDbSizes[0] != stride || stride == 0 ||
                    t.position - run.front()->position >= stride)
                    flush();
            }
            run.push_back(&t);
        }
        flush();
    } catch (const std::exception&) {
        for (std::size_t index : strided)
            results[index] = returnCode::failed;
    }
}

}  // namespace qv3
