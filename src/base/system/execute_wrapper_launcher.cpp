// Child processes with pipes to their standard streams.
#include "base/system/execute_wrapper_launcher.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <iostream>
#include <thread>

namespace qv3
{

namespace
{

constexpr size_t readChunkSize = 256;

void closeDescriptor(int& descriptor)
{
    if (descriptor != -1) {
        ::close(descriptor);
        descriptor = -1;
    }
}

// Both ends close-on-exec: only the child's dup2 copies reach the executed program.
bool makePipe(int ends[2])
{
    return ::pipe2(ends, O_CLOEXEC) == 0;
}

// Runs in the forked child: only async-signal-safe calls from here on.
[[noreturn]] void runChild(int outputWrite, int inputRead, int errorWrite, int statusWrite,
                           char** arguments)
{
    // Move the three ends above the standard numbers first, so that no dup2 below can
    // overwrite an end that still has to be placed.
    const int output = ::fcntl(outputWrite, F_DUPFD_CLOEXEC, 3);
    const int input = ::fcntl(inputRead, F_DUPFD_CLOEXEC, 3);
    const int error = errorWrite == -1 ? output : ::fcntl(errorWrite, F_DUPFD_CLOEXEC, 3);
    if (output < 0 || input < 0 || error < 0 || ::dup2(input, 0) < 0 || ::dup2(output, 1) < 0 ||
        ::dup2(error, 2) < 0) {
        const int failure = errno;
        (void)!::write(statusWrite, &failure, sizeof failure);
        ::_exit(255);
    }
    ::execvp(arguments[0], arguments);
    const int failure = errno;
    (void)!::write(statusWrite, &failure, sizeof failure);
    ::_exit(255);
}

// Remaining milliseconds until `deadline` for poll, never negative.
int remainingMilliseconds(std::chrono::steady_clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    return left <= 0 ? 0 : static_cast<int>(left + 1);
}

}  // namespace

cExecuteWrapperLauncher::cExecuteWrapperLauncher() = default;

cExecuteWrapperLauncher::cExecuteWrapperLauncher(cExecuteWrapperVirtual& receiver)
    : callBack(&receiver)
{}

cExecuteWrapperLauncher::~cExecuteWrapperLauncher()
{
    // Fails only when no child is recorded, which is the end wanted here as well.
    static_cast<void>(processControl.killProcess());
    closePipes();
}

void cExecuteWrapperLauncher::createLauncher(cExecuteWrapperVirtual* receiver)
{
    callBack = receiver;
    closePipes();
    timeoutSeconds = 0;
    timeoutMicroseconds = 0;
    mergeStandardError = false;
}

void cExecuteWrapperLauncher::forgetPreviousChild()
{
    // A child left from an earlier launch is ended and reaped, never left as a zombie.
    if (!processControl.checkProcessTerminated())
        static_cast<void>(processControl.killProcess());  // the reap below tells the end
    processControl.reapProcess();
}

int cExecuteWrapperLauncher::launch(const std::string& commandLine)
{
    char** arguments = argumentVector.create(commandLine);
    closePipes();
    forgetPreviousChild();
    if (arguments[0] == nullptr || arguments[0][0] == '\0')
        return 3;

    int outputEnds[2] = {-1, -1};
    int inputEnds[2] = {-1, -1};
    int errorEnds[2] = {-1, -1};
    int statusEnds[2] = {-1, -1};
    auto closeAll = [&] {
        for (int* ends : {outputEnds, inputEnds, errorEnds, statusEnds}) {
            closeDescriptor(ends[0]);
            closeDescriptor(ends[1]);
        }
    };
    if (!makePipe(outputEnds) || !makePipe(inputEnds) ||
        (!mergeStandardError && !makePipe(errorEnds)) || !makePipe(statusEnds)) {
        closeAll();
        return 3;
    }

    const pid_t child = ::fork();
    if (child < 0) {
        closeAll();
        return 3;
    }
    if (child == 0)
        runChild(outputEnds[1], inputEnds[0], errorEnds[1], statusEnds[1], arguments);

    // The status pipe's write end closes on a successful exec: end of file there means
    // the program runs; an error number means it could not be executed.
    closeDescriptor(statusEnds[1]);
    int failure = 0;
    ssize_t got;
    do {
        got = ::read(statusEnds[0], &failure, sizeof failure);
    } while (got < 0 && errno == EINTR);
    if (got != 0) {
        processControl.processId = child;
        processControl.reapProcess();
        closeAll();
        return 3;
    }
    closeDescriptor(statusEnds[0]);

    processControl.processId = child;
    closeDescriptor(outputEnds[1]);
    closeDescriptor(inputEnds[0]);
    closeDescriptor(errorEnds[1]);
    outputPipe = outputEnds[0];
    inputPipe = inputEnds[1];
    errorPipe = errorEnds[0];
    return 0;
}

int cExecuteWrapperLauncher::waitForCompletion()
{
    output.clear();
    if (outputPipe == -1)
        return 0;

    const bool hasTimeout = timeoutSeconds != 0 || timeoutMicroseconds != 0;
    const auto timeout =
        std::chrono::seconds(timeoutSeconds > 0 ? timeoutSeconds : 0) +
        std::chrono::microseconds(timeoutMicroseconds > 0 ? timeoutMicroseconds : 0);
    bool outputOpen = true;
    bool errorOpen = !mergeStandardError && errorPipe != -1;
    int result = 0;
    char buffer[readChunkSize];

    // Both streams are read until both end: a child blocked on a full error pipe would
    // otherwise never finish its output.
    while (result == 0 && (outputOpen || errorOpen)) {
        pollfd watched[2];
        nfds_t count = 0;
        if (outputOpen)
            watched[count++] = {outputPipe, POLLIN, 0};
        if (errorOpen)
            watched[count++] = {errorPipe, POLLIN, 0};

        const auto deadline = std::chrono::steady_clock::now() + timeout;
        int ready;
        do {
            ready = ::poll(watched, count, hasTimeout ? remainingMilliseconds(deadline) : -1);
        } while (ready < 0 && errno == EINTR);
        if (ready < 0) {
            result = 3;
            break;
        }
        if (ready == 0) {
            result = 19;
            break;
        }

        for (nfds_t i = 0; i < count && result == 0; ++i) {
            if (watched[i].revents == 0)
                continue;
            const bool isOutput = watched[i].fd == outputPipe;
            ssize_t got;
            do {
                got = ::read(watched[i].fd, buffer, sizeof buffer);
            } while (got < 0 && errno == EINTR);
            if (got < 0) {
                result = 3;
                break;
            }
            if (got == 0) {
                (isOutput ? outputOpen : errorOpen) = false;
                continue;
            }
            const cQvString text(buffer, static_cast<int>(got));
            if (text.empty())
                continue;
            if (isOutput) {
                if (callBack != nullptr) {
                    callBack->executeWrapperVirtualStandardOutput(text);
                } else {
                    output += text;
                }
            } else if (callBack != nullptr) {
                callBack->executeWrapperVirtualStandardError(text);
            }
        }
    }

    if (result == 0) {
        // Both streams ended: the child has closed them and normally exits right now.
        if (!hasTimeout) {
            processControl.reapProcess();
        } else {
            const auto deadline = std::chrono::steady_clock::now() + timeout;
            while (!processControl.checkProcessTerminated()) {
                if (std::chrono::steady_clock::now() >= deadline) {
                    result = 19;
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    }

    if (processControl.checkProcessTerminated()) {
        closePipes();
        if (callBack != nullptr)
            callBack->executeWrapperVirtualProcessTerminated();
    }
    return result;
}

int cExecuteWrapperLauncher::sendCommand(std::string command)
{
    if (processControl.checkProcessTerminated() || inputPipe == -1)
        return 3;
    qvString::trim(command);
    qvString::replace_string_all(command, "\n", " ");
    qvString::replace_string_all(command, "\r", " ");
    command += '\n';

    // A child that closed its input would raise SIGPIPE, whose default ends this whole
    // program: block it for this thread and take back a SIGPIPE the write raised.
    sigset_t pipeSignal;
    sigset_t previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    const bool wasPending = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);

    bool written = true;
    size_t done = 0;
    while (done < command.size()) {
        const ssize_t count = ::write(inputPipe, command.data() + done, command.size() - done);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EPIPE && !wasPending) {
                const timespec noWait{0, 0};
                sigtimedwait(&pipeSignal, nullptr, &noWait);
            }
            written = false;
            break;
        }
        done += static_cast<size_t>(count);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return written ? 0 : 3;
}

void cExecuteWrapperLauncher::closePipes()
{
    closeDescriptor(outputPipe);
    closeDescriptor(inputPipe);
    closeDescriptor(errorPipe);
}

void cExecuteWrapperLauncher::createPipes(void** /*output*/, void** /*input*/, void** /*error*/) {}

void cExecuteWrapperLauncher::p() const
{
    pof(std::cout);
}

void cExecuteWrapperLauncher::pof(std::ostream& stream) const
{
    stream << "process id == " << processControl.processId << "\n";
    stream << "pipes == " << outputPipe << " " << inputPipe << " " << errorPipe << "\n";
    stream << "timeout == " << timeoutSeconds << " s " << timeoutMicroseconds << " us\n";
    stream << "merge standard error == " << (mergeStandardError ? "yes" : "no") << "\n";
    stream << "command line == " << argumentVector.commandLine << "\n";
    for (size_t i = 0; i < argumentVector.getArgumentCount(); ++i) {
        stream << "   argument " << i << " == " << argumentVector.argumentPointers[i] << "\n";
    }
    stream.flush();
}

}  // namespace qv3
