// wxDataFileCurveDescription: the registry of curve styles of everything the viewer has open
// (one section description per section used, the style counters they share), the curve
// descriptions it hands out, and the internal clipboard's curve lists named by section and
// curve name, pattern or number, loaded into drag-and-drop entries.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_clip_board.h"
#include "gui/wave_reader/zovu_diridada_widget/style_registries/section_curve_description.h"

namespace qv3
{
class cCurvePlotDataFile;
class cFileDbSupport;
class cQvLogger;
}  // namespace qv3

class wxZovuDiridadaWidgetVirtual;

// The viewer's main window derives from this class and passes its curve data container as
// `file`. At most one entry per section, in order of first use; an entry is made the first
// time any operation asks for a curve of its section. Counters survive dropped entries, so
// colour sequences go on when files are opened again (only clear() forgets them).
//
// No lock: used on the GUI thread, and by the viewer's worker while it loads clipboard
// curves (the GUI then keeps away from the curve data, the registry and the clipboard).
class wxDataFileCurveDescription
{
public:
    using cAllRandomIndices = sectionCurveDescription::cAllRandomIndices;
    using cClipBoardEntry = zovuDiridadaClipBoard::cClipBoardEntry;
    using cSection = qv3::cCurvePlotDataSection;

    explicit wxDataFileCurveDescription(wxZovuDiridadaConfiguration& settings);
    wxDataFileCurveDescription(const wxDataFileCurveDescription&) = delete;
    wxDataFileCurveDescription& operator=(const wxDataFileCurveDescription&) = delete;

    // ---- the registry ------------------------------------------------------------------------
    // The entry of section, appended with one slot per curve when missing (created tells
    // which). A null section throws qv3::cLoggedException
    // "wxDataFileCurveDescription::findOrCreateDataSectionDescription".
    wxSectionCurveDescription& findOrCreateDataSectionDescription(cSection* section, bool& created);
    // Drops entries without section, of sections or files marked to close, and of result
    // sections (file kind 51) nobody refers to; a result section still referred to stays and
    // its mark to close is cleared.
    void closeAllMarkedSections();
    // For every reloaded file in order, the entries of its sections (not marked to close):
    // existing ones read the curves in use again when the file was read from its start, and
    // get slots for new curves; missing ones are made.
    void updateAfterReload(qv3::cCurvePlotDataFile& file,
                           const std::vector<qv3::cFileDbSupport*>& reloadedFiles);
    // Every entry and every counter.
    void clear();
    void configurationChanged();

    // ---- descriptions (the wxCurveDescription forms load and lock, then let the container
    // close its file handles; they throw what the section descriptions throw) --------------
    wxCurveDescription getCurveDescription(qv3::cCurvePlotDataFile& file, cSection* section,
                                           unsigned index);
    // One cut of a sweep-matrix curve with the style of its own slot; the result carries the
    // permutation and the sweep indices.
    wxCurveDescription getCurveDescription(qv3::cCurvePlotDataFile& file, cSection* section,
                                           unsigned index, const std::vector<unsigned>& permutation,
                                           const std::vector<unsigned>& indices);
    // A default description when no section has that name.
    wxCurveDescription getCurveDescription(qv3::cCurvePlotDataFile& file,
                                           const std::string& sectionName,
                                           const std::string& curveName);
    wxCurveDescriptionBase getCurveDescriptionBase(qv3::cCurvePlotDataFile& file, cSection* section,
                                                   unsigned index);
    wxCurveDescriptionBase getCurveDescriptionBase(qv3::cCurvePlotDataFile& file, cSection* section,
                                                   unsigned index,
                                                   const std::vector<unsigned>& permutation,
                                                   const std::vector<unsigned>& indices);
    wxCurveDescriptionBase getCurveDescriptionBase(qv3::cCurvePlotDataFile& file,
                                                   const std::string& sectionName,
                                                   const std::string& curveName);
    // descriptions emptied, then one per slot of the section; file handles closed and unused
    // values released afterwards.
    void getCurveDescriptions(std::vector<wxCurveDescription>& descriptions,
                              qv3::cCurvePlotDataFile& file, cSection* section);
    // The same for the section of that name (only the release when there is none).
    void getCurveDescriptionsForSectionName(std::vector<wxCurveDescription>& descriptions,
                                            qv3::cCurvePlotDataFile& file,
                                            const std::string& sectionName);
    // One per slot appended, descriptions not emptied.
    void addToCurveDescriptions(std::vector<wxCurveDescription>& descriptions, cSection* section);
    // The section's curves appended to the clipboard's drag-and-drop entries.
    void addToClipBoardCurves(wxZovuDiridadaClipBoard& clipboard, cSection* section);

