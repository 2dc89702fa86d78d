// The SNMP crate's update cycle: the update plan, stored answers and their reactions,
// controller-layout detection, connection errors and the release of live data.
#include "control/drivers/snmp/snmp_tesmar_crate.h"

// clang-format off
#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>
// clang-format on

#include <algorithm>

#include "base/threads/qv_scoped_lock.h"
#include "base/text/qv_string.h"
#include "control/live_data/qv_wp_data_section.h"
#include "control/drivers/snmp/snmp_manager.h"

namespace qv3
{

namespace
{

using property_type = deviceProperty::property_type;

// One entry of the update plan: relative identifier, count and the condition it is read
// under.
enum class condition
{
    always,
    notRc88,
    notTmh,
    notTmhRc88Old,
    moduleTable,  // not TMH, not old, crate on
    outputs,
    outputsNotRc88,
    statusWalk,  // outputs, or RC88
    notTmhOld,
    outputsNotTmh,
    outputsTmh,
    modulesNotOld,
    outputsNotTmhOld,
};

enum class countKind
{
    none,
    three,
    eight,
    outputs,
    modules,
    moduleTable,
    statusWalk,
};

struct cPlanEntry
{
    const char* relative;
    countKind count;
    condition when;
};

const cPlanEntry updatePlan[snmpTesmarCrate::updatePlanLength] = {
    {".1.1", countKind::three, condition::always},
    {".1.3.1.0", countKind::none, condition::notRc88},
    {".1.6.2.0", countKind::none, condition::always},
    {".1.3.4.1.9", countKind::three, condition::always},
    {".1.7.6.0", countKind::none, condition::notTmh},
    {".1.3.5.0", countKind::none, condition::notTmhRc88Old},
    {".1.3.6.1", countKind::moduleTable, condition::moduleTable},
    {".1.3.2.1.1", countKind::outputs, condition::outputsNotRc88},
    {".1.3.2.1.3", countKind::outputs, condition::outputsNotRc88},
    {".1.3.2.1.4", countKind::statusWalk, condition::statusWalk},
    {".1.3.2.1.6", countKind::outputs, condition::outputs},
    {".1.3.2.1.5", countKind::outputs, condition::outputs},
    {".1.3.2.1.7", countKind::outputs, condition::outputs},
    {".1.3.2.1.8", countKind::outputs, condition::outputs},
    {".1.6.5.1.3", countKind::eight, condition::notTmhOld},
    {".1.6.5.1.4", countKind::eight, condition::notTmhOld},
    {".1.3.2.1.9", countKind::outputs, condition::outputs},
    {".1.3.2.1.10", countKind::outputs, condition::outputs},
    {".1.3.2.1.12", countKind::outputs, condition::outputs},
    {".1.3.2.1.15", countKind::outputs, condition::outputs},
    {".1.3.2.1.22", countKind::outputs, condition::outputs},
    {".1.3.2.1.21", countKind::outputs, condition::outputs},
    {".1.3.2.1.23", countKind::outputs, condition::outputs},
    {".1.3.2.1.18", countKind::outputs, condition::outputs},
    {".1.3.2.1.19", countKind::outputs, condition::outputs},
    {".1.3.2.1.27", countKind::outputs, condition::outputsNotTmh},
    {".1.3.2.1.16", countKind::outputs, condition::outputs},
    {".1.3.2.1.17", countKind::outputs, condition::outputs},
    {".1.3.2.1.24", countKind::outputs, condition::outputs},
    {".1.3.2.1.20", countKind::outputs, condition::outputsTmh},
    {".1.3.2.1.38", countKind::outputs, condition::outputsTmh},
    {".1.3.2.1.39", countKind::outputs, condition::outputsTmh},
    {".1.3.6.1.4", countKind::modules, condition::modulesNotOld},
    {".1.3.6.1.5", countKind::modules, condition::modulesNotOld},
    {".1.3.6.1.6", countKind::modules, condition::modulesNotOld},
    {".1.3.6.1.7", countKind::modules, condition::modulesNotOld},
    {".1.3.2.1.13", countKind::outputs, condition::outputs},
    {".1.3.2.1.14", countKind::outputs, condition::outputs},
    {".1.6.3.0", countKind::none, condition::always},
    {".1.3.2.1.37", countKind::outputs, condition::outputsNotTmhOld},
    {".1.3.6.1.2.1.1.3.0", countKind::none, condition::always},  // absolute
    {".1.5.1.12.0", countKind::none, condition::always},
    {".1.5.1.11.0", countKind::none, condition::always},
};

constexpr unsigned systemUpTimeEntry = 40;
constexpr const char* systemGroupText = ".1.3.6.1.2.1.1";
constexpr unsigned systemGroupObjects = 7;

// The output table's sense voltage, terminal voltage and current (columns 5 to 7 of
// 1.3.2.1), which the reactions set to 0 for a switched-off low-voltage output.
bool checkIsAdjustedMeasurement(const std::vector<unsigned>& relative)
{
    return relative.size() == 6 && relative[0] == 1 && relative[1] == 3 && relative[2] == 2 &&
           relative[3] == 1 && relative[4] >= 5 && relative[4] <= 7;
}

// Property types whose node has no crate type yet (only the provisional type of a
// converted binding).
bool checkIsUntyped(int type)
{
    return type == 0 || type == 2 || type == 3 || (type >= 5 && type <= 12);
}

}  // namespace

bool cSnmpTesmarCrate::checkUpdateStatusIsInNormalMode() const
{
    return updateState == 2 || updateState == 3;
}

// ---- the plan --------------------------------------------------------------------------------

bool cSnmpTesmarCrate::deviceVirtualGetUpdateInformationSnmp(bool /*flag*/, unsigned& index,
                                                             unsigned& count, std::string& oid)
{
    count = 0;
    cQvScopedLock lock(deviceMutex);
    if (flagInterruptThread)
        return false;
    // The manager asks for entry 0 only at the start of a pass.
    if (index == 0)
        fullReadRestartsInPass = 0;
    switch (updateState) {
    case 0:
    case 4:
    case 6:
        if (updateState == 4 && index != 0) {
            // A full read asked for within the pass: it restarts the pass once. A crate
            // whose structure keeps changing (an RC88 crate whose output count flaps)
            // would otherwise hold the worker for ever; the next pass starts with it.
            if (fullReadRestartsInPass >= 1) {
                index = 0;
                return false;
            }
            ++fullReadRestartsInPass;
        }
        index = 0;
        updateState = updateState + 1;
        break;
    case 1:
    case 5:
    case 7:
        if (index >= snmpTesmarCrate::updatePlanLength) {
            ++structureUpdateIndex;
            ++crateValueUpdateIndex;
            completeSnmpTree();
            computeStructureFromTree();
            computeCrateStatus();
            computeVlimIlimForAllChannels();
            updateState = flagCrateOn ? 2 : 3;
            index = 0;
            return false;
        }
        break;
    default:
        if (index >= snmpTesmarCrate::updatePlanLength) {
            index = 0;
            return false;
        }
        break;
    }

    const cPlanEntry& entry = updatePlan[index];
    if (index == systemUpTimeEntry) {
        // Until the crate's description is known (its first answers came late or only in
        // part) the entry reads the whole system group, the up time with it.
        if (getSysDescr().empty()) {
            oid = systemGroupText;
            count = systemGroupObjects;
        } else {
            oid = entry.relative;
        }
        return true;
    }
    const unsigned outputCount = numberOfOutputs;
    const unsigned moduleCount = numberOfModules;
    const bool tmh = flagTmhController;
    const bool rc88 = flagRC88Controller;
    const bool old = flagOldController;
    bool read = false;
    switch (entry.when) {
    case condition::always:
        read = true;
        break;
    case condition::notRc88:
        read = !rc88;
        break;
    case condition::notTmh:
        read = !tmh;
        break;
    case condition::notTmhRc88Old:
        read = !tmh && !rc88 && !old;
        break;
    case condition::moduleTable:
        read = !tmh && !old && flagCrateOn;
        break;
    case condition::outputs:
        read = outputCount > 0;
        break;
    case condition::outputsNotRc88:
        read = outputCount > 0 && !rc88;
        break;
    case condition::statusWalk:
        read = outputCount > 0 || rc88;
        break;
    case condition::notTmhOld:
        read = !tmh && !old;
        break;
    case condition::outputsNotTmh:
        read = outputCount > 0 && !tmh;
        break;
    case condition::outputsTmh:
        read = outputCount > 0 && tmh;
        break;
    case condition::modulesNotOld:
        read = moduleCount > 0 && !old;
        break;
    case condition::outputsNotTmhOld:
        read = outputCount > 0 && !tmh && !old;
        break;
    }
    oid.clear();
    if (!read)
        return true;
    switch (entry.count) {
    case countKind::none:
        count = 0;
        break;
    case countKind::three:
        count = 3;
        break;
    case countKind::eight:
        count = 8;
        break;
    case countKind::outputs:
        count = outputCount;
        break;
    case countKind::modules:
        count = moduleCount;
        break;
    case countKind::moduleTable:
        count = moduleCount * 16;
        if (count == 0 && (rc88 || flagTestRC88Controller))
            count = 16;
        break;
    case countKind::statusWalk:
        count = rc88 ? outputCount + 32 : outputCount;
        break;
    }
    oid = baseOidText + entry.relative;
    return true;
}

// ---- answers ---------------------------------------------------------------------------------

bool cSnmpTesmarCrate::deviceVirtualWriteSnmpData(variable_list* bindings, unsigned& taken,
                                                  std::string& nextOid)
{
    cQvScopedLock lock(deviceMutex);
    if (flagInterruptThread) {
        releaseLiveDataLocked();
        return false;
    }
    taken = 0;
    nextOid.clear();
    if (bindings == nullptr)
        return true;
    flagConnected = true;
    std::string label = crateName;
    if (!crateSerialNumber.empty())
        label += "-" + crateSerialNumber;

    // Every binding is stored first; nodes that have no crate type yet are typed by one
    // completion of the tree for the whole answer and stored again, so the reactions see
    // the final types. (Completing the tree per binding would walk it once per object.)
    struct cStored
    {
        const variable_list* binding;
        std::vector<unsigned> relative;
        cDeviceProperty property;
        bool crate = false;  // under the enterprise identifier and stored
        bool changed = false;
        // A measured value the reactions may overwrite (a switched-off output reads 0):
        // its node and the value it held before this answer.
        const cSnmpTree* adjustable = nullptr;
        cDeviceProperty before;
    };
    std::vector<cStored> stored;
    bool result = true;
    bool systemCreated = false;
    bool systemChanged = false;
    bool treeCreated = false;
    bool retype = false;
    for (const variable_list* binding = bindings; binding != nullptr;
         binding = binding->next_variable) {
        ++taken;
        cStored entry;
        entry.binding = binding;
        entry.property.type = deviceProperty::type_none;
        std::vector<unsigned> relative;
        if (getRelativeOid(binding, baseOid, relative)) {
            if (convertToProperty(entry.property, binding)) {
                entry.relative = std::move(relative);
                if (checkIsAdjustedMeasurement(entry.relative)) {
                    entry.adjustable = snmpTree.reach(entry.relative);
                    if (entry.adjustable != nullptr)
                        entry.before = entry.adjustable->property;
                }
                bool created = false;
                snmpTree.insert(0, entry.relative, entry.property, created, entry.changed);
                treeCreated = treeCreated || created;
                entry.crate = true;
                if (checkIsUntyped(entry.property.type))
                    retype = true;
            } else {
                result = false;
            }
        } else if (getRelativeOid(binding, systemBaseOid, relative)) {
            if (convertToProperty(entry.property, binding)) {
                systemTree.insert(0, relative, entry.property, systemCreated, systemChanged);
            } else {
                result = false;
            }
        } else {
            result = false;
        }
        stored.push_back(std::move(entry));
    }
    if (treeCreated)
        columnIndex.invalidate();
    bool recountDue = false;
    if (retype) {
        completeSnmpTree();
        if (flagRC88Controller)
            recountDue = true;
        for (cStored& entry : stored) {
            if (!entry.crate || !checkIsUntyped(entry.property.type))
                continue;
            // The value is in place already: this only fetches the node's type.
            bool created = false;
            bool changedAgain = false;
            cDeviceProperty again;
            static_cast<void>(convertToProperty(again, entry.binding));
            snmpTree.insert(0, entry.relative, again, created, changedAgain);
            entry.property = again;
        }
    }

    bool structureChange = false;
    bool crateStatusChange = false;
    bool channelStatusChange = false;
    bool limitsChange = false;
    bool vtermChange = false;
    bool vsenseChange = false;
    bool imeasRead = false;
    bool switchRead = false;
    bool valueChanged = false;
    for (const cStored& entry : stored) {
        writeMessageToCommunicationLog(entry.binding, false, label, entry.property);
        if (!entry.crate)
            continue;
        valueChanged = valueChanged || entry.changed;
        switch (static_cast<int>(entry.property.type)) {
        case 202:
        case 206:
        case 382:
            structureChange = structureChange || entry.changed;
            break;
        case 383:
            crateStatusChange = crateStatusChange || entry.changed;
            break;
        case 212:
            channelStatusChange = channelStatusChange || entry.changed;
            flagOutputStatusRead = true;
            break;
        case 359:
        case 361:
            channelStatusChange = channelStatusChange || entry.changed;
            break;
        case 234:
        case 235:
        case 355:
        case 356:
            limitsChange = limitsChange || entry.changed;
            break;
        case 215:
            vtermChange = vtermChange || entry.changed;
            break;
        case 214:
            vsenseChange = vsenseChange || entry.changed;
            break;
        case 216:
            imeasRead = true;
            break;
        case 220:
            switchRead = true;
            break;
        default:
            break;
        }
    }
    nextOid = cSnmpManager::oidToString(stored.back().binding->name,
                                        static_cast<unsigned>(stored.back().binding->name_length));

    // 4.1 An RC88 crate's tree gained untyped objects: count its outputs again.
    bool outputCountChanged = false;
    if (recountDue) {
        const size_t before = outputs.size();
        computeStructureFromTree();
        if (outputs.size() != before) {
            updateState = 4;
            outputCountChanged = true;
        }
    }
    // 4.2 and 4.3; a value change is counted once the reactions have run (below).
    const bool countValueChange = !structureChange && !outputCountChanged;
    if (!countValueChange) {
        crateStatusChange = true;
        if (checkUpdateStatusIsInNormalMode())
            updateState = 4;
    }
    // 4.4 and 4.5: the system group.
    bool systemReaction = systemChanged;
    if (systemCreated) {
        systemTree.completeTree(property_type(193), true);
        systemReaction = true;
    }
    if (systemReaction) {
        logSystemDescriptionLocked();
        // A crate named after its address until its description came (its first answers
        // were late or partial) takes the name the description gives.
        if (!updateCrateName() && crateName == getAddressName() && !getSysDescr().empty())
            static_cast<void>(extractTesmarCrateInformation(true));
        firmwareTest();
        ++crateValueUpdateIndex;
    }
    // 4.6 The reactions, in this order.
    bool treeCleared = false;
    if (crateStatusChange) {
        const bool wasOn = flagCrateOn;
        computeCrateStatus();
        if (wasOn && !flagCrateOn) {
            // A crate switched off: no stale value may survive.
            snmpTree.children.clear();
            columnIndex.invalidate();
            treeCleared = true;
        }
        if (wasOn != flagCrateOn && checkUpdateStatusIsInNormalMode())
            updateState = 4;
    }
    if (channelStatusChange)
        computeAllChannelsStatusLocked(true);
    if (limitsChange)
        computeVlimIlimForAllChannels();
    if (vtermChange)
        adjustVterm();
    if (vsenseChange)
        adjustVsense();
    if (imeasRead)
        adjustImeas();
    if (switchRead && flagOutputStatusRead) {
        computePowerForAllChannels();
        if (checkUpdateStatusIsInNormalMode()) {
            updateCurveValues();
            setFlagCycleIsCompleteLocked(true);
        }
        flagOutputStatusRead = false;
    }
    if (countValueChange) {
        // What the pages show changed: a measured value that the reactions set back to
        // what it was (0 for a switched-off output) is no change, or every pass would
        // redraw them for nothing.
        bool shownChange = systemChanged || (valueChanged && treeCleared);
        for (const cStored& entry : stored) {
            if (shownChange)
                break;
            if (!entry.changed)
                continue;
            shownChange = treeCleared || entry.adjustable == nullptr ||
                          !entry.adjustable->property.checkValuesAreEqual(entry.before);
        }
        if (shownChange)
            ++crateValueUpdateIndex;
    }
    return result;
}

void cSnmpTesmarCrate::firmwareTest()
{
    if (!flagTestRC88Controller || !flagTestOldController || crateName.empty())
        return;
    flagTestOldController = false;
    cQvString model = crateName;
    model.lowerCase();
    cQvString firmware = crateFirmware;
    firmware.trim();
    const size_t blank = firmware.find(' ');
    if (model.contains("tmc") && blank != std::string::npos) {
        cQvString version = firmware.substr(blank + 1);
        version.trim();
        std::vector<unsigned long long> numbers;
        if (version.splitString(numbers, '.') && numbers.size() == 4 && numbers[0] <= 2 &&
            numbers[1] <= 1 && numbers[2] <= 1496) {
            flagTestOldController = true;
        }
    }
    if (flagTestOldController)
        flagTestRC88Controller = false;
}

void cSnmpTesmarCrate::deviceVirtualGetUpdateInformationFailedSnmp(unsigned index,
                                                                   const std::string& /*oid*/)
{
    cQvScopedLock lock(deviceMutex);
    if (!flagRC88Controller && flagTestRC88Controller) {
        if (index == 1 || index == 7 || (index == 5 && !flagTestOldController)) {
            flagRC88Controller = true;
            flagOldController = false;
            flagTestOldController = false;
        }
    }
    if (!flagOldController && flagTestOldController) {
        if (index == 6 || (index == 5 && !flagTestRC88Controller)) {
            flagOldController = true;
            flagRC88Controller = false;
            flagTestRC88Controller = false;
        }
    }
}

void cSnmpTesmarCrate::deviceVirtualConnectionError()
{
    cSnmpDevice::deviceVirtualConnectionError();
    cQvScopedLock lock(deviceMutex);
    updateState = 6;
}

bool cSnmpTesmarCrate::deviceVirtualStopReadingOfData()
{
    cQvScopedLock lock(deviceMutex);
    flagInterruptThread = true;
    return true;
}

void cSnmpTesmarCrate::handleInterruptThread()
{
    cQvScopedLock lock(deviceMutex);
    releaseLiveDataLocked();
}

void cSnmpTesmarCrate::releaseLiveDataLocked()
{
    if (curveData != nullptr) {
        for (cModule& module : modules) {
            module.lockAndCloseCurveSection();
            for (cSnmpOutputCurve& curve : module.curves)
                curve.section = nullptr;
        }
        if (crateSection != nullptr)
            crateSection->lockAndCloseSection();
    }
    crateSection = nullptr;
    curvePterm.section = nullptr;
    curvePaux.section = nullptr;
    for (cOutput& output : outputs) {
        for (cSnmpOutputCurve& curve : output.curves) {
            curve.section = nullptr;
            curve.sectionId = 0;
        }
    }
    leaveThreadLocked();
}

}  // namespace qv3
