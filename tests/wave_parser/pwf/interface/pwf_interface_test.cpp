// PWF interface records: initial values, the code texts and format predicates, and the
// views that own the texts and arrays their records point at.
#include "wave_parser/pwf/interface/pwf_interface.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "wave_parser/pwf/interface/pwf_interface_curve.h"
#include "wave_parser/pwf/interface/pwf_interface_property.h"
#include "wave_parser/pwf/interface/pwf_interface_section.h"
#include "wave_parser/pwf/interface/pwf_interface_values.h"
#include "wave_parser/pwf/interface/pwf_interface_var_type.h"

namespace pwf_interface_test
{

using namespace pwf_1;

// Every code text, including the codes without one and those past the end.
TEST(PWFInterface, CodeTexts)
{
    const char* properties[] = {"",
                                "pwf version",
                                "",
                                "version",
                                "date",
                                "time",
                                "organization",
                                "pwner",
                                "parameter",
                                "file name",
                                "analysis type",
                                "temperature",
                                "title",
                                "run parameter",
                                "run index",
                                "analysis name",
                                ""};
    for (std::uint64_t code = 0; code <= 16; ++code)
        EXPECT_EQ(pwf_get_porperty_code_as_string(code), properties[code]) << code;
    EXPECT_EQ(pwf_get_porperty_code_as_string(1ull << 40), "");

    pwf_property_type property;
    pwf_initialize_property(&property);
    property.mCode = pwf_property_own_name;
    EXPECT_EQ(pwf_get_porperty_code_as_string(property), "");
    property.mName = "gain";
    EXPECT_EQ(pwf_get_porperty_code_as_string(property), "gain");
    property.mCode = pwf_property_date;
    EXPECT_EQ(pwf_get_porperty_code_as_string(property), "date");

    const char* formats[] = {"",
                             "string",
                             "float",
                             "double",
                             "float_complex",
                             "double_complex",
                             "float_parameterized_float",
                             "double_parameterized_double",
                             "float_parameterized_float_complex",
                             "double_parameterized_double_complex",
                             "uint64_t",
                             "uint8_t",
                             "struct",
                             "uint8_t_vector",
                             "",
                             "",
                             "compressed_float",
                             "compressed_double",
                             "compressed_float_complex",
                             "compressed_double_complex",
                             "compressed_uint64_t",
                             "compressed_delta_float",
                             "compressed_delta_double",
                             ""};
    for (std::uint64_t code = 0; code <= 23; ++code)
        EXPECT_EQ(pwf_get_data_format_code_as_string(code), formats[code]) << code;

    const char* units[] = {"-",  "-", "s",  "hz", "v",  "vr",  "vi", "vm",    "vdb",
                           "vp", "i", "ir", "ii", "im", "idb", "ip", "logic", ""};
    for (std::uint64_t code = 0; code <= 17; ++code)
        EXPECT_EQ(pwf_get_unit_code_as_string(code), units[code]) << code;
}

// Complex: 4, 5, 8, 9, 18, 19; parameterised: 6 to 9.
TEST(PWFInterface, FormatPredicates)
{
    for (std::uint64_t code = 0; code <= 23; ++code) {
        const bool complex =
            code == 4 || code == 5 || code == 8 || code == 9 || code == 18 || code == 19;
        EXPECT_EQ(pwf_check_data_format_is_complex(code), complex) << code;
        EXPECT_EQ(pwf_check_data_format_is_parameterized(code), code >= 6 && code <= 9) << code;
    }
}

// The initialisers set the documented values and ignore a null record.
TEST(PWFInterface, Initializers)
{
    pwf_curve_type curve;
    std::memset(&curve, 0x5A, sizeof(curve));
    pwf_initialize_curve(&curve);
    EXPECT_EQ(curve.mName, nullptr);
    EXPECT_EQ(curve.mTypeIndex, -1);
    EXPECT_EQ(curve.mXAxisTypeIndex, -1);
    EXPECT_EQ(curve.mFlagSweepVariable, 0u);
    EXPECT_EQ(curve.mExpression.mDoubleOperand, pwf_unset_double_value);
    EXPECT_EQ(curve.mExpression.mOperands, nullptr);

    pwf_data_value_type value;
    std::memset(&value, 0x5A, sizeof(value));
    EXPECT_EQ(pwf_initialize_value(&value), &value);
    EXPECT_EQ(value.mXValue, pwf_unset_double_value);
    EXPECT_EQ(value.mDoubleImagValue, pwf_unset_double_value);
    EXPECT_EQ(value.mIntegerValue, 0);
    EXPECT_EQ(value.mDataBuffer, nullptr);
    EXPECT_EQ(value.mDataFormat, pwf_format_not_given);

    pwf_variable_type_type type;
    std::memset(&type, 0x5A, sizeof(type));
    pwf_initialize_variable_type(&type);
    EXPECT_EQ(type.mUnit, pwf_unit_none);
    EXPECT_EQ(type.mSubTypes, nullptr);
    EXPECT_EQ(type.mNbOfSubTypes, 0u);

    EXPECT_EQ(pwf_initialize_value(nullptr), nullptr);
    EXPECT_EQ(pwf_initialize_expression(nullptr), nullptr);
    pwf_initialize_section(nullptr);
    pwf_initialize_curve(nullptr);
    pwf_initialize_variable_type(nullptr);
    pwf_initialize_property(nullptr);
    EXPECT_EQ(pwf_unset_double_value, 1e-125);
}

// Section and curve views own their names; a curve from a record takes only name, type,
// sweep flag and number of values.
TEST(PWFInterfaceViews, SectionAndCurve)
{
    cPWFInterfaceSection section(static_cast<const char*>(nullptr));
    EXPECT_EQ(section.mName, nullptr);
    std::string name = "tran";
    section.setName(name.c_str());
    name = "changed";
    EXPECT_STREQ(section.mName, "tran");
    cPWFInterfaceSection copied(section);
    EXPECT_NE(copied.mName, section.mName);
    EXPECT_STREQ(copied.mName, "tran");
    testing::internal::CaptureStdout();
    section.print();
    section.setName(nullptr);
    section.print();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              " == section == \n   name == tran\n == end section == \n"
              " == section == \n == end section == \n");

