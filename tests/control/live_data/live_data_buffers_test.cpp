// Live-data buffers: ring columns, reduction of flat curves, shared time axes, sections,
// the live file and the global buffer size.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "base/threads/qv_scoped_lock.h"
#include "control/live_data/qv_wp_data_plugin.h"
#include "control/live_data/vcu_curve_data.h"
#include "support/temporary_directory.h"

namespace live_data_buffers_test
{

using qv3::cQvScopedLock;
using qv3::cQvWpDataFile;
using qv3::cQvWpDataPlugin;
using qv3::cQvWpDataSection;
using qv3::cQvWpDataVariable;

namespace
{

const double notANumber = std::numeric_limits<double>::quiet_NaN();

using Points = std::vector<std::pair<double, double>>;

// The values of a type-10 variable as the viewer copies them, oldest first.
std::vector<double> copyY(const cQvWpDataVariable& variable, unsigned values)
{
    std::vector<double> out(values, -1.0);
    EXPECT_EQ(variable.copyDataLocked(qv_wp_data_double, out.data(), values * 8), 0);
    return out;
}

// The (x, y) points of a type-16 variable as the viewer copies them.
Points copyPairs(const cQvWpDataVariable& variable)
{
    const unsigned n = variable.getNumberOfValues();
    std::vector<double> out(2 * n);
    EXPECT_EQ(variable.copyDataLocked(qv_wp_data_double_parameterized_double, out.data(), n * 16),
              0);
    Points points;
    for (unsigned i = 0; i < n; ++i)
        points.emplace_back(out[i], out[n + i]);
    return points;
}

std::vector<double> slots(const cQvWpDataVariable& variable)
{
    return std::vector<double>(variable.yData.data.get(),
                               variable.yData.data.get() + variable.yData.count());
}

cQvWpDataVariable sizedVariable(qv_wp_data_type type, unsigned points)
{
    cQvWpDataVariable variable("v", type);
    variable.resizeDataLocked(points);
    variable.flagChanged = false;
    return variable;
}

// An own-x section with one variable of `points` points; returns the section.
cQvWpDataSection* ownSection(cQvWpDataPlugin& plugin, const std::string& name, unsigned points)
{
    cQvWpDataSection* section = plugin.lockAndFindOrPushSection(name);
    cQvScopedLock lock(section->mutex());
    section->findOrPushVariableLocked("v", points);
    return section;
}

// A shared-time section with variables "U", "I" and "P" (1 to 3 after "time").
cQvWpDataSection* sharedSection(cQvWpDataPlugin& plugin, const std::string& name, unsigned points)
{
    cQvWpDataSection* section = plugin.lockAndFindOrPushSection(name);
    cQvScopedLock lock(section->mutex());
    section->flagOwnXBuffers = false;
    for (const char* curve : {"U", "I", "P"})
        section->findOrPushVariableLocked(curve, points);
    return section;
}

}  // namespace

// The ring: slot contents, write index, copying out oldest first, short destinations.
TEST(LiveDataRing, FillsWrapsAndCopiesOutOldestFirst)
{
    struct Case
    {
        unsigned ring;
        std::vector<double> pushed;
        std::vector<double> slotsAfter;
        unsigned writeIndex;
        std::vector<double> copied;     // a destination of exactly the count
        unsigned shortValues;           // a destination of this many values ...
        std::vector<double> shortCopy;  // ... receives the oldest ones
    };
    const std::vector<Case> cases = {
        {3, {1, 2, 3, 4, 5}, {4, 5, 3}, 2, {3, 4, 5}, 2, {3, 4}},
        {3, {1, 2, 3, 4, 5, 6}, {4, 5, 6}, 3, {4, 5, 6}, 1, {4}},
        {4, {1, 2, 3, 4}, {1, 2, 3, 4}, 4, {1, 2, 3, 4}, 3, {1, 2, 3}},
        {4, {1, 2, 3, 4, 5}, {5, 2, 3, 4}, 1, {2, 3, 4, 5}, 1, {2}},
        {4, {1, 2}, {1, 2}, 2, {1, 2}, 1, {1}},
        {1, {7, 8, 9}, {9}, 1, {9}, 0, {}},
        {0, {1, 2}, {}, 0, {}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("ring " + std::to_string(c.ring) + ", " + std::to_string(c.pushed.size()) +
                     " values");
        cQvWpDataVariable variable = sizedVariable(qv_wp_data_double, c.ring);
        for (double value : c.pushed)
            variable.pushDataLocked(0.0, value);
        EXPECT_TRUE(variable.flagChanged);
        EXPECT_EQ(slots(variable), c.slotsAfter);
        EXPECT_EQ(variable.yData.writeIndex, c.writeIndex);
        EXPECT_EQ(variable.yData.usedSize, c.slotsAfter.size() * 8);
        EXPECT_EQ(copyY(variable, static_cast<unsigned>(c.copied.size())), c.copied);
        double first = 0, last = 0;
        EXPECT_EQ(variable.getMinMaxYLocked(first, last), !c.copied.empty());
        if (!c.copied.empty()) {
            EXPECT_EQ(first, c.copied.front());
            EXPECT_EQ(last, c.copied.back());
        }
        if (c.shortValues) {
            // One extra slot beyond the short size stays untouched.
            std::vector<double> out(c.shortValues + 1, -1.0);
            EXPECT_EQ(variable.copyDataLocked(qv_wp_data_double, out.data(), c.shortValues * 8), 0);
            EXPECT_EQ(std::vector<double>(out.begin(), out.end() - 1), c.shortCopy);
            EXPECT_EQ(out.back(), -1.0);
        }
    }
}

// After exactly R values the column copies out in slot order and the next value goes
// to slot 0.
TEST(LiveDataRing, ExactlyFullThenNextValueGoesToSlotZero)
{
    cQvWpDataVariable variable = sizedVariable(qv_wp_data_double_parameterized_double, 3);
    for (double x : {1.0, 2.0, 3.0})
        variable.pushDataLocked(x, 10 * x);
    EXPECT_EQ(copyPairs(variable), (Points{{1, 10}, {2, 20}, {3, 30}}));
    variable.pushDataLocked(4, 40);
    EXPECT_EQ(variable.yData.data[0], 40);
    EXPECT_EQ(variable.xData.data[0], 4);
    EXPECT_EQ(variable.xData.writeIndex, 1u);
    EXPECT_EQ(copyPairs(variable), (Points{{2, 20}, {3, 30}, {4, 40}}));
    double x = 0, y = 0;
    ASSERT_TRUE(variable.getLastValueLocked(x, y));
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 40);
    double first = 0, last = 0;
    ASSERT_TRUE(variable.getMinMaxXLocked(first, last));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 4);
}

