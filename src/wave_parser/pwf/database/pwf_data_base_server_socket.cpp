// Message socket of the PWF live file server and its readers; instantiated for the PWF
// serializer and for the settings store's buffer.
#include "wave_parser/pwf/database/pwf_data_base_server_socket.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>

namespace qv3
{

namespace
{

// The two buffer kinds behind one set of names.
char* bufferData(pwf_1::cPWFSerializer& buffer)
{
    return reinterpret_cast<char*>(buffer.getBufferStart());
}
std::uint64_t bufferSize(const pwf_1::cPWFSerializer& buffer)
{
    return buffer.getBufferSize();
}
std::uint64_t bufferCapacity(const pwf_1::cPWFSerializer& buffer)
{
    return buffer.getAllocatedSize();
}
void bufferReserve(pwf_1::cPWFSerializer& buffer, std::uint64_t n)
{
    buffer.resizeBuffer(n);
}
void bufferAccept(pwf_1::cPWFSerializer& buffer, std::uint64_t n)
{
    buffer.acceptWrittenBytes(n);
}
void bufferCut(pwf_1::cPWFSerializer& buffer, std::uint64_t n)
{
    buffer.setBufferSize(n);
}
void bufferClear(pwf_1::cPWFSerializer& buffer)
{
    buffer.clear();
    buffer.clearErrorText();
}
void bufferPut(pwf_1::cPWFSerializer& buffer, const void* data, std::uint64_t n)
{
    buffer.put(data, n);
}
void bufferReadFrom(pwf_1::cPWFSerializer& buffer, std::uint64_t offset)
{
    if (buffer.getBufferPosition() < offset)
        buffer.advanceBuffer(offset - buffer.getBufferPosition());
}

char* bufferData(cDataBaseBuffer& buffer)
{
    return buffer.getData();
}
std::uint64_t bufferSize(const cDataBaseBuffer& buffer)
{
    return buffer.getSize();
}
std::uint64_t bufferCapacity(const cDataBaseBuffer& buffer)
{
    return buffer.getAllocatedSize();
}
void bufferReserve(cDataBaseBuffer& buffer, std::uint64_t n)
{
    buffer.resizeBuffer(n);
}
void bufferAccept(cDataBaseBuffer& buffer, std::uint64_t n)
{
    buffer.setSize(buffer.getSize() + n);
}
void bufferCut(cDataBaseBuffer& buffer, std::uint64_t n)
{
    buffer.setSize(n);
}
void bufferClear(cDataBaseBuffer& buffer)
{
    buffer.clear();
}
void bufferPut(cDataBaseBuffer& buffer, const void* data, std::uint64_t n)
{
    buffer.put(data, n);
}
void bufferReadFrom(cDataBaseBuffer& buffer, std::uint64_t offset)
{
    if (buffer.getReadOffset() < offset)
        buffer.skip(offset - buffer.getReadOffset());
}

std::uint64_t readWord(const char* bytes)
{
    std::uint64_t value = 0;
    for (unsigned i = 0; i < 8; ++i)
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    return value;
}

void writeWord(char* bytes, std::uint64_t value)
{
    for (unsigned i = 0; i < 8; ++i)
        bytes[i] = static_cast<char>(static_cast<unsigned char>(value >> (8 * i)));
}

std::int64_t nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Room asked for while no length is known (the header, a text line).
constexpr std::uint64_t smallReceive = 1024;
// Least room asked for once a data message's length is known.
constexpr std::uint64_t largeReceive = 64 * 1024;

}  // namespace

template <class BUFFER_T>
cDataBaseServerSocket<BUFFER_T>::cDataBaseServerSocket()
{
    mSocket.selectTimeout = {10, 0};
}

template <class BUFFER_T>
cDataBaseServerSocket<BUFFER_T>::~cDataBaseServerSocket()
{
    static_cast<void>(mSocket.closeSocket(false));  // always 0
}

template <class BUFFER_T>
std::int64_t cDataBaseServerSocket<BUFFER_T>::startDeadline() const
{
    const dataBaseSockets::cTimeValue& timeout = mSocket.selectTimeout;
    if (timeout.checkIsZero())
        return -1;
    return nowMs() + std::int64_t(timeout.seconds) * 1000 + timeout.microseconds / 1000;
}

template <class BUFFER_T>
int cDataBaseServerSocket<BUFFER_T>::waitFor(short events, std::int64_t deadlineMs) const
{
    pollfd entry{mSocket.socketDescriptor, events, 0};
    for (;;) {
        int limit = -1;
        if (deadlineMs >= 0) {
            const std::int64_t left = deadlineMs - nowMs();
            limit = left <= 0 ? 0 : left > INT_MAX ? INT_MAX : static_cast<int>(left);
        }
        const int rc = ::poll(&entry, 1, limit);
        if (rc > 0) {
            if ((entry.revents & POLLNVAL) != 0) {
                errno = EBADF;
                return -1;
            }
            // An error or a hang-up is reported by the receive or send that follows.
            return rc;
        }
        if (rc == 0) {
            if (deadlineMs >= 0 && deadlineMs - nowMs() > 0)
                continue;  // poll's limit was cut to INT_MAX
            return 0;
        }
        if (errno != EINTR)
            return -1;
    }
}

template <class BUFFER_T>
void cDataBaseServerSocket<BUFFER_T>::makeRoom(std::uint64_t minimumFree)
{
    const std::uint64_t size = bufferSize(mBuffer);
    const std::uint64_t capacity = bufferCapacity(mBuffer);
    if (capacity - size >= minimumFree)
        return;
    std::uint64_t wanted = size + minimumFree;
    if (mExpectedLength > size) {
        // Double with what arrived, but never beyond the announced end.
        const std::uint64_t doubled = size * 2;
        if (doubled > wanted)
            wanted = doubled;
        if (wanted > mExpectedLength)
            wanted = mExpectedLength;
    }
    bufferReserve(mBuffer, wanted);
}

template <class BUFFER_T>
returnCode cDataBaseServerSocket<BUFFER_T>::receiveSome(bool wait, std::int64_t deadlineMs,
                                                        std::uint64_t& count)
{
    count = 0;
    if (mSocket.socketDescriptor < 0)
        return returnCode::failed;
    bool mustWait = wait;
    for (;;) {
        if (mustWait) {
            const int ready = waitFor(POLLIN, deadlineMs);
            if (ready == 0) {
                mSocket.noclMsg("recv() timeout");
                return returnCode::timeout;
            }
            if (ready < 0) {
                mSocket.noclMsg("recv() failed");
                return returnCode::failed;
            }
        }
        const std::uint64_t size = bufferSize(mBuffer);
        std::uint64_t free = bufferCapacity(mBuffer) - size;
        if (free > INT_MAX)
            free = INT_MAX;
        const ssize_t n =
            ::recv(mSocket.socketDescriptor, bufferData(mBuffer) + size, free, MSG_DONTWAIT);
        if (n > 0) {
            bufferAccept(mBuffer, static_cast<std::uint64_t>(n));
            count = static_cast<std::uint64_t>(n);
            return returnCode::ok;
        }
        if (n == 0)
            return returnCode::ok;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            mustWait = true;
            continue;
        }
        mSocket.noclMsg("recv() failed");
        return returnCode::failed;
    }
}

