// Rules of the file-name field with a history of recent names: the history update and
// the folder its file dialog starts in. Self-drawn widgets.
#pragma once

#include <string>
#include <vector>

namespace qvFileEditComboBox
{

// Command ids of the field. Fixed numbers.
constexpr long event_browse = 15404;          // the browse button
constexpr long event_update_history = 15406;  // posted to adjust the history
// Longest history an update keeps by default.
constexpr int default_recent_files_limit = 10;

// Puts name first in the history (newest first): its other copies go first, then the
// oldest entries beyond limit - 1, so the history holds at most limit names (at least the
// new one) without duplicates. An empty name is not stored: false, history unchanged.
bool adjust_recent_files(std::vector<std::string>& history, const std::string& name, int limit);

// The default folder after a name was set: the name itself when it is an existing
// directory, its folder when it is an existing file, else the current default.
std::string default_directory_for_name(const std::string& name, const std::string& current);

// The default folder after the history was set: the folder of its first name, or the
// current default for an empty history.
std::string default_directory_for_recent_files(const std::vector<std::string>& history,
                                               const std::string& current);

}  // namespace qvFileEditComboBox
