// The line drawer in an inverted memory context (no antialiasing), read back pixel by
// pixel: column runs, clipping at each side of the visible window, boundary points, clipping
// in log10 on a logarithmic x axis, integer y types, gaps, and a dense sine against the
// NumPy oracle of the same mapping.
#include "gui/wave_reader/zovu_diridada_widget/plots/annotations/plot_drawer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../../../support/plot_picture_test_support.h"
#include "support/gtk/gtk_test.h"
#include "support/numeric_reference.h"
#include "support/gtk/surface_pixels.h"
#include "support/temporary_directory.h"

namespace plot_drawer_test
{

constexpr unsigned drawerTestWhite = 0xFFFFFF;
constexpr unsigned drawerTestBlack = 0x000000;

// A context of width x height with plot rows counted up from the bottom row, and axes of
// one pixel per unit (plot pixel = value).
class PlotDrawerTest : public plotPictureTest::cPlotPictureFixture
{
protected:
    void open(int width, int height)
    {
        this->width = width;
        this->height = height;
        openPicture(width, height);
        clearPicture();
        for (wxSinglePlotWidgetAxis* axis : {&x, &y}) {
            axis->flagLogAxis = false;
            axis->minValue = 0;
            axis->originPixel = 0;
            axis->setScale(1);
        }
        x.maxValue = width - 1;
        y.maxValue = height - 1;
    }

    void SetUp() override
    {
        cPlotPictureFixture::SetUp();
        if (HasFatalFailure())
            return;
        open(120, 80);
    }

    // White, with a black pen of width 1 (a fresh start resets the pen).
    void clearPicture()
    {
        dc->initWithColour(drawerTestWhite);
        dc->setDcPen(drawerTestBlack);
    }

    template <typename tDrawer>
    void start(tDrawer& drawer)
    {
        drawer.begin(*dc, x, y, nullptr);
    }

    bool lit(int column, int row) { return plotPixel(column, row) != drawerTestWhite; }

    // Plot rows with ink in a column.
    std::set<int> rowsOf(int column) { return inkedRows(column, drawerTestWhite); }

    std::set<int> columnsOf(int row)
    {
        std::set<int> columns;
        for (int c = 0; c < width; ++c) {
            if (lit(c, row))
                columns.insert(c);
        }
        return columns;
    }

    int inkCount()
    {
        int n = 0;
        for (int c = 0; c < width; ++c)
            n += static_cast<int>(rowsOf(c).size());
        return n;
    }

    std::string picture()
    {
        std::string out;
        for (const std::string& row : qvDrawTest::picture(bitmap.getSurface(), 0, 0, width, height,
                                                          drawerTestWhite, drawerTestBlack))
            out += row + "\n";
        return out;
    }

    static std::set<int> span(int from, int to)
    {
        std::set<int> s;
        for (int i = from; i <= to; ++i)
            s.insert(i);
        return s;
    }

