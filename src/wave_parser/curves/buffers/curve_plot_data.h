// Value buffer of one curve (waveform data): one block of bytes in one of several
// layouts, its appends and readers, extrema and integrals, and the numeric kernels
// over curve arrays (closest x, interpolation, gradient, crossings, hit tests).
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "wave_parser/curves/buffers/curve_plot_levels.h"
#include "wave_parser/curves/types/derived_curve_function.h"

namespace qv3
{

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
class cCurvePlotData : public cDerivedCurveFunction
{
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
    bool
    convertDoubleParameterizedLogicToSparseLogic(const std::map<double, std::uint64_t>& positions);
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
            if (levels) [[unlikely]]
                extendLevels();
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
            if (levels) [[unlikely]]
                extendLevels();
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
    // Whether pair appends left the x/y layout in its appendable form.
    bool checkIsAppendable() const { return unbalancedXWidth != 0; }
    // Readers call this before they take the blocks of an x/y layout: the appendable form
    // that pair appends leave becomes the compact one again (y behind the x values);
    // nothing otherwise. The next pair append makes it appendable again, so appends stay
    // amortised constant time while nobody reads in between. Not a change of the values:
    // callers serialise it with every other access, as all access to the buffer.
    void restoreCompactLayout() const
    {
        if (unbalancedXWidth != 0)
            const_cast<cCurvePlotData*>(this)->balanceBlocks(unbalancedXWidth, unbalancedYWidth);
    }
    template <typename X, typename Y>
    bool checkValuePairSize(const X&, const Y&) const
    {
        return true;
    }

    // Min/max levels for fast redraw (curve_plot_data_levels.cpp): built by the owner, which
    // knows the element types, when values load or arrive; extended by the appends of this
    // buffer; dropped by everything else that changes, moves or frees values (copies start
    // without). A cache like the compact layout: const members, callers serialise access.
    // Builds them unless levels of these types exist: second none for dense values, else the
    // x (first) and y (second) blocks of a two-block layout.
    void buildLevels(curvePlotLevels::element_type first,
                     curvePlotLevels::element_type second = curvePlotLevels::element_none) const;
    void dropLevels() const { levels.reset(); }
    const cCurvePlotLevels* getLevels() const { return levels.get(); }
    // The levels of the array of values that starts at values (the dense values, or the x or
    // y block where it lies now); null without levels for it.
    const cCurvePlotLevelArray* findLevels(const void* values) const;

