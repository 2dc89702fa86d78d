// The UPF lexer: commands, their first argument, options and brace groups, comments.
#include "editor/lexers/upf_lexer.h"

#include <algorithm>

#include "editor/lexers/upf_types_auto.h"

namespace qv3
{

namespace
{

// The style numbers (shared with the SPICE lexer).
constexpr int upfStyleDefault = 0;
constexpr int upfStyleCommand = 1;
constexpr int upfStyleComment = 8;
constexpr int upfStyleOption = 11;
constexpr int upfStyleGroup = 12;

}  // namespace

ILexer* cUpfLexer::LexerFactoryUpf()
{
    return new cUpfLexer;
}

cUpfLexer::cUpfLexer()
{
    setLexerMode(true);
}

void cUpfLexer::Release()
{
    delete this;
}

void cUpfLexer::Lex(unsigned int startPos, int lengthDoc, int, IDocument* document)
{
    if (document == nullptr || lengthDoc <= 0)
        return;
    LexAccessor accessor(document);
    const int end = std::min(static_cast<int>(startPos) + lengthDoc, accessor.Length());
    // Back to a line where a command may begin with nothing pending (line 0 always is).
    int line = accessor.GetLine(std::min(static_cast<int>(startPos), end));
    while (line > 0 && accessor.GetLineState(line) != upfLexer::line_state_command_start)
        --line;
    const int start = accessor.LineStart(line);
    if (end <= start)
        return;
    styler = &accessor;
    setBuffer(document->BufferPointer(), start, end - start);
    // What is still pending at the range's end is white space or an unstyled word.
    currentStyle = upfStyleDefault;
    lineStatesWritten = line;
    lexRange();
    saveFlushStyle();
    accessor.Flush();
    styler = nullptr;
}

void cUpfLexer::clearLineStatesUpTo(int last)
{
    for (int line = lineStatesWritten + 1; line <= last; ++line) {
        if (styler->GetLineState(line) != 0)
            styler->SetLineState(line, 0);
    }
    lineStatesWritten = std::max(lineStatesWritten, last);
}

void cUpfLexer::markCommandStarts(int from, int to)
{
    const int first = styler->GetLine(from) + 1;
    const int last = styler->GetLine(to);
    if (last < first)
        return;
    clearLineStatesUpTo(first - 1);
    for (int line = std::max(first, lineStatesWritten + 1); line <= last; ++line)
        styler->SetLineState(line, upfLexer::line_state_command_start);
    lineStatesWritten = std::max(lineStatesWritten, last);
}

void cUpfLexer::lexRange()
{
    cParserBaseStringIterator& pos = textPosition;
    const cParserBaseStringIterator& end = textEnd;
    const auto here = [&pos] { return static_cast<int>(pos.position()); };
    std::string open;
    while (pos < end) {
        while (pos < end && parserBase::isBlank(*pos))
            ++pos;
        if (!(pos < end))
            break;
        const char c = *pos;
        if (parserBase::isLineEnd(c)) {
            const int from = here();
            while (pos < end && parserBase::isLineEnd(*pos))
                ++pos;
            saveColourTo(here() - 1, upfStyleDefault);
            markCommandStarts(from, here());
            continue;
        }
        if (c == ';') {
            ++pos;
            saveColourTo(here() - 1, upfStyleDefault);
            continue;
        }
        if (c == '#') {
            static_cast<void>(skipUpfComment(pos, end));
            saveColourTo(here() - 1, upfStyleComment);
            continue;
        }
        std::string word = getFirstString(pos, end);
        if (word.empty()) {
            // A "(" where a command begins: taken as the command word, so that the scan
            // always moves on.
            word.push_back(*pos);
            ++pos;
        } else if (word[0] == '-') {
            continue;
        }
        to_lower(word);
        // Known or not, a command word is coloured alike.
        static_cast<void>(string_to_upf_command(word));
        saveColourTo(here() - 1, upfStyleCommand);
        skipUpf(pos, end);
        if (getFirstString(pos, end).empty())
            continue;
        saveColourTo(here() - 1, upfStyleDefault);
        skipUpfNewArgument(pos, end);
        // Options: "-name", then another option, a brace group or a plain value.
        while (pos < end && *pos == '-') {
            ++pos;
            if (!(pos < end))
                break;
            static_cast<void>(string_to_upf_argument(getFirstString(pos, end)));
            saveColourTo(here() - 1, upfStyleOption);
            skipUpf(pos, end);
            if (pos < end && *pos == '-') {
                skipUpfNewArgument(pos, end);
                continue;
            }
            if (pos < end && *pos == '{') {
                open.assign(1, '{');
                ++pos;
                while (pos < end && !open.empty()) {
                    const char b = *pos;
                    ++pos;
                    if (b == '(' || b == '[' || b == '{') {
                        open.push_back(b);
                    } else if (b == ')' || b == ']' || b == '}') {
                        const char opening = b == ')' ? '(' : b == ']' ? '[' : '{';
                        // A bracket of the wrong kind ends the group with it.
                        if (open.back() == opening)
                            open.pop_back();
                        else
                            open.clear();
                    }
                }
                saveColourTo(here() - 1, upfStyleGroup);
            } else {
                static_cast<void>(getFirstString(pos, end));
                saveColourTo(here() - 1, upfStyleDefault);
            }
            skipUpfNewArgument(pos, end);
        }
    }
    // Lines begun inside comments, continued commands or groups are no command starts.
    clearLineStatesUpTo(styler->GetLine(here()));
}

}  // namespace qv3
