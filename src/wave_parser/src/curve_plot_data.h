// Value buffer of one curve (waveform data): one block of bytes in one of several
// layouts, its appends and readers, extrema and integrals.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "wave_parser/src/derived_curve_function.h"

namespace qv3 {

// Holds the values of one curve as one block of bytes. The buffer knows nothing of
// data types: its owner picks a layout by the element size and by the operations it
// calls (dense values, x/y pairs, sparse records, logic vectors, strings).
//
// Sizes, counts and indices are 64-bit. Appends grow only while allowGrowth is set
// (string appends always grow); without it an item that does not fit is dropped. The
// first allocation and the first growth add the layout's step (room for 1024 more
// items of the kind appended), every later growth at least doubles the capacity, so
// appends cost amortised constant time.
//
// Not thread-safe: the owning curve's callers serialise access. A failed allocation
// throws std::bad_alloc and leaves the buffer as it was (resize excepted, which
// releases first).
class cCurvePlotData : public cDerivedCurveFunction {
public:
    cCurvePlotData() = default;
    cCurvePlotData(const cCurvePlotData& other);
    cCurvePlotData& operator=(const cCurvePlotData& other);
    cCurvePlotData(cCurvePlotData&& other) noexcept;
    cCurvePlotData& operator=(cCurvePlotData&& other) noexcept;
    ~cCurvePlotData() = default;

    // Storage and sizes.
    char* getBuffer() { return buffer.get(); }
    const char* getBuffer() const { return buffer.get(); }
    std::uint64_t getAllocatedBytes() const { return allocatedBytes; }
    // Number of values: nbOfValues when set, else usedBytes / elementSize (0 without
    // an element size).
    std::uint64_t getNumberOfValues() const
    {
        if (nbOfValues != 0)
            return nbOfValues;
        return elementSize != 0 ? usedBytes / elementSize : 0;
    }
    // Capacity in values (0 without an element size).
    std::uint64_t getAllocatedSize() const;

    void freeStorage();
    // Makes the capacity at least bytes (raised to a multiple of the element size),
    // keeping the used bytes; never shrinks.
    void resizeStorage(std::uint64_t bytes);
    // Used size = n values; the values keep their bytes, new ones are not initialised.
    void setSize(std::uint64_t n);
    void setSize(std::uint64_t n, std::uint32_t size);
    // Empty buffer with room for exactly n values; growth off.
    void resize(std::uint64_t n);

    // Empty the values but keep the storage (reset and clearValues are the same).
    void reset();
    void clearValues();
    // All used bytes to zero.
    void resetValues();
    // Drops the last n values (all of them when n is too large).
    void removePreviousValues(std::uint64_t n);
    // Removes length bytes at start when the range ends inside the used bytes.
    void eraseStorageSection(std::uint64_t start, std::uint64_t length);

    // Layout conversions; false (buffer untouched) when refused.
    bool convertToSparseCurve(std::uint64_t count, std::uint32_t oldSize, std::uint32_t newSize,
                              std::uint64_t positionCount);
    bool convertSparseVariableToParameterizedVariable(const float* x);
    bool convertSparseVariableToParameterizedVariable(const double* x);
    bool convertSparseFloatVariableToParameterizedVariable(const double* x);
    bool convertDoubleParameterizedLogicToSparseLogic(const std::map<double, std::uint64_t>& positions);
    // positions: ascending sample indices inserted into the x axis.
    void insertSparsePositions(const std::vector<std::uint64_t>& positions);
    void insertInterleavedSparsePositions(const std::vector<std::uint64_t>& positions);
    void reserveForUint32StringValues(std::uint64_t n, std::uint64_t bytes);

