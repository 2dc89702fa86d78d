// The waveform data function interface: value iterators (definition and its locks,
// positions, writes into user-defined sections, release and clean-up) and their reads of
// every storage type, also when sections go away under them.
#include "wave_parser/data_interface/qv_waveform_parser_interface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/data_interface/qv_waveform_parser_entry_points.h"
#include "waveform_parser_test_support.h"

namespace waveform_parser_iterators_test
{

using qv3::cCurvePlotDataFile;
using qv3::cCurvePlotDataSection;
using qv3::cCurvePlotVariable;
using qv3::cQvWaveformParserInterface;
namespace codes = qv3::curvePlotProperties;
using qv3::curvePlotDataType::unit_second;
using qv3::curvePlotDataType::unit_volt;
using cMessages = waveformParserTest::cWaveformTestMessages;
using waveformParserTest::collectWaveformTestMessage;

template <class T>
void fillIteratorTestCurve(cCurvePlotVariable& curve, const std::vector<T>& values)
{
    curve.allowGrowth = true;
    for (const T& value : values)
        curve.pushBackValue(value);
}

// Sets a flag option through its property record.
int setIteratorFlagOption(cQvWaveformParserInterface& wp, int code)
{
    _qv_wp_prop_type record{};
    record.id = code;
    record.data_type = qv_wp_data_int;
    record.integer_value = 1;
    return wp.setOption(&record);
}

_qv_wp_value_type realRecord(double value, int type = qv_wp_data_double)
{
    _qv_wp_value_type record{};
    record.data_type = type;
    record.real_value = value;
    return record;
}

// A container and the interface over it with its messages collected; helpers make
// sections and curves.
class cWaveformIteratorFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(wp.registerLoggerCallback(&messages, &collectWaveformTestMessage), 0);
    }
    // A section with one double sweep variable "time" of the given values.
    cCurvePlotDataSection* sweptSection(const std::string& name, const std::vector<double>& time,
                                        bool userDefined = false)
    {
        cCurvePlotDataSection* section =
            userDefined ? data.addDataSection(name, "", qv3::fileDbSupport::db_user_defined)
                        : data.addDataSection(name, "");
        if (!time.empty()) {
            auto& sweep = section->mSweepVariables[section->addSweepVariable(
                data.addType("time", codes::data_double, unit_second), "time", 0)];
            fillIteratorTestCurve(sweep, time);
        }
        return section;
    }
    template <class T>
    cCurvePlotVariable& addCurve(cCurvePlotDataSection* section, codes::data_type code,
                                 const std::string& name, const std::vector<T>& values)
    {
        auto& curve =
            section->mVariables[section->addVariable(data.addType(name, code, unit_volt), name)];
        fillIteratorTestCurve(curve, values);
        return curve;
    }
    static int sectionId(const cCurvePlotDataSection* section)
    {
        return static_cast<int>(section->mSectionId);
    }
    bool logged(int level, const std::string& text) const
    {
        return waveformParserTest::loggedText(messages, level, text);
    }
    // Reads every value left: the y records' real values (texts as NaN) and the results.
    std::vector<_qv_wp_value_type> readAll(void* handle, std::vector<_qv_wp_value_type>* xs,
                                           int* last)
    {
        std::vector<_qv_wp_value_type> ys;
        _qv_wp_value_type x{};
        _qv_wp_value_type y{};
        int position = -1;
        while ((*last = wp.curveValueIteratorReadNext(handle, &position, &x, &y)) == 0) {
            ys.push_back(y);
            if (xs != nullptr)
                xs->push_back(x);
        }
        return ys;
    }

    cMessages messages;
    cCurvePlotDataFile data;
    cQvWaveformParserInterface wp{data};
};

// ---- reads ----------------------------------------------------------------------------------------

