// Child processes: argument vectors, output of both streams, time-outs, input lines,
// missing programs, and that every child is reaped.
#include "base/system/execute_wrapper_launcher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

namespace execute_wrapper_launcher_test
{

namespace
{

using qv3::cExecuteWrapperLauncher;
using qv3::returnCode;

std::vector<std::string> argumentsOf(char** arguments)
{
    std::vector<std::string> result;
    for (; *arguments != nullptr; ++arguments)
        result.emplace_back(*arguments);
    return result;
}

// True when `id` is no child of this process any more (reaped) and no process at all.
bool checkReaped(long long id)
{
    errno = 0;
    const bool noChild =
        ::waitpid(static_cast<pid_t>(id), nullptr, WNOHANG) == -1 && errno == ECHILD;
    errno = 0;
    const bool gone = ::kill(static_cast<pid_t>(id), 0) == -1 && errno == ESRCH;
    return noChild && gone;
}

// Command lines split into arguments at single blanks, with double-quoted groups joined.
TEST(ExecuteWrapperArgumentVector, SplitsCommandLines)
{
    struct cCase
    {
        const char* program;
        const char* line;
        std::vector<std::string> expected;
    };
    const cCase cases[] = {
        {"", "prog \"a b\" c", {"prog", "a b", "c"}},
        {"", "prog \"ab\"", {"prog", "\"ab\""}},
        {"", "a  b", {"a", "", "b"}},
        {"", "prog \"x y z\"", {"prog", "x y z"}},
        {"", "prog \"x y z", {"prog", "x y z"}},
        {"", "prog a\"b c\"d e", {"prog", "ab cd e"}},
        {"", "prog a\"b c\" e", {"prog", "ab c", "e"}},
        {"", "prog \"a  b\"", {"prog", "a  b"}},
        {"", "a\tb", {"a\tb"}},
        {"", "", {}},
        {"sh", "-c ls", {"sh", "-c", "ls"}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.line);
        qv3::cExecuteWrapperArgumentVector vector;
        char** arguments = vector.create(c.program, c.line);
        EXPECT_EQ(argumentsOf(arguments), c.expected);
        EXPECT_EQ(vector.getArgumentCount(), c.expected.size());
        EXPECT_EQ(arguments[c.expected.size()], nullptr);
    }
}

// A second create replaces everything the first one built.
TEST(ExecuteWrapperArgumentVector, SecondCreateReplacesFirst)
{
    qv3::cExecuteWrapperArgumentVector vector;
    vector.create("first \"joined words\" here");
    char** arguments = vector.create("second");
    EXPECT_EQ(argumentsOf(arguments), std::vector<std::string>{"second"});
    EXPECT_TRUE(vector.joinedArguments.empty());
    EXPECT_EQ(vector.commandLine, "second");
}

// What the waits and launches collect: output per stream and the end of the child.
class cRecordingReceiver : public qv3::cExecuteWrapperVirtual
{
public:
    void executeWrapperVirtualStandardOutput(const qv3::cQvString& text) override
    {
        standardOutput += text;
        ++outputChunks;
        maximumChunk = std::max(maximumChunk, text.size());
    }
    void executeWrapperVirtualStandardError(const qv3::cQvString& text) override
    {
        standardError += text;
    }
    void executeWrapperVirtualProcessTerminated() override { ++terminations; }

