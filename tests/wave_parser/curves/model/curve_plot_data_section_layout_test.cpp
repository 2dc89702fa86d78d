// Section-wide layout conversions: x values of logic curves merged into the x axis (other
// sparse curves follow), sparse curves made parameterized, logic curves extended to the end
// of the x axis, held items read again, extrema of the items in use, and the questions
// about all curves.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../../support/curve_buffer_access.h"
#include "support/temporary_directory.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/loading/file_db_support.h"

namespace curve_plot_data_section_layout_test
{

namespace
{

using namespace qvtest;
using qv3::cCurvePlotDataFile;
using qv3::cCurvePlotDataSection;
using qv3::cCurvePlotDataType;
using qv3::cCurvePlotVariable;
using qv3::returnCode;
namespace codes = qv3::curvePlotProperties;
namespace units = qv3::curvePlotDataType;
namespace kinds = qv3::fileDbSupport;
namespace derived = qv3::derivedCurveFunction;

class SectionLayout : public ::testing::Test
{
protected:
    const cCurvePlotDataType* type(codes::data_type code, unsigned width = 0)
    {
        return mContainer.addType("v", code, units::unit_volt, width);
    }
    // A curve of the section holding the bytes of values as count values.
    template <typename T>
    unsigned addCurve(cCurvePlotDataSection& section, codes::data_type code,
                      const std::vector<T>& values, std::uint64_t count, unsigned width = 0)
    {
        const unsigned index = section.addVariable(type(code, width), "c");
        setValues(section.mVariables[index], values, count);
        return index;
    }
    void addXAxis(cCurvePlotDataSection& section, const std::vector<double>& values,
                  codes::data_type code = codes::data_double)
    {
        section.mSweepVariables.emplace_back(nullptr, type(code), "time", 0);
        setValues(section.mSweepVariables.back(), values);
    }
    std::vector<double> xOf(const cCurvePlotDataSection& section)
    {
        const auto& x = section.mSweepVariables[0];
        const double* v = x.doubleValues();
        return v ? std::vector<double>(v, v + x.getNumberOfValues()) : std::vector<double>{};
    }
    template <typename T>
    static std::vector<T> at(const cCurvePlotVariable& curve, std::uint64_t stride, std::uint64_t n)
    {
        std::vector<T> out;
        for (std::uint64_t i = 0; i < n; ++i)
            out.push_back(valueAt<T>(curve, i * stride));
        return out;
    }

