// Record serializer of the settings store: the tagged little-endian items of every stored
// kind, written into and read back from the serializer's byte buffer with type checks.
#include "settings/data_base_serializer.h"

#include "base/core/logged_exception.h"

#include <bit>
#include <cstring>
#include <iomanip>
#include <limits>
#include <ostream>

namespace qv3
{

using namespace dataBaseSerializer;

namespace
{

const char* const typeMismatch = "type does not correspond !";

// Element tags of number vectors and their byte sizes.
uint64_t elementSize(uint32_t tag)
{
    switch (tag) {
    case tag_int32:
    case tag_uint32:
    case tag_float:
        return 4;
    default:
        return 8;
    }
}

bool isIntTag(uint32_t tag)
{
    return tag == tag_int32 || tag == tag_int64 || tag == tag_uint32 || tag == tag_uint64;
}

bool isFloatingTag(uint32_t tag)
{
    return tag == tag_double || tag == tag_float;
}

// The format is little-endian; so is every platform the program runs on.
static_assert(std::endian::native == std::endian::little);

}  // namespace

// ---- writing ----

void cDataBaseSerializer::putTag(uint32_t tag)
{
    put(&tag, sizeof tag);
}

void cDataBaseSerializer::putCount(uint64_t count)
{
    putTag(tag_uint64);
    put(&count, sizeof count);
}

void cDataBaseSerializer::putTextBody(const std::string& text)
{
    putCount(text.size());
    put(text.data(), text.size());
}

void cDataBaseSerializer::setType(uint32_t tag)
{
    putTag(tag);
}

void cDataBaseSerializer::ser(const bool& value)
{
    putTag(value ? tag_true : tag_false);
}

void cDataBaseSerializer::ser(const int32_t& value)
{
    putTag(tag_int32);
    put(&value, sizeof value);
}

void cDataBaseSerializer::ser(const uint32_t& value)
{
    putTag(tag_uint32);
    put(&value, sizeof value);
}

void cDataBaseSerializer::ser(const int64_t& value)
{
    putTag(tag_int64);
    put(&value, sizeof value);
}

void cDataBaseSerializer::ser(const uint64_t& value)
{
    putCount(value);
}

void cDataBaseSerializer::ser(const float& value)
{
    putTag(tag_float);
    put(&value, sizeof value);
}

void cDataBaseSerializer::ser(const double& value)
{
    putTag(tag_double);
    put(&value, sizeof value);
}

void cDataBaseSerializer::ser(const std::string& value)
{
    putTag(tag_text);
    putTextBody(value);
}

void cDataBaseSerializer::ser(const cQvTmpBuffer& value)
{
    putTag(tag_raw_block);
    const uint64_t size = value.getTmpBufferSize();
    putCount(size);
    put(value.getTmpBufferData(), size);
}

void cDataBaseSerializer::ser(const std::vector<std::string>& value)
{
    putTag(tag_vector);
    putCount(value.size());
    putTag(tag_text);
    for (const auto& text : value)
        putTextBody(text);
}

void cDataBaseSerializer::ser(const std::vector<std::pair<uint64_t, std::string>>& value)
{
    putTag(tag_vector);
    putTag(tag_pair);
    putTag(tag_uint64);
    putTag(tag_text);
    putCount(value.size());
    for (const auto& [number, text] : value) {
        putCount(number);
        putTextBody(text);
    }
}

namespace
{

template <class T>
void putNumberVector(cDataBaseSerializer& out, const std::vector<T>& value, uint32_t elementTag)
{
    out.setType(tag_vector);
    out.ser(static_cast<uint64_t>(value.size()));
    out.setType(elementTag);
    if (!value.empty())
        out.put(value.data(), value.size() * sizeof(T));
}

}  // namespace

void cDataBaseSerializer::ser(const std::vector<double>& value)
{
    putNumberVector(*this, value, tag_double);
}

void cDataBaseSerializer::ser(const std::vector<int32_t>& value)
{
    putNumberVector(*this, value, tag_int32);
}

void cDataBaseSerializer::ser(const std::vector<uint32_t>& value)
{
    putNumberVector(*this, value, tag_uint32);
}

void cDataBaseSerializer::ser(const std::vector<int64_t>& value)
{
    putNumberVector(*this, value, tag_int64);
}

void cDataBaseSerializer::ser(const std::vector<uint64_t>& value)
{
    putNumberVector(*this, value, tag_uint64);
}

void cDataBaseSerializer::ser(const std::vector<bool>& value)
{
    putTag(tag_vector);
    putCount(value.size());
    putTag(tag_packed_bools);
    // First boolean in the most significant bit of the first byte.
    std::string packed((value.size() + 7) / 8, '\0');
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i])
            packed[i / 8] = static_cast<char>(packed[i / 8] | (0x80 >> (i % 8)));
    }
    put(packed.data(), packed.size());
}

