// SPICE3 raw reader, sweep matrices: a plot whose x axis repeats while one curve steps once
// per pass becomes a sweep matrix over that curve and the first pass of the x axis.
#include "base/logging/qv_logger.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/plugins/curve_plot_parser_options.h"
#include "wave_parser/readers/nutmeg/curve_plot_parser_nutmeg_base.h"

namespace qv3
{
namespace curvePlotParserNutmeg
{

namespace
{

namespace codes = curvePlotProperties;

codes::data_type sweepMatrixCodeOf(codes::data_type code)
{
    switch (code) {
    case codes::data_double:
        return codes::data_double_sweep_matrix;
    case codes::data_double_complex:
        return codes::data_double_complex_sweep_matrix;
    case codes::data_float:
        return codes::data_float_sweep_matrix;
    default:
        return codes::data_float_complex_sweep_matrix;
    }
}

}  // namespace

bool cBase::checkDefinesSweepMatix()
{
    mSweepMatrixPeriod = 0;
    mSweepVariables.clear();
    if (!mOptions.mFlagParseSweepMatrices || mFlagComplexData || mDataSection == nullptr)
        return false;
    cCurvePlotDataSection& section = *mDataSection;
    if (section.mSweepVariables.empty())
        return false;
    cCurvePlotSweepVariable& x = section.mSweepVariables.back();
    const curvePlotDataType::dataUnit unit = x.getUnitIdentifier();
    if (unit == curvePlotDataType::unit_second || unit == curvePlotDataType::unit_herz)
        return false;
    cQvLogger* logger = &mOptions;
    const bool binary = mFlagBinary;
    if (binary && x.loadDataFromDb(logger) != returnCode::ok) {
        x.releaseDb();
        return false;
    }
    std::uint64_t period = 0;
    std::uint64_t periods = 0;
    if (x.checkIsPeriodic(period, periods)) {
        for (std::size_t i = 1; i < mReloadFillOrder.size(); ++i) {
            const unsigned index = mReloadFillOrder[i];
            cCurvePlotVariable& curve = section.mVariables[index];
            if (binary && curve.loadDataFromDb(logger) != returnCode::ok) {
                curve.releaseDb();
                continue;
            }
            std::uint64_t distinct = 0;
            if (curve.checkIsConstantOverPeriod(period, distinct) && distinct == periods) {
                mSweepMatrixPeriod = period;
                mSweepVariables.push_back(cSweepVariable{index, period});
            }
            if (binary)
                curve.releaseDb();
            if (!mSweepVariables.empty())
                break;
        }
    }
    if (binary)
        x.releaseDb();
    return !mSweepVariables.empty();
}

void cBase::defineSweepMatrix()
{
    if (mSweepMatrixPeriod == 0 || mSweepVariables.size() != 1 || mDataSection == nullptr)
        return;
    cCurvePlotDataSection& section = *mDataSection;
    const std::uint64_t p = mSweepMatrixPeriod;
    cCurvePlotVariable& stepped = section.mVariables[mSweepVariables[0].curveIndex];
    cCurvePlotSweepVariable& x = section.mSweepVariables.back();
    cCurvePlotSweepVariable outer(section.mDbSupport, stepped.getType(), stepped.mName, 0);
    if (mFlagBinary) {
        // Only the first pass of x is read; the outer sweep variable reads the first value
        // of every pass straight from the stepped curve's column.
        x.setDbSize(p);
        if (!stepped.mDbOffsets.empty() && !stepped.mDbSizes.empty()) {
            outer.addDbEntry(stepped.mDbOffsets[0], saturatingProduct(stepped.mDbSizes[0], p));
            outer.setDbSize(stepped.getDbSize() / p);
        }
    } else {
        x.setSize(p);
        const std::uint64_t steps = stepped.getNumberOfValues() / p;
        outer.resize(steps);
        outer.clearDbSupport(false);
        if (const double* d = stepped.doubleValues(); d != nullptr) {
            for (std::uint64_t k = 0; k < steps; ++k)
                outer.pushBackValue(d[k * p]);
        } else if (const float* f = stepped.floatValues(); f != nullptr) {
            for (std::uint64_t k = 0; k < steps; ++k)
                outer.pushBackValue(f[k * p]);
        }
    }
    stepped.setFlagMustClose(true);
    section.mSweepVariables.insert(section.mSweepVariables.end() - 1, std::move(outer));
    for (cCurvePlotVariable& curve : section.mVariables) {
        const cCurvePlotDataType* type = curve.getType();
        if (type != nullptr)
            curve.setType(mDataFile.addType(type->mStringUnit, sweepMatrixCodeOf(type->mDataType),
                                            type->mUnit));
    }
}

}  // namespace curvePlotParserNutmeg
}  // namespace qv3
