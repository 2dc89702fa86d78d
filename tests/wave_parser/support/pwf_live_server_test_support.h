// Test helpers for the PWF live file server: bounded waits, a writer whose server listens,
// raw requests and answers, and a scripted stand-in server on the loopback interface.
#pragma once

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/temporary_directory.h"
#include "wave_parser/pwf/database/pwf_qv_data_base.h"

namespace pwftest
{

using tMessageSocket = qv3::cDataBaseServerSocket<pwf_1::cPWFSerializer>;

// Waits until the condition holds, at most `seconds`; false when it never did.
inline bool waitUntil(const std::function<bool()>& condition, int seconds = 30)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        std::this_thread::yield();
    }
    return true;
}

// Waits until the database's server listens; its port, 0 when it never did.
inline std::uint64_t waitForServer(qv3::cQvPWFDataBase& db)
{
    if (!waitUntil([&db] { return db.server().checkIsListening(); }))
        return 0;
    return db.server().getPortIndex();
}

// The server address recorded in the file's first contents entry of kind 211, read by
// a database of its own (false when there is none).
inline bool recordedServer(const std::string& path, qv3::cQvPWFServerInformation& information)
{
    qv3::cQvPWFDataBase reader;
    // Opening may connect; the record is read from the contents afterwards.
    if (reader.openFileRead(path) != pwf_ok)
        return false;
    std::vector<pwf_1::cPWFFileRecord> records;
    reader.contents().getFileRecords(pwf_1::PWFFileContents::kind_server_information, records);
    return !records.empty() && reader.read(information, records.front()) == pwf_ok;
}

// Starts a request in the socket's buffer: code and creation stamp.
inline void startRequest(tMessageSocket& socket, std::uint64_t code, std::uint64_t stamp)
{
    socket.initDataTransmission();
    socket.buffer().serializeBasic(code);
    socket.buffer().serializeBasic(stamp);
}

// Sends the request built in the socket and receives the answer; its code, or -1 when
// no answer arrived.
inline std::int64_t exchange(tMessageSocket& socket)
{
    if (socket.transmit() != qv3::returnCode::ok ||
        socket.receive(true, true) != qv3::returnCode::ok || !socket.checkIsData())
        return -1;
    std::uint64_t code = 0;
    try {
        socket.buffer().deserializeBasic(code);
    } catch (const pwf_1::cPWFSerializerException&) {
        return -1;
    }
    return static_cast<std::int64_t>(code);
}

// A stand-in server on 127.0.0.1 (a port the system picks) that answers each request of
// one connection by the next step of its script, then closes. A step gets the request's
// code and stamp and fills the answer body (after the code it returns), or returns -1 to
// close the connection without answering.
class cScriptedServer
{
public:
    using tStep = std::function<std::int64_t(std::uint64_t code, std::uint64_t stamp,
                                             pwf_1::cPWFSerializer& answer)>;

    explicit cScriptedServer(std::vector<tStep> script) : mScript(std::move(script))
    {
        mListening.setTimeout(30);
        if (mListening.createServer(0, "127.0.0.1") != qv3::returnCode::ok)
            return;
        mThread = std::thread([this] { serve(); });
    }
    // Ends the conversation: wakes a wait for a connection (by connecting) and a wait
    // for a request (by shutting the connection down).
    ~cScriptedServer()
    {
        if (!mThread.joinable())
            return;
        mStopping = true;
        tMessageSocket knock;
        static_cast<void>(knock.connectToStreamSocket("127.0.0.1", port()));
        const int descriptor = mClientDescriptor.load();
        if (descriptor >= 0)
            ::shutdown(descriptor, SHUT_RDWR);
        mThread.join();
    }
    cScriptedServer(const cScriptedServer&) = delete;
    cScriptedServer& operator=(const cScriptedServer&) = delete;

    std::uint64_t port() const { return mListening.getPortIndex(); }
    // Requests answered or refused so far (read after the connection ended).
    const std::vector<std::uint64_t>& codes() const { return mCodes; }
    bool finished() const { return mFinished.load(); }

