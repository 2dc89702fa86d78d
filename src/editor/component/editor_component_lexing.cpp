// cEditorComponent: the lexer host: the lexer number and its object, properties and keyword
// lists, lazy styling and folding, and the document as the lexer sees it.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "editor/component/editor_component.h"
#include "editor/component/editor_lexer_catalogue.h"

namespace qv3
{

namespace
{

// The keyword lists a lexer takes: 0 to 8.
constexpr int lexingKeywordSets = 9;

}  // namespace

// The document as lexers see it ------------------------------------------------------------

int cEditorLexerDocument::Length() const
{
    return static_cast<int>(component.doc.length());
}

void cEditorLexerDocument::GetCharRange(char* buffer, int position, int length) const
{
    const long long from = std::clamp<long long>(position, 0, component.doc.length());
    const long long count = std::clamp<long long>(length, 0, component.doc.length() - from);
    component.doc.copyText(from, count, buffer);
}

char cEditorLexerDocument::StyleAt(int position) const
{
    return position >= 0 && position < component.doc.length()
               ? static_cast<char>(component.doc.styleAt(position))
               : 0;
}

int cEditorLexerDocument::LineFromPosition(int position) const
{
    return component.doc.lineFromPosition(position);
}

int cEditorLexerDocument::LineStart(int line) const
{
    return static_cast<int>(component.doc.lineStart(line));
}

int cEditorLexerDocument::GetLevel(int line) const
{
    return line >= 0 && line < component.doc.lines() ? component.doc.foldLevel(line)
                                                     : editorDocument::fold_level_base;
}

int cEditorLexerDocument::SetLevel(int line, int level)
{
    return component.setFoldLevel(line, level);
}

int cEditorLexerDocument::GetLineState(int line) const
{
    return component.doc.lineState(line);
}

int cEditorLexerDocument::SetLineState(int line, int state)
{
    const int previous = component.doc.lineState(line);
    component.doc.setLineState(line, state);
    return previous;
}

void cEditorLexerDocument::StartStyling(int position, char mask)
{
    component.endStyled = component.clampPosition(position);
    component.stylingMask = static_cast<unsigned char>(mask);
}

bool cEditorLexerDocument::SetStyleFor(int length, char style)
{
    component.setStyling(length, static_cast<unsigned char>(style));
    return true;
}

bool cEditorLexerDocument::SetStyles(int length, const char* styles)
{
    if (styles != nullptr)
        component.setStylingBlock(length, reinterpret_cast<const unsigned char*>(styles));
    return true;
}

void cEditorLexerDocument::ChangeLexerState(int start, int)
{
    component.restyleFrom(start);
}

int cEditorLexerDocument::CodePage() const
{
    return component.codePage;
}

bool cEditorLexerDocument::IsDBCSLeadByte(char ch) const
{
    const auto byte = static_cast<unsigned char>(ch);
    switch (component.codePage) {
    case 932:
        return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case 936:
    case 949:
    case 950:
        return byte >= 0x81 && byte <= 0xFE;
    case 1361:
        return (byte >= 0x84 && byte <= 0xD3) || (byte >= 0xD8 && byte <= 0xDE) ||
               (byte >= 0xE0 && byte <= 0xF9);
    default:
        return false;
    }
}

const char* cEditorLexerDocument::BufferPointer()
{
    return component.doc.contiguousText();
}

int cEditorLexerDocument::GetLineIndentation(int line)
{
    const cEditorDocument& doc = component.doc;
    if (line < 0 || line >= doc.lines())
        return 0;
    const int tab = std::max(component.tabSize, 1);
    int indent = 0;
    for (long long position = doc.lineStart(line); position < doc.lineEnd(line); ++position) {
        const unsigned char byte = doc.charAt(position);
        if (byte == ' ')
            ++indent;
        else if (byte == '\t')
            indent = (indent / tab + 1) * tab;
        else
            break;
    }
    return indent;
}

// The host ------------------------------------------------------------------------------

void cEditorComponent::setStylingBlock(long long count, const unsigned char* values)
{
    count = std::min(count, doc.length() - endStyled);
    if (count <= 0)
        return;
    if (stylingMask != 0xFF) {
        // Masked styling is rare: run by run.
        for (long long i = 0; i < count;) {
            long long run = i + 1;
            while (run < count && values[run] == values[i])
                ++run;
            setStyling(run - i, values[i]);
            i = run;
        }
        return;
    }
    const long long position = endStyled;
    endStyled += count;
    long long first = 0;
    long long last = 0;
    if (!doc.overwriteStyles(position, values, count, first, last))
        return;
    // Widened to the runs of one style that hold the first and the last changed byte: the
    // range that telling each changed run would give.
    while (first > 0 && values[first - 1] == values[first])
        --first;
    while (last + 1 < count && values[last + 1] == values[last])
        ++last;
    styled(position + first, last + 1 - first);
}

void cEditorComponent::releaseLexer()
{
    if (lexerObject != nullptr) {
        ILexer* going = lexerObject;
        lexerObject = nullptr;
        going->Release();
    }
}

void cEditorComponent::setLexer(int number)
{
    if (number == lexerNumber)
        return;
    releaseLexer();
    lexerNumber = number;
    if (number != SCLEX_CONTAINER) {
        // A number without a lexer styles as plain text.
        LexerFactoryFunction make = editorLexerCatalogue::factory(number);
        if (make == nullptr)
            make = editorLexerCatalogue::factory(editorLexerCatalogue::null_lexer);
        lexerObject = make != nullptr ? make() : nullptr;
    }
    // Everything is styled again by the new lexer.
    endStyled = 0;
    if (display.restyleNeeded)
        display.restyleNeeded();
}

void cEditorComponent::restyleFrom(long long position)
{
    const long long from = clampPosition(position);
    if (from >= endStyled)
        return;
    endStyled = from;
    if (display.restyleNeeded)
        display.restyleNeeded();
}

void cEditorComponent::colourise(long long start, long long end)
{
    if (lexerObject == nullptr || lexing)
        return;
    end = std::min(end, doc.length());
    if (end <= start)
        return;
    const int initialStyle = start > 0 ? doc.styleAt(start - 1) : 0;
    const auto from = static_cast<unsigned int>(start);
    const auto count = static_cast<int>(end - start);
    {
        // The flag goes down also when a lexer throws.
        struct cLexingScope
        {
            bool& flag;
            explicit cLexingScope(bool& lexingFlag) : flag(lexingFlag) { flag = true; }
            ~cLexingScope() { flag = false; }
            cLexingScope(const cLexingScope&) = delete;
            cLexingScope& operator=(const cLexingScope&) = delete;
        } scope(lexing);
        lexerObject->Lex(from, count, initialStyle, &lexerDocument);
        lexerObject->Fold(from, count, initialStyle, &lexerDocument);
    }
    if (linesLexedFirst >= 0) {
        const int first = linesLexedFirst;
        const int last = linesLexedLast;
        linesLexedFirst = -1;
        linesLexedLast = -1;
        linesChanged(first, last);
    }
}

void cEditorComponent::ensureStyledTo(long long position)
{
    position = std::min(position, doc.length());
    if (position <= endStyled)
        return;
    if (lexerNumber == SCLEX_CONTAINER) {
        SCNotification notification{};
        notification.nmhdr.code = SCN_STYLENEEDED;
        notification.position = static_cast<Sci_Position>(position);
        notify(notification);
        return;
    }
    // From the start of the line that holds the end of styling: lexers restart at lines.
    colourise(doc.lineStart(doc.lineFromPosition(endStyled)), position);
}

int cEditorComponent::lastChildStyled(int line, int level)
{
    if (lexerObject != nullptr && !lexing && line >= 0 && line < doc.lines()) {
        // Levels come with the styles: the lines read are styled first, some lines at a time
        // beyond the end of styling.
        const int levelNumber =
            level < 0 ? doc.foldLevel(line) & editorDocument::fold_level_number_mask : level;
        int last = line;
        long long asked = endStyled;
        while (last + 1 < doc.lines()) {
            if (doc.lineStart(last + 2) > std::max(endStyled, asked)) {
                asked = doc.lineStart(std::min(last + 256, doc.lines()));
                ensureStyledTo(asked);
            }
            const int next = doc.foldLevel(last + 1);
            if ((next & editorDocument::fold_level_white_flag) == 0 &&
                (next & editorDocument::fold_level_number_mask) <= levelNumber)
                break;
            ++last;
        }
    }
    return doc.lastChild(line, level);
}

sptr_t cEditorComponent::handleLexerMessage(unsigned int message, uptr_t wParam, sptr_t lParam,
                                            bool& handled)
{
    handled = true;
    const char* key = reinterpret_cast<const char*>(wParam);
    const char* value = reinterpret_cast<const char*>(lParam);
    switch (message) {
    case SCI_SETLEXER:
        setLexer(static_cast<int>(editorMessage::signedParameter(wParam)));
        return 0;
    case SCI_GETLEXER:
        return lexerNumber;
    case SCI_SETLEXERLANGUAGE: {
        // A name no lexer has gives plain text.
        const int number = value == nullptr ? -1 : editorLexerCatalogue::numberOf(value);
        setLexer(number < 0 ? editorLexerCatalogue::null_lexer : number);
        return 0;
    }
    case SCI_GETLEXERLANGUAGE:
        return editorMessage::copyTextOut(editorLexerCatalogue::nameOf(lexerNumber).c_str(),
                                          lParam);
    case SCI_LOADLEXERLIBRARY:
        return value == nullptr ? 0 : editorLexerCatalogue::loadLibrary(value);
    case SCI_SETPROPERTY: {
        if (key == nullptr || value == nullptr)
            return 0;
        properties[key] = value;
        if (lexerObject != nullptr) {
            const int from = lexerObject->PropertySet(key, value);
            if (from >= 0)
                restyleFrom(from);
        }
        return 0;
    }
    case SCI_GETPROPERTY:
    case SCI_GETPROPERTYEXPANDED: {
        if (key == nullptr)
            return 0;
        const auto found = properties.find(key);
        return editorMessage::copyTextOut(found == properties.end() ? "" : found->second.c_str(),
                                          lParam);
    }
    case SCI_GETPROPERTYINT: {
        const auto found = key == nullptr ? properties.end() : properties.find(key);
        if (found == properties.end() || found->second.empty())
            return lParam;
        return static_cast<sptr_t>(std::atoi(found->second.c_str()));
    }
    case SCI_SETKEYWORDS: {
        const long long set = editorMessage::signedParameter(wParam);
        if (set < 0 || set >= lexingKeywordSets || value == nullptr || lexerObject == nullptr)
            return 0;
        const int from = lexerObject->WordListSet(static_cast<int>(set), value);
        if (from >= 0)
            restyleFrom(from);
        return 0;
    }
    case SCI_PROPERTYNAMES:
        return editorMessage::copyTextOut(
            lexerObject == nullptr ? "" : lexerObject->PropertyNames(), lParam);
    case SCI_PROPERTYTYPE:
        return key == nullptr || lexerObject == nullptr ? 0 : lexerObject->PropertyType(key);
    case SCI_DESCRIBEPROPERTY:
        return editorMessage::copyTextOut(
            key == nullptr || lexerObject == nullptr ? "" : lexerObject->DescribeProperty(key),
            lParam);
    case SCI_DESCRIBEKEYWORDSETS:
        return editorMessage::copyTextOut(
            lexerObject == nullptr ? "" : lexerObject->DescribeWordListSets(), lParam);
    case SCI_PRIVATELEXERCALL:
        return lexerObject == nullptr
                   ? 0
                   : reinterpret_cast<sptr_t>(lexerObject->PrivateCall(
                         static_cast<int>(editorMessage::signedParameter(wParam)),
                         reinterpret_cast<void*>(lParam)));
    case SCI_GETSTYLEBITSNEEDED:
        return 8;
    case SCI_CHANGELEXERSTATE:
        restyleFrom(editorMessage::signedParameter(wParam));
        return 0;
    case SCI_COLOURISE: {
        // -1 as the end: the text's end.
        const long long start = clampPosition(editorMessage::signedParameter(wParam));
        const long long end = lParam < 0 ? doc.length() : std::min<long long>(lParam, doc.length());
        if (lexerNumber == SCLEX_CONTAINER || lexerObject == nullptr) {
            endStyled = std::min(endStyled, start);
            ensureStyledTo(end);
        } else {
            // From start on, but never past unstyled text before it.
            colourise(std::min(start, doc.lineStart(doc.lineFromPosition(endStyled))), end);
        }
        return 0;
    }
    case SCI_SETLINESTATE: {
        const long long line = editorMessage::signedParameter(wParam);
        if (line < 0 || line >= doc.lines())
            return 0;
        const int previous = doc.lineState(static_cast<int>(line));
        doc.setLineState(static_cast<int>(line), static_cast<int>(lParam));
        return previous;
    }
    case SCI_GETLINESTATE:
        return doc.lineState(static_cast<int>(
            std::clamp<long long>(editorMessage::signedParameter(wParam), -1, 1 << 30)));
    default:
        handled = false;
        return 0;
    }
}

}  // namespace qv3
