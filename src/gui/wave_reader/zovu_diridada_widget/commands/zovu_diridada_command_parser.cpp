// The command parser: one line of the command language into the command record. The words
// whose arguments follow fixed rules are read here; every other word is looked up in the
// command table and its arguments read by parseArguments.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "base/logging/qv_logger.h"
#include "base/text/qv_string.h"
#include "gui/wave_reader/zovu_diridada_widget/commands/zovu_diridada_command.h"
#include "gui/wave_reader/zovu_diridada_widget/commands/zovu_diridada_command_text.h"
#include "gui/wave_reader/zovu_diridada_widget/commands/zovu_diridada_command_table.h"
#include "parsers/base/interactive_parser.h"

// The rules of the explicitly parsed words; file-local.
namespace zovuDiridadaExplicitCommands
{

using namespace zovuDiridadaAction;

// How the arguments of an explicitly parsed word are read.
enum class eExplicitRule
{
    no_arguments,
    existing_file,
    new_file,
    start_socket,
    wait,
    reload_file,
    section_name,
    section_index,
    section_and_curve_index,
    section_and_curve_name,
    add_curve,
    add_points,
    flag_default_true,
    name_list,
    browser_style,
    browser_filter,
    browser_number_filter,
    plot_name,
    plot_index,
    add_plot,
    add_curve_to_plot,
    add_curve_to_plot_by_index,
    highlight_curve,
    zoom,
    set_cursor,
    set_curve_style,
    set_x_axis_type,
    set_filter,
    set_number_filter,
    sort_column,
    move_column,
    export_page,
    compare_files,
    configuration_file,
    status_message,
    status_progress,
    callback_function,
    set_option,
    set_gui_option
};

struct cExplicitWord
{
    std::string_view word;
    eExplicitRule rule;
    std::uint32_t act;
};

// Sorted by word, for the binary search.
constexpr cExplicitWord explicitWords[] = {
    {"activate_measurements", eExplicitRule::flag_default_true, act_activate_measurements},
    {"activate_statistics", eExplicitRule::flag_default_true, act_activate_statistics},
    {"add_curve", eExplicitRule::add_curve, act_add_curve},
    {"add_curve_to_plot", eExplicitRule::add_curve_to_plot, act_add_curve_to_plot},
    {"add_curve_to_plot_by_index", eExplicitRule::add_curve_to_plot_by_index,
     act_add_curve_to_plot_by_index},
    {"add_plot", eExplicitRule::add_plot, act_add_plot},
    {"add_points", eExplicitRule::add_points, act_add_points},
    {"add_section", eExplicitRule::section_name, act_add_section},
    {"clear_filters", eExplicitRule::plot_name, act_clear_filters},
    {"clear_plot", eExplicitRule::plot_name, act_clear_plot},
    {"close_all", eExplicitRule::no_arguments, act_close_all},
    {"close_file", eExplicitRule::existing_file, act_close_file},
    {"close_plot", eExplicitRule::plot_name, act_close_plot},
    {"close_section", eExplicitRule::section_name, act_close_section},
    {"compare_files", eExplicitRule::compare_files, act_compare_files},
    {"debug_mode_off", eExplicitRule::no_arguments, act_debug_mode_off},
    {"debug_mode_on", eExplicitRule::no_arguments, act_debug_mode_on},
    {"delete_tab", eExplicitRule::plot_name, act_delete_tab},
    {"execute_command_file", eExplicitRule::existing_file, act_execute_command_file},
    {"export_as_data", eExplicitRule::export_page, act_export_as_data},
    {"export_page_as_bmp", eExplicitRule::export_page, act_export_page_as_bmp},
    {"export_page_as_jpg", eExplicitRule::export_page, act_export_page_as_jpg},
    {"export_page_as_png", eExplicitRule::export_page, act_export_page_as_png},
    {"export_page_as_svg", eExplicitRule::export_page, act_export_page_as_svg},
    {"export_page_as_tif", eExplicitRule::export_page, act_export_page_as_tif},
    {"get_configuration_file_name", eExplicitRule::no_arguments, act_get_configuration_file_name},
    {"get_current_plot_name", eExplicitRule::no_arguments, act_get_current_plot_name},
    {"get_curve_name", eExplicitRule::section_and_curve_index, act_get_curve_name},
    {"get_curve_x_unit", eExplicitRule::section_and_curve_name, act_get_curve_x_unit},
    {"get_curve_y_unit", eExplicitRule::section_and_curve_name, act_get_curve_y_unit},
    {"get_number_of_plots", eExplicitRule::no_arguments, act_get_number_of_plots},
    {"get_number_of_post_process_sections", eExplicitRule::no_arguments,
     act_get_number_of_post_process_sections},
    {"get_number_of_sections", eExplicitRule::no_arguments, act_get_number_of_sections},
    {"get_plot_name", eExplicitRule::plot_index, act_get_plot_name},
    {"get_section_file_name", eExplicitRule::section_name, act_get_section_file_name},
    {"get_section_name", eExplicitRule::section_index, act_get_section_name},
    {"get_section_number_of_curves", eExplicitRule::section_name, act_get_section_number_of_curves},
    {"get_section_x_unit", eExplicitRule::section_name, act_get_section_x_unit},
    {"get_status", eExplicitRule::no_arguments, act_get_status},
    {"hide", eExplicitRule::no_arguments, act_hide},
    {"highlight_curve", eExplicitRule::highlight_curve, act_highlight_curve},
    {"make_plot_visible", eExplicitRule::plot_name, act_make_plot_visible},
    {"make_tab_visible", eExplicitRule::plot_name, act_make_tab_visible},
    {"maximize_plot", eExplicitRule::plot_name, act_maximize_plot},
    {"minimize_plot", eExplicitRule::plot_name, act_minimize_plot},
    {"open_file", eExplicitRule::existing_file, act_open_file},
    {"read_configuration_file", eExplicitRule::configuration_file, act_read_configuration_file},
    {"register_callback_function_activate_curve", eExplicitRule::callback_function,
     act_register_callback_function_activate_curve},
    {"register_callback_function_close_button", eExplicitRule::callback_function,
     act_register_callback_function_close_button},
    {"register_callback_function_highlight_curve", eExplicitRule::callback_function,
     act_register_callback_function_highlight_curve},
    {"register_callback_function_unhighlight_curve", eExplicitRule::callback_function,
     act_register_callback_function_unhighlight_curve},
    // The command file to be written lands beside the running command file, as every other
    // file that is written.
    {"register_command_file", eExplicitRule::new_file, act_register_command_file},
    {"reload_file", eExplicitRule::reload_file, act_reload_file},
    {"save_configuration_file", eExplicitRule::configuration_file, act_save_configuration_file},
    {"set_browser_item_order", eExplicitRule::name_list, act_set_browser_item_order},
    {"set_browser_run_parameter_filter", eExplicitRule::browser_filter,
     act_set_browser_run_parameter_filter},
    {"set_browser_run_parameter_number_filter", eExplicitRule::browser_number_filter,
     act_set_browser_run_parameter_number_filter},
    {"set_browser_run_parameter_order", eExplicitRule::name_list,
     act_set_browser_run_parameter_order},
    {"set_browser_run_parameter_style", eExplicitRule::browser_style,
     act_set_browser_run_parameter_style},
    {"set_browser_sweep_variable_filter", eExplicitRule::browser_filter,
     act_set_browser_sweep_variable_filter},
    {"set_browser_sweep_variable_number_filter", eExplicitRule::browser_number_filter,
     act_set_browser_sweep_variable_number_filter},
    {"set_browser_sweep_variable_order", eExplicitRule::name_list,
     act_set_browser_sweep_variable_order},
    {"set_cursor", eExplicitRule::set_cursor, act_set_cursor},
    {"set_curve_style", eExplicitRule::set_curve_style, act_set_curve_style},
    {"set_filter", eExplicitRule::set_filter, act_set_filter},
    {"set_gui_option", eExplicitRule::set_gui_option, act_none},
    {"set_number_filter", eExplicitRule::set_number_filter, act_set_number_filter},
    {"set_option", eExplicitRule::set_option, act_none},
    {"set_string_option", eExplicitRule::set_option, act_none},
    {"set_x_axis_type", eExplicitRule::set_x_axis_type, act_set_x_axis_type},
    {"show", eExplicitRule::no_arguments, act_show},
    {"show_status_bar_message", eExplicitRule::status_message, act_show_status_bar_message},
    {"show_status_bar_progress", eExplicitRule::status_progress, act_show_status_bar_progress},
    {"shut_down_interactive_socket", eExplicitRule::no_arguments, act_shut_down_interactive_socket},
    {"spreadsheet_get_nb_sweep_variable_columns", eExplicitRule::plot_name,
     act_spreadsheet_get_nb_sweep_variable_columns},
    {"spreadsheet_move_column", eExplicitRule::move_column, act_spreadsheet_move_column},
    {"spreadsheet_sort_column", eExplicitRule::sort_column, act_spreadsheet_sort_column},
    {"start_interactive_socket", eExplicitRule::start_socket, act_start_interactive_socket},
    {"unregister_command_file", eExplicitRule::existing_file, act_unregister_command_file},
    {"use_as_drop_proxy", eExplicitRule::flag_default_true, act_use_as_drop_proxy},
    {"wait", eExplicitRule::wait, act_wait},
    {"zoom", eExplicitRule::zoom, act_zoom},
};

static_assert(std::size(explicitWords) == 82);
static_assert(std::is_sorted(std::begin(explicitWords), std::end(explicitWords),
                             [](const cExplicitWord& a, const cExplicitWord& b) {
                                 return a.word < b.word;
                             }));

const cExplicitWord* findExplicitWord(std::string_view word)
{
    const cExplicitWord* found = std::lower_bound(
        std::begin(explicitWords), std::end(explicitWords), word,
        [](const cExplicitWord& entry, std::string_view w) { return entry.word < w; });
    if (found == std::end(explicitWords) || found->word != word)
        return nullptr;
    return found;
}

// The length-prefixed splitting is chosen when the text begins with this command's name,
// in any letter case.
bool checkBeginsWithLengthPrefixedCommand(const std::string& text)
{
    const std::string_view name =
        zovuDiridadaCommandTable::entry(act_show_string_in_text_editor).name;
    if (text.size() < name.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (zovuDiridadaCommandParser::toLowerAscii(text[i]) != name[i])
            return false;
    }
    return true;
}

}  // namespace zovuDiridadaExplicitCommands

