// cCurveDbSupport: where the values of one curve lie in its data file (value count and
// (offset, size) entries recorded by the reader), the file-size rule that lowers a count
// to what the file holds, and the block readers that decode stored values on first use;
// the first base of every curve (waveform data).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/core/qv_complex.h"
#include "base/core/return_code.h"
#include "wave_parser/curves/types/curve_plot_data_codes.h"
#include "wave_parser/curves/loading/curve_plot_parser_bin.h"
#include "wave_parser/curves/types/file_db_support_codes.h"

namespace qv3
{

template <class T>
class cBitWiseParser;
class cQvBinFile;
class cQvMemoryFile;
class cFileDbSupport;
class cCurvePlotVariable;
class cInt128;

// What an entry means depends on the file kind (strided values: first position and
// stride; contiguous blocks: position and value count; ...); the block readers of each
// kind read them. Copies share the file support and copy both lists and the reference
// count. No lock: loads of curves of one file share the file's handles and must not
// overlap.
class cCurveDbSupport : public cCurvePlotParserBin
{
public:
    using db_type = fileDbSupport::db_type;

    cCurveDbSupport() = default;
    explicit cCurveDbSupport(cFileDbSupport* file) : mFileDbSupport(file) {}

    // Value count 0, both lists emptied, kind override 0, on-demand flag set; the
    // reference count becomes 0 only when resetReferenceCount is true. The file support
    // stays.
    void clearDbSupport(bool resetReferenceCount);
    void setDbSize(std::uint64_t count) { mDbSize = count; }
    std::uint64_t getDbSize() const { return mDbSize; }
    // Appends one (offset, size) entry.
    void addDbEntry(std::uint64_t offset, std::uint64_t size);

    // The file-size rule for n values of width bytes, the first at offset and each next
    // one stride further, in a file of fileSize bytes: true when all lie in the file;
    // else, when some do, n is lowered to (fileSize - offset) / stride, never raised and
    // never so far that the last value ends past the file, and the answer is true; false
    // (n unchanged) when none fits. A count of 0 is true. Nothing wraps.
    bool checkOrAdjustDbSizeFromFileSize(std::uint64_t offset, std::uint64_t stride,
                                         std::uint64_t fileSize, std::uint32_t width);
    bool checkOrAdjustNbValuesFromFileSize(std::uint64_t& count, std::uint64_t offset,
                                           std::uint64_t stride, std::uint64_t fileSize,
                                           std::uint32_t width) const;

    // The data file's path. Throws cLoggedException ("cCurveDbSupport::fileName")
    // without a file support.
    const std::string& fileName() const;
    // Opens the data file through the file support; true when it is open. Requires a
    // file support (callers check checkDbSupportActive first).
    bool openFile();
    // The file support's stream and mapped readers (null when not open that way).
    // Require a file support.
    cBitWiseParser<cQvBinFile>* binaryFileHandle();
    cBitWiseParser<cQvMemoryFile>* memoryFileHandle();
    // The kind override when set, else the file's kind; 0 without either.
    db_type getLocalOrGlobalDbType() const;
    // Whether the file existed at the last open; false without a file support.
    bool checkFileExists() const;
    // Whether the file keeps the values on disk; false without a file support.
    bool checkDbSupportActive() const;

    // ==== block readers =====================================================================
    // Each reads the curve's entries from a data file through one of its two parsers,
    // cBitWiseParser<cQvBinFile> (stream) or cBitWiseParser<cQvMemoryFile> (mapped), and
    // fills a destination the caller sized for the value count (getDbSize). None stores
    // more than the value count; none reads outside a mapping, whatever the entries hold.
    // Results: returnCode::ok or returnCode::failed, nothing logged; values of blocks read
    // before a failure stay. Where a read lowers the value count (a block or value cut
    // short by the end of the file, fewer values than counted), the count becomes the
    // values actually stored. Stored values are little-endian unless a name says Big,
    // Reverse or WDB (big-endian; complex values reverse each part by itself). Instances
    // for both parsers; the element types are listed per family.

