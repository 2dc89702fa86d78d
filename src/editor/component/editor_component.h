// cEditorComponent: the editing component without its display: the document, the caret and
// the anchor, the search anchor, the styling position, the read-only state and the
// notification sink, driven by the numbered messages of editor_component_interface.h.
#pragma once

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/component/editor_component_interface.h"
#include "editor/component/editor_document.h"
#include "editor/component/editor_folds.h"
#include "editor/component/editor_lexer_document.h"
#include "editor/component/editor_lexer_interface.h"

namespace qv3
{
class cEditorComponent;
}

// What qv_editor_component_send_message takes: the handle of one component.
struct qvEditorComponentHandle
{
    qv3::cEditorComponent* component = nullptr;
};

namespace qv3
{

namespace editorMessage
{
// A message parameter that stands for a position, line or count, with its sign.
inline long long signedParameter(uptr_t value)
{
    return static_cast<long long>(static_cast<sptr_t>(value));
}
// A text answer: its length, and with a buffer (out not 0) the text and a zero byte.
inline sptr_t copyTextOut(const char* text, sptr_t out)
{
    const size_t length = text == nullptr ? 0 : std::strlen(text);
    if (out != 0) {
        if (length > 0)
            std::memcpy(reinterpret_cast<char*>(out), text, length);
        reinterpret_cast<char*>(out)[length] = '\0';
    }
    return static_cast<sptr_t>(length);
}
}  // namespace editorMessage

// The completion list of SCI_AUTOCSHOW: its words, the one selected, where it was opened.
struct cEditorCompletionList
{
    bool active = false;
    // The caret when it opened, and the bytes typed before it that a word replaces.
    long long start = 0;
    long long typedLength = 0;
    std::vector<std::string> words;
    int selected = 0;
};

// The call tip of SCI_CALLTIPSHOW: its text and the position it points at.
struct cEditorCallTip
{
    bool active = false;
    long long position = 0;
    // The caret when it opened: deleting back to it closes the tip.
    long long start = 0;
    std::string text;
};

// What a display follows beyond the text and its styles.
struct cEditorDisplayHooks
{
    // Markers or fold levels of lines first to last changed.
    std::function<void(int first, int last)> linesChanged;
    // Lines were shown or hidden, or folds contracted or expanded.
    std::function<void()> foldsChanged;
    // The completion list or the call tip opened, closed or changed.
    std::function<void()> popupsChanged;
    // Styles from some position on must be made again (a lexer, its properties or keywords
    // changed): the next paint asks for them.
    std::function<void()> restyleNeeded;
};

// GUI thread only. Positions are byte offsets. Every edit message is refused (the text, the
// selection and the history unchanged) while the component is read-only and while a change
// is being reported (a notification handler must not edit under it).
class cEditorComponent
{
public:
    using notificationSink = std::function<void(SCNotification&)>;
    using changeObserver = std::function<void(const cEditorChange&)>;
    using stylingObserver = std::function<void(long long position, long long count)>;

    cEditorComponent();
    ~cEditorComponent();
    cEditorComponent(const cEditorComponent&) = delete;
    cEditorComponent& operator=(const cEditorComponent&) = delete;

    // One message: its result, 0 for messages the component does not handle.
    sptr_t sendMessage(unsigned int message, uptr_t wParam, sptr_t lParam);
    qvEditorComponentHandle* handle() { return &ownHandle; }

    cEditorDocument& document() { return doc; }
    const cEditorDocument& document() const { return doc; }
    long long currentPosition() const { return caret; }
    long long anchorPosition() const { return anchor; }
    // Moves caret and anchor as the keyboard does (clipped to the text): typing right after
    // goes on in the same undo step, unlike after a caret message.
    void moveSelection(long long newCaret, long long newAnchor);

