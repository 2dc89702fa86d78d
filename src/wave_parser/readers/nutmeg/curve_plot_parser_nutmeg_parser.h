// curvePlotParserNutmeg::cParser: the SPICE3 raw reader over one kind of input (a mapped file
// or a file read through a buffer): the plot loop, header, variable lines and values.
#pragma once

#include <string>
#include <vector>

#include "base/core/return_code.h"
#include "parsers/base/parser_base.h"
#include "parsers/base/parser_base_file_iterator.h"
#include "parsers/base/parser_base_mapped_iterator_handler.h"
#include "wave_parser/readers/nutmeg/curve_plot_parser_nutmeg_base.h"

namespace qv3
{
namespace curvePlotParserNutmeg
{

// Handler: cParserBaseMappedIteratorHandler or cParserBaseFileIteratorHandler; Iterator:
// its iterator. Both instances (compiled once, in the library) behave alike. One parser
// reads one file once; it runs on the calling thread and takes no lock.
template <class Handler, class Iterator>
class cParser : public cBase
{
public:
    using cSections = std::vector<cCurvePlotDataSection*>;

    cParser(cCurvePlotDataFile& file, cCurvePlotParserOptions& options) : cBase(file, options) {}

    // Reads every plot of the input from begin to end into new sections (or, with reload,
    // into sections, in order). 0 when all plots were read, 15 when a later plot failed or
    // threw after one was read (its section dropped), 16 when the first plot failed after
    // its header showed a raw file, 3 otherwise; nothing escapes.
    returnCode parseFileImpl(bool reload, const std::string& path, const cSections& sections,
                             Handler& handler, Iterator begin, const Iterator& end);
    // Header, variable lines and data keyword (with the text values) of one plot; false at
    // the first part that fails.
    bool parseDataAndHeader(Handler& handler, Iterator& it, const Iterator& end);
    bool parseHeader(Iterator& it, const Iterator& end);
    bool parseVariables(Iterator& it, const Iterator& end);
    bool parseData(Handler& handler, Iterator& it, const Iterator& end);

    // The binary operations of the base over this input.
    void esimateNbOfPoints(Handler& handler, std::uint64_t from, std::uint64_t to);
    bool estimateEndianness(cFileDbSupport& fileSupport, Handler& handler, std::uint64_t from,
                            std::uint64_t to);
    unsigned analyseBinaryData(Handler& handler, std::uint64_t from, std::uint64_t to,
                               bool reversed, bool doublePrecision);

private:
    // The text values after "Values:" up to the first word that is not a number.
    bool parseValues(Handler& handler, Iterator& it, const Iterator& end);
    // The first points of the text values read on several threads (mapped input of a plot
    // of real values with a declared point count): the input is split at the lines that
    // begin with a point's index, each part read into the buffers at its points' places.
    // Taken only when every part reads as the point-by-point loop would read it (indexes
    // 0, 1, 2, ..., a value per variable, nothing complex); otherwise 0 points and nothing
    // moved. Returns the points read; `it` is then after the last value of the last one.
    // The pages of the values read go back to the system as the parts go on.
    std::uint64_t readPointsInParallel(Handler& handler, Iterator& it, const Iterator& end);
    // Nothing but one word (or nothing) from it to the end of the input: a number cut short
    // ends the values as the end of the input does.
    bool checkLastWord(Iterator it, const Iterator& end) const;
    bool checkOnlyWhiteSpaceLeft(Iterator it, const Iterator& end) const;
    // A number, or "nan" and "inf" (with a sign) standing alone.
    bool parseNumber(Iterator& it, const Iterator& end, double& value) const;
    // After the data keyword of a binary plot: estimate, locations, the block skipped.
    bool readBinaryBlock(Handler& handler, Iterator& it, const Iterator& end, bool& stop);
    // The plot's section goes: marked must-close when a reload reuses it, else removed.
    void dropSection();
    returnCode failure();

    cParserBase<Iterator> mScanner;
};

extern template class cParser<cParserBaseMappedIteratorHandler, cParserBaseMappedIterator>;
extern template class cParser<cParserBaseFileIteratorHandler, cParserBaseFileIterator>;

}  // namespace curvePlotParserNutmeg
}  // namespace qv3
