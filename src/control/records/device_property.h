// cDeviceProperty: one typed value of one device item (device, module, channel or status
// bit), the record in which drivers report, pages edit and profiles store; device layer.
#pragma once

#include "base/text/qv_string.h"
#include "control/records/device_property_types.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace qv3
{

// Callers know the members by several names; the roles, in member order:
//   flagRefresh   refresh mark, "pending", "re-read flag": set, the value must be fetched
//                 from the device again before it is shown; a driver's value read clears it
//   flagWritable  read/write flag: the row may be edited
//   flagEnabled   availability flag: a row shows enabled when this and flagWritable are set
//   type          property type; dataType: how the value is held (deviceProperty::data_type)
//   unit          unit of the shown value; the stored value is in the base unit (A, V)
//   name          name text, "first text", caption: the row label, a status flag's caption,
//                 the label of the label-carrying types 2 to 5
//   valueText     "second text", "string value": the value of the text data types
//   integerValue  64-bit value of the integral, flag, enumeration and bit-field data types
//   doubleValue   real value (data types 1 to 3)
//   status        device status (deviceProperty::device_status_type), the row's icon index
//   leadingIndex, deviceId (= crate index), moduleIndex, channelIndex, bitIndex: the address,
//                 -1 (4294967295 read unsigned) where not addressed; bitIndex is also the
//                 sub-index: the bit of a flag, the field of a bit field, the member an
//                 enumeration row stands for and the number in default names
//   extraIndex, extraWord  further address words
//   expanderIndex -1 none; 1 on a row that heads a group (tree grids write their own
//                 expander numbers into it)
//   oidSuffix     SNMP object identifier relative to the owner's base; empty when none
//   enumTexts     texts of the enumeration values; rangeValues: one value per channel of a
//                 module-level row (defineDoubleInterval)
//
// Readings fixed here, where callers could expect either:
// - defineDoubleInterval keeps the list as range values and also sets data type 2 with
//   NaN (no values), the common value, or the value text "min .. max" in the shown unit.
// - getTypeAsString(): the name text when set; else the level names of 23, 29, 38, 41 and
//   42; else "" for the command types 101 to 183; else the long name (followed by the
//   sub-index when the name ends in a blank, as the level names do).
// - getTypeAsShortString(type, text, index): the short name of the type when it has one
//   (types from 217 on); otherwise the display name getTypeAsString() would give a
//   property of that type, name text and sub-index.
// - getValueAsString(appendUnit, enumAsText): appendUnit adds " " and the unit to a
//   number; enumAsText shows an enumeration or bit-field value as its text when there is
//   one. Reals show in their unit (stored value divided by getNormFactor).
// - getBoolValue reads 22 to 27 as bit fields (set when the field is not 0); only 18 to
//   21 compare the value with the bit index.
// - Property 701 (connection status): a module holds 5 when logged on; a device holds a
//   device status (8 "Ok").
// - setValueFromString reads reals with cQvString::toDouble ("." only): a decimal comma
//   would also turn "1,000" into 1, on a high-voltage setting.
// - getFlagToolTip: the display name, a line feed and the description; either alone when
//   the other is empty.
// - getTypeAsString(type, fallback, flags): flags are accepted for callers and unused.
class cDeviceProperty
{
public:
    // A cleared property (see clear).
    cDeviceProperty();
    explicit cDeviceProperty(deviceProperty::property_type type);
    // Data type 6, the value sign-extended to 64 bits.
    cDeviceProperty(deviceProperty::property_type type, int value);
    // Data type 5.
    cDeviceProperty(deviceProperty::property_type type, uint64_t value);
    // Data type 2.
    cDeviceProperty(deviceProperty::property_type type, double value);
    // Data type 10, the text as value text.
    cDeviceProperty(deviceProperty::property_type type, const std::string& text);
    cDeviceProperty(deviceProperty::property_type type, const char* text);
    // Other integers: signed ones as data type 6, unsigned ones as data type 5.
    template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
        cDeviceProperty(deviceProperty::property_type type, T value)
        : cDeviceProperty(type)
    {
        if constexpr (std::is_signed_v<T>) {
            dataType = deviceProperty::data_int;
            integerValue = static_cast<int64_t>(value);
        } else {
            dataType = deviceProperty::data_uint64;
            integerValue = static_cast<int64_t>(static_cast<uint64_t>(value));
        }
    }

    // Type, data type, unit and both values 0; texts and lists empty; every index, the
    // expander and the status -1, extraWord 0; refresh false, writable and enabled true.
    void clear();

    // ---- data types -------------------------------------------------------------------
    bool checkIsReal() const;  // 1 to 3
    bool checkIsFlag() const;  // 8, 11 to 15 and 17
    bool checkIsEnum() const;  // 18 to 27
    // 4 to 7 become their enumeration forms 18 to 21; other data types stay.
    void convertToEnum();
    // Words 4 to 7, 10 and 16 become their flag forms 11 to 15 and 17 (a row showing one
    // bit of the word); other data types stay.
    void convertToFlag();
    // By this property's data type: 1, 2 the real values; 3, 9, 10, 15 the value texts;
    // 4 to 8 and 16 the integer values; 11 to 14 and 17 to 27 the integer values and the
    // sub-index; any other data type false.
    bool checkValuesAreEqual(const cDeviceProperty& other) const;
    // Same base type (496 to 499 count as one), data type, device id, module and channel.
    bool checkAreSimilar(const cDeviceProperty& other) const;
    // True for the statuses 1, 6, 7, 10, 11, 12, 24 and 30.
    static bool checkStatusDefinesError(int status);

    // ---- values -----------------------------------------------------------------------
    // 22 writes the lowest bit and 23 to 27 the two lowest bits of the value at the bit
    // index and keep the other bits; false and nothing written when the field does not
    // lie within bits 0 to 63. Other data types store the value sign-extended (reals and
    // the text forms 3, 9 and 15 also get it as their real value or text); true.
    bool setIntegerValue(int value);
    // The low 32 bits of an integral value: the integer types, the word of a flag, an
    // enumeration value, the field of a bit field. False, and nothing written, for reals,
    // texts, properties without a value and bit fields outside bits 0 to 63.
    bool getValueAsInteger(int& value) const;
    bool getValueAsInteger(unsigned& value) const;
    // Flags: the bit at the bit index; 18 to 21: the value equals the bit index; 22 to 27:
    // the field is not 0; integers and reals: not 0; anything else false. A bit index
    // outside the word reads false.
    bool getBoolValue() const;
    // Inverts a flag's bit; false, nothing changed, for a property that is no flag or
    // whose bit index lies outside the word.
    bool toogleBoolValue();
    // Stores the value read from the text (blanks around it ignored) by the data type:
    // reals in the shown unit, optionally followed by that unit, finite only; integers
    // whole and in range; flags "0" or "1"; enumerations and bit fields one of their texts
    // or a number that fits; texts as given. False, nothing changed, when it does not fit.
    bool setValueFromString(const std::string& text);
    std::string getValueAsString(bool appendUnit, bool enumAsText) const;
    // The description of the property's type; may be empty.
    std::string getDescription() const;
    std::string getFlagToolTip() const;
    void defineDoubleInterval(const std::vector<double>& values);
    // The same for integers, which show unscaled: no values give data type 0, equal ones
    // data type 6 with the value, different ones data type 9 with "min .. max".
    void defineIntInterval(const std::vector<int64_t>& values);
    // Writable flag false for the read-only types (92 to 101, 196, 212 to 216, 422, 435,
    // 437, 626 to 629), true otherwise.
    void setReadWriteFromType();

    // ---- names ------------------------------------------------------------------------
    // Any integer is accepted; numbers outside the tables give the empty text (or the
    // fallback).
    static std::string getTypeAsString(int type, const std::string& fallback = "",
                                       unsigned flags = 0);
    std::string getTypeAsString() const;
    // The short name; for types below 217 and types without one the long name.
    static std::string getTypeAsShortString(int type);
    static std::string getTypeAsShortString(int type, const std::string& text, int index);
    std::string getTypeAsShortString() const;
    // 0 to 28 ("Undefined" ... "Current Bound Exceeded"); 23, 29 and above and negative
    // numbers "".
    static std::string getStatusTypeAsString(int status);
    // The word a bit type belongs to (269 to 306 -> 212, ...); any other type itself.
    static deviceProperty::property_type getBaseType(int type);
    deviceProperty::property_type getBaseType() const;
    // Whether a status or event bit type reports an error and whether it is active when
    // clear (inverted); sets both false first. kind: 1 warning, 2 information, 5 inactive;
    // left untouched for types not listed as such. Returns the error flag.
    static bool checkDefinesErrorFlag(int type, bool& error, bool& inverted, int& kind);
    bool checkDefinesErrorFlag(bool& error, bool& inverted, int& kind) const;

    // ---- units ------------------------------------------------------------------------
    // "" for 0 and numbers without a text; else a blank and the text, in brackets when
    // asked (" mA", " [mA]").
    static std::string getUnitAsString(int unit, bool brackets);
    // Stored value = shown value * factor: 0.001 for mA and mA/s, 1e-6 for uA, 1e-9 for
    // nA, 1 for any other unit.
    static double getNormFactor(int unit);
    // The unit the table gives the type (none for types not in it).
    void defineUnit();
    void defineUnitHV();
    // As defineUnit, but A for 231 "Maximum Current" and 629 "Nominal Current".
    void defineUnitLV();

    bool flagRefresh = false;
    bool flagWritable = true;
    bool flagEnabled = true;
    deviceProperty::property_type type = deviceProperty::type_none;
    int dataType = deviceProperty::data_none;
    deviceProperty::property_unit_type unit = deviceProperty::unit_none;
    cQvString name;
    cQvString valueText;
    int64_t integerValue = 0;
    double doubleValue = 0.0;
    int status = -1;
    int leadingIndex = -1;
    int deviceId = -1;
    int moduleIndex = -1;
    int channelIndex = -1;
    int bitIndex = -1;
    int extraIndex = -1;
    int extraWord = 0;
    int expanderIndex = -1;
    std::vector<uint32_t> oidSuffix;
    std::vector<std::string> enumTexts;
    std::vector<double> rangeValues;

private:
    bool getIntegralValue(uint64_t& value) const;
    bool getFlagWord(uint64_t& word) const;
    void setFlagWord(uint64_t word);
};

}  // namespace qv3
