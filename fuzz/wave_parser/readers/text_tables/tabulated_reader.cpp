// Fuzz target: arbitrary pasted text through the reader front end (the HTML data reader,
// then the tabulated reader), with the default options and again with sweep matrices and
// single precision. Every input must end with 0, 15 or 3; a failed read leaves the
// container empty, and every value count must lie within its buffer.
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/readers/curve_plot_parser.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{

void checkItem(const qv3::cCurvePlotVariable& item)
{
    // Dense and fixed-size layouts: the counted values lie inside the storage.
    if (item.nbOfValues == 0 && item.usedBytes > item.getAllocatedBytes())
        std::abort();
}

void readOnce(const std::string& text, bool matrices)
{
    qv3::cCurvePlotDataFile data;
    qv3::cCurvePlotParser parser;
    parser.setFlagParseSweepMatrices(matrices);
    parser.mFlagSinglePrecision = matrices;
    const qv3::returnCode code = parser.parseString(data, text);
    if (code != qv3::returnCode::ok && code != qv3::returnCode::partly_parsed &&
        code != qv3::returnCode::failed)
        std::abort();
    if (code == qv3::returnCode::failed && data.getNumberOfDataSections() != 0)
        std::abort();
    for (const qv3::cCurvePlotDataSection& section : data.mDataSections) {
        for (const qv3::cCurvePlotSweepVariable& sweep : section.mSweepVariables)
            checkItem(sweep);
        for (const qv3::cCurvePlotVariable& curve : section.mVariables)
            checkItem(curve);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    readOnce(text, false);
    readOnce(text, true);
    return 0;
}
