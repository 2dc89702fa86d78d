// Entry types of the settings store: the number naming the class of each stored record.
#pragma once

#include <cstdint>

namespace qv3
{
namespace dataBaseContentsTypes
{

// Stored in the contents index and at the head of every vector of records: never
// renumber; new values go at the end. No class uses 0.
using dbEntryType = uint32_t;

constexpr dbEntryType undefined_entry = 0;
constexpr dbEntryType viewer_configuration = 3;
constexpr dbEntryType contents_entry = 30;
constexpr dbEntryType viewer_post_process_configuration = 36;
constexpr dbEntryType viewer_browser_configuration = 37;
constexpr dbEntryType editor_configuration = 41;
constexpr dbEntryType editor_style_library = 42;
constexpr dbEntryType editor_style = 43;
constexpr dbEntryType editor_lexer = 45;
constexpr dbEntryType editor_language = 46;
constexpr dbEntryType editor_keyword_vector = 47;
constexpr dbEntryType contents_entry_with_version = 49;
constexpr dbEntryType control_gui_main_data = 100;
constexpr dbEntryType control_device_list = 101;
constexpr dbEntryType saved_profile = 102;
constexpr dbEntryType saved_module_profile = 103;
constexpr dbEntryType saved_channel_profile = 104;

}  // namespace dataBaseContentsTypes
}  // namespace qv3
