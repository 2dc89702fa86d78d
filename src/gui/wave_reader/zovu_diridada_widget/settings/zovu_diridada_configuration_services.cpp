// Services of the viewer settings: recent files and folders, plot names, package folders,
// the plug-in list, settings chosen by name and the complex-view menu.
#include <algorithm>
#include <array>

#include "base/files/qv_file_path.h"
#include "base/system/base_info_common.h"
#include "base/text/qv_string.h"
#include "gui/wave_reader/zovu_diridada_widget/commands/zovu_diridada_command_text.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/annotations/single_plot_widget_legend_types.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_configuration.h"
#include "gui/widgets/base_widget/text_and_menus/qv_menu_entry.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"

namespace
{

// The parent folder of a path when the path is not empty and the parent exists.
bool existingParentFolder(const std::string& path, std::string& parent)
{
    if (path.empty())
        return false;
    qv3::cQvFilePath folder(path);
    folder.directoryUp();
    if (!folder.exists())
        return false;
    parent = folder.name();
    return true;
}

struct cComplexViewRow
{
    const char* name;
    qv3::derivedCurveFunction::complex_data_conversion_type conversion;
};
constexpr std::array<cComplexViewRow, 8> complexViewRows = {{
    {"Real Part", qv3::derivedCurveFunction::conversion_real},
    {"Imaginary Part", qv3::derivedCurveFunction::conversion_imaginary},
    {"Angle", qv3::derivedCurveFunction::conversion_angle},
    {"Magnitude", qv3::derivedCurveFunction::conversion_magnitude},
    {"Magnitude in DB", qv3::derivedCurveFunction::conversion_magnitude_db},
    {"Real and Imaginary Part", qv3::derivedCurveFunction::conversion_real_imaginary},
    {"Magnitude and Angle", qv3::derivedCurveFunction::conversion_magnitude_angle},
    {"Magnitude in DB and Angle", qv3::derivedCurveFunction::conversion_magnitude_db_angle},
}};

}  // namespace

// ---- recent files and folders --------------------------------------------------------------------

void wxZovuDiridadaConfiguration::clampMaxNbOfLastOpenedFiles()
{
    maxNbOfLastOpenedFiles =
        std::clamp(maxNbOfLastOpenedFiles, minimumLastOpenedFiles, maximumLastOpenedFiles);
}

void wxZovuDiridadaConfiguration::setMaxNbOfLastOpenedFiles(std::int32_t count)
{
    maxNbOfLastOpenedFiles = count;
    clampMaxNbOfLastOpenedFiles();
}

void wxZovuDiridadaConfiguration::addLastOpenedFiles(const std::string& path)
{
    if (path.empty())
        return;
    clampMaxNbOfLastOpenedFiles();
    lastOpenedFiles.remove(path);
    lastOpenedFiles.push_front(path);
    if (lastOpenedFiles.size() > static_cast<std::size_t>(maxNbOfLastOpenedFiles))
        lastOpenedFiles.pop_back();
    setLastDirectory(path);
    setFlagConfigChanged(true);
}

std::string wxZovuDiridadaConfiguration::getLastOpenedFiles(unsigned index) const
{
    if (index >= lastOpenedFiles.size())
        return std::string();
    return *std::next(lastOpenedFiles.begin(), index);
}

void wxZovuDiridadaConfiguration::removeNonExistingLastOpened()
{
    lastOpenedFiles.remove_if(
        [](const std::string& path) { return !qv3::cQvFilePath(path).exists(); });
}

void wxZovuDiridadaConfiguration::setLastDirectory(const std::string& path)
{
    std::string parent;
    if (!existingParentFolder(path, parent))
        return;
    lastDirectory = parent;
    setFlagConfigChanged(true);
}

void wxZovuDiridadaConfiguration::setLastExportAsImageDirectory(const std::string& path)
{
    std::string parent;
    if (!existingParentFolder(path, parent))
        return;
    lastExportAsImageDirectory = parent;
    setFlagConfigChanged(true);
}

