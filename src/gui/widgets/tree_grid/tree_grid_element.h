// Bases of the tree grid's sub-windows: wxTreeGridElementBase (the geometry reference and
// the text drawing with truncation) and wxTreeGridElement (a self-drawn header window).
#pragma once

#include <string>

#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_draw_context.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"
#include "gui/widgets/base_widget/gtk/drawing/qv_draw_context_extensions.h"

class wxTreeGridGeometry;

// Every drawing context the sub-windows paint on: the buffered context of a paint pass and
// the memory context of a free bitmap share this base.
using wxTreeGridDrawContext = qvDrawContext::cExtensions<gtkQvDrawContext>;

namespace treeGridElement
{

// The longest prefix of text that ends on a UTF-8 character boundary at or before
// position bytes (text.size() at most).
size_t findBoundaryBefore(const std::string& text, size_t position);

}  // namespace treeGridElement

// Holds the reference to the grid's geometry for the sub-window's whole life. Texts that
// are not valid UTF-8 are drawn as their Latin-1 reading, so that Pango never receives
// broken text. GUI thread only.
class wxTreeGridElementBase
{
public:
    explicit wxTreeGridElementBase(wxTreeGridGeometry& geometry) : geometry(geometry) {}
    ~wxTreeGridElementBase() = default;
    wxTreeGridElementBase(const wxTreeGridElementBase&) = delete;
    wxTreeGridElementBase& operator=(const wxTreeGridElementBase&) = delete;

    // The text with the baseline of its first line at y; the third argument is not used.
    void drawText(wxTreeGridDrawContext& dc, int x, int, int y, const std::string& text);
    // The text between x and right, its baseline at y, shortened to whole characters and
    // "..." when it does not fit; true when it was shortened. Nothing for the single blank
    // " " or when x >= right.
    bool drawTruncatedText(wxTreeGridDrawContext& dc, const std::string& text, int x, int, int y,
                           int right);
    // The faster form for cell contents, y the top of the row: the whole text at the
    // geometry's text offset; when it passes right, the last ellipsis width before right is
    // filled with the current brush and "..." drawn there. Measures the text once.
    void drawTruncatedTextSimplified(wxTreeGridDrawContext& dc, int x, int y,
                                     const std::string& text, int right);
    // Measures of the font the texts are drawn in, when the caller knows them: the width
    // of "..." (-1 measures it at every use) and the width below which few characters of
    // a line fall, half the average (0: texts are always laid out whole).
    void setFontMeasures(int ellipsis, int narrowCharacter)
    {
        ellipsisWidth = ellipsis;
        narrowCharWidth = narrowCharacter;
    }
    static void measureFont(wxTreeGridDrawContext& dc, int& ellipsis, int& narrowCharacter);

protected:
    wxTreeGridGeometry& geometry;
    int ellipsisWidth = -1;
    int narrowCharWidth = 0;
};

// A self-drawn header window of the grid at (0, 0) of its parent. Mouse presses, releases
// and wheel turns are only reported to the grid as activity. GUI thread only.
class wxTreeGridElement : public gtkQvWidget, public wxTreeGridElementBase
{
public:
    wxTreeGridElement(gtkQvWidget* parent, wxTreeGridGeometry& geometry);
    ~wxTreeGridElement() override;

    // Fills the widget with the header background colour and, unless plain, the vertical
    // header gradient; then selects the header font (the grid font when the geometry says
    // so) and the text colour.
    void paintBackGround(wxTreeGridDrawContext& dc, bool plain);
    // The same with the gradient limited to the rectangle.
    void paintBackGround(wxTreeGridDrawContext& dc, bool plain, int x, int y, int w, int h);

    bool on_mouseWheel(int delta) override;
    void on_leftDown(int x, int y) override;
    void on_doubleLeftDown(int x, int y) override;
    void on_leftUp(int x, int y) override;
    void on_middleDown(int x, int y) override;
    void on_middleUp(int x, int y) override;
    void on_rightDown(int x, int y) override;
    void on_rightUp(int x, int y) override;

    // Hides the window's tool tip; nothing here.
    virtual void toolTipOff() {}

    int getButtonUnit() const { return buttonUnit; }

protected:
    // Pixels of the glyph of predefined bitmap 207; the corner's buttons are two units square.
    int buttonUnit = 0;
};
