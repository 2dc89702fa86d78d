// The C, C++ and Java lexer.
#include "editor/component/lexers/editor_lexer_cpp.h"

namespace qv3::editorLexers
{

namespace
{

namespace cs = editorLexerCpp;

// What goes on at the next line start; the rest of a line's state is its fold level.
constexpr int cppInPreprocessor = 0x100;

bool cppIsOperator(char c)
{
    switch (c) {
    case '%':
    case '^':
    case '&':
    case '*':
    case '(':
    case ')':
    case '-':
    case '+':
    case '=':
    case '|':
    case '{':
    case '}':
    case '[':
    case ']':
    case ':':
    case ';':
    case '<':
    case '>':
    case ',':
    case '/':
    case '?':
    case '!':
    case '.':
    case '~':
        return true;
    default:
        return false;
    }
}

bool cppKeepsLineEnd(int style)
{
    switch (style) {
    case cs::style_comment:
    case cs::style_comment_doc:
    case cs::style_comment_line:
    case cs::style_comment_line_doc:
    case cs::style_string:
    case cs::style_character:
    case cs::style_string_eol:
    case cs::style_string_raw:
    case cs::style_preprocessor:
        return true;
    default:
        return false;
    }
}

// One call: scans whole lines from a line start.
class cCppScanner
{
public:
    cCppScanner(const char* source, int size, IDocument* target, LexAccessor& accessor,
                const cEditorKeywords* const* lists)
        : text(source), length(size), document(target), styler(accessor), words(lists)
    {}

    bool folding = false;
    bool foldComment = false;
    bool foldPreprocessor = false;
    bool foldCompact = true;
    bool foldAtElse = false;

    void run(int start, int end)
    {
        int line = document->LineFromPosition(start);
        const int before = line > 0 ? document->GetLineState(line - 1) : 0;
        int carried = lineStateLexer(before);
        level = lineStateLevel(before);
        cEditorStyleRuns runs(styler, start, cs::style_default);
        int position = start;
        do {
            const int lineEnd = lineEndAt(text, position, length);
            const int next = nextLineStart(text, lineEnd, length);
            carried = lexLine(runs, position, lineEnd, carried);
            if (folding)
                document->SetLevel(line, foldLevelOf(foldAtElse ? levelMin : levelStart, level,
                                                     foldCompact && !visible));
            document->SetLineState(line, packLineState(carried, level));
            ++line;
            position = next;
        } while (position < end);
        runs.finish(position);
    }

private:
    // Styles the line from lineStart to its line end; returns what the next line carries on.
    int lexLine(cEditorStyleRuns& runs, int lineStart, int lineEnd, int carried)
    {
        levelStart = level;
        levelMin = level;
        visible = false;
        preprocessor = (carried & cppInPreprocessor) != 0;
        openState = carried & 0xFF;
        runs.change(lineStart, openState != 0 ? openState
                               : preprocessor ? cs::style_preprocessor
                                              : cs::style_default);
        int p = lineStart;
        switch (openState) {
        case cs::style_string_raw:
            p = rawStringBody(runs, p, lineEnd);
            break;
        case cs::style_comment:
        case cs::style_comment_doc:
            p = blockComment(runs, p, lineEnd, openState);
            break;
        case cs::style_string:
        case cs::style_character:
            p = quoted(runs, p, lineEnd, openState);
            break;
        case cs::style_comment_line:
        case cs::style_comment_line_doc:
            p = lineEnd;
            break;
        default:
            break;
        }
        while (p < lineEnd) {
            const char c = text[p];
            if (isBlank(c)) {
                ++p;
                continue;
            }
            const bool first = !visible;
            visible = true;
            const char n = p + 1 < lineEnd ? text[p + 1] : '\0';
            const char third = p + 2 < lineEnd ? text[p + 2] : '\0';
            const char fourth = p + 3 < lineEnd ? text[p + 3] : '\0';
            if (c == '/' && n == '/') {
                const bool doc = (third == '/' && fourth != '/') || third == '!';
                openState = doc ? cs::style_comment_line_doc : cs::style_comment_line;
                runs.change(p, openState);
                p = lineEnd;
            } else if (c == '/' && n == '*') {
                const bool doc = (third == '*' && fourth != '*' && fourth != '/') || third == '!';
                const int style = doc ? cs::style_comment_doc : cs::style_comment;
                runs.change(p, style);
                if (foldComment)
                    open();
                p = blockComment(runs, p + 2, lineEnd, style);
            } else if (c == '#' && first && !preprocessor) {
                preprocessor = true;
                runs.change(p, cs::style_preprocessor);
                p = directive(p + 1, lineEnd);
            } else if (preprocessor) {
                // Strings and words of a directive keep its style; comments do not.
                runs.change(p, cs::style_preprocessor);
                p = c == '"' || c == '\'' ? skipQuoted(p + 1, lineEnd, c) : p + 1;
            } else if (isDigit(c) || (c == '.' && isDigit(n))) {
                runs.change(p, cs::style_number);
                p = number(p, lineEnd);
                runs.change(p, cs::style_default);
            } else if (isWordStart(c)) {
                p = word(runs, p, lineEnd);
            } else if (c == '"' || c == '\'') {
                const int style = c == '"' ? cs::style_string : cs::style_character;
                runs.change(p, style);
                p = quoted(runs, p + 1, lineEnd, style);
            } else if (cppIsOperator(c)) {
                runs.change(p, cs::style_operator);
                if (c == '{')
                    open();
                else if (c == '}')
                    close();
                ++p;
                runs.change(p, cs::style_default);
            } else {
                runs.change(p, cs::style_default);
                ++p;
            }
        }
        const bool continued = lineEnd > lineStart && text[lineEnd - 1] == '\\';
        if (runs.current() == cs::style_comment_doc_keyword ||
            runs.current() == cs::style_comment_doc_keyword_error)
            runs.change(lineEnd, cs::style_comment_doc);
        if (!cppKeepsLineEnd(runs.current()))
            runs.change(lineEnd, cs::style_default);
        int carry = 0;
        switch (openState) {
        case cs::style_comment:
        case cs::style_comment_doc:
        case cs::style_string_raw:
            carry = openState;
            break;
        case cs::style_comment_line:
        case cs::style_comment_line_doc:
        case cs::style_string:
        case cs::style_character:
            carry = continued ? openState : 0;
            break;
        default:
            break;
        }
        if (preprocessor &&
            (continued || carry == cs::style_comment || carry == cs::style_comment_doc))
            carry |= cppInPreprocessor;
        return carry;
    }

