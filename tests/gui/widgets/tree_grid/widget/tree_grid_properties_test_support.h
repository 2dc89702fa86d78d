// Shared pieces of the property-grid tests: a call-back that records what the grid tells
// it, and a window holding one property grid, shown or not, with the screen positions of
// its cells.
#pragma once

#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "gui/widgets/tree_grid/tree_grid_data_window.h"
#include "gui/widgets/tree_grid/tree_grid_properties.h"
#include "support/gtk/gtk_input.h"
#include "support/gtk/gtk_test.h"

namespace qvTreeGridTest
{

// Every call as a line: "activated NAME", "menu NAME", "changed".
class cRecordingPropertiesCallBack : public wxTreeGridPropertiesVirtual
{
public:
    void treeGridPropertiesVirtualElementActivated(const std::string& name) override
    {
        calls.push_back("activated " + name);
    }
    void treeGridPropertiesVirtualContextMenu(std::string name) override
    {
        calls.push_back("menu " + name);
    }
    void treeGridPropertiesVirtualValueHasChanged() override { calls.push_back("changed"); }

    unsigned changes() const
    {
        unsigned count = 0;
        for (const std::string& call : calls)
            count += call == "changed" ? 1 : 0;
        return count;
    }

    std::vector<std::string> calls;
};

// A 400 x 300 window whose content is a property grid on the fixture's settings and
// call-back. The grid is made at once and shown only by showAndFocus.
class cPropertiesWindowTest : public qvtest::cGtkTest
{
protected:
    void SetUp() override
    {
        cGtkTest::SetUp();
        if (HasFatalFailure())
            return;
        top = new gtkQvTopWidget(*root, nullptr, windowWidth, windowHeight);
        setGrid(new wxTreeGridProperties(top, settings, callBack));
    }
    void TearDown() override
    {
        delete top;
        top = nullptr;
        grid = nullptr;
        cGtkTest::TearDown();
    }

    // Makes grid the window's content (a null grid leaves the window empty).
    void setGrid(wxTreeGridProperties* newGrid)
    {
        grid = newGrid;
        top->setContents("property grid", grid);
        if (grid != nullptr)
            grid->resizeWidget(0, 0, windowWidth, windowHeight);
    }

    // Shows the window, gives it the keyboard focus from outside (without it the display's
    // focus follows the pointer, and an open editor would commit whenever the pointer
    // crosses windows) and paints the grid.
    void showAndFocus()
    {
        GtkWidget* window = top->getGtkWidget();
        gtk_widget_show_all(window);
        // Focus can be given only once the X server has mapped the window, which GDK learns
        // from the map notification.
        ASSERT_TRUE(qvtest::runMainLoopUntil([this, window] {
            return data().checkWidgetIsShown() && gtk_widget_get_window(window) != nullptr &&
                   (gdk_window_get_state(gtk_widget_get_window(window)) &
                    GDK_WINDOW_STATE_WITHDRAWN) == 0;
        }));
        ASSERT_TRUE(qvtest::drainMainLoop());
        ASSERT_TRUE(xdotool({}));
        ASSERT_TRUE(qvtest::runMainLoopUntil([this] {
            return gtk_window_has_toplevel_focus(GTK_WINDOW(top->getGtkWidget())) != FALSE;
        }));
        settle();
    }
    // "xdotool windowfocus --sync <window> <arguments>", run to its end; afterwards every
    // event it caused has been handled.
    bool xdotool(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> words = {
            "windowfocus", "--sync", qvtest::xWindowId(gtk_widget_get_window(top->getGtkWidget()))};
        words.insert(words.end(), arguments.begin(), arguments.end());
        const bool success = qvtest::runXdotool(words);
        return qvtest::drainMainLoop() && success;
    }
    // Paints the data window now and lets every event on its way happen.
    void settle()
    {
        qvtest::drainMainLoop();
        if (data().checkWidgetIsShown()) {
            data().flagRedrawRequired = true;
            data().on_display();
        }
        qvtest::drainMainLoop();
    }
    wxTreeGridDataWindowImpl& data() { return *grid->getDataWindow(); }

    // Window coordinates in the data window of a point dx pixels into the cell of the
    // displayed row and model column, halfway down.
    void cellWindowPoint(unsigned displayedRow, unsigned column, int dx, int& x, int& y)
    {
        grid->computeEffectiveColXStartPositions();
        int viewX = 0;
        int viewY = 0;
        data().getWidgetViewStart(viewX, viewY);
        x = static_cast<int>(grid->colXStart[column]) + dx - viewX;
        y = static_cast<int>(displayedRow) * grid->rowHeight + grid->rowHeight / 2 - viewY;
    }
    // The same point on the screen.
    void cellScreenPoint(unsigned displayedRow, unsigned column, int dx, int& x, int& y)
    {
        cellWindowPoint(displayedRow, column, dx, x, y);
        int originX = 0;
        int originY = 0;
        gdk_window_get_origin(data().getDrawableWindow(), &originX, &originY);
        x += originX;
        y += originY;
    }
    // A real click (xdotool) at that point.
    bool clickCell(unsigned displayedRow, unsigned column, int dx)
    {
        int x = 0;
        int y = 0;
        cellScreenPoint(displayedRow, column, dx, x, y);
        return xdotool({"mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "1"});
    }

    static constexpr int windowWidth = 400;
    static constexpr int windowHeight = 300;
    wxTreeGridPropertiesConfiguration settings;
    cRecordingPropertiesCallBack callBack;
    gtkQvTopWidget* top = nullptr;
    wxTreeGridProperties* grid = nullptr;
};

}  // namespace qvTreeGridTest
