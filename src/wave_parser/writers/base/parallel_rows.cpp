// Rows of an export formatted on several threads.
#include "wave_parser/writers/base/parallel_rows.h"

#include <algorithm>
#include <vector>

#include "base/threads/qv_parallel_work.h"

namespace qv3
{

void writeRowsInParallel(
    std::ostream& out, std::uint64_t count, std::uint64_t rowsPerPart,
    const std::function<void(std::uint64_t, std::uint64_t, std::string&)>& format)
{
    rowsPerPart = std::max<std::uint64_t>(rowsPerPart, 1);
    const unsigned threads = availableProcessors();
    std::vector<std::string> texts(threads);
    const std::uint64_t batch = rowsPerPart * threads;
    for (std::uint64_t first = 0; first < count; first += std::min(batch, count - first)) {
        const std::uint64_t rows = std::min(batch, count - first);
        const unsigned parts = runOverRanges(
            rows, rowsPerPart, [&](unsigned part, std::uint64_t from, std::uint64_t to) {
                texts[part].clear();
                format(first + from, first + to, texts[part]);
            });
        for (unsigned part = 0; part < parts; ++part)
            out.write(texts[part].data(), static_cast<std::streamsize>(texts[part].size()));
    }
}

}  // namespace qv3