    std::string standardOutput;
    std::string standardError;
    int outputChunks = 0;
    size_t maximumChunk = 0;
    int terminations = 0;
};

// A child writing to both streams: merged they land in `output`; separated, the
// standard error goes to the call-back or is dropped; the child is always reaped.
TEST(ExecuteWrapperLauncher, CollectsBothStreams)
{
    const std::string command = "sh -c \"printf out; printf err >&2; printf more\"";
    struct cCase
    {
        const char* what;
        bool merge;
        bool withCallBack;
        int timeoutSeconds;  // 0: no limit
        std::string expectedOutput;
        std::string expectedCallBackOutput;
        std::string expectedCallBackError;
    };
    const cCase cases[] = {
        {"merged", true, false, 1, "outerrmore", "", ""},
        {"merged, no time-out", true, false, 0, "outerrmore", "", ""},
        {"separate, error dropped", false, false, 1, "outmore", "", ""},
        {"separate, call-back", false, true, 0, "", "outmore", "err"},
        {"merged, call-back", true, true, 1, "", "outerrmore", ""},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        cRecordingReceiver receiver;
        cExecuteWrapperLauncher launcher;
        if (c.withCallBack)
            launcher.createLauncher(&receiver);
        launcher.timeoutSeconds = c.timeoutSeconds;
        launcher.mergeStandardError = c.merge;
        ASSERT_EQ(launcher.launch(command), 0);
        const long long child = launcher.processControl.processId;
        EXPECT_GT(child, 0);
        EXPECT_EQ(launcher.errorPipe == -1, c.merge);
        EXPECT_EQ(launcher.waitForCompletion(), 0);
        EXPECT_EQ(launcher.output, c.expectedOutput);
        EXPECT_EQ(receiver.standardOutput, c.expectedCallBackOutput);
        EXPECT_EQ(receiver.standardError, c.expectedCallBackError);
        EXPECT_EQ(receiver.terminations, c.withCallBack ? 1 : 0);
        EXPECT_EQ(launcher.processControl.processId, -1);
        EXPECT_EQ(launcher.outputPipe, -1);
        EXPECT_EQ(launcher.inputPipe, -1);
        EXPECT_TRUE(checkReaped(child));
    }
}

// Large output on both streams at once is read completely, in chunks of 256 bytes,
// without the child blocking on a full pipe.
TEST(ExecuteWrapperLauncher, ReadsLargeOutputOfBothStreams)
{
    cRecordingReceiver receiver;
    cExecuteWrapperLauncher launcher(receiver);
    launcher.timeoutSeconds = 5;
    ASSERT_EQ(launcher.launch("sh -c \"head -c 200000 /dev/zero | tr \\\\000 e >&2; "
                              "head -c 100000 /dev/zero | tr \\\\000 o\""),
              0);
    EXPECT_EQ(launcher.waitForCompletion(), 0);
    EXPECT_EQ(receiver.standardError, std::string(200000, 'e'));
    EXPECT_EQ(receiver.standardOutput, std::string(100000, 'o'));
    EXPECT_EQ(receiver.maximumChunk, 256u);
    EXPECT_GE(receiver.outputChunks, 100000 / 256);
}

// The end of the standard error does not end the wait while the standard output
// still has data to come.
TEST(ExecuteWrapperLauncher, WaitsForBothStreamsToEnd)
{
    cExecuteWrapperLauncher launcher;
    launcher.timeoutSeconds = 5;
    ASSERT_EQ(launcher.launch("sh -c \"exec 2>&-; sleep 0.1; printf late\""), 0);
    EXPECT_EQ(launcher.waitForCompletion(), 0);
    EXPECT_EQ(launcher.output, "late");
}

// A child that stays silent past the time-out gives 19 and stays recorded with its
// pipes; killing it reaps it.
TEST(ExecuteWrapperLauncher, TimeOutKeepsChildUntilKilled)
{
    cExecuteWrapperLauncher launcher;
    launcher.timeoutSeconds = 0;
    launcher.timeoutMicroseconds = 50000;
    ASSERT_EQ(launcher.launch("sleep 30"), 0);
    const long long child = launcher.processControl.processId;
    EXPECT_EQ(launcher.waitForCompletion(), 19);
    EXPECT_EQ(launcher.processControl.processId, child);
    EXPECT_NE(launcher.outputPipe, -1);
    EXPECT_EQ(launcher.processControl.processStillRunning(), returnCode::ok);
    EXPECT_EQ(launcher.processControl.killProcess(), returnCode::ok);
    EXPECT_EQ(launcher.processControl.processStillRunning(), returnCode::failed);
    EXPECT_TRUE(checkReaped(child));
}

// A program that cannot be executed is reported by launch, leaving nothing behind.
TEST(ExecuteWrapperLauncher, MissingProgramFailsToLaunch)
{
    const char* lines[] = {"qv-no-such-program-here", "/nonexistent/folder/tool -x", "", " ",
                           "/dev/null"};
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        cExecuteWrapperLauncher launcher;
        EXPECT_EQ(launcher.launch(line), 3);
        EXPECT_EQ(launcher.processControl.processId, -1);
        EXPECT_EQ(launcher.outputPipe, -1);
        EXPECT_EQ(launcher.inputPipe, -1);
        EXPECT_EQ(launcher.errorPipe, -1);
        EXPECT_EQ(launcher.waitForCompletion(), 0);
        EXPECT_EQ(launcher.output, "");
    }
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1) << "a failed launch left a child";
    EXPECT_EQ(errno, ECHILD);
}

// A line sent to the child arrives trimmed, with its line ends turned into blanks and
// one line feed at the end.
TEST(ExecuteWrapperLauncher, SendsOneLine)
{
    struct cCase
    {
        const char* command;
        const char* expected;
    };
    const cCase cases[] = {
        {"run\nnow", "run now\n"},
        {"  run \n", "run\n"},
        {"a\r\nb", "a  b\n"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.command);
        cExecuteWrapperLauncher launcher;
        launcher.timeoutSeconds = 5;
        const std::string expected = c.expected;
        ASSERT_EQ(launcher.launch("head -c " + std::to_string(expected.size())), 0);
        EXPECT_EQ(launcher.sendCommand(c.command), 0);
        EXPECT_EQ(launcher.waitForCompletion(), 0);
        EXPECT_EQ(launcher.output, expected);
        EXPECT_EQ(launcher.sendCommand("again"), 3);
    }
    cExecuteWrapperLauncher idle;
    EXPECT_EQ(idle.sendCommand("nobody"), 3);
}

