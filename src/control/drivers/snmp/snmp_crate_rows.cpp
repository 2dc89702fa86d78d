// The crate's property rows: the property lists of the crate, a module and a channel, the
// status-flag lists of the crate, a module and a channel, the crate and channel control
// flags and the channel value list, as the property and flag pages show them.
#include "control/drivers/snmp/snmp_tesmar_crate.h"
#include "control/drivers/snmp/snmp_crate_parts.h"

#include <cstddef>

namespace qv3
{

namespace
{

using snmpCrateParts::T;
using snmpCrateParts::addressLike;

using property_type = deviceProperty::property_type;

// The field forms of a word's data type: one bit, two bits.
int oneBitFieldType(int dataType)
{
    return dataType >= deviceProperty::data_uint && dataType <= deviceProperty::data_int_7
               ? deviceProperty::data_one_bit
               : dataType;
}

int twoBitFieldType(int dataType)
{
    switch (dataType) {
    case deviceProperty::data_uint:
        return deviceProperty::data_two_bits_uint;
    case deviceProperty::data_uint64:
        return deviceProperty::data_two_bits_uint64;
    case deviceProperty::data_int:
        return deviceProperty::data_two_bits_int;
    case deviceProperty::data_int_7:
        return deviceProperty::data_two_bits_int_7;
    default:
        return dataType;
    }
}

// A row showing the bit at `position` of `word`; addressed like `asked`.
cDeviceProperty flagRow(const cDeviceProperty& word, int type, unsigned position,
                        const cDeviceProperty& asked)
{
    cDeviceProperty row = word;
    row.type = T(type);
    row.bitIndex = static_cast<int>(position);
    row.convertToFlag();
    row.flagWritable = false;
    addressLike(row, asked);
    return row;
}

// One bit of a BITS word as the lists show it: its row type, or a reserved row.
struct cBitRow
{
    int type;  // 1: reserved
    bool extendedOnly = false;
};

constexpr cBitRow reservedAlways{1, false};
constexpr cBitRow reservedExtended{1, true};

// Appends the rows of a BITS word, bit n at hexStringBitConversion(n).
void appendBitRows(const cDeviceProperty& word, const cBitRow* table, size_t count,
                   const cDeviceProperty& asked, const cDataTreeOptions& options,
                   std::vector<cDeviceProperty>& rows)
{
    for (size_t bit = 0; bit < count; ++bit) {
        if (table[bit].extendedOnly && !options.flagShowReservedBits)
            continue;
        rows.push_back(flagRow(word, table[bit].type,
                               cSnmpDevice::hexStringBitConversion(static_cast<unsigned>(bit)),
                               asked));
    }
}

constexpr cBitRow crateStatusRows[16] = {
    {390}, {391}, {392}, {393}, {394}, {395}, reservedAlways,   reservedAlways,
    {398}, {399}, {400}, {401}, {402}, {403}, reservedExtended, reservedExtended,
};

constexpr cBitRow moduleStatusRows[16] = {
    {307}, reservedExtended,
    {308}, {309},
    {310}, {467},
    {312}, reservedExtended,
    {313}, {314},
    {315}, {316},
    {317}, {318},
    {319}, {320},
};

constexpr cBitRow moduleEventRows[16] = {
    {464},
    reservedExtended,
    {465},
    reservedExtended,
    {466},
    {467},
    {468},
    reservedExtended,
    reservedExtended,
    reservedExtended,
    {469},
    reservedExtended,
    reservedExtended,
    {470},
    {472},
    reservedExtended,
};

// Bits 0 to 12 of a low-voltage module's combined status word.
constexpr cBitRow lowVoltageModuleRows[13] = {
    {334}, {335}, {336}, {337}, {338}, {339}, {340}, {341}, reservedExtended,
    {342}, {343}, {344}, {345},
};

// Channel status words by BITS bit 0 to 23. Bit 14 of a low-voltage output is its
// software emergency off (marked 0 here), taken from the output record.
constexpr cBitRow highVoltageChannelRows[24] = {
    {269},
    {277},
    reservedExtended,
    reservedExtended,
    {306},
    {282},
    reservedExtended,
    reservedExtended,
    reservedExtended,
    reservedExtended,
    {288},
    {290},
    {291},
    {292},
    {294},
    {295},
    {296},
    {297},
    {303},
    {305},
    reservedExtended,
    reservedExtended,
    reservedExtended,
    reservedExtended,
};

constexpr cBitRow lowVoltageChannelRows[24] = {
    {269},
    {278},
    {279},
    {280},
    {281},
    {283},
    {284},
    {285},
    reservedExtended,
    {286},
    {287},
    {290},
    {291},
    reservedAlways,
    {0},
    reservedAlways,
    reservedAlways,
    reservedAlways,
    reservedAlways,
    reservedAlways,
    reservedExtended,
    reservedExtended,
    reservedExtended,
    reservedExtended,
};

}  // namespace

// ---- look-ups ------------------------------------------------------------------------------

bool cSnmpTesmarCrate::readRowExact(property_type type, unsigned row, cDeviceProperty& out) const
{
    std::vector<unsigned> path;
    const cSnmpTree* node = findRow(type, row, &path);
    if (node == nullptr)
        return false;
    out = node->property;
    out.oidSuffix = path;
    return true;
}

bool cSnmpTesmarCrate::readFirstObject(property_type type, cDeviceProperty& out) const
{
    std::vector<unsigned> path;
    const cSnmpTree* node = findNode(type, &path);
    if (node == nullptr)
        return false;
    out = node->property;
    out.oidSuffix = path;
    return true;
}

bool cSnmpTesmarCrate::appendVectorProperty(unsigned deviceIdentifier,
                                            std::vector<cDeviceProperty>& rows, property_type type,
                                            unsigned outputIndex) const
{
    cDeviceProperty object;
    if (!readRowExact(type, outputIndex, object))
        return false;
    object.deviceId = static_cast<int>(deviceIdentifier);
    rows.push_back(object);
    return true;
}

// ---- crate -----------------------------------------------------------------------------------

bool cSnmpTesmarCrate::generateCrateProperties(const cDeviceProperty& asked,
                                               std::vector<cDeviceProperty>& rows,
                                               const cDataTreeOptions& /*options*/)
{
    auto append = [&](cDeviceProperty object) {
        object.deviceId = asked.deviceId;
        object.moduleIndex = -1;
        object.channelIndex = -1;
        object.defineUnit();
        object.setReadWriteFromType();
        rows.push_back(object);
    };
    for (int type : {449, 435, 196, 437, 422, 423}) {
        cDeviceProperty object;
        if (type == 196) {
            // The up time belongs to the standard system group.
            if (systemTree.find(T(type), object))
                append(object);
        } else if (readFirstObject(T(type), object)) {
            append(object);
        }
    }
    return true;
}

bool cSnmpTesmarCrate::generateCrateControl(const cDeviceProperty& asked,
                                            std::vector<cDeviceProperty>& rows,
                                            const cDataTreeOptions& options)
{
    cDeviceProperty mainSwitch;
    if (!readFirstObject(T(382), mainSwitch))
        return true;
    cDeviceProperty crateLevel = asked;
    crateLevel.moduleIndex = -1;
    crateLevel.channelIndex = -1;
    rows.push_back(flagRow(mainSwitch, 389, 0, crateLevel));
    if (options.flagShowReservedBits) {
        for (unsigned bit = 1; bit <= 15; ++bit)
            rows.push_back(flagRow(mainSwitch, 1, hexStringBitConversion(bit), crateLevel));
    }
    return true;
}

bool cSnmpTesmarCrate::generateCrateStatus(const cDeviceProperty& asked,
                                           std::vector<cDeviceProperty>& rows,
                                           const cDataTreeOptions& options)
{
    cDeviceProperty status;
    if (!readFirstObject(T(383), status))
        return true;
    cDeviceProperty crateLevel = asked;
    crateLevel.moduleIndex = -1;
    crateLevel.channelIndex = -1;
    appendBitRows(status, crateStatusRows, 16, crateLevel, options, rows);
    return true;
}

// ---- modules ---------------------------------------------------------------------------------

bool cSnmpTesmarCrate::generateModuleProperties(const cDeviceProperty& asked,
                                                std::vector<cDeviceProperty>& rows,
                                                const cDataTreeOptions& /*options*/)
{
    if (asked.moduleIndex < 0 || static_cast<size_t>(asked.moduleIndex) >= modules.size())
        return true;
    const cModule& module = modules[static_cast<size_t>(asked.moduleIndex)];
    auto appendText = [&rows](int type, const std::string& text) {
        if (text.empty())
            return;
        cDeviceProperty row(T(type), text);
        row.flagWritable = false;
        rows.push_back(row);
    };
    appendText(564, module.serialNumber);
    appendText(module.flagHighVoltage ? 567 : 353, module.model);
    appendText(565, module.firmware);

    auto appendObject = [&](int type) {
        cDeviceProperty object;
        if (!readRowExact(T(type), module.slotNumber, object))
            return;
        object.deviceId = asked.deviceId;
        object.moduleIndex = asked.moduleIndex;
        object.channelIndex = -1;
        object.defineUnit();
        object.setReadWriteFromType();
        rows.push_back(object);
    };
    appendObject(352);
    if (module.flagHighVoltage) {
        for (int type : {355, 356, 357, 358, 367, 365, 366})
            appendObject(type);
    }
    return true;
}

bool cSnmpTesmarCrate::generateSlotStatus(const cDeviceProperty& asked,
                                          std::vector<cDeviceProperty>& rows,
                                          const cDataTreeOptions& options)
{
    if (asked.moduleIndex < 0 || static_cast<size_t>(asked.moduleIndex) >= modules.size())
        return true;
    const cModule& module = modules[static_cast<size_t>(asked.moduleIndex)];
    cDeviceProperty status;
    if (!module.flagHighVoltage || !readRowExact(T(359), module.slotNumber, status))
        return true;
    cDeviceProperty moduleLevel = asked;
    moduleLevel.channelIndex = -1;
    appendBitRows(status, moduleStatusRows, 16, moduleLevel, options, rows);
    return true;
}

bool cSnmpTesmarCrate::generateSlotEventStatus(const cDeviceProperty& asked,
                                               std::vector<cDeviceProperty>& rows,
                                               const cDataTreeOptions& options)
{
    if (asked.moduleIndex < 0 || static_cast<size_t>(asked.moduleIndex) >= modules.size())
        return true;
    const cModule& module = modules[static_cast<size_t>(asked.moduleIndex)];
    cDeviceProperty event;
    if (!module.flagHighVoltage || !readRowExact(T(361), module.slotNumber, event))
        return true;
    cDeviceProperty moduleLevel = asked;
    moduleLevel.channelIndex = -1;
    appendBitRows(event, moduleEventRows, 16, moduleLevel, options, rows);
    return true;
}

bool cSnmpTesmarCrate::generateModuleStatusPlusEvents(const cDeviceProperty& asked,
                                                      std::vector<cDeviceProperty>& rows,
                                                      const cDataTreeOptions& options)
{
    if (asked.moduleIndex < 0 || static_cast<size_t>(asked.moduleIndex) >= modules.size())
        return true;
    const cModule& module = modules[static_cast<size_t>(asked.moduleIndex)];
    if (module.flagHighVoltage)
        return true;
    auto word = [&asked](uint64_t value) {
        cDeviceProperty property(T(333));
        property.dataType = deviceProperty::data_uint64;
        property.integerValue = static_cast<int64_t>(value);
        property.leadingIndex = asked.leadingIndex;
        addressLike(property, asked);
        property.extraIndex = asked.extraIndex;
        property.extraWord = asked.extraWord;
        return property;
    };
    const cDeviceProperty status = word(module.statusBits);
    const cDeviceProperty emergencyOff = word(module.flagEmergencyOff ? 1 : 0);
    appendBitRows(status, lowVoltageModuleRows, 13, asked, options, rows);
    rows.push_back(flagRow(status, 1, hexStringBitConversion(13), asked));
    rows.push_back(flagRow(emergencyOff, 346, 0, asked));
    rows.push_back(flagRow(status, 1, hexStringBitConversion(15), asked));
    return true;
}

// ---- channels --------------------------------------------------------------------------------

bool cSnmpTesmarCrate::generateChannelValues(const cDeviceProperty& asked,
                                             std::vector<cDeviceProperty>& rows,
                                             const cDataTreeOptions& /*options*/)
{
    const unsigned outputIndex = static_cast<unsigned>(asked.channelIndex);
    for (int type : {221, 215, 230, 234, 223, 216, 231, 235, 214, 233})
        static_cast<void>(appendVectorProperty(static_cast<unsigned>(asked.deviceId), rows, T(type),
                                               outputIndex));  // missing: no row
    return true;
}

bool cSnmpTesmarCrate::generateChannelControl(const cDeviceProperty& asked,
                                              std::vector<cDeviceProperty>& rows,
                                              const cDataTreeOptions& options)
{
    cDeviceProperty object;
    if (!readRowExact(T(220), static_cast<unsigned>(asked.channelIndex), object))
        return true;
    object.convertToEnum();
    object.flagWritable = false;
    addressLike(object, asked);
    static constexpr struct
    {
        int type;
        int value;
    } entries[] = {{482, 0}, {483, 1}, {484, 2}, {485, 3}, {486, 10}};
    for (const auto& entry : entries) {
        cDeviceProperty row = object;
        row.type = T(entry.type);
        row.bitIndex = entry.value;
        rows.push_back(row);
    }
    if (options.flagShowReservedBits) {
        while (rows.size() < 16)
            rows.push_back(flagRow(object, 1, 0, asked));
    }
    return true;
}

bool cSnmpTesmarCrate::generateChannelStatus(const cDeviceProperty& asked,
                                             std::vector<cDeviceProperty>& rows,
                                             const cDataTreeOptions& options)
{
    const unsigned outputIndex = static_cast<unsigned>(asked.channelIndex);
    const cOutput* output = findChannelFromChannelIndex(outputIndex);
    const bool highVoltage = output != nullptr && output->flagHighVoltage;
    const bool emergencyOff = output != nullptr && output->flagEmergencyOff;
    cDeviceProperty status;
    if (!readRowExact(T(212), outputIndex, status))
        return true;
    const cBitRow* table = highVoltage ? highVoltageChannelRows : lowVoltageChannelRows;
    for (unsigned bit = 0; bit < 24; ++bit) {
        if (table[bit].extendedOnly && !options.flagShowReservedBits)
            continue;
        if (table[bit].type == 0) {
            // The program's own emergency off of a low-voltage output.
            cDeviceProperty word(T(212));
            word.dataType = deviceProperty::data_uint64;
            word.integerValue = emergencyOff ? 1 : 0;
            rows.push_back(flagRow(word, 293, 0, asked));
            continue;
        }
        rows.push_back(flagRow(status, table[bit].type, hexStringBitConversion(bit), asked));
    }
    return true;
}

bool cSnmpTesmarCrate::generateChannelProperties(const cDeviceProperty& asked,
                                                 std::vector<cDeviceProperty>& rows,
                                                 const cDataTreeOptions& /*options*/)
{
    const unsigned outputIndex = static_cast<unsigned>(asked.channelIndex);
    const cOutput* output =
        asked.channelIndex < 0 ? nullptr : findChannelFromChannelIndex(outputIndex);
    if (output == nullptr)
        return true;
    cDeviceProperty supervision;
    cDeviceProperty userConfiguration;
    const bool hasSupervision = readRowExact(T(227), outputIndex, supervision);
    const bool hasUserConfiguration = readRowExact(T(251), outputIndex, userConfiguration);

    auto valueRow = [&](int type, double value) {
        cDeviceProperty row(T(type), value);
        addressLike(row, asked);
        row.defineUnit();
        row.setReadWriteFromType();
        rows.push_back(row);
    };
    // An object of the output's row with the unit of its type (or the low-voltage unit).
    auto objectRow = [&](int type, bool writable, bool lowVoltageUnit = false) {
        cDeviceProperty row;
        if (!readRowExact(T(type), outputIndex, row))
            return;
        addressLike(row, asked);
        if (lowVoltageUnit)
            row.defineUnitLV();
        else
            row.defineUnit();
        row.flagWritable = writable;
        rows.push_back(row);
    };
    auto fieldRow = [&](const cDeviceProperty& word, int type, int position, bool twoBits) {
        cDeviceProperty row = word;
        row.type = T(type);
        row.bitIndex = position;
        row.dataType = twoBits ? twoBitFieldType(word.dataType) : oneBitFieldType(word.dataType);
        row.flagWritable = true;
        addressLike(row, asked);
        rows.push_back(row);
    };
    auto supervisionField = [&](int type, int position) {
        if (hasSupervision)
            fieldRow(supervision, type, position, true);
    };
    auto groupRow = [&](int type) {
        cDeviceProperty row(T(type));
        addressLike(row, asked);
        row.expanderIndex = 1;
        row.setReadWriteFromType();
        rows.push_back(row);
    };

    if (!flagTmhController) {
        valueRow(628, output->nominalVoltage);
        valueRow(629, output->nominalCurrent);
    }
    if (output->flagHighVoltage) {
        valueRow(626, output->hardwareVoltageLimit);
        valueRow(627, output->hardwareCurrentLimit);
        objectRow(246, true);
        supervisionField(258, 6);
        supervisionField(261, 12);
        return true;
    }
    objectRow(217, false);
    objectRow(211, true);
    if (hasUserConfiguration) {
        fieldRow(userConfiguration, 263, 0, false);
        groupRow(92);
        fieldRow(userConfiguration, 264, 1, true);
        fieldRow(userConfiguration, 265, 3, false);
    } else if (flagTmhController) {
        cDeviceProperty row;
        if (readRowExact(T(249), outputIndex, row)) {
            addressLike(row, asked);
            row.convertToEnum();
            row.defineUnit();
            row.flagWritable = true;
            rows.push_back(row);
        }
    }
    groupRow(93);
    objectRow(228, true);
    supervisionField(254, 0);
    objectRow(233, false);
    objectRow(229, true);
    supervisionField(255, 2);

    groupRow(94);
    objectRow(234, false);
    objectRow(230, true);
    supervisionField(256, 4);

    groupRow(95);
    objectRow(235, false, true);
    objectRow(231, true, true);
    supervisionField(257, 6);

    groupRow(96);
    objectRow(236, true);
    supervisionField(260, 10);

    if (flagTmhController) {
        groupRow(98);
        objectRow(250, false);
        objectRow(232, true);
        supervisionField(259, 8);
    }
    groupRow(99);
    if (!flagTmhController)
        supervisionField(259, 8);
    supervisionField(262, 14);

    if (hasUserConfiguration) {
        fieldRow(userConfiguration, 266, 4, false);
        fieldRow(userConfiguration, 267, 5, false);
        fieldRow(userConfiguration, 268, 6, false);
    }
    return true;
}

}  // namespace qv3
