// Section and curve properties: run parameters, the property lists of curves, the
// display entries and the numbered interface records of sections, sweep variables and
// curves.
#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <sstream>
#include <string>
#include <vector>

#include "../../support/curve_buffer_access.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/types/curve_plot_interface_common.h"
#include "wave_parser/curves/loading/file_db_support.h"
#include "wave_parser/curves/types/qv_wp_interface_types.h"

namespace curve_plot_data_section_properties_test
{

using namespace qv3::curvePlotProperties;
using namespace qv3::curvePlotDataType;
using qv3::cCurvePlotDataSection;
using qv3::cCurvePlotDataType;
using qv3::cCurvePlotProperties;
using qv3::cFileDbSupport;

namespace
{

// What one interface entry is expected to hold; text null: not compared.
struct Entry
{
    int id;
    int dataType;
    long long integer;
    const char* text;
};

// Asks for entries 0, 1, ... of get and compares them; the entry after the last yields
// nothing and leaves the cleared record's identifier 0.
template <class Get>
void expectEntries(Get get, const std::vector<Entry>& expected, const std::string& what)
{
    std::list<std::string> texts;
    for (std::size_t i = 0; i <= expected.size(); ++i) {
        _qv_wp_prop_type record;
        qv3::cCurvePlotInterfaceCommon::clearProperty(&record);
        const bool filled = get(static_cast<int>(i), &record, texts);
        if (i == expected.size()) {
            EXPECT_FALSE(filled) << what << " past the end";
            EXPECT_EQ(record.id, 0) << what << " past the end";
            break;
        }
        const Entry& e = expected[i];
        EXPECT_TRUE(filled) << what << " entry " << i;
        EXPECT_EQ(record.id, e.id) << what << " entry " << i;
        EXPECT_EQ(record.data_type, e.dataType) << what << " entry " << i;
        if (e.dataType == qv_wp_data_int || e.integer != 0) {
            EXPECT_EQ(record.integer_value, e.integer) << what << " entry " << i;
        }
        if (e.text != nullptr) {
            ASSERT_NE(record.string_value, nullptr) << what << " entry " << i;
            EXPECT_STREQ(record.string_value, e.text) << what << " entry " << i;
        }
    }
}

const cCurvePlotDataType seconds("time", data_double, unit_second);
const cCurvePlotDataType volts("v", data_double, unit_volt);
const cCurvePlotDataType ohms("R", data_double, unit_ohm);

}  // namespace

// Three sweep variables, two run parameters, one section and one file property give
// entries 0 to 14; without sweep variables the run parameters start at 10; the change
// entry reports the file's reloaded mark once; properties without a record are skipped.
TEST(CurvePlotDataSectionProperties, SectionInterfaceEntries)
{
    cFileDbSupport file("/nowhere/run.raw", qv3::fileDbSupport::db_nutmeg_binary_double);
    // Properties the interface has no record for take no entry, so that a client asking
    // until the first empty entry still sees the ones after them.
    file.mProperties.addProperty("no record for files", 1.0);
    file.mProperties.addProperty(property_file_variant, std::string("v2"));
    for (const bool withSweeps : {true, false}) {
        cCurvePlotDataSection section("tran", file, 100);
        section.setAnalysisType(qv3::curvePlotDataSection::analysis_tran);
        section.mStepIndex = 3;
        section.mAlterIndex = 2;
        if (withSweeps) {
            section.mSweepVariables.emplace_back(&file, &volts, "vdd", 0);
            section.mSweepVariables.emplace_back(&file, &ohms, "r", 0);
            section.mSweepVariables.emplace_back(&file, &seconds, "time", 0);
        }
        section.addVariable(&volts, "v(out)");
        section.pushBackStepParameter("temp", 27.0);
        section.mProperties.addProperty(property_x_name, std::string("no record"));
        section.mProperties.addProperty("note", std::string("hello"));
        section.pushBackStepParameter("corner", std::string("ff"));
        file.mFlagReloaded = true;
        section.mReloadFlags = 0x3f;

        const long long n = withSweeps ? 3 : 0;
        const std::string kindName = file.getDbTypeAsSting();
        std::vector<Entry> expected = {
            {qv_wp_prop_section_name, qv_wp_data_string, 0, "/nowhere/run.raw - alter 2 - run 3"},
            {qv_wp_prop_section_analysis_type, qv_wp_data_string, 0, "tran"},
            {qv_wp_prop_section_run_index, qv_wp_data_int, 3, nullptr},
            {qv_wp_prop_section_alter_index, qv_wp_data_int, 2, nullptr},
            {qv_wp_prop_section_number_of_sweep_variables, qv_wp_data_int, n, nullptr},
            {qv_wp_prop_section_total_number_of_variables, qv_wp_data_int, n + 1, nullptr},
            {qv_wp_prop_section_changed, qv_wp_data_int, 1, nullptr},
            {qv_wp_prop_section_number_of_instances, qv_wp_data_int, 0, nullptr},
            {qv_wp_prop_file_name, qv_wp_data_string, 0, "/nowhere/run.raw"},
            {qv_wp_prop_file_type, qv_wp_data_string, 0, kindName.c_str()},
        };
        if (withSweeps)
            expected.push_back(
                {qv_wp_prop_section_x_axis_unit, qv_wp_data_int, qv_wp_unit_seconds, "s"});
        expected.push_back(
            {qv_wp_prop_section_double_run_parameter, qv_wp_data_double, 0, nullptr});
        expected.push_back({qv_wp_prop_section_string_run_parameter, qv_wp_data_string, 0, "ff"});
        expected.push_back({qv_wp_prop_string, qv_wp_data_string, 0, "hello"});
        expected.push_back({qv_wp_prop_file_variant, qv_wp_data_string, 0, "v2"});
        expectEntries(
            [&section](int i, _qv_wp_prop_type* r, std::list<std::string>& t) {
                return section.getSectionProperty(i, r, t);
            },
            expected, withSweeps ? "with sweeps" : "without sweeps");
        EXPECT_EQ(expected.size(), withSweeps ? 15u : 14u);

        // The change was consumed, with the reload flags.
        EXPECT_FALSE(file.mFlagReloaded);
        EXPECT_EQ(section.mReloadFlags, 0u);
        std::list<std::string> texts;
        _qv_wp_prop_type record;
        qv3::cCurvePlotInterfaceCommon::clearProperty(&record);
        EXPECT_TRUE(section.getSectionProperty(6, &record, texts));
        EXPECT_EQ(record.integer_value, 0);
        EXPECT_FALSE(section.getSectionProperty(0, nullptr, texts));
        EXPECT_FALSE(section.getSectionProperty(-1, &record, texts));

        section.createCurveHierarchy(1, false);
        EXPECT_TRUE(section.getSectionProperty(7, &record, texts));
        EXPECT_EQ(record.integer_value, 1);
    }
}

// Sweep variables and curves: the fixed entries, the x-axis entries of parameterized
// (and derived) curves, then the common entries; the change entry reports and clears
// only the reloaded mark.
TEST(CurvePlotDataSectionProperties, CurveInterfaceEntries)
{
    cFileDbSupport file("F");
    cCurvePlotDataType time = seconds;
    time.mTypeIndex = 4;
    cCurvePlotDataType volt = volts;
    volt.mTypeIndex = 5;
    cCurvePlotDataType param("v", data_parameterized_double, unit_volt);
    param.mTypeIndex = 6;
    cCurvePlotDataType bus("bus", data_sparse_logic_vector, unit_logic_state, 8u);
    bus.mTypeIndex = 7;
    cCurvePlotDataType bit("bit", data_sparse_logic, unit_logic_state);
    bit.mTypeIndex = 8;

    cCurvePlotDataSection section("s", file, 1);
    section.mSweepVariables.emplace_back(&file, &time, "time", 0);
    section.mSweepVariables[0].setDbSize(10);
    cCurvePlotProperties sweepList;
    sweepList.addProperty("origin", std::string("sim"));
    section.addSweepVariableProperties(0, sweepList);

    section.addVariable(&volt, "v(out)");
    qvtest::setValues(section.mVariables[0], std::vector<double>{1.0, 2.0});
    section.mVariables[0].setFlagReloaded(true);
    cCurvePlotProperties curveList;
    curveList.addProperty(property_x_name, std::string("Time"));
    curveList.addProperty(property_x_unit, std::string("s"));
    curveList.addProperty(property_run_parameter, "hidden", 1.0);
    curveList.addProperty(property_scale, 2.5);
    section.addCurveProperties(0, curveList);

    section.addVariable(&param, "v(p)");
    section.mVariables[1].mXAxisType = &time;
    section.mVariables[1].setDbSize(7);
    section.mVariables[1].setFlagMustClose(true);

    section.addVariable(&volt, "mag(v(p))");
    section.mVariables[2].defineDerivation(5, 1);

    section.addVariable(&bus, "bus");
    section.addVariable(&bit, "bit");

    const auto entries = [&section](int item) {
        return [&section, item](int i, _qv_wp_prop_type* r, std::list<std::string>& t) {
            return section.getCurveProperty(item, i, r, t);
        };
    };
    const int dataInt = qv_wp_data_int;
    const int dataString = qv_wp_data_string;
    const long long doubleCode = qv3::cCurvePlotInterfaceCommon::convertToQvDataType(data_double);
    expectEntries(entries(0),
                  {{qv_wp_prop_variable_sweep_variable, dataInt, 1, nullptr},
                   {qv_wp_prop_variable_x_axis_unit, dataInt, qv_wp_unit_seconds, "s"},
                   {qv_wp_prop_variable_x_axis_type_index, dataInt, 4, nullptr},
                   {qv_wp_prop_variable_y_axis_unit, dataInt, qv_wp_unit_seconds, "s"},
                   {qv_wp_prop_variable_y_axis_type_index, dataInt, 4, nullptr},
                   {qv_wp_prop_variable_data_type, dataInt, doubleCode, nullptr},
                   {qv_wp_prop_variable_number_of_values, dataInt, 10, nullptr},
                   {qv_wp_prop_variable_changed, dataInt, 0, nullptr},
                   {qv_wp_prop_string, dataString, 0, "sim"}},
                  "sweep variable");
    expectEntries(entries(1),
                  {{qv_wp_prop_variable_name, dataString, 0, "v(out)"},
                   {qv_wp_prop_variable_sweep_variable, dataInt, 0, nullptr},
                   {qv_wp_prop_variable_y_axis_unit, dataInt, qv_wp_unit_volt, "V"},
                   {qv_wp_prop_variable_y_axis_type_index, dataInt, 5, nullptr},
                   {qv_wp_prop_variable_data_type, dataInt, doubleCode, nullptr},
                   {qv_wp_prop_variable_number_of_values, dataInt, 2, nullptr},
                   {qv_wp_prop_variable_changed, dataInt, 1, nullptr},
                   {qv_wp_prop_variable_x_axis_unit, dataInt, qv_wp_unit_seconds, "s"},
                   {qv_wp_prop_variable_scale, qv_wp_data_double, 0, nullptr}},
                  "curve");
    // The change was read once.
    EXPECT_FALSE(section.mVariables[0].checkWasReloaded());

    const long long paramCode =
        qv3::cCurvePlotInterfaceCommon::convertToQvDataType(data_parameterized_double);
    const std::vector<Entry> parameterized = {
        {qv_wp_prop_variable_name, dataString, 0, "v(p)"},
        {qv_wp_prop_variable_sweep_variable, dataInt, 0, nullptr},
        {qv_wp_prop_variable_y_axis_unit, dataInt, qv_wp_unit_volt, "V"},
        {qv_wp_prop_variable_y_axis_type_index, dataInt, 6, nullptr},
        {qv_wp_prop_variable_x_axis_unit, dataInt, qv_wp_unit_seconds, "s"},
        {qv_wp_prop_variable_x_axis_type_index, dataInt, 4, nullptr},
        {qv_wp_prop_variable_data_type, dataInt, paramCode, nullptr},
        {qv_wp_prop_variable_number_of_values, dataInt, 7, nullptr},
        {qv_wp_prop_variable_changed, dataInt, 0, nullptr}};
    expectEntries(entries(2), parameterized, "parameterized curve");
    // Reading the change entry leaves a must-close mark alone.
    EXPECT_TRUE(section.mVariables[1].checkMustClose());

    std::vector<Entry> derived = parameterized;
    derived[0].text = "mag(v(p))";
    derived[3].integer = 5;
    derived[6].integer = doubleCode;
    expectEntries(entries(3), derived, "curve derived from a parameterized one");

    const long long busCode =
        qv3::cCurvePlotInterfaceCommon::convertToQvDataType(data_sparse_logic_vector);
    const long long bitCode =
        qv3::cCurvePlotInterfaceCommon::convertToQvDataType(data_sparse_logic);
    const qv_wp_unit_type logicUnit = qv3::cCurvePlotInterfaceCommon::convertUnit(unit_logic_state);
    const int logicKind = logicUnit == qv_wp_unit_text ? dataString : dataInt;
    expectEntries(entries(4),
                  {{qv_wp_prop_variable_name, dataString, 0, "bus"},
                   {qv_wp_prop_variable_sweep_variable, dataInt, 0, nullptr},
                   {qv_wp_prop_variable_y_axis_unit, logicKind, logicUnit, nullptr},
                   {qv_wp_prop_variable_y_axis_type_index, dataInt, 7, nullptr},
                   {qv_wp_prop_variable_data_type, dataInt, busCode, nullptr},
                   {qv_wp_prop_variable_number_of_values, dataInt, 0, nullptr},
                   {qv_wp_prop_variable_changed, dataInt, 0, nullptr},
                   {qv_wp_prop_variable_string_data_size, dataInt, 8, nullptr}},
                  "logic bus");
    expectEntries(entries(5),
                  {{qv_wp_prop_variable_name, dataString, 0, "bit"},
                   {qv_wp_prop_variable_sweep_variable, dataInt, 0, nullptr},
                   {qv_wp_prop_variable_y_axis_unit, logicKind, logicUnit, nullptr},
                   {qv_wp_prop_variable_y_axis_type_index, dataInt, 8, nullptr},
                   {qv_wp_prop_variable_data_type, dataInt, bitCode, nullptr},
                   {qv_wp_prop_variable_number_of_values, dataInt, 0, nullptr},
                   {qv_wp_prop_variable_changed, dataInt, 0, nullptr},
                   {qv_wp_prop_variable_string_data_size, dataInt, 1, nullptr}},
                  "logic bit");

    std::list<std::string> texts;
    _qv_wp_prop_type record;
    qv3::cCurvePlotInterfaceCommon::clearProperty(&record);
    EXPECT_FALSE(section.getCurveProperty(6, 0, &record, texts));
    EXPECT_FALSE(section.getCurveProperty(-1, 0, &record, texts));
    EXPECT_FALSE(section.getCurveProperty(0, 0, nullptr, texts));
    EXPECT_EQ(record.id, 0);
}

// The value count comes from sweep variable 0 for code 77, from the source of a derived
// curve, else from the curve: loaded values first, then the count recorded for the file.
TEST(CurvePlotDataSectionProperties, NumberOfValues)
{
    const cCurvePlotDataType sparse("d", data_interleaved_sparse_discrete, unit_no_unit);
    cCurvePlotDataSection section("s", nullptr, 1);
    section.addVariable(&sparse, "d");
    section.mVariables[0].setDbSize(4);
    const auto count = [&section](unsigned curve) {
        _qv_wp_prop_type record;
        qv3::cCurvePlotInterfaceCommon::clearProperty(&record);
        section.getCurvePropertyNbOfValues(section.mVariables[curve], record);
        EXPECT_EQ(record.id, qv_wp_prop_variable_number_of_values);
        return record.integer_value;
    };
    EXPECT_EQ(count(0), 0);
    section.mSweepVariables.emplace_back(nullptr, &seconds, "time", 0);
    section.mSweepVariables[0].setDbSize(12);
    EXPECT_EQ(count(0), 12);
    qvtest::setValues(section.mSweepVariables[0], std::vector<double>{0.5});
    EXPECT_EQ(count(0), 1);

    section.addVariable(&volts, "v");
    section.mVariables[1].setDbSize(9);
    section.addVariable(&volts, "re(v)");
    section.mVariables[2].defineDerivation(3, 1);
    section.mVariables[2].setDbSize(2);
    section.addVariable(&volts, "re(w)");
    section.mVariables[3].defineDerivation(3, 40);
    section.mVariables[3].setDbSize(5);
    EXPECT_EQ(count(1), 9);
    EXPECT_EQ(count(2), 9);
    EXPECT_EQ(count(3), 5);
}

// Display entries of a section, each present only under its condition.
TEST(CurvePlotDataSectionProperties, SectionDisplayEntries)
{
    const auto list = [](const cCurvePlotDataSection& section) {
        std::vector<std::string> out;
        for (int i = 0;; ++i) {
            int index = i;
            cProperty property;
            if (!section.getSectionProperty(index, property))
                break;
            std::ostringstream text;
            property.dumpProperty(text);
            out.push_back(text.str());
        }
        return out;
    };
    cFileDbSupport file("/nowhere/a.raw");
    file.mProperties.addProperty("ignored", 1.0);
    cCurvePlotDataSection section("tran1", file, 1);
    section.setAnalysisType(qv3::curvePlotDataSection::analysis_tran);
    section.mAlterIndex = 2;
    section.mStepIndex = 3;
    section.pushBackStepParameter("temp", 27.0);
    section.mProperties.addProperty(property_temperature, 27.0);
    EXPECT_EQ(list(section),
              (std::vector<std::string>{"File Name : /nowhere/a.raw", "Analysis Type : tran",
                                        "Analysis Name : tran1", "Alter Index : 2", "Run Index : 3",
                                        "Run Parameter : temp = 27", "Temperature : 27"}));

    cCurvePlotDataSection bare("/nowhere/a.raw", file, 2);
    EXPECT_EQ(list(bare), std::vector<std::string>{"File Name : /nowhere/a.raw"});

    cFileDbSupport results("Post Processing", qv3::fileDbSupport::db_tool_box_results);
    cCurvePlotDataSection result("-", results, 3);
    EXPECT_EQ(list(result), std::vector<std::string>{"Analysis Name : -"});

    // Entries passed lower the index.
    int index = 3;
    cProperty property;
    EXPECT_FALSE(bare.getSectionProperty(index, property));
    EXPECT_EQ(index, 2);
}

// Display entries of a curve: enumeration values of code 36, the type name, then the
// curve's own properties.
TEST(CurvePlotDataSectionProperties, CurveDisplayEntries)
{
    const cCurvePlotDataType states("state", data_parameterized_discrete, unit_no_unit,
                                    std::vector<std::string>{"idle", "busy"});
    cCurvePlotDataSection section("s", nullptr, 1);
    section.addVariable(&states, "fsm");
    section.addVariable(nullptr, "untyped");
    cCurvePlotProperties list;
    list.addProperty(property_temperature, 40.0);
    section.addCurveProperties(0, list);

    std::vector<std::string> seen;
    for (int i = 0;; ++i) {
        int index = i;
        data_type type = data_unclear;
        std::string name;
        std::string value;
        double number = 0.0;
        if (!section.getCurveProperty(0, index, type, name, value, number))
            break;
        seen.push_back(name + "=" + (type == data_string ? value : std::to_string(number)));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Enum Value=idle", "Enum Value=busy",
                                              "Type Name=state", "Temperature=40.000000"}));
    int index = 0;
    data_type type = data_unclear;
    std::string name;
    std::string value;
    double number = 0.0;
    EXPECT_FALSE(section.getCurveProperty(1, index, type, name, value, number));
    EXPECT_FALSE(section.getCurveProperty(2, index, type, name, value, number));
    EXPECT_FALSE(section.getCurveProperty(-1, index, type, name, value, number));
}

