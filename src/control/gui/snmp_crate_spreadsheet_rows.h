// cSnmpCrateWithSpreadsheetRows: an SNMP crate that also answers the channel spreadsheet
// (its module and channel lists, the names and values of module and channel rows and
// their voltage class); control application window. A stand-in: it goes once the crate
// driver answers these requests itself.
#pragma once

#include <vector>

#include "control/src/snmp_crate_column_index.h"
#include "control/src/snmp_tesmar_crate.h"

namespace qv3
{
class cVcuMainData;
}

// Every operation takes the device mutex for its whole run, as the crate's own do.
class cSnmpCrateWithSpreadsheetRows : public qv3::cSnmpTesmarCrate
{
public:
    using cSnmpTesmarCrate::cSnmpTesmarCrate;

    // The device list builds this class for the network SNMP kinds (11 to 17).
    static void registerDeviceFactory(qv3::cVcuMainData& list);
    static qv3::cDevice* createDevice(qv3::cVcuCurveData* curveData, cVcuVirtual* callBack);

    // Type 37: one row of type 38 per module position; type 39: one row of type 41 per
    // output of the module (its output index as channel index); others as the crate.
    bool deviceVirtualGenerateDataTree(const qv3::cDeviceProperty& item,
                                       std::vector<qv3::cDeviceProperty>& tree,
                                       const qv3::cDataTreeOptions& options) override;
    // Module rows (101, 38) and channel rows (41) get their names and status; channel
    // cells their values from the object tree, the status, the switch and the derived
    // values. The refresh mark is cleared by a fill. False for what the crate lacks.
    using cSnmpTesmarCrate::deviceVirtualUpdateData;
    bool deviceVirtualUpdateData(qv3::cDeviceProperty& property) override;
    bool deviceVirtualUpdateData(std::vector<qv3::cDeviceProperty>& properties) override;
    // 2 for high-voltage outputs and modules, 1 for low-voltage ones, 0 otherwise.
    unsigned deviceVirtualGetHardwareType(const qv3::cDeviceProperty& item) const override;

private:
    bool updateCellLocked(qv3::cDeviceProperty& cell);
    const cOutput* findOutputLocked(int outputIndex) const;

    // Look-ups of the object tree by property type and output row; rebuilt when the
    // crate's structure changes.
    qv3::cSnmpCrateColumnIndex cellIndex;
    unsigned indexedStructure = 0;
};
