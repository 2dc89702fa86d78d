// Definitions of the PWF database's templates (file level, types, sections, curves and
// values); included where the database is instantiated (pwf_data_base_instance.cpp, and
// tests that put another file class under it).
#pragma once

#include <iostream>

#include "wave_parser/pwf/database/pwf_data_base.h"
#include "wave_parser/pwf/database/pwf_file_access_layer_impl.h"

namespace pwf_1
{

// --- file level ---

template <class FILE_T, class STR_T, class VAR_T>
cPWFDataBase<FILE_T, STR_T, VAR_T>::~cPWFDataBase()
{
    closeFile();
}

template <class FILE_T, class STR_T, class VAR_T>
pwf_return_code_type cPWFDataBase<FILE_T, STR_T, VAR_T>::openFileWrite(const std::string& name)
{
    closeFile();
    const pwf_return_code_type code = tLayer::openFileWrite(name);
    if (!mOptions.mFlagBufferThresholdGiven)
        mOptions.mBufferThreshold = tLayer::getPageSize();
    return code;
}

template <class FILE_T, class STR_T, class VAR_T>
pwf_return_code_type cPWFDataBase<FILE_T, STR_T, VAR_T>::openFileRead(const std::string& name)
{
    if (checkIfFileIsOpen() && !checkIfFileIsWritable() && this->fileName() == name) {
        if (!this->getFlagFileIsComplete())
            this->readFileContents();
        return pwf_ok;
    }
    closeFile();
    const pwf_return_code_type code = tLayer::openFileRead(name);
    if (code != pwf_ok)
        return code;
    readDataBase();
    readTypeTable();
    return pwf_ok;
}

template <class FILE_T, class STR_T, class VAR_T>
pwf_return_code_type cPWFDataBase<FILE_T, STR_T, VAR_T>::closeFile()
{
    const pwf_return_code_type released = releaseAll();
    const pwf_return_code_type closed = tLayer::closeFile();
    clear();
    return released != pwf_ok ? released : closed;
}

template <class FILE_T, class STR_T, class VAR_T>
pwf_return_code_type cPWFDataBase<FILE_T, STR_T, VAR_T>::releaseAll()
{
    if (!checkIfFileIsWritable())
        return pwf_ok;
    const pwf_return_code_type strings = this->writeStringTable();
    const pwf_return_code_type types = writeTypeTable();
    const pwf_return_code_type sections = writeDataSections();
    const pwf_return_code_type index = writeDataBase();
    const pwf_return_code_type contents = this->writeFileContents();
    for (pwf_return_code_type code : {contents, index, sections, types, strings})
        if (code != pwf_ok)
            return code;
    return pwf_ok;
}

template <class FILE_T, class STR_T, class VAR_T>
void cPWFDataBase<FILE_T, STR_T, VAR_T>::clear()
{
    mTypeTable.clear();
    mSectionTable.clear();
    tLayer::clear();
}

template <class FILE_T, class STR_T, class VAR_T>
pwf_return_code_type cPWFDataBase<FILE_T, STR_T, VAR_T>::writeTypeTable()
{
    if (mTypeTable.mNbOfSavedEntries == mTypeTable.mEntries.size())
        return pwf_ok;
    if (!checkIfFileIsWritable())
        return pwf_error_occurred;
    const pwf_return_code_type code =
        writeNewContentsRecord(mTypeTable, PWFFileContents::kind_type_table);
    if (code == pwf_ok)
        mTypeTable.mNbOfSavedEntries = mTypeTable.mEntries.size();
    return code;
}

template <class FILE_T, class STR_T, class VAR_T>
pwf_return_code_type cPWFDataBase<FILE_T, STR_T, VAR_T>::readTypeTable()
{
    if (checkIfFileIsWritable())
        return pwf_error_occurred;
    std::vector<cPWFFileRecord> records;
    mContents.getTypeTableRecords(records);
    const pwf_return_code_type code = this->read(mTypeTable, records);
    mTypeTable.mNbOfSavedEntries = mTypeTable.mEntries.size();
    return code;
}

template <class FILE_T, class STR_T, class VAR_T>
pwf_return_code_type cPWFDataBase<FILE_T, STR_T, VAR_T>::writeSectionIndex(tSectionInfo& entry)
{
    if (!checkIfFileIsWritable())
        return pwf_error_occurred;
    if (entry.getFlagComplete())
        return pwf_ok;
    // The record must say complete; the entry says so only once the record is written.
    entry.setFlagComplete(true);
    const pwf_return_code_type code =
        writeNewContentsRecord(entry, PWFFileContents::kind_section_index);
    if (code != pwf_ok)
        entry.setFlagComplete(false);
    return code;
}

template <class FILE_T, class STR_T, class VAR_T>
pwf_return_code_type cPWFDataBase<FILE_T, STR_T, VAR_T>::writeDataBase()
{
    if (!checkIfFileIsWritable())
        return pwf_ok;
    pwf_return_code_type last = pwf_ok;
    for (tSectionInfo& entry : mSectionTable.sectionRecordIndices) {
        // A section whose record could not be written is not announced as complete.
        if (!entry.getFlagComplete() && entry.record.checkIsEmpty())
            continue;
        const pwf_return_code_type code = writeSectionIndex(entry);
        if (code != pwf_ok)
            last = code;
    }
    return last;
}

template <class FILE_T, class STR_T, class VAR_T>
pwf_return_code_type cPWFDataBase<FILE_T, STR_T, VAR_T>::readDataBase()
{
    if (checkIfFileIsWritable())
        return pwf_error_occurred;
    std::vector<cPWFFileRecord> records;
    mContents.getSectionIndexRecords(records);
    mSectionTable.clear();
    auto& index = mSectionTable.sectionRecordIndices;
    index.resize(records.size());
    const std::uint64_t limit = this->getFileSize() / minimumSectionIndexRecordSize;
    pwf_return_code_type first = pwf_ok;
    for (const cPWFFileRecord& record : records) {
        tSectionInfo entry;
        pwf_return_code_type code = this->read(entry, record);
        const std::uint64_t position = entry.getSectionIndex();
        if (code == pwf_ok && ((position >> 32) != 0 || position >= limit)) {
            this->setErrorText("section index beyond what the file can hold");
            code = pwf_string_table_error;
        }
        if (code != pwf_ok) {
            if (first == pwf_ok)
                first = code;
            continue;
        }
        if (position >= index.size())
            index.resize(position + 1);
        entry.setSectionPtr(nullptr);
        index[position] = entry;
    }
    return first;
}

template <class FILE_T, class STR_T, class VAR_T>
pwf_return_code_type cPWFDataBase<FILE_T, STR_T, VAR_T>::writeDataSections()
{
    pwf_return_code_type last = pwf_ok;
    for (std::uint64_t i = 0; i < mSectionTable.sectionRecordIndices.size(); ++i) {
        const pwf_return_code_type code = releaseSection(i);
        if (code != pwf_ok)
            last = code;
    }
    return last;
}

// --- types ---

template <class FILE_T, class STR_T, class VAR_T>
pwf_return_code_type
cPWFDataBase<FILE_T, STR_T, VAR_T>::createType(const pwf_variable_type_type& type,
                                               std::uint64_t& index)
{
    if (!checkIfFileIsOpen())
        return pwf_file_not_open;
    if (!checkIfFileIsWritable())
        return pwf_file_not_writable;
    pwf_type_unit_type unit = type.mUnit;
    std::uint64_t name = 0;
    if (type.mUnitName != nullptr && type.mUnitName[0] != 0) {
        if (!mStringTable.convertToIndex(type.mUnitName, name))
            return pwf_string_table_error;
        unit = pwf_unit_named;
    }
    std::vector<std::uint64_t> members;
    if (type.mSubTypes != nullptr && type.mNbOfSubTypes != 0)
        for (std::uint32_t i = 0; i < type.mNbOfSubTypes; ++i)
            members.push_back(
                static_cast<std::uint64_t>(static_cast<std::int64_t>(type.mSubTypes[i])));
    const cPWFTypeTableEntry entry(unit, name, type.mDataFormat, type.mVectorSize, members);
    if (!mTypeTable.findType(entry, index))
        mTypeTable.mEntries.push_back(entry);
    return entry.checkConsistencyOfDataType(index);
}

template <class FILE_T, class STR_T, class VAR_T>
pwf_return_code_type cPWFDataBase<FILE_T, STR_T, VAR_T>::createType(pwf_data_format_type format,
                                                                    const char* name,
                                                                    std::uint64_t& index)
{
    pwf_variable_type_type type;
    pwf_initialize_variable_type(&type);
    type.mUnit = pwf_unit_named;
    type.mUnitName = name;
    type.mDataFormat = format;
    return createType(type, index);
}

template <class FILE_T, class STR_T, class VAR_T>
pwf_return_code_type cPWFDataBase<FILE_T, STR_T, VAR_T>::getType(std::uint64_t index,
                                                                 pwf_variable_type_type& type)
{
    pwf_initialize_variable_type(&type);
    if (!pwfCheckIndex(index, mTypeTable.mEntries.size()))
        return pwf_bad_index;
    const cPWFTypeTableEntry& entry = mTypeTable.mEntries[index];
    type.mUnit = entry.mUnit;
    type.mDataFormat = entry.mDataFormat;
    type.mVectorSize = static_cast<std::uint32_t>(entry.mVectorSize);
    if (!entry.mSubTypes.empty()) {
        std::int32_t* members = mTypeTable.resizeTmpSubTypeArray(entry.mSubTypes.size());
        for (std::size_t i = 0; i < entry.mSubTypes.size(); ++i)
            members[i] = static_cast<std::int32_t>(entry.mSubTypes[i] & 0xFFFFFFFFu);
        type.mNbOfSubTypes = static_cast<std::uint32_t>(entry.mSubTypes.size());
        type.mSubTypes = members;
    }
    if (entry.mUnit == pwf_unit_named) {
        if (!mStringTable.convertToString(entry.mUnitName, mTypeTable.mUnitText))
            return pwf_string_table_error;
    } else {
        mTypeTable.mUnitText = entry.getUnitAsString();
    }
    type.mUnitName = mTypeTable.mUnitText.c_str();
    return pwf_ok;
}

template <class FILE_T, class STR_T, class VAR_T>
pwf_data_format_type
cPWFDataBase<FILE_T, STR_T, VAR_T>::getTypeDataFormat(std::uint64_t index) const
{
    if (!pwfCheckIndex(index, mTypeTable.mEntries.size()))
        return pwf_format_not_given;
    const cPWFTypeTableEntry& entry = mTypeTable.mEntries[index];
    std::string name;
    if (entry.mUnit == pwf_unit_named && !mStringTable.convertToString(entry.mUnitName, name))
        return pwf_format_not_given;
    return entry.mDataFormat;
}

template <class FILE_T, class STR_T, class VAR_T>
pwf_return_code_type
cPWFDataBase<FILE_T, STR_T, VAR_T>::addTypeProperty(std::uint64_t typeIndex,
                                                    const pwf_property_type& property)
{
    if (!pwfCheckIndex(typeIndex, mTypeTable.mEntries.size()))
        return pwf_bad_index;
    return addPropertyToTable(mTypeTable.mEntries[typeIndex].mProperties, property);
}

template <class FILE_T, class STR_T, class VAR_T>
pwf_return_code_type cPWFDataBase<FILE_T, STR_T, VAR_T>::getTypeProperty(
    std::uint64_t typeIndex, std::uint64_t propertyIndex, pwf_property_type& property)
{
    pwf_initialize_property(&property);
    if (!pwfCheckIndex(typeIndex, mTypeTable.mEntries.size()))
        return pwf_bad_index;
    return getPropertyFromTable(mTypeTable.mEntries[typeIndex].mProperties, propertyIndex,
                                property);
}

// --- sections ---

template <class FILE_T, class STR_T, class VAR_T>
pwf_return_code_type
cPWFDataBase<FILE_T, STR_T, VAR_T>::createSection(const pwf_section_type& section,
                                                  std::uint64_t& index)
{
    if (!checkIfFileIsOpen())
        return pwf_file_not_open;
    if (!checkIfFileIsWritable())
        return pwf_file_not_writable;
    auto& entries = mSectionTable.sectionRecordIndices;
    index = entries.size();
    tSectionInfo entry(index);
    if (section.mName != nullptr) {
        std::uint64_t name = 0;
        if (!mStringTable.convertToIndex(section.mName, name))
            return pwf_string_table_error;
        entry.setName(name);
    }
    entries.push_back(entry);
    return loadDataSection(entries.back());
}

template <class FILE_T, class STR_T, class VAR_T>
pwf_return_code_type cPWFDataBase<FILE_T, STR_T, VAR_T>::getSection(std::uint64_t index,
                                                                    pwf_section_type& section)
{
    pwf_initialize_section(&section);
    const tSectionInfo* entry = getSectionInfo(index);
    if (entry == nullptr)
        return pwf_bad_index;
    if (!mStringTable.convertToString(entry->getName(), mSectionNameText))
        return pwf_string_table_error;
    section.mName = mSectionNameText.c_str();
    return pwf_ok;
}

template <class FILE_T, class STR_T, class VAR_T>
std::uint64_t cPWFDataBase<FILE_T, STR_T, VAR_T>::getNumberOfSweepCurves(std::uint64_t section)
{
    pwf_return_code_type code = pwf_ok;
    const tSection* data = getDataSectionPtr(section, code);
    return data != nullptr ? data->getNumberOfSweepCurves() : 0;
}

template <class FILE_T, class STR_T, class VAR_T>
std::uint64_t cPWFDataBase<FILE_T, STR_T, VAR_T>::getNumberOfCurves(std::uint64_t section)
{
    pwf_return_code_type code = pwf_ok;
    const tSection* data = getDataSectionPtr(section, code);
    return data != nullptr ? data->getNumberOfCurves() : 0;
}

template <class FILE_T, class STR_T, class VAR_T>
pwf_return_code_type
cPWFDataBase<FILE_T, STR_T, VAR_T>::addSectionProperty(std::uint64_t section,
                                                       const pwf_property_type& property)
{
    pwf_return_code_type code = pwf_ok;
    tSection* data = getDataSectionPtr(section, code);
    if (data == nullptr)
        return code;
    return addPropertyToTable(data->mPropertyTable, property);
}

template <class FILE_T, class STR_T, class VAR_T>
pwf_return_code_type cPWFDataBase<FILE_T, STR_T, VAR_T>::getSectionProperty(
    std::uint64_t section, std::uint64_t propertyIndex, pwf_property_type& property)
{
    pwf_initialize_property(&property);
    pwf_return_code_type code = pwf_ok;
    tSection* data = getDataSectionPtr(section, code);
    if (data == nullptr)
        return code;
    return getPropertyFromTable(data->mPropertyTable, propertyIndex, property);
}

template <class FILE_T, class STR_T, class VAR_T>
typename cPWFDataBase<FILE_T, STR_T, VAR_T>::tSection*
cPWFDataBase<FILE_T, STR_T, VAR_T>::getDataSectionPtr(std::uint64_t section,
                                                      pwf_return_code_type& code)
{
    tSectionInfo* entry = getSectionInfo(section);
    if (entry == nullptr) {
        code = pwf_bad_index;
        return nullptr;
    }
    return getDataSectionPtr(*entry, code);
}

template <class FILE_T, class STR_T, class VAR_T>
typename cPWFDataBase<FILE_T, STR_T, VAR_T>::tSection*
cPWFDataBase<FILE_T, STR_T, VAR_T>::getDataSectionPtr(tSectionInfo& entry,
                                                      pwf_return_code_type& code)
{
    if (entry.getSectionPtr() != nullptr)
        return entry.getSectionPtr();
    if (checkIfFileIsWritable() && !entry.getFlagComplete())
        code = createDataSection(entry);
    else
        code = loadDataSection(entry);
    return entry.getSectionPtr();
}

template <class FILE_T, class STR_T, class VAR_T>
pwf_return_code_type cPWFDataBase<FILE_T, STR_T, VAR_T>::createDataSection(tSectionInfo& entry)
{
    if (entry.getSectionPtr() == nullptr) {
        mSectionTable.sections.emplace_back();
        entry.setSectionPtr(&mSectionTable.sections.back());
    }
    return pwf_ok;
}

template <class FILE_T, class STR_T, class VAR_T>
pwf_return_code_type cPWFDataBase<FILE_T, STR_T, VAR_T>::loadDataSection(tSectionInfo& entry)
{
    if (entry.getSectionPtr() != nullptr)
        return pwf_ok;
    createDataSection(entry);
    if (checkIfFileIsWritable() && !entry.getFlagComplete())
        return pwf_ok;
    pwf_return_code_type code = this->read(*entry.getSectionPtr(), entry.record);
    if (code == pwf_ok)
        code = entry.getSectionPtr()->initializeVariableDataTypes(mTypeTable);
    if (code != pwf_ok)
        mSectionTable.removeSection(entry);
    return code;
}

// --- curves ---

template <class FILE_T, class STR_T, class VAR_T>
pwf_return_code_type cPWFDataBase<FILE_T, STR_T, VAR_T>::createCurve(std::uint64_t section,
                                                                     const pwf_curve_type& curve,
                                                                     std::uint64_t& index)
{
    // The section is fetched first: it is loaded even when a check below refuses.
    pwf_return_code_type code = pwf_ok;
    tSection* data = getDataSectionPtr(section, code);
    if (!checkIfFileIsOpen())
        return pwf_file_not_open;
    if (!checkIfFileIsWritable())
        return pwf_file_not_writable;
    if (data == nullptr)
        return code;
    if (curve.mFlagSweepVariable != 0 && data->getNumberOfSweepCurves() < data->getNumberOfCurves())
        return refuse(pwf_error_occurred, "a sweep curve must come before the other curves");
    if (getSectionInfo(section)->getFlagComplete())
        return refuse(pwf_error_occurred, "the section is complete");
    const auto typeIndex = static_cast<std::uint64_t>(static_cast<std::int64_t>(curve.mTypeIndex));
    if (!pwfCheckIndex(typeIndex, mTypeTable.mEntries.size()))
        return pwf_bad_index;
    std::uint64_t name = 0;
    if (curve.mName != nullptr && !mStringTable.convertToIndex(curve.mName, name))
        return pwf_string_table_error;

    const pwf_data_format_type format = mTypeTable.mEntries[typeIndex].mDataFormat;
    const bool floatX = format == pwf_format_float_parameterized_float ||
                        format == pwf_format_float_parameterized_float_complex;
    const bool doubleX = format == pwf_format_double_parameterized_double ||
                         format == pwf_format_double_parameterized_double_complex;
    std::uint64_t xAxis = 0;
    if (curve.mXAxisTypeIndex < 0) {
        if ((floatX || doubleX) &&
            createType(floatX ? pwf_format_float : pwf_format_double, "x", xAxis) != pwf_ok)
            return pwf_error_occurred;
    } else {
        xAxis = static_cast<std::uint64_t>(curve.mXAxisTypeIndex);
        if (xAxis >= mTypeTable.mEntries.size())
            return pwf_bad_index;
        const pwf_data_format_type xFormat = mTypeTable.mEntries[xAxis].mDataFormat;
        if ((floatX && xFormat != pwf_format_float) || (doubleX && xFormat != pwf_format_double))
            return pwf_inconsistent_type_definition;
    }
    data->variables.emplace_back(name, typeIndex, xAxis, mTypeTable.mEntries[typeIndex]);
    data->variables.back().defineExpression(curve.mExpression);
    index = data->variables.size() - 1;
    if (curve.mFlagSweepVariable != 0)
        data->setNumberOfXAxisVariables(data->getNumberOfSweepCurves() + 1);
    return pwf_ok;
}

template <class FILE_T, class STR_T, class VAR_T>
pwf_return_code_type cPWFDataBase<FILE_T, STR_T, VAR_T>::getCurve(std::uint64_t section,
                                                                  std::uint64_t curve,
                                                                  pwf_curve_type& record)
{
    pwf_return_code_type code = pwf_ok;
    tSection* data = getDataSectionPtr(section, code);
    pwf_initialize_curve(&record);
    if (data == nullptr)
        return code;
    if (!pwfCheckIndex(curve, data->variables.size()))
        return pwf_bad_index;
    const VAR_T& variable = data->variables[curve];
    if (mStringTable.convertToString(variable.mName, mCurveNameText))
        record.mName = mCurveNameText.c_str();
    record.mTypeIndex = static_cast<std::int32_t>(variable.mTypeIndex);
    if (mTypeTable.checkIsParameterizedType(variable.mTypeIndex))
        record.mXAxisTypeIndex = static_cast<std::int32_t>(variable.mXAxisTypeIndex);
    record.mFlagSweepVariable = curve < data->getNumberOfSweepCurves() ? 1 : 0;
    record.mNbOfValues = static_cast<std::uint32_t>(variable.mNbOfValues < maximumNumberOfValues
                                                        ? variable.mNbOfValues
                                                        : maximumNumberOfValues);
    const std::uint64_t nodes = variable.mExpression.countNumberOfExpressions();
    variable.mExpression.buildExpression(record, mTmpVectors.resizeTmpExpressionVector(nodes));
    return pwf_ok;
}

template <class FILE_T, class STR_T, class VAR_T>
pwf_data_format_type cPWFDataBase<FILE_T, STR_T, VAR_T>::getCurveDataFormat(std::uint64_t section,
                                                                            std::uint64_t curve)
{
    pwf_curve_type record;
    if (getCurve(section, curve, record) != pwf_ok)
        return pwf_format_not_given;
    return getTypeDataFormat(
        static_cast<std::uint64_t>(static_cast<std::int64_t>(record.mTypeIndex)));
}

template <class FILE_T, class STR_T, class VAR_T>
pwf_return_code_type
cPWFDataBase<FILE_T, STR_T, VAR_T>::addCurveProperty(std::uint64_t section, std::uint64_t curve,
                                                     const pwf_property_type& property)
{
    if (!checkIfFileIsWritable())
        return pwf_error_occurred;
    pwf_return_code_type code = pwf_ok;
    tSection* data = getDataSectionPtr(section, code);
    if (data == nullptr)
        return code;
    if (getSectionInfo(section)->getFlagComplete())
        return refuse(pwf_error_occurred, "the section is complete");
    if (!pwfCheckIndex(curve, data->variables.size()))
        return pwf_bad_index;
    return addPropertyToTable(data->variables[curve].mProperties, property);
}

template <class FILE_T, class STR_T, class VAR_T>
pwf_return_code_type
cPWFDataBase<FILE_T, STR_T, VAR_T>::getCurveProperty(std::uint64_t section, std::uint64_t curve,
                                                     std::uint64_t propertyIndex,
                                                     pwf_property_type& property)
{
    pwf_initialize_property(&property);
    if (checkIfFileIsWritable())
        return pwf_error_occurred;
    pwf_return_code_type code = pwf_ok;
    tSection* data = getDataSectionPtr(section, code);
    if (data == nullptr)
        return code;
    if (!pwfCheckIndex(curve, data->variables.size()))
        return pwf_bad_index;
    return getPropertyFromTable(data->variables[curve].mProperties, propertyIndex, property);
}

template <class FILE_T, class STR_T, class VAR_T>
pwf_return_code_type
cPWFDataBase<FILE_T, STR_T, VAR_T>::addCurveValues(std::uint64_t section, std::uint64_t curve,
                                                   const pwf_data_value_type& values)
{
    if (!checkIfFileIsWritable())
        return pwf_error_occurred;
    pwf_return_code_type code = pwf_ok;
    tSection* data = getDataSectionPtr(section, code);
    if (data == nullptr)
        return code;
    if (getSectionInfo(section)->getFlagComplete())
        return refuse(pwf_error_occurred, "the section is complete");
    if (!pwfCheckIndex(curve, data->variables.size()))
        return pwf_bad_index;
    VAR_T& variable = data->variables[curve];
    const std::uint64_t added = values.mNbOfValues == 0 ? 1 : values.mNbOfValues;
    if (variable.mNbOfValues + added > maximumNumberOfValues)
        return refuse(pwf_error_occurred, "a curve holds at most 4294967295 values");
    code = variable.addValue(values);
    if (code != pwf_ok)
        return code;
    if (variable.checkIfBufferIsFull(mOptions.mBufferThreshold))
        return saveValuesToFile(variable);
    return pwf_ok;
}

template <class FILE_T, class STR_T, class VAR_T>
pwf_return_code_type cPWFDataBase<FILE_T, STR_T, VAR_T>::saveValuesToFile(VAR_T& curve)
{
    // A file open for reading has nothing to save: values set there stay in memory.
    if (curve.mNbOfUnsavedValues == 0 || !checkIfFileIsWritable())
        return pwf_ok;
    cPWFFileRecord record;
    pwf_return_code_type code = pwf_ok;
    // Without x parts the block is the y buffer as it stands.
    if (curve.mXBuffer.getBufferSize() == 0) {
        code = mFile.putRecord(record, curve.mYBuffer);
    } else {
        this->clearBuffer();
        curve.serializeBuffer(*this);
        code = mFile.putRecord(record, *this);
    }
    if (code != pwf_ok)
        return code;
    curve.mDataBlocks.emplace_back(record, curve.mNbOfUnsavedValues);
    curve.resetNumberOfUnsavedValues();
    return pwf_ok;
}

template <class FILE_T, class STR_T, class VAR_T>
pwf_return_code_type cPWFDataBase<FILE_T, STR_T, VAR_T>::getCurveValues(std::uint64_t section,
                                                                        std::uint64_t curve,
                                                                        pwf_data_value_type& values)
{
    pwf_initialize_value(&values);
    tSectionInfo* entry = getSectionInfo(section);
    if (entry == nullptr)
        return pwf_bad_index;
    // Values of a section being written reach the file only when it is released.
    if (checkIfFileIsWritable() && !entry->getFlagComplete())
        return pwf_bad_index;
    pwf_return_code_type code = pwf_ok;
    tSection* data = getDataSectionPtr(*entry, code);
    if (data == nullptr)
        return code;
    if (!pwfCheckIndex(curve, data->variables.size()))
        return pwf_bad_index;
    VAR_T& variable = data->variables[curve];
    code = loadValuesFromFile(variable);
    if (code != pwf_ok)
        return code;
    return variable.getValues(values);
}

template <class FILE_T, class STR_T, class VAR_T>
pwf_return_code_type cPWFDataBase<FILE_T, STR_T, VAR_T>::loadValuesFromFile(VAR_T& curve)
{
    if (curve.checkHasBeenLoaded())
        return pwf_ok;
    curve.release();
    // Data blocks are distinct parts of the file: blocks larger than the file together
    // repeat each other and would multiply in memory.
    const std::uint64_t fileSize = this->getFileSize();
    std::uint64_t total = 0;
    for (const cPWFVariableDataBlock& block : curve.mDataBlocks) {
        if (__builtin_add_overflow(total, block.mRecord.getSize(), &total) || total > fileSize) {
            this->setErrorText("data blocks larger than the file");
            return pwf_string_table_error;
        }
    }
    curve.reserveBuffers();
    std::uint64_t xSize = 0;
    std::uint64_t ySize = 0;
    curve.getDataSize(xSize, ySize);
    const std::vector<cPWFVariableDataBlock>& blocks = curve.mDataBlocks;
    cPWFBuffer run;
    for (std::size_t first = 0; first < blocks.size();) {
        // Blocks written one after the other (a curve written alone) are read in one go.
        std::size_t end = first + 1;
        std::uint64_t runSize = blocks[first].mRecord.getSize();
        while (end < blocks.size() &&
               blocks[end].mRecord.getPosition() ==
                   blocks[end - 1].mRecord.getPosition() + blocks[end - 1].mRecord.getSize() &&
               runSize + blocks[end].mRecord.getSize() <= maximumBlockRunSize) {
            runSize += blocks[end].mRecord.getSize();
            ++end;
        }
        if (end - first > 1) {
            run.clear();
            const pwf_return_code_type code =
                mFile.getRecord(cPWFFileRecord(blocks[first].mRecord.getPosition(), runSize), run);
            if (code != pwf_ok)
                return code;
        }
        std::uint64_t offset = 0;
        for (std::size_t i = first; i < end; ++i) {
            // A block of values without x parts is read straight behind the y values.
            std::uint64_t bytes = 0;
            if (end - first == 1 && xSize == 0 && ySize != 0 &&
                curve.mDataFormat != pwf_format_string) {
                if (__builtin_mul_overflow(blocks[i].mNbOfValues, ySize, &bytes) ||
                    bytes != blocks[i].mRecord.getSize()) {
                    this->setErrorText("data block does not hold its number of values");
                    return pwf_string_table_error;
                }
                const pwf_return_code_type code =
                    mFile.getRecord(blocks[i].mRecord, curve.mYBuffer);
                if (code != pwf_ok)
                    return code;
                continue;
            }
            this->clearBuffer();
            if (end - first > 1) {
                this->put(run.getBufferStart() + offset, blocks[i].mRecord.getSize());
                offset += blocks[i].mRecord.getSize();
            } else {
                const pwf_return_code_type code = mFile.getRecord(blocks[i].mRecord, *this);
                if (code != pwf_ok)
                    return code;
            }
            if (curve.appendValuesFromBuffer(*this, blocks[i].mNbOfValues) != pwf_ok) {
                this->setErrorText("data block does not hold its number of values");
                return pwf_string_table_error;
            }
        }
        first = end;
    }
    return pwf_ok;
}

template <class FILE_T, class STR_T, class VAR_T>
pwf_return_code_type cPWFDataBase<FILE_T, STR_T, VAR_T>::releaseCurve(std::uint64_t section,
                                                                      std::uint64_t curve)
{
    pwf_return_code_type code = pwf_ok;
    tSection* data = getDataSectionPtr(section, code);
    if (data == nullptr)
        return code;
    if (!pwfCheckIndex(curve, data->variables.size()))
        return pwf_bad_index;
    VAR_T& variable = data->variables[curve];
    code = saveValuesToFile(variable);
    // Values that could not be written stay, so that a later release writes them.
    if (code == pwf_ok)
        variable.release();
    return code;
}

template <class FILE_T, class STR_T, class VAR_T>
pwf_return_code_type cPWFDataBase<FILE_T, STR_T, VAR_T>::releaseSection(std::uint64_t section)
{
    if (checkIfFileIsWritable()) {
        pwf_return_code_type code = pwf_ok;
        tSection* data = getDataSectionPtr(section, code);
        if (data == nullptr)
            return code;
        tSectionInfo& entry = mSectionTable.sectionRecordIndices[section];
        if (!entry.getFlagComplete()) {
            // Each step needs the ones before it in the file: on a failure the section
            // stays in memory, not complete, for a later attempt.
            for (VAR_T& variable : data->variables) {
                const pwf_return_code_type saved = saveValuesToFile(variable);
                if (saved == pwf_ok)
                    variable.release();
                else
                    code = saved;
            }
            if (code == pwf_ok)
                code = this->writeStringTable();
            if (code == pwf_ok)
                code = writeTypeTable();
            if (code == pwf_ok)
                code = this->write(*data, entry.record);
            if (code == pwf_ok)
                code = writeSectionIndex(entry);
            if (code != pwf_ok)
                return code;
            code = this->writeFileContents();
            this->flushFile();
            mSectionTable.removeSection(entry);
            return code;
        }
    }
    mSectionTable.removeSection(section);
    return pwf_ok;
}

// --- texts and listings ---

template <class FILE_T, class STR_T, class VAR_T>
std::string cPWFDataBase<FILE_T, STR_T, VAR_T>::getReturnCodeAsString(std::uint64_t code) const
{
    switch (code) {
    case pwf_ok:
        return "ok";
    case pwf_error_occurred:
        return "error occurred";
    case pwf_file_not_open:
        return "file not open";
    case pwf_file_not_writable:
        return "file not writable";
    case pwf_reading_failed:
        return "reading failed";
    case pwf_writing_failed:
        return "writing failed";
    case pwf_bad_version_index:
        return "bad version index";
    case pwf_serialization_error:
        return "error occurred in serialization";
    case pwf_deserialization_error:
        return "error occurred in deserialization ( " + this->errorMessageSerialization() + " )";
    case pwf_file_access_error:
        return "file access error ( " + this->errorMessageFile() + " )";
    case pwf_end_of_vector:
        return "end of vector / list reached";
    case pwf_string_table_error:
        return "string table error";
    case pwf_bad_file_format:
        return "bad file format";
    case pwf_bad_index:
        return "bad index";
    case pwf_inconsistent_type_definition:
        return "inconsistent type definition";
    case pwf_inconsistent_property_definition:
        return "inconsistent property definition";
    case pwf_empty_record:
        return "attempting to load data from db with an empty record";
    default:
        return "invalid return code";
    }
}

template <class FILE_T, class STR_T, class VAR_T>
void cPWFDataBase<FILE_T, STR_T, VAR_T>::printTypeTable(bool withProperties)
{
    readTypeTable();
    std::cout << "== TYPE TABLE (" << mTypeTable.mEntries.size() << " entries) == " << std::endl;
    for (const cPWFTypeTableEntry& entry : mTypeTable.mEntries) {
        std::string name;
        if (entry.mUnit != pwf_unit_named)
            name = entry.getUnitAsString();
        else if (!mStringTable.convertToString(entry.mUnitName, name))
            name = "xxx";
        std::cout << "type name : " << name << " data format : " << entry.getDataFormatAsString();
        if (entry.checkIsVectorType())
            std::cout << " vector size : " << entry.mVectorSize;
        if (entry.checkIsStructType()) {
            std::cout << " sub_types : [ ";
            for (std::uint64_t member : entry.mSubTypes)
                std::cout << member << " ";
            std::cout << "]";
        }
        std::cout << std::endl;
        if (withProperties)
            entry.mProperties.print(mStringTable);
    }
    std::cout << "=====" << std::endl;
}

template <class FILE_T, class STR_T, class VAR_T>
void cPWFDataBase<FILE_T, STR_T, VAR_T>::printSectionTableIndices(std::uint64_t start) const
{
    std::cout << "==== DATA SECTION INDICES ====" << std::endl;
    const auto& entries = mSectionTable.sectionRecordIndices;
    for (std::uint64_t i = start; i < entries.size(); ++i) {
        std::string name;
        mStringTable.convertToString(entries[i].getName(), name);
        std::cout << (entries[i].getFlagComplete() ? "completed " : "partial ") << "sec " << i
                  << " == data section \"" << name << "\"" << std::endl;
    }
}

template <class FILE_T, class STR_T, class VAR_T>
void cPWFDataBase<FILE_T, STR_T, VAR_T>::printSectionTable(std::uint64_t start, bool withProperties)
{
    std::cout << "==== DATA SECTIONS ====" << std::endl;
    auto& entries = mSectionTable.sectionRecordIndices;
    for (std::uint64_t i = start; i < entries.size(); ++i) {
        loadDataSection(entries[i]);
        std::string name;
        if (!mStringTable.convertToString(entries[i].getName(), name))
            name = "xxx";
        std::cout << "= data section \"" << name << "\"" << std::endl;
        const tSection* data = entries[i].getSectionPtr();
        if (data == nullptr) {
            std::cout << " --- could not be loaded -- " << std::endl;
            continue;
        }
        if (withProperties)
            data->mPropertyTable.print(mStringTable);
        for (const VAR_T& curve : data->variables)
            printCurve(curve, withProperties);
    }
}

template <class FILE_T, class STR_T, class VAR_T>
void cPWFDataBase<FILE_T, STR_T, VAR_T>::printCurve(const VAR_T& curve, bool withProperties) const
{
    std::string name;
    if (!mStringTable.convertToString(curve.mName, name))
        name = "xxx";
    std::uint64_t xSize = 0;
    std::uint64_t ySize = 0;
    curve.getDataSize(xSize, ySize);
    std::uint64_t blockValues = 0;
    for (const cPWFVariableDataBlock& block : curve.mDataBlocks)
        blockValues += block.mNbOfValues;
    std::cout << " - variable \"" << name << "\" " << std::endl;
    std::cout << "type index             == " << curve.mTypeIndex << std::endl;
    std::cout << "x-axis type index      == " << curve.mXAxisTypeIndex << std::endl;
    std::cout << "mNumberOfValues        == " << curve.mNbOfValues << std::endl;
    std::cout << "mNumberOfUnsavedValues == " << curve.mNbOfUnsavedValues << std::endl;
    std::cout << "mDataFormat            == " << static_cast<std::uint64_t>(curve.mDataFormat)
              << " ~ " << pwf_get_data_format_code_as_string(curve.mDataFormat) << std::endl;
    std::cout << "x_size                 == " << xSize << std::endl;
    std::cout << "y_size                 == " << ySize << std::endl;
    if (withProperties)
        curve.mProperties.print(mStringTable);
    std::cout << " [ ]" << std::endl;
    std::cout << "   => " << blockValues << " block values" << std::endl;
}

}  // namespace pwf_1
