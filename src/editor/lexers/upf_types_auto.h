// The keyword tables of the UPF lexer: command names (2 to 50) and option names without
// their "-" (18 to 79) in the order of the format's command reference; 0 for any other word.
#pragma once

#include <string>

namespace qv3
{

int string_to_upf_command(const std::string& word);
int string_to_upf_argument(const std::string& word);

}  // namespace qv3