void cDataBaseSerializer::ser(const std::vector<std::pair<uint32_t, uint32_t>>& value)
{
    putTag(tag_vector);
    putTag(tag_pair);
    putTag(tag_uint32);
    putTag(tag_uint32);
    putCount(value.size());
    for (const auto& [first, second] : value) {
        ser(first);
        ser(second);
    }
}

void cDataBaseSerializer::ser(const std::vector<std::pair<uint32_t, double>>& value)
{
    putTag(tag_vector);
    putTag(tag_pair);
    putTag(tag_uint32);
    putTag(tag_double);
    putCount(value.size());
    for (const auto& [first, second] : value) {
        ser(first);
        ser(second);
    }
}

void cDataBaseSerializer::ser(const std::set<std::string>& value)
{
    putTag(tag_set);
    putCount(value.size());
    putTag(tag_text);
    for (const auto& text : value)
        putTextBody(text);
}

void cDataBaseSerializer::ser(const std::list<std::string>& value)
{
    putTag(tag_list);
    putCount(value.size());
    putTag(tag_text);
    for (const auto& text : value)
        putTextBody(text);
}

void cDataBaseSerializer::sermap(const std::map<uint64_t, uint64_t>& value)
{
    putTag(tag_map);
    putCount(value.size());
    putTag(tag_uint64);
    putTag(tag_uint64);
    for (const auto& [key, number] : value) {
        putCount(key);
        putCount(number);
    }
}

void cDataBaseSerializer::sermap(const std::map<std::string, uint64_t>& value)
{
    putTag(tag_map);
    putCount(value.size());
    putTag(tag_text);
    putTag(tag_uint64);
    for (const auto& [key, number] : value) {
        ser(key);
        putCount(number);
    }
}

// ---- reading ----

void cDataBaseSerializer::checkRemaining(uint64_t n) const
{
    if (n > getRemainingSize())
        throw cSqliteDataBaseException("cDataBaseBuffer: read buffer exceeded");
}

void cDataBaseSerializer::checkCount(uint64_t count, uint64_t minimumSize) const
{
    if (count > getRemainingSize() / minimumSize)
        throw cSerializerException("element count exceeds the record size !");
}

uint32_t cDataBaseSerializer::getUint32Raw()
{
    uint32_t value = 0;
    get(&value, sizeof value);
    return value;
}

uint64_t cDataBaseSerializer::getUint64Raw()
{
    uint64_t value = 0;
    get(&value, sizeof value);
    return value;
}

uint32_t cDataBaseSerializer::getType()
{
    return getUint32Raw();
}

void cDataBaseSerializer::checkType(uint32_t tag)
{
    if (getType() != tag)
        throw cSerializerException(typeMismatch);
}

void cDataBaseSerializer::setOrCheckType(uint32_t tag)
{
    if (serializing)
        setType(tag);
    else
        checkType(tag);
}

uint64_t cDataBaseSerializer::getInt()
{
    switch (getType()) {
    case tag_int32:
        return static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(getUint32Raw())));
    case tag_uint32:
        return getUint32Raw();
    case tag_int64:
    case tag_uint64:
        return getUint64Raw();
    default:
        throw cSerializerException("not an int type !");
    }
}

std::string cDataBaseSerializer::getTextBody()
{
    const uint64_t length = getInt();
    checkRemaining(length);
    std::string text(readPosition, length);
    readPosition += length;
    return text;
}

double cDataBaseSerializer::getFloatingPoint(uint32_t tag)
{
    if (tag == tag_double) {
        double value = 0;
        get(&value, sizeof value);
        return value;
    }
    if (tag == tag_float) {
        float value = 0;
        get(&value, sizeof value);
        return value;
    }
    // Skipping an unknown item is impossible without knowing its length: refuse it
    // rather than read the rest of the record out of step.
    throw cSerializerException(typeMismatch);
}

void cDataBaseSerializer::deser(bool& value)
{
    switch (getType()) {
    case tag_true:
        value = true;
        break;
    case tag_false:
        value = false;
        break;
    case tag_uint32:
        value = getUint32Raw() != 0;
        break;
    default:
        throw cSerializerException("not an bool type !");
    }
}

void cDataBaseSerializer::deser(int32_t& value)
{
    value = static_cast<int32_t>(static_cast<uint32_t>(getInt()));
}

void cDataBaseSerializer::deser(uint32_t& value)
{
    value = static_cast<uint32_t>(getInt());
}

void cDataBaseSerializer::deser(int64_t& value)
{
    value = static_cast<int64_t>(getInt());
}

