// Clipboard and drag-and-drop data object: the formats an object offers or accepts, the
// program's format-name lists and the X11 8-bit text conversion. Widget toolkit core.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qvSystemSettings
{

// Where a format may be exchanged. Fixed numbers; every other value counts as both.
enum dnd_type : int
{
    dnd_internal = 1,  // drags within this application only
    dnd_external = 2,  // drags with other applications only
    dnd_both = 3       // both; also the value of every clipboard request
};
const char* getDndTypeAsString(int type);

}  // namespace qvSystemSettings

namespace qvClipboardDataObject
{

// Kind and direction of one registered format. Fixed numbers. Note that in the external
// and internal families custom (9, 14) comes before file names (10, 15).
enum clipboard_format_type : int
{
    format_none = 0,
    format_string = 1,
    format_wide_string = 2,
    format_html = 3,
    format_file_name = 4,
    format_custom = 5,
    format_string_external = 6,
    format_wide_string_external = 7,
    format_html_external = 8,
    format_custom_external = 9,
    format_file_name_external = 10,
    format_string_internal = 11,
    format_wide_string_internal = 12,
    format_html_internal = 13,
    format_custom_internal = 14,
    format_file_name_internal = 15
};
const char* getClipboardFormatTypeAsString(int type);

// One registered format. id: the back end's identifier (a GDK atom), 0 for none.
struct cFormat
{
    uint32_t id = 0;
    std::string name;
    clipboard_format_type type = format_none;

    // Usable for drags within the application: the type is not in 6..10.
    bool checkIsInternalFormat() const;
    // Usable with other applications: the type is not in 11..15.
    bool checkIsExternalFormat() const;
};

// The program's format-name lists, each in its fixed order; the first name of a list is
// its representative.
std::vector<std::string> get_text_dnd_format_str();
std::vector<std::string> get_html_dnd_format_str();
std::vector<std::string> get_wide_string_dnd_format_str();
std::vector<std::string> get_file_name_dnd_format_str();
// Byte for byte equal to one name of the list.
bool check_is_string_format(const std::string& name);
bool check_is_html_format(const std::string& name);

// The X11 target "STRING" carries ISO 8859-1, while the program's 8-bit text is UTF-8.
constexpr const char* latin1TargetName = "STRING";
// UTF-8 to ISO 8859-1; characters above U+00FF become '?'. Bytes that are not valid
// UTF-8 are taken as 8-bit text already and returned unchanged.
std::string convert_utf8_to_latin1(const char* data, size_t length);
// ISO 8859-1 to UTF-8.
std::string convert_latin1_to_utf8(const char* data, size_t length);
// Received bytes of format `name` in the program's own encoding: "STRING" data are
// converted from ISO 8859-1; true when `converted` holds the result, false when the data
// are used as they are.
bool convert_received_data(const std::string& name, const char* data, size_t length,
                           std::string& converted);

}  // namespace qvClipboardDataObject

// Base of every clipboard and drag-and-drop data object. Holds the ordered list of formats
// (the order of preference of a source) and no data: derived objects deliver and receive
// the data through the three virtual operations. GUI thread only.
class cQvClipboardDataObject
{
public:
    using cFormat = qvClipboardDataObject::cFormat;
    using clipboard_format_type = qvClipboardDataObject::clipboard_format_type;

    cQvClipboardDataObject();
    virtual ~cQvClipboardDataObject();
    cQvClipboardDataObject(const cQvClipboardDataObject&) = delete;
    cQvClipboardDataObject& operator=(const cQvClipboardDataObject&) = delete;

    // ---- data, in slot order ----------------------------------------------------------
    // Receives the data of a format (a drop or a paste). Base: ignores it, false.
    virtual bool qvDataObjectVirtualSetDataAll(const std::string& name, uint32_t id,
                                               const char* data, unsigned length);
    // The whole data of a format for a direction, valid until the next call on the
    // object. Base: length 0 and null.
    virtual const char* qvDataObjectVirtualGetDataAll(const std::string& name, uint32_t id,
                                                      qvSystemSettings::dnd_type dnd,
                                                      unsigned& length);
    // Copies the data of a format into destination (null asks for the size only); false
    // when the object has no data for it.
    virtual bool qvDataObjectVirtualGetData(const std::string& name, uint32_t id, char* destination,
                                            unsigned& length);

    // ---- format tests -----------------------------------------------------------------
    static bool checkIsStringFormat(clipboard_format_type type);
    static bool checkIsWideStringFormat(clipboard_format_type type);
    static bool checkIsHtmlFormat(clipboard_format_type type);
    static bool checkIsFileNameFormat(clipboard_format_type type);
    static bool checkIsStringFormat(const std::string& name);
    static bool checkIsHtmlFormat(const std::string& name);
    static bool checkIsWideStringFormat(const std::string& name);
    static bool checkIsFileNameFormat(const std::string& name);
    static std::vector<std::string> getTextDndFormatStr();
    static std::vector<std::string> getHtmlDndFormatStr();
    static std::vector<std::string> getWideStringDndFormatStr();
    static std::vector<std::string> getFileNameDndFormatStr();

    // ---- registration (each ends with updateCStrings) ---------------------------------
    // An empty name adds nothing.
    void registerCustomFormatImpl(const std::string& name, clipboard_format_type type, bool first);
    // Adds when the name is not empty or the id is not 0.
    void registerCustomFormatImpl(uint32_t id, const std::string& name, clipboard_format_type type,
                                  bool first);
    // Adds a nameless format when the id is not 0.
    void registerCustomFormatImpl(uint32_t id, clipboard_format_type type, bool first);
    // Every name of the list, appended with id 0 and the type of the direction.
    void registerTextFormatImpl(qvSystemSettings::dnd_type dnd);
    void registerHtmlFormatImpl(qvSystemSettings::dnd_type dnd);
    void registerFileNameFormatImpl(qvSystemSettings::dnd_type dnd);
    // Empties the list (a widget dropping all its drop formats).
    void clearFormats();

    // ---- queries ----------------------------------------------------------------------
    unsigned getNumberOfFormatsAllDragSource() const;
    unsigned getNumberOfFormatsInternalDragSource() const;
    unsigned getNumberOfFormatsExternalDragSource() const;
    // The first (usable) format; an empty name and 0 when there is none.
    void getPreferedFormatAllDragSource(std::string& name, uint32_t& id) const;
    void getPreferedFormatInternalDragSource(std::string& name, uint32_t& id) const;
    void getPreferedFormatExternalDragSource(std::string& name, uint32_t& id) const;
    std::vector<cFormat> getInternalFormats() const;
    std::vector<cFormat> getExternalFormats() const;
    // The first format with that id: its name and type; none: an empty name and 5.
    clipboard_format_type getFormatType(uint32_t id, std::string& name) const;
    bool checkHasFormatImpl(const std::string& name) const;
    // The name of the format with that id, else the representative name of its kind.
    std::string getFormatAsString(uint32_t id) const;
    const std::vector<cFormat>& getFormats() const { return formats; }

    // The name table: the names of all named formats in list order, null-terminated.
    void updateCStrings();
    const char* const* getCStrings() const { return cStrings.data(); }
    unsigned getCStringsCapacity() const { return cStringsCapacity; }

protected:
    void insertFormat(const cFormat& format, bool first);

    std::vector<cFormat> formats;

private:
    void registerList(const std::vector<std::string>& names, clipboard_format_type type);

    // Grows only; the used part is rebuilt by updateCStrings.
    std::vector<const char*> cStrings;
    unsigned cStringsCapacity = 0;
};
