// The lexer-library hook with a real shared library built by the tests (two lexers, "Digits"
// and "Words"): opened by absolute path its lexers get 1001 and 1002 in its order; a bare or
// relative name opens nothing, even where that name would find the file. In a process of its
// own: the first library loaded gets the first numbers.
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "editor/component/editor_component.h"
#include "editor/component/editor_lexer_catalogue.h"
#include "editor/lexers/dynamic_library_impl.h"

namespace lexer_library_test
{
namespace
{

// The current folder for one scope.
class cLexerLibraryFolder
{
public:
    explicit cLexerLibraryFolder(const std::string& folder)
        : previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~cLexerLibraryFolder() { std::filesystem::current_path(previous); }
    cLexerLibraryFolder(const cLexerLibraryFolder&) = delete;
    cLexerLibraryFolder& operator=(const cLexerLibraryFolder&) = delete;

private:
    std::filesystem::path previous;
};

TEST(LexerLibrary, OnlyAnAbsolutePathOpensAndItsLexersComeInItsOrder)
{
    const std::string path = QV_TEST_LEXER_LIBRARY;
    const std::string name = QV_TEST_LEXER_LIBRARY_NAME;
    ASSERT_EQ(path.front(), '/');
    qv3::cEditorComponent component;
    const auto loadLibrary = [&](const std::string& library) {
        return component.sendMessage(SCI_LOADLEXERLIBRARY, 0,
                                     reinterpret_cast<sptr_t>(library.c_str()));
    };
    {
        // From the library's folder, "./name" and "dir/../name" would find the file.
        const cLexerLibraryFolder inFolder(std::filesystem::path(path).parent_path().string());
        for (const std::string& relative :
             {name, "./" + name,
              "../" + std::filesystem::path(path).parent_path().filename().string() + "/" + name}) {
            qv3::cDynamicLibraryImpl library(relative.c_str());
            EXPECT_FALSE(library.IsValid()) << relative;
            EXPECT_EQ(library.FindFunction("GetLexerCount"), nullptr) << relative;
            EXPECT_EQ(loadLibrary(relative), 0) << relative;
        }
    }
    EXPECT_EQ(qv3::editorLexerCatalogue::numberOf("Digits"), -1);
    EXPECT_EQ(loadLibrary(path), 2);
    EXPECT_EQ(qv3::editorLexerCatalogue::numberOf("Digits"), 1001);
    EXPECT_EQ(qv3::editorLexerCatalogue::numberOf("Words"), 1002);
    // A digit styled by the library's first lexer.
    component.sendMessage(SCI_SETLEXER, 1001, 0);
    component.sendMessage(SCI_APPENDTEXT, 3, reinterpret_cast<sptr_t>("a1b"));
    component.sendMessage(SCI_COLOURISE, 0, -1);
    EXPECT_EQ(component.sendMessage(SCI_GETSTYLEAT, 1, 0), 1);
    EXPECT_EQ(component.sendMessage(SCI_GETSTYLEAT, 0, 0), 0);

    qv3::cDynamicLibraryImpl direct(path.c_str());
    ASSERT_TRUE(direct.IsValid());
    EXPECT_FALSE(direct.checkBuiltIn());
    EXPECT_NE(direct.FindFunction("GetLexerFactory"), nullptr);
    EXPECT_EQ(direct.FindFunction("ReRadazIdoze__GetLexerCount"), nullptr);
    EXPECT_FALSE(qv3::cDynamicLibraryImpl("/no/such/folder/libqv_lmzedit_lex.so").IsValid());
}

}  // namespace
}  // namespace lexer_library_test
