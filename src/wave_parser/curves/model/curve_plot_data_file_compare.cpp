// Line-by-line comparison of two text files for the container (the command language's
// file comparison), read through the buffered file input of the text scanner.
#include "parsers/base/parser_base.h"
#include "parsers/base/parser_base_file_iterator.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"

namespace qv3
{

bool cCurvePlotDataFile::compareTwoFilesExact(const std::string& path1,
                                              const std::string& path2) const
{
    cParserBaseFileIteratorHandler first;
    cParserBaseFileIteratorHandler second;
    if (first.openTextFile(path1, 0) != returnCode::ok ||
        second.openTextFile(path2, 0) != returnCode::ok)
        return false;
    const cParserBase<cParserBaseFileIterator> scanner;
    cParserBaseFileIterator pos1 = first.begin();
    cParserBaseFileIterator pos2 = second.begin();
    const cParserBaseFileIterator& end1 = first.end();
    const cParserBaseFileIterator& end2 = second.end();
    // Runs of CR and LF separate lines, also before the first line, so that line ends
    // and empty lines do not count and a file equals itself.
    scanner.skipNewLine(pos1, end1);
    scanner.skipNewLine(pos2, end2);
    std::string line1;
    std::string line2;
    for (;;) {
        if (!(pos1 < end1))
            return !(pos2 < end2);
        if (!(pos2 < end2))
            return false;
        if (!scanner.parseLine(pos1, end1, line1) || !scanner.parseLine(pos2, end2, line2))
            return false;
        if (line1 != line2)
            return false;
        scanner.skipNewLine(pos1, end1);
        scanner.skipNewLine(pos2, end2);
        pos1.advanceBuffer();
        pos2.advanceBuffer();
    }
}

}  // namespace qv3