    void open() { ++level; }
    void close()
    {
        --level;
        levelMin = std::min(levelMin, level);
    }
    int afterComment() const { return preprocessor ? cs::style_preprocessor : cs::style_default; }

    // A block comment's body from p; the keywords of documentation comments.
    int blockComment(cEditorStyleRuns& runs, int p, int lineEnd, int style)
    {
        openState = style;
        while (p < lineEnd) {
            const char c = text[p];
            if (c == '*' && p + 1 < lineEnd && text[p + 1] == '/') {
                runs.change(p, style);
                p += 2;
                if (foldComment)
                    close();
                runs.change(p, afterComment());
                openState = 0;
                return p;
            }
            if (style == cs::style_comment_doc && (c == '@' || c == '\\') && p + 1 < lineEnd &&
                isLetter(text[p + 1]) && (p == 0 || !isWordChar(text[p - 1]))) {
                int e = p + 1;
                while (e < lineEnd && isWordChar(text[e]))
                    ++e;
                const bool known = words[2]->contains(text + p + 1, static_cast<size_t>(e - p - 1));
                runs.change(p, known ? cs::style_comment_doc_keyword
                                     : cs::style_comment_doc_keyword_error);
                runs.change(e, style);
                p = e;
                continue;
            }
            ++p;
        }
        return p;
    }

    // A string or character body from p (after the opening quote). Without its closing quote
    // and without a backslash at the line end it is unterminated: marked so up to the line end.
    int quoted(cEditorStyleRuns& runs, int p, int lineEnd, int style)
    {
        const char quote = style == cs::style_string ? '"' : '\'';
        while (p < lineEnd) {
            const char c = text[p];
            if (c == '\\') {
                if (p + 1 >= lineEnd)
                    break;
                p += 2;
                continue;
            }
            if (c == quote) {
                runs.change(p + 1, cs::style_default);
                openState = 0;
                return p + 1;
            }
            ++p;
        }
        if (lineEnd > 0 && text[lineEnd - 1] == '\\') {
            openState = style;
        } else {
            runs.restyle(cs::style_string_eol);
            openState = 0;
        }
        return lineEnd;
    }

    int skipQuoted(int p, int lineEnd, char quote) const
    {
        while (p < lineEnd && text[p] != quote)
            p += text[p] == '\\' ? 2 : 1;
        return std::min(p + 1, lineEnd);
    }

    int number(int p, int lineEnd) const
    {
        const bool hex =
            text[p] == '0' && p + 1 < lineEnd && (text[p + 1] == 'x' || text[p + 1] == 'X');
        ++p;
        while (p < lineEnd) {
            const char c = text[p];
            if (isWordChar(c) || c == '.') {
                ++p;
            } else if (c == '\'' && p + 1 < lineEnd && isHexDigit(text[p + 1])) {
                p += 2;
            } else if ((c == '+' || c == '-') &&
                       (hex ? (text[p - 1] == 'p' || text[p - 1] == 'P')
                            : (text[p - 1] == 'e' || text[p - 1] == 'E'))) {
                ++p;
            } else {
                break;
            }
        }
        return p;
    }

