// Helpers shared by the fuzz targets of the curve file readers: the input as an anonymous
// file, every curve loaded and its bytes touched.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/qv_logger.h"
#include "wave_parser/src/curve_plot_data_file.h"
#include "wave_parser/src/curve_plot_data_section.h"
#include "wave_parser/src/curve_plot_variable.h"

namespace qvfuzz
{

// The input written to an anonymous file, readable by name while the object lives.
class cInputFile
{
public:
    cInputFile(const std::uint8_t* bytes, std::size_t size, const char* label)
    {
        m_descriptor = ::memfd_create(label, MFD_CLOEXEC);
        if (m_descriptor >= 0 && ::write(m_descriptor, bytes, size) == static_cast<ssize_t>(size))
            m_name = "/proc/self/fd/" + std::to_string(m_descriptor);
    }
    ~cInputFile()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    cInputFile(const cInputFile&) = delete;
    cInputFile& operator=(const cInputFile&) = delete;

    // Empty when the file could not be made.
    const std::string& name() const { return m_name; }

private:
    int m_descriptor = -1;
    std::string m_name;
};

// Every byte a curve holds is read, so that a wrong count shows up under the sanitizer.
inline std::uint64_t touch(const qv3::cCurvePlotVariable& curve)
{
    std::uint64_t sum = curve.getNumberOfValues();
    const char* bytes = curve.getBuffer();
    for (std::uint64_t i = 0; bytes != nullptr && i < curve.usedBytes; ++i)
        sum += static_cast<unsigned char>(bytes[i]);
    return sum;
}

inline std::uint64_t loadEverything(qv3::cCurvePlotDataFile& data, qv3::cQvLogger& logger)
{
    std::uint64_t sum = 0;
    for (qv3::cCurvePlotDataSection& section : data.mDataSections) {
        for (unsigned i = 0; i < section.mSweepVariables.size(); ++i) {
            static_cast<void>(section.mSweepVariables[i].loadDataFromDb(&logger, section, i, true));
            sum += touch(section.mSweepVariables[i]);
        }
        for (unsigned i = 0; i < section.mVariables.size(); ++i) {
            static_cast<void>(section.mVariables[i].loadDataFromDb(&logger, section, i, false));
            sum += touch(section.mVariables[i]);
        }
    }
    return sum;
}

}  // namespace qvfuzz
