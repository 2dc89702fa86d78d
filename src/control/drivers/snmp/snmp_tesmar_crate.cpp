// The SNMP crate: construction, tree look-ups, controller layouts and the structure
// computed from the tree with its live-data binding.
#include "control/drivers/snmp/snmp_tesmar_crate.h"
#include "control/drivers/snmp/snmp_crate_parts.h"

#include "base/core/qv_numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "base/time/date_and_time.h"
#include "base/threads/qv_scoped_lock.h"
#include "base/text/qv_string.h"
#include "control/records/device_property_collection.h"
#include "control/live_data/qv_wp_data_plugin.h"
#include "control/live_data/qv_wp_data_section.h"
#include "control/live_data/vcu_curve_data.h"
#include "control/device_list/vcu_main_data.h"

namespace qv3
{

namespace
{

using snmpCrateParts::typeStatus;
using snmpCrateParts::checkIsNormalOrZero;

using property_type = deviceProperty::property_type;


// Object types read by the structure computation.
constexpr auto typeIndex = property_type(209);
constexpr auto typeVmeas = property_type(214);
constexpr auto typeVterm = property_type(215);
constexpr auto typeImeas = property_type(216);
constexpr auto typeChannelTemperature = property_type(217);
constexpr auto typeConfigurationMaximumTerminalVoltage = property_type(234);
constexpr auto typeNumberOfModules = property_type(206);
constexpr auto typeModuleIndex = property_type(351);
constexpr auto typeModuleDescription = property_type(352);
constexpr auto typeSupply24 = property_type(365);
constexpr auto typeSupply5 = property_type(366);
constexpr auto typeModuleTemperature = property_type(367);
constexpr auto typeFirmware = property_type(434);
constexpr auto typeSerialNumber = property_type(435);

// Slots and rows searched at most.
constexpr unsigned slotSearchLimit = 1000;
constexpr unsigned outputsPerSlot = 100;

// One curve of the structure's curve table: the object it reads (0 for computed curves),
// its curve property type, the curve kind that names its variable and its y unit.
struct cCurveKind
{
    int objectType;
    int curveType;
    int nameKind;
    qv_wp_unit_type unit;
};

const cCurveKind highVoltageOutputCurves[] = {
    {215, 84, 716, qv_wp_unit_volt},
    {216, 87, 719, qv_wp_unit_ampere},
    {0, 89, 721, qv_wp_unit_watt},
};
const cCurveKind lowVoltageOutputCurves[] = {
    {215, 85, 717, qv_wp_unit_volt},   {214, 86, 718, qv_wp_unit_volt},
    {216, 87, 719, qv_wp_unit_ampere}, {217, 88, 720, qv_wp_unit_degree_centigrade},
    {0, 89, 721, qv_wp_unit_watt},
};
const cCurveKind highVoltageModuleCurves[] = {
    {367, 70, 708, qv_wp_unit_degree_centigrade},
    {365, 72, 710, qv_wp_unit_volt},
    {366, 71, 709, qv_wp_unit_volt},
};

unsigned countVariables(cQvWpDataSection& section)
{
    cQvWpProducerLock lock(*section.file()->plugin());
    return section.getNumberOfVariables();
}

// Binds one curve to a variable of the section, created with the plug-in's buffer length.
void bindCurve(cSnmpOutputCurve& curve, cQvWpDataSection* section, const std::string& name,
               unsigned bufferLength, qv_wp_unit_type unit)
{
    curve.section = section;
    if (section == nullptr)
        return;
    {
        cQvWpProducerLock lock(*section->file()->plugin());
        curve.variableIndex =
            static_cast<int>(section->findOrPushVariableLocked(name, bufferLength));
    }
    section->lockAndSetVariableUnits(static_cast<unsigned>(curve.variableIndex),
                                     qv_wp_unit_time_stamp, unit);
}

// Empties and sizes the section's buffers unless the variables and their length are
// those it had: a section whose curves did not change keeps its history.
void resizeWhenChanged(cQvWpDataSection& section, unsigned previousCount, unsigned bufferLength)
{
    cQvWpProducerLock lock(*section.file()->plugin());
    const unsigned count = section.getNumberOfVariables();
    const bool unchanged =
        count == previousCount &&
        (count == 0 || section.variables().front().yData.ringSize() == bufferLength);
    if (!unchanged)
        section.resizeDataBuffersLocked(bufferLength);
}

}  // namespace

// ---- construction ----------------------------------------------------------------------------

cSnmpTesmarCrate::cSnmpTesmarCrate(cVcuCurveData* curveDataOwner, cVcuVirtual* callBackReceiver)
    : cSnmpDevice(curveDataOwner, callBackReceiver)
{
    createTesmarBaseOid(baseOid);
    baseOidText = convertOidToString(baseOid);
    clockMilliseconds = [] { return get_time_stamp_ms_precision(); };
    defineCrateFlags();
}

cSnmpTesmarCrate::~cSnmpTesmarCrate()
{
    cQvScopedLock lock(deviceMutex);
    flagInterruptThread = true;
    // Nobody else closes the crate's sections: without this they would stay in the live
    // file, open and silent, after the crate is gone.
    if (curveData != nullptr)
        releaseLiveDataLocked();
}

cDevice* cSnmpTesmarCrate::createDevice(cVcuCurveData* curveDataOwner,
                                        cVcuVirtual* callBackReceiver)
{
    return new cSnmpTesmarCrate(curveDataOwner, callBackReceiver);
}

void snmpTesmarCrate::registerDeviceFactories(cVcuMainData& list)
{
    list.setDeviceFactory(vcuMainData::driver_snmp_crate, &cSnmpTesmarCrate::createDevice);
}

void cSnmpTesmarCrate::defineCrateFlags()
{
    deviceFlags.flagIsCrate = true;
    deviceFlags.flagSwitchOn = false;
    deviceFlags.flagSwitchOff = true;
    deviceFlags.flagClearEvents = false;
    deviceFlags.flagEmergencyOff = false;
    deviceFlags.flagClearEmergency = false;
}

double cSnmpTesmarCrate::nowSeconds() const
{
    return static_cast<double>(clockMilliseconds()) / 1000.0;
}

// ---- tree look-ups ---------------------------------------------------------------------------

const cSnmpTree* cSnmpTesmarCrate::findNode(property_type type, std::vector<unsigned>* path) const
{
    return columnIndex.find(snmpTree, type, path);
}

const cSnmpTree* cSnmpTesmarCrate::findRow(property_type type, unsigned row,
                                           std::vector<unsigned>* path) const
{
    return columnIndex.findVector(snmpTree, type, row, path);
}

bool cSnmpTesmarCrate::findRowValue(property_type type, unsigned row, double& value) const
{
    const cSnmpTree* node = findRow(type, row);
    if (node == nullptr)
        return false;
    const cDeviceProperty& property = node->property;
    if (property.checkIsReal()) {
        value = property.doubleValue;
        return true;
    }
    int integer = 0;
    if (property.getValueAsInteger(integer)) {
        value = integer;
        return true;
    }
    return false;
}

bool cSnmpTesmarCrate::findRowInteger(property_type type, unsigned row, unsigned& value) const
{
    const cSnmpTree* node = findRow(type, row);
    return node != nullptr && node->property.getValueAsInteger(value);
}

void cSnmpTesmarCrate::storeAt(const std::vector<unsigned>& path, const cDeviceProperty& value)
{
    static_cast<void>(snmpTree.handleSetCurrent(0, path, value));  // the path names a leaf
}

// ---- output and module look-ups --------------------------------------------------------------

cSnmpTesmarCrate::cOutput* cSnmpTesmarCrate::findChannelFromChannelIndex(unsigned outputIndex)
{
    for (cOutput& output : outputs) {
        if (output.outputIndex >= 0 && static_cast<unsigned>(output.outputIndex) == outputIndex)
            return &output;
    }
    return nullptr;
}

const cSnmpTesmarCrate::cOutput*
cSnmpTesmarCrate::findChannelFromChannelIndex(unsigned outputIndex) const
{
    return const_cast<cSnmpTesmarCrate*>(this)->findChannelFromChannelIndex(outputIndex);
}

int cSnmpTesmarCrate::findModuleIndexForOutput(unsigned outputIndex) const
{
    for (size_t i = 0; i < modules.size(); ++i) {
        const std::vector<unsigned>& list = modules[i].outputIndices;
        if (std::find(list.begin(), list.end(), outputIndex) != list.end())
            return static_cast<int>(i);
    }
    return -1;
}

int cSnmpTesmarCrate::findOutputIndexInModule(unsigned outputIndex) const
{
    for (const cModule& module : modules) {
        const std::vector<unsigned>& list = module.outputIndices;
        const auto found = std::find(list.begin(), list.end(), outputIndex);
        if (found != list.end())
            return static_cast<int>(found - list.begin());
    }
    return -1;
}

int cSnmpTesmarCrate::findSlotId(unsigned modulePosition) const
{
    if (modulePosition >= modules.size())
        return -1;
    return static_cast<int>(modules[modulePosition].slotNumber);
}

// ---- controller layouts ----------------------------------------------------------------------

int cSnmpTesmarCrate::getModuleNumberForRC88()
{
    int count = 0;
    for (unsigned row = 1; row <= 64; ++row) {
        if (findRow(typeModuleDescription, row) != nullptr)
            ++count;
    }
    return count;
}

int cSnmpTesmarCrate::getModuleNumberForOldController()
{
    int count = 0;
    for (unsigned slot = 0; slot < 64; ++slot) {
        if (findRow(typeStatus, slot * outputsPerSlot + 1) != nullptr)
            ++count;
    }
    return count;
}

int cSnmpTesmarCrate::getModuleOutputsForRC88()
{
    int count = 0;
    for (unsigned row = 1; row <= 2000; ++row) {
        if (findRow(typeStatus, row) != nullptr)
            ++count;
    }
    return count;
}

void cSnmpTesmarCrate::completeSnmpTree()
{
    snmpTree.completeTree(property_type(371), true);
    for (int type : {383, 212, 359, 361, 362})
        snmpTree.setDataType(property_type(type), deviceProperty::data_bit_string);
    columnIndex.invalidate();
}

// ---- structure -------------------------------------------------------------------------------

std::string cSnmpTesmarCrate::chooseSectionName(const std::string& name,
                                                const std::vector<cQvWpDataSection*>& ownSections)
{
    cQvWpDataPlugin& plugin = curveData->plugin;
    bool taken = false;
    {
        cQvWpProducerLock lock(plugin);
        if (!plugin.files().empty()) {
            for (cQvWpDataSection& section : plugin.files().front().sections()) {
                if (section.flagClosed || section.name != name)
                    continue;
                taken = std::find(ownSections.begin(), ownSections.end(), &section) ==
                        ownSections.end();
                break;
            }
        }
    }
    if (!taken)
        return name;
    // Another device shows curves under this name: this crate's own go under its
    // address (never the community, which the connection text also holds).
    std::string where = getIpAddressAndPortAsString();
    if (where.empty())
        where = "device " + std::to_string(deviceId);
    return name + " - " + where;
}

void cSnmpTesmarCrate::computeStructureFromTree()
{
    // Sections this crate bound before: finding one of them again is no clash.
    std::vector<cQvWpDataSection*> ownSections;
    for (const cModule& module : modules) {
        if (module.section != nullptr)
            ownSections.push_back(module.section);
    }
    if (crateSection != nullptr)
        ownSections.push_back(crateSection);
    // Software emergency offs of low-voltage outputs outlive the rebuild, by output index:
    // a reconnect (full read) must never let a switch-on reach a channel in emergency off.
    std::vector<int> emergencyOff;
    for (const cOutput& output : outputs) {
        if (output.flagEmergencyOff && !output.flagHighVoltage)
            emergencyOff.push_back(output.outputIndex);
    }

    modules.clear();
    outputs.clear();

    unsigned count = 0;
    unsigned reported = 0;
    if (flagTmhController) {
        count = 1;
    } else if (flagRC88Controller) {
        count = static_cast<unsigned>(getModuleNumberForRC88());
    } else if (flagOldController) {
        count = static_cast<unsigned>(getModuleNumberForOldController());
    } else if (const cSnmpTree* node = findNode(typeNumberOfModules);
               node != nullptr && node->property.getValueAsInteger(reported)) {
        count = reported;
    } else if (flagTestOldController) {
        count = static_cast<unsigned>(getModuleNumberForOldController());
        if (count > 0)
            flagOldController = true;
    } else if (flagTestRC88Controller) {
        count = static_cast<unsigned>(getModuleNumberForRC88());
        if (count > 0)
            flagRC88Controller = true;
    }
    // A reported count is a crate's answer: more than the slots that can be searched
    // would only make default records.
    count = std::min(count, slotSearchLimit);
    modules.assign(count, cModule());

    const double t0 = (static_cast<double>(clockMilliseconds()) - 1.0) * 0.001 - 1.0;
    cQvWpDataPlugin* plugin = curveData != nullptr ? &curveData->plugin : nullptr;
    unsigned bufferLength = 0;
    if (plugin != nullptr) {
        cQvWpProducerLock lock(*plugin);
        bufferLength = plugin->globalBufferSize;
    }

    const bool tmh = flagTmhController;
    const bool rc88 = !tmh && flagRC88Controller;
    const bool old = !tmh && !rc88 && flagOldController;
    unsigned tablePosition = 0;
    unsigned lastSlot = 0;
    unsigned slot = 0;
    unsigned modulePosition = 0;
    for (cModule& module : modules) {
        // 1. The module's slot.
        bool located = true;
        if (tmh) {
            slot = 1;
        } else if (rc88 || old) {
            located = false;
            for (unsigned i = lastSlot + 1; i < slotSearchLimit; ++i) {
                const bool occupied =
                    rc88 ? findRow(typeModuleDescription, i) != nullptr
                         : findRow(typeStatus, (i - 1) * outputsPerSlot + 1) != nullptr;
                if (occupied) {
                    slot = i;
                    module.slotNumber = i;
                    tablePosition = i - 1;
                    lastSlot = i;
                    located = true;
                    break;
                }
            }
            if (!located)
                lastSlot = slotSearchLimit;
        } else {
            located = false;
            for (unsigned q = tablePosition; q < slotSearchLimit; ++q) {
                unsigned value = 0;
                if (findRowInteger(typeModuleIndex, q + 1, value)) {
                    slot = value;
                    module.slotNumber = value;
                    tablePosition = q;
                    located = true;
                    break;
                }
            }
            if (!located)
                tablePosition = slotSearchLimit;
        }
        if (!located) {
            ++tablePosition;
            ++modulePosition;
            continue;
        }

        // 2. What it is.
        if (old) {
            double maximum = notANumber;
            const bool high = findRowValue(typeConfigurationMaximumTerminalVoltage,
                                           tablePosition * outputsPerSlot + 1, maximum) &&
                              checkIsNormalOrZero(maximum) && maximum > 130.0;
            module.flagHighVoltage = high;
            module.vendor = high ? "ruvex" : "TESMAR";
            module.model = high ? "HV module" : "TMV";
        } else if (const cSnmpTree* node = findRow(typeModuleDescription, tablePosition + 1)) {
            const cQvString description = node->property.valueText;
            std::vector<cQvString> parts;
            description.splitString(parts, ',', true);
            cQvString key = parts.empty() ? cQvString() : parts[0];
            key.lowerCase();
            if (key == "ruvex" || key == "tesmar") {
                module.vendor = parts[0];
                if (parts.size() >= 2)
                    module.model = parts[1];
                if (parts.size() >= 4)
                    module.serialNumber = parts[3];
                if (key == "ruvex" && parts.size() >= 5)
                    module.firmware = parts[4];
                else if (key == "tesmar")
                    module.firmware.clear();
            } else {
                module.model = description;
            }
            cQvString lower = description;
            lower.lowerCase();
            module.flagHighVoltage = lower.contains("ruvex");
        }

        // 3. and 4. Its live-data section, with its variable count before the rebuild.
        unsigned previousCount = 0;
        if (plugin != nullptr) {
            module.section = plugin->lockAndFindOrPushSection(
                chooseSectionName(module.getUniqueModuleName(), ownSections));
            cQvWpProducerLock lock(*plugin);
            module.section->flagOwnXBuffers = false;
            previousCount = module.section->getNumberOfVariables();
        }

        // 5. Nominal values of a low-voltage module.
        double nominalVoltage = notANumber;
        double nominalCurrent = notANumber;
        double third = notANumber;
        static_cast<void>(module.computeVnomInom(nominalVoltage, nominalCurrent, third));

        // 6. Its outputs.
        for (unsigned p = 0; p < outputsPerSlot; ++p) {
            const long long rowNumber = static_cast<long long>(slot) * outputsPerSlot + p - 99;
            if (rowNumber < 1 || rowNumber > std::numeric_limits<unsigned>::max())
                break;
            const unsigned row = static_cast<unsigned>(rowNumber);
            unsigned outputIndex = 0;
            if (!findRowInteger(typeIndex, row, outputIndex)) {
                if (rc88 && findRow(typeStatus, row) != nullptr)
                    outputIndex = row;
                else
                    break;
            }
            module.outputIndices.push_back(outputIndex);
            cOutput output;
            output.clear();
            output.outputIndex = static_cast<int>(outputIndex);
            output.modulePosition = static_cast<int>(modulePosition);
            output.flagPresent = true;
            output.flagHighVoltage = module.flagHighVoltage;
            if (!module.flagHighVoltage) {
                output.nominalVoltage = nominalVoltage;
                output.nominalCurrent = nominalCurrent;
            }
            if (plugin != nullptr) {
                const std::span<const cCurveKind> kinds =
                    module.flagHighVoltage ? std::span<const cCurveKind>(highVoltageOutputCurves)
                                           : std::span<const cCurveKind>(lowVoltageOutputCurves);
                for (const cCurveKind& kind : kinds) {
                    cSnmpOutputCurve curve;
                    if (kind.objectType != 0 && findRow(property_type(kind.objectType), outputIndex,
                                                        &curve.oid) == nullptr) {
                        continue;
                    }
                    curve.sectionId = 0;
                    curve.propertyType = property_type(kind.curveType);
                    bindCurve(curve, module.section,
                              cDevicePropertyCollection::getCurveName(kind.nameKind, p, 0),
                              bufferLength, kind.unit);
                    output.curves.push_back(curve);
                }
            }
            if (!module.flagHighVoltage && std::find(emergencyOff.begin(), emergencyOff.end(),
                                                     output.outputIndex) != emergencyOff.end()) {
                output.flagEmergencyOff = true;
                module.flagEmergencyOff = true;
            }
            outputs.push_back(output);
        }

        // 7. The module's own curves, buffer sizes and the gap before new points.
        if (plugin != nullptr && module.section != nullptr) {
            module.curves.clear();
            if (module.flagHighVoltage) {
                for (const cCurveKind& kind : highVoltageModuleCurves) {
                    cSnmpOutputCurve curve;
                    if (findRow(property_type(kind.objectType), module.slotNumber, &curve.oid) ==
                        nullptr) {
                        continue;
                    }
                    curve.propertyType = property_type(kind.curveType);
                    bindCurve(curve, module.section,
                              cDevicePropertyCollection::getCurveName(kind.nameKind, 0, 0),
                              bufferLength, kind.unit);
                    module.curves.push_back(curve);
                }
            }
            resizeWhenChanged(*module.section, previousCount, bufferLength);
            const unsigned variables = countVariables(*module.section);
            if (variables >= 2) {
                for (unsigned v = 1; v < variables; ++v) {
                    module.section->lockAndPushData(v, t0 - 1.0, notANumber);
                    module.section->lockAndPushData(v, t0, notANumber);
                }
            }
        }

        // 8. A TMH supply is named after its output count.
        if (tmh) {
            module.model = "TQ512";
            if (outputs.size() == 8)
                module.model = "TQ508";
            else if (outputs.size() == 6)
                module.model = "TQ506";
        }

        ++tablePosition;
        ++modulePosition;
    }

    if (plugin != nullptr)
        bindCrateSection(ownSections, t0);

    static_cast<void>(extractTesmarCrateInformation(true));  // written whatever it finds
    // Logged here only when no answer logged it (a crate copied from a found device).
    logSystemDescriptionLocked();
    if (const cSnmpTree* node = findNode(typeFirmware))
        crateFirmware = node->property.getValueAsString(true, false);
    if (const cSnmpTree* node = findNode(typeSerialNumber))
        crateSerialNumber = node->property.getValueAsString(true, false);
    ++structureUpdateIndex;
    computeAllChannelsStatusLocked(false);
}

void cSnmpTesmarCrate::bindCrateSection(const std::vector<cQvWpDataSection*>& ownSections,
                                        double t0)
{
    cQvWpDataPlugin& plugin = curveData->plugin;
    unsigned bufferLength = 0;
    {
        cQvWpProducerLock lock(plugin);
        bufferLength = plugin.globalBufferSize;
    }
    crateSection = plugin.lockAndFindOrPushSection(chooseSectionName(getSysDescr(), ownSections));
    unsigned previousCount = 0;
    {
        cQvWpProducerLock lock(plugin);
        crateSection->flagOwnXBuffers = true;
        previousCount = crateSection->getNumberOfVariables();
    }
    const bool gapNeeded = !(curvePterm.checkIsValid() && curvePaux.checkIsValid());

    cSnmpOutputCurve pterm;
    pterm.propertyType = property_type(90);
    bindCurve(pterm, crateSection, cDevicePropertyCollection::getCurveName(722, 0, 0), bufferLength,
              qv_wp_unit_watt);
    curvePterm = pterm;
    // The auxiliary supplies' power gets a variable of its own beside "Pterm".
    cSnmpOutputCurve paux;
    paux.propertyType = property_type(91);
    bindCurve(paux, crateSection, cDevicePropertyCollection::getCurveName(723, 0, 0), bufferLength,
              qv_wp_unit_watt);
    curvePaux = paux;

    // Resized only when its variables or their length changed, as module sections are,
    // so the crate's history survives a rebuild.
    resizeWhenChanged(*crateSection, previousCount, bufferLength);
    if (gapNeeded) {
        for (const vcu::cCurveDefinition* curve : {&curvePterm, &curvePaux}) {
            crateSection->lockAndPushData(static_cast<unsigned>(curve->variableIndex), t0 - 1.0,
                                          notANumber);
            crateSection->lockAndPushData(static_cast<unsigned>(curve->variableIndex), t0,
                                          notANumber);
        }
    }
    auxiliaryOids.clear();
}

}  // namespace qv3
