// Test support: runs a reference script once per script version and reads its files.
#include "support/numeric_reference.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/stat.h>

namespace qvNumericReference
{

namespace
{

std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool isDirectory(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The folder is named after a hash of the script and of the module the scripts share
// (reference_folder.py beside it: the folder's layout), so an edit of either gives new
// values.
std::string makeFolder(const std::string& script, const std::string& prefix)
{
    const std::string text = readFile(script);
    if (text.empty())
        return {};
    std::uint64_t hash = 1469598103934665603ull;
    for (const std::string& part : {text, readFile(QV_TEST_SUPPORT_DIR "/reference_folder.py")})
        for (const unsigned char c : part)
            hash = (hash ^ c) * 1099511628211ull;
    char name[32];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
    const std::string folder =
        std::string(QV_BINARY_DIR) + "/test_references/" + prefix + "_" + name;
    if (!isDirectory(folder)) {
        // -B: the scripts import modules beside them and reference_folder.py from the test
        // support folder; no byte code in the source tree.
        const std::string command = "PYTHONPATH='" QV_TEST_SUPPORT_DIR "' /usr/bin/python3 -B '" +
                                    script + "' '" + folder + "'";
        if (std::system(command.c_str()) != 0 || !isDirectory(folder))
            return {};
    }
    return folder;
}

}  // namespace

std::string referenceFolder(const std::string& script, const std::string& prefix)
{
    return makeFolder(script, prefix);
}

std::vector<double> readDoublesAt(const std::string& path)
{
    const std::string bytes = readFile(path);
    std::vector<double> values(bytes.size() / sizeof(double));
    std::copy(bytes.data(), bytes.data() + values.size() * sizeof(double),
              reinterpret_cast<char*>(values.data()));
    return values;
}

std::vector<double> splitmixInputs(std::uint64_t seed, std::size_t count)
{
    std::vector<double> values(count);
    for (std::size_t k = 0; k < count; ++k) {
        std::uint64_t z = seed + k * 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        values[k] = static_cast<double>(z >> 11) * 0x1p-53 * 2.0 - 1.0;
    }
    return values;
}

std::vector<std::vector<std::string>> readTableAt(const std::string& path)
{
    std::vector<std::vector<std::string>> table;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream words(line);
        std::vector<std::string> row{std::istream_iterator<std::string>(words),
                                     std::istream_iterator<std::string>()};
        if (!row.empty())
            table.push_back(std::move(row));
    }
    return table;
}

double toDouble(const std::string& text)
{
    // strtod reads "nan", "inf" and "-0.0"; the tests run in the "C" locale.
    return std::strtod(text.c_str(), nullptr);
}

}  // namespace qvNumericReference
