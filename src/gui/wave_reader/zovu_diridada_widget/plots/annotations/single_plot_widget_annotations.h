// wxSinglePlotWidgetAnnotations: the part of a plotted curve that does not depend on its data
// type: description, axis links, selection and highlight, the complex views of its two parts,
// its annotation lists and ruler slots, the pens each part is drawn with and a cache of the
// curve's extremes as seen through the views. GUI thread only.
#pragma once

#include <vector>

#include "gui/wave_reader/zovu_diridada_widget/plots/annotations/single_plot_widget_annotation.h"
#include "gui/wave_reader/zovu_diridada_widget/styles/curve_description.h"
#include "gui/widgets/base_widget/gtk/drawing/qv_draw_context.h"

class wxZovuDiridadaConfiguration;
class wxPlotDrawerColBuffer;

// Annotation numbers (n) count the real list, then the imaginary list, then the two real
// ruler slots, then the two imaginary ones; a record's number changes when one before it is
// removed. Numbers past the last record, ruler numbers of 2 or more and an empty cache are
// not errors: getters give null, NaN, 0 or empty boxes, setters do nothing.
class wxSinglePlotWidgetAnnotations
{
public:
    using wxAnnotation = singlePlotWidgetAnnotations::wxAnnotation;
    using complex_data_conversion_type = qv3::derivedCurveFunction::complex_data_conversion_type;

    // The pen that draws nothing.
    static qvDrawContext::cQvPen invisiblePen();

    wxSinglePlotWidgetAnnotations(wxZovuDiridadaConfiguration& settings,
                                  const wxCurveDescription& description,
                                  const wxSinglePlotWidgetAxis& xAxis,
                                  const wxSinglePlotWidgetAxis& yAxis);
    wxSinglePlotWidgetAnnotations(const wxSinglePlotWidgetAnnotations&) = default;
    virtual ~wxSinglePlotWidgetAnnotations() = default;

    // ---- curve queries -----------------------------------------------------------------------
    bool checkCurveIsComplex() const;
    bool checkCurveIsDigital() const;
    bool checkIsDiscreteCurve() const;
    bool checkRealLineIsShown() const;
    bool checkImagLineIsShown() const;
    bool checkRealSymbolIsShown() const;
    bool checkImagSymbolIsShown() const;
    // A view other than 1 clears the part's selection and highlight and the extreme cache.
    void setRealConversion(complex_data_conversion_type c);
    void setImagConversion(complex_data_conversion_type c);
    bool curveNeedsConversion() const;

    // ---- pens ----------------------------------------------------------------------------------
    qvDrawContext::cQvPen getRealPen() const;
    qvDrawContext::cQvPen getImagPen() const;
    // Hidden part: invisible; highlight pass: the highlighted pen for a highlighted part,
    // otherwise invisible; colourisation pass: the colourisation colour and width.
    qvDrawContext::cQvPen getCurrentRealPen() const;
    qvDrawContext::cQvPen getCurrentImagPen() const;
    qvDrawContext::cQvPen getCurrentRealSolidPen() const;
    qvDrawContext::cQvPen getCurrentImagSolidPen() const;
    void setRealPen(gtkQvMemoryDrawContextInverted& dc) const;
    void setImagPen(gtkQvMemoryDrawContextInverted& dc) const;
    void setRealPen(gtkQvMemoryDrawContextInverted& dc, bool highlighted) const;
    void setImagPen(gtkQvMemoryDrawContextInverted& dc, bool highlighted) const;
    void setRealAnnotationPen(gtkQvMemoryDrawContextInverted& dc) const;
    void setImagAnnotationPen(gtkQvMemoryDrawContextInverted& dc) const;
    qvDrawContext::cQvPen getRealPenHighlightedOrNot() const;
    qvDrawContext::cQvPen getImagPenHighlightedOrNot() const;

    // ---- extreme cache -----------------------------------------------------------------------
    double getMinX() const { return extremeValue(0); }
    double getMaxX() const { return extremeValue(1); }
    double getRealMinY() const { return extremeValue(2); }
    double getRealMaxY() const { return extremeValue(3); }
    double getImagMinY() const { return extremeValue(4); }
    double getImagMaxY() const { return extremeValue(5); }
    unsigned getMinXIndex() const { return extremeIndex(0); }
    unsigned getMaxXIndex() const { return extremeIndex(1); }
    unsigned getRealMinYIndex() const { return extremeIndex(2); }
    unsigned getRealMaxYIndex() const { return extremeIndex(3); }
    unsigned getImagMinYIndex() const { return extremeIndex(4); }
    unsigned getImagMaxYIndex() const { return extremeIndex(5); }
    void setMinX(double v) { setExtremeValue(0, v); }
    void setMaxX(double v) { setExtremeValue(1, v); }
    void setRealMinY(double v) { setExtremeValue(2, v); }
    void setRealMaxY(double v) { setExtremeValue(3, v); }
    void setImagMinY(double v) { setExtremeValue(4, v); }
    void setImagMaxY(double v) { setExtremeValue(5, v); }
    void resetMinMaxInitialized();
    // Fills the caches when empty. Reads curve values: a caller on the GUI thread holds the
    // curve container's lock.
    void computeDerivedMinMaxValuesIfNecessary(bool updateAlgebraic);

