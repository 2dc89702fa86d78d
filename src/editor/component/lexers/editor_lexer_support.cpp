// Keyword sets, the lexers' common bookkeeping and the text of one lexing call.
#include "editor/component/lexers/editor_lexer_support.h"

#include <cstdlib>
#include <cstring>

namespace qv3::editorLexers
{

// Keyword sets ---------------------------------------------------------------------------

uint32_t cEditorKeywords::hash(const char* word, size_t length, bool foldCase)
{
    uint32_t value = 2166136261u;
    for (size_t i = 0; i < length; ++i) {
        const char c = foldCase ? lowerAscii(word[i]) : word[i];
        value = (value ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return value;
}

void cEditorKeywords::set(const char* words, bool foldCase)
{
    caseBlind = foldCase;
    storage.clear();
    slots.clear();
    count = 0;
    longestWord = 0;
    std::vector<std::pair<uint32_t, uint32_t>> found;
    for (const char* p = words == nullptr ? "" : words; *p != '\0';) {
        while (*p != '\0' && (isBlank(*p) || isLineEnd(*p)))
            ++p;
        const char* start = p;
        while (*p != '\0' && !isBlank(*p) && !isLineEnd(*p))
            ++p;
        if (p > start) {
            found.emplace_back(static_cast<uint32_t>(storage.size()),
                               static_cast<uint32_t>(p - start));
            for (const char* c = start; c < p; ++c)
                storage.push_back(foldCase ? lowerAscii(*c) : *c);
            longestWord = std::max(longestWord, static_cast<size_t>(p - start));
        }
    }
    size_t size = 16;
    while (size < found.size() * 3)
        size *= 2;
    slots.assign(size, {0, 0});
    mask = static_cast<uint32_t>(size - 1);
    for (const auto& [offset, length] : found) {
        if (contains(storage.data() + offset, length))
            continue;
        uint32_t slot = hash(storage.data() + offset, length, false) & mask;
        while (slots[slot].first != 0)
            slot = (slot + 1) & mask;
        slots[slot] = {offset + 1, length};
        ++count;
    }
}

bool cEditorKeywords::contains(const char* word, size_t length) const
{
    if (count == 0 || length == 0 || length > longestWord)
        return false;
    for (uint32_t slot = hash(word, length, caseBlind) & mask; slots[slot].first != 0;
         slot = (slot + 1) & mask) {
        if (slots[slot].second != length)
            continue;
        const char* stored = storage.data() + slots[slot].first - 1;
        size_t i = 0;
        if (caseBlind) {
            while (i < length && lowerAscii(word[i]) == stored[i])
                ++i;
        } else {
            while (i < length && word[i] == stored[i])
                ++i;
        }
        if (i == length)
            return true;
    }
    return false;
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