    // ---- typed blocks and multi-file blocks (curve_db_support_block.cpp) ----------------
    using data_type = curvePlotProperties::data_type;
    // count values of the stored code (7 to 14, 17, 18) from the current position,
    // converted to T (int8 to uint64, float, double): integers keep their low bits, reals
    // truncate toward zero and saturate at T's limits (NaN gives 0). False for another
    // code, nothing read. Values not in the file are left as they were.
    template <class Parser, typename T>
    bool getBlockOfData(Parser& parser, T* destination, std::uint32_t count, data_type stored);
    // Every entry as (position, number of values) of native values (T float, double,
    // float_complex, double_complex); always ok.
    template <class Parser, typename T>
    returnCode getBlockOfDataAny(Parser& parser, T* destination);
    // The same for blocks of n x doubles followed by n y doubles.
    template <class Parser>
    returnCode getBlockOfDataDoubleParameterized(Parser& parser, double* x, double* y);
    // Appends one chunk of a uint32 string table (strings end offsets, then the
    // characters; bytes in all) at the current position to the curve's storage, whose
    // explicit count and used size must be stringsStored and bytesStored. False, nothing
    // stored, unless bytes >= 4 strings, the offsets ascend within bytes - 4 strings, the
    // chunk lies in the file and every 32-bit sum fits.
    template <class Parser>
    bool getBlockOfUi32StringData(Parser& parser, cCurvePlotVariable& curve, std::uint32_t strings,
                                  std::uint32_t bytes, std::uint32_t& stringsStored,
                                  std::uint32_t& bytesStored, bool bigEndian);
    // Entries in pairs: (1-based partial file of the file support, -), (position, values)
    // of big-endian float or double values in it. Failed for an odd number of entries, no
    // file support, a partial file that is not listed or does not open. The data file's
    // handles are closed afterwards when a partial file was opened.
    template <class Parser, typename T>
    returnCode getSeveralMultiFileBlocksOfDataReverse(Parser& parser, T* destination);

    // ---- TDMS chunks (curve_db_support_tdms.cpp) ----------------------------------------
    // Three entries per chunk: (first position, values), (stride, string bytes), (width,
    // stored code). T int8 to uint64, float, double, float_complex, double_complex;
    // requested is the curve's code (0 converts every chunk). Chunks stop at the value
    // count.
    template <class Parser, typename T>
    returnCode loadDataFromTdmsDb(Parser& parser, T* destination, data_type requested);
    template <class Parser, typename T>
    returnCode loadDataFromTdmsDbBigEndian(Parser& parser, T* destination, data_type requested);
    // 16-byte time stamps (low half first when little-endian, high half first when big).
    template <class Parser>
    returnCode loadDataFromTdmsDbInt128(Parser& parser, cInt128* destination);
    template <class Parser>
    returnCode loadDataFromTdmsDbInt128BigEndian(Parser& parser, cInt128* destination);
    // Chunks of a uint32 string table into the curve's storage.
    template <class Parser>
    returnCode loadDataFromTdmsDbString(Parser& parser, cCurvePlotVariable& curve, bool bigEndian);

    // ---- WDB and WDB15 blocks (curve_db_support_wdb.cpp) ---------------------------------
    // One entry per block: (position of the marker, bytes). The header behind the marker:
    // block kind, compact block size, for kinds 3, 5, 7 a compact count, for kinds 2 to 7
    // a data code (kinds 2 to 5 with filler up to a byte 9). False when a kind-1 data
    // file's block size is not 512 or the filler runs to blockEnd.
    template <class Parser>
    bool loadDataFromWdbDbHeaderCommon(Parser& parser, std::uint64_t& count, data_type& type,
                                       std::uint64_t blockEnd);
    // Kind 1: the values behind the header fill the block (T double, double_complex).
    template <class Parser, typename T>
    returnCode loadDataFromWdbDb(Parser& parser, T* destination);
    // Kinds 2 and 3: the header's count per block; a block that would pass the value
    // count fails. Floats of data type 17 (plain, or compressed for kind 3 by
    // loadDataFromWdb19Db), doubles (18 or 0), double complex (20 or 0), Smith-chart
    // triples (50 or 0), and with x doubles: double complex y (32), byte y (36), double
    // y (30, or 38 for compressed float y).
    template <class Parser>
    returnCode loadDataFromWdb15Db(Parser& parser, float* destination);
    template <class Parser>
    returnCode loadDataFromWdb19Db(Parser& parser, float* destination);
    template <class Parser>
    returnCode loadDataFromWdb15Db(Parser& parser, double* destination);
    template <class Parser>
    returnCode loadDataFromWdb15Db(Parser& parser, double_complex* destination);
    template <class Parser>
    returnCode loadDataFromWdb15DbSmithChart(Parser& parser, double* destination);
    template <class Parser>
    returnCode loadDataFromWdb15Db(Parser& parser, double* x, double_complex* y);
    template <class Parser>
    returnCode loadDataFromWdb15Db(Parser& parser, double* x, std::uint8_t* y);
    template <class Parser>
    returnCode loadDataFromWdb15Db(Parser& parser, double* x, double* y);

