// Fuzz target: the input is a SPICE3 raw file. It is read through the front end's glue on
// the mapped file and by the reader over a buffered file; both reads must end with the same
// reader result (0, 3, 15 or 16) and the same sections, every curve is loaded from the file
// and its values touched, then the file is read again into its sections. No crash, no hang,
// no huge allocation.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/qv_logger.h"
#include "parsers/base/parser_base_file_iterator.h"
#include "wave_parser/src/curve_plot_data_file.h"
#include "wave_parser/src/curve_plot_data_section.h"
#include "wave_parser/src/curve_plot_parser_common.h"
#include "wave_parser/src/curve_plot_variable.h"
#include "wave_parser/src/file_db_support.h"
#include "wave_parser/src/nutmeg/curve_plot_parser_nutmeg.h"
#include "wave_parser/src/nutmeg/curve_plot_parser_nutmeg_parser.h"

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
    volatile std::uint64_t sum = loadEverything(data, options);
    static_cast<void>(sum);
    return static_cast<long>(data.mDataSections.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    // The reader opens files by name: the input becomes an anonymous file.
    const int descriptor = ::memfd_create("nutmeg_reader_fuzz", MFD_CLOEXEC);
    if (descriptor < 0)
        return 0;
    if (::write(descriptor, bytes, size) == static_cast<ssize_t>(size)) {
        const std::string name = "/proc/self/fd/" + std::to_string(descriptor);
        qv3::cCurvePlotDataFile data;
        qv3::cCurvePlotParserCommon glue;
        const qv3::returnCode read = glue.parseFileWith<qv3::cCurvePlotParserNutmeg>(data, name);
        if (!isReaderResult(read))
            std::abort();
        volatile std::uint64_t sum = loadEverything(data, glue);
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
            sum = sum + loadEverything(data, glue);
        }
    }
    ::close(descriptor);
    return 0;
}
