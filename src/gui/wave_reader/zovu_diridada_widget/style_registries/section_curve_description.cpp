// Styles of the curves of one section: laying out style slots with default styles, wheel
// colours, cycled automatic line styles and symbols and the curves' own style properties;
// descriptions by slot, cut and name; style commands; clipboard entries and name search.
#include "gui/wave_reader/zovu_diridada_widget/style_registries/section_curve_description.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>

#include "base/core/logged_exception.h"
#include "gui/wave_reader/zovu_diridada_widget/commands/zovu_diridada_command.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_clip_board.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_configuration.h"
#include "gui/widgets/base_widget/core/colour_list.h"
#include "gui/widgets/base_widget/core/qv_gui_base.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_sweep_variable.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/types/curve_plot_properties.h"

namespace sectionCurveDescriptionImpl
{

constexpr const char* descriptionError = "wxSectionCurveDescription::getCurveDescription";
constexpr const char* descriptionBaseError = "wxSectionCurveDescription::getCurveDescriptionBase";

// What a curve's Color, Line Style and Symbol properties ask for.
struct cStyleProperties
{
    bool found = false;
    bool colourPresent = false;
    unsigned colour = 0;
    std::string lineStyle;
    std::string symbol;
};

void lowerAscii(std::string& text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
}

// Lower case, and "_" read as a blank in the line-style and symbol names ("Dotted_Line").
cStyleProperties readStyleProperties(const qv3::cCurvePlotDataSection& section, unsigned curve)
{
    cStyleProperties result;
    const qv3::cCurvePlotProperties* properties = section.getCurvePropertyPtr(curve);
    std::string colour;
    if (properties == nullptr ||
        !properties->getCurvePlotProperties(colour, result.lineStyle, result.symbol))
        return result;
    result.found = true;
    lowerAscii(colour);
    lowerAscii(result.lineStyle);
    lowerAscii(result.symbol);
    std::replace(result.lineStyle.begin(), result.lineStyle.end(), '_', ' ');
    std::replace(result.symbol.begin(), result.symbol.end(), '_', ' ');
    result.colourPresent = cQvGuiBase::parseColourString(result.colour, colour);
    return result;
}

// A line style or symbol that draws something (not "automatic", nor the plain kinds that
// an automatic request replaces).
bool keepsLineStyle(std::int32_t style)
{
    return style > curveStyle::line_none && style != curveStyle::line_automatic;
}

bool keepsSymbol(std::int32_t symbol)
{
    return symbol != curveStyle::symbol_none && symbol != curveStyle::symbol_automatic;
}

}  // namespace sectionCurveDescriptionImpl

wxSectionCurveDescription::wxSectionCurveDescription(wxZovuDiridadaConfiguration& settings)
    : mSettings(settings)
{}

const wxCurveStyle&
wxSectionCurveDescription::getDefaultStyle(const cSection& section,
                                           const qv3::cCurvePlotVariable& curve) const
{
    if (curve.checkIsParameterizedCurve())
        return curve.getXAxisUnitIdentifier() == qv3::curvePlotDataType::unit_herz
                   ? mSettings.frequencyCurveStyle
                   : mSettings.defaultCurveStyle;
    if (section.mSweepVariables.size() >= 2)
        return mSettings.nDimensionalCurveStyle;
    if (section.mSweepVariables.size() == 1 && section.mSweepVariables[0].getType() != nullptr &&
        section.mSweepVariables[0].getUnitIdentifier() == qv3::curvePlotDataType::unit_herz)
        return mSettings.frequencyCurveStyle;
    return curve.checkCurveIsDigital() ? mSettings.digitalCurveStyle : mSettings.defaultCurveStyle;
}

