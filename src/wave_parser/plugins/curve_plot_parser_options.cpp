// Reader options: the setters that interpret their arguments.
#include "wave_parser/plugins/curve_plot_parser_options.h"

#include <cmath>

#include "base/text/qv_string.h"

namespace qv3
{

void cCurvePlotParserOptions::setImportParameters(const std::string& name,
                                                  const std::string& prefix, unsigned count)
{
    mImportName = name;
    mImportPrefix = prefix;
    mImportCount = count;
}

void cCurvePlotParserOptions::setOption(unsigned code, double value)
{
    switch (code) {
    case 121:
        // A NaN compares unequal to 0 and so sets the flag.
        mFlagOption121 = !(value == 0.0);
        break;
    case 125:
        mFlagOption125 = value == 1.0;
        break;
    case 126:
        mFlagOption126 = value == 1.0;
        break;
    case 137:
        mFlagReloadCompanionDataFiles = value == 1.0;
        break;
    default:
        break;
    }
}

bool cCurvePlotParserOptions::checkTakesOption(unsigned code)
{
    return code == 121 || code == 125 || code == 126 || code == 137;
}

void cCurvePlotParserOptions::defineEnumReductionLevel(const std::string& name, double level)
{
    std::string key = name;
    qvString::trim(key);
    if (key.empty())
        return;
    const int kind = std::fpclassify(level);
    if (kind == FP_NORMAL || kind == FP_ZERO)
        mEnumReductionLevels[key] = level;
    else
        mEnumReductionLevels.erase(key);
}

}  // namespace qv3
