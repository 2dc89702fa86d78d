// Command record: constructors and list accessors with defaults past the end.
#include "gui/widgets/base_widget/core/qv_action.h"

#include <algorithm>
#include <limits>

namespace qv3
{

namespace
{

template <typename T>
void setAt(std::vector<T>& list, const T& value, size_t i, const T& filler)
{
    if (list.size() <= i)
        list.resize(i + 1, filler);
    list[i] = value;
}

}  // namespace

cQvAction::cQvAction(uint32_t id) : commandId(id) {}

cQvAction::cQvAction(uint32_t id, int64_t i0) : commandId(id), intArguments{i0} {}

cQvAction::cQvAction(uint32_t id, int64_t i0, int64_t i1) : commandId(id), intArguments{i0, i1} {}

cQvAction::cQvAction(uint32_t id, int64_t i0, int64_t i1, int64_t i2)
    : commandId(id), intArguments{i0, i1, i2}
{}

cQvAction::cQvAction(uint32_t id, int64_t i0, int64_t i1, int64_t i2, int64_t i3)
    : commandId(id), intArguments{i0, i1, i2, i3}
{}

cQvAction::cQvAction(uint32_t id, int64_t i0, int64_t i1, int64_t i2, int64_t i3, int64_t i4)
    : commandId(id), intArguments{i0, i1, i2, i3, i4}
{}

cQvAction::cQvAction(uint32_t id, int64_t i0, int64_t i1, int64_t i2, int64_t i3, int64_t i4,
                     int64_t i5)
    : commandId(id), intArguments{i0, i1, i2, i3, i4, i5}
{}

cQvAction::cQvAction(uint32_t id, const cQvString& s0) : commandId(id), stringArguments{s0} {}

cQvAction::cQvAction(uint32_t id, const cQvString& s0, const cQvString& s1)
    : commandId(id), stringArguments{s0, s1}
{}

cQvAction::cQvAction(uint32_t id, int64_t i0, const cQvString& s0)
    : commandId(id), stringArguments{s0}, intArguments{i0}
{}

cQvAction::cQvAction(uint32_t id, const cQvString& s0, int64_t i0)
    : commandId(id), stringArguments{s0}, intArguments{i0}
{}

cQvAction::cQvAction(uint32_t id, const cQvString& s0, int64_t i0, int64_t i1)
    : commandId(id), stringArguments{s0}, intArguments{i0, i1}
{}

cQvAction::cQvAction(uint32_t id, const cQvString& s0, const cQvString& s1, int64_t i0)
    : commandId(id), stringArguments{s0, s1}, intArguments{i0}
{}

void cQvAction::clear()
{
    flagHandled = false;
    commandId = 0;
    stringArguments.clear();
    intArguments.clear();
    realArguments.clear();
    stringReturnValues.clear();
    intReturnValues.clear();
}

cQvString cQvAction::getStringArgument(size_t i) const
{
    return i < stringArguments.size() ? stringArguments[i] : cQvString();
}

cQvString cQvAction::getStringArgumentLowerCase(size_t i) const
{
    return qvString::to_lower_copy(getStringArgument(i));
}

void cQvAction::stringArgumentsToLowerCase()
{
    for (cQvString& text : stringArguments)
        qvString::to_lower(text);
}

void cQvAction::setStringArgument(const cQvString& text, size_t i)
{
    setAt(stringArguments, text, i, cQvString());
}

void cQvAction::pushStringArguments(const std::vector<cQvString>& list)
{
    stringArguments.insert(stringArguments.end(), list.begin(), list.end());
}

int64_t cQvAction::getIntArgument(size_t i) const
{
    return i < intArguments.size() ? intArguments[i] : 0;
}

bool cQvAction::getIntArgument(int64_t& value, size_t i) const
{
    if (i >= intArguments.size())
        return false;
    value = intArguments[i];
    return true;
}

bool cQvAction::getIntArgumentAsBool(size_t i) const
{
    return getIntArgument(i) != 0;
}

void cQvAction::setIntArgument(int64_t value, size_t i)
{
    setAt<int64_t>(intArguments, value, i, 0);
}

void cQvAction::pushIntArguments(const std::vector<uint32_t>& list)
{
    for (uint32_t value : list)
        intArguments.push_back(static_cast<int64_t>(value));
}

void cQvAction::getIntegerVector(size_t i, std::vector<uint32_t>& list) const
{
    if (i >= intArguments.size())
        return;
    const size_t count =
        std::min<size_t>(static_cast<uint32_t>(intArguments[i]), intArguments.size() - i - 1);
    for (size_t k = 1; k <= count; ++k)
        list.push_back(static_cast<uint32_t>(intArguments[i + k]));
}

bool cQvAction::getRealArgument(double& value, size_t i) const
{
    if (i >= realArguments.size())
        return false;
    value = realArguments[i];
    return true;
}

void cQvAction::setRealArgument(double value, size_t i)
{
    setAt(realArguments, value, i, std::numeric_limits<double>::quiet_NaN());
}

cQvString cQvAction::getStringReturnValue(size_t i) const
{
    return i < stringReturnValues.size() ? stringReturnValues[i] : cQvString();
}

bool cQvAction::getStringReturnValue(cQvString& text, size_t i) const
{
    if (i >= stringReturnValues.size())
        return false;
    text = stringReturnValues[i];
    return true;
}

void cQvAction::setStringReturnValue(const cQvString& text, size_t i)
{
    setAt(stringReturnValues, text, i, cQvString());
}

bool cQvAction::getIntReturnValue(int64_t& value, size_t i) const
{
    if (i >= intReturnValues.size())
        return false;
    value = intReturnValues[i];
    return true;
}

bool cQvAction::getIntReturnValueAsBool(size_t i, bool defaultValue) const
{
    return i < intReturnValues.size() ? intReturnValues[i] != 0 : defaultValue;
}

void cQvAction::setIntReturnValue(int64_t value, size_t i)
{
    setAt<int64_t>(intReturnValues, value, i, 0);
}

}  // namespace qv3