template <class BUFFER_T>
typename cDataBaseServerSocket<BUFFER_T>::frame_state
cDataBaseServerSocket<BUFFER_T>::examineBuffer()
{
    using namespace dataBaseServerSocket;
    const std::uint64_t size = bufferSize(mBuffer);
    if (size < 8)
        return frame_state::incomplete;
    const char* bytes = bufferData(mBuffer);
    const std::uint64_t kind = readWord(bytes);
    if (kind == kind_shutdown) {
        mMessageKind = kind_shutdown;
        mExpectedLength = shutdownMessageSize;
        return frame_state::complete;
    }
    if (kind != kind_data) {
        mSocket.noclMsg("received bytes that are no message (kind " + std::to_string(kind) + ")");
        return frame_state::invalid;
    }
    if (size < headerSize)
        return frame_state::incomplete;
    const std::uint64_t length = readWord(bytes + 8);
    if (length < headerSize || length > mMaximumMessageLength) {
        mSocket.noclMsg("refused a message announcing " + std::to_string(length) + " bytes");
        mExpectedLength = 0;
        return frame_state::invalid;
    }
    mExpectedLength = length;
    if (size < length)
        return frame_state::incomplete;
    mMessageKind = kind_data;
    return frame_state::complete;
}

template <class BUFFER_T>
void cDataBaseServerSocket<BUFFER_T>::keepFollowing(std::uint64_t length)
{
    const std::uint64_t size = bufferSize(mBuffer);
    if (size <= length)
        return;
    mFollowing.insert(0, bufferData(mBuffer) + length, size - length);
    bufferCut(mBuffer, length);
}

