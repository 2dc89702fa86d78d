// Test support for the editing component without a display: one component, its messages
// sent directly, a text loaded as its whole content.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "editor/component/editor_component.h"

namespace editor_message_fixture
{

class cEditorMessageFixture : public ::testing::Test
{
protected:
    sptr_t send(unsigned int message, uptr_t wParam = 0, sptr_t lParam = 0)
    {
        return component.sendMessage(message, wParam, lParam);
    }
    sptr_t sendText(unsigned int message, uptr_t wParam, const std::string& bytes)
    {
        return send(message, wParam, reinterpret_cast<sptr_t>(bytes.c_str()));
    }
    // The text becomes bytes, every byte kept (zero bytes too), with nothing to undo.
    void load(const std::string& bytes)
    {
        send(SCI_CLEARALL);
        send(SCI_APPENDTEXT, bytes.size(), reinterpret_cast<sptr_t>(bytes.data()));
        send(SCI_EMPTYUNDOBUFFER);
    }
    // The whole text as GETTEXT gives it (its answer and terminating zero checked).
    std::string text()
    {
        const sptr_t length = send(SCI_GETLENGTH);
        std::string out(static_cast<size_t>(length) + 1, '?');
        EXPECT_EQ(send(SCI_GETTEXT, static_cast<uptr_t>(length) + 1,
                       reinterpret_cast<sptr_t>(out.data())),
                  length);
        EXPECT_EQ(out.back(), '\0');
        out.pop_back();
        return out;
    }

    qv3::cEditorComponent component;
};

}  // namespace editor_message_fixture
