#include "gui/wave_reader/zovu_diridada_widget/browser/zovu_diridada_browser_row.h"

#include <utility>

#include "wave_parser/curves/model/curve_plot_data_section.h"

namespace zovuDiridadaBrowserTreeGrid
{

const char* browser_row_type_to_string(int type)
{
    switch (type) {
    case row_undefined:
        return "undefined";
    case row_dots:
        return "dots";
    case row_file_name:
        return "file name";
    case row_section_file_name:
        return "section file name";
    case row_section_name:
        return "section name";
    case row_analysis_type:
        return "analysis type";
    case row_alter_index:
        return "alter index";
    case row_step_index:
        return "step index";
    case row_additional_index:
        return "additional index";
    case row_sweep_value:
        return "sweep value";
    case row_instance:
        return "instance";
    case row_curve_name:
        return "curve name";
    default:
        return "";
    }
}

// ---- wxBrowserRow --------------------------------------------------------------------------

wxBrowserRow::wxBrowserRow(std::vector<unsigned> sweepIndices, browser_row_type type, void* data,
                           int expanderIndex, std::string value, int curveIndex)
    : mSweepIndices(std::move(sweepIndices)), mType(type), mData(data),
      mExpanderIndex(expanderIndex), mValue(std::move(value)), mCurveIndex(curveIndex)
{}

bool wxBrowserRow::checkDefinesSection(qv3::cCurvePlotDataSection*& section) const
{
    section = nullptr;
    if (mData == nullptr || checkIsFileType()) {
        return false;
    }
    section = static_cast<qv3::cCurvePlotDataSection*>(mData);
    return true;
}

bool wxBrowserRow::checkIsFileType() const
{
    return mType == row_file_name || mType == row_section_file_name;
}

bool wxBrowserRow::checkDefinesFile(qv3::cFileDbSupport*& file) const
{
    file = nullptr;
    if (mData == nullptr) {
        return false;
    }
    if (mType == row_file_name) {
        file = static_cast<qv3::cFileDbSupport*>(mData);
        return true;
    }
    if (mType == row_section_file_name) {
        file = static_cast<qv3::cCurvePlotDataSection*>(mData)->mDbSupport;
        return file != nullptr;
    }
    return false;
}

bool wxBrowserRow::checkDefinesCurve(qv3::cCurvePlotDataSection*& section, int& curveIndex) const
{
    curveIndex = -1;
    section = nullptr;
    if (mType == row_file_name || mData == nullptr) {
        return false;
    }
    section = static_cast<qv3::cCurvePlotDataSection*>(mData);
    if (mCurveIndex < 0 || static_cast<size_t>(mCurveIndex) >= section->mVariables.size()) {
        return false;
    }
    curveIndex = mCurveIndex;
    return true;
}

bool wxBrowserRow::matches(const std::string& text, browser_row_type type, const void* object) const
{
    if (type == mType && text == mValue) {
        return true;
    }
    if (type != row_file_name) {
        return false;
    }
    if (mType == row_section_file_name) {
        return text == mValue;
    }
    if (mType == row_file_name) {
        return text == mValue || (object != nullptr && object == mData);
    }
    return false;
}

// ---- wxInsertOperationExpander --------------------------------------------------------------

void wxInsertOperationExpander::convertToExisting()
{
    if (mNewIndex == -1) {
        return;
    }
    mExistingIndex = mNewIndex;
    mExistingIsExpanded = mNewIsExpanded;
    mExistingHasDots = mNewHasDots;
    mNewIndex = -1;
    mNewIsExpanded = false;
    mNewHasDots = false;
}

// ---- wxInsertOperation: positions ---------------------------------------------------------------

void wxInsertOperation::setInsertRowAndExpander(unsigned row, unsigned expanderIndex,
                                                unsigned level)
{
    setInsertRow(row);
    mInsertExpanderIndex = expanderIndex;
    mCurrentExpanderIndex = expanderIndex;
    setInsertExpanderLevel(level);
}

void wxInsertOperation::setInsertRow(unsigned row)
{
    mInsertRowIndex = row;
    mCurrentRowIndex = row;
}

void wxInsertOperation::setInsertExpanderLevel(unsigned level)
{
    mInsertExpanderLevel = level;
    mCurrentExpanderLevel = level;
}

// ---- pushing -------------------------------------------------------------------------------------

void wxInsertOperation::pushExpander(const std::string& text, browser_row_type type)
{
    mNewRows.emplace_back(std::vector<unsigned>(), type, nullptr,
                          static_cast<int>(mCurrentExpanderIndex), text, -1);
    wxTreeGridExpander expander;
    expander.totalPermutedRow = mCurrentRowIndex;
    expander.level = mCurrentExpanderLevel;
    expander.nextIdentical = 0;
    expander.previousIdentical = mCurrentExpanderIndex;
    setNewExpanderByLevel(expander);
    mNewExpanders.push_back(expander);
    ++mCurrentExpanderIndex;
    ++mCurrentExpanderLevel;
    ++mCurrentRowIndex;
}

void wxInsertOperation::pushFileNameExpander(const std::string& text)
{
    pushExpander(text, row_file_name);
}

void wxInsertOperation::pushSectionNameExpander(const qv3::cCurvePlotDataSection& section)
{
    pushExpander(section.name(), row_section_name);
}

void wxInsertOperation::pushAnalysisTypeExpander(const qv3::cCurvePlotDataSection& section)
{
    pushExpander(section.analysisTypeString(), row_analysis_type);
}

void wxInsertOperation::pushAlterIndexExpander(const qv3::cCurvePlotDataSection& section)
{
    pushExpander("alter " + std::to_string(section.mAlterIndex), row_alter_index);
}

void wxInsertOperation::pushStepIndexExpander(const std::string& text)
{
    pushExpander(text, row_step_index);
}

void wxInsertOperation::pushAdditionalIndexExpander(const qv3::cCurvePlotDataSection& section)
{
    pushExpander("section (" + std::to_string(section.mAdditionalDifferentiatorIndex) + ")",
                 row_additional_index);
}

void wxInsertOperation::pushInstanceWithExpander(const std::string& text)
{
    pushExpander(text, row_instance);
}

void wxInsertOperation::pushCurveNameWithExpander(const std::string& text)
{
    pushExpander(text, row_curve_name);
}

void wxInsertOperation::pushCurve(const std::string& text, qv3::cCurvePlotDataSection* section,
                                  unsigned curveIndex)
{
    mNewRows.emplace_back(mCurrentSweepIndices, row_curve_name, section, -1, text,
                          static_cast<int>(curveIndex));
    ++mCurrentRowIndex;
}

bool wxInsertOperation::pushDots()
{
    if (getFlagHasDots()) {
        return false;
    }
    mNewRows.emplace_back(std::vector<unsigned>(), row_dots, nullptr, -1, "...", -1);
    setFlagHasDots(true);
    ++mCurrentRowIndex;
    return true;
}

void wxInsertOperation::pushRow(const wxBrowserRow& row)
{
    mNewRows.push_back(row);
    mNewRows.back().mExpanderIndex = -1;
    ++mCurrentRowIndex;
}

void wxInsertOperation::completeAndPopExpander()
{
    if (mCurrentExpanderLevel == 0) {
        return;
    }
    wxInsertOperationExpander* entry = levelEntry(mCurrentExpanderLevel - 1);
    wxTreeGridExpander* expander = entry != nullptr ? newExpander(entry->mNewIndex) : nullptr;
    if (expander != nullptr) {
        expander->nbRows = mCurrentRowIndex - expander->totalPermutedRow;
        const unsigned index = static_cast<unsigned>(entry->mNewIndex);
        if (expander->nbRows == 1 && index + 1 == mCurrentExpanderIndex &&
            index - mInsertExpanderIndex + 1 == mNewExpanders.size()) {
            // No row below its own: the expander goes, its row stays as a leaf and the
            // previous sibling becomes the last one of the level again.
            const unsigned previous = expander->previousIdentical;
            entry->clear();
            if (previous < index) {
                wxTreeGridExpander* sibling = newExpander(static_cast<int>(previous));
                if (sibling != nullptr) {
                    entry->mNewIndex = static_cast<int>(previous);
                    sibling->nextIdentical = 0;
                } else {
                    entry->mExistingIndex = static_cast<int>(previous);
                }
            }
            --mCurrentExpanderIndex;
            mNewExpanders.pop_back();
            mNewRows.back().mExpanderIndex = -1;
        }
    }
    --mCurrentExpanderLevel;
}

void wxInsertOperation::setCurveInformationOnLastRow()
{
    if (mCurrentSection == nullptr || mNewRows.empty()) {
        return;
    }
    wxBrowserRow& row = mNewRows.back();
    if (row.mType == row_file_name) {
        row.mType = row_section_file_name;
    }
    row.mData = mCurrentSection;
    row.mCurveIndex = static_cast<int>(mCurrentCurveIndex);
    row.mSweepIndices = mCurrentSweepIndices;
}

void wxInsertOperation::clearCurrentlyInsertedCurve()
{
    mCurrentSection = nullptr;
    mCurrentCurveIndex = 0;
    mCurrentSweepIndices.clear();
}

void wxInsertOperation::clear()
{
    mRootHasDots = false;
    mInsertExpanderIndex = 0;
    mInsertExpanderLevel = 0;
    mCurrentExpanderIndex = 0;
    mCurrentExpanderLevel = 0;
    mExpandersByLevel.clear();
    mInsertRowIndex = 0;
    mCurrentRowIndex = 0;
    mNewRows.clear();
    mNewExpanders.clear();
    clearCurrentlyInsertedCurve();
}

void wxInsertOperation::clearInserted()
{
    mNewRows.clear();
    mNewExpanders.clear();
    mCurrentCurveIndex = 0;
    for (wxInsertOperationExpander& entry : mExpandersByLevel) {
        entry.convertToExisting();
    }
    mCurrentExpanderLevel = mInsertExpanderLevel;
    mInsertExpanderIndex = mCurrentExpanderIndex;
    mInsertRowIndex = mCurrentRowIndex;
}

// ---- level queries -------------------------------------------------------------------------------

wxInsertOperationExpander* wxInsertOperation::levelEntry(unsigned level)
{
    return level < mExpandersByLevel.size() ? &mExpandersByLevel[level] : nullptr;
}

const wxInsertOperationExpander* wxInsertOperation::levelEntry(unsigned level) const
{
    return level < mExpandersByLevel.size() ? &mExpandersByLevel[level] : nullptr;
}

wxTreeGridExpander* wxInsertOperation::newExpander(int index)
{
    if (index < 0 || static_cast<unsigned>(index) < mInsertExpanderIndex) {
        return nullptr;
    }
    const size_t position = static_cast<unsigned>(index) - mInsertExpanderIndex;
    return position < mNewExpanders.size() ? &mNewExpanders[position] : nullptr;
}

const wxTreeGridExpander* wxInsertOperation::newExpander(int index) const
{
    return const_cast<wxInsertOperation*>(this)->newExpander(index);
}

bool wxInsertOperation::getFlagHasDots() const
{
    if (mCurrentExpanderLevel == 0) {
        return mRootHasDots;
    }
    return getFlagHasDots(mCurrentExpanderLevel - 1);
}

bool wxInsertOperation::getFlagHasDots(unsigned level) const
{
    const wxInsertOperationExpander* entry = levelEntry(level);
    return entry != nullptr ? entry->getHasDots() : mRootHasDots;
}

void wxInsertOperation::setFlagHasDots(bool flag)
{
    if (mCurrentExpanderLevel == 0) {
        mRootHasDots = flag;
        return;
    }
    wxInsertOperationExpander* entry = levelEntry(mCurrentExpanderLevel - 1);
    if (entry != nullptr) {
        entry->setHasDots(flag);
    }
}

bool wxInsertOperation::checkParentExpanderIsExpanded() const
{
    if (mCurrentExpanderLevel == 0) {
        return true;
    }
    const wxInsertOperationExpander* entry = levelEntry(mCurrentExpanderLevel - 1);
    return entry != nullptr && !entry->checkHasNew() && entry->mExistingIsExpanded;
}

bool wxInsertOperation::checkIfParentExpanderIsNew() const
{
    if (mCurrentExpanderLevel == 0) {
        return false;
    }
    const wxInsertOperationExpander* entry = levelEntry(mCurrentExpanderLevel - 1);
    return entry != nullptr && entry->checkHasNew();
}

int wxInsertOperation::getExistingParentExpanderIndex() const
{
    if (mCurrentExpanderLevel == 0) {
        return -1;
    }
    const wxInsertOperationExpander* entry = levelEntry(mCurrentExpanderLevel - 1);
    return entry != nullptr ? entry->mExistingIndex : -1;
}

// ---- level array steps ---------------------------------------------------------------------------

void wxInsertOperation::resizeExpanderArray(unsigned n)
{
    mExpandersByLevel.resize(n);
}

void wxInsertOperation::defineExistingSibling(unsigned index)
{
    resizeExpanderArray(mCurrentExpanderLevel + 1);
    wxInsertOperationExpander& entry = mExpandersByLevel[mCurrentExpanderLevel];
    entry.mExistingIndex = static_cast<int>(index);
    entry.mNewIndex = -1;
}

void wxInsertOperation::setExistingExpandersByLevel(unsigned index, unsigned level, bool expanded)
{
    setInsertExpanderLevel(level + 1);
    resizeExpanderArray(level + 1);
    if (level > 0 && !mExpandersByLevel[level - 1].mExistingIsExpanded) {
        expanded = false;
    }
    wxInsertOperationExpander& entry = mExpandersByLevel[level];
    entry.clear();
    entry.mExistingIndex = static_cast<int>(index);
    entry.mExistingIsExpanded = expanded;
}

void wxInsertOperation::setNewExpanderByLevel(wxTreeGridExpander& expander)
{
    resizeExpanderArray(mCurrentExpanderLevel + 1);
    wxInsertOperationExpander& entry = mExpandersByLevel[mCurrentExpanderLevel];
    entry.mNewHasDots = false;
    if (entry.mNewIndex >= 0) {
        expander.previousIdentical = static_cast<unsigned>(entry.mNewIndex);
        wxTreeGridExpander* previous = newExpander(entry.mNewIndex);
        if (previous != nullptr) {
            previous->nextIdentical = mCurrentExpanderIndex;
        }
    } else if (entry.mExistingIndex >= 0) {
        expander.previousIdentical = static_cast<unsigned>(entry.mExistingIndex);
    }
    entry.mNewIndex = static_cast<int>(mCurrentExpanderIndex);
}

}  // namespace zovuDiridadaBrowserTreeGrid
