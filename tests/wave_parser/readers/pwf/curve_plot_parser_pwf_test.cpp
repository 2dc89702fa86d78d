// The PWF reader through the reader front end: a complete file and its reload, every stored
// format loaded on demand, a file followed while its writer still writes it (the unsaved
// tail from the writer's server, the rest from the file), sweep matrices, the types,
// expressions and properties the reader maps or refuses, full reloads of a closed record
// or a rewritten file, and a finished file that never makes its reader connect.
#include <gtest/gtest.h>
#include <poll.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "base/logging/qv_string_logger.h"
#include "../../support/pwf_data_base_test_support.h"
#include "../../support/pwf_live_server_test_support.h"
#include "support/temporary_directory.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/readers/curve_plot_parser.h"
#include "wave_parser/readers/pwf/curve_plot_parser_pwf.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/loading/file_db_support.h"
#include "wave_parser/pwf/database/pwf_reader_curve_data.h"

namespace curve_plot_parser_pwf_test
{

namespace
{

using qv3::cCurvePlotDataSection;
using qv3::cCurvePlotVariable;
using qv3::cQvPWFDataBase;
using qv3::returnCode;
using qvtest::cTemporaryDirectory;
namespace codes = qv3::curvePlotProperties;
namespace units = qv3::curvePlotDataType;
namespace kinds = qv3::fileDbSupport;
namespace parsers = qv3::curvePlotParser;
namespace derived = qv3::derivedCurveFunction;

// ---- writing files ------------------------------------------------------------------------------

std::uint64_t addType(cQvPWFDataBase& db, pwf_data_format_type format, pwf_type_unit_type unit,
                      const char* unitName = nullptr, std::uint32_t vectorSize = 0)
{
    pwf_variable_type_type type;
    pwf_initialize_variable_type(&type);
    type.mUnit = unit;
    type.mUnitName = unitName;
    type.mDataFormat = format;
    type.mVectorSize = vectorSize;
    std::uint64_t index = 0;
    // A type the format does not accept is refused, but it stays in the table.
    static_cast<void>(db.createType(type, index));
    return index;
}

std::uint64_t addSection(cQvPWFDataBase& db, const char* name)
{
    pwf_section_type record{name};
    std::uint64_t index = 0;
    EXPECT_EQ(db.createSection(record, index), pwf_ok);
    return index;
}

std::uint64_t addCurve(cQvPWFDataBase& db, std::uint64_t section, const char* name,
                       std::uint64_t type, bool sweep = false, std::uint32_t expression = 0,
                       std::int32_t operand = 0)
{
    pwf_curve_type curve;
    pwf_initialize_curve(&curve);
    curve.mName = name;
    curve.mTypeIndex = static_cast<std::int32_t>(type);
    curve.mFlagSweepVariable = sweep ? 1 : 0;
    curve.mExpression.mKind = expression;
    curve.mExpression.mIntegerOperand = operand;
    std::uint64_t index = 0;
    EXPECT_EQ(db.createCurve(section, curve, index), pwf_ok);
    return index;
}

// Values as doubles (complex: real/imaginary pairs), converted to the curve's format.
void addValues(cQvPWFDataBase& db, std::uint64_t section, std::uint64_t curve,
               const std::vector<double>& y, std::uint32_t count, const std::vector<double>& x = {})
{
    ASSERT_EQ(
        db.addCurveValues(section, curve,
                          pwftest::doubleRun(y.data(), count, x.empty() ? nullptr : x.data())),
        pwf_ok);
}

void addValues(cQvPWFDataBase& db, std::uint64_t section, std::uint64_t curve,
               const std::vector<double>& y)
{
    addValues(db, section, curve, y, static_cast<std::uint32_t>(y.size()));
}

void addTexts(cQvPWFDataBase& db, std::uint64_t section, std::uint64_t curve,
              const std::vector<const char*>& texts)
{
    pwf_data_value_type values;
    pwf_initialize_value(&values);
    values.mNbOfValues = static_cast<std::uint32_t>(texts.size());
    values.mStringVector = const_cast<const char**>(texts.data());
    ASSERT_EQ(db.addCurveValues(section, curve, values), pwf_ok);
}

// One value of a logic vector curve: its position and its states.
void addStates(cQvPWFDataBase& db, std::uint64_t section, std::uint64_t curve,
               std::int64_t position, const char* states)
{
    pwf_data_value_type value;
    pwf_initialize_value(&value);
    value.mIntegerValue = position;
    value.mStringValue = states;
    ASSERT_EQ(db.addCurveValues(section, curve, value), pwf_ok);
}

void addProperty(cQvPWFDataBase& db, std::uint64_t section, pwf_property_code_type code,
                 const char* name, const char* text, double value)
{
    ASSERT_EQ(db.addSectionProperty(section, pwftest::property(code, name, text, value)), pwf_ok);
}

// Appends 10 values at a time (data blocks reach the file once 1024 bytes are buffered;
// the rest stays unsaved in the writer's memory).
void grow(cQvPWFDataBase& db, std::uint64_t section, std::uint64_t curve, std::vector<double>& all,
          int count)
{
    for (int i = 0; i < count; i += 10) {
        std::vector<double> chunk;
        for (int k = 0; k < 10; ++k)
            chunk.push_back(0.5 * static_cast<double>(all.size() + chunk.size()));
        addValues(db, section, curve, chunk);
        all.insert(all.end(), chunk.begin(), chunk.end());
    }
}

// ---- reading what the container holds -----------------------------------------------------------

std::vector<cCurvePlotDataSection*> sectionsOf(qv3::cCurvePlotDataFile& container)
{
    std::vector<cCurvePlotDataSection*> sections;
    for (cCurvePlotDataSection& section : container.mDataSections)
        sections.push_back(&section);
    return sections;
}

std::string entryOf(const cCurvePlotVariable& item)
{
    std::ostringstream out;
    for (std::size_t i = 0; i < item.mDbOffsets.size(); ++i)
        out << (i == 0 ? "" : " ") << "(" << item.mDbOffsets[i] << "," << item.mDbSizes[i] << ")";
    return out.str();
}

std::string statesText(const char* states, std::uint64_t width)
{
    std::string text;
    for (std::uint64_t i = 0; i < width; ++i) {
        const auto c = static_cast<unsigned char>(states[i]);
        if (c >= 32 && c < 127) {
            text += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            text += escaped;
        }
    }
    return text;
}

// The loaded values of an item, blank-separated, by its storage code.
std::string describeValues(const cCurvePlotVariable& item)
{
    std::ostringstream out;
    const std::uint64_t n = item.getNumberOfValues();
    const char* bytes = item.getBuffer();
    for (std::uint64_t i = 0; i < n; ++i) {
        if (i != 0)
            out << " ";
        switch (item.getDataType()) {
        case codes::data_float:
        case codes::data_float_sweep_matrix:
            out << item.floatValues()[i];
            break;
        case codes::data_double:
        case codes::data_double_sweep_matrix:
            out << item.doubleValues()[i];
            break;
        case codes::data_float_complex:
            out << "(" << item.floatComplexValues()[i].real() << ","
                << item.floatComplexValues()[i].imag() << ")";
            break;
        case codes::data_double_complex:
            out << "(" << item.doubleComplexValues()[i].real() << ","
                << item.doubleComplexValues()[i].imag() << ")";
            break;
        case codes::data_parameterized_float: {
            const auto* v = reinterpret_cast<const float*>(bytes);
            out << v[i] << ":" << v[n + i];
            break;
        }
        case codes::data_parameterized_float_complex: {
            const auto* x = reinterpret_cast<const float*>(bytes);
            const auto* y = reinterpret_cast<const float*>(bytes + n * 4);
            out << x[i] << ":(" << y[2 * i] << "," << y[2 * i + 1] << ")";
            break;
        }
        case codes::data_parameterized_double: {
            const auto* v = reinterpret_cast<const double*>(bytes);
            out << v[i] << ":" << v[n + i];
            break;
        }
        case codes::data_parameterized_double_complex: {
            const auto* x = reinterpret_cast<const double*>(bytes);
            const auto* y = reinterpret_cast<const double*>(bytes + n * 8);
            out << x[i] << ":(" << y[2 * i] << "," << y[2 * i + 1] << ")";
            break;
        }
        case codes::data_string:
            out << "'" << item.getStringValue(i) << "'";
            break;
        case codes::data_interleaved_sparse_logic_vector: {
            const std::uint64_t size = item.elementSize;
            std::int64_t position = 0;
            std::memcpy(&position, bytes + i * size, 8);
            out << position << ":" << statesText(bytes + i * size + 8, size - 8);
            break;
        }
        default:
            out << "?";
        }
    }
    return out.str();
}

// Loads an item as a plot does (a curve, or a sweep variable).
std::string loadAndDescribe(cCurvePlotDataSection& section, unsigned index, bool sweep = false)
{
    cCurvePlotVariable& item =
        sweep ? static_cast<cCurvePlotVariable&>(section.mSweepVariables[index])
              : section.mVariables[index];
    const returnCode result = item.loadDataFromDb(nullptr, section, index, sweep);
    if (result != returnCode::ok)
        return "load failed: " + std::to_string(static_cast<int>(result));
    return describeValues(item);
}

std::string joined(const std::vector<double>& values)
{
    std::ostringstream out;
    for (std::size_t i = 0; i < values.size(); ++i)
        out << (i == 0 ? "" : " ") << values[i];
    return out.str();
}

class PWFReader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        parser.setLoggerCallBack(&log);
        parser.setMaxLevel(7);
    }

