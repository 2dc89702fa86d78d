// Reader base: fill orders in plain and matrix form with their exceptions, reload fill-order
// lists, sections refilled or created during a reload, curves found again by name, step
// indices, keyword tests and the rule pairing real and imaginary parts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/core/logged_exception.h"
#include "../../support/fake_curve_reader.h"
#include "wave_parser/readers/base/curve_parser_intermediate.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/plugins/curve_plot_parser_options.h"

namespace curve_parser_intermediate_test
{

namespace
{

using qv3::cCurveParserIntermediate;
using qv3::cCurvePlotDataSection;
using testing::ElementsAre;
namespace kinds = qv3::fileDbSupport;

// The texts of the exceptions thrown while a test runs.
class cExceptionTexts
{
public:
    cExceptionTexts()
    {
        texts().clear();
        qv3::cLoggedException::setNoclMessageObserver(
            [](const std::string& message, const std::string&) { texts().push_back(message); });
    }
    ~cExceptionTexts() { qv3::cLoggedException::setNoclMessageObserver(nullptr); }
    static std::vector<std::string>& texts()
    {
        static std::vector<std::string> all;
        return all;
    }
};

class CurveParserIntermediate : public testing::Test
{
protected:
    void SetUp() override { options.setLoggerCallBack(&logger); }

    // A section of path with n sweep variables ("s0", ...) and the named curves, each item
    // holding one value.
    cCurvePlotDataSection* section(const std::string& name, unsigned sweeps,
                                   const std::vector<std::string>& curves)
    {
        cCurvePlotDataSection* s = data.addDataSection(name, path, kinds::db_csv);
        qv3::cCurvePlotDataType* type = data.addType();
        for (unsigned i = 0; i < sweeps; ++i)
            s->mSweepVariables.emplace_back(s->mDbSupport, type, "s" + std::to_string(i), 0);
        for (const std::string& curve : curves)
            s->addVariable(type, curve);
        for (qv3::cCurvePlotVariable& item : s->mSweepVariables) {
            item.allowGrowth = true;
            item.pushBackValue(1.0);
        }
        for (qv3::cCurvePlotVariable& item : s->mVariables) {
            item.allowGrowth = true;
            item.pushBackValue(1.0);
        }
        return s;
    }