TEST_F(cWaveformIteratorFixture, DoubleCurveReadsToTheEnd)
{
    cCurvePlotDataSection* section = sweptSection("tran", {0.0, 1e-3, 2e-3});
    addCurve(section, codes::data_double, "v", std::vector<double>{1.0, -2.0, 3.5});
    void* handle = wp.curveValueIteratorDefine(sectionId(section), 1);
    ASSERT_NE(handle, nullptr);
    _qv_wp_value_type x{};
    _qv_wp_value_type y{};
    int position = -1;
    const double xs[] = {0.0, 1e-3, 2e-3};
    const double ys[] = {1.0, -2.0, 3.5};
    for (int k = 0; k < 3; ++k) {
        ASSERT_EQ(wp.curveValueIteratorReadNext(handle, &position, &x, &y), 0);
        EXPECT_EQ(position, k);
        EXPECT_EQ(x.data_type, 10);
        EXPECT_EQ(x.real_value, xs[k]);
        EXPECT_EQ(y.data_type, 10);
        EXPECT_EQ(y.real_value, ys[k]);
    }
    position = 77;
    EXPECT_EQ(wp.curveValueIteratorReadNext(handle, &position, &x, &y), 8);
    EXPECT_EQ(position, 77);
    EXPECT_EQ(x.data_type, 0);
    EXPECT_EQ(y.data_type, 0);
    EXPECT_EQ(y.real_value, 0.0);

    // The sweep variable itself: no x.
    void* sweep = wp.curveValueIteratorDefine(sectionId(section), 0);
    ASSERT_EQ(wp.curveValueIteratorReadNext(sweep, &position, &x, &y), 0);
    ASSERT_EQ(wp.curveValueIteratorReadNext(sweep, &position, &x, &y), 0);
    EXPECT_EQ(x.data_type, 0);
    EXPECT_EQ(y.real_value, 1e-3);
    // Position n on a sweep variable is accepted and ends the walk; on a curve it is not.
    EXPECT_EQ(wp.curveValueIteratorGoToPosition(sweep, 3), 0);
    EXPECT_EQ(wp.curveValueIteratorReadNext(sweep, &position, &x, &y), 8);
    EXPECT_EQ(wp.curveValueIteratorGoToPosition(handle, 3), 1);
    EXPECT_EQ(wp.curveValueIteratorGoToPosition(handle, -1), 1);
    EXPECT_EQ(wp.curveValueIteratorGoToPosition(handle, 2), 0);
    double dx = 0;
    double dy = 0;
    EXPECT_EQ(wp.curveValueIteratorReadNextDouble(handle, &dx, &dy), 0);
    EXPECT_EQ(dy, 3.5);
    EXPECT_EQ(wp.curveValueIteratorReadNextDouble(handle, &dx, &dy), 8);
    EXPECT_TRUE(logged(7, "Iterator end reached.") || logged(6, "Iterator end reached."));
}

