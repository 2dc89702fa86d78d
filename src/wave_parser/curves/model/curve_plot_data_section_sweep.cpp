// Sweep variables of a data section: adding and finding them, generated x axes, the index
// arithmetic of sweep-matrix cuts, the reading of cut names, and the analysis type and x
// unit that follow from the sweep variables.
#include <cctype>
#include <cmath>
#include <limits>

#include "base/text/qv_string.h"
#include "parsers/base/string_parser_base.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"

namespace qv3
{
namespace
{

constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();

// a * b + c, saturated at the largest 64-bit number.
std::uint64_t saturatedMultiplyAdd(std::uint64_t a, std::uint64_t b, std::uint64_t c)
{
    const unsigned __int128 r = static_cast<unsigned __int128>(a) * b + c;
    return r > most ? most : static_cast<std::uint64_t>(r);
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::size_t skipBlanks(const std::string& text, std::size_t p)
{
    while (p < text.size() && isBlank(text[p]))
        ++p;
    return p;
}

// The text without leading and trailing spaces and tabs.
std::string trimmedBlanks(const std::string& text)
{
    std::size_t first = skipBlanks(text, 0);
    std::size_t end = text.size();
    while (end > first && isBlank(text[end - 1]))
        --end;
    return text.substr(first, end - first);
}

const char* const separator = " - ";

// From p: the text up to the next " - " (which is passed), or else a text in double quotes
// (without them) or the next word. False for a quote that is not closed.
bool readUpToSeparator(const std::string& text, std::size_t& p, std::string& out)
{
    const std::size_t next = text.find(separator, p);
    if (next != std::string::npos) {
        out = text.substr(p, next - p);
        p = next + 3;
        return true;
    }
    if (p < text.size() && text[p] == '"') {
        const std::size_t close = text.find('"', p + 1);
        if (close == std::string::npos)
            return false;
        out = text.substr(p + 1, close - p - 1);
        p = close + 1;
        return true;
    }
    std::size_t end = p;
    while (end < text.size() && !isBlank(text[end]))
        ++end;
    out = text.substr(p, end - p);
    p = end;
    return true;
}

// The index of the first value of sweep that equals value exactly (its own double or
// float values); n(s) when there is none.
std::uint64_t findSweepValue(const cCurvePlotSweepVariable& sweep, double value)
{
    const std::uint64_t n = sweep.getNumberOfValues();
    if (const double* d = sweep.doubleValues()) {
        for (std::uint64_t k = 0; k < n; ++k) {
            if (d[k] == value)
                return k;
        }
    } else if (const float* f = sweep.floatValues()) {
        for (std::uint64_t k = 0; k < n; ++k) {
            if (static_cast<double>(f[k]) == value)
                return k;
        }
    }
    return n;
}

}  // namespace

// ---- adding and finding ---------------------------------------------------------------------

unsigned cCurvePlotDataSection::addSweepVariable(const cCurvePlotDataType* type,
                                                 const std::string& name, unsigned direction)
{
    mSweepVariables.emplace_back(mDbSupport, type, name, static_cast<int>(direction));
    return static_cast<unsigned>(mSweepVariables.size() - 1);
}

unsigned cCurvePlotDataSection::findSweepVariable(const cCurvePlotDataType* type,
                                                  const std::string& name, unsigned direction)
{
    for (std::size_t i = 0; i < mSweepVariables.size(); ++i) {
        if (mSweepVariables[i].isIdentical(type, name, direction))
            return static_cast<unsigned>(i);
    }
    return addSweepVariable(type, name, direction);
}

unsigned cCurvePlotDataSection::findSweepVariableIndex(unsigned start,
                                                       const std::string& name) const
{
    const unsigned n = static_cast<unsigned>(mSweepVariables.size());
    if (name.empty())
        return n;
    for (unsigned i = start; i < n; ++i) {
        if (mSweepVariables[i].mName == name)
            return i;
    }
    for (unsigned i = start; i < n; ++i) {
        if (mSweepVariables[i].getStrippedNameCaseSensitive() == name)
            return i;
    }
    for (unsigned i = start; i < n; ++i) {
        if (mSweepVariables[i].getStrippedNameLowerCase() == name)
            return i;
    }
    return n;
}

unsigned cCurvePlotDataSection::findSweepVariableIndex(const std::string& name) const
{
    return findSweepVariableIndex(0, name);
}

bool cCurvePlotDataSection::checkDefinesSweepMatrix() const
{
    return mSweepVariables.size() >= 2;
}

void cCurvePlotDataSection::getDefaultSweepPermutationArray(std::vector<unsigned>& out) const
{
    out.resize(mSweepVariables.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<unsigned>(i);
}

// ---- generated x axis --------------------------------------------------------------------------

int cCurvePlotDataSection::updateOrCreateArtSweepVariable(const cCurvePlotDataType* type,
                                                          const std::string& name, double xStart,
                                                          double xStep, std::uint64_t count)
{
    if (mSweepVariables.empty())
        addSweepVariable(type, name, 0);
    if (!std::isnan(xStart) && !std::isnan(xStep)) {
        cCurvePlotProperties list;
        list.addProperty(curvePlotProperties::property_x_start, xStart);
        list.addProperty(curvePlotProperties::property_x_step, xStep);
        mSweepVariables[0].clearProperties();
        addSweepVariableProperties(0, list);
    }
    cCurvePlotSweepVariable& sweep = mSweepVariables[0];
    sweep.setType(type);
    sweep.mName = name;
    sweep.setFlagMustClose(false);
    sweep.freeStorage();
    sweep.setDbSize(count);
    sweep.mLocalDbType = fileDbSupport::db_generated_sweep;
    // The values and their extrema are made again from start and step on the next load.
    sweep.mFlagDbAccess = true;
    sweep.resetMinMaxInitialized();
    return 0;
}

int cCurvePlotDataSection::updateOrCreateTrivialArtSweepVariable(cCurvePlotDataFile& container,
                                                                 std::uint64_t count)
{
    const cCurvePlotDataType* type =
        container.addType(std::string(), curvePlotProperties::data_double, std::string());
    return updateOrCreateArtSweepVariable(type, "x", 0.0, 1.0, count);
}

int cCurvePlotDataSection::updateOrCreateArtSweepVariable(cCurvePlotDataFile& container)
{
    double start = std::numeric_limits<double>::quiet_NaN();
    double step = start;
    mProperties.getXStartAndStep(start, step);
    std::string xName;
    std::string xUnit;
    mProperties.getXNameAndUnit(xName, xUnit);
    bool consistent = true;
    std::uint64_t count = 0;
    // The type is named after the x name of the last curve that has properties.
    std::string typeName;

    // A text of a curve is taken over while the agreed one is empty, and must agree after.
    const auto agree = [&consistent](std::string& agreed, const std::string& own) {
        if (own.empty())
            return;
        if (agreed.empty())
            agreed = own;
        else if (agreed != own)
            consistent = false;
    };
    for (const cCurvePlotVariable& curve : mVariables) {
        if (curve.checkMustClose())
            continue;
        count = std::max(count, curve.getDbSize());
        if (curve.mProperties == nullptr)
            continue;
        double curveStart = std::numeric_limits<double>::quiet_NaN();
        double curveStep = curveStart;
        curve.mProperties->getXStartAndStep(curveStart, curveStep);
        if (!std::isnan(curveStart) && !std::isnan(curveStep)) {
            if (std::isnan(start) || std::isnan(step)) {
                start = curveStart;
                step = curveStep;
            } else if (curveStart != start || curveStep != step) {
                consistent = false;
            }
        }
        std::string curveName;
        std::string curveUnit;
        curve.mProperties->getXNameAndUnit(curveName, curveUnit);
        agree(xName, curveName);
        agree(xUnit, curveUnit);
        typeName = curveName;
    }

    if (consistent) {
        const cCurvePlotDataType* type =
            container.addType(typeName, curvePlotProperties::data_double, xUnit);
        if (xName.empty() && xUnit.empty())
            xName.assign(1, 'x');  // assign, not = "x": GCC 12 warns wrongly about that
        return updateOrCreateArtSweepVariable(type, xName, start, step, count);
    }
    if (std::isnan(start) && std::isnan(step))
        return updateOrCreateTrivialArtSweepVariable(container, count);
    return -1;
}

// ---- index arithmetic ------------------------------------------------------------------------------

std::uint64_t
cCurvePlotDataSection::computeNbOfCutsPerCurve(const std::vector<unsigned>& permutation) const
{
    const std::size_t n = mSweepVariables.size();
    if (n < 2 || permutation.size() != n)
        return 1;
    std::uint64_t cuts = 1;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const unsigned s = permutation[i];
        const std::uint64_t values = s < n ? mSweepVariables[s].getNumberOfValues() : 0;
        cuts = saturatedMultiplyAdd(cuts, values, 0);
    }
    return cuts;
}

std::uint64_t cCurvePlotDataSection::computeNbOfCutsPerCurve() const
{
    std::vector<unsigned> permutation;
    getDefaultSweepPermutationArray(permutation);
    return computeNbOfCutsPerCurve(permutation);
}

bool cCurvePlotDataSection::computeSweepIndicesForCut(std::uint64_t cut,
                                                      const std::vector<unsigned>& permutation,
                                                      std::vector<unsigned>& out) const
{
    const std::size_t n = mSweepVariables.size();
    if (n < 2 || permutation.size() != n)
        return false;
    out.assign(n, 0);
    for (std::size_t i = n - 1; i-- > 0;) {
        const unsigned s = permutation[i];
        if (s >= n)
            return false;
        const std::uint64_t values = mSweepVariables[s].getNumberOfValues();
        // No values: no cut exists (and nothing to divide by).
        if (values == 0)
            return false;
        const std::uint64_t k = cut % values;
        if (k > std::numeric_limits<unsigned>::max())
            return false;
        out[s] = static_cast<unsigned>(k);
        cut /= values;
    }
    return cut == 0;
}

std::uint64_t cCurvePlotDataSection::computeSweepMatrixCurveIndex(
    std::uint64_t curveIndex, const std::vector<unsigned>& permutation,
    const std::vector<unsigned>& sweepIndices, std::uint64_t& nbCuts) const
{
    const std::size_t n = mSweepVariables.size();
    nbCuts = 1;
    if (n < 2 || permutation.size() != n || sweepIndices.size() != n)
        return curveIndex;
    std::uint64_t c = 0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const unsigned s = permutation[i];
        const std::uint64_t values = s < n ? mSweepVariables[s].getNumberOfValues() : 0;
        const std::uint64_t index = s < n ? sweepIndices[s] : 0;
        c = saturatedMultiplyAdd(c, values, index);
        nbCuts = saturatedMultiplyAdd(nbCuts, values, 0);
    }
    return saturatedMultiplyAdd(curveIndex, nbCuts, c);
}

// ---- cut names ------------------------------------------------------------------------------------

unsigned
cCurvePlotDataSection::findVariableIndexForSweepMatrix(const std::string& name,
                                                       std::vector<unsigned>& permutation,
                                                       std::vector<unsigned>& sweepIndices) const
{
    const unsigned notFound = getCompleteNumberOfVariables();
    const unsigned n = static_cast<unsigned>(mSweepVariables.size());
    std::size_t p = skipBlanks(name, 0);

    unsigned curve = notFound;
    unsigned xAxis = n;
    bool xNamed = false;
    const std::size_t vs = name.find(" vs ", p);
    const std::size_t dash = name.find(separator, p);
    if (vs != std::string::npos) {
        // The curve part is shorter than the name, so the lookup's own reading of cut names
        // ends.
        const std::string curvePart = trimmedBlanks(name.substr(p, vs - p));
        if (curvePart.empty())
            return notFound;
        curve = findVariableIndex(0, curvePart);
        if (curve >= notFound)
            return notFound;
        p = skipBlanks(name, vs + 4);
        std::string xName;
        if (!readUpToSeparator(name, p, xName))
            return notFound;
        xAxis = findSweepVariableIndex(0, xName);
        if (xAxis >= n)
            return notFound;
        xNamed = true;
    } else if (dash != std::string::npos) {
        const std::string curvePart = trimmedBlanks(name.substr(p, dash - p));
        if (curvePart.empty())
            return notFound;
        curve = findVariableIndex(0, curvePart);
        if (curve >= notFound)
            return notFound;
        p = dash + 3;
    } else {
        return notFound;
    }

    permutation.clear();
    sweepIndices.assign(n, 0);
    std::vector<bool> named(n, false);
    for (;;) {
        p = skipBlanks(name, p);
        if (p < name.size() && name[p] == '-')
            p = skipBlanks(name, p + 1);
        if (p >= name.size())
            break;
        const std::size_t equals = name.find('=', p);
        if (equals == std::string::npos)
            return notFound;
        for (std::size_t k = p; k < equals; ++k) {
            if (!std::isprint(static_cast<unsigned char>(name[k])))
                return notFound;
        }
        const std::string sweepName = trimmedBlanks(name.substr(p, equals - p));
        if (sweepName.empty())
            return notFound;
        const unsigned s = findSweepVariableIndex(0, sweepName);
        if (s >= n || named[s])
            return notFound;
        named[s] = true;
        permutation.push_back(s);

        p = skipBlanks(name, equals + 1);
        std::string valueText;
        if (!readUpToSeparator(name, p, valueText))
            return notFound;
        valueText = trimmedBlanks(valueText);
        if (valueText.empty())
            return notFound;

        const cCurvePlotSweepVariable& sweep = mSweepVariables[s];
        const std::uint64_t values = sweep.getNumberOfValues();
        std::uint64_t k = values;
        double number = 0.0;
        cStringParserBase parser(valueText);
        if (parser.parseDoubleNoUnits(number, false) && parser.checkIsAtEnd())
            k = findSweepValue(sweep, number);
        if (k >= values) {
            // Not a number, or not one of the values: the value texts.
            for (k = 0; k < values; ++k) {
                if (sweep.getValueAsString(*this, k) == valueText)
                    break;
            }
        }
        if (k >= values || k > std::numeric_limits<unsigned>::max())
            return notFound;
        sweepIndices[s] = static_cast<unsigned>(k);
    }

    if (n == 0 || permutation.size() != n - 1)
        return notFound;
    unsigned unnamed = 0;
    while (named[unnamed])
        ++unnamed;
    if (xNamed && xAxis != unnamed)
        return notFound;
    permutation.push_back(unnamed);
    return curve;
}

// ---- analysis type and x unit ----------------------------------------------------------------------

void cCurvePlotDataSection::setAnalysisTypeFromSweepVariable()
{
    mAnalysisType = curvePlotDataSection::analysis_undefined;
    if (mSweepVariables.size() != 1)
        return;
    const curvePlotDataType::dataUnit unit = mSweepVariables[0].getUnitIdentifier();
    if (unit == curvePlotDataType::unit_second)
        mAnalysisType = curvePlotDataSection::analysis_tran;
    else if (unit == curvePlotDataType::unit_herz)
        mAnalysisType = curvePlotDataSection::analysis_ac;
}

void cCurvePlotDataSection::updateAnlysisTypeFromSweepVariable(curvePlotDataType::dataUnit unit)
{
    const bool steadyState = mAnalysisType == curvePlotDataSection::analysis_sst ||
                             mAnalysisType == curvePlotDataSection::analysis_fsst ||
                             mAnalysisType == curvePlotDataSection::analysis_tsst;
    if (!steadyState)
        return;
    if (unit == curvePlotDataType::unit_second)
        mAnalysisType = curvePlotDataSection::analysis_tsst;
    else if (unit == curvePlotDataType::unit_herz)
        mAnalysisType = curvePlotDataSection::analysis_fsst;
}

curvePlotDataType::dataUnit cCurvePlotDataSection::getXAxisUnitIdentifier() const
{
    for (std::size_t i = mSweepVariables.size(); i-- > 0;) {
        const curvePlotDataType::dataUnit unit = mSweepVariables[i].getUnitIdentifier();
        if (unit != curvePlotDataType::unit_undefined)
            return unit;
    }
    for (const cCurvePlotVariable& curve : mVariables) {
        const curvePlotDataType::dataUnit unit = curve.getXAxisUnitIdentifier();
        if (unit != curvePlotDataType::unit_undefined)
            return unit;
    }
    return curvePlotDataType::unit_undefined;
}

}  // namespace qv3