namespace zovuDiridadaCommandParser
{

void warnBadArgument(qv3::cQvLogger& logger, unsigned position)
{
    static constexpr const char* const ordinals[] = {"th", "st", "nd", "rd"};
    const unsigned lastDigit = position % 10;
    const bool teen = position % 100 >= 11 && position % 100 <= 13;
    const char* suffix = (!teen && lastDigit <= 3) ? ordinals[lastDigit] : ordinals[0];
    logger.warnMsg("Interactive Mode: bad " + std::to_string(position) + suffix + " argument.");
}

}  // namespace zovuDiridadaCommandParser

namespace zovuDiridadaExplicitCommands
{

using zovuDiridadaCommandParser::warnBadArgument;

// The word readers of the explicitly parsed commands. Each leaves its field alone when the
// word is missing or refused.
class cExplicitArgumentReader
{
public:
    cExplicitArgumentReader(wxZovuDiridadaCommand& command, const qv3::cInteractiveParser& parser,
                            qv3::cQvLogger& logger)
        : m_command(command), m_parser(parser), m_logger(logger)
    {}

    bool text(unsigned index, std::string& out) const
    {
        return m_parser.getAsString(index, out, false);
    }
    bool lowerText(unsigned index, std::string& out) const
    {
        if (!text(index, out))
            return false;
        zovuDiridadaCommandParser::toLowerAscii(out);
        return true;
    }
    bool integer(unsigned index, std::int32_t& out) const
    {
        int value = 0;
        if (!m_parser.getAsInt(index, value))
            return false;
        out = value;
        return true;
    }
    bool real(unsigned index, double& out) const { return m_parser.getAsDouble(index, out); }
    bool flag(unsigned index, bool& out) const { return m_parser.getAsBool(index, out); }
    bool existingFile(unsigned index, std::string& out) const
    {
        std::string name;
        if (!text(index, name))
            return false;
        out = wxZovuDiridadaCommand::computeAbsoluteFileName(m_command.baseFolder, name);
        return true;
    }
    bool newFile(unsigned index, std::string& out) const
    {
        std::string name;
        if (!text(index, name))
            return false;
        out =
            wxZovuDiridadaCommand::computeAbsoluteFileNameMightNotExist(m_command.baseFolder, name);
        return true;
    }
    // Reals from `index` on appended to the values, up to the first word that is not one.
    void realsToValues(unsigned index)
    {
        double value = 0;
        while (real(index, value)) {
            m_command.values.push_back(value);
            ++index;
        }
    }

