// The PWF curve writer: data format, unit and property mappings; a whole container read back
// through the PWF database (every value exact, shared types, a derived curve, properties, a
// sweep matrix in odometer order), value by value and in runs; curves it cannot pass; and
// its output files (direct, through a temporary file, failures, links).
#include "wave_parser/writers/curve_file_exporter_pwf.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/logging/qv_string_logger.h"
#include "../support/export_grid_test_support.h"
#include "support/temporary_directory.h"
#include "wave_parser/writers/curve_file_exporter_common_options.h"

namespace curve_file_exporter_pwf_test
{

using namespace qv3::curvePlotProperties;
using exportGridTest::cGridCurves;
using qv3::cCurveFileExporterCommonOptions;
using qv3::cCurveFileExporterPWF;
using qv3::cCurvePlotDataSection;
using qv3::cQvPWFDataBase;
using qvtest::cTemporaryDirectory;

namespace
{

using unit = qv3::curvePlotDataType::dataUnit;

std::size_t count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A curve's values as the database hands them out: reals, complex pairs (re, im), x values
// and texts.
struct cRead
{
    std::string name;
    pwf_data_format_type format = pwf_format_not_given;
    pwf_type_unit_type unit = pwf_unit_none;
    std::string unitName;
    std::uint64_t typeIndex = 0;
    bool sweep = false;
    std::uint32_t expressionKind = 0;
    std::int64_t expressionSource = 0;
    std::vector<double> y;
    std::vector<double> x;
    std::vector<std::string> texts;
};

cRead readCurve(cQvPWFDataBase& db, std::uint64_t section, std::uint64_t curve)
{
    cRead read;
    pwf_curve_type record;
    EXPECT_EQ(db.getCurve(section, curve, record), pwf_ok);
    read.name = record.mName != nullptr ? record.mName : "";
    read.typeIndex = static_cast<std::uint64_t>(record.mTypeIndex);
    read.sweep = record.mFlagSweepVariable != 0;
    read.expressionKind = record.mExpression.mKind;
    read.expressionSource = record.mExpression.mIntegerOperand;
    pwf_variable_type_type type;
    EXPECT_EQ(db.getType(read.typeIndex, type), pwf_ok);
    read.format = type.mDataFormat;
    read.unit = type.mUnit;
    read.unitName = type.mUnitName != nullptr ? type.mUnitName : "";
    if (read.expressionKind != 0)
        return read;
    pwf_data_value_type values;
    if (db.getCurveValues(section, curve, values) != pwf_ok)
        return read;
    const std::uint64_t n = values.mNbOfValues;
    const std::uint64_t parts = pwf_1::pwf_check_data_format_is_complex(read.format) ? 2 : 1;
    for (std::uint64_t i = 0; i < n; ++i) {
        if (values.mStringVector != nullptr)
            read.texts.emplace_back(values.mStringVector[i]);
        for (std::uint64_t p = 0; p < parts; ++p) {
            if (values.mDoubleYVector != nullptr)
                read.y.push_back(values.mDoubleYVector[i * parts + p]);
            else if (values.mFloatYVector != nullptr)
                read.y.push_back(values.mFloatYVector[i * parts + p]);
        }
        if (values.mDoubleXVector != nullptr)
            read.x.push_back(values.mDoubleXVector[i]);
        else if (values.mFloatXVector != nullptr)
            read.x.push_back(values.mFloatXVector[i]);
    }
    return read;
}

// "code name text double" of every property of a curve or (curve -1) a section.
std::vector<std::string> readProperties(cQvPWFDataBase& db, std::uint64_t section,
                                        std::int64_t curve)
{
    std::vector<std::string> result;
    for (std::uint64_t i = 0;; ++i) {
        pwf_property_type property;
        const pwf_return_code_type code =
            curve < 0
                ? db.getSectionProperty(section, i, property)
                : db.getCurveProperty(section, static_cast<std::uint64_t>(curve), i, property);
        if (code != pwf_ok)
            return result;
        std::string line = std::to_string(property.mCode) + "|" +
                           (property.mName != nullptr ? property.mName : "") + "|" +
                           (property.mStringValue != nullptr ? property.mStringValue : "") + "|";
        if (!pwf_1::pwf_check_double_is_unset(property.mDoubleValue))
            line += std::to_string(property.mDoubleValue);
        result.push_back(line);
    }
}

// A parameterized double-complex curve (code 32): x values, then (re, im) pairs.
unsigned addParameterizedComplex(cGridCurves& curves, cCurvePlotDataSection& s,
                                 const std::string& name, const std::vector<double>& x,
                                 const std::vector<qv3::double_complex>& y)
{
    std::vector<double> values = x;
    for (const qv3::double_complex& z : y) {
        values.push_back(z.real());
        values.push_back(z.imag());
    }
    const unsigned index = s.addVariable(curves.type(data_parameterized_double_complex), name);
    qv3::cCurvePlotVariable& curve = s.mVariables[index];
    curve.mXAxisType = curves.type(data_double, qv3::curvePlotDataType::unit_second, 0, "time");
    qvtest::setValues(curve, values, x.size());
    return index;
}

// Section "a": x, then curves 0 v(out) (double), 1 f (float), 2 s (texts), 3 p
// (parameterized double), 4 z (complex), 5 im(z) (derived: imaginary part of 4), 6 pc
// (parameterized complex), 7 w (double, the type of v(out)); section properties of every
// kind the writer maps and curve properties. Section "b": a sweep matrix of 2 x 3 values.
struct cContainer
{
    cContainer()
    {
        a = curves.section("a");
        curves.addSweep(*a, "time", std::vector<double>{0, 1e-9, 2e-9, 3.5e-9});
        const qv3::cCurvePlotDataType* real = curves.type(data_double);
        curves.addCurve(*a, "v(out)", real, std::vector<double>{1.0 / 3, -2.5e-300, 7e300, 0});
        curves.addCurve(*a, "f", curves.type(data_float, qv3::curvePlotDataType::unit_ampere),
                        std::vector<float>{0.1f, -3e-38f, 1e38f, 2});
        const unsigned texts = a->addVariable(
            curves.type(data_string, qv3::curvePlotDataType::unit_no_unit, 0, "label"), "s");
        for (const char* text : {"one", "", "three, with blanks", "4"})
            a->mVariables[texts].pushBackStringValue(text);
        curves.addParameterized(*a, "p", {0.5, 1.5, 2.5}, {10, 20, 30});
        curves.addCurve(*a, "z", curves.type(data_double_complex),
                        std::vector<qv3::double_complex>{{1, -1}, {2, -2}, {3.25, 1e-9}, {0, 5}});
        const unsigned derived = a->addVariable(real, "im(z)");
        a->mVariables[derived].defineDerivation(qv3::derivedCurveFunction::conversion_imaginary, 4,
                                                0);
        addParameterizedComplex(curves, *a, "pc", {1, 2}, {{1, 2}, {3, 4}});
        curves.addCurve(*a, "w", real, std::vector<double>{5, 6, 7, 8});

        a->mStepIndex = 2;
        a->mAlterIndex = 3;
        a->pushBackStepParameter("vdd", 1.8);
        a->mProperties.addProperty(property_temperature, 27.0);
        a->mProperties.addProperty("gain", 1.0, 2.0);
        a->mProperties.addProperty(property_x_name, std::string("time"));
        a->mProperties.addProperty(property_scale, 1e-3);
        qv3::cCurvePlotProperties curveProperties;
        curveProperties.addProperty(property_temperature, 85.0);
        curveProperties.addProperty("gain", std::string("high"));
        curveProperties.addProperty("Title", std::string("first"), 2.5);
        a->addCurveProperties(0, curveProperties);

        b = curves.section("b");
        curves.addSweep(*b, "vdd", std::vector<double>{1, 2}, data_double,
                        qv3::curvePlotDataType::unit_volt);
        curves.addSweep(*b, "time", std::vector<double>{0, 1, 2});
        curves.addCurve(*b, "g", curves.type(data_double_sweep_matrix),
                        std::vector<double>{11, 12, 13, 21, 22, 23});
    }

