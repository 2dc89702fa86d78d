// The connection field: parsing of typed connection texts, completing and immediate-connect
// modes.
#include "control/gui/connections/vcu_connection_button.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <type_traits>
#include <cctype>
#include <vector>

#include "base/logging/qv_logger.h"
#include "base/text/qv_string.h"
#include "control/core/device.h"
#include "control/transports/ip_address.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"

namespace qv3
{

namespace
{
using qvLogger::levelWarning;
}

namespace vcuConnectionButton
{

namespace
{

constexpr uint64_t portLimit = 10000000;

std::string trim(const std::string& text)
{
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    size_t first = 0;
    while (first < text.size() && blank(text[first]))
        ++first;
    size_t last = text.size();
    while (last > first && blank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// The whole text as an unsigned number: decimal, or hexadecimal after "#". Values beyond
// 64 bits saturate (they count as unset anyway).
bool toUnsigned(const std::string& text, uint64_t& value)
{
    const bool hex = !text.empty() && text[0] == '#';
    const std::string digits = hex ? text.substr(1) : text;
    if (digits.empty())
        return false;
    uint64_t result = 0;
    for (char c : digits) {
        unsigned digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (hex && std::isxdigit(static_cast<unsigned char>(c)))
            digit = static_cast<unsigned>(std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
        else
            return false;
        const uint64_t base = hex ? 16 : 10;
        result = result > (UINT64_MAX - digit) / base ? UINT64_MAX : result * base + digit;
    }
    value = result;
    return true;
}

// Removes the scheme's characters, then (with more than two characters left) a ":" and up
// to two "/".
std::string stripNetworkPrefix(const std::string& text, size_t length)
{
    std::string rest = trim(text.substr(std::min(length, text.size())));
    if (rest.size() > 2) {
        if (rest[0] == ':')
            rest.erase(0, 1);
        for (int i = 0; i < 2 && !rest.empty() && rest[0] == '/'; ++i)
            rest.erase(0, 1);
    }
    return rest;
}

}  // namespace

cParsedConnection parseConnectionText(const std::string& typed, const std::string& defaultScheme,
                                      const std::string& defaultCommunity, bool acceptWildcard)
{
    cParsedConnection parsed;
    std::string text = trim(typed);
    if (text.empty())
        return parsed;
    const std::string lower = qvString::to_lower_copy(text);

    // Scheme prefix.
    std::string scheme;
    if (!defaultScheme.empty() && lower.rfind(defaultScheme, 0) == 0) {
        scheme = defaultScheme;
        text = stripNetworkPrefix(text, defaultScheme.size());
    } else if (lower.rfind("snmp", 0) == 0) {
        scheme = "snmp";
        text = stripNetworkPrefix(text, 4);
    } else if (lower.rfind("serial", 0) == 0) {
        scheme = "serial";
        text = trim(text.substr(6));
        if (!text.empty() && text[0] == ':')
            text.erase(0, 1);
    } else if (const size_t mark = lower.find("://"); mark != std::string::npos) {
        scheme = lower.substr(0, mark);
        text = text.substr(mark + 3);
    }

    // Fields: parts between ":", an empty part between two ":" counts, nothing after a
    // final ":" does.
    text = trim(text);
    std::vector<std::string> parts;
    size_t start = 0;
    while (start < text.size()) {
        const size_t colon = text.find(':', start);
        if (colon == std::string::npos) {
            parts.push_back(trim(text.substr(start)));
            break;
        }
        parts.push_back(trim(text.substr(start, colon - start)));
        start = colon + 1;
    }
    cIpAddress address;
    if (!parts.empty()) {
        parsed.host = parts[0];
        const bool valid =
            address.setIp(parts[0]) &&
            (acceptWildcard ? address.checkIsValidAcceptingWildcard() : address.checkIsValid());
        parsed.strictAddress = valid && address.checkIsValid();
        if (!valid)
            parsed.host.clear();
    }
    bool portTyped = false;
    if (parts.size() >= 2) {
        uint64_t port = 0;
        if (toUnsigned(parts[1], port)) {
            parsed.port = port;
            portTyped = true;
            if (parts.size() >= 3)
                parsed.community = parts[2];
        } else {
            parsed.community = parts[1];
        }
    }
    if (parts.size() == 1 && parsed.host.empty())
        parsed.serialPort = parts[0];

    if (scheme.empty()) {
        if (!parsed.host.empty())
            scheme = defaultScheme;
        else if (!parsed.serialPort.empty())
            scheme = "serial";
    }
    parsed.scheme = scheme;

    if (scheme != "snmp" && scheme != "network-scpi")
        return parsed;
    // A typed port must be a UDP or TCP port; only an absurdly large one (the field's own
    // "unset") still falls back to the default.
    if (portTyped && parsed.port <= portLimit && (parsed.port < 1 || parsed.port > 65535)) {
        parsed.refusal = "The port " + std::to_string(parsed.port) +
                         " is outside 1 to 65535; nothing was connected.";
        return parsed;
    }
    if (parsed.port > portLimit)
        parsed.port = scheme == "snmp" ? 161 : 10001;
    if (scheme == "snmp") {
        if (parsed.community.empty())
            parsed.community = defaultCommunity;
        if (!parsed.host.empty())
            parsed.completedAddress = "snmp://" + parsed.host + ":" + std::to_string(parsed.port) +
                                      ":" + parsed.community;
    } else {
        parsed.community.clear();
        if (!parsed.host.empty())
            parsed.completedAddress =
                "network-scpi://" + parsed.host + ":" + std::to_string(parsed.port);
    }
    return parsed;
}

std::string shownConnectionText(const cParsedConnection& parsed)
{
    if (parsed.scheme == "serial")
        return "serial:" + parsed.serialPort;
    if (parsed.host.empty())
        return std::string();
    return parsed.scheme + "://" + parsed.host + ":" + std::to_string(parsed.port);
}

std::string checkSerialPortIsUsable(const std::string& port,
                                    const std::vector<std::string>& listedPorts)
{
    if (std::find(listedPorts.begin(), listedPorts.end(), port) == listedPorts.end())
        return "The serial port " + port + " is not among the serial ports of this machine.";
    struct stat info = {};
    if (::lstat(port.c_str(), &info) != 0 || !S_ISCHR(info.st_mode))
        return "The serial port " + port + " is no character device.";
    const int descriptor =
        ::open(port.c_str(), O_RDWR | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return "The serial port " + port + " cannot be opened.";
    const bool terminal = ::isatty(descriptor) == 1;
    ::close(descriptor);
    if (!terminal)
        return "The serial port " + port + " is no terminal.";
    return std::string();
}

}  // namespace vcuConnectionButton

template <class ButtonT>
cVcuConnectionButton<ButtonT>::cVcuConnectionButton(gtkQvWidget* parent, cVcuGuiMainData& data,
                                                    cVcuVirtual& ownerCallBack, long commandId)
    : ButtonT(parent, commandId), guiData(data), owner(ownerCallBack), deviceScanner(*this),
      ipScanner(*this)
{
    this->setWidgetLabel("cVcuConnectionButton<ButtonT>");
}

template <class ButtonT>
cVcuConnectionButton<ButtonT>::~cVcuConnectionButton()
{
    // The inbox form has joined them already; this covers the plain form.
    detachInboxProducers();
}

template <class ButtonT>
void cVcuConnectionButton<ButtonT>::detachInboxProducers()
{
    // Interrupted and joined, never cancelled.
    deviceScanner.stopScanThread();
    ipScanner.stopScanThread();
}

template <class ButtonT>
void cVcuConnectionButton<ButtonT>::on_focusLost()
{
    if constexpr (std::is_same_v<ButtonT, gtkQvSingleLineEdit>)
        ButtonT::on_focusLost();
    updateConnection();
}

template <class ButtonT>
bool cVcuConnectionButton<ButtonT>::vcuVirtualCallBack(cVcuAction& action)
{
    return owner.vcuVirtualCallBack(action);
}

template <class ButtonT>
void cVcuConnectionButton<ButtonT>::sendMessage(unsigned level, const std::string& text)
{
    cVcuAction message(13);
    message.setStringArgument(text, 0);
    message.setIntArgument(level, 0);
    owner.vcuVirtualCallBack(message);
}

template <class ButtonT>
bool cVcuConnectionButton<ButtonT>::checkScanIsRunning()
{
    return deviceScanner.getFlagRunning() || ipScanner.getFlagRunning();
}

template <class ButtonT>
void cVcuConnectionButton<ButtonT>::updateConnection()
{
    using namespace vcuConnectionButton;
    completedText.clear();
    const cParsedConnection parsed = parseConnectionText(
        getControlText(), defaultNetworkScheme, cIpScan::getDefaultScanCommunity(),
        flagAcceptWildcard && !flagImmediatelyConnect);
    if (!parsed.refusal.empty()) {
        sendMessage(levelWarning, parsed.refusal);
        return;
    }
    const bool network = parsed.scheme == "snmp" || parsed.scheme == "network-scpi";
    if (!flagImmediatelyConnect) {
        if (network && !parsed.completedAddress.empty()) {
            completedText = parsed.completedAddress;
            owner.vcuVirtualCallBack(35u);
        }
        return;
    }
    if (!network && parsed.scheme != "serial")
        return;
    if (checkScanIsRunning()) {
        sendMessage(levelWarning, "A device is still being identified; try again when it ends.");
        return;
    }
    // The record of the typed connection, to ask whether it is connected already.
    cDevice record(nullptr, nullptr);
    record.clear();
    if (network) {
        if (!parsed.strictAddress || parsed.completedAddress.empty()) {
            sendMessage(levelWarning, "The connection text names no valid network address; "
                                      "nothing was connected.");
            return;
        }
        record.interfaceType = parsed.scheme == "snmp" ? vcu::device_interface_type(16)
                                                       : vcu::device_interface_type(71);
        record.ipAddress.setIp(parsed.host);
        record.port = static_cast<unsigned>(parsed.port);
        record.secondPort = 0;
        record.community = parsed.community;
    } else {
        std::vector<std::string> ports;
        deviceScanner.expectedInterfaceType = vcu::device_interface_type(18);
        deviceScanner.createListOfAvailableSerialPorts();
        deviceScanner.getAvailableSerialPorts(ports);
        const std::string reason = checkSerialPortIsUsable(parsed.serialPort, ports);
        if (!reason.empty()) {
            sendMessage(levelWarning, reason + " Nothing was connected.");
            return;
        }
        record.interfaceType = vcu::device_interface_type(18);
        record.portName = parsed.serialPort;
    }
    if (guiData.checkDeviceAlreadyExists(record))
        return;
    flagConnected = false;
    shownTarget = shownConnectionText(parsed);
    bool started = false;
    if (parsed.scheme == "snmp") {
        started = ipScanner.scan(parsed.completedAddress);
    } else if (parsed.scheme == "network-scpi") {
        deviceScanner.expectedInterfaceType = vcu::device_interface_type(71);
        started = deviceScanner.scan(parsed.completedAddress);
    } else {
        started = deviceScanner.scan(parsed.serialPort);
    }
    if (!started)
        sendMessage(levelWarning, "The identification of " + shownTarget + " could not start.");
}

template <class ButtonT>
void cVcuConnectionButton<ButtonT>::reconnectToDevice(cDevice& device)
{
    if (guiData.checkDeviceAlreadyExists(device))
        return;
    if (device.interfaceType == vcu::interface_none)
        return;
    owner.vcuVirtualCallBack(279u);
    if (cDevice* copy = guiData.appendFoundDevice(device)) {
        cVcuAction add(264);
        add.setIntArgument(copy->deviceId, 0);
        owner.vcuVirtualCallBack(add);
    }
}

template <class ButtonT>
void cVcuConnectionButton<ButtonT>::connectFound(std::vector<cDevice>& found)
{
    for (cDevice& device : found) {
        if (flagConnected || device.interfaceType == vcu::interface_none ||
            guiData.checkDeviceAlreadyExists(device))
            continue;
        reconnectToDevice(device);
        flagConnected = true;
    }
}

template <class ButtonT>
void cVcuConnectionButton<ButtonT>::executeCallBackActionFromThread(cVcuAction& action)
{
    std::vector<cDevice> found;
    switch (action.commandId) {
    case 13:
    case 16:
        owner.vcuVirtualCallBack(action);
        break;
    case 256:
        ipScanner.getSucceeded(found);
        connectFound(found);
        break;
    case 258:
        deviceScanner.getSucceeded(found);
        connectFound(found);
        break;
    case 257:
    case 259: {
        cScanThread& scanner = action.commandId == 257 ? static_cast<cScanThread&>(ipScanner)
                                                       : static_cast<cScanThread&>(deviceScanner);
        if (scanner.getFlagCompleted() && !scanner.getFlagInterrupted() && !flagConnected)
            sendMessage(levelWarning,
                        "No device answered at " + shownTarget + "; nothing was connected.");
        break;
    }
    default:
        break;
    }
}

template class cVcuConnectionButton<gtkQvSingleLineEdit>;
template class cVcuConnectionButton<gtkQvComboBox>;

cVcuConnectionLineEdit::cVcuConnectionLineEdit(gtkQvWidget* parent, cVcuGuiMainData& data,
                                               cVcuVirtual& ownerCallBack, long commandId)
    : cVcuVirtualWithTreadQueue<cVcuConnectionButton<gtkQvSingleLineEdit>>(parent, data,
                                                                           ownerCallBack, commandId)
{}

cVcuConnectionLineEdit::~cVcuConnectionLineEdit() = default;

cVcuConnectionComboBox::cVcuConnectionComboBox(gtkQvWidget* parent, cVcuGuiMainData& data,
                                               cVcuVirtual& ownerCallBack, long commandId)
    : cVcuConnectionButton<gtkQvComboBox>(parent, data, ownerCallBack, commandId)
{}

cVcuConnectionComboBox::~cVcuConnectionComboBox() = default;

void cVcuConnectionComboBox::on_textEditingDone()
{
    handleReturnPressed();
}

}  // namespace qv3
