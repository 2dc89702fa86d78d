// Where the live file server of a PWF file being written listens, as the file publishes
// it in its contents entry of kind 211 (portable waveform file format).
#pragma once

#include <cstdint>
#include <string>

#include "wave_parser/pwf/format/pwf_serializer.h"

namespace qv3
{

// Stored in PWF files: IP text, port, host text, in that order.
class cQvPWFServerInformation
{
public:
    cQvPWFServerInformation() = default;
    cQvPWFServerInformation(const std::string& ip, std::uint64_t port, const std::string& host)
        : mIp(ip), mPort(port), mHost(host)
    {}

    // IP and host not empty and port not 0.
    bool checkIsDefined() const { return !mIp.empty() && mPort != 0 && !mHost.empty(); }
    void clear();
    void serialize(pwf_1::cPWFSerializer& serializer) const;
    void deserialize(pwf_1::cPWFSerializer& serializer);

    std::string mIp;
    std::uint64_t mPort = 0;
    std::string mHost;
};

}  // namespace qv3
