// The process id of a child and the operations that wait for, signal and test it.
// Base library.
#pragma once

#include <vector>

#include "base/core/return_code.h"

namespace qv3
{

// The forms without an argument work on the recorded child, which they forget only
// once it has been reaped, so its id can never name a later, unrelated process.
class cExecuteWrapperProcessControl
{
public:
    // SIGKILL to the recorded child, which is then reaped. returnCode::failed when none
    // is recorded or the signal fails.
    returnCode killProcess();
    // SIGINT to the recorded child. The child stays recorded, since it may ignore the
    // signal; a later wait, terminated test or kill reaps it.
    returnCode interruptProcess();
    // returnCode::ok while the recorded child exists (ended but not reaped included).
    returnCode processStillRunning();
    // True when no child is recorded or the recorded one has ended; an ended child is
    // reaped and forgotten. Never blocks.
    bool checkProcessTerminated();
    // Non-blocking wait for the recorded child: waitpid's result (the id when reaped,
    // 0 while it runs, -1 on error). A reaped child is forgotten.
    long long waitForChildProcess();

    // The same on any process id; they leave the recorded child alone.
    returnCode killProcess(long long id);
    returnCode interruptProcess(long long id);
    returnCode processStillRunning(long long id);
    bool checkProcessTerminated(long long id);
    long long waitForChildProcess(long long id);
    // Blocking wait (retried when a signal interrupts it): waitpid's result.
    long long waitForChildProcessToTerminate(long long id);
    // Waits for nothing; the list is empty.
    std::vector<long long> waitForChildProcesses();

    // Blocking wait for the recorded child, which is then forgotten.
    void reapProcess();

    long long processId = -1;
};

}  // namespace qv3
