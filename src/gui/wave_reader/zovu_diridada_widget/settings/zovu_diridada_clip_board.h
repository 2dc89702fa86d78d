// wxZovuDiridadaClipBoard: the viewer's store of curves being copied, cut or dragged (one
// list for the clipboard, one for the drag in progress), the paste check, the drag texts
// other windows and programs receive (an XML curve list, a waveform expression or the
// host's own text), and the current menu-activation flags. One per viewer settings object.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "gui/wave_reader/zovu_diridada_widget/plots/annotations/single_plot_widget_annotation.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/menu_activation_flags.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_customer_specialization.h"
#include "gui/wave_reader/zovu_diridada_widget/styles/curve_description.h"
#include "gui/wave_reader/zovu_diridada_widget/styles/list_of_curve_descriptions.h"
#include "wave_parser/curves/types/derived_curve_function.h"

class gtkQvClipboard;
class wxTreeGridData;

namespace zovuDiridadaClipBoard
{

using complex_data_conversion_type = qv3::derivedCurveFunction::complex_data_conversion_type;

// One curve on the clipboard or in the drag. Copies copy every field (the description takes
// locks of its own).
class cClipBoardEntry
{
public:
    // plotIndex 0, no source, the real part, conversion 8 (real and imaginary part).
    explicit cClipBoardEntry(const wxCurveDescription& curve);
    cClipBoardEntry(const wxCurveDescription& curve, unsigned plotIndex, void* source,
                    complex_data_conversion_type conversion, bool imaginary);

    // A complete copy, holding its own locks on the curve data.
    wxCurveDescription description;
    // Set by a receiver that took the entry.
    bool flagOperationAccepted = false;
    // The plot window or table the curve came from (not owned); null when not given.
    void* source = nullptr;
    // The curve's position in its source.
    unsigned plotIndex = 0;
    // The entry stands for the imaginary part of a complex curve.
    bool flagImaginaryPart = false;
    complex_data_conversion_type complexConversion =
        qv3::derivedCurveFunction::conversion_real_imaginary;
    // The curve's annotations in its source plot; empty unless given.
    std::vector<singlePlotWidgetAnnotations::wxAnnotation> annotations;

    void setAnnotations(const std::vector<singlePlotWidgetAnnotations::wxAnnotation>& list)
    {
        annotations = list;
    }
};

// The format of XML curve lists on the clipboard and in drags.
inline constexpr const char* xmlCurveListFormat = "ostrel/lmzWaveXml";

// The host's converter of drag texts: user data and the text; a text of the host's
// (read at once) or null.
using drag_string_callback = const char* (*)(void* userData, const char* text);

}  // namespace zovuDiridadaClipBoard

// The entries hold locks on the curve data: owners call closeAllThatIsMarked() before
// marked sections are closed, and clear()/clearDragAndDrop() when all data is closed. The
// destructor first drops every entry's reference, so it touches no curve data even after
// the container was emptied. GUI thread only, except that the viewer's worker adds drag
// entries while it loads curves for plotting (the GUI side waits for its end).
class wxZovuDiridadaClipBoard : public qv3::cZovuDiridadaCustomerSpecialization
{
public:
    using cClipBoardEntry = zovuDiridadaClipBoard::cClipBoardEntry;
    using cMenuActivationFlags = zovuDiridadaClipBoard::cMenuActivationFlags;
    using complex_data_conversion_type = zovuDiridadaClipBoard::complex_data_conversion_type;
    using cSection = qv3::cCurvePlotDataSection;
    using cAnnotation = singlePlotWidgetAnnotations::wxAnnotation;

    // Every field at the value clear() and clearDragAndDrop() give it.
    wxZovuDiridadaClipBoard() = default;
    ~wxZovuDiridadaClipBoard();
    wxZovuDiridadaClipBoard(const wxZovuDiridadaClipBoard&) = delete;
    wxZovuDiridadaClipBoard& operator=(const wxZovuDiridadaClipBoard&) = delete;

    // ---- starting an operation ------------------------------------------------------------
    // clear(), then a copy or a cut.
    void initCopyOperation();
    void initCutOperation();
    // clearDragAndDrop(), then a copy or a move whose entries carry no complex view of their
    // own (flagUseReceiverConversion).
    void initDragAndDropCopyOperation();
    void initDragAndDropCutOperation();
    // One of the four above, then the entries carry their source's complex view and
    // dragSourceTable is sourceTable (null for plot windows).
    void initOperation(void* sourceTable, bool dragAndDrop, bool cut);

    // Append to clipboardEntries or dragEntries. A description that cannot be loaded throws
    // qv3::cLoggedException and adds nothing.
    void addEntry(const wxCurveDescription& curve, unsigned plotIndex, bool imaginary, void* source,
                  complex_data_conversion_type conversion);
    void addEntry(const wxCurveDescription& curve, unsigned plotIndex, bool imaginary, void* source,
                  complex_data_conversion_type conversion,
                  const std::vector<cAnnotation>& annotations);
    void addDragAndDropEntry(const wxCurveDescription& curve);
    void addDragAndDropEntry(const wxCurveDescription& curve, unsigned plotIndex, bool imaginary,
                             void* source, complex_data_conversion_type conversion);
    void addDragAndDropEntry(const wxCurveDescription& curve, unsigned plotIndex, bool imaginary,
                             void* source, complex_data_conversion_type conversion,
                             const std::vector<cAnnotation>& annotations);
    // flagOperationAccepted cleared in every drag (true) or clipboard (false) entry.
    void resetFlagOperationAccepted(bool dragAndDrop);
    static void resetFlagOperationAccepted(std::list<cClipBoardEntry>& entries);

