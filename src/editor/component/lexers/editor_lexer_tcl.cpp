// The Tcl lexer.
#include "editor/component/lexers/editor_lexer_tcl.h"

namespace qv3::editorLexers
{

namespace
{

namespace ts = editorLexerTcl;

// Carried to the next line.
constexpr int tclInQuote = 1;
constexpr int tclContinued = 2;
constexpr int tclCommentLine = 4;  // the line was a comment alone (runs of them fold)
constexpr int tclInComment = 8;    // a backslash at a comment's end continues it

bool tclIsWordChar(char c)
{
    return isWordChar(c) || c == ':' || c == '.';
}

bool tclIsOperator(char c)
{
    switch (c) {
    case '{':
    case '}':
    case '[':
    case ']':
    case '(':
    case ')':
    case ';':
    case '+':
    case '-':
    case '*':
    case '/':
    case '%':
    case '<':
    case '>':
    case '=':
    case '!':
    case '&':
    case '|':
    case '^':
    case '~':
    case '?':
    case ',':
        return true;
    default:
        return false;
    }
}

class cTclScanner
{
public:
    cTclScanner(const char* source, int size, IDocument* target, LexAccessor& accessor,
                const cEditorMergedWords& lists)
        : text(source), length(size), document(target), styler(accessor), words(lists)
    {}
    bool folding = false;
    bool foldComment = false;
    bool compact = true;

    void run(int start, int end)
    {
        int line = document->LineFromPosition(start);
        const int before = line > 0 ? document->GetLineState(line - 1) : 0;
        int carried = lineStateLexer(before);
        level = lineStateLevel(before);
        cEditorStyleRuns runs(styler, start, ts::style_default);
        int position = start;
        do {
            const int lineEnd = lineEndAt(text, position, length);
            const int next = nextLineStart(text, lineEnd, length);
            const int levelStart = level;
            carried = lexLine(runs, position, lineEnd, next, carried);
            if (folding)
                document->SetLevel(line, foldLevelOf(levelStart, level, compact && !visible));
            document->SetLineState(line, packLineState(carried, level));
            ++line;
            position = next;
        } while (position < end);
        runs.finish(position);
    }

private:
    int lexLine(cEditorStyleRuns& runs, int lineStart, int lineEnd, int next, int carried)
    {
        inQuote = (carried & tclInQuote) != 0;
        bool commandStart = !inQuote && (carried & tclContinued) == 0;
        visible = false;
        bool commentOnly = false;
        bool inComment = (carried & tclInComment) != 0;
        runs.change(lineStart, inComment ? ts::style_comment_line
                               : inQuote ? ts::style_in_quote
                                         : ts::style_default);
        int p = lineStart;
        if (inComment) {
            visible = true;
            commentOnly = (carried & tclCommentLine) != 0;
            p = lineEnd;
        }
        while (p < lineEnd) {
            const char c = text[p];
            if (inQuote) {
                p = quoted(runs, p, lineEnd);
                commandStart = false;
                continue;
            }
            if (isBlank(c)) {
                runs.change(p, ts::style_default);
                ++p;
                continue;
            }
            const bool firstVisible = !visible;
            visible = true;
            if (c == '#' && commandStart) {
                // A comment command: alone on its line or after a ';'.
                const bool box = p + 1 < lineEnd && text[p + 1] == '#';
                runs.change(p, !firstVisible ? ts::style_comment
                               : box         ? ts::style_comment_box
                                             : ts::style_comment_line);
                commentOnly = firstVisible;
                inComment = true;
                p = lineEnd;
                break;
            }
            commandStart = false;
            if (c == '\\') {
                runs.change(p, ts::style_default);
                p += p + 1 < lineEnd ? 2 : 1;
            } else if (c == '"') {
                runs.change(p, ts::style_in_quote);
                inQuote = true;
                p = quoted(runs, p + 1, lineEnd);
            } else if (c == '$') {
                p = variable(runs, p, lineEnd, ts::style_default);
            } else if (c == '{' && p + 2 < lineEnd && text[p + 1] == '*' && text[p + 2] == '}') {
                runs.change(p, ts::style_expand);
                runs.change(p + 3, ts::style_default);
                p += 3;
            } else if (c == '-' && p + 1 < lineEnd && isLetter(text[p + 1]) &&
                       (p == lineStart || isBlank(text[p - 1]))) {
                int e = p + 1;
                while (e < lineEnd && tclIsWordChar(text[e]))
                    ++e;
                runs.change(p, ts::style_modifier);
                runs.change(e, ts::style_default);
                p = e;
            } else if (tclIsOperator(c)) {
                runs.change(p, ts::style_operator);
                if (c == '{' || c == '[' || c == ';')
                    commandStart = true;
                if (c == '{')
                    ++level;
                else if (c == '}')
                    --level;
                ++p;
                runs.change(p, ts::style_default);
            } else if (isDigit(c) || (c == '.' && p + 1 < lineEnd && isDigit(text[p + 1]))) {
                int e = p + 1;
                while (e < lineEnd &&
                       (tclIsWordChar(text[e]) || ((text[e] == '+' || text[e] == '-') &&
                                                   (text[e - 1] == 'e' || text[e - 1] == 'E'))))
                    ++e;
                runs.change(p, ts::style_number);
                runs.change(e, ts::style_default);
                p = e;
            } else if (tclIsWordChar(c)) {
                int e = p + 1;
                while (e < lineEnd && (tclIsWordChar(text[e]) || text[e] == '-'))
                    ++e;
                // "Platform-specific" is one word; a '-' only joins letters.
                while (e > p + 1 && text[e - 1] == '-')
                    --e;
                runs.change(p, wordStyle(p, e, ts::style_identifier));
                runs.change(e, ts::style_default);
                p = e;
            } else {
                runs.change(p, ts::style_default);
                ++p;
            }
        }
        // An odd number of backslashes at the end joins the next line to this one.
        int backslashes = 0;
        while (lineEnd - backslashes > lineStart && text[lineEnd - backslashes - 1] == '\\')
            ++backslashes;
        const bool continued = backslashes % 2 == 1;
        const int atEnd = runs.current();
        if (!inQuote && atEnd != ts::style_comment && atEnd != ts::style_comment_line &&
            atEnd != ts::style_comment_box)
            runs.change(lineEnd, ts::style_default);
        // Runs of comment lines fold from their first line to their last.
        if (foldComment) {
            const bool previousComment = (carried & tclCommentLine) != 0;
            const bool nextComment = commentOnly && nextIsComment(next);
            if (commentOnly && !previousComment && nextComment)
                ++level;
            else if (commentOnly && previousComment && !nextComment)
                --level;
        }
        return (inQuote ? tclInQuote : 0) | (continued && !inQuote ? tclContinued : 0) |
               (commentOnly ? tclCommentLine : 0) | (inComment && continued ? tclInComment : 0);
    }