    // Readers. Out-of-range indices give the documented empty results.
    void getSparseValuePair(std::uint64_t index, std::uint64_t& position,
                            std::uint8_t& value) const;
    // Record covering sample; hint: in/out record index. True on an exact hit.
    bool findSparseValuePair(std::uint64_t sample, std::uint64_t& hint, std::uint8_t& value) const;
    void getSparseValueVectorPair(std::uint64_t index, std::uint64_t& position,
                                  std::string& states) const;
    bool findSparseValueVectorPair(std::uint64_t sample, std::uint64_t& hint,
                                   std::string& states) const;
    void getParameterizedSparseValueVectorPair(std::uint64_t index, double& x,
                                               std::string& states) const;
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
    void computeMinMaxValuesForFloatComplexValues(double& reMin, double& reMax, double& imMin,
                                                  double& imMax, std::uint64_t& reMinIndex,
                                                  std::uint64_t& reMaxIndex,
                                                  std::uint64_t& imMinIndex,
                                                  std::uint64_t& imMaxIndex, std::uint64_t start,
                                                  std::uint64_t end) const;
    void computeMinMaxValuesForDoubleComplexValues(double& reMin, double& reMax, double& imMin,
                                                   double& imMax, std::uint64_t& reMinIndex,
                                                   std::uint64_t& reMaxIndex,
                                                   std::uint64_t& imMinIndex,
                                                   std::uint64_t& imMaxIndex, std::uint64_t start,
                                                   std::uint64_t end) const;
    // Compact x/y layouts; x and y both over start to end - 1.
    void computeMinMaxValuesForParametrizedFloatValues(
        double& xMin, double& xMax, double& yMin, double& yMax, std::uint64_t& xMinIndex,
        std::uint64_t& xMaxIndex, std::uint64_t& yMinIndex, std::uint64_t& yMaxIndex,
        std::uint64_t start, std::uint64_t end) const;
    void computeMinMaxValuesForParametrizedDoubleValues(
        double& xMin, double& xMax, double& yMin, double& yMax, std::uint64_t& xMinIndex,
        std::uint64_t& xMaxIndex, std::uint64_t& yMinIndex, std::uint64_t& yMaxIndex,
        std::uint64_t start, std::uint64_t end) const;
    void computeMinMaxValuesForDoubleParametrizedUInt8(
        double& xMin, double& xMax, double& yMin, double& yMax, std::uint64_t& xMinIndex,
        std::uint64_t& xMaxIndex, std::uint64_t& yMinIndex, std::uint64_t& yMaxIndex,
        std::uint64_t start, std::uint64_t end) const;
    void computeMinMaxValuesForDoubleParametrizedUInt32(
        double& xMin, double& xMax, double& yMin, double& yMax, std::uint64_t& xMinIndex,
        std::uint64_t& xMaxIndex, std::uint64_t& yMinIndex, std::uint64_t& yMaxIndex,
        std::uint64_t start, std::uint64_t end) const;
    void computeMinMaxValuesForDoubleParametrizedInt32(
        double& xMin, double& xMax, double& yMin, double& yMax, std::uint64_t& xMinIndex,
        std::uint64_t& xMaxIndex, std::uint64_t& yMinIndex, std::uint64_t& yMaxIndex,
        std::uint64_t start, std::uint64_t end) const;
    void computeMinMaxValuesForParametrizedFloatComplexValues(
        double& xMin, double& xMax, double& reMin, double& reMax, double& imMin, double& imMax,
        std::uint64_t& xMinIndex, std::uint64_t& xMaxIndex, std::uint64_t& reMinIndex,
        std::uint64_t& reMaxIndex, std::uint64_t& imMinIndex, std::uint64_t& imMaxIndex,
        std::uint64_t start, std::uint64_t end) const;
    void computeMinMaxValuesForParametrizedDoubleComplexValues(
        double& xMin, double& xMax, double& reMin, double& reMax, double& imMin, double& imMax,
        std::uint64_t& xMinIndex, std::uint64_t& xMaxIndex, std::uint64_t& reMinIndex,
        std::uint64_t& reMaxIndex, std::uint64_t& imMinIndex, std::uint64_t& imMaxIndex,
        std::uint64_t start, std::uint64_t end) const;

    // Extrema of one sweep-matrix cut: elements offset + stride * k for samples k from
    // first to last - 1; only NaN is skipped; indices are sample numbers k, 0 when
    // nothing was found. size does not enter the computation.
    void computeMinMaxValuesForFloatMatrix(double& min, double& max, std::uint64_t& minIndex,
                                           std::uint64_t& maxIndex, std::uint64_t offset,
                                           std::uint64_t stride, std::uint64_t size,
                                           std::uint64_t first, std::uint64_t last) const;
    void computeMinMaxValuesForDoubleMatrix(double& min, double& max, std::uint64_t& minIndex,
                                            std::uint64_t& maxIndex, std::uint64_t offset,
                                            std::uint64_t stride, std::uint64_t size,
                                            std::uint64_t first, std::uint64_t last) const;
    // Offset and stride in complex values; real and imaginary parts searched apart.
    void computeMinMaxValuesForFloatComplexMatrix(double& reMin, double& reMax, double& imMin,
                                                  double& imMax, std::uint64_t& reMinIndex,
                                                  std::uint64_t& reMaxIndex,
                                                  std::uint64_t& imMinIndex,
                                                  std::uint64_t& imMaxIndex, std::uint64_t offset,
                                                  std::uint64_t stride, std::uint64_t size,
                                                  std::uint64_t first, std::uint64_t last) const;
    void computeMinMaxValuesForDoubleComplexMatrix(double& reMin, double& reMax, double& imMin,
                                                   double& imMax, std::uint64_t& reMinIndex,
                                                   std::uint64_t& reMaxIndex,
                                                   std::uint64_t& imMinIndex,
                                                   std::uint64_t& imMaxIndex, std::uint64_t offset,
                                                   std::uint64_t stride, std::uint64_t size,
                                                   std::uint64_t first, std::uint64_t last) const;
    // T: float or double. values null gives NaN and indices 0.
    template <typename T>
    static void computeMinMaxValuesForDoubleMatrixImpl(const T* values, double& min, double& max,
                                                       std::uint64_t& minIndex,
                                                       std::uint64_t& maxIndex,
                                                       std::uint64_t offset, std::uint64_t stride,
                                                       std::uint64_t size, std::uint64_t first,
                                                       std::uint64_t last);
    // values: interleaved real and imaginary parts (T float or double).
    template <typename T>
    static void computeMinMaxValuesForDoubleComplexMatrixImpl(
        const T* values, double& reMin, double& reMax, double& imMin, double& imMax,
        std::uint64_t& reMinIndex, std::uint64_t& reMaxIndex, std::uint64_t& imMinIndex,
        std::uint64_t& imMaxIndex, std::uint64_t offset, std::uint64_t stride, std::uint64_t size,
        std::uint64_t first, std::uint64_t last);

