// Complex views and x-monotony codes of curve values.
#include "wave_parser/curves/types/derived_curve_function.h"

#include <cmath>
#include <limits>
#include <type_traits>

#include "base/text/qv_string.h"

namespace qv3
{

namespace derivedCurveFunction
{

namespace
{

struct cDisplayEntry
{
    const char* text;
    complex_data_conversion_type code;
};

// Selectable views in the order they are offered (not the order of the codes).
constexpr cDisplayEntry displayOrder[] = {
    {"Real Part", conversion_real},
    {"Imaginary Part", conversion_imaginary},
    {"Angle", conversion_angle},
    {"Magnitude", conversion_magnitude},
    {"Magnitude in DB", conversion_magnitude_db},
    {"Real and Imaginary Part", conversion_real_imaginary},
    {"Magnitude and Angle", conversion_magnitude_angle},
    {"Magnitude in DB and Angle", conversion_magnitude_db_angle},
};

constexpr unsigned char monotonyMerge[8][8] = {
    {0, 1, 2, 3, 4, 5, 6, 7}, {1, 1, 2, 3, 4, 5, 6, 7}, {2, 2, 2, 2, 2, 2, 2, 2},
    {3, 3, 2, 3, 4, 4, 6, 6}, {4, 4, 2, 4, 4, 4, 2, 2}, {5, 5, 2, 4, 4, 5, 2, 2},
    {6, 6, 2, 6, 2, 2, 6, 6}, {7, 7, 2, 6, 2, 2, 6, 7},
};

}  // namespace

bool check_conversion_yields_double(complex_data_conversion_type view)
{
    return view >= conversion_real && view <= conversion_angle;
}

unsigned get_nb_conversion_type_strings()
{
    return sizeof(displayOrder) / sizeof(displayOrder[0]);
}

std::string conversion_type_to_string(unsigned displayIndex, complex_data_conversion_type& code)
{
    if (displayIndex >= get_nb_conversion_type_strings()) {
        code = conversion_none;
        return std::string();
    }
    code = displayOrder[displayIndex].code;
    return displayOrder[displayIndex].text;
}

complex_data_conversion_type conversion_type_to_int(const std::string& text)
{
    for (const cDisplayEntry& entry : displayOrder) {
        std::string candidate = entry.text;
        if (text == candidate)
            return entry.code;
        candidate = qvString::to_lower_copy(candidate);
        if (text == candidate)
            return entry.code;
        qvString::replace_string_all(candidate, " ", "_");
        if (text == candidate)
            return entry.code;
    }
    return conversion_real_imaginary;
}

void split_conversion_type(complex_data_conversion_type view, complex_data_conversion_type& first,
                           complex_data_conversion_type& second)
{
    first = conversion_none;
    second = conversion_none;
    switch (view) {
    case conversion_own_values:
    case conversion_identity:
        first = view;
        second = view;
        break;
    case conversion_real:
    case conversion_magnitude:
    case conversion_magnitude_db:
        first = view;
        break;
    case conversion_imaginary:
    case conversion_angle:
        second = view;
        break;
    case conversion_real_imaginary:
        first = conversion_real;
        second = conversion_imaginary;
        break;
    case conversion_magnitude_angle:
        first = conversion_magnitude;
        second = conversion_angle;
        break;
    case conversion_magnitude_db_angle:
        first = conversion_magnitude_db;
        second = conversion_angle;
        break;
    default:
        break;
    }
}

value_monotony_type merge_monotony(value_monotony_type a, value_monotony_type b)
{
    if (a > monotony_strictly_decreasing)
        return a;
    if (b > monotony_strictly_decreasing)
        return (a == monotony_undetermined || a == monotony_neutral) ? b : a;
    return static_cast<value_monotony_type>(monotonyMerge[a][b]);
}

bool check_monotony_increasing(value_monotony_type monotony)
{
    return monotony == monotony_neutral || monotony == monotony_increasing ||
           monotony == monotony_strictly_increasing;
}

bool check_monotony_decreasing(value_monotony_type monotony)
{
    return monotony == monotony_neutral || monotony == monotony_decreasing ||
           monotony == monotony_strictly_decreasing;
}

bool check_monotony_none(value_monotony_type monotony)
{
    return monotony == monotony_undetermined || monotony == monotony_none;
}

}  // namespace derivedCurveFunction

namespace
{

using namespace derivedCurveFunction;

constexpr double degreesPerRadian = 57.29577951308232;

double toDecibel(double magnitude)
{
    return magnitude < 1e-300 ? -300.0 : 20.0 * std::log10(magnitude);
}

// The plain arctangent of im/re in degrees. For re = 0 the value lies on the
// imaginary axis: +90 or -90 degrees (0 for the origin).
// Single-precision parts give a single-precision angle.
template <typename R>
double angleOf(R re, R im)
{
    if (re == 0)
        return im > 0 ? 90.0 : (im < 0 ? -90.0 : 0.0);
    return std::atan(im / re) * static_cast<R>(degreesPerRadian);
}

// sqrt(re^2 + im^2); where the sum of squares would overflow or underflow, the
// slower hypot gives the magnitude instead of infinity or 0.
template <typename R>
double magnitudeOf(R re, R im)
{
    const double r = re;
    const double i = im;
    const double squares = r * r + i * i;
    if (squares >= std::numeric_limits<double>::min() &&
        squares <= std::numeric_limits<double>::max())
        return std::sqrt(squares);
    return std::hypot(r, i);
}

// A sample split into parts; real samples have no imaginary part.
template <typename T>
struct cSampleParts;

template <>
struct cSampleParts<float>
{
    using part_type = float;
    static constexpr bool isComplex = false;
    static float re(const float& v) { return v; }
    static float im(const float&) { return 0.0f; }
};

template <>
struct cSampleParts<double>
{
    using part_type = double;
    static constexpr bool isComplex = false;
    static double re(const double& v) { return v; }
    static double im(const double&) { return 0.0; }
};

template <typename R>
struct cSampleParts<std::complex<R>>
{
    using part_type = R;
    static constexpr bool isComplex = true;
    static R re(const std::complex<R>& v) { return v.real(); }
    static R im(const std::complex<R>& v) { return v.imag(); }
};

template <typename Out>
void storeResult(Out* out, double re, double im)
{
    if constexpr (cSampleParts<Out>::isComplex) {
        using R = typename cSampleParts<Out>::part_type;
        *out = Out(static_cast<R>(re), static_cast<R>(im));
    } else {
        (void)im;
        *out = static_cast<Out>(re);
    }
}

bool isUnchangedView(complex_data_conversion_type view)
{
    return view == conversion_own_values || view == conversion_identity ||
           view == conversion_struct_member;
}

}  // namespace

template <typename Out, typename In>
void cDerivedCurveFunction::computeValue(complex_data_conversion_type view, Out* out, const In* in)
{
    using parts = cSampleParts<In>;
    const auto re = parts::re(*in);
    const auto im = parts::im(*in);
    if (std::isnan(re) || std::isnan(im)) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        storeResult(out, nan, nan);
        return;
    }
    double resultRe = 0.0;
    double resultIm = 0.0;
    if (isUnchangedView(view)) {
        resultRe = re;
        resultIm = im;
    } else if constexpr (parts::isComplex) {
        switch (view) {
        case conversion_real:
            resultRe = re;
            break;
        case conversion_imaginary:
            resultRe = im;
            break;
        case conversion_magnitude:
            resultRe = magnitudeOf(re, im);
            break;
        case conversion_magnitude_db:
            resultRe = toDecibel(magnitudeOf(re, im));
            break;
        case conversion_angle:
            resultRe = angleOf(re, im);
            break;
        default:
            break;
        }
    } else {
        // A real sample: its imaginary view is the sample itself, its angle 0.
        switch (view) {
        case conversion_real:
        case conversion_imaginary:
            resultRe = re;
            break;
        case conversion_magnitude:
            resultRe = std::fabs(static_cast<double>(re));
            break;
        case conversion_magnitude_db:
            resultRe = toDecibel(std::fabs(static_cast<double>(re)));
            break;
        default:
            break;
        }
    }
    storeResult(out, resultRe, resultIm);
}

