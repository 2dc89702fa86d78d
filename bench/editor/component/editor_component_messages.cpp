// Editing component without a display, through its messages, on a generated netlist:
//
//   bench_editor_component_messages [--mb N] [--lines N] [--keys N] [--runs N]
//
// - SETTEXT of about 100 MB (line table included), against the machine's limit (the same
//   bytes copied into fresh memory on huge pages, as the component's buffers are) and a peer (a string copy with its line starts found by
//   memchr); bound 0.3 s.
// - One typed character (ADDTEXT) at the start, middle and end of a 10^6-line document:
//   median and p99 of single keys; the limit is a message that does nothing (GETLENGTH), the
//   peer an insertion into a plain string at the same place; bound 5 µs median.
// - SEARCHNEXT of a text that is not there over about 100 MB (the gap in the middle), case
//   matched and case-blind, against the limit (memchr of an absent byte over the same bytes)
//   and a peer (std::string_view::find); bound 100 ms.
// Every figure is printed beside its bound and as ratios to the limit and the peer measured
// in the same run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "base/buffers/qv_huge_pages.h"
#include "bench_support.h"
#include "editor/component/editor_component.h"
#include "editor_netlist.h"

namespace
{

using benchClock = std::chrono::steady_clock;

double secondsSince(benchClock::time_point start)
{
    return std::chrono::duration<double>(benchClock::now() - start).count();
}

double median(std::vector<double> values)
{
    return benchSupport::percentileMs(std::move(values), 0.5);
}

struct cOptions
{
    long long megabytes = 100;
    int lines = 1000000;
    int keys = 2000;
    int runs = 5;
};

// Takes "--name value" options; false with a message for anything else.
bool readOptions(int argc, char** argv, cOptions& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, "bench_editor_component_messages: %s needs a value\n",
                         name.c_str());
            return false;
        }
        const long long value = std::atoll(argv[++i]);
        if (value <= 0) {
            std::fprintf(stderr, "bench_editor_component_messages: bad value for %s\n",
                         name.c_str());
            return false;
        }
        if (name == "--mb")
            options.megabytes = value;
        else if (name == "--lines")
            options.lines = static_cast<int>(value);
        else if (name == "--keys")
            options.keys = static_cast<int>(value);
        else if (name == "--runs")
            options.runs = static_cast<int>(value);
        else {
            std::fprintf(stderr, "bench_editor_component_messages: unknown option %s\n",
                         name.c_str());
            return false;
        }
    }
    return true;
}

void printFigure(const char* name, double own, double bound, const char* limitName, double limit,
                 const char* peerName, double peer, const char* unit, double scale)
{
    std::printf("%-34s %9.3f %s (bound %g %s, %s) | %s %.3f %s, %.2fx | %s %.3f %s, %.1fx\n", name,
                own * scale, unit, bound * scale, unit, own < bound ? "met" : "MISSED", limitName,
                limit * scale, unit, own > 0 ? limit / own : 0.0, peerName, peer * scale, unit,
                own > 0 ? peer / own : 0.0);
}

// SETTEXT of the whole text into a fresh component, the limit and the peer alike timed from
// nothing to a usable result.
void measureSetText(const std::string& text, const cOptions& options)
{
    std::vector<double> own;
    std::vector<double> limit;
    std::vector<double> peer;
    long long lines = 0;
    for (int run = 0; run < options.runs; ++run) {
        {
            qv3::cEditorComponent component;
            const auto start = benchClock::now();
            component.sendMessage(SCI_SETTEXT, 0, reinterpret_cast<sptr_t>(text.c_str()));
            own.push_back(secondsSince(start));
            lines = component.sendMessage(SCI_GETLINECOUNT, 0, 0);
        }
        {
            const auto start = benchClock::now();
            char* copy = qv3::allocateLargeBlock(text.size());
            std::memcpy(copy, text.data(), text.size());
            limit.push_back(secondsSince(start));
            benchmark::DoNotOptimize(copy);
            qv3::freeLargeBlock(copy);
        }
        {
            const auto start = benchClock::now();
            std::string copy(text);
            std::vector<long long> starts{0};
            for (const char* p = copy.data();
                 (p = static_cast<const char*>(
                      std::memchr(p, '\n', copy.data() + copy.size() - p))) != nullptr;)
                starts.push_back(++p - copy.data());
            peer.push_back(secondsSince(start));
            benchmark::DoNotOptimize(starts.data());
        }
    }
    std::printf("SETTEXT: %.1f MB, %lld lines, the first of %d runs %.3f s\n",
                static_cast<double>(text.size()) / 1e6, lines, options.runs, own.front());
    printFigure("settext_s", median(own), 0.3, "memcpy into fresh huge pages", median(limit),
                "string copy + memchr line starts", median(peer), "s", 1);
}

