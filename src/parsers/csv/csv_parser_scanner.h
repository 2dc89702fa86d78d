// csvParser::cParser: the CSV scanning algorithm over one input kind (mapped file or
// buffered file): foreign-header test, automatic separator choice, column count and the
// passes that fill the text-table store. Part of the text-table readers.
#pragma once

#include "base/core/return_code.h"
#include "parsers/base/parser_base.h"
#include "parsers/base/parser_base_file_iterator.h"
#include "parsers/base/parser_base_mapped_iterator_handler.h"
#include "parsers/csv/csv_parser_base.h"
#include "parsers/csv/parser_base_date_and_time.h"

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv3::csvParser
{

// One scanner per parse; it fills the store given at construction and logs nothing.
// Compiled once for the mapped and once for the buffered-file input; both behave alike.
// Every operation that returns false leaves its iterator where it was unless stated.
template <class Handler, class Iterator>
class cParser : public cBase, public cParserBase<Iterator>
{
public:
    explicit cParser(cCsvParserTempData& store);
    ~cParser();

    // Scans the whole input of the handler: ok, partly_parsed or failed.
    returnCode parseCsvFile(Handler& handler);

    // False when the first line names a format of another kind (XML, HTML, MATLAB text,
    // a measurement-software header, a simulator's binary header) or the input is blank.
    bool checkMightBeACsvFile(const Iterator& begin, const Iterator& end);
    // One probe pass with a fixed kind over the first lines (line limit kept).
    bool extractSeparator(const Iterator& begin, const Iterator& end, SepT kind, bool detection);
    // The automatic choice of the kind; on success the kind is set and the store has no
    // columns.
    bool extractSeparator(const Iterator& begin, const Iterator& end);
    // Fixes the column count from a probe pass over the first lines.
    bool defineNbOfColumns(const Iterator& begin, const Iterator& end);
    // One pass with the partial-success rule; `it` stays where the pass ended.
    bool parseCsvDataAndHeader(Iterator& it, const Iterator& end);
    // One pass over lines and cells; `it` stays where the pass ended.
    bool parseData(Iterator& it, const Iterator& end);

    // The text of a cell (quotes removed, doubled quotes made single, bytes above 127
    // transliterated); false for no text or a refused cell.
    bool parseDataString(Iterator& it, const Iterator& end, std::string& cell);
    bool parseStdDataString(Iterator& it, const Iterator& end, std::string& cell,
                            unsigned& transliterated);
    bool parseQuotedDataString(Iterator& it, const Iterator& end, std::string& cell, char closing,
                               unsigned& transliterated);

    bool csvParseDouble(Iterator& it, const Iterator& end, double& value, bool& commaUsed);
    bool csvParseDouble(Iterator& it, const Iterator& end, double& value, bool commaAllowed,
                        bool& commaUsed);
    bool csvParseComplex(Iterator& it, const Iterator& end, double& re, double& im);
    bool csvParseComplexImpl(Iterator& it, const Iterator& end, double& re, double& im,
                             bool commaAllowed);
    // Passes over blanks; true when at least one was passed (see the kinds' rules).
    bool csvSkip(Iterator& it, const Iterator& end, bool atCellStart);

private:
    using cDateRecognizer = cParserBaseDateAndTime<Iterator>;
    static constexpr unsigned no_recognizer = 4294967295u;

    // A number, also one in quotes; [first, last) is its own text.
    bool parseNumber(Iterator& it, const Iterator& end, double& value, bool commaAllowed,
                     bool& commaUsed, Iterator& first, Iterator& last);
    // Reads one cell at `it` and adds it to the store; `it` ends after it.
    void readCell(Iterator& it, const Iterator& end);
    // The fast route of parseData for the common cells: plain numbers of up to 19
    // significant digits (no quotes, suffix or blank), each directly followed by what ends
    // its cell, converted where they lie; one separator (no line end) between two of them
    // is passed. Called where parseData would read a cell: false, with nothing moved or
    // stored, when that cell is not such a number. Otherwise true, with `it` where
    // readCell would leave it after the last cell read (a cell after a passed separator
    // that is no plain number is read by readCell).
    bool readPlainNumberCells(Iterator& it, const Iterator& end);
    // Sets m_plainNumberEnds for the kind and settings of the coming pass.
    void updatePlainNumberEnds();

    // The bulk route of a full pass over mapped input, called at the start of a row: rows
    // that consist of exactly one plain number per column (as readPlainNumberCells takes
    // them, one separator between two and a line end after the last) are read by several
    // threads at once, a window of the input at a time, straight into the store's row
    // block, each part of the window into the rows it will have. The rows up to the first
    // one that is not such a row are kept and counted as the row-by-row route counts them.
    // Returns the rows read (0: nothing moved); `it` is then at the start of the next row,
    // after the line ends. Nothing for other input, in probe passes, in comment rows or
    // before the column count is fixed.
    unsigned readPlainRows(Iterator& it, const Iterator& end);
    // What one thread of the bulk route read of its part of the window.
    struct cPlainRowPart
    {
        const char* begin = nullptr;  // its first row (after line ends at its start)
        const char* end = nullptr;    // the end of its part
        std::size_t slots = 0;        // rows it may store, from row firstRow on
        std::size_t firstRow = 0;     // among the rows of the store's row block
        const char* stop = nullptr;   // the start of the first row not read
        std::size_t rows = 0;
        bool complete = false;  // every row that starts in the part was read
        bool comma = false;     // a decimal comma was read
    };
    // Reads the row at q as the bulk route takes rows: each number goes to put(column,
    // value, text), which may refuse it. The start of the next row (after the line ends),
    // or null when the row is not one for the bulk route.
    template <class Put>
    const char* readPlainRow(const char* q, const char* inputEnd, unsigned columns, bool& comma,
                             Put&& put) const;
    // Reads the rows of one part; `failedPart` is the lowest part that stopped early, which
    // the parts after it need not finish.
    void readPlainRowPart(cPlainRowPart& part, unsigned index, const char* inputEnd,
                          std::atomic<unsigned>& failedPart);
    // The text between two positions as the store gets it: a span of mapped input, or a
    // copy with bytes above 127 transliterated.
    std::string_view valueText(const Iterator& first, const Iterator& last);
    // The same for the text of a number, which needs no check on mapped input.
    std::string_view numberText(const Iterator& first, const Iterator& last);
    bool readDateCell(Iterator& it, const Iterator& end);
    void startCommentLine(Iterator& it, const Iterator& end);
    // Closes the row left open at a line limit, so that a continued probe pass goes on
    // with the next line.
    void continueAfterLineLimit(Iterator& it, const Iterator& end);
    bool checkOnlyZeroBytesFollow(Iterator it, const Iterator& end);
    // True (and `it` moved to the end) at zero bytes that run to the end of the input.
    bool checkZeroBytesEndTheText(Iterator& it, const Iterator& end);
    // After a value and its blanks: a line end, a separator, a zero byte or the end.
    bool checkEndsCell(const Iterator& p, const Iterator& end) const
    {
        return !(p < end) || *p == '\n' || *p == '\r' || *p == '\0' || checkIsSeparator(*p);
    }
    void moveToEnd(Iterator& it, const Iterator& end) const;
    void releaseConsumed(Iterator& it);
    void resetDateRecognition();
    // Appends one transliterated byte or UTF-8 sequence; false for a byte without one.
    bool appendCharacter(Iterator& it, const Iterator& end, std::string& cell,
                         unsigned& transliterated);

    void reserveCells(const Iterator& begin, const Iterator& end);

    bool m_dateActive = false;
    // Per byte: a separator between two cells of the bulk route (it ends a plain number and
    // is passed as one).
    bool m_plainRowSeparators[256] = {};
    // The bulk route is tried again from this input position on, and the distance to wait
    // after a try that read little.
    std::uint64_t m_plainRowsRetryAt = 0;
    std::uint64_t m_plainRowsBackoff = 0;
    // Per byte: ends a cell right after a number without any blank skipping, unit or
    // suffix, as the general route would find (separators, line ends, zero byte).
    bool m_plainNumberEnds[256] = {};
    // The mapped input of the scan (null for other input), whose scanned pages the full
    // pass gives back as it goes, and where that was done last.
    cQvMemoryFile* m_mappedInput = nullptr;
    std::uint64_t m_releasedInput = 0;
    std::uint64_t m_probeBytes = 0;  // input read by the last probe pass
    std::size_t m_probeCells = 0;    // cells of the column-count probe
    std::vector<std::unique_ptr<cDateRecognizer>> m_recognizers;
    std::vector<unsigned> m_columnRecognizer;
    std::vector<unsigned char> m_mayHoldDate;  // 0 clear, 1 set
    unsigned m_dateRows = 0;
    std::string m_cell;
    std::string m_text;
    std::string m_converted;
};

using cMappedParser = cParser<cParserBaseMappedIteratorHandler, cParserBaseMappedIterator>;
using cFileParser = cParser<cParserBaseFileIteratorHandler, cParserBaseFileIterator>;

extern template class cParser<cParserBaseMappedIteratorHandler, cParserBaseMappedIterator>;
extern template class cParser<cParserBaseFileIteratorHandler, cParserBaseFileIterator>;

}  // namespace qv3::csvParser