    cCurvePlotDataFile mContainer;
};

// Records of a sparse logic curve: n x values (doubles) then n state bytes.
std::vector<char> logicRecords(const std::vector<double>& x)
{
    std::vector<char> bytes(9 * x.size(), '1');
    std::memcpy(bytes.data(), x.data(), 8 * x.size());
    return bytes;
}

}  // namespace

// x 1, 2, 4 of a logic curve merged into the x axis 0, 2, 3 give 0, 1, 2, 3, 4, records
// 1, 2, 4 and one inserted position (1); every other sparse curve with values keeps
// pointing at the same x values, 64-bit, 32-bit and interleaved positions alike.
TEST_F(SectionLayout, MergesLogicXValuesIntoTheXAxis)
{
    cCurvePlotDataSection section("s", nullptr, 1);
    addXAxis(section, {0, 2, 3});
    section.mSweepVariables[0].setMinMaxValue(0, 3);
    const unsigned logic = addCurve(section, codes::data_sparse_logic, logicRecords({1, 2, 4}), 3);

    // Code 41: positions 0, 1, 2 then values; code 40: 32-bit positions 1, 2; code 77:
    // records at 0, 1 and 3; a dense curve and a sparse one without values stay.
    const unsigned wide = addCurve(section, codes::data_double, std::vector<double>{5, 6, 7}, 3);
    ASSERT_TRUE(section.mVariables[wide].convertToSparseCurve(mContainer, 3));
    const unsigned narrow = addCurve(section, codes::data_float, std::vector<float>{5, 6}, 2);
    ASSERT_TRUE(section.mVariables[narrow].convertToSparseCurve(mContainer, 3));
    std::uint32_t shifted[2] = {1, 2};
    std::memcpy(section.mVariables[narrow].getBuffer(), shifted, 8);
    const unsigned discrete =
        section.addVariable(type(codes::data_interleaved_sparse_discrete), "d");
    section.mVariables[discrete].allowGrowth = true;
    for (std::uint64_t p : {0, 1, 3})
        section.mVariables[discrete].pushBackSparseValuePair(p, 7);
    const unsigned dense = addCurve(section, codes::data_double, std::vector<double>{1, 1}, 2);
    const unsigned empty = section.addVariable(type(codes::data_sparse_16), "e");

    ASSERT_TRUE(section.convertParameterizedDataToSparse(logic));
    EXPECT_EQ(xOf(section), (std::vector<double>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(section.mSweepVariables[0].mMinMaxValues.empty());
    EXPECT_EQ(at<std::uint64_t>(section.mVariables[logic], 8, 3),
              (std::vector<std::uint64_t>{1, 2, 4}));
    EXPECT_EQ(at<std::uint64_t>(section.mVariables[wide], 8, 3),
              (std::vector<std::uint64_t>{0, 2, 3}));
    EXPECT_EQ(at<std::uint32_t>(section.mVariables[narrow], 4, 2),
              (std::vector<std::uint32_t>{2, 3}));
    EXPECT_EQ(at<std::uint64_t>(section.mVariables[discrete], 9, 3),
              (std::vector<std::uint64_t>{0, 2, 4}));
    EXPECT_EQ(at<double>(section.mVariables[dense], 8, 2), (std::vector<double>{1, 1}));
    EXPECT_EQ(section.mVariables[empty].getNumberOfValues(), 0u);

    // The inserted positions themselves.
    struct Case
    {
        std::vector<double> records;
        std::vector<std::uint64_t> positions, indices;
        std::vector<double> x;
    };
    for (const Case& c : {Case{{1, 2, 4}, {1}, {1, 2, 4}, {0, 1, 2, 3, 4}},
                          Case{{1, 2, 2.5, 9}, {1, 3}, {1, 2, 3, 5}, {0, 1, 2, 2.5, 3, 9}},
                          Case{{0, 3}, {}, {0, 2}, {0, 2, 3}}}) {
        cCurvePlotDataSection direct("d", nullptr, 2);
        addXAxis(direct, {0, 2, 3});
        const unsigned merged =
            addCurve(direct, codes::data_sparse_logic, logicRecords(c.records), c.records.size());
        std::vector<std::uint64_t> positions;
        ASSERT_TRUE(direct.convertDoubleParameterizedLogicVectorToSparse(
            direct.mVariables[merged], direct.mSweepVariables[0], positions));
        EXPECT_EQ(positions, c.positions);
        EXPECT_EQ(xOf(direct), c.x);
        EXPECT_EQ(at<std::uint64_t>(direct.mVariables[merged], 8, c.records.size()), c.indices);
    }
}

// An empty x axis takes the curve's x values and the records are numbered; interleaved
// records are read a record apart.
TEST_F(SectionLayout, MergesIntoAnEmptyAxisAndInterleavedRecords)
{
    cCurvePlotDataSection section("s", nullptr, 1);
    addXAxis(section, {});
    const unsigned logic =
        addCurve(section, codes::data_sparse_logic_vector, logicRecords({5, 6, 7}), 3, 1);
    ASSERT_TRUE(section.convertParameterizedDataToSparse(logic));
    EXPECT_EQ(xOf(section), (std::vector<double>{5, 6, 7}));
    EXPECT_EQ(at<std::uint64_t>(section.mVariables[logic], 8, 3),
              (std::vector<std::uint64_t>{0, 1, 2}));

    // Records of 10 bytes: x as a double, then two states.
    cCurvePlotDataSection interleaved("i", nullptr, 2);
    addXAxis(interleaved, {1, 3});
    const unsigned bus =
        interleaved.addVariable(type(codes::data_interleaved_sparse_logic_vector, 2), "bus");
    cCurvePlotVariable& records = interleaved.mVariables[bus];
    records.allowGrowth = true;
    for (double x : {0.0, 3.0, 5.0})
        records.pushBackInterleavedSparseValueVectorPair(x, "01", 2);
    ASSERT_TRUE(interleaved.convertParameterizedDataToSparse(bus));
    EXPECT_EQ(xOf(interleaved), (std::vector<double>{0, 1, 3, 5}));
    EXPECT_EQ(at<std::uint64_t>(records, 10, 3), (std::vector<std::uint64_t>{0, 2, 3}));
    EXPECT_EQ(std::string(records.getBuffer() + 28, 2), "01");
}

// The merge needs exactly one sweep variable of doubles, a logic curve of codes 70, 71 or
// 75 and a curve index in range; otherwise nothing changes.
TEST_F(SectionLayout, MergeConditions)
{
    struct Case
    {
        const char* what;
        unsigned sweeps;
        codes::data_type xCode, curveCode;
        unsigned index;
    };
    for (const Case& c :
         {Case{"two sweep variables", 2, codes::data_double, codes::data_sparse_logic, 0},
          Case{"no sweep variable", 0, codes::data_double, codes::data_sparse_logic, 0},
          Case{"float x", 1, codes::data_float, codes::data_sparse_logic, 0},
          Case{"not logic", 1, codes::data_double, codes::data_sparse_16, 0},
          Case{"interleaved 74", 1, codes::data_double, codes::data_interleaved_sparse_logic, 0},
          Case{"index", 1, codes::data_double, codes::data_sparse_logic, 1}}) {
        SCOPED_TRACE(c.what);
        cCurvePlotDataSection section("s", nullptr, 1);
        for (unsigned s = 0; s < c.sweeps; ++s)
            addXAxis(section, {0, 2}, c.xCode);
        addCurve(section, c.curveCode, logicRecords({1}), 1);
        const std::string before(section.mVariables[0].getBuffer(), 9);
        EXPECT_FALSE(section.convertParameterizedDataToSparse(c.index));
        EXPECT_EQ(std::string(section.mVariables[0].getBuffer(), 9), before);
        if (c.sweeps != 0) {
            EXPECT_EQ(section.mSweepVariables[0].getNumberOfValues(), 2u);
        }
    }
}

// Sparse real curves become parameterized over the sweep variable; when they were all the
// curves, the sweep variable goes. A curve that cannot be converted stops the loop.
TEST_F(SectionLayout, SparseCurvesToParameterized)
{
    auto sparseSection = [&](bool withDense) {
        cCurvePlotDataSection section("s", nullptr, 1);
        addXAxis(section, {10, 20, 30});
        for (int k = 0; k < 2; ++k) {
            const unsigned i =
                addCurve(section, codes::data_double, std::vector<double>{1.0 + k, 2.0 + k}, 2);
            EXPECT_TRUE(section.mVariables[i].convertToSparseCurve(mContainer, 3));
        }
        if (withDense)
            addCurve(section, codes::data_double, std::vector<double>{4, 4, 4}, 3);
        return section;
    };
    cCurvePlotDataSection all = sparseSection(false);
    ASSERT_TRUE(all.convertSparseVariablesToParameterizedVariables(mContainer));
    EXPECT_TRUE(all.mSweepVariables.empty());
    EXPECT_EQ(all.mVariables[1].getDataType(), codes::data_parameterized_double);
    EXPECT_EQ(at<double>(all.mVariables[1], 8, 4), (std::vector<double>{10, 20, 2, 3}));
    EXPECT_EQ(all.mVariables[1].mXAxisType->mDataType, codes::data_double);

    cCurvePlotDataSection mixed = sparseSection(true);
    ASSERT_TRUE(mixed.convertSparseVariablesToParameterizedVariables(mContainer));
    EXPECT_EQ(mixed.mSweepVariables.size(), 1u);
    EXPECT_EQ(mixed.mVariables[0].getDataType(), codes::data_parameterized_double);

    // A position beyond the x axis: the first curve is converted, the second is not.
    cCurvePlotDataSection beyond = sparseSection(false);
    beyond.mVariables[1].uint64SparseIndices()[1] = 3;
    EXPECT_FALSE(beyond.convertSparseVariablesToParameterizedVariables(mContainer));
    EXPECT_EQ(beyond.mVariables[0].getDataType(), codes::data_parameterized_double);
    EXPECT_EQ(beyond.mVariables[1].getDataType(), codes::data_sparse_16);
    EXPECT_EQ(beyond.mSweepVariables.size(), 1u);

    cCurvePlotDataSection twoSweeps = sparseSection(false);
    addXAxis(twoSweeps, {1});
    EXPECT_FALSE(twoSweeps.convertSparseVariablesToParameterizedVariables(mContainer));
    EXPECT_EQ(twoSweeps.mVariables[0].getDataType(), codes::data_sparse_16);
}

// A logic or enumeration curve whose last record lies before the last x value gets a copy
// of that record there; one ending there gets nothing; other codes refuse.
TEST_F(SectionLayout, LastValueRepeatedAtTheEndOfTheXAxis)
{
    cCurvePlotDataSection section("s", nullptr, 1);
    addXAxis(section, {0, 1, 2, 3});
    const unsigned short_ = section.addVariable(type(codes::data_interleaved_sparse_discrete), "a");
    const unsigned full = section.addVariable(type(codes::data_interleaved_sparse_discrete), "b");
    for (unsigned i : {short_, full}) {
        section.mVariables[i].allowGrowth = true;
        section.mVariables[i].pushBackSparseValuePair(0, 4);
        section.mVariables[i].pushBackSparseValuePair(i == short_ ? 1 : 3, 5);
        section.mVariables[i].allowGrowth = false;
    }
    const unsigned bus =
        section.addVariable(type(codes::data_interleaved_sparse_logic_vector, 2), "c");
    section.mVariables[bus].allowGrowth = true;
    section.mVariables[bus].pushBackInterleavedSparseValueVectorPair(1.0, "z1", 2);
    const unsigned dense = addCurve(section, codes::data_double, std::vector<double>{1}, 1);

    EXPECT_TRUE(section.duplicateLastValueIfNecessary(short_));
    ASSERT_EQ(section.mVariables[short_].getNumberOfValues(), 3u);
    std::uint64_t position = 0;
    std::uint8_t value = 0;
    section.mVariables[short_].getSparseValuePair(2, position, value);
    EXPECT_EQ(position, 3u);
    EXPECT_EQ(value, 5u);
    EXPECT_FALSE(section.mVariables[short_].allowGrowth);
    EXPECT_TRUE(section.duplicateLastValueIfNecessary(full));
    EXPECT_EQ(section.mVariables[full].getNumberOfValues(), 2u);

    // The record's position is read as an integer: the x value 1.0 lies far beyond 3.
    putAt(section.mVariables[bus], 0, std::uint64_t{1});
    EXPECT_TRUE(section.duplicateLastValueIfNecessary(bus));
    std::string states;
    section.mVariables[bus].getInterleavedSparseValueVectorPair(1, position, states);
    EXPECT_EQ(position, 3u);
    EXPECT_EQ(states, "z1");

    EXPECT_FALSE(section.duplicateLastValueIfNecessary(dense));
    EXPECT_FALSE(section.duplicateLastValueIfNecessary(99));

    // An x axis not loaded yet ends at its recorded count.
    section.mSweepVariables[0].freeStorage();
    section.mSweepVariables[0].setDbSize(10);
    EXPECT_TRUE(section.duplicateLastValueIfNecessary(full));
    section.mVariables[full].getSparseValuePair(2, position, value);
    EXPECT_EQ(position, 9u);
}

// Held items of a file that keeps values on disk are read again (their count restored),
// others not; extrema and monotony are computed for the items in use only.
TEST_F(SectionLayout, ItemsInUse)
{
    cTemporaryDirectory folder;
    auto write = [&](const std::string& name, double base) {
        std::vector<double> values;
        for (int i = 0; i < 4; ++i)
            values.push_back(base + i);
        return folder.writeFile(name,
                                std::string(reinterpret_cast<const char*>(values.data()), 32));
    };
    const std::string path = write("raw", 0);
    cCurvePlotDataSection& section =
        *mContainer.addDataSection("s", path, kinds::db_nutmeg_binary_double);
    section.mSweepVariables.emplace_back(section.mDbSupport, type(codes::data_double), "x", 0);
    for (const char* name : {"held", "free", "closing"})
        section.addVariable(type(codes::data_double), name);
    std::vector<cCurvePlotVariable*> items{&section.mSweepVariables[0]};
    for (cCurvePlotVariable& curve : section.mVariables)
        items.push_back(&curve);
    for (cCurvePlotVariable* item : items) {
        item->setDbSize(4);
        item->addDbEntry(0, 8);
        ASSERT_EQ(item->loadDataFromDb(nullptr), returnCode::ok);
    }
    section.mSweepVariables[0].mReferenceCount = 1;
    section.mVariables[0].mReferenceCount = 2;
    section.mVariables[2].mReferenceCount = 1;
    section.mVariables[2].setFlagMustClose(true);
    section.mVariables[1].releaseDb();

    section.mDbSupport->closeFile();
    write("raw", 100);
    section.reloadReferencedCurvesFromDb();
    EXPECT_EQ(section.mSweepVariables[0].doubleValues()[3], 103);
    EXPECT_EQ(section.mVariables[0].doubleValues()[0], 100);
    EXPECT_EQ(section.mVariables[0].mReferenceCount, 2);
    EXPECT_EQ(section.mVariables[1].getNumberOfValues(), 0u);
    EXPECT_EQ(section.mVariables[2].doubleValues()[0], 0);

    section.computeMinMaxValuesOfLoadedCurves();
    EXPECT_EQ(section.mSweepVariables[0].mMinMaxValues, (std::vector<double>{100, 103}));
    EXPECT_EQ(section.mSweepVariables[0].mMonotony, derived::monotony_strictly_increasing);
    EXPECT_EQ(section.mVariables[0].mMinMaxValues, (std::vector<double>{100, 103}));
    EXPECT_EQ(section.mVariables[0].mMonotony, derived::monotony_undetermined);
    EXPECT_TRUE(section.mVariables[1].mMinMaxValues.empty());
    EXPECT_TRUE(section.mVariables[2].mMinMaxValues.empty());
    section.resetMinMaxInitialized();
    EXPECT_TRUE(section.mSweepVariables[0].mMinMaxValues.empty());
    EXPECT_EQ(section.mSweepVariables[0].mMonotony, derived::monotony_undetermined);
    EXPECT_TRUE(section.mVariables[0].mMinMaxValues.empty());

    // A section whose values are in memory measures every item.
    cCurvePlotDataSection memory("m", nullptr, 9);
    addCurve(memory, codes::data_double, std::vector<double>{2, 1}, 2);
    memory.computeMinMaxValuesOfLoadedCurves();
    EXPECT_EQ(memory.mVariables[0].mMinMaxValues, (std::vector<double>{1, 2}));

    // Files of a data plug-in: only held items marked reloaded are read again (their
    // plug-in supplies the values; the buffer sized for them stays).
    cCurvePlotDataSection& plugin =
        *mContainer.addDataSection("p", write("plugin", 7), kinds::db_plugin_db_access);
    for (int k = 0; k < 2; ++k) {
        cCurvePlotVariable& item =
            plugin.mVariables[plugin.addVariable(type(codes::data_double), "p")];
        item.setDbSize(4);
        item.addDbEntry(0, 8);
        item.mReferenceCount = 1;
    }
    plugin.mVariables[1].setFlagReloaded(true);
    plugin.reloadReferencedCurvesFromDb();
    EXPECT_EQ(plugin.mVariables[0].getAllocatedBytes(), 0u);
    EXPECT_EQ(plugin.mVariables[1].getAllocatedBytes(), 32u);
}

// Questions and loops over all curves.
TEST_F(SectionLayout, AllCurves)
{
    cCurvePlotDataSection section("s", nullptr, 1);
    EXPECT_TRUE(section.checkVariablesHaveDoublePrecision());
    EXPECT_FALSE(section.containsComplexCurves());
    addCurve(section, codes::data_double, std::vector<double>{1}, 1);
    addCurve(section, codes::data_float, std::vector<float>{1}, 1);
    addCurve(section, codes::data_int_16, std::vector<std::int16_t>{1}, 1);
    EXPECT_TRUE(section.checkVariablesHaveDoublePrecision());  // 1 of 3 single precision
    section.mVariables[0].setType(type(codes::data_float_complex));
    EXPECT_FALSE(section.checkVariablesHaveDoublePrecision());  // 2 of 3
    EXPECT_TRUE(section.containsComplexCurves());

    addXAxis(section, {1, 2});
    section.mSweepVariables[0].setType(type(codes::data_int_32));
    section.convertIntVariablesToReal(mContainer);
    EXPECT_EQ(section.mSweepVariables[0].getDataType(), codes::data_double);
    EXPECT_EQ(section.mVariables[2].getDataType(), codes::data_double);
    EXPECT_EQ(section.mVariables[1].getDataType(), codes::data_float);

    // Pairs appended keep y in the middle of the storage until balanced.
    const unsigned pairs = section.addVariable(type(codes::data_parameterized_double), "p");
    cCurvePlotVariable& p = section.mVariables[pairs];
    p.allowGrowth = true;
    p.pushBackValuePair(1.0, 10.0);
    p.pushBackValuePair(2.0, 20.0);
    section.balanceParameterizedCurves();
    EXPECT_EQ(at<double>(p, 8, 4), (std::vector<double>{1, 2, 10, 20}));
}

}  // namespace curve_plot_data_section_layout_test
