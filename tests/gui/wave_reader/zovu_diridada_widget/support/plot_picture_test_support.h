// Test support of the plot pictures: a bitmap drawn through an inverted memory context (plot
// rows counted up from the bottom row, no antialiasing), linear x and y axes of the viewer's
// settings, readers of the picture by plot rows and, for the drawers, a plotted curve record
// with its column buffer.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "gui/wave_reader/zovu_diridada_widget/plots/axes/single_plot_widget_axis.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/plot_drawer_col_buffer.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/single_plot_widget_data.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_configuration.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_memory_draw_context_inverted.h"
#include "support/gtk/gtk_test.h"
#include "support/gtk/surface_pixels.h"

namespace plotPictureTest
{

class cPlotPictureFixture : public qvtest::cGtkTest
{
protected:
    void TearDown() override
    {
        dc.reset();
        qvtest::cGtkTest::TearDown();
    }

    // A fresh picture of width x height pixels (the context of an earlier one dropped first).
    void openPicture(int width, int height)
    {
        dc.reset();
        bitmap.createBitmap(static_cast<GdkDrawable*>(nullptr), width, height);
        dc = std::make_unique<gtkQvMemoryDrawContextInverted>(*root, bitmap);
        dc->invertedHeight = height - 1;
    }

    // A linear axis from 0 with scale pixels per unit up to maxValue, labelled over the pixels
    // 0..lastPixel.
    static void linearAxis(wxSinglePlotWidgetAxis& axis, double maxValue, int lastPixel,
                           double scale = 1)
    {
        axis.flagLogAxis = false;
        axis.minValue = 0;
        axis.maxValue = maxValue;
        axis.originPixel = 0;
        axis.setScale(scale);
        axis.computeMinMaxUpdate(0, lastPixel);
    }

    // x and y of one pixel per unit (plot pixel = value) over the whole picture.
    void unitAxes(int width, int height)
    {
        linearAxis(x, width - 1, width - 1);
        linearAxis(y, height - 1, height - 1);
    }

    // The colour of a pixel (column, plot row counted up from the bottom row).
    unsigned plotPixel(int column, int row) const
    {
        return qvDrawTest::pixel(bitmap.getSurface(), column, bitmap.getHeight() - 1 - row);
    }

    // The plot pixels (column, row) not of the background colour.
    std::set<std::pair<int, int>> inkedPixels(unsigned background) const
    {
        std::set<std::pair<int, int>> inked;
        for (int c = 0; c < bitmap.getWidth(); ++c)
            for (int r = 0; r < bitmap.getHeight(); ++r)
                if (plotPixel(c, r) != background)
                    inked.insert({c, r});
        return inked;
    }

    // The plot rows of a column not of the background colour.
    std::set<int> inkedRows(int column, unsigned background) const
    {
        std::set<int> rows;
        for (int r = 0; r < bitmap.getHeight(); ++r)
            if (plotPixel(column, r) != background)
                rows.insert(r);
        return rows;
    }

    // A dense curve against its reference, column by column: each of the first columns lights
    // every row of its run lo..hi and none outside its reach elo..ehi (the rows the segments
    // joining the columns cross). The first five faulty columns are reported.
    void expectColumnRuns(unsigned background, int columns, const std::vector<double>& lo,
                          const std::vector<double>& hi, const std::vector<double>& elo,
                          const std::vector<double>& ehi) const
    {
        int faults = 0;
        for (int c = 0; c < columns && faults < 5; ++c) {
            const std::set<int> rows = inkedRows(c, background);
            bool good = !rows.empty() && *rows.begin() >= elo[c] && *rows.rbegin() <= ehi[c];
            for (int r = static_cast<int>(lo[c]); r <= hi[c]; ++r)
                good = good && rows.count(r) == 1;
            if (!good) {
                ++faults;
                ADD_FAILURE() << "column " << c << ": rows " << (rows.empty() ? -1 : *rows.begin())
                              << ".." << (rows.empty() ? -1 : *rows.rbegin()) << " (" << rows.size()
                              << "), run " << lo[c] << ".." << hi[c] << ", reach " << elo[c] << ".."
                              << ehi[c];
            }
        }
    }

    wxZovuDiridadaConfiguration settings;
    gtkQvDrawableBitmap bitmap;
    std::unique_ptr<gtkQvMemoryDrawContextInverted> dc;
    wxSinglePlotWidgetAxis x{settings};
    wxSinglePlotWidgetAxis y{settings};
};

// The picture with a plotted curve record, dropped before the context.
class cPlotCurvePictureFixture : public cPlotPictureFixture
{
protected:
    void TearDown() override
    {
        record.reset();
        cPlotPictureFixture::TearDown();
    }

    wxPlotDrawerColBuffer buffer;
    std::unique_ptr<wxSinglePlotWidgetData> record;
};

}  // namespace plotPictureTest
