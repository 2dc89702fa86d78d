// cCurvePlotParserPsfAscii: the reader of PSF ASCII result files (header, types, sweep,
// traces and values, or named scalar values) into one section of the curve data container.
#pragma once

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

namespace curvePlotParserPsfAscii
{

// Section keywords of a PSF ASCII file, read as one lower-case word.
enum section_keyword : unsigned
{
    keyword_none = 0,
    keyword_header = 1,
    keyword_type = 2,
    keyword_sweep = 3,
    keyword_trace = 4,
    keyword_value = 5,
    keyword_end = 7
};

// The work of the reader over one input: the reader model with type lookup by name,
// the lexical rules and the property lists of the last property block. One parser reads
// one file. The reader uses the mapped form; both forms behave alike.
//
// File format, items separated by blanks, tabs and line ends, keywords and type words in
// any letter case, names and texts in double quotes:
//   HEADER  name/value pairs, the first text one named PSFversion
//   TYPE    "name" [ARRAY ( sizes )] type words [PROP( pairs )], or "name" STRUCT( member
//           entries (their PROP blocks optional) ) [PROP( pairs )]
//   SWEEP   "name" "type" [PROP( pairs )]                (optional)
//   TRACE   "name" "type" [PROP( pairs )] or "name" GROUP n (optional)
//   VALUE   "name" value ... (each point starting with the sweep), or without sweep and
//           traces "name" "type" value [PROP( pairs )]
//   END
template <class Iterator>
class cParser : public cCurvePlotParserWsfCommon, public cAsciiParserBase<Iterator>
{
public:
    using cCurveParserIntermediate::debugMsg;
    using cCurveParserIntermediate::errorMsg;
    using cCurveParserIntermediate::noclMsg;

    cParser(cCurvePlotDataFile& file, cCurvePlotParserOptions& options);

    // Reads the input into the next section of sections (reload) or a new section of
    // path: 0 read; 3 before the header was read; 16 for any later fault and on an
    // interrupt (mFlagInterrupted set). Sections and curves made before a fault stay.
    returnCode parseFileImpl(Iterator& it, const Iterator& end, bool reload,
                             const std::string& path,
                             const std::vector<cCurvePlotDataSection*>& sections);
    // White space, then one word in lower case as a keyword (keyword_none for others).
    curvePlotParserPsfAscii::section_keyword parseSectionIdentifier(Iterator& it,
                                                                    const Iterator& end);
    // The header pairs (the first text one named expectedFirstKey in any case), the
    // section to fill and its properties.
    bool parseHeader(Iterator& it, const Iterator& end, const std::string& expectedFirstKey);
    bool parseType(Iterator& it, const Iterator& end);
    bool parseSweep(Iterator& it, const Iterator& end);
    bool parseVariable(Iterator& it, const Iterator& end);
    // Swept values; false for an unknown name, an unreadable value, a record before the
    // first sweep value or an interrupt.
    bool parseValue(Iterator& it, const Iterator& end);
    // Named values of their own types (files without sweep and traces).
    bool parseScalarValueAndType(Iterator& it, const Iterator& end);
    // Pairs of a quoted name and a quoted text (lines allowed, trimmed) or a real, until no
    // quoted name follows; false for a name without value.
    bool parseProperties(Iterator& it, const Iterator& end, cTextProperties& texts,
                         cRealProperties& reals);
    // "PROP(" pairs ")"; no word at all is an empty block. Another word, or a block that
    // cannot be read, restores the position and fails with empty lists.
    bool parsePropertiesWithKeyword(Iterator& it, const Iterator& end, cTextProperties& texts,
                                    cRealProperties& reals, cIntegerProperties& integers);

    cTextProperties mTextProperties;
    cRealProperties mRealProperties;
    // Never filled by this format; passed on with the others.
    cIntegerProperties mIntegerProperties;

private:
    void finishRecord(Iterator& it);
};

extern template class cParser<cParserBaseMappedIterator>;
extern template class cParser<cParserBaseFileIterator>;

}  // namespace curvePlotParserPsfAscii

// Made for one file and run through the front end's glue (cCurvePlotParserCommon); sets
// the file kind 29 ("psf ascii"). The file is mapped and scanned in place.
class cCurvePlotParserPsfAscii
{
public:
    cCurvePlotParserPsfAscii(cCurvePlotDataFile& file, cCurvePlotParserOptions& options);

    // 0 read, 3 not a PSF ASCII file (or not mapped), 16 a PSF ASCII file that could not
    // be read (also on an interrupt, with mFlagInterrupted).
    returnCode parseFile(const std::string& path);
    // The same into the first section of sections (a new one when it is empty).
    returnCode reloadFile(const std::string& path,
                          const std::vector<cCurvePlotDataSection*>& sections);
    returnCode parseFileImpl(bool reload, const std::string& path,
                             const std::vector<cCurvePlotDataSection*>& sections);

    cCurvePlotDataFile& mDataFile;
    cCurvePlotParserOptions& mOptions;
    bool mFlagInterrupted = false;
};

}  // namespace qv3
