#include "gui/wave_reader/zovu_diridada_widget/browser/zovu_diridada_browser_tree_grid.h"

#include <algorithm>
#include <sstream>
#include <unordered_map>
#include <utility>

#include "base/threads/qv_scoped_lock.h"
#include "gui/widgets/tree_grid/tree_grid_row_filtering.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"

namespace
{

// Records of one (level, text) or (level, file serial) key, in record order.
struct cBrowserStatusKeyHash
{
    size_t operator()(const std::pair<unsigned, std::string>& key) const
    {
        return std::hash<std::string>()(key.second) * 31u + key.first;
    }
    size_t operator()(const std::pair<unsigned, std::uint64_t>& key) const
    {
        return std::hash<std::uint64_t>()(key.second) * 31u + key.first;
    }
};

// The first record index at or after k in a sorted list; -1 as unsigned for none.
unsigned browserFirstStatusAtOrAfter(const std::vector<unsigned>* list, unsigned k)
{
    if (list == nullptr) {
        return static_cast<unsigned>(-1);
    }
    const auto found = std::lower_bound(list->begin(), list->end(), k);
    return found == list->end() ? static_cast<unsigned>(-1) : *found;
}

}  // namespace

wxZovuDiridadaBrowserTreeGrid::wxZovuDiridadaBrowserTreeGrid(
    gtkQvWidget* parent, wxZovuDiridadaConfiguration& configuration,
    wxZovuDiridadaWidgetVirtual& receiver, qv3::cCurvePlotDataFile& dataFile)
    : wxTreeGridVirtual(), wxTreeGridImpl(parent, *this, 0, 0, 100, 100),
      mConfiguration(configuration), mZovuDiridadaVirtual(receiver), mDataFile(dataFile)
{
    setWidgetLabel("wxZovuDiridadaBrowserTreeGrid");
    // One column of indented, collapsible rows without headers; the rows keep the order
    // the building gave them.
    setEnableRowHeader(false);
    setEnableColHeader(false);
    enableLevelDependentSorting(std::string(), std::string());
    rowSuppression = false;
    multiLevelMode = true;
    showGridLines = false;
    showColLines = false;
    columnsCanBeMoved = false;
    columnOrderMenu = false;
    colMenuForAllColumns = false;
    sortingEnabled = false;
    mColumnsResizedByUser = false;
    mForwardSelection = true;
    mUseFullHierarchicalNames = false;
    mParameterType = zovuDiridadaConfiguration::browser_run_indices;
    configurationChanged();
    clearBrowser();
    removeScrollBars(true, false);
    mBrowserConfigurationOutdated = true;
    mRightButtonDrag = false;
}

wxZovuDiridadaBrowserTreeGrid::~wxZovuDiridadaBrowserTreeGrid() = default;

// ---- emptying and rebuilding ------------------------------------------------------------------

void wxZovuDiridadaBrowserTreeGrid::clearBrowser()
{
    mContextRow = static_cast<unsigned>(-1);
    mContextExpander = static_cast<unsigned>(-1);
    mShownSections.clear();
    mShownFiles.clear();
    mRunParameterPermutation.clear();
    mSweepVariablePermutation.clear();
    mRunParameterPriorities.clear();
    mSweepVariablePriorities.clear();
    mRows.clear();
    mConfiguration.browserSweepOrderCache.clear();
    wxTreeGridExpanderHandler::clear();
    clearVisibleToTotalPermutedRowIndexMap();
    dataChanged(false, false);
    maximizeDataWindowColSize();
    mBrowserConfigurationOutdated = true;
}

void wxZovuDiridadaBrowserTreeGrid::appendNewSections()
{
    appendNewSectionsImpl();
}

void wxZovuDiridadaBrowserTreeGrid::rebuildKeepingExpanders()
{
    copyExpanderStatus();
    clearBrowser();
    appendNewSectionsImpl();
    recoverExpanderStatus();
}

void wxZovuDiridadaBrowserTreeGrid::cleanUpdate()
{
    rebuildKeepingExpanders();
}

void wxZovuDiridadaBrowserTreeGrid::updateAfterReload()
{
    rebuildKeepingExpanders();
}

bool wxZovuDiridadaBrowserTreeGrid::closeDbSupport(qv3::cFileDbSupport& file)
{
    if (!file.mFlagMarked) {
        return false;
    }
    rebuildKeepingExpanders();
    // The record goes after this call: its address may come back with another file.
    mFileSerials.erase(&file);
    return true;
}

// ---- file serials --------------------------------------------------------------------------------

