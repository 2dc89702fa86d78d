// singlePlotWidgetAnnotations::wxAnnotation: one annotation of a plotted curve (a text box,
// a marked point, a delta, difference, deviation, x interval, tangent, rise or fall time or
// an interpolation through picked points) with its information texts, equality, drag text
// and expression; its label box placement, hit test, shift and word wrap; its drawing.
// A plain copyable record; GUI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/text/qv_string.h"
#include "wave_parser/curves/types/derived_curve_function.h"

class wxSinglePlotWidgetAxis;
class wxSinglePlotWidgetAnnotations;
class gtkQvMemoryDrawContextInverted;
template <typename X, typename U, typename Y>
class wxPlotDrawer;

namespace qv3
{
class cWaveformExpression;
}

namespace singlePlotWidgetAnnotations
{

// Kinds of annotations; fixed numbers (the interpolation scheme is the kind minus 14).
enum annotation_type : unsigned
{
    annotation_none = 0,
    annotation_text = 1,
    annotation_point = 2,
    annotation_integer_y_point = 3,
    annotation_delta = 4,
    annotation_delta_reference_curve = 5,
    annotation_delta_x = 6,
    annotation_delta_x_reference_curve = 7,
    annotation_difference = 8,
    annotation_deviation = 9,
    annotation_x_interval = 10,
    annotation_tangent_line = 11,
    annotation_rise_time = 12,
    annotation_fall_time = 13,
    annotation_linear_interpolation = 14,
    annotation_spline_interpolation = 15,
    annotation_polynomial_interpolation = 16,
    annotation_linear_extrapolation = 17,
    annotation_spline_extrapolation = 18,
    annotation_polynomial_extrapolation = 19
};

// Information items an annotation reports; the number is the order in which text
// placeholders are replaced. Fixed numbers.
enum annotation_info_type : unsigned
{
    info_deviation = 0,
    info_gradient = 1,
    info_expression = 2,
    info_x_value = 3,
    info_y_value = 4,
    info_xy_value = 5,
    info_reference_x_value = 6,
    info_reference_y_value = 7,
    info_reference_xy_value = 8,
    info_delta_x_value = 9,
    info_delta_y_value = 10,
    info_simple_curve_name = 11,
    info_reduced_curve_name = 12,
    info_full_curve_name = 13,
    info_run_parameters = 14,
    info_reference_run_parameters = 15,
    info_complete_curve_information = 16,
    info_all_points = 17,
    info_unnamed = 18,
    info_simple_reference_curve_name = 19,
    info_reduced_reference_curve_name = 20,
    info_full_reference_curve_name = 21
};

inline constexpr unsigned numberOfAnnotationTypes = 20;
inline constexpr unsigned numberOfInformationItems = 22;

// Layout of values by kind (pN = values[N]; shift = label shift in pixels, anchor = label
// anchor in value units):
//  1      p0 x pixel, p1 y pixel of the box's upper edge
//  2, 3   p0 x, p1 y (a pixel row for 3), p2 p3 shift
//  4, 6   p0 p1 reference point, p2 p3 point, p4 p5 shift, p6 p7 anchor
//  5, 7   as 4 and 6 with p4 reference curve index and p5 its part (0 real) inserted
//         before the shift (p6 p7) and anchor (p8 p9)
//  8      p0 x, p1 reference y, p2 y, p3 p4 shift
//  9      p0 x, p1 p2 the band's y values, p3 p4 shift
//  10     p0 first x, p1 second x, p2 y, p3 p4 shift
//  11     p0 x, p1 y, p2 gradient, p3 p4 shift
//  12, 13 p0 p1 first point, p2 p3 second point, p4 p5 shift
//  14-19  p0 p1 shift, p2 curve index (-1 none), (x, y) pairs from p3 on
// Trailing entries are optional; operations check what they need and otherwise do nothing.
class wxAnnotation
{
public:
    using double_data_conversion_type = qv3::derivedCurveFunction::double_data_conversion_type;

    wxAnnotation() = default;
    wxAnnotation(annotation_type kind, const std::vector<double>& values,
                 const qv3::cQvString& text);

