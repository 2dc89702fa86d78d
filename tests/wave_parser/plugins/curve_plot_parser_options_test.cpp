// Reader options: the defaults, the setters with their exact rules, enumeration levels and
// copying with the logger's receiver.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>

#include "base/logging/qv_string_logger.h"
#include "wave_parser/plugins/curve_plot_parser_options.h"

namespace curve_plot_parser_options_test
{

namespace
{

using qv3::cCurvePlotParserOptions;
using cField = std::function<double(const cCurvePlotParserOptions&)>;

struct cDefault
{
    const char* name;
    cField field;
    double expected;
};

// Every field after the logger with its default (flags as 0 or 1).
TEST(CurvePlotParserOptions, Defaults)
{
    const cDefault defaults[] = {
        {"viewer value", [](auto& o) { return o.mViewerValue; }, 0},
        {"monitor reload changes", [](auto& o) { return o.mFlagMonitorReloadChanges; }, 0},
        {"reader flag 1", [](auto& o) { return o.mFlagReader1; }, 0},
        {"generate instance hierarchy", [](auto& o) { return o.mFlagGenerateInstanceHierarchy; },
         1},
        {"hierarchy value", [](auto& o) { return o.mHierarchyValue; }, 1},
        {"parse sweep matrices", [](auto& o) { return o.mFlagParseSweepMatrices; }, 0},
        {"remove empty columns", [](auto& o) { return o.mFlagRemoveEmptyColumns; }, 1},
        {"reader flag 2", [](auto& o) { return o.mFlagReader2; }, 1},
        {"separator", [](auto& o) { return o.mSeparator; }, 0},
        {"generate sweep variable", [](auto& o) { return o.mFlagGenerateSweepVariable; }, 0},
        {"convert int to real", [](auto& o) { return o.mFlagConvertIntToReal; }, 0},
        {"single precision", [](auto& o) { return o.mFlagSinglePrecision; }, 0},
        {"reader flag 4", [](auto& o) { return o.mFlagReader4; }, 0},
        {"convert sparse curves", [](auto& o) { return o.mFlagConvertSparseCurves; }, 1},
        {"reader flag 6", [](auto& o) { return o.mFlagReader6; }, 1},
        {"import count", [](auto& o) { return o.mImportCount; }, 0},
        {"sections of the read", [](auto& o) { return o.mListOfDataSections.size(); }, 0},
        {"parse referenced files", [](auto& o) { return o.mFlagParseReferencedFiles; }, 1},
        {"convert int to real 2", [](auto& o) { return o.mFlagConvertIntToReal2; }, 1},
        {"reader flag 8", [](auto& o) { return o.mFlagReader8; }, 0},
        {"digital curves", [](auto& o) { return o.mFlagDigitalCurves; }, 0},
        {"expanded curves", [](auto& o) { return o.mFlagGenerateExpandedCurves; }, 0},
        {"expanded logic bus curves", [](auto& o) { return o.mFlagGenerateExpandedLogicBusCurves; },
         0},
        {"expanded scalar curves", [](auto& o) { return o.mFlagGenerateExpandedScalarCurves; }, 0},
        {"instance for expanded curves",
         [](auto& o) { return o.mFlagCreateInstanceForExpandedCurves; }, 0},
        {"time-stamp conversion", [](auto& o) { return o.mTimeStampConversion; }, 2},
        {"option 125", [](auto& o) { return o.mFlagOption125; }, 1},
        {"option 126", [](auto& o) { return o.mFlagOption126; }, 1},
        {"reload companion data files", [](auto& o) { return o.mFlagReloadCompanionDataFiles; }, 0},
        {"logic level 0", [](auto& o) { return o.mLogicLevel0; }, 0.0},
        {"logic level 1", [](auto& o) { return o.mLogicLevel1; }, 1.0},
        {"logic level X", [](auto& o) { return o.mLogicLevelX; }, 0.5},
        {"logic level Z", [](auto& o) { return o.mLogicLevelZ; }, 0.3},
        {"rise fall time", [](auto& o) { return o.mLogicRiseFallTime; }, 1e-15},
        {"enumerated levels", [](auto& o) { return o.mEnumReductionLevels.size(); }, 0},
        {"option 121", [](auto& o) { return o.mFlagOption121; }, 0},
    };
    const cCurvePlotParserOptions options;
    for (const cDefault& d : defaults)
        EXPECT_EQ(d.field(options), d.expected) << d.name;
    EXPECT_EQ(options.mImportName, "");
    EXPECT_EQ(options.mImportPrefix, "");
    EXPECT_EQ(options.getLoggerCallBack(), nullptr);
}

struct cSetter
{
    const char* name;
    std::function<void(cCurvePlotParserOptions&)> set;
    cField field;
    double expected;
};

// Each setter changes its field by its exact rule; codes without a rule change nothing.
TEST(CurvePlotParserOptions, Setters)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const cField option121 = [](auto& o) { return o.mFlagOption121; };
    const cField option125 = [](auto& o) { return o.mFlagOption125; };
    const cField option126 = [](auto& o) { return o.mFlagOption126; };
    const cField companion = [](auto& o) { return o.mFlagReloadCompanionDataFiles; };
    const cSetter setters[] = {
        {"monitor", [](auto& o) { o.setFlagMonitorReloadChangesInSections(true); },
         [](auto& o) { return o.mFlagMonitorReloadChanges; }, 1},
        {"sweep matrices", [](auto& o) { o.setFlagParseSweepMatrices(true); },
         [](auto& o) { return o.mFlagParseSweepMatrices; }, 1},
        {"import count", [](auto& o) { o.setImportParameters("Import", "p", 7); },
         [](auto& o) { return o.mImportCount; }, 7},
        {"121 by 0", [](auto& o) { o.setOption(121, 0.0); }, option121, 0},
        {"121 by 0.5", [](auto& o) { o.setOption(121, 0.5); }, option121, 1},
        {"121 by NaN", [nan](auto& o) { o.setOption(121, nan); }, option121, 1},
        {"125 by 0.5", [](auto& o) { o.setOption(125, 0.5); }, option125, 0},
        {"125 by 1", [](auto& o) { o.setOption(125, 0.5), o.setOption(125, 1.0); }, option125, 1},
        {"126 by 2", [](auto& o) { o.setOption(126, 2.0); }, option126, 0},
        {"137 by 1", [](auto& o) { o.setOption(137, 1.0); }, companion, 1},
        {"137 by 1.0000001", [](auto& o) { o.setOption(137, 1.0000001); }, companion, 0},
        {"999 leaves 125", [](auto& o) { o.setOption(999, 0.0); }, option125, 1},
        {"999 leaves 121", [](auto& o) { o.setOption(999, 1.0); }, option121, 0},
        {"fps", [](auto& o) { EXPECT_EQ(o.fps(), 0); }, option121, 0},
    };
    for (const cSetter& s : setters) {
        cCurvePlotParserOptions options;
        s.set(options);
        EXPECT_EQ(s.field(options), s.expected) << s.name;
    }
    cCurvePlotParserOptions options;
    options.setImportParameters("Import", "clip", 3);
    EXPECT_EQ(options.mImportName, "Import");
    EXPECT_EQ(options.mImportPrefix, "clip");
}

// Names are trimmed; normal numbers and zero are kept, NaN, infinities and subnormal
// levels remove the name; an empty name does nothing.
TEST(CurvePlotParserOptions, EnumReductionLevels)
{
    cCurvePlotParserOptions options;
    options.defineEnumReductionLevel("  high ", 3.0);
    options.defineEnumReductionLevel("low", 0.0);
    options.defineEnumReductionLevel("mid", -2.5);
    options.defineEnumReductionLevel("   ", 1.0);
    options.defineEnumReductionLevel("mid", 4.0);
    EXPECT_EQ(options.mEnumReductionLevels,
              (std::map<std::string, double>{{"high", 3.0}, {"low", 0.0}, {"mid", 4.0}}));
    options.defineEnumReductionLevel("high", std::numeric_limits<double>::quiet_NaN());
    options.defineEnumReductionLevel(" low", std::numeric_limits<double>::infinity());
    options.defineEnumReductionLevel("mid", std::numeric_limits<double>::denorm_min());
    options.defineEnumReductionLevel("absent", std::nan(""));
    EXPECT_TRUE(options.mEnumReductionLevels.empty());
}

// A copy carries every field, the logger's receiver included.
TEST(CurvePlotParserOptions, CopyKeepsReceiver)
{
    qv3::cQvStringLogger receiver;
    cCurvePlotParserOptions options;
    options.setLoggerCallBack(&receiver);
    options.mSeparator = 5;
    options.defineEnumReductionLevel("on", 1.0);
    const cCurvePlotParserOptions copy = options;
    EXPECT_EQ(copy.getLoggerCallBack(), &receiver);
    EXPECT_EQ(copy.mSeparator, 5);
    EXPECT_EQ(copy.mEnumReductionLevels.at("on"), 1.0);
}

}  // namespace

}  // namespace curve_plot_parser_options_test
