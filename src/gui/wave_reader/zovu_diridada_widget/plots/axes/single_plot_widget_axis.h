// wxSinglePlotWidgetAxis: the part the three axes of a plot window share: the visible
// range with its linear or base-10 logarithmic mapping between values and pixels, the
// range of the plotted data, the zoom limits, the scroll bar, the axis label with its
// unit prefix and label scale factor, time stamps, the tick list and the operations the
// tick layouts of the x and y axes are made of (spacing, first tick, label texts).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_configuration.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_memory_draw_context_inverted.h"
#include "wave_parser/curves/types/derived_curve_function.h"

class wxCurveDescriptionBase;

namespace singlePlotWidgetAxis
{

// What a tick is: it decides the grid level, the label priority and the tick length.
// On a logarithmic x axis the kinds mark decade and sub-decade ticks.
enum tick_kind : int
{
    tick_zero = 0,      // the labelled tick at zero (decade ticks on a log axis)
    tick_labelled = 1,  // another labelled tick
    tick_fine = 2       // an unlabelled fine tick (labelled sub-decade tick on a log axis)
};
std::string tick_kind_to_string(int kind);

// One tick of the last layout.
struct cTickLabel
{
    int kind = tick_fine;
    // Pixel along the axis (a whole number).
    double pixel = 0;
    // Left x of the text (x axis) or upward y of its top edge (y axes); -1 while not placed.
    int textPosition = -1;
    // Empty when the tick shows no text.
    std::string text;
    // The tick's value in axis units (before the label scale factor).
    double value = 0;
    // How far the printed text is from the value; the smallest chooses the reference label.
    double residual = 0;
};

}  // namespace singlePlotWidgetAxis

// Pixels run along the axis and grow with the value (y axes are drawn into an inverted
// context, so a larger pixel is higher on the screen). The plot window sets the pixel
// extent, zooms, scrolls and labels the axis; rulers and annotations read it. Fields are
// read and written directly by those parts. GUI thread only; no virtual operations.
//
// Zoom limits: zoomFactor, updateScaleForLogAxis and the logarithmic scroll accept a new
// mapping only while the visible span stays at least 1e-40 and minValue, maxValue,
// logOffset and scale stay below 1e100 in magnitude (on a logarithmic axis minValue,
// maxValue and scale also above 1e-100; logOffset, a pixel, may be 0); NaN and infinite
// values fail every test. A refused change restores the previous mapping.
class wxSinglePlotWidgetAxis
{
public:
    using double_data_conversion_type = qv3::derivedCurveFunction::double_data_conversion_type;
    using complex_data_conversion_type = qv3::derivedCurveFunction::complex_data_conversion_type;
    using cTickLabel = singlePlotWidgetAxis::cTickLabel;

    // The unit code of time-stamp axes.
    static constexpr int dateUnit = 57;
    // Smallest visible span and largest magnitudes the zoom limits accept.
    static constexpr double minimumSpan = 1e-40;
    static constexpr double maximumMagnitude = 1e100;
    static constexpr double minimumLogMagnitude = 1e-100;

    explicit wxSinglePlotWidgetAxis(const wxZovuDiridadaConfiguration& settings);

    // ---- mapping -----------------------------------------------------------------------------
    double toPixel(double value) const;
    double toDouble(double pixel) const;
    // scale and valuePerPixel (1 / scale, or 1 when scale is 0).
    void setScale(double newScale);

    // ---- labels ------------------------------------------------------------------------------
    // labelScaleFactor = factor; unitPrefix the prefix of 1 / factor (empty for 0).
    void setLabelScaleFactor(double factor);
    void resetLabel(const std::string& text);
    void resetLabelAndScaleFactor();
    void init(const wxCurveDescriptionBase& description, complex_data_conversion_type view);
    void setDataUnitIdentifier(int unit, complex_data_conversion_type view);
    void setDataUnitIdentifier(int unit);
    // Automatic label of a y axis from the curve for the data range (nothing while the user
    // chose the scale factor).
    void adjustScaleFactor(const wxCurveDescriptionBase& description,
                           complex_data_conversion_type view);
    // Automatic label of the x axis from the curve's sweep variable.
    void initSweep(const wxCurveDescriptionBase& description, bool log);
    void initSweep(const wxCurveDescriptionBase& description);
    void synchronizeAxis(int unit, double normFactor, const std::string& text, bool log);
    void synchronizeAxis(const wxCurveDescriptionBase& description, double normFactor,
                         const std::string& text, bool log);
    void synchronizeAxis(const wxSinglePlotWidgetAxis& other);
    // text = the enumeration text of value when value is within 1e-15 of an index i with
    // 0 <= i < number of texts; otherwise text is left.
    void replaceByEnumStringValue(std::string& text, double value) const;

