// vcuFlagExplanations: the texts that explain status, event and control flags and event
// masks (one property type each, and the general helps), and the status-flag text file
// that collects the explanations of every status bit; control application pages.
#pragma once

#include <functional>
#include <string>

namespace vcuFlagExplanations
{

// The shown text of one property type: an empty line, then the type's entry, or its long
// name and a line end when it has none. Any integer is accepted.
std::string buildExplanation(int type);
// The general flag help and the help for SNMP crates; the paragraphs about control flags
// and event masks only when the simplified view is off.
std::string buildGeneralHelp(bool simplifiedView);
std::string buildSnmpHelp(bool simplifiedView);

// The property types whose explanations the status-flag text file holds: those whose
// word is a channel, module or crate status word or the module event word.
bool checkIsInStatusFlagFile(int type);

// The file's name in the temporary-files folder.
inline constexpr const char* statusFlagFileName = "qv_status_flag_text.txt";

// Writes the status-flag text file into the folder: for every listed type in ascending
// order the text `textOf` gives, then a line feed. The name is made unique ("_1" and up
// when taken); the file is created new (never an existing file, never through a link)
// with mode 0600, and a name taken meanwhile moves on to the next. False, with `error`
// saying why, when no name is free, the file cannot be created or a write fails (the
// partly written file is removed); path then stays empty.
[[nodiscard]] bool writeStatusFlagTextFile(const std::string& folder,
                                           const std::function<std::string(int)>& textOf,
                                           std::string& path, std::string& error);

}  // namespace vcuFlagExplanations
