// Editor buffer text files: LoadFile of a generated netlist (QV_BENCH_EDITOR_MB, 100 MB by
// default) to the first paint of the window, its peak memory against the file, and SaveFile
// of it plainly and as UTF-16. Each figure is the median of three runs, beside the machine's
// limits measured in the same run (the file read into fresh memory; as many bytes written
// with write(2)) and a peer: the component taking the same text from memory.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" build/bench/bench_editor_buffer_text_files
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "base/text/qv_text_encoding.h"
#include "editor/buffer/qv_scintilla_messages.h"
#include "editor/component/gtk_qv_editor_view.h"
#include "editor_netlist.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "machine_limits.h"
#include "support/gtk/gtk_test.h"
#include "support/gtk/recording_widget.h"

namespace
{

class cBenchOwner : public cQvTextEditorVirtual
{
public:
    void textEditorVirtualExecuteCallBackAction(cQvTextEditorAction&) override {}
};

class cBenchBuffer : public cQvScintillaMessages<gtkQvScintilla>
{
public:
    using cQvScintillaMessages<gtkQvScintilla>::cQvScintillaMessages;
    void textEditorVirtualExecuteCallBackAction(cQvTextEditorAction&) override {}
    // Exposures of the text window handled so far (counted by benchPaintHandler).
    int paints = 0;
    GdkWindow* textWindow = nullptr;
};

// Counts the text window's exposures once GTK has drawn them and the X server has them.
void benchPaintHandler(GdkEvent* event, gpointer data)
{
    auto* buffer = static_cast<cBenchBuffer*>(data);
    gtk_main_do_event(event);
    if (event->type == GDK_EXPOSE && event->expose.window == buffer->textWindow) {
        gdk_flush();
        ++buffer->paints;
    }
}

double benchSeconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double benchRssBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) * 1024.0;
    }
    return 0;
}

}  // namespace

int main()
{
    if (!qvtest::initGtk()) {
        std::fprintf(stderr, "bench_editor_buffer_text_files: no display\n");
        return 1;
    }
    const char* sizeText = std::getenv("QV_BENCH_EDITOR_MB");
    const double megabytes = sizeText != nullptr ? std::atof(sizeText) : 100.0;
    benchSupport::cBenchFolder folder("qv_bench_text_files");
    const std::string plain = folder.file("netlist.sp");
    const std::string wide = folder.file("netlist16.sp");
    std::string text = benchEditor::netlistText(static_cast<long long>(megabytes * 1e6));
    {
        std::ofstream(plain, std::ios::binary) << text;
        qv3::cQvTextEncoding encoding;
        encoding.encoding = qv3::cQvTextEncoding::encodingUtf16LittleEndian;
        if (!encoding.convertFromUtf8(text.data(), static_cast<unsigned>(text.size()))) {
            std::fprintf(stderr, "no UTF-16 form\n");
            return 1;
        }
        std::ofstream(wide, std::ios::binary).write(encoding.outputData, encoding.outputLength);
    }
    const double bytes = static_cast<double>(text.size());

    gtkApplicationRoot root;
    cBenchOwner owner;
    auto* top = new gtkQvTopWidget(root, nullptr, 800, 600);
    auto* host = new qvtest::cRecordingWidget(top, "host");
    host->resizeWidget(0, 0, 800, 600);
    auto* buffer = new cBenchBuffer(host, owner);
    buffer->resizeWidget(0, 0, 800, 600);
    gtk_widget_show_all(top->getGtkWidget());
    buffer->textWindow = gtk_widget_get_window(
        static_cast<gtkQvEditorView*>(buffer->getScintilla()->view)->textArea());
    gdk_event_handler_set(benchPaintHandler, buffer, nullptr);
    qvtest::runMainLoopUntil([&] { return buffer->paints > 0; });
    qvtest::drainMainLoop();

    // Load to first paint; the peak over the window with an empty text.
    benchLimits::cReadTimes load;
    std::vector<double> setText;
    bool loadOk = true;
    for (int run = 0; run < 3; ++run) {
        buffer->SetText(qv3::cQvString());
        buffer->EmptyUndoBuffer();
        qvtest::drainMainLoop();
        benchLimits::resetPeakMemory();
        const double baseline = benchRssBytes();
        const int paintsBefore = buffer->paints;
        const auto start = std::chrono::steady_clock::now();
        loadOk = buffer->LoadFile(plain) && loadOk;
        loadOk = qvtest::runMainLoopUntil([&] { return buffer->paints > paintsBefore; }, 60000) &&
                 loadOk;
        load.own.push_back(benchSeconds(start));
        load.peakBytes = std::max(load.peakBytes, benchLimits::peakMemoryBytes() - baseline);
        load.measureLimits(plain);
        // The peer: the component taking the same text from memory, without the file.
        buffer->SetText(qv3::cQvString());
        const auto peerStart = std::chrono::steady_clock::now();
        buffer->SetTextRaw(text.c_str());
        setText.push_back(benchSeconds(peerStart));
    }
    load.report("LoadFile to first paint", bytes);
    benchSupport::ratioReport().row("LoadFile to first paint").peers = {
        {"component set text", benchLimits::median(setText)}};

    // Saving, plainly and (after loading the 16-bit file) as UTF-16 with its mark.
    const auto timeSaves = [&](const char* name, const std::string& source, double written) {
        if (!buffer->LoadFile(source))
            loadOk = false;
        std::vector<double> own;
        std::vector<double> limit;
        for (int run = 0; run < 3; ++run) {
            const auto start = std::chrono::steady_clock::now();
            if (!buffer->SaveFile(folder.file("saved.sp")))
                loadOk = false;
            own.push_back(benchSeconds(start));
            limit.push_back(benchLimits::writeBytes(folder.file("limit.bin"),
                                                    static_cast<std::uint64_t>(written))
                                .seconds);
        }
        benchSupport::cRatioReport::cRow& row = benchSupport::ratioReport().row(name);
        row.bytes = written;
        row.seconds = benchLimits::median(own);
        row.limits = {{"write(2) of as many bytes", benchLimits::median(limit)}};
    };
    timeSaves("SaveFile, plain", plain, bytes);
    const double wideBytes =
        static_cast<double>(std::ifstream(wide, std::ios::ate | std::ios::binary).tellg());
    timeSaves("SaveFile, UTF-16", wide, wideBytes);

    benchSupport::ratioReport().print();
    const double loadSeconds = benchLimits::median(load.own);
    std::printf("\nbounds: load to first paint %.3f s (under 1 s: %s), peak %.2fx the file "
                "(at most 4: %s)\n",
                loadSeconds, loadSeconds < 1.0 ? "yes" : "NO", load.peakBytes / bytes,
                load.peakBytes / bytes <= 4.0 ? "yes" : "NO");
    gdk_event_handler_set(reinterpret_cast<GdkEventFunc>(gtk_main_do_event), nullptr, nullptr);
    delete top;
    return loadOk ? 0 : 1;
}
