// The curve's loader: when it reads and when it leaves the values alone, its results and
// messages, counts lowered by the reader, derived curves that load their source, several
// curves of a section loaded together, and materialised derived curves.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "../../support/block_reader_support.h"
#include "support/temporary_directory.h"
#include "base/logging/qv_logger.h"
#include "base/logging/qv_logger_call_back.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/loading/file_db_support.h"

namespace curve_plot_variable_load_test
{

namespace
{

using namespace qvtest;
using qv3::cCurvePlotDataFile;
using qv3::cCurvePlotDataSection;
using qv3::cCurvePlotDataType;
using qv3::cCurvePlotVariable;
using qv3::double_complex;
using qv3::returnCode;
namespace codes = qv3::curvePlotProperties;
namespace units = qv3::curvePlotDataType;
namespace kinds = qv3::fileDbSupport;
namespace derived = qv3::derivedCurveFunction;

// Every message as "level text".
class cRecordingLog : public qv3::cQvLoggerCallBack
{
public:
    void loggerCallBackVirtualLogMessage(unsigned level, const std::string& text) override
    {
        lines.push_back(std::to_string(level) + " " + text);
    }
    std::vector<std::string> lines;
};

double valueNumber(std::uint64_t i)
{
    return 0.5 + static_cast<double>(i);
}

// A strided file of `records` records: a double, a double complex and a float each
// (28 bytes), the values valueNumber(i), (valueNumber(i), -valueNumber(i)) and i.
std::string recordFile(std::uint64_t records)
{
    cBytes bytes;
    for (std::uint64_t i = 0; i < records; ++i)
        bytes.le(valueNumber(i)).le(valueNumber(i)).le(-valueNumber(i)).le(static_cast<float>(i));
    return bytes.str();
}

class CurveLoading : public ::testing::Test
{
protected:
    CurveLoading() : mLogger(7) { mLogger.setLoggerCallBack(&mLog); }
    ~CurveLoading() override { mLogger.setLoggerCallBack(nullptr); }

    // A section of a data file with the bytes (or of a file that does not exist).
    cCurvePlotDataSection& section(const std::string& bytes, kinds::db_type kind,
                                   bool exists = true)
    {
        const std::string name = "data" + std::to_string(mContainer.getNumberOfDataSections());
        const std::string path = exists ? mFolder.writeFile(name, bytes) : mFolder / name;
        return *mContainer.addDataSection(name, path, kind);
    }
    const cCurvePlotDataType* type(codes::data_type code, unsigned width = 0)
    {
        return mContainer.addType("v", code, units::unit_volt, width);
    }
    // A strided curve of the section: its first value at position, records of 28 bytes.
    unsigned stridedCurve(cCurvePlotDataSection& s, codes::data_type code, std::uint64_t position,
                          std::uint64_t count, const std::string& name = "v")
    {
        const unsigned index = s.addVariable(type(code), name);
        s.mVariables[index].setDbSize(count);
        s.mVariables[index].addDbEntry(position, 28);
        return index;
    }

