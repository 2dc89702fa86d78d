// Sweep variables of a data section.
#include "wave_parser/curves/model/curve_plot_sweep_variable.h"

#include <iostream>

namespace qv3
{

void cCurvePlotSweepVariable::pInfo() const
{
    cCurvePlotVariable::pInfo();
    std::cout << " sweep direction == " << mSweepDirection << std::endl;
}

}  // namespace qv3
