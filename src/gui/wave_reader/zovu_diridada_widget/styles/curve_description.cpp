// The counted curve description: loading and locking what it refers to, and giving the
// locks back.
#include "gui/wave_reader/zovu_diridada_widget/styles/curve_description.h"

#include <vector>

#include "base/core/logged_exception.h"
#include "base/core/return_code.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_sweep_variable.h"
#include "wave_parser/curves/model/curve_plot_variable.h"

using qv3::cCurveDbSupport;
using qv3::cCurvePlotDataSection;
using qv3::cCurvePlotSweepVariable;
using qv3::cCurvePlotVariable;
using qv3::cLoggedException;

namespace
{

bool curveDescriptionIsDerived(const cCurvePlotVariable& curve)
{
    return curve.mDerivationConversion != qv3::derivedCurveFunction::conversion_own_values;
}

// The source of a derived curve in its section, null for other curves and for a source
// index past the curves.
cCurvePlotVariable* curveDescriptionSource(cCurvePlotDataSection& section,
                                           const cCurvePlotVariable& curve)
{
    if (!curveDescriptionIsDerived(curve) || curve.mDerivationSource >= section.mVariables.size())
        return nullptr;
    return &section.mVariables[curve.mDerivationSource];
}

void curveDescriptionRelease(cCurveDbSupport& item)
{
    if (item.mReferenceCount > 0)
        --item.mReferenceCount;
}

// A curve of one value is shown with crosses unless its style or its properties ask for a
// symbol already.
void curveDescriptionApplyOnePointRule(const cCurvePlotVariable& values,
                                       const cCurvePlotVariable& curve, wxCurveStyle& style)
{
    if (values.getNumberOfValues() == 1 && style.realSymbol == curveStyle::symbol_none &&
        curve.findProperty(qv3::curvePlotProperties::property_symbol) == nullptr)
        style.realSymbol = curveStyle::symbol_crosses;
}

// The locks taken so far by one init, given back unless it completes.
class cCurveDescriptionLocks
{
public:
    cCurveDescriptionLocks() = default;
    cCurveDescriptionLocks(const cCurveDescriptionLocks&) = delete;
    cCurveDescriptionLocks& operator=(const cCurveDescriptionLocks&) = delete;
    ~cCurveDescriptionLocks()
    {
        for (cCurveDbSupport* item : mTaken)
            curveDescriptionRelease(*item);
    }
    void take(cCurveDbSupport& item)
    {
        mTaken.reserve(mTaken.size() + 1);
        ++item.mReferenceCount;
        mTaken.push_back(&item);
    }
    void keep() { mTaken.clear(); }

private:
    std::vector<cCurveDbSupport*> mTaken;
};

}  // namespace

wxCurveDescription::wxCurveDescription(cCurvePlotDataSection* section, unsigned index)
{
    init(section, index);
    reference.clearSweepMatrix();
}

wxCurveDescription::wxCurveDescription(cCurvePlotDataSection* section, unsigned index,
                                       const wxCurveStyle& newStyle)
{
    init(section, index, newStyle);
    reference.clearSweepMatrix();
}

wxCurveDescription::wxCurveDescription(const wxCurveDescription& other) : wxCurveDescriptionBase()
{
    init(other);
    reference.digitalDataType = other.reference.digitalDataType;
}

wxCurveDescription& wxCurveDescription::operator=(const wxCurveDescription& other)
{
    if (this != &other) {
        init(other);
        reference.digitalDataType = other.reference.digitalDataType;
    }
    return *this;
}

wxCurveDescription::~wxCurveDescription()
{
    decrementReferenceCounters();
}

void wxCurveDescription::init(cCurvePlotDataSection* section, unsigned index,
                              const wxCurveStyle& newStyle)
{
    // newStyle may be this description's own style: copy it before anything changes.
    const wxCurveStyle styleCopy = newStyle;
    decrementReferenceCounters();
    wxCurveDescriptionBase::init(section, index, styleCopy);
    if (checkIsVariable())
        loadAndLock();
}

