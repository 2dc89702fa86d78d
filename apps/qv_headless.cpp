// Headless tool: does a little real work through every library below the widget toolkit
// and prints one line of results, which proves they build, link and run without GTK. Given
// a data file it is the headless loader: the file is read through the reader front end,
// every curve is loaded and its sections, curves and points are printed.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app_arguments.h"
#include "base/logging/qv_logger_call_back.h"
#include "base/threads/qv_scoped_lock.h"
#include "base/text/qv_string.h"
#include "control/drivers/serial/amplifier_kt24_device.h"
#include "control/core/device.h"
#include "control/records/device_property.h"
#include "control/drivers/can/mcb_device.h"
#include "control/drivers/snmp/snmp_device.h"
#include "control/drivers/snmp/snmp_module.h"
#include "control/drivers/snmp/snmp_tesmar_crate.h"
#include "control/device_list/vcu_main_data.h"
#include "parsers/base/parser_base.h"
#include "parsers/base/parser_base_string_iterator_handler.h"
#include "settings/data_base_interface.h"
#include "wave_parser/curves/buffers/curve_plot_data.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/expressions/language/waveform_expression_parser.h"
#include "wave_parser/readers/curve_plot_parser.h"

namespace
{

// A number formatted and a text read as a number (base library).
bool convertNumbers(std::string& result)
{
    double parsed = 0.0;
    if (!qv3::cQvString("1.5e3").toDouble(parsed))
        return false;
    result = "number " + qv3::cQvString(0.125) + " " + qv3::cQvString(parsed);
    return true;
}

// The numbers of a short text, scanned and summed (parsers).
bool scanText(std::string& result)
{
    qv3::cParserBaseStringIteratorHandler input;
    input.copyStringData("12 3.5 -1e2");
    qv3::cParserBase<qv3::cParserBaseStringIterator> scanner;
    qv3::cParserBaseStringIterator& pos = input.begin();
    int count = 0;
    double sum = 0.0;
    for (;;) {
        scanner.skipWhiteSpace(pos, input.end());
        double value = 0.0;
        if (!scanner.parseDoubleNoUnitsFast(pos, input.end(), value))
            break;
        sum += value;
        ++count;
    }
    result = "scan " + std::to_string(count) + " " + qv3::cQvString(sum);
    return count == 3;
}

// A record saved to a settings database in a temporary folder and read back (settings).
struct cHeadlessRecord
{
    uint32_t number = 0;
    std::string text;

