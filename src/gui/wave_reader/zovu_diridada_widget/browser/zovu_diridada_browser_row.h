// The rows of the data browser's tree and the insert operation through which every change of
// the tree is built: new rows and expanders are pushed in final order while the building
// descends and climbs the levels, then inserted into the tree in one step.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/tree_grid/tree_grid_expander_handler.h"

namespace qv3
{
class cCurvePlotDataSection;
class cFileDbSupport;
class cQvLogger;
}  // namespace qv3

namespace zovuDiridadaBrowserTreeGrid
{

// Kind of a browser row; the numbers are used as such throughout the browser.
enum browser_row_type : int
{
    row_undefined = 0,
    row_dots = 1,               // "...": children left out by the filter rules
    row_file_name = 2,          // bound to a qv3::cFileDbSupport (or unbound while built)
    row_section_file_name = 3,  // file-name row bound to the section that created it
    row_section_name = 4,
    row_analysis_type = 5,
    row_alter_index = 6,
    row_step_index = 7,  // run index or run-parameter values
    row_additional_index = 10,
    row_sweep_value = 11,
    row_instance = 12,    // node of a section's curve hierarchy
    row_curve_name = 13,  // a curve, leaf or head of lower levels
};
// "file name", ...; "" for numbers without a kind.
const char* browser_row_type_to_string(int type);

// One row of the tree, copied by value. mData is a qv3::cFileDbSupport for kind 2 and a
// qv3::cCurvePlotDataSection for every other kind; not owned.
class wxBrowserRow
{
public:
    wxBrowserRow() = default;
    wxBrowserRow(std::vector<unsigned> sweepIndices, browser_row_type type, void* data,
                 int expanderIndex, std::string value, int curveIndex);

    // Bound and neither kind 2 nor 3: true and the section; otherwise false and null.
    bool checkDefinesSection(qv3::cCurvePlotDataSection*& section) const;
    bool checkIsFileType() const;
    // Bound kind 2: its file; bound kind 3: its section's file; otherwise false and null.
    bool checkDefinesFile(qv3::cFileDbSupport*& file) const;
    // Not kind 2, bound, and mCurveIndex one of the section's curves: true. Otherwise false
    // with curveIndex -1 (section may hold the bound section).
    bool checkDefinesCurve(qv3::cCurvePlotDataSection*& section, int& curveIndex) const;
    // Same kind and text (exact); for a file query (kind 2) also a kind-3 row of that text,
    // or a kind-2 row bound to object.
    bool matches(const std::string& text, browser_row_type type, const void* object) const;
    std::string getValue() const { return mValue; }

    // Sweep indices of the curve cut the row stands for; empty for rows of no curve.
    std::vector<unsigned> mSweepIndices;
    browser_row_type mType = row_undefined;
    void* mData = nullptr;
    // The expander this row heads; -1 for none.
    int mExpanderIndex = -1;
    std::string mValue;
    // Index in the section's curves; -1 for none.
    int mCurveIndex = -1;
};

// The state of one level of an insert operation: the existing expander known there and the
// newest expander the operation made there. The new side counts when mNewIndex >= 0.
class wxInsertOperationExpander
{
public:
    void clear() { *this = wxInsertOperationExpander(); }
    // The new expander becomes the existing one (after insertion); nothing without one.
    void convertToExisting();
    bool checkHasNew() const { return mNewIndex >= 0; }
    bool getHasDots() const { return checkHasNew() ? mNewHasDots : mExistingHasDots; }
    void setHasDots(bool flag) { (checkHasNew() ? mNewHasDots : mExistingHasDots) = flag; }

    int mExistingIndex = -1;
    int mNewIndex = -1;
    // The existing expander and all its known ancestors are expanded.
    bool mExistingIsExpanded = false;
    bool mNewIsExpanded = false;
    bool mExistingHasDots = false;
    bool mNewHasDots = false;
};

// One batch of new rows and expanders, positioned in the tree and built in final order: new
// rows and expanders carry the indices they will have once inserted. Positioning, the
// searches and the insertion itself are the tree's (wxZovuDiridadaBrowserTreeGrid), which
// owns the rows and expanders. A local object of one building pass; GUI thread only.
class wxInsertOperation
{
public:
    explicit wxInsertOperation(qv3::cQvLogger& logger) : mLogger(logger) {}

