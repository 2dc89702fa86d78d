// Factories of the hardware tree and the settings grid for the device page body.
#include "control/gui/pages/vcu_hardware_pages.h"

#include "control/gui/pages/vcu_device_configuration.h"
#include "control/gui/pages/vcu_generic_page_impl.h"
#include "control/gui/pages/vcu_main_tree_grid.h"
#include "control/actions/vcu_action.h"

namespace vcuHardwarePages
{

bool executeTreeAction(cVcuMainTreeGrid& tree, cVcuAction& action)
{
    switch (action.commandId) {
    case 193:
    case 256: {
        // 193 concerns the agent page, 256 (a scanner found a device) the connections pages.
        if (action.commandId == 193 ? tree.getPageType() != vcu::page_agent : !tree.isConnections())
            return false;
        return tree.showEmulatedDevices(static_cast<unsigned>(action.getIntArgument(0)));
    }
    case 194:
        if (tree.getPageType() == vcu::page_agent)
            tree.clearDevices();
        return false;
    case 364:
        tree.clearDevices();
        return false;
    default:
        return tree.executeAction(action) != 0;
    }
}

void registerChildPages()
{
    cVcuGenericPageImpl::setChildFactory(
        vcuGenericPageImpl::child_hardware_tree,
        [](cVcuGenericPageImpl& body, cVcuGuiMainData& guiData, vcu::vcu_page_type pageType,
           vcuGenericPageImpl::cChildSlot& slot) {
            auto* tree = new cVcuMainTreeGrid(&body, guiData, body, pageType);
            slot.widget = tree;
            slot.execute = [tree](cVcuAction& action) { return executeTreeAction(*tree, action); };
            if (pageType == vcu::page_hardware_browser)
                slot.address = [tree] { return &tree->getPageContents(); };
        });
    cVcuGenericPageImpl::setChildFactory(
        vcuGenericPageImpl::child_settings,
        [](cVcuGenericPageImpl& body, cVcuGuiMainData& guiData, vcu::vcu_page_type,
           vcuGenericPageImpl::cChildSlot& slot) {
            auto* grid = new cVcuDeviceConfiguration(&body, guiData, body);
            slot.widget = grid;
            slot.execute = [grid](cVcuAction& action) { return grid->executeAction(action); };
            slot.address = [grid] { return &grid->getPageContents(); };
        });
}

}  // namespace vcuHardwarePages