    cGridCurves curves;
    cCurvePlotDataSection* a = nullptr;
    cCurvePlotDataSection* b = nullptr;
};

}  // namespace

// Data formats by data type and the two precision options; units; property names.
TEST(CurveFileExporterPWF, Mappings)
{
    struct cCase
    {
        data_type code;
        pwf_data_format_type normal;
        pwf_data_format_type floatsAsFloats;   // mDoublePrecision false
        pwf_data_format_type doublesAsFloats;  // mSinglePrecision true
    };
    const std::vector<cCase> cases{
        {data_string, pwf_format_string, pwf_format_string, pwf_format_string},
        {data_uint32_string_sweep_matrix, pwf_format_string, pwf_format_string, pwf_format_string},
        {data_constant_size_string_sweep_matrix, pwf_format_string, pwf_format_string,
         pwf_format_string},
        {data_uint_8, pwf_format_uint8, pwf_format_uint8, pwf_format_uint8},
        {data_uint_64, pwf_format_uint64, pwf_format_uint64, pwf_format_uint64},
        {data_float, pwf_format_double, pwf_format_float, pwf_format_double},
        {data_float_sweep_matrix, pwf_format_double, pwf_format_float, pwf_format_double},
        {data_double, pwf_format_double, pwf_format_double, pwf_format_float},
        {data_double_sweep_matrix, pwf_format_double, pwf_format_double, pwf_format_float},
        {data_float_complex, pwf_format_double_complex, pwf_format_float_complex,
         pwf_format_double_complex},
        {data_double_complex_sweep_matrix, pwf_format_double_complex, pwf_format_double_complex,
         pwf_format_float_complex},
        {data_parameterized_float, pwf_format_double_parameterized_double,
         pwf_format_float_parameterized_float, pwf_format_double_parameterized_double},
        {data_parameterized_double, pwf_format_double_parameterized_double,
         pwf_format_double_parameterized_double, pwf_format_float_parameterized_float},
        {data_parameterized_float_complex, pwf_format_double_parameterized_double_complex,
         pwf_format_float_parameterized_float_complex,
         pwf_format_double_parameterized_double_complex},
        {data_parameterized_double_complex, pwf_format_double_parameterized_double_complex,
         pwf_format_double_parameterized_double_complex,
         pwf_format_float_parameterized_float_complex},
        {data_interleaved_sparse_logic, pwf_format_fixed_length_text, pwf_format_fixed_length_text,
         pwf_format_fixed_length_text},
        {data_interleaved_sparse_logic_with_strength, pwf_format_fixed_length_text,
         pwf_format_fixed_length_text, pwf_format_fixed_length_text},
        {data_struct_scalar, pwf_format_not_given, pwf_format_not_given, pwf_format_not_given},
        {data_int_32, pwf_format_not_given, pwf_format_not_given, pwf_format_not_given},
        {data_sparse_logic, pwf_format_not_given, pwf_format_not_given, pwf_format_not_given},
    };
    cCurveFileExporterCommonOptions normal;
    cCurveFileExporterCommonOptions floatsAsFloats;
    floatsAsFloats.mDoublePrecision = false;
    cCurveFileExporterCommonOptions doublesAsFloats;
    doublesAsFloats.mSinglePrecision = true;
    for (const cCase& c : cases) {
        const qv3::cCurvePlotDataType type("t", c.code, qv3::curvePlotDataType::unit_volt);
        EXPECT_EQ(cCurveFileExporterPWF::getPwfDataFormat(type, normal), c.normal) << c.code;
        EXPECT_EQ(cCurveFileExporterPWF::getPwfDataFormat(type, floatsAsFloats), c.floatsAsFloats)
            << c.code;
        EXPECT_EQ(cCurveFileExporterPWF::getPwfDataFormat(type, doublesAsFloats), c.doublesAsFloats)
            << c.code;
    }

    struct cUnit
    {
        unit curveUnit;
        pwf_type_unit_type pwfUnit;
    };
    using namespace qv3::curvePlotDataType;
    for (const cUnit& u : std::vector<cUnit>{{unit_second, pwf_unit_s},
                                             {unit_volt, pwf_unit_v},
                                             {unit_ampere, pwf_unit_i},
                                             {unit_herz, pwf_unit_hz},
                                             {unit_volt_db, pwf_unit_vdb},
                                             {unit_ampere_db, pwf_unit_idb},
                                             {unit_volt_magnitude, pwf_unit_vm},
                                             {unit_ampere_magnitude, pwf_unit_im},
                                             {unit_volt_phase, pwf_unit_vp},
                                             {unit_ampere_phase, pwf_unit_ip},
                                             {unit_volt_real, pwf_unit_vr},
                                             {unit_ampere_real, pwf_unit_ir},
                                             {unit_volt_imaginary, pwf_unit_vi},
                                             {unit_ampere_imaginary, pwf_unit_ii},
                                             {unit_logic_state, pwf_unit_logic},
                                             {unit_logic_state_56, pwf_unit_logic},
                                             {unit_degree, pwf_unit_named},
                                             {unit_no_unit, pwf_unit_named}}) {
        qv3::cCurvePlotDataType type("t", data_double, u.curveUnit);
        type.mUnit = u.curveUnit;
        EXPECT_EQ(cCurveFileExporterPWF::getPwfUnit(type), u.pwfUnit) << u.curveUnit;
    }

    struct cName
    {
        const char* name;
        pwf_property_code_type code;
    };
    for (const cName& n : std::vector<cName>{{"Temperature", pwf_property_temperature},
                                             {"PWF Version", pwf_property_pwf_version},
                                             {"run index", pwf_property_run_index},
                                             {"Analysis Name", pwf_property_analysis_name},
                                             {"title", pwf_property_title},
                                             {"", pwf_property_own_name},
                                             {"gain", pwf_property_undefined},
                                             {"temperature ", pwf_property_undefined}})
        EXPECT_EQ(cCurveFileExporterPWF::stringToPropertyType(n.name), n.code) << n.name;
}

// Section properties by kind: codes, own names, and values as double, "(re,im)" text,
// integer as double, or text.
TEST(CurveFileExporterPWF, SectionPropertyRecords)
{
    using qv3::curvePlotProperties::cProperty;
    struct cCase
    {
        cProperty property;
        pwf_property_code_type code;
        const char* name;  // null: none
        const char* text;  // null: none
        double value;      // unset marker: none
    };
    const double unset = pwf_unset_double_value;
    const std::vector<cCase> cases{
        {cProperty(), pwf_property_undefined, nullptr, nullptr, unset},
        {cProperty(property_run_parameter, "vdd", 1.8), pwf_property_run_parameter, nullptr,
         nullptr, 1.8},
        {cProperty(property_run_index, 4LL), pwf_property_run_index, nullptr, nullptr, 4.0},
        {cProperty(property_temperature, 27.0), pwf_property_temperature, nullptr, nullptr, 27.0},
        {cProperty(property_file_name, std::string("/x.raw")), pwf_property_file_name, nullptr,
         "/x.raw", unset},
        {cProperty(property_analysis_type, std::string("tran")), pwf_property_analysis_type,
         nullptr, "tran", unset},
        {cProperty(property_analysis_name, std::string("t1")), pwf_property_analysis_name, nullptr,
         "t1", unset},
        {cProperty("gain", 1.0, 2.0), pwf_property_own_name, "gain", "(1,2)", unset},
        {cProperty(property_alter_index, 3LL), pwf_property_own_name, "Alter Index", nullptr, 3.0},
        {cProperty(property_x_start, 0.5), pwf_property_own_name, "X Start", nullptr, 0.5},
        {cProperty(property_x_step, 0.25), pwf_property_own_name, "X Step", nullptr, 0.25},
        {cProperty(property_scale, 1e-3), pwf_property_own_name, "Scale", nullptr, 1e-3},
        {cProperty(property_x_name, std::string("time")), pwf_property_undefined, nullptr, "time",
         unset},
        {cProperty(property_color, std::string("red")), pwf_property_undefined, nullptr, "red",
         unset},
        {cProperty(property_temperature, 1.0 / 3, -2.5e-7), pwf_property_temperature, nullptr,
         "(0.333333,-2.5e-07)", unset},
    };
    cCurveFileExporterPWF writer;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const cCase& c = cases[i];
        pwf_property_type record;
        writer.convertProperty(record, c.property);
        EXPECT_EQ(record.mCode, c.code) << i;
        EXPECT_EQ(record.mName == nullptr ? std::string("-") : std::string(record.mName),
                  c.name == nullptr ? std::string("-") : std::string(c.name))
            << i;
        EXPECT_EQ(record.mStringValue == nullptr ? std::string("-")
                                                 : std::string(record.mStringValue),
                  c.text == nullptr ? std::string("-") : std::string(c.text))
            << i;
        EXPECT_EQ(record.mDoubleValue, c.value) << i;
    }
}

