// Whole blocks of the min/max levels in the line loops: the picture drawn with the levels is
// the picture of the per-sample path, pixel for pixel, on random curves (NaN gaps, clipping,
// float and integer values, non-monotone x, log x, a colourisation band, highlighting, blocks
// of level 1); and the loops really take blocks (a value changed behind the levels' back
// does not show while the levels claim otherwise).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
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

namespace plot_level_blocks_test
{

namespace codes = qv3::curvePlotProperties;
using V = std::vector<double>;
constexpr unsigned levelBlocksWhite = 0xFFFFFF;
constexpr unsigned levelBlocksInk = 0x0000FF;
const double levelBlocksNaN = std::nan("");

// splitmix64, as a uniform double in [0, 1).
struct cLevelBlocksRandom
{
    std::uint64_t state;
    double next()
    {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * 0x1.0p-53;
    }
};

// A random walk around the middle of the plot with spikes past its top and bottom (when
// clipped), runs of NaN (when gaps) and infinite or huge values (when hostile).
V levelBlocksWalk(std::size_t n, std::uint64_t seed, bool clipped, bool gaps, bool hostile = false)
{
    cLevelBlocksRandom random{seed};
    V ys(n);
    double y = 80;
    for (std::size_t i = 0; i < n; ++i) {
        y += (random.next() - 0.5) * 3;
        y = std::fmin(150, std::fmax(10, y));
        ys[i] = y;
        if (clipped && random.next() < 0.0005)
            ys[i] = random.next() < 0.5 ? -40 : 220;
        if (hostile && random.next() < 0.0005) {
            const double pick = random.next();
            ys[i] = pick < 0.25 ? INFINITY : pick < 0.5 ? -INFINITY : pick < 0.75 ? 1e300 : -1e300;
        }
    }
    if (gaps) {
        for (int run = 0; run < 12; ++run) {
            const std::size_t at = static_cast<std::size_t>(random.next() * static_cast<double>(n));
            const std::size_t length = 1 + static_cast<std::size_t>(random.next() * 300);
            for (std::size_t k = at; k < n && k < at + length; ++k)
                ys[k] = levelBlocksNaN;
        }
    }
    return ys;
}

// 240 x 160 pixels, y one pixel per unit, x fitted to the curve's range.
class cLevelBlocksFixture : public plotPictureTest::cPlotCurvePictureFixture
{
protected:
    static constexpr int width = 240;
    static constexpr int height = 160;

    void SetUp() override
    {
        cPlotCurvePictureFixture::SetUp();
        if (HasFatalFailure())
            return;
        openPicture(width, height);
        linearAxis(y, height - 1, height - 1);
    }

    void fitX(double lo, double hi, bool log)
    {
        x.flagLogAxis = log;
        x.originPixel = 0;
        x.minValue = lo;
        x.maxValue = hi;
        if (log)
            x.updateScaleForLogAxis(lo, hi, 0, width - 1);
        else
            x.setScale((width - 1) / (hi - lo));
        x.computeMinMaxUpdate(0, width - 1);
    }

