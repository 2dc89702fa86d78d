// Curve descriptions over a real container: the plain description's set-up, names and
// failures; the counted description's locks on curves, sources and sweep variables through
// construction, copies, assignment, release and invalidation; values kept from garbage
// collection; the one-point rule; loads that fail; counts released by force meanwhile.
#include "gui/wave_reader/zovu_diridada_widget/styles/curve_description.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/core/logged_exception.h"
#include "../support/curve_description_test_support.h"

namespace curve_description_test
{

using curveDescriptionTest::lockCounts;
using qv3::cCurvePlotDataSection;
using qv3::cLoggedException;
namespace derived = qv3::derivedCurveFunction;

std::vector<std::string>& curveDescriptionExceptionTexts()
{
    static std::vector<std::string> texts;
    return texts;
}

void curveDescriptionObserveException(const std::string& message, const std::string&)
{
    curveDescriptionExceptionTexts().push_back(message);
}

std::vector<double> curveDescriptionRamp(double first, std::size_t count)
{
    std::vector<double> values;
    for (std::size_t i = 0; i < count; ++i)
        values.push_back(first + static_cast<double>(i));
    return values;
}

// A sweep-matrix section "run" read on demand: temp (25, 50), vdd (1, 2, 3) and time
// (0 .. 3), the x axis of cuts (a reference without cut takes the first, temp); curves v(out) (100 ..) and v(in) (200 ..) of 24 values; "copy", an
// identical view of v(in); "p", a parameterized curve held in memory. Lock counts are
// listed in that order: temp, vdd, time, v(out), v(in), copy, p.
class CurveDescriptions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        curveDescriptionExceptionTexts().clear();
        cLoggedException::setNoclMessageObserver(curveDescriptionObserveException);
        mRun = &mData.onDemand(
            "run", {{"temp", {25, 50}}, {"vdd", {1, 2, 3}}, {"time", {0, 1, 2, 3}}},
            {{"v(out)", curveDescriptionRamp(100, 24)}, {"v(in)", curveDescriptionRamp(200, 24)}});
        const unsigned copy = mRun->addVariable(mData.doubleType(false), "copy");
        mRun->mVariables[copy].defineDerivation(derived::conversion_identity, 1, 0);
        mData.addParameterizedCurve(*mRun, "p", {1, 10, 100}, {4, 5, 6});
    }
    void TearDown() override { cLoggedException::setNoclMessageObserver(nullptr); }

    std::string lastException() const
    {
        return curveDescriptionExceptionTexts().empty() ? std::string()
                                                        : curveDescriptionExceptionTexts().back();
    }
    std::string runPath() const { return mData.folder / "run"; }

    curveDescriptionTest::cSections mData;
    cCurvePlotDataSection* mRun = nullptr;
};

using Counts = std::vector<std::int32_t>;

// ---- the plain description ------------------------------------------------------------------

