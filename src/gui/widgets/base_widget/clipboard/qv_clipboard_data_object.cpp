// Clipboard data object: format registration and queries, format-name lists and the
// conversion of the X11 8-bit text target.
#include "gui/widgets/base_widget/clipboard/qv_clipboard_data_object.h"

#include <algorithm>
#include <cstring>

namespace qvSystemSettings
{

const char* getDndTypeAsString(int type)
{
    switch (type) {
    case dnd_internal:
        return "internal";
    case dnd_external:
        return "external";
    case dnd_both:
        return "both";
    default:
        return "";
    }
}

}  // namespace qvSystemSettings

namespace qvClipboardDataObject
{

const char* getClipboardFormatTypeAsString(int type)
{
    switch (type) {
    case format_none:
        return "none";
    case format_string:
        return "text";
    case format_wide_string:
        return "wide text";
    case format_html:
        return "HTML";
    case format_file_name:
        return "file names";
    case format_custom:
        return "custom";
    case format_string_external:
        return "external text";
    case format_wide_string_external:
        return "external wide text";
    case format_html_external:
        return "external HTML";
    case format_custom_external:
        return "external custom";
    case format_file_name_external:
        return "external file names";
    case format_string_internal:
        return "internal text";
    case format_wide_string_internal:
        return "internal wide text";
    case format_html_internal:
        return "internal HTML";
    case format_custom_internal:
        return "internal custom";
    case format_file_name_internal:
        return "internal file names";
    default:
        return "";
    }
}

// Both tests compare as unsigned, so a type 0 counts as usable in both directions.
bool cFormat::checkIsInternalFormat() const
{
    return static_cast<unsigned>(type) - 6u > 4u;
}

bool cFormat::checkIsExternalFormat() const
{
    return static_cast<unsigned>(type) - 11u > 4u;
}

std::vector<std::string> get_text_dnd_format_str()
{
    return {"text/plain", "TEXT", "STRING", "UTF8_STRING"};
}

std::vector<std::string> get_html_dnd_format_str()
{
    return {"text/html"};
}

std::vector<std::string> get_wide_string_dnd_format_str()
{
    return {"UTF16_STRING"};
}

std::vector<std::string> get_file_name_dnd_format_str()
{
    return {"text/uri-list", "DROPFILES_DND"};
}

namespace
{

bool listContains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Decodes one UTF-8 sequence at data[i]; false for anything but a valid, shortest form.
bool decodeUtf8(const unsigned char* data, size_t length, size_t& i, unsigned& code)
{
    const unsigned char lead = data[i];
    unsigned extra = 0;
    unsigned minimum = 0;
    if (lead < 0x80) {
        code = lead;
        ++i;
        return true;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        minimum = 0x80;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        minimum = 0x800;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        minimum = 0x10000;
        code = lead & 0x07;
    } else {
        return false;
    }
    if (length - i <= extra)
        return false;
    for (unsigned k = 1; k <= extra; ++k) {
        const unsigned char next = data[i + k];
        if ((next & 0xC0) != 0x80)
            return false;
        code = (code << 6) | (next & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return false;
    i += extra + 1;
    return true;
}

}  // namespace

bool check_is_string_format(const std::string& name)
{
    return listContains(get_text_dnd_format_str(), name);
}

bool check_is_html_format(const std::string& name)
{
    return listContains(get_html_dnd_format_str(), name);
}

std::string convert_utf8_to_latin1(const char* data, size_t length)
{
    if (!data || length == 0)
        return std::string();
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    std::string result;
    result.reserve(length);
    size_t i = 0;
    while (i < length) {
        unsigned code = 0;
        if (!decodeUtf8(bytes, length, i, code))
            return std::string(data, length);
        result.push_back(code <= 0xFF ? static_cast<char>(code) : '?');
    }
    return result;
}

std::string convert_latin1_to_utf8(const char* data, size_t length)
{
    std::string result;
    if (!data)
        return result;
    result.reserve(length * 2);
    for (size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(data[i]);
        if (c < 0x80) {
            result.push_back(static_cast<char>(c));
        } else {
            result.push_back(static_cast<char>(0xC0 | (c >> 6)));
            result.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return result;
}

bool convert_received_data(const std::string& name, const char* data, size_t length,
                           std::string& converted)
{
    if (name != latin1TargetName)
        return false;
    converted = convert_latin1_to_utf8(data, length);
    return true;
}

}  // namespace qvClipboardDataObject

using namespace qvClipboardDataObject;

cQvClipboardDataObject::cQvClipboardDataObject()
{
    updateCStrings();
}

cQvClipboardDataObject::~cQvClipboardDataObject() = default;

bool cQvClipboardDataObject::qvDataObjectVirtualSetDataAll(const std::string&, uint32_t,
                                                           const char*, unsigned)
{
    return false;
}

const char* cQvClipboardDataObject::qvDataObjectVirtualGetDataAll(const std::string&, uint32_t,
                                                                  qvSystemSettings::dnd_type,
                                                                  unsigned& length)
{
    length = 0;
    return nullptr;
}

bool cQvClipboardDataObject::qvDataObjectVirtualGetData(const std::string& name, uint32_t id,
                                                        char* destination, unsigned& length)
{
    const char* data = qvDataObjectVirtualGetDataAll(name, id, qvSystemSettings::dnd_both, length);
    if (!data || length == 0)
        return false;
    if (destination)
        std::memcpy(destination, data, length);
    return true;
}

bool cQvClipboardDataObject::checkIsStringFormat(clipboard_format_type type)
{
    return type == format_string || type == format_string_external ||
           type == format_string_internal;
}

bool cQvClipboardDataObject::checkIsWideStringFormat(clipboard_format_type type)
{
    return type == format_wide_string || type == format_wide_string_external ||
           type == format_wide_string_internal;
}

bool cQvClipboardDataObject::checkIsHtmlFormat(clipboard_format_type type)
{
    return type == format_html || type == format_html_external || type == format_html_internal;
}

bool cQvClipboardDataObject::checkIsFileNameFormat(clipboard_format_type type)
{
    return type == format_file_name || type == format_file_name_external ||
           type == format_file_name_internal;
}

bool cQvClipboardDataObject::checkIsStringFormat(const std::string& name)
{
    return check_is_string_format(name);
}

bool cQvClipboardDataObject::checkIsHtmlFormat(const std::string& name)
{
    return check_is_html_format(name);
}

bool cQvClipboardDataObject::checkIsWideStringFormat(const std::string& name)
{
    return listContains(get_wide_string_dnd_format_str(), name);
}

bool cQvClipboardDataObject::checkIsFileNameFormat(const std::string& name)
{
    return listContains(get_file_name_dnd_format_str(), name);
}

std::vector<std::string> cQvClipboardDataObject::getTextDndFormatStr()
{
    return get_text_dnd_format_str();
}

std::vector<std::string> cQvClipboardDataObject::getHtmlDndFormatStr()
{
    return get_html_dnd_format_str();
}

std::vector<std::string> cQvClipboardDataObject::getWideStringDndFormatStr()
{
    return get_wide_string_dnd_format_str();
}

std::vector<std::string> cQvClipboardDataObject::getFileNameDndFormatStr()
{
    return get_file_name_dnd_format_str();
}

void cQvClipboardDataObject::insertFormat(const cFormat& format, bool first)
{
    if (first)
        formats.insert(formats.begin(), format);
    else
        formats.push_back(format);
}

void cQvClipboardDataObject::registerCustomFormatImpl(const std::string& name,
                                                      clipboard_format_type type, bool first)
{
    if (!name.empty())
        insertFormat(cFormat{0, name, type}, first);
    updateCStrings();
}

void cQvClipboardDataObject::registerCustomFormatImpl(uint32_t id, const std::string& name,
                                                      clipboard_format_type type, bool first)
{
    if (!name.empty() || id != 0)
        insertFormat(cFormat{id, name, type}, first);
    updateCStrings();
}

void cQvClipboardDataObject::registerCustomFormatImpl(uint32_t id, clipboard_format_type type,
                                                      bool first)
{
    if (id != 0)
        insertFormat(cFormat{id, std::string(), type}, first);
    updateCStrings();
}

void cQvClipboardDataObject::registerList(const std::vector<std::string>& names,
                                          clipboard_format_type type)
{
    for (const auto& name : names)
        formats.push_back(cFormat{0, name, type});
    updateCStrings();
}

void cQvClipboardDataObject::registerTextFormatImpl(qvSystemSettings::dnd_type dnd)
{
    registerList(get_text_dnd_format_str(),
                 dnd == qvSystemSettings::dnd_internal   ? format_string_internal
                 : dnd == qvSystemSettings::dnd_external ? format_string_external
                                                         : format_string);
}

void cQvClipboardDataObject::registerHtmlFormatImpl(qvSystemSettings::dnd_type dnd)
{
    registerList(get_html_dnd_format_str(),
                 dnd == qvSystemSettings::dnd_internal   ? format_html_internal
                 : dnd == qvSystemSettings::dnd_external ? format_html_external
                                                         : format_html);
}

void cQvClipboardDataObject::registerFileNameFormatImpl(qvSystemSettings::dnd_type dnd)
{
    registerList(get_file_name_dnd_format_str(),
                 dnd == qvSystemSettings::dnd_internal   ? format_file_name_internal
                 : dnd == qvSystemSettings::dnd_external ? format_file_name_external
                                                         : format_file_name);
}

void cQvClipboardDataObject::clearFormats()
{
    formats.clear();
    updateCStrings();
}

unsigned cQvClipboardDataObject::getNumberOfFormatsAllDragSource() const
{
    return static_cast<unsigned>(formats.size());
}

unsigned cQvClipboardDataObject::getNumberOfFormatsInternalDragSource() const
{
    return static_cast<unsigned>(
        std::count_if(formats.begin(), formats.end(),
                      [](const cFormat& f) { return f.checkIsInternalFormat(); }));
}

unsigned cQvClipboardDataObject::getNumberOfFormatsExternalDragSource() const
{
    return static_cast<unsigned>(
        std::count_if(formats.begin(), formats.end(),
                      [](const cFormat& f) { return f.checkIsExternalFormat(); }));
}

void cQvClipboardDataObject::getPreferedFormatAllDragSource(std::string& name, uint32_t& id) const
{
    name.clear();
    id = 0;
    if (!formats.empty()) {
        name = formats.front().name;
        id = formats.front().id;
    }
}

void cQvClipboardDataObject::getPreferedFormatInternalDragSource(std::string& name,
                                                                 uint32_t& id) const
{
    name.clear();
    id = 0;
    for (const auto& format : formats) {
        if (format.checkIsInternalFormat()) {
            name = format.name;
            id = format.id;
            return;
        }
    }
}

void cQvClipboardDataObject::getPreferedFormatExternalDragSource(std::string& name,
                                                                 uint32_t& id) const
{
    name.clear();
    id = 0;
    for (const auto& format : formats) {
        if (format.checkIsExternalFormat()) {
            name = format.name;
            id = format.id;
            return;
        }
    }
}

std::vector<cFormat> cQvClipboardDataObject::getInternalFormats() const
{
    std::vector<cFormat> result;
    for (const auto& format : formats)
        if (format.checkIsInternalFormat())
            result.push_back(format);
    return result;
}

std::vector<cFormat> cQvClipboardDataObject::getExternalFormats() const
{
    std::vector<cFormat> result;
    for (const auto& format : formats)
        if (format.checkIsExternalFormat())
            result.push_back(format);
    return result;
}

clipboard_format_type cQvClipboardDataObject::getFormatType(uint32_t id, std::string& name) const
{
    for (const auto& format : formats) {
        if (format.id == id) {
            name = format.name;
            return format.type;
        }
    }
    name.clear();
    return format_custom;
}

bool cQvClipboardDataObject::checkHasFormatImpl(const std::string& name) const
{
    return std::any_of(formats.begin(), formats.end(),
                       [&](const cFormat& f) { return f.name == name; });
}

std::string cQvClipboardDataObject::getFormatAsString(uint32_t id) const
{
    clipboard_format_type remembered = format_custom;
    for (const auto& format : formats) {
        if (format.id != id)
            continue;
        if (!format.name.empty())
            return format.name;
        remembered = format.type;
    }
    if (checkIsHtmlFormat(remembered))
        return get_html_dnd_format_str().front();
    if (checkIsStringFormat(remembered))
        return get_text_dnd_format_str().front();
    if (checkIsFileNameFormat(remembered))
        return get_file_name_dnd_format_str().front();
    if (checkIsWideStringFormat(remembered))
        return get_wide_string_dnd_format_str().front();
    return std::string();
}

void cQvClipboardDataObject::updateCStrings()
{
    const auto named = static_cast<unsigned>(std::count_if(
        formats.begin(), formats.end(), [](const cFormat& f) { return !f.name.empty(); }));
    const unsigned needed = named + 1;
    if (needed > cStringsCapacity) {
        cStringsCapacity = std::max(needed, cStringsCapacity + 16);
        cStrings.resize(cStringsCapacity, nullptr);
    }
    unsigned i = 0;
    for (const auto& format : formats)
        if (!format.name.empty())
            cStrings[i++] = format.name.c_str();
    std::fill(cStrings.begin() + i, cStrings.end(), nullptr);
}
