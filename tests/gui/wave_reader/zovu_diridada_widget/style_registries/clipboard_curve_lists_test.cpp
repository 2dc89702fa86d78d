// Clipboard curve lists over sections the tests build: listing by name, pattern and number
// (whole sections, curves, every cut of a sweep matrix, mismatched sweep vectors), loading
// them into drag-and-drop entries with progress through the owner's thread-safe entry,
// failures, interruption after the curve in progress and a load from a worker thread, and
// clipboard entries restyled from the registry.
#include "gui/wave_reader/zovu_diridada_widget/style_registries/data_file_curve_description.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "registry_test_support.h"

namespace clipboard_curve_lists_test
{

using qv3::cCurvePlotDataSection;
using Message = styleRegistryTest::cRecordingReceiver::cMessage;
using Progress = styleRegistryTest::cRecordingOwner::cProgress;
using styleRegistryTest::wheel;

const char* const clipboardLoadingText = "Loading curves from database.";
const char* const clipboardInterruptedText = "Loading of curves was interrupted.";

// "tran": time and v(a), v(b), v(c), i(d), i(e), read on demand; "matrix": temp (3 values)
// and time, curves m1, m2 (three cuts each); "matrix4": the same with four temperatures.
class ClipboardCurveLists : public ::testing::Test, public styleRegistryTest::cRegistryFixture
{
protected:
    void SetUp() override
    {
        mTran = &data.onDemand("tran", {{"time", {0, 1, 2}}},
                               {{"v(a)", {1, 2, 3}},
                                {"v(b)", {1, 2, 3}},
                                {"v(c)", {1, 2, 3}},
                                {"i(d)", {1, 2, 3}},
                                {"i(e)", {1, 2, 3}}});
        mMatrix = &matrixSection("matrix", {"m1", "m2"}, 3);
        mMatrix4 = &matrixSection("matrix4", {"m1", "m2"}, 4);
    }

    wxListOfCurveDescriptions& list() { return settings.clipBoard.dragCurveList; }
    std::list<zovuDiridadaClipBoard::cClipBoardEntry>& entries()
    {
        return settings.clipBoard.dragEntries;
    }

    // The list as text: "name:*" for a whole section, "name:i" for a curve,
    // "name:i/permutation/indices" for a cut.
    std::string describeList()
    {
        std::ostringstream out;
        const auto vector = [](const std::vector<unsigned>& values) {
            std::string text;
            for (const unsigned v : values)
                text += (text.empty() ? "" : ",") + std::to_string(v);
            return text;
        };
        for (const cCurvePlotDataSection* section : list().wholeSections)
            out << section->name() << ":* ";
        for (const auto& [section, indices] : list().curveIndices)
            for (const unsigned index : indices)
                out << section->name() << ":" << index << " ";
        for (const auto& [section, cuts] : list().curvesWithPermAndIndices)
            for (const auto& cut : cuts)
                out << section->name() << ":" << cut.index << "/" << vector(cut.sweepPermutation)
                    << "/" << vector(cut.sweepIndices) << " ";
        std::string text = out.str();
        if (!text.empty())
            text.pop_back();
        return text;
    }

    // The entries' curves as "i" or "i/indices".
    std::vector<std::string> entryCurves()
    {
        std::vector<std::string> out;
        for (const auto& entry : entries()) {
            std::string text = std::to_string(entry.description.reference.curveIndex);
            if (!entry.description.reference.sweepMatrixIndices.empty()) {
                text += "/";
                for (const unsigned v : entry.description.reference.sweepMatrixIndices)
                    text += std::to_string(v);
            }
            out.push_back(text);
        }
        return out;
    }

    void load() { registry.getCurveDescriptionsForClipboardCurves(container(), owner, logger); }

