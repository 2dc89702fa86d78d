// Run-parameter sets: equality of sets.
#include "wave_parser/src/step_parameters.h"

namespace qv3
{

bool cStepParameters::corresponds(const cParameters& parameters) const
{
    if (parameters.size() != mParameters.size())
        return false;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].first != mParameters[i].first ||
            !(parameters[i].second == mParameters[i].second))
            return false;
    }
    return true;
}

bool cStepParameters::corresponds(const std::string& name, double value) const
{
    return mParameters.size() == 1 && mParameters.front().first == name &&
           mParameters.front().second == value;
}

}  // namespace qv3
