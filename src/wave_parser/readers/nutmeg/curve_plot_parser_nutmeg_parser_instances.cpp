// The SPICE3 raw reader compiled once for each input kind: a mapped file and a buffered file.
#include "wave_parser/readers/nutmeg/curve_plot_parser_nutmeg_parser_impl.h"

namespace qv3
{
namespace curvePlotParserNutmeg
{

template class cParser<cParserBaseMappedIteratorHandler, cParserBaseMappedIterator>;
template class cParser<cParserBaseFileIteratorHandler, cParserBaseFileIterator>;

}  // namespace curvePlotParserNutmeg
}  // namespace qv3
