// PWF message socket: data messages split over receives or several in one receive,
// messages announcing impossible lengths, a peer that closes or falls silent, shutdown
// commands, text lines over both buffer kinds, and the time-out settings.
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "../../support/pwf_live_server_test_support.h"
#include "wave_parser/pwf/database/pwf_data_base_server_socket.h"

namespace pwf_data_base_server_socket_test
{

using qv3::cDataBaseBuffer;
using qv3::cDataBaseServerSocket;
using qv3::returnCode;
namespace message = qv3::dataBaseServerSocket;

namespace
{

std::string word(std::uint64_t value)
{
    std::string bytes(8, '\0');
    for (unsigned i = 0; i < 8; ++i)
        bytes[i] = static_cast<char>(value >> (8 * i));
    return bytes;
}

// A data message with the given body bytes and its true length.
std::string dataMessage(const std::string& body)
{
    return word(3) + word(16 + body.size()) + body;
}

// The body of the data message held by the socket, from its read position.
std::string bodyOf(cDataBaseServerSocket<pwf_1::cPWFSerializer>& socket)
{
    const pwf_1::cPWFSerializer& buffer = socket.buffer();
    return std::string(reinterpret_cast<const char*>(buffer.getBufferPositionPointer()),
                       buffer.getRemainingSize());
}

// A message socket on one end of a connected pair; the test writes raw bytes to the other.
template <class BUFFER_T>
struct tPair
{
    tPair()
    {
        int ends[2] = {-1, -1};
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
        socket.setSocketId(ends[0]);
        peer = ends[1];
        socket.setTimeout(30);
    }
    ~tPair()
    {
        if (peer >= 0)
            ::close(peer);
    }
    void send(const std::string& bytes) const
    {
        ASSERT_EQ(::send(peer, bytes.data(), bytes.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(bytes.size()));
    }
    // Everything the socket has sent so far (waits for the first bytes).
    std::string receiveAll(std::size_t count) const
    {
        std::string bytes;
        char block[4096];
        while (bytes.size() < count) {
            const ssize_t n = ::recv(peer, block, sizeof(block), 0);
            if (n <= 0)
                break;
            bytes.append(block, static_cast<std::size_t>(n));
        }
        return bytes;
    }
    // Bytes sent to the socket and not taken yet.
    int pendingBytes() const
    {
        int pending = 0;
        return ::ioctl(socket.getSocketId(), FIONREAD, &pending) == 0 ? pending : -1;
    }
    // Waits (bounded) until the socket has taken every byte sent to it.
    bool waitUntilTaken() const
    {
        return pwftest::waitUntil([this] { return pendingBytes() == 0; });
    }

    cDataBaseServerSocket<BUFFER_T> socket;
    int peer = -1;
};

}  // namespace

// Messages arriving whole, in parts or together: each is handed on complete, with the
// bytes behind it kept for the next one.
TEST(PWFMessageSocket, Framing)
{
    const std::string first = dataMessage("first message body");
    const std::string second = dataMessage("second");
    struct tCase
    {
        const char* what;
        std::vector<std::string> parts;   // sent one by one, each after the last was taken
        std::vector<std::string> bodies;  // one receive, then shiftBuffer for the others
        bool shiftAfter;                  // what the last shiftBuffer answers
        std::uint64_t kindAfter;
        std::string next;  // the body the next receive completes ("" for none)
    };
    const std::vector<tCase> cases{
        {"12 bytes then the rest",
         {first.substr(0, 12), first.substr(12)},
         {"first message body"},
         false,
         message::kind_data,
         ""},
        {"header byte by byte",
         {first.substr(0, 5), first.substr(5, 6), first.substr(11, 5), first.substr(16)},
         {"first message body"},
         false,
         message::kind_data,
         ""},
        {"two messages in one receive",
         {first + second},
         {"first message body", "second"},
         false,
         message::kind_data,
         ""},
        {"a message then 20 bytes",
         {first + second.substr(0, 20)},
         {"first message body"},
         false,
         message::kind_data,
         "second"},
        {"a message then a shutdown",
         {first + word(4)},
         {"first message body"},
         false,
         message::kind_shutdown,
         ""},
        {"shutdown between two messages",
         {first + word(4) + second},
         {"first message body", "second"},
         false,
         message::kind_data,
         ""},
        {"an empty body", {dataMessage("")}, {""}, false, message::kind_data, ""},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.what);
        tPair<pwf_1::cPWFSerializer> pair;
        std::thread writer([&pair, &c] {
            for (const std::string& part : c.parts) {
                pair.send(part);
                if (!pair.waitUntilTaken())
                    return;
            }
        });
        ASSERT_EQ(pair.socket.receive(true, true), returnCode::ok);
        writer.join();
        ASSERT_TRUE(pair.socket.checkIsData());
        EXPECT_EQ(bodyOf(pair.socket), c.bodies[0]);
        EXPECT_EQ(pair.socket.getExpectedLength(), 16 + c.bodies[0].size());
        for (std::size_t i = 1; i < c.bodies.size(); ++i) {
            ASSERT_TRUE(pair.socket.shiftBuffer());
            EXPECT_EQ(bodyOf(pair.socket), c.bodies[i]);
        }
        EXPECT_EQ(pair.socket.shiftBuffer(), c.shiftAfter);
        EXPECT_EQ(pair.socket.getMessageKind(), c.kindAfter);
        if (!c.next.empty()) {
            // The 20 bytes kept are the start of the next message, not lost.
            pair.send(second.substr(20));
            ASSERT_EQ(pair.socket.receive(true, true), returnCode::ok);
            EXPECT_EQ(bodyOf(pair.socket), c.next);
        }
        EXPECT_EQ(pair.socket.getFollowingSize(), 0u);
    }
}

// A shutdown command alone, and a message of several megabytes that takes many receives.
TEST(PWFMessageSocket, ShutdownAndLargeMessage)
{
    tPair<pwf_1::cPWFSerializer> pair;
    pair.send(word(4));
    ASSERT_EQ(pair.socket.receive(true, true), returnCode::ok);
    EXPECT_TRUE(pair.socket.checkIsShutdown());
    EXPECT_FALSE(pair.socket.checkIsData());

    std::string body(6 << 20, '\0');
    for (std::size_t i = 0; i < body.size(); ++i)
        body[i] = static_cast<char>(i * 7 + i / 251);
    const std::string large = dataMessage(body);
    std::thread writer([&pair, &large] { pair.send(large); });
    ASSERT_EQ(pair.socket.receive(true, true), returnCode::ok);
    writer.join();
    ASSERT_TRUE(pair.socket.checkIsData());
    EXPECT_TRUE(bodyOf(pair.socket) == body);
    // The buffer grew with the bytes, not far beyond the message.
    EXPECT_LE(pair.socket.buffer().getAllocatedSize(), 2 * large.size());
}

// Announced lengths below the header or beyond the limit, another kind word, a peer that
// closes in the middle and one that falls silent: the receive fails with the kind set.
TEST(PWFMessageSocket, BrokenMessages)
{
    struct tCase
    {
        const char* what;
        std::string bytes;
        bool closeAfter;
        returnCode result;
        std::uint64_t kind;
    };
    const std::vector<tCase> cases{
        {"length 0", word(3) + word(0) + "abc", false, returnCode::failed, message::kind_error},
        {"length 15", word(3) + word(15) + "abc", false, returnCode::failed, message::kind_error},
        {"length 2^40", word(3) + word(std::uint64_t(1) << 40) + "abc", false, returnCode::failed,
         message::kind_error},
        {"length above the limit", word(3) + word(1025), false, returnCode::failed,
         message::kind_error},
        {"kind 7", word(7) + word(20) + "abcd", false, returnCode::failed, message::kind_error},
        {"peer closes before the header", word(3).substr(0, 5), true, returnCode::failed,
         message::kind_error},
        {"peer closes inside the body", word(3) + word(100) + "abc", true, returnCode::failed,
         message::kind_file_error},
        {"peer falls silent", word(3) + word(100) + "abc", false, returnCode::timeout,
         message::kind_file_error},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.what);
        tPair<pwf_1::cPWFSerializer> pair;
        pair.socket.setMaximumMessageLength(1024);
        pair.socket.setTimeoutInMs(200);
        pair.send(c.bytes);
        if (c.closeAfter) {
            ::close(pair.peer);
            pair.peer = -1;
        }
        EXPECT_EQ(pair.socket.receive(true, true), c.result);
        EXPECT_EQ(pair.socket.getMessageKind(), c.kind);
        EXPECT_TRUE(pair.socket.checkIsError());
        // Nothing like the announced length was reserved.
        EXPECT_LT(pair.socket.buffer().getAllocatedSize(), 4096u);
    }
}

