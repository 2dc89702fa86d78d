// Record texts, decode chains and the two output forms of the EPICS database generator.
#include "control/gui/epics/plenta_epics_record_writer.h"

#include <initializer_list>
#include <ios>
#include <utility>

namespace plentaCreateDbFileForEpicsDialog
{

namespace
{

// Link kinds (the tail of an INP or OUT link, with its leading blank).
const char* const kindInteger = " INTEGER: 100";
const char* const kindIntegerI = " INTEGER: 100 i";
const char* const kindString = " STRING: 100";
const char* const kindBits = " BITS: 100 irh";
const char* const kindFloat = " Float: 100 Fn";
const char* const kindSwitch = " ( 100 i";

const char* const scan1 = "1 second";
const char* const scan2 = "2 second";
const char* const scanFast = ".2 second";

// One field line; INP, OUT and EGU carry two blanks after the comma.
void field(std::ostream& os, const char* name, const std::string& value)
{
    const std::string key(name);
    os << "    field(" << key << ((key == "INP" || key == "OUT" || key == "EGU") ? ",  " : ", ")
       << '"' << value << "\")\n";
}

struct cLimit
{
    const char* name;
    const char* value;
};

// What one SNMP record carries besides its name.
struct cSnmpRecord
{
    cSnmpRecord(const char* type, const char* scan, std::string object, std::string index,
                const char* kind, const char* egu = nullptr,
                std::initializer_list<cLimit> limits = {}, std::string flnk = std::string())
        : type(type), scan(scan), object(std::move(object)), index(std::move(index)), kind(kind),
          egu(egu), limits(limits), flnk(std::move(flnk))
    {}

    const char* type;
    const char* scan;  // nullptr: a set record (no SCAN, OUT link)
    std::string object;
    std::string index;
    const char* kind;
    const char* egu;
    std::initializer_list<cLimit> limits;
    std::string flnk;
    bool flagWienerPrefix = true;  // "%(W)" before the object
};

class cLinks
{
public:
    cLinks(const cRecordWriter& writer, const std::string& host, const std::string& community)
        : writer(writer), host(host), community(community)
    {}

