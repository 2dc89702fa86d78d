// Where the live file server of a PWF file being written listens.
#include "wave_parser/pwf/format/pwf_server_information.h"

namespace qv3
{

void cQvPWFServerInformation::clear()
{
    mIp.clear();
    mPort = 0;
    mHost.clear();
}

void cQvPWFServerInformation::serialize(pwf_1::cPWFSerializer& serializer) const
{
    serializer.serializeBasic(mIp);
    serializer.serializeBasic(mPort);
    serializer.serializeBasic(mHost);
}

void cQvPWFServerInformation::deserialize(pwf_1::cPWFSerializer& serializer)
{
    serializer.deserializeBasic(mIp);
    serializer.deserializeBasic(mPort);
    serializer.deserializeBasic(mHost);
}

}  // namespace qv3
