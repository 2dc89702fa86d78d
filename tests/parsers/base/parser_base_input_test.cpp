// Scanner input handlers: string, file and mapped input, their bytes after the end, line
// counting, the growing window of the file handler and large offsets.
#include "scanner_input.h"

#include "base/logging/qv_logger.h"
#include "base/logging/qv_string_logger.h"

#include <fcntl.h>
#include <unistd.h>

#include <vector>

namespace qv3::test::parser_base_input_test
{
namespace
{

std::string numberedBytes(std::size_t n)
{
    std::string text(n, ' ');
    for (std::size_t i = 0; i < n; ++i)
        text[i] = static_cast<char>('a' + i % 23);
    return text;
}

// The file handler reads LF at the end position and zero bytes after it.
TEST(ParserBaseFileHandler, BytesAtAndAfterTheEnd)
{
    cTempFile file("ab");
    cParserBaseFileIteratorHandler handler;
    ASSERT_EQ(handler.openTextFile(file.path(), 0), returnCode::ok);
    EXPECT_EQ(handler.begin().position(), 0u);
    EXPECT_EQ(handler.end().position(), 2u);
    const char expected[] = {'a', 'b', '\n', '\0', '\0', '\0'};
    for (unsigned pos = 0; pos < sizeof expected; ++pos)
        EXPECT_EQ(handler.getCharAtPosition(pos), expected[pos]) << pos;
}

// Opening missing and empty files through each handler.
TEST(ParserBaseHandlers, MissingAndEmptyFiles)
{
    cTempFile empty("");
    const std::string missing = ::testing::TempDir() + "qv_no_such_file.txt";

    cParserBaseFileIteratorHandler fileHandler;
    EXPECT_EQ(fileHandler.openTextFile(missing, 0), returnCode::file_not_found);
    ASSERT_EQ(fileHandler.openTextFile(empty.path(), 0), returnCode::ok);
    EXPECT_EQ(fileHandler.begin().position(), 0u);
    EXPECT_EQ(fileHandler.end().position(), 0u);
    EXPECT_EQ(*fileHandler.begin(), '\n');

    cParserBaseStringIteratorHandler stringHandler;
    EXPECT_EQ(stringHandler.openTextFile(missing, 0), returnCode::file_not_found);
    EXPECT_EQ(stringHandler.openTextFile(empty.path(), 0), returnCode::failed);

    cParserBaseMappedIteratorHandler mappedHandler;
    EXPECT_EQ(mappedHandler.openFile(missing), returnCode::failed);
    EXPECT_EQ(mappedHandler.openFile(empty.path()), returnCode::failed);
}

template <class Iterator>
class ParserBaseLineCounting : public ::testing::Test
{};
using cCountingIterators = ::testing::Types<cParserBaseStringIterator, cParserBaseFileIterator>;
TYPED_TEST_SUITE(ParserBaseLineCounting, cCountingIterators, cScannerIteratorNames);

// Lines are counted when stepping onto LF: CR LF once, a lone CR not at all.
TYPED_TEST(ParserBaseLineCounting, StepsOntoLineFeeds)
{
    struct cCase
    {
        std::string input;
        std::vector<std::uint64_t> linesAfterEachStep;
    };
    const cCase cases[] = {
        {"a\nb", {1, 1}},
        {"a\r\nb", {0, 1, 1}},
        {"a\rb", {0, 0}},
        {"\n\nx", {1, 1}},
    };
    for (const cCase& c : cases) {
        cScannerInput<TypeParam> in(c.input);
        TypeParam pos = in.pos();
        EXPECT_EQ(pos.line(), 0u);
        for (std::size_t i = 0; i < c.linesAfterEachStep.size(); ++i) {
            ++pos;
            EXPECT_EQ(pos.line(), c.linesAfterEachStep[i]) << c.input << " step " << i;
        }
    }
}

// Copied strings end in LF and a zero byte; trailing zero bytes are not part of the range.
TEST(ParserBaseStringHandler, CopiedAndBorrowedStrings)
{
    cParserBaseStringIteratorHandler handler;
    for (const std::string& text : {std::string("abc"), std::string("abc\0\0", 5)}) {
        handler.copyStringData(text);
        EXPECT_EQ(handler.begin().position(), 0u);
        EXPECT_EQ(handler.end().position(), 3u);
        EXPECT_EQ(std::string(handler.data(), 5), std::string("abc\n\0", 5));
    }
    const std::string empty;
    handler.useStringData(empty);
    EXPECT_TRUE(handler.begin() == handler.end());
    EXPECT_EQ(*handler.begin(), '\0');
    const std::string borrowed("xy\0", 3);
    handler.useStringData(borrowed);
    EXPECT_EQ(handler.end().position(), 2u);
    EXPECT_EQ(handler.data(), borrowed.data());
    EXPECT_EQ(handler.ownedCapacity(), 0u);
}

// Both buffered handlers count positions from the start of the file when opened at an offset.
TEST(ParserBaseHandlers, OpenAtAnOffset)
{
    cTempFile file("0123456789");
    cParserBaseStringIteratorHandler stringHandler;
    ASSERT_EQ(stringHandler.openTextFile(file.path(), 2), returnCode::ok);
    EXPECT_EQ(stringHandler.begin().position(), 2u);
    EXPECT_EQ(stringHandler.end().position(), 10u);
    EXPECT_EQ(*stringHandler.begin(), '2');
    EXPECT_EQ(std::string(stringHandler.data(), 9), std::string("23456789\n"));
    EXPECT_EQ(stringHandler.openTextFile(file.path(), 11), returnCode::failed);

    cParserBaseFileIteratorHandler fileHandler;
    ASSERT_EQ(fileHandler.openTextFile(file.path(), 2), returnCode::ok);
    EXPECT_EQ(fileHandler.begin().position(), 2u);
    EXPECT_EQ(*fileHandler.begin(), '2');
    ASSERT_EQ(fileHandler.openTextFile(file.path(), 12), returnCode::ok);
    EXPECT_FALSE(fileHandler.begin() < fileHandler.end());
}

// Positions above 4 GiB: a sparse file read from an offset beyond 2^32 by both buffered
// handlers.
TEST(ParserBaseHandlers, PositionsAbove4GiB)
{
    cTempFile file("");
    const unsigned long long offset = (1ULL << 32) + 5;
    {
        int fd = ::open(file.path().c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(offset)), 0);
        ASSERT_EQ(::pwrite(fd, "tail", 4, static_cast<off_t>(offset)), 4);
        ::close(fd);
    }
    cParserBaseStringIteratorHandler stringHandler;
    ASSERT_EQ(stringHandler.openTextFile(file.path(), offset), returnCode::ok);
    EXPECT_EQ(stringHandler.begin().position(), offset);
    EXPECT_EQ(stringHandler.end().position(), offset + 4);
    cParserBase<cParserBaseStringIterator> stringScanner;
    std::string word;
    EXPECT_TRUE(stringScanner.parseAnyString(stringHandler.begin(), stringHandler.end(), word));
    EXPECT_EQ(word, "tail");

