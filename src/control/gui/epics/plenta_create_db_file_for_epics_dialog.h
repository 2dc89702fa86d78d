// cPlentaCreateDbFileForEpicsDialog: the modal dialog "Generate .db file for EPICS" that
// writes the EPICS database of one SNMP crate as one file or as a folder of templates with
// "snmp.sub"; control application window.
#pragma once

#include <string>

#include "control/gui/epics/plenta_epics_output.h"
#include "control/gui/epics/plenta_epics_record_writer.h"
#include "gui/widgets/base_widget/gtk/dialogs/gtk_generic_dialog.h"
#include "gui/widgets/base_widget/gtk/dialogs/qv_dialog_main.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_text_widget_gtk.h"

class cVcuAction;
class cVcuGuiMainData;
class gtkQvCheckBox;
class gtkQvFileLineEdit;

namespace qv3
{
class cDevice;
class cDeviceProperty;
}  // namespace qv3

namespace plentaCreateDbFileForEpicsDialog
{

// Command ids of the dialog's buttons and check boxes.
enum command_id : long
{
    command_ok = 10113,
    command_cancel = 10114,
    command_directory = 10115,
    command_decode = 10120,
    command_crate_configuration = 10121,
    command_module_configuration = 10122,
    command_channel_configuration = 10123,
    command_channel_rates = 10124,
    command_channel_user_config = 10125,
    command_group_actions = 10126,
    command_measurements = 10127,
    command_channel_measurements = 10128,
};

// The body. It finds the crate among the action's devices (the first SNMP crate over the
// network), offers the defaults and writes on Ok. A refusal or a failed write shows its
// message in the dialog, which stays open; a success goes to the application log and
// closes it. GUI thread only; the crate must outlive the modal run.
class cContents : public cQvDialogMain, public cRecordWriter
{
public:
    cContents(gtkQvWidget* dialog, cVcuGuiMainData& data, const cVcuAction& action);
    ~cContents() override;

    void on_commandEvent(long id) override;

    // The Ok action: form, path, separator and prefixes, options, then the writing. True
    // when everything was written.
    bool createEpicsDbFile();
    // The single-file and the folder form at a path; a path equal to the default (or
    // empty) is created new under a unique name. False with the message shown.
    bool createDbFileForEpicsDialog(const std::string& path);
    bool createDbDirectoryForEpicsDialog(const std::string& path);

    // Link texts and name (the arguments as in the generator's description: true takes
    // the host edit; the other two take none).
    std::string getIpString(bool useEdit) const;
    std::string getSnmpCommunity(bool unused) const;
    std::string getCrateName(bool unused) const;
    // The folder-form box and both path edits exist and the box is checked.
    bool checkDirectoryIsGenerated() const;
    // The device's name; for a property its prefix (device, slot, channel); "System" when
    // the device is not found; an action without properties gives "".
    std::string getDeviceName(unsigned deviceId) const;
    std::string getDeviceName(const qv3::cDeviceProperty& property) const;
    std::string getDeviceName(const cVcuAction& action) const;

    qv3::cDevice* getCrate() const { return crate; }
    const std::string& getDefaultFilePath() const { return defaultFilePath; }
    const std::string& getDefaultDirectoryPath() const { return defaultDirectoryPath; }
    const std::string& getDefaultHost() const { return defaultHost; }
    // The last message shown in the dialog ("" while there is none).
    const std::string& getStatus() const { return status; }
    // The last result (path written or refused).
    const cWriteResult& getLastResult() const { return lastResult; }
    gtkQvCheckBox* getDirectoryBox() const { return directoryBox; }
    gtkQvFileLineEdit* getFileEdit() const { return fileEdit; }
    gtkQvFileLineEdit* getDirectoryEdit() const { return directoryEdit; }
    gtkQvFileLineEdit* getHostEdit() const { return hostEdit; }
    // The option box of a command 10120 to 10128; none otherwise.
    gtkQvCheckBox* getOptionBox(long command) const;

private:
    void setStatus(const std::string& text);
    void showForm();
    void readOptions();
    bool finish(const cWriteResult& result);

    cVcuGuiMainData& guiData;
    cQvGtkTextWidget* description = nullptr;
    gtkQvCheckBox* directoryBox = nullptr;
    gtkQvFileLineEdit* fileEdit = nullptr;
    std::string defaultFilePath;
    gtkQvFileLineEdit* directoryEdit = nullptr;
    std::string defaultDirectoryPath;
    gtkQvFileLineEdit* hostEdit = nullptr;
    std::string defaultHost;
    gtkQvCheckBox* optionBoxes[9] = {};
    cQvGtkTextWidget* statusLine = nullptr;
    qv3::cDevice* crate = nullptr;
    std::string status;
    cWriteResult lastResult;
};

}  // namespace plentaCreateDbFileForEpicsDialog

// The modal window. Building it sets the GUI model's dialog-accepted flag to false; Ok
// sets it true once the output is written. Run with showGenericDialogModal, which deletes it.
class cPlentaCreateDbFileForEpicsDialog : public gtkGenericDialog
{
public:
    cPlentaCreateDbFileForEpicsDialog(gtkQvWidget* parent, cVcuGuiMainData& data,
                                      const cVcuAction& action);
    ~cPlentaCreateDbFileForEpicsDialog() override;

    // The body while the dialog runs; none once it closed.
    plentaCreateDbFileForEpicsDialog::cContents* getContents() const;
    // The dialog from its construction to its destruction (the one a modal run shows);
    // none otherwise.
    static cPlentaCreateDbFileForEpicsDialog* getShownDialog();
};
