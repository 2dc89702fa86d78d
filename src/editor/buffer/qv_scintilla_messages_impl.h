// Members of the typed message layer that do more than pass one message through, and the
// loading and saving of text files. Included where the layer is instantiated.
#pragma once

#include <algorithm>
#include <cstring>

#include "base/text/qv_text_encoding.h"
#include "editor/buffer/qv_scintilla_messages.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"

template <class W>
qv3::cQvString cQvScintillaMessages<W>::sci2platformString(const char* characters, size_t length)
{
    if (characters == nullptr)
        return {};
    while (length > 0 && characters[length - 1] == '\0')
        --length;
    return qv3::cQvString(std::string(characters, length));
}

template <class W>
qv3::cQvString cQvScintillaMessages<W>::sci2platformString(const char* characters)
{
    return characters == nullptr ? qv3::cQvString() : qv3::cQvString(std::string(characters));
}

template <class W>
int cQvScintillaMessages<W>::GetCharAt(long long position) const
{
    return static_cast<int>(sendArgs(SCI_GETCHARAT, position, 0) & 0xFF);
}

template <class W>
int cQvScintillaMessages<W>::GetStyleAt(long long position) const
{
    return static_cast<int>(sendArgs(SCI_GETSTYLEAT, position, 0) & 0xFF);
}

template <class W>
long long cQvScintillaMessages<W>::GotoPos(long long position)
{
    return sendArgs(SCI_GOTOPOS, std::max(position, 0LL), 0);
}

template <class W>
long long cQvScintillaMessages<W>::SetStyling(long long length, int style)
{
    if (length <= 0)
        return 0;
    return sendArgs(SCI_SETSTYLING, length, style);
}

template <class W>
long long cQvScintillaMessages<W>::ConvertEOLs(int mode)
{
    const long long result = sendArgs(SCI_CONVERTEOLS, mode, 0);
    flagInhomogeneousEolCharacters = false;
    return result;
}

template <class W>
long long cQvScintillaMessages<W>::AddTextRaw(const char* text, long long length)
{
    if (length == -1)
        length = text == nullptr ? 0 : static_cast<long long>(std::strlen(text));
    return sendArgs(SCI_ADDTEXT, length, text);
}

template <class W>
long long cQvScintillaMessages<W>::AppendTextRaw(const char* text, long long length)
{
    if (length == -1)
        length = text == nullptr ? 0 : static_cast<long long>(std::strlen(text));
    return sendArgs(SCI_APPENDTEXT, length, text);
}

template <class W>
void cQvScintillaMessages<W>::PointFromPosition(long long position, int& x, int& y) const
{
    x = static_cast<int>(sendArgs(SCI_POINTXFROMPOSITION, 0, position));
    y = static_cast<int>(sendArgs(SCI_POINTYFROMPOSITION, 0, position));
}

template <class W>
long long cQvScintillaMessages<W>::CmdKeyClearAll()
{
    const long long result = sendArgs(SCI_CLEARALLCMDKEYS, 0, 0);
    SetDefaultNullCmdKeys();
    return result;
}

template <class W>
long long cQvScintillaMessages<W>::MarkerDefine(int marker, int symbol, unsigned foreground,
                                                unsigned background)
{
    sendArgs(SCI_MARKERDEFINE, marker, symbol);
    sendArgs(SCI_MARKERSETFORE, marker, platformColourAsLong(foreground));
    return sendArgs(SCI_MARKERSETBACK, marker, platformColourAsLong(background));
}

template <class W>
void cQvScintillaMessages<W>::SetMargins(int left, int right)
{
    sendArgs(SCI_SETMARGINLEFT, 0, left);
    sendArgs(SCI_SETMARGINRIGHT, 0, right);
}

template <class W>
void cQvScintillaMessages<W>::GetSelectionRange(long long& start, long long& end) const
{
    start = sendArgs(SCI_GETSELECTIONSTART, 0, 0);
    end = sendArgs(SCI_GETSELECTIONEND, 0, 0);
}