// Single keys at three places; a place's first key moves the gap there (as the first key
// after a far jump does), the median is of the keys that follow.
void measureTyping(const cOptions& options)
{
    const std::string text = benchEditor::netlistText(1LL << 40, options.lines);
    qv3::cEditorComponent component;
    component.sendMessage(SCI_SETTEXT, 0, reinterpret_cast<sptr_t>(text.c_str()));
    std::string plain = text;
    const long long length = static_cast<long long>(text.size());
    struct cPlace
    {
        const char* name;
        long long at;
    };
    const cPlace places[] = {{"start", 0}, {"middle", length / 2}, {"end", length}};
    std::printf("Typing: %.1f MB, %ld lines, %d keys per place\n",
                static_cast<double>(length) / 1e6,
                static_cast<long>(component.sendMessage(SCI_GETLINECOUNT, 0, 0)), options.keys);
    for (const cPlace& place : places) {
        const long long at =
            component.sendMessage(SCI_POSITIONFROMLINE,
                                  static_cast<uptr_t>(component.sendMessage(
                                      SCI_LINEFROMPOSITION, static_cast<uptr_t>(place.at), 0)),
                                  0);
        component.sendMessage(SCI_GOTOPOS, static_cast<uptr_t>(at), 0);
        std::vector<double> keys;
        std::vector<double> nothing;
        double firstKey = 0;
        for (int k = 0; k <= options.keys; ++k) {
            const char typed = static_cast<char>('a' + k % 26);
            auto start = benchClock::now();
            component.sendMessage(SCI_ADDTEXT, 1, reinterpret_cast<sptr_t>(&typed));
            const double seconds = secondsSince(start);
            if (k > 0)
                keys.push_back(seconds * 1000);
            else
                firstKey = seconds;
            start = benchClock::now();
            benchmark::DoNotOptimize(component.sendMessage(SCI_GETLENGTH, 0, 0));
            nothing.push_back(secondsSince(start) * 1000);
        }
        std::vector<double> peer;
        for (int k = 0; k < std::min(options.keys, 50); ++k) {
            const auto start = benchClock::now();
            plain.insert(static_cast<size_t>(at) + static_cast<size_t>(k), 1, 'a');
            peer.push_back(secondsSince(start) * 1000);
        }
        const std::string name = std::string("typing_") + place.name + "_median_us";
        printFigure(name.c_str(), median(keys) / 1000, 5e-6, "empty message",
                    median(nothing) / 1000, "string insert", median(peer) / 1000, "us", 1e6);
        std::printf("%-34s %9.3f us (the first key, which moves the gap: %.1f us)\n",
                    (std::string("typing_") + place.name + "_p99_us").c_str(),
                    benchSupport::percentileMs(keys, 0.99) * 1000, firstKey * 1e6);
    }
}

// SEARCHNEXT of a pattern that is not in the text, the gap of the text in its middle.
void measureSearch(const std::string& text, const cOptions& options)
{
    qv3::cEditorComponent component;
    component.sendMessage(SCI_SETTEXT, 0, reinterpret_cast<sptr_t>(text.c_str()));
    const long long length = component.sendMessage(SCI_GETLENGTH, 0, 0);
    // An edit in the middle puts the gap there; undone, the text is the same.
    component.sendMessage(SCI_GOTOPOS, static_cast<uptr_t>(length / 2), 0);
    component.sendMessage(SCI_ADDTEXT, 1, reinterpret_cast<sptr_t>("x"));
    component.sendMessage(SCI_UNDO, 0, 0);
    const char* pattern = "resistor 9999999";
    const std::string_view all(text);
    for (const bool matchCase : {true, false}) {
        std::vector<double> own;
        std::vector<double> limit;
        std::vector<double> peer;
        for (int run = 0; run < options.runs; ++run) {
            component.sendMessage(SCI_GOTOPOS, 0, 0);
            component.sendMessage(SCI_SEARCHANCHOR, 0, 0);
            auto start = benchClock::now();
            const sptr_t found =
                component.sendMessage(SCI_SEARCHNEXT, matchCase ? SCFIND_MATCHCASE : 0,
                                      reinterpret_cast<sptr_t>(pattern));
            own.push_back(secondsSince(start));
            if (found != -1)
                std::printf("search: unexpected match at %ld\n", static_cast<long>(found));
            start = benchClock::now();
            benchmark::DoNotOptimize(std::memchr(text.data(), '\x01', text.size()));
            limit.push_back(secondsSince(start));
            start = benchClock::now();
            benchmark::DoNotOptimize(all.find(pattern));
            peer.push_back(secondsSince(start));
        }
        printFigure(matchCase ? "searchnext_case_ms" : "searchnext_blind_ms", median(own), 0.1,
                    "memchr", median(limit), "string_view::find", median(peer), "ms", 1000);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    cOptions options;
    if (!readOptions(argc, argv, options))
        return 2;
    const std::string big = benchEditor::netlistText(options.megabytes * 1000000);
    measureSetText(big, options);
    measureSearch(big, options);
    measureTyping(options);
    return 0;
}