// transmit fills in the length; the shutdown command is the word 4 alone.
TEST(PWFMessageSocket, TransmitsFramedMessages)
{
    tPair<pwf_1::cPWFSerializer> pair;
    pair.socket.initDataTransmission();
    pair.socket.buffer().serializeBasic(std::uint64_t(15));
    ASSERT_EQ(pair.socket.transmit(), returnCode::ok);
    const std::string expected = word(3) + word(18) + std::string("\x05\x0f", 2);
    EXPECT_EQ(pair.receiveAll(expected.size()), expected);
    ASSERT_EQ(pair.socket.sendShutdownCommand(), returnCode::ok);
    EXPECT_EQ(pair.receiveAll(8), word(4));

    // Sending on a connection the peer closed fails and says why.
    ::close(pair.peer);
    pair.peer = -1;
    pair.socket.initDataTransmission();
    EXPECT_EQ(pair.socket.transmit(), returnCode::failed);
    EXPECT_TRUE(pair.socket.checkTransmissionFailed());
}

// Text lines over both buffer kinds: a line end, blanks behind it, a text without line
// end taken after 20 receives or when the peer closes.
TEST(PWFMessageSocket, TextLines)
{
    tPair<cDataBaseBuffer> pair;
    EXPECT_EQ(pair.socket.transmitText("word"), returnCode::failed);
    EXPECT_EQ(pair.socket.transmitText(""), returnCode::failed);
    ASSERT_EQ(pair.socket.transmitText("word\r"), returnCode::ok);
    EXPECT_EQ(pair.receiveAll(5), "word\r");

    std::string text;
    pair.send("word\n  ");
    ASSERT_EQ(pair.socket.receiveText(text, true), returnCode::ok);
    EXPECT_EQ(text, "word\n  ");

    // Bytes without a line end, sent one after the other as each is taken: the text is
    // taken as it arrived after 20 receives (a receive may catch two bytes, so it holds
    // 20 or more); nothing is lost for the next text.
    std::atomic<bool> done{false};
    std::string sent;
    std::thread writer([&pair, &done, &sent] {
        for (int i = 0; i < 40 && !done; ++i) {
            sent += static_cast<char>('A' + i);
            pair.send(sent.substr(sent.size() - 1));
            pwftest::waitUntil([&pair, &done] { return done || pair.pendingBytes() == 0; });
        }
    });
    ASSERT_EQ(pair.socket.receiveText(text, true), returnCode::ok);
    done = true;
    writer.join();
    EXPECT_GE(text.size(), 20u);
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    std::string rest;
    pair.send("\n");
    ASSERT_EQ(pair.socket.receiveText(rest, true), returnCode::ok);
    EXPECT_EQ(text + rest, sent + "\n");

    tPair<pwf_1::cPWFSerializer> closing;
    closing.send("partial");
    ::shutdown(closing.peer, SHUT_WR);
    ASSERT_EQ(closing.socket.receiveText(text, true), returnCode::ok);
    EXPECT_EQ(text, "partial");
    EXPECT_EQ(closing.socket.receiveText(text, true), returnCode::failed);
    EXPECT_TRUE(closing.socket.checkIsError());
}

// Time-outs: seconds alone, or milliseconds split into seconds and microseconds.
TEST(PWFMessageSocket, TimeOutSettings)
{
    cDataBaseServerSocket<pwf_1::cPWFSerializer> socket;
    EXPECT_EQ(socket.getTimeout().seconds, 10);
    socket.setTimeoutInMs(2500);
    EXPECT_EQ(socket.getTimeout().seconds, 2);
    EXPECT_EQ(socket.getTimeout().microseconds, 500000);
    socket.setTimeout(7);
    EXPECT_EQ(socket.getTimeout().seconds, 7);
    EXPECT_EQ(socket.getTimeout().microseconds, 0);
    // Not connected: nothing to receive or send.
    EXPECT_FALSE(socket.checkIsConnected());
    EXPECT_EQ(socket.receive(true, true), returnCode::failed);
    EXPECT_EQ(socket.transmit(), returnCode::failed);
}

}  // namespace pwf_data_base_server_socket_test
