// Fuzz targets: functions that take arbitrary bytes and must return without a crash, a
// hang or an allocation out of proportion to the input. Built with libFuzzer when the
// build option QV_FUZZ is on; otherwise registered for the corpus replay test.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qvfuzz
{

using targetFunction = int (*)(const std::uint8_t* data, std::size_t size);

// Registers a target for the replay test under the name of its corpus folder.
bool registerTarget(const char* name, targetFunction function);

}  // namespace qvfuzz

// QV_FUZZ_TARGET(name) { body over data and size; return 0; }
#ifdef QV_FUZZ_LIBFUZZER
#define QV_FUZZ_TARGET(name)                                                                       \
    static int qvFuzzTarget_##name(const std::uint8_t* data, std::size_t size);                    \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)              \
    {                                                                                              \
        return qvFuzzTarget_##name(data, size);                                                    \
    }                                                                                              \
    static int qvFuzzTarget_##name(const std::uint8_t* data, std::size_t size)
#else
#define QV_FUZZ_TARGET(name)                                                                       \
    static int qvFuzzTarget_##name(const std::uint8_t* data, std::size_t size);                    \
    [[maybe_unused]] static const bool qvFuzzRegistered_##name =                                   \
        qvfuzz::registerTarget(#name, &qvFuzzTarget_##name);                                       \
    static int qvFuzzTarget_##name(const std::uint8_t* data, std::size_t size)
#endif
