// The built-in readers of the reader front end, one row per reader. A reader that is not
// built yet keeps empty operations: it answers 3, as a reader that does not know the file.
#include "wave_parser/readers/curve_plot_parser.h"
#include "wave_parser/readers/text_tables/curve_plot_parser_html_data.h"
#include "wave_parser/readers/psf_ascii/curve_plot_parser_psf_ascii.h"
#include "wave_parser/readers/pwf/curve_plot_parser_pwf.h"
#include "wave_parser/readers/text_tables/curve_plot_parser_tabulated_data.h"
#include "wave_parser/readers/tecplot/curve_plot_parser_tecplot_ascii.h"
#include "wave_parser/readers/wsf/curve_plot_parser_wsf_ascii.h"
#include "wave_parser/readers/wsf/curve_plot_parser_wsf_bin.h"
#include "wave_parser/readers/nutmeg/curve_plot_parser_nutmeg.h"

namespace qv3
{
namespace curvePlotParser
{

const cReaderTable& builtInReaders()
{
    static const cReaderTable readers = [] {
        cReaderTable table;
        table[reader_nutmeg] = readerEntry<cCurvePlotParserNutmeg>("nutmeg", false);
        table[reader_pwf] = readerEntry<cCurvePlotParserPWF>("pwf", false);
        table[reader_html] = readerEntry<cCurvePlotParserHtmlData>("html", true);
        table[reader_tabulated] = readerEntry<cCurvePlotParserTabulatedData>("csv", true);
        table[reader_tecplot_ascii] = readerEntry<cCurvePlotParserTecPlotAscii>("dat", false);
        table[reader_psf_ascii] = readerEntry<cCurvePlotParserPsfAscii>("psf", false);
        table[reader_wsf_ascii] = readerEntry<cCurvePlotParserWsfAscii>("wsf", false);
        table[reader_wsf_binary] = readerEntry<cCurvePlotParserWsfBin>("wsf", false);
        return table;
    }();
    return readers;
}

}  // namespace curvePlotParser
}  // namespace qv3
