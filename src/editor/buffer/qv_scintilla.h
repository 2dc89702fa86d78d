// cQvScintilla: one open document of the text editor. It holds the text in the editing
// component, the file it belongs to and when that file was last seen on disk, change bars
// that follow undo and redo, the search state, a remembered view and the one action that
// waits for the user's answer to a save question. It reports everything to its owner as
// editor actions and is driven through executeAction.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editor/buffer/qv_scintilla_configuration.h"
#include "editor/buffer/qv_scintilla_styles.h"
#include "editor/buffer/qv_text_editor_action.h"

namespace qvScintilla
{

// A stretch added (size > 0) or removed (size < 0) at start, for callers that keep file
// positions in step with edits.
class cPositionCorrection
{
public:
    cPositionCorrection(int startPosition, int sizeChange) : start(startPosition), size(sizeChange)
    {}
    int getEndPos() const { return size > 0 ? start + size : start; }
    bool checkIsConcerned(int position) const
    {
        return start <= position && position <= getEndPos();
    }
    void addSome(int, int amount) { size += amount; }
    void applyCorretionToStart(int amount) { start += amount; }

    int start;
    int size;
};

// The change bars one edit set, keyed by the component's undo position. Records: 1 line
// (no bar to red), 2 line (green to red), 3 first last, 4 first last (the same over runs).
class cChangeBarHistory
{
public:
    int undoIndex = -1;
    std::vector<int> operations;
};

// Caret position, selection start and end, caret line, first visible line.
struct cViewPort
{
    long long caret = 0;
    long long selectionStart = 0;
    long long selectionEnd = 0;
    long long caretLine = 0;
    long long firstVisibleLine = 0;
};

// What tells whether a file changed on disk: modification time to the nanosecond, size
// and identity. A write in the same second as the load is seen; all zero = no file.
struct cDiskStamp
{
    long long seconds = 0;
    long long nanoseconds = 0;
    long long size = 0;
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const cDiskStamp&) const = default;
    static cDiskStamp of(const std::string& path);
};

// Markers of the change bars and the undo token that marks a buffer modified.
inline constexpr int marker_unsaved_change = 23;
inline constexpr int marker_saved_change = 24;
inline constexpr int disk_change_undo_token = 3333;
// Command events the buffer posts to itself.
inline constexpr long command_reselect_after_undo = 101010;
inline constexpr long command_selection_changed = 101011;
// The own lexers' numbers.
inline constexpr unsigned spice_lexer_mode = 1001;
inline constexpr unsigned upf_lexer_mode = 1002;
// The lexer library looked for in lexerLibraryPath.
inline constexpr const char* lexer_library_name = "libqv_lmzedit_lex.so";

}  // namespace qvScintilla

class cQvScintilla : public cQvScintillaStyles
{
public:
    cQvScintilla(gtkQvWidget* parent, cQvTextEditorVirtual& owner,
                 cQvScintillaConfiguration& settings);
    ~cQvScintilla() override;
    cQvScintilla(const cQvScintilla&) = delete;
    cQvScintilla& operator=(const cQvScintilla&) = delete;

    // ---- Records and names ---------------------------------------------------------------
    qvScintillaConfiguration::cFindReplaceConfiguration& individualFindReplaceConf();
    qvScintillaConfiguration::cMenuActivationFlag& individualMenuActivation();
    void setIndividualFindReplace(qvScintillaConfiguration::cFindReplaceConfiguration* record)
    {
        individualFindReplace = record;
    }
    void setIndividualMenuActivation(qvScintillaConfiguration::cMenuActivationFlag* record)
    {
        individualMenuActivationRecord = record;
    }
    std::string getShortFileName() const;
    const std::string& getFileName() const { return fileName; }
    int getLastWriteTime() const { return lastWriteTime; }
    unsigned getLexerMode() const { return lexerMode; }
    unsigned getLexerVariant() const { return lexerVariant; }
    unsigned getSpiceLexerMode() const { return qvScintilla::spice_lexer_mode; }
    unsigned getUpfLexerMode() const { return qvScintilla::upf_lexer_mode; }
    bool getFlagTabMarkedAsModified() const { return flagTabMarkedAsModified; }
    void setFlagTabMarkedAsModified(bool flag) { flagTabMarkedAsModified = flag; }
    unsigned getUniqueId() const { return uniqueId; }
    void setUniqueId(unsigned id) { uniqueId = id; }
    const cQvTextEditorAction& getPendingAction() const { return pendingAction; }
    int getLineNumberMarginWidth() const { return lineNumberMarginWidth; }
    long long getLineNumberWidthLimit() const { return lineNumberWidthLimit; }
    bool getFlagAllFoldsExpanded() const { return flagAllFoldsExpanded; }
    bool getFlagAllFoldsCollapsed() const { return flagAllFoldsCollapsed; }
    int getSearchOrigin() const { return searchOrigin; }
    bool getFlagFindNextWrapped() const { return flagFindNextWrapped; }
    bool getFlagFindPreviousWrapped() const { return flagFindPreviousWrapped; }
    const std::vector<qvScintilla::cChangeBarHistory>& getChangeBarHistory() const
    {
        return changeBarHistory;
    }
    unsigned getChangeBarHistoryPosition() const { return changeBarHistoryPosition; }
    std::vector<qvScintilla::cPositionCorrection>& getPositionCorrections()
    {
        return positionCorrections;
    }

