// The call-back interface of the control application.
#include "control/src/vcu_virtual.h"

void cVcuVirtual::vcuVirtualCallBackFromThread(unsigned /*requestNumber*/, cVcuAction& /*action*/)
{}
