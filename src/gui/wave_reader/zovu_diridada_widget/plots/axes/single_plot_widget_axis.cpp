// wxSinglePlotWidgetAxis: mapping, zoom limits, scroll bar, labels, time stamps, colours
// and the grids both axis directions draw.
#include "gui/wave_reader/zovu_diridada_widget/plots/axes/single_plot_widget_axis.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "base/time/date_and_time.h"
#include "gui/wave_reader/zovu_diridada_widget/styles/curve_description_base.h"
#include "gui/widgets/base_widget/core/qv_gui_base.h"
#include "wave_parser/curves/types/curve_plot_data_unit.h"

namespace singlePlotWidgetAxis
{

std::string tick_kind_to_string(int kind)
{
    switch (kind) {
    case tick_zero:
        return "zero";
    case tick_labelled:
        return "labelled";
    case tick_fine:
        return "fine";
    default:
        return std::string();
    }
}

}  // namespace singlePlotWidgetAxis

namespace
{

using qv3::derivedCurveFunction::double_data_conversion_type;

// A magnitude test that NaN fails.
bool plotAxisBelow(double value, double limit)
{
    return std::fabs(value) < limit;
}

bool plotAxisAbove(double value, double limit)
{
    return std::fabs(value) > limit;
}

bool plotAxisDatedRepresentation(double_data_conversion_type conversion)
{
    switch (conversion) {
    case qv3::derivedCurveFunction::time_month_day_year:
    case qv3::derivedCurveFunction::time_day_month_year:
    case qv3::derivedCurveFunction::time_day_dot_month_year:
    case qv3::derivedCurveFunction::time_year_month_day:
    case qv3::derivedCurveFunction::time_of_day:
        return true;
    default:
        return false;
    }
}

}  // namespace

int plotAxisDecimalExponent(double x)
{
    if (!(x > 0))
        return 0;
    if (std::isinf(x))
        return 308;
    int e = static_cast<int>(std::trunc(std::log10(x)));
    if (x < 1 && x < std::pow(10.0, e))
        --e;
    // log10 may round up to the next whole number just below a power of ten.
    else if (x >= 1 && x < std::pow(10.0, e))
        --e;
    return e;
}

wxSinglePlotWidgetAxis::wxSinglePlotWidgetAxis(const wxZovuDiridadaConfiguration& settings)
    : settings(settings)
{
    const double thickness = 6.0 * settings.screenScaleFactor;
    scrollBarThickness =
        plotAxisBelow(thickness, 1000) ? static_cast<int>(std::trunc(thickness)) : 6;
}

// ---- mapping ---------------------------------------------------------------------------------

double wxSinglePlotWidgetAxis::toPixel(double value) const
{
    if (flagLogAxis)
        return std::log10(value) * scale + logOffset;
    return (value - minValue) * scale + originPixel;
}

double wxSinglePlotWidgetAxis::toDouble(double pixel) const
{
    if (flagLogAxis)
        return std::pow(10.0, (pixel - logOffset) * valuePerPixel);
    return (pixel - originPixel) * valuePerPixel + minValue;
}

void wxSinglePlotWidgetAxis::setScale(double newScale)
{
    scale = newScale;
    valuePerPixel = newScale != 0 ? 1.0 / newScale : 1.0;
}

bool wxSinglePlotWidgetAxis::truncatedPixel(double value, int& pixel) const
{
    const double p = toPixel(value);
    if (!plotAxisBelow(p, 1e9))
        return false;
    pixel = static_cast<int>(std::trunc(p));
    return true;
}

// ---- labels ----------------------------------------------------------------------------------

void wxSinglePlotWidgetAxis::setLabelScaleFactor(double factor)
{
    labelScaleFactor = factor;
    unitPrefix.clear();
    if (factor != 0)
        unitPrefix = qv3::curvePlotDataType::norm_factor_to_unit(1.0 / factor);
}

void wxSinglePlotWidgetAxis::resetLabel(const std::string& text)
{
    setLabelScaleFactor(1);
    label = text;
}

void wxSinglePlotWidgetAxis::resetLabelAndScaleFactor()
{
    label.clear();
    unitPrefix.clear();
    labelScaleFactor = 1;
    enumValueTexts.clear();
    dataUnitIdentifier = 0;
    flagUserScaleFactor = false;
}

