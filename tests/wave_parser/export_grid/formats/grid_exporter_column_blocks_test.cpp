// The binary table formats' bulk route: block reads give, bit for bit, what the table gives
// cell by cell, whichever route serves them; the streamed compressed MATLAB matrix is what
// zlib's compress makes of the whole element.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "../../support/export_grid_test_support.h"
#include "wave_parser/export_grid/export_grid_data.h"
#include "wave_parser/export_grid/formats/grid_exporter.h"
#include "wave_parser/export_grid/formats/grid_exporter_column_blocks.h"
#include "wave_parser/export_grid/formats/grid_exporter_matlab.h"

namespace grid_exporter_column_blocks_test
{

using namespace qv3::curvePlotProperties;
using namespace qv3::derivedCurveFunction;
using exportGridTest::cGridCurves;
using exportGridTest::ref;
using qv3::cCurvePlotDataSection;

namespace
{

std::uint64_t bitsOf(double value)
{
    std::uint64_t b = 0;
    std::memcpy(&b, &value, 8);
    return b;
}

struct cBlockTable
{
    void add(cCurvePlotDataSection* s)
    {
        for (unsigned i = 0; i < s->mVariables.size(); ++i)
            EXPECT_TRUE(grid.addCurveToPlotData(ref(s, i), conversion_identity));
    }
    void build()
    {
        static_cast<void>(grid.checkIfSparseModeChanged());
        ASSERT_TRUE(grid.handleAddedSectionData());
    }

