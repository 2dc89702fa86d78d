// The registry of curve styles of the open sections: entries made on first use, dropped with
// closed sections, updated after reloads; descriptions by section, cut and name; style
// changes and the name search over every entry.
#include "gui/wave_reader/zovu_diridada_widget/style_registries/data_file_curve_description.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "base/core/logged_exception.h"
#include "gui/wave_reader/zovu_diridada_widget/commands/zovu_diridada_command.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_configuration.h"
#include "wave_parser/curves/loading/file_db_support.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"

void wxDataFileCurveDescription::computeCutSlot(const cSection& section, unsigned index,
                                                const std::vector<unsigned>& permutation,
                                                const std::vector<unsigned>& indices,
                                                unsigned& slot, unsigned& count)
{
    // Slots and cut counts are unsigned; a larger value saturates, so the slot cannot exist
    // and the look-up throws instead of naming another slot.
    const auto saturated = [](std::uint64_t value) {
        return static_cast<unsigned>(
            std::min<std::uint64_t>(value, std::numeric_limits<unsigned>::max()));
    };
    std::uint64_t cuts = 1;
    slot = saturated(section.computeSweepMatrixCurveIndex(index, permutation, indices, cuts));
    count = saturated(cuts);
}

wxDataFileCurveDescription::wxDataFileCurveDescription(wxZovuDiridadaConfiguration& settings)
    : mSettings(settings)
{}

bool wxDataFileCurveDescription::whiteBackground() const
{
    return mSettings.basicSettings.flagUseWhiteBackground;
}

wxZovuDiridadaClipBoard& wxDataFileCurveDescription::clipBoard()
{
    return mSettings.clipBoard;
}

// ---- the registry ----------------------------------------------------------------------------

wxSectionCurveDescription*
wxDataFileCurveDescription::findDataSectionDescription(const cSection* section)
{
    for (wxSectionCurveDescription& entry : mSections)
        if (entry.getSection() == section)
            return &entry;
    return nullptr;
}

wxSectionCurveDescription&
wxDataFileCurveDescription::findOrCreateDataSectionDescription(cSection* section, bool& created)
{
    if (section == nullptr)
        throw qv3::cLoggedException(
            "wxDataFileCurveDescription::findOrCreateDataSectionDescription");
    if (wxSectionCurveDescription* entry = findDataSectionDescription(section)) {
        created = false;
        return *entry;
    }
    wxSectionCurveDescription& entry = mSections.emplace_back(mSettings);
    try {
        entry.init(section, mRandomIndices, whiteBackground(), 1);
    } catch (...) {
        mSections.pop_back();  // no entry without section
        throw;
    }
    created = true;
    return entry;
}

void wxDataFileCurveDescription::closeAllMarkedSections()
{
    for (auto it = mSections.begin(); it != mSections.end();) {
        cSection* section = it->getSection();
        bool drop = section == nullptr;
        if (!drop && section->getDbType() == qv3::fileDbSupport::db_tool_box_results) {
            drop = !section->checkIsReferedTo();
            if (!drop)
                section->setFlagMustClose(false);
        } else if (!drop) {
            drop = section->checkMustClose();
        }
        it = drop ? mSections.erase(it) : std::next(it);
    }
}

void wxDataFileCurveDescription::updateAfterReload(
    qv3::cCurvePlotDataFile& file, const std::vector<qv3::cFileDbSupport*>& reloadedFiles)
{
    std::vector<cSection*> sections;
    for (const qv3::cFileDbSupport* reloaded : reloadedFiles) {
        if (reloaded == nullptr)
            continue;
        const bool fullReload = reloaded->mFlagFullReload;
        unsigned marked = 0;
        file.getListOfAssociatedSections(reloaded, sections, false, marked);
        for (cSection* section : sections) {
            bool created = false;
            wxSectionCurveDescription& entry = findOrCreateDataSectionDescription(section, created);
            if (!created)
                entry.updateAfterReload(mRandomIndices, fullReload);
        }
    }
}

void wxDataFileCurveDescription::clear()
{
    mSections.clear();
    mRandomIndices.clear();
}

void wxDataFileCurveDescription::configurationChanged()
{
    for (wxSectionCurveDescription& entry : mSections)
        entry.configurationChanged();
}

// ---- descriptions ----------------------------------------------------------------------------

wxCurveDescription wxDataFileCurveDescription::describeCurve(cSection* section, unsigned index)
{
    bool created = false;
    wxSectionCurveDescription& entry = findOrCreateDataSectionDescription(section, created);
    return entry.getCurveDescription(index, index, 1, mRandomIndices, whiteBackground());
}

wxCurveDescription wxDataFileCurveDescription::describeCut(cSection* section, unsigned index,
                                                           const std::vector<unsigned>& permutation,
                                                           const std::vector<unsigned>& indices)
{
    bool created = false;
    wxSectionCurveDescription& entry = findOrCreateDataSectionDescription(section, created);
    unsigned slot = 0;
    unsigned count = 1;
    computeCutSlot(*section, index, permutation, indices, slot, count);
    wxCurveDescription description =
        entry.getCurveDescription(index, slot, count, mRandomIndices, whiteBackground());
    description.reference.sweepVariableIndices = permutation;
    description.reference.sweepMatrixIndices = indices;
    return description;
}

wxCurveDescription wxDataFileCurveDescription::getCurveDescription(qv3::cCurvePlotDataFile& file,
                                                                   cSection* section,
                                                                   unsigned index)
{
    wxCurveDescription description = describeCurve(section, index);
    file.closeDbFiles(false);
    return description;
}

