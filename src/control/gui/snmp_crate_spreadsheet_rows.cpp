// The SNMP crate as the channel spreadsheet reads it (stand-in).
#include "control/gui/snmp_crate_spreadsheet_rows.h"

#include <cmath>

#include "base/qv_scoped_lock.h"
#include "control/src/snmp_tree.h"
#include "control/src/vcu_main_data.h"

namespace
{

using qv3::cDeviceProperty;

bool setReal(cDeviceProperty& cell, double value)
{
    if (std::isnan(value))
        return false;
    cell.dataType = qv3::deviceProperty::data_double;
    cell.doubleValue = value;
    return true;
}

}  // namespace

void cSnmpCrateWithSpreadsheetRows::registerDeviceFactory(qv3::cVcuMainData& list)
{
    list.setDeviceFactory(qv3::vcuMainData::driver_snmp_crate,
                          &cSnmpCrateWithSpreadsheetRows::createDevice);
}

qv3::cDevice* cSnmpCrateWithSpreadsheetRows::createDevice(qv3::cVcuCurveData* curveData,
                                                          cVcuVirtual* callBack)
{
    return new cSnmpCrateWithSpreadsheetRows(curveData, callBack);
}

bool cSnmpCrateWithSpreadsheetRows::deviceVirtualGenerateDataTree(
    const cDeviceProperty& item, std::vector<cDeviceProperty>& tree,
    const qv3::cDataTreeOptions& options)
{
    if (item.type != qv3::deviceProperty::type_modules &&
        item.type != qv3::deviceProperty::type_module_channels) {
        return cSnmpTesmarCrate::deviceVirtualGenerateDataTree(item, tree, options);
    }
    qv3::cQvScopedLock lock(deviceMutex);
    tree.clear();
    const auto row = [&item](qv3::deviceProperty::property_type type, int module, int channel) {
        cDeviceProperty property;
        property.type = type;
        property.deviceId = item.deviceId;
        property.moduleIndex = module;
        property.channelIndex = channel;
        return property;
    };
    if (item.type == qv3::deviceProperty::type_modules) {
        for (size_t m = 0; m < modules.size(); ++m)
            tree.push_back(row(qv3::deviceProperty::type_module, static_cast<int>(m), -1));
        return true;
    }
    if (item.moduleIndex < 0 || static_cast<size_t>(item.moduleIndex) >= modules.size())
        return false;
    for (unsigned output : modules[static_cast<size_t>(item.moduleIndex)].outputIndices) {
        tree.push_back(
            row(qv3::deviceProperty::type_channel, item.moduleIndex, static_cast<int>(output)));
    }
    return true;
}

const cSnmpCrateWithSpreadsheetRows::cOutput*
cSnmpCrateWithSpreadsheetRows::findOutputLocked(int outputIndex) const
{
    if (outputIndex < 0)
        return nullptr;
    return findChannelFromChannelIndex(static_cast<unsigned>(outputIndex));
}

bool cSnmpCrateWithSpreadsheetRows::updateCellLocked(cDeviceProperty& cell)
{
    const int type = cell.type;
    if (type == 101 || type == qv3::deviceProperty::type_module) {
        if (cell.moduleIndex < 0 || static_cast<size_t>(cell.moduleIndex) >= modules.size())
            return false;
        static_cast<void>(updateModuleName(cell));
        return true;
    }
    const cOutput* output = findOutputLocked(cell.channelIndex);
    if (output == nullptr)
        return false;
    switch (type) {
    case qv3::deviceProperty::type_channel:
        return updateModuleOutputName(cell);
    case qv3::deviceProperty::type_status_badge:
        if (!flagConnected) {
            // A crate that does not answer: its outputs' last status is not known.
            cell.dataType = qv3::deviceProperty::data_text;
            cell.integerValue = qv3::deviceProperty::status_connecting;
            cell.valueText = getDeviceStatusAsString(qv3::deviceProperty::status_connecting);
            cell.flagWritable = false;
            return true;
        }
        return updateStatusStringAndType(cell);
    case qv3::deviceProperty::type_on_off:
        cell.dataType = qv3::deviceProperty::data_text;
        cell.valueText = output->flagOn ? "On" : "Off";
        cell.integerValue = output->flagOn ? 1 : 0;
        return true;
    case 218:
        return setReal(cell, output->loadPower);
    case 219:
        return setReal(cell, output->terminalPower);
    case 626:
        return setReal(cell, output->hardwareVoltageLimit);
    case 627:
        return setReal(cell, output->hardwareCurrentLimit);
    case 628:
        return setReal(cell, output->nominalVoltage);
    case 629:
        return setReal(cell, output->nominalCurrent);
    default:
        break;
    }
    if (structureUpdateIndex != indexedStructure) {
        cellIndex.invalidate();
        indexedStructure = structureUpdateIndex;
    }
    const qv3::cSnmpTree* leaf = cellIndex.findVector(
        snmpTree, cell.type, static_cast<unsigned>(cell.channelIndex), nullptr);
    if (leaf == nullptr || leaf->property.dataType == qv3::deviceProperty::data_none)
        return false;
    const cDeviceProperty& value = leaf->property;
    cell.dataType = value.dataType;
    cell.integerValue = value.integerValue;
    cell.doubleValue = value.doubleValue;
    cell.valueText = value.valueText;
    cell.enumTexts = value.enumTexts;
    cell.bitIndex = value.bitIndex;
    return true;
}

bool cSnmpCrateWithSpreadsheetRows::deviceVirtualUpdateData(cDeviceProperty& property)
{
    const int type = property.type;
    if (type == 101 || type == qv3::deviceProperty::type_module ||
        type == qv3::deviceProperty::type_channel || property.channelIndex >= 0) {
        qv3::cQvScopedLock lock(deviceMutex);
        const bool filled = updateCellLocked(property);
        if (filled)
            property.flagRefresh = false;
        return filled;
    }
    return cSnmpTesmarCrate::deviceVirtualUpdateData(property);
}

bool cSnmpCrateWithSpreadsheetRows::deviceVirtualUpdateData(
    std::vector<cDeviceProperty>& properties)
{
    bool any = false;
    for (cDeviceProperty& property : properties)
        any = deviceVirtualUpdateData(property) || any;
    return any;
}

unsigned
cSnmpCrateWithSpreadsheetRows::deviceVirtualGetHardwareType(const cDeviceProperty& item) const
{
    auto* self = const_cast<cSnmpCrateWithSpreadsheetRows*>(this);
    qv3::cQvScopedLock lock(self->deviceMutex);
    if (item.channelIndex >= 0) {
        if (const cOutput* output = findOutputLocked(item.channelIndex))
            return output->flagHighVoltage ? 2 : 1;
        return 0;
    }
    if (item.moduleIndex >= 0 && static_cast<size_t>(item.moduleIndex) < modules.size())
        return modules[static_cast<size_t>(item.moduleIndex)].flagHighVoltage ? 2 : 1;
    return 0;
}
