// The child factories of the message log page and the file-logger page.
#include "control/gui/logging/vcu_logging_pages.h"

#include "control/gui/logging/vcu_device_logger.h"
#include "control/gui/logging/vcu_file_logger.h"
#include "control/gui/pages/vcu_generic_page_impl.h"

namespace vcuLoggingPages
{

void registerChildFactories()
{
    cVcuGenericPageImpl::setChildFactory(
        vcuGenericPageImpl::child_message_log,
        [](cVcuGenericPageImpl& body, cVcuGuiMainData& guiData, vcu::vcu_page_type,
           vcuGenericPageImpl::cChildSlot& slot) {
            // The device pages hide the panel's own bar: their buttons clear the log.
            auto* page =
                new cVcuDeviceLogger(&body, guiData, body, logWidgetImpl::layout_bar_hidden);
            slot.widget = page;
            slot.execute = [page](cVcuAction& action) { return page->executeAction(action); };
            slot.address = [page] { return &page->getPageContents(); };
        });
    cVcuGenericPageImpl::setChildFactory(
        vcuGenericPageImpl::child_file_logger,
        [](cVcuGenericPageImpl& body, cVcuGuiMainData& guiData, vcu::vcu_page_type,
           vcuGenericPageImpl::cChildSlot& slot) {
            auto* page = new qv3::cVcuFileLogger(&body, guiData, body);
            slot.widget = page;
            slot.execute = [page](cVcuAction& action) { return page->executeAction(action); };
            slot.address = [page] { return &page->getPageContents(); };
            slot.deviceFlags = [page](qv3::device::cDeviceFlags& flags) {
                return page->getDeviceFlags(flags);
            };
        });
}

}  // namespace vcuLoggingPages
