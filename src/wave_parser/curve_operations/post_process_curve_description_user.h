// cPostProcessCurveDescriptionUser: operations on whole curves named by curve references
// (waveform data): copies and type conversions, the common x axis of several curves, and
// two curves combined point by point by an operator functor of baseExpressionOperator.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "base/core/qv_complex.h"
#include "wave_parser/curves/model/curve_arrays.h"
#include "wave_parser/curves/types/derived_curve_function.h"

namespace baseExpressionOperator
{
struct cOpSmoothAverage;
}

namespace qv3
{

class cCurvePlotDataFile;
class cCurvePlotDataType;
class cCurvePlotSweepVariable;
class cCurvePlotVariable;
class cPostProcessCurveDescription;

// Curves are named by references and resolved on every call; the class keeps nothing
// between calls but errorText and flagDataTypeError. The result curve (the target) is
// created and typed by the caller; a member sizes it, writes it and answers true. A member
// that fails after sizing the target empties it (value count 0), so no half-written result
// remains; one that fails before leaves it as it was. Nothing is logged and nothing thrown
// but an allocation failure. No lock: the caller holds the container's mutex where needed
// and keeps the curves unchanged for the duration of a call.
//
// Counts and indices are 64-bit; strides count elements of the operand's own y type (a
// complex value is one element) and are signed, so that a walk may run backwards.
class cPostProcessCurveDescriptionUser
{
public:
    using value_monotony_type = derivedCurveFunction::value_monotony_type;

    // A position in an x array: the array and a signed index into it, so that the stop of
    // a backward walk (index -1) is a position too.
    template <typename X>
    struct cXPosition
    {
        const X* values = nullptr;
        std::int64_t index = 0;
        bool operator==(const cXPosition& other) const = default;
    };

    cPostProcessCurveDescriptionUser() = default;

    // ==== operand types and copies (post_process_curve_description_user.cpp) ================
    // The first x-axis type and the first y type of the references in list order (each may
    // come from another reference); null when no reference has one.
    void findCurveDescriptionTypes(const std::vector<cPostProcessCurveDescription>& descriptions,
                                   const cCurvePlotDataType** xType,
                                   const cCurvePlotDataType** yType) const;
    // Whether one reference has a complex y type (references without a type are skipped).
    bool
    checkIfOneCurveIsComplex(const std::vector<cPostProcessCurveDescription>& descriptions) const;
    // Whether every imaginary part of the curve is 0: with tolerance 0 exactly 0.0 (NaN
    // fails), otherwise |im| <= tolerance (NaN passes). True for an unresolved or real curve
    // (isComplex false) and for an empty complex one (isComplex true).
    bool checkImagPartIsZero(const cPostProcessCurveDescription& curve, bool& isComplex,
                             double tolerance) const;
    // The source's values into the target's double x block and its double or double_complex
    // y block: real into real (float widened), a complex view of another curve into real,
    // complex into complex, the integer layouts 33 to 35 into either. False (target
    // emptied) for any other pairing.
    bool copyVariable(cPostProcessCurveDescription& target,
                      const cPostProcessCurveDescription& source) const;
    // Number vectors into the target: one y value over two or more x values gives a
    // constant curve, no x values the indices 0, 1, ...; otherwise as many points as the
    // shorter vector. A complex target takes y as (real, imaginary) pairs. False (target
    // emptied) when the target has no y block.
    bool copyToVariable(cPostProcessCurveDescription& target, const std::vector<double>& x,
                        const std::vector<double>& y);
    // The target gets the source's kind of type (parameterized or algebraic, real or
    // complex, x type named after the source's) and its values; an algebraic source gives
    // the target its definition instead (false when it has none).
    bool copyToVariableSameType(cCurvePlotDataFile& file, cPostProcessCurveDescription& target,
                                const cPostProcessCurveDescription& source);
    // The real parts of a complex source into the target's float or double blocks.
    bool copyRealPartOfVariable(cPostProcessCurveDescription& target,
                                const cPostProcessCurveDescription& source) const;
    // A parameterized complex curve keeps its real parts in place and gets the real
    // counterpart of its type. False, nothing changed, for a real curve.
    bool makeVariableReal(cCurvePlotDataFile& file, cPostProcessCurveDescription& curve) const;
    // Points (x, x) from the source's double x values (double y target), or from the
    // variable's own x block ((x, x + 0i) into a complex target).
    bool createTimeVectorFromVariable(cPostProcessCurveDescription& target,
                                      const cPostProcessCurveDescription& source) const;
    bool createTimeVectorFromVariable(cPostProcessCurveDescription& target,
                                      const cCurvePlotVariable& variable) const;