    // Appends of single items. T: the scalar and complex sample types.
    template <typename T>
    void pushBackValue(const T& value)
    {
        if (usedBytes + sizeof(T) <= allocatedBytes) {
            std::memcpy(buffer.get() + usedBytes, &value, sizeof(T));
            usedBytes += sizeof(T);
            return;
        }
        pushBackBytesGrowing(&value, sizeof(T), 1024 * sizeof(T));
    }
    // u32 element count, then the elements (float or double).
    template <typename T>
    void pushBackValueVector(const std::vector<T>& values);
    // One (x, y) pair to the appendable form of the x/y layout (a compact buffer is
    // made appendable first). The pairs are counted from the used size.
    template <typename X, typename Y>
    void pushBackValuePair(const X& x, const Y& y)
    {
        constexpr std::uint64_t pair = sizeof(X) + sizeof(Y);
        const std::uint64_t n = usedBytes / pair;
        const std::uint64_t slots = allocatedBytes / pair;
        if (unbalancedXWidth == sizeof(X) && unbalancedYWidth == sizeof(Y) && n < slots) {
            std::memcpy(buffer.get() + n * sizeof(X), &x, sizeof(X));
            std::memcpy(buffer.get() + slots * sizeof(X) + n * sizeof(Y), &y, sizeof(Y));
            usedBytes += pair;
            return;
        }
        appendPair(&x, sizeof(X), &y, sizeof(Y));
    }
    // One (x, logic vector) pair; the vector width w makes the pair 8 + w bytes.
    template <typename X>
    void pushBackValueVectorPair(const X& x, const std::vector<char>& states)
    {
        static_assert(sizeof(X) == 8, "x of a logic vector pair is 8 bytes");
        appendPair(&x, sizeof(X), states.data(), states.size());
    }
    // Record (u64 position, uint8 value).
    void pushBackSparseValuePair(std::uint64_t position, std::uint8_t value);
    // The same, but only when the position differs from the last record's.
    void pushBackLastSparseValuePair(std::uint64_t position, std::uint8_t value);
    // Record of an 8-byte position (double, int64 or u64) and length payload bytes.
    template <typename P>
    void pushBackInterleavedSparseValueVectorPair(const P& position, const char* payload,
                                                  std::uint64_t length);
    // Variable-length string record; always grows.
    void pushBackStringValue(const std::string& text);
    // u64 count, then one string record per element; always grows.
    void pushBackStringVector(const std::vector<std::string>& texts);
    // elementSize bytes: the text cut or padded with zero bytes; always grows.
    void pushBackConstantSizeString(const std::string& text);
    // Inserts value before value index (doubles); throws cLoggedException when index
    // is not below the number of values.
    void insertValue(std::uint64_t index, double value);
    // Appends a copy of the last value; nothing on an empty buffer.
    void repeatPreviousValue();
    void repeatPreviousValues(std::uint64_t n);
    // Removes the trailing run of equal values when it lies above x (doubles).
    void popLastValue(double x);

    // Batch appends. pushBackValues copies elementSize bytes of every double.
    void pushBackValues(const std::vector<double>& values);
    // x0, y0, x1, y1, ... into the compact x/y layout of doubles (element size 16, 17).
    void pushBackParameterizedValues(const std::vector<double>& values);
    // x0, re0, im0, ... into the compact (double, double complex) layout (24 to 26).
    void pushBackParameterizedComplexValues(const std::vector<double>& values);

    // The two forms of the x/y layouts. The x and y arguments only select the widths.
    template <typename X, typename Y>
    void balanceParameterizedValues(const X&, const Y&)
    {
        balanceBlocks(sizeof(X), sizeof(Y));
    }
    template <typename X>
    void balanceParameterizedValueVector(const X&, const char&, std::uint32_t width)
    {
        balanceBlocks(sizeof(X), width);
    }
    template <typename X, typename Y>
    void unbalanceParameterizedValues(const X&, const Y&)
    {
        unbalanceBlocks(sizeof(X), sizeof(Y));
    }
    // Overwrites pair index (below the number of values) where the blocks lie now.
    template <typename X, typename Y>
    void overwriteValuePair(std::uint64_t index, const X& x, const Y& y)
    {
        overwritePair(index, &x, sizeof(X), &y, sizeof(Y));
    }
    template <typename X, typename Y>
    bool checkValuePairSize(const X&, const Y&) const
    {
        return true;
    }

