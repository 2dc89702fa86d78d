// The component's widget in a real window: keys edit at the caret and undo, a click on a
// fold head contracts the fold, and the margins show numbers, markers and fold boxes.
#include <gtest/gtest.h>

#include <gdk/gdkkeysyms.h>

#include "editor/component/gtk_qv_editor_view.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "support/gtk/gtk_input.h"
#include "support/gtk/gtk_test.h"
#include "support/gtk/screen_shot.h"

namespace gtk_qv_editor_view_test
{

namespace
{

using qvtest::runMainLoopUntil;

class EditorViewTest : public qvtest::cGtkTest
{
protected:
    void SetUp() override
    {
        cGtkTest::SetUp();
        if (HasFatalFailure())
            return;
        view = std::make_unique<gtkQvEditorView>();
        top = new gtkQvTopWidget(*root, nullptr, 400, 200);
        gtk_container_add(GTK_CONTAINER(top->getGtkWidget()), view->widget());
        gtk_widget_show_all(top->getGtkWidget());
        ASSERT_TRUE(runMainLoopUntil([&] {
            GdkWindow* window = gtk_widget_get_window(view->textArea());
            return window != nullptr && gdk_window_is_viewable(window);
        }));
        gtk_widget_grab_focus(view->textArea());
        qvtest::giveToplevelFocus(top->getGtkWidget());
    }
    void TearDown() override
    {
        if (top != nullptr) {
            gtk_container_remove(GTK_CONTAINER(top->getGtkWidget()), view->widget());
            delete top;
        }
        view.reset();
        cGtkTest::TearDown();
    }
    std::string text() { return view->document().textRange(0, view->document().length()); }

    std::unique_ptr<gtkQvEditorView> view;
    gtkQvTopWidget* top = nullptr;
};

// Characters, Return and BackSpace edit at the caret; a BackSpace after a two-byte
// character takes both bytes; Ctrl+Z undoes step by step (typed characters are one step),
// Ctrl+Y redoes.
TEST_F(EditorViewTest, KeysEditAtTheCaretAndUndo)
{
    view->document().setText("ab\ncd\n", 6);
    view->gotoPosition(1);
    GtkWidget* area = view->textArea();
    for (guint key : {GDK_x, GDK_y})
        qvtest::typeKey(area, key);
    EXPECT_EQ(text(), "axyb\ncd\n");
    EXPECT_EQ(view->caret(), 3);
    qvtest::typeKey(area, GDK_adiaeresis);
    EXPECT_EQ(text(), "axy\xC3\xA4"
                      "b\ncd\n");
    qvtest::typeKey(area, GDK_BackSpace);
    EXPECT_EQ(text(), "axyb\ncd\n");
    qvtest::typeKey(area, GDK_Return);
    EXPECT_EQ(view->document().lines(), 4);
    // Steps: the typed "xyÃ¤", the BackSpace, the Return.
    qvtest::typeKey(area, GDK_z, GDK_CONTROL_MASK);
    qvtest::typeKey(area, GDK_z, GDK_CONTROL_MASK);
    EXPECT_EQ(text(), "axy\xC3\xA4"
                      "b\ncd\n");
    qvtest::typeKey(area, GDK_z, GDK_CONTROL_MASK);
    EXPECT_EQ(text(), "ab\ncd\n");
    EXPECT_FALSE(view->document().canUndo());
    qvtest::typeKey(area, GDK_y, GDK_CONTROL_MASK);
    EXPECT_EQ(text(), "axy\xC3\xA4"
                      "b\ncd\n");
}

// A click on the box of a fold head (xdotool, the real pointer) hides the fold's body and
// draws the plus box; the margins show the marker's colour and the line numbers' ground.
TEST_F(EditorViewTest, FoldMarginClickAndMargins)
{
    using namespace qv3::editorDocument;
    const std::string lines = "head\nbody 1\nbody 2\nafter\nlast\n";
    view->document().setText(lines.data(), static_cast<long long>(lines.size()));
    view->document().setFoldLevel(0, fold_level_base | fold_level_header_flag);
    view->document().setFoldLevel(1, fold_level_base + 1);
    view->document().setFoldLevel(2, fold_level_base + 1);
    view->defineMarker(23, 0x0000FF);
    view->document().addMarker(3, 23);
    view->setStyle(gtkQvEditorView::style_line_number, {0x000000, 0xC0C0C0, false, false});

    const int row = view->lineHeight();
    const int foldX = view->marginWidth(0) + view->marginWidth(1) + view->marginWidth(2) / 2;
    GdkWindow* window = gtk_widget_get_window(view->textArea());
    ASSERT_TRUE(qvtest::runXdotool({"mousemove", "--sync", "--window", qvtest::xWindowId(window),
                                    std::to_string(foldX), std::to_string(row / 2), "click", "1"}));
    ASSERT_TRUE(runMainLoopUntil([&] { return !view->visibleLines().isVisible(1); }));
    EXPECT_FALSE(view->foldExpanded(0));
    EXPECT_FALSE(view->visibleLines().isVisible(2));
    EXPECT_TRUE(view->visibleLines().isVisible(3));
    ASSERT_TRUE(qvtest::drainMainLoop());

    // Rows now: head, after (marker), last.
    const qvtest::cScreenShot shot(window);
    const int markerX = view->marginWidth(0) + view->marginWidth(1) / 2;
    EXPECT_EQ(shot.pixel(markerX, row + row / 2), 0x0000FFu);
    EXPECT_EQ(shot.pixel(markerX, 2 * row + row / 2), 0xFFFFFFu);
    EXPECT_EQ(shot.pixel(1, row / 2), 0xC0C0C0u);
    // The plus box: its vertical stroke crosses the box's middle.
    EXPECT_EQ(shot.pixel(foldX, row / 2 - 2) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(view->positionFromPoint(view->textLeft() + 1, row + 1),
              view->document().lineStart(3));

    // A second click shows the body again.
    ASSERT_TRUE(qvtest::runXdotool({"click", "1"}));
    ASSERT_TRUE(runMainLoopUntil([&] { return view->visibleLines().isVisible(1); }));
    EXPECT_TRUE(view->foldExpanded(0));
}

// The window may go first: the view then lets go of widgets GTK has destroyed.
TEST_F(EditorViewTest, WindowDestroyedBeforeTheView)
{
    view->document().setText("text\n", 5);
    ASSERT_TRUE(qvtest::drainMainLoop());
    delete top;
    top = nullptr;
    view->document().insert(0, "more ", 5);
    view.reset();
    ASSERT_TRUE(qvtest::drainMainLoop());
}

}  // namespace

}  // namespace gtk_qv_editor_view_test