    // ---- record, kinds and names ----------------------------------------------------------
    // Kind 0, no values, empty text, size not measured, flags cleared; originCode kept.
    void clear();
    void clearTextDimensions();
    // Display text of a kind; "" for 0, 3 and unknown numbers.
    static std::string getAnnotationTypeAsString(annotation_type kind);
    // Kind whose display text matches name in any case, blanks also written "_"; 0 when
    // none does (the empty name matches kind 3).
    static annotation_type getTypeFromString(const std::string& name);
    // The kind of a name that may end in "_real" or "_imag" (imaginary set for the latter).
    void setType(const std::string& name, bool& imaginary);
    static bool checkIsInterpolation(annotation_type kind);
    bool checkIsInterpolation() const;
    static bool checkIsInterpolation(std::string& name);
    // For an interpolation kind: kind 14 + scheme when scheme < 6 gives another kind.
    bool changeInterpolationScheme(unsigned scheme);
    // A new interpolation annotation (kinds 14 to 19 only) for the curve, with the first
    // point when point holds two numbers.
    void createAnnotation(annotation_type kind, const std::string& curveName,
                          const std::vector<double>& point);
    // Replaces the y of the first pair with exactly this x (replaced = x and the old y) or
    // appends the pair (replaced empty).
    void appendOrReplaceInterpolationPoint(double x, double y, std::vector<double>& replaced);
    // Undoes the last append (point empty) or replacement (point = what was replaced);
    // false only when a replaced y was restored.
    bool removeOrReplaceInterpolationPoint(std::vector<double>& point);
    void setCurveIndex(unsigned n);
    unsigned getCurveIndex() const;

    // ---- information items ---------------------------------------------------------------
    static std::string getCurveInformationName(annotation_info_type item);
    bool getCurveInformationValue(annotation_info_type item, std::string& text, double xScale,
                                  const std::string& xUnit, double_data_conversion_type xConversion,
                                  double yScale, const std::string& yUnit, bool localTime,
                                  int timeOffset) const;
    bool getCurveInformationValue(annotation_info_type item, std::string& text,
                                  double_data_conversion_type xConversion, bool localTime,
                                  int timeOffset) const;
    bool getCurveInformation(annotation_info_type item, std::string& name, std::string& text,
                             double_data_conversion_type xConversion, bool localTime,
                             int timeOffset) const;
    bool getCurveInformation(annotation_info_type item, std::string& name, std::string& text,
                             double xScale, const std::string& xUnit,
                             double_data_conversion_type xConversion, double yScale,
                             const std::string& yUnit, bool localTime, int timeOffset) const;
    // x text: a date for the date representations 2 to 5, else value x scale and unit.
    std::string convertCurveInformationValue(double value, double scale, const std::string& unit,
                                             double_data_conversion_type conversion, bool localTime,
                                             int timeOffset) const;
    // Six significant digits, %g style, "." whatever the locale.
    static std::string formatInformationNumber(double value);

    // ---- comparison and extraction ---------------------------------------------------------
    // Kind, text and the identifying values (never shift, anchor, size, origin or flags).
    bool operator==(const wxAnnotation& other) const;
    bool operator!=(const wxAnnotation& other) const { return !(*this == other); }
    void computeEntriesToCompare(unsigned& first, unsigned& end) const;
    bool getReferenceCurveInfo(unsigned& curveIndex, bool& imaginary) const;
    bool getCurveXAxisValue(double& x) const;
    bool getCurveRefXAxisValue(double& x) const;
    void appendMandatoryPoints(std::vector<double>& xs, double xMin, double xMax) const;
    void createDataPointVectorForCopy(std::vector<double>& out) const;
    void copyData(const std::vector<double>& v, unsigned n);
    // One XML element on one line: type, text (escaped) and data (shortest exact numbers).
    std::string createDndXmlString() const;
    bool buildExpressionFromAnnotation(qv3::cWaveformExpression& expression,
                                       const std::string& curveName) const;

    // ---- label placement -------------------------------------------------------------------
    // The label box in plot pixels (y up); all 0 when the record lacks its coordinates.
    void getBBox(int& left, int& lower, int& right, int& upper, const wxSinglePlotWidgetAxis& x,
                 const wxSinglePlotWidgetAxis& y) const;
    bool checkIsInBBox(int px, int py, const wxSinglePlotWidgetAxis& x,
                       const wxSinglePlotWidgetAxis& y) const;
    void updateIntegerShift(int dx, int dy, const wxSinglePlotWidgetAxis& x,
                            const wxSinglePlotWidgetAxis& y);
    void updateIntegerShiftDelta(int dx, int dy, const wxSinglePlotWidgetAxis& x,
                                 const wxSinglePlotWidgetAxis& y, unsigned k);
    void resetIntegerShift();
    bool checkIfAnnotationIsDrawn(double xLow, double xHigh, double yLow, double yHigh,
                                  int yTopPixel, double xCross, double yCross) const;
    // Measures the label (wrapping lines wider than maxWidth into shownText) while
    // textWidth is -1.
    void computeTextDimensions(gtkQvMemoryDrawContextInverted& dc, int maxWidth);
    // What the label shows: the wrapped copy when the text was wrapped, else text.
    const std::string& getShownText() const;