TEST_F(cWaveformIteratorFixture, ReadsByStorageType)
{
    cCurvePlotDataSection* section = sweptSection("types", {0.0, 1.0});
    addCurve(section, codes::data_int_8, "i8", std::vector<std::int8_t>{-5, 7});
    addCurve(section, codes::data_uint_16, "u16", std::vector<std::uint16_t>{65535, 1});
    addCurve(section, codes::data_uint_64, "u64",
             std::vector<std::uint64_t>{std::uint64_t{1} << 63, 3});
    addCurve(section, codes::data_int_32, "i32", std::vector<std::int32_t>{-70000, 5});
    auto& strings = section->mVariables[section->addVariable(
        data.addType("names", codes::data_constant_size_string, unit_volt, 4u), "names")];
    strings.allowGrowth = true;
    strings.pushBackConstantSizeString("ab");
    strings.pushBackConstantSizeString("wxyz");
    const auto* discrete = data.addType("mode", codes::data_discrete, unit_volt,
                                        std::vector<std::string>{"idle", "run"});
    fillIteratorTestCurve(section->mVariables[section->addVariable(discrete, "mode")],
                          std::vector<std::uint8_t>{1, 0});

    struct cRow
    {
        const char* name;
        int type;
        std::int64_t integer;
        std::uint64_t unsignedValue;
        const char* text;
    };
    const cRow rows[] = {
        {"i8", 13, -5, 0, nullptr},
        {"u16", 13, 65535, 0, nullptr},
        {"u64", 14, 0, std::uint64_t{1} << 63, nullptr},
        {"i32", 13, -70000, 0, nullptr},
        {"names", 2, 0, 0, "ab"},
        {"mode", 2, 0, 0, "run"},
    };
    for (std::size_t k = 0; k < std::size(rows); ++k) {
        const cRow& row = rows[k];
        void* handle = wp.curveValueIteratorDefine(sectionId(section), static_cast<int>(k + 1));
        ASSERT_NE(handle, nullptr) << row.name;
        _qv_wp_value_type x{};
        _qv_wp_value_type y{};
        ASSERT_EQ(wp.curveValueIteratorReadNext(handle, nullptr, &x, &y), 0) << row.name;
        EXPECT_EQ(y.data_type, row.type) << row.name;
        EXPECT_EQ(x.real_value, 0.0) << row.name;
        if (row.type == 13)
            EXPECT_EQ(y.integer_value, row.integer) << row.name;
        if (row.type == 14)
            EXPECT_EQ(y.unsigned_value, row.unsignedValue) << row.name;
        if (row.text != nullptr)
            EXPECT_STREQ(y.string_value, row.text) << row.name;
        EXPECT_EQ(wp.curveValueIteratorRelease(handle), 0);
    }
    // The same 64 bits in a sweep variable read as a signed integer record.
    cCurvePlotDataSection* counted = data.addDataSection("counted", "");
    fillIteratorTestCurve(counted->mSweepVariables[counted->addSweepVariable(
                              data.addType("n", codes::data_uint_64, unit_volt), "n", 0)],
                          std::vector<std::uint64_t>{std::uint64_t{1} << 63});
    void* sweep = wp.curveValueIteratorDefine(sectionId(counted), 0);
    _qv_wp_value_type y{};
    ASSERT_EQ(wp.curveValueIteratorReadNext(sweep, nullptr, nullptr, &y), 0);
    EXPECT_EQ(y.data_type, 13);
    EXPECT_EQ(static_cast<std::uint64_t>(y.integer_value), std::uint64_t{1} << 63);

    // A string curve has no double.
    void* text = wp.curveValueIteratorDefine(sectionId(section), 5);
    double dx = 0;
    double dy = 0;
    messages.clear();
    EXPECT_EQ(wp.curveValueIteratorReadNextDouble(text, &dx, &dy), 1);
    EXPECT_TRUE(logged(3, "Bad Y axis data type."));
    EXPECT_EQ(wp.curveValueIteratorReadNextDouble(nullptr, &dx, &dy), 1);
    EXPECT_TRUE(logged(3, "Bad iterator pointer."));
}

