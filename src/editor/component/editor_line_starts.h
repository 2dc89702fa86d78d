// cEditorLineStarts: the start position of every line of an editor document, kept across
// edits with a lazily applied shift, so that typing does not rewrite a million starts.
#pragma once

#include <cstddef>
#include <vector>

namespace qv3
{

// Line 0 always starts at 0. Starts of the lines after stepLine are stored without
// stepLength, which an edit grows instead of touching every later line; the shift is
// applied on the way when the edits move elsewhere (the partitioning of classic editors).
class cEditorLineStarts
{
public:
    cEditorLineStarts() { reset(); }

    int lines() const { return static_cast<int>(starts.size()); }
    long long start(int line) const
    {
        return line > stepLine ? starts[static_cast<std::size_t>(line)] + stepLength
                               : starts[static_cast<std::size_t>(line)];
    }
    // The line holding position (the last line whose start is not after it).
    int lineFromPosition(long long position) const;

    // The text after line's start grew by delta bytes (negative: shrank); line itself
    // keeps its start, every later line moves.
    void shiftAfter(int line, long long delta);
    // New lines starting at the given positions (ascending, after the start of line - 1)
    // become lines line, line + 1, ...
    void insertLines(int line, const std::vector<long long>& positions);
    // Lines first to first + count - 1 disappear (line 0 never does).
    void removeLines(int first, int count);
    void reserve(std::size_t count) { starts.reserve(count); }
    // One line starting at 0.
    void reset();
    // The given starts (0 first, then ascending) become the lines; takes them over.
    void assign(std::vector<long long>&& allStarts);

private:
    void applyStep(int upTo);
    void backStep(int downTo);

    std::vector<long long> starts;
    int stepLine = 0;
    long long stepLength = 0;
};

}  // namespace qv3
