// PWF change records: taking over a writer's record (new sections, released sections and
// curves, the inconsistency message), the rules of the queries, matrix change counts, the
// serialized form, and reloading from a file that has not grown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temporary_directory.h"
#include "base/logging/qv_string_logger.h"
#include "../../support/pwf_data_base_test_support.h"
#include "../../support/pwf_test_support.h"
#include "wave_parser/pwf/database/pwf_qv_data_base.h"

namespace pwf_data_base_changes_test
{

using qv3::cQvPWFDataBase;
using qv3::cQvPWFDataBaseChanges;
using qv3::cQvPWFDataBaseSectionChanges;
using qvtest::cTemporaryDirectory;

namespace
{

cQvPWFDataBaseSectionChanges sectionRecord(std::vector<std::uint64_t> sizes,
                                           std::vector<std::uint64_t> changes = {},
                                           std::uint64_t properties = 0, bool complete = false)
{
    cQvPWFDataBaseSectionChanges record;
    record.mVariableSizes = std::move(sizes);
    record.mChangeIndices = std::move(changes);
    record.mNumberOfProperties = properties;
    record.mFlagSectionIsComplete = complete;
    return record;
}

// The transient fixture section with an empty curve added at the end.
pwftest::tSectionSpec sectionWithEmptyCurve()
{
    pwftest::tSectionSpec spec = pwftest::twoSectionFixture()[0];
    spec.curves.push_back(pwftest::tCurveSpec{"unused", pwf_format_double});
    return spec;
}

}  // namespace

// Old record against new: a grown curve and an unchanged one holding values are loaded
// again, an unchanged empty one is not; differing change indices count; size is set.
TEST(PWFDataBaseChanges, CurveReleaseRules)
{
    struct tCase
    {
        const char* what;
        cQvPWFDataBaseSectionChanges before;
        cQvPWFDataBaseSectionChanges after;
        bool changed;
        std::uint64_t size;
    };
    const std::vector<tCase> cases{
        {"grown", sectionRecord({100}), sectionRecord({150}), true, 150},
        {"unchanged with values", sectionRecord({100}), sectionRecord({100}), true, 100},
        {"unchanged empty", sectionRecord({0}), sectionRecord({0}), false, 0},
        {"matrix entry set", sectionRecord({0}, {1}), sectionRecord({0}, {2}), true, 0},
        {"matrix unchanged", sectionRecord({0}, {2}), sectionRecord({0}, {2}), false, 0},
        {"new curve", sectionRecord({}), sectionRecord({5}), true, 5},
        {"unknown to the new record", sectionRecord({5}), sectionRecord({}), false, 77},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::uint64_t size = 77;
        EXPECT_EQ(c.before.checkCurveChanged(c.after, 0, size), c.changed);
        EXPECT_EQ(size, c.size);
    }
}

// Against what a reader saw last: sizes first, then change indices, which it takes over.
TEST(PWFDataBaseChanges, CurveQueriesUpdateWhatTheReaderSaw)
{
    const cQvPWFDataBaseSectionChanges record = sectionRecord({10, 20}, {3});
    std::uint64_t size = 10;
    std::uint64_t change = 9;
    EXPECT_TRUE(record.checkCurveChanged(0, size, change));
    EXPECT_EQ(change, 3u);
    EXPECT_FALSE(record.checkCurveChanged(0, size, change));
    size = 0;
    EXPECT_TRUE(record.checkCurveChanged(1, size, change));
    EXPECT_EQ(size, 20u);
    change = 5;
    EXPECT_FALSE(record.checkCurveChanged(1, size, change));
    EXPECT_EQ(change, 0u);
    EXPECT_TRUE(record.checkCurveChanged(2, size, change));

    cQvPWFDataBaseChanges database;
    database.mSections = {record};
    EXPECT_TRUE(database.checkIfCurveChanged(1, 0, size, change));
    EXPECT_TRUE(database.checkIfCurveChanged(std::uint64_t{1} << 32, 0, size, change));
}

// A complete section answers "changed" to both section queries; records it does not know
// do too; sizes compare count by count.
TEST(PWFDataBaseChanges, SectionQueriesAndSizes)
{
    cQvPWFDataBaseChanges database;
    database.mSections = {sectionRecord({1, 2}, {}, 3, true), sectionRecord({1, 2}, {}, 3)};
    for (std::uint64_t count : {0u, 2u, 3u}) {
        EXPECT_TRUE(database.checkSectionNumberOfCurvesChanged(0, count));
        EXPECT_TRUE(database.checkSectionPropertiesChanged(0, count));
    }
    EXPECT_FALSE(database.checkSectionNumberOfCurvesChanged(1, 2));
    EXPECT_TRUE(database.checkSectionNumberOfCurvesChanged(1, 3));
    EXPECT_FALSE(database.checkSectionPropertiesChanged(1, 3));
    EXPECT_TRUE(database.checkSectionPropertiesChanged(2, 3));
    EXPECT_TRUE(database.checkIfSectionIsComplete(0));
    EXPECT_FALSE(database.checkIfSectionIsComplete(1));
    EXPECT_FALSE(database.checkIfSectionIsComplete(5));

    cQvPWFDataBaseChanges other;
    EXPECT_TRUE(database.checkSizesEqualOrIncreased(other));
    database.mNumberOfTypes = 4;
    database.mNumberOfStrings = 10;
    database.mNumberOfContentsEntries = 7;
    database.mNumberOfSections = 2;
    other = database;
    EXPECT_TRUE(database.checkSizesEqualOrIncreased(other));
    other.mNumberOfFileHeaderProperties = 1;
    other.mNumberOfTypes = 0;
    other.mNumberOfStrings = 0;
    EXPECT_FALSE(database.checkSizesEqualOrIncreased(other));
    EXPECT_TRUE(other.checkSizesEqualOrIncreased(cQvPWFDataBaseChanges()));
}

// Two matrix entries on curve 2 of section 0 count [0, 0, 2] in the writer's record.
TEST(PWFDataBaseChanges, MatrixEntriesAreCounted)
{
    cTemporaryDirectory folder;
    cQvPWFDataBase db;
    ASSERT_EQ(db.openFileWrite(folder / "counts.pwf"), pwf_ok);
    std::uint64_t type = 0;
    ASSERT_EQ(db.createType(pwf_format_double, "v", type), pwf_ok);
    pwf_section_type record{"s"};
    std::uint64_t section = 0;
    ASSERT_EQ(db.createSection(record, section), pwf_ok);
    for (std::uint32_t i = 0; i < 3; ++i) {
        pwf_curve_type curve;
        pwf_initialize_curve(&curve);
        curve.mTypeIndex = static_cast<std::int32_t>(type);
        curve.mFlagSweepVariable = i == 0 ? 1 : 0;
        std::uint64_t index = 0;
        ASSERT_EQ(db.createCurve(section, curve, index), pwf_ok);
    }
    const std::vector<double> sweep{1, 2};
    ASSERT_EQ(db.addCurveValues(section, 0, pwftest::doubleRun(sweep.data(), 2)), pwf_ok);
    ASSERT_EQ(db.addMatrixEntry(0, 2, {0}, pwftest::oneDouble(1)), pwf_ok);
    ASSERT_EQ(db.addMatrixEntry(0, 2, {1}, pwftest::oneDouble(2)), pwf_ok);
    ASSERT_EQ(db.currentChanges().mSections.size(), 1u);
    EXPECT_EQ(db.currentChanges().mSections[0].mChangeIndices,
              (std::vector<std::uint64_t>{0, 0, 2}));
    db.currentChanges().updateFromDb(db, db.sectionRecordIndices());
    EXPECT_EQ(db.currentChanges().mSections[0].mVariableSizes,
              (std::vector<std::uint64_t>{2, 0, 2}));
    EXPECT_EQ(db.currentChanges().mNumberOfSections, 1u);
    ASSERT_EQ(db.closeFile(), pwf_ok);
    EXPECT_TRUE(db.currentChanges().mSections.empty());
}

// The serialized form: a complete section carries its record, others do not; a vector
// without its tag or with a wrong element tag is refused.
TEST(PWFDataBaseChanges, SerializedForm)
{
    cQvPWFDataBaseChanges database;
    database.mNumberOfTypes = 3;
    database.mNumberOfSections = 2;
    database.mSections = {sectionRecord({4, 300}, {0, 1}, 2, true), sectionRecord({})};
    database.mSections[0].mName = 5;
    database.mSections[0].mSectionRecord = pwf_1::cPWFFileRecord(2000, 64);
    pwf_1::cPWFSerializer out;
    database.serialize(out, true);
    EXPECT_EQ(pwftest::hexOf(out),
              "05 00 05 03 05 00 05 00 05 02 01 05 02 "
              "C9 04 05 05 06 05 02 04 00 2C 01 05 05 02 00 01 05 02 06 D0 07 05 40 "
              "C9 03 05 00 05 05 00 05 05 00 05 00");
    cQvPWFDataBaseChanges back;
    ASSERT_TRUE(
        pwftest::decodes(out, [&back](pwf_1::cPWFSerializer& s) { back.deserialize(s, true); }));
    ASSERT_EQ(back.mSections.size(), 2u);
    EXPECT_EQ(back.mSections[0].mSectionRecord, pwf_1::cPWFFileRecord(2000, 64));
    EXPECT_EQ(back.mSections[0].mVariableSizes, (std::vector<std::uint64_t>{4, 300}));
    EXPECT_EQ(back.mNumberOfTypes, 3u);

    for (const char* bad :
         {"05 00 05 00 05 00 05 00 05 00 05 00", "05 00 05 00 05 00 05 00 05 00 01 05 01 C8 03"}) {
        pwf_1::cPWFSerializer in;
        pwftest::load(in, pwftest::bytesOfHex(bad));
        EXPECT_FALSE(
            pwftest::decodes(in, [&back](pwf_1::cPWFSerializer& s) { back.deserialize(s, true); }));
    }
}

// A reader with 3 sections takes over a writer's record of 5: the sections it had that
// are not complete take the new state (a loaded one whose curves changed loses them, one
// complete with an empty record gives the inconsistency message), 3 and 4 are appended.
TEST(PWFDataBaseChanges, TakingOverAWritersRecord)
{
    cTemporaryDirectory folder;
    const std::string name = folder / "update.pwf";
    const pwftest::tSectionSpec spec = sectionWithEmptyCurve();
    pwf_1::cPWFFileRecord written;
    {
        cQvPWFDataBase writer;
        ASSERT_EQ(writer.openFileWrite(name), pwf_ok);
        std::uint64_t section = 0;
        ASSERT_EQ(pwftest::writeSection(writer, spec, section), pwf_ok);
        ASSERT_EQ(writer.releaseSection(section), pwf_ok);
        written = writer.sectionRecordIndices()[0].record;
    }
    qv3::cQvStringLogger messages;
    cQvPWFDataBase reader;
    reader.setLoggerCallBack(&messages);
    reader.setMaxLevel(7);
    ASSERT_EQ(reader.openFileRead(name), pwf_ok);
    auto& entries = reader.sectionRecordIndices();
    ASSERT_EQ(entries.size(), 1u);
    // Section 0 as a reader holds it while its writer still fills it: loaded, values in
    // memory, not complete. Sections 1 and 2 are known but not loaded.
    pwf_data_value_type values;
    for (std::uint64_t c = 0; c < spec.curves.size(); ++c)
        ASSERT_EQ(reader.getCurveValues(0, c, values), pwf_ok);
    entries[0].setFlagComplete(false);
    entries.resize(3);
    reader.requestChanges().updateFromDb(reader, entries);
    ASSERT_EQ(reader.requestChanges().mSections.size(), 3u);
    EXPECT_EQ(reader.requestChanges().mSections[0].mVariableSizes,
              (std::vector<std::uint64_t>{300, 300, 70, 5, 0}));

    cQvPWFDataBaseChanges& after = reader.currentChanges();
    after = reader.requestChanges();
    after.mSections[0].mVariableSizes[0] = 310;
    after.mSections[1].mFlagSectionIsComplete = true;
    after.mSections[1].mSectionRecord = written;
    after.mSections[1].mName = 1;
    after.mSections[2].mFlagSectionIsComplete = true;
    after.mSections.push_back(sectionRecord({}, {}, 0, true));
    after.mSections.back().mSectionRecord = written;
    after.mSections.push_back(sectionRecord({7}));
    after.mNumberOfSections = 5;

    reader.updateSectionsFromChangeInfo();
    ASSERT_EQ(entries.size(), 5u);
    const auto* loaded = entries[0].getSectionPtr();
    ASSERT_NE(loaded, nullptr);
    // Grown, and unchanged with values: released; the empty curve stays as it was.
    for (std::size_t c = 0; c < 4; ++c)
        EXPECT_FALSE(loaded->variables[c].checkHasBeenLoaded()) << c;
    EXPECT_TRUE(loaded->variables[4].checkHasBeenLoaded());
    EXPECT_TRUE(entries[1].getFlagComplete());
    EXPECT_EQ(entries[1].record, written);
    EXPECT_EQ(entries[1].getName(), 1u);
    EXPECT_TRUE(entries[2].getFlagComplete());
    EXPECT_TRUE(entries[3].getFlagComplete());
    EXPECT_EQ(entries[3].getSectionIndex(), 3u);
    EXPECT_FALSE(entries[4].getFlagComplete());
    const std::string text = messages.getBufferAsString();
    EXPECT_NE(text.find("cQvPWFDataBase<DB_T, STR_T, VAR_T>::updateSectionsFromChangeInfo : "
                        "inconsistency (update)!"),
              std::string::npos);
    EXPECT_EQ(text.find("inconsistency (new)!"), std::string::npos);
    // Section 1 is read from its record on demand.
    EXPECT_TRUE(pwftest::sectionMatches(reader, 1, spec));

    // A section whose properties changed is released whole.
    reader.requestChanges() = after;
    entries[0].setFlagComplete(false);
    ASSERT_NE(entries[0].getSectionPtr(), nullptr);
    after.mSections[0].mNumberOfProperties += 1;
    reader.updateSectionsFromChangeInfo();
    EXPECT_EQ(entries[0].getSectionPtr(), nullptr);
}

// Reloading from the file: nothing happens while it has not grown; once the writer has
// released a section, its record is marked complete and the section is read anew.
TEST(PWFDataBaseChanges, UpdateFromTheFile)
{
    cTemporaryDirectory folder;
    const std::string name = folder / "grow.pwf";
    const std::vector<pwftest::tSectionSpec> spec = pwftest::twoSectionFixture();
    cQvPWFDataBase writer;
    ASSERT_EQ(writer.openFileWrite(name), pwf_ok);
    std::uint64_t section = 0;
    ASSERT_EQ(pwftest::writeSection(writer, spec[0], section), pwf_ok);
    ASSERT_EQ(writer.releaseSection(section), pwf_ok);

    cQvPWFDataBase reader;
    ASSERT_EQ(reader.openFileRead(name), pwf_ok);
    EXPECT_EQ(reader.getFileSizeSeen(), writer.getFileSize());
    ASSERT_EQ(reader.currentChanges().mSections.size(), 1u);
    EXPECT_TRUE(reader.currentChanges().mSections[0].mFlagSectionIsComplete);
    ASSERT_EQ(reader.getNumberOfCurves(0), spec[0].curves.size());
    const std::uint64_t contents = reader.getContentsTableSize();

    reader.updateDbFromFile();
    EXPECT_NE(reader.sectionRecordIndices()[0].getSectionPtr(), nullptr);
    EXPECT_EQ(reader.getContentsTableSize(), contents);

    ASSERT_EQ(pwftest::writeSection(writer, spec[1], section), pwf_ok);
    ASSERT_EQ(writer.releaseSection(section), pwf_ok);
    // The reader's record knows section 1 as not complete (as from a file update).
    reader.currentChanges().mSections.push_back(cQvPWFDataBaseSectionChanges());
    reader.updateDbFromFile();
    EXPECT_EQ(reader.getFileSizeSeen(), writer.getFileSize());
    ASSERT_EQ(reader.getNumberOfSections(), 2u);
    EXPECT_TRUE(reader.currentChanges().mSections[1].mFlagSectionIsComplete);
    EXPECT_EQ(reader.currentChanges().mSections[1].mSectionRecord,
              reader.sectionRecordIndices()[1].record);
    EXPECT_EQ(reader.currentChanges().mNumberOfSections, 2u);
    EXPECT_GT(reader.getContentsTableSize(), contents);
    EXPECT_TRUE(pwftest::sectionMatches(reader, 1, spec[1]));
}

}  // namespace pwf_data_base_changes_test
