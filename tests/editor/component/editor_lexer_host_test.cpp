// The lexer host of the editing component without a display: a test lexer styles and folds
// through it (lazily from the line holding the end of styling, again after a property or a
// keyword list it answers to), lexer numbers and names, the lexer libraries of a real shared
// object (numbered from 1001 in their order, loaded once), and the styling accessor and
// keyword lists of the public lexer header.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/component/editor_component.h"
#include "editor/component/editor_lexer_catalogue.h"
#include "editor/component/editor_lexer_interface.h"
#include "editor/component/support/editor_lexer_library_loader.h"

namespace editor_lexer_host_test
{

namespace
{

constexpr int hostLexerNumber = 150;

// One call of Lex or Fold as the test lexer saw it.
struct cHostCall
{
    char kind;  // 'L' or 'F'
    unsigned int start;
    int length;
    int initialStyle;
    bool operator==(const cHostCall& other) const
    {
        return kind == other.kind && start == other.start && length == other.length &&
               initialStyle == other.initialStyle;
    }
};

std::vector<cHostCall> hostCalls;
int hostReleases = 0;

// Letters in style 1 (or the property "letters"), digits 2, words of keyword list 0 in
// style 3; lines from "{" to "}" fold.
class cHostTestLexer final : public ILexer
{
public:
    int Version() const override { return lvOriginal; }
    void Release() override
    {
        ++hostReleases;
        delete this;
    }
    const char* PropertyNames() override { return "letters"; }
    int PropertyType(const char*) override { return 1; }
    const char* DescribeProperty(const char*) override { return "style of letters"; }
    int PropertySet(const char* key, const char* value) override
    {
        if (std::strcmp(key, "letters") != 0 || std::atoi(value) == letterStyle)
            return -1;
        letterStyle = std::atoi(value);
        return 0;
    }
    const char* DescribeWordListSets() override { return "keywords"; }
    int WordListSet(int n, const char* words) override
    {
        WordList next;
        next.Set(words);
        if (n != 0 || next == keywords)
            return -1;
        keywords = next;
        return 0;
    }
    void Lex(unsigned int start, int length, int initialStyle, IDocument* document) override
    {
        hostCalls.push_back({'L', start, length, initialStyle});
        LexAccessor styler(document);
        styler.StartAt(start);
        styler.StartSegment(start);
        const auto end = start + static_cast<unsigned int>(length);
        for (unsigned int i = start; i < end;) {
            const char c = styler[static_cast<int>(i)];
            unsigned int j = i;
            if (std::isalpha(static_cast<unsigned char>(c)) != 0) {
                std::string word;
                while (j < end &&
                       std::isalpha(static_cast<unsigned char>(styler[static_cast<int>(j)])) != 0)
                    word.push_back(styler[static_cast<int>(j++)]);
                styler.ColourTo(j - 1, keywords.InList(word) ? 3 : letterStyle);
            } else {
                styler.ColourTo(i, c >= '0' && c <= '9' ? 2 : 0);
                ++j;
            }
            i = j;
        }
        styler.Flush();
    }
    void Fold(unsigned int start, int length, int initialStyle, IDocument* document) override
    {
        hostCalls.push_back({'F', start, length, initialStyle});
        LexAccessor styler(document);
        int line = styler.GetLine(static_cast<int>(start));
        const int last = styler.GetLine(static_cast<int>(start) + length - 1);
        int level = SC_FOLDLEVELBASE;
        if (line > 0) {
            const int before = styler.LevelAt(line - 1);
            level = (before & SC_FOLDLEVELNUMBERMASK) + ((before & SC_FOLDLEVELHEADERFLAG) != 0);
            if (styler[styler.LineStart(line - 1)] == '}')
                level = std::max(level - 1, SC_FOLDLEVELBASE);
        }
        for (; line <= last; ++line) {
            const char first = styler[styler.LineStart(line)];
            styler.SetLevel(line, first == '{' ? level | SC_FOLDLEVELHEADERFLAG : level);
            if (first == '{')
                ++level;
            else if (first == '}')
                level = std::max(level - 1, SC_FOLDLEVELBASE);
        }
    }
    void* PrivateCall(int operation, void*) override { return operation == 7 ? this : nullptr; }

private:
    int letterStyle = 1;
    WordList keywords;
};

ILexer* hostMakeTestLexer()
{
    return new cHostTestLexer;
}

class cHostFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Once per process; a second registration of the same number is refused.
        static const bool registered = qv3::editorLexerCatalogue::registerLexer(
            hostLexerNumber, "hosttest", &hostMakeTestLexer);
        ASSERT_TRUE(registered ||
                    qv3::editorLexerCatalogue::numberOf("hosttest") == hostLexerNumber);
        hostCalls.clear();
        qv3::cEditorDisplayHooks hooks;
        hooks.restyleNeeded = [this] { ++restyles; };
        hooks.linesChanged = [this](int first, int last) { linesTold.emplace_back(first, last); };
        component.setDisplayHooks(hooks);
        component.setNotificationSink([this](SCNotification& n) {
            if (n.nmhdr.code == SCN_STYLENEEDED)
                stylesNeeded.push_back(n.position);
        });
    }
    sptr_t send(unsigned int message, uptr_t wParam = 0, sptr_t lParam = 0)
    {
        return component.sendMessage(message, wParam, lParam);
    }
    sptr_t sendText(unsigned int message, uptr_t wParam, const std::string& text)
    {
        return send(message, wParam, reinterpret_cast<sptr_t>(text.c_str()));
    }
    sptr_t sendTexts(unsigned int message, const std::string& key, const std::string& value)
    {
        return send(message, reinterpret_cast<uptr_t>(key.c_str()),
                    reinterpret_cast<sptr_t>(value.c_str()));
    }
    void load(const std::string& bytes)
    {
        send(SCI_CLEARALL);
        send(SCI_APPENDTEXT, bytes.size(), reinterpret_cast<sptr_t>(bytes.data()));
    }
    // Every byte's style as a digit (style 10 and up as letters from 'a').
    std::string styles()
    {
        std::string all;
        for (sptr_t position = 0; position < send(SCI_GETLENGTH); ++position) {
            const sptr_t style = send(SCI_GETSTYLEAT, static_cast<uptr_t>(position));
            all.push_back(static_cast<char>(style < 10 ? '0' + style : 'a' + style - 10));
        }
        return all;
    }
    std::vector<int> levels()
    {
        std::vector<int> all;
        for (sptr_t line = 0; line < send(SCI_GETLINECOUNT); ++line)
            all.push_back(static_cast<int>(send(SCI_GETFOLDLEVEL, static_cast<uptr_t>(line))));
        return all;
    }
    std::string lexerName()
    {
        std::string name(static_cast<size_t>(send(SCI_GETLEXERLANGUAGE)) + 1, '\0');
        send(SCI_GETLEXERLANGUAGE, 0, reinterpret_cast<sptr_t>(name.data()));
        name.pop_back();
        return name;
    }

