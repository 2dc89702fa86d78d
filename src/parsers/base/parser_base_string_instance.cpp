// The scanner over the string iterator, compiled once for the whole program.
#include "parsers/base/parser_base_impl.h"

namespace qv3
{

template class cParserBase<cParserBaseStringIterator>;

template bool cParserBase<cParserBaseStringIterator>::parseUnsignedInteger<unsigned char>(
    cParserBaseStringIterator&, const cParserBaseStringIterator&, unsigned char&, unsigned) const;
template bool cParserBase<cParserBaseStringIterator>::parseHexUnsignedInteger<unsigned char>(
    cParserBaseStringIterator&, const cParserBaseStringIterator&, unsigned char&, unsigned) const;

}  // namespace qv3
