// Test support: reference values from NumPy and SciPy (numeric_reference.py), written
// once into the build folder, and the splitmix64 inputs both sides compute.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qvNumericReference
{

// The folder holding the references of the current script, generated on first use (any
// number of test processes may ask at once). Empty when /usr/bin/python3 or its NumPy
// and SciPy are missing; the caller fails the test.
const std::string& folder();

// The same for another script beside the tests: its references go to
// build/test_references/PREFIX_HASH, generated once per script version (its stale versions
// are the script's to remove). Empty when the script fails.
std::string referenceFolder(const std::string& script, const std::string& prefix);

// The little-endian doubles of the file at path; empty when it cannot be read.
std::vector<double> readDoublesAt(const std::string& path);

// count values in [-1, 1): value k from splitmix64 of seed + k times the golden gamma,
// exactly as the script computes them.
std::vector<double> splitmixInputs(std::uint64_t seed, std::size_t count);

// The little-endian doubles of a file of the folder; empty when it cannot be read.
std::vector<double> readDoubles(const std::string& name);

// The lines of a text file of the folder, split at blanks.
std::vector<std::vector<std::string>> readTable(const std::string& name);

// The same for the text file at path.
std::vector<std::vector<std::string>> readTableAt(const std::string& path);

// A number written by Python's repr ("nan", "inf" and "-0.0" included).
double toDouble(const std::string& text);

}  // namespace qvNumericReference
