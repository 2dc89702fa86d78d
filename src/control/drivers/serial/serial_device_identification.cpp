// Identification of the instrument on a serial line: the SCPI, the older-module (plain
// and byte-echoed) and the amplifier probes, and the discovery's decision order.
#include <vector>

#include "base/threads/qv_scoped_lock.h"
#include "control/drivers/serial/scpi_device.h"
#include "control/drivers/serial/serial_device.h"

namespace qv3
{

namespace
{

cQvString lowerCased(const std::string& text)
{
    cQvString lower(text);
    lower.lowerCase();
    return lower;
}

// The identity an older module's "#" answer gives: serial number; firmware release;
// nominal voltage with unit; nominal current with unit.
struct cOlderModuleIdentity
{
    std::string serialNumber;
    std::string firmwareRelease;
    double nominalVoltage = 0.0;
    double nominalCurrent = 0.0;
};

}  // namespace

vcu::device_interface_type cSerialDevice::getModuleType(int descriptor, unsigned type)
{
    clear();
    closeFileDesciptor();
    fileDescriptor = descriptor;
    if (descriptor <= 0 || !initSerial(descriptor, type))
        return static_cast<vcu::device_interface_type>(interfaceType.load());
    if (type == vcu::interface_serial_kt24) {
        cQvString answer;
        if (getBrantelModuleType(answer) != vcu::interface_none)
            return vcu::interface_serial_kt24;
    }
    return getModuleType();
}

vcu::device_interface_type cSerialDevice::getModuleType()
{
    cQvString answer;
    vcu::device_interface_type found = getScpiModuleType(answer);
    if (found == vcu::interface_none)
        found = getKx4ModuleType(answer);
    if (found == vcu::interface_none)
        found = getKx4ModuleTypeMirroredCommunication(answer);
    return found;
}

vcu::device_interface_type cSerialDevice::getScpiModuleType(cQvString& answer)
{
    if (!getFlagOptionScpiIsAvailable())
        return vcu::interface_none;
    if (analyzeRuvexIdString(answer))
        return vcu::interface_serial_ks2;
    if (ruvexScpiDevice::checkNamesManufacturer(answer)) {
        // A module of the firm in another instruction set: switch it to Mcb and ask again.
        cQvString instructionSet;
        if (queryAs(vcu::interface_none, "*INSTR?", instructionSet) == vcu::serial_read_ok &&
            lowerCased(instructionSet) != "mcb") {
            cQvString ignored;
            static_cast<void>(queryAs(vcu::interface_none, "*INSTR,MCB", ignored));  // as asked
            if (analyzeRuvexIdString(answer))
                return vcu::interface_serial_ks2;
        }
    }
    return vcu::interface_none;
}

bool cSerialDevice::analyzeRuvexIdString(cQvString& answer)
{
    if (queryAs(vcu::interface_none, "*IDN?", answer) != vcu::serial_read_ok)
        return false;
    lockAndLogCrateMessage(6, "Received Id String \"" + answer + "\".");
    ruvexScpiDevice::cIdentity identity;
    if (!ruvexScpiDevice::parseIdentification(answer, identity))
        return false;
    // The firmware name and release replace the identification's release only when
    // both answer.
    cQvString firmwareName;
    if (queryAs(vcu::interface_none, ":READ:FIRM:NAME?", firmwareName) == vcu::serial_read_ok) {
        cQvString release;
        if (queryAs(vcu::interface_none, ":READ:FIRM:REL?", release) == vcu::serial_read_ok)
            identity.firmwareRelease = firmwareName + " " + release;
    }
    cQvScopedLock lock(deviceMutex);
    deviceName = identity.deviceName;
    deviceType = identity.deviceType;
    serialNumber = identity.serialNumber;
    firmwareRelease = identity.firmwareRelease;
    interfaceType = vcu::interface_serial_ks2;
    deviceStatus = deviceProperty::status_ok;
    return true;
}

namespace
{

// The fields of a "#" answer; false when they do not convert.
bool parseOlderModuleIdentity(const cSerialDevice& device, const cQvString& answer,
                              cOlderModuleIdentity& identity)
{
    std::vector<cQvString> fields;
    answer.splitString(fields, ';', true);
    unsigned long long serial = 0;
    double release = 0.0;
    if (fields.size() != 4 || !fields[0].toUint64(serial) || !fields[1].toDouble(release) ||
        !device.toVoltage(fields[2], identity.nominalVoltage) ||
        !device.toAmperage(fields[3], identity.nominalCurrent)) {
        return false;
    }
    identity.serialNumber = fields[0];
    identity.firmwareRelease = fields[1];
    return true;
}

}  // namespace

vcu::device_interface_type cSerialDevice::getKx4ModuleType(cQvString& answer)
{
    if (queryAs(vcu::interface_none, "#\r\n", answer) != vcu::serial_read_ok)
        return vcu::interface_none;
    return identifyOlderModule(answer, false);
}

vcu::device_interface_type cSerialDevice::getKx4ModuleTypeMirroredCommunication(cQvString& answer)
{
    constexpr unsigned echoing = vcu::interface_serial_kx4_mirrored_42;
    vcu::serial_read_type code = queryAs(echoing, "#\r\n", answer);
    // An error answer or an incomplete write is asked once more; a silent line is not.
    if (code > vcu::serial_read_ok)
        code = queryAs(echoing, "#\r\n", answer);
    if (code != vcu::serial_read_ok)
        return vcu::interface_none;
    return identifyOlderModule(answer, true);
}

vcu::device_interface_type cSerialDevice::identifyOlderModule(cQvString& answer, bool echoing)
{
    lockAndLogCrateMessage(6, "Received Id String \"" + answer + "\".");
    cOlderModuleIdentity identity;
    if (!parseOlderModuleIdentity(*this, answer, identity))
        return vcu::interface_none;
    // The types found, with a second channel and without: KX4 family, then KX3 family.
    const vcu::device_interface_type plainTypes[] = {
        vcu::interface_serial_kx4_19, vcu::interface_serial_kx4_21, vcu::interface_serial_kx3_20,
        vcu::interface_serial_kx3_22};
    const vcu::device_interface_type echoingTypes[] = {
        vcu::interface_serial_kx4_mirrored_42, vcu::interface_serial_kx4_mirrored_43,
        vcu::interface_serial_mirrored_44, vcu::interface_serial_mirrored_45};
    const vcu::device_interface_type* types = echoing ? echoingTypes : plainTypes;
    // "LB1" is known to the KX4 family only; "D2" to modules with a second channel. The
    // questions go out with the line rules of the type they test.
    const bool kx4 = queryAs(types[0], "LB1\r\n", answer) == vcu::serial_read_ok;
    const vcu::device_interface_type* family = kx4 ? types : types + 2;
    const vcu::device_interface_type found =
        queryAs(family[0], "D2\r\n", answer) == vcu::serial_read_ok ? family[0] : family[1];
    cQvScopedLock lock(deviceMutex);
    deviceName = kx4 ? "Ruvex KX4" : "Ruvex KX3";
    serialNumber = identity.serialNumber;
    firmwareRelease = identity.firmwareRelease;
    nominalVoltage = identity.nominalVoltage;
    nominalCurrent = identity.nominalCurrent;
    interfaceType = found;
    deviceStatus = deviceProperty::status_ok;
    return found;
}

vcu::device_interface_type cSerialDevice::getBrantelModuleType(cQvString& answer)
{
    answer.clear();
    if (!waitMilliseconds(100))
        return vcu::interface_none;
    if (queryBrantel("ID", answer) != vcu::serial_read_ok)
        return vcu::interface_none;
    lockAndLogCrateMessage(6, "Received Id String \"" + answer + "\".");
    std::vector<cQvString> words;
    answer.splitStringToWords(words);
    // An amplifier that names its maker first ("Brantel KT24U 1.0") is named once; model
    // and version must follow it.
    if (!words.empty() && lowerCased(words.front()) == "brantel")
        words.erase(words.begin());
    if (words.size() < 2)
        return vcu::interface_none;
    cQvScopedLock lock(deviceMutex);
    interfaceType = vcu::interface_serial_kt24;
    deviceStatus = deviceProperty::status_ok;
    deviceName = "Brantel " + words[0];
    deviceType = words[1];
    return vcu::interface_serial_kt24;
}

}  // namespace qv3
