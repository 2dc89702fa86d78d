// Message socket of the PWF live file server and its readers: one TCP connection with one
// message buffer and the framing of data messages, shutdown commands and text lines.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "base/core/return_code.h"
#include "settings/data_base_buffer.h"
#include "settings/data_base_sockets.h"
#include "wave_parser/pwf/format/pwf_serializer.h"

namespace qv3
{

namespace dataBaseServerSocket
{

// Kind of the last message received. 3 and 4 are also the first header word of the
// messages sent to a peer: never renumber.
enum message_kind_type : std::uint64_t
{
    kind_none = 0,        // nothing received yet
    kind_error = 1,       // a receive failed, or the bytes are no message
    kind_file_error = 2,  // a data message broken off before its announced length
    kind_data = 3,
    kind_shutdown = 4,
};

// A data message: kind (8 bytes), total length (8 bytes, header included), body.
constexpr std::uint64_t headerSize = 16;
constexpr std::uint64_t shutdownMessageSize = 8;
// Bound of the length a data message may announce unless set otherwise.
constexpr std::uint64_t defaultMaximumMessageLength = std::uint64_t(1) << 32;
// Receives of one text message before what arrived is taken without a line end.
constexpr unsigned maximumTextReceives = 20;

}  // namespace dataBaseServerSocket

// BUFFER_T is pwf_1::cPWFSerializer (the file server) or cDataBaseBuffer (text lines of
// the viewer's socket mode); both are instantiated once in the library.
//
// Framing, little-endian 64-bit words: kind 3, total length (16 header bytes included),
// then the body; a shutdown command is the word 4 alone. Text messages are raw bytes
// ending with "\n" or "\r", optionally followed by blanks.
//
// Bytes that arrive behind a complete message are kept apart (`shiftBuffer` takes them
// over one message at a time; the next `receive` starts with what is left), so neither
// building an answer in the buffer nor a message split over receives loses bytes.
// A data message announcing fewer than 16 or more than the maximum length
// (`setMaximumMessageLength`) is refused: the receive fails. The buffer grows with the
// bytes that arrive, never ahead of them to an announced length.
//
// Waits end after the time-out (10 s unless set; 0 waits without limit): per wait, or
// with `setDeadlinePerMessage` once for a whole message received or sent. Every receive
// and send is made without blocking, so a peer that trickles bytes cannot hold the
// caller beyond that deadline. One thread at a time; no lock of its own.
template <class BUFFER_T>
class cDataBaseServerSocket
{
public:
    cDataBaseServerSocket();
    // Closes the connection.
    ~cDataBaseServerSocket();
    cDataBaseServerSocket(const cDataBaseServerSocket&) = delete;
    cDataBaseServerSocket& operator=(const cDataBaseServerSocket&) = delete;

    // --- messages ---
    // Receives one message: data (complete with its announced length), or a shutdown
    // command. With clear set a new message starts (with the bytes kept from behind the
    // previous one); wait makes it wait for readable data before the first receive.
    // 0, 3 (failed: the peer closed, an error, bytes that are no message) or 19 (time-out);
    // on a failure the kind is 1, or 2 once part of an announced data message arrived.
    // A data message leaves the buffer's read position at its body.
    returnCode receive(bool wait, bool clear);
    // Writes the buffer size into the length field when the buffer holds more than 15
    // bytes and sends the whole buffer. 0 or 3.
    returnCode transmit();
    // Takes over the next complete data message from the bytes kept behind the current
    // one: true when there was one. Shutdown commands on the way are taken (kind 4) and
    // passed; an incomplete message stays kept for the next receive (false); bytes that
    // are no message are dropped (kind 1, false).
    bool shiftBuffer();
    // Clears the buffer, writes kind 4 and sends it.
    returnCode sendShutdownCommand();
    // 3 without sending for a text that is empty or does not end with "\n" or "\r".
    returnCode transmitText(const std::string& text);
    // Receives until the last non-blank byte is "\n" or "\r" (or after 20 receives); the
    // whole text, line end and blanks included. A failed receive: kind 1 and its code;
    // nothing received: kind 1 and 3.
    returnCode receiveText(std::string& text, bool wait);
    // Clears the buffer and writes the header of a data message (kind 3, length 0).
    void initDataTransmission();

    bool checkIsData() const { return mMessageKind == dataBaseServerSocket::kind_data; }
    bool checkIsShutdown() const { return mMessageKind == dataBaseServerSocket::kind_shutdown; }
    bool checkIsFileError() const { return mMessageKind == dataBaseServerSocket::kind_file_error; }
    bool checkIsError() const
    {
        return mMessageKind == dataBaseServerSocket::kind_error ||
               mMessageKind == dataBaseServerSocket::kind_file_error;
    }
    std::uint64_t getMessageKind() const { return mMessageKind; }
    std::uint64_t getExpectedLength() const { return mExpectedLength; }
    std::uint64_t getReceivedSize() const { return mReceivedSize; }
    // Bytes received behind the current message and not taken over yet.
    std::uint64_t getFollowingSize() const { return mFollowing.size(); }