    void setInsertRowAndExpander(unsigned row, unsigned expanderIndex, unsigned level);
    void setInsertRow(unsigned row);
    void setInsertExpanderLevel(unsigned level);

    // An expander row of that kind, one level down from here.
    void pushExpander(const std::string& text, browser_row_type type);
    void pushFileNameExpander(const std::string& text);
    void pushSectionNameExpander(const qv3::cCurvePlotDataSection& section);
    void pushAnalysisTypeExpander(const qv3::cCurvePlotDataSection& section);
    void pushAlterIndexExpander(const qv3::cCurvePlotDataSection& section);
    void pushStepIndexExpander(const std::string& text);
    void pushAdditionalIndexExpander(const qv3::cCurvePlotDataSection& section);
    void pushInstanceWithExpander(const std::string& text);
    void pushCurveNameWithExpander(const std::string& text);
    // A leaf curve row with the current sweep indices.
    void pushCurve(const std::string& text, qv3::cCurvePlotDataSection* section,
                   unsigned curveIndex);
    // The "..." row of the current parent unless it has one; true when pushed.
    bool pushDots();
    // A plain row (no expander, no level change): the lone file-name row of a file.
    void pushRow(const wxBrowserRow& row);
    // Closes the current level; an expander with no row below its own is dropped and its
    // row stays as a leaf.
    void completeAndPopExpander();
    // Binds the last new row to the curve being placed.
    void setCurveInformationOnLastRow();
    void clearCurrentlyInsertedCurve();
    // Back to the constructed state.
    void clear();
    // Drops the new rows and expanders (inserted or discarded) and goes on from the place
    // reached.
    void clearInserted();

    // ---- the parent of the next row (the entry at level mCurrentExpanderLevel - 1) --------
    bool getFlagHasDots() const;
    bool getFlagHasDots(unsigned level) const;
    void setFlagHasDots(bool flag);
    bool checkParentExpanderIsExpanded() const;
    bool checkIfParentExpanderIsNew() const;
    int getExistingParentExpanderIndex() const;
    // The entry of that level; null when missing.
    wxInsertOperationExpander* levelEntry(unsigned level);
    const wxInsertOperationExpander* levelEntry(unsigned level) const;
    // The new expander an index designates; null when it is none of this operation's.
    wxTreeGridExpander* newExpander(int index);
    const wxTreeGridExpander* newExpander(int index) const;

    // ---- level array steps -------------------------------------------------------------
    void resizeExpanderArray(unsigned n);
    void defineExistingSibling(unsigned index);
    void setExistingExpandersByLevel(unsigned index, unsigned level, bool expanded);
    void setNewExpanderByLevel(wxTreeGridExpander& expander);

    bool mRootHasDots = false;
    qv3::cQvLogger& mLogger;
    unsigned mInsertExpanderIndex = 0;
    unsigned mInsertExpanderLevel = 0;
    unsigned mCurrentExpanderIndex = 0;
    unsigned mCurrentExpanderLevel = 0;
    std::vector<wxInsertOperationExpander> mExpandersByLevel;
    unsigned mInsertRowIndex = 0;
    unsigned mCurrentRowIndex = 0;
    std::vector<wxBrowserRow> mNewRows;
    std::vector<wxTreeGridExpander> mNewExpanders;
    qv3::cCurvePlotDataSection* mCurrentSection = nullptr;
    unsigned mCurrentCurveIndex = 0;
    std::vector<unsigned> mCurrentSweepIndices;
};

// An expanded item remembered across a rebuild: its row's text, its level and, for a file
// row, the browser's serial of its file (0 for none).
struct wxExpanderStatus
{
    std::string mValue;
    unsigned mLevel = 0;
    std::uint64_t mFileSerial = 0;
};

}  // namespace zovuDiridadaBrowserTreeGrid