    // Readers. Out-of-range indices give the documented empty results.
    void getSparseValuePair(std::uint64_t index, std::uint64_t& position, std::uint8_t& value) const;
    // Record covering sample; hint: in/out record index. True on an exact hit.
    bool findSparseValuePair(std::uint64_t sample, std::uint64_t& hint, std::uint8_t& value) const;
    void getSparseValueVectorPair(std::uint64_t index, std::uint64_t& position, std::string& states) const;
    bool findSparseValueVectorPair(std::uint64_t sample, std::uint64_t& hint, std::string& states) const;
    void getParameterizedSparseValueVectorPair(std::uint64_t index, double& x, std::string& states) const;
    void getParameterizedLogicValue(std::uint64_t index, std::string& states) const;
    void getInterleavedSparseValueVectorPair(std::uint64_t index, std::uint64_t& position,
                                             std::string& states) const;
    bool findInterleavedSparseValueVectorPair(std::uint64_t sample, std::uint64_t& hint,
                                              std::string& states) const;
    void getConstantSizeStringValue(std::uint64_t index, std::string& text) const;
    std::string getConstantSizeStringValue(std::uint64_t index) const;
    void getUint32StringValue(std::uint64_t index, std::string& text) const;
    std::string getUint32StringValue(std::uint64_t index) const;
    // Reads the string record at offset and moves offset behind it; a record that
    // does not lie within the used bytes gives "" and offset = usedBytes.
    void getStringValueAtPosition(std::uint64_t& offset, std::string& text) const;
    std::string getStringValue(std::uint64_t index) const;
    // Appends the strings of the string-vector record at offset; bounded like
    // getStringValueAtPosition.
    void getStringVectorAtPosition(std::uint64_t& offset, std::vector<std::string>& texts) const;
    void getStringVector(std::uint64_t index, std::vector<std::string>& texts) const;

    // Extrema over values start to end - 1 (start <= end <= number of values). Zero
    // and normal numbers take part; NaN, infinities and subnormal numbers do not. The
    // first of equal extremes keeps its index; no value gives NaN at index start.
    void computeMinMaxValuesForFloatValues(double& min, double& max, std::uint64_t& minIndex,
                                           std::uint64_t& maxIndex, std::uint64_t start,
                                           std::uint64_t end) const;
    void computeMinMaxValuesForDoubleValues(double& min, double& max, std::uint64_t& minIndex,
                                            std::uint64_t& maxIndex, std::uint64_t start,
                                            std::uint64_t end) const;
    void computeMinMaxValuesForFloatComplexValues(double& reMin, double& reMax, double& imMin, double& imMax,
                                                  std::uint64_t& reMinIndex, std::uint64_t& reMaxIndex,
                                                  std::uint64_t& imMinIndex, std::uint64_t& imMaxIndex,
                                                  std::uint64_t start, std::uint64_t end) const;
    void computeMinMaxValuesForDoubleComplexValues(double& reMin, double& reMax, double& imMin, double& imMax,
                                                   std::uint64_t& reMinIndex, std::uint64_t& reMaxIndex,
                                                   std::uint64_t& imMinIndex, std::uint64_t& imMaxIndex,
                                                   std::uint64_t start, std::uint64_t end) const;
    // Compact x/y layouts; x and y both over start to end - 1.
    void computeMinMaxValuesForParametrizedFloatValues(double& xMin, double& xMax, double& yMin, double& yMax,
                                                       std::uint64_t& xMinIndex, std::uint64_t& xMaxIndex,
                                                       std::uint64_t& yMinIndex, std::uint64_t& yMaxIndex,
                                                       std::uint64_t start, std::uint64_t end) const;
    void computeMinMaxValuesForParametrizedDoubleValues(double& xMin, double& xMax, double& yMin, double& yMax,
                                                        std::uint64_t& xMinIndex, std::uint64_t& xMaxIndex,
                                                        std::uint64_t& yMinIndex, std::uint64_t& yMaxIndex,
                                                        std::uint64_t start, std::uint64_t end) const;
    void computeMinMaxValuesForDoubleParametrizedUInt8(double& xMin, double& xMax, double& yMin, double& yMax,
                                                       std::uint64_t& xMinIndex, std::uint64_t& xMaxIndex,
                                                       std::uint64_t& yMinIndex, std::uint64_t& yMaxIndex,
                                                       std::uint64_t start, std::uint64_t end) const;
    void computeMinMaxValuesForDoubleParametrizedUInt32(double& xMin, double& xMax, double& yMin, double& yMax,
                                                        std::uint64_t& xMinIndex, std::uint64_t& xMaxIndex,
                                                        std::uint64_t& yMinIndex, std::uint64_t& yMaxIndex,
                                                        std::uint64_t start, std::uint64_t end) const;
    void computeMinMaxValuesForDoubleParametrizedInt32(double& xMin, double& xMax, double& yMin, double& yMax,
                                                       std::uint64_t& xMinIndex, std::uint64_t& xMaxIndex,
                                                       std::uint64_t& yMinIndex, std::uint64_t& yMaxIndex,
                                                       std::uint64_t start, std::uint64_t end) const;
    void computeMinMaxValuesForParametrizedFloatComplexValues(
        double& xMin, double& xMax, double& reMin, double& reMax, double& imMin, double& imMax,
        std::uint64_t& xMinIndex, std::uint64_t& xMaxIndex, std::uint64_t& reMinIndex,
        std::uint64_t& reMaxIndex, std::uint64_t& imMinIndex, std::uint64_t& imMaxIndex, std::uint64_t start,
        std::uint64_t end) const;
    void computeMinMaxValuesForParametrizedDoubleComplexValues(
        double& xMin, double& xMax, double& reMin, double& reMax, double& imMin, double& imMax,
        std::uint64_t& xMinIndex, std::uint64_t& xMaxIndex, std::uint64_t& reMinIndex,
        std::uint64_t& reMaxIndex, std::uint64_t& imMinIndex, std::uint64_t& imMaxIndex, std::uint64_t start,
        std::uint64_t end) const;

