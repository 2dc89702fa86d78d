// qv3::cVcuFileLogger: the file-logger page of a device page: the data-log settings form,
// its validation and the start and stop of the data logger for the page's level (system,
// crate, module, channel). Control application pages.
#pragma once

#include <cstdint>
#include <string>

#include "control/gui/connections/vcu_connection_button.h"
#include "control/gui/logging/vcu_csv_logger.h"
#include "control/actions/vcu_page_contents.h"
#include "control/actions/vcu_virtual.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_single_line_edit.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"
#include "gui/widgets/base_widget/gtk/file_combo_box/qv_file_edit_combo_box_gtk.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_text_widget_gtk.h"

class cVcuAction;
class cVcuGuiMainData;
class gtkQvChoice;

namespace qv3
{

namespace device
{
class cDeviceFlags;
}

namespace vcuFileLogger
{
constexpr long commandFileNameChanged = 13110;
constexpr long commandFormatChosen = 13111;
constexpr long commandIntervalTypeChosen = 13112;
}  // namespace vcuFileLogger

// GUI thread only: construction, broadcasts, commands and the update tick. Logging runs
// exactly while the data logger's file is open.
class cVcuFileLogger : public gtkQvWidget, public cVcuVirtual
{
public:
    cVcuFileLogger(gtkQvWidget* parent, cVcuGuiMainData& guiData, cVcuVirtual& owner);
    // Stops a running log as the stop command does, so held-back rows are written.
    ~cVcuFileLogger() override;

    void createContents();
    // The broadcasts of the page; always false, a veto or result in the handled flag.
    bool executeAction(cVcuAction& action);
    // Start allowed (a file name, no open file, an existing target) and stop allowed
    // (logging); true.
    bool getDeviceFlags(device::cDeviceFlags& flags);
    // The data logger's and the field's requests: 405 runs the stop procedure, then 291;
    // everything goes to the owner.
    using cVcuVirtual::vcuVirtualCallBack;
    bool vcuVirtualCallBack(cVcuAction& action) override;
    bool checkLoggerIsRunning() const { return dataLogger.isLogging(); }

    // Loads the fields from the model's data-log settings.
    void initValues();
    // Validates the fields and stores them; false with a severity-2 message (action 14)
    // for the first invalid field, nothing stored.
    bool retrieveValues();
    // True for a new file, or when the user agrees to overwrite the existing one.
    bool checkNewFileOrOverwriteExisting();
    // The start for the page's level; true when logging started.
    bool startLogging();
    // Stops the logger, enables the form and, with followSelection, takes the hardware
    // tree's selection as the page's level.
    void stopLogging(bool followSelection = true);
    // Enables the fixed-interval or the threshold fields by the interval type.
    void intervalTypeChanged();
    // The "Save File" chooser; the chosen file becomes the file name.
    void defineExportFileName();

    const vcu::cPageContents& getPageContents() const { return pageContents; }
    cVcuCsvLogger& getDataLogger() { return dataLogger; }
    // The fields (tests read and type into them).
    cQvGtkFileEditComboBox* getFileNameBox() const { return fileNameBox; }
    gtkQvChoice* getFormatChoice() const { return formatChoice; }
    gtkQvChoice* getIntervalTypeChoice() const { return intervalTypeChoice; }
    gtkQvSingleLineEdit* getSampleIntervalEdit() const { return sampleIntervalEdit; }
    gtkQvSingleLineEdit* getVoltageThresholdEdit() const { return voltageThresholdEdit; }
    gtkQvSingleLineEdit* getCurrentThresholdEdit() const { return currentThresholdEdit; }
    gtkQvSingleLineEdit* getResolutionEdit() const { return resolutionEdit; }
    gtkQvSingleLineEdit* getMaximumSizeEdit() const { return maximumSizeEdit; }
    cVcuConnectionLineEdit* getConnectionEdit() const { return connectionEdit; }

    void on_display() override;
    bool on_keyDown(qvSystemSettings::key_code_type key, const std::string& text) override;
    void on_commandEvent(long id) override;

private:
    void showLevel(vcu::vcu_page_type type, uint32_t crate, uint32_t module, uint32_t channel);
    bool checkIsGeneralEdition() const;
    bool checkSendsTabText() const;
    void sendSystemMessage(const std::string& text, int64_t severity);
    bool startForPageType();
    bool startForFirstDevice();
    void enterRunning();
    void enableForm(bool enable);
    void followTreeSelection();
    bool queryClose(cVcuAction& action);

    cVcuGuiMainData& guiData;
    cVcuVirtual& owner;
    cVcuConnectionLineEdit* connectionEdit = nullptr;
    cQvGtkFileEditComboBox* fileNameBox = nullptr;
    gtkQvChoice* formatChoice = nullptr;
    gtkQvChoice* intervalTypeChoice = nullptr;
    gtkQvSingleLineEdit* sampleIntervalEdit = nullptr;
    gtkQvSingleLineEdit* voltageThresholdEdit = nullptr;
    gtkQvSingleLineEdit* currentThresholdEdit = nullptr;
    gtkQvSingleLineEdit* resolutionEdit = nullptr;
    gtkQvSingleLineEdit* maximumSizeEdit = nullptr;
    vcu::cPageContents pageContents;
    bool flagOverwriteDeclined = false;
    // Set while the page executes the show command of the tree's selection.
    bool followingSelection = false;
    cVcuCsvLogger dataLogger;
};

}  // namespace qv3
