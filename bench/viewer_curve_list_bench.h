// Shared by the viewer's curve-list benchmarks (bench_curve_list_text and
// bench_clip_board_drag_text): one transient section of curves named like a netlist's nodes,
// their common peer (the export writer's XML curve list of the same curves) and their machine's
// limit (copying the text's bytes once).
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_sweep_variable.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/model/post_process_curve_description.h"
#include "wave_parser/writers/curve_file_exporter_common_options.h"

namespace viewerCurveListBench
{

// One section of a transient held by its own container: a time axis and `curves` voltages
// named like a netlist's nodes ("v(xtop.xcell12.net_34)"). The file is never read; with
// valuesInMemory the time axis and every curve hold two values in memory, so that curve
// descriptions, which load what they show, find them there.
class cTransientSection
{
public:
    cTransientSection(unsigned curves, const std::string& fileName, bool valuesInMemory)
    {
        section = container.addDataSection("tran", fileName);
        section->addSweepVariable(container.addType("time", qv3::curvePlotProperties::data_double,
                                                    qv3::curvePlotDataType::unit_second),
                                  "time", 0);
        const qv3::cCurvePlotDataType* type = container.addType(
            "v", qv3::curvePlotProperties::data_double, qv3::curvePlotDataType::unit_volt);
        for (unsigned i = 0; i < curves; ++i)
            section->addVariable(type, "v(xtop.xcell" + std::to_string(i / 64) + ".net_" +
                                           std::to_string(i % 64) + ")");
        if (valuesInMemory) {
            fillInMemory(section->mSweepVariables.front());
            for (qv3::cCurvePlotVariable& curve : section->mVariables)
                fillInMemory(curve);
        }
    }
    cTransientSection(const cTransientSection&) = delete;
    cTransientSection& operator=(const cTransientSection&) = delete;

    unsigned curveCount() const { return static_cast<unsigned>(section->mVariables.size()); }

    qv3::cCurvePlotDataFile container;
    qv3::cCurvePlotDataSection* section = nullptr;

private:
    static void fillInMemory(qv3::cCurvePlotVariable& item)
    {
        item.mFlagDbAccess = false;
        item.setSize(2);
        item.doubleValues()[0] = 0;
        item.doubleValues()[1] = 1;
    }
};

// The peer: the export writer's XML curve list of every curve of the section (printXmlVar per
// curve), the best wall time into `best`.
inline void timeExporterXmlList(benchmark::State& state, const cTransientSection& data,
                                double& best)
{
    std::vector<qv3::cPostProcessCurveDescription> references;
    for (unsigned i = 0; i < data.curveCount(); ++i)
        references.emplace_back(data.section, i);
    qv3::cCurveFileExporterCommonOptions writer;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const benchSupport::cBestWallTime watch(best);
        std::ostringstream out;
        writer.printXmlHeader(out);
        for (const qv3::cPostProcessCurveDescription& reference : references) {
            writer.printXmlVar(out, &reference);
            writer.printXmlVarFooter(out);
        }
        writer.printXmlFooter(out);
        bytes = out.view().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// The machine's limit: the bytes of the text copied once, the best wall time into `best`.
inline void timeCopyOfText(benchmark::State& state, const std::string& text, double& best)
{
    std::string copy(text.size(), '\0');
    for (auto _ : state) {
        const benchSupport::cBestWallTime watch(best);
        std::memcpy(copy.data(), text.data(), text.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

}  // namespace viewerCurveListBench
