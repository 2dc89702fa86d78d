// Live file server of a PWF file being written: the server a database holds, its thread
// that accepts readers on the loopback interface and answers their requests, and the
// connection record of one reader (portable waveform file format).
#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <ostream>
#include <string>

#include "base/threads/qv_condition.h"
#include "base/logging/qv_logger.h"
#include "base/threads/qv_mutex.h"
#include "base/threads/qv_scoped_lock.h"
#include "base/threads/qv_thread.h"
#include "wave_parser/pwf/database/pwf_data_base_server_socket.h"

namespace qv3
{

template <class BASE_T, class CLIENT_T, class BUFFER_T>
class cDataBaseServer;

namespace dataBaseServer
{

// The server listens here only: readers run on the writer's machine, and nobody on the
// network may read the file's values through it.
constexpr const char* listenAddressIpV4 = "127.0.0.1";
constexpr const char* listenAddressIpV6 = "::1";
// Readers served at once; further connections are accepted and closed at once.
constexpr std::size_t maximumNumberOfClients = 16;
// A request carries a few integers; a longer announced message closes its connection.
constexpr std::uint64_t maximumRequestLength = 64 * 1024;
// Time-out of one request received or one answer sent, seconds.
constexpr std::uint32_t clientTimeOut = 10;

// The message socket of one accepted connection.
template <class BUFFER_T>
class cDataBaseServerClient : public cDataBaseServerSocket<BUFFER_T>
{};

// The server thread ("cDataBaseServerImpl"). It registers with its server, listens on
// 127.0.0.1 (and ::1 on the same port) at the first free port of the server's range,
// lets the server publish the address, then waits with poll() on its wake-up pipe, the
// listening sockets and at most 16 connections, answering one message at a time. It
// ends when asked to stop (requestThreadStop and wakeUp), when its server detaches it or
// when a listening socket reports an error; it closes every socket it opened.
//
// The registration lock guards the server pointer (null once detached) and the server's
// running-thread pointer; the thread holds it around every call into the server, which
// takes its server mutex inside: always registration lock first, then server mutex.
template <class SERVER_T, class CLIENT_T, class BUFFER_T>
class cDataBaseServerImpl : public cQvThread
{
public:
    explicit cDataBaseServerImpl(SERVER_T* server);
    // The run must have been joined (the server does that before destroying it).
    ~cDataBaseServerImpl() override;
    cDataBaseServerImpl(const cDataBaseServerImpl&) = delete;
    cDataBaseServerImpl& operator=(const cDataBaseServerImpl&) = delete;

    void executeThread() override { run(); }
    void run();
    // Serves until stopped; false when it ended because of an error of a listening socket.
    bool runMainLoop(cDataBaseServerSocket<BUFFER_T>& listeningSocket, bool trace,
                     std::ostream& traceStream);
    // One readable connection: receives a message and answers every complete request in
    // it. False when the connection is to be closed (failed receive or send).
    bool handleRequest(cDataBaseServerSocket<BUFFER_T>& listeningSocket, CLIENT_T& client,
                       bool trace, std::ostream& traceStream);
    // Takes the registration lock and lets the server answer; nothing (false) once
    // detached.
    bool handleServerRequest(CLIENT_T& client, bool& answerReady, bool trace,
                             std::ostream& traceStream);
    // Under the registration lock: tells the server the thread listens on the port.
    void signalServerIsRunning(std::uint64_t port);
    // Closes every connection and the listening sockets; on the server thread only.
    void shutDownServerSocket();
    // Sets the server's running-thread pointer (expects the registration lock held).
    void setPtrFlagBaseIsAlive(cDataBaseServerImpl* thread);

    // Called by the server (any thread). Detaching makes the thread stop calling into the
    // server; the wake-up interrupts its wait.
    void detachServer();
    void wakeUp();
    // Waits until the run registered with its server or ended.
    void waitForRegistration();
    // Waits until the run listens (its address published) or ended.
    void waitForStartup();

    // Fields of the server, read under the registration lock and the server mutex;
    // getTimeOut is 1 while the thread is not registered.
    std::uint32_t getTimeOut();
    std::uint64_t getFirstPortIndex();
    std::uint64_t getLastPortIndex();
    std::uint64_t getPortIndex();
    std::string getLogFilePath();

    // Connections held now; any thread.
    std::size_t getNumberOfClients() const { return mClientCount.load(); }

private:
    // Binds the listening sockets; the port, 0 when none could be bound.
    std::uint64_t createServerSockets(bool trace, std::ostream& traceStream);
    void acceptConnection(cDataBaseServerSocket<BUFFER_T>& listeningSocket, bool trace,
                          std::ostream& traceStream);
    void closeClient(typename std::list<CLIENT_T>::iterator client, bool trace,
                     std::ostream& traceStream);
    void configureSocket(cDataBaseServerSocket<BUFFER_T>& socket);

