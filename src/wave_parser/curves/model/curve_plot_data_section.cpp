// The data section: analysis types, construction and copies, file queries, marks and
// reference counts, reload flags, complete names, reload preparation, clearing, the
// curve-name hierarchy and diagnostics.
#include "wave_parser/curves/model/curve_plot_data_section.h"

#include <iostream>
#include <sstream>
#include <unordered_map>

#include "base/text/qv_string.h"
#include "wave_parser/curves/loading/file_db_support.h"

namespace qv3
{
namespace curvePlotDataSection
{
namespace
{

// Texts by code; the texts stringToType accepts are listed apart, since several codes
// have none and two have a second spelling.
const char* const analysisTypeTexts[] = {"dc",
                                         "op",
                                         "tran",
                                         "ac",
                                         "sst",
                                         "sstnoise",
                                         "fsst",
                                         "tsst",
                                         "extract",
                                         "modsst",
                                         "tmodsst",
                                         "fmodsst",
                                         "fourmodsst",
                                         "digital",
                                         "noise",
                                         "sstxf",
                                         "sstac",
                                         "fft",
                                         "post process",
                                         "sstjitter",
                                         "network",
                                         "calculator",
                                         "transfer function",
                                         "dc sweep",
                                         "ac sweep",
                                         "violations",
                                         "info",
                                         "info.primitives",
                                         "info.subcircuits",
                                         "s-parameters",
                                         "transient s-parameters",
                                         "sweep",
                                         "td.pss",
                                         "fd.pss",
                                         "pxf_cross"};

struct cAcceptedText
{
    const char* text;
    analysisType type;
};

const cAcceptedText acceptedTexts[] = {
    {"dc", analysis_dc},
    {"op", analysis_op},
    {"tran", analysis_tran},
    {"transient", analysis_tran},
    {"ac", analysis_ac},
    {"sst", analysis_sst},
    {"sstnoise", analysis_sstnoise},
    {"fsst", analysis_fsst},
    {"tsst", analysis_tsst},
    {"extract", analysis_extract},
    {"ext", analysis_extract},
    {"modsst", analysis_modsst},
    {"tmodsst", analysis_tmodsst},
    {"fmodsst", analysis_fmodsst},
    {"fourmodsst", analysis_fourmodsst},
    {"digital", analysis_digital},
    {"noise", analysis_noise},
    {"sstxf", analysis_sstxf},
    {"sstac", analysis_sstac},
    {"fft", analysis_fft},
    {"sstjitter", analysis_sstjitter},
    {"network", analysis_network},
    {"violations", analysis_violations},
    {"info", analysis_info},
    {"info.primitives", analysis_info_primitives},
    {"info.subckts", analysis_info_subcircuits},
    {"sp", analysis_s_parameters},
    {"tran_sp", analysis_transient_s_parameters},
    {"sweep", analysis_sweep},
    {"td.pss", analysis_td_pss},
    {"fd.pss", analysis_fd_pss},
    {"pxf_cross", analysis_pxf_cross},
};

}  // namespace

std::string typeToString(int type)
{
    if (type < 0 || type >= analysis_undefined)
        return std::string();
    return analysisTypeTexts[type];
}

analysisType stringToType(const std::string& text)
{
    const std::string lower = qvString::to_lower_copy(text);
    for (const cAcceptedText& accepted : acceptedTexts) {
        if (lower == accepted.text)
            return accepted.type;
    }
    return analysis_undefined;
}

}  // namespace curvePlotDataSection

namespace
{

constexpr std::uint32_t bitMask(unsigned bit)
{
    return bit < 32 ? (std::uint32_t{1} << bit) : 0;
}

constexpr std::uint32_t reloadMask(curvePlotDataSection::reload_flag_bit bit)
{
    return bitMask(bit);
}

}  // namespace

// ---- construction -----------------------------------------------------------------------

cCurvePlotDataSection::cCurvePlotDataSection(const std::string& name, cFileDbSupport* file,
                                             std::uint32_t id)
    : mDbSupport(file), mName(name), mSectionId(id)
{
    initAtConstruction();
}

cCurvePlotDataSection::cCurvePlotDataSection(const std::string& name, cFileDbSupport& file,
                                             std::uint32_t id)
    : cCurvePlotDataSection(name, &file, id)
{}

cCurvePlotDataSection::cCurvePlotDataSection(cFileDbSupport& file, std::uint32_t id)
    : cCurvePlotDataSection(std::string(), &file, id)
{}

cCurvePlotDataSection::cCurvePlotDataSection(const cCurvePlotDataSection& other)
    : mProperties(other.mProperties), mCurveHierarchy(other.mCurveHierarchy),
      mDbSupport(other.mDbSupport), mName(other.mName), mStepIndex(other.mStepIndex),
      mStepParameters(other.mStepParameters), mAlterIndex(other.mAlterIndex),
      mAdditionalDifferentiatorIndex(other.mAdditionalDifferentiatorIndex),
      mFlagUsesSectionName(other.mFlagUsesSectionName),
      mFlagUsesAnalysisType(other.mFlagUsesAnalysisType), mSweepVariables(other.mSweepVariables),
      mVariables(other.mVariables), mAlgebraicCurves(other.mAlgebraicCurves),
      mVariableProperties(other.mVariableProperties), mAnalysisType(other.mAnalysisType),
      mFlagCurveHierarchyComputed(other.mFlagCurveHierarchyComputed),
      mFlagMustClose(other.mFlagMustClose), mReferenceCounter(other.mReferenceCounter),
      mReloadFlags(other.mReloadFlags), mSectionId(other.mSectionId),
      mUniqueCurveNameCounter(other.mUniqueCurveNameCounter)
{
    // The copied items still refer to the original's pool: point each to the element at
    // the same position of the copy's pool. A reference outside the pool is kept.
    std::unordered_map<const cCurvePlotProperties*, cCurvePlotProperties*> ownElement;
    auto copied = mVariableProperties.begin();
    for (const cCurvePlotProperties& original : other.mVariableProperties)
        ownElement.emplace(&original, &*copied++);
    const auto repoint = [&ownElement](cCurvePlotVariable& item) {
        const auto found = ownElement.find(item.mProperties);
        if (found != ownElement.end())
            item.mProperties = found->second;
    };
    // Definitions alike: the copy's curves point to the copy's own.
    const auto repointDefinition = [this, &other](cCurvePlotVariable& item) {
        const std::size_t at = other.mAlgebraicCurves.position(item.mAlgebraicCurve);
        if (at < mAlgebraicCurves.size())
            item.mAlgebraicCurve = mAlgebraicCurves.at(at);
    };
    for (cCurvePlotSweepVariable& sweep : mSweepVariables) {
        repoint(sweep);
        repointDefinition(sweep);
    }
    for (cCurvePlotVariable& curve : mVariables) {
        repoint(curve);
        repointDefinition(curve);
    }
}

void cCurvePlotDataSection::initAtConstruction()
{
    mAnalysisType = curvePlotDataSection::analysis_undefined;
    mStepIndex = 0;
    mAlterIndex = 0;
    mAdditionalDifferentiatorIndex = 0;
    mFlagCurveHierarchyComputed = false;
    mFlagMustClose = false;
    mFlagUsesSectionName = false;
    mFlagUsesAnalysisType = false;
    mReloadFlags = 0;
    mReferenceCounter = 0;
    mUniqueCurveNameCounter = 1;
}

// ---- accessors ----------------------------------------------------------------------------

unsigned cCurvePlotDataSection::getCompleteNumberOfVariables() const
{
    return static_cast<unsigned>(mVariables.size());
}

bool cCurvePlotDataSection::setAnalysisType(const std::string& text)
{
    mAnalysisType = curvePlotDataSection::stringToType(text);
    return mAnalysisType != curvePlotDataSection::analysis_undefined;
}

std::string cCurvePlotDataSection::analysisTypeString() const
{
    return curvePlotDataSection::typeToString(mAnalysisType);
}

// ---- the data file --------------------------------------------------------------------------

cCurvePlotDataSection::db_type cCurvePlotDataSection::getDbType() const
{
    return mDbSupport != nullptr ? mDbSupport->mDbType : fileDbSupport::db_undefined;
}

std::string cCurvePlotDataSection::getDbTypeAsSting() const
{
    return mDbSupport != nullptr ? mDbSupport->getDbTypeAsSting() : std::string();
}

std::string cCurvePlotDataSection::fileName() const
{
    return mDbSupport != nullptr ? mDbSupport->mPath : std::string();
}

std::string cCurvePlotDataSection::uniqueShortFileName() const
{
    return mDbSupport != nullptr ? mDbSupport->mDisplayName : std::string();
}

std::string cCurvePlotDataSection::uniqueShortFileNameOrSectionName() const
{
    if (mDbSupport != nullptr && !mDbSupport->mDisplayName.empty())
        return mDbSupport->mDisplayName;
    return mName;
}

bool cCurvePlotDataSection::checkDbSupportActive() const
{
    return mDbSupport != nullptr && mDbSupport->checkDbSupportActive();
}

bool cCurvePlotDataSection::checkCanBeReloaded() const
{
    return mDbSupport != nullptr && mDbSupport->checkCanBeReloaded();
}

bool cCurvePlotDataSection::checkSectionNameIsUniqueByConstruction() const
{
    return mDbSupport != nullptr && mDbSupport->checkSectionNamesAreUniqueByConstruction();
}

bool cCurvePlotDataSection::getDbProperty(int& index, cProperty& out) const
{
    return mDbSupport != nullptr && mDbSupport->mProperties.getProperty(index, out);
}

// ---- marks and reference counting ---------------------------------------------------------

void cCurvePlotDataSection::setFlagReloaded(bool reloaded)
{
    if (mDbSupport != nullptr)
        mDbSupport->mFlagReloaded = reloaded;
    if (!reloaded)
        mReloadFlags = 0;
}

bool cCurvePlotDataSection::getFlagReloaded() const
{
    return mDbSupport != nullptr && mDbSupport->mFlagReloaded;
}

void cCurvePlotDataSection::setFlagMustClose(bool mustClose)
{
    mFlagMustClose = mustClose;
    if (!mustClose && mDbSupport != nullptr)
        mDbSupport->mFlagMarked = false;
}

bool cCurvePlotDataSection::checkMustClose() const
{
    return mFlagMustClose || (mDbSupport != nullptr && mDbSupport->mFlagMarked);
}

bool cCurvePlotDataSection::decrementReferenceCounter()
{
    if (mReferenceCounter <= 0) {
        mReferenceCounter = 0;
        return false;
    }
    --mReferenceCounter;
    return true;
}

bool cCurvePlotDataSection::checkIsReferedTo() const
{
    return mReferenceCounter != 0 || checkCurvesAreReferedTo();
}

bool cCurvePlotDataSection::checkCurvesAreReferedTo() const
{
    for (const cCurvePlotSweepVariable& sweep : mSweepVariables) {
        if (sweep.mReferenceCount > 0)
            return true;
    }
    for (const cCurvePlotVariable& curve : mVariables) {
        if (curve.mReferenceCount > 0)
            return true;
    }
    return false;
}

bool cCurvePlotDataSection::checkAllVariablesMustClose() const
{
    for (const cCurvePlotSweepVariable& sweep : mSweepVariables) {
        if (!sweep.checkMustClose())
            return false;
    }
    for (const cCurvePlotVariable& curve : mVariables) {
        if (!curve.checkMustClose())
            return false;
    }
    return true;
}

bool cCurvePlotDataSection::checkSomethingChanged() const
{
    using namespace curvePlotDataSection;
    const std::uint32_t structural =
        reloadMask(reload_name_changed) | reloadMask(reload_new_section) |
        reloadMask(reload_variables_removed) | reloadMask(reload_variables_added);
    return checkMustClose() || (mReloadFlags & structural) != 0;
}

// ---- reload flags ---------------------------------------------------------------------------

void cCurvePlotDataSection::setReloadFlag(unsigned bit, bool set)
{
    if (set)
        mReloadFlags |= bitMask(bit);
    else
        mReloadFlags &= ~bitMask(bit);
}

bool cCurvePlotDataSection::checkReloadFlag(unsigned bit) const
{
    return (mReloadFlags & bitMask(bit)) != 0;
}

void cCurvePlotDataSection::setReloadNameChanged(bool set)
{
    setReloadFlag(curvePlotDataSection::reload_name_changed, set);
}

bool cCurvePlotDataSection::checkReloadNameChanged() const
{
    return checkReloadFlag(curvePlotDataSection::reload_name_changed);
}

void cCurvePlotDataSection::setReloadVariablesAdded(bool set)
{
    setReloadFlag(curvePlotDataSection::reload_variables_added, set);
}

bool cCurvePlotDataSection::checkReloadVariablesAdded() const
{
    return checkReloadFlag(curvePlotDataSection::reload_variables_added);
}

void cCurvePlotDataSection::setReloadVariablesRemoved(bool set)
{
    setReloadFlag(curvePlotDataSection::reload_variables_removed, set);
}

bool cCurvePlotDataSection::checkReloadVariablesRemoved() const
{
    return checkReloadFlag(curvePlotDataSection::reload_variables_removed);
}

void cCurvePlotDataSection::setReloadNewSection(bool set)
{
    setReloadFlag(curvePlotDataSection::reload_new_section, set);
}

bool cCurvePlotDataSection::checkReloadNewSection() const
{
    return checkReloadFlag(curvePlotDataSection::reload_new_section);
}

void cCurvePlotDataSection::setReloadValueChanged(bool set)
{
    setReloadFlag(curvePlotDataSection::reload_value_changed, set);
}

bool cCurvePlotDataSection::checkReloadValueChanged() const
{
    return checkReloadFlag(curvePlotDataSection::reload_value_changed);
}

void cCurvePlotDataSection::setReloadSweepValueChanged(bool set)
{
    setReloadFlag(curvePlotDataSection::reload_sweep_value_changed, set);
}

bool cCurvePlotDataSection::checkReloadSweepValueChanged() const
{
    return checkReloadFlag(curvePlotDataSection::reload_sweep_value_changed);
}

// ---- names ------------------------------------------------------------------------------------

std::vector<const curvePlotProperties::cProperty*> cCurvePlotDataSection::runParameters() const
{
    std::vector<const cProperty*> parameters;
    const std::vector<cProperty>& entries = mProperties.getProperties();
    for (const std::uint32_t index : mStepParameters) {
        if (index < entries.size() &&
            entries[index].mType == curvePlotProperties::property_run_parameter)
            parameters.push_back(&entries[index]);
    }
    return parameters;
}

void cCurvePlotDataSection::addRunParametersToName(std::ostream& out, bool withRunIndex,
                                                   bool withParameters) const
{
    bool wrote = false;
    const std::vector<cProperty>& entries = mProperties.getProperties();
    const auto isRunParameter = [&entries](std::uint32_t index) {
        return index < entries.size() &&
               entries[index].mType == curvePlotProperties::property_run_parameter;
    };
    if (withParameters && !mStepParameters.empty() && isRunParameter(mStepParameters.front())) {
        if (withRunIndex)
            out << "run " << std::to_string(mStepIndex) << ", ";
        entries[mStepParameters.front()].dumpValue(out);
        for (std::size_t i = 1; i < mStepParameters.size(); ++i) {
            if (!isRunParameter(mStepParameters[i]))
                continue;
            out << ",";
            entries[mStepParameters[i]].dumpValue(out);
        }
        wrote = true;
    }
    if (withRunIndex && !wrote)
        out << "run " << std::to_string(mStepIndex);
}

std::string cCurvePlotDataSection::completeName(bool withRunParameters) const
{
    std::string text;
    const std::string shortName = uniqueShortFileName();
    if (!shortName.empty()) {
        text = shortName;
        if (mFlagUsesSectionName && !mName.empty())
            text += " - " + mName;
    } else {
        text = mName;
    }
    if (mFlagUsesAnalysisType)
        text += " - " + analysisTypeString();
    if (mAlterIndex != 0)
        text += " - alter " + std::to_string(mAlterIndex);
    if (mStepIndex != 0) {
        if (!text.empty())
            text += " - ";
        std::ostringstream run;
        addRunParametersToName(run, !withRunParameters, withRunParameters);
        text += run.str();
    }
    if (mAdditionalDifferentiatorIndex != 0)
        text += " - (" + std::to_string(mAdditionalDifferentiatorIndex) + ")";
    return text;
}

std::string cCurvePlotDataSection::completeName(const std::vector<bool>& selection,
                                                bool withRunParameters) const
{
    if (selection.size() != 5)
        return completeName(false);
    std::string text;
    const auto separate = [&text]() {
        if (!text.empty())
            text += " - ";
    };
    if (selection[0]) {
        const std::string shortName = uniqueShortFileName();
        if (!shortName.empty()) {
            text = shortName;
            if (mFlagUsesSectionName && !mName.empty())
                text += " - " + mName;
        } else {
            text = mName;
        }
    }
    if (selection[1] && mFlagUsesAnalysisType) {
        separate();
        text += analysisTypeString();
    }
    if (selection[2] && mAlterIndex != 0) {
        separate();
        text += "alter " + std::to_string(mAlterIndex);
    }
    if (selection[3] && mStepIndex != 0) {
        separate();
        std::ostringstream run;
        addRunParametersToName(run, !withRunParameters, withRunParameters);
        text += run.str();
    }
    if (selection[4] && mAdditionalDifferentiatorIndex != 0) {
        if (text.empty())
            text = "section";
        text += " - (" + std::to_string(mAdditionalDifferentiatorIndex) + ")";
    }
    return text;
}

// ---- lifecycle ----------------------------------------------------------------------------------

void cCurvePlotDataSection::initForReload(bool clearValues)
{
    using namespace curvePlotDataSection;
    mFlagMustClose = true;
    mStepParameters.clear();
    mProperties.clearProperties();
    mFlagCurveHierarchyComputed = false;
    mCurveHierarchy = cCurvePlotDataCurveHierarchy();
    mReloadFlags = (mReloadFlags & ~reloadMask(reload_new_section)) |
                   reloadMask(reload_name_changed) | reloadMask(reload_variables_added) |
                   reloadMask(reload_variables_removed) | reloadMask(reload_value_changed) |
                   reloadMask(reload_sweep_value_changed);
    const auto prepare = [clearValues](cCurvePlotVariable& item) {
        item.setFlagMustClose(true);
        item.mDbOffsets.clear();
        item.mDbSizes.clear();
        // The reader writes the values again: levels of the old ones must not survive.
        item.dropLevels();
        if (clearValues) {
            item.setDbSize(0);
            item.resetMinMaxInitialized();
            item.clearValues();
        }
    };
    for (cCurvePlotSweepVariable& sweep : mSweepVariables)
        prepare(sweep);
    for (cCurvePlotVariable& curve : mVariables)
        prepare(curve);
}

void cCurvePlotDataSection::clear()
{
    mSweepVariables.clear();
    mVariables.clear();
    mVariableProperties.clear();
    mReloadFlags = 0;
    mUniqueCurveNameCounter = 1;
    // The hierarchy lists indices of the curves just destroyed: it is built again for the
    // curves that come next.
    mCurveHierarchy = cCurvePlotDataCurveHierarchy();
    mFlagCurveHierarchyComputed = false;
}

bool cCurvePlotDataSection::clearCurvesInToolBoxSection()
{
    if (getDbType() != fileDbSupport::db_tool_box_results || checkCurvesAreReferedTo() ||
        mVariables.empty())
        return false;
    clear();
    return true;
}

void cCurvePlotDataSection::collectGarbage()
{
    if (!checkDbSupportActive())
        return;
    for (cCurvePlotSweepVariable& sweep : mSweepVariables)
        sweep.releaseDb();
    for (cCurvePlotVariable& curve : mVariables)
        curve.releaseDb();
}

bool cCurvePlotDataSection::createCurveHierarchy(unsigned minimumInstanceSize,
                                                 bool createInstancesForExpandedCurves)
{
    std::int32_t counter = 0;
    if (!mFlagCurveHierarchyComputed) {
        // Text tables keep their column order.
        const bool sortByName = getDbType() != fileDbSupport::db_csv;
        mCurveHierarchy.computeCurveHierarchy(mVariables, sortByName, minimumInstanceSize,
                                              createInstancesForExpandedCurves);
        mCurveHierarchy.defineInstanceIndices(counter);
    } else if (mCurveHierarchy.mInstanceIndex == -1) {
        mCurveHierarchy.defineInstanceIndices(counter);
    }
    mFlagCurveHierarchyComputed = true;
    return createInstancesForExpandedCurves;
}

void cCurvePlotDataSection::decolorizeAllCurves()
{
    for (cCurvePlotVariable& curve : mVariables)
        curve.mColorizationValues.clear();
}

// ---- diagnostics ----------------------------------------------------------------------------------

void cCurvePlotDataSection::pSectionInfo() const
{
    std::cout << " ++++++++++ data section \"" << mName << "\" +++++++++++++++" << std::endl;
    std::cout << "  mName                          == " << mName << std::endl;
    std::cout << "  mStepIndex                     == " << mStepIndex << std::endl;
    std::cout << "  nb mStepParameters             == " << mStepParameters.size() << std::endl;
    std::cout << "  mAlterIndex                    == " << mAlterIndex << std::endl;
    std::cout << "  mAdditionalDifferentiatorIndex == " << mAdditionalDifferentiatorIndex
              << std::endl;
    std::cout << "  mAnalysisType                  == " << static_cast<int>(mAnalysisType)
              << std::endl;
    std::cout << "  nb sweep variables == " << mSweepVariables.size() << std::endl;
    std::cout << "  nb variables == " << mVariables.size() << std::endl;
    mProperties.pProperties();
}

void cCurvePlotDataSection::pVariableInfo() const
{
    for (const cCurvePlotSweepVariable& sweep : mSweepVariables)
        sweep.pInfo();
    for (const cCurvePlotVariable& curve : mVariables)
        curve.pInfo();
}

void cCurvePlotDataSection::pReferenceCounters() const
{
    std::cout << std::dec << std::noshowbase;
    for (std::size_t i = 0; i < mSweepVariables.size(); ++i)
        std::cout << "reference counter for sweep var[" << i
                  << "] == " << mSweepVariables[i].mReferenceCount << std::endl;
    for (std::size_t i = 0; i < mVariables.size(); ++i)
        std::cout << "reference counter for var[" << i << "] == " << mVariables[i].mReferenceCount
                  << std::endl;
}

}  // namespace qv3
