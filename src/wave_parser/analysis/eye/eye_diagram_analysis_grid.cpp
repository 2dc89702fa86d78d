// The eye diagram's density grid: column and row geometry, the segment walks, and the fold
// of a curve's sections into the grid (in blocks on several threads for long curves).
#include "wave_parser/analysis/eye/eye_diagram_analysis.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <mutex>
#include <utility>
#include <vector>

#include "base/threads/qv_parallel_work.h"

namespace qv3
{

namespace
{

// The index of a coordinate already scaled into cells: truncated toward zero and clamped to
// -1 .. limit, so that values far outside the grid land just outside it (NaN gives -1). Every
// conversion of a coordinate into a column or row goes through here.
std::int64_t eyeGridIndex(double cells, std::int64_t limit)
{
    if (!(cells > -1.0))
        return -1;
    if (cells >= static_cast<double>(limit))
        return limit;
    return static_cast<std::int64_t>(cells);
}

// Walks segments over one grid of cells: the record's grid or a thread's own. Coordinates
// are in cells (A = scaleX (u - offsetX), B = scaleY (y - offsetY)); a walk returns true when
// it reaches the right border (column binsX or more in a row not below the grid). The walks
// visit only the cells inside the grid and decide the border from the end points of the
// rest, so a segment costs at most the grid's width or height whatever its length, and adds
// exactly what a walk over every cell of the segment would add.
class cEyeGridWalker
{
public:
    cEyeGridWalker(double* cells, std::size_t size, const cEyeDiagramAnalysisOptions& options)
        : cells(cells), size(size), binsX(options.getNumberOfBinsX()),
          binsY(options.getNumberOfBinsY()), scaleX(options.getScaleX()),
          offsetX(options.getOffsetX()), scaleY(options.getScaleY()), offsetY(options.getOffsetY())
    {
        // Rows that hold at least one cell of the vector (the owner may not have sized it).
        rows = binsX == 0 ? 0
                          : std::min<std::int64_t>(
                                binsY, static_cast<std::int64_t>((size + binsX - 1) / binsX));
    }

    double columnCoordinate(double u) const { return scaleX * (u - offsetX); }
    double rowCoordinate(double y) const { return scaleY * (y - offsetY); }

    // The rule for one cell: nothing left of or below the grid, the border at column binsX
    // (answered true), rows above the grid dropped.
    bool point(std::int64_t column, std::int64_t row, double weight)
    {
        if (column < 0 || row < 0)
            return false;
        if (column >= binsX)
            return true;
        add(column, row, weight);
        return false;
    }

    // One segment in relative data coordinates.
    bool line(double x1, double y1, double x2, double y2)
    {
        if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
            return false;
        const double a1 = columnCoordinate(x1);
        const double a2 = columnCoordinate(x2);
        const double b1 = rowCoordinate(y1);
        const double b2 = rowCoordinate(y2);
        if (!std::isfinite(a1) || !std::isfinite(a2) || !std::isfinite(b1) || !std::isfinite(b2))
            return false;
        const bool moveX = x2 != x1;
        const bool moveY = y2 != y1;
        if (moveX && moveY) {
            if (std::fabs(a2 - a1) > std::fabs(b2 - b1))
                return columnsInOrder(a1, b1, a2, b2);
            return rowsInOrder(a1, b1, a2, b2);
        }
        if (moveX)
            return columnsInOrder(a1, b1, a2, b1);
        if (moveY)
            return rowsInOrder(a1, b1, a1, b2);
        return false;
    }

    bool columnsInOrder(double a1, double b1, double a2, double b2)
    {
        return a1 <= a2 ? walkColumns(a1, b1, a2, b2) : walkColumns(a2, b2, a1, b1);
    }
    bool rowsInOrder(double a1, double b1, double a2, double b2)
    {
        return b1 <= b2 ? walkRows(a1, b1, a2, b2) : walkRows(a2, b2, a1, b1);
    }

