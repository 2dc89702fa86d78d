// The settings records' property-grid rows in a real property grid: which rows each
// appender adds, in which groups and order, how real rows are shown, and that editing a row
// edits the record it is bound to (through the model, and one real click).
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/wave_reader/zovu_diridada_widget/settings/plot3d_configuration.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/wave_eye_diagram_configuration.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/wave_fft_configuration.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/wave_reduction_configuration.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/waveform_calculator_configuration.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "gui/widgets/tree_grid/tree_grid_data_window.h"
#include "gui/widgets/tree_grid/tree_grid_properties.h"
#include "support/gtk/gtk_input.h"
#include "support/gtk/gtk_test.h"

namespace settings_property_rows_test
{

using rowList = std::vector<std::string>;

class cSilentPropertiesCallBack : public wxTreeGridPropertiesVirtual
{
public:
    void treeGridPropertiesVirtualElementActivated(const std::string&) override {}
    void treeGridPropertiesVirtualContextMenu(std::string) override {}
    void treeGridPropertiesVirtualValueHasChanged() override { ++changes; }

    unsigned changes = 0;
};

// A window holding one property grid with every group open; rows are listed as
// "name" for value rows and "[name]" for group rows, indented by two blanks per group they
// are nested in.
class cSettingsRowsTest : public qvtest::cGtkTest
{
protected:
    void SetUp() override
    {
        cGtkTest::SetUp();
        if (HasFatalFailure())
            return;
        settings.expandLevel = 10;
        top = new gtkQvTopWidget(*root, nullptr, 500, 700);
        grid = new wxTreeGridProperties(top, settings, callBack);
        top->setContents("settings rows", grid);
        grid->resizeWidget(0, 0, 500, 700);
    }
    void TearDown() override
    {
        delete top;
        top = nullptr;
        grid = nullptr;
        cGtkTest::TearDown();
    }

