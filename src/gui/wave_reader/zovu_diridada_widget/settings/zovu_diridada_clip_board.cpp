// The viewer's internal curve clipboard: entries, paste check, drag texts and forgetting.
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_clip_board.h"

#include <sstream>

#include "gui/widgets/base_widget/clipboard/qv_clipboard_data_object.h"
#include "gui/widgets/base_widget/gtk/clipboard/gtk_qv_clipboard.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/writers/curve_file_exporter_common_options.h"

using qv3::cCurveFileExporterCommonOptions;

namespace zovuDiridadaClipBoard
{

cClipBoardEntry::cClipBoardEntry(const wxCurveDescription& curve) : description(curve) {}

cClipBoardEntry::cClipBoardEntry(const wxCurveDescription& curve, unsigned plot, void* from,
                                 complex_data_conversion_type conversion, bool imaginary)
    : description(curve), source(from), plotIndex(plot), flagImaginaryPart(imaginary),
      complexConversion(conversion)
{}

}  // namespace zovuDiridadaClipBoard

// The clipboard's sweep permutations complete the curves of curvesWithIndices.
bool wxListOfCurveDescriptions::createDndCurveListString(unsigned, std::string& out,
                                                         bool expressionForm, bool oneBased,
                                                         wxZovuDiridadaClipBoard* clipboard,
                                                         unsigned instanceId) const
{
    return createDndCurveListStringImpl(
        out, expressionForm, oneBased,
        clipboard != nullptr ? &clipboard->clipboardPermutations : nullptr, instanceId);
}

wxZovuDiridadaClipBoard::~wxZovuDiridadaClipBoard()
{
    // The curve data may be gone already: the entries let go of their curves without
    // touching them.
    for (std::list<cClipBoardEntry>* entries : {&clipboardEntries, &dragEntries})
        for (cClipBoardEntry& entry : *entries)
            entry.description.invalidate();
}

// ---- starting an operation ---------------------------------------------------------------------

void wxZovuDiridadaClipBoard::initCopyOperation()
{
    clear();
    flagCutOperation = false;
}

void wxZovuDiridadaClipBoard::initCutOperation()
{
    clear();
    flagCutOperation = true;
}

void wxZovuDiridadaClipBoard::initDragAndDropCopyOperation()
{
    clearDragAndDrop();
    flagDragCutOperation = false;
    flagUseReceiverConversion = true;
}

void wxZovuDiridadaClipBoard::initDragAndDropCutOperation()
{
    clearDragAndDrop();
    flagDragCutOperation = true;
    flagUseReceiverConversion = true;
}

void wxZovuDiridadaClipBoard::initOperation(void* sourceTable, bool dragAndDrop, bool cut)
{
    if (dragAndDrop) {
        if (cut)
            initDragAndDropCutOperation();
        else
            initDragAndDropCopyOperation();
    } else if (cut) {
        initCutOperation();
    } else {
        initCopyOperation();
    }
    flagUseReceiverConversion = false;
    dragSourceTable = sourceTable;
}

void wxZovuDiridadaClipBoard::addEntry(const wxCurveDescription& curve, unsigned plotIndex,
                                       bool imaginary, void* source,
                                       complex_data_conversion_type conversion)
{
    clipboardEntries.emplace_back(curve, plotIndex, source, conversion, imaginary);
}

void wxZovuDiridadaClipBoard::addEntry(const wxCurveDescription& curve, unsigned plotIndex,
                                       bool imaginary, void* source,
                                       complex_data_conversion_type conversion,
                                       const std::vector<cAnnotation>& annotations)
{
    clipboardEntries.emplace_back(curve, plotIndex, source, conversion, imaginary);
    clipboardEntries.back().setAnnotations(annotations);
}

void wxZovuDiridadaClipBoard::addDragAndDropEntry(const wxCurveDescription& curve,
                                                  unsigned plotIndex, bool imaginary, void* source,
                                                  complex_data_conversion_type conversion,
                                                  const std::vector<cAnnotation>& annotations)
{
    dragEntries.emplace_back(curve, plotIndex, source, conversion, imaginary);
    dragEntries.back().setAnnotations(annotations);
}

void wxZovuDiridadaClipBoard::addDragAndDropEntry(const wxCurveDescription& curve)
{
    dragEntries.emplace_back(curve);
}