void wxSectionCurveDescription::init(cSection* section, cAllRandomIndices& randomIndices,
                                     bool whiteBackground, unsigned count)
{
    using namespace sectionCurveDescriptionImpl;
    if (count == 0)
        count = 1;
    cRandomIndices& counters =
        randomIndices.indices(section != nullptr ? int(section->getXAxisUnitIdentifier()) : 0);
    const std::size_t kept = mSlots.size();
    mSection = section;

    const std::uint64_t curves = section != nullptr ? section->mVariables.size() : 0;
    const std::uint64_t wanted = curves * count;
    if (curves != 0 && (wanted / curves != count || wanted > std::numeric_limits<unsigned>::max()))
        throw qv3::cLoggedException("wxSectionCurveDescription::init");
    const std::size_t n = static_cast<std::size_t>(wanted);
    while (mStyles.size() > n)
        mStyles.pop_back();
    while (mStyles.size() < n)
        mStyles.emplace_back();
    mSlots.clear();
    mSlots.reserve(n);
    for (wxCurveStyle& style : mStyles)
        mSlots.push_back(&style);

    const std::size_t first = std::min(kept, n);
    if (first == n)
        return;
    const bool sweepMatrix = section->checkDefinesSweepMatrix();
    const wxCurveStyle& base =
        sweepMatrix ? mSettings.nDimensionalCurveStyle
                    : (curves != 0 ? getDefaultStyle(*section, section->mVariables[0])
                                   : mSettings.defaultCurveStyle);
    const int floor = whiteBackground ? 0 : 100;

    // Slot s belongs to curve s / count; a curve's properties are read once for its slots.
    std::size_t propertiesOf = std::numeric_limits<std::size_t>::max();
    cStyleProperties properties;
    const wxCurveStyle* working = &base;
    bool complex = false;
    auto slot = std::next(mStyles.begin(), static_cast<std::ptrdiff_t>(first));
    for (std::size_t s = first; s < n; ++s, ++slot) {
        const std::size_t curve = s / count;
        if (curve != propertiesOf) {
            propertiesOf = curve;
            const qv3::cCurvePlotVariable& variable = section->mVariables[curve];
            properties = readStyleProperties(*section, static_cast<unsigned>(curve));
            complex = variable.flagComplex();
            working = sweepMatrix ? &base : &getDefaultStyle(*section, variable);
        }
        wxCurveStyle& style = *slot;
        style = *working;

        const unsigned colour =
            properties.colourPresent
                ? properties.colour
                : colourList::get_colour_from_list(counters.colourIndex()++, 255, floor);
        style.realColour = colour;
        style.imagColour = colour;

        unsigned& line = counters.lineStyleIndex();
        if (style.realLineStyle == curveStyle::line_automatic) {
            style.realLineStyle = curveStyle::get_line_style_from_list(line);
            if (style.imagLineStyle == curveStyle::line_automatic)
                style.imagLineStyle = curveStyle::get_line_style_from_list(complex ? ++line : line);
            ++line;
        } else if (style.imagLineStyle == curveStyle::line_automatic) {
            style.imagLineStyle = curveStyle::get_line_style_from_list(line++);
        }
        unsigned& symbol = counters.symbolIndex();
        if (style.realSymbol == curveStyle::symbol_automatic) {
            style.realSymbol = curveStyle::get_symbol_from_list(symbol);
            if (style.imagSymbol == curveStyle::symbol_automatic)
                style.imagSymbol = curveStyle::get_symbol_from_list(complex ? ++symbol : symbol);
            ++symbol;
        } else if (style.imagSymbol == curveStyle::symbol_automatic) {
            style.imagSymbol = curveStyle::get_symbol_from_list(symbol++);
        }

        if (properties.found) {
            style.setLineStyleReal(properties.lineStyle);
            style.setLineStyleImag(properties.lineStyle);
            style.setSymbolReal(properties.symbol);
            style.setSymbolImag(properties.symbol);
        }
    }
}

void wxSectionCurveDescription::updateAfterReload(cAllRandomIndices& randomIndices, bool fullReload)
{
    if (mSection == nullptr)
        return;
    if (fullReload) {
        mSection->reloadReferencedCurvesFromDb();
        mSection->computeMinMaxValuesOfLoadedCurves();
    }
    if (mStyles.size() < mSection->mVariables.size())
        init(mSection, randomIndices, mSettings.basicSettings.flagUseWhiteBackground, 1);
}

// ---- descriptions ----------------------------------------------------------------------------

void wxSectionCurveDescription::fillDescription(wxCurveDescriptionBase& description,
                                                unsigned curveIndex,
                                                const wxCurveStyle& style) const
{
    description.init(mSection, curveIndex, style);
    description.reference.digitalDataType = digitalRepresentation();
}

qv3::derivedCurveFunction::digital_data_type
wxSectionCurveDescription::digitalRepresentation() const
{
    return static_cast<qv3::derivedCurveFunction::digital_data_type>(
        mSettings.digitalDataRepresentation);
}

const wxCurveStyle* wxSectionCurveDescription::getSlotStyle(unsigned slot) const
{
    return slot < mSlots.size() ? mSlots[slot] : nullptr;
}

wxCurveDescription wxSectionCurveDescription::getCurveDescription(unsigned index)
{
    if (index >= mSlots.size())
        throw qv3::cLoggedException(sectionCurveDescriptionImpl::descriptionError);
    wxCurveDescription description;
    description.init(mSection, index, *mSlots[index]);
    description.reference.digitalDataType = digitalRepresentation();
    return description;
}