    // A read record root:<read prefix><item> (with SCAN and INP) or a set record
    // root:<set prefix><item> (with OUT).
    void record(std::ostream& os, const std::string& root, const std::string& item,
                const cSnmpRecord& r) const
    {
        const bool read = r.scan != nullptr;
        os << "record(" << r.type << ", \"" << root << ':'
           << (read ? writer.readPrefix : writer.setPrefix) << item << "\")\n{\n";
        field(os, "DTYP", "Snmp");
        if (read)
            field(os, "SCAN", r.scan);
        field(os, read ? "INP" : "OUT",
              "@" + host + " " + community + " " + (r.flagWienerPrefix ? "%(W)" : "") + r.object +
                  "." + r.index + r.kind);
        if (r.egu != nullptr)
            field(os, "EGU", r.egu);
        for (const cLimit& limit : r.limits)
            field(os, limit.name, limit.value);
        if (!r.flnk.empty())
            field(os, "FLNK", r.flnk);
        os << "}\n";
    }

private:
    const cRecordWriter& writer;
    const std::string& host;
    const std::string& community;
};

const std::initializer_list<cLimit> limits01 = {
    {"LOPR", "0"}, {"HOPR", "1"}, {"DRVL", "0"}, {"DRVH", "1"}};

// Decode lists, bit or field 0 first; "" marks an entry without record.
const std::vector<std::string> sysStatusBits = {
    "on", "inhibit",  "localControl", "inputError", "channelError", "fanError",  "",
    "",   "incompat", "reset",        "derating",   "supplyError",  "derating2", "supplyError2"};
const std::vector<std::string> moduleStatusBits = {"adjust",        "",
                                                   "liveInsertion", "",
                                                   "service",       "VlimExceeded",
                                                   "inputError",    "",
                                                   "!sumError",     "!ramp",
                                                   "!safetyLoop",   "event",
                                                   "!moduleError",  "!supplyError",
                                                   "!maxTemp",      "kill"};
const std::vector<std::string> moduleEventStatusBits = {"powerFailure",
                                                        "",
                                                        "liveInsertion",
                                                        "",
                                                        "service",
                                                        "VlimExceeded",
                                                        "inputError",
                                                        "",
                                                        "",
                                                        "",
                                                        "safetyLoop",
                                                        "",
                                                        "",
                                                        "supplyError",
                                                        "maxTemp"};
const std::vector<std::string> hvChannelStatusBits = {"on",
                                                      "inhibit",
                                                      "",
                                                      "",
                                                      "VlimExceeded",
                                                      "trip",
                                                      "",
                                                      "",
                                                      "",
                                                      "",
                                                      "constCurrent",
                                                      "rampUp",
                                                      "rampDown",
                                                      "kill",
                                                      "emergency",
                                                      "adjust",
                                                      "constVoltage",
                                                      "lowCurrentRange",
                                                      "VboundExceeded",
                                                      "IlimExceeded"};
const std::vector<std::string> lvChannelStatusBits = {"on",
                                                      "inhibit",
                                                      "belowMinSenseV",
                                                      "maxSenseVExceeded",
                                                      "maxTermVExceeded",
                                                      "maxIExceeded",
                                                      "maxTempExceeded",
                                                      "maxPloadExceeded",
                                                      "",
                                                      "timeout",
                                                      "constCurrent",
                                                      "rampUp",
                                                      "rampDown"};
const std::map<unsigned, std::string> hvSwitchValues = {
    {0, "off"}, {1, "on"}, {2, "clearEmergency"}, {3, "emergency"}, {10, "clearEvents"}};
const std::map<unsigned, std::string> lvSwitchValues = {{0, "off"}, {1, "on"}};
const std::vector<std::string> hvSupervisionFields = {"", "", "", "trip", "", "", "inhibit"};
const std::vector<std::string> lvSupervisionFields = {
    "minSenseV", "maxSenseV", "maxTermV", "maxI", "maxTemp", "maxP", "", "timeout"};
const std::vector<std::string> lvUserConfigBits = {"switchOff", "2regulationMode", "",
                                                   "internalSense", "inhibit"};

struct cDecodedName
{
    std::string name;
    bool flagInverted = false;
    bool flagTwoBit = false;
};

cDecodedName decodeName(const std::string& text)
{
    cDecodedName decoded;
    decoded.name = text;
    if (!decoded.name.empty() && decoded.name[0] == '!') {
        decoded.name.erase(0, 1);
        decoded.flagInverted = true;
    }
    if (!decoded.name.empty() && decoded.name[0] == '2') {
        decoded.name.erase(0, 1);
        decoded.flagTwoBit = true;
    }
    return decoded;
}

// The first named entry with its marks removed ("" when none): the FLNK target of a
// source record.
std::string firstEntry(const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        if (!name.empty())
            return decodeName(name).name;
    }
    return std::string();
}

// Calls write(index, next) for every named entry of a decode list in order; next is the
// following named entry, null for the last.
template <class tWrite>
void forEachChained(const std::vector<std::string>& names, tWrite write)
{
    size_t p = 0;
    while (p < names.size() && names[p].empty())
        ++p;
    if (p >= names.size())
        return;
    for (size_t j = p + 1; j < names.size(); ++j) {
        if (names[j].empty())
            continue;
        write(p, &names[j]);
        p = j;
    }
    write(p, nullptr);
}

void calcHead(std::ostream& os, const std::string& name)
{
    os << "record(calcout, \"" << name << "\")\n{\n";
    field(os, "SCAN", "Passive");
    field(os, "DOPT", "Use CALC");
}

void writeCalc(std::ostream& os, const char* open, uint64_t mask, unsigned shift, const char* close)
{
    os << "    field(CALC, \"" << open << std::hex << mask << std::dec << ")>>" << shift << close
       << "\")\n";
}

}  // namespace