    // Extrema through a complex view of the cut whose sample k starts at
    // values + stride * k (stride in floats or doubles). values: (min, max),
    // indices: (k of min, k of max).
    template <typename T>
    void computeMinMaxValuesSweepMatrix(const T* values, std::uint64_t stride,
                                        std::vector<double>& extrema,
                                        std::vector<std::uint64_t>& indices, std::uint64_t first,
                                        std::uint64_t last,
                                        complex_data_conversion_type view) const;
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

    // Numeric kernels over the x and y arrays of a curve. They read the arrays they are
    // given and none of the buffer's state unless their comment says so, and return
    // false when they wrote nothing. Monotony codes select the search: 0 and 2 unordered
    // x, 3 to 5 rising, 6 and 7 falling; 1 and codes above 7 select none (false). A
    // sample whose y is NaN (either part of a complex y) is missing; integers never
    // are. An index argument is the caller's per-curve hint: searches on monotone x
    // start there and gallop (exponential, then binary steps), so a jump of d samples
    // costs O(log d) and the result is that of a walk one sample at a time. y of sample
    // i is element yOffset + i * yStride of the y array (a sweep-matrix cut in place).
    // Distances and crossings are measured in plotted coordinates: x, or log10 of x
    // raised to logFloor when logX is set, and y times yScale. A best distance starts
    // at 1e300 and only a strictly smaller candidate replaces it.
    using value_monotony_type = derivedCurveFunction::value_monotony_type;

    // Sample nearest to x. For monotone x, index is the start hint and ends on the
    // first sample of the pair that brackets x, also when the later one is nearer and
    // is the one returned; ties go to the lower sample. For unordered x every sample is
    // scanned and index receives the nearest one. X: float or double.
    template <typename X>
    bool computeClosestXValue(double x, const X* xValues, std::uint64_t& index, double& closestX,
                              std::uint64_t count, value_monotony_type monotony) const;
    // The same over sparse records: record r (recordSize bytes apart) starts with its
    // u64 sample position p, and its x is xValues[p]. Only monotone codes search.
    template <typename X>
    bool computeClosestSparseXValue(double x, const X* xValues, std::uint64_t& index,
                                    double& closestX, std::uint64_t recordCount,
                                    value_monotony_type monotony, const char* records,
                                    std::uint64_t recordSize) const;
    template <typename X>
    bool computeClosestSparseXValueIncreasing(double x, const X* xValues, std::uint64_t& index,
                                              double& closestX, std::uint64_t recordCount,
                                              const char* records, std::uint64_t recordSize) const;
    template <typename X>
    bool computeClosestSparseXValueDecreasing(double x, const X* xValues, std::uint64_t& index,
                                              double& closestX, std::uint64_t recordCount,
                                              const char* records, std::uint64_t recordSize) const;
    // Classifies the first getNumberOfValues() x values (codes 2 to 7; 0 without x).
    // A NaN hides the comparison across it.
    template <typename X>
    void computeMonotonyType(const X* xValues, value_monotony_type& monotony);
    // Whether the values at 0, step, 2 step, ... below getNumberOfValues() form a
    // logarithmic grid: positive, convex, at least one decade, equal log steps within
    // tolerance (relative to the logarithm, absolute below it).
    template <typename X>
    bool checkForLogScale(const X* values, double tolerance, std::uint64_t step) const;

