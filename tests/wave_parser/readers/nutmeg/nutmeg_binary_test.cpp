// SPICE3 raw reader, binary values: byte order and precision found from the data (one-point
// plots, falling sweeps, ties, a block that ends at the next plot), point counts estimated
// from the data, the nine-tenths rule, later plots not estimated again, and blocks cut short.
#include "../../support/nutmeg_test_support.h"

#include <cmath>

namespace qvtest::nutmeg::nutmeg_binary_test
{
namespace
{

using qv3::returnCode;
namespace kinds = qv3::fileDbSupport;

const eVariant variants[] = {eVariant::littleDouble, eVariant::bigDouble, eVariant::littleSingle,
                             eVariant::bigSingle};

// One plot of a binary raw file as ngspice writes it: little-endian doubles.
struct cPlot
{
    std::string name;
    std::vector<std::string> variables;  // "name type"
    std::vector<std::vector<double>> records;
    std::string points = std::string();  // the "No. Points" text; the record count when empty
};

// The variant of a file with a declared count, the count then written as points says.
std::string withPointsText(const std::string& bytes, const std::string& points)
{
    const std::size_t at = bytes.find("No. Points: ") + 12;
    const std::size_t end = bytes.find('\n', at);
    return bytes.substr(0, at) + points + bytes.substr(end);
}

std::string binaryFile(const std::vector<cPlot>& plots)
{
    std::string out;
    for (const cPlot& p : plots) {
        out += "Title: built\nDate: today\nPlotname: " + p.name + "\nFlags: real\n";
        out += "No. Variables: " + std::to_string(p.variables.size()) + "\n";
        out += "No. Points: " + (p.points.empty() ? std::to_string(p.records.size()) : p.points) +
               "\nVariables:\n";
        for (std::size_t i = 0; i < p.variables.size(); ++i)
            out += "\t" + std::to_string(i) + "\t" + p.variables[i] + "\n";
        out += "Binary:\n";
        for (const std::vector<double>& record : p.records)
            out.append(reinterpret_cast<const char*>(record.data()), record.size() * 8);
    }
    return out;
}

// A double read back as the variant stores it.
double stored(double value, eVariant variant, bool x)
{
    return isSingle(variant) && !x ? static_cast<double>(static_cast<float>(value)) : value;
}

// After loading, every value of every plot equals the records written.
void expectValues(cReadContext& context, const std::vector<cPlot>& plots, eVariant variant)
{
    ASSERT_TRUE(loadAll(context));
    ASSERT_EQ(context.file.mDataSections.size(), plots.size());
    std::size_t p = 0;
    for (const qv3::cCurvePlotDataSection& section : context.file.mDataSections) {
        const cPlot& plot = plots[p++];
        ASSERT_EQ(section.mVariables.size() + 1, plot.variables.size());
        for (std::size_t v = 0; v < plot.variables.size(); ++v) {
            const qv3::cCurvePlotVariable& curve =
                v == 0 ? static_cast<const qv3::cCurvePlotVariable&>(section.mSweepVariables[0])
                       : section.mVariables[v - 1];
            ASSERT_EQ(curve.getNumberOfValues(), plot.records.size()) << plot.name << " " << v;
            for (std::size_t r = 0; r < plot.records.size(); ++r)
                EXPECT_EQ(valueAt(curve, r).first, stored(plot.records[r][v], variant, v == 0))
                    << plot.name << " variable " << v << " record " << r;
        }
    }
}

cPlot operatingPoint()
{
    // Tiny currents: read as singles, the halves of their doubles look more plausible than
    // the doubles themselves, so the values alone would choose single precision.
    return {"Operating Point",
            {"v(1) voltage", "i(v1) current", "v(2) voltage", "i(v2) current"},
            {{1.0, 1e-110, 2.0, -3e-110}}};
}

cPlot transient(std::size_t points, bool falling = false)
{
    cPlot p{"Transient Analysis", {"time time", "v(a) voltage", "i(v1) current"}, {}};
    for (std::size_t i = 0; i < points; ++i) {
        const double t = 1e-9 * static_cast<double>(falling ? points - i : i);
        p.records.push_back({t, std::sin(1e8 * t), -1e-3 * std::cos(1e8 * t)});
    }
    return p;
}

// An operating point first (one record, round values), alone or before a transient: the
// block ending at the end of the file or at the next plot's header decides the precision,
// the scores the byte order.
TEST(NutmegBinary, OnePointPlotsFirst)
{
    for (const std::vector<cPlot>& plots : {std::vector<cPlot>{operatingPoint()},
                                            std::vector<cPlot>{operatingPoint(), transient(30)}}) {
        for (eVariant variant : variants) {
            SCOPED_TRACE(std::string(variantName(variant)) + ", plots " +
                         std::to_string(plots.size()));
            const cRawFile file(deriveVariant(binaryFile(plots), variant));
            for (eInput input : {eInput::mapped, eInput::buffered}) {
                cReadContext context;
                ASSERT_EQ(readRaw(context, file.path(), input), returnCode::ok);
                EXPECT_EQ(context.file.findDbSupport(file.path()).mDbType, kindOf(variant));
                expectValues(context, plots, variant);
            }
        }
    }
}

// Falling sweeps, with the count given or estimated, in every byte order and precision.
TEST(NutmegBinary, FallingSweeps)
{
    for (const std::string& points : {std::string("25"), std::string("0")}) {
        for (eVariant variant : variants) {
            SCOPED_TRACE(std::string(variantName(variant)) + ", points \"" + points + "\"");
            const cRawFile file(
                withPointsText(deriveVariant(binaryFile({transient(25, true)}), variant), points));
            cReadContext context;
            ASSERT_EQ(readRaw(context, file.path(), eInput::mapped), returnCode::ok);
            EXPECT_EQ(context.file.findDbSupport(file.path()).mDbType, kindOf(variant));
            expectValues(context, {transient(25, true)}, variant);
        }
    }
}

// No count, a count of 0, or an unreadable count: the whole records of the data are the
// points, 4 bytes of the x value counted in every single-precision record; bytes of a
// record the writer has not finished are no point.
TEST(NutmegBinary, PointCountsFromTheData)
{
    for (const std::string& points : {std::string("0"), std::string("many")}) {
        for (eVariant variant : variants) {
            SCOPED_TRACE(std::string(variantName(variant)) + ", points \"" + points + "\"");
            std::string bytes =
                withPointsText(deriveVariant(binaryFile({transient(40)}), variant), points);
            bytes += std::string(isSingle(variant) ? 7 : 13, '\x01');
            const cRawFile file(bytes);
            for (eInput input : {eInput::mapped, eInput::buffered}) {
                cReadContext context;
                ASSERT_EQ(readRaw(context, file.path(), input), returnCode::ok);
                EXPECT_EQ(context.file.findDbSupport(file.path()).mDbType, kindOf(variant));
                expectValues(context, {transient(40)}, variant);
            }
        }
    }
}

// Values that score nothing in any byte order: with a count whose double block fills the
// file, little-endian double; with only x (the same record in every form), ties go to
// little-endian double.
TEST(NutmegBinary, TiesGoToLittleEndianDouble)
{
    cPlot nans{"Transient Analysis", {"time time", "v(a) voltage"}, {}};
    for (int i = 0; i < 10; ++i)
        nans.records.push_back({std::nan(""), std::nan("")});
    cPlot zeros{"Sweep", {"x voltage"}, {{0.0}, {0.0}, {0.0}}};
    zeros.points = "0";
    for (const cPlot& plot : {nans, zeros}) {
        SCOPED_TRACE(plot.name);
        const cRawFile file(binaryFile({plot}));
        cReadContext context;
        ASSERT_EQ(readRaw(context, file.path(), eInput::mapped), returnCode::ok);
        EXPECT_EQ(context.file.findDbSupport(file.path()).mDbType, kinds::db_nutmeg_binary_double);
        ASSERT_TRUE(loadAll(context));
        EXPECT_EQ(context.file.mDataSections.front().mSweepVariables[0].getNumberOfValues(),
                  plot.records.size());
    }
}

// The byte order and precision found for the first plot hold for the later ones: a second
// plot in another byte order is not estimated again (its values read byte-reversed).
TEST(NutmegBinary, LaterPlotsAreNotEstimatedAgain)
{
    const std::string first = binaryFile({transient(20)});
    const std::string second = deriveVariant(binaryFile({transient(20)}), eVariant::bigDouble);
    const cRawFile file(first + second);
    cReadContext context;
    ASSERT_EQ(readRaw(context, file.path(), eInput::mapped), returnCode::ok);
    EXPECT_EQ(context.file.findDbSupport(file.path()).mDbType, kinds::db_nutmeg_binary_double);
    ASSERT_TRUE(loadAll(context));
    ASSERT_EQ(context.file.mDataSections.size(), 2u);
    const qv3::cCurvePlotVariable& v = context.file.mDataSections.back().mVariables[0];
    const cPlot expected = transient(20);
    for (std::size_t r = 0; r < expected.records.size(); ++r) {
        const std::uint64_t swapped =
            __builtin_bswap64(std::bit_cast<std::uint64_t>(expected.records[r][1]));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(valueAt(v, r).first), swapped) << r;
    }
}

// "Binary:" followed by CR and LF: the values begin after both.
TEST(NutmegBinary, CarriageReturnAndLineFeedAfterTheKeyword)
{
    for (eVariant variant : variants) {
        SCOPED_TRACE(variantName(variant));
        std::string bytes = deriveVariant(binaryFile({transient(12)}), variant);
        bytes.insert(bytes.find("Binary:\n") + 7, "\r");
        const cRawFile file(bytes);
        cReadContext context;
        ASSERT_EQ(readRaw(context, file.path(), eInput::buffered), returnCode::ok);
        expectValues(context, {transient(12)}, variant);
    }
}

// A block shorter than its declared points is a file cut short: refused with a message, and
// a huge declared count allocates nothing.
TEST(NutmegBinary, BlocksCutShort)
{
    struct cCase
    {
        std::vector<cPlot> plots;
        std::size_t cut;  // bytes taken off the end
        returnCode result;
        std::string message;
    };
    cPlot huge = transient(5);
    huge.points = "1000000000000000";
    for (const cCase& c : std::vector<cCase>{
             {{transient(10)},
              25,
              returnCode::file_format_recognized,
              "Nutmeg Parser : the file ends after 8 of 10 points."},
             {{transient(10), transient(10)},
              1,
              returnCode::partly_parsed,
              "Nutmeg Parser : the file ends after 9 of 10 points."},
             {{huge},
              0,
              returnCode::file_format_recognized,
              "Nutmeg Parser : the file ends after 5 of 1000000000000000 points."}}) {
        std::string bytes = binaryFile(c.plots);
        bytes.resize(bytes.size() - c.cut);
        const cRawFile file(bytes);
        for (eInput input : {eInput::mapped, eInput::buffered}) {
            cReadContext context;
            EXPECT_EQ(readRaw(context, file.path(), input), c.result);
            EXPECT_TRUE(context.logged(c.message)) << ::testing::PrintToString(context.messages());
            EXPECT_EQ(context.file.mDataSections.size(),
                      c.result == returnCode::partly_parsed ? c.plots.size() - 1 : 0u);
        }
    }
}

// Scores of one hypothesis: data holding exactly nine tenths of the declared points score
// nothing, one record more is scored; all declared records present earn the bonus.
TEST(NutmegBinary, NineTenthsOfThePoints)
{
    class cBytes : public qv3::curvePlotParserNutmeg::cByteSource
    {
    public:
        explicit cBytes(std::string bytes) : mBytes(std::move(bytes)) {}
        std::uint64_t size() const override { return mBytes.size(); }
        bool read(std::uint64_t position, unsigned n, unsigned char* out) const override
        {
            if (position > mBytes.size() || n > mBytes.size() - position)
                return false;
            std::memcpy(out, mBytes.data() + position, n);
            return true;
        }

    private:
        std::string mBytes;
    };
    cReadContext context;
    qv3::curvePlotParserNutmeg::cBase base(context.file, context.options);
    base.mNbOfVariables = 1;
    base.mNbOfPoints = 10;
    std::string records;
    for (int i = 1; i <= 10; ++i) {
        const double x = i;
        records.append(reinterpret_cast<const char*>(&x), 8);
    }
    const cBytes bytes(records);
    EXPECT_EQ(base.analyseBinaryData(bytes, 0, 72, false, true), 0u);
    // 10 records, each x rising and plausible (2 points): the bonus and 20.
    EXPECT_EQ(base.analyseBinaryData(bytes, 0, 80, false, true), 30u);
    base.mNbOfPoints = 11;
    EXPECT_EQ(base.analyseBinaryData(bytes, 0, 80, false, true), 20u);
    base.mNbOfPoints = 12;
    EXPECT_EQ(base.analyseBinaryData(bytes, 0, 80, false, true), 0u);
}

// A plot of tens of megabytes, whose records the mapped input copies on several threads
// (giving the pages read back as it goes), loaded with the x axis in the same pass as the
// curves: every value as written, through both inputs, in two byte orders and precisions.
TEST(NutmegBinary, LongPlotsLoadInOnePass)
{
    cPlot plot{"Transient Analysis", {"time time"}, {}};
    const std::size_t variables = 12;
    for (std::size_t v = 1; v < variables; ++v)
        plot.variables.push_back("v(" + std::to_string(v) + ") voltage");
    const std::size_t points = 450000;
    plot.records.reserve(points);
    for (std::size_t i = 0; i < points; ++i) {
        std::vector<double> record(variables);
        record[0] = 1e-9 * static_cast<double>(i);
        for (std::size_t v = 1; v < variables; ++v)
            record[v] = std::sin(1e-3 * static_cast<double>(i * v)) * static_cast<double>(v);
        plot.records.push_back(std::move(record));
    }
    const std::string bytes = binaryFile({plot});
    ASSERT_GT(bytes.size(), 40u << 20);
    for (eVariant variant : {eVariant::littleDouble, eVariant::bigSingle}) {
        SCOPED_TRACE(variantName(variant));
        const cRawFile file(deriveVariant(bytes, variant));
        for (eInput input : {eInput::mapped, eInput::buffered}) {
            SCOPED_TRACE(inputName(input));
            cReadContext context;
            ASSERT_EQ(readRaw(context, file.path(), input), returnCode::ok);
            qv3::cCurvePlotDataSection& section = context.file.mDataSections.front();
            std::vector<unsigned> all(section.mVariables.size());
            for (unsigned c = 0; c < all.size(); ++c)
                all[c] = c;
            std::vector<returnCode> results, sweepResults;
            section.loadDataFromDb(&context.options, all, results, sweepResults);
            ASSERT_EQ(sweepResults, std::vector<returnCode>{returnCode::ok});
            ASSERT_EQ(results, std::vector<returnCode>(all.size(), returnCode::ok));
            for (std::size_t v = 0; v < variables; ++v) {
                const qv3::cCurvePlotVariable& curve =
                    v == 0 ? static_cast<const qv3::cCurvePlotVariable&>(section.mSweepVariables[0])
                           : section.mVariables[v - 1];
                ASSERT_EQ(curve.getNumberOfValues(), points);
                std::size_t wrong = 0;
                for (std::size_t r = 0; r < points; ++r)
                    wrong += valueAt(curve, r).first != stored(plot.records[r][v], variant, v == 0);
                EXPECT_EQ(wrong, 0u) << "variable " << v;
            }
        }
    }
}

}  // namespace
}  // namespace qvtest::nutmeg::nutmeg_binary_test
