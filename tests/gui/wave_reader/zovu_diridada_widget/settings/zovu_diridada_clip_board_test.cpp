// The viewer's internal curve clipboard without a display: reset values and the starts of
// operations, entries (complex parts, curves that cannot be loaded), the drag texts (waveform
// expressions, XML curve lists that xmllint accepts and the viewer's XML reader reads back,
// the data browser's curve-list text with the clipboard's permutations, the host's
// converter), the outcome of a move, forgetting closed curves, and destruction after the
// curve data is gone. The paste check against the system clipboard is in system_clipboard.
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_clip_board.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/curve_description_test_support.h"
#include "base/core/logged_exception.h"
#include "parsers/csv/lmz_wave_xml_parser.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/expressions/language/waveform_expression_parser.h"

namespace zovu_diridada_clip_board_test
{

using curveDescriptionTest::textLines;
using qv3::cCurvePlotDataSection;
using zovuDiridadaClipBoard::cClipBoardEntry;
namespace conversion = qv3::derivedCurveFunction;

// Sections held in memory: "alpha" (sweep variable time; curves c0, c1, c2 and the complex
// z), "matrix" (sweep variables time (0, 1) and vdd (1 .. 4); curve w), "triple" (no sweep
// variable, so its curves cannot be described) and one whose names need escaping.
class ClipBoardFixture : public ::testing::Test
{
protected:
    ClipBoardFixture()
    {
        mAlpha = &mData.inMemory("alpha", mData.folder / "alpha.csv");
        mData.addMemorySweep(*mAlpha, "time", {0, 1});
        for (const char* name : {"c0", "c1", "c2"})
            mData.addMemoryCurve(*mAlpha, name, {1, 2});
        mData.addMemoryCurve(*mAlpha, "z", {},
                             mData.container.addType("v",
                                                     qv3::curvePlotProperties::data_double_complex,
                                                     qv3::curvePlotDataType::unit_volt));
        mMatrix = &mData.inMemory("matrix", mData.folder / "matrix.csv");
        mData.addMemorySweep(*mMatrix, "time", {0, 1});
        mData.addMemorySweep(*mMatrix, "vdd", {1, 2, 3, 4});
        mData.addMemoryCurve(*mMatrix, "w", {1, 2, 3, 4, 5, 6, 7, 8});
        mTriple = &mData.inMemory("triple", mData.folder / "triple.csv");
        mData.addMemoryCurve(*mTriple, "t0", {1});
        mQuoted = &mData.inMemory("R&D <\"tran\">", mData.folder / "R&D \"x\" <1>.raw");
        mData.addMemorySweep(*mQuoted, "t<ime>", {0, 1});
        for (const char* name : {"a&b", "x<y>z", "say \"hi\""})
            mData.addMemoryCurve(*mQuoted, name, {1, 2});
    }

    // The matrix curve cut at the given indices, with the given sweep-variable order.
    wxCurveDescription matrixCut(const std::vector<unsigned>& order,
                                 const std::vector<unsigned>& cut)
    {
        wxCurveDescription curve(mMatrix, 0);
        curve.reference.initForSweepMatrix(order, cut);
        return curve;
    }

