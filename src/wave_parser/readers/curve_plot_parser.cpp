// Reader front end: the choice of a reader for a file or a text, and reloading by record,
// by the marks of the records and by path.
#include "wave_parser/readers/curve_plot_parser.h"

#include <initializer_list>

#include "base/core/logged_exception.h"
#include "base/files/qv_file_path.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/loading/file_db_support.h"

namespace qv3
{

using curvePlotParser::reader_kind;

namespace
{

// The normalised full path of a name.
cQvFilePath fullPath(const std::string& name)
{
    cQvFilePath path(name);
    path.convertToAbsolutePath();
    return path;
}

// The reader an explicit type names (types 1, 3, 4, 5 and 13).
bool readerOfType(int type, reader_kind& reader)
{
    switch (type) {
    case curvePlotParser::parser_psf_ascii:
        reader = curvePlotParser::reader_psf_ascii;
        return true;
    case curvePlotParser::parser_pwf:
        reader = curvePlotParser::reader_pwf;
        return true;
    case curvePlotParser::parser_nutmeg:
        reader = curvePlotParser::reader_nutmeg;
        return true;
    case curvePlotParser::parser_tabulated:
        reader = curvePlotParser::reader_tabulated;
        return true;
    case curvePlotParser::parser_html:
        reader = curvePlotParser::reader_html;
        return true;
    default:
        return false;
    }
}

// The reader a lower-case extension (with its dot) names.
bool readerOfExtension(const std::string& extension, reader_kind& reader)
{
    struct cRow
    {
        std::initializer_list<const char*> extensions;
        reader_kind reader;
    };
    static const cRow rows[] = {
        {{".pwf"}, curvePlotParser::reader_pwf},
        {{".spi3", ".raw", ".spi3asc"}, curvePlotParser::reader_nutmeg},
        {{".tab", ".prn", ".res", ".csv"}, curvePlotParser::reader_tabulated},
        {{".html"}, curvePlotParser::reader_html},
    };
    for (const cRow& row : rows) {
        for (const char* candidate : row.extensions) {
            if (extension == candidate) {
                reader = row.reader;
                return true;
            }
        }
    }
    return false;
}

// Kinds whose values lie in a companion file "<path>.dat".
bool hasCompanionDataFile(fileDbSupport::db_type kind)
{
    return kind == fileDbSupport::db_psf_binary ||
           (kind >= fileDbSupport::db_psfxl_32 && kind <= fileDbSupport::db_psfxl_35);
}

}  // namespace

// ---- the table of readers ------------------------------------------------------------------

namespace curvePlotParser
{

std::string parserTypeToString(int type)
{
    switch (type) {
    case parser_automatic:
        return "automatic";
    case parser_psf_ascii:
        return "psf";
    case parser_nutmeg:
        return "nutmeg";
    case parser_tabulated:
        return "csv";
    case parser_html:
        return "html";
    case parser_pwf:
        return "pwf";
    case parser_tecplot_ascii:
        return "dat";
    default:
        return std::string();
    }
}

bool reloadReaderOfFileKind(std::uint32_t kind, reader_kind& reader)
{
    if (kind >= fileDbSupport::db_nutmeg_ascii &&
        kind <= fileDbSupport::db_nutmeg_binary_float_big_endian)
        reader = reader_nutmeg;
    else if (kind == fileDbSupport::db_csv)
        reader = reader_tabulated;
    else if (kind == fileDbSupport::db_wsf_ascii_26)
        reader = reader_wsf_ascii;
    else if (kind == fileDbSupport::db_wsf_binary_27)
        reader = reader_wsf_binary;
    else if (kind == fileDbSupport::db_psf_ascii)
        reader = reader_psf_ascii;
    else if (kind == fileDbSupport::db_pwf)
        reader = reader_pwf;
    else if (kind == fileDbSupport::db_html)
        reader = reader_html;
    else
        return false;
    return true;
}

}  // namespace curvePlotParser

// ---- construction and seams ------------------------------------------------------------------

cCurvePlotParser::cCurvePlotParser(cCurvePlotDataFile& file, const std::string& name)
{
    if (parse(file, name, curvePlotParser::parser_automatic) != returnCode::ok)
        throw cLoggedException("cCurvePlotParser::cCurvePlotParser");
}

void cCurvePlotParser::setReaders(const curvePlotParser::cReaderTable* readers)
{
    mReaders = readers != nullptr ? readers : &curvePlotParser::builtInReaders();
}

returnCode cCurvePlotParser::runParseFile(reader_kind kind, cCurvePlotDataFile& file,
                                          const std::string& name)
{
    const curvePlotParser::cReaderEntry& entry = (*mReaders)[kind];
    return entry.parseFile ? entry.parseFile(*this, file, name) : returnCode::failed;
}

returnCode cCurvePlotParser::runParseString(reader_kind kind, cCurvePlotDataFile& file,
                                            const std::string& text)
{
    const curvePlotParser::cReaderEntry& entry = (*mReaders)[kind];
    return entry.parseString ? entry.parseString(*this, file, text) : returnCode::failed;
}

returnCode cCurvePlotParser::runReloadFile(reader_kind kind, cCurvePlotDataFile& file,
                                           cFileDbSupport& record)
{
    const curvePlotParser::cReaderEntry& entry = (*mReaders)[kind];
    return entry.reloadFile ? entry.reloadFile(*this, file, record) : returnCode::failed;
}

// ---- reading ----------------------------------------------------------------------------------

returnCode cCurvePlotParser::parse(cCurvePlotDataFile& file, std::string name, parser_type type)
{
    // Data plug-ins are asked first, with the name as given (a plug-in may name files that
    // are not on disk); each reads with a copy of these options.
    returnCode result = returnCode::failed;
    for (cCurvePlotParserPlugin& plugin : file.mPlugins) {
        plugin.mOptions = static_cast<const cCurvePlotParserOptions&>(*this);
        result = parseFromFile(plugin, file, name);
        if (isRead(result))
            return result;
    }

    cQvFilePath path = fullPath(name);
    if (!path.exists()) {
        errorMsg("The file " + quoted(name) + " does not exist.");
        return returnCode::file_not_found;
    }
    if (path.getFileSize() == 0) {
        errorMsg("The file " + quoted(name) + " is empty.");
        return returnCode::failed;
    }
    name = path.name();
    const std::string extension = path.extensionLowerCase();
    if (file.checkIfFileHasAlreadyBeenOpened(name)) {
        infoMsg("The file " + quoted(name) + " has already been opened.");
        return returnCode::ok;
    }
    // The built-in readers always run without it; only data plug-ins see it set.
    mFlagGenerateSweepVariable = false;

    bool ranDirectly = false;
    reader_kind direct = curvePlotParser::reader_nutmeg;
    if (type == curvePlotParser::parser_tecplot_ascii ||
        (type == curvePlotParser::parser_automatic && extension == ".dat")) {
        direct = curvePlotParser::reader_tecplot_ascii;
        ranDirectly = true;
        result = runParseFile(direct, file, name);
    }
    if (!isRead(result)) {
        reader_kind chosen = curvePlotParser::reader_nutmeg;
        const bool found = type == curvePlotParser::parser_automatic
                               ? readerOfExtension(extension, chosen)
                               : readerOfType(type, chosen);
        if (found) {
            direct = chosen;
            ranDirectly = true;
            result = runParseFile(direct, file, name);
        }
    }
    if (!ranDirectly && type == curvePlotParser::parser_automatic) {
        // A file of a form no extension names: the readers that know their form by its
        // header say so by reading it or by ending the choice; a plain 3 is not their form.
        for (const reader_kind candidate :
             {curvePlotParser::reader_psf_ascii, curvePlotParser::reader_wsf_ascii,
              curvePlotParser::reader_wsf_binary}) {
            const returnCode recognized = runParseFile(candidate, file, name);
            if (isRead(recognized) || recognized == returnCode::file_format_recognized ||
                recognized == returnCode::action_interrupted) {
                direct = candidate;
                ranDirectly = true;
                result = recognized;
                if (isRead(result))
                    result = readFilesOfIndex(candidate, file, name, result);
                break;
            }
        }
    }
    const std::string shortName = ranDirectly ? (*mReaders)[direct].shortName : std::string();
    if (printErrorMessageAndQuit(shortName, name, result))
        return result;

    for (const reader_kind fallBack :
         {curvePlotParser::reader_nutmeg, curvePlotParser::reader_pwf, curvePlotParser::reader_html,
          curvePlotParser::reader_tabulated}) {
        if (ranDirectly && fallBack == direct)
            continue;
        result = runParseFile(fallBack, file, name);
        if (printErrorMessageAndQuit((*mReaders)[fallBack].shortName, name, result))
            return result;
    }
    errorMsg("Failed to parse the file " + quoted(name) + ".");
    return returnCode::failed;
}

returnCode cCurvePlotParser::parseString(cCurvePlotDataFile& file, const std::string& text)
{
    if (text.empty())
        return returnCode::failed;
    const returnCode result = runParseString(curvePlotParser::reader_html, file, text);
    if (isRead(result))
        return result;
    if (result == returnCode::file_format_recognized) {
        errorMsg("Failed to read imported data.");
        return returnCode::failed;
    }
    return runParseString(curvePlotParser::reader_tabulated, file, text);
}

returnCode cCurvePlotParser::parseExpression(cCurvePlotDataFile&, const std::string&)
{
    return returnCode::failed;
}

// ---- reloading --------------------------------------------------------------------------------

returnCode cCurvePlotParser::reload(cCurvePlotDataFile& file, cFileDbSupport& record,
                                    const std::string&)
{
    const std::string path = record.mPath;
    const fileDbSupport::db_type kind = record.mDbType;
    // A reload passes on 0 and 15 and fails otherwise; an incomplete one is reported.
    auto report = [this](const std::string& subject, returnCode result) {
        if (result == returnCode::ok)
            return result;
        if (result == returnCode::partly_parsed) {
            errorMsg(subject + " was only partially updated.");
            return result;
        }
        errorMsg(subject + " could not be updated.");
        return returnCode::failed;
    };
    if (kind == fileDbSupport::db_plugin || kind == fileDbSupport::db_plugin_db_access) {
        if (kind == fileDbSupport::db_plugin && cQvFilePath::existsImpl(path) &&
            !record.checkFileChanged())
            return returnCode::ok;
        if (record.mPlugin == nullptr)
            return returnCode::failed;
        return report("The file " + quoted(path), reloadFromFile(*record.mPlugin, file, record));
    }

    const cQvFilePath onDisk(path);
    if (!onDisk.exists()) {
        record.mFlagMarked = false;
        record.mFlagFilePresent = false;
        errorMsg("The file " + quoted(path) + " does no longer exist.");
        return returnCode::failed;
    }
    if (onDisk.getFileSize() == 0) {
        errorMsg("The file " + quoted(path) + " is empty.");
        return returnCode::failed;
    }
    record.mFlagFilePresent = true;
    // Index files reload with the files they list, as the automatic choice opened them.
    if (kind == fileDbSupport::db_wsf_ascii || kind == fileDbSupport::db_wsf_binary) {
        return report("The wsf file " + quoted(path),
                      reloadWsfIndexFile(file, record, kind == fileDbSupport::db_wsf_binary));
    }
    if (kind == fileDbSupport::db_psf_log_file) {
        // A log that cannot be read again has said so itself.
        const returnCode result = reloadCadenceLogFile(file, record);
        return isRead(result) ? report("The psf file " + quoted(path), result) : result;
    }
    reader_kind reader = curvePlotParser::reader_nutmeg;
    if (!curvePlotParser::reloadReaderOfFileKind(kind, reader))
        return returnCode::failed;
    return report("The " + (*mReaders)[reader].shortName + " file " + quoted(path),
                  runReloadFile(reader, file, record));
}

returnCode cCurvePlotParser::reloadMarkedFiles(cCurvePlotDataFile& file,
                                               std::vector<cFileDbSupport*>& reloaded)
{
    reloaded.clear();
    // Collected first: a reload may add or remove records.
    std::vector<cFileDbSupport*> marked;
    for (cFileDbSupport& record : file.mDbSupports) {
        if (record.mFlagMarked)
            marked.push_back(&record);
    }
    returnCode overall = returnCode::ok;
    for (cFileDbSupport* record : marked) {
        const returnCode result = reload(file, *record, record->mPath);
        if (isRead(result)) {
            reloaded.push_back(record);
            if (overall == returnCode::ok)
                overall = result;
        } else {
            overall = returnCode::failed;
        }
    }
    return overall;
}

returnCode cCurvePlotParser::reloadFile(cCurvePlotDataFile& file, const std::string& name,
                                        const std::string& newName,
                                        std::vector<cFileDbSupport*>& reloaded)
{
    reloaded.clear();
    const cQvFilePath path = fullPath(name);
    const std::string full = path.name();
    const std::string newFull = newName.empty() ? std::string() : fullPath(newName).name();

    if (cFileDbSupport* record = file.findDbSupportPtr(full)) {
        if (newFull.empty() || newFull == full) {
            if (!keepsFileOpenOnReload(record->mDbType))
                static_cast<void>(record->closeFile());
        } else {
            record->setFileName(newFull);
        }
        reloaded.push_back(record);
        return reload(file, *record, record->mPath);
    }

    const std::string extension = path.extensionLowerCase();
    if (mFlagReloadCompanionDataFiles && (extension == ".dat" || extension == ".sig") &&
        (newFull.empty() || newFull == full)) {
        cQvFilePath owner = path;
        owner.removeExtension();
        const std::string ownerPath = owner.name();
        if (owner.exists()) {
            for (cFileDbSupport& record : file.mDbSupports) {
                if (hasCompanionDataFile(record.mDbType) && record.mPath == ownerPath) {
                    reloaded.push_back(&record);
                    return reload(file, record, record.mPath);
                }
            }
        }
    }
    return parse(file, full, curvePlotParser::parser_automatic);
}

returnCode cCurvePlotParser::reloadFile(cCurvePlotDataFile& file, const std::string& name,
                                        const std::string& newName)
{
    std::vector<cFileDbSupport*> reloaded;
    return reloadFile(file, name, newName, reloaded);
}

}  // namespace qv3
