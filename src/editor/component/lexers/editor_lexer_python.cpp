// The Python lexer.
#include "editor/component/lexers/editor_lexer_python.h"

namespace qv3::editorLexers
{

namespace
{

namespace ps = editorLexerPython;

bool pythonIsOperator(char c)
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
    case '.':
    case '~':
    case '@':
    case '!':
        return true;
    default:
        return false;
    }
}

// A string prefix: r, u, b, f and the two-letter combinations of r with b or f.
bool pythonIsStringPrefix(const char* p, int size)
{
    const char a = lowerAscii(p[0]);
    if (size == 1)
        return a == 'r' || a == 'u' || a == 'b' || a == 'f';
    if (size == 2) {
        const char b = lowerAscii(p[1]);
        return (a == 'r' && (b == 'b' || b == 'f')) || ((a == 'b' || a == 'f') && b == 'r');
    }
    return false;
}

class cPythonScanner
{
public:
    cPythonScanner(const char* source, int size, IDocument* target, LexAccessor& accessor,
                   const cEditorKeywords& first, const cEditorKeywords& second)
        : text(source), length(size), document(target), styler(accessor), words0(first),
          words1(second)
    {}

    void run(int start, int end)
    {
        int line = document->LineFromPosition(start);
        int carried = line > 0 ? lineStateLexer(document->GetLineState(line - 1)) : 0;
        cEditorStyleRuns runs(styler, start, ps::style_default);
        int position = start;
        do {
            const int lineEnd = lineEndAt(text, position, length);
            carried = lexLine(runs, position, lineEnd, carried);
            document->SetLineState(line, packLineState(carried, 0));
            ++line;
            position = nextLineStart(text, lineEnd, length);
        } while (position < end);
        runs.finish(position);
    }

private:
    int lexLine(cEditorStyleRuns& runs, int lineStart, int lineEnd, int carried)
    {
        open = carried;
        runs.change(lineStart, carried);
        int p = lineStart;
        if (carried == ps::style_triple || carried == ps::style_triple_double)
            p = triple(runs, p, lineEnd, carried == ps::style_triple ? '\'' : '"');
        else if (carried == ps::style_string || carried == ps::style_character)
            p = single(runs, p, lineEnd, carried == ps::style_string ? '"' : '\'');
        bool first = true;
        int nameStyle = 0;  // after "class" or "def"
        while (p < lineEnd) {
            const char c = text[p];
            if (isBlank(c)) {
                ++p;
                continue;
            }
            const bool atStart = first && p == firstVisible(lineStart);
            first = false;
            const char n = p + 1 < lineEnd ? text[p + 1] : '\0';
            if (c == '#') {
                runs.change(p, n == '#' ? ps::style_comment_block : ps::style_comment_line);
                p = lineEnd;
            } else if (c == '"' || c == '\'') {
                p = quote(runs, p, p, lineEnd);
            } else if (isDigit(c) || (c == '.' && isDigit(n))) {
                runs.change(p, ps::style_number);
                p = number(p, lineEnd);
                runs.change(p, ps::style_default);
            } else if (isWordStart(c)) {
                int e = p + 1;
                while (e < lineEnd && isWordChar(text[e]))
                    ++e;
                if (e < lineEnd && (text[e] == '"' || text[e] == '\'') &&
                    pythonIsStringPrefix(text + p, e - p)) {
                    p = quote(runs, p, e, lineEnd);
                    continue;
                }
                const auto size = static_cast<size_t>(e - p);
                int style = ps::style_identifier;
                if (nameStyle != 0) {
                    style = nameStyle;
                    nameStyle = 0;
                } else if (words0.contains(text + p, size)) {
                    style = ps::style_word;
                    const std::string_view word(text + p, size);
                    if (word == "class")
                        nameStyle = ps::style_class_name;
                    else if (word == "def")
                        nameStyle = ps::style_def_name;
                } else if (words1.contains(text + p, size)) {
                    style = ps::style_word2;
                }
                runs.change(p, style);
                runs.change(e, ps::style_default);
                p = e;
            } else if (c == '@' && atStart) {
                // A decorator: '@' and the dotted name after it.
                int e = p + 1;
                while (e < lineEnd && (isWordChar(text[e]) || text[e] == '.'))
                    ++e;
                runs.change(p, ps::style_decorator);
                runs.change(e, ps::style_default);
                p = e;
            } else if (pythonIsOperator(c)) {
                runs.change(p, ps::style_operator);
                runs.change(p + 1, ps::style_default);
                ++p;
            } else {
                runs.change(p, ps::style_default);
                ++p;
            }
        }
        const int atEnd = runs.current();
        const bool keep = atEnd == ps::style_comment_line || atEnd == ps::style_comment_block ||
                          atEnd == ps::style_string_eol || open != 0;
        if (!keep)
            runs.change(lineEnd, ps::style_default);
        return open;
    }

