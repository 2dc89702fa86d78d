// The waveform data function interface: sections by identifier, curves by index, the
// search by expression, name and value-count lists, run parameters, the instance
// hierarchy and the loading and release of values.
#include <limits>

#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/data_interface/qv_waveform_parser_interface.h"

namespace qv3
{

namespace
{

// At most this many section properties are asked for the run parameters.
constexpr int maximumSectionPropertyPositions = 10000;

// An int of a count the container keeps (counts beyond an int are cut at its limit).
int toWaveformInterfaceCount(std::size_t count)
{
    return count > static_cast<std::size_t>(std::numeric_limits<int>::max())
               ? std::numeric_limits<int>::max()
               : static_cast<int>(count);
}

// The loading rule: reloaded values are read again; otherwise values are read when none
// are loaded and the data file recorded some.
bool checkWaveformValuesMustLoad(const cCurvePlotVariable& variable)
{
    return variable.checkWasReloaded() ||
           (variable.getNumberOfValues() == 0 && variable.getDbSize() != 0);
}

}  // namespace

// ---- the identifier table -------------------------------------------------------------------

cCurvePlotDataSection* qvWaveformParserInterface::cInterfaceData::section() const
{
    return mFile->findSectionFromId(mSectionId);
}

const char* qvWaveformParserInterface::cInterfaceData::getSectionName()
{
    const cCurvePlotDataSection* found = section();
    if (found == nullptr)
        return nullptr;
    mName = found->completeName(false);
    return mName.c_str();
}

bool qvWaveformParserInterface::cInterfaceData::getSectionProperty(
    int index, _qv_wp_prop_type* record, std::list<std::string>& texts) const
{
    cCurvePlotDataSection* found = section();
    return found != nullptr && found->getSectionProperty(index, record, texts);
}

void cQvWaveformParserInterface::validateSectionTable()
{
    const std::uint64_t generation = mDataFile.getSectionGeneration();
    if (mSectionTableValid && generation == mSectionGeneration)
        return;
    mSectionTable.clear();
    mSectionGeneration = generation;
    mSectionTableValid = true;
}

int cQvWaveformParserInterface::getNumberOfSections() const
{
    return static_cast<int>(mDataFile.getNumberOfDataSections());
}

int cQvWaveformParserInterface::getSectionId(unsigned index)
{
    validateSectionTable();
    const cCurvePlotDataSection* section = mDataFile.getDataSectionFromIndex(index);
    if (section == nullptr)
        return 0;
    const int id = static_cast<int>(section->mSectionId);
    mSectionTable.try_emplace(id, mDataFile, section->mSectionId);
    return id;
}

qvWaveformParserInterface::cInterfaceData* cQvWaveformParserInterface::getDataFromId(int id,
                                                                                     bool report)
{
    validateSectionTable();
    const auto known = mSectionTable.find(id);
    if (known != mSectionTable.end() && known->second.section() != nullptr)
        return &known->second;
    if (mDataFile.findSectionFromId(static_cast<std::uint32_t>(id)) != nullptr)
        return &mSectionTable.try_emplace(id, mDataFile, static_cast<std::uint32_t>(id))
                    .first->second;
    if (report) {
        errorMsg("The section id is invalid.");
        debugMsg("section id == " + std::to_string(id));
    }
    return nullptr;
}

cCurvePlotDataSection* cQvWaveformParserInterface::getSectionFromId(int id, bool report)
{
    cInterfaceData* data = getDataFromId(id, report);
    return data != nullptr ? data->section() : nullptr;
}

cCurvePlotDataSection* cQvWaveformParserInterface::getCustomerSectionFromId(int id)
{
    cCurvePlotDataSection* section = getSectionFromId(id);
    if (section == nullptr)
        return nullptr;
    if (section->getDbType() == fileDbSupport::db_user_defined)
        return section;
    errorMsg("The section has not been defined using \"add_section\".");
    return nullptr;
}

const char* cQvWaveformParserInterface::getSectionName(int id)
{
    cInterfaceData* data = getDataFromId(id);
    return data != nullptr ? data->getSectionName() : nullptr;
}

const char* cQvWaveformParserInterface::getSectionFileName(int id)
{
    const cCurvePlotDataSection* section = getSectionFromId(id);
    if (section == nullptr)
        return nullptr;
    mResultText = section->fileName();
    return mResultText.c_str();
}

// ---- curves by curve index --------------------------------------------------------------------

int cQvWaveformParserInterface::getNbCurves(int id)
{
    const cCurvePlotDataSection* section = getSectionFromId(id);
    return section != nullptr ? toWaveformInterfaceCount(section->mVariables.size()) : 0;
}

cCurvePlotVariable* cQvWaveformParserInterface::getVariable(int id, int curve,
                                                            cCurvePlotDataSection*& section)
{
    section = getSectionFromId(id);
    if (section == nullptr)
        return nullptr;
    if (static_cast<unsigned>(curve) < section->mVariables.size())
        return &section->mVariables[static_cast<unsigned>(curve)];
    errorMsg("The curve index is invalid.");
    return nullptr;
}

cCurvePlotVariable* cQvWaveformParserInterface::getVariable(int id, int curve)
{
    cCurvePlotDataSection* section = nullptr;
    return getVariable(id, curve, section);
}

const char* cQvWaveformParserInterface::getCurveName(int id, int curve)
{
    const cCurvePlotVariable* variable = getVariable(id, curve);
    return variable != nullptr ? variable->mName.c_str() : nullptr;
}

cCurvePlotSweepVariable*
cQvWaveformParserInterface::getSweepVariable(int id, cCurvePlotDataSection*& section)
{
    section = getSectionFromId(id);
    if (section == nullptr || section->mSweepVariables.empty())
        return nullptr;
    return &section->mSweepVariables.front();
}

cCurvePlotSweepVariable* cQvWaveformParserInterface::getSweepVariable(int id)
{
    cCurvePlotDataSection* section = nullptr;
    return getSweepVariable(id, section);
}

// ---- search and lists ---------------------------------------------------------------------------

const int* cQvWaveformParserInterface::findCurves(const char* pattern, int* count)
{
    mIndexArray.clear();
    if (count == nullptr)
        return nullptr;
    *count = 0;
    if (pattern == nullptr)
        return nullptr;
    std::vector<std::pair<unsigned, unsigned>> pairs;
    mDataFile.findMatchingCurves(*this, nullptr, pattern, pairs);
    *count = toWaveformInterfaceCount(pairs.size());
    mIndexArray.reserve(2 * pairs.size() + 2);
    for (const auto& [section, variable] : pairs) {
        mIndexArray.append(static_cast<int>(section));
        mIndexArray.append(static_cast<int>(variable));
    }
    return mIndexArray.data();
}

const int* cQvWaveformParserInterface::findCurvesInSection(int id, const char* pattern, int* count)
{
    mIndexArray.clear();
    if (count != nullptr)
        *count = 0;
    cCurvePlotDataSection* section = getSectionFromId(id);
    if (section == nullptr || pattern == nullptr || count == nullptr)
        return nullptr;
    std::vector<std::pair<unsigned, unsigned>> pairs;
    mDataFile.findMatchingCurves(*this, section, pattern, pairs);
    *count = toWaveformInterfaceCount(pairs.size());
    mIndexArray.reserve(2 * pairs.size());
    for (const auto& [sectionId, variable] : pairs) {
        mIndexArray.append(static_cast<int>(sectionId));
        mIndexArray.append(static_cast<int>(variable));
    }
    return mIndexArray.data();
}

int cQvWaveformParserInterface::getAllCurveNames(int id, const char*** names, int* count)
{
    if (names != nullptr)
        *names = nullptr;
    if (count != nullptr)
        *count = 0;
    if (names == nullptr || count == nullptr)
        return qv_return_error;
    const cCurvePlotDataSection* section = getSectionFromId(id);
    if (section == nullptr)
        return qv_return_error;
    mStringList.clear();
    mTextArray.clear();
    mTextArray.reserve(section->mSweepVariables.size() + section->mVariables.size());
    for (const cCurvePlotSweepVariable& sweep : section->mSweepVariables)
        mTextArray.append(mStringList.emplace_back(sweep.mName).c_str());
    for (const cCurvePlotVariable& curve : section->mVariables)
        mTextArray.append(mStringList.emplace_back(curve.mName).c_str());
    *names = mTextArray.data();
    *count = toWaveformInterfaceCount(mTextArray.size());
    return qv_return_ok;
}

int cQvWaveformParserInterface::getAllCurveNbOfValues(int id, const int** values, int* count)
{
    if (values != nullptr)
        *values = nullptr;
    if (count != nullptr)
        *count = 0;
    if (values == nullptr || count == nullptr)
        return qv_return_error;
    const cCurvePlotDataSection* section = getSectionFromId(id);
    if (section == nullptr)
        return qv_return_error;
    mIndexArray.clear();
    mIndexArray.reserve(section->mSweepVariables.size() + section->mVariables.size());
    _qv_wp_prop_type record;
    const auto append = [&](const cCurvePlotVariable& variable) {
        clearProperty(&record);
        section->getCurvePropertyNbOfValues(variable, record);
        const std::int64_t n = record.integer_value;
        mIndexArray.append(n > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                               : static_cast<int>(n));
    };
    for (const cCurvePlotSweepVariable& sweep : section->mSweepVariables)
        append(sweep);
    for (const cCurvePlotVariable& curve : section->mVariables)
        append(curve);
    *values = mIndexArray.data();
    *count = toWaveformInterfaceCount(mIndexArray.size());
    return qv_return_ok;
}

int cQvWaveformParserInterface::getSectionRunParameters(int id, const _qv_wp_prop_type** records,
                                                        int* count)
{
    mPropertyArray.clear();
    if (records != nullptr)
        *records = nullptr;
    if (count != nullptr)
        *count = 0;
    if (records == nullptr || count == nullptr)
        return qv_return_error;
    cCurvePlotDataSection* section = getSectionFromId(id);
    if (section == nullptr)
        return qv_return_error;
    mStringList.clear();
    _qv_wp_prop_type record;
    for (int position = 0; position < maximumSectionPropertyPositions; ++position) {
        clearProperty(&record);
        static_cast<void>(section->getSectionProperty(position, &record, mStringList));
        if (record.id == qv_wp_prop_invalid)
            break;
        if (record.id >= qv_wp_prop_section_string_run_parameter &&
            record.id <= qv_wp_prop_section_complex_run_parameter)
            mPropertyArray.append(record);
    }
    *records = mPropertyArray.data();
    *count = toWaveformInterfaceCount(mPropertyArray.size());
    return qv_return_ok;
}

// ---- instance hierarchy -------------------------------------------------------------------------

cCurvePlotDataCurveHierarchy*
cQvWaveformParserInterface::findInstance(int id, int instance, cCurvePlotDataSection** sectionOut)
{
    // Looked up each time, never cached by pointer: the section may have gone, or its
    // hierarchy been rebuilt, since the last call.
    cCurvePlotDataSection* section = getSectionFromId(id);
    if (section == nullptr || instance < 0 || !section->mFlagCurveHierarchyComputed)
        return nullptr;
    cCurvePlotDataCurveHierarchy* node = section->mCurveHierarchy.findChildInstance(instance);
    if (node == nullptr)
        return nullptr;
    if (sectionOut != nullptr)
        *sectionOut = section;
    return node;
}

const cCurvePlotDataCurveHierarchy*
cQvWaveformParserInterface::getInstanceFromIndex(int id, int instance,
                                                 cCurvePlotDataSection*& section)
{
    section = nullptr;
    return findInstance(id, instance, &section);
}

int cQvWaveformParserInterface::getSubInstanceIndex(int id, int instance, int child)
{
    const cCurvePlotDataCurveHierarchy* node = findInstance(id, instance, nullptr);
    if (node == nullptr || static_cast<unsigned>(child) >= node->mChildren.size())
        return -1;
    return node->mChildren[static_cast<unsigned>(child)].mInstanceIndex;
}

int cQvWaveformParserInterface::getSubInstanceIndices(int id, int instance, const int** indices,
                                                      int* count)
{
    mIndexArray.clear();
    if (indices != nullptr)
        *indices = nullptr;
    if (count != nullptr)
        *count = 0;
    const cCurvePlotDataCurveHierarchy* node = findInstance(id, instance, nullptr);
    if (node == nullptr || indices == nullptr || count == nullptr)
        return qv_return_error;
    mIndexArray.reserve(node->mChildren.size());
    for (const cCurvePlotDataCurveHierarchy& child : node->mChildren)
        mIndexArray.append(child.mInstanceIndex);
    *indices = mIndexArray.data();
    *count = toWaveformInterfaceCount(mIndexArray.size());
    return qv_return_ok;
}

int cQvWaveformParserInterface::getSubInstanceNames(int id, int instance, const char*** names,
                                                    int* count)
{
    mStringList.clear();
    mTextArray.clear();
    if (names != nullptr)
        *names = nullptr;
    if (count != nullptr)
        *count = 0;
    const cCurvePlotDataCurveHierarchy* node = findInstance(id, instance, nullptr);
    if (node == nullptr || names == nullptr || count == nullptr)
        return qv_return_error;
    mTextArray.reserve(node->mChildren.size());
    for (const cCurvePlotDataCurveHierarchy& child : node->mChildren)
        mTextArray.append(mStringList.emplace_back(child.mInstanceName).c_str());
    *names = mTextArray.data();
    *count = toWaveformInterfaceCount(mTextArray.size());
    return qv_return_ok;
}

int cQvWaveformParserInterface::getInstanceCurveIndex(int id, int instance, int position)
{
    cCurvePlotDataSection* section = nullptr;
    const cCurvePlotDataCurveHierarchy* node = findInstance(id, instance, &section);
    if (node == nullptr || static_cast<unsigned>(position) >= node->mCurveIndices.size())
        return -1;
    return static_cast<int>(node->mCurveIndices[static_cast<unsigned>(position)] +
                            section->mSweepVariables.size());
}

int cQvWaveformParserInterface::getInstanceCurveIndices(int id, int instance, const int** indices,
                                                        int* count)
{
    mIndexArray.clear();
    if (indices != nullptr)
        *indices = nullptr;
    if (count != nullptr)
        *count = 0;
    cCurvePlotDataSection* section = nullptr;
    const cCurvePlotDataCurveHierarchy* node = findInstance(id, instance, &section);
    if (node == nullptr || indices == nullptr || count == nullptr)
        return qv_return_error;
    mIndexArray.reserve(node->mCurveIndices.size());
    for (const std::uint32_t curve : node->mCurveIndices)
        mIndexArray.append(static_cast<int>(curve + section->mSweepVariables.size()));
    *indices = mIndexArray.data();
    *count = toWaveformInterfaceCount(mIndexArray.size());
    return qv_return_ok;
}

int cQvWaveformParserInterface::getInstanceCurveNames(int id, int instance, const char*** names,
                                                      int* count)
{
    mStringList.clear();
    mTextArray.clear();
    if (names != nullptr)
        *names = nullptr;
    if (count != nullptr)
        *count = 0;
    cCurvePlotDataSection* section = nullptr;
    const cCurvePlotDataCurveHierarchy* node = findInstance(id, instance, &section);
    if (node == nullptr || names == nullptr || count == nullptr)
        return qv_return_error;
    mTextArray.reserve(node->mCurveIndices.size());
    for (const std::uint32_t curve : node->mCurveIndices) {
        const std::string& name =
            curve < section->mVariables.size() ? section->mVariables[curve].mName : std::string();
        mTextArray.append(mStringList.emplace_back(name).c_str());
    }
    *names = mTextArray.data();
    *count = toWaveformInterfaceCount(mTextArray.size());
    return qv_return_ok;
}

// ---- loading and releasing values ----------------------------------------------------------------

int cQvWaveformParserInterface::releaseCurve(int id, int variable)
{
    cCurvePlotDataSection* section = getSectionFromId(id);
    if (section == nullptr)
        return qv_return_bad_index;
    const auto index = static_cast<unsigned>(variable);
    const std::size_t sweeps = section->mSweepVariables.size();
    if (index >= sweeps + section->mVariables.size())
        return qv_return_bad_index;
    if (index < sweeps)
        section->mSweepVariables[index].releaseDb();
    else
        section->mVariables[index - sweeps].releaseDb();
    return qv_return_ok;
}

returnCode cQvWaveformParserInterface::loadVariableFromDbIfEmpty(cCurvePlotVariable& variable,
                                                                 cCurvePlotDataSection& section,
                                                                 unsigned position, bool sweep)
{
    if (!checkWaveformValuesMustLoad(variable))
        return returnCode::ok;
    return variable.loadDataFromDb(this, section, position, sweep);
}

void cQvWaveformParserInterface::loadAllSweepVariablesFromDb(cCurvePlotDataSection& section,
                                                             bool lock)
{
    for (unsigned position = 0; position < section.mSweepVariables.size(); ++position) {
        cCurvePlotSweepVariable& sweep = section.mSweepVariables[position];
        // A failed load is reported through the logger; the caller sees the missing values.
        static_cast<void>(loadVariableFromDbIfEmpty(sweep, section, position, true));
        if (lock)
            ++sweep.mReferenceCount;
    }
}

void cQvWaveformParserInterface::computeMinMaxForAllSweepVariables(cCurvePlotDataSection& section)
{
    for (cCurvePlotSweepVariable& sweep : section.mSweepVariables)
        sweep.computeMinMaxValues();
}

void cQvWaveformParserInterface::decrementRefCountForAllSweepVariables(
    cCurvePlotDataSection& section)
{
    for (cCurvePlotSweepVariable& sweep : section.mSweepVariables) {
        --sweep.mReferenceCount;
        if (mFlagReleaseCurveAfterIteratorRelease)
            sweep.releaseDb();
    }
}

}  // namespace qv3
