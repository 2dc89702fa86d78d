// PWF live file server: curve values that only the writer holds, fetched by a reader over
// the loopback connection (8 to 64 MB per request), and a reader walking a file of
// 1000 sections x 100 curves as the viewer's reader does (every section, curve record and
// property), finished or still being written with its last section in the writer's memory;
// and the viewer opening that file through the reader front end (openLargeFileInViewer:
// types, sections, curves and properties into a container, values left in the file).
//   build/bench/bench_pwf_live_server [--benchmark_filter=...]
// Writes files of a few MB into a folder of its own under the temporary folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench_support.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/readers/curve_plot_parser.h"
#include "wave_parser/pwf/database/pwf_qv_data_base.h"

namespace
{

// The benchmark's own folder, removed at exit.
const benchSupport::cBenchFolder& folder()
{
    static const benchSupport::cBenchFolder instance("qv_bench_pwf_live");
    return instance;
}

bool waitForServer(qv3::cQvPWFDataBase& db)
{
    for (int i = 0; i < 1000000 && !db.server().checkIsListening(); ++i)
        std::this_thread::yield();
    return db.server().checkIsListening();
}

std::uint64_t addDoubleCurve(qv3::cQvPWFDataBase& db, std::uint64_t section, std::uint64_t type,
                             const char* name)
{
    pwf_curve_type curve;
    pwf_initialize_curve(&curve);
    curve.mName = name;
    curve.mTypeIndex = static_cast<std::int32_t>(type);
    std::uint64_t index = 0;
    db.createCurve(section, curve, index);
    return index;
}

// One curve of state.range(0) doubles, none of them in the file yet (the writer's buffer
// threshold is above their size): each request brings all of them.
void curveValuesOverSocket(benchmark::State& state)
{
    const auto count = static_cast<std::uint64_t>(state.range(0));
    qv3::cQvPWFDataBase writer;
    writer.options().mFlagBufferThresholdGiven = true;
    writer.options().mBufferThreshold = std::uint64_t(1) << 40;
    const std::string name = folder().file("values.pwf");
    writer.openFileWrite(name);
    if (!waitForServer(writer)) {
        state.SkipWithError("server not listening");
        return;
    }
    std::uint64_t type = 0;
    writer.createType(pwf_format_double, "V", type);
    pwf_section_type record{"live"};
    std::uint64_t section = 0;
    writer.createSection(record, section);
    const std::uint64_t curve = addDoubleCurve(writer, section, type, "v");
    std::vector<double> values(count);
    for (std::uint64_t i = 0; i < count; ++i)
        values[i] = 0.25 * static_cast<double>(i);
    pwf_data_value_type run;
    pwf_initialize_value(&run);
    run.mNbOfValues = static_cast<std::uint32_t>(count);
    run.mDoubleYVector = values.data();
    writer.addCurveValues(section, curve, run);

    qv3::cQvPWFDataBase reader;
    reader.openFileRead(name);
    if (!reader.connectionSocket().checkIsConnected()) {
        state.SkipWithError("reader not connected");
        return;
    }
    for (auto _ : state) {
        pwf_data_value_type got;
        if (reader.getCurveValues(section, curve, got) != pwf_ok || got.mNbOfValues != count ||
            got.mDoubleYVector[count - 1] != values[count - 1]) {
            state.SkipWithError("values missing");
            break;
        }
        reader.releaseCurve(section, curve);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(count * sizeof(double)));
}

// Writes 1000 sections of 100 curves with 4 values each; with keepLast the file stays
// open and the last section in the writer's memory (the writer is returned running).
void writeLargeFile(qv3::cQvPWFDataBase& writer, const std::string& name, bool keepLast)
{
    writer.openFileWrite(name);
    std::uint64_t type = 0;
    writer.createType(pwf_format_double, "V", type);
    const double few[4] = {1, 2, 3, 4};
    pwf_data_value_type run;
    pwf_initialize_value(&run);
    run.mNbOfValues = 4;
    run.mDoubleYVector = few;
    for (int s = 0; s < 1000; ++s) {
        const std::string sectionName = "run " + std::to_string(s);
        pwf_section_type section{sectionName.c_str()};
        std::uint64_t index = 0;
        writer.createSection(section, index);
        pwf_property_type title;
        pwf_initialize_property(&title);
        title.mCode = pwf_property_title;
        title.mStringValue = sectionName.c_str();
        writer.addSectionProperty(index, title);
        for (int c = 0; c < 100; ++c) {
            const std::string curveName = "v(n" + std::to_string(c) + ")";
            const std::uint64_t curve = addDoubleCurve(writer, index, type, curveName.c_str());
            writer.addCurveValues(index, curve, run);
        }
        if (!keepLast || s != 999)
            writer.releaseSection(index);
    }
    if (!keepLast)
        writer.closeFile();
}

// What the viewer's reader asks of every section and curve.
std::uint64_t walk(qv3::cQvPWFDataBase& reader)
{
    std::uint64_t found = 0;
    const std::uint64_t sections = reader.getNumberOfSections();
    for (std::uint64_t s = 0; s < sections; ++s) {
        static_cast<void>(reader.getFlagSectionIsComplete(s));
        pwf_section_type section;
        reader.getSection(s, section);
        pwf_property_type property;
        for (std::uint64_t p = 0; reader.getSectionProperty(s, p, property) == pwf_ok; ++p)
            ++found;
        const std::uint64_t curves = reader.getNumberOfCurves(s);
        static_cast<void>(reader.getNumberOfSweepCurves(s));
        for (std::uint64_t c = 0; c < curves; ++c) {
            pwf_curve_type curve;
            if (reader.getCurve(s, c, curve) == pwf_ok)
                ++found;
            static_cast<void>(reader.getCurveProperty(s, c, 0, property));
        }
        reader.releaseSection(s);
    }
    return found;
}

void openLargeFile(benchmark::State& state)
{
    const bool live = state.range(0) != 0;
    const std::string name = folder().file(live ? "large_live.pwf" : "large.pwf");
    qv3::cQvPWFDataBase writer;
    writeLargeFile(writer, name, live);
    if (live && !waitForServer(writer)) {
        state.SkipWithError("server not listening");
        return;
    }
    std::uint64_t found = 0;
    bool connected = false;
    for (auto _ : state) {
        qv3::cQvPWFDataBase reader;
        reader.openFileRead(name);
        found = walk(reader);
        connected = reader.connectionSocket().checkIsConnected();
        reader.closeFile();
    }
    if (found != 1000 * 101)
        state.SkipWithError("records missing");
    state.counters["connected"] = connected ? 1 : 0;
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(name)) / 1e6;
}

