// Link texts, crate walk, record-name check and checked output of the EPICS database
// generator.
#include "control/gui/epics/plenta_epics_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>

#include "base/files/qv_file_path.h"
#include "base/threads/qv_scoped_lock.h"
#include "base/text/qv_string.h"
#include "control/records/data_tree_options.h"
#include "control/core/device.h"
#include "control/records/device_property.h"
#include "control/discovery/ip_scan.h"
#include "control/model/vcu_gui_main_data.h"

namespace plentaCreateDbFileForEpicsDialog
{

namespace
{

namespace dp = qv3::deviceProperty;

std::string withoutBlanks(std::string text)
{
    qv3::cQvString cleaned(text);
    cleaned.trim();
    cleaned.replaceAll(" ", "");
    return cleaned;
}

qv3::cDeviceProperty crateItem(const qv3::cDevice& crate, int type, int module)
{
    qv3::cDeviceProperty property{dp::property_type(type)};
    property.deviceId = static_cast<int>(crate.deviceId);
    property.moduleIndex = module;
    property.channelIndex = -1;
    return property;
}

// The tree options of the generator: the pages' default switches without the "Modules"
// group (2) and the crate information rows (10).
qv3::cDataTreeOptions generatorTreeOptions()
{
    qv3::cDataTreeOptions options = vcuGuiMainData::makeDefaultTreeOptions();
    options.flagGroupModules = false;
    options.flagShowCrateInformation = false;
    return options;
}

// Slot numbers the names and SNMP indices can take.
constexpr int64_t highestModuleNumber = 9999;

bool checkHostCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == ':' || c == '-' || c == '_' || c == '[' || c == ']';
}

std::string couldNotWrite(const std::string& path)
{
    return "Could not write " + path + ".";
}

std::string& temporaryFolderOverride()
{
    static std::string folder;
    return folder;
}

}  // namespace

std::string getTemporaryFolder()
{
    const std::string& folder = temporaryFolderOverride();
    return folder.empty() ? qv3::cQvFilePath::getTmpFolderStatic() : folder;
}

void setTemporaryFolder(const std::string& folder)
{
    temporaryFolderOverride() = folder;
}

std::string getDefaultFileBase()
{
    return qv3::cQvFilePath(getTemporaryFolder(), "qv_snmp_epics.db").name();
}

std::string getDefaultFolderBase()
{
    return qv3::cQvFilePath(getTemporaryFolder(), "qv_snmp_epics").name();
}

std::string makeUniquePath(const std::string& base)
{
    qv3::cQvFilePath path(base);
    return path.makeSureFileNameIsUnique();
}

// ---- link texts and names -------------------------------------------------------------------

std::string getIpString(qv3::cDevice* crate, bool useEdit, const std::string& edit)
{
    if (useEdit) {
        qv3::cQvString text(edit);
        text.trim();
        if (!text.empty())
            return text;
    }
    std::string host = "$(HOST)";
    if (crate != nullptr) {
        qv3::cDeviceProperty address = crateItem(*crate, 20, -1);
        if (crate->deviceVirtualUpdateData(address) && !address.valueText.empty())
            host = address.valueText;
    }
    return withoutBlanks(host);
}

std::string getSnmpCommunity(qv3::cDevice* crate)
{
    if (crate != nullptr) {
        qv3::cDeviceProperty community = crateItem(*crate, 19, -1);
        if (crate->deviceVirtualUpdateData(community)) {
            const std::string text = withoutBlanks(community.valueText);
            if (!text.empty())
                return text;
        }
    }
    return withoutBlanks(qv3::cIpScan::getDefaultScanCommunity());
}

std::string cleanCrateName(const std::string& name)
{
    std::string cleaned;
    for (const char c : name) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '_' || c == '-' || c == ':')
            cleaned += c;
    }
    return cleaned.empty() ? std::string("TMC") : cleaned;
}

std::string getCrateName(qv3::cDevice* crate)
{
    if (crate == nullptr)
        return "TMC";
    const std::string name = crate->getDeviceName();
    std::string connection;
    {
        qv3::cQvScopedLock lock(crate->deviceMutex);
        connection = crate->getConnectionAsShownString();
    }
    // A crate without a name of its own answers its connection text.
    if (name == connection)
        return "TMC";
    return cleanCrateName(withoutBlanks(name));
}

