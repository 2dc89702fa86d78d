// The component's view on its own in a real window: keys edit at the caret and undo; the
// window may go before the view.
#include <gtest/gtest.h>

#include <gdk/gdkkeysyms.h>

#include "editor/component/gtk_qv_editor_view.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "support/gtk/gtk_input.h"
#include "support/gtk/gtk_test.h"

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