    bool nextIsComment(int p) const
    {
        while (p < length && isBlank(text[p]))
            ++p;
        return p < length && text[p] == '#';
    }

    int wordStyle(int p, int e, int otherwise) const
    {
        const int list = cEditorMergedWords::list(words.find(text + p, static_cast<size_t>(e - p)));
        return list >= 0 ? ts::style_word + list : otherwise;
    }

    // Inside a quoted word up to its closing quote: escapes, variables, keywords.
    int quoted(cEditorStyleRuns& runs, int p, int lineEnd)
    {
        runs.change(p, ts::style_in_quote);
        while (p < lineEnd) {
            const char c = text[p];
            if (c == '\\') {
                p += 2;
            } else if (c == '"') {
                inQuote = false;
                runs.change(p + 1, ts::style_default);
                return p + 1;
            } else if (c == '$') {
                p = variable(runs, p, lineEnd, ts::style_in_quote);
            } else if (isWordStart(c) && (p == 0 || !tclIsWordChar(text[p - 1]))) {
                int e = p + 1;
                while (e < lineEnd && tclIsWordChar(text[e]))
                    ++e;
                if (wordStyle(p, e, 0) != 0) {
                    runs.change(p, ts::style_word_in_quote);
                    runs.change(e, ts::style_in_quote);
                }
                p = e;
            } else {
                ++p;
            }
        }
        return lineEnd;
    }

    // $name, $ns::name, ${any text}.
    int variable(cEditorStyleRuns& runs, int p, int lineEnd, int after)
    {
        if (p + 1 < lineEnd && text[p + 1] == '{') {
            int e = p + 2;
            while (e < lineEnd && text[e] != '}')
                ++e;
            e = std::min(e + 1, lineEnd);
            runs.change(p, ts::style_sub_brace);
            runs.change(e, after);
            return e;
        }
        int e = p + 1;
        while (e < lineEnd && (isWordChar(text[e]) || text[e] == ':'))
            ++e;
        if (e == p + 1) {
            runs.change(p, after == ts::style_default ? ts::style_operator : after);
            runs.change(p + 1, after);
            return p + 1;
        }
        runs.change(p, ts::style_substitution);
        runs.change(e, after);
        return e;
    }

    const char* text;
    int length;
    IDocument* document;
    LexAccessor& styler;
    const cEditorMergedWords& words;
    int level = 0;
    bool visible = false;
    bool inQuote = false;
};

}  // namespace

}  // namespace qv3::editorLexers

namespace qv3
{

cEditorLexerTcl::cEditorLexerTcl()
    : cEditorLexerBase("fold=0\nfold.comment=0\nfold.compact=1",
                       "Tcl keywords\nTk keywords\niTcl keywords\ntkCommands\nexpand\n"
                       "user1\nuser2\nuser3",
                       false)
{}

void cEditorLexerTcl::Lex(unsigned int startPos, int lengthDoc, int, IDocument* document)
{
    const editorLexers::cEditorLexerText text(document);
    const auto start = static_cast<int>(startPos);
    if (start >= text.length())
        return;
    const int end = std::min(start + std::max(lengthDoc, 0), text.length());
    LexAccessor styler(document);
    const editorLexers::cEditorMergedWords& words = mergedKeywords(8, false);
    editorLexers::cTclScanner scanner(text.data(), text.length(), document, styler, words);
    scanner.folding = flag("fold");
    scanner.foldComment = flag("fold.comment");
    scanner.compact = flag("fold.compact");
    scanner.run(start, end);
}

}  // namespace qv3
