// The math vectors and permutations: slices, norms and extrema, compare with its report,
// rotate and verify, and the text files (round trips, short and malformed files).
#include "wave_parser/expressions/language/permutation_vector.h"
#include "wave_parser/expressions/language/qv_vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace math_vectors_test
{

using qv3::cPermutationVector;
using qv3::cQvComplexVector;
using qv3::cQvMathOptionsVector;
using qv3::cQvRealVector;
using qv3::double_complex;

// A file of this test's own in the temporary folder, removed afterwards.
class cMathVectorFile
{
public:
    explicit cMathVectorFile(const std::string& contents = "")
        : path(testing::TempDir() + "math_vectors_test_" + std::to_string(getpid()) + "_" +
               std::to_string(counter++))
    {
        std::ofstream(path) << contents;
    }
    ~cMathVectorFile() { std::remove(path.c_str()); }
    std::string text() const
    {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    const std::string path;

private:
    static inline int counter = 0;
};

std::vector<std::ptrdiff_t> sliceBounds(const cQvRealVector& v)
{
    std::vector<std::ptrdiff_t> bounds;
    for (std::size_t i = 0; i < v.beginThread().size(); ++i) {
        bounds.push_back(v.beginThread()[i] - v.values());
        bounds.push_back(v.endThread()[i] - v.values());
    }
    return bounds;
}

TEST(MathVectors, Slices)
{
    const cQvMathOptionsVector options{4, 3};
    EXPECT_EQ(sliceBounds(cQvRealVector(10, &options)), (std::vector<std::ptrdiff_t>{0, 5, 5, 10}));
    EXPECT_EQ(sliceBounds(cQvRealVector(100, &options)),
              (std::vector<std::ptrdiff_t>{0, 34, 34, 68, 68, 100}));
    const cQvMathOptionsVector four{1, 4};
    EXPECT_EQ(sliceBounds(cQvRealVector(10, &four)),
              (std::vector<std::ptrdiff_t>{0, 3, 3, 6, 6, 9, 9, 10}));
    const cQvMathOptionsVector zeros{0, 0};
    EXPECT_EQ(sliceBounds(cQvRealVector(7, &zeros)), (std::vector<std::ptrdiff_t>{0, 7}));
    const cQvRealVector empty;
    EXPECT_EQ(sliceBounds(empty), (std::vector<std::ptrdiff_t>{0, 0}));
    // Copies and assignments are empty and keep the options.
    cQvRealVector source(10, &options);
    cQvRealVector copy(source);
    EXPECT_EQ(copy.size(), 0u);
    EXPECT_EQ(copy.options(), &options);
    source = cQvRealVector(3, nullptr);
    EXPECT_EQ(source.size(), 0u);
    EXPECT_EQ(source.options(), &options);
}

TEST(MathVectors, NormsExtremaAndResizing)
{
    cQvRealVector empty;
    unsigned index = 7;
    double minimum = 0;
    double maximum = 0;
    EXPECT_EQ(empty.norm(), 0.0);
    EXPECT_EQ(empty.maxNorm(index), 0.0);
    EXPECT_EQ(index, 0u);
    empty.computeMinimumAndMaximum(minimum, maximum, 0);
    EXPECT_EQ(minimum, -1.0);
    EXPECT_EQ(maximum, 1.0);
    EXPECT_EQ(empty.normalize(), 0.0);

    double values[] = {1, -3, 3};
    cQvRealVector v(values, 3, nullptr);
    EXPECT_TRUE(v.flagExternalMemory());
    EXPECT_EQ(v.maxNorm(index), 3.0);
    EXPECT_EQ(index, 1u);
    EXPECT_DOUBLE_EQ(v.normalize(), std::sqrt(19.0));
    EXPECT_DOUBLE_EQ(values[1], -3 / std::sqrt(19.0));

    cQvComplexVector c(2, nullptr);
    EXPECT_EQ(c[1], double_complex());
    c[0] = {1, -2};
    c[1] = {0, 5};
    c.computeMinimumAndMaximum(minimum, maximum, 2);
    EXPECT_EQ(minimum, -2.0);
    EXPECT_EQ(maximum, 5.0);
    c.conjugate();
    EXPECT_EQ(c[1], double_complex(0, -5));
    c.resizeAndCopy(4);
    EXPECT_EQ(c[0], double_complex(1, 2));
    EXPECT_EQ(c[3], double_complex());
    c.unitVector(9);
    EXPECT_EQ(c.norm(), 0.0);
}

TEST(MathVectors, CompareReportsTheDifference)
{
    cQvRealVector a(2, nullptr);
    cQvRealVector b(2, nullptr);
    a[0] = 1;
    a[1] = 2;
    b[0] = 1;
    b[1] = 3;
    testing::internal::CaptureStdout();
    const double relative = a.compare(b);
    const std::string report = testing::internal::GetCapturedStdout();
    EXPECT_DOUBLE_EQ(relative, 1 / std::sqrt(10.0));
    EXPECT_EQ(report, "vector norm = 2.23607\nfile vector norm = 3.16228\nabs difference = 1\n"
                      "max difference = 1 for index = 1\n");
    // Different slice counts cannot be copied.
    const cQvMathOptionsVector options{1, 2};
    cQvRealVector sliced(4, &options);
    cQvRealVector target(4, nullptr);
    EXPECT_THROW(target.copy(sliced), std::exception);
}

TEST(MathVectors, VectorFiles)
{
    cQvComplexVector c(2, nullptr);
    c[0] = {1.5, -0.25};
    c[1] = {0, 1e-300};
    const cMathVectorFile file;
    c.pf(file.path);
    EXPECT_EQ(file.text(), "0\t(1.50000000000000000000e+00,-2.50000000000000000000e-01)\n"
                           "1\t(0.00000000000000000000e+00,1.00000000000000002506e-300)");
    cQvComplexVector back(2, nullptr);
    back.rf(file.path);
    EXPECT_EQ(back[0], c[0]);
    EXPECT_EQ(back[1], c[1]);

    // Short files leave zeros; indices beyond are skipped; "(re)" and bare reals read; a
    // token that is no number ends the reading.
    const cMathVectorFile mixed("0 (2)\n7 9\n1 3.5\n2 oops\n3 4\n");
    cQvRealVector r(4, nullptr);
    r.rf(mixed.path);
    EXPECT_EQ(r[0], 2.0);
    EXPECT_EQ(r[1], 3.5);
    EXPECT_EQ(r[2], 0.0);
    EXPECT_EQ(r[3], 0.0);
    const cMathVectorFile garbage("x y z");
    r.rf(garbage.path);
    EXPECT_EQ(r.norm(), 0.0);

    testing::internal::CaptureStdout();
    r.rf("/nonexistent/folder/v.txt");
    r.p();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "could not open file /nonexistent/folder/v.txt !!!\n--\n0\n0\n0\n0\n--\n");
}

TEST(MathVectors, Permutations)
{
    cPermutationVector<unsigned> p(5);
    p.rotate(1, 3);
    EXPECT_EQ(std::vector<unsigned>(p.values(), p.values() + 5),
              (std::vector<unsigned>{0, 2, 3, 1, 4}));
    p.init();
    p.rotate(3, 1);
    EXPECT_EQ(std::vector<unsigned>(p.values(), p.values() + 5),
              (std::vector<unsigned>{0, 3, 1, 2, 4}));
    cPermutationVector<unsigned> inverse(5);
    inverse.initFromInverse(p);
    for (unsigned i = 0; i < 5; ++i)
        EXPECT_EQ(inverse[p[i]], i);

    cPermutationVector<unsigned> twice(3);
    twice[1] = 2;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(twice.verify());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "2 ~ 2 is contained more than once.\n");
    // A value beyond the size is no permutation, and no read outside the table.
    twice[1] = 4000000000u;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(twice.verify());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "1 ~ 4000000000 is out of range.\n");

    const cMathVectorFile file;
    p.pf(file.path);
    EXPECT_EQ(file.text(), "0\t0\n1\t3\n2\t1\n3\t2\n4\t4\n\n");
    cPermutationVector<unsigned> back(5);
    back.rf(file.path);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(back.verify(p));
    back.cf(file.path);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    // A malformed file: the pairs before the bad token are kept, the reading stops there.
    const cMathVectorFile malformed("0 4\n9 9\n1 -3\n2 0\n");
    back.rf(malformed.path);
    EXPECT_EQ(std::vector<unsigned>(back.values(), back.values() + 5),
              (std::vector<unsigned>{4, 1, 2, 3, 4}));
    testing::internal::CaptureStdout();
    p.cf(malformed.path);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "comparison failed (4 differences)\n");
}

}  // namespace math_vectors_test