    int width = 0;
    int height = 0;
};

using cDoubleDrawer = wxPlotDrawer<double, unsigned long long, double>;

// The drawer's two line operations over the same points.
enum drawer_test_mode
{
    drawer_unclipped,
    drawer_clipped
};

template <typename tDrawer, typename X, typename Y>
void drawerTestFeed(tDrawer& drawer, drawer_test_mode mode, X x, Y y)
{
    if (mode == drawer_unclipped) {
        drawer.drawLine(&x, &y);
        return;
    }
    drawer.safeDrawLineImpl(&x, &y);
    drawer.pointX[0] = static_cast<double>(x);
    drawer.pointY[0] = static_cast<double>(y);
}

// Three points in column 10 draw nothing; the fourth, in another column, draws the column's
// run (a vertical line over rows 5 to 20, both included) and one segment from the third
// point. Rows are plot rows (upwards).
TEST_F(PlotDrawerTest, ColumnRunThenSegment)
{
    for (drawer_test_mode mode : {drawer_unclipped, drawer_clipped}) {
        SCOPED_TRACE(mode);
        clearPicture();
        cDoubleDrawer drawer;
        start(drawer);
        drawer.pointX[0] = 10.2;
        drawer.pointY[0] = 5.5;
        drawerTestFeed(drawer, mode, 10.5, 20.5);
        drawerTestFeed(drawer, mode, 10.8, 12.5);
        EXPECT_EQ(inkCount(), 0) << picture();
        EXPECT_TRUE(drawer.columnOpen);
        EXPECT_EQ(drawer.columnX, 10);
        EXPECT_EQ(drawer.columnMinY, 5);
        EXPECT_EQ(drawer.columnMaxY, 20);
        drawerTestFeed(drawer, mode, 30.5, 12.5);
        EXPECT_FALSE(drawer.columnOpen);
        EXPECT_EQ(rowsOf(10), span(5, 20)) << picture();
        EXPECT_EQ(columnsOf(12), span(10, 29)) << picture();
        EXPECT_EQ(inkCount(), 16 + 19) << picture();
    }
}

// Segments against the visible window x 20..100, y 10..60: what is left of each segment in
// values (the clipped ends stay in pointX/pointY) and which columns get ink.
TEST_F(PlotDrawerTest, ClippingAtEachSide)
{
    struct cCase
    {
        const char* what;
        double px, py, nx, ny;
        bool drawn;
        double p0x, p0y, p1x, p1y;  // clipped ends when drawn
        int firstColumn, lastColumn;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const cCase cases[] = {
        {"wholly left", 5, 30, 15, 40, false},
        {"wholly right", 105, 30, 115, 40, false},
        {"wholly above", 30, 61, 90, 70, false},
        {"wholly below", 30, 9, 90, 0, false},
        {"across the window", 0, 20, 120, 50, true, 20, 25, 100, 45, 20, 99},
        {"inside to above", 40, 30, 60, 90, true, 40, 30, 50, 60, 40, 50},
        {"below to inside", 30, 0, 50, 20, true, 40, 10, 50, 20, 40, 49},
        {"boundary points", 20, 10, 100, 60, true, 20, 10, 100, 60, 20, 99},
        {"zero length inside", 50, 30, 50, 30, true, 50, 30, 50, 30, -1, -1},
        {"NaN y", 30, 30, 60, nan, false},
        {"infinite x", 30, 30, inf, 40, false},
        {"from an infinite y", 30, -inf, 60, 40, false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        clearPicture();
        cDoubleDrawer drawer;
        start(drawer);
        drawer.xVisibleMin = 20;
        drawer.xVisibleMax = 100;
        drawer.yVisibleMin = 10;
        drawer.yVisibleMax = 60;
        drawer.pointX[0] = c.px;
        drawer.pointY[0] = c.py;
        drawer.safeDrawLineImpl(&c.nx, &c.ny);
        if (!c.drawn) {
            EXPECT_EQ(inkCount(), 0) << picture();
            continue;
        }
        EXPECT_DOUBLE_EQ(drawer.pointX[0], c.p0x);
        EXPECT_DOUBLE_EQ(drawer.pointY[0], c.p0y);
        EXPECT_DOUBLE_EQ(drawer.pointX[1], c.p1x);
        EXPECT_DOUBLE_EQ(drawer.pointY[1], c.p1y);
        if (c.firstColumn < 0) {
            EXPECT_TRUE(drawer.columnOpen);  // a run of one row, drawn when the curve moves on
            continue;
        }
        std::set<int> columns;
        for (int col = 0; col < width; ++col) {
            if (!rowsOf(col).empty())
                columns.insert(col);
        }
        EXPECT_EQ(columns, span(c.firstColumn, c.lastColumn)) << picture();
    }
}

// A segment wholly outside leaves an open run open; the run is drawn when the curve comes
// back, or by flushColumn; a gap draws it too.
TEST_F(PlotDrawerTest, OpenRunSurvivesOutsideSegments)
{
    cDoubleDrawer drawer;
    start(drawer);
    drawer.xVisibleMin = 20;
    drawer.pointX[0] = 30.2;
    drawer.pointY[0] = 10;
    drawerTestFeed(drawer, drawer_clipped, 30.7, 40.0);
    ASSERT_TRUE(drawer.columnOpen);
    drawer.pointX[0] = 5;
    drawerTestFeed(drawer, drawer_clipped, 8.0, 50.0);
    EXPECT_TRUE(drawer.columnOpen);
    EXPECT_EQ(inkCount(), 0);
    drawer.flushColumn();
    EXPECT_FALSE(drawer.columnOpen);
    EXPECT_EQ(rowsOf(30), span(10, 40)) << picture();

    clearPicture();
    drawer.pointX[0] = 60.2;
    drawer.pointY[0] = 10;
    drawerTestFeed(drawer, drawer_clipped, 60.7, 20.0);
    ASSERT_TRUE(drawer.columnOpen);
    drawerTestFeed(drawer, drawer_clipped, std::numeric_limits<double>::quiet_NaN(), 20.0);
    EXPECT_FALSE(drawer.columnOpen);
    EXPECT_FALSE(drawer.lastPixelValid);
    EXPECT_EQ(rowsOf(60), span(10, 20)) << picture();

    // Two points on one pixel: a run of one row shows that pixel.
    clearPicture();
    drawer.pointX[0] = 70.1;
    drawer.pointY[0] = 33.2;
    drawerTestFeed(drawer, drawer_clipped, 70.6, 33.9);
    drawer.flushColumn();
    EXPECT_EQ(inkCount(), 1);
    EXPECT_TRUE(lit(70, 33)) << picture();
}

// On a logarithmic x axis (pixel = 20 log10(x) + 40) clipping interpolates in log10 x, an
// x of 0 or below counting as 1e-100.
TEST_F(PlotDrawerTest, LogarithmicClipping)
{
    x.flagLogAxis = true;
    x.setScale(20);
    x.logOffset = 40;
    cDoubleDrawer drawer;
    start(drawer);
    drawer.xVisibleMin = 1;
    drawer.xVisibleMax = 1000;
    drawer.yVisibleMin = 0;
    drawer.yVisibleMax = 70;

    double x0 = 0;
    double y0 = -10;
    ASSERT_TRUE(drawer.computeIntersectionY(x0, y0, 100, 10, 0));
    EXPECT_NEAR(x0 / 1e-49, 1, 1e-12);  // halfway between log10 -100 and 2
    EXPECT_EQ(y0, 0);
    double same = 5;
    EXPECT_FALSE(drawer.computeIntersectionY(same, y0, 7, 0, 3));
    EXPECT_EQ(same, 5);

    drawer.pointX[0] = -5;
    drawer.pointY[0] = 0;
    const double nx = 100;
    const double ny = 10.5;
    drawer.safeDrawLineImpl(&nx, &ny);
    EXPECT_EQ(drawer.pointX[0], 1);
    EXPECT_NEAR(drawer.pointY[0], 10.5 * 100 / 102, 1e-12);
    EXPECT_EQ(columnsOf(10), span(40, 79)) << picture();

    // The annotations' clipped line cuts in log space as well.
    clearPicture();
    drawer.drawLine(1e-3, 30, 1e3, 30);
    EXPECT_EQ(columnsOf(30), span(40, 99)) << picture();
    double xa = 0.01;
    double ya = 0;
    ASSERT_TRUE(drawer.computeIntersectionX(xa, ya, 100, 40, 1));
    EXPECT_DOUBLE_EQ(ya, 20);
}

// Integer curves: an unsigned 4294967295 stays positive, an int -1 stays negative.
TEST_F(PlotDrawerTest, IntegerValues)
{
    {
        wxPlotDrawer<double, unsigned long long, unsigned int> drawer;
        y.minValue = 4294967295.0 - 30;
        start(drawer);
        drawer.yVisibleMin = y.minValue;
        drawer.yVisibleMax = y.minValue + 79;
        drawer.pointX[0] = 10;
        drawer.pointY[0] = 4294967295.0;
        drawerTestFeed(drawer, drawer_clipped, 50.0, 4294967295u);
        EXPECT_EQ(columnsOf(30), span(10, 49)) << picture();
    }
    clearPicture();
    {
        wxPlotDrawer<double, unsigned long long, int> drawer;
        y.minValue = -31;
        start(drawer);
        drawer.pointX[0] = 10;
        drawer.pointY[0] = -1;
        drawerTestFeed(drawer, drawer_unclipped, 50.0, -1);
        EXPECT_EQ(columnsOf(30), span(10, 49)) << picture();
    }
}

// A complex curve seen as its magnitude: (3, 4) is drawn at 5.
TEST_F(PlotDrawerTest, DerivedView)
{
    wxPlotDrawerDerived<double, unsigned long long, double> drawer;
    drawer.conversion = qv3::derivedCurveFunction::conversion_magnitude;
    start(drawer);
    const double sample[2] = {3, 4};
    drawer.pointX[0] = 10;
    drawer.pointY[0] = drawer.convertSample(sample);
    const double next = 50;
    drawer.safeDrawSample(&next, sample);
    EXPECT_EQ(columnsOf(5), span(10, 49)) << picture();
}

// 10^6 samples of a sine over 1,000 columns: in each column every row between the lowest and
// highest sample row is lit (the run) and nothing beyond the rows the joining segments reach,
// through both line operations.
TEST_F(PlotDrawerTest, DenseSineAgainstNumPy)
{
    const std::string folder =
        qvNumericReference::referenceFolder(QV_PLOT_DRAWER_REFERENCE_SCRIPT, "plot_drawer");
    ASSERT_FALSE(folder.empty()) << "plot_drawer_reference.py failed (NumPy needed)";
    std::map<std::string, double> p;
    for (const auto& row : qvNumericReference::readTableAt(folder + "/cases.txt")) {
        for (std::size_t k = 1; k < row.size(); ++k) {
            const auto equal = row[k].find('=');
            p[row[k].substr(0, equal)] = qvNumericReference::toDouble(row[k].substr(equal + 1));
        }
    }
    const auto array = [&folder](const char* field) {
        return qvNumericReference::readDoublesAt(folder + "/sine." + field + ".f64");
    };
    const std::vector<double> xs = array("xs");
    const std::vector<double> ys = array("ys");
    const std::vector<double> lo = array("lo");
    const std::vector<double> hi = array("hi");
    const std::vector<double> elo = array("elo");
    const std::vector<double> ehi = array("ehi");
    const int columns = static_cast<int>(p["columns"]);
    ASSERT_EQ(xs.size(), 1000000u);
    ASSERT_EQ(ys.size(), xs.size());
    ASSERT_EQ(lo.size(), std::size_t(columns));

    open(columns + 10, 80);
    x.minValue = p["xmin"];
    x.setScale(p["xscale"]);
    x.originPixel = p["xorigin"];
    x.maxValue = 1;
    y.minValue = p["ymin"];
    y.setScale(p["yscale"]);
    y.originPixel = p["yorigin"];
    y.maxValue = 1.5;
    for (drawer_test_mode mode : {drawer_unclipped, drawer_clipped}) {
        SCOPED_TRACE(mode);
        clearPicture();
        cDoubleDrawer drawer;
        start(drawer);
        drawer.pointX[0] = xs[0];
        drawer.pointY[0] = ys[0];
        for (std::size_t i = 1; i < xs.size(); ++i)
            drawerTestFeed(drawer, mode, xs[i], ys[i]);
        drawer.flushColumn();
        expectColumnRuns(drawerTestWhite, columns, lo, hi, elo, ehi);
        EXPECT_TRUE(rowsOf(columns).empty());
    }
}

}  // namespace plot_drawer_test