// A whole container read back by the database, value by value (a pause between values)
// and in runs: every value exact, types shared by curves of one data type, the derived
// curve as expression kind 3 on source 5, properties, and the sweep matrix of 2 x 3 values
// in the order the odometer gives them (the last sweep fastest).
TEST(CurveFileExporterPWF, ContainerReadBack)
{
    for (const std::uint32_t pause : {0u, 1u}) {
        cContainer container;
        cTemporaryDirectory folder;
        cCurveFileExporterCommonOptions options;
        options.mFileName = folder / "all.pwf";
        options.mWaitValuesUs = pause;
        cCurveFileExporterPWF writer;
        ASSERT_EQ(writer.exportAll(container.curves.container, options), qv3::returnCode::ok);
        EXPECT_EQ(writer.outputName(), "");

        cQvPWFDataBase db;
        ASSERT_EQ(db.openFileRead(options.mFileName), pwf_ok);
        ASSERT_EQ(db.getNumberOfSections(), 2u);
        ASSERT_EQ(db.getNumberOfSweepCurves(0), 1u);
        ASSERT_EQ(db.getNumberOfCurves(0), 9u);
        std::vector<cRead> curves;
        for (std::uint64_t c = 0; c < 9; ++c)
            curves.push_back(readCurve(db, 0, c));

        EXPECT_EQ(curves[0].name, "time");
        EXPECT_TRUE(curves[0].sweep);
        EXPECT_EQ(curves[0].unit, pwf_unit_s);
        EXPECT_EQ(curves[0].y, (std::vector<double>{0, 1e-9, 2e-9, 3.5e-9}));
        EXPECT_EQ(curves[1].name, "v(out)");
        EXPECT_FALSE(curves[1].sweep);
        EXPECT_EQ(curves[1].format, pwf_format_double);
        EXPECT_EQ(curves[1].unit, pwf_unit_v);
        EXPECT_EQ(curves[1].y, (std::vector<double>{1.0 / 3, -2.5e-300, 7e300, 0}));
        // Single precision written as double: the floats' exact values.
        EXPECT_EQ(curves[2].format, pwf_format_double);
        EXPECT_EQ(curves[2].unit, pwf_unit_i);
        EXPECT_EQ(curves[2].y, (std::vector<double>{0.1f, -3e-38f, 1e38f, 2}));
        EXPECT_EQ(curves[3].format, pwf_format_string);
        EXPECT_EQ(curves[3].unit, pwf_unit_named);
        EXPECT_EQ(curves[3].unitName, container.a->mVariables[2].getType()->getUnitTypeOrName());
        EXPECT_EQ(curves[3].texts,
                  (std::vector<std::string>{"one", "", "three, with blanks", "4"}));
        EXPECT_EQ(curves[4].format, pwf_format_double_parameterized_double);
        EXPECT_EQ(curves[4].x, (std::vector<double>{0.5, 1.5, 2.5}));
        EXPECT_EQ(curves[4].y, (std::vector<double>{10, 20, 30}));
        EXPECT_EQ(curves[5].format, pwf_format_double_complex);
        EXPECT_EQ(curves[5].y, (std::vector<double>{1, -1, 2, -2, 3.25, 1e-9, 0, 5}));
        EXPECT_EQ(curves[6].name, "im(z)");
        EXPECT_EQ(curves[6].expressionKind, 3u);
        EXPECT_EQ(curves[6].expressionSource, 5);
        EXPECT_EQ(curves[7].format, pwf_format_double_parameterized_double_complex);
        EXPECT_EQ(curves[7].x, (std::vector<double>{1, 2}));
        EXPECT_EQ(curves[7].y, (std::vector<double>{1, 2, 3, 4}));
        EXPECT_EQ(curves[8].name, "w");
        EXPECT_EQ(curves[8].y, (std::vector<double>{5, 6, 7, 8}));
        // One data type, one PWF type; the derived curve's type too.
        EXPECT_EQ(curves[8].typeIndex, curves[1].typeIndex);
        EXPECT_EQ(curves[6].typeIndex, curves[1].typeIndex);
        EXPECT_NE(curves[2].typeIndex, curves[1].typeIndex);

        const std::string path = container.a->fileName();
        EXPECT_EQ(
            readProperties(db, 0, -1),
            (std::vector<std::string>{"9|file name|" + path + "|", "15|analysis name|a|",
                                      "2|Alter Index||3.000000", "14|run index||2.000000",
                                      "13|run parameter||1.800000", "11|temperature||27.000000",
                                      "2|gain|(1,2)|", "0||time|", "2|Scale||0.001000"}));
        EXPECT_EQ(readProperties(db, 0, 1),
                  (std::vector<std::string>{"11|temperature||85.000000", "2|gain|high|",
                                            "12|title|first|2.500000"}));
        EXPECT_TRUE(readProperties(db, 0, 0).empty());

        ASSERT_EQ(db.getNumberOfSweepCurves(1), 2u);
        ASSERT_EQ(db.getNumberOfCurves(1), 3u);
        const cRead matrix = readCurve(db, 1, 2);
        EXPECT_EQ(matrix.name, "g");
        EXPECT_EQ(matrix.y, (std::vector<double>{11, 12, 13, 21, 22, 23}));
        EXPECT_EQ(readCurve(db, 1, 0).y, (std::vector<double>{1, 2}));
        EXPECT_EQ(readCurve(db, 1, 1).y, (std::vector<double>{0, 1, 2}));
    }
}

