// Property grid on the screen, driven from outside with xdotool: a click toggles a flag, a
// greyed row ignores it and is painted in the disabled colour, a typed number reaches its
// variable on Return, and a subclass owning its variables goes away with an editor open.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_edited_text.h"
#include "support/gtk/screen_shot.h"
#include "tree_grid_properties_test_support.h"

namespace tree_grid_properties_screen_test
{

namespace
{

using qvTreeGridTest::cPropertiesWindowTest;

class TreeGridPropertiesScreen : public cPropertiesWindowTest
{
protected:
    // Pixels of exactly the colour (alpha ignored) in the name cell of a displayed row, as
    // the X server shows them.
    int namePixels(unsigned displayedRow, unsigned colour)
    {
        int x = 0;
        int y = 0;
        cellWindowPoint(displayedRow, 0, 0, x, y);
        const int top = y - grid->rowHeight / 2 + 1;
        const qvtest::cScreenShot shot(data().getDrawableWindow());
        int found = 0;
        for (int j = top; j < top + grid->rowHeight - 2; ++j)
            for (int i = x + 1; i < x + grid->colWidths[0] - 1; ++i)
                found += shot.pixel(i, j) == (colour & 0xFFFFFF) ? 1 : 0;
        return found;
    }
};

// A click on the check box of an enabled flag toggles its variable and reports one change;
// the same click on a greyed flag does nothing. The greyed row's name is drawn in the
// disabled text colour, the enabled row's in the text colour.
TEST_F(TreeGridPropertiesScreen, ClickTogglesAndGreyedRowsIgnoreIt)
{
    bool enabled = false;
    bool greyed = false;
    grid->addRefProperty("WWWWWW Enabled", enabled, true);
    grid->addRefProperty("WWWWWW Greyed", greyed, false);
    grid->finishedAddingProperties();
    showAndFocus();

    ASSERT_TRUE(clickCell(0, 1, grid->textMargin + 6));
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return enabled; }));
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_EQ(callBack.calls, (std::vector<std::string>{"changed"}));

    ASSERT_TRUE(clickCell(1, 1, grid->textMargin + 6));
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_FALSE(greyed);
    EXPECT_EQ(callBack.changes(), 1u);

    settle();
    const unsigned text = grid->textColour & 0xFFFFFF;
    const unsigned disabled = grid->disabledTextColour & 0xFFFFFF;
    ASSERT_NE(text, disabled);
    EXPECT_GT(namePixels(0, text), 0);
    EXPECT_EQ(namePixels(0, disabled), 0);
    EXPECT_GT(namePixels(1, disabled), 0);
    EXPECT_EQ(namePixels(1, text), 0);
}

// A number typed into the in-place editor of an unsigned row reaches the variable on
// Return, with one change reported; text that is no such number leaves it.
TEST_F(TreeGridPropertiesScreen, TypedNumberReachesVariableOnReturn)
{
    uint32_t interval = 7;
    grid->addPropertyWithExpander("Behavior", "");
    grid->addRefProperty("Update timer interval [ms]", interval, true);
    grid->finishedExpander();
    grid->finishedAddingProperties();
    showAndFocus();

    ASSERT_TRUE(clickCell(1, 1, 30));
    ASSERT_TRUE(qvtest::runMainLoopUntil([this] { return data().checkEditorIsOpen(); }));
    ASSERT_TRUE(xdotool({"key", "End", "BackSpace", "type", "--delay", "20", "1500"}));
    ASSERT_TRUE(
        qvtest::runMainLoopUntil([this] { return data().getEditWidget()->text() == "1500"; }));
    EXPECT_EQ(interval, 7u);
    ASSERT_TRUE(xdotool({"key", "Return"}));
    ASSERT_TRUE(qvtest::runMainLoopUntil([this] { return !data().checkEditorIsOpen(); }));
    EXPECT_EQ(interval, 1500u);
    EXPECT_EQ(callBack.calls, (std::vector<std::string>{"changed"}));

    ASSERT_TRUE(clickCell(1, 1, 110));
    ASSERT_TRUE(qvtest::runMainLoopUntil([this] { return data().checkEditorIsOpen(); }));
    ASSERT_TRUE(xdotool({"type", "--delay", "20", "x"}));
    ASSERT_TRUE(xdotool({"key", "Return"}));
    ASSERT_TRUE(qvtest::runMainLoopUntil([this] { return !data().checkEditorIsOpen(); }));
    EXPECT_EQ(interval, 1500u);
    EXPECT_EQ(callBack.changes(), 1u);
}

