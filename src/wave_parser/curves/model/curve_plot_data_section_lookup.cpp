// Curve lookup by name in a data section: exact, case-insensitive, stripped and "/" as
// "." passes, kind-filtered and wildcard searches, the lookup among closing curves that
// reloads use, the find-or-append operations of readers and unique curve names.
#include <functional>

#include "base/text/qv_string.h"
#include "base/text/wild_card_pattern_match.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"

namespace qv3
{
namespace
{

using cNameKey = std::function<std::string(const cCurvePlotVariable&)>;

std::string lowered(std::string text)
{
    qvString::to_lower(text);
    return text;
}

std::string dotted(std::string text)
{
    qvString::replace_string_all(text, '/', '.');
    return text;
}

// Largest value of the unique-name counter that is tried.
constexpr std::uint32_t unique_name_counter_limit = 99999999u;

}  // namespace

unsigned cCurvePlotDataSection::findVariableIndex(unsigned start, const std::string& name) const
{
    const unsigned count = getCompleteNumberOfVariables();
    for (unsigned i = start; i < count; ++i) {
        if (mVariables[i].mName == name)
            return i;
    }
    const std::string lower = lowered(name);
    const std::string dot = dotted(name);
    const std::string dotLower = lowered(dot);
    // Passes 2 to 8: the key each forms of a curve, and the text it must equal.
    const std::pair<cNameKey, const std::string*> passes[] = {
        {[](const cCurvePlotVariable& c) { return lowered(c.mName); }, &lower},
        {[](const cCurvePlotVariable& c) { return c.getStrippedNameCaseSensitive(); }, &name},
        {[](const cCurvePlotVariable& c) { return c.getStrippedNameLowerCase(); }, &lower},
        {[](const cCurvePlotVariable& c) { return dotted(c.mName); }, &dot},
        {[](const cCurvePlotVariable& c) { return lowered(dotted(c.mName)); }, &dotLower},
        {[](const cCurvePlotVariable& c) { return dotted(c.getStrippedNameCaseSensitive()); },
         &name},
        {[](const cCurvePlotVariable& c) { return dotted(c.getStrippedNameLowerCase()); },
         &dotLower},
    };
    for (const auto& [key, target] : passes) {
        for (unsigned i = start; i < count; ++i) {
            if (key(mVariables[i]) == *target)
                return i;
        }
    }
    // A cut of a sweep-matrix curve named by its cut name ("v(out) vs time - temp=50"); the
    // reading looks for the curve part from index 0.
    if (checkDefinesSweepMatrix()) {
        std::vector<unsigned> permutation;
        std::vector<unsigned> sweepIndices;
        return findVariableIndexForSweepMatrix(name, permutation, sweepIndices);
    }
    return count;
}

unsigned cCurvePlotDataSection::findVariableIndex(const std::string& name) const
{
    return findVariableIndex(0, name);
}

unsigned cCurvePlotDataSection::findVariableIndex(unsigned start, const cCurvePlotDataType* type,
                                                  const std::string& name) const
{
    const unsigned count = getCompleteNumberOfVariables();
    for (unsigned i = start; i < count; ++i) {
        if (mVariables[i].isIdentical(type, name))
            return i;
    }
    return count;
}

unsigned cCurvePlotDataSection::findVariableIndexCaseSensitive(unsigned start,
                                                               const std::string& name) const
{
    const unsigned count = getCompleteNumberOfVariables();
    for (unsigned i = start; i < count; ++i) {
        if (mVariables[i].mName == name)
            return i;
    }
    return count;
}

namespace
{

// findVariableIndex again and again, each time after the curve found last, until a
// curve of the wanted kind turns up; never backwards.
unsigned findQualifyingCurve(const cCurvePlotDataSection& section, const std::string& name,
                             bool (*qualifies)(const cCurvePlotVariable&))
{
    const unsigned count = section.getCompleteNumberOfVariables();
    if (count == 0)
        return 0;
    unsigned start = 0;
    while (start < count) {
        const unsigned found = section.findVariableIndex(start, name);
        if (found >= count || found < start)
            break;
        if (qualifies(section.mVariables[found]))
            return found;
        start = found + 1;
    }
    return count + 1;
}

bool isCurrent(const cCurvePlotVariable& curve)
{
    return curve.mDataType != nullptr && curve.mDataType->checkIsCurrentPlot();
}

bool isVoltage(const cCurvePlotVariable& curve)
{
    return curve.checkIsVoltagePlot();
}

bool isVoltageOrLogic(const cCurvePlotVariable& curve)
{
    return curve.checkIsVoltagePlot() || curve.checkIsDiscreteCurve();
}

}  // namespace

unsigned cCurvePlotDataSection::findCurrentVariableIndex(const std::string& name) const
{
    return findQualifyingCurve(*this, name, isCurrent);
}

unsigned cCurvePlotDataSection::findVoltageVariableIndex(const std::string& name) const
{
    return findQualifyingCurve(*this, name, isVoltage);
}

unsigned cCurvePlotDataSection::findVoltageOrLogicVariableIndex(const std::string& name) const
{
    return findQualifyingCurve(*this, name, isVoltageOrLogic);
}

void cCurvePlotDataSection::findAllVariableIndices(const std::string& name, bool wildcards,
                                                   std::vector<unsigned>& out) const
{
    out.clear();
    const unsigned count = getCompleteNumberOfVariables();
    const unsigned found = findVariableIndex(0, name);
    if (found < count) {
        out.push_back(found);
        return;
    }
    if (!wildcards)
        return;
    const cWildCardPatternMatch matcher;
    const cNameKey passes[] = {
        [](const cCurvePlotVariable& c) { return c.mName; },
        [](const cCurvePlotVariable& c) { return c.getStrippedNameCaseSensitive(); },
        [](const cCurvePlotVariable& c) { return c.getStrippedNameLowerCase(); },
    };
    for (const cNameKey& key : passes) {
        for (unsigned i = 0; i < count; ++i) {
            if (matcher.checkMatches(key(mVariables[i]), name))
                out.push_back(i);
        }
        if (!out.empty())
            return;
    }
}

void cCurvePlotDataSection::findAllVariableIndicesVoltageOrLogic(const std::string& name,
                                                                 bool wildcards,
                                                                 std::vector<unsigned>& out) const
{
    findAllVariableIndices(name, wildcards, out);
    const unsigned count = getCompleteNumberOfVariables();
    std::vector<unsigned> kept;
    for (const unsigned index : out) {
        if (index < count && isVoltageOrLogic(mVariables[index]))
            kept.push_back(index);
    }
    out.swap(kept);
}

unsigned cCurvePlotDataSection::findClosingVariableIndexUpdateStart(unsigned& start,
                                                                    const std::string& name) const
{
    const unsigned count = getCompleteNumberOfVariables();
    bool closingFound = false;
    for (unsigned i = start; i < count; ++i) {
        const cCurvePlotVariable& curve = mVariables[i];
        if (!curve.checkMustClose())
            continue;
        if (!closingFound) {
            // Curves before it were found again already: the next search starts here.
            start = i;
            closingFound = true;
        }
        if (curve.mName == name)
            return i;
    }
    if (!closingFound) {
        start = count;
        return count;
    }
    const std::string lower = lowered(name);
    const std::pair<cNameKey, const std::string*> passes[] = {
        {[](const cCurvePlotVariable& c) { return lowered(c.mName); }, &lower},
        {[](const cCurvePlotVariable& c) { return c.getStrippedNameCaseSensitive(); }, &name},
        {[](const cCurvePlotVariable& c) { return c.getStrippedNameLowerCase(); }, &lower},
    };
    for (const auto& [key, target] : passes) {
        for (unsigned i = start; i < count; ++i) {
            if (mVariables[i].checkMustClose() && key(mVariables[i]) == *target)
                return i;
        }
    }
    // A cut name finds its curve whatever the curve's mark.
    if (checkDefinesSweepMatrix()) {
        std::vector<unsigned> permutation;
        std::vector<unsigned> sweepIndices;
        return findVariableIndexForSweepMatrix(name, permutation, sweepIndices);
    }
    return count;
}

unsigned cCurvePlotDataSection::findClosingVariableIndex(const std::string& name) const
{
    unsigned start = 0;
    return findClosingVariableIndexUpdateStart(start, name);
}

unsigned cCurvePlotDataSection::addVariable(const cCurvePlotDataType* type, const std::string& name)
{
    mVariables.emplace_back(mDbSupport, type, name);
    return getCompleteNumberOfVariables() - 1;
}

std::string cCurvePlotDataSection::generateUniqueCurveName(const std::string& name)
{
    if (mUniqueCurveNameCounter > unique_name_counter_limit)
        return std::string();
    const unsigned count = getCompleteNumberOfVariables();
    if (findVariableIndexCaseSensitive(0, name) >= count)
        return name;
    std::string candidate;
    do {
        candidate = name + "_" + std::to_string(mUniqueCurveNameCounter);
        ++mUniqueCurveNameCounter;
        if (findVariableIndexCaseSensitive(0, candidate) >= count)
            return candidate;
    } while (mUniqueCurveNameCounter <= unique_name_counter_limit);
    return candidate;
}

// ---- find or append ---------------------------------------------------------------------------

unsigned cCurvePlotDataSection::findVariableCheckType(const cCurvePlotDataType* type,
                                                      const std::string& name)
{
    return findNextVariableCheckType(0, type, name);
}

unsigned cCurvePlotDataSection::findNextVariableCheckType(unsigned start,
                                                          const cCurvePlotDataType* type,
                                                          const std::string& name)
{
    const unsigned found = findVariableIndex(start, type, name);
    if (found < getCompleteNumberOfVariables() || type == nullptr)
        return found;
    return addVariable(type, name);
}

unsigned cCurvePlotDataSection::findVariableDontCheckType(const cCurvePlotDataType* type,
                                                          const std::string& name)
{
    return findNextVariableDontCheckType(0, type, name);
}

unsigned cCurvePlotDataSection::findNextVariableDontCheckType(unsigned start,
                                                              const cCurvePlotDataType* type,
                                                              const std::string& name)
{
    const unsigned found = findVariableIndex(start, name);
    if (found < getCompleteNumberOfVariables())
        return found;
    return addVariable(type, name);
}

unsigned cCurvePlotDataSection::findClosingVariableDontCheckType(const cCurvePlotDataType* type,
                                                                 const std::string& name)
{
    return findClosingNextVariableDontCheckType(0, type, name);
}

unsigned cCurvePlotDataSection::findClosingNextVariableDontCheckType(unsigned start,
                                                                     const cCurvePlotDataType* type,
                                                                     const std::string& name)
{
    return findClosingNextVariableUpdateStart(start, type, name);
}

unsigned cCurvePlotDataSection::findClosingNextVariableUpdateStart(unsigned& start,
                                                                   const cCurvePlotDataType* type,
                                                                   const std::string& name)
{
    const unsigned found = findClosingVariableIndexUpdateStart(start, name);
    if (found < getCompleteNumberOfVariables())
        return found;
    return addVariable(type, name);
}

}  // namespace qv3
