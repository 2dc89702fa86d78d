// Every record kind of the PWF layer reads back what it wrote, and every proper prefix
// of its bytes is refused: a record cut anywhere never decodes as a shorter one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "../../support/pwf_test_support.h"
#include "wave_parser/pwf/format/pwf_file_contents.h"
#include "wave_parser/pwf/format/pwf_file_header.h"
#include "wave_parser/pwf/format/pwf_string_table.h"
#include "wave_parser/pwf/format/pwf_type_table.h"
#include "wave_parser/pwf/format/pwf_variable.h"

namespace pwf_record_truncation_test
{

using namespace pwf_1;
using pwftest::decodes;
using pwftest::hexOf;

namespace
{

struct RecordCase
{
    std::string name;
    std::function<void(cPWFSerializer&)> write;
    // Reads into a fresh object and writes it again into the given serializer.
    std::function<void(cPWFSerializer& in, cPWFSerializer& out)> readAndWriteAgain;
};

// Records that read by appending start empty (a new header holds its version property).
template <class T>
RecordCase caseOf(const std::string& name, const T& object)
{
    return {name, [object](cPWFSerializer& s) { object.serialize(s); },
            [](cPWFSerializer& in, cPWFSerializer& out) {
                T read;
                if constexpr (std::is_same_v<T, cPWFFileHeader>)
                    read.clear();
                read.deserialize(in);
                read.serialize(out);
            }};
}

std::vector<RecordCase> recordCases()
{
    cPWFFileContents contents;
    contents.newFileHeaderRecord() = cPWFFileRecord(1058, 19);
    contents.newFileRecord(211) = cPWFFileRecord(70000, 300);
    contents.mFlagComplete = true;

    cPWFPropertyTable properties;
    properties.mEntries.emplace_back(pwf_property_own_name, 3, 4, 2.5);
    properties.mEntries.emplace_back(pwf_property_date, 0, 5, pwf_unset_double_value);

    cPWFStringTable strings;
    std::uint64_t index = 0;
    strings.convertToIndex("time", index);
    strings.mEntries.emplace_back(5, std::vector<std::uint64_t>{1, 70000});

    cPWFTypeTable types;
    types.mEntries.emplace_back(pwf_unit_named, 1, pwf_format_double, 0,
                                std::vector<std::uint64_t>{});
    types.mEntries.back().mProperties = properties;
    types.mEntries.emplace_back(pwf_unit_s, 0, pwf_format_struct, 0, std::vector<std::uint64_t>{0});
    types.mEntries.emplace_back(pwf_unit_logic, 0, pwf_format_fixed_length_text, 4,
                                std::vector<std::uint64_t>{});

    cPWFFileHeader header;

    cPWFVariable curve;
    curve.mName = 2;
    curve.mTypeIndex = 1;
    curve.mNbOfValues = 130;
    curve.mProperties = properties;
    curve.mDataBlocks.emplace_back(cPWFFileRecord(1058, 1024), 128);
    curve.mDataBlocks.emplace_back(cPWFFileRecord(9000, 16), 2);

    cPWFVariable derived = curve;
    derived.mExpression.mKind = 3;
    derived.mExpression.mIntegerOperand = 1;
    derived.mExpression.mOperands.resize(2);
    derived.mExpression.mOperands[0].mKind = 2;
    derived.mExpression.mOperands[0].mOperands.resize(1);
    derived.mExpression.mOperands[0].mOperands[0].mKind = 1;

    return {
        caseOf("contents page", contents),
        caseOf("property table", properties),
        caseOf("string table", strings),
        caseOf("type table", types),
        caseOf("file header", header),
        caseOf("curve with blocks", curve),
        caseOf("derived curve", derived),
        caseOf("data block", cPWFVariableDataBlock(cPWFFileRecord(1058, 1024), 128)),
        caseOf("file record", cPWFFileRecord(4294967296u, 8)),
    };
}

}  // namespace

TEST(PWFRecords, RoundTripAndRefuseEveryTruncation)
{
    for (const RecordCase& c : recordCases()) {
        cPWFSerializer whole;
        c.write(whole);
        cPWFSerializer again;
        c.readAndWriteAgain(whole, again);
        EXPECT_EQ(hexOf(again), hexOf(whole)) << c.name;
        EXPECT_EQ(whole.getRemainingSize(), 0u) << c.name;

        const std::uint64_t size = whole.getBufferSize();
        for (std::uint64_t cut = 0; cut < size; ++cut) {
            cPWFSerializer part;
            part.put(whole.getBufferStart(), cut);
            cPWFSerializer out;
            EXPECT_FALSE(decodes(part, [&](cPWFSerializer& in) { c.readAndWriteAgain(in, out); }))
                << c.name << " cut at " << cut << " of " << size;
        }
    }
}

}  // namespace pwf_record_truncation_test
