// The viewer action record: constructors, clearing, the real arguments of text commands and
// the texts of act codes.
#include "gui/wave_reader/zovu_diridada_widget/commands/zovu_diridada_action.h"

#include "gui/wave_reader/zovu_diridada_widget/commands/zovu_diridada_command_table.h"

namespace zovuDiridadaAction
{

std::string act_type_to_string(std::uint32_t act)
{
    const std::string_view name = zovuDiridadaCommandTable::entry(act).name;
    if (!name.empty())
        return std::string(name);
    switch (act) {
    case act_empty_command:
        return "empty command";
    case act_comment:
        return "comment";
    case act_unknown_command:
        return "unknown command";
    case act_use_as_drop_proxy:
        return "use_as_drop_proxy";
    case act_add_curve:
        return "add_curve";
    case act_add_points:
        return "add_points";
    case act_add_plot_on_new_page:
    case act_add_plot_and_make_visible:
        return "add_plot";
    default:
        return std::to_string(act);
    }
}

}  // namespace zovuDiridadaAction

wxZovuDiridadaAction::wxZovuDiridadaAction(const std::string& name, std::uint32_t act)
    : qv3::cQvAction(act), plotName(name)
{}

wxZovuDiridadaAction::wxZovuDiridadaAction(const std::string& name, std::uint32_t act, bool flag)
    : qv3::cQvAction(act), plotName(name), boolArgument(flag)
{}

wxZovuDiridadaAction::wxZovuDiridadaAction(bool all, std::uint32_t act)
    : qv3::cQvAction(act), allWindows(all)
{}

wxZovuDiridadaAction::wxZovuDiridadaAction(bool all, std::uint32_t act, bool flag)
    : qv3::cQvAction(act), allWindows(all), boolArgument(flag)
{}

wxZovuDiridadaAction::wxZovuDiridadaAction(bool all, std::uint32_t act, const std::string& text)
    : qv3::cQvAction(act, qv3::cQvString(text)), allWindows(all)
{}

wxZovuDiridadaAction::wxZovuDiridadaAction(const std::string& name, std::uint32_t act,
                                           const std::string& text)
    : qv3::cQvAction(act, qv3::cQvString(text)), plotName(name)
{}

void wxZovuDiridadaAction::clearFlags()
{
    allWindows = false;
    boolArgument = false;
    targetFound = false;
    changedFlag = false;
    useWindowUnderMouse = false;
    deferToQueue = false;
    sourceWidget = nullptr;
}

void wxZovuDiridadaAction::clear()
{
    qv3::cQvAction::clear();
    clearFlags();
    plotName.clear();
    doubleArgs.clear();
}

double wxZovuDiridadaAction::getDoubleArg(unsigned index, double defaultValue) const
{
    return index < doubleArgs.size() ? doubleArgs[index] : defaultValue;
}

bool wxZovuDiridadaAction::getDoubleArgAsBool(unsigned index, bool defaultValue) const
{
    return index < doubleArgs.size() ? doubleArgs[index] != 0.0 : defaultValue;
}
