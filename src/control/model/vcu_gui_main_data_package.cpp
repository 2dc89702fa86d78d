// The package folders beside the control program: examples, documentation (with the user
// guide) and platform.
#include "base/files/qv_file_path.h"
#include "base/system/base_info_common.h"
#include "control/model/vcu_gui_main_data.h"

std::string cVcuGuiMainData::getPackageRoot() const
{
    return qv3::cBaseInfoCommon::getPackageRoot(executablePath);
}

std::string cVcuGuiMainData::getPackageFolderLocation(const std::string& name) const
{
    return qv3::cBaseInfoCommon::getPackageFolderLocation(executablePath, name);
}

std::string cVcuGuiMainData::getExamplesLocation() const
{
    return getPackageFolderLocation("examples");
}

std::string cVcuGuiMainData::getDocumentationLocation() const
{
    return getPackageFolderLocation("documentation");
}

std::string cVcuGuiMainData::getPlatformDirectoryLocation() const
{
    return getPackageFolderLocation("platform");
}

std::string cVcuGuiMainData::getUserGuideLocation() const
{
    const std::string documentation = getDocumentationLocation();
    if (documentation.empty())
        return std::string();
    const qv3::cQvFilePath guide(documentation + "/plenta-lv-hv-user-guide.pdf");
    return guide.isFile() ? guide.name() : std::string();
}
