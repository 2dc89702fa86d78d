// Clipboard curve lists: the curves named by section and curve name, pattern or number are
// written into the clipboard's curve list without loading anything, then turned into
// drag-and-drop entries (loading their values) with progress, interruption and a report of
// the curves that failed; clipboard entries restyled from the registry.
#include "gui/wave_reader/zovu_diridada_widget/style_registries/data_file_curve_description.h"

#include <cstdint>
#include <exception>
#include <functional>

#include "base/logging/qv_logger.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_configuration.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_widget_virtual.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"

namespace clipboardCurveListImpl
{

using cSection = qv3::cCurvePlotDataSection;

// The sections the name designates, logged when there is none.
bool collectSections(qv3::cCurvePlotDataFile& file, const std::string& sectionName,
                     const std::string& fileName, qv3::cQvLogger& logger,
                     std::vector<cSection*>& sections)
{
    file.getAllDataSectionFromName(sectionName, fileName, true, sections);
    if (!sections.empty())
        return true;
    logger.debugMsg("The section \"" + sectionName + "\" was not found.");
    return false;
}

// Every cut of every curve of a sweep-matrix section, curve by curve, over the sweep
// variables in their own order.
bool listEveryCut(cSection& section, wxListOfCurveDescriptions& list, qv3::cQvLogger& logger)
{
    std::vector<unsigned> permutation;
    section.getDefaultSweepPermutationArray(permutation);
    const std::uint64_t cuts = section.computeNbOfCutsPerCurve(permutation);
    bool added = false;
    std::vector<unsigned> indices;
    for (unsigned curve = 0; curve < section.getCompleteNumberOfVariables(); ++curve)
        for (std::uint64_t cut = 0; cut < cuts; ++cut)
            if (section.computeSweepIndicesForCut(cut, permutation, indices)) {
                list.addCurve(&section, curve, permutation, indices, logger);
                added = true;
            }
    return added;
}

// A curve of a section without sweep matrix by name, pattern or "*".
bool listCurvesByName(cSection& section, const std::string& curveName,
                      wxListOfCurveDescriptions& list, qv3::cQvLogger& logger)
{
    const unsigned curves = section.getCompleteNumberOfVariables();
    const unsigned found = section.findVariableIndex(curveName);
    if (found < curves) {
        list.addCurve(&section, found, logger);
        return true;
    }
    if (curveName == "*") {
        list.addSection(&section);
        return true;
    }
    std::vector<unsigned> matches;
    section.findAllVariableIndices(curveName, true, matches);
    if (matches.empty())
        return false;
    if (matches.size() == curves) {
        list.addSection(&section);
        return true;
    }
    for (const unsigned match : matches)
        list.addCurve(&section, match, logger);
    return true;
}

// Number `index` (sweep variables first) of a section.
bool listCurveByNumber(cSection& section, unsigned index, qv3::cQvLogger& logger,
                       const std::vector<unsigned>& permutation,
                       const std::vector<unsigned>& indices, wxListOfCurveDescriptions& list)
{
    const std::size_t sweeps = section.mSweepVariables.size();
    const unsigned curves = section.getCompleteNumberOfVariables();
    const bool sweepMatrix = section.checkDefinesSweepMatrix();
    if (sweepMatrix && !permutation.empty() && !indices.empty()) {
        if (permutation.size() != sweeps) {
            logger.debugMsg("Sweep permutation array size (" + std::to_string(permutation.size()) +
                            ") does not correspond to the number of sweep variables (" +
                            std::to_string(sweeps) + ").");
            return false;
        }
        if (indices.size() != sweeps) {
            logger.debugMsg("Sweep index array size (" + std::to_string(indices.size()) +
                            ") does not correspond to the number of sweep variables (" +
                            std::to_string(sweeps) + ").");
            return false;
        }
    }
    if (index < sweeps)
        return false;  // a sweep variable
    const std::uint64_t number = index - sweeps;
    if (!sweepMatrix) {
        if (number >= curves)
            return false;
        list.addCurve(&section, static_cast<unsigned>(number), logger);
        return true;
    }
    if (!permutation.empty() && !indices.empty()) {
        if (number >= curves)
            return false;
        list.addCurve(&section, static_cast<unsigned>(number), permutation, indices, logger);
        return true;
    }
    std::vector<unsigned> ownOrder;
    section.getDefaultSweepPermutationArray(ownOrder);
    const std::uint64_t cuts = section.computeNbOfCutsPerCurve(ownOrder);
    if (cuts == 0)
        return false;
    const std::uint64_t curve = number / cuts;
    std::vector<unsigned> cutIndices;
    if (curve >= curves || !section.computeSweepIndicesForCut(number % cuts, ownOrder, cutIndices))
        return false;
    list.addCurve(&section, static_cast<unsigned>(curve), ownOrder, cutIndices, logger);
    return true;
}

}  // namespace clipboardCurveListImpl

