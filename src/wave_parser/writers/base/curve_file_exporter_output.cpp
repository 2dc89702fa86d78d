// The temporary output file of the streaming curve writers.
#include "wave_parser/writers/base/curve_file_exporter_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "base/files/qv_file_path.h"

namespace qv3
{

cCurveFileExporterOutput::~cCurveFileExporterOutput()
{
    static_cast<void>(finish());
}

bool cCurveFileExporterOutput::open(const std::string& target)
{
    static_cast<void>(finish());
    std::string temporary;
    const int descriptor = cQvFilePath::createTemporaryBeside(target, temporary);
    if (descriptor < 0)
        return false;
    // A replaced file keeps its permissions; a new one gets those of a new file.
    struct stat targetStat
    {};
    if (::stat(target.c_str(), &targetStat) == 0) {
        static_cast<void>(::fchmod(descriptor, targetStat.st_mode & 07777));
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        static_cast<void>(::fchmod(descriptor, 0666 & ~mask));
    }
    ::close(descriptor);
    mStream.open(temporary, std::ios::binary | std::ios::out | std::ios::trunc);
    if (!mStream.is_open()) {
        ::unlink(temporary.c_str());
        return false;
    }
    mTarget = target;
    mTemporary = temporary;
    return true;
}

bool cCurveFileExporterOutput::finish()
{
    if (!mStream.is_open())
        return true;
    mStream.flush();
    const bool written = static_cast<bool>(mStream);
    mStream.close();
    const bool kept =
        written && !mStream.fail() && std::rename(mTemporary.c_str(), mTarget.c_str()) == 0;
    if (!kept)
        ::unlink(mTemporary.c_str());
    mStream.clear();
    mTarget.clear();
    mTemporary.clear();
    return kept;
}

void cCurveFileExporterOutput::discard()
{
    if (!mStream.is_open())
        return;
    mStream.close();
    ::unlink(mTemporary.c_str());
    mStream.clear();
    mTarget.clear();
    mTemporary.clear();
}

}  // namespace qv3