void wxSinglePlotWidgetAxis::init(const wxCurveDescriptionBase& description,
                                  complex_data_conversion_type view)
{
    resetLabelAndScaleFactor();
    dataUnitIdentifier =
        qv3::curvePlotDataType::convertType(int(description.getVariableUnitIdentifier()), view);
}

void wxSinglePlotWidgetAxis::setDataUnitIdentifier(int unit, complex_data_conversion_type view)
{
    dataUnitIdentifier = qv3::curvePlotDataType::convertType(unit, view);
}

void wxSinglePlotWidgetAxis::setDataUnitIdentifier(int unit)
{
    setDataUnitIdentifier(unit, qv3::derivedCurveFunction::conversion_identity);
}

namespace
{

// A normalisation factor the description gave; a zero or non-finite one means none.
double plotAxisUsableFactor(double factor)
{
    return std::isfinite(factor) && factor != 0 ? factor : 1.0;
}

}  // namespace

void wxSinglePlotWidgetAxis::adjustScaleFactor(const wxCurveDescriptionBase& description,
                                               complex_data_conversion_type view)
{
    if (flagUserScaleFactor)
        return;
    std::string text;
    double factor = 1;
    std::vector<std::string> enumTexts;
    description.getVariableLabelAndScaleFactor(boundingBoxMin, boundingBoxMax, text, factor, view,
                                               enumTexts);
    if (text.empty())
        factor = 1;
    setLabelScaleFactor(1.0 / plotAxisUsableFactor(factor));
    dataUnitIdentifier =
        qv3::curvePlotDataType::convertType(int(description.getVariableUnitIdentifier()), view);
    label = text;
    if (checkIsDateAxis() && plotAxisDatedRepresentation(getRealTimeStampConversion()))
        label += " (" + settings.timeZoneName + ")";
    enumValueTexts = std::move(enumTexts);
}

void wxSinglePlotWidgetAxis::initSweep(const wxCurveDescriptionBase& description, bool log)
{
    std::string text = "x";
    double factor = 1;
    const int unit = int(description.getSweepVariableUnitIdentifier());
    if (log) {
        text = qv3::curvePlotDataType::unitToShortString(unit);
        factor = 1;
    } else {
        description.getSweepVariableLabelAndScaleFactor(boundingBoxMin, boundingBoxMax, text,
                                                        factor);
    }
    factor = plotAxisUsableFactor(factor);
    if (text.empty()) {
        text = description.getSweepVariableName();
        if (factor != 1) {
            std::ostringstream stream;
            stream << factor;
            text += "*" + stream.str();
        }
    }
    synchronizeAxis(unit, factor, text, log);
}

void wxSinglePlotWidgetAxis::initSweep(const wxCurveDescriptionBase& description)
{
    initSweep(description, description.checkForLogarithmicSweepVariable());
}

void wxSinglePlotWidgetAxis::synchronizeAxis(int unit, double normFactor, const std::string& text,
                                             bool log)
{
    flagLogAxis = log;
    setLabelScaleFactor(1);
    label = text;
    setLabelScaleFactor(1.0 / plotAxisUsableFactor(normFactor));
    setDataUnitIdentifier(unit);
}

void wxSinglePlotWidgetAxis::synchronizeAxis(const wxCurveDescriptionBase& description,
                                             double normFactor, const std::string& text, bool log)
{
    synchronizeAxis(int(description.getSweepVariableUnitIdentifier()), normFactor, text, log);
}

void wxSinglePlotWidgetAxis::synchronizeAxis(const wxSinglePlotWidgetAxis& other)
{
    flagLogAxis = other.flagLogAxis;
    label = other.label;
    labelScaleFactor = other.labelScaleFactor;
    unitPrefix = other.unitPrefix;
    setDataUnitIdentifier(other.dataUnitIdentifier);
}

void wxSinglePlotWidgetAxis::replaceByEnumStringValue(std::string& text, double value) const
{
    const double index = std::floor(value + 0.5);
    // The index is range-checked as a real number, before any conversion.
    if (!(std::fabs(value - index) < 1e-15) || !(index >= 0) ||
        !(index < static_cast<double>(enumValueTexts.size())))
        return;
    text = enumValueTexts[static_cast<std::size_t>(index)];
}

