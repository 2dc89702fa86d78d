// Editing component benchmark: one harness for every form of the editor's component. Real
// windows under X (Xvfb, -dpi 96), keys typed with xdotool, pictures taken with import.
//
//   bench_editor_component [--lines N] [--keys N] [--pictures DIR] [--forms own]
//
// runs each form in a process of its own (peak memory is per process) and prints one table.
// A form's process (--form NAME) prints "result <key> <value>" lines. Measured: bytes kept
// exactly (Latin-1, invalid UTF-8, a zero byte); open to first paint and peak memory on a
// generated netlist; per-character styles (a run every 8 bytes) over the visible lines and
// the whole file; keystroke to painted frame at the start, middle and end (p50, p99);
// contracting and expanding 10^5 folds; Ctrl+End; scrolling with three margins; changes
// reported with byte positions for undo; x of positions and text widths against the pixels.
// QV_BENCH_VERBOSE=1 adds every key's latency and where the first keys spent their time.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include "editor_netlist.h"
#include "editor_component_probe.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "support/gtk/gtk_input.h"
#include "support/gtk/gtk_test.h"
#include "support/gtk/screen_shot.h"
#include "support/temporary_directory.h"

// Last: the X headers define names (None, Bool) that clash with the test support's.
#include <gdk/gdkx.h>

namespace
{

using qv3::cEditorChange;

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

void result(const std::string& key, const std::string& value)
{
    std::cout << "result " << key << " " << value << std::endl;
}

std::string fixed(double value, int digits = 1)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

// Memory of this process from /proc, in megabytes.
double procStatusMb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::atof(line.c_str() + std::strlen(field)) / 1024.0;
    }
    return 0;
}
double rssMb()
{
    return procStatusMb("VmRSS:");
}
double peakMb()
{
    return procStatusMb("VmHWM:");
}
// The peak starts again from the present size.
void resetPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return NAN;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<size_t>(std::ceil(p / 100.0 * values.size())) - 1;
    return values[std::min(index, values.size() - 1)];
}

// Frames and keys as GDK hands them to GTK: a key's server time and the time it was
// dispatched; a frame's exposure of the text window and the time the X server had drawn
// it (a round trip once GTK's redraw pass is over).
struct cRecorder
{
    GdkWindow* textWindow = nullptr;
    std::vector<double> keyServerMs;
    std::vector<double> keyDispatchMs;
    struct cFrame
    {
        double exposed;
        double done;
    };
    std::vector<cFrame> frames;
    bool doneIdlePending = false;
    double serverOffset = 0;  // monotonic ms minus X server ms

    static void handler(GdkEvent* event, gpointer data)
    {
        auto* self = static_cast<cRecorder*>(data);
        // Modifier keys paint nothing: a combination counts from its last key.
        if (event->type == GDK_KEY_PRESS && event->key.is_modifier == 0) {
            self->keyServerMs.push_back(event->key.time);
            self->keyDispatchMs.push_back(nowMs());
        }
        const bool textFrame =
            event->type == GDK_EXPOSE && event->expose.window == self->textWindow;
        const double exposed = nowMs();
        gtk_main_do_event(event);
        if (textFrame) {
            self->frames.push_back(cFrame{exposed, 0});
            if (!self->doneIdlePending) {
                self->doneIdlePending = true;
                // After the redraw pass that is running now.
                g_idle_add_full(G_PRIORITY_HIGH_IDLE + 21, &cRecorder::frameDone, self, nullptr);
            }
        }
    }
    static gboolean frameDone(gpointer data)
    {
        auto* self = static_cast<cRecorder*>(data);
        gdk_display_sync(gdk_display_get_default());
        const double done = nowMs();
        for (auto it = self->frames.rbegin(); it != self->frames.rend() && it->done == 0; ++it)
            it->done = done;
        self->doneIdlePending = false;
        return FALSE;
    }
    // The first frame exposed after a moment and finished, or null.
    const cFrame* frameAfter(double moment) const
    {
        for (const cFrame& frame : frames) {
            if (frame.exposed > moment && frame.done > 0)
                return &frame;
        }
        return nullptr;
    }
    void calibrate(GdkWindow* window)
    {
        double best = 1e9;
        for (int i = 0; i < 7; ++i) {
            const double before = nowMs();
            const guint32 server = gdk_x11_get_server_time(window);
            const double after = nowMs();
            if (after - before < best) {
                best = after - before;
                serverOffset = (before + after) / 2 - server;
            }
        }
    }
};

