// The waveform data function interface: names and codes, the short property record,
// section identifiers and lookups, the search by expression and the instance hierarchy.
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

namespace waveform_parser_interface_test
{

using qv3::cCurvePlotDataFile;
using qv3::cCurvePlotDataSection;
using qv3::cQvWaveformParserInterface;
using cMessages = waveformParserTest::cWaveformTestMessages;
using waveformParserTest::collectWaveformTestMessage;

// A container with one section "tran": sweep variable "time", curves v(a) and v(b); the
// interface over it with its messages collected.
class cWaveformInterfaceFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(wp.registerLoggerCallback(&messages, &collectWaveformTestMessage), 0);
        addSection("tran", {"v(a)", "v(b)"});
    }
    cCurvePlotDataSection* addSection(const std::string& name,
                                      const std::vector<std::string>& curves)
    {
        const auto* seconds = data.addType("time", qv3::curvePlotProperties::data_double,
                                           qv3::curvePlotDataType::unit_second);
        const auto* volts = data.addType("V", qv3::curvePlotProperties::data_double,
                                         qv3::curvePlotDataType::unit_volt);
        cCurvePlotDataSection* section = data.addDataSection(name, "");
        static_cast<void>(section->addSweepVariable(seconds, "time", 0));
        for (const std::string& curve : curves)
            static_cast<void>(section->addVariable(volts, curve));
        return section;
    }
    bool logged(int level, const std::string& text) const
    {
        return waveformParserTest::loggedText(messages, level, text);
    }

    cMessages messages;
    cCurvePlotDataFile data;
    cQvWaveformParserInterface wp{data};
};

// ---- names and codes ---------------------------------------------------------------------------

TEST_F(cWaveformInterfaceFixture, PropertyNamesToCodes)
{
    struct cRow
    {
        const char* text;
        int code;
        int level;  // of the message logged, 0 for none
        const char* message;
    };
    const cRow rows[] = {
        {"prop_section_name", 23, 0, ""},
        {"prop_plugin_exporter_option_logic_supported", 117, 0, ""},
        {"Prop_section_name", 0, 5, "Unknown property name \"Prop_section_name\"."},
        {"prop_section_name ", 0, 5, "Unknown property name \"prop_section_name \"."},
        {"", 0, 3, "Empty property name."},
        {nullptr, 0, 3, "Empty property name."},
    };
    for (const cRow& row : rows) {
        messages.clear();
        EXPECT_EQ(wp.convertPropertyStringToType(row.text), row.code) << row.code;
        if (row.level == 0) {
            EXPECT_TRUE(messages.empty());
        } else {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0], std::make_pair(row.level, std::string(row.message)));
        }
    }
}

TEST_F(cWaveformInterfaceFixture, DataTypeAndReturnCodeNames)
{
    EXPECT_EQ(wp.convertDataTypeStringToDataType("data_double"), 10);
    EXPECT_EQ(wp.convertDataTypeStringToDataType("data_scalar_float_complex"), 32);
    for (const char* text : {"", "double", "Data_double", static_cast<const char*>(nullptr)})
        EXPECT_EQ(wp.convertDataTypeStringToDataType(text), 0);
    EXPECT_TRUE(messages.empty());

    EXPECT_TRUE(wp.checkIsReturnCode("interrupted"));
    EXPECT_TRUE(wp.checkIsReturnCode("ok"));
    for (const char* text : {"", "Interrupted", "reserved", static_cast<const char*>(nullptr)})
        EXPECT_FALSE(wp.checkIsReturnCode(text));

    // Each kind of name has its own kept text; data type and unit names share one.
    const char* code = wp.convertReturnCodeTypeToString(13);
    const char* property = wp.convertPropertyTypeToString(42);
    const char* type = wp.convertDataTypeToString(10);
    EXPECT_STREQ(code, "thread_error");
    EXPECT_STREQ(property, "prop_variable_name");
    EXPECT_STREQ(type, "data_double");
    EXPECT_STREQ(wp.convertUnitTypeToString(5), "volt");
    EXPECT_STREQ(code, "thread_error");
    EXPECT_STREQ(property, "prop_variable_name");
    for (const int empty : {-1, 4, 15})
        EXPECT_STREQ(wp.convertReturnCodeTypeToString(empty), "");
}

