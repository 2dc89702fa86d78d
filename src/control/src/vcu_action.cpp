// The action record of the control application.
#include "control/src/vcu_action.h"

cVcuAction::cVcuAction(uint32_t code) : qv3::cQvAction(code) {}

cVcuAction::cVcuAction(uint32_t code, const qv3::cDeviceProperty& property)
    : qv3::cQvAction(code), properties{property}
{}