std::vector<cModuleLayout> readCrateModules(qv3::cDevice& crate)
{
    std::vector<cModuleLayout> modules;
    const qv3::cDataTreeOptions options = generatorTreeOptions();
    std::vector<qv3::cDeviceProperty> items;
    if (!crate.deviceVirtualGenerateDataTree(crateItem(crate, 29, -1), items, options))
        return modules;
    for (const qv3::cDeviceProperty& item : items) {
        if (item.type != dp::property_type(38) || item.moduleIndex < 0 || item.moduleIndex > 9999)
            continue;
        cModuleLayout module;
        module.number = static_cast<unsigned>(item.moduleIndex) + 1;
        qv3::cDeviceProperty slot = crateItem(crate, 103, item.moduleIndex);
        // A number outside the slots would give names like mod_-1: the position stands in.
        if (crate.deviceVirtualUpdateData(slot) && slot.integerValue >= 1 &&
            slot.integerValue <= highestModuleNumber)
            module.number = static_cast<unsigned>(slot.integerValue);
        qv3::cDeviceProperty kind = crateItem(crate, 106, item.moduleIndex);
        module.flagHighVoltage = crate.deviceVirtualUpdateData(kind) && kind.integerValue == 25;
        std::vector<qv3::cDeviceProperty> channels;
        if (crate.deviceVirtualGenerateDataTree(crateItem(crate, 38, item.moduleIndex), channels,
                                                options)) {
            for (const qv3::cDeviceProperty& channel : channels)
                module.channelCount += channel.type == dp::property_type(41) ? 1u : 0u;
        }
        modules.push_back(module);
    }
    return modules;
}

cCrateLayout readCrateLayout(qv3::cDevice* crate, bool useHostEdit, const std::string& hostEdit)
{
    cCrateLayout layout;
    layout.flagHasCrate = crate != nullptr;
    layout.host = getIpString(crate, useHostEdit, hostEdit);
    layout.community = getSnmpCommunity(crate);
    layout.crateName = getCrateName(crate);
    if (crate != nullptr)
        layout.modules = readCrateModules(*crate);
    return layout;
}

// ---- checks ----------------------------------------------------------------------------------

std::vector<std::string> listRecordNames(const std::string& text)
{
    std::vector<std::string> names;
    const std::string head = "record(";
    size_t line = 0;
    while (line < text.size()) {
        size_t end = text.find('\n', line);
        if (end == std::string::npos)
            end = text.size();
        if (text.compare(line, head.size(), head) == 0) {
            const size_t open = text.find('"', line);
            const size_t close = open == std::string::npos ? open : text.find('"', open + 1);
            if (close != std::string::npos && close < end)
                names.push_back(text.substr(open + 1, close - open - 1));
        }
        line = end + 1;
    }
    return names;
}

std::string expandMacros(const std::string& text, const std::map<std::string, std::string>& macros)
{
    std::string result;
    size_t position = 0;
    while (position < text.size()) {
        const size_t start = text.find("$(", position);
        const size_t close = start == std::string::npos ? start : text.find(')', start + 2);
        if (close == std::string::npos) {
            result.append(text, position, std::string::npos);
            break;
        }
        result.append(text, position, start - position);
        const auto found = macros.find(text.substr(start + 2, close - start - 2));
        if (found != macros.end())
            result += found->second;
        else
            result.append(text, start, close + 1 - start);
        position = close + 1;
    }
    return result;
}

bool checkRecordNameLengths(const std::vector<std::string>& names, std::string& message)
{
    for (const std::string& name : names) {
        if (name.size() > maximumRecordNameLength) {
            message = "Nothing was written: the record name " + name + " has " +
                      std::to_string(name.size()) + " characters, more than the " +
                      std::to_string(maximumRecordNameLength) + " EPICS allows.";
            return false;
        }
    }
    return true;
}

bool checkLinkTexts(const cCrateLayout& crate, std::string& message)
{
    if (!crate.flagHasCrate)
        return true;  // no link is filled in: the templates carry macros only
    for (const char c : crate.host) {
        if (!checkHostCharacter(c)) {
            message = "Nothing was written: the TMC IP address may hold only letters, digits and "
                      "the characters . : - _ [ ].";
            return false;
        }
    }
    for (const char c : crate.community) {
        if (c == '"' || c == '\\' || c == ',' || c == '{' || c == '}' || c == '(' || c == ')' ||
            c == '$' || static_cast<unsigned char>(c) < 0x20) {
            // The community itself is never shown.
            message = "Nothing was written: the SNMP community holds a quote, backslash, comma, "
                      "brace, parenthesis, $ or control character.";
            return false;
        }
    }
    return true;
}

// ---- output ------------------------------------------------------------------------------------

int writeWholeFile(const std::string& path, const std::string& text, bool createNew, bool noFollow)
{
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (createNew ? O_EXCL | O_NOFOLLOW : O_TRUNC);
    if (noFollow)
        flags |= O_NOFOLLOW;
    const int fd = ::open(path.c_str(), flags, 0600);
    if (fd < 0)
        return errno != 0 ? errno : EIO;
    int error = 0;
    struct stat status = {};
    // The files hold the community: an existing regular file is narrowed to 0600 too.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && (status.st_mode & 0177) != 0 &&
        ::fchmod(fd, 0600) != 0)
        error = errno;
    size_t written = 0;
    while (error == 0 && written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
        } else {
            written += static_cast<size_t>(n);
        }
    }
    if (::close(fd) != 0 && error == 0)
        error = errno != 0 ? errno : EIO;
    return error;
}

