// cAsciiParserBase: the lexical rules of the PSF-like text readers of simulator results
// (block comments, parentheses, pairs, sizes, one curve value by its data type) and SPICE's.
#pragma once

#include <cstdint>
#include <vector>

#include "parsers/base/parser_base.h"
#include "wave_parser/curves/types/curve_plot_data_codes.h"

namespace qv3
{

class cCurvePlotVariable;

// The scanner plus the rules the readers of PSF and WSF text share. Instantiated for the
// mapped and the buffered file iterator (ascii_parser_base_instance.cpp); both behave alike.
// Every member takes the position (moved over what it consumes) and the end of the input;
// nothing is logged. White space is blank, tab, CR and LF ("blanks": blank and tab only);
// a block comment is "/*" up to and including the next "*/".
template <class Iterator>
class cAsciiParserBase : public cParserBase<Iterator>
{
public:
    using data_type = curvePlotProperties::data_type;

    cAsciiParserBase() = default;

    // At "/*": consumes the comment and succeeds; without a closing "*/" before the end,
    // or elsewhere, fails without moving.
    bool skipComment(Iterator& it, const Iterator& end) const;
    // White space and block comments until neither follows.
    void skipCommentAndNewLine(Iterator& it, const Iterator& end) const;
    // Blanks and block comments (line ends stop it).
    void skipCommentAndWhiteSpace(Iterator& it, const Iterator& end) const;
    // "(" (or ")") and the white space and comments behind it; fails elsewhere, not moving.
    bool parseOpenParentheses(Iterator& it, const Iterator& end) const;
    bool parseCloseParentheses(Iterator& it, const Iterator& end) const;
    // "(" a b ")" with white space or comments between (no comma); inf and nan words are
    // read. Without the ")" the position goes back to the "("; a number that cannot be
    // read leaves it where the reading stopped.
    bool parseTwoValues(Iterator& it, const Iterator& end, double& a, double& b) const;
    // An unsigned integer, or "*" which gives -1; fails elsewhere without moving.
    bool parseStringSize(Iterator& it, const Iterator& end, long long& size) const;
    // "(" sizes ")" appended to sizes (a "*" as -1). Without the ")" it fails keeping the
    // sizes read and the position reached; nothing after the ")" is skipped.
    bool parseArraySize(Iterator& it, const Iterator& end, std::vector<std::int32_t>& sizes) const;
    // One value of the curve's own type, for the codes 2 and 6 to 14 only, then white space
    // and comments.
    bool parseOneValue(Iterator& it, const Iterator& end, cCurvePlotVariable& curve) const;
    // One value of dataType appended to curve: texts (2, 61), integers cut to their width
    // (6 to 14, 66, 68), reals (17, 18, 62, 64), pairs of a key and a real (40, 41) or of a
    // key and a complex pair (42, 43), complex pairs (19, 20, 63, 65), structs of the
    // curve's member types (51 to 60, counted as one value) and string vectors (69). extra
    // is the key of the keyed codes (its low half for 40 and 42) and goes to struct
    // members. Any other code fails without reading; a value that cannot be read fails
    // with the position where the reading stopped.
    bool parseOneOrSeveralValues(Iterator& it, const Iterator& end, cCurvePlotVariable& curve,
                                 data_type dataType, std::uint64_t extra) const;
    // The same with the curve's own type.
    bool parseOneOrSeveralValues(Iterator& it, const Iterator& end, cCurvePlotVariable& curve,
                                 std::uint64_t extra) const;

    // ---- SPICE netlist rules (no reader of this program uses them) -------------------------
    // Line ends and whole comment lines ("*", "!" or ";" first); whether one was skipped.
    bool skipSpiceCommentLines(Iterator& it, const Iterator& end) const;
    // Blanks, and line ends followed by a continuation "+" (taken with it); another line
    // end stops it on its first byte. Whether anything was consumed.
    bool skipSpiceWhiteSpace(Iterator& it, const Iterator& end) const;
    // As skipSpiceWhiteSpace, and an in-line "!" comment up to its line end, and one "*"
    // comment line between a line end and a continuation. Whether a blank, tab or "+" was
    // consumed (a comment alone does not count).
    bool skipSpiceWhiteSpaceAndComments(Iterator& it, const Iterator& end) const;
    // The rest of a line that begins with white space or a continuation, with its
    // continuation lines, then the line ends. Whether anything was consumed.
    bool skipCurrentSpiceLine(Iterator& it, const Iterator& end) const;

private:
    // parseDoubleNoUnits, else the words inf, -inf and nan.
    bool parseReal(Iterator& it, const Iterator& end, double& value) const;
    bool parseStruct(Iterator& it, const Iterator& end, cCurvePlotVariable& curve,
                     std::uint64_t extra) const;
    bool parseStringVector(Iterator& it, const Iterator& end, cCurvePlotVariable& curve) const;
};

extern template class cAsciiParserBase<cParserBaseMappedIterator>;
extern template class cAsciiParserBase<cParserBaseFileIterator>;

}  // namespace qv3