    // ---- range, mapping and zoom ---------------------------------------------------------------
    void setBoundingBox(const double& min, const double& max);
    // Fits the log mapping so that vmin lies at startPixel and vmax at endPixel; non-positive
    // bounds become 1e-15 (and vmin + 1e-15). False on a linear axis, for vmin = vmax, when
    // nothing changes or when the zoom limits refuse the fit.
    bool updateScaleForLogAxis(double vmin, double vmax, int startPixel, int endPixel);
    // Multiplies the scale by factor keeping centre at its pixel; false when refused.
    bool zoomFactor(double factor, double centre, double startPixel, double endPixel);
    // Whether zoomFactor with these arguments would be refused; the axis stays as it is.
    bool checkAxisMaxZoomExceeded(double factor, double centre, double startPixel, double endPixel);
    // Whether the present mapping violates the zoom limits.
    bool checkAxisMaxZoomExceeded(double startPixel) const;
    // Shifts the visible range by pixels; a linear scroll applies no limit.
    bool scroll(double pixels, double endPixel);
    double toDoubleDistanceLog(const double& pixel, const double& pixels) const;
    // Stores the pixel extent and recomputes labelMaxValue, labelMinValue and precision.
    void computeMinMaxUpdate(int startPixel, int endPixel);
    int getCrossSize() const;
    double getDoubleCrossSize() const;

    // ---- scroll bar ----------------------------------------------------------------------------
    bool checkNeedsScrollBar(double endPixel, bool keep);
    bool getFlagScrollBarMustBeAdjusted();
    // Thumb position as a fraction and thumb length in pixels; false for an empty (or not
    // finite) joined range.
    bool getScrollBarSizeImpl(double& position, double& length, double endPixel);
    // Thumb start pixel and length (at least 10, never past endPixel - 1); stored.
    void getScrollBarSize(int& position, int& size, double endPixel);
    // Signed scroll step for a click outside the thumb (at most 1 in magnitude); 0 on it.
    double clickScrollToPosition(double pixel) const;

    // ---- time stamps and colours -----------------------------------------------------------------
    void setRealTimeStampConversion(double_data_conversion_type conversion);
    double_data_conversion_type getRealTimeStampConversion() const;
    bool checkIsDateAxis() const { return dataUnitIdentifier == dateUnit; }
    bool checkIsTimeStampConvertedToDate() const;
    std::string convertTimeStampToString(double value) const;
    // The text of a tick label; within a day of the last dated label the short form.
    std::string convertTimeStampToStringForAxes(double value);
    // Rainbow colour of value between the data range (or min and max): red at and above the
    // maximum, magenta below the minimum (and for NaN).
    unsigned getCorrespondingColor(double value, unsigned& colour) const;
    unsigned getCorrespondingColor(double value, unsigned& colour, double min, double max) const;

    // ---- tick spacing and label texts --------------------------------------------------------------
    // The largest power of ten giving at least three ticks over min..max; 0 for an empty range.
    void computeTickDistance(double min, double max, double& distance) const;
    // Refines distance to a half or a fifth and returns the ticks per label, doubled until
    // the labels fit labelSpacing pixels apart up to endPixel.
    int computeTicksLinearAll(double labelSpacing, double endPixel, double min, double max,
                              double& distance, int& ticksPerLabel) const;
    // The first tick at or above start and its index modulo ticksPerLabel; stalled when the
    // distance is below the resolution of the values (or the tick number is beyond 2^63).
    void computeFirstTick(double start, double distance, double& base, long long& index,
                          long double& tick, int ticksPerLabel, bool& stalled) const;
    // Calendar spacing of time stamps in seconds; returns the time unit, 0 when decimal
    // ticks are to be used.
    int computeTickDistanceTimeStamp(double min, double max, double& distance,
                                     int& ticksPerLabel) const;
    int computeTimeStampPrecision(double min, double max) const;
    // Decimal exponent of |value| (1 for 0).
    int computeExponent(double value) const;
    // Decimals of the labels of a..b with the given tick distance; computeLabelPrecision
    // keeps them at 10 or less.
    void computeRequiredPrecision(double a, double b, double distance, int& precision) const;
    void computeLabelPrecision(double a, double b, double distance, int& precision) const;
    // The same, with the largest extent of the labels of distance, min and max (at least 1).
    void computeLabelPrecision(gtkQvMemoryDrawContextInverted& dc, double min, double max,
                               double distance, int& precision, int& width, int& height) const;
    // The same, then fewer decimals (down to 2) until the labels fit maxWidth pixels.
    void computeLabelPrecision(gtkQvMemoryDrawContextInverted& dc, double min, double max,
                               double distance, int& precision, int maxWidth, int& width,
                               int& height) const;
    // The label text of value with precision decimals (kept within 0 to 10): "0.0" for zero,
    // the point always written ("5."), exponent form below 1e-3 and from 1e4 on.
    std::string doubleToStr(int precision, double value, double& residual) const;
    std::string doubleToStr(int precision, double value) const;
    void getTextExtent(gtkQvMemoryDrawContextInverted& dc, int precision, const double& value,
                       int& width, int& height) const;
    double computeLabelTextWidth(double a, double b, double c, int precision,
                                 double charWidth) const;
    void computeTicksLabeTextExtent(gtkQvMemoryDrawContextInverted& dc, int& width,
                                    int& height) const;
    // Relabels ticks as multiples of delta counted from the reference tick.
    void computeDeltaLabels(gtkQvMemoryDrawContextInverted& dc, int referenceIndex, double delta);
    void computeDeltaLabels(gtkQvMemoryDrawContextInverted& dc, int precision, int referenceIndex,
                            double delta);
    // Relabels ticks of a log axis as differences to the reference tick.
    void computeDeltaLabelsLog(gtkQvMemoryDrawContextInverted& dc, int precision);
    // Of each run of equal texts only the most exact keeps its text.
    void removeDuplicatedLabels();
    bool checkLabelsContainZero() const;

