// Tabulated text reader: text tables read through the reader front end become sections
// (blocks of parameter values, sweep matrices, several runs, single columns, "format"
// tables, column-pair tables) with the names, types and values the layouts give.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/tabulated_reader_support.h"
#include "wave_parser/readers/text_tables/curve_plot_parser_tabulated_data.h"

namespace curve_plot_parser_tabulated_data_test
{

namespace
{

using qv3::returnCode;
using testing::ElementsAre;
namespace cpp = qv3::curvePlotParser;
namespace kinds = qv3::fileDbSupport;

class TabulatedReader : public qvtest::cTableReaderTest
{};

const char* const blocksWithoutHeader = "25,1,0.5\n25,2,0.25\n25,3,0.125\n"
                                        "50,1,1.5\n50,2,1.25\n50,3,1.125\n";

// One parameter column: one section per block, run indices from 1, the parameter as run
// parameter, generated names.
TEST_F(TabulatedReader, BlocksOfParameterValuesBecomeRuns)
{
    ASSERT_EQ(read("blocks.csv", blocksWithoutHeader), returnCode::ok);
    EXPECT_THAT(described(),
                ElementsAre("run 1 | param=25 | x:18[1,2,3] | y_0:18[0.5,0.25,0.125]",
                            "run 2 | param=50 | x:18[1,2,3] | y_0:18[1.5,1.25,1.125]"));
    EXPECT_EQ(sections().front()->getDbType(), kinds::db_csv);
    EXPECT_THAT(messages(), ElementsAre("I The csv file \"" + path + "\" was parsed succesfully."));
}

TEST_F(TabulatedReader, SweepMatrixOption)
{
    parser.setFlagParseSweepMatrices(true);
    ASSERT_EQ(read("blocks.csv", blocksWithoutHeader), returnCode::ok);
    EXPECT_THAT(described(), ElementsAre("run 0 | x_0:18[25,50] | x_1:18[1,2,3] | "
                                         "y_0:24[0.5,0.25,0.125,1.5,1.25,1.125]"));
}

// A second leading column that changes with the first is redundant: a curve of P values.
TEST_F(TabulatedReader, SweepMatrixWithRedundantLevel)
{
    parser.setFlagParseSweepMatrices(true);
    ASSERT_EQ(read("redundant.csv", "T,K,x,y\n"
                                    "25,298,1,10\n25,298,2,20\n25,298,3,30\n"
                                    "50,323,1,40\n50,323,2,50\n50,323,3,60\n"),
              returnCode::ok);
    EXPECT_THAT(described(), ElementsAre("run 0 | T:18[25,50] | x:18[1,2,3] | "
                                         "K:24[298,298,298,323,323,323] | "
                                         "y:24[10,20,30,40,50,60]"));
}

TEST_F(TabulatedReader, NestedParameterColumnsAndTextParameters)
{
    ASSERT_EQ(read("nested.csv", "corner,vdd,time,v(out)\n"
                                 "ss,1.8,0,0\nss,1.8,1e-9,0.5\nss,2.5,0,0\nss,2.5,1e-9,0.75\n"
                                 "ff,1.8,0,0\nff,1.8,1e-9,0.25\nff,2.5,0,0\nff,2.5,1e-9,1\n"),
              returnCode::ok);
    EXPECT_THAT(described(), ElementsAre("run 1 | corner=ss | vdd=1.8 | time:18[0,1e-09] | "
                                         "v(out):18[0,0.5]",
                                         "run 2 | corner=ss | vdd=2.5 | time:18[0,1e-09] | "
                                         "v(out):18[0,0.75]",
                                         "run 3 | corner=ff | vdd=1.8 | time:18[0,1e-09] | "
                                         "v(out):18[0,0.25]",
                                         "run 4 | corner=ff | vdd=2.5 | time:18[0,1e-09] | "
                                         "v(out):18[0,1]"));
}

// Names from the header, the unit guessed from them, precision from the option.
TEST_F(TabulatedReader, HeaderNamesUnitsAndSinglePrecision)
{
    parser.mFlagSinglePrecision = true;
    ASSERT_EQ(read("named.csv", "time,V(out),I(r1)\n0,1.5,0.25\n1e-3,2.5,0.5\n"), returnCode::ok);
    const qv3::cCurvePlotDataSection& section = *sections().front();
    EXPECT_EQ(qvtest::describeSection(section),
              "run 0 | time:17[0,0.001] | V(out):17[1.5,2.5] | I(r1):17[0.25,0.5]");
    EXPECT_EQ(section.mVariables[0].getUnitIdentifier(), qv3::curvePlotDataType::unit_volt);
    EXPECT_EQ(section.mVariables[1].getUnitIdentifier(), qv3::curvePlotDataType::unit_ampere);
}

// Text and fixed-width text columns (every text different, no header row) and enumeration
// columns (few texts) stored as the data-type table says.
TEST_F(TabulatedReader, TextAndEnumerationColumns)
{
    ASSERT_EQ(read("texts.csv", "0.5,a,c10\n1.5,bb,c11\n2.5,ccc,c12\n3.5,dddd,c13\n"),
              returnCode::ok);
    EXPECT_EQ(qvtest::describeSection(*sections().back()),
              "run 0 | x:18[0.5,1.5,2.5,3.5] | y_0:3[a,bb,ccc,dddd] | y_1:4[c10,c11,c12,c13]");

    std::string table = "x,state,mode\n";
    for (int r = 0; r < 30; ++r)
        table += std::to_string(r) + "," + (r < 15 ? "low" : "High") + "," +
                 (r % 2 ? "on" : "off") + "\n";
    ASSERT_EQ(read("enumerations.csv", table), returnCode::ok);
    const qv3::cCurvePlotDataSection& section = *sections().back();
    ASSERT_EQ(section.mVariables.size(), 2u);
    // Long runs: one record per change.
    const qv3::cCurvePlotVariable& state = section.mVariables[0];
    EXPECT_EQ(state.getType()->mEnumValues, (std::vector<std::string>{"High", "low"}));
    EXPECT_EQ(qvtest::describeItem(state), "state:77[0:1,15:0,29:0]");
    // Changing every row: one level byte per row, the on/off keywords first.
    const qv3::cCurvePlotVariable& mode = section.mVariables[1];
    EXPECT_EQ(mode.getType()->mEnumValues, (std::vector<std::string>{"off", "on"}));
    std::string levels = "mode:78[";
    for (int r = 0; r < 30; ++r)
        levels += std::string(r == 0 ? "" : ",") + (r % 2 ? "1" : "0");
    EXPECT_EQ(qvtest::describeItem(mode), levels + "]");
}

TEST_F(TabulatedReader, StyleRowsBecomeCurveProperties)
{
    ASSERT_EQ(read("styles.csv", "# , red, #00FF00\n"
                                 "# , dotted line, solid_line\n"
                                 "# 1, crosses, circles\n"
                                 "x,a,b\n0,1,2\n1,3,4\n"),
              returnCode::ok);
    const qv3::cCurvePlotDataSection& section = *sections().front();
    std::string colour;
    std::string style;
    std::string symbol;
    ASSERT_EQ(section.mVariables.size(), 2u);
    ASSERT_NE(section.mVariables[0].mProperties, nullptr);
    section.mVariables[0].mProperties->getCurvePlotProperties(colour, style, symbol);
    EXPECT_EQ(colour + "|" + style + "|" + symbol, "red|dotted line|");
    section.mVariables[1].mProperties->getCurvePlotProperties(colour, style, symbol);
    EXPECT_EQ(colour + "|" + style + "|" + symbol, "#00FF00|solid_line|");
}

// One column: the generated sweep "x" counts the rows; one value alone is no table.
TEST_F(TabulatedReader, SingleColumnTables)
{
    ASSERT_EQ(read("one.csv", "1.5\n2.5\n3.5\n"), returnCode::ok);
    EXPECT_THAT(described(), ElementsAre("run 0 | x:18[0,1,2] | y_0:18[1.5,2.5,3.5]"));
    // A header row or a comment row names the column.
    ASSERT_EQ(read("header.csv", "value\n7\n8\n"), returnCode::ok);
    EXPECT_EQ(qvtest::describeSection(*sections().back()), "run 0 | x:18[0,1] | value:18[7,8]");
    ASSERT_EQ(read("comment.csv", "# level\n7\n8\n"), returnCode::ok);
    EXPECT_EQ(qvtest::describeSection(*sections().back()), "run 0 | x:18[0,1] | level:18[7,8]");
    EXPECT_EQ(read("lonely.csv", "7\n"), returnCode::failed);
}

// Several runs of a PRN table (the first column falls back), one run keeps index 0.
TEST_F(TabulatedReader, PrnTablesWithSeveralRuns)
{
    ASSERT_EQ(read("RUNS.PRN", "time v(out)\n0 1\n1 2\n0 3\n1 4\n0 5\n1 6\n"), returnCode::ok);
    EXPECT_THAT(described(), ElementsAre("run 1 | time:18[0,1] | v(out):18[1,2]",
                                         "run 2 | time:18[0,1] | v(out):18[3,4]",
                                         "run 3 | time:18[0,1] | v(out):18[5,6]"));
    qv3::cCurvePlotDataFile single;
    path = folder.writeFile("single.prn", "time v(out)\n0 1\n1 2\n2 3\n");
    ASSERT_EQ(parser.parse(single, path, cpp::parser_automatic), returnCode::ok);
    EXPECT_EQ(qvtest::describeSection(single.mDataSections.front()),
              "run 0 | time:18[0,1,2] | v(out):18[1,2,3]");
}

// Xyce tables: the index column, the end marker, real and imaginary parts paired.
TEST_F(TabulatedReader, XyceTableWithComplexPairs)
{
    ASSERT_EQ(read("ac.prn", "Index FREQ Re(V(OUT)) Im(V(OUT))\n"
                             "0 1 0.5 -0.25\n1 10 0.25 -0.5\n"
                             "2 1 0.75 -0.125\n3 10 0.5 -0.75\n"
                             "End of Xyce(TM) Simulation\n"),
              returnCode::ok);
    EXPECT_THAT(described(),
                ElementsAre("run 1 | FREQ:18[1,10] | V(OUT):20[(0.5,-0.25),(0.25,-0.5)]",
                            "run 2 | FREQ:18[1,10] | V(OUT):20[(0.75,-0.125),(0.5,-0.75)]"));
}

// A text column keeps a PRN table from being split: the general layout reads it.
TEST_F(TabulatedReader, PrnTableWithTextColumnIsNotSplit)
{
    ASSERT_EQ(read("text.prn", "time v(out) note\n0 1 a\n1 2 b\n0 3 c\n"), returnCode::ok);
    EXPECT_THAT(described(),
                ElementsAre("run 0 | time:18[0,1,0] | v(out):18[1,2,3] | note:78[0,1,2]"));
}

TEST_F(TabulatedReader, FormatTableMagnitudeAndAngle)
{
    ASSERT_EQ(read("ma.csv", "# format complex-ma\nfreq,v(out),v(in)\n"
                             "1,2,90,1,0\n10,4,180,1,-90\n"),
              returnCode::ok);
    const std::vector<qv3::cCurvePlotDataSection*> all = sections();
    ASSERT_EQ(all.size(), 1u);
    const qv3::cCurvePlotDataSection& section = *all.front();
    ASSERT_EQ(section.mVariables.size(), 2u);
    const qv3::double_complex* out = section.mVariables[0].doubleComplexValues();
    ASSERT_EQ(section.mVariables[0].getNumberOfValues(), 2u);
    EXPECT_NEAR(out[0].real(), 0.0, 1e-15);
    EXPECT_DOUBLE_EQ(out[0].imag(), 2.0);
    EXPECT_DOUBLE_EQ(out[1].real(), -4.0);
    EXPECT_NEAR(out[1].imag(), 0.0, 1e-15);
    EXPECT_EQ(section.mVariables[0].mName, "v(out)");
    EXPECT_EQ(qvtest::describeItem(section.mSweepVariables[0]), "freq:18[1,10]");
}

// "2dsweep": rows before the first "Sweep" row form a section whose parameter is NaN.
TEST_F(TabulatedReader, FormatTable2dSweep)
{
    ASSERT_EQ(read("sweep.csv", "# format 2dsweep Vdd\ntime,out\n0,9\n"
                                "# Sweep 5\n0,1\n1,2\n# sweep 7m\n0,3\n1,4\n"),
              returnCode::ok);
    EXPECT_THAT(described(), ElementsAre("run 1 | Vdd=nan | time:18[0] | out:18[9]",
                                         "run 2 | Vdd=5 | time:18[0,1] | out:18[1,2]",
                                         "run 3 | Vdd=0.007 | time:18[0,1] | "
                                         "out:18[3,4]"));
}

TEST_F(TabulatedReader, FormatTable2dSweepComplexRadians)
{
    ASSERT_EQ(read("mp.csv", "# format 2dsweep-mp Vdd\nfreq,v(o)\n# Sweep 1\n1,2,0\n"),
              returnCode::ok);
    EXPECT_THAT(described(), ElementsAre("run 1 | Vdd=1 | freq:18[1] | v(o):20[(2,0)]"));
}

// The program's own data logs: comment lines, a quoted header, time stamps.
TEST_F(TabulatedReader, DataLogWithTimeStamps)
{
    ASSERT_EQ(read("log.csv", "# data log file generated by Ostrel - Plenta LV | HV\n"
                              "# connection: snmp://192.0.2.1\n# modules:\n"
                              "#   module0 : EHS 8 channels\n"
                              "\"Time\",\"Vmeas(module0.Ch3)\",\"Imeas(module0.Ch3)\"\n"
                              "1700000000.125,1.235e+03,2.500e-06\n"
                              "1700000001.250,1.236e+03,nan\n"),
              returnCode::ok);
    const qv3::cCurvePlotDataSection& section = *sections().front();
    EXPECT_EQ(qvtest::describeSection(section),
              "run 0 | Time:18[1700000000.125,1700000001.25] | "
              "Vmeas(module0.Ch3):18[1235,1236] | Imeas(module0.Ch3):18[2.5e-06,nan]");
    EXPECT_EQ(section.mSweepVariables[0].getUnitIdentifier(), qv3::curvePlotDataType::unit_date);
}

// Column pairs: analog curves of different lengths carry their own x, no sweep.
TEST_F(TabulatedReader, ColumnPairsOfAnalogCurves)
{
    ASSERT_EQ(read("pairs.csv", "v(a) X,v(a) Y,b X,b Y\n0,1,0,5\n1,2,0.5,6\n2,3,,\n"),
              returnCode::ok);
    EXPECT_THAT(described(), ElementsAre("run 0 | v(a):30[0:1,1:2,2:3] | b:30[0:5,0.5:6]"));
    EXPECT_EQ(sections().front()->mVariables[0].getUnitIdentifier(),
              qv3::curvePlotDataType::unit_volt);
    // Two pairs of one name fill one curve, row by row.
    ASSERT_EQ(read("twice.csv", "a X,a Y,a X,a Y\n0,1,2,3\n1,2,3,4\n"), returnCode::ok);
    EXPECT_EQ(qvtest::describeSection(*sections().back()), "run 0 | a:30[0:1,2:3,1:2,3:4]");
}

// Logic and bus curves share one sorted "time" sweep; a bus text of the wrong width is
// skipped.
TEST_F(TabulatedReader, ColumnPairsOfLogicAndBusCurves)
{
    ASSERT_EQ(read("logic.csv", "clk X,clk Logic,bus X,bus LogicBus,v X,v Y\n"
                                "0,0,0.5,0101,0,1\n1,1,2,11,1,2\n2,0,3,0011,,\n"),
              returnCode::ok);
    EXPECT_THAT(described(), ElementsAre("run 0 | time:18[0,0.5,1,2,3] | clk:74[0:0,2:1,3:0] | "
                                         "bus:75[1:0101,4:0011] | v:30[0:1,1:2]"));
}

// The layout needs the exact words: "y" or a trailing blank gives an ordinary table.
TEST_F(TabulatedReader, ColumnPairHeaderIsCaseSensitive)
{
    ASSERT_EQ(read("lower.csv", "a X,a y\n0,1\n1,2\n"), returnCode::ok);
    EXPECT_THAT(described(), ElementsAre("run 0 | a X:18[0,1] | a y:18[1,2]"));
}

// Pasted text: a result section named by the import prefix and count.
TEST_F(TabulatedReader, PastedText)
{
    parser.setImportParameters("clipboard", "Import", 3);
    ASSERT_EQ(paste("a\tb\n1\t2\n3\t4\n"), returnCode::ok);
    const qv3::cCurvePlotDataSection& section = *sections().front();
    EXPECT_EQ(section.getDbType(), kinds::db_tool_box_results);
    EXPECT_EQ(section.mName, "Import 3");
    EXPECT_EQ(parser.mImportCount, 4u);
    EXPECT_EQ(qvtest::describeSection(section), "run 0 | a:18[1,3] | b:18[2,4]");
}

// A text without a table fails with the front end's message; nothing stays behind.
TEST_F(TabulatedReader, TextWithoutTableFails)
{
    EXPECT_EQ(read("notes.csv", "only words here\nand more words\n"), returnCode::failed);
    EXPECT_TRUE(sections().empty());
    EXPECT_EQ(data.getNumberOfDbSupports(), 0u);
    EXPECT_THAT(messages(), ElementsAre("E Failed to parse the file \"" + path + "\"."));
}

}  // namespace

}  // namespace curve_plot_parser_tabulated_data_test