wxCurveDescription wxDataFileCurveDescription::getCurveDescription(
    qv3::cCurvePlotDataFile& file, cSection* section, unsigned index,
    const std::vector<unsigned>& permutation, const std::vector<unsigned>& indices)
{
    wxCurveDescription description = describeCut(section, index, permutation, indices);
    file.closeDbFiles(false);
    return description;
}

wxCurveDescription wxDataFileCurveDescription::getCurveDescription(qv3::cCurvePlotDataFile& file,
                                                                   const std::string& sectionName,
                                                                   const std::string& curveName)
{
    cSection* section = file.getDataSectionFromName(sectionName);
    if (section == nullptr)
        return wxCurveDescription();
    bool created = false;
    wxSectionCurveDescription& entry = findOrCreateDataSectionDescription(section, created);
    wxCurveDescription description =
        entry.getCurveDescription(curveName, mRandomIndices, whiteBackground());
    file.closeDbFiles(false);
    return description;
}

wxCurveDescriptionBase wxDataFileCurveDescription::getCurveDescriptionBase(qv3::cCurvePlotDataFile&,
                                                                           cSection* section,
                                                                           unsigned index)
{
    bool created = false;
    wxSectionCurveDescription& entry = findOrCreateDataSectionDescription(section, created);
    return entry.getCurveDescriptionBase(index, index, 1, mRandomIndices, whiteBackground());
}

wxCurveDescriptionBase wxDataFileCurveDescription::getCurveDescriptionBase(
    qv3::cCurvePlotDataFile&, cSection* section, unsigned index,
    const std::vector<unsigned>& permutation, const std::vector<unsigned>& indices)
{
    bool created = false;
    wxSectionCurveDescription& entry = findOrCreateDataSectionDescription(section, created);
    unsigned slot = 0;
    unsigned count = 1;
    computeCutSlot(*section, index, permutation, indices, slot, count);
    wxCurveDescriptionBase description =
        entry.getCurveDescriptionBase(index, slot, count, mRandomIndices, whiteBackground());
    description.reference.sweepVariableIndices = permutation;
    description.reference.sweepMatrixIndices = indices;
    return description;
}

wxCurveDescriptionBase wxDataFileCurveDescription::getCurveDescriptionBase(
    qv3::cCurvePlotDataFile& file, const std::string& sectionName, const std::string& curveName)
{
    cSection* section = file.getDataSectionFromName(sectionName);
    if (section == nullptr)
        return wxCurveDescriptionBase();
    bool created = false;
    return findOrCreateDataSectionDescription(section, created).getCurveDescriptionBase(curveName);
}

void wxDataFileCurveDescription::getCurveDescriptions(std::vector<wxCurveDescription>& descriptions,
                                                      qv3::cCurvePlotDataFile& file,
                                                      cSection* section)
{
    descriptions.clear();
    addToCurveDescriptions(descriptions, section);
    file.closeDbFiles(false);
    file.collectGarbage();
}

void wxDataFileCurveDescription::getCurveDescriptionsForSectionName(
    std::vector<wxCurveDescription>& descriptions, qv3::cCurvePlotDataFile& file,
    const std::string& sectionName)
{
    descriptions.clear();
    if (cSection* section = file.getDataSectionFromName(sectionName)) {
        addToCurveDescriptions(descriptions, section);
        file.closeDbFiles(false);
    }
    file.collectGarbage();
}

void wxDataFileCurveDescription::addToCurveDescriptions(
    std::vector<wxCurveDescription>& descriptions, cSection* section)
{
    bool created = false;
    findOrCreateDataSectionDescription(section, created)
        .addAllCurvesToCurveDescriptions(descriptions);
}

void wxDataFileCurveDescription::addToClipBoardCurves(wxZovuDiridadaClipBoard& clipboard,
                                                      cSection* section)
{
    bool created = false;
    findOrCreateDataSectionDescription(section, created).addAllCurvesToClipBoardCurves(clipboard);
}

// ---- styles ----------------------------------------------------------------------------------

void wxDataFileCurveDescription::setCurveStyle(const cSection* section, unsigned index,
                                               const std::vector<unsigned>& permutation,
                                               const std::vector<unsigned>& indices,
                                               const wxCurveStyle& style)
{
    if (wxSectionCurveDescription* entry = findDataSectionDescription(section))
        static_cast<void>(entry->setCurveStyle(section, index, permutation, indices, style));
}

void wxDataFileCurveDescription::setCurveStyle(const cSection* section, unsigned index,
                                               const wxCurveStyle& style)
{
    setCurveStyle(section, index, {}, {}, style);
}

void wxDataFileCurveDescription::setCurveStyleAllSections(const wxZovuDiridadaCommand& command)
{
    if (command.sectionName != "*")
        return;
    for (wxSectionCurveDescription& entry : mSections)
        entry.setCurveStyleAllCurves(command, mRandomIndices);
}

void wxDataFileCurveDescription::setCurveStyleAllCurves(const cSection* section,
                                                        const wxZovuDiridadaCommand& command)
{
    if (wxSectionCurveDescription* entry = findDataSectionDescription(section))
        entry->setCurveStyleAllCurves(command, mRandomIndices);
}

void wxDataFileCurveDescription::findSectionsAndCurves(const std::string& text,
                                                       std::vector<cSection*>& sections,
                                                       std::vector<unsigned>& indices) const
{
    for (const wxSectionCurveDescription& entry : mSections)
        entry.findSectionsAndCurves(text, sections, indices);
}
