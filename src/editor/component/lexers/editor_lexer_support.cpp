// Keyword sets, the lexers' common bookkeeping and the text of one lexing call.
#include "editor/component/lexers/editor_lexer_support.h"

#include <cstdlib>
#include <cstring>

namespace qv3::editorLexers
{

// Keyword sets ---------------------------------------------------------------------------

void cEditorWordTable::clear(bool foldCase)
{
    caseBlind = foldCase;
    storage.clear();
    slots.assign(16, cSlot{});
    mask = slots.size() - 1;
    count = 0;
    longestWord = 0;
}

uint32_t& cEditorWordTable::entry(const char* word, size_t length)
{
    if (slots.empty())
        clear(caseBlind);
    uint64_t slot = hash(word, length, caseBlind) & mask;
    for (; slots[slot].offset != 0; slot = (slot + 1) & mask) {
        if (equals(slots[slot], word, length))
            return slots[slot].value;
    }
    // At most a quarter of the slots in use: probes stay short.
    if ((count + 1) * 4 > slots.size()) {
        grow();
        return entry(word, length);
    }
    slots[slot].offset = static_cast<uint32_t>(storage.size() + 1);
    slots[slot].length = static_cast<uint32_t>(length);
    for (size_t i = 0; i < length; ++i)
        storage.push_back(caseBlind ? lowerAscii(word[i]) : word[i]);
    ++count;
    longestWord = std::max(longestWord, length);
    return slots[slot].value;
}

void cEditorWordTable::grow()
{
    std::vector<cSlot> old(slots.size() * 2);
    old.swap(slots);
    mask = slots.size() - 1;
    for (const cSlot& moved : old) {
        if (moved.offset == 0)
            continue;
        uint64_t slot = hash(storage.data() + moved.offset - 1, moved.length, caseBlind) & mask;
        while (slots[slot].offset != 0)
            slot = (slot + 1) & mask;
        slots[slot] = moved;
    }
}

void cEditorKeywords::set(const char* words, bool foldCase)
{
    table.clear(foldCase);
    for (const char* p = words == nullptr ? "" : words; *p != '\0';) {
        while (*p != '\0' && (isBlank(*p) || isLineEnd(*p)))
            ++p;
        const char* start = p;
        while (*p != '\0' && !isBlank(*p) && !isLineEnd(*p))
            ++p;
        if (p > start)
            table.entry(start, static_cast<size_t>(p - start)) = 1;
    }
}

void cEditorMergedWords::build(const cEditorKeywords* const* lists, int listCount, bool foldCase)
{
    table.clear(foldCase);
    for (int list = 0; list < listCount; ++list) {
        lists[list]->words().forEach([&](std::string_view word, uint32_t) {
            uint32_t& value = table.entry(word.data(), word.size());
            if ((value & list_bits) == 0)
                value |= static_cast<uint32_t>(list + 1);
        });
    }
}

void cEditorMergedWords::addRole(std::string_view word, uint32_t role)
{
    table.entry(word.data(), word.size()) |= role << role_shift;
}

// Lexer bookkeeping ---------------------------------------------------------------------

cEditorLexerBase::cEditorLexerBase(const char* properties, const char* wordLists,
                                   bool caseBlindWords)
    : wordListNames(wordLists), caseBlind(caseBlindWords)
{
    for (const char* p = properties; *p != '\0';) {
        const char* end = std::strchr(p, '\n');
        if (end == nullptr)
            end = p + std::strlen(p);
        const std::string entry(p, static_cast<size_t>(end - p));
        const size_t equals = entry.find('=');
        const std::string name = entry.substr(0, equals);
        values[name] = equals == std::string::npos ? 0 : std::atoi(entry.c_str() + equals + 1);
        if (!propertyNames.empty())
            propertyNames += '\n';
        propertyNames += name;
        p = *end == '\0' ? end : end + 1;
    }
    size_t lists = wordListNames.empty() ? 0 : 1;
    for (const char c : wordListNames)
        lists += c == '\n' ? 1 : 0;
    wordListTexts.resize(lists);
    keywordSets.resize(lists);
}

int cEditorLexerBase::PropertyType(const char* name)
{
    return name != nullptr && values.count(name) != 0 ? 1 : 0;  // SC_TYPE_INTEGER
}

const char* cEditorLexerBase::DescribeProperty(const char* name)
{
    return name != nullptr && values.count(name) != 0 ? "0 or 1" : "";
}

int cEditorLexerBase::PropertySet(const char* key, const char* value)
{
    if (key == nullptr || value == nullptr)
        return -1;
    const auto found = values.find(key);
    if (found == values.end())
        return -1;
    const int number = std::atoi(value);
    if (found->second == number)
        return -1;
    found->second = number;
    return 0;
}

int cEditorLexerBase::WordListSet(int n, const char* words)
{
    if (n < 0 || static_cast<size_t>(n) >= keywordSets.size())
        return -1;
    const std::string text = words == nullptr ? std::string() : std::string(words);
    if (text == wordListTexts[static_cast<size_t>(n)])
        return -1;
    wordListTexts[static_cast<size_t>(n)] = text;
    keywordSets[static_cast<size_t>(n)].set(text.c_str(), caseBlind);
    ++keywordsChanged;
    return 0;
}

int cEditorLexerBase::property(const char* name) const
{
    const auto found = values.find(name);
    return found == values.end() ? 0 : found->second;
}

// Text of one call ----------------------------------------------------------------------

cEditorLexerText::cEditorLexerText(IDocument* document) : size(document->Length())
{
    text = document->BufferPointer();
    if (text == nullptr) {
        copy.resize(static_cast<size_t>(size));
        document->GetCharRange(copy.data(), 0, size);
        text = copy.data();
    }
}

int backUpOverStyles(IDocument* document, int start, const int* styles, int count)
{
    int line = document->LineFromPosition(start);
    int position = document->LineStart(line);
    while (line > 0) {
        const int style = static_cast<unsigned char>(document->StyleAt(position));
        bool inside = false;
        for (int i = 0; i < count; ++i)
            inside = inside || styles[i] == style;
        if (!inside || position == 0)
            break;
        --line;
        position = document->LineStart(line);
    }
    return position;
}

}  // namespace qv3::editorLexers