    // Viewed y of the sample whose x is exactly x (monotone x: searched from index;
    // unordered x: only the sample at index is tried). X: float or double; Y: double,
    // float, float_complex or double_complex.
    template <typename X, typename Y>
    bool computeCorrespondingValue(X x, const X* xValues, const Y* yValues, std::uint64_t& index,
                                   Y& value, complex_data_conversion_type view,
                                   std::uint64_t yOffset, std::uint64_t yStride,
                                   std::uint64_t count, value_monotony_type monotony) const;
    // Moves index onto the pair that brackets x (its lower sample on monotone x, the
    // last sample at or before x). For falling x with runs of equal x (code 6) a usable
    // y (zero or normal) picks the vertical step whose viewed ends enclose it; NaN or
    // null yValues switch that off. False when unordered x has no bracketing pair.
    template <typename X, typename Y>
    bool adjustSweepIndex(X x, const X* xValues, Y y, const Y* yValues, std::uint64_t& index,
                          complex_data_conversion_type view, std::uint64_t yOffset,
                          std::uint64_t yStride, std::uint64_t count,
                          value_monotony_type monotony) const;

    // Viewed value at x on the line between the two samples around x, over log10(x)
    // when logX is set (the lower sample's x raised to logFloor first). Monotone x
    // extrapolates along the end pairs; unordered x only uses a pair that does not
    // enclose x when extrapolate is set. A pair with one missing end gives a value only
    // at the other end's x. (X, Y, R): (double, float, float), (float, float, float),
    // (double, double, double), (float, double, double), (double, unsigned/int/unsigned
    // char, double), (double or float, float_complex or double_complex, the same).
    template <typename X, typename Y, typename R>
    bool computeInterpolatedValue(X x, const X* xValues, const Y* yValues,
                                  std::uint64_t& startIndex, R& result,
                                  complex_data_conversion_type view, bool logX, double logFloor,
                                  std::uint64_t yOffset, std::uint64_t yStride, std::uint64_t count,
                                  value_monotony_type monotony, bool extrapolate) const;
    template <typename X, typename Y, typename R>
    bool computeInterpolatedValueIncreasing(X x, const X* xValues, const Y* yValues,
                                            std::uint64_t& startIndex, R& result,
                                            complex_data_conversion_type view, bool logX,
                                            double logFloor, std::uint64_t yOffset,
                                            std::uint64_t yStride, std::uint64_t count) const;
    template <typename X, typename Y, typename R>
    bool computeInterpolatedValueDecreasing(X x, const X* xValues, const Y* yValues,
                                            std::uint64_t& startIndex, R& result,
                                            complex_data_conversion_type view, bool logX,
                                            double logFloor, std::uint64_t yOffset,
                                            std::uint64_t yStride, std::uint64_t count) const;
    template <typename X, typename Y, typename R>
    bool computeInterpolatedValueNone(X x, const X* xValues, const Y* yValues,
                                      std::uint64_t& startIndex, R& result,
                                      complex_data_conversion_type view, bool logX, double logFloor,
                                      std::uint64_t yOffset, std::uint64_t yStride,
                                      std::uint64_t count, bool extrapolate) const;

    // Slope of the viewed y at x: inside an interval its slope, on an interior sample
    // the three-point quotient, at the ends the end interval's slope; +infinity for
    // equal x. y picks the vertical step on falling x (see adjustSweepIndex). X: float
    // or double; Y: float, double, float_complex or double_complex.
    template <typename X, typename Y>
    bool computeInterpolatedGradientImpl(X x, const X* xValues, Y y, const Y* yValues,
                                         std::uint64_t& startIndex, Y& result,
                                         complex_data_conversion_type view, std::uint64_t yOffset,
                                         std::uint64_t yStride, std::uint64_t count,
                                         value_monotony_type monotony) const;
    template <typename X, typename Y>
    bool computeInterpolatedGradientIncreasing(X x, const X* xValues, const Y* yValues,
                                               std::uint64_t& startIndex, Y& result,
                                               complex_data_conversion_type view,
                                               std::uint64_t yOffset, std::uint64_t yStride,
                                               std::uint64_t count) const;