    // A segment flatter than a cell diagonal, a1 <= a2: column by column; the first cell
    // takes the row of its start, inner column c the row at a1 + (c - ca), the last cell the
    // row of its end.
    bool walkColumns(double a1, double b1, double a2, double b2)
    {
        const double ca = std::trunc(a1);
        const double cb = std::trunc(a2);
        const std::int64_t firstColumn = eyeGridIndex(a1, binsX);
        const std::int64_t firstRow = eyeGridIndex(b1, binsY);
        if (ca == cb)
            return point(firstColumn, firstRow, a2 - a1);
        if (point(firstColumn, firstRow, ca + 1.0 - a1))
            return true;
        const double slope = (b2 - b1) / (a2 - a1);
        const double innerFirst = std::max(ca + 1.0, 0.0);
        const double innerLast = std::min(cb - 1.0, static_cast<double>(binsX - 1));
        if (innerFirst <= innerLast) {
            const auto last = static_cast<std::int64_t>(innerLast);
            for (auto c = static_cast<std::int64_t>(innerFirst); c <= last; ++c) {
                const std::int64_t row =
                    eyeGridIndex(b1 + (static_cast<double>(c) - ca) * slope, binsY);
                if (row >= 0)
                    add(c, row, 1.0);
            }
        }
        // Inner columns at or beyond the border: the rows there change monotonically, so the
        // border is reached when either end of that range lies in a row not below the grid.
        const double beyondFirst = std::max(ca + 1.0, static_cast<double>(binsX));
        if (beyondFirst <= cb - 1.0 && (eyeGridIndex(b1 + (beyondFirst - ca) * slope, binsY) >= 0 ||
                                        eyeGridIndex(b1 + (cb - 1.0 - ca) * slope, binsY) >= 0))
            return true;
        return point(eyeGridIndex(a2, binsX), eyeGridIndex(b2, binsY), lastPart(a2, cb));
    }

    // A steeper segment, b1 <= b2: row by row; the first cell takes the column of its start,
    // inner row r the column at b1 + (r - ra), the last cell the column of its end. The walk
    // ends at the first cell beyond the border.
    bool walkRows(double a1, double b1, double a2, double b2)
    {
        const double ra = std::trunc(b1);
        const double rb = std::trunc(b2);
        const std::int64_t firstColumn = eyeGridIndex(a1, binsX);
        const std::int64_t firstRow = eyeGridIndex(b1, binsY);
        if (ra == rb)
            return point(firstColumn, firstRow, b2 - b1);
        if (point(firstColumn, firstRow, ra + 1.0 - b1))
            return true;
        const double slope = (a2 - a1) / (b2 - b1);
        const double innerFirst = std::max(ra + 1.0, 0.0);
        const double innerLast = std::min(rb - 1.0, static_cast<double>(rows - 1));
        if (innerFirst <= innerLast) {
            const auto last = static_cast<std::int64_t>(innerLast);
            for (auto r = static_cast<std::int64_t>(innerFirst); r <= last; ++r) {
                const std::int64_t column =
                    eyeGridIndex(a1 + (static_cast<double>(r) - ra) * slope, binsX);
                if (column >= binsX)
                    return true;
                if (column >= 0)
                    add(column, r, 1.0);
            }
        }
        // Inner rows that hold no cells can still reach the border.
        const double beyondFirst = std::max({ra + 1.0, static_cast<double>(rows), 0.0});
        if (beyondFirst <= rb - 1.0 &&
            (eyeGridIndex(a1 + (beyondFirst - ra) * slope, binsX) >= binsX ||
             eyeGridIndex(a1 + (rb - 1.0 - ra) * slope, binsX) >= binsX))
            return true;
        return point(eyeGridIndex(a2, binsX), eyeGridIndex(b2, binsY), lastPart(b2, rb));
    }

