// Shared pieces of the waveform reader fuzz targets: the input as an anonymous file the
// readers open by name, the results a reader may end with, and loading every curve.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/logging/qv_logger.h"
#include "base/core/return_code.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_variable.h"

namespace readerFuzz
{

// The fuzz input written into an anonymous file, closed again on destruction. The readers
// and the database open files by name: name() is the file's path under /proc/self/fd.
class cInputFile
{
public:
    cInputFile(const char* label, const std::uint8_t* bytes, std::size_t size)
        : mDescriptor(::memfd_create(label, MFD_CLOEXEC))
    {
        if (mDescriptor < 0)
            return;
        mWritten = ::write(mDescriptor, bytes, size) == static_cast<ssize_t>(size);
        mName = "/proc/self/fd/" + std::to_string(mDescriptor);
    }
    ~cInputFile()
    {
        if (mDescriptor >= 0)
            ::close(mDescriptor);
    }
    cInputFile(const cInputFile&) = delete;
    cInputFile& operator=(const cInputFile&) = delete;

    // True when the file holds the whole input.
    bool ok() const { return mWritten; }
    const std::string& name() const { return mName; }

private:
    int mDescriptor;
    bool mWritten = false;
    std::string mName;
};

// The results a reader may end with on any input (0, 3, 15 or 16).
inline bool isReaderResult(qv3::returnCode code)
{
    return code == qv3::returnCode::ok || code == qv3::returnCode::failed ||
           code == qv3::returnCode::partly_parsed ||
           code == qv3::returnCode::file_format_recognized;
}

// Every byte a curve holds is read, so that a wrong count shows up under the sanitizer.
inline std::uint64_t touch(const qv3::cCurvePlotVariable& curve)
{
    std::uint64_t sum = curve.getNumberOfValues();
    const char* bytes = curve.getBuffer();
    for (std::uint64_t i = 0; bytes != nullptr && i < curve.usedBytes; ++i)
        sum += static_cast<unsigned char>(bytes[i]);
    return sum;
}

// Loads every sweep and dependent curve of every section and touches its values.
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

}  // namespace readerFuzz