    rowList rows()
    {
        rowList list;
        for (unsigned row = 0; row < grid->treeGridVirtualGetNumberOfRows(); ++row) {
            bool group = false;
            unsigned depth = 0;
            for (unsigned i = 0; i < grid->getNumberOfExpanders(); ++i) {
                const wxTreeGridExpander& expander = grid->expander(i);
                if (expander.totalPermutedRow == row)
                    group = true;
                else if (expander.totalPermutedRow < row &&
                         row < expander.totalPermutedRow + expander.nbRows)
                    ++depth;
            }
            const std::string name = grid->treeGridVirtualGetValue(0, row);
            list.push_back(std::string(2 * depth, ' ') + (group ? "[" + name + "]" : name));
        }
        return list;
    }
    // The row of that name; fails the test when there is none.
    unsigned rowOf(const std::string& name)
    {
        for (unsigned row = 0; row < grid->treeGridVirtualGetNumberOfRows(); ++row) {
            if (std::string(grid->treeGridVirtualGetValue(0, row)) == name)
                return row;
        }
        ADD_FAILURE() << "no row " << name;
        return 0;
    }
    std::string valueOf(const std::string& name)
    {
        return grid->treeGridVirtualGetValue(1, rowOf(name));
    }
    wxTreeGridPropertiesConfiguration settings;
    cSilentPropertiesCallBack callBack;
    gtkQvTopWidget* top = nullptr;
    wxTreeGridProperties* grid = nullptr;
};

using SettingsPropertyRows = cSettingsRowsTest;

// FFT sections: eight computation rows without the interval, eleven with it (the interval
// rows right after the number of samples); reals of frequencies and interval shown with 20
// significant digits; edits reach the record's options.
TEST_F(SettingsPropertyRows, FftRows)
{
    const rowList withoutInterval = {"[FFT]",
                                     "  [Computation Parameters]",
                                     "    Inverse FFT",
                                     "    Number of Time Samples",
                                     "    Window Function",
                                     "    Fundamental Frequency",
                                     "    Sampling Frequency",
                                     "    Normalize",
                                     "    Normalize Inverse",
                                     "    Generate Resampled Curves",
                                     "  [Display Parameters]",
                                     "    Show Original Curve"};
    wxWaveFFTConfiguration fft;
    fft.appendFFTConfigToGrid(false, grid);
    grid->finishedAddingProperties();
    EXPECT_EQ(rows(), withoutInterval);

    grid->clear();
    fft.appendFFTConfigToGrid(true, grid);
    grid->finishedAddingProperties();
    rowList withInterval = withoutInterval;
    withInterval.insert(withInterval.begin() + 4,
                        {"    Restict to Interval", "    Interval Start", "    Interval End"});
    EXPECT_EQ(rows(), withInterval);

    fft.options.setSamplingFrequency(1.0 / 3.0);
    fft.options.setFundamentalFrequency(1.0 / 3.0);
    fft.options.windowFunctionType() = 6;
    EXPECT_EQ(valueOf("Sampling Frequency"), "0.33333333333333331483");
    EXPECT_EQ(valueOf("Window Function"), "Hann (periodic)");
    EXPECT_EQ(valueOf("Number of Time Samples"), "1024");
    grid->treeGridVirtualSetStringValue(1, rowOf("Number of Time Samples"), "2048");
    grid->treeGridVirtualToggleBooleanValue(1, rowOf("Inverse FFT"));
    grid->treeGridVirtualToggleBooleanValue(1, rowOf("Show Original Curve"));
    grid->treeGridVirtualSetStringValue(1, rowOf("Interval End"), "2.5e-3");
    grid->treeGridVirtualSetIntegerValue(1, rowOf("Window Function"), 3);
    EXPECT_EQ(fft.options.getDimension(), 2048);
    EXPECT_TRUE(fft.options.getFlagFreqToTime());
    EXPECT_FALSE(fft.flagShowOriginalCurve);
    EXPECT_EQ(fft.options.getIntervalEnd(), 2.5e-3);
    EXPECT_EQ(fft.options.getWindowFunctionType(), 3u);
    EXPECT_EQ(callBack.changes, 5u);

    // The class-level appender binds any option record, greyed when asked.
    qv3::cFFTAnalysisOptions page;
    grid->clear();
    wxWaveFFTConfiguration::appendFFTComputationParametersToGrid(page, false, false, grid);
    grid->finishedAddingProperties();
    EXPECT_EQ(rows().size(), 8u);
    EXPECT_FALSE(grid->treeGridVirtualIsEnabled(1, 0));
}

// The convolution section is the same with either flag, and its rows edit the sampling
// frequency and the periodic-convolution flag; a real click on a check box toggles it.
TEST_F(SettingsPropertyRows, ConvolutionRows)
{
    const rowList expected = {"[Convolution]",
                              "  [Convolution Computation Parameters]",
                              "    Sampling Frequency",
                              "    Compute Periodic Convolution",
                              "  [Default Convolution Display Parameters]",
                              "    Show Original Curve"};
    wxWaveFFTConfiguration convolution;
    for (const bool flag : {true, false}) {
        grid->clear();
        convolution.appendConvolutionConfigToGrid(flag, grid);
        grid->finishedAddingProperties();
        EXPECT_EQ(rows(), expected) << flag;
    }
    grid->treeGridVirtualSetStringValue(1, rowOf("Sampling Frequency"), "2e6");
    EXPECT_EQ(convolution.options.getSamplingFrequency(), 2e6);
    EXPECT_EQ(valueOf("Sampling Frequency"), "2e+06");

    GtkWidget* window = top->getGtkWidget();
    gtk_widget_show_all(window);
    wxTreeGridDataWindowImpl& data = *grid->getDataWindow();
    ASSERT_TRUE(qvtest::runMainLoopUntil(
        [&] { return data.checkWidgetIsShown() && gtk_widget_get_window(window) != nullptr; }));
    ASSERT_TRUE(qvtest::drainMainLoop());
    const unsigned row = rowOf("Compute Periodic Convolution");
    grid->computeEffectiveColXStartPositions();
    int originX = 0;
    int originY = 0;
    gdk_window_get_origin(data.getDrawableWindow(), &originX, &originY);
    const int x = originX + static_cast<int>(grid->colXStart[1]) + 20;
    const int y = originY + static_cast<int>(row) * grid->rowHeight + grid->rowHeight / 2;
    const std::string topWindow = qvtest::xWindowId(gtk_widget_get_window(window));
    ASSERT_TRUE(qvtest::runXdotool({"windowfocus", "--sync", topWindow, "mousemove", "--sync",
                                    std::to_string(x), std::to_string(y), "click", "1"}));
    ASSERT_TRUE(
        qvtest::runMainLoopUntil([&] { return convolution.options.getFlagPeriodicConvolution(); }));
}

// The eye section: interval rows only with the interval, the group of 25 measured values
// only without it; the trigger period with 20 digits; edits reach options and kinds.
TEST_F(SettingsPropertyRows, EyeRows)
{
    const rowList computation = {"    Trigger Mode",
                                 "    Trigger Period",
                                 "    Rising Edge Trigger Level (in %)",
                                 "    Falling Edge Trigger Level (in %)",
                                 "    Rise / Fall Time Low Level (in %)",
                                 "    Rise / Fall Time High Level (in %)"};
    const rowList display = {"    Show Curve Density",  "    Number of Shown Intervals",
                             "    Show Unfolded Curve", "    Show Vertical Cut",
                             "    Show Horizontal Cut", "    Auto Zoom Unfolded Curve"};
    wxWaveEyeDiagramConfiguration eye;
    eye.appendEyeConfigToGrid(true, grid);
    grid->finishedAddingProperties();
    rowList expected = {"[Eye Diagram]", "  [Computation Parameters]"};
    expected.insert(expected.end(), computation.begin(), computation.end());
    expected.insert(expected.begin() + 6,
                    {"    Restrict Input to Interval", "    Interval Start", "    Interval End"});
    expected.push_back("  [Display Parameters]");
    expected.insert(expected.end(), display.begin(), display.end());
    EXPECT_EQ(rows(), expected);

    grid->clear();
    eye.appendEyeConfigToGrid(false, grid);
    grid->finishedAddingProperties();
    const rowList all = rows();
    ASSERT_EQ(all.size(), 2u + computation.size() + 1 + display.size() + 1 + 25);
    const unsigned group = rowOf("Eye Diagram Measured Values");
    EXPECT_EQ(group, all.size() - 26);
    EXPECT_EQ(all[group], "  [Eye Diagram Measured Values]");
    for (unsigned kind = 0; kind < 25; ++kind)
        EXPECT_EQ(all[group + 1 + kind],
                  "    " +
                      wxWaveEyeDiagramConfiguration::getMeasuredEyeDiagramValuesAsString(kind));
    grid->treeGridVirtualToggleBooleanValue(1, group + 1 + 16);
    EXPECT_FALSE(eye.getMeasuredEyeDiagramValuesEnabled(16u));

    eye.options.setTimeInterval(1.0 / 3.0);
    EXPECT_EQ(valueOf("Trigger Period"), "0.33333333333333331483");
    EXPECT_EQ(valueOf("Trigger Mode"), "Automatic trigger period");
    grid->treeGridVirtualSetIntegerValue(1, rowOf("Trigger Mode"), 13);
    EXPECT_EQ(eye.options.getTriggerMode(), 13u);
    grid->treeGridVirtualSetStringValue(1, rowOf("Number of Shown Intervals"), "4");
    grid->treeGridVirtualToggleBooleanValue(1, rowOf("Show Vertical Cut"));
    EXPECT_EQ(eye.options.getNumberShownIntervals(), 4.0);
    EXPECT_TRUE(eye.options.getFlagShowVertical());
}

// Data reduction (an empty list of symbol names still gives both symbol rows), 3-D plots
// and the calculator.
TEST_F(SettingsPropertyRows, ReductionPlot3dAndCalculatorRows)
{
    qv3::wxWaveReductionConfiguration reduction;
    const std::vector<std::string> noSymbols;
    reduction.appendReductionConfigToGrid(false, grid, noSymbols);
    wxPlot3dConfiguration plot;
    plot.append3dConfigToGrid(false, grid);
    wxWaveformCalculatorConfiguration calculator;
    calculator.appendCalculatorConfigToGrid(true, grid);
    grid->finishedAddingProperties();
    EXPECT_EQ(
        rows(),
        (rowList{"[Data Reduction]", "  Relative Error Tolerance", "  Logic 0 Level",
                 "  Logic 1 Level", "  Logic X Level", "  Logic Z Level", "  Logic Rise-Fall Time",
                 "  Add Symbols To Resulting Curves", "  Show Original Curve",
                 "  Add Symbols To Original Curves", "[3 Dimensional Plots]", "  Minimum Width",
                 "  Minimum Height", "  Keep Quadratic Window Proportions", "[Calculator]",
                 "  Calculator Font", "  Maximum Output Size", "  Maximum Vector Size"}));
    EXPECT_EQ(valueOf("Relative Error Tolerance"), "0.001");
    EXPECT_EQ(valueOf("Logic Rise-Fall Time"), "1e-15");
    EXPECT_EQ(valueOf("Add Symbols To Resulting Curves"), "");
    EXPECT_FALSE(grid->treeGridVirtualIsEnabled(1, rowOf("Minimum Width")));
    EXPECT_TRUE(grid->treeGridVirtualIsEnabled(1, rowOf("Maximum Vector Size")));

    grid->treeGridVirtualSetStringValue(1, rowOf("Logic 1 Level"), "3.3");
    grid->treeGridVirtualSetStringValue(1, rowOf("Maximum Vector Size"), "5000000000");
    EXPECT_EQ(reduction.options.doubleValues[2], 3.3);
    EXPECT_EQ(calculator.maximumVectorSize, 5000000000u);
    EXPECT_FALSE(calculator.flagCalculatorChanged);

    // A page's options shorter than six values: the missing rows show nothing.
    qv3::cAnalysisOptions page;
    page.doubleValues = {0.5};
    grid->clear();
    qv3::wxWaveReductionConfiguration::appendReductionComputationParametersToGrid(page, true, true,
                                                                                  grid);
    grid->finishedAddingProperties();
    EXPECT_EQ(rows().size(), 6u);
    EXPECT_EQ(valueOf("Relative Error Tolerance"), "0.5");
    EXPECT_EQ(valueOf("Logic Z Level"), "");
}

}  // namespace settings_property_rows_test
