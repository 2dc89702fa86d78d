// Upper layer of the PWF database: the type table and the data sections with their curves,
// properties and values, over the file access layer.
#pragma once

#include <cstdint>
#include <string>

#include "wave_parser/pwf/format/pwf_data_section.h"
#include "wave_parser/pwf/database/pwf_file_access_layer.h"
#include "wave_parser/pwf/database/pwf_options.h"
#include "wave_parser/pwf/database/pwf_tmp_vectors.h"
#include "wave_parser/pwf/format/pwf_type_table.h"
#include "wave_parser/pwf/format/pwf_variable.h"

namespace pwf_1
{

// Written append-only: while a file is written, sections and curves live in memory and
// values go to the file in data blocks; a section is written once, complete, when it is
// released. While a file is read, the index and the tables are read at opening, sections
// and values on first use. Results are pwf_return_code_type codes; indices whose high 32
// bits are set count as out of range. Takes no lock: one thread at a time.
template <class FILE_T, class STR_T, class VAR_T>
class cPWFDataBase : public cPWFFileAccessLayer<FILE_T, STR_T>
{
public:
    using tLayer = cPWFFileAccessLayer<FILE_T, STR_T>;
    using tSection = cPWFDataSection<VAR_T>;
    using tSectionInfo = cPWFDataSectionInfo<VAR_T>;
    using tSectionTable = cPWFDataSectionTable<VAR_T>;

    // A curve's count of values is 32 bits wide in its interface record.
    static constexpr std::uint64_t maximumNumberOfValues = 0xFFFFFFFFu;
    // Bytes of the smallest section index record: compression marker, four unsigned
    // integers and a boolean. A file of n bytes cannot list more than n / 11 sections.
    static constexpr std::uint64_t minimumSectionIndexRecordSize = 11;
    // Data blocks that follow each other in the file are read together up to this size.
    static constexpr std::uint64_t maximumBlockRunSize = 16u << 20;

    using tLayer::checkIfFileIsOpen;
    using tLayer::checkIfFileIsWritable;

    cPWFDataBase() = default;
    // Closes the file as closeFile does: a file being written is finished.
    ~cPWFDataBase();

    // --- file level ---
    // Closes the current file, creates the new one; the value-buffer threshold goes back
    // to the page size unless the options fix it.
    pwf_return_code_type openFileWrite(const std::string& fileName);
    // The file open for reading with the same name: only the contents pages are read again
    // (when the file is not complete), 0. Otherwise closes the current file and opens.
    pwf_return_code_type openFileRead(const std::string& fileName);
    // Writes every open section and the tables, finishes and closes the file. 1 without an
    // open file; else the first failure of finishing, else the close's code.
    pwf_return_code_type closeFile();
    pwf_return_code_type releaseAll();
    pwf_return_code_type writeTypeTable();
    pwf_return_code_type readTypeTable();
    // Writes one index entry record; the entry says complete only once it is written.
    pwf_return_code_type writeSectionIndex(tSectionInfo& entry);
    // The last failing index write's code, else 0.
    pwf_return_code_type writeDataBase();
    // Reads the section index again (loaded sections are freed). A record that cannot be
    // read, or whose index is at or above 2^32 or more than the file can list, is left out;
    // the others keep their places. The first failure's code, else 0.
    pwf_return_code_type readDataBase();
    // Releases every section in index order: the last failing release's code, else 0.
    pwf_return_code_type writeDataSections();
    void clear();

    cPWFTypeTable& typeTable() { return mTypeTable; }
    const cPWFTypeTable& typeTable() const { return mTypeTable; }
    tSectionTable& sectionTable() { return mSectionTable; }
    const tSectionTable& sectionTable() const { return mSectionTable; }
    cPWFTmpVectors& tmpVectors() { return mTmpVectors; }
    cPWFOptions& options() { return mOptions; }
    // The property table of a type; no range check.
    cPWFPropertyTable& type(std::uint64_t index) { return mTypeTable.mEntries[index].mProperties; }

    // --- types ---
    pwf_return_code_type createType(const pwf_variable_type_type& type, std::uint64_t& index);
    // A named type (unit 1) of the data format without vector size or members.
    pwf_return_code_type createType(pwf_data_format_type format, const char* name,
                                    std::uint64_t& index);
    pwf_return_code_type getType(std::uint64_t index, pwf_variable_type_type& type);
    std::uint64_t getNumberOfTypes() const { return mTypeTable.mEntries.size(); }
    // 0 for a bad index.
    pwf_data_format_type getTypeDataFormat(std::uint64_t index) const;
    pwf_return_code_type addTypeProperty(std::uint64_t typeIndex,
                                         const pwf_property_type& property);
    pwf_return_code_type getTypeProperty(std::uint64_t typeIndex, std::uint64_t propertyIndex,
                                         pwf_property_type& property);