void wxZovuDiridadaClipBoard::addDragAndDropEntry(const wxCurveDescription& curve,
                                                  unsigned plotIndex, bool imaginary, void* source,
                                                  complex_data_conversion_type conversion)
{
    dragEntries.emplace_back(curve, plotIndex, source, conversion, imaginary);
}

void wxZovuDiridadaClipBoard::resetFlagOperationAccepted(bool dragAndDrop)
{
    resetFlagOperationAccepted(dragAndDrop ? dragEntries : clipboardEntries);
}

void wxZovuDiridadaClipBoard::resetFlagOperationAccepted(std::list<cClipBoardEntry>& entries)
{
    for (cClipBoardEntry& entry : entries)
        entry.flagOperationAccepted = false;
}

// ---- pasting ---------------------------------------------------------------------------------

bool wxZovuDiridadaClipBoard::setFlagPastePossible(gtkQvClipboard& systemClipboard)
{
    flagPastePossible = false;
    // The internal format first, then every format another viewer or program pastes from.
    std::vector<std::string> formats = {internalDndFormat,
                                        zovuDiridadaClipBoard::xmlCurveListFormat};
    for (const auto& list : {qvClipboardDataObject::get_html_dnd_format_str(),
                             qvClipboardDataObject::get_text_dnd_format_str()})
        formats.insert(formats.end(), list.begin(), list.end());
    const std::vector<bool> offered = systemClipboard.checkFormatsAreAvailable(formats);
    if (offered[0]) {
        flagPastePossible = !clipboardEntries.empty();
    } else {
        for (std::size_t i = 1; i < offered.size() && !flagPastePossible; ++i)
            flagPastePossible = offered[i];
    }
    return flagPastePossible;
}

bool wxZovuDiridadaClipBoard::getFlagPastePossible(
    zovuDiridadaWidgetVirtual::window_type type) const
{
    if (type == zovuDiridadaWidgetVirtual::unclear || type == zovuDiridadaWidgetVirtual::plot3d)
        return false;
    return flagPastePossible;
}

// ---- drag texts ----------------------------------------------------------------------------------

bool wxZovuDiridadaClipBoard::createDndCurveListString(unsigned first, unsigned instanceId)
{
    if (!flagUseCurveListText)
        return false;
    return dragCurveList.createDndCurveListString(first, dragString, flagWaveformExpression,
                                                  flagOneBasedIndices, this, instanceId);
}

bool wxZovuDiridadaClipBoard::createDndXmlStringFromEntries(unsigned instanceId)
{
    dragString.clear();
    if (flagWaveformExpression)
        return writeExpressionFromEntries();

    cCurveFileExporterCommonOptions writer;
    writer.mInstanceId = instanceId;
    const cCurveFileExporterCommonOptions::default_orders orders(clipboardPermutations.begin(),
                                                                 clipboardPermutations.end());
    std::ostringstream out;
    writer.printXmlHeader(out);
    for (const cClipBoardEntry& entry : dragEntries) {
        const qv3::cPostProcessCurveDescription& curve = entry.description.reference;
        // The writer gives no element for such a curve: its closing tag is left out too.
        if (curve.getCurvePtr() == nullptr)
            continue;
        writer.printXmlVar(out, &curve, orders);
        for (const cAnnotation& annotation : entry.annotations)
            out << annotation.createDndXmlString() << '\n';
        writer.printXmlVarFooter(out);
    }
    writer.printXmlFooter(out);
    dragString = out.str();
    return true;
}