// The viewer opens the file: the front end runs the PWF reader into a new container. The
// container is dropped outside the timed part.
void openLargeFileInViewer(benchmark::State& state)
{
    const bool live = state.range(0) != 0;
    const std::string name = folder().file(live ? "viewer_live.pwf" : "viewer.pwf");
    qv3::cQvPWFDataBase writer;
    writeLargeFile(writer, name, live);
    if (live && !waitForServer(writer)) {
        state.SkipWithError("server not listening");
        return;
    }
    std::uint64_t curves = 0;
    for (auto _ : state) {
        auto container = std::make_unique<qv3::cCurvePlotDataFile>();
        qv3::cCurvePlotParser parser;
        if (parser.parse(*container, name, qv3::curvePlotParser::parser_automatic) !=
            qv3::returnCode::ok) {
            state.SkipWithError("not read");
            break;
        }
        state.PauseTiming();
        curves = 0;
        for (const qv3::cCurvePlotDataSection& section : container->mDataSections)
            curves += section.mVariables.size();
        container.reset();
        state.ResumeTiming();
    }
    if (curves != 1000 * 100)
        state.SkipWithError("curves missing");
}

}  // namespace

BENCHMARK(curveValuesOverSocket)
    ->Arg(1 << 20)
    ->Arg(8 << 20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// Argument: 0 a finished file, 1 a file whose writer is still running.
BENCHMARK(openLargeFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(openLargeFileInViewer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
