// The editor buffer on a generated netlist of 10^6 lines in a real window: keystroke to
// painted frame with change bars, brace highlighting and the SPICE lexer (p50, p99); a
// paste of 10^5 lines with its change-bar pass; replace all of 10^5 matches; fold all.
// Each figure stands beside its peer, the bare component (the typed message layer without
// the buffer) doing the same, and a limit of the machine measured in the same run: a
// repaint of the whole text window without an edit, or the bytes copied in memory.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" build/bench/bench_editor_buffer_qv_scintilla
#include <gdk/gdkkeysyms.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

#include "bench_support.h"
#include "editor/buffer/qv_scintilla.h"
#include "editor/component/gtk_qv_editor_view.h"
#include "editor_netlist.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "support/gtk/gtk_input.h"
#include "support/gtk/gtk_test.h"
#include "support/gtk/recording_widget.h"

namespace
{

class cBenchScintillaOwner : public cQvTextEditorVirtual
{
public:
    void textEditorVirtualExecuteCallBackAction(cQvTextEditorAction&) override {}
};

// The peer: the component under the typed message layer, without the buffer's work.
class cBareComponent : public cQvScintillaMessages<gtkQvScintilla>
{
public:
    using cQvScintillaMessages<gtkQvScintilla>::cQvScintillaMessages;
    void textEditorVirtualExecuteCallBackAction(cQvTextEditorAction&) override {}
};

// Exposures of each text window, counted once GTK has drawn them and the server has them.
std::map<GdkWindow*, int>& benchScintillaPaints()
{
    static std::map<GdkWindow*, int> paints;
    return paints;
}

void benchScintillaPaintHandler(GdkEvent* event, gpointer)
{
    gtk_main_do_event(event);
    if (event->type == GDK_EXPOSE) {
        auto found = benchScintillaPaints().find(event->expose.window);
        if (found != benchScintillaPaints().end()) {
            gdk_flush();
            ++found->second;
        }
    }
}

double benchScintillaMs(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since)
        .count();
}

GtkWidget* benchTextArea(gtkQvScintilla& widget)
{
    return static_cast<gtkQvEditorView*>(widget.getScintilla()->view)->textArea();
}

// One window holding one widget of type T, the text area focused.
template <class T>
struct cBenchWindow
{
    template <class... tArguments>
    cBenchWindow(gtkApplicationRoot& root, tArguments&... arguments)
    {
        top = new gtkQvTopWidget(root, nullptr, 800, 600);
        host = new qvtest::cRecordingWidget(top, "host");
        host->resizeWidget(0, 0, 800, 600);
        widget = new T(host, arguments...);
        widget->resizeWidget(0, 0, 800, 600);
        gtk_widget_show_all(top->getGtkWidget());
        qvtest::drainMainLoop();
        text = gtk_widget_get_window(benchTextArea(*widget));
        benchScintillaPaints()[text] = 0;
        gtk_widget_grab_focus(benchTextArea(*widget));
        qvtest::giveToplevelFocus(benchTextArea(*widget));
        qvtest::runMainLoopUntil([&] { return benchScintillaPaints()[text] > 0; });
        qvtest::drainMainLoop();
    }
    ~cBenchWindow()
    {
        benchScintillaPaints().erase(text);
        delete top;
    }
    // Runs work, then waits for the next painted frame of the text window; ms.
    template <class F>
    double toFrame(F&& work)
    {
        const int before = benchScintillaPaints()[text];
        const auto start = std::chrono::steady_clock::now();
        work();
        if (!qvtest::runMainLoopUntil([&] { return benchScintillaPaints()[text] > before; }, 5000))
            ++missedFrames;
        return benchScintillaMs(start);
    }
    double key(guint keyValue)
    {
        return toFrame([&] { qvtest::typeKey(benchTextArea(*widget), keyValue); });
    }
    double repaint()
    {
        return toFrame([&] { gdk_window_invalidate_rect(text, nullptr, TRUE); });
    }

    gtkQvTopWidget* top = nullptr;
    qvtest::cRecordingWidget* host = nullptr;
    T* widget = nullptr;
    GdkWindow* text = nullptr;
    int missedFrames = 0;
};

// Keys typed at the start, the middle and the end of the text: after a closing brace, so
// that each keystroke also searches its partner.
template <class T>
std::vector<double> benchKeystrokes(cBenchWindow<T>& window, int perPlace)
{
    std::vector<double> latencies;
    T& w = *window.widget;
    const long long lines = w.GetLineCount();
    for (long long line : {1LL, lines / 2 + 1, lines - 9}) {
        const long long start = w.PositionFromLine(line);
        std::string text;
        w.GetLine(line, text);
        const size_t brace = text.find('}');
        w.GotoPos(start + static_cast<long long>(brace == std::string::npos ? 0 : brace + 1));
        w.EnsureCaretVisible();
        qvtest::drainMainLoop();
        for (int i = 0; i < perPlace; ++i)
            latencies.push_back(window.key(i % 2 == 0 ? GDK_KEY_x : GDK_KEY_BackSpace));
    }
    return latencies;
}