    // ==== common x axis (post_process_curve_description_user_x_axis.cpp) ==================
    // Appends one walk per x array of the references to the lists: an increasing (or
    // constant) array forwards from its first value, a decreasing one backwards from its
    // last; a stop is one step past the last value visited. Curves over the same sweep
    // variable give one array. monotone: every array is monotone. False on the first curve
    // that does not load, has no x array or names a sweep variable or curve that does not
    // exist (flagDataTypeError for a data type without x values).
    bool buildXVectors(const std::vector<cPostProcessCurveDescription>& descriptions,
                       std::vector<cXPosition<double>>& doubleStarts,
                       std::vector<cXPosition<double>>& doubleStops,
                       std::vector<cXPosition<float>>& floatStarts,
                       std::vector<cXPosition<float>>& floatStops,
                       std::set<const cCurvePlotSweepVariable*>& sweepVariables, bool& monotone);
    // All listed walks have the same signed length and the same values within tolerance
    // (a NaN matches anything); true for fewer than two walks.
    bool checkXVectorsForExactMatch(const std::vector<cXPosition<double>>& doubleStarts,
                                    const std::vector<cXPosition<double>>& doubleStops,
                                    const std::vector<cXPosition<float>>& floatStarts,
                                    const std::vector<cXPosition<float>>& floatStops,
                                    double tolerance) const;
    // Whether the curves need a new common x array: true when their x arrays differ or
    // cannot be collected.
    bool checkNewXRequired(const std::vector<cPostProcessCurveDescription>& descriptions,
                           double tolerance);
    // The common x values of the curves of both lists into xCurve's buffer (doubles; the
    // buffer is emptied and made growable first). Monotone arrays are merged: every value
    // of any array, equal values of several arrays once, repeated values of one array as
    // often as it repeats them; without fullUnion only from the largest first to the
    // smallest last value. One array, or arrays that are not all monotone, are copied in
    // walking order when they match exactly; else false with "Can't post process curves
    // with non-monotone x-axis data." in errorText (also for a non-monotone array with
    // failOnNonMonotone).
    bool buildX(const std::vector<cPostProcessCurveDescription>& descriptions,
                const std::vector<cPostProcessCurveDescription>& moreDescriptions,
                cCurvePlotVariable& xCurve, bool fullUnion, bool failOnNonMonotone);
    bool buildX(const std::vector<cPostProcessCurveDescription>& descriptions,
                cCurvePlotVariable& xCurve, bool fullUnion, bool failOnNonMonotone);
    // i * step for i = 0 .. count - 1 into doubleX, else into floatX; false without either.
    bool createEquiDistantXVector(std::uint64_t count, double step, double* doubleX, float* floatX);
    // count x values from the double or float source into the double or float target
    // (the double ones first); false without a target or a source.
    bool copyX(double* doubleTarget, float* floatTarget, const double* doubleSource,
               const float* floatSource, std::uint64_t count) const;
    // A NaN bound becomes the curve's smallest (xFrom) or largest (xTo) x.
    void computeMinMaxXValues(cPostProcessCurveDescription& description, cCurvePlotVariable& curve,
                              double& xFrom, double& xTo) const;

    // ==== resampling, interval cut, integral and average
    // (post_process_curve_description_user_resample.cpp) ===================================
    // The most points a resampled curve gets.
    static constexpr std::uint64_t maximumResampledPoints = 1000000;
    // Points of the grid start, start + step, ... before end: the quotient (end - start) /
    // step, snapped to a whole number within a relative 1e-9, truncated; 0 when it is not
    // finite. valid false when it is -1 or less or above maximumResampledPoints.
    static std::uint64_t countGridPoints(double start, double step, double end, bool& valid);
    // The target gets the source's types (double x and y) and the grid's (or the given) x
    // values, each with the source's value interpolated there, NaN where it has none.
    // False, target untouched, for an unresolved operand or a refused count.
    bool resampleCurve(cCurvePlotDataFile& file, cPostProcessCurveDescription& target,
                       const cPostProcessCurveDescription& source, double start, double step,
                       double end);
    bool resampleCurve(cCurvePlotDataFile& file, cPostProcessCurveDescription& target,
                       const cPostProcessCurveDescription& source,
                       const std::vector<double>& xValues);
    // The y values of a sized target whose x values are written.
    bool resampleCurveImpl(cPostProcessCurveDescription& target,
                           const cPostProcessCurveDescription& source);
    // The source's points with xFrom <= x < xTo (by the first index at or beyond each bound)
    // into the target's double blocks; false when that range is empty (target untouched) or
    // the curves have no double x and y values (target emptied).
    bool reduceWaveformToInterval(cPostProcessCurveDescription& target,
                                  const cPostProcessCurveDescription& source, double xFrom,
                                  double xTo) const;
    // The trapezoid integral of a curve of double x and y values over [xFrom, xTo], the end
    // segments interpolated at the bounds (a NaN bound: the curve's end); (NaN, NaN) for
    // other curves, imaginary part NaN.
    double_complex integrateCurve(cPostProcessCurveDescription& description, double xFrom,
                                  double xTo) const;
    // The integral divided by xTo - xFrom (NaN bounds: the curve's smallest and largest x);
    // (NaN, NaN) for an interval of no width.
    double_complex computeCurveAverage(cPostProcessCurveDescription& description, double xFrom,
                                       double xTo) const;

