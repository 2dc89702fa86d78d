// The SNMP object tree: building, typing by the structure table, look-ups and writes.
#include "control/drivers/snmp/snmp_tree.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace qv3
{

namespace
{

using property_type = deviceProperty::property_type;

// Type 13 marks a position without an object of its own.
constexpr int noObject = 13;

// One row of the structure table: the types of the children by key 0, 1, 2, ... and the
// keys that are read-only whatever the parent's flag. Keys beyond the list get type 13,
// read-only.
struct cStructureRow
{
    int type;
    std::initializer_list<int> childTypes;
    std::initializer_list<unsigned> readOnlyKeys;
    bool allReadOnly = false;
};

const cStructureRow structureTable[] = {
    {193, {13, 194, 195, 196, 197, 198, 199, 200}, {}},
    {208,
     {13,  209, 210, 211, 212, 214, 215, 216, 217, 220, 221, 222, 223, 225,
      226, 227, 228, 229, 230, 231, 232, 233, 234, 235, 236, 244, 245, 246,
      247, 248, 237, 238, 239, 240, 241, 242, 13,  251, 249, 250},
     {1, 2, 4, 5, 6, 7, 8, 22, 23}},
    {347, {13, 348, 13, 13, 13, 13, 13, 13, 13, 349}, {}},
    {350, {13, 351, 352, 354, 355, 356, 357, 358, 359, 361, 362, 363, 364}, {1, 2, 4, 5}},
    {354, {13, 365, 366}, {0, 1, 2}},
    {364, {13, 367, 368, 369, 370}, {0, 1, 2, 3, 4}},
    {371, {13, 372}, {}},
    {372, {13, 373, 374, 375, 376, 377, 378, 379, 380, 381}, {}},
    {373, {13, 382, 383, 384, 385, 13, 13, 13, 13, 13, 386, 387}, {}},
    {374, {}, {}, true},
    {375, {13, 202, 203, 204, 205, 206, 207}, {}},
    {376, {13, 404, 405}, {}},
    {377, {13, 416, 417}, {}},
    {378, {13, 434, 435, 437, 438, 439}, {}},
    {379, {13, 444, 445, 446, 447, 448, 449, 450, 451, 452, 453, 454, 455}, {}},
    {380, {13}, {}},
    {381, {13, 456, 457, 13, 13, 458, 459}, {}},
    {406, {13, 407, 408, 409, 410, 411, 412, 413, 414, 415}, {}},
    {416, {13, 418, 419, 420, 13, 13, 13, 13, 13, 13, 421, 422, 423, 424}, {}},
    {417, {13, 428, 429, 430, 431, 432, 433}, {}},
    {425, {13, 426, 427}, {}},
    {440, {13, 441, 13, 442, 443}, {}},
    {460, {13, 461, 462, 463}, {}},
};

// Table rows whose entries all have the same type: a node of the first type passes the
// second to every child.
const std::pair<int, int> passThroughTypes[] = {
    {13, 13}, {203, 208}, {205, 347}, {207, 350}, {405, 406}, {418, 425}, {439, 440}, {457, 460},
};

const cStructureRow* findStructureRow(int type)
{
    for (const cStructureRow& row : structureTable) {
        if (row.type == type)
            return &row;
    }
    return nullptr;
}

}  // namespace

cSnmpTree::cSnmpTree()
{
    property.clear();
}

void cSnmpTree::insert(unsigned depth, const std::vector<unsigned>& oid, cDeviceProperty& value,
                       bool& created, bool& changed)
{
    cSnmpTree* node = this;
    for (size_t d = depth; d < oid.size(); ++d) {
        auto [child, inserted] = node->children.try_emplace(oid[d]);
        if (inserted)
            created = true;
        node = &child->second;
    }
    // A node of data type 0 never equals, so a first value always counts as a change.
    if (!node->property.checkValuesAreEqual(value)) {
        changed = true;
        if (node->property.type != deviceProperty::type_none) {
            node->property.valueText = value.valueText;
            node->property.doubleValue = value.doubleValue;
            node->property.integerValue = value.integerValue;
        } else {
            node->property = value;
        }
    }
    value.type = node->property.type;
}

void cSnmpTree::insert(property_type type, const std::vector<unsigned>& oid, const int& value)
{
    cDeviceProperty stored(type, value);
    bool created = false;
    bool changed = false;
    insert(0, oid, stored, created, changed);
}

void cSnmpTree::insert(property_type type, const std::vector<unsigned>& oid, const float& value)
{
    cDeviceProperty stored(type);
    stored.dataType = deviceProperty::data_float;
    stored.doubleValue = static_cast<double>(value);
    bool created = false;
    bool changed = false;
    insert(0, oid, stored, created, changed);
}

void cSnmpTree::completeTree(property_type type, bool writable)
{
    property.type = type;
    property.flagWritable = writable;
    if (const cStructureRow* row = findStructureRow(type)) {
        for (auto& [key, child] : children) {
            if (row->allReadOnly || key >= row->childTypes.size()) {
                child.completeTree(property_type(noObject), false);
                continue;
            }
            const bool readOnly = std::find(row->readOnlyKeys.begin(), row->readOnlyKeys.end(),
                                            key) != row->readOnlyKeys.end();
            child.completeTree(property_type(row->childTypes.begin()[key]), writable && !readOnly);
        }
        return;
    }
    property_type childType = type;
    for (const auto& [from, to] : passThroughTypes) {
        if (from == type)
            childType = property_type(to);
    }
    for (auto& [key, child] : children)
        child.completeTree(childType, writable);
}

void cSnmpTree::setDataType(property_type type, int dataType)
{
    if (property.type == type)
        property.dataType = dataType;
    for (auto& [key, child] : children)
        child.setDataType(type, dataType);
}

const cSnmpTree* cSnmpTree::findLeaf(property_type type, bool matchIndex, unsigned index,
                                     unsigned key, std::vector<uint32_t>& path) const
{
    if (children.empty()) {
        if (property.type == type && (!matchIndex || key == index))
            return this;
        return nullptr;
    }
    for (const auto& [childKey, child] : children) {
        path.push_back(childKey);
        if (const cSnmpTree* leaf = child.findLeaf(type, matchIndex, index, childKey, path))
            return leaf;
        path.pop_back();
    }
    return nullptr;
}

void cSnmpTree::copyInto(cDeviceProperty& out, std::vector<uint32_t> identifier) const
{
    out = property;
    out.oidSuffix = std::move(identifier);
}

bool cSnmpTree::find(property_type type, cDeviceProperty& out) const
{
    std::vector<uint32_t> path = out.oidSuffix;
    const cSnmpTree* leaf = findLeaf(type, false, 0, 0, path);
    if (leaf == nullptr)
        return false;
    leaf->copyInto(out, path);
    return true;
}

bool cSnmpTree::find(property_type type, unsigned& out) const
{
    cDeviceProperty found;
    return find(type, found) && found.getValueAsInteger(out);
}

bool cSnmpTree::find(property_type type, std::string& out) const
{
    cDeviceProperty found;
    if (!find(type, found))
        return false;
    out = found.getValueAsString(true, false);
    return true;
}

bool cSnmpTree::findVectorImpl(property_type type, unsigned index, unsigned key,
                               std::vector<unsigned>& path) const
{
    return findLeaf(type, true, index, key, path) != nullptr;
}

bool cSnmpTree::findVectorImpl(property_type type, unsigned index, unsigned key,
                               cDeviceProperty& out) const
{
    std::vector<uint32_t> path = out.oidSuffix;
    const cSnmpTree* leaf = findLeaf(type, true, index, key, path);
    if (leaf == nullptr)
        return false;
    leaf->copyInto(out, path);
    return true;
}

bool cSnmpTree::findVector(property_type type, unsigned index, unsigned& out) const
{
    cDeviceProperty found;
    return findVectorImpl(type, index, 0, found) && found.getValueAsInteger(out);
}

bool cSnmpTree::findVector(property_type type, unsigned index, std::string& out) const
{
    cDeviceProperty found;
    if (!findVectorImpl(type, index, 0, found))
        return false;
    out = found.getValueAsString(true, false);
    return true;
}

bool cSnmpTree::handleSetCurrent(unsigned depth, const std::vector<unsigned>& oid,
                                 const cDeviceProperty& value)
{
    cSnmpTree* node = this;
    for (size_t d = depth; d < oid.size(); ++d) {
        auto child = node->children.find(oid[d]);
        if (child == node->children.end())
            return false;
        node = &child->second;
    }
    if (!node->children.empty())
        return false;
    if (value.dataType >= deviceProperty::data_enum_uint &&
        value.dataType <= deviceProperty::data_enum_int_7) {
        // An enumeration row stands for one member: the member number is the value.
        node->property.integerValue = static_cast<int64_t>(static_cast<uint32_t>(value.bitIndex));
    } else {
        node->property.doubleValue = value.doubleValue;
        node->property.integerValue = value.integerValue;
        node->property.valueText = value.valueText;
    }
    return true;
}

bool cSnmpTree::write(property_type type, const cDeviceProperty& value)
{
    std::vector<uint32_t> path;
    if (findLeaf(type, false, 0, 0, path) == nullptr)
        return false;
    return handleSetCurrent(0, path, value);
}

bool cSnmpTree::writeVector(property_type type, unsigned index, const cDeviceProperty& value)
{
    std::vector<uint32_t> path;
    if (findLeaf(type, true, index, 0, path) == nullptr)
        return false;
    return handleSetCurrent(0, path, value);
}

const cSnmpTree* cSnmpTree::reach(const std::vector<unsigned>& oid) const
{
    const cSnmpTree* node = this;
    for (unsigned key : oid) {
        const auto child = node->children.find(key);
        if (child == node->children.end())
            return nullptr;
        node = &child->second;
    }
    return node;
}

bool cSnmpTree::seekFirstTypedLeaf(cDeviceProperty& next) const
{
    if (children.empty()) {
        if (property.type == deviceProperty::type_none)
            return false;
        copyInto(next, next.oidSuffix);
        return true;
    }
    for (const auto& [key, child] : children) {
        next.oidSuffix.push_back(key);
        if (child.seekFirstTypedLeaf(next))
            return true;
        next.oidSuffix.pop_back();
    }
    return false;
}

bool cSnmpTree::handleGetCurrentAndNextImpl(unsigned depth, bool& seekNext,
                                            const std::vector<unsigned>& oid,
                                            cDeviceProperty& current, cDeviceProperty& next) const
{
    if (seekNext) {
        if (!seekFirstTypedLeaf(next))
            return false;
        seekNext = false;
        return true;
    }
    if (depth < oid.size()) {
        bool result = false;
        const auto exact = children.find(oid[depth]);
        if (exact != children.end()) {
            current.oidSuffix.push_back(exact->first);
            next.oidSuffix.push_back(exact->first);
            result =
                exact->second.handleGetCurrentAndNextImpl(depth + 1, seekNext, oid, current, next);
            if (!result) {
                current.oidSuffix.pop_back();
                next.oidSuffix.pop_back();
            } else if (seekNext) {
                next.oidSuffix.pop_back();
            }
        }
        if (!seekNext)
            return result;
        // The object at oid has no successor below it: the first one in a later branch.
        for (auto child = children.upper_bound(oid[depth]); child != children.end(); ++child) {
            next.oidSuffix.push_back(child->first);
            if (child->second.seekFirstTypedLeaf(next)) {
                seekNext = false;
                return true;
            }
            next.oidSuffix.pop_back();
        }
        return result;
    }
    // The identifier ends at this node.
    seekNext = true;
    if (children.empty()) {
        current = property;
        current.oidSuffix.assign(oid.begin(), oid.end());
    }
    for (const auto& [key, child] : children) {
        next.oidSuffix.push_back(key);
        if (child.seekFirstTypedLeaf(next)) {
            seekNext = false;
            return true;
        }
        next.oidSuffix.pop_back();
    }
    return true;
}

}  // namespace qv3
