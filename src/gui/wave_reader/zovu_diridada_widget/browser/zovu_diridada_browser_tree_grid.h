// wxZovuDiridadaBrowserTreeGrid: the data browser's tree of open files, sections, run and
// sweep levels, name hierarchies and curves, arranged by the browser's group priorities and
// filter rules; a tree grid that is its own model.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "gui/wave_reader/zovu_diridada_widget/browser/zovu_diridada_browser_row.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/refused_drag_and_drop_effect.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_configuration.h"
#include "gui/widgets/tree_grid/tree_grid_impl.h"
#include "gui/widgets/tree_grid/tree_grid_virtual.h"

class wxZovuDiridadaWidgetVirtual;

namespace qv3
{
class cCurvePlotDataCurveHierarchy;
class cCurvePlotDataFile;
class cCurvePlotDataSection;
class cFileDbSupport;
}  // namespace qv3

// The tree is never edited in place: a building pass appends the sections not shown yet, in
// batches (zovuDiridadaBrowserTreeGrid::wxInsertOperation), and the rebuilds clear it and
// run one pass, keeping the expanded items and the scroll offset. A pass holds the data
// container's mutex while it reads sections and loads sweep values. Shown sections are
// recorded by section id, shown files by a serial the browser gives each file record it
// shows (never by address, which a new record may reuse). The owner clears the tree when it
// clears the container, whose section ids then start again. GUI thread only.
class wxZovuDiridadaBrowserTreeGrid : public wxTreeGridVirtual,
                                      public wxTreeGridImpl,
                                      public wxRefusedDragAndDropEffect
{
public:
    using wxBrowserRow = zovuDiridadaBrowserTreeGrid::wxBrowserRow;
    using wxInsertOperation = zovuDiridadaBrowserTreeGrid::wxInsertOperation;
    using wxExpanderStatus = zovuDiridadaBrowserTreeGrid::wxExpanderStatus;
    using browser_row_type = zovuDiridadaBrowserTreeGrid::browser_row_type;
    using cSection = qv3::cCurvePlotDataSection;
    using cNode = qv3::cCurvePlotDataCurveHierarchy;

    // An empty tree; the side panel fills it.
    wxZovuDiridadaBrowserTreeGrid(gtkQvWidget* parent, wxZovuDiridadaConfiguration& configuration,
                                  wxZovuDiridadaWidgetVirtual& receiver,
                                  qv3::cCurvePlotDataFile& dataFile);
    ~wxZovuDiridadaBrowserTreeGrid() override;

    // ---- entry points of the side panel ------------------------------------------------------
    void clear() { clearBrowser(); }
    void clearBrowser();
    // Adds what is new and keeps what is shown.
    void appendNewSections();
    // Clear and rebuild, keeping the expanded items and the scroll offset.
    void cleanUpdate();
    void updateAfterReload();
    // The rebuild when the file is marked to close (true); false and nothing done otherwise.
    bool closeDbSupport(qv3::cFileDbSupport& file);
    // The instance path of an instance row, top down joined by "."; false for a row outside
    // the tree. With full hierarchical names the row's own text.
    bool createHierarchicalInstanceName(unsigned row, std::string& name) const;
    // Takes "Use full hierarchical curve names", "Parameters for multiple runs" and the
    // browser font; rebuilds when either setting changed.
    void configurationChanged();
    // When the tree was built since: adds the open data's sweep variables to the browser
    // settings and answers true.
    bool updateBrowserConfiguration();
    // Widens the only column to the data area (never narrows it).
    void maximizeDataWindowColSize();
    void copyExpanderStatus();
    void recoverExpanderStatus();

    // ---- rows ---------------------------------------------------------------------------------
    const std::vector<wxBrowserRow>& getRows() const { return mRows; }
    const wxBrowserRow* getBrowserRow(unsigned row) const
    {
        return row < mRows.size() ? &mRows[row] : nullptr;
    }
    // The rows as text, one a line: two blanks per level, "+ " or "- " before the head of a
    // collapsed or expanded expander, the text and " [kind]". For tests and diagnostics.
    std::string dumpRows() const;
    bool checkSectionIsShown(const cSection& section) const;
    bool checkFileIsShown(const qv3::cFileDbSupport& file) const;

    // ---- model --------------------------------------------------------------------------------
    unsigned treeGridVirtualGetNumberOfColumns() const override { return 1; }
    unsigned treeGridVirtualGetNumberOfRows() const override
    {
        return static_cast<unsigned>(mRows.size());
    }
    qv3::cQvString treeGridVirtualGetColHeaderLabel(unsigned) const override { return {}; }
    qv3::cQvString treeGridVirtualGetRowHeaderLabel(unsigned) override { return {}; }
    qv3::cQvString treeGridVirtualGetValue(unsigned column, unsigned row) override;
    bool treeGridVirtualGetDefaultExpanded() const override { return false; }
    bool treeGridVirtualGetGridUsesExpanders() const override { return true; }
    void treeGridVirtualElementSelected(unsigned, unsigned, bool) override {}
    void treeGridVirtualElementDeselected(unsigned, unsigned, bool) override {}
    void treeGridVirtualRowSelected(unsigned, bool) override {}
    void treeGridVirtualRowDeselected(unsigned, bool) override {}
    void treeGridVirtualColumnsWereResizedByUser() override { mColumnsResizedByUser = true; }
    void refusedDragAndDropEffectVirtualSignalEffectIsComplete() override {}
    void on_size(int width, int height) override;

    // ---- building (zovu_diridada_browser_tree_building.cpp) ------------------------------------
    void appendNewSectionsImpl();
    void replaceSectionInRootItem(wxInsertOperation& operation, cSection& section);
    void replaceSectionInRootItemImpl(unsigned position, wxInsertOperation& operation,
                                      cSection& section);
    void createTreeToInsertReplaceOrAppend(unsigned position, wxInsertOperation& operation,
                                           cSection& section);
    unsigned createStepIndexExpanders(wxInsertOperation& operation, cSection& section,
                                      bool& filtered);
    bool findItemForStepIndex(wxInsertOperation& operation, cSection& section, bool& filtered);
    // The run levels of a section, one text each (one level in modes 0 to 2, a level per run
    // parameter in the hierarchy mode), passed to visit until it returns false. A level the
    // filter rules leave out ends the walk with a "..." row and filtered set. True when the
    // walk reached the end.
    bool walkStepIndexTexts(wxInsertOperation& operation, const cSection& section, bool& filtered,
                            const std::function<bool(const std::string&)>& visit);
    // The run-index item text of modes 0 to 2.
    std::string stepIndexText(const cSection& section) const;
    bool findItemForFile(wxInsertOperation& operation, qv3::cFileDbSupport* file);
    bool findItemForFile(wxInsertOperation& operation, qv3::cFileDbSupport* file,
                         const std::string& text);
    bool findItemForSectionName(wxInsertOperation& operation, const cSection& section);
    bool findItemForAnalysisType(wxInsertOperation& operation, const cSection& section);
    bool findItemForAlterIndex(wxInsertOperation& operation, const cSection& section);
    bool findItemForAdditionalIndex(wxInsertOperation& operation, const cSection& section);
    bool findItemForInstanceName(wxInsertOperation& operation, const std::string& text);
    bool findItemForCurveName(wxInsertOperation& operation, const std::string& text);
    void createSweepVariables(unsigned position, wxInsertOperation& operation, cSection& section);
    void replaceSweepVariables(unsigned position, wxInsertOperation& operation, cSection& section);
    // Both: sweep variables ordered and loaded, then the recursion creating or replacing rows.
    void startSweepVariables(bool create, unsigned position, wxInsertOperation& operation,
                             cSection& section);
    void createSweepVariablesRecursion(bool create, unsigned depth, unsigned position,
                                       wxInsertOperation& operation, cSection& section);
    void addDataSectionCurvesAtLowestLevel(wxInsertOperation& operation, cSection& section);
    void addHierarchicalDataSection(wxInsertOperation& operation, cSection& section,
                                    const cNode& node);
    void createTreeToInsertReplaceOrAppendAllCurves(unsigned position, wxInsertOperation& operation,
                                                    cSection& section);
    void createTreeToInsertReplaceOrAppendAllCurvesImpl(unsigned position,
                                                        wxInsertOperation& operation,
                                                        cSection& section, unsigned curveIndex,
                                                        const std::string& prefix, size_t length);
    void createTreeToInsertReplaceOrAppendAllCurvesInHierarchicalDataSection(
        unsigned position, wxInsertOperation& operation, cSection& section, const cNode& node);
    void replaceAllCurvesInRootItem(unsigned position, wxInsertOperation& operation,
                                    cSection& section);
    bool replaceAllCurvesInRootItemImpl(unsigned position, wxInsertOperation& operation,
                                        cSection& section, unsigned curveIndex,
                                        const std::string& prefix, size_t length);
    void replaceAllCurvesInHierarchicalDataSection(unsigned position, wxInsertOperation& operation,
                                                   cSection& section, const cNode& node);
    void computeRunParameterPermutationArray(const cSection& section);
    void computeSweepVariablesPermutationArray(const cSection& section, bool force);
    // name less the first occurrence of the lower-case prefix and the one separator after
    // it; an indexed instance ("[" after the prefix) keeps its last level. A name that ends
    // inside the cut keeps what lies before the occurrence.
    static std::string simplifyCurveName(const std::string& name, const std::string& prefix,
                                         size_t skip);
    // No level after the priority position is used by the section (sweepAlwaysUsed: the
    // level in question is a sweep variable's, so a later sweep level always counts).
    bool checkIfLowestUsedPriority(unsigned position, const cSection& section,
                                   bool sweepAlwaysUsed) const;
    bool checkIfFileNameIsHighestUsedPriority(const cSection& section) const;

    // ---- insertion (zovu_diridada_browser_tree_insert.cpp) ---------------------------------------
    bool findExistingItem(wxInsertOperation& operation, const std::string& text,
                          browser_row_type type, const void* object);
    // The expander found, or null; position is left at the last expander visited.
    const wxTreeGridExpander* findExpanderInSiblings(unsigned& position, unsigned level,
                                                     const std::string& text, browser_row_type type,
                                                     const void* object) const;
    bool findExpanderInSiblingsAndDefineInsertPosition(wxInsertOperation& operation, unsigned start,
                                                       unsigned level, const std::string& text,
                                                       browser_row_type type, const void* object);
    const wxTreeGridExpander* findLastChildExpander(unsigned& position, unsigned level) const;
    int getExistingParentExpanderFirstRowIndex(const wxInsertOperation& operation) const;
    void fixInsertRow(wxInsertOperation& operation);
    void fixInsertRowForExistingExpanders(wxInsertOperation& operation);
    void executeInsertOperator(wxInsertOperation& operation);
    void insertRowsAndExpanders(wxInsertOperation& operation);
    void insertNewRows(wxInsertOperation& operation);
    void insertNewExpanders(wxInsertOperation& operation);
    // The visible rows the batch added (0 below a collapsed or unknown parent), also added to
    // the grid's displayed row count.
    unsigned updateEffectiveNbOfRows(wxInsertOperation& operation);

    // ---- members --------------------------------------------------------------------------------
    wxZovuDiridadaConfiguration& mConfiguration;
    wxZovuDiridadaWidgetVirtual& mZovuDiridadaVirtual;
    qv3::cCurvePlotDataFile& mDataFile;
    unsigned mContextRow = static_cast<unsigned>(-1);
    unsigned mContextExpander = static_cast<unsigned>(-1);
    // Section ids (mSectionId) of the sections placed in the tree.
    std::set<std::uint32_t> mShownSections;
    // Serials (mFileSerials) of the files shown by a lone file-name row.
    std::set<std::uint64_t> mShownFiles;
    bool mColumnsResizedByUser = false;
    std::vector<unsigned> mRunParameterPermutation;
    std::vector<unsigned> mSweepVariablePermutation;
    std::vector<unsigned> mRunParameterPriorities;
    std::vector<unsigned> mSweepVariablePriorities;
    std::vector<wxBrowserRow> mRows;
    std::vector<wxExpanderStatus> mExpanderStatus;
    int mSavedViewStartX = 0;
    int mSavedViewStartY = 0;
    bool mDragIconSingle = false;
    int mDragStartX = 0;
    int mDragStartY = 0;
    bool mForwardSelection = true;
    bool mUseFullHierarchicalNames = false;
    zovuDiridadaConfiguration::browser_parameter_type mParameterType =
        zovuDiridadaConfiguration::browser_run_indices;
    bool mBrowserConfigurationOutdated = true;
    bool mRightButtonDrag = false;

private:
    // The file's serial, given on first request; 0 for null.
    std::uint64_t fileSerial(const qv3::cFileDbSupport* file);
    // Forgets the serials of records the container no longer holds.
    void forgetClosedFiles();
    // The serial of a row's file (kind 2 or 3); 0 for none.
    std::uint64_t rowFileSerial(const wxBrowserRow& row);
    // The text of a curve row: full or shortened against the prefix, "curve N" when empty.
    std::string curveText(const cSection& section, unsigned curveIndex, const std::string& prefix,
                          size_t length) const;
    std::string instanceText(const cNode& node, const std::string& parentPrefix,
                             size_t parentLength) const;
    // The level at a priority position is used by the section (sweepAlwaysUsed: a sweep level
    // counts whenever it exists in the list).
    bool checkPriorityIsUsed(std::uint32_t priority, const cSection& section,
                             bool sweepAlwaysUsed) const;
    void rebuildKeepingExpanders();

    std::map<const qv3::cFileDbSupport*, std::uint64_t> mFileSerials;
    std::uint64_t mNextFileSerial = 1;
};
