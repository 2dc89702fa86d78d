// Test support for the editing component's widget: one widget made by scintilla_new in a
// small window, its notifications recorded, messages, xdotool and pixels at hand.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/component/editor_component_widget.h"
#include "editor/component/gtk_qv_editor_view.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "support/gtk/gtk_input.h"
#include "support/gtk/gtk_test.h"
#include "support/gtk/screen_shot.h"

namespace editor_widget_fixture
{

// Red ink in a picture's colour word (0x00BBGGRR, like the messages): the red channel high,
// the others low.
inline bool isRedInk(unsigned pixel)
{
    return (pixel & 0xFF) > 0xA0 && ((pixel >> 8) & 0xFF) < 0x80 && ((pixel >> 16) & 0xFF) < 0x80;
}

// One notification as recorded.
struct cNote
{
    unsigned code = 0;
    long long position = 0;
    long long length = 0;
    int ch = 0;
    int modifiers = 0;
    int modificationType = 0;
    int margin = 0;
    int signalId = 0;
    uptr_t idFrom = 0;
    void* from = nullptr;
    std::string text;
};

class cEditorWidgetFixture : public qvtest::cGtkTest
{
protected:
    void SetUp() override
    {
        cGtkTest::SetUp();
        if (HasFatalFailure())
            return;
        top = new gtkQvTopWidget(*root, nullptr, windowWidth, windowHeight);
        box = gtk_hbox_new(FALSE, 0);
        gtk_container_add(GTK_CONTAINER(top->getGtkWidget()), box);
        editor = makeEditor();
        gtk_box_pack_end(GTK_BOX(box), editor, TRUE, TRUE, 0);
        gtk_widget_show_all(top->getGtkWidget());
        ASSERT_TRUE(qvtest::runMainLoopUntil([&] {
            GdkWindow* window = textWindow();
            return window != nullptr && gdk_window_is_viewable(window);
        }));
        gtk_widget_grab_focus(editor);
        qvtest::giveToplevelFocus(top->getGtkWidget());
        ASSERT_TRUE(qvtest::drainMainLoop());
    }
    void TearDown() override
    {
        delete top;
        cGtkTest::TearDown();
    }

    // A widget whose notifications go to notes.
    GtkWidget* makeEditor()
    {
        GtkWidget* made = scintilla_new();
        g_signal_connect(made, "sci-notify", G_CALLBACK(&cEditorWidgetFixture::on_notify), this);
        return made;
    }
    static void on_notify(GtkWidget*, gint id, SCNotification* n, gpointer self)
    {
        cNote note;
        note.code = n->nmhdr.code;
        note.position = n->position;
        note.length = n->length;
        note.ch = n->ch;
        note.modifiers = n->modifiers;
        note.modificationType = n->modificationType;
        note.margin = n->margin;
        note.signalId = id;
        note.idFrom = n->nmhdr.idFrom;
        note.from = n->nmhdr.hwndFrom;
        if (n->text != nullptr)
            note.text = n->nmhdr.code == SCN_MODIFIED ? std::string(n->text, n->length) : n->text;
        static_cast<cEditorWidgetFixture*>(self)->notes.push_back(note);
    }
    // The codes of the notes taken since the last call, as names; only the codes listed.
    std::vector<std::string> takeNotes(const std::vector<unsigned>& codes)
    {
        std::vector<std::string> names;
        for (const cNote& note : notes) {
            bool wanted = false;
            for (unsigned code : codes)
                wanted = wanted || code == note.code;
            if (!wanted)
                continue;
            switch (note.code) {
            case SCN_MODIFIED:
                names.push_back(std::string((note.modificationType & SC_MOD_INSERTTEXT) != 0
                                                ? "ins '"
                                                : "del '") +
                                note.text + "'");
                break;
            case SCN_CHARADDED:
                names.push_back("char " + std::to_string(note.ch));
                break;
            case SCN_UPDATEUI:
                names.push_back("ui");
                break;
            case SCN_KEY:
                names.push_back("key " + std::to_string(note.ch) + " mod " +
                                std::to_string(note.modifiers));
                break;
            default:
                names.push_back("code " + std::to_string(note.code));
                break;
            }
        }
        notes.clear();
        return names;
    }