    // --- sections ---
    pwf_return_code_type createSection(const pwf_section_type& section, std::uint64_t& index);
    pwf_return_code_type getSection(std::uint64_t index, pwf_section_type& section);
    std::uint64_t getNumberOfSections() const { return mSectionTable.sectionRecordIndices.size(); }
    // 0 when the section cannot be fetched.
    std::uint64_t getNumberOfSweepCurves(std::uint64_t section);
    std::uint64_t getNumberOfCurves(std::uint64_t section);
    pwf_return_code_type addSectionProperty(std::uint64_t section,
                                            const pwf_property_type& property);
    pwf_return_code_type getSectionProperty(std::uint64_t section, std::uint64_t propertyIndex,
                                            pwf_property_type& property);

    // --- curves ---
    pwf_return_code_type createCurve(std::uint64_t section, const pwf_curve_type& curve,
                                     std::uint64_t& index);
    pwf_return_code_type getCurve(std::uint64_t section, std::uint64_t curve,
                                  pwf_curve_type& record);
    // 0 when the curve cannot be had.
    pwf_data_format_type getCurveDataFormat(std::uint64_t section, std::uint64_t curve);
    pwf_return_code_type addCurveProperty(std::uint64_t section, std::uint64_t curve,
                                          const pwf_property_type& property);
    pwf_return_code_type getCurveProperty(std::uint64_t section, std::uint64_t curve,
                                          std::uint64_t propertyIndex, pwf_property_type& property);
    // Buffers the values and writes a data block once the buffers reach the threshold.
    // 1 for values beyond maximumNumberOfValues (nothing added); the block's write code.
    pwf_return_code_type addCurveValues(std::uint64_t section, std::uint64_t curve,
                                        const pwf_data_value_type& values);
    pwf_return_code_type getCurveValues(std::uint64_t section, std::uint64_t curve,
                                        pwf_data_value_type& values);
    // Writes the curve's buffered values and frees its buffers; when the write fails the
    // values stay buffered and the write's code is the result.
    pwf_return_code_type releaseCurve(std::uint64_t section, std::uint64_t curve);
    // On a file being written: writes the section (its curves' values, the tables, the
    // section record, its index entry, the contents) and frees it. When a write fails the
    // section stays in memory, not complete, and its code is the result; a later release
    // or closeFile tries again. On a file being read: frees the section, 0.
    pwf_return_code_type releaseSection(std::uint64_t section);

    tSection* getDataSectionPtr(std::uint64_t section, pwf_return_code_type& code);
    tSection* getDataSectionPtr(tSectionInfo& entry, pwf_return_code_type& code);
    pwf_return_code_type loadDataSection(tSectionInfo& entry);
    pwf_return_code_type createDataSection(tSectionInfo& entry);
    // Writes the curve's unsaved values as a data block. When the write fails nothing is
    // listed and the values stay buffered.
    pwf_return_code_type saveValuesToFile(VAR_T& curve);
    // Reads the curve's data blocks into its buffers (nothing when they hold all values).
    pwf_return_code_type loadValuesFromFile(VAR_T& curve);

    // The code's text; 8 and 9 with the serializer's and the file's last message.
    std::string getReturnCodeAsString(std::uint64_t code) const;
    // The text of the last refusal that its code alone does not explain.
    const std::string& errorMessageDataBase() const { return mErrorMessage; }

    void printTypeTable(bool withProperties = false);
    void printSectionTableIndices(std::uint64_t start = 0) const;
    void printSectionTable(std::uint64_t start = 0, bool withProperties = false);

protected:
    using tLayer::addPropertyToTable;
    using tLayer::getPropertyFromTable;
    using tLayer::mContents;
    using tLayer::mFile;
    using tLayer::mStringTable;
    using tLayer::writeNewContentsRecord;

    tSectionInfo* getSectionInfo(std::uint64_t section)
    {
        return pwfCheckIndex(section, mSectionTable.sectionRecordIndices.size())
                   ? &mSectionTable.sectionRecordIndices[section]
                   : nullptr;
    }
    pwf_return_code_type refuse(pwf_return_code_type code, const char* text)
    {
        mErrorMessage = text;
        return code;
    }
    void printCurve(const VAR_T& curve, bool withProperties) const;

    cPWFTypeTable mTypeTable;
    tSectionTable mSectionTable;
    std::string mCurveNameText;
    std::string mSectionNameText;
    cPWFOptions mOptions;
    cPWFTmpVectors mTmpVectors;
    std::string mErrorMessage;
};

}  // namespace pwf_1
