// cCurvePlotParser: the reader front end through which every data file, pasted text and
// reload enters the curve data container: the choice of a reader and its reported result.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/core/return_code.h"
#include "wave_parser/readers/curve_plot_parser_common.h"

namespace qv3
{

class cCurvePlotDataFile;
class cCurvePlotDataSection;
class cCurvePlotFileReference;
class cFileDbSupport;

namespace curvePlotParser
{

// The caller's choice of reader for parse. Exchanged with callers: never renumber. Any
// other value chooses no reader directly and goes straight to the fall-back order.
enum parser_type : std::int32_t
{
    parser_automatic = 0,  // by extension
    parser_psf_ascii = 1,  // the data files of a Cadence PSF log file written as "psf"
    parser_nutmeg = 3,     // SPICE raw, ASCII or binary
    parser_tabulated = 4,  // text tables
    parser_html = 5,
    parser_pwf = 13,
    parser_tecplot_ascii = 18
};

// "automatic", "psf", "nutmeg", "csv", "html", "pwf", "dat"; "" for other values.
std::string parserTypeToString(int type);

// The built-in readers the choice knows; the first four in fall-back order. The PSF ASCII
// and WSF readers take, in the automatic choice, files of their form that no extension
// names, before the fall-back order.
enum reader_kind : unsigned
{
    reader_nutmeg = 0,
    reader_pwf = 1,
    reader_html = 2,
    reader_tabulated = 3,
    reader_tecplot_ascii = 4,
    reader_psf_ascii = 5,
    reader_wsf_ascii = 6,
    reader_wsf_binary = 7,
    nb_reader_kinds = 8
};

// How the front end runs one reader: each operation constructs the reader on (container,
// front end), runs the glue and destroys it. An empty operation answers 3.
struct cReaderEntry
{
    using cParseOperation =
        std::function<returnCode(cCurvePlotParserCommon&, cCurvePlotDataFile&, const std::string&)>;
    using cReloadOperation =
        std::function<returnCode(cCurvePlotParserCommon&, cCurvePlotDataFile&, cFileDbSupport&)>;

    // Named in messages: "nutmeg", "pwf", "html", "csv", "dat", "psf", "wsf".
    std::string shortName;
    cParseOperation parseFile;
    cParseOperation parseString;  // text readers only
    cReloadOperation reloadFile;
};

using cReaderTable = std::array<cReaderEntry, nb_reader_kinds>;

// The readers of this build. A reader not built yet answers every operation with 3, as a
// reader does that does not know the file.
const cReaderTable& builtInReaders();

// The entry of a reader class (see cCurvePlotParserCommon for what the glue needs of it).
template <class Reader>
cReaderEntry readerEntry(const std::string& shortName, bool textReader)
{
    cReaderEntry entry;
    entry.shortName = shortName;
    entry.parseFile = [](cCurvePlotParserCommon& common, cCurvePlotDataFile& file,
                         const std::string& path) {
        return common.parseFileWith<Reader>(file, path);
    };
    // Readers of files only need not offer parseString.
    if constexpr (requires(Reader & reader, const std::string& text) {
                      reader.parseString(text);
                  }) {
        if (textReader) {
            entry.parseString = [](cCurvePlotParserCommon& common, cCurvePlotDataFile& file,
                                   const std::string& text) {
                return common.parseStringWith<Reader>(file, text);
            };
        }
    }
    entry.reloadFile = [](cCurvePlotParserCommon& common, cCurvePlotDataFile& file,
                          cFileDbSupport& record) {
        return common.reloadFileWith<Reader>(file, record);
    };
    return entry;
}

// The reader that reloads files of that kind: nutmeg for 4 to 9, tabulated for 18, WSF
// text for 26, WSF binary for 27, PSF ASCII for 29, PWF for 44 and HTML for 47; false
// for every other kind.
bool reloadReaderOfFileKind(std::uint32_t kind, reader_kind& reader);

}  // namespace curvePlotParser

// The caller owns it; one object serves any number of reads, one after the other, on the
// caller's thread (the caller holds the container). Messages go through its logger, which
// the caller connects; the interrupt request is polled before each reader starts.
class cCurvePlotParser : public cCurvePlotParserCommon
{
public:
    using parser_type = curvePlotParser::parser_type;

    cCurvePlotParser() = default;
    // Reads name with parse(file, name, 0); any result but 0 throws cLoggedException.
    cCurvePlotParser(cCurvePlotDataFile& file, const std::string& name);

    // Reads one file (name becomes its normalised full path): 0 read, 15 partly read,
    // 3 failed, 4 missing, 26 interrupted; 0 with a message when it is open already.
    returnCode parse(cCurvePlotDataFile& file, std::string name, parser_type type);
    // Reads pasted text: HTML table first, then text table. Empty text gives 3.
    returnCode parseString(cCurvePlotDataFile& file, const std::string& text);
    // Returns 3 and does nothing.
    returnCode parseExpression(cCurvePlotDataFile& file, const std::string& text);

