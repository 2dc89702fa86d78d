// The seeds of the fuzz target sst2_decoders: one well-formed input per decoder and loader,
// written with the test-side encoder (run with --gtest_also_run_disabled_tests). A check that
// every seed decodes as intended keeps them from going stale.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "sst2_fuzz_input.h"
#include "support/bit_source.h"

namespace sst2_fuzz_seeds_test
{

namespace
{

using qvtest::sst2::cBooks;
using qvtest::sst2::cEncoder;
using qvtest::sst2::cFuzzInput;
using qvtest::sst2::fuzzTarget;

std::string bytesOf(const cBooks& books, const std::function<void(cEncoder&)>& write)
{
    cEncoder e(books);
    write(e);
    return e.out.str();
}

// A file of byte-aligned blocks; positions and ends of each.
struct cBlocks
{
    std::string file;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> places;

    void add(const std::string& block)
    {
        places.push_back({static_cast<std::uint32_t>(file.size()),
                          static_cast<std::uint32_t>(file.size() + block.size())});
        file += block;
    }
};

std::vector<std::pair<std::string, cFuzzInput>> seeds()
{
    const cBooks books;
    std::vector<std::pair<std::string, cFuzzInput>> out;
    auto add = [&](const std::string& name, fuzzTarget target, unsigned count, unsigned skip,
                   unsigned size, const std::string& file, unsigned section = 0) {
        cFuzzInput in;
        in.target = target;
        in.flags = section << 1;
        in.count = count;
        in.skip = skip;
        in.size = size;
        in.file = file;
        out.push_back({name, in});
    };
    // Sections 0 (with logic tables) take a selector bit before the data codes: 0 here.
    add("header_type6", fuzzTarget::headerWithoutData, 0, 0, 0,
        bytesOf(books,
                [](cEncoder& e) {
                    e.header(6, 3);
                    e.small(3);
                    e.small(4);
                    e.small(5);
                    e.length(40);
                }),
        1);
    add("header_type4", fuzzTarget::headerWithData, 0, 0, 0, bytesOf(books, [](cEncoder& e) {
            e.header(4, 3);
            e.step(1);
            e.repeat(0, 2);
            e.length(7);
        }));
    add("header_undefined_types", fuzzTarget::headerWithData, 0, 0, 0,
        bytesOf(books,
                [](cEncoder& e) {
                    e.out.bit(1);
                    e.count(2);
                }),
        2);
    add("incidences", fuzzTarget::incidences, 9, 0, 0, bytesOf(books, [](cEncoder& e) {
            e.step(1);
            e.step(1);
            e.repeat(0, 3);
            e.step(21);
            e.restart();
            e.step(1u << 20);
            e.repeat(0, 0);
        }));
    add("running", fuzzTarget::running, 3, 2, 0, bytesOf(books, [](cEncoder& e) {
            e.step(2);
            e.restart();
            e.step(3);
            e.step(4);
            e.repeat(0, 1);
        }));
    add("doubles2", fuzzTarget::doubles2, 2, 1, 0,
        bytesOf(books,
                [](cEncoder& e) {
                    for (int i = 0; i < 3; ++i)
                        e.step(10);
                    for (double d : {1.0, 2.0, 3.0})
                        e.doubleValue(d);
                }),
        1);
    add("doubles3_selector", fuzzTarget::doubles3, 3, 0, 0, bytesOf(books, [](cEncoder& e) {
            e.out.bit(1);
            e.prefix(24);
            for (int i = 0; i < 8; ++i)
                e.logicByte(0x40);
            e.newSize(0);
            e.newSize(2);
            e.logicByte(1);
            e.logicByte(2);
        }));
    add("sweep", fuzzTarget::sweep, 3, 1, 0,
        bytesOf(books,
                [](cEncoder& e) {
                    for (int i = 0; i < 4; ++i)
                        e.step(1);
                    e.newSize(1);
                    e.byte(10);
                    for (std::uint32_t v : {20, 30, 40})
                        e.value(v, 1);
                }),
        1);
    add("integers", fuzzTarget::integers, 6, 1, 3,
        bytesOf(books,
                [](cEncoder& e) {
                    e.value(7, 4);
                    e.newSize(2);
                    e.byte(0x12);
                    e.byte(0x34);
                    e.repeatValues(0, 3);
                    e.value(0xABCD, 2);
                    e.prefix(25);
                }),
        1);
    add("logic2", fuzzTarget::logic2, 2, 1, 3,
        bytesOf(books,
                [](cEncoder& e) {
                    for (int i = 0; i < 3; ++i)
                        e.step(4);
                    for (std::uint32_t b : {0x00, 0x1B, 0xE4})
                        e.value(b, 1);
                }),
        1);
    add("logic3", fuzzTarget::logic3, 4, 0, 15,
        bytesOf(books,
                [](cEncoder& e) {
                    e.prefix(24);
                    for (std::uint32_t b : {0x80, 0x01, 0xF0, 0x0F})
                        e.byte(b);
                    e.repeatValues(0, 0);
                }),
        1);
    add("data_table", fuzzTarget::dataTable, 0, 0, 0, "\x80", 0);
    add("data_table_missing", fuzzTarget::dataTable, 0, 0, 0, "\x80", 3);

    // Loaders: blocks of analysis 0 (sections 0 to 3, whose tables the blocks must fit).
    {
        cBlocks blocks;
        blocks.add(bytesOf(books, [](cEncoder& e) {
            e.type3Header();
            e.out.bit(0);  // the selector of section 0
            for (double d : {1.5, 2.5})
                e.doubleValue(d);
        }));
        blocks.add(bytesOf(books, [](cEncoder& e) {
            e.header(1, 1);
            e.step(3);
            for (double d : {0.5, 3.5})
                e.doubleValue(d);
        }));
        cFuzzInput in;
        in.target = fuzzTarget::loadDoubles;
        in.count = 3;
        in.kind = 65;
        in.first = {0, blocks.places[0].first, 2, blocks.places[1].first, 2};
        in.second = {0, blocks.places[0].second, 0, blocks.places[1].second, 1};
        in.file = blocks.file;
        out.push_back({"load_doubles", in});
        in.flags = 1;
        out.push_back({"load_doubles_stream", in});
    }
    {
        cBlocks blocks;
        blocks.add(bytesOf(books, [](cEncoder& e) {
            e.header(0, 2);
            e.step(1000);
            e.step(1000);
        }));
        blocks.add(bytesOf(books, [](cEncoder& e) {
            e.header(0, 2);
            e.step(5);
            e.repeat(0, 1);
        }));
        cFuzzInput in;
        in.target = fuzzTarget::loadDoubles;
        in.count = 4;
        in.kind = 67;
        in.first = {0, blocks.places[0].first, 2, blocks.places[1].first, 2};
        in.second = {0, blocks.places[0].second, 0, blocks.places[1].second, 0};
        in.file = blocks.file;
        out.push_back({"load_integer_x", in});
    }
    // One group in section 1: a header block, x values 0, 3, 6, 9 and four y values.
    for (const fuzzTarget target : {fuzzTarget::loadSweptDoubles, fuzzTarget::loadSweptIntegers,
                                    fuzzTarget::loadSweptLogic}) {
        cBlocks blocks;
        blocks.add(bytesOf(books, [](cEncoder& e) { e.type3Header(); }));
        blocks.add(bytesOf(books, [](cEncoder& e) {
            e.header(0, 4);
            e.restart();
            for (int i = 0; i < 3; ++i)
                e.step(3);
        }));
        blocks.add(bytesOf(books, [&](cEncoder& e) {
            e.type3Header();
            if (target == fuzzTarget::loadSweptDoubles) {
                for (double d : {1.5, 2.5, 3.5, 4.5})
                    e.doubleValue(d);
            } else if (target == fuzzTarget::loadSweptIntegers) {
                e.value(0x01020304, 4);
                e.repeatValues(0, 3);
            } else {
                e.prefix(24);
                e.byte(0x1B);
                e.repeatValues(0, 3);
            }
        }));
        cFuzzInput in;
        in.target = target;
        in.count = 5;
        in.size = 3;  // integers of 4 bytes, vectors of 4 states
        in.kind = 69;
        in.first = {0, 1};
        in.second = {1};
        for (const auto& [position, end] : blocks.places) {
            in.first.push_back(position);
            in.first.push_back(4);
            in.second.push_back(end);
            in.second.push_back(0);
        }
        in.first[2 + 1] = 0;  // the header block's count
        in.file = blocks.file;
        const char* form = target == fuzzTarget::loadSweptDoubles    ? "doubles"
                           : target == fuzzTarget::loadSweptIntegers ? "integers"
                                                                     : "logic";
        out.push_back({std::string("load_swept_") + form, in});
    }
    return out;
}

TEST(SST2FuzzSeeds, DISABLED_Write)
{
    const std::filesystem::path corpus =
        std::filesystem::path(QV_TEST_DATA_DIR).parent_path().parent_path() / "fuzz" / "corpus" /
        "sst2_decoders";
    std::filesystem::create_directories(corpus);
    for (const auto& [name, input] : seeds()) {
        const std::string bytes = input.bytes();
        std::ofstream(corpus / ("seed_" + name), std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
}

// The seeds reach the decoders as intended: every loader seed loads.
TEST(SST2FuzzSeeds, LoaderSeedsLoad)
{
    const cBooks books;
    const qv3::cSST2FileData data = qvtest::sst2::fuzzModel(books);
    for (const auto& [name, input] : seeds()) {
        if (input.target < fuzzTarget::loadDoubles)
            continue;
        SCOPED_TRACE(name);
        cFuzzInput parsed;
        const std::string bytes = input.bytes();
        ASSERT_TRUE(cFuzzInput::parse(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                      bytes.size(), parsed));
        qvtest::cBitSource<qv3::cQvMemoryFile> source(parsed.file);
        const auto first = cFuzzInput::words(parsed.first);
        const auto second = cFuzzInput::words(parsed.second);
        std::vector<char> buffer(parsed.count * 16);
        std::vector<double> y(parsed.count);
        bool appended = false;
        qv3::returnCode result = qv3::returnCode::failed;
        switch (parsed.target) {
        case fuzzTarget::loadDoubles:
            result = data.loadDoubleValues(source.parser, parsed.kind,
                                           reinterpret_cast<double*>(buffer.data()), parsed.count,
                                           first, second);
            break;
        case fuzzTarget::loadSweptDoubles:
            result = data.loadParameterizedDoubleValues(
                source.parser, parsed.kind, reinterpret_cast<double*>(buffer.data()), y.data(),
                parsed.count, first, second, appended);
            break;
        case fuzzTarget::loadSweptIntegers:
            result = data.loadParameterizedIntValues(source.parser, parsed.kind, buffer.data(), 8,
                                                     4, parsed.count, first, second, appended);
            break;
        default:
            result =
                data.loadParameterizedLogicVecorValues(source.parser, parsed.kind, buffer.data(), 8,
                                                       4, parsed.count, first, second, appended);
            break;
        }
        EXPECT_EQ(result, qv3::returnCode::ok);
    }
}

}  // namespace

}  // namespace sst2_fuzz_seeds_test
