// Search as typed: each character typed into the find bar's search field of a detached
// page sends act 14 to its buffer, which searches a netlist of 10^6 lines (about 43 MB)
// from the recorded start and, finding nothing, wraps round the whole text. Per keystroke
// p50 and p99 (the bound: p99 under 50 ms), as ratios to the machine's limit (one memmem
// over the same bytes) and to the peer (the component's own SCI_SEARCHNEXT over the text),
// both measured in the same run.
//
//   bench_editor_find_as_typed [--lines N] [--keys N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include "bench_support.h"
#include "editor/app/find_replace_dialog.h"
#include "editor/app/qv_scintilla_detached.h"
#include "editor/buffer/qv_scintilla.h"
#include "editor_app_bench.h"
#include "editor_netlist.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_combo_box.h"
#include "support/gtk/gtk_input.h"

using benchEditorApp::argumentOf;
using benchEditorApp::cQuietOwner;
using benchEditorApp::drainEvents;

int main(int argc, char** argv)
{
    if (!gtk_init_check(&argc, &argv)) {
        std::fprintf(stderr, "no display: run under xvfb-run\n");
        return 1;
    }
    const int lines = argumentOf(argc, argv, "--lines", 1000000);
    const int keys = std::max(2, argumentOf(argc, argv, "--keys", 40));
    const std::string text = benchEditor::netlistText(1LL << 40, lines);
    // No line of the netlist holds a 'q' after a 'z': nothing matches, whatever is typed.
    std::string needle;
    for (int i = 0; i < keys; ++i)
        needle += "zq"[i % 2];

    gtkApplicationRoot root;
    cQvScintillaConfiguration settings;
    cQuietOwner owner;
    auto* top = new gtkQvTopWidget(root, nullptr, 900, 600);
    auto* page = new cQvScintillaDetached(top, settings, owner);
    page->resizeWidget(0, 0, 900, 600);
    auto* buffer = new cQvScintilla(page, *page, settings);
    page->setScintilla(buffer);
    top->showWidget();
    gtk_widget_show_all(top->getGtkWidget());
    drainEvents();
    buffer->SetText(qv3::cQvString(text));
    buffer->GotoPos(static_cast<long long>(text.size() / 2));
    page->setFlagDetached(true);
    page->on_commandEvent(qvScintillaDetached::id_find);
    drainEvents();
    cFindReplaceDialog* bar = page->getFindReplaceDialog();
    if (bar == nullptr) {
        std::fprintf(stderr, "no find bar\n");
        return 1;
    }
    gtkQvComboBox& field = *bar->getControls()->getSearchField();
    qvtest::giveToplevelFocus(top->getGtkWidget());
    field.setFocusToWidget();
    drainEvents();

    // Own: one keystroke into the focused search field, until its search has run.
    std::vector<double> perKey;
    for (int i = 0; i < keys; ++i) {
        const guint key = needle[static_cast<size_t>(i)] == 'z' ? GDK_KEY_z : GDK_KEY_q;
        perKey.push_back(benchSupport::timeMs([&] {
            qvtest::typeKey(top->getGtkWidget(), key);
            drainEvents();
        }));
    }
    if (field.getText() != needle) {
        std::fprintf(stderr, "the field holds \"%s\"\n", field.getText().c_str());
        return 1;
    }
    const double p50 = benchSupport::percentileMs(perKey, 0.5);
    const double p99 = benchSupport::percentileMs(perKey, 0.99);
    const bool searched =
        bar->getLastSearchAct() == textEditorAction::act_bar_find_from_search_start;

    // Limit: one memmem over the text; peer: the component's search over the whole text.
    double limitMs = 1e300;
    double peerMs = 1e300;
    for (int run = 0; run < 5; ++run) {
        limitMs = std::min(limitMs, benchSupport::timeMs([&] {
                               const void* found =
                                   memmem(text.data(), text.size(), needle.data(), needle.size());
                               benchmark::DoNotOptimize(found);
                           }));
        peerMs = std::min(peerMs, benchSupport::timeMs([&] {
                              buffer->SetSelectionVoid(0, 0);
                              buffer->SearchAnchor();
                              benchmark::DoNotOptimize(buffer->SearchNextStd(0, needle));
                          }));
    }

    std::printf("search as typed, %d lines (%.1f MB), %d keystrokes, no match%s\n", lines,
                static_cast<double>(text.size()) / 1e6, keys, searched ? "" : " (NOT SEARCHED)");
    std::printf("  per keystroke: p50 %.2f ms, p99 %.2f ms (bound 50 ms: %s)\n", p50, p99,
                p99 < 50.0 ? "met" : "MISSED");
    std::printf("  limit, one memmem over the text: %.2f ms; limit / own p50 = %.3f\n", limitMs,
                limitMs / p50);
    std::printf("  peer, the component's SCI_SEARCHNEXT over the text: %.2f ms; peer / own p50 = "
                "%.3f\n",
                peerMs, peerMs / p50);
    delete top;
    drainEvents();
    return searched ? 0 : 1;
}
