// Test support: a file holding given bytes (removed again on destruction) and a bit-wise
// reader opened over it through either source, so that a typed test can run the same
// cases over the stream reader and the mapped reader. Header only; the test links the
// parsers library.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <string>
#include <type_traits>

#include "parsers/base/bit_wise_parser.h"

namespace qvtest
{

// A file in the test's temporary directory.
class cTempFile
{
public:
    explicit cTempFile(const std::string& contents)
    {
        static std::atomic<unsigned> counter{0};
        m_path = ::testing::TempDir() + "qv_scanner_" + std::to_string(::getpid()) + "_" +
                 std::to_string(counter++) + ".txt";
        std::ofstream out(m_path, std::ios::binary);
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    }
    ~cTempFile() { std::remove(m_path.c_str()); }
    cTempFile(const cTempFile&) = delete;
    cTempFile& operator=(const cTempFile&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// A bit-wise reader over the bytes: Source is qv3::cQvMemoryFile (mapped; the bytes must
// not be empty) or qv3::cQvBinFile (stream).
template <class Source>
struct cBitSource
{
    explicit cBitSource(const std::string& bytes) : file(bytes)
    {
        EXPECT_TRUE(parser.openFile(file.path()));
    }
    cTempFile file;
    qv3::cBitWiseParser<Source> parser;
};

// The two sources as gtest type parameters with readable names.
using cBitSources = ::testing::Types<qv3::cQvMemoryFile, qv3::cQvBinFile>;
struct cBitSourceNames
{
    template <class Source>
    static std::string GetName(int)
    {
        return std::is_same_v<Source, qv3::cQvMemoryFile> ? "memory" : "stream";
    }
};

}  // namespace qvtest
