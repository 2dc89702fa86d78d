// qv3::cSnmpCrateColumnIndex: where the objects of each property type lie in a crate's
// object tree, so that row look-ups need not search the whole tree; SNMP crate driver.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "control/records/device_property.h"

namespace qv3
{

class cSnmpTree;

// For every property type, the nodes that hold leaves of that type (the table columns),
// in walk order, by their identifier. The answers equal those of cSnmpTree::find and
// findVectorImpl: the first such leaf in walk order. The index reads nodes by identifier,
// so a stale index never reaches a node that is gone; it only misses objects added since.
// Whoever adds, removes or retypes nodes of the tree calls invalidate(); the next look-up
// builds the index again (one walk of the tree). No lock: the tree's owner guards both.
class cSnmpCrateColumnIndex
{
public:
    void invalidate() { flagValid = false; }

    // The leaf of `type` whose last sub-identifier is `row`; null when none. `path`, when
    // given, receives its identifier.
    const cSnmpTree* findVector(const cSnmpTree& tree, deviceProperty::property_type type,
                                unsigned row, std::vector<unsigned>* path);
    // The first leaf of `type`; null when none.
    const cSnmpTree* find(const cSnmpTree& tree, deviceProperty::property_type type,
                          std::vector<unsigned>* path);

private:
    void build(const cSnmpTree& tree);
    void collect(const cSnmpTree& node, std::vector<unsigned>& path);

    // Per property type, the identifiers of the nodes that hold leaves of it.
    std::unordered_map<int, std::vector<std::vector<unsigned>>> columns;
    bool flagValid = false;
};

}  // namespace qv3
