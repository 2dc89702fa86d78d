// cAlgebraicCurveList: the equation definitions (cAlgebraicCurve) a section owns, which
// its curves point to.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace qv3
{

class cAlgebraicCurve;

// Elements never move while the list lives, so the curves' pointers stay valid; they are
// removed only with the list. A copy holds copies of every definition in the same order.
// The members that create, copy or destroy a definition are defined with it
// (expressions/curves/algebraic_curve.cpp).
class cAlgebraicCurveList
{
public:
    cAlgebraicCurveList();
    cAlgebraicCurveList(const cAlgebraicCurveList& other);
    cAlgebraicCurveList& operator=(const cAlgebraicCurveList&) = delete;
    ~cAlgebraicCurveList();

    // A new empty definition at the end.
    cAlgebraicCurve& append();
    std::size_t size() const { return mItems.size(); }
    cAlgebraicCurve* at(std::size_t position) const { return mItems[position].get(); }
    // The position of a definition of this list; size() for any other pointer.
    std::size_t position(const cAlgebraicCurve* definition) const
    {
        for (std::size_t i = 0; i < mItems.size(); ++i)
            if (mItems[i].get() == definition)
                return i;
        return mItems.size();
    }

private:
    std::vector<std::unique_ptr<cAlgebraicCurve>> mItems;
};

}  // namespace qv3
