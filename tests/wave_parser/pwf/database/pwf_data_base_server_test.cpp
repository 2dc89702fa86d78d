// PWF live file server: the address published in the file and where the server listens,
// two writers side by side, the answers to every request, connections that come and go
// or send impossible lengths, the client limit, and stopping and restarting the server.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/logging/qv_string_logger.h"
#include "../../support/pwf_data_base_test_support.h"
#include "../../support/pwf_live_server_test_support.h"

namespace pwf_data_base_server_test
{

using pwftest::tMessageSocket;
using qv3::cQvPWFDataBase;
using qv3::cQvPWFServerInformation;
using qv3::returnCode;
using qvtest::cTemporaryDirectory;

namespace
{

// The local addresses of this process's sockets listening on the TCP port, as ss lists
// them (other programs on the machine may use the same port number at other addresses).
std::vector<std::string> listeningAddresses(std::uint64_t port)
{
    std::vector<std::string> addresses;
    const std::string command = "ss -ltnpH 'sport = :" + std::to_string(port) +
                                "' 2>/dev/null | grep 'pid=" + std::to_string(::getpid()) + ",'";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return addresses;
    char line[512];
    while (std::fgets(line, sizeof(line), pipe) != nullptr) {
        std::istringstream fields(line);
        std::string state, received, sent, local;
        if (fields >> state >> received >> sent >> local)
            addresses.push_back(local);
    }
    ::pclose(pipe);
    return addresses;
}

// A writer with a complete section 0 ("tran", in the file) and a section 1 ("ac") still in
// memory, whose last curve "tail" holds 40 values not yet saved; its server listens.
class PWFLiveServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        writer.setLoggerCallBack(&log);
        writer.setMaxLevel(7);
        ASSERT_EQ(writer.openFileWrite(path), pwf_ok);
        port = pwftest::waitForServer(writer);
        ASSERT_NE(port, 0u);
        const auto sections = pwftest::twoSectionFixture();
        std::uint64_t index = 0;
        ASSERT_EQ(pwftest::writeSection(writer, sections[0], index), pwf_ok);
        ASSERT_EQ(writer.releaseSection(index), pwf_ok);
        ASSERT_EQ(pwftest::writeSection(writer, sections[1], index), pwf_ok);
        std::uint64_t type = 0;
        ASSERT_EQ(writer.createType(pwf_format_double, "tail_unit", type), pwf_ok);
        pwf_curve_type curve;
        pwf_initialize_curve(&curve);
        curve.mName = "tail";
        curve.mTypeIndex = static_cast<std::int32_t>(type);
        ASSERT_EQ(writer.createCurve(1, curve, tailCurve), pwf_ok);
        for (int i = 0; i < 40; ++i)
            tail.push_back(0.5 * i);
        ASSERT_EQ(writer.addCurveValues(1, tailCurve, pwftest::doubleRun(tail.data(), 40)), pwf_ok);
        stamp = writer.getCreationTimeStamp();
        client.setTimeout(30);
        ASSERT_EQ(client.connectToStreamSocket("127.0.0.1", port), returnCode::ok);
    }

    cTemporaryDirectory folder;
    std::string path = folder / "live.pwf";
    qv3::cQvStringLogger log;
    cQvPWFDataBase writer;
    std::uint64_t port = 0;
    std::uint64_t stamp = 0;
    std::uint64_t tailCurve = 0;
    std::vector<double> tail;
    tMessageSocket client;
};

}  // namespace

