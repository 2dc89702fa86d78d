// Options of a PWF database: when curve values are flushed to the file as a data block.
#pragma once

#include <cstdint>

namespace pwf_1
{

class cPWFOptions
{
public:
    cPWFOptions() { setDefaults(); }
    void setDefaults()
    {
        mFlagBufferThresholdGiven = false;
        mBufferThreshold = 1024;
    }

    bool mFlagBufferThresholdGiven = false;
    // A curve's buffered values go into a data block once they take this many bytes.
    std::uint64_t mBufferThreshold = 1024;
};

}  // namespace pwf_1
