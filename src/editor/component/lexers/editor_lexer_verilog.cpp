// The Verilog lexer.
#include "editor/component/lexers/editor_lexer_verilog.h"

namespace qv3::editorLexers
{

namespace
{

namespace vs = editorLexerVerilog;

constexpr int verilogInComment = 1;

bool verilogIsOperator(char c)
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
    case '@':
    case '#':
        return true;
    default:
        return false;
    }
}

// What a word does to folding (a role of the merged word table).
enum verilogRole : uint32_t
{
    verilog_role_none,
    verilog_role_open,
    verilog_role_close,
    verilog_role_open_module,  // with "fold.verilog.flags" only
    verilog_role_close_module,
};

constexpr std::pair<std::string_view, verilogRole> verilogRoles[] = {
    {"begin", verilog_role_open},
    {"case", verilog_role_open},
    {"casex", verilog_role_open},
    {"casez", verilog_role_open},
    {"fork", verilog_role_open},
    {"function", verilog_role_open},
    {"task", verilog_role_open},
    {"generate", verilog_role_open},
    {"specify", verilog_role_open},
    {"table", verilog_role_open},
    {"config", verilog_role_open},
    {"end", verilog_role_close},
    {"endcase", verilog_role_close},
    {"join", verilog_role_close},
    {"join_any", verilog_role_close},
    {"join_none", verilog_role_close},
    {"endfunction", verilog_role_close},
    {"endtask", verilog_role_close},
    {"endgenerate", verilog_role_close},
    {"endspecify", verilog_role_close},
    {"endtable", verilog_role_close},
    {"endconfig", verilog_role_close},
    {"module", verilog_role_open_module},
    {"macromodule", verilog_role_open_module},
    {"primitive", verilog_role_open_module},
    {"endmodule", verilog_role_close_module},
    {"endprimitive", verilog_role_close_module},
};

// +1 for a word that opens a block, -1 for one that closes it, 0 otherwise.
int verilogBlockDelta(uint32_t role, bool modules)
{
    switch (role) {
    case verilog_role_open:
        return 1;
    case verilog_role_close:
        return -1;
    case verilog_role_open_module:
        return modules ? 1 : 0;
    case verilog_role_close_module:
        return modules ? -1 : 0;
    default:
        return 0;
    }
}

class cVerilogScanner
{
public:
    cVerilogScanner(const char* source, int size, IDocument* target, LexAccessor& accessor,
                    const cEditorMergedWords& lists)
        : text(source), length(size), document(target), styler(accessor), words(lists)
    {}
    bool folding = false;
    bool foldModules = false;
    bool foldComment = false;
    bool foldPreprocessor = false;
    bool compact = true;