TEST_F(cWaveformIteratorFixture, StructuresAndStringVectors)
{
    cCurvePlotDataSection* section = sweptSection("structs", {0.0, 1.0, 2.0});
    auto* a = data.addStructMemberType("a", "a", codes::data_scalar_double, unit_volt, "");
    auto* b = data.addStructMemberType("b", "b", codes::data_scalar_double_complex, unit_volt, "");
    auto* names =
        data.addStructMemberType("names", "names", codes::data_string_vector, unit_volt, "");
    // A vector of structures of a double and a double complex member: 3 records.
    const auto* pair = data.addType("pair", codes::data_struct_vector_double, unit_volt,
                                    std::vector<qv3::cCurvePlotDataType*>{a, a});
    auto& vectorCurve = section->mVariables[section->addVariable(pair, "pair")];
    fillIteratorTestCurve(vectorCurve, std::vector<double>{1, 2, 3, 4, 5, 6});
    vectorCurve.nbOfValues = 3;
    void* handle = wp.curveValueIteratorDefine(sectionId(section), 1);
    ASSERT_NE(handle, nullptr);
    std::vector<_qv_wp_value_type> xs;
    int last = 0;
    const auto ys = readAll(handle, &xs, &last);
    EXPECT_EQ(last, 8);
    ASSERT_EQ(ys.size(), 6u);
    for (std::size_t k = 0; k < ys.size(); ++k) {
        EXPECT_EQ(ys[k].real_value, static_cast<double>(k + 1));
        EXPECT_EQ(xs[k].data_type, 2);
    }

    // Mixed members in one record: a string vector and a complex member.
    cCurvePlotDataSection* scalar = data.addDataSection("scalar", "");
    const auto* mixed = data.addType("mixed", codes::data_struct_scalar, unit_volt,
                                     std::vector<qv3::cCurvePlotDataType*>{names, b, names});
    auto& record = scalar->mVariables[scalar->addVariable(mixed, "record")];
    record.allowGrowth = true;
    record.pushBackStringVector({"a", "b"});
    record.pushBackValue(qv3::double_complex(1.5, -2.5));
    record.pushBackStringVector({});
    record.nbOfValues = 1;
    void* mixedHandle = wp.curveValueIteratorDefine(sectionId(scalar), 0);
    ASSERT_NE(mixedHandle, nullptr);
    xs.clear();
    const auto values = readAll(mixedHandle, &xs, &last);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_STREQ(xs[0].string_value, "names");
    EXPECT_EQ(values[1].data_type, 12);
    EXPECT_EQ(values[1].imag_value, -2.5);
    EXPECT_EQ(last, 8);
    // Texts of reads live until the next read: read again from the start to compare.
    ASSERT_EQ(wp.curveValueIteratorGoToBeginning(mixedHandle), 0);
    _qv_wp_value_type y{};
    ASSERT_EQ(wp.curveValueIteratorReadNext(mixedHandle, nullptr, nullptr, &y), 0);
    EXPECT_STREQ(y.string_value, "(a, b)");
    ASSERT_EQ(wp.curveValueIteratorGoToPosition(mixedHandle, 2), 0);
    ASSERT_EQ(wp.curveValueIteratorReadNext(mixedHandle, nullptr, nullptr, &y), 0);
    EXPECT_STREQ(y.string_value, "()");

    // A string vector whose length runs past the record is refused, never read beyond.
    cCurvePlotDataSection* damaged = data.addDataSection("damaged", "");
    const auto* one = data.addType("one", codes::data_struct_scalar, unit_volt,
                                   std::vector<qv3::cCurvePlotDataType*>{names});
    auto& broken = damaged->mVariables[damaged->addVariable(one, "broken")];
    fillIteratorTestCurve(broken, std::vector<std::uint64_t>{1, 1000});
    void* brokenHandle = wp.curveValueIteratorDefine(sectionId(damaged), 0);
    ASSERT_NE(brokenHandle, nullptr);
    EXPECT_EQ(wp.curveValueIteratorReadNext(brokenHandle, nullptr, nullptr, &y), 1);
    EXPECT_EQ(wp.curveValueIteratorReadNext(brokenHandle, nullptr, nullptr, &y), 1);
}