    cGridCurves curves;
    cExportGridData grid;
};

// Section name: x (rows values, step 1e-9, or the given values) and a double curve with
// NaNs, a float curve and a second double curve.
cCurvePlotDataSection* section(cBlockTable& t, const std::string& name, std::uint64_t rows,
                               double offset)
{
    cCurvePlotDataSection* s = t.curves.section(name);
    std::vector<double> x(rows);
    std::vector<double> a(rows);
    std::vector<float> f(rows);
    std::vector<double> b(rows);
    for (std::uint64_t k = 0; k < rows; ++k) {
        x[k] = (static_cast<double>(k) + offset) * 1e-9;
        a[k] = k % 997 == 5 ? std::numeric_limits<double>::quiet_NaN() : std::sin(0.001 * k);
        f[k] = static_cast<float>(std::cos(0.003 * k));
        b[k] = -static_cast<double>(k) / 7.0;
    }
    t.curves.addSweep(*s, "time", x);
    t.curves.addCurve(*s, "a", t.curves.type(data_double), a);
    t.curves.addCurve(*s, "f", t.curves.type(data_float), f);
    t.curves.addCurve(*s, "b", t.curves.type(data_double), b);
    return s;
}

}  // namespace

// Reads of every column over blocks that cross the block size and end at the last row, and
// the key column, equal the cell reads: a one-section table (straight from the arrays), two
// sections with and without interpolation (cell by cell), an integer sweep.
TEST(GridExporterColumnBlocks, ReadsWhatTheTableReads)
{
    struct cCase
    {
        const char* what;
        int sections;
        bool interpolate;
        bool integerSweep;
    };
    const cCase cases[] = {{"one section", 1, true, false},
                           {"two sections, interpolated", 2, true, false},
                           {"two sections, gaps", 2, false, false},
                           {"integer sweep", 1, true, true}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        cBlockTable t;
        if (c.integerSweep) {
            cCurvePlotDataSection* s = t.curves.section("i");
            std::vector<std::uint64_t> x(9000);
            std::vector<double> y(9000);
            for (std::uint64_t k = 0; k < x.size(); ++k) {
                x[k] = 3 * k;
                y[k] = 0.5 * static_cast<double>(k);
            }
            t.curves.addSweep(*s, "n", x, data_uint_64);
            t.curves.addCurve(*s, "y", t.curves.type(data_double), y);
            t.add(s);
        } else {
            t.add(section(t, "s", 20000, 0));
            if (c.sections == 2)
                t.add(section(t, "u", 9000, 0.5));
        }
        t.build();
        t.grid.setInterpolateMissingValues(c.interpolate);
        const std::uint64_t rows = t.grid.getNumberOfRows();
        ASSERT_GT(rows, 8192u);
        const unsigned columns = t.grid.getNumberOfColumns();
        std::vector<std::vector<double>> cells(columns, std::vector<double>(rows));
        for (std::uint64_t r = 0; r < rows; ++r)
            for (unsigned col = 0; col < columns; ++col)
                cells[col][r] = t.grid.getDoubleValueImpl(col, static_cast<unsigned>(r));

        qv3::gridExporter::cColumnBlocks<cExportGridData> blocks(t.grid, 0);
        for (std::uint64_t r = 0; r < rows; r += 1 + r % 5000)
            ASSERT_EQ(bitsOf(blocks.key(r)), bitsOf(cells[0][r])) << r;
        std::vector<double> out(rows);
        for (const std::uint64_t size : {std::uint64_t{8192}, std::uint64_t{3001}, rows}) {
            for (unsigned col = 0; col < columns; ++col) {
                for (std::uint64_t first = 0; first < rows; first += size) {
                    const std::uint64_t n = std::min(size, rows - first);
                    blocks.read(col, first, n, out.data());
                    const double* span = blocks.span(col, first, n);
                    for (std::uint64_t i = 0; i < n; ++i) {
                        ASSERT_EQ(bitsOf(out[i]), bitsOf(cells[col][first + i]))
                            << "column " << col << " row " << first + i;
                        if (span != nullptr) {
                            ASSERT_EQ(bitsOf(span[i]), bitsOf(cells[col][first + i]))
                                << "column " << col << " row " << first + i;
                        }
                    }
                }
            }
        }
        // The straight route serves the one-section table's x and double curves.
        if (c.sections == 1 && !c.integerSweep) {
            EXPECT_NE(blocks.span(0, 0, rows), nullptr);
            EXPECT_NE(blocks.span(1, 0, rows), nullptr);
            EXPECT_EQ(blocks.span(2, 0, rows), nullptr) << "float curve";
            EXPECT_NE(blocks.span(3, 100, rows - 100), nullptr);
        }
        if (c.sections == 2) {
            EXPECT_EQ(blocks.span(1, 0, rows), nullptr);
        }
    }
}

// The compressed MATLAB file holds each element of the uncompressed one as zlib's compress
// makes it of the whole element, also for a matrix that reaches zlib in many pieces, in
// single precision and with a complex column.
TEST(GridExporterColumnBlocks, CompressedMatlabIsCompressOfEachElement)
{
    struct cCase
    {
        const char* what;
        bool doublePrecision;
        bool complex;
    };
    for (const cCase& c : {cCase{"double", true, false}, cCase{"single", false, false},
                           cCase{"complex", true, true}}) {
        SCOPED_TRACE(c.what);
        cBlockTable t;
        cCurvePlotDataSection* s = section(t, "s", 70000, 0);
        if (c.complex) {
            std::vector<double> z(2 * 70000);
            for (std::size_t k = 0; k < z.size(); ++k)
                z[k] = std::sin(0.01 * static_cast<double>(k));
            t.curves.addCurve(*s, "z", t.curves.type(data_double_complex), z, 70000);
        }
        t.add(s);
        t.build();
        qv3::cCurveFileExporterCommonOptions options;
        options.mCreationDate = "Mon Jan  1 00:00:00 2024";
        options.mMatrixVariableName = "curve_data";
        options.mColumnVectorVariableName = "names";
        options.mDoublePrecision = c.doublePrecision;
        const auto run = [&](bool compress) {
            options.mCompress = compress;
            qv3::cGridExporter<cExportGridData> exporter(t.curves.container, options, t.grid);
            std::ostringstream out;
            EXPECT_TRUE(exporter.exportToMatlabV5(out));
            return out.str();
        };
        const std::string plain = run(false);
        const std::string compressed = run(true);
        ASSERT_GT(plain.size(), std::size_t{1} << 20);

        std::ostringstream expected;
        expected.write(plain.data(), 128);
        qv3::gridExporter::cStreamWrapper wrapper(expected);
        qv3::gridExporter::cMatlabBuffer scratch;
        std::size_t at = 128;
        int elements = 0;
        while (at + 8 <= plain.size()) {
            std::uint32_t size = 0;
            std::memcpy(&size, plain.data() + at + 4, 4);
            ASSERT_LE(at + 8 + size, plain.size()) << "element at " << at;
            qv3::gridExporter::cMatlabBuffer element;
            element.append(reinterpret_cast<const unsigned char*>(plain.data() + at), 8 + size);
            EXPECT_TRUE(qv3::gridExporter::exportCompressedToMatlabV5(wrapper, element, scratch));
            at += 8 + size;
            ++elements;
        }
        EXPECT_EQ(at, plain.size());
        EXPECT_EQ(elements, 3) << "names, units, matrix";
        EXPECT_TRUE(expected.str() == compressed)
            << expected.str().size() << " bytes expected, " << compressed.size() << " written";
    }
}

}  // namespace grid_exporter_column_blocks_test
