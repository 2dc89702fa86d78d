// Typed record serializer of the settings store: writes values as tagged little-endian
// items into its own byte buffer and reads them back with type checks.
#pragma once

#include "settings/data_base_buffer.h"
#include "base/buffers/qv_tmp_buffer.h"

#include <cstdint>
#include <iosfwd>
#include <list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace qv3
{

// Item type tags, stored in every record: never renumber.
namespace dataBaseSerializer
{
enum itemTag : uint32_t
{
    tag_text = 11,
    tag_vector = 12,
    tag_list = 13,
    tag_set = 14,
    tag_map = 15,
    tag_int32 = 16,
    tag_int64 = 17,
    tag_uint32 = 18,
    tag_uint64 = 19,
    tag_packed_bools = 20,
    tag_double = 21,
    tag_float = 22,
    tag_true = 34,
    tag_false = 35,
    tag_pair = 39,
    tag_raw_block = 48,
};
}  // namespace dataBaseSerializer

// A record class implements serializedeserialize(cDataBaseSerializer&), handling each field
// with ser() while `serializing` is true and deser() otherwise; serialize() and
// deserialize() set the direction and call it.
//
// Reading failures throw and leave the items read so far consumed: a short buffer throws
// cSqliteDataBaseException, a tag that does not fit the value being read, or a count
// that the remaining bytes cannot hold, throws cSerializerException. Callers then treat
// the whole record as not loaded.
class cDataBaseSerializer : public cDataBaseBuffer, public cQvTmpBuffer
{
public:
    cDataBaseSerializer() = default;

    // Writing, one item per call.
    void ser(const bool& value);
    void ser(const int32_t& value);
    void ser(const uint32_t& value);
    void ser(const int64_t& value);
    void ser(const uint64_t& value);
    void ser(const float& value);
    void ser(const double& value);
    void ser(const std::string& value);
    void ser(const char* value) = delete;  // would silently be written as a bool
    void ser(const cQvTmpBuffer& value);
    void ser(const std::vector<std::string>& value);
    void ser(const std::vector<std::pair<uint64_t, std::string>>& value);
    void ser(const std::vector<double>& value);
    void ser(const std::vector<int32_t>& value);
    void ser(const std::vector<uint32_t>& value);
    void ser(const std::vector<int64_t>& value);
    void ser(const std::vector<uint64_t>& value);
    void ser(const std::vector<bool>& value);
    void ser(const std::vector<std::pair<uint32_t, uint32_t>>& value);
    void ser(const std::vector<std::pair<uint32_t, double>>& value);
    void ser(const std::set<std::string>& value);
    void ser(const std::list<std::string>& value);
    void sermap(const std::map<uint64_t, uint64_t>& value);
    void sermap(const std::map<std::string, uint64_t>& value);

    // Reading, one item per call; containers are replaced by what was read.
    void deser(bool& value);
    void deser(int32_t& value);
    void deser(uint32_t& value);
    void deser(int64_t& value);
    void deser(uint64_t& value);
    void deser(float& value);
    void deser(double& value);
    void deser(std::string& value);
    void deser(cQvTmpBuffer& value);
    void deser(std::vector<std::string>& value);
    void deser(std::vector<std::pair<uint64_t, std::string>>& value);
    void deser(std::vector<double>& value);
    void deser(std::vector<int32_t>& value);
    void deser(std::vector<uint32_t>& value);
    void deser(std::vector<int64_t>& value);
    void deser(std::vector<uint64_t>& value);
    void deser(std::vector<bool>& value);
    void deser(std::vector<std::pair<uint32_t, uint32_t>>& value);
    void deser(std::vector<std::pair<uint32_t, double>>& value);
    void deser(std::set<std::string>& value);
    void deser(std::list<std::string>& value);
    void desermap(std::map<uint64_t, uint64_t>& value);
    void desermap(std::map<std::string, uint64_t>& value);

    // Reads one integer item of any of the four integer tags, widened to 64 bits
    // (32-bit signed values sign-extended). Throws cSerializerException for another tag.
    uint64_t getInt();

    void setType(uint32_t tag);
    uint32_t getType();
    // Reads a tag and throws cSerializerException when it is not the given one.
    void checkType(uint32_t tag);
    void setOrCheckType(uint32_t tag);

    // Writes or reads, following `serializing`, a vector of records whose class has a
    // static getDbType() and serialize()/deserialize() members.
    template <class VECTOR_T>
    void serdeservec(VECTOR_T& records)
    {
        if (!serializing) {
            deservec(records);
            return;
        }
        using element_t = typename VECTOR_T::value_type;
        setType(dataBaseSerializer::tag_vector);
        ser(static_cast<uint64_t>(records.size()));
        setType(static_cast<uint32_t>(element_t::getDbType()));
        for (auto& record : records)
            record.serialize(*this);
    }

    // Reads a vector of records; every record takes at least one byte, or the
    // T::minimumSerializedSize bytes its class declares, so a count larger than the unread
    // bytes can hold is refused before anything is allocated.
    template <class T>
    void deservec(std::vector<T>& records)
    {
        checkType(dataBaseSerializer::tag_vector);
        const uint64_t count = getInt();
        if constexpr (requires { T::minimumSerializedSize; })
            checkCount(count, T::minimumSerializedSize);
        else
            checkCount(count, 1);
        checkType(static_cast<uint32_t>(T::getDbType()));
        records.resize(count);
        for (auto& record : records)
            record.deserialize(*this);
    }

    void setBufferString(const std::string& text) { cDataBaseBuffer::setBufferString(text); }
    std::string getBufferAsString() const { return cDataBaseBuffer::getBufferAsString(); }

    // Writes a heading line and the data bytes in hexadecimal, 32 to a line.
    void print(std::ostream& out) const;

    // The serializer keeps no record of positions.
    uint64_t getPosition() const { return 0; }
    void setSizeAtPos(uint64_t position, uint64_t size);

    // Direction: true while writing, false while reading.
    bool serializing = true;

private:
    // Throws cSerializerException when `count` elements of at least `minimumSize` bytes
    // each cannot fit into the unread bytes.
    void checkCount(uint64_t count, uint64_t minimumSize) const;
    // Throws cSqliteDataBaseException when fewer than n unread bytes remain.
    void checkRemaining(uint64_t n) const;
    void putTag(uint32_t tag);
    void putCount(uint64_t count);
    void putTextBody(const std::string& text);
    std::string getTextBody();
    double getFloatingPoint(uint32_t tag);
    uint32_t getUint32Raw();
    uint64_t getUint64Raw();
    void readVectorHead(uint64_t& count, uint32_t& elementTag);
};

}  // namespace qv3