    // ---- fields, in declared order -----------------------------------------------------------
    bool flagLogAxis = false;
    double valuePerPixel = 1;
    double scale = 1;
    double minValue = 0;
    double logOffset = 1;
    int axisPosition = 0;
    double originPixel = 0;
    double maxValue = 0;
    const wxZovuDiridadaConfiguration& settings;
    std::string label;
    std::vector<std::string> enumValueTexts;
    std::string unitPrefix;
    double labelScaleFactor = 1;
    int precision = 6;
    int axisIndex = 0;
    bool flagInUse = false;
    bool flagUserScaleFactor = false;
    double labelMaxValue = 0;
    double labelMinValue = 0;
    int labelEndPixel = 0;
    int labelStartPixel = 0;
    int dataUnitIdentifier = 0;
    double boundingBoxMin = 0;
    double boundingBoxMax = 1;
    bool flagNeedsScrollBar = false;
    bool flagScrollBarMustBeAdjusted = false;
    double scrollBarPosition = 0;
    double scrollBarSize = 0;
    double visibleFraction = 1;
    std::vector<cTickLabel> tickLabels;
    int referenceLabelIndex = -1;
    double cachedScale = 0;
    double cachedTickDistance = 0;
    int cachedTicksPerLabel = 1;
    double_data_conversion_type timeStampConversion =
        qv3::derivedCurveFunction::time_month_day_year;
    bool flagDateRequired = true;
    bool flagLastTimeLabelValid = false;
    double lastTimeLabelValue = 0;
    int scrollBarThickness = 6;
    // Set on a plot window's second y axis: curves drawn against it widen the second range
    // of the plot's bounding box.
    bool flagSecondYAxis = false;

protected:
    // The mapping a zoom or fit may have to restore.
    struct cMapping
    {
        double scale;
        double valuePerPixel;
        double minValue;
        double maxValue;
        double logOffset;
    };
    cMapping saveMapping() const;
    void restoreMapping(const cMapping& mapping);
    void updateDateRequired();
    // The axis label with the time-zone name of date axes, as the x axis draws it.
    std::string composeAxisLabelText() const;
    // Grid lines of the tick kinds in levels (bit k for kind k) along a vertical (x axis)
    // or horizontal (y axis) direction.
    void drawGridLines(gtkQvMemoryDrawContextInverted& dc, bool vertical, unsigned levels,
                       unsigned colour, int shift, int leftX, int bottomY, int rightX,
                       int topY) const;
    // Which tick kinds the three grid drawers draw for the switches.
    static unsigned gridLevelsZero(bool zeroOn, bool coarseOn, bool fineOn);
    static unsigned gridLevelsCoarse(bool zeroOn, bool coarseOn, bool fineOn);
    static unsigned gridLevelsFine(bool zeroOn, bool coarseOn, bool fineOn);
    // Fallback of layouts whose tick values cannot be told apart: labels 0, d, 2d ... laid
    // out from the origin up to end, all relative. dated: time-stamp texts.
    void layoutRelativeFallback(gtkQvMemoryDrawContextInverted& dc, double end, double distance,
                                int labelPrecision, bool dated, bool enumerations);
    // The pixel of value truncated toward zero; false when it is not a finite pixel an int
    // holds.
    bool truncatedPixel(double value, int& pixel) const;
};

// Decimal exponent of a positive number: trunc(log10(x)), one less when x < 1 lies below
// that power; 0 for NaN and non-positive x, 308 for infinity.
int plotAxisDecimalExponent(double x);
