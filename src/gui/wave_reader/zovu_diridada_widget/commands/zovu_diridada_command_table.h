// The command table of the viewer command language: name and argument tip of every act from
// 318 to 609 (empty where an act has none), the help texts, and the two name searches.
#pragma once

#include <cstdint>
#include <string_view>

namespace zovuDiridadaCommandTable
{

struct cEntry
{
    // Lower-case words joined by "_"; from act 512 on "set_option " and the keyword.
    std::string_view name;
    // The arguments as placeholders in angle brackets; empty for none.
    std::string_view tip;
};

// The entry of an act; both texts empty for an act without one.
const cEntry& entry(std::uint32_t act);
// The help text of an act; empty for most.
std::string_view description(std::uint32_t act);
// The first act from 318 to 510 whose name equals `word` (318 has the empty name); 0 when none.
std::uint32_t findCommand(std::string_view word);
// The first act from 512 to 609 whose name, less "set_option " where it is longer than that,
// equals `keyword`; 0 when none.
std::uint32_t findOptionKeyword(std::string_view keyword);

}  // namespace zovuDiridadaCommandTable