// The precision options: floats kept as floats, doubles stored as floats (their rounded
// values); a second writer creates its types in its own file again.
TEST(CurveFileExporterPWF, PrecisionAndTypesPerFile)
{
    cGridCurves curves;
    cCurvePlotDataSection* s = curves.section("s");
    curves.addSweep(*s, "time", std::vector<double>{0, 1});
    curves.addCurve(*s, "d", curves.type(data_double), std::vector<double>{0.1, 1.0 / 3});
    curves.addCurve(*s, "f", curves.type(data_float), std::vector<float>{0.1f, 2.5f});
    cTemporaryDirectory folder;
    cCurveFileExporterCommonOptions options;
    options.mFileName = folder / "single.pwf";
    options.mSinglePrecision = true;
    options.mDoublePrecision = false;
    cCurveFileExporterPWF writer;
    ASSERT_EQ(writer.exportAll(curves.container, options), qv3::returnCode::ok);
    cQvPWFDataBase db;
    ASSERT_EQ(db.openFileRead(options.mFileName), pwf_ok);
    const cRead d = readCurve(db, 0, 1);
    const cRead f = readCurve(db, 0, 2);
    EXPECT_EQ(d.format, pwf_format_float);
    EXPECT_EQ(d.y, (std::vector<double>{static_cast<float>(0.1), static_cast<float>(1.0 / 3)}));
    EXPECT_EQ(f.format, pwf_format_float);
    EXPECT_EQ(f.y, (std::vector<double>{0.1f, 2.5f}));
    const std::uint64_t types = db.getNumberOfTypes();
    EXPECT_GE(types, 2u);

    // The same writer writes the next file with its own types; so does a new writer.
    options.mFileName = folder / "second.pwf";
    ASSERT_EQ(writer.exportAll(curves.container, options), qv3::returnCode::ok);
    cCurveFileExporterPWF second;
    options.mFileName = folder / "third.pwf";
    ASSERT_EQ(second.exportAll(curves.container, options), qv3::returnCode::ok);
    for (const char* name : {"second.pwf", "third.pwf"}) {
        cQvPWFDataBase again;
        ASSERT_EQ(again.openFileRead(folder / name), pwf_ok);
        EXPECT_EQ(again.getNumberOfTypes(), types) << name;
        EXPECT_EQ(readCurve(again, 0, 2).y, f.y) << name;
    }
}