std::uint64_t wxZovuDiridadaBrowserTreeGrid::fileSerial(const qv3::cFileDbSupport* file)
{
    if (file == nullptr) {
        return 0;
    }
    const auto inserted = mFileSerials.emplace(file, mNextFileSerial);
    if (inserted.second) {
        ++mNextFileSerial;
    }
    return inserted.first->second;
}

void wxZovuDiridadaBrowserTreeGrid::forgetClosedFiles()
{
    std::set<const qv3::cFileDbSupport*> held;
    for (const qv3::cFileDbSupport& file : mDataFile.mDbSupports) {
        held.insert(&file);
    }
    for (auto entry = mFileSerials.begin(); entry != mFileSerials.end();) {
        if (held.count(entry->first) == 0) {
            mShownFiles.erase(entry->second);
            entry = mFileSerials.erase(entry);
        } else {
            ++entry;
        }
    }
}

std::uint64_t wxZovuDiridadaBrowserTreeGrid::rowFileSerial(const wxBrowserRow& row)
{
    qv3::cFileDbSupport* file = nullptr;
    return row.checkDefinesFile(file) ? fileSerial(file) : 0;
}

bool wxZovuDiridadaBrowserTreeGrid::checkSectionIsShown(const cSection& section) const
{
    return mShownSections.count(section.mSectionId) != 0;
}

bool wxZovuDiridadaBrowserTreeGrid::checkFileIsShown(const qv3::cFileDbSupport& file) const
{
    const auto serial = mFileSerials.find(&file);
    return serial != mFileSerials.end() && mShownFiles.count(serial->second) != 0;
}

// ---- instance path ---------------------------------------------------------------------------------

bool wxZovuDiridadaBrowserTreeGrid::createHierarchicalInstanceName(unsigned row,
                                                                   std::string& name) const
{
    name.clear();
    if (row >= mRows.size()) {
        return false;
    }
    if (mUseFullHierarchicalNames) {
        if (mRows[row].mType == zovuDiridadaBrowserTreeGrid::row_instance) {
            name = mRows[row].mValue;
        }
        return true;
    }
    unsigned current = row;
    while (mRows[current].mType == zovuDiridadaBrowserTreeGrid::row_instance) {
        name = name.empty() ? mRows[current].mValue : mRows[current].mValue + "." + name;
        const int expander = mRows[current].mExpanderIndex;
        unsigned parent = 0;
        if (expander < 0 || !getParentIndex(static_cast<unsigned>(expander), parent)) {
            break;
        }
        const unsigned parentRow = expanders[parent].totalPermutedRow;
        if (parentRow >= mRows.size()) {
            break;
        }
        current = parentRow;
    }
    return true;
}

// ---- settings --------------------------------------------------------------------------------------

void wxZovuDiridadaBrowserTreeGrid::configurationChanged()
{
    const bool fullNames = mConfiguration.flagUseFullHierarchicalNames;
    const auto parameterType = static_cast<zovuDiridadaConfiguration::browser_parameter_type>(
        mConfiguration.browserParameterType);
    if (fullNames != mUseFullHierarchicalNames || parameterType != mParameterType) {
        mUseFullHierarchicalNames = fullNames;
        mParameterType = parameterType;
        rebuildKeepingExpanders();
    }
    if (mConfiguration.browserFont != dataFont) {
        setFont(mConfiguration.browserFont);
        dataChanged(false, false);
    }
}

bool wxZovuDiridadaBrowserTreeGrid::updateBrowserConfiguration()
{
    if (!mBrowserConfigurationOutdated) {
        return false;
    }
    mBrowserConfigurationOutdated = false;
    qv3::cQvScopedLock lock(mDataFile.mMutex);
    mConfiguration.browserConfiguration.insertSweepVariables(mDataFile);
    return true;
}

// ---- model ----------------------------------------------------------------------------------------------

qv3::cQvString wxZovuDiridadaBrowserTreeGrid::treeGridVirtualGetValue(unsigned column, unsigned row)
{
    if (column != 0 || row >= mRows.size()) {
        return {};
    }
    return qv3::cQvString(mRows[row].mValue);
}

void wxZovuDiridadaBrowserTreeGrid::on_size(int width, int height)
{
    wxTreeGridImpl::on_size(width, height);
    maximizeDataWindowColSize();
}

