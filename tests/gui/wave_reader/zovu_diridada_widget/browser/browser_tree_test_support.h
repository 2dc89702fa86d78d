// Shared pieces of the browser tree tests: a shown window with the tree over a container
// filled through the reader front end, sections made in memory, and a check of the tree's
// row and expander invariants.
#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "gui/wave_reader/zovu_diridada_widget/browser/zovu_diridada_browser_tree_grid.h"
#include "gui/wave_reader/zovu_diridada_widget/commands/zovu_diridada_action.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_configuration.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_widget_virtual.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "gui/widgets/tree_grid/tree_grid_data_window.h"
#include "support/gtk/gtk_test.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/readers/curve_plot_parser.h"

namespace qvBrowserTreeTest
{

// The side panel's place: receives nothing the tests look at.
class cBrowserTestReceiver : public wxZovuDiridadaWidgetVirtual
{
public:
    using wxZovuDiridadaWidgetVirtualMinimum::zovuDiridadaVirtualCallBackAction;
    void zovuDiridadaVirtualCallBackAction(wxZovuDiridadaAction&) override { ++actions; }
    unsigned actions = 0;
};

// "" when the rows and expanders agree: every expander heads its first row, lies over the
// rows of its subtree, has the level of its nesting and links to the siblings of its parent;
// every row that names an expander is its first row. Otherwise the first fault found.
inline std::string checkBrowserTreeInvariants(const wxZovuDiridadaBrowserTreeGrid& tree)
{
    const auto& rows = tree.getRows();
    const auto& list = tree.expanders;
    std::ostringstream fault;
    std::vector<unsigned> open;  // enclosing expanders
    std::vector<int> parentOf(list.size(), -1);
    for (unsigned e = 0; e < list.size(); ++e) {
        const wxTreeGridExpander& record = list[e];
        if (record.totalPermutedRow >= rows.size()) {
            fault << "expander " << e << " starts behind the rows";
            return fault.str();
        }
        if (rows[record.totalPermutedRow].mExpanderIndex != static_cast<int>(e)) {
            fault << "row " << record.totalPermutedRow << " does not name expander " << e;
            return fault.str();
        }
        if (record.nbRows < 2 || record.totalPermutedRow + record.nbRows > rows.size()) {
            fault << "expander " << e << " has " << record.nbRows << " rows";
            return fault.str();
        }
        if (e > 0 && list[e - 1].totalPermutedRow >= record.totalPermutedRow) {
            fault << "expander " << e << " is out of row order";
            return fault.str();
        }
        while (!open.empty() && record.totalPermutedRow >=
                                    list[open.back()].totalPermutedRow + list[open.back()].nbRows) {
            open.pop_back();
        }
        if (!open.empty() && record.totalPermutedRow + record.nbRows >
                                 list[open.back()].totalPermutedRow + list[open.back()].nbRows) {
            fault << "expander " << e << " reaches out of its parent";
            return fault.str();
        }
        if (record.level != open.size()) {
            fault << "expander " << e << " has level " << record.level << ", nesting "
                  << open.size();
            return fault.str();
        }
        parentOf[e] = open.empty() ? -1 : static_cast<int>(open.back());
        open.push_back(e);
    }
    for (unsigned e = 0; e < list.size(); ++e) {
        unsigned next = e + 1;
        while (next < list.size() && parentOf[next] != parentOf[e]) {
            ++next;
        }
        // Siblings follow each other only when nothing of the parent's ends between them.
        const bool hasNext = next < list.size();
        const unsigned linked = list[e].nextIdentical;
        if (hasNext ? linked != next : linked > e) {
            fault << "expander " << e << " links to " << linked << " as next sibling";
            return fault.str();
        }
        if (hasNext && list[next].previousIdentical != e) {
            fault << "expander " << next << " links back to " << list[next].previousIdentical;
            return fault.str();
        }
    }
    for (unsigned r = 0; r < rows.size(); ++r) {
        const int e = rows[r].mExpanderIndex;
        if (e >= 0 && (static_cast<size_t>(e) >= list.size() ||
                       list[static_cast<unsigned>(e)].totalPermutedRow != r)) {
            fault << "row " << r << " names expander " << e;
            return fault.str();
        }
    }
    return {};
}

// A 400 x 600 window with the tree over an empty container and default settings.
class cBrowserTreeWindowTest : public qvtest::cGtkTest
{
protected:
    void SetUp() override
    {
        cGtkTest::SetUp();
        if (HasFatalFailure())
            return;
        top = new gtkQvTopWidget(*root, nullptr, 400, 600);
        makeTree();
    }
    void TearDown() override
    {
        tree = nullptr;
        delete top;
        top = nullptr;
        cGtkTest::TearDown();
    }

    void makeTree()
    {
        tree = new wxZovuDiridadaBrowserTreeGrid(top, configuration, receiver, container);
        top->setContents("browser", tree);
    }

    void show()
    {
        gtk_widget_show_all(top->getGtkWidget());
        EXPECT_TRUE(
            qvtest::runMainLoopUntil([&] { return tree->getDataWindow()->checkWidgetIsShown(); }));
        qvtest::drainMainLoop();
    }

    // Reads a fixture of tests/data/nutmeg through the reader front end, sweep matrices on;
    // with hierarchy the container builds the sections' curve hierarchies.
    void open(const std::string& name, bool hierarchy = false)
    {
        qv3::cCurvePlotParser parser;
        parser.setFlagParseSweepMatrices(true);
        const unsigned before = container.getNumberOfDataSections();
        ASSERT_EQ(parser.parse(container, std::string(QV_TEST_DATA_DIR) + "/nutmeg/" + name,
                               qv3::curvePlotParser::parser_nutmeg),
                  qv3::returnCode::ok);
        if (hierarchy)
            container.createCurveHierarchy(before, 0, false);
    }

    // A section of the file record path with one sweep variable "time" and the curves.
    qv3::cCurvePlotDataSection& addSection(const std::string& path,
                                           const std::vector<std::string>& curves)
    {
        qv3::cCurvePlotDataSection& section = *container.addDataSection("", path);
        section.addSweepVariable(container.addType(), "time", 0);
        for (const std::string& curve : curves)
            section.addVariable(container.addType(), curve);
        return section;
    }

    std::string dump() const { return tree->dumpRows(); }

    wxZovuDiridadaConfiguration configuration;
    cBrowserTestReceiver receiver;
    qv3::cCurvePlotDataFile container;
    gtkQvTopWidget* top = nullptr;
    // Owned by the window.
    wxZovuDiridadaBrowserTreeGrid* tree = nullptr;
};

}  // namespace qvBrowserTreeTest