    // ---- compressed WDB15 sections (curve_db_support_wdb15.cpp) --------------------------
    // All bounded by blockEnd (position + bytes of the block's entry); true when the
    // section decoded. Word streams store 32-bit words every stride bytes from
    // destination (floats: stride 4; doubles: stride 8 at the high or low half).
    template <class Parser>
    bool loadDataFromWdb15DbDoubleSection(Parser& parser, std::uint64_t blockEnd,
                                          double* destination, std::uint64_t n);
    template <class Parser>
    bool loadDataFromWdb15DbCompressed(Parser& parser, std::uint64_t blockEnd, float* destination,
                                       std::uint64_t n);
    template <class Parser>
    bool loadDataFromWdb15DbCompressed(Parser& parser, std::uint64_t blockEnd, double* destination,
                                       std::uint64_t n, bool lowHalves);
    template <class Parser>
    bool loadDataFromWdb15DbCompressedConstantSize1(Parser& parser, std::uint64_t blockEnd,
                                                    std::uint32_t firstWord,
                                                    unsigned char* destination, std::uint64_t n,
                                                    std::uint32_t stride);
    template <class Parser>
    bool loadDataFromWdb15DbCompressedConstantSize2(Parser& parser, std::uint64_t blockEnd,
                                                    std::uint32_t firstWord,
                                                    unsigned char* destination, std::uint64_t n,
                                                    std::uint32_t stride);
    template <class Parser>
    bool loadDataFromWdb15DbCompressedVariableSize(Parser& parser, std::uint64_t blockEnd,
                                                   std::uint32_t firstWord,
                                                   unsigned char* destination, std::uint64_t n,
                                                   unsigned corrections, std::uint32_t stride);
    template <class Parser>
    bool
    loadDataFromWdb15DbCompressedVariableSizeReadCorrections(Parser& parser, std::uint64_t blockEnd,
                                                             std::vector<std::int32_t>& corrections,
                                                             unsigned count);
    // Entry: std::int32_t (corrections) or std::uint8_t (symbols).
    template <class Parser, typename Entry>
    bool loadDataFromWdb15DbCompressedVariableSizeReadPatterns(
        Parser& parser, std::uint64_t blockEnd, const std::vector<Entry>& table,
        std::vector<std::vector<Entry>>& patterns, unsigned count);
    // Table: corrections, correction patterns, symbols or symbol patterns; produces the
    // values from firstIndex to n - 1, valuesPerEntry per table entry.
    template <class Parser, typename Table>
    bool loadDataFromWdb15DbCompressedVariableSizeApplyCorrections(
        Parser& parser, std::uint64_t blockEnd, std::uint32_t word, unsigned char* destination,
        std::uint64_t n, const Table& table, unsigned valuesPerEntry, std::uint64_t firstIndex,
        std::uint32_t stride);
    // One table entry's values, stopping when count reaches n.
    static void loadDataFromWdb15DbCompressedVariableSizeApplyCorrectionsGenerateValues(
        std::uint32_t& word, unsigned char*& destination, std::uint64_t& count, std::uint64_t n,
        std::int32_t correction, std::uint32_t stride);
    static void loadDataFromWdb15DbCompressedVariableSizeApplyCorrectionsGenerateValues(
        std::uint32_t& word, unsigned char*& destination, std::uint64_t& count, std::uint64_t n,
        const std::vector<std::int32_t>& pattern, std::uint32_t stride);
    static void loadDataFromWdb15DbCompressedVariableSizeApplyCorrectionsGenerateValues(
        std::uint32_t& word, unsigned char*& destination, std::uint64_t& count, std::uint64_t n,
        std::uint8_t symbol, std::uint32_t stride);
    static void loadDataFromWdb15DbCompressedVariableSizeApplyCorrectionsGenerateValues(
        std::uint32_t& word, unsigned char*& destination, std::uint64_t& count, std::uint64_t n,
        const std::vector<std::uint8_t>& pattern, std::uint32_t stride);
    // n byte values (stride not used: they lie one after the other).
    template <class Parser>
    bool loadDataFromWdb15DbCharSection(Parser& parser, std::uint64_t blockEnd,
                                        std::uint8_t* destination, std::uint64_t n,
                                        std::uint32_t stride);

