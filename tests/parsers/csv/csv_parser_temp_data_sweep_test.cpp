// Sweep columns: the block tree of nested parameter columns, the regular-grid test with
// its sizes, strides and redundant levels, and the parameter count.
#include "csv_test_support.h"

#include <sstream>

namespace qv3::test::csv_parser_temp_data_sweep_test
{
namespace
{

using namespace csvParserTempData;

// The tree as text: "(rows,end[children])".
std::string treeText(const cCsvSweepColInformation& node)
{
    std::ostringstream out;
    out << "(" << node.rowCount << "," << node.endRow;
    if (!node.children.empty()) {
        out << "[";
        for (const cCsvSweepColInformation& child : node.children)
            out << treeText(child);
        out << "]";
    }
    out << ")";
    return out.str();
}

// Rows of a table whose cells are given per column, cycled by a pattern per column.
std::vector<std::string> tableRows(const std::vector<std::vector<std::string>>& columns)
{
    std::vector<std::string> rows;
    for (std::size_t r = 0; r < columns[0].size(); ++r) {
        std::string row;
        for (std::size_t c = 0; c < columns.size(); ++c)
            row += (c ? "|" : "") + columns[c][r];
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> repeat(std::initializer_list<std::string> values, unsigned times)
{
    std::vector<std::string> out;
    for (unsigned t = 0; t < times; ++t)
        out.insert(out.end(), values);
    return out;
}

std::vector<std::string> blocks(std::initializer_list<std::string> values, unsigned length,
                                unsigned times = 1)
{
    std::vector<std::string> out;
    for (unsigned t = 0; t < times; ++t) {
        for (const std::string& v : values)
            out.insert(out.end(), length, v);
    }
    return out;
}

struct cSweepCase
{
    const char* what;
    std::vector<std::string> rows;
    std::string tree;
    bool regular;
    std::vector<unsigned> sizes;
    std::vector<unsigned> strides;
    std::vector<bool> redundant;
    unsigned parameters;
};

// The trees of nested parameter columns and their grids.
TEST(CsvParserTempDataSweep, TreesAndGrids)
{
    const std::vector<std::string> x3 = repeat({"1", "2", "3"}, 2);
    const cSweepCase cases[] = {
        {"one parameter",
         tableRows({blocks({"25", "50"}, 3), x3, repeat({"7"}, 6)}),
         "(6,6[(3,3)(3,6)])",
         true,
         {2, 3},
         {3, 1},
         {false, false},
         1},
        {"two parameters",
         tableRows({blocks({"'A", "'B"}, 6), blocks({"p", "q"}, 3, 2), repeat({"1", "2", "3"}, 4),
                    repeat({"9"}, 12)}),
         "(12,12[(6,6[(3,3)(3,6)])(6,12[(3,9)(3,12)])])",
         true,
         {2, 2, 3},
         {6, 3, 1},
         {false, false, false},
         2},
        {"a column changing with the one before",
         tableRows({blocks({"25", "50"}, 3), blocks({"298", "323"}, 3), x3, repeat({"7"}, 6)}),
         "(6,6[(3,3[(3,3)])(3,6[(3,6)])])",
         true,
         {2, 2, 3},
         {3, 3, 1},
         {false, true, false},
         2},
        {"blocks of unequal length",
         tableRows({{"25", "25", "25", "50", "50", "50", "50"},
                    {"1", "2", "3", "1", "2", "3", "4"},
                    repeat({"7"}, 7)}),
         "(7,7[(3,3)(4,7)])",
         false,
         {},
         {},
         {},
         1},
        {"first column changes every row",
         tableRows({{"1", "2", "3", "4"}, {"5", "5", "6", "6"}, {"7", "7", "7", "7"}}),
         "(4,4)",
         false,
         {},
         {},
         {},
         0},
        {"two columns are always flat",
         tableRows({blocks({"1", "2"}, 2), {"1", "2", "1", "2"}}),
         "(4,4)",
         false,
         {},
         {},
         {},
         1},
        {"a repeated header before each block",
         {"# T|x|y", "25|1|7", "25|2|7", "# T|x|y", "50|1|7", "50|2|7"},
         "(4,6[(2,4)(2,6)])",
         true,
         {2, 2},
         {2, 1},
         {false, false},
         1},
    };
    for (const cSweepCase& c : cases) {
        cStoreFixture f;
        fillStore(f.store, c.rows);
        f.store.analyzeColumnTypes();
        f.store.computeStringSizesForAllColumns(false);
        EXPECT_EQ(f.store.getNumberOfParameterColumns(), c.parameters) << c.what;
        const cCsvSweepColInformation& root = f.store.generateSweepColInfo();
        EXPECT_EQ(treeText(root), c.tree) << c.what;
        std::vector<unsigned> sizes, strides;
        std::vector<bool> redundant;
        bool regular = root.computeHomogeneousVectorSizes(strides, sizes, redundant);
        EXPECT_EQ(regular, c.regular) << c.what;
        if (regular) {
            EXPECT_EQ(sizes, c.sizes) << c.what;
            EXPECT_EQ(strides, c.strides) << c.what;
            EXPECT_EQ(redundant, c.redundant) << c.what;
        }
    }
}

// The tree is built once: a second call returns it even after the cells changed, and
// clear leaves it; a table too small for the analysis leaves the root empty.
TEST(CsvParserTempDataSweep, BuiltOnce)
{
    cStoreFixture f;
    fillStore(f.store,
              tableRows({blocks({"25", "50"}, 3), repeat({"1", "2", "3"}, 2), repeat({"7"}, 6)}));
    f.store.analyzeColumnTypes();
    const std::string first = treeText(f.store.generateSweepColInfo());
    f.store.cells.setReal(3, 99);
    EXPECT_EQ(treeText(f.store.generateSweepColInfo()), first);
    f.store.clear();
    EXPECT_EQ(treeText(f.store.sweepRoot), first);

    cStoreFixture small;
    fillStore(small.store, {"1|2|3"});
    EXPECT_EQ(treeText(small.store.generateSweepColInfo()), "(0,0)");
    EXPECT_EQ(small.store.getNumberOfParameterColumns(), 0u);
}

// Recording blocks: inner blocks land in a placeholder that the outer block completes.
TEST(CsvParserTempDataSweep, DefineSweepColumn)
{
    cCsvSweepColInformation root;
    root.defineSweepColumn(1, 2, 2);
    EXPECT_EQ(treeText(root), "(0,0[(0,0[(2,2)])])");
    root.defineSweepColumn(1, 2, 4);
    root.defineSweepColumn(0, 4, 4);
    root.defineSweepColumn(1, 3, 7);
    root.defineSweepColumn(0, 3, 7);
    EXPECT_EQ(treeText(root), "(0,0[(4,4[(2,2)(2,4)])(3,7[(3,7)])])");
    root.countCol0Stride();
    EXPECT_EQ(treeText(root), "(7,7[(4,4[(2,2)(2,4)])(3,7[(3,7)])])");
    std::vector<unsigned> sizes, strides;
    std::vector<bool> redundant;
    EXPECT_FALSE(root.computeHomogeneousVectorSizes(strides, sizes, redundant));
    cCsvSweepColInformation empty;
    EXPECT_FALSE(empty.computeHomogeneousVectorSizes(strides, sizes, redundant));
    empty.countCol0Stride();
    EXPECT_EQ(treeText(empty), "(0,0)");
}

}  // namespace
}  // namespace qv3::test::csv_parser_temp_data_sweep_test