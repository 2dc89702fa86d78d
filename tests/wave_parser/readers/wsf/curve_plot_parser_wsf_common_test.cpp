// The WSF and PSF reader model's definitions: storage reduction, type entries and their
// units, struct types and members, lookup of types by name, section and curve properties.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/fake_curve_reader.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/plugins/curve_plot_parser_options.h"
#include "wave_parser/readers/wsf/curve_plot_parser_wsf_common.h"

namespace curve_plot_parser_wsf_common_test
{

namespace
{

using qv3::cCurvePlotParserWsfCommon;
using cType = qv3::curvePlotParserWsfCommon::cType;
using cTexts = qv3::curvePlotParserWsfCommon::cTextProperties;
using cReals = qv3::curvePlotParserWsfCommon::cRealProperties;
using cIntegers = qv3::curvePlotParserWsfCommon::cIntegerProperties;
using testing::ElementsAre;
namespace codes = qv3::curvePlotProperties;
namespace units = qv3::curvePlotDataType;

class WsfCommonModel : public testing::Test
{
protected:
    void SetUp() override
    {
        options.setLoggerCallBack(&logger);
        model.mFileName = path;
        model.createNewDataSection(std::string(), path);
        ASSERT_NE(model.mDataSection, nullptr);
    }

    // A PSF type entry (the unit text from a "units" property when given).
    void psfType(const std::string& name, codes::data_type code, const std::string& unit = "")
    {
        model.pushBackType(name, code, unit.empty() ? cTexts{} : cTexts{{"units", unit}}, cReals{});
    }
    // A WSF type entry: its unit from its name.
    void wsfType(const std::string& name, codes::data_type code,
                 const std::vector<std::int32_t>& dimensions = {},
                 const std::vector<std::int32_t>& sizes = {})
    {
        model.pushBackType(name, code, dimensions, sizes);
    }
    void member(const std::string& name, codes::data_type code, const cTexts& texts = {})
    {
        model.pushBackStructMemberType(name, code, 0, texts, cReals{});
    }

