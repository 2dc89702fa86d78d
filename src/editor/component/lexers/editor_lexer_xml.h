// The XML lexer (number 5, "xml"): tags, attributes and their values, comments, CDATA
// sections, processing instructions, declarations and entities; folds elements ("fold" with
// "fold.html").
#pragma once

#include "editor/component/lexers/editor_lexer_support.h"

namespace qv3
{

namespace editorLexerXml
{
enum style
{
    style_default = 0,
    style_tag = 1,
    style_attribute = 3,
    style_number = 5,
    style_double_string = 6,
    style_single_string = 7,
    style_other = 8,
    style_comment = 9,
    style_entity = 10,
    style_tag_end = 11,
    style_xml_start = 12,
    style_xml_end = 13,
    style_cdata = 17,
    style_value = 19,
    style_sgml_default = 21,
};
}  // namespace editorLexerXml

class cEditorLexerXml final : public editorLexers::cEditorLexerBase
{
public:
    static ILexer* create() { return new cEditorLexerXml; }
    void Release() override { delete this; }
    void Lex(unsigned int startPos, int lengthDoc, int initStyle, IDocument* document) override;
    void Fold(unsigned int, int, int, IDocument*) override {}

private:
    cEditorLexerXml() : cEditorLexerBase("fold=0\nfold.html=0\nfold.compact=1", "", false) {}
};

}  // namespace qv3