    cTemporaryDirectory mFolder;
    cCurvePlotDataFile mContainer;
    cRecordingLog mLog;
    qv3::cQvLogger mLogger;
};

}  // namespace

// When the loader reads and when it answers at once; its results and messages. A marker
// in the buffer shows whether the values were touched.
TEST_F(CurveLoading, ChecksResultsAndMessages)
{
    const std::string bytes = recordFile(10);
    struct Case
    {
        const char* what;
        std::function<void(cCurvePlotVariable&)> setUp;
        kinds::db_type kind;
        bool exists;
        returnCode result;
        std::string message;  // "" for none
        const char* buffer;   // "values", "marker", "empty" or "freed"
    };
    const std::string path0 = mFolder / "data6";
    const std::vector<Case> cases = {
        {"reads", {}, kinds::db_nutmeg_binary_double, true, returnCode::ok, "", "values"},
        {"held", [](cCurvePlotVariable& c) { c.mReferenceCount = 1; },
         kinds::db_nutmeg_binary_double, true, returnCode::ok, "", "marker"},
        {"values in memory", [](cCurvePlotVariable& c) { c.mFlagDbAccess = false; },
         kinds::db_nutmeg_binary_double, true, returnCode::ok, "", "marker"},
        {"file not on demand", {}, kinds::db_csv, true, returnCode::ok, "", "marker"},
        {"no values", [](cCurvePlotVariable& c) { c.setDbSize(0); }, kinds::db_nutmeg_binary_double,
         true, returnCode::ok, "", "empty"},
        {"must close", [](cCurvePlotVariable& c) { c.setFlagMustClose(true); },
         kinds::db_nutmeg_binary_double, true, returnCode::failed,
         "7 The variable \"v\" must close.", "marker"},
        {"file gone",
         {},
         kinds::db_nutmeg_binary_double,
         false,
         returnCode::could_not_open_file,
         "3 The file \"" + path0 + "\" does no longer exist.",
         "marker"},
        {"no type", [](cCurvePlotVariable& c) { c.mDataType = nullptr; },
         kinds::db_nutmeg_binary_double, true, returnCode::could_not_open_file, "", "marker"},
        {"empty data size",
         [this](cCurvePlotVariable& c) { c.mDataType = type(codes::data_unclear); },
         kinds::db_nutmeg_binary_double, true, returnCode::failed,
         "7 The variable \"v\" has empty data size.", "empty"},
        {"no reader",
         [this](cCurvePlotVariable& c) { c.mDataType = type(codes::data_constant_size_string, 8); },
         kinds::db_nutmeg_binary_double, true, returnCode::failed,
         "7 cCurvePlotVariable::loadDataFromDb failed for curve v", "freed"},
        {"no reader, plug-in file",
         [this](cCurvePlotVariable& c) { c.mDataType = type(codes::data_constant_size_string, 8); },
         kinds::db_plugin_db_access, true, returnCode::failed,
         "7 cCurvePlotVariable::loadDataFromDb failed for curve v", "kept"},
        {"count beyond any buffer",
         [](cCurvePlotVariable& c) { c.setDbSize(std::uint64_t{1} << 61); },
         kinds::db_nutmeg_binary_double, true, returnCode::failed,
         "7 cCurvePlotVariable::loadDataFromDb failed for curve v", "freed"},
        {"first value beyond the file", [](cCurvePlotVariable& c) { c.mDbOffsets[0] = 280; },
         kinds::db_nutmeg_binary_double, true, returnCode::failed,
         "7 cCurvePlotVariable::loadDataFromDb failed for curve v", "freed"},
    };
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.what);
        ASSERT_EQ(mContainer.getNumberOfDataSections(), k);
        cCurvePlotDataSection& s = section(bytes, c.kind, c.exists);
        cCurvePlotVariable& curve = s.mVariables[stridedCurve(s, codes::data_double, 0, 10)];
        curve.setSize(3);
        std::memcpy(curve.getBuffer(), "marker!!marker!!marker!!", 24);
        if (c.setUp)
            c.setUp(curve);
        mLog.lines.clear();
        EXPECT_EQ(curve.loadDataFromDb(&mLogger), c.result);
        EXPECT_EQ(mLog.lines, c.message.empty() ? std::vector<std::string>{}
                                                : std::vector<std::string>{c.message});
        const std::string buffer = c.buffer;
        if (buffer == "values") {
            ASSERT_EQ(curve.getNumberOfValues(), 10u);
            for (std::uint64_t i = 0; i < 10; ++i)
                EXPECT_EQ(curve.doubleValues()[i], valueNumber(i));
        } else if (buffer == "marker") {
            ASSERT_NE(curve.getBuffer(), nullptr);
            EXPECT_EQ(std::string(curve.getBuffer(), 24), "marker!!marker!!marker!!");
        } else if (buffer == "empty") {
            EXPECT_EQ(curve.getNumberOfValues(), 0u);
        } else if (buffer == "freed") {
            EXPECT_EQ(curve.getAllocatedBytes(), 0u);
        } else {
            EXPECT_NE(curve.getAllocatedBytes(), 0u);
        }
        // The on-demand flag never changes: a later call tries again.
        EXPECT_EQ(curve.mFlagDbAccess, std::string(c.what) != "values in memory");
    }

    // Without a logger nothing is sent and the results are the same.
    cCurvePlotDataSection& s = section(bytes, kinds::db_nutmeg_binary_double);
    cCurvePlotVariable& closing = s.mVariables[stridedCurve(s, codes::data_double, 0, 10)];
    closing.setFlagMustClose(true);
    mLog.lines.clear();
    EXPECT_EQ(closing.loadDataFromDb(nullptr), returnCode::failed);
    EXPECT_TRUE(mLog.lines.empty());
}

