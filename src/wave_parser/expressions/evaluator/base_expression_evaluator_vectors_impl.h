// Definitions of cBaseExpressionEvaluator for vectors: indexing, square brackets with range
// expansion, sizes and element assignment. Included by base_expression_evaluator.cpp.
#pragma once

#include "wave_parser/expressions/evaluator/base_expression_evaluator.h"

#include "base/core/qv_numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace qv3
{

namespace baseExpressionEvaluatorDetail
{

inline constexpr char maximumVectorSizeMessage[] = "The maximum vector size has been reached.";
// A list's elements are whole nodes (some 100 bytes each): element assignment grows a list
// to at most this many, some 100 MB, where numbers may go to the language's limit.
inline constexpr std::int64_t maximumAssignedListElements = std::int64_t(1) << 20;

// Normal numbers and zeros; NaN, infinities and subnormal numbers read as undefined.
inline bool checkIsRegular(double value)
{
    const int kind = std::fpclassify(value);
    return kind == FP_NORMAL || kind == FP_ZERO;
}

inline bool checkIsVectorOrList(baseExpression::op_type kind)
{
    return kind == baseExpression::real_vector_type ||
           kind == baseExpression::complex_vector_type ||
           kind == baseExpression::expression_vector_type;
}

// Elements of a vector or list node; 0 for any other.
template <class T>
std::size_t elementCount(const T& node)
{
    switch (node.getOperator()) {
    case baseExpression::real_vector_type:
        return node.doubleSize();
    case baseExpression::complex_vector_type:
        return node.doubleSize() / 2;
    case baseExpression::expression_vector_type:
        return node.size();
    default:
        return 0;
    }
}

// A whole number stored as a double, truncated toward zero; false for NaN and values
// beyond 2^53.
inline bool truncateToInt64(double value, std::int64_t& out)
{
    if (!(std::fabs(value) < 9007199254740992.0))
        return false;
    out = static_cast<std::int64_t>(value);
    return true;
}

// Whether a vector of numbers stays one when the source is assigned to its elements: a real
// or complex number or vector; anything else turns it into a list.
template <class T>
bool checkAssignmentKeepsNumbers(const T& stored, const T& source)
{
    if (stored.getOperator() != baseExpression::real_vector_type &&
        stored.getOperator() != baseExpression::complex_vector_type)
        return false;
    switch (source.getOperator()) {
    case baseExpression::real_type:
        return source.doubleSize() == 1;
    case baseExpression::complex_type:
        return source.doubleSize() == 2;
    case baseExpression::real_vector_type:
    case baseExpression::complex_vector_type:
        return true;
    default:
        return false;
    }
}

}  // namespace baseExpressionEvaluatorDetail

// ---- indexing ----

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::computeIndex(T& node, const cKinds&, op_type)
{
    using namespace baseExpressionEvaluatorDetail;
    if (node.size() != 2)
        return baseExpression::name_type;
    const T& vector = node.operands()[0];
    const T& index = node.operands()[1];
    const op_type vectorKind = vector.getOperator();
    if (!checkIsVectorOrList(vectorKind))
        return baseExpression::name_type;

    if (index.getOperator() == baseExpression::real_range_type) {
        if (index.doubleSize() != 3)
            return baseExpression::name_type;
        const std::vector<double>& range = index.doubleValues();
        return selectIndexRange(node, range[0], range[1], range[2]);
    }

    // A single number, truncated toward zero; NaN and numbers beyond the 32-bit range lie
    // outside the vector like negative positions.
    const op_type indexKind = index.getOperator();
    if ((indexKind != baseExpression::integer_type && indexKind != baseExpression::real_type) ||
        index.doubleSize() != 1)
        return baseExpression::name_type;
    int position = 0;
    const bool whole = index.getAsInteger(position);
    const std::int64_t p = std::int64_t(position) - (m_flagFirstVectorIndexIsOne ? 1 : 0);
    if (!whole || p < 0 || static_cast<std::size_t>(p) >= elementCount(vector))
        return setDoubleValue(node, notANumber);
    const std::size_t at = static_cast<std::size_t>(p);
    switch (vectorKind) {
    case baseExpression::real_vector_type: {
        const double value = vector.doubleValues()[at];
        return setDoubleValue(node, checkIsRegular(value) ? value : notANumber);
    }
    case baseExpression::complex_vector_type: {
        const double re = vector.doubleValues()[2 * at];
        const double im = vector.doubleValues()[2 * at + 1];
        if (!checkIsRegular(re) || !checkIsRegular(im))
            return setDoubleValue(node, notANumber);
        return setComplexValue(node, double_complex(re, im));
    }
    default: {
        T element = std::move(node.operands()[0].operands()[at]);
        node = std::move(element);
        return node.getOperator();
    }
    }
}

// Position c of the walk selects element trunc(c) (minus one when one-based). The walk is
// c(u) = first + u * step for u = 0, 1, ... while c(u) has not reached last; it is computed
// from u, never accumulated, starts at the first u inside the vector (found by bisection,
// c being monotone in u), ends when it leaves the vector, and selects at most
// max(n, maximum vector size) elements: a walk whose positions repeat (a tiny step) is cut
// there with the maximum-size message.
template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::selectIndexRange(T& node, double first,
                                                                      double step, double last)
{
    using namespace baseExpressionEvaluatorDetail;
    T& vector = node.operands()[0];
    const op_type kind = vector.getOperator();
    const std::size_t n = elementCount(vector);
    const double offset = m_flagFirstVectorIndexIsOne ? 1.0 : 0.0;
    const std::size_t limit = std::max<std::size_t>(n, m_maximumVectorSize);

    // Where a position lies: -1 before element 0, 0 inside, 1 after element n - 1.
    const auto placeOf = [n, offset](double c, std::size_t& at) {
        const double p = std::trunc(c) - offset;
        if (!(p >= 0.0))
            return -1;
        if (!(p < static_cast<double>(n)))
            return 1;
        at = static_cast<std::size_t>(p);
        return 0;
    };
    const bool rising = step > 0.0;
    const auto positionAt = [first, step](std::uint64_t u) {
        return first + static_cast<double>(u) * step;
    };
    // Not reached last yet, in the walk's direction.
    const auto running = [rising, last](double c) { return rising ? c < last : c > last; };
    // The walk has not yet come to the vector's first element in its direction.
    const auto before = [&placeOf, rising](double c) {
        std::size_t at;
        const int place = placeOf(c, at);
        return rising ? place < 0 : place > 0;
    };

    // The positions first, then the elements: the walk is monotone, so a position repeats
    // only right after itself.
    std::vector<std::size_t> positions;
    bool cut = false;
    if ((step > 0.0 || step < 0.0) && n > 0 && std::isfinite(first) && std::isfinite(step)) {
        std::uint64_t u = 0;
        if (before(first)) {
            // The first u at or past the vector's edge, or none within 2^62 steps.
            std::uint64_t low = 0;
            std::uint64_t high = std::uint64_t(1) << 62;
            if (before(positionAt(high))) {
                low = high;
            } else {
                while (high - low > 1) {
                    const std::uint64_t middle = low + (high - low) / 2;
                    (before(positionAt(middle)) ? low : high) = middle;
                }
            }
            u = high;
            if (low == high)
                u = std::numeric_limits<std::uint64_t>::max();
        }
        for (; u != std::numeric_limits<std::uint64_t>::max(); ++u) {
            const double c = positionAt(u);
            std::size_t at = 0;
            if (!running(c) || placeOf(c, at) != 0)
                break;
            if (positions.size() == limit) {
                cut = true;
                break;
            }
            positions.push_back(at);
        }
    }

    switch (kind) {
    case baseExpression::real_vector_type:
    case baseExpression::complex_vector_type: {
        const std::size_t width = kind == baseExpression::complex_vector_type ? 2 : 1;
        const std::vector<double>& from = vector.doubleValues();
        std::vector<double> values;
        values.reserve(width * positions.size());
        for (const std::size_t at : positions)
            values.insert(values.end(), from.begin() + static_cast<std::ptrdiff_t>(width * at),
                          from.begin() + static_cast<std::ptrdiff_t>(width * (at + 1)));
        if (cut)
            this->errorMsg(maximumVectorSizeMessage);
        return kind == baseExpression::real_vector_type ? setDoubleVector(node, std::move(values))
                                                        : setComplexVector(node, std::move(values));
    }
    default:
        break;
    }
    // A list: each element selected once is moved, each repetition is a copy, and copies
    // count against the evaluation's allowance (a list of large elements selected a
    // thousand times over would otherwise multiply the tree).
    for (std::size_t k = 0, end = 0; k < positions.size(); k = end) {
        for (end = k + 1; end < positions.size() && positions[end] == positions[k];)
            ++end;
        if (end - k > 1 && !chargeCopies(vector.operands()[positions[k]], end - k - 1))
            return baseExpression::failed_without_message_type;
    }
    if (cut)
        this->errorMsg(maximumVectorSizeMessage);
    std::vector<T> elements;
    elements.reserve(positions.size());
    for (std::size_t k = 0; k < positions.size(); ++k) {
        if (k > 0 && positions[k] == positions[k - 1]) {
            T copy = elements.back();
            elements.push_back(std::move(copy));
        } else {
            elements.push_back(std::move(vector.operands()[positions[k]]));
        }
    }
    node.operands() = std::move(elements);
    node.doubleValues().clear();
    node.setOperator(baseExpression::expression_vector_type);
    return baseExpression::expression_vector_type;
}

// ---- square brackets ----

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::computeSquareBrackets(T& node,
                                                                           const cKinds& kinds,
                                                                           op_type combinedKind)
{
    using namespace baseExpressionEvaluatorDetail;
    static_cast<void>(kinds);
    std::vector<T>& elements = node.operands();
    if (elements.empty())
        return setDoubleVector(node, std::vector<double>());
    switch (combinedKind) {
    case baseExpression::integer_type:
    case baseExpression::real_type: {
        std::vector<double> values;
        values.reserve(elements.size());
        for (const T& element : elements) {
            double value = notANumber;
            if (!element.getAsDouble(value))
                value = notANumber;
            values.push_back(value);
        }
        return setDoubleVector(node, std::move(values));
    }
    case baseExpression::complex_type: {
        std::vector<double> values;
        values.reserve(2 * elements.size());
        for (const T& element : elements) {
            double re = notANumber;
            double im = notANumber;
            if (!element.getAsComplex(re, im)) {
                re = notANumber;
                im = notANumber;
            }
            values.push_back(re);
            values.push_back(im);
        }
        return setComplexVector(node, std::move(values));
    }
    default:
        break;
    }
    if (elements.size() == 1 && (elements[0].getOperator() == baseExpression::real_range_type ||
                                 elements[0].getOperator() == baseExpression::complex_range_type))
        return expandRange(node);
    node.setOperator(baseExpression::expression_vector_type);
    return baseExpression::expression_vector_type;
}

// Element u of a range is first + u * step, computed from u, up to last included; the
// expansion stops with the maximum-size message once it holds the maximum vector size.
template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::expandRange(T& node)
{
    using namespace baseExpressionEvaluatorDetail;
    const T range = std::move(node.operands()[0]);
    node.operands().clear();
    const std::vector<double>& bounds = range.doubleValues();
    std::vector<double> values;
    bool full = false;
    const auto checkFull = [this, &full](std::size_t elements) {
        if (elements < m_maximumVectorSize)
            return;
        full = true;
        this->errorMsg(maximumVectorSizeMessage);
    };

    if (range.getOperator() == baseExpression::real_range_type) {
        if (bounds.size() == 3) {
            const double first = bounds[0];
            const double step = bounds[1];
            const double last = bounds[2];
            for (std::uint64_t u = 0; !full && (step > 0.0 || step < 0.0); ++u) {
                const double x = first + static_cast<double>(u) * step;
                if (!(step > 0.0 ? x <= last : x >= last))
                    break;
                values.push_back(x);
                checkFull(values.size());
            }
        }
        return setDoubleVector(node, std::move(values));
    }

    if (bounds.size() == 6) {
        const double firstRe = bounds[0];
        const double firstIm = bounds[1];
        const double stepRe = bounds[2];
        const double stepIm = bounds[3];
        const double p = stepRe != 0.0 ? (bounds[4] - firstRe) / stepRe : -1.0;
        const double q = stepIm != 0.0 ? (bounds[5] - firstIm) / stepIm : -1.0;
        // The part that runs longer drives the loop.
        const bool realDrives = p > q;
        const double driveFirst = realDrives ? firstRe : firstIm;
        const double driveStep = realDrives ? stepRe : stepIm;
        const double driveLast = realDrives ? bounds[4] : bounds[5];
        for (std::uint64_t u = 0; !full && (driveStep > 0.0 || driveStep < 0.0); ++u) {
            const double x = driveFirst + static_cast<double>(u) * driveStep;
            if (!(driveStep > 0.0 ? x <= driveLast : x >= driveLast))
                break;
            values.push_back(firstRe + static_cast<double>(u) * stepRe);
            values.push_back(firstIm + static_cast<double>(u) * stepIm);
            checkFull(values.size() / 2);
        }
    }
    return setComplexVector(node, std::move(values));
}

// ---- size ----

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::computeSize(T& node, const cKinds&, op_type)
{
    using namespace baseExpressionEvaluatorDetail;
    if (node.size() != 1 || !checkIsVectorOrList(node.operands()[0].getOperator()))
        return baseExpression::name_type;
    return setIntegerValue(node, static_cast<double>(elementCount(node.operands()[0])));
}

// ---- element assignment ----

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::defineVectorRange(const T& assignment,
                                                                       double& first, double& step,
                                                                       double& last, bool& range)
{
    if (assignment.size() != 2 || assignment.operands()[0].size() != 2)
        return baseExpression::bad_vector_index_type;
    const T& index = assignment.operands()[0].operands()[1];
    const double offset = m_flagFirstVectorIndexIsOne ? 1.0 : 0.0;
    switch (index.getOperator()) {
    case baseExpression::integer_type:
    case baseExpression::real_type:
        if (index.doubleSize() != 1)
            return baseExpression::bad_vector_index_type;
        first = index.doubleValues()[0] - offset;
        step = 1.0;
        last = first;
        range = false;
        return baseExpression::real_range_type;
    case baseExpression::real_range_type:
        if (index.doubleSize() != 3)
            return baseExpression::bad_vector_index_type;
        first = index.doubleValues()[0] - offset;
        step = index.doubleValues()[1];
        last = index.doubleValues()[2] - offset;
        range = true;
        if (first == last) {
            range = false;
            return baseExpression::real_range_type;
        }
        if (step == 0.0 || (last - first) / step < 0.0)
            return baseExpression::bad_vector_index_type;
        return baseExpression::real_range_type;
    default:
        return baseExpression::bad_vector_index_type;
    }
}

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::assignVectorValues(T& assignment)
{
    using namespace baseExpressionEvaluatorDetail;
    std::string name;
    if (!assignment.getLhsVectorName(name))
        return assignment.getOperator();
    double first = 0.0;
    double step = 0.0;
    double last = 0.0;
    bool range = false;
    const op_type defined = defineVectorRange(assignment, first, step, last, range);
    if (defined != baseExpression::real_range_type)
        return defined;
    const auto found = m_userDefinedExpressions.find(normalizeName(name));
    if (found == m_userDefinedExpressions.end())
        return assignment.getOperator();

    // Positions that are no whole numbers of the vector's reach are a bad index, not a
    // silent failure: NaN, below 0, or at the size an assignment may grow the vector to
    // and beyond.
    std::int64_t from = 0;
    std::int64_t by = 0;
    std::int64_t to = 0;
    if (!truncateToInt64(first, from) || !truncateToInt64(step, by) || !truncateToInt64(last, to))
        return baseExpression::bad_vector_index_type;
    T& stored = found->second;
    const T& source = assignment.operands()[1];
    const std::int64_t limit =
        checkAssignmentKeepsNumbers(stored, source)
            ? std::min<std::int64_t>(m_maximumAssignedVectorSize,
                                     baseExpression::maximumVectorElements)
            : std::min<std::int64_t>(m_maximumAssignedVectorSize, maximumAssignedListElements);
    const std::int64_t lowest = range ? std::min(from, to) : from;
    const std::int64_t highest = range ? std::max(from, to) : from;
    if (highest < 0 || (!range && lowest < 0) || highest >= limit)
        return baseExpression::bad_vector_index_type;
    // A range of list elements given one whole expression gets a copy of it in each; the
    // copies count against the evaluation's allowance.
    if (range && by != 0 && !checkAssignmentKeepsNumbers(stored, source) &&
        source.getOperator() != baseExpression::real_vector_type &&
        source.getOperator() != baseExpression::complex_vector_type &&
        source.getOperator() != baseExpression::expression_vector_type) {
        const std::uint64_t writes = static_cast<std::uint64_t>(highest - lowest) /
                                         static_cast<std::uint64_t>(by < 0 ? -by : by) +
                                     1;
        if (!chargeCopies(source, writes))
            return baseExpression::failed_without_message_type;
    }

    const bool written = range ? stored.assignVectorValues(from, by, to, source)
                               : stored.assignVectorValue(from, source);
    return written ? assignment.getOperator() : baseExpression::failed_type;
}

}  // namespace qv3
