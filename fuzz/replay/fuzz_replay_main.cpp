// Replays a fuzz target's committed corpus as an ordinary test: every file is handed to
// LLVMFuzzerTestOneInput once. A crash or a hang fails the test run.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace
{

// One suite per target (QV_FUZZ_REPLAY_SUITE), so the tests of the targets differ by name.
TEST(QV_FUZZ_REPLAY_SUITE, Corpus)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(QV_FUZZ_CORPUS_DIR)) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    ASSERT_FALSE(files.empty()) << "no corpus in " << QV_FUZZ_CORPUS_DIR;
    for (const std::filesystem::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        SCOPED_TRACE(file.string());
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                         bytes.size()),
                  0);
    }
}

}  // namespace