    SERVER_T* mServer;
    cQvMutex mRegistrationLock;
    cQvCondition mRegistrationCondition;
    bool mFlagRegistered = false;   // guarded by mRegistrationLock
    bool mFlagRunEnded = false;     // guarded by mRegistrationLock
    bool mFlagStartupDone = false;  // listening, or given up; guarded by mRegistrationLock
    std::list<CLIENT_T> mClients;
    std::atomic<std::size_t> mClientCount{0};
    cDataBaseServerSocket<BUFFER_T> mListeningSocket;
    cDataBaseServerSocket<BUFFER_T> mListeningSocketIpV6;
    int mWakePipe[2] = {-1, -1};
    // The receiver and level of the database's logger, for the thread's sockets.
    cQvLoggerCallBack* mLogReceiver = nullptr;
    unsigned mLogLevel = 6;
};

}  // namespace dataBaseServer

// The server of a database (BASE_T) writing a file. BASE_T answers the requests
// (`handleServerRequest`) and publishes the address (`signalServerIsRunning`).
// Started by the database after it created a file, shut down before it opens another,
// after it closed its file and when it is destroyed. started and listening are read
// without a lock by the database's operations, which take the server mutex while the
// server is started; nobody shuts the server down while holding that mutex.
template <class BASE_T, class CLIENT_T, class BUFFER_T>
class cDataBaseServer
{
public:
    using tThread = dataBaseServer::cDataBaseServerImpl<cDataBaseServer, CLIENT_T, BUFFER_T>;

    explicit cDataBaseServer(BASE_T& base);
    // Shuts the server down (without a logger) and destroys the thread object.
    ~cDataBaseServer();
    cDataBaseServer(const cDataBaseServer&) = delete;
    cDataBaseServer& operator=(const cDataBaseServer&) = delete;

    // Starts the thread and waits until it listens (its address is then in the file) or
    // found no free port: firstPort 0 keeps the range (2117 to 32117 unless changed);
    // otherwise first, last and port become firstPort, and a lastPort above the last port
    // widens the range. False when already started or the thread cannot be created.
    // Never call it while holding the server mutex.
    [[nodiscard]] bool startServer(std::uint64_t firstPort, std::uint64_t lastPort,
                                   cQvLogger* logger);
    // Detaches, wakes and joins the thread (never while holding the server mutex); the
    // logger, when given, gets the level-7 line. True.
    bool shutDownServer(cQvLogger* logger);
    // On the server thread, under the registration lock: listening, the port, and the
    // database publishes the address; under the server mutex.
    void signalServerIsRunning(std::uint64_t port);
    // On the server thread, under the registration lock: the database answers under the
    // server mutex.
    void handleServerRequest(CLIENT_T& socket, bool& answerReady, bool trace,
                             std::ostream& traceStream);

    bool checkIsStarted() const { return mFlagStarted.load(); }
    bool checkIsListening() const { return mFlagListening.load(); }
    // A thread runs and has registered.
    bool checkThreadIsRegistered() const { return mRunningThread.load() != nullptr; }
    cQvMutex& getServerMutex() { return mServerMutex; }

    // Unlocked field access; the thread reads them through its getters.
    std::uint64_t getFirstPortIndex() const { return mFirstPort; }
    std::uint64_t getLastPortIndex() const { return mLastPort; }
    std::uint64_t getPortIndex() const { return mPort.load(); }
    const std::string& getAddress() const { return mAddress; }
    const std::string& getHost() const { return mHost; }
    const std::string& getLogFilePath() const { return mLogFilePath; }
    std::uint32_t getSelectTimeOut() const { return mSelectTimeOut; }
    // A file that receives the thread's trace lines (empty: no trace); read when the
    // thread starts, so set it while the server is stopped.
    void setLogFilePath(const std::string& path) { mLogFilePath = path; }
    cQvLoggerCallBack* getLogReceiver() const { return mLogReceiver; }
    unsigned getLogLevel() const { return mLogLevel; }
    // Connections the thread holds now (for listings and tests).
    std::size_t getNumberOfClients() const;

private:
    friend tThread;

    BASE_T& mBase;
    std::atomic<tThread*> mRunningThread{nullptr};
    std::uint64_t mFirstPort = 2117;
    std::uint64_t mLastPort = 32117;
    std::atomic<std::uint64_t> mPort{2117};
    std::string mAddress = "localhost";
    std::string mHost = "localhost";
    std::string mLogFilePath;
    std::atomic<bool> mFlagStarted{false};
    std::atomic<bool> mFlagListening{false};
    std::unique_ptr<tThread> mThread;
    cQvMutex mServerMutex;
    // Seconds the thread waits for an event before it looks again; 0 waits without limit.
    std::uint32_t mSelectTimeOut = 3600;
    cQvLoggerCallBack* mLogReceiver = nullptr;
    unsigned mLogLevel = 6;
};

}  // namespace qv3
