// cCurvePlotSweepVariable: a sweep (x or parameter) variable of a data section, a curve
// with a sweep direction; the last sweep variable of a section is its x axis.
#pragma once

#include <string>

#include "wave_parser/curves/model/curve_plot_variable.h"

namespace qv3
{

class cCurvePlotSweepVariable : public cCurvePlotVariable
{
public:
    cCurvePlotSweepVariable() = default;
    cCurvePlotSweepVariable(cFileDbSupport* file, const cCurvePlotDataType* type,
                            const std::string& name, int direction)
        : cCurvePlotVariable(file, type, name), mSweepDirection(direction)
    {}

    using cCurvePlotVariable::isIdentical;
    // The curve's isIdentical, and false when the directions differ.
    bool isIdentical(const cCurvePlotDataType* type, const std::string& name,
                     unsigned direction) const
    {
        return cCurvePlotVariable::isIdentical(type, name) &&
               static_cast<unsigned>(mSweepDirection) == direction;
    }

    // The curve's debug summary, then the direction, on standard output.
    void pInfo() const;

    std::int32_t mSweepDirection = 0;
};

}  // namespace qv3
