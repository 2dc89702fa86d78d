// Run-parameter sets: equality of sets.
#include "wave_parser/readers/base/step_parameters.h"

namespace qv3
{

bool cStepParameters::corresponds(const cParameters& parameters) const
{
    // Pairwise ==: a NaN value compares unequal, so it never corresponds.
    return parameters == mParameters;
}

bool cStepParameters::corresponds(const std::string& name, double value) const
{
    return mParameters.size() == 1 && mParameters.front().first == name &&
           mParameters.front().second == value;
}

}  // namespace qv3
