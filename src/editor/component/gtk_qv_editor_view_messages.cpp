// gtkQvEditorView: the messages of the display (styles, look, view and scrolling, zoom,
// measuring, keys, the clipboard, drags); every other message goes to the component.
#include <algorithm>
#include <cstring>

#include "editor/component/gtk_qv_editor_view.h"

namespace
{

uint32_t viewColour(sptr_t value)
{
    return static_cast<uint32_t>(value) & 0xFFFFFF;
}

// Messages after which the caret is scrolled into view, as after a key.
bool viewScrollsCaret(unsigned int message)
{
    switch (message) {
    case SCI_GOTOPOS:
    case SCI_GOTOLINE:
    case SCI_SETSEL:
    case SCI_UNDO:
    case SCI_REDO:
    case SCI_REPLACESEL:
    case SCI_CHARLEFT:
    case SCI_CHARLEFTEXTEND:
    case SCI_CHARRIGHT:
    case SCI_CHARRIGHTEXTEND:
    case SCI_WORDLEFT:
    case SCI_WORDLEFTEXTEND:
    case SCI_WORDRIGHT:
    case SCI_WORDRIGHTEXTEND:
    case SCI_HOME:
    case SCI_HOMEEXTEND:
    case SCI_VCHOME:
    case SCI_VCHOMEEXTEND:
    case SCI_LINEEND:
    case SCI_LINEENDEXTEND:
    case SCI_DOCUMENTSTART:
    case SCI_DOCUMENTSTARTEXTEND:
    case SCI_DOCUMENTEND:
    case SCI_DOCUMENTENDEXTEND:
    case SCI_DELETEBACK:
    case SCI_DELETEBACKNOTLINE:
    case SCI_CLEAR:
    case SCI_DELWORDLEFT:
    case SCI_DELWORDRIGHT:
    case SCI_TAB:
    case SCI_BACKTAB:
    case SCI_NEWLINE:
    case SCI_LINEDELETE:
    case SCI_LINEDUPLICATE:
    case SCI_SELECTIONDUPLICATE:
    case SCI_LINETRANSPOSE:
    case SCI_UPPERCASE:
    case SCI_LOWERCASE:
    case SCI_SCROLLCARET:
        return true;
    default:
        return false;
    }
}

}  // namespace

sptr_t gtkQvEditorView::sendMessage(unsigned int message, uptr_t wParam, sptr_t lParam)
{
    // Styling runs go straight through: a lexer sends one per run.
    if (message == SCI_SETSTYLING) {
        editor.setStyling(qv3::editorMessage::signedParameter(wParam),
                          static_cast<unsigned char>(lParam & 0xFF));
        return 0;
    }
    const long long caretBefore = editor.currentPosition();
    const long long anchorBefore = editor.anchorPosition();
    sptr_t result = 0;
    const qv3::cEditorCompletionList& list = editor.completionList();
    if (list.active && editor.completionTakes(message)) {
        // Keys on the open list move in it or complete.
        result = editor.sendMessage(message, wParam, lParam);
    } else {
        if (list.active || editor.callTip().active)
            editor.popupsBeforeCommand(message);
        if (!handleViewMessage(message, wParam, lParam, result) &&
            !handleMarginMessage(message, wParam, lParam, result))
            result = editor.sendMessage(message, wParam, lParam);
    }
    // A move up or down keeps its x; every other caret move takes the new one.
    if (message != SCI_LINEUP && message != SCI_LINEDOWN && message != SCI_LINEUPEXTEND &&
        message != SCI_LINEDOWNEXTEND && message != SCI_PAGEUP && message != SCI_PAGEDOWN &&
        message != SCI_PAGEUPEXTEND && message != SCI_PAGEDOWNEXTEND &&
        editor.currentPosition() != caretBefore)
        wantedX = -1;
    selectionMoved(caretBefore, anchorBefore);
    if (viewScrollsCaret(message))
        ensureCaretVisible();
    return result;
}

