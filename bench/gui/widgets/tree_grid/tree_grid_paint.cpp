// Tree grid: a full repaint of a 1280 x 1024 data window over 10^6 rows, and a repaint
// after one scroll step, at the top and at the end of the rows. Needs a display:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_tree_grid_paint
//
// Layouts: plain rows of 20 columns; 10^5 groups of 10 rows under automatic expanders in
// column 0; a tree of three levels built by the model in column 0 (blocks of 1000, 100 and
// 10 rows); plain rows of 200 columns; plain rows whose every text is too long for its
// column (drawn with "..."). Every expander is open; the texts are numbers of 10
// characters, as long at the end as at the top.
// The counter calls_per_cell is the number of model calls a repaint makes per painted
// cell (a cell is one treeGridVirtualGetValue).
// Targets: every repaint under 16 ms, the end within 1.2x of the top.
//
// With the headers: a scroll step that repaints the data window and both headers (plain rows,
// at the top and at the end), under 16 ms; a Shift press on the row header that selects all
// 10^6 rows from an anchor on the first, each reported to a model that does nothing with
// it, under 100 ms.
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <memory>
#include <string>

#include "gui_bench_support.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "gui/widgets/tree_grid/tree_grid_col_header.h"
#include "gui/widgets/tree_grid/tree_grid_data_window.h"
#include "gui/widgets/tree_grid/tree_grid_impl.h"
#include "gui/widgets/tree_grid/tree_grid_row_header.h"

namespace
{

constexpr unsigned rowCount = 1000000;
constexpr int dataWidth = 1280;
constexpr int dataHeight = 1024;

enum layout_type : int
{
    layout_plain = 0,
    layout_automatic = 1,
    layout_multi_level = 2,
    layout_wide = 3,
    layout_truncated = 4,
};

// Texts made from the cell's place; every call the grid makes while painting is counted.
class cPaintModel : public wxTreeGridVirtual
{
public:
    cPaintModel(unsigned columnCount, bool longTexts) : columns(columnCount), longTexts(longTexts)
    {}

    unsigned treeGridVirtualGetNumberOfColumns() const override { return columns; }
    unsigned treeGridVirtualGetNumberOfRows() const override { return rowCount; }
    qv3::cQvString treeGridVirtualGetColHeaderLabel(unsigned column) const override
    {
        return "Column " + std::to_string(column);
    }
    qv3::cQvString treeGridVirtualGetRowHeaderLabel(unsigned) override { return {}; }
    qv3::cQvString treeGridVirtualGetValue(unsigned column, unsigned row) override
    {
        ++calls;
        ++cells;
        // As long at the end as at the top, so that only the grid's work differs.
        char text[64];
        std::snprintf(text, sizeof text,
                      longTexts ? "%07u.%03u volts, too long for the column" : "%07u.%02u", row,
                      column);
        return text;
    }
    bool treeGridVirtualGetDefaultExpanded() const override { return true; }
    bool treeGridVirtualGetGridUsesExpanders() const override { return false; }
    void treeGridVirtualElementSelected(unsigned, unsigned, bool) override {}
    void treeGridVirtualElementDeselected(unsigned, unsigned, bool) override {}
    void treeGridVirtualRowSelected(unsigned, bool) override {}
    void treeGridVirtualRowDeselected(unsigned, bool) override {}

    bool treeGridVirtualIsEnabled(unsigned, unsigned) override
    {
        ++calls;
        return true;
    }
    bool treeGridVirtualGetCellColours(unsigned, unsigned, bool, unsigned&, unsigned&) override
    {
        ++calls;
        return false;
    }
    gtkQvBitmap* treeGridVirtualGetBitmap(unsigned, unsigned) override
    {
        ++calls;
        return nullptr;
    }
    bool treeGridVirtualGetFont(unsigned, unsigned, qvSystemSettings::font_type&,
                                qv3::cQvString&) override
    {
        ++calls;
        return false;
    }
    treeGridVirtual::data_type treeGridVirtualGetCellDataType(unsigned, unsigned) override
    {
        ++calls;
        return treeGridVirtual::data_text;
    }
    bool treeGridVirtualGetBooleanValue(unsigned, unsigned) override
    {
        ++calls;
        return false;
    }
    gtkQvBitmap* treeGridVirtualGetExpanderBitmap(unsigned) override
    {
        ++calls;
        return nullptr;
    }

    unsigned columns;
    bool longTexts;
    uint64_t calls = 0;
    uint64_t cells = 0;
};

// Expanders of column 0 as a tree: blocks of `sizes[level]` rows from `first`, each split
// into blocks of the next size; appended in pre-order with their sibling links.
void addTree(wxTreeGridImpl& grid, unsigned first, unsigned end, const std::vector<unsigned>& sizes,
             unsigned level)
{
    if (level >= sizes.size()) {
        return;
    }
    unsigned previous = 0;
    bool firstSibling = true;
    for (unsigned start = first; start < end; start += sizes[level]) {
        const unsigned index = grid.getNumberOfExpanders();
        wxTreeGridExpander record;
        record.totalPermutedRow = start;
        record.nbRows = std::min(sizes[level], end - start);
        record.level = level;
        record.expanded = true;
        record.previousIdentical = firstSibling ? index : previous;
        record.nextIdentical = index;
        if (!firstSibling) {
            grid.expander(previous).nextIdentical = index;
        }
        grid.addExpander(record);
        // Only the first row of a block carries its glyph: the nested blocks start after it.
        addTree(grid, start + 1, start + record.nbRows, sizes, level + 1);
        previous = index;
        firstSibling = false;
    }
}

struct cSetup
{
    std::unique_ptr<gtkApplicationRoot> root;
    gtkQvTopWidget* top = nullptr;
    std::unique_ptr<cPaintModel> model;
    wxTreeGridImpl* grid = nullptr;