    qv3::cEditorComponent component;
    int restyles = 0;
    std::vector<long long> stylesNeeded;
    std::vector<std::pair<int, int>> linesTold;
};

constexpr int hostB = SC_FOLDLEVELBASE;
constexpr int hostH = SC_FOLDLEVELHEADERFLAG;

// The whole text styled and folded by COLOURISE: style bytes and levels, one Lex and one
// Fold over the range with the style before it, one word to the display.
TEST_F(cHostFixture, StylesAndLevelsThroughTheHost)
{
    load("ab 12\n{\nx1\n}\nend\n");
    send(SCI_SETLEXER, hostLexerNumber);
    EXPECT_EQ(send(SCI_GETLEXER), hostLexerNumber);
    EXPECT_EQ(lexerName(), "hosttest");
    send(SCI_COLOURISE, 0, -1);
    EXPECT_EQ(styles(), "11022000120001110");
    EXPECT_EQ(levels(),
              (std::vector<int>{hostB, hostB | hostH, hostB + 1, hostB + 1, hostB, hostB}));
    EXPECT_EQ(send(SCI_GETENDSTYLED), send(SCI_GETLENGTH));
    EXPECT_EQ(hostCalls, (std::vector<cHostCall>{{'L', 0, 17, 0}, {'F', 0, 17, 0}}));
    // The display hears once of the lines whose levels the lexer changed (1 to 3, and the
    // line before the first, whose fold symbol depends on it).
    EXPECT_EQ(linesTold, (std::vector<std::pair<int, int>>{{0, 3}}));
    // Lexer queries pass through.
    EXPECT_EQ(send(SCI_PROPERTYTYPE, reinterpret_cast<uptr_t>("letters")), 1);
    std::string names(static_cast<size_t>(send(SCI_PROPERTYNAMES)), '\0');
    send(SCI_PROPERTYNAMES, 0, reinterpret_cast<sptr_t>(names.data()));
    EXPECT_EQ(names, "letters");
    EXPECT_NE(send(SCI_PRIVATELEXERCALL, 7), 0);
}