template <class W>
void cQvScintillaMessages<W>::CodeCompletionOff()
{
    if (sendArgs(SCI_AUTOCACTIVE, 0, 0) != 0)
        sendArgs(SCI_AUTOCCANCEL, 0, 0);
    if (sendArgs(SCI_CALLTIPACTIVE, 0, 0) != 0)
        sendArgs(SCI_CALLTIPCANCEL, 0, 0);
}

template <class W>
void cQvScintillaMessages<W>::StyleSetFontAttr(int style, int size, const qv3::cQvString& faceName,
                                               bool bold, bool italic, bool underline)
{
    sendArgs(SCI_STYLESETSIZE, style, size);
    StyleSetFaceName(style, faceName);
    sendArgs(SCI_STYLESETBOLD, style, bold);
    sendArgs(SCI_STYLESETITALIC, style, italic);
    sendArgs(SCI_STYLESETUNDERLINE, style, underline);
}

template <class W>
void cQvScintillaMessages<W>::StyleSetFont(int style, const std::string& fontDescription)
{
    int size = 0;
    qv3::cQvString family;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    if (!gtkApplicationRoot::getFontAttributes(fontDescription, size, family, bold, italic,
                                               underline))
        return;
    StyleSetFontAttr(style, size, family, bold, italic, false);
}

template <class W>
long long cQvScintillaMessages<W>::Colourise(long long start, long long end)
{
    return sendArgs(SCI_COLOURISE, start, std::min(end, sendArgs(SCI_GETLENGTH, 0, 0)));
}

template <class W>
void cQvScintillaMessages<W>::EnsureIsStyledToPosition(long long position)
{
    const long long bottomLine =
        sendArgs(SCI_DOCLINEFROMVISIBLE,
                 sendArgs(SCI_GETFIRSTVISIBLELINE, 0, 0) + sendArgs(SCI_LINESONSCREEN, 0, 0), 0);
    const long long target = std::max(sendArgs(SCI_GETLINEENDPOSITION, bottomLine, 0), position);
    const long long endStyled = sendArgs(SCI_GETENDSTYLED, 0, 0);
    if (endStyled < target)
        sendArgs(SCI_COLOURISE, endStyled, std::min(target, sendArgs(SCI_GETLENGTH, 0, 0)));
}

template <class W>
long long cQvScintillaMessages<W>::GetCurrentLine() const
{
    return sendArgs(SCI_LINEFROMPOSITION, sendArgs(SCI_GETCURRENTPOS, 0, 0), 0);
}

template <class W>
long long cQvScintillaMessages<W>::GetFirstPositionInCurrentLine() const
{
    return sendArgs(SCI_POSITIONFROMLINE, GetCurrentLine(), 0);
}

template <class W>
long long cQvScintillaMessages<W>::GetPositionInCurrentLine() const
{
    const long long caret = sendArgs(SCI_GETCURRENTPOS, 0, 0);
    return caret - sendArgs(SCI_POSITIONFROMLINE, sendArgs(SCI_LINEFROMPOSITION, caret, 0), 0);
}

template <class W>
long long cQvScintillaMessages<W>::GetPositionToStartStylingFrom() const
{
    return sendArgs(SCI_POSITIONFROMLINE,
                    sendArgs(SCI_LINEFROMPOSITION, sendArgs(SCI_GETENDSTYLED, 0, 0), 0), 0);
}

template <class W>
long long cQvScintillaMessages<W>::GetLastLineIndex() const
{
    return sendArgs(SCI_LINEFROMPOSITION, sendArgs(SCI_GETTEXTLENGTH, 0, 0), 0);
}

template <class W>
void cQvScintillaMessages<W>::ScrollToLine(long long line)
{
    const long long caret = sendArgs(SCI_GETCURRENTPOS, 0, 0);
    const long long caretLine = sendArgs(SCI_LINEFROMPOSITION, caret, 0);
    sendArgs(SCI_POSITIONFROMLINE, caretLine, 0);
    sendArgs(SCI_LINESCROLL, 0, line - caretLine);
}

