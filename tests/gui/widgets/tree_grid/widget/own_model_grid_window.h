// Shared pieces of the tests of grids that are their own model (incremental grid, string
// grid, file-browser grid): a shown window holding the grid, the screen position of a
// displayed line, and real clicks there with xdotool.
#pragma once

#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "gui/widgets/tree_grid/tree_grid_data_window.h"
#include "gui/widgets/tree_grid/tree_grid_impl.h"
#include "support/gtk/gtk_input.h"
#include "support/gtk/gtk_test.h"

namespace qvTreeGridTest
{

// A 400 x 300 top-level window; the test creates its grid with top as parent and hands it
// to showGrid.
class cOwnModelGridWindowTest : public qvtest::cGtkTest
{
protected:
    void SetUp() override
    {
        cGtkTest::SetUp();
        if (HasFatalFailure())
            return;
        top = new gtkQvTopWidget(*root, nullptr, windowWidth, windowHeight);
    }
    void TearDown() override
    {
        delete top;
        top = nullptr;
        shown = nullptr;
        cGtkTest::TearDown();
    }

    // Makes the grid the window's content, shows the window and lets it paint.
    void showGrid(wxTreeGridImpl& grid)
    {
        shown = &grid;
        top->setContents("grid", &grid);
        gtk_widget_show_all(top->getGtkWidget());
        EXPECT_TRUE(
            qvtest::runMainLoopUntil([&] { return grid.getDataWindow()->checkWidgetIsShown(); }));
        qvtest::drainMainLoop();
    }

    // Screen position of a point dx pixels into column 0 of the displayed line.
    void linePoint(unsigned line, int dx, int& x, int& y)
    {
        wxTreeGridDataWindowImpl& data = *shown->getDataWindow();
        shown->computeEffectiveColXStartPositions();
        int viewX = 0;
        int viewY = 0;
        data.getWidgetViewStart(viewX, viewY);
        int originX = 0;
        int originY = 0;
        gdk_window_get_origin(data.getDrawableWindow(), &originX, &originY);
        x = originX + static_cast<int>(shown->colXStart[0]) + dx - viewX;
        y = originY + static_cast<int>(line) * shown->rowHeight + shown->rowHeight / 2 - viewY;
    }

    // "xdotool windowfocus --sync <window> <arguments>", run to its end.
    bool xdotool(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> words = {
            "windowfocus", "--sync", qvtest::xWindowId(gtk_widget_get_window(top->getGtkWidget()))};
        words.insert(words.end(), arguments.begin(), arguments.end());
        return qvtest::runXdotool(words);
    }

    // Real clicks of the button on the displayed line, far enough right of any expander
    // glyph; a double click for count 2. Everything they cause has happened on return.
    bool clickLine(unsigned line, unsigned button, unsigned count = 1)
    {
        int x = 0;
        int y = 0;
        linePoint(line, 120, x, y);
        // No "--sync": it waits for a motion, and there is none when the pointer is there.
        std::vector<std::string> words = {"mousemove", std::to_string(x), std::to_string(y),
                                          "click"};
        if (count > 1)
            words.insert(words.end(), {"--repeat", std::to_string(count), "--delay", "80"});
        words.push_back(std::to_string(button));
        const bool ran = xdotool(words);
        qvtest::drainMainLoop();
        return ran;
    }

    static constexpr int windowWidth = 400;
    static constexpr int windowHeight = 300;
    gtkQvTopWidget* top = nullptr;
    wxTreeGridImpl* shown = nullptr;
};

}  // namespace qvTreeGridTest
