// The expression language's random generator against a reference of its step in Python
// integers modulo 2^64 (expression_tables_reference.py), and the rules of its seeding.
#include "wave_parser/expressions/language/pseudo_random_numbers_64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "support/numeric_reference.h"

namespace pseudo_random_numbers_64_test
{

namespace
{

using qv3::cPseudoRandomNumbers64;

struct cState
{
    std::uint64_t u = 0;
    std::uint64_t v = 0;
    std::uint64_t w = 0;
    bool operator==(const cState&) const = default;
};

cState stateOf(const cPseudoRandomNumbers64& generator)
{
    cState state;
    generator.getState(state.u, state.v, state.w);
    return state;
}

}  // namespace

TEST(PseudoRandomNumbers64, StepsAndSeedsAsTheReference)
{
    const std::string folder = qvNumericReference::referenceFolder(
        QV_EXPRESSION_TABLES_REFERENCE_SCRIPT, "expression_tables");
    ASSERT_FALSE(folder.empty())
        << "expression_tables_reference.py failed (python3 with NumPy needed)";
    std::ifstream file(folder + "/random.txt");
    cState start;
    ASSERT_TRUE(file >> start.u >> start.v >> start.w);
    cPseudoRandomNumbers64 generator;
    generator.setState(start.u, start.v, start.w);
    EXPECT_EQ(stateOf(generator), start);
    for (int i = 0; i < 1000; ++i) {
        std::uint64_t expected;
        ASSERT_TRUE(file >> expected);
        ASSERT_EQ(generator.nextInteger(), expected) << "output " << i;
    }
    std::uint64_t seed;
    cState seeded;
    ASSERT_TRUE(file >> seed >> seeded.u >> seeded.v >> seeded.w);
    generator.seed(seed);
    EXPECT_EQ(stateOf(generator), seeded);
    for (int i = 0; i < 5; ++i) {
        std::uint64_t expected;
        ASSERT_TRUE(file >> expected);
        EXPECT_EQ(generator.nextInteger(), expected) << "output after seeding " << i;
    }
}

TEST(PseudoRandomNumbers64, SeedingMixesTheState)
{
    cPseudoRandomNumbers64 zero;
    cPseudoRandomNumbers64 eleven;
    zero.seed(0);
    eleven.seed(11);
    EXPECT_EQ(stateOf(zero), stateOf(eleven));

    // The same seed twice in a row gives another state: the second mixes in the first's v.
    cPseudoRandomNumbers64 twice;
    twice.seed(42);
    const cState first = stateOf(twice);
    twice.seed(42);
    EXPECT_FALSE(stateOf(twice) == first);

    // A seed equal to the current v counts as 12.
    cPseudoRandomNumbers64 equal;
    cPseudoRandomNumbers64 twelve;
    equal.setState(1, 99, 3);
    twelve.setState(1, 99, 3);
    equal.seed(99);
    twelve.seed(12);
    EXPECT_EQ(stateOf(equal), stateOf(twelve));

    // A fraction is the next number times 2^-64, in [0, 1].
    cPseudoRandomNumbers64 numbers;
    cPseudoRandomNumbers64 fractions;
    numbers.seed(7);
    fractions.seed(7);
    for (int i = 0; i < 1000; ++i) {
        const double fraction = fractions.nextFraction();
        EXPECT_EQ(fraction, static_cast<double>(numbers.nextInteger()) * 0x1p-64);
        EXPECT_TRUE(fraction >= 0.0 && fraction <= 1.0);
    }
}

}  // namespace pseudo_random_numbers_64_test
