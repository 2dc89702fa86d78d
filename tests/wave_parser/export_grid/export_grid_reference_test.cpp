// The export table against NumPy and printf (export_grid_reference.py): merged rows against
// the sorted union of the sections' x values, cells against numpy.interp, and number texts
// against printf's "%.*g" and "%.*e".
#include "wave_parser/export_grid/export_grid_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "../support/export_grid_test_support.h"
#include "support/numeric_reference.h"

namespace export_grid_reference_test
{

using namespace qv3::derivedCurveFunction;
using exportGridTest::cGridCurves;
using exportGridTest::ref;

namespace
{

const std::string& referenceFolder()
{
    static const std::string folder =
        qvNumericReference::referenceFolder(QV_EXPORT_GRID_REFERENCE_SCRIPT, "export_grid");
    return folder;
}

std::map<std::string, std::string> parameters(const std::vector<std::string>& row)
{
    std::map<std::string, std::string> values;
    for (std::size_t i = 2; i < row.size(); ++i) {
        const std::size_t equal = row[i].find('=');
        if (equal != std::string::npos)
            values[row[i].substr(0, equal)] = row[i].substr(equal + 1);
    }
    return values;
}

}  // namespace

// Several sections of random x on a common grid: the rows are the sorted union (descending
// for falling x) and each cell is the section's value, numpy.interp between its samples, or
// NaN outside its x range. Interpolated cells agree within 1e-12 relative.
TEST(ExportGridReference, MergedRowsAndInterpolation)
{
    const std::string& folder = referenceFolder();
    ASSERT_FALSE(folder.empty()) << "export_grid_reference.py failed (python3 with NumPy needed)";
    const auto cases = qvNumericReference::readTableAt(folder + "/cases.txt");
    ASSERT_EQ(cases.size(), 5u);
    for (const std::vector<std::string>& row : cases) {
        const std::string name = row[1];
        const unsigned sections = std::stoi(parameters(row)["sections"]);
        const auto read = [&](const std::string& field) {
            return qvNumericReference::readDoublesAt(folder + "/" + name + "." + field + ".f64");
        };
        cGridCurves curves;
        cExportGridData grid;
        for (unsigned k = 0; k < sections; ++k) {
            qv3::cCurvePlotDataSection* s = curves.section(name + std::to_string(k));
            curves.addSweep(*s, "time", read("x" + std::to_string(k)));
            curves.addCurve(*s, "v", curves.type(qv3::curvePlotProperties::data_double),
                            read("y" + std::to_string(k)));
            ASSERT_TRUE(grid.addCurveToPlotData(ref(s, 0), conversion_identity)) << name;
        }
        ASSERT_TRUE(grid.handleAddedSectionData()) << name;
        const std::vector<double> rows = read("rows");
        const std::vector<double> cells = read("cells");
        ASSERT_EQ(grid.getNumberOfRows(), rows.size()) << name;
        ASSERT_EQ(cells.size(), rows.size() * sections) << name;
        for (unsigned r = 0; r < rows.size(); ++r) {
            ASSERT_EQ(grid.getDoubleValueImpl(0, r), rows[r]) << name << " row " << r;
            for (unsigned k = 0; k < sections; ++k) {
                const double expected = cells[r * sections + k];
                const double value = grid.getDoubleValueImpl(1 + k, r);
                if (std::isnan(expected)) {
                    EXPECT_TRUE(std::isnan(value)) << name << " row " << r << " section " << k;
                    EXPECT_EQ(grid.getValueImpl(1 + k, r), "");
                } else {
                    EXPECT_NEAR(value, expected, 1e-12 * std::max(1.0, std::fabs(expected)))
                        << name << " row " << r << " section " << k;
                }
            }
        }
    }
}

// Number texts of every precision and notation equal printf's, whatever the magnitude.
TEST(ExportGridReference, NumberTexts)
{
    const std::string& folder = referenceFolder();
    ASSERT_FALSE(folder.empty()) << "export_grid_reference.py failed (python3 with NumPy needed)";
    const auto lines = qvNumericReference::readTableAt(folder + "/numbers.txt");
    ASSERT_GT(lines.size(), 500u);
    exportGridSectionData::cSweepValue value;
    value.sweepValueType = exportGridSectionData::sweep_value_real;
    for (const std::vector<std::string>& line : lines) {
        ASSERT_EQ(line.size(), 4u);
        const double v = qvNumericReference::toDouble(line[0]);
        const unsigned precision = static_cast<unsigned>(std::stoul(line[1]));
        EXPECT_EQ(exportGridSectionData::realToText(v, precision, false), line[2])
            << line[0] << " " << precision;
        EXPECT_EQ(exportGridSectionData::realToText(v, precision, true), line[3])
            << line[0] << " " << precision;
        value.realValue = v;
        EXPECT_EQ(value.getValueAsString(precision, true, false, 0), line[3]);
        EXPECT_EQ(cExportGridData::section_data_type::getDoubleValueAsString(v, precision, false),
                  line[2]);
    }
}

}  // namespace export_grid_reference_test