// What is about to be painted is lexed and folded from the start of the line holding the end
// of styling, with the style before that line; nothing when it is styled already.
TEST_F(cHostFixture, LazyFromTheLineOfTheEndOfStyling)
{
    load("ab 12\n{\nx1\n}\nend\n");
    send(SCI_SETLEXER, hostLexerNumber);
    component.ensureStyledTo(8);
    // Asked up to 8 (inside line 2): lexed to there.
    ASSERT_EQ(hostCalls, (std::vector<cHostCall>{{'L', 0, 8, 0}, {'F', 0, 8, 0}}));
    EXPECT_EQ(send(SCI_GETENDSTYLED), 8);
    hostCalls.clear();
    component.ensureStyledTo(7);
    EXPECT_TRUE(hostCalls.empty());
    // An edit in line 2 makes the styles stale from its start (8).
    sendText(SCI_INSERTTEXT, 9, "y");
    EXPECT_EQ(send(SCI_GETENDSTYLED), 8);
    component.ensureStyledTo(13);
    EXPECT_EQ(hostCalls, (std::vector<cHostCall>{{'L', 8, 5, 0}, {'F', 8, 5, 0}}));
    EXPECT_EQ(styles().substr(8, 5), "11200");
    hostCalls.clear();
    // The next request goes on from the line holding the end of styling (line 3 at 12).
    component.ensureStyledTo(19);
    EXPECT_EQ(hostCalls, (std::vector<cHostCall>{{'L', 12, 6, 0}, {'F', 12, 6, 0}}));
    // GETLASTCHILD styles what it reads: the fold of line 1 ends at line 3.
    load("{\na\nb\n}\nc\n");
    EXPECT_EQ(send(SCI_GETLASTCHILD, 0, -1), 3);
}

// A lexer's answer to a property or keyword list restyles from the position it names; the
// display hears that styles must be made again. A property the lexer ignores changes
// nothing, but its value is kept.
TEST_F(cHostFixture, RestyleAfterPropertyAndKeywords)
{
    load("ab 12\nend\n");
    send(SCI_SETLEXER, hostLexerNumber);
    send(SCI_COLOURISE, 0, -1);
    restyles = 0;
    sendTexts(SCI_SETPROPERTY, "letters", "5");
    EXPECT_EQ(send(SCI_GETENDSTYLED), 0);
    EXPECT_EQ(restyles, 1);
    component.ensureStyledTo(send(SCI_GETLENGTH));
    EXPECT_EQ(styles(), "5502205550");
    sendTexts(SCI_SETPROPERTY, "letters", "5");
    sendTexts(SCI_SETPROPERTY, "other", "x");
    EXPECT_EQ(send(SCI_GETENDSTYLED), send(SCI_GETLENGTH)) << "nothing to restyle";
    EXPECT_EQ(restyles, 1);
    std::string value(8, '\0');
    EXPECT_EQ(send(SCI_GETPROPERTY, reinterpret_cast<uptr_t>("other"),
                   reinterpret_cast<sptr_t>(value.data())),
              1);
    EXPECT_STREQ(value.c_str(), "x");
    EXPECT_EQ(send(SCI_GETPROPERTYINT, reinterpret_cast<uptr_t>("letters"), 9), 5);
    EXPECT_EQ(send(SCI_GETPROPERTYINT, reinterpret_cast<uptr_t>("none"), 9), 9);

    sendText(SCI_SETKEYWORDS, 0, "end");
    EXPECT_EQ(send(SCI_GETENDSTYLED), 0);
    send(SCI_COLOURISE, 0, -1);
    EXPECT_EQ(styles(), "5502203330");
    sendText(SCI_SETKEYWORDS, 0, "end");
    sendText(SCI_SETKEYWORDS, 9, "ab");
    EXPECT_EQ(send(SCI_GETENDSTYLED), send(SCI_GETLENGTH));
}

