// qv3::cConnectionData: write queue, value requests, firmware options, the emulated
// module and the live-data curves of a bus connection's modules.
#include "control/records/connection_data.h"

namespace qv3
{

using namespace deviceProperty;

namespace
{

// Indexes of a property read unsigned, so that -1 lies beyond every list.
unsigned asIndex(int index)
{
    return static_cast<unsigned>(index);
}

}  // namespace

// ---- write queue -----------------------------------------------------------------------------

void cConnectionData::queueLocked(const cDeviceProperty& property)
{
    writeQueue.push_back(property);
}

bool cConnectionData::writeDataLocked(const cDeviceProperty& property,
                                      const device::cWriteDataOptions& options)
{
    if (property.type == type_clear_crate_events)
        return writeDataLocked(std::vector<cDeviceProperty>{property}, options);
    queueLocked(property);
    return true;
}

bool cConnectionData::writeDataLocked(const std::vector<cDeviceProperty>& properties,
                                      const device::cWriteDataOptions& /*options*/)
{
    for (const cDeviceProperty& property : properties) {
        if (property.type != type_clear_crate_events) {
            queueLocked(property);
            continue;
        }
        // The modules clear their events one by one.
        for (std::size_t module = 0; module < modules.size(); ++module) {
            cDeviceProperty copy(property);
            copy.type = type_clear_module_events;
            copy.deviceId = 0;
            copy.moduleIndex = static_cast<int>(module);
            copy.channelIndex = 0;
            queueLocked(copy);
        }
    }
    return true;
}

bool cConnectionData::writeDataEntireSlotLocked(const cDeviceProperty& property,
                                                const device::cWriteDataOptions& options)
{
    return writeDataEntireSlotLocked(std::vector<cDeviceProperty>{property}, options);
}

bool cConnectionData::writeDataEntireSlotLocked(const std::vector<cDeviceProperty>& properties,
                                                const device::cWriteDataOptions& /*options*/)
{
    for (const cDeviceProperty& property : properties)
        if (asIndex(property.moduleIndex) >= modules.size())
            return false;
    for (const cDeviceProperty& property : properties) {
        const std::size_t channels = modules[asIndex(property.moduleIndex)].channels.size();
        for (std::size_t channel = 0; channel < channels; ++channel) {
            cDeviceProperty copy(property);
            copy.channelIndex = static_cast<int>(channel);
            queueLocked(copy);
        }
    }
    return true;
}

bool cConnectionData::writeDataEntireCrateLocked(const cDeviceProperty& property,
                                                 const device::cWriteDataOptions& options)
{
    return writeDataEntireCrateLocked(std::vector<cDeviceProperty>{property}, options);
}

bool cConnectionData::writeDataEntireCrateLocked(const std::vector<cDeviceProperty>& properties,
                                                 const device::cWriteDataOptions& /*options*/)
{
    if (modules.empty())
        return false;
    for (const cDeviceProperty& property : properties)
        for (std::size_t module = 0; module < modules.size(); ++module)
            for (std::size_t channel = 0; channel < modules[module].channels.size(); ++channel) {
                cDeviceProperty copy(property);
                copy.moduleIndex = static_cast<int>(module);
                copy.channelIndex = static_cast<int>(channel);
                queueLocked(copy);
            }
    return true;
}

bool cConnectionData::writeDataAllCrateModulesLocked(const std::vector<cDeviceProperty>& properties,
                                                     const device::cWriteDataOptions& /*options*/)
{
    if (modules.empty())
        return false;
    for (const cDeviceProperty& property : properties)
        for (std::size_t module = 0; module < modules.size(); ++module) {
            cDeviceProperty copy(property);
            copy.moduleIndex = static_cast<int>(module);
            queueLocked(copy);
        }
    return true;
}

// ---- values ------------------------------------------------------------------------------------

cDevicePropertyCollection* cConnectionData::findModule(const cDeviceProperty& property)
{
    const unsigned module = asIndex(property.moduleIndex);
    return module < modules.size() ? &modules[module] : nullptr;
}

const cDevicePropertyCollection* cConnectionData::findModule(const cDeviceProperty& property) const
{
    const unsigned module = asIndex(property.moduleIndex);
    return module < modules.size() ? &modules[module] : nullptr;
}

cDevicePropertyCollection* cConnectionData::findChannel(const cDeviceProperty& property)
{
    cDevicePropertyCollection* module = findModule(property);
    const unsigned channel = asIndex(property.channelIndex);
    return module && channel < module->channels.size() ? &module->channels[channel] : nullptr;
}

const cDevicePropertyCollection* cConnectionData::findChannel(const cDeviceProperty& property) const
{
    const cDevicePropertyCollection* module = findModule(property);
    const unsigned channel = asIndex(property.channelIndex);
    return module && channel < module->channels.size() ? &module->channels[channel] : nullptr;
}

bool cConnectionData::updateDataImpl(cDeviceProperty& request, bool connected) const
{
    bool result = false;
    if (updateItemImpl(request, connected, result))
        return result;
    const cDevicePropertyCollection* holder =
        request.channelIndex == -1 ? findModule(request) : findChannel(request);
    if (!holder)
        return false;
    const cDeviceProperty* stored = holder->findProperty(request.type);
    if (!stored)
        return false;
    request.dataType = stored->dataType;
    request.integerValue = stored->integerValue;
    request.doubleValue = stored->doubleValue;
    request.valueText = stored->valueText;
    request.unit = stored->unit;
    request.status = stored->status;
    return true;
}

bool cConnectionData::checkAllChannelsSwitchedOff() const
{
    for (const cDevicePropertyCollection& module : modules)
        if (!module.checkAllChannelsSwitchedOff())
            return false;
    return true;
}

bool cConnectionData::checkSomeChannelsRampingDown() const
{
    for (const cDevicePropertyCollection& module : modules)
        if (module.checkSomeChannelsRampingDown())
            return true;
    return false;
}

void cConnectionData::checkAvailabilityOfOptions(const std::string& firmwareName, double release,
                                                 bool& a1, bool& a2, bool& a3, bool& a4, bool& a5,
                                                 bool& a6, bool& a7, bool& a8, bool& a9, bool& a10,
                                                 bool& a11, bool& a12)
{
    a1 = a2 = a3 = a4 = a5 = a6 = a7 = a8 = a9 = a10 = a11 = a12 = false;
    if (firmwareName == "Q25V4") {
        a5 = release > 1.205;
        a3 = release > 1.115;
        a10 = release > 2.055;
    } else if (firmwareName == "Q17W4") {
        a1 = a3 = a4 = a5 = a6 = a10 = true;
    } else if (firmwareName == "Q23V4") {
        a1 = a2 = a3 = a4 = a7 = a8 = a10 = a12 = true;
        a5 = release > 1.235;
    } else if (firmwareName == "KLBC" || firmwareName == "KLBP") {
        a1 = a3 = a4 = a8 = a11 = true;
        a5 = release > 4.145;
        a10 = release > 4.085;
    } else if (firmwareName == "T404V2" || firmwareName == "T404V3" || firmwareName == "T505V2") {
        a1 = a3 = a4 = a5 = a8 = a9 = true;
    } else {
        a1 = a3 = a4 = a5 = a8 = a10 = true;
    }
}

// ---- emulated module and live data -------------------------------------------------------------

bool cConnectionData::createAgent(vcu::vcu_agent_device_type kind, unsigned /*count*/,
                                  cVcuCurveData* owner)
{
    closeAllCurves();
    modules.resize(1);
    cDevicePropertyCollection& module = modules.front();

    int interfaceType = 304;
    bool addressed = true;
    switch (kind) {
    case vcu::agent_can_kr2_46_a:
    case vcu::agent_can_kr2_46_b:
        interfaceType = 46;
        addressed = false;
        break;
    case vcu::agent_can_kr2_48:
        interfaceType = 48;
        addressed = false;
        break;
    case vcu::agent_can_kr2_49:
        interfaceType = 49;
        addressed = false;
        break;
    case vcu::agent_can_kr2_46_addressed:
        interfaceType = 46;
        break;
    case vcu::agent_can_network_ke5:
        interfaceType = 306;
        break;
    default:
        break;
    }
    module.initModule(interfaceType, true);
    if (addressed) {
        cDeviceProperty address(type_can_device_id, 0);
        address.dataType = data_int_7;
        module.insertProperty(address);
    } else {
        // A kept module may carry an address from before; this kind never answers.
        module.properties.erase(type_can_device_id);
    }
    if (owner)
        createCurvesLocked(owner);
    return true;
}

bool cConnectionData::createCurvesLocked(unsigned moduleIndex, cVcuCurveData* owner,
                                         cDevicePropertyCollection& module)
{
    return module.createModuleCurves(owner, moduleIndex);
}

bool cConnectionData::createCurvesLocked(cVcuCurveData* owner)
{
    if (!owner)
        return false;
    bool created = true;
    for (std::size_t module = 0; module < modules.size(); ++module)
        created =
            createCurvesLocked(static_cast<unsigned>(module), owner, modules[module]) && created;
    return created;
}

void cConnectionData::closeAllCurves()
{
    for (cDevicePropertyCollection& module : modules)
        module.closeModuleCurves();
}

}  // namespace qv3