    // Nearest x, within xWindow of referenceX on monotone x, at which the viewed y
    // reaches level: at a sample equal to it, or interpolated between two samples that
    // enclose it (samples only with pointsOnly). distance is |u - uR| (1e300: none);
    // crossingX is plotted. True unless count is 0 or the code selects nothing. X:
    // float or double; Y: double, float, float_complex or double_complex.
    template <typename X, typename Y>
    bool findClosestXValueForGivenY(const X* xValues, const Y* yValues, double referenceX,
                                    double level, std::uint64_t& index, double& distance,
                                    double& crossingX, complex_data_conversion_type view,
                                    double xWindow, bool pointsOnly, bool logX, double logFloor,
                                    std::uint64_t yOffset, std::uint64_t yStride,
                                    std::uint64_t count, value_monotony_type monotony) const;
    template <typename X, typename Y>
    bool findClosestXValueForGivenYIncreasing(const X* xValues, const Y* yValues, double referenceX,
                                              double level, std::uint64_t& index, double& distance,
                                              double& crossingX, complex_data_conversion_type view,
                                              double xWindow, bool pointsOnly, bool logX,
                                              double logFloor, std::uint64_t yOffset,
                                              std::uint64_t yStride, std::uint64_t count) const;
    template <typename X, typename Y>
    bool findClosestXValueForGivenYDecreasing(const X* xValues, const Y* yValues, double referenceX,
                                              double level, std::uint64_t& index, double& distance,
                                              double& crossingX, complex_data_conversion_type view,
                                              double xWindow, bool pointsOnly, bool logX,
                                              double logFloor, std::uint64_t yOffset,
                                              std::uint64_t yStride, std::uint64_t count) const;
    template <typename X, typename Y>
    bool findClosestXValueForGivenYNone(const X* xValues, const Y* yValues, double referenceX,
                                        double level, std::uint64_t& index, double& distance,
                                        double& crossingX, complex_data_conversion_type view,
                                        double xWindow, bool pointsOnly, bool logX, double logFloor,
                                        std::uint64_t yOffset, std::uint64_t yStride,
                                        std::uint64_t count) const;
    // Offers the plotted sample (x, y) as a crossing of level near the plotted
    // referenceX; true when it became the best.
    static bool findClosestXValueForGivenYOnPoint(double referenceX, double level, double x,
                                                  double y, double& distance, double& crossingX);
    // Offers the segment (x0, y0)-(x1, y1); a level segment on the level gives its
    // midpoint.
    static bool findClosestXValueForGivenYOnLine(double referenceX, double level, double x0,
                                                 double y0, double x1, double y1, double& distance,
                                                 double& crossingX);

    // Nearest point of the curve to (pointX, pointY): a sample (pointsOnly, or next to
    // a missing one) or a point of the polyline; on monotone x only within xWindow
    // (plotted) of the point. closestX/closestY are plotted (log10, times yScale).
    // True unless count is 0 or the code selects nothing; distance 1e300 then means
    // nothing was accepted. X: float or double; Y: double, float, float_complex or
    // double_complex.
    template <typename X, typename Y>
    bool computeDistanceToValue(const X* xValues, const Y* yValues, double pointX, double pointY,
                                std::uint64_t& index, double& distance, double& closestX,
                                double& closestY, complex_data_conversion_type view, double yScale,
                                double xWindow, bool pointsOnly, bool logX, double logFloor,
                                std::uint64_t yOffset, std::uint64_t yStride, std::uint64_t count,
                                value_monotony_type monotony) const;
    template <typename X, typename Y>
    bool computeDistanceToValueIncreasing(const X* xValues, const Y* yValues, double pointX,
                                          double pointY, std::uint64_t& index, double& distance,
                                          double& closestX, double& closestY,
                                          complex_data_conversion_type view, double yScale,
                                          double xWindow, bool pointsOnly, bool logX,
                                          double logFloor, std::uint64_t yOffset,
                                          std::uint64_t yStride, std::uint64_t count) const;
    template <typename X, typename Y>
    bool computeDistanceToValueDecreasing(const X* xValues, const Y* yValues, double pointX,
                                          double pointY, std::uint64_t& index, double& distance,
                                          double& closestX, double& closestY,
                                          complex_data_conversion_type view, double yScale,
                                          double xWindow, bool pointsOnly, bool logX,
                                          double logFloor, std::uint64_t yOffset,
                                          std::uint64_t yStride, std::uint64_t count) const;
    template <typename X, typename Y>
    bool computeDistanceToValueNone(const X* xValues, const Y* yValues, double pointX,
                                    double pointY, std::uint64_t& index, double& distance,
                                    double& closestX, double& closestY,
                                    complex_data_conversion_type view, double yScale,
                                    double xWindow, bool pointsOnly, bool logX, double logFloor,
                                    std::uint64_t yOffset, std::uint64_t yStride,
                                    std::uint64_t count) const;
    // Offers the segment (x1, y1)-(x2, y2) for the point (px, py); a segment of zero
    // length is offered as its point. True when it became the best.
    static bool computePointToLineDistance(double px, double py, double x1, double y1, double x2,
                                           double y2, double& distance, double& closestX,
                                           double& closestY);
    // Offers the point (x1, y1) for the point (x0, y0); true when it became the best.
    static bool computePointToPointDistance(double x0, double y0, double x1, double y1,
                                            double& distance, double& closestX, double& closestY);

