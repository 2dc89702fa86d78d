// The main controller's part for the EPICS generator: requests 69 and 220 open its dialog.
#include "control/gui/epics/plenta_create_db_file_for_epics_dialog.h"
#include "control/gui/window/vcu_main_page_common.h"
#include "control/actions/vcu_action.h"

template <class tFrame>
bool cVcuMainPageCommon<tFrame>::showCreateDbFileForEpicsDialog(cVcuAction& action)
{
    // The dialog sets the dialog-accepted flag; the run deletes it.
    static_cast<void>(this->showGenericDialogModal(
        new cPlentaCreateDbFileForEpicsDialog(this, this->guiMainData(), action)));  // always true
    return true;
}

template bool cVcuMainPageCommon<cPlentaLvHvMainFrame>::showCreateDbFileForEpicsDialog(cVcuAction&);