TEST_F(cWaveformInterfaceFixture, UnitNamesAndCodes)
{
    using namespace qv3::curvePlotDataType;
    const char* volt = wp.convertUnitToString(unit_volt);
    const char* hertz = wp.convertUnitToString(unit_herz);
    EXPECT_STREQ(volt, unitToString(unit_volt).c_str());
    // Unit names stay valid for the life of the interface.
    EXPECT_EQ(wp.convertUnitToString(unit_volt), volt);
    EXPECT_STREQ(hertz, unitToString(unit_herz).c_str());

    const std::pair<dataUnit, int> codes[] = {{unit_second, 2}, {unit_herz, 3},
                                              {unit_volt, 4},   {unit_ampere, 5},
                                              {unit_hour, 1},   {unit_undefined, 1}};
    for (const auto& [unit, code] : codes)
        EXPECT_EQ(cQvWaveformParserInterface::convertUnitType(unit), code) << unit;
}

TEST(WaveformInterfaceRecords, BooleanValues)
{
    struct cRow
    {
        int dataType;
        std::int64_t integer;
        double real;
        bool answers;
        bool flag;
    };
    const cRow rows[] = {
        {qv_wp_data_int, 0, 1.0, true, false},    {qv_wp_data_int, -7, 0.0, true, true},
        {qv_wp_data_double, 1, 0.0, true, false}, {qv_wp_data_double, 0, std::nan(""), true, true},
        {qv_wp_data_string, 1, 1.0, false, true}, {qv_wp_data_string_int, 1, 1.0, false, true},
    };
    for (const cRow& row : rows) {
        _qv_wp_prop_type record{};
        record.data_type = row.dataType;
        record.integer_value = row.integer;
        record.real_value = row.real;
        bool flag = true;
        EXPECT_EQ(cQvWaveformParserInterface::getValueAsBoolean(record, flag), row.answers)
            << row.dataType;
        EXPECT_EQ(flag, row.flag) << row.dataType;
    }
}

// The short record of container properties: generic ones carry their own name, named
// ones the name as text (with the value for texts).
TEST_F(cWaveformInterfaceFixture, ShortPropertyRecords)
{
    using qv3::curvePlotProperties::cProperty;
    using qv3::curvePlotProperties::property_run_parameter;
    struct cRow
    {
        cProperty property;
        std::string typeText;
        int dataType;
        std::string text;  // "-" for a null text
        double real;
        double imag;
        int integer;
    };
    const cRow rows[] = {
        {cProperty("gain", 2.5), "gain", 10, "-", 2.5, 0.0, 0},
        {cProperty(property_run_parameter, "vdd", 1.8), "Run Parameter", 5, "vdd", 1.8, 0.0, 0},
        {cProperty(property_run_parameter, "z", 1.0, -2.0), "Run Parameter", 7, "z", 1.0, -2.0, 0},
        {cProperty("w", 1.0, 2.0), "w", 12, "-", 1.0, 2.0, 0},
        {cProperty("n", 0x100000005LL), "n", 13, "-", 0.0, 0.0, 5},
        {cProperty(property_run_parameter, "corner", std::string("ss")), "Run Parameter", 2,
         "corner = ss", 0.0, 0.0, 0},
        {cProperty("label", std::string("hello")), "label", 2, "hello", 0.0, 0.0, 0},
    };
    for (const cRow& row : rows) {
        qv_waveform_parser_property_type record;
        std::memset(&record, 0x5a, sizeof(record));
        wp.convertProperty(record, row.property);
        EXPECT_STREQ(record.type_text, row.typeText.c_str()) << row.typeText;
        EXPECT_EQ(record.data_type, row.dataType) << row.typeText;
        if (row.text == "-")
            EXPECT_EQ(record.text, nullptr) << row.typeText;
        else
            EXPECT_STREQ(record.text, row.text.c_str()) << row.typeText;
        EXPECT_EQ(record.real_value, row.real) << row.typeText;
        EXPECT_EQ(record.imag_value, row.imag) << row.typeText;
        EXPECT_EQ(record.integer_value, row.integer) << row.typeText;
    }
    qv_waveform_parser_property_type record{};
    record.data_type = 3;
    record.integer_value = 4;
    cQvWaveformParserInterface::clearProperty(record);
    EXPECT_EQ(record.data_type, 0);
    EXPECT_EQ(record.integer_value, 0);
}

// ---- section identifiers ------------------------------------------------------------------------

TEST_F(cWaveformInterfaceFixture, IdentifiersFollowTheContainer)
{
    EXPECT_EQ(wp.getSectionId(0), 100);
    EXPECT_EQ(wp.getSectionId(1), 0);
    addSection("ac", {"v(c)"});
    EXPECT_EQ(wp.getSectionId(1), 101);
    EXPECT_STREQ(wp.getCurveName(101, 0), "v(c)");

    // Releasing 100: index 0 is now 101, and 100 is reported as invalid.
    ASSERT_TRUE(data.removeDataSection(data.findSectionFromId(100)));
    EXPECT_EQ(wp.getSectionId(0), 101);
    messages.clear();
    EXPECT_EQ(wp.getSectionFromId(100), nullptr);
    EXPECT_TRUE(logged(3, "The section id is invalid."));
    EXPECT_TRUE(logged(6, "section id == 100"));
    EXPECT_EQ(wp.getNbCurves(100), 0);
    EXPECT_EQ(wp.getSectionName(100), nullptr);
    EXPECT_EQ(wp.releaseCurve(100, 0), qv_return_bad_index);
}

