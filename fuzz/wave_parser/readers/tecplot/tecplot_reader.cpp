// Fuzz target: the input is a TecPlot ASCII file. It is read through the front end's glue
// (mapped file) and by the parser over the buffered file; both must end with the same result
// (0, 5, 15 or 16) and the same sections, and every curve is loaded and touched. No crash,
// no hang, no huge allocation.
#include <cstdlib>

#include "reader_fuzz_support.h"
#include "parsers/base/parser_base_file_iterator.h"
#include "wave_parser/readers/curve_plot_parser_common.h"
#include "wave_parser/readers/tecplot/curve_plot_parser_tecplot_ascii.h"

namespace
{

bool isReaderResult(qv3::returnCode code)
{
    return code == qv3::returnCode::ok || code == qv3::returnCode::failed ||
           code == qv3::returnCode::parser_error || code == qv3::returnCode::partly_parsed ||
           code == qv3::returnCode::file_format_recognized;
}

long curvesOf(const qv3::cCurvePlotDataFile& data)
{
    long curves = 0;
    for (const qv3::cCurvePlotDataSection& section : data.mDataSections)
        curves += static_cast<long>(section.mVariables.size() + section.mSweepVariables.size());
    return curves;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const readerFuzz::cInputFile input("tecplot_reader_fuzz", bytes, size);
    if (!input.ok())
        return 0;
    qv3::cCurvePlotDataFile data;
    qv3::cCurvePlotParserCommon glue;
    const qv3::returnCode read =
        glue.parseFileWith<qv3::cCurvePlotParserTecPlotAscii>(data, input.name());
    if (!isReaderResult(read))
        std::abort();
    volatile std::uint64_t sum = readerFuzz::loadEverything(data, glue);

    // An empty file cannot be mapped; the glue then read it buffered already.
    qv3::cCurvePlotDataFile buffered;
    qv3::cCurvePlotParserCommon options;
    qv3::cParserBaseFileIteratorHandler handler;
    if (size != 0 && handler.openBinaryFile(input.name(), 0) == qv3::returnCode::ok) {
        qv3::curvePlotParserTecPlotAscii::cParser<qv3::cParserBaseFileIteratorHandler,
                                                  qv3::cParserBaseFileIterator>
            parser(buffered, options);
        const qv3::returnCode again = parser.parseFile(false, input.name(), handler, {});
        const bool kept = read == qv3::returnCode::ok || read == qv3::returnCode::partly_parsed;
        if (again != read || (kept && curvesOf(buffered) != curvesOf(data)))
            std::abort();
        sum = sum + readerFuzz::loadEverything(buffered, options);
    }
    return 0;
}
