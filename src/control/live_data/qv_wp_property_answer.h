// Filling of property records that the live-data plug-in hands to the viewer.
// Live-data buffers of the device layer.
#pragma once

#include <cstdint>

#include "wave_parser/curves/types/qv_wp_interface_types.h"

namespace qv3::qvWpPropertyAnswer
{

inline void setInteger(_qv_wp_prop_type* property, int code, std::int64_t value)
{
    property->id = code;
    property->data_type = qv_wp_data_int;
    property->integer_value = value;
}

// `text` must outlive the viewer's use of the record (the section, the variable, or a
// constant).
inline void setString(_qv_wp_prop_type* property, int code, const char* text)
{
    property->id = code;
    property->data_type = qv_wp_data_string;
    property->string_value = text;
}

}  // namespace qv3::qvWpPropertyAnswer
