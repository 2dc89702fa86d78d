// Ready-made text data object: one text offered as 8-bit and wide text for the clipboard
// and drags. Widget toolkit core.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "base/text/qv_wide_string.h"
#include "gui/widgets/base_widget/clipboard/qv_clipboard_data_object.h"

namespace qvClipboardDataObject
{

// tBase: a data object class; tString: the text type (a byte string). The object answers
// only through the copying operation.
template <class tBase, class tString>
class cTextObject : public tBase
{
public:
    // Offers the four 8-bit text names in both directions.
    explicit cTextObject(const tString& value) : text(value)
    {
        this->registerTextFormatImpl(qvSystemSettings::dnd_both);
    }

    const tString& getText() const { return text; }

    const char* qvDataObjectVirtualGetDataAll(const std::string&, uint32_t,
                                              qvSystemSettings::dnd_type, unsigned& length) override
    {
        length = 0;
        return nullptr;
    }

    // 8-bit text and file names: the text's bytes; wide text: the text as 32-bit
    // characters in machine byte order. length is the room on entry and the data size on
    // return; with too little room nothing is copied and the result is still true. A
    // terminator follows the data when there is room for more than the data.
    bool qvDataObjectVirtualGetData(const std::string& name, uint32_t, char* destination,
                                    unsigned& length) override
    {
        if (cQvClipboardDataObject::checkIsStringFormat(name) ||
            cQvClipboardDataObject::checkIsFileNameFormat(name)) {
            copyOut(text.data(), static_cast<unsigned>(text.size()), 1, destination, length);
            return true;
        }
        if (cQvClipboardDataObject::checkIsWideStringFormat(name)) {
            const qv3::cQvWideString wide(static_cast<const std::string&>(text));
            static_assert(sizeof(wchar_t) == 4, "wide text is exchanged as 32-bit characters");
            copyOut(reinterpret_cast<const char*>(wide.data()),
                    static_cast<unsigned>(wide.size() * sizeof(wchar_t)), 4, destination, length);
            return true;
        }
        return false;
    }

private:
    static void copyOut(const char* data, unsigned n, unsigned terminator, char* destination,
                        unsigned& length)
    {
        if (destination && length >= n) {
            if (n > 0)
                std::memcpy(destination, data, n);
            if (length > n)
                std::memset(destination + n, 0, std::min(terminator, length - n));
        }
        length = n;
    }

    tString text;
};

}  // namespace qvClipboardDataObject