bool wxZovuDiridadaClipBoard::writeExpressionFromEntries()
{
    const unsigned offset = flagOneBasedIndices ? 1 : 0;
    const auto list = [offset](const std::vector<unsigned>& values) {
        return cCurveFileExporterCommonOptions::vectorToString(values, offset);
    };
    for (const cClipBoardEntry& entry : dragEntries) {
        const qv3::cPostProcessCurveDescription& curve = entry.description.reference;
        if (curve.getCurvePtr() == nullptr)
            continue;
        const cSection& section = *curve.section;
        const std::string name = section.completeName(false);
        if (!wxListOfCurveDescriptions::checkNameCanBeQuoted(name))
            continue;
        std::string text = "waveform(\"" + name + "\", " +
                           std::to_string(static_cast<unsigned long long>(curve.curveIndex) + 1);
        const std::vector<unsigned>& cut = curve.sweepMatrixIndices;
        if (curve.checkIsSweepMatrixVariable() && !cut.empty()) {
            // The order of the sweep variables: the curve's own, else the one its table
            // copied, else the section's (the x axis last) for a cut of every sweep variable.
            std::vector<unsigned> order;
            const auto copied = clipboardPermutations.find(curve.section);
            if (curve.sweepVariableIndices.size() == cut.size()) {
                order = curve.sweepVariableIndices;
            } else if (copied != clipboardPermutations.end()) {
                order = copied->second;
            } else if (cut.size() == section.mSweepVariables.size()) {
                for (unsigned i = 0; i < cut.size(); ++i)
                    order.push_back(i);
            }
            if (!order.empty())
                text += ", " + list(order) + ", " + list(cut);
        }
        dragString = text + ")";
        return true;
    }
    return true;
}

bool wxZovuDiridadaClipBoard::generationExternalDragString(unsigned instanceId)
{
    if (dragStringCallback == nullptr || flagWaveformExpression)
        return false;
    dragString.clear();
    if (!flagUseCurveListText || !dragCurveList.createDndCurveListString(
                                     1, dragString, false, flagOneBasedIndices, this, instanceId))
        static_cast<void>(createDndXmlStringFromEntries(instanceId));  // always true
    if (dragString.empty())
        return false;
    const char* converted = dragStringCallback(dragStringUserData, dragString.c_str());
    if (converted == nullptr) {
        dragString.clear();
        return false;
    }
    // The host may answer with the text it was given.
    std::string text(converted);
    dragString.swap(text);
    return true;
}

void wxZovuDiridadaClipBoard::defineDragStringGeneration(
    void* userData, zovuDiridadaClipBoard::drag_string_callback callback)
{
    dragStringUserData = userData;
    dragStringCallback = callback;
}

bool wxZovuDiridadaClipBoard::checkIfExportStringHasBeenGenerated() const
{
    return !dragString.empty();
}

// ---- the outcome of a drop ---------------------------------------------------------------------

bool wxZovuDiridadaClipBoard::checkDropRefusedBy(const void* receiver) const
{
    return flagDropOnSourceOnly && receiver != dragSourceTable;
}

std::vector<const zovuDiridadaClipBoard::cClipBoardEntry*>
wxZovuDiridadaClipBoard::getMovedDragEntries() const
{
    std::vector<const cClipBoardEntry*> moved;
    if (!flagDragCutOperation || !(flagDropAccepted || flagDropPartlyAccepted))
        return moved;
    for (const cClipBoardEntry& entry : dragEntries)
        if (flagDropAccepted || entry.flagOperationAccepted)
            moved.push_back(&entry);
    return moved;
}

// ---- forgetting ----------------------------------------------------------------------------------

void wxZovuDiridadaClipBoard::closeAllThatIsMarked()
{
    closeAllThatIsMarked(clipboardEntries);
    closeAllThatIsMarked(dragEntries);
    dragCurveList.closeAllThatIsMarked();
}

void wxZovuDiridadaClipBoard::closeAllThatIsMarked(std::list<cClipBoardEntry>& entries)
{
    entries.remove_if([](const cClipBoardEntry& entry) {
        return entry.description.reference.checkIsMarkedForClosing();
    });
}

void wxZovuDiridadaClipBoard::clear()
{
    clipboardEntries.clear();
    flagCutOperation = false;
    clipboardPermutations.clear();
}

void wxZovuDiridadaClipBoard::clearDragAndDrop()
{
    dragCurveList.clear();
    dragEntries.clear();
    dragString.clear();
    flagDragCutOperation = false;
    flagDropAccepted = false;
    flagDeliveredAsFileNames = false;
    flagDropPartlyAccepted = false;
    flagUseReceiverConversion = true;
    dragSourceTable = nullptr;
    flagDropOnSourceOnly = false;
    dragPermutations.clear();
    flagUseCurveListText = false;
    flagPlotInActiveOrOtherWindow = false;
    flagPlotInCurrentPage = false;
    flagPlotIntoPage = false;
    plotPageIndex = -1;
    plotPageName.clear();
    dropPlotName.clear();
    flagWaveformExpression = false;
    flagOneBasedIndices = false;
}
