// plentaCreateDbFileForEpicsDialog::cRecordWriter: the text of the EPICS database files of
// one SNMP crate (header, records of the crate, its modules and channels, decode chains,
// single file, templates and substitution file); plain std::ostream code, no GTK.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace plentaCreateDbFileForEpicsDialog
{

// The option check boxes of the generator dialog; all set by default.
struct cOptions
{
    bool flagDecode = true;                // "Decode status and control flags."
    bool flagCrateConfiguration = true;    // "Add crate configuration."
    bool flagModuleConfiguration = true;   // "Add module configuration."
    bool flagChannelConfiguration = true;  // "Add channel configuration."
    bool flagChannelRates = true;          // "Add channel rise/fall rates."
    bool flagChannelUserConfig = true;     // "Add channel user config."
    bool flagGroupActions = true;          // "Add group actions."
    bool flagMeasurements = true;          // "Add crate and module measurements."
    bool flagChannelMeasurements = true;   // "Add channel measurements."
};

// One module of the crate as the generator sees it.
struct cModuleLayout
{
    unsigned number = 1;  // slot number the crate reports (first slot 1)
    bool flagHighVoltage = false;
    unsigned channelCount = 0;
};

// What the output forms need of the crate: link texts, the cleaned crate name and the
// modules in the crate's order. flagHasCrate false: no SNMP crate was found (the templates
// are still written, the substitution file holds pattern lines only).
struct cCrateLayout
{
    bool flagHasCrate = false;
    std::string host;
    std::string community;
    std::string crateName = "TMC";
    std::vector<cModuleLayout> modules;
};

// The five templates of the folder form, in the order they are written.
enum template_type : unsigned
{
    template_crate = 0,
    template_module_hv = 1,
    template_module_lv = 2,
    template_channel_hv = 3,
    template_channel_lv = 4,
    template_count = 5,
};
// "crate.db", "module_hv.db", "module_lv.db", "channel_hv.db", "channel_lv.db"; "" beyond.
const char* getTemplateFileName(unsigned kind);
// The substitution file's name, "snmp.sub".
const char* getSubstitutionFileName();

// Number of auxiliary measurement pairs of a crate.
constexpr unsigned auxiliaryCount = 8;

// Writes records and files; reports nothing and checks no stream state. The separator and
// prefixes are set by the dialog before each run. Any thread, one run at a time.
class cRecordWriter
{
public:
    // ---- record text and decode chains -------------------------------------------------
    // The comment header of every generated file; directory: the folder named for the
    // IOC's SNMP_DB_DIR.
    void createHeader(std::ostream& os, const std::string& directory) const;
    // CALC lines: "(A&(0x<2^k>)>><k>)", "(!(A&(0x<2^k>)>><k>))", "(A&(0x<3*2^s>)>><s>)".
    void addFieldCalcBitOfA(std::ostream& os, unsigned bit) const;
    void addFieldCalcBitOfAInverse(std::ostream& os, unsigned bit) const;
    void addFieldCalc2BitOfA(std::ostream& os, unsigned shift) const;
    // Decode chains of the source record root + item: one calcout record per named entry,
    // each linked to the next, the last without FLNK. One-bit names may carry "!"
    // (inverted) and then "2" (two-bit field at this bit).
    void generateBitDecoding(std::ostream& os, const std::string& root, const std::string& item,
                             const std::vector<std::string>& names) const;
    void generate2BitDecoding(std::ostream& os, const std::string& root, const std::string& item,
                              const std::vector<std::string>& names) const;
    void generateEnumDecoding(std::ostream& os, const std::string& root, const std::string& item,
                              const std::map<unsigned, std::string>& values) const;
    const std::string& bitSeparator() const { return separator; }

    // ---- crate, module and channel records (each returns true) -------------------------
    bool createCratePv(std::ostream& os, const std::string& root, const std::string& host,
                       const std::string& community, unsigned auxiliaryPairs) const;
    bool createModulePv(std::ostream& os, const std::string& index, const std::string& root,
                        bool highVoltage, const std::string& host,
                        const std::string& community) const;
    bool createModulePv(std::ostream& os, unsigned number, const std::string& root,
                        bool highVoltage, const std::string& host,
                        const std::string& community) const;
    bool createChannelPv(std::ostream& os, const std::string& channelIndex,
                         const std::string& snmpIndex, const std::string& root, bool highVoltage,
                         const std::string& host, const std::string& community) const;
    bool createChannelPv(std::ostream& os, unsigned position, unsigned snmpIndex,
                         const std::string& root, bool highVoltage, const std::string& host,
                         const std::string& community) const;

    // ---- output forms ------------------------------------------------------------------
    // The single file: header, crate, all modules, then all channels of every module.
    void writeSingleFile(std::ostream& os, const cCrateLayout& crate,
                         const std::string& directory) const;
    // One template of the folder form (header included).
    void writeTemplate(std::ostream& os, unsigned kind, const std::string& directory) const;
    // "snmp.sub": header and the five sections; value lines only with a crate.
    void writeSubstitutionFile(std::ostream& os, const cCrateLayout& crate,
                               const std::string& directory) const;

    // Names of the single-file form.
    static std::string moduleRoot(const std::string& crateName, unsigned moduleNumber);
    static std::string channelRoot(const std::string& crateName, unsigned moduleNumber,
                                   unsigned position);
    // (module number - 1) * 100 + position + 1.
    static unsigned snmpChannelIndex(unsigned moduleNumber, unsigned position);

    cOptions options;
    std::string separator = ":";
    std::string readPrefix;
    std::string setPrefix = "set";
};

}  // namespace plentaCreateDbFileForEpicsDialog