    cParserBaseFileIteratorHandler fileHandler;
    ASSERT_EQ(fileHandler.openTextFile(file.path(), offset - 1), returnCode::ok);
    cParserBase<cParserBaseFileIterator> fileScanner;
    EXPECT_EQ(*fileHandler.begin(), '\0');
    ++fileHandler.begin();
    EXPECT_TRUE(fileScanner.parseAnyString(fileHandler.begin(), fileHandler.end(), word));
    EXPECT_EQ(word, "tail");
    EXPECT_EQ(fileHandler.begin().position(), offset + 4);
}

// Reads every byte through an iterator and records each storage size the handler takes.
std::vector<unsigned long long> storageSizesWhileReading(cParserBaseFileIteratorHandler& handler,
                                                         const std::string& expected,
                                                         unsigned advanceEvery)
{
    std::vector<unsigned long long> sizes;
    cParserBaseFileIterator pos = handler.begin();
    std::size_t mismatches = 0;
    for (std::size_t i = 0; pos < handler.end(); ++i, ++pos) {
        mismatches += *pos != expected[i];
        if (sizes.empty() || sizes.back() != handler.storageSize())
            sizes.push_back(handler.storageSize());
        if (advanceEvery && i % advanceEvery == 0)
            pos.advanceBuffer();
    }
    EXPECT_EQ(mismatches, 0u);
    EXPECT_EQ(*pos, '\n');
    return sizes;
}

// The window grows by a block at each load while nothing is released, and is reused when
// the reader advances the buffer.
TEST(ParserBaseFileHandler, WindowGrowsOrShifts)
{
    const std::string text = numberedBytes(5000);
    cTempFile file(text);
    cParserBaseFileIteratorHandler growing;
    ASSERT_EQ(growing.openTextFile(file.path(), 0), returnCode::ok);
    EXPECT_EQ(storageSizesWhileReading(growing, text, 0),
              (std::vector<unsigned long long>{2048, 3072, 4096, 5120}));
    EXPECT_EQ(growing.loadedEnd(), 5001u);

    cParserBaseFileIteratorHandler shifting;
    ASSERT_EQ(shifting.openTextFile(file.path(), 0), returnCode::ok);
    EXPECT_EQ(storageSizesWhileReading(shifting, text, 100),
              (std::vector<unsigned long long>{2048}));
}

// Advancing beyond the loaded bytes moves the file there; reading n bytes checks the end.
TEST(ParserBaseFileHandler, JumpsAndBlockReads)
{
    const std::string text = numberedBytes(5000);
    cTempFile file(text);
    cParserBaseFileIteratorHandler handler;
    ASSERT_EQ(handler.openTextFile(file.path(), 0), returnCode::ok);
    EXPECT_EQ(handler.getCharAtPosition(0), text[0]);
    handler.advanceBuffer(4000);
    EXPECT_EQ(handler.getCharAtPosition(4000), text[4000]);
    EXPECT_EQ(handler.windowStart(), 4000u);

    std::string out = "before";
    EXPECT_FALSE(handler.readNBytes(4997, 4, out));
    EXPECT_EQ(out, "before");
    EXPECT_TRUE(handler.readNBytes(4997, 3, out));
    EXPECT_EQ(out, text.substr(4997));

    cParserBaseFileIteratorHandler fresh;
    ASSERT_EQ(fresh.openTextFile(file.path(), 0), returnCode::ok);
    EXPECT_TRUE(fresh.readNBytes(10, 4500, out));
    EXPECT_EQ(out, text.substr(10, 4500));
}

// A position before the released part of the window is read again from the file instead
// of from stale storage.
TEST(ParserBaseFileHandler, ReadingBeforeTheWindowReloads)
{
    const std::string text = numberedBytes(5000);
    cTempFile file(text);
    cParserBaseFileIteratorHandler handler;
    ASSERT_EQ(handler.openTextFile(file.path(), 0), returnCode::ok);
    handler.advanceBuffer(4500);
    EXPECT_EQ(handler.getCharAtPosition(4500), text[4500]);
    EXPECT_EQ(handler.getCharAtPosition(10), text[10]);
    EXPECT_EQ(handler.getCharAtPosition(11), text[11]);
}

// A backward advance is reported at level 7 and never moves the window backwards.
TEST(ParserBaseFileHandler, BackwardAdvanceIsReported)
{
    const std::string text = numberedBytes(3000);
    cTempFile file(text);
    cParserBaseFileIteratorHandler handler;
    ASSERT_EQ(handler.openTextFile(file.path(), 0), returnCode::ok);
    cQvStringLogger receiver;
    cQvLogger logger(7);
    logger.setLoggerCallBack(&receiver);
    cParserBaseFileIterator pos = handler.begin();
    pos.skipNBytes(2500);
    pos.advanceBuffer(logger);
    EXPECT_EQ(receiver.getBufferAsString(), "");
    handler.advanceBuffer(100, logger);
    EXPECT_NE(receiver.getBufferAsString().find(" - N - "), std::string::npos);
    EXPECT_NE(receiver.getBufferAsString().find("Bad advance buffer !"), std::string::npos);
    EXPECT_GE(handler.keepPosition(), handler.windowStart());
    for (unsigned i = 2500; i < 3000; ++i, ++pos)
        ASSERT_EQ(*pos, text[i]) << i;
}

// A file that shrinks while it is read ends the input after the last byte delivered,
// followed by LF and zero bytes, instead of reading past the loaded bytes.
TEST(ParserBaseFileHandler, FileShrinkingWhileRead)
{
    const std::string text = numberedBytes(20000);
    cTempFile file(text);
    cParserBaseFileIteratorHandler handler;
    ASSERT_EQ(handler.openTextFile(file.path(), 0), returnCode::ok);
    cParserBaseFileIterator pos = handler.begin();
    EXPECT_EQ(*pos, text[0]);
    ASSERT_EQ(::truncate(file.path().c_str(), 100), 0);
    const cParserBaseFileIterator& end = handler.end();
    std::size_t mismatches = 0;
    for (; pos < end; ++pos)
        mismatches += *pos != text[pos.position()];
    EXPECT_EQ(mismatches, 0u);
    EXPECT_GE(pos.position(), 2048u);
    EXPECT_LT(pos.position(), 20000u);
    EXPECT_EQ(end.position(), pos.position());
    EXPECT_EQ(*pos, '\n');
    ++pos;
    EXPECT_EQ(*pos, '\0');
}

// The mapped handler spans the file's bytes, or a copied string with its LF.
TEST(ParserBaseMappedHandler, FilesAndStrings)
{
    cTempFile file("abc");
    cParserBaseMappedIteratorHandler handler;
    ASSERT_EQ(handler.openFile(file.path()), returnCode::ok);
    EXPECT_EQ(handler.end().position(), 3u);
    EXPECT_EQ(*handler.end(), '\0');
    handler.copyStringData("xy");
    EXPECT_EQ(handler.end().position(), 3u);
    EXPECT_EQ(*handler.begin(), 'x');
    const std::string text = "pq";
    handler.useStringData(text);
    EXPECT_EQ(handler.begin().data(), text.data());
    EXPECT_EQ(handler.end().position(), 2u);
}

// Bytes read at any position, by both handlers: the file handler's window and scanning stay
// where they were, and nothing is copied for a range past the end.
TEST(ParserBaseHandlers, BytesReadAtAnyPosition)
{
    const std::string text = numberedBytes(5000);
    cTempFile file(text);
    cParserBaseFileIteratorHandler buffered;
    ASSERT_EQ(buffered.openBinaryFile(file.path(), 0), returnCode::ok);
    cParserBaseMappedIteratorHandler mapped;
    ASSERT_EQ(mapped.openFile(file.path()), returnCode::ok);
    cParserBaseFileIterator pos = buffered.begin();
    for (int i = 0; i < 10; ++i)
        ++pos;
    const unsigned long long windowStart = buffered.windowStart();
    const unsigned long long loadedEnd = buffered.loadedEnd();
    struct cCase
    {
        unsigned long long position;
        unsigned n;
        bool held;
    };
    for (const cCase& c :
         {cCase{4990, 10, true}, cCase{0, 3, true}, cCase{4500, 8, true}, cCase{4991, 10, false},
          cCase{5000, 0, true}, cCase{5001, 0, false}, cCase{~0ull - 2, 8, false}}) {
        char fromFile[16] = {'#'};
        char fromMapping[16] = {'#'};
        EXPECT_EQ(buffered.readBytesAt(c.position, c.n, fromFile), c.held) << c.position;
        EXPECT_EQ(mapped.readBytesAt(c.position, c.n, fromMapping), c.held) << c.position;
        if (c.held && c.n > 0) {
            EXPECT_EQ(std::string(fromFile, c.n), text.substr(c.position, c.n));
            EXPECT_EQ(std::string(fromMapping, c.n), text.substr(c.position, c.n));
        } else {
            EXPECT_EQ(fromFile[0], '#');
            EXPECT_EQ(fromMapping[0], '#');
        }
    }
    EXPECT_EQ(buffered.windowStart(), windowStart);
    EXPECT_EQ(buffered.loadedEnd(), loadedEnd);
    EXPECT_EQ(*pos, text[10]);
    ++pos;
    EXPECT_EQ(*pos, text[11]);
}

}  // namespace
}  // namespace qv3::test::parser_base_input_test