    int firstVisible(int p) const
    {
        while (isBlank(text[p]))
            ++p;
        return p;
    }

    // A string from its prefix at start, its quote at q.
    int quote(cEditorStyleRuns& runs, int start, int q, int lineEnd)
    {
        const char c = text[q];
        const bool tripled = q + 2 < lineEnd && text[q + 1] == c && text[q + 2] == c;
        if (tripled) {
            runs.change(start, c == '"' ? ps::style_triple_double : ps::style_triple);
            return triple(runs, q + 3, lineEnd, c);
        }
        runs.change(start, c == '"' ? ps::style_string : ps::style_character);
        return single(runs, q + 1, lineEnd, c);
    }

    int triple(cEditorStyleRuns& runs, int p, int lineEnd, char c)
    {
        open = c == '"' ? ps::style_triple_double : ps::style_triple;
        while (p < lineEnd) {
            if (text[p] == '\\') {
                p += 2;
                continue;
            }
            if (text[p] == c && p + 2 < lineEnd && text[p + 1] == c && text[p + 2] == c) {
                runs.change(p + 3, ps::style_default);
                open = 0;
                return p + 3;
            }
            ++p;
        }
        return lineEnd;
    }

    // A single-quoted string; a backslash at the line end continues it, else it is
    // unterminated.
    int single(cEditorStyleRuns& runs, int p, int lineEnd, char c)
    {
        while (p < lineEnd) {
            if (text[p] == '\\') {
                if (p + 1 >= lineEnd)
                    break;
                p += 2;
                continue;
            }
            if (text[p] == c) {
                runs.change(p + 1, ps::style_default);
                open = 0;
                return p + 1;
            }
            ++p;
        }
        if (lineEnd > 0 && text[lineEnd - 1] == '\\' && lineEnd < length) {
            open = c == '"' ? ps::style_string : ps::style_character;
        } else {
            runs.restyle(ps::style_string_eol);
            open = 0;
        }
        return lineEnd;
    }

    int number(int p, int lineEnd) const
    {
        const bool hex =
            text[p] == '0' && p + 1 < lineEnd && (text[p + 1] == 'x' || text[p + 1] == 'X');
        ++p;
        while (p < lineEnd) {
            const char c = text[p];
            if (isWordChar(c) || c == '.')
                ++p;
            else if ((c == '+' || c == '-') && !hex && (text[p - 1] == 'e' || text[p - 1] == 'E'))
                ++p;
            else
                break;
        }
        return p;
    }

    const char* text;
    int length;
    IDocument* document;
    LexAccessor& styler;
    const cEditorKeywords& words0;
    const cEditorKeywords& words1;
    int open = 0;
};

// Indentation folding over what Lex left: the level of a code line is its indentation; lines
// inside a multi-line string, blank lines and comment lines take their levels from around
// them.
class cPythonFolder
{
public:
    cPythonFolder(const char* source, int size, IDocument* target)
        : text(source), length(size), document(target)
    {}
    bool foldComments = false;
    bool foldQuotes = false;
    bool compact = true;

