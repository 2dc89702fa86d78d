// Stand-ins for the live file server of a PWF file being written and for a reader's
// connection to it, until those are built: no server starts and nothing connects, so
// readers follow a growing file through the file itself.
#pragma once

#include <cstdint>
#include <string>

#include "base/qv_logger.h"
#include "base/qv_mutex.h"

namespace qv3
{

// Where a writer's live file server listens, as the file publishes it.
class cQvPWFServerInformation
{
public:
    void clear()
    {
        mIp.clear();
        mPort = 0;
        mHost.clear();
    }

    std::string mIp;
    std::uint64_t mPort = 0;
    std::string mHost;
};

// A reader's connection to a writer's server: never connected.
template <class SERIALIZER_T>
class cDataBaseServerSocket
{
public:
    bool checkIsConnected() const { return false; }
    void closeSocket() {}
};

// The server of a database writing a file, with the mutex that its operations take
// while it runs. Starting does nothing: the server stays stopped.
template <class DB_T>
class cDataBaseServer
{
public:
    cDataBaseServer() : mServerMutex("cDataBaseServer") {}

    // False: no server is started.
    bool startServer(std::uint64_t /*firstPort*/, std::uint64_t /*lastPort*/, cQvLogger* /*logger*/)
    {
        return false;
    }
    void shutDownServer(cQvLogger* /*logger*/) { mFlagStarted = false; }
    bool checkIsStarted() const { return mFlagStarted; }
    bool checkThreadIsRegistered() const { return false; }
    cQvMutex& getServerMutex() { return mServerMutex; }

private:
    cQvMutex mServerMutex;
    bool mFlagStarted = false;
};

}  // namespace qv3
