// Plug-in value loading: a curve of 10^7 doubles loaded from a data plug-in (a function
// table this program fills itself) through the copy, block and iterator strategies, next
// to a memcpy of the same bytes.
//   build/bench/bench_plugin_values [--benchmark_filter=...]
// Aim: the copy and block strategies at 50% of memcpyOfBytes or better (both write into a
// buffer that is already there); the iterator strategy is reported in values per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/logging/qv_logger.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/readers/curve_plot_parser.h"
#include "wave_parser/curves/model/curve_plot_variable.h"

namespace
{

constexpr std::int64_t million = 1000000;

// A one-file, one-section plug-in: curve 0 "t" (the x axis), curve 1 "v"; both hold the
// same n values.
struct cBenchPlugin
{
    std::vector<double> values;
    int dummy = 0;  // the file and section handles point here

    static cBenchPlugin& self(void* context) { return *static_cast<cBenchPlugin*>(context); }
    static void setInt(_qv_wp_prop_type* p, int id, std::int64_t value)
    {
        p->id = id;
        p->data_type = qv_wp_data_int;
        p->integer_value = value;
    }
    static void setText(_qv_wp_prop_type* p, int id, const char* text)
    {
        p->id = id;
        p->data_type = qv_wp_data_string;
        p->string_value = text;
    }

    static void pluginProperty(void*, int index, _qv_wp_prop_type* p)
    {
        if (index == 0)
            setText(p, qv_wp_prop_plugin_handled_extension, "*");
    }
    static void* parseFile(void* context, const char*) { return &self(context).dummy; }
    static int fileProperty(void*, void*, int index, _qv_wp_prop_type* p)
    {
        if (index == 0)
            setInt(p, qv_wp_prop_file_data_base_access, 1);
        return 0;
    }
    static void* sectionHandle(void* context, void*, int index)
    {
        return index == 0 ? &self(context).dummy : nullptr;
    }
    static int sectionProperty(void*, void*, void*, int index, _qv_wp_prop_type* p)
    {
        if (index == 0)
            setInt(p, qv_wp_prop_section_total_number_of_variables, 2);
        return 0;
    }
    static int curveProperty(void* context, void*, void*, int curve, int index, _qv_wp_prop_type* p)
    {
        switch (index) {
        case 0:
            setText(p, qv_wp_prop_variable_name, curve == 0 ? "t" : "v");
            break;
        case 1:
            setInt(p, qv_wp_prop_variable_number_of_values,
                   static_cast<std::int64_t>(self(context).values.size()));
            break;
        case 2:
            setInt(p, qv_wp_prop_variable_sweep_variable, curve == 0 ? 1 : 0);
            break;
        default:
            break;
        }
        return 0;
    }
    static int copy(void* context, void*, void*, int, int, void* to, unsigned int size)
    {
        const std::vector<double>& v = self(context).values;
        std::memcpy(to, v.data(), std::min<std::size_t>(size, v.size() * sizeof(double)));
        return 0;
    }
    static int blocks(void* context, void*, void*, int, int* code, const void** x,
                      unsigned int* xSize, const void** y, unsigned int* ySize)
    {
        const std::vector<double>& v = self(context).values;
        *code = qv_wp_data_double;
        *x = nullptr;
        *xSize = 0;
        *y = v.data();
        *ySize = static_cast<unsigned int>(v.size() * sizeof(double));
        return 0;
    }
    struct cIterator
    {
        std::size_t next = 0;
    };
    static void* openIterator(void*, void*, void*, int) { return new cIterator; }
    static void releaseIterator(void*, void*, void*, void* iterator)
    {
        delete static_cast<cIterator*>(iterator);
    }
    static int next(void* context, void*, void*, void* iterator, _qv_wp_value_type*,
                    _qv_wp_value_type* y)
    {
        auto* it = static_cast<cIterator*>(iterator);
        const std::vector<double>& v = self(context).values;
        if (it->next >= v.size())
            return 1;
        y->data_type = qv_wp_data_double;
        y->real_value = v[it->next++];
        return 0;
    }

    enum class eStrategy
    {
        copy,
        blocks,
        iterator
    };
    _qv_wp_plugin_functions_type table(eStrategy strategy)
    {
        _qv_wp_plugin_functions_type t{};
        t.interface_version = 1;
        t.plugin_context = this;
        t.get_plugin_property = &pluginProperty;
        t.parser_parse_file = &parseFile;
        t.parser_get_file_property = &fileProperty;
        t.get_section_handle = &sectionHandle;
        t.get_section_property = &sectionProperty;
        t.get_variable_property = &curveProperty;
        switch (strategy) {
        case eStrategy::copy:
            t.copy_variable_data = &copy;
            break;
        case eStrategy::blocks:
            t.get_variable_data_blocks = &blocks;
            break;
        case eStrategy::iterator:
            t.open_variable_iterator = &openIterator;
            t.release_variable_iterator = &releaseIterator;
            t.get_next_variable_value = &next;
            break;
        }
        return t;
    }
};

void loadThrough(benchmark::State& state, cBenchPlugin::eStrategy strategy)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    cBenchPlugin plugin;
    plugin.values.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        plugin.values[i] = 0.5 * static_cast<double>(i);
    qv3::cQvLogger logger;
    qv3::cCurvePlotDataFile data;
    const _qv_wp_plugin_functions_type table = plugin.table(strategy);
    qv3::cCurvePlotParser parser;
    if (!data.registerPlugin(logger, &table) ||
        parser.parse(data, "bench", qv3::curvePlotParser::parser_automatic) !=
            qv3::returnCode::ok) {
        state.SkipWithError("the plug-in file was not read");
        return;
    }
    qv3::cCurvePlotDataSection& section = *data.getDataSectionFromIndex(0);
    qv3::cCurvePlotVariable& curve = section.mVariables[0];
    for (auto _ : state) {
        if (curve.loadDataFromDb(nullptr, section, 0, false) != qv3::returnCode::ok ||
            curve.getNumberOfValues() != n) {
            state.SkipWithError("the curve was not loaded");
            return;
        }
        benchmark::DoNotOptimize(curve.getBuffer());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(n * sizeof(double)));
    data.clear();
    data.unregisterAllPlugins(logger);
}

void loadByCopy(benchmark::State& state)
{
    loadThrough(state, cBenchPlugin::eStrategy::copy);
}
void loadByBlocks(benchmark::State& state)
{
    loadThrough(state, cBenchPlugin::eStrategy::blocks);
}
void loadByIterator(benchmark::State& state)
{
    loadThrough(state, cBenchPlugin::eStrategy::iterator);
}

// The same bytes copied into a buffer that is already there.
void memcpyOfBytes(benchmark::State& state)
{
    const auto bytes = static_cast<std::size_t>(state.range(0)) * sizeof(double);
    std::unique_ptr<char[]> from(new char[bytes]);
    std::unique_ptr<char[]> to(new char[bytes]);
    std::memset(from.get(), 1, bytes);
    std::memset(to.get(), 2, bytes);
    for (auto _ : state) {
        std::memcpy(to.get(), from.get(), bytes);
        benchmark::DoNotOptimize(to.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

}  // namespace

BENCHMARK(memcpyOfBytes)->Arg(10 * million)->Unit(benchmark::kMillisecond);
BENCHMARK(loadByCopy)->Arg(10 * million)->Unit(benchmark::kMillisecond);
BENCHMARK(loadByBlocks)->Arg(10 * million)->Unit(benchmark::kMillisecond);
BENCHMARK(loadByIterator)->Arg(10 * million)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
