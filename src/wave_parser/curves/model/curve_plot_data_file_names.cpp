// Section naming in the container: the switches and numbers that make complete names
// differ, the check that they do, and the lookups of sections by index, id, name,
// complete name, file and pattern.
#include <algorithm>
#include <iterator>
#include <set>

#include "base/logging/qv_logger.h"
#include "base/text/qv_string.h"
#include "base/text/wild_card_pattern_match.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"

namespace qv3
{
namespace curvePlotDataFile
{

void cSectionNames::i(cCurvePlotDataSection* section)
{
    mSectionNames[section->mName]
        .mAnalysisTypes[static_cast<std::uint32_t>(section->mAnalysisType)]
        .mAlterIndices[section->mAlterIndex]
        .mStepIndices[section->mStepIndex]
        .mSections.push_back(section);
}

}  // namespace curvePlotDataFile

namespace
{

// The keys by which sections are looked up by text.
enum class sectionKey
{
    complete_name,
    file_name,
    short_file_name,
    name
};

std::string keyOf(const cCurvePlotDataSection& section, sectionKey key)
{
    switch (key) {
    case sectionKey::complete_name:
        return section.completeName(false);
    case sectionKey::file_name:
        return section.fileName();
    case sectionKey::short_file_name:
        return section.uniqueShortFileName();
    case sectionKey::name:
        return section.mName;
    }
    return std::string();
}

// Whether the new section conflicts with an earlier one when only its two name
// switches are set (the quick check).
bool conflicts(const cCurvePlotDataSection& added, const cCurvePlotDataSection& earlier,
               bool showName, bool showType)
{
    return added.uniqueShortFileName() == earlier.uniqueShortFileName() &&
           (added.mStepIndex == 0 || added.mStepIndex == earlier.mStepIndex) &&
           (added.mAlterIndex == 0 || added.mAlterIndex == earlier.mAlterIndex) &&
           (!showType || added.mAnalysisType == earlier.mAnalysisType) &&
           (!showName || added.mName == earlier.mName);
}

}  // namespace

void cCurvePlotDataFile::attributeUniqueNamesToDataSections(
    const std::vector<cCurvePlotDataSection*>& sections, unsigned nbAlreadyNamed)
{
    if (nbAlreadyNamed >= sections.size())
        return;
    if (nbAlreadyNamed != 0) {
        const bool showName = sections.front()->mFlagUsesSectionName;
        const bool showType = sections.front()->mFlagUsesAnalysisType;
        bool conflict = false;
        for (std::size_t k = nbAlreadyNamed; k < sections.size() && !conflict; ++k) {
            cCurvePlotDataSection& added = *sections[k];
            added.mFlagUsesSectionName = showName;
            added.mFlagUsesAnalysisType = showType;
            for (std::size_t e = 0; e < k && !conflict; ++e)
                conflict = conflicts(added, *sections[e], showName, showType);
        }
        if (!conflict)
            return;
    }

    if (mNbOfDataSections <= 1) {
        if (sections.size() == 1 && !sections.front()->checkSectionNameIsUniqueByConstruction()) {
            cCurvePlotDataSection& only = *sections.front();
            only.mFlagUsesSectionName = false;
            only.mFlagUsesAnalysisType = false;
            only.mAdditionalDifferentiatorIndex = 0;
        }
        return;
    }
    curvePlotDataFile::cSectionNames names;
    for (cCurvePlotDataSection* section : sections) {
        if (!section->checkSectionNameIsUniqueByConstruction())
            names.i(section);
    }
    const std::size_t nameCount = names.mSectionNames.size();
    for (auto& [name, types] : names.mSectionNames) {
        for (auto& [type, alters] : types.mAnalysisTypes) {
            for (auto& [alter, steps] : alters.mAlterIndices) {
                for (auto& [step, list] : steps.mStepIndices) {
                    std::uint32_t position = 0;
                    for (cCurvePlotDataSection* section : list.mSections) {
                        ++position;
                        section->mFlagUsesSectionName = nameCount > 1;
                        section->mFlagUsesAnalysisType = types.mAnalysisTypes.size() > 1;
                        if (alters.mAlterIndices.size() <= 1)
                            section->mAlterIndex = 0;
                        if (steps.mStepIndices.size() <= 1)
                            section->mStepIndex = 0;
                        section->mAdditionalDifferentiatorIndex =
                            list.mSections.size() > 1 ? position : 0;
                    }
                }
            }
        }
    }
}

void cCurvePlotDataFile::attributeUniqueNamesToNewDataSections(unsigned first)
{
    if (mNbOfDataSections < first)
        return;
    std::vector<cCurvePlotDataSection*> added;
    unsigned index = 0;
    for (cCurvePlotDataSection& section : mDataSections) {
        if (index++ >= first && !section.checkSectionNameIsUniqueByConstruction())
            added.push_back(&section);
    }
    attributeUniqueNamesToDataSections(added, 0);
}

void cCurvePlotDataFile::makeDataSectionNameUnique(cCurvePlotDataSection* section)
{
    if (section == nullptr)
        return;
    std::uint32_t differentiator = 0;
    if (section->mDbSupport != nullptr) {
        for (const cCurvePlotDataSection& other : mDataSections) {
            if (&other == section || other.mDbSupport != section->mDbSupport ||
                other.checkMustClose() || other.mName != section->mName)
                continue;
            differentiator = std::max(differentiator, other.mAdditionalDifferentiatorIndex + 1);
        }
    }
    section->mAdditionalDifferentiatorIndex = differentiator;
}

bool cCurvePlotDataFile::checkUniqueSectionNames(cQvLogger& logger) const
{
    bool unique = true;
    std::set<std::string> fileNames;
    for (const cFileDbSupport& file : mDbSupports) {
        if (!fileNames.insert(file.mDisplayName).second) {
            logger.noclMsg("The file name \"" + file.mDisplayName + "\" is used more than once.");
            unique = false;
        }
    }
    std::set<std::string> sectionNames;
    for (const cCurvePlotDataSection& section : mDataSections) {
        const std::string name = section.completeName(false);
        if (!sectionNames.insert(name).second) {
            logger.noclMsg("The complete section name \"" + name + "\" is used more than once.");
            unique = false;
        }
    }
    return unique;
}

// ---- lookup ---------------------------------------------------------------------------------

cCurvePlotDataSection* cCurvePlotDataFile::getDataSectionFromIndex(unsigned index)
{
    if (index >= mDataSections.size())
        return nullptr;
    return &*std::next(mDataSections.begin(), index);
}

const cCurvePlotDataSection* cCurvePlotDataFile::getDataSectionFromIndex(unsigned index) const
{
    return const_cast<cCurvePlotDataFile*>(this)->getDataSectionFromIndex(index);
}

cCurvePlotDataSection* cCurvePlotDataFile::findSectionFromId(std::uint32_t id)
{
    const auto found = mSectionsById.find(id);
    return found != mSectionsById.end() ? found->second : nullptr;
}

cCurvePlotDataSection* cCurvePlotDataFile::getDataSectionPtrFromName(const std::string& name)
{
    for (const sectionKey key : {sectionKey::complete_name, sectionKey::file_name,
                                 sectionKey::short_file_name, sectionKey::name}) {
        for (cCurvePlotDataSection& section : mDataSections) {
            if (keyOf(section, key) == name)
                return &section;
        }
    }
    return nullptr;
}

cCurvePlotDataSection* cCurvePlotDataFile::getDataSectionFromName(const std::string& name)
{
    return getDataSectionPtrFromName(name);
}

bool cCurvePlotDataFile::getDataSectionIndexFromName(const std::string& name, analysisType type,
                                                     unsigned& index) const
{
    for (const sectionKey key : {sectionKey::file_name, sectionKey::short_file_name,
                                 sectionKey::name, sectionKey::complete_name}) {
        index = 0;
        for (const cCurvePlotDataSection& section : mDataSections) {
            if ((type == curvePlotDataSection::analysis_undefined ||
                 type == section.mAnalysisType) &&
                keyOf(section, key) == name)
                return true;
            ++index;
        }
    }
    index = static_cast<unsigned>(mDataSections.size());
    return false;
}

bool cCurvePlotDataFile::getDataSectionIndexFromName(const std::string& name, unsigned& index) const
{
    return getDataSectionIndexFromName(name, curvePlotDataSection::analysis_undefined, index);
}

bool cCurvePlotDataFile::getDataSectionIndexFromCompleteName(const std::string& completeName,
                                                             unsigned& index) const
{
    index = 0;
    for (const cCurvePlotDataSection& section : mDataSections) {
        if (section.completeName(false) == completeName)
            return true;
        ++index;
    }
    return false;
}

void cCurvePlotDataFile::getAllDataSectionFromName(const std::string& name,
                                                   const std::string& filePath, bool usePatterns,
                                                   std::vector<cCurvePlotDataSection*>& sections)
{
    sections.clear();
    std::string pattern = name;
    if (!filePath.empty()) {
        const cFileDbSupport* file = findDbSupportPtr(filePath);
        if (file == nullptr)
            return;
        // A name recorded for one file designates the same section of a file opened
        // under another unique short name.
        const std::string::size_type separator = name.find(" - ");
        const std::string head = name.substr(0, separator);
        if (head != file->mDisplayName)
            qvString::replace_string_first(pattern, head, file->mDisplayName);
    }
    const sectionKey keys[] = {sectionKey::complete_name, sectionKey::file_name,
                               sectionKey::short_file_name, sectionKey::name};
    for (const sectionKey key : keys) {
        for (cCurvePlotDataSection& section : mDataSections) {
            if (keyOf(section, key) == pattern) {
                sections.push_back(&section);
                return;
            }
        }
    }
    if (!usePatterns)
        return;
    const cWildCardPatternMatch matcher;
    for (const sectionKey key : keys) {
        for (cCurvePlotDataSection& section : mDataSections) {
            if (matcher.checkMatches(keyOf(section, key), pattern))
                sections.push_back(&section);
        }
        if (!sections.empty())
            return;
    }
}

}  // namespace qv3