// Curves the writer cannot pass fail alone: a struct curve (both messages, each time, no
// type), a logic curve created without values; the later curves are written, a derived
// curve names its source where the file has it; the section counts as failed, the other
// section as written (1, file kept).
TEST(CurveFileExporterPWF, UnsupportedCurvesFailAlone)
{
    cGridCurves curves;
    cCurvePlotDataSection* good = curves.section("good");
    curves.addSweep(*good, "time", std::vector<double>{0, 1});
    curves.addCurve(*good, "v", curves.type(data_double), std::vector<double>{1, 2});
    cCurvePlotDataSection* s = curves.section("s");
    curves.addSweep(*s, "time", std::vector<double>{0, 1});
    curves.addCurve(*s, "first", curves.type(data_double), std::vector<double>{3, 4});
    const auto* structType =
        curves.type(data_struct_scalar, qv3::curvePlotDataType::unit_no_unit, 0, "record");
    s->addVariable(structType, "st1");
    s->addVariable(
        curves.type(data_interleaved_sparse_logic, qv3::curvePlotDataType::unit_logic_state, 1),
        "bit");
    s->addVariable(structType, "st2");
    curves.addCurve(*s, "last", curves.type(data_double), std::vector<double>{5, 6});
    const unsigned derived = s->addVariable(curves.type(data_double), "copy");
    s->mVariables[derived].defineDerivation(qv3::derivedCurveFunction::conversion_identity, 4, 0);

    cTemporaryDirectory folder;
    cCurveFileExporterCommonOptions options;
    options.mFileName = folder / "partial.pwf";
    cCurveFileExporterPWF writer;
    qv3::cQvStringLogger messages;
    writer.dataBase().setLoggerCallBack(&messages);
    writer.dataBase().setMaxLevel(7);
    EXPECT_EQ(writer.exportAll(curves.container, options), qv3::returnCode::partially_ok);
    writer.dataBase().setLoggerCallBack(nullptr);
    const std::string log = messages.getBufferAsString();
    EXPECT_EQ(count(log, "struct type not supported"), 2u) << log;
    EXPECT_EQ(count(log, "Can't create type - " + structType->getUnitTypeOrName() + " - " +
                             structType->getDataTypeAsString()),
              2u)
        << log;

    cQvPWFDataBase db;
    ASSERT_EQ(db.openFileRead(options.mFileName), pwf_ok);
    ASSERT_EQ(db.getNumberOfSections(), 2u);
    EXPECT_TRUE(db.getFlagSectionIsComplete(1));
    // time, first, bit (no values), last, copy: the struct curves have no record.
    ASSERT_EQ(db.getNumberOfCurves(1), 5u);
    EXPECT_EQ(readCurve(db, 1, 1).y, (std::vector<double>{3, 4}));
    const cRead bit = readCurve(db, 1, 2);
    EXPECT_EQ(bit.name, "bit");
    EXPECT_EQ(bit.format, pwf_format_fixed_length_text);
    EXPECT_EQ(bit.unit, pwf_unit_logic);
    EXPECT_TRUE(bit.y.empty());
    const cRead last = readCurve(db, 1, 3);
    EXPECT_EQ(last.name, "last");
    EXPECT_EQ(last.y, (std::vector<double>{5, 6}));
    const cRead copy = readCurve(db, 1, 4);
    EXPECT_EQ(copy.expressionKind, 1u);
    EXPECT_EQ(copy.expressionSource, 3);
}

