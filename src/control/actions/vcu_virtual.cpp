// The call-back interface of the control application.
#include "control/actions/vcu_virtual.h"

#include "control/actions/vcu_action.h"

void cVcuVirtual::vcuVirtualCallBackFromThread(unsigned /*requestNumber*/, cVcuAction& /*action*/)
{}

bool cVcuVirtual::vcuVirtualCallBack(uint32_t code)
{
    cVcuAction action(code);
    return vcuVirtualCallBack(action);
}
