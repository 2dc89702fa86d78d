// cQvScintillaCodeCompletion: the words a buffer offers for completion, each with an
// optional call-tip text, in two levels: first words (commands) and the words that may
// follow them after a space (their keywords). A producer pushes one entry per line of its
// vocabulary ("command" or "command keyword"), sortVector groups them; stored words are
// expected in lower case.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace scintillaCodeCompletion
{

class cCode
{
public:
    cCode() = default;
    cCode(const std::string& word, const std::string& text) : word(word), text(text) {}
    cCode(const std::string& word, const std::vector<cCode>& children)
        : word(word), children(children)
    {}

    // Before sorting it may hold several words separated by spaces.
    std::string word;
    // The call tip; empty for a first word with child words.
    std::string text;
    std::vector<cCode> children;
};

}  // namespace scintillaCodeCompletion

class cQvScintillaCodeCompletion
{
public:
    using cCode = scintillaCodeCompletion::cCode;

    void clear();
    void pushCode(const std::string& word, const std::string& text);
    void pushCode(const std::string& word, const std::vector<cCode>& children);
    // Sorts the first level byte-wise and groups entries of several words under their
    // first word.
    void sortVector();
    void spitCodeVector(unsigned level, std::vector<cCode>& entries);
    bool comp(unsigned i, unsigned j) const;
    void swap(unsigned i, unsigned j);

    // The list in which the last word of text is to be found: the children of the first
    // word when it is known; text becomes that last word.
    const std::vector<cCode>& findSubVector(std::string& text) const;
    const std::vector<cCode>& findSubVector(const std::vector<cCode>& entries,
                                            std::string& text) const;
    // Moves it to the first entry starting with prefix, or to the end once an entry sorts
    // after it.
    void findStart(const std::vector<cCode>& entries, const std::string& prefix,
                   std::vector<cCode>::const_iterator& it) const;
    // The length of the text's first word when it is a known first word, else 0.
    int findExactWord(const std::string& text) const;
    // What to propose for the typed input (at least four characters): the words starting
    // with it (length: how many typed characters they complete), the call tip of a
    // complete word, or a complete word's keywords once a space follows it.
    bool getCodeCompletion(const std::string& input, std::set<std::string>& words, std::string& tip,
                           int& length) const;

    // 0 new, 1 sorted, 2 grouped.
    unsigned depth = 0;
    // Number among the stores registered with the editor panel.
    unsigned identifier = 0;
    // 1: a buffer colours its text from the store's words.
    unsigned stylingMode = 0;
    std::vector<cCode> codes;
};
