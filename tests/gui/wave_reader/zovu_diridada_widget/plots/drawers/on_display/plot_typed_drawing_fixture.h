// Test support of the drawers by data type: a plot of width x height pixels with linear axes
// (x: xScale pixels per unit from 0; y: yScale pixels per unit from yMin), curves of any
// storage type built in memory from their raw bytes, and readers of the picture by plot rows
// (counted from the bottom).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../../../support/curve_description_test_support.h"
#include "../../../support/plot_picture_test_support.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/axes/single_plot_widget_axis.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/plot_drawer_col_buffer.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/single_plot_widget_data.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_configuration.h"
#include "support/gtk/gtk_test.h"
#include "support/gtk/surface_pixels.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"

namespace typedDrawingTest
{

inline constexpr unsigned white = 0xFFFFFF;
inline constexpr unsigned ink = 0x0000FF;  // red, 0xAABBGGRR
inline const char* const textFont = "DejaVu Sans 9";

class cTypedDrawingFixture : public plotPictureTest::cPlotCurvePictureFixture
{
protected:
    void SetUp() override
    {
        cPlotCurvePictureFixture::SetUp();
        if (HasFatalFailure())
            return;
        settings.spareFont = textFont;
        settings.symbolSize = 3;
    }

    // A fresh picture and axes.
    void plot(int w, int h, double xScale, double yScale, double yMin, double xMin = 0)
    {
        width = w;
        height = h;
        openPicture(width, height);
        for (wxSinglePlotWidgetAxis* axis : {&x, &y, &y2}) {
            axis->flagLogAxis = false;
            axis->originPixel = 0;
        }
        x.minValue = xMin;
        x.setScale(xScale);
        x.computeMinMaxUpdate(0, width - 1);
        for (wxSinglePlotWidgetAxis* axis : {&y, &y2}) {
            axis->minValue = yMin;
            axis->setScale(yScale);
            axis->computeMinMaxUpdate(0, height - 1);
        }
    }

    // A curve of the data type over the x values, its n values given as raw bytes.
    wxSinglePlotWidgetData& curve(const std::vector<double>& xs,
                                  qv3::curvePlotProperties::data_type code, unsigned vectorWidth,
                                  std::uint64_t n, const std::string& bytes,
                                  std::int32_t lineStyle = 0, std::int32_t symbol = 0)
    {
        qv3::cCurvePlotDataSection& section =
            data.inMemory("s" + std::to_string(++sections), "/nonexistent/typed_drawing.csv");
        data.addMemorySweep(section, "time", xs);
        section.mSweepVariables[0].mMonotony = monotony;
        const qv3::cCurvePlotDataType* type =
            data.container.addType("t", code, qv3::curvePlotDataType::unit_volt, vectorWidth);
        const unsigned index = section.addVariable(type, "v");
        qv3::cCurvePlotVariable& c = section.mVariables[index];
        c.mFlagDbAccess = false;
        c.setSize(n);
        EXPECT_LE(bytes.size(), c.getAllocatedBytes());
        std::memcpy(c.getBuffer(), bytes.data(),
                    std::min<std::size_t>(bytes.size(), c.getAllocatedBytes()));
        c.usedBytes = bytes.size();
        c.mMonotony = monotony;
        if (c.checkIsParameterizedCurve())
            c.mXAxisType = data.container.addType("time", qv3::curvePlotProperties::data_double,
                                                  qv3::curvePlotDataType::unit_second);
        wxCurveStyle style;
        style.realColour = ink;
        style.imagColour = imagInk;
        style.realLineStyle = lineStyle;
        style.realSymbol = symbol;
        record = std::make_unique<wxSinglePlotWidgetData>(
            settings, wxCurveDescription(&section, index, style), x, y);
        record->imagYAxis = &y2;
        record->computeDerivedMinMaxValuesIfNecessary(false);
        clear();
        return *record;
    }

    void clear()
    {
        dc->initWithColour(white);
        dc->setDcBrushTransparent();
    }

    void draw() { record->drawCurve(*dc, buffer); }

    unsigned at(int column, int row) const { return plotPixel(column, row); }
    bool lit(int column, int row) const
    {
        return column >= 0 && column < width && row >= 0 && row < height &&
               at(column, row) != white;
    }
    // Lit pixels of a row between two columns (both included), of a column between two rows.
    int litInRow(int row, int c0, int c1) const
    {
        int n = 0;
        for (int c = c0; c <= c1; ++c)
            n += lit(c, row);
        return n;
    }
    int litInColumn(int column, int r0, int r1) const
    {
        int n = 0;
        for (int r = r0; r <= r1; ++r)
            n += lit(column, r);
        return n;
    }
    // Every pixel lit; some lit and some not (a dashed line); none.
    bool solidRow(int row, int c0, int c1) const { return litInRow(row, c0, c1) == c1 - c0 + 1; }
    bool dashedRow(int row, int c0, int c1) const
    {
        const int n = litInRow(row, c0, c1);
        return n > 0 && n < c1 - c0 + 1;
    }
    bool solidColumn(int column, int r0, int r1) const
    {
        return litInColumn(column, r0, r1) == r1 - r0 + 1;
    }
    bool dashedColumn(int column, int r0, int r1) const
    {
        const int n = litInColumn(column, r0, r1);
        return n > 0 && n < r1 - r0 + 1;
    }
    std::set<std::pair<int, int>> inkSet() const
    {
        std::set<std::pair<int, int>> s;
        for (int c = 0; c < width; ++c)
            for (int r = 0; r < height; ++r)
                if (lit(c, r))
                    s.insert({c, r});
        return s;
    }
    std::string picture() const
    {
        std::string text;
        for (const std::string& line :
             qvDrawTest::picture(bitmap.getSurface(), 0, 0, width, height, white, ink))
            text += line + "\n";
        return text;
    }

    curveDescriptionTest::cSections data;
    unsigned sections = 0;
    qv3::derivedCurveFunction::value_monotony_type monotony =
        qv3::derivedCurveFunction::monotony_increasing;
    unsigned imagInk = 0x00FF00;
    wxSinglePlotWidgetAxis y2{settings};
    int width = 0;
    int height = 0;
};

// ---- raw bytes of the layouts ----------------------------------------------------------------

template <typename T>
void appendRaw(std::string& bytes, T value)
{
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Sparse: the positions, then the vectors.
inline std::string sparseBytes(const std::vector<std::uint64_t>& positions,
                               const std::vector<std::string>& vectors)
{
    std::string bytes;
    for (std::uint64_t p : positions)
        appendRaw(bytes, p);
    for (const std::string& v : vectors)
        bytes += v;
    return bytes;
}

// Interleaved: a position, then its vector, per record.
inline std::string interleavedBytes(const std::vector<std::uint64_t>& positions,
                                    const std::vector<std::string>& vectors)
{
    std::string bytes;
    for (std::size_t k = 0; k < positions.size(); ++k) {
        appendRaw(bytes, positions[k]);
        bytes += vectors[k];
    }
    return bytes;
}

// Parameterized: the x values, then the vectors.
inline std::string parameterizedBytes(const std::vector<double>& xs,
                                      const std::vector<std::string>& vectors)
{
    std::string bytes;
    for (double v : xs)
        appendRaw(bytes, v);
    for (const std::string& v : vectors)
        bytes += v;
    return bytes;
}

}  // namespace typedDrawingTest
