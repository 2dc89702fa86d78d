// Replays the committed corpus of every fuzz target through the plain build: each input
// must return; a target without a corpus is a fault of the tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "../fuzz_target.h"

namespace
{

std::map<std::string, qvfuzz::targetFunction>& targets()
{
    static std::map<std::string, qvfuzz::targetFunction> registered;
    return registered;
}

std::vector<std::uint8_t> readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>());
}

}  // namespace

bool qvfuzz::registerTarget(const char* name, targetFunction function)
{
    targets()[name] = function;
    return true;
}

// Every registered target returns 0 for every input of its corpus.
TEST(FuzzCorpusReplay, EveryTargetReplaysItsCorpus)
{
    ASSERT_FALSE(targets().empty());
    for (const auto& [name, function] : targets()) {
        const std::filesystem::path folder = std::filesystem::path(QV_FUZZ_CORPUS_DIR) / name;
        ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
        std::size_t inputs = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (!entry.is_regular_file())
                continue;
            const std::vector<std::uint8_t> bytes = readFile(entry.path());
            EXPECT_EQ(function(bytes.data(), bytes.size()), 0) << entry.path();
            ++inputs;
        }
        EXPECT_GT(inputs, 0u) << "empty corpus for " << name;
    }
}
