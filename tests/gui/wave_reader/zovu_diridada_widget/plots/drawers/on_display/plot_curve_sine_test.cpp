// drawCurve of a sine of 10^6 points (float values over a double x axis) into 1,000 pixel
// columns, whole and zoomed to a quarter: in each column every row between the lowest and
// highest sample row NumPy computes is lit, and nothing beyond the rows the segments joining
// the columns reach (plot_curve_reference.py, run with /usr/bin/python3); with the curve's
// min/max levels and without them.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../../../support/curve_description_test_support.h"
#include "../../../support/plot_picture_test_support.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/axes/single_plot_widget_axis.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/plot_drawer_col_buffer.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/single_plot_widget_data.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_configuration.h"
#include "support/gtk/gtk_test.h"
#include "support/gtk/surface_pixels.h"
#include "support/numeric_reference.h"

namespace plot_curve_sine_test
{

constexpr unsigned sineWhite = 0xFFFFFF;

class cCurveSineFixture : public plotPictureTest::cPlotCurvePictureFixture
{
protected:
    static constexpr int width = 1010;
    static constexpr int height = 80;

    void SetUp() override
    {
        cPlotCurvePictureFixture::SetUp();
        if (HasFatalFailure())
            return;
        openPicture(width, height);
    }

    curveDescriptionTest::cSections data;
};

TEST_F(cCurveSineFixture, ColumnsLightTheRowsNumPyComputes)
{
    const std::string folder =
        qvNumericReference::referenceFolder(QV_PLOT_CURVE_REFERENCE_SCRIPT, "plot_curve");
    ASSERT_FALSE(folder.empty()) << "plot_curve_reference.py failed (NumPy needed)";
    std::map<std::string, std::map<std::string, double>> cases;
    for (const auto& row : qvNumericReference::readTableAt(folder + "/cases.txt")) {
        for (std::size_t k = 1; k < row.size(); ++k) {
            const auto equal = row[k].find('=');
            cases[row[0]][row[k].substr(0, equal)] =
                qvNumericReference::toDouble(row[k].substr(equal + 1));
        }
    }
    const auto array = [&folder](const std::string& name, const char* field) {
        return qvNumericReference::readDoublesAt(folder + "/" + name + "." + field + ".f64");
    };
    const std::vector<double> xs = array("sine", "xs");
    const std::vector<double> ys = array("sine", "ys");
    ASSERT_EQ(xs.size(), 1000000u);
    ASSERT_EQ(ys.size(), xs.size());

    // The curve: float values over a double x axis that increases.
    qv3::cCurvePlotDataSection& section = data.inMemory("sine", "/nonexistent/sine.csv");
    data.addMemorySweep(section, "time", xs);
    section.mSweepVariables[0].mMonotony = qv3::derivedCurveFunction::monotony_increasing;
    const unsigned index =
        data.addMemoryCurve(section, "v", {},
                            data.container.addType("v", qv3::curvePlotProperties::data_float,
                                                   qv3::curvePlotDataType::unit_volt));
    qv3::cCurvePlotVariable& curve = section.mVariables[index];
    curve.setSize(ys.size());
    for (std::size_t i = 0; i < ys.size(); ++i)
        curve.floatValues()[i] = static_cast<float>(ys[i]);
    wxCurveStyle style;
    style.realColour = 0x0000FF;

    for (const char* name : {"whole", "zoomed"}) {
        std::map<std::string, double>& p = cases[name];
        const int columns = static_cast<int>(p["columns"]);
        ASSERT_EQ(columns, 1000) << name;
        const std::vector<double> lo = array(name, "lo"), hi = array(name, "hi");
        const std::vector<double> elo = array(name, "elo"), ehi = array(name, "ehi");
        x.flagLogAxis = false;
        x.minValue = p["xmin"];
        x.setScale(p["xscale"]);
        x.originPixel = 0;
        x.maxValue = p["xmin"] + columns / p["xscale"];
        x.computeMinMaxUpdate(0, columns - 1);
        y.flagLogAxis = false;
        y.minValue = p["ymin"];
        y.setScale(p["yscale"]);
        y.originPixel = p["yorigin"];
        y.maxValue = 1.5;
        y.computeMinMaxUpdate(0, height - 1);
        record = std::make_unique<wxSinglePlotWidgetData>(
            settings, wxCurveDescription(&section, index, style), x, y);
        record->computeDerivedMinMaxValuesIfNecessary(false);
        for (bool levels : {true, false}) {
            SCOPED_TRACE(std::string(name) + (levels ? ", levels" : ", per sample"));
            if (levels) {
                curve.buildPlotLevels();
                section.mSweepVariables[0].buildPlotLevels();
                ASSERT_NE(curve.getLevels(), nullptr);
            } else {
                curve.dropLevels();
            }
            dc->initWithColour(sineWhite);
            dc->setDcBrushTransparent();
            record->drawCurve(*dc, buffer);
            expectColumnRuns(sineWhite, columns, lo, hi, elo, ehi);
        }
    }
}

}  // namespace plot_curve_sine_test
