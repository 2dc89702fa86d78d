// qv3::cSnmpTree: SNMP objects stored by object identifier, each node carrying a device
// property, walked in GETNEXT order; SNMP crate driver.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "control/records/device_property.h"

namespace qv3
{

// Identifiers handed to a tree are relative to its root. Children are keyed by the next
// sub-identifier in ascending unsigned order (the GETNEXT order); a node without children
// is a leaf and holds one object, an inner node the type of its group or table. Properties
// copied out of a leaf carry the path of keys that led to it, appended to the identifier
// the caller's property already held; the identifier stored in a leaf is never handed out.
// No lock: the owner's device mutex guards a tree. Copies are deep.
class cSnmpTree
{
public:
    using property_type = deviceProperty::property_type;

    // A cleared property and no children.
    cSnmpTree();

    // ---- building --------------------------------------------------------------------
    // Stores `property` at `oid` (components from `depth` on), creating missing nodes with
    // cleared properties. `created` becomes true when a node was made, `changed` when the
    // object's value changed; neither is ever cleared here. A typed object takes only the
    // new value parts (text, real, integer), an untyped one the whole property. On return
    // `property` carries the type stored at `oid`.
    void insert(unsigned depth, const std::vector<unsigned>& oid, cDeviceProperty& property,
                bool& created, bool& changed);
    // A cleared property of `type` holding the value (data type 6 sign-extended, or data
    // type 1), inserted at depth 0.
    void insert(property_type type, const std::vector<unsigned>& oid, const int& value);
    void insert(property_type type, const std::vector<unsigned>& oid, const float& value);
    // Types this node and, by the structure table of the crate maker's objects, every node
    // below it, with `writable` unless the table marks a key read-only.
    void completeTree(property_type type, bool writable);
    // The data type of every node, at any depth, of property type `type`.
    void setDataType(property_type type, int dataType);

    // ---- reading ---------------------------------------------------------------------
    // The first leaf of `type` in walk order (a type found only on inner nodes is not).
    bool find(property_type type, cDeviceProperty& out) const;
    // The same, then its value as unsigned (false when not integral) or as display text.
    bool find(property_type type, unsigned& out) const;
    bool find(property_type type, std::string& out) const;
    // The first leaf of `type` whose own key (its last sub-identifier) equals `index`:
    // the entry of row `index` of a table column. Called with key 0; the leaf's path is
    // appended to `path` (or to out's identifier, and the leaf copied into out).
    bool findVectorImpl(property_type type, unsigned index, unsigned key,
                        std::vector<unsigned>& path) const;
    bool findVectorImpl(property_type type, unsigned index, unsigned key,
                        cDeviceProperty& out) const;
    bool findVector(property_type type, unsigned index, unsigned& out) const;
    bool findVector(property_type type, unsigned index, std::string& out) const;

    // ---- writing ---------------------------------------------------------------------
    // Stores value's value in the leaf at `oid`: the enumeration data types 18 to 21 store
    // their sub-index as the integer, others copy the real, integer and text values. False,
    // nothing changed, when `oid` names no node or an inner node.
    bool handleSetCurrent(unsigned depth, const std::vector<unsigned>& oid,
                          const cDeviceProperty& value);
    // handleSetCurrent at the first leaf of `type` / at the leaf of `type` in row `index`.
    bool write(property_type type, const cDeviceProperty& value);
    bool writeVector(property_type type, unsigned index, const cDeviceProperty& value);

    // The node at `oid` (this node for an empty one); null when there is none.
    const cSnmpTree* reach(const std::vector<unsigned>& oid) const;

    // ---- agent lookup ----------------------------------------------------------------
    // Finds the object at `oid` and the first typed leaf after it in walk order. Start with
    // depth 0, seekNext false and cleared current and next (seekNext true: the first object
    // of the tree). False: `oid` names no node. True: current holds the leaf at `oid` (when
    // it is one, identifier = oid); seekNext false means next holds the successor (for an
    // inner node the first typed leaf below it), seekNext still true means there is none.
    bool handleGetCurrentAndNextImpl(unsigned depth, bool& seekNext,
                                     const std::vector<unsigned>& oid, cDeviceProperty& current,
                                     cDeviceProperty& next) const;

    cDeviceProperty property;
    std::map<unsigned, cSnmpTree> children;

private:
    const cSnmpTree* findLeaf(property_type type, bool matchIndex, unsigned index, unsigned key,
                              std::vector<uint32_t>& path) const;
    bool seekFirstTypedLeaf(cDeviceProperty& next) const;
    void copyInto(cDeviceProperty& out, std::vector<uint32_t> identifier) const;
};

}  // namespace qv3
