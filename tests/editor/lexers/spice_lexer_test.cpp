// The SPICE lexer through a component: exact styles of element, command, comment, keyword,
// value and group forms in the six dialects, with LF and with CR LF line ends (equal styles);
// fold levels of subcircuits, block comments, comment runs and model descriptions; restarts
// after edits equal a run from the text's start; its properties and word lists.
#include <random>
#include <string>
#include <vector>

#include "editor/lexers/own_lexer_fixture.h"
#include "editor/lexers/spice_lexer.h"

namespace spice_lexer_test
{
namespace
{

using own_lexer_fixture::withCrLf;

class cSpiceLexerFixture : public own_lexer_fixture::cOwnLexerFixture
{
protected:
    void SetUp() override
    {
        cOwnLexerFixture::SetUp();
        send(SCI_SETLEXER, own_lexer_fixture::spiceLexerNumber);
    }
    // The fold properties of the restart tests, on a component and on the one folding afresh.
    static void setRestartProperties(qv3::cEditorComponent& editor, const char* dialect)
    {
        editor.sendMessage(SCI_SETLEXER, own_lexer_fixture::spiceLexerNumber, 0);
        setPropertyOf(editor, "foldcommentlines", "1");
        setPropertyOf(editor, "foldmodeldescriptions", "1");
        setPropertyOf(editor, "spicelexersyntax", dialect);
    }
};

struct cSpiceStyleCase
{
    const char* dialect;
    std::string text;
    std::string styles;
};

// Styles as hex digits: 1 command, 8 comment, 9 block comment, b keyword, c value or group,
// e element name, f rest of an element or subcircuit line.
TEST_F(cSpiceLexerFixture, StylesEveryFormWithLfAndCrLf)
{
    const cSpiceStyleCase cases[] = {
        // Element line with two parameters; a subcircuit line; a source with "pulse(...)".
        {"generic", "M1 d g s b nch w=1u l=2u\n", "eefffffffffffffffcc000cc0"},
        {"generic", ".subckt inv in out\nR1 a b\n", "1111111ffffffffffffeefffff"},
        {"generic", ".SUBCIRCUIT x\n.macro m\n.mac n\n.sstprobe p\n.ends\n",
         "11111111111fff111111fff1111fff111111111fff111110"},
        {"generic", "V1 in 0 pulse(0 1 2n)\n", "eeffffffbbbbbcccccccc0"},
        // Comment lines; leading blanks keep the style before them, the line end is 0.
        {"generic", "* comment\n", "8888888880"},
        {"generic", "R1 a b\n  * note\n", "eefffffff8888880"},
        {"generic", "$ dollar\n; semi\n", "8888888808888880"},
        {"generic", "# hash\n#word\n", "8888880888880"},
        // "*." and "*|" forms: commands in CDL and Calibre, resp. DSPF; comments elsewhere.
        {"generic", "*.PININFO a:I\n", "88888888888880"},
        {"cdl", "*.PININFO a:I\n", "11111111100000"},
        {"calibre", "*.CONNECT a b\n", "11111111100000"},
        {"dspf", "*.PININFO a:I\n", "88888888888880"},
        {"dspf", "*|NET a 1\n", "1111100000"},
        {"cdl", "*|NET a 1\n", "8888888880"},
        // Comments after a blank; ";" or "!" directly after a word start nothing.
        {"generic", "R1 a b ; c\n", "eefffff8880"},
        {"generic", "R1 a b;c\n", "eefffffff"},
        {"generic", "R1 a $ c\nR2 a $c\nR3 $$c\n", "eefff8880eeffffffeef8880"},
        {"generic", "R1 a # c\nR2 a #c\n", "eefff8880eeffffff"},
        {"eldo", "R1 a b ! c\n", "eefffff8880"},
        {"generic", "R1 a b ! c\n", "eefffffffff"},
        {"hspice", "R1 a b ! c\n", "eefffffffff"},
        {"eldo", "! top\n", "888880"},
        // Block comment: everything up to the "#end" line is 9, its line end 0.
        {"generic", "#com\nR1 a b\n  x #end\n#END\nR2 c d\n", "99999999999999999999999990eeffff f"},
        // An unclosed quote is no group; groups on the next line are.
        {"generic", "R1 a b r='1+2\nR2 c d {x}\n", "eefffffff00000eefffffccc0"},
        // A continuation line keeps style 15 for "+" and the next name with its "=".
        {"generic", "M1 d g s b nch\n+ w=1u l=2u\n", "eefffffffffffffffffcc000cc0"},
        {"generic", ".model nch nmos level=1\n", "1111110000000000000000c0"},
        {"generic", ".tran 1n 10n UIC\n", "1111100000000bbb0"},
        {"generic", ".TRAN 1n\n", "111110000"},
        {"generic", "V1 a 0 dc 0 ac 1\n", "eefffffbb000bb000"},
        // Values: up to an opening character, brackets in values, "=" after a blank.
        {"generic", "R1 a b r=f[2](x)\n", "eefffffffccccccc0"},
        {"generic", "R1 a b r = 5\n", "eefffffffffc0"},
        {"generic", "X1 a b sub p='x(1)' q=\"s\"\n", "eefffffffffffcccccc000ccc0"},
    };
    for (const cSpiceStyleCase& c : cases) {
        std::string expected = c.styles;
        std::erase(expected, ' ');
        ASSERT_EQ(expected.size(), c.text.size()) << c.text;
        setProperty("spicelexersyntax", c.dialect);
        EXPECT_EQ(lexed(c.text), expected) << c.dialect << ": " << c.text;
        EXPECT_EQ(lexed(withCrLf(c.text)), withCrLf(c.text, expected))
            << c.dialect << " with CR LF: " << c.text;
    }
}

struct cSpiceFoldCase
{
    std::string text;
    std::vector<int> levels;
    bool foldComments = false;
    bool foldModels = false;
};

constexpr int spiceBase = 0x400;
constexpr int spiceHead = 0x2000;

TEST_F(cSpiceLexerFixture, FoldsSubcircuitsBlocksCommentRunsAndModels)
{
    const int b = spiceBase;
    const int h = spiceHead;
    const cSpiceFoldCase cases[] = {
        // A subcircuit: its head, the body and ".ends" inside, the next line outside.
        {".subckt inv a b\nM1 a b\n.ends\nR1 x y\n", {b | h, b + 1, b + 1, b}},
        {".subckt a\n.SUBCKT b\nR\n.ends\n.eom\nR\n", {b | h, (b + 1) | h, b + 2, b + 2, b + 1, b}},
        {".macro m\nR\n.eom\n.mac n\nR\n.ends\n", {b | h, b + 1, b + 1, b | h, b + 1, b + 1}},
        // ".subckt lib" opens nothing; unmatched ends never take a level below the base.
        {".subckt lib x\nR1\n.ends\nR2\n", {b, b, b, b}},
        {".SUBCKT LIB x\n.ends\n.ends\n#end\nR\n", {b, b, b, b, b}},
        // A block comment: "#com" heads it, the "#end" line lies outside.
        {"#com\nx\n.subckt y\n#end\ny\n", {b | h, b + 1, b + 1, b, b}},
        // Comment runs: only with the property, two lines at least.
        {"* a\n* b\nR1\n", {b | h, b + 1, b}, true},
        {"* a\n\n  * b\n.end\n", {b | h, b + 1, b + 1, b}, true},
        {"* a\nR1\n* b\n", {b, b, b}, true},
        {"* a\n* b\nR1\n", {b, b, b}, false},
        {"* a\n* b\n+ c\n", {b | h, b + 1, b}, true},
        // Model descriptions: two "+" lines at least, with the property.
        {".model m nmos\n+ a=1\nR1\n", {b, b, b}, false, true},
        {".model m nmos\n+ a=1\n+ b=2\nR1\n", {b | h, b + 1, b + 1, b}, false, true},
        {".model m nmos\n+ a=1\n+ b=2\nR1\n", {b, b, b, b}, false, false},
        {".model m nmos\n+ a=1\n\n+ b=2\nR1\n", {b | h, b + 1, b + 1, b + 1, b}, false, true},
        {".model m nmos\n+ a=1\n+ b=2\n\nR1\n", {b | h, b + 1, b + 1, b, b}, false, true},
        {".model m nmos\n+ a=1\n+ b=2\n.model n pmos\n", {b | h, b + 1, b + 1, b}, false, true},
    };
    for (const cSpiceFoldCase& c : cases) {
        setProperty("foldcommentlines", c.foldComments ? "1" : "0");
        setProperty("foldmodeldescriptions", c.foldModels ? "1" : "0");
        load(c.text);
        colourise();
        EXPECT_EQ(levels(), c.levels) << c.text;
        load(withCrLf(c.text));
        colourise();
        EXPECT_EQ(levels(), c.levels) << "with CR LF: " << c.text;
    }
}

struct cSpiceRestartCase
{
    const char* why;
    std::string text;
    long long at;
    std::string inserted;  // or, when empty, one byte deleted at "at"
};

// One edit of a folded text, restyled from where the styles became stale as painting
// restyles: the styles and levels of a fresh run over the same text. The restart line's
// level, and what lies before it, must not come from the text as it was.
TEST_F(cSpiceLexerFixture, RestartsAfterOneEditGiveWhatAFreshRunGives)
{
    const cSpiceRestartCase cases[] = {
        {"styling sees a block comment after \"#end\" behind a lone CR", "#com \r#end\nR1\nR2\n*\n",
         19, "*\n"},
        {"styling sees a block comment from \"#com{\"", "#com{\nR1\nR2\nR3\n#com\n", 15, "R4\n"},
        {"a comment line finds the next one after blank lines", "* a\n\n\nR\n", 6, "* b\n"},
        {"a model line finds its second \"+\" line after blank lines", ".model m n\n+ a=1\n\n\nR\n",
         19, "+ b=2\n"},
        {"a blank line in a model description finds a \"+\" line after a comment",
         ".model m n\n+ a=1\n+ b=2\n\n\n\n* c\nR\n", 30, "+ d=3\n"},
        // The first failing edit of random sequences 44, 311 and 351, made small; 44: the
        // restart took the level the edited line had as the "#end" line.
        {"sequence 44", "#com\n#end", 5, ""},
        {"sequence 311", "#com \r#end\n\n\n*\n*", 13, "\n"},
        {"sequence 351", "#com{\n\n\n\n#com", 8, ""},
    };
    qv3::cEditorComponent fresh;
    for (qv3::cEditorComponent* editor : {&component, &fresh})
        setRestartProperties(*editor, "generic");
    for (const cSpiceRestartCase& c : cases) {
        ASSERT_LE(c.at, static_cast<long long>(c.text.size())) << c.why;
        load(c.text);
        colourise();
        if (c.inserted.empty())
            send(SCI_DELETERANGE, static_cast<uptr_t>(c.at), 1);
        else
            send(SCI_INSERTTEXT, static_cast<uptr_t>(c.at),
                 reinterpret_cast<sptr_t>(c.inserted.c_str()));
        send(SCI_COLOURISE, static_cast<uptr_t>(send(SCI_GETENDSTYLED)), -1);
        loadInto(fresh, textOf(component));
        fresh.sendMessage(SCI_COLOURISE, 0, -1);
        EXPECT_EQ(styles(), stylesOf(fresh)) << c.why;
        EXPECT_EQ(levels(), levelsOf(fresh)) << c.why;
    }
}

// A netlist with every form, edited at random places: after each edit the lazily restyled
// text has the styles and levels of a fresh run over the same text. Sequences 44, 311 and
// 351 once gave other levels.
TEST_F(cSpiceLexerFixture, RestartsAfterEditsGiveWhatAFreshRunGives)
{
    const std::string pieces[] = {".subckt a in out\n",
                                  "R1 in n1 {r}\n",
                                  "+ tc=1 ; note\n",
                                  "* comment\n",
                                  "#com\n",
                                  "#end\n",
                                  ".ends\n",
                                  "M1 d g s b n w='1+\n",
                                  ".model m n\n",
                                  "+ a=1\n",
                                  "\n",
                                  "V1 a 0 pulse(0 1 2n)\n",
                                  "\r\n",
                                  "*.PININFO a\n",
                                  "#co",
                                  "m\n",
                                  " = (x\n",
                                  "'"};
    qv3::cEditorComponent fresh;
    for (qv3::cEditorComponent* editor : {&component, &fresh})
        setRestartProperties(*editor, "cdl");
    for (const unsigned seed : {143u, 44u, 311u, 351u}) {
        std::mt19937 random(seed);
        std::string text;
        for (int i = 0; i < 60; ++i)
            text += pieces[random() % std::size(pieces)];
        load(text);
        colourise();
        for (int edit = 0; edit < 300; ++edit) {
            const auto length = static_cast<long long>(send(SCI_GETLENGTH));
            const long long at =
                static_cast<long long>(random() % static_cast<unsigned>(length + 1));
            if (random() % 3 == 0 && length > 0) {
                send(SCI_DELETERANGE, static_cast<uptr_t>(std::min(at, length - 1)),
                     1 + static_cast<sptr_t>(random() % 8));
            } else {
                const std::string& piece = pieces[random() % std::size(pieces)];
                send(SCI_INSERTTEXT, static_cast<uptr_t>(at),
                     reinterpret_cast<sptr_t>(piece.c_str()));
            }
            // From where the styles became stale, as painting restyles.
            send(SCI_COLOURISE, static_cast<uptr_t>(send(SCI_GETENDSTYLED)), -1);
            loadInto(fresh, textOf(component));
            fresh.sendMessage(SCI_COLOURISE, 0, -1);
            ASSERT_EQ(styles(), stylesOf(fresh)) << "sequence " << seed << ", edit " << edit << "\n"
                                                 << textOf(component);
            ASSERT_EQ(levels(), levelsOf(fresh)) << "sequence " << seed << ", edit " << edit << "\n"
                                                 << textOf(component);
        }
    }
}

TEST(SpiceLexer, PropertiesAndWordLists)
{
    ILexer* lexer = qv3::cSpiceLexerImpl::LexerFactorySpice();
    auto* spice = static_cast<qv3::cSpiceLexerImpl*>(lexer);
    EXPECT_EQ(lexer->Version(), 0);
    EXPECT_STREQ(lexer->PropertyNames(), "");
    const struct
    {
        const char* key;
        const char* value;
        int answer;
        int dialect;
        bool comments;
        bool models;
    } steps[] = {
        {"spicelexersyntax", "eldo", 0, 2, false, false},
        {"spicelexersyntax", "dspf", 0, 5, false, false},
        {"spicelexersyntax", "CDL", 0, 0, false, false},
        {"spicelexersyntax", "calibre", 0, 4, false, false},
        {"foldcommentlines", "1", 0, 4, true, false},
        {"foldmodeldescriptions", "10", 0, 4, true, true},
        {"foldcommentlines", "yes", 0, 4, false, true},
        {"FoldCommentLines", "1", -1, 4, false, true},
        {"fold", "1", -1, 4, false, true},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(lexer->PropertySet(step.key, step.value), step.answer) << step.key;
        EXPECT_EQ(spice->getDialect(), step.dialect) << step.key << " " << step.value;
        EXPECT_EQ(spice->checkFoldCommentLines(), step.comments) << step.key;
        EXPECT_EQ(spice->checkFoldModelDescriptions(), step.models) << step.key;
    }
    EXPECT_EQ(lexer->WordListSet(0, "b a"), 0);
    EXPECT_EQ(lexer->WordListSet(0, "a  b"), -1) << "the same list";
    EXPECT_EQ(lexer->WordListSet(8, "x"), 0);
    EXPECT_EQ(lexer->WordListSet(9, "x"), -1);
    EXPECT_EQ(lexer->WordListSet(-1, "x"), -1);
    EXPECT_EQ(lexer->PrivateCall(1, nullptr), nullptr);
    lexer->Release();
}

}  // namespace
}  // namespace spice_lexer_test
