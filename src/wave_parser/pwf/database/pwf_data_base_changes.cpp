// Change records of a PWF file being written.
#include "wave_parser/pwf/database/pwf_data_base_changes.h"

#include <iostream>

#include "wave_parser/pwf/database/pwf_file_access_layer.h"
#include "wave_parser/pwf/database/pwf_qv_data_base.h"

namespace qv3
{

namespace
{

const char* flagText(bool flag)
{
    return flag ? "TRUE" : "FALSE";
}

}  // namespace

void cQvPWFDataBaseSectionChanges::updateFromDb(const cQvPWFDataSectionInfo& entry)
{
    if (mFlagSectionIsComplete)
        return;
    mFlagSectionIsComplete = entry.getFlagComplete();
    mSectionRecord = entry.record;
    mName = entry.getName();
    const auto* section = entry.getSectionPtr();
    if (section == nullptr)
        return;
    mVariableSizes.clear();
    for (const cQvPWFVariable& curve : section->variables)
        mVariableSizes.push_back(curve.mNbOfValues);
    mNumberOfProperties = section->mPropertyTable.getNumberOfProperties();
}

void cQvPWFDataBaseSectionChanges::incrementSpecialVariableChangeIndex(std::uint64_t curve)
{
    if (mChangeIndices.size() < curve + 1)
        mChangeIndices.resize(curve + 1, 0);
    ++mChangeIndices[curve];
}

void cQvPWFDataBaseSectionChanges::clear()
{
    *this = cQvPWFDataBaseSectionChanges();
}

void cQvPWFDataBaseSectionChanges::serialize(pwf_1::cPWFSerializer& serializer) const
{
    serializer.serializeBasic(mFlagSectionIsComplete);
    serializer.serializeBasic(mName);
    serializer.serializeBasic(mVariableSizes);
    serializer.serializeBasic(mChangeIndices);
    serializer.serializeBasic(mNumberOfProperties);
    if (mFlagSectionIsComplete)
        mSectionRecord.serialize(serializer);
}

void cQvPWFDataBaseSectionChanges::deserialize(pwf_1::cPWFSerializer& serializer)
{
    clear();
    serializer.deserializeBasic(mFlagSectionIsComplete);
    serializer.deserializeBasic(mName);
    serializer.deserializeBasic(mVariableSizes);
    serializer.deserializeBasic(mChangeIndices);
    serializer.deserializeBasic(mNumberOfProperties);
    if (mFlagSectionIsComplete)
        mSectionRecord.deserialize(serializer);
}

bool cQvPWFDataBaseSectionChanges::checkCurveChanged(std::uint64_t curve, std::uint64_t& lastSize,
                                                     std::uint64_t& lastChangeIndex) const
{
    if (curve >= mVariableSizes.size())
        return true;
    if (mVariableSizes[curve] != lastSize) {
        lastSize = mVariableSizes[curve];
        return true;
    }
    if (curve < mChangeIndices.size()) {
        if (mChangeIndices[curve] == lastChangeIndex)
            return false;
        lastChangeIndex = mChangeIndices[curve];
        return true;
    }
    lastChangeIndex = 0;
    return false;
}

bool cQvPWFDataBaseSectionChanges::checkCurveChanged(const cQvPWFDataBaseSectionChanges& newRecord,
                                                     std::uint64_t curve, std::uint64_t& size) const
{
    if (curve >= newRecord.mVariableSizes.size())
        return false;
    size = newRecord.mVariableSizes[curve];
    if (curve < mVariableSizes.size() && mVariableSizes[curve] != size)
        return true;
    if (curve < mChangeIndices.size() && curve < newRecord.mChangeIndices.size() &&
        mChangeIndices[curve] != newRecord.mChangeIndices[curve])
        return true;
    // The values themselves are not compared: a curve that holds any is loaded again.
    return size != 0;
}

bool cQvPWFDataBaseSectionChanges::checkSectionNumberOfCurvesChanged(std::uint64_t count) const
{
    return mFlagSectionIsComplete || count != mVariableSizes.size();
}

bool cQvPWFDataBaseSectionChanges::checkSectionPropertiesChanged(std::uint64_t count) const
{
    return mFlagSectionIsComplete || count != mNumberOfProperties;
}

bool cQvPWFDataBaseSectionChanges::checkSectionChanged(
    const cQvPWFDataBaseSectionChanges& newRecord) const
{
    return mFlagSectionIsComplete || mVariableSizes.size() != newRecord.mVariableSizes.size() ||
           mNumberOfProperties != newRecord.mNumberOfProperties;
}

void cQvPWFDataBaseSectionChanges::printChanges() const
{
    std::cout << "  > mFlagSectionIsComplete is " << flagText(mFlagSectionIsComplete) << std::endl;
    std::cout << "  > mSectionRecord == ( " << mSectionRecord.getPosition() << " , "
              << mSectionRecord.getSize() << " ) " << std::endl;
    if (mNumberOfProperties != 0)
        std::cout << "  > mNumberOfProperties : " << mNumberOfProperties << std::endl;
    std::cout << "  > nb of variables : " << mVariableSizes.size() << std::endl;
    for (std::size_t i = 0; i < mVariableSizes.size(); ++i)
        std::cout << "  > the size of variable #" << i << " : " << mVariableSizes[i] << std::endl;
    for (std::size_t i = 0; i < mChangeIndices.size(); ++i)
        std::cout << "  > the change index of variable #" << i << " : " << mChangeIndices[i]
                  << std::endl;
}

void cQvPWFDataBaseSectionChanges::printChanges(const cQvPWFDataBaseSectionChanges& newRecord) const
{
    if (mFlagSectionIsComplete != newRecord.mFlagSectionIsComplete)
        std::cout << "  > mFlagSectionIsComplete changed from " << flagText(mFlagSectionIsComplete)
                  << " to " << flagText(newRecord.mFlagSectionIsComplete) << std::endl;
    if (mNumberOfProperties != newRecord.mNumberOfProperties)
        std::cout << "  > mNumberOfProperties changed from " << mNumberOfProperties << " to "
                  << newRecord.mNumberOfProperties << std::endl;
    if (mVariableSizes.size() != newRecord.mVariableSizes.size())
        std::cout << "  > nb of variables changed from " << mVariableSizes.size() << " to "
                  << newRecord.mVariableSizes.size() << std::endl;
    for (std::size_t i = 0; i < mVariableSizes.size() && i < newRecord.mVariableSizes.size(); ++i)
        if (mVariableSizes[i] != newRecord.mVariableSizes[i])
            std::cout << "  > the size of variable #" << i << " changed from " << mVariableSizes[i]
                      << " to " << newRecord.mVariableSizes[i] << std::endl;
    if (mChangeIndices.size() != newRecord.mChangeIndices.size())
        std::cout << "  > nb of SPECIAL variables changed from " << mChangeIndices.size() << " to "
                  << newRecord.mChangeIndices.size() << std::endl;
    for (std::size_t i = 0; i < mChangeIndices.size() && i < newRecord.mChangeIndices.size(); ++i)
        if (mChangeIndices[i] != newRecord.mChangeIndices[i])
            std::cout << "  > the change index of variable #" << i << " changed from "
                      << mChangeIndices[i] << " to " << newRecord.mChangeIndices[i] << std::endl;
}

void cQvPWFDataBaseChanges::updateFromDb(const cQvPWFDataBase& database,
                                         const std::vector<cQvPWFDataSectionInfo>& entries)
{
    mNumberOfFileHeaderProperties = database.getFileHeaderSize();
    mNumberOfTypes = database.getTypeTableSize();
    mNumberOfContentsEntries = database.getContentsTableSize();
    mNumberOfStrings = database.getStringTableSize();
    mNumberOfSections = database.getSectionIndicesSize();
    if (mSections.size() < mNumberOfSections)
        mSections.resize(mNumberOfSections);
    for (std::size_t i = 0; i < mSections.size() && i < entries.size(); ++i)
        mSections[i].updateFromDb(entries[i]);
}

void cQvPWFDataBaseChanges::updateSectionFromDb(const cQvPWFDataBase& /*database*/,
                                                const std::vector<cQvPWFDataSectionInfo>& entries,
                                                std::uint64_t section, bool markComplete)
{
    if (!pwf_1::pwfCheckIndex(section, entries.size()))
        return;
    if (mSections.size() < section + 1)
        mSections.resize(section + 1);
    mSections[section].updateFromDb(entries[section]);
    if (markComplete)
        mSections[section].mFlagSectionIsComplete = true;
}

void cQvPWFDataBaseChanges::incrementSpecialVariableChangeIndex(std::uint64_t section,
                                                                std::uint64_t curve)
{
    // Indices come from the database's own sections, which are 32-bit at most.
    if ((section >> 32) != 0 || (curve >> 32) != 0)
        return;
    if (mSections.size() < section + 1)
        mSections.resize(section + 1);
    mSections[section].incrementSpecialVariableChangeIndex(curve);
}

void cQvPWFDataBaseChanges::clear()
{
    *this = cQvPWFDataBaseChanges();
}

void cQvPWFDataBaseChanges::serialize(pwf_1::cPWFSerializer& serializer, bool withSections) const
{
    serializer.serializeBasic(mNumberOfFileHeaderProperties);
    serializer.serializeBasic(mNumberOfTypes);
    serializer.serializeBasic(mNumberOfContentsEntries);
    serializer.serializeBasic(mNumberOfStrings);
    serializer.serializeBasic(mNumberOfSections);
    if (withSections)
        serializer.serializeVector(mSections);
}

void cQvPWFDataBaseChanges::deserialize(pwf_1::cPWFSerializer& serializer, bool withSections)
{
    serializer.deserializeBasic(mNumberOfFileHeaderProperties);
    serializer.deserializeBasic(mNumberOfTypes);
    serializer.deserializeBasic(mNumberOfContentsEntries);
    serializer.deserializeBasic(mNumberOfStrings);
    serializer.deserializeBasic(mNumberOfSections);
    if (withSections) {
        mSections.clear();
        serializer.deserializeVector(mSections);
    }
}

bool cQvPWFDataBaseChanges::checkSizesEqualOrIncreased(const cQvPWFDataBaseChanges& other) const
{
    return mNumberOfFileHeaderProperties >= other.mNumberOfFileHeaderProperties &&
           mNumberOfTypes >= other.mNumberOfTypes &&
           mNumberOfContentsEntries >= other.mNumberOfContentsEntries &&
           mNumberOfStrings >= other.mNumberOfStrings &&
           mNumberOfSections >= other.mNumberOfSections;
}

const cQvPWFDataBaseSectionChanges* cQvPWFDataBaseChanges::findSection(std::uint64_t section) const
{
    return pwf_1::pwfCheckIndex(section, mSections.size()) ? &mSections[section] : nullptr;
}

bool cQvPWFDataBaseChanges::checkIfCurveChanged(std::uint64_t section, std::uint64_t curve,
                                                std::uint64_t& lastSize,
                                                std::uint64_t& lastChangeIndex) const
{
    const cQvPWFDataBaseSectionChanges* record = findSection(section);
    return record == nullptr || record->checkCurveChanged(curve, lastSize, lastChangeIndex);
}

bool cQvPWFDataBaseChanges::checkIfCurveChanged(const cQvPWFDataBaseChanges& other,
                                                std::uint64_t section, std::uint64_t curve,
                                                std::uint64_t& size) const
{
    const cQvPWFDataBaseSectionChanges* own = findSection(section);
    const cQvPWFDataBaseSectionChanges* theirs = other.findSection(section);
    if (own == nullptr || theirs == nullptr)
        return true;
    if (own->mFlagSectionIsComplete)
        return false;
    return own->checkCurveChanged(*theirs, curve, size);
}

bool cQvPWFDataBaseChanges::checkSectionNumberOfCurvesChanged(std::uint64_t section,
                                                              std::uint64_t count) const
{
    const cQvPWFDataBaseSectionChanges* record = findSection(section);
    return record == nullptr || record->checkSectionNumberOfCurvesChanged(count);
}

bool cQvPWFDataBaseChanges::checkSectionPropertiesChanged(std::uint64_t section,
                                                          std::uint64_t count) const
{
    const cQvPWFDataBaseSectionChanges* record = findSection(section);
    return record == nullptr || record->checkSectionPropertiesChanged(count);
}

bool cQvPWFDataBaseChanges::checkIfSectionIsComplete(std::uint64_t section) const
{
    const cQvPWFDataBaseSectionChanges* record = findSection(section);
    return record != nullptr && record->mFlagSectionIsComplete;
}

}  // namespace qv3
