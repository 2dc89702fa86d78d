// A lexer library for the tests of the editing component: two lexers, "Digits" (digits in
// style 1, or the style of the property "digit.style"; lines from "{" to "}" fold) and
// "Words" (words of keyword list 0 in style 2, other words 3). Built against the component's
// public lexer header alone; one variant lacks GetLexerFactory.
#include <cstdlib>
#include <cstring>

#include "editor/component/editor_lexer_interface.h"

namespace
{

class cTestLexerBase : public ILexer
{
public:
    int Version() const override { return lvOriginal; }
    const char* PropertyNames() override { return ""; }
    int PropertyType(const char*) override { return 0; }
    const char* DescribeProperty(const char*) override { return ""; }
    int PropertySet(const char*, const char*) override { return -1; }
    const char* DescribeWordListSets() override { return ""; }
    int WordListSet(int, const char*) override { return -1; }
    void Fold(unsigned int, int, int, IDocument*) override {}
    void* PrivateCall(int, void*) override { return nullptr; }
};

class cDigitsLexer final : public cTestLexerBase
{
public:
    void Release() override { delete this; }
    const char* PropertyNames() override { return "digit.style"; }
    int PropertySet(const char* key, const char* value) override
    {
        if (std::strcmp(key, "digit.style") != 0)
            return -1;
        const int style = std::atoi(value);
        if (style == digitStyle)
            return -1;
        digitStyle = style;
        return 0;
    }
    void Lex(unsigned int start, int length, int, IDocument* document) override
    {
        LexAccessor styler(document);
        styler.StartAt(start);
        styler.StartSegment(start);
        for (unsigned int i = start; i < start + static_cast<unsigned int>(length); ++i) {
            const char c = styler[static_cast<int>(i)];
            styler.ColourTo(i, c >= '0' && c <= '9' ? digitStyle : 0);
        }
        styler.Flush();
    }
    // A line starting with "{" heads a fold that the line starting with "}" ends.
    void Fold(unsigned int start, int length, int, IDocument* document) override
    {
        LexAccessor styler(document);
        const int end = static_cast<int>(start) + length;
        int line = styler.GetLine(static_cast<int>(start));
        int level = line > 0 ? styler.LevelAt(line - 1) & 0x0FFF : 0x400;
        if (line > 0 && (styler.LevelAt(line - 1) & 0x2000) != 0)
            ++level;
        if (line > 0 && styler[styler.LineStart(line - 1)] == '}')
            level = level > 0x400 ? level - 1 : level;
        for (; line <= styler.GetLine(end - 1); ++line) {
            const char first = styler[styler.LineStart(line)];
            if (first == '{') {
                styler.SetLevel(line, level | 0x2000);
                ++level;
            } else if (first == '}') {
                styler.SetLevel(line, level);
                level = level > 0x400 ? level - 1 : level;
            } else {
                styler.SetLevel(line, level);
            }
        }
    }

private:
    int digitStyle = 1;
};

class cWordsLexer final : public cTestLexerBase
{
public:
    void Release() override { delete this; }
    int WordListSet(int n, const char* words) override
    {
        if (n != 0)
            return -1;
        WordList next;
        next.Set(words);
        if (next == keywords)
            return -1;
        keywords = next;
        return 0;
    }
    void Lex(unsigned int start, int length, int, IDocument* document) override
    {
        LexAccessor styler(document);
        styler.StartAt(start);
        styler.StartSegment(start);
        const unsigned int end = start + static_cast<unsigned int>(length);
        for (unsigned int i = start; i < end;) {
            unsigned int j = i;
            while (j < end && isWordCharacter(styler[static_cast<int>(j)]))
                ++j;
            if (j == i) {
                styler.ColourTo(i, 0);
                ++i;
                continue;
            }
            std::string word;
            for (unsigned int k = i; k < j; ++k)
                word.push_back(styler[static_cast<int>(k)]);
            styler.ColourTo(j - 1, keywords.InList(word) ? 2 : 3);
            i = j;
        }
        styler.Flush();
    }

private:
    static bool isWordCharacter(char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    }

    WordList keywords;
};

}  // namespace

extern "C" int GetLexerCount()
{
    return 2;
}

extern "C" void GetLexerName(unsigned int index, char* name, int length)
{
    const char* names[] = {"Digits", "Words"};
    if (index >= 2 || length <= 0)
        return;
    std::strncpy(name, names[index], static_cast<size_t>(length - 1));
    name[length - 1] = '\0';
}

#ifndef QV_TEST_LEXERS_WITHOUT_FACTORY
namespace
{

ILexer* makeDigitsLexer()
{
    return new cDigitsLexer;
}

ILexer* makeWordsLexer()
{
    return new cWordsLexer;
}

}  // namespace

extern "C" LexerFactoryFunction GetLexerFactory(unsigned int index)
{
    return index == 0 ? &makeDigitsLexer : index == 1 ? &makeWordsLexer : nullptr;
}
#endif
