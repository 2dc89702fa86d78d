// cQvScintillaMessages: the typed layer over the editing component's numbered messages.
// Every message a buffer may need has one named member with typed arguments and result,
// plus composite operations (markers, fonts, styling, text getters that return strings)
// and the loading and saving of text files with their encodings and line ends.
//
// W is the widget that holds the component and offers msg(message, wParam, lParam) with
// pointer-sized parameters and result (gtkQvScintilla; tests put a recording widget under
// it). Members are defined in qv_scintilla_messages_impl.h; the instance over gtkQvScintilla
// is compiled once, in qv_scintilla_messages.cpp.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "base/text/qv_string.h"
#include "editor/buffer/qv_text_file_access.h"
#include "editor/component/editor_component_interface.h"

template <class W>
class cQvScintillaMessages : public W
{
public:
    // The widget's own arguments (for gtkQvScintilla the parent and the call-back interface).
    template <class... tArguments>
    explicit cQvScintillaMessages(tArguments&&... arguments)
        : W(std::forward<tArguments>(arguments)...)
    {
        SetDefaultNullCmdKeys();
    }
    ~cQvScintillaMessages() = default;
    cQvScintillaMessages(const cQvScintillaMessages&) = delete;
    cQvScintillaMessages& operator=(const cQvScintillaMessages&) = delete;

    // ---- Conversions -----------------------------------------------------------------
    // Colours are 0xAABBGGRR both here and in the component: the conversions keep them.
    static long long platformColourAsLong(unsigned colour) { return colour; }
    static unsigned platformColourFromLong(long long value)
    {
        return static_cast<unsigned>(static_cast<unsigned long long>(value) & 0xFFFFFFFFu);
    }
    static const char* platform2sciString(const qv3::cQvString& text) { return text.c_str(); }
    // The characters with trailing zero bytes dropped.
    static qv3::cQvString sci2platformString(const char* characters, size_t length);
    static qv3::cQvString sci2platformString(const char* characters);
    static long long makeLong(long long low, long long high) { return low | (high << 16); }

    // ---- Messages of their own kind ----------------------------------------------------
    // Parameters and result unchanged.
    long long SendMsg(unsigned long long message, unsigned long long wParam,
                      unsigned long long lParam) const
    {
        return this->msg(message, wParam, lParam);
    }
    long long SendMessage(unsigned long long message, unsigned long long wParam,
                          unsigned long long lParam) const
    {
        return this->msg(message, wParam, lParam);
    }
    long long CmdKeyExecute(unsigned command) { return sendArgs(command, 0, 0); }
    // The byte or style at the position, 0 to 255.
    int GetCharAt(long long position) const;
    int GetStyleAt(long long position) const;
    // A negative position goes to 0.
    long long GotoPos(long long position);
    // Nothing is sent for a length of 0 or less.
    long long SetStyling(long long length, int style);
    // Also clears the mixed-line-end flag.
    long long ConvertEOLs(int mode);
    long long EmptyUndoBuffer(bool flag = false) { return sendArgs(SCI_EMPTYUNDOBUFFER, flag, 0); }
    // A length of -1 stands for the zero-terminated text's length.
    long long AddTextRaw(const char* text, long long length);
    long long AppendTextRaw(const char* text, long long length);
    // The string's bytes, zero bytes included.
    long long AddText(const std::string& text)
    {
        return sendArgs(SCI_ADDTEXT, static_cast<long long>(text.size()), text.data());
    }
    long long AppendText(const std::string& text)
    {
        return sendArgs(SCI_APPENDTEXT, static_cast<long long>(text.size()), text.data());
    }
    void PointFromPosition(long long position, int& x, int& y) const;
    long long FindColumn(long long line, long long column) const
    {
        return sendArgs(SCI_FINDCOLUMN, line, column);
    }
    long long CmdKeyAssign(int key, int modifiers, unsigned command)
    {
        return sendArgs(SCI_ASSIGNCMDKEY, makeLong(key, modifiers), command);
    }
    long long CmdKeyClear(int key, int modifiers)
    {
        return sendArgs(SCI_CLEARCMDKEY, makeLong(key, modifiers), 0);
    }
    long long CmdKeyClearAll();
    // Control and the key bound to no command.
    long long SetDefaultNullCmdKey(char key)
    {
        return sendArgs(SCI_ASSIGNCMDKEY, static_cast<int>(key) + 0x20000, SCI_NULL);
    }
    // No key is bound to nothing in this layer.
    void SetDefaultNullCmdKeys() {}
    // Symbol, then foreground, then background; the last result.
    long long MarkerDefine(int marker, int symbol, unsigned foreground, unsigned background);
    void SetMargins(int left, int right);
    void GetSelectionRange(long long& start, long long& end) const;
    // Closes an open completion list, then an open call tip.
    void CodeCompletionOff();
    // Size, face, bold, italic and underline, in this order.
    void StyleSetFontAttr(int style, int size, const qv3::cQvString& faceName, bool bold,
                          bool italic, bool underline);
    // The same from a font description ("Monospace Bold 10"); nothing without a size.
    void StyleSetFont(int style, const std::string& fontDescription);
    // Styles up to end, or up to the text's end when that comes first.
    long long Colourise(long long start, long long end);
    // Styles what the screen shows and up to position.
    void EnsureIsStyledToPosition(long long position);
    long long GetCurrentLine() const;
    long long GetFirstPositionInCurrentLine() const;
    long long GetPositionInCurrentLine() const;
    long long GetPositionToStartStylingFrom() const;
    long long GetLastLineIndex() const;
    // Scroll so that the caret's line or column moves by the difference to line or column.
    void ScrollToLine(long long line);
    void ScrollToColumn(long long column);

    // ---- Text as strings (through the scratch buffer) ----------------------------------
    std::string GetTextStd();
    std::string GetSelectedTextStd();
    std::string StyleGetFaceNameStd(int style);
    // The range in either order, clamped to the text; "" when empty.
    void GetTextRange(long long start, long long end, std::string& out);
    // The line with its line end.
    void GetLine(long long line, std::string& out);
    // The caret's line and the caret's offset in it.
    void GetCurLine(long long& caretOffset, std::string& out);

    // ---- Text files --------------------------------------------------------------------
    // Reads the whole file, recognises a byte-order mark or 16-bit text (converted to
    // UTF-8) and the line ends, and puts the text into the component with an empty undo
    // history and a save point. A file holding zero bytes is handed over whole and marked
    // (getFlagFileHasZeroBytes). False, changing nothing, when the file cannot be read or
    // has 4 GiB or more.
    bool LoadFile(const std::string& path);
    // The text path form is not a file operation of this layer: false, doing nothing.
    bool LoadFile(const qv3::cQvString&) { return false; }
    // Writes the text back in the encoding it was loaded in (16-bit with its mark) to the
    // same path text: the file is replaced only after all of it was written and synced.
    // False, the file and the save point as they were, when any step fails.
    bool SaveFile(const qv3::cQvString& path);
    bool getFlagFileIsLoaded() const { return flagFileIsLoaded; }
    bool getFlagInhomogeneousEolCharacters() const { return flagInhomogeneousEolCharacters; }
    // The file last loaded holds zero bytes: the text is all of it, saved as it stands.
    bool getFlagFileHasZeroBytes() const { return flagFileHasZeroBytes; }
    // Encoding code of the file last loaded when it was converted (3 or 4), else 0.
    int getFileEncoding() const { return fileEncoding; }
    // Why the last SaveFile failed.
    const std::string& getLastFileError() const { return lastFileError; }

    // ---- Placeholders the buffer's callers expect -------------------------------------
    void SetChangeCollection(bool) {}
    void pNot(SCNotification&) {}
    long long FindChangedLine(long long, long long) const { return 0; }
    long long FindText(long long, long long, const qv3::cQvString&, int, long long*) const
    {
        return -1;
    }

    // ---- Queries beyond the published messages ----------------------------------------
    long long GetCurrentDragPosition() const
    {
        return sendArgs(SCI_QV_GETCURRENTDRAGPOSITION, 0, 0);
    }
    bool GetIsInDragDrop() const { return sendArgs(SCI_QV_GETISINDRAGDROP, 0, 0) != 0; }
    long long GetCurrentUndoAction() const { return sendArgs(SCI_QV_GETCURRENTUNDOACTION, 0, 0); }

