// Plain command record of the toolkit: command id, handled flag, ordered argument lists and
// return values; the base of the applications' action records. Widget toolkit core.
#pragma once

#include <cstdint>
#include <vector>

#include "base/text/qv_string.h"

namespace qv3
{

// Reading past the end of a list gives a default; writing past it lengthens the list.
// Copies are independent.
class cQvAction
{
public:
    cQvAction() = default;
    explicit cQvAction(uint32_t id);
    cQvAction(uint32_t id, int64_t i0);
    cQvAction(uint32_t id, int64_t i0, int64_t i1);
    cQvAction(uint32_t id, int64_t i0, int64_t i1, int64_t i2);
    cQvAction(uint32_t id, int64_t i0, int64_t i1, int64_t i2, int64_t i3);
    cQvAction(uint32_t id, int64_t i0, int64_t i1, int64_t i2, int64_t i3, int64_t i4);
    cQvAction(uint32_t id, int64_t i0, int64_t i1, int64_t i2, int64_t i3, int64_t i4, int64_t i5);
    cQvAction(uint32_t id, const cQvString& s0);
    cQvAction(uint32_t id, const cQvString& s0, const cQvString& s1);
    cQvAction(uint32_t id, int64_t i0, const cQvString& s0);
    cQvAction(uint32_t id, const cQvString& s0, int64_t i0);
    cQvAction(uint32_t id, const cQvString& s0, int64_t i0, int64_t i1);
    cQvAction(uint32_t id, const cQvString& s0, const cQvString& s1, int64_t i0);

    // Handled flag false, id 0, all lists empty.
    void clear();

    // String arguments.
    cQvString getStringArgument(size_t i) const;
    cQvString getStringArgumentLowerCase(size_t i) const;
    void stringArgumentsToLowerCase();
    void setStringArgument(const cQvString& text, size_t i);
    void pushStringArguments(const std::vector<cQvString>& list);

    // Integer arguments.
    int64_t getIntArgument(size_t i) const;
    bool getIntArgument(int64_t& value, size_t i) const;
    bool getIntArgumentAsBool(size_t i) const;
    void setIntArgument(int64_t value, size_t i);
    // Appends the values zero-extended; no count is written.
    void pushIntArguments(const std::vector<uint32_t>& list);
    // Appends the packed list at index i (its count, then the elements; the count is
    // clamped to the arguments that follow). The list is not emptied first.
    void getIntegerVector(size_t i, std::vector<uint32_t>& list) const;

    // Real arguments; lengthening fills with quiet NaN.
    bool getRealArgument(double& value, size_t i) const;
    void setRealArgument(double value, size_t i);

    // Return values.
    cQvString getStringReturnValue(size_t i) const;
    bool getStringReturnValue(cQvString& text, size_t i) const;
    void setStringReturnValue(const cQvString& text, size_t i);
    bool getIntReturnValue(int64_t& value, size_t i) const;
    bool getIntReturnValueAsBool(size_t i, bool defaultValue) const;
    void setIntReturnValue(int64_t value, size_t i);

    bool flagHandled = false;
    uint32_t commandId = 0;
    std::vector<cQvString> stringArguments;
    std::vector<int64_t> intArguments;
    std::vector<double> realArguments;
    std::vector<cQvString> stringReturnValues;
    std::vector<int64_t> intReturnValues;
};

}  // namespace qv3