    curveDescriptionTest::cSections mData;
    qv3::cQvLogger mLogger;
    cCurvePlotDataSection* mAlpha = nullptr;
    cCurvePlotDataSection* mMatrix = nullptr;
    cCurvePlotDataSection* mTriple = nullptr;
    cCurvePlotDataSection* mQuoted = nullptr;
    wxZovuDiridadaClipBoard mClipBoard;
};

// Every drag field away from its reset value.
void setEveryDragField(wxZovuDiridadaClipBoard& board, cCurvePlotDataSection* section)
{
    board.dragEntries.emplace_back(wxCurveDescription(section, 0));
    board.dragCurveList.addSection(section);
    board.dragString = "text";
    board.flagDragCutOperation = true;
    board.flagDropAccepted = true;
    board.flagDeliveredAsFileNames = true;
    board.flagDropPartlyAccepted = true;
    board.flagUseReceiverConversion = false;
    board.dragSourceTable = &board;
    board.flagDropOnSourceOnly = true;
    board.dragPermutations[section] = {1, 0};
    board.flagUseCurveListText = true;
    board.flagPlotInActiveOrOtherWindow = true;
    board.flagPlotInCurrentPage = true;
    board.flagPlotIntoPage = true;
    board.plotPageIndex = 3;
    board.plotPageName = "page";
    board.dropPlotName = "plot";
    board.flagWaveformExpression = true;
    board.flagOneBasedIndices = true;
}

void expectDragFieldsReset(const wxZovuDiridadaClipBoard& board)
{
    EXPECT_TRUE(board.dragEntries.empty());
    EXPECT_TRUE(board.dragCurveList.wholeSections.empty());
    EXPECT_TRUE(board.dragString.empty());
    EXPECT_FALSE(board.flagDragCutOperation);
    EXPECT_FALSE(board.flagDropAccepted);
    EXPECT_FALSE(board.flagDeliveredAsFileNames);
    EXPECT_FALSE(board.flagDropPartlyAccepted);
    EXPECT_TRUE(board.flagUseReceiverConversion);
    EXPECT_EQ(board.dragSourceTable, nullptr);
    EXPECT_FALSE(board.flagDropOnSourceOnly);
    EXPECT_TRUE(board.dragPermutations.empty());
    EXPECT_FALSE(board.flagUseCurveListText);
    EXPECT_FALSE(board.flagPlotInActiveOrOtherWindow);
    EXPECT_FALSE(board.flagPlotInCurrentPage);
    EXPECT_FALSE(board.flagPlotIntoPage);
    EXPECT_EQ(board.plotPageIndex, -1);
    EXPECT_TRUE(board.plotPageName.empty());
    EXPECT_TRUE(board.dropPlotName.empty());
    EXPECT_FALSE(board.flagWaveformExpression);
    EXPECT_FALSE(board.flagOneBasedIndices);
}

TEST_F(ClipBoardFixture, ResetValuesAndStartsOfOperations)
{
    expectDragFieldsReset(mClipBoard);
    EXPECT_FALSE(mClipBoard.flagPastePossible);
    EXPECT_TRUE(mClipBoard.clipboardEntries.empty());
    EXPECT_FALSE(mClipBoard.flagCutOperation);
    EXPECT_EQ(mClipBoard.exportTable, nullptr);
    EXPECT_EQ(mClipBoard.dragStringCallback, nullptr);
    EXPECT_FALSE(mClipBoard.menuActivationFlags.checkMenuFlagsChanged(
        zovuDiridadaClipBoard::cMenuActivationFlags()));
    EXPECT_FALSE(mClipBoard.checkIfExportStringHasBeenGenerated());

    // clearDragAndDrop resets every drag field and leaves the clipboard part alone.
    mClipBoard.initCutOperation();
    mClipBoard.addEntry(wxCurveDescription(mAlpha, 1), 2, false, nullptr,
                        conversion::conversion_real);
    mClipBoard.clipboardPermutations[mMatrix] = {1, 0};
    setEveryDragField(mClipBoard, mAlpha);
    mClipBoard.clearDragAndDrop();
    expectDragFieldsReset(mClipBoard);
    EXPECT_EQ(mClipBoard.clipboardEntries.size(), 1u);
    EXPECT_TRUE(mClipBoard.flagCutOperation);
    // clear empties the clipboard part only.
    setEveryDragField(mClipBoard, mAlpha);
    mClipBoard.clear();
    EXPECT_TRUE(mClipBoard.clipboardEntries.empty());
    EXPECT_FALSE(mClipBoard.flagCutOperation);
    EXPECT_TRUE(mClipBoard.clipboardPermutations.empty());
    EXPECT_EQ(mClipBoard.dragEntries.size(), 1u);

    struct cStart
    {
        const char* name;
        void (*start)(wxZovuDiridadaClipBoard&, void*);
        bool clipboardCleared;
        bool cut;
        bool dragCut;
        bool receiverConversion;
        bool withTable;
    };
    const cStart starts[] = {
        {"copy", [](wxZovuDiridadaClipBoard& b, void*) { b.initCopyOperation(); }, true, false,
         true, true, false},
        {"cut", [](wxZovuDiridadaClipBoard& b, void*) { b.initCutOperation(); }, true, true, true,
         true, false},
        {"drag copy", [](wxZovuDiridadaClipBoard& b, void*) { b.initDragAndDropCopyOperation(); },
         false, false, false, true, false},
        {"drag move", [](wxZovuDiridadaClipBoard& b, void*) { b.initDragAndDropCutOperation(); },
         false, false, true, true, false},
        {"table copy",
         [](wxZovuDiridadaClipBoard& b, void* t) { b.initOperation(t, false, false); }, true, false,
         true, false, true},
        {"table drag move",
         [](wxZovuDiridadaClipBoard& b, void* t) { b.initOperation(t, true, true); }, false, false,
         true, false, true},
    };
    int table = 0;
    for (const cStart& start : starts) {
        SCOPED_TRACE(start.name);
        wxZovuDiridadaClipBoard board;
        board.initCutOperation();
        board.addEntry(wxCurveDescription(mAlpha, 0), 0, false, nullptr,
                       conversion::conversion_real);
        setEveryDragField(board, mAlpha);
        board.flagUseReceiverConversion = true;
        board.dragSourceTable = nullptr;
        start.start(board, &table);
        EXPECT_EQ(board.clipboardEntries.empty(), start.clipboardCleared);
        if (start.clipboardCleared) {
            EXPECT_EQ(board.flagCutOperation, start.cut);
        } else {
            EXPECT_EQ(board.flagDragCutOperation, start.dragCut);
            EXPECT_TRUE(board.dragEntries.empty());
        }
        EXPECT_EQ(board.flagUseReceiverConversion, start.receiverConversion);
        EXPECT_EQ(board.dragSourceTable, start.withTable ? &table : nullptr);
    }
}

TEST_F(ClipBoardFixture, Entries)
{
    // The real and the imaginary part of one complex curve: two entries of one curve.
    const wxCurveDescription complex(mAlpha, 3);
    int plot = 0;
    mClipBoard.initDragAndDropCopyOperation();
    mClipBoard.addDragAndDropEntry(complex, 5, false, &plot, conversion::conversion_real);
    mClipBoard.addDragAndDropEntry(complex, 5, true, &plot, conversion::conversion_imaginary);
    mClipBoard.addDragAndDropEntry(wxCurveDescription(mAlpha, 0));
    ASSERT_EQ(mClipBoard.dragEntries.size(), 3u);
    const cClipBoardEntry& real = mClipBoard.dragEntries.front();
    const cClipBoardEntry& imaginary = *std::next(mClipBoard.dragEntries.begin());
    for (const cClipBoardEntry* part : {&real, &imaginary}) {
        EXPECT_EQ(part->description.reference.section, mAlpha);
        EXPECT_EQ(part->description.reference.curveIndex, 3u);
        EXPECT_EQ(part->plotIndex, 5u);
        EXPECT_EQ(part->source, &plot);
        EXPECT_FALSE(part->flagOperationAccepted);
    }
    EXPECT_FALSE(real.flagImaginaryPart);
    EXPECT_TRUE(imaginary.flagImaginaryPart);
    EXPECT_EQ(real.complexConversion, conversion::conversion_real);
    EXPECT_EQ(imaginary.complexConversion, conversion::conversion_imaginary);
    const cClipBoardEntry& plain = mClipBoard.dragEntries.back();
    EXPECT_EQ(plain.plotIndex, 0u);
    EXPECT_EQ(plain.source, nullptr);
    EXPECT_FALSE(plain.flagImaginaryPart);
    EXPECT_EQ(plain.complexConversion, conversion::conversion_real_imaginary);
    // Each entry holds its own lock on the curve.
    EXPECT_EQ(mAlpha->mVariables[3].mReferenceCount, 3);

    mClipBoard.addEntry(complex, 1, false, nullptr, conversion::conversion_magnitude);
    for (cClipBoardEntry& entry : mClipBoard.dragEntries)
        entry.flagOperationAccepted = true;
    mClipBoard.clipboardEntries.front().flagOperationAccepted = true;
    mClipBoard.resetFlagOperationAccepted(true);
    for (const cClipBoardEntry& entry : mClipBoard.dragEntries)
        EXPECT_FALSE(entry.flagOperationAccepted);
    EXPECT_TRUE(mClipBoard.clipboardEntries.front().flagOperationAccepted);
    mClipBoard.resetFlagOperationAccepted(false);
    EXPECT_FALSE(mClipBoard.clipboardEntries.front().flagOperationAccepted);

    // A curve that cannot be described adds nothing.
    wxCurveDescription empty;
    empty.init(nullptr, 0);
    empty.reference.section = mTriple;
    EXPECT_THROW(mClipBoard.addEntry(empty, 0, false, nullptr, conversion::conversion_real),
                 qv3::cLoggedException);
    EXPECT_EQ(mClipBoard.clipboardEntries.size(), 1u);

    mClipBoard.clear();
    mClipBoard.clearDragAndDrop();
    EXPECT_EQ(mAlpha->mVariables[3].mReferenceCount, 1);  // the test's own description
}

// In expression mode the first entry that can be written is, and no other.
TEST_F(ClipBoardFixture, WaveformExpressionDragText)
{
    const std::string alpha = mAlpha->completeName(false);
    const std::string matrix = mMatrix->completeName(false);
    struct cCase
    {
        const char* name;
        std::vector<wxCurveDescription> entries;
        bool oneBased;
        bool withPermutation;
        std::string text;
    };
    std::vector<cCase> cases;
    cases.push_back({"third curve, two entries",
                     {wxCurveDescription(mAlpha, 2), wxCurveDescription(mAlpha, 0)},
                     false,
                     false,
                     "waveform(\"" + alpha + "\", 3)"});
    cases.push_back({"one-based changes no curve number",
                     {wxCurveDescription(mAlpha, 0)},
                     true,
                     false,
                     "waveform(\"" + alpha + "\", 1)"});
    cases.push_back({"sweep-matrix cut",
                     {matrixCut({0, 1}, {1, 2})},
                     false,
                     false,
                     "waveform(\"" + matrix + "\", 1, [0,1], [1,2])"});
    cases.push_back({"sweep-matrix cut one-based",
                     {matrixCut({1, 0}, {0, 3})},
                     true,
                     false,
                     "waveform(\"" + matrix + "\", 1, [2,1], [1,4])"});
    cases.push_back({"cut without order: the table's permutation",
                     {matrixCut({}, {1, 2})},
                     false,
                     true,
                     "waveform(\"" + matrix + "\", 1, [1,0], [1,2])"});
    cases.push_back({"cut without order or permutation: the section's order",
                     {matrixCut({}, {1, 2})},
                     true,
                     false,
                     "waveform(\"" + matrix + "\", 1, [1,2], [2,3])"});
    cases.push_back({"matrix curve without cut",
                     {matrixCut({}, {})},
                     false,
                     true,
                     "waveform(\"" + matrix + "\", 1)"});
    cases.push_back({"section name with a double quote passed over",
                     {wxCurveDescription(mQuoted, 1), wxCurveDescription(mAlpha, 1)},
                     false,
                     false,
                     "waveform(\"" + alpha + "\", 2)"});
    cases.push_back({"nothing to write", {wxCurveDescription(mQuoted, 0)}, false, false, ""});
    cases.push_back({"no entries", {}, false, false, ""});

    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        mClipBoard.initDragAndDropCopyOperation();
        mClipBoard.flagWaveformExpression = true;
        mClipBoard.flagOneBasedIndices = c.oneBased;
        mClipBoard.clipboardPermutations.clear();
        if (c.withPermutation)
            mClipBoard.clipboardPermutations[mMatrix] = {1, 0};
        for (const wxCurveDescription& entry : c.entries)
            mClipBoard.addDragAndDropEntry(entry);
        mClipBoard.dragString = "stale";
        EXPECT_TRUE(mClipBoard.createDndXmlStringFromEntries(9));
        EXPECT_EQ(mClipBoard.dragString, c.text);
        if (c.text.empty())
            continue;
        // The expression language reads it: the section's name and the curve's number.
        qv3::cWaveformExpressionParser parser;
        qv3::cWaveformExpression tree;
        ASSERT_TRUE(parser.parseString(mClipBoard.dragString, tree));
        ASSERT_GE(tree.operands().size(), 2u);
        ASSERT_FALSE(tree.operands()[0].stringValues().empty());
        EXPECT_EQ(tree.operands()[0].stringValues()[0],
                  c.entries.front().reference.section == mQuoted
                      ? alpha
                      : c.entries.front().reference.section->completeName(false));
    }
}

