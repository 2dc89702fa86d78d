// Completion word stores: sorting, grouping and the look-ups for completion and colouring.
#include "editor/buffer/qv_scintilla_code_completion.h"

#include <algorithm>
#include <utility>

#include "base/text/qv_string.h"

namespace
{

bool completionStartsWith(const std::string& word, const std::string& prefix)
{
    return word.compare(0, prefix.size(), prefix) == 0;
}

std::string completionTrimmedLower(const std::string& text)
{
    std::string result = text;
    qv3::qvString::trim(result);
    qv3::qvString::to_lower(result);
    return result;
}

}  // namespace

void cQvScintillaCodeCompletion::clear()
{
    depth = 0;
    identifier = 0;
    stylingMode = 0;
    codes.clear();
}

void cQvScintillaCodeCompletion::pushCode(const std::string& word, const std::string& text)
{
    codes.emplace_back(word, text);
}

void cQvScintillaCodeCompletion::pushCode(const std::string& word,
                                          const std::vector<cCode>& children)
{
    codes.emplace_back(word, children);
}

bool cQvScintillaCodeCompletion::comp(unsigned i, unsigned j) const
{
    return codes[i].word < codes[j].word;
}

void cQvScintillaCodeCompletion::swap(unsigned i, unsigned j)
{
    std::swap(codes[i], codes[j]);
}

void cQvScintillaCodeCompletion::sortVector()
{
    // Heap sort in place through comp and swap.
    const auto count = static_cast<unsigned>(codes.size());
    const auto siftDown = [this](unsigned root, unsigned end) {
        for (;;) {
            unsigned child = 2 * root + 1;
            if (child >= end)
                return;
            if (child + 1 < end && comp(child, child + 1))
                ++child;
            if (!comp(root, child))
                return;
            swap(root, child);
            root = child;
        }
    };
    for (unsigned start = count / 2; start-- > 0;)
        siftDown(start, count);
    for (unsigned end = count; end > 1; --end) {
        swap(0, end - 1);
        siftDown(0, end - 1);
    }
    depth = 1;
    spitCodeVector(1, codes);
}

void cQvScintillaCodeCompletion::spitCodeVector(unsigned level, std::vector<cCode>& entries)
{
    for (size_t index = 0; index < entries.size(); ++index) {
        cCode& entry = entries[index];
        const size_t space = entry.word.find(' ');
        if (space == std::string::npos)
            continue;
        entry.children.emplace_back(entry.word.substr(space + 1), entry.text);
        entry.text.clear();
        entry.word.resize(space);
        const std::string head = entry.word + ' ';
        while (index + 1 < entries.size() && completionStartsWith(entries[index + 1].word, head)) {
            cCode& next = entries[index + 1];
            entry.children.emplace_back(next.word.substr(space + 1), next.text);
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index + 1));
        }
        depth = std::max(depth, level + 1);
    }
}

const std::vector<cQvScintillaCodeCompletion::cCode>&
cQvScintillaCodeCompletion::findSubVector(std::string& text) const
{
    return findSubVector(codes, text);
}

const std::vector<cQvScintillaCodeCompletion::cCode>&
cQvScintillaCodeCompletion::findSubVector(const std::vector<cCode>& entries,
                                          std::string& text) const
{
    const size_t space = text.find(' ');
    if (space == std::string::npos)
        return entries;
    const std::string first = text.substr(0, space);
    text = text.substr(space + 1);
    qv3::qvString::trim(text);
    for (const cCode& entry : entries) {
        if (entry.word == first)
            return findSubVector(entry.children, text);
    }
    return entries;
}

void cQvScintillaCodeCompletion::findStart(const std::vector<cCode>& entries,
                                           const std::string& prefix,
                                           std::vector<cCode>::const_iterator& it) const
{
    for (; it != entries.end(); ++it) {
        if (completionStartsWith(it->word, prefix))
            return;
        if (prefix < it->word) {
            it = entries.end();
            return;
        }
    }
}

int cQvScintillaCodeCompletion::findExactWord(const std::string& text) const
{
    const std::string word = completionTrimmedLower(text.substr(0, text.find(' ')));
    if (word.empty())
        return 0;
    auto it = codes.cbegin();
    findStart(codes, word, it);
    return it != codes.end() && it->word == word ? static_cast<int>(word.size()) : 0;
}

bool cQvScintillaCodeCompletion::getCodeCompletion(const std::string& input,
                                                   std::set<std::string>& words, std::string& tip,
                                                   int& length) const
{
    std::string typed = completionTrimmedLower(input);
    length = static_cast<int>(input.size());
    if (typed.size() < 4)
        return false;
    const std::vector<cCode>& list = findSubVector(codes, typed);
    length = static_cast<int>(typed.size());
    const bool endsWithSpace = !input.empty() && input.back() == ' ';
    auto it = list.cbegin();
    findStart(list, typed, it);
    for (; it != list.end() && completionStartsWith(it->word, typed); ++it) {
        if (it->word == typed) {
            words.clear();
            length = 0;
            if (it->children.empty()) {
                tip = it->text;
            } else if (endsWithSpace) {
                for (const cCode& child : it->children)
                    words.insert(child.word);
            }
            return true;
        }
        words.insert(it->word);
    }
    return !words.empty() && !endsWithSpace;
}