    // ---- styles (what later descriptions carry; descriptions handed out keep theirs) -------
    // Never make an entry: a section without one is left alone.
    void setCurveStyle(const cSection* section, unsigned index,
                       const std::vector<unsigned>& permutation,
                       const std::vector<unsigned>& indices, const wxCurveStyle& style);
    void setCurveStyle(const cSection* section, unsigned index, const wxCurveStyle& style);
    // Every slot of every entry when the command's section name is "*"; nothing otherwise.
    void setCurveStyleAllSections(const wxZovuDiridadaCommand& command);
    void setCurveStyleAllCurves(const cSection* section, const wxZovuDiridadaCommand& command);
    // (section, slot) of every slot whose full curve name occurs in text, entries in order.
    void findSectionsAndCurves(const std::string& text, std::vector<cSection*>& sections,
                               std::vector<unsigned>& indices) const;

    // ---- clipboard curve lists ---------------------------------------------------------------
    // The clipboard's curve list (dragCurveList) emptied and filled with the curves that
    // curveName names in the sections named sectionName (of the file fileName when given):
    // a curve or cut by name, every curve a pattern matches (the whole section when that is
    // every curve), "*" the whole section or every cut of a sweep matrix. Nothing is loaded.
    // False when nothing was written; a section name nobody has is logged at debug level.
    bool initListOfCurvesOnClipboard(qv3::cCurvePlotDataFile& file, const std::string& sectionName,
                                     const std::string& curveName, const std::string& fileName,
                                     qv3::cQvLogger& logger);
    // The same with the curve by number, sweep variables counted first; in a sweep matrix
    // the cut given by permutation and indices (one entry per sweep variable, else a debug
    // message), or without them the number counts every cut of every curve.
    bool initListOfCurvesOnClipboard(qv3::cCurvePlotDataFile& file, const std::string& sectionName,
                                     unsigned index, const std::string& fileName,
                                     qv3::cQvLogger& logger,
                                     const std::vector<unsigned>& permutation,
                                     const std::vector<unsigned>& indices);
    // The clipboard's curve list turned into drag-and-drop entries (appended), loading the
    // curves. May run in the viewer's worker: progress goes only through the widget's
    // thread-safe entry (for files that load on demand, once per section), an interrupt is
    // asked of the logger after every curve and ends the loading there. Curves that fail
    // are warned about one by one (a whole section at once) and the loading goes on; a
    // summary error tells how many of how many were loaded when that is not all.
    void getCurveDescriptionsForClipboardCurves(qv3::cCurvePlotDataFile& file,
                                                wxZovuDiridadaWidgetVirtual& widget,
                                                qv3::cQvLogger& logger);
    // Every entry gets the registry's current style of its curve or cut (entries are made
    // for new sections); nothing else changes. Throws for an entry without section or a
    // slot that cannot exist.
    void addStyleToClipboardCurves(std::list<cClipBoardEntry>& entries);
    // On the drag-and-drop entries, else on the copy/cut entries.
    void addStyleToClipboardCurves(bool dragAndDrop);

    const std::list<wxSectionCurveDescription>& sectionDescriptions() const { return mSections; }
    cAllRandomIndices& randomIndices() { return mRandomIndices; }

private:
    // The flat slot of a cut and the number of cuts per curve.
    static void computeCutSlot(const cSection& section, unsigned index,
                               const std::vector<unsigned>& permutation,
                               const std::vector<unsigned>& indices, unsigned& slot,
                               unsigned& count);
    bool whiteBackground() const;
    wxZovuDiridadaClipBoard& clipBoard();
    // The entry of section, null when there is none.
    wxSectionCurveDescription* findDataSectionDescription(const cSection* section);
    // Descriptions without closing file handles (the loading closes them once at its end).
    wxCurveDescription describeCurve(cSection* section, unsigned index);
    wxCurveDescription describeCut(cSection* section, unsigned index,
                                   const std::vector<unsigned>& permutation,
                                   const std::vector<unsigned>& indices);

    std::list<wxSectionCurveDescription> mSections;
    wxZovuDiridadaConfiguration& mSettings;
    cAllRandomIndices mRandomIndices;
};