bool wxDataFileCurveDescription::initListOfCurvesOnClipboard(qv3::cCurvePlotDataFile& file,
                                                             const std::string& sectionName,
                                                             const std::string& curveName,
                                                             const std::string& fileName,
                                                             qv3::cQvLogger& logger)
{
    using namespace clipboardCurveListImpl;
    wxListOfCurveDescriptions& list = clipBoard().dragCurveList;
    list.clear();
    std::vector<cSection*> sections;
    if (!collectSections(file, sectionName, fileName, logger, sections))
        return false;
    bool added = false;
    for (cSection* section : sections) {
        if (!section->checkDefinesSweepMatrix()) {
            added = listCurvesByName(*section, curveName, list, logger) || added;
            continue;
        }
        std::vector<unsigned> permutation;
        std::vector<unsigned> indices;
        const unsigned curve =
            section->findVariableIndexForSweepMatrix(curveName, permutation, indices);
        if (curve < section->getCompleteNumberOfVariables()) {
            list.addCurve(section, curve, permutation, indices, logger);
            added = true;
        } else if (curveName == "*") {
            added = listEveryCut(*section, list, logger) || added;
        }
    }
    return added;
}

bool wxDataFileCurveDescription::initListOfCurvesOnClipboard(
    qv3::cCurvePlotDataFile& file, const std::string& sectionName, unsigned index,
    const std::string& fileName, qv3::cQvLogger& logger, const std::vector<unsigned>& permutation,
    const std::vector<unsigned>& indices)
{
    using namespace clipboardCurveListImpl;
    wxListOfCurveDescriptions& list = clipBoard().dragCurveList;
    list.clear();
    std::vector<cSection*> sections;
    if (!collectSections(file, sectionName, fileName, logger, sections))
        return false;
    bool added = false;
    for (cSection* section : sections)
        added = listCurveByNumber(*section, index, logger, permutation, indices, list) || added;
    return added;
}