// Restyling tells the display the range from the first to the last run of one style that
// changed, across the accessor's blocks and the gap of the style bytes; styling that
// changes nothing tells nothing.
TEST_F(cHostFixture, RestyleTellsTheChangedRunsOnly)
{
    std::string text;
    for (int line = 0; line < 1500; ++line)
        text += line == 400 ? "5a6 0\n" : line == 1200 ? "7b8 0\n" : "12 34\n";
    load(text);
    send(SCI_SETLEXER, hostLexerNumber);
    send(SCI_COLOURISE, 0, -1);
    long long from = 0;
    long long to = 0;
    ASSERT_TRUE(component.takeStyledRange(from, to));
    // A blank typed between the two letters leaves the styles' gap there.
    sendText(SCI_INSERTTEXT, 4800, " ");
    send(SCI_COLOURISE, 0, -1);
    static_cast<void>(component.takeStyledRange(from, to));

    // Letters in the style of digits: only "a" and "b" change, inside runs "5a6" and "7b8".
    sendTexts(SCI_SETPROPERTY, "letters", "2");
    send(SCI_COLOURISE, 0, -1);
    ASSERT_TRUE(component.takeStyledRange(from, to));
    EXPECT_EQ(from, 2400);
    EXPECT_EQ(to, 7200 + 1 + 3);
    const std::string all = styles();
    EXPECT_EQ(all.substr(2400, 6), "222020");
    EXPECT_EQ(all.substr(4799, 3), "002");
    EXPECT_EQ(all.substr(7201, 6), "222020");
    EXPECT_EQ(all.find('1'), std::string::npos);
    send(SCI_COLOURISE, 0, -1);
    EXPECT_FALSE(component.takeStyledRange(from, to));
}

// Lexer numbers: a change releases the lexer before and styles everything again; a new lexer
// starts in its own state (properties set before it are not replayed); a number or name
// without a lexer styles as plain text; the container asks with SCN_STYLENEEDED.
TEST_F(cHostFixture, LexerNumbersNamesAndTheContainer)
{
    load("ab 12\n");
    send(SCI_SETLEXER, hostLexerNumber);
    sendTexts(SCI_SETPROPERTY, "letters", "4");
    send(SCI_COLOURISE, 0, -1);
    ASSERT_EQ(styles(), "440220");
    hostReleases = 0;
    send(SCI_SETLEXER, hostLexerNumber);
    EXPECT_EQ(hostReleases, 0) << "the same number keeps its lexer";
    send(SCI_SETLEXER, 777);
    EXPECT_EQ(hostReleases, 1);
    EXPECT_EQ(send(SCI_GETLEXER), 777);
    EXPECT_EQ(send(SCI_GETENDSTYLED), 0);
    send(SCI_COLOURISE, 0, -1);
    EXPECT_EQ(styles(), "000000");
    sendText(SCI_SETLEXERLANGUAGE, 0, "hosttest");
    EXPECT_EQ(send(SCI_GETLEXER), hostLexerNumber);
    send(SCI_COLOURISE, 0, -1);
    EXPECT_EQ(styles(), "110220") << "a new lexer in its first state";
    sendText(SCI_SETLEXERLANGUAGE, 0, "no such lexer");
    EXPECT_EQ(send(SCI_GETLEXER), 1);
    EXPECT_EQ(lexerName(), "null");

    send(SCI_SETLEXER, SCLEX_CONTAINER);
    stylesNeeded.clear();
    component.ensureStyledTo(4);
    EXPECT_EQ(stylesNeeded, (std::vector<long long>{4}));
    EXPECT_EQ(send(SCI_GETENDSTYLED), 0) << "nobody styled";
}

