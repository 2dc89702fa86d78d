// cEditorLineStarts: line starts with a lazily applied shift.
#include "editor/component/editor_line_starts.h"

#include <cassert>
#include <utility>

namespace qv3
{

void cEditorLineStarts::reset()
{
    starts.assign(1, 0);
    stepLine = 0;
    stepLength = 0;
}

void cEditorLineStarts::assign(std::vector<long long>&& allStarts)
{
    assert(!allStarts.empty() && allStarts.front() == 0);
    starts = std::move(allStarts);
    stepLine = lines() - 1;
    stepLength = 0;
}

void cEditorLineStarts::applyStep(int upTo)
{
    if (stepLength != 0) {
        for (int line = stepLine + 1; line <= upTo; ++line)
            starts[static_cast<std::size_t>(line)] += stepLength;
    }
    stepLine = upTo;
    if (stepLine >= lines() - 1) {
        stepLine = lines() - 1;
        stepLength = 0;
    }
}

void cEditorLineStarts::backStep(int downTo)
{
    if (stepLength != 0) {
        for (int line = downTo + 1; line <= stepLine; ++line)
            starts[static_cast<std::size_t>(line)] -= stepLength;
    }
    stepLine = downTo;
}

void cEditorLineStarts::shiftAfter(int line, long long delta)
{
    assert(line >= 0 && line < lines());
    if (stepLength != 0) {
        if (line >= stepLine) {
            applyStep(line);
            stepLength += delta;
        } else if (line >= stepLine - lines() / 10) {
            // Close before the step: undoing the step over the few lines between is cheaper
            // than applying it to the end.
            backStep(line);
            stepLength += delta;
        } else {
            applyStep(lines() - 1);
            stepLine = line;
            stepLength = delta;
        }
    } else {
        stepLine = line;
        stepLength = delta;
    }
    if (stepLine >= lines() - 1) {
        stepLine = lines() - 1;
        stepLength = 0;
    }
}

void cEditorLineStarts::insertLines(int line, const std::vector<long long>& positions)
{
    assert(line >= 1 && line <= lines());
    if (positions.empty())
        return;
    const auto count = static_cast<int>(positions.size());
    if (line <= stepLine) {
        // Stored as they are: they come before the lines the step has not reached.
        starts.insert(starts.begin() + line, positions.begin(), positions.end());
        stepLine += count;
    } else {
        std::vector<long long> raw(positions);
        for (long long& p : raw)
            p -= stepLength;
        starts.insert(starts.begin() + line, raw.begin(), raw.end());
    }
    if (stepLine >= lines() - 1) {
        applyStep(lines() - 1);
    }
}

void cEditorLineStarts::removeLines(int first, int count)
{
    assert(first >= 1 && count >= 0 && first + count <= lines());
    if (count == 0)
        return;
    starts.erase(starts.begin() + first, starts.begin() + first + count);
    if (stepLine >= first + count)
        stepLine -= count;
    else if (stepLine >= first)
        stepLine = first - 1;
    if (stepLine >= lines() - 1) {
        stepLine = lines() - 1;
        stepLength = 0;
    }
}

int cEditorLineStarts::lineFromPosition(long long position) const
{
    int low = 0;
    int high = lines() - 1;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (start(middle) <= position)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

}  // namespace qv3
