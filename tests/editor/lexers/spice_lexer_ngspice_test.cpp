// The SPICE lexer against ngspice: a hand-written netlist with every element letter and
// generated netlists (nested subcircuits, continuations, "*", "$" and ";" comments, models)
// are read by "ngspice -b" through a deck that includes them and lists them physically and
// logically. Lines missing from the logical listing are comments (style 8 from their first
// text); logical lines begin with style 1 for a dot command and 14 for an element name; "+"
// lines go on in the style of the line before; every ".subckt" heads a fold up to its ".ends".
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "editor/lexers/own_lexer_fixture.h"
#include "support/temporary_directory.h"

namespace spice_lexer_ngspice_test
{
namespace
{

std::string ngspiceFirstWord(const std::string& line)
{
    std::istringstream in(line);
    std::string word;
    in >> word;
    for (char& c : word)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word;
}

// The logical lines ngspice lists for the included netlist (between its own ".global gnd"
// and the deck's ".control"); empty when ngspice did not run.
std::vector<std::string> ngspiceLogicalLines(const qvtest::cTemporaryDirectory& folder,
                                             const std::string& netlist, int& physicalLines)
{
    const std::string included = folder.writeFile("netlist.cir", netlist);
    const std::string deck = folder.writeFile(
        "deck.cir", "lexer comparison deck\n.include " + included +
                        "\n.control\nlisting physical\nlisting logical\n.endc\n.end\n");
    const std::string command = "timeout 60 " QV_NGSPICE " -b '" + deck + "' 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::vector<std::string> lines;
    if (pipe == nullptr)
        return lines;
    std::string output;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    ::pclose(pipe);
    std::istringstream in(output);
    std::string line;
    int listing = 0;  // 1 physical, 2 logical
    bool inside = false;
    physicalLines = 0;
    while (std::getline(in, line)) {
        const size_t colon = line.find(" : ");
        if (colon == std::string::npos)
            continue;
        const std::string text = line.substr(colon + 3);
        if (text == ".global gnd") {
            ++listing;
            inside = true;
            continue;
        }
        if (text == ".control" || text.rfind("*end of:", 0) == 0) {
            inside = false;
            continue;
        }
        if (!inside || text.rfind("*include", 0) == 0)
            continue;
        if (listing == 1)
            ++physicalLines;
        else if (listing == 2)
            lines.push_back(text);
    }
    return lines;
}

class cSpiceNgspiceFixture : public own_lexer_fixture::cOwnLexerFixture
{
protected:
    void SetUp() override
    {
        cOwnLexerFixture::SetUp();
        send(SCI_SETLEXER, own_lexer_fixture::spiceLexerNumber);
    }

    void compareWithNgspice(const std::string& netlist)
    {
        int physical = 0;
        const std::vector<std::string> logical = ngspiceLogicalLines(folder, netlist, physical);
        ASSERT_FALSE(logical.empty()) << "ngspice listed nothing";
        load(netlist);
        colourise();
        const std::string all = styles();
        std::vector<std::string> lines;
        std::istringstream in(netlist);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        // ngspice moves some lines (".param", ".model"): logical lines are counted by their
        // first word.
        std::map<std::string, int> listed;
        for (const std::string& line : logical)
            ++listed[ngspiceFirstWord(line)];
        int nonEmpty = 0;
        std::vector<int> openSubcircuits;
        for (int index = 0; index < static_cast<int>(lines.size()); ++index) {
            const std::string& line = lines[static_cast<size_t>(index)];
            const auto start = static_cast<size_t>(send(SCI_POSITIONFROMLINE, index));
            const size_t first = line.find_first_not_of(" \t");
            if (first == std::string::npos)
                continue;
            ++nonEmpty;
            const std::string word = ngspiceFirstWord(line);
            const std::string where = "line " + std::to_string(index + 1) + ": " + line;
            if (word[0] == '+') {
                ASSERT_GT(start, 0U);
                EXPECT_EQ(all[start + first], all[start - 1]) << where;
                continue;
            }
            if (listed[word] > 0) {
                --listed[word];
                EXPECT_EQ(all[start + first], word[0] == '.' ? '1' : 'e') << where;
                if (word == ".subckt") {
                    EXPECT_NE(send(SCI_GETFOLDLEVEL, index) & SC_FOLDLEVELHEADERFLAG, 0) << where;
                    openSubcircuits.push_back(index);
                } else if (word == ".ends" && !openSubcircuits.empty()) {
                    EXPECT_EQ(send(SCI_GETLASTCHILD, openSubcircuits.back(), -1), index) << where;
                    openSubcircuits.pop_back();
                }
                continue;
            }
            EXPECT_EQ(all.substr(start + first, line.size() - first),
                      std::string(line.size() - first, '8'))
                << "a comment for ngspice: " << where;
        }
        for (const auto& [word, left] : listed)
            EXPECT_EQ(left, 0) << "a logical line not met: " << word;
        // ngspice lists rewritten forms of some lines besides them.
        EXPECT_GE(physical, nonEmpty) << "every line listed";
        EXPECT_TRUE(openSubcircuits.empty());
    }

