// Rows of a text curve file formatted on several threads and written in order (the
// streaming text writers).
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

namespace qv3
{

// Writes the text of rows [0, count) to out in row order: format(first, last, text) appends
// the text of rows [first, last) to text. Batches of up to rowsPerPart rows per thread are
// formatted at the same time, so that the text held at once stays bounded; few rows are
// formatted on the calling thread alone. format must not use state shared between rows.
void writeRowsInParallel(
    std::ostream& out, std::uint64_t count, std::uint64_t rowsPerPart,
    const std::function<void(std::uint64_t, std::uint64_t, std::string&)>& format);

}  // namespace qv3
