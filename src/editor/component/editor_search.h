// Literal search in an editor document, as the component's SEARCHNEXT and SEARCHPREV do it:
// forward the first match that starts at or after a position, backward the last match that
// ends by it; the flags (SCFIND_WHOLEWORD, SCFIND_WORDSTART, SCFIND_MATCHCASE) ask for whole
// words, word starts and matching case.
#pragma once

#include "editor/component/editor_document.h"

namespace qv3::editorSearch
{

struct cFound
{
    long long position = -1;  // -1: no match
    long long length = 0;     // bytes of the match (case-blind UTF-8 may differ from the pattern)
};

// Case-sensitive searches compare bytes. Case-blind ones fold ASCII letters and, with utf8,
// every character by editorText::foldCharacter. A whole word starts and ends where the class
// of the bytes changes (editorText::classOf), a word start only starts there. An empty pattern
// finds nothing.
cFound findText(const cEditorDocument& doc, long long from, bool forward, const char* pattern,
                long long patternLength, int flags, bool utf8);

}  // namespace qv3::editorSearch
