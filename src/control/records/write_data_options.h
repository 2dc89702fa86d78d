// qv3::device::cWriteDataOptions: the options a page passes with a write request to a
// device; device layer. Drivers hand it on unchanged.
#pragma once

namespace qv3
{
namespace device
{

// No driver reads a member yet; the record keeps the write operations' signatures stable.
struct cWriteDataOptions
{};

}  // namespace device
}  // namespace qv3
