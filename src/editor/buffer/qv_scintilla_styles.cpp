#include "editor/buffer/qv_scintilla_styles.h"

#include <algorithm>
#include <vector>

#include "base/files/qv_file_path.h"
#include "editor/buffer/lexer_style_library.h"
#include "editor/buffer/qv_scintilla_code_completion.h"
#include "editor/buffer/qv_scintilla_configuration.h"
#include "editor/buffer/qv_scintilla_languages.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"

namespace
{

// Bytes fetched at once by the brace search: one message per block, not per character.
constexpr long long braceBlockSize = 4096;

bool isOpeningBrace(int c)
{
    return c == '(' || c == '[' || c == '{';
}
bool isClosingBrace(int c)
{
    return c == ')' || c == ']' || c == '}';
}
int bracePartnerOf(int c)
{
    switch (c) {
    case '(':
        return ')';
    case '[':
        return ']';
    case '{':
        return '}';
    case ')':
        return '(';
    case ']':
        return '[';
    case '}':
        return '{';
    default:
        return 0;
    }
}

}  // namespace

cQvScintillaStyles::cQvScintillaStyles(gtkQvWidget* parent, cQvTextEditorVirtual& owner)
    : cQvScintillaMessages<gtkQvScintilla>(parent, owner)
{
    setBraceDetectionStyle(0);
    SetCodePage(65001);
}

bool cQvScintillaStyles::qvScintillaStylesVirtualGetCodeCompletion(const std::string&,
                                                                   std::set<std::string>&,
                                                                   std::string&, int&)
{
    return false;
}

// ---- Per-language looks ------------------------------------------------------------------

void cQvScintillaStyles::setStyleColours(int style, int foregroundSlot, int backgroundSlot,
                                         const cQvScintillaConfiguration& settings)
{
    const auto slotColour = [&](int slot, bool foreground) {
        if (slot < 0 || static_cast<size_t>(slot) >= cQvScintillaConfiguration::spiceColourCount)
            return foreground ? settings.textForeground : settings.textBackground;
        return foreground ? settings.spiceForeground[static_cast<size_t>(slot)]
                          : settings.spiceBackground[static_cast<size_t>(slot)];
    };
    StyleSetForeground(style, slotColour(foregroundSlot, true));
    StyleSetBackground(style, slotColour(backgroundSlot, false));
}

void cQvScintillaStyles::applyLanguage(const qvScintillaLanguages::cLanguage& language,
                                       const cQvScintillaConfiguration& settings, bool withKeywords)
{
    for (const qvScintillaLanguages::cStyleColours& colours : language.colours)
        setStyleColours(colours.style, colours.foreground, colours.background, settings);
    for (const auto& [key, value] : language.properties)
        SetPropertyStd(key, value);
    if (withKeywords) {
        for (const auto& [set, words] : language.keywords)
            SetKeyWordsStd(set, words);
    }
}

void cQvScintillaStyles::setSpiceStyle(const cQvScintillaConfiguration& settings)
{
    // The SPICE and UPF lexers number their styles as the xml table's colours go.
    setContainerStyle(settings);
    // Nothing is sent for a cleared flag: the lexer keeps what it was given before.
    if (settings.flagFoldModelDescriptions)
        SetPropertyStd("foldmodeldescriptions", "1");
    if (settings.flagFoldCommentLines)
        SetPropertyStd("foldcommentlines", "1");
}

void cQvScintillaStyles::setXmlStyle(const cQvScintillaConfiguration& settings)
{
    applyLanguage(qvScintillaLanguages::editorLanguage("xml"), settings, true);
}

void cQvScintillaStyles::setContainerStyle(const cQvScintillaConfiguration& settings)
{
    for (const qvScintillaLanguages::cStyleColours& colours :
         qvScintillaLanguages::editorLanguage("xml").colours)
        setStyleColours(colours.style, colours.foreground, colours.background, settings);
}

void cQvScintillaStyles::setMatlabStyle(const cQvScintillaConfiguration& settings)
{
    applyLanguage(qvScintillaLanguages::editorLanguage("matlab"), settings, true);
}

void cQvScintillaStyles::setTclStyle(const cQvScintillaConfiguration& settings)
{
    applyLanguage(qvScintillaLanguages::editorLanguage("tcl"), settings, true);
}

void cQvScintillaStyles::setVhdlStyle(const cQvScintillaConfiguration& settings)
{
    applyLanguage(qvScintillaLanguages::editorLanguage("vhdl"), settings, true);
}

void cQvScintillaStyles::setPythonStyle(const cQvScintillaConfiguration& settings)
{
    applyLanguage(qvScintillaLanguages::editorLanguage("python"), settings, true);
}

void cQvScintillaStyles::setVerilogStyle(const cQvScintillaConfiguration& settings)
{
    applyLanguage(qvScintillaLanguages::editorLanguage("verilog"), settings, true);
}