// Type 16 splits the destination into an x half and a y half, each cut at its size;
// a mismatching or unknown type writes nothing.
TEST(LiveDataRing, PairCopyHalvesAndTypeChecks)
{
    cQvWpDataVariable pairs = sizedVariable(qv_wp_data_double_parameterized_double, 4);
    for (double x : {1.0, 2.0, 3.0, 4.0, 5.0})
        pairs.pushDataLocked(x, -x);
    EXPECT_EQ(copyPairs(pairs), (Points{{2, -2}, {3, -3}, {4, -4}, {5, -5}}));

    // Room for two values per half: the two oldest of each column.
    std::vector<double> out(4, 0.0);
    EXPECT_EQ(pairs.copyDataLocked(qv_wp_data_double_parameterized_double, out.data(), 32), 0);
    EXPECT_EQ(out, (std::vector<double>{2, 3, -2, -3}));

    std::vector<double> untouched(8, 99.0);
    EXPECT_EQ(pairs.copyDataLocked(qv_wp_data_double, untouched.data(), 64), 1);
    EXPECT_EQ(pairs.copyDataLocked(qv_wp_data_float, untouched.data(), 64), 1);
    cQvWpDataVariable single = sizedVariable(qv_wp_data_double, 4);
    single.pushDataLocked(1, 2);
    EXPECT_EQ(single.copyDataLocked(qv_wp_data_double_parameterized_double, untouched.data(), 64),
              1);
    EXPECT_EQ(untouched, std::vector<double>(8, 99.0));
    double first = 0, last = 0;
    EXPECT_FALSE(single.getMinMaxXLocked(first, last));
}