    // ---- TR0, COU and WDF (curve_db_support_tr0_cou_wdf.cpp) ------------------------------
    // TR0: (first position, step), (index into the file support's block table, -); T
    // float or double, the complex form two per value (real, imaginary).
    template <class Parser, typename T>
    returnCode loadDataFromTr0Bin(Parser& parser, T* destination);
    template <class Parser, typename T>
    returnCode loadDataFromTr0BinComplex(Parser& parser, T* destination);
    // COU: (position in the first record, record stride), (values per record, records).
    template <class Parser, typename T>
    returnCode loadDataFromCou47DbLittle(Parser& parser, T* destination);
    template <class Parser, typename T>
    returnCode loadDataFromCou47DbBig(Parser& parser, T* destination);
    // WDF: a chain of records from the first entry's position; the chain ends at a next
    // position of 0 or one not beyond the current record.
    template <class Parser>
    returnCode loadDataFromWdfSweepFloat(Parser& parser, float* destination);

    // ==== typed load operations (curve_db_support_dispatch.cpp) ==========================
    // Each reads the values of curve (the curve this object belongs to) into its value
    // buffer, which the caller sized for the value count, with the block reader of the
    // effective file kind (the kind override when set, else the data file's kind). The
    // mapped parser of the data file is used when the file is mapped, else its stream
    // parser. Results: returnCode::failed without a kind, for a kind that has no reader
    // for this storage, without an open parser or destination, or when the reader fails;
    // a block reader's own result otherwise. Values read before a failure stay.
    //
    // Strided layouts (one entry: first position, stride in bytes; kinds 6 to 9, 14 to 17
    // and 52) lower the value count to the values the file holds (file-size rule) and
    // fail when not even the first one lies in it. The generated sweep (kind override 38)
    // computes value i as X Start + i * X Step of the curve's properties (0 and 1 without
    // them). The SST2 kinds (65 to 71) go to the data file's SST2 model (doubles; swept
    // doubles, integers and logic vectors of kinds 65, 66, 68, 69, 71, whose last value goes
    // when the loader appended nothing behind the values); an exception from it fails the
    // load. PWF kinds (44, 45) load through loadDataFromPwf.
    returnCode loadDataFromDbFloat(cCurvePlotVariable& curve);
    returnCode loadDataFromDbDouble(cCurvePlotVariable& curve);
    returnCode loadDataFromDbFloatComplex(cCurvePlotVariable& curve);
    returnCode loadDataFromDbDoubleComplex(cCurvePlotVariable& curve);
    // n x values followed by n y values (n the value count).
    returnCode loadDataFromDbParameterizedFloat(cCurvePlotVariable& curve);
    returnCode loadDataFromDbParameterizedFloatComplex(cCurvePlotVariable& curve);
    returnCode loadDataFromDbParameterizedDouble(cCurvePlotVariable& curve);
    returnCode loadDataFromDbParameterizedDoubleComplex(cCurvePlotVariable& curve);
    returnCode loadDataFromDbInt8(cCurvePlotVariable& curve);
    returnCode loadDataFromDbUint8(cCurvePlotVariable& curve);
    returnCode loadDataFromDbInt16(cCurvePlotVariable& curve);
    returnCode loadDataFromDbUint16(cCurvePlotVariable& curve);
    returnCode loadDataFromDbInt32(cCurvePlotVariable& curve);
    returnCode loadDataFromDbUint32(cCurvePlotVariable& curve);
    returnCode loadDataFromDbInt64(cCurvePlotVariable& curve);
    returnCode loadDataFromDbUint64(cCurvePlotVariable& curve);
    returnCode loadDataFromDbInt128(cCurvePlotVariable& curve);
    returnCode loadDataFromDbString(cCurvePlotVariable& curve);
    returnCode loadDataFromDbUint32String(cCurvePlotVariable& curve);
    // Sparse and logic forms: sst2Decoded becomes true when an SST2 decoder ran; count is
    // the value count, width the vector width of the curve's data type.
    returnCode loadDataFromDbInt32Sparse(cCurvePlotVariable& curve, bool& sst2Decoded);
    returnCode loadDataFromDbUInt32Sparse(cCurvePlotVariable& curve, bool& sst2Decoded);
    // WDB15 (kinds 2, 3): count x doubles at the start of the buffer, the bytes behind them.
    returnCode loadDataFromDbUInt8Sparse(cCurvePlotVariable& curve, std::uint64_t count,
                                         bool& sst2Decoded);
    returnCode loadDataFromDbInt64SparseLogic(cCurvePlotVariable& curve, std::uint32_t width,
                                              bool& sst2Decoded);
    returnCode loadDataFromDbInt64InterleavedSparseLogic(cCurvePlotVariable& curve,
                                                         std::uint32_t width, bool& sst2Decoded);
    // PWF curves (kinds 44 and 45, curve_db_support_pwf.cpp): the values of the curve the
    // first entry names (section index, curve index in the file), fetched from the file
    // support's PWF access object, laid out for the storage code (dense and parameterized
    // forms, strings, interleaved logic vectors; kind 45 rewrites undefined logic states by
    // the previous value). The value count becomes the number delivered. 3 when the file
    // is not open, the database delivers nothing, or the curve's stored format is not the
    // one its storage code reads.
    returnCode loadDataFromPwf(cCurvePlotVariable& curve);
    // Three doubles per point (WDB15 kinds 2 and 3).
    returnCode loadDataFromDbSmithChart(double* destination);
    // A WDB15 character section: x values and one state byte per value.
    returnCode loadDataFromDb(double* values, char* states);