void wxZovuDiridadaConfiguration::setLastCommandFileDirectory(const std::string& path)
{
    if (path.empty())
        return;
    std::string folder;
    if (qv3::cQvFilePath(path).exists())
        folder = path;
    else if (!existingParentFolder(path, folder))
        return;
    lastCommandFileDirectory = folder;
    setFlagConfigChanged(true);
}

void wxZovuDiridadaConfiguration::setToCurrentWorkingDirectory()
{
    lastDirectory = qv3::cQvFilePath::getCurrentPathName();
}

void wxZovuDiridadaConfiguration::appendMappingDialogRecentChoice(const std::string& first,
                                                                  const std::string& second)
{
    if (first.empty() && second.empty())
        return;
    std::vector<std::string> choices = {first, second};
    // Pairs only: an odd last entry of a stored list is left out.
    for (std::size_t i = 0; i + 1 < mappingDialogRecentChoices.size(); i += 2) {
        const std::string& storedFirst = mappingDialogRecentChoices[i];
        const std::string& storedSecond = mappingDialogRecentChoices[i + 1];
        if (storedFirst == first || storedSecond == second)
            continue;
        choices.push_back(storedFirst);
        choices.push_back(storedSecond);
    }
    if (choices.size() > 20)
        choices.resize(20);
    mappingDialogRecentChoices = std::move(choices);
    setFlagConfigChanged(true);
}

// ---- plot names ----------------------------------------------------------------------------------------

std::string wxZovuDiridadaConfiguration::generateCurvePlotName(const std::string& base)
{
    for (;;) {
        ++plotNameCounter;
        std::string name = base + " " + std::to_string(plotNameCounter);
        if (dataContainer == nullptr || dataContainer->getDataSectionPtrFromName(name) == nullptr)
            return name;
    }
}

std::string wxZovuDiridadaConfiguration::generateCurvePlotName(window_type type)
{
    return generateCurvePlotName(plotTypeToName(type));
}