    const std::string path = "/no/such/data.csv";
    qvtest::cInterruptibleLogger logger;
    qv3::cCurvePlotDataFile data;
    qv3::cCurvePlotParserOptions options;
    cCurveParserIntermediate reader{data, options};
};

// Plain form: the first n entries are sweep variables, the rest curves; each listed item is
// unmarked, pre-sized, given the growth flag and emptied.
TEST_F(CurveParserIntermediate, PlainFillOrder)
{
    cCurvePlotDataSection* s = section("run", 1, {"a", "b"});
    s->initForReload(false);
    reader.mDataSection = s;
    for (std::uint32_t e : {0u, 1u, 0u})
        reader.appendToReloadFillOrder(e);
    reader.createFillOrderFromReloadFillOrder(false, 16);
    EXPECT_THAT(reader.mFillOrder,
                ElementsAre(&s->mSweepVariables[0], &s->mVariables[1], &s->mVariables[0]));
    for (qv3::cCurvePlotVariable* item : reader.mFillOrder) {
        EXPECT_FALSE(item->checkMustClose());
        EXPECT_EQ(item->getNumberOfValues(), 0u);
        EXPECT_EQ(item->cCurvePlotData::getAllocatedSize(), 16u);
        EXPECT_FALSE(item->allowGrowth);
    }
    // Without a size hint the storage stays; growth as asked.
    reader.createFillOrderFromReloadFillOrder(true, 0, 1);
    EXPECT_TRUE(reader.mFillOrder[1]->allowGrowth);
    EXPECT_EQ(reader.mFillOrder[1]->cCurvePlotData::getAllocatedSize(), 16u);

    // Two leading sweep entries on a section with two sweep variables.
    cCurvePlotDataSection* matrix = section("matrix", 2, {"c"});
    reader.mDataSection = matrix;
    reader.clearReloadFillOrder();
    for (std::uint32_t e : {1u, 0u, 0u})
        reader.appendToReloadFillOrder(e);
    reader.createFillOrderFromReloadFillOrder(true, 0, 2);
    EXPECT_THAT(reader.mFillOrder,
                ElementsAre(&matrix->mSweepVariables[1], &matrix->mSweepVariables[0],
                            &matrix->mVariables[0]));
}

// The plain form's check: n must be the number of sweep variables when the list has entries;
// an empty list only empties the fill order. Entries out of range change nothing.
TEST_F(CurveParserIntermediate, PlainFillOrderRefusals)
{
    const cExceptionTexts exceptions;
    cCurvePlotDataSection* s = section("run", 2, {"a"});
    reader.mDataSection = s;
    reader.mFillOrder.push_back(&s->mVariables[0]);
    reader.createFillOrderFromReloadFillOrder(true, 0, 1);
    EXPECT_TRUE(reader.mFillOrder.empty());

    reader.appendToReloadFillOrder(0);
    reader.appendToReloadFillOrder(0);
    EXPECT_THROW(reader.createFillOrderFromReloadFillOrder(true, 0, 1), qv3::cLoggedException);
    reader.clearReloadFillOrder();
    for (std::uint32_t e : {0u, 1u, 1u})
        reader.appendToReloadFillOrder(e);
    s->mVariables[0].setFlagMustClose(true);
    EXPECT_THROW(reader.createFillOrderFromReloadFillOrder(true, 0, 2), qv3::cLoggedException);
    EXPECT_TRUE(s->mVariables[0].checkMustClose());
    EXPECT_EQ(s->mVariables[0].getNumberOfValues(), 1u);
    EXPECT_THAT(cExceptionTexts::texts(),
                ElementsAre("EXCEPTION : waveform data parser : incoherent nb of sweep variables",
                            "EXCEPTION : waveform data parser : fill order index out of range"));
}

// Matrix form: one index space, sweep variables first; a section without sweep variables
// is refused only when asked to check.
TEST_F(CurveParserIntermediate, MatrixFillOrder)
{
    const cExceptionTexts exceptions;
    cCurvePlotDataSection* s = section("matrix", 2, {"c", "d"});
    reader.mDataSection = s;
    for (std::uint32_t e : {1u, 2u, 0u})
        reader.appendToReloadFillOrder(e);
    reader.createFillOrderFromReloadFillOrderMatrix(true, 0, true);
    EXPECT_THAT(reader.mFillOrder,
                ElementsAre(&s->mSweepVariables[1], &s->mVariables[0], &s->mSweepVariables[0]));

    cCurvePlotDataSection* flat = section("flat", 0, {"c", "d"});
    reader.mDataSection = flat;
    reader.clearReloadFillOrder();
    reader.appendToReloadFillOrder(1);
    EXPECT_THROW(reader.createFillOrderFromReloadFillOrderMatrix(true, 0, true),
                 qv3::cLoggedException);
    reader.createFillOrderFromReloadFillOrderMatrix(true, 0, false);
    EXPECT_THAT(reader.mFillOrder, ElementsAre(&flat->mVariables[1]));
    reader.appendToReloadFillOrder(2);
    EXPECT_THROW(reader.createFillOrderFromReloadFillOrderMatrix(true, 0, false),
                 qv3::cLoggedException);
    EXPECT_THAT(cExceptionTexts::texts(),
                ElementsAre("EXCEPTION : waveform data parser : no sweep variables",
                            "EXCEPTION : waveform data parser : fill order index out of range"));
}

// The list operations on the reload fill order; the first entry is never compared.
TEST_F(CurveParserIntermediate, ReloadFillOrderLists)
{
    reader.appendToReloadFillOrder(5);
    EXPECT_FALSE(reader.checkIsInReloadFillOrder(5));
    EXPECT_TRUE(reader.pushBackToReloadFillOrder(5));
    EXPECT_TRUE(reader.checkIsInReloadFillOrder(5));
    EXPECT_FALSE(reader.pushBackToReloadFillOrder(5));
    EXPECT_THAT(reader.mReloadFillOrder, ElementsAre(5u, 5u));
    reader.mReloadFillOrder = {5, 6};
    EXPECT_FALSE(reader.checkIsInReloadFillOrder(5));
    EXPECT_TRUE(reader.checkIsInReloadFillOrder(6));
    EXPECT_TRUE(reader.pushBackToReloadFillOrder(5));
    EXPECT_THAT(reader.mReloadFillOrder, ElementsAre(5u, 6u, 5u));

    struct cInsert
    {
        std::uint32_t value;
        std::uint32_t position;
        std::vector<std::uint32_t> expected;
    };
    const cInsert inserts[] = {{7, 1, {0, 7, 4, 5}},
                               {7, 0, {7, 1, 4, 5}},
                               {7, 2, {0, 3, 7, 5}},
                               {7, 3, {0, 3, 4, 7}},
                               {7, 9, {0, 3, 4, 7}}};
    for (const cInsert& insert : inserts) {
        reader.mReloadFillOrder = {0, 3, 4};
        reader.insertToReloadFillOrder(insert.value, insert.position);
        EXPECT_EQ(reader.mReloadFillOrder, insert.expected) << insert.position;
    }
    reader.mNextVariableIndex = 3;
    reader.mFillOrder.push_back(nullptr);
    reader.clearReloadFillOrder();
    EXPECT_TRUE(reader.mReloadFillOrder.empty());
    EXPECT_TRUE(reader.mFillOrder.empty());
    EXPECT_EQ(reader.mNextVariableIndex, 0u);
}

// Sections during a reload: taken off the list in order (or by analysis type, or by
// position) and prepared for refilling, or created and marked new when the list is used up.
TEST_F(CurveParserIntermediate, SectionsReusedDuringReload)
{
    cCurvePlotDataSection* first = section("first", 1, {"a"});
    cCurvePlotDataSection* second = section("second", 1, {"a"});
    second->mAnalysisType = qv3::curvePlotDataSection::analysis_ac;
    for (cCurvePlotDataSection* s : {first, second})
        s->initForReload(true);
    // What a refill must clear (a reload in place has cleared it already; a re-creation
    // has not).
    second->mProperties.addProperty("origin", std::string("sim"));
    second->pushBackStepParameter("temp", 25.0);
    qv3::cCurvePlotProperties curveProperties;
    curveProperties.addProperty("colour", std::string("red"));
    second->addCurveProperties(0, curveProperties);
    reader.mFlagReload = true;
    reader.mDataSectionsToReload = {first, second};

    // By analysis type: the second one, prepared.
    EXPECT_FALSE(reader.findExistingDataSectionOrCreateNewOne(
        "x", path, qv3::curvePlotDataSection::analysis_ac));
    EXPECT_EQ(reader.mDataSection, second);
    EXPECT_FALSE(second->checkMustClose());
    EXPECT_EQ(second->mProperties.getNbOfProperties(), 0u);
    EXPECT_TRUE(second->mStepParameters.empty());
    EXPECT_EQ(second->getCurvePropertyPtr(0), nullptr);
    EXPECT_THAT(reader.mDataSectionsToReload, ElementsAre(first));
    // No section of that type left: the first remaining one.
    EXPECT_FALSE(reader.findExistingDataSectionOrCreateNewOne(
        "x", path, qv3::curvePlotDataSection::analysis_noise));
    EXPECT_EQ(reader.mDataSection, first);
    EXPECT_TRUE(reader.mDataSectionsToReload.empty());
    // The list used up: a new section, marked new and listed as made by this read.
    EXPECT_TRUE(reader.findExistingDataSectionOrCreateNewOne("third", path));
    ASSERT_NE(reader.mDataSection, nullptr);
    EXPECT_EQ(reader.mDataSection->mName, "third");
    EXPECT_TRUE(reader.mDataSection->checkReloadNewSection());
    EXPECT_THAT(options.mListOfDataSections, ElementsAre(reader.mDataSection));
    // For a record: new sections are not marked new.
    EXPECT_TRUE(reader.findExistingDataSectionOrCreateNewOne(
        *first->mDbSupport, qv3::curvePlotDataSection::analysis_ac));
    EXPECT_FALSE(reader.mDataSection->checkReloadNewSection());
    EXPECT_EQ(data.getNumberOfDataSections(), 4u);
}

// By position: inside the list the entry is refilled (the list stays), past it a section is
// created; findExistingDataSection past the list leaves no current section.
TEST_F(CurveParserIntermediate, SectionsByPosition)
{
    cCurvePlotDataSection* first = section("first", 1, {"a"});
    first->initForReload(true);
    reader.mDataSectionsToReload = {first};
    EXPECT_FALSE(reader.findExistingDataSectionOrCreateNewOne(0, "x", path));
    EXPECT_EQ(reader.mDataSection, first);
    EXPECT_FALSE(first->checkMustClose());
    EXPECT_EQ(reader.mDataSectionsToReload.size(), 1u);
    EXPECT_TRUE(reader.findExistingDataSectionOrCreateNewOne(1, "y", path));
    EXPECT_EQ(reader.mDataSection->mName, "y");
    EXPECT_TRUE(reader.mDataSection->checkReloadNewSection());
    reader.findExistingDataSection(1);
    EXPECT_EQ(reader.mDataSection, nullptr);
    reader.findExistingDataSection(0);
    EXPECT_EQ(reader.mDataSection, first);
}

// Creating sections: by kind (51 goes before the data sections), only when none is
// current, and with the record's kind during a reload; a path open with another kind
// creates nothing.
TEST_F(CurveParserIntermediate, CreatingSections)
{
    reader.createNewDataSection("data", path, kinds::db_csv);
    cCurvePlotDataSection* made = reader.mDataSection;
    reader.createNewDataSection("result", "", kinds::db_tool_box_results);
    EXPECT_EQ(data.getDataSectionFromIndex(0), reader.mDataSection);
    EXPECT_EQ(data.getDataSectionFromIndex(1), made);

    reader.createNewDataSectionIfItDoesNotExist("other", path, kinds::db_csv);
    EXPECT_EQ(data.getNumberOfDataSections(), 2u);
    reader.mDataSection = nullptr;
    reader.createNewDataSectionIfItDoesNotExist("other", path, kinds::db_csv);
    EXPECT_EQ(data.getNumberOfDataSections(), 3u);
    EXPECT_TRUE(reader.mDataSection->checkReloadNewSection());

    reader.mDataSection = nullptr;
    reader.createNewDataSection("wrong", path, kinds::db_html);
    EXPECT_EQ(reader.mDataSection, nullptr);
    EXPECT_EQ(data.getNumberOfDataSections(), 3u);
    EXPECT_THAT(qvtest::loggedMessages(logger),
                ElementsAre("E The file \"" + path + "\" is already open as a csv file."));

    // During a reload the next listed section is refilled and the record gets the kind.
    reader.mFlagReload = true;
    reader.mDataSectionsToReload = {made};
    reader.createNewDataSectionIfItDoesNotExist("again", path, kinds::db_tecplot);
    EXPECT_EQ(reader.mDataSection, made);
    EXPECT_EQ(made->mDbSupport->mDbType, kinds::db_tecplot);
    EXPECT_EQ(reader.mFileName, "");
    reader.mFileName = path;
    EXPECT_EQ(reader.dbSupport(), made->mDbSupport);
    EXPECT_EQ(reader.mDbSupport, made->mDbSupport);
    EXPECT_EQ(options.mListOfDataSections.size(), 3u);
}

// Curves during a reload are found again by name among those marked must-close, from where
// the last search left off; a name not found is appended. Without a reload every call
// appends.
TEST_F(CurveParserIntermediate, CurvesFoundAgainByName)
{
    cCurvePlotDataSection* s = section("run", 1, {"a", "b", "c"});
    s->initForReload(false);
    reader.mDataSection = s;
    reader.mFlagReload = true;
    qv3::cCurvePlotDataType* type = data.addType("voltage", false, false, "V");

    EXPECT_EQ(reader.pushVariableToFillOrder(type, "a"), 0u);
    EXPECT_EQ(reader.mNextVariableIndex, 1u);
    EXPECT_EQ(reader.pushVariableToFillOrder(type, "c"), 2u);
    EXPECT_EQ(reader.mNextVariableIndex, 1u);
    EXPECT_EQ(reader.pushVariableToFillOrder(type, "new"), 3u);
    EXPECT_THAT(reader.mReloadFillOrder, ElementsAre(0u, 2u, 3u));
    EXPECT_FALSE(s->mVariables[2].checkMustClose());
    EXPECT_EQ(s->mVariables[2].getType(), type);
    EXPECT_EQ(s->mVariables[2].getNumberOfValues(), 0u);
    EXPECT_TRUE(s->mVariables[1].checkMustClose());

    reader.mFlagReload = false;
    EXPECT_EQ(reader.findOrCreateClosingNextVariable(type, "a"), 4u);
    EXPECT_EQ(s->mVariables.size(), 5u);

    // No current section: refused with an exception, nothing created.
    reader.mDataSection = nullptr;
    EXPECT_THROW(reader.findOrCreateClosingNextVariable(type, "a"), qv3::cLoggedException);
}

TEST_F(CurveParserIntermediate, DoublePrecisionOfReloadSections)
{
    EXPECT_TRUE(reader.checkReloadSectionsHaveDoublePrecision());
    cCurvePlotDataSection* empty = section("empty", 1, {});
    cCurvePlotDataSection* single = data.addDataSection("single", path, kinds::db_csv);
    qv3::cCurvePlotDataType* floatType = data.addType("f", false, true, "V");
    single->addVariable(floatType, "a");
    reader.mDataSectionsToReload = {empty, single};
    EXPECT_FALSE(reader.checkReloadSectionsHaveDoublePrecision());
    reader.mDataSectionsToReload = {empty};
    EXPECT_TRUE(reader.checkReloadSectionsHaveDoublePrecision());
}

// Every distinct set gets the next index; the same pairs in another order are another set.
TEST_F(CurveParserIntermediate, StepIndices)
{
    EXPECT_EQ(reader.getOrCreateStepIndex({{"temp", 25.0}, {"vdd", 1.8}}), 0u);
    EXPECT_EQ(reader.getOrCreateStepIndex({{"temp", 25.0}, {"vdd", 1.8}}), 0u);
    EXPECT_EQ(reader.getOrCreateStepIndex({{"vdd", 1.8}, {"temp", 25.0}}), 1u);
    EXPECT_EQ(reader.getOrCreateStepIndex("temp", 25.0), 2u);
    EXPECT_EQ(reader.getOrCreateStepIndex({{"temp", 25.0}}), 2u);
    EXPECT_EQ(reader.getOrCreateStepIndex("temp", 27.0), 3u);
    reader.clear();
    EXPECT_EQ(reader.getOrCreateStepIndex("temp", 27.0), 0u);
}

// Messages go to the options' logger with their levels.
TEST_F(CurveParserIntermediate, MessagesKeepTheirLevels)
{
    options.setMaxLevel(7);
    reader.infoMsg("i");
    reader.fatalErrorMsg("f");
    reader.errorMsg("e");
    reader.highWarnMsg("h");
    reader.warnMsg("w");
    reader.debugMsg("d");
    reader.noclMsg("n");
    EXPECT_THAT(qvtest::loggedMessages(logger),
                ElementsAre("I i", "F f", "E e", "H h", "W w", "D d", "N n"));
}

struct cKeyword
{
    const char* text;
    bool style;
    bool symbol;
    bool colour;
};

TEST(CurveParserIntermediateKeywords, Table)
{
    const cKeyword keywords[] = {
        {"no_line", true, false, false},
        {"solid_line", true, false, false},
        {"dotted_line", true, false, false},
        {"dashed_line", true, false, false},
        {"short_dashed_line", true, false, false},
        {"data_points", true, false, false},
        {"histogram", true, true, false},
        {"automatic", true, true, false},
        {"no_symbol", false, true, false},
        {"crosses", false, true, false},
        {"circles", false, true, false},
        {"rectangles", false, true, false},
        {"diamonds", false, true, false},
        {"up_triangles", false, true, false},
        {"down_triangles", false, true, false},
        {"left_triangles", false, true, false},
        {"right_triangles", false, true, false},
        {"Solid_line", false, false, false},
        {"solid line", false, false, false},
        {"red", false, false, true},
        {"green", false, false, true},
        {"blue", false, false, true},
        {"Red", false, false, false},
        {"#00ff00", false, false, true},
        {"#zzzzzz", false, false, true},
        {"#00ff", false, false, false},
        {"#00ff000", false, false, false},
        {"1234567", false, false, false},
        {"", false, false, false},
    };
    for (const cKeyword& k : keywords) {
        EXPECT_EQ(cCurveParserIntermediate::checkStringDefinesLineStyle(k.text), k.style) << k.text;
        EXPECT_EQ(cCurveParserIntermediate::checkStringDefinesLineSymbol(k.text), k.symbol)
            << k.text;
        EXPECT_EQ(cCurveParserIntermediate::checkStringDefinesColour(k.text), k.colour) << k.text;
    }
}

struct cNamePair
{
    const char* realName;
    const char* imagName;
    bool pair;
    const char* curve;  // the name given, or the one left untouched
};

TEST(CurveParserIntermediateKeywords, RealAndImaginaryParts)
{
    const cNamePair pairs[] = {
        {"re(V1)", "IM(V1)", true, "V1"},
        {"RE(out)", "im(out)", true, "out"},
        {"Re(out)", "im(OUT)", false, "untouched"},
        {"x", "X", true, "x"},
        {"abcd", "ABCD", true, "abcd"},
        {"re(a)", "b", false, "untouched"},
        {"re(a)", "a", true, "a"},
        {"abcdef", "im(abcdef)", false, "untouched"},
        {"re(v)x", "im(v)", false, "untouched"},
        {"re()", "im()", false, "untouched"},
        {"re(v(1))", "im(v(1))", true, "v(1)"},
        {"", "", true, ""},
    };
    for (const cNamePair& p : pairs) {
        std::string curve = "untouched";
        EXPECT_EQ(cCurveParserIntermediate::checkNamesDefineRealAndImagPartOfSameCurve(
                      p.realName, p.imagName, curve),
                  p.pair)
            << p.realName << " " << p.imagName;
        EXPECT_EQ(curve, p.curve) << p.realName << " " << p.imagName;
    }
}

}  // namespace

}  // namespace curve_parser_intermediate_test