void gtkQvEditorView::moveVertically(int rows, bool extend, bool page)
{
    const long long position = editor.currentPosition();
    if (wantedX < 0)
        wantedX = xFromPosition(position) - textLeft() + horizontalOffset;
    const int keep = wantedX;
    const int displayLine = visible.displayFromDoc(doc.lineFromPosition(position));
    const int target = std::clamp(displayLine + rows, 0, std::max(visible.displayLines() - 1, 0));
    // A page moves the view by the same rows, so the caret keeps its place on the screen.
    if (page)
        setFirstVisibleLine(topDisplayLine + rows);
    const long long newCaret = positionInLine(visible.docFromDisplay(target), wantedX);
    editor.moveSelection(newCaret, extend ? editor.anchorPosition() : newCaret);
    wantedX = keep;
}

bool gtkQvEditorView::handleViewMessage(unsigned int message, uptr_t wParam, sptr_t lParam,
                                        sptr_t& result)
{
    result = 0;
    const auto styleNumber = static_cast<int>(wParam & 0xFF);
    const bool styleInRange = wParam < 256;
    switch (message) {
    // Styles.
    case SCI_STYLESETFORE:
        if (styleInRange)
            styleLook(styleNumber, [&](cStyle& look) { look.foreground = viewColour(lParam); });
        return true;
    case SCI_STYLESETBACK:
        if (styleInRange)
            styleLook(styleNumber, [&](cStyle& look) { look.background = viewColour(lParam); });
        return true;
    case SCI_STYLESETBOLD:
        if (styleInRange)
            styleLook(styleNumber, [&](cStyle& look) { look.bold = lParam != 0; });
        return true;
    case SCI_STYLESETITALIC:
        if (styleInRange)
            styleLook(styleNumber, [&](cStyle& look) { look.italic = lParam != 0; });
        return true;
    case SCI_STYLESETUNDERLINE:
        if (styleInRange)
            styleLook(styleNumber, [&](cStyle& look) { look.underline = lParam != 0; });
        return true;
    case SCI_STYLESETEOLFILLED:
        if (styleInRange)
            styleLook(styleNumber, [&](cStyle& look) { look.eolFilled = lParam != 0; });
        return true;
    case SCI_STYLESETSIZE:
        if (styleInRange && lParam > 0)
            styleLook(styleNumber, [&](cStyle& look) { look.size = static_cast<int>(lParam); });
        return true;
    case SCI_STYLESETFONT: {
        const char* name = reinterpret_cast<const char*>(lParam);
        if (styleInRange && name != nullptr)
            styleLook(styleNumber, [&](cStyle& look) { look.font = name; });
        return true;
    }
    case SCI_STYLEGETFORE:
        result = styleInRange ? styles[static_cast<size_t>(styleNumber)].foreground : 0;
        return true;
    case SCI_STYLEGETBACK:
        result = styleInRange ? styles[static_cast<size_t>(styleNumber)].background : 0;
        return true;
    case SCI_STYLEGETBOLD:
        result = styleInRange && styles[static_cast<size_t>(styleNumber)].bold ? 1 : 0;
        return true;
    case SCI_STYLEGETITALIC:
        result = styleInRange && styles[static_cast<size_t>(styleNumber)].italic ? 1 : 0;
        return true;
    case SCI_STYLEGETUNDERLINE:
        result = styleInRange && styles[static_cast<size_t>(styleNumber)].underline ? 1 : 0;
        return true;
    case SCI_STYLEGETEOLFILLED:
        result = styleInRange && styles[static_cast<size_t>(styleNumber)].eolFilled ? 1 : 0;
        return true;
    case SCI_STYLEGETSIZE:
        result = styleInRange ? styles[static_cast<size_t>(styleNumber)].size : 0;
        return true;
    case SCI_STYLEGETFONT: {
        // The name's length; with a buffer, the name and a zero byte.
        if (styleInRange)
            result = qv3::editorMessage::copyTextOut(
                styles[static_cast<size_t>(styleNumber)].font.c_str(), lParam);
        return true;
    }
    case SCI_STYLERESETDEFAULT:
        styleLook(style_default, [](cStyle& look) { look = cStyle{}; });
        return true;
    case SCI_STYLECLEARALL: {
        const cStyle base = styles[style_default];
        styles.fill(base);
        invalidateLooks();
        return true;
    }
    // Selection, caret, blanks and line ends.
    case SCI_SETSELFORE:
        selectionForeUsed = wParam != 0;
        selectionFore = viewColour(lParam);
        redrawAll();
        return true;
    case SCI_SETSELBACK:
        selectionBackUsed = wParam != 0;
        selectionBack = viewColour(lParam);
        redrawAll();
        return true;
    case SCI_SETCARETFORE:
        caretFore = viewColour(static_cast<sptr_t>(wParam));
        redrawAll();
        return true;
    case SCI_GETCARETFORE:
        result = caretFore;
        return true;
    case SCI_SETCARETWIDTH:
        caretWidth = static_cast<int>(
            std::clamp<long long>(qv3::editorMessage::signedParameter(wParam), 0, 3));
        redrawAll();
        return true;
    case SCI_GETCARETWIDTH:
        result = caretWidth;
        return true;
    case SCI_SETWHITESPACEFORE:
        whitespaceForeUsed = wParam != 0;
        whitespaceFore = viewColour(lParam);
        redrawAll();
        return true;
    case SCI_SETWHITESPACEBACK:
        whitespaceBackUsed = wParam != 0;
        whitespaceBack = viewColour(lParam);
        redrawAll();
        return true;
    case SCI_SETVIEWWS:
        viewWhitespace = static_cast<int>(
            std::clamp<long long>(qv3::editorMessage::signedParameter(wParam), 0, 3));
        redrawAll();
        return true;
    case SCI_GETVIEWWS:
        result = viewWhitespace;
        return true;
    case SCI_SETVIEWEOL:
        viewLineEnds = wParam != 0;
        redrawAll();
        return true;
    case SCI_GETVIEWEOL:
        result = viewLineEnds ? 1 : 0;
        return true;
    case SCI_SETTABWIDTH:
        editor.sendMessage(message, wParam, lParam);
        dropLayouts();
        redrawAll();
        return true;
    // View and scrolling.
    case SCI_GETFIRSTVISIBLELINE:
        result = topDisplayLine;
        return true;
    case SCI_SETFIRSTVISIBLELINE:
        refreshMetrics();
        setFirstVisibleLine(static_cast<int>(
            std::clamp<long long>(qv3::editorMessage::signedParameter(wParam), 0, 1 << 30)));
        return true;
    case SCI_LINESONSCREEN:
        refreshMetrics();
        result = linesOnScreen();
        return true;
    case SCI_LINESCROLL: {
        refreshMetrics();
        PangoFontMetrics* metrics = pango_context_get_metrics(gtk_widget_get_pango_context(area),
                                                              fontFor(style_default), nullptr);
        const int average =
            std::max(PANGO_PIXELS(pango_font_metrics_get_approximate_char_width(metrics)), 1);
        pango_font_metrics_unref(metrics);
        setXOffset(static_cast<int>(std::clamp<long long>(
            horizontalOffset + qv3::editorMessage::signedParameter(wParam) * average, 0, 1 << 30)));
        setFirstVisibleLine(static_cast<int>(
            std::clamp<long long>(topDisplayLine + static_cast<long long>(lParam), 0, 1 << 30)));
        return true;
    }
    case SCI_SCROLLCARET:
        // Scrolled after the message (viewScrollsCaret).
        return true;
    case SCI_SETVISIBLEPOLICY:
        visiblePolicy = static_cast<int>(wParam);
        visibleSlop = static_cast<int>(std::max<sptr_t>(lParam, 0));
        return true;
    case SCI_SETXCARETPOLICY:
        caretPolicyX = static_cast<int>(wParam);
        caretSlopX = static_cast<int>(std::max<sptr_t>(lParam, 0));
        return true;
    case SCI_SETYCARETPOLICY:
        caretPolicyY = static_cast<int>(wParam);
        caretSlopY = static_cast<int>(std::max<sptr_t>(lParam, 0));
        return true;
    case SCI_ENSUREVISIBLE:
    case SCI_ENSUREVISIBLEENFORCEPOLICY:
        // The component opens the folds; the view scrolls.
        editor.sendMessage(message, wParam, lParam);
        refreshMetrics();
        ensureLineVisible(static_cast<int>(std::clamp<long long>(
                              qv3::editorMessage::signedParameter(wParam), -1, 1 << 30)),
                          message == SCI_ENSUREVISIBLEENFORCEPOLICY);
        return true;
    case SCI_SETXOFFSET:
        setXOffset(static_cast<int>(
            std::clamp<long long>(qv3::editorMessage::signedParameter(wParam), 0, 1 << 30)));
        return true;
    case SCI_GETXOFFSET:
        result = horizontalOffset;
        return true;
    case SCI_SETSCROLLWIDTH:
        if (qv3::editorMessage::signedParameter(wParam) > 0) {
            scrollWidth = static_cast<int>(
                std::min<long long>(qv3::editorMessage::signedParameter(wParam), 1 << 30));
            updateScrollBar();
        }
        return true;
    case SCI_GETSCROLLWIDTH:
        result = scrollWidth;
        return true;
    case SCI_SETSCROLLWIDTHTRACKING:
        scrollWidthTracking = wParam != 0;
        return true;
    case SCI_GETSCROLLWIDTHTRACKING:
        result = scrollWidthTracking ? 1 : 0;
        return true;
    case SCI_SETHSCROLLBAR:
        gtk_widget_set_visible(horizontalBar, wParam != 0);
        return true;
    case SCI_GETHSCROLLBAR:
        result = gtk_widget_get_visible(horizontalBar) ? 1 : 0;
        return true;
    case SCI_SETVSCROLLBAR:
        gtk_widget_set_visible(scrollBar, wParam != 0);
        return true;
    case SCI_GETVSCROLLBAR:
        result = gtk_widget_get_visible(scrollBar) ? 1 : 0;
        return true;
    case SCI_SETZOOM:
        setZoom(static_cast<int>(
            std::clamp<long long>(qv3::editorMessage::signedParameter(wParam), -10, 20)));
        return true;
    case SCI_GETZOOM:
        result = zoom;
        return true;
    case SCI_ZOOMIN:
        setZoom(zoom + 1);
        return true;
    case SCI_ZOOMOUT:
        setZoom(zoom - 1);
        return true;
    // Measuring.
    case SCI_POINTXFROMPOSITION:
        result = xFromPosition(lParam);
        return true;
    case SCI_POINTYFROMPOSITION:
        result = yFromPosition(std::clamp<long long>(lParam, 0, doc.length()));
        return true;
    case SCI_POSITIONFROMPOINT:
    case SCI_POSITIONFROMPOINTCLOSE:
        result = static_cast<sptr_t>(positionFromPoint(
            static_cast<int>(std::clamp<long long>(qv3::editorMessage::signedParameter(wParam),
                                                   -(1 << 30), 1 << 30)),
            static_cast<int>(std::clamp<long long>(lParam, -(1 << 30), 1 << 30)),
            message == SCI_POSITIONFROMPOINTCLOSE));
        return true;
    case SCI_TEXTWIDTH: {
        const char* text = reinterpret_cast<const char*>(lParam);
        result = text == nullptr
                     ? 0
                     : textWidth(styleNumber, text, static_cast<long long>(std::strlen(text)));
        return true;
    }
    case SCI_TEXTHEIGHT:
        result = lineHeight();
        return true;
    // Keys.
    case SCI_ASSIGNCMDKEY:
        keys.assign(static_cast<long long>(wParam), static_cast<int>(lParam));
        return true;
    case SCI_CLEARCMDKEY:
        keys.clear(static_cast<long long>(wParam));
        return true;
    case SCI_CLEARALLCMDKEYS:
        keys.clearAll();
        return true;
    case SCI_NULL:
        return true;
    // Caret moves that need the screen.
    case SCI_LINEDOWN:
    case SCI_LINEDOWNEXTEND:
    case SCI_LINEUP:
    case SCI_LINEUPEXTEND:
        refreshMetrics();
        moveVertically(message == SCI_LINEUP || message == SCI_LINEUPEXTEND ? -1 : 1,
                       message == SCI_LINEDOWNEXTEND || message == SCI_LINEUPEXTEND, false);
        ensureCaretVisible();
        return true;
    case SCI_PAGEDOWN:
    case SCI_PAGEDOWNEXTEND:
    case SCI_PAGEUP:
    case SCI_PAGEUPEXTEND: {
        refreshMetrics();
        const int rows = std::max(linesOnScreen() - 1, 1);
        moveVertically(message == SCI_PAGEUP || message == SCI_PAGEUPEXTEND ? -rows : rows,
                       message == SCI_PAGEDOWNEXTEND || message == SCI_PAGEUPEXTEND, true);
        ensureCaretVisible();
        return true;
    }
    case SCI_LINESCROLLDOWN:
    case SCI_LINESCROLLUP:
        refreshMetrics();
        setFirstVisibleLine(topDisplayLine + (message == SCI_LINESCROLLDOWN ? 1 : -1));
        return true;
    // The clipboard.
    case SCI_COPY:
        if (editor.currentPosition() != editor.anchorPosition())
            copyToClipboard(selectedText());
        return true;
    case SCI_CUT:
        if (editor.currentPosition() != editor.anchorPosition() && !editor.isReadOnly()) {
            copyToClipboard(selectedText());
            editor.sendMessage(SCI_REPLACESEL, 0, reinterpret_cast<sptr_t>(""));
            ensureCaretVisible();
        }
        return true;
    case SCI_PASTE:
        if (!editor.isReadOnly())
            requestPaste(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), -1);
        return true;
    case SCI_CANPASTE:
        result = editor.isReadOnly() ? 0 : 1;
        return true;
    case SCI_COPYRANGE: {
        const long long from =
            std::clamp(qv3::editorMessage::signedParameter(wParam), 0LL, doc.length());
        const long long to = std::clamp(static_cast<long long>(lParam), 0LL, doc.length());
        if (to > from)
            copyToClipboard(doc.textRange(from, to - from));
        return true;
    }
    case SCI_COPYTEXT: {
        const char* text = reinterpret_cast<const char*>(lParam);
        if (text != nullptr && qv3::editorMessage::signedParameter(wParam) > 0)
            copyToClipboard(std::string(
                text, static_cast<size_t>(qv3::editorMessage::signedParameter(wParam))));
        return true;
    }
    case SCI_LINECOPY:
    case SCI_LINECUT: {
        // The selection's whole lines with their line ends.
        const long long selectionStart =
            std::min(editor.currentPosition(), editor.anchorPosition());
        const long long selectionEnd = std::max(editor.currentPosition(), editor.anchorPosition());
        const int first = doc.lineFromPosition(selectionStart);
        int last = doc.lineFromPosition(selectionEnd);
        if (last > first && selectionEnd == doc.lineStart(last))
            --last;
        const long long from = doc.lineStart(first);
        const long long to = doc.lineStart(last + 1);
        if (to > from && (message == SCI_LINECOPY || !editor.isReadOnly())) {
            copyToClipboard(doc.textRange(from, to - from));
            if (message == SCI_LINECUT) {
                editor.sendMessage(SCI_LINEDELETE, 0, 0);
                ensureCaretVisible();
            }
        }
        return true;
    }
    // Focus and drags.
    case SCI_GRABFOCUS:
        gtk_widget_grab_focus(area);
        return true;
    case SCI_SETFOCUS:
        if (wParam != 0)
            gtk_widget_grab_focus(area);
        return true;
    case SCI_GETFOCUS:
        result = gtk_widget_has_focus(area) ? 1 : 0;
        return true;
    case SCI_QV_GETCURRENTDRAGPOSITION:
        result = static_cast<sptr_t>(dropPosition);
        return true;
    case SCI_QV_GETISINDRAGDROP:
        // The widget starts no drags of its own.
        result = 0;
        return true;
    default:
        return false;
    }
}