// A reader that holds fewer values than recorded lowers the count and the buffer follows;
// the y block of a parameterized curve moves behind the shorter x block; a count lowered
// to nothing fails without a message and keeps the buffer.
TEST_F(CurveLoading, CountsLoweredByTheReader)
{
    cCurvePlotDataSection& s = section(recordFile(10), kinds::db_nutmeg_binary_double);
    cCurvePlotVariable& curve = s.mVariables[stridedCurve(s, codes::data_double, 8, 20)];
    ASSERT_EQ(curve.loadDataFromDb(&mLogger), returnCode::ok);
    EXPECT_EQ(curve.getDbSize(), 9u);  // (280 - 8) / 28
    EXPECT_EQ(curve.getNumberOfValues(), 9u);
    EXPECT_EQ(curve.doubleValues()[8], valueNumber(8));

    // Blocks of (x, y) pairs: the second block of 3 is missing, so 2 pairs remain.
    cBytes pairs;
    pairs.le(1.0).le(2.0).le(10.0).le(20.0);
    cCurvePlotDataSection& p = section(pairs.str(), kinds::db_psfxl_32);
    mFolder.writeFile("data1.dat", pairs.str());
    const unsigned index = p.addVariable(type(codes::data_parameterized_double), "p");
    cCurvePlotVariable& parameterized = p.mVariables[index];
    parameterized.setDbSize(5);
    parameterized.addDbEntry(0, 2);
    parameterized.addDbEntry(4000, 3);
    ASSERT_EQ(parameterized.loadDataFromDb(&mLogger), returnCode::ok);
    ASSERT_EQ(parameterized.getNumberOfValues(), 2u);
    const double* xy = parameterized.doubleValues();
    EXPECT_EQ(std::vector<double>(xy, xy + 4), (std::vector<double>{1, 2, 10, 20}));

    // Block pairs of no blocks: nothing is read, the count drops to 0.
    cCurvePlotDataSection& b = section(recordFile(4), kinds::db_cou_double_blocks);
    cCurvePlotVariable& none = b.mVariables[b.addVariable(type(codes::data_double), "b")];
    none.setDbSize(4);
    none.addDbEntry(0, 8);
    none.addDbEntry(4, 0);
    mLog.lines.clear();
    EXPECT_EQ(none.loadDataFromDb(&mLogger), returnCode::failed);
    EXPECT_TRUE(mLog.lines.empty());
    EXPECT_NE(none.getAllocatedBytes(), 0u);
}

