// cEditorComponent: the completion list and call tips: what they hold and how keyboard
// commands work on them (the display shows them).
#include <algorithm>
#include <cstring>
#include <string>

#include "editor/component/editor_component.h"

namespace qv3
{

namespace
{

// Rows a page of the list moves.
constexpr int popupsPageRows = 5;

// The keyboard commands (messages without parameters that keys are bound to).
bool popupsIsKeyCommand(unsigned int message)
{
    switch (message) {
    case SCI_LINEDOWN:
    case SCI_LINEDOWNEXTEND:
    case SCI_LINEDOWNRECTEXTEND:
    case SCI_LINEUP:
    case SCI_LINEUPEXTEND:
    case SCI_LINEUPRECTEXTEND:
    case SCI_CHARLEFT:
    case SCI_CHARLEFTEXTEND:
    case SCI_CHARLEFTRECTEXTEND:
    case SCI_CHARRIGHT:
    case SCI_CHARRIGHTEXTEND:
    case SCI_CHARRIGHTRECTEXTEND:
    case SCI_WORDLEFT:
    case SCI_WORDLEFTEXTEND:
    case SCI_WORDRIGHT:
    case SCI_WORDRIGHTEXTEND:
    case SCI_WORDLEFTEND:
    case SCI_WORDLEFTENDEXTEND:
    case SCI_WORDRIGHTEND:
    case SCI_WORDRIGHTENDEXTEND:
    case SCI_WORDPARTLEFT:
    case SCI_WORDPARTLEFTEXTEND:
    case SCI_WORDPARTRIGHT:
    case SCI_WORDPARTRIGHTEXTEND:
    case SCI_HOME:
    case SCI_HOMEEXTEND:
    case SCI_HOMERECTEXTEND:
    case SCI_HOMEDISPLAY:
    case SCI_HOMEDISPLAYEXTEND:
    case SCI_HOMEWRAP:
    case SCI_HOMEWRAPEXTEND:
    case SCI_VCHOME:
    case SCI_VCHOMEEXTEND:
    case SCI_VCHOMERECTEXTEND:
    case SCI_VCHOMEWRAP:
    case SCI_VCHOMEWRAPEXTEND:
    case SCI_VCHOMEDISPLAY:
    case SCI_VCHOMEDISPLAYEXTEND:
    case SCI_LINEEND:
    case SCI_LINEENDEXTEND:
    case SCI_LINEENDRECTEXTEND:
    case SCI_LINEENDDISPLAY:
    case SCI_LINEENDDISPLAYEXTEND:
    case SCI_LINEENDWRAP:
    case SCI_LINEENDWRAPEXTEND:
    case SCI_DOCUMENTSTART:
    case SCI_DOCUMENTSTARTEXTEND:
    case SCI_DOCUMENTEND:
    case SCI_DOCUMENTENDEXTEND:
    case SCI_PAGEUP:
    case SCI_PAGEUPEXTEND:
    case SCI_PAGEUPRECTEXTEND:
    case SCI_PAGEDOWN:
    case SCI_PAGEDOWNEXTEND:
    case SCI_PAGEDOWNRECTEXTEND:
    case SCI_STUTTEREDPAGEUP:
    case SCI_STUTTEREDPAGEUPEXTEND:
    case SCI_STUTTEREDPAGEDOWN:
    case SCI_STUTTEREDPAGEDOWNEXTEND:
    case SCI_PARADOWN:
    case SCI_PARADOWNEXTEND:
    case SCI_PARAUP:
    case SCI_PARAUPEXTEND:
    case SCI_LINESCROLLDOWN:
    case SCI_LINESCROLLUP:
    case SCI_SCROLLTOSTART:
    case SCI_SCROLLTOEND:
    case SCI_VERTICALCENTRECARET:
    case SCI_EDITTOGGLEOVERTYPE:
    case SCI_CANCEL:
    case SCI_DELETEBACK:
    case SCI_DELETEBACKNOTLINE:
    case SCI_TAB:
    case SCI_BACKTAB:
    case SCI_NEWLINE:
    case SCI_FORMFEED:
    case SCI_ZOOMIN:
    case SCI_ZOOMOUT:
    case SCI_DELWORDLEFT:
    case SCI_DELWORDRIGHT:
    case SCI_DELWORDRIGHTEND:
    case SCI_DELLINELEFT:
    case SCI_DELLINERIGHT:
    case SCI_LINECUT:
    case SCI_LINECOPY:
    case SCI_LINEDELETE:
    case SCI_LINETRANSPOSE:
    case SCI_LINEDUPLICATE:
    case SCI_SELECTIONDUPLICATE:
    case SCI_MOVESELECTEDLINESUP:
    case SCI_MOVESELECTEDLINESDOWN:
    case SCI_LOWERCASE:
    case SCI_UPPERCASE:
        return true;
    default:
        return false;
    }
}

}  // namespace

void cEditorComponent::popupsChanged()
{
    if (display.popupsChanged)
        display.popupsChanged();
}

bool cEditorComponent::completionTakes(unsigned int message) const
{
    if (!completion.active)
        return false;
    switch (message) {
    case SCI_LINEDOWN:
    case SCI_LINEUP:
    case SCI_PAGEDOWN:
    case SCI_PAGEUP:
    case SCI_VCHOME:
    case SCI_LINEEND:
    case SCI_DELETEBACK:
    case SCI_DELETEBACKNOTLINE:
    case SCI_TAB:
    case SCI_NEWLINE:
        return true;
    default:
        return false;
    }
}

void cEditorComponent::popupsBeforeCommand(unsigned int message)
{
    if (!popupsIsKeyCommand(message) || completionTakes(message))
        return;
    bool changed = false;
    if (completion.active) {
        completion = cEditorCompletionList{};
        changed = true;
    }
    // Moving sideways and deleting back keep the call tip.
    if (tip.active && message != SCI_CHARLEFT && message != SCI_CHARLEFTEXTEND &&
        message != SCI_CHARRIGHT && message != SCI_CHARRIGHTEXTEND &&
        message != SCI_EDITTOGGLEOVERTYPE && message != SCI_DELETEBACK &&
        message != SCI_DELETEBACKNOTLINE) {
        tip = cEditorCallTip{};
        changed = true;
    }
    if (changed)
        popupsChanged();
}

void cEditorComponent::cancelPopups()
{
    if (!completion.active && !tip.active)
        return;
    completion = cEditorCompletionList{};
    tip = cEditorCallTip{};
    popupsChanged();
}

void cEditorComponent::selectCompletion(int index)
{
    if (!completion.active || completion.words.empty())
        return;
    const int wanted = std::clamp(index, 0, static_cast<int>(completion.words.size()) - 1);
    if (wanted == completion.selected)
        return;
    completion.selected = wanted;
    popupsChanged();
}

void cEditorComponent::completionSelectTyped()
{
    // The first word that starts with what was typed since the list's start; the list
    // closes when none does.
    const long long from = completion.start - completion.typedLength;
    if (caret < from) {
        cancelPopups();
        return;
    }
    const std::string typed = doc.textRange(from, caret - from);
    for (size_t i = 0; i < completion.words.size(); ++i) {
        if (completion.words[i].compare(0, typed.size(), typed) == 0) {
            completion.selected = static_cast<int>(i);
            popupsChanged();
            return;
        }
    }
    completion = cEditorCompletionList{};
    popupsChanged();
}

void cEditorComponent::completionTyped()
{
    completionSelectTyped();
}

void cEditorComponent::completeWithSelection()
{
    asMessage([&] { completionCommand(SCI_NEWLINE); });
}

void cEditorComponent::completionCommand(unsigned int message)
{
    if (!completion.active)
        return;
    const int last = static_cast<int>(completion.words.size()) - 1;
    switch (message) {
    case SCI_LINEDOWN:
        selectCompletion(completion.selected + 1);
        return;
    case SCI_LINEUP:
        selectCompletion(completion.selected - 1);
        return;
    case SCI_PAGEDOWN:
        selectCompletion(completion.selected + popupsPageRows);
        return;
    case SCI_PAGEUP:
        selectCompletion(completion.selected - popupsPageRows);
        return;
    case SCI_VCHOME:
        selectCompletion(0);
        return;
    case SCI_LINEEND:
        selectCompletion(last);
        return;
    case SCI_DELETEBACK:
    case SCI_DELETEBACKNOTLINE:
        deleteBack(message == SCI_DELETEBACK);
        // Back at the place where the list opened, or before it: it closes.
        if (caret <= completion.start)
            cancelPopups();
        else
            completionSelectTyped();
        return;
    default: {
        // Tab and Return: the word replaces what was typed; one undo step.
        const std::string word = completion.words[static_cast<size_t>(completion.selected)];
        const long long from = completion.start - completion.typedLength;
        const long long to = caret;
        completion = cEditorCompletionList{};
        popupsChanged();
        if (from < 0 || to < from || to > doc.length())
            return;
        if (replaceRange(from, to - from, word.data(), static_cast<long long>(word.size()))) {
            const long long end = from + static_cast<long long>(word.size());
            setSelection(end, end);
        }
        return;
    }
    }
}

sptr_t cEditorComponent::handlePopupMessage(unsigned int message, uptr_t wParam, sptr_t lParam,
                                            bool& handled)
{
    handled = true;
    const char* text = reinterpret_cast<const char*>(lParam);
    switch (message) {
    case SCI_AUTOCSHOW: {
        // The words are separated by blanks; the list closes a call tip.
        cEditorCompletionList list;
        if (text != nullptr) {
            for (const char* p = text; *p != '\0';) {
                while (*p == ' ')
                    ++p;
                const char* start = p;
                while (*p != '\0' && *p != ' ')
                    ++p;
                if (p > start)
                    list.words.emplace_back(start, static_cast<size_t>(p - start));
            }
        }
        tip = cEditorCallTip{};
        if (list.words.empty()) {
            completion = cEditorCompletionList{};
            popupsChanged();
            return 0;
        }
        list.active = true;
        list.start = caret;
        list.typedLength = std::clamp(editorMessage::signedParameter(wParam), 0LL, caret);
        completion = std::move(list);
        completionSelectTyped();
        return 0;
    }
    case SCI_AUTOCCANCEL:
        if (completion.active) {
            completion = cEditorCompletionList{};
            popupsChanged();
        }
        return 0;
    case SCI_AUTOCACTIVE:
        return completion.active ? 1 : 0;
    case SCI_AUTOCPOSSTART:
        return static_cast<sptr_t>(completion.start);
    case SCI_AUTOCCOMPLETE:
        completionCommand(SCI_TAB);
        return 0;
    case SCI_AUTOCGETCURRENT:
        return completion.active ? completion.selected : -1;
    case SCI_CALLTIPSHOW:
        // The tip closes the list; it shows under the line of its position.
        completion = cEditorCompletionList{};
        tip.active = true;
        tip.position = clampPosition(editorMessage::signedParameter(wParam));
        tip.start = caret;
        tip.text = text == nullptr ? std::string() : std::string(text);
        popupsChanged();
        return 0;
    case SCI_CALLTIPCANCEL:
        if (tip.active) {
            tip = cEditorCallTip{};
            popupsChanged();
        }
        return 0;
    case SCI_CALLTIPACTIVE:
        return tip.active ? 1 : 0;
    case SCI_CALLTIPPOSSTART:
        return static_cast<sptr_t>(tip.start);
    default:
        handled = false;
        return 0;
    }
}

}  // namespace qv3
