// cCurvePlotParserTecPlotAscii: the reader of TecPlot ASCII data files (Xyce's among them):
// header, point-packed zones and text records; each zone's numbers become a text table
// that the tabulated reader turns into sections.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/core/return_code.h"
#include "parsers/base/parser_base.h"
#include "parsers/csv/csv_parser_temp_data.h"
#include "wave_parser/readers/text_tables/curve_plot_parser_tabulated_data.h"

namespace qv3
{

class cCurvePlotDataFile;
class cCurvePlotDataSection;
class cCurvePlotParserOptions;

namespace curvePlotParserTecPlotAscii
{

// FILETYPE values.
enum file_type : std::int32_t
{
    file_type_none = 0,
    file_type_full = 1,
    file_type_grid = 2,
    file_type_solution = 3
};

// Numbers read between two polls of the user's interrupt request.
constexpr std::uint64_t interrupt_poll_interval = 1U << 20;

// The state of one parse over one input (a mapped or a buffered file). Lexical rules:
// blanks, tabs, line ends and commas separate; "#" starts a comment to the end of the
// line; keywords are read up to white space or "=" and compared in lower case; a value is
// "=" and one token (double quotes around it removed; a comma directly after the closing
// quote separates); numbers may use a comma as decimal separator when they have no point.
//
//   TITLE = "..."  FILETYPE = FULL|GRID|SOLUTION  DATASETAUXDATA name = "..."
//   VARIABLES = "x" "y" ...  TEXT X=.. Y=.. T=".."
//   ZONE T="..." F=POINT (or DATAPACKING=POINT) [TEXT ...] numbers ...
//   ... further zones and text records, or "End of Xyce(TM)"
template <class Handler, class Iterator>
class cParser : public cParserBase<Iterator>, public cCurvePlotParserTabulatedData
{
public:
    using cCurveParserIntermediate::errorMsg;
    using cCurveParserIntermediate::noclMsg;

    cParser(cCurvePlotDataFile& file, cCurvePlotParserOptions& options);

    // The whole input of handler: 5 not a TecPlot header; 16 a header but no zone whose
    // table gave sections; 0 every zone read; 15 zones read but the reading stopped before
    // the end (a zone that could not be read: block-packed, an unknown zone keyword, a
    // table the copy refused or an exception), not at the Xyce end line. 3 with
    // mFlagInterrupted on an interrupt. Sections of a zone that failed are removed again
    // (not in a reload).
    returnCode parseFile(bool reload, const std::string& path, Handler& handler,
                         const std::vector<cCurvePlotDataSection*>& sections);
    // The header up to ZONE (left before it); false for an invalid header.
    bool parseHeader(Iterator& it, const Iterator& end);
    // One zone record; true when it ended at data, a TEXT keyword or the end of input.
    bool parseZone(Iterator& it, const Iterator& end);
    // The numbers of one point-packed zone into mTable (a last short row is padded);
    // true when at least one was read.
    bool parseData(Iterator& it, const Iterator& end);
    // "TEXT" and its pairs; always false (nothing consumed without the word).
    bool parseTextRecord(Iterator& it, const Iterator& end);
    // T, X and Y pairs up to anything else; always false.
    bool parseTextRecordImpl(Iterator& it, const Iterator& end);
    // mTable gets one column per variable name and a comment row of the names.
    bool defineColumns();
    // Separators and comments.
    void parseSkip(Iterator& it, const Iterator& end) const;
    // Separators, "=", separators and one value token; false without "=" or token.
    bool parseEqualsString(Iterator& it, const Iterator& end, std::string& value) const;

    std::string mTitle;
    std::vector<std::string> mVariableNames;
    cCsvParserTempData mTable;
    std::int32_t mFileType = file_type_none;
    bool mFlagPointPacking = false;
    std::string mZoneTitle;

private:
    bool parseNumber(Iterator& it, const Iterator& end, double& value) const;
    bool checkNumberFollows(const Iterator& it, const Iterator& end) const;
    bool parseKeyword(Iterator& it, const Iterator& end, std::string& keyword) const;
    // The bulk route: plain decimal numbers between plain separators, read in place and
    // converted exactly as parseNumber would; stops before anything else (it is then at
    // that byte) and after a bounded count. The count read.
    unsigned readPlainNumbers(Iterator& it, const Iterator& end, unsigned columns);
    // One number into the current row; a full row is closed.
    void addValue(double value, unsigned columns)
    {
        mTable.addDoubleValue(value, std::string_view());
        if (mTable.getCurrentColumn() >= columns)
            mTable.newDataLine();
    }
    bool parseValueToken(Iterator& it, const Iterator& end, std::string& value) const;
    // Gives back what lies before it: pages of a mapped file, the window of a buffered one.
    void releaseInputBefore(Iterator& it);
    // Removes the sections added after the first count (a zone that failed).
    void removeSectionsAfter(std::size_t count);

    Handler* mHandler = nullptr;
    std::uint64_t mReleasedUpTo = 0;
    std::uint64_t mNumbersRead = 0;
};

}  // namespace curvePlotParserTecPlotAscii

// Made for one file and run through the front end's glue (cCurvePlotParserCommon); the file
// is mapped, or read through a buffered window when it cannot be mapped. Sections get the
// file kind 72 ("tecplot").
class cCurvePlotParserTecPlotAscii
{
public:
    cCurvePlotParserTecPlotAscii(cCurvePlotDataFile& file, cCurvePlotParserOptions& options);

    // 3 when the file can be neither mapped nor opened, else the parser's status.
    returnCode parseFile(const std::string& path);
    returnCode reloadFile(const std::string& path,
                          const std::vector<cCurvePlotDataSection*>& sections);
    returnCode parseFileImpl(bool reload, const std::string& path,
                             const std::vector<cCurvePlotDataSection*>& sections);

    cCurvePlotDataFile& mDataFile;
    cCurvePlotParserOptions& mOptions;
    bool mFlagInterrupted = false;
};

}  // namespace qv3
