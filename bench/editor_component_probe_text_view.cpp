// Editing component benchmark: the form on GTK's text view (tags, invisible text).
#include "editor/component/gtk_text_view_editor.h"
#include "editor_component_probe.h"

namespace
{

class cTextViewProbe : public cEditorProbe
{
public:
    std::string name() const override { return "text view"; }
    GtkWidget* widget() override { return editor.widget(); }
    GtkWidget* focusWidget() override { return editor.textView(); }
    GdkWindow* textWindow() override { return editor.textWindow(); }

    bool load(const std::string& path) override { return editor.readFile(path); }
    bool save(const std::string& path) override { return editor.writeFile(path); }
    long long length() override { return editor.length(); }
    int lines() override { return editor.lines(); }
    long long lineStart(int line) override { return editor.lineStart(line); }
    const char* contiguousText() override { return editor.contiguousText(); }
    void insert(long long position, const std::string& bytes) override
    {
        editor.insert(position, bytes);
    }
    void erase(long long position, long long count) override { editor.erase(position, count); }
    bool undo() override
    {
        if (!editor.canUndo())
            return false;
        editor.undo();
        return true;
    }
    void redo() override { editor.redo(); }
    void setChangeListener(std::function<void(const qv3::cEditorChange&)> listener) override
    {
        editor.onChange = std::move(listener);
    }

    void defineStyle(int style, uint32_t foreground, uint32_t background, bool bold) override
    {
        editor.setStyle(style, gtkTextViewEditor::cStyle{foreground, background, bold});
    }
    void setStyles(long long position, long long count, unsigned char style) override
    {
        editor.setStyles(position, count, style);
    }
    void stylingDone(long long, long long) override {}

    void setFoldLevel(int line, int level) override { editor.setFoldLevel(line, level); }
    void toggleFold(int line) override { editor.toggleFold(line); }
    void defineMarker(int marker, uint32_t colour) override { editor.defineMarker(marker, colour); }
    void addMarker(int line, int marker) override { editor.addMarker(line, marker); }

    void gotoPosition(long long position) override { editor.gotoPosition(position); }
    int firstVisibleLine() override { return editor.firstVisibleLine(); }
    int linesOnScreen() override { return editor.linesOnScreen(); }
    void scrollPage() override { editor.scrollPage(); }
    int xFromPosition(long long position) override { return editor.xFromPosition(position); }
    int yFromPosition(long long position) override { return editor.yFromPosition(position); }
    int lineHeight() override { return editor.lineHeight(); }
    int textWidth(int style, const std::string& bytes) override
    {
        return editor.textWidth(style, bytes.data(), static_cast<long long>(bytes.size()));
    }

private:
    gtkTextViewEditor editor;
};

}  // namespace

std::unique_ptr<cEditorProbe> makeTextViewProbe()
{
    return std::make_unique<cTextViewProbe>();
}
