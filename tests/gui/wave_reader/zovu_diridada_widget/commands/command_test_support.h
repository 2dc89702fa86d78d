// Helpers of the command-language tests: a parse with its messages kept, and a command record
// described by the fields that differ from a cleared record, so that a table row states the
// whole record it expects.
#pragma once

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/logging/qv_logger.h"
#include "base/logging/qv_logger_call_back.h"
#include "gui/wave_reader/zovu_diridada_widget/commands/zovu_diridada_command.h"

namespace commandTest
{

// Keeps "LEVEL:text" per message.
class cRecordingLogReceiver : public qv3::cQvLoggerCallBack
{
public:
    void loggerCallBackVirtualLogMessage(unsigned level, const std::string& text) override
    {
        lines.push_back(std::to_string(level) + ":" + text);
    }
    std::vector<std::string> lines;
};

// The shortest text that reads back as the value, whatever the locale.
inline std::string formatNumber(double value)
{
    if (std::isnan(value))
        return "nan";
    char text[32];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end.ptr);
}

template <class tList, class tFormat>
std::string formatList(const tList& list, tFormat format)
{
    std::string text = "[";
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0)
            text += ',';
        text += format(list[i]);
    }
    return text + "]";
}

// The fields of the record that differ from a cleared one, as "name=value" words in the order
// of the record (texts in double quotes). commandText and remainingText are left out.
inline std::string describeCommand(const wxZovuDiridadaCommand& command)
{
    const wxZovuDiridadaAction& action = command.action;
    std::string text = "act=" + std::to_string(action.commandId);
    const auto quoted = [](const std::string& value) { return "\"" + value + "\""; };
    const auto addText = [&](const char* name, const std::string& value) {
        if (!value.empty())
            text += std::string(" ") + name + "=" + quoted(value);
    };
    const auto addInt = [&](const char* name, long long value, long long cleared) {
        if (value != cleared)
            text += std::string(" ") + name + "=" + std::to_string(value);
    };
    const auto addFlag = [&](const char* name, bool value) {
        if (value)
            text += std::string(" ") + name;
    };
    addFlag("all", action.allWindows);
    addText("plot", action.plotName);
    addFlag("bool", action.boolArgument);
    addFlag("mouse", action.useWindowUnderMouse);
    if (!action.stringArguments.empty())
        text += " strings=" +
                formatList(action.stringArguments, [&](const std::string& s) { return quoted(s); });
    if (!action.intArguments.empty())
        text += " ints=" +
                formatList(action.intArguments, [](long long v) { return std::to_string(v); });
    if (!action.doubleArgs.empty())
        text += " doubles=" + formatList(action.doubleArgs, formatNumber);
    addInt("sectionIndex", command.sectionIndex, -1);
    addInt("itemIndex", command.itemIndex, -1);
    addInt("realLineWidth", command.realLineWidth, -1);
    addInt("realRed", command.realRed, -1);
    addInt("realGreen", command.realGreen, -1);
    addInt("realBlue", command.realBlue, -1);
    addInt("imagLineWidth", command.imagLineWidth, -1);
    addInt("imagRed", command.imagRed, -1);
    addInt("imagGreen", command.imagGreen, -1);
    addInt("imagBlue", command.imagBlue, -1);
    addText("fileName", command.fileName);
    addText("secondFileName", command.secondFileName);
    addText("sectionName", command.sectionName);
    addText("curveName", command.curveName);
    addText("xTypeName", command.xTypeName);
    addText("yTypeName", command.yTypeName);
    addText("plotType", command.plotType);
    addText("realLineStyle", command.realLineStyle);
    addText("realSymbol", command.realSymbol);
    addText("imagLineStyle", command.imagLineStyle);
    addText("imagSymbol", command.imagSymbol);
    if (!command.values.empty())
        text += " values=" + formatList(command.values, formatNumber);
    addFlag("zoomInPercent", command.zoomInPercent);
    bool clearedZoom = command.zoomBounds.size() == 6;
    for (double bound : command.zoomBounds)
        clearedZoom = clearedZoom && std::isnan(bound);
    if (!clearedZoom)
        text += " zoom=" + formatList(command.zoomBounds, formatNumber);
    addFlag("cursorInPercent", command.cursorInPercent);
    if (command.cursorPosition != 0)
        text += " cursor=" + formatNumber(command.cursorPosition);
    addFlag("complexValues", command.complexValues);
    if (!command.resultLines.empty())
        text += " lines=" +
                formatList(command.resultLines, [&](const std::string& s) { return quoted(s); });
    addFlag("flag", command.flagArgument);
    if (command.realArgument != 0)
        text += " real=" + formatNumber(command.realArgument);
    addText("text", command.textArgument);
    addInt("int", command.intArgument, 0);
    return text;
}

// One line parsed into a fresh record with its messages kept.
struct cParsed
{
    wxZovuDiridadaCommand command;
    bool ok = false;
    std::vector<std::string> messages;
};

inline cParsed parseLine(const std::string& line, const std::string& baseFolder = std::string())
{
    cParsed parsed;
    cRecordingLogReceiver receiver;
    qv3::cQvLogger logger;
    logger.setLoggerCallBack(&receiver);
    parsed.command.baseFolder = baseFolder;
    parsed.ok = parsed.command.parseCommandString(line, logger);
    logger.setLoggerCallBack(nullptr);
    parsed.messages = receiver.lines;
    return parsed;
}

// Writes the lines, one per line, as the seed NAME of the parser's fuzz target (run by hand
// through the disabled seed tests).
inline void writeFuzzSeed(const std::string& name, const std::vector<std::string>& lines)
{
    const std::filesystem::path folder =
        std::filesystem::path(QV_TEST_DATA_DIR).parent_path().parent_path() / "fuzz" / "corpus" /
        "viewer_command_parser";
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / ("seed_" + name), std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines)
        out << line << '\n';
}

}  // namespace commandTest
