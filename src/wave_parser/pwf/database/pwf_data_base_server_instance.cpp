// The live file server instantiated once for the system's PWF database.
#include "wave_parser/pwf/database/pwf_data_base_server_impl.h"
#include "wave_parser/pwf/database/pwf_qv_data_base.h"

namespace qv3
{

template class cDataBaseServer<cQvPWFDataBase, cQvPWFDataBase::tClient, pwf_1::cPWFSerializer>;
template class dataBaseServer::cDataBaseServerImpl<cQvPWFDataBase::tServer, cQvPWFDataBase::tClient,
                                                   pwf_1::cPWFSerializer>;

}  // namespace qv3
