// The channel spreadsheet's edits turned into write requests.
#include "control/gui/pages/vcu_spread_sheet_edit.h"

#include <clocale>
#include <cmath>

#include "base/text/qv_string.h"
#include "control/actions/vcu_action.h"

namespace vcuSpreadSheetEdit
{

namespace
{

using qv3::cDeviceProperty;

enum class quantity
{
    none,
    current,
    voltage
};

struct cSuffix
{
    const char* text;
    double factor;
    quantity kind;
};

// Tested in this order: the first that ends the text is taken.
constexpr cSuffix suffixes[] = {
    {"ma", 0.001, quantity::current}, {"ua", 1e-06, quantity::current},
    {"na", 1e-09, quantity::current}, {"a", 1.0, quantity::current},
    {"m", 0.001, quantity::none},     {"u", 1e-06, quantity::none},
    {"n", 1e-09, quantity::none},     {"kv", 1000.0, quantity::voltage},
    {"k", 1000.0, quantity::none},    {"v", 1.0, quantity::voltage},
};

bool checkIsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string trimmed(const std::string& text)
{
    size_t first = 0;
    size_t last = text.size();
    while (first < last && checkIsBlank(text[first]))
        ++first;
    while (last > first && checkIsBlank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// What a cell holds, by its unit (the spreadsheet gives current cells the row's current
// unit) and, for cells without one, by the current types.
quantity quantityOf(const cDeviceProperty& cell)
{
    switch (cell.unit) {
    case qv3::deviceProperty::unit_A:
    case qv3::deviceProperty::unit_mA:
    case qv3::deviceProperty::unit_uA:
    case qv3::deviceProperty::unit_nA:
    case qv3::deviceProperty::unit_A_per_s:
    case qv3::deviceProperty::unit_mA_per_s:
        return quantity::current;
    case qv3::deviceProperty::unit_V:
    case qv3::deviceProperty::unit_V_per_s:
        return quantity::voltage;
    default:
        break;
    }
    const int type = static_cast<int>(cell.type);
    if (type == 223 || type == 627 || type == 629 || type == 631 || type == 615)
        return quantity::current;
    return quantity::none;
}

// Digits with at most one decimal mark and at least one digit, then an optional exponent;
// an optional sign in front. No hexadecimal, no "inf" or "nan".
bool checkIsDecimalNumber(const std::string& text, char decimalMark)
{
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    unsigned digits = 0;
    bool mark = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == decimalMark && !mark) {
            mark = true;
        } else {
            break;
        }
    }
    if (digits == 0)
        return false;
    if (i < text.size() && text[i] == 'e') {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        unsigned exponentDigits = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            ++exponentDigits;
        if (exponentDigits == 0)
            return false;
    }
    return i == text.size();
}

bool readNumber(const std::string& text, double& value)
{
    // "." always; "," only where the locale writes it (the user's way of writing).
    const lconv* conventions = std::localeconv();
    const bool commaLocale = conventions != nullptr && conventions->decimal_point != nullptr &&
                             std::string(conventions->decimal_point) == ",";
    std::string number = text;
    if (!checkIsDecimalNumber(number, '.')) {
        if (!commaLocale || !checkIsDecimalNumber(number, ','))
            return false;
        const size_t comma = number.find(',');
        if (comma != std::string::npos)
            number[comma] = '.';
    }
    double read = 0.0;
    if (!qv3::cQvString(number).toDouble(read) || !std::isfinite(read))
        return false;
    value = read;
    return true;
}

}  // namespace

cEditedCell identify(const vcuMainTreeGrid::cChannel& row, size_t cell)
{
    cEditedCell id;
    if (cell >= row.cells.size())
        return id;
    id.level = static_cast<int>(row.item.type);
    id.deviceId = row.item.deviceId;
    id.moduleIndex = row.item.moduleIndex;
    id.channelIndex = row.item.channelIndex;
    id.cellType = static_cast<int>(row.cells[cell].type);
    return id;
}

bool checkSameCell(const cEditedCell& a, const cEditedCell& b)
{
    return a.level == b.level && a.deviceId == b.deviceId && a.moduleIndex == b.moduleIndex &&
           a.channelIndex == b.channelIndex && a.cellType == b.cellType;
}

bool parseTypedValue(const std::string& text, const cDeviceProperty& cell, double implicitFactor,
                     double& value)
{
    qv3::cQvString lower(text);
    lower.lowerCase();
    std::string rest = trimmed(lower);
    double factor = implicitFactor;
    for (const cSuffix& suffix : suffixes) {
        const std::string ending(suffix.text);
        if (rest.size() < ending.size() ||
            rest.compare(rest.size() - ending.size(), ending.size(), ending) != 0)
            continue;
        const quantity cellQuantity = quantityOf(cell);
        if (suffix.kind != quantity::none && cellQuantity != quantity::none &&
            suffix.kind != cellQuantity)
            return false;
        rest = trimmed(rest.substr(0, rest.size() - ending.size()));
        factor = suffix.factor;
        break;
    }
    double number = 0.0;
    if (!readNumber(rest, number))
        return false;
    const double result = factor * number;
    if (!std::isfinite(result))
        return false;
    value = result;
    return true;
}

bool buildAddressedAction(const vcuMainTreeGrid::cChannel& row, size_t cell, cVcuAction& action)
{
    if (cell >= row.cells.size())
        return false;
    cDeviceProperty copy = row.cells[cell];
    uint32_t code = 0;
    switch (static_cast<int>(row.item.type)) {
    case 41:
        code = 222;
        copy.deviceId = row.item.deviceId;
        copy.moduleIndex = row.item.moduleIndex;
        copy.channelIndex = row.item.channelIndex;
        break;
    case 38:
        code = 228;
        copy.deviceId = row.item.deviceId;
        copy.moduleIndex = row.item.moduleIndex;
        copy.channelIndex = -1;
        break;
    case 29:
    case 35:
    case 36:
        code = 226;
        copy.deviceId = row.item.deviceId;
        break;
    case 23:
        code = 223;
        break;
    default:
        return false;
    }
    action = cVcuAction(code, copy);
    return true;
}

bool buildTypedValueAction(const vcuMainTreeGrid::cChannel& row, size_t cell,
                           const std::string& text, double implicitFactor, cVcuAction& action)
{
    if (cell >= row.cells.size())
        return false;
    double value = 0.0;
    if (!parseTypedValue(text, row.cells[cell], implicitFactor, value))
        return false;
    cVcuAction built(0);
    if (!buildAddressedAction(row, cell, built))
        return false;
    built.properties[0].doubleValue = value;
    action = built;
    return true;
}

bool buildChoiceAction(const vcuMainTreeGrid::cChannel& row, size_t cell, int64_t value,
                       cVcuAction& action)
{
    if (cell >= row.cells.size())
        return false;
    const cDeviceProperty& source = row.cells[cell];
    if (!source.checkIsEnum() || static_cast<int>(source.type) != 614)
        return false;
    const int level = static_cast<int>(row.item.type);
    if (level == 41)
        return false;  // a channel is switched through its box
    cDeviceProperty copy = source;
    static_cast<void>(copy.setIntegerValue(static_cast<int>(value)));
    action = cVcuAction(level == 23 ? 223 : 222, copy);
    return true;
}

bool buildToggleAction(const vcuMainTreeGrid::cChannel& row, size_t cell, cVcuAction& action)
{
    if (cell >= row.cells.size())
        return false;
    cDeviceProperty copy = row.cells[cell];
    if (!copy.checkIsFlag() || static_cast<int>(copy.type) != 614)
        return false;
    if (!copy.toogleBoolValue())
        return false;
    cDeviceProperty request;
    request.clear();
    request.type = static_cast<qv3::deviceProperty::property_type>(copy.getBoolValue() ? 107 : 108);
    uint32_t code = 0;
    switch (static_cast<int>(row.item.type)) {
    case 23:
        code = 223;
        break;
    case 29:
    case 36:
        code = 226;
        request.deviceId = row.item.deviceId;
        break;
    case 38:
        code = 228;
        request.deviceId = row.item.deviceId;
        request.moduleIndex = row.item.moduleIndex;
        break;
    case 41:
        code = 222;
        request.deviceId = row.item.deviceId;
        request.moduleIndex = row.item.moduleIndex;
        request.channelIndex = row.item.channelIndex;
        break;
    default:
        return false;
    }
    action = cVcuAction(code, request);
    return true;
}

}  // namespace vcuSpreadSheetEdit
