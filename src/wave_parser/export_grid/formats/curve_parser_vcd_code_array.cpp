// VCD identifier codes and the code-to-variable table.
#include "wave_parser/export_grid/formats/curve_parser_vcd_code_array.h"

#include <algorithm>

namespace qv3
{

std::string cCurveParserVcdCodeArray::indexToCode(unsigned index)
{
    std::uint64_t n = static_cast<std::uint64_t>(index) + 1;
    std::string code;
    while (n > 0) {
        const std::uint64_t digit = (n - 1) % 94 + 1;
        code.push_back(static_cast<char>(digit + 32));
        n = (n - digit) / 94;
    }
    std::reverse(code.begin(), code.end());
    return code;
}

unsigned cCurveParserVcdCodeArray::codeToVectorIndex(const std::string& code)
{
    std::uint32_t slot = 0;
    std::uint32_t weight = 1;
    for (const char c : code) {
        slot += (static_cast<std::uint32_t>(static_cast<unsigned char>(c)) - 32u) * weight;
        weight *= 95u;
    }
    return slot;
}

std::string cCurveParserVcdCodeArray::vectorIndexToCode(unsigned slot)
{
    std::string code;
    while (slot != 0) {
        code.push_back(static_cast<char>(slot % 95 + 32));
        slot /= 95;
    }
    return code;
}

bool cCurveParserVcdCodeArray::checkCodeHasOwnSlot(const std::string& code)
{
    if (code.empty() || code.size() > max_code_length)
        return false;
    return std::all_of(code.begin(), code.end(), [](char c) {
        const unsigned char u = static_cast<unsigned char>(c);
        return u >= 33 && u <= 126;
    });
}

bool cCurveParserVcdCodeArray::insertCode(const std::string& code, unsigned variable,
                                          unsigned& previous)
{
    previous = empty_slot;
    if (!checkCodeHasOwnSlot(code))
        return false;
    const unsigned slot = codeToVectorIndex(code);
    resize(slot);
    previous = slots[slot];
    if (previous != empty_slot)
        return false;
    slots[slot] = variable;
    return true;
}

bool cCurveParserVcdCodeArray::getVariableIndex(unsigned slot, unsigned& variable) const
{
    if (slot >= slots.size())
        return false;
    variable = slots[slot];
    return variable != empty_slot;
}

bool cCurveParserVcdCodeArray::getVariableIndex(const std::string& code, unsigned& variable) const
{
    return checkCodeHasOwnSlot(code) && getVariableIndex(codeToVectorIndex(code), variable);
}

void cCurveParserVcdCodeArray::resize(unsigned slot)
{
    if (slots.size() > slot)
        return;
    const std::uint64_t entries = (static_cast<std::uint64_t>(slot) + 1025) / 1024 * 1024;
    slots.resize(entries, empty_slot);
}

}  // namespace qv3