// The server listens on the loopback interface only, at a port of its range, and the file
// names it; stopping while the file is written empties the record, closing keeps it.
TEST_F(PWFLiveServer, PublishesItsLoopbackAddress)
{
    EXPECT_GE(port, 2117u);
    EXPECT_LE(port, 32117u);
    const std::vector<std::string> addresses = listeningAddresses(port);
    ASSERT_FALSE(addresses.empty()) << "ss lists nothing on port " << port;
    for (const std::string& address : addresses)
        EXPECT_TRUE(address == "127.0.0.1:" + std::to_string(port) ||
                    address == "[::1]:" + std::to_string(port))
            << address;
    EXPECT_NE(log.getBufferAsString().find("The pwf file server has been started (IP == 127.0.0.1 "
                                           "port == " +
                                           std::to_string(port) + " host == localhost)."),
              std::string::npos)
        << log.getBufferAsString();

    cQvPWFServerInformation recorded;
    ASSERT_TRUE(pwftest::recordedServer(path, recorded));
    EXPECT_EQ(recorded.mIp, "127.0.0.1");
    EXPECT_EQ(recorded.mPort, port);
    EXPECT_EQ(recorded.mHost, "localhost");

    // Closing the file keeps the last address; the file says it is complete.
    static_cast<void>(client.closeSocket(false));  // always ok
    ASSERT_EQ(writer.closeFile(), pwf_ok);
    EXPECT_FALSE(writer.server().checkIsStarted());
    ASSERT_TRUE(pwftest::recordedServer(path, recorded));
    EXPECT_EQ(recorded.mPort, port);
    EXPECT_TRUE(listeningAddresses(port).empty());

    // Stopping while the file is still written empties the record in place.
    ASSERT_EQ(writer.openFileWrite(path), pwf_ok);
    ASSERT_NE(pwftest::waitForServer(writer), 0u);
    writer.shutDownServer(nullptr);
    ASSERT_TRUE(pwftest::recordedServer(path, recorded));
    EXPECT_FALSE(recorded.checkIsDefined());
    EXPECT_FALSE(writer.getServerInformation().checkIsDefined());
}

// Two writers on one machine listen on two ports; each file names its own, and each
// server proves to be its file's.
TEST_F(PWFLiveServer, TwoWritersOnTwoPorts)
{
    cQvPWFDataBase second;
    const std::string secondPath = folder / "second.pwf";
    ASSERT_EQ(second.openFileWrite(secondPath), pwf_ok);
    const std::uint64_t secondPort = pwftest::waitForServer(second);
    ASSERT_NE(secondPort, 0u);
    EXPECT_NE(secondPort, port);
    cQvPWFServerInformation first;
    cQvPWFServerInformation other;
    ASSERT_TRUE(pwftest::recordedServer(path, first));
    ASSERT_TRUE(pwftest::recordedServer(secondPath, other));
    EXPECT_EQ(first.mPort, port);
    EXPECT_EQ(other.mPort, secondPort);

    for (cQvPWFDataBase* db : {&writer, &second}) {
        tMessageSocket socket;
        ASSERT_EQ(socket.connectToStreamSocket("127.0.0.1", db->server().getPortIndex()),
                  returnCode::ok);
        pwftest::startRequest(socket, 15, db->getCreationTimeStamp());
        ASSERT_EQ(pwftest::exchange(socket), 15);
        std::uint64_t answered = 0;
        socket.buffer().deserializeBasic(answered);
        EXPECT_EQ(answered, db->getCreationTimeStamp());
    }
}

