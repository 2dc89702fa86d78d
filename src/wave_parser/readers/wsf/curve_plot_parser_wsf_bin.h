// cCurvePlotParserWsfBin: the reader of WSF binary result files (big-endian; the sections
// of the text form as tagged lists of strings, words and values) into one section.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "base/core/return_code.h"
#include "wave_parser/curves/loading/curve_plot_parser_bin.h"
#include "wave_parser/readers/wsf/curve_plot_parser_wsf_common.h"

namespace qv3
{

class cCurvePlotDataFile;
class cCurvePlotDataSection;
class cCurvePlotParserOptions;

namespace curvePlotParserWsfBin
{

// Section identifiers; any other byte reads as section_none.
enum section_identifier : unsigned
{
    section_none = 0,
    section_header = 1,
    section_types = 2,
    section_sweeps = 3,
    section_variables = 4,
    section_values = 5,
    section_trailer = 6,
    section_end = 7
};

// Kind words of a type.
enum type_kind : unsigned
{
    kind_text = 10,
    kind_integer = 13,
    kind_real = 15,
    kind_array = 16
};

// Kind byte of a variable with type number 0 that makes it a group.
constexpr unsigned variable_group = 30;
// Direction words of a sweep.
constexpr unsigned direction_increasing = 20;
constexpr unsigned direction_decreasing = 21;

}  // namespace curvePlotParserWsfBin

// The file: a 0 byte, then identifier 1 and the header (pairs of strings, the first named
// "wsfversion"), 2 and the types, 3 the sweeps, 4 the variables, 5 the value records up to
// entry number 0, optionally 6 and the trailer, optionally 7 and one byte. A string is a
// length byte n (0: no string) and n bytes, the last a terminator; a compact unsigned is
// one byte b, or with bit 0x40 of b set (b & 0x0F) * 256 + the next byte; words are two
// bytes big-endian. Values are read into memory.
//
// Made for one file and run through the front end's glue (cCurvePlotParserCommon); sets
// the file kind 27 ("wsf binary"). A curve that became sparse, and a vector-typed member
// of a group reached through the group's entry, have no binary layout: such a file fails
// with 16.
class cCurvePlotParserWsfBin : public cCurvePlotParserBin, public cCurvePlotParserWsfCommon
{
public:
    cCurvePlotParserWsfBin(cCurvePlotDataFile& file, cCurvePlotParserOptions& options);

    // 0 read; 3 the file cannot be opened or is no WSF binary file; 16 a WSF binary file
    // that could not be read (also on an interrupt, with mFlagInterrupted).
    returnCode parseFile(const std::string& path);
    // The same into the first section of sections (a new one when it is empty).
    returnCode reloadFile(const std::string& path,
                          const std::vector<cCurvePlotDataSection*>& sections);
    // The work of both over any input stream positioned at the start of the file.
    // Exceptions are caught here (level-7 messages) and give the failure code reached.
    returnCode parseStream(std::istream& in, bool reload, const std::string& path,
                           const std::vector<cCurvePlotDataSection*>& sections);

    // One section each, without its identifier byte; true when it was read.
    bool parseHeader(std::istream& in);
    bool parseType(std::istream& in);
    bool parseSweep(std::istream& in);
    bool parseVariable(std::istream& in);
    bool parseValue(std::istream& in);
    bool parseTrailer(std::istream& in);
    // Reads nothing.
    bool parseEnd(std::istream& in);
    // One byte: 1 to 7 as themselves, anything else (also the end of the input) 0.
    unsigned parseSectionIdentifier(std::istream& in);
    // One compact unsigned; false (value 0) when the input has ended.
    bool parseUnsigned(std::istream& in, unsigned& value);

    // One string; false with text unchanged for the length byte 0, at the end of the input
    // and when the string is cut short.
    bool parseStringPsf(std::istream& in, std::string& text) override;
    // texts emptied, then one string into it; false for the length byte 0, a string cut
    // short or a terminator byte other than 0.
    bool parseStringVectorPsf(std::istream& in, std::vector<std::string>& texts) override;

    // Sets file kind 27 on the path's record and builds the curves (growable buffers).
    bool initializeVariables();
    void clear();

private:
    // One byte; false at the end of the input.
    bool readByte(std::istream& in, unsigned& value);
    // One string's bytes (terminator included) into the scratch buffer; false for the
    // length byte 0, at the end or when cut short.
    bool readStringBytes(std::istream& in, unsigned& length);
};

}  // namespace qv3