    // Samples first .. end - 1 of a section as a polyline shifted by -origin; stops at a raw
    // x beyond limit, when a segment reaches the border, or when a sample lies right of the
    // grid (x increases, so nothing after it could be drawn).
    template <typename X, typename Y>
    void polyline(const X* x, const Y* y, std::ptrdiff_t step, std::size_t first, std::size_t end,
                  double origin, double limit)
    {
        if (first >= end)
            return;
        double px = static_cast<double>(x[first]) - origin;
        double py = static_cast<double>(y[static_cast<std::ptrdiff_t>(first) * step]);
        const auto right = static_cast<double>(binsX);
        for (std::size_t i = first + 1; i < end; ++i) {
            const auto xi = static_cast<double>(x[i]);
            if (xi > limit)
                return;
            const double cx = xi - origin;
            const auto cy = static_cast<double>(y[static_cast<std::ptrdiff_t>(i) * step]);
            if (line(px, py, cx, cy) || columnCoordinate(cx) >= right)
                return;
            px = cx;
            py = cy;
        }
    }

private:
    // The part of a walk's last cell from the cell's edge to the end b. Cell 0 also holds the
    // values down to -1 (truncation toward zero); a walk that comes from below -1 and ends
    // there adds nothing rather than the negative b - 0.
    static double lastPart(double b, double cell) { return std::max(0.0, b - cell); }

    void add(std::int64_t column, std::int64_t row, double weight)
    {
        if (row >= rows)
            return;
        const auto index = static_cast<std::uint64_t>(column + row * binsX);
        if (index < size)
            cells[index] += weight;
    }

