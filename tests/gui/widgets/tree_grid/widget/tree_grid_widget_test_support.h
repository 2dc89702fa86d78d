// Shared pieces of the tree-grid widget tests: a shown window whose content is a grid on a
// recording model, the cells' positions on screen, and the pixels of the data window.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "gui/widgets/tree_grid/tree_grid_col_header.h"
#include "gui/widgets/tree_grid/tree_grid_data_window.h"
#include "gui/widgets/tree_grid/tree_grid_impl.h"
#include "gui/widgets/tree_grid/tree_grid_row_header.h"
#include "recording_tree_grid_model.h"
#include "support/gtk/gtk_input.h"
#include "support/gtk/gtk_test.h"

namespace qvTreeGridTest
{

// The pixels of a drawable bitmap, for instance a widget's off-screen bitmap (what its
// last paint drew), as 0x00BBGGRR.
class cBufferPixels
{
public:
    explicit cBufferPixels(gtkQvWidget& widget) : cBufferPixels(widget.getBitmapBuffer()) {}
    explicit cBufferPixels(const gtkQvDrawableBitmap& bitmap)
    {
        cairo_surface_t* surface = bitmap.getSurface();
        if (surface == nullptr)
            return;
        width = bitmap.getWidth();
        height = bitmap.getHeight();
        image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
        cairo_t* cr = cairo_create(image);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(image);
    }
    ~cBufferPixels()
    {
        if (image != nullptr)
            cairo_surface_destroy(image);
    }
    cBufferPixels(const cBufferPixels&) = delete;
    cBufferPixels& operator=(const cBufferPixels&) = delete;

    // All ones outside the picture.
    unsigned pixel(int x, int y) const
    {
        if (image == nullptr || x < 0 || y < 0 || x >= width || y >= height)
            return 0xFFFFFFFF;
        const auto* row = reinterpret_cast<const uint32_t*>(
            cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image));
        const unsigned word = row[x];
        return ((word & 0xFF) << 16) | (word & 0xFF00) | ((word >> 16) & 0xFF);
    }
    // Pixels of the rectangle in the colour (alpha ignored).
    int count(int x, int y, int w, int h, unsigned colour) const
    {
        int found = 0;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                found += pixel(i, j) == (colour & 0xFFFFFF) ? 1 : 0;
        return found;
    }

    // Pixels of the rectangle in any other colour.
    int countOther(int x, int y, int w, int h, unsigned colour) const
    {
        return w * h - count(x, y, w, h, colour);
    }

    int width = 0;
    int height = 0;

private:
    cairo_surface_t* image = nullptr;
};

// A grid that records some internal operations of its sorting, expander and column code
// ("treeGridInternalReSort(2)") instead of carrying them out, for tests of the headers that
// ask for them.
class cRecordingGrid : public wxTreeGridImpl
{
public:
    using wxTreeGridImpl::wxTreeGridImpl;

    std::vector<std::string> internalCalls;

    void treeGridInternalMoveColumns(unsigned from, unsigned to) override
    {
        note(__func__, std::to_string(from) + ", " + std::to_string(to));
    }
    void treeGridInternalInverseSorting(int column) override
    {
        note(__func__, std::to_string(column));
    }
    void treeGridInternalReSort(int column) override { note(__func__, std::to_string(column)); }
    void treeGridInternalReSortLow() override { note(__func__, ""); }
    void treeGridInternalExpandEffectiveColumn(unsigned column) override
    {
        note(__func__, std::to_string(column));
    }
    void treeGridInternalCollapseEffectiveColumn(unsigned column) override
    {
        note(__func__, std::to_string(column));
    }

private:
    void note(const char* operation, const std::string& arguments)
    {
        internalCalls.push_back(std::string(operation) + "(" + arguments + ")");
    }
};

