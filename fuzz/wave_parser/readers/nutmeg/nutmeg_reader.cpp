// Fuzz target: the input is a SPICE3 raw file. It is read through the front end's glue on
// the mapped file and by the reader over a buffered file; both reads must end with the same
// reader result (0, 3, 15 or 16) and the same sections, every curve is loaded from the file
// and its values touched, then the file is read again into its sections. No crash, no hang,
// no huge allocation.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "parsers/base/parser_base_file_iterator.h"
#include "reader_fuzz_support.h"
#include "wave_parser/readers/curve_plot_parser_common.h"
#include "wave_parser/curves/loading/file_db_support.h"
#include "wave_parser/readers/nutmeg/curve_plot_parser_nutmeg.h"
#include "wave_parser/readers/nutmeg/curve_plot_parser_nutmeg_parser.h"

namespace
{

// The reader over the file read through a buffer; the number of sections it made, or -1
// when the result differs from the mapped read's.
long readBuffered(const std::string& name, qv3::returnCode expected)
{
    using Parser = qv3::curvePlotParserNutmeg::cParser<qv3::cParserBaseFileIteratorHandler,
                                                       qv3::cParserBaseFileIterator>;
    qv3::cCurvePlotDataFile data;
    qv3::cCurvePlotParserCommon options;
    qv3::cParserBaseFileIteratorHandler handler;
    if (handler.openBinaryFile(name, 0) != qv3::returnCode::ok)
        return -1;
    Parser parser(data, options);
    const qv3::returnCode read =
        parser.parseFileImpl(false, name, {}, handler, handler.begin(), handler.end());
    if (read != expected)
        return -1;
    volatile std::uint64_t sum = readerFuzz::loadEverything(data, options);
    static_cast<void>(sum);
    return static_cast<long>(data.mDataSections.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    // The reader opens files by name: the input becomes an anonymous file.
    const readerFuzz::cInputFile file("nutmeg_reader_fuzz", bytes, size);
    if (file.ok()) {
        const std::string& name = file.name();
        qv3::cCurvePlotDataFile data;
        qv3::cCurvePlotParserCommon glue;
        const qv3::returnCode read = glue.parseFileWith<qv3::cCurvePlotParserNutmeg>(data, name);
        if (!readerFuzz::isReaderResult(read))
            std::abort();
        volatile std::uint64_t sum = readerFuzz::loadEverything(data, glue);
        // An empty file cannot be mapped: the glue read it through a buffer already.
        if (size > 0) {
            const bool kept = read == qv3::returnCode::ok || read == qv3::returnCode::partly_parsed;
            const long sections = readBuffered(name, read);
            if (sections < 0 ||
                (kept && static_cast<std::size_t>(sections) != data.mDataSections.size()))
                std::abort();
        }
        if (read == qv3::returnCode::ok || read == qv3::returnCode::partly_parsed) {
            // The same file again into its sections.
            qv3::cFileDbSupport* record = data.findDbSupportPtr(name);
            if (record == nullptr)
                std::abort();
            const qv3::returnCode again =
                glue.reloadFileWith<qv3::cCurvePlotParserNutmeg>(data, *record);
            if (again != read)
                std::abort();
            sum = sum + readerFuzz::loadEverything(data, glue);
        }
    }
    return 0;
}
