// Starts an external program as a child process with pipes to its standard streams,
// collects its output with a time-out and feeds it lines. Base library.
#pragma once

#include <iosfwd>
#include <string>

#include "base/system/execute_wrapper_argument_vector.h"
#include "base/system/execute_wrapper_process_control.h"
#include "base/system/execute_wrapper_virtual.h"
#include "base/text/qv_string.h"

namespace qv3
{

// A launcher and its child belong to the thread that uses them. Every child it starts
// is reaped (by a wait, a kill, the next launch or the destructor), and its pipes are
// close-on-exec, so other children never inherit them.
class cExecuteWrapperLauncher
{
public:
    cExecuteWrapperLauncher();
    explicit cExecuteWrapperLauncher(cExecuteWrapperVirtual& callBack);
    cExecuteWrapperLauncher(const cExecuteWrapperLauncher&) = delete;
    cExecuteWrapperLauncher& operator=(const cExecuteWrapperLauncher&) = delete;
    // Kills and reaps a child that is still recorded, then closes the pipes.
    ~cExecuteWrapperLauncher();

    // Sets the call-back (null for none), closes open pipes and clears the time-out and
    // the merge flag.
    void createLauncher(cExecuteWrapperVirtual* callBack);

    // Starts the command line's program, searched along PATH. 0 when the program runs;
    // 3 when the line names no program, a pipe or the child cannot be made, or the
    // program cannot be executed (nothing stays open or recorded then). A child of an
    // earlier launch still recorded is killed and reaped first.
    int launch(const std::string& commandLine);

    // Reads the child's output until both streams end, then reaps the child. Each wait
    // for output is bounded by the time-out (none when both parts are 0). Returns 0
    // when the streams ended and the child was reaped, 19 (timeout) when output or the
    // child's end did not come in time (the child then stays recorded with its pipes),
    // 3 when waiting or reading failed. Without a call-back the standard output is
    // collected in `output` and the standard error dropped.
    int waitForCompletion();

    // Writes the command, trimmed, line ends replaced by blanks, with one line feed to
    // the child's standard input. 3 when no child runs or the write fails (a child that
    // closed its input included: that never raises SIGPIPE in this process).
    int sendCommand(std::string command);

    void closePipes();
    // Does nothing.
    void createPipes(void** output, void** input, void** error);

    // Diagnosis only: the child, descriptors, settings and arguments.
    void p() const;
    void pof(std::ostream& stream) const;

    cExecuteWrapperProcessControl processControl;
    cExecuteWrapperArgumentVector argumentVector;
    cExecuteWrapperVirtual* callBack = nullptr;
    int outputPipe = -1;  // read end of the child's standard output
    int inputPipe = -1;   // write end of the child's standard input
    int errorPipe = -1;   // read end of the child's standard error; -1 when merged
    int timeoutSeconds = 0;
    int timeoutMicroseconds = 0;
    bool mergeStandardError = false;
    cQvString output;

private:
    void forgetPreviousChild();
};

}  // namespace qv3
