// Index files of the reader front end: Cadence PSF log files and WSF index files, which name
// further result files, and the small helpers for simulator file extensions.
#include <exception>

#include "base/files/qv_file_path.h"
#include "base/text/qv_string.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/readers/curve_plot_file_reference.h"
#include "wave_parser/readers/curve_plot_parser.h"
#include "wave_parser/readers/psf_ascii/curve_plot_parser_psf_ascii.h"
#include "wave_parser/readers/wsf/curve_plot_parser_wsf_ascii.h"
#include "wave_parser/readers/wsf/curve_plot_parser_wsf_bin.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/loading/file_db_support.h"

namespace qv3
{

namespace codes = curvePlotProperties;

namespace
{

std::string normalisedFullPath(const std::string& name)
{
    cQvFilePath path(name);
    path.convertToAbsolutePath();
    return path.name();
}

// A name from an index file: relative to the index file's folder unless absolute.
std::string pathInFolderOf(const std::string& indexFile, const std::string& name)
{
    if (cQvFilePath::checkIsAbsoluteFilePath(name))
        return normalisedFullPath(name);
    const cQvFilePath folder = cQvFilePath(indexFile).getParentPath();
    return normalisedFullPath(cQvFilePath(folder.name(), name).name());
}

std::vector<cCurvePlotDataSection*> sectionsOf(cCurvePlotDataFile& file,
                                               const cFileDbSupport* record)
{
    std::vector<cCurvePlotDataSection*> sections;
    unsigned marked = 0;
    if (record != nullptr)
        file.getListOfAssociatedSections(record, sections, false, marked);
    return sections;
}

// The members of one "analysisInst" value that name its data file.
struct cInstanceTexts
{
    std::string dataFile;
    std::string parent;
    std::string format;
    std::string analysisType;
};

// Walks the members of the struct value that starts at offset; false when a member has
// no layout to step over.
bool readInstance(const cCurvePlotVariable& curve, const cCurvePlotDataType& type,
                  std::uint64_t& offset, cInstanceTexts& texts)
{
    std::string text;
    std::vector<std::string> list;
    for (const cCurvePlotDataType* member : type.mSubTypes) {
        if (member == nullptr)
            return false;
        const codes::data_type code = member->mDataType;
        if (code == codes::data_scalar_string || code == codes::data_string) {
            curve.getStringValueAtPosition(offset, text);
            if (member->mFieldName == "dataFile")
                texts.dataFile = text;
            else if (member->mFieldName == "parent")
                texts.parent = text;
            else if (member->mFieldName == "format")
                texts.format = text;
            else if (member->mFieldName == "analysisType")
                texts.analysisType = text;
        } else if (code == codes::data_string_vector) {
            list.clear();
            curve.getStringVectorAtPosition(offset, list);
        } else {
            const unsigned size = cCurvePlotDataType::getDataSize(code, 0);
            if (size == 0)
                return false;
            offset += size;
        }
        if (offset > curve.usedBytes)
            return false;
    }
    return true;
}

// Reads one listed WSF file with the text reader and, unless that answered 0 or 16, the
// binary one; 0 or the failure.
returnCode readWsfFile(cCurvePlotParserCommon& common, cCurvePlotDataFile& file,
                       cCurvePlotParserWsfAscii& ascii, cCurvePlotParserWsfBin& binary,
                       const std::string& path)
{
    const returnCode result = common.parseFromFile(ascii, file, path);
    if (result == returnCode::ok || result == returnCode::file_format_recognized)
        return result;
    return common.parseFromFile(binary, file, path);
}

bool readUnsignedDigits(const std::string& text, std::size_t first, unsigned& value)
{
    return cCurvePlotParser::convertStringToUnsigned(text.substr(first), value);
}

}  // namespace

cCurvePlotDataSection* cCurvePlotParser::firstSectionOfFile(cCurvePlotDataFile& file,
                                                            const std::string& path)
{
    const std::vector<cCurvePlotDataSection*> sections =
        sectionsOf(file, file.findDbSupportPtr(path));
    return sections.empty() ? nullptr : sections.front();
}

// ---- Cadence PSF log files --------------------------------------------------------------------

void cCurvePlotParser::getListOfFilesDefinedInCadenceLogFile(
    const std::vector<cCurvePlotDataSection*>& sections,
    std::vector<cCurvePlotFileReference>& references)
{
    for (cCurvePlotDataSection* section : sections) {
        if (section == nullptr)
            continue;
        const std::string logFile =
            section->mDbSupport != nullptr ? section->mDbSupport->mPath : std::string();
        for (unsigned i = 0; i < section->mVariables.size(); ++i) {
            const cCurvePlotVariable& curve = section->mVariables[i];
            const cCurvePlotDataType* type = curve.getType();
            if (type == nullptr || type->mDataType != codes::data_struct_scalar ||
                type->mStringUnit != "analysisInst")
                continue;
            std::uint64_t offset = 0;
            for (std::uint64_t v = 0; v < curve.getNumberOfValues(); ++v) {
                cInstanceTexts texts;
                if (!readInstance(curve, *type, offset, texts))
                    break;
                if (texts.dataFile.empty())
                    continue;
                cCurvePlotFileReference reference;
                reference.mName = curve.mName;
                reference.mDataFile = pathInFolderOf(logFile, texts.dataFile);
                reference.mParent = texts.parent;
                reference.mParserType = qvString::to_lower_copy(texts.format) == "psf"
                                            ? curvePlotParser::parser_psf_ascii
                                            : curvePlotParser::parser_automatic;
                if (const cCurvePlotProperties* properties = section->getCurvePropertyPtr(i))
                    reference.mProperties = *properties;
                references.push_back(std::move(reference));
            }
        }
    }
}

void cCurvePlotParser::addSectionPropertiesFromLogFile(
    std::vector<cCurvePlotFileReference>& references, cCurvePlotFileReference& reference)
{
    if (reference.mFlagPropertiesAdded || reference.mSection == nullptr)
        return;
    reference.mFlagPropertiesAdded = true;
    cCurvePlotDataSection& section = *reference.mSection;
    if (!reference.mParent.empty()) {
        for (cCurvePlotFileReference& parent : references) {
            if (parent.mName != reference.mParent)
                continue;
            addSectionPropertiesFromLogFile(references, parent);
            // A parent whose file gave no section has no identifier to link to.
            if (parent.mSection != nullptr)
                section.mProperties.addProperty(codes::property_parent_section_id,
                                                static_cast<long long>(parent.mSectionId));
            for (const codes::cProperty& property : parent.mProperties.getProperties()) {
                bool present = false;
                for (const codes::cProperty& own : reference.mProperties.getProperties())
                    present = present || own.corresponds(property);
                if (!present)
                    reference.mProperties.addProperty(property);
            }
            break;
        }
    }
    const codes::cProperty* node =
        reference.mProperties.findStringDefinedProperty("sweep_tree_type");
    if (node == nullptr || (node->mText != "leafNode" && node->mText != "sweepNode"))
        return;
    for (const codes::cProperty& property : reference.mProperties.getProperties()) {
        if (property.mType != codes::property_user_defined || property.mName == "sweep_tree_type")
            continue;
        if (property.isDouble())
            section.pushBackStepParameter(property.mName, property.mReal);
        else if (property.isInteger())
            section.pushBackStepParameter(property.mName, static_cast<double>(property.mInteger));
    }
}

returnCode cCurvePlotParser::parseCadenceLogFile(cCurvePlotDataFile& file, const std::string& name)
{
    const std::string path = normalisedFullPath(name);
    const returnCode result = parseFileWith<cCurvePlotParserPsfAscii>(file, path);
    if (result != returnCode::ok && result != returnCode::partly_parsed)
        return result;
    return readFilesOfCadenceLog(file, path, result, false);
}

returnCode cCurvePlotParser::readFilesOfCadenceLog(cCurvePlotDataFile& file,
                                                   const std::string& path, returnCode result,
                                                   bool onlyWhenListing)
{
    returnCode overall = result;
    try {
        cFileDbSupport* record = file.findDbSupportPtr(path);
        std::vector<cCurvePlotFileReference> references;
        getListOfFilesDefinedInCadenceLogFile(sectionsOf(file, record), references);
        if (onlyWhenListing && references.empty())
            return overall;
        if (record != nullptr)
            record->initDbSupport(fileDbSupport::db_psf_log_file);
        if (!mFlagParseReferencedFiles)
            return overall;
        for (cCurvePlotFileReference& reference : references) {
            noclMsg("cCurvePlotParser::parseCadenceLogFile : parsing included file \"" +
                    reference.mDataFile + "\".");
            // A file open already is not read again: its first section is linked.
            mFirstReloadedDataSection = nullptr;
            const returnCode read =
                parse(file, reference.mDataFile, static_cast<parser_type>(reference.mParserType));
            if (read != returnCode::ok) {
                overall = returnCode::partly_parsed;
                continue;
            }
            reference.mSection = mFirstReloadedDataSection != nullptr
                                     ? mFirstReloadedDataSection
                                     : firstSectionOfFile(file, reference.mDataFile);
            if (reference.mSection != nullptr)
                reference.mSectionId = reference.mSection->mSectionId;
        }
        for (cCurvePlotFileReference& reference : references)
            addSectionPropertiesFromLogFile(references, reference);
    } catch (const std::exception&) {
        noclMsg("cCurvePlotParser::parseCadenceLogFile : caught exception.");
        return returnCode::partly_parsed;
    }
    return overall;
}

returnCode cCurvePlotParser::reloadCadenceLogFile(cCurvePlotDataFile& file, cFileDbSupport& record)
{
    const std::string path = record.mPath;
    if (reloadFileWith<cCurvePlotParserPsfAscii>(file, record) != returnCode::ok) {
        errorMsg("The ascii psf file \"" + path + "\" could not be updated.");
        return returnCode::failed;
    }
    returnCode overall = returnCode::ok;
    try {
        record.initDbSupport(fileDbSupport::db_psf_log_file);
        std::vector<cCurvePlotFileReference> references;
        getListOfFilesDefinedInCadenceLogFile(sectionsOf(file, &record), references);
        if (!mFlagParseReferencedFiles)
            return overall;
        std::vector<cFileDbSupport*> reloaded;
        for (cCurvePlotFileReference& reference : references) {
            noclMsg("cCurvePlotParser::parseCadenceLogFile : reloading included file \"" +
                    reference.mDataFile + "\".");
            mFirstReloadedDataSection = nullptr;
            // A file the log names anew is read with its reader choice, not by extension.
            const returnCode read =
                file.findDbSupportPtr(reference.mDataFile) != nullptr
                    ? reloadFile(file, reference.mDataFile, std::string(), reloaded)
                    : parse(file, reference.mDataFile,
                            static_cast<parser_type>(reference.mParserType));
            if (read != returnCode::ok) {
                overall = returnCode::partly_parsed;
                continue;
            }
            reference.mSection = mFirstReloadedDataSection != nullptr
                                     ? mFirstReloadedDataSection
                                     : firstSectionOfFile(file, reference.mDataFile);
            if (reference.mSection != nullptr)
                reference.mSectionId = reference.mSection->mSectionId;
        }
        for (cCurvePlotFileReference& reference : references)
            addSectionPropertiesFromLogFile(references, reference);
    } catch (const std::exception&) {
        noclMsg("cCurvePlotParser::parseCadenceLogFile : caught exception.");
        return returnCode::partly_parsed;
    }
    return overall;
}

// ---- WSF index files --------------------------------------------------------------------------

void cCurvePlotParser::getListOfFilesDefinedInWsfIndexFile(
    const std::vector<cCurvePlotDataSection*>& sections, std::vector<std::string>& paths)
{
    for (cCurvePlotDataSection* section : sections) {
        if (section == nullptr || section->mSweepVariables.empty() ||
            !cCurvePlotDataType::checkIsIntegerDataType(section->mSweepVariables[0].getDataType()))
            continue;
        const std::string indexFile =
            section->mDbSupport != nullptr ? section->mDbSupport->mPath : std::string();
        for (const cCurvePlotVariable& curve : section->mVariables) {
            if (curve.mName != "File")
                continue;
            if (curve.getDataType() == codes::data_string_vector) {
                std::vector<std::string> names;
                for (std::uint64_t v = 0; v < curve.getNumberOfValues(); ++v) {
                    names.clear();
                    curve.getStringVector(v, names);
                    for (const std::string& name : names) {
                        if (!name.empty())
                            paths.push_back(pathInFolderOf(indexFile, name));
                    }
                }
            }
            break;
        }
    }
}

returnCode cCurvePlotParser::parseWsfIndexFile(cCurvePlotDataFile& file, const std::string& name)
{
    const std::string path = normalisedFullPath(name);
    returnCode result = parseFileWith<cCurvePlotParserWsfAscii>(file, path);
    if (result == returnCode::file_format_recognized)
        return result;
    const bool ascii = result == returnCode::ok;
    if (!ascii) {
        result = parseFileWith<cCurvePlotParserWsfBin>(file, path);
        if (result != returnCode::ok)
            return result;
    }
    return readFilesOfWsfIndex(file, path, ascii, result, false);
}

returnCode cCurvePlotParser::readFilesOfWsfIndex(cCurvePlotDataFile& file, const std::string& path,
                                                 bool ascii, returnCode result,
                                                 bool onlyWhenListing)
{
    cFileDbSupport* record = file.findDbSupportPtr(path);
    std::vector<std::string> paths;
    getListOfFilesDefinedInWsfIndexFile(sectionsOf(file, record), paths);
    if (onlyWhenListing && paths.empty())
        return result;
    if (record != nullptr)
        record->initDbSupport(ascii ? fileDbSupport::db_wsf_ascii : fileDbSupport::db_wsf_binary);
    if (!mFlagParseReferencedFiles)
        return result;
    cCurvePlotParserWsfAscii asciiReader(file, *this);
    cCurvePlotParserWsfBin binaryReader(file, *this);
    for (const std::string& listed : paths) {
        if (readWsfFile(*this, file, asciiReader, binaryReader, listed) != returnCode::ok)
            result = returnCode::partly_parsed;
    }
    return result;
}

returnCode cCurvePlotParser::readFilesOfIndex(curvePlotParser::reader_kind reader,
                                              cCurvePlotDataFile& file, const std::string& path,
                                              returnCode result)
{
    if (reader == curvePlotParser::reader_psf_ascii)
        result = readFilesOfCadenceLog(file, path, result, true);
    else if (reader == curvePlotParser::reader_wsf_ascii ||
             reader == curvePlotParser::reader_wsf_binary)
        result = readFilesOfWsfIndex(file, path, reader == curvePlotParser::reader_wsf_ascii,
                                     result, true);
    // As after any read: the newest section (a listed file open already left none).
    mFirstReloadedDataSection = file.mDataSections.empty() ? nullptr : &file.mDataSections.back();
    return result;
}

returnCode cCurvePlotParser::reloadWsfIndexFile(cCurvePlotDataFile& file, cFileDbSupport& record,
                                                bool binary)
{
    const returnCode reread = binary ? reloadFileWith<cCurvePlotParserWsfBin>(file, record)
                                     : reloadFileWith<cCurvePlotParserWsfAscii>(file, record);
    if (reread != returnCode::ok)
        return returnCode::failed;
    // The reader gave the record the kind of a result file; it stays an index file.
    record.initDbSupport(binary ? fileDbSupport::db_wsf_binary : fileDbSupport::db_wsf_ascii);
    std::vector<std::string> paths;
    getListOfFilesDefinedInWsfIndexFile(sectionsOf(file, &record), paths);
    if (!mFlagParseReferencedFiles)
        return returnCode::ok;
    returnCode overall = returnCode::ok;
    std::vector<cFileDbSupport*> reloaded;
    for (const std::string& listed : paths) {
        returnCode read = returnCode::failed;
        if (file.findDbSupportPtr(listed) != nullptr) {
            read = reloadFile(file, listed, std::string(), reloaded);
        } else {
            // A file the index lists anew is read with the WSF readers, not by extension.
            cCurvePlotParserWsfAscii asciiReader(file, *this);
            cCurvePlotParserWsfBin binaryReader(file, *this);
            read = readWsfFile(*this, file, asciiReader, binaryReader, listed);
        }
        if (read != returnCode::ok)
            overall = returnCode::partly_parsed;
    }
    return overall;
}

// ---- simulator file names ---------------------------------------------------------------------

bool cCurvePlotParser::convertStringToUnsigned(const std::string& text, unsigned& value)
{
    unsigned long long number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + static_cast<unsigned>(c - '0');
        // Digits beyond the unsigned range are no number of this kind.
        if (number > 0xFFFFFFFFULL)
            return false;
    }
    value = static_cast<unsigned>(number);
    return true;
}

bool cCurvePlotParser::checkIsTr0Extension(const std::string& extension, unsigned& index)
{
    const std::string prefix = extension.substr(0, 3);
    if (prefix != ".tr" && prefix != ".sw" && prefix != ".ac")
        return false;
    unsigned number = 0;
    if (!readUnsignedDigits(extension, 3, number))
        return false;
    index = number;
    return true;
}

bool cCurvePlotParser::checkIsIc0Extension(const std::string& extension, unsigned& index)
{
    if (extension == ".ic")
        return true;
    if (extension.compare(0, 3, ".ic") != 0)
        return false;
    unsigned number = 0;
    if (!readUnsignedDigits(extension, 3, number))
        return false;
    index = number;
    return true;
}

}  // namespace qv3
