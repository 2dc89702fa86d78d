// Change records of a PWF file being written: a few counts per database and per section
// by which a reader tells which sections and curves changed since its last look.
#pragma once

#include <cstdint>
#include <vector>

#include "wave_parser/pwf/format/pwf_data_section.h"
#include "wave_parser/pwf/format/pwf_file_record.h"
#include "wave_parser/pwf/database/pwf_qv_types.h"
#include "wave_parser/pwf/format/pwf_serializer.h"

namespace qv3
{

class cQvPWFDataBase;
using cQvPWFDataSectionInfo = pwf_1::cPWFDataSectionInfo<cQvPWFVariable>;

// The state of one section. Once complete it is frozen.
class cQvPWFDataBaseSectionChanges
{
public:
    static constexpr pwf_1::PWFSerializer::serializer_data_type serializerTag =
        pwf_1::PWFSerializer::type_section_changes;
    // A boolean, three unsigned integers and two empty integer vectors.
    static constexpr std::uint64_t minimumSerializedSize = 11;

    // Takes flag, record and name from the entry, and the curves' numbers of values and
    // the number of properties from its section when that is loaded; nothing once complete.
    void updateFromDb(const cQvPWFDataSectionInfo& entry);
    // Counts one in-place change of the curve's values (a sweep-matrix entry).
    void incrementSpecialVariableChangeIndex(std::uint64_t curve);
    void clear();
    void serialize(pwf_1::cPWFSerializer& serializer) const;
    void deserialize(pwf_1::cPWFSerializer& serializer);

    // Against what a reader last saw of the curve; updates lastSize and lastChangeIndex.
    bool checkCurveChanged(std::uint64_t curve, std::uint64_t& lastSize,
                           std::uint64_t& lastChangeIndex) const;
    // Called on the old record: whether the curve must be loaded again; size receives the
    // new number of values. An unchanged curve holding values counts as changed.
    bool checkCurveChanged(const cQvPWFDataBaseSectionChanges& newRecord, std::uint64_t curve,
                           std::uint64_t& size) const;
    bool checkSectionNumberOfCurvesChanged(std::uint64_t count) const;
    bool checkSectionPropertiesChanged(std::uint64_t count) const;
    // Called on the old record: complete, or another number of curves or properties.
    bool checkSectionChanged(const cQvPWFDataBaseSectionChanges& newRecord) const;
    void printChanges() const;
    void printChanges(const cQvPWFDataBaseSectionChanges& newRecord) const;

    bool mFlagSectionIsComplete = false;
    std::uint64_t mNumberOfProperties = 0;
    std::uint64_t mName = 0;
    pwf_1::cPWFFileRecord mSectionRecord;
    // Number of values of each curve, in curve order.
    std::vector<std::uint64_t> mVariableSizes;
    // In-place changes per curve; curves without any may be missing at the end.
    std::vector<std::uint64_t> mChangeIndices;
};

// The state of a whole database: table sizes and one record per section.
class cQvPWFDataBaseChanges
{
public:
    // The five counts from the database; the section list grows to the number of sections
    // (never shrinks) and every record not complete is updated from its index entry.
    void updateFromDb(const cQvPWFDataBase& database,
                      const std::vector<cQvPWFDataSectionInfo>& entries);
    void updateSectionFromDb(const cQvPWFDataBase& database,
                             const std::vector<cQvPWFDataSectionInfo>& entries,
                             std::uint64_t section, bool markComplete);
    void incrementSpecialVariableChangeIndex(std::uint64_t section, std::uint64_t curve);
    void clear();
    // The five counts, then with withSections the vector of section records (tag 201).
    void serialize(pwf_1::cPWFSerializer& serializer, bool withSections) const;
    void deserialize(pwf_1::cPWFSerializer& serializer, bool withSections);

    // Every count at least the other's.
    bool checkSizesEqualOrIncreased(const cQvPWFDataBaseChanges& other) const;
    // Sections and curves the record does not know count as changed.
    bool checkIfCurveChanged(std::uint64_t section, std::uint64_t curve, std::uint64_t& lastSize,
                             std::uint64_t& lastChangeIndex) const;
    bool checkIfCurveChanged(const cQvPWFDataBaseChanges& other, std::uint64_t section,
                             std::uint64_t curve, std::uint64_t& size) const;
    bool checkSectionNumberOfCurvesChanged(std::uint64_t section, std::uint64_t count) const;
    bool checkSectionPropertiesChanged(std::uint64_t section, std::uint64_t count) const;
    // False for a section it does not know.
    bool checkIfSectionIsComplete(std::uint64_t section) const;
    void printChanges() const {}
    void printChanges(const cQvPWFDataBaseChanges& /*other*/) const {}

    std::uint64_t mNumberOfFileHeaderProperties = 0;
    std::uint64_t mNumberOfTypes = 0;
    std::uint64_t mNumberOfContentsEntries = 0;
    std::uint64_t mNumberOfStrings = 0;
    std::uint64_t mNumberOfSections = 0;
    std::vector<cQvPWFDataBaseSectionChanges> mSections;

private:
    const cQvPWFDataBaseSectionChanges* findSection(std::uint64_t section) const;
};

}  // namespace qv3
