// The block tree of the nested parameter (sweep) columns of a text table and its
// regular-grid test. Part of the text-table store.
#pragma once

#include <vector>

namespace qv3::csvParserTempData
{

// One node: a block of rows in which a parameter column keeps its value. The store's root
// holds the blocks of column 0; the children of a block of column i are the blocks of
// column i + 1. A node with row count 0 is a placeholder that a later block completes.
class cCsvSweepColInformation
{
public:
    // Records a finished block of parameter column `depth` (0 = outermost) holding
    // `count` data rows and ending before row `endRow`.
    void defineSweepColumn(unsigned depth, unsigned count, unsigned endRow);
    // On the root: true when every block of a level holds the same number of sub-blocks
    // and rows. Per level: `sizes` values per enclosing block, `strides` data rows per
    // value, `redundant` whether the level only repeats the level above. Called with empty
    // lists; on false they are incomplete and must not be used.
    bool computeHomogeneousVectorSizes(std::vector<unsigned>& strides, std::vector<unsigned>& sizes,
                                       std::vector<bool>& redundant) const;
    bool computeHomogeneousVectorSizesImpl(unsigned level, unsigned expected,
                                           std::vector<unsigned>& strides,
                                           std::vector<unsigned>& sizes) const;
    bool eliminateRedundantImpl(unsigned depth, std::vector<unsigned>& strides,
                                std::vector<unsigned>& sizes, std::vector<bool>& redundant) const;
    // Row count = sum of the children's, end row = the last child's (0 without children).
    void countCol0Stride();

    // Debug print hooks.
    void p() const {}
    void pc(unsigned) const {}
    void pvec(const std::vector<unsigned>&, const std::vector<unsigned>&,
              const std::vector<bool>&) const
    {}

    unsigned rowCount = 0;  // data rows covered
    unsigned endRow = 0;    // row after the last row, in the store's numbering
    std::vector<cCsvSweepColInformation> children;
};

}  // namespace qv3::csvParserTempData
