// The tree grid's model interface: the answers of a model that implements only the pure
// operations, and the recording model the grid tests share.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "gui/widgets/base_widget/text_and_menus/qv_menu_entry.h"
#include "gui/widgets/tree_grid/tree_grid_virtual.h"
#include "recording_tree_grid_model.h"

namespace tree_grid_virtual_test
{

namespace
{

// Implements the eleven pure operations and nothing else.
class cPureModel : public wxTreeGridVirtual
{
public:
    unsigned treeGridVirtualGetNumberOfColumns() const override { return 2; }
    unsigned treeGridVirtualGetNumberOfRows() const override { return 3; }
    qv3::cQvString treeGridVirtualGetColHeaderLabel(unsigned) const override { return "c"; }
    qv3::cQvString treeGridVirtualGetRowHeaderLabel(unsigned) override { return "r"; }
    qv3::cQvString treeGridVirtualGetValue(unsigned, unsigned) override { return "v"; }
    bool treeGridVirtualGetDefaultExpanded() const override { return false; }
    bool treeGridVirtualGetGridUsesExpanders() const override { return false; }
    void treeGridVirtualElementSelected(unsigned, unsigned, bool) override {}
    void treeGridVirtualElementDeselected(unsigned, unsigned, bool) override {}
    void treeGridVirtualRowSelected(unsigned, bool) override {}
    void treeGridVirtualRowDeselected(unsigned, bool) override {}
};

// Calls every operation of the interface once, through the interface.
void callEveryOperation(wxTreeGridVirtual& model)
{
    int width = 0;
    bool a = false;
    bool b = false;
    bool c = false;
    unsigned count = 0;
    unsigned stride = 0;
    unsigned order = 0;
    unsigned text = 0;
    unsigned background = 0;
    std::vector<double> vector;
    std::vector<qv3::cQvString> texts;
    std::vector<bool> enabled;
    qv3::cQvString edited = "e";
    qvSystemSettings::font_type font{};
    qv3::cQvString description;
    qv3::cQvMenuEntry menu;
    model.treeGridVirtualGetNumberOfColumns();
    model.treeGridVirtualGetNumberOfRows();
    model.treeGridVirtualGetColHeaderLabel(0);
    model.treeGridVirtualGetRowHeaderLabel(0);
    model.treeGridVirtualGetRowHeaderLabelOffset(0);
    model.treeGridVirtualGetValue(0, 0);
    model.treeGridVirtualGetFixedColWidth(0, width);
    model.treeGridVirtualGetValueForColWidthComputation(0);
    model.treeGridVirtualGetDoubleValue(0, 0);
    model.treeGridVirtualGetBooleanValue(0, 0);
    model.treeGridVirtualGetDoubleVectorValue(0, 0, vector);
    model.treeGridVirtualGetDefaultExpanded();
    model.treeGridVirtualGetGridUsesExpanders();
    model.treeGridVirtualShowReportParameters();
    model.treeGridVirtualElementSelected(0, 0, true);
    model.treeGridVirtualElementDeselected(0, 0, true);
    model.treeGridVirtualRowSelected(0, true);
    model.treeGridVirtualRowDeselected(0, true);
    model.treeGridVirtualColSelected(0, true);
    model.treeGridVirtualColDeselected(0, true);
    model.treeGridVirtualRowHeaderSelected(0, true);
    model.treeGridVirtualRowHeaderDeselected(0, true);
    model.treeGridVirtualElementActivated(0, 0);
    model.treeGridVirtualElementClicked(0, 0);
    model.treeGridVirtualColHeaderActivated(0);
    model.treeGridVirtualRowHeaderActivated(0);
    model.treeGridVirtualReportSelected();
    model.treeGridVirtualColumnsWereResized();
    model.treeGridVirtualRowHeaderWasResized(0);
    model.treeGridVirtualColumnsWereResizedByUser();
    model.treeGridVirtualGetToolTip(0, 0);
    model.treeGridVirtualContextMenu(0, 0, 0);
    model.treeGridVirtualCheckExpanderCanBeSorted(0);
    model.treeGridVirtualCheckFirstExpanderCanBeSortedHigh();
    model.treeGridVirtualGetColType(0);
    model.treeGridVirtualGetCellDataType(0, 0);
    model.treeGridVirtualGetBitmap(0, 0);
    model.treeGridVirtualGetRowHeaderBitmap(0);
    model.treeGridVirtualGetExpanderBitmap(0);
    model.treeGridVirtualIsEnabled(0, 0);
    model.treeGridVirtualGetColHeaderToolTip(0);
    model.treeGridVirtualGetRowHeaderToolTip(0);
    model.treeGridVirtualCheckColCanBeRemoved(0);
    model.treeGridVirtualColHasBeenRemoved(0);
    model.treeGridVirtualAppendMenuItemsToColMenu(0, menu, 3130);
    model.treeGridVirtualAppendMenuItemsToRowMenu(0, menu, 3130);
    model.treeGridVirtualExecuteColMenuAction(0, 0);
    model.treeGridVirtualExecuteRowMenuAction(0, 0);
    model.treeGridVirtualPopupMenuShown(true);
    model.treeGridVirtualCheckIfColCanBeMoved(0, 0, a, b);
    model.treeGridVirtualCheckIfRowCanBeMoved(0, a, b);
    model.treeGridVirtualMouseActivityDetected();
    model.treeGridVirtualCheckColCanBeSorted(0, a, b, c);
    model.treeGridVirtualPrepareColumnSorting(0, true);
    model.treeGridVirtualRowAndColWereInverted();
    model.treeGridVirtualCheckIfSimplifiedSortingIsPossible(0, count, stride, order);
    model.treeGridVirtualGetFloatingPointPrecision();
    model.treeGridVirtualCheckIfColumnAcceptsFilters(0);
    model.treeGridVirtualIsEditable(0, 0);
    model.treeGridVirtualToggleBooleanValue(0, 0);
    model.treeGridVirtualSetStringValue(0, 0, "s");
    model.treeGridVirtualGetIntegerValue(0, 0);
    model.treeGridVirtualSetIntegerValue(0, 0, 1);
    model.treeGridVirtualGetEnumValues(0, 0, texts, enabled);
    model.treeGridVirtualTextEditorShown(true);
    model.treeGridVirtualEditValueString(0, 0, edited);
    model.treeGridVirtualColumnIsDragged(0, false);
    model.treeGridVirtualColumnIsDraggedRightButton(0, false);
    model.treeGridVirtualCellIsDragged(0, 0, false);
    model.treeGridVirtualCellIsDraggedRightButton(0, 0, false);
    model.treeGridVirtualRowIsDragged(0, false);
    model.treeGridVirtualDragIsComplete();
    model.treeGridVirtualExpanding(0, true);
    model.treeGridVirtualGetFindReplaceConfData();
    model.treeGridVirtualGetCellColours(0, 0, false, text, background);
    model.treeGridVirtualGetFont(0, 0, font, description);
}

}  // namespace

// A model of the pure operations alone is a read-only text grid: nothing editable,
// removable or filtered, all three sort choices on every column, no bitmap, tool tip,
// colour or font of its own, and the outputs of the optional queries left untouched.
TEST(TreeGridVirtualTest, PureModelIsAReadOnlyTextGrid)
{
    cPureModel model;
    EXPECT_FALSE(model.treeGridVirtualIsEditable(0, 0));
    EXPECT_FALSE(model.treeGridVirtualCheckColCanBeRemoved(0));
    EXPECT_FALSE(model.treeGridVirtualCheckIfColumnAcceptsFilters(0));
    EXPECT_EQ(model.treeGridVirtualGetColType(1), treeGridVirtual::data_text);
    EXPECT_EQ(model.treeGridVirtualGetCellDataType(1, 2), treeGridVirtual::data_text);
    EXPECT_EQ(model.treeGridVirtualGetBitmap(0, 0), nullptr);
    EXPECT_EQ(model.treeGridVirtualGetExpanderBitmap(1), nullptr);
    EXPECT_TRUE(model.treeGridVirtualGetToolTip(0, 0).empty());
    EXPECT_TRUE(model.treeGridVirtualIsEnabled(0, 0));
    EXPECT_EQ(model.treeGridVirtualGetFloatingPointPrecision(), 5);
    EXPECT_TRUE(model.treeGridVirtualExpanding(0, false));
    EXPECT_EQ(model.treeGridVirtualGetIntegerValue(0, 0), 0);
    EXPECT_EQ(model.treeGridVirtualGetFindReplaceConfData(), nullptr);

    bool ascending = false;
    bool descending = false;
    bool unsorted = false;
    EXPECT_TRUE(model.treeGridVirtualCheckColCanBeSorted(0, ascending, descending, unsorted));
    EXPECT_TRUE(ascending && descending && unsorted);

    bool towardsStart = false;
    bool towardsEnd = true;
    EXPECT_TRUE(model.treeGridVirtualCheckIfColCanBeMoved(0, 0, towardsStart, towardsEnd));
    EXPECT_FALSE(towardsStart);
    EXPECT_TRUE(towardsEnd);

    int width = 77;
    EXPECT_FALSE(model.treeGridVirtualGetFixedColWidth(0, width));
    EXPECT_EQ(width, 77);
    std::vector<double> vector{1.5};
    model.treeGridVirtualGetDoubleVectorValue(0, 0, vector);
    EXPECT_EQ(vector, std::vector<double>{1.5});
    std::vector<qv3::cQvString> texts;
    std::vector<bool> enabled;
    model.treeGridVirtualGetEnumValues(0, 0, texts, enabled);
    EXPECT_TRUE(texts.empty());
    qv3::cQvString edited = "keep";
    EXPECT_FALSE(model.treeGridVirtualEditValueString(0, 0, edited));
    EXPECT_EQ(edited, "keep");
    unsigned text = 1;
    unsigned background = 2;
    EXPECT_FALSE(model.treeGridVirtualGetCellColours(0, 0, true, text, background));
    EXPECT_EQ(text, 1u);
    EXPECT_EQ(background, 2u);
    unsigned count = 0;
    unsigned stride = 0;
    unsigned order = 0;
    EXPECT_FALSE(model.treeGridVirtualCheckIfSimplifiedSortingIsPossible(0, count, stride, order));
}

// The recording model overrides every operation: each of the 76 is recorded under its own
// name, in the order of the calls.
TEST(RecordingTreeGridModelTest, RecordsEveryOperation)
{
    qvTreeGridTest::cRecordingModel model;
    callEveryOperation(model);
    ASSERT_EQ(model.calls.size(), 76u);
    std::set<std::string> names;
    for (const qvTreeGridTest::cModelCall& call : model.calls) {
        EXPECT_EQ(call.operation.rfind("treeGridVirtual", 0), 0u) << call.operation;
        names.insert(call.operation);
    }
    EXPECT_EQ(names.size(), 76u);
    EXPECT_EQ(model.calls.front().operation, "treeGridVirtualGetNumberOfColumns");
    EXPECT_EQ(model.calls.back().operation, "treeGridVirtualGetFont");
    EXPECT_EQ(model.totalCount(), 76u);
}

// Arguments are recorded as text: unsigned -1 as its value, flags as words, texts quoted.
// Counting goes on without storing, and the hook sees each call.
TEST(RecordingTreeGridModelTest, RecordsArgumentsAndCounts)
{
    qvTreeGridTest::cRecordingModel model;
    model.setTable({"a", "b"}, {{"1", "x"}, {"2.5", "y"}});
    model.treeGridVirtualRowDeselected(~0u, true);
    model.treeGridVirtualContextMenu(2, 102, 100);
    model.treeGridVirtualSetStringValue(1, 0, "new");
    model.treeGridVirtualSetIntegerValue(0, 1, -7);
    EXPECT_EQ(model.callTexts(),
              (std::vector<std::string>{"treeGridVirtualRowDeselected(4294967295, true)",
                                        "treeGridVirtualContextMenu(2, 102, 100)",
                                        "treeGridVirtualSetStringValue(1, 0, \"new\")",
                                        "treeGridVirtualSetIntegerValue(0, 1, -7)"}));
    EXPECT_EQ(model.treeGridVirtualGetValue(1, 0), "new");
    EXPECT_EQ(model.treeGridVirtualGetIntegerValue(0, 1), -7);
    EXPECT_DOUBLE_EQ(model.treeGridVirtualGetDoubleValue(0, 1), 2.5);
    EXPECT_TRUE(std::isnan(model.treeGridVirtualGetDoubleValue(1, 1)));
    EXPECT_TRUE(model.treeGridVirtualGetBooleanValue(0, 0));
    model.treeGridVirtualToggleBooleanValue(0, 0);
    EXPECT_FALSE(model.treeGridVirtualGetBooleanValue(0, 0));
    EXPECT_EQ(model.argumentsOf("treeGridVirtualGetDoubleValue"),
              (std::vector<std::string>{"0, 1", "1, 1"}));

    std::vector<std::string> seen;
    model.onCall = [&seen](const qvTreeGridTest::cModelCall& call) { seen.push_back(call.text()); };
    model.storeCalls = false;
    model.clearCalls();
    model.treeGridVirtualGetValue(0, 0);
    model.treeGridVirtualGetValue(1, 1);
    EXPECT_TRUE(model.calls.empty());
    EXPECT_EQ(model.countOf("treeGridVirtualGetValue"), 2u);
    EXPECT_EQ(seen, (std::vector<std::string>{"treeGridVirtualGetValue(0, 0)",
                                              "treeGridVirtualGetValue(1, 1)"}));
}

}  // namespace tree_grid_virtual_test
