// Completion word stores: grouping of multi-word entries, proposals while typing, call tips
// and the recognition of known first words.
#include <gtest/gtest.h>

#include "editor/buffer/qv_scintilla_code_completion.h"

namespace qv_scintilla_code_completion_test
{

// A small vocabulary as a producer pushes it: unsorted, with commands and keywords.
cQvScintillaCodeCompletion completionStore()
{
    cQvScintillaCodeCompletion store;
    store.pushCode("zoom_out", "zoom_out: smaller");
    store.pushCode("set_option width", "the width");
    store.pushCode("load_file", "load_file FILE");
    store.pushCode("set_option colour", "the colour");
    store.pushCode("set_optionx", "another command");
    store.pushCode("load", "load: short");
    store.pushCode("zoom_in", "zoom_in: larger");
    store.sortVector();
    return store;
}

TEST(ScintillaCodeCompletion, SortingGroupsKeywordsUnderTheirCommand)
{
    const cQvScintillaCodeCompletion store = completionStore();
    EXPECT_EQ(store.depth, 2u);
    std::vector<std::string> words;
    for (const auto& code : store.codes)
        words.push_back(code.word);
    EXPECT_EQ(words, (std::vector<std::string>{"load", "load_file", "set_option", "set_optionx",
                                               "zoom_in", "zoom_out"}));
    const auto& setOption = store.codes[2];
    EXPECT_EQ(setOption.text, "");
    ASSERT_EQ(setOption.children.size(), 2u);
    EXPECT_EQ(setOption.children[0].word, "colour");
    EXPECT_EQ(setOption.children[0].text, "the colour");
    EXPECT_EQ(setOption.children[1].word, "width");
    EXPECT_EQ(store.codes[3].text, "another command") << "a longer command stays apart";
}

TEST(ScintillaCodeCompletion, ProposalsWhileTyping)
{
    const cQvScintillaCodeCompletion store = completionStore();
    struct cCase
    {
        std::string input;
        bool result;
        std::set<std::string> words;
        std::string tip;
        int length;
    };
    const cCase cases[] = {
        {"zoo", false, {}, "", 3},
        {"zoom", true, {"zoom_in", "zoom_out"}, "", 4},
        {"  ZOOM_ ", false, {"zoom_in", "zoom_out"}, "", 5},
        {"zoom_in", true, {}, "zoom_in: larger", 0},
        {"set_option", true, {}, "", 0},
        {"set_option ", true, {"colour", "width"}, "", 0},
        {"set_option wi", true, {"width"}, "", 2},
        {"set_option width", true, {}, "the width", 0},
        {"nothing zoom_o", true, {"zoom_out"}, "", 6},
        {"load", true, {}, "load: short", 0},
    };
    for (const cCase& c : cases) {
        std::set<std::string> words;
        std::string tip;
        int length = -7;
        EXPECT_EQ(store.getCodeCompletion(c.input, words, tip, length), c.result) << c.input;
        EXPECT_EQ(words, c.words) << c.input;
        EXPECT_EQ(tip, c.tip) << c.input;
        EXPECT_EQ(length, c.length) << c.input;
    }
}

TEST(ScintillaCodeCompletion, KnownFirstWords)
{
    const cQvScintillaCodeCompletion store = completionStore();
    EXPECT_EQ(store.findExactWord("set_option width 3"), 10);
    EXPECT_EQ(store.findExactWord("ZOOM_IN"), 7);
    EXPECT_EQ(store.findExactWord("zoom"), 0);
    EXPECT_EQ(store.findExactWord("load_files x"), 0);
    EXPECT_EQ(store.findExactWord(""), 0);
    EXPECT_EQ(store.findExactWord("aaa"), 0);
    cQvScintillaCodeCompletion empty;
    EXPECT_EQ(empty.findExactWord("load"), 0);
}

TEST(ScintillaCodeCompletion, ClearForgetsEverything)
{
    cQvScintillaCodeCompletion store = completionStore();
    store.identifier = 3;
    store.stylingMode = 1;
    store.clear();
    EXPECT_EQ(store.depth, 0u);
    EXPECT_EQ(store.identifier, 0u);
    EXPECT_EQ(store.stylingMode, 0u);
    EXPECT_TRUE(store.codes.empty());
}

}  // namespace qv_scintilla_code_completion_test
