// The SPICE3 raw reader over files ngspice writes (an RC-ladder transient, binary and text,
// about 200 MB and 1 GB; QV_BENCH_NUTMEG_MB="200,1000" to change) and a nested DC sweep of a
// resistor ladder (binary, the first size), run as the viewer runs a reader: through the
// front end's glue. Run by hand:
//   build/bench/bench_nutmeg_reader [--benchmark_filter=...] [--no_ngspice]
// OpenBinary: header and value locations only (no value is read). OpenSweepMatrix: the same
// with the sweep-matrix test on (it loads the x axis and the candidate curves). LoadBinary:
// opening, then the x axis and every curve loaded (the curves in one pass). ReadText: the
// whole text file read. Throughput is the file's bytes per second; counter: the process's
// peak resident memory during a read (reset before each; the mapped file's pages count).
// The first fill of fresh huge pages may wait for the kernel to compact memory (up to three
// times slower): openings warm up for a second, whole reads run seven times. Beside every load or read
// the same file is read into fresh memory with read(2), with small and with huge pages:
// the machine's limit for that file in the same run. After the benchmarks, unless
// --no_ngspice, ngspice loads every file ("load"): its best time of three, the wall time of
// an ngspice run that loads nothing taken off, and its peak resident memory. The closing
// report gives the reader's median time against the limits and ngspice. The files are
// written with "ngspice -b -r" into a private folder under TMPDIR and removed at the end.
#include "bench_support.h"
#include "csv_table_generator.h"
#include "machine_limits.h"

#include "base/logging/qv_logger.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/readers/curve_plot_parser_common.h"
#include "wave_parser/curves/model/curve_plot_sweep_variable.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/readers/nutmeg/curve_plot_parser_nutmeg.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using namespace qv3;

constexpr int ladderStages = 40;

// ---- the files ----------------------------------------------------------------------------------

enum class eForm
{
    binary,
    text,
    dcSweep
};

const char* formName(eForm form)
{
    switch (form) {
    case eForm::binary:
        return "binary";
    case eForm::text:
        return "text";
    case eForm::dcSweep:
        return "dc_sweep";
    }
    return "";
}

struct cRawFile
{
    std::string path;
    std::uint64_t bytes = 0;
    std::uint64_t points = 0;
    unsigned curves = 0;
    bool ok = false;
};

// A process run to its end: its wall time and peak resident memory; stdout goes to out.
struct cRun
{
    bool exited = false;
    double seconds = 0.0;
    double peakMegabytes = 0.0;
};

cRun runProcess(const std::vector<std::string>& arguments, const std::string& out, bool textRaw)
{
    const benchSupport::cProcessRun run = benchSupport::runProcess(
        arguments, out,
        textRaw ? std::vector<std::string>{"SPICE_ASCIIRAWFILE=1"} : std::vector<std::string>{});
    cRun result;
    // Judged by what it wrote, not by its exit code; 127: it could not start.
    result.exited = run.exitStatus >= 0 && run.exitStatus != 127;
    result.seconds = run.seconds;
    result.peakMegabytes = run.peakBytes / 1048576.0;
    return result;
}

std::string readText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::uint64_t fileSize(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
}

class cFiles
{
public:
    cFiles()
    {
        const char* sizes = std::getenv("QV_BENCH_NUTMEG_MB");
        std::stringstream list(sizes ? sizes : "200,1000");
        std::string item;
        while (std::getline(list, item, ','))
            if (std::strtoull(item.c_str(), nullptr, 10) > 0)
                mSizes.push_back(std::strtoull(item.c_str(), nullptr, 10));
    }
    cFiles(const cFiles&) = delete;
    cFiles& operator=(const cFiles&) = delete;

    const std::vector<std::uint64_t>& sizes() const { return mSizes; }
    const std::map<std::pair<int, std::uint64_t>, cRawFile>& all() const { return mFiles; }