// Runs a program to its end while the main loop runs. posix_spawn does not copy this
// process the way fork does: after a fork every page is write-protected, and the next
// write to each (a gap buffer moving 40 MB) takes a page fault, which no user sees.
bool runProgram(const std::vector<std::string>& arguments, int limitMs = 600000)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = -1;
    const bool ended =
        qvtest::runMainLoopUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, limitMs);
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool waitFrameAfter(cRecorder& recorder, double moment, int limitMs = 120000)
{
    return qvtest::runMainLoopUntil([&] { return recorder.frameAfter(moment) != nullptr; },
                                    limitMs);
}

// The netlist of benchEditor::appendNetlistLine, written to a file.
void writeNetlist(const std::string& path, int lines)
{
    std::ofstream out(path, std::ios::binary);
    std::string text;
    for (int i = 0; i < lines; ++i) {
        benchEditor::appendNetlistLine(text, i);
        if (text.size() > (1 << 20) || i + 1 == lines) {
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
            text.clear();
        }
    }
}

// Colours of a netlist, as a lexer would set them: comments, dot commands, element names,
// values.
void styleNetlist(cEditorProbe& probe, int firstLine, int lastLine)
{
    for (int line = firstLine; line <= lastLine && line < probe.lines(); ++line) {
        const long long start = probe.lineStart(line);
        const long long end = line + 1 < probe.lines() ? probe.lineStart(line + 1) : probe.length();
        // The harness knows the generator's lines: no need to read them.
        const int kind = line % 10;
        const long long length = end - start;
        if (kind == 8) {
            probe.setStyles(start, length, 8);
        } else if (kind == 0 || kind == 9) {
            const long long word = kind == 0 ? 7 : 5;
            probe.setStyles(start, word, 1);
            probe.setStyles(start + word, length - word, 12);
        } else {
            probe.setStyles(start, 2, 14);
            probe.setStyles(start + 2, length - 2, 15);
        }
    }
    probe.stylingDone(probe.lineStart(firstLine), probe.length() - probe.lineStart(firstLine));
}

void defineNetlistStyles(cEditorProbe& probe)
{
    probe.defineStyle(1, 0x800000, 0xFFFFFF, true);    // commands: dark blue, bold
    probe.defineStyle(8, 0x008000, 0xFFFFFF, false);   // comments: green
    probe.defineStyle(12, 0x800080, 0xFFFFFF, false);  // values: purple
    probe.defineStyle(14, 0x000080, 0xFFFFFF, true);   // element names: dark red, bold
    probe.defineStyle(15, 0x404040, 0xFFFFFF, false);  // the rest: dark grey
    // The 8-byte runs: seven looks.
    const uint32_t colours[7] = {0x0000C0, 0x00A000, 0xC00000, 0x008080,
                                 0x800080, 0x808000, 0x404040};
    for (int i = 0; i < 7; ++i)
        probe.defineStyle(40 + i, colours[i], i == 3 ? 0xE0FFFF : 0xFFFFFF, i % 2 == 0);
}

void setNetlistFolds(cEditorProbe& probe)
{
    for (int line = 0; line < probe.lines(); ++line) {
        const int kind = line % 10;
        probe.setFoldLevel(line, kind == 0 ? (qv3::editorDocument::fold_level_base |
                                              qv3::editorDocument::fold_level_header_flag)
                                           : qv3::editorDocument::fold_level_base + 1);
    }
}

void setNetlistMarkers(cEditorProbe& probe, int lastLine)
{
    probe.defineMarker(23, 0x0000FF);
    probe.defineMarker(24, 0x008000);
    for (int line = 0; line <= lastLine && line < probe.lines(); ++line) {
        if (line % 7 == 3)
            probe.addMarker(line, 23);
        if (line % 11 == 5)
            probe.addMarker(line, 24);
    }
}

