// A crate device read by the SNMP manager until it is in normal mode, for the tests and
// benchmarks of the crate against an agent (the emulated crate's or the table agent).
#pragma once

#include "base/threads/qv_scoped_lock.h"
#include "control/drivers/snmp/snmp_manager.h"
#include "control/drivers/snmp/snmp_tesmar_crate.h"

namespace qvtest
{

// Passes of the manager over the crate until it reads in normal mode (the system group,
// then the full read); false when that takes more than `passes`.
inline bool readCrateUntilNormal(qv3::cSnmpManager& manager, qv3::cSnmpTesmarCrate& crate,
                                 int passes)
{
    for (int pass = 0; pass < passes; ++pass) {
        static_cast<void>(manager.readUpdateDeviceProperties(&crate, false));
        qv3::cQvScopedLock lock(crate.deviceMutex);
        if (crate.checkUpdateStatusIsInNormalMode())
            return true;
    }
    return false;
}

}  // namespace qvtest