    // ---- One message each (named after it) ---------------------------------------------
    long long SetText(const qv3::cQvString& text) { return sendArgs(SCI_SETTEXT, 0, text); }
    long long SetTextRaw(const char* data) { return sendArgs(SCI_SETTEXT, 0, data); }
    long long InsertTextStd(long long position, const std::string& text)
    {
        return sendArgs(SCI_INSERTTEXT, position, text);
    }
    long long InsertTextRaw(long long position, const char* data)
    {
        return sendArgs(SCI_INSERTTEXT, position, data);
    }
    long long ReplaceSelection(const qv3::cQvString& text)
    {
        return sendArgs(SCI_REPLACESEL, 0, text);
    }
    long long ReplaceSelectionStd(const std::string& text)
    {
        return sendArgs(SCI_REPLACESEL, 0, text);
    }
    long long ClearAll() { return sendArgs(SCI_CLEARALL, 0, 0); }
    long long DeleteRange(long long position1, long long position2)
    {
        return sendArgs(SCI_DELETERANGE, position1, position2);
    }
    long long GetLength() const { return sendArgs(SCI_GETLENGTH, 0, 0); }
    long long GetTextLength() const { return sendArgs(SCI_GETTEXTLENGTH, 0, 0); }
    long long GetLineCount() const { return sendArgs(SCI_GETLINECOUNT, 0, 0); }
    long long LineLength(long long position) const { return sendArgs(SCI_LINELENGTH, position, 0); }
    long long GetLineEndPosition(long long position) const
    {
        return sendArgs(SCI_GETLINEENDPOSITION, position, 0);
    }
    long long PositionFromLine(long long position) const
    {
        return sendArgs(SCI_POSITIONFROMLINE, position, 0);
    }
    long long LineFromPosition(long long position) const
    {
        return sendArgs(SCI_LINEFROMPOSITION, position, 0);
    }
    long long GetColumn(long long position) const { return sendArgs(SCI_GETCOLUMN, position, 0); }
    long long CountCharacters(long long position1, long long position2) const
    {
        return sendArgs(SCI_COUNTCHARACTERS, position1, position2);
    }
    long long PositionBefore(long long position) const
    {
        return sendArgs(SCI_POSITIONBEFORE, position, 0);
    }
    long long PositionAfter(long long position) const
    {
        return sendArgs(SCI_POSITIONAFTER, position, 0);
    }
    long long WordStartPosition(long long position, bool flag) const
    {
        return sendArgs(SCI_WORDSTARTPOSITION, position, flag);
    }
    long long WordEndPosition(long long position, bool flag) const
    {
        return sendArgs(SCI_WORDENDPOSITION, position, flag);
    }
    long long SetPunctuationChars(const qv3::cQvString& text)
    {
        return sendArgs(SCI_SETPUNCTUATIONCHARS, 0, text);
    }
    long long SetWhitespaceChars(const qv3::cQvString& text)
    {
        return sendArgs(SCI_SETWHITESPACECHARS, 0, text);
    }
    long long SetCharsDefault() { return sendArgs(SCI_SETCHARSDEFAULT, 0, 0); }
    long long Allocate(long long position) { return sendArgs(SCI_ALLOCATE, position, 0); }
    const char* GetCharacterPointer() const { return sendForText(SCI_GETCHARACTERPOINTER, 0, 0); }
    const char* GetRangePointer(long long position1, long long position2) const
    {
        return sendForText(SCI_GETRANGEPOINTER, position1, position2);
    }
    long long GetGapPosition() const { return sendArgs(SCI_GETGAPPOSITION, 0, 0); }
    long long LinesJoin() { return sendArgs(SCI_LINESJOIN, 0, 0); }
    long long LinesSplit(int value) { return sendArgs(SCI_LINESSPLIT, value, 0); }
    long long SetSelectionVoid(long long position1, long long position2)
    {
        return sendArgs(SCI_SETSEL, position1, position2);
    }
    long long GetCurrentPos() const { return sendArgs(SCI_GETCURRENTPOS, 0, 0); }
    long long SetCurrentPos(long long position) { return sendArgs(SCI_SETCURRENTPOS, position, 0); }
    long long GetAnchor() const { return sendArgs(SCI_GETANCHOR, 0, 0); }
    long long SetAnchor(long long position) { return sendArgs(SCI_SETANCHOR, position, 0); }
    long long GetSelectionStart() const { return sendArgs(SCI_GETSELECTIONSTART, 0, 0); }
    long long SetSelectionStart(long long position)
    {
        return sendArgs(SCI_SETSELECTIONSTART, position, 0);
    }
    long long GetSelectionEnd() const { return sendArgs(SCI_GETSELECTIONEND, 0, 0); }
    long long SetSelectionEnd(long long position)
    {
        return sendArgs(SCI_SETSELECTIONEND, position, 0);
    }
    long long SetEmptySelection(long long position)
    {
        return sendArgs(SCI_SETEMPTYSELECTION, position, 0);
    }
    long long SelectAll() { return sendArgs(SCI_SELECTALL, 0, 0); }
    long long GotoLine(long long position) { return sendArgs(SCI_GOTOLINE, position, 0); }
    long long HideSelection(bool flag) { return sendArgs(SCI_HIDESELECTION, flag, 0); }
    bool GetSelectionEmpty() const { return sendForBool(SCI_GETSELECTIONEMPTY, 0, 0); }
    bool SelectionIsRectangle() const { return sendForBool(SCI_SELECTIONISRECTANGLE, 0, 0); }
    long long GetSelectionMode() const { return sendArgs(SCI_GETSELECTIONMODE, 0, 0); }
    long long SetSelectionMode(int value) { return sendArgs(SCI_SETSELECTIONMODE, value, 0); }
    long long GetLineSelStartPosition(long long position) const
    {
        return sendArgs(SCI_GETLINESELSTARTPOSITION, position, 0);
    }
    long long GetLineSelEndPosition(long long position) const
    {
        return sendArgs(SCI_GETLINESELENDPOSITION, position, 0);
    }
    long long SetSelectionInt(long long position1, long long position2)
    {
        return sendArgs(SCI_SETSELECTION, position1, position2);
    }
    long long AddSelection(long long position1, long long position2)
    {
        return sendArgs(SCI_ADDSELECTION, position1, position2);
    }
    long long ClearSelections() { return sendArgs(SCI_CLEARSELECTIONS, 0, 0); }
    long long GetSelections() const { return sendArgs(SCI_GETSELECTIONS, 0, 0); }
    long long GetMainSelection() const { return sendArgs(SCI_GETMAINSELECTION, 0, 0); }
    long long SetMainSelection(int value) { return sendArgs(SCI_SETMAINSELECTION, value, 0); }
    long long GetSelectionNCaret(int value) const
    {
        return sendArgs(SCI_GETSELECTIONNCARET, value, 0);
    }
    long long SetSelectionNCaret(int value, long long position)
    {
        return sendArgs(SCI_SETSELECTIONNCARET, value, position);
    }
    long long GetSelectionNAnchor(int value) const
    {
        return sendArgs(SCI_GETSELECTIONNANCHOR, value, 0);
    }
    long long SetSelectionNAnchor(int value, long long position)
    {
        return sendArgs(SCI_SETSELECTIONNANCHOR, value, position);
    }
    long long GetSelectionNCaretVirtualSpace(int value) const
    {
        return sendArgs(SCI_GETSELECTIONNCARETVIRTUALSPACE, value, 0);
    }
    long long SetSelectionNCaretVirtualSpace(int value, long long position)
    {
        return sendArgs(SCI_SETSELECTIONNCARETVIRTUALSPACE, value, position);
    }
    long long GetSelectionNAnchorVirtualSpace(int value) const
    {
        return sendArgs(SCI_GETSELECTIONNANCHORVIRTUALSPACE, value, 0);
    }
    long long SetSelectionNAnchorVirtualSpace(int value, long long position)
    {
        return sendArgs(SCI_SETSELECTIONNANCHORVIRTUALSPACE, value, position);
    }
    long long GetSelectionNStart(int value) const
    {
        return sendArgs(SCI_GETSELECTIONNSTART, value, 0);
    }
    long long SetSelectionNStart(int value, long long position)
    {
        return sendArgs(SCI_SETSELECTIONNSTART, value, position);
    }
    long long GetSelectionNEnd(int value) const { return sendArgs(SCI_GETSELECTIONNEND, value, 0); }
    long long SetSelectionNEnd(int value, long long position)
    {
        return sendArgs(SCI_SETSELECTIONNEND, value, position);
    }
    long long GetRectangularSelectionCaret() const
    {
        return sendArgs(SCI_GETRECTANGULARSELECTIONCARET, 0, 0);
    }
    long long SetRectangularSelectionCaret(long long position)
    {
        return sendArgs(SCI_SETRECTANGULARSELECTIONCARET, position, 0);
    }
    long long GetRectangularSelectionAnchor() const
    {
        return sendArgs(SCI_GETRECTANGULARSELECTIONANCHOR, 0, 0);
    }
    long long SetRectangularSelectionAnchor(long long position)
    {
        return sendArgs(SCI_SETRECTANGULARSELECTIONANCHOR, position, 0);
    }
    long long GetRectangularSelectionCaretVirtualSpace() const
    {
        return sendArgs(SCI_GETRECTANGULARSELECTIONCARETVIRTUALSPACE, 0, 0);
    }
    long long SetRectangularSelectionCaretVirtualSpace(long long position)
    {
        return sendArgs(SCI_SETRECTANGULARSELECTIONCARETVIRTUALSPACE, position, 0);
    }
    long long GetRectangularSelectionAnchorVirtualSpace() const
    {
        return sendArgs(SCI_GETRECTANGULARSELECTIONANCHORVIRTUALSPACE, 0, 0);
    }
    long long SetRectangularSelectionAnchorVirtualSpace(long long position)
    {
        return sendArgs(SCI_SETRECTANGULARSELECTIONANCHORVIRTUALSPACE, position, 0);
    }
    long long GetVirtualSpaceOptions() const { return sendArgs(SCI_GETVIRTUALSPACEOPTIONS, 0, 0); }
    long long SetVirtualSpaceOptions(int value)
    {
        return sendArgs(SCI_SETVIRTUALSPACEOPTIONS, value, 0);
    }
    long long GetRectangularSelectionModifier() const
    {
        return sendArgs(SCI_GETRECTANGULARSELECTIONMODIFIER, 0, 0);
    }
    long long SetRectangularSelectionModifier(int value)
    {
        return sendArgs(SCI_SETRECTANGULARSELECTIONMODIFIER, value, 0);
    }
    long long SetAdditionalSelForeground(unsigned colour)
    {
        return sendArgs(SCI_SETADDITIONALSELFORE, colour, 0);
    }
    long long SetAdditionalSelBackground(unsigned colour)
    {
        return sendArgs(SCI_SETADDITIONALSELBACK, colour, 0);
    }
    long long GetAdditionalSelAlpha() const { return sendArgs(SCI_GETADDITIONALSELALPHA, 0, 0); }
    long long SetAdditionalSelAlpha(int value)
    {
        return sendArgs(SCI_SETADDITIONALSELALPHA, value, 0);
    }
    unsigned GetAdditionalCaretForeground() const
    {
        return sendForColour(SCI_GETADDITIONALCARETFORE, 0, 0);
    }
    long long SetAdditionalCaretForeground(unsigned colour)
    {
        return sendArgs(SCI_SETADDITIONALCARETFORE, colour, 0);
    }
    bool GetAdditionalCaretsBlink() const
    {
        return sendForBool(SCI_GETADDITIONALCARETSBLINK, 0, 0);
    }
    long long SetAdditionalCaretsBlink(bool flag)
    {
        return sendArgs(SCI_SETADDITIONALCARETSBLINK, flag, 0);
    }
    bool GetAdditionalCaretsVisible() const
    {
        return sendForBool(SCI_GETADDITIONALCARETSVISIBLE, 0, 0);
    }
    long long SetAdditionalCaretsVisible(bool flag)
    {
        return sendArgs(SCI_SETADDITIONALCARETSVISIBLE, flag, 0);
    }
    bool GetAdditionalSelectionTyping() const
    {
        return sendForBool(SCI_GETADDITIONALSELECTIONTYPING, 0, 0);
    }
    long long SetAdditionalSelectionTyping(bool flag)
    {
        return sendArgs(SCI_SETADDITIONALSELECTIONTYPING, flag, 0);
    }
    bool GetMultipleSelection() const { return sendForBool(SCI_GETMULTIPLESELECTION, 0, 0); }
    long long SetMultipleSelection(bool flag)
    {
        return sendArgs(SCI_SETMULTIPLESELECTION, flag, 0);
    }
    long long RotateSelection() { return sendArgs(SCI_ROTATESELECTION, 0, 0); }
    long long SwapMainAnchorCaret() { return sendArgs(SCI_SWAPMAINANCHORCARET, 0, 0); }
    bool GetReadOnly() const { return sendForBool(SCI_GETREADONLY, 0, 0); }
    long long SetReadOnly(bool flag) { return sendArgs(SCI_SETREADONLY, flag, 0); }
    bool GetOvertype() const { return sendForBool(SCI_GETOVERTYPE, 0, 0); }
    long long SetOvertype(bool flag) { return sendArgs(SCI_SETOVERTYPE, flag, 0); }
    long long GetCodePage() const { return sendArgs(SCI_GETCODEPAGE, 0, 0); }
    long long SetCodePage(int value) { return sendArgs(SCI_SETCODEPAGE, value, 0); }
    void* CreateDocument() { return sendForPointer(SCI_CREATEDOCUMENT, 0, 0); }
    long long AddRefDocument(void* pointer) { return sendArgs(SCI_ADDREFDOCUMENT, 0, pointer); }
    long long ReleaseDocument(void* pointer) { return sendArgs(SCI_RELEASEDOCUMENT, 0, pointer); }
    void* GetDocPointer() const { return sendForPointer(SCI_GETDOCPOINTER, 0, 0); }
    long long SetDocPointer(void* pointer) { return sendArgs(SCI_SETDOCPOINTER, 0, pointer); }
    long long GetIdentifier() const { return sendArgs(SCI_GETIDENTIFIER, 0, 0); }
    long long SetIdentifier(int value) { return sendArgs(SCI_SETIDENTIFIER, value, 0); }
    void* CreateLoader(long long position) { return sendForPointer(SCI_CREATELOADER, position, 0); }
    long long GetStatus() const { return sendArgs(SCI_GETSTATUS, 0, 0); }
    long long SetStatus(int value) { return sendArgs(SCI_SETSTATUS, value, 0); }
    long long GetModEventMask() const { return sendArgs(SCI_GETMODEVENTMASK, 0, 0); }
    long long SetModEventMask(int value) { return sendArgs(SCI_SETMODEVENTMASK, value, 0); }
    long long Undo() { return sendArgs(SCI_UNDO, 0, 0); }
    long long Redo() { return sendArgs(SCI_REDO, 0, 0); }
    bool CanUndo() const { return sendForBool(SCI_CANUNDO, 0, 0); }
    bool CanRedo() const { return sendForBool(SCI_CANREDO, 0, 0); }
    long long BeginUndoAction() { return sendArgs(SCI_BEGINUNDOACTION, 0, 0); }
    long long EndUndoAction() { return sendArgs(SCI_ENDUNDOACTION, 0, 0); }
    bool GetUndoCollection() const { return sendForBool(SCI_GETUNDOCOLLECTION, 0, 0); }
    long long SetUndoCollection(bool flag) { return sendArgs(SCI_SETUNDOCOLLECTION, flag, 0); }
    long long AddUndoAction(int value1, int value2)
    {
        return sendArgs(SCI_ADDUNDOACTION, value1, value2);
    }
    long long SetSavePoint() { return sendArgs(SCI_SETSAVEPOINT, 0, 0); }
    bool GetModify() const { return sendForBool(SCI_GETMODIFY, 0, 0); }
    long long Cut() { return sendArgs(SCI_CUT, 0, 0); }
    long long Copy() { return sendArgs(SCI_COPY, 0, 0); }
    long long Paste() { return sendArgs(SCI_PASTE, 0, 0); }
    long long Clear() { return sendArgs(SCI_CLEAR, 0, 0); }
    bool CanPaste() const { return sendForBool(SCI_CANPASTE, 0, 0); }
    long long CopyRange(long long position1, long long position2)
    {
        return sendArgs(SCI_COPYRANGE, position1, position2);
    }
    long long CopyText(long long length, const char* data)
    {
        return sendArgs(SCI_COPYTEXT, length, data);
    }
    long long CopyAllowLine() { return sendArgs(SCI_COPYALLOWLINE, 0, 0); }
    bool GetPasteConvertEndings() const { return sendForBool(SCI_GETPASTECONVERTENDINGS, 0, 0); }
    long long SetPasteConvertEndings(bool flag)
    {
        return sendArgs(SCI_SETPASTECONVERTENDINGS, flag, 0);
    }
    long long GetMultiPaste() const { return sendArgs(SCI_GETMULTIPASTE, 0, 0); }
    long long SetMultiPaste(int value) { return sendArgs(SCI_SETMULTIPASTE, value, 0); }
    long long SetTargetStart(long long position)
    {
        return sendArgs(SCI_SETTARGETSTART, position, 0);
    }
    long long GetTargetStart() const { return sendArgs(SCI_GETTARGETSTART, 0, 0); }
    long long SetTargetEnd(long long position) { return sendArgs(SCI_SETTARGETEND, position, 0); }
    long long GetTargetEnd() const { return sendArgs(SCI_GETTARGETEND, 0, 0); }
    long long TargetFromSelection() { return sendArgs(SCI_TARGETFROMSELECTION, 0, 0); }
    long long SetSearchFlags(int value) { return sendArgs(SCI_SETSEARCHFLAGS, value, 0); }
    long long GetSearchFlags() const { return sendArgs(SCI_GETSEARCHFLAGS, 0, 0); }
    long long SearchAnchor() { return sendArgs(SCI_SEARCHANCHOR, 0, 0); }
    long long SearchNext(int value, const qv3::cQvString& text)
    {
        return sendArgs(SCI_SEARCHNEXT, value, text);
    }
    long long SearchNextStd(int value, const std::string& text)
    {
        return sendArgs(SCI_SEARCHNEXT, value, text);
    }
    long long SearchPrev(int value, const qv3::cQvString& text)
    {
        return sendArgs(SCI_SEARCHPREV, value, text);
    }
    long long SearchPrevStd(int value, const std::string& text)
    {
        return sendArgs(SCI_SEARCHPREV, value, text);
    }
    long long FindIndicatorShow(long long position1, long long position2)
    {
        return sendArgs(SCI_FINDINDICATORSHOW, position1, position2);
    }
    long long FindIndicatorFlash(long long position1, long long position2)
    {
        return sendArgs(SCI_FINDINDICATORFLASH, position1, position2);
    }
    long long FindIndicatorHide() { return sendArgs(SCI_FINDINDICATORHIDE, 0, 0); }
    long long GetFirstVisibleLine() const { return sendArgs(SCI_GETFIRSTVISIBLELINE, 0, 0); }
    long long SetFirstVisibleLine(long long position)
    {
        return sendArgs(SCI_SETFIRSTVISIBLELINE, position, 0);
    }
    long long LinesOnScreen() const { return sendArgs(SCI_LINESONSCREEN, 0, 0); }
    long long LineScroll(long long position1, long long position2)
    {
        return sendArgs(SCI_LINESCROLL, position1, position2);
    }
    long long EnsureCaretVisible() { return sendArgs(SCI_SCROLLCARET, 0, 0); }
    long long MoveCaretInsideView() { return sendArgs(SCI_MOVECARETINSIDEVIEW, 0, 0); }
    long long ChooseCaretX() { return sendArgs(SCI_CHOOSECARETX, 0, 0); }
    long long SetXCaretPolicy(int value1, int value2)
    {
        return sendArgs(SCI_SETXCARETPOLICY, value1, value2);
    }
    long long SetYCaretPolicy(int value1, int value2)
    {
        return sendArgs(SCI_SETYCARETPOLICY, value1, value2);
    }
    long long SetVisiblePolicy(int value1, int value2)
    {
        return sendArgs(SCI_SETVISIBLEPOLICY, value1, value2);
    }
    long long GetXOffset() const { return sendArgs(SCI_GETXOFFSET, 0, 0); }
    long long SetXOffset(int value) { return sendArgs(SCI_SETXOFFSET, value, 0); }
    long long GetScrollWidth() const { return sendArgs(SCI_GETSCROLLWIDTH, 0, 0); }
    long long SetScrollWidth(int value) { return sendArgs(SCI_SETSCROLLWIDTH, value, 0); }
    bool GetScrollWidthTracking() const { return sendForBool(SCI_GETSCROLLWIDTHTRACKING, 0, 0); }
    long long SetScrollWidthTracking(bool flag)
    {
        return sendArgs(SCI_SETSCROLLWIDTHTRACKING, flag, 0);
    }
    bool GetEndAtLastLine() const { return sendForBool(SCI_GETENDATLASTLINE, 0, 0); }
    long long SetEndAtLastLine(bool flag) { return sendArgs(SCI_SETENDATLASTLINE, flag, 0); }
    bool GetUseHorizontalScrollBar() const { return sendForBool(SCI_GETHSCROLLBAR, 0, 0); }
    long long SetUseHorizontalScrollBar(bool flag) { return sendArgs(SCI_SETHSCROLLBAR, flag, 0); }
    bool GetUseVerticalScrollBar() const { return sendForBool(SCI_GETVSCROLLBAR, 0, 0); }
    long long SetUseVerticalScrollBar(bool flag) { return sendArgs(SCI_SETVSCROLLBAR, flag, 0); }
    long long GetZoom() const { return sendArgs(SCI_GETZOOM, 0, 0); }
    long long SetZoom(int value) { return sendArgs(SCI_SETZOOM, value, 0); }
    bool GetTwoPhaseDraw() const { return sendForBool(SCI_GETTWOPHASEDRAW, 0, 0); }
    long long SetTwoPhaseDraw(bool flag) { return sendArgs(SCI_SETTWOPHASEDRAW, flag, 0); }
    bool GetBufferedDraw() const { return sendForBool(SCI_GETBUFFEREDDRAW, 0, 0); }
    long long SetBufferedDraw(bool flag) { return sendArgs(SCI_SETBUFFEREDDRAW, flag, 0); }
    long long GetLayoutCache() const { return sendArgs(SCI_GETLAYOUTCACHE, 0, 0); }
    long long SetLayoutCache(int value) { return sendArgs(SCI_SETLAYOUTCACHE, value, 0); }
    long long GetPositionCacheSize() const { return sendArgs(SCI_GETPOSITIONCACHE, 0, 0); }
    long long SetPositionCacheSize(int value) { return sendArgs(SCI_SETPOSITIONCACHE, value, 0); }
    long long GetTechnology() const { return sendArgs(SCI_GETTECHNOLOGY, 0, 0); }
    long long SetTechnology(int value) { return sendArgs(SCI_SETTECHNOLOGY, value, 0); }
    unsigned GetCaretForeground() const { return sendForColour(SCI_GETCARETFORE, 0, 0); }
    long long SetCaretForeground(unsigned colour) { return sendArgs(SCI_SETCARETFORE, colour, 0); }
    bool GetCaretLineVisible() const { return sendForBool(SCI_GETCARETLINEVISIBLE, 0, 0); }
    long long SetCaretLineVisible(bool flag) { return sendArgs(SCI_SETCARETLINEVISIBLE, flag, 0); }
    unsigned GetCaretLineBackground() const { return sendForColour(SCI_GETCARETLINEBACK, 0, 0); }
    long long SetCaretLineBackground(unsigned colour)
    {
        return sendArgs(SCI_SETCARETLINEBACK, colour, 0);
    }
    long long GetCaretLineBackAlpha() const { return sendArgs(SCI_GETCARETLINEBACKALPHA, 0, 0); }
    long long SetCaretLineBackAlpha(int value)
    {
        return sendArgs(SCI_SETCARETLINEBACKALPHA, value, 0);
    }
    long long GetCaretPeriod() const { return sendArgs(SCI_GETCARETPERIOD, 0, 0); }
    long long SetCaretPeriod(int value) { return sendArgs(SCI_SETCARETPERIOD, value, 0); }
    long long GetCaretWidth() const { return sendArgs(SCI_GETCARETWIDTH, 0, 0); }
    long long SetCaretWidth(int value) { return sendArgs(SCI_SETCARETWIDTH, value, 0); }
    long long GetCaretStyle() const { return sendArgs(SCI_GETCARETSTYLE, 0, 0); }
    long long SetCaretStyle(int value) { return sendArgs(SCI_SETCARETSTYLE, value, 0); }
    long long GetCaretSticky() const { return sendArgs(SCI_GETCARETSTICKY, 0, 0); }
    long long SetCaretSticky(int value) { return sendArgs(SCI_SETCARETSTICKY, value, 0); }
    long long ToggleCaretSticky() { return sendArgs(SCI_TOGGLECARETSTICKY, 0, 0); }
    long long SetSelForeground(bool flag, unsigned colour)
    {
        return sendArgs(SCI_SETSELFORE, flag, colour);
    }
    long long SetSelBackground(bool flag, unsigned colour)
    {
        return sendArgs(SCI_SETSELBACK, flag, colour);
    }
    long long GetSelAlpha() const { return sendArgs(SCI_GETSELALPHA, 0, 0); }
    long long SetSelAlpha(int value) { return sendArgs(SCI_SETSELALPHA, value, 0); }
    bool GetSelEOLFilled() const { return sendForBool(SCI_GETSELEOLFILLED, 0, 0); }
    long long SetSelEOLFilled(bool flag) { return sendArgs(SCI_SETSELEOLFILLED, flag, 0); }
    unsigned GetHotspotActiveForeground() const
    {
        return sendForColour(SCI_GETHOTSPOTACTIVEFORE, 0, 0);
    }
    long long SetHotspotActiveForeground(bool flag, unsigned colour)
    {
        return sendArgs(SCI_SETHOTSPOTACTIVEFORE, flag, colour);
    }
    unsigned GetHotspotActiveBackground() const
    {
        return sendForColour(SCI_GETHOTSPOTACTIVEBACK, 0, 0);
    }
    long long SetHotspotActiveBackground(bool flag, unsigned colour)
    {
        return sendArgs(SCI_SETHOTSPOTACTIVEBACK, flag, colour);
    }
    bool GetHotspotActiveUnderline() const
    {
        return sendForBool(SCI_GETHOTSPOTACTIVEUNDERLINE, 0, 0);
    }
    long long SetHotspotActiveUnderline(bool flag)
    {
        return sendArgs(SCI_SETHOTSPOTACTIVEUNDERLINE, flag, 0);
    }
    bool GetHotspotSingleLine() const { return sendForBool(SCI_GETHOTSPOTSINGLELINE, 0, 0); }
    long long SetHotspotSingleLine(bool flag)
    {
        return sendArgs(SCI_SETHOTSPOTSINGLELINE, flag, 0);
    }
    long long GetViewWhiteSpace() const { return sendArgs(SCI_GETVIEWWS, 0, 0); }
    long long SetViewWhiteSpace(int value) { return sendArgs(SCI_SETVIEWWS, value, 0); }
    long long SetWhitespaceForeground(bool flag, unsigned colour)
    {
        return sendArgs(SCI_SETWHITESPACEFORE, flag, colour);
    }
    long long SetWhitespaceBackground(bool flag, unsigned colour)
    {
        return sendArgs(SCI_SETWHITESPACEBACK, flag, colour);
    }
    long long GetWhitespaceSize() const { return sendArgs(SCI_GETWHITESPACESIZE, 0, 0); }
    long long SetWhitespaceSize(int value) { return sendArgs(SCI_SETWHITESPACESIZE, value, 0); }
    long long GetEOLMode() const { return sendArgs(SCI_GETEOLMODE, 0, 0); }
    long long SetEOLMode(int value) { return sendArgs(SCI_SETEOLMODE, value, 0); }
    bool GetViewEOL() const { return sendForBool(SCI_GETVIEWEOL, 0, 0); }
    long long SetViewEOL(bool flag) { return sendArgs(SCI_SETVIEWEOL, flag, 0); }
    long long GetTabWidth() const { return sendArgs(SCI_GETTABWIDTH, 0, 0); }
    long long SetTabWidth(int value) { return sendArgs(SCI_SETTABWIDTH, value, 0); }
    long long GetIndent() const { return sendArgs(SCI_GETINDENT, 0, 0); }
    long long SetIndent(int value) { return sendArgs(SCI_SETINDENT, value, 0); }
    bool GetUseTabs() const { return sendForBool(SCI_GETUSETABS, 0, 0); }
    long long SetUseTabs(bool flag) { return sendArgs(SCI_SETUSETABS, flag, 0); }
    bool GetTabIndents() const { return sendForBool(SCI_GETTABINDENTS, 0, 0); }
    long long SetTabIndents(bool flag) { return sendArgs(SCI_SETTABINDENTS, flag, 0); }
    bool GetBackSpaceUnIndents() const { return sendForBool(SCI_GETBACKSPACEUNINDENTS, 0, 0); }
    long long SetBackSpaceUnIndents(bool flag)
    {
        return sendArgs(SCI_SETBACKSPACEUNINDENTS, flag, 0);
    }
    long long GetLineIndentation(long long position) const
    {
        return sendArgs(SCI_GETLINEINDENTATION, position, 0);
    }
    long long SetLineIndentation(long long position, int value)
    {
        return sendArgs(SCI_SETLINEINDENTATION, position, value);
    }
    long long GetLineIndentPosition(long long position) const
    {
        return sendArgs(SCI_GETLINEINDENTPOSITION, position, 0);
    }
    long long GetIndentationGuides() const { return sendArgs(SCI_GETINDENTATIONGUIDES, 0, 0); }
    long long SetIndentationGuides(int value)
    {
        return sendArgs(SCI_SETINDENTATIONGUIDES, value, 0);
    }
    long long GetHighlightGuide() const { return sendArgs(SCI_GETHIGHLIGHTGUIDE, 0, 0); }
    long long SetHighlightGuide(int value) { return sendArgs(SCI_SETHIGHLIGHTGUIDE, value, 0); }
    long long GetExtraAscent() const { return sendArgs(SCI_GETEXTRAASCENT, 0, 0); }
    long long SetExtraAscent(int value) { return sendArgs(SCI_SETEXTRAASCENT, value, 0); }
    long long GetExtraDescent() const { return sendArgs(SCI_GETEXTRADESCENT, 0, 0); }
    long long SetExtraDescent(int value) { return sendArgs(SCI_SETEXTRADESCENT, value, 0); }
    long long GetControlCharSymbol() const { return sendArgs(SCI_GETCONTROLCHARSYMBOL, 0, 0); }
    long long SetControlCharSymbol(int value)
    {
        return sendArgs(SCI_SETCONTROLCHARSYMBOL, value, 0);
    }
    long long StyleClearAll() { return sendArgs(SCI_STYLECLEARALL, 0, 0); }
    long long StyleResetDefault() { return sendArgs(SCI_STYLERESETDEFAULT, 0, 0); }
    long long StyleSetForeground(int style, unsigned colour)
    {
        return sendArgs(SCI_STYLESETFORE, style, colour);
    }
    unsigned StyleGetForeground(int style) const
    {
        return sendForColour(SCI_STYLEGETFORE, style, 0);
    }
    long long StyleSetBackground(int style, unsigned colour)
    {
        return sendArgs(SCI_STYLESETBACK, style, colour);
    }
    unsigned StyleGetBackground(int style) const
    {
        return sendForColour(SCI_STYLEGETBACK, style, 0);
    }
    long long StyleSetBold(int style, bool flag) { return sendArgs(SCI_STYLESETBOLD, style, flag); }
    bool StyleGetBold(int style) const { return sendForBool(SCI_STYLEGETBOLD, style, 0); }
    long long StyleSetItalic(int style, bool flag)
    {
        return sendArgs(SCI_STYLESETITALIC, style, flag);
    }
    bool StyleGetItalic(int style) const { return sendForBool(SCI_STYLEGETITALIC, style, 0); }
    long long StyleSetSize(int style, int value2)
    {
        return sendArgs(SCI_STYLESETSIZE, style, value2);
    }
    long long StyleGetSize(int style) const { return sendArgs(SCI_STYLEGETSIZE, style, 0); }
    long long StyleSetSizeFractional(int style, int value2)
    {
        return sendArgs(SCI_STYLESETSIZEFRACTIONAL, style, value2);
    }
    long long StyleGetSizeFractional(int style) const
    {
        return sendArgs(SCI_STYLEGETSIZEFRACTIONAL, style, 0);
    }
    long long StyleSetWeight(int style, int value2)
    {
        return sendArgs(SCI_STYLESETWEIGHT, style, value2);
    }
    long long StyleGetWeight(int style) const { return sendArgs(SCI_STYLEGETWEIGHT, style, 0); }
    long long StyleSetFaceName(int style, const qv3::cQvString& text)
    {
        return sendArgs(SCI_STYLESETFONT, style, text);
    }
    long long StyleSetFaceNameStd(int style, const std::string& text)
    {
        return sendArgs(SCI_STYLESETFONT, style, text);
    }
    long long StyleSetEOLFilled(int style, bool flag)
    {
        return sendArgs(SCI_STYLESETEOLFILLED, style, flag);
    }
    bool StyleGetEOLFilled(int style) const { return sendForBool(SCI_STYLEGETEOLFILLED, style, 0); }
    long long StyleSetUnderline(int style, bool flag)
    {
        return sendArgs(SCI_STYLESETUNDERLINE, style, flag);
    }
    bool StyleGetUnderline(int style) const { return sendForBool(SCI_STYLEGETUNDERLINE, style, 0); }
    long long StyleSetCase(int style, int value2)
    {
        return sendArgs(SCI_STYLESETCASE, style, value2);
    }
    long long StyleGetCase(int style) const { return sendArgs(SCI_STYLEGETCASE, style, 0); }
    long long StyleGetCharacterSet(int style) const
    {
        return sendArgs(SCI_STYLEGETCHARACTERSET, style, 0);
    }
    long long StyleSetVisible(int style, bool flag)
    {
        return sendArgs(SCI_STYLESETVISIBLE, style, flag);
    }
    bool StyleGetVisible(int style) const { return sendForBool(SCI_STYLEGETVISIBLE, style, 0); }
    long long StyleSetChangeable(int style, bool flag)
    {
        return sendArgs(SCI_STYLESETCHANGEABLE, style, flag);
    }
    bool StyleGetChangeable(int style) const
    {
        return sendForBool(SCI_STYLEGETCHANGEABLE, style, 0);
    }
    long long StyleSetHotSpot(int style, bool flag)
    {
        return sendArgs(SCI_STYLESETHOTSPOT, style, flag);
    }
    bool StyleGetHotSpot(int style) const { return sendForBool(SCI_STYLEGETHOTSPOT, style, 0); }
    long long StartStyling(long long position, int value)
    {
        return sendArgs(SCI_STARTSTYLING, position, value);
    }
    long long SetStyleBytes(long long length, const char* styles)
    {
        return sendArgs(SCI_SETSTYLINGEX, length, styles);
    }
    long long GetEndStyled() const { return sendArgs(SCI_GETENDSTYLED, 0, 0); }
    long long ClearDocumentStyle() { return sendArgs(SCI_CLEARDOCUMENTSTYLE, 0, 0); }
    long long SetLineState(long long position, int value)
    {
        return sendArgs(SCI_SETLINESTATE, position, value);
    }
    long long GetLineState(long long position) const
    {
        return sendArgs(SCI_GETLINESTATE, position, 0);
    }
    long long GetMaxLineState() const { return sendArgs(SCI_GETMAXLINESTATE, 0, 0); }
    long long SetStyleBits(int value) { return sendArgs(SCI_SETSTYLEBITS, value, 0); }
    long long GetStyleBits() const { return sendArgs(SCI_GETSTYLEBITS, 0, 0); }
    long long SetFontQuality(int value) { return sendArgs(SCI_SETFONTQUALITY, value, 0); }
    long long GetFontQuality() const { return sendArgs(SCI_GETFONTQUALITY, 0, 0); }
    long long SetMarginType(int value1, int value2)
    {
        return sendArgs(SCI_SETMARGINTYPEN, value1, value2);
    }
    long long GetMarginType(int value) const { return sendArgs(SCI_GETMARGINTYPEN, value, 0); }
    long long SetMarginWidth(int value1, int value2)
    {
        return sendArgs(SCI_SETMARGINWIDTHN, value1, value2);
    }
    long long GetMarginWidth(int value) const { return sendArgs(SCI_GETMARGINWIDTHN, value, 0); }
    long long SetMarginMask(int value1, int value2)
    {
        return sendArgs(SCI_SETMARGINMASKN, value1, value2);
    }
    long long GetMarginMask(int value) const { return sendArgs(SCI_GETMARGINMASKN, value, 0); }
    long long SetMarginSensitive(int value, bool flag)
    {
        return sendArgs(SCI_SETMARGINSENSITIVEN, value, flag);
    }
    bool GetMarginSensitive(int value) const
    {
        return sendForBool(SCI_GETMARGINSENSITIVEN, value, 0);
    }
    long long SetMarginCursor(int value1, int value2)
    {
        return sendArgs(SCI_SETMARGINCURSORN, value1, value2);
    }
    long long GetMarginCursor(int value) const { return sendArgs(SCI_GETMARGINCURSORN, value, 0); }
    long long SetMarginLeft(int value) { return sendArgs(SCI_SETMARGINLEFT, 0, value); }
    long long GetMarginLeft() const { return sendArgs(SCI_GETMARGINLEFT, 0, 0); }
    long long SetMarginRight(int value) { return sendArgs(SCI_SETMARGINRIGHT, 0, value); }
    long long GetMarginRight() const { return sendArgs(SCI_GETMARGINRIGHT, 0, 0); }
    long long SetMarginOptions(int value) { return sendArgs(SCI_SETMARGINOPTIONS, value, 0); }
    long long GetMarginOptions() const { return sendArgs(SCI_GETMARGINOPTIONS, 0, 0); }
    long long MarginSetText(long long position, const qv3::cQvString& text)
    {
        return sendArgs(SCI_MARGINSETTEXT, position, text);
    }
    long long MarginSetStyle(long long position, int value)
    {
        return sendArgs(SCI_MARGINSETSTYLE, position, value);
    }
    long long MarginGetStyle(long long position) const
    {
        return sendArgs(SCI_MARGINGETSTYLE, position, 0);
    }
    long long MarginSetStyles(long long position, const char* data)
    {
        return sendArgs(SCI_MARGINSETSTYLES, position, data);
    }
    long long MarginSetStyleOffset(int value)
    {
        return sendArgs(SCI_MARGINSETSTYLEOFFSET, value, 0);
    }
    long long MarginGetStyleOffset() const { return sendArgs(SCI_MARGINGETSTYLEOFFSET, 0, 0); }
    long long MarginTextClearAll() { return sendArgs(SCI_MARGINTEXTCLEARALL, 0, 0); }
    long long SetFoldMarginColour(bool flag, unsigned colour)
    {
        return sendArgs(SCI_SETFOLDMARGINCOLOUR, flag, colour);
    }
    long long SetFoldMarginHiColour(bool flag, unsigned colour)
    {
        return sendArgs(SCI_SETFOLDMARGINHICOLOUR, flag, colour);
    }
    long long AnnotationSetText(long long position, const qv3::cQvString& text)
    {
        return sendArgs(SCI_ANNOTATIONSETTEXT, position, text);
    }
    long long AnnotationSetStyle(long long position, int value)
    {
        return sendArgs(SCI_ANNOTATIONSETSTYLE, position, value);
    }
    long long AnnotationGetStyle(long long position) const
    {
        return sendArgs(SCI_ANNOTATIONGETSTYLE, position, 0);
    }
    long long AnnotationSetStyles(long long position, const char* data)
    {
        return sendArgs(SCI_ANNOTATIONSETSTYLES, position, data);
    }
    long long AnnotationGetLines(long long position) const
    {
        return sendArgs(SCI_ANNOTATIONGETLINES, position, 0);
    }
    long long AnnotationClearAll() { return sendArgs(SCI_ANNOTATIONCLEARALL, 0, 0); }
    long long AnnotationSetVisible(int value)
    {
        return sendArgs(SCI_ANNOTATIONSETVISIBLE, value, 0);
    }
    long long AnnotationGetVisible() const { return sendArgs(SCI_ANNOTATIONGETVISIBLE, 0, 0); }
    long long AnnotationSetStyleOffset(int value)
    {
        return sendArgs(SCI_ANNOTATIONSETSTYLEOFFSET, value, 0);
    }
    long long AnnotationGetStyleOffset() const
    {
        return sendArgs(SCI_ANNOTATIONGETSTYLEOFFSET, 0, 0);
    }
    long long MarkerSetForeground(int marker, unsigned colour)
    {
        return sendArgs(SCI_MARKERSETFORE, marker, colour);
    }
    long long MarkerSetBackground(int marker, unsigned colour)
    {
        return sendArgs(SCI_MARKERSETBACK, marker, colour);
    }
    long long MarkerSetBackgroundSelected(int marker, unsigned colour)
    {
        return sendArgs(SCI_MARKERSETBACKSELECTED, marker, colour);
    }
    long long MarkerEnableHighlight(bool flag)
    {
        return sendArgs(SCI_MARKERENABLEHIGHLIGHT, flag, 0);
    }
    long long MarkerAdd(long long position, int value)
    {
        return sendArgs(SCI_MARKERADD, position, value);
    }
    long long MarkerAddSet(long long position, int value)
    {
        return sendArgs(SCI_MARKERADDSET, position, value);
    }
    long long MarkerDelete(long long position, int value)
    {
        return sendArgs(SCI_MARKERDELETE, position, value);
    }
    long long MarkerDeleteAll(int marker) { return sendArgs(SCI_MARKERDELETEALL, marker, 0); }
    long long MarkerGet(long long position) const { return sendArgs(SCI_MARKERGET, position, 0); }
    long long MarkerNext(long long position, int value) const
    {
        return sendArgs(SCI_MARKERNEXT, position, value);
    }
    long long MarkerPrevious(long long position, int value) const
    {
        return sendArgs(SCI_MARKERPREVIOUS, position, value);
    }
    long long MarkerLineFromHandle(int marker) const
    {
        return sendArgs(SCI_MARKERLINEFROMHANDLE, marker, 0);
    }
    long long MarkerDeleteHandle(int marker) { return sendArgs(SCI_MARKERDELETEHANDLE, marker, 0); }
    long long MarkerSetAlpha(int marker, int value2)
    {
        return sendArgs(SCI_MARKERSETALPHA, marker, value2);
    }
    long long GetMarkerSymbolDefined(int value) const
    {
        return sendArgs(SCI_MARKERSYMBOLDEFINED, value, 0);
    }
    long long MarkerDefineRGBAImage(int marker, const char* data)
    {
        return sendArgs(SCI_MARKERDEFINERGBAIMAGE, marker, data);
    }
    long long RegisterRGBAImage(int value, const char* data)
    {
        return sendArgs(SCI_REGISTERRGBAIMAGE, value, data);
    }
    long long RGBAImageSetWidth(int value) { return sendArgs(SCI_RGBAIMAGESETWIDTH, value, 0); }
    long long RGBAImageSetHeight(int value) { return sendArgs(SCI_RGBAIMAGESETHEIGHT, value, 0); }
    long long RGBAImageSetScale(int value) { return sendArgs(SCI_RGBAIMAGESETSCALE, value, 0); }
    long long IndicatorSetStyle(int indicator, int value2)
    {
        return sendArgs(SCI_INDICSETSTYLE, indicator, value2);
    }
    long long IndicatorGetStyle(int indicator) const
    {
        return sendArgs(SCI_INDICGETSTYLE, indicator, 0);
    }
    long long IndicatorSetForeground(int indicator, unsigned colour)
    {
        return sendArgs(SCI_INDICSETFORE, indicator, colour);
    }
    unsigned IndicatorGetForeground(int indicator) const
    {
        return sendForColour(SCI_INDICGETFORE, indicator, 0);
    }
    long long IndicatorSetUnder(int indicator, bool flag)
    {
        return sendArgs(SCI_INDICSETUNDER, indicator, flag);
    }
    bool IndicatorGetUnder(int indicator) const
    {
        return sendForBool(SCI_INDICGETUNDER, indicator, 0);
    }
    long long IndicatorSetAlpha(int indicator, int value2)
    {
        return sendArgs(SCI_INDICSETALPHA, indicator, value2);
    }
    long long IndicatorGetAlpha(int indicator) const
    {
        return sendArgs(SCI_INDICGETALPHA, indicator, 0);
    }
    long long IndicatorSetOutlineAlpha(int indicator, int value2)
    {
        return sendArgs(SCI_INDICSETOUTLINEALPHA, indicator, value2);
    }
    long long IndicatorGetOutlineAlpha(int indicator) const
    {
        return sendArgs(SCI_INDICGETOUTLINEALPHA, indicator, 0);
    }
    long long SetIndicatorCurrent(int value) { return sendArgs(SCI_SETINDICATORCURRENT, value, 0); }
    long long GetIndicatorCurrent() const { return sendArgs(SCI_GETINDICATORCURRENT, 0, 0); }
    long long SetIndicatorValue(int value) { return sendArgs(SCI_SETINDICATORVALUE, value, 0); }
    long long GetIndicatorValue() const { return sendArgs(SCI_GETINDICATORVALUE, 0, 0); }
    long long IndicatorFillRange(long long position1, long long position2)
    {
        return sendArgs(SCI_INDICATORFILLRANGE, position1, position2);
    }
    long long IndicatorClearRange(long long position1, long long position2)
    {
        return sendArgs(SCI_INDICATORCLEARRANGE, position1, position2);
    }
    long long IndicatorAllOnFor(long long position) const
    {
        return sendArgs(SCI_INDICATORALLONFOR, position, 0);
    }
    long long IndicatorValueAt(int indicator, long long position) const
    {
        return sendArgs(SCI_INDICATORVALUEAT, indicator, position);
    }
    long long IndicatorStart(int indicator, long long position) const
    {
        return sendArgs(SCI_INDICATORSTART, indicator, position);
    }
    long long IndicatorEnd(int indicator, long long position) const
    {
        return sendArgs(SCI_INDICATOREND, indicator, position);
    }
    long long BraceHighlight(long long position1, long long position2)
    {
        return sendArgs(SCI_BRACEHIGHLIGHT, position1, position2);
    }
    long long BraceBadLight(long long position) { return sendArgs(SCI_BRACEBADLIGHT, position, 0); }
    long long BraceHighlightIndicator(bool flag, int value)
    {
        return sendArgs(SCI_BRACEHIGHLIGHTINDICATOR, flag, value);
    }
    long long BraceBadLightIndicator(bool flag, int value)
    {
        return sendArgs(SCI_BRACEBADLIGHTINDICATOR, flag, value);
    }
    long long BraceMatch(long long position) const { return sendArgs(SCI_BRACEMATCH, position, 0); }
    long long AutoCompShow(long long position, const qv3::cQvString& text)
    {
        return sendArgs(SCI_AUTOCSHOW, position, text);
    }
    long long AutoCompShowStd(long long position, const std::string& text)
    {
        return sendArgs(SCI_AUTOCSHOW, position, text);
    }
    long long AutoCompCancel() { return sendArgs(SCI_AUTOCCANCEL, 0, 0); }
    bool AutoCompActive() const { return sendForBool(SCI_AUTOCACTIVE, 0, 0); }
    long long AutoCompPosStart() const { return sendArgs(SCI_AUTOCPOSSTART, 0, 0); }
    long long AutoCompComplete() { return sendArgs(SCI_AUTOCCOMPLETE, 0, 0); }
    long long AutoCompStops(const qv3::cQvString& text)
    {
        return sendArgs(SCI_AUTOCSTOPS, 0, text);
    }
    long long AutoCompSelect(const qv3::cQvString& text)
    {
        return sendArgs(SCI_AUTOCSELECT, 0, text);
    }
    long long AutoCompGetCurrent() const { return sendArgs(SCI_AUTOCGETCURRENT, 0, 0); }
    long long AutoCompSetSeparator(int value) { return sendArgs(SCI_AUTOCSETSEPARATOR, value, 0); }
    long long AutoCompGetSeparator() const { return sendArgs(SCI_AUTOCGETSEPARATOR, 0, 0); }
    long long AutoCompSetTypeSeparator(int value)
    {
        return sendArgs(SCI_AUTOCSETTYPESEPARATOR, value, 0);
    }
    long long AutoCompGetTypeSeparator() const { return sendArgs(SCI_AUTOCGETTYPESEPARATOR, 0, 0); }
    long long AutoCompSetFillUps(const qv3::cQvString& text)
    {
        return sendArgs(SCI_AUTOCSETFILLUPS, 0, text);
    }
    long long AutoCompSetCancelAtStart(bool flag)
    {
        return sendArgs(SCI_AUTOCSETCANCELATSTART, flag, 0);
    }
    bool AutoCompGetCancelAtStart() const { return sendForBool(SCI_AUTOCGETCANCELATSTART, 0, 0); }
    long long AutoCompSetChooseSingle(bool flag)
    {
        return sendArgs(SCI_AUTOCSETCHOOSESINGLE, flag, 0);
    }
    bool AutoCompGetChooseSingle() const { return sendForBool(SCI_AUTOCGETCHOOSESINGLE, 0, 0); }
    long long AutoCompSetIgnoreCase(bool flag) { return sendArgs(SCI_AUTOCSETIGNORECASE, flag, 0); }
    bool AutoCompGetIgnoreCase() const { return sendForBool(SCI_AUTOCGETIGNORECASE, 0, 0); }
    long long AutoCompSetCaseInsensitiveBehaviour(int value)
    {
        return sendArgs(SCI_AUTOCSETCASEINSENSITIVEBEHAVIOUR, value, 0);
    }
    long long AutoCompGetCaseInsensitiveBehaviour() const
    {
        return sendArgs(SCI_AUTOCGETCASEINSENSITIVEBEHAVIOUR, 0, 0);
    }
    long long AutoCompSetAutoHide(bool flag) { return sendArgs(SCI_AUTOCSETAUTOHIDE, flag, 0); }
    bool AutoCompGetAutoHide() const { return sendForBool(SCI_AUTOCGETAUTOHIDE, 0, 0); }
    long long AutoCompSetDropRestOfWord(bool flag)
    {
        return sendArgs(SCI_AUTOCSETDROPRESTOFWORD, flag, 0);
    }
    bool AutoCompGetDropRestOfWord() const { return sendForBool(SCI_AUTOCGETDROPRESTOFWORD, 0, 0); }
    long long AutoCompSetMaxWidth(int value) { return sendArgs(SCI_AUTOCSETMAXWIDTH, value, 0); }
    long long AutoCompGetMaxWidth() const { return sendArgs(SCI_AUTOCGETMAXWIDTH, 0, 0); }
    long long AutoCompSetMaxHeight(int value) { return sendArgs(SCI_AUTOCSETMAXHEIGHT, value, 0); }
    long long AutoCompGetMaxHeight() const { return sendArgs(SCI_AUTOCGETMAXHEIGHT, 0, 0); }
    long long ClearRegisteredImages() { return sendArgs(SCI_CLEARREGISTEREDIMAGES, 0, 0); }
    long long UserListShow(int value, const qv3::cQvString& text)
    {
        return sendArgs(SCI_USERLISTSHOW, value, text);
    }
    long long CallTipShow(long long position, const qv3::cQvString& text)
    {
        return sendArgs(SCI_CALLTIPSHOW, position, text);
    }
    long long CallTipShowStd(long long position, const std::string& text)
    {
        return sendArgs(SCI_CALLTIPSHOW, position, text);
    }
    long long CallTipCancel() { return sendArgs(SCI_CALLTIPCANCEL, 0, 0); }
    bool CallTipActive() const { return sendForBool(SCI_CALLTIPACTIVE, 0, 0); }
    long long CallTipPosAtStart() const { return sendArgs(SCI_CALLTIPPOSSTART, 0, 0); }
    long long CallTipSetHighlight(long long position1, long long position2)
    {
        return sendArgs(SCI_CALLTIPSETHLT, position1, position2);
    }
    long long CallTipSetBackground(unsigned colour)
    {
        return sendArgs(SCI_CALLTIPSETBACK, colour, 0);
    }
    long long CallTipSetForeground(unsigned colour)
    {
        return sendArgs(SCI_CALLTIPSETFORE, colour, 0);
    }
    long long CallTipSetForegroundHighlight(unsigned colour)
    {
        return sendArgs(SCI_CALLTIPSETFOREHLT, colour, 0);
    }
    long long CallTipUseStyle(int value) { return sendArgs(SCI_CALLTIPUSESTYLE, value, 0); }
    long long CallTipSetPosition(bool flag) { return sendArgs(SCI_CALLTIPSETPOSITION, flag, 0); }
    long long SetFoldLevel(long long position, int value)
    {
        return sendArgs(SCI_SETFOLDLEVEL, position, value);
    }
    long long GetFoldLevel(long long position) const
    {
        return sendArgs(SCI_GETFOLDLEVEL, position, 0);
    }
    long long GetFoldParent(long long position) const
    {
        return sendArgs(SCI_GETFOLDPARENT, position, 0);
    }
    long long GetLastChild(long long position, int value) const
    {
        return sendArgs(SCI_GETLASTCHILD, position, value);
    }
    long long SetFoldExpanded(long long position, bool flag)
    {
        return sendArgs(SCI_SETFOLDEXPANDED, position, flag);
    }
    bool GetFoldExpanded(long long position) const
    {
        return sendForBool(SCI_GETFOLDEXPANDED, position, 0);
    }
    long long ToggleFold(long long position) { return sendArgs(SCI_TOGGLEFOLD, position, 0); }
    long long ContractedFoldNext(long long position) const
    {
        return sendArgs(SCI_CONTRACTEDFOLDNEXT, position, 0);
    }
    long long SetFoldFlags(int value) { return sendArgs(SCI_SETFOLDFLAGS, value, 0); }
    long long ShowLines(long long position1, long long position2)
    {
        return sendArgs(SCI_SHOWLINES, position1, position2);
    }
    long long HideLines(long long position1, long long position2)
    {
        return sendArgs(SCI_HIDELINES, position1, position2);
    }
    bool GetLineVisible(long long position) const
    {
        return sendForBool(SCI_GETLINEVISIBLE, position, 0);
    }
    bool GetAllLinesVisible() const { return sendForBool(SCI_GETALLLINESVISIBLE, 0, 0); }
    long long EnsureVisible(long long position) { return sendArgs(SCI_ENSUREVISIBLE, position, 0); }
    long long EnsureVisibleEnforcePolicy(long long position)
    {
        return sendArgs(SCI_ENSUREVISIBLEENFORCEPOLICY, position, 0);
    }
    long long VisibleFromDocLine(long long position) const
    {
        return sendArgs(SCI_VISIBLEFROMDOCLINE, position, 0);
    }
    long long DocLineFromVisible(long long position) const
    {
        return sendArgs(SCI_DOCLINEFROMVISIBLE, position, 0);
    }
    long long WrapCount(long long position) const { return sendArgs(SCI_WRAPCOUNT, position, 0); }
    long long SetWrapMode(int value) { return sendArgs(SCI_SETWRAPMODE, value, 0); }
    long long GetWrapMode() const { return sendArgs(SCI_GETWRAPMODE, 0, 0); }
    long long SetWrapVisualFlags(int value) { return sendArgs(SCI_SETWRAPVISUALFLAGS, value, 0); }
    long long GetWrapVisualFlags() const { return sendArgs(SCI_GETWRAPVISUALFLAGS, 0, 0); }
    long long SetWrapVisualFlagsLocation(int value)
    {
        return sendArgs(SCI_SETWRAPVISUALFLAGSLOCATION, value, 0);
    }
    long long GetWrapVisualFlagsLocation() const
    {
        return sendArgs(SCI_GETWRAPVISUALFLAGSLOCATION, 0, 0);
    }
    long long SetWrapStartIndent(int value) { return sendArgs(SCI_SETWRAPSTARTINDENT, value, 0); }
    long long GetWrapStartIndent() const { return sendArgs(SCI_GETWRAPSTARTINDENT, 0, 0); }
    long long SetWrapIndentMode(int value) { return sendArgs(SCI_SETWRAPINDENTMODE, value, 0); }
    long long GetWrapIndentMode() const { return sendArgs(SCI_GETWRAPINDENTMODE, 0, 0); }
    long long SetEdgeMode(int value) { return sendArgs(SCI_SETEDGEMODE, value, 0); }
    long long GetEdgeMode() const { return sendArgs(SCI_GETEDGEMODE, 0, 0); }
    long long SetEdgeColumn(int value) { return sendArgs(SCI_SETEDGECOLUMN, value, 0); }
    long long GetEdgeColumn() const { return sendArgs(SCI_GETEDGECOLUMN, 0, 0); }
    long long SetEdgeColour(unsigned colour) { return sendArgs(SCI_SETEDGECOLOUR, colour, 0); }
    unsigned GetEdgeColour() const { return sendForColour(SCI_GETEDGECOLOUR, 0, 0); }
    long long SetLexer(int value) { return sendArgs(SCI_SETLEXER, value, 0); }
    long long GetLexer() const { return sendArgs(SCI_GETLEXER, 0, 0); }
    long long SetLexerLanguage(const qv3::cQvString& text)
    {
        return sendArgs(SCI_SETLEXERLANGUAGE, 0, text);
    }
    long long LoadLexerLibrary(const qv3::cQvString& text)
    {
        return sendArgs(SCI_LOADLEXERLIBRARY, 0, text);
    }
    long long SetProperty(const qv3::cQvString& text1, const qv3::cQvString& text2)
    {
        return sendArgs(SCI_SETPROPERTY, text1, text2);
    }
    long long SetPropertyStd(const std::string& text1, const std::string& text2)
    {
        return sendArgs(SCI_SETPROPERTY, text1, text2);
    }
    long long GetPropertyInt(const qv3::cQvString& text, int value) const
    {
        return sendArgs(SCI_GETPROPERTYINT, text, value);
    }
    long long PropertyType(const qv3::cQvString& text) const
    {
        return sendArgs(SCI_PROPERTYTYPE, text, 0);
    }
    long long SetKeyWords(int value, const qv3::cQvString& text)
    {
        return sendArgs(SCI_SETKEYWORDS, value, text);
    }
    long long SetKeyWordsStd(int value, const std::string& text)
    {
        return sendArgs(SCI_SETKEYWORDS, value, text);
    }
    long long ChangeLexerState(long long position1, long long position2)
    {
        return sendArgs(SCI_CHANGELEXERSTATE, position1, position2);
    }
    long long PrivateLexerCall(int value, void* pointer)
    {
        return sendArgs(SCI_PRIVATELEXERCALL, value, pointer);
    }
    long long GetStyleBitsNeeded() const { return sendArgs(SCI_GETSTYLEBITSNEEDED, 0, 0); }
    long long SetPrintMagnification(int value)
    {
        return sendArgs(SCI_SETPRINTMAGNIFICATION, value, 0);
    }
    long long GetPrintMagnification() const { return sendArgs(SCI_GETPRINTMAGNIFICATION, 0, 0); }
    long long SetPrintColourMode(int value) { return sendArgs(SCI_SETPRINTCOLOURMODE, value, 0); }
    long long GetPrintColourMode() const { return sendArgs(SCI_GETPRINTCOLOURMODE, 0, 0); }
    long long SetPrintWrapMode(int value) { return sendArgs(SCI_SETPRINTWRAPMODE, value, 0); }
    long long GetPrintWrapMode() const { return sendArgs(SCI_GETPRINTWRAPMODE, 0, 0); }
    long long SetSCIFocus(bool flag) { return sendArgs(SCI_SETFOCUS, flag, 0); }
    bool GetSCIFocus() const { return sendForBool(SCI_GETFOCUS, 0, 0); }
    long long GrabSCIFocus() { return sendArgs(SCI_GRABFOCUS, 0, 0); }
    long long SetSCICursor(int value) { return sendArgs(SCI_SETCURSOR, value, 0); }
    long long GetSCICursor() const { return sendArgs(SCI_GETCURSOR, 0, 0); }
    long long SetMouseDownCaptures(bool flag)
    {
        return sendArgs(SCI_SETMOUSEDOWNCAPTURES, flag, 0);
    }
    bool GetMouseDownCaptures() const { return sendForBool(SCI_GETMOUSEDOWNCAPTURES, 0, 0); }
    long long SetMouseDwellTime(int value) { return sendArgs(SCI_SETMOUSEDWELLTIME, value, 0); }
    long long GetMouseDwellTime() const { return sendArgs(SCI_GETMOUSEDWELLTIME, 0, 0); }
    long long UsePopUp(bool flag) { return sendArgs(SCI_USEPOPUP, flag, 0); }
    long long PositionFromPoint(int value1, int value2) const
    {
        return sendArgs(SCI_POSITIONFROMPOINT, value1, value2);
    }
    long long PositionFromPointClose(int value1, int value2) const
    {
        return sendArgs(SCI_POSITIONFROMPOINTCLOSE, value1, value2);
    }
    long long CharPositionFromPoint(int value1, int value2) const
    {
        return sendArgs(SCI_CHARPOSITIONFROMPOINT, value1, value2);
    }
    long long CharPositionFromPointClose(int value1, int value2) const
    {
        return sendArgs(SCI_CHARPOSITIONFROMPOINTCLOSE, value1, value2);
    }
    long long TextWidth(int value, const qv3::cQvString& text) const
    {
        return sendArgs(SCI_TEXTWIDTH, value, text);
    }
    long long TextWidthStd(int value, const std::string& text) const
    {
        return sendArgs(SCI_TEXTWIDTH, value, text);
    }
    long long TextHeight(long long position) const { return sendArgs(SCI_TEXTHEIGHT, position, 0); }
    long long StartRecord() { return sendArgs(SCI_STARTRECORD, 0, 0); }
    long long StopRecord() { return sendArgs(SCI_STOPRECORD, 0, 0); }
    long long LineDown() { return sendArgs(SCI_LINEDOWN, 0, 0); }
    long long LineDownExtend() { return sendArgs(SCI_LINEDOWNEXTEND, 0, 0); }
    long long LineDownRectExtend() { return sendArgs(SCI_LINEDOWNRECTEXTEND, 0, 0); }
    long long LineUp() { return sendArgs(SCI_LINEUP, 0, 0); }
    long long LineUpExtend() { return sendArgs(SCI_LINEUPEXTEND, 0, 0); }
    long long LineUpRectExtend() { return sendArgs(SCI_LINEUPRECTEXTEND, 0, 0); }
    long long CharLeft() { return sendArgs(SCI_CHARLEFT, 0, 0); }
    long long CharLeftExtend() { return sendArgs(SCI_CHARLEFTEXTEND, 0, 0); }
    long long CharLeftRectExtend() { return sendArgs(SCI_CHARLEFTRECTEXTEND, 0, 0); }
    long long CharRight() { return sendArgs(SCI_CHARRIGHT, 0, 0); }
    long long CharRightExtend() { return sendArgs(SCI_CHARRIGHTEXTEND, 0, 0); }
    long long CharRightRectExtend() { return sendArgs(SCI_CHARRIGHTRECTEXTEND, 0, 0); }
    long long WordLeft() { return sendArgs(SCI_WORDLEFT, 0, 0); }
    long long WordLeftExtend() { return sendArgs(SCI_WORDLEFTEXTEND, 0, 0); }
    long long WordRight() { return sendArgs(SCI_WORDRIGHT, 0, 0); }
    long long WordRightExtend() { return sendArgs(SCI_WORDRIGHTEXTEND, 0, 0); }
    long long WordLeftEnd() { return sendArgs(SCI_WORDLEFTEND, 0, 0); }
    long long WordLeftEndExtend() { return sendArgs(SCI_WORDLEFTENDEXTEND, 0, 0); }
    long long WordRightEnd() { return sendArgs(SCI_WORDRIGHTEND, 0, 0); }
    long long WordRightEndExtend() { return sendArgs(SCI_WORDRIGHTENDEXTEND, 0, 0); }
    long long WordPartLeft() { return sendArgs(SCI_WORDPARTLEFT, 0, 0); }
    long long WordPartLeftExtend() { return sendArgs(SCI_WORDPARTLEFTEXTEND, 0, 0); }
    long long WordPartRight() { return sendArgs(SCI_WORDPARTRIGHT, 0, 0); }
    long long WordPartRightExtend() { return sendArgs(SCI_WORDPARTRIGHTEXTEND, 0, 0); }
    long long Home() { return sendArgs(SCI_HOME, 0, 0); }
    long long HomeExtend() { return sendArgs(SCI_HOMEEXTEND, 0, 0); }
    long long HomeRectExtend() { return sendArgs(SCI_HOMERECTEXTEND, 0, 0); }
    long long HomeDisplay() { return sendArgs(SCI_HOMEDISPLAY, 0, 0); }
    long long HomeDisplayExtend() { return sendArgs(SCI_HOMEDISPLAYEXTEND, 0, 0); }
    long long HomeWrap() { return sendArgs(SCI_HOMEWRAP, 0, 0); }
    long long HomeWrapExtend() { return sendArgs(SCI_HOMEWRAPEXTEND, 0, 0); }
    long long VCHome() { return sendArgs(SCI_VCHOME, 0, 0); }
    long long VCHomeExtend() { return sendArgs(SCI_VCHOMEEXTEND, 0, 0); }
    long long VCHomeRectExtend() { return sendArgs(SCI_VCHOMERECTEXTEND, 0, 0); }
    long long VCHomeWrap() { return sendArgs(SCI_VCHOMEWRAP, 0, 0); }
    long long VCHomeWrapExtend() { return sendArgs(SCI_VCHOMEWRAPEXTEND, 0, 0); }
    long long VCHomeDisplay() { return sendArgs(SCI_VCHOMEDISPLAY, 0, 0); }
    long long VCHomeDisplayExtend() { return sendArgs(SCI_VCHOMEDISPLAYEXTEND, 0, 0); }
    long long LineEnd() { return sendArgs(SCI_LINEEND, 0, 0); }
    long long LineEndExtend() { return sendArgs(SCI_LINEENDEXTEND, 0, 0); }
    long long LineEndRectExtend() { return sendArgs(SCI_LINEENDRECTEXTEND, 0, 0); }
    long long LineEndDisplay() { return sendArgs(SCI_LINEENDDISPLAY, 0, 0); }
    long long LineEndDisplayExtend() { return sendArgs(SCI_LINEENDDISPLAYEXTEND, 0, 0); }
    long long LineEndWrap() { return sendArgs(SCI_LINEENDWRAP, 0, 0); }
    long long LineEndWrapExtend() { return sendArgs(SCI_LINEENDWRAPEXTEND, 0, 0); }
    long long DocumentStart() { return sendArgs(SCI_DOCUMENTSTART, 0, 0); }
    long long DocumentStartExtend() { return sendArgs(SCI_DOCUMENTSTARTEXTEND, 0, 0); }
    long long DocumentEnd() { return sendArgs(SCI_DOCUMENTEND, 0, 0); }
    long long DocumentEndExtend() { return sendArgs(SCI_DOCUMENTENDEXTEND, 0, 0); }
    long long PageUp() { return sendArgs(SCI_PAGEUP, 0, 0); }
    long long PageUpExtend() { return sendArgs(SCI_PAGEUPEXTEND, 0, 0); }
    long long PageUpRectExtend() { return sendArgs(SCI_PAGEUPRECTEXTEND, 0, 0); }
    long long PageDown() { return sendArgs(SCI_PAGEDOWN, 0, 0); }
    long long PageDownExtend() { return sendArgs(SCI_PAGEDOWNEXTEND, 0, 0); }
    long long PageDownRectExtend() { return sendArgs(SCI_PAGEDOWNRECTEXTEND, 0, 0); }
    long long StutteredPageUp() { return sendArgs(SCI_STUTTEREDPAGEUP, 0, 0); }
    long long StutteredPageUpExtend() { return sendArgs(SCI_STUTTEREDPAGEUPEXTEND, 0, 0); }
    long long StutteredPageDown() { return sendArgs(SCI_STUTTEREDPAGEDOWN, 0, 0); }
    long long StutteredPageDownExtend() { return sendArgs(SCI_STUTTEREDPAGEDOWNEXTEND, 0, 0); }
    long long ParaDown() { return sendArgs(SCI_PARADOWN, 0, 0); }
    long long ParaDownExtend() { return sendArgs(SCI_PARADOWNEXTEND, 0, 0); }
    long long ParaUp() { return sendArgs(SCI_PARAUP, 0, 0); }
    long long ParaUpExtend() { return sendArgs(SCI_PARAUPEXTEND, 0, 0); }
    long long LineScrollDown() { return sendArgs(SCI_LINESCROLLDOWN, 0, 0); }
    long long LineScrollUp() { return sendArgs(SCI_LINESCROLLUP, 0, 0); }
    long long ScrollToStart() { return sendArgs(SCI_SCROLLTOSTART, 0, 0); }
    long long ScrollToEnd() { return sendArgs(SCI_SCROLLTOEND, 0, 0); }
    long long VerticalCentreCaret() { return sendArgs(SCI_VERTICALCENTRECARET, 0, 0); }
    long long EditToggleOvertype() { return sendArgs(SCI_EDITTOGGLEOVERTYPE, 0, 0); }
    long long Cancel() { return sendArgs(SCI_CANCEL, 0, 0); }
    long long DeleteBack() { return sendArgs(SCI_DELETEBACK, 0, 0); }
    long long DeleteBackNotLine() { return sendArgs(SCI_DELETEBACKNOTLINE, 0, 0); }
    long long Tab() { return sendArgs(SCI_TAB, 0, 0); }
    long long BackTab() { return sendArgs(SCI_BACKTAB, 0, 0); }
    long long NewLine() { return sendArgs(SCI_NEWLINE, 0, 0); }
    long long FormFeed() { return sendArgs(SCI_FORMFEED, 0, 0); }
    long long ZoomIn() { return sendArgs(SCI_ZOOMIN, 0, 0); }
    long long ZoomOut() { return sendArgs(SCI_ZOOMOUT, 0, 0); }
    long long DelWordLeft() { return sendArgs(SCI_DELWORDLEFT, 0, 0); }
    long long DelWordRight() { return sendArgs(SCI_DELWORDRIGHT, 0, 0); }
    long long DelWordRightEnd() { return sendArgs(SCI_DELWORDRIGHTEND, 0, 0); }
    long long DelLineLeft() { return sendArgs(SCI_DELLINELEFT, 0, 0); }
    long long DelLineRight() { return sendArgs(SCI_DELLINERIGHT, 0, 0); }
    long long LineCut() { return sendArgs(SCI_LINECUT, 0, 0); }
    long long LineCopy() { return sendArgs(SCI_LINECOPY, 0, 0); }
    long long LineDelete() { return sendArgs(SCI_LINEDELETE, 0, 0); }
    long long LineTranspose() { return sendArgs(SCI_LINETRANSPOSE, 0, 0); }
    long long LineDuplicate() { return sendArgs(SCI_LINEDUPLICATE, 0, 0); }
    long long SelectionDuplicate() { return sendArgs(SCI_SELECTIONDUPLICATE, 0, 0); }
    long long MoveSelectedLinesUp() { return sendArgs(SCI_MOVESELECTEDLINESUP, 0, 0); }
    long long MoveSelectedLinesDown() { return sendArgs(SCI_MOVESELECTEDLINESDOWN, 0, 0); }
    long long LowerCase() { return sendArgs(SCI_LOWERCASE, 0, 0); }
    long long UpperCase() { return sendArgs(SCI_UPPERCASE, 0, 0); }

protected:
    // Parameters: integers widened with their sign, bool 0 or 1, texts and pointers as
    // addresses.
    template <std::integral T>
    static unsigned long long sciParameter(T value)
    {
        return static_cast<unsigned long long>(static_cast<long long>(value));
    }
    static unsigned long long sciParameter(const qv3::cQvString& text)
    {
        return reinterpret_cast<uintptr_t>(platform2sciString(text));
    }
    static unsigned long long sciParameter(const std::string& text)
    {
        return reinterpret_cast<uintptr_t>(text.c_str());
    }
    static unsigned long long sciParameter(const char* text)
    {
        return reinterpret_cast<uintptr_t>(text);
    }
    static unsigned long long sciParameter(const void* pointer)
    {
        return reinterpret_cast<uintptr_t>(pointer);
    }
    template <class A, class B>
    long long sendArgs(unsigned message, const A& a, const B& b) const
    {
        return this->msg(message, sciParameter(a), sciParameter(b));
    }
    template <class A, class B>
    bool sendForBool(unsigned message, const A& a, const B& b) const
    {
        return sendArgs(message, a, b) != 0;
    }
    template <class A, class B>
    unsigned sendForColour(unsigned message, const A& a, const B& b) const
    {
        return platformColourFromLong(sendArgs(message, a, b));
    }
    template <class A, class B>
    const char* sendForText(unsigned message, const A& a, const B& b) const
    {
        return reinterpret_cast<const char*>(static_cast<uintptr_t>(sendArgs(message, a, b)));
    }
    template <class A, class B>
    void* sendForPointer(unsigned message, const A& a, const B& b) const
    {
        return reinterpret_cast<void*>(static_cast<uintptr_t>(sendArgs(message, a, b)));
    }

    // Reusable bytes of text fetches, loading and saving.
    qvTextFiles::cScratchBuffer scratch;
    // Encoding code of a converted file, written back by SaveFile.
    int fileEncoding = 0;
    bool flagFileIsLoaded = false;
    bool flagInhomogeneousEolCharacters = false;
    bool flagFileHasZeroBytes = false;
    std::string lastFileError;
};

// The widget of the program's buffers; its instance is compiled once.
#include "editor/buffer/gtk_qv_scintilla.h"
extern template class cQvScintillaMessages<gtkQvScintilla>;