// ---- range, mapping and zoom ---------------------------------------------------------------------

wxSinglePlotWidgetAxis::cMapping wxSinglePlotWidgetAxis::saveMapping() const
{
    return {scale, valuePerPixel, minValue, maxValue, logOffset};
}

void wxSinglePlotWidgetAxis::restoreMapping(const cMapping& mapping)
{
    scale = mapping.scale;
    valuePerPixel = mapping.valuePerPixel;
    minValue = mapping.minValue;
    maxValue = mapping.maxValue;
    logOffset = mapping.logOffset;
}

void wxSinglePlotWidgetAxis::setBoundingBox(const double& min, const double& max)
{
    boundingBoxMin = min;
    boundingBoxMax = max;
    updateDateRequired();
}

void wxSinglePlotWidgetAxis::updateDateRequired()
{
    flagDateRequired = false;
    if (!checkIsDateAxis())
        return;
    int offset = 0;
    const bool local = settings.checkIfLocalTimeIsUsed(offset);
    const double now = static_cast<double>(qv3::get_time_stamp_ms_precision()) * 0.001;
    flagDateRequired = qv3::cDerivedCurveFunction::checkIfDateIsRequired(
        timeStampConversion, boundingBoxMin, now, boundingBoxMax, local, offset);
}

bool wxSinglePlotWidgetAxis::checkAxisMaxZoomExceeded(double startPixel) const
{
    // Written so that NaN and infinite values fail every test.
    if (!(std::fabs(maxValue - toDouble(startPixel)) >= minimumSpan))
        return true;
    for (double v : {minValue, maxValue, logOffset, scale}) {
        if (!plotAxisBelow(v, maximumMagnitude))
            return true;
    }
    // The log offset is the pixel of the value 1: 0 is as good as any other pixel, so
    // only the values and the scale must stay away from 0.
    if (flagLogAxis) {
        for (double v : {minValue, maxValue, scale}) {
            if (!plotAxisAbove(v, minimumLogMagnitude))
                return true;
        }
    }
    return false;
}

bool wxSinglePlotWidgetAxis::updateScaleForLogAxis(double vmin, double vmax, int startPixel,
                                                   int endPixel)
{
    if (!flagLogAxis)
        return false;
    if (vmin <= 0) {
        setBoundingBox(1e-15, vmax);
        vmin = 1e-15;
    }
    if (vmax <= 0) {
        setBoundingBox(vmin, vmin + 1e-15);
        vmax = vmin + 1e-15;
    }
    // The fit through both end points; defined wherever the two logarithms differ (the
    // form that divides by log10(vmax) fails at vmax = 1).
    const double a = std::log10(vmin);
    const double b = std::log10(vmax);
    if (a == b)
        return false;
    const double newScale = (endPixel - startPixel) / (b - a);
    const double offset = startPixel - a * newScale;
    if (vmin == minValue && vmax == maxValue && offset == logOffset && newScale == scale)
        return false;
    const cMapping kept = saveMapping();
    minValue = vmin;
    maxValue = vmax;
    logOffset = offset;
    setScale(newScale);
    if (!checkAxisMaxZoomExceeded(originPixel))
        return true;
    restoreMapping(kept);
    return false;
}

bool wxSinglePlotWidgetAxis::zoomFactor(double factor, double centre, double startPixel,
                                        double endPixel)
{
    const cMapping kept = saveMapping();
    const double startValue = toDouble(startPixel);
    const double endValue = toDouble(endPixel);
    if (!flagLogAxis) {
        setScale(scale * factor);
        minValue = ((factor - 1) * centre + minValue) / factor;
    } else {
        const double c = std::log10(centre);
        const double newScale = scale * factor;
        logOffset = (kept.scale * c + kept.logOffset) - c * newScale;
        setScale(newScale);
        minValue = toDouble(startPixel);
    }
    maxValue = toDouble(endPixel);
    const bool refused = checkAxisMaxZoomExceeded(startPixel) || scale == kept.scale ||
                         (toDouble(startPixel) == startValue && toDouble(endPixel) == endValue);
    if (!refused)
        return true;
    restoreMapping(kept);
    return false;
}

