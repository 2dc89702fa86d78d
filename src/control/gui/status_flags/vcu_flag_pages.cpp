// The child factories of the status-flag grid and the flag description.
#include "control/gui/status_flags/vcu_flag_pages.h"

#include "control/gui/status_flags/vcu_flag_spread_sheet.h"
#include "control/gui/pages/vcu_generic_page_impl.h"
#include "control/gui/status_flags/vcu_text_description.h"

namespace vcuFlagPages
{

void registerChildFactories()
{
    cVcuGenericPageImpl::setChildFactory(
        vcuGenericPageImpl::child_status_flags,
        [](cVcuGenericPageImpl& body, cVcuGuiMainData& guiData, vcu::vcu_page_type,
           vcuGenericPageImpl::cChildSlot& slot) {
            auto* grid = new cVcuFlagSpreadSheet(&body, guiData, body);
            slot.widget = grid;
            slot.execute = [grid](cVcuAction& action) { return grid->executeAction(action); };
            slot.address = [grid] { return &grid->getPageContents(); };
        });
    cVcuGenericPageImpl::setChildFactory(
        vcuGenericPageImpl::child_flag_description,
        [](cVcuGenericPageImpl& body, cVcuGuiMainData& guiData, vcu::vcu_page_type,
           vcuGenericPageImpl::cChildSlot& slot) {
            auto* description = new qv3::cVcuTextDescription(&body, guiData);
            slot.widget = description;
            slot.execute = [description](cVcuAction& action) {
                return description->executeAction(action);
            };
        });
}

}  // namespace vcuFlagPages
