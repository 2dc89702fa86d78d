// gtkQvEditorView: the five margins with line numbers, markers and fold symbols, the lines of
// folds across the text, braces and indicators: their messages and their drawing.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "editor/component/gtk_qv_editor_view.h"

namespace
{

// Behind the markers of a margin that shows fold symbols.
constexpr uint32_t marginsFoldGround = 0xF0F0F0;

}  // namespace

int gtkQvEditorView::marginAt(int x) const
{
    int left = 0;
    for (int number = 0; number < margin_count; ++number) {
        const int width = margins[static_cast<size_t>(number)].width;
        if (x >= left && x < left + width)
            return number;
        left += width;
    }
    return -1;
}

void gtkQvEditorView::linesChanged(int first, int last)
{
    // Markers or levels of these lines changed: their rows (a lexer at work while painting
    // sets the levels of what is painted next).
    if (painting || !gtk_widget_get_realized(area))
        return;
    if (last - first > linesOnScreen() + 1) {
        redrawAll();
        return;
    }
    redrawRange(doc.lineStart(first), doc.lineStart(last));
}

void gtkQvEditorView::foldsChanged()
{
    topDisplayLine = std::min(topDisplayLine, std::max(visible.displayLines() - 1, 0));
    updateScrollBar();
    redrawAll();
}

void gtkQvEditorView::setBraces(long long first, long long second, int style)
{
    if (braces[0] == first && braces[1] == second && braceStyle == style)
        return;
    const long long before[2] = {braces[0], braces[1]};
    braces[0] = first;
    braces[1] = second;
    braceStyle = style;
    // The lines of the braces before and now are laid out again.
    for (const long long position : {before[0], before[1], first, second}) {
        if (position < 0 || position > doc.length())
            continue;
        const int line = doc.lineFromPosition(position);
        dropLayout(line);
        redrawLine(line);
    }
}

bool gtkQvEditorView::handleMarginMessage(unsigned int message, uptr_t wParam, sptr_t lParam,
                                          sptr_t& result)
{
    result = 0;
    const bool marginInRange = wParam < static_cast<uptr_t>(margin_count);
    cMargin* margin = marginInRange ? &margins[static_cast<size_t>(wParam)] : nullptr;
    const bool markerInRange = wParam < markers.size();
    cMarker* definition = markerInRange ? &markers[static_cast<size_t>(wParam)] : nullptr;
    const bool indicatorInRange = wParam < static_cast<uptr_t>(indicator_count);
    cIndicator* indicator = indicatorInRange ? &indicators[static_cast<size_t>(wParam)] : nullptr;
    const auto colour = static_cast<uint32_t>(lParam) & 0xFFFFFF;
    switch (message) {
    // Margins.
    case SCI_SETMARGINTYPEN:
        if (margin != nullptr) {
            margin->type = static_cast<int>(lParam);
            redrawAll();
        }
        return true;
    case SCI_GETMARGINTYPEN:
        result = margin != nullptr ? margin->type : 0;
        return true;
    case SCI_SETMARGINWIDTHN:
        if (margin != nullptr) {
            margin->width = static_cast<int>(std::clamp<sptr_t>(lParam, 0, 1 << 16));
            updateScrollBar();
            redrawAll();
        }
        return true;
    case SCI_GETMARGINWIDTHN:
        result = margin != nullptr ? margin->width : 0;
        return true;
    case SCI_SETMARGINMASKN:
        if (margin != nullptr) {
            margin->mask = static_cast<uint32_t>(lParam);
            redrawAll();
        }
        return true;
    case SCI_GETMARGINMASKN:
        result = margin != nullptr ? static_cast<sptr_t>(static_cast<int32_t>(margin->mask)) : 0;
        return true;
    case SCI_SETMARGINSENSITIVEN:
        if (margin != nullptr)
            margin->sensitive = lParam != 0;
        return true;
    case SCI_GETMARGINSENSITIVEN:
        result = margin != nullptr && margin->sensitive ? 1 : 0;
        return true;
    // Markers' looks (which lines have them is the document's).
    case SCI_MARKERDEFINE:
        if (definition != nullptr) {
            definition->symbol = static_cast<int>(lParam);
            redrawAll();
        }
        return true;
    case SCI_MARKERSYMBOLDEFINED:
        result = definition != nullptr ? definition->symbol : 0;
        return true;
    case SCI_MARKERSETFORE:
        if (definition != nullptr) {
            definition->foreground = colour;
            redrawAll();
        }
        return true;
    case SCI_MARKERSETBACK:
        if (definition != nullptr) {
            definition->background = colour;
            redrawAll();
        }
        return true;
    case SCI_SETFOLDFLAGS:
        foldFlags = static_cast<int>(wParam);
        redrawAll();
        return true;
    // Braces: -1 takes the highlight away.
    case SCI_BRACEHIGHLIGHT:
        setBraces(qv3::editorMessage::signedParameter(wParam), lParam, STYLE_BRACELIGHT);
        return true;
    case SCI_BRACEBADLIGHT:
        setBraces(qv3::editorMessage::signedParameter(wParam), -1, STYLE_BRACEBAD);
        return true;
    // Indicators: kept for those who ask (no range is filled).
    case SCI_INDICSETSTYLE:
        if (indicator != nullptr)
            indicator->style = static_cast<int>(lParam);
        return true;
    case SCI_INDICGETSTYLE:
        result = indicator != nullptr ? indicator->style : 0;
        return true;
    case SCI_INDICSETFORE:
        if (indicator != nullptr)
            indicator->foreground = colour;
        return true;
    case SCI_INDICGETFORE:
        result = indicator != nullptr ? indicator->foreground : 0;
        return true;
    case SCI_INDICSETUNDER:
        if (indicator != nullptr)
            indicator->under = lParam != 0;
        return true;
    case SCI_INDICGETUNDER:
        result = indicator != nullptr && indicator->under ? 1 : 0;
        return true;
    case SCI_INDICSETALPHA:
        if (indicator != nullptr)
            indicator->alpha = static_cast<int>(std::clamp<sptr_t>(lParam, 0, 255));
        return true;
    case SCI_INDICGETALPHA:
        result = indicator != nullptr ? indicator->alpha : 0;
        return true;
    case SCI_INDICSETOUTLINEALPHA:
        if (indicator != nullptr)
            indicator->outlineAlpha = static_cast<int>(std::clamp<sptr_t>(lParam, 0, 255));
        return true;
    case SCI_INDICGETOUTLINEALPHA:
        result = indicator != nullptr ? indicator->outlineAlpha : 0;
        return true;
    case SCI_SETINDICATORCURRENT:
        if (indicatorInRange)
            currentIndicator = static_cast<int>(wParam);
        return true;
    case SCI_GETINDICATORCURRENT:
        result = currentIndicator;
        return true;
    default:
        return false;
    }
}