    returnCode parse(const std::string& name, parsers::parser_type type = parsers::parser_automatic)
    {
        return parser.parse(container, name, type);
    }
    qv3::cFileDbSupport& record() { return container.findDbSupport(path); }
    qv3::cCurvePlotParserPWFCurveData& access() { return *record().pwfAccessObject(); }
    returnCode reload() { return parser.reload(container, record(), path); }
    bool logged(const std::string& text) const
    {
        return log.getBufferAsString().find(text) != std::string::npos;
    }

    cTemporaryDirectory folder;
    std::string path = folder / "run.pwf";
    qv3::cQvStringLogger log;
    qv3::cCurvePlotParser parser;
    qv3::cCurvePlotDataFile container;
};

}  // namespace

// One complete section of a sweep and two curves: one sweep variable and two curves, each
// with the single entry (section, curve index); a reload of the open record reads nothing
// again. The front end reaches the reader by extension and by type 13.
TEST_F(PWFReader, OneCompleteSection)
{
    {
        cQvPWFDataBase writer;
        ASSERT_EQ(writer.openFileWrite(path), pwf_ok);
        const std::uint64_t s = addSection(writer, "tran");
        addProperty(writer, s, pwf_property_title, nullptr, "first run", pwf_unset_double_value);
        const std::uint64_t time =
            addCurve(writer, s, "time", addType(writer, pwf_format_double, pwf_unit_s), true);
        const std::uint64_t out =
            addCurve(writer, s, "v(out)", addType(writer, pwf_format_double, pwf_unit_v));
        const std::uint64_t in =
            addCurve(writer, s, "i(in)", addType(writer, pwf_format_double_complex, pwf_unit_i));
        addValues(writer, s, time, {0, 1, 2, 3});
        addValues(writer, s, out, {0.5, 1.5, -2, 4});
        addValues(writer, s, in, {1, -1, 2, -2, 3, -3, 4, -4}, 4);
        ASSERT_EQ(writer.releaseSection(s), pwf_ok);
        ASSERT_EQ(writer.closeFile(), pwf_ok);
    }
    ASSERT_EQ(parse(path), returnCode::ok) << log.getBufferAsString();
    ASSERT_EQ(container.mDataSections.size(), 1u);
    cCurvePlotDataSection& section = container.mDataSections.front();
    EXPECT_EQ(section.name(), "tran");
    EXPECT_EQ(section.getDbType(), kinds::db_pwf);
    ASSERT_EQ(section.mSweepVariables.size(), 1u);
    ASSERT_EQ(section.mVariables.size(), 2u);
    const cCurvePlotVariable& time = section.mSweepVariables[0];
    EXPECT_EQ(time.mName, "time");
    EXPECT_EQ(time.getDataType(), codes::data_double);
    EXPECT_EQ(time.getUnitIdentifier(), units::unit_second);
    EXPECT_EQ(entryOf(time), "(0,0)");
    EXPECT_EQ(section.mVariables[0].mName, "v(out)");
    EXPECT_EQ(section.mVariables[0].getUnitIdentifier(), units::unit_volt);
    EXPECT_EQ(entryOf(section.mVariables[0]), "(0,1)");
    EXPECT_EQ(section.mVariables[1].getDataType(), codes::data_double_complex);
    EXPECT_EQ(section.mVariables[1].getUnitIdentifier(), units::unit_ampere);
    EXPECT_EQ(entryOf(section.mVariables[1]), "(0,2)");
    EXPECT_EQ(section.mVariables[0].getDbSize(), 4u);
    EXPECT_EQ(loadAndDescribe(section, 0, true), "0 1 2 3");
    EXPECT_EQ(loadAndDescribe(section, 0), "0.5 1.5 -2 4");
    EXPECT_EQ(loadAndDescribe(section, 1), "(1,-1) (2,-2) (3,-3) (4,-4)");
    ASSERT_NE(section.mProperties.getNbOfProperties(), 0u);
    EXPECT_EQ(section.mProperties.getProperties()[0].mName, "title");
    EXPECT_EQ(section.mProperties.getProperties()[0].mText, "first run");

    // Reloading the open record: the section is complete, nothing is read again.
    const std::vector<cCurvePlotDataSection*> before = sectionsOf(container);
    ASSERT_EQ(reload(), returnCode::ok);
    EXPECT_EQ(sectionsOf(container), before);
    EXPECT_FALSE(record().mFlagFullReload);
    EXPECT_EQ(section.mVariables.size(), 2u);
    EXPECT_EQ(section.mSweepVariables.size(), 1u);
    EXPECT_EQ(section.mProperties.getNbOfProperties(), 1u);
    EXPECT_FALSE(section.checkReloadValueChanged());
    EXPECT_FALSE(section.checkMustClose());
    EXPECT_EQ(access().mCurvesRead, (std::vector<std::uint32_t>{3}));

    // Type 13 reads a PWF file of any name; so does the fall-back order.
    for (const auto type : {parsers::parser_pwf, parsers::parser_automatic}) {
        qv3::cCurvePlotDataFile other;
        const std::string renamed = folder / (type == parsers::parser_pwf ? "a.bin" : "b.bin");
        std::filesystem::copy_file(path, renamed);
        EXPECT_EQ(parser.parse(other, renamed, type), returnCode::ok) << type;
        EXPECT_EQ(other.mDataSections.size(), 1u);
    }
}

