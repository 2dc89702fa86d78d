// Fuzz target: the input is a PSF ASCII file. The reader runs through the front end's glue
// on the mapped file, every curve is loaded and its values touched, then the file is read
// again into the same section. Every input must end with one of the reader's results
// (0, 3 or 16): no crash, no hang, no huge allocation.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "reader_fuzz_support.h"
#include "wave_parser/readers/curve_plot_parser_common.h"
#include "wave_parser/readers/psf_ascii/curve_plot_parser_psf_ascii.h"
#include "wave_parser/curves/loading/file_db_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    // The reader maps files by name: the input becomes an anonymous file.
    const readerFuzz::cInputFile file("psf_ascii_reader_fuzz", bytes, size);
    if (file.ok()) {
        const std::string& name = file.name();
        qv3::cCurvePlotDataFile data;
        qv3::cCurvePlotParserCommon glue;
        const qv3::returnCode read = glue.parseFileWith<qv3::cCurvePlotParserPsfAscii>(data, name);
        // This reader never ends partly parsed.
        if (!readerFuzz::isReaderResult(read) || read == qv3::returnCode::partly_parsed)
            std::abort();
        volatile std::uint64_t sum = readerFuzz::loadEverything(data, glue);
        if (read == qv3::returnCode::ok) {
            // The same file again into the same section.
            qv3::cFileDbSupport* record = data.findDbSupportPtr(name);
            if (record == nullptr)
                std::abort();
            const qv3::returnCode again =
                glue.reloadFileWith<qv3::cCurvePlotParserPsfAscii>(data, *record);
            if (again != qv3::returnCode::ok)
                std::abort();
            sum = sum + readerFuzz::loadEverything(data, glue);
        }
    }
    return 0;
}
