// The VHDL lexer.
#include "editor/component/lexers/editor_lexer_vhdl.h"

namespace qv3::editorLexers
{

namespace
{

namespace hs = editorLexerVhdl;

// Carried to the next line: an open block comment, the line was a comment alone, a
// subprogram waits for its "is", the next word follows "end", a statement has begun, and the
// depth of parentheses above these bits.
constexpr int vhdlInComment = 1;
constexpr int vhdlCommentLine = 2;
constexpr int vhdlSubprogram = 4;
constexpr int vhdlAfterEnd = 8;
constexpr int vhdlInStatement = 16;
constexpr int vhdlAfterIf = 32;
constexpr int vhdlDepthShift = 6;

bool vhdlIsOperator(char c)
{
    switch (c) {
    case '&':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case '-':
    case '.':
    case '/':
    case ':':
    case ';':
    case '<':
    case '=':
    case '>':
    case '|':
    case '[':
    case ']':
    case '?':
    case '@':
        return true;
    default:
        return false;
    }
}

// What a word does to folding (a role of the merged word table).
enum vhdlRole : uint32_t
{
    vhdl_role_none,
    vhdl_role_end,
    vhdl_role_block,  // opens where it stands
    vhdl_role_unit,   // opens at a statement's start
    vhdl_role_if,
    vhdl_role_then,
    vhdl_role_else,
    vhdl_role_begin,
    vhdl_role_subprogram,
    vhdl_role_is,
};

constexpr std::pair<std::string_view, vhdlRole> vhdlRoles[] = {
    {"end", vhdl_role_end},
    {"process", vhdl_role_block},
    {"block", vhdl_role_block},
    {"generate", vhdl_role_block},
    {"loop", vhdl_role_block},
    {"case", vhdl_role_block},
    {"record", vhdl_role_block},
    {"units", vhdl_role_block},
    {"protected", vhdl_role_block},
    {"architecture", vhdl_role_unit},
    {"entity", vhdl_role_unit},
    {"package", vhdl_role_unit},
    {"component", vhdl_role_unit},
    {"configuration", vhdl_role_unit},
    {"if", vhdl_role_if},
    {"then", vhdl_role_then},
    {"elsif", vhdl_role_else},
    {"else", vhdl_role_else},
    {"begin", vhdl_role_begin},
    {"function", vhdl_role_subprogram},
    {"procedure", vhdl_role_subprogram},
    {"is", vhdl_role_is},
};

class cVhdlScanner
{
public:
    cVhdlScanner(const char* source, int size, IDocument* target, LexAccessor& accessor,
                 const cEditorMergedWords& table)
        : text(source), length(size), document(target), styler(accessor), words(table)
    {}
    bool folding = false;
    bool foldComment = false;
    bool compact = true;
    bool foldAtElse = false;
    bool foldAtBegin = false;
    bool foldAtParenthesis = false;

    void run(int start, int end)
    {
        int line = document->LineFromPosition(start);
        const int before = line > 0 ? document->GetLineState(line - 1) : 0;
        int carried = lineStateLexer(before);
        level = lineStateLevel(before);
        cEditorStyleRuns runs(styler, start, hs::style_default);
        int position = start;
        do {
            const int lineEnd = lineEndAt(text, position, length);
            const int next = nextLineStart(text, lineEnd, length);
            levelStart = level;
            levelMin = level;
            carried = lexLine(runs, position, lineEnd, next, carried);
            if (folding)
                document->SetLevel(line, foldLevelOf(levelMin, level, compact && !visible));
            document->SetLineState(line, packLineState(carried, level));
            ++line;
            position = next;
        } while (position < end);
        runs.finish(position);
    }

private:
    void open() { ++level; }
    void close() { --level; }
    // "else" and "begin": the line closes what came before and heads what follows (a closing
    // line stays inside its fold).
    void separate() { levelMin = std::min(levelMin, level - 1); }

