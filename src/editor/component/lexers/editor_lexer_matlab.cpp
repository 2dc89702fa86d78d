// The Matlab lexer.
#include "editor/component/lexers/editor_lexer_matlab.h"

namespace qv3::editorLexers
{

namespace
{

namespace ms = editorLexerMatlab;

bool matlabIsOperator(char c)
{
    switch (c) {
    case '+':
    case '-':
    case '*':
    case '/':
    case '\\':
    case '^':
    case '=':
    case '<':
    case '>':
    case '~':
    case '&':
    case '|':
    case '(':
    case ')':
    case '[':
    case ']':
    case '{':
    case '}':
    case ',':
    case ';':
    case ':':
    case '.':
    case '@':
    case '\'':
    case '!':
        return true;
    default:
        return false;
    }
}

// What a word does to folding (a role of the merged word table): blocks closed by "end".
enum matlabRole : uint32_t
{
    matlab_role_none,
    matlab_role_open,
    matlab_role_close,
};

constexpr std::pair<std::string_view, matlabRole> matlabRoles[] = {
    {"if", matlab_role_open},
    {"for", matlab_role_open},
    {"parfor", matlab_role_open},
    {"while", matlab_role_open},
    {"switch", matlab_role_open},
    {"try", matlab_role_open},
    {"function", matlab_role_open},
    {"classdef", matlab_role_open},
    {"methods", matlab_role_open},
    {"properties", matlab_role_open},
    {"events", matlab_role_open},
    {"enumeration", matlab_role_open},
    {"spmd", matlab_role_open},
    {"unwind_protect", matlab_role_open},
    {"end", matlab_role_close},
    {"endfunction", matlab_role_close},
    {"endif", matlab_role_close},
    {"endfor", matlab_role_close},
    {"endwhile", matlab_role_close},
    {"endswitch", matlab_role_close},
    {"end_try_catch", matlab_role_close},
    {"end_unwind_protect", matlab_role_close},
    {"endparfor", matlab_role_close},
};

// The line alone holds "%{" or "%}" (blanks around).
bool matlabBlockMark(const char* text, int lineStart, int lineEnd, char which)
{
    int p = lineStart;
    while (p < lineEnd && isBlank(text[p]))
        ++p;
    if (p + 2 > lineEnd || text[p] != '%' || text[p + 1] != which)
        return false;
    p += 2;
    while (p < lineEnd && isBlank(text[p]))
        ++p;
    return p == lineEnd;
}

class cMatlabScanner
{
public:
    cMatlabScanner(const char* source, int size, IDocument* target, LexAccessor& accessor,
                   const cEditorMergedWords& list)
        : text(source), length(size), document(target), styler(accessor), words(list)
    {}
    bool folding = false;
    bool compact = true;

