// The option keywords of set_option, set_string_option and set_gui_option: the search over the
// option entries of the command table and the two fixed keyword tables.
#include <string_view>

#include "base/logging/qv_logger.h"
#include "base/text/qv_string.h"
#include "gui/wave_reader/zovu_diridada_widget/commands/zovu_diridada_command.h"
#include "gui/wave_reader/zovu_diridada_widget/commands/zovu_diridada_command_text.h"
#include "gui/wave_reader/zovu_diridada_widget/commands/zovu_diridada_command_table.h"
#include "parsers/base/interactive_parser.h"
#include "wave_parser/curves/types/derived_curve_function.h"

// The keyword tables; file-local.
namespace zovuDiridadaOptionKeywords
{

using namespace zovuDiridadaAction;

// Token 1 of an option command is the keyword, token 2 its value.
constexpr unsigned optionKeywordIndex = 1;
constexpr unsigned optionValueIndex = 2;

enum class eOptionValue
{
    real,
    flag,
    text,
    lower_text,
    // A complex view's name: the text, and its view code.
    complex_view,
    // May be missing (the field keeps its cleared value), must convert when given.
    optional_integer,
    optional_real
};

struct cOptionKeyword
{
    std::string_view keyword;
    std::uint32_t act;
    eOptionValue value;
};

// Post-processing, spreadsheet, reader and export keywords.
constexpr cOptionKeyword setOptionKeywords[] = {
    {"convolution_parameter_sampling_frequency",
     act_option_convolution_parameter_sampling_frequency, eOptionValue::real},
    {"convolution_parameter_periodic", act_option_convolution_parameter_periodic,
     eOptionValue::flag},
    {"complex_curve_representation", act_option_complex_curve_representation,
     eOptionValue::complex_view},
    {"spreadsheet_accept_several_sweep_variables",
     act_option_spreadsheet_accept_several_sweep_variables, eOptionValue::flag},
    {"spreadsheet_split_complex_curves", act_option_spreadsheet_split_complex_curves,
     eOptionValue::flag},
    {"spreadsheet_interpolate_missing_values", act_option_spreadsheet_interpolate_missing_values,
     eOptionValue::flag},
    {"spreadsheet_expand_by_default", act_option_spreadsheet_expand_by_default, eOptionValue::flag},
    {"spreadsheet_invert_rows_and_columns", act_option_spreadsheet_invert_rows_and_columns,
     eOptionValue::flag},
    {"spreadsheet_repeat_values", act_option_spreadsheet_repeat_values, eOptionValue::flag},
    {"check_x_axis_unit", act_option_check_x_axis_unit, eOptionValue::flag},
    {"measurements_invert_grid", act_option_measurements_invert_grid, eOptionValue::flag},
    {"statistics_invert_grid", act_option_statistics_invert_grid, eOptionValue::flag},
    {"measurements_eye_diagram_invert_grid", act_option_measurements_eye_diagram_invert_grid,
     eOptionValue::flag},
    {"parser_generate_sweep_matrices", act_option_parser_generate_sweep_matrices,
     eOptionValue::flag},
    {"parser_convert_to_float", act_option_parser_convert_to_float, eOptionValue::flag},
    {"cursor_snap_to_grid", act_option_cursor_snap_to_grid, eOptionValue::flag},
    {"export_only_interval", act_option_export_only_interval, eOptionValue::flag},
    {"export_only_highlighted", act_option_export_only_highlighted, eOptionValue::flag},
    {"export_only_selected", act_option_export_only_selected, eOptionValue::flag},
    {"export_only_visible", act_option_export_only_visible, eOptionValue::flag},
    {"export_invert_row_cols", act_option_export_invert_row_cols, eOptionValue::flag},
    {"export_interpolate", act_option_export_interpolate, eOptionValue::flag},
    {"export_file_format", act_option_export_file_format, eOptionValue::lower_text},
    {"export_separator", act_option_export_separator, eOptionValue::text},
    {"export_text_delimiter", act_option_export_text_delimiter, eOptionValue::text},
    {"export_precision", act_option_export_precision, eOptionValue::optional_integer},
    {"export_error", act_option_export_error, eOptionValue::optional_real},
};

enum class eGuiOptionValue
{
    // A flag that is true when missing or no flag word.
    flag_default_true,
    text,
    // The text, and the flag argument set.
    text_and_flag
};

struct cGuiOptionKeyword
{
    std::string_view keyword;
    std::uint32_t act;
    eGuiOptionValue value;
};

// Window-layout keywords.
constexpr cGuiOptionKeyword guiOptionKeywords[] = {
    {"enable_status_bar", act_option_enable_status_bar, eGuiOptionValue::flag_default_true},
    {"tool_bar_style", act_option_tool_bar_style, eGuiOptionValue::text_and_flag},
    {"side_bar_style", act_option_side_bar_style, eGuiOptionValue::text},
    {"use_notebook_with_tabs", act_option_use_notebook_with_tabs,
     eGuiOptionValue::flag_default_true},
    {"use_curve_names_for_internal_dnd", act_option_use_curve_names_for_internal_dnd,
     eGuiOptionValue::flag_default_true},
    {"legend_position", act_option_legend_position, eGuiOptionValue::text},
    {"set_legend_position", act_option_legend_position, eGuiOptionValue::text},
    {"unzoom_when_curve_is_added", act_option_unzoom_when_curve_is_added,
     eGuiOptionValue::flag_default_true},
    {"browser_use_full_hierarchical_names", act_option_browser_use_full_hierarchical_names,
     eGuiOptionValue::flag_default_true},
};

// The keyword in lower case; warns when there is none.
bool readOptionKeyword(const qv3::cInteractiveParser& parser, qv3::cQvLogger& logger,
                       std::string& keyword)
{
    if (parser.getAsString(optionKeywordIndex, keyword, false)) {
        zovuDiridadaCommandParser::toLowerAscii(keyword);
        return true;
    }
    zovuDiridadaCommandParser::warnBadArgument(logger, 1);
    return false;
}

// True when the text names a complex view. The view conversion answers the view of "Real and
// Imaginary Part" for any text it does not know, so that answer is checked against the
// forms of that view's own name (as written, lower case, lower case with "_" for blanks).
bool checkNamesComplexView(const std::string& text, std::int32_t& view)
{
    using namespace qv3::derivedCurveFunction;
    const complex_data_conversion_type found = conversion_type_to_int(text);
    view = static_cast<std::int32_t>(found);
    if (found != conversion_real_imaginary)
        return true;
    for (unsigned display = 0; display < get_nb_conversion_type_strings(); ++display) {
        complex_data_conversion_type code = conversion_none;
        std::string name = conversion_type_to_string(display, code);
        if (code != conversion_real_imaginary)
            continue;
        if (text == name)
            return true;
        qv3::qvString::to_lower(name);
        if (text == name)
            return true;
        qv3::qvString::replace_string_all(name, ' ', '_');
        return text == name;
    }
    return false;
}

}  // namespace zovuDiridadaOptionKeywords

