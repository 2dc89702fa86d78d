// Reader base: sections, reload lists, fill orders, step indices and keyword rules.
#include "wave_parser/readers/base/curve_parser_intermediate.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/core/logged_exception.h"
#include "base/text/qv_string.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/plugins/curve_plot_parser_options.h"

namespace qv3
{
namespace
{

template <std::size_t N>
bool isOneOf(const std::string& text, const std::array<std::string_view, N>& words)
{
    return std::find(words.begin(), words.end(), text) != words.end();
}

// The inner text of "prefix(...)" when the lower-case name is longer than 4 characters,
// the lower-case name itself otherwise; false when a long name lacks the form.
bool partName(const std::string& name, std::string_view prefix, std::string& part)
{
    const std::string lower = qvString::to_lower_copy(name);
    if (lower.size() <= 4) {
        part = lower;
        return true;
    }
    if (lower.compare(0, prefix.size(), prefix) != 0 || lower.back() != ')')
        return false;
    part = name.substr(prefix.size(), name.size() - prefix.size() - 1);
    return true;
}

}  // namespace

cCurveParserIntermediate::cCurveParserIntermediate(cCurvePlotDataFile& file,
                                                   cCurvePlotParserOptions& options)
    : mDataFile(file), mOptions(options)
{}

void cCurveParserIntermediate::clear()
{
    mStepParameterSets.clear();
}

void cCurveParserIntermediate::clearReloadFillOrder()
{
    mReloadFillOrder.clear();
    mFillOrder.clear();
    mNextVariableIndex = 0;
}

// ---- messages ---------------------------------------------------------------------------------

void cCurveParserIntermediate::noclMsg(const std::string& text)
{
    mOptions.noclMsg(text);
}

void cCurveParserIntermediate::debugMsg(const std::string& text)
{
    mOptions.debugMsg(text);
}

void cCurveParserIntermediate::warnMsg(const std::string& text)
{
    mOptions.warnMsg(text);
}

void cCurveParserIntermediate::highWarnMsg(const std::string& text)
{
    mOptions.highWarnMsg(text);
}

void cCurveParserIntermediate::errorMsg(const std::string& text)
{
    mOptions.errorMsg(text);
}

void cCurveParserIntermediate::fatalErrorMsg(const std::string& text)
{
    mOptions.fatalErrorMsg(text);
}

void cCurveParserIntermediate::infoMsg(const std::string& text)
{
    mOptions.infoMsg(text);
}

// ---- sections ---------------------------------------------------------------------------------

cFileDbSupport* cCurveParserIntermediate::dbSupport()
{
    if (mDbSupport == nullptr)
        mDbSupport = &mDataFile.findDbSupport(mFileName);
    return mDbSupport;
}

cCurvePlotDataSection* cCurveParserIntermediate::adopt(cCurvePlotDataSection* section)
{
    mDataSection = section;
    if (section != nullptr)
        mOptions.mListOfDataSections.push_back(section);
    return section;
}

cCurvePlotDataSection* cCurveParserIntermediate::createNewDataSection(cFileDbSupport& file)
{
    return adopt(mDataFile.addDataSection(file));
}

cCurvePlotDataSection* cCurveParserIntermediate::createNewDataSection(const std::string& name,
                                                                      const std::string& fileName)
{
    return adopt(mDataFile.addDataSection(name, fileName));
}

void cCurveParserIntermediate::createNewDataSection(const std::string& name,
                                                    const std::string& fileName, db_type kind)
{
    mDataSection = nullptr;
    try {
        if (kind == fileDbSupport::db_tool_box_results)
            adopt(mDataFile.insertNewToolBoxSection(name, fileName, kind));
        else
            adopt(mDataFile.addDataSection(name, fileName, kind));
    } catch (const cLoggedException&) {
        // The path is open with another kind: nothing was created.
        errorMsg("The file \"" + fileName + "\" is already open as a " +
                 cFileDbSupport::getDbTypeAsSting(mDataFile.findDbSupport(fileName).mDbType) +
                 " file.");
    }
}

void cCurveParserIntermediate::findExistingDataSection(unsigned i)
{
    if (i >= mDataSectionsToReload.size()) {
        mDataSection = nullptr;
        return;
    }
    mDataSection = mDataSectionsToReload[i];
    mDataSection->setFlagMustClose(false);
}

bool cCurveParserIntermediate::findExistingDataSectionOrCreateNewOne(unsigned i,
                                                                     const std::string& name,
                                                                     const std::string& fileName)
{
    if (i < mDataSectionsToReload.size()) {
        findExistingDataSection(i);
        return false;
    }
    if (createNewDataSection(name, fileName) != nullptr)
        mDataSection->setReloadNewSection(true);
    return true;
}

void cCurveParserIntermediate::refillFromReloadList(std::size_t position)
{
    mDataSection = mDataSectionsToReload[position];
    mDataSectionsToReload.erase(mDataSectionsToReload.begin() +
                                static_cast<std::ptrdiff_t>(position));
    mDataSection->setFlagMustClose(false);
    // Run parameters are entries of the property list: their indices go with it.
    mDataSection->mStepParameters.clear();
    mDataSection->mProperties.clearProperties();
    mDataSection->clearCurveProperties();
}

bool cCurveParserIntermediate::findExistingDataSectionOrCreateNewOne(const std::string& name,
                                                                     const std::string& fileName)
{
    if (mDataSectionsToReload.empty()) {
        if (createNewDataSection(name, fileName) != nullptr)
            mDataSection->setReloadNewSection(true);
        return true;
    }
    refillFromReloadList(0);
    return false;
}

bool cCurveParserIntermediate::findExistingDataSectionOrCreateNewOne(const std::string& name,
                                                                     const std::string& fileName,
                                                                     analysisType type)
{
    const auto found =
        std::find_if(mDataSectionsToReload.begin(), mDataSectionsToReload.end(),
                     [type](const cCurvePlotDataSection* s) { return s->mAnalysisType == type; });
    if (found == mDataSectionsToReload.end())
        return findExistingDataSectionOrCreateNewOne(name, fileName);
    refillFromReloadList(static_cast<std::size_t>(found - mDataSectionsToReload.begin()));
    return false;
}

bool cCurveParserIntermediate::findExistingDataSectionOrCreateNewOne(cFileDbSupport& file,
                                                                     analysisType type)
{
    if (mDataSectionsToReload.empty()) {
        createNewDataSection(file);
        return true;
    }
    const auto found =
        std::find_if(mDataSectionsToReload.begin(), mDataSectionsToReload.end(),
                     [type](const cCurvePlotDataSection* s) { return s->mAnalysisType == type; });
    refillFromReloadList(found == mDataSectionsToReload.end()
                             ? 0
                             : static_cast<std::size_t>(found - mDataSectionsToReload.begin()));
    return false;
}

void cCurveParserIntermediate::createNewDataSectionIfItDoesNotExist(const std::string& name,
                                                                    const std::string& fileName,
                                                                    db_type kind)
{
    if (mDataSection != nullptr)
        return;
    if (mFlagReload) {
        static_cast<void>(findExistingDataSectionOrCreateNewOne(name, fileName));
        mDataFile.findDbSupport(fileName).initDbSupport(kind);
        return;
    }
    createNewDataSection(name, fileName, kind);
    if (mDataSection != nullptr)
        mDataSection->setReloadNewSection(true);
}

bool cCurveParserIntermediate::checkReloadSectionsHaveDoublePrecision() const
{
    for (const cCurvePlotDataSection* section : mDataSectionsToReload) {
        if (!section->mVariables.empty())
            return section->checkVariablesHaveDoublePrecision();
    }
    return true;
}

// ---- variables and fill orders ----------------------------------------------------------------

cCurvePlotDataSection& cCurveParserIntermediate::currentSection() const
{
    if (mDataSection == nullptr)
        throw cLoggedException("waveform data parser : no current section");
    return *mDataSection;
}

unsigned cCurveParserIntermediate::findOrCreateClosingNextVariable(const cCurvePlotDataType* type,
                                                                   const std::string& name)
{
    cCurvePlotDataSection& section = currentSection();
    if (!mFlagReload)
        return section.addVariable(type, name);
    unsigned start = mNextVariableIndex;
    const unsigned index = section.findClosingNextVariableUpdateStart(start, type, name);
    mNextVariableIndex = start;
    if (index == mNextVariableIndex)
        mNextVariableIndex = index + 1;
    cCurvePlotVariable& curve = section.mVariables[index];
    curve.setType(type);
    curve.setFlagMustClose(false);
    curve.clearProperties();
    curve.clearValues();
    return index;
}

unsigned cCurveParserIntermediate::pushVariableToFillOrder(const cCurvePlotDataType* type,
                                                           const std::string& name)
{
    const unsigned index = findOrCreateClosingNextVariable(type, name);
    mReloadFillOrder.push_back(index);
    return index;
}

void cCurveParserIntermediate::appendToReloadFillOrder(std::uint32_t index)
{
    mReloadFillOrder.push_back(index);
}

bool cCurveParserIntermediate::checkIsInReloadFillOrder(std::uint32_t index) const
{
    return mReloadFillOrder.size() > 1 &&
           std::find(mReloadFillOrder.begin() + 1, mReloadFillOrder.end(), index) !=
               mReloadFillOrder.end();
}

bool cCurveParserIntermediate::pushBackToReloadFillOrder(std::uint32_t index)
{
    if (checkIsInReloadFillOrder(index))
        return false;
    mReloadFillOrder.push_back(index);
    return true;
}

void cCurveParserIntermediate::insertToReloadFillOrder(std::uint32_t value, std::uint32_t position)
{
    if (position >= mReloadFillOrder.size()) {
        mReloadFillOrder.push_back(value);
        return;
    }
    for (std::size_t i = position; i < mReloadFillOrder.size(); ++i)
        ++mReloadFillOrder[i];
    mReloadFillOrder.insert(mReloadFillOrder.begin() + position, value);
}

void cCurveParserIntermediate::appendToFillOrder(cCurvePlotVariable& variable, bool growable,
                                                 std::uint64_t sizeHint)
{
    variable.setFlagMustClose(false);
    if (sizeHint != 0)
        variable.resize(sizeHint);
    variable.allowGrowth = growable;
    variable.clearValues();
    mFillOrder.push_back(&variable);
}

void cCurveParserIntermediate::createFillOrderFromReloadFillOrder(bool growable,
                                                                  std::uint64_t sizeHint,
                                                                  unsigned n)
{
    if (mReloadFillOrder.empty()) {
        mFillOrder.clear();
        return;
    }
    cCurvePlotDataSection& section = currentSection();
    if (n != section.mSweepVariables.size())
        throw cLoggedException("waveform data parser : incoherent nb of sweep variables");
    // Checked before anything changes, so a bad entry leaves every variable as it was.
    for (std::size_t i = 0; i < mReloadFillOrder.size(); ++i) {
        const std::size_t limit =
            i < n ? section.mSweepVariables.size() : section.mVariables.size();
        if (mReloadFillOrder[i] >= limit)
            throw cLoggedException("waveform data parser : fill order index out of range");
    }
    mFillOrder.clear();
    mFillOrder.reserve(mReloadFillOrder.size());
    for (std::size_t i = 0; i < mReloadFillOrder.size(); ++i) {
        const std::uint32_t e = mReloadFillOrder[i];
        cCurvePlotVariable& variable =
            i < n ? static_cast<cCurvePlotVariable&>(section.mSweepVariables[e])
                  : section.mVariables[e];
        appendToFillOrder(variable, growable, sizeHint);
    }
}

void cCurveParserIntermediate::createFillOrderFromReloadFillOrder(bool growable,
                                                                  std::uint64_t sizeHint)
{
    createFillOrderFromReloadFillOrder(growable, sizeHint, 1);
}

void cCurveParserIntermediate::createFillOrderFromReloadFillOrderMatrix(bool growable,
                                                                        std::uint64_t sizeHint,
                                                                        bool checkSweepVariables)
{
    if (mReloadFillOrder.empty()) {
        mFillOrder.clear();
        return;
    }
    cCurvePlotDataSection& section = currentSection();
    const std::size_t nbSweeps = section.mSweepVariables.size();
    if (checkSweepVariables && nbSweeps == 0)
        throw cLoggedException("waveform data parser : no sweep variables");
    for (const std::uint32_t e : mReloadFillOrder) {
        if (e >= nbSweeps + section.mVariables.size())
            throw cLoggedException("waveform data parser : fill order index out of range");
    }
    mFillOrder.clear();
    mFillOrder.reserve(mReloadFillOrder.size());
    for (const std::uint32_t e : mReloadFillOrder) {
        cCurvePlotVariable& variable =
            e < nbSweeps ? static_cast<cCurvePlotVariable&>(section.mSweepVariables[e])
                         : section.mVariables[e - nbSweeps];
        appendToFillOrder(variable, growable, sizeHint);
    }
}

// ---- step indices ---------------------------------------------------------------------------

unsigned cCurveParserIntermediate::getOrCreateStepIndex(const cParameters& parameters)
{
    for (std::size_t i = 0; i < mStepParameterSets.size(); ++i) {
        if (mStepParameterSets[i].corresponds(parameters))
            return static_cast<unsigned>(i);
    }
    mStepParameterSets.emplace_back(parameters);
    return static_cast<unsigned>(mStepParameterSets.size() - 1);
}

unsigned cCurveParserIntermediate::getOrCreateStepIndex(const std::string& name, double value)
{
    for (std::size_t i = 0; i < mStepParameterSets.size(); ++i) {
        if (mStepParameterSets[i].corresponds(name, value))
            return static_cast<unsigned>(i);
    }
    mStepParameterSets.emplace_back(name, value);
    return static_cast<unsigned>(mStepParameterSets.size() - 1);
}

// ---- keywords and names -----------------------------------------------------------------------

bool cCurveParserIntermediate::checkStringDefinesLineStyle(const std::string& text)
{
    static constexpr std::array<std::string_view, 8> styles = {
        "no_line",           "solid_line",  "dotted_line", "dashed_line",
        "short_dashed_line", "data_points", "histogram",   "automatic"};
    return isOneOf(text, styles);
}

bool cCurveParserIntermediate::checkStringDefinesLineSymbol(const std::string& text)
{
    static constexpr std::array<std::string_view, 11> symbols = {
        "no_symbol",       "crosses",      "circles",        "rectangles",
        "diamonds",        "up_triangles", "down_triangles", "left_triangles",
        "right_triangles", "histogram",    "automatic"};
    return isOneOf(text, symbols);
}

bool cCurveParserIntermediate::checkStringDefinesColour(const std::string& text)
{
    return text == "red" || text == "green" || text == "blue" ||
           (text.size() == 7 && text.front() == '#');
}

bool cCurveParserIntermediate::checkNamesDefineRealAndImagPartOfSameCurve(
    const std::string& realName, const std::string& imagName, std::string& curveName)
{
    std::string a;
    std::string b;
    if (!partName(realName, "re(", a) || !partName(imagName, "im(", b) || a != b)
        return false;
    curveName = b;
    return true;
}

}  // namespace qv3