    void run(int start, int end)
    {
        int line = document->LineFromPosition(start);
        const int before = line > 0 ? document->GetLineState(line - 1) : 0;
        int carried = lineStateLexer(before);
        level = lineStateLevel(before);
        cEditorStyleRuns runs(styler, start, ms::style_default);
        int position = start;
        do {
            const int lineEnd = lineEndAt(text, position, length);
            const int levelStart = level;
            carried = lexLine(runs, position, lineEnd, carried);
            if (folding)
                document->SetLevel(line, foldLevelOf(levelStart, level, compact && !visible));
            document->SetLineState(line, packLineState(carried, level));
            ++line;
            position = nextLineStart(text, lineEnd, length);
        } while (position < end);
        runs.finish(position);
    }

private:
    // The carried state: the depth of nested block comments (low byte) and of brackets.
    int lexLine(cEditorStyleRuns& runs, int lineStart, int lineEnd, int carried)
    {
        int commentDepth = carried & 0xFF;
        brackets = carried >> 8;
        visible = false;
        if (matlabBlockMark(text, lineStart, lineEnd, '{')) {
            ++commentDepth;
            visible = true;
            runs.change(lineStart, ms::style_comment);
            return commentDepth | (brackets << 8);
        }
        if (commentDepth > 0) {
            if (matlabBlockMark(text, lineStart, lineEnd, '}'))
                --commentDepth;
            visible = true;
            runs.change(lineStart, ms::style_comment);
            return commentDepth | (brackets << 8);
        }
        runs.change(lineStart, ms::style_default);
        bool statementStart = true;
        int p = lineStart;
        while (p < lineEnd) {
            const char c = text[p];
            if (isBlank(c)) {
                runs.change(p, ms::style_default);
                ++p;
                continue;
            }
            const bool first = !visible;
            visible = true;
            const char previous = p > lineStart ? text[p - 1] : ' ';
            if (c == '%' ||
                (c == '.' && p + 2 < lineEnd + 0 && text[p + 1] == '.' && text[p + 2] == '.')) {
                // A comment, or a continuation whose rest of line is one.
                runs.change(p, c == '%' ? ms::style_comment : ms::style_operator);
                if (c == '.')
                    runs.change(p + 3, ms::style_comment);
                p = lineEnd;
                break;
            }
            if (c == '!' && first) {
                runs.change(p, ms::style_command);
                p = lineEnd;
                break;
            }
            if (c == '\'' && !(isWordChar(previous) || previous == ')' || previous == ']' ||
                               previous == '}' || previous == '.' || previous == '\'')) {
                p = string(runs, p, lineEnd, '\'', ms::style_string);
                statementStart = false;
            } else if (c == '"') {
                p = string(runs, p, lineEnd, '"', ms::style_double_quote_string);
                statementStart = false;
            } else if (isDigit(c) || (c == '.' && p + 1 < lineEnd && isDigit(text[p + 1]))) {
                int e = p + 1;
                while (e < lineEnd &&
                       (isWordChar(text[e]) || text[e] == '.' ||
                        ((text[e] == '+' || text[e] == '-') &&
                         (text[e - 1] == 'e' || text[e - 1] == 'E') &&
                         !(text[p] == '0' && (text[p + 1] == 'x' || text[p + 1] == 'X')))))
                    ++e;
                // "1..." and "1.'" keep the dots for what follows.
                while (e > p + 1 && text[e - 1] == '.' && e < lineEnd &&
                       (text[e] == '.' || text[e] == '\'' || text[e] == '*' || text[e] == '/' ||
                        text[e] == '^'))
                    --e;
                runs.change(p, ms::style_number);
                runs.change(e, ms::style_default);
                p = e;
                statementStart = false;
            } else if (isWordStart(c)) {
                int e = p + 1;
                while (e < lineEnd && isWordChar(text[e]))
                    ++e;
                const uint32_t found = words.find(text + p, static_cast<size_t>(e - p));
                const bool keyword = cEditorMergedWords::list(found) == 0 && previous != '.';
                runs.change(p, keyword ? ms::style_keyword : ms::style_identifier);
                runs.change(e, ms::style_default);
                if (brackets == 0 && previous != '.') {
                    const uint32_t role = cEditorMergedWords::role(found);
                    if (statementStart && role == matlab_role_open)
                        ++level;
                    else if (role == matlab_role_close)
                        --level;
                }
                statementStart = false;
                p = e;
            } else if (matlabIsOperator(c)) {
                runs.change(p, ms::style_operator);
                if (c == '(' || c == '[' || c == '{')
                    ++brackets;
                else if ((c == ')' || c == ']' || c == '}') && brackets > 0)
                    --brackets;
                statementStart = brackets == 0 && (c == ';' || c == ',');
                ++p;
                runs.change(p, ms::style_default);
            } else {
                runs.change(p, ms::style_default);
                ++p;
            }
        }
        if (runs.current() != ms::style_comment && runs.current() != ms::style_command)
            runs.change(lineEnd, ms::style_default);
        return std::min(brackets, 1000) << 8;
    }

    // A quoted string; a doubled quote stands for one. It ends at the line end at the latest.
    int string(cEditorStyleRuns& runs, int p, int lineEnd, char quote, int style)
    {
        runs.change(p, style);
        ++p;
        while (p < lineEnd) {
            if (text[p] == quote) {
                if (p + 1 < lineEnd && text[p + 1] == quote) {
                    p += 2;
                    continue;
                }
                runs.change(p + 1, ms::style_default);
                return p + 1;
            }
            if (quote == '"' && text[p] == '\\' && p + 1 < lineEnd) {
                p += 2;
                continue;
            }
            ++p;
        }
        return lineEnd;
    }

    const char* text;
    int length;
    IDocument* document;
    LexAccessor& styler;
    const cEditorMergedWords& words;
    int level = 0;
    int brackets = 0;
    bool visible = false;
};

}  // namespace

}  // namespace qv3::editorLexers

namespace qv3
{

cEditorLexerMatlab::cEditorLexerMatlab()
    : cEditorLexerBase("fold=0\nfold.compact=1", "Keywords", false)
{}

void cEditorLexerMatlab::Lex(unsigned int startPos, int lengthDoc, int, IDocument* document)
{
    const editorLexers::cEditorLexerText text(document);
    const auto start = static_cast<int>(startPos);
    if (start >= text.length())
        return;
    const int end = std::min(start + std::max(lengthDoc, 0), text.length());
    LexAccessor styler(document);
    const editorLexers::cEditorMergedWords& words =
        mergedKeywords(1, false, editorLexers::matlabRoles);
    editorLexers::cMatlabScanner scanner(text.data(), text.length(), document, styler, words);
    scanner.folding = flag("fold");
    scanner.compact = flag("fold.compact");
    scanner.run(start, end);
}

}  // namespace qv3