// A clear followed by as many new sections (same identifiers, same count), and sections
// closed by the viewer without telling the interface: no lookup reaches a destroyed
// section, and identifiers name the sections that hold them now.
TEST_F(cWaveformInterfaceFixture, SectionsChangedBehindTheInterface)
{
    addSection("ac", {"v(c)"});
    ASSERT_NE(wp.getSectionName(100), nullptr);
    ASSERT_NE(wp.getSectionName(101), nullptr);
    ASSERT_EQ(wp.getSectionId(1), 101);

    data.clear();
    addSection("first", {"x1", "x2"});
    addSection("second", {"y"});
    EXPECT_EQ(wp.getSectionId(0), 100);
    EXPECT_EQ(wp.getSectionId(1), 101);
    EXPECT_EQ(wp.getNbCurves(100), 2);
    EXPECT_STREQ(wp.getCurveName(101, 0), "y");
    EXPECT_EQ(std::string(wp.getSectionName(100)).find("first"), 0u);

    data.markAllSectionsAndFiles(true);
    data.closeMarkedFilesAndSections();
    EXPECT_EQ(wp.getSectionFromId(100, false), nullptr);
    EXPECT_EQ(wp.getSectionFromId(101, false), nullptr);
    EXPECT_EQ(wp.getSectionName(101), nullptr);
    EXPECT_EQ(wp.getSectionId(0), 0);
    addSection("third", {"z"});
    EXPECT_EQ(wp.getSectionId(0), 102);
}

TEST_F(cWaveformInterfaceFixture, CurvesByCurveIndex)
{
    cCurvePlotDataSection* section = nullptr;
    EXPECT_STREQ(wp.getVariable(100, 0, section)->mName.c_str(), "v(a)");
    EXPECT_EQ(section, data.findSectionFromId(100));
    EXPECT_EQ(wp.getNbCurves(100), 2);
    EXPECT_STREQ(wp.getSweepVariable(100)->mName.c_str(), "time");
    EXPECT_STREQ(wp.getSectionFileName(100), "");
    messages.clear();
    for (const int bad : {2, -1}) {
        EXPECT_EQ(wp.getVariable(100, bad, section), nullptr);
        EXPECT_EQ(section, data.findSectionFromId(100));
    }
    EXPECT_TRUE(logged(3, "The curve index is invalid."));
    EXPECT_EQ(wp.getVariable(7, 0, section), nullptr);
    EXPECT_EQ(section, nullptr);
    // Only sections made by add_section are the caller's own.
    messages.clear();
    EXPECT_EQ(wp.getCustomerSectionFromId(100), nullptr);
    EXPECT_TRUE(logged(3, "The section has not been defined using \"add_section\"."));
}

// ---- search, name lists, run parameters --------------------------------------------------------