// The XML form from the first line on: exact header, one curve element per entry that
// resolves, well-formed whatever the names, read back by the viewer's XML reader.
TEST_F(ClipBoardFixture, XmlDragText)
{
    mClipBoard.initDragAndDropCutOperation();
    mClipBoard.addDragAndDropEntry(wxCurveDescription(mAlpha, 1));
    for (unsigned i = 0; i < 3; ++i)
        mClipBoard.addDragAndDropEntry(wxCurveDescription(mQuoted, i), i, false, nullptr,
                                       conversion::conversion_real);
    mClipBoard.addDragAndDropEntry(matrixCut({}, {1, 2}));  // order from the permutation
    mClipBoard.addDragAndDropEntry(wxCurveDescription(mAlpha, 2));
    mClipBoard.dragEntries.back().description.invalidate();  // no longer resolves: left out
    mClipBoard.clipboardPermutations[mMatrix] = {1, 0};

    ASSERT_TRUE(mClipBoard.createDndXmlStringFromEntries(4711));
    const std::string& text = mClipBoard.dragString;
    const std::vector<std::string> lines = textLines(text);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "<?xml version=\"1.0\" ?>");
    EXPECT_EQ(lines[1], "<qv_lmzwave_curve_list instance_id=\"4711\" >");
    EXPECT_EQ(lines.back(), "</qv_lmzwave_curve_list>");
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(curveDescriptionTest::xmllintVerdict(mData.folder, text), "") << text;

    qv3::cLmzWaveXmlParser reader;
    ASSERT_TRUE(reader.parseXmlString(text)) << text;
    EXPECT_EQ(reader.instanceId, 4711u);
    ASSERT_EQ(reader.sections.size(), 3u);
    ASSERT_EQ(reader.curves.size(), 5u) << text;
    const std::vector<std::string> names = {"c1", "a&b", "x<y>z", "say \"hi\""};
    for (unsigned i = 0; i < names.size(); ++i)
        EXPECT_EQ(reader.curves[i].name, names[i]);
    EXPECT_EQ(reader.curves[1].sectionName, mQuoted->completeName(false));
    const int quoted = reader.findSectionIndexForCurve(1);
    ASSERT_GE(quoted, 0);
    EXPECT_EQ(reader.sections[quoted].name, mQuoted->completeName(false));
    EXPECT_EQ(reader.sections[quoted].file, mData.folder / "R&D \"x\" <1>.raw");
    const qv3::lmzWaveXmlParser::cCurve& cut = reader.curves[4];
    EXPECT_EQ(cut.sectionName, mMatrix->completeName(false));
    EXPECT_EQ(cut.index, 2u);  // the sweep variables count first
    EXPECT_EQ(cut.sweepVarPerm, (std::vector<std::uint32_t>{1, 0}));
    EXPECT_EQ(cut.sweepVarIndices, (std::vector<std::uint32_t>{1, 2}));
    EXPECT_TRUE(mClipBoard.checkIfExportStringHasBeenGenerated());

    // No entries: an empty list, still well-formed.
    mClipBoard.initDragAndDropCopyOperation();
    ASSERT_TRUE(mClipBoard.createDndXmlStringFromEntries(0));
    EXPECT_EQ(textLines(mClipBoard.dragString),
              (std::vector<std::string>{"<?xml version=\"1.0\" ?>",
                                        "<qv_lmzwave_curve_list instance_id=\"0\" >",
                                        "</qv_lmzwave_curve_list>"}));
}

