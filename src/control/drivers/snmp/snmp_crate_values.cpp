// The SNMP crate's derived values (limits, powers, corrections of measured values), its
// live-curve pushes, the emulation tick and the curves that belong to a row.
#include "control/drivers/snmp/snmp_tesmar_crate.h"
#include "control/drivers/snmp/snmp_crate_parts.h"

#include "base/core/qv_numbers.h"

#include <cmath>
#include <limits>
#include <random>

#include "base/threads/qv_scoped_lock.h"
#include "control/records/device_property_collection.h"
#include "control/live_data/qv_wp_data_section.h"

namespace qv3
{

namespace
{

using snmpCrateParts::checkIsNormalOrZero;

using property_type = deviceProperty::property_type;


constexpr auto typeVmeas = property_type(214);
constexpr auto typeVterm = property_type(215);
constexpr auto typeImeas = property_type(216);
constexpr auto typeConfigurationMaximumTerminalVoltage = property_type(234);
constexpr auto typeConfigurationMaximumCurrent = property_type(235);
constexpr auto typeHardwareVoltageLimit = property_type(355);
constexpr auto typeHardwareCurrentLimit = property_type(356);
constexpr auto typeAuxiliaryVoltage = property_type(442);
constexpr auto typeAuxiliaryCurrent = property_type(443);

// Pushes of the slow (low-voltage parts, crate) and fast (high-voltage parts) curves.
constexpr double slowPeriodSeconds = 0.48;
constexpr double fastPeriodSeconds = 0.24;

// The value a correction writes: a real 0.
cDeviceProperty zeroValue()
{
    return cDeviceProperty(property_type(9), 0.0);
}

const cSnmpTree* reachLeaf(const cSnmpTree& tree, const std::vector<unsigned>& path)
{
    if (path.empty())
        return nullptr;
    const cSnmpTree* node = tree.reach(path);
    return node != nullptr && node->children.empty() ? node : nullptr;
}

double realValueOf(const cDeviceProperty& property)
{
    if (property.checkIsReal())
        return property.doubleValue;
    int integer = 0;
    if (property.getValueAsInteger(integer))
        return integer;
    return notANumber;
}

}  // namespace

// ---- derived values ------------------------------------------------------------------------

void cSnmpTesmarCrate::computeVlimIlimForAllChannels()
{
    for (const cModule& module : modules) {
        if (!module.flagHighVoltage)
            continue;
        double voltagePercent = notANumber;
        double currentPercent = notANumber;
        static_cast<void>(
            findRowValue(typeHardwareVoltageLimit, module.slotNumber, voltagePercent));
        static_cast<void>(
            findRowValue(typeHardwareCurrentLimit, module.slotNumber, currentPercent));
        for (unsigned outputIndex : module.outputIndices) {
            cOutput* output = findChannelFromChannelIndex(outputIndex);
            if (output == nullptr)
                continue;
            double voltage = notANumber;
            if (findRowValue(typeConfigurationMaximumTerminalVoltage, outputIndex, voltage) &&
                checkIsNormalOrZero(voltage)) {
                if (checkIsNormalOrZero(voltagePercent))
                    output->hardwareVoltageLimit = voltage * voltagePercent * 0.01;
                output->nominalVoltage = voltage;
            }
            double current = notANumber;
            if (findRowValue(typeConfigurationMaximumCurrent, outputIndex, current) &&
                checkIsNormalOrZero(current)) {
                if (checkIsNormalOrZero(currentPercent))
                    output->hardwareCurrentLimit = current * currentPercent * 0.01;
                output->nominalCurrent = current;
            }
        }
    }
}

void cSnmpTesmarCrate::computePowerForAllChannels()
{
    for (cOutput& output : outputs) {
        if ((!output.flagHighVoltage && !output.flagOn) || output.outputIndex < 0)
            continue;
        const unsigned row = static_cast<unsigned>(output.outputIndex);
        double vmeas = 0.0;
        double vterm = 0.0;
        double imeas = 0.0;
        if (!findRowValue(typeVmeas, row, vmeas) || !findRowValue(typeVterm, row, vterm) ||
            !findRowValue(typeImeas, row, imeas)) {
            continue;
        }
        if (!output.flagHighVoltage)
            output.loadPower = imeas * vmeas;
        output.terminalPower = imeas * vterm;
    }
}

void cSnmpTesmarCrate::setRowToZero(property_type type, unsigned row)
{
    std::vector<unsigned> path;
    if (findRow(type, row, &path) != nullptr)
        storeAt(path, zeroValue());
}

void cSnmpTesmarCrate::adjustImeas()
{
    for (cOutput& output : outputs) {
        if (output.outputIndex < 0)
            continue;
        const unsigned row = static_cast<unsigned>(output.outputIndex);
        if (output.flagHighVoltage) {
            // A high-voltage module reports noise around zero as tiny currents.
            std::vector<unsigned> path;
            const cSnmpTree* node = findRow(typeImeas, row, &path);
            if (node != nullptr && std::fabs(realValueOf(node->property)) < 1e-15)
                storeAt(path, zeroValue());
        } else if (!output.flagOn) {
            setRowToZero(typeImeas, row);
            output.loadPower = 0.0;
            output.terminalPower = 0.0;
        }
    }
}

void cSnmpTesmarCrate::adjustVterm()
{
    for (cOutput& output : outputs) {
        if (output.flagHighVoltage || output.flagOn || output.outputIndex < 0)
            continue;
        setRowToZero(typeVterm, static_cast<unsigned>(output.outputIndex));
        output.loadPower = 0.0;
        output.terminalPower = 0.0;
    }
}

void cSnmpTesmarCrate::adjustVsense()
{
    for (cOutput& output : outputs) {
        if (output.flagHighVoltage || output.flagOn || output.outputIndex < 0)
            continue;
        setRowToZero(typeVmeas, static_cast<unsigned>(output.outputIndex));
        output.loadPower = 0.0;
        output.terminalPower = 0.0;
    }
}

// ---- live curves -----------------------------------------------------------------------------

void cSnmpTesmarCrate::updateCurveValues()
{
    if (curveData == nullptr)
        return;
    const double t = nowSeconds();
    const bool slow = t >= timeLastCurvePush + slowPeriodSeconds;
    if (slow)
        timeLastCurvePush = timeLastHvCurvePush = t;
    bool fast = slow;
    if (!fast && t >= timeLastHvCurvePush + fastPeriodSeconds) {
        fast = true;
        timeLastHvCurvePush = t;
    }
    if (!fast)
        return;

    auto push = [](const cSnmpOutputCurve& curve, double x, double y) {
        if (curve.section != nullptr && curve.variableIndex >= 0)
            curve.section->lockAndPushData(static_cast<unsigned>(curve.variableIndex), x, y);
    };
    for (const cModule& module : modules) {
        if (!(module.flagHighVoltage ? fast : slow))
            continue;
        for (const cSnmpOutputCurve& curve : module.curves) {
            double value = notANumber;
            if (flagConnected) {
                if (const cSnmpTree* leaf = reachLeaf(snmpTree, curve.oid))
                    value = realValueOf(leaf->property);
            }
            push(curve, t, value);
        }
    }
    double total = 0.0;
    for (const cOutput& output : outputs) {
        if (!(output.flagHighVoltage ? fast : slow))
            continue;
        for (const cSnmpOutputCurve& curve : output.curves) {
            double value = notANumber;
            if (flagConnected) {
                if (curve.propertyType == 89) {
                    value = output.terminalPower;
                    if (checkIsNormalOrZero(value))
                        total += value;
                } else if (const cSnmpTree* leaf = reachLeaf(snmpTree, curve.oid)) {
                    int integer = 0;
                    if (leaf->property.getValueAsInteger(integer))
                        value = integer == -30000 ? notANumber : integer;  // -30000: no value
                    else
                        value = realValueOf(leaf->property);
                }
            }
            push(curve, t, value);
        }
    }
    if (!slow || crateSection == nullptr)
        return;
    if (curvePterm.section != nullptr && curvePterm.variableIndex >= 0) {
        curvePterm.section->lockAndPushDataAndReduce(
            static_cast<unsigned>(curvePterm.variableIndex), t, total);
    }
    if (auxiliaryOids.empty()) {
        for (unsigned k = 1; k <= 8; ++k) {
            for (property_type type : {typeAuxiliaryVoltage, typeAuxiliaryCurrent}) {
                std::vector<unsigned> path;
                if (findRow(type, k, &path) == nullptr)
                    path.clear();
                auxiliaryOids.push_back(path);
            }
        }
    }
    double auxiliaryPower = 0.0;
    for (size_t i = 0; i + 1 < auxiliaryOids.size(); i += 2) {
        const cSnmpTree* voltage = reachLeaf(snmpTree, auxiliaryOids[i]);
        const cSnmpTree* current = reachLeaf(snmpTree, auxiliaryOids[i + 1]);
        if (voltage != nullptr && current != nullptr)
            auxiliaryPower += realValueOf(voltage->property) * realValueOf(current->property);
    }
    if (curvePaux.section != nullptr && curvePaux.variableIndex >= 0) {
        curvePaux.section->lockAndPushDataAndReduce(static_cast<unsigned>(curvePaux.variableIndex),
                                                    t, auxiliaryPower);
    }
}

void cSnmpTesmarCrate::deviceVirtualUpdateTimerEvent()
{
    cQvScopedLock lock(deviceMutex);
    std::mt19937 generator(static_cast<std::mt19937::result_type>(clockMilliseconds()));
    std::uniform_real_distribution<double> uniform(0.0, 1.0);

    std::vector<unsigned> path;
    if (const cSnmpTree* node = findNode(property_type(437), &path)) {
        cDeviceProperty value = node->property;
        value.integerValue += 1;
        storeAt(path, value);
    }
    cDeviceProperty upTime;
    if (systemTree.find(deviceProperty::type_system_up_time, upTime)) {
        std::vector<unsigned> upTimePath = upTime.oidSuffix;
        upTime.integerValue += 101;
        static_cast<void>(systemTree.handleSetCurrent(0, upTimePath, upTime));  // found above
    }
    for (const cModule& module : modules) {
        const bool high = module.flagHighVoltage;
        const double temperature = high ? 30.0 + 10.0 * uniform(generator) : 0.0;
        const double supply24 = high ? 24.0 + uniform(generator) : 0.0;
        const double supply5 = high ? 5.0 + uniform(generator) : 0.0;
        for (auto [type, value] :
             {std::pair<int, double>{367, temperature}, std::pair<int, double>{365, supply24},
              std::pair<int, double>{366, supply5}}) {
            std::vector<unsigned> modulePath;
            if (findRow(property_type(type), module.slotNumber, &modulePath) != nullptr)
                storeAt(modulePath, cDeviceProperty(property_type(type), value));
        }
    }
    for (const cOutput& output : outputs) {
        for (const cSnmpOutputCurve& curve : output.curves) {
            if (reachLeaf(snmpTree, curve.oid) == nullptr)
                continue;
            const double u = uniform(generator);
            cDeviceProperty value;
            if (curve.checkIsTemperature()) {
                value.dataType = deviceProperty::data_int_7;
                value.integerValue = static_cast<int64_t>(30.0 + 10.0 * u);
                value.doubleValue = static_cast<double>(value.integerValue);
            } else if (curve.checkIsCurrent()) {
                value.dataType = deviceProperty::data_double;
                value.doubleValue = u * 0.001 * (output.flagHighVoltage ? 1e-6 : 1.0);
            } else {
                value.dataType = deviceProperty::data_double;
                value.doubleValue = u * (output.flagHighVoltage ? 6000.0 : 1.0);
            }
            storeAt(curve.oid, value);
        }
    }
    ++crateValueUpdateIndex;
    updateCurveValues();
}

// ---- curves of a row -------------------------------------------------------------------------

void cSnmpTesmarCrate::addChannelCurves(const cDeviceProperty& row,
                                        std::vector<vcu::cCurveDefinition>& list,
                                        const cOutput& output) const
{
    for (const cSnmpOutputCurve& curve : output.curves) {
        bool wanted = false;
        switch (static_cast<int>(row.type)) {
        case 23:
        case 29:
        case 38:
        case 41:
            wanted = true;
            break;
        case 76:
            wanted = curve.checkIsTemperature() || curve.checkIsPower();
            break;
        case 77:
        case 84:
            wanted = curve.checkIsVoltage();
            break;
        case 78:
        case 85:
            wanted = curve.checkIsVoltage() && !curve.checkIsSense();
            break;
        case 79:
        case 86:
            wanted = curve.checkIsVoltage() && curve.checkIsSense();
            break;
        case 80:
        case 87:
            wanted = curve.checkIsCurrent();
            break;
        case 81:
        case 89:
            wanted = curve.checkIsPower();
            break;
        case 82:
        case 88:
            wanted = curve.checkIsTemperature();
            break;
        default:
            break;
        }
        if (wanted)
            list.push_back(curve);
    }
}

void cSnmpTesmarCrate::deviceVirtualGetAssociatedCurves(const cDeviceProperty& row,
                                                        std::vector<vcu::cCurveDefinition>& list)
{
    cQvScopedLock lock(deviceMutex);
    list.clear();
    if (row.channelIndex >= 0) {
        if (const cOutput* output =
                findChannelFromChannelIndex(static_cast<unsigned>(row.channelIndex))) {
            addChannelCurves(row, list, *output);
            return;
        }
    }
    auto addModuleOutputs = [&](const cModule& module) {
        for (unsigned outputIndex : module.outputIndices) {
            if (const cOutput* output = findChannelFromChannelIndex(outputIndex))
                addChannelCurves(row, list, *output);
        }
    };
    const int type = row.type;
    const bool moduleInRange =
        row.moduleIndex >= 0 && static_cast<size_t>(row.moduleIndex) < modules.size();
    if (type == 23 || type == 29) {
        for (const cModule& module : modules)
            addModuleOutputs(module);
    } else if (type == 38 || (type >= 77 && type <= 82)) {
        if (moduleInRange)
            addModuleOutputs(modules[static_cast<size_t>(row.moduleIndex)]);
    } else if ((type >= 70 && type <= 72) || type == 76) {
        if (moduleInRange) {
            const cModule& module = modules[static_cast<size_t>(row.moduleIndex)];
            module.getAssociatedCurvesLocked(row, list);
            addModuleOutputs(module);
        }
    } else if (type == 83) {
        list.push_back(curvePterm);
        list.push_back(curvePaux);
    } else if (type == 90) {
        list.push_back(curvePterm);
    } else if (type == 91) {
        list.push_back(curvePaux);
    }
}

bool cSnmpTesmarCrate::addCurveToChannel(const cDeviceProperty& parent,
                                         std::vector<cDeviceProperty>& rows,
                                         const cDataTreeOptions& /*options*/, unsigned outputIndex,
                                         property_type curveKind, property_type rowType,
                                         unsigned number) const
{
    const cOutput* output = findChannelFromChannelIndex(outputIndex);
    int variable = 0;
    if (output == nullptr || !output->getPropertyValueAsInteger(curveKind, variable))
        return false;
    cDeviceProperty row;
    row.type = rowType;
    row.deviceId = parent.deviceId;
    row.moduleIndex = parent.moduleIndex;
    row.channelIndex = static_cast<int>(outputIndex);
    row.name = cDevicePropertyCollection::getCurveName(curveKind, number, 0);
    row.dataType = deviceProperty::data_int;
    row.integerValue = variable;
    row.status = deviceProperty::status_unused_23;
    rows.push_back(row);
    return true;
}

bool cSnmpTesmarCrate::addCurveToSlot(const cDeviceProperty& parent,
                                      std::vector<cDeviceProperty>& rows,
                                      const cDataTreeOptions& /*options*/, const cModule& module,
                                      property_type curveKind, property_type rowType) const
{
    for (const cOutput& output : outputs) {
        int variable = 0;
        if (output.modulePosition != parent.moduleIndex ||
            !output.getPropertyValueAsInteger(curveKind, variable)) {
            continue;
        }
        const size_t count = module.outputIndices.size();
        cDeviceProperty row;
        row.type = rowType;
        row.leadingIndex = parent.leadingIndex;
        row.deviceId = parent.deviceId;
        row.moduleIndex = parent.moduleIndex;
        row.channelIndex = parent.channelIndex;
        row.name = cDevicePropertyCollection::getCurveName(
            curveKind, 0, count == 0 ? 0 : static_cast<unsigned>(count - 1));
        row.status = deviceProperty::status_unused_23;
        rows.push_back(row);
        return true;
    }
    return false;
}

}  // namespace qv3
