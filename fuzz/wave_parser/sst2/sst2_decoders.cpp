// Fuzz target: the SST2 decoders over arbitrary bytes under a fixed set of tables (variable
// headers, incidence vectors, every value block, the data-table choice), and the four loaders
// with arbitrary entry lists and kinds, through either reader. Output buffers hold exactly
// what the call may write, so the sanitizers see any store past them. Input layout:
// tests/wave_parser/sst2/sst2_fuzz_input.h.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "base/core/logged_exception.h"
#include "parsers/base/bit_wise_parser.h"
#include "sst2_fuzz_input.h"
#include "wave_parser/sst2/sst2_file_data.h"

namespace
{

using qv3::cBitWiseParser;
using qv3::cSST2FileData;
using qv3::SST2FileData::cSectionData;
using qvtest::sst2::cFuzzInput;
using qvtest::sst2::fuzzTarget;

const qvtest::sst2::cBooks& books()
{
    static const qvtest::sst2::cBooks b;
    return b;
}

const cSST2FileData& model()
{
    static const cSST2FileData data = qvtest::sst2::fuzzModel(books());
    return data;
}

template <class Source>
void run(const cFuzzInput& in, cBitWiseParser<Source>& parser)
{
    const cSST2FileData& data = model();
    const cSectionData& section = qvtest::sst2::fuzzSection(data, in.flags);
    const std::uint64_t count = in.count;
    const std::uint32_t skip = in.skip;
    const std::vector<std::uint64_t> first = cFuzzInput::words(in.first);
    const std::vector<std::uint64_t> second = cFuzzInput::words(in.second);
    // Strides of 64-bit words, element sizes and widths.
    const std::uint32_t stride = 8 + in.size % 17;
    const std::uint32_t elementSize = 1 + in.size % 8;
    const std::uint32_t width = 1 + in.size % 40;
    std::uint32_t w[8];
    bool appended = false;
    switch (in.target) {
    case fuzzTarget::headerWithoutData:
        static_cast<void>(section.parseVariableWithoutData(parser, w[0], w[1], w[2], w[3], w[4],
                                                           w[5], w[6], w[7]));
        break;
    case fuzzTarget::headerWithData:
        static_cast<void>(
            section.parseVariableImpl(parser, w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7]));
        break;
    case fuzzTarget::incidences: {
        std::vector<std::uint64_t> list(count);
        static_cast<void>(section.loadIncidencesVector(
            parser, count, (in.flags & 8) != 0 ? nullptr : list.data()));
        break;
    }
    case fuzzTarget::running: {
        std::vector<char> out(count * stride);
        std::uint64_t running = first.empty() ? 0 : first[0];
        static_cast<void>(section.loadLogicValuesType1(
            parser, (in.flags & 8) != 0 ? nullptr : out.data(), stride, count, skip, running));
        break;
    }
    case fuzzTarget::doubles2: {
        std::vector<std::uint64_t> values(count);
        std::vector<std::uint64_t> list(count + skip);
        static_cast<void>(section.loadDoubleValuesType2Std(
            parser, values.data(), count, (in.flags & 8) != 0 ? nullptr : list.data(), skip));
        break;
    }
    case fuzzTarget::doubles3: {
        std::vector<std::uint64_t> values(count);
        static_cast<void>(section.loadDoubleValuesType3(parser, values.data(), count, skip));
        break;
    }
    case fuzzTarget::sweep: {
        std::vector<char> out(count * stride);
        static_cast<void>(section.loadLogicValuesType2Sweep(
            parser, out.data(), stride, count, skip, first.empty() ? nullptr : first.data(),
            first.size(), second.empty() ? count : second[0]));
        break;
    }
    case fuzzTarget::integers: {
        std::vector<char> out(count * elementSize);
        static_cast<void>(
            section.loadInt32ValuesType3(parser, out.data(), elementSize, count, skip));
        break;
    }
    case fuzzTarget::logic2: {
        std::vector<char> out(count * width);
        std::vector<std::uint64_t> list(count + skip);
        static_cast<void>(section.loadLogicValuesType2Std(
            parser, out.data(), width, count, (in.flags & 8) != 0 ? nullptr : list.data(), skip));
        break;
    }
    case fuzzTarget::logic3: {
        std::vector<char> out(count * width);
        static_cast<void>(section.loadLogicValuesType3(parser, out.data(), width, count, skip));
        break;
    }
    case fuzzTarget::dataTable:
        // Sections without a table 5 throw: the documented failure of the choice itself.
        try {
            static_cast<void>(section.getDataCompressionTable(parser));
        } catch (const qv3::cLoggedException&) {
        }
        break;
    case fuzzTarget::loadDoubles: {
        std::vector<double> values(count);
        static_cast<void>(
            data.loadDoubleValues(parser, in.kind, values.data(), count, first, second));
        break;
    }
    case fuzzTarget::loadSweptDoubles: {
        std::vector<double> x(count);
        std::vector<double> y(count);
        static_cast<void>(data.loadParameterizedDoubleValues(parser, in.kind, x.data(), y.data(),
                                                             count, first, second, appended));
        break;
    }
    case fuzzTarget::loadSweptIntegers: {
        std::vector<char> buffer(count * (8 + elementSize));
        static_cast<void>(data.loadParameterizedIntValues(
            parser, in.kind, buffer.data(), 8, elementSize, count, first, second, appended));
        break;
    }
    case fuzzTarget::loadSweptLogic: {
        std::vector<char> buffer(count * (8 + width));
        static_cast<void>(data.loadParameterizedLogicVecorValues(
            parser, in.kind, buffer.data(), 8, width, count, first, second, appended));
        break;
    }
    case fuzzTarget::targets:
        break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    cFuzzInput in;
    if (!cFuzzInput::parse(bytes, size, in))
        return 0;
    // fmemopen refuses an empty buffer: an empty file is read through the memory reader.
    if ((in.flags & 1) == 0 || in.file.empty()) {
        // The contents in a block of their own size, so that the sanitizers see any read
        // past them.
        const std::vector<char> mapped(in.file.begin(), in.file.end());
        cBitWiseParser<qv3::cQvMemoryFile> parser;
        parser.data = mapped.data();
        parser.size = mapped.size();
        run(in, parser);
        parser.data = nullptr;
        parser.size = 0;
    } else {
        std::string buffer = in.file;
        cBitWiseParser<qv3::cQvBinFile> parser;
        parser.stream = ::fmemopen(buffer.data(), buffer.size(), "rb");
        if (parser.stream == nullptr)
            return 0;
        parser.fileSize = buffer.size();
        run(in, parser);
        parser.closeFile();
    }
    return 0;
}