    // ---- drawing ---------------------------------------------------------------------------
    using cValueDrawer = wxPlotDrawer<double, unsigned long long, double>;
    void draw(gtkQvMemoryDrawContextInverted& dc, cValueDrawer& drawer);
    void drawMaxWidth(gtkQvMemoryDrawContextInverted& dc, cValueDrawer& drawer, int maxWidth);
    void drawTextAnnotation(gtkQvMemoryDrawContextInverted& dc, cValueDrawer& drawer);
    void drawPointAnnotation(gtkQvMemoryDrawContextInverted& dc, cValueDrawer& drawer);
    void drawIntegerYPointAnnotation(gtkQvMemoryDrawContextInverted& dc, cValueDrawer& drawer);
    void drawDeltaAnnotation(gtkQvMemoryDrawContextInverted& dc, cValueDrawer& drawer, unsigned k);
    void drawDeltaXAnnotation(gtkQvMemoryDrawContextInverted& dc, cValueDrawer& drawer, unsigned k);
    void drawTangentLineAnnotation(gtkQvMemoryDrawContextInverted& dc, cValueDrawer& drawer);
    void drawInterpolationAnnotation(gtkQvMemoryDrawContextInverted& dc, cValueDrawer& drawer);
    void drawDifferenceAnnotation(gtkQvMemoryDrawContextInverted& dc, cValueDrawer& drawer);
    void drawXIntervalAnnotation(gtkQvMemoryDrawContextInverted& dc, cValueDrawer& drawer);
    void drawRiseTimeAnnotation(gtkQvMemoryDrawContextInverted& dc, cValueDrawer& drawer);
    void drawFallTimeAnnotation(gtkQvMemoryDrawContextInverted& dc, cValueDrawer& drawer);
    void drawLineToRectangle(gtkQvMemoryDrawContextInverted& dc, int x, int y, int left, int lower,
                             int W, int H) const;
    void drawLineFromverticalLineToRectangle(gtkQvMemoryDrawContextInverted& dc, int x, int yA,
                                             int yB, int left, int lower, int W, int H) const;
    void drawTextToDC(gtkQvMemoryDrawContextInverted& dc, cValueDrawer& drawer, int x, int y);

    // ---- fields, in declared order ---------------------------------------------------------
    annotation_type annotationType = annotation_none;
    std::vector<double> values;
    qv3::cQvString text;
    int textWidth = -1;
    int textHeight = -1;
    unsigned originCode = 100000;
    bool flagPermanent = false;
    bool flagHighlighted = false;

private:
    // The label box (lower edge at plot row lower) and its text.
    void drawLabelBox(gtkQvMemoryDrawContextInverted& dc, int left, int lower);
    void drawRiseOrFall(gtkQvMemoryDrawContextInverted& dc, cValueDrawer& drawer, bool rise);
    void padValues(unsigned count);
    // The wrapped lines of text as measured; empty when text is shown as it is.
    std::string wrappedText;
};

// Snapshot of the display state of one plotted curve that can be written back. The
// operations that fill and write it back belong to the curve's annotation set, which
// defines them beside its own fields.
class cSaveState
{
public:
    using complex_data_conversion_type = qv3::derivedCurveFunction::complex_data_conversion_type;

    explicit cSaveState(wxSinglePlotWidgetAnnotations* owner) : owner(owner) {}
    void saveState();
    void restoreState();

    wxSinglePlotWidgetAnnotations* owner = nullptr;
    // Copy of the curve style's byte form and its eight style words.
    std::vector<std::uint8_t> styleBytes;
    unsigned styleBytesLength = 0;
    unsigned styleBytesCapacity = 0;
    std::uint32_t styleWords[8] = {};
    const wxSinglePlotWidgetAxis* realYAxis = nullptr;
    const wxSinglePlotWidgetAxis* imagYAxis = nullptr;
    bool flagHighlightPass = false;
    bool flagRealHighlighted = false;
    bool flagImagHighlighted = false;
    bool flagRealSelected = false;
    bool flagImagSelected = false;
    std::vector<double> extremeValues;
    std::vector<unsigned> extremeIndices;
    complex_data_conversion_type realConversion = qv3::derivedCurveFunction::conversion_none;
    complex_data_conversion_type imagConversion = qv3::derivedCurveFunction::conversion_none;
};

}  // namespace singlePlotWidgetAnnotations