bool wxSinglePlotWidgetAxis::checkAxisMaxZoomExceeded(double factor, double centre,
                                                      double startPixel, double endPixel)
{
    const cMapping kept = saveMapping();
    const bool accepted = zoomFactor(factor, centre, startPixel, endPixel);
    restoreMapping(kept);
    return !accepted;
}

bool wxSinglePlotWidgetAxis::scroll(double pixels, double endPixel)
{
    if (!flagLogAxis) {
        minValue += pixels * valuePerPixel;
        maxValue += pixels * valuePerPixel;
        return true;
    }
    const double n = toDouble(originPixel + pixels);
    if (!plotAxisAbove(n, minimumLogMagnitude))
        return false;
    const double m = maxValue * n / minValue;
    if (!plotAxisAbove(m, minimumLogMagnitude) || !(n > 0) || !(m > 0))
        return false;
    if (!plotAxisBelow(originPixel, 1e9) || !plotAxisBelow(endPixel, 1e9))
        return false;
    return updateScaleForLogAxis(n, m, static_cast<int>(std::trunc(originPixel)),
                                 static_cast<int>(std::trunc(endPixel)));
}

double wxSinglePlotWidgetAxis::toDoubleDistanceLog(const double& pixel, const double& pixels) const
{
    return std::log(10.0) * toDouble(pixel) * valuePerPixel * pixels;
}

void wxSinglePlotWidgetAxis::computeMinMaxUpdate(int startPixel, int endPixel)
{
    labelEndPixel = endPixel;
    labelStartPixel = startPixel;
    labelMaxValue = toDouble(endPixel + 5.0);
    labelMinValue = toDouble(startPixel - 5.0);
    const double m =
        std::max(std::fabs(labelMaxValue), std::fabs(labelMinValue)) * std::fabs(labelScaleFactor);
    const double d = std::fabs((labelMaxValue - labelMinValue) * 0.01 * labelScaleFactor);
    const int eM = m == 0 ? 1 : plotAxisDecimalExponent(m);
    const int eD = d == 0 ? 1 : plotAxisDecimalExponent(d);
    if (m == 0 || (eM >= -3 && eM <= 3))
        precision = std::max(0, -eD);
    else
        precision = std::max(0, eM - eD);
    if (precision <= 5)
        precision = 6;
}

int wxSinglePlotWidgetAxis::getCrossSize() const
{
    return settings.crossSize;
}

double wxSinglePlotWidgetAxis::getDoubleCrossSize() const
{
    return std::fabs(toDouble(getCrossSize()) - toDouble(0));
}

// ---- scroll bar ------------------------------------------------------------------------------------

bool wxSinglePlotWidgetAxis::checkNeedsScrollBar(double endPixel, bool keep)
{
    flagScrollBarMustBeAdjusted = false;
    if (!keep)
        flagNeedsScrollBar = false;
    if (toDouble(originPixel) > boundingBoxMin || toDouble(endPixel) < boundingBoxMax)
        flagNeedsScrollBar = true;
    else if (flagNeedsScrollBar)
        flagScrollBarMustBeAdjusted = true;
    return flagNeedsScrollBar;
}

bool wxSinglePlotWidgetAxis::getFlagScrollBarMustBeAdjusted()
{
    const bool value = flagScrollBarMustBeAdjusted;
    flagScrollBarMustBeAdjusted = false;
    return value;
}

bool wxSinglePlotWidgetAxis::getScrollBarSizeImpl(double& position, double& length, double endPixel)
{
    double c = toDouble(originPixel);
    double e = toDouble(endPixel);
    double low = boundingBoxMin;
    double high = boundingBoxMax;
    if (flagLogAxis) {
        c = std::log(c);
        e = std::log(e);
        low = std::log(low);
        high = std::log(high);
    }
    low = std::min(low, c);
    high = std::max(high, e);
    visibleFraction = 1;
    const double joined = high - low;
    const double fraction = (e - c) / joined;
    // An empty joined range, or one that is not finite, gives the whole length.
    if (!(joined > 0) || !std::isfinite(joined) || !std::isfinite(fraction)) {
        position = originPixel;
        length = endPixel - originPixel;
        return false;
    }
    visibleFraction = fraction;
    length = visibleFraction * (endPixel - originPixel);
    position = (c - low) / joined;
    return true;
}