const char* getTemplateFileName(unsigned kind)
{
    static const char* const names[] = {"crate.db", "module_hv.db", "module_lv.db", "channel_hv.db",
                                        "channel_lv.db"};
    return kind < template_count ? names[kind] : "";
}

const char* getSubstitutionFileName()
{
    return "snmp.sub";
}

// ---- header, CALC lines and decode chains --------------------------------------------------

void cRecordWriter::createHeader(std::ostream& os, const std::string& directory) const
{
    os << "# \n"
          "# EPICS data base file for a Tesmar TMC crate with LV / HV modules \n"
          "# \n"
          "#       This file was generated be Plenta LV|HV to be used with NSCL EPICS snmp "
          "device driver. \n"
          "#       NSCL EPICS snmp device driver is available from "
          "https://epics-snmp.tesmar.example/download\n"
          "# \n"
          "\n"
          "# If a single *.db file is generated, the generated file can simply replace the "
          "existing file .../snmp/db/snmp.db\n"
          "# in the NSCL EPICS snmp device driver build directory.\n"
          "\n"
          "# If multiple *.db files and a *sub file is used, the *.sub file must be loaded "
          "using the \"dbLoadTemplate\" function from the IOC.\n"
          "# The environment variable SNMP_DB_DIR must be defined when starting the IOC.\n"
          "# Please add the following line (or equivalent) to the st.cmd file :\n"
          "#       epicsEnvSet(\"SNMP_DB_DIR\", \""
       << directory
       << "\")\n"
          "\n"
          "# Support:  Ostrel Laboratory Supplies (distributor)\n"
          "#           https://www.ostrel.example\n"
          "#  \n"
          "#           Tesmar Plenta (maker of TMC crates and LV / HV modules)\n"
          "#           https://www.tesmar.example\n"
          "\n"
          "# THIS GENERATED MATERIAL IS PROVIDED \"AS IS\". THE MAKER AND ITS LICENSORS GIVE\n"
          "# NO WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, INCLUDING BUT NOT LIMITED TO THE\n"
          "# WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND\n"
          "# NON-INFRINGEMENT. IN NO EVENT SHALL THE MAKER OR ITS LICENSORS BE LIABLE FOR\n"
          "# ANY CLAIM, DAMAGES OR OTHER LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT\n"
          "# OR OTHERWISE, ARISING FROM, OUT OF OR IN CONNECTION WITH THE GENERATED\n"
          "# MATERIAL OR ITS USE IN AN EPICS IOC OR ANY OTHER SYSTEM.\n"
          "\n";
}

void cRecordWriter::addFieldCalcBitOfA(std::ostream& os, unsigned bit) const
{
    writeCalc(os, "(A&(0x", uint64_t{1} << bit, bit, ")");
}

void cRecordWriter::addFieldCalcBitOfAInverse(std::ostream& os, unsigned bit) const
{
    writeCalc(os, "(!(A&(0x", uint64_t{1} << bit, bit, "))");
}

void cRecordWriter::addFieldCalc2BitOfA(std::ostream& os, unsigned shift) const
{
    writeCalc(os, "(A&(0x", uint64_t{3} << shift, shift, ")");
}

void cRecordWriter::generateBitDecoding(std::ostream& os, const std::string& root,
                                        const std::string& item,
                                        const std::vector<std::string>& names) const
{
    const std::string source = root + item;
    const std::string prefix = source + separator;
    forEachChained(names, [&](size_t index, const std::string* next) {
        const cDecodedName decoded = decodeName(names[index]);
        calcHead(os, prefix + decoded.name);
        const auto bit = static_cast<unsigned>(index);
        if (decoded.flagInverted)
            addFieldCalcBitOfAInverse(os, bit);
        else if (decoded.flagTwoBit)
            addFieldCalc2BitOfA(os, bit);
        else
            addFieldCalcBitOfA(os, bit);
        field(os, "INPA", source);
        if (next != nullptr)
            field(os, "FLNK", prefix + decodeName(*next).name);
        os << "}\n";
    });
}