void cQvScintillaStyles::setCmakeStyle(const cQvScintillaConfiguration& settings)
{
    applyLanguage(qvScintillaLanguages::editorLanguage("cmake"), settings, true);
}

void cQvScintillaStyles::setCppStyle(const cQvScintillaConfiguration& settings)
{
    // The keyword list follows from setCppKeywords or setJavaKeywords.
    applyLanguage(qvScintillaLanguages::editorLanguage("cpp"), settings, false);
}

void cQvScintillaStyles::setCppKeywords()
{
    SetKeyWordsStd(0, qvScintillaLanguages::cpp0Words);
}

void cQvScintillaStyles::setJavaKeywords()
{
    SetKeyWordsStd(0, qvScintillaLanguages::java0Words);
}

bool cQvScintillaStyles::setLexerStyleFromLibrary(const std::string& path,
                                                  const cQvScintillaConfiguration&)
{
    if (styleLibrary == nullptr)
        return false;
    const qv3::cQvFilePath file(path);
    lexerStyleLibrary::cLanguage* language =
        styleLibrary->findLanguage(file.fileName(), file.extensionLowerCase());
    if (language == nullptr)
        return false;
    lexerStyleLibrary::cLexer* lexer = styleLibrary->findLexer(*language);
    if (lexer == nullptr)
        return false;
    const int size = static_cast<int>(StyleGetSize(STYLE_DEFAULT));
    const std::string face = StyleGetFaceNameStd(STYLE_DEFAULT);
    for (const lexerStyleLibrary::cStyle& style : lexer->styles) {
        if (style.styleNumber > 255)
            continue;
        const int number = static_cast<int>(style.styleNumber);
        StyleSetForeground(number, style.foreground);
        if (style.flagBackground)
            StyleSetBackground(number, style.background);
        if (style.flagBold || style.flagNotBold || style.flagItalic || style.flagEolFilled) {
            StyleSetSize(number, size);
            StyleSetFaceNameStd(number, face);
            if (style.flagBold)
                StyleSetBold(number, true);
            if (style.flagNotBold)
                StyleSetBold(number, false);
            if (style.flagItalic)
                StyleSetItalic(number, true);
            if (style.flagEolFilled)
                StyleSetEOLFilled(number, true);
        }
    }
    if (lexer->flagFold)
        SetPropertyStd("fold", "1");
    const unsigned mode = convertLexerStringToType(lexer->name);
    if (mode == 3) {
        SetPropertyStd("fold", "1");
        SetPropertyStd("fold.html", "1");
        SetPropertyStd("fold.comment", "1");
        SetPropertyStd("fold.compact", "0");
        SetPropertyStd("fold.preprocessor", "1");
        SetPropertyStd("lexer.cpp.track.preprocessor", "0");
    } else if (mode == 25) {
        SetPropertyStd("fold", "1");
        SetPropertyStd("fold.comment", "1");
    }
    const size_t lists = std::min<size_t>(language->keywordLists.size(), 9);
    for (size_t set = 0; set < lists; ++set)
        SetKeyWordsStd(static_cast<int>(set), language->keywordLists[set]);
    return true;
}

// ---- Lexer names -----------------------------------------------------------------------

std::string cQvScintillaStyles::convertLexerTypeToString(unsigned mode)
{
    if (mode == 3)
        return "cpp";
    if (mode == 25)
        return "tcl";
    return {};
}

unsigned cQvScintillaStyles::convertLexerStringToType(const std::string& name)
{
    if (name.empty())
        return 1;
    for (unsigned mode = 2; mode <= 110; ++mode) {
        if (convertLexerTypeToString(mode) == name)
            return mode;
    }
    return 1;
}

unsigned cQvScintillaStyles::checkLibraryForAvailableLexer(const std::string& fileName,
                                                           const std::string& extension) const
{
    if (styleLibrary == nullptr)
        return 1;
    lexerStyleLibrary::cLanguage* language = styleLibrary->findLanguage(fileName, extension);
    if (language == nullptr)
        return 1;
    lexerStyleLibrary::cLexer* lexer = styleLibrary->findLexer(*language);
    if (lexer == nullptr)
        return 1;
    return convertLexerStringToType(lexer->name);
}

// ---- Braces ------------------------------------------------------------------------------

void cQvScintillaStyles::setBraceDetectionStyle(unsigned colour)
{
    const gtkApplicationRoot& root = getApplicationRoot();
    StyleSetForeground(STYLE_BRACELIGHT, colour);
    StyleSetBackground(STYLE_BRACELIGHT, root.getGlyphIconThemeColour(3));
    StyleSetForeground(STYLE_BRACEBAD, colour);
    StyleSetBackground(STYLE_BRACEBAD, root.getGlyphIconThemeColour(6));
}

bool cQvScintillaStyles::findBraces(int position, char& brace, char& partner, bool& forward) const
{
    const int c = GetCharAt(position);
    if (!isOpeningBrace(c) && !isClosingBrace(c))
        return false;
    brace = static_cast<char>(c);
    partner = static_cast<char>(bracePartnerOf(c));
    forward = isOpeningBrace(c);
    return true;
}