    void run(int start, int end)
    {
        int line = document->LineFromPosition(start);
        const int before = line > 0 ? document->GetLineState(line - 1) : 0;
        int carried = lineStateLexer(before);
        level = lineStateLevel(before);
        cEditorStyleRuns runs(styler, start, vs::style_default);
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
    int lexLine(cEditorStyleRuns& runs, int lineStart, int lineEnd, int carried)
    {
        visible = false;
        bool inComment = (carried & verilogInComment) != 0;
        runs.change(lineStart, inComment ? vs::style_comment : vs::style_default);
        int p = lineStart;
        if (inComment) {
            p = blockComment(runs, p, lineEnd, inComment);
            visible = true;
        }
        while (p < lineEnd) {
            const char c = text[p];
            if (isBlank(c)) {
                ++p;
                continue;
            }
            visible = true;
            const char n = p + 1 < lineEnd ? text[p + 1] : '\0';
            if (c == '/' && n == '/') {
                runs.change(p, p + 2 < lineEnd && text[p + 2] == '!' ? vs::style_comment_line_bang
                                                                     : vs::style_comment_line);
                p = lineEnd;
            } else if (c == '/' && n == '*') {
                runs.change(p, vs::style_comment);
                if (foldComment)
                    ++level;
                p = blockComment(runs, p + 2, lineEnd, inComment);
            } else if (c == '"') {
                p = string(runs, p, lineEnd);
            } else if (c == '`') {
                int e = p + 1;
                while (e < lineEnd && isWordChar(text[e]))
                    ++e;
                const std::string_view name(text + p + 1, static_cast<size_t>(e - p - 1));
                if (foldPreprocessor) {
                    if (name == "ifdef" || name == "ifndef")
                        ++level;
                    else if (name == "endif")
                        --level;
                }
                runs.change(p, vs::style_preprocessor);
                runs.change(e, vs::style_default);
                p = e;
            } else if (isDigit(c) || (c == '\'' && basedLiteral(p + 1, lineEnd))) {
                const int e = number(p, lineEnd);
                runs.change(p, vs::style_number);
                runs.change(e, vs::style_default);
                p = e;
            } else if (isWordStart(c) || c == '$') {
                int e = p + 1;
                while (e < lineEnd && (isWordChar(text[e]) || text[e] == '$'))
                    ++e;
                const auto size = static_cast<size_t>(e - p);
                static constexpr int styles[] = {vs::style_word, vs::style_word2, vs::style_word3,
                                                 vs::style_user};
                const uint32_t found = words.find(text + p, size);
                const int list = cEditorMergedWords::list(found);
                const int style = list >= 0 ? styles[list] : vs::style_identifier;
                if (c != '$')
                    level += verilogBlockDelta(cEditorMergedWords::role(found), foldModules);
                runs.change(p, style);
                runs.change(e, vs::style_default);
                p = e;
            } else if (c == '\\') {
                // An escaped identifier runs to the next blank.
                int e = p + 1;
                while (e < lineEnd && !isBlank(text[e]))
                    ++e;
                runs.change(p, vs::style_identifier);
                runs.change(e, vs::style_default);
                p = e;
            } else if (verilogIsOperator(c)) {
                runs.change(p, vs::style_operator);
                runs.change(p + 1, vs::style_default);
                ++p;
            } else {
                runs.change(p, vs::style_default);
                ++p;
            }
        }
        const int atEnd = runs.current();
        if (atEnd != vs::style_comment && atEnd != vs::style_comment_line &&
            atEnd != vs::style_comment_line_bang && atEnd != vs::style_string_eol &&
            !(atEnd == vs::style_string && carriesString))
            runs.change(lineEnd, vs::style_default);
        const int carry = (inComment ? verilogInComment : 0) | (carriesString ? 2 : 0);
        carriesString = false;
        return carry;
    }

    int blockComment(cEditorStyleRuns& runs, int p, int lineEnd, bool& inComment)
    {
        inComment = true;
        for (; p + 1 < lineEnd; ++p) {
            if (text[p] == '*' && text[p + 1] == '/') {
                inComment = false;
                if (foldComment)
                    --level;
                runs.change(p + 2, vs::style_default);
                return p + 2;
            }
        }
        return lineEnd;
    }

    int string(cEditorStyleRuns& runs, int p, int lineEnd)
    {
        runs.change(p, vs::style_string);
        for (++p; p < lineEnd; ++p) {
            if (text[p] == '\\') {
                if (p + 1 >= lineEnd)
                    break;
                ++p;
            } else if (text[p] == '"') {
                runs.change(p + 1, vs::style_default);
                return p + 1;
            }
        }
        runs.restyle(vs::style_string_eol);
        return lineEnd;
    }

    bool basedLiteral(int p, int lineEnd) const
    {
        if (p < lineEnd && (text[p] == 's' || text[p] == 'S'))
            ++p;
        if (p >= lineEnd)
            return false;
        const char base = lowerAscii(text[p]);
        return base == 'b' || base == 'o' || base == 'd' || base == 'h';
    }

    // 12, 1_000, 1.5e-3, 8'hFF, 4'b10xz, 'd7, 16 'h ff.
    int number(int p, int lineEnd) const
    {
        int e = p;
        while (e < lineEnd && (isDigit(text[e]) || text[e] == '_'))
            ++e;
        if (e < lineEnd && text[e] == '.' && e + 1 < lineEnd && isDigit(text[e + 1])) {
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
        if (e < lineEnd && text[e] == '\'' && basedLiteral(e + 1, lineEnd)) {
            e += 2;
            if (text[e - 1] == 's' || text[e - 1] == 'S')
                ++e;
            while (e < lineEnd && (isHexDigit(text[e]) || text[e] == '_' || text[e] == '?' ||
                                   lowerAscii(text[e]) == 'x' || lowerAscii(text[e]) == 'z'))
                ++e;
        }
        return e;
    }

    const char* text;
    int length;
    IDocument* document;
    LexAccessor& styler;
    const cEditorMergedWords& words;
    int level = 0;
    bool visible = false;
    bool carriesString = false;
};

}  // namespace

}  // namespace qv3::editorLexers

namespace qv3
{

cEditorLexerVerilog::cEditorLexerVerilog()
    : cEditorLexerBase("fold=0\nfold.comment=0\nfold.compact=1\nfold.preprocessor=0\n"
                       "fold.verilog.flags=0",
                       "Primary keywords and identifiers\nSecondary keywords and identifiers\n"
                       "System tasks\nUser defined tasks and identifiers",
                       false)
{}

void cEditorLexerVerilog::Lex(unsigned int startPos, int lengthDoc, int, IDocument* document)
{
    const editorLexers::cEditorLexerText text(document);
    const auto start = static_cast<int>(startPos);
    if (start >= text.length())
        return;
    const int end = std::min(start + std::max(lengthDoc, 0), text.length());
    LexAccessor styler(document);
    const editorLexers::cEditorMergedWords& words =
        mergedKeywords(4, false, editorLexers::verilogRoles);
    editorLexers::cVerilogScanner scanner(text.data(), text.length(), document, styler, words);
    scanner.folding = flag("fold");
    scanner.foldModules = flag("fold.verilog.flags");
    scanner.foldComment = flag("fold.comment");
    scanner.foldPreprocessor = flag("fold.preprocessor");
    scanner.compact = flag("fold.compact");
    scanner.run(start, end);
}

}  // namespace qv3
