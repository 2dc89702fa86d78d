// wxAnnotation: the label box of each kind, visibility, hit test, moving a label (pixel
// shift, and the anchor of delta kinds kept between their points), and measuring and
// wrapping its text.
#include <algorithm>
#include <cmath>

#include "gui/wave_reader/zovu_diridada_widget/plots/annotations/plot_drawer.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/annotations/single_plot_widget_annotation.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/axes/single_plot_widget_axis.h"
#include "gui/widgets/base_widget/text_and_menus/qv_utf8_text.h"

namespace singlePlotWidgetAnnotations
{

using plotDrawer::clampPixel;

namespace
{

// Start of the last character of text (before end).
std::size_t annotationLastCharacterStart(const std::string& text, std::size_t end)
{
    std::size_t i = end;
    while (i > 0) {
        --i;
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return i;
    }
    return 0;
}

int annotationLineWidth(gtkQvMemoryDrawContextInverted& dc, const std::string& line)
{
    int width = 0;
    int height = 0;
    dc.getDcTextExtent(line, width, height);
    return width;
}

}  // namespace

void wxAnnotation::getBBox(int& left, int& lower, int& right, int& upper,
                           const wxSinglePlotWidgetAxis& x, const wxSinglePlotWidgetAxis& y) const
{
    left = lower = right = upper = 0;
    const std::vector<double>& p = values;
    const std::size_t n = p.size();
    const int W = textWidth;
    const int H = textHeight;
    const auto X = [&x](double v) { return x.toPixel(v); };
    const auto Y = [&y](double v) { return y.toPixel(v); };
    // Shift entries at i, i + 1 when the record holds need values.
    const auto shift = [&](std::size_t i, std::size_t need) {
        if (n >= need) {
            left = clampPixel(left + p[i]);
            lower = clampPixel(lower + p[i + 1]);
        }
    };
    switch (annotationType) {
    case annotation_text:
        if (n < 2)
            return;
        left = clampPixel(p[0]) + 3;
        lower = clampPixel(p[1]) - H;
        break;
    case annotation_point:
        if (n < 2)
            return;
        left = clampPixel(X(p[0]) + 3);
        lower = clampPixel(Y(p[1]) - H / 2);
        shift(2, 4);
        break;
    case annotation_integer_y_point:
        if (n < 2)
            return;
        left = clampPixel(X(p[0]) + 3);
        lower = clampPixel(p[1] - H / 2);
        shift(2, 4);
        break;
    case annotation_delta:
    case annotation_delta_reference_curve:
    case annotation_delta_x:
    case annotation_delta_x_reference_curve: {
        if (n < 4)
            return;
        const std::size_t k =
            annotationType == annotation_delta || annotationType == annotation_delta_x ? 0 : 2;
        const bool deltaX = annotationType == annotation_delta_x ||
                            annotationType == annotation_delta_x_reference_curve;
        double ax = (p[0] + p[2]) / 2;
        double ay = deltaX ? p[3] : (p[1] + p[3]) / 2;
        if (n >= k + 8) {
            ax = p[k + 6];
            ay = p[k + 7];
        }
        if (deltaX) {
            left = clampPixel(X(ax));
            lower = clampPixel(Y(ay)) + 3;
        } else {
            left = clampPixel(X(ax) + 3);
            lower = clampPixel(Y(ay)) - H / 2;
        }
        shift(k + 4, k + 8);
        break;
    }
    case annotation_difference:
    case annotation_deviation:
        if (n < 3)
            return;
        left = clampPixel(X(p[0]) + 3);
        lower = clampPixel(Y((p[1] + p[2]) / 2)) - H / 2;
        shift(3, 5);
        break;
    case annotation_x_interval:
        if (n < 3)
            return;
        left = clampPixel(X((p[0] + p[1]) / 2));
        lower = clampPixel(Y(p[2])) + 3;
        shift(3, 5);
        break;
    case annotation_tangent_line:
        if (n < 3)
            return;
        left = clampPixel(X(p[0]) + 3);
        lower = clampPixel(Y(p[1]) - H / 2);
        shift(3, 5);
        break;
    case annotation_rise_time:
    case annotation_fall_time:
        if (n < 4)
            return;
        left = clampPixel(X((p[0] + p[2]) / 2) + 3);
        if (annotationType == annotation_rise_time)
            lower = clampPixel(Y(p[1]) - 3) - H;
        else
            lower = clampPixel(Y(p[1]) + 3);
        shift(4, 6);
        break;
    default:
        if (!checkIsInterpolation() || n < 5)
            return;
        left = clampPixel(X(p[3]) + 3);
        lower = clampPixel(Y(p[4]) - H / 2);
        shift(0, 2);
        break;
    }
    right = left + W;
    upper = lower + H;
}

bool wxAnnotation::checkIsInBBox(int px, int py, const wxSinglePlotWidgetAxis& x,
                                 const wxSinglePlotWidgetAxis& y) const
{
    int left = 0;
    int lower = 0;
    int right = 0;
    int upper = 0;
    getBBox(left, lower, right, upper, x, y);
    return left <= px && px < right && lower <= py && py < upper &&
           checkIfAnnotationIsDrawn(x.labelMinValue, x.labelMaxValue, y.labelMinValue,
                                    y.labelMaxValue, y.labelEndPixel, x.getDoubleCrossSize(),
                                    y.getDoubleCrossSize());
}

void wxAnnotation::padValues(unsigned count)
{
    if (values.size() < count)
        values.resize(count, 0.0);
}

void wxAnnotation::updateIntegerShift(int dx, int dy, const wxSinglePlotWidgetAxis& x,
                                      const wxSinglePlotWidgetAxis& y)
{
    const auto move = [&](std::size_t i, unsigned pad) {
        padValues(pad);
        values[i] += dx;
        values[i + 1] += dy;
    };
    switch (annotationType) {
    case annotation_text:
        if (values.size() >= 2)
            move(0, 2);
        break;
    case annotation_point:
    case annotation_integer_y_point:
        move(2, 4);
        break;
    case annotation_difference:
    case annotation_deviation:
    case annotation_x_interval:
    case annotation_tangent_line:
        move(3, 5);
        break;
    case annotation_rise_time:
    case annotation_fall_time:
        move(4, 6);
        break;
    case annotation_delta:
    case annotation_delta_x:
        updateIntegerShiftDelta(dx, dy, x, y, 0);
        break;
    case annotation_delta_reference_curve:
    case annotation_delta_x_reference_curve:
        updateIntegerShiftDelta(dx, dy, x, y, 2);
        break;
    default:
        if (checkIsInterpolation() && values.size() >= 2)
            move(0, 2);
        break;
    }
}

void wxAnnotation::updateIntegerShiftDelta(int dx, int dy, const wxSinglePlotWidgetAxis& x,
                                           const wxSinglePlotWidgetAxis& y, unsigned k)
{
    if (values.size() < 4)
        return;
    std::vector<double>& p = values;
    if (p.size() < k + 8) {
        padValues(k + 8);
        p[k + 6] = (p[0] + p[2]) / 2;
        p[k + 7] = (p[1] + p[3]) / 2;
    }
    // The anchor follows the label within the two points' span; the rest stays a shift.
    const auto follow = [](int delta, double& shift, double& anchor,
                           const wxSinglePlotWidgetAxis& axis, double a, double b) {
        const int target = clampPixel(delta + shift) + clampPixel(axis.toPixel(anchor));
        const double value = axis.toDouble(target);
        const double low = std::min(a, b);
        const double high = std::max(a, b);
        anchor = value < low ? low : value > high ? high : value;
        if (std::isnan(value))
            anchor = (a + b) / 2;
        shift = clampPixel(target - axis.toPixel(anchor));
    };
    follow(dx, p[k + 4], p[k + 6], x, p[0], p[2]);
    follow(dy, p[k + 5], p[k + 7], y, p[1], p[3]);
}

void wxAnnotation::resetIntegerShift()
{
    std::vector<double>& p = values;
    switch (annotationType) {
    case annotation_point:
    case annotation_integer_y_point:
        if (p.size() >= 4)
            p[2] = p[3] = 0;
        break;
    case annotation_delta:
    case annotation_delta_x:
    case annotation_delta_reference_curve:
    case annotation_delta_x_reference_curve: {
        const std::size_t k =
            annotationType == annotation_delta || annotationType == annotation_delta_x ? 0 : 2;
        if (p.size() >= k + 8) {
            p[k + 4] = p[k + 5] = 0;
            p[k + 6] = (p[0] + p[2]) / 2;
            p[k + 7] = (p[1] + p[3]) / 2;
        }
        break;
    }
    case annotation_difference:
    case annotation_deviation:
    case annotation_x_interval:
    case annotation_tangent_line:
        if (p.size() >= 5)
            p[3] = p[4] = 0;
        break;
    case annotation_rise_time:
    case annotation_fall_time:
        if (p.size() >= 6)
            p[4] = p[5] = 0;
        break;
    default:
        break;
    }
}

bool wxAnnotation::checkIfAnnotationIsDrawn(double xLow, double xHigh, double yLow, double yHigh,
                                            int yTopPixel, double xCross, double yCross) const
{
    const std::vector<double>& p = values;
    const std::size_t n = p.size();
    switch (annotationType) {
    case annotation_none:
    case annotation_text:
        return true;
    case annotation_point:
        return n >= 2 && xLow <= p[0] && p[0] <= xHigh && yLow <= p[1] && p[1] <= yHigh;
    case annotation_tangent_line:
        return n >= 3 && xLow <= p[0] && p[0] <= xHigh && yLow <= p[1] && p[1] <= yHigh;
    case annotation_integer_y_point:
        return n >= 2 && xLow <= p[0] && p[0] <= xHigh && clampPixel(p[1]) >= 0 &&
               clampPixel(p[1]) <= yTopPixel;
    case annotation_delta:
    case annotation_delta_reference_curve:
    case annotation_delta_x:
    case annotation_delta_x_reference_curve:
    case annotation_rise_time:
    case annotation_fall_time:
        return n >= 4 && xLow <= std::max(p[0], p[2]) && xHigh >= std::min(p[0], p[2]) &&
               yLow <= std::max(p[1], p[3]) && yHigh >= std::min(p[1], p[3]);
    case annotation_difference:
    case annotation_deviation:
        return n >= 3 && xLow < p[0] && p[0] < xHigh && yLow - 2 * xCross <= std::max(p[1], p[2]) &&
               std::min(p[1], p[2]) <= yHigh + 2 * xCross;
    case annotation_x_interval:
        return n >= 3 && yLow < p[2] && p[2] < yHigh && xLow - 2 * yCross <= std::max(p[0], p[1]) &&
               xHigh + 2 * yCross >= std::min(p[0], p[1]);
    default:
        if (checkIsInterpolation())
            return n >= 5 && xLow <= p[3] && p[3] <= xHigh && yLow <= p[4] && p[4] <= yHigh;
        return true;
    }
}

const std::string& wxAnnotation::getShownText() const
{
    return wrappedText.empty() ? static_cast<const std::string&>(text) : wrappedText;
}

void wxAnnotation::computeTextDimensions(gtkQvMemoryDrawContextInverted& dc, int maxWidth)
{
    if (textWidth != -1)
        return;
    wrappedText.clear();
    if (text.empty()) {
        textWidth = 0;
        textHeight = 0;
        return;
    }
    int width = 0;
    int height = 0;
    dc.getDcMultilineTextExtent(text, width, height);
    if (width > maxWidth && maxWidth > 0) {
        std::vector<std::string> lines;
        text.splitString(lines, '\n', true);
        std::string wrapped;
        for (std::size_t l = 0; l < lines.size(); ++l) {
            std::string line = lines[l];
            int w = annotationLineWidth(dc, line);
            while (w > maxWidth && line.size() > 1) {
                const std::size_t length = line.size();
                std::size_t pos = static_cast<std::size_t>(static_cast<long long>(maxWidth) *
                                                           static_cast<long long>(length) / w);
                pos = std::max<std::size_t>(pos, 1);
                // The break position on a character boundary inside the line.
                std::size_t cut = qvUtf8Text::findCharacterBoundary(line, pos);
                if (cut >= length)
                    cut = annotationLastCharacterStart(line, length);
                if (cut == 0)
                    cut = qvUtf8Text::findCharacterBoundary(line, 1);
                if (cut == 0 || cut >= length)
                    break;  // one character wider than maxWidth
                // The last blank, comma or closing parenthesis at or before pos.
                const std::size_t searchEnd = std::min(pos, length - 1);
                std::size_t found = std::string::npos;
                for (std::size_t i = searchEnd + 1; i-- > 0;) {
                    const char c = line[i];
                    if (c == ' ' || c == ',' || c == ')') {
                        found = i;
                        break;
                    }
                }
                std::string part;
                std::string rest;
                if (found != std::string::npos && found >= pos / 2) {
                    // A blank is dropped; a comma or parenthesis stays at the end of the line.
                    const bool blank = line[found] == ' ';
                    part = line.substr(0, blank ? found : found + 1);
                    rest = line.substr(found + 1);
                } else {
                    part = line.substr(0, cut);
                    rest = line.substr(cut);
                }
                if (rest.empty())
                    break;
                wrapped += part;
                wrapped += '\n';
                line = rest;
                w = annotationLineWidth(dc, line);
            }
            wrapped += line;
            if (l + 1 < lines.size())
                wrapped += '\n';
        }
        wrappedText = wrapped;
        dc.getDcMultilineTextExtent(wrappedText, width, height);
    }
    textWidth = width + 4;
    textHeight = height + 4;
}

}  // namespace singlePlotWidgetAnnotations