void wxZovuDiridadaBrowserTreeGrid::maximizeDataWindowColSize()
{
    if (mColumnsResizedByUser) {
        return;
    }
    int w = 0;
    int h = 0;
    getDataWindowExpectedClientSize(w, h);
    if (w < 10 || h < 10) {
        w = width;
    }
    const int target = std::max(w - 5, 1);
    if (colWidths.size() == 1 && colWidths[0] < target) {
        colWidths[0] = target;
        setFlagEffectiveColXStartPositionNeedsUpdate();
        redraw(true, true);
    }
}

// ---- expanded items across a rebuild ----------------------------------------------------------------

void wxZovuDiridadaBrowserTreeGrid::copyExpanderStatus()
{
    getDataWindowViewStart(mSavedViewStartX, mSavedViewStartY);
    mExpanderStatus.clear();
    const unsigned n = getNumberOfExpanders();
    unsigned e = 0;
    while (e < n) {
        const wxTreeGridExpander& record = expanders[e];
        if (record.expanded && record.totalPermutedRow < mRows.size()) {
            const wxBrowserRow& row = mRows[record.totalPermutedRow];
            mExpanderStatus.push_back({row.mValue, record.level, rowFileSerial(row)});
            ++e;
        } else {
            e = std::max(e + 1, getNextEquivalentExpander(e));
        }
    }
}

void wxZovuDiridadaBrowserTreeGrid::recoverExpanderStatus()
{
    // Records by (level, text) and by (level, file), so that each expander finds the first
    // record from k on without a search through the records.
    std::unordered_map<std::pair<unsigned, std::string>, std::vector<unsigned>,
                       cBrowserStatusKeyHash>
        byText;
    std::unordered_map<std::pair<unsigned, std::uint64_t>, std::vector<unsigned>,
                       cBrowserStatusKeyHash>
        byFile;
    for (unsigned r = 0; r < mExpanderStatus.size(); ++r) {
        const wxExpanderStatus& status = mExpanderStatus[r];
        byText[{status.mLevel, status.mValue}].push_back(r);
        if (status.mFileSerial != 0) {
            byFile[{status.mLevel, status.mFileSerial}].push_back(r);
        }
    }
    const unsigned records = static_cast<unsigned>(mExpanderStatus.size());
    unsigned i = 0;
    unsigned k = 0;
    bool changed = false;
    while (i < getNumberOfExpanders() && k < records) {
        wxTreeGridExpander& record = expanders[i];
        unsigned found = static_cast<unsigned>(-1);
        if (record.totalPermutedRow < mRows.size()) {
            const wxBrowserRow& row = mRows[record.totalPermutedRow];
            const auto text = byText.find({record.level, row.mValue});
            found = browserFirstStatusAtOrAfter(text != byText.end() ? &text->second : nullptr, k);
            const std::uint64_t serial = rowFileSerial(row);
            if (serial != 0) {
                const auto file = byFile.find({record.level, serial});
                found = std::min(found, browserFirstStatusAtOrAfter(
                                            file != byFile.end() ? &file->second : nullptr, k));
            }
        }
        if (found != static_cast<unsigned>(-1)) {
            if (!record.expanded) {
                record.expanded = true;
                changed = true;
            }
            k = found + 1;
            ++i;
        } else {
            i = std::max(i + 1, getNextEquivalentExpander(i));
        }
    }
    if (changed) {
        clearVisibleToTotalPermutedRowIndexMap();
        wxTreeGridExpanderHandler::reset();
        wxTreeGridRowFiltering(*this, *this).recountDisplayedRows();
    }
    updateScrollbars();
    redraw(true, true);
    setDataWindowViewStart(mSavedViewStartX, mSavedViewStartY);
}

// ---- diagnostics ------------------------------------------------------------------------------------------

std::string wxZovuDiridadaBrowserTreeGrid::dumpRows() const
{
    std::ostringstream out;
    std::vector<unsigned> ends;
    for (unsigned r = 0; r < mRows.size(); ++r) {
        while (!ends.empty() && r >= ends.back()) {
            ends.pop_back();
        }
        const wxBrowserRow& row = mRows[r];
        out << std::string(2 * ends.size(), ' ');
        if (row.mExpanderIndex >= 0 &&
            static_cast<unsigned>(row.mExpanderIndex) < getNumberOfExpanders()) {
            const wxTreeGridExpander& record = expanders[static_cast<unsigned>(row.mExpanderIndex)];
            out << (record.expanded ? "- " : "+ ");
            ends.push_back(record.totalPermutedRow + record.nbRows);
        }
        out << row.mValue << " ["
            << zovuDiridadaBrowserTreeGrid::browser_row_type_to_string(row.mType) << "]\n";
    }
    return out.str();
}
