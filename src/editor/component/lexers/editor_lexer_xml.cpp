// The XML lexer.
#include "editor/component/lexers/editor_lexer_xml.h"

#include <cstring>

namespace qv3::editorLexers
{

namespace
{

namespace xs = editorLexerXml;

// Where the scanner is; carried from line to line with the processing-instruction flag and
// the bracket depth of a declaration.
enum xmlMode
{
    xml_text,
    xml_tag,
    xml_tag_value,
    xml_double,
    xml_single,
    xml_comment,
    xml_cdata,
    xml_declaration,
    xml_declaration_double,
    xml_declaration_single,
    xml_declaration_comment,
};

bool xmlIsNameChar(char c)
{
    return isWordChar(c) || c == ':' || c == '-' || c == '.';
}

class cXmlScanner
{
public:
    cXmlScanner(const char* source, int size, IDocument* target, LexAccessor& accessor)
        : text(source), length(size), document(target), styler(accessor)
    {}
    bool folding = false;
    bool compact = true;

    void run(int start, int end)
    {
        int line = document->LineFromPosition(start);
        const int before = line > 0 ? document->GetLineState(line - 1) : 0;
        const int carried = lineStateLexer(before);
        mode = carried & 0xF;
        instruction = (carried & 0x10) != 0;
        depth = carried >> 5;
        level = lineStateLevel(before);
        cEditorStyleRuns runs(styler, start, xs::style_default);
        int position = start;
        do {
            const int lineEnd = lineEndAt(text, position, length);
            const int levelStart = level;
            int firstVisible = position;
            while (firstVisible < lineEnd && isBlank(text[firstVisible]))
                ++firstVisible;
            visible = firstVisible < lineEnd;
            runs.change(position, modeStyle());
            lexLine(runs, position, lineEnd);
            runs.change(lineEnd, modeStyle());
            if (folding)
                document->SetLevel(line, foldLevelOf(levelStart, level, compact && !visible));
            document->SetLineState(
                line, packLineState(mode | (instruction ? 0x10 : 0) | (std::min(depth, 1000) << 5),
                                    level));
            ++line;
            position = nextLineStart(text, lineEnd, length);
        } while (position < end);
        runs.finish(position);
    }

private:
    int modeStyle() const
    {
        switch (mode) {
        case xml_tag:
        case xml_tag_value:
            return xs::style_other;
        case xml_double:
            return xs::style_double_string;
        case xml_single:
            return xs::style_single_string;
        case xml_comment:
        case xml_declaration_comment:
            return xs::style_comment;
        case xml_cdata:
            return xs::style_cdata;
        case xml_declaration:
        case xml_declaration_double:
        case xml_declaration_single:
            return xs::style_sgml_default;
        default:
            return xs::style_default;
        }
    }

    bool at(int p, const char* what, int lineEnd) const
    {
        const auto size = static_cast<int>(std::strlen(what));
        return p + size <= lineEnd && std::memcmp(text + p, what, static_cast<size_t>(size)) == 0;
    }

    // Up to the end of what, the run in style, then mode; lineEnd when it is not on this line.
    int until(cEditorStyleRuns& runs, int p, int lineEnd, const char* what, int nextMode)
    {
        const auto size = static_cast<int>(std::strlen(what));
        for (; p + size <= lineEnd; ++p) {
            if (text[p] == what[0] && std::memcmp(text + p, what, static_cast<size_t>(size)) == 0) {
                mode = nextMode;
                runs.change(p + size, modeStyle());
                return p + size;
            }
        }
        return lineEnd;
    }

    int name(int p, int lineEnd) const
    {
        while (p < lineEnd && xmlIsNameChar(text[p]))
            ++p;
        return p;
    }

    void lexLine(cEditorStyleRuns& runs, int p, int lineEnd)
    {
        while (p < lineEnd) {
            const char c = text[p];
            switch (mode) {
            case xml_text:
                p = textPart(runs, p, lineEnd);
                break;
            case xml_tag:
                if (isBlank(c)) {
                    runs.change(p, xs::style_other);
                    ++p;
                } else if (instruction && c == '?' && p + 1 < lineEnd && text[p + 1] == '>') {
                    runs.change(p, xs::style_xml_end);
                    mode = xml_text;
                    instruction = false;
                    runs.change(p + 2, xs::style_default);
                    p += 2;
                } else if (c == '>') {
                    runs.change(p, xs::style_tag);
                    mode = xml_text;
                    runs.change(p + 1, xs::style_default);
                    ++p;
                } else if (c == '/' && p + 1 < lineEnd && text[p + 1] == '>') {
                    runs.change(p, xs::style_tag_end);
                    --level;
                    mode = xml_text;
                    runs.change(p + 2, xs::style_default);
                    p += 2;
                } else if (c == '=') {
                    runs.change(p, xs::style_other);
                    mode = xml_tag_value;
                    ++p;
                } else if (c == '"' || c == '\'') {
                    mode = c == '"' ? xml_double : xml_single;
                    runs.change(p, modeStyle());
                    p = until(runs, p + 1, lineEnd, c == '"' ? "\"" : "'", xml_tag);
                } else if (xmlIsNameChar(c)) {
                    runs.change(p, xs::style_attribute);
                    p = name(p, lineEnd);
                    runs.change(p, xs::style_other);
                } else {
                    runs.change(p, xs::style_other);
                    ++p;
                }
                break;
            case xml_tag_value:
                if (isBlank(c)) {
                    runs.change(p, xs::style_other);
                    ++p;
                } else if (c == '"' || c == '\'') {
                    mode = c == '"' ? xml_double : xml_single;
                    runs.change(p, modeStyle());
                    p = until(runs, p + 1, lineEnd, c == '"' ? "\"" : "'", xml_tag);
                } else {
                    // An unquoted value up to a blank or the tag's end.
                    int e = p;
                    bool numeric = true;
                    while (e < lineEnd && !isBlank(text[e]) && text[e] != '>' &&
                           !(text[e] == '/' && e + 1 < lineEnd && text[e + 1] == '>')) {
                        numeric = numeric && (isDigit(text[e]) || text[e] == '.' ||
                                              text[e] == '-' || text[e] == '+');
                        ++e;
                    }
                    runs.change(p, numeric ? xs::style_number : xs::style_value);
                    mode = xml_tag;
                    runs.change(e, xs::style_other);
                    p = e;
                }
                break;
            case xml_double:
                p = until(runs, p, lineEnd, "\"", xml_tag);
                break;
            case xml_single:
                p = until(runs, p, lineEnd, "'", xml_tag);
                break;
            case xml_comment:
                p = until(runs, p, lineEnd, "-->", xml_text);
                break;
            case xml_cdata:
                p = until(runs, p, lineEnd, "]]>", xml_text);
                break;
            case xml_declaration_double:
                p = until(runs, p, lineEnd, "\"", xml_declaration);
                break;
            case xml_declaration_single:
                p = until(runs, p, lineEnd, "'", xml_declaration);
                break;
            case xml_declaration_comment:
                p = until(runs, p, lineEnd, "-->", xml_declaration);
                break;
            case xml_declaration:
            default:
                p = declaration(runs, p, lineEnd);
                break;
            }
        }
    }