void wxCurveDescription::init(cCurvePlotDataSection* section, unsigned index)
{
    init(section, index, wxCurveStyle());
}

void wxCurveDescription::init(const wxCurveDescriptionBase& other)
{
    // other may be this description.
    const std::vector<unsigned> permutation = other.reference.sweepVariableIndices;
    const std::vector<unsigned> indices = other.reference.sweepMatrixIndices;
    init(other.reference.section, other.reference.curveIndex, other.style);
    reference.initForSweepMatrix(permutation, indices);
}

bool wxCurveDescription::initIfNecessary(cCurvePlotDataSection* section, unsigned index,
                                         const wxCurveStyle& newStyle)
{
    if (section == reference.section && index == reference.curveIndex)
        return false;
    init(section, index, newStyle);
    return true;
}

void wxCurveDescription::decrementReferenceCounters()
{
    const bool held = mHoldsLocks;
    mHoldsLocks = false;
    if (!held)
        return;
    cCurvePlotVariable* curve = getCurvePlotVariablePtr();
    if (curve == nullptr)
        return;
    cCurvePlotDataSection& section = *reference.section;
    if (!curve->checkIsParameterizedCurve())
        for (cCurvePlotSweepVariable& sweep : section.mSweepVariables)
            curveDescriptionRelease(sweep);
    curveDescriptionRelease(*curve);
    if (cCurvePlotVariable* source = curveDescriptionSource(section, *curve))
        curveDescriptionRelease(*source);
}

void wxCurveDescription::loadAndLock()
{
    cCurvePlotDataSection& section = *reference.section;
    const unsigned index = reference.curveIndex;
    cCurvePlotVariable& curve = section.mVariables[index];
    const bool parameterized = curve.checkIsParameterizedCurve();
    // Each item is locked as soon as it is loaded, so that later loads and extrema do not
    // read it again; a failure gives back what this init took.
    cCurveDescriptionLocks locks;

    if (!parameterized) {
        if (section.mSweepVariables.empty())
            throw cLoggedException("wxCurveDescription::init section without sweep variable");
        for (unsigned i = 0; i < section.mSweepVariables.size(); ++i) {
            cCurvePlotSweepVariable& sweep = section.mSweepVariables[i];
            if (sweep.loadDataFromDb(nullptr, section, i, true) != qv3::returnCode::ok)
                throw cLoggedException("wxCurveDescription::init could not load sweep var \"" +
                                       sweep.mName + "\" from db");
            sweep.computeMinMaxValues(section);
            sweep.computeMonotonyTypeIfNecessary();
            locks.take(sweep);
        }
    }

    if (curveDescriptionIsDerived(curve)) {
        cCurvePlotVariable* source = curveDescriptionSource(section, curve);
        if (source == nullptr || source->loadDataFromDb(nullptr, section, curve.mDerivationSource,
                                                        false) != qv3::returnCode::ok)
            throw cLoggedException("wxCurveDescription::init could not load initial var from db");
        locks.take(*source);
        source->computeMinMaxValues(section);
        if (source->checkIsParameterizedCurve())
            source->computeMonotonyTypeIfNecessary();
        curve.computeMinMaxValues(section);
        if (parameterized)
            curve.mMonotony = source->mMonotony;
        curveDescriptionApplyOnePointRule(*source, curve, style);
    } else {
        if (curve.loadDataFromDb(nullptr, section, index, false) != qv3::returnCode::ok)
            throw cLoggedException("wxCurveDescription::init could not load variable from db");
        curve.computeMinMaxValues(section);
        curveDescriptionApplyOnePointRule(curve, curve, style);
        if (parameterized)
            curve.computeMonotonyTypeIfNecessary();
    }
    locks.take(curve);
    locks.keep();
    mHoldsLocks = true;
}