void wxSinglePlotWidgetAxis::getScrollBarSize(int& position, int& size, double endPixel)
{
    double fraction = 0;
    double length = 0;
    const double availableReal = endPixel - originPixel - 3;
    const int available =
        plotAxisBelow(availableReal, 1e9) ? static_cast<int>(std::trunc(availableReal)) : 0;
    const double start = plotAxisBelow(originPixel, 1e9) ? originPixel : 0;
    if (!getScrollBarSizeImpl(fraction, length, endPixel)) {
        position = static_cast<int>(std::trunc(start + 2));
        size = available;
        return;
    }
    const double thumb = available * visibleFraction;
    size = plotAxisBelow(thumb, 1e9) ? static_cast<int>(std::trunc(thumb)) : available;
    size = std::max(size, 10);
    const double offset = available * fraction;
    position = static_cast<int>(
        std::trunc(start + 2 + (plotAxisBelow(offset, 1e9) ? std::trunc(offset) : 0.0)));
    const double last = endPixel - 1 - size;
    if (position > last && plotAxisBelow(last, 1e9))
        position = static_cast<int>(std::trunc(last));
    scrollBarPosition = position;
    scrollBarSize = size;
}

double wxSinglePlotWidgetAxis::clickScrollToPosition(double pixel) const
{
    if (scrollBarPosition <= pixel && pixel < scrollBarPosition + scrollBarSize)
        return 0;
    const double visible = toPixel(maxValue) - originPixel;
    double step = 1;
    if (scrollBarSize > 0) {
        const double f = (visible - scrollBarSize) * 1.2 / scrollBarSize;
        if (f < 1)
            step = f;
    }
    return pixel < scrollBarPosition ? -step : step;
}

// ---- time stamps and colours ---------------------------------------------------------------------

void wxSinglePlotWidgetAxis::setRealTimeStampConversion(double_data_conversion_type conversion)
{
    timeStampConversion = conversion;
    updateDateRequired();
}

wxSinglePlotWidgetAxis::double_data_conversion_type
wxSinglePlotWidgetAxis::getRealTimeStampConversion() const
{
    if (!checkIsDateAxis())
        return qv3::derivedCurveFunction::time_plain_number;
    if (flagDateRequired)
        return timeStampConversion;
    return qv3::cDerivedCurveFunction::convertTimeConversionToTimeOnly(timeStampConversion);
}

bool wxSinglePlotWidgetAxis::checkIsTimeStampConvertedToDate() const
{
    return checkIsDateAxis() && plotAxisDatedRepresentation(getRealTimeStampConversion());
}

std::string wxSinglePlotWidgetAxis::convertTimeStampToString(double value) const
{
    int offset = 0;
    const bool local = settings.checkIfLocalTimeIsUsed(offset);
    return qv3::cDerivedCurveFunction::convertValueToString(getRealTimeStampConversion(), value, 5,
                                                            false, local, offset);
}

std::string wxSinglePlotWidgetAxis::convertTimeStampToStringForAxes(double value)
{
    using namespace qv3::derivedCurveFunction;
    double_data_conversion_type conversion = getRealTimeStampConversion();
    if (flagLastTimeLabelValid && std::fabs(lastTimeLabelValue - value) < 86400) {
        conversion = time_of_day_short;
    } else {
        flagLastTimeLabelValid = true;
        lastTimeLabelValue = value;
        switch (conversion) {
        case time_month_day_year:
            conversion = time_month_day_year_short;
            break;
        case time_day_month_year:
            conversion = time_day_month_year_short;
            break;
        case time_day_dot_month_year:
            conversion = time_day_dot_month_year_short;
            break;
        case time_year_month_day:
            conversion = time_year_month_day_short;
            break;
        default:
            break;
        }
    }
    int offset = 0;
    const bool local = settings.checkIfLocalTimeIsUsed(offset);
    return qv3::cDerivedCurveFunction::convertValueToString(conversion, value, 5, false, local,
                                                            offset);
}

unsigned wxSinglePlotWidgetAxis::getCorrespondingColor(double value, unsigned& colour) const
{
    return getCorrespondingColor(value, colour, boundingBoxMin, boundingBoxMax);
}