    // ==== point reduction (post_process_curve_description_user_reduce.cpp) ================
    // Thins a parameterized curve of double x and double or double complex y in place: a
    // point goes when the line through the last kept point and its successor predicts the
    // following points within tolerance (the spread of the deviations, 0 included); points
    // whose x is the current value of forcedXValues (walked in x order) stay. The linear
    // form keeps the edges of runs of undefined values (NaN, infinite, subnormal) and drops
    // leading ones and an undefined last point; the log-x form predicts on log10(x) (x below
    // 1e-100 as 1e-100) and keeps the first and the last point. False, nothing changed, for
    // other curves.
    bool reduceNumberOfPoints(cPostProcessCurveDescription& description, double tolerance,
                              const std::vector<double>& forcedXValues) const;
    bool reduceNumberOfPoints(cPostProcessCurveDescription& description, double tolerance) const;
    bool reduceNumberOfPointsLogX(cPostProcessCurveDescription& description, double tolerance,
                                  const std::vector<double>& forcedXValues) const;
    // The kernels: kept points moved to the front, their number returned.
    template <typename X, typename Y>
    std::uint32_t reduceNumberOfPointsImpl(X* x, Y* y, std::uint32_t count, double tolerance,
                                           const std::vector<double>& forcedXValues) const;
    template <typename X, typename Y>
    std::uint32_t reduceNumberOfPointsLogXImpl(X* x, Y* y, std::uint32_t count, double tolerance,
                                               const std::vector<double>& forcedXValues) const;
    // The spread update: strictly greater or less deviations move maximum or minimum (a NaN
    // moves neither); complex values part by part.
    void computeMinMaxError(double deviation, double& maximum, double& minimum) const;
    void computeMinMaxError(const double_complex& deviation, double_complex& maximum,
                            double_complex& minimum) const;

    // ==== spectrum and frequency (post_process_curve_description_user_spectrum.cpp) ======
    // The curve's n equidistant y values (double or double complex) become their discrete
    // Fourier transform, unscaled (inverse: the inverse transform scaled by 1/n), at x =
    // k / timeWindow; the curve becomes complex, x typed "hz" (inverse: seconds), y keeping
    // its name and unit. False, unchanged, for an unresolved or empty curve or a window not
    // above 0; false, emptied, for other values or a failed transform.
    bool computeFFT(cCurvePlotDataFile& file, cPostProcessCurveDescription& description,
                    double timeWindow, bool inverse = false);
    // The reciprocal of the mean period between crossings of level's real part in the
    // direction the first value gives (rising when it is at or below the level); NaN
    // without two crossings, for coinciding ones or curves without double x and y.
    double computeFrequency(const cPostProcessCurveDescription& description,
                            const double_complex& level) const;
    template <typename X, typename Y>
    double computeFrequencyForVector(const X* x, const Y* y, std::uint32_t count,
                                     std::uint32_t stride, double level) const;

    // ==== level curves (post_process_curve_description_user_levels.cpp) ==================
    // A one-bit logic curve (sparse 70/71, parameterized 72/73, interleaved 75) or an
    // enumeration curve (a double x block and a byte per value) into the target, which must
    // be "parameterized_double": the first record's level, then at each change of state
    // (of level, for enumerations; NaN always changes) the old level at x - edgeWidth (when
    // that lies beyond the previous change) and the new level at x, and the last record's x.
    // Logic states by class: "1" high, "x" unknown, "z" highImpedance, others low;
    // enumeration value v: levels[v], NaN beyond the table. Records whose position lies
    // beyond the x axis are skipped; a buffer too short for its records is refused. False
    // without message on refusal (the target emptied once the checks of the curves passed).
    bool convertLogicToDouble(cCurvePlotDataFile& file, cPostProcessCurveDescription& target,
                              const cPostProcessCurveDescription& source, double low, double high,
                              double unknown, double highImpedance, double edgeWidth);
    bool convertEnumToDouble(cCurvePlotDataFile& file, cPostProcessCurveDescription& target,
                             const cPostProcessCurveDescription& source,
                             const std::vector<double>& levels, double edgeWidth);

