// The scanning operations of UPF power-intent files (a command language in Tcl syntax):
// comments, blanks with backslash continuations, the start of the next argument.
#pragma once

#include "parsers/base/parser_base.h"

namespace qv3
{

template <class Iterator>
class cUpfFileBase : public cParserBase<Iterator>
{
public:
    cUpfFileBase() = default;

    // In lexer mode an argument list never goes on across a plain line end (a lexer colours
    // line by line; a reader may join the lines of one command).
    bool checkLexerMode() const { return lexerMode; }
    void setLexerMode(bool on) { lexerMode = on; }

    // At "#": consumes the comment up to, not including, its line end and returns true. A
    // backslash directly before the line end (LF, CR, CR LF, LF CR) continues the comment on
    // the next line unless that line is empty. Anything else: false, nothing consumed.
    bool skipUpfComment(Iterator& pos, const Iterator& end) const;
    // Blanks (space, tab) and backslash continuations: a backslash followed by one or more
    // line-end characters, with the blanks after them. A backslash before anything else
    // stays.
    void skipUpf(Iterator& pos, const Iterator& end) const;
    // Up to the next argument: as skipUpf. Outside lexer mode a plain line end followed by
    // an option ("-" after blanks) is crossed too, so that a reader joins such lines.
    void skipUpfNewArgument(Iterator& pos, const Iterator& end) const;

private:
    bool lexerMode = false;
};

extern template class cUpfFileBase<cParserBaseStringIterator>;

}  // namespace qv3
