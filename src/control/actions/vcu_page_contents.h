// vcu::cPageContents, the address of a page of the control application (kind of page and
// the crate, module and channel it shows), with the page kinds and the channel-list
// column kinds; control application model.
#pragma once

#include <cstdint>
#include <string>

#include "control/records/device_property_types.h"

class cVcuAction;

namespace qv3
{
class cDeviceProperty;
}

namespace vcu
{

// Kinds of page; fixed numbers, compared and passed between pages.
enum vcu_page_type : uint32_t
{
    page_none = 0,
    page_hardware_browser = 1,
    page_agent = 2,
    page_connect_dialog = 3,
    page_system = 4,
    page_crate = 5,
    page_module = 6,
    page_channel = 7,
    page_unused = 8,
    page_status_flags_of_details = 9,
    page_connections = 10,
    page_flags = 11,
    page_properties = 12,
    page_messages = 13,
    page_channel_list = 14,
    page_file_logger = 15,
};

// Column kinds of the channel list; stored in the options (column order): never renumber.
enum spreadsheet_column_type : int32_t
{
    column_status = 0,
    column_on_off = 1,
    column_vset = 2,
    column_iset = 3,
    column_vmeas = 4,
    column_vterm = 5,
    column_imeas = 6,
    column_vbound = 7,
    column_vnom = 8,
    column_vlim = 9,
    column_vramp = 10,
    column_vrise = 11,
    column_vfall = 12,
    column_ibound = 13,
    column_inom = 14,
    column_ilim = 15,
    column_iramp = 16,
    column_pload = 17,
    column_pterm = 18,
    column_temperature = 19,
    column_value = 20,
    column_count = 21
};

// The device property type a column shows; type 0 for numbers outside 0 to 20.
qv3::deviceProperty::property_type spreadsheet_column_type_to_device_property_type(int column);

// A plain copyable record. Indices are set while at most 9999999 (compared unsigned).
class cPageContents
{
public:
    static constexpr uint32_t lastSetIndex = 9999999;

    // Both texts empty, both flags false, page type 0, indices unset (4294967295),
    // status 0.
    void clear();
    static bool checkIndexIsSet(uint32_t index) { return index <= lastSetIndex; }

    // Writes the level (page types 4 to 7 give property types 23, 29, 38, 41; others
    // leave the type) and always the three indices into the property.
    void convert(qv3::cDeviceProperty& property) const;
    // The property's crate, module and channel indices equal the page's.
    bool checkMatches(const qv3::cDeviceProperty& property) const;
    // The write request for a value set on an item of the property's level: 223 system,
    // 226 crate, 228 module, 222 channel; 0 for other types.
    static uint32_t getDeviceUpdateTypeFromProperty(const qv3::cDeviceProperty& property);

    // Each replaces the whole action by one built from the page: the level's code
    // (page types 4 to 7) with none, crate, crate and module, or all three indices as
    // integer arguments; an empty action (code 0) for other page types.
    void convertToShowDetailsCallbackAction(cVcuAction& action) const;  // 53, 196, 197, 198
    void convertToShowDetailsAction(cVcuAction& action) const;          // 115, 304, 305, 306
    void convertToShowSettingsAction(cVcuAction& action) const;         // 313 to 316
    void convertToStatusCallbackAction(cVcuAction& action) const;       // 201 to 204
    void convertToStatusAction(cVcuAction& action) const;               // 317, 319 to 321
    // The detail page of the deepest level whose indices are set, whatever the page type:
    // 115, then 304 with the crate, 305 with crate and module, 306 with all three.
    void convertToShowDetailsActionFromIndices(cVcuAction& action) const;

    std::string title;       // the page's label text; empty until the page sets it
    std::string headerText;  // the text of the page header, set with the title
    bool flagShowsLowVoltageChannels = false;
    bool flagShowsOtherChannels = false;
    vcu_page_type pageType = page_none;
    uint32_t crate = 4294967295u;    // the device id of the crate-level device
    uint32_t module = 4294967295u;   // module index
    uint32_t channel = 4294967295u;  // channel index
    // qv3::deviceProperty::device_status_type of the shown item; 0 in a cleared address.
    int32_t status = 0;

private:
    // The action for page types 4 to 7 from the four codes, else the empty action.
    void buildLevelAction(cVcuAction& action, uint32_t system, uint32_t crateCode,
                          uint32_t moduleCode, uint32_t channelCode) const;
};

}  // namespace vcu
