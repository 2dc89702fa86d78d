// The own lexers through a component without a display:
//
//   bench_editor_own_lexers [--mb N] [--upf-mb N] [--keys N] [--runs N]
//
// - Styling and folding a generated netlist of about 100 MB with the SPICE lexer (COLOURISE
//   of everything), in MB/s; bound 100 MB/s. The limit: the same bytes read once for their
//   line ends (memchr); the peer: the component's plain-text lexer over the same text.
// - Opening it: SETTEXT and the styles and folds of the first screen (60 lines); bound 1 s.
//   The limit: SETTEXT alone.
// - A character typed at the end of a UPF file of about 1 MB and styled: p99 of single keys;
//   bound 5 ms. The limit: the key without styling; the peer: restyling from the text's start
//   after each key, as a lexer without restart points has to.
// Every figure is printed beside its bound and as ratios to the limit and the peer measured
// in the same run.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_support.h"
#include "editor/component/editor_component.h"
#include "editor/lexers/dynamic_library_impl.h"
#include "editor_netlist.h"

namespace
{

using lexerBenchClock = std::chrono::steady_clock;

double lexerBenchSeconds(lexerBenchClock::time_point start)
{
    return std::chrono::duration<double>(lexerBenchClock::now() - start).count();
}

double lexerBenchMedian(std::vector<double> values)
{
    return benchSupport::percentileMs(std::move(values), 0.5);
}

struct cLexerBenchOptions
{
    long long megabytes = 100;
    long long upfMegabytes = 1;
    int keys = 400;
    int runs = 3;
};

bool readLexerBenchOptions(int argc, char** argv, cLexerBenchOptions& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        const long long value = i + 1 < argc ? std::atoll(argv[++i]) : 0;
        if (value <= 0) {
            std::fprintf(stderr, "bench_editor_own_lexers: %s needs a positive value\n",
                         name.c_str());
            return false;
        }
        if (name == "--mb")
            options.megabytes = value;
        else if (name == "--upf-mb")
            options.upfMegabytes = value;
        else if (name == "--keys")
            options.keys = static_cast<int>(value);
        else if (name == "--runs")
            options.runs = static_cast<int>(value);
        else {
            std::fprintf(stderr, "bench_editor_own_lexers: unknown option %s\n", name.c_str());
            return false;
        }
    }
    return true;
}

void printLexerFigure(const char* name, double own, double bound, bool higherIsBetter,
                      const char* limitName, double limit, const char* peerName, double peer,
                      const char* unit)
{
    const bool met = higherIsBetter ? own >= bound : own <= bound;
    const double toLimit =
        higherIsBetter ? (limit > 0 ? own / limit : 0) : (own > 0 ? limit / own : 0);
    const double toPeer = higherIsBetter ? (peer > 0 ? own / peer : 0) : (own > 0 ? peer / own : 0);
    std::printf("%-28s %10.3f %s (bound %g %s, %s) | %s %.3f %s, %.2fx of it | %s %.3f %s, "
                "%.2fx of it\n",
                name, own, unit, bound, unit, met ? "met" : "MISSED", limitName, limit, unit,
                toLimit, peerName, peer, unit, toPeer);
}

void loadLexerBenchLibrary(qv3::cEditorComponent& component, int lexer)
{
    component.sendMessage(SCI_LOADLEXERLIBRARY, 0,
                          reinterpret_cast<sptr_t>(qv3::dynamicLibrary::built_in_name));
    component.sendMessage(SCI_SETLEXER, static_cast<uptr_t>(lexer), 0);
}