    // Reloads one record by its kind (name is not used: the record's path is); PSF log and
    // WSF index files with the files they list. 0, 15 (partly updated) or 3, each failure
    // with its message.
    returnCode reload(cCurvePlotDataFile& file, cFileDbSupport& record, const std::string& name);
    // Reloads every marked record in order; reloaded lists those read (0 or 15). 0 when all
    // were read, else 15 when one was read partly first, 3 when one failed.
    returnCode reloadMarkedFiles(cCurvePlotDataFile& file, std::vector<cFileDbSupport*>& reloaded);
    // Reloads the record of name, renamed to newName when that is neither empty nor the
    // path; maps a ".dat" or ".sig" path to its data file when the option is set; opens
    // name like parse when no record has it.
    returnCode reloadFile(cCurvePlotDataFile& file, const std::string& name,
                          const std::string& newName, std::vector<cFileDbSupport*>& reloaded);
    returnCode reloadFile(cCurvePlotDataFile& file, const std::string& name,
                          const std::string& newName);

    // ---- index files (curve_plot_parser_index_files.cpp) -------------------------------------
    // Reads a Cadence PSF log file (kind 28) and, when the option asks, every data file it
    // names with parse and its reader choice, then links each data file's section to its
    // parent's. The log's own failure (3, 16) is returned; a data file that fails makes it
    // 15. A caught exception gives 15. The automatic choice of parse does the same with a
    // PSF file whose sections name data files.
    returnCode parseCadenceLogFile(cCurvePlotDataFile& file, const std::string& path);
    // Reloads the log file's record (3 with a message when that fails) and its data files
    // (reloaded by path; one without a record is read like parseCadenceLogFile does).
    returnCode reloadCadenceLogFile(cCurvePlotDataFile& file, cFileDbSupport& record);
    // One reference per "analysisInst" value with a non-empty "dataFile", in order of
    // sections, curves and values; the data file is joined to the folder of the section's
    // file and normalised.
    static void
    getListOfFilesDefinedInCadenceLogFile(const std::vector<cCurvePlotDataSection*>& sections,
                                          std::vector<cCurvePlotFileReference>& references);
    // Links the section of reference (once) to its parent's, the parent first: property
    // "Parent Section Id", the parent's properties it lacks; for sweep-tree nodes its
    // numeric named properties become step parameters.
    static void addSectionPropertiesFromLogFile(std::vector<cCurvePlotFileReference>& references,
                                                cCurvePlotFileReference& reference);
    // Reads a WSF index file (text, else binary: kind 24 or 25) and, when the option asks,
    // every file it lists with the WSF readers. 16 of the text reader or any failure of
    // the binary one is returned; a listed file that fails makes the result 15. The
    // automatic choice of parse does the same with a WSF file whose sections list files.
    returnCode parseWsfIndexFile(cCurvePlotDataFile& file, const std::string& path);
    // Reloads the index file's record with the reader of its form (3 without a message
    // when that fails), then every listed file (15 when one fails).
    returnCode reloadWsfIndexFile(cCurvePlotDataFile& file, cFileDbSupport& record, bool binary);
    // The data files the sections list: sections with an integer first sweep variable and
    // a string-vector curve "File"; names joined to the index file's folder, normalised.
    static void
    getListOfFilesDefinedInWsfIndexFile(const std::vector<cCurvePlotDataSection*>& sections,
                                        std::vector<std::string>& paths);

    // ---- simulator file names -------------------------------------------------------------------
    // ".tr", ".sw" or ".ac" followed by a decimal number (none: 0) stored in index.
    static bool checkIsTr0Extension(const std::string& extension, unsigned& index);
    // Exactly ".ic" (index unchanged), or ".ic" followed by a decimal number into index.
    static bool checkIsIc0Extension(const std::string& extension, unsigned& index);
    // The whole text as a decimal number (empty: 0); false when anything else is left.
    static bool convertStringToUnsigned(const std::string& text, unsigned& value);

    // The readers the choice runs: null restores the built-in ones. For tests; the table
    // must outlive its use.
    void setReaders(const curvePlotParser::cReaderTable* readers);

private:
    // After a reader of the automatic choice read path with result (0 or 15): a PSF log or
    // WSF index file it turned out to be gets its kind and the files it names read; any
    // other file is left as read. The first new section is the newest one.
    returnCode readFilesOfIndex(curvePlotParser::reader_kind reader, cCurvePlotDataFile& file,
                                const std::string& path, returnCode result);
    // The steps of the index operations after the index file itself was read; with
    // onlyWhenListing, a file that names no other file keeps the kind its reader gave.
    returnCode readFilesOfCadenceLog(cCurvePlotDataFile& file, const std::string& path,
                                     returnCode result, bool onlyWhenListing);
    returnCode readFilesOfWsfIndex(cCurvePlotDataFile& file, const std::string& path, bool ascii,
                                   returnCode result, bool onlyWhenListing);
    returnCode runParseFile(curvePlotParser::reader_kind kind, cCurvePlotDataFile& file,
                            const std::string& name);
    returnCode runParseString(curvePlotParser::reader_kind kind, cCurvePlotDataFile& file,
                              const std::string& text);
    returnCode runReloadFile(curvePlotParser::reader_kind kind, cCurvePlotDataFile& file,
                             cFileDbSupport& record);
    // The first section of the record of path, or null.
    static cCurvePlotDataSection* firstSectionOfFile(cCurvePlotDataFile& file,
                                                     const std::string& path);

    const curvePlotParser::cReaderTable* mReaders = &curvePlotParser::builtInReaders();
};

}  // namespace qv3
