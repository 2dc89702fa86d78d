// Where the current user's configuration lives (base library). The functions only
// compute names; creating the folder is the caller's job.
#pragma once

#include <string>

namespace qv3
{

// home + "/." + company + "/" when that exists; otherwise home + "/.config/" + company
// + "/" when home + "/.config/" exists; otherwise the first. An empty company means
// "Ostrel"; an empty home means $HOME, and with HOME unset or empty the home directory
// of the user's password-database entry. The product word does not change the result.
std::string getConfigFileDirImpl(const std::string& home, std::string company, std::string product);
std::string getConfigFileDir(const std::string& company, const std::string& product);
// getConfigFileDir followed by "conf.db".
std::string getConfigFileName(const std::string& company, const std::string& product);
// Always empty: there is no all-users configuration folder on this platform.
std::string getAllUsersConfigFileDir(const std::string& company, const std::string& product);

}  // namespace qv3