    cCurvePlotDataSection* mTran = nullptr;
    cCurvePlotDataSection* mMatrix = nullptr;
    cCurvePlotDataSection* mMatrix4 = nullptr;
    styleRegistryTest::cRecordingOwner owner;
};

TEST_F(ClipboardCurveLists, ListingByName)
{
    struct cCase
    {
        const char* section;
        const char* curve;
        bool written;
        const char* list;
    };
    const cCase cases[] = {
        {"tran", "*", true, "tran:*"},
        {"tran", "v(*", true, "tran:0 tran:1 tran:2"},
        {"tran", "?(*", true, "tran:*"},  // every curve matches
        {"tran", "i(d)", true, "tran:3"},
        {"tran", "x(*", false, ""},
        {"matrix", "*", true,
         "matrix:0/0,1/0,0 matrix:0/0,1/1,0 matrix:0/0,1/2,0 "
         "matrix:1/0,1/0,0 matrix:1/0,1/1,0 matrix:1/0,1/2,0"},
        {"matrix", "m2 vs time - temp=50", true, "matrix:1/0,1/1,0"},
        {"matrix", "m3", false, ""},
        {"nosuch", "*", false, ""},
    };
    for (const cCase& c : cases) {
        list().addSection(mMatrix4);  // replaced by every listing
        EXPECT_EQ(registry.initListOfCurvesOnClipboard(container(), c.section, c.curve, "", logger),
                  c.written)
            << c.section << " " << c.curve;
        EXPECT_EQ(describeList(), c.list) << c.section << " " << c.curve;
    }
    EXPECT_EQ(messagesOfLevel(6),
              (std::vector<Message>{{6, "The section \"nosuch\" was not found."}}));
    EXPECT_TRUE(entries().empty());  // nothing loaded
}

TEST_F(ClipboardCurveLists, ListingByNumber)
{
    struct cCase
    {
        const char* section;
        unsigned number;
        std::vector<unsigned> permutation;
        std::vector<unsigned> indices;
        bool written;
        const char* list;
        const char* message;
    };
    const cCase cases[] = {
        {"tran", 5, {}, {}, true, "tran:4", nullptr},
        {"tran", 0, {}, {}, false, "", nullptr},  // the sweep variable
        {"tran", 6, {}, {}, false, "", nullptr},
        {"matrix4", 7, {}, {}, true, "matrix4:1/0,1/1,0", nullptr},  // curve 1, cut 1
        {"matrix4", 10, {}, {}, false, "", nullptr},                 // past the cuts
        {"matrix", 3, {1, 0}, {2, 0}, true, "matrix:1/1,0/2,0", nullptr},
        {"matrix", 1, {1, 0}, {2, 0}, false, "", nullptr},
        {"matrix",
         3,
         {0, 1, 0},
         {0, 0},
         false,
         "",
         "Sweep permutation array size (3) does not correspond to the number of sweep "
         "variables (2)."},
        {"matrix",
         3,
         {1, 0},
         {0},
         false,
         "",
         "Sweep index array size (1) does not correspond to the number of sweep variables (2)."},
    };
    for (const cCase& c : cases) {
        receiver.messages.clear();
        EXPECT_EQ(registry.initListOfCurvesOnClipboard(container(), c.section, c.number, "", logger,
                                                       c.permutation, c.indices),
                  c.written)
            << c.section << " " << c.number;
        EXPECT_EQ(describeList(), c.list) << c.section << " " << c.number;
        const std::vector<Message> expected =
            c.message ? std::vector<Message>{{6, c.message}} : std::vector<Message>{};
        EXPECT_EQ(receiver.messages, expected) << c.section << " " << c.number;
    }
}

// A whole section loads every curve not marked to close, in slot order with the slots'
// styles; progress goes only through the thread-safe entry; an interrupt left over from
// before does not count.
TEST_F(ClipboardCurveLists, LoadingAWholeSection)
{
    mTran->mVariables[2].setFlagMustClose(true);
    ASSERT_TRUE(registry.initListOfCurvesOnClipboard(container(), "tran", "*", "", logger));
    receiver.interrupted = true;
    load();

    EXPECT_EQ(entryCurves(), (std::vector<std::string>{"0", "1", "3", "4"}));
    EXPECT_EQ(entries().back().description.style.realColour, wheel(4));
    EXPECT_EQ(curveDescriptionTest::lockCounts(*mTran),
              (std::vector<std::int32_t>{4, 1, 1, 0, 1, 1}));
    EXPECT_EQ(owner.progress(), (std::vector<Progress>{{clipboardLoadingText, 0, true},
                                                       {clipboardLoadingText, 100, true},
                                                       {clipboardLoadingText, 100, true}}));
    EXPECT_TRUE(messagesOfLevel(3).empty());
    EXPECT_FALSE(list().wholeSections.empty());  // the list stays
}

// Every cut of a sweep matrix becomes an entry carrying its cut, with the style of its own
// slot; values in memory report no progress.
TEST_F(ClipboardCurveLists, LoadingCutsOfASweepMatrix)
{
    ASSERT_TRUE(registry.initListOfCurvesOnClipboard(container(), "matrix", "*", "", logger));
    load();
    EXPECT_EQ(entryCurves(),
              (std::vector<std::string>{"0/00", "0/10", "0/20", "1/00", "1/10", "1/20"}));
    std::vector<unsigned> colours;
    for (const auto& entry : entries())
        colours.push_back(entry.description.style.realColour);
    EXPECT_EQ(colours,
              (std::vector<unsigned>{wheel(0), wheel(1), wheel(2), wheel(3), wheel(4), wheel(5)}));
    EXPECT_TRUE(owner.progress().empty());

    // A cut listed with sweep indices only takes the clipboard's permutation of its section;
    // without one it is not loaded, and the summary tells.
    entries().clear();
    list().clear();
    list().addCurve(mMatrix, 1, std::vector<unsigned>{2, 0}, logger);
    load();
    EXPECT_TRUE(entries().empty());
    EXPECT_EQ(messagesOfLevel(3).back().text,
              "Loading of curves interrupted, loaded 0 of 1 curves.");
    settings.clipBoard.clipboardPermutations[mMatrix] = {0, 1};
    load();
    EXPECT_EQ(entryCurves(), (std::vector<std::string>{"1/20"}));
}

// Curves that fail are warned about one by one and the loading goes on; a whole section that
// fails is warned about once and counts nothing.
TEST_F(ClipboardCurveLists, LoadingWithFailures)
{
    cCurvePlotDataSection& four =
        data.onDemand("four", {{"time", {0, 1}}}, {{"a", {1, 2}}, {"b", {1, 2}}, {"c", {1, 2}}});
    const unsigned broken = four.addVariable(data.doubleType(false), "broken");
    four.mVariables[broken].defineDerivation(qv3::derivedCurveFunction::conversion_identity, 9, 0);
    for (unsigned i : {0u, 3u, 1u, 2u})
        list().addCurve(&four, i, logger);
    load();
    EXPECT_EQ(entryCurves(), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(messagesOfLevel(4),
              (std::vector<Message>{{4, "Failed to load curve from data base."}}));
    EXPECT_EQ(messagesOfLevel(3),
              (std::vector<Message>{{3, "Loading of curves interrupted, loaded 3 of 4 curves."}}));
    EXPECT_EQ(owner.progress().back(), (Progress{clipboardInterruptedText, 100, true}));

    receiver.messages.clear();
    entries().clear();
    list().clear();
    list().addSection(&four);
    load();
    EXPECT_EQ(messagesOfLevel(4),
              (std::vector<Message>{{4, "Failed to load curves from data base."}}));
    EXPECT_EQ(messagesOfLevel(3),
              (std::vector<Message>{{3, "Loading of curves interrupted, loaded 0 of 4 curves."}}));
}

// An interrupt ends the loading once the curve in progress is on the clipboard, in curve
// lists and in whole sections alike.
TEST_F(ClipboardCurveLists, InterruptAfterTheCurveInProgress)
{
    struct cCase
    {
        bool wholeSection;
        unsigned interruptAtCheck;
        std::vector<std::string> curves;
        const char* summary;
    };
    const cCase cases[] = {
        {false, 2, {"0", "1"}, "Loading of curves interrupted, loaded 2 of 5 curves."},
        {true, 3, {"0", "1", "2"}, "Loading of curves interrupted, loaded 3 of 5 curves."},
        {false, 1, {"0"}, "Loading of curves interrupted, loaded 1 of 5 curves."},
    };
    for (const cCase& c : cases) {
        entries().clear();
        list().clear();
        receiver.messages.clear();
        receiver.checks = 0;
        receiver.interruptAtCheck = c.interruptAtCheck;
        if (c.wholeSection)
            list().addSection(mTran);
        else
            for (unsigned i = 0; i < 5; ++i)
                list().addCurve(mTran, i, logger);
        load();
        EXPECT_EQ(entryCurves(), c.curves) << c.summary;
        EXPECT_EQ(messagesOfLevel(3), (std::vector<Message>{{3, c.summary}}));
        EXPECT_EQ(owner.progress().back(), (Progress{clipboardInterruptedText, 100, true}));
    }
}

TEST_F(ClipboardCurveLists, EmptyListReportsNoProgress)
{
    load();
    EXPECT_EQ(receiver.messages,
              (std::vector<Message>{{6, "No curves defined for loading from database."}}));
    EXPECT_TRUE(owner.progress().empty());
    EXPECT_TRUE(entries().empty());
}

// From a worker thread the owner hears of progress only through its thread-safe entry, on
// that thread.
TEST_F(ClipboardCurveLists, LoadingFromAWorkerThread)
{
    ASSERT_TRUE(registry.initListOfCurvesOnClipboard(container(), "tran", "v(*", "", logger));
    std::thread::id worker;
    std::thread thread([&] {
        worker = std::this_thread::get_id();
        load();
    });
    thread.join();
    EXPECT_EQ(entryCurves(), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(owner.progress(), (std::vector<Progress>{{clipboardLoadingText, 0, true},
                                                       {clipboardLoadingText, 100, true},
                                                       {clipboardLoadingText, 100, true}}));
    EXPECT_EQ(owner.threads(), std::vector<std::thread::id>(3, worker));
}

// Entries take the registry's current style of their curve or cut; the other list is left
// alone; an entry without section throws.
TEST_F(ClipboardCurveLists, RestylingClipboardEntries)
{
    ASSERT_TRUE(registry.initListOfCurvesOnClipboard(container(), "tran", "v(*", "", logger));
    load();
    settings.clipBoard.addEntry(entries().front().description, 0, false, nullptr,
                                qv3::derivedCurveFunction::conversion_real);
    wxCurveStyle red;
    red.realColour = 0xFF0000FF;
    registry.setCurveStyle(mTran, 1, red);
    const std::vector<unsigned> order = {0, 1};
    settings.clipBoard.addDragAndDropEntry(
        registry.getCurveDescription(container(), mMatrix, 1, order, {2, 0}));
    registry.setCurveStyle(mMatrix, 1, order, {2, 0}, red);

    registry.addStyleToClipboardCurves(true);
    std::vector<unsigned> colours;
    for (const auto& entry : entries())
        colours.push_back(entry.description.style.realColour);
    EXPECT_EQ(colours, (std::vector<unsigned>{wheel(0), 0xFF0000FFu, wheel(2), 0xFF0000FFu}));
    EXPECT_EQ(settings.clipBoard.clipboardEntries.front().description.style.realColour, wheel(0));

    settings.clipBoard.clipboardEntries.front().description.style.realColour = 7;
    registry.addStyleToClipboardCurves(false);
    EXPECT_EQ(settings.clipBoard.clipboardEntries.front().description.style.realColour, wheel(0));

    settings.clipBoard.addDragAndDropEntry(wxCurveDescription());
    EXPECT_THROW(registry.addStyleToClipboardCurves(true), qv3::cLoggedException);
}

}  // namespace clipboard_curve_lists_test