// Each stored format becomes its storage code and loads in its layout; a logic vector curve
// with the digital-curves option gets kind 45, whose undefined states take the drawing
// level of the previous value at the same place.
TEST_F(PWFReader, LoadsEveryStoredFormat)
{
    struct tCase
    {
        pwf_data_format_type format;
        unsigned code;
        std::vector<double> y;
        std::vector<double> x;
        std::uint32_t count;
        std::string values;
    };
    const std::vector<tCase> cases{
        {pwf_format_float, codes::data_float, {0.5, -1.25}, {}, 2, "0.5 -1.25"},
        {pwf_format_double, codes::data_double, {0.1, 2e300}, {}, 2, "0.1 2e+300"},
        {pwf_format_float_complex, codes::data_float_complex, {1, 2, 3, 4}, {}, 2, "(1,2) (3,4)"},
        {pwf_format_double_complex, codes::data_double_complex, {1, 2}, {}, 1, "(1,2)"},
        {pwf_format_float_parameterized_float,
         codes::data_parameterized_float,
         {5, 6},
         {1, 2},
         2,
         "1:5 2:6"},
        {pwf_format_double_parameterized_double,
         codes::data_parameterized_double,
         {5, 6, 7},
         {1, 2, 3},
         3,
         "1:5 2:6 3:7"},
        {pwf_format_float_parameterized_float_complex,
         codes::data_parameterized_float_complex,
         {5, 6, 7, 8},
         {1, 2},
         2,
         "1:(5,6) 2:(7,8)"},
        {pwf_format_double_parameterized_double_complex,
         codes::data_parameterized_double_complex,
         {5, 6},
         {1},
         1,
         "1:(5,6)"},
    };
    {
        cQvPWFDataBase writer;
        ASSERT_EQ(writer.openFileWrite(path), pwf_ok);
        const std::uint64_t s = addSection(writer, "formats");
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const std::string name = "c" + std::to_string(i);
            const std::uint64_t curve =
                addCurve(writer, s, name.c_str(), addType(writer, cases[i].format, pwf_unit_v));
            addValues(writer, s, curve, cases[i].y, cases[i].count, cases[i].x);
        }
        const std::uint64_t texts = addCurve(
            writer, s, "texts", addType(writer, pwf_format_string, pwf_unit_named, "label"));
        addTexts(writer, s, texts, {"start", "", "a longer label"});
        const std::uint64_t bus =
            addCurve(writer, s, "bus",
                     addType(writer, pwf_format_fixed_length_text, pwf_unit_logic, nullptr, 2));
        addStates(writer, s, bus, 0, "01");
        addStates(writer, s, bus, 3, "X1");
        addStates(writer, s, bus, 7, "1X");
        ASSERT_EQ(writer.releaseSection(s), pwf_ok);
        ASSERT_EQ(writer.closeFile(), pwf_ok);
    }
    for (const bool digital : {false, true}) {
        SCOPED_TRACE(digital ? "digital curves" : "plain");
        qv3::cCurvePlotDataFile data;
        parser.mFlagDigitalCurves = digital;
        ASSERT_EQ(parser.parse(data, path, parsers::parser_automatic), returnCode::ok)
            << log.getBufferAsString();
        cCurvePlotDataSection& section = data.mDataSections.front();
        ASSERT_EQ(section.mVariables.size(), cases.size() + 2);
        for (unsigned i = 0; i < cases.size(); ++i) {
            EXPECT_EQ(section.mVariables[i].getDataType(), cases[i].code) << i;
            EXPECT_EQ(section.mVariables[i].mLocalDbType, kinds::db_undefined) << i;
            EXPECT_EQ(loadAndDescribe(section, i), cases[i].values) << i;
        }
        const unsigned texts = static_cast<unsigned>(cases.size());
        EXPECT_EQ(section.mVariables[texts].getDataType(), codes::data_string);
        EXPECT_EQ(loadAndDescribe(section, texts), "'start' '' 'a longer label'");
        const cCurvePlotVariable& bus = section.mVariables[texts + 1];
        EXPECT_EQ(bus.getDataType(), codes::data_interleaved_sparse_logic_vector);
        EXPECT_EQ(bus.getUnitIdentifier(), units::unit_logic_state);
        EXPECT_EQ(bus.getVectorSize(), 2u);
        if (!digital) {
            EXPECT_EQ(bus.mLocalDbType, kinds::db_undefined);
            EXPECT_EQ(loadAndDescribe(section, texts + 1), "0:01 3:X1 7:1X");
        } else {
            // X under a low state: level byte 10; under a high state: 12.
            EXPECT_EQ(bus.mLocalDbType, kinds::db_pwf_curve_variant);
            EXPECT_EQ(loadAndDescribe(section, texts + 1), "0:01 3:\\x0a1 7:1\\x0c");
        }
    }
    parser.mFlagDigitalCurves = false;
}