// Run parameters are kept in order and replaced as a whole; the list of them is
// appended to what the caller has.
TEST(CurvePlotDataSectionProperties, RunParameters)
{
    cCurvePlotDataSection section("s", nullptr, 1);
    section.pushBackStepParameter("a", std::string("x"));
    section.mProperties.addProperty("other", 1.0);
    section.pushBackStepParameter("b", 1.0, 2.0);
    std::vector<cProperty> out = {cProperty("kept", 0.0)};
    section.computeListOfStepParameters(out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].mName, "kept");
    EXPECT_EQ(out[1].mName, "a");
    EXPECT_EQ(out[1].mText, "x");
    EXPECT_EQ(out[2].mName, "b");
    EXPECT_EQ(out[2].mImag, 2.0);

    section.setStepParameters({{"c", 3.0}, {"d", 4.0}});
    ASSERT_EQ(section.mStepParameters.size(), 2u);
    out.clear();
    section.computeListOfStepParameters(out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].mName, "c");
    EXPECT_EQ(out[1].mReal, 4.0);
    EXPECT_EQ(section.mProperties.getNbOfProperties(), 3u);

    section.setStepParameters({});
    EXPECT_TRUE(section.mStepParameters.empty());
    EXPECT_EQ(section.mProperties.getNbOfProperties(), 1u);
    EXPECT_NE(section.mProperties.findStringDefinedProperty("other"), nullptr);
}

