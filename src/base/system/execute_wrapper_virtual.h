// Receiver of a child process's output, called by cExecuteWrapperLauncher on the
// thread that waits for the child. Base library.
#pragma once

#include "base/text/qv_string.h"

namespace qv3
{

class cExecuteWrapperVirtual
{
public:
    virtual ~cExecuteWrapperVirtual() = default;
    // A chunk of the standard output (of both streams when they are merged).
    virtual void executeWrapperVirtualStandardOutput(const cQvString& text) = 0;
    // A chunk of the standard error.
    virtual void executeWrapperVirtualStandardError(const cQvString& text) = 0;
    // Not called by the launcher.
    virtual void executeWrapperVirtualStatusMessage(const cQvString& /*text*/) {}
    // The child has ended and been reaped, and the pipes are closed.
    virtual void executeWrapperVirtualProcessTerminated() = 0;
};

}  // namespace qv3
