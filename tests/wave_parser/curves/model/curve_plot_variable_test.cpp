// The curve object: typed views per storage code, questions to the data type, close
// state, identity, type changes, allocated size, derivation, properties, the data
// vectors of parameterized curves, copies, sweep variables and the comparison record.
#include "wave_parser/curves/model/curve_plot_variable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <map>
#include <set>
#include <string>

#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/model/curve_plot_sweep_variable.h"
#include "wave_parser/curves/model/curve_plot_variable_comparison.h"
#include "wave_parser/curves/loading/file_db_support.h"
#include "wave_parser/curves/types/int128.h"

namespace curve_plot_variable_test
{

using namespace qv3::curvePlotProperties;
using namespace qv3::curvePlotDataType;
using qv3::cCurvePlotDataType;
using qv3::cCurvePlotVariable;

namespace
{

data_type code(unsigned value)
{
    return static_cast<data_type>(value);
}

cCurvePlotDataType type(unsigned storage, dataUnit unit = unit_volt)
{
    return cCurvePlotDataType("v", code(storage), unit);
}

// Where a view points, as a byte offset into the buffer; -1 for null.
template <typename T>
long long offsetOf(const cCurvePlotVariable& curve, const T* view)
{
    return view ? reinterpret_cast<const char*>(view) - curve.getBuffer() : -1;
}

}  // namespace

// For every storage code each view is non-null exactly for the codes that store its
// element type, at the start of the buffer or after the block of n doubles; the
// const and non-const overloads agree.
TEST(CurvePlotVariable, TypedViewsPerStorageCode)
{
    struct View
    {
        const char* name;
        std::map<unsigned, int> codes;  // code -> 0 (start) or 1 (after n doubles)
        long long (*at)(cCurvePlotVariable&);
        long long (*atConst)(const cCurvePlotVariable&);
    };
#define QV_VIEW(member)                                                                            \
    [](cCurvePlotVariable& c) { return offsetOf(c, c.member()); },                                 \
        [](const cCurvePlotVariable& c) { return offsetOf(c, c.member()); }
    const View views[] = {
        {"floatValues", {{17, 0}, {23, 0}, {29, 0}, {31, 0}}, QV_VIEW(floatValues)},
        {"doubleValues",
         {{18, 0},
          {24, 0},
          {30, 0},
          {32, 0},
          {33, 0},
          {34, 0},
          {35, 0},
          {36, 0},
          {37, 0},
          {48, 0},
          {49, 0},
          {50, 0},
          {53, 0},
          {57, 0},
          {72, 0},
          {73, 0}},
         QV_VIEW(doubleValues)},
        {"int8Values", {{7, 0}}, QV_VIEW(int8Values)},
        {"uint8Values",
         {{8, 0}, {78, 0}, {34, 1}, {36, 1}, {37, 1}, {45, 1}, {47, 1}},
         QV_VIEW(uint8Values)},
        {"int16Values", {{9, 0}}, QV_VIEW(int16Values)},
        {"uint16Values", {{10, 0}}, QV_VIEW(uint16Values)},
        {"int32Values", {{11, 0}, {33, 1}}, QV_VIEW(int32Values)},
        {"uint32Values", {{12, 0}, {35, 1}}, QV_VIEW(uint32Values)},
        {"int64Values", {{13, 0}}, QV_VIEW(int64Values)},
        {"uint64Values", {{14, 0}}, QV_VIEW(uint64Values)},
        {"int128Values", {{15, 0}, {16, 0}}, QV_VIEW(int128Values)},
        {"doubleComplexValues",
         {{20, 0}, {26, 0}, {32, 0}, {49, 0}, {55, 0}},
         QV_VIEW(doubleComplexValues)},
        {"floatComplexValues", {{19, 0}, {25, 0}, {31, 0}, {56, 0}}, QV_VIEW(floatComplexValues)},
        {"uint64SparseIndices",
         {{40, 0}, {41, 0}, {42, 0}, {43, 0}, {70, 0}, {71, 0}},
         QV_VIEW(uint64SparseIndices)},
    };
#undef QV_VIEW
    constexpr std::uint64_t n = 4;
    for (unsigned storage = 0; storage < nb_data_types; ++storage) {
        const cCurvePlotDataType t = type(storage);
        cCurvePlotVariable curve(nullptr, &t, "v(out)");
        curve.setSize(n, 16);  // room for every layout
        for (const View& view : views) {
            const auto found = view.codes.find(storage);
            const long long expected =
                found == view.codes.end() ? -1 : (found->second == 0 ? 0 : 8 * n);
            EXPECT_EQ(view.at(curve), expected) << view.name << " code " << storage;
            EXPECT_EQ(view.atConst(curve), expected) << view.name << " code " << storage;
        }
    }

    // Without a type, or without storage, every view is null.
    cCurvePlotVariable untyped;
    untyped.setSize(n, 8);
    const cCurvePlotDataType doubles = type(data_double);
    cCurvePlotVariable empty(nullptr, &doubles, "v(empty)");
    for (const View& view : views) {
        EXPECT_EQ(view.at(untyped), -1) << view.name;
        EXPECT_EQ(view.at(empty), -1) << view.name;
    }
}

// A double-parameterized uint8 curve keeps n x doubles followed by n bytes.
TEST(CurvePlotVariable, DoubleParameterizedBytes)
{
    const cCurvePlotDataType t = type(data_double_parameterized_uint8, unit_logic_state);
    cCurvePlotVariable curve(nullptr, &t, "d");
    EXPECT_EQ(curve.elementSize, 9u);
    curve.setSize(3);
    for (int i = 0; i < 3; ++i) {
        curve.doubleValues()[i] = 0.5 * i;
        curve.uint8Values()[i] = static_cast<std::uint8_t>(10 + i);
    }
    EXPECT_EQ(reinterpret_cast<const char*>(curve.uint8Values()), curve.getBuffer() + 24);
    EXPECT_EQ(curve.floatValues(), nullptr);
    EXPECT_EQ(curve.doubleValues()[2], 1.0);
    EXPECT_EQ(static_cast<unsigned char>(curve.getBuffer()[24 + 1]), 11u);
}

// Questions to the data type: neutral answers without one, the type's answers with one.
TEST(CurvePlotVariable, QuestionsToTheDataType)
{
    const cCurvePlotVariable untyped;
    EXPECT_EQ(untyped.getDataType(), data_unclear);
    EXPECT_EQ(untyped.getVectorSize(), 0u);
    EXPECT_EQ(untyped.getTypeIndex(), 0);
    EXPECT_EQ(untyped.getUnitIdentifier(), unit_undefined);
    EXPECT_EQ(untyped.getXAxisTypeIndex(), 0);
    EXPECT_EQ(untyped.getXAxisUnitIdentifier(), unit_undefined);
    EXPECT_FALSE(untyped.flagComplex() || untyped.flagSinglePrecision() ||
                 untyped.checkCurveIsDigital() || untyped.checkCurveIsDigitalBus() ||
                 untyped.checkCurveIsEnum() || untyped.checkIsDiscreteCurve() ||
                 untyped.checkIsStructCurve() || untyped.checkIsInterleaved() ||
                 untyped.checkIsSparseCurve() || untyped.checkIsParameterizedCurve() ||
                 untyped.checkIsVoltagePlot());
    EXPECT_EQ(untyped.getXAxisDataType(), data_unclear);
    EXPECT_EQ(untyped.getCorrespondingRealDataType(), data_unclear);
    std::string text = "kept";
    untyped.getEnumStringValue(0, text);
    EXPECT_EQ(text, "kept");

    cCurvePlotDataType bus("bus", data_interleaved_sparse_logic_vector, unit_logic_state, 8);
    bus.mTypeIndex = 7;
    cCurvePlotDataType bit("bit", data_interleaved_sparse_logic_vector, unit_logic_state, 1);
    cCurvePlotDataType x("time", data_double, unit_second);
    x.mTypeIndex = 3;
    cCurvePlotVariable curve(nullptr, &bus, "bus");
    curve.mXAxisType = &x;
    EXPECT_EQ(curve.getDataType(), data_interleaved_sparse_logic_vector);
    EXPECT_EQ(curve.getVectorSize(), 8u);
    EXPECT_EQ(curve.getTypeIndex(), 7);
    EXPECT_EQ(curve.getUnitIdentifier(), unit_logic_state);
    EXPECT_EQ(curve.getXAxisTypeIndex(), 3);
    EXPECT_EQ(curve.getXAxisUnitIdentifier(), unit_second);
    EXPECT_TRUE(curve.checkCurveIsDigital());
    EXPECT_TRUE(curve.checkCurveIsDigitalBus());
    EXPECT_TRUE(curve.checkIsInterleaved());
    EXPECT_TRUE(curve.checkIsSparseCurve());
    EXPECT_EQ(curve.uint64SparseIndices(), nullptr);  // interleaved
    curve.setType(&bit);
    EXPECT_FALSE(curve.checkCurveIsDigitalBus());

    const cCurvePlotDataType complexVolts("v", data_float_complex, unit_volt);
    const cCurvePlotVariable volts(nullptr, &complexVolts, "v(out)");
    EXPECT_TRUE(volts.flagComplex() && volts.flagSinglePrecision() && volts.checkIsVoltagePlot());
    EXPECT_EQ(volts.getCorrespondingRealDataType(), data_float);

    cCurvePlotDataType states("state", data_discrete, unit_undefined_text,
                              std::vector<std::string>{"idle", "run"});
    const cCurvePlotVariable state(nullptr, &states, "state");
    EXPECT_TRUE(state.checkCurveIsEnum());
    state.getEnumStringValue(1, text);
    EXPECT_EQ(text, "run");
}

// The two marks share one state: setting or clearing either clears the other.
TEST(CurvePlotVariable, CloseState)
{
    cCurvePlotVariable curve;
    EXPECT_FALSE(curve.checkMustClose() || curve.checkWasReloaded());
    curve.setFlagMustClose(true);
    EXPECT_TRUE(curve.checkMustClose());
    curve.setFlagReloaded(true);
    EXPECT_TRUE(curve.checkWasReloaded());
    EXPECT_FALSE(curve.checkMustClose());
    curve.setFlagMustClose(false);
    EXPECT_EQ(curve.mCloseState, 0);
    curve.setFlagReloaded(true);
    curve.setFlagReloaded(false);
    EXPECT_EQ(curve.mCloseState, 0);
}

// Identity: the same name byte for byte, and no type or the very type object.
TEST(CurvePlotVariable, Identity)
{
    const cCurvePlotDataType t = type(data_double);
    const cCurvePlotDataType equal = type(data_double);
    const cCurvePlotVariable curve(nullptr, &t, "v(out)");
    EXPECT_TRUE(curve.isIdentical(nullptr, "v(out)"));
    EXPECT_TRUE(curve.isIdentical(&t, "v(out)"));
    EXPECT_FALSE(curve.isIdentical(&equal, "v(out)"));
    EXPECT_FALSE(curve.isIdentical(nullptr, "v(ou"));
    EXPECT_FALSE(curve.isIdentical(nullptr, "v(out)2"));
    EXPECT_FALSE(curve.isIdentical(nullptr, "V(out)"));
    EXPECT_FALSE(curve.isIdentical(nullptr, std::string("v(out)\0", 7)));

    const qv3::cCurvePlotSweepVariable sweep(nullptr, &t, "time", 1);
    EXPECT_TRUE(sweep.isIdentical(&t, "time", 1u));
    EXPECT_FALSE(sweep.isIdentical(&t, "time", 0u));
    EXPECT_TRUE(sweep.isIdentical(nullptr, "time"));
}

// setType keeps the number of values and changes the bytes per value; null changes only
// the reference. The allocated size counts complex values as two.
TEST(CurvePlotVariable, TypeChangesAndAllocatedSize)
{
    const cCurvePlotDataType doubles = type(data_double);
    const cCurvePlotDataType complexes = type(data_double_complex);
    cCurvePlotVariable curve(nullptr, &doubles, "v(out)");
    EXPECT_EQ(curve.elementSize, 8u);
    EXPECT_EQ(curve.getNumberOfValues(), 0u);
    curve.setSize(3);
    curve.doubleValues()[0] = 1.5;
    curve.setType(&complexes);
    EXPECT_EQ(curve.getNumberOfValues(), 3u);
    EXPECT_EQ(curve.usedBytes, 48u);
    EXPECT_EQ(curve.doubleComplexValues()[0].real(), 1.5);
    curve.setType(nullptr);
    EXPECT_EQ(curve.getType(), nullptr);
    EXPECT_EQ(curve.elementSize, 16u);
    EXPECT_EQ(curve.usedBytes, 48u);

    struct Case
    {
        unsigned storage;
        std::uint64_t room;
        std::uint64_t expected;
    };
    for (const Case& c : {Case{data_double, 5, 5}, Case{data_double_complex, 5, 2},
                          Case{data_float_complex, 7, 3}, Case{data_float, 0, 0}}) {
        const cCurvePlotDataType t = type(c.storage);
        cCurvePlotVariable sized(nullptr, &t, "s");
        sized.resize(c.room);
        EXPECT_EQ(sized.cCurvePlotData::getAllocatedSize(), c.room);
        EXPECT_EQ(sized.getAllocatedSize(), c.expected) << c.storage;
    }
    cCurvePlotVariable untyped;
    untyped.elementSize = 16;
    untyped.resize(5);
    EXPECT_EQ(untyped.getAllocatedSize(), 5u);
}

// The parameterized query: x at the buffer, y after the n x values; the const form
// refuses dense curves, the writable form hands out their y array.
TEST(CurvePlotVariable, ParameterizedDataVectors)
{
    struct Case
    {
        unsigned storage;
        const char* filled;  // which pointers: x double/float, y double/float/complex
        long long yOffset;   // per value
    };
    const Case cases[] = {
        {29, "xF yF", 4},  {30, "xD yD", 8},  {48, "xD yD", 8},
        {31, "xF yCF", 4}, {32, "xD yCD", 8}, {49, "xD yCD", 8},
    };
    constexpr std::uint64_t n = 5;
    for (const Case& c : cases) {
        const cCurvePlotDataType t = type(c.storage);
        cCurvePlotVariable curve(nullptr, &t, "p");
        curve.setSize(n);
        curve.mMonotony = qv3::derivedCurveFunction::monotony_strictly_increasing;
        const double* xD;
        const float* xF;
        const double* yD;
        const float* yF;
        const qv3::double_complex* yCD;
        const qv3::float_complex* yCF;
        std::uint64_t count = 99;
        qv3::derivedCurveFunction::value_monotony_type monotony;
        std::as_const(curve).computeDataVectorsParameterized(xD, xF, yD, yF, yCD, yCF, count,
                                                             monotony);
        EXPECT_EQ(count, n) << c.storage;
        EXPECT_EQ(monotony, qv3::derivedCurveFunction::monotony_strictly_increasing);
        std::string filled;
        auto note = [&](const char* name, const void* p, long long offset) {
            if (!p)
                return;
            filled += filled.empty() ? name : std::string(" ") + name;
            EXPECT_EQ(static_cast<const char*>(p) - curve.getBuffer(), offset)
                << name << " code " << c.storage;
        };
        note("xD", xD, 0);
        note("xF", xF, 0);
        note("yD", yD, c.yOffset * n);
        note("yF", yF, c.yOffset * n);
        note("yCD", yCD, c.yOffset * n);
        note("yCF", yCF, c.yOffset * n);
        EXPECT_EQ(filled, c.filled) << c.storage;
    }

    const cCurvePlotDataType doubles = type(data_double);
    cCurvePlotVariable dense(nullptr, &doubles, "v(out)");
    dense.setSize(n);
    dense.mMonotony = qv3::derivedCurveFunction::monotony_increasing;
    const double* cxD = nullptr;
    const float* cxF = nullptr;
    const double* cyD = nullptr;
    const float* cyF = nullptr;
    const qv3::double_complex* cyCD = nullptr;
    const qv3::float_complex* cyCF = nullptr;
    std::uint64_t count = 99;
    qv3::derivedCurveFunction::value_monotony_type monotony;
    std::as_const(dense).computeDataVectorsParameterized(cxD, cxF, cyD, cyF, cyCD, cyCF, count,
                                                         monotony);
    EXPECT_EQ(count, 0u);
    EXPECT_FALSE(cxD || cxF || cyD || cyF || cyCD || cyCF);

    double* xD = nullptr;
    float* xF = nullptr;
    double* yD = nullptr;
    float* yF = nullptr;
    qv3::double_complex* yCD = nullptr;
    qv3::float_complex* yCF = nullptr;
    dense.computeDataVectorsParameterized(xD, xF, yD, yF, yCD, yCF, count, monotony);
    EXPECT_EQ(count, n);
    EXPECT_EQ(reinterpret_cast<char*>(yD), dense.getBuffer());
    EXPECT_FALSE(xD || xF || yF || yCD || yCF);
    EXPECT_EQ(monotony, qv3::derivedCurveFunction::monotony_undetermined);

    cCurvePlotVariable untyped;
    untyped.setSize(n, 8);
    untyped.computeDataVectorsParameterized(xD, xF, yD, yF, yCD, yCF, count, monotony);
    EXPECT_EQ(count, 0u);
    EXPECT_FALSE(xD || xF || yD || yF || yCD || yCF);
}

// A copy copies the values, caches and location entries and shares the references;
// initAtConstruction and resetMinMaxInitialized reset only their members.
TEST(CurvePlotVariable, CopiesAndResets)
{
    const cCurvePlotDataType t = type(data_double);
    const cCurvePlotDataType x = type(data_double, unit_second);
    qv3::cFileDbSupport file("/data/run.raw", qv3::fileDbSupport::db_nutmeg_binary_double);
    qv3::cCurvePlotProperties properties;
    cCurvePlotVariable curve(&file, &t, "v(out)");
    curve.setSize(2);
    curve.doubleValues()[1] = 4.0;
    curve.mXAxisType = &x;
    curve.mProperties = &properties;
    curve.mMinMaxValues = {1.0, 4.0};
    curve.mMinMaxIndices = {0, 1};
    curve.mColorizationValues = {0.5};
    curve.mMonotony = qv3::derivedCurveFunction::monotony_none;
    curve.mReferenceCount = 2;
    curve.setDbSize(2);
    curve.addDbEntry(8, 16);
    curve.defineDerivation(qv3::derivedCurveFunction::conversion_magnitude, 3, 1);
    curve.setFlagMustClose(true);

    const cCurvePlotVariable copy(curve);
    EXPECT_EQ(copy.mName, "v(out)");
    EXPECT_EQ(copy.getType(), &t);
    EXPECT_EQ(copy.mXAxisType, &x);
    EXPECT_EQ(copy.mProperties, &properties);
    EXPECT_EQ(copy.mFileDbSupport, &file);
    EXPECT_NE(copy.getBuffer(), curve.getBuffer());
    EXPECT_EQ(copy.doubleValues()[1], 4.0);
    EXPECT_EQ(copy.mMinMaxValues, curve.mMinMaxValues);
    EXPECT_EQ(copy.mMinMaxIndices, curve.mMinMaxIndices);
    EXPECT_EQ(copy.mColorizationValues, curve.mColorizationValues);
    EXPECT_EQ(copy.mReferenceCount, 2);
    EXPECT_EQ(copy.mDbOffsets, curve.mDbOffsets);
    EXPECT_EQ(copy.mDerivationConversion, qv3::derivedCurveFunction::conversion_magnitude);
    EXPECT_EQ(copy.mDerivationSource, 3u);
    EXPECT_EQ(copy.mDerivationComponent, 1u);
    EXPECT_TRUE(copy.checkMustClose());

    curve.defineDerivation(11, 4);
    EXPECT_EQ(curve.mDerivationConversion, qv3::derivedCurveFunction::conversion_struct_member);
    EXPECT_EQ(curve.mDerivationComponent, 0u);

    curve.resetMinMaxInitialized();
    EXPECT_TRUE(curve.mMinMaxValues.empty() && curve.mMinMaxIndices.empty());
    EXPECT_EQ(curve.mMonotony, qv3::derivedCurveFunction::monotony_undetermined);
    EXPECT_EQ(curve.mColorizationValues.size(), 1u);

    curve.initAtConstruction();
    EXPECT_EQ(curve.getType(), nullptr);
    EXPECT_EQ(curve.mXAxisType, nullptr);
    EXPECT_EQ(curve.mDerivationConversion, qv3::derivedCurveFunction::conversion_own_values);
    EXPECT_EQ(curve.mDerivationSource, 0u);
    EXPECT_EQ(curve.mCloseState, 0);
    EXPECT_EQ(curve.mName, "v(out)");
    EXPECT_EQ(curve.mProperties, &properties);
    EXPECT_EQ(curve.getNumberOfValues(), 2u);
}

// Property operations act on the referenced list and do nothing without one.
TEST(CurvePlotVariable, Properties)
{
    cCurvePlotVariable curve;
    curve.clearProperties();
    EXPECT_EQ(curve.findProperty(property_temperature), nullptr);
    qv3::cCurvePlotProperties given;
    given.addProperty(property_temperature, 27.0);
    curve.addProperties(given);

    qv3::cCurvePlotProperties list;
    list.addProperty(property_model, std::string("nmos"));
    curve.mProperties = &list;
    curve.addProperties(given);
    EXPECT_EQ(list.getNbOfProperties(), 1u);
    ASSERT_NE(std::as_const(curve).findProperty(property_temperature), nullptr);
    EXPECT_EQ(curve.findProperty(property_temperature)->mReal, 27.0);
    EXPECT_EQ(curve.findProperty(property_model), nullptr);
    curve.clearProperties();
    EXPECT_EQ(list.getNbOfProperties(), 0u);
}

// A sweep variable adds its direction to the debug summary.
TEST(CurvePlotVariable, SweepVariableSummary)
{
    const cCurvePlotDataType t = type(data_double, unit_second);
    qv3::cCurvePlotSweepVariable sweep(nullptr, &t, "time", -1);
    sweep.setSize(3);
    const qv3::cCurvePlotSweepVariable copy(sweep);
    EXPECT_EQ(copy.mSweepDirection, -1);
    testing::internal::CaptureStdout();
    copy.pInfo();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              " variable name == time\n variable type == " + t.unitStr() +
                  "\n nb of values == 3\n MUST NOT CLOSE\n sweep direction == -1\n");
}