// A settings page: a property grid that is its own call-back and owns the variables and
// choices its rows are bound to; it counts its changes in a counter that outlives it.
class cOwningGrid : public wxTreeGridProperties, public wxTreeGridPropertiesVirtual
{
public:
    cOwningGrid(gtkQvWidget* parent, wxTreeGridPropertiesConfiguration& settings, unsigned& changes)
        : wxTreeGridProperties(parent, settings, *this), changes(changes)
    {
        text = std::make_unique<std::string>("owned text");
        real = std::make_unique<double>(0.5);
        choice = std::make_unique<unsigned>(1);
        choices =
            std::make_unique<std::vector<std::string>>(std::vector<std::string>{"first", "second"});
        addPropertyWithExpander("Owned", "");
        addRefProperty("Text", *text, true);
        addRefProperty("Real", *real, true);
        addEnumProperty("Choice", *choice, *choices, true);
        finishedExpander();
        finishedAddingProperties();
    }
    void treeGridPropertiesVirtualElementActivated(const std::string&) override {}
    void treeGridPropertiesVirtualContextMenu(std::string) override {}
    void treeGridPropertiesVirtualValueHasChanged() override { ++changes; }
    // Reports the editor's opening and closing as a subclass of a viewer page does.
    void treeGridVirtualTextEditorShown(bool shown) override { editorShown = shown; }

    bool editorShown = false;

private:
    unsigned& changes;
    // On the heap, so that a read after the subclass went is seen by the address sanitizer.
    std::unique_ptr<std::string> text;
    std::unique_ptr<double> real;
    std::unique_ptr<unsigned> choice;
    std::unique_ptr<std::vector<std::string>> choices;
};

// The subclass goes while its text editor is open with changed text: nothing is stored or
// reported, and neither the grid's destructor nor anything after it reads the variables
// (run this once in the QV_SANITIZE build).
TEST_F(TreeGridPropertiesScreen, SubclassDestroyedWithEditorOpen)
{
    delete grid;
    unsigned changes = 0;
    auto* owning = new cOwningGrid(top, settings, changes);
    setGrid(owning);
    showAndFocus();

    ASSERT_TRUE(clickCell(1, 1, 30));
    ASSERT_TRUE(qvtest::runMainLoopUntil([this] { return data().checkEditorIsOpen(); }));
    ASSERT_TRUE(owning->editorShown);
    ASSERT_TRUE(xdotool({"type", "--delay", "20", "typed"}));
    ASSERT_TRUE(qvtest::runMainLoopUntil(
        [this] { return data().getEditWidget()->text() != "owned text"; }));

    delete owning;
    setGrid(nullptr);
    EXPECT_TRUE(qvtest::drainMainLoop());
    EXPECT_EQ(changes, 0u);

    // clear() drops an open editor the same way.
    unsigned kept = 0;
    auto* again = new cOwningGrid(top, settings, kept);
    setGrid(again);
    showAndFocus();
    ASSERT_TRUE(clickCell(2, 1, 30));
    ASSERT_TRUE(qvtest::runMainLoopUntil([this] { return data().checkEditorIsOpen(); }));
    ASSERT_TRUE(xdotool({"type", "--delay", "20", "9"}));
    again->clear();
    EXPECT_FALSE(data().checkEditorIsOpen());
    EXPECT_FALSE(again->editorShown);
    EXPECT_TRUE(qvtest::drainMainLoop());
    EXPECT_EQ(kept, 0u);
    EXPECT_EQ(again->treeGridVirtualGetNumberOfRows(), 0u);
}

}  // namespace

}  // namespace tree_grid_properties_screen_test