template <typename Out, typename In>
void cDerivedCurveFunction::computeVector(complex_data_conversion_type view, std::uint64_t count,
                                          Out* out, const In* in) const
{
    for (std::uint64_t i = 0; i < count; ++i)
        computeValue(view, out + i, in + i);
}

double cDerivedCurveFunction::evalFunction(complex_data_conversion_type view,
                                           const float* sample) const
{
    const float_complex value(sample[0], sample[1]);
    double result = 0.0;
    computeValue(view, &result, &value);
    return result;
}

double cDerivedCurveFunction::evalFunction(complex_data_conversion_type view,
                                           const double* sample) const
{
    const double_complex value(sample[0], sample[1]);
    double result = 0.0;
    computeValue(view, &result, &value);
    return result;
}

double cDerivedCurveFunction::evalFunction(complex_data_conversion_type view, const double& re,
                                           const double& im) const
{
    const double sample[2] = {re, im};
    return evalFunction(view, sample);
}

template <typename T>
double_complex cDerivedCurveFunction::interpolatedValue(complex_data_conversion_type view, double x,
                                                        double x0, double x1, const T& y0,
                                                        const T& y1) const
{
    const auto line = [x, x0, x1](double a, double b) {
        if (x0 == x1)
            return (a + b) / 2.0;
        return a + (x - x0) * (b - a) / (x1 - x0);
    };
    const double re0 = y0.real(), im0 = y0.imag(), re1 = y1.real(), im1 = y1.imag();
    switch (view) {
    case conversion_own_values:
    case conversion_identity:
    case conversion_real_imaginary: {
        // Rounded through a float_complex: g++ 12 at -O2 drops a plain double -> float
        // -> double round trip of the two parts when it vectorises them.
        if constexpr (std::is_same_v<T, float_complex>) {
            const float_complex rounded(static_cast<float>(line(re0, re1)),
                                        static_cast<float>(line(im0, im1)));
            return double_complex(rounded.real(), rounded.imag());
        } else {
            return double_complex(line(re0, re1), line(im0, im1));
        }
    }
    case conversion_real:
        return double_complex(line(re0, re1), 0.0);
    case conversion_imaginary:
        return double_complex(line(im0, im1), 0.0);
    case conversion_magnitude:
        return double_complex(
            line(magnitudeOf(y0.real(), y0.imag()), magnitudeOf(y1.real(), y1.imag())), 0.0);
    case conversion_magnitude_db:
        return double_complex(line(toDecibel(magnitudeOf(y0.real(), y0.imag())),
                                   toDecibel(magnitudeOf(y1.real(), y1.imag()))),
                              0.0);
    case conversion_angle:
        return double_complex(line(angleOf(y0.real(), y0.imag()), angleOf(y1.real(), y1.imag())),
                              0.0);
    case conversion_magnitude_angle:
        return double_complex(
            line(magnitudeOf(y0.real(), y0.imag()), magnitudeOf(y1.real(), y1.imag())),
            line(angleOf(y0.real(), y0.imag()), angleOf(y1.real(), y1.imag())));
    case conversion_magnitude_db_angle:
        return double_complex(line(toDecibel(magnitudeOf(y0.real(), y0.imag())),
                                   toDecibel(magnitudeOf(y1.real(), y1.imag()))),
                              line(angleOf(y0.real(), y0.imag()), angleOf(y1.real(), y1.imag())));
    default:
        return double_complex(0.0, 0.0);
    }
}

