// The UPF lexer against tclsh: a Tcl script splits a power-intent file into commands with
// Tcl's own "info complete" and lists every word; the command word must be style 1, its first
// argument 0, a later "-" word 11, a braced word after an option 12 up to Tcl's matching
// brace, a plain word after an option 0. The file avoids the two forms where the lexer is not
// Tcl (an option on a next line without a backslash, an option right after the command word).
// With CR LF line ends the styles are the same.
#include <cstdio>
#include <sstream>
#include <string>

#include "editor/lexers/own_lexer_fixture.h"

namespace upf_lexer_tclsh_test
{
namespace
{

std::string tclReadFile(const std::string& path)
{
    std::string out;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            out.append(buffer, n);
        std::fclose(file);
    }
    return out;
}

class cUpfTclshFixture : public own_lexer_fixture::cOwnLexerFixture
{
protected:
    void SetUp() override
    {
        cOwnLexerFixture::SetUp();
        send(SCI_SETLEXER, own_lexer_fixture::upfLexerNumber);
    }
};

TEST_F(cUpfTclshFixture, WordsStyledAsTclSplitsThem)
{
    const std::string path = QV_TEST_DATA_DIR "/editor/power_intent.upf";
    const std::string text = tclReadFile(path);
    ASSERT_FALSE(text.empty());
    const std::string command =
        "timeout 60 " QV_TCLSH " '" QV_LEXER_TEST_DIR "/upf_words.tcl' '" + path + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string listing;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        listing.append(buffer, n);
    ASSERT_EQ(::pclose(pipe), 0) << listing;

    const std::string styled = lexed(text);
    std::istringstream words(listing);
    std::string kind;
    size_t offset = 0;
    size_t length = 0;
    int counted[5] = {};
    while (words >> kind >> offset >> length) {
        ASSERT_LE(offset + length, text.size());
        const char expected = kind == "first"    ? '1'
                              : kind == "option" ? 'b'
                              : kind == "brace"  ? 'c'
                                                 : '0';
        counted[kind == "first"    ? 0
                : kind == "second" ? 1
                : kind == "option" ? 2
                : kind == "brace"  ? 3
                                   : 4]++;
        EXPECT_EQ(styled.substr(offset, length), std::string(length, expected))
            << kind << " \"" << text.substr(offset, length) << "\" at " << offset;
    }
    for (int n : counted)
        EXPECT_GT(n, 0) << "every kind of word met";

    EXPECT_EQ(lexed(own_lexer_fixture::withCrLf(text)), own_lexer_fixture::withCrLf(text, styled));
}

}  // namespace
}  // namespace upf_lexer_tclsh_test