    // Notifications are sent synchronously, from inside the message that causes them; the
    // identifier goes into every notification's header.
    void setNotificationSink(notificationSink sink, uptr_t identifier = 0);
    // Every change of the document after the component followed it (selection, styling
    // position), before its notification: the display's hook.
    void setChangeObserver(changeObserver observer) { onChange = std::move(observer); }
    // Style bytes changed by messages are gathered into one range (a cleared document gives
    // the whole text); the observer hears of the first change after the range was taken.
    void setStylingObserver(stylingObserver observer) { onStyling = std::move(observer); }
    // The range of changed styles since the last call; false when none.
    bool takeStyledRange(long long& from, long long& to);
    // SCI_SETSTYLING without the rest of a message (no notification can follow from it):
    // a lexer sends millions.
    void setStyling(long long count, unsigned char style)
    {
        count = count < doc.length() - endStyled ? count : doc.length() - endStyled;
        if (count <= 0)
            return;
        // Only styles that change are told: a lexer restyling to the screen's end after a
        // key then redraws no line it left as it was.
        const bool changed = stylingMask == 0xFF ? doc.fillStyle(endStyled, count, style)
                                                 : setStylingMasked(count, style);
        endStyled += count;
        if (changed)
            styled(endStyled - count, count);
    }
    // A lexer's block of styles from the styling position on, in one pass; the changed range
    // told is that which run by run SCI_SETSTYLING would tell.
    void setStylingBlock(long long count, const unsigned char* values);
    void setDisplayHooks(cEditorDisplayHooks hooks) { display = std::move(hooks); }
    // What notifications carry as their sender (the handle unless a widget holds the
    // component).
    void setNotificationSource(void* source) { notificationSource = source; }
    // Sends a notification of the display (keys, drops, zoom, focus) with the header filled.
    void notifyParent(SCNotification& notification) { notify(notification); }

    // Text typed at the caret, over the selection: one undo step with the typing around it,
    // SCN_CHARADDED for each character after the text changed, SCN_UPDATEUI at the end.
    // False when refused (read-only, length limit).
    bool typeText(const char* bytes, long long count);
    // Styles the text up to position (the end of the last line shown): with the container
    // lexer (0) SCN_STYLENEEDED asks the owner; any other lexer lexes and then folds from the
    // start of the line that holds the end of styling.
    void ensureStyledTo(long long position);

    // Folds and shown lines (the display draws from them).
    const cEditorFolds& folds() const { return foldState; }
    // The fold under line as SCI_GETLASTCHILD answers it, after styling the lines it reads
    // (a lexer sets their levels as it goes; the container is not asked).
    int lastChildStyled(int line, int level);

    // The completion list and the call tip, as the display shows them. The display's own
    // events: a click picks a word, a double click completes, a click in the text or a lost
    // focus closes both.
    const cEditorCompletionList& completionList() const { return completion; }
    const cEditorCallTip& callTip() const { return tip; }
    void selectCompletion(int index);
    void completeWithSelection();
    void cancelPopups();
    // Whether a keyboard command goes to the completion list (moves in it, completes, deletes
    // back in the typed word) instead of its usual work.
    bool completionTakes(unsigned int message) const;
    // A keyboard command closes the completion list and, unless it moves sideways or deletes
    // back, the call tip.
    void popupsBeforeCommand(unsigned int message);

    int tabWidth() const { return tabSize; }
    // The line end the line-end mode writes.
    const char* lineEndText() const
    {
        return eolKind == SC_EOL_CRLF ? "\r\n" : eolKind == SC_EOL_CR ? "\r" : "\n";
    }
    bool isReadOnly() const { return readOnly; }
    // Where a keyboard move from position goes: one character back or on (CR LF and valid
    // UTF-8 sequences as one), and the start of the word before or after.
    long long positionBefore(long long position) const;
    long long positionAfter(long long position) const;
    long long wordStart(long long position, int direction) const;
    // The start and end of the word (or run of one character class) around position.
    long long wordEdge(long long position, int direction) const;

private:
    // Counts the messages under way (a notification handler may send more).
    struct cMessageScope
    {
        cEditorComponent& owner;

        explicit cMessageScope(cEditorComponent& component) : owner(component)
        {
            ++owner.messageDepth;
        }
        ~cMessageScope() { --owner.messageDepth; }
        cMessageScope(const cMessageScope&) = delete;
        cMessageScope& operator=(const cMessageScope&) = delete;
    };

