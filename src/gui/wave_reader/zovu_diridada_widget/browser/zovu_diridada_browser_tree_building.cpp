// The browser tree's building pass: every open section not shown yet is placed along the
// group priorities, reusing the items that exist and building the rest in one batch.
#include <functional>
#include <sstream>

#include "base/threads/qv_scoped_lock.h"
#include "gui/wave_reader/zovu_diridada_widget/browser/zovu_diridada_browser_tree_grid.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"

using zovuDiridadaBrowserTreeGrid::row_additional_index;
using zovuDiridadaBrowserTreeGrid::row_alter_index;
using zovuDiridadaBrowserTreeGrid::row_analysis_type;
using zovuDiridadaBrowserTreeGrid::row_curve_name;
using zovuDiridadaBrowserTreeGrid::row_dots;
using zovuDiridadaBrowserTreeGrid::row_file_name;
using zovuDiridadaBrowserTreeGrid::row_instance;
using zovuDiridadaBrowserTreeGrid::row_section_file_name;
using zovuDiridadaBrowserTreeGrid::row_section_name;
using zovuDiridadaBrowserTreeGrid::row_step_index;
using zovuDiridadaBrowserTreeGrid::row_sweep_value;

namespace
{

std::string browserLowerCase(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// The section's curve hierarchy is what the rows follow.
bool browserUsesHierarchy(const qv3::cCurvePlotDataSection& section)
{
    return section.mFlagCurveHierarchyComputed;
}

bool browserCurveIsPlaceable(const qv3::cCurvePlotDataSection& section, unsigned index)
{
    return index < section.mVariables.size() && !section.mVariables[index].checkMustClose();
}

// The order of n items after the filter rules: for each rule in turn the first item not yet
// taken that matches it (priority: the rule's index), then the items no rule took in their
// own order (priority: the number of rules). matches(item, rule) tells a match.
template <class tMatches>
void browserOrderByRules(size_t n, size_t ruleCount, tMatches matches, std::vector<unsigned>& order,
                         std::vector<unsigned>& priorities)
{
    std::vector<bool> taken(n, false);
    for (size_t r = 0; r < ruleCount; ++r) {
        for (size_t k = 0; k < n; ++k) {
            if (!taken[k] && matches(k, r)) {
                taken[k] = true;
                order.push_back(static_cast<unsigned>(k));
                priorities.push_back(static_cast<unsigned>(r));
                break;
            }
        }
    }
    for (size_t k = 0; k < n; ++k) {
        if (!taken[k]) {
            order.push_back(static_cast<unsigned>(k));
            priorities.push_back(static_cast<unsigned>(ruleCount));
        }
    }
}

}  // namespace

// ---- the pass -------------------------------------------------------------------------------------

void wxZovuDiridadaBrowserTreeGrid::appendNewSectionsImpl()
{
    {
        // The worker thread and the data interface change sections under this mutex; sweep
        // values are loaded here as well.
        qv3::cQvScopedLock lock(mDataFile.mMutex);
        forgetClosedFiles();
        wxInsertOperation operation(logger());
        std::set<const qv3::cFileDbSupport*> passFiles;
        for (cSection& section : mDataFile.mDataSections) {
            if (checkSectionIsShown(section) || section.checkMustClose()) {
                continue;
            }
            passFiles.insert(section.mDbSupport);
            computeRunParameterPermutationArray(section);
            replaceSectionInRootItem(operation, section);
            if (operation.mNewRows.size() == 1 && operation.mNewExpanders.empty() &&
                operation.mNewRows[0].checkIsFileType() && operation.mInsertExpanderLevel == 0 &&
                section.getDbType() != qv3::fileDbSupport::db_tool_box) {
                // Nothing but its file name: tried again by the next pass.
                operation.clear();
                continue;
            }
            executeInsertOperator(operation);
            mShownSections.insert(section.mSectionId);
        }
        for (qv3::cFileDbSupport& file : mDataFile.mDbSupports) {
            if (file.mFlagMarked || file.mDbType == qv3::fileDbSupport::db_tool_box ||
                file.mDbType == qv3::fileDbSupport::db_tool_box_results ||
                passFiles.count(&file) != 0 || checkFileIsShown(file)) {
                continue;
            }
            std::vector<cSection*> sections;
            unsigned marked = 0;
            mDataFile.getListOfAssociatedSections(&file, sections, true, marked);
            bool allClose = true;
            for (const cSection* section : sections) {
                allClose = allClose && section->checkMustClose();
            }
            if (!allClose || file.mDisplayName.empty()) {
                continue;
            }
            operation.clear();
            operation.setInsertRowAndExpander(static_cast<unsigned>(mRows.size()),
                                              getNumberOfExpanders(), 0);
            fixInsertRow(operation);
            operation.pushRow(wxBrowserRow({}, row_file_name, &file, -1, file.mDisplayName, -1));
            executeInsertOperator(operation);
            mShownFiles.insert(fileSerial(&file));
        }
    }
    dataChanged(false, true);
    mBrowserConfigurationOutdated = true;
}

void wxZovuDiridadaBrowserTreeGrid::replaceSectionInRootItem(wxInsertOperation& operation,
                                                             cSection& section)
{
    operation.setInsertRowAndExpander(static_cast<unsigned>(mRows.size()), getNumberOfExpanders(),
                                      0);
    operation.clearCurrentlyInsertedCurve();
    fixInsertRow(operation);
    replaceSectionInRootItemImpl(0, operation, section);
}

void wxZovuDiridadaBrowserTreeGrid::replaceSectionInRootItemImpl(unsigned position,
                                                                 wxInsertOperation& operation,
                                                                 cSection& section)
{
    const std::vector<std::uint32_t>& priorities =
        mConfiguration.browserConfiguration.groupPriorities;
    for (unsigned p = position; p < priorities.size(); ++p) {
        switch (priorities[p]) {
        case browserConfiguration::priority_file_name: {
            const std::string text = section.uniqueShortFileNameOrSectionName();
            if (!findExistingItem(operation, text, row_file_name, section.mDbSupport)) {
                createTreeToInsertReplaceOrAppend(p, operation, section);
                return;
            }
            const int first = getExistingParentExpanderFirstRowIndex(operation);
            if (first >= 0 && static_cast<size_t>(first) < mRows.size() &&
                mRows[static_cast<unsigned>(first)].checkIsFileType()) {
                mRows[static_cast<unsigned>(first)].mValue = text;
            }
            break;
        }
        case browserConfiguration::priority_section_name:
            if (section.mFlagUsesSectionName && !findItemForSectionName(operation, section)) {
                createTreeToInsertReplaceOrAppend(p, operation, section);
                return;
            }
            break;
        case browserConfiguration::priority_analysis_type:
            if (section.mFlagUsesAnalysisType && !findItemForAnalysisType(operation, section)) {
                createTreeToInsertReplaceOrAppend(p, operation, section);
                return;
            }
            break;
        case browserConfiguration::priority_section_alter_index:
            if (section.mAlterIndex != 0 && !findItemForAlterIndex(operation, section)) {
                createTreeToInsertReplaceOrAppend(p, operation, section);
                return;
            }
            break;
        case browserConfiguration::priority_additional_section_index:
            if (section.mAdditionalDifferentiatorIndex != 0 &&
                !findItemForAdditionalIndex(operation, section)) {
                createTreeToInsertReplaceOrAppend(p, operation, section);
                return;
            }
            break;
        case browserConfiguration::priority_section_run_index_or_parameter: {
            if (section.mStepIndex == 0) {
                break;
            }
            const unsigned before = operation.mCurrentExpanderLevel;
            bool filtered = false;
            if (findItemForStepIndex(operation, section, filtered)) {
                break;
            }
            if (filtered) {
                return;
            }
            operation.setInsertExpanderLevel(before);
            operation.resizeExpanderArray(before);
            createTreeToInsertReplaceOrAppend(p, operation, section);
            return;
        }
        case browserConfiguration::priority_additional_sweep_variable_value:
            if (!section.checkDefinesSweepMatrix()) {
                break;
            }
            if (!checkIfLowestUsedPriority(p + 1, section, true)) {
                replaceSweepVariables(p, operation, section);
            }
            return;
        case browserConfiguration::priority_curve_name:
            if (!checkIfLowestUsedPriority(p + 1, section, false)) {
                replaceAllCurvesInRootItem(p, operation, section);
            }
            return;
        default:
            break;
        }
    }
}

void wxZovuDiridadaBrowserTreeGrid::createTreeToInsertReplaceOrAppend(unsigned position,
                                                                      wxInsertOperation& operation,
                                                                      cSection& section)
{
    const std::vector<std::uint32_t>& priorities =
        mConfiguration.browserConfiguration.groupPriorities;
    unsigned pushed = 0;
    size_t fileRow = static_cast<size_t>(-1);
    bool stop = false;
    for (unsigned p = position; p < priorities.size() && !stop; ++p) {
        switch (priorities[p]) {
        case browserConfiguration::priority_file_name:
            fileRow = operation.mNewRows.size();
            operation.pushFileNameExpander(section.uniqueShortFileNameOrSectionName());
            ++pushed;
            break;
        case browserConfiguration::priority_section_name:
            if (section.mFlagUsesSectionName) {
                operation.pushSectionNameExpander(section);
                ++pushed;
            }
            break;
        case browserConfiguration::priority_analysis_type:
            if (section.mFlagUsesAnalysisType) {
                operation.pushAnalysisTypeExpander(section);
                ++pushed;
            }
            break;
        case browserConfiguration::priority_section_alter_index:
            if (section.mAlterIndex != 0) {
                operation.pushAlterIndexExpander(section);
                ++pushed;
            }
            break;
        case browserConfiguration::priority_additional_section_index:
            if (section.mAdditionalDifferentiatorIndex != 0) {
                operation.pushAdditionalIndexExpander(section);
                ++pushed;
            }
            break;
        case browserConfiguration::priority_section_run_index_or_parameter:
            if (section.mStepIndex != 0) {
                bool filtered = false;
                pushed += createStepIndexExpanders(operation, section, filtered);
                if (filtered) {
                    operation.clearCurrentlyInsertedCurve();
                    stop = true;
                }
            }
            break;
        case browserConfiguration::priority_additional_sweep_variable_value:
            if (section.checkDefinesSweepMatrix()) {
                createSweepVariables(p, operation, section);
                stop = true;
            }
            break;
        case browserConfiguration::priority_curve_name:
            if (checkIfLowestUsedPriority(p + 1, section, false)) {
                if (!operation.mNewRows.empty()) {
                    wxBrowserRow& last = operation.mNewRows.back();
                    if (last.mType == row_file_name) {
                        last.mType = row_section_file_name;
                    }
                    last.mData = &section;
                }
                addDataSectionCurvesAtLowestLevel(operation, section);
            } else {
                createTreeToInsertReplaceOrAppendAllCurves(p, operation, section);
            }
            stop = true;
            break;
        default:
            break;
        }
    }
    if (fileRow < operation.mNewRows.size()) {
        wxBrowserRow& row = operation.mNewRows[fileRow];
        if (row.mType == row_file_name) {
            row.mType = row_section_file_name;
        }
        row.mData = &section;
    }
    for (unsigned k = 0; k < pushed; ++k) {
        operation.completeAndPopExpander();
    }
    operation.setCurveInformationOnLastRow();
}

// ---- run-index items --------------------------------------------------------------------------

std::string wxZovuDiridadaBrowserTreeGrid::stepIndexText(const cSection& section) const
{
    std::ostringstream out;
    switch (mParameterType) {
    case zovuDiridadaConfiguration::browser_run_indices:
        section.addRunParametersToName(out, true, false);
        break;
    case zovuDiridadaConfiguration::browser_run_indices_and_values:
        section.addRunParametersToName(out, true, true);
        break;
    default:
        section.addRunParametersToName(out, false, true);
        break;
    }
    return out.str();
}

bool wxZovuDiridadaBrowserTreeGrid::walkStepIndexTexts(
    wxInsertOperation& operation, const cSection& section, bool& filtered,
    const std::function<bool(const std::string&)>& visit)
{
    const wxBrowserConfiguration& browser = mConfiguration.browserConfiguration;
    if (mParameterType != zovuDiridadaConfiguration::browser_parameter_hierarchy) {
        if (!browser.checkVerifiesParameterFilterRules(section, mRunParameterPermutation,
                                                       mRunParameterPriorities)) {
            filtered = true;
            static_cast<void>(operation.pushDots());
            return false;
        }
        return visit(stepIndexText(section));
    }
    const std::vector<qv3::curvePlotProperties::cProperty>& properties =
        section.mProperties.getProperties();
    for (size_t k = 0; k < mRunParameterPermutation.size(); ++k) {
        const unsigned position = mRunParameterPermutation[k];
        if (position >= section.mStepParameters.size() ||
            section.mStepParameters[position] >= properties.size()) {
            continue;
        }
        const qv3::curvePlotProperties::cProperty& property =
            properties[section.mStepParameters[position]];
        const unsigned rule = k < mRunParameterPriorities.size()
                                  ? mRunParameterPriorities[k]
                                  : static_cast<unsigned>(browser.runParameterRules.size());
        if (!browser.checkVerifiesParameterFilterRules(property, rule)) {
            filtered = true;
            static_cast<void>(operation.pushDots());
            return false;
        }
        std::ostringstream text;
        property.dumpValue(text);
        if (!visit(text.str())) {
            return false;
        }
    }
    return true;
}

unsigned wxZovuDiridadaBrowserTreeGrid::createStepIndexExpanders(wxInsertOperation& operation,
                                                                 cSection& section, bool& filtered)
{
    unsigned pushed = 0;
    walkStepIndexTexts(operation, section, filtered, [&](const std::string& text) {
        // Below a new item nothing can exist.
        if (pushed > 0 || !findExistingItem(operation, text, row_step_index, nullptr)) {
            operation.pushStepIndexExpander(text);
            ++pushed;
        }
        return true;
    });
    return pushed;
}

bool wxZovuDiridadaBrowserTreeGrid::findItemForStepIndex(wxInsertOperation& operation,
                                                         cSection& section, bool& filtered)
{
    return walkStepIndexTexts(operation, section, filtered, [&](const std::string& text) {
        return findExistingItem(operation, text, row_step_index, nullptr);
    });
}

// ---- item searches ----------------------------------------------------------------------------------

bool wxZovuDiridadaBrowserTreeGrid::findItemForFile(wxInsertOperation& operation,
                                                    qv3::cFileDbSupport* file)
{
    return findItemForFile(operation, file, file != nullptr ? file->mDisplayName : std::string());
}

bool wxZovuDiridadaBrowserTreeGrid::findItemForFile(wxInsertOperation& operation,
                                                    qv3::cFileDbSupport* file,
                                                    const std::string& text)
{
    return findExistingItem(operation, text, row_file_name, file);
}

bool wxZovuDiridadaBrowserTreeGrid::findItemForSectionName(wxInsertOperation& operation,
                                                           const cSection& section)
{
    return findExistingItem(operation, section.name(), row_section_name, nullptr);
}

bool wxZovuDiridadaBrowserTreeGrid::findItemForAnalysisType(wxInsertOperation& operation,
                                                            const cSection& section)
{
    return findExistingItem(operation, section.analysisTypeString(), row_analysis_type, nullptr);
}

bool wxZovuDiridadaBrowserTreeGrid::findItemForAlterIndex(wxInsertOperation& operation,
                                                          const cSection& section)
{
    return findExistingItem(operation, "alter " + std::to_string(section.mAlterIndex),
                            row_alter_index, nullptr);
}

bool wxZovuDiridadaBrowserTreeGrid::findItemForAdditionalIndex(wxInsertOperation& operation,
                                                               const cSection& section)
{
    return findExistingItem(
        operation, "section (" + std::to_string(section.mAdditionalDifferentiatorIndex) + ")",
        row_additional_index, nullptr);
}

bool wxZovuDiridadaBrowserTreeGrid::findItemForInstanceName(wxInsertOperation& operation,
                                                            const std::string& text)
{
    return findExistingItem(operation, text, row_instance, nullptr);
}

bool wxZovuDiridadaBrowserTreeGrid::findItemForCurveName(wxInsertOperation& operation,
                                                         const std::string& text)
{
    return findExistingItem(operation, text, row_curve_name, nullptr);
}

// ---- sweep values -----------------------------------------------------------------------------------

void wxZovuDiridadaBrowserTreeGrid::createSweepVariables(unsigned position,
                                                         wxInsertOperation& operation,
                                                         cSection& section)
{
    startSweepVariables(true, position, operation, section);
}

void wxZovuDiridadaBrowserTreeGrid::replaceSweepVariables(unsigned position,
                                                          wxInsertOperation& operation,
                                                          cSection& section)
{
    startSweepVariables(false, position, operation, section);
}

void wxZovuDiridadaBrowserTreeGrid::startSweepVariables(bool create, unsigned position,
                                                        wxInsertOperation& operation,
                                                        cSection& section)
{
    computeSweepVariablesPermutationArray(section, true);
    for (unsigned v = 0; v < section.mSweepVariables.size(); ++v) {
        static_cast<void>(section.mSweepVariables[v].loadDataFromDb(&logger(), section, v, true));
    }
    operation.mCurrentSweepIndices.assign(section.mSweepVariables.size(), 0);
    createSweepVariablesRecursion(create, 0, position, operation, section);
}

void wxZovuDiridadaBrowserTreeGrid::createSweepVariablesRecursion(bool create, unsigned depth,
                                                                  unsigned position,
                                                                  wxInsertOperation& operation,
                                                                  cSection& section)
{
    if (depth + 1 >= mSweepVariablePermutation.size()) {
        if (create) {
            createTreeToInsertReplaceOrAppend(position + 1, operation, section);
        }
        return;
    }
    const unsigned v = mSweepVariablePermutation[depth];
    if (v >= section.mSweepVariables.size()) {
        return;
    }
    const qv3::cCurvePlotSweepVariable& variable = section.mSweepVariables[v];
    const std::uint64_t count = variable.getNumberOfValues();
    const unsigned level = operation.mInsertExpanderLevel;
    const wxBrowserConfiguration& browser = mConfiguration.browserConfiguration;
    bool leftOut = false;
    for (std::uint64_t i = 0; i < count; ++i) {
        double re = 0;
        double im = 0;
        const std::string value = variable.getValueAsString(section, i, re, im);
        if (!browser.checkVerifiesSweepFilterRules(value, re, im, mSweepVariablePriorities,
                                                   depth)) {
            leftOut = true;
            continue;
        }
        if (v < operation.mCurrentSweepIndices.size()) {
            operation.mCurrentSweepIndices[v] = static_cast<unsigned>(i);
        }
        const std::string text = variable.mName + "=" + value;
        if (create) {
            operation.pushExpander(text, row_sweep_value);
            createSweepVariablesRecursion(true, depth + 1, position, operation, section);
            operation.completeAndPopExpander();
            continue;
        }
        if (findExistingItem(operation, text, row_sweep_value, nullptr)) {
            createSweepVariablesRecursion(false, depth + 1, position, operation, section);
        } else {
            operation.pushExpander(text, row_sweep_value);
            createSweepVariablesRecursion(true, depth + 1, position, operation, section);
            operation.completeAndPopExpander();
        }
        executeInsertOperator(operation);
        operation.setInsertExpanderLevel(level);
    }
    if (leftOut) {
        if (!create) {
            // Behind the parent's last child (dots rows never head an expander, so this
            // search only positions), in front of a "..." row it has.
            static_cast<void>(findExistingItem(operation, "...", row_dots, nullptr));
        }
        static_cast<void>(operation.pushDots());
    }
}

// ---- curves -----------------------------------------------------------------------------------------

std::string wxZovuDiridadaBrowserTreeGrid::curveText(const cSection& section, unsigned curveIndex,
                                                     const std::string& prefix, size_t length) const
{
    const std::string& name = section.mVariables[curveIndex].mName;
    std::string text = mUseFullHierarchicalNames ? name : simplifyCurveName(name, prefix, length);
    if (text.empty()) {
        text = "curve " + std::to_string(curveIndex);
    }
    return text;
}

std::string wxZovuDiridadaBrowserTreeGrid::instanceText(const cNode& node,
                                                        const std::string& parentPrefix,
                                                        size_t parentLength) const
{
    const std::string& name = node.mFullHierarchicalName;
    std::string text =
        mUseFullHierarchicalNames ? name : simplifyCurveName(name, parentPrefix, parentLength);
    if (text.empty()) {
        text = node.getPseudoName();
    }
    return text;
}

void wxZovuDiridadaBrowserTreeGrid::addDataSectionCurvesAtLowestLevel(wxInsertOperation& operation,
                                                                      cSection& section)
{
    if (!browserUsesHierarchy(section)) {
        for (unsigned i = 0; i < section.mVariables.size(); ++i) {
            if (!section.mVariables[i].checkMustClose()) {
                operation.pushCurve(section.mVariables[i].mName, &section, i);
            }
        }
        return;
    }
    const cNode& root = section.mCurveHierarchy;
    for (const std::uint32_t index : root.mCurveIndices) {
        if (browserCurveIsPlaceable(section, index)) {
            operation.pushCurve(curveText(section, index, std::string(), 0), &section, index);
        }
    }
    for (const cNode& child : root.mChildren) {
        operation.pushInstanceWithExpander(instanceText(child, std::string(), 0));
        addHierarchicalDataSection(operation, section, child);
        operation.completeAndPopExpander();
    }
}

void wxZovuDiridadaBrowserTreeGrid::addHierarchicalDataSection(wxInsertOperation& operation,
                                                               cSection& section, const cNode& node)
{
    const std::string prefix = browserLowerCase(node.mFullHierarchicalName);
    const size_t length = prefix.size() + 1;
    for (const std::uint32_t index : node.mCurveIndices) {
        if (browserCurveIsPlaceable(section, index)) {
            operation.pushCurve(curveText(section, index, prefix, length), &section, index);
        }
    }
    for (const cNode& child : node.mChildren) {
        operation.pushInstanceWithExpander(instanceText(child, prefix, length));
        addHierarchicalDataSection(operation, section, child);
        operation.completeAndPopExpander();
    }
}

void wxZovuDiridadaBrowserTreeGrid::createTreeToInsertReplaceOrAppendAllCurves(
    unsigned position, wxInsertOperation& operation, cSection& section)
{
    operation.mCurrentSection = &section;
    if (!browserUsesHierarchy(section)) {
        for (unsigned i = 0; i < section.mVariables.size(); ++i) {
            createTreeToInsertReplaceOrAppendAllCurvesImpl(position, operation, section, i,
                                                           std::string(), 0);
        }
        return;
    }
    const cNode& root = section.mCurveHierarchy;
    for (const std::uint32_t index : root.mCurveIndices) {
        createTreeToInsertReplaceOrAppendAllCurvesImpl(position, operation, section, index,
                                                       std::string(), 0);
    }
    for (const cNode& child : root.mChildren) {
        operation.pushInstanceWithExpander(instanceText(child, std::string(), 0));
        createTreeToInsertReplaceOrAppendAllCurvesInHierarchicalDataSection(position, operation,
                                                                            section, child);
        operation.completeAndPopExpander();
    }
}

void wxZovuDiridadaBrowserTreeGrid::createTreeToInsertReplaceOrAppendAllCurvesImpl(
    unsigned position, wxInsertOperation& operation, cSection& section, unsigned curveIndex,
    const std::string& prefix, size_t length)
{
    if (!browserCurveIsPlaceable(section, curveIndex)) {
        return;
    }
    operation.mCurrentCurveIndex = curveIndex;
    operation.pushCurveNameWithExpander(curveText(section, curveIndex, prefix, length));
    createTreeToInsertReplaceOrAppend(position + 1, operation, section);
    operation.completeAndPopExpander();
}

void wxZovuDiridadaBrowserTreeGrid::
    createTreeToInsertReplaceOrAppendAllCurvesInHierarchicalDataSection(
        unsigned position, wxInsertOperation& operation, cSection& section, const cNode& node)
{
    const std::string prefix = browserLowerCase(node.mFullHierarchicalName);
    const size_t length = prefix.size() + 1;
    for (const std::uint32_t index : node.mCurveIndices) {
        createTreeToInsertReplaceOrAppendAllCurvesImpl(position, operation, section, index, prefix,
                                                       length);
    }
    for (const cNode& child : node.mChildren) {
        operation.pushInstanceWithExpander(instanceText(child, prefix, length));
        createTreeToInsertReplaceOrAppendAllCurvesInHierarchicalDataSection(position, operation,
                                                                            section, child);
        operation.completeAndPopExpander();
    }
}

void wxZovuDiridadaBrowserTreeGrid::replaceAllCurvesInRootItem(unsigned position,
                                                               wxInsertOperation& operation,
                                                               cSection& section)
{
    const unsigned level = operation.mInsertExpanderLevel;
    operation.mCurrentSection = &section;
    if (!browserUsesHierarchy(section)) {
        for (unsigned i = 0; i < section.mVariables.size(); ++i) {
            static_cast<void>(
                replaceAllCurvesInRootItemImpl(position, operation, section, i, std::string(), 0));
            operation.setInsertExpanderLevel(level);
        }
        operation.clear();
        return;
    }
    const cNode& root = section.mCurveHierarchy;
    for (const std::uint32_t index : root.mCurveIndices) {
        static_cast<void>(
            replaceAllCurvesInRootItemImpl(position, operation, section, index, std::string(), 0));
        operation.setInsertExpanderLevel(level);
    }
    for (const cNode& child : root.mChildren) {
        const std::string text = instanceText(child, std::string(), 0);
        if (findItemForInstanceName(operation, text)) {
            replaceAllCurvesInHierarchicalDataSection(position, operation, section, child);
        } else {
            operation.pushInstanceWithExpander(text);
            createTreeToInsertReplaceOrAppendAllCurvesInHierarchicalDataSection(position, operation,
                                                                                section, child);
            operation.completeAndPopExpander();
            executeInsertOperator(operation);
        }
        operation.setInsertExpanderLevel(level);
    }
    operation.clear();
}

bool wxZovuDiridadaBrowserTreeGrid::replaceAllCurvesInRootItemImpl(
    unsigned position, wxInsertOperation& operation, cSection& section, unsigned curveIndex,
    const std::string& prefix, size_t length)
{
    if (!browserCurveIsPlaceable(section, curveIndex)) {
        return false;
    }
    operation.mCurrentCurveIndex = curveIndex;
    const std::string text = curveText(section, curveIndex, prefix, length);
    if (findItemForCurveName(operation, text)) {
        replaceSectionInRootItemImpl(position + 1, operation, section);
    } else {
        operation.pushCurveNameWithExpander(text);
        createTreeToInsertReplaceOrAppend(position + 1, operation, section);
        operation.completeAndPopExpander();
    }
    executeInsertOperator(operation);
    return true;
}

void wxZovuDiridadaBrowserTreeGrid::replaceAllCurvesInHierarchicalDataSection(
    unsigned position, wxInsertOperation& operation, cSection& section, const cNode& node)
{
    const unsigned level = operation.mInsertExpanderLevel;
    const std::string prefix = browserLowerCase(node.mFullHierarchicalName);
    const size_t length = prefix.size() + 1;
    for (const std::uint32_t index : node.mCurveIndices) {
        static_cast<void>(
            replaceAllCurvesInRootItemImpl(position, operation, section, index, prefix, length));
        operation.setInsertExpanderLevel(level);
    }
    for (const cNode& child : node.mChildren) {
        const std::string text = instanceText(child, prefix, length);
        if (findItemForInstanceName(operation, text)) {
            replaceAllCurvesInHierarchicalDataSection(position, operation, section, child);
        } else {
            operation.pushInstanceWithExpander(text);
            createTreeToInsertReplaceOrAppendAllCurvesInHierarchicalDataSection(position, operation,
                                                                                section, child);
            operation.completeAndPopExpander();
            executeInsertOperator(operation);
        }
        operation.setInsertExpanderLevel(level);
    }
}

// ---- orders --------------------------------------------------------------------------------------------

void wxZovuDiridadaBrowserTreeGrid::computeRunParameterPermutationArray(const cSection& section)
{
    mRunParameterPermutation.clear();
    mRunParameterPriorities.clear();
    const std::vector<qv3::curvePlotProperties::cProperty>& properties =
        section.mProperties.getProperties();
    const std::vector<browserConfiguration::wxFilterRules>& rules =
        mConfiguration.browserConfiguration.runParameterRules;
    browserOrderByRules(
        section.mStepParameters.size(), rules.size(),
        [&](size_t k, size_t r) {
            const std::uint32_t index = section.mStepParameters[k];
            return index < properties.size() &&
                   properties[index].mType == qv3::curvePlotProperties::property_run_parameter &&
                   properties[index].mName == rules[r].name;
        },
        mRunParameterPermutation, mRunParameterPriorities);
}

void wxZovuDiridadaBrowserTreeGrid::computeSweepVariablesPermutationArray(const cSection& section,
                                                                          bool force)
{
    mSweepVariablePermutation.clear();
    mSweepVariablePriorities.clear();
    if (!section.checkDefinesSweepMatrix()) {
        return;
    }
    std::map<std::uint32_t, std::vector<unsigned>>& cache = mConfiguration.browserSweepOrderCache;
    const auto cached = cache.find(section.mSectionId);
    if (cached != cache.end() && !force) {
        mSweepVariablePermutation = cached->second;
        return;
    }
    const std::vector<browserConfiguration::wxFilterRules>& rules =
        mConfiguration.browserConfiguration.sweepVariableRules;
    browserOrderByRules(
        section.mSweepVariables.size(), rules.size(),
        [&](size_t v, size_t r) { return section.mSweepVariables[v].mName == rules[r].name; },
        mSweepVariablePermutation, mSweepVariablePriorities);
    if (cached == cache.end()) {
        cache.emplace(section.mSectionId, mSweepVariablePermutation);
    }
}

// ---- names and level tests ---------------------------------------------------------------------------------

std::string wxZovuDiridadaBrowserTreeGrid::simplifyCurveName(const std::string& name,
                                                             const std::string& prefix, size_t skip)
{
    if (prefix.empty()) {
        return name;
    }
    const size_t p = browserLowerCase(name).find(prefix);
    if (p == std::string::npos) {
        return name;
    }
    if (skip > 0 && p + skip - 1 < name.size() && name[p + skip - 1] == '[') {
        const size_t dot = prefix.rfind('.');
        skip = dot == std::string::npos ? 0 : dot + 1;
    }
    if (p + skip > name.size()) {
        // The name ends inside the cut (a curve named like its instance).
        return name.substr(0, p);
    }
    return name.substr(0, p) + name.substr(p + skip);
}

bool wxZovuDiridadaBrowserTreeGrid::checkPriorityIsUsed(std::uint32_t priority,
                                                        const cSection& section,
                                                        bool sweepAlwaysUsed) const
{
    switch (priority) {
    case browserConfiguration::priority_file_name:
        return true;
    case browserConfiguration::priority_section_name:
        return section.mFlagUsesSectionName;
    case browserConfiguration::priority_analysis_type:
        return section.mFlagUsesAnalysisType;
    case browserConfiguration::priority_section_alter_index:
        return section.mAlterIndex != 0;
    case browserConfiguration::priority_section_run_index_or_parameter:
        return section.mStepIndex != 0;
    case browserConfiguration::priority_additional_section_index:
        return section.mAdditionalDifferentiatorIndex != 0;
    case browserConfiguration::priority_additional_sweep_variable_value:
        return sweepAlwaysUsed || section.checkDefinesSweepMatrix();
    case browserConfiguration::priority_curve_name:
        return true;
    default:
        return false;
    }
}

bool wxZovuDiridadaBrowserTreeGrid::checkIfLowestUsedPriority(unsigned position,
                                                              const cSection& section,
                                                              bool sweepAlwaysUsed) const
{
    const std::vector<std::uint32_t>& priorities =
        mConfiguration.browserConfiguration.groupPriorities;
    for (size_t p = position; p < priorities.size(); ++p) {
        if (checkPriorityIsUsed(priorities[p], section, sweepAlwaysUsed)) {
            return false;
        }
    }
    return true;
}

bool wxZovuDiridadaBrowserTreeGrid::checkIfFileNameIsHighestUsedPriority(
    const cSection& section) const
{
    for (const std::uint32_t priority : mConfiguration.browserConfiguration.groupPriorities) {
        if (priority == browserConfiguration::priority_file_name) {
            return true;
        }
        if (checkPriorityIsUsed(priority, section, false)) {
            return false;
        }
    }
    return true;
}