// Property lists of curves live in the pool: empty lists add nothing, set empties
// first, remove keeps the reference, clear drops every reference and the pool.
TEST(CurvePlotDataSectionProperties, CurvePropertyLists)
{
    cCurvePlotDataSection section("s", nullptr, 1);
    section.addVariable(&volts, "a");
    section.addVariable(&volts, "b");
    section.mSweepVariables.emplace_back(nullptr, &seconds, "time", 0);
    cCurvePlotProperties one;
    one.addProperty("one", 1.0);
    cCurvePlotProperties two;
    two.addProperty("two", 2.0);
    const cCurvePlotProperties empty;

    section.addCurveProperties(0, empty);
    EXPECT_EQ(section.getCurvePropertyPtr(0), nullptr);
    EXPECT_EQ(section.getCurvePropertyPtr(5), nullptr);
    section.addCurveProperties(5, one);
    EXPECT_TRUE(section.mVariableProperties.empty());

    section.addCurveProperties(0, one);
    cCurvePlotProperties* list = section.getCurvePropertyPtr(0);
    ASSERT_NE(list, nullptr);
    section.addCurveProperties(0, two);
    EXPECT_EQ(section.getCurvePropertyPtr(0), list);
    EXPECT_EQ(section.mVariableProperties.size(), 1u);
    EXPECT_EQ(list->getNbOfProperties(), 1u);
    EXPECT_NE(list->findStringDefinedProperty("two"), nullptr);

    section.addCurveProperties(0, empty);
    EXPECT_EQ(list->getNbOfProperties(), 1u);
    section.setCurveProperties(0, empty);
    EXPECT_EQ(section.getCurvePropertyPtr(0), list);
    EXPECT_EQ(list->getNbOfProperties(), 0u);
    section.setCurveProperties(1, one);
    section.removeCurveProperties(1);
    EXPECT_NE(section.getCurvePropertyPtr(1), nullptr);
    EXPECT_EQ(section.getCurvePropertyPtr(1)->getNbOfProperties(), 0u);

    section.addSweepVariableProperties(0, two);
    section.addSweepVariableProperties(3, two);
    EXPECT_EQ(section.mVariableProperties.size(), 3u);
    section.clearCurveProperties();
    EXPECT_TRUE(section.mVariableProperties.empty());
    EXPECT_EQ(section.getCurvePropertyPtr(0), nullptr);
    EXPECT_EQ(section.mSweepVariables[0].mProperties, nullptr);

    // The placeholder members of the interface stay empty.
    EXPECT_EQ(section.getVariableDataDouble(0), nullptr);
}

}  // namespace curve_plot_data_section_properties_test
