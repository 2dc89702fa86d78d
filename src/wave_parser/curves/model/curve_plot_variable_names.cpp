// Names of a curve: the name without its access function, the instance path cut to a
// depth, the levels of a path, device and node tests, variable kind and unit guess, and
// the names of cuts of sweep matrices.
#include "wave_parser/curves/model/curve_plot_variable.h"

#include "base/text/qv_string.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"

namespace qv3
{

std::string cCurvePlotVariable::getStrippedNameCaseSensitive() const
{
    const std::size_t open = mName.find('(');
    const std::size_t close = mName.rfind(')');
    if (open != std::string::npos && close != std::string::npos && close > open + 1)
        return mName.substr(open + 1, close - open - 1);
    return mName;
}

std::string cCurvePlotVariable::getStrippedNameLowerCase() const
{
    return qvString::to_lower_copy(getStrippedNameCaseSensitive());
}

void cCurvePlotVariable::computeHierarchicalName(std::string& out, unsigned depth) const
{
    std::size_t scopeStart = 0;
    std::size_t cut = 0;
    unsigned dots = 0;
    bool inside = false;
    std::string result;
    bool found = false;
    for (std::size_t p = 0; p < mName.size() && !found; ++p) {
        const char c = mName[p];
        if (!inside && c == '(') {
            scopeStart = p + 1;
            cut = p + 1;
            dots = 0;
            inside = true;
        } else if (c == '.') {
            if (dots + 1 == depth) {
                result = mName.substr(scopeStart, p - scopeStart);
                found = true;
            } else {
                cut = p;
                ++dots;
            }
        } else if (inside && c == ')') {
            result = cut > scopeStart ? mName.substr(scopeStart, cut - scopeStart) : std::string();
            found = true;
        }
    }
    if (!found && scopeStart < cut)
        result = mName.substr(scopeStart, cut - scopeStart);
    out = qvString::to_lower_copy(result);
}

void cCurvePlotVariable::splitHierarchicalName(const std::string& name,
                                               std::vector<std::string>& parts)
{
    static const char separators[] = "./|";
    parts.clear();
    std::size_t f = name.find_first_of(separators);
    if (f == std::string::npos) {
        if (!name.empty())
            parts.push_back(name);
        return;
    }
    parts.push_back(name.substr(0, f));
    for (;;) {
        const std::size_t start = name.find_first_not_of(separators, f);
        if (start == std::string::npos)
            return;
        f = name.find_first_of(separators, start);
        if (f == std::string::npos) {
            parts.push_back(name.substr(start));
            return;
        }
        parts.push_back(name.substr(start, f - start));
    }
}

bool cCurvePlotVariable::checkIsCurrentPlotForDeviceCaseInsensitive(
    const std::set<std::string>& devices) const
{
    if (mDataType == nullptr || !mDataType->checkIsCurrentPlot())
        return false;
    return devices.count(getStrippedNameLowerCase()) != 0;
}

bool cCurvePlotVariable::checkIsVoltagePlotForNodeCaseInsensitive(
    const std::set<std::string>& nodes) const
{
    if (mDataType == nullptr || !mDataType->checkIsVoltagePlot())
        return false;
    return nodes.count(getStrippedNameLowerCase()) != 0;
}

std::string cCurvePlotVariable::getVariableKindAsString() const
{
    if (mAlgebraicCurve != nullptr)
        return "expression (" + getStringExpression() + ")";
    return mProperties ? mProperties->getVcdVariableTypeAsString() : std::string();
}

cCurvePlotVariable::dataUnit cCurvePlotVariable::guessUnitFromName() const
{
    if (mDataType == nullptr)
        return curvePlotDataType::unit_undefined;
    std::string name = mName;
    return cCurvePlotDataType::guessUnitFromVariableName(name);
}

namespace
{

// The cut name of curve: " vs " and the x name, then " - name=value" for each fixed sweep
// variable (in permutation order) that selection takes (all without one); the plain name
// when anything it needs is missing.
std::string cutName(const cCurvePlotVariable& curve, const cCurvePlotDataSection& section,
                    const std::vector<unsigned>& permutation,
                    const std::vector<unsigned>& sweepIndices, const std::vector<bool>* selection)
{
    const std::size_t n = section.mSweepVariables.size();
    if (n == 0 || permutation.size() != n || sweepIndices.size() != n ||
        (selection != nullptr && selection->size() != n))
        return curve.mName;
    const unsigned x = permutation.back();
    if (x >= n || section.mSweepVariables[x].mName.empty())
        return curve.mName;
    std::string text = curve.mName + " vs " + section.mSweepVariables[x].mName;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const unsigned s = permutation[i];
        if (s < n && selection != nullptr && !(*selection)[s])
            continue;
        if (s >= n)
            return curve.mName;
        const cCurvePlotSweepVariable& sweep = section.mSweepVariables[s];
        if (sweepIndices[s] >= sweep.getNumberOfValues() || sweep.mName.empty())
            return curve.mName;
        text += " - " + sweep.mName + "=" + sweep.getValueAsString(section, sweepIndices[s]);
    }
    return text;
}

}  // namespace

std::string cCurvePlotVariable::getCompleteName(const cCurvePlotDataSection& section,
                                                const std::vector<unsigned>& sweepPermutation,
                                                const std::vector<unsigned>& sweepIndices) const
{
    return cutName(*this, section, sweepPermutation, sweepIndices, nullptr);
}

std::string cCurvePlotVariable::getSweepMatrixCutName(const cCurvePlotDataSection& section,
                                                      const std::vector<unsigned>& sweepPermutation,
                                                      const std::vector<unsigned>& sweepIndices,
                                                      const std::vector<bool>& selection) const
{
    return cutName(*this, section, sweepPermutation, sweepIndices, &selection);
}

}  // namespace qv3