    const std::string path = "/no/such/model.psf";
    qvtest::cInterruptibleLogger logger;
    qv3::cCurvePlotDataFile data;
    qv3::cCurvePlotParserOptions options;
    cCurvePlotParserWsfCommon model{data, options};
};

// Integers narrowed by their bit count, reals to single precision when they fit it.
TEST_F(WsfCommonModel, StorageReduction)
{
    const struct
    {
        codes::data_type code;
        std::vector<std::int32_t> sizes;
        codes::data_type reduced;
    } cases[] = {
        {codes::data_int_64, {8}, codes::data_int_8},
        {codes::data_int_64, {9}, codes::data_int_16},
        {codes::data_int_64, {16}, codes::data_int_16},
        {codes::data_int_64, {17}, codes::data_int_32},
        {codes::data_int_64, {32}, codes::data_int_32},
        {codes::data_int_64, {33}, codes::data_int_64},
        {codes::data_int_64, {0}, codes::data_int_8},
        {codes::data_int_64, {-3}, codes::data_int_8},
        {codes::data_uint_64, {8}, codes::data_uint_8},
        {codes::data_uint_64, {16}, codes::data_uint_16},
        {codes::data_uint_64, {32}, codes::data_uint_32},
        {codes::data_uint_64, {64}, codes::data_uint_64},
        {codes::data_double, {23, -126, 127}, codes::data_float},
        {codes::data_double, {24, -126, 127}, codes::data_double},
        {codes::data_double, {23, -127, 127}, codes::data_double},
        {codes::data_double, {23, -126, 128}, codes::data_double},
        {codes::data_double_complex, {23, -126, 127}, codes::data_float_complex},
        {codes::data_double_complex, {52, -1022, 1023}, codes::data_double_complex},
        {codes::data_int_64, {8, 0, 0}, codes::data_int_64},
        {codes::data_double, {8}, codes::data_double},
        {codes::data_int_32, {8}, codes::data_int_32},
        {codes::data_int_64, {}, codes::data_int_64},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cCurvePlotParserWsfCommon::reduceStrorageSize(c.code, c.sizes), c.reduced)
            << c.code << " sizes " << c.sizes.size() << " first "
            << (c.sizes.empty() ? 0 : c.sizes[0]);
    }
    // The WSF type entry stores the reduced code with its sizes and dimensions.
    wsfType("count", codes::data_uint_64, {4}, {16});
    ASSERT_EQ(model.mTypes.size(), 1u);
    EXPECT_EQ(model.mTypes[0].mDataType, codes::data_uint_16);
    EXPECT_THAT(model.mTypes[0].mSizes, ElementsAre(16));
    EXPECT_THAT(model.mTypes[0].mDimensions, ElementsAre(4));
}

// The unit comes from the unit text, else from the name; a type without unit keeps a label.
TEST_F(WsfCommonModel, TypeEntriesTakeTheirUnitFromTextOrName)
{
    wsfType("V", codes::data_double);
    wsfType("node", codes::data_double);
    psfType("x", codes::data_double, "A");
    psfType("y", codes::data_double, "furlong");
    model.pushBackType("w", codes::data_double, 3, cTexts{{"Units", "V"}}, cReals{});
    const struct
    {
        units::dataUnit unit;
        const char* label;
    } expected[] = {{units::unit_volt, ""},
                    {units::unit_undefined, "node"},
                    {units::unit_ampere, ""},
                    {units::unit_undefined, "furlong"},
                    {units::unit_volt, ""}};
    ASSERT_EQ(model.mTypes.size(), std::size(expected));
    for (std::size_t i = 0; i < model.mTypes.size(); ++i) {
        EXPECT_EQ(model.mTypes[i].mUnit, expected[i].unit) << i;
        EXPECT_EQ(model.mTypes[i].mLabel, expected[i].label) << i;
        EXPECT_FALSE(model.mTypes[i].mFlagIsStructMember) << i;
    }
    EXPECT_THAT(model.mTypes[4].mDimensions, ElementsAre(3));

    // setName changes the label only while there is no unit; clear keeps name and label.
    cType named("n1", codes::data_double, "");
    named.setName("n2", "ohm?");
    EXPECT_EQ(named.mName, "n2");
    EXPECT_EQ(named.mLabel, "ohm?");
    cType volt("V", codes::data_double, "");
    volt.setName("other", "");
    EXPECT_EQ(volt.mLabel, "");
    volt.mMemberCount = 3;
    volt.clear();
    EXPECT_EQ(volt.mUnit, units::unit_undefined);
    EXPECT_EQ(volt.mDataType, codes::data_unclear);
    EXPECT_EQ(volt.mMemberCount, 0u);
    EXPECT_EQ(volt.mName, "other");
}

// Struct members: the unit text becomes the label; "s" means Siemens for names beginning
// with g; an unknown unit text gives unit 1; no unit text gives unit 1 and the name.
TEST_F(WsfCommonModel, StructMembersUnits)
{
    member("gm", codes::data_scalar_double, {{"units", "s"}});
    member("Gds", codes::data_scalar_double, {{"units", "S"}});
    member("tau", codes::data_scalar_double, {{"units", "s"}});
    member("len", codes::data_scalar_double, {{"units", "furlong"}, {"Description", "Length"}});
    member("vth", codes::data_scalar_double, {{"UNIT", "V"}});
    member("tag", codes::data_scalar_string);
    const struct
    {
        units::dataUnit unit;
        const char* label;
        const char* description;
    } expected[] = {
        {units::unit_siemens, "s", ""}, {units::unit_siemens, "S", ""},
        {units::unit_second, "s", ""},  {units::unit_undefined_text, "furlong", "Length"},
        {units::unit_volt, "V", ""},    {units::unit_undefined_text, "tag", ""}};
    ASSERT_EQ(model.mTypes.size(), std::size(expected));
    for (std::size_t i = 0; i < model.mTypes.size(); ++i) {
        EXPECT_EQ(model.mTypes[i].mUnit, expected[i].unit) << i;
        EXPECT_EQ(model.mTypes[i].mLabel, expected[i].label) << i;
        EXPECT_EQ(model.mTypes[i].mDescription, expected[i].description) << i;
        EXPECT_TRUE(model.mTypes[i].mFlagIsStructMember) << i;
    }
    model.mTypes[0].setFlagIsStructMember(false, "ignored", "");
    EXPECT_FALSE(model.mTypes[0].mFlagIsStructMember);
    EXPECT_EQ(model.mTypes[0].mName, "gm");
}

// Structs of one shared scalar member code are simplified; adjusting to 52 turns the
// member codes into plain ones; the container types carry the member names.
TEST_F(WsfCommonModel, StructTypes)
{
    for (const char* name : {"a", "b", "c"})
        member(name, codes::data_scalar_double, {{"units", "V"}, {"description", name}});
    model.pushBackStructType("doubles", codes::data_struct_scalar, 3, {}, {});
    member("a", codes::data_scalar_double);
    member("f", codes::data_scalar_float);
    model.pushBackStructType("mixed", codes::data_struct_scalar, 2, {}, {});
    member("f", codes::data_scalar_float);
    model.pushBackStructType("single", codes::data_struct_scalar, 1, {}, {});

    ASSERT_TRUE(model.createAllStructTypes());
    EXPECT_EQ(model.mTypes[3].mDataType, codes::data_struct_scalar_double);
    EXPECT_EQ(model.mTypes[6].mDataType, codes::data_struct_scalar);
    EXPECT_EQ(model.mTypes[8].mDataType, codes::data_struct_scalar_float);
    const qv3::cCurvePlotDataType* doubles = model.mTypes[3].mCurveDataType;
    ASSERT_NE(doubles, nullptr);
    EXPECT_EQ(doubles->mDataType, codes::data_struct_scalar_double);
    ASSERT_EQ(doubles->mSubTypes.size(), 3u);
    EXPECT_EQ(doubles->mSubTypes[1]->mFieldName, "b");
    EXPECT_EQ(doubles->mSubTypes[1]->mDescription, "b");
    EXPECT_EQ(doubles->mSubTypes[1]->mUnit, units::unit_volt);
    EXPECT_EQ(doubles->getDataSize(), 24u);
    // The same definitions again share the container's types.
    EXPECT_EQ(model.createSingleType(model.mTypes[3], 3), doubles);

    // Vector structs: members turn into plain codes first.
    model.clear();
    for (const char* name : {"a", "b"})
        member(name, codes::data_scalar_double);
    model.pushBackStructType("v", codes::data_struct_scalar, 2, {}, {});
    member("c", codes::data_scalar_double_complex);
    member("t", codes::data_scalar_string);
    model.pushBackStructType("w", codes::data_struct_scalar, 2, {}, {});
    model.adjustAllStructTypes(codes::data_struct_vector);
    EXPECT_EQ(model.mTypes[0].mDataType, codes::data_double);
    EXPECT_EQ(model.mTypes[3].mDataType, codes::data_double_complex);
    EXPECT_EQ(model.mTypes[4].mDataType, codes::data_scalar_string);
    EXPECT_EQ(model.mTypes[5].mDataType, codes::data_struct_vector);
    ASSERT_TRUE(model.createTypesAll());
    EXPECT_EQ(model.mTypes[2].mCurveDataType->mDataType, codes::data_struct_vector_double);
    EXPECT_EQ(model.mTypes[5].mCurveDataType->mDataType, codes::data_struct_vector);

    // A struct with fewer entries before it than members cannot be created.
    model.clear();
    member("a", codes::data_scalar_double);
    model.pushBackStructType("short", codes::data_struct_scalar, 2, {}, {});
    EXPECT_EQ(model.createSingleType(model.mTypes[1], 1), nullptr);
    EXPECT_FALSE(model.createAllStructTypes());
}

// Lookup by name: through the type map when it is on, then by label exactly, then in lower
// case; a match of another unit is copied once with the unit asked for.
TEST_F(WsfCommonModel, FindTypeIndex)
{
    model.mFlagUseTypeMap = true;
    psfType("V", codes::data_double, "V");
    psfType("node", codes::data_double);
    psfType("node", codes::data_float);  // the first registration of a name wins
    EXPECT_EQ(model.mTypeMap.at("node"), 1);
    EXPECT_EQ(model.findTypeIndex("V", units::unit_undefined), 0);
    EXPECT_EQ(model.findTypeIndex("V", units::unit_volt), 0);
    EXPECT_EQ(model.findTypeIndex("node", units::unit_undefined), 1);
    EXPECT_EQ(model.findTypeIndex("NODE", units::unit_undefined), 1);
    EXPECT_EQ(model.findTypeIndex("missing", units::unit_volt), -1);
    ASSERT_EQ(model.mTypes.size(), 3u);

    // Of another unit: a copy (the last label match) with the unit asked for, found again.
    EXPECT_EQ(model.findTypeIndex("node", units::unit_ampere), 3);
    ASSERT_EQ(model.mTypes.size(), 4u);
    EXPECT_EQ(model.mTypes[3].mUnit, units::unit_ampere);
    EXPECT_EQ(model.mTypes[3].mDataType, codes::data_float);
    EXPECT_EQ(model.mTypes[3].mLabel, "node");
    EXPECT_EQ(model.findTypeIndex("node", units::unit_ampere), 3);
    EXPECT_EQ(model.mTypes.size(), 4u);
    // Found in lower case only: the copy is registered under the lower-case name.
    psfType("Gain", codes::data_double);
    EXPECT_EQ(model.findTypeIndex("GAIN", units::unit_db), 5);
    EXPECT_EQ(model.mTypeMap.at("gain"), 5);
    EXPECT_EQ(model.findTypeIndex("gain", units::unit_db), 5);

    // Without the map a name is found by label only.
    model.clear();
    model.mFlagUseTypeMap = false;
    psfType("V", codes::data_double, "V");
    psfType("node", codes::data_double);
    EXPECT_TRUE(model.mTypeMap.empty());
    EXPECT_EQ(model.findTypeIndex("V", units::unit_undefined), -1);
    EXPECT_EQ(model.findTypeIndex("node", units::unit_undefined), 1);
}

// Sweeps and variables need a type that exists; -1 is a variable without type or a group.
TEST_F(WsfCommonModel, SweepsAndVariablesNeedTheirTypes)
{
    model.mFlagUseTypeMap = true;
    psfType("sec", codes::data_double, "s");
    EXPECT_FALSE(model.pushBackSweep("t", -1, qv3::derivedCurveFunction::monotony_none, 0.0, 0.0));
    EXPECT_FALSE(model.pushBackSweep("t", 1, std::string("s")));
    EXPECT_FALSE(model.pushBackSweep("t", std::string("missing"), std::string("s")));
    EXPECT_TRUE(
        model.pushBackSweep("t", 0, qv3::derivedCurveFunction::monotony_increasing, 1.0, 2.0));
    EXPECT_TRUE(model.pushBackSweep("time", std::string("sec"), std::string("s")));
    ASSERT_EQ(model.mSweeps.size(), 2u);
    EXPECT_EQ(model.mSweeps[0].mMonotony, qv3::derivedCurveFunction::monotony_increasing);
    EXPECT_EQ(model.mSweeps[0].mSecondValue, 2.0);
    EXPECT_EQ(model.mSweeps[1].mMonotony, qv3::derivedCurveFunction::monotony_none);
    EXPECT_EQ(model.mSweeps[1].mUnitText, "s");
    EXPECT_EQ(model.mSweeps[1].mFirstValue, 0.0);

    EXPECT_TRUE(model.pushBackVariable("g", -1, 2));
    EXPECT_TRUE(model.pushBackVariable("untyped", -1, 0));
    EXPECT_FALSE(model.pushBackVariable("bad", -2, 0));
    EXPECT_FALSE(model.pushBackVariable("bad", 1, 0));
    EXPECT_FALSE(model.pushBackVariable("bad", std::string("missing"), 0, units::unit_undefined));
    EXPECT_TRUE(model.pushBackVariable("v", std::string("sec"), 0, units::unit_undefined));
    ASSERT_EQ(model.mVariables.size(), 3u);
    EXPECT_EQ(model.mVariables[0].mGroupCount, 2u);
    EXPECT_EQ(model.mVariables[1].mTypeIndex, -1);
    EXPECT_EQ(model.mVariables[2].mTypeIndex, 0);
}

// Units from property lists and names.
TEST_F(WsfCommonModel, UnitsFromPropertiesAndNames)
{
    const cTexts texts = {{"Key", "a"}, {"UNITS", "V"}, {"unit", "A"}, {"Description", "d"}};
    EXPECT_EQ(cCurvePlotParserWsfCommon::getUnitName(texts), "V");
    EXPECT_EQ(cCurvePlotParserWsfCommon::getUnitName({{"key", "x"}}), "");
    EXPECT_EQ(cCurvePlotParserWsfCommon::getDescription(texts), "d");
    EXPECT_EQ(cCurvePlotParserWsfCommon::findPropertyValue("key", texts), "a");
    EXPECT_EQ(cCurvePlotParserWsfCommon::findPropertyValue("Key", {{"key", "x"}, {"Key", "y"}}),
              "y");
    EXPECT_EQ(cCurvePlotParserWsfCommon::findPropertyValue("none", texts), "");

    const cType volt("V", codes::data_double, "");
    const cType none("x", codes::data_double, "");
    cType noUnit("x", codes::data_double, "");
    noUnit.mUnit = units::unit_no_unit;
    EXPECT_EQ(cCurvePlotParserWsfCommon::adaptTypeUnitFromVariableName(volt, "I(r1)"),
              units::unit_volt);
    EXPECT_EQ(cCurvePlotParserWsfCommon::adaptTypeUnitFromVariableName(none, "V(out)"),
              units::unit_volt);
    EXPECT_EQ(cCurvePlotParserWsfCommon::adaptTypeUnitFromVariableName(noUnit, "I(r1)"),
              units::unit_ampere);
    EXPECT_EQ(cCurvePlotParserWsfCommon::adaptTypeUnitFromVariableName(none, "net7"),
              units::unit_undefined);
}

// Header pairs: hierarchical names and the format's own are dropped; a known analysis type
// is set, an unknown one kept as text.
TEST_F(WsfCommonModel, SectionProperties)
{
    qv3::cCurvePlotDataSection& section = *model.mDataSection;
    model.addSectionProperties(cTexts{{"PSFversion", "1.00"},
                                      {"psf window", "x"},
                                      {"a.b", "dropped"},
                                      {"Analysis Type", "tran"},
                                      {"simulator", "spectre"}});
    model.addSectionProperties(cReals{{"temp", 27.0}, {"x.y", 1.0}, {"PSF points", 3.0}});
    model.addSectionProperties(cIntegers{{"runs", 5}});
    EXPECT_EQ(section.mAnalysisType, qv3::curvePlotDataSection::analysis_tran);
    const auto& stored = section.mProperties.getProperties();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].mName, "simulator");
    EXPECT_EQ(stored[0].mText, "spectre");
    EXPECT_EQ(stored[1].mName, "temp");
    EXPECT_EQ(stored[1].mReal, 27.0);
    EXPECT_EQ(stored[2].mName, "runs");
    EXPECT_EQ(stored[2].mInteger, 5);
    for (const auto& property : stored)
        EXPECT_EQ(property.mType, codes::property_user_defined) << property.mName;

    model.addSectionProperty("analysis type", std::string("no such analysis"));
    EXPECT_EQ(section.mAnalysisType, qv3::curvePlotDataSection::analysis_tran);
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_EQ(stored[3].mName, "analysis type");
    EXPECT_EQ(stored[3].mText, "no such analysis");
}

