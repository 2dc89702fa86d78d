// cSpiceLexerImpl: the program's own lexer for SPICE netlists (lexer "Spice", 1001 of the
// built-in lexer library). It styles commands, comments, element names, keywords, values and
// block comments, and folds subcircuits, macros, block comments, runs of comment lines and
// multi-line model descriptions. Six dialects differ in their comment forms.
#pragma once

#include <array>

#include "editor/component/editor_lexer_interface.h"
#include "editor/lexers/lexer_common.h"

namespace qv3
{

namespace spiceLexer
{

// Values of the property "spicelexersyntax".
enum dialect_type : int
{
    dialect_generic = 0,
    dialect_hspice = 1,
    dialect_eldo = 2,
    dialect_cdl = 3,
    dialect_calibre = 4,
    dialect_dspf = 5
};
const char* dialect_type_to_string(dialect_type dialect);

// The style numbers written (shared with the UPF lexer).
enum style_type : int
{
    style_default = 0,
    style_command = 1,
    style_comment = 8,
    style_block_comment = 9,
    style_keyword = 11,
    style_value = 12,
    style_element = 14,
    style_element_rest = 15
};

inline constexpr int fold_level_base = 0x400;
inline constexpr int fold_level_header_flag = 0x2000;

}  // namespace spiceLexer

class cSpiceLexerImpl final : public ILexer, public cLexerStyling
{
public:
    static ILexer* LexerFactorySpice();

    int Version() const override { return lvOriginal; }
    void Release() override;
    const char* PropertyNames() override { return ""; }
    int PropertyType(const char*) override { return 0; }
    const char* DescribeProperty(const char*) override { return ""; }
    // "foldcommentlines", "foldmodeldescriptions" (on when the value begins with "1") and
    // "spicelexersyntax" (a dialect name): 0, restyle everything; other names -1.
    int PropertySet(const char* key, const char* value) override;
    const char* DescribeWordListSets() override { return ""; }
    // Lists 0 to 8 are kept (styling does not read them): 0 when the list changed, else -1.
    int WordListSet(int n, const char* words) override;
    // Restarts at the start of the line holding startPos: the only state carried from one
    // line to the next is the style of the line end before it.
    void Lex(unsigned int startPos, int lengthDoc, int initStyle, IDocument* document) override;
    // Restarts two lines back and then at the nearest line of the plain base level.
    void Fold(unsigned int startPos, int lengthDoc, int initStyle, IDocument* document) override;
    void* PrivateCall(int, void*) override { return nullptr; }

    int getDialect() const { return dialect; }
    bool checkFoldCommentLines() const { return flagFoldCommentLines; }
    bool checkFoldModelDescriptions() const { return flagFoldModelDescriptions; }

private:
    cSpiceLexerImpl() = default;
    ~cSpiceLexerImpl() = default;

    // The scan of Lex over [rangeStart, rangeEnd) from a line start.
    void lexRange();
    // A quoted or bracketed group opening at position; the position after it.
    int lexGroup(int position, bool withSquareBrackets);
    // Style from position to the end of its line, then style 0; the line end's position.
    int lexToLineEnd(int position, int style);
    int lineEndFrom(int position) const;

    int dialect = spiceLexer::dialect_generic;
    std::array<WordList, 9> wordLists;
    int currentLine = 0;
    bool flagFoldCommentLines = false;
    bool flagFoldModelDescriptions = false;
    const char* textPointer = nullptr;
    int textPosition = 0;
};

}  // namespace qv3