    sptr_t handleMessage(unsigned int message, uptr_t wParam, sptr_t lParam);
    sptr_t handleTextMessage(unsigned int message, uptr_t wParam, sptr_t lParam, bool& handled);
    sptr_t handleSelectionMessage(unsigned int message, uptr_t wParam, sptr_t lParam,
                                  bool& handled);
    sptr_t handleUndoMessage(unsigned int message, uptr_t wParam, sptr_t lParam, bool& handled);
    sptr_t handleStylingMessage(unsigned int message, uptr_t wParam, sptr_t lParam, bool& handled);
    // Keyboard commands that need no display (editor_component_commands.cpp).
    sptr_t handleCommandMessage(unsigned int message, uptr_t wParam, sptr_t lParam, bool& handled);
    // Markers, fold levels, folds and shown lines (editor_component_lines.cpp).
    sptr_t handleLineMessage(unsigned int message, uptr_t wParam, sptr_t lParam, bool& handled);
    // Lexers, their properties and keyword lists (editor_component_lexing.cpp).
    sptr_t handleLexerMessage(unsigned int message, uptr_t wParam, sptr_t lParam, bool& handled);
    // The completion list and call tips (editor_component_popups.cpp).
    sptr_t handlePopupMessage(unsigned int message, uptr_t wParam, sptr_t lParam, bool& handled);
    // Runs work as the outermost message does: the notifications due at its end follow.
    template <typename Work>
    void asMessage(Work work)
    {
        const bool outermost = messageDepth == 0;
        const long long caretBefore = caret;
        const long long anchorBefore = anchor;
        if (outermost)
            contentChanged = false;
        {
            const cMessageScope scope(*this);
            work();
        }
        // The notifications due at the end may send messages again, each the outermost then.
        if (outermost)
            afterOutermostMessage(caretBefore, anchorBefore);
    }
    // A fold level set by a message or a lexer; the level before.
    int setFoldLevel(int line, int level);
    void linesChanged(int first, int last);
    void foldsChanged();
    void setLexer(int number);
    void releaseLexer();
    // Lexes and folds from start to end with the lexer object.
    void colourise(long long start, long long end);
    void restyleFrom(long long position);
    void completionCommand(unsigned int message);
    void completionTyped();
    void completionSelectTyped();
    void popupsChanged();
    friend class cEditorLexerDocument;
    void moveByKeyboard(long long newCaret, bool extend);
    // Replaces count bytes at position as one undo step; false when refused.
    bool replaceRange(long long position, long long count, const char* bytes, long long insert);
    void deleteBack(bool acrossLines);
    void deleteForward();
    void insertTab();
    void removeIndent();
    void newLine();
    sptr_t lineCommand(unsigned int message);
    long long column(long long position) const;
    void styled(long long position, long long count)
    {
        if (styledFrom >= 0 && count > 0) {
            styledFrom = position < styledFrom ? position : styledFrom;
            styledTo = position + count > styledTo ? position + count : styledTo;
            return;
        }
        styledFirst(position, count);
    }
    void styledFirst(long long position, long long count);
    bool setStylingMasked(long long count, unsigned char style);

    bool canEdit() const { return !readOnly && !doc.isReporting(); }
    long long clampPosition(long long position) const;
    long long selectionStart() const { return caret < anchor ? caret : anchor; }
    long long selectionEnd() const { return caret < anchor ? anchor : caret; }
    // A caret message: the typing step before it ends.
    void selectByMessage(long long newCaret, long long newAnchor);
    void setSelection(long long newCaret, long long newAnchor);

    sptr_t insertText(long long position, const char* bytes, long long count);
    sptr_t replaceSelection(const char* bytes, long long count);
    sptr_t convertLineEnds(int mode);
    sptr_t changeCase(bool upper);
    sptr_t search(bool forward, int flags, const char* pattern);
    sptr_t undoOrRedo(bool undo);
    sptr_t copyBytes(long long position, long long count, char* out) const;

    void documentChanged(const cEditorChange& change);
    void notify(SCNotification& notification);
    void notifyCode(unsigned int code, int updated = 0);
    void checkSavePoint();
    void afterOutermostMessage(long long caretBefore, long long anchorBefore);

    cEditorDocument doc;
    cEditorFolds foldState;
    qvEditorComponentHandle ownHandle;
    long long caret = 0;
    long long anchor = 0;
    long long searchAnchor = 0;
    long long endStyled = 0;
    unsigned char stylingMask = 0xFF;
    int codePage = 0;
    int eolKind = 2;      // SC_EOL_LF
    int lexerNumber = 0;  // SCLEX_CONTAINER
    // The lexer of any number but the container's (owned: Release() lets it go), the
    // document it sees, the properties set, and whether it is at work (no second entry).
    ILexer* lexerObject = nullptr;
    cEditorLexerDocument lexerDocument{*this};
    std::map<std::string, std::string> properties;
    bool lexing = false;
    // Lines whose levels a lexer changed while at work (-1: none).
    int linesLexedFirst = -1;
    int linesLexedLast = -1;
    cEditorCompletionList completion;
    cEditorCallTip tip;
    cEditorDisplayHooks display;
    int tabSize = 8;
    bool tabsUsed = true;
    bool readOnly = false;
    // The save point state the last notification told.
    bool reportedModified = false;
    // Where the last change of an undo or redo step left the text (-1: no text change).
    long long stepEnd = -1;
    int messageDepth = 0;
    notificationSink sink;
    uptr_t sinkIdentifier = 0;
    void* notificationSource = nullptr;
    changeObserver onChange;
    stylingObserver onStyling;
    long long styledFrom = -1;
    long long styledTo = -1;
    // An edit happened during the outermost message (SCN_UPDATEUI tells the content).
    bool contentChanged = false;
};

}  // namespace qv3
