// SPICE3 raw reader, damaged files: a fixture cut anywhere reads the plots before the
// cut and refuses the rest with a message; wrong variable counts and text after binary values
// are refused with theirs. Nothing crashes, and both inputs agree.
#include <algorithm>

#include "../../support/nutmeg_test_support.h"

namespace qvtest::nutmeg::nutmeg_corrupt_test
{
namespace
{

using qv3::returnCode;

// What a copy cut after `size` bytes must give: the plots whose values end before the cut,
// the plot cut into refused (16 or 3 when it is the first, 15 otherwise). Two cuts leave a
// file that is whole in its own right, and the plot cut into stays: inside the last value of
// a text plot (a shorter number), and the first binary block cut to the length its points
// take at single precision (a file of singles; later blocks keep the precision found).
struct cExpected
{
    std::size_t sections = 0;
    bool ambiguous = false;  // sections + 1, result 0 or 15
    bool refused = false;
};

cExpected expectedForCut(const std::string& bytes, const std::vector<cPlotLayout>& plots,
                         std::size_t size)
{
    cExpected e;
    std::size_t complete = 0;
    while (complete < plots.size() && plots[complete].dataEnd <= size)
        ++complete;
    e.sections = complete;
    if (complete == plots.size() || size <= plots[complete].headerStart) {
        e.refused = complete == 0;  // nothing but white space, or nothing at all
        return e;
    }
    const cPlotLayout& cut = plots[complete];
    if (cut.binary) {
        const std::size_t singleStride =
            cut.complex ? 8 * cut.variables + 8 : 4 * cut.variables + 4;
        const bool firstBinary = std::none_of(plots.begin(), plots.begin() + complete,
                                              [](const cPlotLayout& p) { return p.binary; });
        e.ambiguous = firstBinary && size == cut.dataStart + cut.points * singleStride;
    } else if (size > cut.lastTokenStart) {
        // The last value (its imaginary part when complex) kept some of its digits.
        const std::string token = bytes.substr(cut.lastTokenStart, size - cut.lastTokenStart);
        const std::size_t comma = token.rfind(',');
        e.ambiguous = token.find_first_of("0123456789", comma == std::string::npos ? 0 : comma) !=
                      std::string::npos;
    }
    e.refused = !e.ambiguous;
    return e;
}

// Where to cut: every byte of the headers and near the starts and ends of the values (and
// of a first binary block at single precision), every 7th byte inside the values.
std::vector<std::size_t> cutPositions(const std::string& bytes,
                                      const std::vector<cPlotLayout>& plots)
{
    std::vector<char> every(bytes.size(), 0);
    auto around = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < std::min(to, bytes.size()); ++i)
            every[i] = 1;
    };
    for (const cPlotLayout& p : plots) {
        around(p.headerStart, p.dataStart + 48);
        around(p.dataEnd > 48 ? p.dataEnd - 48 : 0, p.dataEnd + 48);
        if (p.binary) {
            const std::size_t single =
                p.dataStart + p.points * (p.complex ? 8 * p.variables + 8 : 4 * p.variables + 4);
            around(single > 8 ? single - 8 : 0, single + 8);
        }
    }
    std::vector<std::size_t> sizes;
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        if (every[size] != 0 || size % 7 == 0)
            sizes.push_back(size);
    }
    return sizes;
}

void checkEveryCut(const std::string& name, const std::string& bytes)
{
    const std::vector<cPlotLayout> plots = plotLayout(bytes);
    ASSERT_FALSE(plots.empty());
    const cRawFile file(std::string(), name);
    for (std::size_t size : cutPositions(bytes, plots)) {
        file.rewrite(bytes.substr(0, size));
        const cExpected e = expectedForCut(bytes, plots, size);
        returnCode results[2] = {};
        std::size_t sections[2] = {};
        int i = 0;
        for (eInput input : {eInput::mapped, eInput::buffered}) {
            SCOPED_TRACE(name + " cut at " + std::to_string(size) + ", " + inputName(input));
            cReadContext context;
            const returnCode result = readRaw(context, file.path(), input);
            results[i] = result;
            sections[i++] = context.file.mDataSections.size();
            if (e.ambiguous) {
                EXPECT_TRUE(result == returnCode::ok || result == returnCode::partly_parsed);
                EXPECT_EQ(context.file.mDataSections.size(), e.sections + 1);
            } else if (!e.refused) {
                EXPECT_EQ(result, returnCode::ok);
                EXPECT_EQ(context.file.mDataSections.size(), e.sections);
            } else if (e.sections == 0) {
                EXPECT_TRUE(result == returnCode::failed ||
                            result == returnCode::file_format_recognized);
                EXPECT_TRUE(context.logged("Nutmeg Parser failed."));
            } else {
                EXPECT_EQ(result, returnCode::partly_parsed);
                EXPECT_EQ(context.file.mDataSections.size(), e.sections);
                EXPECT_TRUE(context.logged("Nutmeg Parser : plot " +
                                           std::to_string(e.sections + 1) + " could not be read."));
            }
            if (result == returnCode::ok || result == returnCode::partly_parsed) {
                EXPECT_TRUE(loadAll(context));
            }
        }
        ASSERT_EQ(results[0], results[1]) << name << " cut at " << size;
        ASSERT_EQ(sections[0], sections[1]) << name << " cut at " << size;
    }
}

