// Editing component benchmark: the component's own widget (gap buffer, pango and cairo),
// driven through scintilla_send_message wherever a message exists; folds and markers through
// the view until they have messages.
#include <cstdio>
#include <memory>

#include "editor/component/editor_component_widget.h"
#include "editor/component/gtk_qv_editor_view.h"
#include "editor_component_probe.h"

namespace
{

class cViewProbe : public cEditorProbe
{
public:
    cViewProbe()
    {
        editor = scintilla_new();
        g_object_ref_sink(editor);
        widgetHandle = QV_EDITOR_WIDGET(editor);
        g_signal_connect(editor, "sci-notify", G_CALLBACK(&cViewProbe::on_notify), this);
    }
    ~cViewProbe() override
    {
        g_signal_handlers_disconnect_by_data(editor, this);
        gtk_widget_destroy(editor);
        g_object_unref(editor);
    }
    cViewProbe(const cViewProbe&) = delete;
    cViewProbe& operator=(const cViewProbe&) = delete;

    std::string name() const override { return "own widget"; }
    GtkWidget* widget() override { return editor; }
    GtkWidget* focusWidget() override { return editor; }
    GdkWindow* textWindow() override { return gtk_widget_get_window(view().textArea()); }

    // The length form: the file in pieces of 1 MiB into room made for all of it, recorded
    // for no undo.
    bool load(const std::string& path) override
    {
        std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
        if (!file || std::fseek(file.get(), 0, SEEK_END) != 0)
            return false;
        const long size = std::ftell(file.get());
        if (size < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0)
            return false;
        send(SCI_SETUNDOCOLLECTION, 0);
        send(SCI_CLEARALL);
        send(SCI_ALLOCATE, static_cast<uptr_t>(size));
        std::vector<char> piece(1 << 20);
        bool complete = true;
        for (size_t got = 0; (got = std::fread(piece.data(), 1, piece.size(), file.get())) > 0;)
            send(SCI_APPENDTEXT, got, reinterpret_cast<sptr_t>(piece.data()));
        complete = std::ferror(file.get()) == 0 && send(SCI_GETLENGTH) == size;
        send(SCI_SETUNDOCOLLECTION, 1);
        send(SCI_EMPTYUNDOBUFFER);
        send(SCI_SETSAVEPOINT);
        send(SCI_GOTOPOS, 0);
        nextStyled = -1;
        return complete;
    }
    bool save(const std::string& path) override
    {
        std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
        if (!file)
            return false;
        const long long total = length();
        std::vector<char> piece((1 << 20) + 1);
        for (long long position = 0; position < total;) {
            const long long count = std::min<long long>(1 << 20, total - position);
            Sci_TextRange range{{static_cast<Sci_PositionCR>(position),
                                 static_cast<Sci_PositionCR>(position + count)},
                                piece.data()};
            send(SCI_GETTEXTRANGE, 0, reinterpret_cast<sptr_t>(&range));
            if (std::fwrite(piece.data(), 1, static_cast<size_t>(count), file.get()) !=
                static_cast<size_t>(count))
                return false;
            position += count;
        }
        return std::fclose(file.release()) == 0;
    }
    long long length() override { return send(SCI_GETLENGTH); }
    int lines() override { return static_cast<int>(send(SCI_GETLINECOUNT)); }
    long long lineStart(int line) override
    {
        return send(SCI_POSITIONFROMLINE, static_cast<uptr_t>(line));
    }
    const char* contiguousText() override
    {
        return reinterpret_cast<const char*>(send(SCI_GETCHARACTERPOINTER));
    }
    void insert(long long position, const std::string& bytes) override
    {
        send(SCI_INSERTTEXT, static_cast<uptr_t>(position),
             reinterpret_cast<sptr_t>(bytes.c_str()));
    }
    void erase(long long position, long long count) override
    {
        send(SCI_DELETERANGE, static_cast<uptr_t>(position), count);
    }
    bool undo() override
    {
        if (send(SCI_CANUNDO) == 0)
            return false;
        send(SCI_UNDO);
        return true;
    }
    void redo() override { send(SCI_REDO); }
    void setChangeListener(std::function<void(const qv3::cEditorChange&)> listener) override
    {
        changes = std::move(listener);
    }

