// The one instantiation of the PWF database layers that the system uses.
#include "wave_parser/src/pwf_data_base_impl.h"
#include "wave_parser/src/pwf_qv_types.h"

namespace pwf_1
{
template class cPWFFileAccessLayer<qv3::cQvPWFFile, qv3::cQvPWFStringTable>;
template class cPWFDataBase<qv3::cQvPWFFile, qv3::cQvPWFStringTable, qv3::cQvPWFVariable>;
}  // namespace pwf_1