TEST(NutmegCorrupt, TextCutAnywhere)
{
    for (const char* name : {"plots_ascii.raw", "ac_ascii.raw"})
        checkEveryCut(name, readBytes(fixturePath(name)));
}

TEST(NutmegCorrupt, BinaryCutAnywhere)
{
    const std::string plots = readBytes(fixturePath("plots_binary.raw"));
    checkEveryCut("plots_binary.raw", plots);
    checkEveryCut("ac_binary.raw", readBytes(fixturePath("ac_binary.raw")));
    // Cuts of the other byte orders and precisions keep their own block lengths: the layout
    // of the little-endian double file no longer applies, only the outcome kinds.
    for (eVariant variant : {eVariant::bigDouble, eVariant::littleSingle, eVariant::bigSingle}) {
        const std::string bytes = deriveVariant(plots, variant);
        const cRawFile file(std::string(), "variant.raw");
        for (std::size_t size = 0; size < bytes.size(); size += 5) {
            SCOPED_TRACE(std::string(variantName(variant)) + " cut at " + std::to_string(size));
            file.rewrite(bytes.substr(0, size));
            cReadContext context;
            const returnCode result = readRaw(context, file.path(), eInput::buffered);
            EXPECT_TRUE(result == returnCode::ok || result == returnCode::partly_parsed ||
                        result == returnCode::failed ||
                        result == returnCode::file_format_recognized);
            if (result != returnCode::ok) {
                EXPECT_FALSE(context.messages().empty());
            } else {
                EXPECT_TRUE(loadAll(context));
            }
        }
    }
}

// Counts that differ from the variable lines, and the two forms mixed in one file.
TEST(NutmegCorrupt, WrongCountsAndMixedForms)
{
    const std::string text = readBytes(fixturePath("tran_ascii.raw"));
    const std::string binary = readBytes(fixturePath("tran_binary.raw"));
    auto withVariables = [](std::string bytes, const std::string& count) {
        const std::size_t at = bytes.find("No. Variables: ") + 15;
        return bytes.replace(at, bytes.find('\n', at) - at, count);
    };
    struct cCase
    {
        std::string name;
        std::string bytes;
        returnCode result;
        std::size_t sections;
        std::vector<std::string> messages;
    };
    for (const cCase& c : std::vector<cCase>{
             {"text, 5 variables declared",
              withVariables(text, "5"),
              returnCode::file_format_recognized,
              0,
              {"Nutmeg Parser : exception caught.", "Nutmeg Parser failed."}},
             {"binary, 3 variables declared",
              withVariables(binary, "3"),
              returnCode::file_format_recognized,
              0,
              {"spi3 parser : incoherent nb of variables", "Nutmeg Parser failed."}},
             {"text after binary",
              binary + text,
              returnCode::partly_parsed,
              1,
              {"Nutmeg Parser : exception caught.", "Nutmeg Parser : plot 2 could not be read."}},
             {"binary after text",
              text + binary,
              returnCode::partly_parsed,
              1,
              {"spi3 parser : text and binary formats mixed up",
               "Nutmeg Parser : plot 2 could not be read."}},
             {"binary, garbage after the block",
              binary + "\x01\x02garbage",
              returnCode::partly_parsed,
              0,
              {"Nutmeg Parser : the binary values end neither at the end of the file nor at the "
               "next plot.",
               "Nutmeg Parser failed."}}}) {
        SCOPED_TRACE(c.name);
        const cRawFile file(c.bytes);
        for (eInput input : {eInput::mapped, eInput::buffered}) {
            cReadContext context;
            const returnCode result = readRaw(context, file.path(), input);
            for (const std::string& m : c.messages)
                EXPECT_TRUE(context.logged(m))
                    << m << " in " << ::testing::PrintToString(context.messages());
            if (c.name == "binary, garbage after the block") {
                EXPECT_EQ(result, returnCode::file_format_recognized);
                continue;
            }
            EXPECT_EQ(result, c.result);
            if (result == returnCode::partly_parsed) {
                EXPECT_EQ(context.file.mDataSections.size(), c.sections);
                EXPECT_TRUE(loadAll(context));
            }
        }
    }
}

}  // namespace
}  // namespace qvtest::nutmeg::nutmeg_corrupt_test