TEST_F(cWaveformIteratorFixture, GeneratedXFromStartAndStep)
{
    struct cRow
    {
        bool step;
        bool curveProperties;
        bool generated;
    };
    const cRow rows[] = {{true, false, true}, {false, false, false}, {true, true, false}};
    ASSERT_EQ(setIteratorFlagOption(wp, qv_wp_prop_parser_option_generate_sweep_variable), 0);
    for (const cRow& row : rows) {
        cCurvePlotDataSection* section = sweptSection("generated", {});
        section->mProperties.addProperty(codes::property_x_start, 0.5);
        if (row.step)
            section->mProperties.addProperty(codes::property_x_step, 0.25);
        addCurve(section, codes::data_double, "v", std::vector<double>{1, 2, 3});
        if (row.curveProperties) {
            qv3::cCurvePlotProperties own;
            own.addProperty("note", std::string("text"));
            section->addCurveProperties(0, own);
        }
        void* handle = wp.curveValueIteratorDefine(sectionId(section), 0);
        ASSERT_NE(handle, nullptr);
        std::vector<_qv_wp_value_type> xs;
        int last = 0;
        ASSERT_EQ(readAll(handle, &xs, &last).size(), 3u);
        for (std::size_t k = 0; k < xs.size(); ++k) {
            EXPECT_EQ(xs[k].data_type, row.generated ? 10 : 0);
            if (row.generated)
                EXPECT_EQ(xs[k].real_value, 0.5 + 0.25 * static_cast<double>(k));
        }
    }
}

// ---- writes -------------------------------------------------------------------------------------

class cWaveformIteratorWriteFixture : public cWaveformIteratorFixture
{
protected:
    void SetUp() override
    {
        cWaveformIteratorFixture::SetUp();
        user = sweptSection("user", {}, true);
        auto& curve = addCurve(user, codes::data_parameterized_double, "p", std::vector<double>{});
        curve.pushBackValuePair(1.0, 10.0);
        curve.pushBackValuePair(2.0, 20.0);
        curve.balanceParameterizedValues(0.0, 0.0);
        id = sectionId(user);
    }
    cCurvePlotVariable& curve() { return user->mVariables[0]; }

    cCurvePlotDataSection* user = nullptr;
    int id = 0;
};

TEST_F(cWaveformIteratorWriteFixture, OverwriteThenAppend)
{
    void* handle = wp.curveValueIteratorDefine(id, 0);
    ASSERT_NE(handle, nullptr);
    int position = -1;
    _qv_wp_value_type x = realRecord(0.5);
    _qv_wp_value_type y = realRecord(5.0, qv_wp_data_float);
    ASSERT_EQ(wp.curveValueIteratorWriteNext(handle, &position, &x, &y), 0);
    EXPECT_EQ(position, 1);
    ASSERT_EQ(wp.curveValueIteratorGoToEnd(handle), 0);
    x.real_value = 3.0;
    y.real_value = 30.0;
    ASSERT_EQ(wp.curveValueIteratorWriteNext(handle, &position, &x, &y), 0);
    EXPECT_EQ(position, 3);
    // Refused records and storage types.
    _qv_wp_value_type complex = realRecord(1.0, qv_wp_data_double_complex);
    EXPECT_EQ(wp.curveValueIteratorWriteNext(handle, &position, &x, &complex), 1);
    EXPECT_EQ(wp.curveValueIteratorWriteNext(handle, nullptr, &x, &y), 1);
    EXPECT_EQ(position, 3);

    // Other readers find the compact layout at once, while the writer still holds it.
    const double* stored = wp.getVariableDataDouble(id, 0);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored[0], 5.0);
    EXPECT_EQ(stored[2], 30.0);
    const double* storedX = wp.getVariableXAxisDataDouble(id, 0);
    EXPECT_EQ(storedX[0], 0.5);
    EXPECT_EQ(storedX[2], 3.0);
    EXPECT_EQ(wp.curveValueIteratorRelease(handle), 0);
    EXPECT_FALSE(curve().checkIsAppendable());
}