    void defineStyle(int style, uint32_t foreground, uint32_t background, bool bold) override
    {
        send(SCI_STYLESETFORE, static_cast<uptr_t>(style), foreground);
        send(SCI_STYLESETBACK, static_cast<uptr_t>(style), background);
        send(SCI_STYLESETBOLD, static_cast<uptr_t>(style), bold ? 1 : 0);
    }
    void setStyles(long long position, long long count, unsigned char style) override
    {
        // A lexer styles in order: a new start only where the last run did not end.
        if (position != nextStyled)
            send(SCI_STARTSTYLING, static_cast<uptr_t>(position), 0xFF);
        send(SCI_SETSTYLING, static_cast<uptr_t>(count), style);
        nextStyled = position + count;
    }
    void stylingDone(long long, long long) override {}

    void setFoldLevel(int line, int level) override { view().document().setFoldLevel(line, level); }
    void toggleFold(int line) override { view().toggleFold(line); }
    void defineMarker(int marker, uint32_t colour) override { view().defineMarker(marker, colour); }
    void addMarker(int line, int marker) override { view().document().addMarker(line, marker); }

    void gotoPosition(long long position) override
    {
        send(SCI_GOTOPOS, static_cast<uptr_t>(position));
    }
    int firstVisibleLine() override
    {
        return static_cast<int>(
            send(SCI_DOCLINEFROMVISIBLE, static_cast<uptr_t>(send(SCI_GETFIRSTVISIBLELINE))));
    }
    int linesOnScreen() override { return static_cast<int>(send(SCI_LINESONSCREEN)); }
    void scrollPage() override
    {
        send(SCI_SETFIRSTVISIBLELINE,
             static_cast<uptr_t>(send(SCI_GETFIRSTVISIBLELINE) + send(SCI_LINESONSCREEN)));
    }
    int xFromPosition(long long position) override
    {
        return static_cast<int>(send(SCI_POINTXFROMPOSITION, 0, position));
    }
    int yFromPosition(long long position) override
    {
        return static_cast<int>(send(SCI_POINTYFROMPOSITION, 0, position));
    }
    int lineHeight() override { return static_cast<int>(send(SCI_TEXTHEIGHT, 0)); }
    int textWidth(int style, const std::string& bytes) override
    {
        return static_cast<int>(send(SCI_TEXTWIDTH, static_cast<uptr_t>(style),
                                     reinterpret_cast<sptr_t>(bytes.c_str())));
    }

private:
    sptr_t send(unsigned int message, uptr_t wParam = 0, sptr_t lParam = 0)
    {
        return scintilla_send_message(widgetHandle, message, wParam, lParam);
    }
    gtkQvEditorView& view() { return *static_cast<gtkQvEditorView*>(widgetHandle->view); }

    // SCN_MODIFIED as the harness's change records.
    static void on_notify(GtkWidget*, gint, SCNotification* notification, gpointer self)
    {
        auto* probe = static_cast<cViewProbe*>(self);
        if (notification->nmhdr.code != SCN_MODIFIED || !probe->changes)
            return;
        const int type = notification->modificationType;
        if ((type & (SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT)) == 0)
            return;
        qv3::cEditorChange change;
        change.insertion = (type & SC_MOD_INSERTTEXT) != 0;
        change.position = notification->position;
        change.length = notification->length;
        change.bytes = notification->text;
        change.line = static_cast<int>(notification->line);
        change.linesAdded = static_cast<int>(notification->linesAdded);
        change.performedBy =
            (type & SC_PERFORMED_UNDO) != 0   ? qv3::editorDocument::performed_by::undo
            : (type & SC_PERFORMED_REDO) != 0 ? qv3::editorDocument::performed_by::redo
                                              : qv3::editorDocument::performed_by::user;
        change.multiStep = (type & SC_MULTISTEPUNDOREDO) != 0;
        change.lastInStep = (type & SC_LASTSTEPINUNDOREDO) != 0 ||
                            change.performedBy == qv3::editorDocument::performed_by::user;
        probe->changes(change);
    }

    GtkWidget* editor = nullptr;
    QvEditorWidget* widgetHandle = nullptr;
    std::function<void(const qv3::cEditorChange&)> changes;
    long long nextStyled = -1;
};

}  // namespace

std::unique_ptr<cEditorProbe> makeViewProbe()
{
    return std::make_unique<cViewProbe>();
}
