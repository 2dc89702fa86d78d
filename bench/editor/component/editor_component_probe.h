// Editing component benchmark: what the harness asks of a form of the component. Each form
// answers it through an adapter of its own (editor_component_probe_*.cpp); a form measured
// against another is added beside them and named in the harness's list.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <gtk/gtk.h>

#include "editor/component/editor_document.h"

class cEditorProbe
{
public:
    virtual ~cEditorProbe() = default;

    virtual std::string name() const = 0;
    // The widget to pack, the one that takes the keys, and the window whose exposures
    // paint the text (a frame).
    virtual GtkWidget* widget() = 0;
    virtual GtkWidget* focusWidget() = 0;
    virtual GdkWindow* textWindow() = 0;

    // The text as bytes, whole files.
    virtual bool load(const std::string& path) = 0;
    virtual bool save(const std::string& path) = 0;
    virtual long long length() = 0;
    virtual int lines() = 0;
    virtual long long lineStart(int line) = 0;
    // The whole text as one array, as lexers read it; valid until the next change.
    virtual const char* contiguousText() = 0;
    // Edits as the user makes them, and their undo and redo.
    virtual void insert(long long position, const std::string& bytes) = 0;
    virtual void erase(long long position, long long count) = 0;
    virtual bool undo() = 0;
    virtual void redo() = 0;
    // Every change, with byte positions, in the order the form reports them.
    virtual void setChangeListener(std::function<void(const qv3::cEditorChange&)> listener) = 0;

    // Styles (colours 0xBBGGRR) and per-character styling; stylingDone tells the form that
    // a run of setStyles calls ended.
    virtual void defineStyle(int style, uint32_t foreground, uint32_t background, bool bold) = 0;
    virtual void setStyles(long long position, long long count, unsigned char style) = 0;
    virtual void stylingDone(long long position, long long count) = 0;

    // Folds, margins and markers.
    virtual void setFoldLevel(int line, int level) = 0;
    virtual void toggleFold(int line) = 0;
    virtual void defineMarker(int marker, uint32_t colour) = 0;
    virtual void addMarker(int line, int marker) = 0;

    // View.
    virtual void gotoPosition(long long position) = 0;
    virtual int firstVisibleLine() = 0;
    virtual int linesOnScreen() = 0;
    virtual void scrollPage() = 0;
    // Measuring, in the text window: x of a position, top of its line, width of a text in
    // a style.
    virtual int xFromPosition(long long position) = 0;
    virtual int yFromPosition(long long position) = 0;
    virtual int lineHeight() = 0;
    virtual int textWidth(int style, const std::string& bytes) = 0;
};

std::unique_ptr<cEditorProbe> makeViewProbe();