    // Extrema of one sweep-matrix cut: elements offset + stride * k for samples k from
    // first to last - 1; only NaN is skipped; indices are sample numbers k, 0 when
    // nothing was found. size does not enter the computation.
    void computeMinMaxValuesForFloatMatrix(double& min, double& max, std::uint64_t& minIndex,
                                           std::uint64_t& maxIndex, std::uint64_t offset, std::uint64_t stride,
                                           std::uint64_t size, std::uint64_t first, std::uint64_t last) const;
    void computeMinMaxValuesForDoubleMatrix(double& min, double& max, std::uint64_t& minIndex,
                                            std::uint64_t& maxIndex, std::uint64_t offset, std::uint64_t stride,
                                            std::uint64_t size, std::uint64_t first, std::uint64_t last) const;
    // Offset and stride in complex values; real and imaginary parts searched apart.
    void computeMinMaxValuesForFloatComplexMatrix(double& reMin, double& reMax, double& imMin, double& imMax,
                                                  std::uint64_t& reMinIndex, std::uint64_t& reMaxIndex,
                                                  std::uint64_t& imMinIndex, std::uint64_t& imMaxIndex,
                                                  std::uint64_t offset, std::uint64_t stride, std::uint64_t size,
                                                  std::uint64_t first, std::uint64_t last) const;
    void computeMinMaxValuesForDoubleComplexMatrix(double& reMin, double& reMax, double& imMin, double& imMax,
                                                   std::uint64_t& reMinIndex, std::uint64_t& reMaxIndex,
                                                   std::uint64_t& imMinIndex, std::uint64_t& imMaxIndex,
                                                   std::uint64_t offset, std::uint64_t stride,
                                                   std::uint64_t size, std::uint64_t first,
                                                   std::uint64_t last) const;
    // T: float or double. values null gives NaN and indices 0.
    template <typename T>
    static void computeMinMaxValuesForDoubleMatrixImpl(const T* values, double& min, double& max,
                                                       std::uint64_t& minIndex, std::uint64_t& maxIndex,
                                                       std::uint64_t offset, std::uint64_t stride,
                                                       std::uint64_t size, std::uint64_t first,
                                                       std::uint64_t last);
    // values: interleaved real and imaginary parts (T float or double).
    template <typename T>
    static void computeMinMaxValuesForDoubleComplexMatrixImpl(
        const T* values, double& reMin, double& reMax, double& imMin, double& imMax, std::uint64_t& reMinIndex,
        std::uint64_t& reMaxIndex, std::uint64_t& imMinIndex, std::uint64_t& imMaxIndex, std::uint64_t offset,
        std::uint64_t stride, std::uint64_t size, std::uint64_t first, std::uint64_t last);

