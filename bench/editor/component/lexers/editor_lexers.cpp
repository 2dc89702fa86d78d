// The stock lexers without a display:
//
//   bench_editor_lexers [--mb N] [--runs N] [--lexer NAME]
//
// (--lexer: that language alone, no typing; for a profiler)
// - Per language a generated file of about 50 MB (a sample of the language repeated with
//   changing names) styled and folded at once (COLOURISE over the whole text) on one core:
//   bound 100 MB/s; beside it the machine's limit (one pass over the same bytes writing one
//   byte per byte: the least a lexer does) and the peer (the null lexer through the same
//   host, the host's own cost).
// - A letter typed (and deleted again) inside an identifier in the middle of a 10^6-line C file: the bytes
//   styled again to show it (from the edit's line start to the end of its line; the state
//   stored for the next line is unchanged, so nothing after it is stale) and the time of the
//   key with the restyling of a screen of 50 lines, median and p99 (bound 8 ms, the typing
//   bound of the component).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_support.h"
#include "editor/component/editor_component.h"
#include "editor/component/lexers/editor_lexer_languages.h"

namespace
{

using lexerClock = std::chrono::steady_clock;

double lexerSecondsSince(lexerClock::time_point start)
{
    return std::chrono::duration<double>(lexerClock::now() - start).count();
}

struct cLexerSample
{
    const char* language;
    const char* text;  // "@" stands for a changing number
};

const cLexerSample lexerSamples[] = {
    {"python", "class Item@(Base):\n    \"\"\"A documented class.\n    More text.\"\"\"\n"
               "    def run@(self, value=1.5e-3):\n        # a comment\n"
               "        if value in self.items and value is not None:\n"
               "            return 'it\\'s' + \"value@\" % (value, 0x1F)\n"
               "        return [x * 2 for x in range(@)]\n\n"},
    {"cpp", "/** Documented @param x */\nint function@(int x, const char* name)\n{\n"
            "    // a comment\n    if (x > 1.5e-3 && name != nullptr) {\n"
            "        return std::strlen(\"text@\\n\") + 0x1F + x;\n    }\n"
            "#ifdef DEBUG@\n    printf(\"%d\", x); /* block */\n#endif\n    return @;\n}\n\n"},
    {"xml", "<item id=\"@\" name='entry@'>\n  <!-- comment -->\n"
            "  <value unit=\"V\">1.5e-3 &amp; more text</value>\n  <empty a=\"1\"/>\n</item>\n"},
    {"tcl", "proc handler@ {args} {\n    # a comment\n    set value [expr {$args + 1.5e3}]\n"
            "    puts -nonewline \"value@ $value\"\n    foreach i $args { lappend out ${i}x }\n"
            "    return $value\n}\n"},
    {"matlab", "function r = compute@(x)\n% a comment\n  if x(end) > 1.5e-3\n"
               "    r = x' * 2 + 'text@';\n  else\n    r = \"dq\";\n  end\nend\n"},
    {"verilog", "module counter@(input wire clk, output reg [7:0] q);\n  // a comment\n"
                "  always @(posedge clk) begin\n    q <= q + 8'h01; /* block */\n"
                "    $display(\"q=%d\", q);\n  end\nendmodule\n"},
    {"vhdl", "entity unit@ is\n  port (clk : in std_logic; q : out integer);\nend entity;\n"
             "architecture rtl of unit@ is\n  signal s : integer := 16#FF#;\nbegin\n"
             "  process (clk) is\n  begin\n    if rising_edge(clk) then -- edge\n"
             "      s <= s + 1;\n    end if;\n  end process;\nend architecture;\n"},
    {"cmake", "# a comment\nset(VALUE@ \"text ${OTHER} more\" 12)\nif(VALUE@)\n"
              "  add_library(target@ STATIC file@.cpp)\n  message(STATUS \"built ${VALUE@}\")\n"
              "endif()\n"},
};

std::string lexerGenerate(const char* sample, size_t bytes)
{
    std::string text;
    text.reserve(bytes + 4096);
    for (long number = 0; text.size() < bytes; ++number) {
        const std::string n = std::to_string(number);
        for (const char* p = sample; *p != '\0'; ++p) {
            if (*p == '@')
                text += n;
            else
                text += *p;
        }
    }
    return text;
}

void lexerSetUp(qv3::cEditorComponent& component, const editor_lexer_languages::cLanguage& language)
{
    component.sendMessage(SCI_SETLEXER, static_cast<uptr_t>(language.lexer), 0);
    for (const auto& [key, value] : language.properties)
        component.sendMessage(SCI_SETPROPERTY, reinterpret_cast<uptr_t>(key.c_str()),
                              reinterpret_cast<sptr_t>(value.c_str()));
    for (const auto& [set, words] : language.keywords)
        component.sendMessage(SCI_SETKEYWORDS, static_cast<uptr_t>(set),
                              reinterpret_cast<sptr_t>(words.c_str()));
}

// Styling and folding the whole text; the time of the COLOURISE alone.
double lexerStyleWhole(const std::string& text, const editor_lexer_languages::cLanguage& language)
{
    qv3::cEditorComponent component;
    lexerSetUp(component, language);
    component.sendMessage(SCI_SETTEXT, 0, reinterpret_cast<sptr_t>(text.c_str()));
    // The contiguous text is made before the clock starts: it is the host's, not the lexer's.
    component.sendMessage(SCI_GETCHARACTERPOINTER, 0, 0);
    const auto start = lexerClock::now();
    component.sendMessage(SCI_COLOURISE, 0, -1);
    const double seconds = lexerSecondsSince(start);
    if (component.sendMessage(SCI_GETENDSTYLED, 0, 0) != static_cast<sptr_t>(text.size()))
        std::fprintf(stderr, "bench_editor_lexers: %s left text unstyled\n", language.name);
    return seconds;
}

// The least a lexer does: read every byte once and write one style byte for it.
double lexerLimit(const std::string& text)
{
    std::vector<char> styles(text.size());
    const auto start = lexerClock::now();
    const char* p = text.data();
    char* out = styles.data();
    unsigned char state = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        state = static_cast<unsigned char>(p[i] == '\n' ? 0 : state + (p[i] == '"'));
        out[i] = static_cast<char>(state & 7);
    }
    const double seconds = lexerSecondsSince(start);
    benchmark::DoNotOptimize(styles.data());
    return seconds;
}