    // Logic and bus curves drawn as level steps: a record holds its states from its x
    // up to the next record's x. Records: sparse (u64 positions into xValues, states
    // stateStride apart), parameterized (one x per record) or interleaved (u64 position
    // followed by the states, recordSize bytes per record; the record count is
    // getNumberOfValues()). text receives the raw states of the record that owns the
    // accepted element. False: no record, or the point lies farther than xWindow
    // (plotted) outside the records (index then on the nearer end).
    bool computeDistanceToSparseLogicValue(const std::uint64_t* positions, const double* xValues,
                                           const char* states, std::uint64_t stateStride,
                                           std::uint64_t stateWidth, double pointX, double pointY,
                                           std::uint64_t& index, double& distance, double& closestX,
                                           double& closestY, std::string& text, double yScale,
                                           double xWindow, bool pointsOnly, bool logX,
                                           double logFloor, std::uint64_t count) const;
    bool computeDistanceToParameterizedSparseLogicValue(
        const double* xValues, const char* states, std::uint64_t stateStride,
        std::uint64_t stateWidth, double pointX, double pointY, std::uint64_t& index,
        double& distance, double& closestX, double& closestY, std::string& text, double yScale,
        double xWindow, bool pointsOnly, bool logX, double logFloor, std::uint64_t count) const;
    bool computeDistanceToInterleavedSparseLogicValue(
        const double* xValues, const char* records, std::uint64_t recordSize, double pointX,
        double pointY, std::uint64_t& index, double& distance, double& closestX, double& closestY,
        std::string& text, double yScale, double xWindow, bool pointsOnly, bool logX,
        double logFloor) const;
    // Nearest plotted x to referenceX where the steps reach level (0 to 1, unscaled):
    // the edges between records whose levels enclose it. Nothing with pointsOnly.
    bool findClosestXValueForGivenYSparseLogic(
        const std::uint64_t* positions, const double* xValues, const char* states,
        std::uint64_t stateStride, std::uint64_t stateWidth, double referenceX, double level,
        std::uint64_t& index, double& distance, double& crossingX, std::string& text,
        double xWindow, bool pointsOnly, bool logX, double logFloor, std::uint64_t count) const;
    bool findClosestXValueForGivenYParameterizedSparseLogic(
        const double* xValues, const char* states, std::uint64_t stateStride,
        std::uint64_t stateWidth, double referenceX, double level, std::uint64_t& index,
        double& distance, double& crossingX, std::string& text, double xWindow, bool pointsOnly,
        bool logX, double logFloor, std::uint64_t count) const;
    bool findClosestXValueForGivenYInterleavedSparseLogic(
        const double* xValues, const char* records, std::uint64_t recordSize, double referenceX,
        double level, std::uint64_t& index, double& distance, double& crossingX, std::string& text,
        double xWindow, bool pointsOnly, bool logX, double logFloor) const;
    // States of the last record whose x is at most x (getNumberOfValues() records).
    // False for null arrays, no record, or x outside the records (index on the nearer
    // end). States are stateWidth bytes apart. T: double.
    template <typename T>
    bool computeInterpolatedSparseLogicValue(T x, const std::uint64_t* positions, const T* xValues,
                                             const char* states, std::uint64_t stateWidth,
                                             std::uint64_t& index, std::string& text) const;
    template <typename T>
    bool computeInterpolatedParameterizedSparseLogicValue(T x, const T* xValues, const char* states,
                                                          std::uint64_t stateWidth,
                                                          std::uint64_t& index,
                                                          std::string& text) const;
    // Interleaved records of recordSize bytes; T: double or std::uint64_t (compared as
    // unsigned integers).
    template <typename T>
    bool computeInterpolatedInterleavedSparseLogicValue(T x, const T* xValues, const char* records,
                                                        std::uint64_t recordSize,
                                                        std::uint64_t& index,
                                                        std::string& text) const;