    // A section with x of the sweep type (double or float) and a curve of type yCode: dense
    // float or double values over the sweep, or parameterized double x with int32 values.
    wxSinglePlotWidgetData& curve(const V& xs, const V& ys, unsigned xCode, unsigned yCode,
                                  bool increasing)
    {
        qv3::cCurvePlotDataSection& section =
            data.inMemory("s" + std::to_string(++sections), "/nonexistent/level_blocks.csv");
        const unsigned sweepIndex = section.addSweepVariable(
            data.container.addType("time", static_cast<codes::data_type>(xCode),
                                   qv3::curvePlotDataType::unit_second),
            "time", 0);
        qv3::cCurvePlotSweepVariable& sweep = section.mSweepVariables[sweepIndex];
        sweep.mFlagDbAccess = false;
        sweep.setSize(xs.size());
        for (std::size_t i = 0; i < xs.size(); ++i) {
            if (xCode == codes::data_float)
                sweep.floatValues()[i] = static_cast<float>(xs[i]);
            else
                sweep.doubleValues()[i] = xs[i];
        }
        const auto monotony = increasing ? qv3::derivedCurveFunction::monotony_increasing
                                         : qv3::derivedCurveFunction::monotony_neutral;
        sweep.mMonotony = monotony;
        const unsigned index =
            section.addVariable(data.container.addType("v", static_cast<codes::data_type>(yCode),
                                                       qv3::curvePlotDataType::unit_volt),
                                "v");
        qv3::cCurvePlotVariable& c = section.mVariables[index];
        c.mFlagDbAccess = false;
        c.setSize(ys.size());
        for (std::size_t i = 0; i < ys.size(); ++i) {
            switch (yCode) {
            case codes::data_float:
                c.floatValues()[i] = static_cast<float>(ys[i]);
                break;
            case codes::data_double:
                c.doubleValues()[i] = ys[i];
                break;
            case codes::data_double_parameterized_int32:
                c.doubleValues()[i] = xs[i];
                c.int32Values()[i] = static_cast<std::int32_t>(ys[i]);
                break;
            default:
                ADD_FAILURE() << yCode;
            }
        }
        if (yCode == codes::data_double_parameterized_int32) {
            c.mXAxisType = data.container.addType("time", codes::data_double,
                                                  qv3::curvePlotDataType::unit_second);
            c.mMonotony = monotony;
        }
        wxCurveStyle style;
        style.realColour = levelBlocksInk;
        record = std::make_unique<wxSinglePlotWidgetData>(
            settings, wxCurveDescription(&section, index, style), x, y);
        record->computeDerivedMinMaxValuesIfNecessary(false);
        curveVariable = &c;
        sweepVariable = &sweep;
        return *record;
    }

    std::vector<unsigned> picture()
    {
        dc->initWithColour(levelBlocksWhite);
        dc->setDcBrushTransparent();
        record->drawCurve(*dc, buffer);
        std::vector<unsigned> pixels;
        pixels.reserve(width * height);
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < width; ++c)
                pixels.push_back(qvDrawTest::pixel(bitmap.getSurface(), c, r));
        return pixels;
    }

    // Pixels that differ between the drawing with the levels and without them.
    int differingPixels(const std::string& what)
    {
        EXPECT_NE(curveVariable->getLevels(), nullptr) << what;
        const std::vector<unsigned> fast = picture();
        curveVariable->dropLevels();
        sweepVariable->dropLevels();
        const std::vector<unsigned> slow = picture();
        int differing = 0, inked = 0;
        for (std::size_t k = 0; k < fast.size(); ++k) {
            differing += fast[k] != slow[k];
            inked += slow[k] != levelBlocksWhite;
        }
        EXPECT_GT(inked, width) << what;  // the curve shows
        return differing;
    }

    curveDescriptionTest::cSections data;
    unsigned sections = 0;
    qv3::cCurvePlotVariable* curveVariable = nullptr;
    qv3::cCurvePlotVariable* sweepVariable = nullptr;
};