// The data browser's drags write the curve list; its cuts take the clipboard's permutations.
TEST_F(ClipBoardFixture, CurveListTextOfTheBrowser)
{
    mClipBoard.initDragAndDropCopyOperation();
    mClipBoard.dragCurveList.addCurve(mAlpha, 0, mLogger);
    mClipBoard.dragCurveList.addCurve(mMatrix, 0, {1, 2}, mLogger);
    EXPECT_FALSE(mClipBoard.createDndCurveListString(1, 3));  // not a browser drag
    EXPECT_TRUE(mClipBoard.dragString.empty());

    mClipBoard.flagUseCurveListText = true;
    ASSERT_TRUE(mClipBoard.createDndCurveListString(1, 3));
    EXPECT_EQ(mClipBoard.dragString.find("sweep_var_perm"), std::string::npos);  // no permutation

    mClipBoard.clipboardPermutations[mMatrix] = {1, 0};
    ASSERT_TRUE(mClipBoard.createDndCurveListString(1, 3));
    qv3::cLmzWaveXmlParser reader;
    ASSERT_TRUE(reader.parseXmlString(mClipBoard.dragString));
    EXPECT_EQ(reader.instanceId, 3u);
    ASSERT_EQ(reader.curves.size(), 2u);
    EXPECT_EQ(reader.curves[1].sweepVarPerm, (std::vector<std::uint32_t>{1, 0}));
    EXPECT_EQ(reader.curves[1].sweepVarIndices, (std::vector<std::uint32_t>{1, 2}));

    // The expression form, one-based: the first item, the alpha curve.
    mClipBoard.flagWaveformExpression = true;
    mClipBoard.flagOneBasedIndices = true;
    mClipBoard.dragCurveList.curveIndices.clear();
    ASSERT_TRUE(mClipBoard.createDndCurveListString(1, 3));
    EXPECT_EQ(mClipBoard.dragString,
              "waveform(\"" + mMatrix->completeName(false) + "\", 1, [2,1],[2,3])");
}