    // The file of that form and size in MB, written by ngspice on first use.
    const cRawFile& get(eForm form, std::uint64_t megabytes)
    {
        const auto key = std::make_pair(static_cast<int>(form), megabytes);
        auto found = mFiles.find(key);
        if (found != mFiles.end())
            return found->second;
        cRawFile& file = mFiles[key];
        if (!mFolder.path().empty())
            write(form, megabytes, file);
        return file;
    }

    // A scratch file of the folder, removed at the end.
    std::string scratch(const std::string& name) const { return mFolder.file(name); }

private:
    void write(eForm form, std::uint64_t megabytes, cRawFile& file)
    {
        // time (or the swept source) and the ladder's nodes (and the outer source's node),
        // and the source current.
        const unsigned variables = ladderStages + 3;
        const std::uint64_t target = megabytes * 1000000ULL;
        // Bytes per point: 8 per binary value; the text form writes about 24 per value.
        const std::uint64_t perPoint = form == eForm::text ? 24ULL * variables : 8ULL * variables;
        const std::uint64_t points = std::max<std::uint64_t>(target / perPoint, 100);
        const std::string base = std::string(formName(form)) + "_" + std::to_string(megabytes);
        const std::string netlist = scratch(base + ".cir");
        file.path = mFolder.file(base + ".raw");
        std::ofstream deck(netlist);
        deck << "RC ladder\n";
        if (form == eForm::dcSweep) {
            // A resistor ladder between two sources: the inner one swept, the outer stepped
            // ten times, so that its node is constant over each pass.
            const std::uint64_t inner = std::max<std::uint64_t>(points / 10, 2);
            deck << "v1 n0 0 dc 0\nv2 top 0 dc 0\nrtop n" << ladderStages << " top 1k\n";
            for (int i = 0; i < ladderStages; ++i)
                deck << "r" << i << " n" << i << " n" << i + 1 << " 100\n"
                     << "rg" << i << " n" << i + 1 << " 0 10k\n";
            deck << ".dc v1 0 1 " << 1.0 / static_cast<double>(inner - 1) << " v2 0 0.9 0.1\n";
        } else {
            deck << "v1 n0 0 dc 0 pulse(0 1 0 1n 1n 50n 100n)\n";
            for (int i = 0; i < ladderStages; ++i)
                deck << "r" << i << " n" << i << " n" << i + 1 << " 100\n"
                     << "c" << i << " n" << i + 1 << " 0 1p\n";
            deck << "rend n" << ladderStages << " 0 1meg\n";
            // A time step of at most 0.1 ns: about one point per 0.1 ns. (With "interp" ngspice
            // writes more records than its header counts.)
            deck << ".tran 0.1n " << static_cast<double>(points - 1) * 0.1e-9 << " 0 0.1n\n";
        }
        deck << ".end\n";
        deck.close();
        std::fprintf(stderr, "ngspice writes %s ...\n", file.path.c_str());
        const cRun run = runProcess({"ngspice", "-b", "-r", file.path, netlist},
                                    scratch(base + ".log"), form == eForm::text);
        file.bytes = fileSize(file.path);
        // Judged by what it wrote: the header's counts.
        std::ifstream in(file.path, std::ios::binary);
        std::string line;
        while (std::getline(in, line) && line.rfind("Variables:", 0) != 0) {
            if (line.rfind("No. Points:", 0) == 0)
                file.points = std::strtoull(line.c_str() + 11, nullptr, 10);
            else if (line.rfind("No. Variables:", 0) == 0)
                file.curves =
                    static_cast<unsigned>(std::strtoul(line.c_str() + 14, nullptr, 10)) - 1;
        }
        file.ok = run.exited && file.bytes > 0 && file.points > 0 && file.curves > 0;
        if (!file.ok)
            std::fprintf(stderr, "ngspice did not write %s (is ngspice installed?)\n",
                         file.path.c_str());
    }