TEST_F(CurveDescriptions, BaseInitKeepsOnlyResolvingReferences)
{
    wxCurveStyle styled;
    styled.realSymbol = curveStyle::symbol_diamonds;

    wxCurveDescriptionBase past(mRun, 4);  // four curves
    EXPECT_EQ(past.reference.section, nullptr);
    EXPECT_EQ(past.reference.curveIndex, 0u);
    past.init(mRun, 9, styled);
    EXPECT_EQ(past.reference.section, nullptr);
    EXPECT_EQ(past.style.realSymbol, curveStyle::symbol_diamonds);  // the style is taken

    wxCurveDescriptionBase none(nullptr, 5);
    EXPECT_EQ(none.reference.curveIndex, 5u);
    EXPECT_FALSE(none.checkIsVariable());
    EXPECT_EQ(none.getFullCurveName(false), "waveform(\"\",\"\")");
    EXPECT_EQ(none.getCompleteName(), "");
    EXPECT_EQ(none.getName(), "");
    EXPECT_EQ(none.getFileName(), "");
    EXPECT_EQ(none.getSweepVariableName(), "x");
    EXPECT_EQ(none.size(), 0u);
    EXPECT_EQ(none.getMaxX(), 0.0);
    EXPECT_EQ(none.getVariableUnitIdentifier(), 0u);
    EXPECT_EQ(none.floatSweepVariable(), nullptr);
    EXPECT_FALSE(none.checkIsExpressionVariable());

    const std::vector<std::pair<const char*, std::function<void()>>> throwing = {
        {"EXCEPTION : wxCurveDescriptionBase::curvePlotVariable",
         [&] { none.curvePlotVariable(); }},
        {"EXCEPTION : wxCurveDescriptionBase::curvePlotVariable",
         [&] { none.curvePlotVariableOrIdentical(); }},
        {"EXCEPTION : wxCurveDescriptionBase::curvePlotSweepVariable",
         [&] { none.curvePlotSweepVariable(); }},
    };
    for (const auto& [text, call] : throwing) {
        EXPECT_THROW(call(), cLoggedException) << text;
        EXPECT_EQ(lastException(), text);
    }

    // Same section and index: nothing changes, not even the style.
    wxCurveDescriptionBase plain(mRun, 1);
    plain.initIfNecessary(mRun, 1, styled);
    EXPECT_EQ(plain.style.realSymbol, curveStyle::symbol_none);
    plain.initIfNecessary(mRun, 0, styled);
    EXPECT_EQ(plain.style.realSymbol, curveStyle::symbol_diamonds);
    plain.init(mRun, 1);
    EXPECT_EQ(plain.style.realSymbol, curveStyle::symbol_diamonds);  // the short form keeps it
    EXPECT_EQ(lockCounts(*mRun), (Counts{0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(CurveDescriptions, NamesUnitsAndRanges)
{
    const wxCurveDescription held(mRun, 0);  // loads the sweep variables
    wxCurveDescriptionBase out(mRun, 0);
    EXPECT_EQ(out.getName(), "v(out)");
    EXPECT_EQ(out.getFullCurveName(false),
              "waveform(\"" + mRun->completeName(false) + "\",\"v(out)\")");
    EXPECT_EQ(out.getFileName(), runPath());
    // Without a cut: the first sweep variable, and the curve's own name.
    EXPECT_EQ(out.getSweepVariableName(), "temp");
    EXPECT_EQ(out.getMaxX(), 50.0);
    EXPECT_EQ(out.getCompleteName(), "v(out)");
    out.reference.initForSweepMatrix({0, 1, 2}, {0, 0, 0});
    EXPECT_EQ(out.getSweepVariableName(), "time");
    EXPECT_EQ(out.getVariableUnitIdentifier(), qv3::curvePlotDataType::unit_volt);
    EXPECT_EQ(out.getSweepVariableUnitIdentifier(), qv3::curvePlotDataType::unit_second);
    EXPECT_EQ(out.getSweepVariableUnitStr(), mRun->mSweepVariables[2].getUnitStr());
    EXPECT_EQ(out.getMinX(), 0.0);
    EXPECT_EQ(out.getMaxX(), 3.0);
    EXPECT_EQ(out.getRealMinY(), 100.0);
    EXPECT_EQ(out.getRealMaxY(), 123.0);
    out.reference.initForSweepMatrix({0, 1, 2}, {1, 2, 0});
    EXPECT_EQ(out.getCompleteName(), "v(out) vs time - temp=50 - vdd=3");
    // The permutation's last entry chooses the x axis.
    out.reference.initForSweepMatrix({2, 0, 1}, {1, 2, 0});
    EXPECT_EQ(out.getSweepVariableName(), "vdd");
    EXPECT_EQ(out.getMaxX(), 3.0);
    out.reference.initForSweepMatrix({0, 1, 7}, {0, 0, 0});
    EXPECT_EQ(out.getSweepVariableName(), "x");
    EXPECT_THROW(out.curvePlotSweepVariable(), cLoggedException);

    const wxCurveDescriptionBase parameterized(mRun, 3);
    EXPECT_EQ(parameterized.getSweepVariableName(), "x");
    EXPECT_EQ(parameterized.getSweepVariableUnitIdentifier(), qv3::curvePlotDataType::unit_second);
    EXPECT_TRUE(parameterized.checkForLogarithmicSweepVariable());  // 1, 10, 100

    // The imaginary pen counts only for complex curves.
    wxCurveDescriptionBase imagPen(mRun, 0);
    EXPECT_FALSE(imagPen.checkIfImagPenIsDifferentAndCurveIsComplex());
    imagPen.style.imagLineWidth = 3;
    EXPECT_FALSE(imagPen.checkIfImagPenIsDifferentAndCurveIsComplex());
}

// ---- locks ----------------------------------------------------------------------------------

// Each kind of curve locks itself, its source and (unless parameterized) every sweep
// variable; copies and assignment take their own locks, and destruction gives back all.
TEST_F(CurveDescriptions, LocksFollowCopiesAndDestruction)
{
    struct cCase
    {
        unsigned index;
        Counts held;
        const char* sweepName;
    };
    const cCase cases[] = {
        {0, {1, 1, 1, 1, 0, 0, 0}, "temp"},
        {2, {1, 1, 1, 0, 1, 1, 0}, "temp"},  // "copy" locks its source v(in)
        {3, {0, 0, 0, 0, 0, 0, 1}, "x"},     // parameterized: no sweep variable
    };
    const Counts none = {0, 0, 0, 0, 0, 0, 0};
    for (const cCase& c : cases) {
        const auto times = [&c](std::int32_t n) {
            Counts counts = c.held;
            for (std::int32_t& count : counts)
                count *= n;
            return counts;
        };
        {
            wxCurveDescription description(mRun, c.index);
            EXPECT_TRUE(description.checkIsVariable()) << c.index;
            EXPECT_EQ(lockCounts(*mRun), times(1)) << c.index;
            EXPECT_EQ(description.getSweepVariableName(), c.sweepName) << c.index;
            {
                const wxCurveDescription first(description);
                wxCurveDescription second;
                second = first;
                second = second;  // itself: nothing changes
                EXPECT_EQ(lockCounts(*mRun), times(3)) << c.index;
            }
            EXPECT_EQ(lockCounts(*mRun), times(1)) << c.index;
            // Pointing elsewhere gives the old locks back first.
            description.init(mRun, 1);
            EXPECT_EQ(lockCounts(*mRun), (Counts{1, 1, 1, 0, 1, 0, 0})) << c.index;
            EXPECT_FALSE(description.initIfNecessary(mRun, 1, wxCurveStyle()));
            EXPECT_TRUE(description.initIfNecessary(mRun, c.index, wxCurveStyle()));
            EXPECT_EQ(lockCounts(*mRun), times(1)) << c.index;
        }
        EXPECT_EQ(lockCounts(*mRun), none) << c.index;
        EXPECT_FALSE(mRun->checkIsReferedTo());
    }

    // An index past the curves and a null section lock nothing.
    const wxCurveDescription past(mRun, 9);
    const wxCurveDescription null(nullptr, 2);
    EXPECT_FALSE(past.checkIsVariable());
    EXPECT_EQ(lockCounts(*mRun), none);
}

// Releasing by hand, then destruction, gives back once; after invalidate destruction gives
// back nothing (the curve data may be gone).
TEST_F(CurveDescriptions, ReleaseAndInvalidateGiveBackAtMostOnce)
{
    {
        wxCurveDescription released(mRun, 0);
        released.decrementReferenceCounters();
        EXPECT_EQ(lockCounts(*mRun), (Counts{0, 0, 0, 0, 0, 0, 0}));
        EXPECT_TRUE(released.checkIsVariable());  // the reference stays
        released.decrementReferenceCounters();
    }
    wxCurveDescription other(mRun, 1);
    {
        wxCurveDescription invalidated(mRun, 0);
        invalidated.invalidate();
        EXPECT_FALSE(invalidated.checkIsVariable());
    }
    EXPECT_EQ(lockCounts(*mRun), (Counts{2, 2, 2, 1, 1, 0, 0}));
}

// The values a description shows survive garbage collection; once it is gone they are
// freed and read again by the next one.
TEST_F(CurveDescriptions, LockedValuesStayLoaded)
{
    const auto loaded = [](const qv3::cCurvePlotVariable& item) {
        return item.getAllocatedBytes() != 0;
    };
    {
        wxCurveDescription description(mRun, 1);
        ASSERT_EQ(description.size(), 2u);  // over temp, the first sweep variable
        description.reference.initForSweepMatrix({0, 1, 2}, {0, 0, 0});
        ASSERT_EQ(description.size(), 4u);  // over time
        mData.container.collectGarbage();
        EXPECT_TRUE(loaded(mRun->mVariables[1]));
        EXPECT_TRUE(loaded(mRun->mSweepVariables[0]));
        ASSERT_NE(description.doubleVariable(), nullptr);
        ASSERT_NE(description.doubleSweepVariable(), nullptr);
        EXPECT_EQ(description.doubleVariable()[23], 223.0);
        EXPECT_EQ(description.doubleSweepVariable()[3], 3.0);
        EXPECT_EQ(description.floatVariable(), nullptr);
        EXPECT_EQ(description.getRealMaxY(), 223.0);
        EXPECT_TRUE(mRun->checkIsReferedTo());
    }
    mData.container.collectGarbage();
    EXPECT_FALSE(loaded(mRun->mVariables[1]));
    EXPECT_FALSE(loaded(mRun->mSweepVariables[2]));
    const wxCurveDescription again(mRun, 1);
    ASSERT_NE(again.doubleVariable(), nullptr);
    EXPECT_EQ(again.doubleVariable()[0], 200.0);
}

// A copy does not carry the complex conversion; it carries the cut, the style and the
// digital representation. Assignment keeps the target's conversion.
TEST_F(CurveDescriptions, CopiesCarryCutStyleAndDigitalRepresentation)
{
    wxCurveStyle styled;
    styled.realColour = 0x0000FF;
    wxCurveDescription original(mRun, 0, styled);
    original.reference.complexConversion = derived::conversion_imaginary;
    original.reference.digitalDataType = derived::digital_hexadecimal;
    original.reference.auxiliaryIndex = 7;
    original.reference.initForSweepMatrix({0, 1, 2}, {1, 2, 0});

    const wxCurveDescription copy(original);
    EXPECT_EQ(copy.reference.complexConversion, derived::conversion_real);
    EXPECT_EQ(copy.reference.auxiliaryIndex, 0u);
    EXPECT_EQ(copy.reference.digitalDataType, derived::digital_hexadecimal);
    EXPECT_EQ(copy.reference.sweepVariableIndices, (std::vector<unsigned>{0, 1, 2}));
    EXPECT_EQ(copy.reference.sweepMatrixIndices, (std::vector<unsigned>{1, 2, 0}));
    EXPECT_EQ(copy.style.realColour, 0x0000FFu);

    wxCurveDescription assigned;
    assigned.reference.complexConversion = derived::conversion_magnitude;
    assigned = original;
    EXPECT_EQ(assigned.reference.complexConversion, derived::conversion_magnitude);
    EXPECT_EQ(assigned.reference.digitalDataType, derived::digital_hexadecimal);
    EXPECT_EQ(assigned.getCompleteName(), "v(out) vs time - temp=50 - vdd=3");

    // The two-argument forms: the counted one resets the style, and the constructors drop
    // the cut.
    assigned.init(mRun, 1);
    EXPECT_EQ(assigned.style.realColour, 0x808080u);
    EXPECT_TRUE(assigned.reference.sweepVariableIndices.empty());
}

// A curve of one value gets crosses unless a symbol is set or a "Symbol" property asks for
// one; a derived curve counts its source's values.
TEST_F(CurveDescriptions, OneValueCurvesGetCrosses)
{
    cCurvePlotDataSection& single =
        mData.onDemand("single", {{"time", {5}}}, {{"one", {7}}, {"marked", {7}}, {"two", {7, 8}}});
    qv3::cCurvePlotProperties symbolProperty;
    symbolProperty.addProperty(qv3::curvePlotProperties::property_symbol, std::string("circles"));
    single.addCurveProperties(1, symbolProperty);
    const unsigned view = single.addVariable(mData.doubleType(false), "view");
    single.mVariables[view].defineDerivation(derived::conversion_identity, 0, 0);

    struct cCase
    {
        unsigned index;
        std::int32_t symbol;
        std::int32_t expected;
    };
    const cCase cases[] = {
        {0, curveStyle::symbol_none, curveStyle::symbol_crosses},
        {0, curveStyle::symbol_rectangles, curveStyle::symbol_rectangles},
        {1, curveStyle::symbol_none, curveStyle::symbol_none},
        {2, curveStyle::symbol_none, curveStyle::symbol_none},
        {3, curveStyle::symbol_none, curveStyle::symbol_crosses},
    };
    for (const cCase& c : cases) {
        wxCurveStyle style;
        style.realSymbol = c.symbol;
        const wxCurveDescription description(&single, c.index, style);
        EXPECT_EQ(description.style.realSymbol, c.expected) << c.index;
        EXPECT_EQ(description.style.imagSymbol, curveStyle::symbol_none) << c.index;
    }
}

// ---- failures ------------------------------------------------------------------------------

// A load that fails throws with its text and leaves every count as it was, also once the
// failed description is destroyed or set again.
TEST_F(CurveDescriptions, FailedLoadsLeaveCountsAsTheyWere)
{
    cCurvePlotDataSection& memory = mData.inMemory("memory", mData.folder / "memory.csv");
    mData.addMemoryCurve(memory, "alone", {1, 2});
    const unsigned broken = memory.addVariable(mData.doubleType(false), "broken view");
    memory.mVariables[broken].defineDerivation(derived::conversion_identity, 9, 0);

    // The data file disappears after parsing; curve 0 and the sweep variables are held.
    const wxCurveDescription holder(mRun, 0);
    std::filesystem::remove(runPath());
    mData.container.closeDbFiles(true);

    struct cCase
    {
        cCurvePlotDataSection* section;
        unsigned index;
        const char* text;
    };
    const cCase cases[] = {
        {mRun, 1, "EXCEPTION : wxCurveDescription::init could not load variable from db"},
        {mRun, 2, "EXCEPTION : wxCurveDescription::init could not load initial var from db"},
        {&memory, 0, "EXCEPTION : wxCurveDescription::init section without sweep variable"},
        {&memory, broken, "EXCEPTION : wxCurveDescription::init section without sweep variable"},
    };
    const Counts before = lockCounts(*mRun);
    ASSERT_EQ(before, (Counts{1, 1, 1, 1, 0, 0, 0}));
    for (const cCase& c : cases) {
        {
            wxCurveDescription failed;
            EXPECT_THROW(failed.init(c.section, c.index), cLoggedException) << c.text;
            EXPECT_EQ(lastException(), c.text);
            EXPECT_EQ(failed.reference.section, c.section);  // the reference is kept
            EXPECT_EQ(lockCounts(*mRun), before) << c.text;
            failed.init(mRun, 0);  // gives back nothing, then locks curve 0
            EXPECT_EQ(lockCounts(*mRun), (Counts{2, 2, 2, 2, 0, 0, 0})) << c.text;
        }
        EXPECT_EQ(lockCounts(*mRun), before) << c.text;
        EXPECT_THROW(wxCurveDescription(c.section, c.index), cLoggedException) << c.text;
        EXPECT_EQ(lockCounts(*mRun), before) << c.text;
        EXPECT_EQ(lockCounts(memory), (Counts{0, 0})) << c.text;
    }

    // Nothing held at all: the first sweep variable fails.
    cCurvePlotDataSection& gone =
        mData.onDemand("gone", {{"temp", {1, 2}}, {"time", {0, 1}}}, {{"v", {3, 4, 5, 6}}});
    std::filesystem::remove(mData.folder / "gone");
    EXPECT_THROW(wxCurveDescription(&gone, 0), cLoggedException);
    EXPECT_EQ(lastException(),
              "EXCEPTION : wxCurveDescription::init could not load sweep var \"temp\" from db");
    EXPECT_EQ(lockCounts(gone), (Counts{0, 0, 0}));
}

// The container may free every curve by force while descriptions live (counts become 0);
// giving back then never makes a count negative, so values load again afterwards.
TEST_F(CurveDescriptions, CountsReleasedByForceStayAtZero)
{
    {
        const wxCurveDescription description(mRun, 2);
        mData.container.forceReleaseOfAllCurves();
    }
    EXPECT_EQ(lockCounts(*mRun), (Counts{0, 0, 0, 0, 0, 0, 0}));
    const wxCurveDescription again(mRun, 2);
    EXPECT_EQ(again.doubleVariable(), nullptr);  // a derived view keeps no values of its own
    const double* values = mRun->mVariables[1].doubleValues();
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values[5], 205.0);
    EXPECT_EQ(mRun->mSweepVariables[2].getNumberOfValues(), 4u);
}

}  // namespace curve_description_test
