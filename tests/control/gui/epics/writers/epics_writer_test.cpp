// The EPICS database generator without a display: record texts and decode chains (exact
// cases), the crate, module and channel record sets by option, names and SNMP indices, the
// crate walk, both output forms with their golden files, the checked output (new default
// names, 0600 files, refusals that write nothing) and the independent reader on EPICS
// Base's own calculator and macro library.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/system/execute_wrapper_launcher.h"
#include "control/gui/epics/plenta_epics_output.h"
#include "control/gui/epics/plenta_epics_record_writer.h"
#include "../fake_epics_crate.h"
#include "support/scoped_environment.h"
#include "support/temporary_directory.h"

namespace epics_writer_test
{

namespace
{

namespace epics = plentaCreateDbFileForEpicsDialog;
using epics::cRecordWriter;
using lines = std::vector<std::string>;
using qvtest::cFakeEpicsCrate;

lines splitLines(const std::string& text)
{
    lines result;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        result.push_back(line);
    return result;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool exists(const std::string& path)
{
    struct stat status = {};
    return ::lstat(path.c_str(), &status) == 0;
}

unsigned modeOf(const std::string& path)
{
    struct stat status = {};
    return ::lstat(path.c_str(), &status) == 0 ? (status.st_mode & 07777u) : 0u;
}

epics::cOptions allCleared()
{
    epics::cOptions o;
    o.flagDecode = o.flagCrateConfiguration = o.flagModuleConfiguration = false;
    o.flagChannelConfiguration = o.flagChannelRates = o.flagChannelUserConfig = false;
    o.flagGroupActions = o.flagMeasurements = o.flagChannelMeasurements = false;
    return o;
}

std::vector<std::string> namesOf(const std::string& text)
{
    return epics::listRecordNames(text);
}

// The record block named `name` ("record(...)" to "}"), "" when absent.
std::string block(const std::string& text, const std::string& name)
{
    const size_t start = text.find("\"" + name + "\")\n{");
    if (start == std::string::npos)
        return std::string();
    const size_t begin = text.rfind("record(", start);
    return text.substr(begin, text.find("}\n", start) + 2 - begin);
}

// Runs the independent reader; its output, and ok when it accepted everything.
std::string runChecker(const std::string& arguments, bool& ok)
{
    qv3::cExecuteWrapperLauncher launcher;
    ok = false;
    if (launcher.launch("/usr/bin/python3 " + std::string(QV_EPICS_CHECKER) + " " + arguments) != 0)
        return "could not start the reader";
    launcher.timeoutSeconds = 240;
    ok = launcher.waitForCompletion() == 0 && launcher.output.rfind("OK ", 0) == 0;
    return launcher.output;
}

// Two high-voltage modules (slots 1 and 3) and a low-voltage one (slot 4).
std::vector<cFakeEpicsCrate::cSlot> mixedSlots()
{
    return {{1, true, 2}, {3, true, 2}, {4, false, 3}};
}

// ---- record text and decode chains -----------------------------------------------------------

// The header: 29 lines, line 2 with its last blank, the folder for SNMP_DB_DIR in line 14.
TEST(EpicsRecordText, Header)
{
    cRecordWriter writer;
    std::ostringstream os;
    writer.createHeader(os, "/srv/ioc/db");
    const lines header = splitLines(os.str());
    ASSERT_EQ(header.size(), 29u);
    EXPECT_EQ(header[0], "# ");
    EXPECT_EQ(header[1], "# EPICS data base file for a Tesmar TMC crate with LV / HV modules ");
    EXPECT_EQ(header[13], "#       epicsEnvSet(\"SNMP_DB_DIR\", \"/srv/ioc/db\")");
    EXPECT_EQ(header[17], "#  ");
    EXPECT_EQ(header[28], "");
}

// CALC lines: masks in lower-case hexadecimal, shifts in decimal, the stream decimal again.
TEST(EpicsRecordText, CalcLines)
{
    cRecordWriter writer;
    struct cCase
    {
        int kind;  // 0 bit, 1 inverted bit, 2 two-bit field
        unsigned position;
        const char* calc;
    } cases[] = {
        {0, 0, "(A&(0x1)>>0)"},       {0, 10, "(A&(0x400)>>10)"},  {0, 15, "(A&(0x8000)>>15)"},
        {0, 19, "(A&(0x80000)>>19)"}, {1, 8, "(!(A&(0x100)>>8))"}, {2, 1, "(A&(0x6)>>1)"},
        {2, 2, "(A&(0xc)>>2)"},       {2, 12, "(A&(0x3000)>>12)"},
    };
    for (const cCase& c : cases) {
        std::ostringstream os;
        if (c.kind == 0)
            writer.addFieldCalcBitOfA(os, c.position);
        else if (c.kind == 1)
            writer.addFieldCalcBitOfAInverse(os, c.position);
        else
            writer.addFieldCalc2BitOfA(os, c.position);
        os << 255;
        EXPECT_EQ(os.str(), "    field(CALC, \"" + std::string(c.calc) + "\")\n255") << c.calc;
    }
}

// Decode chains: marks, skipped empty names, links to the next named entry, the last
// without FLNK, and nothing for a list without names.
TEST(EpicsRecordText, DecodeChains)
{
    cRecordWriter writer;
    std::ostringstream bits;
    writer.generateBitDecoding(bits, "C:mod_0:ch_3", ":UserConfig",
                               {"switchOff", "2regulationMode", "", "internalSense"});
    EXPECT_EQ(
        bits.str(),
        "record(calcout, \"C:mod_0:ch_3:UserConfig:switchOff\")\n{\n"
        "    field(SCAN, \"Passive\")\n    field(DOPT, \"Use CALC\")\n"
        "    field(CALC, \"(A&(0x1)>>0)\")\n    field(INPA, \"C:mod_0:ch_3:UserConfig\")\n"
        "    field(FLNK, \"C:mod_0:ch_3:UserConfig:regulationMode\")\n}\n"
        "record(calcout, \"C:mod_0:ch_3:UserConfig:regulationMode\")\n{\n"
        "    field(SCAN, \"Passive\")\n    field(DOPT, \"Use CALC\")\n"
        "    field(CALC, \"(A&(0x6)>>1)\")\n    field(INPA, \"C:mod_0:ch_3:UserConfig\")\n"
        "    field(FLNK, \"C:mod_0:ch_3:UserConfig:internalSense\")\n}\n"
        "record(calcout, \"C:mod_0:ch_3:UserConfig:internalSense\")\n{\n"
        "    field(SCAN, \"Passive\")\n    field(DOPT, \"Use CALC\")\n"
        "    field(CALC, \"(A&(0x8)>>3)\")\n    field(INPA, \"C:mod_0:ch_3:UserConfig\")\n}\n");

    // Inversion wins over the two-bit mark; the marks never reach a name.
    std::ostringstream marks;
    writer.generateBitDecoding(marks, "M", ":Status",
                               {"", "", "", "", "", "", "", "", "!sumError", "!2both"});
    EXPECT_NE(marks.str().find("\"M:Status:sumError\""), std::string::npos);
    EXPECT_NE(marks.str().find("(!(A&(0x100)>>8))"), std::string::npos);
    EXPECT_NE(marks.str().find("    field(FLNK, \"M:Status:both\")"), std::string::npos);
    EXPECT_NE(marks.str().find("(!(A&(0x200)>>9))"), std::string::npos);

    std::ostringstream empty;
    writer.generateBitDecoding(empty, "M", ":Status", {"", "", ""});
    writer.generateBitDecoding(empty, "M", ":Status", {});
    writer.generate2BitDecoding(empty, "M", ":SupervisionBehavior", {"", ""});
    writer.generateEnumDecoding(empty, "M", ":Switch", {});
    EXPECT_EQ(empty.str(), "");

    // The high-voltage supervision fields: two records, 3 and 6.
    std::ostringstream fields;
    writer.generate2BitDecoding(fields, "C", ":SupervisionBehavior",
                                {"", "", "", "trip", "", "", "inhibit"});
    EXPECT_EQ(namesOf(fields.str()),
              (lines{"C:SupervisionBehavior:trip", "C:SupervisionBehavior:inhibit"}));
    EXPECT_NE(block(fields.str(), "C:SupervisionBehavior:trip")
                  .find("(A&(0xc0)>>6)\")\n    field(INPA, \"C:SupervisionBehavior\")\n"
                        "    field(FLNK, \"C:SupervisionBehavior:inhibit\")"),
              std::string::npos);
    const std::string inhibit = block(fields.str(), "C:SupervisionBehavior:inhibit");
    EXPECT_NE(inhibit.find("(A&(0x3000)>>12)"), std::string::npos);
    EXPECT_EQ(inhibit.find("FLNK"), std::string::npos);

    // Values in ascending order, the last "(A==10)" without FLNK.
    std::ostringstream values;
    writer.generateEnumDecoding(
        values, "C", ":Switch",
        {{10, "clearEvents"}, {0, "off"}, {3, "emergency"}, {1, "on"}, {2, "clearEmergency"}});
    EXPECT_EQ(namesOf(values.str()),
              (lines{"C:Switch:off", "C:Switch:on", "C:Switch:clearEmergency", "C:Switch:emergency",
                     "C:Switch:clearEvents"}));
    EXPECT_EQ(block(values.str(), "C:Switch:clearEvents"),
              "record(calcout, \"C:Switch:clearEvents\")\n{\n    field(SCAN, \"Passive\")\n"
              "    field(DOPT, \"Use CALC\")\n    field(CALC, \"(A==10)\")\n"
              "    field(INPA, \"C:Switch\")\n}\n");
}

// ---- crate, module and channel records ------------------------------------------------------

// The SysStatus block of crate "TMC" at 127.0.0.1:16161: FLNK only when decoding.
TEST(EpicsRecords, SysStatusBlock)
{
    for (bool decode : {true, false}) {
        cRecordWriter writer;
        writer.options.flagDecode = decode;
        std::ostringstream os;
        writer.createCratePv(os, "TMC", "127.0.0.1:16161", "public", epics::auxiliaryCount);
        EXPECT_EQ(block(os.str(), "TMC:SysStatus"),
                  std::string("record(longin, \"TMC:SysStatus\")\n{\n"
                              "    field(DTYP, \"Snmp\")\n    field(SCAN, \"1 second\")\n"
                              "    field(INP,  \"@127.0.0.1:16161 public %(W)sysStatus.0 BITS: "
                              "100 irh\")\n") +
                      (decode ? "    field(FLNK, \"TMC:SysStatus:on\")\n" : "") + "}\n");
    }
    cRecordWriter writer;
    std::ostringstream os;
    writer.createCratePv(os, "TMC", "h", "c", epics::auxiliaryCount);
    EXPECT_EQ(block(os.str(), "TMC:SysDescr"),
              "record(stringin, \"TMC:SysDescr\")\n{\n    field(DTYP, \"Snmp\")\n"
              "    field(SCAN, \"2 second\")\n"
              "    field(INP,  \"@h c SNMPv2-MIB::sysDescr.0 STRING: 100\")\n}\n");
    EXPECT_EQ(block(os.str(), "TMC:setFanNominalSpeed"),
              "record(longout, \"TMC:setFanNominalSpeed\")\n{\n    field(DTYP, \"Snmp\")\n"
              "    field(OUT,  \"@h c %(W)fanNominalSpeed.0 INTEGER: 100 i\")\n"
              "    field(EGU,  \"RPM\")\n    field(LOPR, \"0\")\n    field(HOPR, \"10000\")\n"
              "    field(DRVL, \"0\")\n    field(DRVH, \"10000\")\n}\n");
    EXPECT_EQ(block(os.str(), "TMC:setGroupsSwitch64"),
              "record(longout, \"TMC:setGroupsSwitch64\")\n{\n    field(DTYP, \"Snmp\")\n"
              "    field(OUT,  \"@h c %(W)groupsSwitch.64 INTEGER: 100 i\")\n}\n");
}

// Which records each option brings: with every box cleared the crate's seven, a channel's
// rows 5 and 11 to 16 and an LV module's Description; measurements add the eight pairs.
TEST(EpicsRecords, RecordSetsByOption)
{
    cRecordWriter writer;
    writer.options = allCleared();
    std::ostringstream crate;
    writer.createCratePv(crate, "TMC", "h", "c", epics::auxiliaryCount);
    EXPECT_EQ(namesOf(crate.str()),
              (lines{"TMC:SysMainSwitch", "TMC:setSysMainSwitch", "TMC:SysStatus",
                     "TMC:setSysHardwareReset", "TMC:OutputNumber", "TMC:GroupsNumber",
                     "TMC:ModuleNumber"}));
    EXPECT_EQ(crate.str().find("FLNK"), std::string::npos);
    for (bool hv : {true, false}) {
        std::ostringstream channel;
        writer.createChannelPv(channel, 0, 1, "C", hv, "h", "c");
        EXPECT_EQ(namesOf(channel.str()), (lines{"C:Status", "C:Switch", "C:setSwitch", "C:Voltage",
                                                 "C:setVoltage", "C:Current", "C:setCurrent"}))
            << hv;
        EXPECT_EQ(channel.str().find("FLNK"), std::string::npos);
    }
    std::ostringstream lv;
    writer.createModulePv(lv, 2, "TMC:mod_1", false, "h", "c");
    EXPECT_EQ(lv.str(), "\n#\n# PV definitions for LV module TMC:mod_1\n#\n"
                        "record(stringin, \"TMC:mod_1:Description\")\n{\n"
                        "    field(DTYP, \"Snmp\")\n    field(SCAN, \"2 second\")\n"
                        "    field(INP,  \"@h c %(W)moduleDescription.2 STRING: 100\")\n}\n");

    writer.options.flagMeasurements = true;
    std::ostringstream measured;
    writer.createCratePv(measured, "TMC", "h", "c", epics::auxiliaryCount);
    lines auxiliary;
    for (const std::string& name : namesOf(measured.str())) {
        if (name.find("Auxiliary") != std::string::npos)
            auxiliary.push_back(name);
    }
    lines expected{"TMC:AuxiliaryNumber"};
    for (int i = 1; i <= 8; ++i) {
        expected.push_back("TMC:AuxiliaryMeasurementVoltage" + std::to_string(i));
        expected.push_back("TMC:AuxiliaryMeasurementCurrent" + std::to_string(i));
    }
    EXPECT_EQ(auxiliary, expected);
    EXPECT_NE(block(measured.str(), "TMC:AuxiliaryMeasurementCurrent8")
                  .find("%(W)psAuxiliaryMeasurementCurrent.8 Float: 100 Fn"),
              std::string::npos);
}

// The full record sets of every kind, in the order of their tables.
TEST(EpicsRecords, FullRecordSets)
{
    cRecordWriter writer;
    std::ostringstream hv;
    writer.createChannelPv(hv, 0, 1, "C", true, "h", "c");
    lines reads;
    for (const std::string& name : namesOf(hv.str())) {
        if (name.find("C:", 0) == 0 && name.find(':', 2) == std::string::npos)
            reads.push_back(name.substr(2));
    }
    EXPECT_EQ(reads,
              (lines{"Index", "Name", "Status", "MeasVoltage", "MeasCurrent", "MeasTemperature",
                     "Switch", "setSwitch", "Voltage", "setVoltage", "Current", "setCurrent",
                     "SupervisionBehavior", "setSupervisionBehavior", "TripTimeMaxCurrent",
                     "setTripTimeMaxCurrent", "NominalVoltage", "NominalCurrent"}));
    EXPECT_NE(block(hv.str(), "C:SupervisionBehavior").find("FLNK, \"C:SupervisionBehavior:trip\""),
              std::string::npos);
    std::ostringstream lv;
    writer.createChannelPv(lv, 0, 1, "C", false, "h", "c");
    const lines lvNames = namesOf(lv.str());
    lines lvReads;
    for (const std::string& name : lvNames) {
        if (name.find(':', 2) == std::string::npos)
            lvReads.push_back(name.substr(2));
    }
    EXPECT_EQ(lvReads, (lines{"Index",
                              "Name",
                              "Group",
                              "setGroup",
                              "Status",
                              "MeasSenseVoltage",
                              "MeasTerminalVoltage",
                              "MeasCurrent",
                              "MeasTemperature",
                              "Switch",
                              "setSwitch",
                              "Voltage",
                              "setVoltage",
                              "Current",
                              "setCurrent",
                              "VoltageRiseRate",
                              "setVoltageRiseRate",
                              "VoltageFallRate",
                              "setVoltageFallRate",
                              "CurrentRiseRate",
                              "setCurrentRiseRate",
                              "CurrentFallRate",
                              "setCurrentFallRate",
                              "SupervisionBehavior",
                              "setSupervisionBehavior",
                              "SupervisionMinSenseVoltage",
                              "setSupervisionMinSenseVoltage",
                              "SupervisionMaxSenseVoltage",
                              "setSupervisionMaxSenseVoltage",
                              "SupervisionMaxTerminalVoltage",
                              "setSupervisionMaxTerminalVoltage",
                              "SupervisionMaxCurrent",
                              "setSupervisionMaxCurrent",
                              "ConfigMaxSenseVoltage",
                              "ConfigMaxTerminalVoltage",
                              "ConfigMaxCurrent",
                              "SupervisionMaxPower",
                              "UserConfig",
                              "setUserConfig"}));
    // With the chains: 12 status bits, 2 switch values, 7 supervision fields, 4 user bits.
    EXPECT_EQ(lvNames.size(), lvReads.size() + 12 + 2 + 7 + 4);
    EXPECT_NE(block(lv.str(), "C:UserConfig").find("FLNK, \"C:UserConfig:switchOff\""),
              std::string::npos);
    EXPECT_NE(block(lv.str(), "C:setVoltageFallRate").find("EGU,  \"V/s\""), std::string::npos);
    std::ostringstream module;
    writer.createModulePv(module, 3, "TMC:mod_2", true, "h", "c");
    EXPECT_NE(block(module.str(), "TMC:mod_2:Status").find("FLNK, \"TMC:mod_2:Status:adjust\""),
              std::string::npos);
    EXPECT_NE(block(module.str(), "TMC:mod_2:EventStatus")
                  .find("FLNK, \"TMC:mod_2:EventStatus:powerFailure\""),
              std::string::npos);
    EXPECT_NE(block(module.str(), "TMC:mod_2:setRampSpeedCurrent")
                  .find("%(W)moduleRampSpeedCurrent.3 Float: 100 Fn\")\n    field(EGU,  \"%\")"),
              std::string::npos);
}

// Names and indices of the single-file form: slot 3 of "TMC" is TMC:mod_2 reading
// moduleStatus.3, its channel 0 has index 201; channel 5 of module 2 is mod_1:ch_5 with 106.
TEST(EpicsRecords, NamesAndIndices)
{
    cFakeEpicsCrate fake({{3, true, 1}, {2, false, 6}});
    const epics::cCrateLayout layout = epics::readCrateLayout(&fake, false, "");
    cRecordWriter writer;
    std::ostringstream os;
    writer.writeSingleFile(os, layout, "/d");
    const std::string text = os.str();
    EXPECT_NE(block(text, "TMC:mod_2:Status").find("%(W)moduleStatus.3 BITS"), std::string::npos);
    EXPECT_NE(block(text, "TMC:mod_2:ch_0:Voltage").find("%(W)outputVoltage.201 Float"),
              std::string::npos);
    EXPECT_NE(block(text, "TMC:mod_1:ch_5:setCurrent").find("%(W)outputCurrent.106 Float"),
              std::string::npos);
    // All modules come before all channels.
    EXPECT_LT(text.find("PV definitions for LV module TMC:mod_1"),
              text.find("PV definitions for HV channel TMC:mod_2:ch_0"));
    std::ostringstream sub;
    writer.writeSubstitutionFile(sub, layout, "/d");
    const std::string s = sub.str();
    EXPECT_NE(s.find("    {127.0.0.1:16161,public,3,TMC:mod_2}\n"), std::string::npos);
    EXPECT_NE(s.find("    {127.0.0.1:16161,public,0,201,TMC:mod_2:ch_0}\n"), std::string::npos);
    EXPECT_NE(s.find("    {127.0.0.1:16161,public,5,106,TMC:mod_1:ch_5}\n"), std::string::npos);
    EXPECT_EQ(cRecordWriter::snmpChannelIndex(2, 5), 106u);
}

// ---- the crate walk and the link texts ---------------------------------------------------------

TEST(EpicsCrate, WalkAndLinkTexts)
{
    cFakeEpicsCrate fake({{5, true, 2}, {-1, false, 3}, {1, true, 0}}, "Crate A");
    const epics::cCrateLayout layout = epics::readCrateLayout(&fake, true, "   ");
    ASSERT_EQ(layout.modules.size(), 3u);
    EXPECT_EQ(layout.modules[0].number, 5u);
    EXPECT_TRUE(layout.modules[0].flagHighVoltage);
    EXPECT_EQ(layout.modules[0].channelCount, 2u);
    EXPECT_EQ(layout.modules[1].number, 2u);  // no slot number: the position plus one
    EXPECT_FALSE(layout.modules[1].flagHighVoltage);
    EXPECT_EQ(layout.modules[1].channelCount, 3u);
    EXPECT_EQ(layout.modules[2].channelCount, 0u);
    EXPECT_EQ(layout.crateName, "CrateA");
    EXPECT_EQ(layout.host, "127.0.0.1:16161");  // a blank edit falls back to the crate
    EXPECT_EQ(layout.community, "public");
    // The tree options: flags 0 to 16 but 2 and 10.
    ASSERT_FALSE(fake.askedOptions.empty());
    const qv3::cDataTreeOptions& o = fake.askedOptions.front();
    const bool flags[20] = {o.flagGroupChannels,
                            o.flagOption1,
                            o.flagGroupModules,
                            o.flagShowChannels,
                            o.flagOption4,
                            o.flagShowModules,
                            o.flagOption6,
                            o.flagExpandChannels,
                            o.flagOption8,
                            o.flagExpandModules,
                            o.flagShowCrateInformation,
                            o.flagShowChannelValues,
                            o.flagShowChannelFlags,
                            o.flagShowModuleChannels,
                            o.flagShowReservedBits,
                            o.flagShowNames,
                            o.flagShowStatus,
                            o.flagShowStatusWords,
                            o.flagOption18,
                            o.flagShowMonitoring};
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(flags[i], i <= 16 && i != 2 && i != 10) << i;

    EXPECT_EQ(epics::getIpString(&fake, true, "  10.0.0.5  "), "10.0.0.5");
    fake.address = " 10.1.2.3 : 161 ";
    EXPECT_EQ(epics::getIpString(&fake, true, ""), "10.1.2.3:161");
    EXPECT_EQ(epics::getIpString(&fake, false, "10.0.0.5"), "10.1.2.3:161");
    fake.address.clear();
    EXPECT_EQ(epics::getIpString(&fake, false, ""), "$(HOST)");
    EXPECT_EQ(epics::getIpString(nullptr, false, ""), "$(HOST)");
    fake.community = "";
    EXPECT_EQ(epics::getSnmpCommunity(&fake), "tolb");  // the default community setting
    EXPECT_EQ(epics::getSnmpCommunity(nullptr), "tolb");

    // Names: only letters, digits, "_", "-" and ":"; a crate named by its connection is TMC.
    for (const auto& [name, cleaned] : std::vector<std::pair<std::string, std::string>>{
             {"TESMAR TMC - 4688040", "TESMARTMC-4688040"},
             {"lab/crate.1 \"x\" $(A)", "labcrate1xA"},
             {"", "TMC"},
             {"...", "TMC"}}) {
        fake.name = name;
        EXPECT_EQ(epics::getCrateName(&fake), cleaned) << name;
    }
    EXPECT_EQ(epics::getCrateName(nullptr), "TMC");

    cFakeEpicsCrate empty({});
    EXPECT_TRUE(epics::readCrateModules(empty).empty());
}

// ---- output forms ------------------------------------------------------------------------------

class EpicsOutput : public ::testing::Test
{
protected:
    void SetUp() override { epics::setTemporaryFolder(dir.path()); }
    void TearDown() override { epics::setTemporaryFolder(std::string()); }

    qvtest::cTemporaryDirectory dir;
};

// Golden files of a crate with a high- and a low-voltage module of two channels each: the
// single file (module records with one colon) and the folder (two colons in the module
// templates, as the generator's description gives them). QV_UPDATE_GOLDEN=1 rewrites them.
TEST_F(EpicsOutput, GoldenFiles)
{
    cFakeEpicsCrate fake({{1, true, 2}, {3, false, 2}});
    const epics::cCrateLayout layout = epics::readCrateLayout(&fake, false, "");
    cRecordWriter writer;
    const std::string golden = std::string(QV_TEST_DATA_DIR) + "/epics/";
    const bool update = std::getenv("QV_UPDATE_GOLDEN") != nullptr;
    std::ostringstream os;
    writer.writeSingleFile(os, layout, "/ioc/db");
    std::vector<std::pair<std::string, std::string>> files = {{"single.db", os.str()}};
    for (unsigned k = 0; k < epics::template_count; ++k) {
        std::ostringstream t;
        writer.writeTemplate(t, k, "/ioc/db");
        files.emplace_back(std::string("folder/") + epics::getTemplateFileName(k), t.str());
    }
    std::ostringstream sub;
    writer.writeSubstitutionFile(sub, layout, "/ioc/db");
    files.emplace_back("folder/snmp.sub", sub.str());
    for (const auto& [name, text] : files) {
        if (update) {
            std::ofstream(golden + name, std::ios::binary) << text;
            continue;
        }
        EXPECT_EQ(text, readFile(golden + name)) << name;
    }
    EXPECT_NE(files[2].second.find("record(stringin, \"$(MODULE_NAME)::Description\")"),
              std::string::npos);
    EXPECT_NE(files[0].second.find("record(stringin, \"TMC:mod_0:Description\")"),
              std::string::npos);
}

// Both forms through the checked output, each read back by the independent reader, with
// every option set and with every option cleared.
TEST_F(EpicsOutput, IndependentReader)
{
    cFakeEpicsCrate fake(mixedSlots(), "TESMAR TMC");
    const epics::cCrateLayout layout = epics::readCrateLayout(&fake, false, "");
    for (bool everything : {true, false}) {
        cRecordWriter writer;
        if (!everything)
            writer.options = allCleared();
        const std::string folder = dir / (everything ? "all" : "none");
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        const epics::cWriteResult single =
            epics::writeSingleFileForm(writer, layout, folder + "/tmc.db", std::string());
        ASSERT_TRUE(single.flagSuccess) << single.message;
        EXPECT_EQ(single.message, "Wrote the EPICS database " + folder + "/tmc.db.");
        const epics::cWriteResult many =
            epics::writeFolderForm(writer, layout, folder + "/templates", std::string());
        ASSERT_TRUE(many.flagSuccess) << many.message;
        bool ok = false;
        const std::string out = runChecker("--single " + folder + "/tmc.db --folder " + folder +
                                               "/templates" + (everything ? "" : " --no-decode"),
                                           ok);
        EXPECT_TRUE(ok) << out;
    }
}

// The reader itself finds faults: a CALC in C precedence, a broken FLNK, a long name.
TEST_F(EpicsOutput, IndependentReaderFindsFaults)
{
    cFakeEpicsCrate fake({{1, true, 1}});
    cRecordWriter writer;
    std::ostringstream os;
    writer.writeSingleFile(os, epics::readCrateLayout(&fake, false, ""), dir.path());
    const std::string good = os.str();
    struct cSpoil
    {
        std::string from, to, fault;
    } spoils[] = {
        {"(!(A&(0x100)>>8))", "(!(A&(0x100>>8)))", "CALC"},
        {"    field(FLNK, \"TMC:mod_0:Status:liveInsertion\")", "    field(FLNK, \"TMC:x\")",
         "no record"},
        {"\"TMC:mod_0:ch_0:setSupervisionBehavior\"",
         "\"TMC:mod_0:ch_0:setSupervisionBehaviorXXXXXXXXXXXXXXXXXXXXXXXXXXX\"", "bad record name"},
        {"    field(INP,  \"@127", "    field(INP, \"@127", "blanks after the comma"},
    };
    for (const cSpoil& spoil : spoils) {
        std::string text = good;
        const size_t at = text.find(spoil.from);
        ASSERT_NE(at, std::string::npos) << spoil.from;
        text.replace(at, spoil.from.size(), spoil.to);
        const std::string path = dir / "spoiled.db";
        std::ofstream(path, std::ios::binary) << text;
        bool ok = true;
        const std::string out = runChecker("--single " + path, ok);
        EXPECT_FALSE(ok) << spoil.fault;
        EXPECT_NE(out.find(spoil.fault), std::string::npos) << out;
    }
}

// The folder form writes its six files in order, 0600; without a crate the sections hold
// pattern lines only; a file that fails stops it and those after it.
TEST_F(EpicsOutput, FolderForm)
{
    cRecordWriter writer;
    const epics::cCrateLayout none = epics::readCrateLayout(nullptr, true, "");
    const std::string folder = dir / "made/below";
    const epics::cWriteResult result = epics::writeFolderForm(writer, none, folder, std::string());
    ASSERT_TRUE(result.flagSuccess) << result.message;
    for (const char* name :
         {"crate.db", "module_hv.db", "module_lv.db", "channel_hv.db", "channel_lv.db", "snmp.sub"})
        EXPECT_EQ(modeOf(folder + "/" + name), 0600u) << name;
    const std::string sub = readFile(folder + "/snmp.sub");
    EXPECT_EQ(sub.find("    {"), std::string::npos);
    EXPECT_NE(sub.find("file \"${SNMP_DB_DIR}/channel_lv.db\"\n{\n    pattern "
                       "{TMC_CONTROLLER_IP,SNMP_COMMUNITY,CHANNEL_INDEX,SNMP_CHANNEL_INDEX,"
                       "CHANNEL_NAME}\n}\n\n"),
              std::string::npos);
    EXPECT_EQ(splitLines(sub)[13], "#       epicsEnvSet(\"SNMP_DB_DIR\", \"" + folder + "\")");
    bool ok = false;
    const std::string out = runChecker("--folder " + folder, ok);
    EXPECT_TRUE(ok) << out;

    // module_lv.db cannot be written: crate.db and module_hv.db are, the rest are not.
    const std::string blocked = dir / "blocked";
    ASSERT_EQ(::mkdir(blocked.c_str(), 0700), 0);
    ASSERT_EQ(::mkdir((blocked + "/module_lv.db").c_str(), 0700), 0);
    const epics::cWriteResult stopped =
        epics::writeFolderForm(writer, none, blocked, std::string());
    EXPECT_FALSE(stopped.flagSuccess);
    EXPECT_EQ(stopped.message, "Could not write " + blocked + "/module_lv.db.");
    EXPECT_TRUE(exists(blocked + "/crate.db"));
    EXPECT_TRUE(exists(blocked + "/module_hv.db"));
    EXPECT_FALSE(exists(blocked + "/channel_hv.db"));
    EXPECT_FALSE(exists(blocked + "/snmp.sub"));

    // A folder below a file cannot be made.
    const std::string file = dir / "plain";
    std::ofstream(file) << "x";
    const epics::cWriteResult refused =
        epics::writeFolderForm(writer, none, file + "/sub", std::string());
    EXPECT_FALSE(refused.flagSuccess);
    EXPECT_EQ(refused.message, "Could not write " + file + "/sub.");
}

// Default names: new files and folders under the first free name, a name taken meanwhile
// (a planted link included) skipped, never followed; files 0600, the folder 0700.
TEST_F(EpicsOutput, DefaultNamesAreCreatedNew)
{
    cRecordWriter writer;
    cFakeEpicsCrate fake({{1, true, 1}});
    const epics::cCrateLayout layout = epics::readCrateLayout(&fake, false, "");
    const std::string base = epics::getDefaultFileBase();
    EXPECT_EQ(base, dir / "qv_snmp_epics.db");
    EXPECT_EQ(epics::makeUniquePath(base), base);
    std::ofstream(base) << "taken";
    EXPECT_EQ(epics::makeUniquePath(base), dir / "qv_snmp_epics_1.db");
    std::ofstream(dir / "qv_snmp_epics_1.db") << "taken";
    const std::string second = epics::makeUniquePath(base);
    EXPECT_EQ(second, dir / "qv_snmp_epics_2.db");

    // A link planted at the chosen name after it was chosen: the next free name is used
    // and the link's target stays untouched.
    const std::string target = dir / "target";
    ASSERT_EQ(::symlink(target.c_str(), second.c_str()), 0);
    const epics::cWriteResult result = epics::writeSingleFileForm(writer, layout, second, base);
    ASSERT_TRUE(result.flagSuccess) << result.message;
    EXPECT_EQ(result.path, dir / "qv_snmp_epics_3.db");
    EXPECT_FALSE(exists(target));
    EXPECT_EQ(modeOf(result.path), 0600u);
    EXPECT_EQ(readFile(base), "taken");

    const std::string folderBase = epics::getDefaultFolderBase();
    ASSERT_EQ(::symlink(target.c_str(), folderBase.c_str()), 0);
    const epics::cWriteResult folder =
        epics::writeFolderForm(writer, layout, folderBase, folderBase);
    ASSERT_TRUE(folder.flagSuccess) << folder.message;
    EXPECT_EQ(folder.path, dir / "qv_snmp_epics_1");
    EXPECT_EQ(modeOf(folder.path), 0700u);
    EXPECT_FALSE(exists(target));
    // The headers name the folder written.
    EXPECT_NE(readFile(folder.path + "/crate.db").find("\"SNMP_DB_DIR\", \"" + folder.path + "\""),
              std::string::npos);
}

// Output that cannot be written is reported, never as a success; an existing file chosen
// by the user is replaced and narrowed to 0600.
TEST_F(EpicsOutput, FailuresAreReported)
{
    cRecordWriter writer;
    cFakeEpicsCrate fake({{1, false, 1}});
    const epics::cCrateLayout layout = epics::readCrateLayout(&fake, false, "");
    for (const std::string& path : {dir / "missing/x.db", std::string("/dev/full")}) {
        const epics::cWriteResult result =
            epics::writeSingleFileForm(writer, layout, path, std::string());
        EXPECT_FALSE(result.flagSuccess) << path;
        EXPECT_EQ(result.message, "Could not write " + path + ".");
    }
    const std::string existing = dir / "existing.db";
    std::ofstream(existing) << std::string(100000, 'x');
    ASSERT_EQ(::chmod(existing.c_str(), 0644), 0);
    const epics::cWriteResult replaced =
        epics::writeSingleFileForm(writer, layout, existing, std::string());
    ASSERT_TRUE(replaced.flagSuccess);
    EXPECT_EQ(modeOf(existing), 0600u);
    EXPECT_EQ(readFile(existing).rfind("# \n# EPICS data base file", 0), 0u);
    EXPECT_EQ(readFile(existing).find('x' + std::string(10, 'x')), std::string::npos);
}

// Refusals write nothing: a record name over 60 characters (the emulated crate's name gives
// 61), a host or community that would break a link.
TEST_F(EpicsOutput, RefusalsWriteNothing)
{
    cRecordWriter writer;
    cFakeEpicsCrate fake({{1, true, 8}, {2, false, 8}}, "TESMAR TMC - 4688040");
    epics::cCrateLayout layout = epics::readCrateLayout(&fake, false, "");
    const std::string expected =
        "Nothing was written: the record name "
        "TESMARTMC-4688040:mod_1:ch_0:setSupervisionMaxTerminalVoltage has 61 characters, more "
        "than the 60 EPICS allows.";
    const epics::cWriteResult single =
        epics::writeSingleFileForm(writer, layout, dir / "long.db", std::string());
    EXPECT_FALSE(single.flagSuccess);
    EXPECT_EQ(single.message, expected);
    EXPECT_FALSE(exists(dir / "long.db"));
    const epics::cWriteResult many =
        epics::writeFolderForm(writer, layout, dir / "long", std::string());
    EXPECT_FALSE(many.flagSuccess);
    EXPECT_EQ(many.message, expected);
    EXPECT_FALSE(exists(dir / "long"));
    // Without the LV channel configuration the names fit.
    writer.options.flagChannelConfiguration = false;
    EXPECT_TRUE(epics::writeSingleFileForm(writer, layout, dir / "fits.db", "").flagSuccess);

    layout.host = "10.0.0.1,x";
    const epics::cWriteResult host =
        epics::writeSingleFileForm(writer, layout, dir / "host.db", std::string());
    EXPECT_FALSE(host.flagSuccess);
    EXPECT_EQ(host.message.rfind("Nothing was written: the TMC IP address", 0), 0u);
    layout.host = "10.0.0.1";
    layout.community = "se\"cret";
    const epics::cWriteResult community =
        epics::writeFolderForm(writer, layout, dir / "community", std::string());
    EXPECT_FALSE(community.flagSuccess);
    EXPECT_EQ(community.message.find("se\"cret"), std::string::npos);
    EXPECT_FALSE(exists(dir / "host.db"));
    EXPECT_FALSE(exists(dir / "community"));
}

}  // namespace

}  // namespace epics_writer_test