    int lexLine(cEditorStyleRuns& runs, int lineStart, int lineEnd, int next, int carried)
    {
        visible = false;
        bool inComment = (carried & vhdlInComment) != 0;
        subprogram = (carried & vhdlSubprogram) != 0;
        afterEnd = (carried & vhdlAfterEnd) != 0;
        inStatement = (carried & vhdlInStatement) != 0;
        afterIf = (carried & vhdlAfterIf) != 0;
        depth = carried >> vhdlDepthShift;
        bool commentOnly = false;
        runs.change(lineStart, inComment ? hs::style_block_comment : hs::style_default);
        int p = lineStart;
        if (inComment) {
            visible = true;
            p = blockComment(runs, p, lineEnd, inComment);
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
            if (c == '-' && n == '-') {
                runs.change(p, p + 2 < lineEnd && text[p + 2] == '!' ? hs::style_comment_line_bang
                                                                     : hs::style_comment);
                commentOnly = first;
                p = lineEnd;
            } else if (c == '/' && n == '*') {
                runs.change(p, hs::style_block_comment);
                p = blockComment(runs, p + 2, lineEnd, inComment);
            } else if (c == '"') {
                p = string(runs, p, lineEnd);
                inStatement = true;
            } else if (c == '\'' && p + 2 < lineEnd && text[p + 2] == '\'' &&
                       !(p > lineStart && (isWordChar(text[p - 1]) || text[p - 1] == ')'))) {
                // A character literal.
                runs.change(p, hs::style_string);
                runs.change(p + 3, hs::style_default);
                p += 3;
                inStatement = true;
            } else if (isDigit(c)) {
                const int e = number(p, lineEnd);
                runs.change(p, hs::style_number);
                runs.change(e, hs::style_default);
                p = e;
                inStatement = true;
            } else if (c == '\\') {
                // An extended identifier.
                int e = p + 1;
                while (e < lineEnd && text[e] != '\\')
                    ++e;
                e = std::min(e + 1, lineEnd);
                runs.change(p, hs::style_identifier);
                runs.change(e, hs::style_default);
                p = e;
                inStatement = true;
            } else if (isWordStart(c)) {
                int e = p + 1;
                while (e < lineEnd && isWordChar(text[e]))
                    ++e;
                // Bit strings: X"0F", B"1010", O"17".
                if (e == p + 1 && e < lineEnd && text[e] == '"' &&
                    (lowerAscii(c) == 'x' || lowerAscii(c) == 'b' || lowerAscii(c) == 'o')) {
                    runs.change(p, hs::style_number);
                    int q = e + 1;
                    while (q < lineEnd && text[q] != '"')
                        ++q;
                    q = std::min(q + 1, lineEnd);
                    runs.change(q, hs::style_default);
                    p = q;
                    inStatement = true;
                    continue;
                }
                const auto size = static_cast<size_t>(e - p);
                static constexpr int styles[] = {hs::style_keyword,     hs::style_std_operator,
                                                 hs::style_attribute,   hs::style_std_function,
                                                 hs::style_std_package, hs::style_std_type,
                                                 hs::style_user_word};
                const uint32_t found = words.find(text + p, size);
                const int list = cEditorMergedWords::list(found);
                runs.change(p, list >= 0 ? styles[list] : hs::style_identifier);
                runs.change(e, hs::style_default);
                foldWord(static_cast<vhdlRole>(cEditorMergedWords::role(found)));
                p = e;
            } else if (vhdlIsOperator(c)) {
                runs.change(p, hs::style_operator);
                if (c == '(') {
                    ++depth;
                    if (foldAtParenthesis)
                        open();
                } else if (c == ')') {
                    depth = std::max(depth - 1, 0);
                    if (foldAtParenthesis)
                        close();
                } else if (c == ';' && depth == 0) {
                    subprogram = false;
                    inStatement = false;
                    afterIf = false;
                    afterEnd = false;
                } else if (c == ':' && n != '=') {
                    // After a label the statement begins anew.
                    inStatement = false;
                } else {
                    inStatement = true;
                }
                runs.change(p + 1, hs::style_default);
                ++p;
            } else {
                runs.change(p, hs::style_default);
                ++p;
            }
        }
        const int atEnd = runs.current();
        if (atEnd != hs::style_comment && atEnd != hs::style_comment_line_bang &&
            atEnd != hs::style_block_comment && atEnd != hs::style_string_eol)
            runs.change(lineEnd, hs::style_default);
        if (foldComment) {
            const bool previousComment = (carried & vhdlCommentLine) != 0;
            const bool nextComment = commentOnly && nextIsComment(next);
            if (commentOnly && !previousComment && nextComment)
                open();
            else if (commentOnly && previousComment && !nextComment)
                close();
        }
        return (inComment ? vhdlInComment : 0) | (commentOnly ? vhdlCommentLine : 0) |
               (subprogram ? vhdlSubprogram : 0) | (afterEnd ? vhdlAfterEnd : 0) |
               (inStatement ? vhdlInStatement : 0) | (afterIf ? vhdlAfterIf : 0) |
               (std::min(depth, 1000) << vhdlDepthShift);
    }

    bool nextIsComment(int p) const
    {
        while (p < length && isBlank(text[p]))
            ++p;
        return p + 1 < length && text[p] == '-' && text[p + 1] == '-';
    }

