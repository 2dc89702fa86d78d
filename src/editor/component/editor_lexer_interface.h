// The editing component's lexer interface: what a lexer implements (ILexer), what it sees of
// the document (IDocument), the styling accessor it colours through (LexAccessor), keyword
// lists (WordList), and the loading of lexer libraries (DynamicLibrary and the three entry
// points). Standard headers only: a lexer library builds against this header alone.
//
// A lexer library is a shared object exporting, with C linkage:
//   int GetLexerCount();
//   void GetLexerName(unsigned int index, char* name, int length);  // at most length - 1
//                                                                     // bytes and a zero
//   LexerFactoryFunction GetLexerFactory(unsigned int index);
// SCI_LOADLEXERLIBRARY opens it through DynamicLibrary::Load (defined by the program, not by
// the component) and numbers its lexers from 1001 on in the order of all libraries loaded.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Positions and lengths are 32-bit: the component's texts stay below 2^31 bytes.
class IDocument
{
public:
    static constexpr int dvOriginal = 0;

    virtual int Version() const = 0;
    virtual void SetErrorStatus(int status) = 0;
    virtual int Length() const = 0;
    // Copies length bytes from position (clipped to the text; the rest of buffer untouched).
    virtual void GetCharRange(char* buffer, int position, int length) const = 0;
    virtual char StyleAt(int position) const = 0;
    virtual int LineFromPosition(int position) const = 0;
    virtual int LineStart(int line) const = 0;
    virtual int GetLevel(int line) const = 0;
    // The level the line had before (0 and nothing set for a line out of range).
    virtual int SetLevel(int line, int level) = 0;
    virtual int GetLineState(int line) const = 0;
    virtual int SetLineState(int line, int state) = 0;
    // Styling goes on from position; only the bits of mask change.
    virtual void StartStyling(int position, char mask) = 0;
    virtual bool SetStyleFor(int length, char style) = 0;
    virtual bool SetStyles(int length, const char* styles) = 0;
    virtual void DecorationSetCurrentIndicator(int indicator) = 0;
    virtual void DecorationFillRange(int position, int value, int fillLength) = 0;
    // The lexer's own state changed from start on: styles from there are stale.
    virtual void ChangeLexerState(int start, int end) = 0;
    virtual int CodePage() const = 0;
    virtual bool IsDBCSLeadByte(char ch) const = 0;
    // The whole text as one array, valid while the lexer runs.
    virtual const char* BufferPointer() = 0;
    virtual int GetLineIndentation(int line) = 0;

protected:
    ~IDocument() = default;
};

// The slots in this order; the component calls Release() when it lets a lexer go.
class ILexer
{
public:
    static constexpr int lvOriginal = 0;

    virtual int Version() const = 0;
    virtual void Release() = 0;
    virtual const char* PropertyNames() = 0;
    virtual int PropertyType(const char* name) = 0;
    virtual const char* DescribeProperty(const char* name) = 0;
    // The position from which the text must be styled again, -1 when nothing changed.
    virtual int PropertySet(const char* key, const char* value) = 0;
    virtual const char* DescribeWordListSets() = 0;
    // The same for keyword list n (0 to 8).
    virtual int WordListSet(int n, const char* words) = 0;
    virtual void Lex(unsigned int startPos, int lengthDoc, int initStyle, IDocument* document) = 0;
    virtual void Fold(unsigned int startPos, int lengthDoc, int initStyle, IDocument* document) = 0;
    virtual void* PrivateCall(int operation, void* pointer) = 0;

protected:
    ~ILexer() = default;
};

using LexerFactoryFunction = ILexer* (*)();
using GetLexerCountFn = int (*)();
using GetLexerNameFn = void (*)(unsigned int index, char* name, int length);
using GetLexerFactoryFunction = LexerFactoryFunction (*)(unsigned int index);

// One shared library; the program defines Load (the component only declares it). Load never
// returns null: a library that cannot be opened answers IsValid() with false.
class DynamicLibrary
{
public:
    using Function = void (*)();

    virtual ~DynamicLibrary() = default;
    virtual Function FindFunction(const char* name) = 0;
    virtual bool IsValid() = 0;
    static DynamicLibrary* Load(const char* modulePath);
};

// Words separated by blanks (space, tab, CR, LF) or, with onlyLineEnds, by line ends only.
class WordList
{
public:
    explicit WordList(bool onlyLineEnds = false) : lineEndsOnly(onlyLineEnds) {}

    void Clear() { words.clear(); }
    void Set(const char* text)
    {
        words.clear();
        if (text == nullptr)
            return;
        const char* p = text;
        while (*p != '\0') {
            while (*p != '\0' && separates(*p))
                ++p;
            const char* start = p;
            while (*p != '\0' && !separates(*p))
                ++p;
            if (p > start)
                words.emplace_back(start, static_cast<size_t>(p - start));
        }
        std::sort(words.begin(), words.end());
    }
    bool InList(const char* word) const
    {
        return word != nullptr && std::binary_search(words.begin(), words.end(), word);
    }
    bool InList(const std::string& word) const
    {
        return std::binary_search(words.begin(), words.end(), word);
    }
    int Length() const { return static_cast<int>(words.size()); }
    // In byte order; null beyond the end.
    const char* WordAt(int n) const
    {
        return n >= 0 && n < Length() ? words[static_cast<size_t>(n)].c_str() : nullptr;
    }
    bool operator==(const WordList& other) const { return words == other.words; }
    bool operator!=(const WordList& other) const { return !(*this == other); }

private:
    bool separates(char c) const
    {
        return c == '\n' || c == '\r' || (!lineEndsOnly && (c == ' ' || c == '\t'));
    }

