// Fuzz target: the input is a PWF file. The PWF reader runs through the front end's glue
// (sweep matrices and digital curves allowed), every curve is loaded and its values
// touched, then the open record is reloaded (incremental) and, closed, reloaded again
// (full). Every input must end with one of the reader's results (0, 3, 15 or 16): no
// crash, no hang, no huge allocation.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "reader_fuzz_support.h"
#include "wave_parser/readers/curve_plot_parser_common.h"
#include "wave_parser/readers/pwf/curve_plot_parser_pwf.h"
#include "wave_parser/curves/loading/file_db_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    // The database opens files by name: the input becomes an anonymous file.
    const readerFuzz::cInputFile file("pwf_reader_fuzz", bytes, size);
    if (file.ok()) {
        const std::string& name = file.name();
        qv3::cCurvePlotDataFile data;
        qv3::cCurvePlotParserCommon glue;
        glue.setFlagParseSweepMatrices(true);
        glue.mFlagDigitalCurves = true;
        const qv3::returnCode read = glue.parseFileWith<qv3::cCurvePlotParserPWF>(data, name);
        if (!readerFuzz::isReaderResult(read))
            std::abort();
        volatile std::uint64_t sum = readerFuzz::loadEverything(data, glue);
        if (read == qv3::returnCode::ok || read == qv3::returnCode::partly_parsed) {
            qv3::cFileDbSupport* record = data.findDbSupportPtr(name);
            if (record == nullptr)
                std::abort();
            for (int pass = 0; pass < 2; ++pass) {
                // The second pass reads everything again into the same sections.
                if (pass == 1)
                    static_cast<void>(record->closeFile());
                const qv3::returnCode again =
                    glue.reloadFileWith<qv3::cCurvePlotParserPWF>(data, *record);
                if (!readerFuzz::isReaderResult(again))
                    std::abort();
                sum = sum + readerFuzz::loadEverything(data, glue);
            }
        }
    }
    return 0;
}