void wxDataFileCurveDescription::getCurveDescriptionsForClipboardCurves(
    qv3::cCurvePlotDataFile& file, wxZovuDiridadaWidgetVirtual& widget, qv3::cQvLogger& logger)
{
    logger.setActionIsInterrupted(false);
    wxZovuDiridadaClipBoard& clipboard = clipBoard();
    const wxListOfCurveDescriptions& list = clipboard.dragCurveList;

    std::uint64_t total = 0;
    bool onDemand = false;
    auto note = [&](const cSection* section, std::uint64_t count) {
        total += count;
        onDemand = onDemand || (section != nullptr && section->checkDbSupportActive());
    };
    for (const cSection* section : list.wholeSections)
        note(section, section != nullptr ? section->getCompleteNumberOfVariables() : 0);
    for (const auto& [section, entries] : list.curveIndices)
        note(section, entries.size());
    for (const auto& [section, entries] : list.curvesWithIndices)
        note(section, entries.size());
    for (const auto& [section, entries] : list.curvesWithPermAndIndices)
        note(section, entries.size());
    if (total == 0) {
        logger.debugMsg("No curves defined for loading from database.");
        return;
    }

    const std::string loadingText = "Loading curves from database.";
    std::uint64_t loaded = 0;
    auto progress = [&](const std::string& text, std::uint64_t percent) {
        if (onDemand)
            static_cast<void>(widget.zovuDiridadaVirtualLogProgressFromThread(
                text, std::string(), static_cast<unsigned>(percent), true));
    };
    progress(loadingText, 0);

    // Asked after every curve: an interrupt ends the loading once the curve in progress is
    // on the clipboard.
    bool interrupted = false;
    auto checkInterrupt = [&]() {
        interrupted = interrupted || logger.checkActionIsInterrupted();
        return interrupted;
    };
    // One entry; a curve that fails is warned about and the next one follows.
    auto addCurve = [&](const std::function<wxCurveDescription()>& describe) {
        try {
            clipboard.addDragAndDropEntry(describe());
            ++loaded;
        } catch (const std::exception&) {
            logger.highWarnMsg("Failed to load curve from data base.");
        }
        return !checkInterrupt();
    };

    for (cSection* section : list.wholeSections) {
        std::uint64_t added = 0;
        try {
            bool created = false;
            wxSectionCurveDescription& entry = findOrCreateDataSectionDescription(section, created);
            std::vector<unsigned> curves;
            entry.listClipBoardCurves(curves);
            for (const unsigned curve : curves) {
                clipboard.addDragAndDropEntry(entry.getCurveDescription(curve));
                ++added;
                if (checkInterrupt())
                    break;
            }
            // Curves marked to close count as done: they are not to be shown.
            loaded += interrupted ? added : section->getCompleteNumberOfVariables();
        } catch (const std::exception&) {
            logger.highWarnMsg("Failed to load curves from data base.");
        }
        progress(loadingText, loaded * 100 / total);
        if (checkInterrupt())
            break;
    }
    for (const auto& [section, entries] : list.curveIndices) {
        if (interrupted)
            break;
        cSection* const owner = section;
        for (const unsigned index : entries)
            if (!addCurve([&] { return describeCurve(owner, index); }))
                break;
        progress(loadingText, loaded * 100 / total);
        checkInterrupt();
    }
    for (const auto& [section, entries] : list.curvesWithIndices) {
        if (interrupted)
            break;
        const auto permutation = clipboard.clipboardPermutations.find(section);
        if (permutation != clipboard.clipboardPermutations.end()) {
            cSection* const owner = section;
            for (const auto& entry : entries)
                if (!addCurve([&] {
                        return describeCut(owner, entry.index, permutation->second,
                                           entry.sweepIndices);
                    }))
                    break;
        }
        progress(loadingText, loaded * 100 / total);
        checkInterrupt();
    }
    for (const auto& [section, entries] : list.curvesWithPermAndIndices) {
        if (interrupted)
            break;
        cSection* const owner = section;
        for (const auto& entry : entries)
            if (!addCurve([&] {
                    return describeCut(owner, entry.index, entry.sweepPermutation,
                                       entry.sweepIndices);
                }))
                break;
        progress(loadingText, loaded * 100 / total);
        checkInterrupt();
    }

    file.closeDbFiles(false);
    progress(loadingText, 100);
    if (loaded != total) {
        progress("Loading of curves was interrupted.", 100);
        logger.errorMsg("Loading of curves interrupted, loaded " + std::to_string(loaded) + " of " +
                        std::to_string(total) + " curves.");
    }
    file.collectGarbage();
}

void wxDataFileCurveDescription::addStyleToClipboardCurves(std::list<cClipBoardEntry>& entries)
{
    for (cClipBoardEntry& clipboardEntry : entries) {
        const qv3::cPostProcessCurveDescription& reference = clipboardEntry.description.reference;
        cSection* section = reference.section;
        bool created = false;
        wxSectionCurveDescription& entry = findOrCreateDataSectionDescription(section, created);
        unsigned slot = 0;
        unsigned count = 1;
        computeCutSlot(*section, reference.curveIndex, reference.sweepVariableIndices,
                       reference.sweepMatrixIndices, slot, count);
        clipboardEntry.description.style =
            entry
                .getCurveDescriptionBase(reference.curveIndex, slot, count, mRandomIndices,
                                         whiteBackground())
                .style;
    }
}

void wxDataFileCurveDescription::addStyleToClipboardCurves(bool dragAndDrop)
{
    wxZovuDiridadaClipBoard& clipboard = clipBoard();
    addStyleToClipboardCurves(dragAndDrop ? clipboard.dragEntries : clipboard.clipboardEntries);
}