    // Answers an identity request with the stamp it carries (or another one).
    static tStep identity(std::int64_t delta = 0)
    {
        return [delta](std::uint64_t, std::uint64_t stamp, pwf_1::cPWFSerializer& answer) {
            answer.serializeBasic(static_cast<std::uint64_t>(stamp + delta));
            return std::int64_t(15);
        };
    }
    static tStep answerCodeOnly(std::int64_t code)
    {
        return [code](std::uint64_t, std::uint64_t, pwf_1::cPWFSerializer&) { return code; };
    }
    static tStep hangUp()
    {
        return
            [](std::uint64_t, std::uint64_t, pwf_1::cPWFSerializer&) { return std::int64_t(-1); };
    }

private:
    void serve()
    {
        int descriptor = -1;
        std::string address;
        std::uint64_t peerPort = 0;
        if (mListening.wait(descriptor, address, peerPort) != qv3::returnCode::ok) {
            mFinished = true;
            return;
        }
        tMessageSocket client;
        client.setSocketId(descriptor);
        client.setTimeout(30);
        mClientDescriptor = descriptor;
        for (const tStep& step : mScript) {
            if (mStopping)
                break;
            if (client.receive(true, true) != qv3::returnCode::ok || !client.checkIsData())
                break;
            std::uint64_t code = 0;
            std::uint64_t stamp = 0;
            client.buffer().deserializeBasic(code);
            client.buffer().deserializeBasic(stamp);
            mCodes.push_back(code);
            pwf_1::cPWFSerializer body;
            const std::int64_t answer = step(code, stamp, body);
            if (answer < 0)
                break;
            client.initDataTransmission();
            client.buffer().serializeBasic(static_cast<std::uint64_t>(answer));
            client.buffer().put(body.getBufferStart(), body.getBufferSize());
            if (client.transmit() != qv3::returnCode::ok)
                break;
        }
        mFinished = true;
    }

    std::vector<tStep> mScript;
    tMessageSocket mListening;
    std::thread mThread;
    std::vector<std::uint64_t> mCodes;
    std::atomic<bool> mFinished{false};
    std::atomic<bool> mStopping{false};
    std::atomic<int> mClientDescriptor{-1};
};

// A loopback port where nobody listens, for as long as the object lives: a socket bound to
// it (without address reuse, so nobody else can bind it) that never listens, so a connection
// attempt is refused at once. Port 0 when the system gave none.
class cRefusingPort
{
public:
    cRefusingPort() : mDescriptor(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (mDescriptor < 0 ||
            ::bind(mDescriptor, reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
            ::getsockname(mDescriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        mPort = ntohs(address.sin_port);
    }
    ~cRefusingPort()
    {
        if (mDescriptor >= 0)
            ::close(mDescriptor);
    }
    cRefusingPort(const cRefusingPort&) = delete;
    cRefusingPort& operator=(const cRefusingPort&) = delete;

    std::uint64_t port() const { return mPort; }

private:
    int mDescriptor;
    std::uint64_t mPort = 0;
};

// Points the file being written by `writer` at another server: the writer's own server
// stops (its address record is emptied in place) and the given address is written into
// the same record, which it must fit.
inline void redirectServerRecord(qv3::cQvPWFDataBase& writer, const std::string& ip,
                                 std::uint64_t port, const std::string& host)
{
    writer.shutDownServer(nullptr);
    writer.writeServerInfo(false, ip, port, host);
}

// Closes the file being written by `writer` with its server record naming `listener`,
// which listens on a loopback port of its own from before the close on: no other program
// can take that port meanwhile (the writer's own port is free for anyone once it closes).
// The listener's port, 0 when it could not listen or the close failed.
inline std::uint64_t closeNamingListener(qv3::cQvPWFDataBase& writer, tMessageSocket& listener)
{
    if (listener.createServer(0, "127.0.0.1") != qv3::returnCode::ok)
        return 0;
    const std::uint64_t port = listener.getPortIndex();
    redirectServerRecord(writer, "127.0.0.1", port, "localhost");
    return writer.closeFile() == pwf_ok ? port : 0;
}

}  // namespace pwftest