    void run(int start, int end)
    {
        const int lines = document->LineFromPosition(length) + 1;
        int first = document->LineFromPosition(start);
        // From the code line before: blank and comment lines above take levels from below.
        while (first > 0 && kind(first) != line_code)
            --first;
        const int last = document->LineFromPosition(end);
        int previousLevel =
            first > 0 ? document->GetLevel(first - 1) & fold_number_mask : fold_base;
        previousLevel -= fold_base;
        for (int line = first; line <= last && line < lines;) {
            const int k = kind(line);
            if (k == line_code) {
                int stringEnd = line;
                while (stringEnd + 1 < lines && kind(stringEnd + 1) == line_string)
                    ++stringEnd;
                const int indent = indentation(line);
                const int nextLevel = nextCodeLevel(stringEnd + 1, lines);
                const bool spans = stringEnd > line;
                int level = fold_base + indent;
                if ((foldQuotes && spans) || nextLevel > indent)
                    level |= fold_header;
                document->SetLevel(line, level);
                for (int inside = line + 1; inside <= stringEnd; ++inside)
                    document->SetLevel(inside, fold_base + indent + (foldQuotes ? 1 : 0));
                previousLevel = indent;
                line = stringEnd + 1;
                continue;
            }
            // A run of blank and comment lines before the next code line.
            int runEnd = line;
            while (runEnd + 1 < lines && kind(runEnd + 1) != line_code)
                ++runEnd;
            const int nextLevel = nextCodeLevel(runEnd + 1, lines);
            const int white = compact ? nextLevel : std::max(previousLevel, nextLevel);
            for (int l = line; l <= runEnd;) {
                if (kind(l) == line_comment) {
                    int commentEnd = l;
                    while (commentEnd + 1 <= runEnd && kind(commentEnd + 1) == line_comment)
                        ++commentEnd;
                    const bool folds = foldComments && commentEnd > l;
                    document->SetLevel(l, fold_base + white + (folds ? fold_header : 0));
                    for (int c = l + 1; c <= commentEnd; ++c)
                        document->SetLevel(c, fold_base + white + (folds ? 1 : 0));
                    l = commentEnd + 1;
                } else {
                    document->SetLevel(l, fold_base + white + fold_white);
                    ++l;
                }
            }
            line = runEnd + 1;
        }
    }

private:
    enum
    {
        line_code,
        line_blank,
        line_comment,
        line_string
    };

    int kind(int line) const
    {
        if (line > 0) {
            const int carried = lineStateLexer(document->GetLineState(line - 1));
            if (carried != 0)
                return line_string;
        }
        int p = document->LineStart(line);
        while (p < length && isBlank(text[p]))
            ++p;
        if (p >= length || isLineEnd(text[p]))
            return line_blank;
        return text[p] == '#' ? line_comment : line_code;
    }

    int indentation(int line) const
    {
        int indent = 0;
        for (int p = document->LineStart(line); p < length; ++p) {
            if (text[p] == ' ')
                ++indent;
            else if (text[p] == '\t')
                indent = (indent / 8 + 1) * 8;
            else
                break;
        }
        return std::min(indent, fold_number_mask - fold_base - 1);
    }

    // The indentation of the next code line from line on (0 at the end).
    int nextCodeLevel(int line, int lines) const
    {
        for (int limit = 0; line < lines && limit < 4096; ++line, ++limit) {
            if (kind(line) == line_code)
                return indentation(line);
        }
        return 0;
    }

    const char* text;
    int length;
    IDocument* document;
};

}  // namespace

}  // namespace qv3::editorLexers

namespace qv3
{

cEditorLexerPython::cEditorLexerPython()
    : cEditorLexerBase("fold=0\nfold.comment.python=0\nfold.quotes.python=0\nfold.compact=1",
                       "Keywords\nHighlighted identifiers", false)
{}

void cEditorLexerPython::Lex(unsigned int startPos, int lengthDoc, int, IDocument* document)
{
    const editorLexers::cEditorLexerText text(document);
    const auto start = static_cast<int>(startPos);
    if (start >= text.length())
        return;
    const int end = std::min(start + std::max(lengthDoc, 0), text.length());
    LexAccessor styler(document);
    editorLexers::cPythonScanner scanner(text.data(), text.length(), document, styler, keywords(0),
                                         keywords(1));
    scanner.run(start, end);
}

void cEditorLexerPython::Fold(unsigned int startPos, int lengthDoc, int, IDocument* document)
{
    if (!flag("fold"))
        return;
    const editorLexers::cEditorLexerText text(document);
    const auto start = static_cast<int>(startPos);
    if (start >= text.length())
        return;
    // Lex styled whole lines: fold them, the line holding the end included.
    const int end = std::min(start + std::max(lengthDoc, 0), text.length());
    editorLexers::cPythonFolder folder(text.data(), text.length(), document);
    folder.foldComments = flag("fold.comment.python");
    folder.foldQuotes = flag("fold.quotes.python");
    folder.compact = flag("fold.compact");
    folder.run(start, end);
}

}  // namespace qv3