template <class W>
void cQvScintillaMessages<W>::ScrollToColumn(long long column)
{
    const long long caret = sendArgs(SCI_GETCURRENTPOS, 0, 0);
    const long long lineStart =
        sendArgs(SCI_POSITIONFROMLINE, sendArgs(SCI_LINEFROMPOSITION, caret, 0), 0);
    sendArgs(SCI_LINESCROLL, column - (caret - lineStart), 0);
}

template <class W>
std::string cQvScintillaMessages<W>::GetTextStd()
{
    const long long length = sendArgs(SCI_GETTEXTLENGTH, 0, 0);
    if (length <= 0 || !scratch.grow(static_cast<size_t>(length) + 10))
        return {};
    sendArgs(SCI_GETTEXT, length + 1, scratch.data());
    return std::string(scratch.data(), static_cast<size_t>(length));
}

template <class W>
std::string cQvScintillaMessages<W>::GetSelectedTextStd()
{
    const long long length = sendArgs(SCI_GETSELTEXT, 0, 0);
    std::string text;
    if (length > 0 && scratch.grow(static_cast<size_t>(length))) {
        sendArgs(SCI_GETSELTEXT, 0, scratch.data());
        text = sci2platformString(scratch.data(), static_cast<size_t>(length));
    }
    scratch.used = 0;
    scratch.fourth = 0;
    return text;
}

template <class W>
std::string cQvScintillaMessages<W>::StyleGetFaceNameStd(int style)
{
    scratch.used = 0;
    scratch.fourth = 0;
    const long long length = sendArgs(SCI_STYLEGETFONT, style, 0);
    if (length <= 0 || !scratch.grow(static_cast<size_t>(length) + 1))
        return {};
    sendArgs(SCI_STYLEGETFONT, style, scratch.data());
    return std::string(scratch.data(), static_cast<size_t>(length));
}

template <class W>
void cQvScintillaMessages<W>::GetTextRange(long long start, long long end, std::string& out)
{
    out.clear();
    if (end < start)
        std::swap(start, end);
    end = std::min(end, sendArgs(SCI_GETLENGTH, 0, 0));
    start = std::max(start, 0LL);
    if (start >= end || !scratch.grow(static_cast<size_t>(end - start) + 1))
        return;
    Sci_TextRange range;
    range.chrg.cpMin = static_cast<Sci_PositionCR>(start);
    range.chrg.cpMax = static_cast<Sci_PositionCR>(end);
    range.lpstrText = scratch.data();
    const long long copied = sendArgs(SCI_GETTEXTRANGE, 0, &range);
    if (copied > 0)
        out.assign(scratch.data(), static_cast<size_t>(std::min(copied, end - start)));
}

template <class W>
void cQvScintillaMessages<W>::GetLine(long long line, std::string& out)
{
    out.clear();
    const long long length = sendArgs(SCI_LINELENGTH, line, 0);
    if (length > 0 && scratch.grow(static_cast<size_t>(length) + 1)) {
        sendArgs(SCI_GETLINE, line, scratch.data());
        out.assign(scratch.data(), static_cast<size_t>(length));
    }
    scratch.used = 0;
    scratch.fourth = 0;
}

template <class W>
void cQvScintillaMessages<W>::GetCurLine(long long& caretOffset, std::string& out)
{
    out.clear();
    const long long length = sendArgs(SCI_LINELENGTH, GetCurrentLine(), 0);
    if (length > 0 && scratch.grow(static_cast<size_t>(length) + 1)) {
        caretOffset = sendArgs(SCI_GETCURLINE, length + 1, scratch.data());
        out.assign(scratch.data(), static_cast<size_t>(length));
    }
    scratch.used = 0;
    scratch.fourth = 0;
}

