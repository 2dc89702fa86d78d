// The native multi-line text field.
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_multi_line_edit.h"

#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_native_control_helpers.h"
#include "gui/widgets/base_widget/core/qv_gui_base.h"
#include "gui/widgets/base_widget/text_and_menus/qv_utf8_text.h"

namespace
{

const char* const endMarkName = "qv_end";

}  // namespace

gtkQvMultiLineEdit::gtkQvMultiLineEdit(gtkQvWidget* parent, bool)
    : gtkQvWidget(parent->getApplicationRoot())
{
    GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_AUTOMATIC,
                                   GTK_POLICY_AUTOMATIC);
    setParentWidgetPtr(parent, this);
    setGtkWidget(scrolled);
    setWidgetLabel("gtkQvMultiLineEdit");

    textViewWidget = new gtkQvWidget(getApplicationRoot());
    GtkWidget* view = gtk_text_view_new();
    textViewWidget->setParentWidgetPtr(this, textViewWidget);
    textViewWidget->setGtkWidget(view);
    textViewWidget->setWidgetLabel("gtk_text_view");
    gtk_widget_show(view);
    textViewWidget->registerPermamentEventHandlers();

    registerPermamentEventHandlers();
    setMinMaxSize();
    // On the scrolled window: only the keys the text view leaves unhandled get here.
    registerKeyEventHandlers();
}

// The text-view widget is a child widget and goes with the wrapper's children.
gtkQvMultiLineEdit::~gtkQvMultiLineEdit() = default;

GtkTextView* gtkQvMultiLineEdit::getTextView() const
{
    if (textViewWidget == nullptr)
        return nullptr;
    GtkWidget* view = textViewWidget->getGtkWidget();
    return view != nullptr && GTK_IS_TEXT_VIEW(view) ? GTK_TEXT_VIEW(view) : nullptr;
}

GtkTextBuffer* gtkQvMultiLineEdit::buffer() const
{
    GtkTextView* view = getTextView();
    return view != nullptr ? gtk_text_view_get_buffer(view) : nullptr;
}

void gtkQvMultiLineEdit::setText(const std::string& text)
{
    if (GtkTextBuffer* b = buffer()) {
        const std::string valid = qvUtf8Text::makeValidUtf8(text);
        gtk_text_buffer_set_text(b, valid.c_str(), static_cast<gint>(valid.size()));
    }
}

std::string gtkQvMultiLineEdit::getText() const
{
    GtkTextBuffer* b = buffer();
    if (b == nullptr)
        return std::string();
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(b, &start, &end);
    return qvNativeControl::takeString(gtk_text_buffer_get_text(b, &start, &end, TRUE));
}

size_t gtkQvMultiLineEdit::getTextSize() const
{
    return getText().size();
}

void gtkQvMultiLineEdit::insertText(const std::string& text)
{
    GtkTextBuffer* b = buffer();
    if (b == nullptr || text.empty())
        return;
    const std::string valid = qvUtf8Text::makeValidUtf8(text);
    GtkTextIter end;
    gtk_text_buffer_get_end_iter(b, &end);
    gtk_text_buffer_insert(b, &end, valid.c_str(), static_cast<gint>(valid.size()));
}

void gtkQvMultiLineEdit::scrollToEnd()
{
    GtkTextView* view = getTextView();
    GtkTextBuffer* b = buffer();
    if (view == nullptr || b == nullptr)
        return;
    // Through a mark: the view scrolls once the new lines are measured.
    GtkTextIter end;
    gtk_text_buffer_get_end_iter(b, &end);
    GtkTextMark* mark = gtk_text_buffer_get_mark(b, endMarkName);
    if (mark == nullptr)
        mark = gtk_text_buffer_create_mark(b, endMarkName, &end, FALSE);
    else
        gtk_text_buffer_move_mark(b, mark, &end);
    gtk_text_view_scroll_to_mark(view, mark, 0.0, TRUE, 0.0, 1.0);
}

void gtkQvMultiLineEdit::setFlagReadOnly(bool flag)
{
    if (GtkTextView* view = getTextView())
        gtk_text_view_set_editable(view, flag ? FALSE : TRUE);
}

void gtkQvMultiLineEdit::setMinMaxSize()
{
    setWidgetMinimumSize(100, 100);
}

bool gtkQvMultiLineEdit::boxSizerVirtualCheckWidgetLayoutHasBeenMessedUp() const
{
    return visibleToSizer && !checkIfAllocationMatchesSize();
}

bool gtkQvMultiLineEdit::boxSizerVirtualSetFocusForTraversal(int& index, bool forward,
                                                             bool& searching, bool allowFocus)
{
    return setFocusForButtonTraversal(this, index, forward, searching, allowFocus);
}

bool gtkQvMultiLineEdit::handleKeyPress(GdkEventKey* event)
{
    qvSystemSettings::key_code_type code = qvSystemSettings::key_character;
    std::string text;
    cQvGuiBase::computeKeyString(event, code, text);
    handleKeyToParent(getParentWidgetPtr(), code, text, false, false, false);
    return false;
}