wxCurveDescriptionBase wxSectionCurveDescription::getCurveDescriptionBase(unsigned index) const
{
    if (index >= mSlots.size())
        throw qv3::cLoggedException(sectionCurveDescriptionImpl::descriptionBaseError);
    wxCurveDescriptionBase description;
    fillDescription(description, index, *mSlots[index]);
    return description;
}

wxCurveDescription wxSectionCurveDescription::getCurveDescription(unsigned curveIndex,
                                                                  unsigned slot, unsigned count,
                                                                  cAllRandomIndices& randomIndices,
                                                                  bool whiteBackground)
{
    if (slot >= mSlots.size() && mSection != nullptr && curveIndex < mSection->mVariables.size())
        init(mSection, randomIndices, whiteBackground, count);
    if (slot >= mSlots.size())
        throw qv3::cLoggedException(sectionCurveDescriptionImpl::descriptionError);
    wxCurveDescription description;
    description.init(mSection, curveIndex, *mSlots[slot]);
    description.reference.digitalDataType = digitalRepresentation();
    return description;
}

wxCurveDescriptionBase
wxSectionCurveDescription::getCurveDescriptionBase(unsigned curveIndex, unsigned slot,
                                                   unsigned count, cAllRandomIndices& randomIndices,
                                                   bool whiteBackground)
{
    if (slot >= mSlots.size() && mSection != nullptr && curveIndex < mSection->mVariables.size())
        init(mSection, randomIndices, whiteBackground, count);
    if (slot >= mSlots.size())
        throw qv3::cLoggedException(sectionCurveDescriptionImpl::descriptionBaseError);
    wxCurveDescriptionBase description;
    fillDescription(description, curveIndex, *mSlots[slot]);
    return description;
}

wxCurveDescription wxSectionCurveDescription::getCurveDescription(const std::string& name,
                                                                  cAllRandomIndices& randomIndices,
                                                                  bool whiteBackground)
{
    if (mSection == nullptr)
        throw qv3::cLoggedException(sectionCurveDescriptionImpl::descriptionError);
    const unsigned curves = mSection->getCompleteNumberOfVariables();
    if (mSection->checkDefinesSweepMatrix()) {
        std::vector<unsigned> permutation;
        std::vector<unsigned> indices;
        const unsigned curve =
            mSection->findVariableIndexForSweepMatrix(name, permutation, indices);
        if (curve >= curves)
            throw qv3::cLoggedException(sectionCurveDescriptionImpl::descriptionError);
        wxCurveDescription description =
            getCurveDescription(curve, curve, 1, randomIndices, whiteBackground);
        description.reference.sweepVariableIndices = permutation;
        description.reference.sweepMatrixIndices = indices;
        return description;
    }
    const unsigned curve = mSection->findVariableIndex(name);
    if (curve >= curves)
        throw qv3::cLoggedException(sectionCurveDescriptionImpl::descriptionError);
    return getCurveDescription(curve, curve, 1, randomIndices, whiteBackground);
}

wxCurveDescriptionBase
wxSectionCurveDescription::getCurveDescriptionBase(const std::string& name) const
{
    if (mSection == nullptr)
        throw qv3::cLoggedException(sectionCurveDescriptionImpl::descriptionBaseError);
    const unsigned curves = mSection->getCompleteNumberOfVariables();
    std::vector<unsigned> permutation;
    std::vector<unsigned> indices;
    const bool sweepMatrix = mSection->checkDefinesSweepMatrix();
    const unsigned curve =
        sweepMatrix ? mSection->findVariableIndexForSweepMatrix(name, permutation, indices)
                    : mSection->findVariableIndex(name);
    if (curve >= curves)
        throw qv3::cLoggedException(sectionCurveDescriptionImpl::descriptionBaseError);
    wxCurveDescriptionBase description = getCurveDescriptionBase(curve);
    if (sweepMatrix) {
        description.reference.sweepVariableIndices = permutation;
        description.reference.sweepMatrixIndices = indices;
    }
    return description;
}

// ---- styles ----------------------------------------------------------------------------------

bool wxSectionCurveDescription::setCurveStyle(const cSection* section, unsigned curveIndex,
                                              const std::vector<unsigned>& permutation,
                                              const std::vector<unsigned>& indices,
                                              const wxCurveStyle& style)
{
    if (section == nullptr || section != mSection)
        return false;
    std::uint64_t cuts = 1;
    const std::uint64_t slot =
        mSection->computeSweepMatrixCurveIndex(curveIndex, permutation, indices, cuts);
    if (slot < mSlots.size())
        *mSlots[static_cast<std::size_t>(slot)] = style;
    return true;
}

