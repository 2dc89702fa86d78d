// gridExporter::cTextOutput: the buffer through which the text table formats write their
// lines to the output stream in large pieces, noting the first failed write (curve file
// writers).
#pragma once

#include <cstddef>
#include <ostream>
#include <string>

namespace qv3
{

namespace gridExporter
{

// Formats append to text(); pass() hands what is there to the stream once it holds a
// chunk, finish() hands over the rest. A write that fails sets the stream's state; from
// then on nothing more is written and both answer false.
class cTextOutput
{
public:
    static constexpr std::size_t chunk_size = std::size_t{1} << 16;

    explicit cTextOutput(std::ostream& out) : mOut(out) { mText.reserve(chunk_size + 4096); }
    cTextOutput(const cTextOutput&) = delete;
    cTextOutput& operator=(const cTextOutput&) = delete;

    std::string& text() { return mText; }
    bool pass() { return mText.size() < chunk_size ? static_cast<bool>(mOut) : write(); }
    bool finish() { return write() && static_cast<bool>(mOut.flush()); }
    // What text() holds, then n bytes straight from data (large runs, without a copy).
    bool writeDirect(const void* data, std::size_t n)
    {
        if (!write())
            return false;
        mOut.write(static_cast<const char*>(data), static_cast<std::streamsize>(n));
        return static_cast<bool>(mOut);
    }

private:
    bool write()
    {
        if (mOut && !mText.empty())
            mOut.write(mText.data(), static_cast<std::streamsize>(mText.size()));
        mText.clear();
        return static_cast<bool>(mOut);
    }

    std::ostream& mOut;
    std::string mText;
};

}  // namespace gridExporter

}  // namespace qv3