// Every request with what the answer holds: identity, another stamp, unknown codes
// (no answer), sections written, in memory and out of range, curve values, file updates.
TEST_F(PWFLiveServer, AnswersRequests)
{
    auto& entries = writer.sectionRecordIndices();
    ASSERT_EQ(entries.size(), 2u);
    ASSERT_FALSE(entries[0].record.checkIsEmpty());
    ASSERT_NE(entries[1].getSectionPtr(), nullptr);
    const std::uint64_t curvesInMemory = entries[1].getSectionPtr()->variables.size();
    const std::uint64_t big = std::uint64_t(1) << 32;
    using tCheck = std::function<void(pwf_1::cPWFSerializer&)>;
    const tCheck nothingMore = [](pwf_1::cPWFSerializer& answer) {
        EXPECT_EQ(answer.getRemainingSize(), 0u);
    };
    struct tCase
    {
        const char* what;
        std::uint64_t code;
        bool otherStamp;
        std::vector<std::uint64_t> values;
        std::int64_t answer;
        tCheck check;
    };
    const std::vector<tCase> cases{
        {"identity",
         15,
         false,
         {},
         15,
         [this](pwf_1::cPWFSerializer& answer) {
             std::uint64_t value = 0;
             answer.deserializeBasic(value);
             EXPECT_EQ(value, stamp);
         }},
        {"identity with another stamp", 15, true, {}, 11, nothingMore},
        {"section with another stamp", 12, true, {1}, 11, nothingMore},
        {"section written",
         12,
         false,
         {0},
         14,
         [&entries](pwf_1::cPWFSerializer& answer) {
             pwf_1::cPWFFileRecord record;
             record.deserialize(answer);
             EXPECT_EQ(record, entries[0].record);
         }},
        {"section in memory",
         12,
         false,
         {1},
         12,
         [curvesInMemory](pwf_1::cPWFSerializer& answer) {
             qv3::cQvPWFDataBase::tSection section;
             section.deserialize(answer);
             EXPECT_EQ(section.variables.size(), curvesInMemory);
             EXPECT_EQ(section.getNumberOfSweepCurves(), 1u);
         }},
        {"section index equal to the count", 12, false, {2}, 11, nothingMore},
        {"section index 2^32", 12, false, {big}, 11, nothingMore},
        {"section without its index", 12, false, {}, 11, nothingMore},
        {"curve values",
         13,
         false,
         {1, tailCurve},
         13,
         [this](pwf_1::cPWFSerializer& answer) {
             qv3::cQvPWFVariable variable;
             variable.deserialize(answer);
             EXPECT_EQ(variable.mNbOfValues, 40u);
             std::uint64_t unsaved = 0;
             answer.deserializeBasic(unsaved);
             EXPECT_EQ(unsaved, 40u);
             ASSERT_EQ(answer.getRemainingSize(), 40 * sizeof(double));
             std::vector<double> values(40);
             ASSERT_TRUE(answer.get(values.data(), 40 * sizeof(double)));
             EXPECT_EQ(values, tail);
         }},
        {"curve index equal to the count", 13, false, {1, curvesInMemory}, 11, nothingMore},
        {"curve of a section written", 13, false, {0, 0}, 11, nothingMore},
        {"file update from the start",
         11,
         false,
         {0, 0, 0, 0, 0},
         11,
         [this](pwf_1::cPWFSerializer& answer) {
             qv3::cQvPWFDataBaseChanges changes;
             changes.deserialize(answer, true);
             EXPECT_EQ(changes.mNumberOfSections, 2u);
             ASSERT_EQ(changes.mSections.size(), 2u);
             EXPECT_TRUE(changes.mSections[0].mFlagSectionIsComplete);
             EXPECT_FALSE(changes.mSections[1].mFlagSectionIsComplete);
             std::vector<pwf_1::cPWFPropertyTableEntry> header;
             std::vector<pwf_1::cPWFFileContentsEntry> contents;
             std::vector<pwf_1::cPWFStringTableEntry> strings;
             std::vector<pwf_1::cPWFTypeTableEntry> types;
             answer.deserializeVector(header);
             answer.deserializeVector(contents);
             answer.deserializeVector(strings);
             answer.deserializeVector(types);
             EXPECT_EQ(contents.size(), writer.getContentsTableSize());
             EXPECT_EQ(strings.size(), writer.getStringTableSize());
             EXPECT_EQ(types.size(), writer.getTypeTableSize());
             EXPECT_EQ(answer.getRemainingSize(), 0u);
         }},
        {"file update of a reader knowing more strings",
         11,
         false,
         {0, 0, 0, 100000, 0},
         11,
         nothingMore},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.what);
        pwftest::startRequest(client, c.code, c.otherStamp ? stamp + 1 : stamp);
        for (std::uint64_t value : c.values)
            client.buffer().serializeBasic(value);
        ASSERT_EQ(pwftest::exchange(client), c.answer);
        c.check(client.buffer());
    }

    // Unknown codes get no answer: the first answer is the identity's.
    for (std::uint64_t code : {16u, 0u, 14u}) {
        pwftest::startRequest(client, code, stamp);
        ASSERT_EQ(client.transmit(), returnCode::ok);
    }
    pwftest::startRequest(client, 15, stamp);
    EXPECT_EQ(pwftest::exchange(client), 15);

    // Two requests in one send are answered in order.
    std::string both;
    for (std::uint64_t section : {1u, 0u}) {
        pwftest::startRequest(client, 12, stamp);
        client.buffer().serializeBasic(section);
        std::string message(reinterpret_cast<const char*>(client.buffer().getBufferStart()),
                            client.buffer().getBufferSize());
        const std::uint64_t size = message.size();
        for (unsigned i = 0; i < 8; ++i)
            message[8 + i] = static_cast<char>(size >> (8 * i));
        both += message;
    }
    ASSERT_EQ(::send(client.getSocketId(), both.data(), both.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(both.size()));
    std::vector<std::uint64_t> answers;
    while (answers.size() < 2) {
        ASSERT_EQ(client.receive(true, true), returnCode::ok);
        do {
            std::uint64_t code = 0;
            client.buffer().deserializeBasic(code);
            answers.push_back(code);
        } while (client.shiftBuffer());
    }
    EXPECT_EQ(answers, (std::vector<std::uint64_t>{12, 14}));
}