    // An identifier, a keyword, or the prefix of a string or raw string.
    int word(cEditorStyleRuns& runs, int p, int lineEnd)
    {
        int e = p + 1;
        while (e < lineEnd && isWordChar(text[e]))
            ++e;
        const auto size = static_cast<size_t>(e - p);
        if (e < lineEnd && (text[e] == '"' || text[e] == '\'') && size <= 3) {
            const std::string_view prefix(text + p, size);
            if (text[e] == '"' && (prefix == "R" || prefix == "LR" || prefix == "uR" ||
                                   prefix == "UR" || prefix == "u8R")) {
                runs.change(p, cs::style_string_raw);
                return rawStringStart(runs, e + 1, lineEnd);
            }
            if (prefix == "L" || prefix == "u" || prefix == "U" || prefix == "u8") {
                const int style = text[e] == '"' ? cs::style_string : cs::style_character;
                runs.change(p, style);
                return quoted(runs, e + 1, lineEnd, style);
            }
        }
        int style = cs::style_identifier;
        if (words[0]->contains(text + p, size))
            style = cs::style_word;
        else if (words[1]->contains(text + p, size))
            style = cs::style_word2;
        else if (words[3]->contains(text + p, size))
            style = cs::style_global_class;
        runs.change(p, style);
        runs.change(e, cs::style_default);
        return e;
    }

    // R"delimiter( ... )delimiter": the delimiter is kept for the lines that follow.
    int rawStringStart(cEditorStyleRuns& runs, int p, int lineEnd)
    {
        int d = p;
        while (d < lineEnd && text[d] != '(' && d - p < 16)
            ++d;
        rawDelimiter.assign(text + p, static_cast<size_t>(d - p));
        return rawStringBody(runs, std::min(d + 1, lineEnd), lineEnd);
    }
    int rawStringBody(cEditorStyleRuns& runs, int p, int lineEnd)
    {
        openState = cs::style_string_raw;
        const auto size = static_cast<int>(rawDelimiter.size());
        for (; p < lineEnd; ++p) {
            if (text[p] == ')' && p + 1 + size < lineEnd && text[p + 1 + size] == '"' &&
                std::string_view(text + p + 1, rawDelimiter.size()) == rawDelimiter) {
                const int after = p + 2 + size;
                runs.change(after, cs::style_default);
                openState = 0;
                return after;
            }
        }
        return lineEnd;
    }

    // The directive's name: conditional blocks fold.
    int directive(int p, int lineEnd)
    {
        while (p < lineEnd && isBlank(text[p]))
            ++p;
        int e = p;
        while (e < lineEnd && isLetter(text[e]))
            ++e;
        if (foldPreprocessor) {
            const std::string_view name(text + p, static_cast<size_t>(e - p));
            if (name == "if" || name == "ifdef" || name == "ifndef" || name == "region") {
                open();
            } else if (name == "endif" || name == "endregion") {
                close();
            } else if (foldAtElse && (name == "else" || name == "elif")) {
                close();
                open();
            }
        }
        return e;
    }

    const char* text;
    int length;
    IDocument* document;
    LexAccessor& styler;
    const cEditorKeywords* const* words;
    int level = 0;
    int levelStart = 0;
    int levelMin = 0;
    bool visible = false;
    bool preprocessor = false;
    // The construct still open at the scanning position (0: none).
    int openState = 0;
    std::string rawDelimiter;
};

}  // namespace

}  // namespace qv3::editorLexers

namespace qv3
{

cEditorLexerCpp::cEditorLexerCpp()
    : cEditorLexerBase(
          "fold=0\nfold.comment=0\nfold.compact=1\nfold.preprocessor=0\nfold.at.else=0\n"
          "fold.html=0\nlexer.cpp.track.preprocessor=0",
          "Primary keywords and identifiers\nSecondary keywords and identifiers\n"
          "Documentation comment keywords\nGlobal classes and typedefs",
          false)
{}

void cEditorLexerCpp::Lex(unsigned int startPos, int lengthDoc, int, IDocument* document)
{
    const editorLexers::cEditorLexerText text(document);
    int start = static_cast<int>(startPos);
    const int end = std::min(start + std::max(lengthDoc, 0), text.length());
    if (start >= text.length())
        return;
    // A raw string's delimiter is on the line where it began: start there.
    const int line = document->LineFromPosition(start);
    if (line > 0 && (editorLexers::lineStateLexer(document->GetLineState(line - 1)) & 0xFF) ==
                        editorLexerCpp::style_string_raw) {
        const int rawStyles[] = {editorLexerCpp::style_string_raw};
        start = editorLexers::backUpOverStyles(document, start, rawStyles, 1);
    }
    LexAccessor styler(document);
    const editorLexers::cEditorKeywords* lists[] = {&keywords(0), &keywords(1), &keywords(2),
                                                    &keywords(3)};
    editorLexers::cCppScanner scanner(text.data(), text.length(), document, styler, lists);
    scanner.folding = flag("fold");
    scanner.foldComment = flag("fold.comment");
    scanner.foldPreprocessor = flag("fold.preprocessor");
    scanner.foldCompact = flag("fold.compact");
    scanner.foldAtElse = flag("fold.at.else");
    scanner.run(start, end);
}

}  // namespace qv3
