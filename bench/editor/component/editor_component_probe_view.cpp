// Editing component benchmark: the component's own widget (gap buffer, pango and cairo).
#include "editor/component/gtk_qv_editor_view.h"
#include "editor_component_probe.h"

namespace
{

class cViewProbe : public cEditorProbe
{
public:
    std::string name() const override { return "own widget"; }
    GtkWidget* widget() override { return view.widget(); }
    GtkWidget* focusWidget() override { return view.textArea(); }
    GdkWindow* textWindow() override { return gtk_widget_get_window(view.textArea()); }

    bool load(const std::string& path) override { return view.document().readFile(path); }
    bool save(const std::string& path) override { return view.document().writeFile(path); }
    long long length() override { return view.document().length(); }
    int lines() override { return view.document().lines(); }
    long long lineStart(int line) override { return view.document().lineStart(line); }
    const char* contiguousText() override { return view.document().contiguousText(); }
    void insert(long long position, const std::string& bytes) override
    {
        view.document().insert(position, bytes.data(), static_cast<long long>(bytes.size()));
    }
    void erase(long long position, long long count) override
    {
        view.document().erase(position, count);
    }
    bool undo() override
    {
        if (!view.document().canUndo())
            return false;
        view.document().undo();
        return true;
    }
    void redo() override { view.document().redo(); }
    void setChangeListener(std::function<void(const qv3::cEditorChange&)> listener) override
    {
        view.onChange = std::move(listener);
    }

    void defineStyle(int style, uint32_t foreground, uint32_t background, bool bold) override
    {
        view.setStyle(style, gtkQvEditorView::cStyle{foreground, background, bold, false});
    }
    void setStyles(long long position, long long count, unsigned char style) override
    {
        view.document().setStyle(position, count, style);
    }
    void stylingDone(long long position, long long count) override
    {
        view.stylesChanged(position, count);
    }

    void setFoldLevel(int line, int level) override { view.document().setFoldLevel(line, level); }
    void toggleFold(int line) override { view.toggleFold(line); }
    void defineMarker(int marker, uint32_t colour) override { view.defineMarker(marker, colour); }
    void addMarker(int line, int marker) override { view.document().addMarker(line, marker); }

    void gotoPosition(long long position) override { view.gotoPosition(position); }
    int firstVisibleLine() override
    {
        return view.visibleLines().docFromDisplay(view.firstVisibleLine());
    }
    int linesOnScreen() override { return view.linesOnScreen(); }
    void scrollPage() override
    {
        view.setFirstVisibleLine(view.firstVisibleLine() + view.linesOnScreen());
    }
    int xFromPosition(long long position) override { return view.xFromPosition(position); }
    int yFromPosition(long long position) override { return view.yFromPosition(position); }
    int lineHeight() override { return view.lineHeight(); }
    int textWidth(int style, const std::string& bytes) override
    {
        return view.textWidth(style, bytes.data(), static_cast<long long>(bytes.size()));
    }

private:
    gtkQvEditorView view;
};

}  // namespace

std::unique_ptr<cEditorProbe> makeViewProbe()
{
    return std::make_unique<cViewProbe>();
}
