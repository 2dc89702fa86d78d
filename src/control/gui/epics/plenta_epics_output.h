// The EPICS database generator's link texts, crate walk, record-name check and checked
// output of the single-file and folder forms; no GTK.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "control/gui/epics/plenta_epics_record_writer.h"

namespace qv3
{
class cDevice;
}

namespace plentaCreateDbFileForEpicsDialog
{

// EPICS keeps record names of at most 60 characters.
constexpr size_t maximumRecordNameLength = 60;

// The folder of the default file and folder: the temporary-files folder unless a test set
// another (the empty text restores it). GUI thread.
std::string getTemporaryFolder();
void setTemporaryFolder(const std::string& folder);
// The default paths: "qv_snmp_epics.db" and "qv_snmp_epics" in that folder (the bases),
// and the same made unique.
std::string getDefaultFileBase();
std::string getDefaultFolderBase();
std::string makeUniquePath(const std::string& base);

// ---- link texts and names (GUI thread; each call into the crate takes its mutex) -------------
// The host of the links: the edited text, trimmed, when it is not empty (and useEdit);
// otherwise "$(HOST)" replaced by the crate's "<address>:<port>" when it reports one,
// every blank removed.
std::string getIpString(qv3::cDevice* crate, bool useEdit, const std::string& edit);
// The crate's community (property type 19), blanks removed; without crate or community
// the default community setting.
std::string getSnmpCommunity(qv3::cDevice* crate);
// The crate's name, blanks removed and only letters, digits, "_", "-" and ":" kept; "TMC"
// without a crate, without a name or when the crate names itself by its connection.
std::string getCrateName(qv3::cDevice* crate);
// Keeps letters, digits, "_", "-" and ":"; "TMC" when nothing is left.
std::string cleanCrateName(const std::string& name);
// The modules of the crate in its order: slot number (103, else position + 1), kind (106
// answering 25: high voltage) and channel count (the module item's tree).
std::vector<cModuleLayout> readCrateModules(qv3::cDevice& crate);
// Everything the output forms need; no crate gives a layout without modules.
cCrateLayout readCrateLayout(qv3::cDevice* crate, bool useHostEdit, const std::string& hostEdit);

// ---- checks ------------------------------------------------------------------------------
// The record names of a database text, in order.
std::vector<std::string> listRecordNames(const std::string& text);
// Replaces every $(NAME) defined in the map; others stay.
std::string expandMacros(const std::string& text, const std::map<std::string, std::string>& macros);
// False with the message that names the first record longer than the limit.
bool checkRecordNameLengths(const std::vector<std::string>& names, std::string& message);
// False with a message when the host or the community holds a character that would break
// a link or a substitution line.
bool checkLinkTexts(const cCrateLayout& crate, std::string& message);

// ---- output ------------------------------------------------------------------------------
struct cWriteResult
{
    bool flagSuccess = false;
    std::string path;     // the file or folder written (or refused)
    std::string message;  // for the user: what was written, or why nothing was
};

// Writes one file 0600: createNew opens it with O_CREAT|O_EXCL|O_NOFOLLOW, otherwise it
// is replaced (O_TRUNC; noFollow adds O_NOFOLLOW). 0 on success, else the errno value
// (EEXIST: a new file was asked for and the name is taken).
int writeWholeFile(const std::string& path, const std::string& text, bool createNew, bool noFollow);

// The single-file form. uniqueBase not empty: path is a default name, created new; when
// it is taken meanwhile, the next unique name made from uniqueBase is tried. Checks the
// link texts and the record names first; writes nothing on a refusal.
cWriteResult writeSingleFileForm(const cRecordWriter& writer, const cCrateLayout& crate,
                                 const std::string& path, const std::string& uniqueBase);
// The folder form: the five templates and "snmp.sub". uniqueBase not empty: the folder is
// made new (0700) as with the single file; otherwise it is created with its parents when
// missing. False with "Could not write <path>." for the first file or folder that fails.
cWriteResult writeFolderForm(const cRecordWriter& writer, const cCrateLayout& crate,
                             const std::string& path, const std::string& uniqueBase);

}  // namespace plentaCreateDbFileForEpicsDialog
