// Clipboard data object: registration by direction, preferred formats, format names by
// id, the name table, the text object's answers and the 8-bit text conversion.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/text/qv_string.h"
#include "gui/widgets/base_widget/clipboard/qv_clipboard_data_object.h"
#include "gui/widgets/base_widget/clipboard/qv_clipboard_text_object.h"

namespace qv_clipboard_data_object_test
{

namespace
{

namespace cb = qvClipboardDataObject;
using cb::clipboard_format_type;

std::vector<std::string> names(const cQvClipboardDataObject& object)
{
    std::vector<std::string> result;
    for (const auto& format : object.getFormats())
        result.push_back(format.name);
    return result;
}

std::vector<int> types(const cQvClipboardDataObject& object)
{
    std::vector<int> result;
    for (const auto& format : object.getFormats())
        result.push_back(format.type);
    return result;
}

std::vector<std::string> nameTable(const cQvClipboardDataObject& object)
{
    std::vector<std::string> result;
    for (const char* const* p = object.getCStrings(); *p; ++p)
        result.emplace_back(*p);
    return result;
}

// A data object that delivers a fixed text through the whole-data operation.
class cFixedDataObject : public cQvClipboardDataObject
{
public:
    const char* qvDataObjectVirtualGetDataAll(const std::string&, uint32_t,
                                              qvSystemSettings::dnd_type dnd,
                                              unsigned& length) override
    {
        lastDnd = dnd;
        length = static_cast<unsigned>(data.size());
        return data.c_str();
    }
    std::string data = "hello";
    int lastDnd = 0;
};

using cTextObject = cb::cTextObject<cQvClipboardDataObject, qv3::cQvString>;

// Each kind registers its list in order with the type of the direction; any direction
// other than 1 and 2 counts as both.
TEST(ClipboardDataObject, RegistrationTypesFollowTheDirection)
{
    struct Case
    {
        int dnd;
        int text, html, file;
    };
    const Case cases[] = {{1, 11, 13, 15}, {2, 6, 8, 10}, {3, 1, 3, 4}, {0, 1, 3, 4}, {7, 1, 3, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dnd);
        cQvClipboardDataObject object;
        const auto dnd = static_cast<qvSystemSettings::dnd_type>(c.dnd);
        object.registerTextFormatImpl(dnd);
        object.registerHtmlFormatImpl(dnd);
        object.registerFileNameFormatImpl(dnd);
        EXPECT_EQ(names(object),
                  (std::vector<std::string>{"text/plain", "TEXT", "STRING", "UTF8_STRING",
                                            "text/html", "text/uri-list", "DROPFILES_DND"}));
        EXPECT_EQ(types(object),
                  (std::vector<int>{c.text, c.text, c.text, c.text, c.html, c.file, c.file}));
        for (const auto& format : object.getFormats())
            EXPECT_EQ(format.id, 0u);
    }
}

// Custom registrations: empty names and id 0 add nothing; first puts the format in front;
// duplicates are kept.
TEST(ClipboardDataObject, CustomRegistration)
{
    cQvClipboardDataObject object;
    object.registerCustomFormatImpl("", cb::format_custom_internal, false);
    object.registerCustomFormatImpl(0, "", cb::format_custom, false);
    object.registerCustomFormatImpl(0, cb::format_custom, true);
    EXPECT_EQ(object.getNumberOfFormatsAllDragSource(), 0u);

    object.registerCustomFormatImpl("a", cb::format_custom, false);
    object.registerCustomFormatImpl(7, cb::format_custom, false);
    object.registerCustomFormatImpl(9, "b", cb::format_custom_external, true);
    object.registerCustomFormatImpl("a", cb::format_custom_internal, false);
    EXPECT_EQ(names(object), (std::vector<std::string>{"b", "a", "", "a"}));
    EXPECT_EQ(object.getFormats()[0].id, 9u);
    EXPECT_EQ(object.getFormats()[2].id, 7u);
    // The nameless format is not in the name table.
    EXPECT_EQ(nameTable(object), (std::vector<std::string>{"b", "a", "a"}));
    EXPECT_TRUE(object.checkHasFormatImpl("a"));
    EXPECT_FALSE(object.checkHasFormatImpl("A"));
}

// Direction tests: 6..10 are external only, 11..15 internal only, everything else both
// (also type 0).
TEST(ClipboardDataObject, DirectionOfEachType)
{
    for (int type = 0; type <= 16; ++type) {
        SCOPED_TRACE(type);
        cb::cFormat format{0, "x", static_cast<clipboard_format_type>(type)};
        EXPECT_EQ(format.checkIsInternalFormat(), type < 6 || type > 10);
        EXPECT_EQ(format.checkIsExternalFormat(), type < 11 || type > 15);
    }
}

// Counting and preferred formats per direction.
TEST(ClipboardDataObject, PreferredFormatsPerDirection)
{
    cQvClipboardDataObject object;
    std::string name = "old";
    uint32_t id = 5;
    object.getPreferedFormatAllDragSource(name, id);
    EXPECT_EQ(name, "");
    EXPECT_EQ(id, 0u);

    object.registerTextFormatImpl(qvSystemSettings::dnd_external);
    EXPECT_EQ(object.getNumberOfFormatsInternalDragSource(), 0u);
    EXPECT_EQ(object.getNumberOfFormatsExternalDragSource(), 4u);
    name = "old";
    id = 5;
    object.getPreferedFormatInternalDragSource(name, id);
    EXPECT_EQ(name, "");
    EXPECT_EQ(id, 0u);
    object.getPreferedFormatExternalDragSource(name, id);
    EXPECT_EQ(name, "text/plain");
    EXPECT_EQ(id, 0u);

    object.registerCustomFormatImpl(3, "own", cb::format_custom_internal, true);
    object.getPreferedFormatAllDragSource(name, id);
    EXPECT_EQ(name, "own");
    EXPECT_EQ(id, 3u);
    object.getPreferedFormatInternalDragSource(name, id);
    EXPECT_EQ(name, "own");
    object.getPreferedFormatExternalDragSource(name, id);
    EXPECT_EQ(name, "text/plain");
    EXPECT_EQ(object.getInternalFormats().size(), 1u);
    EXPECT_EQ(object.getExternalFormats().size(), 4u);
}

// Format type and name by id: the first match decides; an unknown id gives 5.
TEST(ClipboardDataObject, FormatTypeById)
{
    cQvClipboardDataObject object;
    object.registerCustomFormatImpl(4, "first", cb::format_custom_external, false);
    object.registerCustomFormatImpl(4, "second", cb::format_html, false);
    std::string name = "x";
    EXPECT_EQ(object.getFormatType(4, name), cb::format_custom_external);
    EXPECT_EQ(name, "first");
    EXPECT_EQ(object.getFormatType(99, name), cb::format_custom);
    EXPECT_EQ(name, "");
}

// getFormatAsString: a named match wins at once; otherwise the last nameless match gives
// the representative of its kind.
TEST(ClipboardDataObject, FormatAsString)
{
    struct Case
    {
        int type;
        const char* expected;
    };
    const Case cases[] = {{13, "text/html"},
                          {3, "text/html"},
                          {1, "text/plain"},
                          {11, "text/plain"},
                          {4, "text/uri-list"},
                          {15, "text/uri-list"},
                          {7, "UTF16_STRING"},
                          {9, ""},
                          {5, ""},
                          {0, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        cQvClipboardDataObject object;
        object.registerCustomFormatImpl(7, static_cast<clipboard_format_type>(c.type), false);
        EXPECT_EQ(object.getFormatAsString(7), c.expected);
    }
    cQvClipboardDataObject object;
    EXPECT_EQ(object.getFormatAsString(1), "");
    object.registerCustomFormatImpl(2, cb::format_html, false);
    object.registerCustomFormatImpl(2, cb::format_file_name, false);
    EXPECT_EQ(object.getFormatAsString(2), "text/uri-list");
    object.registerCustomFormatImpl(2, "mine", cb::format_custom, false);
    EXPECT_EQ(object.getFormatAsString(2), "mine");
}

// Name tests are exact: letter case and trailing blanks matter.
TEST(ClipboardDataObject, FormatNameTests)
{
    struct Case
    {
        const char* name;
        bool text, html, wide, file;
    };
    const Case cases[] = {{"text/plain", true, false, false, false},
                          {"TEXT", true, false, false, false},
                          {"STRING", true, false, false, false},
                          {"UTF8_STRING", true, false, false, false},
                          {"Text/plain", false, false, false, false},
                          {"text/plain ", false, false, false, false},
                          {"text/html", false, true, false, false},
                          {"UTF16_STRING", false, false, true, false},
                          {"text/uri-list", false, false, false, true},
                          {"DROPFILES_DND", false, false, false, true},
                          {"", false, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cQvClipboardDataObject::checkIsStringFormat(std::string(c.name)), c.text);
        EXPECT_EQ(cb::check_is_string_format(c.name), c.text);
        EXPECT_EQ(cQvClipboardDataObject::checkIsHtmlFormat(std::string(c.name)), c.html);
        EXPECT_EQ(cb::check_is_html_format(c.name), c.html);
        EXPECT_EQ(cQvClipboardDataObject::checkIsWideStringFormat(std::string(c.name)), c.wide);
        EXPECT_EQ(cQvClipboardDataObject::checkIsFileNameFormat(std::string(c.name)), c.file);
    }
    for (int type = 0; type <= 15; ++type) {
        const auto t = static_cast<clipboard_format_type>(type);
        EXPECT_EQ(cQvClipboardDataObject::checkIsStringFormat(t),
                  type == 1 || type == 6 || type == 11)
            << type;
        EXPECT_EQ(cQvClipboardDataObject::checkIsWideStringFormat(t),
                  type == 2 || type == 7 || type == 12)
            << type;
        EXPECT_EQ(cQvClipboardDataObject::checkIsHtmlFormat(t),
                  type == 3 || type == 8 || type == 13)
            << type;
        EXPECT_EQ(cQvClipboardDataObject::checkIsFileNameFormat(t),
                  type == 4 || type == 10 || type == 15)
            << type;
    }
}

// The name table grows by at least 16 and keeps its entries in list order, terminated.
TEST(ClipboardDataObject, NameTableGrowth)
{
    cQvClipboardDataObject object;
    EXPECT_EQ(object.getCStringsCapacity(), 16u);
    EXPECT_EQ(object.getCStrings()[0], nullptr);
    for (int i = 0; i < 15; ++i)
        object.registerCustomFormatImpl("f" + std::to_string(i), cb::format_custom, false);
    EXPECT_EQ(object.getCStringsCapacity(), 16u);
    object.registerCustomFormatImpl("f15", cb::format_custom, false);
    EXPECT_EQ(object.getCStringsCapacity(), 32u);
    const auto table = nameTable(object);
    ASSERT_EQ(table.size(), 16u);
    EXPECT_EQ(table.front(), "f0");
    EXPECT_EQ(table.back(), "f15");
    object.clearFormats();
    EXPECT_EQ(object.getCStrings()[0], nullptr);
    EXPECT_EQ(object.getCStringsCapacity(), 32u);
}

// The copying operation of the base asks the whole-data operation with direction 3; a
// null destination only asks for the size.
TEST(ClipboardDataObject, BaseCopyGoesThroughWholeData)
{
    cQvClipboardDataObject empty;
    unsigned length = 99;
    EXPECT_FALSE(empty.qvDataObjectVirtualGetData("text/plain", 0, nullptr, length));
    EXPECT_EQ(length, 0u);
    EXPECT_FALSE(empty.qvDataObjectVirtualSetDataAll("text/plain", 0, "x", 1));

    cFixedDataObject fixed;
    length = 0;
    EXPECT_TRUE(fixed.qvDataObjectVirtualGetData("text/plain", 0, nullptr, length));
    EXPECT_EQ(length, 5u);
    EXPECT_EQ(fixed.lastDnd, 3);
    char buffer[8] = {};
    EXPECT_TRUE(fixed.qvDataObjectVirtualGetData("text/plain", 0, buffer, length));
    EXPECT_EQ(std::string(buffer, length), "hello");
    fixed.data.clear();
    EXPECT_FALSE(fixed.qvDataObjectVirtualGetData("text/plain", 0, buffer, length));
}

// The text object offers the four text names and copies its text with or without a
// terminator depending on the room; wide text is four bytes per character.
TEST(ClipboardDataObject, TextObjectAnswers)
{
    cTextObject object(qv3::cQvString("abc"));
    EXPECT_EQ(names(object),
              (std::vector<std::string>{"text/plain", "TEXT", "STRING", "UTF8_STRING"}));
    EXPECT_EQ(types(object), (std::vector<int>{1, 1, 1, 1}));

    struct Case
    {
        const char* name;
        unsigned room;
        bool result;
        unsigned length;
        const char* copied;  // expected buffer contents (8 bytes), null: not checked
    };
    const Case cases[] = {
        {"UTF8_STRING", 3, true, 3, "abc\x7f\x7f\x7f\x7f\x7f"},
        {"UTF8_STRING", 10, true, 3, "abc\0\x7f\x7f\x7f\x7f"},
        {"UTF8_STRING", 2, true, 3, "\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f"},
        {"text/uri-list", 4, true, 3, "abc\0\x7f\x7f\x7f\x7f"},
        {"text/html", 10, false, 10, "\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f"},
        {"UTF16_STRING", 0, true, 12, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.room));
        char buffer[16];
        std::memset(buffer, 0x7f, sizeof buffer);
        unsigned length = c.room;
        EXPECT_EQ(object.qvDataObjectVirtualGetData(c.name, 0, buffer, length), c.result);
        EXPECT_EQ(length, c.length);
        if (c.copied) {
            EXPECT_EQ(std::string(buffer, 8), std::string(c.copied, 8));
        }
    }

    unsigned length = 0;
    EXPECT_EQ(
        object.qvDataObjectVirtualGetDataAll("text/plain", 0, qvSystemSettings::dnd_both, length),
        nullptr);
    EXPECT_EQ(length, 0u);
}

// Wide text: 32-bit characters and a four-byte terminator that never overruns the room.
TEST(ClipboardDataObject, TextObjectWideText)
{
    cTextObject object(qv3::cQvString("ab"));
    char buffer[16];
    std::memset(buffer, 0x7f, sizeof buffer);
    unsigned length = 10;
    ASSERT_TRUE(object.qvDataObjectVirtualGetData("UTF16_STRING", 0, buffer, length));
    EXPECT_EQ(length, 8u);
    uint32_t characters[2];
    std::memcpy(characters, buffer, 8);
    EXPECT_EQ(characters[0], uint32_t('a'));
    EXPECT_EQ(characters[1], uint32_t('b'));
    // Two bytes of room beyond the data: two terminator bytes, nothing past them.
    EXPECT_EQ(std::string(buffer + 8, 4), std::string("\0\0\x7f\x7f", 4));
    length = 12;
    std::memset(buffer, 0x7f, sizeof buffer);
    ASSERT_TRUE(object.qvDataObjectVirtualGetData("UTF16_STRING", 0, buffer, length));
    EXPECT_EQ(std::string(buffer + 8, 5), std::string("\0\0\0\0\x7f", 5));
}

// "STRING" is ISO 8859-1: UTF-8 text is converted both ways; characters beyond Latin-1
// become '?', and bytes that are no UTF-8 pass unchanged.
TEST(ClipboardDataObject, Latin1Conversion)
{
    struct Case
    {
        std::string utf8;
        std::string latin1;
    };
    const Case toLatin1[] = {
        {"", ""},
        {"abc", "abc"},
        {"Gr\xC3\xBC\xC3\x9F"
         "e",
         "Gr\xFC\xDF"
         "e"},
        {"\xC2\xA0\xC3\xBF", "\xA0\xFF"},
        {"1 \xE2\x82\xAC", "1 ?"},    // euro sign
        {"\xF0\x9F\x98\x80!", "?!"},  // outside the basic plane
        {"\xFC"
         "ber",
         "\xFC"
         "ber"},                           // already 8-bit
        {"a\xC3", "a\xC3"},                // cut sequence
        {"\xC0\xAF", "\xC0\xAF"},          // overlong form
        {"\xED\xA0\x80", "\xED\xA0\x80"},  // surrogate
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : toLatin1) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(cb::convert_utf8_to_latin1(c.utf8.data(), c.utf8.size()), c.latin1);
    }
    const Case toUtf8[] = {
        {"", ""},
        {"abc", "abc"},
        {"Gr\xC3\xBC\xC3\x9F"
         "e",
         "Gr\xFC\xDF"
         "e"},
        {"\xC2\x80\xC3\xBF", "\x80\xFF"},
    };
    for (const auto& c : toUtf8) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(cb::convert_latin1_to_utf8(c.latin1.data(), c.latin1.size()), c.utf8);
    }
    std::string converted;
    EXPECT_TRUE(cb::convert_received_data("STRING", "\xE9", 1, converted));
    EXPECT_EQ(converted, "\xC3\xA9");
    converted = "unchanged";
    EXPECT_FALSE(cb::convert_received_data("UTF8_STRING", "\xE9", 1, converted));
    EXPECT_FALSE(cb::convert_received_data("text/plain", "\xE9", 1, converted));
    EXPECT_EQ(converted, "unchanged");
}

}  // namespace

}  // namespace qv_clipboard_data_object_test
