// cQvSort: in-place heap sort of a range of positions driven by a comparison object
// (base library). Used where the sorted list belongs to the comparison object itself.
#pragma once

#include <iostream>

namespace qv3
{

// The comparison object answers comp(i, j), true when the entry at position i sorts
// before the one at position j, and swap(i, j), which exchanges the two entries of its
// list. Positions passed to it are absolute (the range's first position included).
// The result is ascending by comp; the sort is not stable and allocates nothing.
// A comparator may also derive from cQvSort<T, itself> and sort itself.
template <typename T, typename Compare>
class cQvSort
{
public:
    cQvSort() = default;
    // Sorts positions from to to - 1 at once.
    cQvSort(T from, T to, Compare& object) { sort(from, to, object); }

    // Positions 0 to count - 1; nothing when count is below 2.
    void sort(T count, Compare& object)
    {
        mFirst = 0;
        heapSort(count, object);
    }
    // Positions from to to - 1; nothing unless from + 1 is below to.
    void sort(T from, T to, Compare& object)
    {
        if (from == 0) {
            sort(to, object);
            return;
        }
        if (!(from + 1 < to))
            return;
        mFirst = from;
        heapSort(to - from, object);
    }

    // False, with a line on standard output naming the pair, at the first neighbours
    // that are out of order.
    bool verify(T from, T to, Compare& object) const
    {
        for (T i = from; i + 1 < to; ++i) {
            if (object.comp(i + 1, i)) {
                std::cout << "elem " << i << " and " << i + 1 << "are not ordered correctly."
                          << std::endl;
                return false;
            }
        }
        return true;
    }

protected:
    // First position of the range being sorted.
    T mFirst = 0;

private:
    void heapSort(T count, Compare& object)
    {
        if (count < 2)
            return;
        for (T k = count / 2; k-- > 0;)
            siftDown(k, count, object);
        for (T end = count - 1; end > 0; --end) {
            object.swap(mFirst, mFirst + end);
            siftDown(0, end, object);
        }
    }
    // Moves the entry at k down below its larger child while it sorts before it.
    void siftDown(T k, T size, Compare& object)
    {
        T child = 2 * k + 1;
        while (child < size) {
            if (child + 1 < size && object.comp(mFirst + child, mFirst + child + 1))
                ++child;
            if (!object.comp(mFirst + k, mFirst + child))
                return;
            object.swap(mFirst + k, mFirst + child);
            k = child;
            child = 2 * k + 1;
        }
    }
};

}  // namespace qv3