    // ---- pasting -------------------------------------------------------------------------
    // Asks the system clipboard once which formats it offers: with internalDndFormat among
    // them pasting is possible exactly when clipboardEntries is not empty (the copying viewer
    // may have closed the curves since); otherwise when it offers the XML curve list, HTML
    // or text. The answer is kept in flagPastePossible.
    bool setFlagPastePossible(gtkQvClipboard& systemClipboard);
    // flagPastePossible, but false for the kinds 0 (unclear) and 13 (plot3d).
    bool getFlagPastePossible(zovuDiridadaWidgetVirtual::window_type type) const;

    // ---- drag texts ------------------------------------------------------------------------
    // With flagUseCurveListText: dragCurveList's curve-list text into dragString (its answer);
    // otherwise false.
    bool createDndCurveListString(unsigned first, unsigned instanceId);
    // The drag entries as text into dragString (emptied first); true. With
    // flagWaveformExpression: the first entry whose curve resolves and whose section name
    // the expression language can quote, as waveform("section", n[, [sweep indices],
    // [cut]]) (n the curve index plus 1, list values plus 1 with flagOneBasedIndices).
    // Otherwise an XML curve list with instance_id, each curve element holding one line per
    // annotation of its entry; entries whose curve does not resolve are left out.
    bool createDndXmlStringFromEntries(unsigned instanceId);
    // The text for other programs through the host's converter: false (dragString kept)
    // without a converter or in expression mode; else the curve-list text or the entries'
    // text is handed to the converter, whose text replaces dragString (true) or whose null
    // empties it (false). False when there was no text to convert.
    bool generationExternalDragString(unsigned instanceId);
    void defineDragStringGeneration(void* userData,
                                    zovuDiridadaClipBoard::drag_string_callback callback);
    // A drag text was made (dragString not empty).
    bool checkIfExportStringHasBeenGenerated() const;

    // ---- the outcome of a drop -------------------------------------------------------------
    // A receiver refuses the drop while flagDropOnSourceOnly is set and it is not
    // dragSourceTable (a table's drag that holds no curve entry).
    bool checkDropRefusedBy(const void* receiver) const;
    // The drag entries a finished move takes away from its source: all of them when the
    // receiver took every curve (flagDropAccepted), only those the receiver marked
    // (flagOperationAccepted) when it took some (flagDropPartlyAccepted), none for a copy or
    // a refused drop.
    std::vector<const cClipBoardEntry*> getMovedDragEntries() const;

    // ---- forgetting ------------------------------------------------------------------------
    // Removes the entries whose curve reference is marked for closing from both lists and
    // lets dragCurveList drop its marked sections.
    void closeAllThatIsMarked();
    static void closeAllThatIsMarked(std::list<cClipBoardEntry>& entries);
    // Every clipboard entry, the cut flag and clipboardPermutations.
    void clear();
    // Every drag entry, dragCurveList, dragString and every drag field to its reset value.
    void clearDragAndDrop();

    // Result of the last paste check.
    bool flagPastePossible = false;
    // The plot window the dragged curves go to when no page is named.
    std::string dropPlotName;
    // The drag comes from the data browser: drag texts come from dragCurveList.
    bool flagUseCurveListText = false;
    // The current menu-activation flags of the active page.
    cMenuActivationFlags menuActivationFlags;
    // The main window's hidden data table (not owned); stays null until the data table
    // exists.
    wxTreeGridData* exportTable = nullptr;
    // The last text made for a drag.
    std::string dragString;
    // Format of internal curve lists ("ostrel/lmzWave" and a number), set by the main window.
    std::string internalDndFormat;
    std::list<cClipBoardEntry> clipboardEntries;
    bool flagCutOperation = false;
    std::list<cClipBoardEntry> dragEntries;
    bool flagDragCutOperation = false;
    // Set by the receiver: it took every dragged curve (an empty drag counts as all).
    bool flagDropAccepted = false;
    // The drag was handed out in a file-name format.
    bool flagDeliveredAsFileNames = false;
    // Set by the receiver: it took at least one dragged curve.
    bool flagDropPartlyAccepted = false;
    // Receivers show complex curves with their own view; false after initOperation.
    bool flagUseReceiverConversion = true;
    // The table that started the operation (not owned); null for plot windows.
    void* dragSourceTable = nullptr;
    // Every receiver but dragSourceTable refuses the drop.
    bool flagDropOnSourceOnly = false;
    // Sweep-variable order of sections copied from tables.
    listOfCurveDescriptions::sweep_permutation_table clipboardPermutations;
    listOfCurveDescriptions::sweep_permutation_table dragPermutations;
    // The dragged curves grouped by section (the data browser's drags).
    wxListOfCurveDescriptions dragCurveList;
    // Where loaded curves are plotted: the active or another window, the current page, the
    // page plotPageIndex (negative: the one named plotPageName, or a new one).
    bool flagPlotInActiveOrOtherWindow = false;
    bool flagPlotInCurrentPage = false;
    bool flagPlotIntoPage = false;
    int plotPageIndex = -1;
    std::string plotPageName;
    // Drag texts as a waveform expression instead of XML; its indices counted from 1.
    bool flagWaveformExpression = false;
    bool flagOneBasedIndices = false;
    void* dragStringUserData = nullptr;
    zovuDiridadaClipBoard::drag_string_callback dragStringCallback = nullptr;

private:
    bool writeExpressionFromEntries();
};
