// cQvScintillaStyles: the layer of a buffer that tells the editing component how its
// language looks (style colours, lexer properties, keyword lists, or the user's style
// library in their place), highlights matching braces at the caret, styles the text that
// the program colours itself (container styling) and opens the completion list for it.
#pragma once

#include <set>
#include <string>

#include "editor/buffer/qv_scintilla_messages.h"

class cQvScintillaCodeCompletion;
class cQvScintillaConfiguration;
class cLexerStyleLibrary;

namespace qvScintillaLanguages
{
struct cLanguage;
}

class cQvScintillaStyles : public cQvScintillaMessages<gtkQvScintilla>
{
public:
    cQvScintillaStyles(gtkQvWidget* parent, cQvTextEditorVirtual& owner);
    ~cQvScintillaStyles() override = default;

    // Completions offered by a derived class when no store is attached; this layer none.
    virtual bool qvScintillaStylesVirtualGetCodeCompletion(const std::string& prefix,
                                                           std::set<std::string>& words,
                                                           std::string& tip, int& length);

    // ---- Per-language looks ------------------------------------------------------------
    void setSpiceStyle(const cQvScintillaConfiguration& settings);
    void setXmlStyle(const cQvScintillaConfiguration& settings);
    void setMatlabStyle(const cQvScintillaConfiguration& settings);
    void setTclStyle(const cQvScintillaConfiguration& settings);
    void setVhdlStyle(const cQvScintillaConfiguration& settings);
    void setPythonStyle(const cQvScintillaConfiguration& settings);
    void setVerilogStyle(const cQvScintillaConfiguration& settings);
    void setCmakeStyle(const cQvScintillaConfiguration& settings);
    void setCppStyle(const cQvScintillaConfiguration& settings);
    void setContainerStyle(const cQvScintillaConfiguration& settings);
    void setCppKeywords();
    void setJavaKeywords();
    // The style library's entry for the file at path; true when one was applied.
    bool setLexerStyleFromLibrary(const std::string& path,
                                  const cQvScintillaConfiguration& settings);

    // ---- Lexer names of the style library ----------------------------------------------
    // "cpp" is mode 3, "tcl" mode 25; other modes give "", other names mode 1.
    static std::string convertLexerTypeToString(unsigned mode);
    static unsigned convertLexerStringToType(const std::string& name);
    // The mode the style library assigns to the file; 1 when none.
    unsigned checkLibraryForAvailableLexer(const std::string& fileName,
                                           const std::string& extension) const;

    // ---- Braces ------------------------------------------------------------------------
    void setBraceDetectionStyle(unsigned colour);
    // Highlights the brace at (or else just before) the caret and its partner, or marks it
    // bad; removes the highlight when neither character is a brace.
    void highlightBraces();
    bool findBraces(int position, char& brace, char& partner, bool& forward) const;

    // ---- Container styling and completion ------------------------------------------------
    void handleStyleNeeded(int start, int end);
    void handleCodeCompletion();
    void handleCodeCompletion(int styleA, int styleB);
    void handleCodeCompletionImpl(int position);
    static void generateCodeCompletionString(const std::set<std::string>& words, std::string& out);

    void setStyleLibrary(cLexerStyleLibrary* library) { styleLibrary = library; }
    cLexerStyleLibrary* getStyleLibrary() const { return styleLibrary; }
    const cQvScintillaCodeCompletion* getCodeCompletion() const { return codeCompletion; }

protected:
    // Colours, properties and keyword lists of one built-in language.
    void applyLanguage(const qvScintillaLanguages::cLanguage& language,
                       const cQvScintillaConfiguration& settings, bool withKeywords);
    void setStyleColours(int style, int foregroundSlot, int backgroundSlot,
                         const cQvScintillaConfiguration& settings);
    // The character at position read through a block of text fetched at once.
    int braceCharAt(long long position, long long& blockStart, std::string& block);

    const cQvScintillaCodeCompletion* codeCompletion = nullptr;
    cLexerStyleLibrary* styleLibrary = nullptr;
};
