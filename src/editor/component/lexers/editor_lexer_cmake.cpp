// The CMake lexer.
#include "editor/component/lexers/editor_lexer_cmake.h"

namespace qv3::editorLexers
{

namespace
{

namespace ks = editorLexerCmake;

// Carried to the next line: inside a quoted argument, inside a bracket comment (with the
// number of '=' of its bracket above the low bits).
constexpr int cmakeInString = 1;
constexpr int cmakeInComment = 2;

bool cmakeWordIs(std::string_view word, std::string_view lower)
{
    if (word.size() != lower.size())
        return false;
    for (size_t i = 0; i < word.size(); ++i) {
        if (lowerAscii(word[i]) != lower[i])
            return false;
    }
    return true;
}

class cCmakeScanner
{
public:
    cCmakeScanner(const char* source, int size, IDocument* target, LexAccessor& accessor,
                  const cEditorKeywords* const* lists)
        : text(source), length(size), document(target), styler(accessor), words(lists)
    {}
    bool folding = false;
    bool foldAtElse = false;
    bool compact = true;

    void run(int start, int end)
    {
        int line = document->LineFromPosition(start);
        const int before = line > 0 ? document->GetLineState(line - 1) : 0;
        int carried = lineStateLexer(before);
        level = lineStateLevel(before);
        cEditorStyleRuns runs(styler, start, ks::style_default);
        int position = start;
        do {
            const int lineEnd = lineEndAt(text, position, length);
            levelMin = level;
            const int levelStart = level;
            carried = lexLine(runs, position, lineEnd, carried);
            if (folding)
                document->SetLevel(line, foldLevelOf(foldAtElse ? levelMin : levelStart, level,
                                                     compact && !visible));
            document->SetLineState(line, packLineState(carried, level));
            ++line;
            position = nextLineStart(text, lineEnd, length);
        } while (position < end);
        runs.finish(position);
    }

private:
    int lexLine(cEditorStyleRuns& runs, int lineStart, int lineEnd, int carried)
    {
        visible = false;
        bool inString = (carried & cmakeInString) != 0;
        bool inComment = (carried & cmakeInComment) != 0;
        int equals = carried >> 2;
        int p = lineStart;
        runs.change(p, inString    ? ks::style_string
                       : inComment ? ks::style_comment
                                   : ks::style_default);
        if (inComment) {
            visible = true;
            p = bracketEnd(runs, p, lineEnd, equals, inComment);
        } else if (inString) {
            visible = true;
            p = string(runs, p, lineEnd, inString);
        }
        while (p < lineEnd) {
            const char c = text[p];
            if (isBlank(c)) {
                runs.change(p, ks::style_default);
                ++p;
                continue;
            }
            visible = true;
            if (c == '#') {
                runs.change(p, ks::style_comment);
                const int open = bracketOpen(p + 1, lineEnd);
                if (open >= 0) {
                    equals = open;
                    p = bracketEnd(runs, p + 3 + equals, lineEnd, equals, inComment);
                } else {
                    p = lineEnd;
                }
            } else if (c == '"') {
                runs.change(p, ks::style_string);
                p = string(runs, p + 1, lineEnd, inString);
            } else if (c == '$' && p + 1 < lineEnd && text[p + 1] == '{') {
                p = variable(runs, p, lineEnd, ks::style_variable, ks::style_default);
            } else if (isWordStart(c) || isDigit(c) || c == '-' || c == '.') {
                int e = p + 1;
                while (e < lineEnd && (isWordChar(text[e]) || text[e] == '.' || text[e] == '-'))
                    ++e;
                runs.change(p, wordStyle(p, e, lineEnd));
                runs.change(e, ks::style_default);
                p = e;
            } else {
                runs.change(p, ks::style_default);
                ++p;
            }
        }
        if (runs.current() != ks::style_comment && !inString)
            runs.change(lineEnd, ks::style_default);
        return (inString ? cmakeInString : 0) | (inComment ? cmakeInComment | (equals << 2) : 0);
    }

