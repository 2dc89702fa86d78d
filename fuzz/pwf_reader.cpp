// Fuzz target: the input is a PWF file. The PWF reader runs through the front end's glue
// (sweep matrices and digital curves allowed), every curve is loaded and its values
// touched, then the open record is reloaded (incremental) and, closed, reloaded again
// (full). Every input must end with one of the reader's results (0, 3, 15 or 16): no
// crash, no hang, no huge allocation.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/qv_logger.h"
#include "wave_parser/src/curve_plot_data_file.h"
#include "wave_parser/src/curve_plot_data_section.h"
#include "wave_parser/src/curve_plot_parser_common.h"
#include "wave_parser/src/curve_plot_parser_pwf.h"
#include "wave_parser/src/curve_plot_variable.h"
#include "wave_parser/src/file_db_support.h"

namespace
{

bool isReaderResult(qv3::returnCode code)
{
    return code == qv3::returnCode::ok || code == qv3::returnCode::failed ||
           code == qv3::returnCode::partly_parsed ||
           code == qv3::returnCode::file_format_recognized;
}

// Every byte a curve holds is read, so that a wrong count shows up under the sanitizer.
std::uint64_t touch(const qv3::cCurvePlotVariable& curve)
{
    std::uint64_t sum = curve.getNumberOfValues();
    const char* bytes = curve.getBuffer();
    for (std::uint64_t i = 0; bytes != nullptr && i < curve.usedBytes; ++i)
        sum += static_cast<unsigned char>(bytes[i]);
    return sum;
}

std::uint64_t loadEverything(qv3::cCurvePlotDataFile& data, qv3::cQvLogger& logger)
{
    std::uint64_t sum = 0;
    for (qv3::cCurvePlotDataSection& section : data.mDataSections) {
        for (unsigned i = 0; i < section.mSweepVariables.size(); ++i) {
            static_cast<void>(section.mSweepVariables[i].loadDataFromDb(&logger, section, i, true));
            sum += touch(section.mSweepVariables[i]);
        }
        for (unsigned i = 0; i < section.mVariables.size(); ++i) {
            static_cast<void>(section.mVariables[i].loadDataFromDb(&logger, section, i, false));
            sum += touch(section.mVariables[i]);
        }
    }
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    // The database opens files by name: the input becomes an anonymous file.
    const int descriptor = ::memfd_create("pwf_reader_fuzz", MFD_CLOEXEC);
    if (descriptor < 0)
        return 0;
    if (::write(descriptor, bytes, size) == static_cast<ssize_t>(size)) {
        const std::string name = "/proc/self/fd/" + std::to_string(descriptor);
        qv3::cCurvePlotDataFile data;
        qv3::cCurvePlotParserCommon glue;
        glue.setFlagParseSweepMatrices(true);
        glue.mFlagDigitalCurves = true;
        const qv3::returnCode read = glue.parseFileWith<qv3::cCurvePlotParserPWF>(data, name);
        if (!isReaderResult(read))
            std::abort();
        volatile std::uint64_t sum = loadEverything(data, glue);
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
                if (!isReaderResult(again))
                    std::abort();
                sum = sum + loadEverything(data, glue);
            }
        }
    }
    ::close(descriptor);
    return 0;
}