void cDataBaseSerializer::deser(uint64_t& value)
{
    value = getInt();
}

void cDataBaseSerializer::deser(float& value)
{
    value = static_cast<float>(getFloatingPoint(getType()));
}

void cDataBaseSerializer::deser(double& value)
{
    value = getFloatingPoint(getType());
}

void cDataBaseSerializer::deser(std::string& value)
{
    checkType(tag_text);
    value = getTextBody();
}

void cDataBaseSerializer::deser(cQvTmpBuffer& value)
{
    checkType(tag_raw_block);
    const uint64_t length = getInt();
    checkRemaining(length);
    if (length > std::numeric_limits<unsigned int>::max())
        throw cSerializerException("raw block too large !");
    value.copyToBuffer(readPosition, static_cast<unsigned int>(length));
    readPosition += length;
}

void cDataBaseSerializer::readVectorHead(uint64_t& count, uint32_t& elementTag)
{
    checkType(tag_vector);
    count = getInt();
    elementTag = getType();
}

namespace
{

// Reads `count` numbers stored with `storedTag` into `value`, converting each.
template <class T, class STORED_T>
void getNumbers(cDataBaseSerializer& in, std::vector<T>& value, uint64_t count)
{
    value.assign(count, T{});
    for (auto& element : value) {
        STORED_T stored{};
        in.get(&stored, sizeof stored);
        element = static_cast<T>(stored);
    }
}

}  // namespace

void cDataBaseSerializer::deser(std::vector<double>& value)
{
    uint64_t count = 0;
    uint32_t tag = 0;
    readVectorHead(count, tag);
    if (!isFloatingTag(tag))
        throw cSerializerException(typeMismatch);
    checkCount(count, elementSize(tag));
    if (tag == tag_double)
        getNumbers<double, double>(*this, value, count);
    else
        getNumbers<double, float>(*this, value, count);
}

void cDataBaseSerializer::deser(std::vector<int32_t>& value)
{
    uint64_t count = 0;
    uint32_t tag = 0;
    readVectorHead(count, tag);
    if (tag != tag_int32 && tag != tag_int64)
        throw cSerializerException(typeMismatch);
    checkCount(count, elementSize(tag));
    if (tag == tag_int32)
        getNumbers<int32_t, int32_t>(*this, value, count);
    else
        getNumbers<int32_t, uint64_t>(*this, value, count);
}

void cDataBaseSerializer::deser(std::vector<uint32_t>& value)
{
    uint64_t count = 0;
    uint32_t tag = 0;
    readVectorHead(count, tag);
    if (tag != tag_uint32 && tag != tag_uint64)
        throw cSerializerException(typeMismatch);
    checkCount(count, elementSize(tag));
    if (tag == tag_uint32)
        getNumbers<uint32_t, uint32_t>(*this, value, count);
    else
        getNumbers<uint32_t, uint64_t>(*this, value, count);
}

void cDataBaseSerializer::deser(std::vector<int64_t>& value)
{
    uint64_t count = 0;
    uint32_t tag = 0;
    readVectorHead(count, tag);
    if (tag != tag_int64)
        throw cSerializerException(typeMismatch);
    checkCount(count, elementSize(tag));
    getNumbers<int64_t, int64_t>(*this, value, count);
}

void cDataBaseSerializer::deser(std::vector<uint64_t>& value)
{
    uint64_t count = 0;
    uint32_t tag = 0;
    readVectorHead(count, tag);
    if (tag != tag_uint64 && tag != tag_uint32)
        throw cSerializerException(typeMismatch);
    checkCount(count, elementSize(tag));
    if (tag == tag_uint64)
        getNumbers<uint64_t, uint64_t>(*this, value, count);
    else
        getNumbers<uint64_t, uint32_t>(*this, value, count);
}

void cDataBaseSerializer::deser(std::vector<bool>& value)
{
    uint64_t count = 0;
    uint32_t tag = 0;
    readVectorHead(count, tag);
    if (tag == tag_packed_bools) {
        const uint64_t bytes = count / 8 + (count % 8 != 0 ? 1 : 0);
        checkCount(bytes, 1);
        const unsigned char* packed = reinterpret_cast<const unsigned char*>(readPosition);
        value.assign(count, false);
        for (uint64_t i = 0; i < count; ++i)
            value[i] = (packed[i / 8] & (0x80u >> (i % 8))) != 0;
        readPosition += bytes;
    } else if (tag == tag_uint32) {
        checkCount(count, 4);
        value.assign(count, false);
        for (uint64_t i = 0; i < count; ++i)
            value[i] = getUint32Raw() != 0;
    } else {
        throw cSerializerException("no std::vector<bool> type !");
    }
}

