// SPICE3 raw reader, text form and header rules over both inputs: keywords and properties,
// unrecognised lines, counts, variable types, complex values, point counts and indexes, nan
// and inf, plot loop results and the messages of refused files.
#include "../../support/nutmeg_test_support.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>

namespace qvtest::nutmeg::nutmeg_text_test
{
namespace
{

using qv3::returnCode;
namespace codes = qv3::curvePlotProperties;
namespace kinds = qv3::fileDbSupport;

const eInput inputs[] = {eInput::mapped, eInput::buffered};

// The test body once per input kind, over a file of the given bytes.
void forBothInputs(const std::string& bytes,
                   const std::function<void(cReadContext&, returnCode, const std::string&)>& body)
{
    const cRawFile file(bytes);
    for (eInput input : inputs) {
        SCOPED_TRACE(inputName(input));
        cReadContext context;
        const returnCode result = readRaw(context, file.path(), input);
        body(context, result, file.path());
    }
}

std::vector<double> xValues(const qv3::cCurvePlotDataSection& section)
{
    std::vector<double> values;
    const qv3::cCurvePlotSweepVariable& x = section.mSweepVariables.back();
    for (std::uint64_t i = 0; i < x.getNumberOfValues(); ++i)
        values.push_back(valueAt(x, i).first);
    return values;
}

std::vector<double> curveValues(const qv3::cCurvePlotVariable& curve)
{
    std::vector<double> values;
    for (std::uint64_t i = 0; i < curve.getNumberOfValues(); ++i)
        values.push_back(valueAt(curve, i).first);
    return values;
}

const char* const twoVariables = "Variables:\n\t0\ttime\ttime\n\t1\tv(a)\tvoltage\n";

std::string plot(const std::string& header, const std::string& values)
{
    return "Title: t\n" + header + twoVariables + "Values:\n" + values;
}

// Keywords are recognised in any case and stored as written; a line without ":" is a
// property of that name with an empty value; the flags keep their first word.
TEST(NutmegText, HeaderKeywordsBecomeProperties)
{
    const std::string bytes =
        "Title: my circuit  \nDate: today\nPlotname: Transient Analysis\n"
        "FLAGS: real forward\nNO. VARIABLES: 2\n  no. POINTS :\t2 \nTemperature: 27.5\n"
        "Command: run it\na line without colon\n" +
        std::string(twoVariables) + "Values:\n0 0 1\n1 1e-9 2\n";
    forBothInputs(bytes, [](cReadContext& context, returnCode result, const std::string&) {
        ASSERT_EQ(result, returnCode::ok);
        ASSERT_EQ(context.file.mDataSections.size(), 1u);
        const qv3::cCurvePlotDataSection& section = context.file.mDataSections.front();
        const auto& p = section.mProperties.getProperties();
        ASSERT_EQ(p.size(), 9u);
        EXPECT_EQ(p[0].mName, "Title");
        EXPECT_EQ(p[0].mText, "my circuit  ");
        EXPECT_EQ(p[1].mName, "Date");
        EXPECT_EQ(p[2].mText, "Transient Analysis");
        EXPECT_EQ(p[3].mName, "FLAGS");
        EXPECT_EQ(p[3].mText, "real");
        EXPECT_EQ(p[4].mName, "NO. VARIABLES");
        EXPECT_EQ(p[4].mInteger, 2);
        EXPECT_EQ(p[5].mName, "no. POINTS");
        EXPECT_EQ(p[5].mInteger, 2);
        EXPECT_EQ(p[6].mType, codes::property_temperature);
        EXPECT_EQ(p[6].mReal, 27.5);
        EXPECT_EQ(p[7].mText, "run it");
        EXPECT_EQ(p[8].mName, "a line without colon");
        EXPECT_EQ(p[8].mText, "");
        EXPECT_FALSE(section.containsComplexCurves());
        EXPECT_EQ(xValues(section), (std::vector<double>{0.0, 1e-9}));
        EXPECT_EQ(curveValues(section.mVariables[0]), (std::vector<double>{1.0, 2.0}));
        EXPECT_EQ(context.file.findDbSupport(section.fileName()).mDbType, kinds::db_nutmeg_ascii);
    });
}

// A temperature that is no number is kept as text; negative counts are kept as properties
// but count nothing, so the values grow with the file.
TEST(NutmegText, TextTemperatureAndNegativeCounts)
{
    const std::string bytes =
        plot("Temperature: hot\nNo. Variables: 2\nNo. Points: -3\n", "0 0 1\n1 1 2\n2 2 3\n");
    forBothInputs(bytes, [](cReadContext& context, returnCode result, const std::string&) {
        ASSERT_EQ(result, returnCode::ok);
        const qv3::cCurvePlotDataSection& section = context.file.mDataSections.front();
        const auto& p = section.mProperties.getProperties();
        ASSERT_EQ(p.size(), 4u);
        EXPECT_EQ(p[1].mType, codes::property_temperature);
        EXPECT_EQ(p[1].mText, "hot");
        EXPECT_EQ(p[3].mInteger, -3);
        EXPECT_EQ(curveValues(section.mVariables[0]), (std::vector<double>{1.0, 2.0, 3.0}));
    });
    forBothInputs(plot("No. Variables: -2\nNo. Points: 1\n", "0 0 1\n"),
                  [](cReadContext& context, returnCode result, const std::string&) {
                      // Variable lines were read: a raw file that cannot be read.
                      EXPECT_EQ(result, returnCode::file_format_recognized);
                      EXPECT_TRUE(context.logged("Nutmeg Parser failed."));
                  });
}

// 999 unrecognised header lines in a row are read, 1000 end the plot; a recognised keyword
// with a value starts the count again. The title line is one of them.
TEST(NutmegText, RunsOfUnrecognisedHeaderLines)
{
    auto lines = [](int n) {
        std::string text;
        for (int i = 0; i < n; ++i)
            text += "Note " + std::to_string(i) + ": x\n";
        return text;
    };
    const std::string counts = "No. Variables: 2\nNo. Points: 1\n";
    struct cCase
    {
        std::string header;
        returnCode result;
    };
    for (const cCase& c :
         {cCase{lines(998) + counts, returnCode::ok},
          cCase{lines(999) + counts, returnCode::failed},
          cCase{counts + lines(1000), returnCode::file_format_recognized},
          cCase{lines(600) + counts + lines(600), returnCode::ok},
          cCase{lines(600) + "Flags:\n" + lines(400) + counts, returnCode::failed}}) {
        forBothInputs(plot(c.header, "0 0 1\n"), [&c](cReadContext& context, returnCode result,
                                                      const std::string&) {
            EXPECT_EQ(result, c.result);
            EXPECT_EQ(context.logged("Nutmeg Parser failed."), c.result != returnCode::ok);
        });
    }
}

// Variable types "plot=0" and "grid=0" read as "-"; what follows the type is ignored; names
// and types may be quoted.
TEST(NutmegText, VariableLines)
{
    const std::string bytes = "Title: t\nNo. Variables: 4\nNo. Points: 1\nVariables:\n"
                              "0 \"v sweep\" voltage grid=3\n  1\tx1\tplot=0\n2 x2 grid=0 dims=1\n"
                              "\n3 \"a b\" \"current\"\nValues:\n0 1 2 3 4\n";
    forBothInputs(bytes, [](cReadContext& context, returnCode result, const std::string&) {
        ASSERT_EQ(result, returnCode::ok);
        const qv3::cCurvePlotDataSection& section = context.file.mDataSections.front();
        EXPECT_EQ(section.mSweepVariables[0].mName, "v sweep");
        EXPECT_EQ(section.mSweepVariables[0].getUnitIdentifier(),
                  qv3::curvePlotDataType::unit_volt);
        ASSERT_EQ(section.mVariables.size(), 3u);
        // "-" names no physical unit; "plot=0" would have been a unit text of its own.
        EXPECT_EQ(section.mVariables[0].getUnitIdentifier(), qv3::curvePlotDataType::unit_no_unit);
        EXPECT_EQ(section.mVariables[1].getUnitIdentifier(), qv3::curvePlotDataType::unit_no_unit);
        EXPECT_EQ(section.mVariables[2].mName, "a b");
        EXPECT_EQ(section.mVariables[2].getUnitIdentifier(), qv3::curvePlotDataType::unit_ampere);
        EXPECT_EQ(curveValues(section.mVariables[2]), (std::vector<double>{4.0}));
    });
}

// Complex plots: "re,im" with or without blanks around the comma; the x axis and curves of a
// real-valued unit keep real parts, the others are complex.
TEST(NutmegText, ComplexValuesAndRealValuedUnits)
{
    const std::string bytes = "Title: t\nFlags: Complex\nNo. Variables: 4\nNo. Points: 2\n"
                              "Variables:\n0 frequency frequency\n1 v(out) voltage\n"
                              "2 vdb(out) voltage\n3 vp(out) voltage\nValues:\n"
                              "0 1e3,0\n 1.5,-2.5\n -3 , 0.0\n 45\t,\t0\n"
                              "1 2e3,0.0\n2 ,3\n-6,0\n90,0\n";
    forBothInputs(bytes, [](cReadContext& context, returnCode result, const std::string&) {
        ASSERT_EQ(result, returnCode::ok);
        const qv3::cCurvePlotDataSection& section = context.file.mDataSections.front();
        EXPECT_EQ(section.mSweepVariables[0].getDataType(), codes::data_double);
        EXPECT_EQ(xValues(section), (std::vector<double>{1e3, 2e3}));
        const qv3::cCurvePlotVariable& v = section.mVariables[0];
        const qv3::cCurvePlotVariable& vdb = section.mVariables[1];
        const qv3::cCurvePlotVariable& vp = section.mVariables[2];
        ASSERT_EQ(v.getDataType(), codes::data_double_complex);
        EXPECT_EQ(vdb.getDataType(), codes::data_double);
        EXPECT_EQ(vp.getDataType(), codes::data_double);
        ASSERT_EQ(v.getNumberOfValues(), 2u);
        EXPECT_EQ(valueAt(v, 0), std::make_pair(1.5, -2.5));
        EXPECT_EQ(valueAt(v, 1), std::make_pair(2.0, 3.0));
        EXPECT_EQ(curveValues(vdb), (std::vector<double>{-3.0, -6.0}));
        EXPECT_EQ(curveValues(vp), (std::vector<double>{45.0, 90.0}));
    });
}

// The point count limits the values kept; without a count (or with 0, as a file still being
// written says) the values grow with the file and an incomplete last point is dropped.
TEST(NutmegText, PointCounts)
{
    const std::string five = "0 0 10\n1 1 11\n2 2 12\n3 3 13\n4 4 14\n";
    struct cCase
    {
        std::string header;
        std::string values;
        std::vector<double> kept;
    };
    for (const cCase& c :
         {cCase{"No. Variables: 2\nNo. Points: 3\n", five, {10, 11, 12}},
          cCase{"No. Variables: 2\n", five, {10, 11, 12, 13, 14}},
          cCase{"No. Variables: 2\nNo. Points: 0\n", five, {10, 11, 12, 13, 14}},
          cCase{"No. Variables: 2\nNo. Points: 0\n", five + "5 5", {10, 11, 12, 13, 14}},
          cCase{"No. Variables: 2\nNo. Points: 5\n", five + "5 5", {10, 11, 12, 13, 14}}}) {
        forBothInputs(plot(c.header, c.values), [&c](cReadContext& context, returnCode result,
                                                     const std::string&) {
            ASSERT_EQ(result, returnCode::ok);
            const qv3::cCurvePlotDataSection& section = context.file.mDataSections.front();
            EXPECT_EQ(curveValues(section.mVariables[0]), c.kept);
            EXPECT_EQ(xValues(section).size(), c.kept.size());
        });
    }
}

// A declared count far beyond what the input holds reserves no more than the bytes can
// take: the values end at the next plot, and the buffers stay small.
TEST(NutmegText, HugeCountsReserveWhatTheBytesHold)
{
    const std::string bytes =
        plot("No. Variables: 2\nNo. Points: 1000000000000000\n", "0 0 1\n1 1 2\n") +
        plot("No. Variables: 2\nNo. Points: 1\n", "0 5 6\n");
    forBothInputs(bytes, [](cReadContext& context, returnCode result, const std::string&) {
        ASSERT_EQ(result, returnCode::ok);
        ASSERT_EQ(context.file.mDataSections.size(), 2u);
        const qv3::cCurvePlotDataSection& first = context.file.mDataSections.front();
        EXPECT_EQ(curveValues(first.mVariables[0]), (std::vector<double>{1.0, 2.0}));
        EXPECT_LE(first.mVariables[0].cCurvePlotData::getAllocatedSize(), 100u);
    });
}

// Point indexes that go back end the stored values: the first three points of 0, 1, 2, 0, 1
// stay, with a debug message.
TEST(NutmegText, IndexesGoingBack)
{
    forBothInputs(
        plot("No. Variables: 2\nNo. Points: 5\n", "0 0 1\n1 1 2\n2 2 3\n0 3 4\n1 4 5\n"),
        [](cReadContext& context, returnCode result, const std::string&) {
            ASSERT_EQ(result, returnCode::ok);
            const qv3::cCurvePlotDataSection& section = context.file.mDataSections.front();
            EXPECT_EQ(curveValues(section.mVariables[0]), (std::vector<double>{1.0, 2.0, 3.0}));
            EXPECT_TRUE(context.logged("Nutmeg Parser : skipping inconsistent entries."));
        });
}

// "nan" and "inf" (any case, with a sign) are values, not the end of the plot; a word that
// merely begins with them is not.
TEST(NutmegText, NanAndInfAreValues)
{
    const std::string bytes =
        plot("No. Variables: 2\nNo. Points: 4\n", "0 0 nan\n1 1 -inf\n2 2 +Inf\n3 3 NaN\n") +
        plot("No. Variables: 2\nNo. Points: 1\n", "0 0 1\ninfinite\n");
    forBothInputs(bytes, [](cReadContext& context, returnCode result, const std::string&) {
        // "infinite" ends the second plot's values and is read as a plot that fails.
        EXPECT_EQ(result, returnCode::partly_parsed);
        ASSERT_EQ(context.file.mDataSections.size(), 2u);
        const std::vector<double> v = curveValues(context.file.mDataSections.front().mVariables[0]);
        ASSERT_EQ(v.size(), 4u);
        EXPECT_TRUE(std::isnan(v[0]));
        EXPECT_EQ(v[1], -INFINITY);
        EXPECT_EQ(v[2], INFINITY);
        EXPECT_TRUE(std::isnan(v[3]));
    });
}

// Several plots, white space at the end being no plot; a later plot that fails leaves the
// plots before it and gives 15.
TEST(NutmegText, PlotLoopResults)
{
    const std::string good = plot("No. Variables: 2\nNo. Points: 1\n", "0 0 1\n");
    struct cCase
    {
        std::string bytes;
        returnCode result;
        std::size_t sections;
        std::vector<std::string> messages;
    };
    for (const cCase& c : std::vector<cCase>{
             {good + good + "\n \t\r\n\n", returnCode::ok, 2, {}},
             {good + "Title: broken\nNo. Variables: 2\n",
              returnCode::partly_parsed,
              1,
              {"Nutmeg Parser : plot 2 could not be read."}},
             {good + "garbage\n",
              returnCode::partly_parsed,
              1,
              {"Nutmeg Parser : plot 2 could not be read."}},
             {"", returnCode::failed, 0, {"Nutmeg Parser failed."}},
             {"\n\n  \n", returnCode::failed, 0, {"Nutmeg Parser failed."}},
             {"just some text\n", returnCode::failed, 0, {"Nutmeg Parser failed."}},
             // Counts that differ from the variable lines: a raw file that cannot be read.
             {plot("No. Variables: 3\nNo. Points: 1\n", "0 0 1\n"),
              returnCode::file_format_recognized,
              0,
              {"Nutmeg Parser : exception caught.", "Nutmeg Parser failed."}},
             {good + plot("No. Variables: 3\nNo. Points: 1\n", "0 0 1\n"),
              returnCode::partly_parsed,
              1,
              {"Nutmeg Parser : exception caught.", "Nutmeg Parser : plot 2 could not be read."}},
             // The values end before the declared points.
             {plot("No. Variables: 2\nNo. Points: 3\n", "0 0 1\n1 1 2\n"),
              returnCode::file_format_recognized,
              0,
              {"Nutmeg Parser : the file ends after 2 of 3 points.", "Nutmeg Parser failed."}},
             {plot("No. Variables: 2\nNo. Points: 2\n", "0 0 1\n1 1"),
              returnCode::file_format_recognized,
              0,
              {"Nutmeg Parser : the file ends after 1 of 2 points.", "Nutmeg Parser failed."}}}) {
        SCOPED_TRACE(c.bytes.substr(0, 60));
        forBothInputs(c.bytes, [&c](cReadContext& context, returnCode result, const std::string&) {
            EXPECT_EQ(result, c.result);
            // A failed first plot after an exception stays for the front end to remove.
            if (c.result == returnCode::ok || c.result == returnCode::partly_parsed) {
                EXPECT_EQ(context.file.mDataSections.size(), c.sections);
                EXPECT_EQ(context.options.mListOfDataSections.size(), c.sections);
            }
            for (const std::string& m : c.messages)
                EXPECT_TRUE(context.logged(m))
                    << m << " in " << ::testing::PrintToString(context.messages());
        });
    }
}

// Plots of many megabytes, whose values the mapped input reads on several threads, read as
// the buffered input reads them point by point: ngspice's layout and every irregularity
// that leaves them to the point-by-point loop (indexes not from 0, values on lines of their
// own without a tab, a file cut short, more points than declared, indexes going back, nan,
// a second plot, complex values, a variable named twice).
TEST(NutmegText, LongPlotsReadAlikeThroughBothInputs)
{
    struct cForm
    {
        const char* name;
        int firstIndex = 0;
        bool untabbed = false;       // value lines begin with the number
        std::uint64_t declared = 0;  // 0: the points written
        int backAt = -1;             // the index of this point goes back to 0
        bool nan = false;
        bool secondPlot = false;
        bool complex = false;
        bool twice = false;     // the last variable has the first one's name
        std::uint64_t cut = 0;  // bytes cut off the end
    };
    const std::uint64_t points = 30000;
    const cForm forms[] = {
        {"ngspice"},
        {"indexes from 1", 1},
        {"untabbed values", 0, true},
        {"cut short", 0, false, 0, -1, false, false, false, false, 37},
        {"more points than declared", 0, false, points - 7},
        {"index going back", 0, false, 0, 20000},
        {"nan and inf", 0, false, 0, -1, true},
        {"second plot", 0, false, 0, -1, false, true},
        {"complex", 0, false, 0, -1, false, false, true},
        {"a name twice", 0, false, 0, -1, false, false, false, true},
    };
    const int variables = 6;
    for (const cForm& form : forms) {
        SCOPED_TRACE(form.name);
        auto plotText = [&](std::uint64_t count, unsigned seed) {
            std::string text = "Title: long\nPlotname: Transient Analysis\nFlags: ";
            text += form.complex ? "complex\n" : "real\n";
            text += "No. Variables: " + std::to_string(variables) +
                    "\nNo. Points: " + std::to_string(form.declared != 0 ? form.declared : count) +
                    "\nVariables:\n";
            for (int v = 0; v < variables; ++v) {
                const std::string name =
                    v == 0 ? "time"
                           : (form.twice && v == variables - 1 ? "v(1)"
                                                               : "v(" + std::to_string(v) + ")");
                text += "\t" + std::to_string(v) + "\t" + name + "\t" +
                        (v == 0 ? "time" : "voltage") + "\n";
            }
            text += "Values:\n";
            char buffer[64];
            for (std::uint64_t j = 0; j < count; ++j) {
                const std::uint64_t index =
                    form.backAt >= 0 && j >= static_cast<std::uint64_t>(form.backAt)
                        ? j - form.backAt
                        : j;
                text += std::to_string(index + form.firstIndex);
                for (int v = 0; v < variables; ++v) {
                    const double value =
                        std::sin(static_cast<double>(j * seed + v)) * 1e-3 * (v + 1);
                    if (form.nan && j % 997 == 5 && v == 2)
                        std::snprintf(buffer, sizeof buffer, j % 2 ? "nan" : "-inf");
                    else if (form.complex)
                        std::snprintf(buffer, sizeof buffer, "%.15e,%.15e", value, -value);
                    else
                        std::snprintf(buffer, sizeof buffer, "%.15e", value);
                    text += (form.untabbed && v > 0 ? "" : "\t");
                    text += buffer;
                    text += "\n";
                }
            }
            return text;
        };
        std::string bytes = plotText(points, 3);
        if (form.secondPlot)
            bytes += plotText(points / 2, 5);
        bytes.resize(bytes.size() - form.cut);
        ASSERT_GT(bytes.size(), 4u << 20);
        const cRawFile file(bytes);
        cReadContext mapped, buffered;
        const returnCode readMapped = readRaw(mapped, file.path(), eInput::mapped);
        const returnCode readBuffered = readRaw(buffered, file.path(), eInput::buffered);
        EXPECT_EQ(readMapped, readBuffered);
        EXPECT_EQ(mapped.messages(), buffered.messages());
        ASSERT_EQ(mapped.file.mDataSections.size(), buffered.file.mDataSections.size());
        auto a = mapped.file.mDataSections.begin();
        for (auto b = buffered.file.mDataSections.begin(); b != buffered.file.mDataSections.end();
             ++a, ++b) {
            ASSERT_EQ(a->mVariables.size(), b->mVariables.size());
            auto same = [](const qv3::cCurvePlotVariable& x, const qv3::cCurvePlotVariable& y) {
                ASSERT_EQ(x.getNumberOfValues(), y.getNumberOfValues());
                ASSERT_EQ(x.usedBytes, y.usedBytes);
                EXPECT_EQ(std::memcmp(x.getBuffer(), y.getBuffer(), x.usedBytes), 0);
            };
            same(a->mSweepVariables.back(), b->mSweepVariables.back());
            for (std::size_t c = 0; c < a->mVariables.size(); ++c)
                same(a->mVariables[c], b->mVariables[c]);
        }
    }
}

}  // namespace
}  // namespace qvtest::nutmeg::nutmeg_text_test
