// A reader's connection to the live file server of the PWF file it reads: following a
// growing file with its unsaved values, servers that fail the identity check, exchanges
// that fail in a row, a finished file, the error answer, and a writer without server.
#include <gtest/gtest.h>
#include <poll.h>

#include <string>
#include <vector>

#include "base/logging/qv_string_logger.h"
#include "../../support/pwf_data_base_test_support.h"
#include "../../support/pwf_live_server_test_support.h"

namespace pwf_data_base_connection_test
{

using pwftest::cScriptedServer;
using qv3::cQvPWFDataBase;
using qv3::returnCode;
using qvtest::cTemporaryDirectory;

namespace
{

// Adds a double curve to a section of the writer; its index.
std::uint64_t addCurve(cQvPWFDataBase& writer, std::uint64_t section, const char* name)
{
    std::uint64_t type = 0;
    EXPECT_EQ(writer.createType(pwf_format_double, "v", type), pwf_ok);
    pwf_curve_type curve;
    pwf_initialize_curve(&curve);
    curve.mName = name;
    curve.mTypeIndex = static_cast<std::int32_t>(type);
    std::uint64_t index = 0;
    EXPECT_EQ(writer.createCurve(section, curve, index), pwf_ok);
    return index;
}

// Appends values one call of ten at a time (data blocks go to the file once 1024 bytes
// are buffered; the rest stays unsaved in the writer's memory).
void addValues(cQvPWFDataBase& writer, std::uint64_t section, std::uint64_t curve,
               std::vector<double>& all, int count)
{
    for (int i = 0; i < count; i += 10) {
        std::vector<double> chunk;
        for (int k = 0; k < 10; ++k)
            chunk.push_back(std::sin(0.01 * static_cast<double>(all.size() + chunk.size())));
        ASSERT_EQ(writer.addCurveValues(section, curve, pwftest::doubleRun(chunk.data(), 10)),
                  pwf_ok);
        all.insert(all.end(), chunk.begin(), chunk.end());
    }
}

std::vector<double> valuesOf(cQvPWFDataBase& reader, std::uint64_t section, std::uint64_t curve)
{
    pwf_data_value_type values;
    if (reader.getCurveValues(section, curve, values) != pwf_ok || values.mDoubleYVector == nullptr)
        return {};
    return std::vector<double>(values.mDoubleYVector, values.mDoubleYVector + values.mNbOfValues);
}

// A writer whose file a test points at a stand-in server (its own server stopped).
class PWFReaderConnection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(writer.openFileWrite(path), pwf_ok);
        ASSERT_NE(pwftest::waitForServer(writer), 0u);
        const auto sections = pwftest::twoSectionFixture();
        std::uint64_t index = 0;
        ASSERT_EQ(pwftest::writeSection(writer, sections[0], index), pwf_ok);
        ASSERT_EQ(writer.releaseSection(index), pwf_ok);
        reader.setLoggerCallBack(&log);
        reader.setMaxLevel(7);
    }

    cTemporaryDirectory folder;
    std::string path = folder / "growing.pwf";
    cQvPWFDataBase writer;
    qv3::cQvStringLogger log;
    cQvPWFDataBase reader;
};

}  // namespace

// Which addresses a file may make its reader connect to.
TEST(PWFReaderAddresses, LoopbackOnly)
{
    const std::vector<std::pair<const char*, bool>> cases{
        {"127.0.0.1", true},        {"127.1.2.3", true},
        {"localhost", true},        {"::1", true},
        {"::ffff:127.0.0.1", true}, {"10.0.0.7", false},
        {"192.168.1.5", false},     {"::ffff:10.0.0.1", false},
        {"example.org", false},     {"", false},
        {"128.0.0.1", false},       {"fe80::1", false},
    };
    for (const auto& [address, loopback] : cases)
        EXPECT_EQ(cQvPWFDataBase::checkIsLoopbackAddress(address), loopback) << address;
}