    static sptr_t sendTo(GtkWidget* widget, unsigned int message, uptr_t wParam = 0,
                         sptr_t lParam = 0)
    {
        return scintilla_send_message(QV_EDITOR_WIDGET(widget), message, wParam, lParam);
    }
    sptr_t send(unsigned int message, uptr_t wParam = 0, sptr_t lParam = 0)
    {
        return sendTo(editor, message, wParam, lParam);
    }
    sptr_t sendText(unsigned int message, uptr_t wParam, const std::string& text)
    {
        return send(message, wParam, reinterpret_cast<sptr_t>(text.c_str()));
    }
    // Every byte, not undoable, caret at 0.
    static void loadInto(GtkWidget* widget, const std::string& bytes)
    {
        sendTo(widget, SCI_CLEARALL);
        sendTo(widget, SCI_APPENDTEXT, bytes.size(), reinterpret_cast<sptr_t>(bytes.data()));
        sendTo(widget, SCI_EMPTYUNDOBUFFER);
        sendTo(widget, SCI_SETSAVEPOINT);
        sendTo(widget, SCI_GOTOPOS, 0);
    }
    void load(const std::string& bytes)
    {
        loadInto(editor, bytes);
        notes.clear();
    }
    static std::string textOf(GtkWidget* widget)
    {
        const sptr_t length = sendTo(widget, SCI_GETLENGTH);
        std::string out(static_cast<size_t>(length) + 1, '\0');
        sendTo(widget, SCI_GETTEXT, out.size(), reinterpret_cast<sptr_t>(out.data()));
        out.pop_back();
        return out;
    }
    std::string text() { return textOf(editor); }
    static gtkQvEditorView& viewOf(GtkWidget* widget)
    {
        return *static_cast<gtkQvEditorView*>(QV_EDITOR_WIDGET(widget)->view);
    }
    gtkQvEditorView& view() { return viewOf(editor); }
    GdkWindow* textWindow() { return gtk_widget_get_window(view().textArea()); }
    int rowHeight() { return static_cast<int>(send(SCI_TEXTHEIGHT, 0)); }
    // A point in the middle of the row of position, just right of its x.
    int xAt(long long position)
    {
        return static_cast<int>(send(SCI_POINTXFROMPOSITION, 0, position));
    }
    int yAt(long long position)
    {
        return static_cast<int>(send(SCI_POINTYFROMPOSITION, 0, position)) + rowHeight() / 2;
    }

    // xdotool with the window focused first; everything it caused has happened on return.
    bool xdotool(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> words = {
            "windowfocus", "--sync", qvtest::xWindowId(gtk_widget_get_window(top->getGtkWidget()))};
        words.insert(words.end(), arguments.begin(), arguments.end());
        const bool success = qvtest::runXdotool(words);
        return qvtest::drainMainLoop() && success;
    }
    // Moves the real pointer to x, y of the text window (and clicks when button > 0).
    bool pointTo(int x, int y, int button = 0)
    {
        std::vector<std::string> words = {"mousemove", "--window", qvtest::xWindowId(textWindow()),
                                          std::to_string(x), std::to_string(y)};
        if (button > 0)
            words.insert(words.end(), {"click", std::to_string(button)});
        const bool success = qvtest::runXdotool(words);
        return qvtest::drainMainLoop() && success;
    }

    int windowWidth = 400;
    int windowHeight = 200;
    gtkQvTopWidget* top = nullptr;
    GtkWidget* box = nullptr;
    GtkWidget* editor = nullptr;
    std::vector<cNote> notes;
};

}  // namespace editor_widget_fixture