    ~cSetup()
    {
        delete top;
        while (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
        model.reset();
        root.reset();
    }
    wxTreeGridDataWindowImpl& data() { return *grid->getDataWindow(); }
    void paint()
    {
        data().flagRedrawRequired = true;
        data().on_display();
        gdk_flush();
    }
    // The data window and both headers, as a scroll step repaints them.
    void paintWithHeaders()
    {
        for (gtkQvWidget* window : {static_cast<gtkQvWidget*>(grid->getDataWindow()),
                                    static_cast<gtkQvWidget*>(grid->getColHeader()),
                                    static_cast<gtkQvWidget*>(grid->getRowHeader())}) {
            window->flagRedrawRequired = true;
            window->on_display();
        }
        gdk_flush();
    }
};

std::unique_ptr<cSetup> makeSetup(int layout)
{
    auto setup = std::make_unique<cSetup>();
    setup->root = std::make_unique<gtkApplicationRoot>();
    setup->model =
        std::make_unique<cPaintModel>(layout == layout_wide ? 200 : 20, layout == layout_truncated);
    const int width = dataWidth + 70;
    const int height = dataHeight + 30;
    setup->top = new gtkQvTopWidget(*setup->root, nullptr, width, height);
    auto* grid = new wxTreeGridImpl(setup->top, *setup->model, 0, 0, width, height);
    setup->top->setContents("paint", grid);
    setup->grid = grid;
    grid->dataChanged(layout == layout_automatic, false);
    if (layout == layout_automatic) {
        addTree(*grid, 0, rowCount, {10}, 0);
        grid->automaticExpanders = true;
    } else if (layout == layout_multi_level) {
        addTree(*grid, 0, rowCount, {1000, 100, 10}, 0);
        grid->multiLevelMode = true;
    }
    grid->effectiveRowCount = rowCount;
    grid->clearVisibleToTotalPermutedRowIndexMap();
    grid->resizeWindows();
    grid->updateScrollbars();
    gtk_widget_show_all(setup->top->getGtkWidget());
    while (!setup->data().checkWidgetIsShown() || gtk_events_pending())
        gtk_main_iteration_do(TRUE);
    return setup;
}

void scrollToEnd(cSetup& setup, bool end)
{
    setup.grid->scrollPage(end ? 100000 : -100000);
    setup.paint();
}

void BM_Repaint(benchmark::State& state)
{
    auto setup = makeSetup(static_cast<int>(state.range(0)));
    const bool end = state.range(1) != 0;
    scrollToEnd(*setup, end);
    setup->model->calls = 0;
    setup->model->cells = 0;
    for (auto _ : state) {
        setup->paint();
    }
    state.counters["calls_per_cell"] =
        static_cast<double>(setup->model->calls) /
        static_cast<double>(std::max<uint64_t>(setup->model->cells, 1));
    state.counters["cells"] = static_cast<double>(setup->model->cells) /
                              static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}

void BM_ScrollStep(benchmark::State& state)
{
    auto setup = makeSetup(static_cast<int>(state.range(0)));
    const bool end = state.range(1) != 0;
    scrollToEnd(*setup, end);
    // Alternately one step towards the middle and back.
    int direction = end ? -1 : 1;
    for (auto _ : state) {
        setup->grid->scroll(0, direction);
        setup->paint();
        direction = -direction;
    }
}

void BM_ScrollStepWithHeaders(benchmark::State& state)
{
    auto setup = makeSetup(layout_plain);
    const bool end = state.range(0) != 0;
    scrollToEnd(*setup, end);
    setup->paintWithHeaders();
    int direction = end ? -1 : 1;
    for (auto _ : state) {
        setup->grid->scroll(0, direction);
        setup->paintWithHeaders();
        direction = -direction;
    }
}

void BM_HeaderShiftRange(benchmark::State& state)
{
    auto setup = makeSetup(layout_plain);
    wxTreeGridRowHeader& header = *setup->grid->getRowHeader();
    for (auto _ : state) {
        state.PauseTiming();
        setup->grid->clearSelection();
        header.processRowSelection(0, false, false);
        state.ResumeTiming();
        header.processRowSelection(rowCount - 1, true, false);
    }
    state.counters["selected"] = setup->grid->countSelectedRows();
}

void layouts(benchmark::internal::Benchmark* bench)
{
    for (int layout :
         {layout_plain, layout_automatic, layout_multi_level, layout_wide, layout_truncated}) {
        for (int end : {0, 1}) {
            bench->Args({layout, end});
        }
    }
    bench->ArgNames({"layout", "end"})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Repaint)->Apply(layouts);
BENCHMARK(BM_ScrollStep)->Apply(layouts);
BENCHMARK(BM_ScrollStepWithHeaders)->Arg(0)->Arg(1)->ArgName("end")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeaderShiftRange)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return benchSupport::runOnDisplay(argc, argv);
}
