// Enumerated curve data types: value names, on/off and open/closed keyword pairs and
// the rules by which a stored type takes the names of a later block or file.
#include <algorithm>

#include "base/text/qv_string.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"

namespace qv3
{

using namespace curvePlotDataType;

namespace
{

struct cKeywordPair
{
    const char* closedOrOff;  // gets the lower value number
    const char* openOrOn;
};

// Indexed by keyword code 1 to 6.
constexpr cKeywordPair keywordPairs[7] = {
    {"", ""},      {"closed", "open"}, {"CLOSED", "OPEN"}, {"Closed", "Open"},
    {"off", "on"}, {"OFF", "ON"},      {"Off", "On"}};

bool isOnOff(enum_keyword_type keyword)
{
    return keyword >= keyword_on_off && keyword <= keyword_on_off_capital;
}

bool isOpenClosed(enum_keyword_type keyword)
{
    return keyword >= keyword_open_closed && keyword <= keyword_open_closed_capital;
}

}  // namespace

void cCurvePlotDataType::createEnumStringMap(std::map<std::string, unsigned>& map) const
{
    map.clear();
    for (std::size_t i = 0; i < mEnumValues.size(); ++i)
        map.emplace(mEnumValues[i], static_cast<unsigned>(i));  // a repeated name keeps its first
    map.emplace(std::string(), 255u);
}

void cCurvePlotDataType::getEnumStringValue(unsigned index, std::string& text) const
{
    if (index < mEnumValues.size())
        text = mEnumValues[index];
    else
        text.clear();
}

enum_keyword_type cCurvePlotDataType::checkIsKeyword(const std::string& text) const
{
    for (unsigned code = keyword_open_closed; code <= keyword_on_off_capital; ++code) {
        if (text == keywordPairs[code].closedOrOff || text == keywordPairs[code].openOrOn)
            return static_cast<enum_keyword_type>(code);
    }
    return keyword_none;
}

void cCurvePlotDataType::checkForKeywords(bool& onOff, bool& openClosed) const
{
    for (const std::string& value : mEnumValues) {
        const enum_keyword_type keyword = checkIsKeyword(value);
        if (isOnOff(keyword))
            onOff = true;
        else if (isOpenClosed(keyword))
            openClosed = true;
    }
}

void cCurvePlotDataType::checkForKeywords(std::set<std::string>& names,
                                          std::set<enum_keyword_type>& keywords, bool& onOff,
                                          bool& openClosed) const
{
    for (auto it = names.begin(); it != names.end();) {
        const enum_keyword_type keyword = checkIsKeyword(*it);
        if (keyword == keyword_none) {
            ++it;
            continue;
        }
        // The first keyword of a family in byte order decides the case of its pair.
        if (isOnOff(keyword) && !onOff) {
            onOff = true;
            keywords.insert(keyword);
        } else if (isOpenClosed(keyword) && !openClosed) {
            openClosed = true;
            keywords.insert(keyword);
        }
        it = names.erase(it);
    }
}

void cCurvePlotDataType::appendKeywords(const std::set<enum_keyword_type>& keywords)
{
    for (const enum_keyword_type keyword : keywords) {
        if (keyword < keyword_open_closed || keyword > keyword_on_off_capital)
            continue;
        mEnumValues.push_back(keywordPairs[keyword].closedOrOff);
        mEnumValues.push_back(keywordPairs[keyword].openOrOn);
    }
}

void cCurvePlotDataType::addDiscreteValues(const std::set<std::string>& names)
{
    std::set<std::string> rest = names;
    std::set<enum_keyword_type> keywords;
    bool onOff = false;
    bool openClosed = false;
    checkForKeywords(rest, keywords, onOff, openClosed);
    appendKeywords(keywords);
    mEnumValues.insert(mEnumValues.end(), rest.begin(), rest.end());
}

bool cCurvePlotDataType::extendIfPossibleAndNecessary(const std::set<std::string>& names)
{
    if (mEnumValues.empty() && names.empty())
        return false;
    std::set<std::string> rest = names;
    std::set<enum_keyword_type> keywords;
    bool newOnOff = false;
    bool newOpenClosed = false;
    checkForKeywords(rest, keywords, newOnOff, newOpenClosed);
    bool oldOnOff = false;
    bool oldOpenClosed = false;
    checkForKeywords(oldOnOff, oldOpenClosed);
    if (oldOnOff != newOnOff || oldOpenClosed != newOpenClosed)
        return false;

    for (const std::string& value : mEnumValues)
        rest.erase(value);
    const std::size_t unknown = rest.size();
    if (unknown == 0)
        return true;
    // Names that were keywords or are values already.
    const std::size_t known = names.size() - unknown;
    if (known == mEnumValues.size() || 2 * known >= names.size()) {
        mEnumValues.insert(mEnumValues.end(), rest.begin(), rest.end());
        return true;
    }
    return false;
}

bool cCurvePlotDataType::checkTypeEnumCanBeExtended(std::vector<std::string>& names) const
{
    if (names.empty()) {
        names = mEnumValues;
        return true;
    }
    if (mEnumValues.empty())
        return true;
    const std::size_t common = std::min(names.size(), mEnumValues.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (names[i] != mEnumValues[i])
            return false;
    }
    if (names.size() <= mEnumValues.size())
        names = mEnumValues;
    return true;
}

bool cCurvePlotDataType::checkEnumDefinesTrueFalse() const
{
    if (!checkIsEnumCurve() || mEnumValues.size() != 2)
        return false;
    const std::string first = qvString::to_lower_copy(mEnumValues[0]);
    const std::string second = qvString::to_lower_copy(mEnumValues[1]);
    return (first == "true" && second == "false") || (first == "false" && second == "true");
}

}  // namespace qv3