    double* cells;
    std::size_t size;
    std::int64_t binsX;
    std::int64_t binsY;
    std::int64_t rows = 0;
    double scaleX;
    double offsetX;
    double scaleY;
    double offsetY;
};

// Scale X positive, scale Y not 0 and all four finite: every value has a column and row.
bool checkEyeGridGeometry(const cEyeDiagramAnalysisOptions& options)
{
    return options.getScaleX() > 0 && std::isfinite(options.getScaleX()) &&
           options.getScaleY() != 0 && std::isfinite(options.getScaleY()) &&
           std::isfinite(options.getOffsetX()) && std::isfinite(options.getOffsetY());
}

// One section to draw: samples first .. end - 1 relative to origin.
struct cEyeSectionDraw
{
    std::size_t first;
    std::size_t end;
    double origin;
};

// Sections are folded in blocks of about this much work (samples plus columns per section,
// a multiple of the grid's cells, so that adding a block's grid costs little beside drawing
// it). The blocks depend on the data and the grid alone: a thread folds a block into a grid of
// its own, and the blocks are added to the record's grid in block order, so the sums are the
// same for any number of threads.
constexpr std::uint64_t eyeBlockCellsFactor = 32;
constexpr std::uint64_t eyeBlockMinimumWork = std::uint64_t{1} << 18;
// The threads' grids together stay below this.
constexpr std::uint64_t eyeScratchBytesLimit = std::uint64_t{256} << 20;

template <typename X, typename Y>
void foldEyeSections(std::vector<double>& grid, const cEyeDiagramAnalysisOptions& options,
                     const std::vector<cEyeSectionDraw>& draws, const X* x, const Y* y,
                     std::ptrdiff_t step, double limit, std::uint64_t columnsPerSection,
                     unsigned threads)
{
    const std::uint64_t cells = grid.size();
    const std::uint64_t blockWork = std::max(eyeBlockMinimumWork, eyeBlockCellsFactor * cells);
    std::vector<std::pair<std::size_t, std::size_t>> blocks;
    std::uint64_t work = 0;
    std::size_t blockStart = 0;
    for (std::size_t k = 0; k < draws.size(); ++k) {
        work += draws[k].end - draws[k].first + columnsPerSection;
        if (work >= blockWork) {
            blocks.emplace_back(blockStart, k + 1);
            blockStart = k + 1;
            work = 0;
        }
    }
    if (blockStart < draws.size())
        blocks.emplace_back(blockStart, draws.size());

    if (blocks.size() <= 1) {
        cEyeGridWalker walker(grid.data(), grid.size(), options);
        for (const cEyeSectionDraw& d : draws)
            walker.polyline(x, y, step, d.first, d.end, d.origin, limit);
        return;
    }

    const std::uint64_t gridBytes = std::max<std::uint64_t>(1, cells * sizeof(double));
    const auto workers = static_cast<unsigned>(
        std::min<std::uint64_t>({std::max(1u, threads), blocks.size(),
                                 std::max<std::uint64_t>(1, eyeScratchBytesLimit / gridBytes)}));
    std::vector<std::vector<double>> scratch(workers, std::vector<double>(cells, 0.0));
    std::atomic<std::size_t> nextBlock{0};
    std::mutex mergeMutex;
    std::condition_variable mergeTurn;
    std::size_t nextMerge = 0;

    auto foldBlocks = [&](unsigned w) {
        std::vector<double>& own = scratch[w];
        cEyeGridWalker walker(own.data(), own.size(), options);
        for (std::size_t b; (b = nextBlock.fetch_add(1)) < blocks.size();) {
            for (std::size_t k = blocks[b].first; k < blocks[b].second; ++k)
                walker.polyline(x, y, step, draws[k].first, draws[k].end, draws[k].origin, limit);
            std::unique_lock<std::mutex> lock(mergeMutex);
            mergeTurn.wait(lock, [&] { return nextMerge == b; });
            for (std::size_t i = 0; i < own.size(); ++i) {
                grid[i] += own[i];
                own[i] = 0.0;
            }
            ++nextMerge;
            mergeTurn.notify_all();
        }
    };

    // A part whose thread the system refuses runs after part 0 and finds no block left.
    runInParallel(workers, foldBlocks);
}

}  // namespace

cEyeDiagramAnalysis::cEyeDiagramAnalysis(const cEyeDiagramAnalysisOptions& options,
                                         cEyeDiagramCurveData& curveData)
    : options(options), curveData(curveData)
{}

unsigned cEyeDiagramAnalysis::shownIntervals() const
{
    const double n = options.getNumberShownIntervals();
    if (!(n >= 1))
        return 1;
    if (n >= static_cast<double>(std::numeric_limits<unsigned>::max()))
        return std::numeric_limits<unsigned>::max();
    return static_cast<unsigned>(n);
}

void cEyeDiagramAnalysis::computeMinMaxXY()
{
    // Fewer than one shown interval counts as one.
    const double shown = std::max(1.0, std::isnan(options.getNumberShownIntervals())
                                           ? 1.0
                                           : options.getNumberShownIntervals());
    const double scale = options.getScaleX();
    const auto toColumn = [](double v) {
        // trunc toward zero within the range of int (NaN gives 0)
        if (!(v > static_cast<double>(std::numeric_limits<int>::min())))
            return std::isnan(v) ? 0 : std::numeric_limits<int>::min();
        if (v >= static_cast<double>(std::numeric_limits<int>::max()))
            return std::numeric_limits<int>::max();
        return static_cast<int>(v);
    };
    minX = toColumn(scale * (0 - options.getOffsetX()));
    maxX = toColumn(scale * (options.getTimeInterval() * shown - options.getOffsetX()));
}

void cEyeDiagramAnalysis::computeMinMaxXForTraversal(int& first, int& last) const
{
    const std::int64_t bins = options.getNumberOfBinsX();
    if (bins == 0) {
        first = 0;
        last = 0;
        return;
    }
    const double period = options.getScaleX() * options.getTimeInterval();
    const std::int64_t periodColumns =
        std::isnan(period) ? 0
                           : static_cast<std::int64_t>(std::clamp(std::trunc(period),
                                                                  -static_cast<double>(INT32_MAX),
                                                                  static_cast<double>(INT32_MAX)));
    std::int64_t end = periodColumns + minX;
    const std::int64_t rightmost = std::min<std::int64_t>(maxX, bins - 1);
    if (options.checkAutoTrigger() || options.checkExternalTrigger())
        end = rightmost;
    first = static_cast<int>(std::clamp<std::int64_t>(minX, 0, bins - 1));
    last = static_cast<int>(std::max<std::int64_t>(0, std::min(end, rightmost)));
}

int cEyeDiagramAnalysis::computeIntegerOffset(int column) const
{
    int first = 0;
    int last = 0;
    computeMinMaxXForTraversal(first, last);
    const int width = last - first;
    if (width <= 0)
        return 0;
    return (column / width + 1) * width;
}

void cEyeDiagramAnalysis::plotToBinningVector(unsigned index, double weight)
{
    if (index < curveData.binningVector.size())
        curveData.binningVector[index] += weight;
}

void cEyeDiagramAnalysis::plotPointToBinningVector(int column, int row, double weight,
                                                   bool& overflow)
{
    cEyeGridWalker walker(curveData.binningVector.data(), curveData.binningVector.size(), options);
    if (walker.point(column, row, weight))
        overflow = true;
}

void cEyeDiagramAnalysis::plotLineToBinningVector(double x1, double y1, double x2, double y2,
                                                  bool& overflow)
{
    cEyeGridWalker walker(curveData.binningVector.data(), curveData.binningVector.size(), options);
    if (walker.line(x1, y1, x2, y2))
        overflow = true;
}

void cEyeDiagramAnalysis::plotLineToBinningVectorHorizontal(double x1, double y, double x2,
                                                            double /*y2*/, bool& overflow)
{
    if (!std::isfinite(x1) || !std::isfinite(x2) || !std::isfinite(y))
        return;
    cEyeGridWalker walker(curveData.binningVector.data(), curveData.binningVector.size(), options);
    const double row = walker.rowCoordinate(y);
    if (walker.columnsInOrder(walker.columnCoordinate(x1), row, walker.columnCoordinate(x2), row))
        overflow = true;
}

void cEyeDiagramAnalysis::plotLineToBinningVectorVertical(double x, double y1, double /*x2*/,
                                                          double y2, bool& overflow)
{
    if (!std::isfinite(x) || !std::isfinite(y1) || !std::isfinite(y2))
        return;
    cEyeGridWalker walker(curveData.binningVector.data(), curveData.binningVector.size(), options);
    const double column = walker.columnCoordinate(x);
    if (walker.rowsInOrder(column, walker.rowCoordinate(y1), column, walker.rowCoordinate(y2)))
        overflow = true;
}

void cEyeDiagramAnalysis::plotLineToBinningVectorInXDirection(double x1, double y1, double x2,
                                                              double y2, double /*dx*/,
                                                              double /*dy*/, bool& overflow)
{
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return;
    cEyeGridWalker walker(curveData.binningVector.data(), curveData.binningVector.size(), options);
    if (walker.columnsInOrder(walker.columnCoordinate(x1), walker.rowCoordinate(y1),
                              walker.columnCoordinate(x2), walker.rowCoordinate(y2)))
        overflow = true;
}

void cEyeDiagramAnalysis::plotLineToBinningVectorInYDirection(double x1, double y1, double x2,
                                                              double y2, double /*dx*/,
                                                              double /*dy*/, bool& overflow)
{
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return;
    cEyeGridWalker walker(curveData.binningVector.data(), curveData.binningVector.size(), options);
    if (walker.rowsInOrder(walker.columnCoordinate(x1), walker.rowCoordinate(y1),
                           walker.columnCoordinate(x2), walker.rowCoordinate(y2)))
        overflow = true;
}

template <typename X, typename Y>
void cEyeDiagramAnalysis::plotCurveToBinningVector(const X* x, const Y* y, int step, unsigned first,
                                                   unsigned end, double origin)
{
    if (x == nullptr || y == nullptr)
        return;
    const double limit =
        options.getFlagRestrictToInterval() && !std::isnan(options.getIntervalEnd())
            ? options.getIntervalEnd()
            : 1e300;
    cEyeGridWalker walker(curveData.binningVector.data(), curveData.binningVector.size(), options);
    walker.polyline(x, y, step, first, end, origin, limit);
}

template <typename X, typename Y>
bool cEyeDiagramAnalysis::computeBinning(const X* x, const Y* y, int step, unsigned count)
{
    if (options.getNumberOfBinsX() == 0 || options.getNumberOfBinsY() == 0)
        return false;
    if (!checkEyeGridGeometry(options) || x == nullptr || y == nullptr || step <= 0)
        return false;
    if (curveData.currentCurveIndex >= curveData.curves.size())
        return true;
    const std::vector<std::pair<unsigned, double>>& sections =
        curveData.curves[curveData.currentCurveIndex].sections;
    if (sections.empty())
        return true;

    // Each section is drawn over n intervals: to the first sample after the section n places
    // on (period modes), else to the closing index, where the border ends it; the latter
    // never beyond 2 n + 2 sections on, which holds any window of sound data and keeps the
    // work linear when the bit interval is far too long for the data.
    const std::size_t total = sections.size();
    const std::size_t n = std::min<std::size_t>(shownIntervals(), total);
    const std::size_t closing = std::min<std::size_t>(sections.back().first, count);
    const bool toClosing = options.checkSynchronization() || options.checkExternalTrigger();
    const std::size_t reach = toClosing ? std::min<std::size_t>(2 * n + 2, total) : n;
    std::vector<cEyeSectionDraw> draws;
    draws.reserve(total - 1);
    for (std::size_t i = 0; i + 1 < total; ++i) {
        const std::size_t first = std::min<std::size_t>(sections[i].first, count);
        std::size_t end = closing;
        if (i + reach < total)
            end = std::min<std::size_t>(std::min<std::size_t>(sections[i + reach].first, count) + 1,
                                        closing);
        draws.push_back({first > 0 ? first - 1 : 0, end, sections[i].second});
    }

    const double limit =
        options.getFlagRestrictToInterval() && !std::isnan(options.getIntervalEnd())
            ? options.getIntervalEnd()
            : 1e300;
    const std::uint64_t columnsPerSection = static_cast<std::uint64_t>(std::clamp<std::int64_t>(
        static_cast<std::int64_t>(maxX) - minX, 1, options.getNumberOfBinsX()));
    foldEyeSections(curveData.binningVector, options, draws, x, y, step, limit, columnsPerSection,
                    threadCount == 0 ? availableProcessors() : threadCount);
    return true;
}

template bool cEyeDiagramAnalysis::computeBinning<double, float>(const double*, const float*, int,
                                                                 unsigned);
template bool cEyeDiagramAnalysis::computeBinning<float, double>(const float*, const double*, int,
                                                                 unsigned);
template bool cEyeDiagramAnalysis::computeBinning<float, float>(const float*, const float*, int,
                                                                unsigned);
template bool cEyeDiagramAnalysis::computeBinning<double, double>(const double*, const double*, int,
                                                                  unsigned);
template void cEyeDiagramAnalysis::plotCurveToBinningVector<double, float>(const double*,
                                                                           const float*, int,
                                                                           unsigned, unsigned,
                                                                           double);
template void cEyeDiagramAnalysis::plotCurveToBinningVector<float, double>(const float*,
                                                                           const double*, int,
                                                                           unsigned, unsigned,
                                                                           double);
template void cEyeDiagramAnalysis::plotCurveToBinningVector<float, float>(const float*,
                                                                          const float*, int,
                                                                          unsigned, unsigned,
                                                                          double);
template void cEyeDiagramAnalysis::plotCurveToBinningVector<double, double>(const double*,
                                                                            const double*, int,
                                                                            unsigned, unsigned,
                                                                            double);

}  // namespace qv3