TEST_F(cWaveformInterfaceFixture, SearchByExpression)
{
    int count = -1;
    const int* pairs = wp.findCurves("prop_variable_name == \"v(*\"", &count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(std::vector<int>(pairs, pairs + 4), (std::vector<int>{100, 1, 100, 2}));

    addSection("ac", {"v(c)", "i(r)"});
    pairs = wp.findCurvesInSection(101, "prop_variable_name == \"v(*\"", &count);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(std::vector<int>(pairs, pairs + 2), (std::vector<int>{101, 1}));
    pairs = wp.findCurves("prop_section_identifier == 101", &count);
    EXPECT_EQ(count, 3);

    messages.clear();
    pairs = wp.findCurves("prop_variable_name == (", &count);
    EXPECT_EQ(count, 0);
    EXPECT_NE(pairs, nullptr);
    EXPECT_TRUE(logged(3, "Failed to parse search expression."));
    EXPECT_EQ(wp.findCurves(nullptr, &count), nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(wp.findCurves("1", nullptr), nullptr);
    EXPECT_EQ(wp.findCurvesInSection(99, "1", &count), nullptr);
    EXPECT_EQ(count, 0);
}

TEST_F(cWaveformInterfaceFixture, NameAndValueCountLists)
{
    const char** names = nullptr;
    int count = 0;
    ASSERT_EQ(wp.getAllCurveNames(100, &names, &count), 0);
    ASSERT_EQ(count, 3);
    EXPECT_STREQ(names[0], "time");
    EXPECT_STREQ(names[1], "v(a)");
    EXPECT_STREQ(names[2], "v(b)");

    const int* values = nullptr;
    ASSERT_EQ(wp.getAllCurveNbOfValues(100, &values, &count), 0);
    EXPECT_EQ(std::vector<int>(values, values + count), (std::vector<int>{0, 0, 0}));

    EXPECT_EQ(wp.getAllCurveNames(99, &names, &count), 1);
    EXPECT_EQ(names, nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(wp.getAllCurveNames(100, nullptr, &count), 1);
    EXPECT_EQ(wp.getAllCurveNbOfValues(100, &values, nullptr), 1);
    EXPECT_EQ(values, nullptr);
}

TEST_F(cWaveformInterfaceFixture, RunParameters)
{
    const _qv_wp_prop_type* records = nullptr;
    int count = -1;
    ASSERT_EQ(wp.getSectionRunParameters(100, &records, &count), 0);
    EXPECT_EQ(count, 0);

    cCurvePlotDataSection* section = data.findSectionFromId(100);
    section->mStepIndex = 1;
    section->pushBackStepParameter("vdd", 1.8);
    section->pushBackStepParameter("corner", std::string("ss"));
    ASSERT_EQ(wp.getSectionRunParameters(100, &records, &count), 0);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(records[0].id, qv_wp_prop_section_double_run_parameter);
    EXPECT_STREQ(records[0].name, "vdd");
    EXPECT_EQ(records[0].real_value, 1.8);
    EXPECT_EQ(records[1].id, qv_wp_prop_section_string_run_parameter);
    EXPECT_STREQ(records[1].string_value, "ss");
    EXPECT_EQ(wp.getSectionRunParameters(99, &records, &count), 1);
    EXPECT_EQ(count, 0);
}

// ---- instances ----------------------------------------------------------------------------------

TEST_F(cWaveformInterfaceFixture, InstanceHierarchy)
{
    cCurvePlotDataSection* section =
        addSection("hier", {"V(X1.A)", "V(X1.B)", "V(X2.C)", "V(X2.D)", "V(OUT)"});
    const int id = static_cast<int>(section->mSectionId);
    // Before the hierarchy is computed no instance is found.
    EXPECT_EQ(wp.getSubInstanceIndex(id, 0, 0), -1);
    static_cast<void>(section->createCurveHierarchy(1, false));
    ASSERT_TRUE(section->mFlagCurveHierarchyComputed);

    const int* indices = nullptr;
    int count = 0;
    ASSERT_EQ(wp.getSubInstanceIndices(id, 0, &indices, &count), 0);
    ASSERT_EQ(count, 2);
    const std::vector<int> children(indices, indices + count);
    const char** names = nullptr;
    ASSERT_EQ(wp.getSubInstanceNames(id, 0, &names, &count), 0);
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(names[0], "X1");
    EXPECT_STREQ(names[1], "X2");
    EXPECT_EQ(wp.getSubInstanceIndex(id, 0, 1), children[1]);
    for (const int bad : {2, -1})
        EXPECT_EQ(wp.getSubInstanceIndex(id, 0, bad), -1);

    // The curves of x1 by variable index (after the one sweep variable).
    ASSERT_EQ(wp.getInstanceCurveIndices(id, children[0], &indices, &count), 0);
    EXPECT_EQ(std::vector<int>(indices, indices + count), (std::vector<int>{1, 2}));
    EXPECT_EQ(wp.getInstanceCurveIndex(id, children[0], 1), 2);
    EXPECT_EQ(wp.getInstanceCurveIndex(id, children[0], 2), -1);
    ASSERT_EQ(wp.getInstanceCurveNames(id, children[1], &names, &count), 0);
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(names[0], "V(X2.C)");
    // The variable index is the one the other operations take.
    EXPECT_EQ(wp.releaseCurve(id, wp.getInstanceCurveIndex(id, children[0], 1)), 0);

    // Through the entries, and once the section is gone.
    EXPECT_EQ(qv_fp_wp_get_sub_instance_index(&wp, id, 0, 0), children[0]);
    EXPECT_EQ(qv_fp_wp_get_instance_curve_index(&wp, id, children[0], 0), 1);
    ASSERT_TRUE(data.removeDataSection(section));
    EXPECT_EQ(qv_fp_wp_get_sub_instance_index(&wp, id, 0, 0), -1);
    EXPECT_EQ(wp.getInstanceCurveIndices(id, children[0], &indices, &count), 1);
    EXPECT_EQ(count, 0);
}

}  // namespace waveform_parser_interface_test