// A shown 400 x 300 window whose content is a grid on model. Tests fill the model, call
// makeGrid and then drive the grid.
class cTreeGridWindowTest : public qvtest::cGtkTest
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
        releaseKeys();
        delete top;
        top = nullptr;
        grid = nullptr;
        cGtkTest::TearDown();
    }

    // The grid is the window's content; options may set flags before the first data
    // change. The window is shown and the data window painted.
    wxTreeGridImpl& makeGrid(const std::function<void(wxTreeGridImpl&)>& options = {})
    {
        grid = new cRecordingGrid(top, model, 0, 0, windowWidth, windowHeight);
        top->setContents("tree grid", grid);
        if (options)
            options(*grid);
        grid->dataChanged(false, true);
        showWindow();
        settle();
        return *grid;
    }
    // Nothing here needs the keyboard focus: xdotool focuses the window itself, and the
    // grid reads Shift and Ctrl from the display.
    void showWindow()
    {
        gtk_widget_show_all(top->getGtkWidget());
        EXPECT_TRUE(qvtest::runMainLoopUntil(
            [this] { return grid == nullptr || grid->getDataWindow()->checkWidgetIsShown(); }));
        qvtest::drainMainLoop();
    }
    // "xdotool windowfocus --sync <window> <arguments>", run to its end.
    bool xdotool(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> words = {
            "windowfocus", "--sync", qvtest::xWindowId(gtk_widget_get_window(top->getGtkWidget()))};
        words.insert(words.end(), arguments.begin(), arguments.end());
        return qvtest::runXdotool(words);
    }
    wxTreeGridDataWindowImpl& data() { return *grid->getDataWindow(); }
    wxTreeGridColHeader& colHeader() { return *grid->getColHeader(); }
    wxTreeGridRowHeader& rowHeader() { return *grid->getRowHeader(); }
    // The screen position of a point of a widget's window.
    static void screenPoint(gtkQvWidget& widget, int x, int y, int& screenX, int& screenY)
    {
        int originX = 0;
        int originY = 0;
        gdk_window_get_origin(widget.getDrawableWindow(), &originX, &originY);
        screenX = originX + x;
        screenY = originY + y;
    }
    // Paints the data window and the headers now and lets every event on its way happen.
    void settle()
    {
        qvtest::drainMainLoop();
        for (gtkQvWidget* window : {static_cast<gtkQvWidget*>(grid->getDataWindow()),
                                    static_cast<gtkQvWidget*>(grid->getColHeader()),
                                    static_cast<gtkQvWidget*>(grid->getRowHeader())}) {
            if (window->checkWidgetIsShown()) {
                window->flagRedrawRequired = true;
                window->on_display();
            }
        }
        qvtest::drainMainLoop();
    }
    // Content coordinates of a point inside the cell (effective row, effective column).
    void cellPoint(unsigned row, unsigned column, int& x, int& y, int dx = 30)
    {
        grid->computeEffectiveColXStartPositions();
        x = static_cast<int>(grid->colXStart[column]) + dx;
        y = static_cast<int>(row) * grid->rowHeight + grid->rowHeight / 2;
    }
    // Window coordinates of the same point.
    void cellWindowPoint(unsigned row, unsigned column, int& x, int& y, int dx = 30)
    {
        cellPoint(row, column, x, y, dx);
        int viewX = 0;
        int viewY = 0;
        data().getWidgetViewStart(viewX, viewY);
        x -= viewX;
        y -= viewY;
    }
    // Synthetic press and release of the left button on a cell (window coordinates).
    void clickCell(unsigned row, unsigned column, int button = 1)
    {
        int x = 0;
        int y = 0;
        cellWindowPoint(row, column, x, y);
        clickAt(x, y, button);
    }
    void clickAt(int x, int y, int button = 1)
    {
        qvtest::sendButton(data(), GDK_BUTTON_PRESS, button, x, y);
        qvtest::sendButton(data(), GDK_BUTTON_RELEASE, button, x, y);
    }
    // Holds a modifier on the display (the grid reads Shift and Ctrl from it) until
    // releaseKeys or the end of the test.
    void holdKey(const std::string& key)
    {
        ASSERT_TRUE(xdotool({"keydown", key}));
        heldKeys.push_back(key);
        ASSERT_TRUE(qvtest::runMainLoopUntil(
            [&] { return key == "shift" ? data().checkShiftIsDown() : data().checkCtrlIsDown(); }));
    }
    void releaseKeys()
    {
        for (const std::string& key : heldKeys) {
            xdotool({"keyup", key});
            qvtest::runMainLoopUntil([&] {
                return key == "shift" ? !grid || !data().checkShiftIsDown()
                                      : !grid || !data().checkCtrlIsDown();
            });
        }
        heldKeys.clear();
    }
    // The calls of the named operations since the last clearCalls, in order.
    std::vector<std::string> callsOf(const std::vector<std::string>& operations) const
    {
        std::vector<std::string> found;
        for (const cModelCall& call : model.calls)
            for (const std::string& operation : operations)
                if (call.operation == operation)
                    found.push_back(call.text());
        return found;
    }
    // The calls of the selection notifications since the last clearCalls.
    std::vector<std::string> selectionCalls() const
    {
        std::vector<std::string> found;
        for (const cModelCall& call : model.calls)
            if (call.operation.find("Selected") != std::string::npos ||
                call.operation.find("Deselected") != std::string::npos)
                found.push_back(call.text());
        return found;
    }

    static constexpr int windowWidth = 400;
    static constexpr int windowHeight = 300;
    cRecordingModel model;
    gtkQvTopWidget* top = nullptr;
    cRecordingGrid* grid = nullptr;
    std::vector<std::string> heldKeys;
};

// A table of rows x columns whose cells read "r<row>c<column>".
inline std::vector<std::vector<std::string>> numberedCells(unsigned rows, unsigned columns)
{
    std::vector<std::vector<std::string>> cells(rows);
    for (unsigned r = 0; r < rows; ++r)
        for (unsigned c = 0; c < columns; ++c)
            cells[r].push_back("r" + std::to_string(r) + "c" + std::to_string(c));
    return cells;
}

}  // namespace qvTreeGridTest