// Readers that connect and close, impossible lengths, a client's shutdown command and
// the limit of 16 connections: the server drops what it must and goes on serving.
TEST_F(PWFLiveServer, ConnectionsComeAndGo)
{
    const auto answersIdentity = [this](tMessageSocket& socket) {
        pwftest::startRequest(socket, 15, stamp);
        return pwftest::exchange(socket) == 15;
    };
    ASSERT_TRUE(answersIdentity(client));
    ASSERT_TRUE(pwftest::waitUntil([this] { return writer.server().getNumberOfClients() == 1; }));

    // Connect and close without a word.
    {
        tMessageSocket quiet;
        ASSERT_EQ(quiet.connectToStreamSocket("127.0.0.1", port), returnCode::ok);
        ASSERT_TRUE(
            pwftest::waitUntil([this] { return writer.server().getNumberOfClients() == 2; }));
    }
    ASSERT_TRUE(pwftest::waitUntil([this] { return writer.server().getNumberOfClients() == 1; }));

    // Announced lengths of 0 and 2^40 close that connection.
    for (std::uint64_t length : {std::uint64_t(0), std::uint64_t(1) << 40}) {
        SCOPED_TRACE(length);
        tMessageSocket socket;
        ASSERT_EQ(socket.connectToStreamSocket("127.0.0.1", port), returnCode::ok);
        pwftest::startRequest(socket, 15, stamp);
        std::string bytes(reinterpret_cast<const char*>(socket.buffer().getBufferStart()),
                          socket.buffer().getBufferSize());
        for (unsigned i = 0; i < 8; ++i)
            bytes[8 + i] = static_cast<char>(length >> (8 * i));
        ASSERT_EQ(::send(socket.getSocketId(), bytes.data(), bytes.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(bytes.size()));
        EXPECT_EQ(socket.receive(true, true), returnCode::failed);
    }
    ASSERT_TRUE(pwftest::waitUntil([this] { return writer.server().getNumberOfClients() == 1; }));

    // A shutdown command from a client stops nothing.
    ASSERT_EQ(client.sendShutdownCommand(), returnCode::ok);
    EXPECT_TRUE(answersIdentity(client));
    EXPECT_TRUE(writer.server().checkIsListening());

    // 20 more connections: 15 are served, the others are closed at once.
    std::vector<std::unique_ptr<tMessageSocket>> sockets;
    for (int i = 0; i < 20; ++i) {
        sockets.push_back(std::make_unique<tMessageSocket>());
        sockets.back()->setTimeout(30);
        ASSERT_EQ(sockets.back()->connectToStreamSocket("127.0.0.1", port), returnCode::ok);
    }
    int served = 0;
    for (auto& socket : sockets)
        served += answersIdentity(*socket) ? 1 : 0;
    EXPECT_EQ(served, 15);
    EXPECT_EQ(writer.server().getNumberOfClients(), 16u);
    sockets.clear();
    ASSERT_TRUE(pwftest::waitUntil([this] { return writer.server().getNumberOfClients() == 1; }));
    EXPECT_TRUE(answersIdentity(client));
}

// Start and stop: a second start is refused, stopping twice is harmless, a server that
// finds no free port ends by itself and the next start works again.
TEST_F(PWFLiveServer, StartsAndStops)
{
    EXPECT_FALSE(writer.server().startServer(0, 0, &writer));
    static_cast<void>(client.closeSocket(false));  // always ok
    writer.shutDownServer(&writer);
    EXPECT_FALSE(writer.server().checkIsStarted());
    EXPECT_FALSE(writer.server().checkIsListening());
    EXPECT_EQ(writer.server().getPortIndex(), 0u);
    writer.shutDownServer(nullptr);
    EXPECT_NE(log.getBufferAsString().find("Shutting down server."), std::string::npos);

    // Every port of a one-port range is taken.
    tMessageSocket holder;
    ASSERT_EQ(holder.createServer(0, "127.0.0.1"), returnCode::ok);
    const std::uint64_t busy = holder.getPortIndex();
    ASSERT_TRUE(writer.server().startServer(busy, busy, &writer));
    ASSERT_TRUE(pwftest::waitUntil([this] { return !writer.server().checkThreadIsRegistered(); }));
    EXPECT_FALSE(writer.server().checkIsListening());
    EXPECT_FALSE(writer.getServerInformation().checkIsDefined());
    writer.shutDownServer(nullptr);

    static_cast<void>(holder.closeSocket(false));  // always ok
    ASSERT_TRUE(writer.server().startServer(busy, busy, &writer));
    EXPECT_EQ(pwftest::waitForServer(writer), busy);
    tMessageSocket socket;
    ASSERT_EQ(socket.connectToStreamSocket("127.0.0.1", busy), returnCode::ok);
    pwftest::startRequest(socket, 15, stamp);
    EXPECT_EQ(pwftest::exchange(socket), 15);
}

// With a trace file set, the thread writes its steps and the requests it answers there.
TEST(PWFLiveServerTrace, WritesTraceLines)
{
    cTemporaryDirectory folder;
    const std::string trace = folder / "trace.txt";
    cQvPWFDataBase writer;
    writer.server().setLogFilePath(trace);
    ASSERT_EQ(writer.openFileWrite(folder / "traced.pwf"), pwf_ok);
    const std::uint64_t port = pwftest::waitForServer(writer);
    ASSERT_NE(port, 0u);
    {
        tMessageSocket client;
        ASSERT_EQ(client.connectToStreamSocket("127.0.0.1", port), returnCode::ok);
        pwftest::startRequest(client, 15, writer.getCreationTimeStamp());
        ASSERT_EQ(pwftest::exchange(client), 15);
        pwftest::startRequest(client, 12, writer.getCreationTimeStamp() + 1);
        ASSERT_EQ(pwftest::exchange(client), 11);
    }
    ASSERT_EQ(writer.closeFile(), pwf_ok);
    const std::string text = qvtest::readWholeFile(trace);
    for (const std::string& line :
         {" : created server on port #" + std::to_string(port), std::string(" : connected to "),
          std::string("handling server request command == 15\n"),
          std::string("preparing answer for server request command == 15\n"),
          std::string("handling server request command == 12\n"),
          std::string(" : Shutting server down\n")})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

// Writes the seed inputs of the fuzz target pwf_live_server (run by hand with
// --gtest_also_run_disabled_tests): requests, real answers of a writer built like the
// target's, and framed byte streams. Inputs begin with the target's mode byte.
TEST(PWFLiveServerFuzzSeeds, DISABLED_WriteSeedFiles)
{
    const std::filesystem::path corpus =
        std::filesystem::path(QV_TEST_DATA_DIR).parent_path().parent_path() / "fuzz" / "corpus" /
        "pwf_live_server";
    std::filesystem::create_directories(corpus);
    const auto save = [&corpus](const std::string& name, const std::string& bytes) {
        std::ofstream(corpus / ("seed_" + name), std::ios::binary) << bytes;
    };
    const auto bytesOf = [](const pwf_1::cPWFSerializer& buffer, std::uint64_t from) {
        return std::string(reinterpret_cast<const char*>(buffer.getBufferStart()) + from,
                           buffer.getBufferSize() - from);
    };
    const auto integers = [&bytesOf](std::vector<std::uint64_t> values) {
        pwf_1::cPWFSerializer buffer;
        for (std::uint64_t value : values)
            buffer.serializeBasic(value);
        return bytesOf(buffer, 0);
    };

    // The writer of the target: two sections of a sweep, a double and a text curve of
    // 220, 220 and 3 values (the last 20 and the texts unsaved); section 0 written.
    cTemporaryDirectory folder;
    cQvPWFDataBase writer;
    ASSERT_EQ(writer.openFileWrite(folder / "seed.pwf"), pwf_ok);
    writer.shutDownServer(nullptr);
    std::uint64_t type = 0;
    std::uint64_t texts = 0;
    ASSERT_EQ(writer.createType(pwf_format_double, "v", type), pwf_ok);
    ASSERT_EQ(writer.createType(pwf_format_string, "t", texts), pwf_ok);
    for (std::uint64_t s = 0; s < 2; ++s) {
        std::uint64_t section = 0;
        pwf_section_type record{s == 0 ? "written" : "open"};
        ASSERT_EQ(writer.createSection(record, section), pwf_ok);
        for (std::uint64_t c = 0; c < 3; ++c) {
            pwf_curve_type curve;
            pwf_initialize_curve(&curve);
            curve.mName = "curve";
            curve.mTypeIndex = static_cast<std::int32_t>(c == 2 ? texts : type);
            curve.mFlagSweepVariable = c == 0 ? 1 : 0;
            std::uint64_t index = 0;
            ASSERT_EQ(writer.createCurve(section, curve, index), pwf_ok);
            std::vector<double> numbers(200, 0.25);
            const char* words[] = {"a", "", "bc"};
            pwf_data_value_type values;
            pwf_initialize_value(&values);
            if (c == 2) {
                values.mNbOfValues = 3;
                values.mStringVector = words;
            } else {
                values = pwftest::doubleRun(numbers.data(), 200);
            }
            ASSERT_EQ(writer.addCurveValues(section, index, values), pwf_ok);
            if (c != 2) {
                ASSERT_EQ(
                    writer.addCurveValues(section, index, pwftest::doubleRun(numbers.data(), 20)),
                    pwf_ok);
            }
        }
        if (s == 0) {
            ASSERT_EQ(writer.releaseSection(section), pwf_ok);
        }
    }
    // The writer's answer to a request (code and values after its creation stamp).
    const auto answer = [&](std::vector<std::uint64_t> request) {
        tMessageSocket socket;
        socket.initDataTransmission();
        socket.buffer().serializeBasic(request[0]);
        socket.buffer().serializeBasic(writer.getCreationTimeStamp());
        for (std::size_t i = 1; i < request.size(); ++i)
            socket.buffer().serializeBasic(request[i]);
        socket.buffer().advanceBuffer(16);
        std::ostream nowhere(nullptr);
        bool ready = false;
        writer.handleServerRequest(socket, ready, false, nowhere);
        return ready ? bytesOf(socket.buffer(), 16) : std::string();
    };

    save("request_identity", "\x01\x0f");
    save("request_update", "\x01\x0b" + integers({0, 0, 0, 0, 0}));
    save("request_section", "\x01\x0c" + integers({1}));
    save("request_section_written", "\x01\x0c" + integers({0}));
    save("request_curve", "\x01\x0d" + integers({1, 0}));
    save("request_text_curve", "\x01\x0d" + integers({1, 2}));
    save("request_other_stamp", std::string("\x00", 1) + integers({15, 12345}));
    save("answer_identity", std::string("\x02\x00", 2) + integers({15, 12345}));
    save("answer_update", std::string("\x02\x01", 2) + answer({11, 0, 0, 0, 0, 0}));
    save("answer_section", std::string("\x02\x02", 2) + answer({12, 1}));
    save("answer_section_record", std::string("\x02\x02", 2) + answer({12, 0}));
    save("answer_curve", std::string("\x02\x03", 2) + answer({13, 1, 0}));
    save("answer_text_curve", std::string("\x02\x0b", 2) + answer({13, 1, 2}));
    const std::string message = std::string("\x03\0\0\0\0\0\0\0\x12\0\0\0\0\0\0\0\x05\x0f", 18);
    save("framed",
         "\x03" + message + message + std::string("\x04\0\0\0\0\0\0\0", 8) + message.substr(0, 11));
}

}  // namespace pwf_data_base_server_test
