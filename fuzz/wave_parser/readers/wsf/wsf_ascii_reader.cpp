// Fuzz target: the input is a WSF text file. It is read through the front end's glue by the
// reader (buffered file) and by its parser over the mapped file; both must end with the same
// result (0, 3 or 16) and the same number of curves, every curve is loaded and touched, and
// a file that was read is read again into its section. No crash, no hang, no huge
// allocation.
#include <cstdlib>

#include "reader_fuzz_support.h"
#include "parsers/base/parser_base_mapped_iterator_handler.h"
#include "wave_parser/readers/curve_plot_parser_common.h"
#include "wave_parser/readers/wsf/curve_plot_parser_wsf_ascii.h"
#include "wave_parser/curves/loading/file_db_support.h"

namespace
{

bool isReaderResult(qv3::returnCode code)
{
    return code == qv3::returnCode::ok || code == qv3::returnCode::failed ||
           code == qv3::returnCode::file_format_recognized;
}

// The parser over the mapped file; the number of curves it made, or -1 when its result
// differs from the buffered read's.
long readMapped(const std::string& name, qv3::returnCode expected)
{
    qv3::cCurvePlotDataFile data;
    qv3::cCurvePlotParserCommon options;
    qv3::cParserBaseMappedIteratorHandler handler;
    // An empty file cannot be mapped: the reader answers 3 for it.
    if (handler.openFile(name) != qv3::returnCode::ok)
        return expected == qv3::returnCode::failed ? 0 : -1;
    qv3::curvePlotParserWsfAscii::cParser<qv3::cParserBaseMappedIterator> parser(data, options);
    qv3::cParserBaseMappedIterator it = handler.begin();
    if (parser.parseFileImpl(it, handler.end(), false, name, {}) != expected)
        return -1;
    volatile std::uint64_t sum = readerFuzz::loadEverything(data, options);
    static_cast<void>(sum);
    long curves = 0;
    for (const qv3::cCurvePlotDataSection& section : data.mDataSections)
        curves += static_cast<long>(section.mVariables.size());
    return expected == qv3::returnCode::ok ? curves : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const readerFuzz::cInputFile input("wsf_ascii_reader_fuzz", bytes, size);
    if (!input.ok())
        return 0;
    qv3::cCurvePlotDataFile data;
    qv3::cCurvePlotParserCommon glue;
    const qv3::returnCode read =
        glue.parseFileWith<qv3::cCurvePlotParserWsfAscii>(data, input.name());
    if (!isReaderResult(read))
        std::abort();
    volatile std::uint64_t sum = readerFuzz::loadEverything(data, glue);
    long curves = 0;
    for (const qv3::cCurvePlotDataSection& section : data.mDataSections)
        curves += static_cast<long>(section.mVariables.size());
    if (readMapped(input.name(), read) != curves)
        std::abort();
    if (read == qv3::returnCode::ok) {
        qv3::cFileDbSupport* record = data.findDbSupportPtr(input.name());
        if (record == nullptr || glue.reloadFileWith<qv3::cCurvePlotParserWsfAscii>(
                                     data, *record) != qv3::returnCode::ok)
            std::abort();
        sum = sum + readerFuzz::loadEverything(data, glue);
    }
    return 0;
}