    // Enumeration curves (one byte per value, 255 undefined and not drawn) as level
    // steps: distance from a point, over getNumberOfValues() dense values or sparse
    // records (u64 position, then the byte). index starts from the closest-x search and
    // ends on the record owning the accepted element. X: double or float; V: unsigned
    // char.
    template <typename X, typename V>
    bool computeDistanceToDenseEnumValue(const X* xValues, const V* values, double pointX,
                                         double pointY, std::uint64_t& index, double& distance,
                                         double& closestX, double& closestY, double yScale,
                                         double xWindow, bool pointsOnly, bool logX,
                                         double logFloor, value_monotony_type monotony) const;
    template <typename X>
    bool computeDistanceToSparseEnumValue(const X* xValues, const char* records,
                                          std::uint64_t recordSize, double pointX, double pointY,
                                          std::uint64_t& index, double& distance, double& closestX,
                                          double& closestY, double yScale, double xWindow,
                                          bool pointsOnly, bool logX, double logFloor,
                                          value_monotony_type monotony) const;

    // Bytes in use from the start of the storage.
    std::uint64_t usedBytes = 0;
    // Bytes per value or record; 0 while variable-length records are appended.
    std::uint32_t elementSize = 8;
    // Explicit value count; 0 means "derived from the used size".
    std::uint64_t nbOfValues = 0;
    // Whether an append into a full buffer may enlarge the storage.
    bool allowGrowth = false;

private:
    // Adds the complete blocks of values appended since the levels were last extended (drops
    // levels whose layout no longer matches).
    void extendLevels();
    // Where the level arrays' values lie now and how many there are; false when the layout
    // no longer is the one the levels were built for.
    bool findLevelSources(const char*& first, const char*& second, std::uint64_t& count) const;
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
    void overwritePair(std::uint64_t index, const void* x, std::uint64_t sx, const void* y,
                       std::uint64_t sy);
    void appendParameterizedBatch(const std::vector<double>& values, std::uint64_t group,
                                  std::uint64_t yWidth);
    // The record of a string at offset: its length and the start of its bytes; false
    // when the record does not lie within the used bytes.
    bool readStringRecord(std::uint64_t offset, std::uint64_t& length,
                          std::uint64_t& textStart) const;
    // Record covering sample among count records whose u64 positions lie
    // positionStride bytes apart from positionStart. True when a record was found
    // (then hint is its index and exact tells whether its position is sample).
    bool findSparseRecord(std::uint64_t sample, std::uint64_t& hint, std::uint64_t count,
                          std::uint64_t positionStart, std::uint64_t positionStride,
                          bool& exact) const;
    std::uint64_t readPosition(std::uint64_t offset) const;

    // malloc'ed, so that growing a large buffer can move its pages instead of copying.
    struct cFreeBytes
    {
        void operator()(char* bytes) const;
    };
    std::unique_ptr<char, cFreeBytes> buffer;
    std::uint64_t allocatedBytes = 0;
    // Entry widths while a two-block layout is in its appendable form (y block at
    // capacity / (x width + y width) * x width); 0 while the y block follows the x
    // values. Every move of the storage keeps the blocks where they belong.
    std::uint64_t unbalancedXWidth = 0;
    std::uint64_t unbalancedYWidth = 0;
    mutable std::unique_ptr<cCurvePlotLevels> levels;
};

}  // namespace qv3
