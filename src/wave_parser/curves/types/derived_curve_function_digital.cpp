// Logic and bus values: state classes, simplification, level analysis, repair of
// undefined states and the texts of a bus value.
#include "wave_parser/curves/types/derived_curve_function.h"

#include <array>
#include <vector>

namespace qv3
{

namespace
{

using namespace derivedCurveFunction;

enum class stateClass : unsigned char
{
    low,
    high,
    highImpedance,
    undefLow,
    undefMiddle,
    undefHigh,
    undefined
};

constexpr std::array<stateClass, 256> makeStateClasses()
{
    std::array<stateClass, 256> table{};
    for (auto& entry : table)
        entry = stateClass::undefined;
    for (unsigned char c : {'0', 'D', 'L', 'd', 'l'})
        table[c] = stateClass::low;
    for (unsigned char c : {'1', 'H', 'U', 'h', 'u'})
        table[c] = stateClass::high;
    for (unsigned char c : {'F', 'T', 'Z', 'f', 'z'})
        table[c] = stateClass::highImpedance;
    // Undefined letters drawn at a level: base + 0 low, + 1 middle, + 2 high.
    const stateClass levels[3] = {stateClass::undefLow, stateClass::undefMiddle,
                                  stateClass::undefHigh};
    for (unsigned b = 4; b <= 30; ++b)
        table[b] = levels[(b - 4) % 3];
    for (unsigned b = 130; b <= 135; ++b)
        table[b] = levels[(b - 130) % 3];
    return table;
}

constexpr std::array<stateClass, 256> stateClasses = makeStateClasses();

// The eleven undefined letters in the order of their base bytes 4, 7, ... 28, 130, 133.
constexpr char undefinedLetters[] = {'?', 'x', 'X', 'a', 'A', 'b', 'B', 'c', 'C', 'n', 'N'};

stateClass classOf(char state)
{
    return stateClasses[static_cast<unsigned char>(state)];
}

// Base byte of an undefined letter, or -1 when the byte is none of them.
int undefinedLetterBase(char state)
{
    for (unsigned i = 0; i < sizeof(undefinedLetters); ++i) {
        if (undefinedLetters[i] == state)
            return i < 9 ? static_cast<int>(4 + 3 * i) : static_cast<int>(130 + 3 * (i - 9));
    }
    return -1;
}

// The letter a level byte (4..30, 130..135) stands for, or the byte itself.
char letterOfLevelByte(char state)
{
    const unsigned b = static_cast<unsigned char>(state);
    if (b >= 4 && b <= 30)
        return undefinedLetters[(b - 4) / 3];
    if (b >= 130 && b <= 135)
        return undefinedLetters[9 + (b - 130) / 3];
    return state;
}

bool isDefinedState(char state)
{
    switch (state) {
    case '0':
    case '1':
    case 'D':
    case 'H':
    case 'L':
    case 'U':
    case 'd':
    case 'h':
    case 'l':
    case 'u':
        return true;
    default:
        return false;
    }
}

bool isHighBit(char state)
{
    const stateClass c = classOf(state);
    return c == stateClass::high || c == stateClass::undefHigh;
}

bool simplifiedIsHigh(char s)
{
    return s == '1' || s == 12;
}
bool simplifiedIsLow(char s)
{
    return s == '0' || s == 10;
}
bool simplifiedIsMiddle(char s)
{
    return s == 'z' || s == 11;
}

void countEdge(unsigned& counter)
{
    counter = counter == 0 ? 2 : counter + 1;
}

// Level of a one-bit state; states without a level of their own look back through
// the earlier records (records whose state is "x" are passed over).
double logicLevel(unsigned char state, const char* records, std::uint64_t recordSize,
                  std::uint64_t index, std::uint64_t stateOffset)
{
    switch (stateClasses[state]) {
    case stateClass::low:
    case stateClass::undefLow:
        return 0.0;
    case stateClass::highImpedance:
    case stateClass::undefMiddle:
        return 0.5;
    case stateClass::high:
    case stateClass::undefHigh:
        return 1.0;
    case stateClass::undefined:
        break;
    }
    if (records == nullptr)
        return 0.0;
    for (std::uint64_t k = index; k > 0; --k) {
        const char earlier = records[(k - 1) * recordSize + stateOffset];
        if (earlier == 'x')
            continue;
        const stateClass c = classOf(earlier);
        if (c == stateClass::highImpedance || c == stateClass::undefMiddle)
            return 0.5;
        if (c == stateClass::high || c == stateClass::undefHigh)
            return 1.0;
        return 0.0;
    }
    return 0.0;
}

// Digits of the bit text in a power-of-two base, grouped from the least significant
// bit; the first digit takes the remaining high bits.
std::string powerOfTwoDigits(const std::string& value, unsigned bitsPerDigit)
{
    static const char digits[] = "0123456789abcdef";
    const std::size_t n = value.size();
    const std::size_t count = (n + bitsPerDigit - 1) / bitsPerDigit;
    std::string text(count, '0');
    for (std::size_t d = 0; d < count; ++d) {
        unsigned digit = 0;
        for (unsigned b = 0; b < bitsPerDigit; ++b) {
            const std::size_t bitFromRight = d * bitsPerDigit + b;
            if (bitFromRight < n && isHighBit(value[n - 1 - bitFromRight]))
                digit |= 1u << b;
        }
        text[count - 1 - d] = digits[digit];
    }
    return text;
}

// Exact decimal text of the bit text, of any width.
std::string decimalDigits(const std::string& value)
{
    if (value.size() <= 64)
        return std::to_string(cDerivedCurveFunction::convertDigitalValueToInteger(value));
    // Little-endian 32-bit limbs, divided by 10^9 until nothing is left.
    const std::size_t n = value.size();
    std::vector<std::uint32_t> limbs((n + 31) / 32, 0);
    for (std::size_t bit = 0; bit < n; ++bit) {
        if (isHighBit(value[n - 1 - bit]))
            limbs[bit / 32] |= std::uint32_t{1} << (bit % 32);
    }
    std::vector<std::uint32_t> chunks;
    while (!limbs.empty()) {
        std::uint64_t remainder = 0;
        for (std::size_t i = limbs.size(); i-- > 0;) {
            const std::uint64_t current = (remainder << 32) | limbs[i];
            limbs[i] = static_cast<std::uint32_t>(current / 1000000000u);
            remainder = current % 1000000000u;
        }
        chunks.push_back(static_cast<std::uint32_t>(remainder));
        while (!limbs.empty() && limbs.back() == 0)
            limbs.pop_back();
    }
    std::string text = std::to_string(chunks.back());
    for (std::size_t i = chunks.size() - 1; i-- > 0;) {
        const std::string part = std::to_string(chunks[i]);
        text += std::string(9 - part.size(), '0') + part;
    }
    return text;
}

void levelBytesToLetters(std::string& value)
{
    for (char& c : value)
        c = letterOfLevelByte(c);
}

}  // namespace

char cDerivedCurveFunction::simplifyDigitalValue(char state)
{
    switch (classOf(state)) {
    case stateClass::low:
        return '0';
    case stateClass::high:
        return '1';
    case stateClass::highImpedance:
        return 'z';
    case stateClass::undefLow:
        return 10;
    case stateClass::undefMiddle:
        return 11;
    case stateClass::undefHigh:
        return 12;
    case stateClass::undefined:
        break;
    }
    return 'x';
}

void cDerivedCurveFunction::simplifyDigitalValue(std::string& value)
{
    for (char& c : value)
        c = simplifyDigitalValue(c);
}

bool cDerivedCurveFunction::checkDigitalvalueMeansUndef(unsigned char state) const
{
    return !isDefinedState(static_cast<char>(state));
}

std::uint64_t cDerivedCurveFunction::convertDigitalValueToInteger(const std::string& value)
{
    std::uint64_t result = 0;
    const std::size_t first = value.size() > 64 ? value.size() - 64 : 0;
    for (std::size_t i = first; i < value.size(); ++i)
        result = (result << 1) | (isHighBit(value[i]) ? 1u : 0u);
    return result;
}

void cDerivedCurveFunction::analyzeDigitalValue(const std::string& value, unsigned& high,
                                                unsigned& middle, unsigned& low) const
{
    high = 0;
    middle = 0;
    low = 0;
    for (char c : value) {
        if (c == 12)
            high = 1;
        else if (c == '1' && high != 1)
            high = 2;
        else if (c == 10)
            low = 1;
        else if (c == '0' && low != 1)
            low = 2;
        else if (simplifiedIsMiddle(c))
            middle = 1;
    }
}

void cDerivedCurveFunction::analyzeDigitalValue(const std::string& next, const std::string& current,
                                                unsigned& high, unsigned& middle, unsigned& low,
                                                unsigned& intoHigh, unsigned& leavesLow,
                                                unsigned& leavesHigh, unsigned& intoLow) const
{
    analyzeDigitalValue(current, high, middle, low);
    intoHigh = 0;
    leavesLow = 0;
    leavesHigh = 0;
    intoLow = 0;
    const std::size_t n = std::min(current.size(), next.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char c = current[i];
        const char x = next[i];
        if (simplifiedIsHigh(c)) {
            if (simplifiedIsLow(x)) {
                leavesHigh = 2;
                countEdge(intoLow);
            } else if (simplifiedIsMiddle(x) && leavesHigh == 0) {
                leavesHigh = 1;
            }
        } else if (simplifiedIsLow(c)) {
            if (simplifiedIsHigh(x)) {
                countEdge(intoHigh);
                leavesLow = 2;
            } else if (simplifiedIsMiddle(x) && leavesLow == 0) {
                leavesLow = 1;
            }
        } else if (simplifiedIsMiddle(c)) {
            if (simplifiedIsLow(x))
                countEdge(intoLow);
            else if (simplifiedIsHigh(x))
                countEdge(intoHigh);
        }
    }
}

void cDerivedCurveFunction::computeDigitalValueLevels(std::string& value,
                                                      const std::string& reference) const
{
    for (std::size_t i = 0; i < value.size(); ++i) {
        const bool undefined = classOf(value[i]) == stateClass::undefined;
        if (undefined && i < reference.size())
            value[i] = reference[i];
        else
            value[i] = simplifyDigitalValue(value[i]);
    }
}

bool cDerivedCurveFunction::replaceDigitalX(std::string& value, const std::string& reference) const
{
    bool seen = false;
    const bool sameLength = value.size() == reference.size();
    for (std::size_t i = 0; i < value.size(); ++i) {
        const int base = undefinedLetterBase(value[i]);
        if (base < 0)
            continue;
        seen = true;
        if (!sameLength) {
            value[i] = static_cast<char>(base);
            continue;
        }
        switch (classOf(reference[i])) {
        case stateClass::low:
        case stateClass::undefLow:
            value[i] = static_cast<char>(base);
            break;
        case stateClass::highImpedance:
        case stateClass::undefMiddle:
            value[i] = static_cast<char>(base + 1);
            break;
        case stateClass::high:
        case stateClass::undefHigh:
            value[i] = static_cast<char>(base + 2);
            break;
        case stateClass::undefined:
            break;
        }
    }
    return seen;
}

double cDerivedCurveFunction::convertSparseLogicValueToDouble(unsigned char state,
                                                              const char* records,
                                                              std::uint64_t recordSize,
                                                              std::uint64_t index) const
{
    return logicLevel(state, records, recordSize, index, 0);
}

double cDerivedCurveFunction::convertParameterizedSparseLogicValueToDouble(
    unsigned char state, const char* records, std::uint64_t recordSize, std::uint64_t index) const
{
    return logicLevel(state, records, recordSize, index, 0);
}

double cDerivedCurveFunction::convertInterleavedSparseLogicValueToDouble(unsigned char state,
                                                                         const char* records,
                                                                         std::uint64_t recordSize,
                                                                         std::uint64_t index) const
{
    // The first state byte follows the record's 8-byte position.
    return logicLevel(state, records, recordSize, index, 8);
}

void cDerivedCurveFunction::convertDigitalVectorToString(std::string& value, digital_data_type type)
{
    if (value.size() <= 1) {
        levelBytesToLetters(value);
        return;
    }
    switch (type) {
    case digital_hexadecimal:
        value = powerOfTwoDigits(value, 4);
        break;
    case digital_hexadecimal_with_base:
        value = powerOfTwoDigits(value, 4) + " hex";
        break;
    case digital_octal:
        value = powerOfTwoDigits(value, 3);
        break;
    case digital_octal_with_base:
        value = powerOfTwoDigits(value, 3) + " oct";
        break;
    case digital_decimal:
        value = decimalDigits(value);
        break;
    case digital_decimal_with_base:
        value = decimalDigits(value) + " dec";
        break;
    case digital_binary:
    case digital_binary_with_strength:
    case digital_binary_port_values:
    case digital_binary_port_values_with_strength:
        levelBytesToLetters(value);
        break;
    case digital_binary_with_base:
        levelBytesToLetters(value);
        value += " bin";
        break;
    default:
        break;
    }
}

bool cDerivedCurveFunction::convertDigitalVectorToString(const char* bytes, std::uint64_t count,
                                                         std::string& text, bool& undefinedSeen,
                                                         digital_data_type type) const
{
    if (bytes == nullptr)
        count = 0;
    text.assign(bytes, bytes + count);
    // Judged on the states themselves: the digits of a number text are no states.
    for (char c : text) {
        if (!isDefinedState(c)) {
            undefinedSeen = true;
            break;
        }
    }
    convertDigitalVectorToString(text, type);
    return true;
}

}  // namespace qv3