// A file followed while its writer writes it: values the writer still holds come from its
// server, the rest from the file; a reload refreshes the sizes of grown curves, loads the
// held ones again and flags the section, appends new curves and sections, and leaves the
// complete section alone. Once the writer finished, the reader reads the file alone.
TEST_F(PWFReader, GrowingFile)
{
    cQvPWFDataBase writer;
    ASSERT_EQ(writer.openFileWrite(path), pwf_ok);
    ASSERT_NE(pwftest::waitForServer(writer), 0u);
    const std::uint64_t volts = addType(writer, pwf_format_double, pwf_unit_v);
    const std::uint64_t seconds = addType(writer, pwf_format_double, pwf_unit_s);
    const std::uint64_t done = addSection(writer, "done");
    addValues(writer, done, addCurve(writer, done, "t", seconds, true), {0, 1});
    addValues(writer, done, addCurve(writer, done, "v", volts), {5, 6});
    ASSERT_EQ(writer.releaseSection(done), pwf_ok);
    const std::uint64_t live = addSection(writer, "live");
    const std::uint64_t t = addCurve(writer, live, "t", seconds, true);
    const std::uint64_t v = addCurve(writer, live, "v", volts);
    std::vector<double> times;
    std::vector<double> values;
    grow(writer, live, t, times, 300);
    grow(writer, live, v, values, 300);
    const cQvPWFDataBase::tSection* held = writer.sectionRecordIndices()[live].getSectionPtr();
    ASSERT_NE(held, nullptr);
    ASSERT_GT(held->variables[v].mNbOfUnsavedValues, 0u);
    ASSERT_FALSE(held->variables[v].mDataBlocks.empty());

    ASSERT_EQ(parse(path), returnCode::ok) << log.getBufferAsString();
    EXPECT_TRUE(access().connectionSocket().checkIsConnected());
    ASSERT_EQ(container.mDataSections.size(), 2u);
    cCurvePlotDataSection& first = container.mDataSections.front();
    cCurvePlotDataSection& section = *std::next(container.mDataSections.begin());
    EXPECT_EQ(access().mComplete, (std::vector<bool>{true, false}));
    ASSERT_EQ(section.mVariables.size(), 1u);
    EXPECT_EQ(section.mVariables[0].getDbSize(), 300u);
    // The unsaved tail from the server, the rest from the file.
    EXPECT_EQ(loadAndDescribe(section, 0), joined(values));
    section.mVariables[0].mReferenceCount = 1;  // held by a plot

    grow(writer, live, t, times, 200);
    grow(writer, live, v, values, 200);
    const std::uint64_t w = addCurve(writer, live, "w", volts);
    addValues(writer, live, w, {7, 8, 9});
    const std::uint64_t next = addSection(writer, "next");
    addCurve(writer, next, "u", volts);

    ASSERT_EQ(reload(), returnCode::ok) << log.getBufferAsString();
    EXPECT_FALSE(record().mFlagFullReload);
    ASSERT_EQ(container.mDataSections.size(), 3u);
    EXPECT_EQ(&container.mDataSections.front(), &first);
    EXPECT_FALSE(first.checkReloadValueChanged());
    EXPECT_EQ(first.mVariables.size(), 1u);
    EXPECT_EQ(section.mSweepVariables[0].getDbSize(), 500u);
    ASSERT_EQ(section.mVariables.size(), 2u);
    const cCurvePlotVariable& shown = section.mVariables[0];
    EXPECT_EQ(shown.getDbSize(), 500u);
    EXPECT_EQ(shown.mReferenceCount, 1);
    EXPECT_EQ(describeValues(shown), joined(values));
    EXPECT_TRUE(section.checkReloadValueChanged());
    EXPECT_TRUE(section.checkReloadSweepValueChanged());
    EXPECT_EQ(section.mVariables[1].mName, "w");
    EXPECT_EQ(entryOf(section.mVariables[1]), "(1,2)");
    EXPECT_EQ(loadAndDescribe(section, 1), "7 8 9");
    cCurvePlotDataSection& added = container.mDataSections.back();
    EXPECT_EQ(added.name(), "next");
    EXPECT_TRUE(added.checkReloadNewSection());
    ASSERT_EQ(added.mVariables.size(), 1u);
    EXPECT_EQ(entryOf(added.mVariables[0]), "(2,0)");

    // Finished: the last reload reads the file alone and the connection ends.
    ASSERT_EQ(writer.releaseSection(live), pwf_ok);
    ASSERT_EQ(writer.closeFile(), pwf_ok);
    ASSERT_EQ(reload(), returnCode::ok) << log.getBufferAsString();
    EXPECT_FALSE(access().connectionSocket().checkIsConnected());
    EXPECT_EQ(access().mComplete, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(container.mDataSections.size(), 3u);
    section.mVariables[0].mReferenceCount = 0;
    EXPECT_EQ(loadAndDescribe(section, 0), joined(values));
}

// Two sweep curves make a sweep matrix only with the option; without it the section fails
// (16 when it is the only one, 15 beside a section that was read).
TEST_F(PWFReader, SweepMatrices)
{
    const auto write = [this](bool withPlainSection) {
        cQvPWFDataBase writer;
        ASSERT_EQ(writer.openFileWrite(path), pwf_ok);
        const std::uint64_t real = addType(writer, pwf_format_double, pwf_unit_v);
        if (withPlainSection) {
            const std::uint64_t plain = addSection(writer, "plain");
            addValues(writer, plain, addCurve(writer, plain, "x", real, true), {1, 2});
            ASSERT_EQ(writer.releaseSection(plain), pwf_ok);
        }
        const std::uint64_t s = addSection(writer, "matrix");
        addValues(writer, s, addCurve(writer, s, "a", real, true), {1, 2});
        addValues(writer, s, addCurve(writer, s, "b", real, true), {10, 20, 30});
        addValues(writer, s, addCurve(writer, s, "v", real), {1, 2, 3, 4, 5, 6});
        ASSERT_EQ(writer.releaseSection(s), pwf_ok);
        ASSERT_EQ(writer.closeFile(), pwf_ok);
    };
    write(false);
    {
        qv3::cCurvePlotDataFile data;
        qv3::cCurvePlotParserPWF reader(data, parser);
        EXPECT_EQ(reader.parseFile(path), returnCode::file_format_recognized);
    }
    EXPECT_EQ(parse(path), returnCode::failed);
    EXPECT_TRUE(logged("cCurvePlotParserPWF::parseSingleSection multiple sweep variables are not "
                       "activated"));
    EXPECT_TRUE(container.mDataSections.empty());
    EXPECT_EQ(container.getNumberOfDbSupports(), 0u);

    parser.setFlagParseSweepMatrices(true);
    ASSERT_EQ(parse(path), returnCode::ok);
    ASSERT_EQ(container.mDataSections.size(), 1u);
    cCurvePlotDataSection& section = container.mDataSections.front();
    ASSERT_EQ(section.mSweepVariables.size(), 2u);
    EXPECT_EQ(section.mSweepVariables[1].getDataType(), codes::data_double);
    ASSERT_EQ(section.mVariables.size(), 1u);
    EXPECT_EQ(section.mVariables[0].getDataType(), codes::data_double_sweep_matrix);
    EXPECT_EQ(section.mVariables[0].getUnitIdentifier(), units::unit_volt);
    EXPECT_EQ(loadAndDescribe(section, 0), "1 2 3 4 5 6");
    parser.setFlagParseSweepMatrices(false);

    qv3::cCurvePlotDataFile other;
    write(true);
    EXPECT_EQ(parser.parse(other, path, parsers::parser_automatic), returnCode::partly_parsed);
    ASSERT_EQ(other.mDataSections.size(), 2u);
    EXPECT_EQ(other.mDataSections.front().name(), "plain");
}

// A type of unit 0 or of a format without storage code (10, 64-bit integers) makes a read
// fail as a PWF file (16) and a reload fail (3).
TEST_F(PWFReader, TypesTheReaderRefuses)
{
    struct tCase
    {
        pwf_type_unit_type unit;
        pwf_data_format_type format;
    };
    for (const tCase& bad :
         {tCase{pwf_unit_none, pwf_format_double}, tCase{pwf_unit_v, pwf_format_uint64}}) {
        SCOPED_TRACE(std::to_string(bad.unit) + " " + std::to_string(bad.format));
        const auto write = [this](const tCase* extra) {
            cQvPWFDataBase writer;
            ASSERT_EQ(writer.openFileWrite(path), pwf_ok);
            const std::uint64_t s = addSection(writer, "s");
            addValues(writer, s,
                      addCurve(writer, s, "v", addType(writer, pwf_format_double, pwf_unit_v)),
                      {1});
            if (extra != nullptr)
                addType(writer, extra->format, extra->unit);
            ASSERT_EQ(writer.releaseSection(s), pwf_ok);
            ASSERT_EQ(writer.closeFile(), pwf_ok);
        };
        qv3::cCurvePlotDataFile data;
        write(&bad);
        {
            qv3::cCurvePlotDataFile direct;
            qv3::cCurvePlotParserPWF reader(direct, parser);
            EXPECT_EQ(reader.parseFile(path), returnCode::file_format_recognized);
        }
        EXPECT_EQ(parser.parse(data, path, parsers::parser_pwf), returnCode::failed);
        EXPECT_TRUE(data.mDataSections.empty());

        write(nullptr);
        ASSERT_EQ(parser.parse(data, path, parsers::parser_pwf), returnCode::ok);
        // The file is written again, now with the bad type: the reload reads everything
        // again and fails on it.
        write(&bad);
        qv3::cFileDbSupport& file = data.findDbSupport(path);
        EXPECT_EQ(parser.reload(data, file, path), returnCode::failed);
    }
}

// Expression code 4 makes the magnitude view of the curve at operand + number of sweep
// variables; code 6 has no view and fails the section.
TEST_F(PWFReader, DerivedCurves)
{
    for (const std::uint32_t expression : {4u, 6u}) {
        {
            cQvPWFDataBase writer;
            ASSERT_EQ(writer.openFileWrite(path), pwf_ok);
            const std::uint64_t s = addSection(writer, "ac");
            const std::uint64_t complex = addType(writer, pwf_format_double_complex, pwf_unit_v);
            addValues(
                writer, s,
                addCurve(writer, s, "f", addType(writer, pwf_format_double, pwf_unit_hz), true),
                {1, 10});
            addValues(writer, s, addCurve(writer, s, "h0", complex), {1, 0, 0, 1}, 2);
            addValues(writer, s, addCurve(writer, s, "h1", complex), {3, 4, 0, 2}, 2);
            addCurve(writer, s, "mag", complex, false, expression, 0);
            ASSERT_EQ(writer.releaseSection(s), pwf_ok);
            ASSERT_EQ(writer.closeFile(), pwf_ok);
        }
        qv3::cCurvePlotDataFile data;
        const returnCode result = parser.parse(data, path, parsers::parser_automatic);
        if (expression == 6) {
            EXPECT_EQ(result, returnCode::failed);
            qv3::cCurvePlotDataFile direct;
            qv3::cCurvePlotParserPWF reader(direct, parser);
            EXPECT_EQ(reader.parseFile(path), returnCode::file_format_recognized);
            EXPECT_TRUE(logged("cCurvePlotParserPWF::parseSingleSection unsupported expression."));
            continue;
        }
        ASSERT_EQ(result, returnCode::ok) << log.getBufferAsString();
        cCurvePlotDataSection& section = data.mDataSections.front();
        ASSERT_EQ(section.mVariables.size(), 3u);
        const cCurvePlotVariable& magnitude = section.mVariables[2];
        EXPECT_EQ(magnitude.mDerivationConversion, derived::conversion_magnitude);
        EXPECT_EQ(magnitude.mDerivationSource, 1u);
        EXPECT_TRUE(magnitude.mDbOffsets.empty());
        // Loading the view loads its source.
        EXPECT_EQ(loadAndDescribe(section, 2), "");
        EXPECT_EQ(describeValues(section.mVariables[1]), "(3,4) (0,2)");
    }
}

// Section properties by code, text and value (run index 14, run parameter 8, analysis type
// 10, text, real, both; a run index no section can hold stays a property) and curve
// properties.
TEST_F(PWFReader, Properties)
{
    {
        cQvPWFDataBase writer;
        ASSERT_EQ(writer.openFileWrite(path), pwf_ok);
        const std::uint64_t s = addSection(writer, "s");
        const double none = pwf_unset_double_value;
        addProperty(writer, s, pwf_property_run_index, nullptr, "", 3.7);
        addProperty(writer, s, pwf_property_run_index, nullptr, "third", 5);
        addProperty(writer, s, pwf_property_parameter, nullptr, "vdd", 27);
        addProperty(writer, s, pwf_property_run_parameter, nullptr, "temp", -40);
        addProperty(writer, s, pwf_property_analysis_type, nullptr, "tran", none);
        addProperty(writer, s, pwf_property_title, nullptr, "a title", none);
        addProperty(writer, s, pwf_property_temperature, nullptr, nullptr, 27);
        addProperty(writer, s, pwf_property_own_name, "corner", "ss", 1.5);
        addProperty(writer, s, pwf_property_version, nullptr, nullptr, none);
        addProperty(writer, s, pwf_property_run_index, nullptr, "", -1);
        const std::uint64_t v =
            addCurve(writer, s, "v", addType(writer, pwf_format_double, pwf_unit_v));
        for (const auto& p : {pwftest::property(pwf_property_own_name, "probe", "net 12", none),
                              pwftest::property(pwf_property_own_name, "gain", "dB", 20),
                              pwftest::property(pwf_property_temperature, nullptr, nullptr, 85)})
            ASSERT_EQ(writer.addCurveProperty(s, v, p), pwf_ok);
        addValues(writer, s, v, {1});
        ASSERT_EQ(writer.releaseSection(s), pwf_ok);
        ASSERT_EQ(writer.closeFile(), pwf_ok);
    }
    ASSERT_EQ(parse(path), returnCode::ok) << log.getBufferAsString();
    cCurvePlotDataSection& section = container.mDataSections.front();
    EXPECT_EQ(section.mStepIndex, 3u);
    EXPECT_EQ(section.mAnalysisType, qv3::curvePlotDataSection::stringToType("tran"));
    std::ostringstream listed;
    for (const auto& property : section.mProperties.getProperties())
        listed << property.mName << "=" << property.mText << "/" << property.mReal << "; ";
    // The file keeps no difference between an absent and an empty text: a property with
    // neither text nor value comes back as an empty text.
    EXPECT_EQ(listed.str(), "run index=third/5; vdd=/27; temp=/-40; title=a title/nan; "
                            "temperature=/27; corner=ss/1.5; version=/nan; run index=/-1; ");
    // The parameters are run parameters, named by their texts.
    ASSERT_EQ(section.mStepParameters.size(), 2u);
    for (const std::uint32_t index : section.mStepParameters)
        EXPECT_EQ(section.mProperties.getProperties()[index].mType, codes::property_run_parameter);

    const qv3::cCurvePlotProperties* curve = section.getCurvePropertyPtr(0);
    ASSERT_NE(curve, nullptr);
    ASSERT_EQ(curve->getNbOfProperties(), 3u);
    EXPECT_EQ(curve->getProperties()[0].mName, "probe");
    EXPECT_EQ(curve->getProperties()[0].mText, "net 12");
    EXPECT_EQ(curve->getProperties()[1].mText, "dB");
    EXPECT_EQ(curve->getProperties()[1].mReal, 20);
    EXPECT_EQ(curve->getProperties()[2].mName, "temperature");
    EXPECT_EQ(curve->getProperties()[2].mReal, 85);
}

// Closing the record between reloads makes the next reload a full one: the sections are
// prepared for reloading, curves of the same name are taken over in order, a curve the
// file no longer has stays marked to close. A file written anew is read in full as well.
TEST_F(PWFReader, FullReloads)
{
    const auto write = [this](const std::vector<const char*>& names, double offset) {
        cQvPWFDataBase writer;
        ASSERT_EQ(writer.openFileWrite(path), pwf_ok);
        const std::uint64_t volts = addType(writer, pwf_format_double, pwf_unit_v);
        const std::uint64_t s = addSection(writer, "s");
        addValues(writer, s,
                  addCurve(writer, s, "t", addType(writer, pwf_format_double, pwf_unit_s), true),
                  {0, 1});
        for (const char* name : names)
            addValues(writer, s, addCurve(writer, s, name, volts), {offset, offset + 1});
        ASSERT_EQ(writer.releaseSection(s), pwf_ok);
        ASSERT_EQ(writer.closeFile(), pwf_ok);
    };
    write({"a", "b", "a"}, 0);
    ASSERT_EQ(parse(path), returnCode::ok);
    cCurvePlotDataSection& section = container.mDataSections.front();
    ASSERT_EQ(section.mVariables.size(), 3u);
    EXPECT_EQ(loadAndDescribe(section, 2), "0 1");

    static_cast<void>(record().closeFile());
    ASSERT_EQ(reload(), returnCode::ok) << log.getBufferAsString();
    EXPECT_TRUE(record().mFlagFullReload);
    ASSERT_EQ(container.mDataSections.size(), 1u);
    EXPECT_EQ(&container.mDataSections.front(), &section);
    ASSERT_EQ(section.mVariables.size(), 3u);
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_FALSE(section.mVariables[i].checkMustClose()) << i;
        EXPECT_EQ(entryOf(section.mVariables[i]), "(0," + std::to_string(i + 1) + ")") << i;
    }
    EXPECT_EQ(entryOf(section.mSweepVariables[0]), "(0,0)");
    EXPECT_EQ(section.mSweepVariables.size(), 1u);

    // Written anew (another creation stamp) while the record is open: read in full. The
    // second "a" is gone and stays marked; "c" is new.
    write({"b", "a", "c"}, 10);
    ASSERT_EQ(reload(), returnCode::ok) << log.getBufferAsString();
    EXPECT_TRUE(record().mFlagFullReload);
    ASSERT_EQ(section.mVariables.size(), 4u);
    EXPECT_EQ(section.mVariables[0].mName, "a");
    EXPECT_EQ(entryOf(section.mVariables[0]), "(0,2)");
    EXPECT_EQ(entryOf(section.mVariables[1]), "(0,1)");
    EXPECT_TRUE(section.mVariables[2].checkMustClose());
    EXPECT_EQ(section.mVariables[3].mName, "c");
    EXPECT_EQ(loadAndDescribe(section, 0), "10 11");
}