    pwf_curve_type record;
    pwf_initialize_curve(&record);
    record.mName = "v(out)";
    record.mTypeIndex = 2;
    record.mFlagSweepVariable = 1;
    record.mNbOfValues = 9;
    record.mXAxisTypeIndex = 3;
    record.mExpression.mKind = 5;
    cPWFInterfaceCurve curve(record);
    EXPECT_STREQ(curve.mName, "v(out)");
    EXPECT_NE(curve.mName, record.mName);
    EXPECT_EQ(curve.mTypeIndex, 2);
    EXPECT_EQ(curve.mFlagSweepVariable, 1u);
    EXPECT_EQ(curve.mNbOfValues, 9u);
    EXPECT_EQ(curve.mXAxisTypeIndex, -1);
    EXPECT_EQ(curve.mExpression.mKind, 0u);
    curve.setName(static_cast<const char*>(nullptr));
    EXPECT_STREQ(curve.mName, "");
    cPWFInterfaceCurve named("time", 0, 1);
    cPWFInterfaceCurve assigned;
    assigned = named;
    EXPECT_STREQ(assigned.mName, "time");
    EXPECT_NE(assigned.mName, named.mName);
    testing::internal::CaptureStdout();
    named.print();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              " == curve == \n  mName              == time\n  mTypeIndex         == 0\n"
              "  mFlagSweepVariable == 1\n  mNbOfValues        == 0\n == end curve == \n");
}

// Type views: unit names make the unit 1; formats are found by their text.
TEST(PWFInterfaceViews, VarType)
{
    cPWFInterfaceVarType type("volt", pwf_format_double);
    EXPECT_EQ(type.mUnit, pwf_unit_named);
    EXPECT_STREQ(type.mUnitName, "volt");
    type.setDataFormat("double_complex");
    EXPECT_EQ(type.mDataFormat, pwf_format_double_complex);
    type.setDataFormat("no such format");
    EXPECT_EQ(type.mDataFormat, pwf_format_not_given);
    type.setDataFormat("");
    EXPECT_EQ(type.mDataFormat, pwf_format_not_given);
    type.setDataFormat("compressed_delta_double");
    EXPECT_EQ(type.mDataFormat, pwf_format_compressed_delta_double);

    std::int32_t members[] = {0, 2};
    pwf_variable_type_type record;
    pwf_initialize_variable_type(&record);
    record.mUnit = pwf_unit_s;
    record.mUnitName = "sec";
    record.mDataFormat = pwf_format_struct;
    record.mNbOfSubTypes = 2;
    record.mSubTypes = members;
    cPWFInterfaceVarType fromRecord(record);
    EXPECT_EQ(fromRecord.mUnit, pwf_unit_s);
    EXPECT_STREQ(fromRecord.mUnitName, "sec");
    EXPECT_EQ(fromRecord.mSubTypes, members);
    testing::internal::CaptureStdout();
    fromRecord.print();
    cPWFInterfaceVarType(pwf_unit_logic, pwf_format_uint8_vector, 8).print();
    type.setName(nullptr);
    type.print();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              " == var type == \n   unit == s\n   data format == struct\n   vector size == 0\n"
              "   nb sub types == 2\n   sub types == [ 0 2 ]\n == end var type == \n"
              " == var type == \n   unit == logic\n   data format == uint8_t_vector\n"
              "   vector size == 8\n   nb sub types == 0\n   sub types == 0x0\n"
              " == end var type == \n"
              " == var type == \n   name == \n   data format == compressed_delta_double\n"
              "   vector size == 0\n   nb sub types == 0\n   sub types == 0x0\n"
              " == end var type == \n");
}