// Curve properties: the seven predefined text kinds by name in any case, named texts,
// reals and integers; three empty lists remove the curve's properties.
TEST_F(WsfCommonModel, CurveProperties)
{
    qv3::cCurvePlotDataSection& section = *model.mDataSection;
    const unsigned curve = section.addVariable(data.addType(), "m1");
    model.addVariableProperties(curve,
                                cTexts{{"model", "nch"},
                                       {"Region", "sat"},
                                       {"ASSERT", "a"},
                                       {"instance", "i"},
                                       {"Expression", "e"},
                                       {"severity", "s"},
                                       {"Status", "ok"},
                                       {"Foo", "bar"}},
                                cReals{{"len", 1e-6}}, cIntegers{{"fingers", 4}});
    const qv3::cCurvePlotProperties* list = section.getCurvePropertyPtr(curve);
    ASSERT_NE(list, nullptr);
    std::vector<unsigned> kinds;
    std::vector<std::string> names;
    for (const auto& property : list->getProperties()) {
        kinds.push_back(property.mType);
        names.push_back(property.mName);
    }
    EXPECT_THAT(kinds, ElementsAre(22, 23, 24, 25, 26, 27, 28, 1, 1, 1));
    EXPECT_EQ(names[7], "Foo");
    EXPECT_EQ(list->getProperties()[1].mText, "sat");
    EXPECT_EQ(list->getProperties()[8].mReal, 1e-6);
    EXPECT_EQ(list->getProperties()[9].mInteger, 4);

    // A later list replaces the earlier one.
    model.addVariableProperties(curve, cTexts{{"region", "lin"}}, {}, {});
    ASSERT_EQ(list->getProperties().size(), 1u);
    EXPECT_EQ(list->getProperties()[0].mType, codes::property_region);
    model.addVariableProperties(curve, {}, {}, {});
    EXPECT_TRUE(section.getCurvePropertyPtr(curve) == nullptr ||
                section.getCurvePropertyPtr(curve)->getProperties().empty());
    // A curve that does not exist is left alone.
    model.addVariableProperties(curve + 1, cTexts{{"model", "x"}}, {}, {});
}

// clear empties every list and the map; the map switch stays.
TEST_F(WsfCommonModel, ClearStartsAgain)
{
    model.mFlagUseTypeMap = true;
    psfType("sec", codes::data_double, "s");
    ASSERT_TRUE(model.pushBackSweep("t", 0, std::string()));
    ASSERT_TRUE(model.pushBackVariable("v", 0, 0));
    model.mEntryFirstPosition = {0};
    model.clear();
    EXPECT_TRUE(model.mTypes.empty());
    EXPECT_TRUE(model.mSweeps.empty());
    EXPECT_TRUE(model.mVariables.empty());
    EXPECT_TRUE(model.mEntryFirstPosition.empty());
    EXPECT_TRUE(model.mTypeMap.empty());
    EXPECT_EQ(model.mEmptyType, nullptr);
    EXPECT_TRUE(model.mFlagUseTypeMap);
}

}  // namespace

}  // namespace curve_plot_parser_wsf_common_test
