// The scanner over the mapped iterator, compiled once for the whole program.
#include "parsers/base/parser_base_impl.h"

namespace qv3
{

template class cParserBase<cParserBaseMappedIterator>;

}  // namespace qv3
