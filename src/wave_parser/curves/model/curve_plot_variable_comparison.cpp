// The comparison record of two curves.
#include "wave_parser/curves/model/curve_plot_variable_comparison.h"

#include <cmath>
#include <initializer_list>
#include <limits>

namespace qv3
{

cCurvePlotVariableComparison::cCurvePlotVariableComparison()
{
    clear();
}

void cCurvePlotVariableComparison::clear()
{
    for (unsigned i = 0; i < nb_results; ++i) {
        mReal[i] = std::numeric_limits<double>::quiet_NaN();
        mImag[i] = std::numeric_limits<double>::quiet_NaN();
    }
}

void cCurvePlotVariableComparison::copyToReal(const cCurvePlotVariableComparison& other)
{
    for (unsigned i : {0u, 2u, 3u, 5u, 6u, 7u})
        mReal[i] = other.mReal[i];
    for (unsigned i : {1u, 4u}) {
        if (!std::isnan(other.mReal[i]))
            mReal[i] = other.mReal[i];
    }
}

void cCurvePlotVariableComparison::copyToImag(const cCurvePlotVariableComparison& other)
{
    for (unsigned i : {1u, 4u}) {
        if (!std::isnan(other.mReal[i]))
            mReal[i] = other.mReal[i];
    }
    for (unsigned i = 0; i < nb_results; ++i)
        mImag[i] = other.mImag[i];
}

void cCurvePlotVariableComparison::copyRealToImag(const cCurvePlotVariableComparison& other)
{
    for (unsigned i = 0; i < nb_results; ++i)
        mImag[i] = other.mReal[i];
}

void cCurvePlotVariableComparison::copyRealToImag()
{
    copyRealToImag(*this);
}

}  // namespace qv3
