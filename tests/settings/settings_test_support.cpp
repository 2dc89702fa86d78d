// Helpers of the settings store tests: byte texts, the sample record, direct SQLite access.
#include "settings_test_support.h"

#include "base/core/logged_exception.h"

#include <cstdio>
#include <stdexcept>

namespace qvtest
{

std::string hexToBytes(const std::string& hex)
{
    std::string bytes;
    std::string digits;
    for (char c : hex) {
        if (c == ' ' || c == ',' || c == '\n')
            continue;
        digits += c;
        if (digits.size() == 2) {
            bytes += static_cast<char>(std::stoi(digits, nullptr, 16));
            digits.clear();
        }
    }
    return bytes;
}

std::string bytesToHex(const std::string& bytes)
{
    static const char* const digits = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : bytes) {
        if (!hex.empty())
            hex += ' ';
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

void cSampleRecord::serializedeserialize(qv3::cDataBaseSerializer& s)
{
    if (s.serializing) {
        s.ser(flag);
        s.ser(i32);
        s.ser(u32);
        s.ser(i64);
        s.ser(u64);
        s.ser(f);
        s.ser(d);
        s.ser(text);
        s.ser(texts);
        s.ser(numberedTexts);
        s.ser(doubles);
        s.ser(i32s);
        s.ser(u32s);
        s.ser(i64s);
        s.ser(u64s);
        s.ser(bools);
        s.ser(u32Pairs);
        s.ser(u32DoublePairs);
        s.ser(textSet);
        s.ser(textList);
        s.sermap(numberMap);
        s.sermap(textMap);
    } else {
        s.deser(flag);
        s.deser(i32);
        s.deser(u32);
        s.deser(i64);
        s.deser(u64);
        s.deser(f);
        s.deser(d);
        s.deser(text);
        s.deser(texts);
        s.deser(numberedTexts);
        s.deser(doubles);
        s.deser(i32s);
        s.deser(u32s);
        s.deser(i64s);
        s.deser(u64s);
        s.deser(bools);
        s.deser(u32Pairs);
        s.deser(u32DoublePairs);
        s.deser(textSet);
        s.deser(textList);
        s.desermap(numberMap);
        s.desermap(textMap);
    }
    s.serdeservec(records);
}

cSampleRecord cSampleRecord::filled(uint64_t seed)
{
    cSampleRecord r;
    r.flag = seed % 2 == 0;
    r.i32 = -2147483647 - 1 + static_cast<int32_t>(seed);
    r.u32 = 0xfedcba98u - static_cast<uint32_t>(seed);
    r.i64 = -(int64_t{1} << 62) - static_cast<int64_t>(seed);
    r.u64 = 0x8000000000000001ull + seed;
    r.f = 1.5f + static_cast<float>(seed);
    r.d = -0.1 * static_cast<double>(seed + 1);
    r.text = std::string("text \0 with zero ", 17) + std::to_string(seed);
    r.texts = {"", "a", std::string(300, 'x')};
    r.numberedTexts = {{seed, "one"}, {~uint64_t{0}, ""}};
    r.doubles = {0.0, -1.25, 1e300};
    r.i32s = {-1, 0, 2147483647};
    r.u32s = {0, 4294967295u};
    r.i64s = {-(int64_t{1} << 40), 7};
    r.u64s = {~uint64_t{0}, 0, seed};
    r.bools = {true, false, true, true, false, false, false, true, true};
    r.u32Pairs = {{1, 2}, {4294967295u, 0}};
    r.u32DoublePairs = {{3, 0.5}, {0, -2.0}};
    r.textSet = {"b", "a", "c"};
    r.textList = {"z", "y", "z"};
    r.numberMap = {{5, 50}, {1, 10}};
    r.textMap = {{"k2", 2}, {"k1", 1}};
    r.records = {qv3::cDataBaseContentsEntry(100 + seed, 101),
                 qv3::cDataBaseContentsEntry(7, 3, "note")};
    return r;
}

bool cSampleRecord::operator==(const cSampleRecord& o) const
{
    auto sameRecords = [](const std::vector<qv3::cDataBaseContentsEntry>& a,
                          const std::vector<qv3::cDataBaseContentsEntry>& b) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i].id != b[i].id || a[i].type != b[i].type || a[i].texts != b[i].texts)
                return false;
        }
        return true;
    };
    return flag == o.flag && i32 == o.i32 && u32 == o.u32 && i64 == o.i64 && u64 == o.u64 &&
           f == o.f && d == o.d && text == o.text && texts == o.texts &&
           numberedTexts == o.numberedTexts && doubles == o.doubles && i32s == o.i32s &&
           u32s == o.u32s && i64s == o.i64s && u64s == o.u64s && bools == o.bools &&
           u32Pairs == o.u32Pairs && u32DoublePairs == o.u32DoublePairs && textSet == o.textSet &&
           textList == o.textList && numberMap == o.numberMap && textMap == o.textMap &&
           sameRecords(records, o.records);
}

std::string runCommand(const std::string& command)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return output;
    char block[4096];
    size_t n = 0;
    while ((n = fread(block, 1, sizeof block, pipe)) > 0)
        output.append(block, n);
    pclose(pipe);
    return output;
}

namespace
{

std::string lastExceptionText;

void recordExceptionText(const std::string& message, const std::string&)
{
    lastExceptionText = message;
}

}  // namespace

std::string exceptionText(const std::function<void()>& action)
{
    lastExceptionText.clear();
    qv3::cLoggedException::setNoclMessageObserver(&recordExceptionText);
    std::string text = "no exception";
    try {
        action();
    } catch (const qv3::cLoggedException&) {
        text = lastExceptionText;
    }
    qv3::cLoggedException::setNoclMessageObserver(nullptr);
    return text;
}

}  // namespace qvtest