void cDataBaseSerializer::deser(std::vector<std::string>& value)
{
    uint64_t count = 0;
    uint32_t tag = 0;
    readVectorHead(count, tag);
    if (tag != tag_text)
        throw cSerializerException(typeMismatch);
    // Each element has at least a length item of 8 bytes.
    checkCount(count, 8);
    value.assign(count, std::string());
    for (auto& text : value)
        text = getTextBody();
}

namespace
{

// Reads the head of a vector of pairs (tags 12, 39 and the two component tags) and
// checks that the component tags fit the types being read.
template <class CHECK_FIRST, class CHECK_SECOND>
uint64_t readPairHead(cDataBaseSerializer& in, CHECK_FIRST checkFirst, CHECK_SECOND checkSecond)
{
    in.checkType(tag_vector);
    in.checkType(tag_pair);
    const uint32_t first = in.getType();
    const uint32_t second = in.getType();
    if (!checkFirst(first) || !checkSecond(second))
        throw cSerializerException(typeMismatch);
    return in.getInt();
}

}  // namespace

void cDataBaseSerializer::deser(std::vector<std::pair<uint64_t, std::string>>& value)
{
    const uint64_t count =
        readPairHead(*this, isIntTag, [](uint32_t tag) { return tag == tag_text; });
    checkCount(count, 16);
    value.assign(count, {});
    for (auto& [number, text] : value) {
        number = getInt();
        text = getTextBody();
    }
}

void cDataBaseSerializer::deser(std::vector<std::pair<uint32_t, uint32_t>>& value)
{
    const uint64_t count = readPairHead(*this, isIntTag, isIntTag);
    checkCount(count, 16);
    value.assign(count, {});
    for (auto& [first, second] : value) {
        first = static_cast<uint32_t>(getInt());
        second = static_cast<uint32_t>(getInt());
    }
}

void cDataBaseSerializer::deser(std::vector<std::pair<uint32_t, double>>& value)
{
    const uint64_t count = readPairHead(*this, isIntTag, isFloatingTag);
    checkCount(count, 16);
    value.assign(count, {});
    for (auto& [first, second] : value) {
        first = static_cast<uint32_t>(getInt());
        second = getFloatingPoint(getType());
    }
}

void cDataBaseSerializer::deser(std::set<std::string>& value)
{
    value.clear();
    checkType(tag_set);
    const uint64_t count = getInt();
    checkType(tag_text);
    checkCount(count, 8);
    for (uint64_t i = 0; i < count; ++i)
        value.insert(getTextBody());
}

void cDataBaseSerializer::deser(std::list<std::string>& value)
{
    value.clear();
    checkType(tag_list);
    const uint64_t count = getInt();
    checkType(tag_text);
    checkCount(count, 8);
    for (uint64_t i = 0; i < count; ++i)
        value.push_back(getTextBody());
}

void cDataBaseSerializer::desermap(std::map<uint64_t, uint64_t>& value)
{
    value.clear();
    checkType(tag_map);
    const uint64_t count = getInt();
    const uint32_t keyTag = getType();
    const uint32_t valueTag = getType();
    if (!isIntTag(keyTag) || !isIntTag(valueTag))
        throw cSerializerException(typeMismatch);
    checkCount(count, 16);
    for (uint64_t i = 0; i < count; ++i) {
        const uint64_t key = getInt();
        value.emplace(key, getInt());
    }
}

void cDataBaseSerializer::desermap(std::map<std::string, uint64_t>& value)
{
    value.clear();
    checkType(tag_map);
    const uint64_t count = getInt();
    const uint32_t keyTag = getType();
    const uint32_t valueTag = getType();
    if (keyTag != tag_text || !isIntTag(valueTag))
        throw cSerializerException(typeMismatch);
    checkCount(count, 20);
    for (uint64_t i = 0; i < count; ++i) {
        std::string key;
        deser(key);
        value.emplace(std::move(key), getInt());
    }
}

// ---- diagnosis ----

void cDataBaseSerializer::print(std::ostream& out) const
{
    const std::ios_base::fmtflags flags = out.flags();
    const char fill = out.fill();
    out << "*** this file was generated for Ostrel software ***\n";
    const uint64_t size = getSize();
    out << std::hex << std::nouppercase << std::setfill('0');
    for (uint64_t i = 0; i < size; ++i) {
        out << std::setw(2) << static_cast<unsigned>(static_cast<unsigned char>(dataStart[i]))
            << ' ';
        if ((i + 1) % 32 == 0)
            out << '\n';
    }
    out << "\n\n";
    out.flags(flags);
    out.fill(fill);
}

void cDataBaseSerializer::setSizeAtPos(uint64_t, uint64_t) {}

}  // namespace qv3