int cQvScintillaStyles::braceCharAt(long long position, long long& blockStart, std::string& block)
{
    if (position < blockStart || position >= blockStart + static_cast<long long>(block.size())) {
        // A block around the position, so either direction reads on without a message.
        blockStart = std::max(0LL, position - braceBlockSize / 2);
        GetTextRange(blockStart, blockStart + braceBlockSize, block);
        if (position >= blockStart + static_cast<long long>(block.size()))
            return 0;
    }
    return static_cast<unsigned char>(block[static_cast<size_t>(position - blockStart)]);
}

void cQvScintillaStyles::highlightBraces()
{
    long long position = GetCurrentPos();
    char brace = 0;
    char partner = 0;
    bool forward = false;
    if (!findBraces(static_cast<int>(position), brace, partner, forward)) {
        --position;
        if (position < 0 || !findBraces(static_cast<int>(position), brace, partner, forward)) {
            BraceHighlight(-1, -1);
            return;
        }
    }
    // The braces still open between the start and the search position, innermost last.
    std::vector<char> open{brace};
    const long long length = GetLength();
    long long blockStart = 0;
    std::string block;
    long long s = position;
    long long match = -1;
    if (forward) {
        while (s + 1 < length) {
            ++s;
            const int c = braceCharAt(s, blockStart, block);
            if (isOpeningBrace(c)) {
                open.push_back(static_cast<char>(c));
            } else if (isClosingBrace(c)) {
                if (open.back() != bracePartnerOf(c))
                    break;
                if (open.size() == 1) {
                    match = s;
                    break;
                }
                open.pop_back();
            }
        }
    } else {
        while (s > 0) {
            --s;
            const int c = braceCharAt(s, blockStart, block);
            if (isClosingBrace(c)) {
                open.push_back(static_cast<char>(c));
            } else if (isOpeningBrace(c)) {
                if (open.back() != bracePartnerOf(c))
                    break;
                if (open.size() == 1) {
                    match = s;
                    break;
                }
                open.pop_back();
            }
        }
    }
    if (match >= 0)
        BraceHighlight(match, position);
    else
        BraceBadLight(position);
}

// ---- Container styling and completion ------------------------------------------------------

void cQvScintillaStyles::handleStyleNeeded(int start, int end)
{
    if (codeCompletion == nullptr || codeCompletion->stylingMode != 1)
        return;
    const long long last = std::min<long long>(end, GetTextLength());
    long long line = LineFromPosition(start);
    long long position = start;
    std::string text;
    while (position < last && line >= 0) {
        const long long lineStart = PositionFromLine(line);
        if (lineStart < 0)
            break;
        StartStyling(lineStart, 255);
        const long long length = LineLength(line);
        GetLine(line, text);
        long long remaining = std::min(length, last - lineStart);
        position = lineStart + length;
        if (!text.empty() && text[0] == '#') {
            if (remaining > 0)
                SetStyling(remaining, 8);
        } else {
            const int word = codeCompletion->findExactWord(text);
            if (word > 0) {
                SetStyling(std::min<long long>(word, std::max(remaining, 0LL)), 1);
                remaining -= word;
            }
            if (remaining > 0)
                SetStyling(remaining, 0);
        }
        ++line;
    }
}

void cQvScintillaStyles::handleCodeCompletion()
{
    if (codeCompletion != nullptr && codeCompletion->stylingMode == 1)
        handleCodeCompletion(0, 1);
}

void cQvScintillaStyles::handleCodeCompletion(int styleA, int styleB)
{
    const long long position = GetCurrentPos();
    Colourise(GetEndStyled(), std::min(position + 2, GetLength()));
    const int style = GetStyleAt(position) & 0xFF;
    if (style == styleA || style == styleB)
        handleCodeCompletionImpl(static_cast<int>(position));
    else
        CodeCompletionOff();
}

void cQvScintillaStyles::handleCodeCompletionImpl(int position)
{
    std::string prefix;
    GetTextRange(PositionFromLine(LineFromPosition(position)), position, prefix);
    std::set<std::string> words;
    std::string tip;
    int length = 0;
    if (codeCompletion != nullptr)
        codeCompletion->getCodeCompletion(prefix, words, tip, length);
    else if (!prefix.empty())
        qvScintillaStylesVirtualGetCodeCompletion(prefix, words, tip, length);
    CodeCompletionOff();
    if (!words.empty()) {
        std::string list;
        generateCodeCompletionString(words, list);
        AutoCompShowStd(length, list);
    } else if (!tip.empty()) {
        CallTipShowStd(position, tip);
    }
}

void cQvScintillaStyles::generateCodeCompletionString(const std::set<std::string>& words,
                                                      std::string& out)
{
    out.clear();
    for (const std::string& word : words) {
        if (!out.empty())
            out += ' ';
        out += word;
    }
}
