// cVcuVirtual: the call-back interface through which pages, the controller and devices
// hand actions to their owner; device layer.
#pragma once

#include <cstdint>

class cVcuAction;

// Implemented by every page, dialog body, the notebook and the main controller.
class cVcuVirtual
{
public:
    // Handles the action or passes it up the owner chain; true when it was handled.
    // GUI thread only.
    virtual bool vcuVirtualCallBack(cVcuAction& action) = 0;
    // A result or message from another thread (a device thread, the worker queue, a
    // scanner); devices pass request number 0. May run on any thread, possibly while the
    // sender holds its device mutex: implementations copy the action into an inbox and
    // return, never calling back into the sender. The default drops it.
    virtual void vcuVirtualCallBackFromThread(unsigned requestNumber, cVcuAction& action);
    // Builds a bare action of the code and hands it to vcuVirtualCallBack; its result.
    // Implementers that override the virtual form bring this one back with a using
    // declaration.
    bool vcuVirtualCallBack(uint32_t code);

protected:
    cVcuVirtual() = default;
    cVcuVirtual(const cVcuVirtual&) = default;
    cVcuVirtual& operator=(const cVcuVirtual&) = default;
    // Implementers are destroyed as their own type, never through this interface.
    ~cVcuVirtual() = default;
};