    // Marks position `index` bad: a warning, and the parse fails.
    bool bad(unsigned index)
    {
        warnBadArgument(m_logger, index);
        m_good = false;
        return false;
    }
    bool require(bool read, unsigned index) { return read || bad(index); }
    bool good() const { return m_good; }

private:
    wxZovuDiridadaCommand& m_command;
    const qv3::cInteractiveParser& m_parser;
    qv3::cQvLogger& m_logger;
    bool m_good = true;
};

// zoom: words 2 to 7 into the six bounds; reals until the first percent, then reals or
// percents; a slot without a value stays NaN, and no value at all empties the bounds.
void readZoomBounds(wxZovuDiridadaCommand& command, const qv3::cInteractiveParser& parser)
{
    bool anyBound = false;
    for (unsigned slot = 0; slot < command.zoomBounds.size(); ++slot) {
        const unsigned index = slot + 2;
        double value = 0;
        bool read = false;
        if (command.zoomInPercent) {
            read = parser.getAsDoubleOrPercentage(index, value);
        } else if (parser.getAsDouble(index, value)) {
            read = true;
        } else if (parser.getAsPercentage(index, value)) {
            read = true;
            command.zoomInPercent = true;
        }
        if (read) {
            command.zoomBounds[slot] = value;
            anyBound = true;
        }
    }
    if (!anyBound)
        command.zoomBounds.clear();
}

// add_plot's kind, with the two names that differ from the window kinds' names replaced.
void normalizePlotType(std::string& type)
{
    if (type == "table")
        type = "spreadsheet";
    else if (type == "analog_bus")
        type = "analog_connected";
}

bool parseExplicitCommand(wxZovuDiridadaCommand& command, const qv3::cInteractiveParser& parser,
                          qv3::cQvLogger& logger, const cExplicitWord& explicitWord)
{
    cExplicitArgumentReader words(command, parser, logger);
    std::uint32_t& act = command.action.commandId;
    const std::uint32_t wordAct = explicitWord.act;
    switch (explicitWord.rule) {
    case eExplicitRule::no_arguments:
        act = wordAct;
        return true;
    case eExplicitRule::existing_file:
        if (!words.existingFile(1, command.fileName))
            return words.bad(1);
        act = wordAct;
        return true;
    case eExplicitRule::new_file:
        if (!words.newFile(1, command.fileName))
            return words.bad(1);
        act = wordAct;
        return true;
    case eExplicitRule::start_socket:
        words.require(words.text(1, command.textArgument), 1);
        words.require(words.integer(2, command.intArgument), 2);
        if (words.good())
            act = wordAct;
        return words.good();
    case eExplicitRule::wait: {
        act = wordAct;
        double seconds = 0;
        // A time that is no finite number would hold the command queue for ever.
        if (!words.real(1, seconds) || !(seconds >= 0) || !std::isfinite(seconds)) {
            logger.errorMsg("Interactive Command \"" + command.commandText +
                            "\" : bad 1st argument.");
            return false;
        }
        command.realArgument = seconds;
        return true;
    }
    case eExplicitRule::reload_file:
        act = wordAct;
        if (!words.require(words.existingFile(1, command.fileName), 1))
            return false;
        if (!words.existingFile(2, command.secondFileName))
            command.secondFileName = command.fileName;
        return true;
    case eExplicitRule::section_name:
        act = wordAct;
        return words.require(words.text(1, command.sectionName), 1);
    case eExplicitRule::section_index:
        act = wordAct;
        return words.require(words.integer(1, command.sectionIndex), 1);
    case eExplicitRule::section_and_curve_index:
        act = wordAct;
        words.require(words.text(1, command.sectionName), 1);
        words.require(words.integer(2, command.itemIndex), 2);
        return words.good();
    case eExplicitRule::section_and_curve_name:
        act = wordAct;
        words.require(words.text(1, command.sectionName), 1);
        words.require(words.text(2, command.curveName), 2);
        return words.good();
    case eExplicitRule::add_curve:
        act = wordAct;
        words.require(words.text(1, command.sectionName), 1);
        words.require(words.text(2, command.curveName), 2);
        words.require(words.flag(3, command.complexValues), 3);
        {
            const bool xType = words.text(4, command.xTypeName);
            const bool yType = words.text(5, command.yTypeName);
            // Values follow only when both type names were given.
            if (xType && yType)
                words.realsToValues(6);
        }
        return words.good();
    case eExplicitRule::add_points:
        act = wordAct;
        words.require(words.text(1, command.sectionName), 1);
        words.require(words.text(2, command.curveName), 2);
        words.realsToValues(3);
        return words.good();
    case eExplicitRule::flag_default_true:
        act = wordAct;
        command.flagArgument = true;
        static_cast<void>(words.flag(1, command.flagArgument));
        return true;
    case eExplicitRule::name_list:
        act = wordAct;
        command.resultLines.assign(parser.tokens.begin() + 1, parser.tokens.end());
        return true;
    // Without their required words the browser commands are the empty command: nothing to do.
    case eExplicitRule::browser_style:
        if (words.text(1, command.textArgument))
            act = wordAct;
        return true;
    case eExplicitRule::browser_filter:
        if (words.text(1, command.curveName) && words.text(2, command.textArgument)) {
            act = wordAct;
            static_cast<void>(words.flag(3, command.flagArgument));
        }
        return true;
    case eExplicitRule::browser_number_filter:
        if (words.text(1, command.curveName)) {
            act = wordAct;
            // Always four bounds: real min and max, imaginary min and max; NaN where not given.
            for (unsigned index = 2; index <= 5; ++index) {
                double bound = std::numeric_limits<double>::quiet_NaN();
                static_cast<void>(words.real(index, bound));
                command.values.push_back(bound);
            }
        }
        return true;
    case eExplicitRule::plot_name:
        act = wordAct;
        return words.require(words.text(1, command.action.plotName), 1);
    case eExplicitRule::plot_index:
        act = wordAct;
        return words.require(words.integer(1, command.itemIndex), 1);
    case eExplicitRule::add_plot: {
        words.require(words.text(1, command.action.plotName), 1);
        words.require(words.lowerText(2, command.plotType), 2);
        normalizePlotType(command.plotType);
        bool samePage = true;
        bool makeVisible = false;
        static_cast<void>(words.flag(3, samePage));
        static_cast<void>(words.flag(4, makeVisible));
        if (words.good()) {
            act = !samePage     ? act_add_plot_on_new_page
                  : makeVisible ? act_add_plot_and_make_visible
                                : act_add_plot;
        }
        return words.good();
    }
    case eExplicitRule::add_curve_to_plot:
        act = wordAct;
        words.require(words.text(1, command.sectionName), 1);
        words.require(words.text(2, command.curveName), 2);
        words.require(words.text(3, command.action.plotName), 3);
        static_cast<void>(words.flag(4, command.flagArgument));
        static_cast<void>(words.newFile(5, command.fileName));
        return words.good();
    case eExplicitRule::add_curve_to_plot_by_index:
        act = wordAct;
        words.require(words.text(1, command.action.plotName), 1);
        words.require(words.text(2, command.sectionName), 2);
        words.require(words.integer(3, command.itemIndex), 3);
        static_cast<void>(words.flag(4, command.flagArgument));
        static_cast<void>(words.newFile(5, command.fileName));
        return words.good();
    case eExplicitRule::highlight_curve:
        act = wordAct;
        words.require(words.text(1, command.sectionName), 1);
        words.require(words.text(2, command.curveName), 2);
        command.flagArgument = true;
        static_cast<void>(words.flag(3, command.flagArgument));
        return words.good();
    case eExplicitRule::zoom:
        if (!words.text(1, command.action.plotName))
            return words.bad(1);
        act = wordAct;
        readZoomBounds(command, parser);
        return true;
    case eExplicitRule::set_cursor: {
        words.require(words.text(1, command.action.plotName), 1);
        double position = 0;
        if (words.real(2, position)) {
            command.cursorPosition = position;
            act = wordAct;
        } else if (parser.getAsPercentage(2, position)) {
            command.cursorPosition = position;
            command.cursorInPercent = true;
            act = wordAct;
        } else {
            words.bad(2);
        }
        return words.good();
    }
    case eExplicitRule::set_curve_style:
        act = wordAct;
        words.require(words.text(1, command.sectionName), 1);
        words.require(words.text(2, command.curveName), 2);
        static_cast<void>(words.text(3, command.realLineStyle));
        static_cast<void>(words.text(4, command.realSymbol));
        static_cast<void>(words.integer(5, command.realLineWidth));
        static_cast<void>(words.integer(6, command.realRed));
        static_cast<void>(words.integer(7, command.realGreen));
        static_cast<void>(words.integer(8, command.realBlue));
        static_cast<void>(words.text(9, command.imagLineStyle));
        static_cast<void>(words.text(10, command.imagSymbol));
        static_cast<void>(words.integer(11, command.imagLineWidth));
        static_cast<void>(words.integer(12, command.imagRed));
        static_cast<void>(words.integer(13, command.imagGreen));
        static_cast<void>(words.integer(14, command.imagBlue));
        return words.good();
    case eExplicitRule::set_x_axis_type:
        act = wordAct;
        words.require(words.text(1, command.action.plotName), 1);
        words.require(words.text(2, command.textArgument), 2);
        return words.good();
    case eExplicitRule::set_filter:
        act = wordAct;
        words.require(words.text(1, command.action.plotName), 1);
        words.require(words.text(2, command.curveName), 2);
        if (!words.text(3, command.textArgument)) {
            // This warning has always been spelt so; log readers may look for it.
            logger.warnMsg("Interactive Mode: bad 3nd argument.");
            return false;
        }
        return words.good();
    case eExplicitRule::set_number_filter:
        act = wordAct;
        words.require(words.text(1, command.action.plotName), 1);
        words.require(words.text(2, command.curveName), 2);
        words.realsToValues(3);
        return words.good();
    case eExplicitRule::sort_column:
        act = wordAct;
        words.require(words.text(1, command.action.plotName), 1);
        words.require(words.integer(2, command.itemIndex), 2);
        words.require(words.text(3, command.textArgument), 3);
        return words.good();
    case eExplicitRule::move_column:
        act = wordAct;
        words.require(words.text(1, command.action.plotName), 1);
        words.require(words.integer(2, command.itemIndex), 2);
        words.require(words.integer(3, command.intArgument), 3);
        return words.good();
    case eExplicitRule::export_page:
        act = wordAct;
        words.require(words.text(1, command.action.plotName), 1);
        words.require(words.newFile(2, command.fileName), 2);
        return words.good();
    case eExplicitRule::compare_files:
        act = wordAct;
        words.require(words.newFile(1, command.fileName), 1);
        words.require(words.newFile(2, command.textArgument), 2);
        return words.good();
    case eExplicitRule::configuration_file:
        act = wordAct;
        static_cast<void>(words.newFile(1, command.fileName));
        return true;
    // The status line and call-back commands fail without a warning.
    case eExplicitRule::status_message: {
        act = wordAct;
        const bool severity = words.integer(1, command.intArgument);
        const bool message = words.text(2, command.textArgument);
        static_cast<void>(words.text(3, command.fileName));
        return severity && message;
    }
    case eExplicitRule::status_progress:
        act = wordAct;
        return parser.getAsDoubleOrPercentage(1, command.realArgument);
    case eExplicitRule::callback_function:
        act = wordAct;
        return words.text(1, command.textArgument);
    case eExplicitRule::set_option:
        return command.handleSetAnyOption(parser, logger) ||
               command.handleSetOption(parser, logger) ||
               command.handleSetGuiOption(parser, logger);
    case eExplicitRule::set_gui_option:
        return command.handleSetAnyOption(parser, logger) ||
               command.handleSetGuiOption(parser, logger) ||
               command.handleSetOption(parser, logger);
    }
    return false;
}

}  // namespace zovuDiridadaExplicitCommands