template <class BUFFER_T>
returnCode cDataBaseServerSocket<BUFFER_T>::receive(bool wait, bool clear)
{
    using namespace dataBaseServerSocket;
    if (clear) {
        bufferClear(mBuffer);
        mExpectedLength = 0;
        mReceivedSize = 0;
        if (!mFollowing.empty()) {
            bufferPut(mBuffer, mFollowing.data(), mFollowing.size());
            mFollowing.clear();
        }
    }
    mMessageKind = kind_none;
    std::int64_t deadline = startDeadline();
    returnCode result = returnCode::ok;
    frame_state state = examineBuffer();
    while (state == frame_state::incomplete) {
        makeRoom(mExpectedLength != 0 ? largeReceive : smallReceive);
        std::uint64_t count = 0;
        result = receiveSome(wait, deadline, count);
        if (result == returnCode::ok && count == 0) {
            // The peer closed before the message was whole.
            mSocket.noclMsg("recv() failed : connection closed by the peer");
            result = returnCode::failed;
        }
        if (result != returnCode::ok)
            break;
        if (!mFlagDeadlinePerMessage)
            deadline = startDeadline();
        state = examineBuffer();
    }
    mReceivedSize = bufferSize(mBuffer);
    if (state == frame_state::invalid)
        result = returnCode::failed;
    if (result != returnCode::ok || state != frame_state::complete) {
        mMessageKind = mExpectedLength != 0 ? kind_file_error : kind_error;
        if (result == returnCode::ok)
            result = returnCode::failed;
        return result;
    }
    keepFollowing(mExpectedLength);
    if (mMessageKind == kind_data)
        bufferReadFrom(mBuffer, headerSize);
    return returnCode::ok;
}

template <class BUFFER_T>
bool cDataBaseServerSocket<BUFFER_T>::shiftBuffer()
{
    using namespace dataBaseServerSocket;
    while (mFollowing.size() >= 8) {
        const std::uint64_t kind = readWord(mFollowing.data());
        if (kind == kind_shutdown) {
            mFollowing.erase(0, shutdownMessageSize);
            mMessageKind = kind_shutdown;
            continue;
        }
        std::uint64_t length = 0;
        if (kind == kind_data && mFollowing.size() >= headerSize) {
            length = readWord(mFollowing.data() + 8);
            if (length < headerSize || length > mMaximumMessageLength)
                length = 0;
        }
        if (kind != kind_data || (mFollowing.size() >= headerSize && length == 0)) {
            mSocket.noclMsg("dropped bytes that are no message");
            mFollowing.clear();
            mMessageKind = kind_error;
            return false;
        }
        if (length == 0 || mFollowing.size() < length)
            return false;  // the rest arrives with the next receive
        bufferClear(mBuffer);
        bufferPut(mBuffer, mFollowing.data(), length);
        mReceivedSize = mFollowing.size();
        mFollowing.erase(0, length);
        mExpectedLength = length;
        mMessageKind = kind_data;
        bufferReadFrom(mBuffer, headerSize);
        return true;
    }
    return false;
}

template <class BUFFER_T>
void cDataBaseServerSocket<BUFFER_T>::initDataTransmission()
{
    bufferClear(mBuffer);
    char header[dataBaseServerSocket::headerSize];
    writeWord(header, dataBaseServerSocket::kind_data);
    writeWord(header + 8, 0);
    bufferPut(mBuffer, header, sizeof(header));
}

template <class BUFFER_T>
returnCode cDataBaseServerSocket<BUFFER_T>::sendBytes(const char* data, std::uint64_t count)
{
    mSocket.lastTransmissionError = dataBaseSockets::transmission_ok;
    if (mSocket.socketDescriptor < 0)
        return returnCode::failed;
    std::int64_t deadline = startDeadline();
    std::uint64_t sent = 0;
    while (sent < count) {
        const std::uint64_t left = count - sent;
        const ssize_t n =
            ::send(mSocket.socketDescriptor, data + sent,
                   left > INT_MAX ? std::uint64_t(INT_MAX) : left, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += static_cast<std::uint64_t>(n);
            if (!mFlagDeadlinePerMessage)
                deadline = startDeadline();
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const int ready = waitFor(POLLOUT, deadline);
            if (ready > 0)
                continue;
            if (ready == 0)
                errno = ETIMEDOUT;
        }
        mSocket.lastTransmissionError =
            n == 0 ? int(dataBaseSockets::transmission_other)
                   : dataBaseSockets::convert_errno_to_transmission_error(errno);
        mSocket.noclMsg("send() failed");
        return returnCode::failed;
    }
    return returnCode::ok;
}

