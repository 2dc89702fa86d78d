// The container's registry of data types: reuse of equal types, type indices,
// enumerations by prefix and by set, struct types by member pointers, struct members,
// the unit-text rules and the types of parameterized and algebraic result curves.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/post_process_curve_description.h"

namespace curve_plot_data_file_types_test
{

using namespace qv3::curvePlotProperties;
using namespace qv3::curvePlotDataType;
using qv3::cCurvePlotDataFile;
using qv3::cCurvePlotDataType;

// Equal requests share one stored type; its type index is its position in the table.
TEST(CurvePlotDataFileTypes, OnePointerForEqualArguments)
{
    cCurvePlotDataFile container;
    cCurvePlotDataType* volts = container.addType("V(out)", data_double, unit_volt);
    EXPECT_EQ(container.addType("V(out)", data_double, unit_volt), volts);
    // The name does not tell types of a defined unit apart.
    EXPECT_EQ(container.addType("V(in)", data_double, unit_volt), volts);
    cCurvePlotDataType* amps = container.addType("I(r1)", data_double, unit_ampere);
    cCurvePlotDataType* floats = container.addType("V(out)", data_float, unit_volt);
    cCurvePlotDataType* bus =
        container.addType("bus", data_sparse_logic_vector, unit_logic_state, 8u);
    EXPECT_EQ(container.addType("bus", data_sparse_logic_vector, unit_logic_state, 8u), bus);
    EXPECT_NE(container.addType("bus", data_sparse_logic_vector, unit_logic_state, 4u), bus);
    // Own unit texts tell types apart.
    cCurvePlotDataType* apples = container.addType("apples", data_double, unit_undefined_text);
    EXPECT_NE(container.addType("pears", data_double, unit_undefined_text), apples);
    EXPECT_EQ(container.addType("apples", data_double, unit_undefined_text), apples);

    ASSERT_EQ(container.mDataTypeTable.size(), 7u);
    const std::vector<cCurvePlotDataType*> order = {volts, amps, floats, bus};
    for (unsigned i = 0; i < order.size(); ++i) {
        EXPECT_EQ(order[i]->mTypeIndex, static_cast<int>(i));
        EXPECT_EQ(container.getTypeFromTypeIndex(i), order[i]);
    }
    EXPECT_EQ(container.getTypeFromTypeIndex(7), nullptr);

    cCurvePlotDataType* seconds = container.addType();
    EXPECT_EQ(container.addType(), seconds);
    EXPECT_EQ(seconds->mDataType, data_double);
    EXPECT_EQ(seconds->mUnit, unit_second);
    EXPECT_EQ(seconds->mStringUnit, "");

    const struct
    {
        bool complex;
        bool single;
        data_type code;
    } flags[] = {{true, true, data_float_complex},
                 {true, false, data_double_complex},
                 {false, true, data_float},
                 {false, false, data_double}};
    for (const auto& f : flags) {
        cCurvePlotDataType* type = container.addType("v", f.complex, f.single, unit_volt);
        EXPECT_EQ(type->mDataType, f.code);
        EXPECT_EQ(container.addType("w", f.complex, f.single, unit_volt), type);
    }
    EXPECT_EQ(container.addType("v", false, true, unit_volt), floats);

    EXPECT_EQ(container.addComplexType(*volts)->mDataType, data_double_complex);
    EXPECT_EQ(container.addRealType(*container.addComplexType(*volts)), volts);

    container.clear();
    EXPECT_TRUE(container.mDataTypeTable.empty());
    EXPECT_EQ(container.addType("V(out)", data_double, unit_volt)->mTypeIndex, 0);
}

// Enumerated types: from a list, a stored type whose values begin with the list is
// used; from a set, a stored type that can take the set, extended where needed.
TEST(CurvePlotDataFileTypes, EnumerationReuse)
{
    cCurvePlotDataFile container;
    using cList = std::vector<std::string>;
    cCurvePlotDataType* abc =
        container.addType("state", data_discrete, unit_no_unit, cList{"idle", "busy", "done"});
    EXPECT_EQ(abc->mVectorWidth, 1u);
    EXPECT_EQ(container.addType("state", data_discrete, unit_no_unit, cList{"idle", "busy"}), abc);
    EXPECT_EQ(container.addType("state", data_discrete, unit_no_unit, cList{}), abc);
    cCurvePlotDataType* ba =
        container.addType("state", data_discrete, unit_no_unit, cList{"busy", "idle"});
    EXPECT_NE(ba, abc);
    EXPECT_NE(container.addType("mode", data_discrete, unit_no_unit, cList{"idle"}), abc);
    EXPECT_NE(container.addType("state", data_parameterized_discrete, unit_no_unit, cList{"idle"}),
              abc);
    EXPECT_EQ(abc->mEnumValues.size(), 3u);

    using cSet = std::set<std::string>;
    cCurvePlotDataType* colours =
        container.addType("colour", data_discrete, unit_no_unit, cSet{"blue", "red"});
    EXPECT_EQ(container.addType("colour", data_discrete, unit_no_unit, cSet{"red"}), colours);
    // Two of three known: the stored type takes the third.
    EXPECT_EQ(
        container.addType("colour", data_discrete, unit_no_unit, cSet{"blue", "green", "red"}),
        colours);
    EXPECT_EQ(colours->mEnumValues, (cList{"blue", "red", "green"}));
    const std::size_t stored = container.mDataTypeTable.size();
    cCurvePlotDataType* other =
        container.addType("colour", data_discrete, unit_no_unit, cSet{"cyan", "magenta", "pink"});
    EXPECT_NE(other, colours);
    EXPECT_EQ(container.mDataTypeTable.size(), stored + 1);
    EXPECT_EQ(colours->mEnumValues.size(), 3u);
}

// Struct types are one stored type per list of member pointers, whatever was stored
// before; struct members also differ by field name and description.
TEST(CurvePlotDataFileTypes, StructMembersByPointer)
{
    using cMembers = std::vector<cCurvePlotDataType*>;
    cCurvePlotDataFile container;
    cCurvePlotDataType* x =
        container.addStructMemberType("x", "position", data_double, unit_meter, "along x");
    EXPECT_EQ(x->mFieldName, "x");
    EXPECT_EQ(x->mDescription, "along x");
    EXPECT_EQ(container.addStructMemberType("x", "position", data_double, unit_meter, "along x"),
              x);
    cCurvePlotDataType* y =
        container.addStructMemberType("y", "position", data_double, unit_meter, "along x");
    cCurvePlotDataType* described =
        container.addStructMemberType("x", "position", data_double, unit_meter, "other");
    EXPECT_NE(y, x);
    EXPECT_NE(described, x);
    EXPECT_NE(described, y);

    cCurvePlotDataType* xy =
        container.addType("point", data_struct_scalar_double, unit_no_unit, cMembers{x, y});
    cCurvePlotDataType* yx =
        container.addType("point", data_struct_scalar_double, unit_no_unit, cMembers{y, x});
    cCurvePlotDataType* xd =
        container.addType("point", data_struct_scalar_double, unit_no_unit, cMembers{x, described});
    EXPECT_NE(yx, xy);
    EXPECT_NE(xd, xy);
    EXPECT_EQ(
        container.addType("point", data_struct_scalar_double, unit_no_unit, cMembers{x, described}),
        xd);
    EXPECT_EQ(container.addType("point", data_struct_scalar_double, unit_no_unit, cMembers{y, x}),
              yx);
    EXPECT_EQ(container.addType("point", data_struct_scalar_double, unit_no_unit, cMembers{x, y}),
              xy);
    EXPECT_EQ(xy->mSubTypes, (std::vector<cCurvePlotDataType*>{x, y}));
    EXPECT_EQ(xy->getDataSize(), 16u);
}

// A recognised unit text only chooses the unit; an unknown one becomes the type's own
// unit text in place of the curve name; without one the curve name is used.
TEST(CurvePlotDataFileTypes, UnitTextRules)
{
    cCurvePlotDataFile container;
    const struct
    {
        const char* name;
        const char* unitText;
        dataUnit unit;
        const char* ownText;  // null: not compared
    } cases[] = {
        {"signal", "V", unit_volt, nullptr},
        {"signal", "Hz", unit_herz, nullptr},
        {"signal", "furlong", unit_undefined, "furlong"},
        {"wiggle(signal)", "", unit_undefined, "wiggle"},
        {"signal", "", unit_undefined, "signal"},
    };
    for (const auto& c : cases) {
        cCurvePlotDataType* type = container.addType(c.name, data_double, std::string(c.unitText));
        EXPECT_EQ(type->mUnit, c.unit) << c.name << " " << c.unitText;
        if (c.ownText != nullptr) {
            EXPECT_EQ(type->mStringUnit, c.ownText) << c.name << " " << c.unitText;
        }
        EXPECT_EQ(type->mVectorWidth, 0u);
    }
    EXPECT_EQ(container.addType("signal", data_constant_size_string, std::string("furlong"), 12u)
                  ->mVectorWidth,
              12u);
    // The same unknown text always gives the same type.
    EXPECT_EQ(container.addType("signal1", data_double, std::string("furlong")),
              container.addType("signal2", data_double, std::string("furlong")));

    // Complex and single-precision forms: the unit text, then the name, then a guess.
    EXPECT_EQ(container.addType("x", true, false, std::string("V"))->mUnit, unit_volt);
    EXPECT_EQ(container.addType("x", false, false, std::string("s"))->mUnit, unit_second);
    cCurvePlotDataType* guessed = container.addType("V(out)", false, true, std::string(""));
    EXPECT_EQ(guessed->mUnit, unit_volt);
    EXPECT_EQ(guessed->mDataType, data_float);
}

// Result curves get the parameterized or algebraic y type and a double x type.
TEST(CurvePlotDataFileTypes, ResultCurveTypes)
{
    cCurvePlotDataFile container;
    const struct
    {
        bool algebraic;
        bool complex;
        bool forceReal;
        data_type code;
    } cases[] = {
        {false, true, false, data_parameterized_double_complex},
        {false, true, true, data_parameterized_double},
        {false, false, false, data_parameterized_double},
        {true, true, false, data_double_complex_algebraic},
        {true, false, false, data_double_algebraic},
    };
    for (const auto& c : cases) {
        qv3::cCurvePlotVariable curve(nullptr, nullptr, "result");
        if (c.algebraic)
            container.initWithCorrespondingAlgebraicTypes(curve, "time", unit_second, "gain",
                                                          unit_db, c.complex);
        else
            container.initWithCorrespondingParameterizedTypes(curve, "time", unit_second, "gain",
                                                              unit_db, c.complex, c.forceReal);
        ASSERT_NE(curve.mDataType, nullptr);
        EXPECT_EQ(curve.mDataType->mDataType, c.code);
        EXPECT_EQ(curve.mDataType->mUnit, unit_db);
        EXPECT_EQ(curve.mDataType, container.getTypeFromTypeIndex(curve.getTypeIndex()));
        ASSERT_NE(curve.mXAxisType, nullptr);
        EXPECT_EQ(curve.mXAxisType->mDataType, data_double);
        EXPECT_EQ(curve.mXAxisType->mUnit, unit_second);
    }
}

// Result curves typed after a curve reference: names, units and complexity of its y type and
// x-axis type (a type of a defined unit keeps no name); the force flags; a reference without
// types; one stored type per request.
TEST(CurvePlotDataFileTypes, ResultCurveTypesFromReference)
{
    using qv3::cPostProcessCurveDescription;
    cCurvePlotDataFile container;
    qv3::cCurvePlotDataSection* section = container.addDataSection("data", "/nonexistent/d.csv");
    section->mSweepVariables.emplace_back(
        nullptr, container.addType("time", data_double, unit_second), "time", 0);
    const unsigned complexCurve =
        section->addVariable(container.addType("gain", data_double_complex, unit_db), "g");
    const unsigned realCurve =
        section->addVariable(container.addType("laps", data_double, unit_undefined_text), "r");
    const unsigned ownX =
        section->addVariable(container.addType("v", data_parameterized_double, unit_volt), "p");
    section->mVariables[ownX].mXAxisType =
        container.addType("lap", data_double, unit_undefined_text);
    qv3::cCurvePlotDataSection* bare = container.addDataSection("bare", "/nonexistent/b.csv");
    const unsigned untyped = bare->addVariable(nullptr, "u");

    const cPostProcessCurveDescription complexValues(section, complexCurve);
    const cPostProcessCurveDescription realValues(section, realCurve);
    const cPostProcessCurveDescription ownXType(section, ownX);
    const cPostProcessCurveDescription noTypes(bare, untyped);
    const cPostProcessCurveDescription unresolved;
    const auto p32 = data_parameterized_double_complex;
    const auto p30 = data_parameterized_double;
    const auto a49 = data_double_complex_algebraic;
    const auto a48 = data_double_algebraic;
    const struct
    {
        const char* what;
        const cPostProcessCurveDescription* reference;
        bool forceReal, forceComplex;
        data_type parameterized, algebraic;
        const char* yName;
        dataUnit yUnit;
        const char* xName;
        dataUnit xUnit;
    } cases[] = {
        {"complex", &complexValues, false, false, p32, a49, "", unit_db, "", unit_second},
        {"complex, force real", &complexValues, true, false, p30, a48, "", unit_db, "",
         unit_second},
        {"both forced", &complexValues, true, true, p30, a49, "", unit_db, "", unit_second},
        {"real", &realValues, false, false, p30, a48, "laps", unit_undefined_text, "", unit_second},
        {"force complex", &realValues, false, true, p32, a49, "laps", unit_undefined_text, "",
         unit_second},
        {"own x type", &ownXType, false, false, p30, a48, "", unit_volt, "lap",
         unit_undefined_text},
        {"no types", &noTypes, false, false, p30, a48, "", unit_no_unit, "", unit_no_unit},
        {"unresolved", &unresolved, false, true, p32, a49, "", unit_no_unit, "", unit_no_unit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool algebraic : {false, true}) {
            qv3::cCurvePlotVariable first(nullptr, nullptr, "result");
            qv3::cCurvePlotVariable second(nullptr, nullptr, "again");
            const auto init = [&](qv3::cCurvePlotVariable& curve) {
                if (algebraic)
                    container.initWithCorrespondingAlgebraicTypes(curve, *c.reference, c.forceReal,
                                                                  c.forceComplex);
                else
                    container.initWithCorrespondingParameterizedTypes(curve, *c.reference,
                                                                      c.forceReal, c.forceComplex);
            };
            init(first);
            const std::size_t stored = container.mDataTypeTable.size();
            init(second);
            EXPECT_EQ(container.mDataTypeTable.size(), stored);
            ASSERT_NE(first.mDataType, nullptr);
            ASSERT_NE(first.mXAxisType, nullptr);
            EXPECT_EQ(second.mDataType, first.mDataType);
            EXPECT_EQ(second.mXAxisType, first.mXAxisType);
            EXPECT_EQ(first.mDataType->mDataType, algebraic ? c.algebraic : c.parameterized);
            EXPECT_EQ(first.mDataType->mStringUnit, c.yName);
            EXPECT_EQ(first.mDataType->mUnit, c.yUnit);
            EXPECT_EQ(first.mXAxisType->mDataType, data_double);
            EXPECT_EQ(first.mXAxisType->mStringUnit, c.xName);
            EXPECT_EQ(first.mXAxisType->mUnit, c.xUnit);
        }
    }

    // Retyping the curve the reference names reads the reference's types first.
    const cPostProcessCurveDescription self(section, complexCurve);
    container.initWithCorrespondingParameterizedTypes(section->mVariables[complexCurve], self,
                                                      false, false);
    EXPECT_EQ(section->mVariables[complexCurve].mDataType->mDataType,
              data_parameterized_double_complex);
    EXPECT_EQ(section->mVariables[complexCurve].mDataType->mUnit, unit_db);
    EXPECT_EQ(section->mVariables[complexCurve].mXAxisType->mUnit, unit_second);
}

}  // namespace curve_plot_data_file_types_test