// The library of two lexers, loaded by absolute path: "Digits" is 1001 and "Words" 1002 in
// its order, both style through the host; a second load asks for nothing and adds nothing.
TEST_F(cHostFixture, LexerLibraryLoadedOnce)
{
    const int asked = editor_lexer_library_loader::loadsAsked();
    EXPECT_EQ(sendText(SCI_LOADLEXERLIBRARY, 0, QV_TEST_LEXER_LIBRARY), 2);
    EXPECT_EQ(editor_lexer_library_loader::loadsAsked(), asked + 1);
    EXPECT_EQ(qv3::editorLexerCatalogue::numberOf("Digits"), 1001);
    EXPECT_EQ(qv3::editorLexerCatalogue::numberOf("Words"), 1002);
    EXPECT_EQ(sendText(SCI_LOADLEXERLIBRARY, 0, QV_TEST_LEXER_LIBRARY), 0);
    EXPECT_EQ(editor_lexer_library_loader::loadsAsked(), asked + 1);
    EXPECT_EQ(qv3::editorLexerCatalogue::nameOf(1003), "");

    load("{\nab 42\n}\nif x\n");
    send(SCI_SETLEXER, 1001);
    EXPECT_EQ(lexerName(), "Digits");
    send(SCI_COLOURISE, 0, -1);
    EXPECT_EQ(styles(), "000001100000000");
    EXPECT_EQ(levels(), (std::vector<int>{hostB | hostH, hostB + 1, hostB + 1, hostB, hostB}));
    sendTexts(SCI_SETPROPERTY, "digit.style", "4");
    send(SCI_COLOURISE, 0, -1);
    EXPECT_EQ(styles(), "000004400000000");
    send(SCI_SETLEXER, 1002);
    sendText(SCI_SETKEYWORDS, 0, "if");
    send(SCI_COLOURISE, 0, -1);
    EXPECT_EQ(styles(), "003300000022030");
}

// A path that opens nothing, and a library without the factory entry point, register no
// lexer; neither is asked for again.
TEST_F(cHostFixture, InvalidLibrariesRegisterNothing)
{
    const int asked = editor_lexer_library_loader::loadsAsked();
    const std::string missing = std::string(QV_TEST_LEXER_LIBRARY) + ".missing";
    for (const std::string& path : {missing, std::string(QV_TEST_LEXER_LIBRARY_WITHOUT_FACTORY)}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(sendText(SCI_LOADLEXERLIBRARY, 0, path), 0);
        EXPECT_EQ(sendText(SCI_LOADLEXERLIBRARY, 0, path), 0);
    }
    EXPECT_EQ(editor_lexer_library_loader::loadsAsked(), asked + 2);
    // The numbers stay free for the next library.
    EXPECT_EQ(qv3::editorLexerCatalogue::factory(1003), nullptr);
}

// A document for the accessor alone: text, styles and the calls that wrote them.
class cHostFakeDocument final : public IDocument
{
public:
    explicit cHostFakeDocument(std::string bytes, bool contiguous = true, int page = 0)
        : text(std::move(bytes)), styleBytes(text.size(), '\0'), hasBuffer(contiguous),
          codePage(page)
    {}
    int Version() const override { return dvOriginal; }
    void SetErrorStatus(int) override {}
    int Length() const override { return static_cast<int>(text.size()); }
    void GetCharRange(char* buffer, int position, int length) const override
    {
        ++rangeReads;
        std::memcpy(buffer, text.data() + position, static_cast<size_t>(length));
    }
    char StyleAt(int position) const override { return styleBytes[static_cast<size_t>(position)]; }
    int LineFromPosition(int) const override { return 0; }
    int LineStart(int line) const override { return line <= 0 ? 0 : Length(); }
    int GetLevel(int) const override { return SC_FOLDLEVELBASE; }
    int SetLevel(int, int) override { return SC_FOLDLEVELBASE; }
    int GetLineState(int) const override { return 0; }
    int SetLineState(int, int) override { return 0; }
    void StartStyling(int position, char) override { styling = position; }
    bool SetStyleFor(int length, char style) override
    {
        writes.push_back(length);
        styleBytes.replace(static_cast<size_t>(styling), static_cast<size_t>(length),
                           static_cast<size_t>(length), style);
        styling += length;
        return true;
    }
    bool SetStyles(int length, const char* styles) override
    {
        writes.push_back(length);
        styleBytes.replace(static_cast<size_t>(styling), static_cast<size_t>(length), styles,
                           static_cast<size_t>(length));
        styling += length;
        return true;
    }
    void DecorationSetCurrentIndicator(int) override {}
    void DecorationFillRange(int, int, int) override {}
    void ChangeLexerState(int, int) override {}
    int CodePage() const override { return codePage; }
    bool IsDBCSLeadByte(char) const override { return false; }
    const char* BufferPointer() override { return hasBuffer ? text.c_str() : nullptr; }
    int GetLineIndentation(int) override { return 0; }