// A growing file: what the writer holds in memory (a section, the unsaved tail of a curve)
// comes from its server, the rest from the file; reloads take over new curves, values and
// sections, and once the file is complete the connection ends.
TEST_F(PWFReaderConnection, FollowsAGrowingFile)
{
    std::uint64_t live = 0;
    pwf_section_type record{"live"};
    ASSERT_EQ(writer.createSection(record, live), pwf_ok);
    const std::uint64_t v = addCurve(writer, live, "v");
    std::vector<double> expected;
    addValues(writer, live, v, expected, 300);
    const auto& entries = writer.sectionRecordIndices();
    const cQvPWFDataBase::tSection* data = entries[live].getSectionPtr();
    ASSERT_NE(data, nullptr);
    ASSERT_GT(data->variables[v].mNbOfUnsavedValues, 0u);
    ASSERT_LT(data->variables[v].mNbOfUnsavedValues, 300u);
    ASSERT_FALSE(data->variables[v].mDataBlocks.empty());

    ASSERT_EQ(reader.openFileRead(path), pwf_ok);
    EXPECT_TRUE(reader.connectionSocket().checkIsConnected());
    EXPECT_NE(
        log.getBufferAsString().find("Connected tp PWF file server (host == localhost port == " +
                                     std::to_string(writer.server().getPortIndex()) + ")."),
        std::string::npos);
    EXPECT_TRUE(reader.checkIfReloadMakesSense());
    ASSERT_EQ(reader.getNumberOfSections(), 2u);
    EXPECT_TRUE(pwftest::sectionMatches(reader, 0, pwftest::twoSectionFixture()[0]));
    ASSERT_EQ(reader.getNumberOfCurves(live), 1u);
    EXPECT_EQ(valuesOf(reader, live, v), expected);

    std::uint64_t size = 300;
    std::uint64_t change = 0;
    EXPECT_FALSE(reader.checkIfCurveChanged(live, v, size, change));
    EXPECT_FALSE(reader.checkIfSectionNumberOfCurvesChanged(live, 1));

    // More values, a new curve and a new section in memory.
    addValues(writer, live, v, expected, 200);
    const std::uint64_t w = addCurve(writer, live, "w");
    std::vector<double> second;
    addValues(writer, live, w, second, 30);
    std::uint64_t next = 0;
    record.mName = "next";
    ASSERT_EQ(writer.createSection(record, next), pwf_ok);
    ASSERT_EQ(reader.openFileRead(path), pwf_ok);
    ASSERT_EQ(reader.getNumberOfSections(), 3u);
    EXPECT_TRUE(reader.checkIfCurveChanged(live, v, size, change));
    EXPECT_EQ(size, 500u);
    EXPECT_TRUE(reader.checkIfSectionNumberOfCurvesChanged(live, 1));
    ASSERT_EQ(reader.getNumberOfCurves(live), 2u);
    EXPECT_EQ(valuesOf(reader, live, v), expected);
    EXPECT_EQ(valuesOf(reader, live, w), second);
    EXPECT_EQ(reader.getFailureCounter(), 0u);

    // The writer writes the section: the reader takes it from the file.
    ASSERT_EQ(writer.releaseSection(live), pwf_ok);
    ASSERT_EQ(reader.openFileRead(path), pwf_ok);
    EXPECT_TRUE(reader.getFlagSectionIsComplete(live));
    EXPECT_EQ(valuesOf(reader, live, v), expected);
    EXPECT_EQ(valuesOf(reader, live, w), second);

    // Finished: the reload reads the file alone and the connection ends.
    ASSERT_EQ(writer.closeFile(), pwf_ok);
    ASSERT_EQ(reader.openFileRead(path), pwf_ok);
    EXPECT_TRUE(reader.getFlagFileIsComplete());
    EXPECT_FALSE(reader.connectionSocket().checkIsConnected());
    EXPECT_FALSE(reader.checkIfReloadMakesSense());
    EXPECT_EQ(valuesOf(reader, live, v), expected);
}