long long styleRuns(cEditorProbe& probe, long long start, long long end, double limitMs,
                    double limitMb, bool& stopped)
{
    const double began = nowMs();
    stopped = false;
    long long position = start;
    while (position < end) {
        const long long chunkEnd = std::min(end, position + 8 * 4096);
        for (; position < chunkEnd; position += 8)
            probe.setStyles(position, std::min<long long>(8, end - position),
                            static_cast<unsigned char>(40 + (position / 8) % 7));
        if (nowMs() - began > limitMs || rssMb() > limitMb) {
            stopped = true;
            break;
        }
    }
    probe.stylingDone(start, position - start);
    return position - start;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

class cHarness
{
public:
    cHarness(cEditorProbe& p, gtkApplicationRoot& root, const qvtest::cTemporaryDirectory& dir)
        : probe(p), folder(dir)
    {
        top = new gtkQvTopWidget(root, nullptr, 800, 600);
        gtk_container_add(GTK_CONTAINER(top->getGtkWidget()), probe.widget());
        gtk_widget_show_all(top->getGtkWidget());
        recorder.textWindow = nullptr;
        gdk_event_handler_set(&cRecorder::handler, &recorder, nullptr);
    }
    ~cHarness()
    {
        gdk_event_handler_set([](GdkEvent* event, gpointer) { gtk_main_do_event(event); }, nullptr,
                              nullptr);
        gtk_container_remove(GTK_CONTAINER(top->getGtkWidget()), probe.widget());
        delete top;
    }

    bool start()
    {
        if (!qvtest::runMainLoopUntil([&] {
                return probe.textWindow() != nullptr && gdk_window_is_viewable(probe.textWindow());
            }))
            return false;
        recorder.textWindow = probe.textWindow();
        GdkWindow* window = gtk_widget_get_window(top->getGtkWidget());
        if (!runProgram({"xdotool", "windowfocus", "--sync", qvtest::xWindowId(window)}))
            return false;
        gtk_widget_grab_focus(probe.focusWidget());
        return qvtest::drainMainLoop();
    }

    // Open a file and wait for its first frame; the time in ms.
    double open(const std::string& path)
    {
        const double began = nowMs();
        if (!probe.load(path))
            return NAN;
        if (!waitFrameAfter(recorder, began))
            return NAN;
        return recorder.frameAfter(began)->done - began;
    }

    // Request to frame for a request that causes a redraw.
    template <typename F>
    double toFrame(F request)
    {
        const double began = nowMs();
        request();
        if (!waitFrameAfter(recorder, began))
            return NAN;
        return recorder.frameAfter(began)->done - began;
    }

    void settle() { static_cast<void>(qvtest::drainMainLoop(600000)); }

    // Types keys with xdotool; key to frame of each.
    std::vector<double> type(const std::string& keys, bool& typedAll)
    {
        settle();
        GdkWindow* window = gtk_widget_get_window(top->getGtkWidget());
        recorder.calibrate(window);
        const size_t firstKey = recorder.keyServerMs.size();
        const long long lengthBefore = probe.length();
        static_cast<void>(runProgram({"xdotool", "type", "--delay", "40", keys}));
        const size_t wanted = firstKey + keys.size();
        static_cast<void>(qvtest::runMainLoopUntil(
            [&] {
                return recorder.keyServerMs.size() >= wanted &&
                       recorder.frameAfter(recorder.keyDispatchMs[wanted - 1]) != nullptr;
            },
            600000));
        typedAll = probe.length() == lengthBefore + static_cast<long long>(keys.size());
        std::vector<double> latencies;
        std::string details;
        for (size_t k = firstKey; k < recorder.keyServerMs.size(); ++k) {
            const cRecorder::cFrame* frame = recorder.frameAfter(recorder.keyDispatchMs[k]);
            if (frame == nullptr)
                continue;
            const double sent = recorder.keyServerMs[k] + recorder.serverOffset;
            latencies.push_back(frame->done - sent);
            if (k < firstKey + 3)
                details += "[queued " + fixed(recorder.keyDispatchMs[k] - sent) + " to expose " +
                           fixed(frame->exposed - recorder.keyDispatchMs[k]) + " drawn " +
                           fixed(frame->done - frame->exposed) + "] ";
        }
        if (getenv("QV_BENCH_VERBOSE") != nullptr)
            result("typing_first_keys", details);
        return latencies;
    }

    // One key combination with xdotool; key to frame.
    double key(const std::string& combination)
    {
        settle();
        recorder.calibrate(gtk_widget_get_window(top->getGtkWidget()));
        const size_t firstKey = recorder.keyServerMs.size();
        static_cast<void>(runProgram({"xdotool", "key", combination}));
        static_cast<void>(qvtest::runMainLoopUntil(
            [&] {
                return recorder.keyServerMs.size() > firstKey &&
                       recorder.frameAfter(recorder.keyDispatchMs[firstKey]) != nullptr;
            },
            600000));
        if (recorder.keyServerMs.size() <= firstKey)
            return NAN;
        const cRecorder::cFrame* frame = recorder.frameAfter(recorder.keyDispatchMs[firstKey]);
        return frame == nullptr
                   ? NAN
                   : frame->done - (recorder.keyServerMs[firstKey] + recorder.serverOffset);
    }

    bool picture(const std::string& path)
    {
        settle();
        GdkWindow* window = gtk_widget_get_window(top->getGtkWidget());
        return runProgram({"import", "-window", qvtest::xWindowId(window), path});
    }

    cEditorProbe& probe;
    const qvtest::cTemporaryDirectory& folder;
    gtkQvTopWidget* top = nullptr;
    cRecorder recorder;
};

// Bytes a UTF-8 text store cannot hold as they are: Latin-1, broken UTF-8, a zero byte, a
// lone CR, CR LF, U+2029, and a character of U+10FF00 to U+10FFFF (where a form that holds
// bytes as characters would put them).
std::string awkwardBytes()
{
    std::string bytes = "* Widerstand 4,7 k\xB5 bei 25 \xB0"
                        "C, \xE4\xF6\xFC\xDF\n";
    bytes += "R1 n1 n2 4.7k ; broken: \xC3\x28 \x80 \xC0\xAF \xED\xA0\x80 \xF5\xFF end\n";
    bytes += std::string("zero byte here >") + '\0' + "< and on\n";
    bytes += "lone CR >\r< CRLF next\r\n";
    bytes += "para sep >\xE2\x80\xA9< escape range >\xF4\x8F\xBC\x81< ok \xC2\xB5\xCE\xA9\n";
    bytes += "last line without end";
    return bytes;
}

void checkBytes(cHarness& harness)
{
    cEditorProbe& probe = harness.probe;
    const std::string original = awkwardBytes();
    const std::string in = harness.folder.writeFile("awkward.txt", original);
    const std::string out = (harness.folder / "awkward_out.txt");
    const bool loaded = probe.load(in);
    const bool same = loaded && probe.save(out) && readFile(out) == original;
    // An edit beside the broken bytes, and its removal.
    const long long middle = static_cast<long long>(original.find("\xC0\xAF"));
    probe.insert(middle, "xy");
    probe.erase(middle, 2);
    const bool sameAfterEdit = probe.save(out) && readFile(out) == original;
    result("bytes_exact", same ? "yes" : "no");
    result("bytes_exact_after_edit", sameAfterEdit ? "yes" : "no");
    result("bytes_length", std::to_string(probe.length()) + "/" + std::to_string(original.size()));
}

// Edits as the user makes them, then undo and redo: every change must come with its byte
// position and length, in order.
void checkUndoReports(cHarness& harness)
{
    cEditorProbe& probe = harness.probe;
    const std::string original = awkwardBytes();
    const std::string in = harness.folder.writeFile("undo.txt", original);
    if (!probe.load(in)) {
        result("undo_reports", "no(load)");
        return;
    }
    struct cExpected
    {
        bool insertion;
        long long position;
        long long length;
    };
    std::vector<cEditorChange> seen;
    probe.setChangeListener([&](const cEditorChange& change) { seen.push_back(change); });
    const long long broken = static_cast<long long>(original.find("\xC0\xAF"));
    const std::vector<cExpected> edits = {
        {true, 5, 3}, {false, 1, 2}, {true, 10, 1}, {true, broken, 1}, {false, broken + 2, 3}};
    for (const cExpected& e : edits) {
        if (e.insertion)
            probe.insert(e.position, e.position == broken
                                         ? std::string("\xE4")
                                         : std::string(static_cast<size_t>(e.length),
                                                       e.position == 10 ? '\n' : 'a'));
        else
            probe.erase(e.position, e.length);
    }
    std::vector<cExpected> expected = edits;
    for (auto it = edits.rbegin(); it != edits.rend(); ++it)
        expected.push_back({!it->insertion, it->position, it->length});
    int undone = 0;
    while (probe.undo())
        ++undone;
    const std::string outPath = (harness.folder / "undo_out.txt");
    const bool restored = probe.save(outPath) && readFile(outPath) == original;
    for (int i = 0; i < undone; ++i)
        probe.redo();
    for (const cExpected& e : edits)
        expected.push_back(e);
    bool inOrder = seen.size() == expected.size();
    for (size_t i = 0; inOrder && i < seen.size(); ++i) {
        inOrder = seen[i].insertion == expected[i].insertion &&
                  seen[i].position == expected[i].position && seen[i].length == expected[i].length;
    }
    bool performedBy = seen.size() == expected.size();
    for (size_t i = 0; performedBy && i < seen.size(); ++i) {
        const auto wanted = i < edits.size()       ? qv3::editorDocument::performed_by::user
                            : i < 2 * edits.size() ? qv3::editorDocument::performed_by::undo
                                                   : qv3::editorDocument::performed_by::redo;
        performedBy = seen[i].performedBy == wanted;
    }
    probe.setChangeListener(nullptr);
    result("undo_reports", std::string(inOrder ? "yes" : "no") + "(" + std::to_string(seen.size()) +
                               "/" + std::to_string(expected.size()) + ")");
    result("undo_performed_by", performedBy ? "yes" : "no");
    result("undo_restores_bytes", restored ? "yes" : "no");
}

// x of positions and widths of texts against the drawn background boxes and glyph ink.
void checkPixels(cHarness& harness)
{
    cEditorProbe& probe = harness.probe;
    const std::string text = "* pixel metrics\n"
                             "R1 n1 n2 4.7k ; MMMM iiii WWWW\n"
                             "\xC2\xB5\xCE\xA9 0.5 \xE2\x80\x94 mixed widths: il1| WM@\n"
                             "Temp \xB0"
                             "C \xE4\xF6 latin-1 bytes\n";
    const std::string in = harness.folder.writeFile("pixels.txt", text);
    if (!probe.load(in)) {
        result("pixels", "no(load)");
        return;
    }
    probe.defineStyle(9, 0x000000, 0x00C000, false);
    probe.defineStyle(10, 0x000000, 0x00C000, true);
    probe.defineStyle(11, 0x0000FF, 0xFFFFFF, false);
    struct cRun
    {
        int line;
        long long offset;
        long long length;
    };
    std::vector<cRun> runs;
    for (int line = 1; line <= 3; ++line) {
        const long long lineLength = probe.lineStart(line + 1) - probe.lineStart(line) - 1;
        for (long long offset : {0LL, 3LL, 9LL, 16LL}) {
            if (offset < lineLength)
                runs.push_back({line, offset, std::min<long long>(5, lineLength - offset)});
        }
    }
    // Runs must start on characters: move each to the next character start.
    auto isStart = [&](long long position) {
        return (static_cast<unsigned char>(text[static_cast<size_t>(position)]) & 0xC0) != 0x80 ||
               probe.lineStart(3) <= position;
    };
    int worstX = 0;
    int worstWidth = 0;
    int inkInside = 0;
    int measured = 0;
    for (cRun run : runs) {
        long long start = probe.lineStart(run.line) + run.offset;
        while (!isStart(start))
            ++start;
        long long end = start + run.length;
        while (end < probe.lineStart(run.line + 1) - 1 && !isStart(end))
            ++end;
        for (unsigned char style : {static_cast<unsigned char>(9), static_cast<unsigned char>(10),
                                    static_cast<unsigned char>(11)}) {
            probe.setStyles(0, probe.length(), 0);
            probe.setStyles(start, end - start, style);
            probe.stylingDone(0, probe.length());
            harness.settle();
            const int left = probe.xFromPosition(start);
            const int right = probe.xFromPosition(end);
            const int top = probe.yFromPosition(start);
            const int width = probe.textWidth(
                style, text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
            const qvtest::cScreenShot shot(probe.textWindow());
            if (style != 11) {
                int first = -1;
                int last = -1;
                for (int x = 0; x < shot.width; ++x) {
                    if (shot.pixel(x, top + 1) == 0x00C000) {
                        if (first < 0)
                            first = x;
                        last = x;
                    }
                }
                ++measured;
                worstX = std::max({worstX, std::abs(first - left), std::abs(last + 1 - right)});
                worstWidth = std::max(worstWidth, std::abs(last + 1 - first - width));
            } else {
                int first = -1;
                int last = -1;
                for (int y = top; y < top + probe.lineHeight(); ++y) {
                    for (int x = 0; x < shot.width; ++x) {
                        const unsigned p = shot.pixel(x, y);
                        if ((p & 0xFF) > 0x80 && ((p >> 8) & 0xFF) < 0x70 &&
                            ((p >> 16) & 0xFF) < 0x70) {
                            first = first < 0 ? x : std::min(first, x);
                            last = std::max(last, x);
                        }
                    }
                }
                if (first >= left - 1 && last <= right)
                    ++inkInside;
            }
        }
    }
    result("pixels_x_worst_px",
           std::to_string(worstX) + "(" + std::to_string(measured) + " boxes)");
    result("pixels_width_worst_px", std::to_string(worstWidth));
    result("pixels_ink_inside", std::to_string(inkInside) + "/" + std::to_string(runs.size()));
}

void takePictures(cHarness& harness, const std::string& folder, const std::string& form)
{
    cEditorProbe& probe = harness.probe;
    const std::string path = (harness.folder / "picture.net");
    writeNetlist(path, 200);
    {
        std::ofstream out(path, std::ios::binary | std::ios::app);
        out << "* Latin-1 bytes: 4,7 k\xB5 at 25 \xB0"
               "C\n";
    }
    if (!probe.load(path)) {
        result("pictures", "no(load)");
        return;
    }
    defineNetlistStyles(probe);
    setNetlistFolds(probe);
    setNetlistMarkers(probe, probe.lines());
    styleNetlist(probe, 0, 199);
    probe.toggleFold(10);
    probe.gotoPosition(probe.lineStart(3) + 5);
    const std::string picture = folder + "/editor_component_" + form + ".png";
    result("picture", harness.picture(picture) ? picture : "failed");
}

void runForm(cEditorProbe& probe, gtkApplicationRoot& root, int lines, int keys,
             const std::string& pictures, const std::string& form)
{
    qvtest::cTemporaryDirectory folder;
    cHarness harness(probe, root, folder);
    if (!harness.start()) {
        result("error", "window");
        return;
    }
    checkBytes(harness);
    checkUndoReports(harness);
    checkPixels(harness);
    if (!pictures.empty())
        takePictures(harness, pictures, form);

    // The netlist.
    const std::string path = (folder / "large.net");
    writeNetlist(path, lines);
    const double fileMb = std::ifstream(path, std::ios::binary | std::ios::ate).tellg() / 1e6;
    result("file_mb", fixed(fileMb));
    probe.load(harness.folder.writeFile("empty.txt", ""));
    harness.settle();
    const double baseline = rssMb();
    resetPeak();
    result("open_first_paint_ms", fixed(harness.open(path)));
    const double settleBegan = nowMs();
    harness.settle();
    result("open_settled_ms", fixed(nowMs() - settleBegan));
    result("open_peak_mb", fixed(peakMb() - baseline));
    result("open_settled_mb", fixed(rssMb() - baseline));
    result("open_peak_ratio", fixed((peakMb() - baseline) / fileMb, 2));
    result("lines", std::to_string(probe.lines()));
    defineNetlistStyles(probe);
    setNetlistFolds(probe);
    setNetlistMarkers(probe, probe.lines());

    // Per-character styles, a run every 8 bytes.
    const int first = probe.firstVisibleLine();
    const long long visibleStart = probe.lineStart(first);
    const long long visibleEnd =
        probe.lineStart(std::min(first + probe.linesOnScreen() + 1, probe.lines() - 1));
    bool stopped = false;
    result("styles_visible_ms", fixed(harness.toFrame([&] {
               styleRuns(probe, visibleStart, visibleEnd, 1e9, 1e9, stopped);
           })));
    harness.settle();
    long long styled = 0;
    const double limitMs = 240000;
    const double limitMb = baseline + 8 * 1024;
    resetPeak();
    const double wholeMs = harness.toFrame(
        [&] { styled = styleRuns(probe, 0, probe.length(), limitMs, limitMb, stopped); });
    harness.settle();
    const double share = static_cast<double>(styled) / static_cast<double>(probe.length());
    result("styles_whole_ms",
           fixed(wholeMs) + (stopped ? "(stopped at " + fixed(share * 100) + "%)" : ""));
    if (stopped)
        result("styles_whole_ms_extrapolated", fixed(wholeMs / share, 0));
    result("styles_whole_peak_mb", fixed(peakMb() - baseline));
    result("styles_whole_peak_ratio", fixed((peakMb() - baseline) / fileMb, 2));

    // Typing at the start, the middle and the end.
    std::string typed;
    for (int i = 0; i < keys; ++i)
        typed.push_back(static_cast<char>('a' + i % 26));
    const std::pair<const char*, long long> places[] = {
        {"start", 0}, {"middle", probe.lineStart(probe.lines() / 2)}, {"end", -1}};
    for (const auto& [place, at] : places) {
        probe.gotoPosition(at < 0 ? probe.length() : at);
        harness.settle();
        bool typedAll = false;
        const std::vector<double> latencies = harness.type(typed, typedAll);
        result(std::string("typing_") + place + "_p50_ms", fixed(percentile(latencies, 50)));
        result(std::string("typing_") + place + "_p99_ms", fixed(percentile(latencies, 99)));
        result(std::string("typing_") + place + "_max_ms", fixed(percentile(latencies, 100)));
        if (getenv("QV_BENCH_VERBOSE") != nullptr) {
            std::string all;
            for (double l : latencies)
                all += fixed(l) + " ";
            result(std::string("typing_") + place + "_all", all);
        }
        result(std::string("typing_") + place + "_complete", typedAll ? "yes" : "no");
        if (std::string(place) == "start") {
            // A lexer reads the contiguous text after an edit far from the end.
            const double began = nowMs();
            const char* text = probe.contiguousText();
            const double took = nowMs() - began;
            result("contiguous_text_ms", fixed(took) + (text[0] == 'a' ? "" : "(wrong text)"));
        }
    }

    // Ctrl+End from the start.
    std::vector<double> ends;
    for (int i = 0; i < 3; ++i) {
        probe.gotoPosition(0);
        harness.settle();
        ends.push_back(harness.key("ctrl+End"));
    }
    result("ctrl_end_ms", fixed(percentile(ends, 50)));
    result("ctrl_end_reaches_end",
           probe.firstVisibleLine() + probe.linesOnScreen() >= probe.lines() - 2 ? "yes" : "no");

    // Scrolling page by page with three margins.
    probe.gotoPosition(0);
    harness.settle();
    std::vector<double> scrolls;
    for (int i = 0; i < 200; ++i) {
        if (probe.firstVisibleLine() + 3 * probe.linesOnScreen() >= probe.lines()) {
            // A short file: back to the top, unmeasured.
            probe.gotoPosition(0);
            harness.settle();
        }
        scrolls.push_back(harness.toFrame([&] { probe.scrollPage(); }));
    }
    result("scroll_p50_ms", fixed(percentile(scrolls, 50)));
    result("scroll_p99_ms", fixed(percentile(scrolls, 99)));

    // Folding: every block contracted, Ctrl+End, every block expanded.
    probe.gotoPosition(0);
    harness.settle();
    resetPeak();
    const double before = rssMb();
    result("fold_contract_ms", fixed(harness.toFrame([&] {
               for (int line = 0; line < probe.lines(); line += 10)
                   probe.toggleFold(line);
           })));
    harness.settle();
    result("fold_contract_mb", fixed(rssMb() - before));
    result("fold_ctrl_end_ms", fixed(harness.key("ctrl+End")));
    probe.gotoPosition(0);
    harness.settle();
    result("fold_expand_ms", fixed(harness.toFrame([&] {
               for (int line = 0; line < probe.lines(); line += 10)
                   probe.toggleFold(line);
           })));
    harness.settle();
    result("final_rss_mb", fixed(rssMb() - baseline));
}

// The rows of the table: key, label, and the bound a measure must stay under (0: none), the
// spike's figures.
struct cRow
{
    const char* key;
    const char* label;
    double bound = 0;
};
const cRow rows[] = {
    {"bytes_exact", "bytes kept exactly (load, save)"},
    {"bytes_exact_after_edit", "bytes kept after an edit beside them"},
    {"bytes_length", "length held / file length"},
    {"file_mb", "netlist size (MB, 10^6 bytes)"},
    {"lines", "lines"},
    {"open_first_paint_ms", "open to first paint (ms)", 150},
    {"open_settled_ms", "first paint to idle (ms)"},
    {"open_peak_mb", "peak memory over the empty window (MB)"},
    {"open_peak_ratio", "peak memory / file size", 2.5},
    {"open_settled_mb", "memory once idle after opening (MB)"},
    {"styles_visible_ms", "styles, visible lines, to frame (ms)"},
    {"styles_whole_ms", "styles, whole file, to frame (ms)", 75},
    {"styles_whole_ms_extrapolated", "styles, whole file, extrapolated (ms)"},
    {"styles_whole_peak_mb", "peak memory while styling (MB)"},
    {"styles_whole_peak_ratio", "peak memory styled / file size"},
    {"typing_start_p50_ms", "typing at the start, p50 (ms)"},
    {"typing_start_p99_ms", "typing at the start, p99 (ms)", 8},
    {"typing_middle_p50_ms", "typing in the middle, p50 (ms)"},
    {"typing_middle_p99_ms", "typing in the middle, p99 (ms)", 8},
    {"typing_end_p50_ms", "typing at the end, p50 (ms)"},
    {"typing_end_p99_ms", "typing at the end, p99 (ms)", 8},
    {"typing_start_max_ms", "typing at the start, slowest key (ms)"},
    {"typing_middle_max_ms", "typing in the middle, slowest key (ms)"},
    {"typing_end_max_ms", "typing at the end, slowest key (ms)"},
    {"contiguous_text_ms", "contiguous text for a lexer after typing at the start (ms)"},
    {"typing_start_complete", "every key arrived (start)"},
    {"typing_middle_complete", "every key arrived (middle)"},
    {"typing_end_complete", "every key arrived (end)"},
    {"ctrl_end_ms", "Ctrl+End to frame (ms)", 5},
    {"ctrl_end_reaches_end", "Ctrl+End shows the end"},
    {"scroll_p50_ms", "page scroll with 3 margins, p50 (ms)"},
    {"scroll_p99_ms", "page scroll with 3 margins, p99 (ms)", 8},
    {"fold_contract_ms", "contract 10^5 folds, to frame (ms)", 50},
    {"fold_contract_mb", "memory added by the folds (MB)"},
    {"fold_ctrl_end_ms", "Ctrl+End with folds (ms)", 5},
    {"fold_expand_ms", "expand 10^5 folds, to frame (ms)", 50},
    {"final_rss_mb", "memory at the end over the empty window (MB)"},
    {"undo_reports", "changes reported in order with byte positions"},
    {"undo_performed_by", "reports tell user, undo and redo apart"},
    {"undo_restores_bytes", "undo restores the bytes"},
    {"pixels_x_worst_px", "x of position vs drawn box, worst (px)"},
    {"pixels_width_worst_px", "text width vs drawn box, worst (px)"},
    {"pixels_ink_inside", "glyph ink inside [x(start), x(end)]"},
    {"picture", "picture"},
    {"error", "error"},
};

int runAll(const char* self, const std::vector<std::string>& forms,
           const std::vector<std::string>& passOn)
{
    std::map<std::string, std::map<std::string, std::string>> table;
    for (const std::string& form : forms) {
        std::string command = std::string("'") + self + "' --form " + form;
        for (const std::string& argument : passOn)
            command += " '" + argument + "'";
        std::cerr << "running " << command << std::endl;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr)
            return 1;
        char line[4096];
        while (std::fgets(line, sizeof line, pipe) != nullptr) {
            std::cerr << "  " << form << ": " << line;
            std::istringstream words(line);
            std::string tag;
            std::string key;
            words >> tag >> key;
            if (tag != "result")
                continue;
            std::string value;
            std::getline(words, value);
            table[key][form] = value.empty() ? value : value.substr(1);
        }
        const int status = pclose(pipe);
        if (status != 0)
            table["error"][form] = "exit status " + std::to_string(status);
    }
    std::cout << "| measure |";
    for (const std::string& form : forms)
        std::cout << " " << form << " |";
    std::cout << " bound |\n|---|";
    for (size_t i = 0; i < forms.size(); ++i)
        std::cout << "---|";
    std::cout << "---|\n";
    int over = 0;
    for (const cRow& row : rows) {
        if (table.count(row.key) == 0)
            continue;
        std::cout << "| " << row.label << " |";
        for (const std::string& form : forms) {
            const auto& values = table[row.key];
            const auto found = values.find(form);
            std::string value = found == values.end() ? "-" : found->second;
            // A measure above its bound (or missing) is marked, as a ratio to the bound.
            if (row.bound > 0) {
                const double measured = value == "-" ? NAN : std::atof(value.c_str());
                if (!(measured <= row.bound)) {
                    value += " (over: " + fixed(measured / row.bound, 2) + " x bound)";
                    ++over;
                }
            }
            std::cout << " " << value << " |";
        }
        std::cout << " " << (row.bound > 0 ? fixed(row.bound, 1) : std::string("-")) << " |\n";
    }
    std::cout << (over == 0 ? "every measure within its bound\n"
                            : std::to_string(over) + " measures over their bounds\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    int lines = 1000000;
    int keys = 200;
    std::string pictures;
    std::string form;
    std::vector<std::string> forms = {"own"};
    std::vector<std::string> passOn;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--lines" && hasValue) {
            lines = std::atoi(argv[++i]);
            passOn.insert(passOn.end(), {argument, argv[i]});
        } else if (argument == "--keys" && hasValue) {
            keys = std::atoi(argv[++i]);
            passOn.insert(passOn.end(), {argument, argv[i]});
        } else if (argument == "--pictures" && hasValue) {
            pictures = argv[++i];
            passOn.insert(passOn.end(), {argument, argv[i]});
        } else if (argument == "--forms" && hasValue) {
            forms.clear();
            std::istringstream list(argv[++i]);
            std::string name;
            while (std::getline(list, name, ','))
                forms.push_back(name);
        } else if (argument == "--form" && hasValue) {
            form = argv[++i];
        } else {
            std::cerr << "usage: " << argv[0]
                      << " [--lines N] [--keys N] [--pictures DIR] [--forms own]\n";
            return 2;
        }
    }
    if (form.empty())
        return runAll(argv[0], forms, passOn);

    if (!qvtest::initGtk()) {
        std::cerr << "no display\n";
        return 1;
    }
    // A blinking caret would paint frames of its own between the keys.
    g_object_set(gtk_settings_get_default(), "gtk-cursor-blink", FALSE, nullptr);
    auto root = std::make_unique<gtkApplicationRoot>();
    std::unique_ptr<cEditorProbe> probe;
    if (form == "own")
        probe = makeViewProbe();
    else {
        std::cerr << "unknown form " << form << "\n";
        return 2;
    }
    runForm(*probe, *root, lines, keys, pictures, form);
    probe.reset();
    qvtest::flushEvents();
    root.reset();
    return 0;
}
