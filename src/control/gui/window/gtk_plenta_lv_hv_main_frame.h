// gtkPlentaLvHvMainFrame: the control application's top-level window: it owns the shared
// model, fixes the edition, registers the device drivers, creates the main controller and
// turns a close request (window manager or exit request 37) into the orderly shut-down;
// control application window.
#pragma once

#include "control/gui/window/plenta_lv_hv_main_frame.h"
#include "control/gui/window/vcu_main_page_common.h"
#include "control/gui/model_glue/vcu_virtual_with_thread_queue.h"
#include "control/model/vcu_gui_main_data.h"
#include "control/actions/vcu_virtual.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"

class gtkApplicationRoot;

// The controller with its inbox.
using cPlentaLvHvMainController =
    cVcuVirtualWithTreadQueue<cVcuMainPageCommon<cPlentaLvHvMainFrame>>;

// GUI thread only. The model lives exactly as long as the window; the controller is a
// child widget, destroyed with the window before the model.
class gtkPlentaLvHvMainFrame : public gtkQvTopWidget, public cVcuVirtual
{
public:
    static constexpr long commandQuit = 10100;

    // A new top-level window (the existing GTK window is not used).
    gtkPlentaLvHvMainFrame(gtkApplicationRoot& root, GtkWidget* window);
    ~gtkPlentaLvHvMainFrame() override;

    // Posts the controller's start-up event.
    void on_show() override;
    // 10100 ends the main loop; other ids are ignored.
    void on_commandEvent(long id) override;
    // Query close (79) with its veto; otherwise the shut-down, then the main loop ends.
    bool on_close() override;
    // 37 (exit request) runs the close sequence; true. Other actions: false.
    using cVcuVirtual::vcuVirtualCallBack;
    bool vcuVirtualCallBack(cVcuAction& action) override;

    cVcuGuiMainData& getGuiData() { return guiData; }
    cPlentaLvHvMainController* getController() const { return controller; }

private:
    cVcuGuiMainData guiData;
    cPlentaLvHvMainController* controller = nullptr;
    bool flagClosed = false;
};