    // Removed at the end with everything in it.
    benchSupport::cBenchFolder mFolder{"qv_bench_nutmeg"};
    std::vector<std::uint64_t> mSizes;
    std::map<std::pair<int, std::uint64_t>, cRawFile> mFiles;
};

cFiles& files()
{
    static cFiles folder;
    return folder;
}

// The report's row of a file read whole.
std::string rowName(const cRawFile& file)
{
    return file.path.substr(file.path.rfind('/') + 1);
}

// ---- the benchmarks -----------------------------------------------------------------------------

// The x axis and every curve loaded, the curves in one pass; false when one fails or a count
// is off.
bool loadAll(cCurvePlotDataFile& data, cQvLogger& logger, std::uint64_t points)
{
    if (data.mDataSections.size() != 1)
        return false;
    cCurvePlotDataSection& section = data.mDataSections.front();
    bool ok = section.mSweepVariables.size() == 1;
    std::vector<unsigned> all(section.mVariables.size());
    for (unsigned i = 0; i < all.size(); ++i)
        all[i] = i;
    std::vector<returnCode> results;
    std::vector<returnCode> sweepResults;
    if (ok)
        section.loadDataFromDb(&logger, all, results, sweepResults);
    ok = ok && sweepResults.size() == 1 && sweepResults[0] == returnCode::ok &&
         section.mSweepVariables[0].getNumberOfValues() == points;
    for (unsigned i = 0; ok && i < all.size(); ++i)
        ok = results[i] == returnCode::ok && section.mVariables[i].getNumberOfValues() == points;
    return ok;
}

// Every curve holds its values (text files are read at once).
bool checkHeld(cCurvePlotDataFile& data, std::uint64_t points)
{
    if (data.mDataSections.size() != 1)
        return false;
    const cCurvePlotDataSection& section = data.mDataSections.front();
    bool ok = section.mSweepVariables.size() == 1 &&
              section.mSweepVariables[0].getNumberOfValues() == points;
    for (const cCurvePlotVariable& curve : section.mVariables)
        ok = ok && curve.getNumberOfValues() == points;
    return ok;
}


enum class eRun
{
    open,
    openSweepMatrix,
    load,
    read
};

void runReader(benchmark::State& state, eForm form, std::uint64_t megabytes, eRun what)
{
    const cRawFile& file = files().get(form, megabytes);
    if (!file.ok) {
        state.SkipWithError("ngspice did not write the file");
        return;
    }
    bool ok = true;
    const bool whole = what == eRun::load || what == eRun::read;
    benchLimits::cReadTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        benchLimits::resetPeakMemory();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        cCurvePlotDataFile data;
        cCurvePlotParserCommon glue;
        glue.setFlagParseSweepMatrices(what == eRun::openSweepMatrix);
        ok = glue.parseFileWith<cCurvePlotParserNutmeg>(data, file.path) == returnCode::ok;
        if (what == eRun::load)
            ok = ok && loadAll(data, glue, file.points);
        else if (what == eRun::read)
            ok = ok && checkHeld(data, file.points);
        else if (what == eRun::openSweepMatrix)
            ok = ok && data.mDataSections.size() == 1 &&
                 data.mDataSections.front().mSweepVariables.size() == 2;
        times.own.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        times.peakBytes = std::max(times.peakBytes, benchLimits::peakMemoryBytes());
        data.clear();  // the container's teardown is not the reader's time
        if (whole)
            times.measureLimits(file.path);
        state.ResumeTiming();
        if (!ok)
            break;
    }
    if (!ok)
        state.SkipWithError("the file read differs from the file written");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.bytes));
    state.counters["file_MB"] = static_cast<double>(file.bytes) / 1e6;
    state.counters["peak_rss_MB"] = times.peakBytes / 1048576.0;
    if (whole && ok)
        times.report(rowName(file), static_cast<double>(file.bytes));
}

// ---- ngspice ------------------------------------------------------------------------------------

