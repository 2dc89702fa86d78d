// The post-processing option record.
#include "wave_parser/analysis/analysis_options.h"

namespace qv3
{

void cAnalysisOptions::clearOptionVectors()
{
    auxiliaryValue = 0;
    doubleValues.clear();
    flags.clear();
    integerValues.clear();
    stringValues.clear();
}

}  // namespace qv3
