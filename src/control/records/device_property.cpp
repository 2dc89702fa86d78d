// cDeviceProperty: values, data types, names and units of one device item's property.
#include "control/records/device_property.h"

#include "control/records/device_property_table.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>

namespace qv3
{

using namespace deviceProperty;

namespace
{

// A field of `width` bits at `bit` lies within the 64-bit word; the code never shifts by
// a bit index that fails this test.
bool checkFieldFits(int bit, int width)
{
    return bit >= 0 && bit + width <= 64;
}

uint64_t fieldMask(int width)
{
    return width == 1 ? 1u : 3u;
}

// Width of the bit-field data types 22 (one bit) and 23 to 27 (two bits); 0 for others.
int fieldWidth(int dataType)
{
    if (dataType == data_one_bit)
        return 1;
    if (dataType >= data_two_bits_uint && dataType <= data_two_bits_int_7)
        return 2;
    return 0;
}

bool checkIsPlainInteger(int dataType)
{
    return (dataType >= data_uint && dataType <= data_time_ticks) || dataType == data_bit_string;
}

bool checkIsSignedType(int dataType)
{
    switch (dataType) {
    case data_int:
    case data_int_7:
    case data_flag_int:
    case data_flag_int_7:
    case data_enum_int:
    case data_enum_int_7:
    case data_integer_text:
        return true;
    default:
        return false;
    }
}

std::string formatReal(double value)
{
    return cQvString(value);
}

std::string formatInteger(int64_t value, bool isSigned)
{
    return isSigned ? std::to_string(value) : std::to_string(static_cast<uint64_t>(value));
}

// A whole integer of the text; signed types read into int64, the others into uint64.
bool parseInteger(const cQvString& text, bool isSigned, int64_t& value)
{
    if (isSigned) {
        long long result = 0;
        if (!text.toInt64(result))
            return false;
        value = result;
        return true;
    }
    unsigned long long result = 0;
    if (!text.toUint64(result))
        return false;
    value = static_cast<int64_t>(result);
    return true;
}

int findEnumText(const std::vector<std::string>& texts, const std::string& text)
{
    const auto found = std::find(texts.begin(), texts.end(), text);
    return found == texts.end() ? -1 : static_cast<int>(found - texts.begin());
}

bool checkIsReadOnlyType(int type)
{
    return (type >= 92 && type <= 101) || type == 196 || (type >= 212 && type <= 216) ||
           type == 422 || type == 435 || type == 437 || (type >= 626 && type <= 629);
}

}  // namespace

// ---- construction ------------------------------------------------------------------------

cDeviceProperty::cDeviceProperty() = default;

cDeviceProperty::cDeviceProperty(property_type propertyType) : type(propertyType) {}

cDeviceProperty::cDeviceProperty(property_type propertyType, int value)
    : type(propertyType), dataType(data_int), integerValue(value)
{}

cDeviceProperty::cDeviceProperty(property_type propertyType, uint64_t value)
    : type(propertyType), dataType(data_uint64), integerValue(static_cast<int64_t>(value))
{}

cDeviceProperty::cDeviceProperty(property_type propertyType, double value)
    : type(propertyType), dataType(data_double), doubleValue(value)
{}

cDeviceProperty::cDeviceProperty(property_type propertyType, const std::string& text)
    : type(propertyType), dataType(data_text), valueText(text)
{}

cDeviceProperty::cDeviceProperty(property_type propertyType, const char* text)
    : type(propertyType), dataType(data_text), valueText(text)
{}

void cDeviceProperty::clear()
{
    *this = cDeviceProperty();
}

// ---- data types -------------------------------------------------------------------------

bool cDeviceProperty::checkIsReal() const
{
    return dataType >= data_float && dataType <= data_real_text;
}

bool cDeviceProperty::checkIsFlag() const
{
    return dataType == data_time_ticks ||
           (dataType >= data_flag_uint && dataType <= data_flag_text) ||
           dataType == data_flag_bit_string;
}

bool cDeviceProperty::checkIsEnum() const
{
    return dataType >= data_enum_uint && dataType <= data_two_bits_int_7;
}

void cDeviceProperty::convertToEnum()
{
    if (dataType >= data_uint && dataType <= data_int_7)
        dataType += data_enum_uint - data_uint;
}

void cDeviceProperty::convertToFlag()
{
    switch (dataType) {
    case data_uint:
        dataType = data_flag_uint;
        break;
    case data_uint64:
        dataType = data_flag_uint64;
        break;
    case data_int:
        dataType = data_flag_int;
        break;
    case data_int_7:
        dataType = data_flag_int_7;
        break;
    case data_text:
        dataType = data_flag_text;
        break;
    case data_bit_string:
        dataType = data_flag_bit_string;
        break;
    default:
        break;
    }
}

bool cDeviceProperty::checkValuesAreEqual(const cDeviceProperty& other) const
{
    switch (dataType) {
    case data_float:
    case data_double:
        return doubleValue == other.doubleValue;
    case data_real_text:
    case data_integer_text:
    case data_text:
    case data_flag_text:
        return valueText == other.valueText;
    case data_uint:
    case data_uint64:
    case data_int:
    case data_int_7:
    case data_time_ticks:
    case data_bit_string:
        return integerValue == other.integerValue;
    default:
        // Flags, enumerations and bit fields: the word and the bit or member it shows.
        if ((dataType >= data_flag_uint && dataType <= data_flag_int_7) ||
            (dataType >= data_flag_bit_string && dataType <= data_two_bits_int_7))
            return integerValue == other.integerValue && bitIndex == other.bitIndex;
        return false;
    }
}

bool cDeviceProperty::checkAreSimilar(const cDeviceProperty& other) const
{
    // The four save-to-EEPROM switches count as one type.
    auto similarType = [](int base) { return base >= 496 && base <= 499 ? 496 : base; };
    return similarType(getBaseType()) == similarType(other.getBaseType()) &&
           dataType == other.dataType && deviceId == other.deviceId &&
           moduleIndex == other.moduleIndex && channelIndex == other.channelIndex;
}

bool cDeviceProperty::checkStatusDefinesError(int status)
{
    switch (status) {
    case status_connecting:
    case status_error:
    case status_signal_caught:
    case status_unknown_device:
    case status_current_trip:
    case status_external_inhibit:
    case status_emergency_off:
    case status_flag_error:
        return true;
    default:
        return false;
    }
}

// ---- values -----------------------------------------------------------------------------

bool cDeviceProperty::getFlagWord(uint64_t& word) const
{
    if (dataType == data_flag_text) {
        // The word of a text flag is its text when that is a number.
        int64_t parsed = 0;
        cQvString text(valueText);
        text.trim();
        if (!text.empty() && parseInteger(text, text.startsWith("-"), parsed)) {
            word = static_cast<uint64_t>(parsed);
            return true;
        }
    }
    word = static_cast<uint64_t>(integerValue);
    return true;
}

void cDeviceProperty::setFlagWord(uint64_t word)
{
    integerValue = static_cast<int64_t>(word);
    if (dataType == data_flag_text)
        valueText = std::to_string(word);
}

bool cDeviceProperty::getIntegralValue(uint64_t& value) const
{
    if (checkIsPlainInteger(dataType) ||
        (dataType >= data_enum_uint && dataType <= data_enum_int_7) ||
        (dataType >= data_flag_uint && dataType <= data_flag_int_7) ||
        dataType == data_flag_bit_string) {
        value = static_cast<uint64_t>(integerValue);
        return true;
    }
    if (dataType == data_flag_text)
        return getFlagWord(value);
    if (dataType == data_integer_text) {
        if (valueText.empty()) {
            value = static_cast<uint64_t>(integerValue);
            return true;
        }
        cQvString text(valueText);
        text.trim();
        int64_t parsed = 0;
        if (!parseInteger(text, true, parsed))
            return false;
        value = static_cast<uint64_t>(parsed);
        return true;
    }
    const int width = fieldWidth(dataType);
    if (width == 0 || !checkFieldFits(bitIndex, width))
        return false;
    value = (static_cast<uint64_t>(integerValue) >> bitIndex) & fieldMask(width);
    return true;
}

bool cDeviceProperty::setIntegerValue(int value)
{
    const int width = fieldWidth(dataType);
    if (width != 0) {
        if (!checkFieldFits(bitIndex, width))
            return false;
        const uint64_t mask = fieldMask(width) << bitIndex;
        const uint64_t bits = (static_cast<uint64_t>(value) << bitIndex) & mask;
        integerValue = static_cast<int64_t>((static_cast<uint64_t>(integerValue) & ~mask) | bits);
        return true;
    }
    integerValue = value;
    // Kinds that show another member keep it in step, so the value is not lost.
    if (checkIsReal())
        doubleValue = value;
    if (dataType == data_real_text)
        valueText = formatReal(value);
    else if (dataType == data_integer_text || dataType == data_flag_text)
        valueText = std::to_string(value);
    return true;
}

bool cDeviceProperty::getValueAsInteger(int& value) const
{
    uint64_t raw = 0;
    if (!getIntegralValue(raw))
        return false;
    value = static_cast<int32_t>(static_cast<uint32_t>(raw));
    return true;
}

bool cDeviceProperty::getValueAsInteger(unsigned& value) const
{
    uint64_t raw = 0;
    if (!getIntegralValue(raw))
        return false;
    value = static_cast<uint32_t>(raw);
    return true;
}

bool cDeviceProperty::getBoolValue() const
{
    if (checkIsFlag()) {
        uint64_t word = 0;
        if (!checkFieldFits(bitIndex, 1) || !getFlagWord(word))
            return false;
        return ((word >> bitIndex) & 1u) != 0;
    }
    if (dataType >= data_enum_uint && dataType <= data_enum_int_7)
        return bitIndex >= 0 && integerValue == bitIndex;
    if (fieldWidth(dataType) != 0) {
        uint64_t field = 0;
        return getIntegralValue(field) && field != 0;
    }
    if (dataType == data_float || dataType == data_double)
        return doubleValue != 0.0 && !std::isnan(doubleValue);
    if (dataType == data_real_text) {
        double parsed = 0.0;
        cQvString text(valueText);
        text.trim();
        return text.toDouble(parsed) && parsed != 0.0 && !std::isnan(parsed);
    }
    uint64_t word = 0;
    if (checkIsPlainInteger(dataType) || dataType == data_integer_text)
        return getIntegralValue(word) && word != 0;
    return false;
}

bool cDeviceProperty::toogleBoolValue()
{
    uint64_t word = 0;
    if (!checkIsFlag() || !checkFieldFits(bitIndex, 1) || !getFlagWord(word))
        return false;
    setFlagWord(word ^ (uint64_t(1) << bitIndex));
    return true;
}

bool cDeviceProperty::setValueFromString(const std::string& input)
{
    cQvString text(input);
    text.trim();

    if (dataType == data_float || dataType == data_double) {
        // The shown number, optionally followed by the shown unit.
        cQvString unitText(getUnitAsString(unit, false));
        unitText.trim();
        if (!unitText.empty() && text.endsWith(unitText)) {
            text.removeEnd(unitText);
            text.trim();
        }
        double value = 0.0;
        if (!text.toDouble(value) || !std::isfinite(value))
            return false;
        value *= getNormFactor(unit);
        if (dataType == data_float && std::fabs(value) > FLT_MAX)
            return false;
        doubleValue = value;
        return true;
    }
    if (dataType == data_real_text) {
        double value = 0.0;
        if (!text.toDouble(value) || !std::isfinite(value))
            return false;
        doubleValue = value;
        valueText = text;
        return true;
    }
    if (dataType == data_text) {
        valueText = input;
        return true;
    }
    if (checkIsPlainInteger(dataType) || dataType == data_integer_text) {
        int64_t value = 0;
        if (!parseInteger(text, checkIsSignedType(dataType), value))
            return false;
        integerValue = value;
        if (dataType == data_integer_text)
            valueText = std::to_string(value);
        return true;
    }
    if (checkIsFlag()) {
        uint64_t word = 0;
        if ((text != "0" && text != "1") || !checkFieldFits(bitIndex, 1) || !getFlagWord(word))
            return false;
        const uint64_t bit = uint64_t(1) << bitIndex;
        setFlagWord(text == "1" ? (word | bit) : (word & ~bit));
        return true;
    }
    if (checkIsEnum()) {
        int64_t value = findEnumText(enumTexts, input);
        if (value < 0)
            value = findEnumText(enumTexts, text);
        if (value < 0 && !parseInteger(text, checkIsSignedType(dataType), value))
            return false;
        const int width = fieldWidth(dataType);
        if (width == 0) {
            integerValue = value;
            return true;
        }
        if (value < 0 || static_cast<uint64_t>(value) > fieldMask(width))
            return false;
        return setIntegerValue(static_cast<int>(value));
    }
    return false;
}

std::string cDeviceProperty::getValueAsString(bool appendUnit, bool enumAsText) const
{
    std::string text;
    bool isNumber = false;  // the unit may follow
    if (dataType == data_float || dataType == data_double) {
        // NaN shows the value text: empty, or the "min .. max" of defineDoubleInterval.
        if (std::isnan(doubleValue))
            text = valueText;
        else
            text = formatReal(doubleValue / getNormFactor(unit));
        isNumber = true;
    } else if (dataType == data_real_text || dataType == data_text) {
        text = valueText;
        isNumber = dataType == data_real_text;
    } else if (dataType == data_integer_text) {
        text = valueText.empty() ? std::to_string(integerValue) : std::string(valueText);
        isNumber = true;
    } else if (dataType == data_bit_string) {
        char buffer[24];
        std::snprintf(buffer, sizeof(buffer), "0x%llX",
                      static_cast<unsigned long long>(integerValue));
        text = buffer;
    } else if (checkIsPlainInteger(dataType)) {
        text = formatInteger(integerValue, checkIsSignedType(dataType));
        isNumber = true;
    } else if (checkIsFlag()) {
        if (checkFieldFits(bitIndex, 1))
            text = getBoolValue() ? "1" : "0";
    } else if (checkIsEnum()) {
        uint64_t value = 0;
        if (getIntegralValue(value)) {
            const bool isSigned = checkIsSignedType(dataType);
            const int64_t index = static_cast<int64_t>(value);
            if (enumAsText && index >= 0 && static_cast<uint64_t>(index) < enumTexts.size())
                text = enumTexts[static_cast<size_t>(index)];
            else
                text = formatInteger(index, isSigned);
        }
    }
    if (appendUnit && isNumber && !text.empty())
        text += getUnitAsString(unit, false);
    return text;
}

std::string cDeviceProperty::getDescription() const
{
    return getPropertyTypeInfo(type).description;
}

std::string cDeviceProperty::getFlagToolTip() const
{
    const std::string title = getTypeAsString();
    const std::string description = getDescription();
    if (title.empty())
        return description;
    if (description.empty())
        return title;
    return title + "\n" + description;
}

void cDeviceProperty::defineDoubleInterval(const std::vector<double>& values)
{
    rangeValues = values;
    dataType = data_double;
    valueText.clear();
    double low = std::numeric_limits<double>::quiet_NaN();
    double high = low;
    for (double value : values) {
        if (std::isnan(value))
            continue;
        if (std::isnan(low) || value < low)
            low = value;
        if (std::isnan(high) || value > high)
            high = value;
    }
    if (low == high) {
        doubleValue = low;
        return;
    }
    doubleValue = std::numeric_limits<double>::quiet_NaN();
    if (!std::isnan(low)) {
        const double factor = getNormFactor(unit);
        valueText = formatReal(low / factor) + " .. " + formatReal(high / factor);
    }
}

void cDeviceProperty::defineIntInterval(const std::vector<int64_t>& values)
{
    rangeValues.assign(values.begin(), values.end());
    valueText.clear();
    if (values.empty()) {
        dataType = data_none;
        integerValue = 0;
        return;
    }
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    integerValue = *low;
    if (*low == *high) {
        dataType = data_int;
        return;
    }
    dataType = data_integer_text;
    valueText = std::to_string(*low) + " .. " + std::to_string(*high);
}

void cDeviceProperty::setReadWriteFromType()
{
    flagWritable = !checkIsReadOnlyType(type);
}

// ---- names --------------------------------------------------------------------------------

std::string cDeviceProperty::getTypeAsString(int propertyType, const std::string& fallback,
                                             unsigned /*flags*/)
{
    const char* longName = getPropertyTypeInfo(propertyType).longName;
    return *longName != 0 ? std::string(longName) : fallback;
}

namespace
{

// The display name a property of that type, name text and sub-index has.
std::string makeDisplayName(int type, const std::string& text, int subIndex)
{
    if (!text.empty())
        return text;
    const std::string longName = getPropertyTypeInfo(type).longName;
    // Crate numbers run higher than module and channel numbers; larger sub-indexes (and
    // -1, read unsigned) are no numbers.
    const unsigned number = static_cast<unsigned>(subIndex);
    switch (type) {
    case type_system:
        return longName;
    case type_crate:
        return number < 10000000u ? longName + std::to_string(number) : longName;
    case type_module:
    case type_channel:
    case type_channel_level_2:
        return number < 1000000u ? longName + std::to_string(number) : longName;
    default:
        break;
    }
    if (type >= 101 && type <= 183)
        return "";  // command types are named by their menus
    if (!longName.empty() && longName.back() == ' ' && subIndex >= 0)
        return longName + std::to_string(subIndex);
    return longName;
}

}  // namespace

std::string cDeviceProperty::getTypeAsString() const
{
    return makeDisplayName(type, name, bitIndex);
}

std::string cDeviceProperty::getTypeAsShortString(int propertyType)
{
    if (propertyType >= 217) {
        const char* shortName = getPropertyTypeInfo(propertyType).shortName;
        if (*shortName != 0)
            return shortName;
    }
    return getTypeAsString(propertyType);
}

std::string cDeviceProperty::getTypeAsShortString(int propertyType, const std::string& text,
                                                  int index)
{
    if (propertyType >= 217) {
        const char* shortName = getPropertyTypeInfo(propertyType).shortName;
        if (*shortName != 0)
            return shortName;
    }
    return makeDisplayName(propertyType, text, index);
}

std::string cDeviceProperty::getTypeAsShortString() const
{
    return getTypeAsShortString(type, name, bitIndex);
}

std::string cDeviceProperty::getStatusTypeAsString(int statusNumber)
{
    static const char* const texts[] = {"Undefined",
                                        "Connecting",
                                        "Switched Off",
                                        "Switched On",
                                        "Ramping Up",
                                        "Ramping Down",
                                        "Error",
                                        "Signal Caught",
                                        "Ok",
                                        "Identified",
                                        "Unknown Device",
                                        "Current Trip",
                                        "External Inhibit",
                                        "Manual Mode",
                                        "Event Occurred",
                                        "Max Temperature Exceeded",
                                        "Power Supply Error",
                                        "Safety Loop Open",
                                        "Input Error",
                                        "Sum Error",
                                        "Maintenance Required",
                                        "Constant Current",
                                        "Constant Voltage",
                                        "",
                                        "Emergency Off",
                                        "Voltage Limit Exceeded",
                                        "Current Limit Exceeded",
                                        "Voltage Bound Exceeded",
                                        "Current Bound Exceeded"};
    constexpr int count = static_cast<int>(sizeof(texts) / sizeof(texts[0]));
    if (statusNumber < 0 || statusNumber >= count)
        return "";
    return texts[statusNumber];
}

property_type cDeviceProperty::getBaseType(int propertyType)
{
    struct cRange
    {
        int first;
        int last;
        int base;
    };
    static const cRange ranges[] = {
        {254, 262, 227}, {269, 306, 212}, {307, 332, 359}, {334, 346, 333}, {390, 403, 383},
        {464, 470, 361}, {472, 472, 361}, {474, 481, 473}, {482, 490, 220}, {505, 519, 504},
        {521, 534, 520}, {535, 550, 570}, {552, 555, 551}};
    for (const cRange& range : ranges) {
        if (propertyType >= range.first && propertyType <= range.last)
            return property_type(range.base);
    }
    return property_type(propertyType);
}

property_type cDeviceProperty::getBaseType() const
{
    return getBaseType(type);
}

bool cDeviceProperty::checkDefinesErrorFlag(int propertyType, bool& error, bool& inverted,
                                            int& kind)
{
    // Per type: error flag, inverted (active when clear), kind (-1: left untouched).
    struct cEntry
    {
        int first;
        int last;
        bool error;
        bool inverted;
        int kind;
    };
    static const cEntry entries[] = {
        // error flags
        {271, 271, true, false, -1},
        {273, 273, true, false, -1},
        {276, 285, true, false, -1},
        {293, 294, true, false, -1},
        {298, 300, true, false, -1},
        {303, 306, true, false, -1},
        {310, 310, true, false, -1},
        {316, 316, true, false, -1},
        {321, 321, true, false, -1},
        {324, 325, true, false, -1},
        {327, 328, true, false, -1},
        {335, 342, true, false, -1},
        {346, 346, true, false, -1},
        {391, 398, true, false, -1},
        {400, 403, true, false, -1},
        {464, 464, true, false, -1},
        {466, 467, true, false, -1},
        {469, 470, true, false, -1},
        {472, 472, true, false, -1},
        {485, 485, true, false, -1},
        {500, 503, true, false, -1},
        {505, 507, true, false, -1},
        {511, 511, true, false, -1},
        {514, 519, true, false, -1},
        {577, 579, true, false, -1},
        // inverted only
        {270, 270, false, true, -1},
        // error and inverted: good conditions whose absence is the fault
        {311, 311, true, true, -1},
        {313, 313, true, true, -1},
        {315, 315, true, true, -1},
        {317, 319, true, true, -1},
        {331, 331, true, true, -1},
        // warnings
        {274, 274, false, false, 1},
        {286, 286, false, false, 1},
        {289, 291, false, false, 1},
        {308, 308, false, false, 1},
        {312, 312, false, false, 1},
        {322, 323, false, false, 1},
        {344, 345, false, false, 1},
        {399, 399, false, false, 1},
        {468, 468, false, false, 1},
        {508, 510, false, false, 1},
        {314, 314, false, true, 1},
        {329, 329, false, true, 1},
        // information
        {287, 288, false, false, 2},
        {292, 292, false, false, 2},
        {295, 297, false, false, 2},
        {301, 302, false, false, 2},
        {307, 307, false, false, 2},
        {320, 320, false, false, 2},
        {326, 326, false, false, 2},
        {332, 332, false, false, 2},
        {343, 343, false, false, 2},
        {465, 465, false, false, 2},
        {512, 513, false, false, 2},
        {552, 555, false, false, 2},
        {330, 330, false, true, 2},
        // inactive masks
        {476, 481, false, true, 5},
        {521, 522, false, true, 5},
        {524, 534, false, true, 5},
    };
    error = false;
    inverted = false;
    for (const cEntry& entry : entries) {
        if (propertyType < entry.first || propertyType > entry.last)
            continue;
        error = entry.error;
        inverted = entry.inverted;
        if (entry.kind >= 0)
            kind = entry.kind;
        break;
    }
    return error;
}

bool cDeviceProperty::checkDefinesErrorFlag(bool& error, bool& inverted, int& kind) const
{
    return checkDefinesErrorFlag(type, error, inverted, kind);
}

// ---- units --------------------------------------------------------------------------------

std::string cDeviceProperty::getUnitAsString(int unitNumber, bool brackets)
{
    static const char* const texts[] = {"",    "A",   "mA",  "uA",  "nA",   "V",
                                        "V/s", "A/s", "W",   "s",   "ms",   "deg C",
                                        "%",   "%/s", "rpm", "V/K", "mA/s", "hours"};
    constexpr int count = static_cast<int>(sizeof(texts) / sizeof(texts[0]));
    if (unitNumber <= 0 || unitNumber >= count)
        return "";
    const std::string text = texts[unitNumber];
    return brackets ? " [" + text + "]" : " " + text;
}

double cDeviceProperty::getNormFactor(int unitNumber)
{
    switch (unitNumber) {
    case unit_mA:
    case unit_mA_per_s:
        return 1e-3;
    case unit_uA:
        return 1e-6;
    case unit_nA:
        return 1e-9;
    default:
        return 1.0;
    }
}

void cDeviceProperty::defineUnit()
{
    unit = getPropertyTypeInfo(type).unit;
}

void cDeviceProperty::defineUnitHV()
{
    defineUnit();
}

void cDeviceProperty::defineUnitLV()
{
    defineUnit();
    if (type == type_maximum_current || type == type_inom)
        unit = unit_A;
}

}  // namespace qv3