double lexerMedian(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

void lexerMeasureLanguages(size_t bytes, int runs, const std::string& only)
{
    const editor_lexer_languages::cLanguage plain = editor_lexer_languages::editorLanguage("null");
    std::printf("%-8s %8s %10s %10s | %-28s | %s\n", "lexer", "MB", "MB/s", "bound",
                "limit (one pass)", "peer (null lexer)");
    for (const cLexerSample& sample : lexerSamples) {
        if (!only.empty() && only != sample.language)
            continue;
        const std::string text = lexerGenerate(sample.text, bytes);
        const editor_lexer_languages::cLanguage language =
            editor_lexer_languages::editorLanguage(sample.language);
        std::vector<double> own;
        std::vector<double> limit;
        std::vector<double> peer;
        for (int run = 0; run < runs; ++run) {
            own.push_back(lexerStyleWhole(text, language));
            limit.push_back(lexerLimit(text));
            peer.push_back(lexerStyleWhole(text, plain));
        }
        const double seconds = lexerMedian(own);
        const double rate = static_cast<double>(text.size()) / seconds / 1e6;
        std::printf(
            "%-8s %8.1f %10.0f %10s | %.3f s, own / limit %.1fx | %.3f s, own / peer %.1fx\n",
            sample.language, static_cast<double>(text.size()) / 1e6, rate,
            rate >= 100 ? "100 met" : "100 MISSED", lexerMedian(limit),
            seconds / lexerMedian(limit), lexerMedian(peer), seconds / lexerMedian(peer));
        benchSupport::cRatioReport::cRow& row =
            benchSupport::ratioReport().row(std::string("style and fold ") + sample.language);
        row.bytes = static_cast<double>(text.size());
        row.seconds = seconds;
        row.limits.push_back({"one pass", lexerMedian(limit)});
        row.peers.push_back({"null lexer", lexerMedian(peer)});
    }
}

void lexerMeasureTyping(int keys)
{
    const char* sample = lexerSamples[1].text;
    const std::string once = lexerGenerate(sample, 1);
    const auto perSample = std::count(once.begin(), once.end(), '\n');
    const std::string text =
        lexerGenerate(sample, once.size() * static_cast<size_t>(1100000 / perSample + 1));
    qv3::cEditorComponent component;
    lexerSetUp(component, editor_lexer_languages::editorLanguage("cpp"));
    component.sendMessage(SCI_SETTEXT, 0, reinterpret_cast<sptr_t>(text.c_str()));
    component.sendMessage(SCI_COLOURISE, 0, -1);
    const auto lines = static_cast<int>(component.sendMessage(SCI_GETLINECOUNT, 0, 0));
    // An identifier in the middle: "function<n>" on a line in the middle.
    const size_t middle = text.find("int function", text.size() / 2) + 6;
    component.sendMessage(SCI_GOTOPOS, middle, 0);
    std::vector<double> times;
    long long restyledMax = 0;
    bool stateKept = true;
    for (int key = 0; key < keys; ++key) {
        const auto line = static_cast<int>(component.sendMessage(SCI_LINEFROMPOSITION, middle, 0));
        const sptr_t nextState =
            component.sendMessage(SCI_GETLINESTATE, static_cast<uptr_t>(line), 0);
        const auto start = lexerClock::now();
        // Letters typed and taken back in turn keep the line as long as it was.
        if (key % 2 == 0)
            component.sendMessage(SCI_ADDTEXT, 1, reinterpret_cast<sptr_t>("x"));
        else
            component.sendMessage(SCI_DELETEBACK, 0, 0);
        const sptr_t from = component.sendMessage(SCI_GETENDSTYLED, 0, 0);
        const sptr_t lineEnd =
            component.sendMessage(SCI_POSITIONFROMLINE, static_cast<uptr_t>(line + 1), 0);
        const sptr_t screenEnd = component.sendMessage(
            SCI_POSITIONFROMLINE, static_cast<uptr_t>(std::min(line + 50, lines)), 0);
        component.sendMessage(SCI_COLOURISE, static_cast<uptr_t>(from), screenEnd);
        times.push_back(lexerSecondsSince(start));
        restyledMax = std::max<long long>(restyledMax, lineEnd - from);
        stateKept = stateKept && component.sendMessage(SCI_GETLINESTATE, static_cast<uptr_t>(line),
                                                       0) == nextState;
    }
    const double p50 = benchSupport::percentileMs(times, 0.5) * 1000;
    const double p99 = benchSupport::percentileMs(times, 0.99) * 1000;
    std::printf(
        "\ntyping in an identifier mid-way through %d lines of C: restyled to show it at most "
        "%lld bytes (bound 1024, %s), next line's state %s; key with a screen restyled "
        "p50 %.4f ms, p99 %.4f ms (bound 8 ms, %s)\n",
        lines, restyledMax, restyledMax < 1024 ? "met" : "MISSED",
        stateKept ? "unchanged" : "CHANGED", p50, p99, p99 < 8 ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv)
{
    long long megabytes = 50;
    int runs = 3;
    std::string only;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--mb") == 0)
            megabytes = std::atoll(argv[i + 1]);
        else if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--lexer") == 0)
            only = argv[i + 1];
        else
            runs = 0;
    }
    if (megabytes <= 0 || runs <= 0 || argc % 2 == 0) {
        std::fprintf(stderr, "bench_editor_lexers: usage: bench_editor_lexers [--mb N] [--runs N] "
                             "[--lexer NAME]\n");
        return 2;
    }
    lexerMeasureLanguages(static_cast<size_t>(megabytes) * 1000000, runs, only);
    if (only.empty())
        lexerMeasureTyping(2000);
    benchSupport::ratioReport().print();
    return 0;
}