    int textPart(cEditorStyleRuns& runs, int p, int lineEnd)
    {
        const char c = text[p];
        if (c == '&') {
            int e = p + 1;
            while (e < lineEnd && (xmlIsNameChar(text[e]) || text[e] == '#'))
                ++e;
            if (e < lineEnd && text[e] == ';' && e > p + 1) {
                runs.change(p, xs::style_entity);
                runs.change(e + 1, xs::style_default);
                return e + 1;
            }
            runs.change(p, xs::style_default);
            return p + 1;
        }
        if (c != '<') {
            runs.change(p, xs::style_default);
            while (p < lineEnd && text[p] != '<' && text[p] != '&')
                ++p;
            return p;
        }
        if (at(p, "<!--", lineEnd)) {
            mode = xml_comment;
            runs.change(p, xs::style_comment);
            return until(runs, p + 4, lineEnd, "-->", xml_text);
        }
        if (at(p, "<![CDATA[", lineEnd)) {
            mode = xml_cdata;
            runs.change(p, xs::style_cdata);
            return until(runs, p + 9, lineEnd, "]]>", xml_text);
        }
        if (at(p, "<!", lineEnd)) {
            mode = xml_declaration;
            depth = 0;
            runs.change(p, xs::style_sgml_default);
            return p + 2;
        }
        if (at(p, "<?", lineEnd)) {
            runs.change(p, xs::style_xml_start);
            mode = xml_tag;
            instruction = true;
            const int e = name(p + 2, lineEnd);
            runs.change(e, xs::style_other);
            return e;
        }
        if (p + 1 < lineEnd && text[p + 1] == '/') {
            runs.change(p, xs::style_tag);
            --level;
            mode = xml_tag;
            const int e = name(p + 2, lineEnd);
            runs.change(e, xs::style_other);
            return e;
        }
        if (p + 1 < lineEnd && isWordStart(text[p + 1])) {
            runs.change(p, xs::style_tag);
            ++level;
            mode = xml_tag;
            const int e = name(p + 1, lineEnd);
            runs.change(e, xs::style_other);
            return e;
        }
        runs.change(p, xs::style_default);
        return p + 1;
    }

    // A declaration: brackets nest, quoted texts and comments inside are skipped.
    int declaration(cEditorStyleRuns& runs, int p, int lineEnd)
    {
        runs.change(p, xs::style_sgml_default);
        while (p < lineEnd) {
            const char c = text[p];
            if (c == '[') {
                ++depth;
            } else if (c == ']') {
                depth = std::max(depth - 1, 0);
            } else if (c == '"' || c == '\'') {
                mode = c == '"' ? xml_declaration_double : xml_declaration_single;
                return until(runs, p + 1, lineEnd, c == '"' ? "\"" : "'", xml_declaration);
            } else if (at(p, "<!--", lineEnd)) {
                mode = xml_declaration_comment;
                runs.change(p, xs::style_comment);
                return until(runs, p + 4, lineEnd, "-->", xml_declaration);
            } else if (c == '>' && depth == 0) {
                mode = xml_text;
                runs.change(p + 1, xs::style_default);
                return p + 1;
            }
            ++p;
        }
        return p;
    }

    const char* text;
    int length;
    IDocument* document;
    LexAccessor& styler;
    int mode = xml_text;
    bool instruction = false;
    int depth = 0;
    int level = 0;
    bool visible = false;
};

}  // namespace

}  // namespace qv3::editorLexers

namespace qv3
{

void cEditorLexerXml::Lex(unsigned int startPos, int lengthDoc, int, IDocument* document)
{
    const editorLexers::cEditorLexerText text(document);
    const auto start = static_cast<int>(startPos);
    if (start >= text.length())
        return;
    const int end = std::min(start + std::max(lengthDoc, 0), text.length());
    LexAccessor styler(document);
    editorLexers::cXmlScanner scanner(text.data(), text.length(), document, styler);
    scanner.folding = flag("fold") && flag("fold.html");
    scanner.compact = flag("fold.compact");
    scanner.run(start, end);
}

}  // namespace qv3