    // Blocks open at their keyword and close at "end"; the word after "end" opens nothing.
    void foldWord(vhdlRole role)
    {
        const bool statementStart = !inStatement;
        inStatement = true;
        if (depth > 0)
            return;
        if (afterEnd) {
            afterEnd = false;
            return;
        }
        switch (role) {
        case vhdl_role_end:
            close();
            afterEnd = true;
            break;
        case vhdl_role_block:
            open();
            break;
        case vhdl_role_unit:
            if (statementStart)
                open();
            break;
        case vhdl_role_if:
            if (statementStart)
                afterIf = true;
            break;
        case vhdl_role_then:
            if (afterIf) {
                afterIf = false;
                open();
            }
            break;
        case vhdl_role_else:
            if (foldAtElse && statementStart)
                separate();
            break;
        case vhdl_role_begin:
            if (foldAtBegin)
                separate();
            inStatement = false;
            break;
        case vhdl_role_subprogram:
            subprogram = true;
            break;
        case vhdl_role_is:
            if (subprogram) {
                subprogram = false;
                open();
            }
            break;
        case vhdl_role_none:
            break;
        }
    }

    int blockComment(cEditorStyleRuns& runs, int p, int lineEnd, bool& inComment)
    {
        inComment = true;
        for (; p + 1 < lineEnd; ++p) {
            if (text[p] == '*' && text[p + 1] == '/') {
                inComment = false;
                runs.change(p + 2, hs::style_default);
                return p + 2;
            }
        }
        return lineEnd;
    }

    // A doubled quote stands for one; a string ends on its line.
    int string(cEditorStyleRuns& runs, int p, int lineEnd)
    {
        runs.change(p, hs::style_string);
        for (++p; p < lineEnd; ++p) {
            if (text[p] == '"') {
                if (p + 1 < lineEnd && text[p + 1] == '"') {
                    ++p;
                    continue;
                }
                runs.change(p + 1, hs::style_default);
                return p + 1;
            }
        }
        runs.restyle(hs::style_string_eol);
        return lineEnd;
    }

    // 12, 1_000, 1.5E-3, 16#FF#, 2#1010_1010#E2.
    int number(int p, int lineEnd) const
    {
        int e = p;
        while (e < lineEnd && (isDigit(text[e]) || text[e] == '_'))
            ++e;
        if (e < lineEnd && text[e] == '#') {
            ++e;
            while (e < lineEnd && (isHexDigit(text[e]) || text[e] == '_' || text[e] == '.'))
                ++e;
            if (e < lineEnd && text[e] == '#')
                ++e;
        } else if (e + 1 < lineEnd && text[e] == '.' && isDigit(text[e + 1])) {
            ++e;
            while (e < lineEnd && (isDigit(text[e]) || text[e] == '_'))
                ++e;
        }
        if (e < lineEnd && (text[e] == 'e' || text[e] == 'E')) {
            int x = e + 1;
            if (x < lineEnd && (text[x] == '+' || text[x] == '-'))
                ++x;
            if (x < lineEnd && isDigit(text[x])) {
                e = x;
                while (e < lineEnd && (isDigit(text[e]) || text[e] == '_'))
                    ++e;
            }
        }
        return e;
    }

    const char* text;
    int length;
    IDocument* document;
    LexAccessor& styler;
    const cEditorMergedWords& words;
    int level = 0;
    int levelStart = 0;
    int levelMin = 0;
    int depth = 0;
    bool visible = false;
    bool subprogram = false;
    bool afterEnd = false;
    bool inStatement = false;
    bool afterIf = false;
};

}  // namespace

}  // namespace qv3::editorLexers

namespace qv3
{

cEditorLexerVhdl::cEditorLexerVhdl()
    : cEditorLexerBase("fold=0\nfold.comment=0\nfold.compact=1\nfold.at.else=0\n"
                       "fold.at.Begin=0\nfold.at.Parenthese=0",
                       "Keywords\nOperators\nAttributes\nStandard Functions\nStandard Packages\n"
                       "Standard Types\nUser Words",
                       true)
{}

void cEditorLexerVhdl::Lex(unsigned int startPos, int lengthDoc, int, IDocument* document)
{
    const editorLexers::cEditorLexerText text(document);
    const auto start = static_cast<int>(startPos);
    if (start >= text.length())
        return;
    const int end = std::min(start + std::max(lengthDoc, 0), text.length());
    LexAccessor styler(document);
    const editorLexers::cEditorMergedWords& words =
        mergedKeywords(7, true, editorLexers::vhdlRoles);
    editorLexers::cVhdlScanner scanner(text.data(), text.length(), document, styler, words);
    scanner.folding = flag("fold");
    scanner.foldComment = flag("fold.comment");
    scanner.compact = flag("fold.compact");
    scanner.foldAtElse = flag("fold.at.else");
    scanner.foldAtBegin = flag("fold.at.Begin");
    scanner.foldAtParenthesis = flag("fold.at.Parenthese");
    scanner.run(start, end);
}

}  // namespace qv3