    std::vector<std::string> words;
    bool lineEndsOnly;
};

// What a lexer reads and colours through during one Lex or Fold call: the characters
// (straight from the document's contiguous text), styles gathered in a buffer and written in
// runs (Flush writes what is left; the destructor does not), line starts and fold levels.
class LexAccessor
{
public:
    enum encodingType
    {
        enc8bit,
        encUnicode,
        encDBCS
    };
    static constexpr int bufferSize = 4000;

    explicit LexAccessor(IDocument* document)
        : access(document), text(document->BufferPointer()), lengthDocument(document->Length())
    {
        switch (document->CodePage()) {
        case 65001:
            encoding = encUnicode;
            break;
        case 932:
        case 936:
        case 949:
        case 950:
        case 1361:
            encoding = encDBCS;
            break;
        default:
            encoding = enc8bit;
            break;
        }
    }
    LexAccessor(const LexAccessor&) = delete;
    LexAccessor& operator=(const LexAccessor&) = delete;

    // A position outside the text reads as a blank.
    char operator[](int position) { return SafeGetCharAt(position, ' '); }
    char SafeGetCharAt(int position, char fallback = ' ')
    {
        if (position < 0 || position >= lengthDocument)
            return fallback;
        if (text != nullptr)
            return text[position];
        if (position < windowStart || position >= windowStart + windowLength)
            fillWindow(position);
        return window[position - windowStart];
    }
    bool Match(int position, const char* word)
    {
        for (int i = 0; word[i] != '\0'; ++i) {
            if (SafeGetCharAt(position + i, '\0') != word[i])
                return false;
        }
        return true;
    }
    bool IsLeadByte(char ch) const { return access->IsDBCSLeadByte(ch); }
    int Encoding() const { return encoding; }
    const char* BufferPointer() { return access->BufferPointer(); }
    char StyleAt(int position) const { return access->StyleAt(position); }
    int Length() const { return lengthDocument; }
    int GetLine(int position) const { return access->LineFromPosition(position); }
    int LineStart(int line) const { return access->LineStart(line); }
    // The end of a line's text, before its line end.
    int LineEnd(int line)
    {
        int end = access->LineStart(line + 1);
        if (end > access->LineStart(line) && SafeGetCharAt(end - 1, '\0') == '\n')
            --end;
        if (end > access->LineStart(line) && SafeGetCharAt(end - 1, '\0') == '\r')
            --end;
        return end;
    }
    int LevelAt(int line) const { return access->GetLevel(line); }
    void SetLevel(int line, int level) { access->SetLevel(line, level); }
    int GetLineState(int line) const { return access->GetLineState(line); }
    int SetLineState(int line, int state) { return access->SetLineState(line, state); }
    void IndicatorFill(int start, int end, int indicator, int value)
    {
        access->DecorationSetCurrentIndicator(indicator);
        access->DecorationFillRange(start, value, end - start);
    }
    void ChangeLexerState(int start, int end) { access->ChangeLexerState(start, end); }

    // Styling starts at start (what is buffered goes out first); runs follow with ColourTo.
    void StartAt(unsigned int start, char mask = static_cast<char>(0xFF))
    {
        Flush();
        access->StartStyling(static_cast<int>(start), mask);
        stylingPosition = static_cast<int>(start);
    }
    void StartSegment(unsigned int position) { segmentStart = position; }
    unsigned int GetStartSegment() const { return segmentStart; }
    // Styles the segment up to and including position; nothing when position lies before it.
    void ColourTo(unsigned int position, int style)
    {
        if (position + 1 < segmentStart)
            return;
        if (position + 1 > segmentStart) {
            const auto count = static_cast<int>(position + 1 - segmentStart);
            if (buffered + count > bufferSize)
                Flush();
            if (count > bufferSize) {
                access->SetStyleFor(count, static_cast<char>(style));
                stylingPosition += count;
            } else if (count <= 16) {
                // Most runs are a few bytes: two stores, not a call (the buffer has room).
                const uint64_t pattern = 0x0101010101010101ULL * static_cast<unsigned char>(style);
                std::memcpy(styles + buffered, &pattern, 8);
                std::memcpy(styles + buffered + 8, &pattern, 8);
                buffered += count;
            } else {
                std::memset(styles + buffered, style, static_cast<size_t>(count));
                buffered += count;
            }
        }
        segmentStart = position + 1;
    }
    void Flush()
    {
        if (buffered > 0) {
            access->SetStyles(buffered, styles);
            stylingPosition += buffered;
            buffered = 0;
        }
    }
    // Where the next style written goes.
    int StylingPosition() const { return stylingPosition + buffered; }

private:
    void fillWindow(int position)
    {
        windowStart = std::max(position - bufferSize / 8, 0);
        windowLength = std::min(bufferSize, lengthDocument - windowStart);
        access->GetCharRange(window, windowStart, windowLength);
    }

    IDocument* access;
    const char* text;
    int lengthDocument;
    int encoding = enc8bit;
    // Characters of a document without a contiguous text.
    char window[bufferSize] = {};
    int windowStart = 0;
    int windowLength = 0;
    // Styles not yet written; 16 bytes more for the stores of a short run.
    char styles[bufferSize + 16] = {};
    int buffered = 0;
    int stylingPosition = 0;
    unsigned int segmentStart = 0;
};
