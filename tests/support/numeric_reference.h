// Test support: reference values from NumPy and SciPy scripts beside the tests, written
// once into the build folder, and the splitmix64 inputs both sides compute. The scripts
// import reference_folder.py (beside this header) for the folder they fill.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qvNumericReference
{

// The references of a script beside the tests: they go to build/test_references/PREFIX_HASH,
// generated once per script version (its stale versions are the script's to remove; any
// number of test processes may ask at once). Empty when the script fails, for example when
// /usr/bin/python3 or its NumPy and SciPy are missing; the caller fails the test.
std::string referenceFolder(const std::string& script, const std::string& prefix);

// The little-endian doubles of the file at path; empty when it cannot be read.
std::vector<double> readDoublesAt(const std::string& path);

// count values in [-1, 1): value k from splitmix64 of seed + k times the golden gamma,
// exactly as the script computes them.
std::vector<double> splitmixInputs(std::uint64_t seed, std::size_t count);

// The lines of the text file at path, split at blanks.
std::vector<std::vector<std::string>> readTableAt(const std::string& path);

// A number written by Python's repr ("nan", "inf" and "-0.0" included).
double toDouble(const std::string& text);

#ifdef QV_NUMERIC_REFERENCE_SCRIPT
// The folder of the test executable's main script (QV_NUMERIC_REFERENCE_SCRIPT).
inline const std::string& folder()
{
    static const std::string path = referenceFolder(QV_NUMERIC_REFERENCE_SCRIPT, "numeric");
    return path;
}

// The little-endian doubles of a file of that folder; empty when it cannot be read.
inline std::vector<double> readDoubles(const std::string& name)
{
    return readDoublesAt(folder() + "/" + name);
}

// The lines of a text file of that folder, split at blanks.
inline std::vector<std::vector<std::string>> readTable(const std::string& name)
{
    return readTableAt(folder() + "/" + name);
}
#endif

}  // namespace qvNumericReference