    int wordStyle(int p, int e, int lineEnd)
    {
        const std::string_view word(text + p, static_cast<size_t>(e - p));
        bool numeric = true;
        for (const char c : word)
            numeric = numeric && (isDigit(c) || c == '.');
        if (numeric)
            return ks::style_number;
        int after = e;
        while (after < lineEnd && isBlank(text[after]))
            ++after;
        const bool command = after < lineEnd && text[after] == '(';
        if (!command)
            return words[1]->contains(word) ? ks::style_parameters : ks::style_default;
        if (cmakeWordIs(word, "while") || cmakeWordIs(word, "endwhile")) {
            level += word.size() == 5 ? 1 : -1;
            return ks::style_while;
        }
        if (cmakeWordIs(word, "foreach") || cmakeWordIs(word, "endforeach")) {
            level += word.size() == 7 ? 1 : -1;
            return ks::style_foreach;
        }
        if (cmakeWordIs(word, "if") || cmakeWordIs(word, "endif")) {
            level += word.size() == 2 ? 1 : -1;
            return ks::style_if;
        }
        if (cmakeWordIs(word, "else") || cmakeWordIs(word, "elseif")) {
            if (foldAtElse) {
                --level;
                levelMin = std::min(levelMin, level);
                ++level;
            }
            return ks::style_if;
        }
        if (cmakeWordIs(word, "macro") || cmakeWordIs(word, "endmacro")) {
            level += word.size() == 5 ? 1 : -1;
            return ks::style_macro;
        }
        if (cmakeWordIs(word, "function") || cmakeWordIs(word, "endfunction"))
            level += word.size() == 8 ? 1 : -1;
        if (words[0]->contains(word))
            return ks::style_commands;
        if (words[2]->contains(word))
            return ks::style_user_defined;
        return ks::style_default;
    }

    // "#[[" or "#[==[": the number of '='; -1 for a line comment.
    int bracketOpen(int p, int lineEnd) const
    {
        if (p >= lineEnd || text[p] != '[')
            return -1;
        int e = p + 1;
        while (e < lineEnd && text[e] == '=')
            ++e;
        return e < lineEnd && text[e] == '[' ? e - p - 1 : -1;
    }
    int bracketEnd(cEditorStyleRuns& runs, int p, int lineEnd, int equals, bool& inComment)
    {
        inComment = true;
        for (; p < lineEnd; ++p) {
            if (text[p] != ']')
                continue;
            int e = p + 1;
            while (e < lineEnd && text[e] == '=')
                ++e;
            if (e < lineEnd && text[e] == ']' && e - p - 1 == equals) {
                inComment = false;
                runs.change(e + 1, ks::style_default);
                return e + 1;
            }
        }
        return lineEnd;
    }

    int string(cEditorStyleRuns& runs, int p, int lineEnd, bool& inString)
    {
        inString = true;
        while (p < lineEnd) {
            const char c = text[p];
            if (c == '\\') {
                p += 2;
            } else if (c == '"') {
                inString = false;
                runs.change(p + 1, ks::style_default);
                return p + 1;
            } else if (c == '$' && p + 1 < lineEnd && text[p + 1] == '{') {
                p = variable(runs, p, lineEnd, ks::style_string_variable, ks::style_string);
            } else {
                ++p;
            }
        }
        return lineEnd;
    }

    // ${name}, nested ${a_${b}}.
    int variable(cEditorStyleRuns& runs, int p, int lineEnd, int style, int after)
    {
        runs.change(p, style);
        int nesting = 0;
        int e = p + 2;
        for (; e < lineEnd; ++e) {
            if (text[e] == '{')
                ++nesting;
            else if (text[e] == '}' && nesting-- == 0)
                break;
        }
        e = std::min(e + 1, lineEnd);
        runs.change(e, after);
        return e;
    }

    const char* text;
    int length;
    IDocument* document;
    LexAccessor& styler;
    const cEditorKeywords* const* words;
    int level = 0;
    int levelMin = 0;
    bool visible = false;
};

}  // namespace

}  // namespace qv3::editorLexers

namespace qv3
{

cEditorLexerCmake::cEditorLexerCmake()
    : cEditorLexerBase("fold=0\nfold.at.else=0\nfold.compact=1",
                       "Commands\nParameters\nUserDefined", true)
{}

void cEditorLexerCmake::Lex(unsigned int startPos, int lengthDoc, int, IDocument* document)
{
    const editorLexers::cEditorLexerText text(document);
    const auto start = static_cast<int>(startPos);
    if (start >= text.length())
        return;
    const int end = std::min(start + std::max(lengthDoc, 0), text.length());
    LexAccessor styler(document);
    const editorLexers::cEditorKeywords* lists[] = {&keywords(0), &keywords(1), &keywords(2)};
    editorLexers::cCmakeScanner scanner(text.data(), text.length(), document, styler, lists);
    scanner.folding = flag("fold");
    scanner.foldAtElse = flag("fold.at.else");
    scanner.compact = flag("fold.compact");
    scanner.run(start, end);
}

}  // namespace qv3