// The host's converter: what it receives and what its answer makes of the drag text.
const char* converterAnswer = nullptr;
std::string converterReceived;
int converterCalls = 0;
const char* clipBoardConverter(void* userData, const char* text)
{
    ++converterCalls;
    converterReceived = text;
    *static_cast<int*>(userData) += 1;
    return converterAnswer == reinterpret_cast<const char*>(1) ? text : converterAnswer;
}

TEST_F(ClipBoardFixture, TextForOtherPrograms)
{
    int userData = 0;
    struct cCase
    {
        const char* name;
        bool converter;
        bool expression;
        bool browser;
        const char* answer;  // 1: the text it was given
        bool result;
        std::string text;  // "xml": the entries' XML list, "list": the browser's list
    };
    const cCase cases[] = {
        {"no converter", false, false, false, "unused", false, "kept"},
        {"expression mode", true, true, false, "unused", false, "kept"},
        {"converted", true, false, false, "{net a}", true, "{net a}"},
        {"refused", true, false, false, nullptr, false, ""},
        {"answered with the same text", true, false, false, reinterpret_cast<const char*>(1), true,
         "xml"},
        {"the browser's list converted", true, false, true, reinterpret_cast<const char*>(1), true,
         "list"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        mClipBoard.initDragAndDropCopyOperation();
        mClipBoard.addDragAndDropEntry(wxCurveDescription(mAlpha, 0));
        mClipBoard.flagWaveformExpression = c.expression;
        if (c.browser) {
            mClipBoard.flagUseCurveListText = true;
            mClipBoard.dragCurveList.addCurve(mAlpha, 2, mLogger);
        }
        mClipBoard.defineDragStringGeneration(c.converter ? &userData : nullptr,
                                              c.converter ? clipBoardConverter : nullptr);
        converterAnswer = c.answer;
        converterCalls = 0;
        mClipBoard.dragString = "kept";
        EXPECT_EQ(mClipBoard.generationExternalDragString(12), c.result);
        const std::string result = mClipBoard.dragString;

        std::string expected = c.text;
        if (c.text == "xml") {
            ASSERT_TRUE(mClipBoard.createDndXmlStringFromEntries(12));
            expected = mClipBoard.dragString;
        } else if (c.text == "list") {
            ASSERT_TRUE(mClipBoard.dragCurveList.createDndCurveListString(1, expected, false, false,
                                                                          &mClipBoard, 12));
        }
        EXPECT_EQ(result, expected);
        const bool called = c.converter && !c.expression;
        EXPECT_EQ(converterCalls > 0, called);
        if (called) {
            EXPECT_EQ(converterReceived.rfind("<?xml version=\"1.0\" ?>\n", 0), 0u)
                << converterReceived;
        }
    }
    EXPECT_GT(userData, 0);
}

// The entries a finished move removes from its source; which receivers refuse a drop.
TEST_F(ClipBoardFixture, OutcomeOfADrop)
{
    int table = 0;
    int otherTable = 0;
    mClipBoard.initOperation(&table, true, true);
    EXPECT_FALSE(mClipBoard.checkDropRefusedBy(&otherTable));
    mClipBoard.flagDropOnSourceOnly = true;  // the table's drag holds no curve entry
    EXPECT_FALSE(mClipBoard.checkDropRefusedBy(&table));
    EXPECT_TRUE(mClipBoard.checkDropRefusedBy(&otherTable));
    EXPECT_TRUE(mClipBoard.checkDropRefusedBy(nullptr));

    struct cCase
    {
        const char* name;
        bool move;
        bool accepted;
        bool partly;
        std::vector<unsigned> moved;  // plot indices of the entries removed from the source
    };
    // The receiver marks the entries 0 and 2 as taken.
    const cCase cases[] = {
        {"copy", false, true, true, {}},
        {"refused move", true, false, false, {}},
        {"move taken whole", true, true, true, {0, 1, 2}},
        {"move taken in part", true, false, true, {0, 2}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.move)
            mClipBoard.initDragAndDropCutOperation();
        else
            mClipBoard.initDragAndDropCopyOperation();
        for (unsigned i = 0; i < 3; ++i)
            mClipBoard.addDragAndDropEntry(wxCurveDescription(mAlpha, i), i, false, &mClipBoard,
                                           conversion::conversion_real);
        unsigned index = 0;
        for (cClipBoardEntry& entry : mClipBoard.dragEntries)
            entry.flagOperationAccepted = index++ != 1;
        mClipBoard.flagDropAccepted = c.accepted;
        mClipBoard.flagDropPartlyAccepted = c.partly;
        std::vector<unsigned> moved;
        for (const cClipBoardEntry* entry : mClipBoard.getMovedDragEntries())
            moved.push_back(entry->plotIndex);
        EXPECT_EQ(moved, c.moved);
    }
}

TEST_F(ClipBoardFixture, ClosedCurvesAreForgotten)
{
    mClipBoard.initCopyOperation();
    mClipBoard.addEntry(wxCurveDescription(mAlpha, 0), 0, false, nullptr,
                        conversion::conversion_real);
    mClipBoard.addEntry(matrixCut({0, 1}, {0, 0}), 1, false, nullptr, conversion::conversion_real);
    mClipBoard.initDragAndDropCopyOperation();
    mClipBoard.addDragAndDropEntry(matrixCut({0, 1}, {1, 1}));
    mClipBoard.addDragAndDropEntry(wxCurveDescription(mAlpha, 1));
    mClipBoard.dragCurveList.addSection(mMatrix);
    mClipBoard.dragCurveList.addCurve(mAlpha, 0, mLogger);

    mMatrix->setFlagMustClose(true);
    mClipBoard.closeAllThatIsMarked();
    ASSERT_EQ(mClipBoard.clipboardEntries.size(), 1u);
    EXPECT_EQ(mClipBoard.clipboardEntries.front().description.reference.section, mAlpha);
    ASSERT_EQ(mClipBoard.dragEntries.size(), 1u);
    EXPECT_EQ(mClipBoard.dragEntries.front().description.reference.section, mAlpha);
    EXPECT_TRUE(mClipBoard.dragCurveList.wholeSections.empty());
    EXPECT_EQ(mClipBoard.dragCurveList.curveIndices.size(), 1u);
    // The closed section's curves are no longer locked by the clipboard.
    EXPECT_EQ(mMatrix->mVariables[0].mReferenceCount, 0);
}

// The clipboard may outlive the curve data: destroying it then touches none of it (run
// under the sanitizers to see it).
TEST_F(ClipBoardFixture, DestroyedAfterTheCurveDataIsGone)
{
    auto board = std::make_unique<wxZovuDiridadaClipBoard>();
    board->initCopyOperation();
    board->addEntry(wxCurveDescription(mAlpha, 0), 0, false, nullptr, conversion::conversion_real);
    board->initDragAndDropCutOperation();
    board->addDragAndDropEntry(matrixCut({0, 1}, {1, 3}));
    board->addDragAndDropEntry(wxCurveDescription(mAlpha, 3));
    board->dragCurveList.addSection(mAlpha);
    EXPECT_EQ(mAlpha->mVariables[0].mReferenceCount, 1);

    mData.container.clear();
    board.reset();
    SUCCEED();
}

TEST_F(ClipBoardFixture, PasteFlagByWindowKind)
{
    for (bool possible : {false, true}) {
        mClipBoard.flagPastePossible = possible;
        for (unsigned kind = 0; kind < zovuDiridadaWidgetVirtual::numberOfWindowTypes; ++kind)
            EXPECT_EQ(mClipBoard.getFlagPastePossible(
                          static_cast<zovuDiridadaWidgetVirtual::window_type>(kind)),
                      possible && kind != 0 && kind != 13)
                << kind;
    }
}

}  // namespace zovu_diridada_clip_board_test