// Drawing ----------------------------------------------------------------------------------

void gtkQvEditorView::paintMarker(cairo_t* cr, int number, const GdkRectangle& box)
{
    const cMarker& look = markers[static_cast<size_t>(number)];
    // Boxes and lines around the middle of the row: the box line and the plus and minus in
    // the background colour, the box filled with the foreground.
    const int size = std::max(std::min(box.width, box.height - 1) - 1, 3);
    const int arm = std::max(size / 2 - 2, 1);
    const int centreX = box.x + box.width / 2;
    const int centreY = box.y + box.height / 2;
    const double lineX = centreX + 0.5;
    const auto vertical = [&](double from, double to) {
        cairo_move_to(cr, lineX, from);
        cairo_line_to(cr, lineX, to);
    };
    const auto squareBox = [&](bool plus) {
        setColour(cr, look.foreground);
        cairo_rectangle(cr, centreX - arm, centreY - arm, 2 * arm + 1, 2 * arm + 1);
        cairo_fill(cr);
        setColour(cr, look.background);
        cairo_rectangle(cr, centreX - arm + 0.5, centreY - arm + 0.5, 2 * arm, 2 * arm);
        cairo_move_to(cr, centreX - arm + 2, centreY + 0.5);
        cairo_line_to(cr, centreX + arm - 1, centreY + 0.5);
        if (plus) {
            cairo_move_to(cr, lineX, centreY - arm + 2);
            cairo_line_to(cr, lineX, centreY + arm - 1);
        }
        cairo_stroke(cr);
    };
    cairo_set_line_width(cr, 1);
    switch (look.symbol) {
    case SC_MARK_EMPTY:
    case SC_MARK_AVAILABLE:
        return;
    case SC_MARK_FULLRECT:
        setColour(cr, look.background);
        cairo_rectangle(cr, box.x, box.y, box.width, box.height);
        cairo_fill(cr);
        return;
    case SC_MARK_CIRCLE:
        cairo_arc(cr, centreX + 0.5, centreY + 0.5, std::max(size / 2 - 1, 1), 0, 2 * M_PI);
        setColour(cr, look.background);
        cairo_fill_preserve(cr);
        setColour(cr, look.foreground);
        cairo_stroke(cr);
        return;
    case SC_MARK_VLINE:
        setColour(cr, look.background);
        vertical(box.y, box.y + box.height);
        cairo_stroke(cr);
        return;
    case SC_MARK_LCORNER:
    case SC_MARK_TCORNER:
        setColour(cr, look.background);
        vertical(box.y, look.symbol == SC_MARK_LCORNER ? centreY + 0.5 : box.y + box.height);
        cairo_move_to(cr, lineX, centreY + 0.5);
        cairo_line_to(cr, box.x + box.width - 1, centreY + 0.5);
        cairo_stroke(cr);
        return;
    case SC_MARK_BOXPLUS:
    case SC_MARK_BOXMINUS:
    case SC_MARK_BOXPLUSCONNECTED:
    case SC_MARK_BOXMINUSCONNECTED:
        // The fold's line: below an open box, through a box inside a fold.
        setColour(cr, look.background);
        if (look.symbol == SC_MARK_BOXMINUS)
            vertical(centreY, box.y + box.height);
        else if (look.symbol != SC_MARK_BOXPLUS)
            vertical(box.y, box.y + box.height);
        cairo_stroke(cr);
        squareBox(look.symbol == SC_MARK_BOXPLUS || look.symbol == SC_MARK_BOXPLUSCONNECTED);
        return;
    default:
        // Other symbols are not drawn as such: a small box keeps the marker in sight.
        cairo_rectangle(cr, centreX - arm + 0.5, centreY - arm + 0.5, 2 * arm, 2 * arm);
        setColour(cr, look.background);
        cairo_fill_preserve(cr);
        setColour(cr, look.foreground);
        cairo_stroke(cr);
        return;
    }
}