void measureSpice(const cLexerBenchOptions& options)
{
    const std::string text = benchEditor::netlistText(options.megabytes * 1000000);
    const double megabytes = static_cast<double>(text.size()) / 1e6;
    std::vector<double> own;
    std::vector<double> limit;
    std::vector<double> peer;
    std::vector<double> open;
    std::vector<double> setText;
    for (int run = 0; run < options.runs; ++run) {
        {
            qv3::cEditorComponent component;
            loadLexerBenchLibrary(component, 1001);
            component.sendMessage(SCI_SETTEXT, 0, reinterpret_cast<sptr_t>(text.c_str()));
            const auto start = lexerBenchClock::now();
            component.sendMessage(SCI_COLOURISE, 0, -1);
            own.push_back(megabytes / lexerBenchSeconds(start));
            if (run == 0)
                std::printf(
                    "SPICE: %.1f MB, %ld lines, style of the last byte %ld, level of line "
                    "0 %#lx\n",
                    megabytes, static_cast<long>(component.sendMessage(SCI_GETLINECOUNT, 0, 0)),
                    static_cast<long>(component.sendMessage(
                        SCI_GETSTYLEAT, static_cast<uptr_t>(text.size() - 2), 0)),
                    static_cast<unsigned long>(component.sendMessage(SCI_GETFOLDLEVEL, 0, 0)));
        }
        {
            qv3::cEditorComponent component;
            component.sendMessage(SCI_SETLEXER, 1, 0);
            component.sendMessage(SCI_SETTEXT, 0, reinterpret_cast<sptr_t>(text.c_str()));
            const auto start = lexerBenchClock::now();
            component.sendMessage(SCI_COLOURISE, 0, -1);
            peer.push_back(megabytes / lexerBenchSeconds(start));
        }
        {
            const auto start = lexerBenchClock::now();
            long long lines = 0;
            for (const char* p = text.data();
                 (p = static_cast<const char*>(
                      std::memchr(p, '\n', text.data() + text.size() - p))) != nullptr;
                 ++p)
                ++lines;
            limit.push_back(megabytes / lexerBenchSeconds(start));
            benchmark::DoNotOptimize(lines);
        }
        {
            qv3::cEditorComponent component;
            loadLexerBenchLibrary(component, 1001);
            auto start = lexerBenchClock::now();
            component.sendMessage(SCI_SETTEXT, 0, reinterpret_cast<sptr_t>(text.c_str()));
            setText.push_back(lexerBenchSeconds(start));
            start = lexerBenchClock::now();
            qv3::cEditorComponent opened;
            loadLexerBenchLibrary(opened, 1001);
            opened.sendMessage(SCI_SETTEXT, 0, reinterpret_cast<sptr_t>(text.c_str()));
            opened.sendMessage(
                SCI_COLOURISE, 0,
                static_cast<sptr_t>(opened.sendMessage(SCI_POSITIONFROMLINE, 60, 0)));
            open.push_back(lexerBenchSeconds(start));
        }
    }
    printLexerFigure("spice_lex_fold_MB_per_s", lexerBenchMedian(own), 100, true,
                     "memchr of its line ends", lexerBenchMedian(limit), "plain-text lexer",
                     lexerBenchMedian(peer), "MB/s");
    printLexerFigure("spice_open_first_screen_s", lexerBenchMedian(open), 1, false, "SETTEXT alone",
                     lexerBenchMedian(setText), "SETTEXT alone", lexerBenchMedian(setText), "s");
}

std::string upfBenchText(long long bytes)
{
    std::string out;
    for (int i = 0; static_cast<long long>(out.size()) < bytes; ++i) {
        out += "# domain " + std::to_string(i) + " \\\n  of the chip\n";
        out += "create_power_domain PD" + std::to_string(i) + " -elements {core/u" +
               std::to_string(i) + " core/v" + std::to_string(i) + "\n    core/w} -scope top\n";
        out += "set_isolation iso" + std::to_string(i) + " -domain PD" + std::to_string(i) +
               " \\\n    -isolation_power_net VDD -clamp_value 0 ; set_scope top\n";
    }
    return out;
}

void measureUpf(const cLexerBenchOptions& options)
{
    const std::string text = upfBenchText(options.upfMegabytes * 1000000);
    // key: 0 typed and styled, 1 typed only, 2 typed and styled from the text's start.
    std::vector<double> times[3];
    for (int kind = 0; kind < 3; ++kind) {
        qv3::cEditorComponent component;
        loadLexerBenchLibrary(component, 1002);
        component.sendMessage(SCI_SETTEXT, 0, reinterpret_cast<sptr_t>(text.c_str()));
        component.sendMessage(SCI_COLOURISE, 0, -1);
        const int keys = kind == 2 ? std::min(options.keys, 50) : options.keys;
        for (int k = 0; k < keys; ++k) {
            const char typed[2] = {static_cast<char>(k % 7 == 6 ? '\n' : 'a' + k % 26), '\0'};
            const auto start = lexerBenchClock::now();
            component.sendMessage(SCI_APPENDTEXT, 1, reinterpret_cast<sptr_t>(typed));
            // As the view styles what it shows: from the end of styling on.
            if (kind == 2)
                component.sendMessage(SCI_STARTSTYLING, 0, 0xFF);
            if (kind != 1)
                component.sendMessage(
                    SCI_COLOURISE,
                    static_cast<uptr_t>(component.sendMessage(SCI_GETENDSTYLED, 0, 0)), -1);
            times[kind].push_back(lexerBenchSeconds(start) * 1000);
        }
    }
    std::printf("UPF: %.1f MB, %d keys at the end\n", static_cast<double>(text.size()) / 1e6,
                options.keys);
    printLexerFigure("upf_key_at_end_p99_ms", benchSupport::percentileMs(times[0], 0.99), 5, false,
                     "key without styling", benchSupport::percentileMs(times[1], 0.99),
                     "restyle from the start", benchSupport::percentileMs(times[2], 0.99), "ms");
}

}  // namespace

int main(int argc, char** argv)
{
    cLexerBenchOptions options;
    if (!readLexerBenchOptions(argc, argv, options))
        return 2;
    measureSpice(options);
    measureUpf(options);
    return 0;
}
