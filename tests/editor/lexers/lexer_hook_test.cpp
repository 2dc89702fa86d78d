// The built-in lexer library and the common lexer base: the pseudo library's entry points
// (names cut to the buffer, factories by index), its exact name, the component's numbers for
// its lexers; the buffered-styling operations of the base through a scripted lexer.
#include <cstring>
#include <functional>
#include <string>

#include "editor/component/editor_lexer_catalogue.h"
#include "editor/lexers/lexer_common.h"
#include "editor/lexers/own_lexer_fixture.h"

namespace lexer_hook_test
{
namespace
{

TEST(LexerHook, BuiltInEntryPoints)
{
    EXPECT_EQ(ReRadazIdoze__GetLexerCount(), 2);
    const struct
    {
        unsigned index;
        int length;
        const char* written;  // null: untouched
    } names[] = {{0, 100, "Spice"}, {1, 100, "Upf"}, {0, 3, "Sp"},     {1, 4, "Upf"},
                 {0, 1, ""},        {0, 0, nullptr}, {1, -5, nullptr}, {2, 100, nullptr}};
    for (const auto& c : names) {
        char buffer[8];
        std::memset(buffer, '#', sizeof buffer);
        ReRadazIdoze__GetLexerName(c.index, buffer, c.length);
        if (c.written == nullptr) {
            EXPECT_EQ(std::string(buffer, sizeof buffer), std::string(sizeof buffer, '#'))
                << c.index << " " << c.length;
        } else {
            const size_t n = std::strlen(c.written);
            EXPECT_EQ(std::string(buffer, n + 1), std::string(c.written, n + 1));
            EXPECT_EQ(buffer[n + 1], '#') << "nothing written after the zero byte";
        }
    }
    EXPECT_EQ(ReRadazIdoze__GetLexerFactory(2), nullptr);
    for (unsigned index : {0U, 1U}) {
        ILexer* lexer = ReRadazIdoze__GetLexerFactory(index)();
        ASSERT_NE(lexer, nullptr);
        EXPECT_EQ(lexer->Version(), 0);
        EXPECT_EQ(lexer->PropertySet("foldcommentlines", "1"), index == 0 ? 0 : -1);
        lexer->Release();
    }

    qv3::cDynamicLibraryImpl builtIn("<ReRadazIdoze>");
    EXPECT_TRUE(builtIn.IsValid());
    EXPECT_TRUE(builtIn.checkBuiltIn());
    EXPECT_EQ(builtIn.FindFunction("GetLexerCount"),
              reinterpret_cast<DynamicLibrary::Function>(&ReRadazIdoze__GetLexerCount));
    EXPECT_EQ(builtIn.FindFunction("GetLexerName"),
              reinterpret_cast<DynamicLibrary::Function>(&ReRadazIdoze__GetLexerName));
    EXPECT_EQ(builtIn.FindFunction("GetLexerFactory"),
              reinterpret_cast<DynamicLibrary::Function>(&ReRadazIdoze__GetLexerFactory));
    for (const char* other : {"getlexercount", "GetLexerCount ", "Load", ""})
        EXPECT_EQ(builtIn.FindFunction(other), nullptr) << other;
    for (const char* name :
         {"<reradazidoze>", "<RERADAZIDOZE>", "ReRadazIdoze", " <ReRadazIdoze>"}) {
        qv3::cDynamicLibraryImpl other(name);
        EXPECT_FALSE(other.IsValid()) << name;
        EXPECT_EQ(other.FindFunction("GetLexerCount"), nullptr) << name;
    }
    std::unique_ptr<DynamicLibrary> loaded(DynamicLibrary::Load(nullptr));
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(loaded->IsValid());
}

class cLexerHookFixture : public own_lexer_fixture::cOwnLexerFixture
{};

TEST_F(cLexerHookFixture, TheComponentNumbersTheOwnLexers1001And1002)
{
    EXPECT_EQ(qv3::editorLexerCatalogue::numberOf("Spice"), own_lexer_fixture::spiceLexerNumber);
    EXPECT_EQ(qv3::editorLexerCatalogue::numberOf("Upf"), own_lexer_fixture::upfLexerNumber);
    EXPECT_EQ(send(SCI_LOADLEXERLIBRARY, 0, reinterpret_cast<sptr_t>("<reradazidoze>")), 0);
    send(SCI_SETLEXERLANGUAGE, 0, reinterpret_cast<sptr_t>("Upf"));
    EXPECT_EQ(send(SCI_GETLEXER), own_lexer_fixture::upfLexerNumber);
    EXPECT_EQ(lexed("set_scope top\n"), "11111111100000");
}

// A lexer whose Lex runs a script of the base's styling operations over its whole range.
class cScriptedLexer final : public qv3::cLexerCommon
{
public:
    static inline std::function<void(cScriptedLexer&)> script;
    static ILexer* make() { return new cScriptedLexer; }
    void Release() override { delete this; }
    void Lex(unsigned int start, int length, int, IDocument* document) override
    {
        LexAccessor accessor(document);
        styler = &accessor;
        setBuffer(document->BufferPointer(), static_cast<int>(start), length);
        currentStyle = 3;
        script(*this);
        accessor.Flush();
        styler = nullptr;
    }
    void Fold(unsigned int, int, int, IDocument*) override {}
    int pendingRunStart() const { return runStart; }
    int style() const { return currentStyle; }
};

constexpr int scriptedLexerNumber = 977;

TEST_F(cLexerHookFixture, BufferedStylingWritesRunsOnlyWhereAsked)
{
    ASSERT_TRUE(qv3::editorLexerCatalogue::registerLexer(scriptedLexerNumber, "scripted",
                                                         &cScriptedLexer::make));
    const struct
    {
        std::function<void(cScriptedLexer&)> script;
        std::string styles;  // of "ab\ncdefgh\nij", all 0, after styling from 3 to 9
    } cases[] = {
        {[](cScriptedLexer& l) { l.saveFlushStyle(); }, "000333333000"},
        {[](cScriptedLexer& l) {
             l.saveColourTo(1, 5);  // before the range: nothing
             l.saveColourTo(5, 5);
             l.saveColourTo(4, 6);   // not beyond what is coloured: nothing
             l.saveColourTo(20, 7);  // clipped to the range
             l.saveFlushStyle();     // nothing left
         },
         "000555777000"},
        {[](cScriptedLexer& l) {
             l.saveSetNewStyle(5, 3);  // the current style: nothing, run start kept
             EXPECT_EQ(l.pendingRunStart(), 3);
             l.saveSetNewStyle(5, 9);
             EXPECT_EQ(l.pendingRunStart(), 5);
             l.saveSetNewStyle(7, 1);
             l.saveCorrectCurrentStyle(2);
             EXPECT_EQ(l.style(), 2);
             l.saveFlushStyle();
         },
         "000339922000"},
    };
    send(SCI_SETLEXER, scriptedLexerNumber);
    for (const auto& c : cases) {
        load("ab\ncdefgh\nij");
        send(SCI_STARTSTYLING, 0, 0xFF);
        send(SCI_SETSTYLING, 12, 0);
        cScriptedLexer::script = c.script;
        send(SCI_COLOURISE, 3, 9);
        EXPECT_EQ(styles(), c.styles);
    }
    std::string text = "AbC";
    cScriptedLexer* lexer = static_cast<cScriptedLexer*>(cScriptedLexer::make());
    lexer->to_lower(text);
    EXPECT_EQ(text, "abc");
    lexer->to_upper(text);
    EXPECT_EQ(text, "ABC");
    EXPECT_EQ(lexer->PropertySet("x", "1"), -1);
    EXPECT_EQ(lexer->WordListSet(0, "x"), -1);
    lexer->Release();
}

}  // namespace
}  // namespace lexer_hook_test
