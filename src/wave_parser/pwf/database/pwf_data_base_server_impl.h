// Definitions of the PWF live file server's templates; included where the server is
// instantiated for the system's database (pwf_data_base_server_instance.cpp).
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <fstream>
#include <vector>

#include "base/time/date_and_time.h"
#include "wave_parser/pwf/database/pwf_data_base_server.h"

namespace qv3
{

namespace dataBaseServer
{

// One trace line; the lines of the thread's own steps begin with the local time.
inline void traceLine(bool trace, std::ostream& stream, const std::string& text)
{
    if (trace)
        stream << getCurrentTimeAndDate() << text << std::endl;
}

// --- thread ---

template <class SERVER_T, class CLIENT_T, class BUFFER_T>
cDataBaseServerImpl<SERVER_T, CLIENT_T, BUFFER_T>::cDataBaseServerImpl(SERVER_T* server)
    : cQvThread("cDataBaseServerImpl"), mServer(server),
      mRegistrationLock("cDataBaseServerImpl::run")
{
    if (::pipe2(mWakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        mWakePipe[0] = mWakePipe[1] = -1;
    if (server != nullptr) {
        mLogReceiver = server->getLogReceiver();
        mLogLevel = server->getLogLevel();
    }
}

template <class SERVER_T, class CLIENT_T, class BUFFER_T>
cDataBaseServerImpl<SERVER_T, CLIENT_T, BUFFER_T>::~cDataBaseServerImpl()
{
    // A run still going would be cancelled by the base; the server joins it first.
    joinThread();
    for (int& fd : mWakePipe)
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
}

template <class SERVER_T, class CLIENT_T, class BUFFER_T>
void cDataBaseServerImpl<SERVER_T, CLIENT_T, BUFFER_T>::configureSocket(
    cDataBaseServerSocket<BUFFER_T>& socket)
{
    socket.setLoggerCallBack(mLogReceiver);
    socket.setMaxLevel(mLogLevel);
}

template <class SERVER_T, class CLIENT_T, class BUFFER_T>
void cDataBaseServerImpl<SERVER_T, CLIENT_T, BUFFER_T>::setPtrFlagBaseIsAlive(
    cDataBaseServerImpl* thread)
{
    if (mServer == nullptr)
        return;
    cQvScopedLock lock(mServer->getServerMutex());
    mServer->mRunningThread.store(thread);
}

template <class SERVER_T, class CLIENT_T, class BUFFER_T>
void cDataBaseServerImpl<SERVER_T, CLIENT_T, BUFFER_T>::detachServer()
{
    cQvScopedLock lock(mRegistrationLock);
    mServer = nullptr;
}

template <class SERVER_T, class CLIENT_T, class BUFFER_T>
void cDataBaseServerImpl<SERVER_T, CLIENT_T, BUFFER_T>::wakeUp()
{
    if (mWakePipe[1] < 0)
        return;
    const char byte = 1;
    // A full pipe already holds a wake-up.
    static_cast<void>(::write(mWakePipe[1], &byte, 1));
}

template <class SERVER_T, class CLIENT_T, class BUFFER_T>
void cDataBaseServerImpl<SERVER_T, CLIENT_T, BUFFER_T>::waitForRegistration()
{
    cQvScopedLock lock(mRegistrationLock);
    while (!mFlagRegistered && !mFlagRunEnded)
        mRegistrationCondition.waitForCondition(lock);
}

template <class SERVER_T, class CLIENT_T, class BUFFER_T>
void cDataBaseServerImpl<SERVER_T, CLIENT_T, BUFFER_T>::waitForStartup()
{
    cQvScopedLock lock(mRegistrationLock);
    while (!mFlagStartupDone && !mFlagRunEnded)
        mRegistrationCondition.waitForCondition(lock);
}

template <class SERVER_T, class CLIENT_T, class BUFFER_T>
std::uint32_t cDataBaseServerImpl<SERVER_T, CLIENT_T, BUFFER_T>::getTimeOut()
{
    cQvScopedLock lock(mRegistrationLock);
    if (mServer == nullptr || mServer->mRunningThread.load() != this)
        return 1;
    cQvScopedLock serverLock(mServer->getServerMutex());
    return mServer->getSelectTimeOut();
}

template <class SERVER_T, class CLIENT_T, class BUFFER_T>
std::uint64_t cDataBaseServerImpl<SERVER_T, CLIENT_T, BUFFER_T>::getFirstPortIndex()
{
    cQvScopedLock lock(mRegistrationLock);
    if (mServer == nullptr)
        return 0;
    cQvScopedLock serverLock(mServer->getServerMutex());
    return mServer->getFirstPortIndex();
}

template <class SERVER_T, class CLIENT_T, class BUFFER_T>
std::uint64_t cDataBaseServerImpl<SERVER_T, CLIENT_T, BUFFER_T>::getLastPortIndex()
{
    cQvScopedLock lock(mRegistrationLock);
    if (mServer == nullptr)
        return 0;
    cQvScopedLock serverLock(mServer->getServerMutex());
    return mServer->getLastPortIndex();
}

template <class SERVER_T, class CLIENT_T, class BUFFER_T>
std::uint64_t cDataBaseServerImpl<SERVER_T, CLIENT_T, BUFFER_T>::getPortIndex()
{
    cQvScopedLock lock(mRegistrationLock);
    if (mServer == nullptr)
        return 0;
    cQvScopedLock serverLock(mServer->getServerMutex());
    return mServer->getPortIndex();
}

template <class SERVER_T, class CLIENT_T, class BUFFER_T>
std::string cDataBaseServerImpl<SERVER_T, CLIENT_T, BUFFER_T>::getLogFilePath()
{
    cQvScopedLock lock(mRegistrationLock);
    if (mServer == nullptr)
        return std::string();
    cQvScopedLock serverLock(mServer->getServerMutex());
    return mServer->getLogFilePath();
}

template <class SERVER_T, class CLIENT_T, class BUFFER_T>
void cDataBaseServerImpl<SERVER_T, CLIENT_T, BUFFER_T>::signalServerIsRunning(std::uint64_t port)
{
    cQvScopedLock lock(mRegistrationLock);
    if (mServer != nullptr && !checkThreadStopRequested())
        mServer->signalServerIsRunning(port);
}

template <class SERVER_T, class CLIENT_T, class BUFFER_T>
bool cDataBaseServerImpl<SERVER_T, CLIENT_T, BUFFER_T>::handleServerRequest(
    CLIENT_T& client, bool& answerReady, bool trace, std::ostream& traceStream)
{
    cQvScopedLock lock(mRegistrationLock);
    if (mServer == nullptr)
        return false;
    mServer->handleServerRequest(client, answerReady, trace, traceStream);
    return true;
}

template <class SERVER_T, class CLIENT_T, class BUFFER_T>
std::uint64_t
cDataBaseServerImpl<SERVER_T, CLIENT_T, BUFFER_T>::createServerSockets(bool trace,
                                                                       std::ostream& traceStream)
{
    configureSocket(mListeningSocket);
    configureSocket(mListeningSocketIpV6);
    std::uint64_t port = getPortIndex();
    returnCode result = returnCode::failed;
    if (port != 0) {
        traceLine(trace, traceStream, " : creating server on port #" + std::to_string(port));
        result = mListeningSocket.createServer(port, listenAddressIpV4);
    } else {
        const std::uint64_t first = getFirstPortIndex();
        const std::uint64_t last = getLastPortIndex();
        traceLine(trace, traceStream,
                  " : creating server on port #" + std::to_string(first) + " - #" +
                      std::to_string(last));
        // A stop request ends the search between two ports.
        for (std::uint64_t candidate = first; candidate <= last && !checkThreadStopRequested();
             ++candidate) {
            result = mListeningSocket.createServer(candidate, listenAddressIpV4);
            if (result == returnCode::ok || candidate == last)
                break;
        }
    }
    if (result != returnCode::ok)
        return 0;
    port = mListeningSocket.getPortIndex();
    // The IPv6 loopback on the same port, where the machine has one; readers use the
    // IPv4 address the file names, so a failure here changes nothing for them.
    if (mListeningSocketIpV6.createServer(port, listenAddressIpV6) != returnCode::ok)
        traceLine(trace, traceStream, " : no server on ::1");
    return port;
}

template <class SERVER_T, class CLIENT_T, class BUFFER_T>
void cDataBaseServerImpl<SERVER_T, CLIENT_T, BUFFER_T>::run()
{
    {
        cQvScopedLock lock(mRegistrationLock);
        setPtrFlagBaseIsAlive(this);
        mFlagRegistered = true;
        mRegistrationCondition.notifyOne();
    }
    std::ofstream file;
    const std::string path = getLogFilePath();
    if (!path.empty())
        file.open(path, std::ios::out | std::ios::trunc);
    const bool trace = file.is_open();
    std::ostream& traceStream = file;

    mClients.clear();
    mClientCount.store(0);
    std::uint64_t port = 0;
    if (!checkThreadStopRequested())
        port = createServerSockets(trace, traceStream);
    if (port == 0)
        traceLine(trace, traceStream, " : failed to create server");
    else
        traceLine(trace, traceStream, " : created server on port #" + std::to_string(port));
    if (port != 0)
        signalServerIsRunning(port);
    {
        cQvScopedLock lock(mRegistrationLock);
        mFlagStartupDone = true;
        mRegistrationCondition.notifyOne();
    }
    if (port != 0)
        runMainLoop(mListeningSocket, trace, traceStream);
    traceLine(trace, traceStream, " : Shutting server down");
    shutDownServerSocket();
    cQvScopedLock lock(mRegistrationLock);
    setPtrFlagBaseIsAlive(nullptr);
    mFlagRunEnded = true;
    mRegistrationCondition.notifyOne();
}

template <class SERVER_T, class CLIENT_T, class BUFFER_T>
void cDataBaseServerImpl<SERVER_T, CLIENT_T, BUFFER_T>::shutDownServerSocket()
{
    mClients.clear();  // each connection closes itself
    mClientCount.store(0);
    static_cast<void>(mListeningSocket.closeSocket(false));  // always 0
    static_cast<void>(mListeningSocketIpV6.closeSocket(false));
}

template <class SERVER_T, class CLIENT_T, class BUFFER_T>
void cDataBaseServerImpl<SERVER_T, CLIENT_T, BUFFER_T>::closeClient(
    typename std::list<CLIENT_T>::iterator client, bool trace, std::ostream& traceStream)
{
    traceLine(trace, traceStream, " : closing socket " + std::to_string(client->getSocketId()));
    mClients.erase(client);
    mClientCount.store(mClients.size());
}

template <class SERVER_T, class CLIENT_T, class BUFFER_T>
void cDataBaseServerImpl<SERVER_T, CLIENT_T, BUFFER_T>::acceptConnection(
    cDataBaseServerSocket<BUFFER_T>& listeningSocket, bool trace, std::ostream& traceStream)
{
    int descriptor = -1;
    std::string address;
    std::uint64_t port = 0;
    if (listeningSocket.acceptOperator(descriptor, address, port) != returnCode::ok)
        return;
    if (mClients.size() >= maximumNumberOfClients) {
        // Closed at once, so the reader's identity check fails quickly and it reads the
        // file alone.
        ::close(descriptor);
        traceLine(trace, traceStream, " : refused connection from " + address + " (too many)");
        return;
    }
    CLIENT_T& client = mClients.emplace_back();
    mClientCount.store(mClients.size());
    configureSocket(client);
    client.setSocketId(descriptor);
    client.setTimeout(clientTimeOut);
    client.setDeadlinePerMessage(true);
    client.setMaximumMessageLength(maximumRequestLength);
    traceLine(trace, traceStream,
              " : connected to " + address + ", port #" + std::to_string(port) +
                  ", file_descriptor = " + std::to_string(descriptor));
}

template <class SERVER_T, class CLIENT_T, class BUFFER_T>
bool cDataBaseServerImpl<SERVER_T, CLIENT_T, BUFFER_T>::runMainLoop(
    cDataBaseServerSocket<BUFFER_T>& listeningSocket, bool trace, std::ostream& traceStream)
{
    {
        cQvScopedLock lock(mRegistrationLock);
        if (mServer == nullptr || mServer->mRunningThread.load() != this)
            return true;
    }
    const std::uint32_t timeOut = getTimeOut();
    const int limit = timeOut == 0               ? -1
                      : timeOut > INT_MAX / 1000 ? INT_MAX
                                                 : static_cast<int>(timeOut) * 1000;
    std::vector<pollfd> entries;
    std::vector<typename std::list<CLIENT_T>::iterator> polled;
    for (;;) {
        if (checkThreadStopRequested())
            return true;
        entries.clear();
        polled.clear();
        entries.push_back({mWakePipe[0], POLLIN, 0});
        entries.push_back({listeningSocket.getSocketId(), POLLIN, 0});
        entries.push_back({mListeningSocketIpV6.getSocketId(), POLLIN, 0});
        for (auto it = mClients.begin(); it != mClients.end(); ++it) {
            entries.push_back({it->getSocketId(), POLLIN, 0});
            polled.push_back(it);
        }
        traceLine(trace, traceStream,
                  " : Listening to main socket and " + std::to_string(mClients.size()) +
                      " clients");
        traceLine(trace, traceStream, " : timeout == " + std::to_string(timeOut));
        // poll() ignores the entries of closed sockets (-1).
        const int ready = ::poll(entries.data(), entries.size(), limit);
        if (ready < 0 && errno == EINTR)
            continue;
        {
            cQvScopedLock lock(mRegistrationLock);
            if (mServer == nullptr)
                return true;
        }
        if (checkThreadStopRequested())
            return true;
        if (ready < 0) {
            traceLine(trace, traceStream, " : poll() failed");
            return false;
        }
        if (ready == 0) {
            traceLine(trace, traceStream, " : timeout occurred ");
            continue;
        }
        traceLine(trace, traceStream, " : connection occurred ");
        if ((entries[0].revents & POLLIN) != 0) {
            char bytes[64];
            while (::read(mWakePipe[0], bytes, sizeof(bytes)) > 0) {
            }
        }
        for (std::size_t i = 1; i <= 2; ++i) {
            const short events = entries[i].revents;
            if ((events & (POLLERR | POLLNVAL)) != 0) {
                traceLine(trace, traceStream, " : error occurred on server socket ");
                return false;
            }
            if ((events & POLLIN) != 0)
                acceptConnection(i == 1 ? listeningSocket : mListeningSocketIpV6, trace,
                                 traceStream);
        }
        for (std::size_t k = 0; k < polled.size(); ++k) {
            const short events = entries[k + 3].revents;
            const auto client = polled[k];
            if ((events & POLLIN) != 0) {
                traceLine(trace, traceStream,
                          " : request on socket " + std::to_string(client->getSocketId()));
                if (!handleRequest(listeningSocket, *client, trace, traceStream))
                    closeClient(client, trace, traceStream);
            } else if ((events & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
                closeClient(client, trace, traceStream);
            }
            if (checkThreadStopRequested())
                return true;
        }
    }
}

template <class SERVER_T, class CLIENT_T, class BUFFER_T>
bool cDataBaseServerImpl<SERVER_T, CLIENT_T, BUFFER_T>::handleRequest(
    cDataBaseServerSocket<BUFFER_T>& /*listeningSocket*/, CLIENT_T& client, bool trace,
    std::ostream& traceStream)
{
    // A reader that closed its end, a time-out or bytes that are no message end here.
    if (client.receive(true, true) != returnCode::ok)
        return false;
    for (;;) {
        if (client.checkIsData()) {
            bool answerReady = false;
            if (!handleServerRequest(client, answerReady, trace, traceStream))
                return true;  // detached: the thread stops
            // A reader that does not take its answer in time loses its connection: a
            // half-sent answer would garble every later one.
            if (answerReady && client.transmit() != returnCode::ok)
                return false;
        }
        // A client's shutdown command is passed over: only the owner stops the server.
        if (!client.shiftBuffer())
            break;
    }
    return !client.checkIsError();
}

// --- server ---

}  // namespace dataBaseServer

template <class BASE_T, class CLIENT_T, class BUFFER_T>
cDataBaseServer<BASE_T, CLIENT_T, BUFFER_T>::cDataBaseServer(BASE_T& base)
    : mBase(base), mServerMutex("cDataBaseServer")
{}

template <class BASE_T, class CLIENT_T, class BUFFER_T>
cDataBaseServer<BASE_T, CLIENT_T, BUFFER_T>::~cDataBaseServer()
{
    shutDownServer(nullptr);
    mThread.reset();
}

template <class BASE_T, class CLIENT_T, class BUFFER_T>
bool cDataBaseServer<BASE_T, CLIENT_T, BUFFER_T>::startServer(std::uint64_t firstPort,
                                                              std::uint64_t lastPort,
                                                              cQvLogger* logger)
{
    if (mFlagStarted.load())
        return false;
    if (logger != nullptr) {
        logger->noclMsg(
            "cDataBaseServer<BASE_T, CLIENT_T, BUFFER_T>::startServer : Starting server.");
        mLogReceiver = logger->getLoggerCallBack();
        mLogLevel = logger->getMaxLevel();
    }
    mPort.store(0);
    if (firstPort != 0) {
        mFirstPort = mLastPort = firstPort;
        mPort.store(firstPort);
        if (lastPort > mLastPort) {
            mLastPort = lastPort;
            mPort.store(0);
        }
    }
    // Readers connect over the loopback interface only.
    mAddress = dataBaseServer::listenAddressIpV4;
    mHost = "localhost";
    mThread = std::make_unique<tThread>(this);
    mFlagStarted.store(true);
    if (!mThread->createThread()) {
        mFlagStarted.store(false);
        mThread.reset();
        if (logger != nullptr)
            logger->errorMsg("The pwf file server could not be started.");
        return false;
    }
    // A reader that opens the file from now on finds the server in it.
    mThread->waitForStartup();
    return true;
}

template <class BASE_T, class CLIENT_T, class BUFFER_T>
bool cDataBaseServer<BASE_T, CLIENT_T, BUFFER_T>::shutDownServer(cQvLogger* logger)
{
    if (!mFlagStarted.load() || !mThread)
        return true;
    mThread->waitForRegistration();
    if (mRunningThread.load() != nullptr && logger != nullptr)
        logger->noclMsg(
            "cDataBaseServer<BASE_T, CLIENT_T, BUFFER_T>::shutDownServer : Shutting down server.");
    mThread->detachServer();
    mThread->requestThreadStop();
    mThread->wakeUp();
    mThread->joinThread();
    mPort.store(0);
    mAddress.clear();
    mHost.clear();
    mFlagListening.store(false);
    mRunningThread.store(nullptr);
    mFlagStarted.store(false);
    return true;
}

template <class BASE_T, class CLIENT_T, class BUFFER_T>
void cDataBaseServer<BASE_T, CLIENT_T, BUFFER_T>::signalServerIsRunning(std::uint64_t port)
{
    cQvScopedLock lock(mServerMutex);
    mFlagListening.store(true);
    mPort.store(port);
    mBase.signalServerIsRunning(mAddress, port, mHost);
}

template <class BASE_T, class CLIENT_T, class BUFFER_T>
void cDataBaseServer<BASE_T, CLIENT_T, BUFFER_T>::handleServerRequest(CLIENT_T& socket,
                                                                      bool& answerReady, bool trace,
                                                                      std::ostream& traceStream)
{
    cQvScopedLock lock(mServerMutex);
    mBase.handleServerRequest(socket, answerReady, trace, traceStream);
}

template <class BASE_T, class CLIENT_T, class BUFFER_T>
std::size_t cDataBaseServer<BASE_T, CLIENT_T, BUFFER_T>::getNumberOfClients() const
{
    return mThread ? mThread->getNumberOfClients() : 0;
}

}  // namespace qv3
