// The lexers against independent readers of the same files: Python's own tokenizer over
// modules of the Python library, the C++ compiler's preprocessor removing comments from C and
// C++ files, xmllint's element names in XML files, and tclsh's command splitting of Tcl
// scripts.
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/component/lexers/editor_lexer_cpp.h"
#include "editor/component/lexers/editor_lexer_python.h"
#include "editor/component/lexers/editor_lexer_tcl.h"
#include "editor/component/lexers/editor_lexer_test_support.h"
#include "editor/component/lexers/editor_lexer_xml.h"

namespace editor_lexer_oracles_test
{

namespace
{

using editor_lexer_test_support::cLexerHarness;

std::string oracleReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The standard output of a command (run by the shell; the paths are the tests' own).
std::string oracleRun(const std::string& command)
{
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return out;
    char buffer[65536];
    size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe.get())) > 0)
        out.append(buffer, got);
    return out;
}

bool oracleExists(const std::string& path)
{
    return std::ifstream(path).good();
}

std::vector<int> oracleStyles(const char* language, const std::string& text)
{
    cLexerHarness harness{std::string(language)};
    harness.load(text);
    harness.colouriseAll();
    return harness.rawStyles();
}

const char* const oraclePythonModules[] = {
    "/usr/lib/python3.11/textwrap.py", "/usr/lib/python3.11/tokenize.py",
    "/usr/lib/python3.11/argparse.py", "/usr/lib/python3.11/json/decoder.py",
    "/usr/lib/python3.11/ast.py"};

}  // namespace

