// cCurvePlotParserWsfAscii: the reader of WSF text result files (header, types, one sweep,
// variables and groups, value records by entry number, trailer) into one section.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/core/return_code.h"
#include "wave_parser/readers/base/ascii_parser_base.h"
#include "wave_parser/readers/wsf/curve_plot_parser_wsf_common.h"

namespace qv3
{

class cCurvePlotDataFile;
class cCurvePlotDataSection;
class cCurvePlotParserOptions;

namespace curvePlotParserWsfAscii
{

// The work of the reader over one input (mapped or buffered file; the reader itself reads
// buffered). Keywords in any letter case, names and texts in double quotes, block comments
// anywhere between tokens:
//   HEADER    "WSFVersion" "text", then pairs of a name and a text or a real
//   TYPE      "name" description: CHAR | ARRAY ( n ) CHAR | LOGIC | UNSIGNED b |
//             COMPRESSED b | INT b | FLOAT m emin emax | ARRAY ( 2 ) FLOAT m emin emax
//   SWEEP     "name" type-number INC|DEC|VAR first second
//   VARIABLE  "name" type-number | "name" NONE | "name" GROUP n
//   VALUE     entry-number values ... (1 the sweep, 2 the first variable, ...)
//   TRAILER   pairs of texts
//   END
template <class Iterator>
class cParser : public cCurvePlotParserWsfCommon, public cAsciiParserBase<Iterator>
{
public:
    using cCurveParserIntermediate::debugMsg;
    using cCurveParserIntermediate::errorMsg;
    using cCurveParserIntermediate::noclMsg;

    cParser(cCurvePlotDataFile& file, cCurvePlotParserOptions& options);

    // Reads the input into the first section of sections (reload) or a new section of
    // path: 0 read; 3 when it does not start with a WSF header; 16 for any later fault and
    // on an interrupt (mFlagInterrupted set). Sections and curves made before a fault stay.
    // Exceptions are caught here (level-7 messages) and give the failure code reached.
    returnCode parseFileImpl(Iterator& it, const Iterator& end, bool reload,
                             const std::string& path,
                             const std::vector<cCurvePlotDataSection*>& sections);

    // Sets file kind 26 on the path's record and builds the curves (growable buffers).
    bool initializeVariables();

    // One section each, keyword included; true when it was read.
    bool parseHeader(Iterator& it, const Iterator& end);
    bool parseType(Iterator& it, const Iterator& end);
    bool parseSweep(Iterator& it, const Iterator& end);
    bool parseVariable(Iterator& it, const Iterator& end);
    bool parseValue(Iterator& it, const Iterator& end);
    bool parseTrailer(Iterator& it, const Iterator& end);
    bool parseEnd(Iterator& it, const Iterator& end);
    // count signed integers, each followed by white space, a comment or the end, into
    // sizes (emptied first). Fewer than count: the position is restored and false.
    bool parseDataSize(Iterator& it, const Iterator& end, unsigned count,
                       std::vector<std::int32_t>& sizes);

private:
    // White space and comments, then one word in lower case equal to keyword.
    bool parseKeyword(Iterator& it, const Iterator& end, const char* keyword);
    // One type description after its name; false for an unknown or unusable one.
    bool parseTypeDescription(Iterator& it, const Iterator& end, const std::string& name);
    // Buffered input drops what lies before a finished record.
    void finishRecord(Iterator& it);
};

extern template class cParser<cParserBaseMappedIterator>;
extern template class cParser<cParserBaseFileIterator>;

}  // namespace curvePlotParserWsfAscii

// Made for one file and run through the front end's glue (cCurvePlotParserCommon), reading
// the file through a buffered window; sets the file kind 26 ("wsf ascii").
class cCurvePlotParserWsfAscii : public curvePlotParserWsfAscii::cParser<cParserBaseFileIterator>
{
public:
    cCurvePlotParserWsfAscii(cCurvePlotDataFile& file, cCurvePlotParserOptions& options);

    // 0 read; 4 when the file cannot be opened; 3 not a WSF text file; 16 a WSF text file
    // that could not be read (also on an interrupt, with mFlagInterrupted).
    returnCode parseFile(const std::string& path);
    // The same into the first section of sections (a new one when it is empty).
    returnCode reloadFile(const std::string& path,
                          const std::vector<cCurvePlotDataSection*>& sections);

private:
    returnCode readFile(const std::string& path, bool reload,
                        const std::vector<cCurvePlotDataSection*>& sections);
};

}  // namespace qv3