// A file its writer finished says it is complete: the reader never connects, although the
// file still names a server port where somebody listens.
TEST_F(PWFReader, FinishedFileNeverConnects)
{
    pwftest::tMessageSocket listener;
    std::uint64_t port = 0;
    {
        cQvPWFDataBase writer;
        ASSERT_EQ(writer.openFileWrite(path), pwf_ok);
        ASSERT_NE(pwftest::waitForServer(writer), 0u);
        const std::uint64_t s = addSection(writer, "s");
        addValues(writer, s,
                  addCurve(writer, s, "v", addType(writer, pwf_format_double, pwf_unit_v)), {1, 2});
        ASSERT_EQ(writer.releaseSection(s), pwf_ok);
        port = pwftest::closeNamingListener(writer, listener);
        ASSERT_NE(port, 0u);
    }

    ASSERT_EQ(parse(path), returnCode::ok);
    EXPECT_FALSE(access().connectionSocket().checkIsConnected());
    EXPECT_EQ(loadAndDescribe(container.mDataSections.front(), 0), "1 2");
    EXPECT_EQ(reload(), returnCode::ok);
    pollfd pending{listener.getSocketId(), POLLIN, 0};
    EXPECT_EQ(::poll(&pending, 1, 0), 0) << "the reader connected";
    // The finished file still names the listener.
    qv3::cQvPWFServerInformation recorded;
    ASSERT_TRUE(pwftest::recordedServer(path, recorded));
    EXPECT_EQ(recorded.mIp, "127.0.0.1");
    EXPECT_EQ(recorded.mPort, port);
}