    // ---- Document life cycle ---------------------------------------------------------------
    bool createScintilla();
    bool openFile(const std::string& path, bool readOnly, int completionId);
    bool openFileForced(const std::string& path, bool readOnly, int completionId);
    bool openTextString(const std::string& text, const std::string& extension);
    bool openTextStringForced(const std::string& text, const std::string& extension);
    bool clearEditor();
    bool clearEditorForced();
    bool saveFile(const std::string& path);
    bool saveFileImpl(const std::string& path);
    bool saveFileAsDialog();
    bool checkCanBeRemoved(bool ask, const std::string& text);
    bool checkIfFileChangedOnDisk();
    bool checkIfFileDoesNoLongerExist();
    bool checkIfAnyFileChangedOnDisk();
    void updateLastWriteTime();
    void setCodeCompletion(int id);
    void setCodeCompletion(const cQvScintillaCodeCompletion* store);
    // The same file as fileName: device and inode when both exist, else the text.
    bool checkIsSameFile(const std::string& path) const;
    // The keyboard focus is in the component (its text area), in the active window.
    bool checkBufferHasFocus() const;

    // ---- Language ------------------------------------------------------------------------
    void defineLexerMode(const std::string& name, const std::string& extension);
    void setLexerMode(unsigned mode, unsigned variant);
    void setLexerMode(unsigned mode) { setLexerMode(mode, 0); }
    void defineSyntaxType();
    // The library given to the component for the own lexers: lexer_library_name in the
    // absolute folder of lexerLibraryPath when it is a safe ELF file (owned by root or the
    // user, not writable by group or others), else the built-in one.
    std::string chooseLexerLibrary();

    // ---- View, settings, menus -------------------------------------------------------------
    void configurationChanged();
    void defineLineNumberMarginWidth();
    void updateMenuItemActivation(bool force);
    void saveViewPort();
    void restoreViewPort();
    void adjustViewPort(int position, int positionDelta, int line, int lineDelta);
    int convertPositionToLine(unsigned position) const;
    void on_MarginClick(int position, int margin);

    // ---- Change bars -----------------------------------------------------------------------
    void handleChangeBarModifications(SCNotification& notification);
    void Undo();
    void Redo();
    void undoChangeBarHistory(int index);
    void redoChangeBarHistory(int index);
    void changeBarMarkAsSaved();
    void clearChangeBarHistory();

    // ---- Search and replace ----------------------------------------------------------------
    qvScintillaConfiguration::cFindReplaceConfiguration& initializeSearchFlags(int& flags);
    bool findNext(bool continuous);
    bool findPrevious(bool continuous);
    void makeSearchPositionVisible(int position, int length);
    bool ensureStyled(int position, int length);
    bool replaceCurrentSelection();
    void replaceAllMatchesImpl(int start, int end);
    void replaceAllMatchesInCurrentSelection();
    void replaceAllMatches();
    int correctFilePosition(int position, bool strict) const;

    // ---- Events ----------------------------------------------------------------------------
    void on_scintillaNotification(SCNotification& notification) override;
    bool on_scintillaNotConsumedKey(bool shift, bool alt, bool control, int key) override;
    bool handleNotConsumedKey(bool shift, bool alt, bool control, int key);
    void on_commandEvent(long id) override;
    void textEditorVirtualExecuteCallBackAction(cQvTextEditorAction& action) override;
    bool executeAction(cQvTextEditorAction& action);

protected:
    // Sends a report to the owner; the id reports carry uniqueId as integer 0.
    void report(cQvTextEditorAction& action);
    void reportMessage(const std::string& text, const std::string& name, int level);
    void reportWithName(uint32_t act, const std::string& name);
    void resetSearch();
    void markModifiedByDisk();
    void moveSearchAnchor(long long position);
    void applyRecords(const std::vector<int>& operations, bool undo);
    int completionStoreId() const;
    bool reportReadOnlyWrite(bool withFileName);

    int lineNumberMargin = 0;
    int changeBarMargin = 1;
    int foldMargin = 2;
    int lineNumberMarginWidth = 0;
    int lastZoom = 0;
    long long lineNumberWidthLimit = 0;
    unsigned lexerMode = 1;
    unsigned lexerVariant = 0;
    std::string fileName;
    int lastWriteTime = 0;
    qvScintilla::cDiskStamp diskStamp;
    std::vector<qvScintilla::cPositionCorrection> positionCorrections;
    bool flagFindNextWrapped = false;
    bool flagFindPreviousWrapped = false;
    int searchOrigin = 0;
    cQvScintillaConfiguration* editorSettings = nullptr;
    bool flagUpdateMenuActivation = true;
    qvScintilla::cViewPort viewPort;
    bool flagTabMarkedAsModified = false;
    unsigned uniqueId = 0;
    cQvTextEditorAction pendingAction;
    bool flagAllFoldsExpanded = true;
    bool flagAllFoldsCollapsed = false;
    int rememberedSelectionStart = -1;
    int rememberedSelectionLength = -1;
    std::vector<qvScintilla::cChangeBarHistory> changeBarHistory;
    unsigned changeBarHistoryPosition = 0;
    qvScintillaConfiguration::cFindReplaceConfiguration* individualFindReplace = nullptr;
    qvScintillaConfiguration::cMenuActivationFlag* individualMenuActivationRecord = nullptr;
};
