// File-name field rules: history update and default folder.
#include "gui/widgets/base_widget/file_combo_box/qv_file_edit_combo_box_history.h"

#include <algorithm>

#include "base/files/qv_file_path.h"

namespace qvFileEditComboBox
{

bool adjust_recent_files(std::vector<std::string>& history, const std::string& name, int limit)
{
    if (name.empty())
        return false;
    history.erase(std::remove(history.begin(), history.end(), name), history.end());
    const size_t kept = limit > 1 ? static_cast<size_t>(limit - 1) : 0;
    if (history.size() > kept)
        history.resize(kept);
    history.insert(history.begin(), name);
    return true;
}

std::string default_directory_for_name(const std::string& name, const std::string& current)
{
    if (name.empty())
        return current;
    const qv3::cQvFilePath path(name);
    if (!path.exists())
        return current;
    if (path.isDirectory())
        return path.name();
    return path.getParentPath().name();
}

std::string default_directory_for_recent_files(const std::vector<std::string>& history,
                                               const std::string& current)
{
    if (history.empty())
        return current;
    return qv3::cQvFilePath(history.front()).getParentPath().name();
}

}  // namespace qvFileEditComboBox
