// Cost of the export table: a one-section table of 10^7 rows by 10 double columns read row
// by row as reals and as texts (the binary writers' budget is 8 ns per real cell, 1 GB/s),
// and the merged rows of two sections of 10^7 samples each (budget 2 s), with the memory
// of the row index matrix; beside them the same values read straight from the arrays (the
// memory floor). Run by hand (medians of repetitions are steadier on a shared machine):
//   build/bench/bench_export_grid [--benchmark_filter=...] [--benchmark_repetitions=5]
// The cases need about 2 GB of memory.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/model/curve_plot_sweep_variable.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/export_grid/export_grid_data.h"
#include "wave_parser/curves/model/post_process_curve_description.h"

using namespace qv3::derivedCurveFunction;

namespace
{

constexpr std::uint64_t rowCount = 10000000;
constexpr unsigned curveCount = 10;

void fill(qv3::cCurvePlotData& data, const std::vector<double>& values)
{
    data.setSize(values.size());
    std::memcpy(data.getBuffer(), values.data(), values.size() * sizeof(double));
}

// A section of a container: x = first + k * step (seconds) and curves double curves.
qv3::cCurvePlotDataSection* addSection(qv3::cCurvePlotDataFile& container, const std::string& name,
                                       double first, double step, unsigned curves)
{
    qv3::cCurvePlotDataSection* section =
        container.addDataSection(name, "/nonexistent/bench_export_grid_" + name + ".csv");
    const qv3::cCurvePlotDataType* xType = container.addType(
        "x", qv3::curvePlotProperties::data_double, qv3::curvePlotDataType::unit_second);
    const qv3::cCurvePlotDataType* yType = container.addType(
        "v", qv3::curvePlotProperties::data_double, qv3::curvePlotDataType::unit_volt);
    std::vector<double> values(rowCount);
    for (std::uint64_t k = 0; k < rowCount; ++k)
        values[k] = first + static_cast<double>(k) * step;
    const unsigned x = section->addSweepVariable(xType, "time", 0);
    fill(section->mSweepVariables[x], values);
    section->mSweepVariables[x].computeMinMaxValues();
    section->mSweepVariables[x].computeMonotonyType();
    for (unsigned c = 0; c < curves; ++c) {
        for (std::uint64_t k = 0; k < rowCount; ++k)
            values[k] = static_cast<double>(k % 1000) * 0.001 + c;
        const unsigned index = section->addVariable(yType, "v" + std::to_string(c));
        fill(section->mVariables[index], values);
    }
    return section;
}

struct cOneSectionTable
{
    qv3::cCurvePlotDataFile container;
    cExportGridData grid;
};

cOneSectionTable& oneSectionTable()
{
    static std::unique_ptr<cOneSectionTable> table;
    if (!table) {
        table = std::make_unique<cOneSectionTable>();
        qv3::cCurvePlotDataSection* section =
            addSection(table->container, "one", 0.0, 1e-6, curveCount);
        for (unsigned c = 0; c < curveCount; ++c)
            table->grid.addCurveToPlotData(qv3::cPostProcessCurveDescription(section, c),
                                           conversion_identity);
        table->grid.checkIfSparseModeChanged();
        table->grid.handleAddedSectionData();
    }
    return *table;
}

// Every real cell of the curve columns, row by row, as a binary writer reads them.
void BM_ReadRealCells(benchmark::State& state)
{
    cExportGridData& grid = oneSectionTable().grid;
    const unsigned rows = grid.getNumberOfRows();
    const unsigned columns = grid.getNumberOfColumns();
    for (auto _ : state) {
        double sum = 0.0;
        for (unsigned row = 0; row < rows; ++row)
            for (unsigned col = 1; col < columns; ++col)
                sum += grid.getDoubleValueImpl(col, row);
        benchmark::DoNotOptimize(sum);
    }
    const double cells = static_cast<double>(rows) * (columns - 1);
    state.counters["s_per_cell"] = benchmark::Counter(
        cells, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["MB_per_s"] = benchmark::Counter(cells * sizeof(double) / 1e6,
                                                    benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ReadRealCells)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same values read straight from the curves' arrays in the same order: the memory floor.
void BM_ReadArraysDirectly(benchmark::State& state)
{
    cOneSectionTable& table = oneSectionTable();
    std::vector<const double*> arrays;
    for (unsigned c = 0; c < curveCount; ++c)
        arrays.push_back(table.container.getDataSectionFromIndex(0)->mVariables[c].doubleValues());
    for (auto _ : state) {
        double sum = 0.0;
        for (std::uint64_t row = 0; row < rowCount; ++row)
            for (const double* values : arrays)
                sum += values[row];
        benchmark::DoNotOptimize(sum);
    }
    const double cells = static_cast<double>(rowCount) * curveCount;
    state.counters["s_per_cell"] = benchmark::Counter(
        cells, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReadArraysDirectly)->Unit(benchmark::kMillisecond)->Iterations(3);

// The texts of the first 10^6 rows, as the text writers read them.
void BM_ReadTextCells(benchmark::State& state)
{
    cExportGridData& grid = oneSectionTable().grid;
    const unsigned rows = 1000000;
    const unsigned columns = grid.getNumberOfColumns();
    for (auto _ : state) {
        std::uint64_t length = 0;
        for (unsigned row = 0; row < rows; ++row)
            for (unsigned col = 0; col < columns; ++col)
                length += grid.getValueImpl(col, row).size();
        benchmark::DoNotOptimize(length);
    }
    const double cells = static_cast<double>(rows) * columns;
    state.counters["s_per_cell"] = benchmark::Counter(
        cells, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReadTextCells)->Unit(benchmark::kMillisecond)->Iterations(3);

// Two sections of 10^7 samples whose x interleave (every other row shared): the merge.
void BM_MergeTwoSections(benchmark::State& state)
{
    qv3::cCurvePlotDataFile container;
    qv3::cCurvePlotDataSection* a = addSection(container, "a", 0.0, 2e-6, 1);
    qv3::cCurvePlotDataSection* b = addSection(container, "b", 1e-6, 3e-6, 1);
    std::uint64_t rows = 0;
    std::uint64_t bytes = 0;
    for (auto _ : state) {
        auto grid = std::make_unique<cExportGridData>();
        grid->addCurveToPlotData(qv3::cPostProcessCurveDescription(a, 0), conversion_identity);
        grid->addCurveToPlotData(qv3::cPostProcessCurveDescription(b, 0), conversion_identity);
        grid->checkIfSparseModeChanged();
        grid->handleAddedSectionData();
        rows = grid->getNumberOfRows();
        bytes = grid->getRowIndexMatrixMemory();
        // Destroying the table is not part of the build.
        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["matrix_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_MergeTwoSections)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
