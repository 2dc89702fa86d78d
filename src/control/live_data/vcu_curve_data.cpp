// Owner of the control application's curve data and of the communication log.
#include "control/live_data/vcu_curve_data.h"

#include <utility>

#include "base/time/date_and_time.h"
#include "base/threads/qv_scoped_lock.h"

namespace qv3
{

cVcuCurveData::cVcuCurveData() : timeSource(get_time_stamp_ms_precision)
{
    plugin.lockAndSetGlobalBufferSize(liveBufferSize);
}

cVcuCurveData::~cVcuCurveData()
{
    cQvScopedLock lock(logMutex);
    communicationLogStream.close();
}

void cVcuCurveData::setFakeFileName(const std::string& name)
{
    plugin.lockAndSetFakeFileName(name);
}

bool cVcuCurveData::openCommunicationLog(const std::string& path)
{
    cQvScopedLock lock(logMutex);
    if (path == communicationLogPath)
        return false;
    communicationLogIsOpen.store(false);
    if (communicationLogStream.is_open())
        communicationLogStream.close();
    communicationLogStream.clear();
    communicationLogPath.clear();
    if (path.empty())
        return true;
    communicationLogStream.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!communicationLogStream.is_open()) {
        communicationLogStream.clear();
        return false;
    }
    communicationLogPath = path;
    communicationLogIsOpen.store(true);
    return true;
}

std::string cVcuCurveData::getCommunicationLogPath()
{
    cQvScopedLock lock(logMutex);
    return communicationLogPath;
}

void cVcuCurveData::writeMessageToCommunicationLog(const std::string& text)
{
    cQvScopedLock lock(logMutex);
    if (!communicationLogStream.is_open())
        return;
    const uint64_t now = timeSource();
    const uint64_t milliseconds = now % 1000;
    std::string line = getFormatedTimeAndDate(now / 1000, "%H:%M:%S");
    line += '.';
    line += static_cast<char>('0' + milliseconds / 100);
    line += static_cast<char>('0' + milliseconds / 10 % 10);
    line += static_cast<char>('0' + milliseconds % 10);
    line += " - ";
    line += text;
    line += '\n';
    communicationLogStream.write(line.data(), static_cast<std::streamsize>(line.size()));
    communicationLogStream.flush();
}

void cVcuCurveData::setTimeSource(std::function<uint64_t()> source)
{
    cQvScopedLock lock(logMutex);
    timeSource =
        source ? std::move(source) : std::function<uint64_t()>(get_time_stamp_ms_precision);
}

void cVcuCurveData::lockAndSetFlagOptimizeFrequentMeasurements(bool flag)
{
    cQvScopedLock lock(optionMutex);
    flagOptimizeFrequentMeasurements = flag;
}

bool cVcuCurveData::lockAndGetFlagOptimizeFrequentMeasurements()
{
    cQvScopedLock lock(optionMutex);
    return flagOptimizeFrequentMeasurements;
}

void cVcuCurveData::lockAndSetFlagShowIsoftColumns(bool flag)
{
    cQvScopedLock lock(plugin.mutex());
    flagShowIsoftColumns = flag;
}

bool cVcuCurveData::lockAndGetFlagShowIsoftColumns()
{
    cQvWpProducerLock lock(plugin);
    return flagShowIsoftColumns;
}

}  // namespace qv3
