// Fuzz target: arbitrary bytes as a text of viewer command lines. The text is parsed line by
// line as a host hands it over (each parse leaves the rest in remainingText), into one reused
// record. Every parse must end; nothing of a record may be larger than the text it came from;
// a line that is not length-prefixed ends at its first line break and otherwise splits as the
// splitter splits it; the help and the plot-name placeholder take any line.
#include "base/logging/qv_logger.h"
#include "base/text/qv_string.h"
#include "gui/wave_reader/zovu_diridada_widget/commands/zovu_diridada_command.h"
#include "gui/wave_reader/zovu_diridada_widget/commands/zovu_diridada_command_text.h"
#include "parsers/base/interactive_parser.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

void checkBounded(const wxZovuDiridadaCommand& command, std::size_t size)
{
    const wxZovuDiridadaAction& action = command.action;
    // A word gives at most one value, a byte at most one word.
    const std::size_t words = size + 1;
    if (command.commandText.size() > size || command.remainingText.size() > size)
        std::abort();
    if (action.stringArguments.size() > words || action.intArguments.size() > 2 * words ||
        action.doubleArgs.size() > words || command.values.size() > words + 4 ||
        command.resultLines.size() > words || !action.realArguments.empty())
        std::abort();
    for (const std::string& text : action.stringArguments) {
        // A completed file name adds the base folder; none is set here.
        if (text.size() > size)
            std::abort();
    }
    if (command.zoomBounds.size() != 6 && !command.zoomBounds.empty())
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    qv3::cQvLogger logger;
    wxZovuDiridadaCommand command;
    while (!text.empty()) {
        const std::string line = text;
        // Failing is fine: the record must be sound either way.
        static_cast<void>(command.parseCommandString(line, logger));
        checkBounded(command, line.size());
        // Each parse consumes at least one byte.
        if (command.remainingText.size() >= line.size())
            std::abort();

        // A line that is not length-prefixed ends at its first line break; where no backslash
        // stands before that break, the splitter given the whole text agrees on line and rest.
        if (zovuDiridadaCommandParser::toLowerAsciiCopy(line.substr(0, 26)) !=
            "show_string_in_text_editor") {
            const std::size_t lineEnd = line.find_first_of("\r\n");
            if (command.commandText.find_first_of("\r\n") != std::string::npos)
                std::abort();
            std::string rest = lineEnd == std::string::npos ? std::string() : line.substr(lineEnd);
            qv3::qvString::trim(rest);
            if (rest != command.remainingText)
                std::abort();
            if (lineEnd == std::string::npos || lineEnd == 0 || line[lineEnd - 1] != '\\') {
                qv3::cInteractiveParser splitter;
                std::string whole = line;
                static_cast<void>(splitter.parse(whole, rest));
                if (whole != command.commandText || rest != command.remainingText)
                    std::abort();
            }
        }

        if (!command.commandText.empty()) {
            std::vector<std::string> help;
            const bool found =
                wxZovuDiridadaCommand::generateHelpStrings(help, command.commandText);
            if (found == help.empty() || help.size() > 2)
                std::abort();
        }
        std::string substituted = command.commandText;
        wxZovuDiridadaCommand scratch;
        scratch.substitutePlotName(substituted, "P");
        text = command.remainingText;
    }
    return 0;
}
