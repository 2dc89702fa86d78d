// wxSectionCurveDescription: the drawing styles of the curves of one section (one style slot
// per curve, or per cut of a sweep-matrix curve) and the curve descriptions that carry them;
// the style counters shared by the sections of one registry, kept per x-axis unit.
#pragma once

#include <array>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "gui/wave_reader/zovu_diridada_widget/styles/curve_description.h"

namespace qv3
{
class cCurvePlotDataCurveHierarchy;
class cCurvePlotDataSection;
class cCurvePlotVariable;
}  // namespace qv3

class wxZovuDiridadaClipBoard;
class wxZovuDiridadaCommand;
class wxZovuDiridadaConfiguration;

namespace sectionCurveDescription
{

// The counters that walk the hue wheel and the cycling line-style and symbol lists.
class cRandomIndices
{
public:
    unsigned& colourIndex() { return counters[0]; }
    unsigned& lineStyleIndex() { return counters[1]; }
    unsigned& symbolIndex() { return counters[2]; }

    // Colour, line style, symbol.
    std::array<unsigned, 3> counters = {0, 0, 0};
};

// The counters per x-axis unit code (qv3::curvePlotDataType::dataUnit): curves over time
// continue the colours of earlier time-domain sections, frequency-domain curves run their own.
class cAllRandomIndices
{
public:
    // The counters of a unit, three zeros on first use.
    cRandomIndices& indices(int unit) { return perUnit[unit]; }
    void clear() { perUnit.clear(); }

    std::map<int, cRandomIndices> perUnit;
};

}  // namespace sectionCurveDescription

// Styles live in memory only. Slot i belongs to curve i while the section has one slot per
// curve; once a cut of a sweep-matrix curve asks for its own style, the slots are laid out
// with `count` slots per curve (slot = curve * count + cut), existing slots keeping their
// styles. Not copyable: the slot index points into the own style list. No lock: used by
// whoever works on the curve data at the time (GUI thread, or the viewer's worker while
// the GUI waits).
class wxSectionCurveDescription
{
public:
    using cRandomIndices = sectionCurveDescription::cRandomIndices;
    using cAllRandomIndices = sectionCurveDescription::cAllRandomIndices;
    using cSection = qv3::cCurvePlotDataSection;

    // No section, no slots.
    explicit wxSectionCurveDescription(wxZovuDiridadaConfiguration& settings);
    wxSectionCurveDescription(const wxSectionCurveDescription&) = delete;
    wxSectionCurveDescription& operator=(const wxSectionCurveDescription&) = delete;

    // The settings' default style for a curve of the section: frequency-domain for a curve
    // over hertz (its own x axis when parameterized, else the single sweep variable),
    // n-dimensional in a sweep matrix, digital for digital curves, else the default one.
    const wxCurveStyle& getDefaultStyle(const cSection& section,
                                        const qv3::cCurvePlotVariable& curve) const;

    // Sets the section and lays out `count` slots per curve: the first slots keep their
    // styles, new ones get default styles, wheel colours (channel floor 0 on a white
    // background, 100 on a dark one), cycled automatic line styles and symbols, and what the
    // curve's Color, Line Style and Symbol properties say. Advances the counters of the
    // section's x-axis unit.
    void init(cSection* section, cAllRandomIndices& randomIndices, bool whiteBackground,
              unsigned count);
    // After the section's file was reloaded: with fullReload the curves in use are read again
    // and the extremes of loaded curves recomputed; slots for new curves are appended.
    void updateAfterReload(cAllRandomIndices& randomIndices, bool fullReload);

    // ---- descriptions (the wxCurveDescription forms load and lock; they throw what
    // wxCurveDescription::init throws) ---------------------------------------------------------
    // Curve index with the style of slot index; a missing slot throws qv3::cLoggedException
    // "wxSectionCurveDescription::getCurveDescription" (...Base for the base form).
    wxCurveDescription getCurveDescription(unsigned index);
    wxCurveDescriptionBase getCurveDescriptionBase(unsigned index) const;
    // Curve curveIndex with the style of slot; a missing slot of a curve of the section lays
    // the slots out again with `count` (0 read as 1) per curve first.
    wxCurveDescription getCurveDescription(unsigned curveIndex, unsigned slot, unsigned count,
                                           cAllRandomIndices& randomIndices, bool whiteBackground);
    wxCurveDescriptionBase getCurveDescriptionBase(unsigned curveIndex, unsigned slot,
                                                   unsigned count, cAllRandomIndices& randomIndices,
                                                   bool whiteBackground);
    // The curve (a cut name in a sweep matrix, which the description then carries) with the
    // style of its curve's slot; a name that matches nothing throws as above.
    wxCurveDescription getCurveDescription(const std::string& name,
                                           cAllRandomIndices& randomIndices, bool whiteBackground);
    wxCurveDescriptionBase getCurveDescriptionBase(const std::string& name) const;

    // ---- styles ------------------------------------------------------------------------------
    // False when section is not this one; otherwise the slot of the curve or cut gets style
    // when it exists, and the answer is true.
    bool setCurveStyle(const cSection* section, unsigned curveIndex,
                       const std::vector<unsigned>& permutation,
                       const std::vector<unsigned>& indices, const wxCurveStyle& style);
    // The style command on every slot; "automatic" line styles and symbols keep a drawn
    // value the slot had, else take the next of the cycling lists.
    void setCurveStyleAllCurves(const wxZovuDiridadaCommand& command,
                                cAllRandomIndices& randomIndices);

    // ---- many descriptions -------------------------------------------------------------------
    // One description per slot, in slot order, appended.
    void addAllCurvesToCurveDescriptions(std::vector<wxCurveDescription>& descriptions);
    // The section's curves (in the order of its curve hierarchy when that was built, else
    // by slot) as drag-and-drop entries; curves marked to close are left out.
    void addAllCurvesToClipBoardCurves(wxZovuDiridadaClipBoard& clipboard);
    // The same for one hierarchy node and, recursively, its children.
    void addAllCurvesToClipBoardCurves(wxZovuDiridadaClipBoard& clipboard,
                                       const qv3::cCurvePlotDataCurveHierarchy& hierarchy);
    // The curve indices addAllCurvesToClipBoardCurves adds, in its order.
    void listClipBoardCurves(std::vector<unsigned>& curves) const;
    // Appends (this section, slot) for every slot whose full curve name (long form when the
    // browser shows run parameters) occurs in text.
    void findSectionsAndCurves(const std::string& text, std::vector<cSection*>& sections,
                               std::vector<unsigned>& indices) const;
    void configurationChanged() {}

    cSection* getSection() const { return mSection; }
    unsigned getNumberOfSlots() const { return static_cast<unsigned>(mSlots.size()); }
    // The style of a slot; null when it does not exist.
    const wxCurveStyle* getSlotStyle(unsigned slot) const;

private:
    // Section, curve index, a copy of the style and the settings' digital representation.
    void fillDescription(wxCurveDescriptionBase& description, unsigned curveIndex,
                         const wxCurveStyle& style) const;
    // The settings' default digital representation.
    qv3::derivedCurveFunction::digital_data_type digitalRepresentation() const;
    void collectHierarchyCurves(const qv3::cCurvePlotDataCurveHierarchy& node,
                                std::vector<unsigned>& curves) const;

    cSection* mSection = nullptr;
    wxZovuDiridadaConfiguration& mSettings;
    // One element per slot; a list, so that the slot index stays valid while it grows.
    std::list<wxCurveStyle> mStyles;
    // Entry i points at the element that is slot i.
    std::vector<wxCurveStyle*> mSlots;
};