void cRecordWriter::generate2BitDecoding(std::ostream& os, const std::string& root,
                                         const std::string& item,
                                         const std::vector<std::string>& names) const
{
    const std::string source = root + item;
    const std::string prefix = source + separator;
    forEachChained(names, [&](size_t index, const std::string* next) {
        calcHead(os, prefix + names[index]);
        addFieldCalc2BitOfA(os, static_cast<unsigned>(2 * index));
        field(os, "INPA", source);
        if (next != nullptr)
            field(os, "FLNK", prefix + *next);
        os << "}\n";
    });
}

void cRecordWriter::generateEnumDecoding(std::ostream& os, const std::string& root,
                                         const std::string& item,
                                         const std::map<unsigned, std::string>& values) const
{
    const std::string source = root + item;
    const std::string prefix = source + separator;
    for (auto entry = values.begin(); entry != values.end(); ++entry) {
        calcHead(os, prefix + entry->second);
        os << "    field(CALC, \"(A==" << std::dec << entry->first << ")\")\n";
        field(os, "INPA", source);
        const auto next = std::next(entry);
        if (next != values.end())
            field(os, "FLNK", prefix + next->second);
        os << "}\n";
    }
}

// ---- crate and modules ---------------------------------------------------------------------

bool cRecordWriter::createCratePv(std::ostream& os, const std::string& root,
                                  const std::string& host, const std::string& community,
                                  unsigned auxiliaryPairs) const
{
    const cLinks links(*this, host, community);
    const cOptions& o = options;
    os << "\n#\n# PV definitions for crate " << root << "\n#\n";
    if (o.flagCrateConfiguration) {
        cSnmpRecord descr{"stringin", scan2, "SNMPv2-MIB::sysDescr", "0", kindString};
        descr.flagWienerPrefix = false;
        links.record(os, root, "SysDescr", descr);
        links.record(os, root, "PsSerialNumber",
                     {"stringin", scan2, "psSerialNumber", "0", kindString});
    }
    links.record(os, root, "SysMainSwitch", {"longin", scan1, "sysMainSwitch", "0", kindSwitch});
    links.record(os, root, "SysMainSwitch",
                 {"longout", nullptr, "sysMainSwitch", "0", kindSwitch, nullptr, limits01});
    if (o.flagCrateConfiguration) {
        links.record(os, root, "FanNominalSpeed",
                     {"longin",
                      scan2,
                      "fanNominalSpeed",
                      "0",
                      kindInteger,
                      "RPM",
                      {{"LOPR", "0"}, {"HOPR", "10000"}}});
        links.record(os, root, "FanNominalSpeed",
                     {"longout",
                      nullptr,
                      "fanNominalSpeed",
                      "0",
                      kindIntegerI,
                      "RPM",
                      {{"LOPR", "0"}, {"HOPR", "10000"}, {"DRVL", "0"}, {"DRVH", "10000"}}});
    }
    const std::string statusItem = ":" + readPrefix + "SysStatus";
    links.record(
        os, root, "SysStatus",
        {"longin",
         scan1,
         "sysStatus",
         "0",
         kindBits,
         nullptr,
         {},
         o.flagDecode ? root + statusItem + separator + firstEntry(sysStatusBits) : std::string()});
    links.record(os, root, "SysHardwareReset",
                 {"longout", nullptr, "sysHardwareReset", "0", kindIntegerI, nullptr, limits01});
    links.record(os, root, "OutputNumber", {"longin", scan2, "outputNumber", "0", kindInteger});
    links.record(os, root, "GroupsNumber", {"longin", scan2, "groupsNumber", "0", kindInteger});
    links.record(os, root, "ModuleNumber", {"longin", scan2, "moduleNumber", "0", kindInteger});
    if (o.flagCrateConfiguration)
        links.record(os, root, "PsOperatingTime",
                     {"longin", scan1, "psOperatingTime", "0", kindInteger, "s"});
    if (o.flagMeasurements) {
        links.record(os, root, "AuxiliaryNumber",
                     {"longin", scan2, "psAuxiliaryNumber", "0", kindInteger});
        for (unsigned i = 1; i <= auxiliaryPairs; ++i) {
            const std::string n = std::to_string(i);
            links.record(os, root, "AuxiliaryMeasurementVoltage" + n,
                         {"ai", scan1, "psAuxiliaryMeasurementVoltage", n, kindFloat, "V"});
            links.record(os, root, "AuxiliaryMeasurementCurrent" + n,
                         {"ai", scan1, "psAuxiliaryMeasurementCurrent", n, kindFloat, "A"});
        }
    }
    if (o.flagDecode) {
        os << "# decoding of SysStatus flags\n";
        generateBitDecoding(os, root, statusItem, sysStatusBits);
    }
    if (o.flagGroupActions) {
        for (const char* group : {"0", "64", "128"})
            links.record(os, root, std::string("GroupsSwitch") + group,
                         {"longout", nullptr, "groupsSwitch", group, kindIntegerI});
    }
    return true;
}

