// wxAnnotation: kinds and names, interpolation points, information texts, equality, the
// numbers other parts take from a record, the drag text and the interpolation expression.
#include "gui/wave_reader/zovu_diridada_widget/plots/annotations/single_plot_widget_annotation.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/text/qv_text_quoting.h"
#include "wave_parser/expressions/language/waveform_expression.h"

namespace singlePlotWidgetAnnotations
{

namespace
{

const char* const annotationKindTexts[numberOfAnnotationTypes] = {"",
                                                                  "Text",
                                                                  "Point",
                                                                  "",
                                                                  "Delta",
                                                                  "Delta",
                                                                  "Delta X",
                                                                  "Delta X",
                                                                  "Difference",
                                                                  "Deviation",
                                                                  "X Interval",
                                                                  "Tangent Line",
                                                                  "Rise Time",
                                                                  "Fall Time",
                                                                  "Linear Interpolation",
                                                                  "Spline Interpolation",
                                                                  "Polynomial Interpolation",
                                                                  "Linear Extrapolation",
                                                                  "Spline Extrapolation",
                                                                  "Polynomial Extrapolation"};

const char* const informationItemNames[numberOfInformationItems] = {"Deviation",
                                                                    "Gradient",
                                                                    "Expression",
                                                                    "X Value",
                                                                    "Y Value",
                                                                    "XY Value",
                                                                    "Reference X Value",
                                                                    "Reference Y Value",
                                                                    "Reference XY Value",
                                                                    "Delta X Value",
                                                                    "Delta Y Value",
                                                                    "Simple Curve Name",
                                                                    "Reduced Curve Name",
                                                                    "Full Curve Name",
                                                                    "Run Parameters",
                                                                    "Reference Run Parameters",
                                                                    "Complete Curve Information",
                                                                    "All Points",
                                                                    "",
                                                                    "Simple Reference Curve Name",
                                                                    "Reduced Reference Curve Name",
                                                                    "Full Reference Curve Name"};

std::string annotationLowerAscii(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// The kind's name in drag texts and commands: lower case, blanks as "_".
std::string annotationKindKeyword(unsigned kind)
{
    std::string name =
        annotationLowerAscii(wxAnnotation::getAnnotationTypeAsString(annotation_type(kind)));
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

bool annotationInterpolationCount(const std::vector<double>& values)
{
    return values.size() >= 5 && values.size() % 2 == 1;
}

bool annotationIsDateConversion(qv3::derivedCurveFunction::double_data_conversion_type c)
{
    return c >= qv3::derivedCurveFunction::time_month_day_year &&
           c <= qv3::derivedCurveFunction::time_year_month_day;
}

// The shortest text that reads back to the same double.
std::string annotationExactNumber(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

wxAnnotation::wxAnnotation(annotation_type kind, const std::vector<double>& values,
                           const qv3::cQvString& text)
    : annotationType(kind), values(values), text(text)
{}

// ---- record, kinds and names --------------------------------------------------------------------

void wxAnnotation::clear()
{
    annotationType = annotation_none;
    values.clear();
    text.clear();
    wrappedText.clear();
    textWidth = -1;
    textHeight = -1;
    flagPermanent = false;
    flagHighlighted = false;
}

void wxAnnotation::clearTextDimensions()
{
    textWidth = -1;
    textHeight = -1;
    wrappedText.clear();
}

std::string wxAnnotation::getAnnotationTypeAsString(annotation_type kind)
{
    return kind < numberOfAnnotationTypes ? annotationKindTexts[kind] : "";
}

annotation_type wxAnnotation::getTypeFromString(const std::string& name)
{
    const std::string lower = annotationLowerAscii(name);
    for (unsigned k = 1; k < numberOfAnnotationTypes; ++k) {
        std::string candidate = annotationLowerAscii(annotationKindTexts[k]);
        if (candidate == lower)
            return annotation_type(k);
        std::replace(candidate.begin(), candidate.end(), ' ', '_');
        if (candidate == lower)
            return annotation_type(k);
    }
    return annotation_none;
}

void wxAnnotation::setType(const std::string& name, bool& imaginary)
{
    imaginary = false;
    std::string rest = name;
    if (name.size() >= 5) {
        const std::string suffix = annotationLowerAscii(name.substr(name.size() - 5));
        if (suffix == "_real") {
            rest = name.substr(0, name.size() - 5);
        } else if (suffix == "_imag") {
            rest = name.substr(0, name.size() - 5);
            imaginary = true;
        }
    }
    annotationType = getTypeFromString(rest);
}

bool wxAnnotation::checkIsInterpolation(annotation_type kind)
{
    return kind >= annotation_linear_interpolation && kind <= annotation_polynomial_extrapolation;
}

bool wxAnnotation::checkIsInterpolation() const
{
    return checkIsInterpolation(annotationType);
}

bool wxAnnotation::checkIsInterpolation(std::string& name)
{
    return checkIsInterpolation(getTypeFromString(name));
}

bool wxAnnotation::changeInterpolationScheme(unsigned scheme)
{
    if (!checkIsInterpolation() || scheme > 5)
        return false;
    const auto kind = annotation_type(annotation_linear_interpolation + scheme);
    if (kind == annotationType)
        return false;
    annotationType = kind;
    return true;
}

void wxAnnotation::createAnnotation(annotation_type kind, const std::string& curveName,
                                    const std::vector<double>& point)
{
    if (!checkIsInterpolation(kind))
        return;
    clear();
    annotationType = kind;
    text = annotationLowerAscii(getAnnotationTypeAsString(kind)) + " for " + curveName;
    values = {0, 0, -1};
    if (point.size() >= 2) {
        values.push_back(point[0]);
        values.push_back(point[1]);
    }
}

void wxAnnotation::appendOrReplaceInterpolationPoint(double x, double y,
                                                     std::vector<double>& replaced)
{
    replaced.clear();
    if (values.size() >= 4) {
        for (std::size_t i = 3; i + 1 < values.size(); i += 2) {
            if (values[i] == x) {
                replaced = {x, values[i + 1]};
                values[i + 1] = y;
                return;
            }
        }
    }
    values.push_back(x);
    values.push_back(y);
}

bool wxAnnotation::removeOrReplaceInterpolationPoint(std::vector<double>& point)
{
    if (values.size() <= 3)
        return true;
    if (point.size() == 2) {
        for (std::size_t i = 3; i + 1 < values.size(); i += 2) {
            if (values[i] == point[0]) {
                values[i + 1] = point[1];
                return false;
            }
        }
    }
    values.resize(values.size() >= 5 ? values.size() - 2 : 3);
    return true;
}

void wxAnnotation::setCurveIndex(unsigned n)
{
    if (checkIsInterpolation() && values.size() >= 3)
        values[2] = n == unsigned(-1) ? -1.0 : double(n);
}

unsigned wxAnnotation::getCurveIndex() const
{
    if (!checkIsInterpolation() || values.size() < 3 || !(values[2] >= 0) ||
        !(values[2] < 4294967295.0))
        return unsigned(-1);
    return static_cast<unsigned>(values[2]);
}

// ---- information items ----------------------------------------------------------------------

std::string wxAnnotation::getCurveInformationName(annotation_info_type item)
{
    return item < numberOfInformationItems ? informationItemNames[item] : "";
}

std::string wxAnnotation::formatInformationNumber(double value)
{
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

std::string wxAnnotation::convertCurveInformationValue(double value, double scale,
                                                       const std::string& unit,
                                                       double_data_conversion_type conversion,
                                                       bool localTime, int timeOffset) const
{
    if (annotationIsDateConversion(conversion))
        return qv3::cDerivedCurveFunction::convertValueToString(conversion, value, 5, false,
                                                                localTime, timeOffset);
    return formatInformationNumber(value * scale) + unit;
}

bool wxAnnotation::getCurveInformationValue(annotation_info_type item, std::string& out,
                                            double xScale, const std::string& xUnit,
                                            double_data_conversion_type xConversion, double yScale,
                                            const std::string& yUnit, bool localTime,
                                            int timeOffset) const
{
    out.clear();
    const std::vector<double>& p = values;
    const std::size_t n = p.size();
    const auto X = [&](double v) {
        return convertCurveInformationValue(v, xScale, xUnit, xConversion, localTime, timeOffset);
    };
    const auto Y = [&](double v) { return formatInformationNumber(v * yScale) + yUnit; };
    const auto XY = [&](double x, double y) { return "(" + X(x) + "," + Y(y) + ")"; };
    const auto DX = [&](double a, double b) {
        return formatInformationNumber((b - a) * xScale) + xUnit;
    };
    const auto DY = [&](double a, double b) {
        return formatInformationNumber((b - a) * yScale) + yUnit;
    };

    switch (annotationType) {
    case annotation_point:
        if (item == info_x_value && n >= 1)
            out = X(p[0]);
        else if (item == info_y_value && n >= 2)
            out = Y(p[1]);
        else if (item == info_xy_value && n >= 2)
            out = XY(p[0], p[1]);
        break;
    case annotation_integer_y_point:
        if (item == info_x_value && n >= 1)
            out = X(p[0]);
        break;
    case annotation_delta:
    case annotation_delta_reference_curve:
    case annotation_delta_x:
    case annotation_delta_x_reference_curve: {
        const bool withY = annotationType == annotation_delta ||
                           annotationType == annotation_delta_reference_curve;
        if (item == info_x_value && n >= 3)
            out = X(p[2]);
        else if (item == info_y_value && n >= 4)
            out = Y(p[3]);
        else if (item == info_xy_value && n >= 4)
            out = XY(p[2], p[3]);
        else if (item == info_reference_x_value && n >= 1)
            out = X(p[0]);
        else if (item == info_reference_y_value && withY && n >= 2)
            out = Y(p[1]);
        else if (item == info_reference_xy_value && n >= 2)
            out = XY(p[0], p[1]);
        else if (item == info_delta_x_value && n >= 3)
            out = DX(p[0], p[2]);
        else if (item == info_delta_y_value && withY && n >= 4)
            out = DY(p[1], p[3]);
        break;
    }
    case annotation_difference:
        if (item == info_x_value && n >= 1)
            out = X(p[0]);
        else if (item == info_reference_x_value && n >= 1)
            out = X(p[0]);
        else if (item == info_reference_y_value && n >= 2)
            out = Y(p[1]);
        else if (n >= 3) {
            if (item == info_y_value)
                out = Y(p[2]);
            else if (item == info_xy_value)
                out = XY(p[0], p[2]);
            else if (item == info_reference_xy_value)
                out = XY(p[0], p[1]);
            else if (item == info_delta_y_value)
                out = DY(p[1], p[2]);
        }
        break;
    case annotation_deviation:
        if (item == info_x_value && n >= 1)
            out = X(p[0]);
        else if (n >= 3) {
            if (item == info_deviation)
                out = Y(std::fabs(p[2] - p[1]) * 0.5);
            else if (item == info_y_value)
                out = Y((p[1] + p[2]) * 0.5);
            else if (item == info_xy_value)
                out = XY(p[0], (p[1] + p[2]) * 0.5);
        }
        break;
    case annotation_x_interval:
        if (n >= 3) {
            if (item == info_x_value)
                out = X(p[1]);
            else if (item == info_y_value)
                out = Y(p[2]);
            else if (item == info_xy_value)
                out = XY(p[1], p[2]);
            else if (item == info_reference_x_value)
                out = X(p[0]);
            else if (item == info_reference_xy_value)
                out = XY(p[0], p[2]);
            else if (item == info_delta_x_value)
                out = DX(p[0], p[1]);
        }
        break;
    case annotation_tangent_line:
        if (n >= 3) {
            if (item == info_gradient)
                out = formatInformationNumber(p[2]);
            else if (item == info_x_value)
                out = X(p[0]);
            else if (item == info_y_value)
                out = Y(p[1]);
            else if (item == info_xy_value)
                out = XY(p[0], p[1]);
        }
        break;
    case annotation_rise_time:
    case annotation_fall_time:
        if (n >= 4) {
            if (item == info_x_value)
                out = X(p[2]);
            else if (item == info_y_value)
                out = Y(p[3]);
            else if (item == info_xy_value)
                out = XY(p[2], p[3]);
            else if (item == info_reference_x_value)
                out = X(p[0]);
            else if (item == info_reference_y_value)
                out = Y(p[1]);
            else if (item == info_reference_xy_value)
                out = XY(p[0], p[1]);
            else if (item == info_delta_x_value)
                out = DX(p[0], p[2]);
            else if (item == info_delta_y_value)
                out = DY(p[1], p[3]);
        }
        break;
    default:
        if (checkIsInterpolation() && item == info_all_points && annotationInterpolationCount(p)) {
            for (std::size_t i = 3; i + 1 < n; i += 2) {
                if (i > 3)
                    out += ',';
                out += XY(p[i], p[i + 1]);
            }
        }
        break;
    }
    return !out.empty();
}

bool wxAnnotation::getCurveInformationValue(annotation_info_type item, std::string& out,
                                            double_data_conversion_type xConversion, bool localTime,
                                            int timeOffset) const
{
    return getCurveInformationValue(item, out, 1, std::string(), xConversion, 1, std::string(),
                                    localTime, timeOffset);
}

bool wxAnnotation::getCurveInformation(annotation_info_type item, std::string& name,
                                       std::string& out, double_data_conversion_type xConversion,
                                       bool localTime, int timeOffset) const
{
    name = getCurveInformationName(item);
    return getCurveInformationValue(item, out, xConversion, localTime, timeOffset);
}

bool wxAnnotation::getCurveInformation(annotation_info_type item, std::string& name,
                                       std::string& out, double xScale, const std::string& xUnit,
                                       double_data_conversion_type xConversion, double yScale,
                                       const std::string& yUnit, bool localTime,
                                       int timeOffset) const
{
    name = getCurveInformationName(item);
    return getCurveInformationValue(item, out, xScale, xUnit, xConversion, yScale, yUnit, localTime,
                                    timeOffset);
}

// ---- comparison and extraction -------------------------------------------------------------------

void wxAnnotation::computeEntriesToCompare(unsigned& first, unsigned& end) const
{
    const auto count = static_cast<unsigned>(values.size());
    first = 0;
    switch (annotationType) {
    case annotation_text:
    case annotation_point:
    case annotation_integer_y_point:
        end = 2;
        break;
    case annotation_delta:
    case annotation_delta_x:
    case annotation_rise_time:
    case annotation_fall_time:
        end = 4;
        break;
    case annotation_delta_reference_curve:
    case annotation_delta_x_reference_curve:
        end = 6;
        break;
    case annotation_difference:
    case annotation_deviation:
    case annotation_x_interval:
    case annotation_tangent_line:
        end = 3;
        break;
    default:
        first = checkIsInterpolation() ? 3 : 0;
        end = count;
        break;
    }
}

bool wxAnnotation::operator==(const wxAnnotation& other) const
{
    if (annotationType != other.annotationType ||
        static_cast<const std::string&>(text) != static_cast<const std::string&>(other.text))
        return false;
    unsigned first = 0;
    unsigned end = 0;
    computeEntriesToCompare(first, end);
    const bool fixedRange =
        annotationType >= annotation_text && annotationType <= annotation_fall_time;
    if (fixedRange && values.size() < end)
        return false;
    if (other.values.size() < end)
        return false;
    for (unsigned i = first; i < end; ++i) {
        if (!(values[i] == other.values[i]))
            return false;
    }
    return true;
}

bool wxAnnotation::getReferenceCurveInfo(unsigned& curveIndex, bool& imaginary) const
{
    if (annotationType != annotation_delta_reference_curve &&
        annotationType != annotation_delta_x_reference_curve) {
        curveIndex = unsigned(-1);
        imaginary = false;
        return false;
    }
    if (values.size() < 6)
        return false;
    curveIndex = values[4] >= 0 && values[4] < 4294967295.0 ? static_cast<unsigned>(values[4])
                                                            : unsigned(-1);
    imaginary = values[5] != 0;
    return true;
}

bool wxAnnotation::getCurveXAxisValue(double& x) const
{
    std::size_t i = 0;
    switch (annotationType) {
    case annotation_point:
    case annotation_integer_y_point:
    case annotation_difference:
    case annotation_deviation:
    case annotation_tangent_line:
        i = 0;
        break;
    case annotation_delta:
    case annotation_delta_reference_curve:
    case annotation_delta_x:
    case annotation_delta_x_reference_curve:
    case annotation_rise_time:
    case annotation_fall_time:
        i = 2;
        break;
    case annotation_x_interval:
        i = 1;
        break;
    default:
        return false;
    }
    if (values.size() <= i)
        return false;
    x = values[i];
    return true;
}

bool wxAnnotation::getCurveRefXAxisValue(double& x) const
{
    if (annotationType < annotation_delta || annotationType > annotation_fall_time ||
        annotationType == annotation_deviation || annotationType == annotation_tangent_line ||
        values.empty())
        return false;
    x = values[0];
    return true;
}

void wxAnnotation::appendMandatoryPoints(std::vector<double>& xs, double xMin, double xMax) const
{
    const auto inRange = [&](std::size_t i) {
        if (values.size() > i && xMin <= values[i] && values[i] <= xMax)
            xs.push_back(values[i]);
    };
    switch (annotationType) {
    case annotation_point:
    case annotation_integer_y_point:
    case annotation_difference:
    case annotation_deviation:
    case annotation_tangent_line:
        inRange(0);
        break;
    case annotation_delta:
    case annotation_delta_reference_curve:
    case annotation_delta_x:
    case annotation_delta_x_reference_curve:
    case annotation_rise_time:
    case annotation_fall_time:
        inRange(0);
        inRange(2);
        break;
    case annotation_x_interval:
        inRange(0);
        inRange(1);
        break;
    default:
        if (checkIsInterpolation() && annotationInterpolationCount(values)) {
            for (std::size_t i = 3; i + 1 < values.size(); i += 2)
                xs.push_back(values[i]);
        }
        break;
    }
}

void wxAnnotation::createDataPointVectorForCopy(std::vector<double>& out) const
{
    out.clear();
    const std::vector<double>& p = values;
    switch (annotationType) {
    case annotation_point:
    case annotation_tangent_line:
        if (p.size() >= 1)
            out = {p[0]};
        break;
    case annotation_delta:
    case annotation_delta_x:
        if (p.size() >= 3)
            out = {p[0], p[2]};
        break;
    case annotation_delta_reference_curve:
    case annotation_delta_x_reference_curve:
        if (p.size() >= 6)
            out.assign(p.begin(), p.begin() + 6);
        break;
    case annotation_difference:
        if (p.size() >= 3)
            out = {p[0], p[2] - p[1]};
        break;
    case annotation_deviation:
        if (p.size() >= 3)
            out = {p[0], (p[2] - p[1]) * 0.5};
        break;
    case annotation_x_interval:
        if (p.size() >= 3)
            out = {p[0], p[1] - p[0]};
        break;
    case annotation_rise_time:
    case annotation_fall_time:
        if (p.size() >= 4)
            out = {p[0], p[2]};
        break;
    default:
        if (checkIsInterpolation() && p.size() >= 3 && p.size() % 2 == 1) {
            for (std::size_t i = 3; i + 1 < p.size(); i += 2)
                out.push_back(p[i]);
        }
        break;
    }
}

void wxAnnotation::copyData(const std::vector<double>& v, unsigned n)
{
    const std::size_t count = std::min<std::size_t>(n, v.size());
    values.insert(values.end(), v.begin(), v.begin() + static_cast<std::ptrdiff_t>(count));
}

std::string wxAnnotation::createDndXmlString() const
{
    std::string out = "<annotation type=\"";
    out += annotationKindKeyword(annotationType);
    out += "\" text=\"";
    qv3::textQuoting::appendXmlEscaped(out, text);
    out += "\" ";
    // The values written are those two annotations are compared by.
    unsigned firstEntry = 0;
    unsigned endEntry = 0;
    computeEntriesToCompare(firstEntry, endEntry);
    const std::size_t first = firstEntry;
    const std::size_t end = std::min<std::size_t>(endEntry, values.size());
    if (first < end) {
        out += "data=\"";
        for (std::size_t i = first; i < end; ++i) {
            if (i > first)
                out += ' ';
            out += annotationExactNumber(values[i]);
        }
        out += "\" ";
    }
    out += "/>";
    return out;
}

bool wxAnnotation::buildExpressionFromAnnotation(qv3::cWaveformExpression& expression,
                                                 const std::string& curveName) const
{
    expression.clear();
    qv3::baseExpression::op_type code;
    switch (annotationType) {
    case annotation_linear_interpolation:
        code = qv3::baseExpression::interpolate_linear_type;
        break;
    case annotation_spline_interpolation:
        code = qv3::baseExpression::interpolate_spline_type;
        break;
    case annotation_polynomial_interpolation:
        code = qv3::baseExpression::interpolate_poly_type;
        break;
    case annotation_linear_extrapolation:
        code = qv3::baseExpression::extrapolate_linear_type;
        break;
    case annotation_spline_extrapolation:
        code = qv3::baseExpression::extrapolate_spline_type;
        break;
    case annotation_polynomial_extrapolation:
        code = qv3::baseExpression::extrapolate_poly_type;
        break;
    default:
        return false;
    }
    expression.setOperator(code);
    if (!annotationInterpolationCount(values))
        return false;
    std::vector<double> xs;
    std::vector<double> ys;
    for (std::size_t i = 3; i + 1 < values.size(); i += 2) {
        xs.push_back(values[i]);
        ys.push_back(values[i + 1]);
    }
    expression.pushOperand(qv3::cWaveformExpression(curveName));
    qv3::cWaveformExpression xNode;
    xNode.setOperator(qv3::baseExpression::real_vector_type);
    xNode.pushDoubleValues(xs);
    qv3::cWaveformExpression yNode;
    yNode.setOperator(qv3::baseExpression::real_vector_type);
    yNode.pushDoubleValues(ys);
    expression.pushOperand(std::move(xNode));
    expression.pushOperand(std::move(yNode));
    return true;
}

}  // namespace singlePlotWidgetAnnotations