// ngspice loads the file (or nothing) and prints how far the length of a vector is from
// the points expected (its numbers have six digits: a difference of 0 reads exactly); its
// time and peak memory, best of three.
cRun ngspiceLoad(const std::string& path, std::uint64_t points)
{
    cFiles& folder = files();
    const std::string deck = folder.scratch("load.cir");
    const std::string out = folder.scratch("load.out");
    {
        std::ofstream d(deck);
        d << "* load\n.control\n";
        if (!path.empty())
            d << "load " << path << "\nlet qvd = length(v(n1)) - " << points
              << "\necho QV-LOADED $&qvd QV-END\n";
        else
            d << "echo QV-LOADED 0 QV-END\n";
        d << ".endc\n.end\n";
    }
    cRun best;
    best.seconds = 1e300;
    for (int i = 0; i < 3; ++i) {
        const cRun run = runProcess({"ngspice", "-b", deck}, out, false);
        // Judged by its output, not by its exit code.
        const std::string printed = readText(out);
        if (printed.find("QV-LOADED 0 QV-END") == std::string::npos)
            return cRun();
        best.exited = true;
        best.seconds = std::min(best.seconds, run.seconds);
        best.peakMegabytes = std::max(best.peakMegabytes, run.peakMegabytes);
    }
    return best;
}

void compareWithNgspice()
{
    const cRun idle = ngspiceLoad(std::string(), 0);
    if (!idle.exited) {
        std::fprintf(stderr, "ngspice comparison failed (is ngspice installed?)\n");
        return;
    }
    std::printf("\nngspice \"load\" of the same files (best of 3, minus %.3f s of an ngspice run "
                "that loads nothing):\n",
                idle.seconds);
    std::printf("%-28s %9s %10s %14s\n", "file", "MB", "ngspice s", "ngspice peak MB");
    for (const auto& [key, file] : files().all()) {
        benchSupport::cRatioReport::cRow& row = benchSupport::ratioReport().row(rowName(file));
        if (!file.ok || row.seconds <= 0)
            continue;
        const cRun run = ngspiceLoad(file.path, file.points);
        if (!run.exited) {
            std::printf("%-28s ngspice could not load it\n", file.path.c_str());
            continue;
        }
        const double ngspice = std::max(run.seconds - idle.seconds, 1e-9);
        std::printf("%-28s %9.1f %10.3f %14.0f\n", rowName(file).c_str(),
                    static_cast<double>(file.bytes) / 1e6, ngspice, run.peakMegabytes);
        row.peers.push_back({"ngspice load", ngspice});
    }
}

void registerBenchmarks()
{
    const std::vector<std::uint64_t>& sizes = files().sizes();
    auto add = [](const std::string& name, eForm form, std::uint64_t mb, eRun what) {
        benchmark::internal::Benchmark* b =
            benchmark::RegisterBenchmark(
                (name + "/" + std::to_string(mb) + "MB").c_str(),
                [=](benchmark::State& state) { runReader(state, form, mb, what); })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        // Whole reads: seven, each beside its limits, for the report's medians (a slow
        // first fill of fresh huge pages is one of them); the others warm up for a second.
        if (what == eRun::load || what == eRun::read)
            b->Iterations(7);
        else
            b->MinWarmUpTime(1.0);
    };
    for (std::uint64_t mb : sizes)
        add("BM_OpenBinary", eForm::binary, mb, eRun::open);
    if (!sizes.empty())
        add("BM_OpenSweepMatrix", eForm::dcSweep, sizes.front(), eRun::openSweepMatrix);
    for (std::uint64_t mb : sizes)
        add("BM_ReadText", eForm::text, mb, eRun::read);
    for (std::uint64_t mb : sizes)
        add("BM_LoadBinary", eForm::binary, mb, eRun::load);
}

}  // namespace

int main(int argc, char** argv)
{
    return benchSupport::runWithComparison(argc, argv, "--no_ngspice", compareWithNgspice,
                                           registerBenchmarks);
}