bool cRecordWriter::createModulePv(std::ostream& os, const std::string& index,
                                   const std::string& root, bool highVoltage,
                                   const std::string& host, const std::string& community) const
{
    const cLinks links(*this, host, community);
    const cOptions& o = options;
    os << "\n#\n# PV definitions for " << (highVoltage ? "HV" : "LV") << " module " << root
       << "\n#\n";
    links.record(os, root, "Description",
                 {"stringin", scan2, "moduleDescription", index, kindString});
    if (o.flagModuleConfiguration) {
        links.record(os, root, "Index", {"longin", scan1, "moduleIndex", index, kindInteger});
        if (highVoltage) {
            links.record(os, root, "HardwareLimitVoltage",
                         {"ai", scan1, "moduleHardwareLimitVoltage", index, kindFloat, "%"});
            links.record(os, root, "HardwareLimitCurrent",
                         {"ai", scan1, "moduleHardwareLimitCurrent", index, kindFloat, "%"});
            for (const char* item : {"RampSpeedVoltage", "RampSpeedCurrent"}) {
                const std::string object = std::string("module") + item;
                links.record(os, root, item, {"ai", scan1, object, index, kindFloat, "%"});
                links.record(os, root, item, {"ao", nullptr, object, index, kindFloat, "%"});
            }
        }
    }
    if (!highVoltage)
        return true;
    const std::string statusItem = ":" + readPrefix + "Status";
    const std::string eventItem = ":" + readPrefix + "EventStatus";
    links.record(os, root, "Status",
                 {"longin",
                  scan1,
                  "moduleStatus",
                  index,
                  kindBits,
                  nullptr,
                  {},
                  o.flagDecode ? root + statusItem + separator + firstEntry(moduleStatusBits)
                               : std::string()});
    links.record(os, root, "EventStatus",
                 {"longin",
                  scan1,
                  "moduleEventStatus",
                  index,
                  kindBits,
                  nullptr,
                  {},
                  o.flagDecode ? root + eventItem + separator + firstEntry(moduleEventStatusBits)
                               : std::string()});
    links.record(os, root, "DoClear",
                 {"longout", nullptr, "moduleDoClear", index, kindIntegerI, nullptr, limits01});
    if (o.flagMeasurements) {
        for (const char* n : {"0", "1"})
            links.record(os, root, std::string("AuxiliaryMeasurementVoltage") + n,
                         {"ai", scan1, std::string("moduleAuxiliaryMeasurementVoltage") + n, index,
                          kindFloat, "V"});
    }
    if (o.flagDecode) {
        os << "# decoding of Status flags\n";
        generateBitDecoding(os, root, statusItem, moduleStatusBits);
        os << "# decoding of EventStatus flags\n";
        generateBitDecoding(os, root, eventItem, moduleEventStatusBits);
    }
    return true;
}

bool cRecordWriter::createModulePv(std::ostream& os, unsigned number, const std::string& root,
                                   bool highVoltage, const std::string& host,
                                   const std::string& community) const
{
    return createModulePv(os, std::to_string(number), root, highVoltage, host, community);
}

