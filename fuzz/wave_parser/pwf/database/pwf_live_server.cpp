// Fuzz target: the PWF live file server's byte handling. The first input byte picks what
// the rest is: a request to the writer's handler (as sent, or after a valid code and the
// file's creation stamp), an answer to one of the reader's decoders, or bytes arriving on
// a message socket. Every input must end with an answer or a refusal: no crash, no hang,
// no huge allocation.
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "wave_parser/pwf/database/pwf_qv_data_base.h"

namespace
{

using tSocket = qv3::cDataBaseServerSocket<pwf_1::cPWFSerializer>;

// A writer (server stopped, file kept open) with section 0 written and section 1 in memory
// holding curves with unsaved values (built like the seeds of
// PWFLiveServerFuzzSeeds.DISABLED_WriteSeedFiles in test_wave_parser).
struct tSetup
{
    tSetup()
    {
        descriptor = ::memfd_create("pwf_live_server_fuzz", MFD_CLOEXEC);
        path = "/proc/self/fd/" + std::to_string(descriptor);
        if (writer.openFileWrite(path) != pwf_ok)
            return;
        writer.shutDownServer(nullptr);
        std::uint64_t type = 0;
        std::uint64_t texts = 0;
        static_cast<void>(writer.createType(pwf_format_double, "v", type));
        static_cast<void>(writer.createType(pwf_format_string, "t", texts));
        for (std::uint64_t s = 0; s < 2; ++s) {
            std::uint64_t section = 0;
            pwf_section_type record{s == 0 ? "written" : "open"};
            static_cast<void>(writer.createSection(record, section));
            for (std::uint64_t c = 0; c < 3; ++c) {
                pwf_curve_type curve;
                pwf_initialize_curve(&curve);
                curve.mName = "curve";
                curve.mTypeIndex = static_cast<std::int32_t>(c == 2 ? texts : type);
                curve.mFlagSweepVariable = c == 0 ? 1 : 0;
                std::uint64_t index = 0;
                static_cast<void>(writer.createCurve(section, curve, index));
                pwf_data_value_type values;
                pwf_initialize_value(&values);
                std::vector<double> numbers(200, 0.25);
                const char* words[] = {"a", "", "bc"};
                if (c == 2) {
                    values.mNbOfValues = 3;
                    values.mStringVector = words;
                } else {
                    values.mNbOfValues = static_cast<std::uint32_t>(numbers.size());
                    values.mDoubleYVector = numbers.data();
                }
                static_cast<void>(writer.addCurveValues(section, index, values));
                // 20 more values stay unsaved in the writer's memory.
                values.mNbOfValues = c == 2 ? 0 : 20;
                if (c != 2)
                    static_cast<void>(writer.addCurveValues(section, index, values));
            }
            if (s == 0)
                static_cast<void>(writer.releaseSection(section));
        }
        // A valid section answer, so that curve answers have a section to go to.
        sectionAnswer.serializeBasic(qv3::cQvPWFDataBase::getServerCodeSectionUpdate());
        writer.sectionRecordIndices()[1].getSectionPtr()->serialize(sectionAnswer);
    }

    int descriptor = -1;
    std::string path;
    qv3::cQvPWFDataBase writer;
    pwf_1::cPWFSerializer sectionAnswer;
};

tSetup& setup()
{
    static tSetup instance;
    return instance;
}

void handleRequest(const std::uint8_t* data, std::size_t size, bool withStamp)
{
    tSetup& s = setup();
    tSocket socket;
    socket.initDataTransmission();
    pwf_1::cPWFSerializer& request = socket.buffer();
    if (withStamp && size > 0) {
        request.serializeBasic(static_cast<std::uint64_t>(data[0] % 17));
        request.serializeBasic(s.writer.getCreationTimeStamp());
        ++data;
        --size;
    }
    request.put(data, size);
    request.advanceBuffer(qv3::dataBaseServerSocket::headerSize);
    std::ostream nowhere(nullptr);
    bool answerReady = false;
    s.writer.handleServerRequest(socket, answerReady, true, nowhere);
    volatile std::uint64_t answered = answerReady ? request.getBufferSize() : 0;
    static_cast<void>(answered);
}

void decodeAnswer(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return;
    tSetup& s = setup();
    qv3::cQvPWFDataBase reader;
    if (reader.openFileRead(s.path) != pwf_ok)
        return;
    pwf_1::cPWFSerializer answer;
    answer.put(data + 1, size - 1);
    switch (data[0] % 4) {
    case 0:
        static_cast<void>(reader.decodeIdentityAnswer(answer));
        break;
    case 1:
        static_cast<void>(reader.decodeFileUpdateAnswer(answer));
        reader.releaseAll();
        break;
    case 2:
        static_cast<void>(reader.decodeSectionAnswer(1, answer));
        static_cast<void>(reader.getNumberOfCurves(1));
        break;
    default: {
        pwf_1::cPWFSerializer section = s.sectionAnswer;
        static_cast<void>(reader.decodeSectionAnswer(1, section));
        pwf_data_value_type values;
        if (reader.decodeCurveValuesAnswer(1, data[0] / 4 % 3, values, answer) ==
            qv3::pwfDataBase::answer_state::taken) {
            volatile std::uint64_t sum = 0;
            for (std::uint32_t i = 0; i < values.mNbOfValues; ++i)
                sum = sum + (values.mDoubleYVector != nullptr
                                 ? values.mDoubleYVector[i] != 0
                                 : std::string(values.mStringVector[i]).size());
        }
        break;
    }
    }
}

// The bytes arrive on a connection that then closes; every message is taken in turn.
void receiveMessages(const std::uint8_t* data, std::size_t size)
{
    int ends[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return;
    tSocket socket;
    socket.setSocketId(ends[0]);
    socket.setMaximumMessageLength(std::uint64_t(1) << 16);
    socket.setTimeoutInMs(100);
    const bool written =
        size == 0 || ::send(ends[1], data, size, MSG_NOSIGNAL) == static_cast<ssize_t>(size);
    ::close(ends[1]);
    if (!written)
        return;
    for (int i = 0; i < 64 && socket.receive(true, true) == qv3::returnCode::ok; ++i)
        while (socket.shiftBuffer()) {
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    switch (data[0] % 4) {
    case 0:
        handleRequest(data + 1, size - 1, false);
        break;
    case 1:
        handleRequest(data + 1, size - 1, true);
        break;
    case 2:
        decodeAnswer(data + 1, size - 1);
        break;
    default:
        // Pipe capacity bounds what one send can hand over without a reader.
        if (size <= 65536)
            receiveMessages(data + 1, size - 1);
        break;
    }
    return 0;
}