    // ==== two curves combined point by point (post_process_curve_description_user_impl.h,
    // instantiated for every two-operand functor of baseExpressionOperator) ================
    // Separate result: result y = op2(a, b) at the result's x values, which the caller has
    // built (buildX) and sized. When a, b and the result hold the same x values in walking
    // order, the points are paired (result x rewritten from a); otherwise both operands,
    // which must be monotone, are interpolated at every result x. True when written (also
    // for an empty result); false with the result emptied when an operand does not resolve
    // or is empty while the result is not, when an operand that needs interpolating is not
    // monotone, or for a pairing of element types without a kernel. An unresolved result
    // gives false and changes nothing.
    template <typename Op>
    bool applyOperatorToTwoCurves(cPostProcessCurveDescription& result,
                                  const cPostProcessCurveDescription& a,
                                  const cPostProcessCurveDescription& b, Op& op) const;
    // In place: result y[i] = op2(result y[i], b y[i]) for the same x values (the caller's
    // contract; x is not read). False, nothing changed, when the counts differ; false with
    // the result emptied when b does not resolve or for a real result with a complex b.
    template <typename Op>
    bool applyOperatorToTwoCurves(cPostProcessCurveDescription& result,
                                  const cPostProcessCurveDescription& b, Op& op) const;

    // Kernel on one x vector: result x[i] = x of a and result y[i] = op2(a, b) at the i-th
    // point of each operand's walk (backwards for decreasing x, codes 6 and 7, forwards
    // otherwise); NaN where a part of either sample is NaN. count 0 touches nothing.
    template <typename Op, typename Xres, typename Yres, typename Xa, typename Ya, typename Yb>
    void applyOperatorToTwoCurvesImpl(Xres* resultX, Yres* resultY, std::uint64_t count,
                                      const Xa* xA, const Ya* yA, std::int64_t strideA,
                                      const Yb* yB, std::int64_t strideB, Op& op,
                                      value_monotony_type monotonyA,
                                      value_monotony_type monotonyB) const;
    // Interpolating kernel: result y[i] = op2(a(X), b(X)) at X = result x[i], each operand
    // walked with increasing x and evaluated between the samples that bracket X (the first
    // value held before the first sample, the last segment extended beyond the last; a
    // sample's own value at its x; the mean of two samples on one x), rounded to the
    // operand's element type. NaN where a part of either value is NaN, and everywhere when
    // an operand has no samples.
    template <typename Op, typename Xres, typename Yres, typename Xa, typename Ya, typename Xb,
              typename Yb>
    void applyOperatorToTwoCurvesImpl(const Xres* resultX, Yres* resultY, std::uint64_t resultCount,
                                      const Xa* xA, const Ya* yA, std::int64_t strideA,
                                      std::uint64_t countA, const Xb* xB, const Yb* yB,
                                      std::int64_t strideB, std::uint64_t countB, Op& op,
                                      value_monotony_type monotonyA,
                                      value_monotony_type monotonyB) const;

    // ==== one curve, every value by an operator functor (single_curve_impl.h, instantiated
    // for every one-operand functor and every two-operand functor with a constant) =========
    // The element operation: a one-operand functor's op1(result, value); a two-operand
    // functor's op2(result, value, constant), the constant its realOperand for a real result
    // and its complexOperand for a complex one (a float value widened first into a real
    // result). A value with a NaN part gives NaN in every part of its result, without the
    // functor. Long curves are split over the processors; each value is computed alone, so
    // the result does not depend on their number.
    //
    // Into a result curve: the result (30 or 48 for real values, 32 or 49 for complex ones)
    // gets the source's point count (of its cut through a sweep matrix), its x values
    // (float x widened) and one computed value per point. A real source goes into either
    // kind of result, a complex one only into a complex result; a functor whose values are
    // complex (checkGivesComplexValues) only into a complex result. False with the result
    // emptied for any other pairing, for a source that does not resolve or has no x or no y
    // values; false and nothing changed when the result does not resolve or is the source
    // itself. Caches of the result are reset.
    template <typename Op>
    bool applyOperatorToSingleCurve(cPostProcessCurveDescription& result,
                                    const cPostProcessCurveDescription& source, Op& op) const;
    // In place: every y value of a curve of double ("double", 30, 48) or double complex (32,
    // 49) values replaced, x and the count kept. False with the curve emptied for another
    // layout (or a real curve with a functor of complex values); false when it does not
    // resolve.
    template <typename Op>
    bool applyOperatorToSingleCurve(cPostProcessCurveDescription& curve, Op& op) const;

