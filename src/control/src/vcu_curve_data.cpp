// Owner of the control application's curve data.
#include "control/src/vcu_curve_data.h"

namespace qv3
{

cVcuCurveData::cVcuCurveData()
{
    plugin.lockAndSetGlobalBufferSize(liveBufferSize);
}

void cVcuCurveData::setFakeFileName(const std::string& name)
{
    plugin.lockAndSetFakeFileName(name);
}

}  // namespace qv3