// ---- channels --------------------------------------------------------------------------------

bool cRecordWriter::createChannelPv(std::ostream& os, const std::string& /*channelIndex*/,
                                    const std::string& s, const std::string& root, bool hv,
                                    const std::string& host, const std::string& community) const
{
    const cLinks links(*this, host, community);
    const cOptions& o = options;
    const bool lv = !hv;
    os << "\n#\n# PV definitions for " << (hv ? "HV" : "LV") << " channel " << root << "\n#\n";
    // A read record and its set record right after it, both with the unit.
    auto readAndSet = [&](const char* item, const char* object, const char* egu) {
        links.record(os, root, item, {"ai", scan1, object, s, kindFloat, egu});
        links.record(os, root, item, {"ao", nullptr, object, s, kindFloat, egu});
    };
    const std::string statusItem = ":" + readPrefix + "Status";
    const std::string switchItem = ":" + readPrefix + "Switch";
    const std::string supervisionItem = ":" + readPrefix + "SupervisionBehavior";
    const std::string userItem = ":" + readPrefix + "UserConfig";
    const std::vector<std::string>& statusBits = hv ? hvChannelStatusBits : lvChannelStatusBits;
    const std::map<unsigned, std::string>& switchValues = hv ? hvSwitchValues : lvSwitchValues;
    const std::vector<std::string>& supervision = hv ? hvSupervisionFields : lvSupervisionFields;
    if (o.flagChannelConfiguration) {
        links.record(os, root, "Index", {"longin", scan1, "outputIndex", s, kindInteger});
        links.record(os, root, "Name", {"stringin", scan2, "outputName", s, kindString});
        if (lv) {
            links.record(os, root, "Group", {"longin", scan2, "outputGroup", s, kindIntegerI});
            links.record(os, root, "Group", {"longout", nullptr, "outputGroup", s, kindIntegerI});
        }
    }
    links.record(
        os, root, "Status",
        {"longin",
         scan1,
         "outputStatus",
         s,
         kindBits,
         nullptr,
         {},
         o.flagDecode ? root + statusItem + separator + firstEntry(statusBits) : std::string()});
    if (o.flagChannelMeasurements) {
        if (hv) {
            links.record(os, root, "MeasVoltage",
                         {"ai", scanFast, "outputMeasurementSenseVoltage", s, kindFloat, "V"});
        } else {
            links.record(os, root, "MeasSenseVoltage",
                         {"ai", scanFast, "outputMeasurementSenseVoltage", s, kindFloat, "V"});
            links.record(os, root, "MeasTerminalVoltage",
                         {"ai", scanFast, "outputMeasurementTerminalVoltage", s, kindFloat, "V"});
        }
        links.record(os, root, "MeasCurrent",
                     {"ai", scanFast, "outputMeasurementCurrent", s, kindFloat, "A"});
        links.record(os, root, "MeasTemperature",
                     {"longin", scan1, "outputMeasurementTemperature", s, kindIntegerI, "degC"});
    }
    links.record(os, root, "Switch",
                 {"longin",
                  scan1,
                  "outputSwitch",
                  s,
                  kindSwitch,
                  nullptr,
                  {},
                  o.flagDecode ? root + switchItem + separator + switchValues.begin()->second
                               : std::string()});
    links.record(os, root, "Switch", {"longout", nullptr, "outputSwitch", s, kindSwitch});
    readAndSet("Voltage", "outputVoltage", "V");
    readAndSet("Current", "outputCurrent", "A");
    if (lv && o.flagChannelRates) {
        readAndSet("VoltageRiseRate", "outputVoltageRiseRate", "V/s");
        readAndSet("VoltageFallRate", "outputVoltageFallRate", "V/s");
        readAndSet("CurrentRiseRate", "outputCurrentRiseRate", "A/s");
        readAndSet("CurrentFallRate", "outputCurrentFallRate", "A/s");
    }
    if (o.flagDecode) {
        os << "# decoding of Status flags\n";
        generateBitDecoding(os, root, statusItem, statusBits);
        os << "# decoding of Switch enumerated values\n";
        generateEnumDecoding(os, root, switchItem, switchValues);
    }
    if (o.flagChannelConfiguration) {
        links.record(os, root, "SupervisionBehavior",
                     {"longin",
                      scan1,
                      "outputSupervisionBehavior",
                      s,
                      kindIntegerI,
                      nullptr,
                      {},
                      o.flagDecode ? root + supervisionItem + separator + firstEntry(supervision)
                                   : std::string()});
        links.record(os, root, "SupervisionBehavior",
                     {"longout", nullptr, "outputSupervisionBehavior", s, kindIntegerI});
        if (o.flagDecode) {
            os << "# decoding of SupervisionBehavior flags\n";
            generate2BitDecoding(os, root, supervisionItem, supervision);
        }
        if (hv) {
            links.record(os, root, "TripTimeMaxCurrent",
                         {"longin", scan1, "outputTripTimeMaxCurrent", s, kindIntegerI, "ms"});
            links.record(os, root, "TripTimeMaxCurrent",
                         {"longout", nullptr, "outputTripTimeMaxCurrent", s, kindIntegerI, "ms"});
            links.record(os, root, "NominalVoltage",
                         {"ai", scan1, "outputSupervisionMaxTerminalVoltage", s, kindFloat, "V"});
            links.record(os, root, "NominalCurrent",
                         {"ai", scan1, "outputSupervisionMaxCurrent", s, kindFloat, "A"});
        } else {
            readAndSet("SupervisionMinSenseVoltage", "outputSupervisionMinSenseVoltage", "V");
            readAndSet("SupervisionMaxSenseVoltage", "outputSupervisionMaxSenseVoltage", "V");
            readAndSet("SupervisionMaxTerminalVoltage", "outputSupervisionMaxTerminalVoltage", "V");
            readAndSet("SupervisionMaxCurrent", "outputSupervisionMaxCurrent", "A");
            links.record(os, root, "ConfigMaxSenseVoltage",
                         {"ai", scan2, "outputConfigMaxSenseVoltage", s, kindFloat, "V"});
            links.record(os, root, "ConfigMaxTerminalVoltage",
                         {"ai", scan2, "outputConfigMaxTerminalVoltage", s, kindFloat, "V"});
            links.record(os, root, "ConfigMaxCurrent",
                         {"ai", scan2, "outputConfigMaxCurrent", s, kindFloat, "A"});
            links.record(os, root, "SupervisionMaxPower",
                         {"ai", scan2, "outputSupervisionMaxPower", s, kindFloat, "W"});
        }
    }
    if (lv && o.flagChannelUserConfig) {
        links.record(os, root, "UserConfig",
                     {"longin",
                      scan1,
                      "outputUserConfig",
                      s,
                      kindIntegerI,
                      nullptr,
                      {},
                      o.flagDecode ? root + userItem + separator + firstEntry(lvUserConfigBits)
                                   : std::string()});
        links.record(os, root, "UserConfig",
                     {"longout", nullptr, "outputUserConfig", s, kindIntegerI});
        if (o.flagDecode) {
            os << "# decoding of UserConfig flags\n";
            generateBitDecoding(os, root, userItem, lvUserConfigBits);
        }
    }
    return true;
}

