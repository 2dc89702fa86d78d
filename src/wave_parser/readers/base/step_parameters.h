// cStepParameters: one set of run parameters (name and value pairs) with its equality
// test; readers give every distinct set met in a file a step index.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace qv3
{

class cStepParameters
{
public:
    using cParameters = std::vector<std::pair<std::string, double>>;

    explicit cStepParameters(const cParameters& parameters) : mParameters(parameters) {}
    // A set of exactly one pair.
    cStepParameters(const std::string& name, double value) : mParameters{{name, value}} {}

    // As many pairs, each equal to the pair at the same position: names byte for byte,
    // values numerically (a NaN never corresponds).
    bool corresponds(const cParameters& parameters) const;
    // The set holds exactly this one pair.
    bool corresponds(const std::string& name, double value) const;

    cParameters mParameters;
};

}  // namespace qv3
