// The CSV scanner over mapped and buffered-file input, compiled once for each.
#include "parsers/csv/csv_parser_scanner_impl.h"

namespace qv3::csvParser
{

template class cParser<cParserBaseMappedIteratorHandler, cParserBaseMappedIterator>;
template class cParser<cParserBaseFileIteratorHandler, cParserBaseFileIterator>;

}  // namespace qv3::csvParser