template <class BUFFER_T>
returnCode cDataBaseServerSocket<BUFFER_T>::transmit()
{
    const std::uint64_t size = bufferSize(mBuffer);
    if (size >= dataBaseServerSocket::headerSize)
        writeWord(bufferData(mBuffer) + 8, size);
    return sendBytes(bufferData(mBuffer), size);
}

template <class BUFFER_T>
returnCode cDataBaseServerSocket<BUFFER_T>::sendShutdownCommand()
{
    bufferClear(mBuffer);
    char word[8];
    writeWord(word, dataBaseServerSocket::kind_shutdown);
    bufferPut(mBuffer, word, sizeof(word));
    return transmit();
}

template <class BUFFER_T>
returnCode cDataBaseServerSocket<BUFFER_T>::transmitText(const std::string& text)
{
    if (text.empty() || (text.back() != '\n' && text.back() != '\r'))
        return returnCode::failed;
    bufferClear(mBuffer);
    bufferPut(mBuffer, text.data(), text.size());
    return sendBytes(bufferData(mBuffer), bufferSize(mBuffer));
}

template <class BUFFER_T>
returnCode cDataBaseServerSocket<BUFFER_T>::receiveText(std::string& text, bool wait)
{
    bufferClear(mBuffer);
    text.clear();
    std::int64_t deadline = startDeadline();
    for (unsigned i = 0; i < dataBaseServerSocket::maximumTextReceives; ++i) {
        makeRoom(smallReceive);
        std::uint64_t count = 0;
        const returnCode result = receiveSome(wait, deadline, count);
        if (result != returnCode::ok) {
            mMessageKind = dataBaseServerSocket::kind_error;
            return result;
        }
        const std::uint64_t size = bufferSize(mBuffer);
        if (size == 0) {
            mMessageKind = dataBaseServerSocket::kind_error;
            return returnCode::failed;
        }
        if (!mFlagDeadlinePerMessage)
            deadline = startDeadline();
        const char* bytes = bufferData(mBuffer);
        std::uint64_t last = size;
        while (last > 0 && (bytes[last - 1] == ' ' || bytes[last - 1] == '\t'))
            --last;
        if (last > 0 && (bytes[last - 1] == '\n' || bytes[last - 1] == '\r'))
            break;
        if (count == 0)
            break;  // the peer closed: take what arrived
    }
    text.assign(bufferData(mBuffer), bufferSize(mBuffer));
    return returnCode::ok;
}

template <class BUFFER_T>
returnCode cDataBaseServerSocket<BUFFER_T>::closeSocket(bool shutdownFirst)
{
    mFollowing.clear();
    return mSocket.closeSocket(shutdownFirst);
}

template <class BUFFER_T>
returnCode cDataBaseServerSocket<BUFFER_T>::connectToStreamSocket(const std::string& host,
                                                                  std::uint64_t port)
{
    mFollowing.clear();
    mMessageKind = dataBaseServerSocket::kind_none;
    return mSocket.connectToStreamSocket(host, port);
}

template <class BUFFER_T>
void cDataBaseServerSocket<BUFFER_T>::setSocketId(int descriptor)
{
    static_cast<void>(mSocket.closeSocket(false));  // always 0
    mFollowing.clear();
    mMessageKind = dataBaseServerSocket::kind_none;
    mSocket.socketDescriptor = descriptor;
    if (descriptor >= 0)
        static_cast<void>(mSocket.setNonBlocking());  // every call waits with poll anyway
}

template <class BUFFER_T>
void cDataBaseServerSocket<BUFFER_T>::setTimeout(std::uint32_t seconds)
{
    mSocket.selectTimeout = {static_cast<int32_t>(seconds > INT32_MAX ? INT32_MAX : seconds), 0};
}

template <class BUFFER_T>
void cDataBaseServerSocket<BUFFER_T>::setTimeoutInMs(std::uint64_t milliseconds)
{
    const std::uint64_t seconds = milliseconds / 1000;
    mSocket.selectTimeout = {static_cast<int32_t>(seconds > INT32_MAX ? INT32_MAX : seconds),
                             static_cast<int32_t>((milliseconds % 1000) * 1000)};
}

template class cDataBaseServerSocket<pwf_1::cPWFSerializer>;
template class cDataBaseServerSocket<cDataBaseBuffer>;

}  // namespace qv3