    std::string text;
    std::string styleBytes;
    bool hasBuffer;
    int codePage;
    int styling = 0;
    std::vector<int> writes;
    mutable int rangeReads = 0;
};

// The accessor writes runs through a buffer of 4000 bytes (a longer run at once); reads come
// from the contiguous text, or through windows of it without one; out of range reads give
// the fallback; the code page chooses the encoding.
TEST(EditorLexerAccessor, BuffersRunsReadsAndEncodings)
{
    cHostFakeDocument document(std::string(12000, 'x'));
    {
        LexAccessor styler(&document);
        styler.StartAt(0);
        styler.StartSegment(0);
        styler.ColourTo(0, 1);     // 1 byte
        styler.ColourTo(2999, 2);  // 2999 bytes: 3000 buffered
        styler.ColourTo(3999, 3);  // 1000 more: 4000, still buffered
        styler.ColourTo(4000, 4);  // the buffer goes out first
        styler.ColourTo(3000, 9);  // before the segment: nothing
        styler.ColourTo(9999, 5);  // 5999 bytes: more than a buffer, at once
        EXPECT_EQ(styler.StylingPosition(), 10000);
        styler.Flush();
        styler.Flush();
        EXPECT_EQ(document.writes, (std::vector<int>{4000, 1, 5999}));
    }
    EXPECT_EQ(document.styleBytes.substr(0, 2), std::string("\x01\x02"));
    EXPECT_EQ(document.styleBytes[3999], 3);
    EXPECT_EQ(document.styleBytes[4000], 4);
    EXPECT_EQ(document.styleBytes[9999], 5);
    EXPECT_EQ(document.styleBytes[10000], 0);

    cHostFakeDocument windowed("0123456789", false);
    LexAccessor reader(&windowed);
    EXPECT_EQ(reader[3], '3');
    EXPECT_EQ(reader[9], '9');
    EXPECT_EQ(windowed.rangeReads, 1);
    EXPECT_EQ(reader[10], ' ');
    EXPECT_EQ(reader.SafeGetCharAt(-1, '!'), '!');
    EXPECT_TRUE(reader.Match(2, "234"));
    EXPECT_FALSE(reader.Match(8, "890"));

    struct cEncodingCase
    {
        int codePage;
        int encoding;
    };
    for (const cEncodingCase& c :
         {cEncodingCase{0, LexAccessor::enc8bit}, cEncodingCase{65001, LexAccessor::encUnicode},
          cEncodingCase{932, LexAccessor::encDBCS}, cEncodingCase{1361, LexAccessor::encDBCS},
          cEncodingCase{1252, LexAccessor::enc8bit}}) {
        cHostFakeDocument paged("a", true, c.codePage);
        EXPECT_EQ(LexAccessor(&paged).Encoding(), c.encoding) << c.codePage;
    }
}

// Keyword lists: blanks and line ends separate words (only line ends with onlyLineEnds),
// words kept in byte order, lookups, equality.
TEST(EditorLexerAccessor, WordLists)
{
    WordList words;
    words.Set("  model\tpulse\r\nac  dc\n");
    EXPECT_EQ(words.Length(), 4);
    EXPECT_STREQ(words.WordAt(0), "ac");
    EXPECT_STREQ(words.WordAt(3), "pulse");
    EXPECT_EQ(words.WordAt(4), nullptr);
    EXPECT_TRUE(words.InList("dc"));
    EXPECT_TRUE(words.InList(std::string("model")));
    EXPECT_FALSE(words.InList("mod"));
    EXPECT_FALSE(words.InList(static_cast<const char*>(nullptr)));
    WordList same;
    same.Set("dc ac pulse model");
    EXPECT_TRUE(words == same);
    same.Set("dc ac pulse");
    EXPECT_TRUE(words != same);
    WordList lines(true);
    lines.Set("two words\nthird");
    EXPECT_EQ(lines.Length(), 2);
    EXPECT_TRUE(lines.InList("two words"));
    words.Clear();
    EXPECT_EQ(words.Length(), 0);
}

}  // namespace

}  // namespace editor_lexer_host_test