TEST_F(cLevelBlocksFixture, SamePictureAsPerSamplePath)
{
    struct cCase
    {
        const char* what;
        std::size_t n;
        unsigned xCode, yCode;
        bool clipped, gaps, increasing, log, colourBand, highlight;
        double zoomFrom, zoomTo;  // share of the x range shown
        bool hostile = false;     // infinite and huge values
    };
    const unsigned d = codes::data_double, f = codes::data_float;
    const unsigned i32 = codes::data_double_parameterized_int32;
    const cCase cases[] = {
        {"double, inside the view", 200000, d, d, false, false, true, false, false, false, 0, 1},
        {"double, clipped, NaN gaps", 200000, d, d, true, true, true, false, false, false, 0, 1},
        {"float x and y, clipped, NaN gaps", 200000, f, f, true, true, true, false, false, false, 0,
         1},
        {"double x, float y", 200000, d, f, false, true, true, false, false, false, 0, 1},
        {"int32 values over own x", 200000, d, i32, true, false, true, false, false, false, 0, 1},
        {"x not known to increase", 200000, d, d, true, true, false, false, false, false, 0, 1},
        {"log x", 200000, d, d, true, true, true, true, false, false, 0, 1},
        {"colourisation band", 200000, d, d, true, true, true, false, true, false, 0, 1},
        {"highlight pass", 200000, d, d, true, true, true, false, false, true, 0, 1},
        {"zoomed in", 400000, d, d, true, true, true, false, false, false, 0.3, 0.55},
        {"blocks of level 1", 3000000, d, d, false, true, true, false, false, false, 0, 1},
        {"infinite and huge values", 200000, d, d, true, true, true, false, false, false, 0, 1,
         true},
    };
    std::uint64_t seed = 11;
    for (const cCase& c : cases) {
        V xs(c.n);
        for (std::size_t i = 0; i < c.n; ++i)
            xs[i] = c.log ? std::pow(10.0, 3.0 * static_cast<double>(i) / static_cast<double>(c.n))
                          : 1000.0 * static_cast<double>(i) / static_cast<double>(c.n);
        const V ys = levelBlocksWalk(c.n, ++seed, c.clipped, c.gaps, c.hostile);
        const double lo = xs.front() + c.zoomFrom * (xs.back() - xs.front());
        const double hi = xs.front() + c.zoomTo * (xs.back() - xs.front());
        fitX(lo, hi, c.log);
        wxSinglePlotWidgetData& r = curve(xs, ys, c.xCode, c.yCode, c.increasing);
        if (c.colourBand) {
            curveVariable->mColorizationValues = {0x00FF00, 300.5, 611.25};
            r.flagColorizationPass = true;
        }
        if (c.highlight) {
            r.flagHighlightPass = true;
            r.flagRealHighlighted = true;
        }
        EXPECT_EQ(differingPixels(c.what), 0) << c.what;
    }
}

TEST_F(cLevelBlocksFixture, LoopsTakeWholeBlocks)
{
    // A level line at row 40, 100000 samples over 240 columns (about 416 per column). A value
    // inside a block is raised to 60 behind the levels' back: while the levels hold, the
    // block is taken whole and row 60 stays dark; without them it shows.
    const std::size_t n = 100000;
    V xs(n), ys(n, 40.0);
    for (std::size_t i = 0; i < n; ++i)
        xs[i] = static_cast<double>(i);
    fitX(0, static_cast<double>(n - 1), false);
    curve(xs, ys, codes::data_double, codes::data_double, true);
    ASSERT_NE(curveVariable->getLevels(), nullptr);
    ASSERT_NE(sweepVariable->getLevels(), nullptr);
    // A block of 64 inside one column, not at its start.
    std::size_t block = 0;
    for (std::size_t b = 1; b < n / 64; ++b) {
        const int first = static_cast<int>(x.toPixel(xs[64 * b - 1]));
        if (first == static_cast<int>(x.toPixel(xs[64 * b + 63]))) {
            block = b;
            break;
        }
    }
    ASSERT_NE(block, 0u);
    const int column = static_cast<int>(x.toPixel(xs[64 * block]));
    curveVariable->doubleValues()[64 * block + 10] = 60;
    const auto rowLit = [&](const std::vector<unsigned>& pixels, int row) {
        return pixels[static_cast<std::size_t>(height - 1 - row) * width + column] !=
               levelBlocksWhite;
    };
    const std::vector<unsigned> fast = picture();
    EXPECT_TRUE(rowLit(fast, 40));
    EXPECT_FALSE(rowLit(fast, 60));
    curveVariable->dropLevels();
    const std::vector<unsigned> slow = picture();
    EXPECT_TRUE(rowLit(slow, 60));
}

}  // namespace plot_level_blocks_test