double benchMedian(std::vector<double> values)
{
    return benchSupport::percentileMs(std::move(values), 0.5);
}

}  // namespace

int main()
{
    if (!qvtest::initGtk()) {
        std::fprintf(stderr, "bench_editor_buffer_qv_scintilla: no display\n");
        return 1;
    }
    gdk_event_handler_set(benchScintillaPaintHandler, nullptr, nullptr);
    const char* linesText = std::getenv("QV_BENCH_EDITOR_LINES");
    const int lines = linesText != nullptr ? std::atoi(linesText) : 1000000;
    const std::string netlist = benchEditor::netlistText(1LL << 40, lines);
    const std::string paste = benchEditor::netlistText(1LL << 40, 100000);
    std::string replaceText;
    for (int i = 0; i < 100000; ++i)
        replaceText += "R1 n" + std::to_string(i) + " 0 1k\n";

    gtkApplicationRoot root;
    cBenchScintillaOwner owner;
    cQvScintillaConfiguration settings;
    cBenchWindow<cQvScintilla> buffer(root, owner, settings);
    cBenchWindow<cBareComponent> bare(root, owner);
    cQvScintilla& b = *buffer.widget;
    cBareComponent& c = *bare.widget;
    benchSupport::cRatioReport& report = benchSupport::ratioReport();
    bool ok = true;

    // ---- Keystroke to painted frame --------------------------------------------------------
    auto opened = std::chrono::steady_clock::now();
    ok = b.openTextStringForced(netlist, ".sp") && ok;
    std::fprintf(stderr, "opened in %.0f ms\n", benchScintillaMs(opened));
    b.SetSavePoint();
    c.SetTextRaw(netlist.c_str());
    c.SetLexer(static_cast<int>(qvScintilla::spice_lexer_mode));
    qvtest::drainMainLoop();
    // A few edits first, so that change bars stand in the margin.
    for (int i = 0; i < 4; ++i)
        buffer.key(GDK_KEY_y);
    std::fprintf(stderr, "typing\n");
    const std::vector<double> own = benchKeystrokes(buffer, 100);
    const std::vector<double> peer = benchKeystrokes(bare, 100);
    std::vector<double> repaints;
    for (int i = 0; i < 50; ++i)
        repaints.push_back(buffer.repaint());
    const double p50 = benchMedian(own);
    const double p99 = benchSupport::percentileMs(own, 0.99);
    const double peerP99 = benchSupport::percentileMs(peer, 0.99);
    {
        benchSupport::cRatioReport::cRow& row = report.row("keystroke to frame, p99");
        row.seconds = p99 / 1000;
        row.limits = {
            {"repaint without edit p99", benchSupport::percentileMs(repaints, 0.99) / 1000}};
        row.peers = {{"bare component p99", peerP99 / 1000}};
        benchSupport::cRatioReport::cRow& median = report.row("keystroke to frame, p50");
        median.seconds = p50 / 1000;
        median.limits = {{"repaint without edit p50", benchMedian(repaints) / 1000}};
        median.peers = {{"bare component p50", benchMedian(peer) / 1000}};
    }

    std::fprintf(stderr, "pasting (frames missed: %d, %d)\n", buffer.missedFrames,
                 bare.missedFrames);
    ok = buffer.missedFrames == 0 && bare.missedFrames == 0 && ok;
    // ---- Paste of 10^5 lines ----------------------------------------------------------------
    std::vector<double> pasteOwn;
    std::vector<double> pastePeer;
    std::vector<double> pasteLimit;
    for (int run = 0; run < 3; ++run) {
        b.CopyText(static_cast<long long>(paste.size()), paste.c_str());
        b.GotoPos(b.PositionFromLine(b.GetLineCount() / 2));
        cQvTextEditorAction action(textEditorAction::act_paste);
        auto start = std::chrono::steady_clock::now();
        b.executeAction(action);
        pasteOwn.push_back(benchScintillaMs(start));
        ok = b.MarkerNext(b.GetLineCount() / 2 + 1000, 1 << qvScintilla::marker_unsaved_change) >=
                 0 &&
             ok;
        c.GotoPos(c.PositionFromLine(c.GetLineCount() / 2));
        start = std::chrono::steady_clock::now();
        c.Paste();
        pastePeer.push_back(benchScintillaMs(start));
        start = std::chrono::steady_clock::now();
        std::unique_ptr<char[]> copy(new char[paste.size()]);
        std::memcpy(copy.get(), paste.data(), paste.size());
        pasteLimit.push_back(benchScintillaMs(start));
        qvtest::drainMainLoop();
    }
    {
        benchSupport::cRatioReport::cRow& row = report.row("paste 10^5 lines with change bars");
        row.bytes = static_cast<double>(paste.size());
        row.seconds = benchMedian(pasteOwn) / 1000;
        row.limits = {{"memcpy", benchMedian(pasteLimit) / 1000}};
        row.peers = {{"bare component paste", benchMedian(pastePeer) / 1000}};
    }

    std::fprintf(stderr, "replacing\n");
    // ---- Replace all of 10^5 matches --------------------------------------------------------
    std::vector<double> replaceOwn;
    std::vector<double> replacePeer;
    std::vector<double> replaceLimit;
    settings.findReplace.dialog.currentSearchText = "R1 ";
    settings.findReplace.dialog.currentReplaceText = "Rout ";
    for (int run = 0; run < 3; ++run) {
        ok = b.clearEditorForced() && ok;
        b.AppendText(replaceText);
        cQvTextEditorAction action(textEditorAction::act_replace_all);
        auto start = std::chrono::steady_clock::now();
        b.executeAction(action);
        replaceOwn.push_back(benchScintillaMs(start));
        ok = b.GetTextStd().find("R1 ") == std::string::npos && ok;
        // The peer: the bare component searching and replacing match after match.
        c.SetTextRaw(replaceText.c_str());
        start = std::chrono::steady_clock::now();
        c.BeginUndoAction();
        c.GotoPos(0);
        c.SearchAnchor();
        for (long long hit = c.SearchNextStd(SCFIND_MATCHCASE, "R1 "); hit >= 0;
             hit = c.SearchNextStd(SCFIND_MATCHCASE, "R1 ")) {
            c.ReplaceSelectionStd("Rout ");
            c.GotoPos(hit + 5);
            c.SearchAnchor();
        }
        c.EndUndoAction();
        replacePeer.push_back(benchScintillaMs(start));
        start = std::chrono::steady_clock::now();
        std::string replaced;
        replaced.reserve(replaceText.size() + 200000);
        for (size_t at = 0; at < replaceText.size();) {
            const size_t hit = replaceText.find("R1 ", at);
            if (hit == std::string::npos) {
                replaced.append(replaceText, at, std::string::npos);
                break;
            }
            replaced.append(replaceText, at, hit - at).append("Rout ");
            at = hit + 3;
        }
        replaceLimit.push_back(benchScintillaMs(start));
        qvtest::drainMainLoop();
    }
    {
        benchSupport::cRatioReport::cRow& row = report.row("replace all of 10^5 matches");
        row.bytes = static_cast<double>(replaceText.size());
        row.seconds = benchMedian(replaceOwn) / 1000;
        row.limits = {{"std::string replace", benchMedian(replaceLimit) / 1000}};
        row.peers = {{"bare component search and replace", benchMedian(replacePeer) / 1000}};
    }

    std::fprintf(stderr, "folding\n");
    // ---- Fold all -----------------------------------------------------------------------------
    std::vector<double> foldOwn;
    std::vector<double> stylePeer;
    for (int run = 0; run < 3; ++run) {
        ok = b.openTextStringForced(netlist, ".sp") && ok;
        cQvTextEditorAction fold(textEditorAction::act_fold_all);
        auto start = std::chrono::steady_clock::now();
        b.executeAction(fold);
        foldOwn.push_back(benchScintillaMs(start));
        ok = !b.getFlagAllFoldsExpanded() && ok;
        cQvTextEditorAction unfold(textEditorAction::act_unfold_all);
        b.executeAction(unfold);
        // The peer: the component styling the whole text, which folding all needs first.
        c.SetTextRaw(netlist.c_str());
        start = std::chrono::steady_clock::now();
        c.Colourise(0, c.GetLength());
        stylePeer.push_back(benchScintillaMs(start));
        qvtest::drainMainLoop();
    }
    {
        benchSupport::cRatioReport::cRow& row = report.row("fold all, 10^6 lines");
        row.bytes = static_cast<double>(netlist.size());
        row.seconds = benchMedian(foldOwn) / 1000;
        row.peers = {{"bare component styling the text", benchMedian(stylePeer) / 1000}};
    }

    report.print();
    const double pasteMs = benchMedian(pasteOwn);
    const double replaceMs = benchMedian(replaceOwn);
    const double foldMs = benchMedian(foldOwn);
    std::printf("\nbounds: keystroke p99 %.2f ms (under 16: %s), bare component p99 %.2f ms "
                "(under 8: %s)\n",
                p99, p99 < 16 ? "yes" : "NO", peerP99, peerP99 < 8 ? "yes" : "NO");
    std::printf("        paste %.1f ms (under 200: %s), replace all %.1f ms (under 1000: %s), "
                "fold all %.1f ms (under 500: %s)\n",
                pasteMs, pasteMs < 200 ? "yes" : "NO", replaceMs, replaceMs < 1000 ? "yes" : "NO",
                foldMs, foldMs < 500 ? "yes" : "NO");
    gdk_event_handler_set(reinterpret_cast<GdkEventFunc>(gtk_main_do_event), nullptr, nullptr);
    return ok ? 0 : 1;
}