cWriteResult writeSingleFileForm(const cRecordWriter& writer, const cCrateLayout& crate,
                                 const std::string& path, const std::string& uniqueBase)
{
    cWriteResult result;
    qv3::cQvFilePath file(path);
    result.path = file.name();
    if (!checkLinkTexts(crate, result.message))
        return result;
    // The text is made once the folder is known; a taken default name changes only the
    // file name.
    qv3::cQvFilePath folder(file);
    folder.directoryUp();
    std::ostringstream text;
    writer.writeSingleFile(text, crate, folder.name());
    const std::string contents = text.str();
    if (!checkRecordNameLengths(listRecordNames(contents), result.message))
        return result;
    const bool createNew = !uniqueBase.empty();
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const int error = writeWholeFile(result.path, contents, createNew, false);
        if (error == 0) {
            result.flagSuccess = true;
            result.message = "Wrote the EPICS database " + result.path + ".";
            return result;
        }
        if (!createNew || error != EEXIST)
            break;
        result.path = makeUniquePath(uniqueBase);
    }
    result.message = couldNotWrite(result.path);
    return result;
}

cWriteResult writeFolderForm(const cRecordWriter& writer, const cCrateLayout& crate,
                             const std::string& path, const std::string& uniqueBase)
{
    cWriteResult result;
    result.path = qv3::cQvFilePath(path).name();
    if (!checkLinkTexts(crate, result.message))
        return result;

    // All texts first: the names are checked after expansion with every value line.
    std::string texts[template_count + 1];
    std::vector<std::string> names[template_count];
    auto makeTexts = [&](const std::string& directory) {
        for (unsigned kind = 0; kind < template_count; ++kind) {
            std::ostringstream os;
            writer.writeTemplate(os, kind, directory);
            texts[kind] = os.str();
        }
        std::ostringstream os;
        writer.writeSubstitutionFile(os, crate, directory);
        texts[template_count] = os.str();
    };
    makeTexts(path);
    for (unsigned kind = 0; kind < template_count; ++kind)
        names[kind] = listRecordNames(texts[kind]);
    if (crate.flagHasCrate) {
        std::vector<std::string> expanded;
        auto expandAll = [&](unsigned kind, const std::map<std::string, std::string>& macros) {
            for (const std::string& name : names[kind])
                expanded.push_back(expandMacros(name, macros));
        };
        expandAll(template_crate, {{"TMC_CRATE_NAME", crate.crateName}});
        for (const cModuleLayout& module : crate.modules) {
            const unsigned moduleKind =
                module.flagHighVoltage ? template_module_hv : template_module_lv;
            expandAll(moduleKind,
                      {{"MODULE_NAME", cRecordWriter::moduleRoot(crate.crateName, module.number)}});
            const unsigned channelKind =
                module.flagHighVoltage ? template_channel_hv : template_channel_lv;
            for (unsigned c = 0; c < module.channelCount; ++c)
                expandAll(channelKind, {{"CHANNEL_NAME", cRecordWriter::channelRoot(
                                                             crate.crateName, module.number, c)}});
            if (!checkRecordNameLengths(expanded, result.message))
                return result;
            expanded.clear();
        }
        if (!checkRecordNameLengths(expanded, result.message))
            return result;
    }

    const bool createNew = !uniqueBase.empty();
    if (createNew) {
        bool made = false;
        for (unsigned attempt = 0; attempt < 100 && !made; ++attempt) {
            if (::mkdir(result.path.c_str(), 0700) == 0) {
                made = true;
            } else if (errno == EEXIST) {
                result.path = makeUniquePath(uniqueBase);
            } else {
                break;
            }
        }
        if (!made) {
            result.message = couldNotWrite(result.path);
            return result;
        }
        // The headers name the folder the files go to.
        if (result.path != qv3::cQvFilePath(path).name())
            makeTexts(result.path);
    } else {
        const qv3::cQvFilePath folder(result.path);
        if (!folder.exists())
            static_cast<void>(folder.createDirectories());  // checked just below
        if (!folder.isDirectory()) {
            result.message = couldNotWrite(result.path);
            return result;
        }
    }
    for (unsigned k = 0; k <= template_count; ++k) {
        const std::string name =
            k < template_count ? getTemplateFileName(k) : getSubstitutionFileName();
        const std::string file = qv3::cQvFilePath(result.path, name).name();
        // Names inside the folder are fixed: a link planted there is never followed.
        if (writeWholeFile(file, texts[k], createNew, true) != 0) {
            result.message = couldNotWrite(file);
            return result;
        }
    }
    result.flagSuccess = true;
    result.message = "Wrote the EPICS templates and " + std::string(getSubstitutionFileName()) +
                     " into " + result.path + ".";
    return result;
}

}  // namespace plentaCreateDbFileForEpicsDialog
