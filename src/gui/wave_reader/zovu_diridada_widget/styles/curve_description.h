// wxCurveDescription: a curve description that keeps what it shows loaded: while it refers
// to a curve, that curve, the curve it is derived from and the sweep variables of its
// section carry one lock each, so garbage collection leaves their values alone.
#pragma once

#include "gui/wave_reader/zovu_diridada_widget/styles/curve_description_base.h"

// Locks are the items' cCurveDbSupport::mReferenceCount. A description whose init succeeded
// holds one on its curve, one on the curve's source when the curve is derived and, unless
// the curve is parameterized, one on every sweep variable of its section, until the
// reference changes, decrementReferenceCounters runs or it is destroyed. Setting the
// reference gives the locks held back first, then loads the sweep variables, the source
// and the curve on demand and locks them. A load that fails throws qv3::cLoggedException:
// the description keeps the new reference but holds no lock (those taken before the
// failure are given back), so nothing it releases later was not raised by it. Every copy
// takes its own locks (no load for values already held). Giving back never lowers a count
// below 0 (the container may have released every curve by force meanwhile).
//
// No lock of its own: descriptions are made, copied and destroyed by whoever works on the
// curve data at the time (the GUI thread, or the viewer's worker while the GUI waits).
class wxCurveDescription : public wxCurveDescriptionBase
{
public:
    wxCurveDescription() = default;
    // Default style.
    wxCurveDescription(qv3::cCurvePlotDataSection* section, unsigned index);
    wxCurveDescription(qv3::cCurvePlotDataSection* section, unsigned index,
                       const wxCurveStyle& style);
    // Section, index, style, sweep vectors and digital representation of other; the
    // complex conversion and the two carried settings keep their defaults.
    wxCurveDescription(const wxCurveDescription& other);
    // init(other) and the digital representation; this description keeps its complex
    // conversion and carried settings.
    wxCurveDescription& operator=(const wxCurveDescription& other);
    ~wxCurveDescription();

    // Gives back the locks held, sets the reference as the base init does, then loads and
    // locks. Throws qv3::cLoggedException when a load fails.
    void init(qv3::cCurvePlotDataSection* section, unsigned index, const wxCurveStyle& style);
    // With the default style (unlike the base form, which keeps the style).
    void init(qv3::cCurvePlotDataSection* section, unsigned index);
    // Section, index and style of other, then its two sweep vectors; conversions untouched.
    void init(const wxCurveDescriptionBase& other);
    // False, nothing done, when section and index are those of the reference.
    bool initIfNecessary(qv3::cCurvePlotDataSection* section, unsigned index,
                         const wxCurveStyle& style);
    // Gives back the locks held; the reference stays, holding nothing.
    void decrementReferenceCounters();

private:
    // Loads and locks for the reference just set; on failure the locks taken here are
    // given back and the exception goes on.
    void loadAndLock();

    // The locks of the reference are held (invalidate leaves it set: the reference is gone,
    // so nothing is released).
    bool mHoldsLocks = false;
};
