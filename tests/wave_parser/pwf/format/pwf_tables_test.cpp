// PWF string, property and type tables: indices before and after a read, what each entry
// writes for its kind, the consistency rules and type lookup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/pwf_test_support.h"
#include "wave_parser/pwf/format/pwf_property_table.h"
#include "wave_parser/pwf/format/pwf_string_table.h"
#include "wave_parser/pwf/format/pwf_type_table.h"

namespace pwf_tables_test
{

using pwf_1::cPWFPropertyTable;
using pwf_1::cPWFPropertyTableEntry;
using pwf_1::cPWFSerializer;
using pwf_1::cPWFStringTable;
using pwf_1::cPWFStringTableEntry;
using pwf_1::cPWFTypeTable;
using pwf_1::cPWFTypeTableEntry;
using pwftest::bytesOfHex;
using pwftest::decodes;
using pwftest::hexOf;
using pwftest::load;

namespace
{

// The bytes of 1e-125 behind its tag.
const std::string unsetBytes = "0E 0F 4C AF 9A AC 13 FB 25";

std::uint64_t indexOf(cPWFStringTable& table, const std::string& text)
{
    std::uint64_t index = 999;
    EXPECT_TRUE(table.convertToIndex(text, index));
    return index;
}

}  // namespace

// Texts get indices from 1; the empty text is 0 and never stored; a text added twice
// keeps its index.
TEST(PWFStringTable, IndicesOfTexts)
{
    cPWFStringTable table;
    EXPECT_EQ(indexOf(table, ""), 0u);
    EXPECT_EQ(table.getNumberOfEntries(), 0u);
    EXPECT_EQ(indexOf(table, "time"), 1u);
    EXPECT_EQ(indexOf(table, "v(out)"), 2u);
    EXPECT_EQ(indexOf(table, "time"), 1u);
    EXPECT_EQ(table.getNumberOfEntries(), 2u);

    std::string text = "unchanged";
    EXPECT_TRUE(table.convertToString(0, text));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(table.convertToString(2, text));
    EXPECT_EQ(text, "v(out)");
    text = "unchanged";
    for (std::uint64_t bad : {3ull, 1ull << 32, (1ull << 32) + 1, ~0ull})
        EXPECT_FALSE(table.convertToString(bad, text)) << bad;
    table.mEntries.emplace_back(4, std::vector<std::uint64_t>{1, 2});
    EXPECT_FALSE(table.convertToString(3, text));
    EXPECT_EQ(text, "unchanged");
}

// A table read from bytes appends its entries but not its text index: converting a
// text already read adds it again under a new index.
TEST(PWFStringTable, ReadTablesAppendWithoutTheTextIndex)
{
    cPWFStringTable written;
    indexOf(written, "a");
    indexOf(written, "b");
    cPWFSerializer serializer;
    written.serialize(serializer);
    EXPECT_EQ(hexOf(serializer), "01 05 02 65 05 01 02 05 01 61 65 05 01 02 05 01 62");
    written.mNbOfSavedEntries = 2;
    indexOf(written, "c");
    serializer.clear();
    written.serialize(serializer);
    EXPECT_EQ(hexOf(serializer), "01 05 01 65 05 01 02 05 01 63");

    cPWFStringTable read;
    indexOf(read, "z");
    read.deserialize(serializer);
    ASSERT_EQ(read.getNumberOfEntries(), 2u);
    std::string text;
    EXPECT_TRUE(read.convertToString(2, text));
    EXPECT_EQ(text, "c");
    EXPECT_EQ(indexOf(read, "c"), 3u);
    EXPECT_EQ(indexOf(read, "z"), 1u);

    testing::internal::CaptureStdout();
    read.print(1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "==== string table : \nstr 1 == z\nstr 2 == c\nstr 3 == c\n");
    read.clear();
    EXPECT_EQ(read.getNumberOfEntries(), 0u);
    EXPECT_EQ(indexOf(read, "z"), 1u);
}

// Text entries write their text, composite entries their operand list.
TEST(PWFStringTable, EntryKinds)
{
    const std::uint64_t operands[] = {0, 0, 0, 3, 2, 2, 1, 1, 0};
    for (std::uint64_t kind = 0; kind < 9; ++kind)
        EXPECT_EQ(cPWFStringTableEntry(kind, {}).getNumberOfOperands(), operands[kind]) << kind;

    cPWFSerializer serializer;
    cPWFStringTableEntry(3, {1, 2, 300}).serialize(serializer);
    EXPECT_EQ(hexOf(serializer), "05 03 06 05 03 01 00 02 00 2C 01");
    cPWFStringTableEntry entry("old");
    entry.deserialize(serializer);
    EXPECT_EQ(entry.getKind(), 3u);
    EXPECT_EQ(entry.getText(), "");
    EXPECT_EQ(entry.getOperands(), (std::vector<std::uint64_t>{1, 2, 300}));
    serializer.clear();
    cPWFStringTableEntry("xy").serialize(serializer);
    EXPECT_EQ(hexOf(serializer), "05 01 02 05 02 78 79");
    entry.deserialize(serializer);
    EXPECT_EQ(entry.getText(), "xy");
    EXPECT_TRUE(entry.getOperands().empty());
}

// A property entry writes its name index only for code 2 (also when it is 0).
TEST(PWFPropertyTable, EntryEncodingAndConsistency)
{
    cPWFSerializer serializer;
    cPWFPropertyTableEntry(pwf_property_version, 0, 4, pwf_unset_double_value)
        .serialize(serializer);
    EXPECT_EQ(hexOf(serializer), "05 03 05 04 " + unsetBytes);
    serializer.clear();
    cPWFPropertyTableEntry(pwf_property_own_name, 0, 0, 2.0).serialize(serializer);
    EXPECT_EQ(hexOf(serializer), "05 02 05 00 05 00 0E 00 00 00 00 00 00 00 40");
    cPWFPropertyTableEntry read(pwf_property_title, 7, 7, 7.0);
    read.deserialize(serializer);
    EXPECT_EQ(read.mCode, pwf_property_own_name);
    EXPECT_EQ(read.mName, 0u);
    EXPECT_EQ(read.mDoubleValue, 2.0);

    const cPWFPropertyTableEntry fresh;
    EXPECT_EQ(fresh.mCode, pwf_property_own_name);
    EXPECT_EQ(fresh.mDoubleValue, pwf_unset_double_value);

    struct Case
    {
        pwf_property_code_type code;
        std::uint64_t name;
        bool consistent;
    };
    const Case cases[] = {
        {pwf_property_time, 7, false},      {pwf_property_time, 0, true},
        {pwf_property_own_name, 0, true},   {pwf_property_own_name, 5, true},
        {pwf_property_undefined, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cPWFPropertyTableEntry(c.code, c.name, 0, 0).checkConsistencyOfProperty(),
                  c.consistent)
            << c.code << " " << c.name;
    EXPECT_EQ(cPWFPropertyTableEntry(pwf_property_owner, 0, 0, 0).getTypeAsString(), "pwner");

    // A code that does not fit 32 bits is refused.
    load(serializer, bytesOfHex("0C 00 00 00 00 01 00 00 00 05 00 " + unsetBytes));
    EXPECT_FALSE(decodes(serializer, [&](cPWFSerializer& s) { read.deserialize(s); }));
}

// The plain addProperty takes code and double only; tables write from the saved count
// and reading appends.
TEST(PWFPropertyTable, AddWriteReadAndPrint)
{
    cPWFPropertyTable table;
    pwf_property_type property;
    pwf_initialize_property(&property);
    property.mCode = pwf_property_temperature;
    property.mDoubleValue = 27.0;
    EXPECT_EQ(table.addProperty(property), pwf_ok);
    property.mName = "own";
    EXPECT_EQ(table.addProperty(property), pwf_inconsistent_property_definition);
    property.mName = nullptr;
    property.mStringValue = "";
    EXPECT_EQ(table.addProperty(property), pwf_inconsistent_property_definition);
    ASSERT_EQ(table.getNumberOfProperties(), 1u);
    EXPECT_EQ(table.mEntries[0].mStringValue, 0u);

    table.mEntries.emplace_back(pwf_property_own_name, 1, 2, pwf_unset_double_value);
    table.mEntries.emplace_back(pwf_property_title, 0, 9, 3.5);
    table.mEntries.emplace_back(pwf_property_own_name, 0, 2, 1.5);
    table.mNbOfSavedEntries = 1;
    cPWFSerializer serializer;
    table.serialize(serializer);
    cPWFPropertyTable read;
    read.mEntries.emplace_back();
    read.deserialize(serializer);
    ASSERT_EQ(read.getNumberOfProperties(), 4u);
    EXPECT_EQ(read.mEntries[1].mName, 1u);
    EXPECT_EQ(read.mEntries[2].mStringValue, 9u);
    EXPECT_EQ(read.mEntries[2].mDoubleValue, 3.5);

    cPWFStringTable strings;
    indexOf(strings, "gain");
    indexOf(strings, "high");
    testing::internal::CaptureStdout();
    table.print(strings);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "4 properties\n"
              "prop #0 : type[11] ~ temperature : 27\n"
              "prop #1 : string(1) ~ gain : string(2) ~ high\n"
              "prop #2 : type[12] ~ title :  xxx \n"
              "prop #3 : string(0) ~ xxx : string(2) ~ high = 1.5\n");
    table.clear();
    EXPECT_EQ(table.getNumberOfProperties(), 0u);
    EXPECT_EQ(table.mNbOfSavedEntries, 0u);
}

// The type rules, in their order: unit, format, then what the format allows.
TEST(PWFTypeTable, ConsistencyRules)
{
    struct Case
    {
        pwf_type_unit_type unit;
        std::uint64_t unitName;
        std::uint64_t format;
        std::uint64_t vectorSize;
        std::vector<std::uint64_t> members;
        std::uint64_t ownIndex;
        pwf_return_code_type result;
    };
    const Case cases[] = {
        {pwf_unit_v, 0, 3, 0, {}, 0, pwf_ok},
        {pwf_unit_none, 0, 3, 0, {}, 0, pwf_inconsistent_type_definition},
        {pwf_unit_named, 0, 3, 0, {}, 0, pwf_inconsistent_type_definition},
        {pwf_unit_named, 4, 3, 0, {}, 0, pwf_ok},
        {pwf_unit_v, 0, 0, 0, {}, 0, pwf_inconsistent_type_definition},
        {pwf_unit_v, 0, 3, 7, {}, 0, pwf_inconsistent_type_definition},
        {pwf_unit_v, 0, 3, 0, {1}, 5, pwf_inconsistent_type_definition},
        {pwf_unit_logic, 0, 13, 0, {}, 0, pwf_inconsistent_type_definition},
        {pwf_unit_logic, 0, 13, 8, {}, 0, pwf_ok},
        {pwf_unit_logic, 0, 14, 8, {}, 0, pwf_ok},
        {pwf_unit_logic, 0, 14, 8, {2}, 3, pwf_inconsistent_type_definition},
        {pwf_unit_s, 0, 12, 0, {2, 4}, 5, pwf_ok},
        {pwf_unit_s, 0, 12, 0, {2, 5}, 5, pwf_inconsistent_type_definition},
        {pwf_unit_s, 0, 12, 0, {}, 5, pwf_inconsistent_type_definition},
        {pwf_unit_s, 0, 12, 1, {2}, 5, pwf_inconsistent_type_definition},
        {pwf_unit_v, 0, 11, 0, {}, 0, pwf_ok},
        {pwf_unit_v, 0, 15, 0, {}, 0, pwf_inconsistent_type_definition},
        {pwf_unit_v, 0, 16, 0, {}, 0, pwf_inconsistent_type_definition},
        {pwf_unit_v, 0, 22, 0, {}, 0, pwf_inconsistent_type_definition},
    };
    for (const Case& c : cases) {
        const cPWFTypeTableEntry entry(c.unit, c.unitName,
                                       static_cast<pwf_data_format_type>(c.format), c.vectorSize,
                                       c.members);
        EXPECT_EQ(entry.checkConsistencyOfDataType(c.ownIndex), c.result)
            << "unit " << c.unit << " format " << c.format << " size " << c.vectorSize;
    }
}

// findType compares unit, unit name, format, vector size and members, not properties.
TEST(PWFTypeTable, FindTypeIgnoresProperties)
{
    cPWFTypeTable table;
    table.mEntries.emplace_back(pwf_unit_v, 0, pwf_format_double, 0, std::vector<std::uint64_t>{});
    table.mEntries.emplace_back(pwf_unit_named, 3, pwf_format_double, 0,
                                std::vector<std::uint64_t>{});
    table.mEntries.emplace_back(pwf_unit_s, 0, pwf_format_struct, 0,
                                std::vector<std::uint64_t>{0, 1});
    table.mEntries.emplace_back(pwf_unit_logic, 0, pwf_format_uint8_vector, 8,
                                std::vector<std::uint64_t>{});
    table.mEntries.emplace_back(pwf_unit_v, 0, pwf_format_double, 0, std::vector<std::uint64_t>{});

    struct Case
    {
        cPWFTypeTableEntry entry;
        bool found;
        std::uint64_t index;
    };
    cPWFTypeTableEntry withProperty(pwf_unit_v, 0, pwf_format_double, 0, {});
    withProperty.mProperties.mEntries.emplace_back(pwf_property_title, 0, 1, 1.0);
    const Case cases[] = {
        {withProperty, true, 0},
        {{pwf_unit_named, 3, pwf_format_double, 0, {}}, true, 1},
        {{pwf_unit_named, 2, pwf_format_double, 0, {}}, false, 5},
        {{pwf_unit_s, 0, pwf_format_struct, 0, {0, 1}}, true, 2},
        {{pwf_unit_s, 0, pwf_format_struct, 0, {1, 0}}, false, 5},
        {{pwf_unit_s, 0, pwf_format_struct, 0, {0}}, false, 5},
        {{pwf_unit_logic, 0, pwf_format_uint8_vector, 8, {}}, true, 3},
        {{pwf_unit_logic, 0, pwf_format_uint8_vector, 4, {}}, false, 5},
        {{pwf_unit_v, 0, pwf_format_float, 0, {}}, false, 5},
    };
    for (const Case& c : cases) {
        std::uint64_t index = 77;
        EXPECT_EQ(table.findType(c.entry, index), c.found) << c.index;
        EXPECT_EQ(index, c.index);
    }
    EXPECT_FALSE(table.checkIsParameterizedType(0));
    table.mEntries.emplace_back(pwf_unit_v, 0, pwf_format_double_parameterized_double, 0,
                                std::vector<std::uint64_t>{});
    EXPECT_TRUE(table.checkIsParameterizedType(5));
    EXPECT_FALSE(table.checkIsParameterizedType(6));
    EXPECT_FALSE(table.checkIsParameterizedType(1ull << 32));

    std::int32_t* members = table.resizeTmpSubTypeArray(4);
    ASSERT_NE(members, nullptr);
    EXPECT_EQ(table.resizeTmpSubTypeArray(2), members);
    EXPECT_EQ(table.mTmpSubTypes.size(), 4u);
    table.clear();
    EXPECT_EQ(table.getNumberOfTypes(), 0u);
}

// A type writes only what its format uses and reads the rest back as 0 or empty.
TEST(PWFTypeTable, EntryEncodingByFormat)
{
    struct Case
    {
        cPWFTypeTableEntry entry;
        const char* bytes;
        std::uint64_t vectorSizeBack;
        std::vector<std::uint64_t> membersBack;
    };
    const Case cases[] = {
        {{pwf_unit_v, 9, pwf_format_double, 7, {1}}, "05 04 05 03 01 05 00", 0, {}},
        {{pwf_unit_named, 9, pwf_format_double, 0, {}}, "05 01 05 09 05 03 01 05 00", 0, {}},
        {{pwf_unit_logic, 0, pwf_format_uint8_vector, 8, {}}, "05 10 05 0D 05 08 01 05 00", 8, {}},
        {{pwf_unit_logic, 0, pwf_format_fixed_length_text, 300, {}},
         "05 10 05 0E 06 2C 01 01 05 00",
         300,
         {}},
        {{pwf_unit_s, 0, pwf_format_struct, 5, {0, 2}},
         "05 02 05 0C 05 05 02 00 02 01 05 00",
         0,
         {0, 2}},
    };
    for (const Case& c : cases) {
        cPWFSerializer serializer;
        c.entry.serialize(serializer);
        EXPECT_EQ(hexOf(serializer), c.bytes);
        cPWFTypeTableEntry back(pwf_unit_i, 5, pwf_format_float, 99, {7, 7});
        back.mProperties.mEntries.emplace_back();
        back.deserialize(serializer);
        EXPECT_EQ(back.mUnit, c.entry.mUnit) << c.bytes;
        EXPECT_EQ(back.mUnitName, c.entry.mUnit == pwf_unit_named ? c.entry.mUnitName : 0u);
        EXPECT_EQ(back.mDataFormat, c.entry.mDataFormat);
        EXPECT_EQ(back.mVectorSize, c.vectorSizeBack) << c.bytes;
        EXPECT_EQ(back.mSubTypes, c.membersBack) << c.bytes;
        EXPECT_TRUE(back.mProperties.mEntries.empty());
    }

    cPWFTypeTable table;
    table.mEntries.emplace_back(pwf_unit_v, 0, pwf_format_double, 0, std::vector<std::uint64_t>{});
    table.mEntries.emplace_back(pwf_unit_i, 0, pwf_format_float_complex, 0,
                                std::vector<std::uint64_t>{});
    table.mNbOfSavedEntries = 1;
    cPWFSerializer serializer;
    table.serialize(serializer);
    EXPECT_EQ(hexOf(serializer), "01 05 01 66 05 0A 05 04 01 05 00");
    cPWFTypeTable read;
    read.mEntries.emplace_back();
    read.deserialize(serializer);
    ASSERT_EQ(read.getNumberOfTypes(), 2u);
    EXPECT_TRUE(read.mEntries[1].checkIsComplexType());
    EXPECT_EQ(read.mEntries[1].getDataFormatAsString(), "float_complex");
    EXPECT_EQ(read.mEntries[1].getUnitAsString(), "i");

    const cPWFTypeTableEntry vectorType(pwf_unit_logic, 0, pwf_format_uint8_vector, 8, {});
    const cPWFTypeTableEntry structType(pwf_unit_s, 0, pwf_format_struct, 0, {0});
    const cPWFTypeTableEntry parameterized(pwf_unit_v, 0, pwf_format_float_parameterized_float, 0,
                                           {});
    EXPECT_TRUE(vectorType.checkIsVectorType());
    EXPECT_FALSE(structType.checkIsVectorType());
    EXPECT_TRUE(structType.checkIsStructType());
    EXPECT_TRUE(parameterized.checkIsParameterizedType());
    EXPECT_FALSE(parameterized.checkIsComplexType());
}

}  // namespace pwf_tables_test
