// cVcuAction: the record in which every request and notification of the control
// application travels (pages, controller, worker queue, devices); device layer.
#pragma once

#include <cstdint>
#include <vector>

#include "control/records/device_property.h"
#include "control/actions/vcu_action_type.h"
#include "gui/widgets/base_widget/core/qv_action.h"

namespace qv3
{
class cDevice;
}

// The toolkit's command record (commandId holds the vcu::vcu_action_type code) with a
// device link and the properties a request concerns. Copied by value everywhere: copies
// are deep except for the two links, which are copied as links and never owned. Whoever
// queues a request with a device link keeps that device alive until it is answered.
class cVcuAction : public qv3::cQvAction
{
public:
    // Handled flag false, every list empty, both links empty.
    explicit cVcuAction(uint32_t code);
    // The same with one copy of `property` in the property list.
    cVcuAction(uint32_t code, const qv3::cDeviceProperty& property);

    // Rebuilds this action (code, arguments, links and properties reset first) as the
    // show request for a device-tree item: 53 system, 74 projects, 75 project, 196 crate,
    // 197 module, 198 channel, 199 second channel kind, 214 a measured value; code 0 for
    // any other property type. Indices go in widened from their unsigned 32-bit form.
    void fromProperty(const qv3::cDeviceProperty& property);
    // Replaces a request code by the code under which the controller passes it on (222
    // becomes 367, 13 becomes 78, ...); codes outside the table stay.
    void convertToFwdAction();
    // Show-details code (53/115, 196/304, 197/305, 198/306) to the show-settings
    // broadcast 313 to 316, or to the show-settings request 215 to 218; any other code
    // becomes 0.
    void convertToShowSettingsAction();
    void convertToShowSettingsCallbackAction();
    // The forwarded code of a request code; the code itself when it has none.
    static uint32_t getForwardedCode(uint32_t code);

    qv3::cDevice* device = nullptr;  // the device a worker request concerns
    uintptr_t secondReference = 0;   // carried along with the device link, unread here
    std::vector<qv3::cDeviceProperty> properties;
};
