// An editor panel in notebook mode opens 50 netlists of 10^5 lines (about 4.3 MB each), one
// tab each, through openFile as a user's open does, then closes all tabs (none modified).
// Bound: each of the two under 2 s. Printed as ratios to the machine's limit (reading the
// same files into memory) and to the peer (the component's own SETTEXT of the same bytes into
// one buffer), measured in the same run.
//
//   bench_editor_notebook_open_close [--files N] [--lines N]
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include "bench_support.h"
#include "editor/app/qv_text_editor.h"
#include "editor/app/qv_text_editor_notebook.h"
#include "editor/buffer/qv_scintilla.h"
#include "editor_app_bench.h"
#include "editor_netlist.h"
#include "gui/widgets/base_widget/core/qv_box_sizer.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"

using benchEditorApp::argumentOf;
using benchEditorApp::cQuietOwner;
using benchEditorApp::drainEvents;

namespace
{

// The panel as a host builds it in notebook mode.
class cBenchPanel : public cQvTextEditor
{
public:
    cBenchPanel(gtkQvWidget* parent, cQvScintillaConfiguration& record, cQvTextEditorVirtual& host)
        : cQvTextEditor(parent, record, host,
                        qvTextEditor::flag_tool_bar | qvTextEditor::flag_notebook)
    {
        holder = new gtkQvWidget(this, 0, 0, 1, 1, 0, qvSystemSettings::border_none, 0);
        pages = new cQvScintillaNotebook(holder, record, *this);
        auto* sizer = new cQvBoxSizer(1, 1);
        sizer->setManagedWidget(0, pages);
        holder->setBoxSizer(sizer);
        setNotenbookPtr(pages, holder);
    }
    cQvScintillaDetached* qvTextEditorVirtualCreateNotebookPage(const qv3::cQvString& label,
                                                                bool closeButton) override
    {
        cQvScintillaDetached* page = pages->createNotebookPage(label, closeButton);
        if (page != nullptr)
            page->setScintilla(new cQvScintilla(page, *page, getSettings()));
        return page;
    }
    cQvScintillaDetached* qvTextEditorVirtualGetCurrentEditorPage() override
    {
        return pages->getCurrentEditorPage();
    }
    void qvTextEditorVirtualExecuteAction(cQvTextEditorAction& action) override
    {
        pages->executeAction(action);
    }

    gtkQvWidget* holder = nullptr;
    cQvScintillaNotebook* pages = nullptr;
};

}  // namespace

int main(int argc, char** argv)
{
    if (!gtk_init_check(&argc, &argv)) {
        std::fprintf(stderr, "no display: run under xvfb-run\n");
        return 1;
    }
    const int files = std::max(1, argumentOf(argc, argv, "--files", 50));
    const int lines = std::max(10, argumentOf(argc, argv, "--lines", 100000));
    benchSupport::cBenchFolder folder("qv_bench_notebook");
    if (folder.path().empty()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    const std::string text = benchEditor::netlistText(1LL << 40, lines);
    std::vector<std::string> paths;
    for (int i = 0; i < files; ++i) {
        paths.push_back(folder.file("netlist_" + std::to_string(i) + ".sp"));
        std::ofstream(paths.back(), std::ios::binary) << text;
    }

    gtkApplicationRoot root;
    cQvScintillaConfiguration settings;
    cQuietOwner owner;
    auto* top = new gtkQvTopWidget(root, nullptr, 900, 600);
    auto* panel = new cBenchPanel(top, settings, owner);
    panel->resizeWidget(0, 0, 900, 600);
    top->showWidget();
    gtk_widget_show_all(top->getGtkWidget());
    drainEvents();

    // Own: open every file into a tab (the window drawn at the end), then close all tabs.
    bool opened = true;
    const double openMs = benchSupport::timeMs([&] {
        for (const std::string& path : paths)
            opened = panel->openFile(path, false, false, -1) && opened;
        drainEvents();
    });
    const int tabs = panel->pages->getNbOfNotebookPages();
    const double closeMs = benchSupport::timeMs([&] {
        panel->pages->closeAllNotebookPages(false);
        drainEvents();
    });
    const int left = panel->pages->getNbOfNotebookPages();

    // Limit: reading the files into memory; peer: the component's SETTEXT of the same bytes.
    double limitMs = 1e300;
    double peerMs = 1e300;
    static_cast<void>(panel->executeAction(textEditorAction::act_new_page));
    cQvScintilla* buffer = panel->getCurrentScintillaPage();
    for (int run = 0; run < 3; ++run) {
        limitMs = std::min(limitMs, benchSupport::timeMs([&] {
                               std::string all;
                               for (const std::string& path : paths) {
                                   std::ifstream in(path, std::ios::binary);
                                   all.assign(std::istreambuf_iterator<char>(in),
                                              std::istreambuf_iterator<char>());
                                   benchmark::DoNotOptimize(all.data());
                               }
                           }));
        if (buffer != nullptr)
            peerMs = std::min(peerMs, benchSupport::timeMs([&] {
                                  for (int i = 0; i < files; ++i)
                                      buffer->SetText(qv3::cQvString(text));
                              }));
    }

    const bool ok = opened && tabs == files && left == 0;
    std::printf("editor notebook: %d netlists of %d lines (%.1f MB each)%s\n", files, lines,
                static_cast<double>(text.size()) / 1e6, ok ? "" : " (NOT ALL OPENED OR CLOSED)");
    std::printf("  open all: %.0f ms (bound 2000 ms: %s); close all: %.0f ms (bound 2000 ms: %s)\n",
                openMs, openMs < 2000.0 ? "met" : "MISSED", closeMs,
                closeMs < 2000.0 ? "met" : "MISSED");
    std::printf("  limit, reading the files: %.0f ms; limit / open = %.3f\n", limitMs,
                limitMs / openMs);
    std::printf("  peer, the component's SETTEXT of the same bytes: %.0f ms; peer / open = %.3f\n",
                peerMs, peerMs / openMs);
    delete top;
    drainEvents();
    return ok ? 0 : 1;
}
