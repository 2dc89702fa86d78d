// The EPICS database generator's dialog.
#include "control/gui/epics/plenta_create_db_file_for_epics_dialog.h"

#include <algorithm>
#include <initializer_list>

#include "base/text/qv_string.h"
#include "control/core/device.h"
#include "control/records/device_property.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_native_control_helpers.h"
#include "gui/widgets/base_widget/gtk/native_controls/gtk_qv_bitmap_menu_button.h"
#include "gui/widgets/base_widget/gtk/native_controls/gtk_qv_check_box.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_file_line_edit.h"
#include "gui/widgets/base_widget/core/qv_box_sizer.h"

namespace plentaCreateDbFileForEpicsDialog
{

namespace
{

struct cOptionBox
{
    long command;
    const char* label;
};

// In the order of the layout.
const cOptionBox optionBoxTable[9] = {
    {command_crate_configuration, "Add crate configuration."},
    {command_module_configuration, "Add module configuration."},
    {command_channel_configuration, "Add channel configuration."},
    {command_channel_rates, "Add channel rise/fall rates."},
    {command_channel_user_config, "Add channel user config."},
    {command_group_actions, "Add group actions."},
    {command_measurements, "Add crate and module measurements."},
    {command_channel_measurements, "Add channel measurements."},
    {command_decode, "Decode status and control flags."},
};

std::string trimmed(const std::string& text)
{
    qv3::cQvString t(text);
    t.trim();
    return t;
}

// The caption of a file field with another text, its minimum sizes following.
void setCaption(gtkQvFileLineEdit& field, const char* text)
{
    gtkQvWidget* caption = field.getCaption();
    if (caption == nullptr || caption->getGtkWidget() == nullptr)
        return;
    gtk_label_set_text(GTK_LABEL(caption->getGtkWidget()), text);
    int width = 1;
    int height = 1;
    qvNativeControl::getNaturalSize(caption->getGtkWidget(), width, height);
    caption->setWidgetMinimumSize(width, height);
    if (field.boxSizer != nullptr) {
        field.boxSizer->computeMinimumSize(width, height, false);
        field.setWidgetMinimumSize(width, height);
    }
}

}  // namespace

cContents::cContents(gtkQvWidget* dialog, cVcuGuiMainData& data, const cVcuAction& action)
    : cQvDialogMain(dialog), guiData(data)
{
    setWidgetLabel("cPlentaCreateDbFileForEpicsDialog");
    // The crate: the first device of the action that is a network SNMP crate.
    for (const qv3::cDeviceProperty& property : action.properties) {
        if (property.deviceId < 0)
            continue;
        qv3::cDevice* device = guiData.findCrate(static_cast<unsigned>(property.deviceId));
        if (device != nullptr && device->checkIsSnmpInterface()) {
            crate = device;
            break;
        }
    }
    defaultFilePath = makeUniquePath(getDefaultFileBase());
    defaultDirectoryPath = makeUniquePath(getDefaultFolderBase());
    defaultHost = getIpString(false);

    description =
        new cQvGtkTextWidget(this, "The generated file can be used to control TMC crates, the\n"
                                   "inserted HV and LV modules and their channels over EPICS.\n\n"
                                   "Check the user's manual for further instructions.");
    directoryBox =
        new gtkQvCheckBox(this, "Generate directory with .sub file.", false, command_directory);
    fileEdit = new gtkQvFileLineEdit(this, false, false);
    fileEdit->setFileName(defaultFilePath);
    directoryEdit = new gtkQvFileLineEdit(this, false, true);
    directoryEdit->setFileName(defaultDirectoryPath);
    hostEdit = new gtkQvFileLineEdit(this, false, false);
    setCaption(*hostEdit, "TMC IP Address:");
    if (hostEdit->getBrowseButton() != nullptr)
        hostEdit->getBrowseButton()->hideWidget();
    hostEdit->setFileName(defaultHost);
    for (size_t i = 0; i < 9; ++i)
        optionBoxes[i] =
            new gtkQvCheckBox(this, optionBoxTable[i].label, true, optionBoxTable[i].command);
    statusLine = new cQvGtkTextWidget(this, " ");
    buttonBar = new buttonBarType(this, true, true);
    gtkQvButton* cancel = buttonBar->pushButton("Cancel", command_cancel);
    gtkQvButton* ok = buttonBar->pushButton("Ok", command_ok);
    // Both buttons of one size.
    const int buttonWidth = std::max(cancel->getWidgetMinimumWidth(), ok->getWidgetMinimumWidth());
    for (gtkQvButton* button : {cancel, ok})
        button->setWidgetMinimumSize(buttonWidth, button->getWidgetMinimumHeight());
    defaultButtonId = command_ok;

    std::vector<gtkQvWidget*> rows = {description, directoryBox, fileEdit, directoryEdit, hostEdit};
    rows.insert(rows.end(), optionBoxes, optionBoxes + 9);
    rows.push_back(statusLine);
    rows.push_back(buttonBar);
    auto* sizer = new cQvBoxSizer(static_cast<unsigned>(rows.size()), 1);
    sizer->maxRowPadding = 10;
    sizer->maxColPadding = 10;
    setBoxSizer(sizer);
    for (gtkQvWidget* row : rows) {
        boxSizer->addManagedWidget(row);
        row->showWidget();
    }
    boxSizer->setRowIsGrowable(static_cast<unsigned>(rows.size() - 1), false);
    int width = 0;
    int height = 0;
    boxSizer->computeMinimumSize(width, height, true);
    setWidgetMinimumSize(std::max(width + 20, 250), std::max(height + 20, 150));

    if (crate == nullptr) {
        // Without a crate only the templates can be written.
        directoryBox->setChecked(true);
        directoryBox->enableWidget(false);
    }
    showForm();
}

cContents::~cContents() = default;

gtkQvCheckBox* cContents::getOptionBox(long command) const
{
    for (size_t i = 0; i < 9; ++i) {
        if (optionBoxTable[i].command == command)
            return optionBoxes[i];
    }
    return nullptr;
}

void cContents::showForm()
{
    const bool folder = checkDirectoryIsGenerated();
    if (folder) {
        directoryEdit->showWidget();
        fileEdit->hideWidget();
    } else {
        directoryEdit->hideWidget();
        fileEdit->showWidget();
    }
    generateLayout();
}

void cContents::setStatus(const std::string& text)
{
    status = text;
    // A blank keeps the line's height while there is nothing to say.
    statusLine->setLabel(text.empty() ? std::string(" ") : text);
    generateLayout();
}

void cContents::on_commandEvent(long id)
{
    switch (id) {
    case command_ok:
        if (createEpicsDbFile()) {
            guiData.flagAccessGranted = true;
            closeDialog();
        }
        return;
    case command_cancel:
        guiData.flagAccessGranted = false;
        closeDialog();
        return;
    case command_directory:
        directoryBox->handleClick(directoryBox->isChecked());
        showForm();
        return;
    default:
        if (gtkQvCheckBox* box = getOptionBox(id))
            box->handleClick(box->isChecked());
        return;
    }
}

bool cContents::checkDirectoryIsGenerated() const
{
    return directoryBox != nullptr && fileEdit != nullptr && directoryEdit != nullptr &&
           directoryBox->isChecked();
}

void cContents::readOptions()
{
    auto checked = [this](long command) {
        const gtkQvCheckBox* box = getOptionBox(command);
        return box != nullptr && box->isChecked();
    };
    options.flagDecode = checked(command_decode);
    options.flagCrateConfiguration = checked(command_crate_configuration);
    options.flagModuleConfiguration = checked(command_module_configuration);
    options.flagChannelConfiguration = checked(command_channel_configuration);
    options.flagChannelRates = checked(command_channel_rates);
    options.flagChannelUserConfig = checked(command_channel_user_config);
    options.flagGroupActions = checked(command_group_actions);
    options.flagMeasurements = checked(command_measurements);
    options.flagChannelMeasurements = checked(command_channel_measurements);
}

bool cContents::createEpicsDbFile()
{
    const bool folder = checkDirectoryIsGenerated();
    std::string path = trimmed(folder ? directoryEdit->getFileName() : fileEdit->getFileName());
    if (path.empty())
        path = folder ? defaultDirectoryPath : defaultFilePath;
    separator = ":";
    readPrefix.clear();
    setPrefix = "set";
    readOptions();
    return folder ? createDbDirectoryForEpicsDialog(path) : createDbFileForEpicsDialog(path);
}

bool cContents::finish(const cWriteResult& result)
{
    lastResult = result;
    if (!result.flagSuccess) {
        setStatus(result.message);
        return false;
    }
    setStatus(std::string());
    logger().infoMsg(result.message);
    return true;
}

bool cContents::createDbFileForEpicsDialog(const std::string& path)
{
    const bool isDefault = path.empty() || path == defaultFilePath;
    const cCrateLayout layout = readCrateLayout(crate, true, hostEdit->getFileName());
    return finish(writeSingleFileForm(*this, layout, isDefault ? defaultFilePath : path,
                                      isDefault ? getDefaultFileBase() : std::string()));
}

bool cContents::createDbDirectoryForEpicsDialog(const std::string& path)
{
    const bool isDefault = path.empty() || path == defaultDirectoryPath;
    const cCrateLayout layout = readCrateLayout(crate, true, hostEdit->getFileName());
    return finish(writeFolderForm(*this, layout, isDefault ? defaultDirectoryPath : path,
                                  isDefault ? getDefaultFolderBase() : std::string()));
}

std::string cContents::getIpString(bool useEdit) const
{
    return plentaCreateDbFileForEpicsDialog::getIpString(
        crate, useEdit, hostEdit != nullptr ? hostEdit->getFileName() : std::string());
}

std::string cContents::getSnmpCommunity(bool /*unused*/) const
{
    return plentaCreateDbFileForEpicsDialog::getSnmpCommunity(crate);
}

std::string cContents::getCrateName(bool /*unused*/) const
{
    return plentaCreateDbFileForEpicsDialog::getCrateName(crate);
}

std::string cContents::getDeviceName(unsigned deviceId) const
{
    qv3::cDevice* device = guiData.findCrate(deviceId);
    return device != nullptr ? device->getDeviceName() : qv3::cDeviceProperty::getTypeAsString(23);
}

std::string cContents::getDeviceName(const qv3::cDeviceProperty& property) const
{
    qv3::cDevice* device = property.deviceId < 0
                               ? nullptr
                               : guiData.findCrate(static_cast<unsigned>(property.deviceId));
    if (device == nullptr)
        return qv3::cDeviceProperty::getTypeAsString(23);
    return device->generateDevicePrefix(static_cast<unsigned>(property.deviceId),
                                        static_cast<unsigned>(property.moduleIndex),
                                        static_cast<unsigned>(property.channelIndex));
}

std::string cContents::getDeviceName(const cVcuAction& action) const
{
    return action.properties.empty() ? std::string() : getDeviceName(action.properties.front());
}

}  // namespace plentaCreateDbFileForEpicsDialog

namespace
{
cPlentaCreateDbFileForEpicsDialog* shownDialog = nullptr;
}

cPlentaCreateDbFileForEpicsDialog::cPlentaCreateDbFileForEpicsDialog(gtkQvWidget* parent,
                                                                     cVcuGuiMainData& data,
                                                                     const cVcuAction& action)
    : gtkGenericDialog(parent)
{
    shownDialog = this;
    data.flagAccessGranted = false;
    setContents("Generate .db file for EPICS",
                new plentaCreateDbFileForEpicsDialog::cContents(this, data, action));
}

cPlentaCreateDbFileForEpicsDialog::~cPlentaCreateDbFileForEpicsDialog()
{
    if (shownDialog == this)
        shownDialog = nullptr;
}

cPlentaCreateDbFileForEpicsDialog* cPlentaCreateDbFileForEpicsDialog::getShownDialog()
{
    return shownDialog;
}

plentaCreateDbFileForEpicsDialog::cContents* cPlentaCreateDbFileForEpicsDialog::getContents() const
{
    return dynamic_cast<plentaCreateDbFileForEpicsDialog::cContents*>(getBody());
}
