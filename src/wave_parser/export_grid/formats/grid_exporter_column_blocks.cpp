// The table-independent loops of the binary table formats' block reads.
#include "wave_parser/export_grid/formats/grid_exporter_column_blocks.h"

#include <cstring>

namespace qv3
{

namespace gridExporter
{

void copyDirectValues(const cDirectValues& values, std::uint64_t first, std::uint64_t n,
                      double* out)
{
    if (values.d != nullptr) {
        const double* in = values.d + first * values.stride;
        if (values.stride == 1) {
            std::memcpy(out, in, n * sizeof(double));
            return;
        }
        for (std::uint64_t i = 0; i < n; ++i)
            out[i] = in[i * values.stride];
        return;
    }
    const float* in = values.f + first * values.stride;
    for (std::uint64_t i = 0; i < n; ++i)
        out[i] = static_cast<double>(in[i * values.stride]);
}

void convertToSingle(const double* in, std::uint64_t n, float* out)
{
    for (std::uint64_t i = 0; i < n; ++i)
        out[i] = static_cast<float>(in[i]);
}

}  // namespace gridExporter

}  // namespace qv3