TEST(EditorLexerOracles, PythonTokensHaveTheirStyles)
{
    namespace ps = qv3::editorLexerPython;
    const std::string keywords = std::string(" ") + editor_lexer_languages::python0Words + " ";
    int checked = 0;
    for (const char* module : oraclePythonModules) {
        if (!oracleExists(module))
            continue;
        SCOPED_TRACE(module);
        const std::string text = oracleReadFile(module);
        const std::vector<int> styles = oracleStyles("python", text);
        std::istringstream tokens(oracleRun(std::string("/usr/bin/python3 ") +
                                            QV_LEXER_ORACLES_DIR + "/python_tokens.py " + module));
        std::string kind;
        int start = 0;
        int end = 0;
        std::string word;
        int faults = 0;
        while (tokens >> kind >> start >> end >> word && faults < 10) {
            ASSERT_LE(end, static_cast<int>(styles.size()));
            for (int p = start; p < end; ++p) {
                const int style = styles[static_cast<size_t>(p)];
                bool fits = true;
                if (kind == "comment")
                    fits = style == ps::style_comment_line || style == ps::style_comment_block;
                else if (kind == "string")
                    fits = style == ps::style_string || style == ps::style_character ||
                           style == ps::style_triple || style == ps::style_triple_double;
                else if (kind == "number")
                    fits = style == ps::style_number;
                else if (keywords.find(" " + word + " ") != std::string::npos)
                    fits = style == ps::style_word;
                if (!fits) {
                    ++faults;
                    ADD_FAILURE() << kind << " " << word << " at " << p << " (" << start << " to "
                                  << end << ") has style " << style << ": "
                                  << text.substr(static_cast<size_t>(start),
                                                 static_cast<size_t>(end - start));
                    break;
                }
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 10000) << "Python's library modules were not found";
}

// Without what is styled as comment, a file reads as the compiler's preprocessor leaves it
// after removing comments (blanks left out on both sides).
TEST(EditorLexerOracles, CppCommentsAreWhatTheCompilerRemoves)
{
    namespace cs = qv3::editorLexerCpp;
    const std::string files[] = {
        "/usr/include/stdio.h", "/usr/include/stdlib.h", "/usr/include/c++/12/bits/stl_vector.h",
        std::string(QV_LEXER_SOURCE_DIR) + "/src/editor/component/editor_document.cpp",
        std::string(QV_LEXER_SOURCE_DIR) + "/src/editor/component/lexers/editor_lexer_cpp.cpp"};
    int compared = 0;
    for (const std::string& file : files) {
        if (!oracleExists(file))
            continue;
        SCOPED_TRACE(file);
        const std::string text = oracleReadFile(file);
        const std::vector<int> styles = oracleStyles("cpp", text);
        std::string kept;
        for (size_t p = 0; p < text.size(); ++p) {
            const int style = styles[p];
            const bool comment = style == cs::style_comment || style == cs::style_comment_line ||
                                 style == cs::style_comment_doc ||
                                 style == cs::style_comment_line_doc ||
                                 style == cs::style_comment_doc_keyword ||
                                 style == cs::style_comment_doc_keyword_error;
            if (!comment && !isspace(static_cast<unsigned char>(text[p])))
                kept += text[p];
        }
        std::string removed;
        for (const char c :
             oracleRun("g++ -x c++ -fpreprocessed -dD -E -P " + file + " 2>/dev/null")) {
            if (!isspace(static_cast<unsigned char>(c)))
                removed += c;
        }
        ASSERT_FALSE(removed.empty());
        size_t differ = 0;
        while (differ < kept.size() && differ < removed.size() && kept[differ] == removed[differ])
            ++differ;
        EXPECT_EQ(kept.size(), removed.size());
        EXPECT_EQ(differ, std::min(kept.size(), removed.size()))
            << "lexer: " << kept.substr(differ > 40 ? differ - 40 : 0, 80)
            << "\ncompiler: " << removed.substr(differ > 40 ? differ - 40 : 0, 80);
        ++compared;
    }
    EXPECT_GE(compared, 3);
}

// The element names that xmllint reads, in order, are those that the lexer finds at the
// starts of tags ("<" and the name in the tag style).
TEST(EditorLexerOracles, XmlElementsStartAtTagStyles)
{
    namespace xs = qv3::editorLexerXml;
    const char* const files[] = {"/etc/fonts/fonts.conf", "/usr/share/xml/iso-codes/iso_15924.xml",
                                 "/usr/share/X11/xkb/rules/evdev.xml",
                                 "/usr/share/dbus-1/interfaces/org.freedesktop.PackageKit.xml"};
    int compared = 0;
    for (const char* file : files) {
        if (!oracleExists(file))
            continue;
        SCOPED_TRACE(file);
        const std::string text = oracleReadFile(file);
        const std::vector<int> styles = oracleStyles("xml", text);
        std::vector<std::string> lexed;
        for (size_t p = 0; p + 1 < text.size(); ++p) {
            if (text[p] != '<' || styles[p] != xs::style_tag || text[p + 1] == '/')
                continue;
            size_t e = p + 1;
            while (e < text.size() && styles[e] == xs::style_tag &&
                   !isspace(static_cast<unsigned char>(text[e])) && text[e] != '>' &&
                   text[e] != '/')
                ++e;
            lexed.push_back(text.substr(p + 1, e - p - 1));
        }
        std::vector<std::string> parsed;
        std::istringstream lines(
            oracleRun(std::string("xmllint --stream --debug ") + file + " 2>/dev/null"));
        for (std::string line; std::getline(lines, line);) {
            // "DEPTH TYPE NAME EMPTY VALUE": type 1 is an element's start.
            std::istringstream fields(line);
            std::string depth, type, name, empty, value;
            if (fields >> depth >> type >> name >> empty >> value && type == "1" &&
                depth.find_first_not_of("0123456789") == std::string::npos &&
                (empty == "0" || empty == "1") && !(fields >> line))
                parsed.push_back(name);
        }
        ASSERT_FALSE(parsed.empty());
        EXPECT_EQ(lexed, parsed);
        ++compared;
    }
    EXPECT_GE(compared, 2);
}

// Every command that tclsh splits off a script, in the bodies of its procedures too, begins
// with a word in a command-word style: an identifier or a word of a keyword list.
TEST(EditorLexerOracles, TclCommandsStartAtCommandWords)
{
    namespace ts = qv3::editorLexerTcl;
    const char* const files[] = {
        "/usr/share/tcltk/tcl8.6/init.tcl", "/usr/share/tcltk/tcl8.6/auto.tcl",
        "/usr/share/tcltk/tcl8.6/package.tcl", "/usr/share/tcltk/tcl8.6/history.tcl",
        "/usr/share/tcltk/tcl8.6/safe.tcl"};
    int checked = 0;
    for (const char* file : files) {
        if (!oracleExists(file))
            continue;
        SCOPED_TRACE(file);
        const std::string text = oracleReadFile(file);
        const std::vector<int> styles = oracleStyles("tcl", text);
        std::istringstream commands(
            oracleRun(std::string("tclsh ") + QV_LEXER_ORACLES_DIR + "/tcl_commands.tcl " + file));
        int offset = 0;
        std::string word;
        while (commands >> offset >> word) {
            ASSERT_LT(offset, static_cast<int>(styles.size()));
            const int style = styles[static_cast<size_t>(offset)];
            EXPECT_TRUE(style == ts::style_identifier ||
                        (style >= ts::style_word && style <= ts::style_word + 7))
                << word << " at " << offset << " has style " << style;
            const std::string keywordsOfSet0 =
                std::string(" ") + editor_lexer_languages::tcl0Words + " ";
            if (keywordsOfSet0.find(" " + word + " ") != std::string::npos) {
                EXPECT_EQ(style, ts::style_word) << word << " at " << offset;
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 200);
}

}  // namespace editor_lexer_oracles_test
