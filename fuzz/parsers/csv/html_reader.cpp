// Fuzz target: arbitrary text for the HTML table reader. Every input must end with one of
// the reader's results, and a second read by the cleared reader must give the same one.
#include "parsers/csv/html_parser.h"

#include "base/logging/qv_logger.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace qv3;
    const std::string text(reinterpret_cast<const char*>(data), size);
    cQvLogger logger;
    cHtmlParser reader(logger);
    returnCode code = reader.parseHtmlString(text);
    if (code != returnCode::ok && code != returnCode::failed &&
        code != returnCode::file_format_recognized)
        std::abort();
    // A second read with the same reader after clearing it.
    reader.clear();
    if (reader.parseHtmlString(text) != code)
        std::abort();
    reader.getTempData().analyzeColumnTypes();
    return 0;
}
