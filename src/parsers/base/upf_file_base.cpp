// The UPF scanning operations, compiled once for scanning strings.
#include "parsers/base/upf_file_base.h"

namespace qv3
{

template <class Iterator>
bool cUpfFileBase<Iterator>::skipUpfComment(Iterator& pos, const Iterator& end) const
{
    if (!(pos < end) || *pos != '#')
        return false;
    ++pos;
    while (pos < end) {
        const char c = *pos;
        if (parserBase::isLineEnd(c))
            break;
        if (c != '\\') {
            ++pos;
            continue;
        }
        // A backslash: a continuation when a line end follows and the next line has text.
        Iterator look = pos;
        ++look;
        if (!(look < end) || !parserBase::isLineEnd(*look)) {
            pos = look;
            continue;
        }
        const char first = *look;
        ++look;
        // One line end: LF or CR, with the CR of a CR LF or LF CR pair.
        if (look < end && ((first == '\r' && *look == '\n') || *look == '\r'))
            ++look;
        if (!(look < end) || parserBase::isLineEnd(*look)) {
            // Nothing or an empty line follows: the comment ends before its line end.
            ++pos;
            break;
        }
        pos = look;
    }
    return true;
}

template <class Iterator>
void cUpfFileBase<Iterator>::skipUpf(Iterator& pos, const Iterator& end) const
{
    while (pos < end) {
        const char c = *pos;
        if (parserBase::isBlank(c)) {
            ++pos;
            continue;
        }
        if (c != '\\')
            return;
        Iterator look = pos;
        ++look;
        if (!(look < end) || !parserBase::isLineEnd(*look))
            return;
        while (look < end && parserBase::isLineEnd(*look))
            ++look;
        pos = look;
    }
}

template <class Iterator>
void cUpfFileBase<Iterator>::skipUpfNewArgument(Iterator& pos, const Iterator& end) const
{
    skipUpf(pos, end);
    if (lexerMode)
        return;
    // A reader joins an option on the next line to the command before it.
    Iterator look = pos;
    while (look < end && parserBase::isLineEnd(*look))
        ++look;
    if (look == pos)
        return;
    while (look < end && parserBase::isBlank(*look))
        ++look;
    if (look < end && *look == '-') {
        pos = look;
        skipUpf(pos, end);
    }
}

template class cUpfFileBase<cParserBaseStringIterator>;

}  // namespace qv3
