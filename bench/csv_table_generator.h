// Benchmark helper: generated CSV tables of random reals written once to a temporary file
// (size from QV_BENCH_CSV_MB, 100 MB by default) and the process's peak resident memory.
// Shared by the number-scanning and the CSV-scanner benchmarks.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace qvbench
{

// How a table is written: the cell separator, the decimal mark, the format of the first
// column (a rising time when set, a random value like the others when null) and of the
// other columns. With dateAndTime the rows begin with two more cells, a date
// ("2024-01-02") and a time of day with milliseconds ("13:45:10.123", the decimal mark
// as the values'), as the data logger writes them, one millisecond per row.
struct cCsvTableLayout
{
    int columns = 8;
    char separator = ',';
    bool decimalComma = false;
    const char* timeFormat = nullptr;
    const char* valueFormat = "%.17g";
    bool dateAndTime = false;
};

// The table file, removed on destruction. Values are m * 10^e with m uniform in (-1, 1)
// and e uniform in -12..12; the time column counts 1e-9 seconds per row.
class cGeneratedCsvTable
{
public:
    cGeneratedCsvTable(const cCsvTableLayout& layout, int seed, const std::string& tag)
    {
        const char* megabytes = std::getenv("QV_BENCH_CSV_MB");
        unsigned long long target =
            (megabytes ? std::strtoull(megabytes, nullptr, 10) : 100) * 1000000ULL;
        const char* tmp = std::getenv("TMPDIR");
        m_path = std::string(tmp ? tmp : "/tmp") + "/qv_bench_" + tag + "_" +
                 std::to_string(::getpid()) + ".csv";
        std::FILE* out = std::fopen(m_path.c_str(), "wb");
        if (!out)
            return;
        std::mt19937_64 random(seed);
        std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
        std::uniform_int_distribution<int> exponent(-12, 12);
        char buffer[48];
        while (m_bytes < target) {
            if (layout.dateAndTime) {
                const unsigned long long ms = m_rows;
                const int day = 2 + static_cast<int>(ms / 86400000ULL % 27);
                const unsigned long long inDay = ms % 86400000ULL;
                int n = std::snprintf(buffer, sizeof buffer,
                                      "2024-01-%02d%c%02llu:%02llu:%02llu%c%03llu%c", day,
                                      layout.separator, inDay / 3600000ULL, inDay / 60000ULL % 60,
                                      inDay / 1000ULL % 60, layout.decimalComma ? ',' : '.',
                                      inDay % 1000ULL, layout.separator);
                std::fwrite(buffer, 1, static_cast<std::size_t>(n), out);
                m_bytes += static_cast<unsigned long long>(n);
            }
            for (int column = 0; column < layout.columns; ++column) {
                double value;
                int n;
                if (column == 0 && layout.timeFormat) {
                    value = static_cast<double>(m_rows) * 1e-9;
                    n = std::snprintf(buffer, sizeof buffer, layout.timeFormat, value);
                } else {
                    value = mantissa(random) * std::pow(10.0, exponent(random));
                    n = std::snprintf(buffer, sizeof buffer, layout.valueFormat, value);
                }
                if (layout.decimalComma) {
                    for (int i = 0; i < n; ++i) {
                        if (buffer[i] == '.')
                            buffer[i] = ',';
                    }
                }
                buffer[n++] = column + 1 < layout.columns ? layout.separator : '\n';
                std::fwrite(buffer, 1, static_cast<std::size_t>(n), out);
                m_bytes += static_cast<unsigned long long>(n);
                m_checksum += value;
                ++m_values;
            }
            ++m_rows;
        }
        std::fclose(out);
    }
    ~cGeneratedCsvTable() { std::remove(m_path.c_str()); }
    cGeneratedCsvTable(const cGeneratedCsvTable&) = delete;
    cGeneratedCsvTable& operator=(const cGeneratedCsvTable&) = delete;

    const std::string& path() const { return m_path; }
    unsigned long long bytes() const { return m_bytes; }
    unsigned long long values() const { return m_values; }
    unsigned long long rows() const { return m_rows; }
    // Sum of the values as generated (before formatting).
    double checksum() const { return m_checksum; }

private:
    std::string m_path;
    unsigned long long m_bytes = 0;
    unsigned long long m_values = 0;
    unsigned long long m_rows = 0;
    double m_checksum = 0;
};

inline double peakRssMegabytes()
{
    struct rusage usage;
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace qvbench