    qvtest::cTemporaryDirectory folder;
};

TEST_F(cSpiceNgspiceFixture, HandWrittenNetlistWithEveryElementLetter)
{
    FILE* file = std::fopen(QV_TEST_DATA_DIR "/editor/all_elements.cir", "rb");
    ASSERT_NE(file, nullptr);
    std::string netlist;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        netlist.append(buffer, n);
    std::fclose(file);
    compareWithNgspice(netlist);
}

// Random netlists: subcircuits nested up to three deep (each used), elements with
// continuations and trailing comments, comment lines, models.
std::string generatedNetlist(std::mt19937& random)
{
    std::string out = "* generated\n";
    int nodes = 1;
    int names = 0;
    const auto node = [&] { return "n" + std::to_string(random() % static_cast<unsigned>(nodes)); };
    const auto element = [&](std::string& into) {
        static const char* const forms[] = {
            "R%d %s %s 1k",  "C%d %s %s 1p",         "L%d %s %s 1u",      "V%d %s %s dc 1",
            "I%d %s %s 1m",  "E%d %s %s n0 0 2",     "G%d %s %s n0 0 1m", "D%d %s %s dm",
            "B%d %s %s v=1", "M%d %s %s 0 0 mm w=1u"};
        char line[160];
        std::snprintf(line, sizeof line, forms[random() % std::size(forms)], ++names,
                      node().c_str(), node().c_str());
        into += line;
        if (random() % 4 == 0)
            into += "\n+ ";
        const unsigned tail = random() % 6;
        into += tail == 0 ? " $ dollar note\n" : tail == 1 ? " ; semicolon note\n" : "\n";
        if (random() % 5 == 0)
            into += "* a comment line\n";
        ++nodes;
    };
    std::vector<std::string> subcircuits;
    std::function<void(int)> subcircuit = [&](int depth) {
        const std::string name = "sub" + std::to_string(subcircuits.size());
        subcircuits.push_back(name);
        std::string body = ".subckt " + name + " n0 n1\n";
        const int saved = nodes;
        nodes = 2;
        for (int i = 0; i < 3; ++i)
            element(body);
        if (depth < 3 && random() % 2 == 0) {
            const size_t inner = subcircuits.size();
            out += body;
            body.clear();
            subcircuit(depth + 1);
            body += "X" + std::to_string(++names) + " n0 n1 " + subcircuits[inner] + "\n";
        }
        body += ".ends " + name + "\n";
        out += body;
        nodes = saved;
    };
    // Nested subcircuits are known only inside their parent.
    std::vector<std::string> topLevel;
    for (int i = 0; i < 4; ++i) {
        topLevel.push_back("sub" + std::to_string(subcircuits.size()));
        subcircuit(1);
    }
    for (int i = 0; i < 30; ++i)
        element(out);
    for (const std::string& name : topLevel)
        out += "X" + std::to_string(++names) + " n1 n2 " + name + "\n";
    out += ".model dm d\n.model mm nmos level=1\n+ vto=0.7\n";
    return out;
}

TEST_F(cSpiceNgspiceFixture, GeneratedNetlists)
{
    std::mt19937 random(59112);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string netlist = generatedNetlist(random);
        SCOPED_TRACE(netlist);
        compareWithNgspice(netlist);
    }
}

}  // namespace
}  // namespace spice_lexer_ngspice_test