// The comparison record: NaN when new, and the four copies with their NaN rules.
TEST(CurvePlotVariable, ComparisonRecord)
{
    using qv3::cCurvePlotVariableComparison;
    const double nan = std::nan("");
    cCurvePlotVariableComparison source;
    for (unsigned i = 0; i < 8; ++i) {
        source.mReal[i] = 10 + i;
        source.mImag[i] = 20 + i;
    }
    source.mReal[4] = nan;

    cCurvePlotVariableComparison record;
    for (unsigned i = 0; i < 8; ++i)
        EXPECT_TRUE(std::isnan(record.mReal[i]) && std::isnan(record.mImag[i]));
    record.mReal[4] = 99;
    record.copyToReal(source);
    const double afterReal[8] = {10, 11, 12, 13, 99, 15, 16, 17};
    for (unsigned i = 0; i < 8; ++i) {
        EXPECT_EQ(record.mReal[i], afterReal[i]) << i;
        EXPECT_TRUE(std::isnan(record.mImag[i]));
    }

    cCurvePlotVariableComparison imag;
    imag.mReal[0] = 5;
    imag.mReal[4] = 6;
    imag.copyToImag(source);
    EXPECT_EQ(imag.mReal[0], 5);   // not copied
    EXPECT_EQ(imag.mReal[1], 11);  // copied where not NaN
    EXPECT_EQ(imag.mReal[4], 6);   // NaN in the source
    for (unsigned i = 0; i < 8; ++i)
        EXPECT_EQ(imag.mImag[i], 20 + i);

    imag.copyRealToImag(source);
    EXPECT_EQ(imag.mImag[0], 10);
    EXPECT_TRUE(std::isnan(imag.mImag[4]));
    imag.copyRealToImag();
    EXPECT_EQ(imag.mImag[0], 5);
    imag.clear();
    EXPECT_TRUE(std::isnan(imag.mReal[1]) && std::isnan(imag.mImag[1]));
}

}  // namespace curve_plot_variable_test