// A derived curve in its section loads its source, through a chain of derivations; one
// whose source is out of range loads itself; a loop of derivations fails. The section
// form of a sweep variable loads the sweep variable itself.
TEST_F(CurveLoading, DerivedCurvesLoadTheirSource)
{
    cCurvePlotDataSection& s = section(recordFile(6), kinds::db_nutmeg_binary_double);
    const unsigned complex = stridedCurve(s, codes::data_double_complex, 8, 6, "c");
    const unsigned magnitude = s.addVariable(type(codes::data_double), "mag");
    s.mVariables[magnitude].defineDerivation(derived::conversion_magnitude, complex, 0);
    const unsigned identity = s.addVariable(type(codes::data_double), "same");
    s.mVariables[identity].defineDerivation(derived::conversion_identity, magnitude, 0);
    const unsigned outside = stridedCurve(s, codes::data_double, 0, 6, "own");
    s.mVariables[outside].defineDerivation(derived::conversion_real, 99, 0);

    ASSERT_EQ(s.mVariables[identity].loadDataFromDb(&mLogger, s, identity, false), returnCode::ok);
    ASSERT_EQ(s.mVariables[complex].getNumberOfValues(), 6u);
    EXPECT_EQ(s.mVariables[complex].doubleComplexValues()[5], double_complex(5.5, -5.5));
    EXPECT_EQ(s.mVariables[magnitude].getNumberOfValues(), 0u);
    EXPECT_EQ(s.mVariables[identity].getNumberOfValues(), 0u);

    ASSERT_EQ(s.mVariables[outside].loadDataFromDb(&mLogger, s, outside, false), returnCode::ok);
    EXPECT_EQ(s.mVariables[outside].doubleValues()[2], valueNumber(2));

    const unsigned a = s.addVariable(type(codes::data_double), "a");
    const unsigned b = s.addVariable(type(codes::data_double), "b");
    s.mVariables[a].defineDerivation(derived::conversion_real, b, 0);
    s.mVariables[b].defineDerivation(derived::conversion_real, a, 0);
    EXPECT_EQ(s.mVariables[a].loadDataFromDb(&mLogger, s, a, false), returnCode::failed);

    // A sweep variable is no curve: its derivation fields are not followed.
    s.mSweepVariables.emplace_back(s.mDbSupport, type(codes::data_double), "x", 0);
    qv3::cCurvePlotSweepVariable& x = s.mSweepVariables.back();
    x.setDbSize(6);
    x.addDbEntry(0, 28);
    x.defineDerivation(derived::conversion_real, complex, 0);
    ASSERT_EQ(x.loadDataFromDb(&mLogger, s, 0, true), returnCode::ok);
    EXPECT_EQ(x.doubleValues()[3], valueNumber(3));
}

// Min/max levels: built by a load of a real curve, none for complex values, dropped with the
// extremes and on release, built again with the extremes.
TEST_F(CurveLoading, LoadsBuildMinMaxLevels)
{
    cCurvePlotDataSection& s = section(recordFile(200), kinds::db_nutmeg_binary_double);
    const unsigned real = stridedCurve(s, codes::data_double, 0, 200, "r");
    const unsigned complex = stridedCurve(s, codes::data_double_complex, 8, 200, "c");
    cCurvePlotVariable& r = s.mVariables[real];
    ASSERT_EQ(r.loadDataFromDb(&mLogger, s, real, false), returnCode::ok);
    const qv3::cCurvePlotLevelArray* levels = r.findLevels(r.doubleValues());
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->covered(), 192u);
    EXPECT_EQ(levels->block(0, 1).min, std::min(valueNumber(64), valueNumber(127)));
    ASSERT_EQ(s.mVariables[complex].loadDataFromDb(&mLogger, s, complex, false), returnCode::ok);
    EXPECT_EQ(s.mVariables[complex].getLevels(), nullptr);

    r.resetMinMaxInitialized();
    EXPECT_EQ(r.getLevels(), nullptr);
    r.computeMinMaxValues();
    EXPECT_NE(r.findLevels(r.doubleValues()), nullptr);
    r.releaseDb();
    EXPECT_EQ(r.getLevels(), nullptr);
}