bool wxZovuDiridadaCommand::parseCommandString(const std::string& text, qv3::cQvLogger& logger)
{
    using namespace zovuDiridadaAction;
    using namespace zovuDiridadaExplicitCommands;
    clear();
    qv3::cInteractiveParser parser;
    if (checkBeginsWithLengthPrefixedCommand(text)) {
        // A length-prefixed argument may hold line breaks: the splitter finds the line end.
        commandText = text;
        static_cast<void>(parser.parseCmdAndLengthAndString(commandText, remainingText));
    } else {
        // Every other line ends at its first line break, quoted or not: only that line is split.
        std::size_t lineEnd = 0;
        while (lineEnd < text.size() && text[lineEnd] != '\n' && text[lineEnd] != '\r')
            ++lineEnd;
        commandText.assign(text, 0, lineEnd);
        if (lineEnd == text.size()) {
            remainingText.clear();
        } else {
            remainingText.assign(text, lineEnd);
            qv3::qvString::trim(remainingText);
        }
        std::string restOfLine;
        static_cast<void>(parser.parse(commandText, restOfLine));
    }
    if (parser.tokens.empty())
        return false;

    std::string word = parser.tokens[0];
    zovuDiridadaCommandParser::toLowerAscii(word);
    if (!word.empty() && word[0] == '#') {
        action.commandId = act_comment;
        return true;
    }
    if (const cExplicitWord* found = findExplicitWord(word))
        return parseExplicitCommand(*this, parser, logger, *found);

    action.commandId = act_unknown_command;
    const std::uint32_t act = zovuDiridadaCommandTable::findCommand(word);
    if (act == 0)
        return false;
    action.commandId = act;
    return parseArguments(parser, act);
}