// Property views: own name makes code 2; an unset double is not printed.
TEST(PWFInterfaceViews, Property)
{
    cPWFInterfaceProperty own("gain", "high", 2.0);
    EXPECT_EQ(own.mCode, pwf_property_own_name);
    cPWFInterfaceProperty coded(pwf_property_title, nullptr);
    EXPECT_EQ(coded.mStringValue, nullptr);
    EXPECT_EQ(coded.mDoubleValue, pwf_unset_double_value);
    coded.setStringValue("run 1");
    cPWFInterfaceProperty copy(coded);
    EXPECT_NE(copy.mStringValue, coded.mStringValue);
    EXPECT_STREQ(copy.mStringValue, "run 1");
    copy.setStringValue(nullptr);
    EXPECT_EQ(copy.mStringValue, nullptr);
    testing::internal::CaptureStdout();
    own.print();
    coded.print();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              " == property == \n   name == gain\n   str_val == high\n   doub_val == 2\n"
              " == end property == \n"
              " == property == \n   type == title\n   str_val == run 1\n == end property == \n");
}

// Value views: owned arrays are copied with their view, shared arrays stay shared.
TEST(PWFInterfaceViews, Values)
{
    auto* owning = new cPWFInterfaceValues(std::vector<double>{1.0, 2.0, 3.0});
    EXPECT_EQ(owning->mNbOfValues, 3u);
    cPWFInterfaceValues copy(*owning);
    EXPECT_NE(copy.mDoubleYVector, owning->mDoubleYVector);
    delete owning;
    EXPECT_EQ(copy.mDoubleYVector[2], 3.0);

    const float shared[] = {1.0f, 2.0f};
    cPWFInterfaceValues view(2, shared);
    cPWFInterfaceValues assigned;
    assigned = view;
    EXPECT_EQ(assigned.mFloatYVector, shared);

    const std::vector<std::string> texts = {"a", "bc"};
    cPWFInterfaceValues strings(texts);
    EXPECT_EQ(strings.mStringVector[1], texts[1].c_str());
    cPWFInterfaceValues stringCopy = strings;
    EXPECT_NE(stringCopy.mStringVector, strings.mStringVector);
    EXPECT_EQ(stringCopy.mStringVector[1], texts[1].c_str());

    cPWFInterfaceValues floats(std::vector<float>{4.0f});
    EXPECT_EQ(floats.mFloatYVector[0], 4.0f);
    float* scratch = floats.resizeTmpFloatVector(10);
    EXPECT_EQ(floats.resizeTmpFloatVector(5), scratch);
    EXPECT_NE(floats.resizeTmpDoubleVector(3), nullptr);
    EXPECT_NE(floats.resizeTmpStringVector(3), nullptr);
    floats.initialize();
    EXPECT_EQ(floats.mFloatYVector, nullptr);
    EXPECT_EQ(floats.mNbOfValues, 0u);
    floats.initialize(view);
    EXPECT_EQ(floats.mFloatYVector, shared);

    cPWFInterfaceValues complex(1.0, 2.0, 3.0);
    EXPECT_EQ(complex.mXValue, 1.0);
    EXPECT_EQ(complex.mDoubleImagValue, 3.0);
    testing::internal::CaptureStdout();
    copy.mDataFormat = pwf_format_double;
    copy.print();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              " == values == \n   mXValue          == 1e-125\n   mDoubleRealValue == 1e-125\n"
              "   mDoubleImagValue == 1e-125\n   mIntegerValue    == 0\n"
              "   mNbOfValues      == 3\n   mDoubleYVector   == [ 1 2 3 ]\n"
              "   mDataFormat      == double\n == end values == \n");
}

}  // namespace pwf_interface_test
