// The in-place heap sort driven by a comparison object.
#include "base/core/qv_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace qv_sort_test
{

namespace
{

// Sorts a vector of ints; counts the calls so that a sort that does nothing shows.
struct cIntSorter
{
    std::vector<int>& values;
    unsigned calls = 0;
    bool comp(unsigned i, unsigned j)
    {
        ++calls;
        return values[i] < values[j];
    }
    void swap(unsigned i, unsigned j) { std::swap(values[i], values[j]); }
};

// A comparator that sorts itself, as the grid's comparators do.
class cSelfSorter : public qv3::cQvSort<unsigned, cSelfSorter>
{
public:
    explicit cSelfSorter(std::vector<int>& values) : m_values(values) {}
    bool comp(unsigned i, unsigned j) const { return m_values[i] > m_values[j]; }
    void swap(unsigned i, unsigned j) { std::swap(m_values[i], m_values[j]); }
    void sortAll() { sort(0u, static_cast<unsigned>(m_values.size()), *this); }

private:
    std::vector<int>& m_values;
};

using cIntSort = qv3::cQvSort<unsigned, cIntSorter>;

}  // namespace

// Random arrays of every length up to 40, with many repeated values, come out as
// std::sort orders them.
TEST(QvSort, SortsLikeTheStandardSort)
{
    std::mt19937 random(7);
    for (unsigned length = 0; length <= 40; ++length) {
        std::vector<int> values(length);
        for (int& v : values)
            v = static_cast<int>(random() % 6);
        std::vector<int> expected = values;
        std::sort(expected.begin(), expected.end());
        cIntSorter sorter{values};
        cIntSort().sort(length, sorter);
        EXPECT_EQ(values, expected) << "length " << length;
        EXPECT_TRUE(cIntSort().verify(0, length, sorter));
    }
}

// A range that starts later sorts only its own positions; ranges shorter than two do
// nothing at all.
TEST(QvSort, RangesLeaveTheRestAlone)
{
    std::vector<int> values{9, 8, 7, 6, 5, 4, 3};
    cIntSorter sorter{values};
    cIntSort(2, 6, sorter);
    EXPECT_EQ(values, (std::vector<int>{9, 8, 4, 5, 6, 7, 3}));

    sorter.calls = 0;
    cIntSort sort;
    sort.sort(3, 4, sorter);
    sort.sort(5, 5, sorter);
    sort.sort(1u, sorter);
    EXPECT_EQ(sorter.calls, 0u);
    EXPECT_EQ(values, (std::vector<int>{9, 8, 4, 5, 6, 7, 3}));
}

// verify names the first pair out of order.
TEST(QvSort, VerifyFindsTheFirstDisorder)
{
    std::vector<int> values{1, 2, 5, 3, 4};
    cIntSorter sorter{values};
    testing::internal::CaptureStdout();
    EXPECT_FALSE(cIntSort().verify(0, 5, sorter));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "elem 2 and 3are not ordered correctly.\n");
    EXPECT_TRUE(cIntSort().verify(0, 3, sorter));
}

// A comparator derived from the template sorts itself (here descending).
TEST(QvSort, SelfSortingComparator)
{
    std::vector<int> values{3, 1, 4, 1, 5, 9, 2, 6};
    cSelfSorter(values).sortAll();
    EXPECT_EQ(values, (std::vector<int>{9, 6, 5, 4, 3, 2, 1, 1}));
}

}  // namespace qv_sort_test
