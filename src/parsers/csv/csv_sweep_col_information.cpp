// Block tree of the sweep columns and its regular-grid test.
#include "parsers/csv/csv_sweep_col_information.h"

namespace qv3::csvParserTempData
{

void cCsvSweepColInformation::defineSweepColumn(unsigned depth, unsigned count, unsigned endRow_)
{
    // Inner blocks arrive before the outer block that ends in the same row: they go into
    // a placeholder that the outer block completes.
    cCsvSweepColInformation* node = this;
    while (true) {
        if (node->children.empty() || node->children.back().rowCount != 0)
            node->children.emplace_back();
        cCsvSweepColInformation& last = node->children.back();
        if (depth == 0) {
            last.rowCount = count;
            last.endRow = endRow_;
            return;
        }
        --depth;
        node = &last;
    }
}

bool cCsvSweepColInformation::computeHomogeneousVectorSizes(std::vector<unsigned>& strides,
                                                            std::vector<unsigned>& sizes,
                                                            std::vector<bool>& redundant) const
{
    if (children.empty())
        return false;
    unsigned k = static_cast<unsigned>(children.size());
    sizes.push_back(k);
    strides.push_back(rowCount / k);
    for (const cCsvSweepColInformation& child : children) {
        if (!child.computeHomogeneousVectorSizesImpl(1, strides[0], strides, sizes))
            return false;
    }
    redundant.assign(sizes.size(), false);
    for (const cCsvSweepColInformation& child : children) {
        if (!child.eliminateRedundantImpl(0, strides, sizes, redundant))
            return false;
    }
    return true;
}

bool cCsvSweepColInformation::computeHomogeneousVectorSizesImpl(unsigned level, unsigned expected,
                                                                std::vector<unsigned>& strides,
                                                                std::vector<unsigned>& sizes) const
{
    if (rowCount != expected)
        return false;
    if (children.empty()) {
        if (sizes.size() <= level) {
            sizes.push_back(rowCount);
            strides.push_back(1);
        }
        return strides[level] == 1 && sizes[level] == rowCount;
    }
    unsigned m = static_cast<unsigned>(children.size());
    unsigned stride = rowCount / m;
    if (sizes.size() <= level) {
        sizes.push_back(m);
        strides.push_back(stride);
    }
    if (sizes[level] != m || strides[level] != stride)
        return false;
    for (const cCsvSweepColInformation& child : children) {
        if (!child.computeHomogeneousVectorSizesImpl(level + 1, stride, strides, sizes))
            return false;
    }
    return true;
}

bool cCsvSweepColInformation::eliminateRedundantImpl(unsigned depth, std::vector<unsigned>& strides,
                                                     std::vector<unsigned>& sizes,
                                                     std::vector<bool>& redundant) const
{
    if (children.empty())
        return true;
    for (const cCsvSweepColInformation& child : children) {
        if (!child.eliminateRedundantImpl(depth + 1, strides, sizes, redundant))
            return false;
    }
    if (children.size() > 1)
        return true;
    if (children[0].rowCount != rowCount)
        return false;
    unsigned level = depth + 1;
    if (level < redundant.size() && !redundant[level]) {
        redundant[level] = true;
        strides[level] = strides[depth];
        sizes[level] = sizes[depth];
    }
    return true;
}

void cCsvSweepColInformation::countCol0Stride()
{
    rowCount = 0;
    endRow = 0;
    for (const cCsvSweepColInformation& child : children)
        rowCount += child.rowCount;
    if (!children.empty())
        endRow = children.back().endRow;
}

}  // namespace qv3::csvParserTempData