    // ==== moving average (post_process_curve_description_user_filter.cpp) ================
    // Point i of n becomes the mean of the values i - h .. i + h, h the smallest of the
    // functor's half-width, i and n - 1 - i (the first and last value are kept); a NaN
    // value stays NaN and makes every mean over it NaN; complex values part by part.
    // Into a result curve (double or double complex values, as applyOperatorToSingleCurve
    // sizes and fills it), or in place from the values as they were before.
    bool applyFilterOperatorToSingleCurve(cPostProcessCurveDescription& result,
                                          const cPostProcessCurveDescription& source,
                                          baseExpressionOperator::cOpSmoothAverage& op) const;
    bool applyFilterOperatorToSingleCurve(cPostProcessCurveDescription& curve,
                                          baseExpressionOperator::cOpSmoothAverage& op) const;
    // The kernel: count values of source, stride apart, into the contiguous result.
    template <typename R, typename V>
    void applyFilterOperatorToSingleCurveImpl(R* result, const V* source, std::uint64_t count,
                                              std::uint64_t stride,
                                              baseExpressionOperator::cOpSmoothAverage& op) const;

    // ==== named shortcuts (post_process_curve_description_user_single_curve.cpp) ==========
    // result := result - operand and result := result + operand, index by index (the in-place
    // two-curve form).
    bool subCurve(cPostProcessCurveDescription& result,
                  const cPostProcessCurveDescription& operand) const;
    bool addCurve(cPostProcessCurveDescription& result,
                  const cPostProcessCurveDescription& operand) const;
    // result := sin(source), and curve := sin(curve).
    bool computeSinusOfCurve(cPostProcessCurveDescription& result,
                             const cPostProcessCurveDescription& source) const;
    bool computeSinusOfCurve(cPostProcessCurveDescription& curve) const;
    // Every infinite or subnormal value (complex: either part) of the curve becomes NaN.
    bool unifyUndefinedValues(cPostProcessCurveDescription& curve) const;
    // result := source * factor. A real result takes only a real factor (imaginary part 0):
    // a complex one gives false with the result emptied, as it cannot hold the products.
    bool multiplyCurve(cPostProcessCurveDescription& result,
                       const cPostProcessCurveDescription& source,
                       const double_complex& factor) const;

    // Text of the last failure a member explains in words; no member clears it.
    std::string errorText;
    // Set when a curve's data type has no x values; no member clears it.
    bool flagDataTypeError = false;

private:
    // What the two-curve forms read of an operand: one x array, one y array, the y
    // stride, the count and the x monotony (computed when the curve has not yet).
    struct cOperandView : cCurveArrays
    {
        std::int64_t stride = 1;
    };
    // What they write of a result: its double x array, its double or double_complex y.
    using cResultView = cWritableCurveArrays;
    // The operand's arrays as computeDataVectors gives them for the reference's cut.
    static cOperandView sourceView(const cPostProcessCurveDescription& reference,
                                   const cCurvePlotVariable& curve);
    // The same with the x monotony classified (and kept by the curve or sweep variable
    // owning the x values) when it is not known yet.
    static cOperandView operandView(const cPostProcessCurveDescription& reference,
                                    const cCurvePlotVariable& curve);
    static cResultView resultView(cCurvePlotVariable& curve);
    // What a copy of one curve into another works on: both curves, the source's arrays and
    // the target's once sized to their count. out and in null, nothing changed, when either
    // description has no curve.
    struct cCopyViews
    {
        cCurvePlotVariable* out = nullptr;
        const cCurvePlotVariable* in = nullptr;
        cOperandView s;
        cResultView t;
    };
    static cCopyViews copyViews(cPostProcessCurveDescription& target,
                                const cPostProcessCurveDescription& source);
    // Decreasing x (codes 6 and 7) is walked from its last value; everything else forwards.
    static bool walksBackwards(value_monotony_type monotony);
    // Whether the operand, walked as the kernels walk it, holds exactly the result's x
    // values (NaN matching NaN).
    static bool checkSameX(const cOperandView& operand, const cResultView& result);
    // n values (the explicit count cleared), with storage even for n = 0.
    static void sizeCurve(cCurvePlotVariable& curve, std::uint64_t n);
    // Value count 0 (the explicit count too).
    static void emptyCurve(cCurvePlotVariable& curve);
};

}  // namespace qv3
