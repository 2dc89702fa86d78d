// Scratch array of expression records that a PWF database hands out with a curve.
#pragma once

#include <cstdint>
#include <vector>

#include "wave_parser/pwf/interface/pwf_interface.h"

namespace pwf_1
{

class cPWFTmpVectors
{
public:
    // An array of at least n records; it is reallocated (contents not kept) only when
    // n exceeds its capacity.
    pwf_expression_type* resizeTmpExpressionVector(std::uint64_t n)
    {
        if (n > mExpressions.size())
            mExpressions = std::vector<pwf_expression_type>(n);
        return mExpressions.data();
    }

private:
    std::vector<pwf_expression_type> mExpressions;
};

}  // namespace pwf_1