    // One pass over the file for several curves: every curve (sized for its value count
    // like the single operations want it) is loaded by the operation of its storage code
    // (cCurvePlotVariable::loadDataFromDbByStorageCode), except that the strided curves of
    // one data file with the same stride and records side by side are read together in
    // one pass. results[i] is what curves[i]'s own operation answers, arrivals[i] its
    // parameterized-arrival flag.
    static void loadDataFromDbTogether(const std::vector<cCurvePlotVariable*>& curves,
                                       std::vector<returnCode>& results,
                                       std::vector<char>& arrivals);

    // The data file; not owned (the container owns file supports); null when the curve
    // has no data file.
    cFileDbSupport* mFileDbSupport = nullptr;
    // Kind used for this curve instead of the file's: 38 for a generated sweep, 45 for
    // some PWF curves; 0 means none.
    db_type mLocalDbType = fileDbSupport::db_undefined;
    // Number of values (points, not bytes).
    std::uint64_t mDbSize = 0;
    // The (offset, size) entries as two parallel lists.
    std::vector<std::uint64_t> mDbOffsets;
    std::vector<std::uint64_t> mDbSizes;
    // Holders of the loaded values: while above 0 the values are neither read again nor
    // released.
    std::int32_t mReferenceCount = 0;
    // Values are (still) to be read from the data file; false for curves whose values
    // exist only in memory.
    bool mFlagDbAccess = true;
};

}  // namespace qv3
