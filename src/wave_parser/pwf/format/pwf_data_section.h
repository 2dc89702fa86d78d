// Data sections of a PWF database: the section index entries, the sections loaded in
// memory with their curves, and the table that holds both.
#pragma once

#include <cstdint>
#include <list>
#include <vector>

#include "wave_parser/pwf/format/pwf_file_record.h"
#include "wave_parser/pwf/format/pwf_property_table.h"
#include "wave_parser/pwf/format/pwf_serializer.h"
#include "wave_parser/pwf/format/pwf_type_table.h"

namespace pwf_1
{

template <class VAR_T>
class cPWFDataSection;

// One entry of the section index; its position in the index is its section index. The
// file stores one entry per record (contents kind 4), written once the section is complete.
template <class VAR_T>
class cPWFDataSectionInfo
{
public:
    static constexpr PWFSerializer::serializer_data_type serializerTag =
        PWFSerializer::type_section_index_entry;
    // Four unsigned integers of two bytes and a boolean.
    static constexpr std::uint64_t minimumSerializedSize = 9;

    cPWFDataSectionInfo() = default;
    explicit cPWFDataSectionInfo(std::uint64_t index) : mSectionIndex(index) {}

    void clear() { *this = cPWFDataSectionInfo(); }
    static std::uint8_t getSerializerType() { return serializerTag; }

    std::uint64_t getSectionIndex() const { return mSectionIndex; }
    // The section record has been written (its record is not empty).
    bool checkHasBeenLoaded() const { return !record.checkIsEmpty(); }
    std::uint64_t getName() const { return mName; }
    void setName(std::uint64_t name) { mName = name; }
    cPWFDataSection<VAR_T>* getSectionPtr() const { return mSection; }
    void setSectionPtr(cPWFDataSection<VAR_T>* section) { mSection = section; }
    bool getFlagComplete() const { return mFlagComplete; }
    void setFlagComplete(bool flag) { mFlagComplete = flag; }

    // Index, record position and size, name, complete flag; the section pointer stays.
    void serialize(cPWFSerializer& serializer) const
    {
        serializer.serializeBasic(mSectionIndex);
        record.serialize(serializer);
        serializer.serializeBasic(mName);
        serializer.serializeBasic(mFlagComplete);
    }
    void deserialize(cPWFSerializer& serializer)
    {
        serializer.deserializeBasic(mSectionIndex);
        record.deserialize(serializer);
        serializer.deserializeBasic(mName);
        serializer.deserializeBasic(mFlagComplete);
    }

    // The section record; empty until it has been written.
    cPWFFileRecord record;

private:
    std::uint64_t mSectionIndex = 0;
    std::uint64_t mName = 0;
    cPWFDataSection<VAR_T>* mSection = nullptr;
    bool mFlagComplete = false;
};

// A section in memory: its properties and curves; the first getNumberOfSweepCurves()
// curves are its sweep curves.
template <class VAR_T>
class cPWFDataSection
{
public:
    void clear()
    {
        mPropertyTable.clear();
        mNbOfSweepCurves = 0;
    }
    std::uint64_t getNumberOfSweepCurves() const { return mNbOfSweepCurves; }
    void setNumberOfXAxisVariables(std::uint64_t n) { mNbOfSweepCurves = n; }
    std::uint64_t getNumberOfCurves() const { return variables.size(); }

    // Each curve takes data format and vector size from its type; pwf_bad_index at the
    // first curve whose type lies outside the table.
    pwf_return_code_type initializeVariableDataTypes(const cPWFTypeTable& types)
    {
        for (VAR_T& curve : variables)
            if (curve.initializeDataType(types) != pwf_ok)
                return pwf_bad_index;
        return pwf_ok;
    }

    // The section record: number of sweep curves, the curves, every section property.
    void serialize(cPWFSerializer& serializer) const
    {
        serializer.serializeBasic(mNbOfSweepCurves);
        serializer.serializeVector(variables);
        serializer.serializeVector(mPropertyTable.mEntries);
    }
    // Replaces the contents; more sweep curves than curves is refused.
    void deserialize(cPWFSerializer& serializer)
    {
        clear();
        variables.clear();
        serializer.deserializeBasic(mNbOfSweepCurves);
        serializer.deserializeVector(variables);
        mPropertyTable.deserialize(serializer);
        if (mNbOfSweepCurves > variables.size())
            serializer.fail("section has more sweep curves than curves");
    }

    cPWFPropertyTable mPropertyTable;
    std::uint64_t mNbOfSweepCurves = 0;
    std::vector<VAR_T> variables;
};

// The section index and the sections loaded in memory. Index entries point at list
// elements, which keep their address while others come and go.
template <class VAR_T>
class cPWFDataSectionTable
{
public:
    // Frees the entry's loaded section (nothing when it has none).
    void removeSection(cPWFDataSectionInfo<VAR_T>& entry)
    {
        cPWFDataSection<VAR_T>* section = entry.getSectionPtr();
        if (section == nullptr)
            return;
        // Recently loaded sections sit at the end: search from there.
        for (auto it = sections.end(); it != sections.begin();) {
            --it;
            if (&*it == section) {
                sections.erase(it);
                break;
            }
        }
        entry.setSectionPtr(nullptr);
    }
    // Nothing for an index out of range.
    void removeSection(std::uint64_t index)
    {
        if (index < sectionRecordIndices.size())
            removeSection(sectionRecordIndices[index]);
    }
    void clear()
    {
        sections.clear();
        sectionRecordIndices.clear();
    }

    std::vector<cPWFDataSectionInfo<VAR_T>> sectionRecordIndices;
    std::list<cPWFDataSection<VAR_T>> sections;
};

}  // namespace pwf_1