    // Extrema through a complex view of the cut whose sample k starts at
    // values + stride * k (stride in floats or doubles). values: (min, max),
    // indices: (k of min, k of max).
    template <typename T>
    void computeMinMaxValuesSweepMatrix(const T* values, std::uint64_t stride, std::vector<double>& extrema,
                                        std::vector<std::uint64_t>& indices, std::uint64_t first,
                                        std::uint64_t last, complex_data_conversion_type view) const;
    // Extrema through a complex view of values start to end - 1 (T float_complex or
    // double_complex); the vectors get 4 entries for parameterized curves (the caller
    // fills 2 and 3 with the x extrema), else 2.
    template <typename T>
    void computeDerivedMinMaxValuesImpl(const T* values, std::vector<double>& extrema,
                                        std::vector<std::uint64_t>& indices, std::uint64_t start,
                                        std::uint64_t end, complex_data_conversion_type view,
                                        bool parameterized) const;

    // Trapezoid integral over n samples (X, Y: float or double); 0 below 2 samples.
    template <typename X, typename Y>
    static double computeRealIntegral(const X* x, const Y* y, std::uint64_t n);
    // Area between curve and zero; segments crossing zero split at the crossing.
    template <typename X, typename Y>
    static double computeRealAbsIntegral(const X* x, const Y* y, std::uint64_t n);

    // Bytes in use from the start of the storage.
    std::uint64_t usedBytes = 0;
    // Bytes per value or record; 0 while variable-length records are appended.
    std::uint32_t elementSize = 8;
    // Explicit value count; 0 means "derived from the used size".
    std::uint64_t nbOfValues = 0;
    // Whether an append into a full buffer may enlarge the storage.
    bool allowGrowth = false;

private:
    // Grows for an append that does not fit: to at least required bytes, by step on
    // the first growth and by doubling later. False without room and without growth.
    bool growForAppend(std::uint64_t required, std::uint64_t step, bool force);
    // Storage of capacity bytes keeping the bytes held so far; in the appendable x/y
    // form the y block moves to its place in the new capacity.
    void reallocate(std::uint64_t capacity);
    void pushBackBytesGrowing(const void* bytes, std::uint64_t length, std::uint64_t step);
    void appendPair(const void* x, std::uint64_t sx, const void* y, std::uint64_t sy);
    void balanceBlocks(std::uint64_t sx, std::uint64_t sy);
    void unbalanceBlocks(std::uint64_t sx, std::uint64_t sy);
    void overwritePair(std::uint64_t index, const void* x, std::uint64_t sx, const void* y, std::uint64_t sy);
    void appendParameterizedBatch(const std::vector<double>& values, std::uint64_t group, std::uint64_t yWidth);
    // The record of a string at offset: its length and the start of its bytes; false
    // when the record does not lie within the used bytes.
    bool readStringRecord(std::uint64_t offset, std::uint64_t& length, std::uint64_t& textStart) const;
    // Record covering sample among count records whose u64 positions lie
    // positionStride bytes apart from positionStart. True when a record was found
    // (then hint is its index and exact tells whether its position is sample).
    bool findSparseRecord(std::uint64_t sample, std::uint64_t& hint, std::uint64_t count,
                          std::uint64_t positionStart, std::uint64_t positionStride, bool& exact) const;
    std::uint64_t readPosition(std::uint64_t offset) const;

    // malloc'ed, so that growing a large buffer can move its pages instead of copying.
    struct cFreeBytes {
        void operator()(char* bytes) const;
    };
    std::unique_ptr<char, cFreeBytes> buffer;
    std::uint64_t allocatedBytes = 0;
    // Entry widths while a two-block layout is in its appendable form (y block at
    // capacity / (x width + y width) * x width); 0 while the y block follows the x
    // values. Every move of the storage keeps the blocks where they belong.
    std::uint64_t unbalancedXWidth = 0;
    std::uint64_t unbalancedYWidth = 0;
};

}  // namespace qv3