void wxZovuDiridadaConfiguration::curvePlotNameAttributed(const std::string& name)
{
    for (unsigned type = 0; type < zovuDiridadaWidgetVirtual::numberOfWindowTypes; ++type) {
        const std::string prefix = plotTypeToName(static_cast<window_type>(type)) + " ";
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string rest = name.substr(prefix.size());
        if (!std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        unsigned long long number = 0;
        if (!qv3::cQvString(rest).toUint64(number) || number > 0xFFFFFFFFull)
            continue;
        if (number > plotNameCounter)
            plotNameCounter = static_cast<std::uint32_t>(number);
    }
}

// ---- package folders ----------------------------------------------------------------------------------

std::string wxZovuDiridadaConfiguration::getPackageFolderLocation(const std::string& name) const
{
    return qv3::cBaseInfoCommon::getPackageFolderLocation(executableFileLocation, name);
}

std::string wxZovuDiridadaConfiguration::getExamplesLocation() const
{
    return getPackageFolderLocation("examples");
}

std::string wxZovuDiridadaConfiguration::getDocumentationLocation() const
{
    return getPackageFolderLocation("documentation");
}

std::string wxZovuDiridadaConfiguration::getPlatformDirectoryLocation() const
{
    return getPackageFolderLocation("platform");
}

std::string wxZovuDiridadaConfiguration::getUserGuideLocation() const
{
    const std::string documentation = getDocumentationLocation();
    if (documentation.empty())
        return std::string();
    const qv3::cQvFilePath guide(documentation + "/lmzwave-user-guide.pdf");
    return guide.isFile() ? guide.name() : std::string();
}

std::vector<std::string> wxZovuDiridadaConfiguration::getExamples(bool fullPaths) const
{
    std::vector<std::string> examples;
    const std::string folder = getExamplesLocation();
    if (folder.empty())
        return examples;
    for (const char* file :
         {"lmzwave/example/fourbitadder.csv", "lmzwave/example/fourbitadder.spi3"}) {
        const qv3::cQvFilePath example(folder + "/" + file);
        if (example.isFile())
            examples.push_back(fullPaths ? example.name() : example.fileName());
    }
    return examples;
}

// ---- plug-in list -------------------------------------------------------------------------------------

bool wxZovuDiridadaConfiguration::checkIfPluginHasBeenRegistered(
    const std::string& libraryPath) const
{
    return std::any_of(pluginRecords.begin(), pluginRecords.end(),
                       [&](const wxZovuDiridadaPluginConfiguration& record) {
                           return record.libraryPath == libraryPath;
                       });
}

bool wxZovuDiridadaConfiguration::unregisterPlugin(const std::string& libraryPath,
                                                   unsigned& commandId)
{
    commandId = 0;
    const auto found = std::find_if(pluginRecords.begin(), pluginRecords.end(),
                                    [&](const wxZovuDiridadaPluginConfiguration& record) {
                                        return record.libraryPath == libraryPath;
                                    });
    if (found == pluginRecords.end())
        return false;
    commandId = static_cast<unsigned>(found->mainMenuEntry.commandId);
    if (commandId == 0 && !found->menuEntries.empty())
        commandId = static_cast<unsigned>(found->menuEntries.front().commandId);
    pluginRecords.erase(found);
    return true;
}

// ---- settings by name -----------------------------------------------------------------------------------

bool wxZovuDiridadaConfiguration::setDefaultLegendType(const std::string& name)
{
    const std::string wanted = zovuDiridadaCommandParser::toLowerAsciiCopy(name);
    for (unsigned type = 0; type < singlePlotWidgetLegend::get_nb_legend_types(); ++type) {
        if (zovuDiridadaCommandParser::toLowerAsciiCopy(
                singlePlotWidgetLegend::get_legend_type_as_string(type)) == wanted) {
            legendPosition = static_cast<std::uint32_t>(type);
            return true;
        }
    }
    return false;
}

void wxZovuDiridadaConfiguration::setCustomerSpecializationType(const std::string& name)
{
    std::string wanted = name;
    qv3::qvString::trim(wanted);
    zovuDiridadaCommandParser::toLowerAscii(wanted);
    customerSpecializationType = zovuDiridadaConfiguration::specialization_none;
    for (unsigned type = 0; type < zovuDiridadaConfiguration::numberOfCustomerSpecializationTypes;
         ++type) {
        const std::string text = zovuDiridadaCommandParser::toLowerAsciiCopy(
            zovuDiridadaConfiguration::customer_specialization_type_to_string(
                static_cast<int>(type)));
        std::string underscored = text;
        std::replace(underscored.begin(), underscored.end(), ' ', '_');
        if (wanted == text || wanted == underscored)
            customerSpecializationType = type;
    }
    adjustForCustomerSpecializationType();
}

void wxZovuDiridadaConfiguration::adjustForCustomerSpecializationType()
{
    if (customerSpecializationType !=
            zovuDiridadaConfiguration::specialization_halvern_right_button_dnd &&
        customerSpecializationType !=
            zovuDiridadaConfiguration::specialization_halvern_left_button_dnd)
        return;
    keyBinding(zovuDiridadaConfiguration::key_unzoom) = "1";
    keyBinding(zovuDiridadaConfiguration::key_zoom_in) = "I";
    keyBinding(zovuDiridadaConfiguration::key_zoom_out) = "O";
    zoomBoxColor = 0x0000FF;
    setToCurrentWorkingDirectory();
}

// ---- complex-view menu ---------------------------------------------------------------------------------

void wxZovuDiridadaConfiguration::createComplexCurveRepresentationChoiceMenu(
    qv3::cQvMenuEntry& menu, unsigned firstId,
    qv3::derivedCurveFunction::complex_data_conversion_type current, bool enabled)
{
    menu.children.clear();
    for (std::size_t i = 0; i < complexViewRows.size(); ++i) {
        menu.children.emplace_back(static_cast<int>(firstId + i),
                                   qv3::qvMenuEntry::entry_radio_item,
                                   qv3::cQvString(complexViewRows[i].name),
                                   complexViewRows[i].conversion == current, enabled, 0);
    }
}

void wxZovuDiridadaConfiguration::createComplexCurveRepresentationChoiceMenu(
    qv3::cQvMenuEntry& menu, unsigned firstId, unsigned current, bool enabled)
{
    createComplexCurveRepresentationChoiceMenu(
        menu, firstId,
        static_cast<qv3::derivedCurveFunction::complex_data_conversion_type>(current), enabled);
}
