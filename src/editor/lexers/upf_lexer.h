// cUpfLexer: the program's own lexer for UPF power-intent files (lexer "Upf", 1002 of the
// built-in lexer library): comments, command words, option names and brace groups. It does
// not fold.
#pragma once

#include <string>

#include "editor/lexers/lexer_common.h"
#include "parsers/base/upf_file_base.h"

namespace qv3
{

namespace upfLexer
{

// The line state of a line that begins where a command may begin with nothing pending: Lex
// restarts at such a line with exactly the result of a run from the text's start.
inline constexpr int line_state_command_start = 0x55F1;

}  // namespace upfLexer

class cUpfLexer final : public cLexerCommon, public cUpfFileBase<cParserBaseStringIterator>
{
public:
    static ILexer* LexerFactoryUpf();

    void Release() override;
    void Lex(unsigned int startPos, int lengthDoc, int initStyle, IDocument* document) override;
    void Fold(unsigned int, int, int, IDocument*) override {}

private:
    cUpfLexer();
    ~cUpfLexer() = default;

    // The scan of [rangeStart, rangeEnd).
    void lexRange();
    // Lines with a start in (from, to] begin where a command may begin.
    void markCommandStarts(int from, int to);
    // Every line up to line `last` not marked since the last mark is no command start.
    void clearLineStatesUpTo(int last);

    // The last line whose state this call has written.
    int lineStatesWritten = -1;
};

}  // namespace qv3