TEST_F(cWaveformIteratorWriteFixture, WritesRefusedOutsideUserSectionsAndTypes)
{
    cCurvePlotDataSection* file = sweptSection("file", {0.0, 1.0});
    auto& fromFile = addCurve(file, codes::data_parameterized_double, "p", std::vector<double>{});
    fromFile.pushBackValuePair(1.0, 1.0);
    fromFile.balanceParameterizedValues(0.0, 0.0);
    addCurve(user, codes::data_double, "dense", std::vector<double>{1, 2});
    struct cRow
    {
        int section;
        int variable;
    };
    const cRow rows[] = {{sectionId(file), 0}, {sectionId(file), 1}, {id, 1}};
    const _qv_wp_value_type x = realRecord(5.0);
    const _qv_wp_value_type y = realRecord(6.0);
    for (const cRow& row : rows) {
        void* handle = wp.curveValueIteratorDefine(row.section, row.variable);
        ASSERT_NE(handle, nullptr);
        int position = -1;
        EXPECT_EQ(wp.curveValueIteratorWriteNext(handle, &position, &x, &y), 1) << row.variable;
        EXPECT_EQ(position, -1);
    }
    EXPECT_EQ(fromFile.getNumberOfValues(), 1u);
}

TEST_F(cWaveformIteratorWriteFixture, FullBufferThatMayNotGrowStoresNothing)
{
    void* handle = wp.curveValueIteratorDefine(id, 0);
    ASSERT_EQ(wp.curveValueIteratorGoToEnd(handle), 0);
    curve().allowGrowth = false;
    const std::uint64_t capacity = curve().getAllocatedBytes() / 16;
    const _qv_wp_value_type x = realRecord(9.0);
    const _qv_wp_value_type y = realRecord(9.0);
    int position = 0;
    int result = 0;
    std::uint64_t writes = 0;
    while ((result = wp.curveValueIteratorWriteNext(handle, &position, &x, &y)) == 0)
        ++writes;
    EXPECT_EQ(result, 1);
    EXPECT_EQ(curve().getNumberOfValues(), capacity);
    EXPECT_EQ(writes, capacity - 2);
}

// Writes and plot-style reads (the data-vector query) in turn: every read sees exactly the
// points written so far, in the compact layout.
TEST_F(cWaveformIteratorWriteFixture, WritesInterleavedWithDataVectorReads)
{
    void* handle = wp.curveValueIteratorDefine(id, 0);
    ASSERT_EQ(wp.curveValueIteratorGoToEnd(handle), 0);
    int position = 0;
    for (int k = 0; k < 3000; ++k) {
        const _qv_wp_value_type x = realRecord(3.0 + k);
        const _qv_wp_value_type y = realRecord(-k);
        ASSERT_EQ(wp.curveValueIteratorWriteNext(handle, &position, &x, &y), 0);
        if (k % 997 != 0)
            continue;
        qv3::cCurveArrays arrays;
        curve().computeDataVectorsParameterized(arrays);
        ASSERT_EQ(arrays.count, static_cast<std::uint64_t>(k) + 3);
        EXPECT_EQ(arrays.xD[k + 2], 3.0 + k);
        EXPECT_EQ(arrays.yD[k + 2], -k);
        EXPECT_EQ(arrays.yD[1], 20.0);
    }
    // A second iterator reads all points.
    void* reader = wp.curveValueIteratorDefine(id, 0);
    int last = 0;
    const auto ys = readAll(reader, nullptr, &last);
    ASSERT_EQ(ys.size(), 3002u);
    EXPECT_EQ(ys[3001].real_value, -2999.0);
}

// ---- locks, handles and release --------------------------------------------------------------------