template <class W>
bool cQvScintillaMessages<W>::LoadFile(const std::string& path)
{
    // The encoding service counts in 32 bits.
    constexpr size_t largestFile = 0xFFFFFFFFu;
    size_t length = 0;
    // A file that cannot be read leaves the text and what is known of its file as they are.
    if (!qvTextFiles::readWholeFile(path, scratch, length, largestFile))
        return false;
    fileEncoding = 0;
    flagInhomogeneousEolCharacters = false;
    flagFileIsLoaded = true;
    scratch.used = 0;
    scratch.fourth = 0;

    const char* const bytes = scratch.data();
    const auto count = static_cast<unsigned>(length);
    qv3::cQvTextEncoding encoding;
    encoding.detectEncoding(bytes, count);
    const char* text = bytes;
    size_t textLength = length;
    const unsigned mark = encoding.bomLength;
    if (encoding.encoding == qv3::cQvTextEncoding::encodingBytes ||
        encoding.encoding == qv3::cQvTextEncoding::encodingUtf8) {
        text = bytes + mark;
        textLength = length - mark;
    } else if (encoding.encoding != qv3::cQvTextEncoding::encodingUnknown &&
               encoding.convertToUtf8(bytes + mark, count - mark)) {
        text = encoding.outputData;
        textLength = static_cast<size_t>(encoding.outputLength);
        fileEncoding = static_cast<int>(encoding.encoding);
    }

    // A text holding zero bytes (UTF-32 among them) goes over whole, with its length,
    // recording no undo step as setting the text does not.
    flagFileHasZeroBytes = std::memchr(text, 0, textLength) != nullptr;
    if (flagFileHasZeroBytes) {
        sendArgs(SCI_SETUNDOCOLLECTION, false, 0);
        sendArgs(SCI_CLEARALL, 0, 0);
        sendArgs(SCI_APPENDTEXT, static_cast<long long>(textLength), text);
        sendArgs(SCI_SETUNDOCOLLECTION, true, 0);
    } else {
        sendArgs(SCI_SETTEXT, 0, text);
    }
    sendArgs(SCI_EMPTYUNDOBUFFER, 0, 0);
    sendArgs(SCI_SETSAVEPOINT, 0, 0);
    scratch.used = 0;
    scratch.fourth = 0;
    flagFileIsLoaded = false;

    encoding.detectEolMode(bytes, count);
    int mode = SC_EOL_CRLF;
    switch (encoding.eolMode) {
    case qv3::cQvTextEncoding::eolCr:
        mode = SC_EOL_CR;
        break;
    case qv3::cQvTextEncoding::eolLf:
        mode = SC_EOL_LF;
        break;
    case qv3::cQvTextEncoding::eolMixedCr:
        mode = SC_EOL_CR;
        flagInhomogeneousEolCharacters = true;
        break;
    case qv3::cQvTextEncoding::eolMixedLf:
        mode = SC_EOL_LF;
        flagInhomogeneousEolCharacters = true;
        break;
    case qv3::cQvTextEncoding::eolMixedCrLf:
        flagInhomogeneousEolCharacters = true;
        break;
    default:
        break;
    }
    sendArgs(SCI_SETEOLMODE, mode, 0);
    return true;
}

template <class W>
bool cQvScintillaMessages<W>::SaveFile(const qv3::cQvString& path)
{
    lastFileError.clear();
    const long long length = sendArgs(SCI_GETTEXTLENGTH, 0, 0);
    if (length < 0 || !scratch.grow(static_cast<size_t>(length) + 1)) {
        lastFileError = "out of memory";
        return false;
    }
    sendArgs(SCI_GETTEXT, length + 1, scratch.data());
    const char* bytes = scratch.data();
    size_t count = static_cast<size_t>(length);

    qv3::cQvTextEncoding encoding;
    encoding.encoding = static_cast<unsigned>(fileEncoding);
    if (fileEncoding == static_cast<int>(qv3::cQvTextEncoding::encodingUtf16BigEndian) ||
        fileEncoding == static_cast<int>(qv3::cQvTextEncoding::encodingUtf16LittleEndian)) {
        // The 16-bit form with its mark; a text too long for the conversion is not cut.
        if (count > 0x7FFFFFFFu / 2 - 2 ||
            !encoding.convertFromUtf8(bytes, static_cast<unsigned>(count))) {
            lastFileError = "text too long for 16-bit output";
            return false;
        }
        bytes = encoding.outputData;
        count = static_cast<size_t>(encoding.outputLength);
    }
    if (!qvTextFiles::replaceFileContents(path, bytes, count, lastFileError))
        return false;
    sendArgs(SCI_SETSAVEPOINT, 0, 0);
    return true;
}