// A section request for a section the writer meanwhile wrote answers with its file record;
// the reader then reads it from the file.
TEST_F(PWFReaderConnection, SectionWrittenMeanwhile)
{
    std::uint64_t live = 0;
    pwf_section_type record{"live"};
    ASSERT_EQ(writer.createSection(record, live), pwf_ok);
    const std::uint64_t v = addCurve(writer, live, "v");
    std::vector<double> expected;
    addValues(writer, live, v, expected, 50);
    ASSERT_EQ(reader.openFileRead(path), pwf_ok);
    ASSERT_TRUE(reader.connectionSocket().checkIsConnected());
    ASSERT_EQ(writer.releaseSection(live), pwf_ok);
    // Not reloaded: the reader still thinks the section is in memory.
    ASSERT_FALSE(reader.getFlagSectionIsComplete(live));
    ASSERT_TRUE(reader.sectionRecordIndices()[live].record.checkIsEmpty());
    EXPECT_FALSE(reader.loadDataSectionOverSocket(live));
    EXPECT_EQ(reader.sectionRecordIndices()[live].record,
              writer.sectionRecordIndices()[live].record);
    EXPECT_EQ(valuesOf(reader, live, v), expected);
}

// A server answering the identity check with another stamp, and a file naming a port
// where nobody listens: no connection, the counter at 100, the file read alone.
TEST_F(PWFReaderConnection, FailedIdentityCheck)
{
    for (bool listening : {true, false}) {
        SCOPED_TRACE(listening ? "another file's server" : "nobody listening");
        cScriptedServer impostor({cScriptedServer::identity(1)});
        const pwftest::cRefusingPort refusing;  // held to the end: nobody else can listen there
        const std::uint64_t port = listening ? impostor.port() : refusing.port();
        ASSERT_NE(port, 0u);
        pwftest::redirectServerRecord(writer, "127.0.0.1", port, "localhost");
        cQvPWFDataBase fresh;
        ASSERT_EQ(fresh.openFileRead(path), pwf_ok);
        EXPECT_FALSE(fresh.connectionSocket().checkIsConnected());
        EXPECT_EQ(fresh.getFailureCounter(), 100u);
        EXPECT_FALSE(fresh.getServerInformation().checkIsDefined());
        EXPECT_EQ(fresh.getNumberOfSections(), 1u);
        EXPECT_TRUE(pwftest::sectionMatches(fresh, 0, pwftest::twoSectionFixture()[0]));
        // No further attempt until the file is opened anew.
        EXPECT_FALSE(fresh.establishServerConnetction());
        if (listening) {
            ASSERT_TRUE(pwftest::waitUntil([&impostor] { return impostor.finished(); }));
            EXPECT_EQ(impostor.codes(), std::vector<std::uint64_t>{15});
        }
    }
}

// Exchanges that fail in a row raise the counter; past 10 the next reload drops the
// connection and the address.
TEST_F(PWFReaderConnection, ElevenFailuresDropTheConnection)
{
    // The server proves its identity, then goes silent on the connection.
    cScriptedServer server({cScriptedServer::identity(), cScriptedServer::hangUp()});
    pwftest::redirectServerRecord(writer, "127.0.0.1", server.port(), "localhost");
    ASSERT_EQ(reader.openFileRead(path), pwf_ok);
    EXPECT_TRUE(reader.connectionSocket().checkIsConnected());
    EXPECT_EQ(reader.getFailureCounter(), 1u);  // the first file update already failed
    for (std::uint64_t i = 2; i <= 11; ++i) {
        EXPECT_FALSE(reader.updateDbFromServer());
        EXPECT_EQ(reader.getFailureCounter(), i);
        EXPECT_TRUE(reader.connectionSocket().checkIsConnected());
    }
    // While failing, every change query says "changed".
    std::uint64_t size = 0;
    std::uint64_t change = 0;
    EXPECT_TRUE(reader.checkIfCurveChanged(0, 0, size, change));
    ASSERT_EQ(reader.openFileRead(path), pwf_ok);
    EXPECT_FALSE(reader.connectionSocket().checkIsConnected());
    EXPECT_FALSE(reader.getServerInformation().checkIsDefined());
    EXPECT_EQ(reader.getNumberOfSections(), 1u);
}

