// cCurveParserVcdCodeArray: VCD identifier codes of numbered signals, and the table that
// maps codes met in a VCD file back to variable indices (reader selection; used by the
// VCD writers and readers).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv3
{

// Codes are made of the printable characters 33 ('!') to 126 ('~'). A code's slot reads
// its characters as base-95 digits (character - 32), the first the least significant, so
// every code of up to four such characters has a slot of its own; the table is an array
// indexed by slot. Longer codes and codes of other characters would share slots with
// other codes: the table refuses them. One thread at a time.
class cCurveParserVcdCodeArray
{
public:
    // The value of an empty slot.
    static constexpr std::uint32_t empty_slot = 0xFFFFFFFFu;
    // The longest code the table takes.
    static constexpr std::size_t max_code_length = 4;

    // The code of signal number index: index + 1 as a bijective base-94 numeral whose
    // digits 1 to 94 are the characters 33 to 126, most significant first ("!" for 0,
    // "~" for 93, "!!" for 94). Distinct indices give distinct codes.
    static std::string indexToCode(unsigned index);
    // The slot of a code (0 for the empty code), in 32-bit arithmetic.
    static unsigned codeToVectorIndex(const std::string& code);
    // The inverse for the codes of one to four valid characters; slot 0 gives "".
    static std::string vectorIndexToCode(unsigned slot);
    // One to four characters, each from 33 to 126.
    static bool checkCodeHasOwnSlot(const std::string& code);

    // Makes the table cover the code's slot, sets previous to its entry and, when the
    // slot is empty, stores variable there (true). A taken slot stays as it is (false,
    // previous naming the variable there). A code without a slot of its own (see
    // checkCodeHasOwnSlot) answers false and changes nothing, previous empty_slot.
    bool insertCode(const std::string& code, unsigned variable, unsigned& previous);
    // False for a slot beyond the table (variable untouched); otherwise variable = the
    // entry, true when it is not empty.
    bool getVariableIndex(unsigned slot, unsigned& variable) const;
    // The same for the code's slot; false (variable untouched) for a code without a slot
    // of its own.
    bool getVariableIndex(const std::string& code, unsigned& variable) const;
    // Grows the table, when it has no more than slot entries, to ((slot + 1025) / 1024) *
    // 1024 entries, the new ones empty.
    void resize(unsigned slot);
    // No entries (the memory is kept).
    void clear() { slots.clear(); }

    std::vector<std::uint32_t> slots;
};

}  // namespace qv3