TEST_F(cWaveformIteratorFixture, DefinesThatFailChangeNoLockCount)
{
    cCurvePlotDataSection* section = sweptSection("tran", {0.0, 1.0});
    addCurve(section, codes::data_double, "v", std::vector<double>{1, 2});
    // Values the data file recorded but cannot deliver (no file at all).
    auto& missing = addCurve(section, codes::data_double, "missing", std::vector<double>{});
    missing.setDbSize(2);
    const int id = sectionId(section);
    const auto counts = [&] {
        return std::vector<int>{section->mSweepVariables[0].mReferenceCount,
                                section->mVariables[0].mReferenceCount,
                                section->mVariables[1].mReferenceCount};
    };
    for (const int variable : {3, -1, 2}) {
        EXPECT_EQ(wp.curveValueIteratorDefine(id, variable), nullptr) << variable;
        EXPECT_EQ(counts(), (std::vector<int>{0, 0, 0})) << variable;
    }
    messages.clear();
    EXPECT_EQ(wp.curveValueIteratorDefine(id + 50, 1), nullptr);
    EXPECT_TRUE(logged(3, "The section id is invalid."));

    void* handle = wp.curveValueIteratorDefine(id, 1);
    EXPECT_EQ(counts(), (std::vector<int>{1, 1, 0}));
    // A released curve keeps values a live iterator holds.
    EXPECT_EQ(wp.releaseCurve(id, 1), 0);
    EXPECT_EQ(section->mVariables[0].getNumberOfValues(), 2u);
    EXPECT_EQ(wp.curveValueIteratorRelease(handle), 0);
    EXPECT_EQ(counts(), (std::vector<int>{0, 0, 0}));
    // Every other operation refuses the released handle; a second release is counted.
    _qv_wp_value_type y{};
    EXPECT_EQ(wp.curveValueIteratorReadNext(handle, nullptr, nullptr, &y), 1);
    EXPECT_EQ(wp.curveValueIteratorGoToBeginning(handle), 1);
    EXPECT_EQ(wp.curveValueIteratorRelease(handle), 0);
    EXPECT_EQ(counts(), (std::vector<int>{0, 0, 0}));
}

TEST_F(cWaveformIteratorFixture, HandlesAfterTheCleanUp)
{
    cCurvePlotDataSection* section = sweptSection("tran", {0.0, 1.0});
    addCurve(section, codes::data_double, "v", std::vector<double>{1, 2});
    const int id = sectionId(section);
    std::vector<void*> released;
    for (int k = 0; k < 11; ++k) {
        void* handle = wp.curveValueIteratorDefine(id, 1);
        ASSERT_NE(handle, nullptr);
        ASSERT_EQ(wp.curveValueIteratorRelease(handle), 0);
        released.push_back(handle);
    }
    EXPECT_EQ(wp.getNumberOfIterators(), 11u);
    // The 12th release cleans up first: the earlier handles name nothing any more, and a
    // new iterator never takes an old handle.
    void* fresh = wp.curveValueIteratorDefine(id, 1);
    ASSERT_EQ(wp.curveValueIteratorRelease(fresh), 0);
    EXPECT_EQ(wp.getNumberOfIterators(), 1u);
    EXPECT_EQ(wp.curveValueIteratorRelease(released.front()), 1);
    void* newer = wp.curveValueIteratorDefine(id, 1);
    for (void* old : released)
        EXPECT_NE(newer, old);
    _qv_wp_value_type y{};
    EXPECT_EQ(wp.curveValueIteratorReadNext(released.back(), nullptr, nullptr, &y), 1);
    EXPECT_EQ(wp.curveValueIteratorReadNext(newer, nullptr, nullptr, &y), 0);
    EXPECT_EQ(section->mVariables[0].mReferenceCount, 1);
}

TEST_F(cWaveformIteratorFixture, SectionClosedWhileIteratorsLive)
{
    cCurvePlotDataSection* section = sweptSection("closing", {0.0, 1.0});
    addCurve(section, codes::data_double, "v", std::vector<double>{1, 2});
    const int id = sectionId(section);
    void* curveHandle = wp.curveValueIteratorDefine(id, 1);
    void* sweepHandle = wp.curveValueIteratorDefine(id, 0);
    ASSERT_NE(curveHandle, nullptr);
    ASSERT_TRUE(data.removeDataSection(section));
    // A new section in its place is not the iterators' section.
    cCurvePlotDataSection* other = sweptSection("other", {5.0});
    addCurve(other, codes::data_double, "w", std::vector<double>{7});
    _qv_wp_value_type x{};
    _qv_wp_value_type y{};
    int position = -1;
    for (void* handle : {curveHandle, sweepHandle}) {
        EXPECT_EQ(wp.curveValueIteratorReadNext(handle, &position, &x, &y), 1);
        EXPECT_EQ(wp.curveValueIteratorGoToEnd(handle), 1);
        EXPECT_EQ(wp.curveValueIteratorGoToPosition(handle, 0), 1);
        EXPECT_EQ(wp.curveValueIteratorWriteNext(handle, &position, &x, &y), 1);
        EXPECT_EQ(wp.curveValueIteratorRelease(handle), 0);
    }
    EXPECT_EQ(position, -1);
    EXPECT_EQ(other->mVariables[0].mReferenceCount, 0);
    EXPECT_EQ(other->mSweepVariables[0].mReferenceCount, 0);
}

