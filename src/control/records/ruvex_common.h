// qv3::cRuvexCommon: the part that channel and module records of the serial power-supply
// modules share (interface type, status and event words, nominal values), the bit layouts
// of their words and the enumeration texts of the settings; device layer.
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "control/records/data_tree_options.h"
#include "control/records/device_property.h"

namespace qv3
{

// Words are offered bit by bit: each bit of a word has a property type of its own (the
// layouts in ruvex_word_layouts.h). Only the layout of the SCPI serial
// modules (interface type 23) is known; records of every interface type use it.
//
// Reading and writing values (writeDataImpl / updateDataImpl of the records):
// - A real field takes the property's real value, or its integral value; an integer
//   field the integral value, or the real value rounded. A property without such a value
//   is refused (false, nothing stored).
// - A word type stores the low 32 bits of the value; a bit type sets or clears its bit by
//   the property's boolean value (a flag without a bit index reads the layout's bit).
// - `changed` is only ever set, never cleared, so one flag can collect a series of
//   writes. Reals compare with NaN as different from everything.
// - Filled properties: reals data type 2 with the unit of their type, integers 6, words
//   5, bits 12 (the word as value, the bit as bit index).
class cRuvexCommon
{
public:
    static constexpr int interface_type_none = 10;
    static constexpr int interface_type_scpi_serial = 23;

    // Appends the enumeration texts of the property's type and one selectable mark per
    // text (false: shown but not selectable); types without a list get nothing. For 614
    // the module index is read unsigned: above 9999 (-1 among them) the crate texts.
    static void getEnumValues(const cDeviceProperty& property, std::vector<std::string>& texts,
                              std::vector<bool>& selectable);

    // The state a channel status word (212) stands for, first match wins: bit 12 12; bit 2
    // 18; bit 5 6; bit 13 11; bit 10, 11, 14 or 15 14; bit 4 (ramping) 5 when
    // `rampingDown`, else 4; bit 7 22; bit 6 21; bit 3 3; otherwise 2.
    static int getChannelStatusOfWord(std::uint32_t word, bool rampingDown);
    // The state a module status word (359) stands for, first match wins: bit 12 clear 16;
    // bit 13 clear 15; bit 9 clear 17; bit 11 clear 6; bit 5 18; bit 4 clear 25; bit 7
    // clear 19; bit 10 14; bit 3 20; otherwise 8.
    static int getModuleStatusOfWord(std::uint32_t word);

    int interfaceType = interface_type_none;
    std::uint32_t statusWord = 0;
    std::uint32_t controlWord = 0;
    std::uint32_t eventStatusWord = 0;
    std::uint32_t eventMask = 0;
    double nominalVoltage = std::numeric_limits<double>::quiet_NaN();  // volts
    double nominalCurrent = std::numeric_limits<double>::quiet_NaN();  // amperes

    // One bit of a word and the property type that offers it.
    struct cBit
    {
        deviceProperty::property_type type;
        int bit;
    };
    // A word, its property type and the types of its bits.
    struct cWordLayout
    {
        deviceProperty::property_type wordType;
        std::span<const cBit> bits;
    };

protected:
    // The layout bit of `type`, or -1 when the layout has none.
    static int findBit(const cWordLayout& layout, int type);
    // True when the property's type is the word's or one of its bits; `stored` then says
    // whether its value could be stored into `word`.
    static bool writeWord(const cWordLayout& layout, std::uint32_t& word,
                          const cDeviceProperty& property, bool& changed, bool& stored);
    // Fills the property when its type is the word's or one of its bits.
    static bool readWord(const cWordLayout& layout, std::uint32_t word, cDeviceProperty& property);
    static bool writeReal(double& field, const cDeviceProperty& property, bool& changed);
    static bool writeInteger(std::int32_t& field, const cDeviceProperty& property, bool& changed);
    static void readReal(double value, cDeviceProperty& property);
    static void readInteger(std::int64_t value, cDeviceProperty& property);

    // A row for the item: a cleared property of that type with the item's device id and
    // module index, the given channel index and writable flag.
    static cDeviceProperty makeRow(const cDeviceProperty& item, deviceProperty::property_type type,
                                   int channelIndex, bool writable);
    // Group header: a cleared row of that type (with a name text when given), group
    // start 1, every index -1.
    static cDeviceProperty makeHeader(deviceProperty::property_type type,
                                      const std::string& name = {});
    // One flag row per bit of the layout, in layout order; true when rows were made.
    static bool appendBitRows(const cDeviceProperty& item, const cWordLayout& layout,
                              std::uint32_t word, int channelIndex, bool writable,
                              std::vector<cDeviceProperty>& rows);
};

}  // namespace qv3
