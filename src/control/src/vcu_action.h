// cVcuAction: the record in which every request and notification of the control
// application travels (pages, controller, worker queue, devices); device layer.
#pragma once

#include <cstdint>
#include <vector>

#include "control/src/device_property.h"
#include "control/src/vcu_action_type.h"
#include "gui/widgets/base_widget/qv_action.h"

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

    qv3::cDevice* device = nullptr;  // the device a worker request concerns
    uintptr_t secondReference = 0;   // carried along with the device link, unread here
    std::vector<qv3::cDeviceProperty> properties;
};
