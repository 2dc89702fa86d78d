// cCurvePlotParserTabulatedData: the reader of text tables (CSV, PRN, tab-separated and
// result tables, data logs, pasted text) that turns a filled text-table store into sections.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/core/return_code.h"
#include "wave_parser/readers/base/curve_parser_intermediate.h"
#include "wave_parser/curves/types/curve_plot_data_codes.h"
#include "wave_parser/curves/types/curve_plot_properties.h"

namespace qv3
{

class cCsvParserTempData;
class cCurvePlotDataType;

namespace csvParserTempData
{
class cCsvSweepColInformation;
}

// One reader per read, on the caller's thread. The scan is done by cCsvParser into its
// table store; everything from copyTempCsvData on works on any filled store, so the HTML
// reader hands its own store to it. Writes no message of its own: the front end reports
// the result. Results: the scanner's code (ok, partly parsed, or its failure); 3 when the
// table has no column or no layout takes it, or when an exception ends the read.
class cCurvePlotParserTabulatedData : public cCurveParserIntermediate
{
public:
    using data_type = curvePlotProperties::data_type;

    // How a complex column pair of a "format" table is read.
    enum complex_representation : std::uint32_t
    {
        real_and_imaginary = 0,
        magnitude_and_degrees = 1,
        magnitude_and_radians = 2
    };

    cCurvePlotParserTabulatedData(cCurvePlotDataFile& file, cCurvePlotParserOptions& options);

    returnCode parseFile(const std::string& path);
    returnCode parseString(const std::string& text);
    // Refills sections (the file's, in order) from the file at path.
    returnCode reloadFile(const std::string& path,
                          const std::vector<cCurvePlotDataSection*>& sections);

    // ---- the table copy (the layouts) ---------------------------------------------------------
    // Names the columns and picks a layout; false when no column is left or the layout
    // declines. May throw cLoggedException (a section that does not fit its fill order).
    bool copyTempCsvData(cCsvParserTempData& table);

    void defineColNames(cCsvParserTempData& table);
    void analyzeFirstCommentLine(const cCsvParserTempData& table);
    void analyzeFirstNoncommentLine(const cCsvParserTempData& table);
    void completeColNames(cCsvParserTempData& table, unsigned parameterColumns,
                          unsigned sweepColumns) const;
    // The storage code of a column (0 when it has none); width receives the text width of
    // fixed-width text codes (0 otherwise).
    data_type getColumnDataType(const cCsvParserTempData& table, unsigned column,
                                unsigned sweepCount, unsigned& width, bool asSweep) const;
    // The container's type for the column; name may lose an access function (V(...)).
    const cCurvePlotDataType* createColType(const cCsvParserTempData& table, std::string& name,
                                            data_type dataType, unsigned column, unsigned width,
                                            bool asSweep);
    void defineCurveProperties(const cCsvParserTempData& table, unsigned column,
                               cCurvePlotProperties& properties) const;
    // The current section (created, or the next one of a reload) with its sweep variables
    // and curves set up from column firstColumn on and its fill order built. A set bit of
    // sweepMask makes that leading column a curve, a clear one a sweep variable.
    void createOrFindNewDataSection(cCsvParserTempData& table, unsigned runIndex,
                                    unsigned firstColumn, unsigned sweepCount,
                                    const std::vector<bool>& sweepMask, bool growth,
                                    bool pairComplex);
    void createOrFindNewDataSection(cCsvParserTempData& table, unsigned sweepCount,
                                    const std::vector<bool>& sweepMask, bool growth,
                                    bool pairComplex);
    void createOrFindNewDataSection(cCsvParserTempData& table, unsigned runIndex,
                                    unsigned firstColumn, bool growth, bool pairComplex);

    void copyUnformatedTempCsvData(cCsvParserTempData& table);
    void copyUnformatedTempCsvDataImpl(cCsvParserTempData& table,
                                       const csvParserTempData::cCsvSweepColInformation& node,
                                       unsigned depth, unsigned& row, unsigned& runCounter);
    bool copyTempCsvDataWithSeveralRuns(cCsvParserTempData& table);
    bool copySingleColTempCsvData(cCsvParserTempData& table);
    void copyFormatedTempCsvData(cCsvParserTempData& table);
    bool copySweepMatrixTempCsvData(cCsvParserTempData& table);
    void copySweepMatrixTempCsvDataSweepVariable(cCsvParserTempData& table, unsigned column,
                                                 unsigned stride, unsigned count);
    void copySweepMatrixTempCsvDataRedundantSweepVariable(cCsvParserTempData& table,
                                                          unsigned column, unsigned stride,
                                                          unsigned size, std::uint64_t points);
    void copySweepMatrixTempCsvDataVariable(cCsvParserTempData& table, unsigned column,
                                            std::uint64_t points);
    // The column-pair tables of another waveform viewer; false only for an odd number of
    // columns.
    bool copyCadenceFormatTmpCsvData(cCsvParserTempData& table);

    // ---- members (reset by the constructor) ---------------------------------------------------
    std::string filePath;  // empty while a text is read
    fileDbSupport::db_type fileKind = fileDbSupport::db_csv;
    bool flagReload = false;
    bool flagPrnFile = false;
    bool flagFormatLine = false;
    bool flagCadenceLayout = false;
    bool flagComplexFormat = false;
    bool flag2dSweep = false;
    std::uint32_t complexRepresentation = real_and_imaginary;
    std::string sweepParameterName;
    bool flagSinglePrecision = false;
    int colourRow = -1;
    int lineStyleRow = -1;
    int symbolRow = -1;

protected:
    returnCode parseFileOrString(const std::string& text, bool isFile);
    // The current section for a new block: created (file or text) or taken from the reload
    // list; throws cLoggedException when none can be had.
    void takeSection();

private:
    // Data rows of [firstRow, endRow) in order, as runs of consecutive rows.
    struct cRowRun
    {
        unsigned first;
        unsigned end;
    };
    void dataRowRuns(const cCsvParserTempData& table, unsigned firstRow, unsigned endRow,
                     std::vector<cRowRun>& runs) const;
    // Sizes the fill order's buffers for n values each (growth off) and copies the data
    // rows of runs, column firstColumn + k going to fill-order entry k.
    void copyRowsIntoFillOrder(cCsvParserTempData& table, const std::vector<cRowRun>& runs,
                               unsigned firstColumn, std::uint64_t n);
    // Sizes a variable of the fill order for n values of its code (false when a text code
    // has no text to hold).
    bool prepareBuffer(const cCsvParserTempData& table, cCurvePlotVariable& variable,
                       unsigned column, std::uint64_t n) const;
    void addSweepVariable(const cCurvePlotDataType* type, const std::string& name,
                          const cCurvePlotProperties& properties);
    unsigned addCurve(const cCurvePlotDataType* type, const std::string& name,
                      const cCurvePlotProperties& properties);
    // The type of column c as a curve (enumeration cells replaced by levels).
    const cCurvePlotDataType* curveType(cCsvParserTempData& table, unsigned c, unsigned sweepCount,
                                        std::string& name);
    void finishSection();
};

}  // namespace qv3
