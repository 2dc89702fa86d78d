// cLexerCommon: the common base of the program's own lexers: default answers to the lexer
// interface's bookkeeping operations, and the buffered styling (cLexerStyling) with which a
// lexer walks the raw text and writes a run of one style only when the style changes.
#pragma once

#include <string>

#include "editor/component/editor_lexer_interface.h"
#include "parsers/base/parser_base_string_iterator.h"

namespace qv3
{

// The buffered-styling state of one Lex call: runs of one style written through the
// component's styling accessor. The SPICE lexer, which is no cLexerCommon, shares it too.
class cLexerStyling
{
public:
    // Colours the positions after lastColoured up to and including end (clipped to the
    // range) with style; nothing for an end before the range or not beyond lastColoured.
    void saveColourTo(int end, int style)
    {
        if (end < rangeStart)
            return;
        if (end >= rangeEnd)
            end = rangeEnd - 1;
        if (end <= lastColoured)
            return;
        styler->ColourTo(static_cast<unsigned int>(end), style);
        lastColoured = end;
    }
    // Ends the pending run just before position in the current style and starts a run of
    // style there; nothing when style is the current one.
    void saveSetNewStyle(int position, int style)
    {
        if (style == currentStyle)
            return;
        saveColourTo(position - 1, currentStyle);
        currentStyle = style;
        runStart = position;
    }
    // The rest of the range in the current style.
    void saveFlushStyle() { saveColourTo(rangeEnd - 1, currentStyle); }
    // The pending run will be written in style (nothing is coloured now).
    void saveCorrectCurrentStyle(int style) { currentStyle = style; }

    // Byte by byte with the single-byte case mapping of the current locale.
    void to_lower(std::string& text) const;
    void to_upper(std::string& text) const;

protected:
    // Styling of [start, start + length) begins: the accessor must be set.
    void startRange(int start, int length)
    {
        rangeStart = start;
        rangeEnd = start + length;
        lastColoured = start - 1;
        runStart = start;
        styler->StartAt(static_cast<unsigned int>(start));
        styler->StartSegment(static_cast<unsigned int>(start));
    }

    // Valid only during a Lex (or Fold) call; the accessor lives on that call's stack.
    LexAccessor* styler = nullptr;
    int rangeStart = 0;
    int rangeEnd = 0;
    int lastColoured = -1;
    int currentStyle = 0;
    int runStart = 0;
};

class cLexerCommon : public ILexer, public cLexerStyling
{
public:
    int Version() const override { return lvOriginal; }
    const char* PropertyNames() override { return ""; }
    int PropertyType(const char*) override { return 0; }
    const char* DescribeProperty(const char*) override { return ""; }
    int PropertySet(const char*, const char*) override { return -1; }
    const char* DescribeWordListSets() override { return ""; }
    int WordListSet(int, const char*) override { return -1; }
    void* PrivateCall(int, void*) override { return nullptr; }

    // The range [start, start + length) of text (the document's whole contiguous text) is
    // styled next: the styling accessor starts at start and the scanning position is there.
    // The current style is left to the caller.
    void setBuffer(const char* text, int start, int length);

protected:
    cLexerCommon() = default;
    ~cLexerCommon() = default;

    cParserBaseStringIterator textPosition;
    // Line 0, position rangeEnd, no text: scanning stops when textPosition reaches it.
    cParserBaseStringIterator textEnd;
};

}  // namespace qv3
