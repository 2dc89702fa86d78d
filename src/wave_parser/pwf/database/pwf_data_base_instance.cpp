// The one instantiation of the PWF database layers that the system uses.
#include "wave_parser/pwf/database/pwf_data_base_impl.h"
#include "wave_parser/pwf/database/pwf_qv_types.h"
#include "wave_parser/pwf/format/pwf_server_information.h"

namespace pwf_1
{
template class cPWFFileAccessLayer<qv3::cQvPWFFile, qv3::cQvPWFStringTable>;
template class cPWFDataBase<qv3::cQvPWFFile, qv3::cQvPWFStringTable, qv3::cQvPWFVariable>;

// The live file server's address is a record of its own (contents kind 211).
using tQvLayer = cPWFFileAccessLayer<qv3::cQvPWFFile, qv3::cQvPWFStringTable>;
template pwf_return_code_type tQvLayer::write(const qv3::cQvPWFServerInformation&, cPWFFileRecord&);
template pwf_return_code_type tQvLayer::read(qv3::cQvPWFServerInformation&, const cPWFFileRecord&);
template pwf_return_code_type tQvLayer::writeNewContentsRecord(const qv3::cQvPWFServerInformation&,
                                                               std::uint64_t);
}  // namespace pwf_1
