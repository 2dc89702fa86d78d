// The lexical rules of the PSF-like text readers over the mapped and the buffered file
// iterator, compiled once for the whole program.
#include "wave_parser/readers/base/ascii_parser_base_impl.h"

namespace qv3
{

template class cAsciiParserBase<cParserBaseMappedIterator>;
template class cAsciiParserBase<cParserBaseFileIterator>;

}  // namespace qv3