// Bytes that are no PWF file: the reader answers 3 (the front end goes on with the next
// reader) and closes what it opened.
TEST_F(PWFReader, NotAPWFFile)
{
    const std::string name = folder.writeFile("noise.pwf", std::string(64, '\x07'));
    qv3::cCurvePlotParserPWF reader(container, parser);
    EXPECT_EQ(reader.parseFile(name), returnCode::failed);
    EXPECT_EQ(container.findDbSupport(name).pwfAccessObject(), nullptr);
    EXPECT_TRUE(container.mDataSections.empty());
}

// Writes the seed of the fuzz target pwf_reader that the PWF database's seeds lack: every
// stored format, texts, a logic vector, a derived curve, section properties and a sweep
// matrix. Run by hand (--gtest_also_run_disabled_tests) after a change of the format.
TEST(PWFReaderFuzzSeeds, DISABLED_WriteSeedFiles)
{
    const std::string corpus =
        (std::filesystem::path(QV_TEST_DATA_DIR).parent_path().parent_path() / "fuzz" / "corpus" /
         "pwf_reader" / "seed_formats")
            .string();
    cQvPWFDataBase writer;
    ASSERT_EQ(writer.openFileWrite(corpus), pwf_ok);
    writer.shutDownServer(nullptr);
    const std::uint64_t s = addSection(writer, "formats");
    addProperty(writer, s, pwf_property_run_index, nullptr, "", 2);
    addProperty(writer, s, pwf_property_parameter, nullptr, "vdd", 1.8);
    addProperty(writer, s, pwf_property_analysis_type, nullptr, "ac", pwf_unset_double_value);
    addValues(writer, s,
              addCurve(writer, s, "f", addType(writer, pwf_format_double, pwf_unit_hz), true),
              {1, 2});
    const pwf_data_format_type formats[] = {pwf_format_float,
                                            pwf_format_double,
                                            pwf_format_float_complex,
                                            pwf_format_double_complex,
                                            pwf_format_float_parameterized_float,
                                            pwf_format_double_parameterized_double,
                                            pwf_format_float_parameterized_float_complex,
                                            pwf_format_double_parameterized_double_complex};
    for (const pwf_data_format_type format : formats) {
        const std::string name = "c" + std::to_string(format);
        const std::uint64_t curve =
            addCurve(writer, s, name.c_str(), addType(writer, format, pwf_unit_v));
        addValues(writer, s, curve, {1, 2, 3, 4}, 2, {0.5, 1.5});
    }
    addTexts(writer, s,
             addCurve(writer, s, "t", addType(writer, pwf_format_string, pwf_unit_named, "label")),
             {"a", "", "b"});
    const std::uint64_t bus =
        addCurve(writer, s, "bus",
                 addType(writer, pwf_format_fixed_length_text, pwf_unit_logic, nullptr, 2));
    addStates(writer, s, bus, 0, "01");
    addStates(writer, s, bus, 4, "X1");
    addCurve(writer, s, "mag", addType(writer, pwf_format_double_complex, pwf_unit_v), false, 4, 3);
    ASSERT_EQ(writer.releaseSection(s), pwf_ok);
    const std::uint64_t m = addSection(writer, "matrix");
    const std::uint64_t real = addType(writer, pwf_format_double, pwf_unit_v);
    addValues(writer, m, addCurve(writer, m, "a", real, true), {1, 2});
    addValues(writer, m, addCurve(writer, m, "b", real, true), {10, 20, 30});
    addValues(writer, m, addCurve(writer, m, "v", real), {1, 2, 3, 4, 5, 6});
    ASSERT_EQ(writer.releaseSection(m), pwf_ok);
    ASSERT_EQ(writer.closeFile(), pwf_ok);
}

}  // namespace curve_plot_parser_pwf_test