bool cRecordWriter::createChannelPv(std::ostream& os, unsigned position, unsigned snmpIndex,
                                    const std::string& root, bool highVoltage,
                                    const std::string& host, const std::string& community) const
{
    return createChannelPv(os, std::to_string(position), std::to_string(snmpIndex), root,
                           highVoltage, host, community);
}

// ---- output forms --------------------------------------------------------------------------

std::string cRecordWriter::moduleRoot(const std::string& crateName, unsigned moduleNumber)
{
    return crateName + ":mod_" + std::to_string(static_cast<int64_t>(moduleNumber) - 1);
}

std::string cRecordWriter::channelRoot(const std::string& crateName, unsigned moduleNumber,
                                       unsigned position)
{
    return moduleRoot(crateName, moduleNumber) + ":ch_" + std::to_string(position);
}

unsigned cRecordWriter::snmpChannelIndex(unsigned moduleNumber, unsigned position)
{
    return (moduleNumber - 1) * 100 + position + 1;
}

void cRecordWriter::writeSingleFile(std::ostream& os, const cCrateLayout& crate,
                                    const std::string& directory) const
{
    createHeader(os, directory);
    createCratePv(os, crate.crateName, crate.host, crate.community, auxiliaryCount);
    if (!crate.flagHasCrate)
        return;
    for (const cModuleLayout& module : crate.modules)
        createModulePv(os, module.number, moduleRoot(crate.crateName, module.number),
                       module.flagHighVoltage, crate.host, crate.community);
    for (const cModuleLayout& module : crate.modules) {
        for (unsigned c = 0; c < module.channelCount; ++c)
            createChannelPv(os, c, snmpChannelIndex(module.number, c),
                            channelRoot(crate.crateName, module.number, c), module.flagHighVoltage,
                            crate.host, crate.community);
    }
}

