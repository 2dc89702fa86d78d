// The UPF lexer through a component: exact styles of commands, first arguments, options,
// brace groups, comments, ";" and backslash continuations with LF and CR LF line ends (equal
// styles); restarts after random edits and after partial styling equal a run from the start,
// and a restyle near the end leaves the text before its restart line alone; the keyword
// tables.
#include <random>
#include <string>

#include "editor/lexers/own_lexer_fixture.h"
#include "editor/lexers/upf_lexer.h"
#include "editor/lexers/upf_types_auto.h"

namespace upf_lexer_test
{
namespace
{

using own_lexer_fixture::withCrLf;

class cUpfLexerFixture : public own_lexer_fixture::cOwnLexerFixture
{
protected:
    void SetUp() override
    {
        cOwnLexerFixture::SetUp();
        send(SCI_SETLEXER, own_lexer_fixture::upfLexerNumber);
    }
};

struct cUpfStyleCase
{
    std::string text;
    std::string styles;  // hex digits: 1 command, 8 comment, b option, c brace group
};

TEST_F(cUpfLexerFixture, StylesEveryFormWithLfAndCrLf)
{
    const cUpfStyleCase cases[] = {
        {"create_power_domain PD -elements {a b}\n", "1111111111111111111 000 bbbbbbbbbb cccccc 0"},
        // A comment goes on after a backslash, not past an empty line.
        {"# a \\\nstill\n\nx y\n", "88888888888 00 1 00 0"},
        {"  # lead\nx\n", "88888888 0 1 0"},
        // A backslash joins the next line to the command: its options are options.
        {"set_isolation iso \\\n  -domain PD\n", "1111111111111 0000 bbbbbbbbbbbb 000 0"},
        // Without it an option at the command position waits for the next styled word.
        {"set_isolation iso\n  -domain PD\n", "1111111111111 0000 0 111111111111 0"},
        // An option right after the command word is its first argument; what follows is a
        // new command.
        {"set_scope -x y\n", "111111111 000 11 0"},
        {"set_scope a; load_upf b\n", "111111111 00 0 111111111 00 0"},
        // A brace group over lines; a bracket of the wrong kind ends it.
        {"cmd x -l {a\nb (c]}\ny\n", "111 00 bbb ccccccccc 1 0 1 0"},
        {"cmd x -l {a [b] {c}} -m v\n", "111 00 bbb cccccccccccc bbb 00 0"},
        {"Foo bar -Baz qux -a -b {x}\n", "111 0000 bbbbb 0000 bbb bbb cccc 0"},
        // Blanks before a command word are the command's; pending text at the end is 0.
        {"  set_scope a -", "11111111111 00 00"},
        // A "(" where a command begins is taken as the command word.
        {"(x) y\n", "1 00 11 0"},
    };
    for (const cUpfStyleCase& c : cases) {
        std::string expected = c.styles;
        std::erase(expected, ' ');
        ASSERT_EQ(expected.size(), c.text.size()) << c.text;
        EXPECT_EQ(lexed(c.text), expected) << c.text;
        EXPECT_EQ(lexed(withCrLf(c.text)), withCrLf(c.text, expected)) << "CR LF: " << c.text;
    }
}

// Random edits, each followed by styling of the whole text or of a part only: the styles
// always equal those of a fresh run over the same text.
TEST_F(cUpfLexerFixture, RestartsGiveWhatARunFromTheStartGives)
{
    const std::string pieces[] = {"create_power_domain PD -elements {a\n b}\n",
                                  "# note \\\n",
                                  "set_scope x\n",
                                  "\\\n",
                                  "  -domain PD ",
                                  "{",
                                  "}",
                                  "]",
                                  ";",
                                  "\r\n",
                                  "\n",
                                  "\n\n",
                                  "-x ",
                                  "connect_supply_net v ",
                                  "# c\n",
                                  "(",
                                  " -elements {a [b] (c)}\n"};
    qv3::cEditorComponent fresh;
    fresh.sendMessage(SCI_SETLEXER, own_lexer_fixture::upfLexerNumber, 0);
    std::mt19937 random(1802);
    std::string text;
    for (int i = 0; i < 80; ++i)
        text += pieces[random() % std::size(pieces)];
    load(text);
    colourise();
    for (int edit = 0; edit < 400; ++edit) {
        const auto length = static_cast<long long>(send(SCI_GETLENGTH));
        const long long at = static_cast<long long>(random() % static_cast<unsigned>(length + 1));
        if (random() % 3 == 0 && length > 0) {
            send(SCI_DELETERANGE, static_cast<uptr_t>(std::min(at, length - 1)),
                 1 + static_cast<sptr_t>(random() % 6));
        } else {
            const std::string& piece = pieces[random() % std::size(pieces)];
            send(SCI_INSERTTEXT, static_cast<uptr_t>(at), reinterpret_cast<sptr_t>(piece.c_str()));
        }
        // Now and then only a part is styled before the next edit.
        if (random() % 4 == 0) {
            const auto now = static_cast<long long>(send(SCI_GETLENGTH));
            send(SCI_COLOURISE, 0, static_cast<sptr_t>(random() % static_cast<unsigned>(now + 1)));
            continue;
        }
        colourise();
        loadInto(fresh, textOf(component));
        fresh.sendMessage(SCI_COLOURISE, 0, -1);
        ASSERT_EQ(styles(), stylesOf(fresh)) << "edit " << edit << "\n" << textOf(component);
    }
}

// Styling again from a line where a command begins restarts there: styles written over the
// text before it stay.
TEST_F(cUpfLexerFixture, RestylingNearTheEndStartsNearIt)
{
    std::string text;
    for (int i = 0; i < 500; ++i)
        text += "create_power_domain PD" + std::to_string(i) + " -elements {a\n  b}\n";
    load(text);
    colourise();
    const std::string first = styles();
    send(SCI_STARTSTYLING, 0, 0xFF);
    send(SCI_SETSTYLING, static_cast<uptr_t>(text.size()), 7);
    const auto lastLine = static_cast<int>(send(SCI_GETLINECOUNT)) - 3;
    send(SCI_COLOURISE, static_cast<uptr_t>(send(SCI_POSITIONFROMLINE, lastLine)), -1);
    const std::string again = styles();
    const auto restyledFrom = static_cast<size_t>(send(SCI_POSITIONFROMLINE, lastLine));
    EXPECT_EQ(again.substr(restyledFrom), first.substr(restyledFrom));
    EXPECT_EQ(again.substr(0, restyledFrom), std::string(restyledFrom, '7'));
}

TEST(UpfKeywords, EveryCommandAndOptionHasItsNumber)
{
    const char* commands[] = {"add_domain_elements",
                              "add_port_state",
                              "add_pst_state",
                              "bind_checker",
                              "connect_supply_net",
                              "create_hdl2upf_vct",
                              "create_power_domain",
                              "create_power_switch",
                              "create_pst",
                              "create_supply_net",
                              "create_supply_port",
                              "create_upf2hdl_vct",
                              "get_supply_net",
                              "load_upf",
                              "map_isolation_cell",
                              "map_level_shifter_cell",
                              "map_power_switch",
                              "map_retention_cell",
                              "merge_power_domains",
                              "name_format",
                              "save_upf",
                              "set_design_top",
                              "set_domain_supply_net",
                              "set_isolation",
                              "set_isolation_control",
                              "set_level_shifter",
                              "set_pin_related_supply",
                              "set_power_switch",
                              "set_retention",
                              "set_retention_control",
                              "set_scope",
                              "upf_version",
                              "add_power_state",
                              "associate_supply_set",
                              "connect_logic_net",
                              "connect_supply_set",
                              "create_composite_domain",
                              "create_logic_net",
                              "create_logic_port",
                              "create_supply_set",
                              "describe_state_transition",
                              "load_simstate_behavior",
                              "load_upf_protected",
                              "set_partial_on_translation",
                              "set_port_attributes",
                              "set_retention_elements",
                              "set_simstate_behavior",
                              "use_interface_cell",
                              "use_retention_cell"};
    const char* options[] = {"applies_to",
                             "clamp_value",
                             "control_port",
                             "domain",
                             "direction",
                             "elements",
                             "input_supply_port",
                             "isolation_ground_net",
                             "isolation_power_net",
                             "isolation_sense",
                             "isolation_signal",
                             "lib_cell_type",
                             "off_state",
                             "on_state",
                             "output_supply_port",
                             "ports",
                             "primary_ground_net",
                             "primary_power_net",
                             "restore_signal",
                             "retention_ground_net",
                             "retention_power_net",
                             "save_signal",
                             "assert_r_mutex",
                             "assert_rs_mutex",
                             "assert_s_mutex",
                             "error_state",
                             "hdl_type",
                             "include_scope",
                             "lib_cells",
                             "lib_model_name",
                             "location",
                             "module",
                             "pins",
                             "port",
                             "power_domains",
                             "pst",
                             "related_ground_pin",
                             "related_power_pin",
                             "reuse",
                             "resolve",
                             "rule",
                             "scope",
                             "state",
                             "supplies",
                             "table",
                             "threshold",
                             "vct",
                             "version",
                             "cells",
                             "pg_type",
                             "rail_connection",
                             "ack_port",
                             "ack_delay",
                             "on_partial_state",
                             "no_isolation",
                             "isolation_prefix",
                             "isolation_suffix",
                             "level_shift_prefix",
                             "level_shift_suffix",
                             "no_shift",
                             "no_retention",
                             "all_equivalent"};
    ASSERT_EQ(std::size(commands), 49U);
    ASSERT_EQ(std::size(options), 62U);
    for (size_t i = 0; i < std::size(commands); ++i)
        EXPECT_EQ(qv3::string_to_upf_command(commands[i]), static_cast<int>(i) + 2) << commands[i];
    for (size_t i = 0; i < std::size(options); ++i)
        EXPECT_EQ(qv3::string_to_upf_argument(options[i]), static_cast<int>(i) + 18) << options[i];
    for (const char* other : {"", "set_scopes", "Set_scope", "create", "-domain", "domains", "p"}) {
        EXPECT_EQ(qv3::string_to_upf_command(other), 0) << other;
        EXPECT_EQ(qv3::string_to_upf_argument(other), 0) << other;
    }
}

}  // namespace
}  // namespace upf_lexer_test