// Curves of a section asked for together: the strided ones of the file in one pass, the
// others by their own reader, derived curves through their source, each with the result
// its own load gives.
TEST_F(CurveLoading, SeveralCurvesOfASection)
{
    cCurvePlotDataSection& s = section(recordFile(50), kinds::db_nutmeg_binary_double);
    const unsigned x = stridedCurve(s, codes::data_double, 0, 50, "x");
    const unsigned c = stridedCurve(s, codes::data_double_complex, 8, 50, "c");
    const unsigned f = stridedCurve(s, codes::data_float, 24, 60, "f");  // beyond the file
    const unsigned re = s.addVariable(type(codes::data_double), "re");
    s.mVariables[re].defineDerivation(derived::conversion_real, c, 0);
    const unsigned closing = stridedCurve(s, codes::data_double, 0, 50, "closing");
    s.mVariables[closing].setFlagMustClose(true);
    const unsigned bad = stridedCurve(s, codes::data_double, 5000, 50, "bad");
    const unsigned held = stridedCurve(s, codes::data_double, 0, 50, "held");
    s.mVariables[held].mReferenceCount = 1;

    std::vector<returnCode> results;
    s.loadDataFromDb(&mLogger, {x, re, f, closing, bad, held, 77, c}, results);
    EXPECT_EQ(results,
              (std::vector<returnCode>{returnCode::ok, returnCode::ok, returnCode::ok,
                                       returnCode::failed, returnCode::failed, returnCode::ok,
                                       returnCode::failed, returnCode::ok}));
    EXPECT_EQ(s.mVariables[x].doubleValues()[49], valueNumber(49));
    EXPECT_EQ(s.mVariables[c].doubleComplexValues()[10], double_complex(10.5, -10.5));
    ASSERT_EQ(s.mVariables[f].getNumberOfValues(), 49u);  // (1400 - 24) / 28
    EXPECT_EQ(s.mVariables[f].floatValues()[48], 48.0f);
    EXPECT_EQ(s.mVariables[held].getNumberOfValues(), 0u);
    EXPECT_EQ(s.mVariables[bad].getAllocatedBytes(), 0u);
    EXPECT_EQ(mLog.lines, (std::vector<std::string>{
                              "7 The variable \"closing\" must close.",
                              "7 cCurvePlotVariable::loadDataFromDb failed for curve bad"}));
}

// A derived curve materialised from its source: complex views of dense and parameterized
// curves; the values then stay (on-demand flag false); a pair of layouts without a rule
// fails and the curve's values go again.
TEST_F(CurveLoading, MaterialisedDerivedCurves)
{
    cCurvePlotDataSection& s = section(recordFile(4), kinds::db_nutmeg_binary_double);
    const unsigned c = stridedCurve(s, codes::data_double_complex, 8, 4, "c");
    const unsigned im = s.addVariable(type(codes::data_double), "im");
    cCurvePlotVariable& imaginary = s.mVariables[im];
    imaginary.defineDerivation(derived::conversion_imaginary, c, 0);
    ASSERT_EQ(imaginary.computeDerivedDataVector(s.mVariables[c]), returnCode::ok);
    ASSERT_EQ(imaginary.getNumberOfValues(), 4u);
    EXPECT_EQ(imaginary.doubleValues()[3], -3.5);
    EXPECT_FALSE(imaginary.mFlagDbAccess);
    // Loading leaves the computed values alone.
    ASSERT_EQ(imaginary.loadDataFromDb(&mLogger), returnCode::ok);
    EXPECT_EQ(imaginary.doubleValues()[3], -3.5);

    cCurvePlotVariable source(nullptr, type(codes::data_parameterized_double_complex), "p");
    source.setSize(2);
    double* xy = source.doubleValues();
    xy[0] = 1;
    xy[1] = 2;
    reinterpret_cast<double_complex*>(xy + 2)[0] = double_complex(3, 4);
    reinterpret_cast<double_complex*>(xy + 2)[1] = double_complex(0, -2);
    cCurvePlotVariable magnitude(nullptr, type(codes::data_parameterized_double), "m");
    magnitude.defineDerivation(derived::conversion_magnitude, 0, 0);
    ASSERT_EQ(magnitude.computeDerivedDataVector(source), returnCode::ok);
    const double* m = magnitude.doubleValues();
    EXPECT_EQ(std::vector<double>(m, m + 4), (std::vector<double>{1, 2, 5, 2}));

    const unsigned wrong = s.addVariable(type(codes::data_float), "wrong");
    cCurvePlotVariable& notARule = s.mVariables[wrong];
    notARule.defineDerivation(derived::conversion_real, c, 0);
    EXPECT_EQ(notARule.computeDerivedDataVector(s.mVariables[c]), returnCode::failed);
    EXPECT_EQ(notARule.getAllocatedBytes(), 0u);
    EXPECT_TRUE(notARule.mFlagDbAccess);

    // A source that does not load passes its result on.
    cCurvePlotDataSection& gone = section("", kinds::db_nutmeg_binary_double, false);
    const unsigned missing = stridedCurve(gone, codes::data_double_complex, 8, 4, "c");
    EXPECT_EQ(imaginary.computeDerivedDataVector(gone.mVariables[missing]),
              returnCode::could_not_open_file);
}

}  // namespace curve_plot_variable_load_test
