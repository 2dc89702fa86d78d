// cEditorComponent: the editing component without its display: the document, the caret and
// the anchor, the search anchor, the styling position, the read-only state and the
// notification sink, driven by the numbered messages of editor_component_interface.h.
#pragma once

#include <functional>

#include "editor/component/editor_component_interface.h"
#include "editor/component/editor_document.h"

namespace qv3
{
class cEditorComponent;
}

// What scintilla_send_message takes: the handle of one component.
struct qvEditorComponentHandle
{
    qv3::cEditorComponent* component = nullptr;
};

namespace qv3
{

// GUI thread only. Positions are byte offsets. Every edit message is refused (the text, the
// selection and the history unchanged) while the component is read-only and while a change
// is being reported (a notification handler must not edit under it).
class cEditorComponent
{
public:
    using notificationSink = std::function<void(SCNotification&)>;
    using changeObserver = std::function<void(const cEditorChange&)>;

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

private:
    // Counts the messages under way (a notification handler may send more).
    struct cMessageScope;

    sptr_t handleMessage(unsigned int message, uptr_t wParam, sptr_t lParam);
    sptr_t handleTextMessage(unsigned int message, uptr_t wParam, sptr_t lParam, bool& handled);
    sptr_t handleSelectionMessage(unsigned int message, uptr_t wParam, sptr_t lParam,
                                  bool& handled);
    sptr_t handleUndoMessage(unsigned int message, uptr_t wParam, sptr_t lParam, bool& handled);
    sptr_t handleStylingMessage(unsigned int message, uptr_t wParam, sptr_t lParam, bool& handled);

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
    qvEditorComponentHandle ownHandle;
    long long caret = 0;
    long long anchor = 0;
    long long searchAnchor = 0;
    long long endStyled = 0;
    unsigned char stylingMask = 0xFF;
    int codePage = 0;
    int eolMode = 2;  // SC_EOL_LF
    bool readOnly = false;
    // The save point state the last notification told.
    bool reportedModified = false;
    // Where the last change of an undo or redo step left the text (-1: no text change).
    long long stepEnd = -1;
    int messageDepth = 0;
    notificationSink sink;
    uptr_t sinkIdentifier = 0;
    changeObserver onChange;
};

}  // namespace qv3