    // --- the connection (forwarded to the socket wrapper) ---
    bool checkIsConnected() const { return mSocket.checkIsConnected(); }
    bool checkIsAlive() const { return mSocket.checkIsAlive(); }
    bool checkTransmissionFailed() const { return mSocket.checkTransmissionFailed(); }
    returnCode acceptOperator(int& descriptor, std::string& address, std::uint64_t& port)
    {
        return mSocket.acceptOperator(descriptor, address, port);
    }
    returnCode wait(int& descriptor, std::string& address, std::uint64_t& port)
    {
        return mSocket.wait(descriptor, address, port);
    }
    // Also forgets the bytes kept behind the last message.
    returnCode closeSocket(bool shutdownFirst);
    returnCode createServer(std::uint64_t port) { return mSocket.startServer(port); }
    returnCode createServer(std::uint64_t firstPort, std::uint64_t lastPort)
    {
        return mSocket.startServer(firstPort, lastPort);
    }
    // Listens on one numeric address only ("127.0.0.1", "::1").
    returnCode createServer(std::uint64_t port, const std::string& bindAddress)
    {
        return mSocket.startServer(port, bindAddress);
    }
    returnCode createServer(std::uint64_t firstPort, std::uint64_t lastPort,
                            const std::string& bindAddress)
    {
        return mSocket.startServer(firstPort, lastPort, bindAddress);
    }
    returnCode getAdresses(std::set<std::string>& hardwareAddresses,
                           std::set<std::string>& ipAddresses, std::set<std::string>& interfaces,
                           std::set<std::string>& fourth)
    {
        return mSocket.getAdresses(hardwareAddresses, ipAddresses, interfaces, fourth);
    }
    // Waits at most the time-out for the connection.
    returnCode connectToStreamSocket(const std::string& host, std::uint64_t port);
    void setLoggerCallBack(cQvLoggerCallBack* receiver) { mSocket.setLoggerCallBack(receiver); }
    void setMaxLevel(unsigned level) { mSocket.setMaxLevel(level); }
    // The port a server socket is bound to; 0 otherwise.
    std::uint64_t getPortIndex() const { return mSocket.serverPort; }
    int getSocketId() const { return mSocket.socketDescriptor; }
    // Takes over a descriptor (an accepted connection), closing the one held; the
    // descriptor is made non-blocking.
    void setSocketId(int descriptor);
    void setTimeout(std::uint32_t seconds);
    void setTimeoutInMs(std::uint64_t milliseconds);
    const dataBaseSockets::cTimeValue& getTimeout() const { return mSocket.selectTimeout; }
    void setDeadlinePerMessage(bool flag) { mFlagDeadlinePerMessage = flag; }
    void setMaximumMessageLength(std::uint64_t bytes) { mMaximumMessageLength = bytes; }
    std::uint64_t getMaximumMessageLength() const { return mMaximumMessageLength; }
    BUFFER_T& buffer() { return mBuffer; }
    const BUFFER_T& buffer() const { return mBuffer; }
    cDataBaseSockets& socket() { return mSocket; }

private:
    // What the buffer holds: a whole message, the start of one, or no message.
    enum class frame_state
    {
        complete,
        incomplete,
        invalid,
    };

    frame_state examineBuffer();
    // One receive into the free space behind the data; 0 with count 0 when the peer
    // closed.
    returnCode receiveSome(bool wait, std::int64_t deadlineMs, std::uint64_t& count);
    // Makes room for the bytes to come: towards the announced length, growing with what
    // arrived, never all of an announced length at once.
    void makeRoom(std::uint64_t minimumFree);
    // Moves the bytes behind the complete message (of `length` bytes) aside.
    void keepFollowing(std::uint64_t length);
    returnCode sendBytes(const char* data, std::uint64_t count);
    // Milliseconds on the monotonic clock at which the current wait (or message) ends;
    // -1 for no limit.
    std::int64_t startDeadline() const;
    // poll() for the events until the deadline: > 0 ready, 0 time-out, < 0 error.
    int waitFor(short events, std::int64_t deadlineMs) const;

    cDataBaseSockets mSocket;
    BUFFER_T mBuffer;
    std::uint64_t mMessageKind = dataBaseServerSocket::kind_none;
    std::uint64_t mExpectedLength = 0;
    std::uint64_t mReceivedSize = 0;
    std::uint64_t mMaximumMessageLength = dataBaseServerSocket::defaultMaximumMessageLength;
    std::string mFollowing;
    bool mFlagDeadlinePerMessage = false;
};

extern template class cDataBaseServerSocket<pwf_1::cPWFSerializer>;
extern template class cDataBaseServerSocket<cDataBaseBuffer>;

}  // namespace qv3
