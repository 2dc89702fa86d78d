// The streaming writers build their records and format their text on several threads for
// long sections: the files are the bytes the same writer writes on one thread (the
// process held to one processor), but for the date in the header.
#include <gtest/gtest.h>
#include <sched.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <list>
#include <memory>
#include <sstream>
#include <string>

#include "support/temporary_directory.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_sweep_variable.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/writers/curve_file_exporter_psf_ascii.h"
#include "wave_parser/writers/curve_file_exporter_psf_bin.h"
#include "wave_parser/writers/curve_file_exporter_psf_log_file.h"
#include "wave_parser/writers/curve_file_exporter_spi3.h"

namespace curve_file_exporter_parallel_test
{

namespace
{

using namespace qv3;
namespace props = curvePlotProperties;
namespace units = curvePlotDataType;

std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The largest file below a folder: the data file (the PSF writers also write a log).
std::string dataFile(const std::string& folder)
{
    std::string found;
    std::uintmax_t largest = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.file_size() >= largest) {
            largest = entry.file_size();
            found = entry.path().string();
        }
    }
    return found;
}

TEST(CurveFileExporterParallel, LongSectionsWrittenAsOnOneThread)
{
    cCurvePlotDataFile file;
    cCurvePlotDataSection* section = file.addDataSection("tran", "/nonexistent/long.tr0");
    section->setAnalysisType(curvePlotDataSection::analysis_tran);
    const cCurvePlotDataType* seconds =
        file.addType("time", props::data_double, units::unit_second);
    const cCurvePlotDataType* volts = file.addType("v", props::data_double, units::unit_volt);
    section->addSweepVariable(seconds, "time", 0);
    const unsigned curves = 4;
    for (unsigned c = 0; c < curves; ++c)
        section->addVariable(volts, "v(n" + std::to_string(c) + ")");
    const std::uint64_t points = 200000;
    cCurvePlotSweepVariable& sweep = section->mSweepVariables[0];
    sweep.resize(points);
    sweep.setSize(points);
    for (std::uint64_t i = 0; i < points; ++i)
        sweep.doubleValues()[i] = static_cast<double>(i) * 1e-9;
    for (unsigned c = 0; c < curves; ++c) {
        cCurvePlotVariable& curve = section->mVariables[c];
        curve.resize(points);
        curve.setSize(points);
        for (std::uint64_t i = 0; i < points; ++i)
            curve.doubleValues()[i] = std::sin(static_cast<double>(i) * 1e-3 + c) * (c + 1);
    }

    using cMake = std::function<std::unique_ptr<cCurveFileExporterCommon>(
        std::list<std::string>&, cCurveFileExporterPsfLogFile&)>;
    struct cWriter
    {
        const char* name;
        const char* target;
        cMake make;
    };
    const cWriter writers[] = {
        {"SPICE3 text", "out.raw",
         [](auto& names, auto&) { return std::make_unique<cCurveFileExporterSpi3Ascii>(names); }},
        {"SPICE3 binary", "out.raw",
         [](auto& names, auto&) { return std::make_unique<cCurveFileExporterSpi3Bin>(names); }},
        {"PSF text", "psf",
         [](auto& names, auto& log) {
             return std::make_unique<cCurveFileExporterPsfAscii>(names, log);
         }},
        {"PSF binary", "psf",
         [](auto& names, auto& log) {
             return std::make_unique<cCurveFileExporterPsfBin>(names, log);
         }},
        {"PSF binary single precision", "psf",
         [](auto& names, auto& log) {
             return std::make_unique<cCurveFileExporterPsfBinFloat>(names, log);
         }},
    };
    cpu_set_t all;
    ASSERT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &one);
            break;
        }
    }
    for (const cWriter& writer : writers) {
        SCOPED_TRACE(writer.name);
        std::string bytes[2];
        for (int threads = 0; threads < 2; ++threads) {
            ASSERT_EQ(::sched_setaffinity(0, sizeof(cpu_set_t), threads == 0 ? &one : &all), 0);
            qvtest::cTemporaryDirectory folder;
            {
                std::list<std::string> names;
                cCurveFileExporterPsfLogFile log;
                std::unique_ptr<cCurveFileExporterCommon> exporter = writer.make(names, log);
                ASSERT_EQ(exporter->open(folder.path() + "/" + writer.target), returnCode::ok);
                exporter->finishSection(section);
                exporter.reset();  // closes the file
                static_cast<void>(log.closeLogFile());
            }
            bytes[threads] = bytesOf(dataFile(folder.path()));
        }
        ASSERT_EQ(::sched_setaffinity(0, sizeof all, &all), 0);
        ASSERT_GT(bytes[0].size(), points * curves * 4);
        ASSERT_EQ(bytes[0].size(), bytes[1].size());
        // Only the date in the header may differ.
        std::size_t first = bytes[0].size(), last = 0;
        for (std::size_t i = 0; i < bytes[0].size(); ++i) {
            if (bytes[0][i] != bytes[1][i]) {
                first = std::min(first, i);
                last = i;
            }
        }
        if (first < bytes[0].size()) {
            EXPECT_LT(last, 4096u);
            EXPECT_LT(last - first, 32u);
        }
    }
}

}  // namespace

}  // namespace curve_file_exporter_parallel_test