// Derived curves of conversions without expression kind get none and fail; exportVariable
// on its own names a source by the sweep count.
TEST(CurveFileExporterPWF, DerivedCurveKinds)
{
    struct cCase
    {
        qv3::derivedCurveFunction::complex_data_conversion_type conversion;
        std::uint32_t kind;
    };
    using namespace qv3::derivedCurveFunction;
    const std::vector<cCase> cases{{conversion_identity, 1},        {conversion_real, 2},
                                   {conversion_imaginary, 3},       {conversion_magnitude, 4},
                                   {conversion_magnitude_db, 7},    {conversion_angle, 5},
                                   {conversion_magnitude_angle, 0}, {conversion_struct_member, 0}};
    cGridCurves curves;
    cCurvePlotDataSection* s = curves.section("s");
    curves.addSweep(*s, "time", std::vector<double>{0, 1});
    curves.addCurve(*s, "z", curves.type(data_double_complex),
                    std::vector<qv3::double_complex>{{1, 2}, {3, 4}});
    for (const cCase& c : cases) {
        const unsigned index = s->addVariable(curves.type(data_double), "d");
        s->mVariables[index].defineDerivation(c.conversion, 0, 0);
    }
    cTemporaryDirectory folder;
    cCurveFileExporterCommonOptions options;
    options.mFileName = folder / "derived.pwf";
    cCurveFileExporterPWF writer;
    ASSERT_TRUE(writer.openOutputFile(options.mFileName));
    std::uint64_t section = 0;
    ASSERT_TRUE(writer.createPwfSectionImpl("derived", section));
    for (unsigned i = 0; i < s->mVariables.size(); ++i) {
        if (i == 0) {
            ASSERT_TRUE(
                writer.exportVariable(*s, section, s->mSweepVariables[0], options, true, 2));
        }
        const bool ok = writer.exportVariable(*s, section, s->mVariables[i], options, false, i);
        EXPECT_EQ(ok, i == 0 || cases[i - 1].kind != 0) << i;
    }
    ASSERT_EQ(writer.dataBase().releaseSection(section), pwf_ok);
    ASSERT_TRUE(writer.closeOutputFile(true));

    cQvPWFDataBase db;
    ASSERT_EQ(db.openFileRead(options.mFileName), pwf_ok);
    pwf_section_type record;
    ASSERT_EQ(db.getSection(0, record), pwf_ok);
    EXPECT_STREQ(record.mName, "derived");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const cRead read = readCurve(db, 0, i + 2);
        EXPECT_EQ(read.expressionKind, cases[i].kind) << i;
        if (cases[i].kind != 0) {
            EXPECT_EQ(read.expressionSource, 0) << i;
        }
    }
}

