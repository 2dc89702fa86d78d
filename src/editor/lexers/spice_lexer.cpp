// The SPICE lexer: styling by Lex, fold levels by Fold, its properties and word lists.
#include "editor/lexers/spice_lexer.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace qv3
{

namespace
{

inline bool spiceIsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// A line end of Lex begins at i: LF, or the CR of CR LF. A lone CR belongs to the line.
inline bool spiceIsLineEnd(const char* text, int i)
{
    return text[i] == '\n' || (text[i] == '\r' && text[i + 1] == '\n');
}

inline char spiceLowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// Whether text[from, to) is word (given in lower case) in any letter case.
bool spiceWordIs(const char* text, int from, int to, std::string_view word)
{
    const auto length = static_cast<int>(word.size());
    if (to - from != length)
        return false;
    for (int i = 0; i < length; ++i) {
        if (spiceLowerAscii(text[from + i]) != word[i])
            return false;
    }
    return true;
}

// Whether text[from, from + 4) is "#end" in any letter case (the word may go on).
bool spiceBeginsWithEnd(const char* text, int from, int to)
{
    return to - from >= 4 && spiceWordIs(text, from, from + 4, "#end");
}

bool spiceIsKeyword(const char* text, int from, int to)
{
    static constexpr std::string_view keywords[] = {"pulse", "tran", "pwl",  "ac",    "dc", "sweep",
                                                    "monte", "poly", "data", "model", "uic"};
    if (to - from < 2 || to - from > 5)
        return false;
    for (const std::string_view keyword : keywords) {
        if (spiceWordIs(text, from, to, keyword))
            return true;
    }
    return false;
}

bool spiceIsRestOfLineCommand(const char* text, int from, int to)
{
    return spiceWordIs(text, from, to, ".subckt") || spiceWordIs(text, from, to, ".subcircuit") ||
           spiceWordIs(text, from, to, ".macro") || spiceWordIs(text, from, to, ".mac") ||
           spiceWordIs(text, from, to, ".sstprobe");
}

inline bool spiceOpensValueGroup(char c)
{
    return c == '"' || c == '\'' || c == '(' || c == '[' || c == '{';
}

// Lines as the document counts them (LF, CR LF or a lone CR) for folding.
struct cSpiceFoldLine
{
    int start = 0;
    int end = 0;   // position of the line end (or the text's end)
    int next = 0;  // start of the next line
};

cSpiceFoldLine spiceFoldLineAt(const char* text, int position, int length)
{
    cSpiceFoldLine line;
    line.start = position;
    int i = position;
    while (i < length && text[i] != '\n' && text[i] != '\r')
        ++i;
    line.end = i;
    if (i < length)
        i += text[i] == '\r' && i + 1 < length && text[i + 1] == '\n' ? 2 : 1;
    line.next = i;
    return line;
}

int spiceFirstNonBlank(const char* text, const cSpiceFoldLine& line)
{
    int i = line.start;
    while (i < line.end && spiceIsBlank(text[i]))
        ++i;
    return i;
}

// The end of a fold word: a blank, CR or LF.
int spiceFoldWordEnd(const char* text, int from, int to)
{
    while (from < to && !spiceIsBlank(text[from]) && text[from] != '\r' && text[from] != '\n')
        ++from;
    return from;
}

}  // namespace

const char* spiceLexer::dialect_type_to_string(dialect_type dialect)
{
    switch (dialect) {
    case spiceLexer::dialect_generic:
        return "generic";
    case spiceLexer::dialect_hspice:
        return "hspice";
    case spiceLexer::dialect_eldo:
        return "eldo";
    case spiceLexer::dialect_cdl:
        return "cdl";
    case spiceLexer::dialect_calibre:
        return "calibre";
    case spiceLexer::dialect_dspf:
        return "dspf";
    }
    return "generic";
}

ILexer* cSpiceLexerImpl::LexerFactorySpice()
{
    return new cSpiceLexerImpl;
}

void cSpiceLexerImpl::Release()
{
    delete this;
}

int cSpiceLexerImpl::PropertySet(const char* key, const char* value)
{
    if (key == nullptr)
        return -1;
    const char* text = value == nullptr ? "" : value;
    if (std::strcmp(key, "foldcommentlines") == 0) {
        flagFoldCommentLines = text[0] == '1';
        return 0;
    }
    if (std::strcmp(key, "foldmodeldescriptions") == 0) {
        flagFoldModelDescriptions = text[0] == '1';
        return 0;
    }
    if (std::strcmp(key, "spicelexersyntax") == 0) {
        dialect = spiceLexer::dialect_generic;
        for (int d = spiceLexer::dialect_generic; d <= spiceLexer::dialect_dspf; ++d) {
            if (std::strcmp(text, spiceLexer::dialect_type_to_string(
                                      static_cast<spiceLexer::dialect_type>(d))) == 0)
                dialect = d;
        }
        return 0;
    }
    return -1;
}

int cSpiceLexerImpl::WordListSet(int n, const char* words)
{
    if (n < 0 || n >= static_cast<int>(wordLists.size()))
        return -1;
    WordList next;
    next.Set(words);
    if (next == wordLists[static_cast<size_t>(n)])
        return -1;
    wordLists[static_cast<size_t>(n)] = next;
    return 0;
}

// Styling ---------------------------------------------------------------------------------

void cSpiceLexerImpl::Lex(unsigned int startPos, int lengthDoc, int, IDocument* document)
{
    if (document == nullptr || lengthDoc <= 0)
        return;
    LexAccessor accessor(document);
    const char* text = document->BufferPointer();
    const int length = accessor.Length();
    const int end = std::min(static_cast<int>(startPos) + lengthDoc, length);
    int start = std::min(static_cast<int>(startPos), end);
    // Back to the start of a line of this lexer: after an LF (not between LF and the CR of
    // an LF CR pair), or the text's start. The line end's style is the state there.
    for (;;) {
        start = accessor.LineStart(accessor.GetLine(start));
        if (start <= 0) {
            start = 0;
            break;
        }
        if (text[start - 1] == '\n' && !(text[start] == '\r' && text[start + 1] != '\n'))
            break;
        --start;
    }
    if (end <= start)
        return;
    styler = &accessor;
    textPointer = text;
    startRange(start, end - start);
    currentStyle = start > 0 ? static_cast<unsigned char>(accessor.StyleAt(start - 1)) : 0;
    currentLine = accessor.GetLine(start);
    lexRange();
    saveFlushStyle();
    accessor.Flush();
    styler = nullptr;
    textPointer = nullptr;
}

int cSpiceLexerImpl::lineEndFrom(int position) const
{
    const char* text = textPointer;
    while (position < rangeEnd && !spiceIsLineEnd(text, position))
        ++position;
    return position;
}

int cSpiceLexerImpl::lexToLineEnd(int position, int style)
{
    saveSetNewStyle(position, style);
    const int lineEnd = lineEndFrom(position);
    saveSetNewStyle(lineEnd, spiceLexer::style_default);
    return lineEnd;
}

int cSpiceLexerImpl::lexGroup(int position, bool withSquareBrackets)
{
    const char* text = textPointer;
    saveSetNewStyle(position, spiceLexer::style_value);
    std::string open(1, text[position]);
    int i = position + 1;
    while (i < rangeEnd && !open.empty() && !spiceIsLineEnd(text, i)) {
        const char c = text[i];
        const char top = open.back();
        if ((c == '\'' && top == '\'') || (c == '"' && top == '"') || (c == ')' && top == '(') ||
            (c == '}' && top == '{') || (withSquareBrackets && c == ']' && top == '['))
            open.pop_back();
        else if (c == '"' || c == '\'' || c == '(' || c == '{' || (withSquareBrackets && c == '['))
            open.push_back(c);
        ++i;
    }
    // A group the line or the range ends is no group.
    if (!open.empty())
        saveCorrectCurrentStyle(spiceLexer::style_default);
    saveSetNewStyle(i, spiceLexer::style_default);
    return i;
}

void cSpiceLexerImpl::lexRange()
{
    const char* text = textPointer;
    const int end = rangeEnd;
    // A line start counts as after a blank, so that restarting at any line gives what a
    // run from the text's start gives.
    bool atLineStart = true;
    bool afterBlank = true;
    bool afterEquals = false;
    int i = rangeStart;
    while (i < end) {
        const char c = text[i];
        if (spiceIsLineEnd(text, i)) {
            i += c == '\r' ? 2 : 1;
            if (i < end && text[i] == '\r' && text[i + 1] != '\n')
                ++i;
            ++currentLine;
            atLineStart = true;
            afterBlank = true;
            afterEquals = false;
            continue;
        }
        if (spiceIsBlank(c)) {
            ++i;
            afterBlank = true;
            continue;
        }
        if (currentStyle == spiceLexer::style_block_comment) {
            // Only a "#" as a line's first text is read; "#end" closes the block after its line.
            if (atLineStart && c == '#') {
                if (end - i < 5) {
                    i = end;
                    break;
                }
                if (spiceBeginsWithEnd(text, i, i + 4)) {
                    i = lexToLineEnd(i, spiceLexer::style_block_comment);
                    atLineStart = afterBlank = afterEquals = false;
                    continue;
                }
            }
            i = lineEndFrom(i);
            atLineStart = false;
            continue;
        }
        if (atLineStart) {
            const bool commandComment =
                ((dialect == spiceLexer::dialect_cdl || dialect == spiceLexer::dialect_calibre) &&
                 c == '*' && text[i + 1] == '.') ||
                (dialect == spiceLexer::dialect_dspf && c == '*' && text[i + 1] == '|');
            if (commandComment) {
                saveSetNewStyle(i, spiceLexer::style_command);
                int j = i;
                while (j < end && !spiceIsBlank(text[j]) && !spiceIsLineEnd(text, j))
                    ++j;
                saveSetNewStyle(j, spiceLexer::style_default);
                i = j;
                atLineStart = afterBlank = afterEquals = false;
                continue;
            }
            if (c == '*' || c == '$' || c == ';') {
                i = lexToLineEnd(i, spiceLexer::style_comment);
                atLineStart = afterBlank = afterEquals = false;
                continue;
            }
        }
        if (afterBlank && (c == ';' || (c == '$' && (text[i + 1] == ' ' || text[i + 1] == '$')) ||
                           (c == '#' && text[i + 1] == ' ') ||
                           (c == '!' && dialect == spiceLexer::dialect_eldo))) {
            i = lexToLineEnd(i, spiceLexer::style_comment);
            atLineStart = afterBlank = afterEquals = false;
            continue;
        }
        if (atLineStart && c == '+') {
            ++i;
            atLineStart = afterBlank = afterEquals = false;
            continue;
        }
        if (atLineStart && c == '.') {
            saveSetNewStyle(i, spiceLexer::style_command);
            int j = i;
            while (j < end && !spiceIsBlank(text[j]) && !spiceIsLineEnd(text, j))
                ++j;
            saveSetNewStyle(j, spiceIsRestOfLineCommand(text, i, j) ? spiceLexer::style_element_rest
                                                                    : spiceLexer::style_default);
            i = j;
            atLineStart = afterBlank = afterEquals = false;
            continue;
        }
        if (c == '"' || c == '\'' || c == '(' || c == '{') {
            i = lexGroup(i, false);
            atLineStart = afterBlank = afterEquals = false;
            continue;
        }
        if (afterEquals) {
            saveSetNewStyle(i, spiceLexer::style_value);
            int j = i;
            while (j < end && !spiceIsBlank(text[j]) && !spiceIsLineEnd(text, j) &&
                   !spiceOpensValueGroup(text[j]))
                ++j;
            if (j < end && spiceOpensValueGroup(text[j]))
                j = lexGroup(j, true);
            else
                saveSetNewStyle(j, spiceLexer::style_default);
            i = j;
            atLineStart = afterBlank = afterEquals = false;
            continue;
        }
        // A word: element lines keep their style 15 across words.
        if (currentStyle != spiceLexer::style_element_rest)
            saveSetNewStyle(i, spiceLexer::style_default);
        int j = i;
        while (j < end) {
            const char w = text[j];
            if (spiceIsBlank(w) || spiceIsLineEnd(text, j) || w == '(' || w == ')' || w == '{' ||
                w == '}' || (!atLineStart && w == '='))
                break;
            ++j;
        }
        if (j == i) {
            if (c == '=')
                afterEquals = true;
            ++i;
            atLineStart = afterBlank = false;
            continue;
        }
        if (j < end && text[j] == '=') {
            afterEquals = true;
            i = j + 1;
            atLineStart = afterBlank = false;
            continue;
        }
        if (spiceIsKeyword(text, i, j)) {
            saveSetNewStyle(i, spiceLexer::style_keyword);
            saveSetNewStyle(j, spiceLexer::style_default);
        } else if (atLineStart) {
            if (spiceWordIs(text, i, j, "#com")) {
                saveSetNewStyle(i, spiceLexer::style_block_comment);
            } else if (c == '#') {
                j = lexToLineEnd(i, spiceLexer::style_comment);
            } else {
                saveSetNewStyle(i, spiceLexer::style_element);
                saveSetNewStyle(j, spiceLexer::style_element_rest);
            }
        }
        i = j;
        atLineStart = afterBlank = false;
    }
    textPosition = i;
}

// Folding ---------------------------------------------------------------------------------

void cSpiceLexerImpl::Fold(unsigned int startPos, int lengthDoc, int, IDocument* document)
{
    if (document == nullptr || lengthDoc <= 0)
        return;
    LexAccessor accessor(document);
    const char* text = document->BufferPointer();
    const int length = accessor.Length();
    const int askedEnd = std::min(static_cast<int>(startPos) + lengthDoc, length);
    int line = accessor.GetLine(static_cast<int>(startPos));
    // Lines before the restart are not folded again, but their levels depend on the lines
    // they look ahead at: a comment line on the next line that is not blank, a model line
    // and a blank line in a model description on the next two. So two lines that are not
    // blank lie between the restart and the first line that may have changed.
    for (int notBlank = 0; line > 0 && notBlank < 2;) {
        --line;
        const cSpiceFoldLine before = spiceFoldLineAt(text, accessor.LineStart(line), length);
        if (spiceFirstNonBlank(text, before) < before.end)
            ++notBlank;
    }
    // Back to a line at the outermost level, where no fold or run is open: a plain line
    // or the head of a fold (a netlist of subcircuits has only heads there; waiting for
    // a plain line refolded the text from its start at every edit). Whatever such a line
    // closes (a run, or a block comment on its "#end" line) it closes the same way when
    // folded from the outermost level.
    while (line != 0 && (accessor.LevelAt(line) & ~spiceLexer::fold_level_header_flag) !=
                            spiceLexer::fold_level_base)
        --line;
    styler = &accessor;
    currentLine = line;
    int position = accessor.LineStart(line);
    int end = askedEnd;
    int level = spiceLexer::fold_level_base;
    bool inCommentRun = false;
    bool inModelRun = false;
    // Never inside a block comment at that level (its lines lie one level deeper). The style
    // before the line cannot tell: styling sees block comments the folder does not (a lone
    // CR ends no line there, "#com{" opens one) and ends some later.
    bool inBlockComment = false;
    bool afterLineEnd = position > 0;
    const auto closeModelRun = [&] {
        if (inModelRun) {
            --level;
            inModelRun = false;
        }
    };
    // The first text of the next line that is not empty (from position on, before limit);
    // 0 when there is none. Blank lines are skipped.
    const auto nextLineStart = [&](int from, int limit, int& at) {
        while (from < limit) {
            const cSpiceFoldLine next = spiceFoldLineAt(text, from, length);
            const int first = spiceFirstNonBlank(text, next);
            if (first < next.end) {
                at = next.next;
                return text[first];
            }
            from = next.next;
        }
        at = limit;
        return '\0';
    };
    for (;;) {
        if (position >= end) {
            // A run of comment or model lines still open: one more line at a time.
            if ((inCommentRun || inModelRun) && position < length)
                end = spiceFoldLineAt(text, position, length).next;
            else
                break;
        }
        const cSpiceFoldLine current = spiceFoldLineAt(text, position, length);
        const int first = spiceFirstNonBlank(text, current);
        bool header = false;
        bool endsAfter = false;
        if (first >= current.end) {
            // An empty line in a model description: the run ends unless a "+" line follows
            // (after empty lines and at most one comment line).
            if (inModelRun && afterLineEnd) {
                int after = current.next;
                char next = nextLineStart(after, length, after);
                if (next == '*')
                    next = nextLineStart(after, length, after);
                if (next != '+')
                    closeModelRun();
            }
        } else {
            const char c = text[first];
            if (c == '*' || (c == '!' && dialect == spiceLexer::dialect_eldo)) {
                if (position >= askedEnd)
                    break;
                if (c == '*' && flagFoldCommentLines && !inCommentRun && !inBlockComment) {
                    int after = current.next;
                    if (nextLineStart(after, end, after) == '*') {
                        header = true;
                        inCommentRun = true;
                    }
                }
            } else if (c == '.' || c == '#') {
                const int wordEnd = spiceFoldWordEnd(text, first, current.end);
                bool recognised = false;
                if (!inBlockComment) {
                    recognised = true;
                    if (spiceWordIs(text, first, wordEnd, ".subckt")) {
                        closeModelRun();
                        int next = wordEnd;
                        while (next < current.end && spiceIsBlank(text[next]))
                            ++next;
                        header = !spiceWordIs(text, next, spiceFoldWordEnd(text, next, current.end),
                                              "lib");
                    } else if (spiceWordIs(text, first, wordEnd, ".macro") ||
                               spiceWordIs(text, first, wordEnd, ".mac")) {
                        closeModelRun();
                        header = true;
                    } else if (spiceWordIs(text, first, wordEnd, ".ends") ||
                               spiceWordIs(text, first, wordEnd, ".eom")) {
                        endsAfter = true;
                        closeModelRun();
                    } else if (spiceWordIs(text, first, wordEnd, ".model")) {
                        closeModelRun();
                        if (flagFoldModelDescriptions) {
                            // Two "+" lines at least (empty lines skipped) make a description.
                            int plusLines = 0;
                            int from = current.next;
                            while (plusLines < 2 && from < length) {
                                const cSpiceFoldLine next = spiceFoldLineAt(text, from, length);
                                const int nextFirst = spiceFirstNonBlank(text, next);
                                from = next.next;
                                if (nextFirst >= next.end)
                                    continue;
                                if (text[nextFirst] != '+')
                                    break;
                                ++plusLines;
                            }
                            if (plusLines >= 2) {
                                header = true;
                                inModelRun = true;
                            }
                        }
                    } else if (spiceWordIs(text, first, wordEnd, "#com")) {
                        header = true;
                        inBlockComment = true;
                    } else {
                        recognised = false;
                    }
                }
                if (!recognised) {
                    if (spiceBeginsWithEnd(text, first, wordEnd)) {
                        --level;
                        inBlockComment = false;
                    }
                    closeModelRun();
                }
                if (inCommentRun) {
                    --level;
                    inCommentRun = false;
                }
            } else if (c == '+') {
                if (inCommentRun) {
                    --level;
                    inCommentRun = false;
                }
            } else {
                if (inCommentRun) {
                    --level;
                    inCommentRun = false;
                }
                closeModelRun();
            }
        }
        level = std::max(level, spiceLexer::fold_level_base);
        if (header) {
            accessor.SetLevel(currentLine, level | spiceLexer::fold_level_header_flag);
            ++level;
        } else {
            accessor.SetLevel(currentLine, level);
        }
        if (endsAfter)
            --level;
        afterLineEnd = current.next > current.end;
        position = current.next;
        ++currentLine;
        if (current.next == current.end)
            break;  // the text's end
    }
    styler = nullptr;
}

}  // namespace qv3