TEST_F(cWaveformIteratorFixture, ReleaseWithReleaseCurveOption)
{
    cCurvePlotDataSection* section = sweptSection("tran", {0.0, 1.0});
    addCurve(section, codes::data_double, "v", std::vector<double>{1, 2});
    ASSERT_EQ(
        setIteratorFlagOption(wp, qv_wp_prop_parser_option_release_curve_after_iterator_release),
        0);
    void* first = wp.curveValueIteratorDefine(sectionId(section), 1);
    void* second = wp.curveValueIteratorDefine(sectionId(section), 1);
    EXPECT_EQ(section->mVariables[0].mReferenceCount, 2);
    ASSERT_EQ(wp.curveValueIteratorRelease(first), 0);
    // Values without a data file stay whatever the option says; the locks come down.
    EXPECT_EQ(section->mVariables[0].getNumberOfValues(), 2u);
    ASSERT_EQ(wp.curveValueIteratorRelease(second), 0);
    EXPECT_EQ(section->mVariables[0].mReferenceCount, 0);
    EXPECT_EQ(section->mSweepVariables[0].mReferenceCount, 0);
}

// ---- entry points ----------------------------------------------------------------------------------

TEST_F(cWaveformIteratorFixture, EntryPointsThroughTheAccessTable)
{
    cCurvePlotDataSection* section = sweptSection("tran", {0.0, 1.0});
    addCurve(section, codes::data_double, "v", std::vector<double>{4, 5});
    _qv_wp_access_functions_type table;
    ASSERT_EQ(wp.getWaveformParserCallbackFunctions(&table, false), 0);
    ASSERT_NE(table.curve_value_iterator_define, nullptr);
    void* handle = table.curve_value_iterator_define(table.wp, sectionId(section), 1);
    ASSERT_NE(handle, nullptr);
    _qv_wp_value_type x{};
    _qv_wp_value_type y{};
    int position = -1;
    EXPECT_EQ(table.curve_value_iterator_go_to_end(table.wp, handle), 0);
    EXPECT_EQ(table.curve_value_iterator_read_next(table.wp, handle, &position, &x, &y), 8);
    EXPECT_EQ(table.curve_value_iterator_go_to_beginning(table.wp, handle), 0);
    EXPECT_EQ(table.curve_value_iterator_read_next(table.wp, handle, &position, &x, &y), 0);
    EXPECT_EQ(y.real_value, 4.0);
    EXPECT_EQ(table.curve_value_iterator_write_next(table.wp, handle, &position, &x, &y), 1);
    EXPECT_EQ(table.curve_value_iterator_release(table.wp, handle), 0);
    EXPECT_EQ(qv_fp_wp_curve_value_iterator_define(nullptr, 100, 1), nullptr);
    EXPECT_EQ(qv_fp_wp_curve_value_iterator_release(nullptr, handle), 12);
    EXPECT_EQ(qv_fp_wp_curve_value_iterator_read_next(nullptr, handle, &position, &x, &y), 12);
    EXPECT_EQ(qv_fp_wp_curve_value_iterator_read_next(table.wp, nullptr, &position, &x, &y), 1);
}

}  // namespace waveform_parser_iterators_test