// Output files: a new name is written directly (the file is there while it grows); an
// existing file stays whole until the export is finished and is then replaced (mode kept,
// through a link the file it points to); a failed export removes what it created and
// leaves an existing file as it was; a file that cannot be created is 3 with nothing left.
TEST(CurveFileExporterPWF, OutputFiles)
{
    cContainer container;
    cTemporaryDirectory folder;
    const auto entries = [&folder]() {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    cCurveFileExporterCommonOptions options;

    // A new file is created under its name at once.
    options.mFileName = folder / "new.pwf";
    {
        cCurveFileExporterPWF writer;
        ASSERT_TRUE(writer.openOutputFile(options.mFileName));
        EXPECT_EQ(entries(), (std::vector<std::string>{"new.pwf"}));
        // The export uses the open file and leaves it open.
        EXPECT_EQ(writer.exportAll(container.curves.container, options), qv3::returnCode::ok);
        EXPECT_EQ(writer.outputName(), options.mFileName);
        EXPECT_TRUE(writer.closeOutputFile(true));
    }
    const std::string written = readFile(options.mFileName);
    ASSERT_FALSE(written.empty());

    // An existing file: unchanged until the end, then replaced, its mode kept.
    const std::string old = folder.writeFile("old.pwf", "previous contents");
    ASSERT_EQ(::chmod(old.c_str(), 0640), 0);
    options.mFileName = old;
    {
        cCurveFileExporterPWF writer;
        ASSERT_TRUE(writer.openOutputFile(old));
        EXPECT_EQ(readFile(old), "previous contents");
        EXPECT_EQ(entries().size(), 3u);
        EXPECT_EQ(writer.exportAll(container.curves.container, options), qv3::returnCode::ok);
        EXPECT_EQ(readFile(old), "previous contents");
        EXPECT_TRUE(writer.closeOutputFile(true));
    }
    EXPECT_EQ(entries(), (std::vector<std::string>{"new.pwf", "old.pwf"}));
    cQvPWFDataBase db;
    ASSERT_EQ(db.openFileRead(old), pwf_ok);
    EXPECT_EQ(db.getNumberOfSections(), 2u);
    ASSERT_EQ(db.closeFile(), pwf_ok);
    struct stat info
    {};
    ASSERT_EQ(::stat(old.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    // Not kept: the old file stays, the temporary goes; a new file goes.
    folder.writeFile("keep.pwf", "keep me");
    {
        cCurveFileExporterPWF writer;
        ASSERT_TRUE(writer.openOutputFile(folder / "keep.pwf"));
        EXPECT_FALSE(writer.closeOutputFile(false));
        EXPECT_EQ(readFile(folder / "keep.pwf"), "keep me");
        ASSERT_TRUE(writer.openOutputFile(folder / "gone.pwf"));
        EXPECT_FALSE(writer.closeOutputFile(false));
        EXPECT_FALSE(writer.closeOutputFile(true));
    }
    EXPECT_EQ(entries(), (std::vector<std::string>{"keep.pwf", "new.pwf", "old.pwf"}));

    // A failed export (its only section fails) of a new and of an existing file.
    cGridCurves bad;
    cCurvePlotDataSection* s = bad.section("s");
    bad.addSweep(*s, "time", std::vector<double>{0, 1});
    s->addVariable(bad.type(data_struct_scalar), "st");
    for (const char* name : {"failed.pwf", "keep.pwf"}) {
        options.mFileName = folder / name;
        cCurveFileExporterPWF writer;
        EXPECT_EQ(writer.exportAll(bad.container, options), qv3::returnCode::failed) << name;
    }
    EXPECT_EQ(entries(), (std::vector<std::string>{"keep.pwf", "new.pwf", "old.pwf"}));
    EXPECT_EQ(readFile(folder / "keep.pwf"), "keep me");

    // Through a link: the file it points to is replaced, the link stays.
    ASSERT_EQ(::symlink("new.pwf", (folder / "link.pwf").c_str()), 0);
    options.mFileName = folder / "link.pwf";
    {
        cCurveFileExporterPWF writer;
        cGridCurves one;
        cCurvePlotDataSection* only = one.section("only");
        one.addSweep(*only, "time", std::vector<double>{0});
        EXPECT_EQ(writer.exportAll(one.container, options), qv3::returnCode::ok);
    }
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.pwf"));
    ASSERT_EQ(db.openFileRead(folder / "new.pwf"), pwf_ok);
    EXPECT_EQ(db.getNumberOfSections(), 1u);
    ASSERT_EQ(db.closeFile(), pwf_ok);
    EXPECT_EQ(entries(), (std::vector<std::string>{"keep.pwf", "link.pwf", "new.pwf", "old.pwf"}));

    // A folder that does not exist.
    options.mFileName = folder / "missing/x.pwf";
    cCurveFileExporterPWF writer;
    EXPECT_EQ(writer.exportAll(container.curves.container, options), qv3::returnCode::failed);
    EXPECT_EQ(entries(), (std::vector<std::string>{"keep.pwf", "link.pwf", "new.pwf", "old.pwf"}));
}

// A container without sections: 0 and a file without sections.
TEST(CurveFileExporterPWF, EmptyContainer)
{
    qv3::cCurvePlotDataFile empty;
    cTemporaryDirectory folder;
    cCurveFileExporterCommonOptions options;
    options.mFileName = folder / "empty.pwf";
    cCurveFileExporterPWF writer;
    EXPECT_EQ(writer.exportAll(empty, options), qv3::returnCode::ok);
    cQvPWFDataBase db;
    ASSERT_EQ(db.openFileRead(options.mFileName), pwf_ok);
    EXPECT_EQ(db.getNumberOfSections(), 0u);
}

}  // namespace curve_file_exporter_pwf_test
