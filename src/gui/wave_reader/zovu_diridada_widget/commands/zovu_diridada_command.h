// wxZovuDiridadaCommand: one line of the viewer command language, parsed: its action with the
// act code and typed argument lists, the arguments the parser reads itself, the answer lines
// and the folder against which relative file names are completed. Also the command table,
// the help and the argument readers of the language.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/wave_reader/zovu_diridada_widget/commands/zovu_diridada_action.h"

namespace qv3
{
class cInteractiveParser;
class cQvLogger;
}  // namespace qv3

// A record is reused: every parse starts with clear(), which keeps remainingText (the parser
// overwrites it) and baseFolder (the command-file runner sets it). No lock of its own.
class wxZovuDiridadaCommand
{
public:
    wxZovuDiridadaCommand();

    // The action cleared with act 318, every field at its empty value (-1 in the integer
    // fields, six NaN zoom bounds); remainingText and baseFolder stay.
    wxZovuDiridadaCommand& clear();

    // Parses the first line of `text` into this record; the rest goes to remainingText. True
    // when a command was recognised and its required arguments were read. Bad arguments are
    // warned about ("Interactive Mode: bad 1st argument.", ...); an empty line and an unknown
    // command word (act 332) fail silently.
    [[nodiscard]] bool parseCommandString(const std::string& text, qv3::cQvLogger& logger);

    // True when the command must wait while the viewer is busy (it is then queued).
    bool checkCommandIsCritical() const;

    // ---- the command table and help ------------------------------------------------------
    // Name and argument tip of an act; both empty for an act without an entry.
    static void getCmdAndCallTip(std::uint32_t act, std::string& name, std::string& tip);
    // The help text of an act; `text` is left alone for an act without one.
    static void getCmdDescription(std::uint32_t act, std::string& text);
    // One line per command ("name tip"), or for `asked` its line and help text; false when
    // no line was produced. The comparison with `asked` is exact.
    static bool generateHelpStrings(std::vector<std::string>& lines, const std::string& asked);
    // Appends the value in plain decimal to resultLines.
    void pushReturnValue(std::int32_t value);

    // ---- arguments -----------------------------------------------------------------------
    // Reads the arguments of a command act (from token 1) or of an option act (from token 2)
    // into the action's lists; false when a required one is missing or does not convert, and
    // for acts whose arguments are read elsewhere.
    [[nodiscard]] bool parseArguments(const qv3::cInteractiveParser& parser, std::uint32_t act);
    // The three keyword searches of set_option, set_string_option and set_gui_option: over
    // the option entries of the table, over the post-processing, spreadsheet, reader and
    // export keywords, and over the window-layout keywords. The keyword is token 1.
    [[nodiscard]] bool handleSetAnyOption(const qv3::cInteractiveParser& parser,
                                          qv3::cQvLogger& logger);
    [[nodiscard]] bool handleSetOption(const qv3::cInteractiveParser& parser,
                                       qv3::cQvLogger& logger);
    [[nodiscard]] bool handleSetGuiOption(const qv3::cInteractiveParser& parser,
                                          qv3::cQvLogger& logger);

    // Readers: each reads `count` items from `index` on, advancing it by one per item read;
    // false at the first token that is missing or does not convert (earlier items stay).
    bool parseStringArguments(const qv3::cInteractiveParser& parser, unsigned count,
                              unsigned& index);
    // Names completed against baseFolder (computeAbsoluteFileNameMightNotExist).
    bool parseFileArguments(const qv3::cInteractiveParser& parser, unsigned count, unsigned& index);
    // Flags as 1.0 or 0.0 into doubleArgs.
    bool parseBoolArguments(const qv3::cInteractiveParser& parser, unsigned count, unsigned& index);
    bool parseDoubleArguments(const qv3::cInteractiveParser& parser, unsigned count,
                              unsigned& index);
    // Decimal or "#" hexadecimal integers appended to the integer arguments.
    bool parseIntArguments(const qv3::cInteractiveParser& parser, unsigned count, unsigned& index);
    // "[a,b,...]": per array its element count, then the elements.
    bool parseIntArray(const qv3::cInteractiveParser& parser, unsigned count, unsigned& index);
    // At most one integer (also "0x" hexadecimal) as integer argument 0.
    bool parseIntegerArguments(const qv3::cInteractiveParser& parser, unsigned count,
                               unsigned& index);
    // At most one colour 0xRRGGBB as integer argument 0, stored with red in the low byte.
    bool parseColorArguments(const qv3::cInteractiveParser& parser, unsigned count,
                             unsigned& index);
    // plotName from the token; clears allWindows.
    bool parsePlotName(const qv3::cInteractiveParser& parser, unsigned& index);
    // Every remaining token in groups of colour, lower x, upper x into doubleArgs.
    bool parseColorizeArguments(const qv3::cInteractiveParser& parser, unsigned& index);

    // A file that must exist: an absolute name is kept (or its wildcards resolved when it
    // does not exist); a relative one is completed against `base` when that file exists.
    static std::string computeAbsoluteFileName(const std::string& base, const std::string& name);
    // A file to be written: a relative name is completed against a non-empty `base`; names
    // beginning with "/" or "~" are kept.
    static std::string computeAbsoluteFileNameMightNotExist(const std::string& base,
                                                            const std::string& name);
    // When `command` parses to the plot name "*", puts `plotName` in quotes in place of the
    // first quoted star (or of the first star). Parses into this record.
    void substitutePlotName(std::string& command, const std::string& plotName);

    // ---- the record ----------------------------------------------------------------------
    wxZovuDiridadaAction action;
    // The first line of the text given to the parser, as split, trimmed.
    std::string commandText;
    // The text after the first line break, trimmed: the caller's next command.
    std::string remainingText;
    std::int32_t sectionIndex = -1;
    // Curve, plot or column index.
    std::int32_t itemIndex = -1;
    // set_curve_style: width and colour components of both parts.
    std::int32_t realLineWidth = -1;
    std::int32_t realRed = -1;
    std::int32_t realGreen = -1;
    std::int32_t realBlue = -1;
    std::int32_t imagLineWidth = -1;
    std::int32_t imagRed = -1;
    std::int32_t imagGreen = -1;
    std::int32_t imagBlue = -1;
    // First file name argument, already completed.
    std::string fileName;
    // reload_file: the file to reload from.
    std::string secondFileName;
    std::string sectionName;
    // Curve, run-parameter or sweep-variable name.
    std::string curveName;
    // add_curve: data type names of x and y.
    std::string xTypeName;
    std::string yTypeName;
    // add_plot: kind of the new plot, lower case.
    std::string plotType;
    // set_curve_style: line styles and symbols of both parts.
    std::string realLineStyle;
    std::string realSymbol;
    std::string imagLineStyle;
    std::string imagSymbol;
    // Number lists: filter bounds, curve values, points.
    std::vector<double> values;
    bool zoomInPercent = false;
    // x min, x max, y1 min, y1 max, y2 min, y2 max; NaN where not given; empty when the zoom
    // command gave no bound.
    std::vector<double> zoomBounds;
    bool cursorInPercent = false;
    double cursorPosition = 0;
    // add_curve: real and imaginary parts in turn.
    bool complexValues = false;
    // The answer lines; the browser's order commands carry their names here.
    std::vector<std::string> resultLines;
    bool flagArgument = false;
    double realArgument = 0;
    std::string textArgument;
    std::int32_t intArgument = 0;
    // Folder for relative file names: the running command file's, else empty.
    std::string baseFolder;
};
