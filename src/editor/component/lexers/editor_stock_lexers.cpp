// The stock lexers under their published numbers and names.
#include "editor/component/editor_lexer_catalogue.h"
#include "editor/component/editor_component_interface.h"
#include "editor/component/lexers/editor_lexer_cmake.h"
#include "editor/component/lexers/editor_lexer_cpp.h"
#include "editor/component/lexers/editor_lexer_matlab.h"
#include "editor/component/lexers/editor_lexer_null.h"
#include "editor/component/lexers/editor_lexer_python.h"
#include "editor/component/lexers/editor_lexer_tcl.h"
#include "editor/component/lexers/editor_lexer_verilog.h"
#include "editor/component/lexers/editor_lexer_vhdl.h"
#include "editor/component/lexers/editor_lexer_xml.h"

namespace qv3
{

void cEditorLexerNull::Lex(unsigned int startPos, int lengthDoc, int, IDocument* document)
{
    if (lengthDoc <= 0)
        return;
    LexAccessor styler(document);
    styler.StartAt(startPos);
    styler.StartSegment(startPos);
    styler.ColourTo(startPos + static_cast<unsigned int>(lengthDoc) - 1, 0);
    styler.Flush();
}

std::vector<editorLexerCatalogue::cStockLexer> editorLexerCatalogue::stockLexers()
{
    return {
        {SCLEX_NULL, "null", &cEditorLexerNull::create},
        {SCLEX_PYTHON, "python", &cEditorLexerPython::create},
        {SCLEX_CPP, "cpp", &cEditorLexerCpp::create},
        {SCLEX_XML, "xml", &cEditorLexerXml::create},
        {SCLEX_TCL, "tcl", &cEditorLexerTcl::create},
        {SCLEX_MATLAB, "matlab", &cEditorLexerMatlab::create},
        {SCLEX_VERILOG, "verilog", &cEditorLexerVerilog::create},
        {SCLEX_VHDL, "vhdl", &cEditorLexerVhdl::create},
        {SCLEX_CMAKE, "cmake", &cEditorLexerCmake::create},
    };
}

}  // namespace qv3