bool wxZovuDiridadaCommand::handleSetAnyOption(const qv3::cInteractiveParser& parser,
                                               qv3::cQvLogger& logger)
{
    using namespace zovuDiridadaOptionKeywords;
    std::string keyword;
    if (!readOptionKeyword(parser, logger, keyword))
        return false;
    const std::uint32_t act = zovuDiridadaCommandTable::findOptionKeyword(keyword);
    if (act == 0)
        return false;
    action.commandId = act;
    return parseArguments(parser, act);
}

bool wxZovuDiridadaCommand::handleSetOption(const qv3::cInteractiveParser& parser,
                                            qv3::cQvLogger& logger)
{
    using namespace zovuDiridadaOptionKeywords;
    std::string keyword;
    if (!readOptionKeyword(parser, logger, keyword))
        return false;
    for (const cOptionKeyword& option : setOptionKeywords) {
        if (option.keyword != keyword)
            continue;
        action.commandId = option.act;
        switch (option.value) {
        case eOptionValue::real:
            return parser.getAsDouble(optionValueIndex, realArgument);
        case eOptionValue::flag:
            return parser.getAsBool(optionValueIndex, flagArgument);
        case eOptionValue::text:
            return parser.getAsString(optionValueIndex, textArgument, false);
        case eOptionValue::lower_text:
            if (!parser.getAsString(optionValueIndex, textArgument, false))
                return false;
            zovuDiridadaCommandParser::toLowerAscii(textArgument);
            return true;
        case eOptionValue::complex_view: {
            std::string text;
            std::int32_t view = 0;
            // A text that names no view is refused like any value that does not convert.
            if (!parser.getAsString(optionValueIndex, text, false) ||
                !checkNamesComplexView(text, view))
                return false;
            textArgument = std::move(text);
            intArgument = view;
            return true;
        }
        case eOptionValue::optional_integer: {
            if (optionValueIndex >= parser.tokens.size())
                return true;
            int value = 0;
            if (!parser.getAsInt(optionValueIndex, value))
                return false;
            intArgument = value;
            return true;
        }
        case eOptionValue::optional_real:
            return optionValueIndex >= parser.tokens.size() ||
                   parser.getAsDouble(optionValueIndex, realArgument);
        }
        return false;
    }
    return false;
}

bool wxZovuDiridadaCommand::handleSetGuiOption(const qv3::cInteractiveParser& parser,
                                               qv3::cQvLogger& logger)
{
    using namespace zovuDiridadaOptionKeywords;
    std::string keyword;
    if (!readOptionKeyword(parser, logger, keyword))
        return false;
    for (const cGuiOptionKeyword& option : guiOptionKeywords) {
        if (option.keyword != keyword)
            continue;
        action.commandId = option.act;
        switch (option.value) {
        case eGuiOptionValue::flag_default_true:
            flagArgument = true;
            static_cast<void>(parser.getAsBool(optionValueIndex, flagArgument));
            return true;
        case eGuiOptionValue::text:
            return parser.getAsString(optionValueIndex, textArgument, false);
        case eGuiOptionValue::text_and_flag:
            if (!parser.getAsString(optionValueIndex, textArgument, false))
                return false;
            flagArgument = true;
            return true;
        }
        return false;
    }
    return false;
}
