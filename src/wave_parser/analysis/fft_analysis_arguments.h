// cFFTAnalysisArguments: the curves one FFT, convolution or correlation run reads and
// writes: two arguments, the resampled form of each and the result (waveform
// post-processing).
#pragma once

#include <string>
#include <vector>

#include "wave_parser/curves/model/post_process_curve_description.h"

namespace qv3
{

class cCurvePlotDataSection;
class cCurvePlotDataType;
class cCurvePlotVariable;

// A copyable holder of five curve references. A reference never set resolves to nothing;
// the result and resampled references are created on demand. The fetches throw
// cLoggedException for a reference that does not resolve, so callers check first.
class cFFTAnalysisArguments
{
public:
    cFFTAnalysisArguments() = default;

    // All five references cleared.
    void clear();

    // (section, index) empties the sweep selection; the four-argument forms name a cut of
    // a sweep matrix.
    void setFirstArgumentCurve(cCurvePlotDataSection* section, unsigned index);
    void setFirstArgumentCurve(cCurvePlotDataSection* section, unsigned index,
                               const std::vector<unsigned>& sweepVariableIndices,
                               const std::vector<unsigned>& sweepMatrixIndices);
    void setSecondArgumentCurve(cCurvePlotDataSection* section, unsigned index);
    void setSecondArgumentCurve(cCurvePlotDataSection* section, unsigned index,
                                const std::vector<unsigned>& sweepVariableIndices,
                                const std::vector<unsigned>& sweepMatrixIndices);
    void setFirstResampledCurve(cCurvePlotDataSection* section, unsigned index);
    void setSecondResampledCurve(cCurvePlotDataSection* section, unsigned index);
    void setResultCurve(cCurvePlotDataSection* section, unsigned index);

    const cCurvePlotVariable& firstArgument() const { return mFirstArgument.curve(); }
    const cCurvePlotVariable& secondArgument() const { return mSecondArgument.curve(); }
    const cCurvePlotVariable& resultCurve() const { return mResult.curve(); }
    cCurvePlotVariable& resultCurve() { return mResult.curve(); }
    cCurvePlotVariable& firstResampledCurve() { return mFirstResampled.curve(); }
    cCurvePlotVariable& secondResampledCurve() { return mSecondResampled.curve(); }

    // The references themselves, in the order of the holder.
    const cPostProcessCurveDescription& firstArgumentDescription() const { return mFirstArgument; }
    const cPostProcessCurveDescription& firstResampledDescription() const
    {
        return mFirstResampled;
    }
    const cPostProcessCurveDescription& secondArgumentDescription() const
    {
        return mSecondArgument;
    }
    const cPostProcessCurveDescription& secondResampledDescription() const
    {
        return mSecondResampled;
    }
    const cPostProcessCurveDescription& resultDescription() const { return mResult; }

    // The data type of the first argument's x axis; null when there is none.
    const cCurvePlotDataType* getFirstArgumentXAxisTypePtr() const;
    // The curve's complete name, " - ", the section's complete name; throw when the
    // reference does not resolve.
    std::string getCompleteFirstArgumentName() const;
    std::string getCompleteSecondArgumentName() const;
    // "" when the result does not resolve.
    std::string getResultCurveName() const;

    // The reference resolves and the curve's type is one the transforms read; else false
    // with "Bad curve definition.", "Bad curve index." or "Incompatible data type.".
    bool checkFirstArgument(std::string& text) const;
    bool checkSecondArgument(std::string& text) const;
    // The result resolves.
    bool checkResult(std::string& text) const;
    // Loads the first argument and its x axis, refusing x values that are not monotone
    // (texts of cPostProcessCurveDescription::load).
    bool loadFirstArgument(std::string& text);

    // A reference that does not resolve gets a new unnamed curve of type in section; one
    // that resolves is retyped when a type is given. False with "No type defined." or "No
    // result section defined." when a new curve cannot be made.
    bool createResultVariableIfNecessary(const cCurvePlotDataType* type,
                                         cCurvePlotDataSection* section, std::string& text);
    bool createFirstResampledVariableIfNecessary(const cCurvePlotDataType* type,
                                                 cCurvePlotDataSection* section, std::string& text);
    bool createSecondResampledVariableIfNecessary(const cCurvePlotDataType* type,
                                                  cCurvePlotDataSection* section,
                                                  std::string& text);

private:
    cPostProcessCurveDescription mFirstArgument;
    cPostProcessCurveDescription mFirstResampled;
    cPostProcessCurveDescription mSecondArgument;
    cPostProcessCurveDescription mSecondResampled;
    cPostProcessCurveDescription mResult;
};

}  // namespace qv3