// The error answer to a file update decodes to nothing: the tables stay, the counter
// keeps its value.
TEST_F(PWFReaderConnection, ErrorAnswerToFileUpdate)
{
    cScriptedServer server({cScriptedServer::identity(), cScriptedServer::answerCodeOnly(11),
                            cScriptedServer::answerCodeOnly(11)});
    pwftest::redirectServerRecord(writer, "127.0.0.1", server.port(), "localhost");
    ASSERT_EQ(reader.openFileRead(path), pwf_ok);
    ASSERT_TRUE(reader.connectionSocket().checkIsConnected());
    const std::uint64_t strings = reader.getStringTableSize();
    const std::uint64_t contents = reader.getContentsTableSize();
    const std::uint64_t types = reader.getTypeTableSize();
    EXPECT_EQ(reader.getFailureCounter(), 0u);
    EXPECT_TRUE(reader.updateDbFromServer());
    EXPECT_EQ(reader.getFailureCounter(), 0u);
    EXPECT_EQ(reader.getStringTableSize(), strings);
    EXPECT_EQ(reader.getContentsTableSize(), contents);
    EXPECT_EQ(reader.getTypeTableSize(), types);

    // Decoded directly: an answer cut inside its vectors takes over nothing either.
    pwf_1::cPWFSerializer answer;
    answer.serializeBasic(std::uint64_t(11));
    qv3::cQvPWFDataBaseChanges changes;
    changes.mNumberOfStrings = 1000;
    changes.serialize(answer, true);
    answer.serializeVector(std::vector<pwf_1::cPWFPropertyTableEntry>{});
    std::vector<pwf_1::cPWFStringTableEntry> added{pwf_1::cPWFStringTableEntry("new text")};
    answer.serializeVector(std::vector<pwf_1::cPWFFileContentsEntry>{});
    answer.serializeVector(added);
    EXPECT_EQ(reader.decodeFileUpdateAnswer(answer), qv3::pwfDataBase::answer_state::broken);
    EXPECT_EQ(reader.getStringTableSize(), strings);
    EXPECT_EQ(reader.currentChanges().mNumberOfStrings, strings);
}

// A file its writer closed says it is complete: its reader never connects, although the
// file still names a server port where somebody listens.
TEST_F(PWFReaderConnection, FinishedFileNeverConnects)
{
    pwftest::tMessageSocket listener;
    const std::uint64_t port = pwftest::closeNamingListener(writer, listener);
    ASSERT_NE(port, 0u);
    ASSERT_EQ(reader.openFileRead(path), pwf_ok);
    EXPECT_FALSE(reader.connectionSocket().checkIsConnected());
    EXPECT_FALSE(reader.checkIfReloadMakesSense());
    EXPECT_FALSE(reader.establishServerConnetction());
    pollfd pending{listener.getSocketId(), POLLIN, 0};
    EXPECT_EQ(::poll(&pending, 1, 0), 0) << "the reader connected";
    EXPECT_EQ(reader.getNumberOfSections(), 1u);
    // The finished file still names the listener.
    qv3::cQvPWFServerInformation recorded;
    ASSERT_TRUE(pwftest::recordedServer(path, recorded));
    EXPECT_EQ(recorded.mIp, "127.0.0.1");
    EXPECT_EQ(recorded.mPort, port);
}

// A writer without server: the reader follows the file's growth.
TEST_F(PWFReaderConnection, WriterWithoutServer)
{
    writer.shutDownServer(nullptr);
    ASSERT_EQ(reader.openFileRead(path), pwf_ok);
    EXPECT_FALSE(reader.connectionSocket().checkIsConnected());
    EXPECT_FALSE(reader.checkIfReloadMakesSense());
    const auto sections = pwftest::twoSectionFixture();
    std::uint64_t index = 0;
    ASSERT_EQ(pwftest::writeSection(writer, sections[1], index), pwf_ok);
    ASSERT_EQ(writer.releaseSection(index), pwf_ok);
    EXPECT_TRUE(reader.checkIfReloadMakesSense());
    ASSERT_EQ(reader.openFileRead(path), pwf_ok);
    ASSERT_EQ(reader.getNumberOfSections(), 2u);
    EXPECT_TRUE(pwftest::sectionMatches(reader, 1, sections[1]));
    EXPECT_FALSE(reader.checkIfReloadMakesSense());
}

}  // namespace pwf_data_base_connection_test