// A copied variable reads exactly as the original, whatever happens to the original.
TEST(LiveDataRing, CopyOfVariableIsIndependent)
{
    cQvWpDataVariable original = sizedVariable(qv_wp_data_double_parameterized_double, 3);
    original.unitText = "kV";
    original.yUnit = qv_wp_unit_text;
    for (double x : {1.0, 2.0, 3.0, 4.0})
        original.pushDataLocked(x, x * x);
    const cQvWpDataVariable copy = original;
    original.pushDataLocked(5, 25);
    EXPECT_EQ(copy.yData.writeIndex, 1u);
    EXPECT_EQ(copy.yData.capacity, 24u);
    EXPECT_EQ(copy.unitText, "kV");
    EXPECT_EQ(copyPairs(copy), (Points{{2, 4}, {3, 9}, {4, 16}}));
}

// Reduction: a y equal to the two newest values moves the newest x instead of appending,
// also across the wrap of the ring; NaN never reduces.
TEST(LiveDataReduction, FlatRunsKeepFirstAndMovingLastPoint)
{
    struct Case
    {
        const char* what;
        unsigned ring;
        Points pushed;
        Points stored;
    };
    const std::vector<Case> cases = {
        {"flat run", 10, {{1, 5}, {2, 5}, {3, 5}}, {{1, 5}, {3, 5}}},
        {"flat run then a change", 10, {{1, 5}, {2, 5}, {3, 5}, {4, 6}}, {{1, 5}, {3, 5}, {4, 6}}},
        {"two equal values append", 10, {{1, 5}, {2, 5}}, {{1, 5}, {2, 5}}},
        {"equal to newest only", 10, {{1, 4}, {2, 5}, {3, 5}}, {{1, 4}, {2, 5}, {3, 5}}},
        {"wrapped, neighbours across the end of the block",
         3,
         {{1, 1}, {2, 2}, {3, 5}, {4, 5}, {5, 5}},
         {{2, 2}, {3, 5}, {5, 5}}},
        {"wrapped, flat run then a change",
         3,
         {{1, 1}, {2, 2}, {3, 3}, {4, 5}, {5, 5}, {6, 5}, {7, 6}},
         {{4, 5}, {6, 5}, {7, 6}}},
        {"NaN three times",
         10,
         {{1, notANumber}, {2, notANumber}, {3, notANumber}},
         {{1, notANumber}, {2, notANumber}, {3, notANumber}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cQvWpDataPlugin plugin;
        cQvWpDataSection* section = ownSection(plugin, "dev", c.ring);
        for (auto [x, y] : c.pushed)
            section->lockAndPushDataAndReduce(0, x, y);
        cQvScopedLock lock(plugin.mutex());
        const Points stored = copyPairs(section->variables()[0]);
        ASSERT_EQ(stored.size(), c.stored.size());
        for (std::size_t i = 0; i < stored.size(); ++i) {
            EXPECT_EQ(stored[i].first, c.stored[i].first) << i;
            if (std::isnan(c.stored[i].second))
                EXPECT_TRUE(std::isnan(stored[i].second)) << i;
            else
                EXPECT_EQ(stored[i].second, c.stored[i].second) << i;
        }
    }
}

// A reduced push still reports the change to the viewer; in a shared-time section
// nothing is reduced, so every column stays aligned with "time".
TEST(LiveDataReduction, ChangeFlagsAndSharedTimeSection)
{
    cQvWpDataPlugin plugin;
    cQvWpDataSection* own = ownSection(plugin, "own", 10);
    own->lockAndPushDataAndReduce(0, 1, 5);
    own->lockAndPushDataAndReduce(0, 2, 5);
    {
        cQvScopedLock lock(plugin.mutex());
        own->variables()[0].flagChanged = false;
        plugin.files().front().flagChanged = false;
    }
    own->lockAndPushDataAndReduce(0, 3, 5);
    {
        cQvScopedLock lock(plugin.mutex());
        EXPECT_EQ(own->variables()[0].getNumberOfValues(), 2u);
        EXPECT_TRUE(own->variables()[0].flagChanged);
        EXPECT_TRUE(plugin.files().front().flagChanged);
    }

    cQvWpDataSection* shared = sharedSection(plugin, "shared", 10);
    for (double x : {1.0, 2.0, 3.0}) {
        shared->lockAndPushDataAndReduce(1, x, 5);
        shared->lockAndPushDataAndReduce(2, x, 7);
    }
    cQvScopedLock lock(plugin.mutex());
    EXPECT_EQ(copyY(shared->variables()[0], 3), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(copyY(shared->variables()[1], 3), (std::vector<double>{5, 5, 5}));
    EXPECT_EQ(copyY(shared->variables()[2], 3), (std::vector<double>{7, 7, 7}));
}

// Shared time axis: "time" is variable 0 of type 10 and only variable 1 advances it;
// units of any variable set both units of "time".
TEST(LiveDataSharedTime, TimeVariableAndUnits)
{
    cQvWpDataPlugin plugin;
    cQvWpDataSection* section = sharedSection(plugin, "crate", 5);
    {
        cQvScopedLock lock(plugin.mutex());
        ASSERT_EQ(section->getNumberOfVariables(), 4u);
        EXPECT_EQ(section->findOrPushVariableLocked("time", 5), 0u);
        EXPECT_EQ(section->findOrPushVariableLocked("I", 5), 2u);
        EXPECT_EQ(section->getNumberOfVariables(), 4u);
        const std::vector<std::pair<std::string, int>> expected = {{"time", qv_wp_data_double},
                                                                   {"U", qv_wp_data_double},
                                                                   {"I", qv_wp_data_double},
                                                                   {"P", qv_wp_data_double}};
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(section->variables()[i].name, expected[i].first);
            EXPECT_EQ(section->variables()[i].dataType, expected[i].second);
            EXPECT_EQ(section->variables()[i].yData.ringSize(), 5u);
        }
    }
    section->lockAndPushData(1, 100.0, 1.5);
    section->lockAndPushData(2, 100.0, 0.1);
    section->lockAndPushData(2, 101.0, 0.2);
    section->lockAndPushData(1, 102.0, 1.7);
    {
        cQvScopedLock lock(plugin.mutex());
        EXPECT_EQ(copyY(section->variables()[0], 2), (std::vector<double>{100, 102}));
        EXPECT_EQ(copyY(section->variables()[1], 2), (std::vector<double>{1.5, 1.7}));
        EXPECT_EQ(copyY(section->variables()[2], 2), (std::vector<double>{0.1, 0.2}));
    }
    double x = 0, y = 0;
    ASSERT_TRUE(section->lockAndGetLastValue(2, x, y));
    EXPECT_EQ(x, 102.0);
    EXPECT_EQ(y, 0.2);
    // The newest time stamp is given even for a variable without values.
    x = y = -1;
    EXPECT_FALSE(section->lockAndGetLastValue(3, x, y));
    EXPECT_EQ(x, 102.0);
    EXPECT_EQ(y, -1);
    // Replacing the last value is for own x columns only.
    section->lockAndReplaceLastValue(2, 103.0, 9.0);
    ASSERT_TRUE(section->lockAndGetLastValue(2, x, y));
    EXPECT_EQ(y, 0.2);

    section->lockAndSetVariableUnits(3, qv_wp_unit_time_stamp, qv_wp_unit_watt);
    section->lockAndSetVariableUnits(1, qv_wp_unit_time_stamp, std::string("kV"));
    cQvScopedLock lock(plugin.mutex());
    const auto& variables = section->variables();
    EXPECT_EQ(variables[0].xUnit, qv_wp_unit_time_stamp);
    EXPECT_EQ(variables[0].yUnit, qv_wp_unit_time_stamp);
    EXPECT_EQ(variables[3].xUnit, qv_wp_unit_time_stamp);
    EXPECT_EQ(variables[3].yUnit, qv_wp_unit_watt);
    EXPECT_EQ(variables[1].yUnit, qv_wp_unit_text);
    EXPECT_EQ(variables[1].unitText, "kV");
    EXPECT_EQ(variables[2].yUnit, qv_wp_unit_none);
}

// An index equal to the number of variables changes nothing, not even the file's flag.
TEST(LiveDataSection, IndexOutOfRangeChangesNothing)
{
    cQvWpDataPlugin plugin;
    cQvWpDataSection* section = ownSection(plugin, "dev", 4);
    section->lockAndPushData(0, 1, 2);
    cQvWpDataFile& file = plugin.files().front();
    {
        cQvScopedLock lock(plugin.mutex());
        file.flagChanged = false;
        section->variables()[0].flagChanged = false;
    }
    section->lockAndPushData(1, 5, 6);
    section->lockAndPushDataAndReduce(1, 5, 6);
    section->lockAndReplaceLastValue(1, 5, 6);
    section->lockAndClearData(1);
    section->lockAndSetVariableUnits(1, qv_wp_unit_seconds, qv_wp_unit_volt);
    double x = -1, y = -1;
    EXPECT_FALSE(section->lockAndGetLastValue(1, x, y));
    EXPECT_EQ(x, -1);
    cQvScopedLock lock(plugin.mutex());
    EXPECT_FALSE(file.flagChanged);
    EXPECT_FALSE(section->variables()[0].flagChanged);
    EXPECT_EQ(section->variables()[0].getNumberOfValues(), 1u);
    EXPECT_EQ(section->variables()[0].xUnit, qv_wp_unit_none);
    int out = 0;
    EXPECT_EQ(section->copyVariableDataLocked(1, qv_wp_data_double_parameterized_double, &out, 16),
              1);
    EXPECT_EQ(
        section->copyVariableDataLocked(0, qv_wp_data_double_parameterized_double, nullptr, 16), 1);
}

// Last value, replacing it and clearing, in a section with own x columns.
TEST(LiveDataSection, LastValueReplaceAndClear)
{
    cQvWpDataPlugin plugin;
    cQvWpDataSection* section = ownSection(plugin, "dev", 4);
    {
        cQvScopedLock lock(plugin.mutex());
        section->findOrPushVariableLocked("w", 4);
    }
    double x = 0, y = 0;
    EXPECT_FALSE(section->lockAndGetLastValue(0, x, y));
    section->lockAndReplaceLastValue(0, 1, 1);  // empty: nothing to replace
    section->lockAndPushData(0, 1, 10);
    section->lockAndPushData(0, 2, 20);
    section->lockAndPushData(1, 2, 7);
    section->lockAndReplaceLastValue(0, 3, 30);
    ASSERT_TRUE(section->lockAndGetLastValue(0, x, y));
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 30);

    section->lockAndClearData(0);
    {
        cQvScopedLock lock(plugin.mutex());
        EXPECT_EQ(section->variables()[0].getNumberOfValues(), 0u);
        EXPECT_EQ(section->variables()[0].yData.ringSize(), 4u);
        EXPECT_EQ(section->variables()[1].getNumberOfValues(), 1u);
    }
    // The clear command of the tree grid restarts the curve with a gap.
    section->lockAndPushData(0, 3, notANumber);
    section->lockAndClearData();
    cQvScopedLock lock(plugin.mutex());
    for (const cQvWpDataVariable& variable : section->variables()) {
        EXPECT_EQ(variable.getNumberOfValues(), 0u);
        EXPECT_EQ(variable.yData.writeIndex, 0u);
        EXPECT_TRUE(variable.flagChanged);
    }
}

// A closed section is never found again: its name gives a new section, and the reload
// removes only the closed one.
TEST(LiveDataSection, ClosedSectionNameGivesNewSection)
{
    cQvWpDataPlugin plugin;
    cQvWpDataSection* first = ownSection(plugin, "module 1", 4);
    cQvWpDataSection* other = plugin.lockAndFindOrPushSection("module 2");
    EXPECT_EQ(plugin.lockAndFindOrPushSection("module 1"), first);
    cQvWpDataFile& file = plugin.files().front();
    {
        cQvScopedLock lock(plugin.mutex());
        file.flagChanged = false;
    }
    first->lockAndCloseSection();
    {
        cQvScopedLock lock(plugin.mutex());
        EXPECT_TRUE(first->flagClosed);
        EXPECT_TRUE(file.flagChanged);
    }
    cQvWpDataSection* again = plugin.lockAndFindOrPushSection("module 1");
    EXPECT_NE(again, first);
    EXPECT_EQ(again->getNumberOfVariables(), 0u);
    cQvScopedLock lock(plugin.mutex());
    EXPECT_EQ(file.sections().size(), 3u);
    EXPECT_FALSE(file.reloadFile());
    ASSERT_EQ(file.sections().size(), 2u);
    EXPECT_EQ(&file.sections().front(), other);
    EXPECT_EQ(&file.sections().back(), again);
}

// The global buffer size: the same size keeps every value, another one empties every
// variable and resizes its columns.
TEST(LiveDataPlugin, GlobalBufferSize)
{
    cQvWpDataPlugin plugin;
    EXPECT_EQ(plugin.globalBufferSize, 200u);
    cQvWpDataSection* own = ownSection(plugin, "own", plugin.globalBufferSize);
    cQvWpDataSection* shared = sharedSection(plugin, "shared", plugin.globalBufferSize);
    own->lockAndPushData(0, 1, 2);
    shared->lockAndPushData(1, 1, 2);

    plugin.lockAndSetGlobalBufferSize(200);
    {
        cQvScopedLock lock(plugin.mutex());
        EXPECT_EQ(own->variables()[0].getNumberOfValues(), 1u);
        EXPECT_EQ(shared->variables()[0].getNumberOfValues(), 1u);
        plugin.files().front().flagChanged = false;
    }
    plugin.lockAndSetGlobalBufferSize(7);
    cQvScopedLock lock(plugin.mutex());
    EXPECT_EQ(plugin.globalBufferSize, 7u);
    EXPECT_TRUE(plugin.files().front().flagChanged);
    for (const cQvWpDataSection* section : {own, shared})
        for (const cQvWpDataVariable& variable : section->variables()) {
            EXPECT_EQ(variable.getNumberOfValues(), 0u);
            EXPECT_EQ(variable.yData.ringSize(), 7u);
            const unsigned xRing =
                variable.dataType == qv_wp_data_double_parameterized_double ? 7u : 0u;
            EXPECT_EQ(variable.xData.ringSize(), xRing);
        }
}

// The live file is named by the curve-data owner; its size and time come from a file
// of that name on disk when there is one.
TEST(LiveDataPlugin, FakeFileNameAndCurveDataOwner)
{
    qv3::cVcuCurveData curveData;
    cQvWpDataPlugin& plugin = curveData.plugin;
    EXPECT_EQ(plugin.globalBufferSize, 10000u);
    EXPECT_EQ(plugin.pluginName, "Data Parser Plugin");
    EXPECT_EQ(plugin.handledExtensions, std::vector<std::string>{"*"});
    EXPECT_TRUE(plugin.files().empty());

    curveData.setFakeFileName("hv_control");
    ASSERT_EQ(plugin.files().size(), 1u);
    cQvWpDataFile& file = plugin.files().front();
    EXPECT_EQ(file.fileName(), "hv_control");
    EXPECT_EQ(file.fileSize, 0u);
    EXPECT_TRUE(file.flagChanged);
    EXPECT_FALSE(file.flagClosed);

    qvtest::cTemporaryDirectory folder;
    const std::string path = folder.writeFile("hv_control", "12345");
    file.flagChanged = false;
    curveData.setFakeFileName(path);
    EXPECT_EQ(plugin.files().size(), 1u);
    EXPECT_EQ(file.fileName(), path);
    EXPECT_EQ(file.fileSize, 5u);
    EXPECT_NE(file.lastWriteTime, 0u);
    EXPECT_FALSE(file.flagChanged);
    EXPECT_FALSE(file.checkFileChanged());
    std::ofstream(path, std::ios::app) << "678";
    EXPECT_TRUE(file.checkFileChanged());
    EXPECT_EQ(file.fileSize, 8u);
    EXPECT_FALSE(file.checkFileChanged());
    std::remove(path.c_str());
    EXPECT_TRUE(file.checkFileChanged());
    EXPECT_EQ(file.fileSize, 0u);
    EXPECT_EQ(file.lastWriteTime, 0u);

    // Sections of drivers go into the live file and get columns of the global size.
    cQvWpDataSection* section = plugin.lockAndFindOrPushSection("crate");
    EXPECT_EQ(section->file(), &file);
    cQvScopedLock lock(plugin.mutex());
    section->findOrPushVariableLocked("U0", plugin.globalBufferSize);
    EXPECT_EQ(section->variables()[0].xData.capacity, 80000u);
}

// The generic parts: variables pushed by hand, the section identifier, file handles and
// the file list.
TEST(LiveDataPlugin, GenericOperations)
{
    cQvWpDataPlugin plugin;
    cQvWpDataSection* section = plugin.lockAndFindOrPushSection("s");
    cQvScopedLock lock(plugin.mutex());
    cQvWpDataVariable* plain = section->pushVariable();
    EXPECT_EQ(plain->dataType, qv_wp_data_double_parameterized_double);
    EXPECT_EQ(plain->yData.capacity, 0u);
    section->pushVariable("n", qv_wp_data_double);
    section->setNumberOfVariables(4);
    EXPECT_EQ(section->getNumberOfVariables(), 4u);
    EXPECT_EQ(section->variables()[1].name, "n");
    section->setNumberOfVariables(1);
    EXPECT_EQ(section->getNumberOfVariables(), 1u);
    // A variable pushed by hand has no block: pushes store nothing but are reported.
    plain->flagChanged = false;
    plain->pushDataLocked(1, 1);
    EXPECT_EQ(plain->getNumberOfValues(), 0u);
    EXPECT_TRUE(plain->flagChanged);

    _qv_wp_prop_type property{};
    property.id = qv_wp_prop_section_identifier;
    property.data_type = qv_wp_data_int;
    property.integer_value = -2;
    EXPECT_EQ(section->setSectionProperty(&property), 0);
    EXPECT_EQ(section->getSectionIdentifier(), static_cast<std::uint64_t>(-2));
    EXPECT_EQ(section->setSectionProperty(nullptr), 1);

    cQvWpDataFile& file = plugin.files().front();
    EXPECT_EQ(plugin.findFile(std::string("")), &file);
    EXPECT_EQ(plugin.findFile(static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(plugin.parseFile(""), &file);
    EXPECT_EQ(file.getSectionHandle(0), section);
    EXPECT_EQ(file.getSectionHandle(1), nullptr);
    EXPECT_EQ(file.getSectionHandle(-1), nullptr);
    file.popSection();
    EXPECT_TRUE(file.sections().empty());
}

}  // namespace live_data_buffers_test