// Sets a signal to its default action for one test, so that an inherited "ignore"
// cannot hide a fault.
class cDefaultSignal
{
public:
    explicit cDefaultSignal(int signalNumber) : number(signalNumber)
    {
        previous = std::signal(number, SIG_DFL);
    }
    ~cDefaultSignal() { std::signal(number, previous); }

private:
    int number;
    void (*previous)(int);
};

// Writing to a child that closed its input fails with 3 instead of ending this
// process through SIGPIPE.
TEST(ExecuteWrapperLauncher, SendToClosedInputFails)
{
    cDefaultSignal pipeSignal(SIGPIPE);
    cExecuteWrapperLauncher launcher;
    launcher.timeoutMicroseconds = 200000;
    ASSERT_EQ(launcher.launch("sh -c \"exec 0<&-; echo ready; exec sleep 30\""), 0);
    EXPECT_EQ(launcher.waitForCompletion(), 19);
    EXPECT_EQ(launcher.output, "ready\n");
    EXPECT_EQ(launcher.sendCommand("anyone there"), 3);
    sigset_t pending;
    sigpending(&pending);
    EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
    EXPECT_EQ(launcher.processControl.killProcess(), returnCode::ok);
}

// An interrupted child stays recorded until it is seen to end, so it is reaped.
TEST(ExecuteWrapperLauncher, InterruptedChildIsReaped)
{
    cDefaultSignal interruptSignal(SIGINT);
    cExecuteWrapperLauncher launcher;
    launcher.timeoutSeconds = 5;
    ASSERT_EQ(launcher.launch("sleep 30"), 0);
    const long long child = launcher.processControl.processId;
    EXPECT_EQ(launcher.processControl.interruptProcess(), returnCode::ok);
    EXPECT_EQ(launcher.processControl.processId, child);
    EXPECT_EQ(launcher.waitForCompletion(), 0);
    EXPECT_EQ(launcher.processControl.processId, -1);
    EXPECT_TRUE(checkReaped(child));
}

// Destroying a launcher kills and reaps a child still running; a new launch does the
// same with the child of the previous one.
TEST(ExecuteWrapperLauncher, NoChildOutlivesItsRecord)
{
    long long first = -1;
    long long second = -1;
    {
        cExecuteWrapperLauncher launcher;
        ASSERT_EQ(launcher.launch("sleep 30"), 0);
        first = launcher.processControl.processId;
        ASSERT_EQ(launcher.launch("sleep 30"), 0);
        second = launcher.processControl.processId;
        EXPECT_TRUE(checkReaped(first));
    }
    EXPECT_TRUE(checkReaped(second));
}

// The pipes of one launcher are not inherited by the child of another.
TEST(ExecuteWrapperLauncher, PipesAreNotInherited)
{
    cExecuteWrapperLauncher holder;
    ASSERT_EQ(holder.launch("sleep 30"), 0);
    cExecuteWrapperLauncher lister;
    lister.timeoutSeconds = 5;
    ASSERT_EQ(lister.launch("ls -l /proc/self/fd"), 0);
    ASSERT_EQ(lister.waitForCompletion(), 0);
    // The lister's own standard streams are pipes too: the listing shows pipes at all.
    EXPECT_NE(lister.output.find("pipe:["), std::string::npos);
    for (int descriptor : {holder.outputPipe, holder.inputPipe, holder.errorPipe}) {
        struct stat status;
        ASSERT_EQ(::fstat(descriptor, &status), 0);
        const std::string name = "pipe:[" + std::to_string(status.st_ino) + "]";
        EXPECT_EQ(lister.output.find(name), std::string::npos) << name << " inherited";
    }
}

// Process control without a recorded child reports failure and changes nothing.
TEST(ExecuteWrapperProcessControl, NothingRecorded)
{
    qv3::cExecuteWrapperProcessControl control;
    EXPECT_EQ(control.killProcess(), returnCode::failed);
    EXPECT_EQ(control.interruptProcess(), returnCode::failed);
    EXPECT_EQ(control.processStillRunning(), returnCode::failed);
    EXPECT_TRUE(control.checkProcessTerminated());
    EXPECT_EQ(control.waitForChildProcess(), -1);
    EXPECT_TRUE(control.checkProcessTerminated(-1));
    EXPECT_EQ(control.killProcess(0), returnCode::failed);
    EXPECT_EQ(control.processId, -1);
}

}  // namespace

}  // namespace execute_wrapper_launcher_test