void wxSectionCurveDescription::setCurveStyleAllCurves(const wxZovuDiridadaCommand& command,
                                                       cAllRandomIndices& randomIndices)
{
    using namespace sectionCurveDescriptionImpl;
    cRandomIndices& counters =
        randomIndices.indices(mSection != nullptr ? int(mSection->getXAxisUnitIdentifier()) : 0);
    auto resolveLine = [&](std::int32_t& value, std::int32_t before) {
        if (value != curveStyle::line_automatic)
            return;
        value = keepsLineStyle(before)
                    ? before
                    : curveStyle::get_line_style_from_list(counters.lineStyleIndex()++);
    };
    auto resolveSymbol = [&](std::int32_t& value, std::int32_t before) {
        if (value != curveStyle::symbol_automatic)
            return;
        value = keepsSymbol(before) ? before
                                    : curveStyle::get_symbol_from_list(counters.symbolIndex()++);
    };
    for (wxCurveStyle& style : mStyles) {
        const wxCurveStyle before = style;
        style.setStyle(command);
        resolveLine(style.realLineStyle, before.realLineStyle);
        resolveLine(style.imagLineStyle, before.imagLineStyle);
        resolveSymbol(style.realSymbol, before.realSymbol);
        resolveSymbol(style.imagSymbol, before.imagSymbol);
    }
}

// ---- many descriptions -----------------------------------------------------------------------

void wxSectionCurveDescription::addAllCurvesToCurveDescriptions(
    std::vector<wxCurveDescription>& descriptions)
{
    descriptions.reserve(descriptions.size() + mSlots.size());
    for (unsigned slot = 0; slot < mSlots.size(); ++slot)
        descriptions.push_back(getCurveDescription(slot));
}

void wxSectionCurveDescription::collectHierarchyCurves(
    const qv3::cCurvePlotDataCurveHierarchy& node, std::vector<unsigned>& curves) const
{
    const std::size_t count = std::min(mSection->mVariables.size(), mSlots.size());
    for (const std::uint32_t index : node.mCurveIndices)
        if (index < count && !mSection->mVariables[index].checkMustClose())
            curves.push_back(index);
    for (const qv3::cCurvePlotDataCurveHierarchy& child : node.mChildren)
        collectHierarchyCurves(child, curves);
}

void wxSectionCurveDescription::listClipBoardCurves(std::vector<unsigned>& curves) const
{
    if (mSection == nullptr)
        return;
    if (mSection->mFlagCurveHierarchyComputed) {
        collectHierarchyCurves(mSection->mCurveHierarchy, curves);
        return;
    }
    // Slots past the curves (a layout per cut) name no curve of their own.
    const std::size_t count = std::min(mSection->mVariables.size(), mSlots.size());
    for (std::size_t i = 0; i < count; ++i)
        if (!mSection->mVariables[i].checkMustClose())
            curves.push_back(static_cast<unsigned>(i));
}

void wxSectionCurveDescription::addAllCurvesToClipBoardCurves(wxZovuDiridadaClipBoard& clipboard)
{
    std::vector<unsigned> curves;
    listClipBoardCurves(curves);
    for (const unsigned curve : curves)
        clipboard.addDragAndDropEntry(getCurveDescription(curve));
}

void wxSectionCurveDescription::addAllCurvesToClipBoardCurves(
    wxZovuDiridadaClipBoard& clipboard, const qv3::cCurvePlotDataCurveHierarchy& hierarchy)
{
    if (mSection == nullptr)
        return;
    std::vector<unsigned> curves;
    collectHierarchyCurves(hierarchy, curves);
    for (const unsigned curve : curves)
        clipboard.addDragAndDropEntry(getCurveDescription(curve));
}

void wxSectionCurveDescription::findSectionsAndCurves(const std::string& text,
                                                      std::vector<cSection*>& sections,
                                                      std::vector<unsigned>& indices) const
{
    const bool withRunParameters =
        mSettings.browserParameterType == zovuDiridadaConfiguration::browser_parameter_values ||
        mSettings.browserParameterType == zovuDiridadaConfiguration::browser_parameter_hierarchy;
    for (unsigned slot = 0; slot < mSlots.size(); ++slot) {
        if (text.find(getCurveDescriptionBase(slot).getFullCurveName(withRunParameters)) !=
            std::string::npos) {
            sections.push_back(mSection);
            indices.push_back(slot);
        }
    }
}