    // ---- annotations ---------------------------------------------------------------------------
    wxAnnotation* annotate(bool imaginary, const wxAnnotation& a);
    wxAnnotation* annotatePermanent(bool imaginary, const wxAnnotation& a);
    void annotatePermanent(bool imaginary, const std::vector<wxAnnotation>& list);
    void annotatePoint(bool imaginary, const std::vector<double>& point, const std::string& text);
    void annotateSameCurveDelta(bool imaginary, const std::vector<double>& points,
                                const std::string& text);
    void makePermanent();
    void clearAnnotation(bool imaginary, const wxAnnotation& a, bool includePermanent);
    bool clearAnnotations(bool all);
    void removeAnnotation(unsigned n);
    void createRulerAnnotation(bool imaginary, unsigned ruler, wxAnnotation& a);
    void clearRulerAnnotations(unsigned ruler);
    unsigned getNumberOfAnnotations() const;
    unsigned getNumberOfPendingAnnotations() const;
    wxAnnotation* getAnnotationPtr(unsigned n);
    const wxAnnotation* getAnnotationPtr(unsigned n) const;
    void getAnnotationBBox(unsigned n, int& left, int& lower, int& right, int& upper) const;
    bool clearHighLightingOnAnnotations();
    void clearTextDimensionsForAnnotations();
    void clearSelection();
    void computeMandatoryPointsFromAnnotations(std::vector<double>& xs, double xMin,
                                               double xMax) const;

    // ---- hit tests (the last record added wins) ------------------------------------------------
    bool checkIsInRealAnnotationBBox(int px, int py, unsigned& n) const;
    bool checkIsInImagAnnotationBBox(int px, int py, unsigned& n) const;
    bool checkIsInAnnotationBBox(int px, int py, unsigned& n, bool& imaginary) const;
    bool checkIsInHighLightedRealAnnotationBBox(int px, int py, unsigned& n) const;
    bool checkIsInHighLightedImagAnnotationBBox(int px, int py, unsigned& n) const;
    bool checkIsInRealRulerAnnotationBBox(int px, int py, unsigned ruler, unsigned& n) const;
    bool checkIsInImagRulerAnnotationBBox(int px, int py, unsigned ruler, unsigned& n) const;
    bool checkIsInRulerAnnotationBBox(int px, int py, unsigned ruler, unsigned& n,
                                      bool& imaginary) const;

    // ---- drawing -------------------------------------------------------------------------------
    void drawRulerAnnotations(gtkQvMemoryDrawContextInverted& dc, unsigned ruler,
                              wxPlotDrawerColBuffer& buffer);
    void drawHighlightedRulerAnnotations(gtkQvMemoryDrawContextInverted& dc, unsigned ruler,
                                         wxPlotDrawerColBuffer& buffer);
    // The y span the algebraic update measures its tolerance against.
    double computeDeltaUpdateDoubleY() const;
    // Re-evaluation of a curve defined by an equation over the visible x range (the whole
    // bounding box when forced or when the range is empty); false for other curves, which
    // keep their values. The first two take the curve of the description.
    bool updateAlgebraicCurve();
    bool updateAlgebraicCurve(qv3::cCurvePlotVariable& curve, bool force);
    bool updateAlgebraicCurveImpl(qv3::cCurvePlotVariable& curve,
                                  qv3::cPostProcessCurveDescription& reference, bool force);

    // ---- fields, in declared order -------------------------------------------------------------
    bool flagRealSelected = false;
    bool flagRealHighlighted = false;
    bool flagImagSelected = false;
    bool flagImagHighlighted = false;
    bool flagHighlightPass = false;
    bool flagColorizationPass = false;
    wxZovuDiridadaConfiguration* settings = nullptr;
    wxCurveDescription curveDescription;
    const wxSinglePlotWidgetAxis* xAxis = nullptr;
    std::uintptr_t reservedWord = 0;
    const wxSinglePlotWidgetAxis* realYAxis = nullptr;
    const wxSinglePlotWidgetAxis* imagYAxis = nullptr;
    std::vector<wxAnnotation> realAnnotations;
    std::vector<wxAnnotation> imagAnnotations;
    std::vector<wxAnnotation> realRulerAnnotations;
    std::vector<wxAnnotation> imagRulerAnnotations;
    complex_data_conversion_type realConversion = qv3::derivedCurveFunction::conversion_real;
    complex_data_conversion_type imagConversion = qv3::derivedCurveFunction::conversion_imaginary;
    std::vector<double> extremeValues;
    std::vector<unsigned> extremeIndices;

private:
    double extremeValue(unsigned i) const;
    unsigned extremeIndex(unsigned i) const;
    void setExtremeValue(unsigned i, double v);
    qvDrawContext::cQvPen highlightedPen(qvDrawContext::cQvPen pen) const;
    qvDrawContext::cQvPen currentPen(bool imaginary) const;
    void setConversion(bool imaginary, complex_data_conversion_type c);
    // The record behind a global number and the y axis of its part.
    const wxAnnotation* locate(unsigned n, const wxSinglePlotWidgetAxis*& y) const;
    bool hitList(const std::vector<wxAnnotation>& list, unsigned first, int px, int py,
                 const wxSinglePlotWidgetAxis* y, bool onlyHighlighted, unsigned& n) const;
    bool hitSlot(bool imaginary, unsigned ruler, int px, int py, unsigned& n) const;
    void drawSlot(gtkQvMemoryDrawContextInverted& dc, bool imaginary, unsigned ruler,
                  wxPlotDrawerColBuffer& buffer, bool highlightedOnly);
};
