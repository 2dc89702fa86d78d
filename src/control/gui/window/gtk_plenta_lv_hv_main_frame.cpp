// The control application's top-level window.
#include "control/gui/window/gtk_plenta_lv_hv_main_frame.h"

#include <gtk/gtk.h>

#include "control/gui/connections/vcu_device_scanner.h"
#include "control/gui/pages/vcu_hardware_pages.h"
#include "control/drivers/can/mcb_device.h"
#include "control/drivers/serial/serial_device.h"
#include "control/drivers/snmp/serial_snmp_tesmar_crate.h"
#include "control/drivers/snmp/snmp_tesmar_crate.h"
#include "control/actions/vcu_action.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"

gtkPlentaLvHvMainFrame::gtkPlentaLvHvMainFrame(gtkApplicationRoot& root, GtkWidget* window)
    : gtkQvTopWidget(root, window)
{
    setWidgetLabel("gtkPlentaLvHvMainFrame");
    guiData.setFlagUsedInPlentaLvHv(true);
    // The drivers of every kind the device list builds (once, before any device exists).
    qv3::ruvexMcbDevice::registerDeviceFactories(guiData);
    qv3::serialDevice::registerDeviceFactories(guiData);
    qv3::snmpTesmarCrate::registerDeviceFactories(guiData);
    qv3::serialSnmpTesmarCrate::registerDeviceFactories(guiData);
    // The device pages' hardware tree and settings grid.
    vcuHardwarePages::registerChildPages();
    // The connections pages' connection-type scanner page.
    qv3::registerConnectionPages();
    root.setSystemColor(42, 0);
    controller = new cPlentaLvHvMainController(this, guiData);
    controller->owner = this;
    setContents(guiData.getEditionTitle(), controller);
    setIcons();
    int width = 0;
    int height = 0;
    controller->getTopWidgetSize(width, height);
    setTopWidgetSize(width, height);
}

gtkPlentaLvHvMainFrame::~gtkPlentaLvHvMainFrame()
{
    // A window destroyed without its close sequence: no device and no worker request may
    // report to the controller once it is gone.
    if (!flagClosed) {
        guiData.setCallBackPtr(nullptr);
        guiData.closeExecutionQueue();
    }
    // The controller and the other children refer to the model: they go first.
    destroyWidget();
    controller = nullptr;
}

void gtkPlentaLvHvMainFrame::on_show()
{
    gtkQvTopWidget::on_show();
    if (controller != nullptr)
        controller->insertStartup();
}

void gtkPlentaLvHvMainFrame::on_commandEvent(long id)
{
    if (id == commandQuit && gtk_main_level() > 0)
        gtk_main_quit();
}

bool gtkPlentaLvHvMainFrame::on_close()
{
    if (controller == nullptr || flagClosed)
        return true;
    cVcuAction query(79);
    controller->executeAction(query);
    if (query.flagHandled)
        return false;
    int width = 0;
    int height = 0;
    getTopWidgetSize(width, height);
    controller->closing(width, height);
    flagClosed = true;
    // The posted quit ends the loop when the window stays; a window the window manager
    // closes is destroyed by GTK, which drops the event, so the loop ends here as well.
    insertCommandEvent(commandQuit);
    if (gtk_main_level() > 0)
        gtk_main_quit();
    return true;
}

bool gtkPlentaLvHvMainFrame::vcuVirtualCallBack(cVcuAction& action)
{
    if (action.commandId != 37)
        return false;
    on_close();
    return true;
}
