// Failed writes while a PWF file is written: the first, second, third... write fails (once,
// or from then on as on a full disk) until a run completes. Every failure is reported,
// and the file opens again with every section released before intact, or is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temporary_directory.h"
#include "../../support/pwf_data_base_test_support.h"
#include "wave_parser/pwf/database/pwf_data_base_impl.h"
#include "wave_parser/pwf/database/pwf_qv_data_base.h"

namespace pwf_data_base_failure_test
{

using qvtest::cTemporaryDirectory;

namespace
{

// The record file with one write that fails (nothing written), or every write from it on.
class cFailingFile : public pwf_1::cPWFFile
{
public:
    pwf_return_code_type putRecord(pwf_1::cPWFFileRecord& record, const pwf_1::cPWFBuffer& buffer)
    {
        ++writes;
        if (failAt != 0 && (writes == failAt || (diskFull && writes > failAt)))
            return pwf_writing_failed;
        return pwf_1::cPWFFile::putRecord(record, buffer);
    }

    std::uint64_t failAt = 0;
    bool diskFull = false;
    std::uint64_t writes = 0;
};

using tFailingDataBase =
    pwf_1::cPWFDataBase<cFailingFile, qv3::cQvPWFStringTable, qv3::cQvPWFVariable>;

struct tRun
{
    bool reported = false;              // some operation gave a code other than 0
    bool closed = false;                // closeFile gave 0
    std::vector<std::uint64_t> intact;  // sections written and released with 0
    std::uint64_t writes = 0;
};

tRun writeFile(const std::string& name, const std::vector<pwftest::tSectionSpec>& spec,
               std::uint64_t failAt, bool diskFull)
{
    tRun run;
    tFailingDataBase writer;
    writer.fileAccessImpl().failAt = failAt;
    writer.fileAccessImpl().diskFull = diskFull;
    run.reported = writer.openFileWrite(name) != pwf_ok;
    for (std::uint64_t i = 0; i < spec.size(); ++i) {
        std::uint64_t section = 0;
        const pwf_return_code_type written = pwftest::writeSection(writer, spec[i], section);
        // The last section is left for closeFile to write.
        const pwf_return_code_type released =
            i + 1 < spec.size() ? writer.releaseSection(section) : pwf_ok;
        if (written == pwf_ok && released == pwf_ok && i + 1 < spec.size())
            run.intact.push_back(i);
        run.reported = run.reported || written != pwf_ok || released != pwf_ok;
    }
    const pwf_return_code_type closed = writer.closeFile();
    run.closed = closed == pwf_ok;
    run.reported = run.reported || !run.closed;
    run.writes = writer.fileAccessImpl().writes;
    return run;
}

}  // namespace

TEST(PWFDataBaseFailure, EveryWriteFailsOnce)
{
    std::vector<pwftest::tSectionSpec> spec = pwftest::twoSectionFixture();
    spec.push_back(spec[0]);
    spec.back().name = "tran again";
    for (bool diskFull : {false, true}) {
        std::uint64_t runs = 0;
        for (std::uint64_t failAt = 1;; ++failAt) {
            SCOPED_TRACE((diskFull ? "disk full from write " : "failed write ") +
                         std::to_string(failAt));
            cTemporaryDirectory folder;
            const std::string name = folder / "failing.pwf";
            const tRun run = writeFile(name, spec, failAt, diskFull);
            const bool injected = run.writes >= failAt;
            EXPECT_EQ(run.reported, injected);

            qv3::cQvPWFDataBase reader;
            if (reader.openFileRead(name) == pwf_ok) {
                for (std::uint64_t section : run.intact)
                    EXPECT_TRUE(pwftest::sectionMatches(reader, section, spec[section])) << section;
                // A single failure is made good by the writes after it.
                if (run.closed) {
                    EXPECT_TRUE(reader.getFlagFileIsComplete());
                    ASSERT_EQ(reader.getNumberOfSections(), spec.size());
                    for (std::uint64_t section = 0; section < spec.size(); ++section)
                        EXPECT_TRUE(pwftest::sectionMatches(reader, section, spec[section]))
                            << section;
                }
            }
            ++runs;
            if (!injected)
                break;
        }
        // Information record, pages, tables, blocks, sections, index entries.
        EXPECT_GT(runs, 20u);
    }
}

}  // namespace pwf_data_base_failure_test