void gtkQvEditorView::paintMargins(cairo_t* cr, int line, int y)
{
    int x = 0;
    for (const cMargin& margin : margins) {
        if (margin.width <= 0)
            continue;
        const GdkRectangle box{x, y, margin.width, rowHeight};
        x += margin.width;
        uint32_t ground = styles[style_line_number].background;
        if (margin.type == SC_MARGIN_BACK)
            ground = styles[style_default].background;
        else if (margin.type == SC_MARGIN_FORE)
            ground = styles[style_default].foreground;
        else if (margin.type != SC_MARGIN_NUMBER && (margin.mask & SC_MASK_FOLDERS) != 0)
            ground = marginsFoldGround;
        setColour(cr, ground);
        cairo_rectangle(cr, box.x, box.y, box.width, box.height);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_rectangle(cr, box.x, box.y, box.width, box.height);
        cairo_clip(cr);
        // The line's markers of this margin, the lowest number first; fold symbols from the
        // levels where the margin takes them.
        uint32_t shown = doc.markers(line) & margin.mask;
        if ((margin.mask & SC_MASK_FOLDERS) != 0) {
            const int fold = folds.foldMarker(line);
            if (fold >= 0)
                shown |= (1U << fold) & margin.mask;
        }
        for (int number = 0; shown != 0 && number < 32; ++number) {
            if ((shown & (1U << number)) != 0)
                paintMarker(cr, number, box);
        }
        if (margin.type == SC_MARGIN_NUMBER) {
            // The line number right-aligned.
            char text[16];
            const int length = std::snprintf(text, sizeof text, "%d", line + 1);
            pango_layout_set_text(numberLayout, text, length);
            int width = 0;
            int height = 0;
            pango_layout_get_pixel_size(numberLayout, &width, &height);
            setColour(cr, styles[style_line_number].foreground);
            cairo_move_to(cr, box.x + box.width - 5 - width,
                          y + rowAscent - PANGO_PIXELS(pango_layout_get_baseline(numberLayout)));
            pango_cairo_show_layout(cr, numberLayout);
        }
        cairo_restore(cr);
    }
}

void gtkQvEditorView::paintFoldLines(cairo_t* cr, int line, int y, int width)
{
    // A line above or below the head of a fold, by its state and the fold flags.
    const int level = doc.foldLevel(line);
    if ((level & SC_FOLDLEVELHEADERFLAG) == 0 || line + 1 >= doc.lines() ||
        (doc.foldLevel(line + 1) & SC_FOLDLEVELNUMBERMASK) <= (level & SC_FOLDLEVELNUMBERMASK))
        return;
    const bool expanded = folds.isExpanded(line);
    const int left = textLeft();
    setColour(cr, styles[style_default].foreground);
    if ((foldFlags &
         (expanded ? SC_FOLDFLAG_LINEBEFORE_EXPANDED : SC_FOLDFLAG_LINEBEFORE_CONTRACTED)) != 0) {
        cairo_rectangle(cr, left, y, width - left, 1);
        cairo_fill(cr);
    }
    if ((foldFlags &
         (expanded ? SC_FOLDFLAG_LINEAFTER_EXPANDED : SC_FOLDFLAG_LINEAFTER_CONTRACTED)) != 0) {
        cairo_rectangle(cr, left, y + rowHeight - 1, width - left, 1);
        cairo_fill(cr);
    }
}
