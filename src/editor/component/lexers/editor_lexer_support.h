// What the stock lexers share: the bookkeeping of the lexer interface (properties, keyword
// lists), a keyword set with whole-word look-up in constant time, the run writer that colours
// through the styling accessor, fold levels and line ends.
//
// Every stock lexer styles one range in one pass over the document's contiguous text and, when
// the property "fold" is 1, sets the fold level of each line it finishes in the same pass (its
// Fold does nothing, or, for indentation folding, works on what Lex left). The range always
// starts at a line start; the state there comes from the style before it or from the line
// state that the lexer stored for the line before.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/component/editor_lexer_interface.h"

namespace qv3::editorLexers
{

inline constexpr int fold_base = 0x400;
inline constexpr int fold_white = 0x1000;
inline constexpr int fold_header = 0x2000;
inline constexpr int fold_number_mask = 0x0FFF;

inline bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}
inline bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\f' || c == '\v';
}
inline bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}
inline bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
inline bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
// Letters, digits, '_' and every byte of a multi-byte character.
inline bool isWordChar(char c)
{
    return isLetter(c) || isDigit(c) || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}
inline bool isWordStart(char c)
{
    return isLetter(c) || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}
inline char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Words, each with a number, looked up whole by an open-addressing hash (a sorted list costs
// a few string comparisons per identifier, too much at a hundred megabytes a second). With
// foldCase words are kept and compared in ASCII lower case.
class cEditorWordTable
{
public:
    // Empty, with the letter case rule of the words to come.
    void clear(bool foldCase);
    // The number of word, 0 when absent.
    uint32_t find(const char* word, size_t length) const;
    // The number of word, which is added with 0 when absent; valid until the next addition.
    uint32_t& entry(const char* word, size_t length);
    size_t size() const { return count; }
    size_t longest() const { return longestWord; }
    // f(std::string_view word, uint32_t number) for every word, in no particular order.
    template <class tFunction>
    void forEach(tFunction f) const
    {
        for (const cSlot& slot : slots) {
            if (slot.offset != 0)
                f(std::string_view(storage.data() + slot.offset - 1, slot.length), slot.value);
        }
    }

private:
    struct cSlot
    {
        uint32_t offset = 0;  // in storage + 1; 0 marks a free slot
        uint32_t length = 0;
        uint32_t value = 0;
    };
    static uint64_t hash(const char* word, size_t length, bool foldCase);
    bool equals(const cSlot& slot, const char* word, size_t length) const;
    void grow();

    std::string storage;
    std::vector<cSlot> slots;
    uint64_t mask = 0;
    size_t count = 0;
    size_t longestWord = 0;
    bool caseBlind = false;
};

// The first and last eight bytes (four, or three single bytes, of a shorter word) with bit
// 0x20 set in every byte for foldCase, which makes the letter cases of ASCII alike.
inline uint64_t cEditorWordTable::hash(const char* word, size_t length, bool foldCase)
{
    uint64_t head = 0;
    uint64_t tail = 0;
    if (length >= 8) {
        std::memcpy(&head, word, 8);
        std::memcpy(&tail, word + length - 8, 8);
    } else if (length >= 4) {
        uint32_t first = 0;
        uint32_t last = 0;
        std::memcpy(&first, word, 4);
        std::memcpy(&last, word + length - 4, 4);
        head = first;
        tail = last;
    } else if (length > 0) {
        head = static_cast<uint64_t>(static_cast<unsigned char>(word[0])) |
               static_cast<uint64_t>(static_cast<unsigned char>(word[length / 2])) << 8 |
               static_cast<uint64_t>(static_cast<unsigned char>(word[length - 1])) << 16;
    }
    if (foldCase) {
        head |= 0x2020202020202020ULL;
        tail |= 0x2020202020202020ULL;
    }
    uint64_t value = (head ^ (tail * 0x9E3779B97F4A7C15ULL) ^ length) * 0xC2B2AE3D27D4EB4FULL;
    value ^= value >> 31;
    return value;
}

inline bool cEditorWordTable::equals(const cSlot& slot, const char* word, size_t length) const
{
    if (slot.length != length)
        return false;
    const char* stored = storage.data() + slot.offset - 1;
    size_t i = 0;
    if (caseBlind) {
        while (i < length && lowerAscii(word[i]) == stored[i])
            ++i;
    } else {
        while (i < length && word[i] == stored[i])
            ++i;
    }
    return i == length;
}

inline uint32_t cEditorWordTable::find(const char* word, size_t length) const
{
    if (count == 0 || length == 0)
        return 0;
    for (uint64_t slot = hash(word, length, caseBlind) & mask; slots[slot].offset != 0;
         slot = (slot + 1) & mask) {
        if (equals(slots[slot], word, length))
            return slots[slot].value;
    }
    return 0;
}

// One keyword list: whole-word look-up in constant time.
class cEditorKeywords
{
public:
    void set(const char* words, bool foldCase);
    bool contains(const char* word, size_t length) const
    {
        return length <= table.longest() && table.find(word, length) != 0;
    }
    bool contains(std::string_view word) const { return contains(word.data(), word.size()); }
    bool empty() const { return table.size() == 0; }
    size_t longest() const { return table.longest(); }
    const cEditorWordTable& words() const { return table; }

private:
    cEditorWordTable table;
};

// Several keyword lists merged into one look-up, for lexers that would try list after list
// for every word: per word the first list holding it (list_bits: its index + 1, 0 for none)
// and, above them, roles of the lexer's own (the words that open and close folds).
class cEditorMergedWords
{
public:
    static constexpr uint32_t list_bits = 0xFF;
    static constexpr int role_shift = 8;

    void build(const cEditorKeywords* const* lists, int listCount, bool foldCase);
    void addRole(std::string_view word, uint32_t role);
    // The list index of a found value, -1 for none; its role.
    static int list(uint32_t value) { return static_cast<int>(value & list_bits) - 1; }
    static uint32_t role(uint32_t value) { return value >> role_shift; }
    uint32_t find(const char* word, size_t length) const
    {
        return length <= table.longest() ? table.find(word, length) : 0;
    }

private:
    cEditorWordTable table;
};

// Default answers of the lexer interface, the properties and keyword lists.
class cEditorLexerBase : public ILexer
{
public:
    int Version() const override { return lvOriginal; }
    const char* PropertyNames() override { return propertyNames.c_str(); }
    int PropertyType(const char* name) override;
    const char* DescribeProperty(const char* name) override;
    // Known names only; a change of value makes the whole text stale.
    int PropertySet(const char* key, const char* value) override;
    const char* DescribeWordListSets() override { return wordListNames.c_str(); }
    int WordListSet(int n, const char* words) override;
    void* PrivateCall(int, void*) override { return nullptr; }

protected:
    // properties: "name\n" per property with its default value after '=' ("fold=0\n...").
    // wordLists: one description per list, "\n"-separated; their count is the number taken.
    cEditorLexerBase(const char* properties, const char* wordLists, bool caseBlindWords);
    ~cEditorLexerBase() = default;

    int property(const char* name) const;
    bool flag(const char* name) const { return property(name) != 0; }
    const cEditorKeywords& keywords(int set) const { return keywordSets[static_cast<size_t>(set)]; }
    // Counts the changes of the keyword lists: a table built from them is rebuilt when it
    // moved on.
    unsigned keywordsChanges() const { return keywordsChanged; }
    // The first listCount keyword lists merged into one look-up with the lexer's fold roles;
    // rebuilt only when a list changed since the last call.
    template <class Role, size_t roleCount>
    const cEditorMergedWords&
    mergedKeywords(int listCount, bool foldCase,
                   const std::pair<std::string_view, Role> (&roles)[roleCount])
    {
        if (rebuildMergedKeywords(listCount, foldCase))
            for (const auto& [word, role] : roles)
                merged.addRole(word, role);
        return merged;
    }
    const cEditorMergedWords& mergedKeywords(int listCount, bool foldCase)
    {
        rebuildMergedKeywords(listCount, foldCase);
        return merged;
    }

private:
    // Rebuilds the merged table when a list changed since it was built; true when it did.
    bool rebuildMergedKeywords(int listCount, bool foldCase)
    {
        if (mergedFor == keywordsChanged)
            return false;
        std::vector<const cEditorKeywords*> lists;
        for (int set = 0; set < listCount; ++set)
            lists.push_back(&keywords(set));
        merged.build(lists.data(), listCount, foldCase);
        mergedFor = keywordsChanged;
        return true;
    }

    cEditorMergedWords merged;
    unsigned mergedFor = ~0u;
    std::map<std::string, int> values;
    std::string propertyNames;
    std::string wordListNames;
    std::vector<std::string> wordListTexts;
    std::vector<cEditorKeywords> keywordSets;
    unsigned keywordsChanged = 0;
    bool caseBlind;
};

// The document's text for one call: the contiguous buffer, or a copy when the document has
// none.
class cEditorLexerText
{
public:
    explicit cEditorLexerText(IDocument* document);
    const char* data() const { return text; }
    int length() const { return size; }

private:
    std::string copy;
    const char* text = nullptr;
    int size = 0;
};

// Colours runs through the accessor: the text from the last change of state up to a new
// change gets the state it had.
class cEditorStyleRuns
{
public:
    cEditorStyleRuns(LexAccessor& accessor, int start, int initialState)
        : styler(accessor), state(initialState)
    {
        styler.StartAt(static_cast<unsigned int>(start));
        styler.StartSegment(static_cast<unsigned int>(start));
    }
    // From position on the text has newState.
    void change(int position, int newState)
    {
        if (newState == state)
            return;
        if (position > 0)
            styler.ColourTo(static_cast<unsigned int>(position - 1), state);
        state = newState;
    }
    // The pending run up to and including last, then newState.
    void colourTo(int last, int style, int newState)
    {
        styler.ColourTo(static_cast<unsigned int>(last), style);
        state = newState;
    }
    void finish(int end)
    {
        if (end > 0)
            styler.ColourTo(static_cast<unsigned int>(end - 1), state);
        styler.Flush();
    }
    int current() const { return state; }
    // The pending run is written with newState instead (a string found unterminated).
    void restyle(int newState) { state = newState; }

private:
    LexAccessor& styler;
    int state;
};

// Bounds of one line: [start, end) is its text, next the start of the line after it.
inline int lineEndAt(const char* text, int position, int length)
{
    // Eight bytes at a time: a byte is CR or LF when its XOR with either is zero.
    constexpr uint64_t ones = 0x0101010101010101ULL;
    constexpr uint64_t highs = 0x8080808080808080ULL;
    for (; position + 8 <= length; position += 8) {
        uint64_t bytes = 0;
        std::memcpy(&bytes, text + position, 8);
        const uint64_t lf = bytes ^ (ones * '\n');
        const uint64_t cr = bytes ^ (ones * '\r');
        if ((((lf - ones) & ~lf) | ((cr - ones) & ~cr)) & highs)
            break;
    }
    while (position < length && !isLineEnd(text[position]))
        ++position;
    return position;
}
inline int nextLineStart(const char* text, int lineEnd, int length)
{
    if (lineEnd < length && text[lineEnd] == '\r')
        ++lineEnd;
    if (lineEnd < length && text[lineEnd] == '\n')
        ++lineEnd;
    return lineEnd;
}

// The level of a line from the levels at its start and end: a header when the end is deeper,
// white when it holds nothing but blanks (with fold.compact).
inline int foldLevelOf(int levelStart, int levelEnd, bool white)
{
    int level = fold_base + std::max(levelStart, 0);
    if (levelEnd > levelStart)
        level |= fold_header;
    if (white)
        level |= fold_white;
    return level;
}
// What a lexer keeps per line in the line state: the fold level number at the line's end
// (low 12 bits, so that a range can start at any line whose predecessor was lexed) and the
// lexer's own state at the line's end above them.
inline int packLineState(int lexerState, int levelEnd)
{
    return static_cast<int>(
        (static_cast<unsigned int>(lexerState) << 12) |
        static_cast<unsigned int>(std::clamp(levelEnd, 0, fold_number_mask - fold_base)));
}
inline int lineStateLevel(int lineState)
{
    return lineState & 0xFFF;
}
inline int lineStateLexer(int lineState)
{
    return static_cast<int>(static_cast<unsigned int>(lineState) >> 12);
}

// The first line to lex again: from the line of start back over lines whose first byte
// carries one of the given styles (a construct that began above them); the position of its
// start.
int backUpOverStyles(IDocument* document, int start, const int* styles, int count);

}  // namespace qv3::editorLexers