void cRecordWriter::writeTemplate(std::ostream& os, unsigned kind,
                                  const std::string& directory) const
{
    const std::string host = "$(TMC_CONTROLLER_IP)";
    const std::string community = "$(SNMP_COMMUNITY)";
    createHeader(os, directory);
    switch (kind) {
    case template_crate:
        createCratePv(os, "$(TMC_CRATE_NAME)", host, community, auxiliaryCount);
        break;
    case template_module_hv:
    case template_module_lv:
        createModulePv(os, "$(SLOT)", "$(MODULE_NAME):", kind == template_module_hv, host,
                       community);
        break;
    case template_channel_hv:
    case template_channel_lv:
        createChannelPv(os, "$(CHANNEL_INDEX)", "$(SNMP_CHANNEL_INDEX)", "$(CHANNEL_NAME)",
                        kind == template_channel_hv, host, community);
        break;
    default:
        break;
    }
}

void cRecordWriter::writeSubstitutionFile(std::ostream& os, const cCrateLayout& crate,
                                          const std::string& directory) const
{
    createHeader(os, directory);
    const std::string head = "    {" + crate.host + "," + crate.community + ",";
    for (unsigned kind = 0; kind < template_count; ++kind) {
        os << "file \"${SNMP_DB_DIR}/" << getTemplateFileName(kind) << "\"\n{\n";
        switch (kind) {
        case template_crate:
            os << "    pattern {TMC_CONTROLLER_IP,SNMP_COMMUNITY,TMC_CRATE_NAME}\n";
            if (crate.flagHasCrate)
                os << head << crate.crateName << "}\n";
            break;
        case template_module_hv:
        case template_module_lv:
            os << "    pattern {TMC_CONTROLLER_IP,SNMP_COMMUNITY,SLOT,MODULE_NAME}\n";
            if (!crate.flagHasCrate)
                break;
            for (const cModuleLayout& module : crate.modules) {
                if (module.flagHighVoltage == (kind == template_module_hv))
                    os << head << module.number << "," << moduleRoot(crate.crateName, module.number)
                       << "}\n";
            }
            break;
        default:
            os << "    pattern "
                  "{TMC_CONTROLLER_IP,SNMP_COMMUNITY,CHANNEL_INDEX,SNMP_CHANNEL_INDEX,CHANNEL_"
                  "NAME}\n";
            if (!crate.flagHasCrate)
                break;
            for (const cModuleLayout& module : crate.modules) {
                if (module.flagHighVoltage != (kind == template_channel_hv))
                    continue;
                for (unsigned c = 0; c < module.channelCount; ++c)
                    os << head << c << "," << snmpChannelIndex(module.number, c) << ","
                       << channelRoot(crate.crateName, module.number, c) << "}\n";
            }
            break;
        }
        os << "}\n\n";
    }
}

}  // namespace plentaCreateDbFileForEpicsDialog
