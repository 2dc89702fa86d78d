// Test support for the typed message layer: a widget that records every message with its
// parameters in order and answers from a table (and serves one text for the text fetches).
#pragma once

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "editor/component/editor_component_interface.h"

namespace recording_scintilla_widget
{

struct cSentMessage
{
    unsigned long long message = 0;
    unsigned long long wParam = 0;
    unsigned long long lParam = 0;
    bool operator==(const cSentMessage&) const = default;
};

class cRecordingScintillaWidget
{
public:
    cRecordingScintillaWidget() = default;
    explicit cRecordingScintillaWidget(int) {}
    virtual ~cRecordingScintillaWidget() = default;

    long long msg(unsigned long long message, unsigned long long wParam,
                  unsigned long long lParam) const
    {
        sent.push_back({message, wParam, lParam});
        char* const out = reinterpret_cast<char*>(static_cast<uintptr_t>(lParam));
        // The document text for the fetches of text.
        if (message == SCI_GETTEXTLENGTH && !answers.count(message))
            return static_cast<long long>(text.size());
        if (message == SCI_GETTEXT && out != nullptr) {
            const size_t count = std::min<size_t>(wParam - 1, text.size());
            std::memcpy(out, text.data(), count);
            out[count] = '\0';
            return static_cast<long long>(count);
        }
        const auto answer = answers.find(message);
        return answer == answers.end() ? 0 : answer->second;
    }

    // The messages sent so far, and forgetting them.
    std::vector<cSentMessage> take() const
    {
        std::vector<cSentMessage> taken;
        taken.swap(sent);
        return taken;
    }

    mutable std::vector<cSentMessage> sent;
    std::map<unsigned long long, long long> answers;
    std::string text;
};

}  // namespace recording_scintilla_widget