    void serialize(qv3::cDataBaseSerializer& s)
    {
        s.serializing = true;
        s.ser(number);
        s.ser(text);
    }
    void deserialize(qv3::cDataBaseSerializer& s)
    {
        s.serializing = false;
        s.deser(number);
        s.deser(text);
    }
};

bool storeRecord(std::string& result)
{
    namespace fs = std::filesystem;
    std::string folder = (fs::temp_directory_path() / "qv_headless_XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        std::fprintf(stderr, "qv_headless: no temporary folder\n");
        return false;
    }
    const std::string path = folder + "/settings.db";
    constexpr auto type = qv3::dataBaseContentsTypes::control_device_list;
    cHeadlessRecord stored;
    try {
        {
            qv3::cDataBaseInterface db(path, qv3::sqliteDataBaseInterface::open_read_write);
            const uint64_t id = db.getNewPrimaryKey();
            db.clear();
            cHeadlessRecord record{42, "headless"};
            record.serialize(db);
            db.putToDb(id, db, qv3::sqliteDataBaseInterface::perm_data);
            db.getDataBaseInterfaceContents().addEntry(id, type);
            db.close();
        }
        qv3::cDataBaseInterface db(path, qv3::sqliteDataBaseInterface::open_read_only);
        std::vector<uint64_t> ids;
        db.getDataBaseInterfaceContents().getEntriesForType(type, ids);
        if (ids.size() == 1) {
            db.getDb(ids.front(), qv3::sqliteDataBaseInterface::perm_data);
            stored.deserialize(db);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "qv_headless: settings: %s\n", error.what());
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    result = "settings " + std::to_string(stored.number) + " \"" + stored.text + "\"";
    return stored.number == 42;
}

// A curve filled with values and its extrema (waveform data).
bool curveExtrema(std::string& result)
{
    qv3::cCurvePlotData curve;
    curve.elementSize = sizeof(double);
    curve.allowGrowth = true;
    for (double value : {3.0, -1.0, 4.0, 1.0, -5.0, 9.0, 2.0})
        curve.pushBackValue(value);
    double min = 0.0;
    double max = 0.0;
    uint64_t minIndex = 0;
    uint64_t maxIndex = 0;
    curve.computeMinMaxValuesForDoubleValues(min, max, minIndex, maxIndex, 0,
                                             curve.getNumberOfValues());
    result = "curve min " + qv3::cQvString(min) + " at " + std::to_string(minIndex) + " max " +
             qv3::cQvString(max) + " at " + std::to_string(maxIndex);
    return !std::isnan(min);
}

// A formula parsed and printed back with its operators' brackets (expression language).
bool parseFormula(std::string& result)
{
    qv3::cWaveformExpressionParser parser;
    qv3::cWaveformExpression tree;
    const bool parsed = parser.parseString("-x^2+2*max(a,b)", tree);
    result = "expression " + tree.getExpressionAsString();
    return parsed;
}

// A device property set from a text and shown with its unit (device layer).
bool deviceProperty(std::string& result)
{
    qv3::cDeviceProperty property(qv3::deviceProperty::type_vset, 0.0);
    property.defineUnitHV();
    const bool set = property.setValueFromString("1200.5");
    result = "device " + qv3::cDeviceProperty::getTypeAsString(property.type) + " " +
             property.getValueAsString(true, true);
    return set;
}

// A device created by the device list, its shown connection text and a family name (device
// core).
bool deviceList(std::string& result)
{
    qv3::cVcuMainData list;
    qv3::cDevice* device = list.createNewDevice(vcu::interface_network_can_logged_on);
    list.managedDevices.push_back(device);
    device->ipAddress = qv3::cIpAddress("10.0.0.2");
    device->port = 1;
    device->secondPort = 2;
    result = "devices " + std::to_string(device->deviceId) + " " +
             device->getConnectionAsShownString() + " " +
             qv3::cDevice::getInterfaceTypeAsString(vcu::interface_serial_kx4_40) + " " +
             device->convertOidToString({1, 3, 6});
    return device->deviceId == 11;
}

// A crate named from its system description, the successor of an object in GETNEXT order
// and the address after the last of a range (SNMP driver).
bool snmpObjects(std::string& result)
{
    qv3::cSnmpDevice device(nullptr, nullptr);
    qv3::cDeviceProperty description(qv3::deviceProperty::type_system_description,
                                     "TESMAR TMC (4688040, TMC 2.1, TMCslave 1.09, TMC-BL 1.50)");
    bool created = false;
    bool changed = false;
    device.systemTree.insert(0, {1, 0}, description, created, changed);
    device.systemTree.insert(qv3::deviceProperty::type_system_services, {7, 4294967295u}, 72);
    device.systemTree.completeTree(qv3::deviceProperty::property_type(193), true);
    const bool named = device.extractTesmarCrateInformation(false);
    qv3::cDeviceProperty current;
    qv3::cDeviceProperty next;
    bool seekNext = false;
    const bool found =
        device.systemTree.handleGetCurrentAndNextImpl(0, seekNext, {1, 0}, current, next);
    qv3::cIpAddress address("10.0.0.255");
    const bool counted = address.increment();
    result = "snmp " + device.crateName + " " + device.crateSerialNumber + " " +
             device.convertOidToString(next.oidSuffix) + " " + address.ipName;
    return named && found && !seekNext && counted;
}

// A crate's structure built from the sub-trees of one low-voltage module and the status of
// an output decoded (SNMP crate driver).
bool snmpCrate(std::string& result)
{
    qv3::cVcuMainData list;
    qv3::snmpTesmarCrate::registerDeviceFactories(list);
    std::unique_ptr<qv3::cDevice> device(list.createNewDevice(vcu::interface_snmp_v2c));
    auto* built = dynamic_cast<qv3::cSnmpTesmarCrate*>(device.get());
    if (built == nullptr)
        return false;
    qv3::cSnmpTesmarCrate& crate = *built;
    crate.snmpTree.insert(qv3::deviceProperty::type_integer_value, {1, 3, 5, 0}, 1);
    qv3::cSnmpModule::createSnmpTreeTesmarTMV8008(1, crate.snmpTree, false);
    for (unsigned row : {1u, 2u})
        qv3::cSnmpModule::createSnmpTreeTesmarTMV8008Channel(row, crate.snmpTree);
    qv3::cQvScopedLock lock(crate.deviceMutex);
    crate.completeSnmpTree();
    crate.computeStructureFromTree();
    unsigned word = 0;
    for (unsigned bit : {0u, 11u})
        qv3::cSnmpDevice::setBit(word, bit);
    std::string status;
    crate.convertToChannelStatus(word, status, false, false);
    result = "crate " +
             (crate.modules.empty() ? std::string() : crate.modules[0].getUniqueModuleName()) +
             " " + std::to_string(crate.outputs.size()) + " outputs " + status;
    return crate.outputs.size() == 2;
}

// The CAN driver of a gateway, built by the device list, answering an all-channel read
// as an emulated module (CAN driver and frame codec).
bool canDriver(std::string& result)
{
    using cGatewayDriver = qv3::cRuvexMcbDevice<qv3::cNetworkCanBusDevice>;
    qv3::cVcuMainData list;
    qv3::ruvexMcbDevice::registerDeviceFactories(list);
    std::unique_ptr<qv3::cDevice> device(
        list.createNewDevice(vcu::interface_network_can_logged_on));
    auto* driver = dynamic_cast<cGatewayDriver*>(device.get());
    if (driver == nullptr || !driver->createAgent(vcu::agent_can_network_ke5, 1))
        return false;
    qv3::cRuvexMcbCanFrame request;
    request.createMcbMultiChannelReadCommand(0, 0x6100);
    std::vector<qv3::cRuvexMcbCanFrame> replies;
    vcu::can_communication_error_type error = vcu::can_error_none;
    const bool answered = driver->canDeviceVirtualHandleAgentRequest(request, replies, error);
    float value = 0.0f;
    if (!answered || replies.empty() || !replies.back().getData(value, 3))
        return false;
    result = "can " + std::to_string(replies.size()) + " replies of " +
             qv3::cQvString(static_cast<double>(value)) + " V";
    return replies.size() == 16;
}

// The device list building the amplifier driver, set up as an emulated amplifier that
// answers its status request, and an older module's number text (serial drivers).
bool serialDevices(std::string& result)
{
    qv3::cVcuMainData list;
    qv3::serialDevice::registerDeviceFactories(list);
    qv3::cDevice* device = list.createNewDevice(vcu::interface_serial_kt24);
    list.managedDevices.push_back(device);
    auto* amplifier = dynamic_cast<qv3::cBrantelKt24Device*>(device);
    if (amplifier == nullptr)
        return false;
    amplifier->createAgent(vcu::agent_serial_kt24);
    std::string status;
    const bool answered = amplifier->handleAgendRequestImpl("RS", status);
    std::string text = "12345-3";
    double value = 0.0;
    const bool converted = amplifier->convertStringToDouble(text, value);
    result = "serial " + amplifier->deviceName + " RS " + status + " " + qv3::cQvString(value);
    return answered && converted;
}

// Messages of the loader on standard error, so that standard output holds only the
// listing.
class cErrorStreamLogger : public qv3::cQvLoggerCallBack
{
public:
    void loggerCallBackVirtualLogMessage(unsigned level, const std::string& text) override
    {
        std::fprintf(stderr, "%s\n", logMessageToString(level, text, false).c_str());
    }
};

// Reads path through the reader front end, loads every sweep variable and curve and prints
// each section with the point counts of its items, then the totals. 0 when the file was
// read (fully or partly) and every item loaded.
int loadFile(const std::string& path)
{
    cErrorStreamLogger messages;
    qv3::cCurvePlotDataFile data;
    qv3::cCurvePlotParser parser;
    parser.setLoggerCallBack(&messages);
    const qv3::returnCode read = parser.parse(data, path, qv3::curvePlotParser::parser_automatic);
    if (read != qv3::returnCode::ok && read != qv3::returnCode::partly_parsed)
        return 1;

    bool loaded = true;
    std::uint64_t curves = 0;
    std::uint64_t points = 0;
    unsigned index = 0;
    for (qv3::cCurvePlotDataSection& section : data.mDataSections) {
        std::printf("section %u \"%s\" %zu sweeps %zu curves\n", index++,
                    section.completeName(false).c_str(), section.mSweepVariables.size(),
                    section.mVariables.size());
        const auto print = [&](const char* kind, const qv3::cCurvePlotVariable& item,
                               qv3::returnCode result) {
            if (result != qv3::returnCode::ok) {
                loaded = false;
                std::printf("  %s \"%s\" not loaded (%s)\n", kind, item.mName.c_str(),
                            qv3::convert_return_code_to_string(result).c_str());
                return;
            }
            points += item.getNumberOfValues();
            std::printf("  %s \"%s\" %llu points\n", kind, item.mName.c_str(),
                        static_cast<unsigned long long>(item.getNumberOfValues()));
        };
        // The x axis and all curves of a section at once: strided ones of one file load in
        // one pass.
        std::vector<unsigned> indices(section.mVariables.size());
        for (unsigned i = 0; i < indices.size(); ++i)
            indices[i] = i;
        std::vector<qv3::returnCode> results;
        std::vector<qv3::returnCode> sweepResults;
        section.loadDataFromDb(&parser, indices, results, sweepResults);
        for (unsigned i = 0; i < section.mSweepVariables.size(); ++i)
            print("sweep", section.mSweepVariables[i], sweepResults[i]);
        for (unsigned i = 0; i < indices.size(); ++i)
            print("curve", section.mVariables[i], results[i]);
        curves += section.mVariables.size();
    }
    std::printf("qv_headless: %u sections, %llu curves, %llu points\n", index,
                static_cast<unsigned long long>(curves), static_cast<unsigned long long>(points));
    return loaded ? 0 : 1;
}

const char* const usageText =
    "usage: qv_headless [--] [DATA_FILE]\n"
    "Without a file: does a little work through every library below the widget toolkit and\n"
    "prints one line of results. With a file: reads it through the reader front end, which\n"
    "chooses the reader, loads every curve and prints one line per section and item with its\n"
    "point count, then a total line; messages go to standard error.\n"
    "Exit status 0, 1 when the file cannot be read or a curve not loaded, 2 for a bad\n"
    "argument.\n"
    "  -h, --help  this text\n";

int badArgument(const std::string& problem)
{
    return appArguments::refuseArgument("qv_headless", problem, usageText);
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> files;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (options && argument == "--") {
            options = false;
        } else if (options && appArguments::checkHelpWord(argv[i])) {
            return appArguments::printUsage(usageText);
        } else if (options && argument.size() > 1 && argument[0] == '-') {
            return badArgument("unknown option " + argument);
        } else {
            files.push_back(argument);
        }
    }
    if (files.size() > 1)
        return badArgument("one data file at most, " + std::to_string(files.size()) + " given");
    if (files.size() == 1)
        return loadFile(files.front());
    std::string line = "qv_headless:";
    bool ok = true;
    for (bool (*step)(std::string&) :
         {convertNumbers, scanText, storeRecord, curveExtrema, parseFormula, deviceProperty,
          deviceList, snmpObjects, canDriver, serialDevices, snmpCrate}) {
        std::string part;
        ok = step(part) && ok;
        line += (line.back() == ':' ? " " : "; ") + part;
    }
    std::puts(line.c_str());
    return ok ? 0 : 1;
}