std::string cDerivedCurveFunction::getFunctionAsString(complex_data_conversion_type view) const
{
    switch (view) {
    case conversion_real:
        return "Re";
    case conversion_imaginary:
        return "Im";
    case conversion_magnitude:
        return "Mag";
    case conversion_magnitude_db:
        return "DB";
    case conversion_angle:
        return "Angle";
    case conversion_magnitude_angle:
        return "Mag_Angle";
    case conversion_magnitude_db_angle:
        return "DB_Angle";
    default:
        return std::string();
    }
}

// The twelve (output, input) combinations of computeValue and computeVector.
#define QV_INSTANTIATE_COMPUTE_VALUE(OUT, IN)                                                      \
    template void cDerivedCurveFunction::computeValue<OUT, IN>(complex_data_conversion_type, OUT*, \
                                                               const IN*);                         \
    template void cDerivedCurveFunction::computeVector<OUT, IN>(                                   \
        complex_data_conversion_type, std::uint64_t, OUT*, const IN*) const;

QV_INSTANTIATE_COMPUTE_VALUE(double, double)
QV_INSTANTIATE_COMPUTE_VALUE(float, float)
QV_INSTANTIATE_COMPUTE_VALUE(double, float)
QV_INSTANTIATE_COMPUTE_VALUE(float_complex, float)
QV_INSTANTIATE_COMPUTE_VALUE(double_complex, double)
QV_INSTANTIATE_COMPUTE_VALUE(double_complex, float)
QV_INSTANTIATE_COMPUTE_VALUE(double, float_complex)
QV_INSTANTIATE_COMPUTE_VALUE(double, double_complex)
QV_INSTANTIATE_COMPUTE_VALUE(float, float_complex)
QV_INSTANTIATE_COMPUTE_VALUE(double_complex, float_complex)
QV_INSTANTIATE_COMPUTE_VALUE(float_complex, float_complex)
QV_INSTANTIATE_COMPUTE_VALUE(double_complex, double_complex)
#undef QV_INSTANTIATE_COMPUTE_VALUE

template double_complex
cDerivedCurveFunction::interpolatedValue<float_complex>(complex_data_conversion_type, double,
                                                        double, double, const float_complex&,
                                                        const float_complex&) const;
template double_complex
cDerivedCurveFunction::interpolatedValue<double_complex>(complex_data_conversion_type, double,
                                                         double, double, const double_complex&,
                                                         const double_complex&) const;

}  // namespace qv3
