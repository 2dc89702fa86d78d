// Per-user configuration folder.
#include "base/files/qv_config_file_dir.h"

#include <pwd.h>
#include <unistd.h>

#include "base/files/environment.h"
#include "base/files/qv_file_path.h"

namespace qv3
{

namespace
{

std::string homeFromPasswordDatabase()
{
    std::string buffer(16384, '\0');
    struct passwd entry
    {};
    struct passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_dir == nullptr) {
        return std::string();
    }
    return found->pw_dir;
}

}  // namespace

std::string getConfigFileDirImpl(const std::string& home, std::string company, std::string product)
{
    (void)product;
    if (company.empty())
        company = companyName();
    std::string folder = home;
    if (folder.empty())
        folder = evaluateEnvironmentVariable("HOME");
    // Without HOME the folder would land in the root directory; the account's own
    // home directory is the one the user expects.
    if (folder.empty())
        folder = homeFromPasswordDatabase();
    // Tested as they are: a home directory is a name from the system, not typed text.
    const std::string hidden = folder + "/." + company;
    if (cQvFilePath::existsImpl(hidden))
        return hidden + "/";
    if (cQvFilePath::existsImpl(folder + "/.config"))
        return folder + "/.config/" + company + "/";
    return hidden + "/";
}

std::string getConfigFileDir(const std::string& company, const std::string& product)
{
    return getConfigFileDirImpl(std::string(), company, product);
}

std::string getConfigFileName(const std::string& company, const std::string& product)
{
    return getConfigFileDir(company, product) + "conf.db";
}

std::string getAllUsersConfigFileDir(const std::string& company, const std::string& product)
{
    (void)company;
    (void)product;
    return std::string();
}

}  // namespace qv3
