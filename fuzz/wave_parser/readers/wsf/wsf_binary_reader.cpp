// Fuzz target: the input is a WSF binary file. It is read through the front end's glue from
// the file and by the reader from a stream over the bytes in memory; both must end with the
// same result (0, 3 or 16) and the same number of curves, every curve is loaded and touched,
// and a file that was read is read again into its section. No crash, no hang, no huge
// allocation.
#include <cstdlib>
#include <sstream>

#include "reader_fuzz_support.h"
#include "wave_parser/readers/curve_plot_parser_common.h"
#include "wave_parser/readers/wsf/curve_plot_parser_wsf_bin.h"
#include "wave_parser/curves/loading/file_db_support.h"

namespace
{

bool isReaderResult(qv3::returnCode code)
{
    return code == qv3::returnCode::ok || code == qv3::returnCode::failed ||
           code == qv3::returnCode::file_format_recognized;
}

long curvesOf(const qv3::cCurvePlotDataFile& data)
{
    long curves = 0;
    for (const qv3::cCurvePlotDataSection& section : data.mDataSections)
        curves += static_cast<long>(section.mVariables.size());
    return curves;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const readerFuzz::cInputFile input("wsf_binary_reader_fuzz", bytes, size);
    if (!input.ok())
        return 0;
    qv3::cCurvePlotDataFile data;
    qv3::cCurvePlotParserCommon glue;
    const qv3::returnCode read =
        glue.parseFileWith<qv3::cCurvePlotParserWsfBin>(data, input.name());
    if (!isReaderResult(read))
        std::abort();
    volatile std::uint64_t sum = readerFuzz::loadEverything(data, glue);

    qv3::cCurvePlotDataFile memory;
    qv3::cCurvePlotParserCommon options;
    qv3::cCurvePlotParserWsfBin reader(memory, options);
    std::istringstream in(std::string(reinterpret_cast<const char*>(bytes), size));
    if (reader.parseStream(in, false, "memory", {}) != read ||
        (read == qv3::returnCode::ok && curvesOf(memory) != curvesOf(data)))
        std::abort();
    sum = sum + readerFuzz::loadEverything(memory, options);

    if (read == qv3::returnCode::ok) {
        qv3::cFileDbSupport* record = data.findDbSupportPtr(input.name());
        if (record == nullptr ||
            glue.reloadFileWith<qv3::cCurvePlotParserWsfBin>(data, *record) != qv3::returnCode::ok)
            std::abort();
        sum = sum + readerFuzz::loadEverything(data, glue);
    }
    return 0;
}