unsigned wxSinglePlotWidgetAxis::getCorrespondingColor(double value, unsigned& colour, double min,
                                                       double max) const
{
    const double t = max > min ? (value - min) / (max - min) : value;
    const double b = 1 - t;
    const auto channel = [](double x) { return static_cast<int>(std::trunc(x * 5 * 255)); };
    int red = 255;
    int green = 0;
    int blue = 255;
    if (b < 0) {
        blue = 0;
    } else if (b <= 0.2) {
        green = channel(b);
        blue = 0;
    } else if (b <= 0.4) {
        red = channel(0.4 - b);
        green = 255;
        blue = 0;
    } else if (b <= 0.6) {
        red = 0;
        green = 255;
        blue = channel(b - 0.4);
    } else if (b <= 0.8) {
        red = 0;
        green = channel(0.8 - b);
    } else if (b <= 1) {
        red = channel(b - 0.8);
    }
    // b > 1 and NaN stay magenta.
    colour = cQvGuiBase::composeColour(red, green, blue);
    return colour;
}

// ---- grids and the relative fallback -------------------------------------------------------------

std::string wxSinglePlotWidgetAxis::composeAxisLabelText() const
{
    if (checkIsTimeStampConvertedToDate() && !settings.timeZoneName.empty())
        return label + " (" + settings.timeZoneName + ")";
    return label;
}

unsigned wxSinglePlotWidgetAxis::gridLevelsZero(bool zeroOn, bool, bool)
{
    return zeroOn ? 1u : 0u;
}

unsigned wxSinglePlotWidgetAxis::gridLevelsCoarse(bool zeroOn, bool coarseOn, bool)
{
    if (!coarseOn)
        return 0;
    return zeroOn ? 2u : 3u;
}

unsigned wxSinglePlotWidgetAxis::gridLevelsFine(bool zeroOn, bool coarseOn, bool fineOn)
{
    if (!fineOn)
        return 0;
    // A switched-off level's lines go to the next finer level that is on.
    unsigned levels = 4;
    if (!coarseOn) {
        levels |= 2;
        if (!zeroOn)
            levels |= 1;
    }
    return levels;
}

void wxSinglePlotWidgetAxis::drawGridLines(gtkQvMemoryDrawContextInverted& dc, bool vertical,
                                           unsigned levels, unsigned colour, int shift, int leftX,
                                           int bottomY, int rightX, int topY) const
{
    if (levels == 0)
        return;
    dc.setDcPen(colour, 1);
    const int first = vertical ? leftX : bottomY;
    const int last = vertical ? rightX : topY;
    for (const cTickLabel& tick : tickLabels) {
        const double p = shift + tick.pixel;
        if (!plotAxisBelow(p, 1e9))
            continue;
        const int pixel = static_cast<int>(std::trunc(p));
        if (pixel < first)
            continue;
        if (pixel > last)
            break;
        if (tick.kind < 0 || tick.kind > 2 || (levels & (1u << tick.kind)) == 0)
            continue;
        if (vertical)
            dc.dLine(pixel, dc.invertY(bottomY), pixel, dc.invertY(topY));
        else
            dc.dLine(leftX, dc.invertY(pixel), rightX, dc.invertY(pixel));
    }
}

void wxSinglePlotWidgetAxis::layoutRelativeFallback(gtkQvMemoryDrawContextInverted& /*dc*/,
                                                    double end, double distance, int labelPrecision,
                                                    bool dated, bool enumerations)
{
    const double step = std::fabs(scale * distance);
    if (!(step > 0) || !plotAxisBelow(originPixel, 1e9) || !plotAxisBelow(end, 1e9))
        return;
    tickLabels.clear();
    int x = static_cast<int>(std::trunc(originPixel));
    double value = 0;
    while (x <= end) {
        cTickLabel tick;
        tick.kind = singlePlotWidgetAxis::tick_labelled;
        tick.pixel = x;
        tick.value = value;
        if (dated) {
            tick.text = convertTimeStampToStringForAxes(value);
        } else {
            tick.text = doubleToStr(labelPrecision, value * labelScaleFactor, tick.residual);
            if (enumerations)
                replaceByEnumStringValue(tick.text, value);
        }
        tickLabels.push_back(std::move(tick));
        const double next = std::trunc(x + step);
        if (!(next <= end) || static_cast<int>(next) == x)
            break;
        value += distance;
        x = static_cast<int>(next);
    }
    referenceLabelIndex = static_cast<int>(tickLabels.size());
}
