#include "base/text/qv_utf8_16.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace qv_utf8_16_test
{

using qv3::Utf16_Iter;
using qv3::Utf8_16;
using qv3::Utf8_16_Read;
using qv3::Utf8_16_Write;
using qv3::Utf8_Iter;

namespace
{

std::string bytes(std::initializer_list<int> values)
{
    std::string text;
    for (const int v : values)
        text += static_cast<char>(v);
    return text;
}

// Feeds `contents` to a reader in blocks of `blockSize` bytes and joins the output.
std::string readInBlocks(const std::string& contents, std::size_t blockSize,
                         Utf8_16::encodingType* detected = nullptr)
{
    Utf8_16_Read reader;
    std::string result;
    for (std::size_t start = 0; start < contents.size(); start += blockSize) {
        std::string block = contents.substr(start, blockSize);
        const unsigned int n =
            reader.convert(block.data(), static_cast<unsigned int>(block.size()));
        result.append(reader.getOutputData(), n);
    }
    if (detected != nullptr)
        *detected = reader.getEncoding();
    return result;
}

// Writes the blocks through a writer into memory and returns the bytes written.
std::string writeBlocks(Utf8_16::encodingType encoding, const std::vector<std::string>& blocks,
                        int* closeResult = nullptr)
{
    char* memory = nullptr;
    std::size_t size = 0;
    FILE* stream = open_memstream(&memory, &size);
    std::string written;
    {
        Utf8_16_Write writer;
        writer.setEncoding(encoding);
        writer.setfile(stream);
        for (const std::string& block : blocks) {
            EXPECT_EQ(writer.fwrite(block.data(), static_cast<unsigned int>(block.size())), 1u);
        }
        const int result = writer.fclose();
        if (closeResult != nullptr)
            *closeResult = result;
    }
    written.assign(memory, size);
    std::free(memory);
    return written;
}

}  // namespace

// The reader finds the mark in the first block only and converts UTF-16 to UTF-8 even
// when a code unit or a surrogate pair is split between blocks.
TEST(Utf8_16, ReaderConvertsBlocksOfEveryKind)
{
    struct cCase
    {
        const char* what;
        std::string contents;
        Utf8_16::encodingType encoding;
        std::string expected;
    };
    const std::string euroLe = bytes({0xAC, 0x20});
    const std::string pairLe = bytes({0x3D, 0xD8, 0x00, 0xDE});
    const std::string pairUtf8 = bytes({0xF0, 0x9F, 0x98, 0x80});
    const cCase cases[] = {
        {"plain", "abc\ndef", Utf8_16::none, "abc\ndef"},
        {"utf8 mark", bytes({0xEF, 0xBB, 0xBF}) + "abc", Utf8_16::utf8, "abc"},
        {"utf16le", bytes({0xFF, 0xFE}) + bytes({'a', 0}) + euroLe + pairLe + bytes({'z', 0}),
         Utf8_16::utf16LittleEndian, "a" + bytes({0xE2, 0x82, 0xAC}) + pairUtf8 + "z"},
        {"utf16be", bytes({0xFE, 0xFF, 0, 'a', 0xD8, 0x3D, 0xDE, 0x00}), Utf8_16::utf16BigEndian,
         "a" + pairUtf8},
        {"second block mark is text", "ab" + bytes({0xFF, 0xFE}), Utf8_16::none,
         "ab" + bytes({0xFF, 0xFE})},
    };
    for (const cCase& c : cases) {
        for (const std::size_t blockSize : {1u, 2u, 3u, 5u, 1024u}) {
            // A one-byte first block cannot show a mark: start with whole marks.
            if (blockSize < 3 && c.encoding != Utf8_16::none)
                continue;
            SCOPED_TRACE(std::string(c.what) + " block " + std::to_string(blockSize));
            Utf8_16::encodingType detected = Utf8_16::none;
            EXPECT_EQ(readInBlocks(c.contents, blockSize, &detected), c.expected);
            EXPECT_EQ(detected, c.encoding);
        }
    }
}

// determineEncoding reports the mark's length for the current block.
TEST(Utf8_16, DetermineEncodingTable)
{
    struct cCase
    {
        std::string block;
        int skip;
        Utf8_16::encodingType encoding;
    };
    const cCase cases[] = {
        {bytes({0xFE, 0xFF}), 2, Utf8_16::utf16BigEndian},
        {bytes({0xFF, 0xFE, 0x41}), 2, Utf8_16::utf16LittleEndian},
        {bytes({0xEF, 0xBB, 0xBF}), 3, Utf8_16::utf8},
        {bytes({0xEF, 0xBB}), 0, Utf8_16::none},
        {bytes({0xFE}), 0, Utf8_16::none},
        {"ab", 0, Utf8_16::none},
    };
    for (const cCase& c : cases) {
        Utf8_16_Read reader;
        std::string block = c.block;
        reader.convert(block.data(), static_cast<unsigned int>(block.size()));
        EXPECT_EQ(reader.determineEncoding(), c.skip);
        EXPECT_EQ(reader.getEncoding(), c.encoding);
    }
}

// The writer puts the mark before the first block and converts UTF-8 split anywhere.
TEST(Utf8_16, WriterWritesEveryEncoding)
{
    struct cCase
    {
        const char* what;
        Utf8_16::encodingType encoding;
        std::vector<std::string> blocks;
        std::string expected;
    };
    const cCase cases[] = {
        {"bytes unchanged", Utf8_16::none, {"ab", "", "c"}, "abc"},
        {"utf8 mark", Utf8_16::utf8, {"ab", "c"}, bytes({0xEF, 0xBB, 0xBF}) + "abc"},
        {"utf16le euro split",
         Utf8_16::utf16LittleEndian,
         {"A" + bytes({0xE2}), bytes({0x82, 0xAC})},
         bytes({0xFF, 0xFE, 0x41, 0x00, 0xAC, 0x20})},
        {"utf16be pair split",
         Utf8_16::utf16BigEndian,
         {bytes({0xF0, 0x9F, 0x98}), bytes({0x80})},
         bytes({0xFE, 0xFF, 0xD8, 0x3D, 0xDE, 0x00})},
        {"utf16le invalid",
         Utf8_16::utf16LittleEndian,
         {bytes({0x80, 0x41})},
         bytes({0xFF, 0xFE, 0xFD, 0xFF, 0x41, 0x00})},
        {"utf16le open at close",
         Utf8_16::utf16LittleEndian,
         {bytes({0x41, 0xE2, 0x82})},
         bytes({0xFF, 0xFE, 0x41, 0x00, 0xFD, 0xFF})},
        {"utf16le empty", Utf8_16::utf16LittleEndian, {""}, bytes({0xFF, 0xFE})},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        int closeResult = -1;
        EXPECT_EQ(writeBlocks(c.encoding, c.blocks, &closeResult), c.expected);
        EXPECT_EQ(closeResult, 0);
    }
}

// Without a stream nothing is written and fwrite reports failure.
TEST(Utf8_16, WriterWithoutStream)
{
    Utf8_16_Write writer;
    writer.setEncoding(Utf8_16::utf16LittleEndian);
    EXPECT_EQ(writer.fwrite("abc", 3), 0u);
    EXPECT_EQ(writer.fclose(), 0);
}

// The iterators carry an open sequence from one buffer to the next.
TEST(Utf8_16, IteratorsContinueAcrossBuffers)
{
    const unsigned char first[] = {0x41, 0xE2, 0x82};
    const unsigned char second[] = {0xAC};
    std::vector<unsigned int> points;
    Utf8_Iter iter8;
    for (iter8.set(first, 3, Utf8_16::utf8); iter8; ++iter8) {
        if (iter8.checkCanGet())
            points.push_back(iter8.get());
    }
    for (iter8.set(second, 1, Utf8_16::utf8); iter8; ++iter8) {
        if (iter8.checkCanGet())
            points.push_back(iter8.get());
    }
    EXPECT_FALSE(iter8.finish());
    EXPECT_EQ(points, (std::vector<unsigned int>{0x41, 0x20AC}));

    const unsigned char unitsA[] = {0x3D};
    const unsigned char unitsB[] = {0xD8, 0x00};
    const unsigned char unitsC[] = {0xDE};
    std::string produced;
    Utf16_Iter iter16;
    for (iter16.set(unitsA, 1, Utf8_16::utf16LittleEndian); iter16; ++iter16)
        produced += static_cast<char>(iter16.get());
    for (iter16.set(unitsB, 2, Utf8_16::utf16LittleEndian); iter16; ++iter16)
        produced += static_cast<char>(iter16.get());
    for (iter16.set(unitsC, 1, Utf8_16::utf16LittleEndian); iter16; ++iter16)
        produced += static_cast<char>(iter16.get());
    EXPECT_FALSE(iter16.finish());
    EXPECT_EQ(produced, bytes({0xF0, 0x9F, 0x98, 0x80}));
}

}  // namespace qv_utf8_16_test
